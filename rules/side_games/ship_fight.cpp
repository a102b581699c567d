// A fight between our ship and another, carried out: each accepted order with its narration and draws, the
// other ship's reply, the outcomes and leaving. Every number is drawn from the world's stream in one fixed
// order, so peers that apply the same orders to the same world stay in step; the chances and the screen's
// options are pure reads.
//
// An outcome or a strike runs the other ship's effects, and those may settle the fight or begin a new one in
// its place. Whoever holds the record across such a run compares it afterwards with what it was and goes no
// further when it changed: the reply must neither count a round of a fight it did not fight nor narrate
// into one that is gone.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "content/content_db.h"
#include "rules/int_math.h"
#include "rules/side_games/side_games.h"
#include "sim/inventory.h"
#include "sim/variables.h"
#include "sim/world.h"

namespace qm {

namespace {

constexpr std::size_t kShipLogLines = 8;

// Every chance but a certain flee stays where a roll can still surprise.
int32_t shipChance(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 5, 95)); }

// Records come from effects, orders and saves alike, so the name never trusts the range.
const char* shipRangeName(int32_t range) {
    static constexpr const char* kNames[] = {"close", "middling range", "long range"};
    return kNames[std::clamp(range, 0, 2)];
}

void addShipLog(ShipBattle& fight, std::string line) {
    fight.log.push_back(std::move(line));
    // Drops however many of the oldest lines are over the limit, since a record may arrive with a
    // longer log.
    if (fight.log.size() > kShipLogLines)
        fight.log.erase(fight.log.begin(), fight.log.end() - static_cast<std::ptrdiff_t>(kShipLogLines));
}

int32_t shipVariableOr(const World& world, const ContentDB& content, const std::string& id, int32_t fallback) {
    // An empty id means the configuration has no such variable. The callers choose what that
    // counts as: 100 for guns, 0 for hull.
    return id.empty() ? fallback : variableValue(&world, content, id);
}

void addShipStats(ShipStats& to, const ShipStats& add) {
    to.aim = saturate(int64_t{to.aim} + add.aim);
    to.evade = saturate(int64_t{to.evade} + add.evade);
    to.damage = saturate(int64_t{to.damage} + add.damage);
    to.armour = saturate(int64_t{to.armour} + add.armour);
    to.repair = saturate(int64_t{to.repair} + add.repair);
    to.board = saturate(int64_t{to.board} + add.board);
    to.flee = saturate(int64_t{to.flee} + add.flee);
}

ShipPart shipTargetOf(ShipPart part) {
    return part == ShipPart::Engines || part == ShipPart::Guns ? part : ShipPart::Hull;
}

// ---- the shared terms of orders, replies and the screen

int64_t theirEvasion(const OtherShip& other, const ShipBattle& fight) {
    // Evasion shrinks with their engines: evade 20 with 15 of 60 engines left gives 5. A ship
    // defined without engines has none, which also avoids dividing by zero.
    if (other.engines < 1) return 0;
    return int64_t{other.stats.evade} * std::max(0, fight.engines) / other.engines;
}

int64_t ourEnginePercent(const World& world, const ContentDB& content) {
    const std::string& id = content.config.ship.engines;
    return id.empty() ? 100 : std::clamp(variableValue(&world, content, id), 0, 100);
}

int32_t ourAimAt(const ShipStats& ours, const OtherShip& other, const ShipBattle& fight, ShipPart part) {
    // Aiming at engines or guns costs 15 points. With aim 10, their evasion 5 and range 1, the
    // hull is hit at 10 + 60 - 5 - 10 = 55 percent and a part at 40.
    const int64_t base = shipTargetOf(part) == ShipPart::Hull ? 60 : 45;
    return shipChance(int64_t{ours.aim} + base - theirEvasion(other, fight) - 10 * int64_t{fight.range});
}

// `steadyAim` is 60, or 45 when they changed the range before the shot.
int32_t theirAimAtUs(const World& world, const ContentDB& content, const ShipStats& ours, const OtherShip& other,
                     const ShipBattle& fight, int32_t steadyAim, bool evading) {
    // Our evade counts in proportion to our engines. Evade 20 at 50 percent gives a dodge of 10;
    // with their aim 10, steadyAim 60, range 1 and evading, the chance is 10 + 60 - 10 - 10 - 25 =
    // 25.
    const int64_t dodge = int64_t{ours.evade} * ourEnginePercent(world, content) / 100;
    return shipChance(int64_t{other.stats.aim} + steadyAim - dodge - 10 * int64_t{fight.range} - (evading ? 25 : 0));
}

int32_t ourFleeChance(const World& world, const ContentDB& content, const ShipStats& ours, const OtherShip& other,
                      const ShipBattle& fight) {
    // A ship that has yielded or cannot move does not give chase. Returning a full 100, past
    // shipChance's limit of 95, also means that the flee roll draws nothing from the world's
    // stream.
    if (fight.yielded || fight.engines <= 0) return 100;
    const std::string& id = content.config.ship.engines;
    int64_t chance = 40;
    if (!id.empty()) {
        const int32_t v = variableValue(&world, content, id);
        // Maps engines 0, 50 and 100 to 20, 30 and 40; a missing variable or a value above 100
        // keeps 40. Their engines at 30 of 60 then take off 50 / 5 = 10, and each step of range
        // adds 15.
        if (v <= 100) chance = 30 + (std::max(0, v) - 50) / 5;
    }
    if (other.engines >= 1) chance -= (int64_t{fight.engines} * 100 / other.engines) / 5;
    chance += ours.flee;
    chance += 15 * int64_t{fight.range};
    chance -= other.stats.flee / 2;
    return shipChance(chance);
}

int32_t theirRunChance(const World& world, const ContentDB& content, const ShipStats& ours, const OtherShip& other,
                       const ShipBattle& fight) {
    const std::string& id = content.config.ship.engines;
    const int64_t base = !id.empty() && variableValue(&world, content, id) <= 0 ? 60 : 30;
    return shipChance(base + other.stats.flee + 15 * int64_t{fight.range} - ours.flee / 2);
}

int32_t theirHullPercent(const OtherShip& other, const ShipBattle& fight) {
    // Rounds down, so 1 of 200 hull is 0 percent and meets any threshold that is set; the divisor
    // is at least 1 for a ship defined without hull.
    return saturate(int64_t{fight.hull} * 100 / std::max(1, other.hull));
}

const Effects* shipOutcomeEffects(const OtherShip& other, ShipOutcome outcome) {
    // Boarding a fighting ship and taking a yielded one share onBoard. An undecided or peaceful
    // end has no effects, and the callers stop on the null.
    switch (outcome) {
        case ShipOutcome::Destroyed: return &other.onDestroyed;
        case ShipOutcome::Escaped: return &other.onEscaped;
        case ShipOutcome::Boarded:
        case ShipOutcome::Taken: return &other.onBoard;
        case ShipOutcome::LetGo: return &other.onLetGo;
        case ShipOutcome::Fled: return &other.onFled;
        case ShipOutcome::GaveUp: return &other.onGaveUp;
        case ShipOutcome::Lost: return &other.onLost;
        case ShipOutcome::None:
        case ShipOutcome::Peace: break;
    }
    return nullptr;
}

void countShipRound(ShipBattle& fight) {
    if (fight.round < std::numeric_limits<int32_t>::max()) ++fight.round;
}

// Our shot at one part. True when the fight goes on to their reply.
bool fireAtShip(World& world, const ContentDB& content, const OtherShip& other, const ShipStats& ours,
                ShipPart aimedAt, uint32_t actor, std::vector<SimEvent>& events) {
    ShipBattle& fight = *world.shipBattle;
    const ShipPart part = shipTargetOf(aimedAt);
    const int32_t chance = ourAimAt(ours, other, fight, part);
    // The hit is drawn first and the damage after it; a miss draws no damage, and peers depend on
    // that order.
    if (!world.rng.chance(chance)) {
        addShipLog(fight, "You fire. A miss.");
        events.push_back(ev::ShipShot{true, false, 0, part, chance});
        return true;
    }
    // Gun condition counts for half the damage: guns 80 and damage 20 give (40 + 50) * 20 / 100 =
    // 18, rolled between 14 and 22. Guns below 1 draw no roll and leave it at 0, where the floor
    // of 1 below takes over.
    const int32_t guns = std::min(shipVariableOr(world, content, content.config.ship.guns, 100), 100);
    int32_t roll = 0;
    if (guns >= 1) {
        // Kept well inside 32 bits so that the spread around it cannot wrap.
        const int32_t base = static_cast<int32_t>(
            std::clamp<int64_t>((int64_t{guns / 2} + 50) * ours.damage / 100, 1, 1'000'000'000));
        roll = world.rng.range(base - base / 4, base + base / 4);
    }
    const int32_t damage = saturate(std::max<int64_t>(1, int64_t{roll} - other.stats.armour));
    const std::string dealt = std::to_string(damage);
    std::string line;
    switch (part) {
        case ShipPart::Hull:
            fight.hull = saturate(int64_t{fight.hull} - damage);
            line = "A hit amidships: their hull -" + dealt + ".";
            break;
        case ShipPart::Engines: {
            // Decided before the subtraction. With engines 10, a hit for 9 leaves 1 and costs the
            // hull 4, since half the damage, rounded down, goes through to it; a hit for 10 or
            // more stops the drive.
            const bool dead = int64_t{fight.engines} - damage < 1;
            fight.hull = saturate(int64_t{fight.hull} - damage / 2);
            fight.engines = saturate(std::max<int64_t>(0, int64_t{fight.engines} - damage));
            line = dead ? "Their drive goes dark. They're dead in the water."
                        : "A hit in their drive: engines -" + dealt + ".";
            break;
        }
        case ShipPart::Guns: {
            const bool quiet = int64_t{fight.guns} - damage < 1;
            fight.hull = saturate(int64_t{fight.hull} - damage / 2);
            fight.guns = saturate(std::max<int64_t>(0, int64_t{fight.guns} - damage));
            line = quiet ? "Their guns go quiet." : "A hit on their guns: -" + dealt + ".";
            break;
        }
    }
    addShipLog(fight, line);
    events.push_back(ev::ShipShot{true, true, damage, part, chance});
    // Hits on engines or guns wear the hull too, so this check covers all three parts. Once
    // endShipFight has run, the record may be another fight or gone, so fight is not touched
    // again.
    if (fight.hull >= 1) return true;
    fight.hull = 0;
    world.endShipFight(content, other, ShipOutcome::Destroyed, other.name + " comes apart.", actor, events);
    return false;
}

// They steer for their range and shoot. True when the record is still the one this reply began with.
bool theyFight(World& world, const ContentDB& content, const OtherShip& other, const ShipStats& ours,
               uint32_t actor, std::vector<SimEvent>& events) {
    const ShipConfig& cfg = content.config.ship;
    ShipBattle& fight = *world.shipBattle;
    int32_t steadyAim = 60;
    // One step a round towards the range they prefer, paid for with 15 points of aim. Without
    // engines they stay put and keep the steady 60.
    if (fight.engines > 0 && fight.range != other.range) {
        const bool away = other.range > fight.range;
        fight.range += away ? 1 : -1;
        addShipLog(fight, other.name + (away ? " pulls away: " : " closes in: ") + shipRangeName(fight.range) + ".");
        steadyAim = 45;
    }
    // Silenced guns end the reply after the move; nothing is drawn and the record is still the
    // same.
    if (fight.guns <= 0) return true;
    const int32_t chance = theirAimAtUs(world, content, ours, other, fight, steadyAim, fight.evading);
    if (!world.rng.chance(chance)) {
        addShipLog(fight, other.name + " fires. A miss.");
        events.push_back(ev::ShipShot{false, false, 0, ShipPart::Hull, chance});
        return true;
    }
    // The cap keeps d + d / 4 inside 32 bits. Damage 20 rolls 15 to 25; damage below 1 draws
    // nothing and counts as 0 until the floor of 1.
    const int32_t d = std::clamp(other.stats.damage, 0, 1'000'000'000);
    const int32_t roll = d < 1 ? 0 : world.rng.range(d - d / 4, d + d / 4);
    const int32_t damage = saturate(std::max<int64_t>(1, int64_t{roll} - ours.armour));
    // Read before it is written: the last check of the reply subtracts the damage from this value,
    // and doing so from a fresh reading would count it twice.
    const int32_t hull = shipVariableOr(world, content, cfg.hull, 0);
    world.setShipVariable(content, cfg.hull, saturate(std::max<int64_t>(0, int64_t{hull} - damage)), events);
    std::string line = other.name + " hits you: hull -" + std::to_string(damage) + ".";
    ShipPart part = ShipPart::Hull;
    // One hit in four also damages a system, split evenly between engines and guns. Both draws
    // come before the id is looked at, so a configuration without that variable uses the stream in
    // the same way.
    if (world.rng.chance(25)) {
        const bool engines = world.rng.chance(50);
        part = engines ? ShipPart::Engines : ShipPart::Guns;
        const std::string& id = engines ? cfg.engines : cfg.guns;
        if (!id.empty()) {
            // A system loses three points for each point of damage: 12 damage takes engines from
            // 100 to 64, and the floor is 0.
            const int32_t left =
                saturate(std::max<int64_t>(0, int64_t{variableValue(&world, content, id)} - 3 * int64_t{damage}));
            world.setShipVariable(content, id, left, events);
            line += (engines ? " The engines take it: " : " The guns take it: ") + std::to_string(left) + "%.";
        }
    }
    addShipLog(fight, line);
    events.push_back(ev::ShipShot{false, true, damage, part, chance});
    if (int64_t{hull} - damage >= 1) return true;
    return world.endShipFight(content, other, ShipOutcome::Lost, "The hull gives. It's over.", actor, events);
}

// The other ship's answer to an order that left the fight going.
void shipReply(World& world, const ContentDB& content, const OtherShip& other, uint32_t actor,
               std::vector<SimEvent>& events) {
    if (!world.shipBattle || world.shipBattle->over != ShipOutcome::None) return;
    ShipBattle& fight = *world.shipBattle;
    // A ship that has struck neither moves nor shoots, yet the round still counts.
    if (fight.yielded) {
        countShipRound(fight);
        return;
    }
    // Worked out again rather than passed in, since the order just carried out may have changed
    // what the bonuses test.
    const ShipStats ours = shipStats(world, content);
    const int32_t hullPercent = theirHullPercent(other, fight);
    bool same = true;
    // Yielding is tried before running, and a threshold below 1 switches either off. With yieldAt
    // 25, a hull of 10 out of 40 is exactly 25 percent and strikes. The ship does one thing a
    // reply: if it tries to run and fails, it does not shoot.
    if (other.yieldAt >= 1 && hullPercent <= other.yieldAt) {
        same = world.strikeColours(content, other, actor, events);
    } else if (fight.engines > 0 && other.fleeAt >= 1 && hullPercent <= other.fleeAt) {
        if (world.rng.chance(theirRunChance(world, content, ours, other, fight)))
            same = world.endShipFight(content, other, ShipOutcome::Escaped,
                                      other.name + " runs for it, and gets away.", actor, events);
        else
            addShipLog(fight, other.name + " tries to run. You stay on it.");
    } else {
        same = theyFight(world, content, other, ours, actor, events);
    }
    // Counted after the effects have run, and just when the record is still the one this reply
    // answered.
    if (same && world.shipBattle) countShipRound(*world.shipBattle);
}

void leaveShipFight(World& world, const ContentDB& content, const OtherShip& other, std::vector<SimEvent>& events) {
    // Copied before the reset, which destroys the record; the map name is kept too because
    // entering another map changes it and the event needs the old one.
    const ShipOutcome outcome = world.shipBattle->over;
    const std::string from = world.map;
    world.shipBattle.reset();
    // enterMap's result tests true when it refuses, so the event is sent for a successful entry.
    auto enter = [&](const std::string& to, const std::string& spawn) {
        // A map that cannot be entered keeps the party where it is, without a word.
        if (!world.enterMap(content, to, spawn)) events.push_back(ev::MapChanged{from, to, spawn});
    };
    // A board map takes precedence over the outcome's effects; without one, boarding falls through
    // to onBoard below.
    if ((outcome == ShipOutcome::Boarded || outcome == ShipOutcome::Taken) && !other.boardMap.empty()) {
        // A deck boarded before is a different ship's now.
        world.forgetMap(other.boardMap);
        enter(other.boardMap, other.boardSpawn);
        return;
    }
    const Effects* effects = shipOutcomeEffects(other, outcome);
    if (!effects) return;
    // Just the travel and cast-off parts are read here; endShipFight handed the whole effects to
    // applyEffects when the outcome fell. Travel wins when both are set, and casting off needs a
    // world map with locations.
    if (effects->travel) {
        enter(effects->travel->map, effects->travel->spawn);
    } else if (effects->castOff && !content.worldMap.locations.empty()) {
        world.goToSurveyMap(content);
        events.push_back(ev::WentToSurveyMap{});
    }
}

}  // namespace

const OtherShip* findOtherShip(const ShipConfig& ship, const std::string& id) {
    for (const OtherShip& other : ship.ships)
        if (other.id == id) return &other;
    return nullptr;
}

ShipStats shipStats(const World& world, const ContentDB& content) {
    const ShipConfig& cfg = content.config.ship;
    ShipStats stats = cfg.base;
    if (cfg.bonuses.empty()) return stats;
    // Player 0's character decides, whoever gives the order, so every peer sees the same ship.
    const ConditionContext context = world.conditionContext(content);
    for (const ShipBonus& bonus : cfg.bonuses)
        if (bonus.when.evaluate(context)) addShipStats(stats, bonus.add);
    return stats;
}

std::vector<ShipBonus> activeShipBonuses(const World& world, const ContentDB& content) {
    std::vector<ShipBonus> active;
    const ConditionContext context = world.conditionContext(content);
    for (const ShipBonus& bonus : content.config.ship.bonuses)
        if (bonus.when.evaluate(context)) active.push_back(bonus);
    return active;
}

ShipOrderOptions shipOrderOptions(const World& world, const ContentDB& content) {
    ShipOrderOptions options;
    if (!world.shipBattle) return options;
    const ShipBattle& fight = *world.shipBattle;
    const OtherShip* other = findOtherShip(content.config.ship, fight.ship);
    if (!other) return options;
    const ShipStats ours = shipStats(world, content);
    options.hitHull = ourAimAt(ours, *other, fight, ShipPart::Hull);
    options.hitEngines = ourAimAt(ours, *other, fight, ShipPart::Engines);
    options.hitGuns = ourAimAt(ours, *other, fight, ShipPart::Guns);
    // As the screen shows it: this round's evasion is spent by the time the player orders again.
    options.theirHit =
        fight.guns <= 0 || fight.yielded ? 0 : theirAimAtUs(world, content, ours, *other, fight, 60, false);
    options.fleeChance = ourFleeChance(world, content, ours, *other, fight);
    auto passes = [&](ShipAction action) {
        return world.validateShipOrder(content, cmd::ShipOrder{action, ShipPart::Hull}, 0).ok;
    };
    options.canFire = passes(ShipAction::Fire);
    options.canClose = passes(ShipAction::Close);
    options.canOpen = passes(ShipAction::Open);
    options.canPatch = passes(ShipAction::Patch);
    options.canHail = passes(ShipAction::Hail);
    options.canBoard = passes(ShipAction::Board);
    options.canFlee = passes(ShipAction::Flee);
    options.canLetGo = passes(ShipAction::LetGo);
    return options;
}

uint32_t World::playerEntityId(uint8_t player) const {
    // An unknown player acts through player 0's entity, and 0 is returned when there is no player
    // 0 either.
    if (const Player* slot = findPlayer(player)) return slot->entity;
    if (const Player* first = findPlayer(0)) return first->entity;
    return 0;
}

void World::setShipVariable(const ContentDB& content, const std::string& id, int32_t value,
                            std::vector<SimEvent>& events) {
    if (id.empty()) return;
    // The variable is read again after the write, so the event reports the stored value even if it
    // differs from the one asked for, and an unchanged variable sends no event.
    const int32_t before = variableValue(this, content, id);
    if (!setVariable(content, id, value)) return;
    const int32_t after = variableValue(this, content, id);
    if (before != after) events.push_back(ev::VariableChanged{id, before, after});
}

void World::setShipResult(const ContentDB& content, const OtherShip& other, const std::string& word,
                          std::vector<SimEvent>& events) {
    if (other.result.empty()) return;
    const VariableDef* def = findVariableDef(content.worldState, other.result);
    if (!def) return;
    const int32_t index = def->valueIndex(word);
    if (index >= 0) setShipVariable(content, other.result, index, events);
}

bool World::endShipFight(const ContentDB& content, const OtherShip& other, ShipOutcome outcome,
                         const std::string& line, uint32_t actor, std::vector<SimEvent>& events) {
    if (!shipBattle) return false;
    // Set before the effects run, so they already see a decided fight, and runShipOrder then acts
    // on nothing but Leave for this record.
    shipBattle->over = outcome;
    addShipLog(*shipBattle, line);
    events.push_back(ev::Narration{line});
    setShipResult(content, other, std::string(enumName(outcome)), events);
    events.push_back(ev::ShipFightOver{outcome});
    const Effects* effects = shipOutcomeEffects(other, outcome);
    if (!effects) return true;
    // Copied after the outcome and the line are in, so that a difference afterwards comes from the
    // effects. True means the record is still this one; false tells the caller to stop writing to
    // it.
    const ShipBattle ended = *shipBattle;
    applyEffects(content, *effects, actor, events);
    return shipBattle && *shipBattle == ended;
}

bool World::strikeColours(const ContentDB& content, const OtherShip& other, uint32_t actor,
                          std::vector<SimEvent>& events) {
    if (!shipBattle) return false;
    // Striking twice runs onYield once: the flag is set before the effects, so a second call, even
    // from inside them, stops here.
    if (shipBattle->yielded) return true;
    shipBattle->yielded = true;
    const std::string line = other.name + " strikes its colours.";
    addShipLog(*shipBattle, line);
    events.push_back(ev::Narration{line});
    setShipResult(content, other, "yielded", events);
    const ShipBattle struck = *shipBattle;
    applyEffects(content, other.onYield, actor, events);
    return shipBattle && *shipBattle == struck;
}

std::vector<SimEvent> World::runShipOrder(const ContentDB& content, const cmd::ShipOrder& order, uint8_t player) {
    std::vector<SimEvent> events;
    if (!shipBattle) return events;
    const OtherShip* found = findOtherShip(content.config.ship, shipBattle->ship);
    if (!found) return events;
    const OtherShip& other = *found;
    const ShipConfig& cfg = content.config.ship;
    const uint32_t actor = playerEntityId(player);
    if (order.action == ShipAction::Leave) {
        if (shipBattle->over != ShipOutcome::None) leaveShipFight(*this, content, other, events);
        return events;
    }
    if (shipBattle->over != ShipOutcome::None) return events;

    const ShipStats ours = shipStats(*this, content);
    ShipBattle& fight = *shipBattle;
    // Evasion covers one reply: it is cleared at the start of an order, set again by Evade, and
    // read by theyFight in the same call.
    fight.evading = false;
    switch (order.action) {
        case ShipAction::Fire:
            if (!fireAtShip(*this, content, other, ours, order.target, actor, events)) return events;
            break;
        case ShipAction::Evade:
            fight.evading = true;
            addShipLog(fight, "You throw the ship about.");
            break;
        case ShipAction::Close:
            fight.range -= 1;
            addShipLog(fight, std::string("You close in: ") + shipRangeName(fight.range) + ".");
            break;
        case ShipAction::Open:
            fight.range += 1;
            addShipLog(fight, std::string("You open the range: ") + shipRangeName(fight.range) + ".");
            break;
        case ShipAction::Patch: {
            Entity* patcher = cfg.parts.empty() ? nullptr : findEntity(actor);
            if (patcher && patcher->inventory && removeItem(patcher->inventory->items, cfg.parts, 1) > 0)
                events.push_back(ev::ItemsMoved{static_cast<int32_t>(actor), cfg.parts, 1, ItemMoveKind::Lost});
            const int32_t hull = shipVariableOr(*this, content, cfg.hull, 0);
            const int32_t whole = shipVariableOr(*this, content, cfg.hullMax, 0);
            // Capped at the full hull, and the log shows what was gained: hull 70, repair 15 and a
            // maximum of 80 give 80 and +10.
            const int32_t patched = saturate(std::min<int64_t>(int64_t{hull} + ours.repair, whole));
            setShipVariable(content, cfg.hull, patched, events);
            addShipLog(fight, "You patch the hull: +" + std::to_string(int64_t{patched} - hull) + ".");
            break;
        }
        case ShipAction::Hail: {
            // A call answered or not is no move in the fight: no reply, no round.
            const ShipBattle calling = fight;
            if (!other.hail.empty()) {
                const auto it = std::find_if(entities.begin(), entities.end(),
                                             [&](const Entity& e) { return e.instance == other.hail; });
                if (it != entities.end()) {
                    // The id and the dialogue name are copied out, so nothing passed to
                    // startConversation refers into the entity list.
                    const uint32_t answering = it->id;
                    const std::optional<NpcTemplate>& npc = npcTemplateOf(content, *it);
                    if (npc && !npc->dialogue.empty()) {
                        const std::string dialogue = npc->dialogue;
                        startConversation(content, player, answering, dialogue, events);
                    }
                }
            }
            // Silence is narrated when no conversation is open and the record is untouched; a call
            // that changed the fight must not be logged as unanswered.
            if (!conversation && shipBattle && *shipBattle == calling) addShipLog(*shipBattle, "Nobody answers.");
            return events;
        }
        case ShipAction::Board:
            // Boarding draws no roll here and gets no reply. The outcome follows from yielded:
            // Taken for a ship that struck, Boarded for one still fighting.
            endShipFight(content, other, fight.yielded ? ShipOutcome::Taken : ShipOutcome::Boarded,
                         fight.yielded ? "You come alongside and go aboard." : "Grapples. You go aboard.", actor,
                         events);
            return events;
        case ShipAction::Flee:
            if (rng.chance(ourFleeChance(*this, content, ours, other, fight))) {
                endShipFight(content, other, ShipOutcome::Fled, "You run for it, and get clear.", actor, events);
                return events;
            }
            addShipLog(fight, "You run for it. They stay on you.");
            break;
        case ShipAction::GiveUp:
            endShipFight(content, other, ShipOutcome::GaveUp, "You signal that you give up.", actor, events);
            return events;
        case ShipAction::LetGo:
            endShipFight(content, other, ShipOutcome::LetGo, "You let " + other.name + " go.", actor, events);
            return events;
        case ShipAction::Leave:
        default: return events;
    }
    // Reached by a shot that did not end the fight, an evasion, a range change, a patch and a
    // failed flight; the other cases returned above.
    shipReply(*this, content, other, actor, events);
    return events;
}

}  // namespace qm
