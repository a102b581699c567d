// The content pass's own checks beside each document's field walk: what no field rule can express, and
// references that no field declares (voices, body plans, spawn points on another map, marker targets).
#include "content/validate/semantic_checks.h"

#include <algorithm>
#include <array>

#include "content/content_db.h"
#include "content/schema/minigame_kinds.h"
#include "content/validate/npc_templates.h"
#include "content/validate/validators.h"

namespace qm {

namespace {

// Each entry against every earlier one: an id three times over gives one error at its second place and
// two at its third. The lists concerned are short configuration lists.
template <class T, class IdOf, class PathOf>
void duplicatesByPair(const std::vector<T>& list, IdOf idOf, PathOf pathOf, const char* what, Diagnostics& d,
                      const std::string& file) {
    // Starts at 1 because the first entry has nothing before it. With the ids a, b, a, the pair
    // (2, 0) matches. pathOf gets the index of the later entry, so the error lands on the repeat
    // and not on the first use.
    for (std::size_t i = 1; i < list.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (idOf(list[i]) == idOf(list[j])) {
                std::string message = "duplicate ";
                message.append(what).append(" '").append(idOf(list[i])).append("'");
                d.error(file, pathOf(i), std::move(message));
            }
}

}  // namespace

bool hasSpawn(const MapDoc& map, const std::string& id) {
    return std::any_of(map.spawns.begin(), map.spawns.end(), [&](const SpawnPoint& s) { return s.id == id; });
}

// Object tasks, skills and dialogue choices all come through here, so kMinigames is the one list
// to extend for a new kind. No caller exempts an empty kind: it passes only if the list itself
// holds an empty entry.
bool isKnownMinigame(const std::string& kind) {
    return std::find(kMinigames.begin(), kMinigames.end(), kind) != kMinigames.end();
}

void checkConfigRules(const ContentDB& content, Diagnostics& d) {
    const std::string file = "config.json";
    const Config& c = content.config;
    const PlayerLook& look = c.playerLook;
    // The groups switch these rules on: without any, a missing sprite name is no error. With them,
    // the sprite is required, at least one group must pick the body, and a group with no options
    // is reported by its index.
    if (!look.groups.empty()) {
        if (look.sprite.empty()) d.error(file, "playerLook.sprite", "the figure sets need a name to start from");
        if (std::none_of(look.groups.begin(), look.groups.end(), [](const LookGroup& g) { return g.body; }))
            d.error(file, "playerLook.groups", "no group picks the body");
        for (std::size_t i = 0; i < look.groups.size(); ++i)
            if (look.groups[i].options.empty())
                d.error(file, indexPath("playerLook.groups", i), "a group with nothing to pick");
    }
    // Comparing neighbours is enough to prove the whole list rises. Equal values fail too: with 0,
    // 100, 100 the error is at index 2. Starting at 1 also means a list of no or one entry has
    // nothing to compare.
    for (std::size_t i = 1; i < c.levelXp.size(); ++i)
        if (c.levelXp[i] <= c.levelXp[i - 1]) d.error(file, indexPath("levelXp", i), "XP thresholds must increase");
    validateReputationTiers(c.reputation, d, file);
    for (std::size_t i = 0; i < c.ending.size(); ++i)
        c.ending[i].when.check(d, file, keyPath(indexPath("ending", i), "when"));
    const auto& plans = c.combat.bodyPlans;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const std::string at = indexPath("combat.bodyPlans", i);
        for (std::size_t j = 0; j < i; ++j)
            if (plans[j].id == plans[i].id)
                d.error(file, keyPath(at, "id"), "duplicate body plan '" + plans[i].id + "'");
        // Zone ids need to be unique only within their own plan, so two plans may both have a zone
        // of the same name. That's why the call sits inside the loop and its path starts from this
        // plan's.
        duplicatesByPair(
            plans[i].zones, [](const BodyZone& z) -> const std::string& { return z.id; },
            [&](std::size_t k) { return keyPath(indexPath(keyPath(at, "zones"), k), "id"); }, "zone", d, file);
    }
    // An empty name means no price variable is set. A name that matches no variable gives null and
    // is passed over; the error is for one that exists with a type other than int.
    if (!c.priceVar.empty())
        if (const VariableDef* v = findVariableDef(content.worldState, c.priceVar); v && v->type != VarType::Int)
            d.error(file, "priceVar", "'" + c.priceVar + "' must be an int variable (percent)");
}

// Runs the own check of the conditions in a template's optional parts; one with no task, rest or
// sign passes untouched. The names inside the sign conditions are followed by
// validateQuestReferences.
void checkObjectTemplate(const ObjectTemplate& object, Diagnostics& d, const std::string& file) {
    if (object.task) {
        const ObjectTask& task = *object.task;
        if (!isKnownMinigame(task.minigame))
            d.error(file, "task.minigame", "no minigame '" + task.minigame + "' (see kMinigames; empty: a hold)");
        if (task.when) task.when->check(d, file, "task.when");
        for (std::size_t i = 0; i < task.notYetWhy.size(); ++i)
            task.notYetWhy[i].need.check(d, file, keyPath(indexPath("task.notYetWhy", i), "need"));
        if (!task.notYetWhy.empty() && !task.when)
            d.warning(file, "task.notYetWhy", "reasons for a job that's always open are never said (no 'when')");
    }
    if (object.rest && object.rest->when) object.rest->when->check(d, file, "rest.when");
    if (object.sign)
        for (std::size_t i = 0; i < object.sign->lines.size(); ++i)
            if (const auto& when = object.sign->lines[i].when)
                when->check(d, file, keyPath(indexPath("sign.lines", i), "when"));
}

void checkMumbles(const ContentDB& content, Diagnostics& d) {
    const std::string file = "config.json";
    const auto& voices = content.config.mumbles;
    duplicatesByPair(
        voices, [](const MumbleVoice& v) -> const std::string& { return v.id; },
        [](std::size_t i) { return keyPath(indexPath("mumbles", i), "id"); }, "mumble", d, file);
    const auto& ordinary = content.config.ordinaryMumbles;
    // Any match will do, so a voice listed twice gives its duplicate error above and doesn't
    // disturb this check.
    for (std::size_t i = 0; i < ordinary.size(); ++i)
        if (std::none_of(voices.begin(), voices.end(), [&](const MumbleVoice& v) { return v.id == ordinary[i]; }))
            d.error(file, indexPath("ordinaryMumbles", i), "no mumble '" + ordinary[i] + "' in mumbles");
}

// Both fields may be left empty, which counts as not set. A filled one must match an id in the
// configuration exactly.
void checkNpcReferences(const NpcTemplate& npc, const ContentDB& content, Diagnostics& d, const std::string& file) {
    const auto& voices = content.config.mumbles;
    if (!npc.mumble.empty() &&
        std::none_of(voices.begin(), voices.end(), [&](const MumbleVoice& v) { return v.id == npc.mumble; }))
        d.error(file, "mumble", "no mumble '" + npc.mumble + "' in config.json mumbles");
    const auto& plans = content.config.combat.bodyPlans;
    if (!npc.body.empty() &&
        std::none_of(plans.begin(), plans.end(), [&](const BodyPlan& p) { return p.id == npc.body; }))
        d.error(file, "body", "no body plan '" + npc.body + "' in config.json combat.bodyPlans");
}

void checkMapReferences(const MapDoc& map, const ContentDB& content, Diagnostics& d, const std::string& file) {
    for (std::size_t i = 0; i < map.exits.size(); ++i) {
        const MapExit& e = map.exits[i];
        const MapDoc* target = content.findMap(e.targetMap);
        // Three things must hold before this is an error: the target map exists, the exit names a
        // spawn, and that map lacks it. An exit without a spawn name is accepted.
        if (target && !e.targetSpawn.empty() && !hasSpawn(*target, e.targetSpawn))
            d.error(file, keyPath(indexPath("exits", i), "targetSpawn"),
                    "map '" + e.targetMap + "' has no spawn point '" + e.targetSpawn + "'");
    }
    for (std::size_t i = 0; i < map.npcs.size(); ++i) {
        // A placement of an unknown template is left out before resolving, so nothing further is
        // reported for it here.
        if (!content.findNpc(map.npcs[i].templateId)) continue;
        const std::string at = indexPath("npcs", i);
        // Resolving is given the real diagnostics and the placement's path, unlike the checks
        // below. An empty result leaves no character to check, so the loop moves on to the next
        // placement.
        const std::optional<NpcTemplate> resolved = resolveNpcTemplate(content, map.npcs[i], d, file, at);
        if (!resolved) continue;
        // The placement's character as the game will play it, held to the template's own rules.
        Diagnostics fresh;
        // The context points at the local list and not at d, because the template's rules report
        // paths that start from the template's root. Gathering them first lets the loop below put
        // the placement in front.
        const ValidateContext context{&content, &fresh, &file};
        const std::string root;
        validateNpcTemplate(ValidateVisitor<NpcTemplate>{*resolved, context, root});
        validateNpcStats(*resolved, content, fresh, file, root);
        const std::string prefix = at + " (resolved).";
        // A finding at "body" becomes the placement's path followed by " (resolved).body". The
        // mark tells the reader that the value comes from template and overrides together, so it
        // may not stand in the map file. Severity is kept: errors stay errors, and the rest are
        // passed on as warnings.
        for (const Diagnostic& e : fresh) {
            if (e.severity == Severity::Error) d.error(file, prefix + e.path, e.message);
            else d.warning(file, prefix + e.path, e.message);
        }
    }
}

void checkSkillMinigames(const StatsDoc& stats, Diagnostics& d, const std::string& file) {
    for (std::size_t i = 0; i < stats.skills.size(); ++i)
        if (!isKnownMinigame(stats.skills[i].minigame))
            d.error(file, keyPath(indexPath("skills", i), "minigame"),
                    "no minigame '" + stats.skills[i].minigame + "'");
}

void checkDialogueMinigames(const DialogueDoc& dialogue, Diagnostics& d, const std::string& file) {
    for (std::size_t i = 0; i < dialogue.nodes.size(); ++i) {
        const auto& choices = dialogue.nodes[i].choices;
        for (std::size_t j = 0; j < choices.size(); ++j)
            if (!isKnownMinigame(choices[j].minigame))
                d.error(file, keyPath(indexPath(keyPath(indexPath("nodes", i), "choices"), j), "minigame"),
                        "no minigame '" + choices[j].minigame + "'");
    }
}

// Holds a quest's texts against the world-state variables, and its markers against the maps they
// name. The two loops keep the text findings of all stages ahead of the marker findings.
void checkQuestTextsAndMarkers(const QuestDef& quest, const ContentDB& content, Diagnostics& d,
                               const std::string& file) {
    const auto& vars = content.worldState.variables;
    for (std::size_t i = 0; i < quest.stages.size(); ++i) {
        const QuestStage& s = quest.stages[i];
        const std::string at = indexPath("stages", i);
        // One error for each name returned, all at the same path; the message tells them apart.
        for (const std::string& name : unknownPlaceholders(s.objective, vars))
            d.error(file, keyPath(at, "objective"), "no variable '" + name + "' to show");
        for (std::size_t j = 0; j < s.objectiveVariants.size(); ++j) {
            const std::string variantAt = indexPath(keyPath(at, "objectiveVariants"), j);
            s.objectiveVariants[j].when.check(d, file, keyPath(variantAt, "when"));
            for (const std::string& name : unknownPlaceholders(s.objectiveVariants[j].text, vars))
                d.error(file, keyPath(variantAt, "text"), "no variable '" + name + "' to show");
        }
    }
    for (std::size_t i = 0; i < quest.stages.size(); ++i) {
        const auto& targets = quest.stages[i].targets;
        for (std::size_t j = 0; j < targets.size(); ++j) {
            const QuestTarget& t = targets[j];
            const std::string at = indexPath(keyPath(indexPath("stages", i), "targets"), j);
            if (t.when) t.when->check(d, file, keyPath(at, "when"));
            if (t.done) t.done->check(d, file, keyPath(at, "done"));
            if (t.markWhen) t.markWhen->check(d, file, keyPath(at, "markWhen"));
            // A length of exactly 60 still passes; 61 gives the warning.
            if (t.label.size() > 60)
                d.warning(file, keyPath(at, "label"),
                          "a step is a few words (it's on the HUD): " + std::to_string(t.label.size()) + " characters");
            // The checks above don't need the map, so they run even when it's unknown. Those below
            // read through the pointer and are skipped for this target.
            const MapDoc* map = content.findMap(t.map);
            if (!map) continue;
            // An instance takes precedence over a tile: once a name is given, the tile isn't
            // looked at, even if it lies off the map. The name may belong to an NPC or an object.
            if (!t.instance.empty()) {
                // A generic lambda, because the two lists hold different types that share only the
                // id member used here.
                auto named = [&](const auto& list) {
                    return std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.id == t.instance; });
                };
                if (!named(map->npcs) && !named(map->objects))
                    d.error(file, keyPath(at, "instance"),
                            "map '" + t.map + "' has no NPC or object '" + t.instance + "'");
            } else if (!map->contains(t.tile)) {
                d.error(file, keyPath(at, "tile"), "off map '" + t.map + "'");
            }
        }
    }
}

// A condition or a counter is enough to earn it, and both may be set. The count is tested whenever
// there's a counter, also beside a condition: a counter with a count of 0 is an error, while a
// count without a counter is ignored.
void checkAchievement(const AchievementDef& achievement, Diagnostics& d, const std::string& file) {
    if (achievement.when) achievement.when->check(d, file, "when");
    else if (achievement.counter.empty())
        d.error(file, "when", "nothing earns it: give it a condition, a counter, or both");
    if (!achievement.counter.empty() && achievement.count < 1)
        d.error(file, "count", "a counter needs a count of at least 1");
}

void checkDeathStyle(const DeathStyleDef& style, Diagnostics& d, const std::string& file) {
    // A rare style of tier 2 is warned about; one of tier 3 isn't.
    if (style.rare && style.tier <= 2) d.warning(file, "rare", "rare styles only show up at tier 3");
}

void checkItem(const ItemDef& item, const ContentDB& content, Diagnostics& d, const std::string& file) {
    // Thrown weapons are the exception, being both equippable and stacked. The weapon component is
    // tested before thrown is read, so armour with a stack above 1 gets the warning.
    if (item.equip && item.stackSize > 1 && !(item.weapon && item.weapon->thrown))
        d.warning(file, "stackSize", "equippable items normally don't stack");
    if (item.weapon && item.weapon->skill.empty())
        d.warning(file, "weapon.skill", "no skill: every attack uses skill 0");
    // Equal values pass: a weapon with 5 and 5 does a fixed amount.
    if (item.weapon && item.weapon->damageMax < item.weapon->damageMin)
        d.error(file, "weapon.damageMax", "less than damageMin");
    // An unset slot doesn't equal Weapon, so an item that can't be equipped skips this branch. The
    // next branch tests for a slot before reading it, so such an item gets neither warning.
    if (item.equip == EquipSlot::Weapon && !item.weapon)
        d.warning(file, "equip", "weapon slot without a weapon component: fights as if unarmed");
    else if (item.equip && *item.equip != EquipSlot::Weapon && !item.armor)
        d.warning(file, "equip", "worn, but no armour component: does nothing");
    // Skills and attributes may both be named. validateStats reports an id that stands in both
    // lists, so the order of the two lookups makes no difference to a valid document.
    auto isStat = [&](const std::string& id) {
        return findStatDef(content.stats.skills, id) || findStatDef(content.stats.attributes, id);
    };
    // The path names the whole list, so two unknown ids give two errors at one place, told apart
    // by the id in the message. For a chem, bonuses and withdrawal also share a path.
    auto statIds = [&](const std::vector<StatValue>& list, const char* path) {
        for (const StatValue& v : list)
            if (!isStat(v.id)) d.error(file, path, "unknown skill or attribute '" + v.id + "'");
    };
    if (item.chem) {
        if (!item.use) d.error(file, "chem", "a chem needs a use (that's how it's taken)");
        statIds(item.chem->bonuses, "chem");
        statIds(item.chem->withdrawal, "chem");
    }
    if (item.armor) statIds(item.armor->skills, "armor.skills");
}

}  // namespace qm
