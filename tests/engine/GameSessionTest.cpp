#include "engine/GameSession.h"
#include "engine/Stock.h"

#include "tests/engine/GameFixture.h"
#include "tests/support/CatalogueFiles.h"
#include "tests/support/ShippedGames.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kst {
namespace {

struct RecordedGames : GameRecorder {
    void record(const GameResult& result) override { results.push_back(result); }
    std::vector<GameResult> results;
};

constexpr int Freecell = 1, Klondike = 2;

// A session on the shipped catalogue with the test ports, every sound switched on, Freecell of
// deal 1234567 started.
class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const NamedField& f : Fld::all)
            if (f.name.starts_with("Sounds_"))
                m_store.setText(f.field, "Y");
        m_store.setText(Fld::UserDefault, "Player 1");
        m_store.setText(Fld::ConfirmQuitGame, "Y");
        m_store.setText(Fld::DoubleClick_To_Foundations, "Y");
        m_session.setRecorder(&m_recorded);
    }

    void start(int gameId, const char* number = "1234567")
    {
        m_store.setText(Fld::GameNumber, number);
        ASSERT_TRUE(m_session.startGame(gameId, test::shippedCatalogue().gameName(gameId), "Player 1", KeepNumber, false));
    }

    std::vector<std::string> soundsPlayed() const
    {
        std::vector<std::string> names;
        for (const test::PlayedSound& s : m_ports.sound.played())
            names.push_back(std::filesystem::path(s.path).filename().string());
        return names;
    }

    // A top card of the tableau that is an Ace, or 0.
    int aceOnTop() const
    {
        for (int i = 0; i < 8; ++i)
            if (const int top = m_session.game().pile(tableauPile(i)).top(); rank(top) == Ace)
                return top;
        return 0;
    }

    test::TestPorts m_ports;
    SessionStore m_store{KST_PROGRAM_DIR};
    test::TempDir m_data{"session"};
    ProfileFile m_config{m_data.file("CFG.DAT")};
    GameSession m_session{m_store, test::shippedCatalogue(),
                          SessionPorts{m_ports.messages, m_ports.clock, m_ports.random, m_ports.sound}, &m_config};
    RecordedGames m_recorded;
};

TEST_F(GameSessionTest, StartingAGameDealsItsNumberAndRecordsTheNumber)
{
    start(Freecell);
    EXPECT_TRUE(m_session.inProgress());
    EXPECT_EQ(m_session.game(), test::dealtGame(Freecell, "1234567"));
    EXPECT_EQ(m_store.text(Fld::GameId), "0001");
    EXPECT_EQ(m_store.text(Fld::CurrentScore), "-52");
    EXPECT_EQ(m_config.readText("Game_Numbers", "Game001", ""), "0000001234567");
    EXPECT_TRUE(m_ports.messages.shown().empty());
}

TEST_F(GameSessionTest, LeavingARunningGame)
{
    start(Freecell);
    // The same game for the same player while it runs: nothing happens.
    EXPECT_FALSE(m_session.startGame(Freecell, "Freecell", "Player 1", RandomNumber, false));
    EXPECT_EQ(m_session.game().number, "0000001234567");

    // Asked and declined: the running game stays exactly as it was, nothing is recorded.
    const Game before = m_session.game();
    EXPECT_FALSE(m_session.startGame(Klondike, "Klondike", "Player 1", KeepNumber, false));
    ASSERT_EQ(m_ports.messages.shown().size(), 1u);
    EXPECT_EQ(m_ports.messages.shown()[0].text, "Quit this game?");
    EXPECT_EQ(m_session.game(), before);
    EXPECT_EQ(m_store.text(Fld::GameId), "0001");
    EXPECT_TRUE(m_recorded.results.empty());

    // Not asked: the abandoned game is recorded as lost and the new one dealt.
    m_store.setText(Fld::ConfirmQuitGame, "N");
    EXPECT_TRUE(m_session.startGame(Klondike, "Klondike", "Player 1", KeepNumber, false));
    ASSERT_EQ(m_recorded.results.size(), 1u);
    EXPECT_EQ(m_recorded.results[0].gameId, Freecell);
    EXPECT_FALSE(m_recorded.results[0].won);
    EXPECT_EQ(m_session.game().gameId, Klondike);
    EXPECT_EQ(m_ports.messages.shown().size(), 1u);

    m_session.closeGame();
    EXPECT_FALSE(m_session.hasGame());
    EXPECT_FALSE(m_session.inProgress());
    EXPECT_EQ(m_store.text(Fld::GameId), "-1");
    EXPECT_EQ(m_recorded.results.size(), 2u);
    EXPECT_FALSE(m_session.newDeal(true, false, RandomNumber, false));
}

TEST_F(GameSessionTest, APauseDoesNotCount)
{
    m_ports.clock.setNow({2026, 12, 10, 12, 0, 0, 0});
    start(Freecell);
    m_ports.clock.setNow({2026, 12, 10, 12, 1, 0, 0});
    m_session.setPause(true);
    m_ports.clock.setNow({2026, 12, 10, 12, 11, 0, 0});
    EXPECT_EQ(m_session.elapsedSeconds(), 60);
    m_session.setPause(false);
    m_ports.clock.setNow({2026, 12, 10, 12, 12, 0, 0});
    EXPECT_EQ(m_session.timeText(), "0:02:00");
    // Moves wait for the pause to end.
    m_session.setPause(true);
    const Game paused = m_session.game();
    for (const Move& m : legalMoves(paused))
        EXPECT_FALSE(m_session.play(m, MoveOrigin::Dragged));
    EXPECT_EQ(m_session.game(), paused);
}

TEST_F(GameSessionTest, SoundsFollowTheirSwitches)
{
    start(Freecell);
    const int ace = aceOnTop();
    ASSERT_NE(ace, 0) << "the deal shows an Ace on top";
    m_store.setText(Fld::Sounds_Tableau, "N");
    // A free cell takes the first top card that is no Ace: silent now.
    int other = 0;
    for (int i = 0; i < 8 && other == 0; ++i)
        if (const int top = m_session.game().pile(tableauPile(i)).top(); rank(top) != Ace)
            other = top;
    ASSERT_TRUE(m_session.drop(other, reservePile(0)));
    ASSERT_TRUE(m_session.doubleClick(ace));
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"Foundation.wav"});

    m_store.setText(Fld::Sounds_Enabled, "N");
    m_store.setText(Fld::Sounds_Tableau, "Y");
    const std::vector<Move> moves = legalMoves(m_session.game());
    const auto toCell = std::find_if(moves.begin(), moves.end(), [](const Move& m) { return m.to.group == PileGroup::Reserve; });
    ASSERT_NE(toCell, moves.end());
    ASSERT_TRUE(m_session.play(*toCell, MoveOrigin::Dragged));
    EXPECT_EQ(soundsPlayed().size(), 1u);
}

TEST_F(GameSessionTest, AutomaticPlaySendsCardsHomeAfterTheDeal)
{
    m_session.setAutoplay(true);
    start(Freecell);
    EXPECT_EQ(aceOnTop(), 0);
    const std::vector<std::string> sounds = soundsPlayed();
    EXPECT_FALSE(sounds.empty());
    EXPECT_TRUE(std::all_of(sounds.begin(), sounds.end(), [](const std::string& s) { return s == "Autoplay.wav"; }));
    EXPECT_GT(m_session.game().score, -52);
}

TEST_F(GameSessionTest, AnExposedCardTurnsUpWithTheMove)
{
    start(Klondike);
    const Game& game = m_session.game();
    std::vector<Move> moves = legalMoves(game);
    const auto fromTableau = std::find_if(moves.begin(), moves.end(), [&](const Move& m) {
        return m.kind == MoveKind::Drop && m.from.group == PileGroup::Tableau && game.pile(m.from).size() > 1;
    });
    if (fromTableau == moves.end())
        GTEST_SKIP() << "no tableau move in this deal";
    const PileRef from = fromTableau->from;
    ASSERT_TRUE(m_session.play(*fromTableau, MoveOrigin::Dragged));
    EXPECT_FALSE(game.cards.deck.isFaceDown(game.pile(from).top()));
    EXPECT_EQ(m_session.undoSteps(), 2u); // the move and its turn-up, a state each
    EXPECT_EQ(soundsPlayed().back(), "Face_up.wav");
    const int turned = game.pile(from).top();
    EXPECT_TRUE(m_session.undo());
    EXPECT_TRUE(game.cards.deck.isFaceDown(turned)) << "one undo takes back the turn-up too";
    EXPECT_FALSE(m_session.canUndo());
}

TEST_F(GameSessionTest, RecentNumbersMoveToTheFront)
{
    start(Freecell, "1");
    for (const char* number : {"2", "3", "2"}) {
        m_store.setText(Fld::GameNumber, number);
        ASSERT_TRUE(m_session.newDeal(true, false, KeepNumber, false));
    }
    const auto at = [&](int i) { return m_config.readText("Game_Numbers", "Game0" + std::string(i < 10 ? "0" : "") + std::to_string(i), "?"); };
    EXPECT_EQ(at(1), "0000000000002");
    EXPECT_EQ(at(2), "0000000000003");
    EXPECT_EQ(at(3), "0000000000001");
    EXPECT_EQ(at(4), "");
    EXPECT_EQ(at(20), "");
}

// A random deal takes its number from the front end's chooser, which sees the new game's rules;
// a deal by number never asks it.
TEST_F(GameSessionTest, ARandomDealTakesTheChosenNumber)
{
    std::vector<int> asked; // the game id of each question
    m_session.setDealNumbers([&](const Game& game) {
        asked.push_back(game.gameId);
        EXPECT_NE(game.rules[Rule::DeckSize], 0);
        return std::string("42");
    });
    start(Freecell);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(m_session.game().number, "0000001234567");

    ASSERT_TRUE(m_session.newDeal(true, false, RandomNumber, false));
    m_store.setText(Fld::ConfirmQuitGame, "N");
    ASSERT_TRUE(m_session.startGame(Klondike, "Klondike", "Player 1", RandomNumber, false));
    EXPECT_EQ(asked, (std::vector<int>{Freecell, Klondike}));
    EXPECT_EQ(m_session.game(), test::dealtGame(Klondike, "42"));
}

// ---- a chosen position, played on ---------------------------------------------------------------

using test::C;
using test::D;
using test::H;
using test::S;

class SessionPositionTest : public GameSessionTest {
protected:
    // The position as a game of the catalogue's first game, resumed in the session.
    void resume(const std::vector<test::PileSetup>& piles, const std::vector<std::pair<int, int>>& rules = {})
    {
        Game game = test::table(piles, rules);
        game.gameId = Freecell;
        game.number = "0000000000001";
        ASSERT_TRUE(m_session.resume(game));
    }
    const Game& game() const { return m_session.game(); }
    // Spades from the King down to the 2 on the first pile, their Ace on the second above a
    // face-down card; a run completed goes home, on foundations that take completed runs.
    void resumeRunShortOfItsAce()
    {
        std::vector<int> run;
        for (int r = 13; r >= 2; --r)
            run.push_back(S(r));
        std::vector<std::pair<int, int>> rules = {{Rule::TableauBuildCode, BuildCodes::AnySuit},
                                                  {Rule::TableauBuildCode + 1, BuildCodes::AnySuit}};
        for (int i = 0; i < 4; ++i)
            rules.push_back({Rule::BaseRank + i, EmptyRules::FilledByCompletedRunsToo});
        resume({{tableauPile(0), run}, {tableauPile(1), {H(9), S(1)}, 1}}, rules);
    }
};

TEST_F(SessionPositionTest, ClickKindsFollowTheirPreferences)
{
    // The nine fits no foundation but the black ten of the second pile (and there are no reserves,
    // which a lone card is offered when foundations are wanted).
    resume({{tableauPile(0), {H(9)}}, {tableauPile(1), {S(10)}}, {tableauPile(2), {C(5)}}}, {{Rule::ReserveCount, 0}});
    m_store.setText(Fld::RightClick_To_Foundations, "Y");
    m_store.setText(Fld::RightClick_To_Tableaus, "N");
    EXPECT_FALSE(m_session.rightClick(H(9)));
    m_store.setText(Fld::DoubleClick_To_Tableaus, "Y");
    EXPECT_TRUE(m_session.doubleClick(H(9)));
    EXPECT_EQ(game().pile(tableauPile(1)).top(), H(9));
}

TEST_F(SessionPositionTest, AutomaticPlayNeverTakesFromAFoundation)
{
    // The Ace could go from the first foundation to the second; automatic play leaves it.
    resume({{foundationPile(0), {H(1)}}, {tableauPile(0), {S(1)}}, {tableauPile(1), {C(7)}}},
           {{Rule::FoundationTakeBack, TakeBackAlways}, {Rule::Autoplay, 1}});
    m_session.setAutoplay(true);
    m_session.autoplay();
    EXPECT_EQ(game().pile(foundationPile(0)), Pile{H(1)});
    EXPECT_EQ(game().pile(foundationPile(1)), Pile{S(1)});
}

TEST_F(SessionPositionTest, AGapRefusesTheDealWithItsMessage)
{
    resume({{StockPile, {H(5), H(6)}, 2}, {tableauPile(0), {C(7)}}}, {{Rule::StockToTableau, 2}});
    const Game before = game();
    EXPECT_FALSE(m_session.pressStock());
    ASSERT_EQ(m_ports.messages.shown().size(), 1u);
    EXPECT_EQ(m_ports.messages.shown()[0].text, FillGapsMessage);
    EXPECT_EQ(game(), before);
}

TEST_F(SessionPositionTest, ACompletedRunGoesHomeWithTheMoveThatMadeIt)
{
    resumeRunShortOfItsAce();
    ASSERT_TRUE(m_session.drop(S(1), tableauPile(0)));
    EXPECT_EQ(game().pile(foundationPile(0)).size(), 13);
    EXPECT_TRUE(game().pile(tableauPile(0)).empty());
    EXPECT_FALSE(game().cards.deck.isFaceDown(H(9))); // the card it left turned up
    EXPECT_EQ(m_session.undoSteps(), 1u + 13u + 1u); // the drop, each card of the run, the turn-up
}

// One undo takes back the player's move with every step the rules made after it (here a run gone
// home card by card and a card turned up); one redo makes them all again.
TEST_F(SessionPositionTest, UndoTakesBackAMoveWithItsAutomaticSteps)
{
    resumeRunShortOfItsAce();
    const Game before = game();
    ASSERT_TRUE(m_session.drop(S(1), tableauPile(0)));
    const Game after = game();
    ASSERT_EQ(after.pile(foundationPile(0)).size(), 13);

    EXPECT_TRUE(m_session.undo());
    EXPECT_EQ(game().cards, before.cards);
    EXPECT_EQ(game().score, before.score);
    EXPECT_FALSE(m_session.canUndo());
    EXPECT_TRUE(m_session.redo());
    EXPECT_EQ(game().cards, after.cards);
    EXPECT_EQ(game().score, after.score);
    EXPECT_FALSE(m_session.canRedo());

    // The saved game keeps a state per step all the same.
    EXPECT_EQ(m_session.undoSteps(), 1u + 13u + 1u);
}

// An automatic play the player asks for is a move of its own: undo takes it back alone.
TEST_F(SessionPositionTest, AnAutomaticPlayAskedForIsAMoveOfItsOwn)
{
    resume({{tableauPile(0), {H(1), C(8)}}, {tableauPile(1), {D(9)}}, {tableauPile(2), {S(4)}}}, {{Rule::Autoplay, 1}});
    const Game dealt = game();
    ASSERT_TRUE(m_session.drop(C(8), tableauPile(1)));
    const Game moved = game();
    EXPECT_EQ(moved.pile(tableauPile(0)), Pile{H(1)}) << "autoplay is off: the Ace stays";
    m_session.setAutoplay(true);
    ASSERT_TRUE(m_session.autoplay());
    ASSERT_EQ(game().pile(foundationPile(0)), Pile{H(1)});

    EXPECT_TRUE(m_session.undo());
    EXPECT_EQ(game().cards, moved.cards);
    EXPECT_TRUE(m_session.undo());
    EXPECT_EQ(game().cards, dealt.cards);
}

TEST_F(SessionPositionTest, TheFirstMoveFillsTheTableauFromTheStock)
{
    resume({{StockPile, {H(5), H(6)}, 2}, {tableauPile(0), {C(7), D(6)}}, {tableauPile(1), {S(9)}}},
           {{Rule::FillAfterFirstMove, 1}, {Rule::TableauCount, 3}});
    ASSERT_TRUE(m_session.drop(D(6), reservePile(0)));
    EXPECT_EQ(game().pile(tableauPile(2)).top(), H(6)); // the stock's top card
    ASSERT_TRUE(m_session.drop(C(7), reservePile(1)));
    EXPECT_TRUE(game().pile(tableauPile(0)).empty()) << "only after the first move";
}

// ---- who finished the game ----------------------------------------------------------------------

// What the end of a game showed.
struct EndsShown : GameView {
    void gameWon() override { shown.push_back("won"); }
    void solvedByProgram() override { shown.push_back("solved by the program"); }
    std::vector<std::string> shown;
};

// One step of a case: a move of the Queen or the King of spades home, by its maker, or a command.
struct EndStep {
    enum Kind { Dragged, Hint, Solution, Autoplay, Undo, Restart } kind;
    int card = 0;
};

struct WhoFinished {
    const char* name;
    std::vector<EndStep> steps;
    bool won;                // as recorded
    const char* shown;       // what the end showed
    int scoreAfterSteps;     // the score recorded: the game's after this many steps
};

void PrintTo(const WhoFinished& c, std::ostream* out)
{
    *out << c.name;
}

class SessionEndTest : public SessionPositionTest, public ::testing::WithParamInterface<WhoFinished> {};

// Every card home but the Queen and the King of spades, each alone on a tableau pile.
TEST_P(SessionEndTest, OnlyAWinThePlayerMadeCounts)
{
    const WhoFinished& c = GetParam();
    std::vector<test::PileSetup> piles{{tableauPile(0), {S(12)}}, {tableauPile(1), {S(13)}}};
    for (const auto& [suit, last] : {std::pair{0, 13}, {1, 13}, {2, 13}, {3, 11}}) {
        std::vector<int> home;
        for (int r = 1; r <= last; ++r)
            home.push_back(cardOf(r, suit));
        piles.push_back({foundationPile(suit), home});
    }
    resume(piles, {{Rule::Autoplay, 1}});
    m_recorded.results.clear();
    EndsShown view;
    m_session.setView(&view);
    std::vector<int> scores{game().score};
    for (const EndStep& step : c.steps) {
        switch (step.kind) {
        case EndStep::Undo: ASSERT_TRUE(m_session.undo()); break;
        case EndStep::Restart: ASSERT_TRUE(m_session.restart()); break;
        case EndStep::Autoplay:
            m_session.setAutoplay(true);
            ASSERT_TRUE(m_session.autoplay());
            break;
        default: {
            const MoveOrigin origin = step.kind == EndStep::Dragged ? MoveOrigin::Dragged
                : step.kind == EndStep::Hint                       ? MoveOrigin::Clicked
                                                                   : MoveOrigin::Solution;
            ASSERT_TRUE(m_session.play(dropMove(game(), step.card, foundationPile(3)), origin));
        }
        }
        scores.push_back(game().score);
    }

    EXPECT_TRUE(game().won);
    EXPECT_FALSE(m_session.inProgress());
    ASSERT_FALSE(m_recorded.results.empty());
    const GameResult& result = m_recorded.results.back();
    EXPECT_EQ(result.won, c.won);
    EXPECT_EQ(result.byProgram, !c.won);
    EXPECT_EQ(m_session.solvedByProgram(), !c.won);
    EXPECT_EQ(result.score, scores[std::size_t(c.scoreAfterSteps)]);
    EXPECT_EQ(view.shown, std::vector<std::string>{c.shown});
    const std::vector<std::string> sounds = soundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Won.wav"), c.won ? 1 : 0);
}

constexpr int Queen = S(12), King = S(13);

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionEndTest,
    ::testing::Values(
        WhoFinished{"PlayersMoves", {{EndStep::Dragged, Queen}, {EndStep::Dragged, King}}, true, "won", 2},
        WhoFinished{"HintsMoves", {{EndStep::Hint, Queen}, {EndStep::Hint, King}}, true, "won", 2},
        WhoFinished{"Autoplay", {{EndStep::Dragged, Queen}, {EndStep::Autoplay}}, true, "won", 2},
        // Recorded as if left when the program took over.
        WhoFinished{"SolutionsLastMove", {{EndStep::Dragged, Queen}, {EndStep::Solution, King}}, false,
                    "solved by the program", 1},
        WhoFinished{"SolutionsMoves", {{EndStep::Solution, Queen}, {EndStep::Solution, King}}, false,
                    "solved by the program", 0},
        // Seen once, the solution stays the program's.
        WhoFinished{"SolutionUndone",
                    {{EndStep::Solution, Queen}, {EndStep::Undo}, {EndStep::Dragged, Queen}, {EndStep::Dragged, King}},
                    false, "solved by the program", 0},
        // The same deal again from its start is the player's own game.
        WhoFinished{"Restarted",
                    {{EndStep::Solution, Queen}, {EndStep::Restart}, {EndStep::Dragged, Queen}, {EndStep::Dragged, King}},
                    true, "won", 4}),
    [](const ::testing::TestParamInfo<WhoFinished>& info) { return std::string(info.param.name); });

// A catalogue of one game of one pile of 52 cards in the stock, with the target score -52.
struct TargetCatalogue {
    explicit TargetCatalogue(bool largeScreen = false)
    {
        const std::vector<std::string> lines =
            test::catalogueLines({{5, 1, "Target", false, largeScreen}}, [](int index, int) {
                switch (index) {
                case Rule::DeckSize: return 52;
                case Rule::StockDealt: return 52;
                case Rule::FoundationCount: return 4;
                case Rule::TableauCount: return 1;
                case Rule::TargetScore: return -52;
                default: return 0;
                }
            });
        dir.write("GAMES.DAT", test::joinLines(lines));
        EXPECT_TRUE(catalogue.load(dir.file("GAMES.DAT")).ok);
    }
    test::TempDir dir{"target"};
    GameCatalogue catalogue;
};

TEST(GameSessionTarget, AGameForLargeScreensIsNotOpenedOnASmallOne)
{
    TargetCatalogue target(true);
    test::TestPorts ports;
    SessionStore store(target.dir.path().string());
    store.setText(Fld::ConfirmQuitGame, "N");
    GameSession session(store, target.catalogue, SessionPorts{ports.messages, ports.clock, ports.random, ports.sound});
    ASSERT_TRUE(session.startGame(1, "Target", "", RandomNumber, false));
    std::string error;
    ASSERT_TRUE(session.saveGame(target.dir.file("g.gam"), error));
    session.setScreenWidth(640);
    EXPECT_FALSE(session.openGame(target.dir.file("g.gam")));
    EXPECT_EQ(ports.messages.shown().back().text,
              "Your video card's display is 640x480 pixels.\rYou can't play: Target\r"
              "Please set your screen resolution to 800x600 pixels or higher.");
    session.setScreenWidth(800);
    EXPECT_TRUE(session.openGame(target.dir.file("g.gam")));
}

TEST(GameSessionTarget, QuittingAtTheTargetScoreCountsAsWon)
{
    TargetCatalogue target;
    GameCatalogue& catalogue = target.catalogue;
    test::TempDir& dir = target.dir;
    test::TestPorts ports;
    SessionStore store(dir.path().string());
    GameSession session(store, catalogue, SessionPorts{ports.messages, ports.clock, ports.random, ports.sound});
    RecordedGames recorded;
    session.setRecorder(&recorded);
    ASSERT_TRUE(session.startGame(1, "Target", "", RandomNumber, false));
    EXPECT_EQ(session.game().score, -52);
    EXPECT_FALSE(session.game().won);
    EXPECT_TRUE(session.endGame());
    ASSERT_EQ(recorded.results.size(), 1u);
    EXPECT_TRUE(recorded.results[0].won);
}

} // namespace
} // namespace kst
