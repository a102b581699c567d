// The canonical form of an effects record and its entry records: only members that differ from the
// default-built record, in table order (`kill` before `reveal`); a default record writes nothing.
#pragma once
#include <vector>

#include "content/fields.h"

namespace qm {

struct Effects;
struct VarEffect;
struct ItemEffect;
struct QuestStageEffect;
struct TimerEffect;
struct ReputationEffect;
struct KillEffect;
struct ApprovalEffect;
struct TravelEffect;
struct CaptureEffect;
struct ShipFightEffect;

// Appends to out, never clears it.
void writeEffects(const WriteVisitor<Effects>& visitor);
void writeVarEffect(const WriteVisitor<VarEffect>& visitor);

Json writeVarEffects(const std::vector<VarEffect>& list);
Json writeItemEffect(const ItemEffect& entry);
Json writeItemEffects(const std::vector<ItemEffect>& list);
Json writeQuestStageEffect(const QuestStageEffect& entry);
Json writeQuestStageEffects(const std::vector<QuestStageEffect>& list);
Json writeTimerEffect(const TimerEffect& entry);
Json writeTimerEffects(const std::vector<TimerEffect>& list);
Json writeReputationEffect(const ReputationEffect& entry);
Json writeReputationEffects(const std::vector<ReputationEffect>& list);
Json writeKillEffect(const KillEffect& entry);
Json writeKillEffects(const std::vector<KillEffect>& list);
Json writeApprovalEffect(const ApprovalEffect& entry);
Json writeApprovalEffects(const std::vector<ApprovalEffect>& list);
Json writeTravelEffect(const TravelEffect& travel);
Json writeCaptureEffect(const CaptureEffect& capture);
Json writeShipFightEffect(const ShipFightEffect& ship);

}  // namespace qm
