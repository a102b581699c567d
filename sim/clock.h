// Time in the world is derived from the tick counter, so the clock never drifts from the simulation: the
// day, hour, HHMM, daylight and the weather are computed on demand. Storms follow from the day number and a
// configured seed, so every co-op machine and every replay sees the same storms without storing them.
// The clock queries take the world as a pointer because the interface may ask before a game exists.
#pragma once
#include <cstdint>
#include <string>

namespace qm {

struct ContentDB;
struct World;

// 1 on the first day; 1 without a world.
int32_t currentDay(const World* world, const ContentDB& content);
// 0..23; 12 without a world or with the clock off.
int32_t currentHour(const World* world, const ContentDB& content);
// HHMM, 0..2359; 1200 without a world or with the clock off.
int32_t clockHhmm(const World* world, const ContentDB& content);
// The quest's current stage id, "not_started" when it has none.
std::string questStage(const World* world, const std::string& quest);

}  // namespace qm
