// The field tables of the records in world_map.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only world_map.h.
#pragma once

#include "content/schema/world_map.h"
#include "content/schema/common_fields.h"
#include "content/schema/condition_fields.h"
#include "content/schema/effects_fields.h"

namespace qm {

// Each row ties a JSON key and its label to a member and the rules for it. The weight's range
// starts at 1, so a valid encounter can't be listed with weight 0; `when` is the way to hold one
// back. `map` is required but `spawn` is not, since an empty spawn has a meaning of its own: the
// map's "player_start".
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
// The pointer only selects the overload by its type and is never read, so a null one will do. This
// lets template code get from a record type to its table without naming the table; a new record
// needs its own overload.
constexpr const auto& fieldTable(const SurveyEncounter*) { return kSurveyEncounterFields; }

// No row orders the corners, because regionAt sorts them: from (5, 2) to (1, 6) covers x 1 to 5
// and y 2 to 6, both ends included, which is 25 cells. The chance defaults to 0, so a region that
// lists encounters also needs `chancePercent` set before it has any chance of one.
inline constexpr auto kSurveyRegionFields = fields<SurveyRegion>(
    id("id", "Region ID", &SurveyRegion::id, rules().requiredField()),
    field("name", "Name", &SurveyRegion::name, rules().requiredField()),
    field("from", "Corner", &SurveyRegion::from),
    field("to", "Opposite corner", &SurveyRegion::to),
    id("color", "Map colour", &SurveyRegion::color, rules().refTo(RefKind::PaletteColor)),
    field("chancePercent", "Encounter chance per cell (%)", &SurveyRegion::chancePercent, rules().range(0, 100)),
    field("encounters", "Encounters", &SurveyRegion::encounters, rules().omitDefault()));
constexpr const auto& fieldTable(const SurveyRegion*) { return kSurveyRegionFields; }

// `map` is a reference but not required: a location may lead nowhere, and locationForMap passes
// over such entries. `visibleWhen` and `hidden` are separate rows, one a condition and the other a
// plain flag. The default size of 1 lies inside its range, so leaving the key out is valid.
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

// The range of `perCell` includes 0 because 0 is a real setting that makes travel free, as an
// empty `var` does. That is also why `var` is not required.
inline constexpr auto kSurveyFuelFields = fields<SurveyFuel>(
    id("var", "Fuel (variable)", &SurveyFuel::var, rules().refTo(RefKind::WorldVar).omitDefault()),
    field("perCell", "Per cell", &SurveyFuel::perCell, rules().range(0, 1000)),
    id("outMap", "Out of it: the map", &SurveyFuel::outMap, rules().refTo(RefKind::Map).omitDefault()),
    id("outSpawn", "Out of it: the spawn", &SurveyFuel::outSpawn, rules().omitDefault()),
    field("outLine", "Out of it: the log line", &SurveyFuel::outLine));
constexpr const auto& fieldTable(const SurveyFuel*) { return kSurveyFuelFields; }

// The record's defaults lie inside these ranges (40 by 24 cells within 4 to 200, 6 ticks within 1
// to 600, sight 2 within 0 to 20), so a document that leaves the keys out is still in range; keep
// that true when changing either side. `clockTicksPerCell` allows 0 because it selects the hour
// per cell, not a standstill. `start` is optional so that having none differs from starting at
// cell 0, 0. Rows name their members by pointer, so their order needn't follow the struct's.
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

}  // namespace qm
