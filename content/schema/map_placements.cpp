/*
 * Fills the things a map sets on its tiles from JSON: objects, NPCs, loose items, spawn points and
 * exits. List functions hand the whole vector to readMember, and single-record functions hand one
 * element to readRecord, which works from that record's field table. The functions keep no state,
 * so they can be called in any order.
 */
#include "content/schema/map_placements.h"
#include "content/schema/map_placements_fields.h"

#include "content/field_passes.h"

namespace qm {

// Positions in the list match the document, so an index into it can be used to point back at the
// element in the JSON.
void readObjectPlacements(const Json& value, std::vector<ObjectPlacement>& list, const ReadContext& context,
                          const std::string& path) {
    readMember(value, list, context, path);
}

void readObjectPlacement(const Json& value, ObjectPlacement& placement, const ReadContext& context,
                         const std::string& path) {
    readRecord(value, placement, context, path);
}

// An empty optional means the placement has no lock, which differs from an ObjectLock whose
// members all hold their defaults.
void readOptionalObjectLock(const Json& value, std::optional<ObjectLock>& lock, const ReadContext& context,
                            const std::string& path) {
    readMember(value, lock, context, path);
}

void readObjectLock(const Json& value, ObjectLock& lock, const ReadContext& context, const std::string& path) {
    readRecord(value, lock, context, path);
}

void readNpcPlacements(const Json& value, std::vector<NpcPlacement>& list, const ReadContext& context,
                       const std::string& path) {
    readMember(value, list, context, path);
}

// The `overrides` member comes through as raw JSON, so a finished read says nothing about whether
// those overrides fit the template.
void readNpcPlacement(const Json& value, NpcPlacement& placement, const ReadContext& context,
                      const std::string& path) {
    readRecord(value, placement, context, path);
}

void readLooseItems(const Json& value, std::vector<LooseItem>& list, const ReadContext& context,
                    const std::string& path) {
    readMember(value, list, context, path);
}

void readLooseItem(const Json& value, LooseItem& item, const ReadContext& context, const std::string& path) {
    readRecord(value, item, context, path);
}

void readSpawnPoints(const Json& value, std::vector<SpawnPoint>& list, const ReadContext& context,
                     const std::string& path) {
    readMember(value, list, context, path);
}

void readSpawnPoint(const Json& value, SpawnPoint& spawn, const ReadContext& context, const std::string& path) {
    readRecord(value, spawn, context, path);
}

// An exit may name a map and spawn that belong to another document; reading only stores those ids
// as strings.
void readMapExits(const Json& value, std::vector<MapExit>& list, const ReadContext& context,
                  const std::string& path) {
    readMember(value, list, context, path);
}

void readMapExit(const Json& value, MapExit& exit, const ReadContext& context, const std::string& path) {
    readRecord(value, exit, context, path);
}

}  // namespace qm
