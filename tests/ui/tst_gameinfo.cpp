// Game information, the rules help of a customized game beside its base game, and the Tip of the
// Day with its start-up switch.

#include "MainWindowHarness.h"

#include "shell/HelpWindow.h"
#include "shell/TipsDialog.h"
#include "stats/Statistics.h"
#include "ui/AppContext.h"
#include "tests/support/CatalogueFiles.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <fstream>

using namespace kst;
using kst::test::onModal;

namespace {

// Game id passed to startGame for Klondike and used as the base of the custom game; the rules
// checks expect its help page path to end in 0002.html.
constexpr int Klondike = 2;

QString labelText(QDialog& dialog, const char* name)
{
    // Looks the label up by object name anywhere under the dialog, not only among its direct
    // children.
    auto* label = dialog.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

// Qt Test runs init before each slot and cleanup after it, so every slot gets a freshly opened
// window on reset data; only initTestCase runs once.
class TstGameInfo : public QObject
{
    Q_OBJECT

private slots:
    // A failed prepare stops the whole test case, because no window could be opened without it.
    void initTestCase() { QVERIFY(m_harness.prepare()); }
    void init();
    // Dropping the window here means the next init opens a new one instead of reusing state left
    // by the previous slot.
    void cleanup() { m_window.reset(); }
    void informationOfTheGameOnTheTable();
    void rulesOfACustomizedGame();
    void tipsGoRoundAndRememberTheSwitch();
    void helpPagesFromF1AndTheKeyboard();

private:
    // The window must be exposed before firstActivation, which is what shows start-up dialogs and
    // puts a game on the table.
    void open()
    {
        m_window = m_harness.openWindow();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->firstActivation();
        // With ConfirmQuitGame at "N", startGame and the actions later in a slot do not stop on a
        // question that nothing would answer.
        m_window->store().setText(Fld::ConfirmQuitGame, "N");
    }
    // Finds a QAction by object name among the window's descendants; the result is null when there
    // is none.
    QAction* action(const char* name) { return m_window->findChild<QAction*>(QLatin1String(name)); }

    test::MainWindowHarness m_harness;
    // Owned here and replaced in tipsGoRoundAndRememberTheSwitch to simulate a second start on the
    // same data.
    std::unique_ptr<MainWindow> m_window;
};

void TstGameInfo::init()
{
    // Resetting the harness before open makes every slot see the same starting data, whatever the
    // previous slot wrote.
    m_harness.reset();
    open();
}

void TstGameInfo::informationOfTheGameOnTheTable()
{
    QVERIFY(m_window->startGame(Klondike, "Klondike", true));
    // onModal gets two callables: the first inspects the dialog while it is modal, and the second
    // triggers what opens it.
    onModal(
        [](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Klondike"));
            // On freshly reset data, no Klondike result has been recorded yet, so all three counts
            // read zero.
            for (const char* name : {"playedLabel", "wonLabel", "lostLabel"})
                QCOMPARE(labelText(dialog, name), QStringLiteral("0"));
        },
        [this] { action("gameInformationAction")->trigger(); });

    AppContext& stats = m_window->appContext();
    const std::string player = stats.store.text(Fld::UserDefault);
    // One win and one loss are recorded for the default player, so the next dialog must show 2
    // played, 1 won and 1 lost.
    recordResult(stats.files, stats.store, Klondike, player, true, 30);
    recordResult(stats.files, stats.store, Klondike, player, false, 30);
    onModal(
        [](QDialog& dialog) {
            QCOMPARE(labelText(dialog, "playedLabel"), QStringLiteral("2"));
            QCOMPARE(labelText(dialog, "wonLabel"), QStringLiteral("1"));
            QCOMPARE(labelText(dialog, "lostLabel"), QStringLiteral("1"));
        },
        [this] { action("gameInformationPopupAction")->trigger(); });

    // Without a game there is nothing to tell.
    m_window->enterNoGameState();
    // enterNoGameState leaves nothing for the dialog to describe, so its action must be disabled.
    QVERIFY(!action("gameInformationAction")->isEnabled());
}

void TstGameInfo::rulesOfACustomizedGame()
{
    // The temporary stream is flushed and closed at the end of this statement, so the custom games
    // file is complete before startGame reads it.
    std::ofstream(m_harness.dataDir() + "/GAM_CUST.DAT", std::ios::binary)
        << test::customGamesFile({{8000, "Quick Klondike", Klondike, "003-013"}});
    // Id 8000 is the custom entry just written, whose base game is Klondike.
    QVERIFY(m_window->startGame(8000, "Quick Klondike", true));
    // The nested check sets this flag, so a rules window that never opened fails the test instead
    // of passing silently.
    bool baseRulesShown = false;
    onModal(
        [&](QDialog& help) {
            // Panels ending in 1 describe the customized game and those ending in 2 describe its
            // base game, side by side.
            QCOMPARE(help.windowTitle(), QStringLiteral("Help [Quick Klondike]"));
            QCOMPARE(labelText(help, "gameFromLabel"), QStringLiteral("Klondike"));
            QCOMPARE(labelText(help, "nameLabel1"), QStringLiteral("Quick Klondike"));
            QCOMPARE(labelText(help, "nameLabel2"), QStringLiteral("Klondike"));
            QCOMPARE(labelText(help, "cardShuffledPanel1"), QStringLiteral("3"));
            QCOMPARE(labelText(help, "cardShuffledPanel2"), QStringLiteral("1"));
            QCOMPARE(labelText(help, "redealsPanel1"), QStringLiteral("Unlimited"));
            QCOMPARE(labelText(help, "redealsPanel2"), QStringLiteral("Unlimited"));
            QCOMPARE(labelText(help, "tableauFirstCardPanel1"), QStringLiteral("None"));
            QCOMPARE(labelText(help, "tableauFirstCardPanel2"), QStringLiteral("King only"));
            QCOMPARE(labelText(help, "gameFromLabel2"), QStringLiteral("Click this button to view Klondike rules"));
            // The nested onModal runs inside the help dialog's check, because the rules window
            // opens from a button on that still-modal dialog.
            onModal(
                [&](QDialog& rules) {
                    QCOMPARE(rules.objectName(), QStringLiteral("helpWindow"));
                    // The static_cast relies on the object name checked just above to know this
                    // dialog is the HelpWindow.
                    QVERIFY(static_cast<HelpWindow&>(rules).page().path().endsWith(QStringLiteral("0002.html")));
                    baseRulesShown = true;
                },
                [&help] { help.findChild<QPushButton*>(QStringLiteral("rulesButton"))->click(); });
        },
        [this] { action("rulesAction")->trigger(); });
    QVERIFY(baseRulesShown);
}

void TstGameInfo::tipsGoRoundAndRememberTheSwitch()
{
    // Index 26 is beyond the last tip, so the dialog wraps to tip 0, as the first check expects.
    m_window->config().writeNumber("Preference", "Tips_Num", 26);
    m_window->config().writeText("Preference", "Tips_StartUp", "Y");
    onModal(
        [](QDialog& dialog) {
            auto& tips = static_cast<TipsDialog&>(dialog);
            QCOMPARE(tips.tipShown(), 0); // after the last, the first
            QVERIFY(tips.tipText().startsWith(QStringLiteral("You can open one of the last games")));
            // Going back from tip 0 wraps to the last tip; two steps forward then pass through 0
            // and land on 1.
            tips.previousTip();
            QCOMPARE(tips.tipShown(), TipsDialog::tipCount() - 1);
            tips.nextTip();
            tips.nextTip();
            QCOMPARE(tips.tipShown(), 1);
            auto* startUp = dialog.findChild<QCheckBox*>(QStringLiteral("startUpCheck"));
            QVERIFY(startUp->isChecked());
            startUp->setChecked(false);
            // Escape closes the dialog, and the config reads below show that the tip index and the
            // cleared switch are saved even so.
            QTest::keyClick(&dialog, Qt::Key_Escape);
        },
        [this] { action("tipsAction")->trigger(); });
    QCOMPARE(m_window->config().readText("Preference", "Tips_Num", ""), std::string("1"));
    QCOMPARE(m_window->config().readText("Preference", "Tips_StartUp", ""), std::string("N"));

    // Switched on, the tip opens by itself at the next start, before the game browser.
    m_window->config().writeText("Preference", "Tips_StartUp", "Y");
    // The new window is not yet activated, so the start-up tip opens only from the firstActivation
    // trigger below.
    m_window = m_harness.openWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    onModal(
        [](QDialog& dialog) {
            auto* tips = qobject_cast<TipsDialog*>(&dialog);
            QVERIFY(tips);
            // Tip 1 was saved, and the next start shows the following tip, 2.
            QCOMPARE(tips->tipShown(), 2);
        },
        [this] { m_window->firstActivation(); });
    QVERIFY(m_window->gameInProgress()); // the browser followed
}

void TstGameInfo::helpPagesFromF1AndTheKeyboard()
{
    // F1 opens the page of the game on the table beside it, and the help stays open while playing.
    QVERIFY(m_window->startGame(Klondike, "Klondike", true));
    // F1 is bound to the rules action itself, so triggering the action tests the same path as the
    // key.
    QCOMPARE(action("rulesAction")->shortcut(), QKeySequence(Qt::Key_F1));
    action("rulesAction")->trigger();
    // Unlike the modal dialogs above, the help window stays open after trigger returns, so the
    // window can hand it over directly.
    HelpWindow* help = m_window->helpWindow();
    QVERIFY(help && help->isVisible());
    QVERIFY(help->page().path().endsWith(QStringLiteral("games/0002.html")));
    QVERIFY(help->pageText().contains(QStringLiteral("Klondike")));
    QVERIFY(help->pageText().contains(QStringLiteral("Aim:")));

    // The keyboard alone: find a game, open it, go back and forward.
    QTest::keySequence(help, QKeySequence::Find);
    auto* search = help->findChild<QLineEdit*>(QStringLiteral("searchEdit"));
    QTest::keyClicks(search, QStringLiteral("spider"));
    // Down moves from the search text to the first match, and Return opens it.
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Return);
    QVERIFY2(help->pageText().contains(QStringLiteral("Spider")), qPrintable(help->page().toString()));
    const QUrl spiderPage = help->page();
    // An empty local-file URL would mean no page was loaded, which would make the back and forward
    // comparisons meaningless.
    QVERIFY(spiderPage != QUrl::fromLocalFile(QString()));
    // Back returns to the Klondike page that F1 opened, and forward must restore exactly the
    // Spider URL saved above.
    help->findChild<QToolButton*>(QStringLiteral("backButton"))->click();
    QVERIFY(help->page().path().endsWith(QStringLiteral("games/0002.html")));
    help->findChild<QToolButton*>(QStringLiteral("forwardButton"))->click();
    QCOMPARE(help->page(), spiderPage);
    // The contents page and its link to the list of every game.
    help->showProgram();
    QVERIFY(help->pageText().contains(QStringLiteral("Playing Kestrane 2000")));
    help->showIndex();
    QVERIFY(help->pageText().contains(QStringLiteral("Freecell")));
    help->close();
}

KST_UI_TEST_MAIN(TstGameInfo)
#include "tst_gameinfo.moc"
