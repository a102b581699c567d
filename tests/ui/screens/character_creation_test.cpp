// Character creation's pages over a view of the session's choices: points and their limits, tags, when the
// page is ready, the name and look page first, and habits that bar each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "render/sprite_atlas.h"
#include "tests/ui/drawer_fixture.h"
#include "ui/screens/character_creation.h"

using qm::game::Screen;

namespace {

qm::StatDef stat(const std::string& id, int32_t min, int32_t max, int32_t value) {
    qm::StatDef def;
    def.id = id;
    def.name = id;
    def.min = min;
    def.max = max;
    def.defaultValue = value;
    return def;
}

// Two attributes (grit 1..6 from 5, wits 1..10 from 2), two skills, three points and two tags to spend. The
// choices live in the pages' state, as the session holds it.
class Creation : public qm::test::DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        qm::Config& config = content.config;
        config.backgrounds = {{"drifter", "Drifter", "", {}, {}, {}, 0, {}}};
        config.progression.attributePoints = 3;
        config.progression.tagCount = 2;
        content.stats.attributes = {stat("grit", 1, 6, 5), stat("wits", 1, 10, 2)};
        content.stats.skills = {stat("guns", 0, 100, 10), stat("talk", 0, 100, 10)};
    }
    void frame(const qm::game::UiInput& input = {}) {
        drawn.clear();
        qm::game::drawCreationAttributes(view(), state, *canvas, style, input, story);
    }
    static qm::game::UiInput at(float x, float y, bool click = false) { return qm::test::drawerInput(x, y, click); }
    // A click on the "-" or "+" of an attribute's row, as drawn last frame.
    void press(const std::string& attribute, bool plus) {
        const qm::DrawRecord* row = drawn.findText(attribute);
        ASSERT_NE(row, nullptr) << attribute;
        frame(at(plus ? 380.0f : 350.0f, row->rect.y + 4.0f, true));
        frame();
    }
    void tag(const std::string& skill) {
        const qm::DrawRecord* row = drawn.findText("  " + skill);
        ASSERT_NE(row, nullptr) << skill;
        frame(at(450.0f, row->rect.y + 3.0f, true));
        frame();
    }
    void click(const std::string& label) {
        const qm::DrawRecord* button = drawn.findText(label);
        ASSERT_NE(button, nullptr) << label;
        frame(at(button->rect.x + 2.0f, button->rect.y + 2.0f, true));
    }
    int32_t points(const std::string& attribute) const {
        for (const qm::StatValue& p : state.creationPoints)
            if (p.id == attribute) return p.value;
        return 0;
    }

    qm::game::CreationState state;
    qm::test::RecordingStorySink story{content, world};
};

TEST_F(Creation, PlusStopsAtTheMaxAndWithNoPointsLeftMinusAtTheMin) {
    frame();
    press("grit", true);  // 6, the max
    press("grit", true);
    EXPECT_EQ(points("grit"), 1);
    press("wits", true);
    press("wits", true);
    press("wits", true);  // no points left
    EXPECT_EQ(points("wits"), 2);
    EXPECT_TRUE(drewText("0 left"));
    // Lowering below the default frees a point per step, down to the min.
    for (int i = 0; i < 5; ++i) press("grit", false);
    EXPECT_EQ(points("grit"), -4);
    EXPECT_TRUE(drewText("5 left"));
    press("grit", false);
    EXPECT_EQ(points("grit"), -4);
}

TEST_F(Creation, RowsOfButtonsAreAButtonAndAPixelApart) {
    frame();
    // A line and a pixel (11) would stack the 15-px buttons over each other.
    for (const auto& [upper, lower] : {std::pair{"grit", "wits"}, std::pair{"  guns", "  talk"}}) {
        ASSERT_TRUE(drewText(upper) && drewText(lower)) << upper;
        EXPECT_EQ(text(lower)->rect.y - text(upper)->rect.y, 16.0f) << upper;
    }
}

TEST_F(Creation, ReadyNeedsEveryTagAndAllowsLeftoverPoints) {
    const struct {
        int32_t tagCount;
        int32_t tagged;
        int32_t spent;
        const char* notice;  // empty: ready
    } cases[] = {
        {2, 0, 0, "Tag 2 more skills, on the right."},
        {2, 1, 0, "Tag 1 more skill, on the right."},
        {2, 2, 4, "Too many attribute points spent."},
        {2, 2, 1, ""},
        {0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        content.config.progression.tagCount = c.tagCount;
        state.creationTags.assign({"guns", "talk"});
        state.creationTags.resize(static_cast<size_t>(c.tagged));
        state.creationPoints = {{"wits", c.spent}};
        frame();
        for (const char* notice :
             {"Tag 2 more skills, on the right.", "Tag 1 more skill, on the right.", "Too many attribute points spent."})
            EXPECT_EQ(drewText(notice), std::string(notice) == c.notice) << notice << " " << c.tagged;
        EXPECT_EQ(drewText("TAG SKILLS"), c.tagCount > 0);
    }
}

TEST_F(Creation, TagsAreTakenUpToTheCountAndGiveTheBonus) {
    content.config.progression.tagBonus = 15;
    frame();
    tag("guns");
    ASSERT_TRUE(drewText("* guns"));
    EXPECT_NE(drawn.findText("25"), nullptr);  // 10 + the bonus
    tag("talk");
    EXPECT_EQ(state.creationTags, (std::vector<std::string>{"guns", "talk"}));
    // A click on a tagged skill takes its tag off again.
    frame(at(450.0f, drawn.findText("* guns")->rect.y + 3.0f, true));
    EXPECT_EQ(state.creationTags, std::vector<std::string>{"talk"});
}

TEST_F(Creation, WithoutPointsToSpendThePageHasNoAttributesAndStillFinishes) {
    content.config.progression.attributePoints = 0;
    content.config.progression.tagCount = 0;
    frame();
    EXPECT_FALSE(drewText("ATTRIBUTES"));
    click("That's me");
    EXPECT_EQ(story.creationsFinished, 1);
}

TEST_F(Creation, APickedBackgroundIsKeptAndAnOutOfRangeOneClamped) {
    content.config.backgrounds.push_back({"smith", "Smith", "Hammers.", {}, {}, {}, 0, {}});
    frame();
    click("Smith");
    EXPECT_EQ(state.creationBackground, 1);
    frame();
    EXPECT_TRUE(drewText("Hammers."));
    state.creationBackground = 9;
    frame();
    EXPECT_EQ(state.creationBackground, 1);
}

TEST_F(Creation, WhoYouAreComesFirstWhenTheLookAsksForAName) {
    content.config.playerLook.askName = true;
    frame();
    EXPECT_TRUE(drewText("WHO YOU ARE"));
    EXPECT_TRUE(drewText("Type a name, or be \"Technician\""));
    state.creationName = "Ann";
    frame();
    EXPECT_TRUE(drewText("Ann_"));
    click("Next");
    EXPECT_TRUE(state.creationIdentityDone);
    frame();
    EXPECT_TRUE(drewText("BEFORE THE MULE"));
    click("Back");
    EXPECT_FALSE(state.creationIdentityDone);
}

TEST_F(Creation, LookChoicesCycleWithinTheirGroupAndTurnTheFigure) {
    qm::PlayerLook& look = content.config.playerLook;
    look.sprite = "pc";
    look.groups = {{"build", "Build", {{"slight", "Slight"}, {"stocky", "Stocky"}}, true, true},
                   {"hair", "Hair", {{"short", "Short"}, {"long", "Long"}}, false, true}};
    qm::SpriteAtlas atlas;
    for (const char* id : {"pc_long.south", "pc_slight.south", "pc_stocky.south.walk0"}) atlas.sprites.push_back({id});
    std::sort(atlas.sprites.begin(), atlas.sprites.end(),
              [](const qm::Sprite& a, const qm::Sprite& b) { return a.id < b.id; });
    state.creationLook = {0, 7};  // the hair clamped to its last option
    const auto drawFrame = [&](const qm::game::UiInput& input) {
        drawn.clear();
        qm::game::SessionView v = view();
        v.atlas = &atlas;
        qm::game::drawCreationAttributes(v, state, *canvas, style, input, story);
    };
    drawFrame({});
    EXPECT_EQ(state.creationLook, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(drewText("Long"));
    ASSERT_NE(drawn.findSprite("pc_slight.south"), nullptr);
    EXPECT_NE(drawn.findSprite("pc_long.south"), nullptr);
    // "<" on the build row wraps to its last option, and the figure drawn in that frame already wears it.
    const qm::DrawRecord* build = drawn.findText("Build");
    ASSERT_NE(build, nullptr);
    drawFrame(at(130.0f, build->rect.y + 2.0f, true));
    EXPECT_EQ(state.creationLook, (std::vector<int32_t>{1, 1}));
    EXPECT_NE(drawn.findSprite("pc_stocky.south.walk0"), nullptr);
    EXPECT_EQ(drawn.findSprite("pc_slight.south"), nullptr);
}

TEST_F(Creation, ABarredHabitCannotBePickedAndHabitsFinishWithNone) {
    qm::Config& config = content.config;
    config.progression.attributePoints = 0;
    config.progression.tagCount = 0;
    config.progression.traitCount = 2;
    config.progression.traits = {"early", "late"};
    for (const char* id : {"early", "late"}) {
        qm::PerkDef perk;
        perk.id = id;
        perk.name = std::string("Up ") + id;
        perk.description = "Keeps hours.";
        perk.exclusiveWith = {std::string(id) == "early" ? "late" : "early"};
        content.perks[id] = perk;
    }
    frame();
    click("Next");  // the attributes page goes on to the habits
    ASSERT_TRUE(state.creationHabits);
    frame();
    ASSERT_TRUE(drewText("HABITS"));
    EXPECT_TRUE(drewText("Up to 2, or none. 2 left"));
    frame(at(40.0f, 50.0f, true));  // the first cell
    EXPECT_EQ(state.creationTraits, std::vector<std::string>{"early"});
    frame(at(330.0f, 50.0f, true));  // the second is barred by the first
    EXPECT_EQ(state.creationTraits, std::vector<std::string>{"early"});
    frame(at(40.0f, 50.0f, true));  // taken off again
    EXPECT_TRUE(state.creationTraits.empty());
    frame();
    click("Begin");
    EXPECT_EQ(story.creationsFinished, 1);
    frame();
    click("Back");
    EXPECT_FALSE(state.creationHabits);
}

}  // namespace
