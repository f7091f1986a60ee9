/*
 * Clears the statistics of one player or all players, in one game or all games, once the player
 * confirms. scopeList builds each combo box with its "[All ...]" entry at index 0, followed by the
 * names. It preselects the stored current player and game. clearChosen reads the two indices, maps
 * index 0 to AllPlayers or AllGames and any other entry to the player name or game id, then calls
 * clearStatistics. The dialog closes only when that succeeds. clearStatisticsDialog runs it
 * modally on the stack.
 */
#include "stats/ui/ClearStatisticsDialog.h"

#include "platform/qt/QtText.h"
#include "stats/Players.h"
#include "stats/Statistics.h"
#include "ui/DialogButtons.h"
#include "ui/HelpTopics.h"
#include "storage/TextUtils.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kst {

namespace {

// The number of rows the games dropdown shows before it scrolls.
constexpr int GamesShownInList = 10;
constexpr int Everything = 0; // the "[All players]" and "[All games]" entries lead their lists

// The list of the names after its "[All ...]" entry, with `selected` chosen (nothing when absent).
QComboBox* scopeList(QWidget* parent, const char* name, const char* all, const std::vector<std::string>& names,
                     const std::string& selected)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItem(QString::fromLatin1(all));
    // If `selected` is not among the names, the index stays -1 and no entry is current;
    // clearChosen then refuses until the player picks one.
    int chosen = -1;
    for (const std::string& n : names) {
        box->addItem(fromProgramText(n));
        // Trailing spaces are ignored, so "ab  " matches "ab"; if several names match, the last
        // one is chosen.
        if (trimRight(n) == trimRight(selected))
            chosen = box->count() - 1;
    }
    box->setCurrentIndex(chosen);
    return box;
}

} // namespace

ClearStatisticsDialog::ClearStatisticsDialog(AppContext& context, QWidget* parent)
    : QDialog(parent),
      m_context(context),
      m_players(playerList(context.config)),
      m_games(allGameNames(context.catalogue, context.customGamesPath))
{
    setObjectName(QStringLiteral("clearStatisticsDialog"));
    setWindowTitle(QStringLiteral("Clear statistics"));
    // Preselects the player and game the store holds as current.
    m_playersCombo = scopeList(this, "playersCombo", "[All players]", m_players, context.store.text(Fld::UserDefault));
    m_gamesCombo = scopeList(this, "gamesCombo", "[All games]", m_games, context.store.text(Fld::Game_name));
    m_gamesCombo->setMaxVisibleItems(GamesShownInList);

    auto* group = new QGroupBox(QStringLiteral("           Clear statistics "), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("For player:"), m_playersCombo);
    form->addRow(QStringLiteral("For game:"), m_gamesCombo);
    auto* note = new QLabel(QStringLiteral("Select (All players) and (All games) to delete all statistics."), group);
    note->setWordWrap(true);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addLayout(form);
    inGroup->addWidget(note);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    addDialogButton(this, buttons, "OK", "okButton", [this] { clearChosen(); });
    addDialogButton(this, buttons, "Cancel", "cancelButton", [this] { reject(); }, true);
    addHelpButton(context, this, buttons, HelpTopic::ClearStatistics);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void ClearStatisticsDialog::clearChosen()
{
    MessageBoxes& boxes = m_context.files.messages();
    // With no game chosen the scope would silently become every game.
    if (m_playersCombo->currentIndex() < 0 || m_gamesCombo->currentIndex() < 0) {
        // When both lists are empty, the player is asked for first.
        boxes.information(m_playersCombo->currentIndex() < 0 ? "Select a player." : "Select a game.");
        return;
    }
    // A name that cannot be converted becomes an empty string.
    const std::string player = toProgramText(m_playersCombo->currentText()).value_or(std::string());
    const std::string game = toProgramText(m_gamesCombo->currentText()).value_or(std::string());
    // The confirmation quotes the combo box texts, so with index 0 it reads "[All players]" or
    // "[All games]".
    if (!boxes.warningYesNo("Are you sure you want to clear the statistics for player: " + player + "\r"
                            + "for game:" + " " + trimRight(game) + "?"))
        return;
    // Index 0's text is "[All games]", which is not a game name, so it must not be looked up.
    const bool allGames = m_gamesCombo->currentIndex() == Everything;
    // gameIdByName gives a negative id for a name that is not in the catalogue, which the next
    // test catches.
    const int gameId = allGames ? AllGames : m_context.catalogue.gameIdByName(game);
    if (gameId < 0 && !allGames) {
        boxes.information("The game \"" + trimRight(game) + "\" no longer exists.");
        return;
    }
    // Index 0's text would be "[All players]", so the AllPlayers value is used instead.
    const std::string who = m_playersCombo->currentIndex() == Everything ? std::string(AllPlayers) : player;
    // The session counters go with the statistics they count (clearStatistics resets them).
    if (!clearStatistics(m_context.files, m_context.store, gameId, who))
        return; // the player was told what could not be written
    // On success the dialog closes; on failure it stays open so another scope can be tried.
    boxes.information("Statistics have been cleared.");
    accept();
}

void clearStatisticsDialog(AppContext& context, QWidget* parent)
{
    ClearStatisticsDialog dialog(context, parent);
    dialog.exec();
}

} // namespace kst
