/*
 * Tests GameSession's undo and redo, restart, saved-game files and snapshots, mostly through
 * Played, a PlayedSession on a fixed deal with quit confirmation off. Played::move plays the first
 * legal move that is not a stock press, so every test advances by known steps. savedAfterAMove
 * saves after one such move and returns the file's lines, which the layout and damage tests edit
 * line by line before reopening them in a second session. Refused undos and redos are counted
 * through the test ports' beeps. The round-trip tests check that a saved and reopened game is
 * equal and that undoing its whole history gives back the deal.
 */
#include "engine/GameSession.h"

#include "storage/SavedGame.h"
#include "storage/SectionFile.h"
#include "tests/support/PlayedSession.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace kst {
namespace {

// These are the game ids the fixed-deal sessions start on. Opening a save in a session of the
// other id checks that the file's own game replaces the running one.
constexpr int Freecell = 1, Klondike = 2;

// Freecell of a fixed deal, automatic play off, and a move to make.
struct Played : test::PlayedSession {
    // The deal number "1234567" is shown later, padded to thirteen digits, in the restart
    // question.
    explicit Played(int gameId = Freecell) : PlayedSession(gameId, "1234567", {{Fld::ConfirmQuitGame, "N"}}) {}

    // The first move the rules list (not a press on the stock).
    bool move()
    {
        // Stock presses are skipped. The result is whatever play returns, and false when the rules
        // list no other move.
        for (const Move& m : legalMoves(game()))
            if (m.kind != MoveKind::Stock)
                return session.play(m, MoveOrigin::Dragged);
        return false;
    }
    int beeps() const { return ports.messages.beeps(); }

    // The game saved after one move to the file, and the file's lines.
    std::vector<std::string> savedAfterAMove(const std::string& path)
    {
        std::string error;
        // ADD_FAILURE lets the helper go on returning the lines; a test that needs the save then
        // fails on its own checks.
        if (!move() || !session.saveGame(path, error))
            ADD_FAILURE() << "no game saved: " << error;
        return loadLines(path).lines;
    }
};

TEST(Undo, TheHistoryKeepsItsStatesAndTheirEvents)
{
    UndoHistory history;
    for (const char* pile : {"0011", "0021", "0031", "0041"}) {
        TableImage image;
        image[0] = pile;
        history.record(image);
    }
    // Both events go to the newest state's log entry, so the second overwrites the first. Setting
    // log[1] by hand shows SpecialCount written as 002. The text joins all four entries with a
    // comma after each: "" "002" "" "003" gives ",002,,003,".
    history.logEvent(UndoEvents::SpecialCount);
    history.logEvent(UndoEvents::Redeal); // replaces the first
    history.log[1] = UndoEvents::SpecialCount;
    EXPECT_EQ(history.logText(), ",002,,003,");
    // dropLast removes the newest state together with its log entry, so three entries remain.
    history.dropLast();
    EXPECT_EQ(history.states.back()[0], "0031");
    EXPECT_EQ(history.logText(), ",002,,");
    history.dropLast();
    history.dropLast();
    // After three drops one state is left, and its empty entry is written as a lone comma.
    EXPECT_EQ(history.logText(), ",");
    std::vector<std::string> log;
    EXPECT_TRUE(UndoHistory::parseLog(",002,,003,", log));
    EXPECT_EQ(log, (std::vector<std::string>{"", "002", "", "003"}));
    // Each bad text is refused: one lacks the trailing comma, one holds a letter, and one has a
    // letter inside a code.
    for (const char* bad : {"002", "x,", "002,0a1,"})
        EXPECT_FALSE(UndoHistory::parseLog(bad, log)) << bad;
}

TEST(Undo, UndoAndRedoFollowTheirRules)
{
    Played p;
    const Game dealt = p.game();
    // The refused undo beeps once. A refused redo after a new move gives the second beep.
    EXPECT_FALSE(p.session.undo()); // nothing to undo right after the deal
    EXPECT_EQ(p.beeps(), 1);
    ASSERT_TRUE(p.move());
    const Game moved = p.game();
    EXPECT_TRUE(p.session.undo());
    EXPECT_EQ(p.game().cards, dealt.cards);
    EXPECT_EQ(p.game().score, dealt.score);
    EXPECT_EQ(p.game().movesMade, 0);
    EXPECT_TRUE(p.session.redo());
    EXPECT_EQ(p.game().cards, moved.cards);
    // A new move after an undo leaves nothing to redo.
    EXPECT_TRUE(p.session.undo());
    ASSERT_TRUE(p.move());
    EXPECT_FALSE(p.session.redo());
    EXPECT_EQ(p.beeps(), 2);
}

TEST(Undo, OneLevelOnly)
{
    Played p;
    // An Undo_Enabled value of "1" keeps a single level. After two moves only one undo and one
    // redo succeed.
    p.store.setText(Fld::Undo_Enabled, "1");
    ASSERT_TRUE(p.move());
    ASSERT_TRUE(p.move());
    EXPECT_TRUE(p.session.undo());
    EXPECT_FALSE(p.session.undo());
    EXPECT_TRUE(p.session.redo());
    EXPECT_FALSE(p.session.redo());
    ASSERT_TRUE(p.move());
    EXPECT_TRUE(p.session.undo()); // a new move allows one undo again
    p.store.setText(Fld::Undo_Enabled, "2");
    EXPECT_FALSE(p.session.redo());
}

TEST(Undo, RestartBringsBackTheDealtTable)
{
    Played p;
    const Game dealt = p.game();
    // Restarting with no move made asks nothing and leaves the dealt cards.
    EXPECT_TRUE(p.session.restart()); // no move yet: the table as dealt
    EXPECT_EQ(p.game().cards, dealt.cards);
    ASSERT_TRUE(p.move());
    ASSERT_TRUE(p.move());
    // The queued Ok answers the confirmation restartGame shows. The restart also clears the undo
    // history and resets the clock to 0:00:00.
    p.ports.messages.queueAnswer(Answer::Ok);
    EXPECT_TRUE(p.session.restartGame());
    EXPECT_EQ(p.game().cards, dealt.cards);
    EXPECT_FALSE(p.session.canUndo());
    EXPECT_EQ(p.session.timeText(), "0:00:00");
    EXPECT_EQ(p.ports.messages.shown().back().text, "Restart this game?\rGame number: 0000001234567");
}

TEST(SavedGames, ASavedGameGoesOnWhereItWasWithItsHistory)
{
    test::TempDir dir("saved");
    // Klondike with the waste turned over once, after 30 seconds of play.
    Played p(Klondike);
    // The stock is pressed until empty, and one more press turns the waste over, raising
    // DealCounter to 2.
    while (!p.game().cards.piles.stock().empty())
        ASSERT_TRUE(p.session.pressStock());
    ASSERT_TRUE(p.session.pressStock());
    ASSERT_EQ(p.game().counters.DealCounter, 2);
    p.ports.clock.setNow({2026, 12, 10, 13, 0, 5, 0});
    std::string error;
    ASSERT_TRUE(p.session.saveGame(dir.file("game.gam"), error)) << error;
    const Game saved = p.game();

    Played other;
    p.ports.clock.setNow({2026, 12, 10, 14, 0, 0, 0});
    ASSERT_TRUE(other.session.openGame(dir.file("game.gam")));
    EXPECT_EQ(other.game().cards, saved.cards);
    EXPECT_EQ(other.game().gameId, Klondike);
    EXPECT_EQ(other.game().counters.DealCounter, 2);
    EXPECT_EQ(other.game().movesMade, 2);
    EXPECT_EQ(other.store.text(Fld::GameId), "0002");
    // The same file again, byte for byte.
    ASSERT_TRUE(other.session.saveGame(dir.file("again.gam"), error));
    const std::string first = dir.read("game.gam"), second = dir.read("again.gam");
    // The header line is 95 characters, as TheFileLayout checks, so only the text after it is
    // compared.
    EXPECT_EQ(first.substr(95), second.substr(95)) << "all but the header's clock and its line end";
    // Undoing the turn-over lowers the pass count.
    EXPECT_TRUE(other.session.undo());
    EXPECT_EQ(other.game().counters.DealCounter, 1);
    EXPECT_TRUE(other.game().cards.piles.stock().empty());
}

// Every catalogue game after random moves: saved and opened it is the equal game, and undoing
// its whole history brings back the dealt table.
TEST(SavedGames, EveryGameRoundTripsAndUndoesToItsDeal)
{
    test::TempDir dir("roundtrip");
    // The fixed seed makes the random moves repeat on every run.
    std::mt19937 pick(4242);
    for (const CatalogueGame& entry : test::shippedCatalogue().games()) {
        SCOPED_TRACE(entry.name);
        test::PlayedSession p(entry.gameId, "2718281", {{Fld::ConfirmQuitGame, "N"}});
        const Game dealt = p.game();
        for (int i = 0; i < 25; ++i) {
            const std::vector<Move> moves = legalMoves(p.game());
            if (moves.empty() || !p.session.inProgress())
                break;
            p.session.play(moves[pick() % moves.size()], MoveOrigin::Dragged);
        }
        // A game that has ended is skipped, since the save and reopen are only tried on games
        // still in progress.
        if (!p.session.inProgress())
            continue;
        std::string error;
        ASSERT_TRUE(p.session.saveGame(dir.file("g.gam"), error)) << error;
        test::PlayedSession other(entry.gameId == 1 ? 2 : 1, "1", {{Fld::ConfirmQuitGame, "N"}});
        ASSERT_TRUE(other.session.openGame(dir.file("g.gam")));
        EXPECT_EQ(other.game().cards, p.game().cards);
        EXPECT_EQ(other.game().rules, p.game().rules);
        EXPECT_EQ(other.game().counters, p.game().counters);
        EXPECT_EQ(other.game().score, p.game().score);
        EXPECT_EQ(other.session.undoSteps(), p.session.undoSteps());
        // undo(true) is repeated until it is refused. The DealCounter of 1 then shows the pass
        // count was undone along with the cards.
        while (other.session.undo(true)) {
        }
        EXPECT_EQ(other.game().cards, dealt.cards);
        EXPECT_EQ(other.game().counters.DealCounter, 1);
    }
}

TEST(SavedGames, TheFileLayout)
{
    test::TempDir dir("layout");
    Played p;
    const std::vector<std::string> lines = p.savedAfterAMove(dir.file("g.gam"));
    // The undo section's heading sits at index 67, after the first 2 + 10 + 55 lines.
    ASSERT_EQ(lines.size(), 2 + 10 + 55 + 5 + 55 + 1u);
    EXPECT_EQ(lines[0].size(), 95u);
    EXPECT_TRUE(lines[0].starts_with("[S-0303]0001"));
    EXPECT_EQ(lines[1].size(), 98u);
    EXPECT_EQ(lines[1].substr(50, 15), "0000001234567  ");
    EXPECT_EQ(lines[67], "[UNDO - Stock]");
    EXPECT_EQ(lines.back(), ",");
    // Lines end in CRLF, and the first line end comes right after the 95-character header.
    EXPECT_EQ(dir.read("g.gam").find("\r\n"), lines[0].size());
}

TEST(SavedGames, AClockOfMoreThanAnHourAndOlderLayouts)
{
    Played p;
    test::TempDir dir("old");
    std::vector<std::string> lines = p.savedAfterAMove(dir.file("g.gam"));
    SavedGameFile file;
    std::string error;
    // Six digits at offset 75 of the header hold the elapsed seconds: 003605 reads as 3605, shown
    // as 1:00:05.
    lines[0].replace(75, 6, "003605");
    ASSERT_TRUE(readSavedGame(lines, file, error));
    EXPECT_EQ(file.seconds, 3605);

    // The layout before "0303" knew 26 tableau piles: its file reads as this one.
    std::vector<std::string> old = lines;
    // The layout version is the four characters at offset 3, inside "[S-0303]".
    old[0].replace(3, 4, "0302");
    old.erase(old.begin() + 52, old.begin() + 54); // Fila27 and Fila28 of the image
    const auto piles = std::find(old.begin(), old.end(), "[UNDO - Piles]") - old.begin();
    // The 27th and 28th tableau lines after the Piles heading are removed as well, so the history
    // matches the older layout. Reading must rebuild both blocks to equal the current file's.
    old.erase(old.begin() + piles + 27, old.begin() + piles + 29);
    SavedGameFile upgraded;
    ASSERT_TRUE(readSavedGame(old, upgraded, error)) << error;
    EXPECT_EQ(upgraded.image, file.image);
    EXPECT_EQ(upgraded.tableau, file.tableau);

    lines[0].replace(75, 6, "003605");
    saveLines(dir.file("h.gam"), lines, p.ports.messages);
    Played other;
    other.ports.clock.setNow({2026, 12, 10, 12, 0, 0, 0});
    ASSERT_TRUE(other.session.openGame(dir.file("h.gam")));
    EXPECT_EQ(other.session.timeText(), "1:00:05");
}

// A card twice on a saved table is named as a player reads it, with the piles that hold it.
TEST(SavedGames, ACardTwiceIsNamedInWords)
{
    test::TempDir dir("twice");
    Played p;
    std::vector<std::string> lines = p.savedAfterAMove(dir.file("g.gam"));
    constexpr std::size_t FirstTableauLine = 12 + 3 + 16; // the image: stock group, foundations, tableau
    const std::string element = lines[FirstTableauLine].substr(0, 4);
    // The first tableau element of the image is appended to the fifth tableau line. Its first
    // three digits are the card, which now appears on tableau 1 and tableau 5.
    lines[FirstTableauLine + 4] += element;
    saveLines(dir.file("twice.gam"), lines, p.ports.messages);
    Played other;
    EXPECT_FALSE(other.session.openGame(dir.file("twice.gam")));
    const std::string said = other.ports.messages.shown().back().text;
    const std::string card = cardWords(parseCardDigits(element.substr(0, 3)));
    EXPECT_NE(said.find(card + " appears twice (tableau 1 and tableau 5)"), std::string::npos) << said;
}

TEST(SavedGames, DamagedFilesAreRefusedAndTheGameGoesOn)
{
    test::TempDir dir("damaged");
    Played p;
    const std::vector<std::string> lines = p.savedAfterAMove(dir.file("g.gam"));
    Played other;
    const Game before = other.game();
    // Every shorter file, a foreign header, a history whose stacks disagree, a bad pile text.
    std::vector<std::vector<std::string>> damaged;
    // The truncations keep 0, 3, … 66 lines, each ending before the undo heading at index 67.
    for (std::size_t n = 0; n < 67; n += 3)
        damaged.emplace_back(lines.begin(), lines.begin() + std::ptrdiff_t(n));
    damaged.push_back(lines);
    damaged.back()[0] = "[Preference]";
    damaged.push_back(lines);
    // One extra state line in the history leaves its stacks disagreeing.
    damaged.back().insert(damaged.back().begin() + 69, "0011");
    damaged.push_back(lines);
    damaged.back()[40] = "9991xx";
    damaged.push_back(lines);
    // This replaces the four characters after the version tag, which read 0001 in this Freecell
    // save.
    damaged.back()[0].replace(8, 4, "0777");
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        saveLines(dir.file("bad.gam"), damaged[i], p.ports.messages);
        EXPECT_FALSE(other.session.openGame(dir.file("bad.gam")));
        // Each refusal must leave the open game unchanged and still in progress.
        EXPECT_EQ(other.game(), before);
    }
    EXPECT_TRUE(other.session.inProgress());
    EXPECT_TRUE(other.ports.messages.shown().back().text.starts_with("The saved game " + dir.file("bad.gam")));
    EXPECT_FALSE(other.session.openGame(dir.file("missing.gam")));
    EXPECT_EQ(other.ports.messages.shown().back().text, "File not found: " + dir.file("missing.gam"));

    // Seeded damage anywhere in the file: refused or opened whole, never a crash or a broken table.
    std::mt19937 damage(99);
    const std::string bytes = dir.read("g.gam");
    // KST_FUZZ_ROUNDS asks for a longer run (scripts/sanitize.sh).
    const char* asked = std::getenv("KST_FUZZ_ROUNDS");
    // A value that is not a number reads as 0, and std::max raises it to one round.
    const int rounds = asked ? std::max(1, std::atoi(asked)) : 300;
    for (int round = 0; round < rounds; ++round) {
        std::string text = bytes;
        // Each round changes 1 to 5 bytes, cycling with round % 5. Each new byte comes from the
        // first seventeen characters of the set.
        for (int k = 0; k < 1 + round % 5; ++k)
            text[damage() % text.size()] = "0123456789 ,-[]x\r\n"[damage() % 17];
        dir.write("fuzz.gam", text);
        Played fuzzed;
        if (fuzzed.session.openGame(dir.file("fuzz.gam"))) {
            EXPECT_EQ(gameIsOk(fuzzed.game()), "") << round;
        }
        // Undo runs even when the open failed, so the session's own game is stepped back as well.
        // Every state reached must pass gameIsOk.
        while (fuzzed.session.undo(true))
            ASSERT_EQ(gameIsOk(fuzzed.game()), "") << round;
    }
}

TEST(SavedGames, TheSnapshotIsReturnedToUntilTheGameEnds)
{
    Played p;
    ASSERT_TRUE(p.move());
    const Game at = p.game();
    p.ports.messages.queueAnswer(Answer::Ok);
    // The snapshot question is answered Ok. The snapshot's file name is kept in the store's
    // SnapshotFile field.
    ASSERT_TRUE(p.session.takeSnapshot());
    const std::string file = p.store.text(Fld::SnapshotFile);
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(p.move());
    p.ports.messages.queueAnswer(Answer::Ok);
    // Returning needs another Ok. It restores the table after the first move, leaving one undo
    // step.
    ASSERT_TRUE(p.session.undoToSnapshot());
    EXPECT_EQ(p.game().cards, at.cards);
    EXPECT_EQ(p.session.undoSteps(), 1u);
    // Ending the game drops the snapshot and deletes its file.
    p.session.endGame();
    EXPECT_FALSE(p.session.hasSnapshot());
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
} // namespace kst
