// Conditions, the one predicate of all content: what one is evaluated against, its shape check, and the
// short English the game uses to tell the player what a perk needs.
//
// The description is defined here; the shape check (`Condition::check`, `subjectCount`, `isPlayerZone`)
// needs only the content and is defined with the content validation. Most subjects
// read the world (variables, quests, party, maps, decorations), so `Condition::evaluate` is defined with the
// world in sim/actor_rules.cpp, which is built into the same library as the rules (see rules/CMakeLists.txt).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/schema/condition.h"

namespace qm {

struct ContentDB;
struct CharacterSheet;
struct Inventory;
struct MapDoc;
struct World;
struct Zone;

struct ConditionContext {
    const ContentDB* content = nullptr;     // always set by the caller
    const CharacterSheet* sheet = nullptr;  // the character asked about, or null
    const World* world = nullptr;           // null before a game exists
    const Inventory* inventory = nullptr;   // what that character carries, or null
    bool partyBest = false;                 // skill subjects take the best living party member's value
};

// Whether the condition holds; one that is not set always does. `Condition::evaluate` is the world's.
inline bool holds(const Condition& condition, const ConditionContext& context) { return condition.evaluate(context); }
inline bool holds(const std::optional<Condition>& condition, const ConditionContext& context) {
    return !condition || condition->evaluate(context);
}

std::string describeCondition(const ContentDB& content, const Condition& condition);

// The first zone of the map with that id, or null.
const Zone* findZone(const MapDoc& map, std::string_view id);
// The summed count of the carried stacks whose item carries the tag; stacks the content lacks count nothing.
int32_t countTaggedItems(const ContentDB& content, const Inventory& inventory, std::string_view tag);
// Linear search in a list in any order; exact matches only.
bool listContains(const std::vector<std::string>& list, std::string_view id);
// Binary search in a list sorted by byte order; exact matches only.
bool sortedContains(const std::vector<std::string>& sorted, std::string_view id);

}  // namespace qm
