/*
 * Fills the session store from the configuration's Preference section at startup, with a default
 * for each missing value and repairs for unusable ones, and returns the window preferences kept
 * outside the store. loadPreferences is a template, so readPreferences runs it against the
 * configuration and preferenceDefaults against NoConfig, where every key reads as missing, and
 * both get the same defaults. The same code also drops a saved game whose id the catalogue does
 * not know, deletes files of older installs from the program folder, and upgrades an old score
 * file and old switch values.
 */
#include "storage/Startup.h"

#include "storage/Advice.h"
#include "storage/FileLookup.h"
#include "storage/PreferenceSet.h"
#include "storage/Preferences.h"
#include "storage/SectionFile.h"
#include "storage/TextUtils.h"

#include <algorithm>
#include <span>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace kst {

namespace {

// Section of every key read here and of the default player written by readPreferences.
constexpr std::string_view Preference = "Preference";
// The system's button-face colour, the stored default of the custom background colour.
constexpr int PaletteDisplayBits = 8;

constexpr std::string_view LowColourAdvice =
    "At this time your video driver supports 256 colors or less. This program takes advantage of the 16 bit "
    "(65,536 colors) or the 24 bit (16.8 million colors) palettes or higher resolutions. \r"
    "If your video driver allows High or True color mode settings (16 bit or 24 bit), modify your screen "
    "resolution using the Display Properties Settings in the Control Panel.";

// A configuration key, the default used when it is missing, and the store field its text is copied
// to.
struct TextKey {
    std::string_view key;
    std::string_view defaultValue;
    Field field;
};

// The text values read with the switches (which come from their own table).
constexpr TextKey sessionKeys[] = {
    {"UserDefault", "", Fld::UserDefault},
    {"Undo_Enabled", "0", Fld::Undo_Enabled},
};

// Stands in for CFG.DAT where only the defaults are wanted: every key reads as missing.
struct NoConfig {
    // Offers the same readText and readNumber calls the templates make on the configuration, each
    // returning its default.
    std::string readText(std::string_view, std::string_view, std::string_view defaultValue) const
    {
        return std::string(defaultValue);
    }
    long readNumber(std::string_view, std::string_view, long defaultValue) const { return defaultValue; }
};

// Each value goes through setText, so it loses its leading blanks and is cut to its field's width.
template <typename Config>
void readTexts(const Config& config, SessionStore& store, std::span<const TextKey> keys)
{
    for (const TextKey& k : keys)
        store.setText(k.field, config.readText(Preference, k.key, k.defaultValue));
}

template <typename Config>
bool configSwitch(const Config& config, std::string_view key, bool byDefault)
{
    // The default is passed as "Y" or "N", so a missing key gives byDefault itself.
    return switchValue(config.readText(Preference, key, yesNo(byDefault)), byDefault);
}

template <typename Config>
bool configSwitch(const Config& config, Switch which)
{
    return configSwitch(config, switchKey(which).key, switchKey(which).byDefault);
}

// Every switch and sound event the session keeps, as "Y" or "N": a value of neither kind is the
// default. A missing Cards_Shadowed follows Cards_Animate.
template <typename Config>
void readSwitches(const Config& config, SessionStore& store)
{
    const auto read = [&](std::string_view key, Field field, bool byDefault) {
        store.setText(field, yesNo(configSwitch(config, key, byDefault)));
    };
    // Cards_Shadowed is skipped here because its default depends on Cards_Animate; it is read
    // after the loop so that isOn sees the value the loop stored.
    for (const SwitchKey& k : switchKeys())
        if (k.field != NoField && k.which != Switch::CardsShadowed)
            read(k.key, k.field, k.byDefault);
    read(switchKey(Switch::CardsShadowed).key, Fld::Cards_Shadowed, isOn(store, Switch::CardsAnimate));
    // Every sound event is on unless the configuration says otherwise.
    for (const SoundEventChoice& sound : soundEventChoices)
        read(sound.key, sound.field, true);
}

bool fileExists(const std::string& path)
{
    std::error_code error;
    // The error_code form reports a missing or unreachable path as false instead of throwing; a
    // folder at path is not a file.
    return fs::is_regular_file(path, error);
}

void removeIfPresent(const ProgramFiles& files, std::string_view relative)
{
    std::error_code ignored;
    // A file that is already gone is not an error, so the error is dropped.
    fs::remove(findFile(files.programDir(), relative), ignored);
}

// Every value read, with its default and repairs; nothing is written to the configuration.
template <typename Config>
WindowPreferences loadPreferences(const Config& config, SessionStore& store, bool paletteDisplay)
{
    WindowPreferences window;
    window.toolbarLarge = configSwitch(config, Switch::ToolBarLarge);
    window.toolbarFlat = configSwitch(config, Switch::ToolBarFlat);

    setCardBack(store, config.readNumber(Preference, "Back_Card", DefaultCardBack));
    // On a palette display the card set defaults to PaletteDisplayCardSet instead of
    // DefaultCardSet.
    setCardSet(store, config.readNumber(Preference, "Card", paletteDisplay ? PaletteDisplayCardSet : DefaultCardSet));
    // A new player's cards fit the window.
    store.setText(Fld::Card_Size, config.readText(Preference, "Card_Size", std::string(1, FitCardSize)));
    const std::string size = store.text(Fld::Card_Size);
    // Only "B" and the fit size keep the card back just read; "M", "L" or any other letter switch
    // it to SmallCardsBack.
    if (size != "B" && size != std::string(1, FitCardSize))
        setCardBack(store, SmallCardsBack);
    store.setText(Fld::Background_bmp, config.readText(Preference, "Background_bmp", ""));
    setFixedBackgroundColour(store, config.readNumber(Preference, "Background_Fixed_Col", DefaultFixedBackgroundColour));
    setChosenBackgroundColour(store, config.readNumber(Preference, "Background_Col", ButtonFaceColour));
    store.setText(Fld::Background_def, config.readText(Preference, "Background_def", "N"));
    // Only whether the key holds any text matters: any text stores "Y", an empty or missing key
    // "N".
    store.setText(Fld::Customized_Background,
                     config.readText(Preference, "Customized_Background", "").empty() ? "N" : "Y");
    // The game number is stored as four digits, so the default 1 becomes "0001".
    store.setText(Fld::GameId, zeroPadded(config.readNumber(Preference, "Game", 1), 4));
    store.setText(Fld::Game_name, config.readText(Preference, "Game_name", "Freecell"));
    readSwitches(config, store);
    store.setText(Fld::Language, std::to_string(config.readNumber(Preference, "Language", 20000)));
    // Two characters hold the delay; anything longer would be cut to its first digits.
    store.setText(Fld::Speed_Move_Card,
                  std::to_string(std::clamp(config.readNumber(Preference, "Speed_Move_Card", DefaultMoveStepMs), 0L,
                                            long(MaxMoveStepMs))));
    readTexts(config, store, sessionKeys);
    store.setText(Fld::Cursor, std::to_string(config.readNumber(Preference, "Cursor", DefaultPointerShape)));
    window.autoPlay = configSwitch(config, Switch::AutoPlay);
    window.solver = configSwitch(config, Switch::Solver);
    window.winnableDealsOnly = configSwitch(config, Switch::WinnableDealsOnly);

    // These steps run after every read and overwrite what was read: the scoring system is always
    // "01", a card back of 0 becomes 1, a colour of 0 becomes the button face, an empty bitmap
    // becomes "0", and the session counters start at "0000".
    store.setText(Fld::ScoringSystem, "01");
    if (cardBack(store) == 0)
        setCardBack(store, 1);
    if (chosenBackgroundColour(store) == 0)
        setChosenBackgroundColour(store, ButtonFaceColour);
    if (store.text(Fld::Background_bmp).empty())
        store.setText(Fld::Background_bmp, "0");
    store.resetSessionCounters();
    return window;
}

} // namespace

WindowPreferences readPreferences(ProfileFile& config, SessionStore& store, const StartupPorts& ports)
{
    // Eight colour bits or fewer count as a palette display, which brings the advice and the other
    // default card set.
    const bool paletteDisplay = ports.displayColourBits <= PaletteDisplayBits;
    if (paletteDisplay)
        showAdvice(config, ports.messages, ports.app, LowColourAdvice, "Screen_Under_256_Colors", 0);
    const WindowPreferences window = loadPreferences(config, store, paletteDisplay);
    // Writes to the configuration only when no default player was stored: the first player becomes
    // the default and three player names are added under "Users".
    if (store.text(Fld::UserDefault).empty()) {
        config.writeText(Preference, "UserDefault", FirstPlayer);
        config.writeText("Users", "User001", FirstPlayer);
        config.writeText("Users", "User002", "Player 2");
        config.writeText("Users", "User003", "Player 3");
        store.setText(Fld::UserDefault, FirstPlayer);
    }
    return window;
}

void preferenceDefaults(SessionStore& store)
{
    // The window preferences are dropped and, since the player setup of readPreferences is not
    // run, UserDefault stays empty.
    loadPreferences(NoConfig{}, store, false);
}

void checkSavedGame(const GameCatalogue& catalogue, SessionStore& store)
{
    // A GameId that is not a number reads as -1 and, like "-001" itself, is left alone; a
    // non-negative id unknown to the catalogue, say "0042", becomes "-001" with an empty game
    // name.
    const long gameId = numberOr(store.text(Fld::GameId), -1);
    if (gameId < 0 || !catalogue.gameName(int(gameId)).empty())
        return;
    store.setText(Fld::GameId, "-001");
    store.setText(Fld::Game_name, "");
}

void tidyProgramFolder(const ProgramFiles& files)
{
    const std::string marker = findFile(files.programDir(), VersionMarkerFile);
    // The marker is written only when absent, so an existing one keeps its text.
    if (!fileExists(marker))
        std::ofstream(marker, std::ios::binary) << VersionMarkerText << "\r\n";

    // The files of these versions are removed wherever they are present; absent ones are skipped
    // without error.
    for (const char* version : {"0150", "0200", "0300", "0310", "0320", "0330", "0340", "0350", "0360", "0370",
                                "0400", "0410", "0420"})
        removeIfPresent(files, std::string("KSTV") + version + ".DAT");
    const auto present = [&](std::string_view relative) { return fileExists(findFile(files.programDir(), relative)); };
    // One sample file decides for each family: when GAME0000.BMP is there, GAME0000 to GAME0100
    // are all removed.
    if (present("IMAGES\\GAME0000.BMP"))
        for (int n = 0; n <= 100; ++n)
            removeIfPresent(files, "IMAGES\\GAME" + zeroPadded(n, 4) + ".BMP");
    // Twenty-six numbers, 000 to 025, for each of the three prefixes.
    if (present("IMAGES\\WB001.BMP"))
        for (int n = 0; n <= 25; ++n)
            for (const char* kind : {"WB", "WM", "WP"})
                removeIfPresent(files, std::string("IMAGES\\") + kind + zeroPadded(n, 3) + ".BMP");
    if (present("IMAGES\\CB001C.BMP")) {
        // Seven sets times four suit letters, 28 files.
        for (const char* set : {"CB001", "CB002", "CB003", "CB004", "CB005", "CM003", "CL003"})
            for (const char suit : {'C', 'D', 'H', 'S'})
                removeIfPresent(files, std::string("IMAGES\\") + set + suit + ".BMP");
    }
    removeIfPresent(files, "KESTRANE.DLL");
}

void firstActivation(const ProgramFiles& files, ProfileFile& config, MessageBoxes& messages)
{
    // Without a score file nothing happens, not even the switch repairs below.
    const std::string scores = files.dataFile("STAT_SCR.DAT");
    if (!fileExists(scores))
        return;
    // The four-digit versions compare as text, which orders them like numbers because they are
    // zero-padded; a file without the section reads as "0000" and is upgraded.
    if (sectionReadValue(scores, "Version", "Version", "0000").value < "0300") {
        const LinesRead old = loadLines(scores);
        // An unreadable file is left as it is rather than overwritten with an empty list.
        if (!old.unreadable) {
            // The new version header comes first and the old Version lines are dropped below, so
            // the file keeps one.
            std::vector<std::string> lines = {"[Version]", "Version=0300", ""};
            for (const std::string& line : old.lines) {
                if (line.starts_with("[Version]") || line.starts_with("Version="))
                    continue;
                if (line.starts_with('0')) {
                    // A line beginning with "0" is cut or padded with blanks to 89 characters and
                    // gets " x" appended: a 40-character line becomes 91 characters.
                    std::string entry = line.substr(0, 89);
                    entry.resize(89, ' ');
                    lines.push_back(entry + " x");
                } else {
                    lines.push_back(line);
                }
            }
            // saveLines shows its own failure, so the result is not checked.
            saveLines(scores, lines, messages);
        }
    }
    // Old versions stored "S" (for "si") where this one stores "Y".
    for (const char* key : {"Cards_Animate", "ConfirmQuit"})
        if (config.readText(Preference, key, "") == "S")
            config.writeText(Preference, key, "Y");
}

} // namespace kst
