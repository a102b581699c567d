// A world with every optional record present, every list non-empty and every number away from its default,
// in the orders the world keeps (entities by id, objects by map and instance, sorted id lists). Numbers sit
// where their JSON form matters: unsigned words at or above 2^63 and 2^31, negative signed members.
#pragma once
#include "sim/world.h"

namespace qm::testing {

// Used twice by fullWorld, for the hero and for the saved state of the baker, so a change here
// shows up in both places.
inline CharacterSheet fullSheet() {
    CharacterSheet s;
    s.level = 3;
    s.xp = 250;
    s.perkPicks = 1;
    s.attributes = {{"str", 6}};
    s.skills = {{"guns", 40}};
    s.perks = {{"aim", 1}, {"tough", 2}};
    s.background = "drifter";
    s.worn = {{"guns", 5}};
    s.skillPoints = 2;
    s.tagged = {"guns"};
    // 0x80000005 is 2^31 + 5, or 2147483653, which a signed 32-bit reading would turn negative.
    s.chems = {{"stim", 0x80000005ULL}};
    s.habits = {{"stims", "stim", 77}};
    s.dosed = {{"str", 1}};
    s.parched = 1;
    s.bonusHpPercent = 10;
    s.bonusDamagePercent = -5;
    s.name = "Ada";
    s.look = {"hair_red"};
    return s;
}

// The coat, hat and ring are worn without being among the carried items, so code that insists on
// worn items being carried would not accept this inventory unchanged.
inline Inventory fullInventory() {
    Inventory inv;
    inv.items = {{"knife", 1}, {"jug", 2}};
    inv.water = 3;
    inv.weapon = "knife";
    inv.armor = "coat";
    inv.head = "hat";
    inv.trinket = "ring";
    inv.changedOutOf = {"boots"};
    return inv;
}

inline CombatState fullCombat() {
    CombatState c;
    c.hp = 12;
    c.ap = 4;
    c.hostile = true;
    c.corpse = "burnt";
    c.apPenalty = 1;
    c.bossPhase = 2;
    c.attacksThisTurn = 1;
    c.hitThisFight = true;
    c.broken = true;
    c.fled = true;
    c.downed = 3;
    return c;
}

// The records refer to each other by entity id: 1 is the hero, 0x80000001 the guard and 0x80000002
// the mate. Changing an id means changing it in the players, conversation, trade, battle and party
// below as well.
inline World fullWorld() {
    World w;
    w.tick = 1234;
    w.map = "yard";
    w.rng = {0xF000000000000001ULL, 0x9000000000000003ULL};
    // One above the highest id in use, so the next entity created cannot collide with the mate.
    w.nextEntityId = 0x80000003u;
    w.players = {{0, 1}, {1, 0x80000002u}};

    Entity hero;
    hero.id = 1;
    hero.templateId = "hero";
    hero.pos = {2, 3};
    hero.facing = Facing::West;
    hero.path = {{3, 3}, {4, 3}};
    hero.stepCooldown = 2;
    hero.sheet = fullSheet();
    hero.interactTarget = "chest";
    hero.inventory = fullInventory();
    hero.combat = fullCombat();
    hero.prisoner = true;
    hero.seat = "bench";
    Entity guard;
    guard.id = 0x80000001u;
    guard.templateId = "guard";
    guard.instance = "guard_1";
    // Present but default-built, in contrast to the hero's filled records and to the mate, who
    // gets none. Together the three entities cover full, default and absent.
    guard.sheet = CharacterSheet{};
    guard.combat = CombatState{};
    guard.companion = true;
    Entity mate;
    mate.id = 0x80000002u;
    mate.templateId = "hero";
    // Ascending as unsigned numbers. Read as signed 32-bit values, the last two would be negative
    // and sort before the hero.
    w.entities = {hero, guard, mate};

    w.objects = {{"yard", "chest", true, std::vector<ItemStack>{{"coin", 5}}, true, {{1, {{"coin", 2}}}}, true},
                 {"yard", "door", false, std::vector<ItemStack>{}, false, {}, false}};
    w.vars = {{"alarm", 1}, {"gold", -3}};
    w.conversation = Conversation{0, 0x80000001u, "guard_talk", "start", {"start#0"}, true, "guard"};
    // The explicit uint8_t{0} makes the optional hold player slot 0, which is different from an
    // empty optional, where the item belongs to nobody in particular.
    w.ground = {{"dropped_1", "yard", {1, 1}, {"coin", 3}, uint8_t{0}, 5}};
    w.visitedMaps = {"town", "yard"};
    // Past the 1 in dropped_1, just as nextDecorId below is past the id of the rug.
    w.nextDropId = 2;
    w.trade = Trade{1, 0x80000001u};
    w.battle = Battle{{1, 0x80000001u}, 1, 2, 3};
    w.gameOver = true;
    w.decals = {{"yard", {5, 5}, "base.red", "fx.gore"}};
    w.quests = {{"find_cat", "found", {"start", "found"}, 42}};
    w.dayOffset = -1;
    w.clockOffset = 5000;
    w.clockHeld = 5;
    w.onWorldMap = true;
    w.worldPos = {7, 8};
    w.travelTarget = "ruins";
    w.travelCell = TilePos{9, 10};
    w.charted = "#..#";
    w.travelCooldown = 3;
    w.timers = {{"ferry", "The ferry leaves", 4}};
    w.rules = {{"curfew", true, true, 6}};
    w.reputation = {{"guild", -100}, {"town", 100}};
    // The row ties the guard entity to its home placement: map yard, instance guard_1.
    w.party = {{"guard", "yard", "guard_1", 0x80000001u, 1, 15, PartyStatus::Dead, true}};
    w.npcStates = {{"town", "baker", {1, 2}, Facing::East, fullSheet(), fullInventory(), fullCombat()}};
    w.triggers = {{"yard", "gate", true, true}};
    w.xpPaid = {"guard_talk:start#0"};
    w.upkeepDay = 3;
    w.ledgerDay = 3;
    w.eventsHappened = {"storm"};
    w.decor = {{1, "yard", "rug", {4, 4}, Facing::North}};
    w.nextDecorId = 2;
    w.departure = Departure{1, {6, 0}, 99};
    w.shipBattle = ShipBattle{"raider", 30, 10, 4, 1, 3, true, true, ShipOutcome::Taken, {"They strike."}};
    w.table = TableGame{"dice", 1, 20, 10, true, true, {7, 10}, {5}, {1, 2, 3}, 3, 4, 0, -20, {"You win."}, 5};
    w.met = {"baker", "guard"};
    w.pendingTalk = "baker";
    w.pendingTalkTicks = 4;
    w.papers = {{3, {{"News", "A storm is coming"}}}};
    w.papersUnread = true;
    w.failedChecks = {{"guard:gate#2", 4}};
    w.seed = 0x8000000000000009ULL;
    return w;
}

}  // namespace qm::testing
