#include "storage/Preferences.h"

#include "platform/test/TestPorts.h"
#include "storage/PreferenceSet.h"
#include "storage/Startup.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace kst {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void start() { readPreferences(m_cfg, m_store, {m_boxes, m_app, 32}); }

    test::TempDir m_tmp{"preferences"};
    ProfileFile m_cfg{m_tmp.file("DATA/CFG.DAT")};
    SessionStore m_store{m_tmp.path().string()};
    test::ScriptedMessageBoxes m_boxes;
    test::RecordingApplication m_app;
};

// Each key has one row, and so one default, among the switches and the sound events.
TEST(PreferenceTable, EveryKeyOnce)
{
    std::set<std::string, std::less<>> keys;
    for (const SwitchKey& k : switchKeys())
        EXPECT_TRUE(keys.emplace(k.key).second) << k.key;
    for (const SoundEventChoice& sound : soundEventChoices)
        EXPECT_TRUE(keys.emplace(sound.key).second) << sound.key;
}

// A missing key, a blank cell and a value of neither kind all read as the default, in the session
// as in CFG.DAT, and start-up leaves the session holding "Y" or "N".
TEST_F(PreferencesTest, AnythingButYesOrNoIsTheDefault)
{
    for (const SwitchKey& k : switchKeys())
        m_cfg.writeText("Preference", k.key, "maybe");
    start();
    for (const SwitchKey& k : switchKeys()) {
        SCOPED_TRACE(std::string(k.key));
        if (k.field == NoField) {
            EXPECT_EQ(isOn(m_cfg, k.which), k.byDefault);
            continue;
        }
        EXPECT_EQ(m_store.text(k.field), yesNo(k.byDefault));
        for (const char* text : {"", " ", "y", "1", "X"}) {
            m_store.setText(k.field, text);
            EXPECT_EQ(isOn(m_store, k.which), k.byDefault) << '"' << text << '"';
        }
        for (const bool on : {true, false}) {
            setOn(m_store, k.which, on);
            EXPECT_EQ(isOn(m_store, k.which), on);
        }
    }
    for (const SoundEventChoice& sound : soundEventChoices) {
        m_store.setText(sound.field, "");
        EXPECT_TRUE(soundOn(m_store, sound.field)) << sound.key;
        m_store.setText(sound.field, "N");
        EXPECT_FALSE(soundOn(m_store, sound.field)) << sound.key;
    }
}

TEST_F(PreferencesTest, CardsShadowedFollowsAnimationWhenMissing)
{
    m_cfg.writeText("Preference", "Cards_Animate", "N");
    start();
    EXPECT_FALSE(isOn(m_store, Switch::CardsShadowed));
    m_cfg.writeText("Preference", "Cards_Shadowed", "Y");
    start();
    EXPECT_TRUE(isOn(m_store, Switch::CardsShadowed));
}

TEST(PreferenceValues, NumbersAndPoliciesWithTheirDefaults)
{
    SessionStore store;
    const struct {
        const char* text;
        int moveStep;
        UndoPolicy undo;
        int pointer;
    } cases[] = {
        {"", DefaultMoveStepMs, UndoPolicy::Unlimited, DefaultPointerShape},
        {"abc", DefaultMoveStepMs, UndoPolicy::Unlimited, DefaultPointerShape},
        {"0", 0, UndoPolicy::Unlimited, 0},
        {"1", 1, UndoPolicy::OneStep, 1},
        {"2", 2, UndoPolicy::Off, 2},
        {"7", 7, UndoPolicy::Unlimited, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        store.setText(Fld::Speed_Move_Card, c.text);
        store.setText(Fld::Undo_Enabled, c.text);
        store.setText(Fld::Cursor, c.text);
        EXPECT_EQ(moveStepMs(store), c.moveStep);
        EXPECT_EQ(undoPolicy(store), c.undo);
        EXPECT_EQ(pointerShape(store), c.pointer);
    }
}

// The look of the table: a blank or damaged cell reads as the one default start-up also writes,
// and what the setters write reads back the same and keeps the stored form (three digits).
TEST(PreferenceValues, TheLookReadsBackWhatWasWritten)
{
    SessionStore store;
    for (const char* damaged : {"", "x1"}) {
        SCOPED_TRACE(damaged);
        for (const Field field : {Fld::Card, Fld::Back_Card, Fld::Background_Fixed_Col, Fld::Background_Col,
                                  Fld::Background_bmp, Fld::Background_def, Fld::Customized_Background})
            store.setText(field, damaged);
        EXPECT_EQ(cardSet(store), DefaultCardSet);
        EXPECT_EQ(cardBack(store), DefaultCardBack);
        EXPECT_EQ(fixedBackgroundColour(store), DefaultFixedBackgroundColour);
        EXPECT_EQ(chosenBackgroundColour(store), ButtonFaceColour);
        EXPECT_EQ(backgroundPicture(store), 0);
        EXPECT_FALSE(defaultBackground(store));
        EXPECT_FALSE(customizedBackground(store));
    }

    setCardSet(store, 4);
    setCardBack(store, 7);
    setBackgroundPicture(store, 12);
    setFixedBackgroundColour(store, 0);
    setChosenBackgroundColour(store, 0x00ff8040);
    setDefaultBackground(store, true);
    setCustomizedBackground(store, true);
    EXPECT_EQ(store.text(Fld::Card), "004");
    EXPECT_EQ(store.text(Fld::Back_Card), "007");
    EXPECT_EQ(store.text(Fld::Background_bmp), "012");
    EXPECT_EQ(cardSet(store), 4);
    EXPECT_EQ(cardBack(store), 7);
    EXPECT_EQ(backgroundPicture(store), 12);
    EXPECT_EQ(fixedBackgroundColour(store), 0);
    EXPECT_EQ(chosenBackgroundColour(store), 0x00ff8040);
    EXPECT_TRUE(defaultBackground(store));
    EXPECT_TRUE(customizedBackground(store));

    setBackgroundPicture(store, 0);
    EXPECT_EQ(store.text(Fld::Background_bmp), "0") << "no picture is written as start-up writes it";
}

// The Save and Open dialogs start where the player can write: the folder last used while it is
// there, else the player's own folder for saved games in the data folder.
TEST_F(PreferencesTest, SavedGamesGoWhereThePlayerCanWrite)
{
    namespace fs = std::filesystem;
    const std::string data = m_tmp.file("DATA");
    const std::string own = (fs::path(data) / "Saved games").string();
    const std::string chosen = m_tmp.file("My games");
    fs::create_directories(chosen);
    struct Case {
        const char* dirSave; // nullptr: no key
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, own},
        {"", own},
        {"   ", own},
        {"/no/such/folder/left", own}, // a folder removed since
        {chosen.c_str(), chosen},
    };
    for (const Case& c : cases) {
        fs::remove_all(own);
        fs::remove(m_tmp.file("CASE.DAT"));
        ProfileFile config(m_tmp.file("CASE.DAT"));
        if (c.dirSave)
            config.writeText("Preference", "Dir_Save", c.dirSave);
        EXPECT_EQ(savedGamesFolder(config, data), c.expected) << (c.dirSave ? c.dirSave : "(none)");
        EXPECT_TRUE(fs::is_directory(c.expected));
    }

    // Where even that folder cannot be made, the data folder itself.
    fs::remove_all(own);
    m_tmp.write("DATA/Saved games", "a file in the way");
    EXPECT_EQ(savedGamesFolder(m_cfg, data), data);

    // A game saved elsewhere: its folder is the next start.
    rememberSavedGamesFolder(m_cfg, chosen + "/deal.gam");
    EXPECT_EQ(savedGamesFolder(m_cfg, data), chosen);
}

} // namespace
} // namespace kst
