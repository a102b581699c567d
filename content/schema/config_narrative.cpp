/*
 * Reads the picture sequences, rumours and tutorial tips from JSON. Each record type has a reader
 * for one record, which works from its field table, and one for a list, which hands the vector to
 * readMember. The trigger of a tip is a single named value, so it takes the enum pass instead. The
 * context and path are handed on unchanged in every case.
 */
#include "content/schema/config_narrative.h"
#include "content/schema/config_narrative_fields.h"

#include "content/field_passes.h"

namespace qm {

void readIntroCard(const Json& value, IntroCard& card, const ReadContext& context, const std::string& path) {
    readRecord(value, card, context, path);
}

void readIntroCards(const Json& value, std::vector<IntroCard>& list, const ReadContext& context,
                    const std::string& path) {
    readMember(value, list, context, path);
}

// The cards inside are a vector of IntroCard, so a change to the card's table also changes what a
// cinematic accepts.
void readCinematic(const Json& value, Cinematic& cinematic, const ReadContext& context, const std::string& path) {
    readRecord(value, cinematic, context, path);
}

void readCinematics(const Json& value, std::vector<Cinematic>& list, const ReadContext& context,
                    const std::string& path) {
    readMember(value, list, context, path);
}

void readEndingSlide(const Json& value, EndingSlide& slide, const ReadContext& context, const std::string& path) {
    readRecord(value, slide, context, path);
}

void readEndingSlides(const Json& value, std::vector<EndingSlide>& list, const ReadContext& context,
                      const std::string& path) {
    readMember(value, list, context, path);
}

void readRumour(const Json& value, Rumour& rumour, const ReadContext& context, const std::string& path) {
    readRecord(value, rumour, context, path);
}

void readRumours(const Json& value, std::vector<Rumour>& list, const ReadContext& context, const std::string& path) {
    readMember(value, list, context, path);
}

void readTutorialTip(const Json& value, TutorialTip& tip, const ReadContext& context, const std::string& path) {
    readRecord(value, tip, context, path);
}

void readTutorialTips(const Json& value, std::vector<TutorialTip>& list, const ReadContext& context,
                      const std::string& path) {
    readMember(value, list, context, path);
}

// The accepted names are the rows of kTipTriggerNames, found through enumNames: "fight_end" stands
// for FightEnd, value 7.
void readTipTrigger(const Json& value, TipTrigger& trigger, const ReadContext& context, const std::string& path) {
    readEnum(value, trigger, context, path);
}

}  // namespace qm
