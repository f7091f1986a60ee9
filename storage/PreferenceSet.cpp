/*
 * Converts between the Customize dialog's PreferenceSet and its two stores. readPreferenceSet
 * gathers switches, sounds and numbers from the session, and takes from CFG.DAT the switches
 * without a session field, the winning animation and its time, and the customized picture's path.
 * writePreferenceSet walks the ordered list that entriesOf builds, writing each value to
 * [Preference] and copying it to its session field. backgroundSetting and backgroundChoice
 * translate between the background tree's codes and the stored background fields. currentLook and
 * restoreLook save and put back the table's appearance fields as raw text, and applyLook fills
 * them with the same session formats writePreferenceSet uses.
 */
#include "storage/PreferenceSet.h"

#include "storage/TextUtils.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kst {

namespace {

// The CFG.DAT section that every value here is read from and written to.
constexpr std::string_view Preference = "Preference";
// One value to write: its key, its text and the session field that copies it.
struct Entry {
    std::string_view key;
    std::string value;
    // NoField means the value goes to CFG.DAT only.
    Field field = NoField;
    // When this is empty, writePreferenceSet gives the session `value` itself. For example, card
    // set 7 is "7" in CFG.DAT but "007" in the session.
    std::string sessionValue; // when the session keeps it otherwise than CFG.DAT
};

Entry switchEntry(const PreferenceSet& set, Switch which)
{
    const SwitchKey& k = switchKey(which);
    return {k.key, yesNo(set[which]), k.field, {}};
}

// Every value in the order they are written.
std::vector<Entry> entriesOf(const PreferenceSet& set)
{
    // The back that is written depends on the size. Any size but 'B' or FitCardSize stores
    // SmallSizesBack, so backCard 11 with another size is written as 6.
    const int back = backForSize(set.cardSize, set.backCard);
    const BackgroundSetting& bg = set.background;
    // The order matters: writePreferenceSet stops at the first key CFG.DAT refuses, so only the
    // entries before it are stored.
    std::vector<Entry> entries;
    for (Switch s : {Switch::RandomBackground, Switch::RandomCard, Switch::RandomDeck})
        entries.push_back(switchEntry(set, s));
    // CFG.DAT gets the plain number and the session gets it padded to three digits.
    entries.push_back({"Card", std::to_string(set.cardSet), Fld::Card, zeroPadded(set.cardSet, 3)});
    entries.push_back({"Card_Size", std::string(1, set.cardSize), Fld::Card_Size, {}});
    entries.push_back({"Back_Card", std::to_string(back), Fld::Back_Card, zeroPadded(back, 3)});
    for (Switch s : {Switch::ConfirmQuit, Switch::ConfirmQuitGame, Switch::ConfirmEnterHiScores, Switch::TipsStartUp})
        entries.push_back(switchEntry(set, s));
    // The enum's integer: 0 unlimited, 1 one step, 2 off. undoPolicy reads it back the same way.
    entries.push_back({"Undo_Enabled", std::to_string(int(set.undo)), Fld::Undo_Enabled, {}});
    // The animation and its time have no session field. readPreferenceSet reads both back from
    // CFG.DAT.
    entries.push_back({"Winning_Animations", set.winningAnimation, NoField, {}});
    entries.push_back({"Winning_Animations_Time", std::to_string(set.winningTime), NoField, {}});
    entries.push_back({"Background_bmp", bg.bmp, Fld::Background_bmp, {}});
    entries.push_back({"Background_Def", yesNo(bg.useDefault), Fld::Background_def, {}});
    entries.push_back({"Background_Fixed_Col", std::to_string(bg.fixedColour), Fld::Background_Fixed_Col, {}});
    entries.push_back({"Background_Col", std::to_string(bg.customColour), Fld::Background_Col, {}});
    entries.push_back(switchEntry(set, Switch::FadeBackground));
    // CFG.DAT keeps the path, while the session keeps only "Y" or "N" for whether one is set.
    // readPreferenceSet reads the path only when the session says "Y".
    entries.push_back({"Customized_Background", bg.customizedPath, Fld::Customized_Background,
                       yesNo(!bg.customizedPath.empty())});
    entries.push_back({"Speed_Move_Card", std::to_string(set.speed), Fld::Speed_Move_Card, {}});
    entries.push_back({"Cursor", std::to_string(set.cursor), Fld::Cursor, {}});
    for (Switch s : {Switch::CardsAnimate, Switch::CardsShadowed, Switch::IrregularPiles, Switch::AutomaticFaceUp,
                     Switch::DealAnimation, Switch::RedealAnimation, Switch::ShowToolTips, Switch::VertScrollBar,
                     Switch::ShowPilesSize, Switch::MainPopupMenu, Switch::ToolBarLarge, Switch::ToolBarFlat,
                     Switch::ShowTime, Switch::ShowScore, Switch::SoundsEnabled})
        entries.push_back(switchEntry(set, s));
    // set.sounds has the same length and order as soundEventChoices, so index i matches in both.
    for (std::size_t i = 0; i < soundEventChoices.size(); ++i)
        entries.push_back({soundEventChoices[i].key, yesNo(set.sounds[i]), soundEventChoices[i].field, {}});
    for (Switch s : {Switch::RightClickFoundations, Switch::RightClickTableaus, Switch::DoubleClickFoundations,
                     Switch::DoubleClickTableaus})
        entries.push_back(switchEntry(set, s));
    return entries;
}

} // namespace

// The order of this array is the order of set.sounds, not of the codes. Code 19 sits after 14 so
// that it stays with the other Cards events.
const std::array<SoundEventChoice, SoundEventCount> soundEventChoices = {{
    {1, "Actions", "New game", "Sounds_NewGame", Fld::Sounds_NewGame, "New"},
    {2, "Actions", "Redo", "Sounds_Redo", Fld::Sounds_Redo, "Redo"},
    {3, "Actions", "Restart game", "Sounds_Restart", Fld::Sounds_Restart, "Restart"},
    {4, "Actions", "Undo", "Sounds_Undo", Fld::Sounds_Undo, "Undo"},
    {5, "Cards", "Automatic deal", "Sounds_Shuffle", Fld::Sounds_Shuffle, "Shuffle"},
    {6, "Cards", "Autoplay move", "Sounds_Autoplay", Fld::Sounds_Autoplay, "Autoplay"},
    {7, "Cards", "Card down", "Sounds_CardDown", Fld::Sounds_CardDown, "Card_down"},
    {8, "Cards", "Card up", "Sounds_CardUp", Fld::Sounds_CardUp, "Card_up"},
    {9, "Cards", "Deal a card from the stock", "Sounds_Stock", Fld::Sounds_Stock, "Stock"},
    {10, "Cards", "Face up a card", "Sounds_FaceUp", Fld::Sounds_FaceUp, "Face_up"},
    {11, "Cards", "Pairing cards", "Sounds_Pairing", Fld::Sounds_Pairing, "Pairing"},
    {12, "Cards", "Play a card on the foundation", "Sounds_Foundation", Fld::Sounds_Foundation, "Foundation"},
    {13, "Cards", "Play a card on the tableau", "Sounds_Tableau", Fld::Sounds_Tableau, "Tableau"},
    {14, "Cards", "Redeal with animation", "Sounds_Redeal", Fld::Sounds_Redeal, "Redeal"},
    {19, "Cards", "Redeal without animation", "Sounds_Redeal_Without_Animation",
     Fld::Sounds_Redeal_Without_Animation, "red_no_a"},
    {15, "Dialog box", "About", "Sounds_About", Fld::Sounds_About, "About"},
    {16, "Dialog box", "Hi-Scores", "Sounds_HiScores", Fld::Sounds_HiScores, "Hi-Scor"},
    {17, "System", "Enter Hi-Scores", "Sounds_NewHiScores", Fld::Sounds_NewHiScores, "Scores"},
    {18, "System", "Game won (applause)", "Sounds_GameWon", Fld::Sounds_GameWon, "Won"},
}};

// Picks the delay with the smallest absolute difference and returns its index plus one. For
// example, delay 17 gives differences 33, 8, 7, 14 and 17, so it returns 3 (10 ms). Any negative
// delay lands on 0, which is position 5.
int speedPosition(long delay)
{
    int best = 0;
    for (int i = 1; i < int(speedDelays.size()); ++i)
        if (std::labs(speedDelays[std::size_t(i)] - delay) < std::labs(speedDelays[std::size_t(best)] - delay))
            best = i;
    return best + 1;
}

// Clamps the position into 1..5 first, so 0 gives 50 ms and 9 gives 0 ms.
int speedDelay(int position)
{
    return speedDelays[std::size_t(std::clamp(position, 1, int(speedDelays.size())) - 1)];
}

// Trims both ends before parsing. Unreadable text (numberOr's fallback -1) or a negative number
// gives 30, 0 gives 10, and values above 990 are capped. " 1200 " therefore gives 990, while 25
// stays 25 because nothing rounds to the step.
int winningTime(std::string_view text)
{
    const long seconds = numberOr(trimRight(trimLeft(text)), -1);
    if (seconds < 0)
        return DefaultWinningTime;
    if (seconds == 0)
        return WinningTimeStep;
    return int(std::min<long>(seconds, MaxWinningTime));
}

BackgroundSetting backgroundSetting(const BackgroundChoice& choice, long customColour)
{
    BackgroundSetting setting;
    setting.customColour = customColour;
    if (choice.code == BackgroundCode::Customized && !choice.customizedPath.empty())
        setting.customizedPath = choice.customizedPath;
    else if (choice.code < BackgroundCode::CustomColour)
        setting.useDefault = true;
    else if (choice.code > BackgroundCode::LastPicture)
        setting.fixedColour = choice.code;
    else if (choice.code > BackgroundCode::CustomColour)
        setting.bmp = std::to_string(choice.code);
    return setting;
}

// Checks in the table's order: path, default, picture 2..1000, then a fixed colour above 1000. A
// bmp of "0" or out of range falls through. A fixed colour of 1..1000 would read as a picture
// code, so it moves into customColour and shows as node 1. For example, fixedColour 500 gives node
// 1 with customColour 500, while 32768 gives node 32768.
BackgroundChoice backgroundChoice(const BackgroundSetting& setting, long& customColour)
{
    customColour = setting.customColour;
    if (!setting.customizedPath.empty())
        return {BackgroundCode::Customized, setting.customizedPath};
    if (setting.useDefault)
        return {BackgroundCode::Folder, {}};
    const long bmp = numberOr(setting.bmp, 0);
    if (bmp > BackgroundCode::CustomColour && bmp <= BackgroundCode::LastPicture)
        return {int(bmp), {}};
    if (setting.fixedColour > BackgroundCode::LastPicture)
        return {int(setting.fixedColour), {}};
    if (setting.fixedColour > 0)
        customColour = setting.fixedColour;
    return {BackgroundCode::CustomColour, {}};
}

PreferenceSet readPreferenceSet(const SessionStore& store, const ProfileFile& config)
{
    PreferenceSet set;
    for (const SwitchKey& k : switchKeys().first(DialogSwitchCount))
        set[k.which] = k.field == NoField ? isOn(config, k.which) : isOn(store, k.which);
    for (std::size_t i = 0; i < soundEventChoices.size(); ++i)
        set.sounds[i] = soundOn(store, soundEventChoices[i].field);
    set.cursor = pointerShape(store);
    set.undo = undoPolicy(store);
    set.cardSet = cardSet(store);
    const std::string size = store.text(Fld::Card_Size);
    // A blank size reads as the big cards. Otherwise only the first character counts.
    set.cardSize = size.empty() ? 'B' : size.front();
    set.backCard = cardBack(store);
    set.background.bmp = store.text(Fld::Background_bmp);
    set.background.useDefault = defaultBackground(store);
    set.background.fixedColour = fixedBackgroundColour(store);
    set.background.customColour = chosenBackgroundColour(store);
    // When the session says no customized picture, the path stays empty even if CFG.DAT still has
    // one.
    if (customizedBackground(store))
        set.background.customizedPath = config.readText(Preference, "Customized_Background", "");
    set.speed = moveStepMs(store);
    const std::string animation = config.readText(Preference, "Winning_Animations", winningAnimations.front());
    // A name that is not in the list keeps the default "(Random)".
    if (std::find(winningAnimations.begin(), winningAnimations.end(), animation) != winningAnimations.end())
        set.winningAnimation = animation;
    set.winningTime = winningTime(config.readText(Preference, "Winning_Animations_Time", "30"));
    return set;
}

// Each entry goes to CFG.DAT first and to the session only if that write succeeded. On a failure
// the loop stops, so that entry and all later ones are left untouched in both stores.
bool writePreferenceSet(const PreferenceSet& set, ProfileFile& config, SessionStore& store, std::string& failedKey)
{
    for (const Entry& entry : entriesOf(set)) {
        if (!config.writeText(Preference, entry.key, entry.value)) {
            failedKey = entry.key;
            return false;
        }
        if (entry.field != NoField)
            store.setText(entry.field, entry.sessionValue.empty() ? entry.value : entry.sessionValue);
    }
    return true;
}

int backForSize(char cardSize, int back)
{
    // Only 'B' and FitCardSize keep the chosen back. Every other character gives 6.
    return cardSize == 'B' || cardSize == FitCardSize ? back : SmallSizesBack;
}

TableLook currentLook(const SessionStore& store)
{
    // Raw, unparsed text, so that restoreLook puts back exactly what was there, blanks included.
    return {store.text(Fld::Card),
            store.text(Fld::Card_Size),
            store.text(Fld::Back_Card),
            store.text(Fld::Background_def),
            store.text(Fld::Background_Col),
            store.text(Fld::Background_bmp),
            store.text(Fld::Background_Fixed_Col),
            store.text(Fld::Fade_Background),
            store.text(Fld::Customized_Background),
            store.text(Fld::Piles_TT)};
}

void restoreLook(const TableLook& look, SessionStore& store)
{
    store.setText(Fld::Card, look.card);
    store.setText(Fld::Card_Size, look.cardSize);
    store.setText(Fld::Back_Card, look.backCard);
    store.setText(Fld::Background_def, look.backgroundDef);
    store.setText(Fld::Background_Col, look.backgroundCol);
    store.setText(Fld::Background_bmp, look.backgroundBmp);
    store.setText(Fld::Background_Fixed_Col, look.backgroundFixedCol);
    store.setText(Fld::Fade_Background, look.fadeBackground);
    store.setText(Fld::Customized_Background, look.customizedBackground);
    store.setText(Fld::Piles_TT, look.irregularPiles);
}

void applyLook(const PreferenceSet& set, SessionStore& store)
{
    const BackgroundSetting& bg = set.background;
    // Formats the fields as entriesOf formats their session values (padded numbers, "Y" or "N",
    // decimal colours) and writes nothing to CFG.DAT.
    restoreLook({zeroPadded(set.cardSet, 3), std::string(1, set.cardSize),
                 zeroPadded(backForSize(set.cardSize, set.backCard), 3), yesNo(bg.useDefault),
                 std::to_string(bg.customColour), bg.bmp, std::to_string(bg.fixedColour),
                 yesNo(set[Switch::FadeBackground]), yesNo(!bg.customizedPath.empty()),
                 yesNo(set[Switch::IrregularPiles])},
                store);
}

} // namespace kst
