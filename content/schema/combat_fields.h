// The field tables of the records in combat.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only combat.h.
#pragma once

#include "content/schema/combat.h"
#include "content/schema/condition_fields.h"
#include "content/schema/effects_fields.h"

namespace qm {

// The rows from skill to accuracy carry no omitDefault, so their keys are written even at the
// default value. For apCost and damageMax this matters: a default-built attack starts at 4 and 4,
// the unarmed attack at 3 and 3. Were apCost left out at 4, an unarmed attack set to 4 would read
// back as 3. The flagged rows start from the same value in both, so leaving them out loses
// nothing. A range judges its own field alone: damageMin 9 beside damageMax 4 meets both of their
// rows.
inline constexpr auto kAttackFields = fields<Attack>(
    id("skill", "Skill", &Attack::skill,
       rules().refTo(RefKind::Skill).withHelp("Empty: the attacker's skill counts as 0")),
    field("apCost", "AP per attack", &Attack::apCost, rules().range(1, 10)),
    field("damageMin", "Damage min", &Attack::damageMin, rules().atLeast(0)),
    field("damageMax", "Damage max", &Attack::damageMax, rules().atLeast(0)),
    field("range", "Range (tiles)", &Attack::range, rules().range(1, 40)),
    field("accuracy", "Accuracy", &Attack::accuracy, rules().range(-50, 50)),
    id("held", "Held as", &Attack::held,
       rules().withHelp("pistol, rifle, club... art held.<this>.<facing>. Empty: not drawn").omitDefault()),
    id("sound", "Sound", &Attack::sound,
       rules().withHelp("assets/sounds/<id>.wav: shot_pistol, swing...").omitDefault()),
    field("blastRadius", "Blast radius", &Attack::blastRadius,
          rules().range(0, 5).withHelp("Grenades: everyone this close takes the damage, friends too").omitDefault()),
    field("thrown", "Thrown (used up)", &Attack::thrown, rules().omitDefault()),
    id("killStyle", "Kill style", &Attack::killStyle,
       rules().withHelp("Death style every kill with it gets, perk or not").omitDefault()),
    id("fx", "Shot effect", &Attack::fx,
       rules().withHelp("bullet, pellets, slash, laser, flame (empty: from the skill)").omitDefault()),
    field("crit", "Crit chance bonus", &Attack::crit, rules().range(-20, 40).omitDefault()),
    id("ammo", "Ammunition", &Attack::ammo,
       rules()
           .refTo(RefKind::Item)
           .withHelp("One per attack by a player (NPCs never run dry); empty: none")
           .omitDefault()),
    field("pierce", "Armour piercing", &Attack::pierce,
          rules().range(0, 50).withHelp("Off the target's damage reduction").omitDefault()),
    field("stunAp", "Stun (AP)", &Attack::stunAp,
          rules().range(0, 10).withHelp("A hit takes this many AP off the target's next turn").omitDefault()),
    field("nonLethal", "Non-lethal", &Attack::nonLethal,
          rules().withHelp("A blow that would kill an NPC knocks them out instead").omitDefault()));
// Counts rows, not struct members: a member added without a row still compiles, but the passes
// walk the table and would neither read nor write it. A new member needs its row and a higher
// number here.
static_assert(decltype(kAttackFields)::size == 17);
// Overload resolution picks the table by the pointer's type; the pointer itself is unnamed and
// never looked at, so a null one will do. The reference leads to the one inline table that all
// including files share.
constexpr const auto& fieldTable(const Attack*) { return kAttackFields; }

// Only apLoss and disarm are left out at their defaults (0 and false); a hitModifier of 0 or a
// marker at 50, 50 is still written. The marker is in percent of the picture, so 0 and 100 are its
// edges and the default is its centre, whatever the picture's size. For damagePercent the neutral
// value is 100, not 0: the limits run from no damage to five times the normal.
inline constexpr auto kBodyZoneFields = fields<BodyZone>(
    id("id", "ID", &BodyZone::id, rules().requiredField()),
    field("name", "Name", &BodyZone::name, rules().requiredField()),
    field("hitModifier", "Hit modifier", &BodyZone::hitModifier, rules().range(-95, 50)),
    field("damagePercent", "Damage %", &BodyZone::damagePercent, rules().range(0, 500)),
    field("apLoss", "AP loss next turn", &BodyZone::apLoss, rules().range(0, 10).omitDefault()),
    field("disarm", "Disarms", &BodyZone::disarm, rules().omitDefault()),
    field("atX", "Marker x (%)", &BodyZone::atX, rules().range(0, 100)),
    field("atY", "Marker y (%)", &BodyZone::atY, rules().range(0, 100)));
static_assert(decltype(kBodyZoneFields)::size == 8);
constexpr const auto& fieldTable(const BodyZone*) { return kBodyZoneFields; }

// The zones row has no omitDefault, so a plan without zones still writes its key with an empty
// list.
inline constexpr auto kBodyPlanFields = fields<BodyPlan>(id("id", "ID", &BodyPlan::id, rules().requiredField()),
                                                         field("zones", "Zones", &BodyPlan::zones));
static_assert(decltype(kBodyPlanFields)::size == 2);
constexpr const auto& fieldTable(const BodyPlan*) { return kBodyPlanFields; }

// With each row flagged, a default-built knockout has no keys to write, yet it differs from having
// no knockout at all: it is present, its condition is absent, and so it always holds. The optional
// in the combat section keeps the two cases apart.
inline constexpr auto kKnockoutRulesFields = fields<KnockoutRules>(
    field("when", "When", &KnockoutRules::when,
          rules().withHelp("Empty: every fight ends in a knockout, never a death").omitDefault()),
    field("line", "Line", &KnockoutRules::line,
          rules()
              .withHelp("Logged when you go down. Empty: You go down, and stay down. The fight's over.")
              .omitDefault()),
    field("effects", "Effects", &KnockoutRules::effects, rules().omitDefault()));
static_assert(decltype(kKnockoutRulesFields)::size == 3);
constexpr const auto& fieldTable(const KnockoutRules*) { return kKnockoutRulesFields; }

// Omitted keys take their meaning from the initialisers in combat.h, and some of those are not
// zero: darkAt 200, litRange 2, critDamagePercent 200, escapeRange 7. A litRange of 2 is left out
// and a litRange of 0 is written, so changing an initialiser also changes every document that
// lacks the key. The unarmed row is not flagged, so that attack is written even when untouched.
// The order of bodyPlans carries meaning, its first entry being the default plan. Each hit chance
// limit is checked alone: a minimum of 80 with a maximum of 20 fits both rows.
inline constexpr auto kCombatRulesFields = fields<CombatRules>(
    field("hpBase", "HP base", &CombatRules::hpBase, rules().atLeast(1)),
    field("hpPerConstitution", "HP per Constitution", &CombatRules::hpPerConstitution, rules().atLeast(0)),
    field("hpPerLevel", "HP per level", &CombatRules::hpPerLevel, rules().atLeast(0)),
    field("regenTicks", "Regen: ticks per HP", &CombatRules::regenTicks,
          rules()
              .atLeast(0)
              .withHelp("Out of combat, players and companions heal 1 HP every N ticks; 0 = off")
              .omitDefault()),
    field("apBase", "AP base", &CombatRules::apBase, rules().atLeast(0)),
    field("apMin", "AP min", &CombatRules::apMin, rules().atLeast(1)),
    field("apMax", "AP max", &CombatRules::apMax, rules().atLeast(1)),
    field("moveApCost", "AP per tile moved", &CombatRules::moveApCost, rules().atLeast(1)),
    field("hitBonus", "Hit bonus", &CombatRules::hitBonus, rules().range(-100, 100)),
    field("critPercent", "Critical chance (%)", &CombatRules::critPercent, rules().range(0, 50).omitDefault()),
    field("critDamagePercent", "Critical damage (%)", &CombatRules::critDamagePercent,
          rules().range(100, 500).omitDefault()),
    field("scalePercent", "Level scaling (%)", &CombatRules::scalePercent,
          rules().range(0, 100).withHelp("NPCs grow this % of the way to the player's level").omitDefault()),
    field("scaleSkillPerLevel", "Skill per scaled level", &CombatRules::scaleSkillPerLevel,
          rules().range(0, 10).omitDefault()),
    field("critStyleTier", "Critical kill style tier", &CombatRules::critStyleTier,
          rules().range(0, 3).withHelp("Crit kills always get a style up to this tier").omitDefault()),
    field("coverPenalty", "Cover penalty (%)", &CombatRules::coverPenalty,
          rules()
              .range(0, 90)
              .withHelp("Half cover: something solid beside the target, toward the shooter")
              .omitDefault()),
    field("darkPenalty", "Dark: hit chance lost", &CombatRules::darkPenalty,
          rules()
              .range(0, 90)
              .withHelp("Past the next tile, at a target no light reaches, when it's dark")
              .omitDefault()),
    field("darkAt", "Dark at lamp light", &CombatRules::darkAt, rules().range(0, 255).omitDefault()),
    field("litRange", "Lit within (tiles)", &CombatRules::litRange, rules().range(0, 10).omitDefault()),
    field("styleChance", "Plain kill style chance (%)", &CombatRules::styleChance,
          rules().range(0, 100).withHelp("Any kill: chance of a tier-1 death style").omitDefault()),
    field("rangePenalty", "Hit penalty per tile", &CombatRules::rangePenalty, rules().atLeast(0)),
    field("minHitChance", "Min hit chance", &CombatRules::minHitChance, rules().range(0, 100)),
    field("maxHitChance", "Max hit chance", &CombatRules::maxHitChance, rules().range(0, 100)),
    field("unarmed", "Unarmed attack", &CombatRules::unarmed),
    field("aiDelayTicks", "Enemy action delay (ticks)", &CombatRules::aiDelayTicks, rules().range(0, 120)),
    field("escapeRange", "Escape range (tiles)", &CombatRules::escapeRange,
          rules().range(1, 40).withHelp("A broken NPC this far from every foe, or unseen, gets away").omitDefault()),
    id("bloodDecal", "Blood colour", &CombatRules::bloodDecal,
       rules().refTo(RefKind::PaletteColor).withHelp("The pool left on the floor. Empty: none").omitDefault()),
    id("blastDecal", "Scorch colour", &CombatRules::blastDecal,
       rules()
           .refTo(RefKind::PaletteColor)
           .withHelp("What a grenade leaves on the floor. Empty: none")
           .omitDefault()),
    field("aimedApCost", "Aimed shot extra AP", &CombatRules::aimedApCost, rules().range(0, 10)),
    field("bodyPlans", "Body plans (aimed shots)", &CombatRules::bodyPlans,
          rules().withHelp("Target zones per kind of body. The first is the default").omitDefault()),
    id("restraint", "Restraint (irons)", &CombatRules::restraint,
       rules()
           .refTo(RefKind::Item)
           .withHelp("The item that puts someone downed in irons (one each time). Empty: nobody's taken alive")
           .omitDefault()),
    field("knockout", "Knockout (lose, don't die)", &CombatRules::knockout,
          rules()
              .withHelp("When it holds, the last player standing goes down instead of dying: the fight's lost, "
                        "not the game")
              .omitDefault()));
// The unarmed attack, the body plans and the knockout count as one row each here; the keys inside
// them are counted by the asserts of their own tables.
static_assert(decltype(kCombatRulesFields)::size == 31);
constexpr const auto& fieldTable(const CombatRules*) { return kCombatRulesFields; }

}  // namespace qm
