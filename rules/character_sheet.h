// What an actor is as a person: level, experience, stats, perks, the bonuses of worn gear and working chems,
// habits. Saved with the world inside each actor; the table order is the order of its JSON object.
// Invariant: `perks` is kept sorted by perk id (byte order), one entry per perk, so ranks are found by
// binary search.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/config_kit.h"

namespace qm {

struct SheetPerk {
    std::string perk;
    int32_t rank = 1;
    bool operator==(const SheetPerk&) const = default;
};
// The world-state reader's name for a sheet's perk entry.
using PerkRank = SheetPerk;

struct ActiveChem {
    std::string item;
    uint64_t until = 0;  // clock tick at which it wears off
    bool operator==(const ActiveChem&) const = default;
};

struct Habit {
    std::string addiction;
    std::string item;
    uint64_t lastDose = 0;  // clock tick
    bool operator==(const Habit&) const = default;
};

struct CharacterSheet {
    int32_t level = 1;
    int32_t xp = 0;
    int32_t perkPicks = 0;
    std::vector<StatValue> attributes;
    std::vector<StatValue> skills;
    std::vector<SheetPerk> perks;
    std::string background;
    std::vector<StatValue> worn;
    int32_t skillPoints = 0;
    std::vector<std::string> tagged;
    std::vector<ActiveChem> chems;
    std::vector<Habit> habits;
    std::vector<StatValue> dosed;
    int32_t parched = 0;
    int32_t bonusHpPercent = 0;
    int32_t bonusDamagePercent = 0;
    std::string name;
    std::vector<std::string> look;
    bool operator==(const CharacterSheet&) const = default;

    // The rank held, 0 when the perk is not on the sheet (binary search: `perks` stays sorted).
    int32_t perkRank(const std::string& perk) const;
};

}  // namespace qm
