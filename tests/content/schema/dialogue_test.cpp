/*
 * Exercises the dialogue reader from whole documents down to single nodes and choices. A document
 * read passes through nodes into choices, checks, positions and variants, and each level adds its
 * part to the path shown in a diagnostic. The tests compare the returned lines in exact order and
 * then the records, because a faulty value often still leaves a default entry behind. Several
 * tests read repeatedly into the same record, so what an earlier read left there is part of what
 * the later checks prove.
 */
#include "content/schema/dialogue.h"
#include "content/schema/dialogue_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using Keys = std::vector<std::string_view>;
using test::Lines;
using test::readInto;

TEST(DialogueSchemaTest, TablesKeepTheirKeyOrder) {
    EXPECT_EQ(readFieldKeys(kDialogueDocFields), (Keys{"schemaVersion", "id", "start", "nodes"}));
    // The places of choices, pos, variants and narration matter beyond this test: the path test
    // further down expects its errors in this same order.
    EXPECT_EQ(readFieldKeys(kDialogueNodeFields),
              (Keys{"id", "expression", "text", "effects", "choices", "pos", "variants", "narration"}));
    // needs is the third key although the record stores it tenth.
    EXPECT_EQ(readFieldKeys(kDialogueChoiceFields),
              (Keys{"text", "showWhen", "needs", "check", "next", "success", "failure", "effects", "chance",
                    "minigame", "needsText"}));
    EXPECT_EQ(readFieldKeys(kDialogueCheckFields), (Keys{"skill", "attribute", "value"}));
    EXPECT_EQ(readFieldKeys(kEditorPosFields), (Keys{"x", "y"}));
    EXPECT_EQ(readFieldKeys(kLineVariantFields), (Keys{"when", "text", "expression"}));
}

TEST(DialogueSchemaTest, EmptyDocumentReadsCleanly) {
    DialogueDoc doc;
    EXPECT_EQ(readInto(readDialogueDoc, "{}", doc), Lines{});
    // Comparing whole records also covers the members that have no check of their own here.
    EXPECT_EQ(doc, DialogueDoc{});
    EXPECT_EQ(doc.schemaVersion, 1);
}

TEST(DialogueSchemaTest, EveryKeyReadsWithoutDiagnostics) {
    const char* text = R"({
        "schemaVersion": 1, "id": "barkeep", "start": "hello",
        "nodes": [{
            "id": "hello", "expression": "angry", "text": "What?", "effects": {"water": 2},
            "choices": [{
                "text": "Try me.", "showWhen": {"skill": "talk", "gte": 3}, "needs": {"item": "coin"},
                "check": {"skill": "talk", "attribute": "wits", "value": 40}, "next": "bye",
                "success": "won", "failure": "lost", "effects": {"xp": 5}, "chance": 30,
                "minigame": "lockpick", "needsText": "a coin"}],
            "pos": {"x": 10, "y": -4},
            "variants": [{"when": {"quest": "q"}, "text": "You again.", "expression": "tired"}],
            "narration": true}]})";
    // The raw JSON is parsed separately because the key checks need the document itself, not the
    // record read from it.
    const Json json = test::parseOrFail(text);
    const Json& jsonNode = json["nodes"][0];
    // Each nested object is held against the table for its own level. A key added to one of these
    // tables but not to the sample shows up as missing, which keeps the clean read below
    // meaningful.
    for (const auto& missing : {test::keysMissingFrom(json, kDialogueDocFields),
                                test::keysMissingFrom(jsonNode, kDialogueNodeFields),
                                test::keysMissingFrom(jsonNode["choices"][0], kDialogueChoiceFields),
                                test::keysMissingFrom(jsonNode["choices"][0]["check"], kDialogueCheckFields),
                                test::keysMissingFrom(jsonNode["pos"], kEditorPosFields),
                                test::keysMissingFrom(jsonNode["variants"][0], kLineVariantFields)})
        EXPECT_EQ(missing, Keys{});
    DialogueDoc doc;
    EXPECT_EQ(readInto(readDialogueDoc, text, doc), Lines{});
    // ASSERT ends the test on a wrong size; EXPECT would carry on and index an empty vector.
    ASSERT_EQ(doc.nodes.size(), 1u);
    const DialogueNode& node = doc.nodes[0];
    EXPECT_EQ(node.expression, "angry");
    EXPECT_EQ(node.effects.water, 2);
    EXPECT_EQ(node.pos, (EditorPos{10, -4}));
    EXPECT_TRUE(node.narration);
    ASSERT_EQ(node.choices.size(), 1u);
    const DialogueChoice& choice = node.choices[0];
    // The optionals are dereferenced below, which is undefined when they are empty, so the test
    // has to stop here if one is missing.
    ASSERT_TRUE(choice.showWhen && choice.needs && choice.check);
    EXPECT_EQ(choice.needs->item, "coin");
    EXPECT_EQ(*choice.check, (DialogueCheck{"talk", "wits", 40}));
    EXPECT_EQ(choice.chance, 30);
    EXPECT_EQ(choice.needsText, "a coin");
    ASSERT_EQ(node.variants.size(), 1u);
    EXPECT_EQ(node.variants[0].expression, "tired");
}

TEST(DialogueSchemaTest, NodesListKeepsOneNodePerElement) {
    DialogueDoc doc;
    // A wrong container is an error for the list as a whole and creates no node.
    EXPECT_EQ(readInto(readDialogueDoc, R"({"nodes": {}})", doc),
              (Lines{"error: nodes: expected an array, got object"}));
    EXPECT_TRUE(doc.nodes.empty());

    // A wrong element is different: the 5 still yields a node with all its defaults, so nodes[0]
    // in the record matches nodes[0] in the document.
    EXPECT_EQ(readInto(readDialogueDoc, R"({"nodes": [5]})", doc),
              (Lines{"error: nodes[0]: expected an object, got number"}));
    ASSERT_EQ(doc.nodes.size(), 1u);
    EXPECT_EQ(doc.nodes[0].expression, "neutral");
    EXPECT_EQ(doc.nodes[0].effects.flashMs, 600);

    // Duplicate ids and a start naming no node are the graph check's business.
    EXPECT_EQ(readInto(readDialogueDoc, R"({"start": "nowhere", "nodes": [{"id": "a", "text": "1"},
        {"id": "a", "text": "2"}]})", doc),
              Lines{});
    // The node left by the previous read is gone. The list is replaced, not appended to, which
    // would have given 3.
    ASSERT_EQ(doc.nodes.size(), 2u);
    EXPECT_EQ(doc.nodes[1].text, "2");
    EXPECT_EQ(doc.start, "nowhere");
}

TEST(DialogueSchemaTest, DiagnosticsInsideANodeCarryItsPath) {
    DialogueDoc doc;
    // Two empty nodes come first so that the faulty one sits at index 2 and a wrong index in the
    // path would show.
    const Lines lines = readInto(readDialogueDoc, R"({"title": "x", "nodes": [{}, {},
        {"Text": "hi", "narration": 1, "pos": {"x": 4, "y": -2, "z": 0},
         "choices": [{"text": "a"}, 7, {"text": "c"}],
         "variants": [{"text": "v", "when": null}]}], "id": 3})",
                                 doc);
    // The id error leads although id is written last, because id precedes nodes in the table.
    // Inside the node, the order is choices, pos, variants, narration, and then the stray Text. A
    // stray key is reported when its own record ends, so pos.z comes before the variants error,
    // while title waits until all nodes are done.
    EXPECT_EQ(lines, (Lines{"error: id: expected an id string, got number",
                            "error: nodes[2].choices[1]: expected an object, got number",
                            "warning: nodes[2].pos.z: unknown key, ignored (typo?)",
                            "error: nodes[2].variants[0].when: expected an object, got null",
                            "error: nodes[2].narration: expected true or false, got number",
                            "warning: nodes[2].Text: unknown key, ignored (typo?)",
                            "warning: title: unknown key, ignored (typo?)"}));
    const DialogueNode& node = doc.nodes.at(2);
    // Keys are case-sensitive: "Text" does not fill text.
    EXPECT_TRUE(node.text.empty());
    EXPECT_FALSE(node.narration);
    EXPECT_EQ(node.pos, (EditorPos{4, -2}));
    ASSERT_EQ(node.choices.size(), 3u);
    // The 7 leaves a default choice in its place, so "c" stays at index 2.
    EXPECT_EQ(node.choices[1], DialogueChoice{});
    EXPECT_EQ(node.choices[2].text, "c");
    ASSERT_EQ(node.variants.size(), 1u);
    // A variant holds its condition by value, so null is an error and the default stays. For an
    // optional record such as a choice's check, null is valid and means absent.
    EXPECT_EQ(node.variants[0].when, Condition{});
    // The default expression of a variant is empty, unlike that of a node, which is "neutral".
    EXPECT_EQ(node.variants[0].expression, "");
}

TEST(DialogueSchemaTest, FieldErrorComesBeforeTheStrayKeyWhateverTheOrder) {
    DialogueNode node;
    // The last argument is the path the reader starts from. It lets a node be read alone and still
    // report as if it sat inside a document.
    EXPECT_EQ(readInto(readDialogueNode, R"({"stray": 1, "text": 5})", node, "nodes[0]"),
              (Lines{"error: nodes[0].text: expected a string, got number",
                     "warning: nodes[0].stray: unknown key, ignored (typo?)"}));
}

TEST(DialogueSchemaTest, ChoiceOptionalsAndNumbers) {
    struct Case {
        const char* json;
        Lines expected;
    };
    // These cases separate type from limits: 250 passes as an integer, 12.5 fails for its
    // fraction, and 3000000000 fails because it is above the 32-bit maximum of 2147483647.
    const Case cases[] = {
        {R"({"check": null})", {}},
        {R"({"check": 5})", {"error: c.check: expected an object, got number"}},
        {R"({"showWhen": {}})", {}},
        {R"({"chance": 250})", {}},
        {R"({"chance": 12.5})", {"error: c.chance: expected an integer, got number"}},
        {R"({"chance": 3000000000})", {"error: c.chance: number 3000000000 is out of range"}},
        {R"({"next": 2})", {"error: c.next: expected an id string, got number"}},
        {R"({"choices": []})", {"warning: c.choices: unknown key, ignored (typo?)"}},
    };
    for (const Case& c : cases) {
        // A fresh choice for each case keeps values from one case out of the next.
        DialogueChoice choice;
        EXPECT_EQ(readInto(readDialogueChoice, c.json, choice, "c"), c.expected) << c.json;
    }

    DialogueChoice choice;
    // The diagnostics were compared in the loop above; from here on only the record left behind
    // matters.
    readInto(readDialogueChoice, R"({"check": 5})", choice);
    EXPECT_EQ(choice.check, DialogueCheck{});  // present, with the defaults
    // Null empties the check that the previous read created, while an empty object makes showWhen
    // present with defaults. The needs key was not given, so it stays absent.
    readInto(readDialogueChoice, R"({"check": null, "showWhen": {}})", choice);
    EXPECT_FALSE(choice.check.has_value());
    EXPECT_EQ(choice.showWhen, Condition{});
    EXPECT_FALSE(choice.needs.has_value());
    readInto(readDialogueChoice, R"({"chance": 250})", choice);
    EXPECT_EQ(choice.chance, 250);
    // This must use the same choice as the read before it: the rejected 12.5 leaves 250 standing,
    // neither rounding it nor resetting it to the default.
    readInto(readDialogueChoice, R"({"chance": 12.5})", choice);
    EXPECT_EQ(choice.chance, 250);
}

TEST(DialogueSchemaTest, ChoicesGivenAnObjectKeepNoChoices) {
    DialogueNode node;
    // A single object is not taken as a list of one.
    EXPECT_EQ(readInto(readDialogueNode, R"({"choices": {"text": "a"}})", node, "nodes[1]"),
              (Lines{"error: nodes[1].choices: expected an array, got object"}));
    EXPECT_TRUE(node.choices.empty());
}

}  // namespace
}  // namespace qm
