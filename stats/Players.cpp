/*
 * Manages the player names kept as numbered slots in the "Users" section of the profile file.
 * PlayerList loads the sorted names and the session's default player, and applies add, rename and
 * remove in memory while setting a changed flag. save writes the slots back only when that flag is
 * set. Renaming and removal also change the statistics files at once, through renamePlayerData and
 * clearStatistics, rather than at save.
 */
#include "stats/Players.h"

#include "stats/Statistics.h"
#include "storage/CustomGames.h"
#include "storage/TextUtils.h"

#include <algorithm>

namespace kst {

namespace {

constexpr std::string_view UsersSection = "Users";

// Slot 7 gives "User007".
std::string slotKey(int slot) { return "User" + zeroPadded(slot, 3); }

} // namespace

// Blank slots are skipped, so gaps between slots disappear in the sorted list.
std::vector<std::string> playerList(const ProfileFile& config)
{
    std::vector<std::string> names;
    for (int slot = 1; slot <= PlayerSlots; ++slot)
        if (std::string name = trimRight(config.readText(UsersSection, slotKey(slot), "")); !name.empty())
            names.push_back(std::move(name));
    std::sort(names.begin(), names.end(), comesBeforeByName);
    return names;
}

// Catalogue names and custom names are merged and sorted together; custom names lose their
// trailing blanks.
std::vector<std::string> allGameNames(const GameCatalogue& catalogue, const std::string& customGamesPath)
{
    std::vector<std::string> names;
    for (const CatalogueGame& game : catalogue.games())
        names.push_back(game.name);
    for (const std::string& name : customGames(customGamesPath).names)
        names.push_back(trimRight(name));
    std::sort(names.begin(), names.end(), comesBeforeByName);
    return names;
}

std::string playerNameProblem(std::string_view name)
{
    // The checks run in this order, so a blank name gets the first message. Length is measured
    // before trimming, so trailing blanks count.
    if (trimRight(name).empty())
        return "Please enter at least 1 character.";
    if (name.size() > std::size_t(PlayerNameWidth))
        return "A player name has at most " + std::to_string(PlayerNameWidth) + " characters.";
    // "=", "[", "]" and control characters would break the key=value and [section] lines that
    // store the name.
    if (name.find_first_of("=[]") != std::string_view::npos
        || std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; }))
        return "A player name cannot hold the characters = [ ] nor line breaks or tabs.";
    return {};
}

PlayerList::PlayerList(const ProfileFile& config, const SessionStore& store)
    : m_names(playerList(config)), m_openingPlayer(store.text(Fld::UserDefault))
{
}

bool PlayerList::exists(std::string_view name) const
{
    // Compares the trimmed name, which matches how names are stored.
    return std::find(m_names.begin(), m_names.end(), trimRight(name)) != m_names.end();
}

void PlayerList::sort() { std::sort(m_names.begin(), m_names.end(), comesBeforeByName); }

std::string PlayerList::add(std::string_view name)
{
    if (std::string problem = playerNameProblem(name); !problem.empty())
        return problem;
    if (exists(name))
        return "This player name already exists.";
    // The duplicate and room checks come only after the format check.
    if (m_names.size() >= std::size_t(PlayerSlots))
        return "There is room for " + std::to_string(PlayerSlots) + " players only.";
    m_names.push_back(trimRight(name));
    sort();
    m_changed = true;
    return {};
}

std::string PlayerList::rename(const std::string& oldName, std::string_view newName, StatsFiles& files)
{
    const std::string name = trimRight(newName);
    // Renaming to the same trimmed name succeeds without any validation.
    if (name == oldName)
        return {};
    if (std::string problem = playerNameProblem(newName); !problem.empty())
        return problem;
    if (exists(name))
        return "This player name already exists.";
    const auto at = std::find(m_names.begin(), m_names.end(), oldName);
    if (at == m_names.end())
        return "Select a player.";
    *at = name;
    sort();
    // Keeps the opening player pointing at the renamed player.
    if (m_openingPlayer == oldName)
        m_openingPlayer = name;
    m_changed = true;
    // Statistics are renamed now, before save writes the list.
    renamePlayerData(files, oldName, name);
    return {};
}

std::string PlayerList::removalProblem(const std::string& name, const SessionStore& store) const
{
    if (std::find(m_names.begin(), m_names.end(), name) == m_names.end())
        return "Select a player.";
    // The session's current default player cannot be removed.
    if (name == store.text(Fld::UserDefault))
        return "It is impossible to delete the selected player.";
    return {};
}

std::string PlayerList::remove(const std::string& name, SessionStore& store, StatsFiles& files)
{
    if (std::string problem = removalProblem(name, store); !problem.empty())
        return problem;
    // Statistics for all games are cleared before the name leaves the list.
    clearStatistics(files, store, AllGames, name);
    std::erase(m_names, name);
    m_changed = true;
    return {};
}

void PlayerList::save(const std::string& player, ProfileFile& config, SessionStore& store) const
{
    store.setText(Fld::UserDefault, player);
    // When changed, every slot is rewritten in sorted order, and slots past the list are blanked
    // so removed names do not remain.
    if (m_changed)
        for (int slot = 1; slot <= PlayerSlots; ++slot)
            config.writeText(UsersSection, slotKey(slot),
                             std::size_t(slot) <= m_names.size() ? m_names[std::size_t(slot - 1)] : "");
    // The default player is written both to the session store and to the profile's Preference
    // section, whether or not the list changed.
    config.writeText("Preference", "UserDefault", player);
}

} // namespace kst
