// The field tables of the records in object_behaviours.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only object_behaviours.h.
#pragma once

#include "content/schema/object_behaviours.h"
#include "content/schema/condition_fields.h"
#include "content/schema/config_minigame_fields.h"
#include "content/schema/effects_fields.h"

namespace qm {

// `strength` gives up 0 as a brightness, so the dimmest fixed light is 1. `pulseMs` accepts 0 as
// its off value; `cycleMs` starts at 50 and needs no such value, because an empty `colors` already
// means a single colour. `radius` is written even at its default of 48, while a `pulseDepth` of 50
// is left out and one of 0 is written.
inline constexpr auto kLightDefFields = fields<LightDef>(
    id("color", "Colour", &LightDef::color, rules().requiredField().refTo(RefKind::PaletteColor)),
    field("radius", "Radius (px)", &LightDef::radius, rules().range(4, 400)),
    field("additive", "Additive (neon)", &LightDef::additive,
          rules().omitDefault().withHelp("Light added to the scene instead of laid over it")),
    field("strength", "Strength", &LightDef::strength,
          rules().range(0, 255).omitDefault().withHelp("0: follows the day's lamps; else always this bright")),
    field("pulseMs", "Pulse (ms)", &LightDef::pulseMs,
          rules().range(0, 60000).omitDefault().withHelp("One breath this long; 0: steady")),
    field("pulseDepth", "Pulse depth (%)", &LightDef::pulseDepth, rules().range(0, 100).omitDefault()),
    field("flicker", "Flicker", &LightDef::flicker,
          rules().range(0, 100).omitDefault().withHelp("How often a tired tube drops out")),
    id("colors", "More colours", &LightDef::colors,
       rules().refTo(RefKind::PaletteColor).omitDefault().withHelp("Runs through these after Colour")),
    field("cycleMs", "Colour hold (ms)", &LightDef::cycleMs, rules().range(50, 60000).omitDefault()));
constexpr const auto& fieldTable(const LightDef*) { return kLightDefFields; }

// `hours` is written even at its default of 8 and runs from one hour to three days (72). `notYet`
// matters only with a `when`, as a rest without a condition can be used at any time.
inline constexpr auto kObjectRestFields = fields<ObjectRest>(
    field("hours", "Hours", &ObjectRest::hours, rules().range(1, 72)),
    field("line", "Line", &ObjectRest::line, rules().omitDefault()),
    field("when", "Only when", &ObjectRest::when, rules().withHelp("A room you've paid for, a bunk that's yours")),
    field("notYet", "Before then", &ObjectRest::notYet,
          rules().omitDefault().withHelp("What using it says while it can't be used (after 'Can't: ')")));
constexpr const auto& fieldTable(const ObjectRest*) { return kObjectRestFields; }

// Neither row has rules, so both keys may be missing, and both are written whatever they hold.
inline constexpr auto kTaskNeedFields = fields<TaskNeed>(
    field("need", "Needs", &TaskNeed::need),
    field("text", "Else it says", &TaskNeed::text));
constexpr const auto& fieldTable(const TaskNeed*) { return kTaskNeedFields; }

// Only `verb` is required. `minigame` has no refTo because its kinds are fixed in `kMinigames`
// rather than defined as content; the two in its help are examples from that table. `seconds`
// counts only for a hold and is left out at 3. `effects` lacks omitDefault, unlike the effects of
// a boss phase, so a task that does nothing still writes the key.
inline constexpr auto kObjectTaskFields = fields<ObjectTask>(
    field("verb", "Verb", &ObjectTask::verb, rules().requiredField()),
    id("minigame", "Minigame", &ObjectTask::minigame,
       rules().omitDefault().withHelp("weld, crush; empty: hold the button")),
    id("skill", "Skill", &ObjectTask::skill, rules().refTo(RefKind::Skill).omitDefault()),
    id("tool", "Tool", &ObjectTask::tool, rules().refTo(RefKind::Item).omitDefault()),
    field("seconds", "Seconds (a hold)", &ObjectTask::seconds, rules().range(1, 30).omitDefault()),
    field("when", "Only when", &ObjectTask::when),
    field("notYet", "Before then", &ObjectTask::notYet,
          rules().omitDefault().withHelp("What using it says while it can't be done yet (after 'Can't: ')")),
    field("effects", "Effects", &ObjectTask::effects),
    field("words", "Minigame words", &ObjectTask::words,
          rules().withHelp("This job's own: the line when it's done, the plate, the shouts")),
    field("notYetWhy", "Why not yet", &ObjectTask::notYetWhy,
          rules().omitDefault().withHelp(
              "One reason per need: the first whose need doesn't hold is said (else 'Before then')")),
    field("confirm", "Ask first", &ObjectTask::confirm,
          rules().omitDefault().withHelp("A yes/no question before the job starts: a point of no return")));
// Kept below the table it returns, because the body can name only what is already declared.
constexpr const auto& fieldTable(const ObjectTask*) { return kObjectTaskFields; }

}  // namespace qm
