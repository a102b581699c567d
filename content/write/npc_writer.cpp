/*
 * Writes NPC templates and their parts as canonical JSON through the shared field passes. Only the
 * template writer fills a supplied object, since the content hash calls it through feedTable; the
 * parts return their own Json.
 */
#include "content/write/content_writers.h"

#include "content/field_passes.h"
#include "content/schema/npc.h"
#include "content/schema/npc_fields.h"
#include "content/write/condition_writer.h"
#include "content/write/config_writer.h"
#include "content/write/effects_writer.h"
#include "content/write/small_writers.h"

namespace qm {

// NPC templates
void writeNpcTemplate(const WriteVisitor<NpcTemplate>& visitor) { writeFields(visitor); }
Json writeBuyTaste(const BuyTaste& record) { return writeRecord(record); }
Json writeCompanion(const CompanionDef& record) { return writeRecord(record); }
Json writeCompanionReaction(const CompanionReaction& record) { return writeRecord(record); }
Json writeBoss(const BossDef& record) { return writeRecord(record); }
Json writeBossPhase(const BossPhase& record) { return writeRecord(record); }
Json writeCapture(const CaptureDef& record) { return writeRecord(record); }
// Writes one entry only; no list form is defined beside it.
Json writeBarksWhen(const BarksWhen& record) { return writeRecord(record); }

}  // namespace qm
