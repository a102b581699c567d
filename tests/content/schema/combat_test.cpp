/*
 * Checks the reading of the combat section: CombatRules with its unarmed Attack, its body plans
 * and their zones, and the optional KnockoutRules. The field tables are checked first, both for
 * key order and for which rows carry the omitWhenDefault flag. The other tests read JSON through
 * readInto and compare diagnostics and records. Defaults are central: a key that is missing or
 * refused leaves the value the record started with, and for unarmed that is not the default of a
 * plain Attack.
 */
#include "content/schema/combat.h"
#include "content/schema/combat_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;
using Keys = std::vector<std::string_view>;

// Walks the field table of R and collects, in table order, the keys whose omitWhenDefault flag is
// set. The generic lambda is needed because the rows may differ in type from field to field.
template <class R>
Keys omittedKeys() {
    Keys out;
    visitFields<R>([&](const auto& row) {
        if (row.rules.omitWhenDefault) out.push_back(row.key);
    });
    return out;
}

TEST(CombatRules, TableShapes) {
    EXPECT_EQ(readFieldKeys(kCombatRulesFields),
              (Keys{"hpBase", "hpPerConstitution", "hpPerLevel", "regenTicks", "apBase", "apMin", "apMax",
                    "moveApCost", "hitBonus", "critPercent", "critDamagePercent", "scalePercent",
                    "scaleSkillPerLevel", "critStyleTier", "coverPenalty", "darkPenalty", "darkAt", "litRange",
                    "styleChance", "rangePenalty", "minHitChance", "maxHitChance", "unarmed", "aiDelayTicks",
                    "escapeRange", "bloodDecal", "blastDecal", "aimedApCost", "bodyPlans", "restraint",
                    "knockout"}));
    // Keys in the table but not in this list, such as hpBase or unarmed, do not carry the flag. A
    // new row has to be placed in the first list and, if flagged, in this one too.
    EXPECT_EQ(omittedKeys<CombatRules>(),
              (Keys{"regenTicks", "critPercent", "critDamagePercent", "scalePercent", "scaleSkillPerLevel",
                    "critStyleTier", "coverPenalty", "darkPenalty", "darkAt", "litRange", "styleChance",
                    "escapeRange", "bloodDecal", "blastDecal", "bodyPlans", "restraint", "knockout"}));
    EXPECT_EQ(readFieldKeys(kAttackFields),
              (Keys{"skill", "apCost", "damageMin", "damageMax", "range", "accuracy", "held", "sound",
                    "blastRadius", "thrown", "killStyle", "fx", "crit", "ammo", "pierce", "stunAp", "nonLethal"}));
    // 17 keys less the six from skill to accuracy leave 11; together with the check on the first
    // key this pins where the flagged part begins.
    EXPECT_EQ(omittedKeys<Attack>().size(), 11u);  // every key from "held" on
    EXPECT_EQ(omittedKeys<Attack>().front(), "held");
    EXPECT_EQ(readFieldKeys(kBodyPlanFields), (Keys{"id", "zones"}));
    EXPECT_EQ(readFieldKeys(kBodyZoneFields),
              (Keys{"id", "name", "hitModifier", "damagePercent", "apLoss", "disarm", "atX", "atY"}));
    EXPECT_EQ(omittedKeys<BodyZone>(), (Keys{"apLoss", "disarm"}));
    EXPECT_EQ(readFieldKeys(kKnockoutRulesFields), (Keys{"when", "line", "effects"}));
    EXPECT_EQ(omittedKeys<KnockoutRules>().size(), 3u);
}

// Every default of the combat section written out in full: reading it over a default-built record must
// change nothing, so the record's defaults are exactly these numbers.
constexpr const char* kAllDefaults = R"({
  "hpBase":15,"hpPerConstitution":3,"hpPerLevel":3,"regenTicks":0,"apBase":5,"apMin":6,"apMax":10,
  "moveApCost":1,"hitBonus":0,"critPercent":0,"critDamagePercent":200,"scalePercent":0,"scaleSkillPerLevel":2,
  "critStyleTier":0,"coverPenalty":0,"darkPenalty":0,"darkAt":200,"litRange":2,"styleChance":0,
  "rangePenalty":4,"minHitChance":5,"maxHitChance":95,
  "unarmed":{"skill":"","apCost":3,"damageMin":1,"damageMax":3,"range":1,"accuracy":0,"held":"","sound":"",
             "blastRadius":0,"thrown":false,"killStyle":"","fx":"","crit":0,"ammo":"","pierce":0,"stunAp":0,
             "nonLethal":false},
  "aiDelayTicks":12,"escapeRange":7,"bloodDecal":"","blastDecal":"","aimedApCost":1,"bodyPlans":[],
  "restraint":"","knockout":null})";

TEST(CombatRules, EmptyObjectGivesEveryDefault) {
    CombatRules combat;
    EXPECT_TRUE(readInto(readCombatRules, "{}", combat, "combat").empty());
    EXPECT_EQ(combat, CombatRules{});

    // 31 is the number of keys in kCombatRulesFields, so a new field that is not added to
    // kAllDefaults is noticed once the key list above has grown. The parser's count takes in
    // top-level keys only; the keys of unarmed are not part of it.
    EXPECT_EQ(test::parseOrFail(kAllDefaults).size(), 31u);
    // Reads over the already default record, so a default that differs from the written text
    // breaks the comparison that follows. The null for knockout is accepted silently and leaves it
    // absent.
    EXPECT_TRUE(readInto(readCombatRules, kAllDefaults, combat, "combat").empty());
    EXPECT_EQ(combat, CombatRules{});
}

TEST(CombatRules, UnarmedDiffersFromADefaultBuiltWeapon) {
    Attack weapon;
    EXPECT_TRUE(readInto(readAttack, "{}", weapon, "weapon").empty());
    EXPECT_EQ(weapon.apCost, 4);
    EXPECT_EQ(weapon.damageMin, 1);
    EXPECT_EQ(weapon.damageMax, 4);
    EXPECT_EQ(weapon.range, 1);
    // A plain Attack costs 4 and deals 1 to 4, while the unarmed attack inside CombatRules starts
    // at cost 3 and 1 to 3.
    EXPECT_NE(weapon, CombatRules{}.unarmed);

    CombatRules combat;
    // unarmed is read over the values CombatRules gave it. With only apCost given, damageMax stays
    // 3; building a fresh Attack first would make it 4.
    EXPECT_TRUE(readInto(readCombatRules, R"({"unarmed":{"apCost":2}})", combat, "combat").empty());
    EXPECT_EQ(combat.unarmed.apCost, 2);
    EXPECT_EQ(combat.unarmed.damageMin, 1);
    EXPECT_EQ(combat.unarmed.damageMax, 3);
    EXPECT_EQ(combat.unarmed.range, 1);
}

TEST(CombatRules, ValuesAndTypeErrors) {
    CombatRules combat;
    // apMin 20 is above apMax 1, and still there is no message: the reader checks types and
    // integer range, not how fields relate to each other.
    EXPECT_TRUE(readInto(readCombatRules, R"({"hitBonus":250,"apMin":20,"apMax":1,"unarmed":{"skill":""}})", combat)
                    .empty());
    EXPECT_EQ(combat.hitBonus, 250);
    EXPECT_EQ(combat.apMin, 20);
    EXPECT_EQ(combat.unarmed.skill, "");

    // Clears the values of the first read, because the comparison with CombatRules{} below holds
    // only if the refused values are the sole input.
    combat = CombatRules{};
    // thrown stands before damageMax in the text but after it in the errors, which follow the
    // table. 4294967296 is 2 to the power 32, too big for a 32-bit integer, and the 1 is not taken
    // as true.
    EXPECT_EQ(readInto(readCombatRules,
                       R"({"hitBonus":2.5,"unarmed":{"thrown":1,"damageMax":4294967296},"bloodDecal":3})", combat,
                       "combat"),
              (Lines{
                  "error: combat.hitBonus: expected an integer, got number",
                  "error: combat.unarmed.damageMax: number 4294967296 is out of range",
                  "error: combat.unarmed.thrown: expected true or false, got number",
                  "error: combat.bloodDecal: expected an id string, got number",
              }));
    EXPECT_EQ(combat, CombatRules{});

    // A root of the wrong type gives a single error and no field is read.
    EXPECT_EQ(readInto(readCombatRules, "[]", combat, "combat"),
              (Lines{"error: combat: expected an object, got array"}));
    EXPECT_EQ(combat, CombatRules{});
}

TEST(CombatRules, FourProblemsInTheirOrder) {
    CombatRules combat;
    // hpbase stands second in the text but is reported last, since stray keys of the outer object
    // wait until its known keys, with unarmed among them, are done. The stray rnage belongs to
    // unarmed and so comes earlier.
    EXPECT_EQ(readInto(readCombatRules, R"({"hpBase":"15","hpbase":15,"unarmed":{"range":1.5,"rnage":2}})", combat,
                       "combat"),
              (Lines{
                  "error: combat.hpBase: expected an integer, got string",
                  "error: combat.unarmed.range: expected an integer, got number",
                  "warning: combat.unarmed.rnage: unknown key, ignored (typo?)",
                  "warning: combat.hpbase: unknown key, ignored (typo?)",
              }));
    EXPECT_EQ(combat.hpBase, 15);
    EXPECT_EQ(combat.unarmed.range, 1);
}

// The same three keys in opposite orders must give equal records, so no field may depend on
// another having been read before it.
TEST(CombatRules, DocumentOrderChangesNothing) {
    CombatRules inOrder, reversed;
    readInto(readCombatRules, R"({"hpBase":20,"litRange":4,"styleChance":30})", inOrder);
    readInto(readCombatRules, R"({"styleChance":30,"litRange":4,"hpBase":20})", reversed);
    EXPECT_EQ(inOrder, reversed);
    EXPECT_EQ(reversed.styleChance, 30);
    EXPECT_EQ(reversed.hpBase, 20);
}

TEST(CombatRules, BodyPlansAndZones) {
    CombatRules combat;
    // Five plans, each for its own case: complete zones, bad values inside a zone, a zone that is
    // no object, missing zones, and zones of the wrong type.
    const Lines lines = readInto(readCombatRules,
                                 R"({"bodyPlans":[
                                       {"id":"human","zones":[{"id":"head","name":"Head"},
                                                              {"id":"legs","name":"Legs","apLoss":2,
                                                               "disarm":true,"hitModifier":-95,
                                                               "damagePercent":50,"atX":40,"atY":90}]},
                                       {"id":"dog","zones":[{"name":7,"atx":3,"atX":"10"}]},
                                       {"id":"crab","zones":[5,{}]},
                                       {"id":"ghost"},
                                       {"id":"rock","zones":{}}]})",
                                 combat, "combat");
    // atx and atX are separate keys: the first is a stray warning, the second a type error, and
    // the error comes first because known keys are handled before stray ones.
    EXPECT_EQ(lines, (Lines{
                         "error: combat.bodyPlans[1].zones[0].name: expected a string, got number",
                         "error: combat.bodyPlans[1].zones[0].atX: expected an integer, got string",
                         "warning: combat.bodyPlans[1].zones[0].atx: unknown key, ignored (typo?)",
                         "error: combat.bodyPlans[2].zones[0]: expected an object, got number",
                         "error: combat.bodyPlans[4].zones: expected an array, got object",
                     }));
    ASSERT_EQ(combat.bodyPlans.size(), 5u);
    EXPECT_EQ(combat.bodyPlans[0].id, "human");  // the first plan stays the default one
    const BodyZone& head = combat.bodyPlans[0].zones[0];
    // Only id and name were given, so the rest are the defaults: no hit change, 100 percent
    // damage, no AP loss, no disarm, and position 50, 50.
    EXPECT_EQ(head, (BodyZone{"head", "Head", 0, 100, 0, false, 50, 50}));
    EXPECT_EQ(combat.bodyPlans[0].zones[1], (BodyZone{"legs", "Legs", -95, 50, 2, true, 40, 90}));
    // Both the 5 and the {} become zones; only the 5 is reported.
    ASSERT_EQ(combat.bodyPlans[2].zones.size(), 2u);
    EXPECT_EQ(combat.bodyPlans[2].zones[0], BodyZone{});
    // Missing zones are silent and zones given as an object are an error, but both plans stay in
    // the list with no zones.
    EXPECT_TRUE(combat.bodyPlans[3].zones.empty());
    EXPECT_TRUE(combat.bodyPlans[4].zones.empty());

    // An empty array is a real value: it removes the five plans read above, which leaving the key
    // out would not do.
    EXPECT_TRUE(readInto(readCombatRules, R"({"bodyPlans":[]})", combat).empty());
    EXPECT_TRUE(combat.bodyPlans.empty());
}

TEST(CombatRules, KnockoutRules) {
    CombatRules combat;
    EXPECT_TRUE(readInto(readCombatRules, R"({"knockout":null})", combat).empty());
    // Null means no knockout rules at all, while {} in the next step means rules that are present
    // with everything at its default.
    EXPECT_FALSE(combat.knockout.has_value());

    EXPECT_TRUE(readInto(readCombatRules, R"({"knockout":{}})", combat).empty());
    ASSERT_TRUE(combat.knockout.has_value());
    EXPECT_FALSE(combat.knockout->when.has_value());
    EXPECT_EQ(combat.knockout->line, "");
    EXPECT_EQ(combat.knockout->effects, Effects{});

    EXPECT_EQ(readInto(readCombatRules, R"({"knockout":true})", combat, "combat"),
              (Lines{"error: combat.knockout: expected an object, got boolean"}));
    // A wrong type still leaves the optional filled with default rules. The comparison would fail
    // on an absent optional, so it checks presence too.
    EXPECT_EQ(combat.knockout, KnockoutRules{});

    EXPECT_EQ(readInto(readCombatRules,
                       R"({"knockout":{"when":{"onMap":"mine","gte":"x"},"line":"Out cold.",
                                       "effects":{"passHours":8,"travel":{"map":"cells","spawn":"cot"}},"mood":1}})",
                       combat, "combat"),
              (Lines{
                  "error: combat.knockout.when.gte: expected an integer, got string",
                  "warning: combat.knockout.mood: unknown key, ignored (typo?)",
              }));
    // The bad gte costs only itself: the condition is kept with its onMap value.
    ASSERT_TRUE(combat.knockout->when.has_value());
    EXPECT_EQ(combat.knockout->when->onMap, "mine");
    EXPECT_EQ(combat.knockout->line, "Out cold.");
    EXPECT_EQ(combat.knockout->effects.passHours, 8);
    // The text sets passHours and travel, so flashMs keeps its starting value of 600.
    EXPECT_EQ(combat.knockout->effects.flashMs, 600);
    EXPECT_EQ(combat.knockout->effects.travel, (TravelEffect{"cells", "cot"}));

    // A second read replaces the rules whole: the earlier condition does not survive.
    EXPECT_TRUE(readInto(readCombatRules, R"({"knockout":{"line":"Down."}})", combat).empty());
    EXPECT_FALSE(combat.knockout->when.has_value());
    EXPECT_EQ(combat.knockout->effects, Effects{});
}

// Calls the readers of the smaller records directly, where the root path given, such as "k", is
// the whole path of an error on the value itself.
TEST(CombatRules, NamedReaders) {
    // One zone is present beforehand, so the size check shows that a refused value keeps the list.
    std::vector<BodyZone> zones{BodyZone{}};
    EXPECT_EQ(readInto(readBodyZones, "{}", zones, "zones"), (Lines{"error: zones: expected an array, got object"}));
    EXPECT_EQ(zones.size(), 1u);
    BodyPlan plan;
    EXPECT_TRUE(readInto(readBodyPlan, R"({"id":"p","zones":[{"id":"z","name":"Z"}]})", plan).empty());
    EXPECT_EQ(plan.zones.size(), 1u);
    std::optional<KnockoutRules> knockout;
    EXPECT_EQ(readInto(readOptionalKnockoutRules, "3", knockout, "k"),
              (Lines{"error: k: expected an object, got number"}));
    // The optional was absent before the read, so the refused 3 is what made it present, with
    // default rules.
    EXPECT_EQ(knockout, KnockoutRules{});
}

}  // namespace
}  // namespace qm
