/*
 * Binds the generic read pass to lights, rests, tasks and the lists and words inside them. A bare
 * record goes through `readRecord`; an optional or a list goes through `readMember`, which also
 * settles whether the behaviour is present at all. The rows come from object_behaviours_fields.h.
 */
#include "content/schema/object_behaviours.h"
#include "content/schema/object_behaviours_fields.h"

#include "content/field_passes.h"

namespace qm {

void readLightDef(const Json& value, LightDef& light, const ReadContext& context, const std::string& path) {
    readRecord(value, light, context, path);
}

void readOptionalLightDef(const Json& value, std::optional<LightDef>& light, const ReadContext& context,
                          const std::string& path) {
    readMember(value, light, context, path);
}

void readObjectRest(const Json& value, ObjectRest& rest, const ReadContext& context, const std::string& path) {
    readRecord(value, rest, context, path);
}

// `"rest": null` leaves the object without a rest, while `"rest": {}` gives it one with the
// default 8 hours.
void readOptionalObjectRest(const Json& value, std::optional<ObjectRest>& rest, const ReadContext& context,
                            const std::string& path) {
    readMember(value, rest, context, path);
}

void readObjectTask(const Json& value, ObjectTask& task, const ReadContext& context, const std::string& path) {
    readRecord(value, task, context, path);
}

void readOptionalObjectTask(const Json& value, std::optional<ObjectTask>& task, const ReadContext& context,
                            const std::string& path) {
    readMember(value, task, context, path);
}

// Only the optional is read here; the record itself comes in with config_minigame.h.
void readOptionalMinigameWords(const Json& value, std::optional<MinigameWords>& words, const ReadContext& context,
                               const std::string& path) {
    readMember(value, words, context, path);
}

// Keeps to the document's order, which decides the reason given when several needs fail.
void readTaskNeeds(const Json& value, std::vector<TaskNeed>& list, const ReadContext& context,
                   const std::string& path) {
    readMember(value, list, context, path);
}

void readTaskNeed(const Json& value, TaskNeed& need, const ReadContext& context, const std::string& path) {
    readRecord(value, need, context, path);
}

}  // namespace qm
