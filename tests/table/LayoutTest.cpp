/*
 * Tests the table layout code: row tops, margins and pile positions for each placing scheme; card
 * sizes and fan steps; the small-screen card size rule; hit testing; scroll bar decisions; and
 * checks over every game in the catalogue compiled from source. Most tests build a RuleTable from
 * index/value pairs, take the 1016-pixel window from wideWindow and compare computeLayoutBase or
 * computeLayout against numbers traced in the comments. The scheme tests list only the piles they
 * care about and check them through checkSchemes. The catalogue tests share one catalogue,
 * compiled on first use into a temporary folder, and load each game's rules from it by game id.
 */
#include "table/Layout.h"

#include "storage/GameCatalogue.h"
#include "catalogue/compiler/Catalogue.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kst {
namespace {

// Builds a RuleTable holding only the listed rules; each value is cast to std::int16_t, so the
// values given must fit that range to arrive unchanged.
RuleTable rulesWith(std::initializer_list<std::pair<int, int>> values)
{
    // Rules not listed keep whatever a default-constructed RuleTable holds, so each test sets only
    // the rules its case depends on.
    RuleTable rules;
    for (const auto& [index, value] : values)
        rules.set(index, std::int16_t(value));
    return rules;
}

// A 1016-pixel window on a large screen: usable width 1014.
LayoutInputs wideWindow(int top = 5)
{
    // Fields in order: width 1016, height 740, top, bottom 700, screen 1280x1024, card 71x96,
    // shadow on. The default top of 5 is the 5 in every row top the tests below spell out, e.g.
    // the first row at 5 + 10.
    return {1016, 740, top, 700, {1280, 1024}, {71, 96}, true};
}

// Each pile of a centred row lies at firstX + i * spacing, with spacing the card width 71 plus the
// gap. For 7 piles the row is 7 * 71 + 6 * 20 = 617 wide, so x1 = Trunc((1014 - 617) / 2) = 198
// and the spacing is 91.
TEST(Layout, TableauRowOfSchemes001And014)
{
    const struct {
        int scheme, piles, firstX, spacing;
    } cases[] = {
        {1, 7, 198, 91}, // gap 64 cut to 20
        // At gap 6 x1 computes to 9, below the margin 10: the gaps close to Trunc((1014 - 20 - 923)
        // / 12) = 5, and the row of 983 is centred with 15 on either side.
        {1, 13, 15, 76},
        {14, 13, 15, 76},
    };
    for (const auto& c : cases) {
        // Names the scheme and pile count in any failure, since the three cases share the same
        // assertions.
        SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << ", " << c.piles << " piles");
        const RuleTable rules = rulesWith({{Rule::TableauScheme, c.scheme}, {Rule::TableauCount, c.piles},
                                           {Rule::TableauRow, 1}});
        const PilePositions p = computeLayout(rules, wideWindow());
        // Only x is checked; every pile of the row shares the y that TableauRow 1 gives.
        for (int i = 0; i < c.piles; ++i)
            EXPECT_EQ(p.tableau[std::size_t(i)].x, c.firstX + i * c.spacing) << "pile " << i + 1;
        // The index one past the last pile in use must stay unplaced, so a count of 7 places
        // exactly tableau piles 0 to 6.
        EXPECT_FALSE(p.isPlaced(tableauPile(c.piles)));
    }
}

// The first row starts one gap below the top, the second one gap and one card height below the
// first; 15 more is added to the first row for stock row 1, and to the second for stock row 2 or
// stock scheme 3.
TEST(Layout, BaseValuesFollowTheStockRowAndTheWindow)
{
    const struct {
        int stockRow, stockScheme, height;
        // Expected first and second row tops, the usable width and the gap between rows, per case.
        int row1, row2, usable, gap;
    } cases[] = {
        {3, 0, 740, 5 + 10, 5 + 10 + 10 + 96, 1014, 10},
        {1, 0, 740, 5 + 10 + 15, 5 + 10 + 15 + 10 + 96, 1014, 10},  // stock row 1 pushes the first row
        {2, 0, 740, 5 + 10, 5 + 10 + 10 + 96 + 15, 1014, 10},       // stock row 2 pushes the second
        {3, 3, 740, 5 + 10, 5 + 10 + 10 + 96 + 15, 1014, 10},       // so does stock scheme 003
        {3, 0, 480, 5 + 5, 5 + 5 + 5 + 96, 1004, 5},                // a low window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.stockRow << " scheme " << c.stockScheme << " height " << c.height);
        // The default top of 5 is the base of every expected row value in the table above.
        LayoutInputs in = wideWindow();
        // Only the window height changes; in the last case a height of 480 halves the gap to 5 and
        // leaves a usable width of 1004.
        in.height = c.height;
        const LayoutBase b =
            computeLayoutBase(rulesWith({{Rule::StockRow, c.stockRow}, {Rule::StockScheme, c.stockScheme}}), in);
        EXPECT_EQ(b.rowTop[1], c.row1);
        EXPECT_EQ(b.rowTop[2], c.row2);
        // The third row is derived from the second in every case, one gap and one card height of
        // 96 further down, so the stock's push of 15 carries into it but is not added again.
        EXPECT_EQ(b.rowTop[3], c.row2 + c.gap + 96);
        EXPECT_EQ(b.usableWidth, c.usable);
        EXPECT_EQ(b.rowGap, c.gap);
    }
}

// Row tops, the bottom row, the middle line and the centred rows of rows 3 and 4. In the ordinary
// case the three centred rows start at 198 and follow 106 = 96 + 10 apart (198, 304, 410); a
// 900-pixel window is above 0.8 of the 1024 screen, so its bottom row is 900 - 96 - 50 = 754
// rather than 1024 - 96 - 30 = 898.
TEST(Layout, CentredRowsBottomRowAndTheTightRowsOfScheme015)
{
    const struct {
        const char* name;
        int tableauScheme, height, bottom;
        // Rows are counted from 1: index 0 of rowTop and of row4Centred holds 0.
        std::array<int, 5> rowTop;
        int bottomRow, middle;
        // Centred tops of a three-row block, first row first.
        std::array<int, 3> row3;
        std::array<int, 5> row4;
    } cases[] = {
        // Row3Centred[0] = 5 + Trunc((700 - 5 - 288 - 20) / 2) = 198; Row4Centred[1] = 5 + Trunc(281 / 2) = 145;
        // a window not above 0.8 of the screen height: BottomRow = 1024 - 96 - 30.
        {"ordinary", 1, 740, 700, {0, 15, 121, 227, 333}, 898, 121 + 53, {198, 304, 410}, {0, 145, 251, 357, 463}},
        // rows 5 + 15, 5 + 96 + 20, 5 + 192 + 25; row 4 keeps its value
        {"scheme 015", 15, 740, 700, {0, 20, 121, 222, 333}, 898, 121 + 50, {198, 304, 410}, {0, 145, 251, 357, 463}},
        // a tall window: 900 - 96 - 50; a short client area keeps the centred rows at top + 2
        {"tall window, short client", 1, 900, 300, {0, 15, 121, 227, 333}, 754, 174, {7, 113, 219}, {0, 7, 113, 219, 325}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutInputs in = wideWindow();
        in.height = c.height;
        // A bottom of 300 leaves too little room to centre, so the centred rows fall back to top +
        // 2 = 7 and step by 106 from there.
        in.bottom = c.bottom;
        const LayoutBase b = computeLayoutBase(rulesWith({{Rule::TableauScheme, c.tableauScheme}}), in);
        // Whole arrays are compared, so the unused index 0 must also come out as 0.
        EXPECT_EQ(b.rowTop, c.rowTop);
        EXPECT_EQ(b.bottomRow, c.bottomRow);
        // The middle line sits 53 below row 2 in the ordinary case and 50 below it under scheme
        // 015.
        EXPECT_EQ(b.middleLine, c.middle);
        EXPECT_EQ(b.row3Centred, c.row3);
        EXPECT_EQ(b.row4Centred, c.row4);
    }
}

// The left margin starts at 10; a shadow adds 9 and the stock schemes listed here add 15 more.
// Scheme 16 without a shadow gives 10 + 15 = 25, scheme 1 alone gives 19, and with no stock piles
// the margin stays 10 even with scheme 5 and a second waste.
TEST(Layout, LeftMarginOfTheStockSchemesAndTheOccupiedRows)
{
    const struct {
        int stockPiles, stockScheme, secondWasteScheme;
        bool shadow;
        int leftMargin;
    } cases[] = {
        {1, 5, 0, true, 10 + 9 + 15},  {1, 16, 0, false, 10 + 15}, {1, 19, 0, true, 34}, {1, 3, 0, true, 34},
        {1, 4, 0, true, 34},           {1, 1, 4, true, 34},        {1, 1, 0, true, 19},  {0, 5, 4, true, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stockPiles << " stock piles, scheme " << c.stockScheme << ", second waste "
                                        << c.secondWasteScheme);
        LayoutInputs in = wideWindow();
        in.shadow = c.shadow;
        const RuleTable rules = rulesWith({{Rule::StockGroupPiles, c.stockPiles}, {Rule::StockScheme, c.stockScheme},
                                           {Rule::SecondWasteScheme, c.secondWasteScheme}});
        // Only the margin is checked; every case keeps the default tableau rules.
        EXPECT_EQ(computeLayoutBase(rules, in).leftMargin, c.leftMargin);
    }
    // Stock on row 1, foundations on row 2 and two reserves on row 3, with no FoundationCount
    // given.
    const RuleTable rows = rulesWith({{Rule::StockGroupPiles, 1}, {Rule::StockRow, 1}, {Rule::FoundationRow, 2},
                                      {Rule::ReserveRow, 3}, {Rule::ReserveCount, 2}});
    // The occupied rows come back as a space-separated string: rows 1 and 3 are listed, and row 2,
    // given to foundations without a FoundationCount, is not.
    EXPECT_EQ(computeLayoutBase(rows, wideWindow()).occupiedRows, "1 3");
}

// Stock scheme 13 on row 1 with the shadow gives 10 + 9 = 19, and the stock itself is placed at
// that margin; without the shadow the margin drops to 10.
TEST(Layout, LeftMarginWidensWithTheShadowOfAPlacedStock)
{
    const RuleTable rules = rulesWith({{Rule::StockGroupPiles, 1}, {Rule::StockScheme, 13}, {Rule::StockRow, 1},
                                       {Rule::TableauScheme, 1}, {Rule::TableauCount, 7}, {Rule::TableauRow, 2}});
    EXPECT_EQ(computeLayoutBase(rules, wideWindow()).leftMargin, 19);
    EXPECT_EQ(computeLayout(rules, wideWindow()).stock().x, 19);
    LayoutInputs plain = wideWindow();
    plain.shadow = false;
    EXPECT_EQ(computeLayoutBase(rules, plain).leftMargin, 10);
    // A narrow window has the small margin.
    LayoutInputs narrow = wideWindow();
    // At a width of 600 the base margin is 3 rather than 10, and the shadow still adds its 9.
    narrow.width = 600;
    EXPECT_EQ(computeLayoutBase(rules, narrow).leftMargin, 3 + 9);
}

// Stock scheme 16 puts the stock one card width and a 30-pixel gap left of the centred tableau's
// first pile at 198, i.e. at 97, on row 1 pushed to 30; the waste has no spot of its own under
// this scheme and takes the stock's y.
TEST(Layout, AWasteNoSchemePlacesTakesTheStockY)
{
    const RuleTable rules = rulesWith({{Rule::StockGroupPiles, 2}, {Rule::StockScheme, 16}, {Rule::StockClickPlace, 1},
                                       {Rule::StockRow, 1}, {Rule::TableauScheme, 1}, {Rule::TableauCount, 7}});
    const PilePositions p = computeLayout(rules, wideWindow());
    EXPECT_EQ(p.stock(), (Point{198 - 30 - 71, 5 + 10 + 15}));
    EXPECT_EQ(p.waste().y, p.stock().y);
}

// Four reserves in column scheme 5 on the tableau's row sit 81 = 71 + 10 apart, the last at 253
// and reaching 324. The centred tableau would start at 228, inside that reach, so the row restarts
// at 253 + 71 + 86 = 410 and keeps its spacing of 81.
TEST(Layout, AReserveColumnInTheTableauRowMovesTheTableauRightOnce)
{
    const RuleTable rules = rulesWith({{Rule::ReserveScheme, 5}, {Rule::ReserveCount, 4}, {Rule::ReserveRow, 2},
                                       {Rule::TableauScheme, 2}, {Rule::TableauCount, 7}, {Rule::TableauRow, 2}});
    const PilePositions p = computeLayout(rules, wideWindow());
    // Reserves 10, 91, 172, 253; the centred tableau would start at 228, inside the last one's reach.
    EXPECT_EQ(p.reserves[3].x, 253);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(p.tableau[std::size_t(i)].x, 253 + 71 + 86 + i * 81);

    // Any other tableau scheme ignores the start x: the second pass gives the first pass again.
    RuleTable other = rules;
    other.set(Rule::TableauScheme, 1);
    EXPECT_EQ(computeLayout(other, wideWindow()).tableau[0].x, 198);
}

// Tableau scheme 60 is expected to leave the whole PilePositions at its default, the stock
// included, even with a stock pile asked for.
TEST(Layout, SpecialSchemesPlaceNothingButTheStockRowCompletion)
{
    const RuleTable rules = rulesWith({{Rule::TableauScheme, 60}, {Rule::TableauCount, 7}, {Rule::StockGroupPiles, 1}});
    const PilePositions p = computeLayout(rules, wideWindow());
    EXPECT_EQ(p, PilePositions{});
}

// Out-of-range counts and foundations without a column to stand over must still give positions
// within the pile arrays.
TEST(Layout, CountsBeyondTheGroupsAndMissingColumnsStayInBounds)
{
    // More foundations than tableau columns to stand over, and counts no group can hold.
    const RuleTable rules = rulesWith({{Rule::TableauScheme, 14}, {Rule::TableauCount, 40}, {Rule::FoundationScheme, 7},
                                       {Rule::FoundationCount, 30}, {Rule::ReserveScheme, 7}, {Rule::ReserveCount, 1}});
    // Tableau count 40 and foundation count 30 exceed what the test expects placed; it checks
    // tableau pile 27 and foundation 15 are placed and nothing beyond the arrays is written.
    const PilePositions p = computeLayout(rules, wideWindow());
    EXPECT_TRUE(p.isPlaced(tableauPile(27)));
    EXPECT_TRUE(p.isPlaced(foundationPile(15)));
    const RuleTable few = rulesWith({{Rule::TableauScheme, 1}, {Rule::TableauCount, 4}, {Rule::FoundationScheme, 7},
                                     {Rule::FoundationCount, 8}});
    // With four tableau columns and eight foundations under scheme 7, foundation 4 (index 3) stays
    // unplaced and foundation 8 lines up with the fourth tableau pile.
    const PilePositions q = computeLayout(few, wideWindow());
    EXPECT_FALSE(q.isPlaced(foundationPile(3)));
    EXPECT_EQ(q.foundations[7].x, q.tableau[3].x);

    const RuleTable single = rulesWith({{Rule::TableauScheme, 14}, {Rule::TableauCount, 1}, {Rule::TableauRow, 1}});
    LayoutInputs tiny = wideWindow();
    // A 60-pixel window is narrower than one card; the single pile still lands at x 3, the
    // narrow-window margin also seen in LeftMarginWidensWithTheShadowOfAPlacedStock.
    tiny.width = 60;
    EXPECT_EQ(computeLayout(single, tiny).tableau[0].x, 3);
}

// ---- generic schemes ----------------------------------------------------------------------------

struct SchemeCase {
    // Shown by SCOPED_TRACE so a failure names its case.
    const char* name;
    // Rule index/value pairs, turned into a RuleTable by rulesFrom.
    std::vector<std::pair<int, int>> rules;
    LayoutInputs in;
    // Only the piles listed here are checked; any other pile may land anywhere.
    std::vector<std::pair<PileRef, Point>> expected;
};

// Same as rulesWith but from a vector, so the lambdas below can build and extend rule lists before
// the table is made.
RuleTable rulesFrom(const std::vector<std::pair<int, int>>& values)
{
    RuleTable rules;
    for (const auto& [index, value] : values)
        rules.set(index, std::int16_t(value));
    return rules;
}

// The window keeps its width and height; only the screen changes, so a low-screen case differs
// from its wide twin by the screen alone.
LayoutInputs onScreen(LayoutInputs in, Size screen)
{
    in.screen = screen;
    return in;
}

// Turns the card shadow off and leaves every other input as given.
LayoutInputs unshadowed(LayoutInputs in)
{
    in.shadow = false;
    return in;
}

// count piles of a group, x1 and x1 + step, ... on one y.
std::vector<std::pair<PileRef, Point>> spaced(PileRef (*pile)(int), int count, int x1, int step, int y)
{
    // For example spaced(tableauPile, 7, 251, 86, 121) expects x 251, 337, ..., 767, all at y 121.
    std::vector<std::pair<PileRef, Point>> out;
    for (int i = 0; i < count; ++i)
        out.push_back({pile(i), {x1 + i * step, y}});
    return out;
}

// Concatenates any number of expected lists in order; a pile listed twice is checked against both
// points.
template <typename... Parts>
std::vector<std::pair<PileRef, Point>> joined(Parts... parts)
{
    std::vector<std::pair<PileRef, Point>> out;
    (out.insert(out.end(), parts.begin(), parts.end()), ...);
    return out;
}

// Lays out each case once and compares every listed pile's point, naming the pile on a mismatch.
void checkSchemes(const std::vector<SchemeCase>& cases)
{
    for (const SchemeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The inputs are passed whole, so a case can vary the screen or shadow as well as the
        // rules.
        const PilePositions p = computeLayout(rulesFrom(c.rules), c.in);
        for (const auto& [ref, point] : c.expected)
            EXPECT_EQ(p.at(ref), point) << pileName(ref);
    }
}

// The wide window: U = 1014, g = 10, no stock row push: RowTop 15, 121, 227; LM 10.
// Row3Centred[0] = 5 + Trunc((700 - 5 - 288 - 20) / 2) = 198; Row4Centred[1] = 5 + Trunc((700 - 5 - 384 - 30) / 2) = 145.
TEST(LayoutSchemes, Tableau)
{
    const LayoutInputs wide = wideWindow();
    // An 800x480 screen with the same 1016-pixel window; only the screen-dependent choices change.
    const LayoutInputs lowScreen = onScreen(wide, {800, 480});
    using R = std::pair<int, int>;
    // Tableau scheme, pile count and row; row 2 gives y 121 and row 1 y 15 in the wide window.
    const auto tableau = [](int scheme, int piles, int row) {
        return std::vector<R>{{Rule::TableauScheme, scheme}, {Rule::TableauCount, piles}, {Rule::TableauRow, row}};
    };
    // Takes the rules by value, so each call extends its own copy.
    const auto with = [](std::vector<R> rules, std::initializer_list<R> more) {
        rules.insert(rules.end(), more);
        return rules;
    };
    // Each step is the card width plus the gap that case works out: 86 = 71 + 15, 75 = 71 + 4, 73
    // = 71 + 2, 131 = 71 + 60, 216 = 71 + 145. The y values are row tops or centred rows: 121 is
    // row 2, 198 Row3Centred[0], 145 Row4Centred[1] and 251 = 145 + 106; on the low screen, scheme
    // 013 starts at 8 instead of 48.
    checkSchemes({
        // m = 8: c = Trunc((1014 - 568 - 32) / 9) = 46 > 20, so 15; x1 = Trunc((1014 - 30 - 568 - 90 - 10) / 2) = 158, + 93
        {"003", tableau(3, 7, 2), wide, spaced(tableauPile, 7, 251, 86, 121)},
        // m = 14: c = Trunc(-12 / 15) = 0, so 4; x1 = Trunc((-20 - 48 - 10) / 2) = -39, raised to LM 10, + 93
        {"003 crowded", tableau(3, 13, 2), wide, spaced(tableauPile, 13, 103, 75, 121)},
        {"012", tableau(12, 7, 2), wide, spaced(tableauPile, 7, 158 + 93 + 15, 86, 121)},
        // m = 9: c = Trunc(343 / 10) = 34, so 15; x1 = Trunc((984 - 639 - 105 - 10) / 2) = 115, + 2 * 93 + 15
        {"011", tableau(11, 7, 2), wide, spaced(tableauPile, 7, 316, 86, 121)},
        // c = 2: x1 = Trunc((984 - 639 - 14 - 10) / 2) = 160, + 2 * 93
        {"021", tableau(21, 7, 2), wide, spaced(tableauPile, 7, 346, 73, 121)},
        // c = Trunc(0.85 * 71) = 60
        {"010 one row", with(tableau(10, 5, 2), {{Rule::TableauRows, 1}}), wide, spaced(tableauPile, 5, 15, 131, 198)},
        {"010 two rows", with(tableau(10, 6, 2), {{Rule::TableauRows, 2}}), wide,
         {{tableauPile(0), {15, 15}}, {tableauPile(2), {277, 15}}, {tableauPile(3), {15, 121}}, {tableauPile(5), {277, 121}}}},
        {"013", tableau(13, 4, 2), wide, spaced(tableauPile, 4, 48, 75, 121)},
        {"013 without shadow", tableau(13, 4, 2), unshadowed(wide), spaced(tableauPile, 4, 48, 75, 121)},
        {"013 low screen", tableau(13, 4, 2), lowScreen, spaced(tableauPile, 4, 8, 75, 121)},
        // q = 4: c = Trunc((1014 - 284 - 2) / 5) = 145, above Trunc(1.5 * 71) = 106; x1 = LM + 10
        {"018", with(tableau(18, 8, 1), {{Rule::TableauRows, 2}}), wide,
         joined(spaced(tableauPile, 4, 20, 216, 145),
                std::vector<std::pair<PileRef, Point>>{{tableauPile(4), {20, 251}}, {tableauPile(7), {668, 251}}})},
        // q = 8: c = Trunc(444 / 9) = 49, raised to 106
        {"018 narrow gap", with(tableau(18, 16, 1), {{Rule::TableauRows, 2}}), wide,
         {{tableauPile(1), {197, 145}}, {tableauPile(7), {1259, 145}}, {tableauPile(8), {20, 251}}}},
        {"018 second row, low screen", with(tableau(18, 8, 2), {{Rule::TableauRows, 2}}), lowScreen,
         {{tableauPile(0), {15, 251}}, {tableauPile(4), {15, 357}}}},
        // Foundations 002 with the default gap 4: c' = 4 (half of it, raised to the least gap),
        // x1 = Trunc((1014 - 284 - 12) / 2) = 359; shift = Trunc((584 + 71 - 359 - 426 - 60 + 10) / 2) = -90
        {"020", with(tableau(20, 6, 2), {{Rule::FoundationScheme, 2}, {Rule::FoundationCount, 4}, {Rule::FoundationRow, 1}}),
         wide, joined(spaced(foundationPile, 4, 359, 75, 15), spaced(tableauPile, 6, 269, 81, 121))},
    });
}

// Tableau 002 with 7 piles: x1 = Trunc((1014 - 497 - 60) / 2) = 228, 81 apart, the last at 714.
std::vector<std::pair<int, int>> centredTableau(std::initializer_list<std::pair<int, int>> more, int piles = 7)
{
    // Centred tableau scheme 2 on row 2, with extra rules appended after it and a pile count
    // defaulting to 7.
    std::vector<std::pair<int, int>> rules{{Rule::TableauScheme, 2}, {Rule::TableauCount, piles}, {Rule::TableauRow, 2}};
    rules.insert(rules.end(), more);
    return rules;
}

// Stock row 1: RowTop[1] = 30, RowTop[2] = 136 (151 with stock scheme 003), RowTop[3] = 242.
TEST(LayoutSchemes, StockGroup)
{
    const LayoutInputs wide = wideWindow();
    // hasStock sets StockClickPlace and hasWaste sets StockToWaste; two stock-group piles on row 1
    // give the y of 30 every case below expects.
    const auto stock = [](int scheme, int hasStock, int hasWaste) {
        return centredTableau({{Rule::StockScheme, scheme}, {Rule::StockGroupPiles, 2}, {Rule::StockRow, 1},
                               {Rule::StockClickPlace, hasStock}, {Rule::StockToWaste, hasWaste}});
    };
    // A stock or waste pile that is not placed has StockNotPlaced as its x but still carries the
    // row's y of 30.
    const int none = StockNotPlaced;
    // Scheme 004 puts the first pile present at the tableau's first x of 228 and the waste 81 = 71
    // + 10 after the stock; 003 puts the waste under the stock on row 2, which its push lowers to
    // 151. Schemes 011 and 021 place the waste left of the tableau and the stock further left
    // again, 011 by 45 and 15, 021 by 15 and 20, each plus a card width.
    checkSchemes({
        {"003 with waste", stock(3, 1, 1), wide, {{StockPile, {135, 30}}, {WastePile, {135, 151}}, {tableauPile(0), {228, 151}}}},
        {"003 without waste", stock(3, 1, 0), wide, {{StockPile, {135, 30}}, {WastePile, {none, 30}}}},
        {"004 stock and waste", stock(4, 1, 1), wide, {{StockPile, {228, 30}}, {WastePile, {309, 30}}}},
        {"004 waste only", stock(4, 0, 1), wide, {{StockPile, {none, 30}}, {WastePile, {228, 30}}}},
        {"004 stock only", stock(4, 1, 0), wide, {{StockPile, {228, 30}}, {WastePile, {none, 30}}}},
        {"011", stock(11, 1, 1), wide, {{WastePile, {228 - 45 - 71, 30}}, {StockPile, {112 - 71 - 15, 30}}}},
        {"019 stock", stock(19, 1, 1), wide, {{StockPile, {228 - 60 - 71, 30}}, {WastePile, {none, 30}}}},
        {"019 no stock", stock(19, 0, 1), wide, {{StockPile, {none, 30}}, {WastePile, {97, 30}}}},
        {"021", stock(21, 1, 1), wide, {{WastePile, {228 - 15 - 71, 30}}, {StockPile, {142 - 71 - 20, 30}}}},
    });
}

TEST(LayoutSchemes, TableauBesideAStockOverTheTableauAndOnNarrowScreens)
{
    const LayoutInputs wide = wideWindow();
    // Stock 004 with two piles: LM = 10 + 9 + 15 = 34.
    const auto overStock = [](int tableauScheme) {
        // Thirteen piles on row 2 below a stock scheme 4 with stock and waste on row 1, so the
        // tableau's y is 136.
        return std::vector<std::pair<int, int>>{{Rule::TableauScheme, tableauScheme}, {Rule::TableauCount, 13},
                                                {Rule::TableauRow, 2},  {Rule::StockScheme, 4},
                                                {Rule::StockGroupPiles, 2}, {Rule::StockRow, 1},
                                                {Rule::StockClickPlace, 1}, {Rule::StockToWaste, 1}};
    };
    // Scheme 001 spaces the row 86 apart from the margin of 34. Scheme 014 steps from the first
    // pile to the second by 86 and by 75 after that: 34, 120, 195, ..., 195 + 10 * 75 = 945. On a
    // 640x480 screen with no stock, 014 uses a gap of 5 (step 76) starting at 15.
    checkSchemes({
        // c = 6, raised to 15; x1 = Trunc((1014 - 180 - 923) / 2) = -44, raised to 34
        {"001", overStock(1), wide,
         {{tableauPile(0), {34, 136}}, {tableauPile(12), {34 + 12 * 86, 136}}, {StockPile, {34, 30}}, {WastePile, {120, 30}}}},
        // x1 = 9: c = 6 - Trunc(25 / 12 + 0.99) = 3, clamped to 4; pile 2 follows by W + 15, the rest by W + 4
        {"014", overStock(14), wide,
         {{tableauPile(0), {34, 136}}, {tableauPile(1), {120, 136}}, {tableauPile(2), {195, 136}}, {tableauPile(12), {945, 136}},
          {StockPile, {34, 30}}, {WastePile, {120, 30}}}},
        // A narrow screen keeps the margin on both sides too: gap 5, centred at 15.
        {"014 narrow screen",
         {{Rule::TableauScheme, 14}, {Rule::TableauCount, 13}, {Rule::TableauRow, 2}}, onScreen(wide, {640, 480}),
         spaced(tableauPile, 13, 15, 76, 121)},
    });
}

// A reserve column on the tableau's row moves the tableau only when its right edge passes the
// start of the tableau's zone, 143.
TEST(LayoutSchemes, ReserveColumnOverlap)
{
    // Reserves 005 on the tableau row: 10, 91, ...; tableau 002 at 228, its zone from 228 - 85 = 143.
    const auto column = [](int reserves) {
        // Reserve column scheme 5 on row 2, the row of the centred tableau.
        return centredTableau({{Rule::ReserveScheme, 5}, {Rule::ReserveCount, reserves}, {Rule::ReserveRow, 2}});
    };
    // One reserve ends at 10 + 71 = 81, short of 143, so the tableau stays at 228; two end at 91 +
    // 71 = 162, past it, so the tableau restarts at 162 + 86 = 248. Four reserves on row 1 sit at
    // y 15 and leave the tableau at 228.
    checkSchemes({
        {"one reserve ends at 81", column(1), wideWindow(), {{reservePile(0), {10, 121}}, {tableauPile(0), {228, 121}}}},
        {"two reach 162", column(2), wideWindow(), {{reservePile(1), {91, 121}}, {tableauPile(0), {91 + 71 + 86, 121}}}},
        // On another row the column never meets the tableau.
        {"other row",
         centredTableau({{Rule::ReserveScheme, 5}, {Rule::ReserveCount, 4}, {Rule::ReserveRow, 1}}), wideWindow(),
         {{reservePile(3), {253, 15}}, {tableauPile(0), {228, 121}}}},
    });
}

TEST(LayoutSchemes, Foundations)
{
    // The window is the same for every case, so the scheme alone decides where the foundations go.
    const LayoutInputs wide = wideWindow();
    const LayoutInputs lowScreen = onScreen(wide, {800, 480});
    const auto foundations = [](int scheme) {
        // Four foundations on row 1 above the centred tableau, whose piles lie at 228 to 714.
        return centredTableau({{Rule::FoundationScheme, scheme}, {Rule::FoundationCount, 4}, {Rule::FoundationRow, 1}});
    };
    // Stock 013 with two piles: stock at 15 + Trunc(9 / 2) = 19, waste 71 + 15 further.
    const auto afterStock = [](int hasWaste) {
        // Foundation scheme 17 on row 3 after a stock scheme 13 on row 1; hasWaste decides whether
        // a waste sits between the stock and the foundations.
        return centredTableau({{Rule::FoundationScheme, 17}, {Rule::FoundationCount, 4}, {Rule::FoundationRow, 3},
                               {Rule::StockScheme, 13}, {Rule::StockGroupPiles, 2}, {Rule::StockRow, 1},
                               {Rule::StockClickPlace, 1}, {Rule::StockToWaste, hasWaste}});
    };
    // 001 spaces the foundations 216 = 71 + 145 apart from 145; 008 ends at 928 and steps back by
    // 81. 009 and 013 both end over the last tableau pile at 714, stepping 75 and 81; on the low
    // screen 013 steps 72. 017 starts 20 after the waste's or the stock's right edge, 105 + 71 +
    // 20 = 196, with a step of 74, on row 1 at 30 because of the stock's push.
    checkSchemes({
        // c' = Trunc((1014 - 284 - 2) / 5) = 145
        {"001", foundations(1), wide, spaced(foundationPile, 4, 145, 216, 15)},
        // the last at 1014 - 71 - 10 - 5 = 928, each W + LM to the left
        {"008", foundations(8), wide, spaced(foundationPile, 4, 928 - 3 * 81, 81, 15)},
        // c' = Trunc(10 / 3) = 3, raised to the least gap 4: the last over tableau pile 7, each W + 4 to the left
        {"009", foundations(9), wide, spaced(foundationPile, 4, 714 - 3 * 75, 75, 15)},
        {"013", foundations(13), wide, spaced(foundationPile, 4, 228 + 3 * 81, 81, 15)},
        {"013 low screen", foundations(13), lowScreen, spaced(foundationPile, 4, 714 - 3 * 72, 72, 15)},
        {"017 after the waste", afterStock(1), wide,
         joined(std::vector<std::pair<PileRef, Point>>{{StockPile, {19, 30}}, {WastePile, {105, 30}}},
                spaced(foundationPile, 4, 105 + 71 + 20, 74, 30))},
        {"017 after the stock", afterStock(0), wide, spaced(foundationPile, 4, 19 + 71 + 20, 74, 30)},
        // the stock has no shadow offset on a low screen: 15, waste 101
        {"017 low screen", afterStock(1), lowScreen, spaced(foundationPile, 4, 101 + 71 + 10, 72, 30)},
    });
}

TEST(LayoutSchemes, Reserves)
{
    const LayoutInputs wide = wideWindow();
    // Three reserves on row 3 (y 227 with no stock push) beside a centred tableau of `piles`
    // piles, with extra rules appended.
    const auto reserve = [](int scheme, std::initializer_list<std::pair<int, int>> more = {}, int piles = 7) {
        std::vector<std::pair<int, int>> rules =
            centredTableau({{Rule::ReserveScheme, scheme}, {Rule::ReserveCount, 3}, {Rule::ReserveRow, 3}}, piles);
        rules.insert(rules.end(), more);
        return rules;
    };
    // 006 starts at the tableau's first x of 228 and steps 75, or 216 once foundation scheme 001
    // sets the gap to 145. 011 with stock scheme 21 on row 1 puts the first reserve at 142 on the
    // pushed row 3 at 242 and leaves the second unplaced. 012 puts the first reserve a card width
    // plus 45 left of the tableau for 7 piles, or plus 22 for 8.
    checkSchemes({
        // No foundations: c' is still a third of the tableau gap, raised to the least gap 4.
        {"006 without foundations", reserve(6), wide, spaced(reservePile, 3, 228, 75, 227)},
        // Foundation scheme 001 leaves c' = 145.
        {"006 after foundations 001",
         reserve(6, {{Rule::FoundationScheme, 1}, {Rule::FoundationCount, 4}, {Rule::FoundationRow, 1}}), wide,
         spaced(reservePile, 3, 228, 216, 227)},
        {"011", reserve(11, {{Rule::StockScheme, 21}, {Rule::StockGroupPiles, 2}, {Rule::StockRow, 1}}), wide,
         {{reservePile(0), {142, 242}}, {reservePile(1), {ReserveNotPlaced, 242}}}},
        {"012 seven piles", reserve(12), wide, {{reservePile(0), {228 - 71 - 45, 227}}}},
        // eight piles: x1 = Trunc((1014 - 568 - 70) / 2) = 188
        {"012 eight piles", reserve(12, {}, 8), wide, {{reservePile(0), {188 - 71 - 22, 227}}}},
    });
}

TEST(LayoutSchemes, SecondWaste)
{
    const LayoutInputs wide = wideWindow();
    // A second waste of `count` piles on `row`, beside stock scheme 21 on row 1, which pushes row
    // 3 to 242.
    const auto second = [](int scheme, int row, int count = 1) {
        return centredTableau({{Rule::SecondWasteScheme, scheme}, {Rule::SecondWastePiles, count}, {Rule::SecondWasteRow, row},
                               {Rule::StockScheme, 21}, {Rule::StockGroupPiles, 2}, {Rule::StockRow, 1}});
    };
    // Both coordinates of an unplaced second waste are StockNotPlaced, not only the x.
    const Point none{StockNotPlaced, StockNotPlaced};
    // 006 lands at 309 = 228 + 81 and 007 at 714, the last tableau pile; 016 lands at x 51, the
    // stock's x under scheme 21, either just below row 2 at 136 + 96 + 20 = 252 or on row 1 at 30.
    // Scheme 4 and a count of 0 both leave it unplaced.
    checkSchemes({
        {"006", second(6, 3), wide, {{SecondWastePile, {309, 242}}}},
        {"007", second(7, 3), wide, {{SecondWastePile, {714, 242}}}},
        // just below row 2: 136 + 96 + 20
        {"016", second(16, 3), wide, {{SecondWastePile, {51, 252}}}},
        {"016 on row 1", second(16, 1), wide, {{SecondWastePile, {51, 30}}}},
        {"no rule", second(4, 3), wide, {{SecondWastePile, none}}},
        {"not placed", second(6, 3, 0), wide, {{SecondWastePile, none}}},
    });
}

// 'B', 'M' and 'L' give fixed sizes and any other letter takes the size passed in; for the fan
// steps, tableau code 1 and reserve code 2 fill separate fields of one FanSteps.
TEST(Layout, CardSizesAndFanSteps)
{
    EXPECT_EQ(cardSizeFor('B', {}), (CardSize{71, 96}));
    EXPECT_EQ(cardSizeFor('M', {}), (CardSize{59, 80}));
    EXPECT_EQ(cardSizeFor('L', {}), (CardSize{25, 32}));
    EXPECT_EQ(cardSizeFor('X', {1, 2}), (CardSize{1, 2}));

    const FanSteps big = setFanSteps(rulesWith({{Rule::TableauLayout, 1}, {Rule::ReserveLayout, 2}}), 'B');
    EXPECT_EQ(big, (FanSteps{18, 12, 4, 4, 0, 0, 6, 3}));
    const FanSteps medium = setFanSteps(rulesWith({{Rule::TableauLayout, 6}}), 'M');
    EXPECT_EQ(medium, (FanSteps{0, 0, 0, 0, 5, 5, 6, 3}));
}

TEST(Layout, FanStepsByLayoutCodeAndCardSize)
{
    // From these cases, codes 1 fill the first and third fields and codes 2 and 3 the second and
    // fourth, from either the tableau or the reserve code: B gives 18/4 and 12/4, M 14/4 and 10/4,
    // L 3 throughout. Tableau code 6 fills the fifth and sixth with 7, 5 or 3; every filled result
    // ends in 6, 3. Codes 4 and 5, or a reserve code 6 alone, leave the result equal to
    // FanSteps{}.
    const struct {
        int tableau, reserve;
        char size;
        FanSteps steps;
    } cases[] = {
        {1, 0, 'M', {14, 0, 4, 0, 0, 0, 6, 3}},
        {0, 1, 'L', {3, 0, 3, 0, 0, 0, 6, 3}},
        {3, 2, 'B', {0, 12, 0, 4, 0, 0, 6, 3}},
        {2, 0, 'M', {0, 10, 0, 4, 0, 0, 6, 3}},
        {2, 1, 'L', {3, 3, 3, 3, 0, 0, 6, 3}},
        {6, 0, 'B', {0, 0, 0, 0, 7, 7, 6, 3}},
        {6, 0, 'L', {0, 0, 0, 0, 3, 3, 6, 3}},
        {0, 6, 'B', {}}, // only the tableau code gives the code-6 steps
        {4, 5, 'B', {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tableau << "/" << c.reserve << " " << c.size);
        EXPECT_EQ(setFanSteps(rulesWith({{Rule::TableauLayout, c.tableau}, {Rule::ReserveLayout, c.reserve}}), c.size),
                  c.steps);
    }
}

// Class 2 at width 800 forces big cards to medium: the first three fields become M, 003 and 006
// and the old values move to the last three. The trailing spaces of the game name are trimmed in
// the message, and customizing is turned off.
TEST(ScreenSizeRule, BigCardsOnASmallScreenBecomeMediumAndComeBack)
{
    const CardFields big{"B", "001", "002", "", "", ""};
    ScreenSizeOutcome first = applyScreenSizeRule(2, 800, "Some Game   ", big, {false, false, false});
    EXPECT_EQ(first.fields, (CardFields{"M", "003", "006", "B", "001", "002"}));
    EXPECT_EQ(first.message,
              "Your video card's display is 800x600 pixels. For the best graphics display of this game the screen "
              "resolution should be set to 1024x768 pixels or higher. However, it's possible to play Some Game "
              "using predefined card and deck sets.");
    EXPECT_FALSE(first.enableCustomize);

    // Once per run.
    first.flags.forcedMedium = false;
    // The flags passed back from the first call, with forcedMedium cleared, are enough to keep a
    // second message from showing.
    const ScreenSizeOutcome again = applyScreenSizeRule(2, 800, "Some Game", big, first.flags);
    EXPECT_EQ(again.message, "");

    // A class-1 game at 800 fits big cards: the saved fields are restored, customizing comes back
    // and forcedMedium is cleared.
    const ScreenSizeOutcome fits = applyScreenSizeRule(1, 800, "Other", first.fields, {false, false, true});
    EXPECT_EQ(fits.fields, big);
    EXPECT_TRUE(fits.enableCustomize);
    EXPECT_EQ(fits.message, "");
    EXPECT_FALSE(fits.flags.forcedMedium);

    // Medium fields on a 640 screen with forcedMedium off give no message but set forcedMedium.
    const ScreenSizeOutcome medium = applyScreenSizeRule(1, 640, "Other", first.fields, {false, false, false});
    EXPECT_EQ(medium.message, "");
    EXPECT_TRUE(medium.flags.forcedMedium);
}

// Class 1 forces medium below 650 and class 2 below 810; class 0 never does, even at 320.
// Customizing is enabled and the message left empty exactly when nothing is forced.
TEST(ScreenSizeRule, ThresholdsAndThe640Message)
{
    const CardFields big{"B", "001", "002", "", "", ""};
    const struct {
        int sizeClass, screenWidth;
        bool forced;
    } cases[] = {
        {1, 649, true}, {1, 650, false}, {2, 809, true}, {2, 810, false}, {0, 320, false}, {1, 800, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.sizeClass << " width " << c.screenWidth);
        const ScreenSizeOutcome out = applyScreenSizeRule(c.sizeClass, c.screenWidth, "G", big, {false, false, false});
        EXPECT_EQ(out.fields.cardSize, c.forced ? "M" : "B");
        EXPECT_EQ(out.enableCustomize, !c.forced);
        EXPECT_EQ(out.message.empty(), !c.forced);
    }

    // The game name is cut to 50 characters and then right-trimmed.
    const std::string name = std::string(45, 'x') + "     tail";
    const ScreenSizeOutcome out = applyScreenSizeRule(1, 640, name, big, {false, false, false});
    EXPECT_EQ(out.message, "Your video card's display is 640x480 pixels. For the best graphics display the screen resolution "
                           "should be set to 800x600 pixels or higher. However, it's possible to play "
                               + std::string(45, 'x') + " using predefined card and deck sets.");
    EXPECT_TRUE(out.flags.shown640);
    EXPECT_FALSE(out.flags.shown800);
    EXPECT_TRUE(out.flags.forcedMedium);
    // The flag a game start left set keeps the message away.
    EXPECT_EQ(applyScreenSizeRule(1, 640, name, big, {true, false, false}).message, "");
}

// ---- hit test ----------------------------------------------------------------------------------

TEST(HitTest, BandsOfAVerticalFanAndItsEdges)
{
    // Tableau code 1 with big cards gives a face-down step of 4 and a face-up step of 18.
    const RuleTable rules = rulesWith({{Rule::TableauLayout, 1}, {Rule::TableauCount, 2}});
    CardTable cards;
    cards.piles.tableau[0] = Pile{1, 2, 3};
    cards.deck.setFace(1, Face::Down);
    cards.deck.setFace(2, Face::Up);
    cards.deck.setFace(3, Face::Up);
    PilePositions pos;
    pos.tableau[0] = {100, 200};
    pos.tableau[1] = {200, 200};
    const FanSteps steps = setFanSteps(rules, 'B');
    // Rules, cards, pile positions, fan steps, card size and scroll offset, here none.
    const HitTestTable table{rules, cards, pos, steps, {71, 96}, {}};

    // Card 1 (down) covers y 200 to 204, card 2 205 to 222, and the top card 222 to 317 (222 +
    // 95); y 318 = 222 + 96 still hits the pile with card index -1 and card 0, and 319 hits
    // nothing. x 171 = 100 + 71 is inside and 172 outside.
    const struct {
        Point point;
        CardPlace place;
        int card;
        Point corner;
    } cases[] = {
        {{100, 200}, {tableauPile(0), 0}, 1, {100, 200}},
        {{171, 204}, {tableauPile(0), 0}, 1, {100, 200}}, // a face-down step of 4, both ends inclusive
        {{100, 205}, {tableauPile(0), 1}, 2, {100, 204}},
        {{100, 222}, {tableauPile(0), 1}, 2, {100, 204}},
        {{100, 223}, {tableauPile(0), 2}, 3, {100, 222}},
        {{100, 317}, {tableauPile(0), 2}, 3, {100, 222}}, // the top card's last pixel row
        {{100, 318}, {tableauPile(0), -1}, 0, {100, 200}}, // the pile's far edge, no card
        {{100, 319}, Nowhere, 0, {}},
        {{172, 250}, Nowhere, 0, {}},
        {{200, 296}, {tableauPile(1), -1}, 0, {200, 200}}, // an empty pile still ends the search
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        const PileHit hit = hitTest(table, c.point);
        EXPECT_EQ(hit.place, c.place);
        EXPECT_EQ(hit.card, c.card);
        // A miss has no meaningful corner, so the corner is only compared for hits.
        if (!c.place.isNowhere()) {
            EXPECT_EQ(hit.corner, c.corner);
        }
    }

    // Scrolled 30 across and 50 down, everything lies 30 pixels further left and 50 higher in the
    // window; the point where the card lay unscrolled finds the pile to its right.
    const HitTestTable scrolled{rules, cards, pos, steps, {71, 96}, {30, 50}};
    EXPECT_EQ(hitTest(scrolled, {70, 173}), (PileHit{{tableauPile(0), 2}, 3, {70, 172}}));
    // x 161 lies past the scrolled pile's right edge at 70 + 71 = 141, so tableau pile 0 is no
    // longer hit there.
    EXPECT_NE(hitTest(scrolled, {100 + 71 - 10, 173}).place.pile, tableauPile(0));
}

TEST(HitTest, TopCardCodesSideBySideAndStackedPiles)
{
    CardTable cards;
    cards.piles.tableau[0] = Pile{4, 5};
    cards.piles.tableau[1] = Pile{6, 0, 7};
    cards.piles.foundations[0] = Pile{8, 9};
    cards.piles.reserves[0] = Pile{10};
    cards.piles.stock() = Pile{11, 12};
    PilePositions pos;
    pos.stock() = {10, 10};
    pos.tableau[0] = {100, 200};
    pos.tableau[1] = {100, 400};
    pos.foundations[0] = {300, 10};
    pos.reserves[0] = {500, 10};
    // Default steps: codes 3 and 4 are expected to place cards without them.
    const FanSteps steps;
    const CardSize card{71, 96};

    // Code 3: anywhere on the pile means its top card.
    const RuleTable code3 = rulesWith({{Rule::TableauLayout, 3}, {Rule::TableauCount, 2}, {Rule::ReserveCount, 1}});
    EXPECT_EQ(hitTest({code3, cards, pos, steps, card, {}}, {101, 201}), (PileHit{{tableauPile(0), 1}, 5, {100, 200}}));
    EXPECT_EQ(hitTest({code3, cards, pos, steps, card, {}}, {10, 106}), (PileHit{{StockPile, 1}, 12, {10, 10}}));
    EXPECT_EQ(hitTest({code3, cards, pos, steps, card, {}}, {371, 10}), (PileHit{{foundationPile(0), 1}, 9, {300, 10}}));
    EXPECT_EQ(hitTest({code3, cards, pos, steps, card, {}}, {500, 106}), (PileHit{{reservePile(0), 0}, 10, {500, 10}}));

    // Code 4: cards side by side, W + 6 apart; a slot keeps its place; the piles are searched
    // from the last, and a pile without a card under the point lets the search go on.
    const RuleTable code4 = rulesWith({{Rule::TableauLayout, 4}, {Rule::TableauCount, 2}});
    // Slots sit 77 = 71 + 6 apart: 100, 177, 254; the slot holding card 0 at index 1 is still hit
    // and reports card 0.
    const HitTestTable t4{code4, cards, pos, steps, card, {}};
    EXPECT_EQ(hitTest(t4, {100 + 78, 400}), (PileHit{{tableauPile(1), 1}, 0, {177, 400}}));
    // x 324 = 254 + 70 is the last column of the third slot.
    EXPECT_EQ(hitTest(t4, {100 + 154 + 70, 401}), (PileHit{{tableauPile(1), 2}, 7, {254, 400}}));
    EXPECT_EQ(hitTest(t4, {100 + 77 + 10, 210}), (PileHit{{tableauPile(0), 1}, 5, {177, 200}}));
}

// Rightward and downward fans, tight stacks and stacked piles: only the top card of a foundation
// or reserve is hit, so a point on an earlier card there returns nothing.
TEST(HitTest, FoundationReserveAndRightwardFans)
{
    CardTable cards;
    cards.piles.tableau[0] = Pile{4, 5};
    cards.piles.tableau[1] = Pile{12, 13, 14};
    cards.piles.foundations[0] = Pile{8, 9};
    cards.piles.reserves[0] = Pile{10, 11};
    // The foundation's bottom card is face down, so a downward or rightward fan puts its top card
    // 4 pixels on, at 14 or 304.
    cards.deck.setFace(8, Face::Down);
    for (const int up : {4, 5, 9, 10, 11, 12, 13, 14})
        cards.deck.setFace(up, Face::Up);
    PilePositions pos;
    pos.tableau[0] = {100, 200};
    pos.tableau[1] = {100, 400};
    pos.foundations[0] = {300, 10};
    pos.reserves[0] = {500, 10};
    const CardSize card{71, 96};

    // Tableau 2 and reserves 1 give the steps 12 / 4 across and 18 / 4 down; foundations 1 fan down.
    const RuleTable fans = rulesWith({{Rule::TableauLayout, 2}, {Rule::FoundationLayout, 1}, {Rule::ReserveLayout, 1},
                                      {Rule::TableauCount, 1}, {Rule::ReserveCount, 1}});
    // Tableau and reserves 5: 3-pixel stacks; foundations stacked.
    const RuleTable tight = rulesWith({{Rule::TableauLayout, 5}, {Rule::ReserveLayout, 5}, {Rule::TableauCount, 2},
                                       {Rule::ReserveCount, 1}});
    // Foundations follow the tableau's rightward fan; reserves 2 fan rightward too.
    const RuleTable rightward = rulesWith({{Rule::TableauLayout, 2}, {Rule::ReserveLayout, 2}, {Rule::TableauCount, 1},
                                           {Rule::ReserveCount, 1}});
    // Only the tableau and reserve codes give steps: foundations 1 beside tableau 2 and reserves 5 stay stacked.
    const RuleTable noVerticalSteps = rulesWith({{Rule::TableauLayout, 2}, {Rule::FoundationLayout, 1},
                                                 {Rule::ReserveLayout, 5}, {Rule::TableauCount, 1}});

    const struct {
        const char* name;
        // A reference to one of the four rule tables above, which outlive the loop.
        const RuleTable& rules;
        Point point;
        PileHit hit;
    } cases[] = {
        {"rightward first band", fans, {112, 250}, {{tableauPile(0), 0}, 4, {100, 200}}},
        {"rightward top card", fans, {113, 250}, {{tableauPile(0), 1}, 5, {112, 200}}},
        {"rightward top card's last column", fans, {182, 296}, {{tableauPile(0), 1}, 5, {112, 200}}},
        {"rightward far edge", fans, {183, 250}, {{tableauPile(0), -1}, 0, {100, 200}}},
        {"past the rightward pile", fans, {184, 250}, {}},
        // The face-down bottom card steps 4: the top card lies at y 14.
        {"foundation above its top card", fans, {300, 13}, {}},
        {"foundation top card", fans, {371, 110}, {{foundationPile(0), 1}, 9, {300, 14}}},
        {"reserve above its top card", fans, {500, 27}, {}},
        {"reserve top card", fans, {500, 124}, {{reservePile(0), 1}, 11, {500, 28}}},
        // Tableau code 5: bands of 3, the last card 95.
        {"tight first band", tight, {100, 403}, {{tableauPile(1), 0}, 12, {100, 400}}},
        {"tight second band", tight, {100, 406}, {{tableauPile(1), 1}, 13, {100, 403}}},
        {"tight top card", tight, {100, 501}, {{tableauPile(1), 2}, 14, {100, 406}}},
        {"tight far edge", tight, {100, 502}, {{tableauPile(1), -1}, 0, {100, 400}}},
        {"stacked foundation", tight, {371, 106}, {{foundationPile(0), 1}, 9, {300, 10}}},
        {"reserve above its tight top card", tight, {500, 12}, {}},
        {"reserve tight top card", tight, {500, 109}, {{reservePile(0), 1}, 11, {500, 13}}},
        {"reserve fanned rightward", rightward, {512, 10}, {{reservePile(0), 1}, 11, {512, 10}}},
        {"left of the reserve's top card", rightward, {511, 10}, {}},
        {"foundation fanned rightward", rightward, {304, 10}, {{foundationPile(0), 1}, 9, {304, 10}}},
        {"left of the foundation's top card", rightward, {303, 10}, {}},
        {"foundation without vertical steps", noVerticalSteps, {300, 10}, {{foundationPile(0), 1}, 9, {300, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Steps are recomputed from each case's own rules, always for big cards.
        const FanSteps steps = setFanSteps(c.rules, 'B');
        const PileHit hit = hitTest({c.rules, cards, pos, steps, card, {}}, c.point);
        EXPECT_EQ(hit.place, c.hit.place);
        EXPECT_EQ(hit.card, c.hit.card);
        if (!c.hit.place.isNowhere()) {
            EXPECT_EQ(hit.corner, c.hit.corner);
        }
    }
}

// ---- scrolling ---------------------------------------------------------------------------------

TEST(Scrolling, TheBarGrowsWithTheTableAndGoesWhenItFits)
{
    // The last field is the table bottom; 730 needs a larger bar and the decision is to grow by
    // 392, with the bar's last value 100 + 392 - 30.
    ScrollInputs in{true, FanCode::Down, 96, 900, 700, 730};
    const ScrollDecision grow = decideScrollBar(in, {});
    EXPECT_EQ(grow.action, ScrollDecision::Action::Grow);
    EXPECT_EQ(grow.bufferGrowth, 192 + 200);
    EXPECT_EQ(grow.bar, (ScrollBarState{true, 0, 100 + 392 - 30}));

    in.tableBottom = 650;
    // Moving the table bottom up to 650 resets a shown bar to hidden at 0 with 100, whatever
    // offset it had.
    const ScrollDecision reset = decideScrollBar(in, {true, 120, 462});
    EXPECT_EQ(reset.action, ScrollDecision::Action::Reset);
    EXPECT_EQ(reset.bar, (ScrollBarState{false, 0, 100}));

    in = {true, FanCode::Right, 96, 900, 700, 730}; // a tableau fanned rightward never scrolls
    EXPECT_EQ(decideScrollBar(in, {}).action, ScrollDecision::Action::None);
    in = {false, FanCode::Down, 96, 900, 700, 730};
    EXPECT_EQ(decideScrollBar(in, {}).action, ScrollDecision::Action::None);

    // In this example x = 1024 - 16 and y + height = 62 + 638 = 700.
    EXPECT_EQ(scrollBarRect(1024, 700, 16, 60), (Rect{1008, 62, 16, 638}));
    // The motion shift is the distance moved: 50 - 20 = 30.
    const ScrollSync sync = syncScrollOffset(20, 50);
    EXPECT_EQ(sync.scrollOffset, 50);
    EXPECT_EQ(sync.motionShift, 30);
}

// ---- the shipped catalogue ---------------------------------------------------------------------

// The catalogue as the build compiles it from its source.
const GameCatalogue& sourceCatalogue()
{
    // Function-local statics: the folder and catalogue are built once on the first call and kept
    // for the rest of the run, so every catalogue test shares one compile.
    static const test::TempDir dir("layout");
    static const GameCatalogue games = [] {
        std::vector<std::string> errors;
        // A compile or load failure is recorded in whichever test first calls this, and only the
        // first error is shown.
        EXPECT_TRUE(catalogue::compileFolder(KST_SOURCE_DIR "/catalogue", dir.path(), errors))
            << (errors.empty() ? "" : errors.front());
        GameCatalogue loaded;
        const CatalogueResult result = loaded.load(dir.file("GAMES.DAT"));
        EXPECT_TRUE(result.ok) << result.message;
        return loaded;
    }();
    return games;
}

// On a failed load the test fails but the rules returned are default ones, so later checks report
// against those.
RuleTable catalogueRules(const CatalogueGame& game)
{
    RuleTable rules;
    EXPECT_TRUE(sourceCatalogue().loadRules(game.gameId, rules).ok);
    return rules;
}

// Exact name match; an unknown name records a failure and the first game is returned so the caller
// still has a reference to work with.
const CatalogueGame& catalogueGame(std::string_view name)
{
    const auto& games = sourceCatalogue().games();
    const auto found = std::find_if(games.begin(), games.end(), [name](const CatalogueGame& g) { return g.name == name; });
    EXPECT_NE(found, games.end()) << name;
    return found != games.end() ? *found : games.front();
}

// Two areas closer than the least gap between piles, or overlapping.
bool crowded(const Rect& a, const Rect& b)
{
    // Each rectangle is widened by MinimumPileGap on its right and bottom before the overlap test;
    // with strict comparisons, two areas exactly MinimumPileGap apart do not count as crowded.
    return a.x < b.right() + MinimumPileGap && b.x < a.right() + MinimumPileGap && a.y < b.bottom() + MinimumPileGap
        && b.y < a.bottom() + MinimumPileGap;
}

TEST(LayoutCatalogue, EveryShippedGameFitsTheDefaultWindowWithoutOverlaps)
{
    ASSERT_FALSE(sourceCatalogue().games().empty());
    // The default window: top 60 and bottom 680, big cards with shadows.
    const LayoutInputs in{1016, 740, 60, 680, {1280, 1024}, {71, 96}, true};
    for (const CatalogueGame& game : sourceCatalogue().games()) {
        SCOPED_TRACE(game.name);
        const RuleTable rules = catalogueRules(game);
        const PilePositions p = computeLayout(rules, in);

        std::vector<PileRef> used;
        // At most the first two piles of the stock group are checked, however many the rules ask
        // for.
        for (int i = 0; i < std::min<int>(rules[Rule::StockGroupPiles], 2); ++i)
            used.push_back({PileGroup::Stock, std::int8_t(i)});
        for (int i = 0; i < rules[Rule::FoundationCount]; ++i)
            used.push_back(foundationPile(i));
        for (int i = 0; i < rules[Rule::TableauCount]; ++i)
            used.push_back(tableauPile(i));
        for (int i = 0; i < rules[Rule::ReserveCount]; ++i)
            used.push_back(reservePile(i));

        std::vector<std::pair<PileRef, Rect>> placed;
        for (const PileRef ref : used) {
            // An unplaced pile in use stops this game's checks, since its rectangle would be
            // meaningless.
            ASSERT_TRUE(p.isPlaced(ref)) << pileName(ref);
            // Only the card's own footprint is checked, not the room its fan takes.
            const Rect r{p.at(ref).x, p.at(ref).y, 71, 96};
            EXPECT_GE(r.x, 0) << pileName(ref);
            EXPECT_LE(r.right(), in.width) << pileName(ref);
            EXPECT_GE(r.y, in.top) << pileName(ref);
            EXPECT_LE(r.bottom(), in.bottom) << pileName(ref);
            for (const auto& [other, rect] : placed)
                EXPECT_FALSE(r.x < rect.right() && rect.x < r.right() && r.y < rect.bottom() && rect.y < r.bottom())
                    << pileName(ref) << " overlaps " << pileName(other);
            placed.push_back({ref, r});
        }
    }
}

// The least table of a game with the smallest cards holds every pile, and is the least: a pixel
// narrower or lower, the piles no longer fit.
TEST(LayoutCatalogue, TheMinimumTableHoldsEveryPileWithTheSmallestCards)
{
    for (const char* name : {"Spider", "Double Klondike", "Napoleon's Square", "Freecell"}) {
        SCOPED_TRACE(name);
        const RuleTable rules = catalogueRules(catalogueGame(name));
        // A 1000x768 window with the table from 40 to 698 on a 1920x1080 screen.
        const LayoutInputs window{1000, 768, 40, 698, {1920, 1080}, {71, 96}, true};
        const Size least = minimumTableSize(rules, window);

        // The inputs start from the fit-card version of the window, then take the least size found
        // above.
        LayoutInputs in = withFitCard(window, FitWidthMinimum);
        in.width = least.width;
        // The bottom is one below the least height, while the pile areas are checked against the
        // least height itself.
        in.bottom = least.height - 1;
        // The window keeps the same 70 pixels below the table as the original, 768 - 698.
        in.height = least.height + (window.height - window.bottom);
        EXPECT_TRUE(cardFits(rules, in, FitLevel::Piles));
        const std::vector<PileArea> areas = dealtPileAreas(rules, computeLayout(rules, in), in.card);
        ASSERT_FALSE(areas.empty());
        for (const PileArea& a : areas) {
            EXPECT_GE(a.area.x, 0) << pileName(a.pile);
            EXPECT_LE(a.area.right(), in.width) << pileName(a.pile);
            EXPECT_GE(a.area.y, in.top) << pileName(a.pile);
            EXPECT_LE(a.area.bottom(), least.height) << pileName(a.pile);
        }
        LayoutInputs narrower = in, lower = in;
        --narrower.width;
        --lower.bottom;
        // Height moves with bottom so the 70 below the table stays the same and only the table is
        // a pixel lower.
        --lower.height;
        EXPECT_FALSE(cardFits(rules, narrower, FitLevel::Piles));
        EXPECT_FALSE(cardFits(rules, lower, FitLevel::Piles));
    }
}

// Games whose last column or waste used to crowd an edge: at these windows the rows close up to
// the least gap with both margins kept, so the table fits without scrolling.
TEST(LayoutCatalogue, CrowdedRowsCloseUpRatherThanLeaveTheWindow)
{
    const struct {
        const char* game;
        int windowWidth;
        char cardSize;
    } cases[] = {
        {"Spider", 800, 'M'},         {"Forty Thieves", 800, 'M'}, {"Emperor", 800, 'M'},
        {"Double Klondike", 800, 'M'}, {"Spider", 1024, 'B'},      {"Napoleon's Square", 1024, 'B'},
        {"Blockade", 1024, 'B'},      {"Mrs Mop", 1024, 'M'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " in " << c.windowWidth << ", cards " << c.cardSize);
        const RuleTable rules = catalogueRules(catalogueGame(c.game));
        // The window's width less 16 for the scroll bar's room, with the card size that letter
        // gives.
        LayoutInputs in{c.windowWidth - 16, 768, 40, 698, {1920, 1080}, cardSizeFor(c.cardSize, {}), true};
        EXPECT_TRUE(cardFits(rules, in, FitLevel::Piles));
        // The width the piles need must not exceed the window's, so the row fits without
        // scrolling.
        EXPECT_LE(tableWidthNeeded(rules, in), in.width);
    }
}

// Every game at every window size and card size, laid out as the window does (as wide as the
// piles need, scrolled across when that is wider than the window): neighbouring piles never
// touch, no pile comes nearer the right edge than the layout's margin on the left, and a row the
// layout centres has equal margins.
TEST(LayoutCatalogue, PilesKeepApartAndTheMarginsMatchAtEveryWindowAndCardSize)
{
    // Window sizes, outer; the table below a menu bar and toolbar, above a status line, and
    // beside the vertical scroll bar's room.
    const Size windows[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}, {2560, 1440}};
    // FitCardSize stands for the size fitCardSize works out from the rules and window rather than
    // a fixed letter.
    const char cardSizes[] = {'B', 'M', FitCardSize};
    // Odd pixels of centring and the two-pixel border the usable width leaves.
    constexpr int MarginTolerance = 3;
    ASSERT_FALSE(sourceCatalogue().games().empty());
    for (const CatalogueGame& game : sourceCatalogue().games()) {
        const RuleTable rules = catalogueRules(game);
        const int tableauScheme = rules[Rule::TableauScheme];
        // Only tableau schemes 1, 14 and 2 are held to equal left and right margins.
        const bool centredRow = tableauScheme == 1 || tableauScheme == 14 || tableauScheme == 2;
        for (const Size window : windows) {
            for (const char size : cardSizes) {
                SCOPED_TRACE(testing::Message() << game.name << " in " << window.width << "x" << window.height
                                                << ", cards " << size);
                // The screen is fixed at 2560x1440 and the table runs from 40 to 70 above the
                // window's bottom; the card is filled in next.
                LayoutInputs in{window.width - 16, window.height, 40, window.height - 70, {2560, 1440}, {}, true};
                in.card = size == FitCardSize ? fitCardSize(rules, in) : cardSizeFor(size, {});
                // The shadow width depends on both the size letter and the card size it gives.
                in.shadowWidth = cardShadowWidth(size, in.card);
                // A table wider than the window is laid out at the width it needs, as if scrolled
                // across.
                in.width = std::max(in.width, tableWidthNeeded(rules, in));
                const std::vector<PileArea> areas = dealtPileAreas(rules, computeLayout(rules, in), in.card);
                ASSERT_FALSE(areas.empty());
                // Each unordered pair is checked once, b running below a.
                for (std::size_t a = 0; a < areas.size(); ++a)
                    for (std::size_t b = 0; b < a; ++b)
                        EXPECT_FALSE(crowded(areas[a].area, areas[b].area))
                            << pileName(areas[a].pile) << " touches " << pileName(areas[b].pile);
                // Starting at the table width, each minimum ends as the smallest margin any area
                // leaves on that side.
                int left = in.width, right = in.width, rowLeft = in.width, rowRight = in.width;
                for (const PileArea& a : areas) {
                    left = std::min(left, a.area.x);
                    right = std::min(right, in.width - a.area.right());
                    // Only tableau piles count toward the row's margins; other groups may sit
                    // off-centre.
                    if (a.pile.group == PileGroup::Tableau) {
                        rowLeft = std::min(rowLeft, a.area.x);
                        rowRight = std::min(rowRight, in.width - a.area.right());
                    }
                }
                EXPECT_GE(left, 0);
                // The right margin may fall short of the left one, or of the layout's margin if
                // that is smaller, by at most 3: left 10 and margin 10 need at least 7.
                EXPECT_GE(right, std::min(left, computeLayoutBase(rules, in).leftMargin) - MarginTolerance);
                if (centredRow) {
                    // A centred row's left and right margins may differ by at most 3 pixels.
                    EXPECT_NEAR(rowLeft, rowRight, MarginTolerance);
                }
            }
        }
    }
}

} // namespace
} // namespace kst
