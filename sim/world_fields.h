// The field tables of the records in world.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only world.h.
#pragma once

#include "sim/world.h"
#include "content/map_doc_fields.h"
#include "content/schema/common_fields.h"
#include "content/schema/condition_fields.h"
#include "content/schema/config_kit_fields.h"
#include "content/schema/config_reputation_fields.h"
#include "content/schema/item_fields.h"
#include "rules/character_sheet_fields.h"
#include "rules/combat_state_fields.h"
#include "sim/commands_fields.h"

namespace qm {

// The stream's JSON form is {"state", "inc"}.
inline constexpr auto kPcg32Fields = fields<Pcg32>(
    field("state", "State", &Pcg32::state, rules().identity()),
    field("inc", "Stream", &Pcg32::inc, rules().identity()));
// The pointer parameter is unnamed and never read; it only selects the overload by record type, so
// a null pointer of the right type is enough to fetch a table. The return type is deduced, so a
// caller needs this definition in sight, not just a declaration, and the table has to be defined
// above it. The reference names an inline constexpr object, which is the same object in each
// source file that includes this header.
constexpr const auto& fieldTable(const Pcg32*) { return kPcg32Fields; }

// In a row the first string is the key in the JSON, the second a readable label, the third the
// member the value lives in. Renaming a member changes just the pointer here, but changing a key
// means that documents already written no longer match it.
inline constexpr auto kPlayerFields = fields<Player>(
    field("id", "Player", &Player::id),
    field("entity", "Entity", &Player::entity));
constexpr const auto& fieldTable(const Player*) { return kPlayerFields; }

// The key "template" differs from its member, templateId, because template is a C++ keyword;
// elsewhere in these tables key and member share one name. The last three rows carry
// omitDefault(): a value still at its default leaves no key behind, so a missing "companion",
// "prisoner" or "seat" has to read back as the default and not as an error. Changing such a
// default would therefore change the meaning of documents that left the key out.
inline constexpr auto kEntityFields = fields<Entity>(
    field("id", "ID", &Entity::id, rules().identity()),
    id("template", "Template", &Entity::templateId),
    id("instance", "Map instance", &Entity::instance),
    field("pos", "Position", &Entity::pos),
    field("facing", "Facing", &Entity::facing),
    field("path", "Path", &Entity::path),
    field("stepCooldown", "Step cooldown", &Entity::stepCooldown),
    field("sheet", "Character sheet", &Entity::sheet),
    id("interactTarget", "Interact on arrival", &Entity::interactTarget),
    field("inventory", "Inventory", &Entity::inventory),
    field("combat", "Combat", &Entity::combat),
    field("companion", "Companion", &Entity::companion, rules().omitDefault()),
    field("prisoner", "Prisoner", &Entity::prisoner, rules().omitDefault()),
    id("seat", "Sitting on", &Entity::seat, rules().omitDefault()));
constexpr const auto& fieldTable(const Entity*) { return kEntityFields; }

// One player's share of an object's contents, the entry kept under "personal" in ObjectState.
// Neither row is omittable, so an entry with an empty item list still shows which player it
// belongs to.
inline constexpr auto kPersonalContentsFields = fields<PersonalContents>(
    field("player", "Player", &PersonalContents::player),
    field("items", "Items", &PersonalContents::items));
constexpr const auto& fieldTable(const PersonalContents*) { return kPersonalContentsFields; }

// The state is addressed by map and instance together, since the record has no id of its own.
// "contents" is the shared store and "personal" the per-player one for co-op; the latter is
// omitted at its default, as are "unlocked" and "taskDone", while "open" and "contents" have no
// such rule.
inline constexpr auto kObjectStateFields = fields<ObjectState>(
    id("map", "Map", &ObjectState::map),
    id("instance", "Instance", &ObjectState::instance),
    field("open", "Open", &ObjectState::open),
    field("contents", "Contents", &ObjectState::contents),
    field("unlocked", "Unlocked", &ObjectState::unlocked, rules().omitDefault()),
    field("personal", "Each player's own (co-op)", &ObjectState::personal, rules().omitDefault()),
    field("taskDone", "Job done", &ObjectState::taskDone, rules().omitDefault()));
constexpr const auto& fieldTable(const ObjectState*) { return kObjectStateFields; }

// refTo(WorldVar) ties the id to a declared world variable, so the kind of thing it names is
// stated in the row itself and a check needs no special case for this record.
inline constexpr auto kVarValueFields = fields<VarValue>(
    id("id", "ID", &VarValue::id, rules().refTo(RefKind::WorldVar)),
    field("value", "Value", &VarValue::value));
constexpr const auto& fieldTable(const VarValue*) { return kVarValueFields; }

// The NPC appears twice: "npc" is the entity being spoken to, while "with" is a template id and
// may be absent. "dialogue" and "node" together mark the place in the talk, so a change to one
// usually concerns the other. Neither has a refTo rule here.
inline constexpr auto kConversationFields = fields<Conversation>(
    field("player", "Player", &Conversation::player),
    field("npc", "NPC entity", &Conversation::npc),
    id("dialogue", "Dialogue", &Conversation::dialogue),
    id("node", "Node", &Conversation::node),
    field("chosen", "Chosen replies", &Conversation::chosen),
    field("freeCheckUsed", "Free check used", &Conversation::freeCheckUsed, rules().omitDefault()),
    id("with", "With (NPC template)", &Conversation::with, rules().omitDefault()));
constexpr const auto& fieldTable(const Conversation*) { return kConversationFields; }

// "id" is an id() row here, whereas the ids of Entity and Decoration are field() rows, so the
// three are not interchangeable. "forPlayer" and "water" appear in the document only when they
// differ from their defaults.
inline constexpr auto kGroundItemFields = fields<GroundItem>(
    id("id", "ID", &GroundItem::id),
    id("map", "Map", &GroundItem::map),
    field("pos", "Position", &GroundItem::pos),
    field("stack", "Stack", &GroundItem::stack),
    field("forPlayer", "For player (co-op)", &GroundItem::forPlayer, rules().omitDefault()),
    field("water", "Water (litres)", &GroundItem::water, rules().omitDefault()));
constexpr const auto& fieldTable(const GroundItem*) { return kGroundItemFields; }

// Just the two parties are stored. No offer or price has a row, so anything of that sort is not
// part of the saved trade.
inline constexpr auto kTradeFields = fields<Trade>(
    field("player", "Player", &Trade::player),
    field("npc", "NPC entity", &Trade::npc));
constexpr const auto& fieldTable(const Trade*) { return kTradeFields; }

// "shape" may be left out when it is at its default, but "color" carries no such rule. A decal has
// no id, so two with equal values cannot be told apart by their rows.
inline constexpr auto kDecalFields = fields<Decal>(
    id("map", "Map", &Decal::map),
    field("pos", "Position", &Decal::pos),
    id("color", "Colour", &Decal::color),
    id("shape", "Shape", &Decal::shape, rules().omitDefault()));
constexpr const auto& fieldTable(const Decal*) { return kDecalFields; }

// The label gives the encoding of "since": tick + 1. A move at tick 0 is stored as 1 and one at
// tick 41 as 42, so a real move at tick 0 is not mistaken for a zero and dropped by omitDefault().
// Code that reads the value has to subtract 1 to get the tick.
inline constexpr auto kQuestStateFields = fields<QuestState>(
    id("quest", "Quest", &QuestState::quest),
    id("stage", "Stage", &QuestState::stage),
    id("history", "History", &QuestState::history),
    field("since", "Moved at (tick + 1)", &QuestState::since, rules().omitDefault()));
constexpr const auto& fieldTable(const QuestState*) { return kQuestStateFields; }

// The bounds, -100 and 100, sit in the row, so the validation pass takes them from here. Code that
// adjusts a reputation has to keep its result inside them: 95 plus 10 makes 105, which is outside
// the range.
inline constexpr auto kReputationEntryFields = fields<ReputationEntry>(
    id("faction", "Faction", &ReputationEntry::faction, rules().refTo(RefKind::Faction)),
    field("value", "Value", &ReputationEntry::value, rules().range(-100, 100)));
constexpr const auto& fieldTable(const ReputationEntry*) { return kReputationEntryFields; }

// "npc" refers to the template, while "entity" is the member's entity in the world. "homeMap" and
// "homeInstance" belong together as one address, the same map and instance pair that NpcState
// uses. "approval" has no range() rule, unlike a reputation value.
inline constexpr auto kPartyMemberFields = fields<PartyMember>(
    id("npc", "NPC", &PartyMember::npc, rules().refTo(RefKind::NpcTemplate)),
    id("homeMap", "Home map", &PartyMember::homeMap),
    id("homeInstance", "Home instance", &PartyMember::homeInstance),
    field("entity", "Entity", &PartyMember::entity),
    field("leader", "Leader", &PartyMember::leader),
    field("approval", "Approval", &PartyMember::approval),
    field("status", "Status", &PartyMember::status),
    field("prisoner", "Prisoner", &PartyMember::prisoner, rules().omitDefault()));
constexpr const auto& fieldTable(const PartyMember*) { return kPartyMemberFields; }

// This repeats five of Entity's rows (position, facing, sheet, inventory, combat) under a map and
// instance address. Entity's id, path, step cooldown, companion, prisoner and seat have no row
// here, so they do not travel with this record. A new Entity row that should survive here needs a
// matching member and row.
inline constexpr auto kNpcStateFields = fields<NpcState>(
    id("map", "Map", &NpcState::map),
    id("instance", "Instance", &NpcState::instance),
    field("pos", "Position", &NpcState::pos),
    field("facing", "Facing", &NpcState::facing),
    field("sheet", "Character sheet", &NpcState::sheet),
    field("inventory", "Inventory", &NpcState::inventory),
    field("combat", "Combat", &NpcState::combat));
constexpr const auto& fieldTable(const NpcState*) { return kNpcStateFields; }

// "fired" and "occupied" are stored apart, so having gone off and having someone inside are
// remembered independently of each other.
inline constexpr auto kTriggerStateFields = fields<TriggerState>(
    id("map", "Map", &TriggerState::map),
    id("trigger", "Trigger", &TriggerState::trigger),
    field("fired", "Fired", &TriggerState::fired),
    field("occupied", "Occupied", &TriggerState::occupied));
constexpr const auto& fieldTable(const TriggerState*) { return kTriggerStateFields; }

// The due time is a day, not a tick, so it compares with day counts and not with World::tick.
inline constexpr auto kTimerFields = fields<Timer>(
    id("id", "ID", &Timer::id),
    field("label", "Label", &Timer::label),
    field("dueDay", "Due day", &Timer::dueDay));
constexpr const auto& fieldTable(const Timer*) { return kTimerFields; }

// "lastTrue" keeps the earlier result of the condition beside "fired" and "pendingDay", so those
// three survive a save and load together instead of being worked out afresh.
inline constexpr auto kRuleStateFields = fields<RuleState>(
    id("rule", "Rule", &RuleState::rule),
    field("lastTrue", "Was true", &RuleState::lastTrue),
    field("fired", "Fired", &RuleState::fired),
    field("pendingDay", "Pending day", &RuleState::pendingDay));
constexpr const auto& fieldTable(const RuleState*) { return kRuleStateFields; }

inline constexpr auto kDecorationFields = fields<Decoration>(
    field("id", "ID", &Decoration::id),
    id("map", "Map", &Decoration::map),
    id("item", "Item", &Decoration::item),
    field("pos", "Position", &Decoration::pos),
    field("facing", "Facing", &Decoration::facing));
constexpr const auto& fieldTable(const Decoration*) { return kDecorationFields; }

// "since" is labelled as a plain tick, without the + 1 that QuestState::since uses, so the two
// must not be compared or copied directly.
inline constexpr auto kDepartureFields = fields<Departure>(
    field("player", "Player", &Departure::player),
    field("exit", "Exit tile", &Departure::exit),
    field("since", "Since tick", &Departure::since));
constexpr const auto& fieldTable(const Departure*) { return kDepartureFields; }

// Hull, engines and guns are labelled as the other ship's; the player's own ship has no row in
// this record. "evading", "yielded", "over" and "log" are omitted at their defaults, so a fight at
// its start can be written without them.
inline constexpr auto kShipBattleFields = fields<ShipBattle>(
    id("ship", "Ship", &ShipBattle::ship),
    field("hull", "Their hull", &ShipBattle::hull),
    field("engines", "Their engines", &ShipBattle::engines),
    field("guns", "Their guns", &ShipBattle::guns),
    field("range", "Range", &ShipBattle::range),
    field("round", "Round", &ShipBattle::round),
    field("evading", "Evading", &ShipBattle::evading, rules().omitDefault()),
    field("yielded", "They struck", &ShipBattle::yielded, rules().omitDefault()),
    field("over", "Over", &ShipBattle::over, rules().omitDefault()),
    field("log", "Log", &ShipBattle::log, rules().omitDefault()));
constexpr const auto& fieldTable(const ShipBattle*) { return kShipBattleFields; }

// "table", "player" and "slot" have no omitDefault(), so the wheel slot is kept in the document
// even when its neighbours, such as the dice and hands, are left out. "stake" and "lastStake" are
// separate values, as are "hand", one set of cards, and "hands", the number of hands played.
inline constexpr auto kTableGameFields = fields<TableGame>(
    id("table", "Table", &TableGame::table),
    field("player", "Player", &TableGame::player),
    field("stake", "Stake", &TableGame::stake, rules().omitDefault()),
    field("lastStake", "Last stake", &TableGame::lastStake, rules().omitDefault()),
    field("playing", "Hand out", &TableGame::playing, rules().omitDefault()),
    field("marked", "Marked deck", &TableGame::marked, rules().omitDefault()),
    field("hand", "Hand", &TableGame::hand, rules().omitDefault()),
    field("dealer", "Dealer's hand", &TableGame::dealer, rules().omitDefault()),
    field("deck", "Deck", &TableGame::deck, rules().omitDefault()),
    field("die1", "Die 1", &TableGame::die1, rules().omitDefault()),
    field("die2", "Die 2", &TableGame::die2, rules().omitDefault()),
    field("slot", "Wheel slot", &TableGame::slot),
    field("lastNet", "Last result", &TableGame::lastNet, rules().omitDefault()),
    field("log", "Lines", &TableGame::log, rules().omitDefault()),
    field("hands", "Hands played", &TableGame::hands, rules().omitDefault()));
constexpr const auto& fieldTable(const TableGame*) { return kTableGameFields; }

inline constexpr auto kPapersLineFields = fields<PapersLine>(
    field("section", "Section", &PapersLine::section),
    field("text", "Text", &PapersLine::text));
constexpr const auto& fieldTable(const PapersLine*) { return kPapersLineFields; }

inline constexpr auto kPapersFields = fields<Papers>(
    field("day", "Day", &Papers::day),
    field("lines", "Lines", &Papers::lines));
constexpr const auto& fieldTable(const Papers*) { return kPapersFields; }

// Neither row may be omitted, so a "had" of 0 is written out and stays distinct from a missing
// value.
inline constexpr auto kFailedCheckFields = fields<FailedCheck>(
    field("reply", "Reply", &FailedCheck::reply),
    field("had", "Had", &FailedCheck::had));
constexpr const auto& fieldTable(const FailedCheck*) { return kFailedCheckFields; }

// The root record: the tables above describe the values nested inside it. The counters
// nextEntityId, nextDropId and nextDecorId are stored beside the lists they number, since a world
// loaded without them could hand out an id already in use. "upkeepDay" and "ledgerDay" are
// separate marks, so one daily process can be further along than the other.
inline constexpr auto kWorldFields = fields<World>(
    field("schemaVersion", "Schema version", &World::schemaVersion, rules().identity()),
    field("tick", "Tick", &World::tick),
    id("map", "Map", &World::map, rules().refTo(RefKind::Map)),
    field("rng", "RNG", &World::rng),
    field("nextEntityId", "Next entity id", &World::nextEntityId),
    field("players", "Players", &World::players),
    field("entities", "Entities", &World::entities),
    field("objects", "Object states", &World::objects),
    field("vars", "World state", &World::vars),
    field("conversation", "Conversation", &World::conversation),
    field("ground", "Ground items", &World::ground),
    id("visitedMaps", "Visited maps", &World::visitedMaps),
    field("nextDropId", "Next drop id", &World::nextDropId),
    field("trade", "Trade", &World::trade),
    field("battle", "Battle", &World::battle),
    field("gameOver", "Game over", &World::gameOver),
    field("decals", "Decals", &World::decals),
    field("quests", "Quests", &World::quests),
    field("dayOffset", "Day offset", &World::dayOffset),
    field("clockOffset", "Clock offset", &World::clockOffset),
    field("clockHeld", "Clock held (ticks)", &World::clockHeld, rules().omitDefault()),
    field("onWorldMap", "On the survey map", &World::onWorldMap),
    field("worldPos", "Survey map position", &World::worldPos),
    id("travelTarget", "Travelling to", &World::travelTarget),
    field("travelCell", "Travelling to cell", &World::travelCell),
    field("travelCooldown", "Travel cooldown", &World::travelCooldown),
    field("charted", "Charted cells", &World::charted, rules().omitDefault()),
    field("reputation", "Reputation", &World::reputation),
    field("party", "Party", &World::party),
    field("npcStates", "NPC states", &World::npcStates),
    field("triggers", "Map triggers", &World::triggers),
    field("timers", "Timers", &World::timers),
    field("rules", "Rules", &World::rules),
    field("xpPaid", "Dialogue XP paid", &World::xpPaid, rules().omitDefault()),
    field("upkeepDay", "Water upkeep paid to day", &World::upkeepDay, rules().omitDefault()),
    field("ledgerDay", "The day's ledger run to day", &World::ledgerDay, rules().omitDefault()),
    id("eventsHappened", "Events that happened", &World::eventsHappened, rules().omitDefault()),
    field("decor", "Decorations", &World::decor, rules().omitDefault()),
    field("nextDecorId", "Next decoration id", &World::nextDecorId, rules().omitDefault()),
    field("departure", "Waiting at an exit (co-op)", &World::departure, rules().omitDefault()),
    field("shipBattle", "Fight between ships", &World::shipBattle, rules().omitDefault()),
    field("table", "At a gambling table", &World::table, rules().omitDefault()),
    id("met", "People talked with", &World::met, rules().omitDefault()),
    id("pendingTalk", "Waiting to talk (instance)", &World::pendingTalk, rules().omitDefault()),
    field("pendingTalkTicks", "Walking up to talk (ticks)", &World::pendingTalkTicks, rules().omitDefault()),
    field("papers", "The day's papers", &World::papers, rules().omitDefault()),
    field("papersUnread", "Papers unread", &World::papersUnread, rules().omitDefault()),
    field("failedChecks", "Checks failed", &World::failedChecks, rules().omitDefault()),
    field("seed", "Seed (the day's events)", &World::seed, rules().omitDefault()));
// This counts the rows above, not the members of World. Adding or removing a row stops the build
// until the number is changed to match: a fiftieth row needs 50 here. A new member without a row
// leaves the count at 49 and compiles, so the row has to be added by hand for the passes to see
// it.
static_assert(decltype(kWorldFields)::size == 49);
constexpr const auto& fieldTable(const World*) { return kWorldFields; }

}  // namespace qm
