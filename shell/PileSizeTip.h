#pragma once
// The tooltip that tells how many cards lie in the pile under the pointer.

#include <QFrame>

class QLabel;

namespace kst {

class PileSizeTip : public QFrame
{
    Q_OBJECT

public:
    // Hidden over the table widget until asked for.
    explicit PileSizeTip(QWidget* table);

    // The count beside a point of the table, kept clear of the table's right and bottom edges.
    void showAt(QPoint at, int count);

private:
    QLabel* m_count;
};

} // namespace kst
