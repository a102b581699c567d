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

// A skill or attribute check on a reply; validation requires exactly one of the two ids.
struct DialogueCheck {
    std::string skill;
    std::string attribute;
    int32_t value = 0;
    bool operator==(const DialogueCheck&) const = default;
};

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

// A variant's expression defaults to empty, unlike the node's "neutral": empty keeps the node's.
struct LineVariant {
    Condition when;
    std::string text;
    std::string expression;
    bool operator==(const LineVariant&) const = default;
};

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
