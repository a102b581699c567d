/*
 * Reads the effects block and its parts from JSON. The block and each single entry go to
 * readRecord, which walks the field table of that type, while lists and optional entries go to
 * readMember. The readers come in pairs for that reason, one for the entry and one for the list or
 * optional around it. An overload of readMember for the whole block leads back to readEffects, so
 * a block inside another record is read like one on its own.
 */
#include "content/schema/effects.h"
#include "content/schema/effects_fields.h"

#include "content/field_passes.h"

namespace qm {

// This has to call readRecord. Calling readMember with the block would pick the overload below,
// which calls back here, and the two would recurse without end.
void readEffects(const Json& value, Effects& effects, const ReadContext& context, const std::string& path) {
    readRecord(value, effects, context, path);
}

// Lets a record with an Effects member, such as a dialogue node or reply, be read through the same
// readMember name as its other members. As a non-template function it wins over a template that
// matches equally well.
void readMember(const Json& value, Effects& effects, const ReadContext& context, const std::string& path) {
    readEffects(value, effects, context, path);
}

void readVarEffect(const Json& value, VarEffect& entry, const ReadContext& context, const std::string& path) {
    readRecord(value, entry, context, path);
}
// The argument is the vector, so overload resolution passes over the Effects version above and
// takes the list form.
void readVarEffects(const Json& value, std::vector<VarEffect>& list, const ReadContext& context,
                    const std::string& path) {
    readMember(value, list, context, path);
}

void readItemEffect(const Json& value, ItemEffect& entry, const ReadContext& context, const std::string& path) {
    readRecord(value, entry, context, path);
}
// `path` goes on unchanged; it stands for the place of the list as a whole, not of one entry.
void readItemEffects(const Json& value, std::vector<ItemEffect>& list, const ReadContext& context,
                     const std::string& path) {
    readMember(value, list, context, path);
}

void readQuestStageEffect(const Json& value, QuestStageEffect& entry, const ReadContext& context,
                          const std::string& path) {
    readRecord(value, entry, context, path);
}
// A new kind of list effect needs the same pair: an entry reader on its field table and a list
// reader like this one.
void readQuestStageEffects(const Json& value, std::vector<QuestStageEffect>& list, const ReadContext& context,
                           const std::string& path) {
    readMember(value, list, context, path);
}

void readTimerEffect(const Json& value, TimerEffect& entry, const ReadContext& context, const std::string& path) {
    readRecord(value, entry, context, path);
}
void readTimerEffects(const Json& value, std::vector<TimerEffect>& list, const ReadContext& context,
                      const std::string& path) {
    readMember(value, list, context, path);
}

void readReputationEffect(const Json& value, ReputationEffect& entry, const ReadContext& context,
                          const std::string& path) {
    readRecord(value, entry, context, path);
}
// The list is filled through the reference, and nothing is returned, so a caller has no result to
// test here.
void readReputationEffects(const Json& value, std::vector<ReputationEffect>& list, const ReadContext& context,
                           const std::string& path) {
    readMember(value, list, context, path);
}

void readKillEffect(const Json& value, KillEffect& entry, const ReadContext& context, const std::string& path) {
    readRecord(value, entry, context, path);
}
void readKillEffects(const Json& value, std::vector<KillEffect>& list, const ReadContext& context,
                     const std::string& path) {
    readMember(value, list, context, path);
}

void readApprovalEffect(const Json& value, ApprovalEffect& entry, const ReadContext& context,
                        const std::string& path) {
    readRecord(value, entry, context, path);
}
void readApprovalEffects(const Json& value, std::vector<ApprovalEffect>& list, const ReadContext& context,
                         const std::string& path) {
    readMember(value, list, context, path);
}

void readTravelEffect(const Json& value, TravelEffect& travel, const ReadContext& context, const std::string& path) {
    readRecord(value, travel, context, path);
}
// The optional itself is passed on, not its contents: reading through an empty optional would be
// undefined, and the reader may have to fill it first.
void readOptionalTravelEffect(const Json& value, std::optional<TravelEffect>& travel, const ReadContext& context,
                              const std::string& path) {
    readMember(value, travel, context, path);
}

void readCaptureEffect(const Json& value, CaptureEffect& capture, const ReadContext& context,
                       const std::string& path) {
    readRecord(value, capture, context, path);
}
// Capture is an optional and not a list, so one effects block holds at most one; the same goes for
// travel and the ship fight.
void readOptionalCaptureEffect(const Json& value, std::optional<CaptureEffect>& capture,
                               const ReadContext& context, const std::string& path) {
    readMember(value, capture, context, path);
}

void readShipFightEffect(const Json& value, ShipFightEffect& ship, const ReadContext& context,
                         const std::string& path) {
    readRecord(value, ship, context, path);
}
// The optional keeps "no ship fight" apart from a ship fight whose fields all have their defaults.
void readOptionalShipFightEffect(const Json& value, std::optional<ShipFightEffect>& ship,
                                 const ReadContext& context, const std::string& path) {
    readMember(value, ship, context, path);
}

}  // namespace qm
