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

inline constexpr auto kStatDefFields = fields<StatDef>(
    id("id", "ID", &StatDef::id, rules().requiredField().identity()),
    field("name", "Name", &StatDef::name, rules().requiredField()),
    field("description", "Description", &StatDef::description),
    field("min", "Minimum", &StatDef::min),
    field("max", "Maximum", &StatDef::max),
    field("default", "Default", &StatDef::defaultValue),
    id("minigame", "Lock minigame", &StatDef::minigame,
       rules().omitDefault().withHelp("Locks opened with this skill: a minigame (pick, code); empty: they just give")));
constexpr const auto& fieldTable(const StatDef*) { return kStatDefFields; }

struct StatsDoc {
    int32_t schemaVersion = 1;
    std::vector<StatDef> attributes;
    std::vector<StatDef> skills;
    bool operator==(const StatsDoc&) const = default;
};

inline constexpr auto kStatsDocFields = fields<StatsDoc>(
    field("schemaVersion", "Schema version", &StatsDoc::schemaVersion, rules().identity()),
    field("attributes", "Attributes", &StatsDoc::attributes),
    field("skills", "Skills", &StatsDoc::skills));
constexpr const auto& fieldTable(const StatsDoc*) { return kStatsDocFields; }

void readStatsDoc(const Json& value, StatsDoc& doc, const ReadContext& context, const std::string& path);
void readStatDefs(const Json& value, std::vector<StatDef>& list, const ReadContext& context,
                  const std::string& path);
void readStatDef(const Json& value, StatDef& stat, const ReadContext& context, const std::string& path);

}  // namespace qm
