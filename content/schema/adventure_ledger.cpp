/*
 * Reads the ledger section and its parts from JSON through plain named functions. A single record
 * goes to readRecord, which works from that type's field table, while a list goes to readMember.
 * Value, target, context and path are handed on unchanged and no state is kept here, so what a
 * field accepts is decided in the tables.
 */
#include "content/schema/adventure_ledger.h"
#include "content/schema/adventure_ledger_fields.h"

#include "content/field_passes.h"

namespace qm {

void readLedgerConfig(const Json& value, LedgerConfig& ledger, const ReadContext& context, const std::string& path) {
    // The table for LedgerConfig has rows for gauges, crew, upgrades and buyers too, so this one
    // call takes in the nested lists.
    readRecord(value, ledger, context, path);
}

void readLedgerGauges(const Json& value, std::vector<LedgerGauge>& gauges, const ReadContext& context,
                      const std::string& path) {
    // The ledger tables are keyed by record type and none exists for a vector, so a list goes
    // through readMember rather than readRecord.
    readMember(value, gauges, context, path);
}

void readLedgerGauge(const Json& value, LedgerGauge& gauge, const ReadContext& context, const std::string& path) {
    readRecord(value, gauge, context, path);
}

void readLedgerCrew(const Json& value, std::vector<LedgerCrewMember>& crew, const ReadContext& context,
                    const std::string& path) {
    readMember(value, crew, context, path);
}

void readLedgerCrewMember(const Json& value, LedgerCrewMember& member, const ReadContext& context,
                          const std::string& path) {
    readRecord(value, member, context, path);
}

void readLedgerUpgrades(const Json& value, std::vector<LedgerUpgrade>& upgrades, const ReadContext& context,
                        const std::string& path) {
    readMember(value, upgrades, context, path);
}

void readLedgerUpgrade(const Json& value, LedgerUpgrade& upgrade, const ReadContext& context,
                       const std::string& path) {
    readRecord(value, upgrade, context, path);
}

void readLedgerBuyers(const Json& value, std::vector<LedgerBuyer>& buyers, const ReadContext& context,
                      const std::string& path) {
    readMember(value, buyers, context, path);
}

void readLedgerBuyer(const Json& value, LedgerBuyer& buyer, const ReadContext& context, const std::string& path) {
    readRecord(value, buyer, context, path);
}

}  // namespace qm
