/*
 * Builds the main window's menu bar, its popup menus, the large and small toolbars, the time and
 * score boxes, the status bar and the two lines under the toolbar, all as children of the window
 * or of its table widget. Each menu item is registered by object name in m_actions, and toolbar
 * buttons and popup copies keep step with their items through QAction::changed. The constructor's
 * order matters: menus first, since toolbars and popups look items up by name, then toolbars,
 * whose widgets the popups are offered on. Items given no command wait disabled in m_waiting.
 * applyButtonStyle places the buttons at fixed pixels, and layoutToolbarRow reads those positions
 * to fit the boxes.
 */
#include "shell/MainMenus.h"

#include "shell/CustomizeDialog.h"
#include "shell/EndOfGameQueue.h"
#include "shell/GameBrowserDialog.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "stats/ui/StatisticsDialog.h"

#include "assets/PictureNames.h"
#include "platform/qt/QtScreenPictures.h"
#include "platform/qt/QtText.h"
#include "storage/Preferences.h"
#include "storage/GameCatalogue.h"
#include "storage/TextUtils.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolButton>

#include <tuple>

namespace kst {

namespace {

// A large button's size is the same in both styles; only the small buttons' height changes with
// the style.
constexpr QSize LargeButton{44, 42};
constexpr int SmallButtonWidth = 23;
// Width of the time and score boxes; with a table 800 wide the time box starts at 800 - 130 - 15 =
// 655 and the score box at 655 - 130 - 5 = 520.
constexpr int BoxWidth = 130;

// The toolbar commands in their order: the picture's word, the hint and the menu item each
// runs; a button follows its item's enabling.
struct ToolbarCommand {
    // Joined to "TBL_" on the large bar and "TB_" on the small one, with "_DIS" appended for the
    // disabled picture.
    const char* word;
    const char* hint;
    // Object name looked up with m_actions.at(), which throws std::out_of_range if createMenus has
    // not registered it.
    const char* action;
    // A separator follows this button on that bar; the large bar gets 4 of them (after OPEN, SAVE,
    // AUTOPLAY, RULES), the small bar 5 (REDO as well).
    bool groupEndsLarge;
    bool groupEndsSmall;
};
// applyButtonStyle pairs buttons[i] with toolbarCommands[i], so the buttons must be created in
// exactly this order on both bars.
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
    // Large buttons keep their fixed size; only the small buttons' height and both toolbars'
    // heights come from here.
    int smallButtonHeight, smallToolbarHeight, largeToolbarHeight;
    bool separators;
};
// Flat buttons are 22 high on a 24-high small bar and sit on a 46-high large bar; raised ones are
// 23 on 25 and sit on 45.
constexpr ButtonGeometry flatButtons{22, 24, 46, true}, raisedButtons{23, 25, 45, false};

} // namespace

// Parented to the window, so it is deleted with it; the references to the window's store, ports
// and table must outlive it.
MainMenus::MainMenus(MainWindow& window, EndOfGameQueue& endOfGame)
    : QObject(&window), m_window(window), m_endOfGame(endOfGame), m_store(window.store()), m_ports(window.ports()),
      m_table(window.tableWidget())
{
    // Fills m_actions, which the next two calls look up by name.
    createMenus();
    // Must come before createPopupMenus, which offers its menus on the toolbars and the time and
    // score panels made here; those members are unset until then.
    createToolbars();
    createPopupMenus();
}

// The name must be registered or at() throws; an item kept in m_waiting stays disabled whatever on
// says.
void MainMenus::setCommandEnabled(const char* name, bool on)
{
    QAction* action = m_actions.at(name);
    action->setEnabled(on && !m_waiting.count(action));
}

void MainMenus::writeSwitch(Switch which, const char* name)
{
    // Runs from the item's triggered signal, which a checkable QAction emits after its check mark
    // has flipped, so the new state is what gets stored.
    setOn(m_window.config(), which, m_actions.at(name)->isChecked());
}

// ---- the menus ----------------------------------------------------------------------------------

QMenu* MainMenus::addMenu(QMenu* menu, const char* name, std::initializer_list<MenuItem> items)
{
    // The same name may be set twice: the Game menu is passed in again later only to add the demo
    // item.
    menu->setObjectName(QLatin1String(name));
    // A popup's shortcuts only serve while it is open; the menu bar's items own them otherwise.
    const bool popup = !menu->parent() || menu->parent() == &m_window;
    for (const MenuItem& item : items) {
        // An item written as {} has a null name and becomes a separator.
        if (!item.name) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QLatin1String(item.name));
        // An empty shortcut string yields an empty key sequence, so the item has no shortcut.
        action->setShortcut(QKeySequence(QLatin1String(item.shortcut), QKeySequence::PortableText));
        if (popup)
            action->setShortcutContext(Qt::WidgetShortcut);
        action->setCheckable(item.checkable);
        // An empty lambda still counts as a command: the Autoplay item is enabled and acts through
        // its toggled signal instead.
        if (item.run) {
            connect(action, &QAction::triggered, this, [this, run = item.run] {
                const EndOfGameQueue::Work work(m_endOfGame); // a game a command ends shows its end after it
                run();
            });
        } else {
            // Without a command the item is disabled and remembered, so that setCommandEnabled
            // cannot switch it on.
            action->setEnabled(false);
            m_waiting.insert(action);
        }
        m_actions[item.name] = action;
    }
    return menu;
}

void MainMenus::createMenus()
{
    // The items without a command open windows that come with their own features: statistics,
    // hi-scores, players, the game browser, customizing, favourites, the card counter, help and
    // the demo. They stay disabled until then.
    QMenuBar* bar = m_window.menuBar();
    // Every menu and item gets an object name, by which other code and m_actions find it.
    bar->setObjectName(QStringLiteral("menuBar"));
    addMenu(bar->addMenu(QStringLiteral("&File")), "fileMenu",
            {{"newAction", "&New game", "F2", [this] { m_window.newDeal(); }},
             {"openAction", "&Open a game", "Ctrl+F12", [this] { m_window.openGameBrowser(); }},
             {"restartGameAction", "&Restart game", "Ctrl+F2", [this] { m_window.restartGame(); }},
             {"selectAction", "S&elect a game number...", "F3", [this] { m_window.selectGameNumber(); }},
             {"randomGameAction", "Rand&om game", "", [this] { m_window.randomGame(); }},
             {},
             {"saveAction", "&Save...", "Ctrl+Shift+F12", [this] { m_window.saveGame(); }},
             {},
             {"playersAction", "&Players...", "Ctrl+L", [this] { m_window.showPlayers(); }},
             {},
             {"quitAction", "E&xit", "", [this] { m_window.close(); }}});

    // Kept so that rebuildFavourites can append the favourites submenu to the Game menu.
    QMenu* game = m_gameMenu = addMenu(
        bar->addMenu(QStringLiteral("&Game")), "gameMenu",
        {{"undoAction", "&Undo", "Ctrl+Z", [this] { m_window.session().undo(); }},
         {"redoAction", "&Redo", "Ctrl+Y", [this] { m_window.session().redo(); }},
         {},
         {"hintAction", "&Hint", "H", [this] { m_window.solver().hint(); }},
         {"playSolutionAction", "Play the &solution", "", [this] { m_window.solver().playSolution(); }},
         {},
         {"snapshotPositionAction", "Snaps&hot position", "Ctrl+H", [this] { m_window.session().takeSnapshot(); }},
         {"undoToSnapshotAction", "Undo to s&napshot", "Ctrl+T", [this] { m_window.session().undoToSnapshot(); }},
         {},
         {"pauseAction", "P&ause", "Ctrl+P", [this] { m_window.setPause(!m_window.session().paused()); }, true},
         {"quitGameAction", "&Quit game", "Ctrl+Q", [this] { m_window.quitGame(); }},
         {},
         {"gameInformationAction", "Game &information...", "", [this] { m_window.showGameInformation(); }},
         {},
         // The switches act on their check marks, which start-up sets as well; the solver's are
         // written to the preferences when the player changes them.
         {"autoPlayAction", "Au&toplay", "F7", [] {}, true},
         {"solverAction", "Sol&ver", "", [this] { writeSwitch(Switch::Solver, "solverAction"); }, true},
         {"winnableOnlyAction", "&Winnable deals only", "",
          [this] { writeSwitch(Switch::WinnableDealsOnly, "winnableOnlyAction"); }, true}});
    // Bound to toggled rather than triggered, so it also runs when start-up calls setChecked, not
    // only on a click.
    connect(m_actions.at("autoPlayAction"), &QAction::toggled, this, [this](bool on) {
        const EndOfGameQueue::Work work(m_endOfGame);
        m_window.session().setAutoplay(on);
        m_window.solver().positionChanged(); // the line searched assumed the switch as it was
        // Only switching autoplay on plays at once the moves the position already allows.
        if (on)
            m_window.session().autoplay();
    });
    // Both switches apply through toggled, on start-up as well, while writeSwitch stores them only
    // on the player's click.
    for (const char* name : {"solverAction", "winnableOnlyAction"})
        connect(m_actions.at(name), &QAction::toggled, &m_window, &MainWindow::applySolverSwitches);
    // Demo playback is reached by its shortcut only; a hidden item's own shortcut is dead.
    QAction* demoSeparator = game->addSeparator();
    // The separator and the demo item stay hidden, so the Game menu ends as before until they are
    // shown.
    demoSeparator->setObjectName(QStringLiteral("demoSeparator"));
    demoSeparator->setVisible(false);
    // With no command, the demo item joins m_waiting and stays disabled.
    addMenu(game, "gameMenu", {{"demoAction", "&Demo", "Ctrl+D"}});
    QAction* demo = m_actions.at("demoAction");
    demo->setVisible(false);
    // A window-wide QShortcut carries the hidden item's key sequence and triggers the item.
    connect(new QShortcut(demo->shortcut(), &m_window), &QShortcut::activated, demo, &QAction::trigger);

    // Each statistics command builds a fresh StatisticsDialog on the stack that lives only for the
    // call.
    addMenu(bar->addMenu(QStringLiteral("&Statistics")), "statisticsMenu",
            {{"gameStatisticsAction", "&Game statistics...", "F4", [this] { m_window.showStatistics(); }},
             {"playersStatisticsAction", "&Players statistics...", "",
              [this] { StatisticsDialog(m_window.appContext(), &m_window).showPlayersStatistics(); }},
             {"allGamesStatisticsAction", "&All games statistics...", "",
              [this] { StatisticsDialog(m_window.appContext(), &m_window).showAllGames(); }},
             {"logStatisticsAction", "&Log statistics...", "",
              [this] { StatisticsDialog(m_window.appContext(), &m_window).showLogStatistics(&m_window); }},
             {},
             {"hiScoresAction", "&Hi-Scores...", "F9", [this] { m_window.showHiScores(); }},
             {"overallScoreAction", "Overall score...", "", [this] { m_window.showOverallScore(); }}});

    QMenu* tournament = addMenu(bar->addMenu(QStringLiteral("&Tournament")), "tournamentMenu",
                                {{"tourManagerAction", "&Tournament manager...", ""},
                                 {"tourPlayAction", "&Play tournament...", ""},
                                 {},
                                 {"tourNextAction", "&Next game", "Ctrl+N"},
                                 {"tourScoreAction", "&Tournament score...", ""},
                                 {"tourEndAction", "&End tournament", ""}});
    // The whole Tournament menu is hidden; none of its items has a command, so all of them wait
    // disabled.
    tournament->menuAction()->setVisible(false);

    addMenu(bar->addMenu(QStringLiteral("&Tools")), "toolsMenu",
            {{"customizeAction", "C&ustomize...", "Ctrl+U", [this] { m_window.customize(CustomizeDialog::General); }},
             {"Selectthemes1", "&Select themes...", ""},
             {"customizeRulesAction", "Customize &rules...", "Ctrl+R", [this] { m_window.customizeRules(); }},
             {},
             {"favoriteGamesAction", "&Favorite games...", "Ctrl+F", [this] { m_window.editFavourites(); }},
             {},
             {"cardCounterAction", "&Card counter...", "F8", [this] { m_window.switchCardCounter(); }, true}});
    // The themes item has no command and is hidden as well.
    m_actions.at("Selectthemes1")->setVisible(false);

    addMenu(bar->addMenu(QStringLiteral("&Help")), "helpMenu",
            {{"rulesAction", "&Rules", "F1",
              [this] { m_window.showRules(currentGameId(m_store)); }},
             {"helpContentsAction", "&Contents", "", [this] { m_window.showHelp([](HelpWindow& help) { help.showProgram(); }); }},
             {},
             {"tipsAction", "&Tip of the Day...", "", [this] { m_window.showTips(); }},
             {},
             {"aboutAction", "A&bout Kestrane 2000...", "", [this] { m_window.showAbout(); }}});

    // Window managers close on Alt+F4 themselves; this serves where none does.
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), &m_window);
    // Goes through QWidget::close, the same path as the Exit item.
    connect(altF4, &QShortcut::activated, &m_window, &QWidget::close);
}

void MainMenus::createPopupMenus()
{
    // Popups are parented to the window, so addMenu gives their items WidgetShortcut context; the
    // popup's Ctrl+P and Ctrl+Q then do not collide with the menu bar items that share those keys.
    QMenu* toolbarPopup = addMenu(new QMenu(&m_window), "toolbarPopupMenu",
                      {{"largeIconsPopupAction", "Large icons", "", [this] { m_window.setLargeToolbar(true); }, true},
                       {"smallIconsPopupAction", "Small icons", "", [this] { m_window.setLargeToolbar(false); }, true},
                       {},
                       {"flatButtonPopupAction", "Flat button", "", [this] { m_window.setFlatButtons(true); }, true},
                       {"noFlatButtonPopupAction", "No flat button", "", [this] { m_window.setFlatButtons(false); }, true},
                       {},
                       {"showTimePopupAction", "Show time", "", [this] { m_window.setTimeBoxShown(true); }},
                       {"showScorePopupAction", "Show score", "", [this] { m_window.setScoreBoxShown(true); }}});
    QMenu* timePopup =
        addMenu(new QMenu(&m_window), "timePopupMenu", {{"hideTimePopupAction", "&Hide", "", [this] { m_window.setTimeBoxShown(false); }}});
    QMenu* scorePopup =
        addMenu(new QMenu(&m_window), "scorePopupMenu", {{"hideScorePopupAction", "Hide", "", [this] { m_window.setScoreBoxShown(false); }}});
    m_tablePopupMenu = addMenu(new QMenu(&m_window), "tablePopupMenu",
                        {{"gameInformationPopupAction", "Game information...", "", [this] { m_window.showGameInformation(); }},
                         {"favoriteGamesPopupAction", "Favorite games...", "", [this] { m_window.editFavourites(); }},
                         {},
                         {"changeCardSetPopupAction", "Change card set", "", [this] { m_window.customize(CustomizeDialog::Cards); }},
                         {"changeDeckPopupAction", "Change deck", "", [this] { m_window.customize(CustomizeDialog::Decks); }},
                         {"changeBackgroundPopupAction", "Change background", "",
                          [this] { m_window.customize(CustomizeDialog::Backgrounds); }},
                         {},
                         {"pausePopupAction", "Pause", "Ctrl+P", [this] { m_actions.at("pauseAction")->trigger(); }, true},
                         {"quitGamePopupAction", "Quit game", "Ctrl+Q", [this] { m_actions.at("quitGameAction")->trigger(); }},
                         {},
                         {"cardCounterPopupAction", "Card counter", "F8", [this] { m_window.switchCardCounter(); }, true}});
    // The popup's items stand for the menu bar's and look as they do.
    for (const auto& [copy, original] : {std::pair{"pausePopupAction", "pauseAction"}, {"quitGamePopupAction", "quitGameAction"}}) {
        // The copy's own run triggers the menu bar item, so both the command and the look come
        // from the original.
        QAction* item = m_actions.at(copy);
        QAction* menuItem = m_actions.at(original);
        // Each change of the original, enabling or check mark, is copied onto the popup item.
        connect(menuItem, &QAction::changed, item, [item, menuItem] {
            item->setEnabled(menuItem->isEnabled());
            item->setChecked(menuItem->isChecked());
        });
    }

    // CustomContextMenu hands over a widget-local point, which is mapped to the screen before the
    // popup opens.
    const auto offer = [](QWidget* widget, QMenu* menu) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is the connection's context object, so the connection ends if the menu is
        // destroyed.
        connect(widget, &QWidget::customContextMenuRequested, menu,
                [widget, menu](QPoint at) { menu->popup(widget->mapToGlobal(at)); });
    };
    // Both toolbars share one popup, in which the size and button-style items act.
    offer(m_largeToolbar, toolbarPopup);
    offer(m_smallToolbar, toolbarPopup);
    offer(m_timePanel, timePopup);
    offer(m_scorePanel, scorePopup);
}

void MainMenus::createToolbars()
{
    // Bars are children of the table and fill their background, so the table does not show through
    // between the buttons.
    const auto makeBar = [this](const char* name) {
        auto* bar = new QWidget(&m_table);
        bar->setObjectName(QLatin1String(name));
        bar->setAutoFillBackground(true);
        return bar;
    };
    m_largeToolbar = makeBar("largeToolbar");
    m_smallToolbar = makeBar("smallToolbar");
    // The large bar comes first, so m_separators holds its 4 separators before the small bar's 5,
    // the order applyButtonStyle walks them in.
    for (const bool large : {true, false}) {
        QWidget* bar = large ? m_largeToolbar : m_smallToolbar;
        for (const ToolbarCommand& command : toolbarCommands) {
            auto* button = new QToolButton(bar);
            // "undoToolButton" on the large bar, "undoSmallToolButton" on the small one.
            const QString hint = QString::fromLatin1(command.hint);
            // The hint "Statistics" gives "statisticsToolButton" and "statisticsSmallToolButton".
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
            // A missing picture leaves the button without an icon; a missing disabled picture
            // leaves Qt's own disabled rendering of the icon.
            if (const QPixmap glyph = screenPicture(m_ports.resources, picture, ratio); !glyph.isNull()) {
                QIcon icon(glyph);
                if (const QPixmap off = screenPicture(m_ports.resources, picture + "_DIS", ratio); !off.isNull())
                    icon.addPixmap(off, QIcon::Disabled);
                button->setIcon(icon);
                button->setIconSize(large ? QSize(24, 24) : QSize(16, 16));
            }
            QAction* action = m_actions.at(command.action);
            // The window is repainted synchronously before the command runs.
            connect(button, &QToolButton::clicked, this, [this, action] {
                m_window.repaint();
                action->trigger();
            });
            // Starts with the item's enabling; the changed connection below keeps it in step
            // afterwards.
            button->setEnabled(action->isEnabled());
            connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
            if (action->isCheckable()) {
                button->setCheckable(true);
                // Only the item's toggled signal sets the button's check mark, so start-up
                // settings show on the button as well.
                connect(action, &QAction::toggled, button, &QToolButton::setChecked);
            }
            (large ? m_largeButtons : m_smallButtons).push_back(button);
            // Separators are created here but placed and shown by applyButtonStyle.
            if (large ? command.groupEndsLarge : command.groupEndsSmall) {
                auto* separator = new QFrame(bar);
                separator->setFrameShape(QFrame::VLine);
                separator->setFrameShadow(QFrame::Sunken);
                m_separators.push_back(separator);
            }
        }
    }

    // value is an out parameter: it receives the right-hand label that showTime and showScore
    // later write into.
    const auto makeBox = [this](const char* name, const char* caption, QLabel*& value) {
        auto* box = new QFrame(&m_table);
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
        // A minimum width keeps the value's space from changing as the text changes.
        value->setMinimumWidth(56);
        row->addWidget(label, 0, Qt::AlignTop);
        row->addWidget(value, 0, Qt::AlignTop);
        return box;
    };
    m_timePanel = makeBox("timePanel", "Time:", m_timeLabel);
    m_timeLabel->setObjectName(QStringLiteral("timeLabel"));
    m_scorePanel = makeBox("scorePanel", "Score:", m_scoreLabel);
    m_scoreLabel->setObjectName(QStringLiteral("scoreLabel"));
    // The score shows 0 until showScore is first called.
    m_scoreLabel->setText(QStringLiteral("0"));

    // The status bar: two empty panes along the bottom, shown only when asked for.
    m_statusBarPanel = new QFrame(&m_table);
    m_statusBarPanel->setObjectName(QStringLiteral("statusBarPanel"));
    m_statusBarPanel->setAutoFillBackground(true);
    m_statusBarPanel->setFixedHeight(20);
    auto* panes = new QHBoxLayout(m_statusBarPanel);
    panes->setContentsMargins(2, 2, 2, 2);
    // Each pane takes an equal share of the status bar's width.
    for (const char* name : {"pnl_sb_giocatori", "pnl_sb_livello"}) {
        auto* pane = new QFrame(m_statusBarPanel);
        pane->setObjectName(QLatin1String(name));
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        panes->addWidget(pane, 1);
    }
    m_statusBarPanel->hide();

    // A grey line and a black line, one pixel each, sit directly under the visible toolbar, where
    // layoutToolbarRow puts them.
    m_greyLinePanel = new QFrame(&m_table);
    m_greyLinePanel->setObjectName(QStringLiteral("greyLinePanel"));
    m_greyLinePanel->setStyleSheet(QStringLiteral("background: rgb(128, 128, 128);"));
    m_blackLinePanel = new QFrame(&m_table);
    m_blackLinePanel->setObjectName(QStringLiteral("blackLinePanel"));
    m_blackLinePanel->setStyleSheet(QStringLiteral("background: black;"));
}

// Buttons stand at fixed places, so that the row's layout knows where the last one ends.
void MainMenus::applyButtonStyle(bool flat)
{
    const ButtonGeometry& geometry = flat ? flatButtons : raisedButtons;
    const bool hints = isOn(m_store, Switch::ShowToolTips);
    // One iterator serves both bars, so the separators must have been created in the order of this
    // loop.
    auto separator = m_separators.begin(); // the large toolbar's first, in order
    for (const bool large : {true, false}) {
        (large ? m_largeToolbar : m_smallToolbar)->setFixedHeight(large ? geometry.largeToolbarHeight : geometry.smallToolbarHeight);
        const QSize size = large ? LargeButton : QSize(SmallButtonWidth, geometry.smallButtonHeight);
        const int top = large ? 2 : 1;
        const auto& buttons = large ? m_largeButtons : m_smallButtons;
        // In the flat style on the large bar: NEW at 2, OPEN at 46, x becomes 90, its separator at
        // 92, x becomes 96, RESTART at 96.
        int x = 2;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const ToolbarCommand& command = toolbarCommands[i];
            buttons[i]->setAutoRaise(flat);
            buttons[i]->setGeometry(x, top, size.width(), size.height());
            // The tooltip preference is read at each call, so a change to it only shows after this
            // runs again.
            buttons[i]->setToolTip(hints ? QString::fromLatin1(command.hint) : QString());
            x += size.width();
            if (large ? command.groupEndsLarge : command.groupEndsSmall) {
                QFrame* line = *separator++;
                line->setGeometry(x + 2, top, 2, size.height());
                // In the raised style the separators are hidden but their 6 pixels are still
                // skipped.
                line->setVisible(geometry.separators);
                x += 6;
            }
        }
    }
    // The popup's two style items act as a pair: exactly one is checked.
    m_actions.at("flatButtonPopupAction")->setChecked(flat);
    m_actions.at("noFlatButtonPopupAction")->setChecked(!flat);
}

void MainMenus::applyToolbarSize(bool large)
{
    // Only one bar is visible at a time; the other keeps its place for when the size switches
    // back.
    m_largeToolbar->setVisible(large);
    m_smallToolbar->setVisible(!large);
    m_actions.at("largeIconsPopupAction")->setChecked(large);
    m_actions.at("smallIconsPopupAction")->setChecked(!large);
}

void MainMenus::layoutToolbarRow()
{
    const int width = m_table.width();
    // isVisibleTo the table rather than isVisible, so the answer holds before the window is shown.
    const bool large = m_largeToolbar->isVisibleTo(&m_table);
    QWidget* bar = large ? m_largeToolbar : m_smallToolbar;
    m_largeToolbar->setGeometry(0, 0, width, m_largeToolbar->height());
    m_smallToolbar->setGeometry(0, 0, width, m_smallToolbar->height());
    // If neither bar is visible the height is 0, and the lines move to the top of the table.
    const int barHeight = bar->isVisibleTo(&m_table) ? bar->height() : 0;
    m_greyLinePanel->setGeometry(0, barHeight, width, 1);
    m_blackLinePanel->setGeometry(0, barHeight + 1, width, 1);

    // The time box at the right end, the score box left of it; neither over a button, so that
    // too narrow a window shows them not.
    const bool showTime = isOn(m_store, Switch::ShowTime);
    const bool showScore = isOn(m_store, Switch::ShowScore);
    const int timeLeft = width - BoxWidth - 15;
    // Without the time box the score box takes the time box's place at the right end.
    const int scoreLeft = showTime ? timeLeft - BoxWidth - 5 : width - BoxWidth - 15;
    const auto& buttons = large ? m_largeButtons : m_smallButtons;
    // The last button's right edge: on the flat large bar 2 + 11*44 + 4*6 = 510.
    const int rightmost = buttons.back()->x() + buttons.back()->width();
    const int boxHeight = large ? 24 : 20;
    // The flat large bar gives (46 - 24) / 2 + 2 = 13; the flat small bar gives (24 - 20) / 2 + 2
    // = 4.
    const int boxTop = (barHeight - boxHeight) / 2 + 2;
    for (const auto& [box, left, shown] :
         {std::tuple{m_timePanel, timeLeft, showTime}, {m_scorePanel, scoreLeft, showScore}}) {
        box->setGeometry(left, boxTop, BoxWidth, boxHeight);
        box->layout()->setContentsMargins(6, (large ? 4 : 3) - box->frameWidth(), 6, 0);
        // With the flat large bar a table 800 wide shows the score box at 520 > 513; at 790 the
        // score box would start at 510 and is hidden.
        box->setVisible(shown && barHeight > 0 && left > rightmost + 3);
        // Raised above the toolbars, which share the table as parent.
        box->raise();
    }
}

int MainMenus::toolbarHeight() const
{
    // The same choice of bar as layoutToolbarRow, so both agree on the height, 0 when no bar is
    // shown.
    const QWidget* bar = m_largeToolbar->isVisibleTo(&m_table) ? m_largeToolbar : m_smallToolbar;
    return bar->isVisibleTo(&m_table) ? bar->height() : 0;
}

void MainMenus::showTime(const QString& text)
{
    m_timeLabel->setText(text);
}

QString MainMenus::timeText() const
{
    return m_timeLabel->text();
}

void MainMenus::showScore(int score)
{
    // The score is shown as a plain number.
    m_scoreLabel->setText(QString::number(score));
}

void MainMenus::placeStatusBar(bool shown)
{
    m_statusBarPanel->setVisible(shown);
    // Placed against the table's current bottom edge, so the call has to be repeated when the
    // table's size changes.
    m_statusBarPanel->setGeometry(0, m_table.height() - m_statusBarPanel->height(), m_table.width(),
                                  m_statusBarPanel->height());
    m_statusBarPanel->raise();
}

// ---- popup menus --------------------------------------------------------------------------------

void MainMenus::popupTableMenu(QPoint at)
{
    // The point is relative to the table and mapped to the screen here.
    m_tablePopupMenu->popup(m_table.mapToGlobal(at));
}

void MainMenus::rebuildFavourites(const std::vector<std::string>& favourites, const GameCatalogue& catalogue,
                                  std::function<void(int gameId, const std::string& name)> play)
{
    // The old separator and submenu are deleted, which removes them from the Game menu before it
    // is built again.
    delete m_favouritesSeparator;
    m_favouritesSeparator = nullptr;
    delete m_favouritesMenu;
    m_favouritesMenu = nullptr;
    // With no favourites nothing is added, not even a separator.
    if (favourites.empty())
        return;
    const qreal ratio = m_window.devicePixelRatioF();
    m_favouritesSeparator = m_gameMenu->addSeparator();
    m_favouritesMenu = new QMenu(QStringLiteral("Favorite games"), m_gameMenu);
    m_favouritesMenu->setObjectName(QStringLiteral("favouritesMenu"));
    m_favouritesMenu->setIcon(treePicture(m_ports.resources, "S_TREE2", ratio));
    m_gameMenu->addMenu(m_favouritesMenu);
    for (const std::string& stored : favourites) {
        // A stored name the catalogue no longer knows gives a negative id and no item.
        const int gameId = catalogue.gameIdByName(stored);
        if (gameId < 0)
            continue; // its game is gone
        // The catalogue's own name is shown and passed on, not the stored text.
        const std::string name = catalogue.gameName(gameId);
        // An "&" of a name is shown, not taken for a mnemonic.
        QAction* item =
            m_favouritesMenu->addAction(fromProgramText(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        const std::string picture = categoryIconName(catalogue.gameCategory(gameId));
        // The rfind at position 0 is a prefix test; only a category picture named with the prefix
        // TREE5_ becomes the item's icon.
        if (picture.rfind("TREE5_", 0) == 0)
            item->setIcon(treePicture(m_ports.resources, picture, ratio));
        else
            m_ports.messages.information(picture);
        // The game id and name are captured by value, so each item plays its own game.
        connect(item, &QAction::triggered, this, [play, gameId, name] { play(gameId, name); });
    }
}

} // namespace kst
