/*
 * Parses the catalogue file into a list of games, a matrix of 16-bit rule values with one column
 * per listed game, and three id lists, then answers every lookup from that data in memory. load
 * checks that both required sections exist, reads the game lines, then the matrix lines in strict
 * index order, and moves the results into the members only after everything has passed, so a
 * failed load keeps the earlier state. Ids from kFirstCustomCode up are looked up in the
 * custom-games file and resolved to a base game. columnFor finds the column to use, and loadRules
 * copies it into a RuleTable and lays the record's overrides on top.
 */
#include "storage/GameCatalogue.h"

#include "storage/CustomGames.h"
#include "storage/SectionFile.h"
#include "storage/TextUtils.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>

namespace kst {

namespace {

constexpr std::string_view kGameList = "[Sect1]";
constexpr std::string_view kMatrix = "[Sect2]";
// The browser's lists, by GameList.
constexpr std::array<std::string_view, 3> kListHeaders = {"[SectS]", "[SectO]", "[SectK]"};
// Matrix layout: column c's field starts at 16 + 11 * c and is 10 characters wide, so with 3 games
// a line needs 16 + 22 + 10 = 48 characters.
constexpr std::size_t kColumnWidth = 11;
constexpr std::size_t kFirstColumn = 16; // 0-based start of column 0's field
constexpr std::size_t kFieldWidth = 10;

std::string inQuotes(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// The file line (1-based) of each line that extractSection gives for the header.
std::vector<std::size_t> sectionLineNumbers(const std::vector<std::string>& lines, std::string_view header)
{
    std::vector<std::size_t> numbers;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line starting with the header opens the section and any other line starting with '['
        // closes it; the header line itself is not counted, and i + 1 turns the 0-based index into
        // the 1-based line number used in error messages.
        if (lines[i].starts_with(header))
            inside = true;
        else if (lines[i].starts_with('['))
            inside = false;
        else if (inside)
            numbers.push_back(i + 1);
    }
    return numbers;
}

bool hasSection(const std::vector<std::string>& lines, std::string_view header)
{
    for (const std::string& line : lines) {
        if (line.starts_with(header))
            return true;
    }
    return false;
}

bool isBlank(std::string_view line)
{
    // An empty line also counts as blank, because find_first_not_of returns npos; a tab does not
    // count as a blank.
    return line.find_first_not_of(' ') == std::string_view::npos;
}

enum class NumberError { None, NotNumber, TooLarge };

struct SignedRead {
    // The default is NotNumber, so a bare `return {}` in readInt16 reports "not a number".
    NumberError error = NumberError::NotNumber;
    std::int16_t value = 0;
};

// Leading blanks, an optional sign and digits only; the value must fit 16 bits.
SignedRead readInt16(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    text.remove_prefix(start);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !allDigits(text))
        return {};
    long long magnitude = 0;
    for (const char c : text) {
        magnitude = magnitude * 10 + (c - '0');
        // The check stops a long run of digits before it can overflow; 40000 is already past both
        // 32767 and 32768, so nothing after it could bring the value back into range.
        if (magnitude > 40000) // beyond 16 bits whatever follows
            return {NumberError::TooLarge, 0};
    }
    const long long value = negative ? -magnitude : magnitude;
    // Example: "-32768" is accepted, while "32768" is reported as TooLarge.
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return {NumberError::TooLarge, 0};
    return {NumberError::None, static_cast<std::int16_t>(value)};
}

// Blanks around, digits inside.
std::optional<int> readPlainNumber(std::string_view text)
{
    const std::string trimmed = trimLeft(trimRight(text));
    // No sign is allowed, and more than 6 characters is refused, so std::stoi cannot overflow; "
    // 12 " gives 12, while "+5" and "" give nullopt.
    if (trimmed.empty() || trimmed.size() > 6 || !allDigits(trimmed))
        return std::nullopt;
    return std::stoi(trimmed);
}

// A customized game's overrides: cards per click and deals in one step, so a text that is not a
// number leaves both from there on; then the empty-tableau rule for the piles in use.
void applyCustomization(RuleTable& table, std::string_view text)
{
    const auto field = [&](std::size_t first) {
        // A field that runs past the end of the text is read as NotNumber rather than cut short.
        return first + 3 <= text.size() ? readInt16(text.substr(first, 3)) : SignedRead{};
    };
    // Deals are applied only when the per-click field is a number. Example: "  3 -1" sets 3 cards
    // per click and -1 deals, while "abc 12" sets neither.
    if (const SignedRead perClick = field(0); perClick.error == NumberError::None) {
        table.set(Rule::CardsPerStockClick, perClick.value);
        if (const SignedRead deals = field(3); deals.error == NumberError::None)
            table.set(Rule::Deals, deals.value);
    }
    if (text.size() < 7)
        return;
    std::int16_t rule = 0;
    // The seventh character selects one of three values for every tableau pile's empty rule; any
    // other character, or a text shorter than 7, leaves the catalogue's values.
    switch (text[6]) {
    case '1': rule = 91; break;
    case '2': rule = -1; break;
    case '3': rule = 0; break;
    default: return;
    }
    // A damaged tableau count must not spill into the blocks that follow.
    const int piles = std::clamp<int>(table[Rule::TableauCount], 0, Rule::MaxTableaus);
    for (int i = 0; i < piles; ++i)
        table.set(Rule::TableauEmptyRule + i, rule);
}

} // namespace

GameCatalogue::GameCatalogue(std::string customGamesPath) : m_customGamesPath(std::move(customGamesPath)) {}

CatalogueResult GameCatalogue::load(const std::string& path)
{
    const LinesRead file = loadLines(path);
    if (file.missing)
        return {false, "Cannot find file: " + path};
    if (file.unreadable)
        return {false, "Cannot read file: " + path};

    const std::string fileName = std::filesystem::path(path).filename().string();
    // Errors name the file and line, e.g. "GAMES.DAT:12: ...", using only the file-name part of
    // path.
    const auto failAt = [&](std::size_t line, const std::string& what) {
        return CatalogueResult{false, fileName + ":" + std::to_string(line) + ": " + what};
    };
    for (const std::string_view header : {kGameList, kMatrix}) {
        if (!hasSection(file.lines, header))
            return {false, fileName + ": section " + std::string(header) + " is missing"};
    }

    std::vector<CatalogueGame> games;
    const std::vector<std::string> listLines = extractSection(file.lines, kGameList);
    const std::vector<std::size_t> listNumbers = sectionLineNumbers(file.lines, kGameList);
    for (std::size_t i = 0; i < listLines.size(); ++i) {
        if (isBlank(listLines[i]))
            continue;
        // The line is shifted before its layout is checked: characters 0-2 hold the category, 4-6
        // the id, 7 a skip mark, 8 and 9 the flags, and from 10 up to 50 characters the name.
        const std::string line = characterShift(listLines[i]);
        if (line.size() < 7)
            return failAt(listNumbers[i], "game line is too short: " + inQuotes(line));
        // A '9' in position 7 drops the game entirely, so it gets neither a list entry nor a
        // matrix column.
        if (line.size() >= 8 && line[7] == '9')
            continue;
        const std::optional<int> category = readPlainNumber(line.substr(0, 3));
        if (!category)
            return failAt(listNumbers[i], "game category is not a number: " + inQuotes(line.substr(0, 3)));
        const std::optional<int> id = readPlainNumber(line.substr(4, 3));
        if (!id)
            return failAt(listNumbers[i], "game id is not a number: " + inQuotes(line.substr(4, 3)));
        games.push_back({*category, *id, trimRight(line.size() > 10 ? line.substr(10, 50) : ""),
                         line.size() >= 9 && line[8] == '1', line.size() >= 10 && line[9] == '1'});
    }

    std::vector<Column> columns(games.size(), Column{});
    // With no games, a line needs only the 4-character index field.
    const std::size_t needed = games.empty() ? 4 : kFirstColumn + kColumnWidth * (games.size() - 1) + kFieldWidth;
    const std::vector<std::string> matrixLines = extractSection(file.lines, kMatrix);
    const std::vector<std::size_t> matrixNumbers = sectionLineNumbers(file.lines, kMatrix);
    // The indices must run 1, 2, 3 ... with no gap or repeat. Parameter 0 and any parameter after
    // the last line stay at the zero that Column{} gives.
    int expected = 1;
    for (std::size_t i = 0; i < matrixLines.size(); ++i) {
        const std::string& line = matrixLines[i];
        if (isBlank(line))
            continue;
        const std::size_t at = matrixNumbers[i];
        const std::string indexField = line.substr(0, 4);
        const std::optional<int> index = readPlainNumber(indexField);
        if (!index)
            return failAt(at, "parameter index is not a number: " + inQuotes(indexField));
        if (!RuleTable::valid(*index))
            return failAt(at, "parameter index " + std::to_string(*index) + " is not in 0..367");
        if (*index != expected)
            return failAt(at, "parameter " + std::to_string(*index) + " stands where parameter "
                                  + std::to_string(expected) + " belongs");
        if (line.size() < needed)
            return failAt(at, "line is too short for " + std::to_string(games.size()) + " games");
        for (std::size_t c = 0; c < games.size(); ++c) {
            // Each field is shifted, then right-trimmed; readInt16 itself skips leading blanks.
            const std::string value = trimRight(characterShift(line.substr(kFirstColumn + kColumnWidth * c, kFieldWidth)));
            const SignedRead read = readInt16(value);
            const std::string game = "value of game " + std::to_string(games[c].gameId);
            if (read.error == NumberError::NotNumber)
                return failAt(at, game + " is not a number: " + inQuotes(value));
            if (read.error == NumberError::TooLarge)
                return failAt(at, game + " does not fit 16 bits: " + inQuotes(value));
            columns[c][std::size_t(*index)] = read.value;
        }
        ++expected;
    }

    // The browser's lists only fill folders: a line that holds no id is passed over.
    std::array<std::vector<int>, 3> lists;
    for (std::size_t l = 0; l < kListHeaders.size(); ++l) {
        for (const std::string& stored : extractSection(file.lines, kListHeaders[l])) {
            // Ids are read with readPlainNumber, so a signed or overlong entry is dropped without
            // an error.
            if (const std::optional<int> id = readPlainNumber(characterShift(stored)))
                lists[l].push_back(*id);
        }
    }

    // The members change only here, after every check has passed.
    m_games = std::move(games);
    m_columns = std::move(columns);
    m_lists = std::move(lists);
    return {true, {}};
}

int GameCatalogue::columnOf(int gameId) const
{
    // Fast path for the common case where a game sits at the list position equal to its id;
    // otherwise the whole list is searched in order.
    if (gameId >= 0 && std::size_t(gameId) < m_games.size() && m_games[std::size_t(gameId)].gameId == gameId)
        return gameId;
    for (std::size_t i = 0; i < m_games.size(); ++i) {
        if (m_games[i].gameId == gameId)
            return int(i);
    }
    return -1;
}

std::string GameCatalogue::gameName(int gameId) const
{
    if (const int column = columnOf(gameId); column >= 0)
        return m_games[std::size_t(column)].name;
    if (gameId >= kFirstCustomCode)
        return customGameName(m_customGamesPath, gameId);
    return {};
}

bool GameCatalogue::needsLargeScreen(int gameId) const
{
    // An unknown customized game gets base -1, which never matches a column, because listed ids
    // are read without a sign.
    const int column = columnOf(baseGameId(gameId));
    return column >= 0 && m_games[std::size_t(column)].needsLargeScreen;
}

int GameCatalogue::gameIdByName(std::string_view name) const
{
    for (const CatalogueGame& game : m_games) {
        if (sameGameName(game.name, name))
            return game.gameId;
    }
    // Catalogue names win; only when none matches is the custom-games file asked.
    return customGameCode(m_customGamesPath, name);
}

int GameCatalogue::gameCategory(int gameId) const
{
    if (const int column = columnOf(gameId); column >= 0)
        return m_games[std::size_t(column)].category;
    // A customized id reports the customized category only if its record exists.
    if (gameId >= kFirstCustomCode && customGameBase(m_customGamesPath, gameId).found)
        return kCustomizedCategory;
    return -1;
}

int GameCatalogue::baseGameId(int gameId) const
{
    if (gameId < kFirstCustomCode)
        return gameId;
    const CustomGameBase record = customGameBase(m_customGamesPath, gameId);
    return record.found ? record.baseGameId : -1;
}

// customization may be null (readRuleValues passes null); message is written only on failure.
const GameCatalogue::Column* GameCatalogue::columnFor(int gameId, std::string* customization,
                                                      std::string& message) const
{
    int base = gameId;
    if (gameId >= kFirstCustomCode) {
        const CustomGameBase record = customGameBase(m_customGamesPath, gameId);
        if (!record.found) {
            message = "Customized game " + std::to_string(gameId) + " is not in GAM_CUST.DAT";
            return nullptr;
        }
        base = record.baseGameId;
        if (customization)
            *customization = record.overrides;
    }
    const int column = columnOf(base);
    if (column < 0) {
        message = base == gameId ? "Game " + std::to_string(gameId) + " is not in the catalogue"
                                 : "The base game " + std::to_string(base) + " of customized game "
                                       + std::to_string(gameId) + " is not in the catalogue";
        return nullptr;
    }
    return &m_columns[std::size_t(column)];
}

CatalogueResult GameCatalogue::loadRules(int gameId, RuleTable& table) const
{
    // The table is cleared first, so a refused game leaves it empty.
    table.clear();
    std::string customization;
    std::string message;
    const Column* column = columnFor(gameId, &customization, message);
    if (!column)
        return {false, message};
    for (int i = 0; i < Rule::Count; ++i)
        table.set(i, (*column)[std::size_t(i)]);
    if (gameId >= kFirstCustomCode)
        applyCustomization(table, customization);
    // The block is saved after the overrides, so the saved values include the customized
    // empty-tableau rule.
    table.saveRuleBlock();
    return {true, {}};
}

std::optional<MeasuredOdds> GameCatalogue::measuredOdds(int gameId) const
{
    RuleTable rules;
    if (!loadRules(gameId, rules).ok)
        return std::nullopt;
    // A customized game carries its base game's odds, which say nothing about other rules.
    if (gameId >= kFirstCustomCode) {
        RuleTable base;
        // The whole tables are compared: any override that changes a value drops the odds, while
        // an override text that sets nothing keeps them.
        if (!loadRules(baseGameId(gameId), base).ok || !(rules == base))
            return std::nullopt;
    }
    const MeasuredOdds odds{rules[Rule::OddsWon], rules[Rule::OddsPlayed]};
    // The catalogue writes "no odds" as 0 deals; a damaged column may hold what no measure gives.
    if (odds.played <= 0 || odds.won < 0 || odds.won > odds.played)
        return std::nullopt;
    return odds;
}

std::string oddsText(const MeasuredOdds& odds)
{
    // Rounded half up, but 100 % only when every deal was won and 0 % only when none was.
    int perCent = odds.played > 0 ? (odds.won * 200 + odds.played) / (odds.played * 2) : 0;
    if (odds.won < odds.played)
        perCent = std::min(perCent, 99);
    if (odds.won > 0)
        perCent = std::max(perCent, 1);
    return "about " + std::to_string(perCent) + " %, measured on " + std::to_string(odds.played)
           + (odds.played == 1 ? " deal" : " deals");
}

// Values come from the catalogue column only, with a customized game's overrides not applied;
// values[i] answers indices[i].
RuleValuesRead GameCatalogue::readRuleValues(int gameId, const std::vector<int>& indices) const
{
    RuleValuesRead read;
    read.values.fill(kRuleValueNotAsked);
    // Both checks run before any lookup, so on failure every slot still holds kRuleValueNotAsked.
    if (indices.size() > std::size_t(kMaxRuleValueReads)) {
        read.message = "At most " + std::to_string(kMaxRuleValueReads) + " rule parameters can be read at once";
        return read;
    }
    for (const int index : indices) {
        if (!RuleTable::valid(index)) {
            read.message = "No rule parameter " + std::to_string(index);
            return read;
        }
    }
    const Column* column = columnFor(gameId, nullptr, read.message);
    if (!column)
        return read;
    for (std::size_t i = 0; i < indices.size(); ++i)
        read.values[i] = (*column)[std::size_t(indices[i])];
    read.ok = true;
    return read;
}

std::string categoryIconName(int category)
{
    switch (category) {
    case 2: return "TREE5_CANFIELD_TYPE";
    case 3: return "TREE5_FORTYTHIEVES_TYPE";
    case 4: return "TREE5_FREECELL_TYPE";
    case 5: return "TREE5_KLONDIKE_TYPE";
    case 6: return "TREE5_PAIRING_TYPE";
    case 7: return "TREE5_SIMPLEGAMES_TYPE";
    case 8: return "TREE5_SPIDER_TYPE";
    case 9: return "TREE5_1DECK_TYPE";
    case 10: return "TREE5_2DECK_TYPE";
    case 11: return "TREE5_FAN_TYPE";
    case 12: return "TREE5_BAKERSDOZEN_TYPE";
    case 13: return "TREE5_ROW_TYPE";
    case kCustomizedCategory: return "TREE5_CUSTOMIZED_GAMES";
    // An unknown category gets a readable text that includes its number, never an empty name.
    default: return "GameCategory not found (" + std::to_string(category) + ")";
    }
}

} // namespace kst
