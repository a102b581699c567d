// The current map's triggers, run as the last step of every accepted command and of every tick on a map,
// and the world's small read-only questions about the day and the people on the map.
//
// A trigger looks only at the events that were in the list when the run began: what its own effects emit
// is never matched in the same run, so one trigger cannot set off another within a command or a tick.
#include <algorithm>

#include "content/content_db.h"
#include "sim/actor_rules.h"
#include "sim/player_surroundings.h"
#include "sim/variables.h"
#include "sim/world.h"

namespace qm {

namespace {

template <class List>
bool listHas(const List& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The actor of the first event that sets off a non-zone trigger, or 0 when none does.
uint32_t eventActor(const World& world, const Trigger& trigger, const SimEvent& event, uint32_t player0) {
    // Gives 0 also for a matching event without an actor, such as a door toggled while there is no
    // player 0; the caller then goes on to the next event.
    switch (trigger.on) {
    case TriggerOn::Interact:
        if (const auto* e = std::get_if<ev::DoorToggled>(&event))
            return e->object == trigger.target ? player0 : 0;
        if (const auto* e = std::get_if<ev::ContainerToggled>(&event))
            return e->object == trigger.target ? player0 : 0;
        if (const auto* e = std::get_if<ev::SignRead>(&event)) return e->object == trigger.target ? player0 : 0;
        if (const auto* e = std::get_if<ev::TaskWorked>(&event))
            return e->object == trigger.target ? static_cast<uint32_t>(e->entity) : 0;
        return 0;
    case TriggerOn::Talk:
        if (const auto* e = std::get_if<ev::NpcExamined>(&event))
            return e->instance == trigger.target ? static_cast<uint32_t>(e->entity) : 0;
        return 0;
    case TriggerOn::Kill:
        if (const auto* e = std::get_if<ev::Died>(&event)) {
            // A body already gone from the world can no longer be told apart from any other.
            const Entity* dead = world.findEntity(static_cast<uint32_t>(e->entity));
            if (dead && dead->instance == trigger.target) return static_cast<uint32_t>(e->killer);
        }
        return 0;
    case TriggerOn::Collect:
        if (const auto* e = std::get_if<ev::ItemsMoved>(&event)) {
            const bool gained = e->how == ItemMoveKind::PickedUp || e->how == ItemMoveKind::Taken ||
                                e->how == ItemMoveKind::Bought;
            if (gained && e->item == trigger.target) return static_cast<uint32_t>(e->entity);
        }
        return 0;
    case TriggerOn::EnterZone:
        return 0;
    }
    return 0;
}

}  // namespace

// Finds the record for this map and trigger or appends a blank one, so asking is enough to create
// it. The same trigger id on two maps has two records; a repeated id on one map shares one.
// Appending may move the list, so don't keep the reference across another call: runMapTriggers
// looks the record up afresh each time.
TriggerState& World::triggerState(const std::string& mapId, const std::string& triggerId) {
    for (TriggerState& state : triggers)
        if (state.map == mapId && state.trigger == triggerId) return state;
    triggers.push_back({mapId, triggerId, false, false});
    return triggers.back();
}

void World::runMapTriggers(const ContentDB& content, std::vector<SimEvent>& events) {
    // Composing keeps the base's triggers as they are, so a map without any is done before composing.
    if (const MapDoc* base = content.findMap(map); !base || base->triggers.empty()) return;
    // The trigger pointers collected below point into this composed map's document, so current has
    // to stay alive until the last effect has run.
    const ComposedMap current = currentMap(content);
    const MapDoc* doc = current.get();
    if (!doc || doc->triggers.empty()) return;
    const std::string mapId = map;
    const Player* first = findPlayer(0);
    const uint32_t player0 = first ? first->entity : 0;
    const std::size_t seen = events.size();

    struct Firing {
        const Trigger* trigger;
        uint32_t actor;
    };
    // The work goes in two passes. This one only collects, so events and zone positions are judged
    // before any effect runs. The second tests the once flag and the condition one trigger at a
    // time, so the effects of an earlier trigger can open or close the condition of a later one,
    // and the order in the map document matters.
    std::vector<Firing> firing;
    for (const Trigger& trigger : doc->triggers) {
        if (trigger.on == TriggerOn::EnterZone) {
            const Zone* zone = findZone(*doc, trigger.target);
            if (!zone) continue;
            uint32_t actor = 0;
            for (const Player& p : players) {
                const Entity* e = findEntity(p.entity);
                if (e && isActiveCombatant(*e) && zone->contains(e->pos)) {
                    actor = e->id;
                    break;
                }
            }
            TriggerState& state = triggerState(mapId, trigger.id);
            const bool wasOccupied = state.occupied;
            // The trigger is collected when the zone goes from empty to occupied, not while it
            // stays so: with someone inside for three runs in a row it counts on the first only,
            // and a second player joining adds nothing. The flag is stored before the condition is
            // tested, so an entry made while the condition fails is used up and the zone must
            // empty before it can count again.
            state.occupied = actor != 0;
            if (actor != 0 && !wasOccupied) firing.push_back({&trigger, actor});
            continue;
        }
        if (seen == 0) continue;
        // The first event with an actor is enough: two pickups of the target item in one command
        // still collect the trigger once.
        for (std::size_t i = 0; i < seen; ++i) {
            const uint32_t actor = eventActor(*this, trigger, events[i], player0);
            if (actor != 0) {
                firing.push_back({&trigger, actor});
                break;
            }
        }
    }

    for (const Firing& f : firing) {
        const Trigger& trigger = *f.trigger;
        if (trigger.repeat == RepeatMode::Once && triggerState(mapId, trigger.id).fired) continue;
        bool actorIsPlayer = false;
        for (const Player& p : players) actorIsPlayer = actorIsPlayer || p.entity == f.actor;
        // Condition and effects are run for a player, so a kill by someone who isn't one is handed
        // to player0.
        const uint32_t acting = actorIsPlayer ? f.actor : player0;
        if (trigger.when) {
            ConditionContext context;
            context.content = &content;
            context.world = this;
            if (const Entity* e = findEntity(acting)) {
                context.sheet = e->sheet ? &*e->sheet : nullptr;
                context.inventory = e->inventory ? &*e->inventory : nullptr;
            }
            if (!trigger.when->evaluate(context)) continue;
        }
        // Marked before the effects run, so the record is already set whatever they do, and
        // TriggerFired stands in the list ahead of the events they emit.
        triggerState(mapId, trigger.id).fired = true;
        events.push_back(ev::TriggerFired{mapId, trigger.id});
        applyEffects(content, trigger.effects, acting, events);
    }
}

std::vector<LedgerLine> World::dailyLedger(const ContentDB& content) const {
    const ConditionContext context = conditionContext(content);
    std::vector<LedgerLine> lines;
    for (const DailyLine& line : content.config.daily)
        if (line.effects.water != 0 && holds(line.when, context)) lines.push_back({line.label, line.effects.water});
    const TownConfig& town = content.config.town;
    // The salary line needs both names set and is booked with its sign turned: a value of 40 gives
    // a line of -40, while zero or less gives no line.
    if (!town.treasury.empty() && !town.salary.empty()) {
        const int32_t salary = variableValue(this, content, town.salary);
        if (salary > 0) lines.push_back({"Your salary", -salary});
    }
    return lines;
}

std::vector<std::string> World::dailyNotes(const ContentDB& content) const {
    const ConditionContext context = conditionContext(content);
    std::vector<std::string> notes;
    // The counterpart of dailyLedger: lines without water but with a label. A line with neither
    // turns up in neither list.
    for (const DailyLine& line : content.config.daily)
        if (line.effects.water == 0 && !line.label.empty() && holds(line.when, context)) notes.push_back(line.label);
    return notes;
}

// The first entry that has lines and whose condition holds replaces the plain barks altogether.
// The result refers into npc, so it is valid only as long as that template lives.
const std::vector<std::string>& World::currentBarks(const ContentDB& content, const NpcTemplate& npc) const {
    if (!npc.barksWhen.empty()) {
        const ConditionContext context = conditionContext(content);
        for (const BarksWhen& entry : npc.barksWhen)
            if (!entry.lines.empty() && holds(entry.when, context)) return entry.lines;
    }
    return npc.barks;
}

std::string World::pickBark(const ContentDB& content, const NpcTemplate& npc, uint64_t seed) const {
    std::vector<const Rumour*> rumours;
    if (!content.config.rumours.empty()) {
        const ConditionContext context = conditionContext(content);
        for (const Rumour& r : content.config.rumours)
            if ((r.factions.empty() || listHas(r.factions, npc.faction)) && (r.maps.empty() || listHas(r.maps, map)) &&
                holds(r.when, context))
                rumours.push_back(&r);
    }
    const std::vector<std::string>& barks = currentBarks(content, npc);
    // One hash serves both choices. Of h >> 7, the remainder by 100 is the percentage roll and the
    // quotient (h / 12800) picks the rumour, so the roll doesn't steer the pick. If h >> 7 is
    // 1234, the roll is 34 and the quotient 12; with five rumours that is index 2. Without barks a
    // rumour is told whatever the roll.
    const uint64_t h = seed * uint64_t{2654435761};
    if (!rumours.empty() &&
        (barks.empty() || static_cast<int64_t>((h >> 7) % 100) < content.config.rumourPercent))
        return rumours[(h / 12800) % rumours.size()]->text;
    if (barks.empty()) return {};
    return barks[seed % barks.size()];
}

std::optional<ExchangeMatch> World::findExchange(const ContentDB& content, uint32_t entity,
                                                 const std::vector<std::string>& heard, int32_t radius) const {
    const Entity* centre = findEntity(entity);
    if (!centre || content.config.exchanges.empty()) return std::nullopt;
    const ConditionContext context = conditionContext(content);

    // Whether an entity may speak a line of that template.
    auto speaks = [&](const Entity& e, const std::string& npc) {
        if (e.instance.empty() && !e.companion) return false;
        if (e.combat && (e.combat->dead || e.combat->hostile)) return false;
        if (tileDistance(e.pos, centre->pos) > radius) return false;
        const std::optional<NpcTemplate>& t = npcTemplateOf(content, e);
        return t && t->id == npc;
    };

    const auto& exchanges = content.config.exchanges;
    for (std::size_t i = 0; i < exchanges.size(); ++i) {
        const Exchange& exchange = exchanges[i];
        // An exchange without lines would pass the speaker tests below with nobody speaking, so it
        // is dropped here.
        if (exchange.lines.empty()) continue;
        if (!exchange.repeat && listHas(heard, exchange.id)) continue;
        if (!holds(exchange.when, context)) continue;
        std::vector<const Entity*> speakers;
        for (const ExchangeLine& line : exchange.lines) {
            const Entity* found = nullptr;
            // Each line takes the first entity in list order that fits, so lines of one template
            // share one speaker. No second candidate is tried if that one turns out to be too far
            // from the others.
            for (const Entity& e : entities)
                if (speaks(e, line.npc)) {
                    found = &e;
                    break;
                }
            if (!found) break;
            speakers.push_back(found);
        }
        if (speakers.size() != exchange.lines.size()) continue;
        // Being near the centre isn't enough: at radius 5 two speakers could stand 10 tiles apart
        // on either side of it. Each must also be within the radius of the first speaker.
        const bool together = std::all_of(speakers.begin(), speakers.end(), [&](const Entity* s) {
            return tileDistance(s->pos, speakers.front()->pos) <= radius;
        });
        if (!together) continue;
        ExchangeMatch match;
        match.index = static_cast<int32_t>(i);
        for (const Entity* s : speakers) match.speakers.push_back(static_cast<int32_t>(s->id));
        return match;
    }
    return std::nullopt;
}

int32_t World::currentDrift(const ContentDB& content) const {
    const ComposedMap current = currentMap(content);
    const MapDoc* doc = current.get();
    // No map, a map without drift and a drift whose condition fails all read as speed 0.
    if (!doc || !doc->drift) return 0;
    if (!doc->drift->when.evaluate(conditionContext(content))) return 0;
    return doc->drift->speed;
}

}  // namespace qm
