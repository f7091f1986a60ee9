/*
 * Reads a text board into a game. "Freecells:" lines fill the reserves in order, with "-" for an
 * empty cell. "Foundations:" lines give suit and top entries such as "H-5", and each fills the
 * next foundation from the ace up. Lines whose first word starts with '#' are skipped. Any other
 * non-empty line becomes the next tableau column, from its first card to its last. The first fault
 * stops reading and is returned with its line number. A board that passes must hold each card of
 * one deck exactly once, and only then replaces the game's piles and resets its counters, moves,
 * score and won state. An empty string means success.
 */
#include "solver/Board.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "engine/Scoring.h"
#include "storage/TextUtils.h"

namespace kst::solver {
namespace {

// A card number is suit × 13 + rank, with the suits in the order below and ranks from A = 1 to K =
// 13: "QS" is 3 × 13 + 12 = 51, and "10D" is 13 + 10 = 23.
constexpr std::string_view Ranks = "A23456789TJQK";
constexpr std::string_view Suits = "HDCS"; // in the order of the card numbers

// Case-insensitive. Gives 1 to 13, or 0 for a character that is no rank.
int rankOf(char c)
{
    const std::size_t r = Ranks.find(char(std::toupper(static_cast<unsigned char>(c))));
    return r == std::string_view::npos ? 0 : int(r) + 1;
}

// Case-insensitive. Gives 0 to 3, or -1 for a character that is no suit.
int suitOf(char c)
{
    const std::size_t s = Suits.find(char(std::toupper(static_cast<unsigned char>(c))));
    return s == std::string_view::npos ? -1 : int(s);
}

bool startsWithWord(std::string_view line, std::string_view word, std::string_view& rest)
{
    // Checked before indexing, so a line shorter than the word is simply no match.
    if (line.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    // rest gets the text after the word, still holding its leading spaces.
    rest = line.substr(word.size());
    return true;
}

} // namespace

int boardCard(std::string_view text)
{
    int r = 0;
    // A ten may be written "10x" as well as "Tx". Any other length leaves r at 0, so "5" or "KHH"
    // gives no card.
    if (text.size() == 3 && text.substr(0, 2) == "10") // "10" for "T" too
        r = 10;
    else if (text.size() == 2)
        r = rankOf(text[0]);
    const int s = text.empty() ? -1 : suitOf(text.back());
    // 0 means no card, so valid results run from 1 to 52.
    return r == 0 || s < 0 ? 0 : s * 13 + r;
}

std::string readBoard(std::string_view text, Game& game)
{
    const int tableaus = tableausInUse(game.rules), reserves = reservesInUse(game.rules),
              foundations = foundationsInUse(game.rules);
    // Checked before any line is read.
    if (game.rules[Rule::DeckSize] != CardsPerDeck)
        return "a board is for a game of one deck of 52 cards";
    PileGroups piles;
    int column = 0, lineNumber = 0;
    std::string error;
    // Only the first fault is kept, and the loop conditions stop at it.
    const auto fault = [&](const std::string& what) {
        if (error.empty())
            error = "line " + std::to_string(lineNumber) + ": " + what;
    };
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line) && error.empty();) {
        ++lineNumber;
        std::string_view rest;
        if (startsWithWord(line, "Freecells:", rest)) {
            const std::vector<std::string_view> cells = splitWords(rest);
            if (int(cells.size()) > reserves)
                fault("more free cells than the game's " + std::to_string(reserves));
            for (std::size_t r = 0; r < cells.size() && error.empty(); ++r) {
                // "-" still takes up a cell, so "- 5H" puts 5H in reserve 1.
                if (cells[r] == "-")
                    continue;
                const int card = boardCard(cells[r]);
                if (card == 0)
                    fault("no card: " + std::string(cells[r]));
                else
                    appendCard(piles, reservePile(int(r)), card);
            }
        } else if (startsWithWord(line, "Foundations:", rest)) {
            int used = 0;
            for (const std::string_view f : splitWords(rest)) {
                const int suit = f.size() >= 3 && f[1] == '-' ? suitOf(f[0]) : -1;
                // "H-5" gives suit 0 and top 5, "S-0" gives an empty foundation, and "D-K" gives
                // 13. A top must be one character, so a ten is written "T" here.
                const int top = suit < 0 ? -1 : f.substr(2) == "0" ? 0 : f.size() == 3 && rankOf(f[2]) > 0 ? rankOf(f[2]) : -1;
                if (top < 0) {
                    fault("not a foundation: " + std::string(f));
                    break;
                }
                // An empty entry uses no foundation pile; the next entry takes the next one.
                if (top == 0)
                    continue;
                if (used == foundations) {
                    fault("more foundations than the game's " + std::to_string(foundations));
                    break;
                }
                // "H-3" lays down cards 1, 2 and 3, ace at the bottom.
                for (int r = 1; r <= top; ++r)
                    appendCard(piles, foundationPile(used), suit * 13 + r);
                ++used;
            }
        } else if (const std::vector<std::string_view> cards = splitWords(line); !cards.empty()) {
            // A comment line is not a column. "Freecells:" and "Foundations:" lines are not
            // columns either.
            if (cards.front().starts_with('#'))
                continue;
            if (column == tableaus) {
                fault("more columns than the game's " + std::to_string(tableaus));
                break;
            }
            for (const std::string_view c : cards) {
                const int card = boardCard(c);
                if (card == 0) {
                    fault("no card: " + std::string(c));
                    break;
                }
                appendCard(piles, tableauPile(column), card);
            }
            ++column;
        }
    }
    if (!error.empty())
        return error;
    // Duplicate and missing cards are both caught here, after all lines are read.
    if (const std::string wrong = tableIsOk(piles, firstCards(CardsPerDeck)); !wrong.empty())
        return "the board does not hold each card of the deck once: " + wrong;
    game.cards.piles = piles;
    // Every card of the board is face up.
    game.cards.deck.turnAllFaceUp();
    game.counters = {};
    game.movesMade = 0;
    game.won = false;
    // The score is computed while won is false, and won is set from the position afterwards.
    recomputeScore(game);
    game.won = isWon(game);
    return {};
}

} // namespace kst::solver
