// The fight numbers that follow from a character sheet alone: maximum HP, AP per turn, chem totals,
// critical chance, melee damage, steadiness and stun resistance, and body-plan zones. The numbers that need
// an actor or the map (hit chance, cover, darkness, attack cost, ammunition) live with the world in
// sim/actor_rules.h. All are pure; panels and the simulation call the same functions.
//
// Integer arithmetic throughout; clamp(x, lo, hi) lets the lower bound win when lo > hi.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "content/schema/combat.h"
#include "content/schema/item.h"
#include "rules/character_sheet.h"

namespace qm {

struct ContentDB;

// Active chems plus the withdrawal of habits no working chem satisfies.
struct ChemTotals {
    int32_t ap = 0;
    int32_t reduction = 0;
    bool operator==(const ChemTotals&) const = default;
};

// An actor's gear summed: defense and reduction added up, `worn` from the body armour, `skills` empty and
// `coversHead` false.
using ArmourTotals = ItemArmor;

int32_t maxHp(const ContentDB& content, const CharacterSheet& sheet);
// At least 1. The lone bonus, the no-sheet case and stun penalties belong to the turn start.
int32_t apPerTurn(const ContentDB& content, const CharacterSheet& sheet);
// The chem the item is, or null for an item the content lacks or one that is no chem.
const ItemChem* chemOf(const ContentDB& content, const std::string& item);
ChemTotals chemTotals(const ContentDB& content, const CharacterSheet& sheet);
// Some working chem feeds the habit's addiction.
bool isHabitSatisfied(const ContentDB& content, const CharacterSheet& sheet, const Habit& habit);
// Effective attribute minus the pivot; 0 for an empty id.
int32_t attributeOverPivot(const ContentDB& content, const CharacterSheet& sheet, std::string_view attribute);
// Percent, 0 to 50 whatever the bonuses.
int32_t critChance(const ContentDB& content, const CharacterSheet* sheet, const Attack& attack, bool aimed);
// Percent, never below 10; 100 for anything but the configured melee skill.
int32_t meleeDamagePercent(const ContentDB& content, const CharacterSheet& sheet, const Attack& attack);
bool isSteady(const ContentDB& content, const CharacterSheet* sheet);
// The AP a stun takes, one fewer for a tough enough constitution; at least 0.
int32_t stunApLoss(const ContentDB& content, const CharacterSheet* sheet, int32_t stunAp);

// The zone of the plan with that id; null for no plan or no such zone.
const BodyZone* findZone(const BodyPlan* plan, std::string_view zone);

}  // namespace qm
