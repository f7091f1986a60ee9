// The game browser: every catalogue game in every folder it belongs to, the placeholders, the
// description of catalogue and customized games, the folder remembered for the next run, and
// choosing a game by typing its name or with the keys of the tree alone.

#include "MainWindowHarness.h"

#include "shell/GameFolders.h"
#include "shell/HelpWindow.h"
#include "ui/AppContext.h"
#include "tests/support/CatalogueFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>

#include <algorithm>
#include <fstream>
#include <set>

using namespace kst;
using kst::test::onModal;

namespace {

constexpr int Freecell = 1;
constexpr int Klondike = 2;
constexpr int Spider = 6;

// Reads the game code kept in each direct child's Qt::UserRole, in the order the tree shows them,
// so callers can check membership after sorting and spot duplicates in the unsorted list.
std::vector<int> childCodes(const QTreeWidgetItem* folder)
{
    std::vector<int> codes;
    for (int i = 0; i < folder->childCount(); ++i)
        codes.push_back(folder->child(i)->data(0, Qt::UserRole).toInt());
    return codes;
}

// Column 0 captions of the direct children in display order, used both for the name-order check
// and for the exact placeholder captions.
QStringList childCaptions(const QTreeWidgetItem* folder)
{
    QStringList captions;
    for (int i = 0; i < folder->childCount(); ++i)
        captions << folder->child(i)->text(0);
    return captions;
}

// Binary mode keeps the bytes, line endings included, exactly as given; the temporary stream is
// closed at the end of the statement, so the file is complete before the next line reads it.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

// Every slot starts from init's freshly reset harness and new window, and cleanup drops the
// window, so config written by one test is not seen by the next.
class TstGameBrowser : public QObject
{
    Q_OBJECT

private slots:
    // A failed QVERIFY in initTestCase skips every test function, so nothing runs without a
    // prepared harness.
    void initTestCase() { QVERIFY(m_harness.prepare()); }
    void init();
    void cleanup() { m_window.reset(); }
    void everyGameIsInEveryFolderItBelongsTo();
    void placeholdersFavouritesAndCustomizedGames();
    void descriptions_data();
    void descriptions();
    void theBrowserDescribesAndPreviewsTheSelectedGame();
    void theChosenFolderOpensAtTheNextRun();
    void typingPartOfANameFindsAndStartsTheGame();
    void enterStartsTheBestMatch_data();
    void enterStartsTheBestMatch();
    void theTreeAloneChoosesAGameWithTheKeyboard();
    void okWantsAGameAndCancelAtTheStartLeavesNoGame();

private:
    // Dereferences m_window unchecked, so it relies on init or the test itself having opened a
    // window.
    GameBrowserDialog& browser() { return m_window->gameBrowser(); }
    template <typename T>
    T* child(const char* name)
    {
        // Looks the widget up by object name among the browser's descendants; the result is null
        // when no widget of that name and type exists, and the callers below use it directly.
        return browser().findChild<T*>(QLatin1String(name));
    }
    QString text(const char* label) { return child<QLabel>(label)->text(); }
    // The customized games file in the harness data folder, read by both GameCatalogue and
    // GameFolders.
    std::string customGamesPath() const { return m_harness.dataDir() + "/GAM_CUST.DAT"; }

    test::MainWindowHarness m_harness;
    std::unique_ptr<MainWindow> m_window;
};

void TstGameBrowser::init()
{
    // The harness is reset before the window is made, so the window starts from the reset data
    // folder.
    m_harness.reset();
    m_harness.answers.browser = false;
    m_window = m_harness.openWindow();
}

void TstGameBrowser::everyGameIsInEveryFolderItBelongsTo()
{
    browser().show();
    const GameCatalogue& catalogue = m_window->appContext().catalogue;
    QVERIFY(catalogue.games().size() > 50);
    std::map<int, int> foldersOfGame;
    // Fixed, Favourites and Customized folders are skipped because their children do not come from
    // the catalogue's rules; the placeholder test covers the last two.
    for (const BrowserFolder& folder : browserFolders()) {
        if (folder.content == FolderContent::Fixed || folder.content == FolderContent::Favourites
            || folder.content == FolderContent::Customized)
            continue;
        QTreeWidgetItem* node = browser().findNode(folder.code);
        QVERIFY(node);
        // Expand, collapse, expand: a folder that filled its children a second time would list
        // each code twice, which the set check below catches.
        node->setExpanded(true);
        node->setExpanded(false);
        node->setExpanded(true); // expanding again adds nothing
        const std::vector<int> listed = childCodes(node);

        std::vector<int> expected;
        // expected is built in catalogue order but compared with the sorted listing, so the check
        // also needs catalogue.games() to run in ascending gameId order.
        for (const CatalogueGame& game : catalogue.games()) {
            const auto list = catalogue.gameList(folder.list);
            // Rule 0 is read as rule 1 so readRuleValues always gets a real rule index; the value
            // only matters for RuleValue folders, and values[0] is the one rule asked for.
            const int value = catalogue.readRuleValues(game.gameId, {folder.rule == 0 ? 1 : folder.rule}).values[0];
            const bool belongs = folder.content == FolderContent::All
                || (folder.content == FolderContent::New && game.isNew)
                || (folder.content == FolderContent::Category && game.category == folder.category)
                || (folder.content == FolderContent::RuleValue && value == folder.value)
                || (folder.content == FolderContent::List && std::count(list.begin(), list.end(), game.gameId) > 0);
            if (belongs)
                expected.push_back(game.gameId);
        }
        // Codes are compared after sorting, since the tree orders by name; the name order itself
        // is checked separately below.
        std::vector<int> sorted = listed;
        std::sort(sorted.begin(), sorted.end());
        QVERIFY2(sorted == expected, folder.caption);
        QVERIFY2(std::set<int>(listed.begin(), listed.end()).size() == listed.size(), folder.caption);
        // Shown by name.
        const QStringList captions = childCaptions(node);
        // Neighbours are compared ignoring case, so "forty thieves" before "Freecell" passes, just
        // as "Forty Thieves" would.
        for (int i = 1; i < captions.size(); ++i)
            QVERIFY2(captions[i - 1].compare(captions[i], Qt::CaseInsensitive) <= 0, qPrintable(captions[i]));
        for (const int id : listed)
            ++foldersOfGame[id];
    }
    // All games, a type and the four groups at least: no game falls out of a group.
    for (const CatalogueGame& game : catalogue.games())
        QVERIFY2(foldersOfGame[game.gameId] >= 6, game.name.c_str());
    // A few the catalogue is known for.
    QVERIFY(childCaptions(browser().findNode(BrowserCode::Selected)).contains(QStringLiteral("Freecell")));
    QVERIFY(childCaptions(browser().findNode(-202050)).contains(QStringLiteral("Spider")));
    QVERIFY(browser().findNode(BrowserCode::NewGames)->text(0).endsWith(QStringLiteral(" (vers.4.3)")));
}

void TstGameBrowser::placeholdersFavouritesAndCustomizedGames()
{
    browser().show();
    QTreeWidgetItem* customized = browser().findNode(BrowserCode::Customized);
    QTreeWidgetItem* favourites = browser().findNode(BrowserCode::Favourites);
    // With no customized games and no favourites each folder holds a single placeholder item
    // instead of games.
    customized->setExpanded(true);
    favourites->setExpanded(true);
    QCOMPARE(childCaptions(customized), QStringList{QStringLiteral("(How to customize a game)")});
    QCOMPARE(childCaptions(favourites), QStringList{QStringLiteral("(Double click to customize)")});
    auto* tree = child<QTreeWidget>("gamesTree");
    // Double-clicking the customize placeholder shows the how-to message as the only message so
    // far, and starts nothing.
    emit tree->itemDoubleClicked(customized->child(0), 0);
    QCOMPARE(m_harness.ports.messages.shown().size(), std::size_t(1));
    QVERIFY(m_harness.ports.messages.shown().back().text.starts_with("To customize a game:\r"));
    // Nothing to choose among the placeholders.
    tree->setCurrentItem(favourites->child(0));
    // A placeholder is not a game, so OK stays disabled while it is current.
    QVERIFY(!child<QPushButton>("okButton")->isEnabled());

    // A customized game, and favourites naming it, a catalogue game and a game that is gone.
    writeFile(customGamesPath(), test::customGamesFile({{8000, "My Klondike", Klondike, "001-013"}}));
    // Favourites are stored by name under numbered keys; the lowercase "klondike" must still
    // resolve to the catalogue's Klondike, and "No such game" must be dropped.
    for (const auto& [key, name] : {std::pair{"Game000", "klondike"}, {"Game001", "No such game"},
                                    {"Game002", "My Klondike"}})
        m_window->config().writeText("Favourite Games", key, name);
    // Both folders are rebuilt so they pick up the files just written.
    browser().rebuildCustomized();
    browser().rebuildFavourites();
    QCOMPARE(childCaptions(customized), QStringList{QStringLiteral("My Klondike")});
    QCOMPARE(childCaptions(favourites), (QStringList{QStringLiteral("Klondike"), QStringLiteral("My Klondike")}));
    // Favourites keep the key order and mix a catalogue code with a customized one.
    QCOMPARE(childCodes(favourites), (std::vector<int>{Klondike, 8000}));
    // Still the single message from the double-click: dropping the missing favourite adds none.
    QVERIFY(m_harness.ports.messages.shown().size() == 1); // a favourite that is gone goes quietly
}

void TstGameBrowser::descriptions_data()
{
    // browserValues and expected list skill and chance in opposite orders; the mapping in
    // descriptions() puts each value on its rule.
    QTest::addColumn<int>("deckSize");
    QTest::addColumn<int>("deals");
    QTest::addColumn<QVector<int>>("browserValues"); // time, difficulty, skill, chance, odds won, odds played
    QTest::addColumn<QStringList>("expected");        // time, difficulty, chance, skill, decks, redeals

    // Decks are deckSize/52 in whole decks (104 gives 2, 78 gives 1); deals -1 means unlimited,
    // and deals above one give deals less one redeals (3 gives 2), with 0 or 1 deal giving "0".
    // Odds of 82 won in 96 played read as about 85 %, since 8200/96 is 85.4; with none played no
    // percentage is shown.
    QTest::newRow("two decks, unlimited redeals, odds")
        << 104 << -1 << QVector<int>{2, 0, 4, 1, 82, 96}
        << QStringList{"Quick", "Easy", "High (about 85 %, measured on 96 deals)", "Chance only", "2", "Unlimited"};
    QTest::newRow("a deck and a half counts one, no deals")
        << 78 << 0 << QVector<int>{0, 2, 0, 4, 0, 0} << QStringList{"Long", "Hard", "Very low", "Difficult", "1", "0"};
    QTest::newRow("three deals are two redeals")
        << 52 << 3 << QVector<int>{1, 1, 2, 2, 5, 0} << QStringList{"Medium", "Medium", "Medium", "Moderate", "1", "2"};
    QTest::newRow("values out of range read as nothing")
        << 52 << 1 << QVector<int>{7, -1, 9, 5, 0, 0} << QStringList{"", "", "", "", "1", "0"};
}

void TstGameBrowser::descriptions()
{
    QFETCH(int, deckSize);
    QFETCH(int, deals);
    QFETCH(QVector<int>, browserValues);
    QFETCH(QStringList, expected);
    const std::vector<test::TestGame> games = {{5, 1, "Alpha"}, {8, 2, "Beta"}};
    const std::string folder = m_harness.dataDir();
    // Column 1 gives every game a 52-card deck and nothing else; every other column carries this
    // row's values.
    writeFile(folder + "/GAMES.DAT", test::joinLines(test::catalogueLines(games, [&](int index, int column) {
                  if (column == 1)
                      return index == Rule::DeckSize ? 52 : 0;
                  switch (index) {
                  case Rule::DeckSize: return deckSize;
                  case Rule::Deals: return deals;
                  case Rule::BrowserTime: return browserValues[0];
                  case Rule::BrowserDifficulty: return browserValues[1];
                  case Rule::BrowserSkill: return browserValues[2];
                  case Rule::BrowserChance: return browserValues[3];
                  case Rule::OddsWon: return browserValues[4];
                  case Rule::OddsPlayed: return browserValues[5];
                  default: return 0;
                  }
              })));
    GameCatalogue catalogue(customGamesPath());
    QVERIFY(catalogue.load(folder + "/GAMES.DAT").ok);
    // A customized game, code 8003, built on catalogue game 1.
    writeFile(customGamesPath(), test::customGamesFile({{8003, "Own Alpha", 1, "003-01 "}}));
    ProfileFile config(folder + "/CFG.DAT");
    // GameFolders reads the catalogue, the customized file and the config; describe fills the
    // description and returns whether the code names a known game.
    const GameFolders folders(catalogue, customGamesPath(), config);

    GameDescription description;
    QVERIFY(folders.describe(1, description));
    // Collected in the same order as the expected column so one comparison covers all six texts.
    const QStringList shown{QString::fromStdString(description.time), QString::fromStdString(description.difficulty),
                            QString::fromStdString(description.chance), QString::fromStdString(description.skill),
                            QString::number(description.decks), QString::fromStdString(description.redeals)};
    QCOMPARE(shown, expected);
    QCOMPARE(description.previewGame, 1);

    // The customized game: its own deals, the base game's decks and preview, no catalogue texts,
    // and never the base game's odds, measured on other rules.
    QVERIFY(folders.describe(8003, description));
    QCOMPARE(description.name, std::string("Own Alpha"));
    for (const std::string* text : {&description.time, &description.difficulty, &description.skill})
        QCOMPARE(*text, std::string("Customized game"));
    QCOMPARE(description.chance, std::string("Customized game, not measured"));
    QCOMPARE(description.chancePicture, std::string("PROG_DISABLED"));
    QCOMPARE(description.redeals, std::string("Unlimited"));
    // The customized game takes its deck count from its base game, so it matches the catalogue
    // game's expected decks.
    QCOMPARE(QString::number(description.decks), expected[4]);
    QCOMPARE(description.previewGame, 1);
    // Game 3 is in neither file and 8004 is not in the customized file, so both are refused.
    QVERIFY(!folders.describe(3, description));
    QVERIFY(!folders.describe(8004, description));
}

void TstGameBrowser::theBrowserDescribesAndPreviewsTheSelectedGame()
{
    browser().show();
    // selectGame reports whether the code was found in the tree, so a missing game fails here
    // rather than at the labels.
    QVERIFY(browser().selectGame(Spider));
    QCOMPARE(text("gameNameLabel"), QStringLiteral("Spider"));
    QCOMPARE(text("decksLabel"), QStringLiteral("2"));
    QVERIFY(child<QLabel>("previewPicture")->isVisible());
    QVERIFY(browser().selectGame(Freecell));
    QCOMPARE(text("chanceLabel"), QStringLiteral("Very high (about 100 %, measured on 100 deals)"));
    // The game's picture on the green box; without Preview the green alone.
    const auto lightPixels = [this] {
        const QImage shown = child<QLabel>("previewPicture")->pixmap().toImage();
        int white = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                white += qRed(shown.pixel(x, y)) > 230 && qGreen(shown.pixel(x, y)) > 230 ? 1 : 0;
        return white;
    };
    QVERIFY(lightPixels() > 1000);
    child<QCheckBox>("previewCheck")->setChecked(false);
    QCOMPARE(lightPixels(), 0);
    child<QCheckBox>("previewCheck")->setChecked(true);
    // The description panel is shown for a game, so the next check proves that selecting a folder
    // is what hides it.
    QVERIFY(!child<QLabel>("chanceLabel")->parentWidget()->isHidden());

    // A folder hides the description and offers no game commands.
    child<QTreeWidget>("gamesTree")->setCurrentItem(browser().findNode(BrowserCode::GameTypes));
    QVERIFY(child<QLabel>("chanceLabel")->parentWidget()->isHidden());
    QVERIFY(!child<QPushButton>("rulesButton")->isEnabled());
    QVERIFY(!child<QCheckBox>("previewCheck")->isEnabled());

    // The statistics of the selected game, for the player chosen.
    QVERIFY(browser().selectGame(Spider));
    // The first function runs on the modal dialog that the second one opens.
    onModal(
        [](QDialog& statistics) {
            QCOMPARE(statistics.objectName(), QStringLiteral("statisticsDialog"));
            QCOMPARE(statistics.findChild<QComboBox*>(QStringLiteral("gamesCombo"))->currentText(), QStringLiteral("Spider"));
            QCOMPARE(statistics.findChild<QComboBox*>(QStringLiteral("playersCombo"))->currentText(),
                     QStringLiteral("Player 1"));
        },
        [&] { child<QPushButton>("statisticsButton")->click(); });

    // The rules of the selected game, in the help window (beside the browser, which is shown here
    // without waiting for an answer).
    QVERIFY(browser().selectGame(Klondike));
    // The rules window opens beside the browser without blocking, so it can be inspected straight
    // after the click.
    child<QPushButton>("rulesButton")->click();
    HelpWindow* rules = m_window->helpWindow();
    QVERIFY(rules && rules->isVisible());
    QCOMPARE(rules->windowTitle(), QStringLiteral("Klondike - Kestrane 2000 Help"));
    QVERIFY(rules->pageText().contains(QStringLiteral("Aim:")));
    rules->close();
}

void TstGameBrowser::theChosenFolderOpensAtTheNextRun()
{
    constexpr int Hard = -204030;
    browser().show();
    QTreeWidgetItem* hard = browser().findNode(Hard);
    hard->setExpanded(true);
    QVERIFY(hard->childCount() > 1);
    // The second child rather than the first, so a restored selection cannot come from the folder
    // simply selecting its first game.
    const int chosen = hard->child(1)->data(0, Qt::UserRole).toInt();
    child<QCheckBox>("previewCheck")->setChecked(false);
    child<QTreeWidget>("gamesTree")->setCurrentItem(hard->child(1));
    // Confirming saves the folder, the game and the preview choice to the config, checked below.
    browser().confirm();
    QVERIFY(!browser().isVisible());
    QCOMPARE(m_window->config().readNumber("Preference", "Game_TreeNum", 0), long(Hard));
    QCOMPARE(m_window->config().readNumber("Preference", "Game", 0), long(chosen));
    QCOMPARE(m_window->config().readText("Preference", "Open_Preview_Game", ""), std::string("N"));

    // The next run: the same folder, open, with that game selected.
    m_window.reset();
    m_window = m_harness.openWindow();
    browser().show();
    QTreeWidgetItem* current = child<QTreeWidget>("gamesTree")->currentItem();
    QVERIFY(current);
    QCOMPARE(current->data(0, Qt::UserRole).toInt(), chosen);
    QCOMPARE(current->parent()->data(0, Qt::UserRole).toInt(), Hard);
    QVERIFY(!child<QCheckBox>("previewCheck")->isChecked());
}

void TstGameBrowser::typingPartOfANameFindsAndStartsTheGame()
{
    onModal(
        [this](QDialog&) {
            // Typed into the tree, the letters go to the search box.
            QTest::keyClicks(child<QTreeWidget>("gamesTree"), QStringLiteral("SPIDER"));
            auto* found = child<QListWidget>("foundList");
            QVERIFY(found->isVisible());
            QVERIFY(found->count() >= 3);
            for (int i = 0; i < found->count(); ++i)
                QVERIFY(found->item(i)->text().contains(QStringLiteral("Spider"), Qt::CaseInsensitive));
            // The first match is selected and described as soon as it appears, without any key to
            // choose it.
            QCOMPARE(text("gameNameLabel"), found->item(0)->text());
            auto* search = child<QLineEdit>("searchEdit");
            // Down in the search box moves the list's highlight while focus stays in the box, and
            // the description follows.
            QTest::keyClick(search, Qt::Key_Down);
            QCOMPARE(found->currentRow(), 1);
            QCOMPARE(text("gameNameLabel"), found->item(1)->text());
            // Return starts the highlighted second match, not the first.
            QTest::keyClick(search, Qt::Key_Return);
        },
        [this] { m_window->firstActivation(); });
    QVERIFY(m_window->gameInProgress());
    const std::string started = m_window->store().text(Fld::Game_name);
    QVERIFY(QString::fromStdString(started).contains(QStringLiteral("Spider")));
    // A game found by search is saved under All games as its folder.
    QCOMPARE(m_window->config().readNumber("Preference", "Game_TreeNum", 0), long(BrowserCode::AllGames));

    // Escape empties the search before it closes the browser.
    onModal(
        [this](QDialog& dialog) {
            auto* search = child<QLineEdit>("searchEdit");
            search->setFocus();
            QTest::keyClicks(search, QStringLiteral("zzz"));
            // With no match the list holds a single row saying so, and no game is selected, so
            // nothing can be started.
            QCOMPARE(child<QListWidget>("foundList")->count(), 1); // saying that nothing was found
            QVERIFY(browser().selectedCode() < 0);
            // The first Escape only clears the search and brings the tree back; the second closes
            // the browser.
            QTest::keyClick(search, Qt::Key_Escape);
            QVERIFY(dialog.isVisible());
            QVERIFY(child<QTreeWidget>("gamesTree")->isVisible());
            QTest::keyClick(search, Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
        },
        [this] { m_window->openGameBrowser(); });
    // Closing the browser with Escape leaves the game started by the search running.
    QVERIFY(m_window->gameInProgress());
}

void TstGameBrowser::enterStartsTheBestMatch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("started");
    // Each first by name among the matches would be another game.
    QTest::newRow("a whole name before the longer ones") << "klondike" << "Klondike";
    QTest::newRow("a whole name in any case") << "FREECELL" << "Freecell";
    QTest::newRow("a whole name before the names it starts") << "streets" << "Streets";
    QTest::newRow("the start of a name before a word inside") << "castle" << "Castles in Spain";
    QTest::newRow("inside names only: the first by name") << "cell" << "Double Freecell";
    QTest::newRow("inside one name") << "thiev" << "Forty Thieves";
}

void TstGameBrowser::enterStartsTheBestMatch()
{
    QFETCH(QString, typed);
    QFETCH(QString, started);
    onModal(
        [&](QDialog&) {
            auto* search = child<QLineEdit>("searchEdit");
            auto* found = child<QListWidget>("foundList");
            search->setFocus();
            // The highlight follows the typing: after each letter it shows the game Enter would start.
            for (const QChar letter : typed) {
                QTest::keyClicks(search, QString(letter));
                QCOMPARE(found->currentRow(), 0);
                QCOMPARE(browser().selectedName(), found->item(0)->text().toStdString());
                QCOMPARE(text("gameNameLabel"), found->item(0)->text());
            }
            QCOMPARE(found->currentItem()->text(), started);
            QTest::keyClick(search, Qt::Key_Return);
        },
        [this] { m_window->firstActivation(); });
    QVERIFY(m_window->gameInProgress());
    QCOMPARE(QString::fromStdString(m_window->store().text(Fld::Game_name)), started);
}

void TstGameBrowser::theTreeAloneChoosesAGameWithTheKeyboard()
{
    QString expected;
    onModal(
        [&](QDialog& dialog) {
            auto* tree = child<QTreeWidget>("gamesTree");
            // The tree has focus when the browser opens, so keys work without a click.
            QCOMPARE(dialog.focusWidget(), tree);
            // The first run selects the saved game (Freecell) in All games.
            QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Freecell"));
            // Left on a game moves to its folder, Left again collapses it, Right reopens it, and
            // two Downs reach the folder's second game.
            QTest::keyClick(tree, Qt::Key_Left); // to its folder
            QCOMPARE(tree->currentItem()->data(0, Qt::UserRole).toInt(), BrowserCode::AllGames);
            QTest::keyClick(tree, Qt::Key_Left); // closed
            QVERIFY(!tree->currentItem()->isExpanded());
            QTest::keyClick(tree, Qt::Key_Right); // open again
            QTest::keyClick(tree, Qt::Key_Down);
            QTest::keyClick(tree, Qt::Key_Down);
            expected = tree->currentItem()->text(0);
            QCOMPARE(tree->currentItem()->parent()->data(0, Qt::UserRole).toInt(), BrowserCode::AllGames);
            QTest::keyClick(tree, Qt::Key_Return);
        },
        [this] { m_window->firstActivation(); });
    QVERIFY(m_window->gameInProgress());
    QCOMPARE(QString::fromStdString(m_window->store().text(Fld::Game_name)), expected);
}

void TstGameBrowser::okWantsAGameAndCancelAtTheStartLeavesNoGame()
{
    onModal(
        [this](QDialog& dialog) {
            // A folder list is not a game, so confirming it keeps the dialog open and shows "Open
            // a game".
            child<QTreeWidget>("gamesTree")->setCurrentItem(browser().findNode(BrowserCode::FoldersList));
            browser().confirm();
            QVERIFY(dialog.isVisible());
            QCOMPARE(m_harness.ports.messages.shown().back().text, std::string("Open a game"));
            // Escape at the first activation cancels with no game, so New stays disabled and the
            // session holds no game.
            QTest::keyClick(&dialog, Qt::Key_Escape);
        },
        [this] { m_window->firstActivation(); });
    QVERIFY(!m_window->gameInProgress());
    QVERIFY(!m_window->findChild<QAction*>(QStringLiteral("newAction"))->isEnabled());
    QVERIFY(!m_window->session().hasGame());
}

QTEST_MAIN(TstGameBrowser)
#include "tst_gamebrowser.moc"
