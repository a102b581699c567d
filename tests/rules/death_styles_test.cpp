/*
 * Puts dead guards in a small yard, adds a few death styles to the content and checks which style
 * a kill shows and what it does to the body, the ground and the onlookers. Most tests mark the
 * victim dead first, call styleDeath and read the Gore events through stylesShown(); killWithStyle
 * does the killing itself. A style is taken from the queue first, then from the weapon, then from
 * a weighted pick, and the tests set up these sources so that the result is known beforehand.
 * Events pile up in one vector, so tests that compare call by call clear it in between.
 */
#include "rules/death_styles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/rules/attack_fixture.h"

namespace qm {
namespace {

using test::eventsOf;

DeathStyleDef style(const std::string& id, int32_t tier = 1, int32_t weight = 10) {
    DeathStyleDef s;
    s.id = id;
    s.tier = tier;
    s.weight = weight;
    return s;
}

struct DeathStyleTest : ::testing::Test, test::Yard {
    std::vector<SimEvent> events;
    uint32_t victim = 0;

    DeathStyleTest() { victim = deadNpc("guard_1", {5, 4}); }
    // The guard is marked dead by hand, without the rules for dying, so what lands in events
    // afterwards comes from the styling call under test.
    uint32_t deadNpc(const std::string& instance, TilePos pos) {
        const uint32_t id = addNpc(instance, "guard", pos, 0);
        combat(id).dead = true;
        return id;
    }
    void addStyle(const DeathStyleDef& s) { content.deathStyles[s.id] = s; }
    // The flourish reaches the rules through a perk: rank 1 on the sheet stands for ranks[0] in
    // the content. The entity must already have a sheet, and its list of perks is replaced.
    void giveFlourish(uint32_t who, DeathFlourish f) {
        PerkDef perk;
        perk.id = "showman";
        perk.ranks.resize(1);
        perk.ranks[0].effects.deathFlourish = f;
        content.perks["showman"] = perk;
        entity(who).sheet->perks = {{"showman", 1}};
    }
    // Styles come back in the order of the kills; a plain kill adds no entry, so the list can be
    // shorter than the number of calls.
    std::vector<std::string> stylesShown() {
        std::vector<std::string> out;
        for (const auto& g : eventsOf<ev::Gore>(events)) out.push_back(g.style);
        return out;
    }
};

TEST(DeathStyleRules, RareStylesWeighAQuarterAndEffectsMustMatch) {
    struct Case {
        int32_t weight;
        bool rare;
        int32_t share;
    };
    // A rare style's weight is divided by four and rounded down: 20 gives 5, 8 gives 2, 7 gives 1.
    // The same 7 stays 7 when the style is not rare.
    for (const Case& c : {Case{20, true, 5}, Case{8, true, 2}, Case{7, true, 1}, Case{7, false, 7}}) {
        DeathStyleDef s = style("s", 1, c.weight);
        s.rare = c.rare;
        EXPECT_EQ(styleWeight(s), c.share) << c.weight << (c.rare ? " rare" : "");
    }
    // A style that lists effects needs one of them in the last argument; a high tier doesn't make
    // up for it.
    DeathStyleDef slash = style("cut");
    slash.fx = {"slash"};
    EXPECT_FALSE(styleFits(slash, 3, "", ""));
    EXPECT_TRUE(styleFits(slash, 1, "", "slash"));
    // The style's own tier is 1, yet it is refused at tier 2: being rare asks for tier 3.
    DeathStyleDef rare = style("rare", 1);
    rare.rare = true;
    EXPECT_FALSE(styleFits(rare, 2, "", ""));
    EXPECT_TRUE(styleFits(rare, 3, "", ""));
    DeathStyleDef guns = style("guns", 2);
    guns.skills = {"guns"};
    EXPECT_FALSE(styleFits(guns, 1, "guns", ""));
    EXPECT_FALSE(styleFits(guns, 2, "blades", ""));
    EXPECT_TRUE(styleFits(guns, 2, "guns", ""));
    // Such a style stays out of the general pick even at tier 3; a weapon has to name it, as the
    // pistol does in the next test.
    DeathStyleDef weaponOnly = style("only");
    weaponOnly.weaponOnly = true;
    EXPECT_FALSE(styleFits(weaponOnly, 3, "", ""));
}

TEST_F(DeathStyleTest, TheQueueComesFirstThenTheWeaponWithoutARoll) {
    DeathStyleDef apart = style("apart");
    // Kept out of the pick, "apart" can only come from the pistol here, while a pick could only
    // give "splat". That tells the two sources apart.
    apart.weaponOnly = true;
    addStyle(apart);
    addStyle(style("splat"));
    content.items["pistol"].weapon->killStyle = "apart";
    content.config.combat.styleChance = 100;
    // The second kill takes the unknown id off the queue and falls through to the weapon; the
    // third finds the queue empty.
    world.queuedDeathStyles = {"splat", "no_such_style"};
    const Pcg32 before = world.rng;

    world.styleDeath(content, victim, 1, false, events);
    const uint32_t second = deadNpc("guard_2", {6, 4});
    world.styleDeath(content, second, 1, false, events);
    const uint32_t third = deadNpc("guard_3", {7, 4});
    world.styleDeath(content, third, 1, false, events);

    EXPECT_EQ(stylesShown(), (std::vector<std::string>{"splat", "apart", "apart"}));
    EXPECT_TRUE(world.queuedDeathStyles.empty());
    EXPECT_EQ(world.rng, before);
    EXPECT_EQ(eventsOf<ev::Gore>(events)[0], (ev::Gore{static_cast<int32_t>(victim), 1, "splat"}));
}

TEST_F(DeathStyleTest, ACriticalKillTakesTheFlourishTierWhenHigher) {
    DeathStyleDef rare = style("rare_finish", 3);
    rare.rare = true;
    addStyle(rare);
    content.config.combat.critStyleTier = 2;

    world.styleDeath(content, victim, 1, true, events);
    EXPECT_TRUE(stylesShown().empty());  // tier 2 alone never reaches a rare style

    // The second number is the flourish's tier. The higher of 2 and 3 counts, which is just enough
    // for a rare style.
    giveFlourish(1, DeathFlourish{0, 3, 0});
    const uint32_t second = deadNpc("guard_2", {6, 4});
    world.styleDeath(content, second, 1, true, events);
    EXPECT_EQ(stylesShown(), (std::vector<std::string>{"rare_finish"}));
}

TEST_F(DeathStyleTest, WithoutAChanceOrASheetAKillIsPlain) {
    addStyle(style("splat"));
    const uint32_t killer = addNpc("guard_2", "guard", {6, 4}, 10);
    // First a killer with a blank sheet and no style chance set, then a chance of 100 and a
    // critical hit but no sheet: both leave the kill plain.
    entity(killer).sheet = CharacterSheet{};
    world.styleDeath(content, victim, killer, false, events);
    EXPECT_TRUE(events.empty());

    content.config.combat.styleChance = 100;
    entity(killer).sheet.reset();
    world.styleDeath(content, victim, killer, true, events);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(combat(victim).corpse.empty());
}

TEST_F(DeathStyleTest, ThePickIsWeightedOnTheVictimsOwnStream) {
    addStyle(style("a_light", 1, 1));
    addStyle(style("b_heavy", 1, 3));
    content.config.combat.styleChance = 100;
    for (uint64_t tick = 0; tick < 8; ++tick) {
        world.tick = tick;
        // The weights 1 and 3 add up to 4, so a draw of 0 means a_light and 1 to 3 mean b_heavy.
        // The pick must be the first number drawn from this stream; spending a draw on the chance
        // beforehand would shift the results.
        Pcg32 expected = rollStream(world.rng, tick, victim);
        const std::string want = expected.bounded(4) < 1 ? "a_light" : "b_heavy";
        events.clear();
        const Pcg32 before = world.rng;
        world.styleDeath(content, victim, 1, false, events);
        EXPECT_EQ(stylesShown(), (std::vector<std::string>{want})) << tick;
        // The stream is derived from the world's generator, the tick and the victim, so styling a
        // death must not advance the generator other rolls use.
        EXPECT_EQ(world.rng, before);
    }
}

TEST_F(DeathStyleTest, KnockbackStopsAtAWallAndStainsWhereTheBodyLands) {
    DeathStyleDef blast = style("blast");
    blast.knockbackTiles = 3;
    blast.decal = "palette.blood";
    blast.corpse = "flat";
    addStyle(blast);
    world.queuedDeathStyles = {"blast", "blast"};
    // The killer stands at (2,4), so the body flies along the row away from it. Three tiles would
    // end at (8,4); the wall at (7,4) stops it at (6,4).
    wall({7, 4});
    world.styleDeath(content, victim, 1, false, events);
    EXPECT_EQ(entity(victim).pos, (TilePos{6, 4}));
    EXPECT_EQ(combat(victim).corpse, "flat");
    ASSERT_EQ(world.decals.size(), 1u);
    EXPECT_EQ(world.decals[0], (Decal{"yard", {6, 4}, "palette.blood", "fx.gore"}));
    // The position is changed without a Moved event, so code that follows bodies by that event
    // won't see the throw.
    EXPECT_TRUE(eventsOf<ev::Moved>(events).empty());

    // On the killer's own tile there is no way to be thrown.
    const uint32_t under = deadNpc("guard_2", {2, 4});
    world.styleDeath(content, under, 1, false, events);
    EXPECT_EQ(entity(under).pos, (TilePos{2, 4}));
}

TEST_F(DeathStyleTest, APlayersFlourishShakesTheHostilesWhoSawIt) {
    world.queuedDeathStyles = {"splat", "splat"};
    addStyle(style("splat"));
    giveFlourish(1, DeathFlourish{0, 1, 2});
    content.stats.attributes = {{"nerve", "Nerve", "", 1, 10, 1}};
    content.config.attributeEffects.critStat = "nerve";
    content.config.attributeEffects.steadyAt = 5;
    // The penalty is what the witness carries beforehand, which lets a test start close to the
    // limit.
    auto witness = [&](const std::string& instance, TilePos pos, int32_t penalty) {
        const uint32_t id = addNpc(instance, "guard", pos, 10, true);
        combat(id).hostile = true;
        combat(id).apPenalty = penalty;
        return id;
    };
    // Starts at 2 and loses 2 more, but ends at 3, not 4: the penalty is capped. It stands 4 tiles
    // from the body, the one out of reach 6.
    const uint32_t shaken = witness("w1", {9, 4}, 2);
    const uint32_t far = witness("w2", {11, 4}, 0);
    const uint32_t steady = witness("w3", {5, 6}, 0);
    // Nerve 6 is at or above steadyAt 5, so this witness keeps its points.
    entity(steady).sheet->attributes = {{"nerve", 6}};
    const uint32_t calm = addNpc("w4", "guard", {5, 5}, 10);  // not hostile

    world.styleDeath(content, victim, 1, false, events);
    EXPECT_EQ(combat(shaken).apPenalty, 3);
    EXPECT_EQ(combat(far).apPenalty, 0);
    EXPECT_EQ(combat(steady).apPenalty, 0);
    EXPECT_EQ(combat(calm).apPenalty, 0);
    EXPECT_EQ(eventsOf<ev::Narration>(events),
              (std::vector<ev::Narration>{{"Somebody flinches, and loses a moment to it."}}));

    // Now two hostiles flinch, which selects the plural line; the one already at the cap still
    // counts.
    combat(calm).hostile = true;
    events.clear();
    world.styleDeath(content, victim, 1, false, events);
    EXPECT_EQ(eventsOf<ev::Narration>(events), (std::vector<ev::Narration>{{"They flinch. Nobody wants to be next."}}));
    EXPECT_EQ(combat(calm).apPenalty, 2);
}

TEST_F(DeathStyleTest, KillWithStyleKillsAndMarksTheBody) {
    DeathStyleDef burnt = style("burnt");
    burnt.decal = "palette.ash";
    burnt.corpse = "ash";
    // No killer is given, so there is no direction to throw the body in, and it stays at (6,4) in
    // spite of this value.
    burnt.knockbackTiles = 2;
    addStyle(burnt);
    const uint32_t a = addNpc("guard_2", "guard", {6, 4}, 10);
    const uint32_t b = addNpc("guard_3", "guard", {8, 4}, 10);

    world.killWithStyle(content, a, "burnt", events);
    EXPECT_TRUE(combat(a).dead);
    EXPECT_EQ(entity(a).pos, (TilePos{6, 4}));
    EXPECT_EQ(combat(a).corpse, "ash");
    EXPECT_EQ(eventsOf<ev::Gore>(events), (std::vector<ev::Gore>{{static_cast<int32_t>(a), 0, "burnt"}}));
    ASSERT_FALSE(world.decals.empty());
    EXPECT_EQ(world.decals.back(), (Decal{"yard", {6, 4}, "palette.ash", "fx.gore"}));

    events.clear();
    // An unknown style doesn't stop the kill; the body is dead, just without a Gore event.
    world.killWithStyle(content, b, "no_such_style", events);
    EXPECT_TRUE(combat(b).dead);
    EXPECT_TRUE(eventsOf<ev::Gore>(events).empty());

    // The dead stay dead: nothing happens a second time.
    events.clear();
    world.killWithStyle(content, b, "burnt", events);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace qm
