/*
 * Maps each help topic to a page and a section anchor. helpTopicPages gives the whole table, and
 * helpTopicPage finds one entry by using the topic's enum value as an index into the same array.
 */
#include "ui/HelpTopics.h"

namespace kst {

namespace {

constexpr const char* ProgramPage = "program.html";
constexpr const char* StatisticsPage = "statistics.html";
constexpr const char* CustomizingPage = "customizing.html";

// The rows must stay in the enum's order with one row per topic, because the lookup indexes by
// enum value. A row out of place or missing would give another topic's page or read past the
// array.
constexpr HelpTopicPage Pages[] = {
    {HelpTopic::SelectGameNumber, ProgramPage, "game-number"},
    {HelpTopic::GameInformation, ProgramPage, "game-information"},
    {HelpTopic::TipOfTheDay, ProgramPage, "tips"},
    {HelpTopic::FavouriteGames, CustomizingPage, "favourites"},
    {HelpTopic::Customize, CustomizingPage, "customize"},
    {HelpTopic::Pointers, CustomizingPage, "pointers"},
    {HelpTopic::AdvancedOptions, CustomizingPage, "advanced"},
    {HelpTopic::CustomizeRules, CustomizingPage, "customize-rules"},
    {HelpTopic::CustomGameName, CustomizingPage, "custom-name"},
    {HelpTopic::Statistics, StatisticsPage, "statistics"},
    {HelpTopic::AllGamesStatistics, StatisticsPage, "all-games"},
    {HelpTopic::PlayersStatistics, StatisticsPage, "players"},
    {HelpTopic::GameLog, StatisticsPage, "log"},
    {HelpTopic::ClearStatistics, StatisticsPage, "clear-statistics"},
    {HelpTopic::ClearValues, StatisticsPage, "clear-values"},
    {HelpTopic::GameWon, StatisticsPage, "game-won"},
};

} // namespace

std::span<const HelpTopicPage> helpTopicPages()
{
    return Pages;
}

const HelpTopicPage& helpTopicPage(HelpTopic topic)
{
    // For example, GameLog is the thirteenth enumerator, value 12, so it picks row 12: the "log"
    // section of the statistics page.
    return Pages[static_cast<int>(topic)];
}

} // namespace kst
