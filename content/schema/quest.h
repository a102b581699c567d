// Quest documents (`quests/<id>.json`): a title, flags, the ordered stages with their advance rules,
// objectives and map markers, and the clue notes of the journal page. Stage, map and instance references
// are ids resolved when used; that `to` names a stage of the same quest is validation's to check.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/common.h"
#include "content/schema/condition.h"
#include "content/schema/dialogue.h"
#include "content/schema/effects.h"

namespace qm {

struct ConditionContext;

// The first entry whose condition holds moves the quest to `to`.
struct AdvanceWhen {
    Condition when;
    std::string to;
    bool operator==(const AdvanceWhen&) const = default;
};

inline constexpr auto kAdvanceWhenFields = fields<AdvanceWhen>(
    field("when", "When", &AdvanceWhen::when),
    id("to", "Go to stage", &AdvanceWhen::to, rules().requiredField()));
constexpr const auto& fieldTable(const AdvanceWhen*) { return kAdvanceWhenFields; }

struct ObjectiveVariant {
    Condition when;
    std::string text;
    bool operator==(const ObjectiveVariant&) const = default;
};

inline constexpr auto kObjectiveVariantFields = fields<ObjectiveVariant>(
    field("when", "When", &ObjectiveVariant::when),
    field("text", "Objective", &ObjectiveVariant::text, rules().requiredField()));
constexpr const auto& fieldTable(const ObjectiveVariant*) { return kObjectiveVariantFields; }

// One marked step of a stage. An absent optional condition means none ("always"), which is not the same
// as a present, empty one.
struct QuestTarget {
    std::string map;
    std::string instance;
    TilePos tile;
    std::optional<Condition> when;
    std::string label;
    std::optional<Condition> done;
    bool optional = false;
    std::optional<Condition> markWhen;
    bool operator==(const QuestTarget&) const = default;
};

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

struct QuestNote {
    std::optional<Condition> when;
    std::string text;
    bool operator==(const QuestNote&) const = default;
};

inline constexpr auto kQuestNoteFields = fields<QuestNote>(
    field("when", "Shown when", &QuestNote::when, rules().omitDefault()),
    field("text", "Text", &QuestNote::text, rules().requiredField()));
constexpr const auto& fieldTable(const QuestNote*) { return kQuestNoteFields; }

// One line of a stage's checklist.
struct QuestCheckItem {
    std::string label;
    bool done = false;
    bool optional = false;
    bool operator==(const QuestCheckItem&) const = default;
};

// `objectiveVariants` is stored after `targets`; the table lists it ninth, before `marker`.
struct QuestStage {
    std::string id;
    std::string log;
    bool final = false;
    std::string outcome;
    Effects effects;
    std::vector<AdvanceWhen> advanceWhen;
    EditorPos pos;
    std::string objective;
    std::string marker;
    std::vector<QuestTarget> targets;
    std::vector<ObjectiveVariant> objectiveVariants;
    bool amends = false;

    // The first objective variant whose condition holds, else `objective`. Defined by the simulation.
    std::string currentObjective(const ConditionContext& context) const;
    // The labelled targets to tick off, without repeats; alternatives already covered are left out.
    std::vector<QuestCheckItem> targetChecklist(const ConditionContext& context) const;
    bool operator==(const QuestStage&) const = default;
};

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
static_assert(decltype(kQuestStageFields)::size == 12);
constexpr const auto& fieldTable(const QuestStage*) { return kQuestStageFields; }

struct QuestDef {
    int32_t schemaVersion = 1;
    std::string id;
    std::string title;
    std::vector<QuestStage> stages;
    bool main = false;
    bool spine = false;
    bool contract = false;
    std::vector<QuestNote> notes;
    bool repeatable = false;

    // The first stage with exactly that id, or null. Defined by the simulation.
    const QuestStage* findStage(const std::string& stageId) const;
    bool operator==(const QuestDef&) const = default;
};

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
constexpr const auto& fieldTable(const QuestDef*) { return kQuestDefFields; }

void readQuestDef(const Json& value, QuestDef& quest, const ReadContext& context, const std::string& path);
void readQuestStage(const Json& value, QuestStage& stage, const ReadContext& context, const std::string& path);
void readAdvanceWhen(const Json& value, AdvanceWhen& entry, const ReadContext& context, const std::string& path);
void readObjectiveVariant(const Json& value, ObjectiveVariant& variant, const ReadContext& context,
                          const std::string& path);
void readQuestTarget(const Json& value, QuestTarget& target, const ReadContext& context, const std::string& path);
void readQuestNote(const Json& value, QuestNote& note, const ReadContext& context, const std::string& path);
void readQuestStages(const Json& value, std::vector<QuestStage>& stages, const ReadContext& context,
                     const std::string& path);
void readAdvanceWhenList(const Json& value, std::vector<AdvanceWhen>& list, const ReadContext& context,
                         const std::string& path);
void readObjectiveVariants(const Json& value, std::vector<ObjectiveVariant>& variants, const ReadContext& context,
                           const std::string& path);
void readQuestTargets(const Json& value, std::vector<QuestTarget>& targets, const ReadContext& context,
                      const std::string& path);
void readQuestNotes(const Json& value, std::vector<QuestNote>& notes, const ReadContext& context,
                    const std::string& path);

}  // namespace qm
