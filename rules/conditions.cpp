/*
 * Puts conditions into words for the player and holds small lookups over zones, item tags and id
 * lists. describeCondition and describeConditionList call each other, so a nested group is
 * described to its full depth. Names come from the content database where it has the id; otherwise
 * the raw id is shown. Nothing here evaluates a condition or changes state.
 */
#include "rules/conditions.h"

#include <algorithm>

#include "content/content_db.h"
#include "content/diagnostics.h"
#include "rules/int_math.h"

namespace qm {

namespace {

// The leading space lets the result be appended straight to a name. The first bound set wins: with
// gte 3 and lte 5 only " 3" appears.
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

std::string describeCondition(const ContentDB& content, const Condition& c) {
    // Groups are tested before single subjects, and the first match returns, so a condition with
    // both is described by its group alone. Nested groups get no brackets: an all of A and (B or
    // C) reads "A, B or C".
    if (!c.all.empty()) return describeConditionList(content, c.all, ", ");
    if (!c.any.empty()) return describeConditionList(content, c.any, " or ");
    // The prefix covers the first entry and the separator the others: A and B give "not A, not B".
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
        // A stack counts once however often its item repeats the tag. The sum is widened to 64
        // bits so it cannot overflow before it is narrowed.
        if (def && std::find(def->tags.begin(), def->tags.end(), tag) != def->tags.end())
            n = saturate(int64_t{n} + stack.count);
    }
    return n;
}

bool listContains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool sortedContains(const std::vector<std::string>& sorted, std::string_view id) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), id,
                               [](const std::string& s, std::string_view wanted) { return s < wanted; });
    // lower_bound gives the first entry not less than id, which may be a greater one, hence the
    // equality test.
    return it != sorted.end() && *it == id;
}

}  // namespace qm
