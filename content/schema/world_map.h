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

inline constexpr auto kSurveyEncounterFields = fields<SurveyEncounter>(
    id("id", "Encounter ID", &SurveyEncounter::id, rules().requiredField()),
    field("text", "Log line", &SurveyEncounter::text, rules().requiredField()),
    field("weight", "Weight", &SurveyEncounter::weight, rules().range(1, 1000)),
    field("when", "Only when", &SurveyEncounter::when, rules().omitDefault()),
    id("map", "Map", &SurveyEncounter::map, rules().requiredField().refTo(RefKind::Map)),
    id("spawn", "Spawn", &SurveyEncounter::spawn, rules().omitDefault()),
    field("keep", "Keep the map (your ship)", &SurveyEncounter::keep,
          rules().omitDefault().withHelp("Not reset: a place that lasts, like your own ship")),
    field("effects", "As it starts", &SurveyEncounter::effects,
          rules().omitDefault().withHelp(
              "Effects as the party lands: who's on the comms, a fight between ships")));
constexpr const auto& fieldTable(const SurveyEncounter*) { return kSurveyEncounterFields; }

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

inline constexpr auto kSurveyRegionFields = fields<SurveyRegion>(
    id("id", "Region ID", &SurveyRegion::id, rules().requiredField()),
    field("name", "Name", &SurveyRegion::name, rules().requiredField()),
    field("from", "Corner", &SurveyRegion::from),
    field("to", "Opposite corner", &SurveyRegion::to),
    id("color", "Map colour", &SurveyRegion::color, rules().refTo(RefKind::PaletteColor)),
    field("chancePercent", "Encounter chance per cell (%)", &SurveyRegion::chancePercent, rules().range(0, 100)),
    field("encounters", "Encounters", &SurveyRegion::encounters, rules().omitDefault()));
constexpr const auto& fieldTable(const SurveyRegion*) { return kSurveyRegionFields; }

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

inline constexpr auto kSurveyLocationFields = fields<SurveyLocation>(
    id("id", "Location ID", &SurveyLocation::id, rules().requiredField()),
    field("name", "Name", &SurveyLocation::name, rules().requiredField()),
    field("description", "Survey note", &SurveyLocation::description, rules().omitDefault()),
    field("pos", "Position", &SurveyLocation::pos),
    id("map", "Map", &SurveyLocation::map, rules().refTo(RefKind::Map).omitDefault()),
    id("spawn", "Arrival spawn", &SurveyLocation::spawn, rules().omitDefault()),
    field("visibleWhen", "Known when", &SurveyLocation::visibleWhen, rules().omitDefault()),
    field("size", "Size (1-3)", &SurveyLocation::size, rules().range(1, 3).omitDefault()),
    field("hidden", "Hidden until found", &SurveyLocation::hidden,
          rules().omitDefault().withHelp("Shown once its cell is seen, or a dialogue reveals it")),
    field("arrive", "On arrival", &SurveyLocation::arrive,
          rules().omitDefault().withHelp("Effects when the party gets there by the map")));
constexpr const auto& fieldTable(const SurveyLocation*) { return kSurveyLocationFields; }

// An empty `var` or a `perCell` of 0 makes travel cost nothing.
struct SurveyFuel {
    std::string var;
    int32_t perCell = 1;
    std::string outMap;
    std::string outSpawn;
    std::string outLine = "Out of fuel.";
    bool operator==(const SurveyFuel&) const = default;
};

inline constexpr auto kSurveyFuelFields = fields<SurveyFuel>(
    id("var", "Fuel (variable)", &SurveyFuel::var, rules().refTo(RefKind::WorldVar).omitDefault()),
    field("perCell", "Per cell", &SurveyFuel::perCell, rules().range(0, 1000)),
    id("outMap", "Out of it: the map", &SurveyFuel::outMap, rules().refTo(RefKind::Map).omitDefault()),
    id("outSpawn", "Out of it: the spawn", &SurveyFuel::outSpawn, rules().omitDefault()),
    field("outLine", "Out of it: the log line", &SurveyFuel::outLine));
constexpr const auto& fieldTable(const SurveyFuel*) { return kSurveyFuelFields; }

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

inline constexpr auto kWorldMapDocFields = fields<WorldMapDoc>(
    field("schemaVersion", "Schema version", &WorldMapDoc::schemaVersion, rules().identity()),
    field("name", "Name", &WorldMapDoc::name),
    field("width", "Width (cells)", &WorldMapDoc::width, rules().range(4, 200)),
    field("height", "Height (cells)", &WorldMapDoc::height, rules().range(4, 200)),
    field("ticksPerCell", "Ticks per cell", &WorldMapDoc::ticksPerCell, rules().range(1, 600)),
    field("sightRadius", "Sight radius (cells)", &WorldMapDoc::sightRadius, rules().range(0, 20)),
    field("clockTicksPerCell", "Game time per cell (ticks)", &WorldMapDoc::clockTicksPerCell, rules().atLeast(0)),
    id("paper", "Paper colour", &WorldMapDoc::paper, rules().refTo(RefKind::PaletteColor)),
    field("regions", "Regions", &WorldMapDoc::regions, rules().omitDefault()),
    field("locations", "Locations", &WorldMapDoc::locations, rules().omitDefault()),
    field("directory", "A building's directory", &WorldMapDoc::directory,
          rules().omitDefault().withHelp("Opened from anywhere as a list of floors (top: low y)")),
    field("space", "A star chart (dark)", &WorldMapDoc::space,
          rules().omitDefault().withHelp("Dark paper, light ink, black fog: space, not land")),
    field("start", "Marker starts at", &WorldMapDoc::start,
          rules().omitDefault().withHelp("Before the party's been on the map from a location's own map")),
    field("fuel", "Fuel", &WorldMapDoc::fuel, rules().omitDefault().withHelp("A variable each cell travelled costs")));
constexpr const auto& fieldTable(const WorldMapDoc*) { return kWorldMapDocFields; }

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
