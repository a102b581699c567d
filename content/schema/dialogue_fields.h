// The field tables of the records in dialogue.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only dialogue.h.
#pragma once

#include "content/schema/dialogue.h"
#include "content/schema/condition_fields.h"
#include "content/schema/effects_fields.h"

namespace qm {

// Neither coordinate has a range, so a node can be placed at negative positions.
inline constexpr auto kEditorPosFields =
    fields<EditorPos>(field("x", "X", &EditorPos::x), field("y", "Y", &EditorPos::y));
// Later tables hold records of the earlier types, so the small records come first and their
// overloads are already declared when the larger ones appear.
constexpr const auto& fieldTable(const EditorPos*) { return kEditorPosFields; }

// Both ids carry omitDefault because a proper check fills one and leaves the other empty. The rows
// can't express that either-or, as each rule looks at a single member. `value` is held to 0 to
// 100.
inline constexpr auto kDialogueCheckFields = fields<DialogueCheck>(
    id("skill", "Skill", &DialogueCheck::skill, rules().refTo(RefKind::Skill).omitDefault()),
    id("attribute", "Attribute", &DialogueCheck::attribute, rules().refTo(RefKind::Attribute).omitDefault()),
    field("value", "Needs at least", &DialogueCheck::value, rules().range(0, 100)));
constexpr const auto& fieldTable(const DialogueCheck*) { return kDialogueCheckFields; }

// Just `text` is required. The three node ids carry omitDefault, since a reply uses `next` or the
// success and failure pair as its kind demands, and a chance roll shares that pair with the check.
// `showWhen` and `needs` are both conditions but act differently: the first decides whether the
// reply is shown, the second leaves it visible but greyed. `needsText` replaces the wording worked
// out from `needs`.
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
// The pointer is to const, so a pointer to a const or a non-const choice selects the same table.
constexpr const auto& fieldTable(const DialogueChoice*) { return kDialogueChoiceFields; }

// `when` is a plain condition, not an optional one, so a variant has one in any case. The text is
// required because it stands in for the node's own.
inline constexpr auto kLineVariantFields = fields<LineVariant>(
    field("when", "When", &LineVariant::when),
    field("text", "Text", &LineVariant::text, rules().requiredField()),
    field("expression", "Expression", &LineVariant::expression, rules().omitDefault()));
constexpr const auto& fieldTable(const LineVariant*) { return kLineVariantFields; }

// The order of `variants` decides the line: if two conditions hold, the earlier one wins, so a
// narrow condition belongs before a broad one. `choices` is not a required field, so its row lets
// a node stand without replies.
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

// `start` is required, yet it has no refTo: its target is in this document, not in a content kind.
// `nodes` is required too, as a start needs a node to name.
inline constexpr auto kDialogueDocFields = fields<DialogueDoc>(
    field("schemaVersion", "Schema version", &DialogueDoc::schemaVersion, rules().identity()),
    id("id", "ID", &DialogueDoc::id, rules().requiredField().identity()),
    id("start", "Start node", &DialogueDoc::start, rules().requiredField()),
    field("nodes", "Nodes", &DialogueDoc::nodes, rules().requiredField()));
constexpr const auto& fieldTable(const DialogueDoc*) { return kDialogueDocFields; }

}  // namespace qm
