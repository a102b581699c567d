/*
 * Writes a map and the parts it is made of as canonical JSON, and gives MapDoc its text form. Both
 * the content hash and MapDoc::toJsonText go through writeMapDoc, so a change to what it emits
 * shows in the map text and in the hash alike. The remaining functions forward one record, list or
 * enumeration value to the shared passes.
 */
#include "content/write/content_writers.h"

#include "content/field_passes.h"
#include "content/map_doc.h"
#include "content/map_doc_fields.h"
#include "content/write/condition_writer.h"
#include "content/write/config_writer.h"
#include "content/write/effects_writer.h"
#include "content/write/small_writers.h"

namespace qm {

// Maps
void writeMapDoc(const WriteVisitor<MapDoc>& visitor) { writeFields(visitor); }
Json writeTileKey(const TileKey& record) { return writeRecord(record); }
Json writeTileKeys(const std::vector<TileKey>& list) { return writeMember(list); }
Json writeMapLayers(const MapLayers& record) { return writeRecord(record); }
// Placements, locks, loose items and exits fill a supplied object; tile keys, layers, NPC
// placements and spawn points return their own.
void writeObjectPlacement(const WriteVisitor<ObjectPlacement>& visitor) { writeFields(visitor); }
Json writeObjectPlacements(const std::vector<ObjectPlacement>& list) { return writeMember(list); }
void writeObjectLock(const WriteVisitor<ObjectLock>& visitor) { writeFields(visitor); }
Json writeNpcPlacement(const NpcPlacement& record) { return writeRecord(record); }
Json writeNpcPlacements(const std::vector<NpcPlacement>& list) { return writeMember(list); }
void writeLooseItem(const WriteVisitor<LooseItem>& visitor) { writeFields(visitor); }
Json writeLooseItems(const std::vector<LooseItem>& list) { return writeMember(list); }
Json writeSpawnPoint(const SpawnPoint& record) { return writeRecord(record); }
Json writeSpawnPoints(const std::vector<SpawnPoint>& list) { return writeMember(list); }
void writeMapExit(const WriteVisitor<MapExit>& visitor) { writeFields(visitor); }
Json writeMapExits(const std::vector<MapExit>& list) { return writeMember(list); }

// Map overlays, zones, triggers, lighting and ambience
void writeMapOverlay(const WriteVisitor<MapOverlay>& visitor) { writeFields(visitor); }
Json writeMapOverlays(const std::vector<MapOverlay>& list) { return writeMember(list); }
void writeZone(const WriteVisitor<Zone>& visitor) { writeFields(visitor); }
Json writeZones(const std::vector<Zone>& list) { return writeMember(list); }
void writeTrigger(const WriteVisitor<Trigger>& visitor) { writeFields(visitor); }
Json writeTriggers(const std::vector<Trigger>& list) { return writeMember(list); }
// Takes the enumeration value alone, with no record around it, so the caller supplies the key.
Json triggerOnName(TriggerOn value) { return writeMember(value); }
Json repeatModeName(RepeatMode value) { return writeMember(value); }
Json writeAmbientWhen(const AmbientWhen& record) { return writeRecord(record); }
Json writeAmbientWhens(const std::vector<AmbientWhen>& list) { return writeMember(list); }
Json writeMapLight(const MapLight& record) { return writeRecord(record); }
Json writeMapLights(const std::vector<MapLight>& list) { return writeMember(list); }
Json writeMusicWhen(const MusicWhen& record) { return writeRecord(record); }
Json writeMusicWhens(const std::vector<MusicWhen>& list) { return writeMember(list); }
Json writeAmbienceWhen(const AmbienceWhen& record) { return writeRecord(record); }
Json writeAmbienceWhens(const std::vector<AmbienceWhen>& list) { return writeMember(list); }
Json writeRoof(const Roof& record) { return writeRecord(record); }
Json writeRoofs(const std::vector<Roof>& list) { return writeMember(list); }
Json writeFog(const Fog& record) { return writeRecord(record); }
Json writeDrift(const Drift& record) { return writeRecord(record); }

// The object is created first because writeMapDoc only fills what it is given, and it is dumped
// after the call, once the visitor has written into it. The content hash builds its object in the
// same way but dumps it compactly, so the layout chosen here has no effect on the hash. The map
// itself is not changed, and each call builds the text anew.
std::string MapDoc::toJsonText() const {
    Json out = Json::object();
    writeMapDoc({*this, out});
    return dumpPretty(out);
}

}  // namespace qm
