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

struct ObjectiveVariant {
    Condition when;
    std::string text;
    bool operator==(const ObjectiveVariant&) const = default;
};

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

struct QuestNote {
    std::optional<Condition> when;
    std::string text;
    bool operator==(const QuestNote&) const = default;
};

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
