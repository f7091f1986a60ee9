/*
 * Tests the sound layer against a recording player. soundFilePath looks a sound name up in a
 * folder. playSound hands a file to the player only when the event's own switch and the master
 * Sounds_Enabled switch are both on, and the file exists. stopSound obeys the master switch too.
 * playStartSound reads both switches from the config file and copies the master switch into the
 * session store. The fixture writes files whose names differ in case from the names played, so
 * each lookup must ignore case.
 */
#include "engine/Sounds.h"

#include "platform/test/TestPorts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kst {
namespace {

// Every sound name the program plays, as it passes them, and the shipped folder answers each.
TEST(Sounds, EveryNameThePlayerHearsHasItsFile)
{
    // Names come both with and without the .wav extension and in two cases ("Red_no_a",
    // "red_no_a"), so the path lookup has to accept every such spelling.
    const char* names[] = {"Foundation.wav", "Autoplay.wav", "Eddy.wav", "Tableau",  "Shuffle", "Stock",
                           "Redeal",         "Red_no_a",     "red_no_a", "Pairing",  "Reorder", "Face_up",
                           "card_up.wav",    "card_down.wav", "Card_up", "Card_down", "Won",     "New",
                           "Restart",        "Undo",         "Redo",     "Hi-Scor",  "Scores.wav", "Scores",
                           "About.wav",      "About",        "Splash"};
    for (const char* name : names)
        EXPECT_TRUE(std::filesystem::is_regular_file(soundFilePath(KST_PROGRAM_DIR, name))) << name;
    EXPECT_FALSE(std::filesystem::exists(soundFilePath(KST_PROGRAM_DIR, "_t1dz")))
        << "the name that stops a sound has no file";
}

class SoundsTest : public ::testing::Test {
protected:
    // Both files are written with an upper-case extension or name, and the master switch is set
    // on, so "New" must match new.WAV and play by default.
    void SetUp() override
    {
        m_tmp.write("Sounds/new.WAV", "RIFF");
        m_tmp.write("Sounds/SPLASH.wav", "RIFF");
        m_store.setText(Fld::Sounds_Enabled, "Y");
    }
    test::TempDir m_tmp{"sounds"};
    // The store is rooted at the temporary folder, so played paths resolve inside it: "New"
    // becomes m_tmp's Sounds/new.WAV.
    SessionStore m_store{m_tmp.path().string()};
    ProfileFile m_config{m_tmp.file("DATA/CFG.DAT")};
    test::RecordingSound m_player;
};

TEST_F(SoundsTest, AGateAndTheMasterSwitchDecide)
{
    playSound(m_store, m_player, "New", true, PlayMode::Sync);
    ASSERT_EQ(m_player.played().size(), 1u);
    EXPECT_EQ(m_player.played()[0].path, m_tmp.file("Sounds/new.WAV"));
    EXPECT_EQ(m_player.played()[0].mode, PlayMode::Sync);

    // A false gate silences the play; then the master switch off silences both the play and the
    // stop, so neither count moves.
    playSound(m_store, m_player, "New", false);
    m_store.setText(Fld::Sounds_Enabled, "N");
    playSound(m_store, m_player, "New", true);
    stopSound(m_store, m_player);
    EXPECT_EQ(m_player.played().size(), 1u);
    EXPECT_EQ(m_player.stops(), 0);

    m_store.setText(Fld::Sounds_Enabled, "Y");
    // With the master switch on again, a name with no file plays nothing, yet the stop still
    // reaches the player.
    playSound(m_store, m_player, "Missing", true);
    EXPECT_EQ(m_player.played().size(), 1u) << "a missing file is silence";
    stopSound(m_store, m_player);
    EXPECT_EQ(m_player.stops(), 1);
}

// Every event in turn: its file is shipped, its own switch silences it, the master switch all.
TEST(SoundEvents, EachEventHasItsFileItsSwitchAndItsMode)
{
    SessionStore store(KST_PROGRAM_DIR);
    store.setText(Fld::Sounds_Enabled, "Y");
    // The loop depends on the SoundEvent values running contiguously from Foundation to Splash.
    for (int e = int(SoundEvent::Foundation); e <= int(SoundEvent::Splash); ++e) {
        const SoundEvent event = SoundEvent(e);
        const SoundEventInfo info = soundEventInfo(event);
        SCOPED_TRACE(std::string(info.name));
        EXPECT_TRUE(std::filesystem::is_regular_file(soundFilePath(KST_PROGRAM_DIR, info.name)));
        test::RecordingSound player;
        // An empty gate field means the event has no switch of its own, so only the master switch
        // is tested for it.
        if (info.gate.length > 0) {
            store.setText(info.gate, "N");
            playSound(store, player, event);
            EXPECT_TRUE(player.played().empty());
            store.setText(info.gate, "Y");
        }
        playSound(store, player, event);
        ASSERT_EQ(player.played().size(), 1u);
        EXPECT_EQ(player.played()[0].mode, info.mode);
        store.setText(Fld::Sounds_Enabled, "N");
        playSound(store, player, event);
        EXPECT_EQ(player.played().size(), 1u);
        store.setText(Fld::Sounds_Enabled, "Y");
    }
    EXPECT_EQ(soundEventInfo(SoundEvent::NewGame).mode, PlayMode::Sync);
    EXPECT_EQ(soundEventInfo(SoundEvent::Redeal).mode, PlayMode::Loop);
}

TEST_F(SoundsTest, TheStartSoundFollowsTheStoredSwitches)
{
    struct Case {
        const char* enabled;
        const char* splash;
        bool plays;
    };
    // An absent key counts as on. Sounds_Enabled N silences the start sound, and Sounds_Splash N
    // silences it even when the master is Y.
    for (const Case c : {Case{nullptr, nullptr, true}, Case{"N", nullptr, false}, Case{"Y", "N", false},
                         Case{"Y", "Y", true}}) {
        test::RecordingSound player;
        // Both keys are deleted each round so that one case's values never carry into the next.
        m_config.deleteKey("Preference", "Sounds_Enabled");
        m_config.deleteKey("Preference", "Sounds_Splash");
        if (c.enabled)
            m_config.writeText("Preference", "Sounds_Enabled", c.enabled);
        if (c.splash)
            m_config.writeText("Preference", "Sounds_Splash", c.splash);
        playStartSound(m_config, m_store, player);
        EXPECT_EQ(player.played().size(), c.plays ? 1u : 0u) << (c.enabled ? c.enabled : "-") << (c.splash ? c.splash : "-");
        // The store's master switch takes the config value, or Y when the key is absent.
        EXPECT_EQ(m_store.text(Fld::Sounds_Enabled), c.enabled ? c.enabled : "Y");
    }
}

} // namespace
} // namespace kst
