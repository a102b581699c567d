// The ways an item is described: its name, the detail block under its description in the inventory (a
// column of short coloured lines) and the one-line summary under the trade columns. All are rebuilt from the
// item definition on every call; numbers are plain decimals with a leading "-" when negative.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/canvas.h"

namespace qm {
struct ContentDB;
struct ItemDef;
struct ItemStack;
struct StatValue;
struct World;
}  // namespace qm

namespace qm::game {

struct UiStyle;

struct DetailLine {
    std::string text;
    Color color;
    bool operator==(const DetailLine&) const = default;
};

// Tenths of a kilogram as "12.3 kg".
std::string formatWeight(int32_t tenths);
// The definition's name, or the id itself for an item the content lacks.
std::string itemName(const ContentDB& content, const std::string& id);
// The stat's name, looked up among the skills first (or the attributes first), else the id.
std::string statDisplayName(const ContentDB& content, const std::string& id, bool skillsFirst);
// ", +2 Name" for each entry, skills first.
std::string statBonusList(const ContentDB& content, const std::vector<StatValue>& bonuses);
// The detail block of the stack's item, compared with what that player's character carries and wears;
// empty when the item is not defined.
std::vector<DetailLine> itemDetailLines(const ContentDB& content, const World& world, uint8_t player,
                                        const UiStyle& style, const ItemStack& stack);
// How many lines the detail block of this item has, without building it.
int32_t itemDetailLineCount(const ContentDB& content, const ItemDef& item);
// Empty when the item is not defined or says nothing in one line.
std::string itemSummary(const ContentDB& content, const ItemStack& stack);

}  // namespace qm::game
