/*
 * Checks showAdvice against a profile file in a temporary folder, scripted message boxes and an
 * application that counts repaints. A box is shown unless its key in Show_Messages reads N.
 * Ticking the box writes that N, and each box shown causes one repaint.
 */
#include "storage/Advice.h"

#include "platform/test/TestPorts.h"
#include "storage/ProfileFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace kst {
namespace {

class AdviceTest : public ::testing::Test {
protected:
    test::TempDir m_tmp{"advice"};
    ProfileFile m_cfg{m_tmp.file("DATA/CFG.DAT")};
    test::ScriptedMessageBoxes m_boxes;
    test::RecordingApplication m_app;
};

TEST_F(AdviceTest, TickedBoxSwitchesTheMessageOffForGood)
{
    // The queued answer is used by the next advice box that is shown.
    m_boxes.queueAdviceTicked(true);
    showAdvice(m_cfg, m_boxes, m_app, "Low colours", "Screen_Under_256_Colors", 0);

    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].kind, "advice");
    EXPECT_EQ(m_boxes.shown()[0].text, "Low colours");
    EXPECT_EQ(m_boxes.shown()[0].picturePage, 0);
    EXPECT_EQ(m_cfg.readText("Show_Messages", "Screen_Under_256_Colors", ""), "N");
    EXPECT_EQ(m_app.repaints(), 1);

    // The key now reads N, so the second call shows nothing and causes no repaint.
    showAdvice(m_cfg, m_boxes, m_app, "Low colours", "Screen_Under_256_Colors", 0);
    EXPECT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_app.repaints(), 1);
}

TEST_F(AdviceTest, UntickedBoxShowsAgainNextTime)
{
    showAdvice(m_cfg, m_boxes, m_app, "Small screen", "Screen_Size", 1);
    showAdvice(m_cfg, m_boxes, m_app, "Small screen", "Screen_Size", 1);

    ASSERT_EQ(m_boxes.shown().size(), 2u);
    EXPECT_EQ(m_boxes.shown()[1].picturePage, 1);
    EXPECT_EQ(m_app.repaints(), 2);
    // An unticked box writes nothing, so CFG.DAT is never created.
    EXPECT_FALSE(fs::exists(m_cfg.path()));
}

TEST_F(AdviceTest, KeyAlreadyOffShowsNothing)
{
    // The section and key are written in other case and still hide the box, so the lookup ignores
    // case. A key set to Y does not hide its box.
    ASSERT_TRUE(m_cfg.writeText("show_messages", "SCREEN_SIZE", "N"));
    ASSERT_TRUE(m_cfg.writeText("Show_Messages", "Other", "Y"));
    showAdvice(m_cfg, m_boxes, m_app, "Small screen", "Screen_Size", 1);
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_EQ(m_app.repaints(), 0);

    showAdvice(m_cfg, m_boxes, m_app, "Other text", "Other", 0);
    EXPECT_EQ(m_boxes.shown().size(), 1u);
}

} // namespace
} // namespace kst
