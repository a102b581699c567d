// The whole state of one running game, as a plain value: copyable, comparable, and written to JSON through
// the field tables below (the table order is the order of the JSON object). Nothing in it points into the
// content: content is named by id strings, entities by id, players by slot id.
//
// Invariants the operations keep (and the look-ups rely on):
// - `entities` ascending by id, no duplicates, none 0 (0 means nobody); new entities take `nextEntityId` and go
//   at the end. The counter stays below kEntityIdLimit and never wraps, so no id is ever made twice.
// - `objects` and `npcStates` ascending by (map, instance), byte order, one record per pair.
// - `vars` by id, `reputation` by faction id, `visitedMaps`, `met` and `xpPaid` sorted, each key once.
// - at most 4 `players`, numbered 0..n-1 in order.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/common.h"
#include "content/schema/config_kit.h"
#include "rules/character_sheet.h"
#include "content/schema/config_reputation.h"
#include "rules/combat_state.h"
#include "rules/conditions.h"
#include "rules/path_grid.h"
#include "rules/random.h"
#include "sim/commands.h"
#include "sim/composed_map.h"
#include "sim/events.h"
#include "sim/sim_caches.h"

namespace qm {

struct ContentDB;
struct GamblingTable;
struct OtherShip;
struct TableOffer;
struct ObjectPlacement;
struct Attack;
struct BodyZone;
struct Effects;
struct ShipFightEffect;
struct WatchCheck;

struct Player {
    uint8_t id = 0;
    uint32_t entity = 0;
    bool operator==(const Player&) const = default;
};

// An empty `instance` with `companion` false is a player character; a non-empty `instance` an NPC of the map.
struct Entity {
    uint32_t id = 0;
    std::string templateId;
    std::string instance;
    TilePos pos;
    Facing facing = Facing::South;
    std::vector<TilePos> path;  // next step first
    int32_t stepCooldown = 0;
    std::optional<CharacterSheet> sheet;
    std::string interactTarget;
    std::optional<Inventory> inventory;
    std::optional<CombatState> combat;
    bool companion = false;
    bool prisoner = false;
    std::string seat;
    bool operator==(const Entity&) const = default;
};

struct PersonalContents {
    uint8_t player = 0;
    std::vector<ItemStack> items;
    bool operator==(const PersonalContents&) const = default;
};

// Created the first time a placed object is opened, unlocked, filled or worked.
struct ObjectState {
    std::string map;
    std::string instance;
    bool open = false;
    std::optional<std::vector<ItemStack>> contents;  // absent: the placement's or template's contents
    bool unlocked = false;
    std::vector<PersonalContents> personal;
    bool taskDone = false;
    bool operator==(const ObjectState&) const = default;
};

struct VarValue {
    std::string id;
    int32_t value = 0;
    bool operator==(const VarValue&) const = default;
};

struct Conversation {
    uint8_t player = 0;
    uint32_t npc = 0;
    std::string dialogue;
    std::string node;
    std::vector<std::string> chosen;
    bool freeCheckUsed = false;
    std::string with;
    bool operator==(const Conversation&) const = default;
};

struct GroundItem {
    std::string id;
    std::string map;
    TilePos pos;
    ItemStack stack;
    std::optional<uint8_t> forPlayer;  // set: a co-op personal copy only that player sees
    int32_t water = 0;
    bool operator==(const GroundItem&) const = default;
};

struct Trade {
    uint8_t player = 0;
    uint32_t npc = 0;
    bool operator==(const Trade&) const = default;
};

struct Decal {
    std::string map;
    TilePos pos;
    std::string color;
    std::string shape;
    bool operator==(const Decal&) const = default;
};

struct QuestState {
    std::string quest;
    std::string stage;
    std::vector<std::string> history;
    uint64_t since = 0;  // tick of the last move plus one
    bool operator==(const QuestState&) const = default;
};

struct ReputationEntry {
    std::string faction;
    int32_t value = 0;
    bool operator==(const ReputationEntry&) const = default;
};

enum class PartyStatus : uint8_t { Active = 0, Left = 1, Dismissed = 2, Dead = 3 };
inline constexpr std::array<EnumName<PartyStatus>, kEnumCount<PartyStatus::Dead>> kPartyStatusNames{{
    {PartyStatus::Active, "active"},
    {PartyStatus::Left, "left"},
    {PartyStatus::Dismissed, "dismissed"},
    {PartyStatus::Dead, "dead"},
}};
static_assert(enumRowsInOrder(kPartyStatusNames));
constexpr std::span<const EnumName<PartyStatus>> enumNames(PartyStatus) { return kPartyStatusNames; }

struct PartyMember {
    std::string npc;
    std::string homeMap;
    std::string homeInstance;
    uint32_t entity = 0;
    uint8_t leader = 0;
    int32_t approval = 0;
    PartyStatus status = PartyStatus::Active;
    bool prisoner = false;
    bool operator==(const PartyMember&) const = default;
};

// An NPC of a map the party is not on, as it was when the party left.
struct NpcState {
    std::string map;
    std::string instance;
    TilePos pos;
    Facing facing = Facing::South;
    std::optional<CharacterSheet> sheet;
    std::optional<Inventory> inventory;
    std::optional<CombatState> combat;
    bool operator==(const NpcState&) const = default;
};

struct TriggerState {
    std::string map;
    std::string trigger;
    bool fired = false;
    bool occupied = false;
    bool operator==(const TriggerState&) const = default;
};

struct Timer {
    std::string id;
    std::string label;
    int32_t dueDay = 0;
    bool operator==(const Timer&) const = default;
};

struct RuleState {
    std::string rule;
    bool lastTrue = false;
    bool fired = false;
    int32_t pendingDay = -1;  // -1: no delayed firing pending
    bool operator==(const RuleState&) const = default;
};

// On the current map it shows as an object placement "decor_<id>".
struct Decoration {
    int32_t id = 0;
    std::string map;
    std::string item;
    TilePos pos;
    Facing facing = Facing::South;
    bool operator==(const Decoration&) const = default;
};

struct Departure {
    uint8_t player = 0;
    TilePos exit;
    uint64_t since = 0;
    bool operator==(const Departure&) const = default;
};

// The saved fight record and the events share one outcome enumeration.
using ShipFightOutcome = ShipOutcome;

// Stays present after the fight has ended, with `over` set, until the player leaves it.
struct ShipBattle {
    std::string ship;
    int32_t hull = 0;
    int32_t engines = 0;
    int32_t guns = 0;
    int32_t range = 2;  // 0 closest .. 2 farthest
    int32_t round = 1;
    bool evading = false;
    bool yielded = false;
    ShipOutcome over = ShipOutcome::None;
    std::vector<std::string> log;
    bool operator==(const ShipBattle&) const = default;
};

// A card is its value 1..10; the next card dealt is the deck's last element.
struct TableGame {
    std::string table;
    uint8_t player = 0;
    int32_t stake = 0;
    int32_t lastStake = 0;
    bool playing = false;
    bool marked = false;
    std::vector<int32_t> hand;
    std::vector<int32_t> dealer;
    std::vector<int32_t> deck;
    int32_t die1 = 0;
    int32_t die2 = 0;
    int32_t slot = -1;
    int32_t lastNet = 0;
    std::vector<std::string> log;
    int32_t hands = 0;
    // Narrates the line and keeps only the newest six.
    void addLog(const std::string& line, std::vector<SimEvent>& events);
    bool operator==(const TableGame&) const = default;
};

struct PapersLine {
    std::string section;
    std::string text;
    bool operator==(const PapersLine&) const = default;
};

struct Papers {
    int32_t day = 0;
    std::vector<PapersLine> lines;
    bool operator==(const Papers&) const = default;
};

struct FailedCheck {
    std::string reply;  // dialogue id ":" node id "#" choice index
    int32_t had = 0;
    bool operator==(const FailedCheck&) const = default;
};

struct NewGameResult;

// ---- command validation
struct ObjectTemplate;
struct ObjectTask;
struct ObjectLock;

// What an interact target id names on the current map. The pointers point into the composed map and the
// world it was asked of, so the result lives no longer than both; exactly one of placement, entity and
// ground is set when `found` is.
struct InteractTarget {
    const ObjectPlacement* placement = nullptr;
    const ObjectTemplate* objectTemplate = nullptr;
    const Entity* entity = nullptr;
    const GroundItem* ground = nullptr;
    TilePos pos;
    bool dead = false;
    bool found = false;
};

// Which skill picks a lock: `lock` points into the target's placement; an empty `skill` means none will.
struct LockPickPlan {
    InteractTarget target;
    const ObjectLock* lock = nullptr;
    std::string skill;
    int32_t needed = 0;
};

// ---- new games, map entry, conversations and trade prices
struct NpcTemplate;
struct DialogueDoc;
struct DialogueNode;
struct DialogueChoice;
struct ItemDef;
struct StatsDoc;
struct WorldMapDoc;
struct SurveyLocation;

// What the conversation panel shows for the current node; the expression picks the portrait variant.
struct DialogueLine {
    std::string text;
    std::string expression;
    bool operator==(const DialogueLine&) const = default;
};

// The sheet of an NPC spawned from the template: its level, its stats merged over the defaults.
CharacterSheet npcSheetFromTemplate(const NpcTemplate& npc, const StatsDoc& stats);
// The condition names a quest or an item, itself or under `all` or `any` (never `none`).
bool mentionsItemOrQuest(const Condition& condition);

// One standing that really moved.
struct ReputationChange {
    std::string faction;
    int32_t before = 0;
    int32_t after = 0;
    bool operator==(const ReputationChange&) const = default;
};

// The way from one tile to another: the larger axis wins, a tie (and the same tile) goes east or west.
Facing facingToward(TilePos from, TilePos to);
// ---- the daily cycle: "+5 L", "-3 L", "0 L" (a sign only above 0)
std::string formatAmount(const std::string& unit, int32_t amount);
// The item exists and is a quest item.
bool isQuestItem(const ContentDB& content, const std::string& item);

// ---- character appliers
struct StatDef;
// Raises one attribute or skill of the list by `points.value` from its base (the list's own value, else the
// definition's default, else 0): the first entry with the id takes the sum, or one is appended.
void addStatPoints(std::vector<StatValue>& stats, const std::vector<StatDef>& defs, const StatValue& points);

// ---- submission, map triggers, the day's queries and interaction on arrival
struct NpcPlacement;
struct World;

struct LedgerLine {
    std::string label;
    int32_t amount = 0;
    bool operator==(const LedgerLine&) const = default;
};

// An overheard exchange: its index in the configuration's list and one speaker entity per line.
struct ExchangeMatch {
    int32_t index = 0;
    std::vector<int32_t> speakers;
    bool operator==(const ExchangeMatch&) const = default;
};

// The skill's name (its id when no skill has it), a blank, the value.
std::string describeNeed(const ContentDB& content, const std::string& skill, int32_t value);
// A predicate for erasing from the world's `ground`: true for, and a copy into `collected` of, each item on
// the current map on that tile that the player sees. It must be applied once per item, in list order.
std::function<bool(const GroundItem&)> lootCollector(const World& world, const ContentDB& content, TilePos tile,
                                                     std::optional<uint8_t> player,
                                                     std::vector<GroundItem>& collected);

// `nextEntityId` stays below this: an entity whose id would carry the counter up to it is never made.
inline constexpr uint32_t kEntityIdLimit = 4294967295u;

struct World {
    int32_t schemaVersion = 1;
    uint64_t tick = 0;
    std::string map;  // kept while the party is on the survey map
    Pcg32 rng;
    uint32_t nextEntityId = 1;
    std::vector<Player> players;
    std::vector<Entity> entities;
    std::vector<ObjectState> objects;
    std::vector<VarValue> vars;
    std::optional<Conversation> conversation;
    std::vector<GroundItem> ground;  // in the order they were added
    std::vector<std::string> visitedMaps;
    int32_t nextDropId = 1;
    std::optional<Trade> trade;
    std::optional<Battle> battle;
    bool gameOver = false;
    std::vector<Decal> decals;
    std::vector<QuestState> quests;
    int32_t dayOffset = 0;
    // Not saved and not hashed: a kill takes the first id and uses that death style when it exists.
    std::vector<std::string> queuedDeathStyles;
    uint64_t clockOffset = 0;
    uint64_t clockHeld = 0;
    bool onWorldMap = false;
    TilePos worldPos;
    std::string travelTarget;
    std::optional<TilePos> travelCell;
    std::string charted;  // width x height of '#' (charted) and '.', row by row
    int32_t travelCooldown = 0;
    std::vector<Timer> timers;
    std::vector<RuleState> rules;
    std::vector<ReputationEntry> reputation;
    std::vector<PartyMember> party;
    std::vector<NpcState> npcStates;
    std::vector<TriggerState> triggers;
    std::vector<std::string> xpPaid;
    int32_t upkeepDay = 0;
    int32_t ledgerDay = 0;
    std::vector<std::string> eventsHappened;
    std::vector<Decoration> decor;
    int32_t nextDecorId = 1;
    std::optional<Departure> departure;
    std::optional<ShipBattle> shipBattle;
    std::optional<TableGame> table;
    std::vector<std::string> met;
    std::string pendingTalk;
    int32_t pendingTalkTicks = 0;
    std::vector<Papers> papers;
    // Set by the tick that printed papers, cleared by the next one.
    bool papersUnread = false;
    std::vector<FailedCheck> failedChecks;
    uint64_t seed = 0;
    // Derived look-ups only: not saved, not hashed, never compared (see sim/sim_caches.h).
    mutable SimCaches caches;

    // Copying, moving and comparing every member is a lot of code; it is compiled once, in world.cpp.
    World();
    World(const World&);
    World(World&&) noexcept;
    World& operator=(const World&);
    World& operator=(World&&) noexcept;
    ~World();
    bool operator==(const World&) const;

    // A fresh world on the start map with one character per player slot, or why there is none.
    static NewGameResult newGame(const ContentDB& content, const std::string& startMap, uint32_t playerCount,
                                 uint64_t seed);
    // Advances the world by one tick (`tick` grows by 1) and returns what happened, in order. Named apart
    // from the `tick` counter, which keeps the name of its JSON key.
    std::vector<SimEvent> advanceTick(const ContentDB& content);

    // ---- the tick's steps: the daily cycle, survey travel, walking and exits, quests, rules, the walk-up
    // Party-wide steps act for player 0's character (entity 0 without one).
    void payWaterUpkeep(const ContentDB& content, std::vector<SimEvent>& events);
    // The ledger and the daily events of every day turned, the papers of the day reached.
    void runDay(const ContentDB& content, std::vector<SimEvent>& events);
    // Over the player characters and active companions; 0 when nobody is above 0.
    int32_t bestSkillWithCompanions(const ContentDB& content, const std::string& skill) const;
    void travelSurveyMap(const ContentDB& content, std::vector<SimEvent>& events);
    // Null for a bare cell.
    void arriveAtLocation(const ContentDB& content, const SurveyLocation* location, std::vector<SimEvent>& events);
    // The percent lowered by the party's survival skill; never raised.
    int32_t encounterChance(const ContentDB& content, int32_t percent) const;
    void catchUpCompanions(const ContentDB& content, const MapDoc& map, std::vector<SimEvent>& events);
    // True when a player took the party off the map: the tick ends there.
    bool moveEntities(const ContentDB& content, const MapDoc& map, std::vector<SimEvent>& events);
    // The co-op group exit's countdown; true when the party left the map.
    bool runDeparture(const ContentDB& content, const MapDoc& map, std::vector<SimEvent>& events);
    // True when the party left the map; a target map that cannot be entered leaves everything as it was.
    bool takeExit(const ContentDB& content, const MapDoc& map, const MapExit& exit, std::vector<SimEvent>& events);
    bool partyGatheredAt(const ContentDB& content, TilePos tile) const;
    // Each quest moves at most one stage per tick.
    void advanceQuests(const ContentDB& content, std::vector<SimEvent>& events);
    // The world-state rules on their rising edges, then the timers that fall due.
    void runRules(const ContentDB& content, std::vector<SimEvent>& events);
    void runPendingTalk(const ContentDB& content, const MapDoc& map, std::vector<SimEvent>& events);
    void tendGround(const ContentDB& content);

    // The id for a new entity, counted off `nextEntityId`; nothing once the ids are used up.
    std::optional<uint32_t> takeEntityId() {
        if (nextEntityId == 0 || nextEntityId >= kEntityIdLimit - 1) return std::nullopt;
        return nextEntityId++;
    }

    // ---- look-ups
    Entity* findEntity(uint32_t id);
    const Entity* findEntity(uint32_t id) const;
    Player* findPlayer(uint8_t id);
    const Player* findPlayer(uint8_t id) const;
    bool isCoop() const { return players.size() > 1; }
    // The clock stands still while held and can be pushed forward, so it is derived, never stored.
    uint64_t clockTick() const { return clockOffset + tick - clockHeld; }
    // Active party members only.
    PartyMember* findCompanion(const std::string& npc);
    const PartyMember* findCompanion(const std::string& npc) const;
    const PartyMember* findCompanionByEntity(uint32_t entity) const;
    bool isCompanion(uint32_t entity) const;
    const Decoration* findDecoration(int32_t id) const;
    // The context of player 0: its character's sheet and inventory, when there are any.
    ConditionContext conditionContext(const ContentDB& content) const;

    // ---- entities
    // An NPC is stashed first so the map remembers it; a fighter leaving is marked fled.
    void removeEntity(uint32_t id);
    void stashNpcState(const Entity& entity);

    // ---- placed objects of any map, by map id and placement
    // Created on first use; with content, a new state starts open when the base map's template says so.
    ObjectState& objectState(const ContentDB* content, const std::string& map, const ObjectPlacement& placement);
    bool isObjectOpen(const ContentDB& content, const std::string& map, const ObjectPlacement& placement) const;
    ObjectState& setObjectOpen(const std::string& map, const ObjectPlacement& placement, bool open);
    bool isObjectUnlocked(const std::string& map, const ObjectPlacement& placement) const;
    ObjectState& unlockObject(const std::string& map, const ObjectPlacement& placement);
    bool isLockOpen(const ContentDB& content, const std::string& map, const ObjectPlacement& placement) const;
    ObjectState& markTaskDone(const ContentDB& content, const std::string& map, const ObjectPlacement& placement);
    // What the container holds for everyone.
    std::vector<ItemStack> sharedContents(const ContentDB& content, const std::string& map,
                                          const ObjectPlacement& placement) const;
    // In co-op each player takes ordinary items from a copy of their own; quest items stay shared.
    std::vector<ItemStack> containerContents(const ContentDB& content, const std::string& map,
                                             const ObjectPlacement& placement, std::optional<uint8_t> player) const;
    void setContainerContents(const ContentDB& content, const std::string& map, const ObjectPlacement& placement,
                              std::optional<uint8_t> player, std::vector<ItemStack> items);

    // ---- ground items
    bool isGroundItemVisible(const ContentDB& content, const GroundItem& item, std::optional<uint8_t> player) const;
    bool isMapItemShown(const ContentDB& content, const GroundItem& item) const;

    // Drops what is kept for one map (decorations excepted) so the next visit starts afresh.
    void forgetMap(const std::string& mapId);

    // ---- the composed current map and movement
    ComposedMap currentMap(const ContentDB& content) const;
    // The tile's step cost for that entity; 0 when it cannot step there.
    int32_t isWalkable(const ContentDB& content, const MapDoc& map, TilePos tile, uint32_t entity) const;
    // The same answer, with the standing NPCs taken from `standing` (kept in step by the caller).
    int32_t isWalkable(const ContentDB& content, const MapDoc& map, TilePos tile, const Entity& entity,
                       const StandingNpcs& standing) const;
    bool npcStandsAt(TilePos tile, uint32_t entity) const;
    bool hasLineOfSight(const ContentDB& content, const MapDoc& map, TilePos from, TilePos to) const;
    // Exit tiles are closed except the goal, so paths only end on an exit when it is where they go.
    // Builds what walking on the current map needs (its static walk grid, the search's memory), so the first
    // step or fight turn there doesn't; a map entry, a new game, a load and a host's snapshot call it.
    // Nothing it makes enters a save or the state hash.
    void prepareMap(const ContentDB& content) const;
    WalkGrid walkGrid(const ContentDB& content, const MapDoc& map, uint32_t entity,
                      std::optional<TilePos> goal) const;
    PathResult pathNear(const ContentDB& content, const MapDoc& map, const Entity& entity, TilePos target,
                        int32_t range) const;

    // ---- clock and weather
    int32_t dayLight(const ContentDB& content) const;
    bool stormAt(const ContentDB& content, uint64_t ticksAhead) const;
    bool stormHere(const ContentDB& content) const;

    // ---- reputation
    void setReputation(const ContentDB& content, const std::string& faction, int32_t value);
    // The faction, then its allies by half, then (for a gain) its rivals by minus half.
    std::vector<ReputationChange> changeReputation(const ContentDB& content, const std::string& faction,
                                                   int32_t n);
    int32_t adjustReputation(const ContentDB& content, const std::string& faction, int32_t delta);
    const ReputationTier* factionTier(const ContentDB& content, const std::string& faction) const;

    // ---- world variables
    // Clamped by type and bounds; false, nothing stored, for an undefined variable.
    bool setVariable(const ContentDB& content, const std::string& id, int32_t value);
    std::string playerName(const ContentDB& content, uint8_t player) const;

    // ---- effects, quests, experience and party bookkeeping
    // Applies the keys in their fixed order, each seeing the world as the earlier ones left it; nothing is
    // refused: what a key needs and does not find makes that key do nothing.
    void applyEffects(const ContentDB& content, const Effects& effects, uint32_t actor,
                      std::vector<SimEvent>& events);
    std::vector<SimEvent> grantXp(const ContentDB& content, uint32_t entity, int32_t amount);
    // Who shares an experience grant: every player character for a player's, else the entity alone.
    std::vector<uint32_t> partyOf(uint32_t entity) const;
    // Refused moves are silent; an accepted one runs the new stage's effects for the same actor.
    void setQuestStage(const ContentDB& content, const std::string& quest, const std::string& stage,
                       uint32_t actor, std::vector<SimEvent>& events);
    void changeApproval(const ContentDB& content, PartyMember& member, int32_t change, const std::string& tag,
                        const std::string& line, std::vector<SimEvent>& events);
    void setCompanionStatus(PartyMember& member, PartyStatus status, const std::string& line,
                            std::vector<SimEvent>& events);
    // The record is in rules/progress.h.
    WatchCheck checkWatch(const ContentDB& content, const Entity& entity) const;
    // The same effects, or a copy without experience when this node has paid it already.
    Effects payDialogueXpOnce(const Effects& effects, const std::string& node, uint32_t actor);

    // ---- side games: a ship fight begun or settled by effects, a seat at a gambling table
    void applyShipEffect(const ContentDB& content, const ShipFightEffect& ship, uint32_t actor,
                         std::vector<SimEvent>& events);
    // Carries out an accepted order with the other ship's reply.
    std::vector<SimEvent> runShipOrder(const ContentDB& content, const cmd::ShipOrder& order, uint8_t player);
    // Both run the other ship's effects last; true when the fight record is still the one they ended or
    // struck, false when those effects removed it or began a new fight in its place.
    bool endShipFight(const ContentDB& content, const OtherShip& other, ShipOutcome outcome,
                      const std::string& line, uint32_t actor, std::vector<SimEvent>& events);
    bool strikeColours(const ContentDB& content, const OtherShip& other, uint32_t actor,
                       std::vector<SimEvent>& events);
    // Writes the word's index into the other ship's result variable when that enum variable has the word.
    void setShipResult(const ContentDB& content, const OtherShip& other, const std::string& word,
                       std::vector<SimEvent>& events);
    // Nothing for an empty id; reports a change that the variable's clamping let through.
    void setShipVariable(const ContentDB& content, const std::string& id, int32_t value,
                         std::vector<SimEvent>& events);
    // The slot's entity, else player 0's, else 0.
    uint32_t playerEntityId(uint8_t player) const;
    void sitAtTable(const ContentDB& content, const std::string& table, uint8_t player,
                    std::vector<SimEvent>& events);

    // ---- new games, map entry, conversations and trade prices
    // The next slot's character beside the first player, brought up to the host's experience; nothing when
    // four slots are taken.
    std::optional<uint8_t> addPlayer(const ContentDB& content);
    // Either the whole party stands on the new map or, with the error text, nothing has changed.
    std::optional<std::string> enterMap(const ContentDB& content, const std::string& mapId,
                                        const std::string& spawnId);
    void goToSurveyMap(const ContentDB& content);
    // Brings the current map's NPC entities in step with its placements (and drops stray companions).
    void spawnPopulation(const ContentDB& content);
    // The same; hands back the composed map it worked from when it changed no entity, else an empty one.
    ComposedMap spawnPopulationKeepingMap(const ContentDB& content);
    // The placement's template with its overrides; companions through their party record.
    // Resolved once per content set and placement; the reference lives as long as the caches (sim_caches.h).
    const std::optional<NpcTemplate>& npcTemplateOf(const ContentDB& content, const Entity& entity) const;
    bool isCharted(const WorldMapDoc& survey, TilePos cell) const;
    void chartAround(const WorldMapDoc& survey, TilePos cell, int32_t radius);
    bool isSurveyLocationShown(const WorldMapDoc& survey, const SurveyLocation& location,
                               const ConditionContext& context) const;

    bool startConversation(const ContentDB& content, uint8_t player, uint32_t npcEntity,
                           const std::string& dialogue, std::vector<SimEvent>& events);
    // An empty or unknown node ends the conversation; `entity` receives the node's effects.
    void enterNode(const ContentDB& content, const DialogueDoc& dialogue, const std::string& nodeId,
                   uint32_t entity, std::vector<SimEvent>& events);
    void closeConversation(std::vector<SimEvent>& events);
    // The scripted runs' name for closing.
    void endConversation(std::vector<SimEvent>& events);
    // The conversation's player's sheet and inventory, party-best skills on.
    ConditionContext conversationContext(const ContentDB& content) const;
    DialogueLine conversationLine(const ContentDB& content) const;
    // Indices into the current node's choices, in display order.
    std::vector<int32_t> availableChoices(const ContentDB& content) const;
    // The value a failed check was tried at, while it may not be tried again.
    std::optional<int32_t> blockedRetry(const ContentDB& content, int32_t choiceIndex) const;
    bool choiceNeedsMet(const ContentDB& content, const DialogueChoice& choice) const;
    // 0: shown for an item or a quest, 1: ordinary, 2: a plain leave.
    static int replyOrderKey(const DialogueNode& node, int32_t choiceIndex);

    // Percent, at least 1.
    int32_t priceFactor(const ContentDB& content) const;
    // What the player pays; the exact figure, which validators and appliers compare against water.
    int64_t buyPrice64(const ContentDB& content, const std::string& item, int32_t count) const;
    // The same for display, capped at 1,000,000,000.
    int32_t buyPrice(const ContentDB& content, const std::string& item, int32_t count) const;
    int32_t sellPrice(const ContentDB& content, const std::string& item, int32_t count) const;
    int32_t marketFactor(const ContentDB& content, const ItemDef& item) const;
    // What that template would pay for one, outside any trade; nothing when it would not buy it.
    std::optional<int32_t> sellQuote(const ContentDB& content, const std::string& item,
                                     const std::string& npcTemplate) const;
    bool traderRefuses(const ContentDB& content, const std::string& item) const;

    // ---- command validation: the context gates, then the kind's validator; nothing here changes the world
    CommandCheck validate(const ContentDB& content, const Command& command, uint8_t player) const;
    // A fight is on and the fighter whose turn it is has this id.
    bool isTurnOf(uint32_t entity) const;
    CommandCheck checkMovePlayer(const ContentDB& content, uint8_t player, const cmd::MovePlayer& c) const;
    CommandCheck checkChoosePerk(const ContentDB& content, uint8_t player, const cmd::ChoosePerk& c) const;
    CommandCheck checkInteract(const ContentDB& content, uint8_t player, const cmd::Interact& c) const;
    CommandCheck checkChooseOption(const ContentDB& content, uint8_t player, const cmd::ChooseOption& c) const;
    CommandCheck checkDropItem(const ContentDB& content, uint8_t player, const cmd::DropItem& c) const;
    CommandCheck checkEquipItem(const ContentDB& content, uint8_t player, const cmd::EquipItem& c) const;
    CommandCheck checkUnequipItem(const ContentDB& content, uint8_t player, const cmd::UnequipItem& c) const;
    CommandCheck checkUseItem(const ContentDB& content, uint8_t player, const cmd::UseItem& c) const;
    CommandCheck checkTakeItem(const ContentDB& content, uint8_t player, const cmd::TakeItem& c) const;
    CommandCheck checkPutItem(const ContentDB& content, uint8_t player, const cmd::PutItem& c) const;
    CommandCheck checkBuyItem(const ContentDB& content, uint8_t player, const cmd::BuyItem& c) const;
    CommandCheck checkSellItem(const ContentDB& content, uint8_t player, const cmd::SellItem& c) const;
    CommandCheck checkEndTrade(const ContentDB& content, uint8_t player, const cmd::EndTrade& c) const;
    CommandCheck checkAttack(const ContentDB& content, uint8_t player, const cmd::Attack& c) const;
    CommandCheck checkEndTurn(const ContentDB& content, uint8_t player, const cmd::EndTurn& c) const;
    CommandCheck checkTalkToCompanion(const ContentDB& content, uint8_t player, const cmd::TalkToCompanion& c) const;
    CommandCheck checkTravelTo(const ContentDB& content, uint8_t player, const cmd::TravelTo& c) const;
    CommandCheck checkChooseBackground(const ContentDB& content, uint8_t player,
                                       const cmd::ChooseBackground& c) const;
    CommandCheck checkRaiseSkill(const ContentDB& content, uint8_t player, const cmd::RaiseSkill& c) const;
    CommandCheck checkPlaceDecor(const ContentDB& content, uint8_t player, const cmd::PlaceDecor& c) const;
    CommandCheck checkPickUpDecor(const ContentDB& content, uint8_t player, const cmd::PickUpDecor& c) const;
    CommandCheck checkGiveItem(const ContentDB& content, uint8_t player, const cmd::GiveItem& c) const;
    CommandCheck checkDoTask(const ContentDB& content, uint8_t player, const cmd::DoTask& c) const;
    CommandCheck checkAssignTask(const ContentDB& content, uint8_t player, const cmd::AssignTask& c) const;
    CommandCheck checkPickLock(const ContentDB& content, uint8_t player, const cmd::PickLock& c) const;
    CommandCheck checkShipOrder(const ContentDB& content, uint8_t player, const cmd::ShipOrder& c) const;
    CommandCheck checkTableOrder(const ContentDB& content, uint8_t player, const cmd::TableOrder& c) const;

    // ---- validation helpers (shared with the appliers and the interaction on arrival)
    InteractTarget findInteractTarget(const ContentDB& content, const MapDoc& map, const std::string& id,
                                      std::optional<uint8_t> player) const;
    // The first closed door, openable by this entity, on its cheapest way to within reach of the target,
    // when closed doors alone stand in the way.
    std::optional<std::string> doorInTheWay(const ContentDB& content, const MapDoc& map, const Entity& entity,
                                            TilePos target) const;
    std::optional<ObjectPlacement> openContainerInReach(const ContentDB& content, const Entity& entity,
                                                        const std::string& container) const;
    // `mapDoc` gives zones and NPC placements, `map` (the composed map) everything else.
    std::optional<std::string> decorPlacementProblem(const ContentDB& content, const MapDoc& mapDoc,
                                                     const MapDoc& map, const std::string& objectTemplate,
                                                     TilePos tile, TilePos playerTile) const;
    bool taskAllowed(const ContentDB& content, const Entity& entity, const ObjectTask& task) const;
    std::string taskNotYetReason(const ContentDB& content, const Entity& entity, const ObjectTask& task,
                                 const std::string& target) const;
    LockPickPlan lockPickPlan(const ContentDB& content, const MapDoc& map, const Entity& entity,
                              const std::string& target, uint8_t player) const;

    // ---- submission, map triggers, the day's queries and interaction on arrival
    // The one way input changes the world: validate, then (accepted only) the kind's applier, the worn-item
    // bonuses and the map's triggers. Refused: no events and nothing changed; `check` receives the answer
    // either way.
    std::vector<SimEvent> submit(const ContentDB& content, const Command& command, uint8_t player,
                                 CommandCheck* check = nullptr);
    // The kind's applier alone, unvalidated: for the world's own use and tests, never for input.
    std::vector<SimEvent> apply(const ContentDB& content, const Command& command, uint8_t player);
    void refreshWornBonuses(const ContentDB& content);
#include "sim/appliers.h"

    // Reads the events in the list on entry and appends its own.
    void runMapTriggers(const ContentDB& content, std::vector<SimEvent>& events);
    // Appended on first look; the reference lives until `triggers` next changes size.
    TriggerState& triggerState(const std::string& mapId, const std::string& triggerId);
    std::vector<LedgerLine> dailyLedger(const ContentDB& content) const;
    std::vector<std::string> dailyNotes(const ContentDB& content) const;
    const std::vector<std::string>& currentBarks(const ContentDB& content, const NpcTemplate& npc) const;
    // Empty when there is nothing to say.
    std::string pickBark(const ContentDB& content, const NpcTemplate& npc, uint64_t seed) const;
    std::optional<ExchangeMatch> findExchange(const ContentDB& content, uint32_t entity,
                                              const std::vector<std::string>& heard, int32_t radius) const;
    // Tenths of a tile a second; 0 when the land stands still.
    int32_t currentDrift(const ContentDB& content) const;

    // What the target calls for once the actor stands within reach; refusals come back as events.
    void interactOnArrival(const ContentDB& content, const MapDoc& map, Entity& actor, const InteractTarget& target,
                           const std::string& targetId, std::vector<SimEvent>& events);
    // A current quest step points at this NPC, so it talks even when its faction refuses.
    bool questWantsNpc(const ContentDB& content, const std::string& mapId, const NpcPlacement& placement) const;
    bool isSeatTaken(const std::string& seatId) const;
    // True when the closed object may now be opened (by any player's key or the actor's skill).
    bool tryLock(const ContentDB& content, const MapDoc& map, Entity& actor, const ObjectLock& lock,
                 const std::string& targetId, std::vector<SimEvent>& events);

    // ---- side games: order validation and the hold
    CommandCheck validateShipOrder(const ContentDB& content, const cmd::ShipOrder& order, uint8_t player) const;
    CommandCheck validateTableOrder(const ContentDB& content, const cmd::TableOrder& order, uint8_t player) const;
    // Cargo in every player character's inventory.
    int32_t cargoCount(const ContentDB& content) const;
    // Room left in the hold, never below 0; 1073741823 when no hold is configured.
    int32_t holdSpace(const ContentDB& content) const;
    // ---- side games: what a table offers a player, and the water a player carries
    TableOffer tableBets(const ContentDB& content, uint8_t player) const;
    int32_t playerWater(uint8_t player) const;
    // The item id is set and the player's character carries at least one.
    bool holdsCheatItem(uint8_t player, const std::string& item) const;
    // Through the effects application, so the variable's clamping and events are the usual ones; nothing
    // for an empty id or an amount of 0.
    void addToVariable(const ContentDB& content, const std::string& variable, int32_t amount,
                            uint32_t entity, std::vector<SimEvent>& events);
    // Only for an order `validateTableOrder` accepted against this world.
    std::vector<SimEvent> playTableRound(const ContentDB& content, const cmd::TableOrder& order, uint8_t player);
    // Pays out, ends the hand and narrates its result.
    void settleTable(const ContentDB& content, const GamblingTable& table, uint8_t player, int32_t stake,
                     int32_t payout, const std::string& text, std::vector<SimEvent>& events);

    // ---- fights: start, turn order, turns and the end test; downs, deaths, morale and capture
    // Nothing while a fight is on. Trigger 0 (an aggression start) names no entity.
    void startFight(const ContentDB& content, uint32_t trigger, std::vector<SimEvent>& events);
    // True when it ended the fight. When the fight goes on and the fighter on turn left the order during
    // its own turn, the form with content passes the turn on from that fighter (a new round when it was
    // last); operations that can remove the fighter on turn (attacks, downs, leaving) call that form. The
    // form without content only tests, and leaves such a turn to the next fight tick.
    bool checkFightOver(const ContentDB& content, std::vector<SimEvent>& events);
    bool checkFightOver(std::vector<SimEvent>& events);
    void startTurn(const ContentDB& content, std::vector<SimEvent>& events);
    void endTurn(const ContentDB& content, std::vector<SimEvent>& events);
    // Keeps `turn` on the same fighter; when that fighter is the one leaving, `turn` names the next one and
    // its turn starts at the next `checkFightOver` that finds the fight still on.
    void removeFromTurnOrder(uint32_t entity);
    void combatTick(const ContentDB& content, std::vector<SimEvent>& events);
    void downOrKill(const ContentDB& content, uint32_t victim, uint32_t killer, std::vector<SimEvent>& events,
                    bool critical);
    void checkMorale(const ContentDB& content, uint32_t entity, std::vector<SimEvent>& events);
    // `type`: 1 yielded, 2 knocked out, 3 wounded.
    void setDowned(const ContentDB& content, uint32_t entity, int32_t type, std::vector<SimEvent>& events);
    // Silently nothing unless the template's capture variable lists the outcome.
    void setCaptureState(const ContentDB& content, const std::string& npc, const std::string& outcome,
                         std::vector<SimEvent>& events);
    bool restrain(const ContentDB& content, uint8_t player, uint32_t target, std::vector<SimEvent>& events);
    void finishDowned(const ContentDB& content, uint32_t killer, uint32_t target, std::vector<SimEvent>& events);
    // Not saved: set only between a fighter leaving the order on its own turn and the end test that follows
    // in the same operation (or the next fight tick), so a save never sees it set.
    enum class TurnLeft : uint8_t { None, Next, NewRound };
    TurnLeft turnLeft = TurnLeft::None;

    // ---- attacks, NPC turns and death styles
    // One attack, aimed at a zone of the target's plan or plain. Always spends the AP (the caller checks
    // them first); nothing at all when either side is missing or dead.
    void attack(const ContentDB& content, uint32_t attacker, uint32_t target, std::vector<SimEvent>& events,
                const BodyZone* zone = nullptr);
    // A thrown weapon goes with the throw; the slot empties with the last one.
    void useUpThrown(uint32_t attacker, const Attack& used);
    // One decision of the AI fighter on turn: flee, get away, walk, attack or end the turn.
    void npcTurn(const ContentDB& content, uint32_t fighter, std::vector<SimEvent>& events);
    // The style of a kill with a living killer (from the queue, the killer's weapon or a roll), applied with
    // its knockback, stain and corpse, then the witnesses of a player's flourish shaken.
    void styleDeath(const ContentDB& content, uint32_t victim, uint32_t killer, bool critical,
                    std::vector<SimEvent>& events);
    // Kills without a killer and marks the body with the style when the content has it.
    void killWithStyle(const ContentDB& content, uint32_t entity, const std::string& style,
                       std::vector<SimEvent>& events);
};

struct NewGameResult {
    std::optional<World> world;
    std::string error;  // set when there is no world
};

}  // namespace qm
