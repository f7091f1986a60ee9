/*
 * Holds the parts of a pile kept off its inline editing path: counting cards without gaps, and
 * turning a pile into and out of the three-digit text form.
 */
#include "cards/Pile.h"

#include <algorithm>
#include <ostream>

namespace kst {

int Pile::countCards() const
{
    // Every 0 byte is a gap, so "001000052" has three elements and counts two cards.
    return int(m_elements.size() - std::size_t(std::count(m_elements.begin(), m_elements.end(), char(0))));
}

std::string Pile::text() const
{
    std::string out;
    out.reserve(m_elements.size() * 3);
    for (const int element : *this)
        out += cardDigits(element);
    return out;
}

std::optional<Pile> Pile::fromText(std::string_view text)
{
    if (text.size() % 3 != 0)
        return std::nullopt;
    Pile pile;
    pile.m_elements.reserve(text.size() / 3);
    for (std::size_t at = 0; at < text.size(); at += 3) {
        const int element = parseCardDigits(text.substr(at, 3));
        // Any number above the deck table fails the whole text, while "000" passes as a gap; an
        // empty text gives an empty pile.
        if (element < 0 || element > CardsInDeckTable)
            return std::nullopt;
        pile.push(element);
    }
    return pile;
}

std::string cardDigits(int card)
{
    const int v = std::clamp(card, 0, 999);
    return {char('0' + v / 100), char('0' + v / 10 % 10), char('0' + v % 10)};
}

std::ostream& operator<<(std::ostream& out, const Pile& pile) { return out << '"' << pile.text() << '"'; }

} // namespace kst
