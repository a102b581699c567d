/*
 * Checks how the town, train, neighbourhood and facility sections are read, along with the alert
 * and schedule lists that can be read by themselves. The tests hand JSON, a reader, a target
 * record and a path to readInto, then compare the returned diagnostics and the stored fields.
 * Several reuse or prefill a record so that keeping, replacing and resetting a value can be told
 * apart. Value ranges are not checked by these readers.
 */
#include "content/schema/adventure_dashboards.h"
#include "content/schema/adventure_dashboards_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;
using Keys = std::vector<std::string_view>;

TEST(DashboardSectionsTest, TablesKeepTheirKeyOrder) {
    // The order of these keys shows in the output: the tests below expect errors in table order,
    // whatever the order in the JSON, so moving a row changes their expected lines too.
    EXPECT_EQ(readFieldKeys(kDashAlertFields), (Keys{"when", "text", "urgent"}));
    EXPECT_EQ(readFieldKeys(kTownConfigFields),
              (Keys{"name", "treasury", "trust", "water", "power", "safety", "population", "bell", "inOffice", "salary",
                    "alerts"}));
    EXPECT_EQ(readFieldKeys(kTrainConfigFields),
              (Keys{"name", "fuel", "fuelMax", "engine", "brakes", "couplings", "station", "next", "status", "stations",
                    "alerts"}));
    EXPECT_EQ(readFieldKeys(kNeighbourhoodConfigFields),
              (Keys{"address", "lawn", "lawnMax", "appeal", "neighbours", "notices"}));
    EXPECT_EQ(readFieldKeys(kNeighbourFields), (Keys{"npc", "name", "mood", "met"}));
    EXPECT_EQ(readFieldKeys(kFacilityConfigFields),
              (Keys{"number", "cell", "schedule", "debt", "sentence", "meters", "alert", "notices", "style", "debtLabel",
                    "sentenceLabel", "sentenceUnit", "alertLabel"}));
    EXPECT_EQ(readFieldKeys(kFacilityScheduleEntryFields), (Keys{"at", "label"}));
    EXPECT_EQ(readFieldKeys(kFacilityMeterFields), (Keys{"label", "var", "bad", "when"}));
}

TEST(DashAlertTest, AlertsHoldTheirConditionByValue) {
    std::vector<DashAlert> alerts;
    // The list reader is called directly, so the path passed in must already name the list; the
    // reader then adds the index, as in town.alerts[0].
    EXPECT_EQ(readInto(readDashAlerts, R"([{}, {"when": {"var": "fire", "gte": 1}, "text": "Fire!", "urgent": true}])",
                       alerts, "town.alerts"),
              Lines{});
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0], DashAlert{});
    EXPECT_EQ(alerts[1].when.var, "fire");
    EXPECT_EQ(alerts[1].text, "Fire!");
    EXPECT_TRUE(alerts[1].urgent);

    // Here null is an error because an alert's condition is not optional. The number 1 is not
    // taken as true, and the good text beside the two bad values is still stored.
    EXPECT_EQ(readInto(readDashAlerts, R"([{"when": null, "urgent": 1, "text": "a"}, "b", {"text": 3}])", alerts,
                       "town.alerts"),
              (Lines{"error: town.alerts[0].when: expected an object, got null",
                     "error: town.alerts[0].urgent: expected true or false, got number",
                     "error: town.alerts[1]: expected an object, got string",
                     "error: town.alerts[2].text: expected a string, got number"}));
    // There are three elements and not five: a valid array replaces the two alerts read before.
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0].when, Condition{});
    EXPECT_FALSE(alerts[0].urgent);
    EXPECT_EQ(alerts[0].text, "a");
    // This slot held the "Fire!" alert until the second read; the rejected "b" leaves a default
    // alert there and nothing of the old one.
    EXPECT_EQ(alerts[1], DashAlert{});
}

TEST(TownConfigTest, ReadsVariablesAndReportsBadOnes) {
    TownConfig town;
    EXPECT_EQ(readInto(readTownConfig, R"({"name": "Dustwell", "treasury": "t", "trust": "tr", "water": "w",
        "power": "p", "safety": "s", "population": "pop", "bell": "b", "inOffice": "o", "salary": "sal",
        "alerts": [{"text": "Dry"}]})",
                       town, "town"),
              Lines{});
    EXPECT_EQ(town.population, "pop");
    EXPECT_EQ(town.salary, "sal");
    ASSERT_EQ(town.alerts.size(), 1u);

    TownConfig fresh;
    // Numbers are not turned into id strings, a lone object is not taken as a list of one, and
    // inoffice differs from inOffice by case, so nothing in the text reaches the record.
    EXPECT_EQ(readInto(readTownConfig, R"({"treasury": 100, "alerts": {"text": "x"}, "inoffice": "o"})", fresh, "town"),
              (Lines{"error: town.treasury: expected an id string, got number",
                     "error: town.alerts: expected an array, got object",
                     "warning: town.inoffice: unknown key, ignored (typo?)"}));
    EXPECT_EQ(fresh, TownConfig{});
}

TEST(TrainConfigTest, ReadsTheRouteAndReportsBadValues) {
    TrainConfig train;
    EXPECT_EQ(readInto(readTrainConfig, R"({"name": "No. 9", "fuel": "coal", "fuelMax": 40, "engine": "e",
        "brakes": "b", "couplings": "c", "station": "at", "next": "nx", "status": "st",
        "stations": ["Ash", "Brook", "Cole"], "alerts": [{"text": "Low coal"}]})",
                       train, "train"),
              Lines{});
    EXPECT_EQ(train.fuelMax, 40);
    EXPECT_EQ(train.stations, (std::vector<std::string>{"Ash", "Brook", "Cole"}));
    EXPECT_EQ(train.alerts.size(), 1u);

    TrainConfig bad;
    // The errors follow the table (fuelMax, next, stations) and not the text, where next comes
    // last. The warning for the unknown Couplings comes after them.
    EXPECT_EQ(readInto(readTrainConfig, R"({"fuelMax": "20", "stations": ["Ash", "Brook", 3], "Couplings": "c",
        "next": false})",
                       bad, "train"),
              (Lines{"error: train.fuelMax: expected an integer, got string",
                     "error: train.next: expected an id string, got boolean",
                     "error: train.stations[2]: expected a string, got number",
                     "warning: train.Couplings: unknown key, ignored (typo?)"}));
    // The string "20" was rejected, as the error shows, and not converted; 20 is also the value a
    // TrainConfig starts with.
    EXPECT_EQ(bad.fuelMax, 20);
    // The rejected third station stays as an empty string, so the list keeps its length of three.
    EXPECT_EQ(bad.stations, (std::vector<std::string>{"Ash", "Brook", ""}));
    EXPECT_TRUE(bad.couplings.empty());
    // Reading again into the same record separates the two outcomes: the wrong type for stations
    // keeps the three old names, while the valid fuelMax in the same text is still stored.
    EXPECT_EQ(readInto(readTrainConfig, R"({"stations": "Ash", "fuelMax": 10000})", bad, "train"),
              Lines{"error: train.stations: expected an array, got string"});
    EXPECT_EQ(bad.stations.size(), 3u);
    EXPECT_EQ(bad.fuelMax, 10000);  // the range is validation's
}

TEST(NeighbourhoodConfigTest, ReadsTheStreetAndReportsBadValues) {
    NeighbourhoodConfig street;
    EXPECT_EQ(readInto(readNeighbourhoodConfig, R"({"address": "12 Elm Row", "lawn": "mown", "lawnMax": 48,
        "appeal": "appeal", "neighbours": [{"npc": "mrs_p", "name": "Mrs P", "mood": "p_mood", "met": "p_met"},
        {"name": "The Vicar"}], "notices": [{"text": "Bins on Thursday"}]})",
                       street, "neighbourhood"),
              Lines{});
    EXPECT_EQ(street.lawnMax, 48);
    ASSERT_EQ(street.neighbours.size(), 2u);
    EXPECT_EQ(street.neighbours[0], (Neighbour{"mrs_p", "Mrs P", "p_mood", "p_met"}));
    // A neighbour given only a name is accepted without a diagnostic, and its other fields stay
    // empty.
    EXPECT_EQ(street.neighbours[1], (Neighbour{"", "The Vicar", "", ""}));
    EXPECT_EQ(street.notices.size(), 1u);

    NeighbourhoodConfig bad;
    // The misspelt lawnmax carries a 3 so that the check below can tell it from lawnMax, which
    // must stay at its default of 1.
    EXPECT_EQ(readInto(readNeighbourhoodConfig, R"({"neighbours": [null, {"mood": 50}], "lawnmax": 3,
        "notices": [{"text": "a"}, 7]})",
                       bad, "neighbourhood"),
              (Lines{"error: neighbourhood.neighbours[0]: expected an object, got null",
                     "error: neighbourhood.neighbours[1].mood: expected an id string, got number",
                     "error: neighbourhood.notices[1]: expected an object, got number",
                     "warning: neighbourhood.lawnmax: unknown key, ignored (typo?)"}));
    EXPECT_EQ(bad.lawnMax, 1);
    ASSERT_EQ(bad.neighbours.size(), 2u);
    EXPECT_EQ(bad.neighbours[0], Neighbour{});
    EXPECT_TRUE(bad.neighbours[1].mood.empty());
    // The rejected 7 counts as a second notice, since bad elements keep their place.
    EXPECT_EQ(bad.notices.size(), 2u);
}

TEST(FacilityConfigTest, ReadsTheDashAndKeepsLabelsUnlessGiven) {
    FacilityConfig facility;
    // Two entries share the time 1230: both must survive, in the order written, because the reader
    // neither merges nor sorts them. The text leaves out sentenceLabel and alertLabel so that
    // their defaults can be seen next to labels that are given.
    EXPECT_EQ(readInto(readFacilityConfig, R"({"number": "4471", "cell": "B-12",
        "schedule": [{"at": 700, "label": "Roll call"}, {"at": 1230, "label": "Dinner"}, {"at": 1230, "label": "Yard"}],
        "debt": "debt", "sentence": "days_left",
        "meters": [{"label": "Heat", "var": "heat", "bad": true, "when": {"var": "heat_on"}}, {"label": "Cred", "var": "c"}],
        "alert": "sec", "notices": [{"text": "Lights out"}], "style": "Broadcast", "debtLabel": "",
        "sentenceUnit": "DAYS"})",
                       facility, "facility"),
              Lines{});
    ASSERT_EQ(facility.schedule.size(), 3u);
    EXPECT_EQ(facility.schedule[1], (FacilityScheduleEntry{1230, "Dinner"}));
    EXPECT_EQ(facility.schedule[2], (FacilityScheduleEntry{1230, "Yard"}));
    ASSERT_EQ(facility.meters.size(), 2u);
    EXPECT_TRUE(facility.meters[0].bad);
    ASSERT_TRUE(facility.meters[0].when.has_value());
    EXPECT_EQ(facility.meters[0].when->var, "heat_on");
    EXPECT_FALSE(facility.meters[1].when.has_value());
    EXPECT_EQ(facility.style, "Broadcast");  // stored as written; only the dash compares it
    EXPECT_EQ(facility.debtLabel, "");       // an empty label is a label
    EXPECT_EQ(facility.sentenceLabel, "SENTENCE");
    EXPECT_EQ(facility.sentenceUnit, "DAYS");
    EXPECT_EQ(facility.alertLabel, "SEC");
}

TEST(FacilityConfigTest, BadValuesAreReportedAndMeterConditionsAreOptional) {
    FacilityConfig facility;
    // One entry is put in beforehand so that a schedule left alone (size 1) can be told from one
    // that was cleared (size 0).
    facility.schedule.resize(1);
    // The three meters cover different failures: a null condition with a bad flag, a condition of
    // the wrong type with a bad variable, and an element that is no object. The lowercase s
    // expected in style makes Style an unknown key.
    EXPECT_EQ(readInto(readFacilityConfig, R"({"schedule": "7am", "Style": "broadcast",
        "meters": [{"when": null, "bad": 1}, {"when": 3, "var": 2}, "m"], "alertLabel": 5})",
                       facility, "facility"),
              (Lines{"error: facility.schedule: expected an array, got string",
                     "error: facility.meters[0].bad: expected true or false, got number",
                     "error: facility.meters[1].var: expected an id string, got number",
                     "error: facility.meters[1].when: expected an object, got number",
                     "error: facility.meters[2]: expected an object, got string",
                     "error: facility.alertLabel: expected a string, got number",
                     "warning: facility.Style: unknown key, ignored (typo?)"}));
    EXPECT_EQ(facility.schedule.size(), 1u);
    EXPECT_TRUE(facility.style.empty());
    EXPECT_EQ(facility.alertLabel, "SEC");
    ASSERT_EQ(facility.meters.size(), 3u);
    // For an optional condition null means the same as leaving the key out, which is why no error
    // for meters[0].when is expected above.
    EXPECT_FALSE(facility.meters[0].when.has_value());
    EXPECT_FALSE(facility.meters[0].bad);
    ASSERT_TRUE(facility.meters[1].when.has_value());  // present and empty: always shown
    // Unlike null, the wrong-typed 3 leaves the optional set, holding an empty Condition, although
    // the error is reported.
    EXPECT_EQ(*facility.meters[1].when, Condition{});
    EXPECT_EQ(facility.meters[2], FacilityMeter{});

    std::vector<FacilityScheduleEntry> schedule;
    // The time 2400 passes without a diagnostic because the reader checks the type and not the
    // range. The rejected 5 becomes the default entry {0, ""}.
    EXPECT_EQ(readInto(readFacilitySchedule, R"([{"at": 2400, "label": "Late"}, 5])", schedule, "facility.schedule"),
              Lines{"error: facility.schedule[1]: expected an object, got number"});
    EXPECT_EQ(schedule, (std::vector<FacilityScheduleEntry>{{2400, "Late"}, {0, ""}}));
}

}  // namespace
}  // namespace qm
