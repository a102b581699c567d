/*
 * Checks the derived combat numbers by plain arithmetic, with no world and no random rolls. The
 * fixture names the constitution and reflex attributes in the config, and each test sets a few
 * rules or sheet fields, calls one function and compares it with a sum worked out by hand. Most of
 * the cases sit on a limit: clamps, rounding, empty attribute names and null sheets. Config
 * changes carry on to the later lines of the same test, so the order of the steps matters.
 */
#include "rules/combat_numbers.h"

#include <gtest/gtest.h>

#include "content/content_db.h"

namespace qm {
namespace {

struct CombatFixture : ::testing::Test {
    ContentDB content;
    CharacterSheet sheet;

    CombatFixture() {
        content.config.constitutionStat = "con";
        content.config.reflexStat = "ref";
        content.stats.attributes = {{"con", "Constitution", "", 1, 10, 5}, {"ref", "Reflexes", "", 1, 10, 4}};
        content.stats.skills = {{"guns", "Guns", "", 0, 200, 0}, {"melee", "Melee", "", 0, 200, 0}};
        sheet.attributes = {{"con", 5}, {"ref", 4}};
    }
    // ap and reduction work while the chem does; withdrawalAp is a signed change, so a loss is
    // passed as a negative number, and it applies while the habit goes unfed.
    void addChem(const std::string& id, int32_t ap, int32_t reduction, const std::string& addiction,
                 int32_t withdrawalAp) {
        ItemDef item;
        item.id = id;
        item.chem = ItemChem{};
        item.chem->ap = ap;
        item.chem->reduction = reduction;
        item.chem->addiction = addiction;
        item.chem->withdrawalAp = withdrawalAp;
        content.items[id] = item;
    }
};

// The perk's HP goes in before the percentage: 36 + 4 = 40, and half as much again is 60. Without
// a constitution attribute it is 25, and 37.5 rounds down to 37.
TEST_F(CombatFixture, MaxHpFromConstitutionLevelPerksAndCoopBonus) {
    sheet.level = 3;
    EXPECT_EQ(maxHp(content, sheet), 15 + 3 * 5 + 3 * 2);
    PerkDef tough;
    tough.id = "tough";
    tough.ranks.push_back({});
    tough.ranks[0].effects.maxHp = 4;
    content.perks["tough"] = tough;
    sheet.perks = {{"tough", 1}};
    sheet.bonusHpPercent = 50;
    EXPECT_EQ(maxHp(content, sheet), (36 + 4) * 150 / 100);
    content.config.constitutionStat.clear();  // an empty attribute counts 0
    EXPECT_EQ(maxHp(content, sheet), (15 + 6 + 4) * 150 / 100);
}

TEST_F(CombatFixture, ApPerTurnClampsThenAddsAndNeverDropsBelowOne) {
    EXPECT_EQ(apPerTurn(content, sheet), 7);  // 5 + 4 / 2
    sheet.attributes = {{"con", 5}, {"ref", 20}};
    EXPECT_EQ(apPerTurn(content, sheet), 10);  // apMax
    sheet.attributes = {{"con", 5}, {"ref", 0}};
    EXPECT_EQ(apPerTurn(content, sheet), 6);  // apMin
    // With the bounds crossed, std::clamp would be undefined, so the result of 12 pins down which
    // bound is applied last.
    content.config.combat.apMin = 12;  // above apMax: the lower bound wins
    EXPECT_EQ(apPerTurn(content, sheet), 12);

    // Reflexes are still 0, so the clamped value is 6. Withdrawal takes 5 after the clamp, and
    // thirst pushes the sum below zero; the final floor of 1 is separate from apMin, which would
    // have given 6.
    content.config.combat.apMin = 6;
    addChem("shakes", 0, 0, "jitter", -5);
    sheet.habits = {{"jitter", "shakes", 0}};
    sheet.parched = 2;
    content.config.upkeep.parchedAp = 10;
    EXPECT_EQ(apPerTurn(content, sheet), 1);
}

TEST_F(CombatFixture, ChemTotalsCountWorkingChemsAndUnfedHabits) {
    addChem("stim", 2, 0, "stims", -3);
    addChem("shell", 0, 4, "", 0);
    addChem("smoke", 0, 0, "smokes", -2);
    // "ghost" has no item definition, so neither the chem nor the habit tied to it adds anything.
    sheet.chems = {{"stim", 100}, {"shell", 100}, {"ghost", 100}};
    sheet.habits = {{"stims", "stim", 0}, {"smokes", "smoke", 0}, {"ghostly", "ghost", 0}};
    // stims is fed by the working stim; smokes is not, so its withdrawal counts.
    EXPECT_EQ(chemTotals(content, sheet), (ChemTotals{2 - 2, 4}));
    EXPECT_TRUE(isHabitSatisfied(content, sheet, sheet.habits[0]));
    EXPECT_FALSE(isHabitSatisfied(content, sheet, sheet.habits[1]));
}

TEST_F(CombatFixture, CritChanceStaysWithinZeroToFifty) {
    Attack attack;
    attack.skill = "guns";
    attack.crit = 7;
    content.config.combat.critPercent = 3;
    EXPECT_EQ(critChance(content, nullptr, attack, false), 10);
    // The flag in the last argument is worth 5 points here: 3 + 7 + 5.
    EXPECT_EQ(critChance(content, nullptr, attack, true), 15);
    attack.crit = -20;
    EXPECT_EQ(critChance(content, nullptr, attack, false), 0);

    content.config.attributeEffects.critStat = "ref";
    content.config.attributeEffects.critPerPoint = 2;
    attack.crit = 0;
    sheet.skills = {{"guns", 79}};
    // (4 - 5) x 2 from the attribute, (79 - 50) / 10 from the skill.
    EXPECT_EQ(critChance(content, &sheet, attack, false), -2 + 2 + 3);
    // The parts now add up to 95 (50 + 40 + 5, with -2 and +2 cancelling out), and the cap brings
    // that to 50.
    attack.crit = 40;
    content.config.combat.critPercent = 50;
    EXPECT_EQ(critChance(content, &sheet, attack, true), 50);
}

// Five points under the pivot at 18 each is 100 - 90, exactly the floor of 10. The next step, -89,
// gives 11 and shows that the floor does not cut in early. A weapon of another skill, or no melee
// attribute, leaves damage at 100 percent.
TEST_F(CombatFixture, MeleeDamagePercentNeverBelowTen) {
    AttributeEffects& fx = content.config.attributeEffects;
    fx.meleeStat = "con";
    fx.meleeSkill = "melee";
    Attack club;
    club.skill = "melee";
    Attack rifle;
    rifle.skill = "guns";
    fx.meleeDamagePerPoint = 18;
    sheet.attributes = {{"con", 0}};  // f = -90
    EXPECT_EQ(meleeDamagePercent(content, sheet, club), 10);
    fx.meleeDamagePerPoint = 1;
    content.config.progression.attributePivot = 89;  // f = -89
    EXPECT_EQ(meleeDamagePercent(content, sheet, club), 11);
    EXPECT_EQ(meleeDamagePercent(content, sheet, rifle), 100);
    fx.meleeStat.clear();
    EXPECT_EQ(meleeDamagePercent(content, sheet, club), 100);
}

TEST_F(CombatFixture, SteadinessAndStunResistance) {
    AttributeEffects& fx = content.config.attributeEffects;
    EXPECT_FALSE(isSteady(content, &sheet));
    fx.critStat = "ref";
    // Reflexes of 4 meet a threshold of 4, so reaching it is enough. A null sheet is never steady,
    // whatever the threshold.
    fx.steadyAt = 4;
    EXPECT_TRUE(isSteady(content, &sheet));
    EXPECT_FALSE(isSteady(content, nullptr));
    fx.steadyAt = 5;
    EXPECT_FALSE(isSteady(content, &sheet));

    EXPECT_EQ(stunApLoss(content, &sheet, 3), 3);
    fx.stunResistAt = 5;
    EXPECT_EQ(stunApLoss(content, &sheet, 3), 2);
    // Resistance takes one point off a stun but never turns a stun of 0 into -1, which would
    // amount to a gain.
    EXPECT_EQ(stunApLoss(content, &sheet, 0), 0);
    EXPECT_EQ(stunApLoss(content, nullptr, 3), 3);
    fx.stunResistAt = 6;
    EXPECT_EQ(stunApLoss(content, &sheet, 3), 3);
}

TEST_F(CombatFixture, AttributeOverPivotAndZones) {
    EXPECT_EQ(attributeOverPivot(content, sheet, "ref"), -1);
    // An empty name means no attribute, and gives 0 instead of 0 - 5 = -5.
    EXPECT_EQ(attributeOverPivot(content, sheet, ""), 0);
    BodyPlan plan{"human", {{"head", "Head"}, {"legs", "Legs"}}};
    ASSERT_NE(findZone(&plan, "legs"), nullptr);
    EXPECT_EQ(findZone(&plan, "legs")->name, "Legs");
    EXPECT_EQ(findZone(&plan, "tail"), nullptr);
    // Both a missing plan and an unknown zone id give null, so callers have to test the result
    // before using it.
    EXPECT_EQ(findZone(nullptr, "head"), nullptr);
}

}  // namespace
}  // namespace qm
