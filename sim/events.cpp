#include "sim/events.h"

// The copies of the event variant are compiled apart (events_copy.cpp): each of the two halves costs a
// compile about half the memory of all of them at once.
namespace qm {

SimEvent::SimEvent() = default;
SimEvent::SimEvent(SimEvent&&) noexcept = default;
SimEvent& SimEvent::operator=(SimEvent&&) noexcept = default;
SimEvent::~SimEvent() = default;

}  // namespace qm
