/*
 * Checks the verdicts on character commands: choosing a perk, creating the character and raising a
 * skill. The inherited why() returns "ok" or the text of the refusal, so a test pins both the rule
 * and, where several rules are broken at once, which one is reported first. The fixture sets small
 * limits that the cases sit exactly on or just beyond. Nothing is applied here, so tests edit the
 * sheet or content themselves to move from one verdict to the next.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/content_db.h"
#include "validate_fixture.h"

namespace qm {
namespace {

using test::ValidateFixture;

PerkDef perk(const std::string& id, const std::string& name, std::vector<std::string> exclusive = {}) {
    PerkDef p;
    p.id = id;
    p.name = name;
    p.exclusiveWith = std::move(exclusive);
    p.ranks.resize(1);
    return p;
}

// A strength of 0 leaves the list empty instead of adding an entry worth nothing.
Background background(const std::string& id, int32_t strength) {
    Background b;
    b.id = id;
    if (strength != 0) b.attributes = {{"str", strength}};
    return b;
}

struct CharacterChecks : ValidateFixture {
    CharacterChecks() {
        content.stats.attributes = {{"str", "Strength", "", 1, 10, 5}, {"wit", "Wits", "", 1, 10, 5}};
        content.stats.skills = {{"talk", "Talk", "", 0, 300, 10}, {"guns", "Guns", "", 0, 300, 10}};
        // On top of the default 5, strength comes to 5 for clerk, 8 for scav and 12 for giant,
        // which is already past the maximum of 10.
        content.config.backgrounds = {background("clerk", 0), background("scav", 3), background("giant", 7)};
        Progression& p = content.config.progression;
        p.attributePoints = 3;
        p.tagCount = 2;
        p.traits = {"brave", "timid", "lucky"};
        p.traitCount = 2;
        p.skillCap = 50;
        // Only brave lists the clash with timid, so the check has to look from both sides. tough
        // is a perk but not among the traits above.
        for (const PerkDef& def : {perk("brave", "Brave", {"timid"}), perk("timid", "Timid"), perk("lucky", "Lucky"),
                                   perk("tough", "Tough")})
            content.perks.emplace(def.id, def);
        LookGroup hair{"hair", "Hair", {{"short", "Short"}, {"long", "Long"}}};
        // With no options in this group, no explicit look can pass in this fixture; leaving the
        // look empty still does.
        LookGroup build{"build", "Build", {}};
        content.config.playerLook.groups = {hair, build};
    }
    // Name, look, tags and traits stay empty, which the checks accept, so a refusal comes from
    // what the test adds.
    static cmd::ChooseBackground pick(const std::string& bg, std::vector<StatValue> attributes = {}) {
        cmd::ChooseBackground c;
        c.background = bg;
        c.attributes = std::move(attributes);
        return c;
    }
};

TEST_F(CharacterChecks, ChoosePerkNeedsAPickAndAPerkThatCanBeTaken) {
    EXPECT_EQ(why(cmd::ChoosePerk{"tough"}), "no perk pick available");
    me().sheet->perkPicks = 1;
    // Asking does not spend the pick, so the refusals that follow are not about a missing one.
    EXPECT_EQ(why(cmd::ChoosePerk{"tough"}), "ok");
    EXPECT_EQ(why(cmd::ChoosePerk{"fast"}), "unknown perk");
    EXPECT_EQ(why(cmd::ChoosePerk{"brave"}), "a trait: picked at the start or never");
    me().sheet.reset();
    EXPECT_EQ(why(cmd::ChoosePerk{"tough"}), "player has no character sheet");
}

TEST_F(CharacterChecks, AttributesAreJudgedWithTheBackgroundAndEveryEntryTogether) {
    struct Case {
        cmd::ChooseBackground command;
        const char* want;
    };
    // Entries for the same attribute are summed before the range is judged: scav with 1 and 2
    // gives 8 + 3 = 11 and fails. For giant, -1 lowers 12 to 11 and passes although still too
    // high, while -1 and 2 raise it to 13 and fail. Negative entries also pay back points: -2 + 5
    // = 3.
    for (const Case& c : std::vector<Case>{
             {pick("clerk"), "ok"},
             {pick("nobody"), "no such background"},
             {pick("clerk", {{"luck", 1}}), "no such attribute"},
             {pick("clerk", {{"str", 3}}), "ok"},
             {pick("clerk", {{"str", 6}}), "Strength out of range"},  // before the points are counted
             {pick("scav", {{"str", 2}}), "ok"},                      // 5 + 3 + 2 = 10
             {pick("scav", {{"str", 1}, {"str", 2}}), "Strength out of range"},
             {pick("scav", {{"wit", 1}, {"str", 1}, {"str", 2}}), "Strength out of range"},
             // The background alone makes 12: only entries pushing further past the top are refused.
             {pick("giant"), "ok"},
             {pick("giant", {{"wit", 2}}), "ok"},
             {pick("giant", {{"str", -1}}), "ok"},
             {pick("giant", {{"str", -1}, {"str", 2}}), "Strength out of range"},
             {pick("clerk", {{"wit", -4}}), "ok"},  // down to the floor of 1
             {pick("clerk", {{"wit", -5}}), "Wits out of range"},
             {pick("clerk", {{"str", 2}, {"wit", 2}}), "too many attribute points"},
             {pick("clerk", {{"str", -2}, {"wit", 5}}), "ok"},  // 3 points in all
         })
        EXPECT_EQ(why(c.command), c.want) << c.command.background << " " << c.command.attributes.size();
}

TEST_F(CharacterChecks, OwnValuesCountAndTheChoiceIsMadeOnce) {
    // The sheet's own 9 replaces the default 5, so one more reaches 10 and two more go over.
    me().sheet->attributes = {{"str", 9}};
    EXPECT_EQ(why(pick("clerk", {{"str", 1}})), "ok");
    EXPECT_EQ(why(pick("clerk", {{"str", 2}})), "Strength out of range");
    me().sheet->background = "clerk";
    EXPECT_EQ(why(pick("clerk")), "already chosen");
}

TEST_F(CharacterChecks, NameLookTagsAndTraits) {
    struct Case {
        const char* what;
        std::function<void(cmd::ChooseBackground&)> edit;
        const char* want;
    };
    // Several rows break two rules to fix the order. Three tags with a repeat fail on the count,
    // not the repeat, and do so before the long name is noticed; three traits fail on the count
    // before the clash between timid and brave. A wrong hair is reported before the build group,
    // which would fail too.
    const std::vector<Case> cases{
        {"twenty bytes", [](auto& c) { c.name = std::string(20, 'a'); }, "ok"},
        {"twenty-one bytes", [](auto& c) { c.name = std::string(21, 'a'); }, "name too long"},
        {"a brace", [](auto& c) { c.name = "Al{x}"; }, "name has a character that won't print"},
        {"a high byte", [](auto& c) { c.name = "Z\xc3\xa9"; }, "name has a character that won't print"},
        {"a tab", [](auto& c) { c.name = "a\tb"; }, "name has a character that won't print"},
        {"a tilde and a space", [](auto& c) { c.name = "~ Ann"; }, "ok"},
        {"too many tags", [](auto& c) { c.tags = {"talk", "guns", "talk"}; }, "too many tagged skills"},
        {"too many tags before a long name",
         [](auto& c) {
             c.tags = {"talk", "guns", "talk"};
             c.name = std::string(30, 'a');
         },
         "too many tagged skills"},
        {"short look", [](auto& c) { c.look = {"short"}; }, "look doesn't match config.playerLook"},
        {"wrong hair", [](auto& c) { c.look = {"curly", "any"}; }, "no such Hair"},
        {"a group with no options", [](auto& c) { c.look = {"long", "any"}; }, "no such Build"},
        {"unknown tag", [](auto& c) { c.tags = {"talk", "lasers"}; }, "no such skill"},
        {"twice tagged", [](auto& c) { c.tags = {"guns", "guns"}; }, "tagged twice"},
        {"two tags", [](auto& c) { c.tags = {"guns", "talk"}; }, "ok"},
        {"three traits", [](auto& c) { c.traits = {"lucky", "timid", "brave"}; }, "too many traits"},
        {"not a trait", [](auto& c) { c.traits = {"tough"}; }, "no such trait"},
        {"twice picked", [](auto& c) { c.traits = {"lucky", "lucky"}; }, "trait picked twice"},
        {"brave then timid", [](auto& c) { c.traits = {"brave", "timid"}; }, "Brave doesn't go with that"},
        {"timid then brave", [](auto& c) { c.traits = {"timid", "brave"}; }, "Brave doesn't go with that"},
        {"two that agree", [](auto& c) { c.traits = {"lucky", "brave"}; }, "ok"},
    };
    for (const Case& c : cases) {
        // A fresh command for every row, so one edit can't carry over into the next.
        cmd::ChooseBackground command = pick("clerk");
        c.edit(command);
        EXPECT_EQ(why(command), c.want) << c.what;
    }
}

TEST_F(CharacterChecks, RaiseSkillSpendsOnlyWhatIsThereUpToTheCap) {
    me().sheet->skillPoints = 5;
    me().sheet->skills = {{"talk", 49}};
    EXPECT_EQ(why(cmd::RaiseSkill{"talk", 5}), "ok");  // past the cap is the applier's to trim
    EXPECT_EQ(why(cmd::RaiseSkill{"talk", 6}), "not enough skill points");
    EXPECT_EQ(why(cmd::RaiseSkill{"talk", 0}), "not enough skill points");
    EXPECT_EQ(why(cmd::RaiseSkill{"lasers", 1}), "no such skill");
    // The cap of 50 from the progression applies here, well below the skill's own maximum of 300.
    me().sheet->skills = {{"talk", 50}};
    EXPECT_EQ(why(cmd::RaiseSkill{"talk", 1}), "already at the top");
    // Worn bonuses do not count against the cap.
    me().sheet->skills = {{"talk", 45}};
    // 45 + 10 would be 55, past the cap of 50, but only the 45 on the sheet is compared.
    me().sheet->worn = {{"talk", 10}};
    EXPECT_EQ(why(cmd::RaiseSkill{"talk", 1}), "ok");
    EXPECT_EQ(why(cmd::RaiseSkill{"guns", 1}), "ok");  // the default of 10
}

}  // namespace
}  // namespace qm
