// Hover hints and look text: read-only queries of what stands on a tile of the current map. Nothing here
// caches or changes anything; missing content only shortens the answer.
#include "app/session/hover_hints.h"

#include <algorithm>

#include "app/session/game.h"
#include "sim/player_surroundings.h"

namespace qm::game {
// Turns a tile into the short texts shown for it. thingAt picks a single id by precedence, and
// hintAt finds that id again among entities, ground items and objects to build a verb and a name.
// lookText runs its own search with wider rules, so a tile without a hint can still have a
// description. Both take visibility and player identity from coop.localPlayer.
bool isInteractive(const ObjectTemplate& t) {
    return t.door || t.container || t.sign || t.rest || t.seat || t.task;
}

// Checks the name word by word, in lower case, against kReadingWords. Only ASCII letters form
// words, so any other character ends one: "Notice-Boards" is tried as "notice" and then "board".
std::string_view signVerb(std::string_view name) {
    std::string scan(name);
    // The added space ends the last word, which the loop would otherwise never check.
    scan += ' ';
    std::string word;
    for (char ch : scan) {
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
            word += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
            continue;
        }
        if (word.empty()) continue;
        // A rough singular: "maps" becomes "map", while three-letter words such as "gas" stay
        // whole. It also shortens "glass" to "glas", which matters when adding to kReadingWords.
        if (word.size() >= 4 && word.back() == 's') word.pop_back();
        if (std::find(kReadingWords.begin(), kReadingWords.end(), word) != kReadingWords.end()) return "Read";
        word.clear();
    }
    return "Look";
}

// Entities win over ground items, and ground items over objects. Entities without an instance id
// are passed over, as there is no id to return for them.
std::optional<std::string> Game::thingAt(TilePos tile) const {
    for (const Entity& e : world.entities)
        if (!e.instance.empty() && e.pos == tile) return e.instance;
    for (const GroundItem& g : world.ground)
        if (g.map == world.map && g.pos == tile && world.isGroundItemVisible(content, g, coop.localPlayer)) return g.id;
    const ComposedMap composed = world.currentMap(content);
    if (const MapDoc* map = composed.get()) {
        for (const ObjectPlacement& p : map->objects) {
            if (!(p.pos == tile)) continue;
            const ObjectTemplate* t = content.findObject(p.templateId);
            // A plain object does not end the search, so an interactive one on the same tile is
            // still found.
            if (t && isInteractive(*t)) return p.id;
        }
    }
    return std::nullopt;
}

std::string Game::hintAt(TilePos tile) const {
    const std::optional<std::string> thing = thingAt(tile);
    if (!thing) return "";
    for (const Entity& e : world.entities) {
        if (e.instance != *thing) continue;
        const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, e);
        // Without a template the raw instance id stands in for the name.
        const std::string name = npc ? npc->name : e.instance;
        if (!e.combat) return "Talk: " + name;
        // The order of these tests decides the hint: death outranks downed, and downed outranks
        // hostile, so a hostile entity with downed at 1 still reads "Talk". One that is hostile
        // and on its feet gets no hint.
        if (e.combat->dead) return "Search: " + name;
        if (e.combat->downed == 2 || e.combat->downed == 3) return "Irons on: " + name;
        if (e.combat->downed == 1) return "Talk: " + name + " (hands up)";
        if (e.combat->hostile) return "";
        return "Talk: " + name;
    }
    for (const GroundItem& g : world.ground) {
        if (g.id != *thing) continue;
        // An empty item id means water here, so it must be handled before the content lookup.
        if (g.stack.item.empty()) return "Pick up: water";
        const ItemDef* item = content.findItem(g.stack.item);
        return "Pick up: " + (item ? item->name : g.stack.item);
    }
    const ComposedMap composed = world.currentMap(content);
    const MapDoc* map = composed.get();
    if (!map) return "";
    const auto found = std::find_if(map->objects.begin(), map->objects.end(),
                                    [&](const ObjectPlacement& p) { return p.id == *thing; });
    if (found == map->objects.end()) return "";
    const ObjectPlacement& placement = *found;
    const ObjectTemplate* t = content.findObject(placement.templateId);
    if (!t) return "";

    // An available task replaces every other hint with its bare verb. If its condition fails, or
    // there is no local character, the object falls through to its ordinary hint below.
    if (t->task) {
        const Entity* me = localCharacter(world, coop.localPlayer);
        if (me) {
            ConditionContext context;
            context.content = &content;
            context.sheet = me->sheet ? &*me->sheet : nullptr;
            context.world = &world;
            context.inventory = me->inventory ? &*me->inventory : nullptr;
            if (!t->task->when || t->task->when->evaluate(context)) return t->task->verb;
        }
    }
    const bool open = world.isObjectOpen(content, map->id, placement);
    std::string suffix;
    // Builds the bracketed note for something closed. With owner "Guild", a key "Brass Key" and a
    // skill "Lockpick" at 40, the suffix is " (Guild's; locked: Brass Key, or Lockpick 40)". An
    // open object has no suffix.
    if (!open) {
        std::string note;
        if (!placement.owner.empty())
            if (const FactionDef* faction = content.findFaction(placement.owner)) note = faction->name + "'s";
        if (placement.lock && !world.isLockOpen(content, map->id, placement)) {
            const ObjectLock& lock = *placement.lock;
            std::vector<std::string> ways;
            if (!lock.key.empty()) {
                const ItemDef* key = content.findItem(lock.key);
                ways.push_back(key ? key->name : lock.key);
            }
            const auto skillWay = [&](const std::string& skill, int32_t value) {
                // An unset skill adds no way, so a lock may list the key, either skill, any mix of
                // them or nothing.
                if (skill.empty()) return;
                ways.push_back(
                    [&] {
                        // The id may name a skill or an attribute; skills are tried first, and the
                        // raw id is shown if neither matches.
                        const StatDef* def = findStatDef(content.stats.skills, skill);
                        if (!def) def = findStatDef(content.stats.attributes, skill);
                        return def ? def->name : skill;
                    }() +
                    " " + std::to_string(value));
            };
            skillWay(lock.skill, lock.value);
            skillWay(lock.orSkill, lock.orValue);
            // The colon appears only when at least one way follows it.
            std::string text = ways.empty() ? "locked" : "locked: ";
            for (size_t i = 0; i < ways.size(); ++i) text += (i ? ", or " : "") + ways[i];
            note += (note.empty() ? "" : "; ") + text;
        }
        if (!note.empty()) suffix = " (" + note + ")";
    }
    const std::string& name = t->name;
    // A template with several roles takes the first that matches, so a seat that is also a
    // container reads "Sit". Only doors and containers show the suffix.
    if (t->seat) return "Sit: " + name;
    if (t->door) return open ? "Close: " + name : "Open: " + name + suffix;
    if (t->container) {
        if (open) return "Close: " + name;
        // The template's own verb wins even over ownership; "Steal from" appears only when it has
        // none and the placement has an owner.
        const std::string verb = !t->container->verb.empty() ? t->container->verb
                                 : !placement.owner.empty() ? "Steal from"
                                                            : "Search";
        return verb + ": " + name + suffix;
    }
    if (t->sign) return (t->sign->verb.empty() ? std::string(signVerb(name)) : t->sign->verb) + ": " + name;
    if (t->rest) return "Rest: " + name;
    return name;
}

std::string Game::hoverHint() const { return hoveredTile ? hintAt(*hoveredTile) : std::string(); }

// The first match in the order players, entities, ground items, objects gives the text, and
// something that can't be described is skipped in favour of what comes after it.
std::string Game::lookText(TilePos tile) const {
    for (const Player& p : world.players) {
        const Entity* e = world.findEntity(p.entity);
        if (e && e->pos == tile)
            return p.id == coop.localPlayer ? "You. Still here." : "Player " + std::to_string(p.id + 1) + ".";
    }
    for (const Entity& e : world.entities) {
        if (!(e.pos == tile)) continue;
        const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, e);
        if (!npc) continue;
        if (e.combat && e.combat->dead) return npc->name + ", dead.";
        return npc->description.empty() ? npc->name + "." : npc->name + ": " + npc->description;
    }
    for (const GroundItem& g : world.ground) {
        // Water, with its empty item id, is skipped here although hintAt offers it for pickup.
        if (g.map != world.map || !(g.pos == tile) || g.stack.item.empty()) continue;
        if (!world.isGroundItemVisible(content, g, coop.localPlayer)) continue;
        const ItemDef* item = content.findItem(g.stack.item);
        if (!item) continue;
        return item->description.empty() ? item->name + "." : item->name + ": " + item->description;
    }
    const ComposedMap composed = world.currentMap(content);
    if (const MapDoc* map = composed.get()) {
        for (const ObjectPlacement& p : map->objects) {
            if (!(p.pos == tile)) continue;
            const ObjectTemplate* t = content.findObject(p.templateId);
            // Any named object counts here, interactive or not, so scenery without a hint still
            // gets its name.
            if (t && !t->name.empty()) return t->name + ".";
        }
    }
    return "Nothing worth looking at.";
}

}  // namespace qm::game
