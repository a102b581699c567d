// The field tables of the records in config_narrative.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only config_narrative.h.
#pragma once

#include "content/schema/config_narrative.h"
#include "content/schema/condition_fields.h"

namespace qm {

// An image "camp" with frames 3 animates through camp.0, camp.1 and camp.2. At 0, the default, the
// card is a still picture and the row is left out on writing. The fps and loop rows lack
// omitDefault, so they are not marked for leaving out even at 6 and true.
inline constexpr auto kIntroCardFields = fields<IntroCard>(
    field("text", "Text", &IntroCard::text, rules().requiredField()),
    id("image", "Image", &IntroCard::image, rules().omitDefault()),
    id("voice", "Voice-over", &IntroCard::voice, rules().omitDefault().withHelp("assets/sounds/<id>.wav")),
    field("frames", "Animation frames", &IntroCard::frames,
          rules().range(0, 120).omitDefault().withHelp("Sprites <image>.0, .1 ...")),
    field("fps", "Frames per second", &IntroCard::fps, rules().range(1, 30)),
    field("loop", "Loop", &IntroCard::loop, rules().withHelp("Off: plays once, holds the last frame")));
// The pointer only selects the overload by record type and is never read, so a null one will do.
constexpr const auto& fieldTable(const IntroCard*) { return kIntroCardFields; }

// Both rows are required, as a cinematic needs an id to be named by and cards to show.
inline constexpr auto kCinematicFields = fields<Cinematic>(
    id("id", "ID", &Cinematic::id, rules().requiredField()),
    field("cards", "Cards", &Cinematic::cards, rules().requiredField()));
constexpr const auto& fieldTable(const Cinematic*) { return kCinematicFields; }

// Leaving out a default condition loses nothing, because an empty one always holds.
inline constexpr auto kEndingSlideFields = fields<EndingSlide>(
    field("text", "Text", &EndingSlide::text, rules().requiredField()),
    id("image", "Image", &EndingSlide::image, rules().omitDefault()),
    field("when", "Shown when", &EndingSlide::when, rules().omitDefault()));
constexpr const auto& fieldTable(const EndingSlide*) { return kEndingSlideFields; }

// Maps are declared as references to map ids, while factions carry no refTo: those ids are only
// compared as text with the speaker's.
inline constexpr auto kRumourFields = fields<Rumour>(
    field("text", "Text", &Rumour::text, rules().requiredField()),
    field("when", "Said when", &Rumour::when, rules().omitDefault()),
    id("factions", "Said by (factions)", &Rumour::factions, rules().omitDefault()),
    id("maps", "Said on (maps)", &Rumour::maps, rules().refTo(RefKind::Map).omitDefault().withHelp("Empty: anywhere")));
constexpr const auto& fieldTable(const Rumour*) { return kRumourFields; }

// A default-built tip shows after Start and is done on Moved.
inline constexpr auto kTutorialTipFields = fields<TutorialTip>(
    id("id", "ID", &TutorialTip::id, rules().requiredField()),
    field("text", "Text", &TutorialTip::text, rules().requiredField()),
    field("showOn", "Show after", &TutorialTip::showOn),
    field("doneOn", "Done when", &TutorialTip::doneOn));
constexpr const auto& fieldTable(const TutorialTip*) { return kTutorialTipFields; }

}  // namespace qm
