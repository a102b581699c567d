// The field tables of the records in adventure_writs.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only adventure_writs.h.
#pragma once

#include "content/schema/adventure_writs.h"
#include "content/schema/condition_fields.h"

namespace qm {

inline constexpr auto kWritFactFields = fields<WritFact>(
    field("text", "Text", &WritFact::text, rules().requiredField()),
    field("kind", "Kind", &WritFact::kind, rules().withHelp("alleged, confirmed, false, note")),
    field("when", "Known when", &WritFact::when, rules().omitDefault()));
constexpr const auto& fieldTable(const WritFact*) { return kWritFactFields; }

inline constexpr auto kWritFields = fields<Writ>(
    id("id", "Id", &Writ::id, rules().requiredField()),
    id("quest", "Contract (quest)", &Writ::quest, rules().requiredField().refTo(RefKind::Quest)),
    field("target", "Target", &Writ::target, rules().requiredField()),
    field("aliases", "Aliases", &Writ::aliases, rules().omitDefault()),
    // A sprite of the atlas, which is no content kind: only the id's form is checked.
    id("portrait", "Poster face (sprite)", &Writ::portrait, rules().omitDefault()),
    field("offence", "Alleged offence", &Writ::offence, rules().omitDefault()),
    field("reward", "Reward", &Writ::reward, rules().atLeast(0).omitDefault()),
    field("terms", "Terms", &Writ::terms, rules().omitDefault()),
    field("client", "Client", &Writ::client, rules().omitDefault()),
    field("threat", "Threat", &Writ::threat, rules().omitDefault()),
    field("lastSeen", "Last seen", &Writ::lastSeen, rules().omitDefault()),
    id("npc", "Target (NPC)", &Writ::npc, rules().refTo(RefKind::NpcTemplate).omitDefault()),
    id("condition", "Condition (variable)", &Writ::condition, rules().refTo(RefKind::WorldVar).omitDefault()),
    field("facts", "Case notes", &Writ::facts, rules().omitDefault()),
    id("evidence", "Evidence (items)", &Writ::evidence, rules().omitDefault()),
    field("postedWhen", "Posted when", &Writ::postedWhen, rules().omitDefault()));
static_assert(decltype(kWritFields)::size == 16);
constexpr const auto& fieldTable(const Writ*) { return kWritFields; }

inline constexpr auto kWritBookFields = fields<WritBook>(
    field("title", "Title", &WritBook::title),
    field("writs", "Writs", &WritBook::writs, rules().omitDefault()));
constexpr const auto& fieldTable(const WritBook*) { return kWritBookFields; }

}  // namespace qm
