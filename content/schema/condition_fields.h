// The field tables of the records in condition.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only condition.h.
#pragma once

#include "content/schema/condition.h"

namespace qm {

// Every row is flagged omitDefault, so only the keys that were set are written and an empty
// condition has none. The comparisons are optionals for this reason: gte 0 is present, differs
// from the absent default and is written, while a plain integer could not tell "at least 0" from
// "not set". The rows stage, background, tag, placedTag and zone name no reference kind, so the
// table alone does not say what their ids must match. The all, any and none rows hold conditions
// again, which makes this table recursive.
inline constexpr auto kConditionFields = fields<Condition>(
    field("all", "All of", &Condition::all, rules().omitDefault()),
    field("any", "Any of", &Condition::any, rules().omitDefault()),
    field("none", "None of", &Condition::none, rules().omitDefault()),
    id("attribute", "Attribute", &Condition::attribute, rules().refTo(RefKind::Attribute).omitDefault()),
    id("skill", "Skill", &Condition::skill, rules().refTo(RefKind::Skill).omitDefault()),
    id("perk", "Perk", &Condition::perk, rules().refTo(RefKind::Perk).omitDefault()),
    id("var", "Variable", &Condition::var, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("item", "Item", &Condition::item, rules().refTo(RefKind::Item).omitDefault()),
    id("quest", "Quest", &Condition::quest, rules().refTo(RefKind::Quest).omitDefault()),
    id("stage", "Quest stage", &Condition::stage, rules().omitDefault()),
    id("faction", "Faction reputation", &Condition::faction, rules().refTo(RefKind::Faction).omitDefault()),
    id("companion", "Companion approval", &Condition::companion,
       rules().refTo(RefKind::NpcTemplate).omitDefault()),
    id("background", "Background", &Condition::background,
       rules().withHelp("The player's background id (config backgrounds)").omitDefault()),
    id("equipped", "Equipped", &Condition::equipped,
       rules().refTo(RefKind::Item).withHelp("Worn or held in an equipment slot").omitDefault()),
    id("tag", "Carried of a kind (item tag)", &Condition::tag,
       rules().withHelp("How many carried things have this tag: contraband, cargo").omitDefault()),
    id("placed", "Set down (item)", &Condition::placed,
       rules()
           .refTo(RefKind::Item)
           .withHelp("How many of this item are set down; 'is': facing that way")
           .omitDefault()),
    id("placedTag", "Set down of a kind (item tag)", &Condition::placedTag,
       rules().withHelp("How many set down have this tag; 'is': facing that way").omitDefault()),
    id("zone", "In zone", &Condition::zone,
       rules()
           .withHelp("With set down: only those inside this zone. Alone: a player stands in this zone of the "
                     "current map")
           .omitDefault()),
    id("met", "Met (NPC)", &Condition::met,
       rules()
           .refTo(RefKind::NpcTemplate)
           .withHelp("The party has talked with them before (a conversation ended)")
           .omitDefault()),
    id("visited", "Visited (map)", &Condition::visited,
       rules().refTo(RefKind::Map).withHelp("The party has been there").omitDefault()),
    id("onMap", "On map (now)", &Condition::onMap,
       rules().refTo(RefKind::Map).withHelp("The party is on this map now").omitDefault()),
    id("dead", "Dead (NPC)", &Condition::dead,
       rules().refTo(RefKind::NpcTemplate).withHelp("Someone of this NPC template is dead").omitDefault()),
    field("stat", "Character stat", &Condition::stat, rules().omitDefault()),
    field("gte", "At least", &Condition::gte, rules().omitDefault()),
    field("lte", "At most", &Condition::lte, rules().omitDefault()),
    field("eq", "Equals", &Condition::eq, rules().omitDefault()),
    field("is", "Is (enum value / tier)", &Condition::is, rules().omitDefault()),
    id("than", "Minus variable", &Condition::than,
       rules().refTo(RefKind::WorldVar).withHelp("With a variable: compare it minus this one").omitDefault()),
    field("since", "Days since", &Condition::since,
          rules().withHelp("With a variable holding a day: compare the days since then").omitDefault()));
// Guards the number of rows only. A member added to the struct without a row here still takes part
// in the defaulted comparison, but its key is neither read nor written, so a condition using it
// would not survive being saved and loaded.
static_assert(decltype(kConditionFields)::size == 29);
// Chosen by pointer type alone, like the other tables' overloads; the argument is never read.
constexpr const auto& fieldTable(const Condition*) { return kConditionFields; }

}  // namespace qm
