// The field tables of the records in map_placements.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only map_placements.h.
#pragma once

#include "content/schema/map_placements.h"
#include "content/schema/common_fields.h"
#include "content/schema/condition_fields.h"
#include "content/schema/config_kit_fields.h"

namespace qm {

// All six rows carry omitDefault, so a lock that has just a key can be written as that key alone:
// the empty skills, the zero values and the absent condition are defaults. `skill` pairs with
// `value` and `orSkill` with `orValue`, as two alternative ways in. Both values share the range 0
// to 300, so 300 is inside it and 301 is not.
inline constexpr auto kObjectLockFields = fields<ObjectLock>(
    id("key", "Key", &ObjectLock::key, rules().refTo(RefKind::Item).omitDefault()),
    id("skill", "Skill", &ObjectLock::skill, rules().refTo(RefKind::Skill).omitDefault()),
    field("value", "Skill needed", &ObjectLock::value, rules().range(0, 300).omitDefault()),
    id("orSkill", "Or skill", &ObjectLock::orSkill, rules().refTo(RefKind::Skill).omitDefault()),
    field("orValue", "Or skill needed", &ObjectLock::orValue, rules().range(0, 300).omitDefault()),
    field("openWhen", "Open when", &ObjectLock::openWhen,
          rules().omitDefault().withHelp(
              "Open while this holds, without the key or a skill (a summons, a wedged door)")));
constexpr const auto& fieldTable(const ObjectLock*) { return kObjectLockFields; }

// The JSON key is "template", but the member is `templateId` because `template` is a C++ keyword.
// `contents` must keep absent and empty apart: absent leaves the template's contents in place,
// while an empty list makes a container hold nothing. `lock` is a nested record whose rows come
// from kObjectLockFields.
inline constexpr auto kObjectPlacementFields = fields<ObjectPlacement>(
    id("id", "Instance ID", &ObjectPlacement::id, rules().requiredField()),
    id("template", "Template", &ObjectPlacement::templateId, rules().requiredField().refTo(RefKind::Object)),
    field("pos", "Position", &ObjectPlacement::pos),
    field("facing", "Facing", &ObjectPlacement::facing),
    field("contents", "Contents (overrides template)", &ObjectPlacement::contents),
    field("visibleWhen", "Visible when", &ObjectPlacement::visibleWhen),
    id("owner", "Owner (faction)", &ObjectPlacement::owner,
       rules().refTo(RefKind::Faction).omitDefault().withHelp("Taking from it is theft if a member watches")),
    field("lock", "Lock", &ObjectPlacement::lock,
          rules().withHelp("A key or a skill opens it (doors and containers)")));
constexpr const auto& fieldTable(const ObjectPlacement*) { return kObjectPlacementFields; }

// The template refers to RefKind::NpcTemplate, where an object placement's refers to
// RefKind::Object, so the two id spaces are not interchangeable. `overrides` carries no rules,
// since its shape is judged in a later step and not by this table.
inline constexpr auto kNpcPlacementFields = fields<NpcPlacement>(
    id("id", "Instance ID", &NpcPlacement::id, rules().requiredField()),
    id("template", "Template", &NpcPlacement::templateId, rules().requiredField().refTo(RefKind::NpcTemplate)),
    field("pos", "Position", &NpcPlacement::pos),
    field("facing", "Facing", &NpcPlacement::facing),
    field("overrides", "Overrides", &NpcPlacement::overrides),
    field("visibleWhen", "Visible when", &NpcPlacement::visibleWhen));
constexpr const auto& fieldTable(const NpcPlacement*) { return kNpcPlacementFields; }

// A stack has at least one item: a count of 1, the default, meets the rule and 0 does not. The
// rule sets no upper bound.
inline constexpr auto kLooseItemFields = fields<LooseItem>(
    id("id", "Instance ID", &LooseItem::id, rules().requiredField()),
    field("pos", "Position", &LooseItem::pos),
    id("item", "Item", &LooseItem::item, rules().requiredField().refTo(RefKind::Item)),
    field("count", "Count", &LooseItem::count, rules().atLeast(1)),
    field("visibleWhen", "Visible when", &LooseItem::visibleWhen));
constexpr const auto& fieldTable(const LooseItem*) { return kLooseItemFields; }

// Exits name a spawn point by this id in their `targetSpawn`, so renaming one means changing the
// exits that lead to it.
inline constexpr auto kSpawnPointFields = fields<SpawnPoint>(
    id("id", "ID", &SpawnPoint::id, rules().requiredField()),
    field("pos", "Position", &SpawnPoint::pos));
constexpr const auto& fieldTable(const SpawnPoint*) { return kSpawnPointFields; }

// `targetMap` is not a required field, because an exit with `worldMap` set leads to the world map
// and has no map to name. `targetSpawn` has no RefKind: its id means something only together with
// the target map. The `worldMap` row follows `requiresItem` to keep the key order, although the
// struct holds them the other way round.
inline constexpr auto kMapExitFields = fields<MapExit>(
    id("id", "Exit ID", &MapExit::id, rules().requiredField()),
    field("pos", "Position", &MapExit::pos),
    id("targetMap", "Target map", &MapExit::targetMap, rules().refTo(RefKind::Map)),
    id("targetSpawn", "Target spawn", &MapExit::targetSpawn, rules().withHelp("Spawn point id on the target map")),
    id("requiresItem", "Needs item", &MapExit::requiresItem,
       rules().refTo(RefKind::Item).omitDefault().withHelp("Locked unless a player carries it (a key)")),
    field("worldMap", "To the survey map", &MapExit::worldMap,
          rules().omitDefault().withHelp("Leads out onto the world map instead of another map")),
    field("when", "There when", &MapExit::when,
          rules().omitDefault().withHelp("Only there (drawn, usable) while this holds")));
constexpr const auto& fieldTable(const MapExit*) { return kMapExitFields; }

}  // namespace qm
