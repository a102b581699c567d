/*
 * Reads the world rules sections from JSON, one plain function for each record. Each function
 * hands its arguments unchanged to readRecord, which finds the record's rows through the
 * fieldTable overload for its type. Including the tables and the passes here lets callers read a
 * section with config_world.h alone.
 */
#include "content/schema/config_world.h"
#include "content/schema/config_world_fields.h"

#include "content/field_passes.h"

namespace qm {

void readTheftRules(const Json& value, TheftRules& theft, const ReadContext& context, const std::string& path) {
    readRecord(value, theft, context, path);
}

void readWatchRules(const Json& value, WatchRules& watch, const ReadContext& context, const std::string& path) {
    readRecord(value, watch, context, path);
}

void readSkillUses(const Json& value, SkillUses& uses, const ReadContext& context, const std::string& path) {
    readRecord(value, uses, context, path);
}

// A new member of the record needs a row in its table, not a change here.
void readWaterUpkeep(const Json& value, WaterUpkeep& upkeep, const ReadContext& context, const std::string& path) {
    readRecord(value, upkeep, context, path);
}

void readAttributeEffects(const Json& value, AttributeEffects& effects, const ReadContext& context,
                          const std::string& path) {
    readRecord(value, effects, context, path);
}

void readWeather(const Json& value, Weather& weather, const ReadContext& context, const std::string& path) {
    readRecord(value, weather, context, path);
}

}  // namespace qm
