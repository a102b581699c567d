/*
 * Reads combat rules, attacks, body plans, body zones and knockout rules from JSON. Records go to
 * readRecord by way of their field tables, while lists and the optional go to readMember. The two
 * readMember overloads at the end lead back to the named readers.
 */
#include "content/schema/combat.h"
#include "content/schema/combat_fields.h"

#include "content/field_passes.h"

namespace qm {

void readCombatRules(const Json& value, CombatRules& combat, const ReadContext& context, const std::string& path) {
    readRecord(value, combat, context, path);
}

void readAttack(const Json& value, Attack& attack, const ReadContext& context, const std::string& path) {
    readRecord(value, attack, context, path);
}

void readBodyPlans(const Json& value, std::vector<BodyPlan>& plans, const ReadContext& context,
                   const std::string& path) {
    readMember(value, plans, context, path);
}

void readBodyPlan(const Json& value, BodyPlan& plan, const ReadContext& context, const std::string& path) {
    readRecord(value, plan, context, path);
}

void readBodyZones(const Json& value, std::vector<BodyZone>& zones, const ReadContext& context,
                   const std::string& path) {
    readMember(value, zones, context, path);
}

void readBodyZone(const Json& value, BodyZone& zone, const ReadContext& context, const std::string& path) {
    readRecord(value, zone, context, path);
}

void readOptionalKnockoutRules(const Json& value, std::optional<KnockoutRules>& knockout,
                               const ReadContext& context, const std::string& path) {
    // The optional itself is handed over, so readMember can decide whether it holds a value. The
    // plain reader below needs a KnockoutRules that already exists.
    readMember(value, knockout, context, path);
}

void readKnockoutRules(const Json& value, KnockoutRules& knockout, const ReadContext& context,
                       const std::string& path) {
    readRecord(value, knockout, context, path);
}

// A non-template overload wins over an equally good template, so a readMember call that sees this
// one ends up in readCombatRules. That function must keep using readRecord, since calling
// readMember on the same record would come back here without end.
void readMember(const Json& value, CombatRules& combat, const ReadContext& context, const std::string& path) {
    readCombatRules(value, combat, context, path);
}

void readMember(const Json& value, Attack& attack, const ReadContext& context, const std::string& path) {
    readAttack(value, attack, context, path);
}

}  // namespace qm
