#include "shell/MainWindow.h"

#include "shell/AboutBox.h"
#include "shell/HelpWindow.h"
#include "shell/GameInfoDialog.h"
#include "shell/CustomGameHelpDialog.h"
#include "shell/CustomRulesDialog.h"
#include "shell/CustomizeDialog.h"
#include "shell/FavouritesDialog.h"
#include "shell/GameBrowserDialog.h"
#include "shell/GameNumberDialog.h"
#include "shell/TipsDialog.h"
#include "shell/WinningAnimationPlayer.h"
#include "stats/CustomGameRemoval.h"
#include "stats/StatsRecorder.h"
#include "stats/ui/GameWonDialog.h"
#include "stats/ui/HiScoresDialog.h"
#include "stats/ui/PlayersDialog.h"
#include "stats/ui/OverallScoreDialog.h"
#include "stats/ui/StatisticsDialog.h"
#include "storage/SectionFile.h"
#include "table/ui/CardCounterWindow.h"

#include "assets/PictureNames.h"
#include "engine/Sounds.h"
#include "engine/Stock.h"
#include "platform/CardArt.h"
#include "platform/qt/QtScreenPictures.h"
#include "platform/qt/QtText.h"
#include "storage/CustomGames.h"
#include "storage/Favourites.h"
#include "storage/FileLookup.h"
#include "storage/Routines.h"
#include "storage/StringTable.h"
#include "storage/TextUtils.h"
#include "table/Motion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <utility>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <tuple>

namespace kst {

namespace {

constexpr QSize LargeButton{44, 42};
constexpr int SmallButtonWidth = 23;
constexpr int BoxWidth = 130;
constexpr int TooltipDelayMs = 500;
// A hint's cards glide this many times slower than the player's speed, and never fast.
constexpr int HintGlideSlowdown = 4;
constexpr int SlowestHintStepMs = 10;

// The toolbar commands in their order: the picture's word, the hint and the menu item each
// runs; a button follows its item's enabling.
struct ToolbarCommand {
    const char* word;
    const char* hint;
    const char* action;
    bool groupEndsLarge;
    bool groupEndsSmall;
};
constexpr ToolbarCommand toolbarCommands[] = {
    {"NEW", "New", "newAction", false, false},
    {"OPEN", "Open", "openAction", true, true},
    {"RESTART", "Restart", "restartGameAction", false, false},
    {"SAVE", "Save", "saveAction", true, true},
    {"UNDO", "Undo", "undoAction", false, false},
    {"REDO", "Redo", "redoAction", false, true},
    {"HINT", "Hint", "hintAction", false, false},
    {"AUTOPLAY", "Autoplay", "autoPlayAction", true, true},
    {"STAT", "Statistics", "gameStatisticsAction", false, false},
    {"RULES", "Rules", "rulesAction", true, true},
    {"EXIT", "Exit", "quitAction", false, false},
};

// Button and toolbar heights of the two button styles. Raised buttons stand edge to edge, so
// they go without separators.
struct ButtonGeometry {
    int smallButtonHeight, smallToolbarHeight, largeToolbarHeight;
    bool separators;
};
constexpr ButtonGeometry flatButtons{22, 24, 46, true}, raisedButtons{23, 25, 45, false};

const FileFilter GameFiles{"Game", "*.gam"};
const FileFilter SavedGameFiles{"Game", "*.GAM"};

QString truncated(const std::string& text, int length)
{
    return fromProgramText(std::string_view(text).substr(0, std::size_t(length)));
}

// With KESTRANE_DEAL_NOTICE set, the deal marks its start and end on stderr: bench/deal-cpu.sh
// measures between the two.
void dealNotice(const char* line)
{
    static const bool wanted = qEnvironmentVariableIsSet("KESTRANE_DEAL_NOTICE");
    if (wanted)
        std::cerr << line << std::endl;
}

} // namespace

MainWindow::MainWindow(SessionStore& store, const Ports& ports, ProgramFiles files, QWidget* parent)
    : QMainWindow(parent), m_store(store), m_ports(ports), m_files(std::move(files)),
      m_config(m_files.dataFile("CFG.DAT")), m_catalogue(m_files.dataFile("GAM_CUST.DAT")),
      m_appearance{store, m_config, ports.graphics, ports.messages, ports.resources, ports.random},
      m_table(std::make_unique<TableView>(m_appearance)), m_tableWidget(new TableWidget(this))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Kestrane 2000"));
    m_endOfGame = new EndOfGameQueue([this] { return mayShowEndOfGame(); }, this);
    setCentralWidget(m_tableWidget);
    m_tableWidget->onPress = [this](QMouseEvent* e) { pressed(e); };
    m_tableWidget->onMove = [this](QMouseEvent* e) { moved(e); };
    m_tableWidget->onRelease = [this](QMouseEvent* e) { released(e); };
    m_tableWidget->onDoubleClick = [this](QMouseEvent* e) { doubleClicked(e); };
    m_tableWidget->onResize = [this] { tableResized(); };

    createMenus();
    createToolbars();
    createPopupMenus();

    m_tableScrollBar = new QScrollBar(Qt::Vertical, m_tableWidget);
    m_tableScrollBar->setObjectName(QStringLiteral("tableScrollBar"));
    m_tableScrollBar->setSingleStep(2);
    m_tableScrollBar->setPageStep(50);
    m_tableScrollBar->hide();
    connect(m_tableScrollBar, &QScrollBar::valueChanged, this, &MainWindow::scrolled);

    m_pilesSizePanel = new QFrame(m_tableWidget);
    m_pilesSizePanel->setObjectName(QStringLiteral("pilesSizePanel"));
    m_pilesSizePanel->setFrameShape(QFrame::Box);
    m_pilesSizePanel->setAutoFillBackground(true);
    m_pilesSizePanel->setPalette(QToolTip::palette());
    m_pilesSizePanel->resize(55, 30);
    auto* tipLayout = new QVBoxLayout(m_pilesSizePanel);
    tipLayout->setContentsMargins(2, 1, 2, 1);
    tipLayout->setSpacing(0);
    m_pilesSizeLabel = new QLabel(m_pilesSizePanel);
    m_pilesSizeLabel->setObjectName(QStringLiteral("pilesSizeLabel"));
    m_pilesSizeLabel->setAlignment(Qt::AlignCenter);
    auto* inThisPile = new QLabel(QStringLiteral("in this pile"), m_pilesSizePanel);
    inThisPile->setObjectName(QStringLiteral("cardsInPileLabel"));
    inThisPile->setAlignment(Qt::AlignCenter);
    tipLayout->addWidget(m_pilesSizeLabel);
    tipLayout->addWidget(inThisPile);
    m_pilesSizePanel->hide();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("clockTimer"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &MainWindow::timerTick);
    m_timer->start();

    m_session = std::make_unique<GameSession>(m_store, m_catalogue,
                                              SessionPorts{m_ports.messages, m_ports.clock, m_ports.random, m_ports.sound},
                                              &m_config);
    m_session->setView(this);
    m_session->setScreenWidth(m_ports.graphics.screenSize().width);
    m_statsFiles = std::make_unique<StatsFiles>(
        m_files.dataDir(), StatsPorts{m_ports.messages, m_ports.pointer, m_ports.clock, m_ports.random, m_ports.locale});
    m_recorder = std::make_unique<StatsRecorder>(*m_statsFiles, m_store, m_catalogue);
    // Recorded at the end of a game, often inside the move that ended it: the congratulation
    // waits until the window is idle.
    m_recorder->setNewHiScore([this](int gameId, int rank, const std::string& caption) {
        m_endOfGame->add([this, gameId, rank, caption = fromProgramText(caption)] {
            if (!isVisible())
                return;
            HiScoresDialog dialog(*m_statsContext, HiScoresDialog::Mode::NewScore, gameId, rank, caption, this);
            dialog.exec();
        });
    });
    m_session->setRecorder(m_recorder.get());
    m_statsContext = std::make_unique<StatsContext>(StatsContext{
        *m_statsFiles, m_store, *m_session, m_catalogue, m_config, m_ports.sound, m_ports.resources,
        m_files.dataFile("GAM_CUST.DAT")});
    m_statsContext->playGame = [this](int gameId, const std::string& name) { return startGame(gameId, name, true); };
    m_statsContext->playNumber = [this](int gameId, const std::string& name) {
        if (!startGame(gameId, name, false))
            return false;
        rememberChoice(gameId, name); // a deal chosen by its number
        return true;
    };
    m_statsContext->openGame = [this] {
        openGameBrowser();
        return gameInProgress();
    };
    m_statsContext->selectGameNumber = [this] {
        selectGameNumber();
        return gameInProgress();
    };
    // A deal started from a statistics window the browser opened: the browser then has done its
    // work and closes without a choice of its own. While the deal starts it stays behind the
    // question, as hiding it would end it.
    m_statsContext->showHelp = [this](int) { showHelp([](HelpWindow& help) { help.showProgram(); }); };
    m_statsContext->otherWindows = [this](OtherWindows what) {
        if (what == OtherWindows::Close && m_browser->isVisible())
            m_browser->reject();
    };
    // The solver's line along the bottom of the window, no taller than its text.
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("solverStatusBar"));
    bar->setSizeGripEnabled(false);
    bar->setContentsMargins(4, 0, 4, 0);
    m_solver = std::make_unique<SolverControl>(*this, m_actions.at("hintAction"), m_actions.at("playSolutionAction"), bar);
    m_session->setDealNumbers([this](const Game& game) { return m_solver->dealNumber(game); });
    m_table->showGame(nullptr);
    m_pointer = std::make_unique<TablePointer>(PointerContext{
        *m_table, *m_session, m_appearance, m_ports.sound, m_ports.clock, m_ports.events, m_tableWidget->picture(),
        m_tableWidget->frameMs(), [this](const Rect& r) { m_tableWidget->showChanged(r); }, [this] { showTable(); }});
    m_pointer->onPopupMenu = [this](Point at) { showMainPopup({at.x, at.y}); };

    startUp();
    m_cardCounter = new CardCounterWindow(*m_session, m_ports.resources, m_config, this);
    connect(m_cardCounter, &CardCounterWindow::shownChanged, this, [this](bool shown) {
        for (const char* name : {"cardCounterAction", "cardCounterPopupAction"})
            m_actions.at(name)->setChecked(shown);
    });
    m_browser = new GameBrowserDialog(
        m_ports, m_catalogue, m_files.dataFile("GAM_CUST.DAT"), m_config, m_store,
        BrowserCommands{[this](int gameId, const std::string&) { showRules(gameId); },
                        [this](const std::string& gameName, const std::string& player) {
                            showStatistics(gameName, player);
                        },
                        [this](int gameId, const std::string& name) { return deleteCustomGame(gameId, name, true); },
                        [this] { editFavourites(); }},
        this);
    restorePlacement();
}

MainWindow::~MainWindow()
{
    // Late resizes while the window goes away have nothing left to lay out.
    m_tableWidget->onResize = nullptr;
}

// ---- start-up -----------------------------------------------------------------------------------

void MainWindow::startUp()
{
    const QString separator = fromProgramText(m_ports.locale.timeSeparator);
    m_timeLabel->setText(QStringLiteral("0") + separator + QStringLiteral("00") + separator + QStringLiteral("00"));

    m_windowPreferences =
        readPreferences(m_config, m_store, {m_ports.messages, m_ports.app, m_ports.graphics.displayColourBits()});
    // As stored, without writing it back.
    applyToolbarSize(m_windowPreferences.toolbarLarge);
    applyButtonStyle(m_windowPreferences.toolbarFlat);
    m_actions.at("showTimePopupAction")->setEnabled(m_store.text(Fld::Show_Time) != "Y");
    m_actions.at("showScorePopupAction")->setEnabled(m_store.text(Fld::Show_Score) != "Y");
    registerPointerShapes();

    const std::string games = findFile(m_files.programDir(), "GAMES.DAT");
    if (!requireFile(m_ports.messages, m_ports.app, games))
        return;
    const CatalogueResult loaded = m_catalogue.load(games);
    if (!loaded.ok) {
        m_ports.messages.error(loaded.message, "Error");
        m_ports.app.terminate(1);
        return;
    }
    checkSavedGame(m_catalogue, m_store);
    m_table->setDeviceScale(m_tableWidget->deviceScale());
    m_table->applyCardSize();
    m_actions.at("autoPlayAction")->setChecked(m_windowPreferences.autoPlay); // its buttons follow
    m_session->setAutoplay(m_windowPreferences.autoPlay);
    m_actions.at("solverAction")->setChecked(m_windowPreferences.solver);
    m_actions.at("winnableOnlyAction")->setChecked(m_windowPreferences.winnableDealsOnly);
    applySolverSwitches(); // also where a check mark stayed as it was
    m_ports.random.seedFromClock();
    // No system registry here: the program keeps nothing outside its own folders.
    tidyProgramFolder(m_files);
    enableGameCommands(false);
}

void MainWindow::registerPointerShapes()
{
    // The six shapes the player may choose (10 .. 15) and their dragging variants (20 .. 25).
    static const char* const names[] = {"CUR_ARROW1", "CUR_ARROW2", "CUR_RIGHT_HAND1", "CUR_RIGHT_HAND2",
                                        "CUR_LEFT_HAND1", "CUR_LEFT_HAND2"};
    for (int i = 0; i < 6; ++i)
        for (const auto& [variant, number] : {std::pair{'A', 10 + i}, {'B', 20 + i}}) {
            const std::string name = std::string(names[i]) + variant;
            // The hot spot is the original's: Qt scales it by the twin's pixel ratio.
            if (const QPixmap shape = screenPicture(m_ports.resources, name, devicePixelRatioF()); !shape.isNull()) {
                const auto [x, y] = assets::pointerHotSpot(name);
                m_cursors[number] = QCursor(shape, x, y);
            }
        }
    const int chosen = int(numberOr(m_store.text(Fld::Cursor), 0));
    if (m_cursors.count(chosen))
        m_tableWidget->setCursor(m_cursors.at(chosen));
}

void MainWindow::restorePlacement()
{
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 1024);
    const int left = int(m_config.readNumber("Preference", "MainWindowState_Left", 50));
    const int top = int(m_config.readNumber("Preference", "MainWindowState_Top", 50));
    const int width = int(m_config.readNumber("Preference", "MainWindowState_Width", screen.width() - 150));
    const int height = int(m_config.readNumber("Preference", "MainWindowState_Height", screen.height() - 150));
    // A placement from another screen is brought back where the window can be reached.
    setGeometry(std::clamp(left, screen.left(), std::max(screen.left(), screen.right() - 100)),
                std::clamp(top, screen.top(), std::max(screen.top(), screen.bottom() - 100)),
                std::max(width, 320), std::max(height, 240));
    if (m_config.readText("Preference", "MainWindowState_Maximized", "Y") == "Y")
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::savePlacement()
{
    const bool maximised = isMaximized();
    m_config.writeText("Preference", "MainWindowState_Maximized", maximised ? "Y" : "N");
    if (maximised)
        return;
    const QRect placed = geometry();
    m_config.writeNumber("Preference", "MainWindowState_Left", placed.x());
    m_config.writeNumber("Preference", "MainWindowState_Top", placed.y());
    m_config.writeNumber("Preference", "MainWindowState_Width", placed.width());
    m_config.writeNumber("Preference", "MainWindowState_Height", placed.height());
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (m_firstActivationPending) {
            // After the activation has been handled, so that the table can show.
            QTimer::singleShot(0, this, &MainWindow::firstActivation);
        } else if (m_ports.graphics.displayColourBits() <= 8 && m_store.text(Fld::Fade_Background) == "Y"
                   && (m_store.text(Fld::Background_def) == "Y"
                       || numberOr(m_store.text(Fld::Background_bmp)) == 0)) {
            tableResized(); // the palette may have changed under the faded table
        }
    }
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Without a window manager nothing ever activates the window: the first activation then
    // comes a moment after it is shown.
    QTimer::singleShot(500, this, [this] {
        if (isVisible())
            firstActivation();
    });
}

void MainWindow::firstActivation()
{
    // Asked for by the activation and by the moment after showing: whichever comes first.
    if (!m_firstActivationPending)
        return;
    m_firstActivationPending = false;
    // Last of all, once the game is chosen, the card counter comes back as the last run left it.
    const auto restoreCardCounter = qScopeGuard([this] { m_cardCounter->loadPreferences(); });
    refreshCaption();
    kst::firstActivation(m_files, m_config, m_ports.messages);
    rebuildFavouritesMenu();
    // Told once a run; the records stay in the file as they are.
    if (const std::string damage = customGamesDamage(m_files.dataFile("GAM_CUST.DAT")); !damage.empty())
        m_ports.messages.information(damage);
    tableResized();
    if (m_config.readText("Preference", "Tips_StartUp", "N") != "N")
        showTips();
    // Started with a saved game: it goes on; one that cannot be opened has said why.
    if (!m_startFile.empty() && m_session->openGame(std::exchange(m_startFile, {})))
        return;
    // No game starts before the player chooses one.
    openGameBrowser();
}

void MainWindow::openGameBrowser()
{
    if (animating())
        return;
    for (;;) {
        const int result = m_browser->exec();
        if (result == GameBrowserDialog::OpenSavedGame) {
            openSavedGame();
            if (gameInProgress())
                return;
            continue; // nothing opened: back to the browser
        }
        if (result == QDialog::Accepted)
            startGame(m_browser->selectedCode(), m_browser->selectedName(), true, m_browser->selectedPlayer());
        break;
    }
    // Without rules on the table the game commands have nothing to act on.
    if (!m_session->hasGame() || numberOr(m_store.text(Fld::GameId), -1) < 0)
        enterNoGameState();
    else
        showTable();
}

void MainWindow::showStatistics(const std::string& gameName, const std::string& player)
{
    StatisticsDialog dialog(*m_statsContext, this);
    if (!gameName.empty())
        dialog.selectGame(fromProgramText(gameName));
    if (!player.empty())
        dialog.selectPlayer(fromProgramText(player));
    dialog.exec();
    showTable();
}

void MainWindow::selectGameNumber()
{
    if (animating())
        return;
    GameNumberDialog dialog(*m_statsContext, this);
    dialog.exec();
    showTable();
}

void MainWindow::showGameWon()
{
    if (!m_gameWon)
        m_gameWon = new GameWonDialog(*m_statsContext, this);
    m_gameWon->exec();
    // Left without a new game, the won table gives way to the background.
    if (!m_gameWon->gameStarted() && !gameInProgress()) {
        m_table->clearGame();
        showTable();
    }
}

void MainWindow::showRules(int gameId)
{
    if (gameId < 0)
        return;
    if (gameId < kFirstCustomCode) {
        showHelp([gameId](HelpWindow& help) { help.showGame(gameId); });
        return;
    }
    // A customized game beside the game it comes from, whose rules are one click on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CustomGameHelpDialog help(*m_statsContext, gameId, [this](int base) { showRules(base); },
                        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this);
    QApplication::restoreOverrideCursor();
    help.exec();
}

void MainWindow::showHelp(const std::function<void(HelpWindow&)>& page)
{
    // Over a dialog that waits for an answer the help waits too; otherwise it stays open beside the
    // table while the game goes on.
    if (QWidget* modal = QApplication::activeModalWidget()) {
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
    const int gameId = int(numberOr(m_store.text(Fld::GameId), -1));
    if (gameId < 0)
        return;
    GameInfoDialog dialog(*m_statsContext, gameId, this);
    dialog.exec();
}

void MainWindow::showTips()
{
    TipsDialog dialog(*m_statsContext, this);
    dialog.exec();
    showTable();
}

// ---- customized and favourite games -------------------------------------------------------------

void MainWindow::customizeRules()
{
    if (animating() || !m_session->hasGame())
        return;
    const auto save = [this](const std::string& name, const Customization& values) {
        // A customization of a customized game is a new one of its catalogue game.
        const int base = m_catalogue.baseGameId(int(numberOr(m_store.text(Fld::GameId), -1)));
        const CustomGameWrite added =
            addCustomGameRecord(m_files.dataFile("GAM_CUST.DAT"), name, base, customizationText(values));
        if (!added.ok)
            m_ports.messages.information(added.message);
        return added.ok ? added.code : -1;
    };
    const auto remove = [this] {
        return deleteCustomGame(int(numberOr(m_store.text(Fld::GameId), -1)),
                                trimRight(m_store.text(Fld::Game_name)), false);
    };
    CustomRulesDialog dialog(*m_statsContext, CustomizeCommands{save, remove}, this);
    dialog.exec();
    showTable();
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
    if (m_session->inProgress() && !m_session->game().won) {
        if (!m_ports.messages.questionYesNo("Do you want to start the new game\r" + name + "\r"
                                            + "now and quit the current game?"))
            return;
        if (m_session->endGame())
            return; // the end made it a won game: its winning sequence leads on
    }
    startGame(gameId, name, true);
}

bool MainWindow::deleteCustomGame(int gameId, const std::string& name, bool fromBrowser)
{
    const bool onTable = m_session->hasGame() && gameId == int(numberOr(m_store.text(Fld::GameId), -1));
    const std::string note = "Note: the statistics for this game will also be deleted.";
    const std::string question = onTable && fromBrowser
        ? "You are now playing " + name + ".\rAre you sure you want to delete this game?\r" + note
        : "Are you sure you want to delete this customized game\r" + name + "?\r" + note;
    if (!m_ports.messages.warningYesNo(question))
        return false;
    const bool deleted =
        removeCustomGameData(*m_statsFiles, m_store, m_config, m_files.dataFile("GAM_CUST.DAT"), gameId, [&] {
            if (onTable)
                enterNoGameState();
        });
    if (!deleted)
        return false;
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
    FavouritesDialog dialog(*m_statsContext, owner);
    if (dialog.exec() == QDialog::Accepted) {
        m_browser->rebuildFavourites();
        rebuildFavouritesMenu();
    }
    showTable();
}

void MainWindow::rebuildFavouritesMenu()
{
    delete m_favouritesSeparator;
    m_favouritesSeparator = nullptr;
    delete m_favouritesMenu;
    m_favouritesMenu = nullptr;
    const std::vector<std::string> favourites = readFavourites(m_config);
    if (favourites.empty())
        return;
    m_favouritesSeparator = m_gameMenu->addSeparator();
    m_favouritesMenu = new QMenu(QStringLiteral("Favorite games"), m_gameMenu);
    m_favouritesMenu->setObjectName(QStringLiteral("favouritesMenu"));
    m_favouritesMenu->setIcon(treePicture(m_ports.resources, "S_TREE2", devicePixelRatioF()));
    m_gameMenu->addMenu(m_favouritesMenu);
    for (const std::string& stored : favourites) {
        const int gameId = m_catalogue.gameIdByName(stored);
        if (gameId < 0)
            continue; // its game is gone
        const std::string name = m_catalogue.gameName(gameId);
        // An "&" of a name is shown, not taken for a mnemonic.
        QAction* item =
            m_favouritesMenu->addAction(fromProgramText(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        const std::string picture = categoryIconName(m_catalogue.gameCategory(gameId));
        if (picture.rfind("TREE5_", 0) == 0)
            item->setIcon(treePicture(m_ports.resources, picture, devicePixelRatioF()));
        else
            m_ports.messages.information(picture);
        connect(item, &QAction::triggered, this, [this, gameId, name] {
            if (startGame(gameId, name, true))
                rememberChoice(gameId, name);
        });
    }
}

void MainWindow::rememberChoice(int gameId, const std::string& name)
{
    m_config.writeNumber("Preference", "Game", gameId);
    m_config.writeText("Preference", "Game_Name", name);
    m_config.writeNumber("Preference", "Game_TreeNum", BrowserCode::AllGames);
}

// ---- menus and toolbars -------------------------------------------------------------------------

QMenu* MainWindow::addMenu(QMenu* menu, const char* name, std::initializer_list<MenuItem> items)
{
    menu->setObjectName(QLatin1String(name));
    // A popup's shortcuts only serve while it is open; the menu bar's items own them otherwise.
    const bool popup = !menu->parent() || menu->parent() == this;
    for (const MenuItem& item : items) {
        if (!item.name) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QLatin1String(item.name));
        action->setShortcut(QKeySequence(QLatin1String(item.shortcut), QKeySequence::PortableText));
        if (popup)
            action->setShortcutContext(Qt::WidgetShortcut);
        action->setCheckable(item.checkable);
        if (item.run) {
            connect(action, &QAction::triggered, this, [this, run = item.run] {
                const EndOfGameQueue::Work work(*m_endOfGame); // a game a command ends shows its end after it
                run();
            });
        } else {
            action->setEnabled(false);
            m_waiting.insert(action);
        }
        m_actions[item.name] = action;
    }
    return menu;
}

void MainWindow::createMenus()
{
    // The items without a command open windows that come with their own features: statistics,
    // hi-scores, players, the game browser, customizing, favourites, the card counter, help and
    // the demo. They stay disabled until then.
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    addMenu(bar->addMenu(QStringLiteral("&File")), "fileMenu",
            {{"newAction", "&New game", "F2", [this] { newDeal(); }},
             {"openAction", "&Open a game", "Ctrl+F12", [this] { openGameBrowser(); }},
             {"restartGameAction", "&Restart game", "Ctrl+F2", [this] { restartGame(); }},
             {"selectAction", "S&elect a game number...", "F3", [this] { selectGameNumber(); }},
             {"randomGameAction", "Rand&om game", "", [this] { randomGame(); }},
             {},
             {"saveAction", "&Save...", "Ctrl+Shift+F12", [this] { saveGame(); }},
             {},
             {"playersAction", "&Players...", "Ctrl+L", [this] { showPlayers(); }},
             {},
             {"quitAction", "E&xit", "", [this] { close(); }}});

    QMenu* game = m_gameMenu = addMenu(
        bar->addMenu(QStringLiteral("&Game")), "gameMenu",
        {{"undoAction", "&Undo", "Ctrl+Z", [this] { m_session->undo(); }},
         {"redoAction", "&Redo", "Ctrl+Y", [this] { m_session->redo(); }},
         {},
         {"hintAction", "&Hint", "H", [this] { m_solver->hint(); }},
         {"playSolutionAction", "Play the &solution", "", [this] { m_solver->playSolution(); }},
         {},
         {"snapshotPositionAction", "Snaps&hot position", "Ctrl+H", [this] { m_session->takeSnapshot(); }},
         {"undoToSnapshotAction", "Undo to s&napshot", "Ctrl+T", [this] { m_session->undoToSnapshot(); }},
         {},
         {"pauseAction", "P&ause", "Ctrl+P", [this] { setPause(!m_session->paused()); }, true},
         {"quitGameAction", "&Quit game", "Ctrl+Q", [this] { quitGame(); }},
         {},
         {"gameInformationAction", "Game &information...", "", [this] { showGameInformation(); }},
         {},
         // The switches act on their check marks, which start-up sets as well; the solver's are
         // written to the preferences when the player changes them.
         {"autoPlayAction", "Au&toplay", "F7", [] {}, true},
         {"solverAction", "Sol&ver", "", [this] { writeSwitch("Solver", "solverAction"); }, true},
         {"winnableOnlyAction", "&Winnable deals only", "", [this] { writeSwitch("Winnable_Deals_Only", "winnableOnlyAction"); },
          true}});
    connect(m_actions.at("autoPlayAction"), &QAction::toggled, this, [this](bool on) {
        const EndOfGameQueue::Work work(*m_endOfGame);
        m_session->setAutoplay(on);
        m_solver->positionChanged(); // the line searched assumed the switch as it was
        if (on)
            m_session->autoplay();
    });
    for (const char* name : {"solverAction", "winnableOnlyAction"})
        connect(m_actions.at(name), &QAction::toggled, this, &MainWindow::applySolverSwitches);
    // Demo playback is reached by its shortcut only; a hidden item's own shortcut is dead.
    QAction* demoSeparator = game->addSeparator();
    demoSeparator->setObjectName(QStringLiteral("demoSeparator"));
    demoSeparator->setVisible(false);
    addMenu(game, "gameMenu", {{"demoAction", "&Demo", "Ctrl+D"}});
    QAction* demo = m_actions.at("demoAction");
    demo->setVisible(false);
    connect(new QShortcut(demo->shortcut(), this), &QShortcut::activated, demo, &QAction::trigger);

    addMenu(bar->addMenu(QStringLiteral("&Statistics")), "statisticsMenu",
            {{"gameStatisticsAction", "&Game statistics...", "F4", [this] { showStatistics(); }},
             {"playersStatisticsAction", "&Players statistics...", "",
              [this] { StatisticsDialog(*m_statsContext, this).showPlayersStatistics(); }},
             {"allGamesStatisticsAction", "&All games statistics...", "",
              [this] { StatisticsDialog(*m_statsContext, this).showAllGames(); }},
             {"logStatisticsAction", "&Log statistics...", "",
              [this] { StatisticsDialog(*m_statsContext, this).showLogStatistics(this); }},
             {},
             {"hiScoresAction", "&Hi-Scores...", "F9", [this] { showHiScores(); }},
             {"overallScoreAction", "Overall score...", "", [this] { showOverallScore(); }}});

    QMenu* tournament = addMenu(bar->addMenu(QStringLiteral("&Tournament")), "tournamentMenu",
                                {{"tourManagerAction", "&Tournament manager...", ""},
                                 {"tourPlayAction", "&Play tournament...", ""},
                                 {},
                                 {"tourNextAction", "&Next game", "Ctrl+N"},
                                 {"tourScoreAction", "&Tournament score...", ""},
                                 {"tourEndAction", "&End tournament", ""}});
    tournament->menuAction()->setVisible(false);

    addMenu(bar->addMenu(QStringLiteral("&Tools")), "toolsMenu",
            {{"customizeAction", "C&ustomize...", "Ctrl+U", [this] { customize(CustomizeDialog::General); }},
             {"Selectthemes1", "&Select themes...", ""},
             {"customizeRulesAction", "Customize &rules...", "Ctrl+R", [this] { customizeRules(); }},
             {},
             {"favoriteGamesAction", "&Favorite games...", "Ctrl+F", [this] { editFavourites(); }},
             {},
             {"cardCounterAction", "&Card counter...", "F8", [this] { m_cardCounter->switchShown(); }, true}});
    m_actions.at("Selectthemes1")->setVisible(false);

    addMenu(bar->addMenu(QStringLiteral("&Help")), "helpMenu",
            {{"rulesAction", "&Rules", "F1",
              [this] { showRules(int(numberOr(m_store.text(Fld::GameId), -1))); }},
             {"helpContentsAction", "&Contents", "", [this] { showHelp([](HelpWindow& help) { help.showProgram(); }); }},
             {},
             {"tipsAction", "&Tip of the Day...", "", [this] { showTips(); }},
             {},
             {"aboutAction", "A&bout Kestrane 2000...", "", [this] { showAbout(); }}});

    // Window managers close on Alt+F4 themselves; this serves where none does.
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(altF4, &QShortcut::activated, this, &QWidget::close);
}

void MainWindow::showAbout()
{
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
    PlayersDialog dialog(*m_statsContext, this);
    dialog.exec();
    refreshCaption();
    if (!dialog.playerChanged())
        return;
    // The new player's first game: the game on the table dealt anew for him.
    const int gameId = int(numberOr(m_store.text(Fld::GameId), -1));
    if (m_session->hasGame() && startGame(gameId, m_store.text(Fld::Game_name), true))
        return;
    enterNoGameState();
}

void MainWindow::showHiScores(int gameId)
{
    if (gameId < 0)
        gameId = int(numberOr(m_store.text(Fld::GameId), -1));
    if (gameId < 0 && !m_catalogue.games().empty())
        gameId = m_catalogue.games().front().gameId;
    HiScoresDialog dialog(*m_statsContext, HiScoresDialog::Mode::Menu, gameId, 0, {}, this);
    dialog.exec();
}

void MainWindow::showOverallScore()
{
    OverallScoreDialog dialog(*m_statsContext, this);
    dialog.exec();
}

void MainWindow::createPopupMenus()
{
    QMenu* toolbarPopup = addMenu(new QMenu(this), "toolbarPopupMenu",
                      {{"largeIconsPopupAction", "Large icons", "", [this] { setLargeToolbar(true); }, true},
                       {"smallIconsPopupAction", "Small icons", "", [this] { setLargeToolbar(false); }, true},
                       {},
                       {"flatButtonPopupAction", "Flat button", "", [this] { setFlatButtons(true); }, true},
                       {"noFlatButtonPopupAction", "No flat button", "", [this] { setFlatButtons(false); }, true},
                       {},
                       {"showTimePopupAction", "Show time", "", [this] { setTimeBoxShown(true); }},
                       {"showScorePopupAction", "Show score", "", [this] { setScoreBoxShown(true); }}});
    QMenu* timePopup =
        addMenu(new QMenu(this), "timePopupMenu", {{"hideTimePopupAction", "&Hide", "", [this] { setTimeBoxShown(false); }}});
    QMenu* scorePopup =
        addMenu(new QMenu(this), "scorePopupMenu", {{"hideScorePopupAction", "Hide", "", [this] { setScoreBoxShown(false); }}});
    m_tablePopupMenu = addMenu(new QMenu(this), "tablePopupMenu",
                        {{"gameInformationPopupAction", "Game information...", "", [this] { showGameInformation(); }},
                         {"favoriteGamesPopupAction", "Favorite games...", "", [this] { editFavourites(); }},
                         {},
                         {"changeCardSetPopupAction", "Change card set", "", [this] { customize(CustomizeDialog::Cards); }},
                         {"changeDeckPopupAction", "Change deck", "", [this] { customize(CustomizeDialog::Decks); }},
                         {"changeBackgroundPopupAction", "Change background", "",
                          [this] { customize(CustomizeDialog::Backgrounds); }},
                         {},
                         {"pausePopupAction", "Pause", "Ctrl+P", [this] { m_actions.at("pauseAction")->trigger(); }, true},
                         {"quitGamePopupAction", "Quit game", "Ctrl+Q", [this] { m_actions.at("quitGameAction")->trigger(); }},
                         {},
                         {"cardCounterPopupAction", "Card counter", "F8", [this] { m_cardCounter->switchShown(); }, true}});
    // The popup's items stand for the menu bar's and look as they do.
    for (const auto& [copy, original] : {std::pair{"pausePopupAction", "pauseAction"}, {"quitGamePopupAction", "quitGameAction"}}) {
        QAction* item = m_actions.at(copy);
        QAction* menuItem = m_actions.at(original);
        connect(menuItem, &QAction::changed, item, [item, menuItem] {
            item->setEnabled(menuItem->isEnabled());
            item->setChecked(menuItem->isChecked());
        });
    }

    const auto offer = [](QWidget* widget, QMenu* menu) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, menu,
                [widget, menu](QPoint at) { menu->popup(widget->mapToGlobal(at)); });
    };
    offer(m_largeToolbar, toolbarPopup);
    offer(m_smallToolbar, toolbarPopup);
    offer(m_timePanel, timePopup);
    offer(m_scorePanel, scorePopup);
}

void MainWindow::showMainPopup(QPoint at)
{
    if (m_store.text(Fld::Show_Main_Popup_Menu) == "Y")
        m_tablePopupMenu->popup(m_tableWidget->mapToGlobal(at));
}

void MainWindow::createToolbars()
{
    const auto makeBar = [this](const char* name) {
        auto* bar = new QWidget(m_tableWidget);
        bar->setObjectName(QLatin1String(name));
        bar->setAutoFillBackground(true);
        return bar;
    };
    m_largeToolbar = makeBar("largeToolbar");
    m_smallToolbar = makeBar("smallToolbar");
    for (const bool large : {true, false}) {
        QWidget* bar = large ? m_largeToolbar : m_smallToolbar;
        for (const ToolbarCommand& command : toolbarCommands) {
            auto* button = new QToolButton(bar);
            // "undoToolButton" on the large bar, "undoSmallToolButton" on the small one.
            const QString hint = QString::fromLatin1(command.hint);
            button->setObjectName(hint.left(1).toLower() + hint.mid(1)
                                  + (large ? QStringLiteral("ToolButton") : QStringLiteral("SmallToolButton")));
            button->setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
            if (large) {
                button->setText(QString::fromLatin1(command.hint));
                QFont small = button->font(); // "Statistics" fits under its picture
                small.setPixelSize(9);
                button->setFont(small);
            }
            // The disabled variant of each picture shows while its command is off.
            const std::string picture = std::string(large ? "TBL_" : "TB_") + command.word;
            const qreal ratio = button->devicePixelRatioF();
            if (const QPixmap glyph = screenPicture(m_ports.resources, picture, ratio); !glyph.isNull()) {
                QIcon icon(glyph);
                if (const QPixmap off = screenPicture(m_ports.resources, picture + "_DIS", ratio); !off.isNull())
                    icon.addPixmap(off, QIcon::Disabled);
                button->setIcon(icon);
                button->setIconSize(large ? QSize(24, 24) : QSize(16, 16));
            }
            QAction* action = m_actions.at(command.action);
            connect(button, &QToolButton::clicked, this, [this, action] {
                repaint();
                action->trigger();
            });
            button->setEnabled(action->isEnabled());
            connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
            if (action->isCheckable()) {
                button->setCheckable(true);
                connect(action, &QAction::toggled, button, &QToolButton::setChecked);
            }
            (large ? m_largeButtons : m_smallButtons).push_back(button);
            if (large ? command.groupEndsLarge : command.groupEndsSmall) {
                auto* separator = new QFrame(bar);
                separator->setFrameShape(QFrame::VLine);
                separator->setFrameShadow(QFrame::Sunken);
                m_separators.push_back(separator);
            }
        }
    }

    const auto makeBox = [this](const char* name, const char* caption, QLabel*& value) {
        auto* box = new QFrame(m_tableWidget);
        box->setObjectName(QLatin1String(name));
        box->setFrameShape(QFrame::Panel);
        box->setFrameShadow(QFrame::Sunken);
        box->setAutoFillBackground(true);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(6, 0, 6, 0);
        auto* label = new QLabel(QLatin1String(caption), box);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        value = new QLabel(box);
        value->setMinimumWidth(56);
        row->addWidget(label, 0, Qt::AlignTop);
        row->addWidget(value, 0, Qt::AlignTop);
        return box;
    };
    m_timePanel = makeBox("timePanel", "Time:", m_timeLabel);
    m_timeLabel->setObjectName(QStringLiteral("timeLabel"));
    m_scorePanel = makeBox("scorePanel", "Score:", m_scoreLabel);
    m_scoreLabel->setObjectName(QStringLiteral("scoreLabel"));
    m_scoreLabel->setText(QStringLiteral("0"));

    // The status bar: two empty panes along the bottom, shown only when asked for.
    m_statusBarPanel = new QFrame(m_tableWidget);
    m_statusBarPanel->setObjectName(QStringLiteral("statusBarPanel"));
    m_statusBarPanel->setAutoFillBackground(true);
    m_statusBarPanel->setFixedHeight(20);
    auto* panes = new QHBoxLayout(m_statusBarPanel);
    panes->setContentsMargins(2, 2, 2, 2);
    for (const char* name : {"pnl_sb_giocatori", "pnl_sb_livello"}) {
        auto* pane = new QFrame(m_statusBarPanel);
        pane->setObjectName(QLatin1String(name));
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        panes->addWidget(pane, 1);
    }
    m_statusBarPanel->hide();

    m_greyLinePanel = new QFrame(m_tableWidget);
    m_greyLinePanel->setObjectName(QStringLiteral("greyLinePanel"));
    m_greyLinePanel->setStyleSheet(QStringLiteral("background: rgb(128, 128, 128);"));
    m_blackLinePanel = new QFrame(m_tableWidget);
    m_blackLinePanel->setObjectName(QStringLiteral("blackLinePanel"));
    m_blackLinePanel->setStyleSheet(QStringLiteral("background: black;"));
}

// Buttons stand at fixed places, so that the row's layout knows where the last one ends.
void MainWindow::applyButtonStyle(bool flat)
{
    const ButtonGeometry& geometry = flat ? flatButtons : raisedButtons;
    const bool hints = m_store.text(Fld::Show_ToolTips) == "Y";
    auto separator = m_separators.begin(); // the large toolbar's first, in order
    for (const bool large : {true, false}) {
        (large ? m_largeToolbar : m_smallToolbar)->setFixedHeight(large ? geometry.largeToolbarHeight : geometry.smallToolbarHeight);
        const QSize size = large ? LargeButton : QSize(SmallButtonWidth, geometry.smallButtonHeight);
        const int top = large ? 2 : 1;
        const auto& buttons = large ? m_largeButtons : m_smallButtons;
        int x = 2;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const ToolbarCommand& command = toolbarCommands[i];
            buttons[i]->setAutoRaise(flat);
            buttons[i]->setGeometry(x, top, size.width(), size.height());
            buttons[i]->setToolTip(hints ? QString::fromLatin1(command.hint) : QString());
            x += size.width();
            if (large ? command.groupEndsLarge : command.groupEndsSmall) {
                QFrame* line = *separator++;
                line->setGeometry(x + 2, top, 2, size.height());
                line->setVisible(geometry.separators);
                x += 6;
            }
        }
    }
    m_actions.at("flatButtonPopupAction")->setChecked(flat);
    m_actions.at("noFlatButtonPopupAction")->setChecked(!flat);
}

void MainWindow::applyToolbarSize(bool large)
{
    m_largeToolbar->setVisible(large);
    m_smallToolbar->setVisible(!large);
    m_actions.at("largeIconsPopupAction")->setChecked(large);
    m_actions.at("smallIconsPopupAction")->setChecked(!large);
}

void MainWindow::setLargeToolbar(bool large)
{
    applyToolbarSize(large);
    m_config.writeText("Preference", "ToolBar_Large", large ? "Y" : "N");
    tableResized();
}

void MainWindow::setFlatButtons(bool flat)
{
    applyButtonStyle(flat);
    m_config.writeText("Preference", "ToolBar_Flat", flat ? "Y" : "N");
    tableResized();
}

void MainWindow::setTimeBoxShown(bool shown)
{
    setBoxShown(Fld::Show_Time, shown);
}

void MainWindow::setScoreBoxShown(bool shown)
{
    setBoxShown(Fld::Show_Score, shown);
}

void MainWindow::setBoxShown(Field key, bool shown)
{
    const bool time = key == Fld::Show_Time;
    m_store.setText(key, shown ? "Y" : "N");
    m_config.writeText("Preference", time ? "Show_Time" : "Show_Score", shown ? "Y" : "N");
    m_actions.at(time ? "showTimePopupAction" : "showScorePopupAction")->setEnabled(!shown);
    layoutToolbarRow();
}

void MainWindow::layoutToolbarRow()
{
    const int width = m_tableWidget->width();
    const bool large = m_largeToolbar->isVisibleTo(m_tableWidget);
    QWidget* bar = large ? m_largeToolbar : m_smallToolbar;
    m_largeToolbar->setGeometry(0, 0, width, m_largeToolbar->height());
    m_smallToolbar->setGeometry(0, 0, width, m_smallToolbar->height());
    const int barHeight = bar->isVisibleTo(m_tableWidget) ? bar->height() : 0;
    m_greyLinePanel->setGeometry(0, barHeight, width, 1);
    m_blackLinePanel->setGeometry(0, barHeight + 1, width, 1);

    // The time box at the right end, the score box left of it; neither over a button, so that
    // too narrow a window shows them not.
    const bool showTime = m_store.text(Fld::Show_Time) == "Y";
    const bool showScore = m_store.text(Fld::Show_Score) == "Y";
    const int timeLeft = width - BoxWidth - 15;
    const int scoreLeft = showTime ? timeLeft - BoxWidth - 5 : width - BoxWidth - 15;
    const auto& buttons = large ? m_largeButtons : m_smallButtons;
    const int rightmost = buttons.back()->x() + buttons.back()->width();
    const int boxHeight = large ? 24 : 20;
    const int boxTop = (barHeight - boxHeight) / 2 + 2;
    for (const auto& [box, left, shown] :
         {std::tuple{m_timePanel, timeLeft, showTime}, {m_scorePanel, scoreLeft, showScore}}) {
        box->setGeometry(left, boxTop, BoxWidth, boxHeight);
        box->layout()->setContentsMargins(6, (large ? 4 : 3) - box->frameWidth(), 6, 0);
        box->setVisible(shown && barHeight > 0 && left > rightmost + 3);
        box->raise();
    }
}

TableWindow MainWindow::tableWindow() const
{
    TableWindow w;
    w.width = frameGeometry().width();
    w.height = frameGeometry().height();
    w.clientWidth = m_tableWidget->width();
    w.clientHeight = m_tableWidget->height();
    const QWidget* bar = m_largeToolbar->isVisibleTo(m_tableWidget) ? m_largeToolbar : m_smallToolbar;
    w.top = bar->isVisibleTo(m_tableWidget) ? bar->height() + 2 : 5;
    w.scrollBarWidth = m_tableScrollBar->sizeHint().width();
    return w;
}

// ---- the table --------------------------------------------------------------------------------

void MainWindow::tableResized()
{
    layoutToolbarRow();
    m_statusBarPanel->setVisible(m_store.text(Fld::StatusBar) == "Y");
    m_statusBarPanel->setGeometry(0, m_tableWidget->height() - m_statusBarPanel->height(), m_tableWidget->width(),
                                m_statusBarPanel->height());
    m_statusBarPanel->raise();
    if (m_firstActivationPending) {
        m_tableWidget->picture().fillRect({0, 0, m_tableWidget->width(), m_tableWidget->height()},
                                        defaultBackgroundColour(m_ports.graphics));
        m_tableWidget->update();
        return;
    }
    m_table->setDeviceScale(m_tableWidget->deviceScale());
    m_table->resized(tableWindow());
    placeScrollBar();
    showTable();
}

void MainWindow::placeScrollBar()
{
    const ScrollBarState& bar = m_table->scrollBar();
    if (!bar.visible) {
        m_tableScrollBar->hide();
        return;
    }
    const TableWindow w = tableWindow();
    const Rect place = scrollBarRect(w.clientWidth, w.clientHeight, w.scrollBarWidth, w.top - 2);
    const QSignalBlocker quiet(m_tableScrollBar);
    m_tableScrollBar->setGeometry(place.x, place.y, place.width, place.height);
    m_tableScrollBar->setRange(0, bar.maximum);
    m_tableScrollBar->setValue(bar.position);
    m_tableScrollBar->show();
    m_tableScrollBar->raise();
}

void MainWindow::scrolled(int position)
{
    m_table->scrollTo(position);
    showTable();
}

void MainWindow::showTable()
{
    m_table->showOn(m_tableWidget->picture());
    m_tableWidget->update();
}

bool MainWindow::startGame(int gameId, const std::string& gameName, bool newNumber, const std::string& player)
{
    if (animating())
        return false;
    hidePileSizeTip();
    const int previous = int(numberOr(m_store.text(Fld::GameId), -1));
    if (gameId != previous || !gameInProgress())
        m_table->screenFlags().forcedMedium = false;
    return m_session->startGame(gameId, gameName, player.empty() ? m_store.text(Fld::UserDefault) : player,
                                newNumber ? RandomNumber : KeepNumber, false);
}

void MainWindow::newDeal()
{
    if (animating() || !m_session->hasGame() || !m_session->confirmQuit())
        return;
    if (m_session->endGame())
        return; // a won game hands over to its winning sequence
    playSound(m_store, m_ports.sound, SoundEvent::NewGame);
    m_session->newDeal(true, true, RandomNumber, false);
}

void MainWindow::restartGame()
{
    if (!animating())
        m_session->restartGame();
}

void MainWindow::quitGame()
{
    if (animating() || !m_session->confirmQuit())
        return;
    if (m_session->endGame())
        return;
    // The game browser chooses the next game; until then the table is empty.
    m_table->clearGame();
    showTable();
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
    for (int tries = 0; count >= 2 && tries < 1000; ++tries) {
        const int r = int(m_ports.random.below(std::uint32_t(count - 1)));
        if (!m_catalogue.gameName(r).empty()) {
            gameId = r;
            break;
        }
    }
    const std::string name = m_catalogue.gameName(gameId);
    if (startGame(gameId, name, true))
        rememberChoice(gameId, name);
}

void MainWindow::enterNoGameState()
{
    hidePileSizeTip();
    m_session->closeGame();
}

void MainWindow::setCommandEnabled(const char* name, bool on)
{
    QAction* action = m_actions.at(name);
    action->setEnabled(on && !m_waiting.count(action));
}

// The toolbar buttons follow their menu items.
void MainWindow::enableGameCommands(bool on)
{
    for (const char* name : {"newAction", "restartGameAction", "selectAction", "quitGameAction", "saveAction", "pauseAction",
                             "autoPlayAction", "demoAction", "customizeRulesAction", "rulesAction", "gameInformationAction",
                             "gameInformationPopupAction"})
        setCommandEnabled(name, on);
    const bool undoAllowed = m_store.text(Fld::Undo_Enabled) != "2";
    for (const char* name : {"undoAction", "redoAction"})
        setCommandEnabled(name, on && undoAllowed);
    refreshSnapshotCommands();
}

void MainWindow::refreshSnapshotCommands()
{
    setCommandEnabled("snapshotPositionAction", m_session->inProgress());
    setCommandEnabled("undoToSnapshotAction", m_session->inProgress() && m_session->hasSnapshot());
}

void MainWindow::saveGame()
{
    const std::string title = languageString(Language, 1601);
    const std::string folder = m_config.readText("Preference", "Dir_Save", m_files.programDir());
    for (;;) {
        const std::optional<std::string> path = m_ports.dialogs.saveFile(title, folder, GameFiles);
        if (!path)
            return;
        if (std::filesystem::exists(*path)) {
            const std::string shown = toProgramText(fromPath(*path)).value_or(*path);
            const Answer answer = m_ports.messages.question(shown + "\r" + languageString(Language, 31));
            if (answer == Answer::No)
                continue;
            if (answer != Answer::Yes)
                return;
        }
        std::string error;
        if (!m_session->saveGame(*path, error)) {
            m_ports.messages.error(error, "Error");
            return;
        }
        m_config.writeText("Preference", "Dir_Save", std::filesystem::path(*path).parent_path().string());
        return;
    }
}

void MainWindow::openSavedGame()
{
    if (animating())
        return;
    const std::string folder = m_config.readText("Preference", "Dir_Save", m_files.programDir());
    const std::optional<std::string> path =
        m_ports.dialogs.openFile(languageString(Language, 1602), folder, SavedGameFiles);
    if (!path)
        return;
    m_session->openGame(*path);
    m_config.writeText("Preference", "Dir_Save", std::filesystem::path(*path).parent_path().string());
}

void MainWindow::refreshCaption()
{
    QString caption = QStringLiteral("Kestrane 2000 [") + truncated(m_store.text(Fld::Game_name), 50)
        + QStringLiteral("]  [") + truncated(m_store.text(Fld::UserDefault), 30) + QStringLiteral("]");
    const std::string number = m_store.text(Fld::GameNumber);
    if (!number.empty())
        caption += QStringLiteral("  [") + fromProgramText(number) + QStringLiteral("]");
    if (windowTitle() != caption)
        setWindowTitle(caption);
}

void MainWindow::applySolverSwitches()
{
    const bool on = m_actions.at("solverAction")->isChecked();
    m_solver->setSolverOn(on);
    m_solver->setWinnableOnly(m_actions.at("winnableOnlyAction")->isChecked());
    m_actions.at("winnableOnlyAction")->setEnabled(on); // it needs the solver
}

void MainWindow::writeSwitch(const char* key, const char* name)
{
    m_config.writeText("Preference", key, m_actions.at(name)->isChecked() ? "Y" : "N");
}

bool MainWindow::playSlowly(const Move& move, MoveOrigin origin)
{
    const EndOfGameQueue::Work work(*m_endOfGame);
    m_slowGlide = true;
    const bool played = m_session->play(move, origin);
    m_slowGlide = false;
    return played;
}

bool MainWindow::autoPlay() const
{
    return m_actions.at("autoPlayAction")->isChecked();
}

void MainWindow::toggleAutoPlay()
{
    m_actions.at("autoPlayAction")->toggle();
}

// The deal shown card by card: each card glides from the stock to its place in the fan. The game
// stays as dealt: the cards land on a copy of the table that starts with the stock alone.
void MainWindow::paintDeal()
{
    TableView& table = *m_table;
    if (table.tableBuffer().width() == 0) {
        tableResized(); // the buffers are made by the first resize
        return;
    }
    dealNotice("deal starts");
    // The dealt table laid out and painted: its layout and scroll bar are those the cards go to.
    table.relayoutAndRepaint();
    placeScrollBar();
    if (m_store.text(Fld::Deal_Animation) != "Y" || !isVisible()) {
        showTable();
        return;
    }
    cardsMoving(true);
    const PileGroups dealt = table.cards().piles;
    CardTable landed{table.cards().deck, {}};
    landed.piles.stock = dealt.stock;
    table.painter(nullptr, landed).paintTable();
    showTable();

    const CardSize card = table.pictures().size();
    const Point stock =
        table.positions().isPlaced(StockPile) ? table.positions().at(StockPile) : Point{5, table.deviceWindow().top};
    MotionPace pace(m_ports.clock, m_ports.events, m_tableWidget->frameMs());
    const MotionTiming timing{pace, 0, false, 0};
    const TableSurfaces surfaces{&m_tableWidget->picture(), table.tableBuffer(), table.backgroundBuffer()};
    const auto dealOne = [&](PileRef pile, int number) {
        appendCard(landed.piles, pile, number);
        const std::string& text = *landed.piles.pile(pile);
        const FanStyle style = pile.group == PileGroup::Tableau ? tableauFan(table.rules())
            : pile.group == PileGroup::Foundation                  ? foundationFan(table.rules())
                                                             : reserveFan(table.rules());
        const Fan fan = fanOf(text, style, landed.deck, table.steps(), card);
        const Point to = cornerOf(table.positions().at(pile), style.spread, fan.offsets.back());
        const bool faceUp = !landed.deck.isFaceDown(number);
        MovingImage image(surfaces, table.pictures(), m_ports.graphics, {{faceUp ? number : -1, 0}});
        image.onDrawn = [this](const Rect& r) { m_tableWidget->showChanged(r); };
        animateDealtCard(image, faceUp, stock, to, timing, card);
    };
    std::size_t longest = 0;
    for (const auto& pile : dealt.tableau)
        longest = std::max(longest, std::size_t(cardCount(pile)));
    for (std::size_t row = 0; row < longest; ++row)
        for (int i = 0; i < PileGroups::TableauEntries; ++i)
            if (cardCount(dealt.tableau[std::size_t(i)]) > int(row))
                dealOne(tableauPile(i), cardAt(dealt.tableau[std::size_t(i)], int(row)));
    for (int i = 0; i < PileGroups::ReserveEntries; ++i)
        for (int k = 0; k < cardCount(dealt.reserves[std::size_t(i)]); ++k)
            dealOne(reservePile(i), cardAt(dealt.reserves[std::size_t(i)], k));
    for (int i = 0; i < PileGroups::FoundationEntries; ++i)
        for (int k = 0; k < cardCount(dealt.foundations[std::size_t(i)]); ++k)
            dealOne(foundationPile(i), cardAt(dealt.foundations[std::size_t(i)], k));
    // The game's own paint, shadows and all, replaces what the glides left.
    table.relayoutAndRepaint();
    showTable();
    cardsMoving(false);
    dealNotice("deal shown");
}

void MainWindow::cardsMoving(bool on)
{
    if (on)
        m_endOfGame->begin();
    m_cardsMoving += on ? 1 : -1;
    // Starting, restarting or leaving a game waits until the cards have landed.
    m_session->setQuitForbidden(animating());
    if (on && m_cardsMoving == 1)
        installInputFilter(InputFilter::Kind::AutomaticMoves, [] {});
    else if (!on && m_cardsMoving == 0)
        removeInputFilter(InputFilter::Kind::AutomaticMoves);
    if (!on)
        m_endOfGame->end(); // last, with the filter gone
}

void MainWindow::showTravel(const Game& before)
{
    TableView& table = *m_table;
    const Game& after = m_session->game();
    // The cards that changed piles, from each pile in order and its top card first: the order in
    // which a press on the stock deals them, a waste turns over or a run goes home.
    struct Travel {
        int card;
        PileRef from, to;
        int fromAt, toAt;
    };
    std::vector<Travel> travels;
    forEachPile(before.cards.piles, [&](PileRef pile, const std::string& text) {
        for (int p = cardCount(text) - 1; p >= 0; --p) {
            const int card = cardAt(text, p);
            const CardPlace now = locateCard(after, card);
            if (isCardNumber(card) && !now.pile.isNone() && now.pile != pile && table.positions().isPlaced(pile)
                && table.positions().isPlaced(now.pile))
                travels.push_back({card, pile, now.pile, p, now.position});
        }
    });
    if (travels.empty())
        return;
    CardTable shown = before.cards;
    const bool shadowed = m_store.text(Fld::Cards_Shadowed) != "N";
    MotionPace pace(m_ports.clock, m_ports.events, m_tableWidget->frameMs());
    int speed = int(numberOr(m_store.text(Fld::Speed_Move_Card), 10));
    if (m_slowGlide)
        speed = std::max(speed, SlowestHintStepMs) * HintGlideSlowdown;
    const MotionTiming timing{pace, speed, shadowed, table.scrollOffset()};
    cardsMoving(true);
    for (const Travel& t : travels) {
        // Off its pile, across the table, and left lying where it arrives.
        const Point start = table.cardCorner(shown, t.from, findCard(*shown.piles.pile(t.from), t.card));
        const std::string oldText = *shown.piles.pile(t.from);
        std::string& source = *shown.piles.pile(t.from);
        source.erase(std::size_t(findCard(source, t.card)) * 3, 3);
        table.painter(&m_tableWidget->picture(), shown).repairPile(t.from, oldText, Target::Both);
        *shown.piles.pile(t.to) += cardDigits(t.card);
        shown.deck.setFace(t.card, after.cards.deck.isFaceDown(t.card) ? Face::Down : Face::Up);
        const Point end = table.cardCorner(after.cards, t.to, t.toAt);
        MovingImage image({&m_tableWidget->picture(), table.tableBuffer(), table.backgroundBuffer()}, table.pictures(),
                          m_ports.graphics, {{shown.deck.isFaceDown(t.card) ? -1 : t.card, 0}});
        image.onDrawn = [this](const Rect& r) { m_tableWidget->showChanged(r); };
        m_tableWidget->update(); // the repaired pile, drawn on the window picture already
        MotionRequest request;
        request.from = start;
        request.to = end;
        image.showAt(start, shadowed, table.scrollOffset());
        moveCard(image, request, timing, table.pictures().size());
    }
    cardsMoving(false);
}

// ---- what the game session shows ----------------------------------------------------------------

void MainWindow::rulesLoaded()
{
    m_table->showGame(&m_session->game());
    m_table->setDeviceScale(m_tableWidget->deviceScale());
    std::string screen;
    m_table->prepareTable(screen);
    if (!screen.empty())
        m_ports.messages.information(screen);
}

void MainWindow::dealt(bool animate, bool keepLook)
{
    m_solver->positionChanged();
    m_cardCounter->followGame();
    m_table->showGame(&m_session->game());
    if (!keepLook)
        m_table->drawRandomLook();
    if (animate) {
        paintDeal();
    } else {
        if (m_table->tableBuffer().width() == 0) {
            tableResized();
            return;
        }
        m_table->relayoutAndRepaint();
        placeScrollBar();
        showTable();
    }
}

void MainWindow::moved(const Game& before, const Move& move, bool dragged)
{
    // A waste turned over shows its cards travelling back by its own switch.
    const bool turnsWaste = move.kind == MoveKind::Stock && StockCommand(move.card) == StockCommand::Waste
        && before.cards.piles.stock[0].empty();
    const Field animates = turnsWaste ? Fld::Redeal_Animation : Fld::Cards_Animate;
    if (!dragged && move.kind != MoveKind::TurnUp && isVisible() && m_store.text(animates) != "N")
        showTravel(before);
    m_table->relayoutAndRepaint();
    placeScrollBar();
    showTable();
    m_solver->positionChanged();
    m_cardCounter->followGame();
}

void MainWindow::scoreChanged(int score)
{
    m_scoreLabel->setText(QString::number(score));
}

void MainWindow::clockChanged(long seconds)
{
    m_timeLabel->setText(fromProgramText(secondsToText(seconds, 1, m_ports.locale.timeSeparator)));
}

void MainWindow::stateChanged()
{
    refreshCaption();
    const bool game = m_session->hasGame();
    enableGameCommands(game);
    for (const char* name : {"pauseAction", "quitGameAction"})
        m_actions.at(name)->setEnabled(m_session->inProgress());
    m_actions.at("pauseAction")->setChecked(m_session->paused());
    if (!m_session->inProgress())
        hidePileSizeTip();
    if (!game && m_table->gameOnTable()) {
        hidePileSizeTip();
        m_table->clearGame();
        showTable();
    }
    m_solver->positionChanged();
    m_cardCounter->followGame();
}

void MainWindow::busy(bool on)
{
    if (on) {
        if (m_busy++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busy > 0 && --m_busy == 0) {
        QApplication::restoreOverrideCursor();
    }
}

void MainWindow::wait(int ms)
{
    const EndOfGameQueue::Work work(*m_endOfGame);
    delay(m_ports.clock, m_ports.events, ms);
}

void MainWindow::gameWon()
{
    showTable();
    // Once the work that won is over: the winning display, then the dialog, which may start
    // another game. A game started meanwhile, or a window closing, has neither.
    m_endOfGame->add([this] {
        if (m_closing || gameInProgress() || !isVisible())
            return;
        runWinningAnimation({}, {}, [this] {
            if (!m_closing && isVisible() && !gameInProgress())
                showGameWon();
        });
    });
}

void MainWindow::solvedByProgram()
{
    showTable(); // the status line says it; nothing of a win is shown
}

bool MainWindow::mayShowEndOfGame() const
{
    return !animating() && m_filters.empty() && !QApplication::activeModalWidget()
        && !QApplication::activePopupWidget();
}

void MainWindow::runWinningAnimation(std::optional<std::string> pattern, std::optional<long> seconds,
                                   std::function<void()> finished)
{
    if (m_animationRunning) {
        if (finished)
            finished(); // one display at a time: the one playing goes on
        return;
    }
    if (!m_winning)
        m_winning = new WinningAnimationPlayer(*m_table, *m_tableWidget, m_ports.clock, m_ports.random,
                                               [this] { return m_table->deviceWindow(); }, this);
    const WinningChoice preferred = winningChoice(m_config);
    const std::optional<WinningPattern> chosen =
        winningPatternNamed(pattern.value_or(preferred.pattern), m_ports.random);
    const int speed = int(numberOr(m_store.text(Fld::Speed_Move_Card), 10));
    const auto ended = [this, finished = std::move(finished)] {
        m_animationRunning = false;
        removeInputFilter(InputFilter::Kind::Animation);
        m_session->setQuitForbidden(animating());
        if (m_closing)
            QTimer::singleShot(0, this, &QWidget::close);
        if (finished)
            finished();
    };
    if (!m_winning->start(chosen, winningDurationMs(seconds.value_or(preferred.seconds)), speed, ended)) {
        ended();
        return;
    }
    m_animationRunning = true;
    m_session->setQuitForbidden(true);
    hidePileSizeTip();
    installInputFilter(InputFilter::Kind::Animation, [this] {
        m_animationRunning = false;
        m_winning->stop();
    });
}

bool MainWindow::previewWinningAnimation(const std::string& pattern, long seconds)
{
    QEventLoop ending;
    bool ended = false;
    runWinningAnimation(pattern, seconds, [&] {
        ended = true;
        ending.quit();
    });
    if (!ended)
        ending.exec();
    return !m_closing;
}

// ---- pause --------------------------------------------------------------------------------------

void MainWindow::setPause(bool on)
{
    if (!on || m_session->inProgress())
        m_session->setPause(on);
    m_actions.at("pauseAction")->setChecked(m_session->paused()); // the item checked itself when clicked
}

void MainWindow::pauseChanged(bool paused)
{
    m_actions.at("pauseAction")->setChecked(paused);
    if (!paused) {
        removeInputFilter(InputFilter::Kind::Pause);
        m_table->relayoutAndRepaint();
        showTable();
        return;
    }
    hidePileSizeTip();
    paintPauseCover();
    // The first key or press ends the pause and is itself discarded; the filter goes once it is
    // done with the event.
    installInputFilter(InputFilter::Kind::Pause, [this] { QTimer::singleShot(0, this, [this] { setPause(false); }); });
}

// The table under a plain green cover with the two pause pictures, revealed from the middle out.
void MainWindow::paintPauseCover()
{
    const Colour PauseGreen = rgb(0, 128, 0);
    QtBitmap& window = m_tableWidget->picture();
    window.fillRect({0, 0, window.width(), window.height()}, PauseGreen);
    // On a finer screen the pictures are scaled to it; they lie on the cover's own green.
    const double scale = m_tableWidget->deviceScale();
    const auto picture = [&](const char* name) {
        std::unique_ptr<Bitmap> drawn = m_ports.resources.bitmap(name);
        CardArt* art = m_ports.graphics.cardArt();
        if (drawn && art && scale != 1)
            if (std::unique_ptr<Bitmap> scaled = art->scaled(
                    *drawn, {scaledLength(drawn->width(), scale), scaledLength(drawn->height(), scale)}))
                drawn = std::move(scaled);
        return drawn;
    };
    const std::unique_ptr<Bitmap> first = picture("BMP_PAUSE_1");
    const std::unique_ptr<Bitmap> second = picture("BMP_PAUSE_2");
    m_tableWidget->update();
    if (!first || !second)
        return;
    const int top = std::max((scaledLength(height(), scale) - first->height() - second->height() - scaledLength(45, scale)) / 2,
                             scaledLength(100, scale));
    const Point at1{(window.width() - first->width()) / 2, top};
    const Point at2{(window.width() - second->width()) / 2, top + first->height() + scaledLength(15, scale)};
    constexpr int Steps = 8;
    for (int step = 1; step <= Steps; ++step) {
        for (const auto& [picture, at] : {std::pair{first.get(), at1}, {second.get(), at2}}) {
            const int shown = picture->height() * step / Steps;
            const int from = (picture->height() - shown) / 2;
            window.copyTransparent(*picture, {0, from, picture->width(), shown}, {at.x, at.y + from}, PauseGreen);
        }
        m_tableWidget->update();
        if (step < Steps && isVisible())
            delay(m_ports.clock, m_ports.events, 25);
    }
}

// ---- time box and pile-size tooltip -------------------------------------------------------------

QString MainWindow::timeText() const
{
    return m_timeLabel->text();
}

void MainWindow::timerTick()
{
    if (!m_session->timerRunning())
        return;
    m_timeLabel->setText(fromProgramText(m_session->timeText(m_ports.locale.timeSeparator)));
    if (m_store.text(Fld::ShowPilesSize) == "Y" && m_hoverTime >= 0 && !m_pilesSizePanel->isVisible()) {
        const long long now = (long long)m_ports.clock.tickMs();
        if (now - m_hoverTime >= TooltipDelayMs || now < m_hoverTime) {
            m_hoverTime = -1;
            showPileSizeTip();
        }
    }
}

bool MainWindow::insideTableArea(QPoint at) const
{
    return at.x() > 0 && at.y() >= tableWindow().top && at.x() < m_tableWidget->width() && at.y() < m_tableWidget->height();
}

void MainWindow::showPileSizeTip()
{
    const QPoint at = m_lastPointer;
    if (m_tableWidget->mapFromGlobal(QCursor::pos()) != at && m_tableWidget->underMouse())
        return; // the pointer moved meanwhile
    if (!gameInProgress() || !insideTableArea(at))
        return;
    const PileHit hit = m_table->hitAt(m_tableWidget->pictureAt(at));
    if (hit.pile.isNone())
        return;
    const int count = cardCount(*m_table->cards().piles.pile(hit.pile));
    if (count <= 0)
        return;
    m_pilesSizeLabel->setText(QString::number(count) + (count == 1 ? QStringLiteral(" card") : QStringLiteral(" cards")));
    const QSize size = m_pilesSizePanel->size();
    int left = at.x(), top = at.y() - size.height() + 57;
    if (left + size.width() > m_tableWidget->width() - 57)
        left = at.x() - size.width() - 2;
    if (top + size.height() > m_tableWidget->height() - 57)
        top = at.y() - size.height() - 2;
    m_pilesSizePanel->move(left, top);
    m_pilesSizePanel->show();
    m_pilesSizePanel->raise();
}

void MainWindow::hidePileSizeTip()
{
    m_pilesSizePanel->hide();
}

// ---- the pointer --------------------------------------------------------------------------------

PointerEvent MainWindow::pointerEvent(const QMouseEvent* event) const
{
    PointerEvent e;
    e.button = event->button() == Qt::RightButton ? PointerButton::Right
        : event->button() == Qt::MiddleButton    ? PointerButton::Middle
                                                 : PointerButton::Left;
    e.shift = event->modifiers().testFlag(Qt::ShiftModifier);
    e.ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    e.at = m_tableWidget->pictureAt(event->position());
    return e;
}

void MainWindow::pressed(QMouseEvent* event)
{
    hidePileSizeTip();
    if (animating())
        return; // the cards moving by themselves finish first
    const EndOfGameQueue::Work work(*m_endOfGame);
    m_pointer->pointerDown(pointerEvent(event));
}

void MainWindow::moved(QMouseEvent* event)
{
    m_hoverTime = -1;
    const QPoint at = event->position().toPoint();
    if (m_pointer->holding()) {
        const int chosen = int(numberOr(m_store.text(Fld::Cursor), 0)) + 10;
        if (m_cursors.count(chosen))
            m_tableWidget->setCursor(m_cursors.at(chosen));
        autoScroll(at);
        m_pointer->pointerMove(pointerEvent(event));
        m_lastPointer = at;
        return;
    }
    m_pointer->pointerMove(pointerEvent(event));
    if (gameInProgress()) {
        m_hoverTime = (long long)m_ports.clock.tickMs();
        if (at != m_lastPointer || !insideTableArea(at))
            hidePileSizeTip();
        m_lastPointer = at;
    }
}

// While cards are dragged near the top or bottom of a scrolled table, the table follows.
void MainWindow::autoScroll(QPoint at)
{
    const ScrollBarState& bar = m_table->scrollBar();
    constexpr int Step = 50;
    int position = bar.position;
    if (bar.position > 0 && at.y() - 5 < m_blackLinePanel->y())
        position = bar.position - Step;
    else if (bar.visible && at.y() + 5 > m_tableWidget->height() && bar.position < bar.maximum)
        position = bar.position + Step;
    if (position == bar.position)
        return;
    m_table->scrollTo(position);
    {
        const QSignalBlocker quiet(m_tableScrollBar);
        m_tableScrollBar->setValue(m_table->scrollBar().position);
    }
    showTable();
    m_pointer->tableScrolled();
}

void MainWindow::released(QMouseEvent* event)
{
    const int chosen = int(numberOr(m_store.text(Fld::Cursor), 0));
    if (m_cursors.count(chosen))
        m_tableWidget->setCursor(m_cursors.at(chosen));
    const EndOfGameQueue::Work work(*m_endOfGame);
    m_pointer->pointerUp(pointerEvent(event));
}

void MainWindow::doubleClicked(QMouseEvent* event)
{
    const EndOfGameQueue::Work work(*m_endOfGame);
    if (!animating())
        m_pointer->doubleClick(pointerEvent(event));
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    hidePileSizeTip();
    QMainWindow::keyPressEvent(event);
}

// ---- input filters ------------------------------------------------------------------------------

void MainWindow::installInputFilter(InputFilter::Kind kind, std::function<void()> onInput)
{
    m_filters[kind] = std::make_unique<InputFilter>(kind, std::move(onInput));
}

void MainWindow::removeInputFilter(InputFilter::Kind kind)
{
    m_filters.erase(kind);
}

// ---- shut-down ----------------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event)
{
    const bool confirm = m_config.readText("Preference", "ConfirmQuit", "N") != "N";
    savePlacement();
    if (m_animationRunning) {
        // The animation's end closes the window.
        m_animationRunning = false;
        m_winning->stop();
        m_closing = true;
        event->ignore();
        return;
    }
    if (confirm && !m_ports.messages.confirmOkCancel("Exit Kestrane 2000?")) {
        m_closing = false;
        event->ignore();
        return;
    }
    m_session->interruptAutoplay();
    m_session->endGame();
    // The congratulation for the game the close ended shows now or never; no winning display.
    m_closing = true;
    m_endOfGame->showBeforeClosing();
    m_cardCounter->savePreferences();
    hide();
    if (m_store.text(Fld::Sounds_Enabled) == "Y")
        m_ports.sound.stop();
    m_config.writeText("Preference", "AutoPlay", autoPlay() ? "Y" : "N");
    m_tableWidget->onResize = nullptr;
    event->accept();
}

// ---- the Customize dialog ----------------------------------------------------------------------

void MainWindow::customize(int page)
{
    CustomizeContext context{*m_statsContext, m_ports, m_files.programDir(), [this] { showCustomizedLook(); },
                             [this] { applyCustomizedWindow(); },
                             [this](const std::string& pattern, int seconds) {
                                 return previewWinningAnimation(pattern, seconds);
                             }};
    customizeDialog(context, page, this);
}

void MainWindow::showCustomizedLook()
{
    m_table->applyCardSize();
    if (m_table->gameOnTable()) {
        std::string notice; // the small-screen notices were given when the game started
        m_table->prepareTable(notice);
    }
    tableResized();
}

void MainWindow::applyCustomizedWindow()
{
    m_windowPreferences.toolbarLarge = m_config.readText("Preference", "ToolBar_Large", "N") == "Y";
    m_windowPreferences.toolbarFlat = m_config.readText("Preference", "ToolBar_Flat", "Y") == "Y";
    applyToolbarSize(m_windowPreferences.toolbarLarge);
    applyButtonStyle(m_windowPreferences.toolbarFlat);
    m_actions.at("showTimePopupAction")->setEnabled(m_store.text(Fld::Show_Time) != "Y");
    m_actions.at("showScorePopupAction")->setEnabled(m_store.text(Fld::Show_Score) != "Y");
    const int chosen = int(numberOr(m_store.text(Fld::Cursor), 0));
    if (m_cursors.count(chosen))
        m_tableWidget->setCursor(m_cursors.at(chosen));
    else
        m_tableWidget->unsetCursor();
    enableGameCommands(m_session->hasGame()); // undo and redo as the undo levels now allow
    tableResized();
}

} // namespace kst
