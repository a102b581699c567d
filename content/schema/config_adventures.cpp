/*
 * Reads one record or a whole list of them out of JSON by handing the work to the shared passes,
 * with the field table included here for them to walk.
 */
#include "content/schema/config_adventures.h"
#include "content/schema/config_adventures_fields.h"

#include "content/field_passes.h"

namespace qm {

void readAdventure(const Json& value, Adventure& adventure, const ReadContext& context, const std::string& path) {
    readRecord(value, adventure, context, path);
}

void readAdventures(const Json& value, std::vector<Adventure>& list, const ReadContext& context,
                    const std::string& path) {
    readMember(value, list, context, path);
}

}  // namespace qm
