/*
 * Compiles the field-table read for the stats records in one place. Callers can read a whole
 * document, one list or one definition while including only stats.h, without the pass templates.
 */
#include "content/schema/stats.h"
#include "content/schema/stats_fields.h"

#include "content/field_passes.h"

namespace qm {

void readStatsDoc(const Json& value, StatsDoc& doc, const ReadContext& context, const std::string& path) {
    readRecord(value, doc, context, path);
}

void readStatDefs(const Json& value, std::vector<StatDef>& list, const ReadContext& context,
                  const std::string& path) {
    readMember(value, list, context, path);
}

void readStatDef(const Json& value, StatDef& stat, const ReadContext& context, const std::string& path) {
    readRecord(value, stat, context, path);
}

}  // namespace qm
