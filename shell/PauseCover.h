#pragma once
// The cover over the table while the game is paused: plain green, with the two pause pictures.

#include "platform/Ports.h"

namespace kst {

class TableWidget;

class PauseCover {
public:
    PauseCover(TableWidget& table, const Ports& ports) : m_table(table), m_ports(ports) {}

    // The table covered, the pictures revealed from the middle out (at once when not animated).
    // The pictures stand in the middle of the window's height, never higher than near its top.
    void paint(int windowHeight, bool animated);

private:
    TableWidget& m_table;
    Ports m_ports;
};

} // namespace kst
