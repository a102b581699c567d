/*
 * Checks how perk JSON becomes a PerkDef with its ranks, effects, stat bonuses and death flourish.
 * The tests feed text through readInto, which runs a reader on an existing target and returns the
 * formatted diagnostics. Since the target is not reset between calls, several tests read into the
 * same object twice to see what a later read replaces and what it leaves alone. Errors are
 * expected in the order of the key tables, not of the JSON text, which is why the table order is
 * pinned down first.
 */
#include "content/schema/perk.h"
#include "content/schema/perk_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using Keys = std::vector<std::string_view>;
using test::Lines;
using test::readInto;

TEST(PerkSchemaTest, TablesKeepTheirKeyOrder) {
    EXPECT_EQ(readFieldKeys(kPerkDefFields),
              (Keys{"schemaVersion", "id", "name", "description", "icon", "category", "exclusiveWith", "ranks"}));
    EXPECT_EQ(readFieldKeys(kPerkRankDefFields), (Keys{"name", "description", "requires", "effects"}));
    EXPECT_EQ(readFieldKeys(kPerkEffectsFields),
              (Keys{"statModifiers", "deathFlourish", "maxHp", "maxAp", "hitChance", "defense", "damagePercent",
                    "damageSkill", "apDiscount", "apSkill", "xpPercent", "healPercent", "regen", "freeFirstShot",
                    "freeCheck", "loneAp", "loneHit", "firstHitHalved", "vsBody", "vsBodyPercent",
                    "vsBodyPierce"}));
    EXPECT_EQ(readFieldKeys(kStatBonusFields), (Keys{"attribute", "skill", "amount"}));
    EXPECT_EQ(readFieldKeys(kDeathFlourishFields), (Keys{"chancePercent", "tier", "shakeAp"}));
}

TEST(PerkSchemaTest, EveryKeyReadsWithoutDiagnostics) {
    const char* text = R"({
        "schemaVersion": 1, "id": "steady", "name": "Steady", "description": "Calm hands", "icon": "steady_icon",
        "category": "identity", "exclusiveWith": ["jumpy"],
        "ranks": [{
            "name": "I", "description": "First", "requires": {"stat": "level", "gte": 4},
            "effects": {
                "statModifiers": [{"attribute": "grit", "skill": "guns", "amount": 2}],
                "deathFlourish": {"chancePercent": 20, "tier": 2, "shakeAp": 1},
                "maxHp": 5, "maxAp": 1, "hitChance": 3, "defense": 4, "damagePercent": 10, "damageSkill": "guns",
                "apDiscount": 1, "apSkill": "blades", "xpPercent": 15, "healPercent": 20, "regen": 1,
                "freeFirstShot": "guns", "freeCheck": "talk", "loneAp": 1, "loneHit": 5, "firstHitHalved": true,
                "vsBody": "machine", "vsBodyPercent": 50, "vsBodyPierce": true}}]})";
    // The text is parsed here as well as inside readInto, because the key check below needs the
    // raw JSON and not the finished record.
    const Json json = test::parseOrFail(text);
    const Json& effects = json["ranks"][0]["effects"];
    // A key added to one of these tables fails the test until the fixture text uses it too, which
    // keeps the claim in the test name true. The lists are checked through their element 0, so
    // that element must carry the full set of keys.
    for (const auto& missing : {test::keysMissingFrom(json, kPerkDefFields),
                                test::keysMissingFrom(json["ranks"][0], kPerkRankDefFields),
                                test::keysMissingFrom(effects, kPerkEffectsFields),
                                test::keysMissingFrom(effects["statModifiers"][0], kStatBonusFields),
                                test::keysMissingFrom(effects["deathFlourish"], kDeathFlourishFields)})
        EXPECT_EQ(missing, Keys{});
    PerkDef perk;
    EXPECT_EQ(readInto(readPerkDef, text, perk), Lines{});
    EXPECT_EQ(perk.category, PerkCategory::Identity);
    ASSERT_EQ(perk.ranks.size(), 1u);
    const PerkRankDef& rank = perk.ranks[0];
    EXPECT_EQ(rank.requirement.gte, 4);
    EXPECT_EQ(rank.effects.statModifiers, (std::vector<StatBonus>{{"grit", "guns", 2}}));
    EXPECT_EQ(rank.effects.deathFlourish, (DeathFlourish{20, 2, 1}));
    EXPECT_EQ(rank.effects.vsBody, "machine");
    EXPECT_TRUE(rank.effects.firstHitHalved && rank.effects.vsBodyPierce);
    EXPECT_EQ(rank.effects.vsBodyPercent, 50);
}

TEST(PerkSchemaTest, MinimalPerkKeepsDefaults) {
    PerkDef perk;
    EXPECT_EQ(readInto(readPerkDef, R"({"id": "p", "name": "P", "description": "D"})", perk), Lines{});
    EXPECT_EQ(perk.category, PerkCategory::Combat);
    EXPECT_TRUE(perk.ranks.empty());

    // A root that is not an object is reported once and the target stays as it was, here with the
    // name "kept". The message has no key in front because the path passed in is empty.
    PerkDef untouched;
    untouched.name = "kept";
    EXPECT_EQ(readInto(readPerkDef, "[]", untouched), (Lines{"error: expected an object, got array"}));
    EXPECT_EQ(untouched.name, "kept");
}

TEST(PerkSchemaTest, CategoryWords) {
    PerkDef perk;
    // Category words are case-sensitive, so "Combat" is refused although "combat" is allowed.
    EXPECT_EQ(readInto(readPerkDef, R"({"category": "Combat"})", perk),
              (Lines{"error: category: unknown value 'Combat' (allowed: combat, exploration, social, identity)"}));
    EXPECT_EQ(perk.category, PerkCategory::Combat);
    EXPECT_EQ(readInto(readPerkDef, R"({"category": "social"})", perk), Lines{});
    // The previous read set Social, so finding Social again afterwards shows that a wrong type
    // keeps the present value and does not fall back to the default, Combat.
    EXPECT_EQ(readInto(readPerkDef, R"({"category": 1})", perk),
              (Lines{"error: category: expected a string, got number"}));
    EXPECT_EQ(perk.category, PerkCategory::Social);
}

TEST(PerkSchemaTest, RanksAndFlourishDefaults) {
    PerkDef perk;
    // The exclusiveWith error comes first even though the text names ranks first, since fields are
    // read in table order.
    EXPECT_EQ(readInto(readPerkDef, R"({"ranks": ["x", {}], "exclusiveWith": [3]})", perk),
              (Lines{"error: exclusiveWith[0]: expected an id string, got number",
                     "error: ranks[0]: expected an object, got string"}));
    ASSERT_EQ(perk.ranks.size(), 2u);
    EXPECT_EQ(perk.ranks[0], PerkRankDef{});
    EXPECT_EQ(perk.ranks[1], PerkRankDef{});
    // The bad id leaves an empty string in its slot, so code that uses the list has to expect
    // empty entries.
    EXPECT_EQ(perk.exclusiveWith, (std::vector<std::string>{""}));

    struct Case {
        const char* flourish;
        Lines expected;
        std::optional<DeathFlourish> result;
    };
    // The three inputs separate absent from default: null leaves no flourish at all, {} gives a
    // present one with tier 1, and the number 5 is reported but still leaves a present default.
    const Case cases[] = {
        {"null", {}, std::nullopt},
        {"{}", {}, DeathFlourish{0, 1, 0}},
        {"5", {"error: ranks[0].effects.deathFlourish: expected an object, got number"}, DeathFlourish{0, 1, 0}},
    };
    for (const Case& c : cases) {
        PerkDef p;
        // A flourish present before is replaced whole.
        readInto(readPerkDef, R"({"ranks": [{"effects": {"deathFlourish": {"tier": 3}}}]})", p);
        const std::string again = std::string(R"({"ranks": [{"effects": {"deathFlourish": )") + c.flourish + "}}]}";
        EXPECT_EQ(readInto(readPerkDef, again, p), c.expected) << c.flourish;
        EXPECT_EQ(p.ranks.at(0).effects.deathFlourish, c.result) << c.flourish;
    }
}

TEST(PerkSchemaTest, EffectValuesReadAsWrittenOrKeepTheirDefault) {
    PerkEffects effects;
    // The path argument stands in for the parents of a nested record, so the messages read as if a
    // whole perk had been loaded. statModifiers is reported before maxHp because of the table
    // order, and the misspelt maxHP comes last, after the field errors.
    EXPECT_EQ(readInto(readPerkEffects, R"({"maxHP": 3, "firstHitHalved": 1, "maxHp": 1.5,
        "statModifiers": [{}, {"attribute": "grit", "skill": "guns"}, 4]})", effects, "ranks[0].effects"),
              (Lines{"error: ranks[0].effects.statModifiers[2]: expected an object, got number",
                     "error: ranks[0].effects.maxHp: expected an integer, got number",
                     "error: ranks[0].effects.firstHitHalved: expected true or false, got number",
                     "warning: ranks[0].effects.maxHP: unknown key, ignored (typo?)"}));
    EXPECT_EQ(effects.maxHp, 0);
    EXPECT_FALSE(effects.firstHitHalved);
    // An empty bonus and one without an amount are accepted silently, and the number 4 keeps a
    // slot as well, which makes three.
    EXPECT_EQ(effects.statModifiers.size(), 3u);

    EXPECT_EQ(readInto(readPerkEffects, R"({"maxHp": 500})", effects), Lines{});  // limits are validation's
    EXPECT_EQ(effects.maxHp, 500);
}

}  // namespace
}  // namespace qm
