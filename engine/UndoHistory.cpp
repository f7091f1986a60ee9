/*
 * Turns the table into a table image and back, one saved pile string per line, and writes and
 * reads the undo log as comma-terminated text. tableImage and restoreImage both walk the piles
 * with forEachPile, so each line goes back to the pile it came from.
 */
#include "engine/UndoHistory.h"

namespace kst {

TableImage tableImage(const Game& game)
{
    TableImage image;
    std::size_t line = 0;
    forEachPile(game.cards.piles, [&](PileRef, const Pile& pile) {
        image[line++] = savedPileString(game.cards.deck, pile);
    });
    return image;
}

bool restoreImage(Game& game, const TableImage& image)
{
    bool whole = true;
    std::size_t line = 0;
    PileGroups& piles = game.cards.piles;
    forEachPile(piles, [&](PileRef ref, const Pile&) {
        // The restore runs before the &&, so a line that fails doesn't stop later piles from being
        // restored; only the result reports it.
        whole = restoreSavedPile(game.cards.deck, *piles.pile(ref), image[line++]) && whole;
    });
    return whole;
}

std::string UndoHistory::logText() const
{
    std::string text;
    for (const std::string& event : log)
        text += event + ',';
    return text;
}

bool UndoHistory::parseLog(std::string_view text, std::vector<std::string>& log)
{
    log.clear();
    // The log is cleared first, so on a false return it holds the events read up to the failure;
    // an empty text gives an empty log.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t comma = text.find(',', at);
        // Every event must end with a comma: a last event without one rejects the whole text.
        if (comma == std::string_view::npos)
            return false;
        const std::string_view event = text.substr(at, comma - at);
        // An empty event between two commas is kept as it is; any other must give parseCardDigits
        // a result that is not negative.
        if (!event.empty() && parseCardDigits(event) < 0)
            return false;
        log.emplace_back(event);
        at = comma + 1;
    }
    return true;
}

} // namespace kst
