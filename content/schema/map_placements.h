// What a map sets down on its tiles: object and NPC instances of templates, loose item stacks, named
// spawn points and exits. Lists never drop an entry: an element that failed to read is kept with what it
// holds, so list positions always match the document.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/common.h"
#include "content/schema/condition.h"
#include "content/schema/config_kit.h"

namespace qm {

struct ObjectLock {
    std::string key;
    std::string skill;
    int32_t value = 0;
    std::string orSkill;
    int32_t orValue = 0;
    std::optional<Condition> openWhen;
    bool operator==(const ObjectLock&) const = default;
};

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

struct ObjectPlacement {
    std::string id;
    std::string templateId;
    TilePos pos;
    Facing facing = Facing::South;
    // Present (an empty list included) replaces the template's contents; absent keeps them.
    std::optional<std::vector<ItemStack>> contents;
    std::optional<Condition> visibleWhen;
    std::string owner;
    std::optional<ObjectLock> lock;
    bool operator==(const ObjectPlacement&) const = default;
};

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

struct NpcPlacement {
    std::string id;
    std::string templateId;
    TilePos pos;
    Facing facing = Facing::South;
    // Kept exactly as written; only the NPC-override step judges its shape.
    JsonValue overrides;
    std::optional<Condition> visibleWhen;
    bool operator==(const NpcPlacement&) const = default;
};

inline constexpr auto kNpcPlacementFields = fields<NpcPlacement>(
    id("id", "Instance ID", &NpcPlacement::id, rules().requiredField()),
    id("template", "Template", &NpcPlacement::templateId, rules().requiredField().refTo(RefKind::NpcTemplate)),
    field("pos", "Position", &NpcPlacement::pos),
    field("facing", "Facing", &NpcPlacement::facing),
    field("overrides", "Overrides", &NpcPlacement::overrides),
    field("visibleWhen", "Visible when", &NpcPlacement::visibleWhen));
constexpr const auto& fieldTable(const NpcPlacement*) { return kNpcPlacementFields; }

struct LooseItem {
    std::string id;
    TilePos pos;
    std::string item;
    int32_t count = 1;
    std::optional<Condition> visibleWhen;
    bool operator==(const LooseItem&) const = default;
};

inline constexpr auto kLooseItemFields = fields<LooseItem>(
    id("id", "Instance ID", &LooseItem::id, rules().requiredField()),
    field("pos", "Position", &LooseItem::pos),
    id("item", "Item", &LooseItem::item, rules().requiredField().refTo(RefKind::Item)),
    field("count", "Count", &LooseItem::count, rules().atLeast(1)),
    field("visibleWhen", "Visible when", &LooseItem::visibleWhen));
constexpr const auto& fieldTable(const LooseItem*) { return kLooseItemFields; }

struct SpawnPoint {
    std::string id;
    TilePos pos;
    bool operator==(const SpawnPoint&) const = default;
};

inline constexpr auto kSpawnPointFields = fields<SpawnPoint>(
    id("id", "ID", &SpawnPoint::id, rules().requiredField()),
    field("pos", "Position", &SpawnPoint::pos));
constexpr const auto& fieldTable(const SpawnPoint*) { return kSpawnPointFields; }

struct MapExit {
    std::string id;
    TilePos pos;
    std::string targetMap;
    std::string targetSpawn;
    // Kept before `requiresItem`, though its key comes after it.
    bool worldMap = false;
    std::string requiresItem;
    std::optional<Condition> when;
    bool operator==(const MapExit&) const = default;
};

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

void readObjectPlacements(const Json& value, std::vector<ObjectPlacement>& list, const ReadContext& context,
                          const std::string& path);
void readObjectPlacement(const Json& value, ObjectPlacement& placement, const ReadContext& context,
                         const std::string& path);
void readOptionalObjectLock(const Json& value, std::optional<ObjectLock>& lock, const ReadContext& context,
                            const std::string& path);
void readObjectLock(const Json& value, ObjectLock& lock, const ReadContext& context, const std::string& path);
void readNpcPlacements(const Json& value, std::vector<NpcPlacement>& list, const ReadContext& context,
                       const std::string& path);
void readNpcPlacement(const Json& value, NpcPlacement& placement, const ReadContext& context,
                      const std::string& path);
void readLooseItems(const Json& value, std::vector<LooseItem>& list, const ReadContext& context,
                    const std::string& path);
void readLooseItem(const Json& value, LooseItem& item, const ReadContext& context, const std::string& path);
void readSpawnPoints(const Json& value, std::vector<SpawnPoint>& list, const ReadContext& context,
                     const std::string& path);
void readSpawnPoint(const Json& value, SpawnPoint& spawn, const ReadContext& context, const std::string& path);
void readMapExits(const Json& value, std::vector<MapExit>& list, const ReadContext& context,
                  const std::string& path);
void readMapExit(const Json& value, MapExit& exit, const ReadContext& context, const std::string& path);

}  // namespace qm
