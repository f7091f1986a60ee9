// The generic layout: rows of piles, centred or anchored to one another, chosen by each pile
// group's row digit and scheme number.

#include "table/Layout.h"

#include <algorithm>
#include <limits>
#include <string>

namespace kst {
namespace {

// Integer division of the values used here truncates toward zero, as the layout rules expect.
int trunc(double value) { return int(value); }

// The first character of the row entry's text; anything but 1..4 reads as row 1 so that a damaged
// value can never index past the rows.
int rowDigit(const RuleTable& rules, int index)
{
    const std::string text = std::to_string(rules[index]);
    const int digit = text.front() - '0';
    return digit >= 1 && digit <= 4 ? digit : 1;
}

char rowChar(const RuleTable& rules, int index) { return std::to_string(rules[index]).front(); }

int countOf(const RuleTable& rules, int index, int maximum) { return std::clamp(int(rules[index]), 0, maximum); }

// A row of piles side by side: where its first pile lies and the gap between neighbours.
struct RowFit {
    int first = 0;
    int gap = 0;
};

// A row of `count` piles `width` wide (plus `extra` pixels of wider gaps of its own) centred in
// `span` with equal margins of at least `margin` on both sides. The gap is `preferredGap` where
// the row has room for it, otherwise as large as the room allows but never below minGap. A row
// too wide even then starts at the margin: the table is wider than the window and scrolls.
RowFit fitRow(int count, int width, int extra, int preferredGap, int minGap, int span, int margin)
{
    int gap = preferredGap;
    const int room = span - 2 * margin - count * width - extra;
    if (count > 1 && (count - 1) * gap > room)
        gap = std::max(minGap, room >= 0 ? room / (count - 1) : 0);
    const int rowWidth = count * width + std::max(count - 1, 0) * gap + extra;
    return {std::max(margin, trunc(double(span - rowWidth) / 2)), gap};
}

struct Pass {
    const RuleTable& rules;
    const LayoutInputs& in;
    LayoutBase base;
    PilePositions pos;
    int cardWidth, cardHeight;
    int tableaus, foundationCount, reserveCount, stockPiles, secondWastePiles;
    int stockScheme, foundationScheme, tableauScheme, reserveScheme, wasteScheme;
    int tableauStartX = 0;
    // The tableau gap that the foundation and reserve schemes derive their small gap from; 4,
    // the spacing of scheme 013, where a tableau scheme defines none.
    int columnGap = 4;
    int smallGap = 1;

    int row(int rowIndex) const { return base.rowTop[std::size_t(rowDigit(rules, rowIndex))]; }
    Point& tableau(int i) { return pos.tableau[std::size_t(i)]; }
    Point& foundations(int i) { return pos.foundations[std::size_t(i)]; }
    Point& reserves(int i) { return pos.reserves[std::size_t(i)]; }
    Point& stock() { return pos.stock(); }
    Point& waste() { return pos.waste(); }
    int t1() const { return pos.tableau[0].x; }
    // The right edge of the stock group's piles on row y; far left when none lies there.
    int stockGroupRight(int y) const
    {
        int right = std::numeric_limits<int>::min() / 2;
        for (int i = 0; i < std::min(stockPiles, PileGroups::StockEntries); ++i)
            if (const Point p = pos.stockGroup[std::size_t(i)]; p.y == y && p.x != StockNotPlaced)
                right = std::max(right, p.x + cardWidth);
        return right;
    }

    void placeTableau();
    void placeCentredRow(int y);
    void placeRowRightOfStock(int y);
    void placeSpacedRows();
    void placeCentredGrid();
    void placeStock();
    void placeFoundations();
    void placeReserves();
    void placeSecondWaste();
    void placeRow(int first, int count, int x1, int y, int step)
    {
        for (int i = 0; i < count; ++i)
            tableau(first + i) = {x1 + i * step, y};
    }
};

// 001, 014, 015: one centred row whose gap shrinks with the number of piles.
void Pass::placeCentredRow(int y)
{
    // Piles of the stock group standing over the first columns need a wider gap for their shadows:
    // over every gap in 001, over theirs alone in 014 and 015.
    constexpr int StockOverGap = 15;
    const bool stockOver = stockScheme == 4 || wasteScheme == 4;
    const bool everyGapWide = tableauScheme == 1 && stockOver;
    const int minGap = everyGapWide ? StockOverGap : MinimumPileGap;
    const int preferred = std::clamp(trunc(double(base.usableWidth - tableaus * cardWidth) / (tableaus + 1)), minGap, 20);
    const int wideGaps = !everyGapWide && stockOver && preferred < StockOverGap ? std::clamp(stockPiles - 1, 0, tableaus - 1) : 0;
    // The wide gaps count as ordinary ones plus the extra width they take.
    RowFit row = fitRow(tableaus, cardWidth, 0, preferred, minGap, base.usableWidth, base.leftMargin);
    if (wideGaps > 0)
        row = fitRow(tableaus, cardWidth, wideGaps * (StockOverGap - row.gap), row.gap, minGap, base.usableWidth,
                     base.leftMargin);
    columnGap = row.gap;
    int x = row.first;
    for (int i = 0; i < tableaus; ++i) {
        tableau(i) = {x, y};
        x += cardWidth + (i < wideGaps ? StockOverGap : row.gap);
    }
}

// 003, 012 (one free column), 011, 021 (two): the stock group stands left of the tableau.
void Pass::placeRowRightOfStock(int y)
{
    const int free = tableauScheme == 3 || tableauScheme == 12 ? 1 : 2;
    const int m = tableaus + free;
    int gap = trunc(double(base.usableWidth - m * cardWidth - 32) / (m + 1));
    if (gap < 4)
        gap = 4;
    else if (gap > 20)
        gap = 15;
    if (tableauScheme == 21)
        gap = 2;
    int x1 = std::max(trunc(double(base.usableWidth - 30 - m * cardWidth - gap * (m - 2) - 10) / 2), base.leftMargin);
    x1 += free * (cardWidth + 22);
    if (tableauScheme == 11 || tableauScheme == 12)
        x1 += 15;
    columnGap = gap;
    placeRow(0, tableaus, x1, y, cardWidth + gap);
}

// 010: rows of widely spaced piles from the left edge.
void Pass::placeSpacedRows()
{
    const int gap = trunc(0.85 * cardWidth);
    columnGap = gap;
    const int rows = std::max(1, int(rules[Rule::TableauRows]));
    if (rows == 1) {
        placeRow(0, tableaus, 15, base.row3Centred[0], cardWidth + gap);
        return;
    }
    // With several rows the first row lies on row 1 like its neighbours below it, so the
    // rows keep the ordinary row spacing.
    const int perRow = std::max(1, tableaus / rows);
    for (int i = 0; i < tableaus; ++i) {
        const int r = i / perRow;
        const int ry = r + 1 <= 4 ? base.rowTop[std::size_t(r + 1)] : base.rowTop[4] + (r - 3) * (base.rowGap + cardHeight);
        tableau(i) = {15 + (i % perRow) * (cardWidth + gap), ry};
    }
}

// 018: a grid of rows centred in height.
void Pass::placeCentredGrid()
{
    const int rows = std::max(1, int(rules[Rule::TableauRows]));
    const int perRow = std::max(1, tableaus / rows);
    const int gap = std::max(trunc(double(base.usableWidth - perRow * cardWidth - 2) / (perRow + 1)), trunc(1.5 * cardWidth));
    columnGap = gap;
    const int x1 = in.screen.height >= 500 ? base.leftMargin + 10 : 15;
    const int y1 = base.row4Centred[std::size_t(rowDigit(rules, Rule::TableauRow))];
    for (int i = 0; i < tableaus; ++i)
        tableau(i) = {x1 + (i % perRow) * (cardWidth + gap), y1 + (i / perRow) * (cardHeight + 10)};
}

void Pass::placeTableau()
{
    if (tableaus < 1)
        return;
    const int y = row(Rule::TableauRow);
    tableau(0).y = y;
    switch (tableauScheme) {
    case 1:
    case 14:
    case 15: placeCentredRow(y); break;
    case 2: {
        const RowFit row = fitRow(tableaus, cardWidth, 0, base.usableWidth >= 650 ? 10 : 5, MinimumPileGap,
                                  base.usableWidth, base.leftMargin);
        columnGap = row.gap;
        placeRow(0, tableaus, tableauStartX != 0 ? tableauStartX : row.first, y, cardWidth + row.gap);
        break;
    }
    case 3:
    case 11:
    case 12:
    case 21: placeRowRightOfStock(y); break;
    case 10: placeSpacedRows(); break;
    case 13: {
        const int x1 = in.screen.height < 500 ? 8 : 2 * in.shadowWidth + 30;
        columnGap = 4;
        placeRow(0, tableaus, x1, y, cardWidth + 4);
        break;
    }
    case 18: placeCentredGrid(); break;
    default:
        break; // 020 is placed under the foundations; unknown schemes keep only pile 1's y
    }
}

void Pass::placeStock()
{
    if (stockPiles < 1)
        return;
    stock().y = row(Rule::StockRow);
    const int y = stock().y;
    const int leftMargin = base.leftMargin;
    const bool hasStock = rules[Rule::StockClickPlace] == 1, hasWaste = rules[Rule::StockToWaste] == 1;
    switch (stockScheme) {
    case 3:
        stock().x = t1() - 22 - cardWidth;
        if (hasWaste)
            waste() = {stock().x, base.rowTop[2]};
        break;
    case 4:
        if (hasStock && hasWaste) {
            stock().x = pos.tableau[0].x;
            waste() = {pos.tableau[1].x, y};
        } else if (hasWaste) {
            waste() = {pos.tableau[0].x, y};
        } else if (hasStock) {
            stock().x = pos.tableau[0].x;
        }
        break;
    case 5:
        // Spaced by the margin, but never ahead of the tableau column below, so that the group
        // stays clear of the piles that stand over the later columns.
        for (int i = 0; i < std::min(stockPiles, 3); ++i) {
            int x = leftMargin + i * (leftMargin + cardWidth);
            if (i < tableaus && pos.tableau[std::size_t(i)].x >= leftMargin)
                x = std::min(x, pos.tableau[std::size_t(i)].x);
            pos.stockGroup[std::size_t(i)] = {x, y};
        }
        break;
    case 11:
        waste() = {t1() - 45 - cardWidth, y};
        stock().x = waste().x - cardWidth - 15;
        break;
    case 13: {
        const int shadow = in.shadow ? in.shadowWidth : 0;
        const int half = in.screen.height < 500 ? 0 : (shadow >= 2 ? shadow / 2 : shadow);
        stock().x = 15 + half;
        waste().y = y;
        if (stockPiles >= 2)
            waste().x = stock().x + cardWidth + 15;
        break;
    }
    case 16:
    case 19: {
        const int gap = stockScheme == 16 ? 30 : 60;
        if (!hasStock)
            waste() = {t1() - gap - cardWidth, y};
        else
            stock().x = t1() - gap - cardWidth;
        break;
    }
    case 21:
        waste() = {t1() - 15 - cardWidth, y};
        stock().x = waste().x - cardWidth - 20;
        break;
    default:
        break;
    }
}

void Pass::placeFoundations()
{
    // The reserves derive their gap from the tableau gap even in a game without foundations.
    smallGap = std::max(MinimumPileGap, columnGap / 3);
    if (foundationCount < 1)
        return;
    const int y = row(Rule::FoundationRow);
    for (int j = 0; j < foundationCount; ++j)
        foundations(j).y = y;
    // Foundations over tableau columns that do not exist stay unplaced.
    const auto overLastColumns = [this] {
        for (int j = 0; j < foundationCount; ++j)
            if (const int t = tableaus - foundationCount + j; t >= 0 && t < tableaus)
                foundations(j).x = pos.tableau[std::size_t(t)].x;
    };
    // Packed leftward from lastX, closer together where they would reach the stock group on
    // their row, but never nearer each other than the least gap.
    const auto leftOf = [this, y](int lastX, int step) {
        if (const int clear = stockGroupRight(y) + MinimumPileGap; foundationCount > 1 && lastX - (foundationCount - 1) * step < clear)
            step = std::max(cardWidth + MinimumPileGap, trunc(double(lastX - clear) / (foundationCount - 1)));
        for (int j = foundationCount - 1; j >= 0; --j)
            foundations(j).x = lastX - (foundationCount - 1 - j) * step;
    };
    switch (foundationScheme) {
    case 1:
        smallGap = std::max(MinimumPileGap, trunc(double(base.usableWidth - foundationCount * cardWidth - 2) / (foundationCount + 1)));
        for (int j = 0; j < foundationCount; ++j)
            foundations(j).x = smallGap + j * (cardWidth + smallGap);
        break;
    case 2: {
        const RowFit row = fitRow(foundationCount, cardWidth, 0, std::max(MinimumPileGap, columnGap / 2), MinimumPileGap,
                                  base.usableWidth, base.leftMargin);
        smallGap = row.gap;
        for (int j = 0; j < foundationCount; ++j)
            foundations(j).x = row.first + j * (cardWidth + smallGap);
        break;
    }
    case 7:
        overLastColumns();
        break;
    case 8:
        leftOf(base.usableWidth - cardWidth - base.leftMargin - 5, cardWidth + base.leftMargin);
        break;
    case 9:
        if (tableaus >= 1)
            leftOf(pos.tableau[std::size_t(tableaus - 1)].x, cardWidth + smallGap);
        break;
    case 13:
        if (in.screen.height >= 500)
            overLastColumns();
        else if (tableaus >= 1)
            leftOf(pos.tableau[std::size_t(tableaus - 1)].x, cardWidth + 1);
        break;
    case 17: {
        const Point after = rules[Rule::StockToWaste] == 1 ? waste() : stock();
        const bool low = in.screen.height < 500;
        for (int j = 0; j < foundationCount; ++j)
            foundations(j) = {after.x + cardWidth + (low ? 10 : 20) + j * (cardWidth + (low ? 1 : 3)), after.y};
        break;
    }
    default:
        break;
    }
    if (tableauScheme == 20 && tableaus >= 1) {
        const int shift = trunc(double(foundations(foundationCount - 1).x + cardWidth - foundations(0).x - tableaus * cardWidth - 10 * tableaus + 10) / 2);
        placeRow(0, tableaus, foundations(0).x + shift, row(Rule::TableauRow), cardWidth + 10);
    }
}

void Pass::placeReserves()
{
    if (reserveCount < 1)
        return;
    const int y = row(Rule::ReserveRow);
    for (int j = 0; j < reserveCount; ++j)
        reserves(j).y = y;
    switch (reserveScheme) {
    case 4:
        for (int j = 0; j < std::min(reserveCount, tableaus); ++j)
            reserves(j).x = pos.tableau[std::size_t(j)].x;
        break;
    case 5:
        for (int j = 0; j < reserveCount; ++j)
            reserves(j).x = base.leftMargin + j * (cardWidth + base.leftMargin);
        break;
    case 6:
        for (int j = 0; j < reserveCount; ++j)
            reserves(j).x = t1() + j * (cardWidth + smallGap);
        break;
    case 7:
        for (int j = 0; j < reserveCount; ++j)
            if (const int t = tableaus - reserveCount + j; t >= 0 && t < tableaus)
                reserves(j).x = pos.tableau[std::size_t(t)].x;
        break;
    case 11:
        reserves(0).x = waste().x;
        break;
    case 12:
        reserves(0).x = t1() - cardWidth - (tableaus >= 8 ? 22 : 45);
        break;
    default:
        break;
    }
}

void Pass::placeSecondWaste()
{
    if (secondWastePiles < 1)
        return;
    Point& p = pos.secondWaste();
    const int r = rowDigit(rules, Rule::SecondWasteRow);
    switch (wasteScheme) {
    case 6:
        if (tableaus >= 2)
            p = {pos.tableau[1].x, base.rowTop[std::size_t(r)]};
        break;
    case 7:
        if (tableaus >= 1)
            p = {pos.tableau[std::size_t(tableaus - 1)].x, base.rowTop[std::size_t(r)]};
        break;
    case 16:
        // Row 1 has no row above it; the pile then lies on row 1 itself.
        p = {stock().x, r >= 2 ? base.rowTop[std::size_t(r - 1)] + cardHeight + 20 : base.rowTop[1]};
        break;
    default:
        break;
    }
}

bool inside(int value, int low, int high) { return value >= low && value <= high; }

// Whether the last reserve reaches into the widened zone of any tableau entry.
bool reserveOverlapsTableau(const PilePositions& pos, Point reserve, int cardWidth, int cardHeight)
{
    for (const Point t : pos.tableau) {
        const int zx0 = t.x - 85, zx1 = t.x + cardWidth + 85, zy0 = t.y, zy1 = t.y + cardHeight;
        const auto inZone = [&](int x, int y) { return inside(x, zx0, zx1) && inside(y, zy0, zy1); };
        if (inZone(reserve.x, reserve.y) || inZone(reserve.x + cardWidth, reserve.y) || inZone(reserve.x, reserve.y + cardHeight)
            || inZone(reserve.x + cardWidth, reserve.y + cardHeight))
            return true;
        if (inside(reserve.x, zx0, zx1) || inside(reserve.x + cardWidth, zx0, zx1)) {
            for (int y = reserve.y; y <= reserve.y + cardHeight; y += 50)
                if (inside(y, zy0, zy1))
                    return true;
            if (inside(reserve.y + cardHeight, zy0, zy1))
                return true;
        }
    }
    return false;
}

// Hand-made arrangements of the whole table; they place nothing yet, so such a game shows only
// what the completion step gives it.
void placeSpecialLayout(Pass&) {}

PilePositions layoutPass(const RuleTable& rules, const LayoutInputs& in, int tableauStartX)
{
    Pass p{rules, in, computeLayoutBase(rules, in), {}, in.card.width, in.card.height,
           countOf(rules, Rule::TableauCount, Rule::MaxTableaus),
           countOf(rules, Rule::FoundationCount, Rule::MaxFoundations),
           countOf(rules, Rule::ReserveCount, Rule::MaxReserves),
           std::max(0, int(rules[Rule::StockGroupPiles])),
           std::max(0, int(rules[Rule::SecondWastePiles])),
           rules[Rule::StockScheme], rules[Rule::FoundationScheme], rules[Rule::TableauScheme],
           rules[Rule::ReserveScheme], rules[Rule::SecondWasteScheme]};
    p.tableauStartX = tableauStartX;
    if (isSpecialLayoutScheme(p.tableauScheme)) {
        placeSpecialLayout(p);
    } else {
        p.placeTableau();
        p.placeStock();
        p.placeFoundations();
        p.placeReserves();
        p.placeSecondWaste();
    }
    return p.pos;
}

} // namespace

LayoutBase computeLayoutBase(const RuleTable& rules, const LayoutInputs& in)
{
    const int cardHeight = in.card.height;
    LayoutBase b;
    b.usableWidth = in.width - 2 - (in.height < 500 ? 10 : 0);
    b.rowGap = in.height >= 500 ? 10 : 5;
    const int g = b.rowGap;
    const char stockRow = rowChar(rules, Rule::StockRow);
    b.rowTop[1] = in.top + g + (stockRow == '1' ? 15 : 0);
    b.rowTop[2] = b.rowTop[1] + g + cardHeight + (stockRow == '2' || rules[Rule::StockScheme] == 3 ? 15 : 0);
    b.rowTop[3] = b.rowTop[2] + g + cardHeight;
    b.rowTop[4] = b.rowTop[3] + g + cardHeight;
    if (rules[Rule::TableauScheme] == 15) {
        b.rowTop[1] = in.top + 15;
        b.rowTop[2] = in.top + cardHeight + 20;
        b.rowTop[3] = in.top + 2 * cardHeight + 25;
    }
    b.bottomRow = in.height > 0.8 * in.screen.height ? in.height - cardHeight - 50 : in.screen.height - cardHeight - 30;
    b.middleLine = b.rowTop[2] + trunc(double(b.rowTop[3] - b.rowTop[2]) / 2);
    b.row3Centred[0] = std::max(in.top + trunc(double(in.bottom - in.top - 3 * cardHeight - 20) / 2), in.top + 2);
    b.row3Centred[1] = b.row3Centred[0] + cardHeight + 10;
    b.row3Centred[2] = b.row3Centred[0] + 2 * cardHeight + 20;
    b.row4Centred[1] = std::max(in.top + trunc(double(in.bottom - in.top - 4 * cardHeight - 30) / 2), in.top + 2);
    for (int r = 2; r <= 4; ++r)
        b.row4Centred[std::size_t(r)] = b.row4Centred[1] + (r - 1) * (cardHeight + 10);
    b.leftMargin = b.usableWidth >= 650 ? 10 : 3;
    if (rules[Rule::StockGroupPiles] >= 1) {
        b.leftMargin += in.shadow ? in.shadowWidth : 0;
        const int s = rules[Rule::StockScheme];
        if (s == 3 || s == 4 || s == 5 || s == 16 || s == 19 || rules[Rule::SecondWasteScheme] == 4)
            b.leftMargin += 15;
    }
    const auto occupied = [&rules](int rowIndex, int countIndex) {
        return rules[countIndex] < 1 ? ' ' : rowChar(rules, rowIndex);
    };
    b.occupiedRows = {occupied(Rule::StockRow, Rule::StockGroupPiles), occupied(Rule::FoundationRow, Rule::FoundationCount),
                      occupied(Rule::ReserveRow, Rule::ReserveCount)};
    return b;
}

bool isSpecialLayoutScheme(int tableauScheme)
{
    return (tableauScheme >= 51 && tableauScheme <= 101) || (tableauScheme >= 103 && tableauScheme <= 125);
}

PilePositions computeLayout(const RuleTable& rules, const LayoutInputs& in)
{
    PilePositions pos = layoutPass(rules, in, 0);
    const int reserveCount = countOf(rules, Rule::ReserveCount, Rule::MaxReserves);
    if (!isSpecialLayoutScheme(rules[Rule::TableauScheme]) && rules[Rule::ReserveScheme] == 5 && reserveCount >= 1) {
        const Point last = pos.reserves[std::size_t(reserveCount - 1)];
        if (reserveOverlapsTableau(pos, last, in.card.width, in.card.height)) {
            int startX = last.x + in.card.width + 86;
            if (startX <= 0)
                startX = computeLayoutBase(rules, in).leftMargin;
            // One more pass only: most schemes ignore the start x and would find the overlap again.
            pos = layoutPass(rules, in, startX);
        }
    }
    if (pos.waste().y == StockNotPlaced)
        pos.waste().y = pos.stock().y;
    return pos;
}

} // namespace kst
