// The numbers a character sheet gives: base and effective attributes and skills, the summed effects of the
// perks held, and whether a perk can be taken. Nothing is cached: every call walks the sheet's perks and
// its worn and dosed lists afresh, so the panels and the simulation always agree.
//
// A perk's current rank r contributes the r-th entry of its `ranks`; a perk the content lacks, a rank
// below 1 or a rank past the perk's last one contributes nothing at all (not the top rank).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/schema/config_kit.h"
#include "content/schema/perk.h"
#include "content/schema/stats.h"
#include "rules/character_sheet.h"

namespace qm {

struct ContentDB;

// The perks' summed effects for one skill in hand (the weapon's skill; empty for none).
struct PerkTotals {
    int32_t maxHp = 0;
    int32_t maxAp = 0;
    int32_t hitChance = 0;
    int32_t defense = 0;
    int32_t damagePercent = 0;  // ranks whose damageSkill is empty or the skill in hand
    int32_t apDiscount = 0;     // ranks whose apSkill is empty or the skill in hand
    int32_t xpPercent = 0;
    int32_t healPercent = 0;
    int32_t regen = 0;
    bool freeFirstShot = false;  // some rank names the skill in hand
    std::string freeCheck;       // the last rank's (in sheet order) non-empty freeCheck
    int32_t loneAp = 0;
    int32_t loneHit = 0;
    bool firstHitHalved = false;
    bool operator==(const PerkTotals&) const = default;
};

// The perks' bonus against targets of one body plan.
struct VsBodyBonus {
    int32_t damagePercent = 0;
    bool pierce = false;
    bool operator==(const VsBodyBonus&) const = default;
};

// Level 1, every attribute and skill at its definition's default in the document's order, all else empty.
CharacterSheet newCharacterSheet(const StatsDoc& stats);
// The sheet's own value (first match), else the definition's default, else 0.
int32_t baseStatValue(const std::vector<StatValue>& own, const std::vector<StatDef>& defs, std::string_view id);

// The effects of every current rank, in the sheet's perk order; pointers into the content.
std::vector<const PerkEffects*> activePerkEffects(const ContentDB& content, const CharacterSheet& sheet);
PerkTotals perkTotals(const ContentDB& content, const CharacterSheet& sheet, std::string_view skillInHand);
VsBodyBonus perkVsBody(const ContentDB& content, const CharacterSheet& sheet, std::string_view bodyPlan);

// Perk modifiers for the id (as an attribute or a skill) plus the worn and dosed entries of that id; the
// worn and dosed lists match ids alone, whatever kind the id names.
int32_t statBonus(const ContentDB& content, const CharacterSheet& sheet, std::string_view id, bool isAttribute);
// Neither is clamped to the definition's range, and skills ignore the configured skill cap.
int32_t effectiveAttribute(const ContentDB& content, const CharacterSheet& sheet, std::string_view id);
int32_t effectiveSkill(const ContentDB& content, const CharacterSheet& sheet, std::string_view skill);

}  // namespace qm
