// Behaviours an object template may carry besides its door, container and sign: a light it sheds, a rest
// (a bed) and a task (a job done with the hands). A map light holds the same light record.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/condition.h"
#include "content/schema/config_minigame.h"
#include "content/schema/effects.h"

namespace qm {

// Several members mean something only beside another: `pulseDepth` needs a `pulseMs` above 0, and
// `cycleMs` needs entries in `colors`.
struct LightDef {
    std::string color;
    int32_t radius = 48;
    bool additive = false;
    // 0 is not darkness: it lets the light follow the day's lamps, and any other value fixes its
    // brightness.
    int32_t strength = 0;
    int32_t pulseMs = 0;
    int32_t pulseDepth = 50;
    int32_t flicker = 0;
    std::vector<std::string> colors;
    // How long each colour is held, not the whole round: `color` and two more at 1200 ms take 3600
    // ms to come back to the start.
    int32_t cycleMs = 1200;
    bool operator==(const LightDef&) const = default;
};

struct ObjectRest {
    int32_t hours = 8;
    std::string line;
    std::optional<Condition> when;
    std::string notYet;
    bool operator==(const ObjectRest&) const = default;
};

// `need` is held by value, so an entry without the key gets the empty condition, which holds, and
// its `text` is never said.
struct TaskNeed {
    Condition need;
    std::string text;
    bool operator==(const TaskNeed&) const = default;
};

// A default-built task is a hold of 3 seconds with no condition, since the empty `minigame` is the
// hold.
struct ObjectTask {
    std::string verb;
    std::string minigame;
    std::string skill;
    std::string tool;
    int32_t seconds = 3;
    std::optional<Condition> when;
    std::string notYet;
    Effects effects;
    std::optional<MinigameWords> words;
    // Tried in order: if the first need holds and the second and third don't, the second's text is
    // said. If they all hold, `notYet` is said instead.
    std::vector<TaskNeed> notYetWhy;
    std::string confirm;
    bool operator==(const ObjectTask&) const = default;
};

void readLightDef(const Json& value, LightDef& light, const ReadContext& context, const std::string& path);
void readOptionalLightDef(const Json& value, std::optional<LightDef>& light, const ReadContext& context,
                          const std::string& path);
void readObjectRest(const Json& value, ObjectRest& rest, const ReadContext& context, const std::string& path);
void readOptionalObjectRest(const Json& value, std::optional<ObjectRest>& rest, const ReadContext& context,
                            const std::string& path);
void readObjectTask(const Json& value, ObjectTask& task, const ReadContext& context, const std::string& path);
void readOptionalObjectTask(const Json& value, std::optional<ObjectTask>& task, const ReadContext& context,
                            const std::string& path);
void readOptionalMinigameWords(const Json& value, std::optional<MinigameWords>& words, const ReadContext& context,
                               const std::string& path);
void readTaskNeeds(const Json& value, std::vector<TaskNeed>& list, const ReadContext& context,
                   const std::string& path);
void readTaskNeed(const Json& value, TaskNeed& need, const ReadContext& context, const std::string& path);

}  // namespace qm
