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

struct LooseItem {
    std::string id;
    TilePos pos;
    std::string item;
    int32_t count = 1;
    std::optional<Condition> visibleWhen;
    bool operator==(const LooseItem&) const = default;
};

struct SpawnPoint {
    std::string id;
    TilePos pos;
    bool operator==(const SpawnPoint&) const = default;
};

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
