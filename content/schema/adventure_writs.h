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

struct WritBook {
    std::string title;
    std::vector<Writ> writs;
    bool operator==(const WritBook&) const = default;
};

void readWritBook(const Json& value, WritBook& book, const ReadContext& context, const std::string& path);
void readWrits(const Json& value, std::vector<Writ>& writs, const ReadContext& context, const std::string& path);
void readWrit(const Json& value, Writ& writ, const ReadContext& context, const std::string& path);
void readWritFacts(const Json& value, std::vector<WritFact>& facts, const ReadContext& context,
                   const std::string& path);
void readWritFact(const Json& value, WritFact& fact, const ReadContext& context, const std::string& path);

}  // namespace qm
