/*
 * Builds the rows of the game browser's tree from a fixed table of folders and the game catalogue.
 * buildIndex reads every catalogue game once, keeping its name, category, new flag and four
 * browser rule values, sorted by name. rowsOf looks a folder up in kFolders and answers it by how
 * its content is defined: filtering that index, reading a catalogue list, reading the customized
 * games file, or reading the favourites in the profile. The filtered folders and search read the
 * index as it was last built, while list, customized and favourite folders read their sources anew
 * on each call. search matches typed text against the same index and the customized games, and
 * describe turns one game's rules and measured odds into the description's texts and picture
 * names.
 */
#include "shell/GameFolders.h"

#include "cards/RuleTable.h"
#include "storage/CustomGames.h"
#include "storage/Favourites.h"
#include "storage/TextUtils.h"

#include <algorithm>
#include <array>

namespace kst {

namespace {

using Content = FolderContent;
namespace Code = BrowserCode;

// The browser reads these rules of a game, in this order, for its groups.
constexpr std::array<int, 4> kBrowserRules = {Rule::BrowserTime, Rule::BrowserDifficulty, Rule::BrowserSkill,
                                              Rule::BrowserChance};

constexpr BrowserFolder group(int code, int parent, const char* caption, int rule, int value)
{
    // A group is a leaf holding the games whose given browser rule has the given value. The list
    // field is set but only List folders read it.
    return {code, parent, caption, 0, 1, Content::RuleValue, 0, GameList::Selected, rule, value};
}

constexpr BrowserFolder category(int code, int number)
{
    // The number both names the folder through categoryName and picks its games: category(-202005,
    // 12) lists the games of catalogue category 12.
    return {code, Code::GameTypes, categoryName(number).data(), 0, 1, Content::Category, number};
}

// The tree, in order. Pictures index the list of browserPictureNames.
constexpr BrowserFolder kFolders[] = {
    {Code::Favourites, 0, "Favorite games", 7, 8, Content::Favourites},
    {Code::FoldersList, 0, "Folders list", 9, 10},
    {Code::Selected, Code::FoldersList, "Selected games", 5, 6, Content::List, 0, GameList::Selected},
    {Code::Customized, Code::FoldersList, "Customized games", 21, 22, Content::Customized},
    {Code::GameTypes, Code::FoldersList, "Game Type", 9, 10},
    category(-202005, 12),
    category(-202010, 2),
    category(-202015, 11),
    category(-202020, 3),
    category(-202025, 4),
    category(-202030, 5),
    category(-202035, 6),
    category(-202070, 14),
    category(-202040, 13),
    category(-202045, 7),
    category(-202050, 8),
    category(-202055, 9),
    category(-202060, 10),
    {Code::GameGroups, Code::FoldersList, "Game Groups", 28, 29},
    {-2030, Code::GameGroups, "by Game Time", 0, 1},
    group(-203010, -2030, "Quick", Rule::BrowserTime, 2),
    group(-203020, -2030, "Medium", Rule::BrowserTime, 1),
    group(-203030, -2030, "Long", Rule::BrowserTime, 0),
    {-2040, Code::GameGroups, "by Difficulty Level", 0, 1},
    group(-204010, -2040, "Easy", Rule::BrowserDifficulty, 0),
    group(-204020, -2040, "Medium", Rule::BrowserDifficulty, 1),
    group(-204030, -2040, "Hard", Rule::BrowserDifficulty, 2),
    {-2050, Code::GameGroups, "by Skill or Chance", 0, 1},
    group(-205050, -2050, "Chance only", Rule::BrowserSkill, 4),
    group(-205040, -2050, "Mostly chance", Rule::BrowserSkill, 3),
    group(-205030, -2050, "Moderate", Rule::BrowserSkill, 2),
    group(-205020, -2050, "Mostly skill", Rule::BrowserSkill, 1),
    group(-205010, -2050, "Difficult", Rule::BrowserSkill, 0),
    {-2060, Code::GameGroups, "by Chance of Winning", 0, 1},
    group(-206010, -2060, "Very low", Rule::BrowserChance, 4),
    group(-206020, -2060, "Low", Rule::BrowserChance, 3),
    group(-206030, -2060, "Medium", Rule::BrowserChance, 2),
    group(-206040, -2060, "High", Rule::BrowserChance, 1),
    group(-206050, -2060, "Very high", Rule::BrowserChance, 0),
    {Code::OtherGroups, Code::FoldersList, "Others Groups", 26, 27},
    {-209010, Code::OtherGroups, "Original games", 0, 1, Content::List, 0, GameList::Original},
    {-209020, Code::OtherGroups, "Games for Children", 0, 1, Content::List, 0, GameList::Children},
    {Code::NewGames, Code::FoldersList, "New games", 21, 22, Content::New},
    {Code::AllGames, 0, "All games (alphabetically)", 0, 1, Content::All},
};

// The pictures of the tree, in the order of their indexes.
constexpr const char* kPictureNames[] = {
    "TREE1", "TREE2", "N_TREE3", "N_TREE4", "N_TREE5", "F_TREE1", "F_TREE2", "S_TREE1", "S_TREE2", "D_TREE1",
    "D_TREE2", "TREE5_CANFIELD_TYPE", "TREE5_FAN_TYPE", "TREE5_FORTYTHIEVES_TYPE", "TREE5_FREECELL_TYPE",
    "TREE5_KLONDIKE_TYPE", "TREE5_PAIRING_TYPE", "TREE5_SIMPLEGAMES_TYPE", "TREE5_SPIDER_TYPE", "TREE5_1DECK_TYPE",
    "TREE5_2DECK_TYPE", "C_TREE1", "C_TREE2", "TREE5_CUSTOMIZED_GAMES", "TREE5_FAVORITES_GAMES",
    "TREE5_BAKERSDOZEN_TYPE", "T_TREE1", "T_TREE2", "I_TREE1", "I_TREE2", "TREE5_PUZZLE_TYPE", "K_TREE2",
    "W_TREE1", "W_TREE2", "TREE5_ROW_TYPE", "TREE5_ORIGINAL_TYPE"};

// A catalogue category and the picture of its games.
struct CategoryPicture {
    int category;
    int picture;
};
// A category missing here falls back in categoryPicture. For example, category 12 uses picture 25
// of kPictureNames.
constexpr CategoryPicture kCategoryPictures[] = {{12, 25}, {2, 11}, {11, 12}, {3, 13}, {4, 14}, {5, 15}, {6, 16},
                                                 {14, 30}, {13, 34}, {7, 17}, {8, 18},  {9, 19}, {10, 20}};

// The description's texts and pictures, by the value of each browser rule.
constexpr std::array<const char*, 3> kTimeTexts = {"Long", "Medium", "Quick"};
// Each list is indexed by the rule's value, matching the groups in kFolders: BrowserTime 2 reads
// "Quick" and PROG_TIME_QUICK, and the Quick group holds value 2.
constexpr std::array<const char*, 3> kTimePictures = {"PROG_TIME_LONG", "PROG_TIME_MEDIUM", "PROG_TIME_QUICK"};
constexpr std::array<const char*, 3> kDifficultyTexts = {"Easy", "Medium", "Hard"};
constexpr std::array<const char*, 3> kDifficultyPictures = {"PROG_DIFF_EASY", "PROG_DIFF_MEDIUM", "PROG_DIFF_HARD"};
// Chance values run from 0 (very high) to 4 (very low), the same order as the groups under by
// Chance of Winning.
constexpr std::array<const char*, 5> kChanceTexts = {"Very high", "High", "Medium", "Low", "Very low"};
constexpr std::array<const char*, 5> kChancePictures = {"PROG_CHAN_VERYHIGH", "PROG_CHAN_HIGH", "PROG_CHAN_MEDIUM",
                                                        "PROG_CHAN_LOW", "PROG_CHAN_VERYLOW"};
constexpr std::array<const char*, 5> kSkillTexts = {"Difficult", "Mostly skill", "Moderate", "Mostly chance",
                                                    "Chance only"};
constexpr std::array<const char*, 5> kSkillPictures = {"PROG_SKILL_DIFFICULT", "PROG_SKILL_MOSTLYSKILL",
                                                       "PROG_SKILL_MODERATE", "PROG_SKILL_MOSTLYCHANCE",
                                                       "PROG_SKILL_CHANCEONLY"};
constexpr const char* kCustomizedText = "Customized game";
// A customized game shows this one picture for all four ratings.
constexpr const char* kCustomizedPicture = "PROG_DISABLED";
// A customized game's chance where its own rules were never measured.
constexpr const char* kNotMeasuredText = "Customized game, not measured";
// Divides the DeckSize rule to give the number of decks.
constexpr int kCardsInDeck = 52;

// The entry of a list for a value; empty for a value out of its range (a damaged catalogue).
template <std::size_t N>
std::string pick(const std::array<const char*, N>& list, int value)
{
    // A value of -1, or 5 for a five-entry list, gives the empty string, so a bad value shows a
    // blank text and a blank picture name rather than indexing past the array.
    return value >= 0 && std::size_t(value) < N ? list[std::size_t(value)] : "";
}

// Rows by name as names compare, then by code, as the browser's sorted lists show them.
void sortByName(std::vector<BrowserRow>& rows)
{
    // The sort is stable, and the folded names are recomputed on each comparison.
    std::stable_sort(rows.begin(), rows.end(), [](const BrowserRow& a, const BrowserRow& b) {
        const std::string x = foldedGameName(a.caption), y = foldedGameName(b.caption);
        return x != y ? x < y : a.code < b.code;
    });
}

} // namespace

std::span<const BrowserFolder> browserFolders()
{
    // Each folder in the table comes after its parent, so a reader going in order always meets a
    // parent first.
    return kFolders;
}

const BrowserFolder* browserFolder(int code)
{
    // A linear search; an unknown code gives null, which rowsOf turns into an empty folder.
    for (const BrowserFolder& folder : kFolders) {
        if (folder.code == code)
            return &folder;
    }
    return nullptr;
}

int categoryPicture(int category)
{
    for (const CategoryPicture& entry : kCategoryPictures) {
        if (entry.category == category)
            return entry.picture;
    }
    // The customized category takes the CustomizedGame picture; any other category not listed
    // takes the Hint picture.
    return category == kCustomizedCategory ? BrowserPicture::CustomizedGame : BrowserPicture::Hint;
}

std::span<const char* const> browserPictureNames()
{
    return kPictureNames;
}

GameFolders::GameFolders(const GameCatalogue& catalogue, const std::string& customGamesPath,
                         const ProfileFile& config)
    : m_catalogue(catalogue), m_customGamesPath(customGamesPath), m_config(config)
{
    // The index is built here, so a GameFolders sees the catalogue as it was at construction.
    buildIndex();
}

void GameFolders::buildIndex()
{
    m_index.clear();
    // The rule ids are kept in kBrowserRules order, so browserValues[i] holds the value of rule
    // kBrowserRules[i].
    const std::vector<int> rules(kBrowserRules.begin(), kBrowserRules.end());
    for (const CatalogueGame& game : m_catalogue.games()) {
        const RuleValuesRead read = m_catalogue.readRuleValues(game.gameId, rules);
        // Only the first four values read are kept, one per browser rule.
        m_index.push_back({game.name, game.category, game.gameId, game.isNew,
                           std::vector<int>(read.values.begin(), read.values.begin() + rules.size())});
    }
    // Sorts by folded name, then category, then id. gamesWhere keeps this order, so the All, New,
    // Category and RuleValue folders come out sorted without another sort.
    std::stable_sort(m_index.begin(), m_index.end(), [](const IndexEntry& a, const IndexEntry& b) {
        const std::string x = foldedGameName(a.name), y = foldedGameName(b.name);
        if (x != y)
            return x < y;
        return a.category != b.category ? a.category < b.category : a.gameId < b.gameId;
    });
}

// Each kept index entry gives one row, with its picture taken from its category.
std::vector<BrowserRow> GameFolders::gamesWhere(const auto& keep) const
{
    std::vector<BrowserRow> rows;
    for (const IndexEntry& entry : m_index) {
        if (keep(entry))
            rows.push_back({entry.gameId, entry.name, categoryPicture(entry.category)});
    }
    return rows;
}

BrowserRow GameFolders::catalogueRow(int gameId) const
{
    // Builds a row from catalogue lookups by id; List folders use it because their ids come bare
    // from a catalogue list.
    return {gameId, m_catalogue.gameName(gameId), categoryPicture(m_catalogue.gameCategory(gameId))};
}

std::vector<BrowserRow> GameFolders::customizedRows() const
{
    // The customized games file is read on each call. Codes and names are paired by position, and
    // names lose their trailing spaces.
    const CustomGameList list = customGames(m_customGamesPath);
    std::vector<BrowserRow> rows;
    for (std::size_t i = 0; i < list.codes.size(); ++i)
        rows.push_back({list.codes[i], trimRight(list.names[i]), BrowserPicture::CustomizedGame});
    return rows;
}

std::vector<BrowserRow> GameFolders::rowsOf(int folderCode) const
{
    const BrowserFolder* folder = browserFolder(folderCode);
    if (!folder)
        return {};
    switch (folder->content) {
    case Content::Fixed: return {};
    case Content::All: return gamesWhere([](const IndexEntry&) { return true; });
    case Content::New: return gamesWhere([](const IndexEntry& e) { return e.isNew; });
    case Content::Category:
        return gamesWhere([&](const IndexEntry& e) { return e.category == folder->category; });
    case Content::RuleValue: {
        // The folder's rule's position in kBrowserRules selects the stored value to compare: a
        // BrowserChance group compares browserValues[3].
        const std::size_t which = std::size_t(std::find(kBrowserRules.begin(), kBrowserRules.end(), folder->rule)
                                              - kBrowserRules.begin());
        return gamesWhere([&](const IndexEntry& e) { return e.browserValues[which] == folder->value; });
    }
    case Content::List: {
        // An id that names no game would be a row that starts nothing: it is left out.
        std::vector<BrowserRow> rows;
        for (const int id : m_catalogue.gameList(folder->list)) {
            if (m_catalogue.columnOf(id) >= 0)
                rows.push_back(catalogueRow(id));
        }
        sortByName(rows);
        // After sorting by name and code, a game listed twice gives two equal adjacent rows, and
        // unique keeps one of them.
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        return rows;
    }
    case Content::Customized: {
        std::vector<BrowserRow> rows = customizedRows();
        if (rows.empty())
            rows.push_back({Code::CustomizeHint, "(How to customize a game)", BrowserPicture::Hint});
        return rows;
    }
    case Content::Favourites: {
        std::vector<BrowserRow> rows;
        // Favourites keep the order they are stored in and are not sorted.
        for (const std::string& name : readFavourites(m_config)) {
            const int id = m_catalogue.gameIdByName(name);
            if (id < 0)
                continue; // a favourite whose game is gone
            rows.push_back({id, m_catalogue.gameName(id),
                            id >= kFirstCustomCode ? BrowserPicture::CustomizedGame : BrowserPicture::FavouriteGame});
        }
        if (rows.empty())
            rows.push_back({Code::FavouritesHint, "(Double click to customize)", BrowserPicture::Hint});
        return rows;
    }
    }
    return {};
}

std::vector<BrowserRow> GameFolders::search(std::string_view text) const
{
    // Leading spaces are dropped before folding, so blank or all-space text returns no rows rather
    // than every game.
    const std::string wanted = foldedGameName(trimLeft(text));
    if (wanted.empty())
        return {};
    // How well a name answers the text; none when it does not hold it.
    enum Match { Exact, Prefix, Inside, None };
    const auto match = [&](std::string_view name) {
        const std::string folded = foldedGameName(name);
        const std::size_t at = folded.find(wanted);
        if (at == std::string::npos)
            return None;
        // With folded names and the text "cell", a name folding to "cell" is Exact, "cellar" is
        // Prefix and "freecell" is Inside.
        return at != 0 ? Inside : folded.size() == wanted.size() ? Exact : Prefix;
    };
    std::vector<BrowserRow> rows = gamesWhere([&](const IndexEntry& e) { return match(e.name) != None; });
    // Customized games are read anew and appended after the catalogue matches; the sorts below
    // interleave them.
    for (BrowserRow& row : customizedRows()) {
        if (match(row.caption) != None)
            rows.push_back(std::move(row));
    }
    sortByName(rows);
    // The best match first, so that the row Enter starts is the game whose name was typed.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const BrowserRow& a, const BrowserRow& b) { return match(a.caption) < match(b.caption); });
    return rows;
}

bool GameFolders::describe(int gameId, GameDescription& out) const
{
    RuleTable rules;
    // Negative codes are folders and placeholders. On false, out is left as it was.
    if (gameId < 0 || !m_catalogue.loadRules(gameId, rules).ok)
        return false;
    const bool customized = gameId >= kFirstCustomCode;
    // Cleared so that no field from an earlier game survives.
    out = {};
    out.name = m_catalogue.gameName(gameId);
    // A customized game previews the picture of the game it was based on.
    out.previewGame = customized ? customGameBase(m_customGamesPath, gameId).baseGameId : gameId;
    const std::optional<MeasuredOdds> odds = m_catalogue.measuredOdds(gameId);
    if (customized) {
        out.time = out.difficulty = out.skill = kCustomizedText;
        // Measured odds replace the "not measured" text when the catalogue has them.
        out.chance = odds ? oddsText(*odds) : kNotMeasuredText;
        out.timePicture = out.difficultyPicture = out.chancePicture = out.skillPicture = kCustomizedPicture;
    } else {
        out.time = pick(kTimeTexts, rules[Rule::BrowserTime]);
        out.timePicture = pick(kTimePictures, rules[Rule::BrowserTime]);
        out.difficulty = pick(kDifficultyTexts, rules[Rule::BrowserDifficulty]);
        out.difficultyPicture = pick(kDifficultyPictures, rules[Rule::BrowserDifficulty]);
        out.chance = pick(kChanceTexts, rules[Rule::BrowserChance]);
        out.chancePicture = pick(kChancePictures, rules[Rule::BrowserChance]);
        // A standard game's rated chance keeps its text, with the measured odds added in
        // parentheses.
        if (odds)
            out.chance += " (" + oddsText(*odds) + ")";
        out.skill = pick(kSkillTexts, rules[Rule::BrowserSkill]);
        out.skillPicture = pick(kSkillPictures, rules[Rule::BrowserSkill]);
    }
    // Integer division: a DeckSize of 104 gives 2 decks.
    out.decks = rules[Rule::DeckSize] / kCardsInDeck;
    const int deals = rules[Rule::Deals];
    // Deals counts the first deal, so 3 deals gives "2" redeals and 1 gives "0". A 0 is clamped to
    // "0", and -1 reads "Unlimited".
    out.redeals = deals == -1 ? "Unlimited" : std::to_string(std::max(deals - 1, 0));
    return true;
}

} // namespace kst
