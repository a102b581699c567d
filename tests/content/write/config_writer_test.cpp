/*
 * Checks the JSON written for a Config from three sides. Exact text and key lists pin which keys a
 * default config writes and where a changed one lands, small records from the sections are written
 * on their own, and whole documents go through read, write, read and write again. The order tests
 * need Json to keep keys as they were inserted, because neighbours and tails are looked up by
 * position. Defaults are spelled out in the expected strings, so changing a default in the schema
 * means changing the text here too.
 */
#include "content/write/config_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../schema/config_test_support.h"
#include "content/field_passes.h"
#include "content/schema/config.h"

namespace qm {
namespace {

using test::Lines;

// The writer fills an object handed to it, so this starts from an empty one and the result holds
// nothing but what the writer put there.
Json written(const Config& config) {
    Json out = Json::object();
    writeConfig({config, out});
    return out;
}

// Lists the top-level keys in stored order; nested objects are not entered.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// The keys that appear even when nothing was changed, in table order. Keys such as dayStartHour or
// weather are missing here because they are left out at their defaults. A new key that is written
// unconditionally has to be added at its place in this list.
const std::vector<std::string> kAlwaysWritten = {
    "schemaVersion",    "simHz",       "ticksPerStep",     "startMap",
    "playerTemplate",   "playerSpawn", "perkEveryLevels",  "levelXp",
    "backgroundColor",  "cursorColor", "playerColors",     "exitColor",
    "interactRange",    "coopGather",  "coopExitWait",     "coopJoinXpPercent",
    "coopGetUpPercent", "ui",          "startingWater",    "ticksPerDay",
    "combat",           "theft",       "constitutionStat", "reflexStat",
    "rumourPercent"};

TEST(ConfigWriter, DefaultWritesTheUnflaggedKeysInTableOrder) {
    const Json out = written(Config{});
    // Comparing the whole lists checks order and membership at once: one extra optional key in a
    // default config already fails.
    EXPECT_EQ(keysOf(out), kAlwaysWritten);
    // Empty strings are written inside `ui`, whereas an entry of `tending` drops them, so the rule
    // belongs to each field and not to the value.
    EXPECT_EQ(out["ui"].dump(), R"({"font":"","text":"","background":"","frame":"","checkTag":"","worldTag":"",)"
                                R"("hostileOutline":""})");
    EXPECT_EQ(out["levelXp"].dump(), "[]");
    EXPECT_EQ(out["playerColors"].dump(), "[]");
    // `knockout`, `litRange` and `styleChance` are absent: at their defaults they are left out,
    // and later tests set them to see them appear.
    EXPECT_EQ(out["combat"].dump(),
              R"({"hpBase":15,"hpPerConstitution":3,"hpPerLevel":3,"apBase":5,"apMin":6,"apMax":10,"moveApCost":1,)"
              R"("hitBonus":0,"rangePenalty":4,"minHitChance":5,"maxHitChance":95,"unarmed":{"skill":"","apCost":3,)"
              R"("damageMin":1,"damageMax":3,"range":1,"accuracy":0},"aiDelayTicks":12,"aimedApCost":1})");
    EXPECT_EQ(out["theft"].dump(), R"({"watchRange":6,"baseChance":30,"perWits":5,"stealthDivisor":2,)"
                                   R"("reputation":-15,"witsStat":"","stealthSkill":""})");
}

// One change each: the key appears between the two keys the table puts around it, holding this value.
TEST(ConfigWriter, SingleChangesLandAtTheirPlace) {
    struct Case {
        std::function<void(Config&)> set;
        const char* key;
        // The expected neighbours; "" means there is none on that side, so an empty `after` says
        // that the key comes last.
        const char* before;
        const char* after;
        // Null skips the value check, for a section too long to repeat; the place of the key is
        // still checked.
        const char* value;
    };
    // Each case starts from a fresh Config, which is why `watch` and `weather` can both expect
    // theft and constitutionStat as neighbours. The cases that set 0 or "" make sure that such a
    // value still counts as a change: fuelMax 0 must produce {"fuelMax":0} and not drop `train`.
    const Case cases[] = {
        {[](Config& c) { c.dayStartHour = 7; }, "dayStartHour", "ticksPerDay", "combat", "7"},
        {[](Config& c) { c.game.credits = "us"; }, "game", "schemaVersion", "simHz",
         R"({"title":"Quillmar","saveFolder":"Quillmar","credits":"us"})"},
        {[](Config& c) { c.coopEnemyHp = 50; }, "coopEnemyHp", "coopExitWait", "coopJoinXpPercent", "50"},
        {[](Config& c) { c.introFirst = true; }, "introFirst", "reflexStat", "rumourPercent", "true"},
        {[](Config& c) { c.startingKit.water = 5; }, "startingKit", "startingWater", "ticksPerDay",
         R"({"items":[],"water":5})"},
        {[](Config& c) { c.watch.baseChance = 6; }, "watch", "theft", "constitutionStat",
         R"({"watchRange":6,"baseChance":6,"perWits":3,"sneakDivisor":3,"reputation":-5})"},
        {[](Config& c) { c.weather.stormChance = 20; }, "weather", "theft", "constitutionStat",
         R"({"stormChance":20,"stormEarliest":0,"stormLatest":50,"stormLength":10,"hitPenalty":0})"},
        {[](Config& c) { c.combat.knockout = KnockoutRules{}; }, "combat", "ticksPerDay", "theft", nullptr},
        {[](Config& c) { c.eventsPerDay = 0; }, "eventsPerDay", "rumourPercent", "", "0"},
        {[](Config& c) { c.ship.base.aim = 5; }, "ship", "rumourPercent", "", R"({"base":{"aim":5}})"},
        {[](Config& c) { c.train.fuelMax = 0; }, "train", "rumourPercent", "", R"({"fuelMax":0})"},
        {[](Config& c) { c.court.clockHoldHour = 0; }, "court", "rumourPercent", "", R"({"clockHoldHour":0})"},
        {[](Config& c) { c.facility.debtLabel = ""; }, "facility", "rumourPercent", "", R"({"debtLabel":""})"},
        {[](Config& c) { c.neighbourhood.lawnMax = 0; }, "neighbourhood", "rumourPercent", "", R"({"lawnMax":0})"},
    };
    for (const Case& c : cases) {
        Config config;
        c.set(config);
        const Json out = written(config);
        const auto keys = keysOf(out);
        const auto at = std::find(keys.begin(), keys.end(), c.key);
        // Has to stop the test here, because the lines below dereference `at` and step from it.
        ASSERT_NE(at, keys.end()) << c.key;
        // The ends are tested before stepping, so no iterator outside the list is read. With
        // eventsPerDay set, `at - 1` is rumourPercent and `at + 1` is the end, which becomes "".
        EXPECT_EQ(at == keys.begin() ? "" : *(at - 1), c.before) << c.key;
        EXPECT_EQ(at + 1 == keys.end() ? "" : *(at + 1), c.after) << c.key;
        if (c.value) {
            EXPECT_EQ(out[c.key].dump(), c.value) << c.key;
        }
    }
    // The value skipped above: rules that are present but all at their defaults are written as {},
    // since their presence alone is information that a reader must get back.
    Config knockedOut;
    knockedOut.combat.knockout = KnockoutRules{};
    EXPECT_EQ(written(knockedOut)["combat"]["knockout"].dump(), "{}");
}

TEST(ConfigWriter, TablesDecideTheOrderNotTheRecord) {
    Config config;
    config.facility.cell = "C4";
    // Filled by position: the first member is the tile and the third the shape. The four empty
    // strings must leave no keys behind.
    config.tending = {TendedGround{"grass", "", "stripe", "", "", ""}};
    config.court.keepDays = 7;
    // `combatWon` is assigned before `turn`, yet the expected text has `turn` first.
    config.sounds.combatWon = "won";
    config.sounds.turn = "turn";
    // Assigned in the reverse of the wanted relative order of `styleChance` and `litRange`.
    // rangePenalty is written in any case, so it serves as the fixed key that has to follow both.
    config.combat.styleChance = 3;
    config.combat.litRange = 4;
    config.combat.rangePenalty = 2;
    const Json out = written(config);
    const auto keys = keysOf(out);
    // Stepping back three is possible because the unconditional keys alone are far more than that.
    // The three sections set above must form the very end, after rumourPercent.
    const std::vector<std::string> tail(keys.end() - 3, keys.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"facility", "tending", "court"}));
    EXPECT_EQ(out["tending"].dump(), R"([{"tile":"grass","shape":"stripe"}])");
    EXPECT_EQ(out["sounds"].dump(), R"({"turn":"turn","combatWon":"won"})");
    const auto combat = keysOf(out["combat"]);
    const auto lit = std::find(combat.begin(), combat.end(), "litRange");
    ASSERT_NE(lit, combat.end());
    EXPECT_EQ(*(lit + 1), "styleChance");
    EXPECT_EQ(*(lit + 2), "rangePenalty");
}

// Records in the sections whose defaults or kinds give the writer something to get wrong.
TEST(ConfigWriter, SectionRecords) {
    struct Case {
        const char* what;
        // A callback and not a record, as the cases use different types and different writer
        // functions.
        std::function<Json()> write;
        const char* expected;
    };
    const Case cases[] = {
        {"reputation tier",
         [] {
             // Only id and name are given; `min` and `pricePercent` come from the defaults and are
             // written nevertheless.
             return writeRecord(ReputationTier{"t", "T"});
         },
         R"({"id":"t","name":"T","min":-100,"pricePercent":100})"},
        {"day-cycle key at zero", [] { return writeDayCycleKey(DayCycleKey{}); }, R"({"at":0,"tint":"","light":0})"},
        {"background with water 1",
         [] {
             Background b;
             b.id = "b";
             b.water = 1;
             return writeRecord(b);
         },
         R"({"id":"b","name":"","description":"","water":1})"},
        {"player look asking the name",
         [] {
             PlayerLook l;
             // The flag appears once it is true, next to a fallback name that is written at its
             // default.
             l.askName = true;
             return writeRecord(l);
         },
         R"({"fallbackName":"Technician","askName":true})"},
        {"look group without options", [] { return writeRecord(LookGroup{}); },
         R"({"id":"","name":"","options":[],"underHead":true})"},
        {"empty minigame words", [] { return writeRecord(MinigameWords{}); }, "{}"},
        {"intro card with text",
         [] {
             IntroCard c;
             c.text = "x";
             return writeRecord(c);
         },
         R"({"text":"x","fps":6,"loop":true})"},
        {"cinematic without cards",
         [] {
             return writeCinematic(Cinematic{"c", {}});
         },
         R"({"id":"c","cards":[]})"},
        {"tutorial tip at defaults", [] { return writeRecord(TutorialTip{}); },
         R"({"id":"","text":"","showOn":"start","doneOn":"moved"})"},
        {"trigger out of table", [] { return tipTriggerToJson(static_cast<TipTrigger>(99)); }, R"("")"},
        {"mumble voice", [] { return writeRecord(MumbleVoice{}); },
         R"({"id":"","clips":"","count":6,"pitch":100,"spread":6,"pace":100,"stumble":10,"lilt":0,"volume":100})"},
        {"daily line with default effects",
         [] {
             return writeRecord(DailyLine{"d", "D"});
         },
         R"({"id":"d","label":"D","effects":{}})"},
        {"daily event not once",
         [] {
             DailyEvent e;
             // False is the value that has to be spelled out here, so this flag cannot be handled
             // by a rule that writes true flags only.
             e.once = false;
             return writeRecord(e);
         },
         R"({"id":"","chance":0,"effects":{},"once":false})"},
        {"ledger gauge", [] { return writeRecord(LedgerGauge{}); }, R"({"label":"","var":"","max":100,"low":30})"},
        {"crew member", [] { return writeRecord(LedgerCrewMember{}); }, R"({"name":""})"},
        {"writ fact with an empty condition",
         [] {
             WritFact f;
             // Holding an empty condition differs from holding none: it must come out as
             // "when":{}.
             f.when = Condition{};
             return writeWritFact(f);
         },
         R"({"text":"","kind":"alleged","when":{}})"},
        {"ship bonus", [] { return writeShipBonus(ShipBonus{}); }, R"({"label":"","when":{},"add":{}})"},
        {"other ship at defaults", [] { return writeRecord(OtherShip{}); },
         R"({"id":"","name":"","hull":30,"engines":10,"guns":10,"stats":{},"range":1,"startRange":2})"},
        {"table with a game out of table",
         [] {
             GamblingTable t;
             // A number outside the enum's table gives an empty word; the key stays in place and
             // the writer does not stop.
             t.game = static_cast<GamblingGame>(3);
             // Zero is kept as a set value and must not be taken for "not given".
             t.cheatHeat = 0;
             return writeRecord(t);
         },
         R"({"id":"","name":"","game":"","minStake":1,"maxStake":20,"cheatHeat":0})"},
        {"alert", [] { return writeDashAlert(DashAlert{}); }, R"({"when":{},"text":""})"},
        {"exchange", [] { return writeRecord(Exchange{}); }, R"({"id":"","when":{},"lines":[]})"},
        {"facility meter with an empty condition",
         [] {
             FacilityMeter m;
             m.when = Condition{};
             return writeRecord(m);
         },
         R"({"label":"","var":"","when":{}})"},
        {"papers section", [] { return writePapersSection(PapersSection{}); }, R"({"section":"","text":""})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.write().dump(), c.expected) << c.what;
}

// A file that cannot be opened yields an empty string without an error here, so a wrong path shows
// up only when the caller parses the text.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The full sample plus the adventure sections it leaves out, so that every one of the 72 keys is set.
Json everySection() {
    Json value = test::parseOrFail(fileText(std::string(QM_TEST_DATA) + "/config/full_config.json"));
    // The values favour what a writer could lose: a flash of 0 ms, a lawnMax of 0, an empty
    // debtLabel, empty `when` and `add` objects, and a station listed twice.
    const Json extra = test::parseOrFail(R"({
      "ledger": {"title": "Log", "pages": ["crew"], "gauges": [{"label": "Hull", "var": "hull", "maxVar": "hm"}],
                 "cargo": true, "crew": [{"npc": "ann", "name": "Ann"}], "buyers": [{"npc": "bo", "name": "Bo"}]},
      "writBook": {"title": "Writs", "writs": [{"id": "w", "quest": "q", "target": "t", "reward": -5,
                   "facts": [{"text": "seen", "when": {}}], "postedWhen": {"var": "v", "gte": 0}}]},
      "ship": {"name": "Gull", "base": {"aim": 5}, "bonuses": [{"label": "b", "when": {}, "add": {}}],
               "ships": [{"id": "o", "name": "Other", "onYield": {"xp": 5}, "onLost": {"flashMs": 0}}]},
      "tables": [{"id": "t", "name": "T", "game": "wheel", "onCaught": {"log": "caught"}}],
      "town": {"name": "Tow", "alerts": [{"when": {"var": "x"}, "text": "!", "urgent": true}]},
      "train": {"fuelMax": 0, "stations": ["a", "a"]},
      "neighbourhood": {"lawnMax": 0, "neighbours": [{"name": "N"}]},
      "facility": {"schedule": [{"at": 0, "label": "wake"}], "meters": [{"label": "m", "var": "v", "bad": true}],
                   "debtLabel": ""},
      "tending": [{"tile": "grass", "shape": "stripe", "zone": "z"}],
      "court": {"clockHoldHour": 0, "report": [{"section": "s", "text": "t", "when": {"var": "q"}}]}
    })");
    // Replaces a section as a whole; nothing is merged inside it, so a section named in both
    // documents keeps only the text above.
    for (const auto& [key, section] : extra.items()) value[key] = section;
    return value;
}

// Returns void because the ASSERT macros return from the function they stand in. A failure ends
// this document only, and the caller goes on to the next.
void expectConfigRoundTrip(const Json& source, const char* what) {
    Config first;
    ASSERT_EQ(test::readConfigJson(source, first), Lines{}) << what;
    // The source is not compared with this text, since writing adds defaults and reorders keys: an
    // empty document comes back with all the unconditional keys.
    const Json once = written(first);
    Config second;
    // The written text must read without a single diagnostic, which catches a key or word that the
    // writer emits and the reader does not know.
    ASSERT_EQ(test::readConfigJson(once, second), Lines{}) << what;
    EXPECT_TRUE(second == first) << what;
    // Equal records must also give equal text, so a second pass through reader and writer changes
    // nothing.
    EXPECT_EQ(dumpCompact(written(second)), dumpCompact(once)) << what;
    // Writing the first record again gives the same text, so the output depends on the record
    // alone.
    EXPECT_EQ(dumpCompact(written(first)), dumpCompact(once)) << what;
}

TEST(ConfigWriter, RoundTrips) {
    const Json every = everySection();
    // Guards the test itself: a key added to the Config table fails here until the sample sets it.
    // Without this, a new key could go through the round trip unset and unnoticed.
    ASSERT_EQ(test::keysMissingFrom(every, tableOf<Config>()), std::vector<std::string_view>{});
    expectConfigRoundTrip(every, "every section");
    expectConfigRoundTrip(test::parseOrFail(fileText(std::string(QM_SOURCE_DIR) + "/game-data/config.json")),
                    "sample adventure");
    // Nothing is required on reading: {} gives a default config and no diagnostics.
    expectConfigRoundTrip(Json::object(), "empty document");
}

}  // namespace
}  // namespace qm
