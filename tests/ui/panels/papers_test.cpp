// The papers: staging skill points and submitting them, the standing list, the level line; and one real
// screenshot with the sample game's content and font.
#include <gtest/gtest.h>

#include "rules/character_rules.h"
#include "tests/ui/panels/quest_fixture.h"

namespace qm::game {
namespace {

using test::SampleGameShot;

StatDef stat(const std::string& id, const std::string& name) {
    StatDef s;
    s.id = id;
    s.name = name;
    s.description = "About " + name + ".";
    return s;
}

class Papers : public test::SessionCanvasTest {
protected:
    void SetUp() override {
        SessionCanvasTest::SetUp();
        game.content.stats.skills = {stat("aim", "Aim"), stat("barter", "Barter")};
        game.content.config.progression.tagGrowth = 2;
        game.content.config.progression.skillCap = 20;
        CharacterSheet sheet;
        sheet.skills = {{"aim", 10}, {"barter", 15}};
        sheet.tagged = {"barter"};
        sheet.skillPoints = 3;
        player().sheet = sheet;
        game.panels.papersOpen = true;
    }
    void frame(const UiInput& input = pointer(-1, -1)) {
        drawn.clear();
        game.drawPapers(*canvas, style, input);
    }
    // The skill rows start one step (line height 12 - 2) below y 32 when there are points.
    static constexpr float row(int i) { return 32.0f + 10.0f * static_cast<float>(i + 1); }
    UiInput plus(int i) { return pointer(365, row(i) + 3, true); }
    UiInput minus(int i) { return pointer(348, row(i) + 3, true); }
    bool drewPlusOn(int i) const {
        for (const DrawRecord* r : drawn.of(DrawKind::Text))
            if (r->text == "+" && r->rect.y >= row(i) - 5.0f && r->rect.y < row(i) + 5.0f) return true;
        return false;
    }
};

TEST_F(Papers, StagingFollowsGrowthTheCapAndThePoints) {
    frame();
    EXPECT_NE(text("Points 3"), nullptr);
    EXPECT_NE(text("Barter T"), nullptr);
    EXPECT_TRUE(drewPlusOn(1));
    frame(plus(1));  // tagged: each point is worth 2
    frame(plus(1));
    EXPECT_EQ(game.pendingRaises.at("barter"), 2);
    frame();
    EXPECT_NE(text("Points 1"), nullptr);
    EXPECT_NE(text("19"), nullptr);  // 15 + min(2 x 2, 20 - 15)
    frame(plus(1));
    frame();
    EXPECT_NE(text("20"), nullptr);  // the gain stops at the cap
    EXPECT_FALSE(drewPlusOn(1));
    EXPECT_FALSE(drewPlusOn(0));  // no points left for anyone
    EXPECT_NE(text("Points 0"), nullptr);
    frame(minus(1));
    EXPECT_EQ(game.pendingRaises.at("barter"), 2);
    frame(minus(1));
    frame(minus(1));
    EXPECT_TRUE(game.pendingRaises.empty());  // an entry never holds 0

    player().sheet->skillPoints = 0;
    frame();
    EXPECT_EQ(text("Points 0"), nullptr);
    EXPECT_EQ(text("+"), nullptr);
    const DrawRecord* value = text("10");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->rect.x + value->rect.w, 374.0f);
}

TEST_F(Papers, ClosingSubmitsOneRaisePerSkillInIdOrderAndLogsRefusals) {
    game.pendingRaises = {{"barter", 2}, {"aim", 2}};
    game.commitSkillRaises();
    EXPECT_TRUE(game.pendingRaises.empty());
    const CharacterSheet& sheet = *player().sheet;
    EXPECT_EQ(baseStatValue(sheet.skills, game.content.stats.skills, "aim"), 12);
    EXPECT_EQ(baseStatValue(sheet.skills, game.content.stats.skills, "barter"), 15);
    ASSERT_FALSE(game.messageLog.empty());
    EXPECT_EQ(game.messageLog.back(), "Can't raise it: not enough skill points.");
}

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
        game.content.factions[f.id] = def;
        game.world.reputation.push_back({f.id, f.value});
    }
    frame();
    std::vector<std::string> names;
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
        game.content.factions[id] = def;
        game.world.reputation.push_back({id, 1});
    }
    frame();
    EXPECT_TRUE(drewTextContaining("...and "));
    EXPECT_TRUE(drewTextContaining(" more"));
}

TEST_F(Papers, TheLevelLineDropsTheTargetPastTheTable) {
    game.content.config.levelXp = {100, 300};
    player().sheet->level = 2;
    player().sheet->xp = 150;
    frame();
    EXPECT_NE(text("LEVEL 2   XP 150 / 300"), nullptr);
    player().sheet->level = 3;
    frame();
    EXPECT_NE(text("LEVEL 3   XP 150"), nullptr);
}

TEST_F(Papers, WithoutASheetNothingIsDrawn) {
    player().sheet.reset();
    frame(pointer(365, row(0) + 3, true));
    EXPECT_TRUE(drawn.records.empty());
}

TEST_F(SampleGameShot, TheSampleGamesPapers) {
    Entity& me = *sample.world.findEntity(sample.world.players.at(0).entity);
    ASSERT_TRUE(me.sheet.has_value());
    me.sheet->skillPoints = 4;
    me.sheet->perkPicks = 1;
    sample.panels.papersOpen = true;
    shoot("qm-papers.png", [&](const UiStyle& s) { sample.drawPapers(*canvas, s, {}); });
    EXPECT_NE(drawn.findText("PAPERS"), nullptr);
}

}  // namespace
}  // namespace qm::game
