/*
 * Backs the switch table and the typed readers and writers over session fields and CFG.DAT
 * [Preference]. switchKey indexes the table directly by the enum's value, which the compile-time
 * check keeps valid. Every switch reader goes through switchValue, so unexpected text falls back
 * to that row's default. Number readers parse with numberOr and a default, while writers format
 * back as three-digit padded numbers, "Y" or "N", or decimal colours. savedGamesFolder chooses
 * where the game dialogs start, making "Saved games" when needed.
 */
#include "storage/Preferences.h"

#include "storage/StringTable.h"
#include "storage/TextUtils.h"

#include <algorithm>
#include <filesystem>

namespace kst {

namespace {

constexpr std::string_view Preference = "Preference";
constexpr std::string_view SaveFolderKey = "Dir_Save";
constexpr std::string_view SavedGamesFolderName = "Saved games";

// Each row holds the switch, its CFG.DAT key, its session field (or NoField) and its default. Rows
// must follow the enum exactly, so a new switch needs a row at its own position.
constexpr SwitchKey table[] = {
    {Switch::RandomBackground, "Random_Background", Fld::Random_Background, false},
    {Switch::RandomCard, "Random_Card", Fld::Random_Card, false},
    {Switch::RandomDeck, "Random_Deck", Fld::Random_Deck, false},
    {Switch::ConfirmQuit, "ConfirmQuit", NoField, false},
    {Switch::ConfirmQuitGame, "ConfirmQuitGame", Fld::ConfirmQuitGame, true},
    {Switch::ConfirmEnterHiScores, "ConfirmEnterHiScores", Fld::ConfirmEnterHiScores, true},
    {Switch::TipsStartUp, "Tips_StartUp", NoField, false},
    {Switch::FadeBackground, "Fade_Background", Fld::Fade_Background, true},
    {Switch::CardsAnimate, "Cards_Animate", Fld::Cards_Animate, true},
    // Start-up reads a missing key as Cards_Animate.
    {Switch::CardsShadowed, "Cards_Shadowed", Fld::Cards_Shadowed, true},
    {Switch::IrregularPiles, "Piles_TT", Fld::Piles_TT, false},
    {Switch::AutomaticFaceUp, "Automatic_FaceUp", Fld::Automatic_FaceUp, true},
    {Switch::DealAnimation, "Deal_Animation", Fld::Deal_Animation, true},
    {Switch::RedealAnimation, "Redeal_Animation", Fld::Redeal_Animation, true},
    {Switch::ShowToolTips, "Show_ToolTips", Fld::Show_ToolTips, true},
    {Switch::VertScrollBar, "VertScrollBar", Fld::VertScrollBar, true},
    {Switch::ShowPilesSize, "ShowPilesSize", Fld::ShowPilesSize, false},
    {Switch::MainPopupMenu, "Show_Main_PopUp_Menu", Fld::Show_Main_Popup_Menu, true},
    {Switch::ToolBarLarge, "ToolBar_Large", NoField, false},
    {Switch::ToolBarFlat, "ToolBar_Flat", NoField, true},
    {Switch::ShowTime, "Show_Time", Fld::Show_Time, true},
    {Switch::ShowScore, "Show_Score", Fld::Show_Score, true},
    {Switch::SoundsEnabled, "Sounds_Enabled", Fld::Sounds_Enabled, true},
    {Switch::RightClickFoundations, "RightClick_To_Foundations", Fld::RightClick_To_Foundations, true},
    {Switch::RightClickTableaus, "RightClick_To_Tableaus", Fld::RightClick_To_Tableaus, true},
    {Switch::DoubleClickFoundations, "DoubleClick_To_Foundations", Fld::DoubleClick_To_Foundations, true},
    {Switch::DoubleClickTableaus, "DoubleClick_To_Tableaus", Fld::DoubleClick_To_Tableaus, false},
    {Switch::StatusBar, "StatusBar", Fld::StatusBar, false},
    {Switch::AutoPlay, "AutoPlay", NoField, true},
    {Switch::Solver, "Solver", NoField, true},
    {Switch::WinnableDealsOnly, "Winnable_Deals_Only", NoField, false},
    {Switch::CardCounterStockOnly, "CardCounter_Stock", NoField, false},
    {Switch::CardCounterTableauOnly, "CardCounter_Tableau", NoField, false},
    {Switch::CardCounterInverse, "CardCounter_Inverse", NoField, false},
    {Switch::CardCounterVisible, "CardCounter_Visible", NoField, false},
    {Switch::OpenPreviewGame, "Open_Preview_Game", NoField, true},
    {Switch::MainWindowMaximized, "MainWindowState_Maximized", NoField, true},
};

// switchKey() finds a row by the switch's number.
constexpr bool inSwitchOrder()
{
    for (int i = 0; i < SwitchCount; ++i)
        if (int(table[i].which) != i)
            return false;
    return true;
}
// Stops the build if a row is missing, extra or out of place, such as two rows swapped.
static_assert(std::size(table) == SwitchCount && inSwitchOrder());

} // namespace

std::span<const SwitchKey> switchKeys() { return table; }

// Indexes without searching or bounds checks and relies on the assertion above.
const SwitchKey& switchKey(Switch which) { return table[std::size_t(which)]; }

bool switchValue(std::string_view text, bool byDefault)
{
    // Exact, case-sensitive match: "y", "Yes" and " Y" all give the default.
    if (text == "Y")
        return true;
    if (text == "N")
        return false;
    return byDefault;
}

bool isOn(const SessionStore& store, Switch which)
{
    const SwitchKey& k = switchKey(which);
    // A NoField switch reads empty text here, so it always gives its default. Those switches need
    // the ProfileFile overload.
    return switchValue(k.field == NoField ? std::string_view{} : store.text(k.field), k.byDefault);
}

void setOn(SessionStore& store, Switch which, bool on)
{
    // Switches with NoField are skipped without writing anything.
    if (const SwitchKey& k = switchKey(which); k.field != NoField)
        store.setText(k.field, yesNo(on));
}

bool isOn(const ProfileFile& config, Switch which)
{
    const SwitchKey& k = switchKey(which);
    // The fallback for a missing key is the default's own "Y" or "N", so a missing key and a bad
    // value both read as the default.
    return switchValue(config.readText(Preference, k.key, yesNo(k.byDefault)), k.byDefault);
}

bool setOn(ProfileFile& config, Switch which, bool on)
{
    return config.writeText(Preference, switchKey(which).key, yesNo(on));
}

bool soundOn(const SessionStore& store, Field soundField) { return switchValue(store.text(soundField), true); }

bool soundOn(const ProfileFile& config, std::string_view key)
{
    return switchValue(config.readText(Preference, key, "Y"), true);
}

UndoPolicy undoPolicy(const SessionStore& store)
{
    // 1 gives one step and 2 gives off. Anything else, including a missing value (0) or 7, gives
    // unlimited.
    switch (numberOr(store.text(Fld::Undo_Enabled), 0)) {
    case 1: return UndoPolicy::OneStep;
    case 2: return UndoPolicy::Off;
    default: return UndoPolicy::Unlimited;
    }
}

int moveStepMs(const SessionStore& store)
{
    // Clamped to the two digits the field holds: "150" gives 99, "-5" gives 0 and unreadable text
    // gives 10.
    return int(std::clamp(numberOr(store.text(Fld::Speed_Move_Card), DefaultMoveStepMs), 0L, long(MaxMoveStepMs)));
}

int currentGameId(const SessionStore& store) { return int(numberOr(store.text(Fld::GameId), -1)); }

int languageCode(const SessionStore& store) { return int(numberOr(store.text(Fld::Language), Language)); }

long sessionWon(const SessionStore& store) { return numberOr(store.text(Fld::SessionWon), 0); }

long sessionLost(const SessionStore& store) { return numberOr(store.text(Fld::SessionLost), 0); }

int cardSet(const SessionStore& store) { return int(numberOr(store.text(Fld::Card), DefaultCardSet)); }

// Padded to three digits, so 7 is stored as "007".
void setCardSet(SessionStore& store, long set) { store.setText(Fld::Card, zeroPadded(set, 3)); }

int cardBack(const SessionStore& store) { return int(numberOr(store.text(Fld::Back_Card), DefaultCardBack)); }

void setCardBack(SessionStore& store, long back) { store.setText(Fld::Back_Card, zeroPadded(back, 3)); }

bool defaultBackground(const SessionStore& store) { return switchValue(store.text(Fld::Background_def), false); }

void setDefaultBackground(SessionStore& store, bool on) { store.setText(Fld::Background_def, yesNo(on)); }

bool customizedBackground(const SessionStore& store)
{
    return switchValue(store.text(Fld::Customized_Background), false);
}

void setCustomizedBackground(SessionStore& store, bool on) { store.setText(Fld::Customized_Background, yesNo(on)); }

long backgroundPicture(const SessionStore& store) { return numberOr(store.text(Fld::Background_bmp), 0); }

void setBackgroundPicture(SessionStore& store, long number)
{
    // Any number that is not positive is stored as "0". Others are padded, so 42 becomes "042".
    store.setText(Fld::Background_bmp, number > 0 ? zeroPadded(number, 3) : "0");
}

long fixedBackgroundColour(const SessionStore& store)
{
    return numberOr(store.text(Fld::Background_Fixed_Col), DefaultFixedBackgroundColour);
}

void setFixedBackgroundColour(SessionStore& store, long colour)
{
    store.setText(Fld::Background_Fixed_Col, std::to_string(colour));
}

long chosenBackgroundColour(const SessionStore& store)
{
    return numberOr(store.text(Fld::Background_Col), ButtonFaceColour);
}

void setChosenBackgroundColour(SessionStore& store, long colour)
{
    store.setText(Fld::Background_Col, std::to_string(colour));
}

int pointerShape(const SessionStore& store) { return int(numberOr(store.text(Fld::Cursor), DefaultPointerShape)); }

std::string savedGamesFolder(const ProfileFile& config, const std::string& dataDir)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // Trailing spaces are trimmed, and a folder that no longer exists is passed over.
    const std::string chosen = trimRight(config.readText(Preference, SaveFolderKey, ""));
    if (!chosen.empty() && fs::is_directory(chosen, ec))
        return chosen;
    const fs::path own = fs::path(dataDir) / SavedGamesFolderName;
    // The error_code overloads report failure through ec instead of throwing. The check after this
    // decides between the new folder and dataDir.
    fs::create_directories(own, ec);
    return fs::is_directory(own, ec) ? own.string() : dataDir;
}

void rememberSavedGamesFolder(ProfileFile& config, const std::string& gameFile)
{
    // Keeps only the parent directory. A bare name such as "game.sav" has an empty parent, which
    // savedGamesFolder later passes over.
    config.writeText(Preference, SaveFolderKey, std::filesystem::path(gameFile).parent_path().string());
}

} // namespace kst
