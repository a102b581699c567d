/*
 * Checks the adventure sections together, first one by one and then as parts of the root Config. A
 * table of cases reads empty input through readEmpty and compares the defaults found with the
 * expected ones. Further tests cover sections of the wrong type, the position of the section rows
 * in the root field table, and whole configs read through test::readConfigText. Those last reads
 * show that nested readers are reached from the root and that their diagnostics carry full paths.
 */
#include "content/schema/adventure_sections.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "config_test_support.h"
#include "content/schema/config.h"
#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;

// Each section read from an empty object (its list sections from one empty element), so the test also holds
// that an empty object leaves exactly the default-built record. `got` picks the defaults that are not zero
// or empty out of what was read.
struct DefaultCase {
    // Used as the failure message, because the cases share one loop and a failure would otherwise
    // not say which section it belongs to.
    const char* section;
    // Does the read when called, passes its diagnostics out through the Lines argument and returns
    // the chosen values in the order that expected lists them.
    std::function<Json(Lines&)> got;
    // Json can hold booleans, numbers and strings side by side, so records of different types fit
    // in one table.
    Json expected;
};

// R appears only as the return type and so must be named by the caller, while Reader is deduced.
// The record is built by default before the read, and lines is overwritten, not added to. The path
// "s" would show up only in a diagnostic, and none is expected.
template <class R, class Reader>
R readEmpty(Reader reader, const char* text, Lines& lines) {
    R record;
    lines = readInto(reader, text, record, "s");
    return record;
}

TEST(AdventureSectionsTest, EmptyObjectsGiveTheDefaults) {
    // For a single section the case compares the whole record with a default-built one and then
    // names some values, so a default changed in the type itself is noticed as well. List sections
    // are read from "[{}]", because an empty list would have no element whose defaults could be
    // checked.
    const DefaultCase cases[] = {
        {"ledger", [](Lines& l) { auto r = readEmpty<LedgerConfig>(readLedgerConfig, "{}", l);
             return Json{r == LedgerConfig{}, r.title, r.cargo}; },
         Json{true, "", false}},
        {"ledger gauge", [](Lines& l) { auto r = readEmpty<std::vector<LedgerGauge>>(readLedgerGauges, "[{}]", l);
             return Json{r.at(0).max, r.at(0).low}; },
         Json{100, 30}},
        {"writ book", [](Lines& l) { auto r = readEmpty<WritBook>(readWritBook, "{}", l);
             return Json{r == WritBook{}, r.title, r.writs.size()}; },
         Json{true, "", 0}},
        {"writ", [](Lines& l) { auto r = readEmpty<std::vector<Writ>>(readWrits, "[{}]", l);
             return Json{r.at(0).reward, r.at(0).postedWhen.has_value()}; },
         Json{0, false}},
        {"writ fact", [](Lines& l) { auto r = readEmpty<std::vector<WritFact>>(readWritFacts, "[{}]", l);
             return Json{r.at(0).kind, r.at(0).when.has_value()}; },
         Json{"alleged", false}},
        {"ship", [](Lines& l) { auto r = readEmpty<ShipConfig>(readShipConfig, "{}", l);
             return Json{r == ShipConfig{}, r.base == ShipStats{}}; },
         Json{true, true}},
        {"other ship", [](Lines& l) { auto r = readEmpty<std::vector<OtherShip>>(readOtherShips, "[{}]", l);
             const OtherShip& o = r.at(0);
             // A default-built Effects already has a flashMs of 600, so the comparison with
             // Effects{} and the 600 hold together.
             return Json{o.hull, o.engines, o.guns, o.range, o.startRange, o.yieldAt, o.fleeAt,
                         o.onLost == Effects{}, o.onLost.flashMs}; },
         Json{30, 10, 10, 1, 2, 0, 0, true, 600}},
        {"gambling table", [](Lines& l) { auto r = readEmpty<std::vector<GamblingTable>>(readGamblingTables, "[{}]", l);
             const GamblingTable& t = r.at(0);
             // The enum is compared by its written name, so this also ties the default game to the
             // word "pips" used in JSON.
             return Json{std::string(enumName(t.game)), t.minStake, t.maxStake, t.heatLimit, t.heatPerBigWin,
                         t.cheatHeat}; },
         Json{"pips", 1, 20, 10, 1, 2}},
        {"town", [](Lines& l) { auto r = readEmpty<TownConfig>(readTownConfig, "{}", l);
             return Json{r == TownConfig{}, r.alerts.size()}; },
         Json{true, 0}},
        {"dash alert", [](Lines& l) { auto r = readEmpty<std::vector<DashAlert>>(readDashAlerts, "[{}]", l);
             // The condition of an alert is a plain value, so it is compared with an empty
             // Condition; for a writ fact or a facility meter it is optional, and those cases ask
             // has_value instead.
             return Json{r.at(0).when == Condition{}, r.at(0).text, r.at(0).urgent}; },
         Json{true, "", false}},
        {"train", [](Lines& l) { auto r = readEmpty<TrainConfig>(readTrainConfig, "{}", l);
             return Json{r == TrainConfig{}, r.fuelMax}; },
         Json{true, 20}},
        {"neighbourhood", [](Lines& l) { auto r = readEmpty<NeighbourhoodConfig>(readNeighbourhoodConfig, "{}", l);
             return Json{r == NeighbourhoodConfig{}, r.lawnMax}; },
         Json{true, 1}},
        {"facility", [](Lines& l) { auto r = readEmpty<FacilityConfig>(readFacilityConfig, "{}", l);
             return Json{r == FacilityConfig{}, r.debtLabel, r.sentenceLabel, r.sentenceUnit, r.alertLabel,
                         r.style}; },
         Json{true, "DEBT", "SENTENCE", "D", "SEC", ""}},
        {"facility meter", [](Lines& l) { auto r = readEmpty<std::vector<FacilityMeter>>(readFacilityMeters, "[{}]", l);
             return Json{r.at(0).bad, r.at(0).when.has_value()}; },
         Json{false, false}},
        {"schedule entry", [](Lines& l) {
             auto r = readEmpty<std::vector<FacilityScheduleEntry>>(readFacilitySchedule, "[{}]", l);
             return Json{r.at(0).at, r.at(0).label}; },
         Json{0, ""}},
        {"tended ground", [](Lines& l) { auto r = readEmpty<std::vector<TendedGround>>(readTendedGrounds, "[{}]", l);
             return Json{r.at(0) == TendedGround{}}; },
         Json{true}},
        {"court", [](Lines& l) { auto r = readEmpty<CourtConfig>(readCourtConfig, "{}", l);
             // The defaults -1 and 30 are spelt out because comparing with CourtConfig{} alone
             // would still pass if they changed.
             return Json{r == CourtConfig{}, r.clockHoldHour, r.keepDays, r.papersTitle}; },
         Json{true, -1, 30, ""}},
        {"papers section", [](Lines& l) {
             auto r = readEmpty<std::vector<PapersSection>>(readPapersSections, "[{}]", l);
             return Json{r.at(0).when == Condition{}, r.at(0).section, r.at(0).text}; },
         Json{true, "", ""}},
    };
    for (const DefaultCase& c : cases) {
        Lines lines;
        // This call has to come before the check of lines, since it is what fills them. The lines
        // are declared inside the loop, so one case's diagnostics cannot reach the next.
        EXPECT_EQ(c.got(lines), c.expected) << c.section;
        EXPECT_EQ(lines, Lines{}) << c.section;
    }
}

TEST(AdventureSectionsTest, SectionsThatAreNotObjectsAreReportedOnceAndLeftAlone) {
    CourtConfig court;
    // The 9 differs from the default of 30, so the check below can tell a record left alone from
    // one that was reset.
    court.keepDays = 9;
    EXPECT_EQ(readInto(readCourtConfig, "[]", court, "court"), Lines{"error: court: expected an object, got array"});
    EXPECT_EQ(court.keepDays, 9);
    FacilityConfig facility;
    // A null for a whole section is an error, unlike null for an optional condition inside one.
    EXPECT_EQ(readInto(readFacilityConfig, "null", facility, "facility"),
              Lines{"error: facility: expected an object, got null"});
    EXPECT_EQ(facility, FacilityConfig{});
    // Two elements are put in first, because an empty list would look the same whether the reader
    // kept it or cleared it.
    std::vector<TendedGround> grounds(2);
    EXPECT_EQ(readInto(readTendedGrounds, "null", grounds, "tending"),
              Lines{"error: tending: expected an array, got null"});
    EXPECT_EQ(grounds.size(), 2u);
}

TEST(AdventureSectionsTest, TheRootTableHoldsEachSectionAtItsPlace) {
    const auto keys = readFieldKeys(kConfigFields);
    // The sections fill the last rows, 61 to 71, which makes 72 keys with the 61 before them. A
    // row added ahead of ledger shifts them, so this count and the indexes 61 and 64 used below
    // must then be changed together.
    ASSERT_EQ(keys.size(), 72u);
    EXPECT_EQ(std::vector<std::string_view>(keys.begin() + 61, keys.end()),
              (std::vector<std::string_view>{"ledger", "writBook", "ship", "tables", "town", "train", "exchanges",
                                             "neighbourhood", "facility", "tending", "court"}));
    // Every adventure section stays out of a written config while it equals its default.
    std::size_t index = 0;
    visitFields<Config>([&](const auto& row) {
        // The rows arrive without an index, so it is counted here. The increment happens for
        // skipped rows too, and the value before it is compared: row 60 is passed over and row 61,
        // ledger, is the first one checked.
        if (index++ >= 61) {
            EXPECT_TRUE(row.rules.omitWhenDefault) << row.key;
        }
    });
    // Row 61 is ledger, which has no help text, and row 64 is tables, which has one. EXPECT_STREQ
    // compares the characters, where EXPECT_EQ would compare the pointers.
    EXPECT_EQ(rowOf<61>(kConfigFields).rules.help, nullptr);
    EXPECT_STREQ(rowOf<64>(kConfigFields).rules.help, "PIPS, the WHEEL, TALLY");
}

TEST(AdventureSectionsTest, AConfigUsingEverySectionReadsCleanly) {
    Config config;
    // The text leaves out many keys on purpose, such as a gauge's max and a ship's hull, so that
    // the checks below see defaults at work inside nested lists next to the values given.
    const test::Lines lines = test::readConfigText(R"({"schemaVersion": 1,
        "ledger": {"title": "The Books", "pages": ["", "HANDS"], "cargo": true, "debt": "debt", "debtTo": "the Bank",
                   "gauges": [{"label": "Hull", "var": "hull"}], "crew": [{"name": "Bo", "hired": "bo"}],
                   "upgrades": [{"id": "crane", "name": "Crane", "built": "crane"}],
                   "buyers": [{"npc": "fence", "name": "Mo"}]},
        "writBook": {"title": "Writs", "writs": [{"id": "w", "quest": "q", "target": "Dirk",
                     "facts": [{"text": "Ran", "when": {"var": "seen"}}], "evidence": ["knife"],
                     "postedWhen": {"quest": "q0"}}]},
        "ship": {"name": "Gull", "hull": "hull", "base": {"aim": 5},
                 "bonuses": [{"label": "Gunner", "when": {"var": "gunner"}, "add": {"damage": 2}}],
                 "ships": [{"id": "cutter", "name": "Cutter", "onLost": {"log": "sunk"}}], "cargoTag": "cargo"},
        "tables": [{"id": "dice", "name": "Pips", "game": "tally", "onCaught": {"turnHostile": true}}],
        "town": {"name": "Dustwell", "treasury": "treasury", "alerts": [{"when": {"var": "fire"}, "text": "Fire"}]},
        "train": {"name": "No. 9", "fuel": "coal", "fuelMax": 40, "stations": ["Ash", "Brook"],
                  "alerts": [{"text": "Low coal", "urgent": true}]},
        "neighbourhood": {"address": "12 Elm Row", "lawnMax": 48, "neighbours": [{"name": "Mrs P"}],
                          "notices": [{"text": "Bins"}]},
        "facility": {"number": "4471", "schedule": [{"at": 700, "label": "Roll call"}],
                     "meters": [{"label": "Heat", "var": "heat", "when": null}], "notices": [{"text": "Lights out"}],
                     "style": "broadcast", "sentenceUnit": "DAYS"},
        "tending": [{"tile": "grass", "tool": "mower", "shape": "stripe", "countVar": "mown"}],
        "court": {"clockHoldHour": 17, "papersTitle": "The Gazette", "keepDays": 7,
                  "report": [{"section": "NEWS", "when": {"var": "news"}, "text": "{news}"}]}})",
                                                   config);
    EXPECT_EQ(lines, test::Lines{});
    EXPECT_EQ(config.ledger.title, "The Books");
    // The at() calls throw when an element is missing, so a list that was not read fails the test
    // instead of being indexed out of bounds.
    EXPECT_EQ(config.ledger.gauges.at(0).max, 100);
    EXPECT_EQ(config.writBook.writs.at(0).postedWhen->quest, "q0");
    EXPECT_EQ(config.ship.bonuses.at(0).add.damage, 2);
    // The cutter gives no hull of its own, so it has the default 30; the "hull" in the text
    // belongs to the player section around it and is a separate field.
    EXPECT_EQ(config.ship.ships.at(0).hull, 30);
    EXPECT_EQ(config.tables.at(0).game, GamblingGame::Tally);
    EXPECT_EQ(config.town.alerts.at(0).when.var, "fire");
    EXPECT_EQ(config.train.stations.size(), 2u);
    EXPECT_EQ(config.neighbourhood.lawnMax, 48);
    EXPECT_EQ(config.facility.sentenceLabel, "SENTENCE");
    // The text gives this meter a null condition, which must read as unset and without a
    // diagnostic.
    EXPECT_FALSE(config.facility.meters.at(0).when.has_value());
    EXPECT_EQ(config.tending.at(0).countVar, "mown");
    EXPECT_EQ(config.court.report.at(0).when.var, "news");
}

TEST(AdventureSectionsTest, TheRootReaderReportsSectionProblemsAtRootPaths) {
    Config config;
    // The text starts with tables, but the errors follow the root table: ship, tables, tending,
    // court, and last the unknown Ledger. The path runs from the root down to the bad value, after
    // the file name. The empty first table draws no diagnostic.
    EXPECT_EQ(test::readConfigText(R"({"tables": [{}, {"game": "Wheel"}], "court": 3, "tending": {},
        "ship": {"bonuses": [{"when": null}]}, "Ledger": {}})",
                                   config),
              (test::Lines{"error: config.json: ship.bonuses[0].when: expected an object, got null",
                           "error: config.json: tables[1].game: unknown value 'Wheel' (allowed: pips, wheel, tally)",
                           "error: config.json: tending: expected an array, got object",
                           "error: config.json: court: expected an object, got number",
                           "warning: config.json: Ledger: unknown key, ignored (typo?)"}));
    ASSERT_EQ(config.tables.size(), 2u);
    // "Wheel" with a capital is not an allowed name, so the game stays at its default, Pips,
    // instead of becoming the wheel.
    EXPECT_EQ(config.tables[1].game, GamblingGame::Pips);
    EXPECT_EQ(config.court, CourtConfig{});
    // A Config that was never read has the same section defaults, so they come from the types and
    // do not depend on a reader having run.
    const Config defaults;
    EXPECT_EQ(defaults.court.clockHoldHour, -1);
    EXPECT_EQ(defaults.train.fuelMax, 20);
    EXPECT_EQ(defaults.facility.alertLabel, "SEC");
}

}  // namespace
}  // namespace qm
