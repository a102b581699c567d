// Quest markers over the targets of the current stages, the way-marker toward the followed quest's next
// place, and the hover and key queries built on them. Nothing is cached: the list is rebuilt from the
// world on every call, so it always matches the current tick.
#include "app/present/quest_markers.h"

#include <algorithm>

#include "render/iso.h"
#include "rules/conditions.h"
#include "sim/variables.h"

namespace qm::game {

namespace {

// Limits how many maps exitToward opens beyond the current one, whatever the size of the world.
constexpr size_t kMaxExpandedMaps = 64;

Vec2 raised(Vec2 p, float by) { return {p.x, p.y - by}; }

// Stands in as a marker's key where no named thing exists, as for a bare tile or an exit: tile
// (12,7) gives "12,7".
std::string positionKey(TilePos t) { return std::to_string(t.x) + "," + std::to_string(t.y); }

// An entity without combat values cannot be dead, so it counts as living.
bool isDead(const Entity& e) { return e.combat && e.combat->dead; }

// A missing condition never blocks: a target without any of the three is open and marked. A met
// done condition closes it even while when still holds.
bool openAndMarked(const QuestTarget& t, const ConditionContext& context) {
    return (!t.when || t.when->evaluate(context)) && !(t.done && t.done->evaluate(context)) &&
           (!t.markWhen || t.markWhen->evaluate(context));
}

void addOnce(std::vector<std::string>& list, const std::string& id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// Both pointers borrow from the content and serve within a single questMarkers call.
struct MarkedStage {
    const QuestDef* def;
    const QuestStage* stage;
};

}  // namespace

// Keeps one marker per thing when several targets name it. The first one's position stays; a main
// quest's label and optional flag replace those of a side quest, and the merged marker is main if
// either was.
void addQuestMarker(std::vector<QuestMarker>& markers, const QuestMarker& marker) {
    for (QuestMarker& found : markers) {
        // An exit and a target on the same tile share a key such as "12,7" but remain two markers.
        if (found.key != marker.key || found.isExit != marker.isExit) continue;
        if (marker.main && !found.main) {
            found.label = marker.label;
            found.optional = marker.optional;
        }
        if (found.label.empty()) found.label = marker.label;
        found.main = found.main || marker.main;
        return;
    }
    markers.push_back(marker);
}

// Looks for the pair anywhere in the nested all and any lists. It tells whether the condition
// names the stage, not whether the condition holds.
bool mentionsQuestStage(const Condition& condition, const std::string& quest, const std::string& stage) {
    if (condition.quest == quest && condition.stage == stage) return true;
    for (const Condition& c : condition.all)
        if (mentionsQuestStage(c, quest, stage)) return true;
    for (const Condition& c : condition.any)
        if (mentionsQuestStage(c, quest, stage)) return true;
    return false;
}

// A breadth-first search over map exits. It returns the exit of the current map that begins a way
// with the fewest crossings to any target. surveyExit is filled on the side with the first exit
// found that leads to the world map, for a caller that gets no route.
std::optional<MapExit> exitToward(const Game& game, const MapDoc& map, const std::vector<std::string>& targets,
                                  std::optional<MapExit>& surveyExit) {
    auto isTarget = [&](const std::string& id) { return std::find(targets.begin(), targets.end(), id) != targets.end(); };
    // The current map counts as visited from the start, so ways leading back through it are not
    // followed.
    std::vector<std::string> visited{game.world.map};
    auto unvisited = [&](const std::string& id) { return std::find(visited.begin(), visited.end(), id) == visited.end(); };
    struct Entry {
        std::string map;
        // Points into the current map's exits, so that map must outlive the search.
        const MapExit* first;
    };
    std::vector<Entry> queue;
    const MapExit* result = nullptr;
    for (const MapExit& exit : map.exits) {
        if (exit.worldMap) {
            if (!surveyExit) surveyExit = exit;
            continue;
        }
        // The first direct exit wins, but the loop runs on instead of returning, so surveyExit is
        // still looked for among the remaining exits.
        if (!result && isTarget(exit.targetMap)) result = &exit;
        if (unvisited(exit.targetMap)) {
            visited.push_back(exit.targetMap);
            queue.push_back({exit.targetMap, &exit});
        }
    }
    if (result) return *result;
    // Walked by index because the loop appends to the queue, which may move its elements.
    for (size_t i = 0; i < queue.size() && i < kMaxExpandedMaps; ++i) {
        const MapDoc* doc = game.content.findMap(queue[i].map);
        if (!doc) continue;
        // Copied out before the appends below. It is handed on unchanged: if A leads to B and B to
        // C, a search from A for C returns A's exit to B.
        const MapExit* first = queue[i].first;
        for (const MapExit& exit : doc->exits) {
            if (exit.worldMap) {
                // The world-map exit lies on another map, so what is kept is the exit here that
                // leads towards it.
                if (!surveyExit) surveyExit = *first;
                continue;
            }
            if (isTarget(exit.targetMap)) return *first;
            if (unvisited(exit.targetMap)) {
                visited.push_back(exit.targetMap);
                queue.push_back({exit.targetMap, first});
            }
        }
    }
    return std::nullopt;
}

// Works in two passes: first the targets of all active stages that can be marked on this map, then
// at most one way-marker for the followed stage. That second pass relies on the map lists gathered
// in the first.
std::vector<QuestMarker> Game::questMarkers() const {
    std::vector<QuestMarker> markers;
    if (!settings.quest_markers || world.onWorldMap) return markers;
    // Kept as a local for the whole call, since map is taken from it and used to the end.
    const ComposedMap composed = world.currentMap(content);
    const MapDoc* map = composed.get();
    if (!map) return markers;
    const ConditionContext context = world.conditionContext(content);

    const QuestStage* followed = nullptr;
    bool followedMain = false;
    std::vector<MarkedStage> items;
    for (size_t index : activeQuestOrder()) {
        const QuestState& state = world.quests[index];
        const QuestDef* def = content.findQuest(state.quest);
        const QuestStage* stage = def ? def->findStage(state.stage) : nullptr;
        if (!stage || stage->final) continue;
        // The followed stage is the first in quest order with an objective to show. It may have no
        // targets, and then there is no way-marker; a later quest does not take its place.
        if (!followed && !stage->currentObjective(context).empty()) {
            followed = stage;
            followedMain = def->main;
        }
        if (!stage->targets.empty()) items.push_back({def, stage});
    }

    std::vector<std::string> required;
    std::vector<std::string> optional;
    for (const MarkedStage& item : items) {
        // Tells, per stage, whether anything of it is to be found here. The way-marker lists below
        // depend on it.
        bool markedHere = false;
        // Two targets of one stage naming the same companion give one marker.
        std::vector<uint32_t> markedIds;
        for (const QuestTarget& target : item.stage->targets) {
            if (!openAndMarked(target, context)) continue;
            QuestMarker marker;
            marker.main = item.def->main;
            marker.optional = target.optional;
            // A companion carries the marker of its own placement wherever the party is.
            const MapDoc* targetMap = target.instance.empty() ? nullptr : content.findMap(target.map);
            // The placement on the target's home map gives the template, and a living companion
            // whose party record has that template is taken as the same person.
            if (targetMap) {
                const Entity* companion = nullptr;
                for (const NpcPlacement& placement : targetMap->npcs) {
                    if (placement.id != target.instance) continue;
                    for (const Entity& e : world.entities) {
                        if (!e.companion || isDead(e)) continue;
                        const PartyMember* member = world.findCompanionByEntity(e.id);
                        if (member && member->npc == placement.templateId) companion = &e;
                    }
                }
                if (companion) {
                    markedHere = true;
                    if (std::find(markedIds.begin(), markedIds.end(), companion->id) == markedIds.end()) {
                        markedIds.push_back(companion->id);
                        marker.pos = raised(entityScreenPos(*companion), 54.0f);
                        marker.key = target.instance;
                        marker.label = expandText(target.label, &world, content);
                        addQuestMarker(markers, marker);
                    }
                    // The companion stands for the target, so its old place on the home map gets
                    // no marker.
                    continue;
                }
            }
            if (target.map != world.map) continue;
            markedHere = true;
            marker.label = expandText(target.label, &world, content);
            if (target.instance.empty()) {
                marker.pos = raised(tileCentre(target.tile), 6.0f);
                marker.key = positionKey(target.tile);
                addQuestMarker(markers, marker);
                continue;
            }
            marker.key = target.instance;
            // A living entity goes before an object with the same id. With none living, the search
            // falls through to the objects.
            const auto living = std::find_if(world.entities.begin(), world.entities.end(), [&](const Entity& e) {
                return e.instance == target.instance && !isDead(e);
            });
            if (living != world.entities.end()) {
                marker.pos = raised(entityScreenPos(*living), 54.0f);
                addQuestMarker(markers, marker);
                continue;
            }
            // An object whose job waits on this very stage shows its marker only once the job can be done.
            for (const ObjectPlacement& placement : map->objects) {
                if (placement.id != target.instance) continue;
                const ObjectTemplate* object = content.findObject(placement.templateId);
                if (object && object->task && object->task->when &&
                    mentionsQuestStage(*object->task->when, item.def->id, item.stage->id) &&
                    !object->task->when->evaluate(context))
                    continue;
                marker.pos = raised(tileCentre(placement.pos), 30.0f);
                addQuestMarker(markers, marker);
            }
        }
        // Other stages get markers here but never direct the way-marker.
        if (item.stage != followed) continue;
        for (const QuestTarget& target : item.stage->targets) {
            if (target.map == world.map || !openAndMarked(target, context)) continue;
            // With nothing marked here, all open targets elsewhere count as required, optional
            // ones too. With something marked here, required targets elsewhere are held back and
            // optional ones alone are listed, so the player is not sent off before finishing here.
            if (!markedHere)
                addOnce(required, target.map);
            else if (target.optional)
                addOnce(optional, target.map);
        }
    }

    // Unlike target markers this one carries no label and is appended without merging.
    QuestMarker way;
    way.isExit = true;
    way.main = followedMain;
    auto overExit = [&](const MapExit& exit, bool isOptional) {
        way.pos = raised(tileCentre(exit.pos), 4.0f);
        way.key = positionKey(exit.pos);
        way.optional = isOptional;
        markers.push_back(way);
    };
    if (!required.empty()) {
        std::optional<MapExit> surveyExit;
        // Tried in order: a route over map exits, then the map's helm, then the exit towards the
        // world map. If none exists, no way-marker is drawn.
        if (const auto exit = exitToward(*this, *map, required, surveyExit)) {
            overExit(*exit, false);
        } else {
            const Entity* helm = nullptr;
            if (!map->helm.empty())
                for (const Entity& e : world.entities)
                    if (e.instance == map->helm && !isDead(e)) helm = &e;
            if (helm) {
                way.pos = raised(entityScreenPos(*helm), 54.0f);
                // The key is the helm's id, yet isExit stays set, so the helm's own quest marker
                // is neither merged with it nor mistaken for it.
                way.key = map->helm;
                markers.push_back(way);
            } else if (surveyExit) {
                overExit(*surveyExit, false);
            }
        }
    } else if (!optional.empty()) {
        std::optional<MapExit> surveyExit;
        // An optional place is pointed to over map exits alone; the helm and the world map are not
        // offered for it.
        if (const auto exit = exitToward(*this, *map, optional, surveyExit)) overExit(*exit, true);
    }
    return markers;
}

std::vector<std::string> Game::questMarkerKeys() const {
    std::vector<std::string> keys;
    // The prefix keeps an exit's key apart from a target on the same tile: "exit:12,7" against
    // "12,7".
    for (const QuestMarker& m : questMarkers()) keys.push_back(m.isExit ? "exit:" + m.key : m.key);
    return keys;
}

std::string Game::hoveredMarkerLabel() const {
    if (!hoveredTile) return "";
    const std::optional<std::string> thing = thingAt(*hoveredTile);
    if (!thing) return "";
    // The marker list is built anew here, so the cheaper tests for a hovered tile and a thing on
    // it come first.
    for (const QuestMarker& m : questMarkers())
        if (!m.isExit && m.key == *thing) return m.label;
    return "";
}

// Takes the first hint that is not empty, from placed objects before entities, then adds the label
// of the thing's quest marker after a bar if it has one.
std::string Game::hintFor(const std::string& thing) const {
    std::string hint;
    const ComposedMap composed = world.currentMap(content);
    if (const MapDoc* map = composed.get())
        for (const ObjectPlacement& placement : map->objects)
            if (hint.empty() && placement.id == thing) hint = hintAt(placement.pos);
    for (const Entity& e : world.entities)
        if (hint.empty() && e.instance == thing) hint = hintAt(e.pos);
    for (const QuestMarker& m : questMarkers())
        if (!m.isExit && m.key == thing && !m.label.empty()) return hint + " | " + m.label;
    return hint;
}

}  // namespace qm::game
