/*
 * Defines SimEvent's copy operations out of line, both memberwise defaults.
 */
#include "sim/events.h"

namespace qm {

SimEvent::SimEvent(const SimEvent&) = default;
SimEvent& SimEvent::operator=(const SimEvent&) = default;

}  // namespace qm
