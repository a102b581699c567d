// The rules that read the world or an actor: condition evaluation (`Condition::evaluate` is defined here,
// since most subjects read the world), the best party skill, the perk pick test that evaluates a rank's
// requirement, and the fight numbers of actors (fight records, the weapon in hand, armour, hit chance with
// cover, darkness and storms, body plans, attack cost, ammunition). The sheet-only numbers they build on are
// in rules/character_rules.h and rules/combat_numbers.h.
//
// Everything here is a pure read of content and world; a missing definition, entity, sheet, inventory or
// map makes a rule count as false, nothing or 0. Distances are Chebyshev distances in tiles.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "content/schema/combat.h"
#include "rules/combat_numbers.h"
#include "rules/conditions.h"
#include "sim/world.h"

namespace qm {

struct ContentDB;

// Starts with the sheet's own effective skill; a living player character with a strictly greater one wins
// (ties keep the earlier, the given sheet first) and sets `better` to its entity id when asked.
int32_t bestPartySkill(const World& world, const ContentDB& content, const CharacterSheet& sheet,
                       std::string_view skill, uint32_t* better = nullptr);

// Empty when the perk can be taken, else the reason. Unspent picks are the command validator's business.
std::string whyCantPickPerk(const ContentDB& content, const CharacterSheet& sheet, const std::string& perk);

// The map's placement of that NPC instance; null for no map or no such placement.
const NpcPlacement* findNpcPlacement(const MapDoc* map, const std::string& instance);

// HP from the sheet (the combat rules' hpBase without one); everything else zero.
CombatState makeCombatState(const ContentDB& content, const Entity& entity, bool hostile);
bool isActiveCombatant(const Entity& entity);
// Neither a map's NPC nor a companion: a character a player controls.
inline bool isPlayerCharacter(const Entity& e) { return e.instance.empty() && !e.companion; }
// An actor with a fight record that is not dead; false for none.
inline bool living(const Entity* e) { return e && e->combat && !e->combat->dead; }
// The worn weapon's attack, else the unarmed one; a reference into the content.
const Attack& weaponAttack(const ContentDB& content, const Entity& entity);
ArmourTotals armourTotals(const ContentDB& content, const Entity& entity);

// Something solid on the tile beside the target toward the attacker (a blocking wall or a blocking object
// that is not a door); never at a distance below 2.
bool hasCover(const World& world, const ContentDB& content, const Entity& attacker, const Entity& target);
// Lamps lit outdoors with no lamp-carrying object or decoration within reach of the target.
bool isTargetInDark(const World& world, const ContentDB& content, TilePos target);
// No party member is active (a prisoner in irons counts as a member).
bool isAlone(const World& world);

// Percent, within the combat rules' min and max. Without a world there is no cover, dark, storm or lone bonus.
int32_t hitChance(const ContentDB& content, const Entity& attacker, const Entity& target, const World* world);
int32_t aimedHitChance(const ContentDB& content, const Entity& attacker, const Entity& target,
                       const BodyZone& zone, const World* world);
// Null only when the configuration has no body plans; otherwise the template's plan or the first one.
const BodyPlan* bodyPlanOf(const World& world, const ContentDB& content, const Entity& entity);
int32_t attackApCost(const ContentDB& content, const Entity& entity, bool aimed);
// Only players run dry; NPCs and companions never do.
bool isOutOfAmmo(const ContentDB& content, const Entity& entity);

}  // namespace qm
