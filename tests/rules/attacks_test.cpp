/*
 * Plays single attacks through world.attack on the small yard and checks what they leave in the
 * world and in the event list. A test first bends the content (pistol, armour, perks, combat
 * rules), then places its NPCs, attacks, and reads combat state, inventories and events. Hit
 * chance is pinned to 100 or 0 in all but the last test, so results can be worked out by hand.
 * Critical and mostly-alive rolls come from side streams keyed by tick, and are steered by
 * choosing the tick just before the attack. Since events pile up across attacks, tests clear the
 * list before checking a later attack by itself.
 */
#include "rules/attacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/combat_numbers.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "tests/rules/attack_fixture.h"

namespace qm {
namespace {

using test::eventsOf;

// GoogleTest builds a new object for each TEST_F, so content, world and events start fresh and
// changes to the pistol or the rules cannot leak into another test. Inside one test they do last,
// which is why loops over cases reset what they touched.
struct AttackTest : ::testing::Test, test::Yard {
    std::vector<SimEvent> events;

    // Returns a reference into content, so edits take effect on the next attack. Inventories name
    // their weapon by id only, so an NPC that is handed "pistol" fires the edited one too.
    Attack& pistol() { return *content.items["pistol"].weapon; }
    // Equal ends leave one possible result for the damage roll: setDamage(7) makes the roll 7
    // before armour, perks or criticals change it.
    void setDamage(int32_t d) { pistol().damageMin = pistol().damageMax = d; }
    // Both bounds must drop to 0. The fixture sets both to 100, and a minimum left there would
    // still force a hit.
    void alwaysMiss() { content.config.combat.minHitChance = content.config.combat.maxHitChance = 0; }

    // Sets the tick to the first one on which the critical roll of the next attack (made after its one
    // damage draw) comes out as wanted.
    void crit(uint32_t attacker, uint32_t target, bool wanted) {
        const Entity& a = entity(attacker);
        // The chance has to be the one the attack itself will use, so it is built from the
        // attacker's own sheet and held weapon; an NPC without a sheet passes null. Set perks,
        // weapon and rules before calling this, and do not use it for aimed attacks, since the
        // last argument is false.
        const int32_t c = critChance(content, a.sheet ? &*a.sheet : nullptr, weaponAttack(content, a), false);
        sideRoll(critRollKey(attacker, target), c, wanted);
    }
    void sideRoll(uint32_t key, int32_t chance, bool wanted) {
        // Works on a copy, so the search leaves the world's own stream where it was. The copy then
        // makes the damage draw that the attack will make first, because the side stream is
        // derived from the state after it. The range must therefore match the weapon in use: call
        // setDamage before this, not after, and do not use it for another weapon with a different
        // range.
        Pcg32 afterDamage = world.rng;
        afterDamage.range(pistol().damageMin, pistol().damageMax);
        // At a chance of 50, a thousand ticks will in practice offer both outcomes. A chance of 0
        // or 100 can give only one of them, and asking for the other ends in the failure below.
        for (uint64_t tick = 0; tick < 1000; ++tick)
            if (rollStream(afterDamage, tick, key).chance(chance) == wanted) {
                world.tick = tick;
                return;
            }
        FAIL() << "no tick gives the roll wanted";
    }
    // Expects exactly one resolved attack in the list, so clear events between attacks. The check
    // is an EXPECT because ASSERT macros need a void function; the empty case then returns a
    // default value instead of reading past the end.
    ev::AttackResolved resolved() {
        auto all = eventsOf<ev::AttackResolved>(events);
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? ev::AttackResolved{} : all.back();
    }
};

// A roll of 3 at 150 percent is 4.5 and deals 4; a roll of 1 is 1.5 and deals 1. The plate takes
// 10, so had armour counted, the first case could not have dealt 4.
TEST_F(AttackTest, CriticalDamageIgnoresArmourAndRoundsDown) {
    content.config.combat.critPercent = 50;
    content.config.combat.critDamagePercent = 150;
    addArmour("plate", 10);
    struct Case {
        int32_t roll;
        int32_t dealt;
    };
    for (const Case& c : {Case{3, 4}, Case{1, 1}}) {
        SCOPED_TRACE(c.roll);
        // Drops the guard of the previous case and keeps the player. Entity ids go on counting, so
        // the new guard has another id and thus another critical roll key, and crit must search
        // again.
        world.entities.resize(1);
        const uint32_t guard = addNpc("guard_" + std::to_string(c.roll), "guard", {5, 4}, 30);
        entity(guard).inventory->armor = "plate";
        setDamage(c.roll);
        crit(1, guard, true);
        events.clear();
        world.attack(content, 1, guard, events);
        const ev::AttackResolved r = resolved();
        EXPECT_TRUE(r.critical);
        EXPECT_EQ(r.damage, c.dealt);
        EXPECT_EQ(combat(guard).hp, 30 - c.dealt);
    }
}

// A configured chance of 0 switches criticals off altogether: the pistol's own 40 must not bring
// them back. Forty ticks give the side roll many different outcomes, and at 3 damage a shot the
// guard's 1000 HP cannot run out on the way.
TEST_F(AttackTest, NoCriticalWithoutTheConfiguredChanceWhateverTheWeapon) {
    content.config.combat.critPercent = 0;
    pistol().crit = 40;
    const uint32_t guard = addNpc("guard_1", "guard", {5, 4}, 1000);
    for (uint64_t tick = 0; tick < 40; ++tick) {
        world.tick = tick;
        world.attack(content, 1, guard, events);
    }
    for (const auto& r : eventsOf<ev::AttackResolved>(events)) EXPECT_FALSE(r.critical);
}

// The vest takes 8 and the pistol pierces 2, so 6 comes off: a roll of 9 deals 3, while rolls of 5
// and 1 would fall below zero and deal the minimum of 1. With the perk against this body the
// armour is skipped, and 5 deals 5.
TEST_F(AttackTest, ArmourReductionLessPierceAtLeastOneUnlessAPerkIgnoresIt) {
    content.config.combat.bodyPlans = {BodyPlan{"human", {}}};
    PerkDef perk;
    perk.id = "anatomist";
    perk.ranks.resize(1);
    perk.ranks[0].effects.vsBody = "human";
    perk.ranks[0].effects.vsBodyPierce = true;
    content.perks["anatomist"] = perk;
    addArmour("vest", 8);
    pistol().pierce = 2;
    struct Case {
        int32_t roll;
        bool perk;
        int32_t dealt;
    };
    for (const Case& c : {Case{5, false, 1}, Case{5, true, 5}, Case{9, false, 3}, Case{1, false, 1}}) {
        SCOPED_TRACE(testing::Message() << c.roll << (c.perk ? " with the perk" : ""));
        world.entities.resize(1);
        // The player survives the resize, so a perk from the case before would still be held
        // without this.
        entity(1).sheet->perks.clear();
        if (c.perk) entity(1).sheet->perks = {{"anatomist", 1}};
        const uint32_t guard = addNpc("guard_" + std::to_string(world.nextEntityId), "guard", {5, 4}, 30);
        entity(guard).inventory->armor = "vest";
        setDamage(c.roll);
        events.clear();
        world.attack(content, 1, guard, events);
        EXPECT_EQ(resolved().damage, c.dealt);
    }
}

// Halving rounds down, so 7 becomes 3, and the second hit deals the full 7 because hitThisFight is
// now set. The guard needs a sheet, since that is where perks are kept.
TEST_F(AttackTest, FirstHitOfTheFightIsHalvedOnce) {
    PerkDef perk;
    perk.id = "thick_skin";
    perk.ranks.resize(1);
    perk.ranks[0].effects.firstHitHalved = true;
    content.perks["thick_skin"] = perk;
    const uint32_t guard = addNpc("guard_1", "guard", {5, 4}, 100, true);
    entity(guard).sheet->perks = {{"thick_skin", 1}};
    setDamage(7);
    world.attack(content, 1, guard, events);
    world.attack(content, 1, guard, events);
    auto hits = eventsOf<ev::AttackResolved>(events);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].damage, 3);
    EXPECT_EQ(hits[1].damage, 7);
    EXPECT_TRUE(combat(guard).hitThisFight);

    // Clearing the flag by hand arms the perk again. Half of 1 would round down to 0, but a hit
    // still deals at least 1.
    combat(guard).hitThisFight = false;
    setDamage(1);
    events.clear();
    world.attack(content, 1, guard, events);
    EXPECT_EQ(resolved().damage, 1);
}

TEST_F(AttackTest, SpendsTheCostTurnsTheAttackerAndCountsTheAttack) {
    const uint32_t guard = addNpc("guard_1", "guard", {2, 1}, 30);
    world.attack(content, 1, guard, events);
    EXPECT_EQ(combat(1).ap, 6);
    EXPECT_EQ(combat(1).attacksThisTurn, 1);
    EXPECT_EQ(entity(1).facing, Facing::North);

    // Nothing at all against a dead target or a missing one, not even the AP.
    combat(guard).dead = true;
    // The copy is taken after the guard is marked dead, so the comparison sees only what the two
    // refused attacks change. Id 99 belongs to no entity.
    const World before = world;
    events.clear();
    world.attack(content, 1, guard, events);
    world.attack(content, 1, 99, events);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(world, before);
}

// The guard's sheet is empty, so its constitution is the default of 6, which just reaches
// stunResistAt: a stun of 2 costs 1 AP.
TEST_F(AttackTest, StunsDoNotAddUpAndConstitutionTakesOneOff) {
    content.stats.attributes = {{"con", "Constitution", "", 1, 10, 6}};
    content.config.constitutionStat = "con";
    content.config.attributeEffects.stunResistAt = 6;
    pistol().stunAp = 2;
    const uint32_t guard = addNpc("guard_1", "guard", {5, 4}, 100, true);
    world.attack(content, 1, guard, events);
    EXPECT_EQ(combat(guard).apPenalty, 1);
    EXPECT_EQ(eventsOf<ev::Stunned>(events), (std::vector<ev::Stunned>{{static_cast<int32_t>(guard), 1}}));

    // The second stun is no greater than the penalty already standing, so the penalty stays at 1
    // instead of growing to 2, and no Stunned event is sent.
    events.clear();
    world.attack(content, 1, guard, events);
    EXPECT_EQ(combat(guard).apPenalty, 1);
    EXPECT_TRUE(eventsOf<ev::Stunned>(events).empty());
}

// The zone's own stun of 2 lands in full because this guard has no sheet to resist with. Disarming
// must clear the weapon slot and also take the item out of the inventory; otherwise the pistol
// would exist both there and on the ground.
TEST_F(AttackTest, AimedHitOnADisarmingZoneDropsTheWeapon) {
    const BodyZone arm{"arm", "Arm", 0, 100, 2, true};
    content.config.combat.bodyPlans = {BodyPlan{"human", {arm}}};
    const uint32_t guard = addNpc("guard_1", "guard", {5, 4}, 30);
    entity(guard).inventory->weapon = "pistol";
    entity(guard).inventory->items = {{"pistol", 1}};
    // A known counter makes the drop's id predictable: 7 gives "dropped_7", and the counter moves
    // on to 8 so that the next drop cannot share the id.
    world.nextDropId = 7;
    world.attack(content, 1, guard, events, &arm);

    EXPECT_EQ(resolved().zone, "arm");
    EXPECT_EQ(combat(1).ap, 10 - 4 - content.config.combat.aimedApCost);
    EXPECT_EQ(combat(guard).apPenalty, 2);
    EXPECT_TRUE(entity(guard).inventory->weapon.empty());
    EXPECT_TRUE(entity(guard).inventory->items.empty());
    ASSERT_EQ(world.ground.size(), 1u);
    const GroundItem& drop = world.ground[0];
    EXPECT_EQ(drop.id, "dropped_7");
    EXPECT_EQ(drop.map, "yard");
    EXPECT_EQ(drop.pos, (TilePos{5, 4}));
    EXPECT_EQ(drop.stack, (ItemStack{"pistol", 1}));
    EXPECT_FALSE(drop.forPlayer);
    EXPECT_EQ(world.nextDropId, 8);
    EXPECT_EQ(eventsOf<ev::WeaponDropped>(events),
              (std::vector<ev::WeaponDropped>{{static_cast<int32_t>(guard), "pistol"}}));
}

// The throw from (2, 4) at (4, 4) misses and lands one tile short, on (3, 4). Thrower and guard
// each stand one tile from the centre and take 4 of the 6; the guard at (6, 4) is three tiles
// away, beyond the radius of 1.
TEST_F(AttackTest, AGrenadeThatMissesLandsShortAndHurtsEveryoneNear) {
    Attack grenade;
    grenade.apCost = 3;
    grenade.damageMin = grenade.damageMax = 6;
    grenade.blastRadius = 1;
    grenade.thrown = true;
    grenade.sound = "boom";
    addWeapon("grenade", grenade);
    content.config.combat.blastDecal = "palette.scorch";
    entity(1).inventory->weapon = "grenade";
    entity(1).inventory->items = {{"grenade", 1}};
    const uint32_t guard = addNpc("guard_1", "guard", {4, 4}, 30);
    const uint32_t far = addNpc("guard_2", "guard", {6, 4}, 30);
    alwaysMiss();
    world.attack(content, 1, guard, events);

    EXPECT_EQ(eventsOf<ev::Thrown>(events), (std::vector<ev::Thrown>{{1, {3, 4}, 1, "boom"}}));
    ASSERT_EQ(world.decals.size(), 1u);
    EXPECT_EQ(world.decals[0], (Decal{"yard", {3, 4}, "palette.scorch", "fx.gore"}));
    const std::vector<ev::AttackResolved> hits = eventsOf<ev::AttackResolved>(events);
    ASSERT_EQ(hits.size(), 2u);  // in id order: the thrower, then the guard; the far guard is out of reach
    // Blast hits are reported with chance 100 and as hits, although the throw itself had a chance
    // of 0.
    EXPECT_EQ(hits[0], (ev::AttackResolved{1, 1, 100, true, 4, "", true, false}));
    EXPECT_EQ(hits[1], (ev::AttackResolved{1, static_cast<int32_t>(guard), 100, true, 4, "", true, false}));
    EXPECT_EQ(combat(1).hp, 16);
    EXPECT_EQ(combat(guard).hp, 26);
    EXPECT_TRUE(combat(guard).hostile);
    EXPECT_EQ(combat(far).hp, 30);
    // Blast damage does not set hitThisFight, so a first-hit perk is still unused after it.
    EXPECT_FALSE(combat(guard).hitThisFight);
    EXPECT_TRUE(entity(1).inventory->weapon.empty());
    EXPECT_TRUE(entity(1).inventory->items.empty());
}

// The centre takes the full 6, and the neighbour on the diagonal (9, 5) takes 4, as a straight
// neighbour does. The player, six tiles away, is outside the radius of 2.
TEST_F(AttackTest, ABlastOnTheTargetsTileDealsTheWholeRoll) {
    Attack grenade;
    grenade.damageMin = grenade.damageMax = 6;
    grenade.blastRadius = 2;
    addWeapon("grenade", grenade);
    entity(1).inventory->weapon = "grenade";
    const uint32_t guard = addNpc("guard_1", "guard", {8, 4}, 30);
    const uint32_t near = addNpc("guard_2", "guard", {9, 5}, 30);
    world.attack(content, 1, guard, events);
    EXPECT_EQ(combat(guard).hp, 24);
    EXPECT_EQ(combat(near).hp, 26);
    EXPECT_EQ(combat(1).hp, 20);
    EXPECT_EQ(entity(1).inventory->weapon, "grenade");  // not thrown: a launcher keeps its weapon
}

TEST_F(AttackTest, OneHeavyHitPassesSeveralBossPhasesInOrder) {
    // A base of 100 with nothing for constitution or level makes the boss's maximum 100, so HP and
    // phase percentages read as the same number. The hit leaves 30, which is below 50 and 40 but
    // not below 20: two phases pass and the third waits.
    content.config.combat.hpBase = 100;
    content.config.combat.hpPerConstitution = 0;
    content.config.combat.hpPerLevel = 0;
    NpcTemplate boss;
    boss.id = "warlord";
    boss.name = "Warlord";
    boss.boss = BossDef{};
    BossPhase half;
    half.belowPercent = 50;
    half.weapon = "club";
    half.line = "Enough!";
    half.effects.sound = "roar";
    BossPhase worse;
    worse.belowPercent = 40;
    worse.line = "You'll pay.";
    worse.effects.sound = "howl";
    BossPhase last;
    last.belowPercent = 20;
    last.line = "Not yet.";
    boss.boss->phases = {half, worse, last};
    content.npcs["warlord"] = boss;
    Attack club;
    addWeapon("club", club);
    const uint32_t b = addNpc("warlord_1", "warlord", {5, 4}, 100, true);
    entity(b).inventory->items = {{"club", 1}};
    setDamage(70);
    world.attack(content, 1, b, events);

    EXPECT_EQ(combat(b).hp, 30);
    EXPECT_EQ(combat(b).bossPhase, 2);
    EXPECT_EQ(entity(b).inventory->weapon, "club");
    std::vector<SimEvent> tail;
    // Filters both kinds into one list because their order relative to each other is under test:
    // each phase gives its line and then its sound before the next phase begins. eventsOf would
    // separate them by type and lose that.
    for (const SimEvent& e : events)
        if (std::holds_alternative<ev::PlainLine>(e) || std::holds_alternative<ev::Sound>(e)) tail.push_back(e);
    const int32_t id = static_cast<int32_t>(b);
    EXPECT_EQ(tail, (std::vector<SimEvent>{ev::PlainLine{id, 1, "Enough!"}, ev::Sound{"roar"},
                                           ev::PlainLine{id, 2, "You'll pay."}, ev::Sound{"howl"}}));
}

TEST_F(AttackTest, APlayersAttackMakesAnNpcHostileEvenOnAMiss) {
    const uint32_t guard = addNpc("guard_1", "guard", {5, 4}, 30);
    alwaysMiss();
    world.attack(content, 1, guard, events);
    EXPECT_FALSE(resolved().hit);
    EXPECT_EQ(resolved().chance, 0);
    EXPECT_TRUE(combat(guard).hostile);
    EXPECT_EQ(combat(guard).hp, 30);

    // The reverse case: an NPC's attack on the player marks neither side hostile. resolved() is
    // not usable from here on, as the list now holds more than one attack.
    const uint32_t other = addNpc("guard_2", "guard", {6, 4}, 30);
    entity(other).inventory->weapon = "pistol";
    world.attack(content, other, 1, events);
    EXPECT_FALSE(combat(other).hostile);
    EXPECT_FALSE(combat(1).hostile);
}

TEST_F(AttackTest, AmmunitionGoesOnAPlayersMissButNeverAnNpcs) {
    const uint32_t guard = addNpc("guard_1", "guard", {5, 4}, 30);
    entity(guard).inventory->weapon = "pistol";
    entity(guard).inventory->items = {{"pistol", 1}, {"bullets", 2}};
    alwaysMiss();
    world.attack(content, 1, guard, events);
    EXPECT_EQ(countItem(entity(1).inventory->items, "bullets"), 4);
    for (int i = 0; i < 3; ++i) world.attack(content, guard, 1, events);
    EXPECT_EQ(countItem(entity(guard).inventory->items, "bullets"), 2);

    const uint32_t pal = addPlayer({2, 5}, 20);
    // Leaves a full player character in the world that no player controls. As a companion it keeps
    // its ammunition like an NPC, so being built by playerCharacter is not what makes an attacker
    // pay.
    world.players.pop_back();
    entity(pal).companion = true;
    entity(pal).inventory->weapon = "pistol";
    entity(pal).inventory->items = {{"pistol", 1}, {"bullets", 2}};
    world.attack(content, pal, guard, events);
    EXPECT_EQ(countItem(entity(pal).inventory->items, "bullets"), 2);
}

// The slot holds an id and the stack holds the count: with 2 knives the first throw leaves the
// slot alone, and the second removes the stack and must empty the slot as well.
TEST_F(AttackTest, AThrownWeaponIsUsedUpAndTheSlotEmptiesWithTheLast) {
    Attack knife;
    knife.damageMin = knife.damageMax = 2;
    knife.thrown = true;
    knife.range = 5;
    addWeapon("knife", knife);
    entity(1).inventory->weapon = "knife";
    entity(1).inventory->items = {{"knife", 2}};
    const uint32_t guard = addNpc("guard_1", "guard", {5, 4}, 30);
    world.attack(content, 1, guard, events);
    EXPECT_EQ(entity(1).inventory->weapon, "knife");
    EXPECT_EQ(entity(1).inventory->items, (std::vector<ItemStack>{{"knife", 1}}));
    world.attack(content, 1, guard, events);
    EXPECT_TRUE(entity(1).inventory->weapon.empty());
    EXPECT_TRUE(entity(1).inventory->items.empty());
}

// 3 damage against 3 HP is exactly lethal. The same blow from a non-lethal weapon leaves the
// target at 1 HP and downed for 2, with no Died event.
TEST_F(AttackTest, AKillingBlowHandsTheTargetToTheDeathRulesAndANonLethalOneKnocksOut) {
    const uint32_t guard = addNpc("guard_1", "guard", {5, 4}, 3);
    world.attack(content, 1, guard, events);
    EXPECT_TRUE(combat(guard).dead);
    EXPECT_EQ(eventsOf<ev::Died>(events), (std::vector<ev::Died>{{static_cast<int32_t>(guard), 1}}));

    pistol().nonLethal = true;
    const uint32_t other = addNpc("guard_2", "guard", {6, 4}, 3);
    events.clear();
    world.attack(content, 1, other, events);
    EXPECT_FALSE(combat(other).dead);
    EXPECT_EQ(combat(other).downed, 2);
    EXPECT_EQ(combat(other).hp, 1);
    EXPECT_TRUE(eventsOf<ev::Died>(events).empty());
}

TEST_F(AttackTest, AKillingBlowOnACaptiveMayLeaveItDownAndMostlyAlive) {
    NpcTemplate bandit;
    bandit.id = "bandit";
    bandit.name = "Bandit";
    bandit.capture = CaptureDef{"", 0, 50, ""};
    content.npcs["bandit"] = bandit;
    for (bool lives : {true, false}) {
        SCOPED_TRACE(lives);
        const uint32_t b = addNpc("bandit_" + std::to_string(world.nextEntityId), "bandit", {5, 4}, 3);
        // The 50 must equal the chance in the template's CaptureDef, or the tick found would not
        // decide the roll the same way. The search runs anew for each bandit, since the id is part
        // of the key and the first attack may have moved the stream.
        sideRoll(mostlyAliveRollKey(1, b), 50, lives);
        events.clear();
        world.attack(content, 1, b, events);
        EXPECT_EQ(combat(b).dead, !lives);
        EXPECT_EQ(combat(b).downed, lives ? 3 : 0);
        if (lives) {
            EXPECT_EQ(combat(b).hp, 1);
        }
    }
}

TEST_F(AttackTest, TheSameSeedAndCallsGiveTheSameFight) {
    CombatRules& rules = content.config.combat;
    // Opens the hit bounds and widens the damage range, so that hit, damage and critical rolls all
    // vary here. Fixed outcomes would prove little about repeatability.
    rules.minHitChance = 5;
    rules.maxHitChance = 95;
    rules.hitBonus = 40;
    rules.critPercent = 20;
    pistol().damageMin = 1;
    pistol().damageMax = 6;
    const uint32_t a = addNpc("guard_1", "guard", {5, 4}, 40);
    const uint32_t b = addNpc("guard_2", "guard", {6, 6}, 40);
    entity(a).inventory->weapon = "pistol";
    entity(1).inventory->items = {{"pistol", 1}, {"bullets", 50}};
    fight({1, a, b});
    world.battle->turn = 0;
    const World start = world;

    // Takes the world by value, so both runs start from the same state, random stream included,
    // and start is never changed.
    auto play = [&](World w) {
        std::vector<SimEvent> out;
        for (int round = 0; round < 12; ++round) {
            w.tick += 1;
            w.attack(content, 1, round % 2 ? a : b, out);
            w.attack(content, a, 1, out);
        }
        return std::make_pair(w, out);
    };
    const auto first = play(start);
    const auto second = play(start);
    EXPECT_EQ(first.second, second.second);
    EXPECT_EQ(first.first, second.first);
    // Two empty logs would be equal as well; this makes sure that the runs really fought.
    EXPECT_GT(eventsOf<ev::AttackResolved>(first.second).size(), 4u);
}

}  // namespace
}  // namespace qm
