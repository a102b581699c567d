// The field tables of the records in npc_parts.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only npc_parts.h.
#pragma once

#include "content/schema/npc_parts.h"
#include "content/schema/condition_fields.h"
#include "content/schema/effects_fields.h"

namespace qm {

// One reaction may move approval by up to 200 either way, twice the limit of a companion's
// starting value, so a single one can carry it from -100 to 100. `approval` is written even at 0;
// an empty `line` is left out.
inline constexpr auto kCompanionReactionFields = fields<CompanionReaction>(
    id("tag", "Tag", &CompanionReaction::tag, rules().requiredField()),
    field("approval", "Approval", &CompanionReaction::approval, rules().range(-200, 200)),
    field("line", "Line", &CompanionReaction::line, rules().omitDefault()));
constexpr const auto& fieldTable(const CompanionReaction*) { return kCompanionReactionFields; }

// Both approval numbers share the range -100 to 100 and are written even at their defaults, 0 and
// -50. Nothing in these rows compares the two, so each is checked against its own range only.
inline constexpr auto kCompanionDefFields = fields<CompanionDef>(
    field("startingApproval", "Starting approval", &CompanionDef::startingApproval, rules().range(-100, 100)),
    field("leaveBelow", "Leaves at or below", &CompanionDef::leaveBelow, rules().range(-100, 100)),
    field("leaveLine", "Leave line", &CompanionDef::leaveLine, rules().omitDefault()),
    field("reactions", "Reactions", &CompanionDef::reactions, rules().omitDefault()),
    id("dialogue", "Party dialogue", &CompanionDef::dialogue, rules().refTo(RefKind::Dialogue).omitDefault()));
constexpr const auto& fieldTable(const CompanionDef*) { return kCompanionDefFields; }

// The range leaves out 0, which hit points could never fall below, and 100, which the first
// scratch would pass. At the default of 50, a boss with 200 hit points enters the phase once it
// has fewer than 100. An empty `weapon` is left out and switches nothing.
inline constexpr auto kBossPhaseFields = fields<BossPhase>(
    field("belowPercent", "Below HP %", &BossPhase::belowPercent, rules().range(1, 99)),
    id("weapon", "Switch to weapon", &BossPhase::weapon, rules().refTo(RefKind::Item).omitDefault()),
    field("line", "Line", &BossPhase::line, rules().omitDefault()),
    field("effects", "Effects", &BossPhase::effects, rules().omitDefault()));
constexpr const auto& fieldTable(const BossPhase*) { return kBossPhaseFields; }

// `title` is the one row without omitDefault.
inline constexpr auto kBossDefFields = fields<BossDef>(
    field("title", "Title", &BossDef::title),
    field("phases", "Phases", &BossDef::phases, rules().omitDefault()),
    field("deathLine", "Death line", &BossDef::deathLine, rules().omitDefault()),
    field("deathEffects", "Death effects", &BossDef::deathEffects, rules().omitDefault()));
constexpr const auto& fieldTable(const BossDef*) { return kBossDefFields; }

// Here 0 is both the default and the off value for the two percentages, so leaving them out means
// no yielding and no chance of surviving a killing blow. `yieldAtPercent` stops at 99, while
// `mostlyAlivePercent` may reach 100, which makes survival certain.
inline constexpr auto kCaptureDefFields = fields<CaptureDef>(
    id("stateVar", "Condition variable", &CaptureDef::stateVar,
       rules().refTo(RefKind::WorldVar).omitDefault().withHelp(
           "Enum: yielded, out, wounded, dead, fled, escaped, delivered")),
    field("yieldAtPercent", "Yields below HP %", &CaptureDef::yieldAtPercent, rules().range(0, 99).omitDefault()),
    field("mostlyAlivePercent", "Mostly alive %", &CaptureDef::mostlyAlivePercent,
          rules().range(0, 100).omitDefault().withHelp("A killing blow leaves them down and alive this often")),
    field("yieldLine", "Yield line", &CaptureDef::yieldLine, rules().omitDefault()));
constexpr const auto& fieldTable(const CaptureDef*) { return kCaptureDefFields; }

// A set without `when` holds at once and hides the sets after it, so it belongs last in the list.
// `lines` is required, since a set that holds takes the place of the plain barks.
inline constexpr auto kBarksWhenFields = fields<BarksWhen>(
    field("when", "While", &BarksWhen::when),
    field("lines", "Lines", &BarksWhen::lines, rules().requiredField()));
constexpr const auto& fieldTable(const BarksWhen*) { return kBarksWhenFields; }

}  // namespace qm
