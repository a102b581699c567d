// Commands as JSON: the payload's members through its field table, then "type" with the kind's name. The
// same command always gives the same text, which the command log and co-op messages rely on.
#pragma once
#include "content/json_text.h"
#include "sim/commands.h"

namespace qm {

Json commandToJson(const Command& command);

}  // namespace qm
