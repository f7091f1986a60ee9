#pragma once
// What the "?" button of each dialog opens: one help topic per dialog, each a section of a page in
// the help/ folder of the program folder. The pages are written by hand in assets/help/.

#include <span>

namespace kst {

enum class HelpTopic {
    SelectGameNumber,
    GameInformation,
    TipOfTheDay,
    FavouriteGames,
    Customize,
    Pointers,
    AdvancedOptions,
    CustomizeRules,
    CustomGameName,
    Statistics,
    AllGamesStatistics,
    PlayersStatistics,
    GameLog,
    ClearStatistics,
    ClearValues,
    GameWon,
};

struct HelpTopicPage {
    HelpTopic topic;
    const char* page;   // relative to help/
    const char* anchor; // the section of the page
};

// Every topic, in the order of the enum.
std::span<const HelpTopicPage> helpTopicPages();
const HelpTopicPage& helpTopicPage(HelpTopic topic);

} // namespace kst
