/*
 * Binds the generic read pass to the companion, boss, capture and changing-bark parts of an NPC.
 * Each part has a reader for the bare record, through `readRecord`, and one for the optional or
 * list that holds it, through `readMember`. The functions keep no state and choose no keys
 * themselves: a new key needs a member and a table row, and no change here.
 */
#include "content/schema/npc_parts.h"
#include "content/schema/npc_parts_fields.h"

#include "content/field_passes.h"

namespace qm {

// Fills the optional, not the record, so "no companion" stays distinct from a companion left at
// its defaults: `{}` gives one that starts at approval 0 with `leaveBelow` at -50.
void readOptionalCompanionDef(const Json& value, std::optional<CompanionDef>& companion, const ReadContext& context,
                              const std::string& path) {
    readMember(value, companion, context, path);
}

void readCompanionDef(const Json& value, CompanionDef& companion, const ReadContext& context,
                      const std::string& path) {
    readRecord(value, companion, context, path);
}

void readCompanionReactions(const Json& value, std::vector<CompanionReaction>& reactions,
                            const ReadContext& context, const std::string& path) {
    readMember(value, reactions, context, path);
}

void readCompanionReaction(const Json& value, CompanionReaction& reaction, const ReadContext& context,
                           const std::string& path) {
    readRecord(value, reaction, context, path);
}

void readOptionalBossDef(const Json& value, std::optional<BossDef>& boss, const ReadContext& context,
                         const std::string& path) {
    readMember(value, boss, context, path);
}

void readBossDef(const Json& value, BossDef& boss, const ReadContext& context, const std::string& path) {
    readRecord(value, boss, context, path);
}

// The vector is read as a whole, and each phase's keys come from the same table `readBossPhase`
// uses.
void readBossPhases(const Json& value, std::vector<BossPhase>& phases, const ReadContext& context,
                    const std::string& path) {
    readMember(value, phases, context, path);
}

void readBossPhase(const Json& value, BossPhase& phase, const ReadContext& context, const std::string& path) {
    readRecord(value, phase, context, path);
}

void readOptionalCaptureDef(const Json& value, std::optional<CaptureDef>& capture, const ReadContext& context,
                            const std::string& path) {
    readMember(value, capture, context, path);
}

void readCaptureDef(const Json& value, CaptureDef& capture, const ReadContext& context, const std::string& path) {
    readRecord(value, capture, context, path);
}

// List order carries meaning: the first set whose condition holds replaces the plain barks.
void readBarksWhenList(const Json& value, std::vector<BarksWhen>& list, const ReadContext& context,
                       const std::string& path) {
    readMember(value, list, context, path);
}

void readBarksWhen(const Json& value, BarksWhen& barks, const ReadContext& context, const std::string& path) {
    readRecord(value, barks, context, path);
}

}  // namespace qm
