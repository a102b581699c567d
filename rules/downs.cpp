/*
 * Decides what happens when an actor is beaten: knockout, a co-op player going down, death,
 * surrender or capture. downOrKill tries the milder outcomes for players first, and only then runs
 * the full death with its effects, style, loot, experience and party records. checkMorale may hand
 * a hurt actor to setDowned, restrain turns an actor into a prisoner in the party, and
 * finishDowned leads back to downOrKill. They share the entities, the party list and the current
 * battle, and report through the events vector. Entities are looked up again by id after steps
 * that may run content effects.
 */
#include "rules/downs.h"

#include <algorithm>
#include <optional>
#include <string>

#include "content/content_db.h"
#include "rules/combat_numbers.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "rules/int_math.h"

namespace qm {

namespace {

const char* const kKnockoutLine = "You go down, and stay down. The fight's over.";

// Some player slot other than `except` has a living entity.
bool anotherPlayerStands(const World& world, uint32_t except) {
    // The excepted player is compared by entity id, so the one being beaten does not count as
    // standing even though it is still alive at this point.
    for (const Player& p : world.players)
        if (p.entity != except && living(world.findEntity(p.entity))) return true;
    return false;
}

// The id is built from the counter before it advances: a counter of 7 gives "dropped_7" and leaves
// 8.
void addGroundItem(World& world, TilePos pos, ItemStack stack, std::optional<uint8_t> forPlayer, int32_t water) {
    GroundItem item;
    item.id = "dropped_" + std::to_string(world.nextDropId);
    world.nextDropId = saturate(int64_t{world.nextDropId} + 1);
    item.map = world.map;
    item.pos = pos;
    item.stack = std::move(stack);
    item.forPlayer = forPlayer;
    item.water = water;
    world.ground.push_back(std::move(item));
}

// Everything the victim carries goes to the ground of its tile; in co-op each player gets a copy of what
// an outsider drops, quest items excepted.
void dropLoot(World& world, const ContentDB& content, Entity& v) {
    if (!v.inventory) return;
    Inventory& inv = *v.inventory;
    // Copies are made only for an outsider: an actor with an instance or the companion flag, but
    // with no companion record in the party. Loot from players and recorded companions falls once,
    // for whoever takes it.
    const bool perPlayer =
        world.isCoop() && (!v.instance.empty() || v.companion) && !world.findCompanionByEntity(v.id);
    for (const ItemStack& stack : inv.items) {
        // A quest item falls once without an owner even in co-op, so it is not duplicated.
        if (!perPlayer || isQuestItem(content, stack.item)) {
            addGroundItem(world, v.pos, {stack.item, stack.count}, std::nullopt, 0);
            continue;
        }
        for (const Player& p : world.players) addGroundItem(world, v.pos, {stack.item, stack.count}, p.id, 0);
    }
    if (perPlayer && inv.water > 0) {
        // Water travels on a stack with an empty item id. Each player gets the full amount, not a
        // share: 30 water and two players make two drops of 30. Outside this case the water stays
        // in the inventory.
        for (const Player& p : world.players) addGroundItem(world, v.pos, {"", 1}, p.id, inv.water);
        inv.water = 0;
    }
    inv.items.clear();
    // The equipment slots are emptied along with the items, so none still names something that now
    // lies on the ground.
    inv.weapon.clear();
    inv.armor.clear();
    inv.head.clear();
    inv.trinket.clear();
}

// The player entity a kill's experience goes to: a player's own kill, or an active companion's leader's.
uint32_t creditedPlayer(const World& world, uint32_t killer) {
    // Returns 0 when nobody is to be credited, which the caller tests before granting anything.
    const Entity* k = world.findEntity(killer);
    if (!k) return 0;
    if (isPlayerCharacter(*k)) return k->id;
    if (const PartyMember* member = world.findCompanionByEntity(killer))
        if (const Player* slot = world.findPlayer(member->leader)) return slot->entity;
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Down or death

void World::downOrKill(const ContentDB& content, uint32_t victim, uint32_t killer, std::vector<SimEvent>& events,
                       bool critical) {
    Entity* v = findEntity(victim);
    // A victim already dead or gone ends the call, so a second killing blow in the same step
    // cannot drop loot or grant experience twice.
    if (!living(v)) return;
    const bool player = isPlayerCharacter(*v);

    if (const std::optional<KnockoutRules>& knockout = content.config.combat.knockout;
        knockout && player && !anotherPlayerStands(*this, victim)) {
        const ConditionContext context{&content, v->sheet ? &*v->sheet : nullptr, this,
                                       v->inventory ? &*v->inventory : nullptr, false};
        // A knockout without a condition applies every time. If the condition fails, control falls
        // through to the ordinary death, since the co-op case below needs another player standing
        // and this one needs none.
        if (!knockout->when || knockout->when->evaluate(context)) {
            v->combat->hp = 1;
            v->path.clear();
            if (battle) {
                // Hostility is cleared while the battle still exists, because its turn order is
                // the list walked here. Player characters are left alone: only actors with an
                // instance or the companion flag are changed.
                for (uint32_t id : battle->order)
                    if (Entity* e = findEntity(id); e && e->combat && (!e->instance.empty() || e->companion))
                        e->combat->hostile = false;
                battle.reset();
                turnLeft = TurnLeft::None;
                events.push_back(ev::FightOver{false});
            }
            events.push_back(ev::Narration{knockout->line.empty() ? kKnockoutLine : knockout->line});
            // Runs after the battle is closed and the player is back at 1 HP, so the effects act
            // on a settled world.
            if (knockout->effects != Effects{}) applyEffects(content, knockout->effects, victim, events);
            return;
        }
    }

    // The player counts as dead but keeps the inventory, and no Died event is sent. The steps
    // below, such as loot and experience, are skipped.
    if (content.config.coopGetUpPercent > 0 && player && anotherPlayerStands(*this, victim)) {
        v->combat->dead = true;
        v->combat->hp = 0;
        v->path.clear();
        events.push_back(ev::WentDown{static_cast<int32_t>(victim)});
        removeFromTurnOrder(victim);
        return;
    }

    v->combat->dead = true;
    v->combat->hp = 0;
    v->combat->downed = 0;
    v->path.clear();
    events.push_back(ev::Died{static_cast<int32_t>(victim), static_cast<int32_t>(killer)});
    // Looked up now: a companion's template comes through its party record, which the death closes.
    const std::optional<NpcTemplate>& npc = npcTemplateOf(content, *v);
    // False for a prisoner, whose instance was cleared by restrain, so killing one grants no
    // experience.
    const bool npcVictim = !v->instance.empty();

    if (npc && npc->capture) setCaptureState(content, npc->id, "dead", events);

    // A prisoner's record becomes Left here. The loop near the end changes only Active records, so
    // it will not turn this one into Dead.
    if (Entity* e = findEntity(victim); e && e->prisoner)
        for (PartyMember& m : party)
            if (m.entity == victim && m.status == PartyStatus::Active) m.status = PartyStatus::Left;

    if (npc && npc->boss) {
        if (!npc->boss->deathLine.empty()) events.push_back(ev::Narration{npc->boss->deathLine});
        if (npc->boss->deathEffects != Effects{}) applyEffects(content, npc->boss->deathEffects, victim, events);
    }

    if (npc && npc->leader && battle) {
        bool anyBroke = false;
        for (uint32_t id : battle->order) {
            if (id == victim) continue;
            Entity* e = findEntity(id);
            // The instance test keeps to the victim's own side: when the leader had an instance,
            // actors without one are passed over, and the other way round. Players and those
            // already broken are skipped too.
            if (!living(e) || isPlayerCharacter(*e) || e->instance.empty() != !npcVictim || e->combat->broken)
                continue;
            if (isSteady(content, e->sheet ? &*e->sheet : nullptr)) continue;
            const std::optional<NpcTemplate>& own = npcTemplateOf(content, *e);
            // Only actors that could break from wounds can break from losing a leader; a
            // breakAtPercent of 0 means neither happens.
            if (!own || own->breakAtPercent <= 0) continue;
            e->combat->broken = true;
            anyBroke = true;
        }
        if (anyBroke) events.push_back(ev::Narration{"With " + npc->name + " down, the rest lose their nerve."});
    }

    // Comes before the blood pool and the loot because a knockback may move the body, and both
    // belong on the tile where it ends up.
    if (findEntity(killer)) styleDeath(content, victim, killer, critical, events);

    if (Entity* e = findEntity(victim)) {
        const std::string color =
            npc && !npc->blood.empty() ? npc->blood : content.config.combat.bloodDecal;
        if (!color.empty()) decals.push_back(Decal{map, e->pos, color, "fx.pool"});
        dropLoot(*this, content, *e);
    }

    if (const uint32_t credited = creditedPlayer(*this, killer); credited != 0 && npcVictim && npc &&
                                                                 npc->xpValue >= 1) {
        for (uint32_t id : partyOf(credited)) {
            // Everyone in the credited player's party gets the full value, not a share: 50
            // experience for three members is 50 each.
            std::vector<SimEvent> got = grantXp(content, id, npc->xpValue);
            events.insert(events.end(), std::make_move_iterator(got.begin()), std::make_move_iterator(got.end()));
        }
    }

    for (PartyMember& m : party)
        if (m.entity == victim && m.status == PartyStatus::Active) m.status = PartyStatus::Dead;
    // Left until the end because the nerve loop above walks the turn order with the victim still
    // in it, which is why that loop skips the victim's id.
    removeFromTurnOrder(victim);
}

// ---------------------------------------------------------------------------------------------------------
// Nerve

void World::checkMorale(const ContentDB& content, uint32_t entity, std::vector<SimEvent>& events) {
    Entity* e = findEntity(entity);
    // Someone already broken or downed is not tested again, so the line about running is not
    // repeated on later wounds. Actors without an instance, such as players and prisoners, never
    // lose their nerve here.
    if (!living(e) || e->instance.empty() || e->combat->broken || e->combat->downed != 0 || !e->sheet) return;
    const int64_t m = std::max(1, maxHp(content, *e->sheet));
    // Both sides are multiplied out instead of dividing, so no fraction is lost. With 30 maximum
    // HP and a threshold of 25 the limit is 750: 7 HP gives 700 and passes below it, 8 HP gives
    // 800 and does not.
    const int64_t hp100 = int64_t{e->combat->hp} * 100;
    const std::optional<NpcTemplate>& npc = npcTemplateOf(content, *e);
    // Yielding is tested before breaking and returns, so an actor below both thresholds gives up
    // instead of running.
    if (npc && npc->capture && npc->capture->yieldAtPercent > 0 && hp100 < npc->capture->yieldAtPercent * m) {
        setDowned(content, entity, 1, events);
        return;
    }
    if (!npc) return;
    if (npc->breakAtPercent > 0 && hp100 < npc->breakAtPercent * m) {
        e->combat->broken = true;
        events.push_back(ev::Narration{npc->name + " breaks and runs."});
    }
}

void World::setDowned(const ContentDB& content, uint32_t entity, int32_t type, std::vector<SimEvent>& events) {
    Entity* e = findEntity(entity);
    // Players cannot be downed this way: without an instance or the companion flag the call does
    // nothing.
    if (type < 1 || type > 3 || !living(e) || (e->instance.empty() && !e->companion)) return;
    CombatState& c = *e->combat;
    c.downed = type;
    c.hp = std::max(1, c.hp);
    c.hostile = false;
    // A runner that is brought down stops being broken, so the two states do not overlap.
    c.broken = false;
    e->path.clear();
    removeFromTurnOrder(entity);

    const std::optional<NpcTemplate>& npc = npcTemplateOf(content, *e);
    const std::string name = npc ? npc->name : std::string("They");
    std::string text;
    if (type == 1)
        text = npc && npc->capture && !npc->capture->yieldLine.empty()
                   ? npc->capture->yieldLine
                   : name + " drops the weapon and puts both hands up.";
    else if (type == 2)
        text = name + " goes down and stays down. Breathing.";
    else
        text = name + " goes down, bleeding, alive. Mostly.";
    events.push_back(ev::Narration{text});
    events.push_back(ev::CaptureOutcome{static_cast<int32_t>(entity), type});
    static const char* const kOutcomes[] = {"yielded", "out", "wounded"};
    // Types 1 to 3 map to indexes 0 to 2, which relies on the range check at the top. Type 2
    // records "out".
    if (npc && npc->capture) setCaptureState(content, npc->id, kOutcomes[type - 1], events);
    // Checked last, once the actor is no longer hostile, has left the turn order and has its
    // outcome recorded.
    checkFightOver(content, events);
}

// ---------------------------------------------------------------------------------------------------------
// Capture

void World::setCaptureState(const ContentDB& content, const std::string& npc, const std::string& outcome,
                            std::vector<SimEvent>& events) {
    const NpcTemplate* t = content.findNpc(npc);
    if (!t || !t->capture || t->capture->stateVar.empty()) return;
    const VariableDef* def = findVariableDef(content.worldState, t->capture->stateVar);
    // An outcome that the variable does not list is ignored, so content may track only some of
    // them, for example "dead" but not "wounded".
    if (!def || std::find(def->values.begin(), def->values.end(), outcome) == def->values.end()) return;
    // The change is made as an effect with a chance of 100 percent and passed to applyEffects, so
    // it takes the same path as changes written in content.
    VarEffect change;
    change.var = t->capture->stateVar;
    change.to = outcome;
    change.percent = 100;
    Effects effects;
    effects.vars.push_back(std::move(change));
    applyEffects(content, effects, 0, events);
}

bool World::restrain(const ContentDB& content, uint8_t player, uint32_t target, std::vector<SimEvent>& events) {
    const std::string& irons = content.config.combat.restraint;
    const Player* slot = findPlayer(player);
    Entity* holder = slot ? findEntity(slot->entity) : nullptr;
    Entity* t = findEntity(target);
    // Every requirement on the holder and target is tested before an iron is spent, so a refused
    // attempt costs nothing.
    if (irons.empty() || !holder || !holder->inventory || !living(t) || t->prisoner) return false;
    const std::optional<NpcTemplate>& npc = npcTemplateOf(content, *t);
    if (!npc) return false;

    std::vector<ItemStack>& items = holder->inventory->items;
    auto stack = std::find_if(items.begin(), items.end(),
                              [&](const ItemStack& s) { return s.item == irons && s.count > 0; });
    if (stack == items.end()) {
        const ItemDef* def = content.findItem(irons);
        events.push_back(ev::Narration{"You'll need " + (def ? def->name : irons) + " for that."});
        return false;
    }
    // One iron is used. The stack is erased at zero so that no empty stack remains; the iterator
    // must not be used after this.
    if (--stack->count <= 0) items.erase(stack);

    CombatState& c = *t->combat;
    // A target still standing is marked as yielded; one knocked out or wounded keeps its 2 or 3.
    if (c.downed == 0) c.downed = 1;
    c.hostile = false;
    t->seat.clear();

    // Another prisoner of the same template keeps its own record: only t's own entry or one no longer
    // active is taken up again.
    auto entry = std::find_if(party.begin(), party.end(), [&](const PartyMember& m) {
        return m.npc == npc->id && (m.entity == target || m.status != PartyStatus::Active);
    });
    if (entry != party.end()) {
        // A companion in the party has no instance of its own; its home stays where it was.
        if (!t->instance.empty()) {
            // The home must be saved before the instance is cleared below, or the record would
            // lose where the prisoner came from.
            entry->homeMap = map;
            entry->homeInstance = t->instance;
        }
        entry->entity = target;
        entry->leader = player;
        entry->status = PartyStatus::Active;
        entry->prisoner = true;
    } else {
        party.push_back(PartyMember{npc->id, map, t->instance, target, player, 0, PartyStatus::Active, true});
    }

    t->companion = true;
    t->prisoner = true;
    // From here on the actor belongs to the party, and its template is found through the record
    // written above, so that record has to exist first.
    t->instance.clear();
    events.push_back(ev::Narration{"Irons on " + npc->name + "."});
    events.push_back(ev::Restrained{static_cast<int32_t>(target), npc->id});
    return true;
}

void World::finishDowned(const ContentDB& content, uint32_t killer, uint32_t target, std::vector<SimEvent>& events) {
    const Entity* t = findEntity(target);
    if (!living(t)) return;
    const std::optional<NpcTemplate>& npc = npcTemplateOf(content, *t);
    // Told before the kill so that this line stands ahead of the death's own events. The killer is
    // passed on, so style and credit work as for any other kill, but never as a critical one.
    events.push_back(ev::Narration{"You finish " + (npc ? npc->name : std::string("them")) + " where they lie."});
    downOrKill(content, target, killer, events, false);
}

}  // namespace qm
