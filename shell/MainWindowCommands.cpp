// The main window's commands: the games it starts and leaves, the dialogs and windows it opens,
// saving and opening games, the winning display. The rest of the window (its making, its events,
// what the game session shows) is in MainWindow.cpp.

#include "shell/MainWindow.h"

#include "shell/AboutBox.h"
#include "shell/CustomGameHelpDialog.h"
#include "shell/CustomRulesDialog.h"
#include "shell/CustomizeDialog.h"
#include "shell/FavouritesDialog.h"
#include "shell/GameBrowserDialog.h"
#include "shell/GameInfoDialog.h"
#include "shell/GameNumberDialog.h"
#include "shell/HelpWindow.h"
#include "shell/MainMenus.h"
#include "shell/TipsDialog.h"
#include "shell/WinningAnimationPlayer.h"
#include "stats/CustomGameRemoval.h"
#include "stats/ui/GameWonDialog.h"
#include "stats/ui/HiScoresDialog.h"
#include "stats/ui/OverallScoreDialog.h"
#include "stats/ui/PlayersDialog.h"
#include "stats/ui/StatisticsDialog.h"
#include "ui/AppContext.h"

#include "engine/Sounds.h"
#include "platform/qt/QtText.h"
#include "storage/Preferences.h"
#include "storage/CustomGames.h"
#include "storage/Favourites.h"
#include "storage/FileLookup.h"
#include "storage/Routines.h"
#include "storage/SectionFile.h"
#include "storage/StringTable.h"
#include "storage/TextUtils.h"
#include "table/ui/CardCounterWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <filesystem>
#include <string_view>

namespace kst {

namespace {

// The filters the save dialog and the open dialog offer: a label and the pattern of the file names
// listed.
const FileFilter GameFiles{"Game", "*.gam"};
const FileFilter SavedGameFiles{"Game", "*.GAM"};

// Keeps at most `length` bytes of the program text before turning it into a QString; a shorter
// text passes whole. For example, a 60-byte game name with length 50 keeps its first 50 bytes for
// the caption.
QString truncated(const std::string& text, int length)
{
    return fromProgramText(std::string_view(text).substr(0, std::size_t(length)));
}

} // namespace

void MainWindow::showStatistics(const std::string& gameName, const std::string& player)
{
    // Only non-empty names preset the dialog's lists, so the default arguments leave its own
    // choice in place.
    StatisticsDialog dialog(m_context, this);
    if (!gameName.empty())
        dialog.selectGame(fromProgramText(gameName));
    if (!player.empty())
        dialog.selectPlayer(fromProgramText(player));
    dialog.exec();
    // Once the modal dialog has closed, the table buffer is put back on the window and the screen.
    showTable();
}

void MainWindow::selectGameNumber()
{
    // Refused while cards move or the winning display plays, like the other game commands.
    if (animating())
        return;
    GameNumberDialog dialog(m_context, this);
    dialog.exec();
    showTable();
}

void MainWindow::showGameWon()
{
    // The dialog is made at the first won game and kept for later wins.
    if (!m_gameWon)
        m_gameWon = new GameWonDialog(m_context, this);
    m_gameWon->exec();
    // Left without a new game, the won table gives way to the background.
    if (!m_gameWon->gameStarted() && !gameInProgress()) {
        m_table->clearGame();
        showTable();
    }
}

void MainWindow::showRules(int gameId)
{
    // A negative id means no game, so nothing is shown.
    if (gameId < 0)
        return;
    // Ids below kFirstCustomCode go to the help window. Any other id is a customized game, shown
    // in a modal CustomGameHelpDialog whose callback calls showRules again with the base game's
    // id.
    if (gameId < kFirstCustomCode) {
        showHelp([gameId](HelpWindow& help) { help.showGame(gameId); });
        return;
    }
    // A customized game beside the game it comes from, whose rules are one click on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CustomGameHelpDialog help(m_context, gameId, [this](int base) { showRules(base); },
                        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this);
    QApplication::restoreOverrideCursor();
    help.exec();
}

void MainWindow::showHelp(const std::function<void(HelpWindow&)>& page)
{
    // Over a dialog that waits for an answer the help waits too; otherwise it stays open beside the
    // table while the game goes on.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // A fresh window for each request, owned by this stack frame and modal over the waiting
        // dialog.
        HelpWindow help(m_files.programDir(), m_catalogue, m_ports.resources, modal);
        page(help);
        help.exec();
        return;
    }
    if (!m_help)
        m_help = new HelpWindow(m_files.programDir(), m_catalogue, m_ports.resources, this);
    page(*m_help);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void MainWindow::showGameInformation()
{
    // A negative id from the store means no game is on the table.
    const int gameId = currentGameId(m_store);
    if (gameId < 0)
        return;
    GameInfoDialog dialog(m_context, gameId, this);
    dialog.exec();
}

void MainWindow::showTips()
{
    TipsDialog dialog(m_context, this);
    dialog.exec();
    showTable();
}

// ---- customized and favourite games -------------------------------------------------------------

void MainWindow::customizeRules()
{
    // Refused while animating or with no game on the table.
    if (animating() || !m_session.hasGame())
        return;
    const auto save = [this](const std::string& name, const Customization& values) {
        // A customization of a customized game is a new one of its catalogue game.
        const int base = m_catalogue.baseGameId(currentGameId(m_store));
        // Writes the new record to GAM_CUST.DAT. A failure shows its message and hands -1 back to
        // the dialog, where otherwise it gets the new game's code.
        const CustomGameWrite added =
            addCustomGameRecord(m_files.dataFile("GAM_CUST.DAT"), name, base, customizationText(values));
        if (!added.ok)
            m_ports.messages.information(added.message);
        return added.ok ? added.code : -1;
    };
    const auto remove = [this] {
        // fromBrowser is false, so the player gets the plain delete question even for the game on
        // the table.
        return deleteCustomGame(currentGameId(m_store),
                                trimRight(m_store.text(Fld::Game_name)), false);
    };
    CustomRulesDialog dialog(m_context, CustomizeCommands{save, remove}, this);
    dialog.exec();
    showTable();
    // The browser's customized folder is rebuilt whatever the dialog did. A new game code (>= 0)
    // takes precedence over a deletion. After a deletion the browser opens, because the table may
    // now be empty.
    m_browser->rebuildCustomized();
    if (dialog.newGameCode() >= 0)
        offerNewGame(dialog.newGameCode(), dialog.newGameName());
    else if (dialog.deleted())
        openGameBrowser();
}

void MainWindow::offerNewGame(int gameId, const std::string& name)
{
    // A game in progress is only left when the player says so; after a won game there is nothing
    // to lose and the new one starts at once.
    if (m_session.inProgress() && !m_session.game().won) {
        if (!m_ports.messages.questionYesNo("Do you want to start the new game\r" + name + "\r"
                                            + "now and quit the current game?"))
            return;
        if (m_session.endGame())
            return; // the end made it a won game: its winning sequence leads on
    }
    // Always a new random deal of the new game, for the current player.
    startGame(gameId, name, true);
}

bool MainWindow::deleteCustomGame(int gameId, const std::string& name, bool fromBrowser)
{
    // Worked out before the deletion, because afterwards the game no longer exists to compare
    // against.
    const bool onTable = m_session.hasGame() && gameId == currentGameId(m_store);
    const std::string note = "Note: the statistics for this game will also be deleted.";
    // The "You are now playing" wording is used only when the browser asks about the game on the
    // table. Every other case gets the plain question.
    const std::string question = onTable && fromBrowser
        ? "You are now playing " + name + ".\rAre you sure you want to delete this game?\r" + note
        : "Are you sure you want to delete this customized game\r" + name + "?\r" + note;
    if (!m_ports.messages.warningYesNo(question))
        return false;
    const bool deleted =
        removeCustomGameData(m_context.files, m_store, m_config, m_files.dataFile("GAM_CUST.DAT"), gameId, [&] {
            if (onTable)
                enterNoGameState();
        });
    if (!deleted)
        return false;
    // After a successful deletion the browser's two folders, the Game menu's list and the caption
    // are rebuilt, so none of them still names the game.
    m_browser->rebuildCustomized();
    m_browser->rebuildFavourites();
    rebuildFavouritesMenu();
    refreshCaption();
    return true;
}

void MainWindow::editFavourites()
{
    // Over the browser when it asked for the dialog.
    QWidget* owner = m_browser->isVisible() ? static_cast<QWidget*>(m_browser) : this;
    FavouritesDialog dialog(m_context, owner);
    // A cancelled dialog leaves the browser and the menu as they were.
    if (dialog.exec() == QDialog::Accepted) {
        m_browser->rebuildFavourites();
        rebuildFavouritesMenu();
    }
    showTable();
}

void MainWindow::rebuildFavouritesMenu()
{
    // Each menu entry starts its game with a new number. Only a successful start is remembered as
    // the browser's next choice.
    m_menus->rebuildFavourites(readFavourites(m_config), m_catalogue, [this](int gameId, const std::string& name) {
        if (startGame(gameId, name, true))
            rememberChoice(gameId, name);
    });
}

void MainWindow::rememberChoice(int gameId, const std::string& name)
{
    // The three preferences the browser reads next time: the game's id, its name and the All games
    // folder.
    m_config.writeNumber("Preference", "Game", gameId);
    m_config.writeText("Preference", "Game_Name", name);
    m_config.writeNumber("Preference", "Game_TreeNum", BrowserCode::AllGames);
}


void MainWindow::showAbout()
{
    // The notices file's lines are joined with newlines into the about box's text.
    const LinesRead notices = loadLines(findFile(m_files.programDir(), "THIRD-PARTY-NOTICES.md"));
    std::string text;
    for (const std::string& line : notices.lines)
        text += line + '\n';
    AboutBox box(text, this);
    connect(&box, &AboutBox::activatedFirstTime, this,
            [this] { playSound(m_store, m_ports.sound, SoundEvent::About); });
    box.exec();
}

void MainWindow::showPlayers()
{
    PlayersDialog dialog(m_context, this);
    dialog.exec();
    // The caption is refreshed even when the player stays the same, since the dialog may have
    // renamed them.
    refreshCaption();
    if (!dialog.playerChanged())
        return;
    // The new player's first game: the game on the table dealt anew for him.
    const int gameId = currentGameId(m_store);
    // startGame gets no player argument, so it takes the store's UserDefault, which is now the
    // newly selected player. Without a game on the table, or when the start fails, the table is
    // left empty.
    if (m_session.hasGame() && startGame(gameId, m_store.text(Fld::Game_name), true))
        return;
    enterNoGameState();
}

void MainWindow::showHiScores(int gameId)
{
    // Fallbacks in order: the current game, then the catalogue's first game. An empty catalogue
    // leaves the id negative.
    if (gameId < 0)
        gameId = currentGameId(m_store);
    if (gameId < 0 && !m_catalogue.games().empty())
        gameId = m_catalogue.games().front().gameId;
    HiScoresDialog dialog(m_context, HiScoresDialog::Mode::Menu, gameId, 0, {}, this);
    dialog.exec();
}

void MainWindow::showOverallScore()
{
    OverallScoreDialog dialog(m_context, this);
    dialog.exec();
}


bool MainWindow::startGame(int gameId, const std::string& gameName, bool newNumber, const std::string& player)
{
    if (animating())
        return false;
    hidePileSizeTip();
    const int previous = currentGameId(m_store);
    // forcedMedium is kept only when the same game is dealt again while it is in progress. A
    // different game, or none running, clears it.
    if (gameId != previous || !gameInProgress())
        m_table->screenFlags().forcedMedium = false;
    // RandomNumber draws a new deal; KeepNumber plays the number the session already holds.
    return m_session.startGame(gameId, gameName, player.empty() ? m_store.text(Fld::UserDefault) : player,
                                newNumber ? RandomNumber : KeepNumber, false);
}

void MainWindow::newDeal()
{
    // The order matters: confirmQuit asks the player only after the cheaper checks have passed.
    if (animating() || !m_session.hasGame() || !m_session.confirmQuit())
        return;
    if (m_session.endGame())
        return; // a won game hands over to its winning sequence
    playSound(m_store, m_ports.sound, SoundEvent::NewGame);
    m_session.newDeal(true, true, RandomNumber, false);
}

void MainWindow::restartGame()
{
    if (!animating())
        m_session.restartGame();
}

void MainWindow::quitGame()
{
    // Same order as newDeal. endGame returning true means the game ended as a win, and its winning
    // sequence takes over.
    if (animating() || !m_session.confirmQuit())
        return;
    if (m_session.endGame())
        return;
    // The game browser chooses the next game; until then the table is empty.
    m_table->clearGame();
    showTable();
    // The table is cleared before the browser opens, so closing the browser without a choice
    // leaves it empty.
    openGameBrowser();
}

void MainWindow::randomGame()
{
    const std::size_t count = m_catalogue.games().size();
    if (count == 0)
        return;
    // Game ids 0 .. N-2, drawn until one names a game; a list too short to draw from gives
    // its first game.
    int gameId = m_catalogue.games().front().gameId;
    // The loop runs only with at least two games and gives up after 1000 draws. With a count of 5,
    // for example, below(4) draws ids 0 to 3, and an id whose gameName is empty is drawn again.
    for (int tries = 0; count >= 2 && tries < 1000; ++tries) {
        const int r = int(m_ports.random.below(std::uint32_t(count - 1)));
        if (!m_catalogue.gameName(r).empty()) {
            gameId = r;
            break;
        }
    }
    const std::string name = m_catalogue.gameName(gameId);
    // As with the favourites menu, only a successful start is remembered for the browser.
    if (startGame(gameId, name, true))
        rememberChoice(gameId, name);
}

void MainWindow::switchCardCounter()
{
    m_cardCounter->switchShown();
}

void MainWindow::enterNoGameState()
{
    // The pile-size tip is hidden before the session closes the game, so it does not outlive the
    // cards it described.
    hidePileSizeTip();
    m_session.closeGame();
}

// The toolbar buttons follow their menu items.
void MainWindow::enableGameCommands(bool on)
{
    // Each name is an action that MainMenus looks up; the toolbar buttons follow their menu items.
    for (const char* name : {"newAction", "restartGameAction", "selectAction", "quitGameAction", "saveAction", "pauseAction",
                             "autoPlayAction", "demoAction", "customizeRulesAction", "rulesAction", "gameInformationAction",
                             "gameInformationPopupAction"})
        m_menus->setCommandEnabled(name, on);
    // Undo, Redo and the snapshot commands depend on the session's state as well as on `on`, so
    // they are refreshed separately.
    refreshUndoCommands();
    refreshSnapshotCommands();
}

// Undo and Redo are offered while there is a move to take back or to make again.
void MainWindow::refreshUndoCommands()
{
    // With the undo policy Off, both commands stay off whatever the session could undo.
    const bool allowed = m_session.hasGame() && undoPolicy(m_store) != UndoPolicy::Off;
    m_menus->setCommandEnabled("undoAction", allowed && m_session.canUndo());
    m_menus->setCommandEnabled("redoAction", allowed && m_session.canRedo());
}

void MainWindow::refreshSnapshotCommands()
{
    m_menus->setCommandEnabled("snapshotPositionAction", m_session.inProgress());
    // Undo to snapshot also needs a snapshot to have been taken.
    m_menus->setCommandEnabled("undoToSnapshotAction", m_session.inProgress() && m_session.hasSnapshot());
}

void MainWindow::saveGame()
{
    const std::string title = languageString(Language, 1601);
    const std::string folder = savedGamesFolder(m_config, m_files.dataDir());
    // The loop reopens the save dialog whenever the player declines to replace a file.
    for (;;) {
        const std::optional<std::string> path = m_ports.dialogs.saveFile(title, folder, GameFiles);
        if (!path)
            return;
        if (std::filesystem::exists(*path)) {
            // The question shows the path as program text, or the raw path when that conversion
            // fails.
            const std::string shown = toProgramText(fromPath(*path)).value_or(*path);
            const Answer answer = m_ports.messages.question(shown + "\r" + languageString(Language, 31));
            // No chooses another name, Yes replaces the file, and any other answer ends the save.
            if (answer == Answer::No)
                continue;
            if (answer != Answer::Yes)
                return;
        }
        std::string error;
        if (!m_session.saveGame(*path, error)) {
            m_ports.messages.error(error, "Error");
            return;
        }
        // The folder is remembered only after a successful write, so the next dialog opens there.
        rememberSavedGamesFolder(m_config, *path);
        return;
    }
}

void MainWindow::openSavedGame()
{
    if (animating())
        return;
    const std::string folder = savedGamesFolder(m_config, m_files.dataDir());
    const std::optional<std::string> path =
        m_ports.dialogs.openFile(languageString(Language, 1602), folder, SavedGameFiles);
    if (!path)
        return;
    // There is no quit question here: the session's openGame takes the file as it is.
    m_session.openGame(*path);
    rememberSavedGamesFolder(m_config, *path);
}

void MainWindow::refreshCaption()
{
    // The program's name alone until a game is on the table.
    QString caption = QStringLiteral("Kestrane 2000");
    if (m_session.hasGame()) {
        // For example, a game name of 60 bytes shows only its first 50; the player's name is cut
        // to 30 bytes.
        caption += QStringLiteral(" [") + truncated(m_store.text(Fld::Game_name), 50) + QStringLiteral("]  [")
            + truncated(m_store.text(Fld::UserDefault), 30) + QStringLiteral("]");
        const std::string number = m_store.text(Fld::GameNumber);
        // The number bracket is added only when the store holds a game number.
        if (!number.empty())
            caption += QStringLiteral("  [") + fromProgramText(number) + QStringLiteral("]");
    }
    // The title is set only when it actually differs.
    if (windowTitle() != caption)
        setWindowTitle(caption);
}

void MainWindow::applySolverSwitches()
{
    // The solver's own switch is read from its check mark. The winnable-only check is passed on as
    // it stands, even when the solver is off.
    const bool on = m_menus->action("solverAction")->isChecked();
    m_solver->setSolverOn(on);
    m_solver->setWinnableOnly(m_menus->action("winnableOnlyAction")->isChecked());
    m_menus->action("winnableOnlyAction")->setEnabled(on); // it needs the solver
}

bool MainWindow::playSlowly(const Move& move, MoveOrigin origin)
{
    // While this guard lives, the end-of-game queue holds back what a finished game shows until
    // the move has been played.
    const EndOfGameQueue::Work work(*m_endOfGame);
    // The flag is on only for the duration of the play call, so the glides of this move run slowly
    // and later moves do not.
    m_slowGlide = true;
    const bool played = m_session.play(move, origin);
    m_slowGlide = false;
    return played;
}

bool MainWindow::autoPlay() const
{
    // The autoplay state lives only in the action's check mark; toggleAutoPlay flips that same
    // mark.
    return m_menus->action("autoPlayAction")->isChecked();
}

void MainWindow::toggleAutoPlay()
{
    m_menus->action("autoPlayAction")->toggle();
}


void MainWindow::runWinningAnimation(std::optional<std::string> pattern, std::optional<long> seconds,
                                   std::function<void()> finished)
{
    // Only one display plays at a time. A second request runs its finished callback at once and
    // leaves the playing display alone.
    if (m_animationRunning) {
        if (finished)
            finished(); // one display at a time: the one playing goes on
        return;
    }
    if (!m_winning)
        m_winning = new WinningAnimationPlayer(*m_table, *m_tableWidget, m_ports.clock, m_ports.random,
                                               [this] { return m_table->deviceWindow(); }, this);
    const WinningChoice preferred = winningChoice(m_config);
    // An explicit pattern or duration overrides the one read from CFG.DAT. The random source is
    // passed so that "(Random)" can pick a pattern.
    const std::optional<WinningPattern> chosen =
        winningPatternNamed(pattern.value_or(preferred.pattern), m_ports.random);
    // The pause between steps comes from Speed_Move_Card as it stands now.
    const int speed = moveStepMs(m_store);
    const auto ended = [this, finished = std::move(finished)] {
        m_animationRunning = false;
        removeInputFilter(InputFilter::Kind::Animation);
        // Quitting stays forbidden while cards are still moving, because animating() also counts
        // glides.
        m_session.setQuitForbidden(animating());
        if (m_closing)
            QTimer::singleShot(0, this, &QWidget::close);
        if (finished)
            finished();
    };
    // When nothing can play, ended runs at once, so finished is still called and the filter
    // removal and quit flag are applied.
    if (!m_winning->start(chosen, winningDurationMs(seconds.value_or(preferred.seconds)), speed, ended)) {
        ended();
        return;
    }
    m_animationRunning = true;
    m_session.setQuitForbidden(true);
    hidePileSizeTip();
    // Any key or click clears the running flag and stops the player.
    installInputFilter(InputFilter::Kind::Animation, [this] {
        m_animationRunning = false;
        m_winning->stop();
    });
}

bool MainWindow::previewWinningAnimation(const std::string& pattern, long seconds)
{
    QEventLoop ending;
    bool ended = false;
    // finished may already have run inside this call, when another display was playing or there
    // was nothing to play. ended is checked so that exec is not entered after quit has already
    // been called, which would leave the loop waiting.
    runWinningAnimation(pattern, seconds, [&] {
        ended = true;
        ending.quit();
    });
    if (!ended)
        ending.exec();
    // False tells the appearance dialog that a close came in while the preview played.
    return !m_closing;
}


// ---- the Customize dialog ----------------------------------------------------------------------

void MainWindow::customize(int page)
{
    // The dialog gets three callbacks: re-laying the table after the look changes, reapplying the
    // window settings, and playing a preview through previewWinningAnimation.
    CustomizeContext context{m_context, m_ports, m_files.programDir(), [this] { showCustomizedLook(); },
                             [this] { applyCustomizedWindow(); },
                             [this](const std::string& pattern, int seconds) {
                                 return previewWinningAnimation(pattern, seconds);
                             }};
    customizeDialog(context, page, this);
}

void MainWindow::showCustomizedLook()
{
    // The new card size is applied first, because prepareTable lays the game out with it.
    m_table->applyCardSize();
    if (m_table->gameOnTable()) {
        // The notices prepareTable fills in are thrown away here.
        std::string notice; // the small-screen notices were given when the game started
        m_table->prepareTable(notice);
    }
    tableResized();
}

void MainWindow::applyCustomizedWindow()
{
    // The toolbar settings are read back from the preferences the dialog has just written.
    m_windowPreferences.toolbarLarge = isOn(m_config, Switch::ToolBarLarge);
    m_windowPreferences.toolbarFlat = isOn(m_config, Switch::ToolBarFlat);
    m_menus->applyToolbarSize(m_windowPreferences.toolbarLarge);
    m_menus->applyButtonStyle(m_windowPreferences.toolbarFlat);
    // The popup's Show time and Show score commands are offered only while their box is hidden.
    m_menus->action("showTimePopupAction")->setEnabled(!isOn(m_store, Switch::ShowTime));
    m_menus->action("showScorePopupAction")->setEnabled(!isOn(m_store, Switch::ShowScore));
    const int chosen = pointerShape(m_store);
    // Only pointer shapes registered in m_cursors are used; any other choice gives the table the
    // default cursor.
    if (m_cursors.count(chosen))
        m_tableWidget->setCursor(m_cursors.at(chosen));
    else
        m_tableWidget->unsetCursor();
    // Re-enabling the game commands also brings Undo and Redo in line with the undo levels now
    // set.
    enableGameCommands(m_session.hasGame()); // undo and redo as the undo levels now allow
    tableResized();
}

} // namespace kst
