/*
 * Gives callers plain functions that fill drift and roof records from JSON, so that calling them
 * does not take the field tables, only map_drift.h.
 */
#include "content/schema/map_drift.h"
#include "content/schema/map_drift_fields.h"

#include "content/field_passes.h"

namespace qm {

// The optional goes through readMember because the field table belongs to the Drift inside it, not
// to the optional.
void readOptionalDrift(const Json& value, std::optional<Drift>& drift, const ReadContext& context,
                       const std::string& path) {
    readMember(value, drift, context, path);
}

void readDrift(const Json& value, Drift& drift, const ReadContext& context, const std::string& path) {
    readRecord(value, drift, context, path);
}

void readRoofs(const Json& value, std::vector<Roof>& list, const ReadContext& context, const std::string& path) {
    readMember(value, list, context, path);
}

void readRoof(const Json& value, Roof& roof, const ReadContext& context, const std::string& path) {
    readRecord(value, roof, context, path);
}

}  // namespace qm
