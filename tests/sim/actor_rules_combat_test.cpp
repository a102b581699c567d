/*
 * Checks the rules of a fight on one small yard: hit chance with range, cover, darkness, armour
 * and perks, then action points, ammunition and body plans. Each test starts from the same shooter
 * and target, changes content and world in place and asks the rule functions again. Those changes
 * pile up inside a test, so the order of its statements matters. The expected chances build on a
 * base of 50, less 4 for each tile past the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_db.h"
#include "content/json_text.h"
#include "sim/actor_rules.h"
#include "sim_fixture.h"

namespace qm {
namespace {

ObjectTemplate objectTemplate(const std::string& id, bool blocks) {
    ObjectTemplate t;
    t.id = id;
    t.blocksMovement = blocks;
    return t;
}

// A player shooting east along row 5 of an outdoor yard at an NPC; numbers kept clear of the clamps.
struct FightFixture : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so edits to the content or world do not reach
    // the next one.
    ContentDB content;
    World world;

    FightFixture() {
        CombatRules& rules = content.config.combat;
        rules.hitBonus = 50;
        content.stats.skills = {{"guns", "Guns", "", 0, 200, 0}};

        ItemDef pistol;
        pistol.id = "pistol";
        pistol.weapon = Attack{};
        pistol.weapon->skill = "guns";
        pistol.weapon->apCost = 4;
        pistol.weapon->ammo = "bullets";
        content.items["pistol"] = pistol;
        content.items["bullets"] = ItemDef{};
        ItemDef lamp;
        lamp.id = "lamp";
        // Leads from the item to an object template that carries a light. Decorations in the world
        // name the item, so the darkness test needs the whole chain.
        lamp.decor = "lamp_obj";
        content.items["lamp"] = lamp;

        TileDef wall;
        wall.id = "wall";
        wall.blocksMovement = true;
        content.tiles["wall"] = wall;
        content.objects["crate"] = objectTemplate("crate", true);
        ObjectTemplate door = objectTemplate("door", true);
        // The door blocks movement like the crate, so only its door part can keep it from giving
        // cover.
        door.door = ObjectDoor{};
        content.objects["door"] = door;
        ObjectTemplate lampObj = objectTemplate("lamp_obj", false);
        lampObj.light = LightDef{};
        content.objects["lamp_obj"] = lampObj;

        MapDoc yard("yard", "Yard", 10, 10, "");
        yard.tileKeys = {{"#", "wall"}};
        content.maps.emplace("yard", yard);
        content.config.ticksPerDay = 100;

        world.map = "yard";
        world.players = {{0, 1}};
        // Three tiles from the target on the same row: two past the first at 4 each, so a plain
        // shot has 50 - 8 = 42.
        Entity shooter = test::playerCharacter(1, {2, 5});
        Entity target;
        target.id = 2;
        target.instance = "guard_1";
        target.templateId = "guard";
        target.pos = {5, 5};
        target.combat = CombatState{};
        world.entities = {shooter, target};
    }
    Entity& shooter() { return *world.findEntity(1); }
    Entity& target() { return *world.findEntity(2); }
    MapDoc& yard() { return content.maps["yard"]; }
    // The id's number is the count of objects so far. On an empty yard the first door is door_0,
    // which the cover test relies on to address its record.
    void place(const std::string& templateId, TilePos pos) {
        ObjectPlacement p;
        p.id = templateId + "_" + std::to_string(yard().objects.size());
        p.templateId = templateId;
        p.pos = pos;
        yard().objects.push_back(p);
    }
    // Replaces the shooter's perks with a single one. Rank 1 on the sheet reads ranks[0], so the
    // effects go there.
    void giveShooterPerk(const PerkEffects& effects) {
        PerkDef perk;
        perk.id = "trick";
        perk.ranks.push_back({});
        perk.ranks[0].effects = effects;
        content.perks["trick"] = perk;
        shooter().sheet->perks = {{"trick", 1}};
    }
};

TEST_F(FightFixture, FightRecordStartsAtMaxHp) {
    const CombatState npc = makeCombatState(content, target(), true);
    EXPECT_EQ(npc.hp, 15);
    EXPECT_TRUE(npc.hostile);
    EXPECT_EQ(npc.ap, 0);
    shooter().sheet->level = 2;
    EXPECT_EQ(makeCombatState(content, shooter(), false).hp, 18);
    // Taking part needs a combat record that is not marked dead; the steps below break one
    // condition after the other.
    EXPECT_TRUE(isActiveCombatant(target()));
    target().combat->dead = true;
    EXPECT_FALSE(isActiveCombatant(target()));
    target().combat.reset();
    EXPECT_FALSE(isActiveCombatant(target()));
}

TEST_F(FightFixture, RangePenaltyStartsPastTheNextTile) {
    target().pos = {3, 5};
    EXPECT_EQ(hitChance(content, shooter(), target(), &world), 50);
    target().pos = {4, 4};  // diagonal: still distance 2
    // From (2,5) the offsets are 2 and 1 and the larger one counts, so one tile is past the first:
    // 50 - 4 = 46.
    EXPECT_EQ(hitChance(content, shooter(), target(), &world), 46);
    target().pos = {12, 5};
    EXPECT_EQ(hitChance(content, shooter(), target(), nullptr), 50 - 4 * 9);
    // At 40 a tile the nine extra tiles cost 360, which takes the chance far below zero, so the
    // minimum of 5 is returned.
    content.config.combat.rangePenalty = 40;
    EXPECT_EQ(hitChance(content, shooter(), target(), nullptr), 5);  // minHitChance
}

TEST_F(FightFixture, CoverIsSomethingSolidThatIsNotADoor) {
    content.config.combat.coverPenalty = 30;
    place("door", {4, 5});
    EXPECT_FALSE(hasCover(world, content, shooter(), target()));
    world.objects.push_back({"yard", "door_0", true});  // open or closed, a door is no cover
    EXPECT_FALSE(hasCover(world, content, shooter(), target()));
    place("crate", {4, 5});
    EXPECT_TRUE(hasCover(world, content, shooter(), target()));
    EXPECT_EQ(hitChance(content, shooter(), target(), &world), 50 - 8 - 30);
    // Cover is looked up in the world, so without one only the range is counted.
    EXPECT_EQ(hitChance(content, shooter(), target(), nullptr), 50 - 8);

    yard().objects.clear();
    // Rows count from 0 and may be shorter than the map: the # is column 4 of row 5, between the
    // two.
    yard().layers.walls = {"", "", "", "", "", "....#"};
    EXPECT_TRUE(hasCover(world, content, shooter(), target()));
    target().pos = {3, 5};  // right beside: nobody hides from a point-blank shot
    EXPECT_FALSE(hasCover(world, content, shooter(), target()));
    // Without the map's definition the answer is no cover; the target goes back to (5,5) so that
    // being adjacent is not the reason.
    content.maps.clear();
    target().pos = {5, 5};
    EXPECT_FALSE(hasCover(world, content, shooter(), target()));
}

TEST_F(FightFixture, DarknessLiftsIndoorsAndNearLamps) {
    CombatRules& rules = content.config.combat;
    rules.darkPenalty = 20;
    rules.darkAt = 200;
    rules.litRange = 2;
    content.config.dayCycle = {{0, "night.sky", 255}};
    EXPECT_TRUE(isTargetInDark(world, content, target().pos));
    EXPECT_EQ(hitChance(content, shooter(), target(), &world), 50 - 8 - 20);
    target().pos = {3, 5};
    EXPECT_EQ(hitChance(content, shooter(), target(), &world), 50);  // next tile: no darkness penalty
    target().pos = {5, 5};

    // Two tiles off on both axes is distance 2, still inside litRange; (8,5) below is 3 away and
    // leaves the target dark.
    world.decor = {{1, "yard", "lamp", {7, 7}, Facing::South}};
    EXPECT_FALSE(isTargetInDark(world, content, target().pos));
    world.decor[0].pos = {8, 5};
    EXPECT_TRUE(isTargetInDark(world, content, target().pos));
    // On the target's own tile but on another map, the lamp gives no light here.
    world.decor[0].map = "elsewhere";
    world.decor[0].pos = {5, 5};
    EXPECT_TRUE(isTargetInDark(world, content, target().pos));
    place("lamp_obj", {3, 3});
    EXPECT_FALSE(isTargetInDark(world, content, target().pos));
    yard().objects.clear();

    yard().indoors = true;
    EXPECT_FALSE(isTargetInDark(world, content, target().pos));
    yard().indoors = false;
    // One below darkAt is light enough, whereas 255 was dark.
    content.config.dayCycle = {{0, "night.sky", 199}};
    EXPECT_FALSE(isTargetInDark(world, content, target().pos));
    content.config.dayCycle = {{0, "night.sky", 255}};
    world.onWorldMap = true;
    EXPECT_FALSE(isTargetInDark(world, content, target().pos));
    world.onWorldMap = false;
    rules.darkPenalty = 0;
    EXPECT_FALSE(isTargetInDark(world, content, target().pos));
}

TEST_F(FightFixture, LoneBonusOnlyForAPlayerWithoutActiveCompanionsAndWithTheWorld) {
    PerkEffects lone;
    lone.loneHit = 10;
    lone.hitChance = 1;
    giveShooterPerk(lone);
    target().pos = {3, 5};
    EXPECT_TRUE(isAlone(world));
    // This is 50 + 1 + 10. The lone bonus needs the world to look for companions, so without it
    // only the plain 1 remains.
    EXPECT_EQ(hitChance(content, shooter(), target(), &world), 61);
    EXPECT_EQ(hitChance(content, shooter(), target(), nullptr), 51);
    world.party.push_back({"mule", "yard", "mule_1", 9});
    EXPECT_FALSE(isAlone(world));
    EXPECT_EQ(hitChance(content, shooter(), target(), &world), 51);
    world.party.back().status = PartyStatus::Left;
    EXPECT_EQ(hitChance(content, shooter(), target(), &world), 61);
    // The party still has no active member, so it is the shooter's being a companion that drops
    // the 10.
    shooter().companion = true;
    EXPECT_EQ(hitChance(content, shooter(), target(), &world), 51);
}

TEST_F(FightFixture, DefenceAndArmourOfTheTarget) {
    ItemDef vest;
    vest.id = "vest";
    vest.armor = ItemArmor{3, 2, "combat"};
    content.items["vest"] = vest;
    ItemDef helmet;
    helmet.id = "helmet";
    helmet.armor = ItemArmor{2, 1, "tin"};
    content.items["helmet"] = helmet;
    ItemDef charm;
    charm.id = "charm";
    charm.armor = ItemArmor{1, 0};
    content.items["charm"] = charm;
    ItemDef shell;
    shell.id = "shell";
    shell.chem = ItemChem{};
    shell.chem->reduction = 4;
    content.items["shell"] = shell;

    target().inventory = Inventory{};
    target().inventory->armor = "vest";
    target().inventory->head = "helmet";
    target().inventory->trinket = "charm";
    target().inventory->weapon = "ghost_gun";  // unknown: fights unarmed
    ArmourTotals total = armourTotals(content, target());
    // Defence adds up over body, head and trinket as 3 + 2 + 1, and reduction as 2 + 1 + 0. The
    // worn name is the body armour's, not the helmet's.
    EXPECT_EQ(total.defense, 6);
    EXPECT_EQ(total.reduction, 3);
    EXPECT_EQ(total.worn, "combat");
    // Compares addresses: the fallback is the configured unarmed attack itself, returned by
    // reference.
    EXPECT_EQ(&weaponAttack(content, target()), &content.config.combat.unarmed);

    // Chems harden only a wearer with a sheet.
    CharacterSheet sheet;
    sheet.chems = {{"shell", 99}};
    target().sheet = sheet;
    EXPECT_EQ(armourTotals(content, target()).reduction, 7);
    EXPECT_EQ(armourTotals(content, shooter()), ArmourTotals{});

    PerkDef dodge;
    dodge.id = "dodge";
    dodge.ranks.push_back({});
    dodge.ranks[0].effects.defense = 5;
    content.perks["dodge"] = dodge;
    target().sheet->perks = {{"dodge", 1}};
    target().pos = {3, 5};
    EXPECT_EQ(hitChance(content, shooter(), target(), nullptr), 50 - 6 - 5);
    const BodyZone head{"head", "Head", -60};
    // The 39 from above less 60 is -21, which is raised to the minimum of 5.
    EXPECT_EQ(aimedHitChance(content, shooter(), target(), head, nullptr), 5);
    const BodyZone legs{"legs", "Legs", 10};
    EXPECT_EQ(aimedHitChance(content, shooter(), target(), legs, nullptr), 49);
}

TEST_F(FightFixture, FreeFirstShotCostsOnlyTheAiming) {
    shooter().inventory->weapon = "pistol";
    EXPECT_EQ(attackApCost(content, shooter(), false), 4);
    EXPECT_EQ(attackApCost(content, shooter(), true), 5);
    PerkEffects quick;
    quick.freeFirstShot = "guns";
    quick.apDiscount = 1;
    giveShooterPerk(quick);
    EXPECT_EQ(attackApCost(content, shooter(), false), 0);
    // The aiming point is charged in full: neither the free shot nor the discount takes it off.
    EXPECT_EQ(attackApCost(content, shooter(), true), 1);
    shooter().combat->attacksThisTurn = 1;
    // The free shot is spent, so the normal price returns less the discount: 4 - 1. With a
    // discount of 5 it stops at 1.
    EXPECT_EQ(attackApCost(content, shooter(), false), 3);
    content.perks["trick"].ranks[0].effects.apDiscount = 5;
    EXPECT_EQ(attackApCost(content, shooter(), false), 1);
    EXPECT_EQ(attackApCost(content, target(), false), 3);  // unarmed, no sheet
}

TEST_F(FightFixture, OnlyPlayersRunOutOfAmmo) {
    shooter().inventory->weapon = "pistol";
    EXPECT_TRUE(isOutOfAmmo(content, shooter()));
    shooter().inventory->items = {{"bullets", 1}};
    EXPECT_FALSE(isOutOfAmmo(content, shooter()));
    shooter().inventory->items.clear();
    shooter().companion = true;
    EXPECT_FALSE(isOutOfAmmo(content, shooter()));
    target().inventory = Inventory{};
    target().inventory->weapon = "pistol";
    EXPECT_FALSE(isOutOfAmmo(content, target()));
    // Without an inventory a player holds the unarmed attack; should that need ammunition, there is none.
    content.config.combat.unarmed.ammo = "bullets";
    // Companions are exempt, so the flag must be off again for the shooter to count as a player.
    shooter().companion = false;
    shooter().inventory.reset();
    EXPECT_TRUE(isOutOfAmmo(content, shooter()));
}

TEST_F(FightFixture, BodyPlanFromThePlacedTemplateElseTheFirst) {
    // With no plans configured there is no first one to fall back on.
    EXPECT_EQ(bodyPlanOf(world, content, target()), nullptr);
    content.config.combat.bodyPlans = {{"human", {}}, {"beast", {}}};
    const auto& plans = content.config.combat.bodyPlans;
    NpcPlacement placed;
    placed.id = "guard_1";
    placed.templateId = "guard";
    placed.pos = {5, 5};
    yard().npcs = {placed};
    // Each edit of placements or templates gets a new generation before the next lookup; keep that
    // order when adding a case.
    content.generation = test::freshGeneration();
    EXPECT_EQ(bodyPlanOf(world, content, target()), &plans[0]);  // no such template
    NpcTemplate guard;
    guard.id = "guard";
    guard.body = "beast";
    content.npcs["guard"] = guard;
    content.generation = test::freshGeneration();
    EXPECT_EQ(bodyPlanOf(world, content, target()), &plans[1]);
    content.npcs["guard"].body = "wyrm";
    content.generation = test::freshGeneration();
    EXPECT_EQ(bodyPlanOf(world, content, target()), &plans[0]);
    // The placement's overrides count, as everywhere else the template is read.
    yard().npcs[0].overrides = JsonValue(Json{{"body", "beast"}});
    content.generation = test::freshGeneration();
    EXPECT_EQ(bodyPlanOf(world, content, target()), &plans[1]);
    shooter().templateId = "guard";  // players have no NPC template, whatever their template id
    EXPECT_EQ(bodyPlanOf(world, content, shooter()), &plans[0]);
}

}  // namespace
}  // namespace qm
