// Customized and favourite games from the windows: customizing the game on the table and playing
// the new one, refusing names, deleting a customized game from the rules dialog and the browser,
// the favourites dialog and the Game menu's list starting a favourite.

#include "MainWindowHarness.h"

#include "shell/GameFolders.h"
#include "shell/CustomRulesDialog.h"
#include "shell/FavouritesDialog.h"
#include "engine/Moves.h"
#include "stats/Statistics.h"
#include "ui/AppContext.h"
#include "storage/CustomGames.h"
#include "storage/CustomRules.h"
#include "storage/Favourites.h"
#include "tests/support/CatalogueFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <fstream>

using namespace kst;
using kst::test::onModal;

namespace {

// Catalogue game ids that the tests start, compare with `currentGameId()` and use as the base game
// of the custom games they write.
constexpr int Freecell = 1;
constexpr int Klondike = 2;

// Opens in binary so the bytes land exactly as given, with no newline translation, and the default
// open mode replaces any earlier file; the temporary stream is flushed and closed at the end of
// the statement.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Finds a control in the dialog by object name; when it is missing, the name is logged before null
// is returned, so the test output shows which control was absent.
template <typename T>
T* childOf(QWidget& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

// The named widget may be a QLineEdit itself or a widget holding one, such as the NumberBox looked
// up by type further down; either way the text goes into that line edit.
void typeInto(QWidget& dialog, const char* name, const QString& text)
{
    auto* box = dialog.findChild<QWidget*>(QLatin1String(name));
    // QVERIFY inside this helper records the failure and returns from the helper only.
    QVERIFY(box);
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (!edit)
        edit = box->findChild<QLineEdit*>();
    QVERIFY(edit);
    edit->setText(text);
}

// OK in the rules dialog, and the name given in the name dialog that follows.
void storeAs(QDialog& rules, const QString& name)
{
    // `onModal` runs the first callable on the dialog opened by the second: clicking OK in the
    // rules dialog opens the name dialog modally, and the name is typed and confirmed there.
    onModal(
        [&name](QDialog& naming) {
            typeInto(naming, "nameEdit", name);
            naming.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        },
        [&rules] { childOf<QPushButton>(rules, "okButton")->click(); });
}

// Collects the text of every action in the menu, in menu order, so whole menus can be compared as
// one list.
QStringList menuCaptions(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* action : menu->actions())
        captions << action->text();
    return captions;
}

} // namespace

class TstCustomGames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_harness.prepare()); }
    void init();
    // The window is destroyed after each test, so `init` builds a fresh one on a freshly reset
    // harness.
    void cleanup() { m_window.reset(); }
    void customizeTheRunningGameAndPlayTheNewOne();
    void namesAreCheckedAndNoKeepsTheRunningGame();
    void aGameThatOffersNothingCannotBeCustomized();
    void deletingTheCustomizedGameOnTheTable();
    void deletingFromTheBrowser();
    void favouritesFromTheDialogToTheMenu();
    void aDamagedFileIsReportedOnceAndKept();
    void anAmpersandInAFavouriteIsShown();

private:
    bool startKlondike() { return m_window->startGame(Klondike, "Klondike", true); }
    // Runs the customize-rules dialog and hands it to `work`.
    void customize(const std::function<void(QDialog&)>& work)
    {
        onModal(work, [this] { action("customizeRulesAction")->trigger(); });
    }
    QAction* action(const char* name) { return m_window->findChild<QAction*>(QLatin1String(name)); }
    std::string customGamesPath() const { return m_harness.dataDir() + "/GAM_CUST.DAT"; }
    // Falls back to -1 when the store holds no number for the game id, which is what the tests
    // expect once the table is empty after a deletion.
    int currentGameId() { return int(numberOr(m_window->store().text(Fld::GameId), -1)); }
    // Every message-box text the harness has collected, with the newest last, so `back()` is the
    // latest question or refusal.
    std::vector<std::string> boxTexts() const { return m_harness.ports.messages.texts(); }

    test::MainWindowHarness m_harness;
    std::unique_ptr<MainWindow> m_window;
};

void TstCustomGames::init()
{
    m_harness.reset();
    m_window = m_harness.openWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->firstActivation(); // the browser answers with Freecell
    // Auto play is switched off whatever state the window opened with, so a move or a stock click
    // changes only what the test itself does.
    if (m_window->autoPlay())
        m_window->toggleAutoPlay();
    // "N" lets a new game start without the quit question; the favourites test sets "Y" to check
    // that question.
    m_window->store().setText(Fld::ConfirmQuitGame, "N");
}

void TstCustomGames::customizeTheRunningGameAndPlayTheNewOne()
{
    QVERIFY(startKlondike());
    customize([this](QDialog& dialog) {
        // The dialog title names the game on the table.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Customize rules [Klondike]"));
        auto* ok = childOf<QPushButton>(dialog, "okButton");
        QVERIFY(!ok->isEnabled()); // nothing changed yet
        QVERIFY(!childOf<QPushButton>(dialog, "deleteButton")->isEnabled());
        QVERIFY(childOf<QRadioButton>(dialog, "redealsUnlimitedRadio")->isChecked());
        QVERIFY(childOf<QRadioButton>(dialog, "kingOnlyRadio")->isChecked());

        // Changing one value is enough to enable OK.
        typeInto(dialog, "cardsShuffledEdit", QStringLiteral("3"));
        QVERIFY(ok->isEnabled());
        // With 2 redeals the label counts the first deal as well: 2 + 1 = 3 deals in all.
        childOf<QRadioButton>(dialog, "redealsSpecifiedRadio")->click();
        typeInto(dialog, "redealsNumberEdit", QStringLiteral("2"));
        QCOMPARE(childOf<QLabel>(dialog, "totalDealsLabel")->text(), QStringLiteral("(3 deals in all)"));
        childOf<QRadioButton>(dialog, "noneRadio")->click();

        // The queued Yes answers the question that follows storing the game, so the new game
        // starts at once.
        m_harness.ports.messages.queueAnswer(Answer::Yes); // start it now
        onModal(
            [](QDialog& name) {
                // The name dialog shows the base game's name, followed by a full stop.
                QCOMPARE(name.findChild<QLabel*>(QStringLiteral("gameNameLabel"))->text(), QStringLiteral("Klondike."));
                typeInto(name, "nameEdit", QStringLiteral("Klondike in threes"));
                name.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
                QVERIFY(!name.isVisible());
            },
            [ok] { ok->click(); });
        QVERIFY(!dialog.isVisible());
    });

    QCOMPARE(boxTexts().back(), std::string("Do you want to start the new game\rKlondike in threes\r"
                                            "now and quit the current game?"));
    // The first stored customized game takes the first custom code.
    QCOMPARE(currentGameId(), kFirstCustomCode);
    QCOMPARE(m_window->store().text(Fld::Game_name), std::string("Klondike in threes"));
    const CustomGameBase record = customGameBase(customGamesPath(), kFirstCustomCode);
    QCOMPARE(record.baseGameId, Klondike);
    // The file keeps the base game's id and an override string built from the dialog's choices.
    QCOMPARE(record.overrides, std::string("0030033"));

    // The new game plays by its rules: three cards a click, three deals, no card on an empty pile.
    const Game& game = m_window->session().game();
    QCOMPARE(int(game.rules[Rule::CardsPerStockClick]), 3);
    QCOMPARE(int(game.rules[Rule::Deals]), 3);
    QCOMPARE(int(game.rules[Rule::TableauEmptyRule + 6]), 0);
    // One stock press must move exactly the three cards set in the dialog.
    const int stock = game.pile(StockPile).size();
    QVERIFY(m_window->session().pressStock());
    QCOMPARE(game.pile(StockPile).size(), stock - 3);
    QVERIFY(m_window->windowTitle().startsWith(QStringLiteral("Kestrane 2000 [Klondike in threes]  [")));

    // It is listed among the customized games; customizing it again starts from its values and
    // makes a new game of Klondike.
    QTreeWidgetItem* folder = m_window->gameBrowser().findNode(BrowserCode::Customized);
    // Expanding the Customized folder gives access to its entries; the new game is its first
    // child.
    folder->setExpanded(true);
    QCOMPARE(folder->child(0)->text(0), QStringLiteral("Klondike in threes"));
    // Customizing a customized game loads its stored values and enables Delete, since the game can
    // be removed.
    customize([](QDialog& dialog) {
        QCOMPARE(dialog.findChild<NumberBox*>(QStringLiteral("cardsShuffledEdit"))->text(), QStringLiteral("3"));
        QVERIFY(childOf<QPushButton>(dialog, "deleteButton")->isEnabled());
        QVERIFY(childOf<QRadioButton>(dialog, "noneRadio")->isChecked());
        childOf<QRadioButton>(dialog, "anyCardRadio")->click();
        storeAs(dialog, QStringLiteral("Open Klondike"));
    });
    // The second stored game gets the next code, 8001, and its base is still Klondike rather than
    // the customized game it was made from.
    QCOMPARE(customGameBase(customGamesPath(), 8001).baseGameId, Klondike);
    QCOMPARE(customGameBase(customGamesPath(), 8001).overrides, std::string("0030032"));
}

void TstCustomGames::namesAreCheckedAndNoKeepsTheRunningGame()
{
    QVERIFY(startKlondike());
    // An existing custom game named "Mine" takes code 8000, so name clashes with stored games can
    // be tested and the next game gets 8001.
    writeFile(customGamesPath(), test::customGamesFile({{8000, "Mine", Klondike, "0010013"}}));
    customize([this](QDialog& dialog) {
        // With no redeals only the first deal is left, so the label reads 1 deal.
        childOf<QRadioButton>(dialog, "redealsNoneRadio")->click();
        QCOMPARE(childOf<QLabel>(dialog, "totalDealsLabel")->text(), QStringLiteral("(1 deal in all)"));
        // A box that holds more than digits is refused at OK, on its page.
        typeInto(dialog, "cardsShuffledEdit", QStringLiteral("2x"));
        childOf<QPushButton>(dialog, "okButton")->click();
        QCOMPARE(boxTexts().back(), std::string("Please type digits only."));
        QVERIFY(dialog.isVisible());
        // A valid value is typed back in, so the next OK goes on to the name dialog.
        typeInto(dialog, "cardsShuffledEdit", QStringLiteral("2"));

        // Each refused name keeps the name dialog open: too short, a catalogue name in a different
        // case, a stored custom name in a different case and with a trailing space, and a
        // character the file cannot hold.
        const struct {
            QString typed;
            const char* refusal;
        } names[] = {{QStringLiteral("ab"), "Please enter at least 3 characters."},
                     {QStringLiteral("KLONDIKE"), "This game name already exists."},
                     {QStringLiteral("mine "), "This game name already exists."},
                     {QStringLiteral("Snow \u2603"), "The name holds characters that cannot be stored."}};
        onModal(
            [&](QDialog& name) {
                for (const auto& n : names) {
                    typeInto(name, "nameEdit", n.typed);
                    name.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
                    QVERIFY(name.isVisible());
                    QCOMPARE(boxTexts().back(), std::string(n.refusal));
                }
                // Spaces around the name are trimmed before storing, as the stored name "Two at a
                // time" shows.
                typeInto(name, "nameEdit", QStringLiteral("  Two at a time  "));
                name.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            },
            [&dialog] { childOf<QPushButton>(dialog, "okButton")->click(); });
    });
    // No to starting it: Klondike goes on, the new game waits in the browser.
    QCOMPARE(currentGameId(), Klondike);
    QVERIFY(m_window->gameInProgress());
    // Code 8000 belongs to "Mine", so the new game takes 8001.
    QCOMPARE(customGameName(customGamesPath(), 8001), std::string("Two at a time"));
    QCOMPARE(customGameBase(customGamesPath(), 8001).overrides, std::string("0020001"));

    // Cancel in the name dialog leaves the rules dialog open; Cancel there stores nothing.
    customize([](QDialog& dialog) {
        childOf<QRadioButton>(dialog, "noneRadio")->click();
        // Rejecting the name dialog returns to the rules dialog, which is still open.
        onModal([](QDialog& name) { name.reject(); }, [&dialog] { childOf<QPushButton>(dialog, "okButton")->click(); });
        QVERIFY(dialog.isVisible());
    });
    // Only "Mine" and "Two at a time" remain in the file; the abandoned attempt added nothing.
    QCOMPARE(customGames(customGamesPath()).codes.size(), std::size_t(2));
}

void TstCustomGames::aGameThatOffersNothingCannotBeCustomized()
{
    const GameCatalogue& catalogue = m_window->appContext().catalogue;
    // Finds the first catalogue game whose customize offer has nothing set; the test needs at
    // least one such game.
    int plain = -1;
    for (const CatalogueGame& game : catalogue.games())
        if (!customizeOffer(catalogue, game.gameId).any()) {
            plain = game.gameId;
            break;
        }
    QVERIFY(plain >= 0);
    QVERIFY(m_window->startGame(plain, catalogue.gameName(plain), true));
    customize([](QDialog& dialog) {
        // Every rule control must exist and be disabled; QVERIFY2 reports the name of any control
        // that fails.
        for (const char* name : {"cardsShuffledEdit", "redealsUnlimitedRadio", "redealsSpecifiedRadio", "redealsNoneRadio",
                                 "redealsNumberEdit", "anyCardRadio", "kingOnlyRadio", "noneRadio"}) {
            auto* control = dialog.findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(control && !control->isEnabled(), name);
        }
        // No empty-pile choice is checked, since none applies to this game.
        for (const char* name : {"anyCardRadio", "kingOnlyRadio", "noneRadio"})
            QVERIFY2(!childOf<QRadioButton>(dialog, name)->isChecked(), name);
        QVERIFY(!childOf<QPushButton>(dialog, "okButton")->isEnabled());
    });
}

void TstCustomGames::deletingTheCustomizedGameOnTheTable()
{
    writeFile(customGamesPath(), test::customGamesFile({{8000, "Mine", Klondike, "0030013"}}));
    // Marking the custom game as a favourite lets the test check that deleting it also removes it
    // from favourites and from the menu.
    m_window->config().writeText("Favourite Games", "Game000", "Mine");
    QVERIFY(m_window->startGame(8000, "Mine", true));
    // One legal move puts the game in progress, so leaving it is recorded in the statistics.
    m_window->session().play(legalMoves(m_window->session().game()).front(), MoveOrigin::Clicked);

    // Declined: nothing goes. Agreed: the game leaves the table, and the browser asks for the next
    // (its standing answer starts a catalogue game).
    customize([this](QDialog& dialog) {
        // No answer is queued, so the confirmation is declined: nothing is deleted and the dialog
        // stays open.
        childOf<QPushButton>(dialog, "deleteButton")->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(boxTexts().back(), std::string("Are you sure you want to delete this customized game\rMine?\r"
                                                "Note: the statistics for this game will also be deleted."));
        m_harness.ports.messages.queueAnswer(Answer::Yes);
        childOf<QPushButton>(dialog, "deleteButton")->click();
        QVERIFY(!dialog.isVisible());
        // Still inside the dialog callback, the table is already empty and New is disabled.
        QCOMPARE(currentGameId(), -1);
        QVERIFY(!m_window->session().hasGame());
        QVERIFY(!action("newAction")->isEnabled());
    });
    // After the dialog closes, the browser's standing answer has started a catalogue game, whose
    // id is below the first custom code.
    QVERIFY(currentGameId() >= 0 && currentGameId() < kFirstCustomCode);
    QCOMPARE(customGames(customGamesPath()).codes.size(), std::size_t(0));
    QVERIFY(readFavourites(m_window->config()).empty());
    QVERIFY(!m_window->findChild<QMenu*>(QStringLiteral("favouritesMenu")));
    // The game it left was recorded, then cleared with the rest.
    AppContext& stats = m_window->appContext();
    // The statistics for code 8000 were cleared along with the game, so its lost count reads zero.
    QCOMPARE(readStatistics(stats.files, stats.store, 8000, stats.store.text(Fld::UserDefault)).record.lost,
             0LL);

    // The next game gets the code again.
    QVERIFY(startKlondike());
    customize([](QDialog& dialog) {
        childOf<QRadioButton>(dialog, "noneRadio")->click();
        storeAs(dialog, QStringLiteral("Mine again"));
    });
    // With the file empty again, the first custom code is handed out once more.
    QCOMPARE(customGameCode(customGamesPath(), "Mine again"), kFirstCustomCode);
}

void TstCustomGames::deletingFromTheBrowser()
{
    writeFile(customGamesPath(),
              test::customGamesFile({{8000, "Mine", Klondike, "0030013"}, {8001, "Other", Freecell, "0010010"}}));
    QVERIFY(m_window->startGame(8000, "Mine", true));
    GameBrowserDialog& browser = m_window->gameBrowser();
    browser.show();
    // Rebuilding reads the file written above into the browser's Customized folder.
    browser.rebuildCustomized();
    // Selects the custom game in the tree and presses Delete on it, as a user would.
    const auto deleteSelected = [&](int code) {
        browser.selectGame(code, BrowserCode::Customized);
        QTest::keyClick(browser.findChild<QTreeWidget*>(QStringLiteral("gamesTree")), Qt::Key_Delete);
    };
    m_harness.ports.messages.queueAnswer(Answer::Yes);
    // Deleting a game that is not on the table asks the plain question and leaves the table alone.
    deleteSelected(8001);
    QCOMPARE(boxTexts().back(), std::string("Are you sure you want to delete this customized game\rOther?\r"
                                            "Note: the statistics for this game will also be deleted."));
    QCOMPARE(currentGameId(), 8000); // another game: the table stays
    QCOMPARE(customGames(customGamesPath()).codes, std::vector<int>{8000});

    // For the game being played the question is different, and No keeps both the game and the
    // table.
    m_harness.ports.messages.queueAnswer(Answer::No);
    deleteSelected(8000);
    QCOMPARE(boxTexts().back(), std::string("You are now playing Mine.\rAre you sure you want to delete this game?\r"
                                            "Note: the statistics for this game will also be deleted."));
    QCOMPARE(currentGameId(), 8000);
    m_harness.ports.messages.queueAnswer(Answer::Yes);
    deleteSelected(8000);
    QCOMPARE(currentGameId(), -1);
    QTreeWidgetItem* folder = browser.findNode(BrowserCode::Customized);
    // An empty Customized folder shows a placeholder entry instead of a game.
    QCOMPARE(folder->child(0)->text(0), QStringLiteral("(How to customize a game)"));
    browser.hide();
}

void TstCustomGames::favouritesFromTheDialogToTheMenu()
{
    writeFile(customGamesPath(), test::customGamesFile({{8000, "My Klondike", Klondike, "0030013"}}));
    // Stored out of order, with a game that is gone.
    m_window->config().writeText("Favourite Games", "Game000", "Spider");
    m_window->config().writeText("Favourite Games", "Game001", "Deleted long ago");
    m_window->config().writeText("Favourite Games", "Game002", "canfield");
    m_window->rebuildFavouritesMenu();
    auto* list = m_window->findChild<QMenu*>(QStringLiteral("favouritesMenu"));
    QVERIFY(list);
    // The menu drops the unknown name, keeps the stored order and shows the catalogue spelling.
    QCOMPARE(menuCaptions(list), (QStringList{QStringLiteral("Spider"), QStringLiteral("Canfield")}));

    onModal(
        [](QDialog& dialog) {
            auto& favourites = static_cast<FavouritesDialog&>(dialog);
            // The dialog lists favourites sorted, and its list of all games leaves out games that
            // are already favourites.
            QCOMPARE(favourites.favourites(), (QStringList{QStringLiteral("Canfield"), QStringLiteral("Spider")}));
            QVERIFY(!favourites.allGames().contains(QStringLiteral("Spider")));
            QVERIFY(favourites.allGames().contains(QStringLiteral("My Klondike")));
            auto* all = childOf<QListWidget>(dialog, "allList");
            for (const char* name : {"Freecell", "My Klondike"})
                all->findItems(QLatin1String(name), Qt::MatchExactly).front()->setSelected(true);
            childOf<QPushButton>(dialog, "addButton")->click();
            // A double click moves a favourite back.
            auto* chosen = childOf<QListWidget>(dialog, "selectedList");
            QListWidgetItem* spider = chosen->findItems(QStringLiteral("Spider"), Qt::MatchExactly).front();
            chosen->clearSelection();
            spider->setSelected(true);
            // The signal is emitted directly instead of simulating a mouse double click.
            emit chosen->itemDoubleClicked(spider);
            QCOMPARE(favourites.favourites(), (QStringList{QStringLiteral("Canfield"), QStringLiteral("Freecell"),
                                                           QStringLiteral("My Klondike")}));
            QVERIFY(favourites.allGames().contains(QStringLiteral("Spider")));
            childOf<QPushButton>(dialog, "okButton")->click();
        },
        [this] { action("favoriteGamesAction")->trigger(); });
    // OK writes the dialog's sorted list to the configuration.
    QCOMPARE(readFavourites(m_window->config()), (std::vector<std::string>{"Canfield", "Freecell", "My Klondike"}));
    list = m_window->findChild<QMenu*>(QStringLiteral("favouritesMenu"));
    QCOMPARE(menuCaptions(list),
             (QStringList{QStringLiteral("Canfield"), QStringLiteral("Freecell"), QStringLiteral("My Klondike")}));
    QTreeWidgetItem* folder = m_window->gameBrowser().findNode(BrowserCode::Favourites);
    folder->setExpanded(true);
    // The browser's Favourites folder lists the same three games.
    QCOMPARE(folder->childCount(), 3);

    // One click starts a favourite, remembered as the game to open next time; leaving the game in
    // progress is asked first.
    m_window->store().setText(Fld::ConfirmQuitGame, "Y");
    // The third entry is "My Klondike"; with confirmation on and no answer queued, the quit
    // question is declined and the Freecell game started by `init` goes on.
    list->actions().at(2)->trigger();
    QCOMPARE(boxTexts().back(), std::string("Quit this game?"));
    QCOMPARE(currentGameId(), Freecell);
    m_harness.ports.messages.queueAnswer(Answer::Ok);
    list->actions().at(2)->trigger();
    QCOMPARE(currentGameId(), 8000);
    // Starting from the menu records the game in the preferences as the one to open next time.
    QCOMPARE(m_window->config().readText("Preference", "Game_TreeNum", ""), std::string("-30"));
    QCOMPARE(m_window->config().readText("Preference", "Game_Name", ""), std::string("My Klondike"));

    // Removing them all takes the list and its separator out of the menu.
    const int items = int(m_window->findChild<QMenu*>(QStringLiteral("gameMenu"))->actions().size());
    onModal(
        [](QDialog& dialog) {
            childOf<QPushButton>(dialog, "removeAllButton")->click();
            QVERIFY(static_cast<FavouritesDialog&>(dialog).favourites().isEmpty());
            childOf<QPushButton>(dialog, "okButton")->click();
        },
        [this] { action("favoriteGamesPopupAction")->trigger(); });
    QVERIFY(!m_window->findChild<QMenu*>(QStringLiteral("favouritesMenu")));
    QCOMPARE(int(m_window->findChild<QMenu*>(QStringLiteral("gameMenu"))->actions().size()), items - 2);
    QCOMPARE(folder->child(0)->text(0), QStringLiteral("(Double click to customize)"));
}

void TstCustomGames::aDamagedFileIsReportedOnceAndKept()
{
    // A valid file followed by a line that cannot be read.
    const std::string damaged = test::customGamesFile({{8000, "Good", Klondike, "0030013"}}) + "XXXXBroken\r\n";
    // The window is closed and the harness reset before the file is written, so the new window
    // reads the damaged file when it opens.
    m_window.reset();
    m_harness.reset();
    writeFile(customGamesPath(), damaged);
    m_window = m_harness.openWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->firstActivation();
    const std::string report = "Damaged customized games in GAM_CUST.DAT were left out (at line 32).";
    // The file is read again by the rebuild and by opening the browser, yet the report must appear
    // only once.
    m_window->gameBrowser().rebuildCustomized();
    m_window->openGameBrowser();
    const std::vector<std::string> texts = boxTexts();
    QCOMPARE(std::count(texts.begin(), texts.end(), report), 1L);
    std::ifstream in(customGamesPath(), std::ios::binary);
    // The damaged file is left exactly as written, byte for byte.
    QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
}

void TstCustomGames::anAmpersandInAFavouriteIsShown()
{
    writeFile(customGamesPath(), test::customGamesFile({{8000, "Fish & Chips", Klondike, "0030013"}}));
    m_window->config().writeText("Favourite Games", "Game000", "Fish & Chips");
    m_window->rebuildFavouritesMenu();
    QAction* item = m_window->findChild<QMenu*>(QStringLiteral("favouritesMenu"))->actions().front();
    QCOMPARE(item->text(), QStringLiteral("Fish && Chips")); // drawn as "Fish & Chips", no mnemonic
    // Confirmation is off from `init`, so the game starts without a question.
    item->trigger();
    QCOMPARE(currentGameId(), 8000);
}

KST_UI_TEST_MAIN(TstCustomGames)
#include "tst_customgames.moc"
