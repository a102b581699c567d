#include <gtest/gtest.h>

#include "tests/ui/screens/screen_fixture.h"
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

// Two attributes (grit 1..6 from 5, wits 1..10 from 2), two skills, three points and two tags to spend.
class Creation : public qm::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        qm::Config& config = g().content.config;
        config.backgrounds = {{"drifter", "Drifter", "", {}, {}, {}, 0, {}}};
        config.progression.attributePoints = 3;
        config.progression.tagCount = 2;
        g().content.stats.attributes = {stat("grit", 1, 6, 5), stat("wits", 1, 10, 2)};
        g().content.stats.skills = {stat("guns", 0, 100, 10), stat("talk", 0, 100, 10)};
        g().resetCharacterCreation();
    }
    void frame(const qm::game::UiInput& input = {}) {
        drawn.clear();
        g().drawCreationAttributes(*canvas, style, input);
    }
    // A click on the "-" or "+" of an attribute's row, as drawn last frame.
    void press(const std::string& attribute, bool plus) {
        const qm::DrawRecord* name = drawn.findText(attribute);
        ASSERT_NE(name, nullptr) << attribute;
        frame(at(plus ? 380.0f : 350.0f, name->rect.y + 4.0f, true));
        frame();
    }
    void tag(const std::string& skill) {
        const qm::DrawRecord* name = drawn.findText("  " + skill);
        ASSERT_NE(name, nullptr) << skill;
        frame(at(450.0f, name->rect.y + 3.0f, true));
        frame();
    }
    int32_t points(const std::string& attribute) const {
        for (const qm::StatValue& p : game->creationPoints)
            if (p.id == attribute) return p.value;
        return 0;
    }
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
        g().content.config.progression.tagCount = c.tagCount;
        g().creationTags.assign({"guns", "talk"});
        g().creationTags.resize(static_cast<size_t>(c.tagged));
        g().creationPoints = {{"wits", c.spent}};
        frame();
        for (const char* notice :
             {"Tag 2 more skills, on the right.", "Tag 1 more skill, on the right.", "Too many attribute points spent."})
            EXPECT_EQ(drewText(notice), std::string(notice) == c.notice) << notice << " " << c.tagged;
        EXPECT_EQ(drewText("TAG SKILLS"), c.tagCount > 0);
    }
}

TEST_F(Creation, TagsAreTakenUpToTheCountAndGiveTheBonus) {
    g().content.config.progression.tagBonus = 15;
    frame();
    tag("guns");
    ASSERT_TRUE(drewText("* guns"));
    EXPECT_NE(drawn.findText("25"), nullptr);  // 10 + the bonus
    tag("talk");
    EXPECT_EQ(g().creationTags, (std::vector<std::string>{"guns", "talk"}));
    // A click on a tagged skill takes its tag off again.
    frame(at(450.0f, drawn.findText("* guns")->rect.y + 3.0f, true));
    EXPECT_EQ(g().creationTags, std::vector<std::string>{"talk"});
}

TEST_F(Creation, WithoutPointsToSpendThePageHasNoAttributesAndStillFinishes) {
    g().content.config.progression.attributePoints = 0;
    g().content.config.progression.tagCount = 0;
    frame();
    EXPECT_FALSE(drewText("ATTRIBUTES"));
    const qm::DrawRecord* done = drawn.findText("That's me");
    ASSERT_NE(done, nullptr);
    frame(at(done->rect.x + 2.0f, done->rect.y + 2.0f, true));
    // The command is taken; no intro in this data, so play starts.
    EXPECT_EQ(g().screen, Screen::Playing) << g().menuMessage;
}

TEST_F(Creation, ARefusedCommandStaysWithItsReason) {
    g().content.config.progression.attributePoints = 0;
    g().content.config.progression.tagCount = 0;
    g().creationPoints = {{"no_such", 1}};
    g().finishCharacterCreation();
    EXPECT_EQ(g().screen, Screen::CharacterCreation);
    EXPECT_EQ(g().menuMessage, "no such attribute");
}

TEST_F(Creation, TheCommandHasTheTrimmedNameAndOneLookPerGroupWithOptions) {
    qm::PlayerLook& look = g().content.config.playerLook;
    look.groups = {{"hair", "Hair", {{"short", "Short"}, {"long", "Long"}}, false, true},
                   {"scar", "Scar", {}, false, true},
                   {"coat", "Coat", {{"oilskin", "Oilskin"}}, false, true}};
    const struct {
        const char* typed;
        const char* name;
    } names[] = {{"  Ann Reed  ", "Ann Reed"}, {"", ""}, {"   ", ""}};
    for (const auto& n : names) {
        g().creationName = n.typed;
        g().creationLook = {7};  // clamped to the last option; the coat group has no choice yet
        const qm::cmd::ChooseBackground command = qm::game::creationCommand(g());
        EXPECT_EQ(command.name, n.name);
        EXPECT_EQ(command.background, "drifter");
        EXPECT_EQ(command.look, (std::vector<std::string>{"long", "oilskin"}));
    }
}

TEST_F(Creation, WhoYouAreComesFirstWhenTheLookAsksForAName) {
    g().content.config.playerLook.askName = true;
    frame();
    EXPECT_TRUE(drewText("WHO YOU ARE"));
    EXPECT_TRUE(drewText("Type a name, or be \"Technician\""));
    g().textInput(" Ann");  // no leading blank
    frame();
    EXPECT_TRUE(drewText("Ann_"));
    const qm::DrawRecord* next = drawn.findText("Next");
    ASSERT_NE(next, nullptr);
    frame(at(next->rect.x + 2.0f, next->rect.y + 2.0f, true));
    EXPECT_TRUE(g().creationIdentityDone);
    frame();
    EXPECT_TRUE(drewText("BEFORE THE MULE"));
    EXPECT_TRUE(drewText("Back"));
}

TEST_F(Creation, ABarredHabitCannotBePickedAndHabitsFinishWithNone) {
    qm::Config& config = g().content.config;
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
        g().content.perks[id] = perk;
    }
    g().creationHabits = true;
    frame();
    ASSERT_TRUE(drewText("HABITS"));
    EXPECT_TRUE(drewText("Up to 2, or none. 2 left"));
    frame(at(40.0f, 50.0f, true));  // the first cell
    EXPECT_EQ(g().creationTraits, std::vector<std::string>{"early"});
    frame(at(330.0f, 50.0f, true));  // the second is barred by the first
    EXPECT_EQ(g().creationTraits, std::vector<std::string>{"early"});
    frame(at(40.0f, 50.0f, true));  // taken off again
    EXPECT_TRUE(g().creationTraits.empty());
    frame();
    const qm::DrawRecord* begin = drawn.findText("Begin");
    ASSERT_NE(begin, nullptr);
    frame(at(begin->rect.x + 2.0f, begin->rect.y + 2.0f, true));
    EXPECT_EQ(g().screen, Screen::Playing) << g().menuMessage;
}

}  // namespace
