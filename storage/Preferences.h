#pragma once
// The player's preferences as values. One table names every on/off preference: its key in CFG.DAT
// [Preference], the session field that holds it while the program runs (none for the few only
// CFG.DAT keeps) and its default. A missing key, a blank cell or anything but "Y" or "N" reads as
// that default, the same for every reader: start-up, the Customize dialog, the engine, the table
// and the windows all ask here, and nothing outside storage/ reads a preference's text.

#include "storage/ProfileFile.h"
#include "storage/SessionStore.h"

#include <span>
#include <string_view>

namespace kst {

// ---- on/off preferences --------------------------------------------------------------------------

enum class Switch {
    RandomBackground,
    RandomCard,
    RandomDeck,
    ConfirmQuit,          // before the program closes
    ConfirmQuitGame,      // before a game in progress is left
    ConfirmEnterHiScores, // the congratulation of a new hi-score
    TipsStartUp,
    FadeBackground,
    CardsAnimate,
    CardsShadowed,
    IrregularPiles,
    AutomaticFaceUp,
    DealAnimation,
    RedealAnimation,
    ShowToolTips,
    VertScrollBar,
    ShowPilesSize,
    MainPopupMenu,
    ToolBarLarge,
    ToolBarFlat,
    ShowTime,
    ShowScore,
    SoundsEnabled,
    RightClickFoundations,
    RightClickTableaus,
    DoubleClickFoundations,
    DoubleClickTableaus, // the last of the Customize dialog's switches
    StatusBar,
    // Only CFG.DAT keeps these: the Game menu's switches, the card counter's and the windows'.
    AutoPlay,
    Solver,
    WinnableDealsOnly,
    CardCounterStockOnly,
    CardCounterTableauOnly,
    CardCounterInverse,
    CardCounterVisible,
    OpenPreviewGame,     // the game browser shows the chosen game's preview
    MainWindowMaximized,
};
inline constexpr int SwitchCount = int(Switch::MainWindowMaximized) + 1;
inline constexpr int DialogSwitchCount = int(Switch::DoubleClickTableaus) + 1;

// No session field: the preference lives in CFG.DAT only.
inline constexpr Field NoField{0, 0};

struct SwitchKey {
    Switch which;
    std::string_view key;
    Field field;
    bool byDefault;
};
// Every switch, in the order of the enum.
std::span<const SwitchKey> switchKeys();
const SwitchKey& switchKey(Switch which);

// "Y" on, "N" off, anything else the default.
bool switchValue(std::string_view text, bool byDefault);
inline const char* yesNo(bool on) { return on ? "Y" : "N"; }

// A switch the session keeps, as it stands there.
bool isOn(const SessionStore& store, Switch which);
void setOn(SessionStore& store, Switch which, bool on);
// A switch as CFG.DAT holds it (for the ones the session does not keep).
bool isOn(const ProfileFile& config, Switch which);
// False when CFG.DAT could not take it.
bool setOn(ProfileFile& config, Switch which, bool on);

// A sound event's own switch (its field in soundEventChoices); every one is on by default.
bool soundOn(const SessionStore& store, Field soundField);
// The same switch as CFG.DAT holds it, by its key (for the start sound, before the session has it).
bool soundOn(const ProfileFile& config, std::string_view key);

// ---- numbers and choices -------------------------------------------------------------------------

// How far undo and redo go (Undo_Enabled).
enum class UndoPolicy {
    Unlimited = 0,
    OneStep = 1, // one undo (or redo), then a move or the other one before the next
    Off = 2,
};
UndoPolicy undoPolicy(const SessionStore& store);

// Milliseconds each step of a travelling card lasts (Speed_Move_Card); 0 moves in fine steps.
inline constexpr int DefaultMoveStepMs = 10;
inline constexpr int MaxMoveStepMs = 99; // the session field holds two digits
int moveStepMs(const SessionStore& store);

// The pointer shape over the table (Cursor): 10 .. 15, or 0 for the system's.
inline constexpr int DefaultPointerShape = 10;
int pointerShape(const SessionStore& store);

// ---- folders ------------------------------------------------------------------------------------

// The folder the Save and Open game dialogs start in: the one a game was last saved to or opened
// from (Dir_Save) while it is still there, else "Saved games" in the data folder, made when
// missing. Never the program folder, which an installed copy cannot write to. The data folder
// itself when even that folder cannot be made.
std::string savedGamesFolder(const ProfileFile& config, const std::string& dataDir);
// Remembers the folder of a game file saved or opened, for the next dialog.
void rememberSavedGamesFolder(ProfileFile& config, const std::string& gameFile);

// ---- session values -----------------------------------------------------------------------------

// The game chosen (GameId); -1 for none.
int currentGameId(const SessionStore& store);
// The first number of the string table in use (Language).
int languageCode(const SessionStore& store);
// Games won and lost in this session of the current game and player.
long sessionWon(const SessionStore& store);
long sessionLost(const SessionStore& store);

// ---- the look of the table ----------------------------------------------------------------------

// The card set (Card) and the card back (Back_Card) by number.
inline constexpr int DefaultCardSet = 1;
inline constexpr int PaletteDisplayCardSet = 3; // a new player's set on a 256-colour display
inline constexpr int DefaultCardBack = 11;
inline constexpr int SmallCardsBack = 6;        // the one back the smaller card sizes come with
int cardSet(const SessionStore& store);
void setCardSet(SessionStore& store, long set);
int cardBack(const SessionStore& store);
void setCardBack(SessionStore& store, long back);

// What the table shows, first that applies: the default background (Background_def), the
// player's own picture (Customized_Background, its path kept in CFG.DAT), the numbered picture
// (Background_bmp; 0 for none), else a colour: the fixed one (Background_Fixed_Col) when above
// 0, else the chosen one (Background_Col). Colours are stored as 0x00BBGGRR; a negative value
// names a system colour.
inline constexpr long DefaultFixedBackgroundColour = 32768; // dark green
inline constexpr long ButtonFaceColour = -2147483633;       // the system's button face
bool defaultBackground(const SessionStore& store);
void setDefaultBackground(SessionStore& store, bool on);
bool customizedBackground(const SessionStore& store);
void setCustomizedBackground(SessionStore& store, bool on);
long backgroundPicture(const SessionStore& store);
void setBackgroundPicture(SessionStore& store, long number);
long fixedBackgroundColour(const SessionStore& store);
void setFixedBackgroundColour(SessionStore& store, long colour);
long chosenBackgroundColour(const SessionStore& store);
void setChosenBackgroundColour(SessionStore& store, long colour);

} // namespace kst
