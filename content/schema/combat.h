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

// A kind of body that aimed shots can target. The first plan of the combat rules is the default one.
struct BodyPlan {
    std::string id;
    std::vector<BodyZone> zones;
    bool operator==(const BodyPlan&) const = default;
};

// When present and `when` holds (an absent condition always holds), the last player standing goes down
// instead of dying.
struct KnockoutRules {
    std::optional<Condition> when;
    std::string line;
    Effects effects;
    bool operator==(const KnockoutRules&) const = default;
};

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
