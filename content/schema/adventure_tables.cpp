/*
 * Reads gambling tables from JSON, as a list, as one record or as the game's name alone, by
 * passing each to the matching generic reader.
 */
#include "content/schema/adventure_tables.h"
#include "content/schema/adventure_tables_fields.h"

#include "content/field_passes.h"

namespace qm {

void readGamblingTables(const Json& value, std::vector<GamblingTable>& tables, const ReadContext& context,
                        const std::string& path) {
    readMember(value, tables, context, path);
}

void readGamblingTable(const Json& value, GamblingTable& table, const ReadContext& context, const std::string& path) {
    readRecord(value, table, context, path);
}

void readGamblingGame(const Json& value, GamblingGame& game, const ReadContext& context, const std::string& path) {
    // An enum has a list of names rather than a field table, so it needs readEnum.
    readEnum(value, game, context, path);
}

}  // namespace qm
