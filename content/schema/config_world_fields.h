// The field tables of the records in config_world.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only config_world.h.
#pragma once

#include "content/schema/config_world.h"

namespace qm {

// Both ids name content of a given kind, an attribute and a skill, and neither carries
// omitDefault, unlike their counterparts in the watch table. The divisor's range starts at 1,
// which puts zero out of range. Reputation runs from -200 to 0, so being seen can cost standing or
// leave it alone but not raise it.
inline constexpr auto kTheftRulesFields = fields<TheftRules>(
    field("watchRange", "Watch range (tiles)", &TheftRules::watchRange, rules().range(0, 40)),
    field("baseChance", "Base chance (%)", &TheftRules::baseChance, rules().range(0, 100)),
    field("perWits", "Per watcher WITS (%)", &TheftRules::perWits, rules().range(0, 50)),
    field("stealthDivisor", "Stealth divisor", &TheftRules::stealthDivisor, rules().range(1, 10)),
    field("reputation", "Reputation when seen", &TheftRules::reputation, rules().range(-200, 0)),
    id("witsStat", "Watcher attribute", &TheftRules::witsStat, rules().refTo(RefKind::Attribute)),
    id("stealthSkill", "Thief skill", &TheftRules::stealthSkill, rules().refTo(RefKind::Skill)));
// The parameter serves as a type tag: the two tables below and above it have much the same row
// names, and the pointer's type alone tells them apart.
constexpr const auto& fieldTable(const TheftRules*) { return kTheftRulesFields; }

// The keys and ranges follow the theft table except for `sneakDivisor` and `sneakSkill`, but the
// defaults are milder: a base chance of 5 against 30 and a reputation loss of 5 against 15. The
// label counts the base chance by the step. The two ids carry omitDefault because empty is a
// normal state here, the one that falls back to the theft section.
inline constexpr auto kWatchRulesFields = fields<WatchRules>(
    field("watchRange", "Watch range (tiles)", &WatchRules::watchRange, rules().range(0, 40)),
    field("baseChance", "Base chance (%) a step", &WatchRules::baseChance, rules().range(0, 100)),
    field("perWits", "Per watcher WITS (%)", &WatchRules::perWits, rules().range(0, 50)),
    field("sneakDivisor", "Sneaking divisor", &WatchRules::sneakDivisor, rules().range(1, 10)),
    field("reputation", "Reputation when seen", &WatchRules::reputation, rules().range(-200, 0)),
    id("witsStat", "Watcher attribute", &WatchRules::witsStat, rules().refTo(RefKind::Attribute).omitDefault()),
    id("sneakSkill", "Stranger's skill", &WatchRules::sneakSkill, rules().refTo(RefKind::Skill).omitDefault()));
// A struct derived from WatchRules with no overload of its own would convert to this pointer and
// get these rows, without its added members.
constexpr const auto& fieldTable(const WatchRules*) { return kWatchRulesFields; }

// Three groups of rows, each led by a skill id that may be left empty. The pivots share the range
// 0 to 100, but the caps differ: barter stops at 90 and survival at 100, and medicine has no cap
// row. The percentages per point go up to 400, so they are not shares of a whole. Note the unit of
// `barterStep`, which counts per 10 points where the other two count per point: 3 there is 0.3 a
// point.
inline constexpr auto kSkillUsesFields = fields<SkillUses>(
    id("barter", "Barter skill", &SkillUses::barter, rules().refTo(RefKind::Skill).omitDefault()),
    field("barterPivot", "Barter pivot", &SkillUses::barterPivot, rules().range(0, 100)),
    field("barterStep", "Barter % per 10 points", &SkillUses::barterStep, rules().range(0, 50)),
    field("barterMax", "Barter max %", &SkillUses::barterMax, rules().range(0, 90)),
    id("medicine", "Medicine skill", &SkillUses::medicine, rules().refTo(RefKind::Skill).omitDefault()),
    field("medicinePivot", "Medicine pivot", &SkillUses::medicinePivot, rules().range(0, 100)),
    field("medicinePercent", "Medicine % per point", &SkillUses::medicinePercent, rules().range(0, 400)),
    id("survival", "Survival skill", &SkillUses::survival, rules().refTo(RefKind::Skill).omitDefault()),
    field("survivalPivot", "Survival pivot", &SkillUses::survivalPivot, rules().range(0, 100)),
    field("survivalPercent", "Survival % per point", &SkillUses::survivalPercent, rules().range(0, 400)),
    field("survivalMax", "Survival max %", &SkillUses::survivalMax, rules().range(0, 100)));
// Handing out a reference matters for a table of this size: `auto` without the ampersand would
// copy the rows on each call.
constexpr const auto& fieldTable(const SkillUses*) { return kSkillUsesFields; }

// Zero litres, the default, turns upkeep off. The road extra comes on top: with `litres` 2 and
// `roadLitres` 1, a day that turns on the survey map asks 3 of each drinker, unless the party's
// best in `roadSkill` reaches `roadSkillAt`. That threshold goes up to 300, past the 100 of the
// skill pivots above. `parchedAp` may be 0, which leaves a parched day without an AP loss.
// `parchedLines` is a list ordered by day, so its entries can't be sorted or shuffled freely.
inline constexpr auto kWaterUpkeepFields = fields<WaterUpkeep>(
    field("litres", "Litres a day", &WaterUpkeep::litres,
          rules().range(0, 100).withHelp("Each player and (if set) companion; 0: off")),
    field("roadLitres", "More on the road", &WaterUpkeep::roadLitres,
          rules().range(0, 100).withHelp("A day that turns on the survey map")),
    id("roadSkill", "Road skill", &WaterUpkeep::roadSkill,
       rules().refTo(RefKind::Skill).omitDefault().withHelp("The party's best at roadSkillAt+ pays no road extra")),
    field("roadSkillAt", "Road skill at", &WaterUpkeep::roadSkillAt, rules().range(0, 300).omitDefault()),
    field("companions", "Companions drink too", &WaterUpkeep::companions, rules().omitDefault()),
    field("parchedAp", "Parched: AP fewer", &WaterUpkeep::parchedAp, rules().range(0, 10)),
    field("parchedLines", "Parched lines (by day)", &WaterUpkeep::parchedLines, rules().omitDefault()),
    field("drinkLine", "Drink line", &WaterUpkeep::drinkLine, rules().omitDefault()));
// The table is constexpr, so it is built at compile time and can be walked before any static
// object is constructed.
constexpr const auto& fieldTable(const WaterUpkeep*) { return kWaterUpkeepFields; }

// Each row here carries omitDefault, and the defaults are empty ids and zeros, in keeping with a
// section that is off until filled in. `steadyAt` has no id of its own: "That attribute" in its
// help means `critStat`, two rows up, so the rows should stay together. `stunResistAt` has no id
// either, and its label names the attribute instead.
inline constexpr auto kAttributeEffectsFields = fields<AttributeEffects>(
    id("critStat", "Critical chance from", &AttributeEffects::critStat,
       rules().refTo(RefKind::Attribute).omitDefault()),
    field("critPerPoint", "Critical % per point", &AttributeEffects::critPerPoint, rules().range(0, 10).omitDefault()),
    field("steadyAt", "Steady at", &AttributeEffects::steadyAt,
          rules().range(0, 20).omitDefault().withHelp("That attribute this high: no flinch, no running")),
    id("meleeStat", "Melee damage from", &AttributeEffects::meleeStat,
       rules().refTo(RefKind::Attribute).omitDefault()),
    id("meleeSkill", "Melee skill", &AttributeEffects::meleeSkill, rules().refTo(RefKind::Skill).omitDefault()),
    field("meleeDamagePerPoint", "Melee damage % per point", &AttributeEffects::meleeDamagePerPoint,
          rules().range(0, 50).omitDefault()),
    field("stunResistAt", "Stun resist at (Constitution)", &AttributeEffects::stunResistAt,
          rules().range(0, 20).omitDefault()),
    id("approvalStat", "Approval gain from", &AttributeEffects::approvalStat,
       rules().refTo(RefKind::Attribute).omitDefault()),
    field("approvalPerPoint", "Approval % per point", &AttributeEffects::approvalPerPoint,
          rules().range(0, 50).omitDefault()));
// The deduced return type carries the full type of the table, so adding a row changes nothing in
// this line.
constexpr const auto& fieldTable(const AttributeEffects*) { return kAttributeEffectsFields; }

// Start and length are percentages of a day: with the defaults a storm starts between 0 and 50 and
// lasts 10, so the latest is over by 60. The length starts at 1, which rules out a storm of no
// length. `seed` has no range, so negative seeds are accepted by its row. `sound` is an id without
// a reference kind, unlike the colour, skill and map ids. `maps` is a list under a single id row,
// its reference kind being that of its entries. `style` is a plain field, with its known word
// given in the help.
inline constexpr auto kWeatherFields = fields<Weather>(
    field("stormChance", "Storm days (%)", &Weather::stormChance, rules().range(0, 100)),
    field("stormEarliest", "Earliest start (% of day)", &Weather::stormEarliest, rules().range(0, 100)),
    field("stormLatest", "Latest start (% of day)", &Weather::stormLatest, rules().range(0, 100)),
    field("stormLength", "Length (% of day)", &Weather::stormLength, rules().range(1, 100)),
    field("seed", "Seed", &Weather::seed, rules().omitDefault()),
    field("hitPenalty", "Hit chance lost past one tile", &Weather::hitPenalty, rules().range(0, 90)),
    id("color", "Dust colour", &Weather::color, rules().refTo(RefKind::PaletteColor).omitDefault()),
    field("label", "Dash label", &Weather::label, rules().omitDefault()),
    id("sound", "Wind loop", &Weather::sound, rules().omitDefault()),
    field("startLine", "Log: it comes in", &Weather::startLine, rules().omitDefault()),
    field("endLine", "Log: it goes", &Weather::endLine, rules().omitDefault()),
    id("warnSkill", "Smelled coming by", &Weather::warnSkill, rules().refTo(RefKind::Skill).omitDefault()),
    field("warnAt", "...at this skill", &Weather::warnAt, rules().range(0, 300).omitDefault()),
    field("warnLine", "Log: smelled coming", &Weather::warnLine, rules().omitDefault()),
    id("maps", "Where it blows", &Weather::maps,
       rules().refTo(RefKind::Map).omitDefault().withHelp("Empty: every map that isn't indoors or adrift")),
    field("style", "Style", &Weather::style,
          rules().omitDefault().withHelp("rain: falling streaks and a grey veil; empty: a dust storm")));
// The argument's type lives in this namespace, so an unqualified call from a template finds this
// overload by argument-dependent lookup.
constexpr const auto& fieldTable(const Weather*) { return kWeatherFields; }

}  // namespace qm
