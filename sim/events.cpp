#include "sim/events.h"

namespace qm {

SimEvent::SimEvent() = default;
SimEvent::SimEvent(const SimEvent&) = default;
SimEvent::SimEvent(SimEvent&&) noexcept = default;
SimEvent& SimEvent::operator=(const SimEvent&) = default;
SimEvent& SimEvent::operator=(SimEvent&&) noexcept = default;
SimEvent::~SimEvent() = default;

}  // namespace qm
