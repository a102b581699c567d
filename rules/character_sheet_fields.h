// The field tables of the records in character_sheet.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only character_sheet.h.
#pragma once

#include "rules/character_sheet.h"
#include "content/schema/config_kit_fields.h"

namespace qm {

// Each row ties a key and a label to a member. The lower bound of 1 matches `activePerkEffects`,
// where a smaller rank has no effect.
inline constexpr auto kSheetPerkFields = fields<SheetPerk>(
    id("perk", "Perk", &SheetPerk::perk, rules().refTo(RefKind::Perk)),
    field("rank", "Rank", &SheetPerk::rank, rules().atLeast(1)));
// The unnamed pointer is not read; its type alone picks the overload, so a table can be found from
// the record type.
constexpr const auto& fieldTable(const SheetPerk*) { return kSheetPerkFields; }

inline constexpr auto kActiveChemFields = fields<ActiveChem>(
    id("item", "Item", &ActiveChem::item),
    field("until", "Until (clock tick)", &ActiveChem::until));
constexpr const auto& fieldTable(const ActiveChem*) { return kActiveChemFields; }

// Both ids matter to the combat numbers: `addiction` is compared with that of the working chems to
// see if the habit is satisfied, while `item` leads to the chem whose withdrawal applies if it
// isn't.
inline constexpr auto kHabitFields = fields<Habit>(
    id("addiction", "Habit", &Habit::addiction),
    id("item", "Hooked by", &Habit::item),
    field("lastDose", "Last dose (clock tick)", &Habit::lastDose));
constexpr const auto& fieldTable(const Habit*) { return kHabitFields; }

// No row sets an upper bound, and the two co-op percentages have no lower one either, so code that
// reads a sheet has to widen and saturate its sums. The `perks` row says nothing about order, yet
// `perkRank` needs that list sorted by perk id.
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
