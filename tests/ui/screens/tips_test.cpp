// The tip's note on the recording canvas: its size and heading, and the close mark that retires the tip.
#include <gtest/gtest.h>

#include "tests/ui/drawer_fixture.h"
#include "ui/screens/tips.h"

namespace qm::game {
namespace {

class TipNote : public test::DrawerTest {
protected:
    void frame(const TutorialTip* shown, const UiInput& input = test::drawerInput(-1, -1)) {
        drawn.clear();
        drawTipBox(view(), shown, *canvas, &font, input, *menuSink);
    }
    TutorialTip tip{"walk", "Text of walk", TipTrigger::Start, TipTrigger::Moved};
};

TEST_F(TipNote, OneLineOfTipUnderTheHeadingAndNothingWithoutATip) {
    frame(nullptr);
    EXPECT_TRUE(drawn.records.empty());
    frame(&tip);
    EXPECT_TRUE(drewText("Text of walk"));
    EXPECT_TRUE(drewText("NOTES"));
    // The note: 212 wide, one line of 10 px plus 22.
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{8, 8, 212, 32}), 1u);
    content.config.ui.notesTitle = "FIELD NOTES";
    frame(&tip);
    EXPECT_TRUE(drewText("FIELD NOTES"));
}

TEST_F(TipNote, TheCloseMarkLightsUnderThePointerAndItsClickRetiresTheTip) {
    frame(&tip, test::drawerInput(212, 16));
    EXPECT_EQ(drawn.findText("x")->color.rgba, 0xFF1E2896u);
    EXPECT_TRUE(menuSink->requests.empty());
    frame(&tip, test::drawerInput(212, 16, true));
    EXPECT_TRUE(drewText("Text of walk"));  // still drawn in the frame of its click
    EXPECT_EQ(menuSink->requests, std::vector<std::string>{"dismissTip walk"});
}

}  // namespace
}  // namespace qm::game
