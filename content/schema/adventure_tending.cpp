/*
 * Reads the tended grounds from JSON, passing the list to readMember and a single ground to
 * readRecord, which applies the rules in its field table.
 */
#include "content/schema/adventure_tending.h"
#include "content/schema/adventure_tending_fields.h"

#include "content/field_passes.h"

namespace qm {

void readTendedGrounds(const Json& value, std::vector<TendedGround>& grounds, const ReadContext& context,
                       const std::string& path) {
    readMember(value, grounds, context, path);
}

void readTendedGround(const Json& value, TendedGround& ground, const ReadContext& context, const std::string& path) {
    readRecord(value, ground, context, path);
}

}  // namespace qm
