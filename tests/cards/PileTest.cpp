/*
 * Checks Pile, a sequence of ints in which 0 marks an empty slot and cards run up to 108: reading
 * with out-of-range indexes, searching, edits that keep the other elements' positions, and the
 * three-digit text form with the inputs it must refuse.
 */
#include "cards/Pile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kst {
namespace {

std::vector<int> elements(const Pile& pile)
{
    std::vector<int> out;
    for (const int e : pile)
        out.push_back(e);
    return out;
}

TEST(Pile, ReadsElements)
{
    const Pile empty;
    EXPECT_EQ(empty.size(), 0);
    EXPECT_EQ(empty.top(), 0);
    EXPECT_EQ(empty.at(0), -1);

    const Pile pile{17, 0, 108};
    EXPECT_EQ(pile.size(), 3);
    // Three elements but two cards: the gap is not counted.
    EXPECT_EQ(pile.countCards(), 2);
    EXPECT_EQ(pile.top(), 108);
    EXPECT_EQ(pile.at(0), 17);
    EXPECT_EQ(pile.at(1), 0);
    // Out-of-range indexes on either side give -1, unlike top, which gives 0 for no card.
    EXPECT_EQ(pile.at(3), -1);
    EXPECT_EQ(pile.at(-1), -1);
    EXPECT_EQ(elements(pile), (std::vector<int>{17, 0, 108}));
    EXPECT_EQ((Pile{0, 0}).top(), 0) << "a gap on top is no card";
}

TEST(Pile, FindsCardsAndGaps)
{
    const Pile pile{0, 5, 0, 108, 7};
    const struct {
        int card;
        int position;
    } cases[] = {{5, 1}, {108, 3}, {7, 4}, {0, 0}, {6, -1}, {-1, -1}, {109, -1}, {1000, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(pile.find(c.card), c.position) << c.card;
        EXPECT_EQ(pile.holds(c.card), c.position >= 0) << c.card;
    }
}

TEST(Pile, EditsKeepTheOtherElementsInPlace)
{
    Pile pile{1, 2, 3, 4};
    // leaveGap writes 0 in place of the card, so the later elements keep their indexes.
    pile.leaveGap(1);
    EXPECT_EQ(pile, (Pile{1, 0, 3, 4}));
    pile.replace(1, 9);
    pile.erase(0);
    EXPECT_EQ(pile, (Pile{9, 3, 4}));
    pile.insert(0, 8);
    // An index equal to the size appends.
    pile.insert(4, 0);
    EXPECT_EQ(pile, (Pile{8, 9, 3, 4, 0}));
    pile.dropTop(2);
    EXPECT_EQ(pile, (Pile{8, 9, 3}));
    EXPECT_EQ(pile.take(), 3);
    pile.keepBottom(1);
    EXPECT_EQ(pile, Pile{8});
    pile.putUnder(Pile{6, 7});
    EXPECT_EQ(pile, (Pile{6, 7, 8}));

    Pile to{50};
    to.pushFrom(pile, 1, 2);
    EXPECT_EQ(to, (Pile{50, 7, 8}));

    Pile none;
    EXPECT_EQ(none.take(), 0) << "taking from an empty pile gives no card";
    EXPECT_TRUE(none.empty());
}

TEST(Pile, TextRoundTrip)
{
    const Pile pile{1, 0, 52, 108};
    // Three zero-padded digits per element, gaps included: 1, 0, 52, 108 give 001 000 052 108.
    EXPECT_EQ(pile.text(), "001000052108");
    EXPECT_EQ(Pile::fromText(pile.text()), pile);
    EXPECT_EQ(Pile::fromText(""), Pile{});
    EXPECT_EQ(cardDigits(7), "007");
    EXPECT_EQ(parseCardDigits("017"), 17);
    for (const char* bad : {" 17", "0017", "17", "0x7"})
        EXPECT_EQ(parseCardDigits(bad), -1) << bad;
}

TEST(Pile, HostileTextIsRefused)
{
    // Refused: lengths that are not a multiple of three (0040, 01, 0010), numbers above 108 (109,
    // 999), and anything but digits.
    for (const char* text : {"0040", "004109", "00a", "-01", "001 02", "999", "01", "0010"})
        EXPECT_EQ(Pile::fromText(text), std::nullopt) << '"' << text << '"';
}

} // namespace
} // namespace kst
