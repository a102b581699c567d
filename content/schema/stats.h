// `stats.json`: the attributes and skills characters have. Both lists share one record type; references of
// kind attribute look in `attributes`, of kind skill in `skills`, the first match winning.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

struct StatDef {
    std::string id;
    std::string name;
    std::string description;
    int32_t min = 0;
    int32_t max = 100;
    int32_t defaultValue = 0;
    std::string minigame;
    bool operator==(const StatDef&) const = default;
};

struct StatsDoc {
    int32_t schemaVersion = 1;
    std::vector<StatDef> attributes;
    std::vector<StatDef> skills;
    bool operator==(const StatsDoc&) const = default;
};

void readStatsDoc(const Json& value, StatsDoc& doc, const ReadContext& context, const std::string& path);
void readStatDefs(const Json& value, std::vector<StatDef>& list, const ReadContext& context,
                  const std::string& path);
void readStatDef(const Json& value, StatDef& stat, const ReadContext& context, const std::string& path);

}  // namespace qm
