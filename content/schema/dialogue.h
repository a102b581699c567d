// Dialogue documents (`dialogue/<id>.json`): a conversation as a graph of nodes, each a line with the
// player's replies. Reading keeps every node and reply in file order and checks nothing across nodes:
// duplicate ids, missing targets and unreachable nodes are the dialogue graph check's to report.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/condition.h"
#include "content/schema/effects.h"

namespace qm {

// Where the content editor draws a dialogue node or a quest stage.
struct EditorPos {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const EditorPos&) const = default;
};

inline constexpr auto kEditorPosFields =
    fields<EditorPos>(field("x", "X", &EditorPos::x), field("y", "Y", &EditorPos::y));
constexpr const auto& fieldTable(const EditorPos*) { return kEditorPosFields; }

// A skill or attribute check on a reply; validation requires exactly one of the two ids.
struct DialogueCheck {
    std::string skill;
    std::string attribute;
    int32_t value = 0;
    bool operator==(const DialogueCheck&) const = default;
};

inline constexpr auto kDialogueCheckFields = fields<DialogueCheck>(
    id("skill", "Skill", &DialogueCheck::skill, rules().refTo(RefKind::Skill).omitDefault()),
    id("attribute", "Attribute", &DialogueCheck::attribute, rules().refTo(RefKind::Attribute).omitDefault()),
    field("value", "Needs at least", &DialogueCheck::value, rules().range(0, 100)));
constexpr const auto& fieldTable(const DialogueCheck*) { return kDialogueCheckFields; }

// One reply. `next`, `success` and `failure` name nodes of the same document, so they carry no reference
// kind. `needs` is stored near the end but read and written third.
struct DialogueChoice {
    std::string text;
    std::optional<Condition> showWhen;
    std::optional<DialogueCheck> check;
    std::string next;
    std::string success;
    std::string failure;
    Effects effects;
    int32_t chance = 0;
    std::string minigame;
    std::optional<Condition> needs;
    std::string needsText;
    bool operator==(const DialogueChoice&) const = default;
};

inline constexpr auto kDialogueChoiceFields = fields<DialogueChoice>(
    field("text", "Text", &DialogueChoice::text, rules().requiredField()),
    field("showWhen", "Show when", &DialogueChoice::showWhen),
    field("needs", "Needs", &DialogueChoice::needs,
          rules().omitDefault().withHelp(
              "Shown greyed (with what's missing) and not choosable until this holds: a price")),
    field("check", "Check", &DialogueChoice::check),
    id("next", "Next node", &DialogueChoice::next, rules().omitDefault()),
    id("success", "On success", &DialogueChoice::success, rules().omitDefault()),
    id("failure", "On failure", &DialogueChoice::failure, rules().omitDefault()),
    field("effects", "Effects", &DialogueChoice::effects, rules().omitDefault()),
    field("chance", "Chance (%)", &DialogueChoice::chance,
          rules().range(0, 100).omitDefault().withHelp("A dice roll: success/failure nodes, no skill involved")),
    id("minigame", "Minigame", &DialogueChoice::minigame,
       rules().omitDefault().withHelp("Done with the hands: decides the check, or has to be done")),
    field("needsText", "Needs (said)", &DialogueChoice::needsText,
          rules().omitDefault().withHelp(
              "What the greyed reply says it wants, after a dot; empty: worked out from Needs")));
constexpr const auto& fieldTable(const DialogueChoice*) { return kDialogueChoiceFields; }

// A variant's expression defaults to empty, unlike the node's "neutral": empty keeps the node's.
struct LineVariant {
    Condition when;
    std::string text;
    std::string expression;
    bool operator==(const LineVariant&) const = default;
};

inline constexpr auto kLineVariantFields = fields<LineVariant>(
    field("when", "When", &LineVariant::when),
    field("text", "Text", &LineVariant::text, rules().requiredField()),
    field("expression", "Expression", &LineVariant::expression, rules().omitDefault()));
constexpr const auto& fieldTable(const LineVariant*) { return kLineVariantFields; }

struct DialogueNode {
    std::string id;
    std::string expression = "neutral";
    std::string text;
    Effects effects;
    std::vector<DialogueChoice> choices;
    EditorPos pos;
    std::vector<LineVariant> variants;
    bool narration = false;
    bool operator==(const DialogueNode&) const = default;
};

inline constexpr auto kDialogueNodeFields = fields<DialogueNode>(
    id("id", "Node ID", &DialogueNode::id, rules().requiredField()),
    field("expression", "Expression", &DialogueNode::expression),
    field("text", "Text", &DialogueNode::text, rules().requiredField()),
    field("effects", "Effects", &DialogueNode::effects, rules().omitDefault()),
    field("choices", "Choices", &DialogueNode::choices),
    field("pos", "Editor position", &DialogueNode::pos, rules().omitDefault()),
    field("variants", "Line variants", &DialogueNode::variants,
          rules().omitDefault().withHelp("First one whose condition holds replaces the text")),
    field("narration", "Narration", &DialogueNode::narration,
          rules().omitDefault().withHelp("Nobody's saying it: the rig shows no portrait and no name")));
constexpr const auto& fieldTable(const DialogueNode*) { return kDialogueNodeFields; }

// `start` is a node of the same document, checked with the graph, so it carries no reference kind.
struct DialogueDoc {
    int32_t schemaVersion = 1;
    std::string id;
    std::string start;
    std::vector<DialogueNode> nodes;
    // The first node with exactly this id, or null.
    const DialogueNode* findNode(const std::string& nodeId) const;
    bool operator==(const DialogueDoc&) const = default;
};

inline constexpr auto kDialogueDocFields = fields<DialogueDoc>(
    field("schemaVersion", "Schema version", &DialogueDoc::schemaVersion, rules().identity()),
    id("id", "ID", &DialogueDoc::id, rules().requiredField().identity()),
    id("start", "Start node", &DialogueDoc::start, rules().requiredField()),
    field("nodes", "Nodes", &DialogueDoc::nodes, rules().requiredField()));
constexpr const auto& fieldTable(const DialogueDoc*) { return kDialogueDocFields; }

void readDialogueDoc(const Json& value, DialogueDoc& doc, const ReadContext& context, const std::string& path);
void readDialogueNodes(const Json& value, std::vector<DialogueNode>& nodes, const ReadContext& context,
                       const std::string& path);
void readDialogueNode(const Json& value, DialogueNode& node, const ReadContext& context, const std::string& path);
void readDialogueChoices(const Json& value, std::vector<DialogueChoice>& choices, const ReadContext& context,
                         const std::string& path);
void readDialogueChoice(const Json& value, DialogueChoice& choice, const ReadContext& context,
                        const std::string& path);
void readOptionalDialogueCheck(const Json& value, std::optional<DialogueCheck>& check, const ReadContext& context,
                               const std::string& path);
void readDialogueCheck(const Json& value, DialogueCheck& check, const ReadContext& context, const std::string& path);
void readEditorPos(const Json& value, EditorPos& pos, const ReadContext& context, const std::string& path);
void readLineVariants(const Json& value, std::vector<LineVariant>& variants, const ReadContext& context,
                      const std::string& path);
void readLineVariant(const Json& value, LineVariant& variant, const ReadContext& context, const std::string& path);

}  // namespace qm
