/*
 * Tests TablePainter by drawing into in-memory bitmaps and reading back pixels and recorded texts.
 * The fixture fills the background with felt, the table buffer with rgb(1,1,1) and the window with
 * rgb(2,2,2), so each pixel shows which layer it came from. A TableScene holds the fixture's
 * rules, cards, positions and fan steps. Tests deal cards, place piles or change rules and scene
 * flags, then build a painter and check the result. That includes rules changed after the painter
 * exists, because a later draw reads the new value.
 */
#include "table/Painter.h"

#include "cards/Card.h"
#include "tests/support/TablePictures.h"

#include <gtest/gtest.h>

namespace kst {
namespace {

using test::BackColour;
using test::faceColour;
using test::MemoryBitmap;

// The background's fill; any pixel equal to it shows that the background came through rather than
// a card or the table buffer.
constexpr Colour Felt = rgb(0, 96, 0);
// The card width and height the expected coordinates below are built from.
constexpr int W = 71, H = 96;

// Whether a pixel shows the mark with the given code (drawn half-transparent over the felt).
Colour markOverFelt(const std::string& code)
{
    // The mark's colour carries its number halved in red, so each mark code gives a distinct
    // pixel; blending it at alpha 128 over opaque felt gives what a painted mark pixel must equal.
    const Colour half = rgb(test::markNumber(code) / 2, 100, 0);
    return blendOver(Pixel{half, 128}, Pixel{Felt, 255}).colour;
}

class PainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test at once if the test pictures failed to load, since every pixel check
        // below depends on them.
        ASSERT_TRUE(m_pictures.loaded);
        // The window is 100 rows shorter than the two 800x600 buffers, matching the painter's
        // window and table roles.
        m_background.fillRect({0, 0, 800, 600}, Felt);
        m_table.fillRect({0, 0, 800, 600}, rgb(1, 1, 1));
        m_window.fillRect({0, 0, 800, 500}, rgb(2, 2, 2));
        m_rules.set(Rule::TableauLayout, 1);
        m_rules.set(Rule::TableauCount, 2);
        m_rules.set(Rule::ReserveCount, 1);
        // Fan steps are computed once, from the rules as set here with the 'B' size letter; later
        // m_rules changes in a test do not recompute them.
        m_steps = setFanSteps(m_rules, 'B');
    }

    // entry returns a pointer into the position table, written through to place the pile's
    // top-left corner.
    void place(PileRef pile, Point at) { *m_positions.entry(pile) = at; }

    // Cards are appended in list order, so the first pair ends up at the bottom of the pile and
    // the last on top.
    void deal(PileRef pile, std::initializer_list<std::pair<int, Face>> cards)
    {
        for (const auto& [card, face] : cards)
            appendCard(m_cards.piles, m_cards.deck, pile, card, face);
    }

    // Each call builds a fresh painter, so the table bottom and right it tracks start from zero
    // for that painter.
    TablePainter painter(Point scrollOffset = {})
    {
        return TablePainter({&m_window, m_table, m_background}, m_scene, scrollOffset);
    }

    test::TablePictures m_pictures;
    RuleTable m_rules;
    CardTable m_cards;
    PilePositions m_positions;
    FanSteps m_steps;
    // Declared after the members it refers to, so they are constructed first; the trailing 1 and
    // true are the deal counter and the shadow flag, which one test later sets to false.
    TableScene m_scene{m_rules, m_cards, m_positions, m_steps, m_pictures.pictures, 1, true};
    MemoryBitmap m_window{800, 500};
    MemoryBitmap m_table{800, 600};
    MemoryBitmap m_background{800, 600};
};

// ---- marks ----------------------------------------------------------------------------------------

TEST_F(PainterTest, EveryEmptyPlaceGetsTheMarkOfItsRule)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> rules; // index, value
        // Passed as the scene's deal counter; with three deals in redeal mode 1, a counter of 2
        // still gives "022" and 3 gives "008".
        int dealCounter;
        EmptyKind kind;
        int pile;
        EmptyMark expected;
    };
    // Non-empty expectations carry the true flag; the rule that draws nothing expects an empty
    // code still flagged true, while the turned-over waste expects a default mark.
    const auto mark = [](const char* code) { return EmptyMark{code, true}; };
    const Case cases[] = {
        {"stock of the close-up grid game", {{Rule::GameType, 8}}, 1, EmptyKind::Stock, 0, mark("021")},
        {"stock with deals left", {{Rule::Deals, 3}, {Rule::RedealMode, 1}}, 2, EmptyKind::Stock, 0, mark("022")},
        {"stock with the last deal used", {{Rule::Deals, 3}, {Rule::RedealMode, 1}}, 3, EmptyKind::Stock, 0,
         mark("008")},
        {"stock turning the waste over, deals left", {{Rule::Deals, 3}}, 1, EmptyKind::Stock, 0, mark("022")},
        {"stock with unlimited deals", {{Rule::Deals, -1}}, 40, EmptyKind::Stock, 0, mark("022")},
        {"stock of a single deal", {{Rule::Deals, 1}}, 1, EmptyKind::Stock, 0, mark("008")},
        {"waste beside a stock pile", {{Rule::StockClickPlace, 1}}, 1, EmptyKind::Waste, 1, mark("_WASTE")},
        {"waste without deals", {{Rule::Deals, 0}}, 1, EmptyKind::Waste, 1, mark("008")},
        {"waste of a redealing game", {{Rule::Deals, 2}, {Rule::RedealMode, 4}}, 1, EmptyKind::Waste, 1, mark("022")},
        {"waste of a redealing game, no deal left", {{Rule::Deals, 2}, {Rule::RedealMode, 4}}, 2, EmptyKind::Waste,
         1, mark("008")},
        {"waste turned over by the stock", {{Rule::Deals, 2}}, 1, EmptyKind::Waste, 1, {}},
        {"foundation from the Ace", {{Rule::BaseRank + 2, 1}}, 1, EmptyKind::Foundation, 2, mark("010")},
        {"foundation from the 7", {{Rule::BaseRank, 7}}, 1, EmptyKind::Foundation, 0, mark("017")},
        {"foundation from the Queen by its start code", {{Rule::BaseRank + 1, 1}, {Rule::FoundationStartCode + 1, 10}},
         1, EmptyKind::Foundation, 1, mark("003")},
        {"foundation of any card", {{Rule::BaseRank, -1}}, 1, EmptyKind::Foundation, 0, mark("004")},
        {"foundation rule that draws nothing", {{Rule::BaseRank, 94}}, 1, EmptyKind::Foundation, 0, {"", true}},
        {"free cell", {}, 1, EmptyKind::Reserve, 0, mark("001")},
        {"reserve of face cards", {{Rule::ReserveRule + 1, 9}}, 1, EmptyKind::Reserve, 1, mark("009")},
        {"reserve of Kings", {{Rule::ReserveRule, 8}}, 1, EmptyKind::Reserve, 0, mark("011")},
        {"tableau for a King only", {{Rule::TableauEmptyRule + 3, 13}}, 1, EmptyKind::Tableau, 3, mark("011")},
        {"tableau for a Jack", {{Rule::TableauEmptyRule, 11}}, 1, EmptyKind::Tableau, 0, mark("006")},
        {"tableau for any card, first pile free", {{Rule::TableauEmptyRule + 2, -1}}, 1, EmptyKind::Tableau, 2,
         mark("_TABLEAU")},
        {"tableau for any card", {{Rule::TableauEmptyRule, -1}}, 1, EmptyKind::Tableau, 0, mark("004")},
        {"slot of a pairing grid", {}, 1, EmptyKind::Slot, 0, mark("001")},
        {"other places", {}, 1, EmptyKind::Other, 2, mark("_WASTE")},
    };
    // A fresh RuleTable per case keeps one case's rules from leaking into the next; cards,
    // positions and steps come from the fixture.
    for (const Case& c : cases) {
        RuleTable rules;
        for (const auto& [index, value] : c.rules)
            rules.set(index, std::int16_t(value));
        const TableScene scene{rules, m_cards, m_positions, m_steps, m_pictures.pictures, c.dealCounter, true};
        // The case's description is streamed into the failure message to name the failing row.
        EXPECT_EQ(emptyMarkFor(c.kind, c.pile, scene), c.expected) << c.what;
    }
}

TEST_F(PainterTest, RankCodesAndTheirMarks)
{
    // Several codes share one mark, for example 1, 58, 81 and 85 all give "010", and 13, 64 and 84
    // give "011".
    const std::pair<int, const char*> cases[] = {{1, "010"},  {58, "010"}, {81, "010"}, {85, "010"}, {2, "012"},
                                                 {90, "012"}, {3, "013"},  {9, "019"},  {10, "020"}, {11, "006"},
                                                 {12, "003"}, {13, "011"}, {64, "011"}, {84, "011"}};
    for (const auto& [code, mark] : cases)
        EXPECT_EQ(rankMark(code), (EmptyMark{mark, true})) << code;
    // Codes outside those accepted give a default mark.
    for (const int code : {0, -1, 14, 57, 86, 95})
        EXPECT_EQ(rankMark(code), EmptyMark{}) << code;
}

// The mark is half transparent, so drawing it twice over itself would darken it; equality with a
// single blend shows each draw starts over the bare background.
TEST_F(PainterTest, AMarkGoesOverTheBareBackgroundEveryTime)
{
    TablePainter p = painter();
    p.drawEmptyMark(EmptyKind::Reserve, 10, 20, Target::Both);
    p.drawEmptyMark(EmptyKind::Reserve, 10, 20, Target::Both);
    EXPECT_EQ(m_window.pixel(40, 60), markOverFelt("001")) << "a second mark does not darken the first";
    EXPECT_EQ(m_table.pixel(40, 60), markOverFelt("001"));
    // The reserve mark drawn at y 20 ends at 20 + 96 = 116.
    EXPECT_EQ(p.tableBottom(), 20 + H);
}

// ---- cards ------------------------------------------------------------------------------------------

TEST_F(PainterTest, ACardGoesToTheWindowAndToTheTableBufferPastTheScroll)
{
    // Scrolled 20 across and 50 down: a window point is 20 right and 50 below in the table.
    TablePainter p = painter({20, 50});
    // With scroll (20, 50), window point (135, 70) is table point (155, 120), which the next two
    // checks compare.
    p.drawCard(cardOf(Jack, 1), 100, 30, false, Target::Both);
    const Colour jack = faceColour(1, cardOf(Jack, 1));
    EXPECT_EQ(m_window.pixel(100 + 35, 30 + 40), jack);
    EXPECT_EQ(m_table.pixel(120 + 35, 80 + 40), jack);
    // The table buffer at the window's coordinates stays untouched, showing the card lands only at
    // the shifted place there.
    EXPECT_EQ(m_table.pixel(100 + 35, 30 + 40), rgb(1, 1, 1));
    // x 102 lies left of the card's table-buffer left edge at 120, so the buffer fill remains.
    EXPECT_EQ(m_table.pixel(100 + 2, 80 + 40), rgb(1, 1, 1));
    // Bounds are in table coordinates: bottom 50 + 30 + 96 = 176, right 20 + 100 + 71 = 191.
    EXPECT_EQ(p.tableBottom(), 50 + 30 + H);
    EXPECT_EQ(p.tableRight(), 20 + 100 + W);

    // Its corners show what lay beneath: at the top the surface, at the bottom the background.
    EXPECT_EQ(m_window.pixel(100, 30), rgb(2, 2, 2));
    // The two outermost pixels of the top row are rounded away and show the window fill; the third
    // is already the face.
    EXPECT_EQ(m_window.pixel(101, 30), rgb(2, 2, 2));
    EXPECT_EQ(m_window.pixel(102, 30), jack);
    // The rounded bottom corners show the felt background rather than the window or buffer fill.
    EXPECT_EQ(m_window.pixel(100 + W - 1, 30 + H - 1), Felt);
    EXPECT_EQ(m_table.pixel(120, 80 + H - 1), Felt);
}

TEST_F(PainterTest, ACardOverAnotherHasASilverBottomRightCorner)
{
    TablePainter p = painter();
    // The fourth argument marks the card as lying over another, which turns only the bottom-right
    // corner silver; the bottom-left still shows felt.
    p.drawCard(1, 10, 10, true, Target::Table);
    EXPECT_EQ(m_table.pixel(10 + W - 1, 10 + H - 1), rgb(192, 192, 192));
    EXPECT_EQ(m_table.pixel(10, 10 + H - 1), Felt);
}

TEST_F(PainterTest, UnplacedCardsAndEmptySlotsDrawNothingOrTheirMark)
{
    TablePainter p = painter();
    // A card at an unplaced stock or tableau coordinate draws nothing and leaves the table bottom
    // at 0.
    p.drawCard(1, StockNotPlaced, 10, false, Target::Both);
    p.drawCard(1, 10, TableauNotPlaced, false, Target::Both);
    EXPECT_EQ(p.tableBottom(), 0);
    // Card 0 stands for an empty slot.
    p.drawCard(0, 10, 10, false, Target::Table);
    EXPECT_EQ(m_table.pixel(30, 30), rgb(1, 1, 1)) << "an empty slot shows nothing outside pairing games";
    // Set after the painter was built; the next draw sees it, so the scene reads the fixture's
    // rules when drawing.
    m_rules.set(Rule::PairingSum, 13);
    p.drawCard(0, 10, 10, false, Target::Table);
    EXPECT_EQ(m_table.pixel(30, 30), markOverFelt("001"));
}

TEST_F(PainterTest, APartOfTheBackCanBeDrawn)
{
    TablePainter p = painter();
    // A back cut to 20 rows from y 10 fills rows 10 to 29, leaving row 30 as the buffer fill.
    p.drawBack(10, 10, 20, false, Target::Table);
    EXPECT_EQ(m_table.pixel(40, 29), BackColour);
    EXPECT_EQ(m_table.pixel(40, 30), rgb(1, 1, 1));
    EXPECT_EQ(m_table.pixel(10, 10), rgb(1, 1, 1)) << "the back's corners are rounded too";
}

// ---- piles --------------------------------------------------------------------------------------

TEST_F(PainterTest, AFannedPileShowsTheStepsOfItsCardsAndTheWholeTopCard)
{
    place(tableauPile(0), {100, 50});
    deal(tableauPile(0), {{5, Face::Down}, {6, Face::Down}, {20, Face::Up}, {33, Face::Up}});
    TablePainter p = painter();
    // The two face-down cards start at y 50 and 54, the first face-up at 58 and the top card at 58
    // + 18 = 76, ending at 172.
    p.drawPile(tableauPile(0), Target::Table);
    // Face-down steps of 4, a face-up step of 18, then the whole top card.
    EXPECT_EQ(m_table.pixel(130, 51), BackColour);
    EXPECT_EQ(m_table.pixel(130, 55), BackColour);
    EXPECT_EQ(m_table.pixel(130, 58 + 5), faceColour(1, 20));
    EXPECT_EQ(m_table.pixel(130, 58 + 18 + 5), faceColour(1, 33));
    EXPECT_EQ(m_table.pixel(130, 58 + 18 + H - 2), faceColour(1, 33));
    // Two rows past the top card's bottom edge the buffer fill shows, so nothing is drawn below
    // the pile.
    EXPECT_EQ(m_table.pixel(130, 58 + 18 + H + 1), rgb(1, 1, 1));
    EXPECT_EQ(p.tableBottom(), 58 + 18 + H);
}

TEST_F(PainterTest, EmptyPilesShowTheirMarksAndStacksTheirTopCard)
{
    place(tableauPile(1), {200, 50});
    place(reservePile(0), {300, 50});
    place(foundationPile(0), {400, 50});
    place(StockPile, {500, 50});
    // Base rank 1 starts foundations at the Ace; one deal gives the stock the "008" mark, as in
    // the single-deal case above.
    m_rules.set(Rule::BaseRank, 1);
    m_rules.set(Rule::Deals, 1);
    deal(foundationPile(0), {{1, Face::Up}, {2, Face::Up}});
    TablePainter p = painter();
    for (const PileRef pile : {tableauPile(1), reservePile(0), foundationPile(0), StockPile})
        p.drawPile(pile, Target::Table);
    EXPECT_EQ(m_table.pixel(230, 90), markOverFelt("_TABLEAU"));
    EXPECT_EQ(m_table.pixel(330, 90), markOverFelt("001"));
    // The two-card foundation shows card 2 at a point 40 rows down, the only card drawn there,
    // rather than a fan.
    EXPECT_EQ(m_table.pixel(430, 90), faceColour(1, 2)) << "a foundation stacks: its top card shows";
    EXPECT_EQ(m_table.pixel(530, 90), markOverFelt("008"));
}

TEST_F(PainterTest, TheStockShowsItsTopCardsBackWithAShadow)
{
    place(StockPile, {20, 20});
    deal(StockPile, {{7, Face::Down}, {8, Face::Down}});
    painter().drawPile(StockPile, Target::Table);
    EXPECT_EQ(m_table.pixel(50, 60), BackColour);
    // The shadow reaches at least 3 pixels past the card's right edge and bottom edge.
    EXPECT_EQ(m_table.pixel(20 + W + 3, 60), test::ShadowColour);
    EXPECT_EQ(m_table.pixel(50, 20 + H + 3), test::ShadowColour);

    m_scene.shadowed = false;
    // The buffer is refilled so an absent shadow shows as the buffer fill; the new painter reads
    // the cleared shadow flag from the scene.
    m_table.fillRect({0, 0, 800, 600}, rgb(1, 1, 1));
    painter().drawPile(StockPile, Target::Table);
    EXPECT_EQ(m_table.pixel(20 + W + 3, 60), rgb(1, 1, 1));
}

TEST_F(PainterTest, TheFullPaintStartsFromTheBackgroundAndRaisesTheBottom)
{
    place(tableauPile(0), {100, 50});
    place(tableauPile(1), {200, 50});
    place(StockPile, {20, 20});
    place(foundationPile(3), {700, 20});
    deal(tableauPile(0), {{1, Face::Up}, {2, Face::Up}, {3, Face::Up}});
    // Foundation 3 starts at the King, so its empty place shows "011", the mark rankMark gives for
    // 13.
    m_rules.set(Rule::BaseRank + 3, 13);
    TablePainter p = painter();
    p.paintTable();
    // A corner far from any pile shows felt: the full paint copies the background into the table
    // buffer before drawing piles.
    EXPECT_EQ(m_table.pixel(5, 590), Felt);
    EXPECT_EQ(m_table.pixel(130, 50 + 36 + 50), faceColour(1, 3));
    EXPECT_EQ(m_table.pixel(230, 90), markOverFelt("_TABLEAU"));
    EXPECT_EQ(m_table.pixel(730, 60), markOverFelt("011"));
    // The window keeps its own fill, so this full paint wrote only the buffers.
    EXPECT_EQ(m_window.pixel(5, 5), rgb(2, 2, 2)) << "the window shows the buffer when told";
    // The three-card tableau ends lowest, at 50 + 36 + 96 = 182; the stock and foundation at y 20
    // end at 116.
    EXPECT_EQ(p.tableBottom(), 50 + 36 + H);
}

TEST_F(PainterTest, APileThatLostCardsGivesTheirPlaceBackToTheTable)
{
    place(tableauPile(0), {100, 50});
    place(tableauPile(1), {100, 300}); // a pile below, whose top the long pile reached into
    deal(tableauPile(0), {{1, Face::Up}, {2, Face::Up}, {3, Face::Up}, {4, Face::Up}});
    deal(tableauPile(1), {{40, Face::Up}});
    TablePainter p = painter();
    p.paintTable();
    // The long pile (to 50 + 54 + 96 = 200) does not reach the second pile; make it reach.
    m_positions.entry(tableauPile(1))->y = 180;
    p.paintTable();
    // The pile is copied before cards are removed, so the repair knows how far the old cards
    // reached.
    const Pile before = m_cards.piles.tableau[0];
    m_cards.piles.tableau[0].keepBottom(2); // the top two cards taken away
    // After keeping two cards the new top lies at 68 and ends at 164; rows 164 to 180 must show
    // the table again, while the overlapped pile is redrawn.
    p.repairPile(tableauPile(0), before, Target::Table);

    EXPECT_EQ(m_table.pixel(130, 50 + 18 + H - 3), faceColour(1, 2)) << "the new top card shows whole";
    EXPECT_EQ(m_table.pixel(130, 50 + 18 + H + 5), Felt) << "where the last card lay, the table shows";
    EXPECT_EQ(m_table.pixel(130, 185), faceColour(1, 40)) << "the pile below is drawn again over the cleared place";
}

TEST_F(PainterTest, StepFoundationsShowTheRankEachNeedsNext)
{
    m_rules.set(Rule::GameType, 10);
    m_rules.set(Rule::FoundationCapacity, 13);
    for (int i = 0; i < 4; ++i)
        place(foundationPile(i), {100 + 100 * i, 100});
    // Each foundation builds by one more than the previous: 5 by 1 needs 6, Queen (12) by 2
    // reaches 14 and wraps to the Ace, Jack (11) by 3 also reaches 14.
    deal(foundationPile(0), {{cardOf(5, 0), Face::Up}});          // builds by 1: needs 6
    deal(foundationPile(1), {{cardOf(Queen, 1), Face::Up}});      // by 2: Queen + 2 wraps to 1, the Ace
    deal(foundationPile(2), {{cardOf(Jack, 2), Face::Up}});       // by 3: needs 1 after 14 -> the Ace
    TablePainter p = painter();
    p.drawFoundationLabels(Target::Table);
    std::vector<std::string> labels;
    for (const auto& t : m_table.texts())
        labels.push_back(t.text);
    // Only three labels appear, so the empty fourth foundation gets no text.
    EXPECT_EQ(labels, (std::vector<std::string>{"6", "A", "A"}));
    const auto& first = m_table.texts()[0];
    EXPECT_EQ(first.topLeft.y, 100 - 18);
    // The label box's left edge is 100 + 35 - 10 = 125; centring gives 125 + 7 - 1 = 131.
    EXPECT_EQ(first.topLeft.x, 100 + 35 - 10 + (21 - 6) / 2 - 1);
    // The box starts 18 rows above the foundation and is white where a card sits.
    EXPECT_EQ(m_table.pixel(100 + 35 - 10, 100 - 18), rgb(255, 255, 255));
    EXPECT_EQ(m_table.pixel(400 + 35 - 10, 100 - 18), Felt) << "an empty foundation's box is the background";
}

// Only the top card of a squared reserve shows: a count at its bottom-right corner, inside the card,
// tells how many wait beneath; a single card needs none.
TEST_F(PainterTest, ASquaredReserveShowsHowManyCardsItHolds)
{
    // One card needs no count, so its expected list is empty.
    const struct {
        int cards;
        std::vector<std::string> shown;
    } cases[] = {{13, {"13"}}, {2, {"2"}}, {1, {}}};
    place(reservePile(0), {300, 100});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        // The cards are reset per case, while the table bitmap keeps texts from earlier cases.
        m_cards = {};
        for (int card = 1; card <= c.cards; ++card)
            deal(reservePile(0), {{card, Face::Up}});
        // Only texts recorded after this point belong to the current case.
        const std::size_t before = m_table.texts().size();
        painter().drawPile(reservePile(0), Target::Table);
        std::vector<std::string> shown;
        for (std::size_t i = before; i < m_table.texts().size(); ++i) {
            const auto& t = m_table.texts()[i];
            shown.push_back(t.text);
            // Each count must lie strictly inside the card's bottom-right quarter: x between 335
            // and 371, y between 148 and 196.
            EXPECT_GT(t.topLeft.x, 300 + W / 2);
            EXPECT_LT(t.topLeft.x, 300 + W);
            EXPECT_GT(t.topLeft.y, 100 + H / 2);
            EXPECT_LT(t.topLeft.y, 100 + H);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

} // namespace
} // namespace kst
