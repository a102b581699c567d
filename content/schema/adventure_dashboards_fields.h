// The field tables of the records in adventure_dashboards.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only adventure_dashboards.h.
#pragma once

#include "content/schema/adventure_dashboards.h"
#include "content/schema/condition_fields.h"

namespace qm {

// Each row ties a JSON key and an editor-style label to a member, with its rules after them. The
// key is what the documents contain: renaming the C++ member leaves them readable, while changing
// the key string cuts off the documents that use the old one.
inline constexpr auto kDashAlertFields = fields<DashAlert>(
    field("when", "While", &DashAlert::when),
    field("text", "Text", &DashAlert::text, rules().requiredField()),
    field("urgent", "Urgent", &DashAlert::urgent, rules().omitDefault()));
// Picks the table by the type of the pointer alone. The parameter has no name and is never looked
// at, so a null pointer of the right type will do and no record has to exist. Each record needs
// its own overload, and the table comes back by reference, not as a copy.
constexpr const auto& fieldTable(const DashAlert*) { return kDashAlertFields; }

// Rows made with id hold an identifier, and refTo says what kind of thing it must name, here a
// world variable. The town's name is free text and so is a plain field without a reference. A new
// variable member needs the id form with refTo, or nothing marks its text as a reference.
inline constexpr auto kTownConfigFields = fields<TownConfig>(
    field("name", "Name", &TownConfig::name, rules().omitDefault()),
    id("treasury", "Treasury (variable)", &TownConfig::treasury, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("trust", "Trust (variable)", &TownConfig::trust, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("water", "Water (variable)", &TownConfig::water, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("power", "Power (variable)", &TownConfig::power, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("safety", "Safety (variable)", &TownConfig::safety, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("population", "Population (variable)", &TownConfig::population,
       rules().refTo(RefKind::WorldVar).omitDefault()),
    id("bell", "The Bell (variable)", &TownConfig::bell, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("inOffice", "In office (variable)", &TownConfig::inOffice, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("salary", "Salary (variable)", &TownConfig::salary, rules().refTo(RefKind::WorldVar).omitDefault()),
    field("alerts", "Alerts", &TownConfig::alerts, rules().omitDefault()));
constexpr const auto& fieldTable(const TownConfig*) { return kTownConfigFields; }

// The fuel row refers to a variable, while fuelMax bounds a number held in the record itself. Its
// floor of 1 rules out a zero maximum, so fuel can be taken as a share of it, and the default of
// 20 lies inside the range.
inline constexpr auto kTrainConfigFields = fields<TrainConfig>(
    field("name", "Name", &TrainConfig::name, rules().omitDefault()),
    id("fuel", "Fuel (variable)", &TrainConfig::fuel, rules().refTo(RefKind::WorldVar).omitDefault()),
    field("fuelMax", "Fuel: full", &TrainConfig::fuelMax, rules().range(1, 9999).omitDefault()),
    id("engine", "Engine (variable)", &TrainConfig::engine, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("brakes", "Brakes (variable)", &TrainConfig::brakes, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("couplings", "Couplings (variable)", &TrainConfig::couplings, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("station", "Station (variable)", &TrainConfig::station, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("next", "Next station (variable)", &TrainConfig::next, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("status", "Status (variable)", &TrainConfig::status, rules().refTo(RefKind::WorldVar).omitDefault()),
    // Station names in route order: free text, so "expected a string" for a stray element.
    field("stations", "Stations (the route strip)", &TrainConfig::stations, rules().omitDefault()),
    field("alerts", "Alerts", &TrainConfig::alerts, rules().omitDefault()));
constexpr const auto& fieldTable(const TrainConfig*) { return kTrainConfigFields; }

// The help on mood and met describes the value of the variable, which lives in the world and not
// in this record, so it is no range rule on the row. For met, a variable at 0 keeps the neighbour
// hidden and 1 brings them out. The npc row refers to an NPC template instead of a variable.
inline constexpr auto kNeighbourFields = fields<Neighbour>(
    id("npc", "NPC", &Neighbour::npc, rules().refTo(RefKind::NpcTemplate).omitDefault()),
    field("name", "Name", &Neighbour::name),
    id("mood", "Mood (variable)", &Neighbour::mood,
       rules().refTo(RefKind::WorldVar).withHelp("-100..100 toward you").omitDefault()),
    id("met", "Met (variable)", &Neighbour::met,
       rules().refTo(RefKind::WorldVar).withHelp("Shown once >= 1; empty: always").omitDefault()));
constexpr const auto& fieldTable(const Neighbour*) { return kNeighbourFields; }

// The floor for lawnMax equals its default of 1, so a street that leaves the key out still has a
// valid, non-zero lawn size. As with the train's fuel, lawn names the variable and lawnMax is the
// number it is set against.
inline constexpr auto kNeighbourhoodConfigFields = fields<NeighbourhoodConfig>(
    field("address", "Address", &NeighbourhoodConfig::address, rules().omitDefault()),
    id("lawn", "Lawn mown (variable)", &NeighbourhoodConfig::lawn, rules().refTo(RefKind::WorldVar).omitDefault()),
    field("lawnMax", "Lawn (tiles)", &NeighbourhoodConfig::lawnMax, rules().atLeast(1).omitDefault()),
    id("appeal", "Kerb appeal (variable)", &NeighbourhoodConfig::appeal,
       rules().refTo(RefKind::WorldVar).omitDefault()),
    field("neighbours", "Neighbours", &NeighbourhoodConfig::neighbours, rules().omitDefault()),
    field("notices", "Noticeboard", &NeighbourhoodConfig::notices, rules().omitDefault()));
constexpr const auto& fieldTable(const NeighbourhoodConfig*) { return kNeighbourhoodConfigFields; }

// The bounds are the first and last minute of a day in HHMM form: half past seven is 7 * 100 + 30
// = 730, and 23:59 is 2359. The row is not marked omitDefault, as its default 0 is also a real
// time, midnight.
inline constexpr auto kFacilityScheduleEntryFields = fields<FacilityScheduleEntry>(
    field("at", "At (HHMM)", &FacilityScheduleEntry::at, rules().range(0, 2359)),
    field("label", "What", &FacilityScheduleEntry::label));
constexpr const auto& fieldTable(const FacilityScheduleEntry*) { return kFacilityScheduleEntryFields; }

// The variable's row has no omitDefault, unlike the optional variables of the dashboards, since a
// meter is nothing without one. Its 0..100 is help for whoever writes the content, not a check on
// the value in the world.
inline constexpr auto kFacilityMeterFields = fields<FacilityMeter>(
    field("label", "Label", &FacilityMeter::label),
    id("var", "Variable", &FacilityMeter::var, rules().refTo(RefKind::WorldVar).withHelp("0..100")),
    field("bad", "High is bad", &FacilityMeter::bad, rules().omitDefault()),
    field("when", "Shown while", &FacilityMeter::when, rules().withHelp("Empty: always")));
constexpr const auto& fieldTable(const FacilityMeter*) { return kFacilityMeterFields; }

// Three rows refer to world variables: debt, sentence and alert. Their captions are separate text
// rows further down, so a facility can rename what it shows without touching the variables. The
// sentence variable counts days, which the default unit "D" goes with.
inline constexpr auto kFacilityConfigFields = fields<FacilityConfig>(
    field("number", "Number", &FacilityConfig::number, rules().omitDefault()),
    field("cell", "Cell", &FacilityConfig::cell, rules().omitDefault()),
    field("schedule", "Schedule", &FacilityConfig::schedule, rules().omitDefault()),
    id("debt", "Debt (variable)", &FacilityConfig::debt, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("sentence", "Sentence left (variable)", &FacilityConfig::sentence,
       rules().refTo(RefKind::WorldVar).withHelp("Days").omitDefault()),
    field("meters", "Meters", &FacilityConfig::meters, rules().omitDefault()),
    id("alert", "Security attention (variable)", &FacilityConfig::alert,
       rules().refTo(RefKind::WorldVar).withHelp("0..100: the lamp").omitDefault()),
    field("notices", "Tannoy", &FacilityConfig::notices, rules().omitDefault()),
    field("style", "Style", &FacilityConfig::style,
          rules().withHelp("'': the cell-door plate; 'broadcast': a 1987 broadcast graphic").omitDefault()),
    field("debtLabel", "Debt label", &FacilityConfig::debtLabel, rules().omitDefault()),
    field("sentenceLabel", "Sentence label", &FacilityConfig::sentenceLabel, rules().omitDefault()),
    field("sentenceUnit", "Sentence unit", &FacilityConfig::sentenceUnit, rules().omitDefault()),
    field("alertLabel", "Lamp label", &FacilityConfig::alertLabel, rules().omitDefault()));
// Stops the build when a row is added or dropped without changing this number, which now matches
// the 13 members of FacilityConfig. It counts rows and not members, so a new member needs its row
// added by hand, and then the number raised to 14.
static_assert(decltype(kFacilityConfigFields)::size == 13);
constexpr const auto& fieldTable(const FacilityConfig*) { return kFacilityConfigFields; }

}  // namespace qm
