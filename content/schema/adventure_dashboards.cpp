/*
 * Turns the JSON of the four dashboards, and of the smaller records and lists inside them, into
 * the structs of the header. No function holds parsing of its own: the type of the target picks
 * the field table, so a change to what is read belongs in the table and not here. The context and
 * path go through unchanged to the shared passes.
 */
#include "content/schema/adventure_dashboards.h"
#include "content/schema/adventure_dashboards_fields.h"

#include "content/field_passes.h"

namespace qm {

void readDashAlerts(const Json& value, std::vector<DashAlert>& alerts, const ReadContext& context,
                    const std::string& path) {
    // A list has no field table of its own, only its elements do, so it goes to the member pass
    // instead of readRecord.
    readMember(value, alerts, context, path);
}

void readDashAlert(const Json& value, DashAlert& alert, const ReadContext& context, const std::string& path) {
    readRecord(value, alert, context, path);
}

void readTownConfig(const Json& value, TownConfig& town, const ReadContext& context, const std::string& path) {
    readRecord(value, town, context, path);
}

void readTrainConfig(const Json& value, TrainConfig& train, const ReadContext& context, const std::string& path) {
    readRecord(value, train, context, path);
}

void readNeighbourhoodConfig(const Json& value, NeighbourhoodConfig& street, const ReadContext& context,
                             const std::string& path) {
    readRecord(value, street, context, path);
}

void readNeighbours(const Json& value, std::vector<Neighbour>& neighbours, const ReadContext& context,
                    const std::string& path) {
    readMember(value, neighbours, context, path);
}

void readNeighbour(const Json& value, Neighbour& neighbour, const ReadContext& context, const std::string& path) {
    readRecord(value, neighbour, context, path);
}

// The schedule, meters and notices have rows in the facility's table, so this one call reads them
// too; the readers below serve a caller that holds just one of those parts.
void readFacilityConfig(const Json& value, FacilityConfig& facility, const ReadContext& context,
                        const std::string& path) {
    readRecord(value, facility, context, path);
}

void readFacilitySchedule(const Json& value, std::vector<FacilityScheduleEntry>& schedule,
                          const ReadContext& context, const std::string& path) {
    readMember(value, schedule, context, path);
}

void readFacilityScheduleEntry(const Json& value, FacilityScheduleEntry& entry, const ReadContext& context,
                               const std::string& path) {
    readRecord(value, entry, context, path);
}

void readFacilityMeters(const Json& value, std::vector<FacilityMeter>& meters, const ReadContext& context,
                        const std::string& path) {
    readMember(value, meters, context, path);
}

void readFacilityMeter(const Json& value, FacilityMeter& meter, const ReadContext& context, const std::string& path) {
    readRecord(value, meter, context, path);
}

}  // namespace qm
