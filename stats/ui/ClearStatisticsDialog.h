#pragma once
// The clear-statistics dialog: the statistics and log lines of a player or all players, in a game
// or all games, cleared after the player confirms.

#include "ui/AppContext.h"

#include <QDialog>

class QComboBox;

namespace kst {

class ClearStatisticsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ClearStatisticsDialog(AppContext& context, QWidget* parent = nullptr);

    // OK: asks, clears what the two lists say, tells and closes.
    void clearChosen();

    QComboBox* players() const { return m_playersCombo; }
    QComboBox* games() const { return m_gamesCombo; }

private:
    AppContext& m_context;
    std::vector<std::string> m_players;
    std::vector<std::string> m_games;
    QComboBox* m_playersCombo;
    QComboBox* m_gamesCombo;
};

// Opens the clear-statistics dialog modally.
void clearStatisticsDialog(AppContext& context, QWidget* parent);

} // namespace kst
