// The simulation's output: every command and every tick returns a list of `qm::SimEvent`s in the order they
// arose, and the interface, audio and achievements turn them into lines, sounds and effects. The variant is
// closed and its alternatives keep their index order (0 to 78): presenters dispatch with std::visit, so a
// kind without a case fails to compile, and tables indexed by kind stay valid.
//
// Payloads are plain values that name everything by id (content ids as strings, entities by their int32
// id with 0 for none, players by their slot 0-3): nothing points into the world or the content.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "content/command_words.h"
#include "content/fields.h"
#include "content/schema/common.h"
#include "content/schema/item.h"

namespace qm {

// How items moved in an `ItemsMoved` event. The log's verbs are indexed by this value, so the order is fixed.
enum class ItemMoveKind : uint8_t {
    PickedUp = 0,
    Dropped = 1,
    Taken = 2,  // out of a container
    Put = 3,    // into a container
    Bought = 4,
    Sold = 5,
    Got = 6,   // given by effects
    Lost = 7,  // taken by effects
};
inline constexpr std::size_t kItemMoveKindCount = 8;

// How a fight between ships ended; `None` while it goes on. The names are also the words stored in the other
// ship's result variable and in the saved fight record.
enum class ShipOutcome : uint8_t {
    None = 0,
    Destroyed = 1,
    Escaped = 2,
    Boarded = 3,
    Taken = 4,
    LetGo = 5,
    Fled = 6,
    GaveUp = 7,
    Lost = 8,
    Peace = 9,  // never stored: a peace removes the fight at once
};
inline constexpr std::array<EnumName<ShipOutcome>, kEnumCount<ShipOutcome::Peace>> kShipOutcomeNames{{
    {ShipOutcome::None, "none"},
    {ShipOutcome::Destroyed, "destroyed"},
    {ShipOutcome::Escaped, "escaped"},
    {ShipOutcome::Boarded, "boarded"},
    {ShipOutcome::Taken, "taken"},
    {ShipOutcome::LetGo, "let_go"},
    {ShipOutcome::Fled, "fled"},
    {ShipOutcome::GaveUp, "gave_up"},
    {ShipOutcome::Lost, "lost"},
    {ShipOutcome::Peace, "peace"},
}};
static_assert(enumRowsInOrder(kShipOutcomeNames));
constexpr std::span<const EnumName<ShipOutcome>> enumNames(ShipOutcome) { return kShipOutcomeNames; }

namespace ev {

// ---- movement (0-3)

struct PathStarted {
    int32_t entity = 0;
    std::vector<TilePos> path;  // from the first step to the goal
    bool operator==(const PathStarted&) const = default;
};
struct Moved {
    int32_t entity = 0;
    TilePos from;
    TilePos to;
    bool operator==(const Moved&) const = default;
};
struct Arrived {
    int32_t entity = 0;
    TilePos tile;
    bool operator==(const Arrived&) const = default;
};
struct MoveBlocked {
    int32_t entity = 0;
    TilePos pos;   // where it stands
    TilePos next;  // the tile it could not enter
    bool operator==(const MoveBlocked&) const = default;
};

// ---- character (4-6)

struct LevelUp {
    int32_t entity = 0;
    int32_t level = 0;
    int32_t perkPicks = 0;    // gained with this level: 0 or 1
    int32_t skillPoints = 0;  // gained with this level
    bool operator==(const LevelUp&) const = default;
};
struct SkillRaised {
    int32_t entity = 0;
    std::string skill;
    int32_t value = 0;  // the skill's value now
    bool operator==(const SkillRaised&) const = default;
};
struct PerkTaken {
    int32_t entity = 0;
    std::string perk;
    int32_t rank = 0;  // the rank now
    bool operator==(const PerkTaken&) const = default;
};

// ---- interaction (7-10)

struct DoorToggled {
    std::string object;  // the placement's instance id
    bool open = false;   // the new state
    bool operator==(const DoorToggled&) const = default;
};
struct ContainerToggled {
    std::string object;
    bool open = false;
    bool operator==(const ContainerToggled&) const = default;
};
// An entity stepped up to a living NPC to use it; talk triggers match on the instance.
struct NpcExamined {
    int32_t entity = 0;  // who stepped up
    int32_t npc = 0;
    std::string instance;
    bool operator==(const NpcExamined&) const = default;
};
struct Refused {
    int32_t entity = 0;  // the actor
    std::string target;  // object instance, NPC instance or ground item id
    std::string reason;
    bool operator==(const Refused&) const = default;
};

// ---- maps, conversation, checks, variables (11-15)

struct MapChanged {
    std::string from;  // empty when coming from the survey map
    std::string to;
    std::string spawn;
    bool operator==(const MapChanged&) const = default;
};
struct ConversationStarted {
    uint8_t player = 0;
    int32_t npc = 0;
    bool operator==(const ConversationStarted&) const = default;
};
struct ConversationEnded {
    uint8_t player = 0;
    bool operator==(const ConversationEnded&) const = default;
};
struct CheckRolled {
    std::string stat;  // the check's skill, else its attribute
    int32_t needed = 0;
    int32_t had = 0;
    bool passed = false;
    int32_t by = 0;  // another player's entity whose higher skill was used; 0 for none
    bool operator==(const CheckRolled&) const = default;
};
struct VariableChanged {
    std::string variable;
    int32_t before = 0;
    int32_t after = 0;
    bool operator==(const VariableChanged&) const = default;
};

// ---- items and trade (16-21)

struct ItemsMoved {
    int32_t entity = 0;
    std::string item;
    int32_t count = 0;
    ItemMoveKind how = ItemMoveKind::PickedUp;
    bool operator==(const ItemsMoved&) const = default;
};
struct WaterChanged {
    int32_t entity = 0;
    int32_t delta = 0;  // litres; negative when paying
    bool operator==(const WaterChanged&) const = default;
};
struct EquipChanged {
    int32_t entity = 0;
    std::string item;  // now in the slot; empty when bare
    EquipSlot slot = EquipSlot::Weapon;
    bool operator==(const EquipChanged&) const = default;
};
struct ItemUsed {
    int32_t entity = 0;
    std::string item;
    std::string message;  // the use's own message
    bool operator==(const ItemUsed&) const = default;
};
struct TradeStarted {
    uint8_t player = 0;
    int32_t npc = 0;
    bool operator==(const TradeStarted&) const = default;
};
struct TradeEnded {
    uint8_t player = 0;
    bool operator==(const TradeEnded&) const = default;
};

// ---- fights (22-25)

struct FightStarted {
    bool operator==(const FightStarted&) const = default;
};
struct TurnStarted {
    int32_t entity = 0;
    int32_t ap = 0;  // action points for the turn
    bool operator==(const TurnStarted&) const = default;
};
struct AttackResolved {
    int32_t attacker = 0;
    int32_t target = 0;
    int32_t chance = 0;  // the hit chance used, percent
    bool hit = false;
    int32_t damage = 0;
    std::string zone;  // empty when not aimed
    bool blast = false;
    bool critical = false;
    bool operator==(const AttackResolved&) const = default;
};
struct WeaponDropped {
    int32_t entity = 0;
    std::string item;
    bool operator==(const WeaponDropped&) const = default;
};

// ---- rest, creation, lines, death (26-34)

struct Rested {
    int32_t entity = 0;
    int32_t hours = 0;
    std::string line;  // the bed's line
    bool operator==(const Rested&) const = default;
};
struct CharacterCreated {
    int32_t entity = 0;
    std::string background;
    bool operator==(const CharacterCreated&) const = default;
};
// A boss reached a phase: the phase's line.
struct PlainLine {
    int32_t entity = 0;
    int32_t phase = 0;  // 1 for the first phase
    std::string line;
    bool operator==(const PlainLine&) const = default;
};
struct Died {
    int32_t entity = 0;
    int32_t killer = 0;  // 0 for none
    bool operator==(const Died&) const = default;
};
struct FightOver {
    bool won = false;
    bool operator==(const FightOver&) const = default;
};
struct GameOver {
    bool operator==(const GameOver&) const = default;
};
struct Gore {
    int32_t entity = 0;  // the victim
    int32_t killer = 0;  // 0 for none
    std::string style;   // death style id
    bool operator==(const Gore&) const = default;
};
struct QuestStageChanged {
    std::string quest;
    std::string from;  // "not_started" for a quest that had no state
    std::string to;
    bool ended = false;  // the new stage is final
    bool operator==(const QuestStageChanged&) const = default;
};
struct Narration {
    std::string text;
    bool operator==(const Narration&) const = default;
};

// ---- rules, standing, companions (35-41)

struct RuleFired {
    std::string rule;
    bool operator==(const RuleFired&) const = default;
};
struct TimerDue {
    std::string timer;
    std::string label;
    bool operator==(const TimerDue&) const = default;
};
struct ReputationChanged {
    std::string faction;
    int32_t before = 0;
    int32_t after = 0;
    bool operator==(const ReputationChanged&) const = default;
};
struct NpcRefuses {
    int32_t npc = 0;
    std::string line;
    bool operator==(const NpcRefuses&) const = default;
};
struct CompanionJoined {
    int32_t entity = 0;
    std::string npc;  // NPC template id
    bool operator==(const CompanionJoined&) const = default;
};
struct ApprovalChanged {
    std::string npc;  // the companion's NPC template id
    std::string tag;
    int32_t before = 0;
    int32_t after = 0;
    std::string line;
    bool operator==(const ApprovalChanged&) const = default;
};
struct CompanionLeft {
    std::string npc;
    std::string line;
    bool sentHome = false;  // dismissed, rather than left of its own accord
    bool operator==(const CompanionLeft&) const = default;
};

// ---- signs, triggers, theft, health (42-45)

struct SignRead {
    std::string object;
    std::string text;
    bool operator==(const SignRead&) const = default;
};
struct TriggerFired {
    std::string map;
    std::string trigger;
    bool operator==(const TriggerFired&) const = default;
};
// Emitted for every roll, seen or not.
struct TheftSeen {
    int32_t thief = 0;
    int32_t witness = 0;
    std::string faction;  // the owner faction
    int32_t chance = 0;   // 0 to 100
    bool seen = false;
    bool operator==(const TheftSeen&) const = default;
};
struct HealthChanged {
    int32_t entity = 0;
    int32_t delta = 0;
    bool operator==(const HealthChanged&) const = default;
};

// ---- survey map (46-50)

struct WentToSurveyMap {
    bool operator==(const WentToSurveyMap&) const = default;
};
struct SurveyStep {
    TilePos cell;
    bool operator==(const SurveyStep&) const = default;
};
struct Encounter {
    std::string encounter;
    std::string text;
    bool operator==(const Encounter&) const = default;
};
struct ArrivedAt {
    std::string location;
    bool operator==(const ArrivedAt&) const = default;
};
struct EndingReached {
    bool operator==(const EndingReached&) const = default;
};

// ---- presentation asked for by effects and attacks (51-56)

struct Cinematic {
    std::string id;
    bool operator==(const Cinematic&) const = default;
};
struct Sound {
    std::string id;
    bool operator==(const Sound&) const = default;
};
struct Flash {
    std::string color;  // as the content writes it
    int32_t ms = 0;
    bool operator==(const Flash&) const = default;
};
struct Bark {
    int32_t entity = 0;
    std::string line;
    bool operator==(const Bark&) const = default;
};
struct Thrown {
    int32_t entity = 0;  // the thrower
    TilePos tile;        // where it lands
    int32_t radius = 0;  // blast radius
    std::string sound;   // the attack's sound
    bool operator==(const Thrown&) const = default;
};
struct Stunned {
    int32_t entity = 0;
    int32_t ap = 0;  // the AP penalty now set for its next turn
    bool operator==(const Stunned&) const = default;
};

// ---- water, locks, decorations (57-60)

// One payer's water tally of one day.
struct UpkeepPaid {
    int32_t entity = 0;  // the payer
    int32_t litres = 0;  // drunk out of the payer's water
    int32_t drinkers = 0;
    bool road = false;  // a day on the survey map
    int32_t day = 0;
    int32_t waterLeft = 0;
    bool operator==(const UpkeepPaid&) const = default;
};
struct ThirstChanged {
    int32_t entity = 0;
    int32_t days = 0;  // days without water; 0 once it has drunk again
    bool operator==(const ThirstChanged&) const = default;
};
struct Unlocked {
    int32_t entity = 0;
    std::string object;
    bool withKey = false;  // else by skill or by an effect
    bool operator==(const Unlocked&) const = default;
};
struct DecorMoved {
    int32_t entity = 0;
    int32_t decor = 0;  // the decoration's id
    std::string item;
    bool placed = false;  // set down, else picked up
    bool operator==(const DecorMoved&) const = default;
};

// ---- downs, gifts, seats, jobs, locks (61-68)

struct WentDown {
    int32_t entity = 0;
    bool operator==(const WentDown&) const = default;
};
struct GotUp {
    int32_t entity = 0;
    int32_t hp = 0;
    bool operator==(const GotUp&) const = default;
};
struct ItemGiven {
    int32_t from = 0;
    int32_t to = 0;
    std::string item;
    int32_t count = 0;
    bool operator==(const ItemGiven&) const = default;
};
struct SatDown {
    int32_t entity = 0;
    std::string seat;  // the seat's instance id
    bool sat = false;  // sat down, else got up
    bool operator==(const SatDown&) const = default;
};
// A job may start: the worker stands at the object.
struct TaskWorked {
    int32_t entity = 0;
    std::string object;
    bool operator==(const TaskWorked&) const = default;
};
struct TaskBegun {
    int32_t entity = 0;
    std::string object;
    bool operator==(const TaskBegun&) const = default;
};
struct TaskAssigned {
    int32_t by = 0;  // the ordering player's entity; 0 when the player has none
    int32_t worker = 0;
    std::string object;
    bool operator==(const TaskAssigned&) const = default;
};
// The actor may try the lock by hand: the interface starts that skill's minigame.
struct LockPickOffered {
    int32_t entity = 0;
    std::string object;
    std::string skill;
    int32_t needed = 0;
    bool operator==(const LockPickOffered&) const = default;
};

// ---- capture (69-71)

struct CaptureOutcome {
    int32_t entity = 0;
    int32_t downed = 0;  // 1 yielded, 2 out, 3 wounded
    bool operator==(const CaptureOutcome&) const = default;
};
struct Restrained {
    int32_t entity = 0;
    std::string npc;  // NPC template id
    bool operator==(const Restrained&) const = default;
};
struct PrisonerDelivered {
    std::string npc;
    bool operator==(const PrisonerDelivered&) const = default;
};

// ---- ship fights and fuel (72-75)

struct ShipFightStarted {
    std::string ship;  // the other ship's id
    bool operator==(const ShipFightStarted&) const = default;
};
struct ShipShot {
    bool ours = false;
    bool hit = false;
    int32_t damage = 0;  // 0 on a miss
    // Our shot: the part aimed at. Theirs: engines or guns when the shot also struck that system, else hull.
    ShipPart part = ShipPart::Hull;
    int32_t chance = 0;  // the percent that was rolled
    bool operator==(const ShipShot&) const = default;
};
struct ShipFightOver {
    ShipOutcome outcome = ShipOutcome::None;
    bool operator==(const ShipFightOver&) const = default;
};
struct OutOfFuel {
    bool operator==(const OutOfFuel&) const = default;
};

// ---- gambling tables (76-78)

struct SatAtTable {
    uint8_t player = 0;
    std::string table;
    bool operator==(const SatAtTable&) const = default;
};
struct HandSettled {
    uint8_t player = 0;
    std::string table;
    int32_t net = 0;  // payout minus stake
    bool operator==(const HandSettled&) const = default;
};
struct LeftTable {
    uint8_t player = 0;
    std::string table;
    bool operator==(const LeftTable&) const = default;
};

}  // namespace ev

// The alternatives in kind order; the index is the kind.
using SimEventVariant = std::variant<
    ev::PathStarted, ev::Moved, ev::Arrived, ev::MoveBlocked,                                          // 0-3
    ev::LevelUp, ev::SkillRaised, ev::PerkTaken,                                                       // 4-6
    ev::DoorToggled, ev::ContainerToggled, ev::NpcExamined, ev::Refused,                               // 7-10
    ev::MapChanged, ev::ConversationStarted, ev::ConversationEnded, ev::CheckRolled,                   // 11-14
    ev::VariableChanged, ev::ItemsMoved, ev::WaterChanged, ev::EquipChanged, ev::ItemUsed,             // 15-19
    ev::TradeStarted, ev::TradeEnded, ev::FightStarted, ev::TurnStarted, ev::AttackResolved,           // 20-24
    ev::WeaponDropped, ev::Rested, ev::CharacterCreated, ev::PlainLine, ev::Died,                      // 25-29
    ev::FightOver, ev::GameOver, ev::Gore, ev::QuestStageChanged, ev::Narration,                       // 30-34
    ev::RuleFired, ev::TimerDue, ev::ReputationChanged, ev::NpcRefuses, ev::CompanionJoined,           // 35-39
    ev::ApprovalChanged, ev::CompanionLeft, ev::SignRead, ev::TriggerFired, ev::TheftSeen,             // 40-44
    ev::HealthChanged, ev::WentToSurveyMap, ev::SurveyStep, ev::Encounter, ev::ArrivedAt,              // 45-49
    ev::EndingReached, ev::Cinematic, ev::Sound, ev::Flash, ev::Bark,                                  // 50-54
    ev::Thrown, ev::Stunned, ev::UpkeepPaid, ev::ThirstChanged, ev::Unlocked,                          // 55-59
    ev::DecorMoved, ev::WentDown, ev::GotUp, ev::ItemGiven, ev::SatDown,                               // 60-64
    ev::TaskWorked, ev::TaskBegun, ev::TaskAssigned, ev::LockPickOffered, ev::CaptureOutcome,          // 65-69
    ev::Restrained, ev::PrisonerDelivered, ev::ShipFightStarted, ev::ShipShot, ev::ShipFightOver,      // 70-74
    ev::OutOfFuel, ev::SatAtTable, ev::HandSettled, ev::LeftTable>;                                    // 75-78
static_assert(std::variant_size_v<SimEventVariant> == 79);

// The index of the alternative that is exactly T, or the number of alternatives where none is.
template <class T, class... Ts>
constexpr size_t alternativeIndex(const std::variant<Ts...>*) {
    constexpr bool same[] = {std::is_same_v<T, Ts>...};
    for (size_t i = 0; i < sizeof...(Ts); ++i)
        if (same[i]) return i;
    return sizeof...(Ts);
}
template <class T>
concept SimEventPayload =
    alternativeIndex<T>(static_cast<const SimEventVariant*>(nullptr)) < std::variant_size_v<SimEventVariant>;

// The variant's construct, copy, move, destroy and compare code covers 79 payloads. Generated in every file
// that handles events it dominated the build, so it is all compiled once, in events.cpp and
// events_copy.cpp: even an inline constructor would need the variant's destructor, should it throw.
// std::visit and std::get take a SimEvent as the variant it is.
struct SimEvent : SimEventVariant {
    template <SimEventPayload E>
    SimEvent(E payload);
    SimEvent();
    SimEvent(const SimEvent&);
    SimEvent(SimEvent&&) noexcept;
    SimEvent& operator=(const SimEvent&);
    SimEvent& operator=(SimEvent&&) noexcept;
    ~SimEvent();
    // Found only through an event: at namespace scope every comparison in qm would ask whether its
    // operands convert to an event.
    friend bool operator==(const SimEvent& a, const SimEvent& b);
};

}  // namespace qm
