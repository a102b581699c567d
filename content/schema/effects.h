// What content does when something happens: the effects record with its seven entry lists and its three
// optional records. Reading applies none of the limits and references below; validation does.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

// ---------------------------------------------------------------------------------------------------------
// Entry records (the elements of the effects' lists)

struct VarEffect {
    std::string var;
    std::optional<int32_t> set;
    std::optional<int32_t> add;
    std::string to;
    std::string addVar;
    // 100, so an entry naming addVar alone adds that variable's whole value.
    int32_t percent = 100;
    bool today = false;
    bool operator==(const VarEffect&) const = default;
};

struct ItemEffect {
    std::string item;
    int32_t count = 1;  // positive gives, negative takes
    bool operator==(const ItemEffect&) const = default;
};

struct QuestStageEffect {
    std::string quest;
    std::string stage;
    bool operator==(const QuestStageEffect&) const = default;
};

struct TimerEffect {
    std::string id;
    std::string label;
    int32_t days = 1;
    bool operator==(const TimerEffect&) const = default;
};

struct ReputationEffect {
    std::string faction;
    int32_t add = 0;
    bool operator==(const ReputationEffect&) const = default;
};

struct KillEffect {
    std::string instance;  // an NPC placed on the current map
    std::string style;     // a death style; may be empty
    bool operator==(const KillEffect&) const = default;
};

struct ApprovalEffect {
    std::string companion;
    int32_t add = 0;
    bool operator==(const ApprovalEffect&) const = default;
};

// ---------------------------------------------------------------------------------------------------------
// Optional records (at most one each)

struct TravelEffect {
    std::string map;
    std::string spawn;
    bool operator==(const TravelEffect&) const = default;
};

struct CaptureEffect {
    bool surrender = false;
    bool restrain = false;
    std::string deliver;
    bool operator==(const CaptureEffect&) const = default;
};

struct ShipFightEffect {
    std::string battle;  // one of the configuration's other ships
    bool yield = false;
    bool peace = false;
    bool operator==(const ShipFightEffect&) const = default;
};

// ---------------------------------------------------------------------------------------------------------
// The effects record

// Default-built it does nothing; flashMs is its only default that is not zero, false or empty.
struct Effects {
    int32_t xp = 0;
    std::vector<VarEffect> vars;
    std::vector<ItemEffect> items;
    int32_t water = 0;
    bool openTrade = false;
    std::vector<QuestStageEffect> quests;
    std::string log;
    std::vector<TimerEffect> startTimers;
    std::vector<std::string> stopTimers;
    int32_t passDays = 0;
    int32_t heal = 0;
    int32_t hurt = 0;
    std::vector<ReputationEffect> reputation;
    bool recruit = false;
    std::string dismiss;
    std::string release;
    bool ending = false;
    bool turnHostile = false;
    // Stored reveal first, but the key order puts kill first.
    std::vector<std::string> reveal;
    std::vector<KillEffect> kill;
    std::vector<std::string> tags;
    std::vector<ApprovalEffect> approval;
    std::vector<std::string> cure;
    std::optional<TravelEffect> travel;
    std::string cinematic;
    std::optional<CaptureEffect> capture;
    std::optional<ShipFightEffect> ship;
    std::string table;
    bool castOff = false;
    std::vector<std::string> confiscate;
    std::string regrow;
    int32_t passHours = 0;
    std::string sound;
    std::string flash;
    int32_t flashMs = 600;
    bool endDay = false;
    std::string talk;
    std::vector<std::string> unlock;
    std::vector<std::string> equip;

    bool operator==(const Effects&) const = default;
};

// ---------------------------------------------------------------------------------------------------------
// Readers. Object readers read present keys over the record in place; list readers give one entry per
// array element (a failed element keeps the record's defaults); optional readers make null absent and
// anything else present.

void readEffects(const Json& value, Effects& effects, const ReadContext& context, const std::string& path);

void readVarEffect(const Json& value, VarEffect& entry, const ReadContext& context, const std::string& path);
void readVarEffects(const Json& value, std::vector<VarEffect>& list, const ReadContext& context,
                    const std::string& path);
void readItemEffect(const Json& value, ItemEffect& entry, const ReadContext& context, const std::string& path);
void readItemEffects(const Json& value, std::vector<ItemEffect>& list, const ReadContext& context,
                     const std::string& path);
void readQuestStageEffect(const Json& value, QuestStageEffect& entry, const ReadContext& context,
                          const std::string& path);
void readQuestStageEffects(const Json& value, std::vector<QuestStageEffect>& list, const ReadContext& context,
                           const std::string& path);
void readTimerEffect(const Json& value, TimerEffect& entry, const ReadContext& context, const std::string& path);
void readTimerEffects(const Json& value, std::vector<TimerEffect>& list, const ReadContext& context,
                      const std::string& path);
void readReputationEffect(const Json& value, ReputationEffect& entry, const ReadContext& context,
                          const std::string& path);
void readReputationEffects(const Json& value, std::vector<ReputationEffect>& list, const ReadContext& context,
                           const std::string& path);
void readKillEffect(const Json& value, KillEffect& entry, const ReadContext& context, const std::string& path);
void readKillEffects(const Json& value, std::vector<KillEffect>& list, const ReadContext& context,
                     const std::string& path);
void readApprovalEffect(const Json& value, ApprovalEffect& entry, const ReadContext& context,
                        const std::string& path);
void readApprovalEffects(const Json& value, std::vector<ApprovalEffect>& list, const ReadContext& context,
                         const std::string& path);

void readTravelEffect(const Json& value, TravelEffect& travel, const ReadContext& context, const std::string& path);
void readOptionalTravelEffect(const Json& value, std::optional<TravelEffect>& travel, const ReadContext& context,
                              const std::string& path);
void readCaptureEffect(const Json& value, CaptureEffect& capture, const ReadContext& context,
                       const std::string& path);
void readOptionalCaptureEffect(const Json& value, std::optional<CaptureEffect>& capture,
                               const ReadContext& context, const std::string& path);
void readShipFightEffect(const Json& value, ShipFightEffect& ship, const ReadContext& context,
                         const std::string& path);
void readOptionalShipFightEffect(const Json& value, std::optional<ShipFightEffect>& ship,
                                 const ReadContext& context, const std::string& path);

// Tables holding an effects record read it through this, so its reader is compiled once, here.
void readMember(const Json& value, Effects& effects, const ReadContext& context, const std::string& path);
// The same for writing: the effects' write pass is compiled once, with the effects writer.
Json writeMember(const Effects& effects);

}  // namespace qm
