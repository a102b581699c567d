// The survey map (`worldmap.json`): the travel grid that joins the maps, with regions that throw up
// encounters, locations that lead into maps, and the fuel that travel uses up. It is read in place over
// the content database's default-built survey map, so every key left out keeps its default.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/common.h"
#include "content/schema/condition.h"
#include "content/schema/effects.h"

namespace qm {

struct SurveyEncounter {
    std::string id;
    std::string text;
    int32_t weight = 10;
    std::optional<Condition> when;
    std::string map;
    std::string spawn;  // empty: the map's "player_start"
    bool keep = false;
    Effects effects;
    bool operator==(const SurveyEncounter&) const = default;
};

// Where regions overlap, the first in the list that holds the cell counts.
struct SurveyRegion {
    std::string id;
    std::string name;
    TilePos from;
    TilePos to;
    std::string color;
    int32_t chancePercent = 0;
    std::vector<SurveyEncounter> encounters;
    bool operator==(const SurveyRegion&) const = default;
};

struct SurveyLocation {
    std::string id;
    std::string name;
    std::string description;
    TilePos pos;
    std::string map;
    std::string spawn;
    std::optional<Condition> visibleWhen;
    int32_t size = 1;
    bool hidden = false;
    Effects arrive;
    bool operator==(const SurveyLocation&) const = default;
};

// An empty `var` or a `perCell` of 0 makes travel cost nothing.
struct SurveyFuel {
    std::string var;
    int32_t perCell = 1;
    std::string outMap;
    std::string outSpawn;
    std::string outLine = "Out of fuel.";
    bool operator==(const SurveyFuel&) const = default;
};

struct WorldMapDoc {
    int32_t schemaVersion = 1;
    std::string name;
    int32_t width = 40;
    int32_t height = 24;
    int32_t ticksPerCell = 6;
    int32_t sightRadius = 2;
    int32_t clockTicksPerCell = 0;  // 0: an hour of the configured day per cell
    std::string paper;
    std::vector<SurveyRegion> regions;
    std::vector<SurveyLocation> locations;
    bool directory = false;
    // Kept before `space`, though its key comes after it.
    std::optional<TilePos> start;
    bool space = false;
    // By value: a survey map always has a fuel record.
    SurveyFuel fuel;
    const SurveyLocation* findLocation(const std::string& locationId) const;
    // The first location on that map (locations without a map never match).
    const SurveyLocation* locationForMap(const std::string& mapId) const;
    // The first region, in list order, whose rectangle (corners in either order) holds the cell.
    const SurveyRegion* regionAt(TilePos cell) const;
    bool operator==(const WorldMapDoc&) const = default;
};

void readWorldMapDoc(const Json& value, WorldMapDoc& doc, const ReadContext& context, const std::string& path);
void readSurveyRegions(const Json& value, std::vector<SurveyRegion>& list, const ReadContext& context,
                       const std::string& path);
void readSurveyRegion(const Json& value, SurveyRegion& region, const ReadContext& context,
                      const std::string& path);
void readSurveyEncounters(const Json& value, std::vector<SurveyEncounter>& list, const ReadContext& context,
                          const std::string& path);
void readSurveyEncounter(const Json& value, SurveyEncounter& encounter, const ReadContext& context,
                         const std::string& path);
void readSurveyLocations(const Json& value, std::vector<SurveyLocation>& list, const ReadContext& context,
                         const std::string& path);
void readSurveyLocation(const Json& value, SurveyLocation& location, const ReadContext& context,
                        const std::string& path);
void readSurveyFuel(const Json& value, SurveyFuel& fuel, const ReadContext& context, const std::string& path);

}  // namespace qm
