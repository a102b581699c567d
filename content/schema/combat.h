// The game-wide numbers of turn-based combat (the configuration's "combat" section): attacks, the body
// plans that aimed shots target and the knockout rule. Reading stores the numbers as they come; ranges and
// relations between fields (apMin above apMax and the like) are validation's.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/condition.h"
#include "content/schema/effects.h"

namespace qm {

// One attack: the unarmed attack of the combat rules, or an item's weapon.
struct Attack {
    std::string skill;
    int32_t apCost = 4;
    int32_t damageMin = 1;
    int32_t damageMax = 4;
    int32_t range = 1;
    int32_t accuracy = 0;
    std::string held;
    std::string sound;
    int32_t blastRadius = 0;
    bool thrown = false;
    std::string killStyle;
    std::string fx;
    int32_t crit = 0;
    std::string ammo;
    int32_t pierce = 0;
    int32_t stunAp = 0;
    bool nonLethal = false;
    bool operator==(const Attack&) const = default;
};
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
static_assert(decltype(kAttackFields)::size == 17);
constexpr const auto& fieldTable(const Attack*) { return kAttackFields; }

// One target zone of a body plan: what a hit there changes, and where its marker sits on the picture
// (percent of its width and height).
struct BodyZone {
    std::string id;
    std::string name;
    int32_t hitModifier = 0;
    int32_t damagePercent = 100;
    int32_t apLoss = 0;
    bool disarm = false;
    int32_t atX = 50;
    int32_t atY = 50;
    bool operator==(const BodyZone&) const = default;
};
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

// A kind of body that aimed shots can target. The first plan of the combat rules is the default one.
struct BodyPlan {
    std::string id;
    std::vector<BodyZone> zones;
    bool operator==(const BodyPlan&) const = default;
};
inline constexpr auto kBodyPlanFields = fields<BodyPlan>(id("id", "ID", &BodyPlan::id, rules().requiredField()),
                                                         field("zones", "Zones", &BodyPlan::zones));
static_assert(decltype(kBodyPlanFields)::size == 2);
constexpr const auto& fieldTable(const BodyPlan*) { return kBodyPlanFields; }

// When present and `when` holds (an absent condition always holds), the last player standing goes down
// instead of dying.
struct KnockoutRules {
    std::optional<Condition> when;
    std::string line;
    Effects effects;
    bool operator==(const KnockoutRules&) const = default;
};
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

// The combat section. Its unarmed attack is weaker than a default-built weapon (AP 3, damage 1-3).
struct CombatRules {
    int32_t hpBase = 15;
    int32_t hpPerConstitution = 3;
    int32_t hpPerLevel = 3;
    int32_t regenTicks = 0;
    int32_t apBase = 5;
    int32_t apMin = 6;
    int32_t apMax = 10;
    int32_t moveApCost = 1;
    int32_t hitBonus = 0;
    int32_t critPercent = 0;
    int32_t critDamagePercent = 200;
    int32_t scalePercent = 0;
    int32_t scaleSkillPerLevel = 2;
    int32_t critStyleTier = 0;
    // Stored here, but its key comes after litRange.
    int32_t styleChance = 0;
    int32_t coverPenalty = 0;
    int32_t darkPenalty = 0;
    int32_t darkAt = 200;
    int32_t litRange = 2;
    int32_t rangePenalty = 4;
    int32_t minHitChance = 5;
    int32_t maxHitChance = 95;
    Attack unarmed = [] {
        Attack a;
        a.apCost = 3;
        a.damageMax = 3;  // damageMin 1 and range 1 are a default-built attack's
        return a;
    }();
    int32_t aiDelayTicks = 12;
    int32_t escapeRange = 7;
    std::string bloodDecal;
    std::string blastDecal;
    int32_t aimedApCost = 1;
    std::vector<BodyPlan> bodyPlans;
    std::string restraint;
    std::optional<KnockoutRules> knockout;
    bool operator==(const CombatRules&) const = default;
};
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
static_assert(decltype(kCombatRulesFields)::size == 31);
constexpr const auto& fieldTable(const CombatRules*) { return kCombatRulesFields; }

// Object readers read present keys over the record in place (so the unarmed attack keeps its own
// defaults for the keys it leaves out); list readers give one entry per element; the optional reader makes
// null absent and anything else present.
void readCombatRules(const Json& value, CombatRules& combat, const ReadContext& context, const std::string& path);
void readAttack(const Json& value, Attack& attack, const ReadContext& context, const std::string& path);
void readBodyPlans(const Json& value, std::vector<BodyPlan>& plans, const ReadContext& context,
                   const std::string& path);
void readBodyPlan(const Json& value, BodyPlan& plan, const ReadContext& context, const std::string& path);
void readBodyZones(const Json& value, std::vector<BodyZone>& zones, const ReadContext& context,
                   const std::string& path);
void readBodyZone(const Json& value, BodyZone& zone, const ReadContext& context, const std::string& path);
void readOptionalKnockoutRules(const Json& value, std::optional<KnockoutRules>& knockout,
                               const ReadContext& context, const std::string& path);
void readKnockoutRules(const Json& value, KnockoutRules& knockout, const ReadContext& context,
                       const std::string& path);

// The configuration and the items hold these; their readers are compiled once, here.
void readMember(const Json& value, CombatRules& combat, const ReadContext& context, const std::string& path);
void readMember(const Json& value, Attack& attack, const ReadContext& context, const std::string& path);
// Attacks are written by one compiled writer too (the combat section and every weapon hold one).
Json writeMember(const Attack& attack);

}  // namespace qm
