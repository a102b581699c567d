// The field tables of the records in effects.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only effects.h.
#pragma once

#include "content/schema/effects.h"

namespace qm {

// id() rows hold identifiers and field() rows plain values, so var and addVar use id() while to,
// an enum value, uses field(). Only var is required. set and add are optionals whose default is
// absent, so an explicit 0 is a real value: set 0 resets the variable, while no set leaves it
// alone. percent scales addVar: if that variable holds 40 and percent is 50, the entry adds 20.
inline constexpr auto kVarEffectFields = fields<VarEffect>(
    id("var", "Variable", &VarEffect::var, rules().refTo(RefKind::WorldVar).requiredField()),
    field("set", "Set to", &VarEffect::set, rules().omitDefault()),
    field("add", "Add", &VarEffect::add, rules().omitDefault()),
    field("to", "Set to (enum value)", &VarEffect::to, rules().omitDefault()),
    id("addVar", "Add variable", &VarEffect::addVar,
       rules().refTo(RefKind::WorldVar).withHelp("Add this variable's value (x percent / 100)").omitDefault()),
    field("percent", "Percent of it", &VarEffect::percent, rules().omitDefault()),
    field("today", "Set to today", &VarEffect::today,
          rules().withHelp("The day number now (for 'days since' conditions)").omitDefault()));
// Counts the rows, one for each of the record's seven members. Adding or dropping a row stops the
// build here until the number is changed too. The assert sees rows, not members, so a new member
// has to be given its row by hand.
static_assert(decltype(kVarEffectFields)::size == 7);
// The pointer is never read: its type alone picks the overload, so a null VarEffect pointer is
// enough and no record has to be built. The returned reference stays valid because the table has
// static lifetime.
constexpr const auto& fieldTable(const VarEffect*) { return kVarEffectFields; }

// count has no range and is signed, so one row covers both directions: 3 gives three of the item,
// -3 takes three.
inline constexpr auto kItemEffectFields = fields<ItemEffect>(
    id("item", "Item", &ItemEffect::item, rules().refTo(RefKind::Item).requiredField()),
    field("count", "Count (+give / -take)", &ItemEffect::count));
static_assert(decltype(kItemEffectFields)::size == 2);
constexpr const auto& fieldTable(const ItemEffect*) { return kItemEffectFields; }

// Only quest names a RefKind. A stage has meaning only together with its quest, and this table
// alone does not tie the two together.
inline constexpr auto kQuestStageEffectFields = fields<QuestStageEffect>(
    id("quest", "Quest", &QuestStageEffect::quest, rules().refTo(RefKind::Quest).requiredField()),
    id("stage", "Stage", &QuestStageEffect::stage, rules().requiredField()));
static_assert(decltype(kQuestStageEffectFields)::size == 2);
constexpr const auto& fieldTable(const QuestStageEffect*) { return kQuestStageEffectFields; }

// The entry supplies the timer's own id, so the row is required but refers to no RefKind. days
// defaults to 1, and 0 is within its range.
inline constexpr auto kTimerEffectFields = fields<TimerEffect>(
    id("id", "Timer ID", &TimerEffect::id, rules().requiredField()),
    field("label", "Label", &TimerEffect::label, rules().requiredField()),
    field("days", "Days", &TimerEffect::days, rules().range(0, 1000)));
static_assert(decltype(kTimerEffectFields)::size == 3);
constexpr const auto& fieldTable(const TimerEffect*) { return kTimerEffectFields; }

// The limit applies to one entry, not to a running total. At 200 an entry is wide enough to cross
// the whole span of a faction's starting reputation, from -100 to 100.
inline constexpr auto kReputationEffectFields = fields<ReputationEffect>(
    id("faction", "Faction", &ReputationEffect::faction, rules().refTo(RefKind::Faction).requiredField()),
    field("add", "Add", &ReputationEffect::add, rules().range(-200, 200)));
static_assert(decltype(kReputationEffectFields)::size == 2);
constexpr const auto& fieldTable(const ReputationEffect*) { return kReputationEffectFields; }

// An instance is a placement on a map, not a document, so the row gives no RefKind to look it up
// by. style may stay empty and is therefore not required.
inline constexpr auto kKillEffectFields = fields<KillEffect>(
    id("instance", "NPC instance", &KillEffect::instance, rules().requiredField()),
    id("style", "Death style", &KillEffect::style, rules().omitDefault()));
static_assert(decltype(kKillEffectFields)::size == 2);
constexpr const auto& fieldTable(const KillEffect*) { return kKillEffectFields; }

// companion refers to an NPC template, unlike the kill entry above, which names a placed instance.
// The range matches that of reputation entries.
inline constexpr auto kApprovalEffectFields = fields<ApprovalEffect>(
    id("companion", "Companion", &ApprovalEffect::companion, rules().refTo(RefKind::NpcTemplate).requiredField()),
    field("add", "Add", &ApprovalEffect::add, rules().range(-200, 200)));
static_assert(decltype(kApprovalEffectFields)::size == 2);
constexpr const auto& fieldTable(const ApprovalEffect*) { return kApprovalEffectFields; }

// Both keys are required, but only inside a travel record that is present: Effects holds it as an
// optional, so effects without travel need neither.
inline constexpr auto kTravelEffectFields = fields<TravelEffect>(
    id("map", "Map", &TravelEffect::map, rules().refTo(RefKind::Map).requiredField()),
    id("spawn", "Spawn", &TravelEffect::spawn, rules().requiredField()));
static_assert(decltype(kTravelEffectFields)::size == 2);
constexpr const auto& fieldTable(const TravelEffect*) { return kTravelEffectFields; }

// No key is required here, so an empty object is a present capture record with everything at its
// default, which is not the same as null, read as no record at all.
inline constexpr auto kCaptureEffectFields = fields<CaptureEffect>(
    field("surrender", "Speaker gives up", &CaptureEffect::surrender, rules().omitDefault()),
    field("restrain", "Irons on the speaker", &CaptureEffect::restrain, rules().omitDefault()),
    id("deliver", "Hand over prisoner", &CaptureEffect::deliver, rules().refTo(RefKind::NpcTemplate).omitDefault()));
static_assert(decltype(kCaptureEffectFields)::size == 3);
constexpr const auto& fieldTable(const CaptureEffect*) { return kCaptureEffectFields; }

// battle names a ship from the configuration and carries no RefKind. Like capture, the record has
// no required key.
inline constexpr auto kShipFightEffectFields = fields<ShipFightEffect>(
    id("battle", "Start a fight with (ship)", &ShipFightEffect::battle, rules().omitDefault()),
    field("yield", "They strike their colours", &ShipFightEffect::yield, rules().omitDefault()),
    field("peace", "The fight's off", &ShipFightEffect::peace, rules().omitDefault()));
static_assert(decltype(kShipFightEffectFields)::size == 3);
constexpr const auto& fieldTable(const ShipFightEffect*) { return kShipFightEffectFields; }

// Every row is marked omitDefault and none is required, so a document names just the effects it
// wants. heal and hurt are separate amounts from 0 to 1000: five points of damage is hurt 5, not
// heal -5. water has no range and may go either way, while xp cannot be below 0. passHours ends at
// 72, three days, and longer spans belong in passDays, up to 365. flashMs must lie between 50 and
// 10000, so it is an empty flash, not a zero time, that means no flash.
inline constexpr auto kEffectsFields = fields<Effects>(
    field("xp", "XP", &Effects::xp, rules().atLeast(0).omitDefault()),
    field("vars", "Variables", &Effects::vars, rules().omitDefault()),
    field("items", "Items", &Effects::items, rules().omitDefault()),
    field("water", "Water", &Effects::water, rules().omitDefault()),
    field("openTrade", "Open trade", &Effects::openTrade, rules().omitDefault()),
    field("quests", "Quests", &Effects::quests, rules().omitDefault()),
    field("log", "Log message", &Effects::log, rules().omitDefault()),
    field("startTimers", "Start timers", &Effects::startTimers, rules().omitDefault()),
    id("stopTimers", "Stop timers", &Effects::stopTimers, rules().omitDefault()),
    field("passDays", "Pass days", &Effects::passDays, rules().range(0, 365).omitDefault()),
    field("heal", "Heal (HP)", &Effects::heal, rules().range(0, 1000).omitDefault()),
    field("hurt", "Hurt (HP)", &Effects::hurt,
          rules().range(0, 1000).withHelp("An accident: never takes the actor below 1 HP").omitDefault()),
    field("reputation", "Reputation", &Effects::reputation, rules().omitDefault()),
    field("recruit", "Recruit speaker", &Effects::recruit, rules().omitDefault()),
    id("dismiss", "Dismiss companion", &Effects::dismiss, rules().refTo(RefKind::NpcTemplate).omitDefault()),
    id("release", "Release companion (for good)", &Effects::release,
       rules().refTo(RefKind::NpcTemplate).omitDefault()),
    field("ending", "Roll the ending", &Effects::ending, rules().omitDefault()),
    field("turnHostile", "Speaker turns hostile", &Effects::turnHostile, rules().omitDefault()),
    field("kill", "Kill (on this map)", &Effects::kill, rules().omitDefault()),
    id("reveal", "Reveal on the map", &Effects::reveal,
       rules().withHelp("Survey map location IDs: they show up on the map").omitDefault()),
    id("tags", "Reaction tags", &Effects::tags, rules().omitDefault()),
    field("approval", "Approval", &Effects::approval, rules().omitDefault()),
    id("cure", "Cure habits", &Effects::cure, rules().withHelp("Habit ids (drink, dust...) or all").omitDefault()),
    field("travel", "Travel to (dialogue choices)", &Effects::travel,
          rules().withHelp("The conversation ends and the party moves to this map and spawn").omitDefault()),
    id("cinematic", "Play a cinematic", &Effects::cinematic, rules().withHelp("config.cinematics id").omitDefault()),
    field("capture", "Capture", &Effects::capture,
          rules().withHelp("Surrender, irons, delivery (NpcTemplate capture)").omitDefault()),
    field("ship", "Ships", &Effects::ship,
          rules().withHelp("Start a fight with another ship, or settle one (config.ship)").omitDefault()),
    id("table", "Sit at a gambling table", &Effects::table, rules().omitDefault()),
    field("castOff", "Cast off (dialogue choices)", &Effects::castOff,
          rules().withHelp("The conversation ends and the party's out on the survey map").omitDefault()),
    id("confiscate", "Confiscate (item tags)", &Effects::confiscate,
       rules().withHelp("Everything of these kinds the players carry is taken").omitDefault()),
    id("regrow", "Regrow (tended shape)", &Effects::regrow,
       rules()
           .withHelp("config.tending's decal shape: every tile tended with it is untended again")
           .omitDefault()),
    field("passHours", "Pass hours", &Effects::passHours,
          rules().range(0, 72).withHelp("The clock runs on: a shift, a day in the cells").omitDefault()),
    id("sound", "Play a sound", &Effects::sound, rules().withHelp("assets/sounds/<id>.wav, once").omitDefault()),
    id("flash", "Flash the screen", &Effects::flash,
       rules().refTo(RefKind::PaletteColor).withHelp("The screen washes this colour, then fades").omitDefault()),
    field("flashMs", "Flash fade (ms)", &Effects::flashMs, rules().range(50, 10000).omitDefault()),
    field("endDay", "End the day", &Effects::endDay,
          rules().withHelp("The clock runs on to the next morning; the day's report follows").omitDefault()),
    id("talk", "Start a conversation (instance)", &Effects::talk,
       rules().withHelp("A placed NPC on this map comes up and talks to player one").omitDefault()),
    id("unlock", "Unlock (instances)", &Effects::unlock,
       rules().withHelp("Placed things on this map: their locks open").omitDefault()),
    id("equip", "Equip (items)", &Effects::equip,
       rules().refTo(RefKind::Item).withHelp("Items the actor carries: put on or taken in hand").omitDefault()));
// With this many rows a slip is hard to spot by eye, so change this number only after matching the
// table against the members of Effects.
static_assert(decltype(kEffectsFields)::size == 39);
// Overload for the outer record; the entry and optional records keep their own tables, chosen the
// same way by their pointer types.
constexpr const auto& fieldTable(const Effects*) { return kEffectsFields; }

}  // namespace qm
