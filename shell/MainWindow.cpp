#include "shell/MainWindow.h"

#include "shell/HelpWindow.h"
#include "shell/MainMenus.h"
#include "shell/PauseCover.h"
#include "shell/PileSizeTip.h"
#include "shell/GameBrowserDialog.h"
#include "shell/WindowPlacement.h"
#include "shell/WinningAnimationPlayer.h"
#include "stats/ui/HiScoresDialog.h"
#include "table/ui/CardCounterWindow.h"
#include "ui/AppContext.h"

#include "assets/PictureNames.h"
#include "engine/Sounds.h"
#include "engine/Stock.h"
#include "platform/qt/QtScreenPictures.h"
#include "platform/qt/QtText.h"
#include "storage/Preferences.h"
#include "storage/CustomGames.h"
#include "storage/Favourites.h"
#include "storage/FileLookup.h"
#include "storage/Routines.h"
#include "storage/TextUtils.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <iostream>
#include <string_view>

namespace kst {

namespace {

constexpr int TooltipDelayMs = 500;
// A saved game handed over while the window is busy is tried again this much later.
constexpr int HandOverRetryMs = 200;

// With KESTRANE_DEAL_NOTICE set, the deal marks its start and end on stderr: bench/deal-cpu.sh
// measures between the two.
void dealNotice(const char* line)
{
    static const bool wanted = qEnvironmentVariableIsSet("KESTRANE_DEAL_NOTICE");
    if (wanted)
        std::cerr << line << std::endl;
}

} // namespace

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), m_context(context), m_store(context.store), m_ports(context.ports),
      m_files(context.programFiles), m_config(context.config), m_catalogue(context.catalogue),
      m_session(context.session),
      m_appearance{m_store, m_config, m_ports.graphics, m_ports.messages, m_ports.resources, m_ports.random},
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

    m_menus = new MainMenus(*this, *m_endOfGame);

    // The table's scroll bars, hidden until the table outgrows the window.
    const auto tableBar = [this](Qt::Orientation orientation, const QString& name, int step, int page,
                                 void (MainWindow::*follow)(int)) {
        auto* bar = new QScrollBar(orientation, m_tableWidget);
        bar->setObjectName(name);
        bar->setSingleStep(step);
        bar->setPageStep(page);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, follow);
        return bar;
    };
    m_tableScrollBar = tableBar(Qt::Vertical, QStringLiteral("tableScrollBar"), 2, 50, &MainWindow::scrolled);
    m_tableAcrossBar = tableBar(Qt::Horizontal, QStringLiteral("tableAcrossBar"), 10, 100, &MainWindow::scrolledAcross);

    m_pileSizeTip = new PileSizeTip(m_tableWidget);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("clockTimer"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &MainWindow::timerTick);
    m_timer->start();

    m_session.setView(this);
    // Recorded at the end of a game, often inside the move that ended it: the congratulation
    // waits until the window is idle.
    m_context.recorder.setNewHiScore([this](int gameId, int rank, const std::string& caption) {
        m_endOfGame->add([this, gameId, rank, caption = fromProgramText(caption)] {
            if (!isVisible())
                return;
            HiScoresDialog dialog(m_context, HiScoresDialog::Mode::NewScore, gameId, rank, caption, this);
            dialog.exec();
        });
    });
    m_context.playGame = [this](int gameId, const std::string& name) { return startGame(gameId, name, true); };
    m_context.playNumber = [this](int gameId, const std::string& name) {
        if (!startGame(gameId, name, false))
            return false;
        rememberChoice(gameId, name); // a deal chosen by its number
        return true;
    };
    m_context.openGame = [this] {
        openGameBrowser();
        return gameInProgress();
    };
    m_context.selectGameNumber = [this] {
        selectGameNumber();
        return gameInProgress();
    };
    // A deal started from a statistics window the browser opened: the browser then has done its
    // work and closes without a choice of its own. While the deal starts it stays behind the
    // question, as hiding it would end it.
    m_context.showHelp = [this](HelpTopic topic) { showHelp([topic](HelpWindow& help) { help.showTopic(topic); }); };
    m_context.otherWindows = [this](OtherWindows what) {
        if (what == OtherWindows::Close && m_browser->isVisible())
            m_browser->reject();
    };
    // The solver's line along the bottom of the window, no taller than its text.
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("solverStatusBar"));
    bar->setSizeGripEnabled(false);
    bar->setContentsMargins(4, 0, 4, 0);
    m_solver = std::make_unique<SolverControl>(*this, m_menus->action("hintAction"), m_menus->action("playSolutionAction"), bar);
    m_session.setDealNumbers([this](const Game& game) { return m_solver->dealNumber(game); });
    m_table->showGame(nullptr);
    m_pointer = std::make_unique<TablePointer>(PointerContext{
        *m_table, m_session, m_appearance, m_ports.sound, m_ports.clock, m_ports.events, m_tableWidget->picture(),
        m_tableWidget->frameMs(), [this](const Rect& r) { m_tableWidget->showChanged(r); }, [this] { showTable(); }});
    m_pointer->onPopupMenu = [this](Point at) { showMainPopup({at.x, at.y}); };

    startUp();
    m_cardCounter = new CardCounterWindow(m_session, m_ports.resources, m_config, this);
    connect(m_cardCounter, &CardCounterWindow::shownChanged, this, [this](bool shown) {
        for (const char* name : {"cardCounterAction", "cardCounterPopupAction"})
            m_menus->action(name)->setChecked(shown);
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
    WindowPlacement(m_config).restore(*this);
}

MainWindow::~MainWindow()
{
    // Late resizes while the window goes away have nothing left to lay out.
    m_tableWidget->onResize = nullptr;
    // The program's objects outlive the window: nothing of it may be called back any more.
    m_session.setView(nullptr);
    m_session.setDealNumbers({});
    m_context.recorder.setNewHiScore({});
    m_context.playGame = {};
    m_context.playNumber = {};
    m_context.openGame = {};
    m_context.selectGameNumber = {};
    m_context.otherWindows = {};
    m_context.showHelp = {};
}

// ---- start-up -----------------------------------------------------------------------------------

void MainWindow::startUp()
{
    const QString separator = fromProgramText(m_ports.locale.timeSeparator);
    m_menus->showTime(QStringLiteral("0") + separator + QStringLiteral("00") + separator + QStringLiteral("00"));

    m_windowPreferences =
        readPreferences(m_config, m_store, {m_ports.messages, m_ports.app, m_ports.graphics.displayColourBits()});
    // As stored, without writing it back.
    m_menus->applyToolbarSize(m_windowPreferences.toolbarLarge);
    m_menus->applyButtonStyle(m_windowPreferences.toolbarFlat);
    m_menus->action("showTimePopupAction")->setEnabled(!isOn(m_store, Switch::ShowTime));
    m_menus->action("showScorePopupAction")->setEnabled(!isOn(m_store, Switch::ShowScore));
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
    m_menus->action("autoPlayAction")->setChecked(m_windowPreferences.autoPlay); // its buttons follow
    m_session.setAutoplay(m_windowPreferences.autoPlay);
    m_menus->action("solverAction")->setChecked(m_windowPreferences.solver);
    m_menus->action("winnableOnlyAction")->setChecked(m_windowPreferences.winnableDealsOnly);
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
    const int chosen = pointerShape(m_store);
    if (m_cursors.count(chosen))
        m_tableWidget->setCursor(m_cursors.at(chosen));
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (m_firstActivationPending) {
            // After the activation has been handled, so that the table can show.
            QTimer::singleShot(0, this, &MainWindow::firstActivation);
        } else if (m_ports.graphics.displayColourBits() <= 8 && isOn(m_store, Switch::FadeBackground)
                   && (defaultBackground(m_store) || backgroundPicture(m_store) == 0)) {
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
    if (isOn(m_config, Switch::TipsStartUp))
        showTips();
    // Started with a saved game: it goes on; one that cannot be opened has said why.
    if (!m_startFile.empty() && m_session.openGame(std::exchange(m_startFile, {})))
        return;
    // No game starts before the player chooses one.
    openGameBrowser();
}

void MainWindow::openHandedOver(const std::string& path)
{
    raise();
    activateWindow();
    if (m_firstActivationPending) {
        if (!path.empty())
            m_startFile = path; // the first activation opens it instead of the browser
        return;
    }
    if (path.empty())
        return;
    // Never inside a move, an animation or another dialog: asked again once they are over.
    if (animating() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(HandOverRetryMs, this, [this, path] { openHandedOver(path); });
        return;
    }
    m_session.openGame(path);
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
    if (!m_session.hasGame() || currentGameId(m_store) < 0)
        enterNoGameState();
    else
        showTable();
}

void MainWindow::showMainPopup(QPoint at)
{
    if (isOn(m_store, Switch::MainPopupMenu))
        m_menus->popupTableMenu(at);
}

void MainWindow::setLargeToolbar(bool large)
{
    m_menus->applyToolbarSize(large);
    setOn(m_config, Switch::ToolBarLarge, large);
    tableResized();
}

void MainWindow::setFlatButtons(bool flat)
{
    m_menus->applyButtonStyle(flat);
    setOn(m_config, Switch::ToolBarFlat, flat);
    tableResized();
}

void MainWindow::setTimeBoxShown(bool shown)
{
    setBoxShown(Switch::ShowTime, shown);
}

void MainWindow::setScoreBoxShown(bool shown)
{
    setBoxShown(Switch::ShowScore, shown);
}

void MainWindow::setBoxShown(Switch box, bool shown)
{
    const bool time = box == Switch::ShowTime;
    setOn(m_store, box, shown);
    setOn(m_config, box, shown);
    m_menus->action(time ? "showTimePopupAction" : "showScorePopupAction")->setEnabled(!shown);
    m_menus->layoutToolbarRow();
}

TableWindow MainWindow::tableWindow() const
{
    TableWindow w;
    w.width = frameGeometry().width();
    w.height = frameGeometry().height();
    w.clientWidth = m_tableWidget->width();
    w.clientHeight = m_tableWidget->height();
    const int toolbar = m_menus->toolbarHeight();
    w.top = toolbar > 0 ? toolbar + 2 : 5;
    w.scrollBarWidth = m_tableScrollBar->sizeHint().width();
    return w;
}

// ---- the table --------------------------------------------------------------------------------

void MainWindow::tableResized()
{
    m_menus->layoutToolbarRow();
    m_menus->placeStatusBar(isOn(m_store, Switch::StatusBar));
    if (m_firstActivationPending) {
        m_tableWidget->picture().fillRect({0, 0, m_tableWidget->width(), m_tableWidget->height()},
                                        defaultBackgroundColour(m_ports.graphics));
        m_tableWidget->update();
        return;
    }
    m_table->setDeviceScale(m_tableWidget->deviceScale());
    m_table->resized(tableWindow());
    updateMinimumSize();
    placeScrollBar();
    showTable();
}

void MainWindow::updateMinimumSize()
{
    const TableWindow w = tableWindow();
    const Game* game = m_table->gameOnTable() ? m_table->game() : nullptr;
    if (game == m_minimumGame && w.top == m_minimumTop)
        return;
    m_minimumGame = game;
    m_minimumTop = w.top;
    const Size table = m_table->minimumTableArea();
    if (table.width <= 0 || table.height <= 0) {
        setMinimumSize(0, 0);
        return;
    }
    // Menus, toolbar and status line around the table; a screen too small for it all scrolls
    // the table instead.
    const QSize around = size() - m_tableWidget->size();
    QSize wanted(table.width + around.width(), table.height + around.height());
    if (const QScreen* shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size() - (frameGeometry().size() - size()));
    setMinimumSize(wanted);
}

void MainWindow::placeScrollBar()
{
    const TableWindow w = tableWindow();
    const ScrollBarState& across = m_table->acrossBar();
    const ScrollBarState& bar = m_table->scrollBar();
    if (across.visible) {
        const Rect place = acrossBarRect(w.clientWidth, w.clientHeight, w.scrollBarWidth, bar.visible);
        const QSignalBlocker quiet(m_tableAcrossBar);
        m_tableAcrossBar->setGeometry(place.x, place.y, place.width, place.height);
        m_tableAcrossBar->setRange(0, across.maximum);
        m_tableAcrossBar->setPageStep(std::max(1, place.width));
        m_tableAcrossBar->setValue(across.position);
        m_tableAcrossBar->show();
        m_tableAcrossBar->raise();
    } else {
        m_tableAcrossBar->hide();
    }
    if (!bar.visible) {
        m_tableScrollBar->hide();
        return;
    }
    Rect place = scrollBarRect(w.clientWidth, w.clientHeight, w.scrollBarWidth, w.top - 2);
    if (across.visible)
        place.height -= w.scrollBarWidth; // the corner is the bar across's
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

void MainWindow::scrolledAcross(int position)
{
    m_table->scrollAcrossTo(position);
    showTable();
}

void MainWindow::showTable()
{
    m_table->showOn(m_tableWidget->picture());
    m_tableWidget->update();
}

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
    if (!isOn(m_store, Switch::DealAnimation) || !isVisible()) {
        showTable();
        return;
    }
    cardsMoving(true);
    animateDeal(table, animationPorts(), animationScreen());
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
    m_session.setQuitForbidden(animating());
    if (on && m_cardsMoving == 1)
        installInputFilter(InputFilter::Kind::AutomaticMoves, [] {});
    else if (!on && m_cardsMoving == 0)
        removeInputFilter(InputFilter::Kind::AutomaticMoves);
    if (!on)
        m_endOfGame->end(); // last, with the filter gone
}

void MainWindow::showTravel(const Game& before)
{
    const Game& after = m_session.game();
    const std::vector<CardTravel> travels = cardTravels(*m_table, before, after);
    if (travels.empty())
        return;
    const TravelPace pace{moveStepMs(m_store), m_slowGlide,
                          isOn(m_store, Switch::CardsShadowed)};
    cardsMoving(true);
    animateTravels(*m_table, before, after, travels, pace, animationPorts(), animationScreen());
    cardsMoving(false);
}

AnimationPorts MainWindow::animationPorts() const
{
    return {m_ports.graphics, m_ports.clock, m_ports.events};
}

AnimationScreen MainWindow::animationScreen()
{
    return {m_tableWidget->picture(), m_tableWidget->frameMs(), [this](const Rect& r) { m_tableWidget->showChanged(r); },
            [this] { m_tableWidget->update(); }};
}

// ---- what the game session shows ----------------------------------------------------------------

void MainWindow::rulesLoaded()
{
    m_table->showGame(&m_session.game());
    m_table->setDeviceScale(m_tableWidget->deviceScale());
    std::string screen;
    m_table->prepareTable(screen);
    m_minimumGame = nullptr; // new rules: the minimum size is worked out afresh
    if (!m_firstActivationPending)
        updateMinimumSize();
    if (!screen.empty())
        m_ports.messages.information(screen);
}

void MainWindow::dealt(bool animate, bool keepLook)
{
    m_solver->positionChanged();
    m_cardCounter->followGame();
    m_table->showGame(&m_session.game());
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
        && before.cards.piles.stock().empty();
    const Switch animates = turnsWaste ? Switch::RedealAnimation : Switch::CardsAnimate;
    if (!dragged && move.kind != MoveKind::TurnUp && isVisible() && isOn(m_store, animates))
        showTravel(before);
    m_table->relayoutAndRepaint();
    placeScrollBar();
    showTable();
    refreshUndoCommands();
    m_solver->positionChanged();
    m_cardCounter->followGame();
}

void MainWindow::scoreChanged(int score)
{
    m_menus->showScore(score);
}

void MainWindow::clockChanged(long seconds)
{
    m_menus->showTime(fromProgramText(secondsToText(seconds, 1, m_ports.locale.timeSeparator)));
}

void MainWindow::stateChanged()
{
    refreshCaption();
    const bool game = m_session.hasGame();
    enableGameCommands(game);
    for (const char* name : {"pauseAction", "quitGameAction"})
        m_menus->action(name)->setEnabled(m_session.inProgress());
    m_menus->action("pauseAction")->setChecked(m_session.paused());
    if (!m_session.inProgress())
        hidePileSizeTip();
    if (!game && m_table->gameOnTable()) {
        hidePileSizeTip();
        m_table->clearGame();
        updateMinimumSize(); // no table left to make room for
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

// ---- pause --------------------------------------------------------------------------------------

void MainWindow::setPause(bool on)
{
    if (!on || m_session.inProgress())
        m_session.setPause(on);
    m_menus->action("pauseAction")->setChecked(m_session.paused()); // the item checked itself when clicked
}

void MainWindow::pauseChanged(bool paused)
{
    m_menus->action("pauseAction")->setChecked(paused);
    if (!paused) {
        removeInputFilter(InputFilter::Kind::Pause);
        m_table->relayoutAndRepaint();
        showTable();
        return;
    }
    hidePileSizeTip();
    PauseCover(*m_tableWidget, m_ports).paint(height(), isVisible());
    // The first key or press ends the pause and is itself discarded; the filter goes once it is
    // done with the event.
    installInputFilter(InputFilter::Kind::Pause, [this] { QTimer::singleShot(0, this, [this] { setPause(false); }); });
}

// ---- time box and pile-size tooltip -------------------------------------------------------------

QString MainWindow::timeText() const
{
    return m_menus->timeText();
}

void MainWindow::timerTick()
{
    if (!m_session.timerRunning())
        return;
    m_menus->showTime(fromProgramText(m_session.timeText(m_ports.locale.timeSeparator)));
    if (isOn(m_store, Switch::ShowPilesSize) && m_hoverTime >= 0 && !m_pileSizeTip->isVisible()) {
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
    if (hit.place.isNowhere())
        return;
    const int count = m_table->cards().piles.pile(hit.place.pile)->size();
    if (count <= 0)
        return;
    m_pileSizeTip->showAt(at, count);
}

void MainWindow::hidePileSizeTip()
{
    m_pileSizeTip->hide();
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
        const int chosen = pointerShape(m_store) + 10;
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

// While cards are dragged near an edge of a scrolled table, the table follows.
void MainWindow::autoScroll(QPoint at)
{
    constexpr int Step = 50, Near = 5;
    const ScrollBarState& bar = m_table->scrollBar();
    int position = bar.position;
    if (bar.position > 0 && at.y() - Near < m_menus->toolbarHeight() + 1)
        position = bar.position - Step;
    else if (bar.visible && at.y() + Near > m_tableWidget->height() && bar.position < bar.maximum)
        position = bar.position + Step;
    const ScrollBarState& across = m_table->acrossBar();
    int acrossPosition = across.position;
    const int right = m_tableWidget->width() - (bar.visible ? m_tableScrollBar->width() : 0);
    if (across.position > 0 && at.x() - Near < 0)
        acrossPosition = across.position - Step;
    else if (across.visible && at.x() + Near > right && across.position < across.maximum)
        acrossPosition = across.position + Step;
    if (position == bar.position && acrossPosition == across.position)
        return;
    m_table->scrollTo(position);
    m_table->scrollAcrossTo(acrossPosition);
    {
        const QSignalBlocker quiet(m_tableScrollBar), quietAcross(m_tableAcrossBar);
        m_tableScrollBar->setValue(m_table->scrollBar().position);
        m_tableAcrossBar->setValue(m_table->acrossBar().position);
    }
    showTable();
    m_pointer->tableScrolled();
}

void MainWindow::released(QMouseEvent* event)
{
    const int chosen = pointerShape(m_store);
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
    const bool confirm = isOn(m_config, Switch::ConfirmQuit);
    WindowPlacement(m_config).save(*this);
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
    m_session.interruptAutoplay();
    m_session.endGame();
    // The congratulation for the game the close ended shows now or never; no winning display.
    m_closing = true;
    m_endOfGame->showBeforeClosing();
    m_cardCounter->savePreferences();
    hide();
    if (isOn(m_store, Switch::SoundsEnabled))
        m_ports.sound.stop();
    setOn(m_config, Switch::AutoPlay, autoPlay());
    m_tableWidget->onResize = nullptr;
    event->accept();
}

} // namespace kst
