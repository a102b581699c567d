// The field tables of the records in quest.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only quest.h.
#pragma once

#include "content/schema/quest.h"
#include "content/schema/common_fields.h"
#include "content/schema/condition_fields.h"
#include "content/schema/dialogue_fields.h"
#include "content/schema/effects_fields.h"

namespace qm {

// `to` is required but has no refTo: a stage id means something only within its own quest, so no
// RefKind is named for it. The order of entries in a stage matters, since the first that holds
// wins.
inline constexpr auto kAdvanceWhenFields = fields<AdvanceWhen>(
    field("when", "When", &AdvanceWhen::when),
    id("to", "Go to stage", &AdvanceWhen::to, rules().requiredField()));
constexpr const auto& fieldTable(const AdvanceWhen*) { return kAdvanceWhenFields; }

// Both variants and advance rules hold a plain Condition, not an optional one, so "absent" and
// "empty" can't be told apart once read.
inline constexpr auto kObjectiveVariantFields = fields<ObjectiveVariant>(
    field("when", "When", &ObjectiveVariant::when),
    field("text", "Objective", &ObjectiveVariant::text, rules().requiredField()));
constexpr const auto& fieldTable(const ObjectiveVariant*) { return kObjectiveVariantFields; }

// `map` has a reference rule while `instance` does not, since an instance id has meaning only
// together with the map beside it. The three conditions do different jobs: with `when` true,
// `done` false and `markWhen` false, the step is listed but has no marker. They are optionals, and
// an engaged optional never equals an empty one, so a present but empty condition does not count
// as the default for omitDefault.
inline constexpr auto kQuestTargetFields = fields<QuestTarget>(
    id("map", "Map", &QuestTarget::map, rules().requiredField().refTo(RefKind::Map)),
    id("instance", "NPC or object", &QuestTarget::instance,
       rules().omitDefault().withHelp("A placed instance id on that map; empty: the tile")),
    field("tile", "Tile", &QuestTarget::tile, rules().omitDefault()),
    field("when", "Marked while", &QuestTarget::when,
          rules().omitDefault().withHelp("Only marked while this holds (a step inside the stage); empty: always")),
    field("label", "Step", &QuestTarget::label,
          rules().omitDefault().withHelp(
              "What to do there, in a few words: shown on hover and in the objective's checklist")),
    field("done", "Done when", &QuestTarget::done,
          rules().omitDefault().withHelp("The step is done: ticked off, marker gone")),
    field("optional", "One way of several", &QuestTarget::optional,
          rules().omitDefault().withHelp(
              "An alternative, or not needed for the stage: hollow marker, 'or' in the checklist")),
    field("markWhen", "Marker while", &QuestTarget::markWhen,
          rules().omitDefault().withHelp(
              "The marker shows only while this holds; the step stays in the checklist (empty: always)")));
constexpr const auto& fieldTable(const QuestTarget*) { return kQuestTargetFields; }

// The condition is an optional here, unlike in the variants above, so a note without one stays
// distinct from a note with an empty one.
inline constexpr auto kQuestNoteFields = fields<QuestNote>(
    field("when", "Shown when", &QuestNote::when, rules().omitDefault()),
    field("text", "Text", &QuestNote::text, rules().requiredField()));
constexpr const auto& fieldTable(const QuestNote*) { return kQuestNoteFields; }

// Rows need not follow the order of the struct, because each one names its member by pointer;
// `objectiveVariants` sits next to the `objective` it can replace. The stage id is required but is
// not marked identity, unlike the quest's own id below. `final` is a keyword only in certain
// positions, so it can serve as a member name.
inline constexpr auto kQuestStageFields = fields<QuestStage>(
    id("id", "Stage ID", &QuestStage::id, rules().requiredField()),
    field("log", "Log entry", &QuestStage::log),
    field("final", "Final (an outcome)", &QuestStage::final),
    field("outcome", "Outcome label", &QuestStage::outcome, rules().omitDefault()),
    field("effects", "Effects on reaching it", &QuestStage::effects, rules().omitDefault()),
    field("advanceWhen", "Advance when", &QuestStage::advanceWhen, rules().omitDefault()),
    field("pos", "Editor position", &QuestStage::pos, rules().omitDefault()),
    field("objective", "Objective (HUD)", &QuestStage::objective,
          rules().omitDefault().withHelp("One short line: what to do now, and where")),
    field("objectiveVariants", "Objective variants", &QuestStage::objectiveVariants,
          rules().omitDefault().withHelp("The first whose condition holds is the line instead")),
    id("marker", "Map marker", &QuestStage::marker,
       rules().omitDefault().withHelp("Survey map location ID pinned while at this stage")),
    field("targets", "Markers on the map", &QuestStage::targets,
          rules().omitDefault().withHelp("Who to talk to, what to use, where to go: a marker over it")),
    field("amends", "Amends an outcome", &QuestStage::amends,
          rules().omitDefault().withHelp("A final that may replace the quest's earlier final: the truer outcome")));
// Guards the row count only: a row dropped by mistake fails the build, but two rows swapped, or a
// new QuestStage member without a row, go unnoticed here.
static_assert(decltype(kQuestStageFields)::size == 12);
constexpr const auto& fieldTable(const QuestStage*) { return kQuestStageFields; }

// Only id, title and stages are required. The flags are independent rows, so nothing in this table
// stops a quest from being both `main` and `contract`, or ties `spine` to `main`. That only one
// quest should be the spine concerns several documents, which a row can't express.
inline constexpr auto kQuestDefFields = fields<QuestDef>(
    field("schemaVersion", "Schema version", &QuestDef::schemaVersion, rules().identity()),
    id("id", "ID", &QuestDef::id, rules().requiredField().identity()),
    field("title", "Title", &QuestDef::title, rules().requiredField()),
    field("stages", "Stages", &QuestDef::stages, rules().requiredField()),
    field("main", "Main quest", &QuestDef::main, rules().omitDefault()),
    field("spine", "The story's spine", &QuestDef::spine,
          rules().omitDefault().withHelp("The one quest the main story hangs on: the objective line shows the "
                                         "chapter its stage is waiting on, then its own step")),
    field("contract", "Contract", &QuestDef::contract,
          rules().omitDefault().withHelp("A job for pay: the ledger screen lists it with its deadline")),
    field("notes", "Found (notes)", &QuestDef::notes,
          rules().omitDefault().withHelp(
              "Clues kept on the quest's page under FOUND, each while its condition holds")),
    field("repeatable", "Comes round again", &QuestDef::repeatable,
          rules().omitDefault().withHelp("Its first stage can be set again while it's under way (a cycle)")));
// This overload comes last because it belongs to the outermost record; a new record nested in a
// quest should have its table and overload above this point.
constexpr const auto& fieldTable(const QuestDef*) { return kQuestDefFields; }

}  // namespace qm
