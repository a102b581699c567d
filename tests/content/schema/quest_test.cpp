/*
 * Checks how quest JSON becomes a QuestDef with stages, targets, conditions and notes. The tests
 * pin down the key tables, read one quest that uses all the keys and one that uses few, and then
 * feed in wrong types and unknown keys. What a bad value leaves behind depends on its place: a
 * list element becomes a default record, a mistyped list keeps its former contents, and a
 * condition behaves differently when it is optional. Each expected list of lines also fixes the
 * order in which nested problems are reported.
 */
#include "content/schema/quest.h"
#include "content/schema/quest_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using Keys = std::vector<std::string_view>;
using test::Lines;
using test::readInto;

TEST(QuestDefTest, TablesKeepTheirKeyOrder) {
    EXPECT_EQ(readFieldKeys(kQuestDefFields),
              (Keys{"schemaVersion", "id", "title", "stages", "main", "spine", "contract", "notes", "repeatable"}));
    // objectiveVariants is read ninth although the record stores it after targets.
    EXPECT_EQ(readFieldKeys(kQuestStageFields),
              (Keys{"id", "log", "final", "outcome", "effects", "advanceWhen", "pos", "objective",
                    "objectiveVariants", "marker", "targets", "amends"}));
    EXPECT_EQ(readFieldKeys(kAdvanceWhenFields), (Keys{"when", "to"}));
    EXPECT_EQ(readFieldKeys(kObjectiveVariantFields), (Keys{"when", "text"}));
    EXPECT_EQ(readFieldKeys(kQuestTargetFields),
              (Keys{"map", "instance", "tile", "when", "label", "done", "optional", "markWhen"}));
    EXPECT_EQ(readFieldKeys(kQuestNoteFields), (Keys{"when", "text"}));
}

TEST(QuestDefTest, EveryKeyReadsWithoutDiagnostics) {
    const char* text = R"({
        "schemaVersion": 1, "id": "water_run", "title": "Water Run",
        "stages": [{
            "id": "start", "log": "Fetch water.", "final": true, "outcome": "Done", "effects": {"water": 5},
            "advanceWhen": [{"when": {"item": "jug"}, "to": "back"}], "pos": {"x": 3, "y": 4},
            "objective": "Get the jug", "objectiveVariants": [{"when": {"item": "jug"}, "text": "Go back"}],
            "marker": "well",
            "targets": [{"map": "town", "instance": "jug_1", "tile": {"x": 1, "y": 2}, "when": {"var": "v"},
                         "label": "Take it", "done": {"item": "jug"}, "optional": true,
                         "markWhen": {"var": "w"}}],
            "amends": true}],
        "main": true, "spine": true, "contract": true,
        "notes": [{"when": {"quest": "water_run"}, "text": "A clue"}], "repeatable": true})";
    const Json json = test::parseOrFail(text);
    const Json& stage = json["stages"][0];
    // One representative object per table is enough, because the check compares key names and not
    // values. A key added to a table has to be added to the text above as well.
    for (const auto& missing : {test::keysMissingFrom(json, kQuestDefFields),
                                test::keysMissingFrom(stage, kQuestStageFields),
                                test::keysMissingFrom(stage["advanceWhen"][0], kAdvanceWhenFields),
                                test::keysMissingFrom(stage["objectiveVariants"][0], kObjectiveVariantFields),
                                test::keysMissingFrom(stage["targets"][0], kQuestTargetFields),
                                test::keysMissingFrom(json["notes"][0], kQuestNoteFields)})
        EXPECT_EQ(missing, Keys{});
    QuestDef quest;
    EXPECT_EQ(readInto(readQuestDef, text, quest), Lines{});
    EXPECT_TRUE(quest.main && quest.spine && quest.contract && quest.repeatable);
    ASSERT_EQ(quest.stages.size(), 1u);
    const QuestStage& s = quest.stages[0];
    EXPECT_TRUE(s.final && s.amends);
    EXPECT_EQ(s.effects.water, 5);
    EXPECT_EQ(s.pos, (EditorPos{3, 4}));
    EXPECT_EQ(s.advanceWhen.at(0).to, "back");
    EXPECT_EQ(s.objectiveVariants.at(0).text, "Go back");
    EXPECT_EQ(s.marker, "well");
    const QuestTarget& t = s.targets.at(0);
    EXPECT_EQ(t.tile, (TilePos{1, 2}));
    // The optionals must hold a value before markWhen is dereferenced below, so this assertion
    // stops the test when one is empty.
    ASSERT_TRUE(t.when && t.done && t.markWhen);
    EXPECT_EQ(t.markWhen->var, "w");
    EXPECT_TRUE(t.optional);
    ASSERT_EQ(quest.notes.size(), 1u);
    EXPECT_TRUE(quest.notes[0].when.has_value());
}

TEST(QuestDefTest, MinimalQuestKeepsDefaults) {
    QuestDef quest;
    EXPECT_EQ(readInto(readQuestDef, R"({"schemaVersion": 1, "id": "q", "title": "Q", "stages": []})", quest),
              Lines{});
    EXPECT_FALSE(quest.main || quest.spine || quest.contract || quest.repeatable);
    EXPECT_TRUE(quest.stages.empty() && quest.notes.empty());
}

TEST(QuestDefTest, StagesListKeepsOneStagePerElement) {
    QuestDef quest;
    EXPECT_EQ(readInto(readQuestDef, R"({"stages": [{"id": "a"}, 7, {"id": "c"}]})", quest),
              (Lines{"error: stages[1]: expected an object, got number"}));
    ASSERT_EQ(quest.stages.size(), 3u);
    EXPECT_EQ(quest.stages[1], QuestStage{});
    // The default flashMs is 600, not 0, so this shows that the slot for the bad element holds a
    // properly default-built stage, down to its nested effects.
    EXPECT_EQ(quest.stages[1].effects.flashMs, 600);
    EXPECT_EQ(quest.stages[2].id, "c");

    // Here the list itself has the wrong type. Nothing is replaced, and the three stages from the
    // read above remain, unlike a valid list, whose elements take the place of the old ones.
    EXPECT_EQ(readInto(readQuestDef, R"({"stages": {}})", quest),
              (Lines{"error: stages: expected an array, got object"}));
    EXPECT_EQ(quest.stages.size(), 3u);  // kept as it was
}

TEST(QuestDefTest, ConditionsOptionalOrNot) {
    QuestDef quest;
    // The same null means two things. A target's "when" is optional, so null is silently read as
    // no condition, while the "when" of advanceWhen is a plain Condition and null is a type error.
    // The advanceWhen error comes first although the text names targets first, as the table lists
    // it earlier.
    EXPECT_EQ(readInto(readQuestDef, R"({"stages": [{"targets": [{"when": null, "done": 3}],
        "advanceWhen": [{"when": null, "to": "b"}]}], "notes": [{"condition": {}, "text": "t"}]})", quest),
              (Lines{"error: stages[0].advanceWhen[0].when: expected an object, got null",
                     "error: stages[0].targets[0].done: expected an object, got number",
                     "warning: notes[0].condition: unknown key, ignored (typo?)"}));
    const QuestStage& s = quest.stages.at(0);
    EXPECT_EQ(s.advanceWhen.at(0).when, Condition{});
    // A bad "when" does not stop the rest of its record from being read, so "to" still holds "b".
    EXPECT_EQ(s.advanceWhen.at(0).to, "b");
    EXPECT_FALSE(s.targets.at(0).when.has_value());
    EXPECT_EQ(s.targets.at(0).done, Condition{});  // present and empty after the mismatch
    // The unknown key "condition" does not stand in for "when", so the note ends up with no
    // condition, and the warning is the only sign of it.
    EXPECT_FALSE(quest.notes.at(0).when.has_value());
}

TEST(QuestDefTest, FieldErrorsComeBeforeStrayKeys) {
    QuestDef quest;
    // Unknown keys are reported once the known fields of their own object are done, so the stray
    // key inside stages[0] comes before the outer Title. The object under "stray" is not searched,
    // and "deeper" gets no line. 1.0 counts as a non-integer because it is written with a
    // fraction.
    EXPECT_EQ(readInto(readQuestDef, R"({"Title": "x", "stages": [{"stray": {"deeper": 1}, "log": 4,
        "final": "yes"}], "schemaVersion": 1.0})", quest),
              (Lines{"error: schemaVersion: expected an integer, got number",
                     "error: stages[0].log: expected a string, got number",
                     "error: stages[0].final: expected true or false, got string",
                     "warning: stages[0].stray: unknown key, ignored (typo?)",
                     "warning: Title: unknown key, ignored (typo?)"}));
    // Keys are matched by exact case, so the value under "Title" never reaches title.
    EXPECT_TRUE(quest.title.empty());
    EXPECT_FALSE(quest.stages.at(0).final);
}

}  // namespace
}  // namespace qm
