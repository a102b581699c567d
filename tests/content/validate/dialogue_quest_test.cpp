/*
 * Runs dialogues and quests from JSON text through two passes and compares the combined findings.
 * The field walk comes first and covers required members, id syntax and, given a resolver,
 * references; the second pass covers the links between nodes or stages. The helpers put both
 * passes into one list, so a fault that both notice appears twice, and the expected order depends
 * on the order of the calls.
 */
#include <gtest/gtest.h>

#include "content/schema/dialogue.h"
#include "content/schema/quest.h"
#include "validate_test_support.h"

namespace qm {
namespace {

using test::Found;

// Returns the findings without the file name, warnings marked with "W ". The null resolver keeps
// the field walk from looking up things outside the dialogue, so the texts can name skills that
// are defined nowhere.
Found graph(std::string_view text) {
    const DialogueDoc dialogue = test::readClean<DialogueDoc>(text, readDialogueDoc);
    Diagnostics d;
    validateDialogueDoc(dialogue, nullptr, d, "dialogue/d.json");
    validateDialogueGraph(dialogue, d, "dialogue/d.json");
    Found out;
    for (const Diagnostic& e : d)
        out.push_back((e.severity == Severity::Warning ? "W " : "") + e.path + ": " + e.message);
    return out;
}

TEST(DialogueGraph, StartLinksAndReachability) {
    // A start that names no node reaches nothing; an empty one is the field walk's finding.
    EXPECT_EQ(graph(R"({"id": "d", "start": "hello", "nodes": [{"id": "a", "text": "A"}, {"id": "b", "text": "B"}]})"),
              (Found{"start: no node 'hello'", "W nodes[0]: node 'a' can't be reached from the start",
                     "W nodes[1]: node 'b' can't be reached from the start"}));
    // The empty start is reported once, by the field walk. The graph pass adds no missing node for
    // it but still warns that "a" is unreached.
    EXPECT_EQ(graph(R"({"id": "d", "start": "", "nodes": [{"id": "a", "text": "A"}]})"),
              (Found{"start: required id is empty", "W nodes[0]: node 'a' can't be reached from the start"}));
    // With no nodes there is nothing to be unreached, yet a start that names a node is still
    // reported as missing.
    EXPECT_EQ(graph(R"({"id": "d", "start": "x", "nodes": []})"),
              (Found{"nodes: must not be empty", "start: no node 'x'"}));
    // A cycle through the start ends; a node that links only to itself is still unreached; only the first of
    // two nodes of one id is followed.
    EXPECT_EQ(graph(R"({"id": "d", "start": "a", "nodes": [
                 {"id": "a", "text": "A", "choices": [{"text": "on", "next": "b"}]},
                 {"id": "b", "text": "B", "choices": [{"text": "back", "next": "a"}, {"text": "gone", "next": "nowhere"}]},
                 {"id": "self", "text": "S", "choices": [{"text": "again", "next": "self"}]},
                 {"id": "b", "text": "B2", "choices": [{"text": "hidden", "next": "hidden"}]},
                 {"id": "hidden", "text": "H"}]})"),
              (Found{"nodes[3].id: duplicate node id 'b'", "nodes[1].choices[1].next: no node 'nowhere'",
                     "W nodes[2]: node 'self' can't be reached from the start",
                     "W nodes[4]: node 'hidden' can't be reached from the start"}));
}

TEST(DialogueGraph, ChoiceKindsDecideWhichLinksCount) {
    // A check or a chance makes success and failure count, and a plain choice uses next. Links
    // that don't count get a warning, and their targets aren't looked up: "gone" is reported for
    // the first choice but not for the third or fourth. Nodes "c" and "d", named only by such
    // links, still draw no warning about being unreached.
    EXPECT_EQ(graph(R"({"id": "d", "start": "a", "nodes": [{"id": "a", "text": "A", "choices": [
                 {"text": "both", "check": {"skill": "s", "attribute": "t"}, "success": "b", "failure": "gone"},
                 {"text": "next", "check": {"skill": "s"}, "next": "c"},
                 {"text": "plain", "success": "d", "failure": "gone"},
                 {"text": "dice", "chance": 50, "next": "gone", "success": "e"}]},
                 {"id": "b", "text": "B"}, {"id": "c", "text": "C"}, {"id": "d", "text": "D"}, {"id": "e", "text": "E"}]})"),
              (Found{"nodes[0].choices[0].check: set exactly one of skill or attribute",
                     "nodes[0].choices[0].failure: no node 'gone'",
                     "W nodes[0].choices[1].next: ignored: a choice with a check uses success/failure",
                     "W nodes[0].choices[2]: success/failure without a check or a chance are ignored",
                     "W nodes[0].choices[3].next: ignored: a choice with a chance uses success/failure"}));
}

Found quest(std::string_view text) {
    const QuestDef q = test::readClean<QuestDef>(text, readQuestDef);
    Diagnostics d;
    // Needs a name of its own because the context keeps its address, and so must live as long as
    // the walk.
    const std::string file = "quests/q.json";
    const ValidateContext context{nullptr, &d, &file};
    // The empty string is the path of the root, so the reported paths start directly with the
    // member name, as in stages[0].
    validateQuestDef(ValidateVisitor<QuestDef>{q, context, ""});
    validateQuests(q, d, file);
    Found out;
    for (const Diagnostic& e : d)
        out.push_back((e.severity == Severity::Warning ? "W " : "") + e.path + ": " + e.message);
    return out;
}

TEST(QuestStages, ReservedDuplicateLinksAndEnding) {
    EXPECT_EQ(quest(R"({"id": "q", "title": "Q", "stages": []})"),
              (Found{"stages: must not be empty", "W stages: no final stage: the quest can never end"}));
    // A stage may advance to itself, so "ask" to "ask" is silent. The empty target is found twice,
    // as an empty id by the field walk and as a missing stage by the second pass. The final stage
    // is warned about its advanceWhen, and the target "gone" inside it is still checked. Links are
    // checked after all the stages, which is why stages[0] appears again after stages[2].
    EXPECT_EQ(quest(R"({"id": "q", "title": "Q", "stages": [
                 {"id": "ask", "log": "l", "advanceWhen": [{"to": "ask"}, {"to": "", "when": {"quest": "q"}},
                                                          {"to": "not_started"}]},
                 {"id": "ask"},
                 {"id": "not_started", "log": "l", "final": true, "advanceWhen": [{"to": "gone"}]}]})"),
              (Found{"stages[0].advanceWhen[1].to: required id is empty",
                     "stages[1].id: duplicate stage 'ask'",
                     "W stages[1].log: no log entry: the player won't see this stage in the journal",
                     "stages[2].id: 'not_started' is reserved",
                     "W stages[2].advanceWhen: a final stage never advances",
                     "stages[0].advanceWhen[1].when: a quest condition needs a stage",
                     "stages[0].advanceWhen[1].to: no stage ''",
                     "stages[2].advanceWhen[0].to: no stage 'gone'"}));
    // A reference deep inside a stage is reported at its full path.
    const test::KnownThings known{};
    const QuestDef q = test::readClean<QuestDef>(
        R"({"id": "q", "title": "Q", "stages": [{"id": "s", "log": "l", "final": true,
             "effects": {"items": [{"item": "rope"}]}, "targets": [{"map": "quay", "when": {"any": [{"item": "x"}]}}]}]})",
        readQuestDef);
    Diagnostics d;
    const std::string file = "quests/q.json";
    // Only the field walk runs here. The resolver holds no entries, so each reference it is asked
    // about comes back unknown, and the condition on the item is found two levels down inside the
    // target.
    validateQuestDef(ValidateVisitor<QuestDef>{q, ValidateContext{&known, &d, &file}, ""});
    EXPECT_EQ(test::pathsAndMessages(d), (Found{"stages[0].effects.items[0].item: unknown item 'rope'",
                                                "stages[0].targets[0].map: unknown map 'quay'",
                                                "stages[0].targets[0].when.any[0].item: unknown item 'x'"}));
}

}  // namespace
}  // namespace qm
