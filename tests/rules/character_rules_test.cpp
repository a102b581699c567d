/*
 * Checks how a character sheet and the content's stat and perk definitions combine into effective
 * numbers. The tests fill the sheet's lists by hand or through addPerk and then call the free
 * functions that read them, such as effectiveSkill and perkTotals. Base values come first, then
 * the bonuses from worn items, doses and perks, then the rules for folding several perks into one
 * total. Perks on the sheet must stay sorted by id, since both the rank lookup and the order of
 * folding depend on it.
 */
#include "rules/character_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/content_db.h"

namespace qm {
namespace {

// Each element becomes one rank, the first being rank 1, with empty texts and a default condition.
// The vector is the function's own copy, so moving the effects out of it leaves the caller's
// values intact.
PerkDef perkWithRanks(const std::string& id, std::vector<PerkEffects> ranks) {
    PerkDef def;
    def.id = id;
    def.name = "Perk " + id;
    for (PerkEffects& e : ranks) def.ranks.push_back({"", "", Condition{}, std::move(e)});
    return def;
}

// "str" is deliberately the id of both an attribute and a skill, so that a lookup which mixes up
// the two kinds shows in the numbers.
struct SheetFixture : ::testing::Test {
    ContentDB content;
    CharacterSheet sheet;

    SheetFixture() {
        content.stats.attributes = {{"str", "Strength", "", 1, 10, 5}, {"agi", "Agility", "", 1, 10, 4}};
        content.stats.skills = {{"guns", "Guns", "", 0, 100, 10}, {"str", "Skill named str", "", 0, 100, 0}};
        sheet = newCharacterSheet(content.stats);
    }
    // Sorts after each insertion, so tests may add perks in any order. Adding the same id twice
    // would leave two entries on the sheet, because nothing here looks for an existing one.
    void addPerk(const PerkDef& def, int32_t rank) {
        content.perks[def.id] = def;
        sheet.perks.push_back({def.id, rank});
        std::sort(sheet.perks.begin(), sheet.perks.end(),
                  [](const SheetPerk& a, const SheetPerk& b) { return a.perk < b.perk; });
    }
};

TEST_F(SheetFixture, NewSheetTakesEveryDefaultInDocumentOrder) {
    EXPECT_EQ(sheet.level, 1);
    EXPECT_EQ(sheet.xp, 0);
    EXPECT_EQ(sheet.attributes, (std::vector<StatValue>{{"str", 5}, {"agi", 4}}));
    EXPECT_EQ(sheet.skills, (std::vector<StatValue>{{"guns", 10}, {"str", 0}}));
    EXPECT_TRUE(sheet.perks.empty());
}

TEST_F(SheetFixture, BaseValueFallsBackToDefaultThenZero) {
    // With no stored values, "agi" comes from its definition, 4, and "luck", which has no
    // definition either, gives 0 instead of failing.
    sheet.attributes.clear();
    EXPECT_EQ(baseStatValue(sheet.attributes, content.stats.attributes, "agi"), 4);
    EXPECT_EQ(baseStatValue(sheet.attributes, content.stats.attributes, "luck"), 0);
    sheet.attributes = {{"agi", 9}, {"agi", 1}};
    EXPECT_EQ(baseStatValue(sheet.attributes, content.stats.attributes, "agi"), 9);  // first match
    EXPECT_EQ(effectiveAttribute(content, sheet, "luck"), 0);
}

// "bet" is a prefix of "beta" and would sort just before it, so a lookup that stops at the nearest
// entry without comparing the whole id would wrongly return 3.
TEST_F(SheetFixture, PerkRankUsesSortedList) {
    sheet.perks = {{"alpha", 1}, {"beta", 3}, {"gamma", 2}};
    EXPECT_EQ(sheet.perkRank("beta"), 3);
    EXPECT_EQ(sheet.perkRank("gamma"), 2);
    EXPECT_EQ(sheet.perkRank("bet"), 0);
    EXPECT_EQ(sheet.perkRank(""), 0);
}

// Only the distance from the pivot counts, so a low attribute lowers the skill: agility 3 against
// 5, times 2, takes 4 from 10 and leaves 6.
TEST_F(SheetFixture, AttributesFeedSkillsAroundThePivot) {
    content.config.progression.attributePivot = 5;
    content.config.progression.attributeSkills = {{"agi", "guns", 2}};
    sheet.attributes = {{"str", 5}, {"agi", 3}};
    sheet.skills = {{"guns", 10}};
    EXPECT_EQ(effectiveSkill(content, sheet, "guns"), 10 + (3 - 5) * 2);
    // A second link to the same skill counts as well; its attribute bonus goes in through the attribute.
    content.config.progression.attributeSkills.push_back({"str", "guns", 3});
    // The worn strength raises the attribute to 7, two over the pivot; times 3 that adds 6, for 12
    // in all.
    sheet.worn = {{"str", 2}};
    EXPECT_EQ(effectiveSkill(content, sheet, "guns"), 6 + (5 + 2 - 5) * 3);
}

TEST_F(SheetFixture, WornAndDosedMatchIdsWhateverTheKind) {
    // "str" is both an attribute and a skill: a worn entry raises both, a perk modifier only its own kind.
    sheet.worn = {{"str", 2}};
    sheet.dosed = {{"str", 1}, {"guns", 4}};
    PerkEffects e;
    // The fields are attribute, skill and amount, with the unused kind left empty. So 10 goes to
    // the skill "str" and 100 to the attribute, which gives 13 and 108.
    e.statModifiers = {{"", "str", 10}, {"str", "", 100}};
    addPerk(perkWithRanks("mod", {e}), 1);
    EXPECT_EQ(effectiveAttribute(content, sheet, "str"), 5 + 2 + 1 + 100);
    EXPECT_EQ(effectiveSkill(content, sheet, "str"), 0 + 2 + 1 + 10);
    EXPECT_EQ(effectiveSkill(content, sheet, "guns"), 10 + 4);
    // An empty id is nothing, not the sum of every modifier that leaves its attribute or skill empty.
    EXPECT_EQ(statBonus(content, sheet, "", true), 0);
    EXPECT_EQ(statBonus(content, sheet, "", false), 0);
}

TEST_F(SheetFixture, RanksOutsideThePerkGiveNothing) {
    PerkEffects a;
    a.maxHp = 5;
    PerkEffects b;
    b.maxHp = 7;
    addPerk(perkWithRanks("two", {a, b}), 3);  // held past the last rank: nothing at all, not the top rank
    EXPECT_EQ(perkTotals(content, sheet, "").maxHp, 0);
    EXPECT_TRUE(activePerkEffects(content, sheet).empty());
    sheet.perks = {{"two", 0}};
    EXPECT_EQ(perkTotals(content, sheet, "").maxHp, 0);
    // A perk with no definition is skipped without stopping the rest. Ranks do not add up: rank 2
    // gives its own 7, not 5 + 7.
    sheet.perks = {{"ghost", 1}, {"two", 2}};
    EXPECT_EQ(perkTotals(content, sheet, "").maxHp, 7);
}

// A bonus that names a skill counts only with that skill in hand: 10 + 20 percent damage with
// guns, 10 without. hitChance has no such limit here, so it is 7 both times.
TEST_F(SheetFixture, TotalsFoldSkillLimitedBonuses) {
    PerkEffects any;
    any.damagePercent = 10;
    any.apDiscount = 1;
    any.hitChance = 3;
    PerkEffects guns;
    guns.damagePercent = 20;
    guns.damageSkill = "guns";
    guns.apDiscount = 2;
    guns.apSkill = "guns";
    guns.freeFirstShot = "guns";
    guns.hitChance = 4;
    guns.firstHitHalved = true;
    addPerk(perkWithRanks("a_any", {any}), 1);
    addPerk(perkWithRanks("b_guns", {guns}), 1);

    const PerkTotals withGuns = perkTotals(content, sheet, "guns");
    EXPECT_EQ(withGuns.damagePercent, 30);
    EXPECT_EQ(withGuns.apDiscount, 3);
    EXPECT_TRUE(withGuns.freeFirstShot);
    EXPECT_EQ(withGuns.hitChance, 7);
    EXPECT_TRUE(withGuns.firstHitHalved);

    const PerkTotals bare = perkTotals(content, sheet, "");
    EXPECT_EQ(bare.damagePercent, 10);
    EXPECT_EQ(bare.apDiscount, 1);
    EXPECT_FALSE(bare.freeFirstShot);  // an empty skill in hand never matches
    EXPECT_EQ(bare.hitChance, 7);
}

// The perks are added out of order, but the sheet holds alpha, zeta, zzz. Folding in that order
// sets "talk", then "lie", and the empty value at the end changes nothing.
TEST_F(SheetFixture, FreeCheckOfTheLaterPerkInIdOrderWins) {
    PerkEffects first;
    first.freeCheck = "talk";
    PerkEffects second;
    second.freeCheck = "lie";
    addPerk(perkWithRanks("zeta", {second}), 1);
    addPerk(perkWithRanks("alpha", {first}), 1);
    addPerk(perkWithRanks("zzz", {PerkEffects{}}), 1);  // an empty freeCheck does not clear it
    EXPECT_EQ(perkTotals(content, sheet, "").freeCheck, "lie");
}

// The percentages of matching perks add up, 15 + 10, and one piercing perk is enough for the whole
// sum to pierce. An empty body id matches nothing.
TEST_F(SheetFixture, VsBodySumsMatchingRanks) {
    PerkEffects a;
    a.vsBody = "beast";
    a.vsBodyPercent = 15;
    PerkEffects b;
    b.vsBody = "beast";
    b.vsBodyPercent = 10;
    b.vsBodyPierce = true;
    PerkEffects c;
    c.vsBody = "robot";
    c.vsBodyPercent = 50;
    addPerk(perkWithRanks("a", {a}), 1);
    addPerk(perkWithRanks("b", {b}), 1);
    addPerk(perkWithRanks("c", {c}), 1);
    EXPECT_EQ(perkVsBody(content, sheet, "beast"), (VsBodyBonus{25, true}));
    EXPECT_EQ(perkVsBody(content, sheet, "robot"), (VsBodyBonus{50, false}));
    EXPECT_EQ(perkVsBody(content, sheet, ""), (VsBodyBonus{0, false}));
}

}  // namespace
}  // namespace qm
