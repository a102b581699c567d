// The settings page: sliders, the window size presets, the rows of the KEYS column and the switches, each
// committed once when it changes.
#include <gtest/gtest.h>

#include "tests/ui/drawer_fixture.h"
#include "ui/screens/settings_screen.h"

namespace qm::game {
namespace {

class SettingsPage : public test::DrawerTest {
protected:
    // One frame over `s`; what the page commits becomes `s`, as the session takes it.
    void frame(const UiInput& input = test::drawerInput(-1, -1)) {
        drawn.clear();
        menuSink->committed.clear();
        SessionView v = view();
        drawSettings(v, s, hasBooks, state, *canvas, style, input, *menuSink);
        if (!menuSink->committed.empty()) s = menuSink->committed.back();
    }
    void click(float x, float y) { frame(test::drawerInput(x, y, true)); }
    bool changed() const { return !menuSink->committed.empty(); }
    // The Master slider's row starts at the pen (66, 56): the heading's line of 10 px and 4 more below 42.
    static constexpr float kTrackX = 66 + 80;
    static constexpr float kMasterY = 56;

    Settings s;
    SettingsScreenState state;
    bool hasBooks = false;
};

TEST_F(SettingsPage, SlidersTakeTheClickedPointAndTheirButtonsMoveByTen) {
    const struct {
        int32_t before;
        float x;
        int32_t after;
    } cases[] = {
        {50, kTrackX, 0},             // the very left of the track
        {50, kTrackX + 109, 99},      // x + 189 of the row: trunc(99.09 + 0.5)
        {99, 66 + 216 + 8, 100},      // "+" stops at 100
        {95, 66 + 216 + 8, 100},
        {5, 66 + 196 + 8, 0},         // "-" stops at 0
        {50, kTrackX + 110, 50},      // just past the track: nothing
    };
    for (const auto& c : cases) {
        s.master = c.before;
        click(c.x, kMasterY + 8);
        EXPECT_EQ(s.master, c.after) << c.before << " at " << c.x;
        EXPECT_EQ(menuSink->committed.size(), c.after != c.before ? 1u : 0u) << c.before << " at " << c.x;
    }
    s.master = 100;
    click(66 + 216 + 8, kMasterY + 8);
    EXPECT_FALSE(changed());  // unchanged: not committed again
    // The sixth slider, Music, is five rows further down.
    click(kTrackX, kMasterY + 5 * 17 + 8);
    EXPECT_EQ(s.music, 0);
}

TEST_F(SettingsPage, TheWindowSizeButtonStepsThroughThePresets) {
    // DISPLAY's rows start at 194: the sliders end at 158, the mute button takes 22, the heading 14.
    const float sizeRow = 194 + 19 + 8;
    s.windowW = 0;
    s.windowH = 0;
    s.windowScale = 2;
    frame();
    EXPECT_TRUE(drewText("1280 x 720"));
    click(200, sizeRow);
    EXPECT_EQ(s.windowW, 1366);
    EXPECT_EQ(s.windowH, 768);
    EXPECT_TRUE(changed());
    const struct {
        int32_t w, h, nextW, nextH;
    } cases[] = {{1600, 900, 1280, 800}, {3840, 2160, 1280, 720}, {1000, 700, 1280, 720}};
    for (const auto& c : cases) {
        s.windowW = c.w;
        s.windowH = c.h;
        click(200, sizeRow);
        EXPECT_EQ(s.windowW, c.nextW) << c.w;
        EXPECT_EQ(s.windowH, c.nextH) << c.w;
    }
}

TEST_F(SettingsPage, TheKeysColumnLeavesOutTheDirectoryAndTheBooksWhenAbsent) {
    frame();
    const float shortY = drawn.findText("DIALOGUE")->rect.y;
    EXPECT_FALSE(drewText("Directory"));
    EXPECT_FALSE(drewText("The books"));
    EXPECT_TRUE(drewText("Inventory"));
    content.worldMap.directory = true;
    hasBooks = true;
    frame();
    EXPECT_TRUE(drewText("Directory"));
    EXPECT_TRUE(drewText("The books"));
    EXPECT_EQ(drawn.findText("DIALOGUE")->rect.y, shortY + 38);
    // Every row of the key table, one below the other in the table's order.
    float above = 0;
    for (const KeyActionRow& row : kKeyActions) {
        const auto* label = drawn.findText(std::string(row.label));
        ASSERT_NE(label, nullptr) << row.label;
        EXPECT_GT(label->rect.y, above) << row.label;
        above = label->rect.y;
    }

    // A key button starts a capture and says so.
    click(500, 56 + 8);  // the first row, Inventory, at 46 + 10
    EXPECT_EQ(state.keyCapture, 0);
    frame();
    EXPECT_TRUE(drewText("press a key..."));
    EXPECT_TRUE(drewText("Press the new key. Esc keeps the old one."));
}

TEST_F(SettingsPage, SwitchesFlipAndCycleAndBackReturns) {
    frame();
    const float textY = drawn.findText("Text")->rect.y - 3;
    s.text_speed = 3;
    click(500, textY + 8);
    EXPECT_EQ(s.text_speed, 0);
    s.mumbling = true;
    click(480, textY + 19 + 8);
    EXPECT_FALSE(s.mumbling);
    s.mumble_pace = 2;
    click(540, textY + 19 + 8);
    EXPECT_EQ(s.mumble_pace, 0);
    s.muted = false;
    click(150, 160 + 8);
    EXPECT_TRUE(s.muted);
    menuSink->requests.clear();
    state.settingsReturn = Screen::Paused;
    click(640 - 130, 28);
    EXPECT_EQ(menuSink->requests, std::vector<std::string>{"showScreen 2"});
}

}  // namespace
}  // namespace qm::game
