/*
 * Compiles the table-driven reads of the survey map, with entry points for the whole document and
 * for its parts, so callers need neither the field tables nor the pass templates. Single records
 * go through readRecord and lists through readMember. Each function fills the object it is handed
 * and passes `context` and `path` on unchanged.
 */
#include "content/schema/world_map.h"
#include "content/schema/world_map_fields.h"

#include "content/field_passes.h"

namespace qm {

// Nothing here clears `doc` first, so hand over a fresh one unless the values it already holds are
// meant as the defaults.
void readWorldMapDoc(const Json& value, WorldMapDoc& doc, const ReadContext& context, const std::string& path) {
    readRecord(value, doc, context, path);
}

// A list has no field table of its own, so it takes the member read, as it would when met as a
// field of the document.
void readSurveyRegions(const Json& value, std::vector<SurveyRegion>& list, const ReadContext& context,
                       const std::string& path) {
    readMember(value, list, context, path);
}

void readSurveyRegion(const Json& value, SurveyRegion& region, const ReadContext& context,
                      const std::string& path) {
    readRecord(value, region, context, path);
}

void readSurveyEncounters(const Json& value, std::vector<SurveyEncounter>& list, const ReadContext& context,
                          const std::string& path) {
    readMember(value, list, context, path);
}

void readSurveyEncounter(const Json& value, SurveyEncounter& encounter, const ReadContext& context,
                         const std::string& path) {
    readRecord(value, encounter, context, path);
}

void readSurveyLocations(const Json& value, std::vector<SurveyLocation>& list, const ReadContext& context,
                         const std::string& path) {
    readMember(value, list, context, path);
}

void readSurveyLocation(const Json& value, SurveyLocation& location, const ReadContext& context,
                        const std::string& path) {
    readRecord(value, location, context, path);
}

void readSurveyFuel(const Json& value, SurveyFuel& fuel, const ReadContext& context, const std::string& path) {
    readRecord(value, fuel, context, path);
}

}  // namespace qm
