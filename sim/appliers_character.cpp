// Appliers of the commands that shape a character (perks, the background chosen at the start, skill points),
// set decorations down and pick them up, do or hand out a job, pick a lock, and give orders in a ship fight
// or at a gambling table. Each runs only on a command its validator accepted against the same world, so it
// repeats none of the checks; what it cannot find it passes over rather than failing.
#include <algorithm>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "sim/applier_support.h"
#include "sim/inventory.h"
#include "sim/validation_helpers.h"
#include "sim/world.h"

namespace qm {

namespace {

// Keeps the list sorted by perk id, the order rank look-ups binary-search.
void insertPerkSorted(std::vector<SheetPerk>& perks, const std::string& perk) {
    // The search gives either the perk's own entry or the place where it belongs. A perk already
    // held keeps its rank, so naming a trait twice adds it once.
    auto it = std::lower_bound(perks.begin(), perks.end(), perk,
                               [](const SheetPerk& p, const std::string& id) { return p.perk < id; });
    if (it == perks.end() || it->perk != perk) perks.insert(it, SheetPerk{perk, 1});
}

}  // namespace

// The list stores totals, not the points added: with a base value of 5 and 2 points, the entry
// becomes 7, or is appended if the stat had none. The sum is made in 64 bits and clamped, so
// extreme values stop at the limits of int32_t instead of wrapping.
void addStatPoints(std::vector<StatValue>& stats, const std::vector<StatDef>& defs, const StatValue& points) {
    const int64_t sum = int64_t{baseStatValue(stats, defs, points.id)} + points.value;
    const auto value = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    for (StatValue& s : stats)
        if (s.id == points.id) {
            s.value = value;
            return;
        }
    stats.push_back({points.id, value});
}

std::vector<SimEvent> World::applyChoosePerk(const ContentDB&, uint8_t player, const cmd::ChoosePerk& c) {
    std::vector<SimEvent> events;
    Entity* e = playerEntity(*this, player);
    if (!e || !e->sheet) return events;
    std::vector<SheetPerk>& perks = e->sheet->perks;
    auto it = std::lower_bound(perks.begin(), perks.end(), c.perk,
                               [](const SheetPerk& p, const std::string& id) { return p.perk < id; });
    // Rank 1 stands for a new perk; one already held goes up in place, and the event reports the
    // rank reached. Inserting at the position found keeps the list sorted for the next binary
    // search.
    int32_t rank = 1;
    if (it != perks.end() && it->perk == c.perk)
        rank = ++it->rank;
    else
        perks.insert(it, SheetPerk{c.perk, 1});
    --e->sheet->perkPicks;
    events.push_back(ev::PerkTaken{eventId(e->id), c.perk, rank});
    return events;
}

// Builds the starting character on top of what the sheet and inventory already hold, so applying
// it twice would add the bonuses and items twice. Hit points come last because maxHp reads the
// finished sheet.
std::vector<SimEvent> World::applyChooseBackground(const ContentDB& content, uint8_t player,
                                                   const cmd::ChooseBackground& c) {
    std::vector<SimEvent> events;
    Entity* e = playerEntity(*this, player);
    const auto& backgrounds = content.config.backgrounds;
    auto bg = std::find_if(backgrounds.begin(), backgrounds.end(),
                           [&](const Background& b) { return b.id == c.background; });
    if (!e || !e->sheet || bg == backgrounds.end()) return events;
    CharacterSheet& sheet = *e->sheet;
    const Progression& progression = content.config.progression;

    sheet.background = bg->id;
    sheet.name = c.name;
    sheet.look = c.look;
    // A player who chose no look gets the first option of each group; groups without options
    // contribute nothing.
    if (sheet.look.empty())
        for (const LookGroup& g : content.config.playerLook.groups)
            if (!g.options.empty()) sheet.look.push_back(g.options.front().id);

    // These additions pile up on the same entry: a skill at 20 with 10 from the background and a
    // tag bonus of 15 ends at 45. The skill cap is not applied here, only in applyRaiseSkill.
    for (const StatValue& bonus : bg->attributes) addStatPoints(sheet.attributes, content.stats.attributes, bonus);
    for (const StatValue& bonus : bg->skills) addStatPoints(sheet.skills, content.stats.skills, bonus);
    for (const StatValue& spent : c.attributes) addStatPoints(sheet.attributes, content.stats.attributes, spent);
    for (const std::string& skill : c.tags) {
        // The entry also matters later, as applyRaiseSkill uses the faster growth for skills in
        // this list.
        sheet.tagged.push_back(skill);
        addStatPoints(sheet.skills, content.stats.skills, {skill, progression.tagBonus});
    }
    for (const std::string& trait : c.traits) insertPerkSorted(sheet.perks, trait);

    if (e->inventory) {
        Inventory& inv = *e->inventory;
        for (const ItemStack& stack : bg->items) addItem(inv.items, content, stack.item, stack.count);
        inv.water = static_cast<int32_t>(std::min<int64_t>(int64_t{inv.water} + bg->water, INT32_MAX));
        // The items must be added before this loop, since only something carried is put on.
        // Wearing stores the id in the slot and leaves the item in the list.
        for (const std::string& item : bg->wear) {
            const ItemDef* def = content.findItem(item);
            if (def && def->equip && countItem(inv.items, item) > 0) wornSlot(inv, *def->equip) = item;
        }
    }
    if (e->combat) e->combat->hp = maxHp(content, sheet);
    events.push_back(ev::CharacterCreated{eventId(e->id), bg->id});
    return events;
}

std::vector<SimEvent> World::applyRaiseSkill(const ContentDB& content, uint8_t player, const cmd::RaiseSkill& c) {
    std::vector<SimEvent> events;
    Entity* e = playerEntity(*this, player);
    if (!e || !e->sheet) return events;
    CharacterSheet& sheet = *e->sheet;
    const Progression& progression = content.config.progression;
    const bool tagged = std::find(sheet.tagged.begin(), sheet.tagged.end(), c.skill) != sheet.tagged.end();
    const int64_t growth = tagged ? progression.tagGrowth : 1;
    // Points are multiplied by the growth before the cap: a tagged skill at 70 with 3 points and
    // growth 2 reaches 76, and a cap of 75 makes it 75.
    const int64_t raised = int64_t{baseStatValue(sheet.skills, content.stats.skills, c.skill)} + c.points * growth;
    // The cap also pulls down a skill that stood above it before.
    const auto value = static_cast<int32_t>(std::clamp<int64_t>(raised, INT32_MIN, progression.skillCap));
    bool found = false;
    for (StatValue& s : sheet.skills)
        if (s.id == c.skill) {
            s.value = value;
            found = true;
        }
    if (!found) sheet.skills.push_back({c.skill, value});
    // The points are paid in full, including any part the cap cut off.
    sheet.skillPoints -= c.points;
    events.push_back(ev::SkillRaised{eventId(e->id), c.skill, value});
    return events;
}

std::vector<SimEvent> World::applyPlaceDecor(const ContentDB& content, uint8_t player, const cmd::PlaceDecor& c) {
    std::vector<SimEvent> events;
    Entity* e = playerEntity(*this, player);
    if (!e || !e->inventory) return events;
    Inventory& inv = *e->inventory;
    removeItem(inv.items, c.item, 1);
    // Worn items stay in the item list, so setting down the last copy must empty the slot that
    // names it. With a second copy left, the slot keeps its item.
    if (countItem(inv.items, c.item) == 0)
        for (std::string* slot : {&inv.weapon, &inv.armor, &inv.head, &inv.trinket})
            if (*slot == c.item) slot->clear();

    Facing facing = c.facing;
    const ItemDef* def = content.findItem(c.item);
    const ObjectTemplate* object = def ? content.findObject(def->decor) : nullptr;
    const MapDoc* mapDoc = content.findMap(map);
    // An object with a hitch takes the direction the map gives for that tile, overriding the
    // player's choice; where the map has none, the choice stands.
    if (object && object->hitch && mapDoc)
        if (std::optional<Facing> hitch = mapDoc->hitchAt(c.pos)) facing = *hitch;

    // The counter moves past the id just used. It must stay above every decoration's id, or
    // checkWorldConsistency reports the world as an error.
    const int32_t id = nextDecorId++;
    decor.push_back(Decoration{id, map, c.item, c.pos, facing});
    events.push_back(ev::DecorMoved{eventId(e->id), id, c.item, true});
    return events;
}

std::vector<SimEvent> World::applyPickUpDecor(const ContentDB& content, uint8_t player, const cmd::PickUpDecor& c) {
    std::vector<SimEvent> events;
    Entity* e = playerEntity(*this, player);
    auto it = std::find_if(decor.begin(), decor.end(), [&](const Decoration& d) { return d.id == c.decor; });
    if (!e || it == decor.end()) return events;
    // Copied first, because erasing the decoration ends the life of the string the iterator leads
    // to, and both the inventory and the event still need it.
    const std::string item = it->item;
    decor.erase(it);
    if (e->inventory) addItem(e->inventory->items, content, item, 1);
    events.push_back(ev::DecorMoved{eventId(e->id), c.decor, item, false});
    return events;
}

std::vector<SimEvent> World::applyDoTask(const ContentDB& content, uint8_t player, const cmd::DoTask& c) {
    std::vector<SimEvent> events;
    const Entity* e = playerEntity(*this, player);
    const ComposedMap composed = currentMap(content);
    const MapDoc* mapDoc = composed.get();
    if (!e || !mapDoc) return events;
    // The actor's id, the placement and the effects are copied before anything changes, so the
    // steps below don't depend on pointers into the entity list or the composed map.
    const uint32_t actor = e->id;
    const InteractTarget target = findInteractTarget(content, *mapDoc, c.target, player);
    if (!target.placement) return events;
    const ObjectPlacement placement = *target.placement;
    const Effects effects =
        target.objectTemplate && target.objectTemplate->task ? target.objectTemplate->task->effects : Effects{};
    events.push_back(ev::TaskBegun{eventId(actor), c.target});
    // The task is marked before its effects run, so whatever they read or trigger already finds it
    // done.
    markTaskDone(content, map, placement);
    applyEffects(content, effects, actor, events);
    return events;
}

std::vector<SimEvent> World::applyAssignTask(const ContentDB& content, uint8_t player, const cmd::AssignTask& c) {
    std::vector<SimEvent> events;
    const Entity* by = playerEntity(*this, player);
    // The range is tested before the cast, which would otherwise wrap: 256 would become player 0.
    Entity* worker = c.to >= 0 && c.to <= 255 ? playerEntity(*this, static_cast<uint8_t>(c.to)) : nullptr;
    const ComposedMap composed = currentMap(content);
    const MapDoc* mapDoc = composed.get();
    if (!worker || !mapDoc) return events;
    const InteractTarget target = findInteractTarget(content, *mapDoc, c.target, player);
    // The assignment is reported even if no path is found below; the worker then has left the seat
    // but doesn't set off. An absent giver is reported as 0.
    events.push_back(ev::TaskAssigned{by ? eventId(by->id) : 0, eventId(worker->id), c.target});
    worker->seat.clear();
    const int32_t range = content.config.interactRange;
    if (tileDistance(worker->pos, target.pos) > range) {
        PathResult walk = pathNear(content, *mapDoc, *worker, target.pos, range);
        if (!walk.found) return events;
        startWalk(*worker, std::move(walk.steps), c.target, events);
    } else {
        // Already within reach, the worker drops any walk under way and the work is reported at
        // once. In the other branch the target travels with the walk, for use on arrival.
        worker->path.clear();
        events.push_back(ev::TaskWorked{eventId(worker->id), c.target});
    }
    return events;
}

std::vector<SimEvent> World::applyPickLock(const ContentDB& content, uint8_t player, const cmd::PickLock& c) {
    std::vector<SimEvent> events;
    const Entity* e = playerEntity(*this, player);
    const ComposedMap composed = currentMap(content);
    const MapDoc* mapDoc = composed.get();
    if (!e || !mapDoc) return events;
    // The id is kept so that the actor can be looked up afresh after the unlocking, this time for
    // changing.
    const uint32_t actor = e->id;
    const LockPickPlan plan = lockPickPlan(content, *mapDoc, *e, c.target, player);
    if (!plan.target.placement) return events;
    // The lock must be opened before the interaction at the end, which would otherwise meet it
    // still closed. The plan supplies both the target and the skill named in the narration.
    unlockObject(map, *plan.target.placement);
    const StatDef* skill = findStatDef(content.stats.skills, plan.skill);
    events.push_back(ev::Narration{"The lock gives (" + (skill ? skill->name : plan.skill) + ")."});
    events.push_back(ev::Unlocked{eventId(actor), c.target, false});
    // The door or container opens at once, the lock being open now.
    if (Entity* self = findEntity(actor)) interactOnArrival(content, *mapDoc, *self, plan.target, c.target, events);
    return events;
}

// An accepted ship or table order changes nothing yet: the side games carry their orders out in their own
// rounds (`runShipOrder`, `playTableRound`), and those rounds come later.
std::vector<SimEvent> World::applyShipOrder(const ContentDB&, uint8_t, const cmd::ShipOrder&) { return {}; }

std::vector<SimEvent> World::applyTableOrder(const ContentDB&, uint8_t, const cmd::TableOrder&) { return {}; }

}  // namespace qm
