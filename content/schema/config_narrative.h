// The game's picture sequences (intro cards, cinematics, ending slides) and what is said around the player
// (rumours, tutorial tips).
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/condition.h"

namespace qm {

// One picture with a line of text. With `frames` above 0 it animates through <image>.0 ... <image>.<frames-1>.
struct IntroCard {
    std::string text;
    std::string image;
    std::string voice;
    int32_t frames = 0;
    int32_t fps = 6;
    bool loop = true;
    bool operator==(const IntroCard&) const = default;
};

struct Cinematic {
    std::string id;
    std::vector<IntroCard> cards;
    bool operator==(const Cinematic&) const = default;
};

// The empty `when` always holds, so a slide without one is always shown.
struct EndingSlide {
    std::string text;
    std::string image;
    Condition when;
    bool operator==(const EndingSlide&) const = default;
};

// Empty `factions` or `maps`: any speaker, anywhere. Faction ids are compared as text with the speaker's.
struct Rumour {
    std::string text;
    Condition when;
    std::vector<std::string> factions;
    std::vector<std::string> maps;
    bool operator==(const Rumour&) const = default;
};

// The screens keep the triggers that have happened as bits of a 32-bit mask, so values stay below 32.
enum class TipTrigger : uint8_t {
    Start = 0,
    Moved = 1,
    Container = 2,
    Item = 3,
    Map = 4,
    Talk = 5,
    Fight = 6,
    FightEnd = 7,
    Quest = 8,
    Papers = 9,
    Encounter = 10,
    EncounterLeft = 11,
    Slept = 12,
    Restrained = 13,
};
inline constexpr std::array<EnumName<TipTrigger>, kEnumCount<TipTrigger::Restrained>> kTipTriggerNames{{
    {TipTrigger::Start, "start"},
    {TipTrigger::Moved, "moved"},
    {TipTrigger::Container, "container"},
    {TipTrigger::Item, "item"},
    {TipTrigger::Map, "map"},
    {TipTrigger::Talk, "talk"},
    {TipTrigger::Fight, "fight"},
    {TipTrigger::FightEnd, "fight_end"},
    {TipTrigger::Quest, "quest"},
    {TipTrigger::Papers, "papers"},
    {TipTrigger::Encounter, "encounter"},
    {TipTrigger::EncounterLeft, "encounter_left"},
    {TipTrigger::Slept, "slept"},
    {TipTrigger::Restrained, "restrained"},
}};
static_assert(enumRowsInOrder(kTipTriggerNames) && kTipTriggerNames.size() <= 32);
constexpr std::span<const EnumName<TipTrigger>> enumNames(TipTrigger) { return kTipTriggerNames; }

struct TutorialTip {
    std::string id;
    std::string text;
    TipTrigger showOn = TipTrigger::Start;
    TipTrigger doneOn = TipTrigger::Moved;
    bool operator==(const TutorialTip&) const = default;
};

void readIntroCard(const Json& value, IntroCard& card, const ReadContext& context, const std::string& path);
void readIntroCards(const Json& value, std::vector<IntroCard>& list, const ReadContext& context,
                    const std::string& path);
void readCinematic(const Json& value, Cinematic& cinematic, const ReadContext& context, const std::string& path);
void readCinematics(const Json& value, std::vector<Cinematic>& list, const ReadContext& context,
                    const std::string& path);
void readEndingSlide(const Json& value, EndingSlide& slide, const ReadContext& context, const std::string& path);
void readEndingSlides(const Json& value, std::vector<EndingSlide>& list, const ReadContext& context,
                      const std::string& path);
void readRumour(const Json& value, Rumour& rumour, const ReadContext& context, const std::string& path);
void readRumours(const Json& value, std::vector<Rumour>& list, const ReadContext& context, const std::string& path);
void readTutorialTip(const Json& value, TutorialTip& tip, const ReadContext& context, const std::string& path);
void readTutorialTips(const Json& value, std::vector<TutorialTip>& list, const ReadContext& context,
                      const std::string& path);
void readTipTrigger(const Json& value, TipTrigger& trigger, const ReadContext& context, const std::string& path);

}  // namespace qm
