// The papers: staging skill points and submitting them, the standing list, the level line; and one real
// screenshot with the sample game's content and font.
#include <gtest/gtest.h>

#include "tests/ui/panels/panel_fixture.h"
#include "ui/panels/papers.h"

namespace qm::game {
namespace {

using test::drawerInput;
using test::panel::SamplePanelShot;

// The name feeds the description, so a skill called Aim is described as "About Aim.", the wording
// the hover test looks for.
StatDef stat(const std::string& id, const std::string& name) {
    StatDef s;
    s.id = id;
    s.name = name;
    s.description = "About " + name + ".";
    return s;
}

class Papers : public test::panel::QuestPanelTest {
protected:
    // The numbers are chosen so the rules collide. Barter is tagged, so a point is worth 2, and at
    // 15 it has 5 to go before the cap of 20. Its three points would add 6, so the last one is
    // partly cut. Aim at 10 is untagged and far from the cap.
    void SetUp() override {
        QuestPanelTest::SetUp();
        content.stats.skills = {stat("aim", "Aim"), stat("barter", "Barter")};
        content.config.progression.tagGrowth = 2;
        content.config.progression.skillCap = 20;
        CharacterSheet sheet;
        sheet.skills = {{"aim", 10}, {"barter", 15}};
        sheet.tagged = {"barter"};
        sheet.skillPoints = 3;
        me().sheet = sheet;
        panels.papersOpen = true;
    }
    // The default pointer at (-1, -1) lies off the canvas, so a plain frame hovers and clicks
    // nothing. What is staged lives in the fixture's state and carries over from frame to frame.
    void frame(const UiInput& input = drawerInput(-1, -1)) {
        frameOf([&](const SessionView& v) { drawPapers(v, state, *canvas, style, input, *panelSink); });
    }
    // The skill rows start one step (a line of 12 and 3 between) below y 32 when there are points.
    static constexpr float row(int i) { return 32.0f + 15.0f * static_cast<float>(i + 1); }
    // Rows are 15 apart, so row 0 is at y 47 and row 1 at y 62; the click lands 3 pixels into the
    // row.
    UiInput plus(int i) { return drawerInput(365, row(i) + 3, true); }
    UiInput minus(int i) { return drawerInput(348, row(i) + 3, true); }
    // A plus belongs to a row when its y lies from 5 above the row's y up to, but not including, 5
    // below. For row 0 that is 42 to 52 and for row 1 it is 57 to 67, so the bands can't overlap.
    bool drewPlusOn(int i) const {
        for (const DrawRecord* r : drawn.of(DrawKind::Text))
            if (r->text == "+" && r->rect.y >= row(i) - 5.0f && r->rect.y < row(i) + 5.0f) return true;
        return false;
    }
    PapersState state;
};

TEST_F(Papers, StagingFollowsGrowthTheCapAndThePoints) {
    frame();
    EXPECT_NE(text("Points 3"), nullptr);
    EXPECT_NE(text("Barter T"), nullptr);
    EXPECT_TRUE(drewPlusOn(1));
    frame(plus(1));  // tagged: each point is worth 2
    frame(plus(1));
    // The map holds points spent, not skill gained: 2 points here stand for a gain of 4.
    EXPECT_EQ(state.pendingRaises.at("barter"), 2);
    // A frame without a click follows the staging ones, so the labels are checked once the new
    // count is in the state.
    frame();
    EXPECT_NE(text("Points 1"), nullptr);
    EXPECT_NE(text("19"), nullptr);  // 15 + min(2 x 2, 20 - 15)
    frame(plus(1));
    frame();
    EXPECT_NE(text("20"), nullptr);  // the gain stops at the cap
    EXPECT_FALSE(drewPlusOn(1));
    EXPECT_FALSE(drewPlusOn(0));  // no points left for anyone
    // The line stays while points are staged, even with none left to spend; it goes further down,
    // once the sheet has no points and nothing is staged.
    EXPECT_NE(text("Points 0"), nullptr);
    frame(minus(1));
    EXPECT_EQ(state.pendingRaises.at("barter"), 2);
    frame(minus(1));
    frame(minus(1));
    EXPECT_TRUE(state.pendingRaises.empty());  // an entry never holds 0

    me().sheet->skillPoints = 0;
    frame();
    EXPECT_EQ(text("Points 0"), nullptr);
    EXPECT_EQ(text("+"), nullptr);
    const DrawRecord* value = text("10");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->rect.x + value->rect.w, 371.0f);  // a pixel clear of the column's corner rivet
}

TEST_F(Papers, KeepSubmitsThroughTheSessionAndAHoveredSkillExplainsItself) {
    frame(plus(0));
    frame();
    ASSERT_NE(text("Keep"), nullptr);
    // The button covers y 32 to 45, so this click also guards its height.
    frame(drawerInput(355, 45, true));  // the bottom row of the 42 x 14 button at (334, 32)
    EXPECT_EQ(panelSink->skillCommits, 1);

    frame(drawerInput(220, row(0) + 3));
    ASSERT_FALSE(state.panelTip.empty());
    EXPECT_EQ(state.panelTip, "Aim: About Aim.");
    // The second player entry points at the same character. A longer player list is enough to make
    // the tip speak of co-op.
    world.players.push_back({1, me().id});
    frame(drawerInput(220, row(0) + 3));
    EXPECT_EQ(state.panelTip, "Aim: About Aim. In co-op, conversations use the best of you.");
}

TEST_F(Papers, ChoosePerkHandsOverToTheChooser) {
    me().sheet->perkPicks = 1;
    frame();
    const DrawRecord* choose = text("Choose perk");
    ASSERT_NE(choose, nullptr);
    // The click is placed from the drawn label, so the test survives a change of layout. Read the
    // record before the next frame, which replaces the drawn records.
    frame(drawerInput(choose->rect.x + 1, choose->rect.y + 1, true));
    EXPECT_FALSE(panels.papersOpen);
    EXPECT_TRUE(panels.perkChooserOpen);
}

// Strength is the size of the value whatever its sign: -80, 40, then 20 and -20, which tie and
// fall back to ids a and b. A standing of 0 is left out. Names hold 14 bytes, so the 15-byte one
// loses its end and gets a dot.
TEST_F(Papers, StandingIsOrderedByStrengthThenIdAndLongNamesAreCut) {
    const struct {
        const char* id;
        const char* name;
        int32_t value;
    } factions[] = {{"a", "Fourteen bytes", 20}, {"b", "Fifteen bytes!!", -20}, {"c", "Crows", 40}, {"d", "Dogs", -80}, {"e", "Eels", 0}};
    for (const auto& f : factions) {
        FactionDef def;
        def.id = f.id;
        def.name = f.name;
        content.factions[f.id] = def;
        world.reputation.push_back({f.id, f.value});
    }
    frame();
    std::vector<std::string> names;
    // Texts are gathered in drawing order. The search also takes in "Eels" and the uncut name, so
    // drawing either would spoil the comparison.
    for (const std::string& t : drawn.texts())
        for (const char* n : {"Fourteen bytes", "Fifteen bytes.", "Crows", "Dogs", "Eels", "Fifteen bytes!!"})
            if (t == n) names.push_back(t);
    EXPECT_EQ(names, (std::vector<std::string>{"Dogs", "Crows", "Fourteen bytes", "Fifteen bytes."}));

    // Too many to fit: the last row counts the rest.
    for (int i = 0; i < 30; ++i) {
        const std::string id = "z" + std::to_string(100 + i);
        FactionDef def;
        def.id = id;
        def.name = id;
        content.factions[id] = def;
        world.reputation.push_back({id, 1});
    }
    frame();
    EXPECT_TRUE(drewTextContaining("...and "));
    EXPECT_TRUE(drewTextContaining(" more"));
}

// Level 2 reads its target from the table's second entry, 300. Level 3 would need a third entry,
// so the line shows the XP alone.
TEST_F(Papers, TheLevelLineDropsTheTargetPastTheTable) {
    content.config.levelXp = {100, 300};
    me().sheet->level = 2;
    me().sheet->xp = 150;
    frame();
    EXPECT_NE(text("LEVEL 2   XP 150 / 300"), nullptr);
    me().sheet->level = 3;
    frame();
    EXPECT_NE(text("LEVEL 3   XP 150"), nullptr);
}

TEST_F(Papers, TheMoneyRowNamesItAsTheThemeWritesIt) {
    me().inventory = Inventory{};
    me().inventory->water = 7;
    // The second pair leaves the name empty, which must fall back to "Water".
    for (const auto& [written, shown] : {std::pair{"Eel scrip", "Eel scrip"}, std::pair{"", "Water"}}) {
        content.config.ui.moneyName = written;
        style.moneyName = "EEL SCRIP";  // the dash's upper-cased copy
        frame();
        EXPECT_NE(text(shown), nullptr) << written;
        EXPECT_EQ(text("EEL SCRIP"), nullptr) << written;
    }
}

TEST_F(Papers, WithoutASheetNothingIsDrawn) {
    me().sheet.reset();
    // The click sits where a plus would be, so the input path is tried without a sheet as well as
    // the drawing.
    frame(drawerInput(365, row(0) + 3, true));
    EXPECT_TRUE(drawn.records.empty());
}

TEST_F(SamplePanelShot, TheSampleGamesPapers) {
    // This must come first, as the next lines reach through the optional.
    ASSERT_TRUE(me().sheet.has_value());
    me().sheet->skillPoints = 4;
    me().sheet->perkPicks = 1;
    panels.papersOpen = true;
    PapersState state;
    test::RecordingPanelSink sink(*sample, *world);
    shoot("qm-papers.png", [&](const UiStyle& s) { drawPapers(sampleView(), state, *canvas, s, {}, sink); });
    EXPECT_NE(drawn.findText("PAPERS"), nullptr);
}

}  // namespace
}  // namespace qm::game
