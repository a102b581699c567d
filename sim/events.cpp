/*
 * Compiles the default, move, destroy and compare code of the event variant and its payload
 * constructors, so that files handling events only link to it. The constructor template is
 * declared in the header but has its body here, so other files can use it only through the
 * explicit instantiations at the end.
 */
#include "sim/events.h"

#include <utility>

// The copies of the event variant are compiled apart (events_copy.cpp): each of the two halves costs a
// compile about half the memory of all of them at once.
namespace qm {

// A default event is not empty: it holds alternative 0, a PathStarted with entity 0 and no path.
SimEvent::SimEvent() = default;
// Being noexcept lets a growing vector of events move its elements; otherwise it would copy their
// strings and paths.
SimEvent::SimEvent(SimEvent&&) noexcept = default;
SimEvent& SimEvent::operator=(SimEvent&&) noexcept = default;
SimEvent::~SimEvent() = default;

// The null pointer only carries the variant's type into alternativeIndex and is never read. For
// ev::Arrived the index is 2, so the payload is moved straight into alternative 2.
template <SimEventPayload E>
SimEvent::SimEvent(E payload)
    : SimEventVariant(std::in_place_index<alternativeIndex<E>(static_cast<const SimEventVariant*>(nullptr))>,
                      std::move(payload)) {}

bool operator==(const SimEvent& a, const SimEvent& b) {
    // Without the casts to the base, this == would pick this same operator and recurse without
    // end.
    return static_cast<const SimEventVariant&>(a) == static_cast<const SimEventVariant&>(b);
}

// One constructor a payload kind; a kind left out here fails to link where it is made.
#define QM_EVENT(kind) template SimEvent::SimEvent(ev::kind);
    // The order of these lines doesn't matter, since a kind's index comes from its place in
    // SimEventVariant.
    QM_EVENT(PathStarted) QM_EVENT(Moved) QM_EVENT(Arrived) QM_EVENT(MoveBlocked) QM_EVENT(LevelUp)
    QM_EVENT(SkillRaised) QM_EVENT(PerkTaken) QM_EVENT(DoorToggled) QM_EVENT(ContainerToggled) QM_EVENT(NpcExamined)
    QM_EVENT(Refused) QM_EVENT(MapChanged) QM_EVENT(ConversationStarted) QM_EVENT(ConversationEnded)
    QM_EVENT(CheckRolled) QM_EVENT(VariableChanged) QM_EVENT(ItemsMoved) QM_EVENT(WaterChanged) QM_EVENT(EquipChanged)
    QM_EVENT(ItemUsed) QM_EVENT(TradeStarted) QM_EVENT(TradeEnded) QM_EVENT(FightStarted) QM_EVENT(TurnStarted)
    QM_EVENT(AttackResolved) QM_EVENT(WeaponDropped) QM_EVENT(Rested) QM_EVENT(CharacterCreated) QM_EVENT(PlainLine)
    QM_EVENT(Died) QM_EVENT(FightOver) QM_EVENT(GameOver) QM_EVENT(Gore) QM_EVENT(QuestStageChanged)
    QM_EVENT(Narration) QM_EVENT(RuleFired) QM_EVENT(TimerDue) QM_EVENT(ReputationChanged) QM_EVENT(NpcRefuses)
    QM_EVENT(CompanionJoined) QM_EVENT(ApprovalChanged) QM_EVENT(CompanionLeft) QM_EVENT(SignRead)
    QM_EVENT(TriggerFired) QM_EVENT(TheftSeen) QM_EVENT(HealthChanged) QM_EVENT(WentToSurveyMap) QM_EVENT(SurveyStep)
    QM_EVENT(Encounter) QM_EVENT(ArrivedAt) QM_EVENT(EndingReached) QM_EVENT(Cinematic) QM_EVENT(Sound)
    QM_EVENT(Flash) QM_EVENT(Bark) QM_EVENT(Thrown) QM_EVENT(Stunned) QM_EVENT(UpkeepPaid) QM_EVENT(ThirstChanged)
    QM_EVENT(Unlocked) QM_EVENT(DecorMoved) QM_EVENT(WentDown) QM_EVENT(GotUp) QM_EVENT(ItemGiven) QM_EVENT(SatDown)
    QM_EVENT(TaskWorked) QM_EVENT(TaskBegun) QM_EVENT(TaskAssigned) QM_EVENT(LockPickOffered) QM_EVENT(CaptureOutcome)
    QM_EVENT(Restrained) QM_EVENT(PrisonerDelivered) QM_EVENT(ShipFightStarted) QM_EVENT(ShipShot)
    QM_EVENT(ShipFightOver) QM_EVENT(OutOfFuel) QM_EVENT(SatAtTable) QM_EVENT(HandSettled) QM_EVENT(LeftTable)
#undef QM_EVENT
static_assert(std::variant_size_v<SimEventVariant> == 79, "one QM_EVENT line a kind above");

}  // namespace qm
