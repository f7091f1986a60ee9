#pragma once
// One pile of cards, bottom card first. An element is a card number 1..108 or 0, an empty slot
// that keeps the other cards of a fixed grid in their positions ("a gap").
//
// Moves, deals and the solver's search edit piles in their inner loops, so the editing functions
// do not check their positions: a position lies within the pile, a card is 0..108. Text enters
// and leaves only at the edges: fromText and text give the three-digit form of saved tables and
// the command language ("017" per element, "000" for a gap).

#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "cards/Card.h"

namespace kst {

class Pile {
public:
    Pile() = default;
    // The elements, bottom first; tables written out in code and tests read best this way.
    Pile(std::initializer_list<int> elements)
    {
        for (const int e : elements)
            push(e);
    }

    // ---- reading ----

    // Elements, gaps counted.
    int size() const { return int(m_elements.size()); }
    bool empty() const { return m_elements.empty(); }
    // The element at a 0-based position from the bottom; -1 outside the pile.
    int at(int position) const { return position >= 0 && position < size() ? uncheckedAt(position) : -1; }
    // As at, for a position known to lie in the pile (searches read every element they hash).
    int uncheckedAt(int position) const { return static_cast<unsigned char>(m_elements[std::size_t(position)]); }
    // The top element; 0 (no card) for the empty pile.
    int top() const { return empty() ? 0 : static_cast<unsigned char>(m_elements.back()); }
    // The position of the card (a card lies in a pile at most once; for 0, the lowest gap); -1
    // when the pile does not hold it.
    int find(int card) const
    {
        if (card < 0 || card > CardsInDeckTable)
            return -1;
        // The card asked for most often lies near the top; a gap is looked for from the bottom.
        const std::size_t at = card == 0 ? m_elements.find(char(0)) : m_elements.rfind(char(card));
        return at == std::string::npos ? -1 : int(at);
    }
    bool holds(int card) const { return find(card) >= 0; }
    // Cards, gaps not counted.
    int countCards() const;

    // ---- editing ----

    // Puts the card (0: a gap) on top.
    void push(int card) { m_elements.push_back(char(card)); }
    // Takes the top element off and gives it; 0 for the empty pile.
    int take()
    {
        const int card = top();
        if (!empty())
            m_elements.pop_back();
        return card;
    }
    // Puts `count` elements of `from`, starting at the position, on top.
    void pushFrom(const Pile& from, int position, int count)
    {
        m_elements.append(from.m_elements, std::size_t(position), std::size_t(count));
    }
    // Puts the cards of `below` underneath this pile's bottom card, in their order.
    void putUnder(const Pile& below) { m_elements.insert(0, below.m_elements); }
    void erase(int position) { m_elements.erase(std::size_t(position), 1); }
    void insert(int position, int card) { m_elements.insert(std::size_t(position), 1, char(card)); }
    void replace(int position, int card) { m_elements[std::size_t(position)] = char(card); }
    // A gap in place of the card, so that the cards above keep their positions.
    void leaveGap(int position) { replace(position, 0); }
    void keepBottom(int count) { m_elements.resize(std::size_t(count)); }
    void dropTop(int count) { m_elements.resize(m_elements.size() - std::size_t(count)); }
    // Empties the pile and keeps its storage for the next deal.
    void clear() { m_elements.clear(); }

    // ---- the elements as a sequence ----

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = int;

        Iterator() = default;
        explicit Iterator(const char* at) : m_at(at) {}
        int operator*() const { return static_cast<unsigned char>(*m_at); }
        Iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator was = *this;
            ++m_at;
            return was;
        }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        const char* m_at = nullptr;
    };
    Iterator begin() const { return Iterator(m_elements.data()); }
    Iterator end() const { return Iterator(m_elements.data() + m_elements.size()); }

    // The elements from a position up, one byte per element, to compare and hash piles by; no text.
    std::string_view elementsFrom(int position) const
    {
        return std::string_view(m_elements).substr(std::size_t(position));
    }

    // ---- the text form ----

    // Three digits per element, bottom first ("001052000").
    std::string text() const;
    // The pile of a text of three-digit elements, each 000..108; none for anything else.
    static std::optional<Pile> fromText(std::string_view text);

    friend bool operator==(const Pile&, const Pile&) = default;

private:
    std::string m_elements; // one char per element, its number
};

// A card number as the text form writes it: three digits ("017"); 0 gives "000".
std::string cardDigits(int card);
// The number written in three digits ("017" gives 17, "000" gives 0); -1 when the text is not
// exactly three digits.
constexpr int parseCardDigits(std::string_view digits)
{
    if (digits.size() != 3)
        return -1;
    const unsigned a = unsigned(digits[0] - '0'), b = unsigned(digits[1] - '0'), c = unsigned(digits[2] - '0');
    return a > 9 || b > 9 || c > 9 ? -1 : int(a * 100 + b * 10 + c);
}

// A pile prints as its text (in test failures and logs).
std::ostream& operator<<(std::ostream& out, const Pile& pile);

} // namespace kst
