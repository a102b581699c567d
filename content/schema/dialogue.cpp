/*
 * Reads dialogue documents and their parts from JSON. Single records go to readRecord, which walks
 * the record's field table, while lists and optional parts go to readMember. Each level has its
 * own entry point, so a caller can read a whole document, one node or one reply by the same rules.
 */
#include "content/schema/dialogue.h"
#include "content/schema/dialogue_fields.h"

#include "content/field_passes.h"

namespace qm {

void readDialogueDoc(const Json& value, DialogueDoc& doc, const ReadContext& context, const std::string& path) {
    readRecord(value, doc, context, path);
}

// A vector has no field table of its own, so this goes to readMember and not to readRecord.
void readDialogueNodes(const Json& value, std::vector<DialogueNode>& nodes, const ReadContext& context,
                       const std::string& path) {
    readMember(value, nodes, context, path);
}

void readDialogueNode(const Json& value, DialogueNode& node, const ReadContext& context, const std::string& path) {
    readRecord(value, node, context, path);
}

void readDialogueChoices(const Json& value, std::vector<DialogueChoice>& choices, const ReadContext& context,
                         const std::string& path) {
    readMember(value, choices, context, path);
}

void readDialogueChoice(const Json& value, DialogueChoice& choice, const ReadContext& context,
                        const std::string& path) {
    readRecord(value, choice, context, path);
}

// Reads into the optional itself, so that having no check stays distinct from a check with empty
// ids and a value of 0.
void readOptionalDialogueCheck(const Json& value, std::optional<DialogueCheck>& check, const ReadContext& context,
                               const std::string& path) {
    readMember(value, check, context, path);
}

void readDialogueCheck(const Json& value, DialogueCheck& check, const ReadContext& context,
                       const std::string& path) {
    readRecord(value, check, context, path);
}

void readEditorPos(const Json& value, EditorPos& pos, const ReadContext& context, const std::string& path) {
    readRecord(value, pos, context, path);
}

// The order of the list matters, since the first variant whose condition holds replaces the text.
void readLineVariants(const Json& value, std::vector<LineVariant>& variants, const ReadContext& context,
                      const std::string& path) {
    readMember(value, variants, context, path);
}

void readLineVariant(const Json& value, LineVariant& variant, const ReadContext& context, const std::string& path) {
    readRecord(value, variant, context, path);
}

}  // namespace qm
