/*
 * Runs a fight from the first turn order to its outcome. `startFight` builds the order and opens
 * the first turn, `combatTick` drives the AI fighters, and `endTurn` moves on, with a give-up test
 * and an end test at each new round. All of it shares `battle`, whose `turn` indexes `order`, and
 * `turnLeft`, which remembers that the fighter on turn left the order. While that mark is set,
 * `turn` already names the next fighter, so the turn must be passed on without advancing it again.
 * Outside a fight the tick gets fallen players up and looks for hostiles that notice somebody.
 */
#include "rules/fight_flow.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "sim/actor_rules.h"
#include "sim/npc_template_pass.h"
#include "rules/int_math.h"

namespace qm {

namespace {

// The AI runs NPCs and companions; player characters wait for commands.
bool isAiFighter(const Entity& e) { return !e.instance.empty() || e.companion; }

int32_t reflexOf(const ContentDB& content, const Entity* e) {
    // No sheet or no configured stat counts as 0, so such fighters sort behind those with a
    // positive value.
    if (!e || !e->sheet || content.config.reflexStat.empty()) return 0;
    return effectiveAttribute(content, *e->sheet, content.config.reflexStat);
}

// Erases the id; `turn` keeps naming the same fighter, or the next one when the one on turn leaves.
struct Erased {
    bool found = false;
    bool wasOnTurn = false;
    bool wrapped = false;  // the next one is the first of the order: the round is over
};
Erased eraseFromOrder(Battle& battle, uint32_t id) {
    auto it = std::find(battle.order.begin(), battle.order.end(), id);
    if (it == battle.order.end()) return {};
    // Computed before the erase, which invalidates the iterator.
    const auto index = static_cast<int32_t>(it - battle.order.begin());
    battle.order.erase(it);
    // Compared before `turn` is shifted below. With order 7, 3, 9 and turn 1, erasing 7 moves turn
    // to 0, still fighter 3. Erasing 3 leaves turn at 1, which is now 9. Had 9 been on turn and
    // left, turn 2 would pass the end and wrap to 0.
    Erased out{true, index == battle.turn, false};
    if (index < battle.turn) battle.turn -= 1;
    if (battle.turn >= static_cast<int32_t>(battle.order.size())) {
        battle.turn = 0;
        out.wrapped = true;
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Start

void World::startFight(const ContentDB& content, uint32_t trigger, std::vector<SimEvent>& events) {
    // A running fight is never restarted, so callers need not check.
    if (battle) return;
    std::vector<uint32_t> order;
    for (Entity& e : entities) {
        // Done for every entity, including those that stay out of the fight.
        e.seat.clear();
        if (!e.combat || e.combat->dead || e.combat->downed != 0 || e.prisoner) continue;
        e.path.clear();
        e.interactTarget.clear();
        e.combat->hitThisFight = false;
        // Players and companions always join; those with an instance only if they are hostile.
        // Neutral bystanders get no turn.
        if (e.instance.empty() || e.combat->hostile) order.push_back(e.id);
    }
    // Entities are in id order already, so the stable sort leaves equal initiative by lower id.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        // The trigger goes first whatever its reflex. With reflexes A 5, B 8, C 5 and C as
        // trigger, the order is C, B, A. An id that isn't in the list moves nobody ahead.
        if (a == trigger || b == trigger) return a == trigger && b != trigger;
        return reflexOf(content, findEntity(a)) > reflexOf(content, findEntity(b));
    });
    battle = Battle{std::move(order), 0, 1, 0};
    turnLeft = TurnLeft::None;

    int32_t up = 0;
    for (const Player& p : players)
        if (living(findEntity(p.entity))) ++up;
    const Config& config = content.config;
    if (up > 1 && (config.coopEnemyHp != 0 || config.coopEnemyDamage != 0)) {
        for (uint32_t id : battle->order) {
            Entity* e = findEntity(id);
            if (!e || e->instance.empty() || !e->sheet || !e->combat) continue;
            CharacterSheet& sheet = *e->sheet;
            // The bonuses stay on the sheet, which is what keeps a later fight from scaling again.
            if (sheet.bonusHpPercent != 0 || sheet.bonusDamagePercent != 0) continue;
            // Taken before the bonuses are set, so current HP can grow in the same proportion as
            // the maximum. If that rises from 40 to 60, an enemy at 20 goes to 30 and is still at
            // half.
            const int32_t before = maxHp(content, sheet);
            // Each living player beyond the first adds the configured percentage: with three up
            // and 25 configured, the bonus is 50.
            sheet.bonusHpPercent = (up - 1) * config.coopEnemyHp;
            sheet.bonusDamagePercent = (up - 1) * config.coopEnemyDamage;
            const int32_t after = maxHp(content, sheet);
            const int64_t scaled = int64_t{e->combat->hp} * after / std::max(1, before);
            e->combat->hp = static_cast<int32_t>(std::clamp<int64_t>(scaled, 1, INT32_MAX));
        }
    }

    events.push_back(ev::FightStarted{});
    // Without a living player and a hostile in the order, the fight ends here and no turn starts.
    if (!checkFightOver(content, events)) startTurn(content, events);
}

// ---------------------------------------------------------------------------------------------------------
// Turns

void World::startTurn(const ContentDB& content, std::vector<SimEvent>& events) {
    if (!battle || battle->turn < 0 || static_cast<size_t>(battle->turn) >= battle->order.size()) return;
    const uint32_t id = battle->order[static_cast<size_t>(battle->turn)];
    Entity* f = findEntity(id);
    if (!f || !f->combat) return;
    int32_t ap = content.config.combat.apMin;
    if (f->sheet) {
        ap = apPerTurn(content, *f->sheet);
        if (isPlayerCharacter(*f) && isAlone(*this)) ap += perkTotals(content, *f->sheet, "").loneAp;
    }
    CombatState& c = *f->combat;
    // The penalty is paid once, from the next turn's points, and then cleared: 8 points with a
    // penalty of 3 leave 5, and a penalty of 10 leaves 0.
    c.ap = std::max(0, ap - c.apPenalty);
    c.apPenalty = 0;
    c.attacksThisTurn = 0;
    // Gives an AI fighter its pause before acting; `combatTick` counts it down.
    battle->aiDelay = content.config.combat.aiDelayTicks;
    events.push_back(ev::TurnStarted{static_cast<int32_t>(id), c.ap});
}

namespace {

// The players' side, for the give-up test: living fighters without a map instance, in order.
std::vector<const Entity*> playersSide(const World& world) {
    std::vector<const Entity*> side;
    for (uint32_t id : world.battle->order) {
        const Entity* e = world.findEntity(id);
        if (living(e) && e->instance.empty()) side.push_back(e);
    }
    return side;
}

// A new round's start: the hostiles that can neither see nor reach anyone give up, then the end test.
// True when that ended the fight.
bool beginRound(World& world, const ContentDB& content, std::vector<SimEvent>& events) {
    Battle& battle = *world.battle;
    battle.round = saturate(int64_t{battle.round} + 1);
    const ComposedMap composed = world.currentMap(content);
    if (const MapDoc* map = composed.get()) {
        const std::vector<const Entity*> side = playersSide(world);
        // Collected first, because erasing inside the loop would change the order being walked.
        std::vector<uint32_t> quitters;
        for (uint32_t id : battle.order) {
            const Entity* e = world.findEntity(id);
            if (!living(e) || e->instance.empty() || !e->combat->hostile) continue;
            bool keepsFighting = false;
            for (const Entity* p : side) {
                // One player or companion in sight, or one that can be reached to within a tile,
                // is enough to stay. The path search runs only when sight fails.
                if (world.hasLineOfSight(content, *map, e->pos, p->pos) ||
                    world.pathNear(content, *map, *e, p->pos, 1).found) {
                    keepsFighting = true;
                    break;
                }
            }
            if (!keepsFighting) quitters.push_back(id);
        }
        if (!quitters.empty()) {
            std::string text;
            if (quitters.size() == 1) {
                const Entity* e = world.findEntity(quitters.front());
                const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, *e);
                text = (npc ? npc->name : std::string("Somebody")) + " can't get at you, and gives up.";
            } else {
                text = std::to_string(quitters.size()) + " of them can't get at you, and give up.";
            }
            // They start the round, so none of them is on turn yet: nothing to pass on.
            for (uint32_t id : quitters) eraseFromOrder(battle, id);
            events.push_back(ev::Narration{text});
        }
    }
    // The last hostile may just have left. After a true result `battle` is empty and the reference
    // above must not be used.
    return world.checkFightOver(content, events);
}

// The turn of a fighter that left the order on its own turn goes on as its end of turn would have.
void passLeftTurn(World& world, const ContentDB& content, std::vector<SimEvent>& events) {
    const World::TurnLeft left = world.turnLeft;
    // Cleared before anything else, because `beginRound` runs the end test, which would otherwise
    // find the mark and pass the same turn again.
    world.turnLeft = World::TurnLeft::None;
    if (left == World::TurnLeft::NewRound && beginRound(world, content, events)) return;
    world.startTurn(content, events);
}

}  // namespace

void World::endTurn(const ContentDB& content, std::vector<SimEvent>& events) {
    if (!battle) return;
    if (battle->order.empty()) {
        battle.reset();
        turnLeft = TurnLeft::None;
        return;
    }
    // The fighter whose turn this was has left already and `turn` names the next one.
    if (turnLeft != TurnLeft::None) {
        passLeftTurn(*this, content, events);
        return;
    }
    battle->turn += 1;
    // With three fighters, turn 2 becomes 3, wraps to 0 and opens a new round. If the round's
    // checks end the fight, no turn may start.
    if (battle->turn >= static_cast<int32_t>(battle->order.size()) || battle->turn < 0) {
        battle->turn = 0;
        if (beginRound(*this, content, events)) return;
    }
    startTurn(content, events);
}

// Takes the fighter out but starts no turn, so it can be called in the middle of another
// operation. `endTurn`, the end test with content or the next tick passes the turn on.
void World::removeFromTurnOrder(uint32_t entity) {
    if (!battle) return;
    const Erased out = eraseFromOrder(*battle, entity);
    if (!out.found || !out.wasOnTurn) return;
    // A new round outranks a plain next turn. If the last of the order leaves on turn and then the
    // first does too, the mark stays `NewRound` and the round is still counted.
    if (out.wrapped) turnLeft = TurnLeft::NewRound;
    else if (turnLeft == TurnLeft::None) turnLeft = TurnLeft::Next;
}

// ---------------------------------------------------------------------------------------------------------
// End

bool World::checkFightOver(std::vector<SimEvent>& events) {
    if (!battle) return false;
    bool player = false;
    bool hostile = false;
    for (uint32_t id : battle->order) {
        const Entity* e = findEntity(id);
        if (!living(e)) continue;
        // A companion alone does not keep the fight going; a living player character must be in
        // the order.
        if (e->instance.empty()) player = player || !e->companion;
        else hostile = hostile || e->combat->hostile;
    }
    if (player && hostile) return false;
    battle.reset();
    turnLeft = TurnLeft::None;
    // The players win only if one of them stands. If nobody is left on either side, it counts as a
    // defeat.
    if (player) {
        events.push_back(ev::FightOver{true});
    } else {
        gameOver = true;
        events.push_back(ev::FightOver{false});
        events.push_back(ev::GameOver{});
    }
    return true;
}

bool World::checkFightOver(const ContentDB& content, std::vector<SimEvent>& events) {
    // The end test comes first, so a turn is passed on only in a fight that continues.
    if (checkFightOver(events)) return true;
    if (battle && turnLeft != TurnLeft::None) {
        passLeftTurn(*this, content, events);
        // Passing the turn may open a round whose give-up test ends the fight, so the result is
        // read from `battle` afterwards.
        return !battle;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// The tick

void World::combatTick(const ContentDB& content, std::vector<SimEvent>& events) {
    if (gameOver) return;
    if (!battle) {
        turnLeft = TurnLeft::None;
        const int32_t getUp = content.config.coopGetUpPercent;
        if (getUp > 0) {
            for (const Player& p : players) {
                Entity* e = findEntity(p.entity);
                if (!e || !e->combat || !e->combat->dead || !e->sheet) continue;
                e->combat->dead = false;
                // With a maximum of 45 and 50 percent, the player gets up with 22, and never with
                // less than 1. This is reached only after a fight that wasn't lost, since a lost
                // one sets `gameOver`.
                e->combat->hp = std::max(1, static_cast<int32_t>(int64_t{maxHp(content, *e->sheet)} * getUp / 100));
                events.push_back(ev::GotUp{static_cast<int32_t>(e->id), e->combat->hp});
            }
        }
        // No fight breaks out during a talk, though fallen players have already got up above.
        if (conversation) return;
        if (!content.findMap(map)) return;
        // Composed only for a sight line: the scan sets hostility alone, which no condition reads.
        ComposedMap composed;
        const NpcTemplatePass templates(*this, content);
        for (size_t i = 0; i < entities.size(); ++i) {
            Entity& e = entities[i];
            if (!living(&e) || e.instance.empty() || e.combat->downed != 0) continue;
            const std::optional<NpcTemplate>& npc = templates.of(e);
            // Without a template the range is 0, so only a player at distance 0 is noticed.
            const int32_t range = npc ? npc->aggroRange : 0;
            // A hostile standing with the faction marks the NPC even if no player is near, and the
            // mark stays after this tick.
            if (npc && !npc->faction.empty())
                if (const ReputationTier* tier = factionTier(content, npc->faction); tier && tier->hostile)
                    e.combat->hostile = true;
            if (!e.combat->hostile) continue;
            for (const Player& p : players) {
                const Entity* pe = findEntity(p.entity);
                if (!living(pe) || tileDistance(e.pos, pe->pos) > range) continue;
                // Composed at most once per scan, and only when somebody is within range.
                if (!composed.base) composed = currentMap(content);
                if (!hasLineOfSight(content, *composed.get(), e.pos, pe->pos)) continue;
                // Trigger 0 because nobody struck first. The scan stops at once, since
                // `startFight` has already gathered all hostiles.
                startFight(content, 0, events);
                return;
            }
        }
        return;
    }

    if (battle->order.empty()) {
        battle.reset();
        turnLeft = TurnLeft::None;
        return;
    }
    // A fighter left on its own turn in an operation that ran no end test with content.
    if (turnLeft != TurnLeft::None) {
        checkFightOver(content, events);
        return;
    }
    if (battle->turn < 0 || static_cast<size_t>(battle->turn) >= battle->order.size()) battle->turn = 0;
    const uint32_t id = battle->order[static_cast<size_t>(battle->turn)];
    const Entity* f = findEntity(id);
    // A fighter that died but is still in the order loses the turn here, otherwise the fight would
    // wait for it.
    if (!living(f)) {
        endTurn(content, events);
        return;
    }
    // Players act through commands, and an AI fighter finishes walking its path before it decides
    // again.
    if (!isAiFighter(*f) || !f->path.empty()) return;
    // A delay of 2 lets two ticks pass and acts on the third.
    if (battle->aiDelay < 1) npcTurn(content, id, events);
    else battle->aiDelay -= 1;
}

}  // namespace qm
