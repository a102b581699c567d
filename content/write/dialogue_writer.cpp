/*
 * Turns dialogue records into canonical JSON by handing each one to a shared pass: visitor writers
 * go through writeFields into the caller's object, value writers return what writeRecord or
 * writeMember gives. No key is spelled here, so a new dialogue member belongs in the field table.
 */
#include "content/write/content_writers.h"

#include "content/field_passes.h"
#include "content/schema/dialogue.h"
#include "content/schema/dialogue_fields.h"
#include "content/write/condition_writer.h"
#include "content/write/config_writer.h"
#include "content/write/effects_writer.h"
#include "content/write/small_writers.h"

namespace qm {

// Dialogues
void writeDialogueDoc(const WriteVisitor<DialogueDoc>& visitor) { writeFields(visitor); }
void writeDialogueNode(const WriteVisitor<DialogueNode>& visitor) { writeFields(visitor); }
Json writeDialogueNodes(const std::vector<DialogueNode>& list) { return writeMember(list); }
void writeDialogueChoice(const WriteVisitor<DialogueChoice>& visitor) { writeFields(visitor); }
// Goes through writeMember, as the other list writers do, rather than looping over
// writeDialogueChoice here.
Json writeDialogueChoices(const std::vector<DialogueChoice>& list) { return writeMember(list); }
Json writeDialogueCheck(const DialogueCheck& record) { return writeRecord(record); }
Json writeEditorPos(const EditorPos& record) { return writeRecord(record); }
Json writeLineVariant(const LineVariant& record) { return writeRecord(record); }
Json writeLineVariants(const std::vector<LineVariant>& list) { return writeMember(list); }

}  // namespace qm
