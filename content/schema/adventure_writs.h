// The writ book: wanted posters, each bound to a contract quest, with the case file behind it. A non-empty
// `title` turns the book on.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/condition.h"

namespace qm {

struct WritFact {
    std::string text;
    // Free text on purpose: only the writs board gives a few words their marks, everything else reads as
    // alleged, so the reader stores any string unchanged.
    std::string kind = "alleged";
    std::optional<Condition> when;
    bool operator==(const WritFact&) const = default;
};

inline constexpr auto kWritFactFields = fields<WritFact>(
    field("text", "Text", &WritFact::text, rules().requiredField()),
    field("kind", "Kind", &WritFact::kind, rules().withHelp("alleged, confirmed, false, note")),
    field("when", "Known when", &WritFact::when, rules().omitDefault()));
constexpr const auto& fieldTable(const WritFact*) { return kWritFactFields; }

struct Writ {
    std::string id;
    std::string quest;
    std::string target;
    std::string aliases;
    std::string portrait;
    std::string offence;
    int32_t reward = 0;
    std::string terms;
    std::string client;
    std::string threat;
    std::string lastSeen;
    std::string npc;
    std::string condition;
    std::vector<WritFact> facts;
    std::vector<std::string> evidence;
    std::optional<Condition> postedWhen;
    bool operator==(const Writ&) const = default;
};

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

struct WritBook {
    std::string title;
    std::vector<Writ> writs;
    bool operator==(const WritBook&) const = default;
};

inline constexpr auto kWritBookFields = fields<WritBook>(
    field("title", "Title", &WritBook::title),
    field("writs", "Writs", &WritBook::writs, rules().omitDefault()));
constexpr const auto& fieldTable(const WritBook*) { return kWritBookFields; }

void readWritBook(const Json& value, WritBook& book, const ReadContext& context, const std::string& path);
void readWrits(const Json& value, std::vector<Writ>& writs, const ReadContext& context, const std::string& path);
void readWrit(const Json& value, Writ& writ, const ReadContext& context, const std::string& path);
void readWritFacts(const Json& value, std::vector<WritFact>& facts, const ReadContext& context,
                   const std::string& path);
void readWritFact(const Json& value, WritFact& fact, const ReadContext& context, const std::string& path);

}  // namespace qm
