#include "rules/conditions.h"

#include <algorithm>

#include "content/content_db.h"
#include "content/diagnostics.h"

namespace qm {

namespace {

bool hasComparison(const Condition& c) { return c.gte || c.lte || c.eq || !c.is.empty(); }

void checkConditionList(const std::vector<Condition>& list, std::string_view name, Diagnostics& diagnostics,
                        const std::string& file, const std::string& path) {
    const std::string listPath = keyPath(path, name);
    for (std::size_t i = 0; i < list.size(); ++i) list[i].check(diagnostics, file, indexPath(listPath, i));
}

std::string describeComparison(const Condition& c) {
    if (c.gte) return " " + std::to_string(*c.gte);
    if (c.eq) return " exactly " + std::to_string(*c.eq);
    if (c.lte) return " at most " + std::to_string(*c.lte);
    return {};
}

std::string describeConditionList(const ContentDB& content, const std::vector<Condition>& list,
                                  std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += separator;
        out += describeCondition(content, list[i]);
    }
    return out;
}

std::string statName(const std::vector<StatDef>& defs, const std::string& id) {
    const StatDef* def = findStatDef(defs, id);
    return def ? def->name : id;
}

}  // namespace

int32_t Condition::subjectCount() const {
    const bool placedSet = !placed.empty() || !placedTag.empty();
    return !attribute.empty() + !skill.empty() + !perk.empty() + !var.empty() + !item.empty() + !quest.empty() +
           !faction.empty() + !companion.empty() + !background.empty() + !equipped.empty() + !tag.empty() +
           placedSet + (!zone.empty() && !placedSet) + !met.empty() + !visited.empty() + !onMap.empty() +
           !dead.empty() + stat.has_value();
}

bool Condition::isPlayerZone() const { return !zone.empty() && placed.empty() && placedTag.empty(); }

void Condition::check(Diagnostics& diagnostics, const std::string& file, const std::string& path) const {
    auto error = [&](const char* message) { diagnostics.error(file, path, message); };
    const int32_t subjects = subjectCount();
    const int32_t kinds = !all.empty() + !any.empty() + !none.empty() + (subjects > 0);
    if (kinds > 1 || subjects >= 2) {
        error("a condition must be exactly one of all/any/none or one subject (attribute, skill, perk, var, item, "
              "quest, faction, companion, background, equipped, tag, placed, zone, met, visited, onMap, dead, "
              "stat)");
        return;
    }
    const bool compared = hasComparison(*this);
    if (!quest.empty()) {
        if (stage.empty()) error("a quest condition needs a stage");
        if (compared) error("quest conditions compare the stage, not numbers");
    } else if (!stage.empty()) {
        error("stage without a quest");
    } else if (!background.empty() && compared) {
        error("a background condition takes no gte/lte/eq");
    } else if (!equipped.empty() && compared) {
        error("an equipped condition takes no gte/lte/eq");
    } else if (!placed.empty() && !placedTag.empty()) {
        error("a set-down condition counts an item or a kind, not both");
    } else if ((!met.empty() || !visited.empty() || !dead.empty() || !onMap.empty()) && compared) {
        error("met, visited, onMap and dead take no gte/lte/eq (it happened or it didn't)");
    } else if (isPlayerZone() && compared) {
        error("a player-zone condition takes no gte/lte/eq (a player is in it or isn't)");
    } else {
        if (!is.empty() && var.empty() && faction.empty() && placed.empty() && placedTag.empty())
            error("'is' only works with an enum var, a faction tier, or a facing with placed/placedTag");
        // These subjects hold or fail by themselves: asking them for a comparison would reject every use.
        const bool yesNoSubject = !background.empty() || !equipped.empty() || !met.empty() || !visited.empty() ||
                                  !onMap.empty() || !dead.empty() || isPlayerZone();
        if (subjects == 1 && !compared && !yesNoSubject) error("condition has a subject but no gte/lte/eq");
    }
    if (subjects == 0 && compared) error("gte/lte/eq without a subject");
    if (!than.empty() || since) {
        if (var.empty()) error("than and since only work with a var");
        if (!is.empty()) error("than and since compare numbers, not 'is'");
    }
    checkConditionList(all, "all", diagnostics, file, path);
    checkConditionList(any, "any", diagnostics, file, path);
    checkConditionList(none, "none", diagnostics, file, path);
}

std::string describeCondition(const ContentDB& content, const Condition& c) {
    if (!c.all.empty()) return describeConditionList(content, c.all, ", ");
    if (!c.any.empty()) return describeConditionList(content, c.any, " or ");
    if (!c.none.empty()) return "not " + describeConditionList(content, c.none, ", not ");
    if (c.stat) {
        std::string name;
        if (*c.stat == ConditionStat::Water) name = "Water";
        else if (*c.stat == ConditionStat::Level) name = "Level";
        else name = std::string(enumName(*c.stat));
        return name + describeComparison(c);
    }
    if (!c.attribute.empty()) return statName(content.stats.attributes, c.attribute) + describeComparison(c);
    if (!c.skill.empty()) return statName(content.stats.skills, c.skill) + describeComparison(c);
    if (!c.perk.empty()) {
        const PerkDef* def = content.findPerk(c.perk);
        return def ? def->name : c.perk;
    }
    if (!c.item.empty()) {
        const ItemDef* def = content.findItem(c.item);
        return def ? def->name : c.item;
    }
    if (!c.equipped.empty()) {
        const ItemDef* def = content.findItem(c.equipped);
        return "wearing " + (def ? def->name : c.equipped);
    }
    return "something else";
}

const Zone* findZone(const MapDoc& map, std::string_view id) {
    for (const Zone& z : map.zones)
        if (z.id == id) return &z;
    return nullptr;
}

int32_t countTaggedItems(const ContentDB& content, const Inventory& inventory, std::string_view tag) {
    int32_t n = 0;
    for (const ItemStack& stack : inventory.items) {
        const ItemDef* def = content.findItem(stack.item);
        if (def && std::find(def->tags.begin(), def->tags.end(), tag) != def->tags.end()) n += stack.count;
    }
    return n;
}

bool sortedContains(const std::vector<std::string>& sorted, std::string_view id) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), id,
                               [](const std::string& s, std::string_view wanted) { return s < wanted; });
    return it != sorted.end() && *it == id;
}

}  // namespace qm
