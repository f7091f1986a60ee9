// The main window's commands: the menu tree as the player finds it, the toolbar's look switched
// from its popup menu, the boxes beside the buttons, Save asking before it replaces a file, and
// the game commands run from their menu items.

#include "MainWindowHarness.h"

#include <QDialog>
#include <QFile>
#include <QPushButton>

#include <QTextBrowser>
#include <QTextFrame>
#include <QTextTable>

#include <QLabel>

#include <QTimer>

#include "engine/Moves.h"
#include "shell/HelpWindow.h"
#include "ui/HelpTopics.h"

#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>

#include <filesystem>
#include <fstream>

using namespace kst;
namespace fs = std::filesystem;

// Registers Answer with Qt's meta-type system so that QList<Answer> can be a QTest data column and
// QFETCH can read it back in saveAsksBeforeReplacing.
Q_DECLARE_METATYPE(kst::Answer)

class TstMenus : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any test; if the harness cannot be prepared, the whole test case stops
    // here.
    void initTestCase() { QVERIFY(m_harness.prepare()); }
    void init();
    void theAboutBoxShowsTheLicenceAndTheNotices();
    void eachDialogsHelpOpensThePageAboutIt();
    void theMenuTree_data();
    void theMenuTree();
    void toolbarSwitches_data();
    void toolbarSwitches();
    void aNarrowWindowHidesTheBoxes_data();
    void aNarrowWindowHidesTheBoxes();
    void saveAsksBeforeReplacing_data();
    void saveAsksBeforeReplacing();
    void aSavedGameOpensAsItWasLeft();
    void undoAndRedoFromTheMenu_data();
    void undoAndRedoFromTheMenu();
    void theMainPopupMenuOnRequest_data();
    void theMainPopupMenuOnRequest();

private:
    // The window is always 600 high; only the width varies, and the narrow-window rows pass their
    // own width.
    MainWindow& playFreecell(int width = 1016);
    // Looks the action up by its object name among all of the window's descendants and returns
    // null when no object has that name; trigger() calls through that pointer without a check.
    QAction* action(const char* name) const { return m_window->findChild<QAction*>(QLatin1String(name)); }
    void trigger(const char* name) const { action(name)->trigger(); }

    test::MainWindowHarness m_harness;
    // A reference into the harness, bound when the test object is built. m_harness is declared
    // first, so it already exists when this line binds.
    test::TestPorts& m_test = m_harness.ports;
    std::unique_ptr<MainWindow> m_window;
};

// Qt runs this before every test function and before every data row. The old window is released
// before the harness is reset, so each row starts with no window and a fresh harness.
void TstMenus::init()
{
    m_window.reset();
    m_harness.reset();
}

MainWindow& TstMenus::playFreecell(int width)
{
    m_window = m_harness.playFreecell({width, 600});
    // QVERIFY returns from the function it is written in. Calling it inside a lambda that runs at
    // once lets it be used in a function that returns a reference.
    [&] { QVERIFY(m_window); }();
    return *m_window;
}

// The tag of each row is the action's object name, which theMenuTree looks up through
// currentDataTag(). An empty shortcut means the item has none.
void TstMenus::theMenuTree_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("works"); // enabled while a game is played
    const auto row = [](const char* name, const char* menu, const char* caption, const char* shortcut, bool works) {
        QTest::newRow(name) << menu << caption << shortcut << works;
    };
    row("newAction", "fileMenu", "&New game", "F2", true);
    row("openAction", "fileMenu", "&Open a game", "Ctrl+F12", true);
    row("restartGameAction", "fileMenu", "&Restart game", "Ctrl+F2", true);
    row("selectAction", "fileMenu", "S&elect a game number...", "F3", true);
    row("randomGameAction", "fileMenu", "Rand&om game", "", true);
    row("saveAction", "fileMenu", "&Save...", "Ctrl+Shift+F12", true);
    row("playersAction", "fileMenu", "&Players...", "Ctrl+L", true);
    row("quitAction", "fileMenu", "E&xit", "", true);
    row("undoAction", "gameMenu", "&Undo", "Ctrl+Z", false); // nothing to take back yet
    row("redoAction", "gameMenu", "&Redo", "Ctrl+Y", false);
    row("hintAction", "gameMenu", "&Hint", "H", true);
    row("playSolutionAction", "gameMenu", "Play the &solution", "", true);
    row("snapshotPositionAction", "gameMenu", "Snaps&hot position", "Ctrl+H", true);
    row("undoToSnapshotAction", "gameMenu", "Undo to s&napshot", "Ctrl+T", false);
    row("pauseAction", "gameMenu", "P&ause", "Ctrl+P", true);
    row("quitGameAction", "gameMenu", "&Quit game", "Ctrl+Q", true);
    row("gameInformationAction", "gameMenu", "Game &information...", "", true);
    row("autoPlayAction", "gameMenu", "Au&toplay", "F7", true);
    row("solverAction", "gameMenu", "Sol&ver", "", true);
    row("winnableOnlyAction", "gameMenu", "&Winnable deals only", "", true);
    row("demoAction", "gameMenu", "&Demo", "Ctrl+D", false);
    row("gameStatisticsAction", "statisticsMenu", "&Game statistics...", "F4", true);
    row("playersStatisticsAction", "statisticsMenu", "&Players statistics...", "", true);
    row("allGamesStatisticsAction", "statisticsMenu", "&All games statistics...", "", true);
    row("logStatisticsAction", "statisticsMenu", "&Log statistics...", "", true);
    row("hiScoresAction", "statisticsMenu", "&Hi-Scores...", "F9", true);
    row("overallScoreAction", "statisticsMenu", "Overall score...", "", true);
    row("customizeAction", "toolsMenu", "C&ustomize...", "Ctrl+U", true);
    row("customizeRulesAction", "toolsMenu", "Customize &rules...", "Ctrl+R", true);
    row("favoriteGamesAction", "toolsMenu", "&Favorite games...", "Ctrl+F", true);
    row("cardCounterAction", "toolsMenu", "&Card counter...", "F8", true);
    row("rulesAction", "helpMenu", "&Rules", "F1", true);
    row("helpContentsAction", "helpMenu", "&Contents", "", true);
    row("tipsAction", "helpMenu", "&Tip of the Day...", "", true);
    row("aboutAction", "helpMenu", "A&bout Kestrane 2000...", "", true);
    // The time box is shown from the start, so its Show item is disabled.
    row("showTimePopupAction", "toolbarPopupMenu", "Show time", "", false); // the box is shown
    row("largeIconsPopupAction", "toolbarPopupMenu", "Large icons", "", true);
    row("hideTimePopupAction", "timePopupMenu", "&Hide", "", true);
    row("hideScorePopupAction", "scorePopupMenu", "Hide", "", true);
    row("changeDeckPopupAction", "tablePopupMenu", "Change deck", "", true);
    row("pausePopupAction", "tablePopupMenu", "Pause", "Ctrl+P", true);
    row("quitGamePopupAction", "tablePopupMenu", "Quit game", "Ctrl+Q", true);
}

void TstMenus::theMenuTree()
{
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, works);
    playFreecell();
    // The data tag doubles as the object name, so every row here must name a real action or the
    // verify below fails.
    QAction* item = action(QTest::currentDataTag());
    QVERIFY(item);
    QCOMPARE(item->text(), caption);
    // PortableText gives the same spelling on every platform, such as "Ctrl+Shift+F12", which is
    // the form the rows hold.
    QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(item->isEnabled(), works);
    // associatedObjects() lists every menu and widget that holds the action. The check passes if
    // any one of them has the expected name, so an item shared with a toolbar still matches.
    const auto menus = item->associatedObjects();
    QVERIFY(std::any_of(menus.begin(), menus.end(), [&](QObject* o) { return o->objectName() == menu; }));
    // The menu bar shows its menus in this order; the tournament's is there but never seen.
    QStringList shown;
    // The menu bar's actions include the hidden tournament menu; only visible titles are
    // collected, in their bar order.
    for (QAction* title : m_window->menuBar()->actions())
        if (title->isVisible())
            shown << title->menu()->objectName();
    QCOMPARE(shown, QStringList({"fileMenu", "gameMenu", "statisticsMenu", "toolsMenu", "helpMenu"}));
}

// Each row gives the popup items triggered in turn, the toolbar that must end up visible, its
// height, and the preferences that must be written. In "small again", large, raised, small and
// flat cancel out, leaving the small flat bar with ToolBar_Large=N and ToolBar_Flat=Y.
void TstMenus::toolbarSwitches_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("barHeight");
    QTest::addColumn<QStringList>("preferences");
    QTest::newRow("large") << QStringList{"largeIconsPopupAction"} << "largeToolbar" << 46 << QStringList{"ToolBar_Large=Y"};
    QTest::newRow("small raised") << QStringList{"noFlatButtonPopupAction"} << "smallToolbar" << 25
                                  << QStringList{"ToolBar_Flat=N"};
    QTest::newRow("large raised") << QStringList{"noFlatButtonPopupAction", "largeIconsPopupAction"} << "largeToolbar" << 45
                                  << QStringList{"ToolBar_Large=Y", "ToolBar_Flat=N"};
    QTest::newRow("small again") << QStringList{"largeIconsPopupAction", "noFlatButtonPopupAction", "smallIconsPopupAction", "flatButtonPopupAction"}
                                 << "smallToolbar" << 24 << QStringList{"ToolBar_Large=N", "ToolBar_Flat=Y"};
    // Hiding the time touches only Show_Time; the toolbar stays small and flat.
    QTest::newRow("time hidden") << QStringList{"hideTimePopupAction"} << "smallToolbar" << 24 << QStringList{"Show_Time=N"};
    QTest::newRow("score hidden, time shown again")
        << QStringList{"largeIconsPopupAction", "hideTimePopupAction", "hideScorePopupAction", "showTimePopupAction"} << "largeToolbar" << 46
        << QStringList{"Show_Time=Y", "Show_Score=N"};
}

void TstMenus::toolbarSwitches()
{
    QFETCH(QStringList, items);
    QFETCH(QString, bar);
    QFETCH(int, barHeight);
    QFETCH(QStringList, preferences);
    MainWindow& window = playFreecell();
    for (const QString& item : items)
        trigger(item.toLatin1().constData());

    auto* shown = window.findChild<QWidget*>(bar);
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->height(), barHeight);
    // Large icons must be checked exactly when the large toolbar is the expected one.
    QCOMPARE(action("largeIconsPopupAction")->isChecked(), bar == QLatin1String("largeToolbar"));
    // Taken from the row's preferences: true only in rows that write ToolBar_Flat=N. In "small
    // again" the raise is undone later, so the value is false.
    const bool raised = preferences.contains(QStringLiteral("ToolBar_Flat=N"));
    QCOMPARE(action("noFlatButtonPopupAction")->isChecked(), raised);
    // Each "Key=Value" entry is split on '=' and the value is read from the Preference section.
    // The default "" makes a key that was never written fail the comparison.
    for (const QString& preference : preferences) {
        const QStringList keyValue = preference.split(QLatin1Char('='));
        const std::string key = keyValue[0].toStdString();
        QCOMPARE(QString::fromStdString(window.config().readText("Preference", key, "")), keyValue[1]);
    }
    // Each box as its preference says, centred on the toolbar and clear of the Exit button; its
    // Show item offered only while it is hidden.
    auto* exit = shown->findChild<QToolButton*>(bar == QLatin1String("largeToolbar") ? "exitToolButton" : "exitSmallToolButton");
    // Both tuples have the types of the first one, which are const char*, Fld and const char*, so
    // one structured binding serves both boxes.
    for (const auto& [box, key, show] : {std::tuple{"timePanel", Fld::Show_Time, "showTimePopupAction"},
                                         {"scorePanel", Fld::Show_Score, "showScorePopupAction"}}) {
        auto* frame = window.findChild<QWidget*>(box);
        // Read from the store, not from the row, so a row that never touches a box still checks it
        // against its current setting.
        const bool wanted = window.store().text(key) == "Y";
        QCOMPARE(frame->isVisible(), wanted);
        QCOMPARE(action(show)->isEnabled(), !wanted);
        if (!wanted)
            continue;
        // A gap of up to 2 pixels between the two centres is accepted, to allow for rounding when
        // the box is centred.
        QVERIFY(std::abs(frame->geometry().center().y() - shown->geometry().center().y()) <= 2);
        // The box's left edge must lie beyond the right edge of the Exit button of whichever
        // toolbar is shown.
        QVERIFY(frame->x() > exit->geometry().right());
    }
}

// At 1016 both boxes fit, at 480 only the time fits, and at 400 neither does.
void TstMenus::aNarrowWindowHidesTheBoxes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("time");
    QTest::addColumn<bool>("score");
    QTest::newRow("wide") << 1016 << true << true;
    QTest::newRow("room for the time") << 480 << true << false;
    QTest::newRow("narrow") << 400 << false << false;
}

void TstMenus::aNarrowWindowHidesTheBoxes()
{
    QFETCH(int, width);
    QFETCH(bool, time);
    QFETCH(bool, score);
    // Without a game the window goes as narrow as its menus allow; a game keeps room for its table.
    MainWindow& window = playFreecell();
    window.enterNoGameState();
    window.resize(width, 600);
    // The resize is applied through the event loop, so the test waits until the table has taken
    // the full window width.
    QTRY_COMPARE(window.tableWidget().width(), width);
    QCOMPARE(window.findChild<QWidget*>("timePanel")->isVisible(), time);
    QCOMPARE(window.findChild<QWidget*>("scorePanel")->isVisible(), score);
    // Widening again must bring both boxes back. The test waits on the score box because, as the
    // 480 row shows, it needs more room than the time box.
    window.resize(1016, 600);
    QTRY_VERIFY(window.findChild<QWidget*>("scorePanel")->isVisible());
    QVERIFY(window.findChild<QWidget*>("timePanel")->isVisible());
}

void TstMenus::saveAsksBeforeReplacing_data()
{
    // The files chosen in the dialog one after the other, the answers to "replace?", and the file
    // the game ends up in.
    QTest::addColumn<QStringList>("chosen");
    // This column relies on the meta-type registration at the top of the file.
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QString>("savedIn");
    QTest::newRow("a new file") << QStringList{"new.gam"} << QList<Answer>{} << "new.gam";
    QTest::newRow("replaced") << QStringList{"old.gam"} << QList<Answer>{Answer::Yes} << "old.gam";
    QTest::newRow("another file chosen") << QStringList{"old.gam", "new.gam"} << QList<Answer>{Answer::No}
                                         << "new.gam";
    // Cancel at the "replace?" question ends the save: nothing is written and Dir_Save stays as it
    // was.
    QTest::newRow("given up") << QStringList{"old.gam"} << QList<Answer>{Answer::Cancel} << "";
    // With no file queued, the dialog is treated as cancelled, yet it still counts as one dialog
    // opened.
    QTest::newRow("the dialog cancelled") << QStringList{} << QList<Answer>{} << "";
}

void TstMenus::saveAsksBeforeReplacing()
{
    QFETCH(QStringList, chosen);
    QFETCH(QList<Answer>, answers);
    QFETCH(QString, savedIn);
    MainWindow& window = playFreecell();
    // The folder and its files are removed when the test returns.
    const QTemporaryDir folder;
    const auto path = [&](const QString& name) { return (folder.path() + QLatin1Char('/') + name).toStdString(); };
    // old.gam gets a known first line, so the checks below can tell whether it was overwritten.
    std::ofstream(path("old.gam")) << "an older file\r\n";
    for (const QString& name : chosen)
        m_test.dialogs.queueFile(path(name));
    for (const Answer answer : answers)
        m_test.messages.queueAnswer(answer);
    m_test.messages.clear();
    // Dialogs opened before the save are noted here, so only those that Save itself opens are
    // compared.
    const std::vector<std::string> before = m_test.dialogs.opened();

    trigger("saveAction");

    const std::vector<std::string> opened(m_test.dialogs.opened().begin() + qsizetype(before.size()),
                                          m_test.dialogs.opened().end());
    // One dialog per chosen file, and at least one, because a cancelled dialog was still opened.
    // In "another file chosen" two dialogs open, and both start in the data folder's Saved games.
    QCOMPARE(opened, std::vector<std::string>(std::max<qsizetype>(chosen.size(), 1),
                                              "Save game|" + m_harness.dataDir() + "/Saved games"));
    // One box for each queued answer. Choosing a file that does not exist asks nothing.
    QCOMPARE(int(m_test.messages.shown().size()), int(answers.size()));
    for (const test::ShownBox& box : m_test.messages.shown())
        QCOMPARE(box.text, path("old.gam") + "\rThis file already exists.\rReplace existing file?");
    const auto firstLine = [](const std::string& file) {
        std::string line;
        // getline stops at '\n' and keeps the '\r', which is why the comparison below includes it.
        std::getline(std::ifstream(file), line);
        return line;
    };
    QCOMPARE(firstLine(path("old.gam")) == "an older file\r", savedIn != QLatin1String("old.gam"));
    QCOMPARE(fs::exists(path("new.gam")), savedIn == QLatin1String("new.gam"));
    // Dir_Save is written only after a save succeeds, and then holds the folder. The default
    // "unchanged" shows that it was never written.
    QCOMPARE(window.config().readText("Preference", "Dir_Save", "unchanged"),
             savedIn.isEmpty() ? std::string("unchanged") : folder.path().toStdString());
}

void TstMenus::aSavedGameOpensAsItWasLeft()
{
    MainWindow& window = playFreecell();
    GameSession& session = window.session();
    // A copy of the table as dealt, compared after the reload and one undo.
    const CardTable dealt = session.game().cards;
    QVERIFY(session.play(legalMoves(session.game()).front(), MoveOrigin::Clicked));
    const CardTable saved = session.game().cards;
    const QTemporaryDir folder;
    const std::string file = folder.path().toStdString() + "/left.gam";
    m_test.dialogs.queueFile(file);
    trigger("saveAction");
    QVERIFY(session.play(legalMoves(session.game()).front(), MoveOrigin::Clicked));
    // The second move must change the table; otherwise reloading could not be told apart from
    // doing nothing.
    QVERIFY(!(session.game().cards == saved));

    m_test.dialogs.queueFile(file);
    m_test.messages.queueAnswer(Answer::Ok); // leave the running game
    window.openSavedGame();
    // The Open dialog starts in the folder the game was last saved to.
    QCOMPARE(m_test.dialogs.opened().back(), "Open game|" + folder.path().toStdString());
    QVERIFY(session.game().cards == saved);
    QVERIFY(session.inProgress());
    // One undo after the reload returns to the deal, which shows that the move history was stored
    // in the file.
    trigger("undoAction"); // the history came back with it
    QVERIFY(session.game().cards == dealt);
}

// Only "2" turns undo off; "0" and "1" both allow the single undo this test makes.
void TstMenus::undoAndRedoFromTheMenu_data()
{
    QTest::addColumn<QString>("undoEnabled");
    QTest::addColumn<bool>("works");
    QTest::newRow("unlimited") << "0" << true;
    QTest::newRow("one level") << "1" << true;
    QTest::newRow("switched off") << "2" << false;
}

void TstMenus::undoAndRedoFromTheMenu()
{
    QFETCH(QString, undoEnabled);
    QFETCH(bool, works);
    MainWindow& window = playFreecell();
    window.store().setText(Fld::Undo_Enabled, undoEnabled.toStdString());
    window.enableGameCommands(true);
    GameSession& session = window.session();
    // Each command, its menu item and its buttons, is offered only while it has something to do.
    const auto offered = [&](std::initializer_list<const char*> names, bool on) {
        for (const char* name : names)
            QCOMPARE(window.findChild<QObject*>(name)->property("enabled").toBool(), on);
    };
    // Each command is checked through its menu action and its large and small toolbar buttons.
    const auto undoCommands = {"undoAction", "undoToolButton", "undoSmallToolButton"};
    const auto redoCommands = {"redoAction", "redoToolButton", "redoSmallToolButton"};
    offered(undoCommands, false);
    offered(redoCommands, false);
    const CardTable dealt = session.game().cards;
    QVERIFY(session.play(legalMoves(session.game()).front(), MoveOrigin::Clicked));
    const CardTable moved = session.game().cards;
    offered(undoCommands, works);
    offered(redoCommands, false);

    window.findChild<QToolButton*>("undoSmallToolButton")->click();
    // With undo off, the click does nothing and the table stays as moved.
    QVERIFY(session.game().cards == (works ? dealt : moved));
    offered(undoCommands, false);
    offered(redoCommands, works);
    // In the "switched off" row redo is disabled, so triggering it changes nothing; either way the
    // table must be the moved one.
    trigger("redoAction");
    QVERIFY(session.game().cards == moved);
    offered(redoCommands, false);
}

// Only the setting "Y" combined with Ctrl opens the popup.
void TstMenus::theMainPopupMenuOnRequest_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Ctrl") << "Y" << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
    QTest::newRow("switched off") << "N" << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("without Ctrl") << "Y" << Qt::KeyboardModifiers() << false;
}

void TstMenus::theMainPopupMenuOnRequest()
{
    QFETCH(QString, wanted);
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(bool, shown);
    MainWindow& window = playFreecell();
    window.store().setText(Fld::Show_Main_Popup_Menu, wanted.toStdString());
    QWidget& table = window.tableWidget();
    const QPoint away(table.width() - 30, table.height() - 20); // below every pile
    // A right-button press is sent straight to the table with the row's modifiers, and its global
    // position is mapped from the same point.
    QMouseEvent press(QEvent::MouseButtonPress, away, table.mapToGlobal(away), Qt::RightButton, Qt::RightButton, keys);
    QApplication::sendEvent(&table, &press);
    auto* popup = window.findChild<QMenu*>("tablePopupMenu");
    QCOMPARE(popup->isVisible(), shown);
    // Hidden so that a shown popup does not linger into the next row.
    popup->hide();
}

void TstMenus::theAboutBoxShowsTheLicenceAndTheNotices()
{
    MainWindow& window = playFreecell(1016);
    QString version, notices, markdownLeft;
    int tables = 0;
    // trigger() blocks while the modal box is open. A zero-delay timer runs once the box's own
    // event loop starts, reads what it shows, and then closes it.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        version = box->findChild<QLabel*>(QStringLiteral("versionLabel"))->text();
        const auto* text = box->findChild<QTextBrowser*>(QStringLiteral("noticesText"));
        notices = text->toPlainText();
        // Formatted: the table is a table, and no Markdown marks are left in the text shown.
        for (QTextFrame::iterator it = text->document()->rootFrame()->begin(); !it.atEnd(); ++it)
            tables += qobject_cast<QTextTable*>(it.currentFrame()) ? 1 : 0;
        // These are marks that would be left in the text if the Markdown had not been rendered.
        for (const char* mark : {"# ", "|---", "`"})
            if (notices.contains(QLatin1String(mark)))
                markdownLeft += QLatin1String(mark);
        // Accepting ends the modal loop, so trigger() below returns.
        static_cast<QDialog*>(box)->accept();
    });
    window.findChild<QAction*>(QStringLiteral("aboutAction"))->trigger();
    QCOMPARE(version, QStringLiteral("Kestrane 2000 - Version 4.3 - July 26, 1999"));
    QVERIFY(notices.contains(QStringLiteral("gnome-cards-data")));
    QVERIFY(notices.contains(QStringLiteral("SIL Open Font License")));
    QCOMPARE(markdownLeft, QString());
    // At least one frame directly under the root must be a table.
    QVERIFY(tables >= 1);
}

void TstMenus::eachDialogsHelpOpensThePageAboutIt()
{
    MainWindow& window = playFreecell(1016);
    // Every dialog names its topic, and every topic has its row, in the order of the topics.
    for (std::size_t i = 0; i < helpTopicPages().size(); ++i)
        QCOMPARE(int(helpTopicPages()[i].topic), int(i));
    // The help window is built directly, without a dialog, to check every topic's page and anchor.
    HelpWindow help(m_harness.programDir(), window.appContext().catalogue, window.ports().resources);
    for (const HelpTopicPage& topic : helpTopicPages()) {
        help.showTopic(topic.topic);
        // QVERIFY2 prints the page name if the file it points to cannot be opened.
        QFile page(help.page().toLocalFile());
        QVERIFY2(page.open(QIODevice::ReadOnly), topic.page);
        QCOMPARE(help.page().fileName(), QString::fromLatin1(topic.page));
        QCOMPARE(help.page().fragment(), QString::fromLatin1(topic.anchor));
        // The anchor must appear in the page in the form <a name="...">.
        const QString anchor = QStringLiteral("<a name=\"%1\">").arg(QLatin1String(topic.anchor));
        QVERIFY2(QString::fromUtf8(page.readAll()).contains(anchor), topic.anchor);
    }

    // The "?" of a dialog, here the game-number dialog's (F3), opens its own section.
    QUrl shown;
    // onModal gets the code to run on the dialog and the action that opens it. The outer call
    // handles the game-number dialog, and the inner one the help window opened from its help
    // button.
    kst::test::onModal(
        [&](QDialog& numbers) {
            kst::test::onModal([&](QDialog& opened) { shown = static_cast<HelpWindow&>(opened).page(); },
                               [&] { numbers.findChild<QPushButton*>(QStringLiteral("helpButton"))->click(); });
        },
        [&] { trigger("selectAction"); });
    // Checked after both dialogs have closed, from the URL captured inside.
    QCOMPARE(shown.fileName(), QStringLiteral("program.html"));
    QCOMPARE(shown.fragment(), QStringLiteral("game-number"));
}

// Creates the application and runs the slots in the order they are declared, with init before each
// test and each data row.
QTEST_MAIN(TstMenus)
#include "tst_menus.moc"
