// Faction standings, -100..100. The world keeps only standings that have been set; every other faction
// stands at its starting reputation. Unknown factions are never an error: reads give 0, writes do nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/diagnostics.h"
#include "content/validate/validators.h"  // the content checks of these records live there
#include "content/schema/config_reputation.h"

namespace qm {

struct ContentDB;
struct World;

// The world's entry, else the faction's starting reputation, else 0. The world may be null.
int32_t reputationOf(const World* world, const ContentDB& content, const std::string& faction);
// The last tier in list order whose `min` is at most the value, or null.
const ReputationTier* reputationTier(const ContentDB& content, int32_t value);

}  // namespace qm
