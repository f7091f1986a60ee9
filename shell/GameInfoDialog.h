#pragma once
// Game information: the odds of the game on the table, the active player's totals in it and the
// best result of its hi-score table.

#include <QDialog>

namespace kst {

struct AppContext;

class GameInfoDialog : public QDialog
{
    Q_OBJECT

public:
    GameInfoDialog(AppContext& context, int gameId, QWidget* parent = nullptr);
};

} // namespace kst
