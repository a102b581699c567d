/*
 * Writes an effects record and its entry records through the shared field passes. Effects can be
 * written in two ways: writeEffects adds to an object the caller owns, and the writeMember
 * overload returns a new Json.
 */
#include "content/write/effects_writer.h"

#include "content/field_passes.h"
#include "content/schema/effects.h"
#include "content/schema/effects_fields.h"

namespace qm {

void writeEffects(const WriteVisitor<Effects>& visitor) { writeFields(visitor); }

// Being an exact non-template match, this overload is preferred over an equally good template when
// the argument is an Effects. It passes on to writeRecord, so it does not call itself.
Json writeMember(const Effects& effects) { return writeRecord(effects); }

void writeVarEffect(const WriteVisitor<VarEffect>& visitor) { writeFields(visitor); }
// Here writeMember receives a vector, not an Effects, so a different overload from the one above
// is chosen.
Json writeVarEffects(const std::vector<VarEffect>& list) { return writeMember(list); }
Json writeItemEffect(const ItemEffect& entry) { return writeRecord(entry); }
Json writeItemEffects(const std::vector<ItemEffect>& list) { return writeMember(list); }
Json writeQuestStageEffect(const QuestStageEffect& entry) { return writeRecord(entry); }
Json writeQuestStageEffects(const std::vector<QuestStageEffect>& list) { return writeMember(list); }
Json writeTimerEffect(const TimerEffect& entry) { return writeRecord(entry); }
Json writeTimerEffects(const std::vector<TimerEffect>& list) { return writeMember(list); }
Json writeReputationEffect(const ReputationEffect& entry) { return writeRecord(entry); }
Json writeReputationEffects(const std::vector<ReputationEffect>& list) { return writeMember(list); }
Json writeKillEffect(const KillEffect& entry) { return writeRecord(entry); }
Json writeKillEffects(const std::vector<KillEffect>& list) { return writeMember(list); }
Json writeApprovalEffect(const ApprovalEffect& entry) { return writeRecord(entry); }
Json writeApprovalEffects(const std::vector<ApprovalEffect>& list) { return writeMember(list); }
// Travel, capture and ship fight have only a single-record writer, with no list form beside it.
Json writeTravelEffect(const TravelEffect& travel) { return writeRecord(travel); }
Json writeCaptureEffect(const CaptureEffect& capture) { return writeRecord(capture); }
Json writeShipFightEffect(const ShipFightEffect& ship) { return writeRecord(ship); }

}  // namespace qm
