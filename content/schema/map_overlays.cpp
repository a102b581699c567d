/*
 * Reads overlays, zones and triggers from JSON through the shared field passes, and answers
 * whether a tile lies in a zone.
 */
#include "content/schema/map_overlays.h"
#include "content/schema/map_overlays_fields.h"

#include <algorithm>

#include "content/field_passes.h"

namespace qm {

// Taking the min and max on each axis lets the corners be any two opposite ones. With from (5,2)
// and to (1,4) the zone spans x 1 to 5 and y 2 to 4, so (5,4) is inside and (6,3) is not; equal
// corners give a single tile.
bool Zone::contains(TilePos pos) const {
    return pos.x >= std::min(from.x, to.x) && pos.x <= std::max(from.x, to.x) && pos.y >= std::min(from.y, to.y) &&
           pos.y <= std::max(from.y, to.y);
}

void readMapOverlays(const Json& value, std::vector<MapOverlay>& list, const ReadContext& context,
                     const std::string& path) {
    readMember(value, list, context, path);
}

void readMapOverlay(const Json& value, MapOverlay& overlay, const ReadContext& context, const std::string& path) {
    readRecord(value, overlay, context, path);
}

void readZones(const Json& value, std::vector<Zone>& list, const ReadContext& context, const std::string& path) {
    readMember(value, list, context, path);
}

void readZone(const Json& value, Zone& zone, const ReadContext& context, const std::string& path) {
    readRecord(value, zone, context, path);
}

void readTriggers(const Json& value, std::vector<Trigger>& list, const ReadContext& context,
                  const std::string& path) {
    readMember(value, list, context, path);
}

void readTrigger(const Json& value, Trigger& trigger, const ReadContext& context, const std::string& path) {
    readRecord(value, trigger, context, path);
}

// An enum has a name table instead of a field table, so it goes through readEnum; "talk", for
// example, stands for TriggerOn::Talk.
void readTriggerOn(const Json& value, TriggerOn& on, const ReadContext& context, const std::string& path) {
    readEnum(value, on, context, path);
}

void readRepeatMode(const Json& value, RepeatMode& repeat, const ReadContext& context, const std::string& path) {
    readEnum(value, repeat, context, path);
}

}  // namespace qm
