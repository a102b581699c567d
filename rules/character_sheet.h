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
inline constexpr auto kSheetPerkFields = fields<SheetPerk>(
    id("perk", "Perk", &SheetPerk::perk, rules().refTo(RefKind::Perk)),
    field("rank", "Rank", &SheetPerk::rank, rules().atLeast(1)));
constexpr const auto& fieldTable(const SheetPerk*) { return kSheetPerkFields; }
// The world-state reader's name for a sheet's perk entry.
using PerkRank = SheetPerk;

struct ActiveChem {
    std::string item;
    uint64_t until = 0;  // clock tick at which it wears off
    bool operator==(const ActiveChem&) const = default;
};
inline constexpr auto kActiveChemFields = fields<ActiveChem>(
    id("item", "Item", &ActiveChem::item),
    field("until", "Until (clock tick)", &ActiveChem::until));
constexpr const auto& fieldTable(const ActiveChem*) { return kActiveChemFields; }

struct Habit {
    std::string addiction;
    std::string item;
    uint64_t lastDose = 0;  // clock tick
    bool operator==(const Habit&) const = default;
};
inline constexpr auto kHabitFields = fields<Habit>(
    id("addiction", "Habit", &Habit::addiction),
    id("item", "Hooked by", &Habit::item),
    field("lastDose", "Last dose (clock tick)", &Habit::lastDose));
constexpr const auto& fieldTable(const Habit*) { return kHabitFields; }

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
inline constexpr auto kCharacterSheetFields = fields<CharacterSheet>(
    field("level", "Level", &CharacterSheet::level, rules().atLeast(1)),
    field("xp", "XP", &CharacterSheet::xp, rules().atLeast(0)),
    field("perkPicks", "Unspent perk picks", &CharacterSheet::perkPicks, rules().atLeast(0)),
    field("attributes", "Attributes", &CharacterSheet::attributes),
    field("skills", "Skills", &CharacterSheet::skills),
    field("perks", "Perks", &CharacterSheet::perks),
    id("background", "Background", &CharacterSheet::background, rules().omitDefault()),
    field("worn", "Worn bonuses", &CharacterSheet::worn, rules().identity().omitDefault()),
    field("skillPoints", "Unspent skill points", &CharacterSheet::skillPoints, rules().atLeast(0).omitDefault()),
    id("tagged", "Tagged skills", &CharacterSheet::tagged, rules().omitDefault()),
    field("chems", "Chems working", &CharacterSheet::chems, rules().omitDefault()),
    field("habits", "Habits", &CharacterSheet::habits, rules().omitDefault()),
    field("dosed", "Chem bonuses", &CharacterSheet::dosed, rules().identity().omitDefault()),
    field("parched", "Days parched", &CharacterSheet::parched, rules().atLeast(0).omitDefault()),
    field("bonusHpPercent", "Extra HP % (co-op)", &CharacterSheet::bonusHpPercent, rules().omitDefault()),
    field("bonusDamagePercent", "Extra damage % (co-op)", &CharacterSheet::bonusDamagePercent,
          rules().omitDefault()),
    field("name", "Name", &CharacterSheet::name, rules().omitDefault()),
    id("look", "Look", &CharacterSheet::look, rules().omitDefault()));
constexpr const auto& fieldTable(const CharacterSheet*) { return kCharacterSheetFields; }

}  // namespace qm
