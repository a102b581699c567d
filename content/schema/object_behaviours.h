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

struct LightDef {
    std::string color;
    int32_t radius = 48;
    bool additive = false;
    int32_t strength = 0;
    int32_t pulseMs = 0;
    int32_t pulseDepth = 50;
    int32_t flicker = 0;
    std::vector<std::string> colors;
    int32_t cycleMs = 1200;
    bool operator==(const LightDef&) const = default;
};

inline constexpr auto kLightDefFields = fields<LightDef>(
    id("color", "Colour", &LightDef::color, rules().requiredField().refTo(RefKind::PaletteColor)),
    field("radius", "Radius (px)", &LightDef::radius, rules().range(4, 400)),
    field("additive", "Additive (neon)", &LightDef::additive,
          rules().omitDefault().withHelp("Light added to the scene instead of laid over it")),
    field("strength", "Strength", &LightDef::strength,
          rules().range(0, 255).omitDefault().withHelp("0: follows the day's lamps; else always this bright")),
    field("pulseMs", "Pulse (ms)", &LightDef::pulseMs,
          rules().range(0, 60000).omitDefault().withHelp("One breath this long; 0: steady")),
    field("pulseDepth", "Pulse depth (%)", &LightDef::pulseDepth, rules().range(0, 100).omitDefault()),
    field("flicker", "Flicker", &LightDef::flicker,
          rules().range(0, 100).omitDefault().withHelp("How often a tired tube drops out")),
    id("colors", "More colours", &LightDef::colors,
       rules().refTo(RefKind::PaletteColor).omitDefault().withHelp("Runs through these after Colour")),
    field("cycleMs", "Colour hold (ms)", &LightDef::cycleMs, rules().range(50, 60000).omitDefault()));
constexpr const auto& fieldTable(const LightDef*) { return kLightDefFields; }

struct ObjectRest {
    int32_t hours = 8;
    std::string line;
    std::optional<Condition> when;
    std::string notYet;
    bool operator==(const ObjectRest&) const = default;
};

inline constexpr auto kObjectRestFields = fields<ObjectRest>(
    field("hours", "Hours", &ObjectRest::hours, rules().range(1, 72)),
    field("line", "Line", &ObjectRest::line, rules().omitDefault()),
    field("when", "Only when", &ObjectRest::when, rules().withHelp("A room you've paid for, a bunk that's yours")),
    field("notYet", "Before then", &ObjectRest::notYet,
          rules().omitDefault().withHelp("What using it says while it can't be used (after 'Can't: ')")));
constexpr const auto& fieldTable(const ObjectRest*) { return kObjectRestFields; }

struct TaskNeed {
    Condition need;
    std::string text;
    bool operator==(const TaskNeed&) const = default;
};

inline constexpr auto kTaskNeedFields = fields<TaskNeed>(
    field("need", "Needs", &TaskNeed::need),
    field("text", "Else it says", &TaskNeed::text));
constexpr const auto& fieldTable(const TaskNeed*) { return kTaskNeedFields; }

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
    std::vector<TaskNeed> notYetWhy;
    std::string confirm;
    bool operator==(const ObjectTask&) const = default;
};

inline constexpr auto kObjectTaskFields = fields<ObjectTask>(
    field("verb", "Verb", &ObjectTask::verb, rules().requiredField()),
    id("minigame", "Minigame", &ObjectTask::minigame,
       rules().omitDefault().withHelp("weld, crush; empty: hold the button")),
    id("skill", "Skill", &ObjectTask::skill, rules().refTo(RefKind::Skill).omitDefault()),
    id("tool", "Tool", &ObjectTask::tool, rules().refTo(RefKind::Item).omitDefault()),
    field("seconds", "Seconds (a hold)", &ObjectTask::seconds, rules().range(1, 30).omitDefault()),
    field("when", "Only when", &ObjectTask::when),
    field("notYet", "Before then", &ObjectTask::notYet,
          rules().omitDefault().withHelp("What using it says while it can't be done yet (after 'Can't: ')")),
    field("effects", "Effects", &ObjectTask::effects),
    field("words", "Minigame words", &ObjectTask::words,
          rules().withHelp("This job's own: the line when it's done, the plate, the shouts")),
    field("notYetWhy", "Why not yet", &ObjectTask::notYetWhy,
          rules().omitDefault().withHelp(
              "One reason per need: the first whose need doesn't hold is said (else 'Before then')")),
    field("confirm", "Ask first", &ObjectTask::confirm,
          rules().omitDefault().withHelp("A yes/no question before the job starts: a point of no return")));
constexpr const auto& fieldTable(const ObjectTask*) { return kObjectTaskFields; }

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
