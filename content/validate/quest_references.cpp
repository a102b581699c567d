// What conditions and effects name inside other documents: a quest's stages, a template's companion or
// capture part, an enum variable's values, the configuration's tiers and cinematics, placed things, equipment
// slots and spawn points. A thing that does not exist at all is the field walk's finding, so each check here
// stays silent for it.
#include <algorithm>

#include "content/content_db.h"
#include "content/validate/validators.h"

namespace qm {

namespace {

// Follows the names that conditions and effects hold into the documents they refer to, and reports
// those that don't fit. References carries the content database and the diagnostics, and its small
// checks for companions, quest stages and enum values are shared by the two walkers, condition and
// effects. validateQuestReferences drives it: it goes through dialogues, maps, objects,
// world-state rules, items and quests, and hands over their conditions and effect blocks with a
// file name and path. The content is only read, so the order of the loops decides nothing but the
// order of the findings.
struct References {
    const ContentDB& content;
    Diagnostics& d;

    void companion(const std::string& id, const std::string& file, const std::string& path) {
        const NpcTemplate* npc = content.findNpc(id);
        // Either component satisfies the check, so the error is left for a template that exists
        // and has neither. The null test must stay first, because the other two read through the
        // pointer.
        if (!npc || npc->companion || npc->capture) return;
        d.error(file, path, "'" + id + "' has no companion component (and no capture component)");
    }

    void questStage(const std::string& quest, const std::string& stage, const std::string& file,
                    const std::string& path) {
        const QuestDef* q = content.findQuest(quest);
        // "not_started" is accepted for any quest although no stage carries it: it stands for the
        // time before the first stage, and validateQuests reserves the id.
        if (!q || stage == "not_started") return;
        if (std::any_of(q->stages.begin(), q->stages.end(), [&](const QuestStage& s) { return s.id == stage; })) return;
        d.error(file, path, "quest '" + quest + "' has no stage '" + stage + "'");
    }

    void enumValue(const std::string& var, const std::string& value, const std::string& file,
                   const std::string& path) {
        // A blank value is passed over before the lookup, so a condition that names a variable but
        // leaves "is" empty gets no finding here, whatever the variable's type.
        if (value.empty()) return;
        const VariableDef* def = findVariableDef(content.worldState, var);
        if (!def) return;
        // The type test comes first, so a value given for an int variable is reported as a wrong
        // type and not as a missing value. Only an enum gets as far as valueIndex, where a
        // negative result means the value isn't listed.
        if (def->type != VarType::Enum) d.error(file, path, "'" + var + "' is not an enum");
        else if (def->valueIndex(value) < 0) d.error(file, path, "'" + var + "' has no value '" + value + "'");
    }

    // Checks one condition and those nested in it. The tests are separate ifs and not
    // alternatives, so a condition that names both a quest and a companion has both looked at. The
    // path is extended with the field's name before it's passed on, so a finding points at the
    // field and not at the whole condition.
    void condition(const Condition& c, const std::string& file, const std::string& path) {
        if (!c.quest.empty()) questStage(c.quest, c.stage, file, keyPath(path, "stage"));
        if (!c.var.empty()) enumValue(c.var, c.is, file, keyPath(path, "is"));
        if (!c.companion.empty()) companion(c.companion, file, keyPath(path, "companion"));
        // "is" has two readings: beside var it's an enum value, beside faction it's the id of a
        // reputation tier. A condition that sets both var and faction has the same "is" held to
        // both lists.
        if (!c.faction.empty() && !c.is.empty()) {
            const auto& tiers = content.config.reputation;
            if (std::none_of(tiers.begin(), tiers.end(), [&](const ReputationTier& t) { return t.id == c.is; }))
                d.error(file, keyPath(path, "is"), "no reputation tier '" + c.is + "' in config.json");
        }
        // The pairs hold pointers, so the nested lists aren't copied, and the text beside each
        // pointer becomes its path segment. The recursion ends at a condition whose three lists
        // are empty. A bad stage in the second entry of "any" is reported under "any", index 1,
        // "stage".
        for (const auto& [list, name] :
             {std::pair{&c.all, "all"}, std::pair{&c.any, "any"}, std::pair{&c.none, "none"}})
            for (std::size_t j = 0; j < list->size(); ++j)
                condition((*list)[j], file, indexPath(keyPath(path, name), j));
    }

    void optionalCondition(const std::optional<Condition>& c, const std::string& file, const std::string& path) {
        if (c) condition(*c, file, path);
    }

    // An unlock names a placed thing by its own id without saying which map it stands on, so the
    // objects of all maps are searched until one matches. The id compared is the placement's, not
    // that of its object template.
    bool placedAnywhere(const std::string& id) const {
        for (const auto& [mapId, map] : content.maps)
            for (const ObjectPlacement& o : map.objects)
                if (o.id == id) return true;
        return false;
    }

    // Checks one effect block field by field; an empty block falls through without a finding.
    // Companions are named in three places (dismiss, release and approval), and all three go
    // through the same test as a condition's companion.
    void effects(const Effects& e, const std::string& file, const std::string& path) {
        if (!e.dismiss.empty()) companion(e.dismiss, file, keyPath(path, "dismiss"));
        if (!e.release.empty()) companion(e.release, file, keyPath(path, "release"));
        for (std::size_t i = 0; i < e.approval.size(); ++i)
            companion(e.approval[i].companion, file, keyPath(indexPath(keyPath(path, "approval"), i), "companion"));
        for (std::size_t i = 0; i < e.quests.size(); ++i)
            questStage(e.quests[i].quest, e.quests[i].stage, file,
                       keyPath(indexPath(keyPath(path, "quests"), i), "stage"));
        for (std::size_t i = 0; i < e.vars.size(); ++i)
            enumValue(e.vars[i].var, e.vars[i].to, file, keyPath(indexPath(keyPath(path, "vars"), i), "to"));
        if (!e.cinematic.empty()) {
            const auto& cinematics = content.config.cinematics;
            if (std::none_of(cinematics.begin(), cinematics.end(),
                             [&](const Cinematic& c) { return c.id == e.cinematic; }))
                d.error(file, keyPath(path, "cinematic"), "no cinematic '" + e.cinematic + "' in config.json");
        }
        for (std::size_t i = 0; i < e.unlock.size(); ++i)
            if (!placedAnywhere(e.unlock[i]))
                d.error(file, indexPath(keyPath(path, "unlock"), i),
                        "no placed thing '" + e.unlock[i] + "' on any map");
        // An unknown item gives a null pointer and is passed over; a known one with no equip slot
        // is reported.
        for (std::size_t i = 0; i < e.equip.size(); ++i)
            if (const ItemDef* item = content.findItem(e.equip[i]); item && !item->equip)
                d.error(file, indexPath(keyPath(path, "equip"), i), "'" + e.equip[i] + "' can't be worn or held");
        // Reports a spawn only when the map itself exists. An empty spawn name is compared like
        // any other, unlike a map exit's, which checkMapReferences lets pass.
        if (e.travel)
            if (const MapDoc* map = content.findMap(e.travel->map);
                map && std::none_of(map->spawns.begin(), map->spawns.end(),
                                    [&](const SpawnPoint& s) { return s.id == e.travel->spawn; }))
                d.error(file, keyPath(path, "travel.spawn"),
                        "no spawn '" + e.travel->spawn + "' on map '" + e.travel->map + "'");
    }

    // Does both halves for a placement: the condition's own check, then the names inside it.
    // optionalCondition does just the second half; the conditions of sign lines and quest targets,
    // for instance, get their own check in semantic_checks.cpp, and repeating it there would
    // report the same fault twice.
    void visibleWhen(const std::optional<Condition>& when, const std::string& file, const std::string& path) {
        if (!when) return;
        const std::string at = keyPath(path, "visibleWhen");
        when->check(d, file, at);
        condition(*when, file, at);
    }
};

}  // namespace

void validateQuestReferences(const ContentDB& content, Diagnostics& diagnostics) {
    References r{content, diagnostics};
    for (const auto& [id, dialogue] : content.dialogues) {
        const std::string file = "dialogue/" + id + ".json";
        for (std::size_t i = 0; i < dialogue.nodes.size(); ++i) {
            const DialogueNode& node = dialogue.nodes[i];
            const std::string at = indexPath("nodes", i);
            r.effects(node.effects, file, keyPath(at, "effects"));
            for (std::size_t j = 0; j < node.choices.size(); ++j) {
                const DialogueChoice& c = node.choices[j];
                const std::string choiceAt = indexPath(keyPath(at, "choices"), j);
                r.effects(c.effects, file, keyPath(choiceAt, "effects"));
                r.optionalCondition(c.showWhen, file, keyPath(choiceAt, "showWhen"));
                r.optionalCondition(c.needs, file, keyPath(choiceAt, "needs"));
            }
        }
    }
    for (const auto& [id, map] : content.maps) {
        const std::string file = "maps/" + id + ".json";
        for (std::size_t i = 0; i < map.objects.size(); ++i)
            r.visibleWhen(map.objects[i].visibleWhen, file, indexPath("objects", i));
        for (std::size_t i = 0; i < map.npcs.size(); ++i)
            r.visibleWhen(map.npcs[i].visibleWhen, file, indexPath("npcs", i));
        for (std::size_t i = 0; i < map.items.size(); ++i)
            r.visibleWhen(map.items[i].visibleWhen, file, indexPath("items", i));
        // An overlay's condition is a plain member and not an optional, so it's checked without a
        // test for presence. Like visibleWhen, it gets both halves here. The objects an overlay
        // brings have conditions of their own, reported under the overlay's path.
        for (std::size_t i = 0; i < map.overlays.size(); ++i) {
            const MapOverlay& o = map.overlays[i];
            const std::string at = indexPath("overlays", i);
            o.when.check(diagnostics, file, keyPath(at, "when"));
            r.condition(o.when, file, keyPath(at, "when"));
            for (std::size_t j = 0; j < o.objects.size(); ++j)
                r.visibleWhen(o.objects[j].visibleWhen, file, indexPath(keyPath(at, "objects"), j));
        }
    }
    // A second pass over the maps, so trigger findings come after the visibility findings of all
    // maps.
    for (const auto& [id, map] : content.maps) {
        const std::string file = "maps/" + id + ".json";
        for (std::size_t i = 0; i < map.triggers.size(); ++i) {
            const std::string at = indexPath("triggers", i);
            r.effects(map.triggers[i].effects, file, keyPath(at, "effects"));
            r.optionalCondition(map.triggers[i].when, file, keyPath(at, "when"));
        }
    }
    for (const auto& [id, object] : content.objects) {
        if (!object.sign) continue;
        const std::string file = "objects/" + id + ".json";
        for (std::size_t i = 0; i < object.sign->lines.size(); ++i)
            r.optionalCondition(object.sign->lines[i].when, file, keyPath(indexPath("sign.lines", i), "when"));
    }
    // All rules share one file name, so the index in the path is what tells them apart.
    for (std::size_t i = 0; i < content.worldState.rules.size(); ++i) {
        const RuleDef& rule = content.worldState.rules[i];
        const std::string at = indexPath("rules", i);
        r.effects(rule.effects, "worldstate.json", keyPath(at, "effects"));
        r.condition(rule.when, "worldstate.json", keyPath(at, "when"));
    }
    for (const auto& [id, item] : content.items)
        if (item.use) r.effects(item.use->effects, "items/" + id + ".json", "use.effects");
    for (const auto& [id, quest] : content.quests) {
        const std::string file = "quests/" + id + ".json";
        for (std::size_t i = 0; i < quest.stages.size(); ++i) {
            const QuestStage& s = quest.stages[i];
            const std::string at = indexPath("stages", i);
            r.effects(s.effects, file, keyPath(at, "effects"));
            // Here only the names are followed. The conditions' own check is run by validateQuests
            // for advanceWhen, and by checkQuestTextsAndMarkers for the objective variants and
            // targets.
            for (std::size_t j = 0; j < s.advanceWhen.size(); ++j)
                r.condition(s.advanceWhen[j].when, file, keyPath(indexPath(keyPath(at, "advanceWhen"), j), "when"));
            for (std::size_t j = 0; j < s.objectiveVariants.size(); ++j)
                r.condition(s.objectiveVariants[j].when, file,
                            keyPath(indexPath(keyPath(at, "objectiveVariants"), j), "when"));
            for (std::size_t j = 0; j < s.targets.size(); ++j) {
                const std::string targetAt = indexPath(keyPath(at, "targets"), j);
                r.optionalCondition(s.targets[j].when, file, keyPath(targetAt, "when"));
                r.optionalCondition(s.targets[j].done, file, keyPath(targetAt, "done"));
                r.optionalCondition(s.targets[j].markWhen, file, keyPath(targetAt, "markWhen"));
            }
        }
    }
}

}  // namespace qm
