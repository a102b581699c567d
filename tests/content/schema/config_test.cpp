/*
 * Checks the configuration root and the rules that its sections share while being read. Small JSON
 * texts go through the support helpers, which return the diagnostics as lines; a test then
 * compares those lines and the resulting Config. The first tests pin defaults, the root table and
 * the handling of bad values, and later ones cover list elements and a full sample file. The
 * sample feeds two tests: one reads it as it is, the other plants an unknown key in one section
 * after another.
 */
#include "content/schema/config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "config_test_support.h"

namespace qm {
namespace {

using test::Lines;
using test::readConfigJson;
using test::readConfigText;

TEST(Config, EmptyDocumentKeepsEveryDefault) {
    Config config;
    EXPECT_EQ(readConfigText("{}", config), Lines{});
    // Shows that reading an empty object changes nothing. Both sides come from the same
    // initialisers, so this check alone would miss a changed default; the literal values below are
    // there for that.
    EXPECT_EQ(config, Config{});

    // The root's own keys, as documented.
    EXPECT_EQ(config.schemaVersion, 1);
    EXPECT_EQ(config.simHz, 30);
    EXPECT_EQ(config.ticksPerStep, 6);
    EXPECT_EQ(config.perkEveryLevels, 3);
    EXPECT_EQ(config.interactRange, 1);
    EXPECT_EQ(config.coopGather, 4);
    EXPECT_EQ(config.coopExitWait, 10);
    EXPECT_EQ(config.coopEnemyHp, 0);
    EXPECT_EQ(config.coopEnemyDamage, 0);
    EXPECT_EQ(config.coopJoinXpPercent, 100);
    EXPECT_EQ(config.coopGetUpPercent, 25);
    EXPECT_EQ(config.startingWater, 0);
    EXPECT_EQ(config.ticksPerDay, 0);
    EXPECT_EQ(config.dayStartHour, 6);
    EXPECT_EQ(config.rumourPercent, 40);
    EXPECT_EQ(config.eventsPerDay, 1);
    EXPECT_FALSE(config.introFirst);
    for (const std::string* id : {&config.startMap, &config.playerTemplate, &config.playerSpawn,
                                  &config.backgroundColor, &config.cursorColor, &config.exitColor,
                                  &config.constitutionStat, &config.reflexStat, &config.priceVar,
                                  &config.spriteAtlas, &config.introAtlas, &config.crewMap})
        EXPECT_TRUE(id->empty());
    EXPECT_TRUE(config.levelXp.empty());
    EXPECT_TRUE(config.playerColors.empty() && config.playerSprites.empty() && config.ordinaryMumbles.empty());

    // Sections, spelled out member by member so a changed initialiser shows here.
    EXPECT_EQ(config.game, (GameInfo{"Quillmar", "Quillmar", "", "BEFORE THE MULE", ""}));
    // This comparison only shows that the reader left the theme alone, since a changed default
    // would alter both sides. The next line pins three of its texts as empty.
    EXPECT_EQ(config.ui, UiTheme{});
    EXPECT_TRUE(config.ui.font.empty() && config.ui.dash.empty() && config.ui.gameOverLine.empty());
    EXPECT_EQ(config.startingKit, (Inventory{{}, 0, "", "", "", "", {}}));
    EXPECT_EQ(config.joinKit, (Inventory{{}, 0, "", "", "", "", {}}));
    EXPECT_EQ(config.combat.hpBase, 15);
    EXPECT_EQ(config.combat.critDamagePercent, 200);
    EXPECT_EQ(config.combat.unarmed.apCost, 3);
    EXPECT_EQ(config.combat.unarmed.damageMax, 3);
    EXPECT_EQ(config.combat.aiDelayTicks, 12);
    EXPECT_FALSE(config.combat.knockout.has_value());
    EXPECT_EQ(config.theft, (TheftRules{6, 30, 5, 2, -15, "", ""}));
    EXPECT_EQ(config.watch, (WatchRules{6, 5, 3, 3, -5, "", ""}));
    EXPECT_EQ(config.skillUses, (SkillUses{"", 20, 3, 25, "", 15, 50, "", 20, 50, 60}));
    EXPECT_EQ(config.upkeep, (WaterUpkeep{0, 0, "", 0, false, 1, {}, ""}));
    EXPECT_EQ(config.attributeEffects, (AttributeEffects{"", 0, 0, "", "", 0, 0, "", 0}));
    EXPECT_EQ(config.weather, (Weather{0, 0, 50, 10, 0, 0, "", "", "", "", "", "", 0, "", {}, ""}));
    EXPECT_EQ(config.progression, (Progression{0, 0, 0, 2, 0, "", 0, 100, 5, {}, {}, 0}));
    EXPECT_EQ(config.playerLook, (PlayerLook{"", {}, "Technician", false}));
    // Walks the field rows and reads each slot through its member pointer, so a sound added to the
    // table is checked without a change here. The key is printed to tell which slot failed.
    visitFields<SoundSlots>([&](const auto& row) { EXPECT_TRUE((config.sounds.*(row.member)).empty()) << row.key; });
    EXPECT_TRUE(config.reputation.empty() && config.dayCycle.empty() && config.backgrounds.empty());
    EXPECT_TRUE(config.intro.empty() && config.cinematics.empty() && config.ending.empty());
    EXPECT_TRUE(config.jobText.empty() && config.rumours.empty() && config.tutorial.empty());
    EXPECT_TRUE(config.mumbles.empty() && config.adventures.empty() && config.daily.empty());
    EXPECT_TRUE(config.events.empty() && config.markets.empty() && config.exchanges.empty());
}

TEST(Config, RootTableOrderAndMemberKinds) {
    // The empty pointer and path stand for the root itself. Each listed key is given a value of
    // the wrong type, and each must draw exactly one error. The list is compared in order as well,
    // so a new root key has to be entered here at the same position as in the table.
    test::expectShape(kConfigFields,
                      {"", "",
                       {"schemaVersion:i", "game:o", "simHz:i", "ticksPerStep:i", "startMap:d", "playerTemplate:d",
                        "playerSpawn:d", "perkEveryLevels:i", "levelXp:a", "backgroundColor:d", "cursorColor:d",
                        "playerColors:a", "exitColor:d", "interactRange:i", "coopGather:i", "coopExitWait:i",
                        "coopEnemyHp:i", "coopEnemyDamage:i", "coopJoinXpPercent:i", "coopGetUpPercent:i", "ui:o",
                        "startingWater:i", "startingKit:o", "joinKit:o", "ticksPerDay:i", "dayStartHour:i",
                        "combat:o", "theft:o", "watch:o", "skillUses:o", "upkeep:o", "attributeEffects:o",
                        "weather:o", "constitutionStat:d", "reflexStat:d", "reputation:a", "priceVar:d",
                        "spriteAtlas:d", "introAtlas:d", "playerSprites:a", "dayCycle:a", "crewMap:d",
                        "backgrounds:a", "progression:o", "intro:a", "introFirst:b", "cinematics:a", "ending:a",
                        "jobText:a", "playerLook:o", "rumours:a", "rumourPercent:i", "tutorial:a", "sounds:o",
                        "mumbles:a", "ordinaryMumbles:a", "adventures:a", "daily:a", "events:a", "eventsPerDay:i",
                        "markets:a", "ledger:o", "writBook:o", "ship:o", "tables:a", "town:o", "train:o",
                        "exchanges:a", "neighbourhood:o", "facility:o", "tending:a", "court:o"}});
    // The rows that carry rules other than none: spot checks that the builders took.
    const auto& simHz = rowOf<2>(kConfigFields);
    // rowOf counts table rows from 0: schemaVersion is 0, simHz 2, ticksPerStep 3, playerTemplate
    // 5 and playerSpawn 6. A row inserted ahead of these shifts them, and the numbers here must
    // follow.
    EXPECT_EQ(simHz.rules.min, 1);
    EXPECT_EQ(simHz.rules.max, 240);
    EXPECT_TRUE(rowOf<0>(kConfigFields).rules.readOnly);
    EXPECT_TRUE(rowOf<5>(kConfigFields).rules.required);
    EXPECT_TRUE(rowOf<6>(kConfigFields).rules.required);
    EXPECT_STREQ(rowOf<3>(kConfigFields).rules.help, "Walking speed. 6 ticks at 30 Hz = 5 tiles per second");
}

TEST(Config, RootMembersRefuseBadValuesAndKeepTheirs) {
    struct Case {
        const char* json;
        Lines lines;
    };
    // An integer must be written as one: 30.0 is refused although its value is whole. 2147483648
    // is one more than an int32 can hold and gets a range message of its own, not a type message.
    // Null counts as a wrong type, and keys are case-sensitive, so SimHz is merely an unknown key
    // and simHz stays 30.
    const Case cases[] = {
        {R"({"simHz": 30.0})", {"error: config.json: simHz: expected an integer, got number"}},
        {R"({"simHz": 2147483648})", {"error: config.json: simHz: number 2147483648 is out of range"}},
        {R"({"startMap": 7})", {"error: config.json: startMap: expected an id string, got number"}},
        {R"({"startMap": null})", {"error: config.json: startMap: expected an id string, got null"}},
        {R"({"introFirst": 1})", {"error: config.json: introFirst: expected true or false, got number"}},
        {R"({"levelXp": "100"})", {"error: config.json: levelXp: expected an array, got string"}},
        {R"({"game": "Quillmar"})", {"error: config.json: game: expected an object, got string"}},
        {R"({"SimHz": 60})", {"warning: config.json: SimHz: unknown key, ignored (typo?)"}},
        {R"({"playerColors": ["a", 2]})", {"error: config.json: playerColors[1]: expected an id string, got number"}},
    };
    // Each case starts from a fresh Config, so nothing carries over from the one before. The same
    // four members are checked after every text, which also shows that an error at one key does
    // not disturb the others.
    for (const Case& c : cases) {
        Config config;
        EXPECT_EQ(readConfigText(c.json, config), c.lines) << c.json;
        EXPECT_EQ(config.simHz, 30) << c.json;
        EXPECT_TRUE(config.startMap.empty()) << c.json;
        EXPECT_FALSE(config.introFirst) << c.json;
        EXPECT_EQ(config.game, GameInfo{}) << c.json;
    }

    // From here on a single Config is read into again and again, so the order of these reads
    // matters: later checks rely on what earlier ones left.
    Config config;
    EXPECT_EQ(readConfigText(R"({"simHz": 0, "ticksPerStep": 2147483647, "coopEnemyHp": -2147483648})", config),
              Lines{});
    EXPECT_EQ(config.simHz, 0);  // limits belong to validation
    // The largest and smallest int32 values are both accepted, one step inside the range error
    // tested above.
    EXPECT_EQ(config.ticksPerStep, 2147483647);
    EXPECT_EQ(config.coopEnemyHp, -2147483648);

    EXPECT_EQ(readConfigText(R"({"levelXp": [100, "x", 300]})", config),
              Lines{"error: config.json: levelXp[1]: expected an integer, got string"});
    // The text in the middle becomes 0 instead of being dropped. Dropping it would move 300 from
    // index 1 + 1 to index 1 and give it to another level.
    EXPECT_EQ(config.levelXp, (std::vector<int32_t>{100, 0, 300}));
    EXPECT_EQ(readConfigText(R"({"levelXp": {}})", config),
              Lines{"error: config.json: levelXp: expected an array, got object"});
    // A value that is no array leaves the list from the previous read untouched.
    EXPECT_EQ(config.levelXp, (std::vector<int32_t>{100, 0, 300}));
    EXPECT_EQ(readConfigText(R"({"levelXp": []})", config), Lines{});
    // An empty array is a valid value and does clear the list, unlike a missing key or a wrong
    // type.
    EXPECT_TRUE(config.levelXp.empty());

    // At the root the path is empty, so the message follows the file name directly, with no key
    // between them.
    EXPECT_EQ(readConfigText("[]", config), Lines{"error: config.json: expected an object, got array"});
}

// The table marks playerTemplate and playerSpawn as required, yet leaving them out draws no
// diagnostic here. Reading reports what is present and wrong; a caller that needs these ids cannot
// take a silent read as proof that they are set.
TEST(Config, RequiredKeysMayBeMissingWhileReading) {
    Config config;
    EXPECT_EQ(readConfigText(R"({"schemaVersion": 1, "startMap": "dock"})", config), Lines{});
    EXPECT_TRUE(config.playerTemplate.empty());
    EXPECT_TRUE(config.playerSpawn.empty());
    EXPECT_EQ(config.startMap, "dock");
}

// Known keys are read in table order, whatever the document says: game is row 1 and simHz row 2,
// so the warning inside game comes before the simHz error. Unknown keys of a record follow after
// all its rows, in the order written, so zzz precedes aaa. The titel warning is not held back
// until then, because it belongs to the game record, which is finished first.
TEST(Config, DiagnosticsFollowTableOrderThenDocumentOrder) {
    Config config;
    EXPECT_EQ(readConfigText(R"({"schemaVersion": 1, "zzz": 1, "simHz": "fast", "game": {"titel": "Q"}, "aaa": 2})",
                             config),
              (Lines{"warning: config.json: game.titel: unknown key, ignored (typo?)",
                     "error: config.json: simHz: expected an integer, got string",
                     "warning: config.json: zzz: unknown key, ignored (typo?)",
                     "warning: config.json: aaa: unknown key, ignored (typo?)"}));
}

// Every list builds its elements from these starting values before reading them.
TEST(Config, ListElementsStartFromTheirOwnDefaults) {
    // A case pairs a text holding an empty element with a check of what that element became. The
    // checks write the expected values out, so a changed default in an element type shows up here.
    struct Case {
        const char* json;
        std::function<void(const Config&)> check;
    };
    const Case cases[] = {
        {R"({"startingKit": {"items": [{}]}})",
         [](const Config& c) { EXPECT_EQ(c.startingKit.items.at(0), (ItemStack{"", 1})); }},
        {R"({"backgrounds": [{"attributes": [{}], "skills": [{}]}]})",
         [](const Config& c) {
             // The empty attribute and skill entries are kept too, each as an empty id with the
             // value 0.
             EXPECT_EQ(c.backgrounds.at(0), (Background{"", "", "", {{"", 0}}, {{"", 0}}, {}, 0, {}}));
         }},
        {R"({"reputation": [{}]})",
         [](const Config& c) {
             EXPECT_EQ(c.reputation.at(0), (ReputationTier{"", "", -100, 100, false, false, ""}));
         }},
        {R"({"dayCycle": [{}]})", [](const Config& c) { EXPECT_EQ(c.dayCycle.at(0), (DayCycleKey{0, "", 0})); }},
        {R"({"progression": {"attributeSkills": [{}]}})",
         [](const Config& c) { EXPECT_EQ(c.progression.attributeSkills.at(0), (AttributeSkill{"", "", 0})); }},
        {R"({"playerLook": {"groups": [{"options": [{}]}]}})",
         [](const Config& c) {
             EXPECT_EQ(c.playerLook.groups.at(0), (LookGroup{"", "", {{"", ""}}, false, true}));
         }},
        {R"({"intro": [{}]})",
         [](const Config& c) { EXPECT_EQ(c.intro.at(0), (IntroCard{"", "", "", 0, 6, true})); }},
        {R"({"cinematics": [{"cards": [{}]}]})",
         [](const Config& c) {
             EXPECT_EQ(c.cinematics.at(0), (Cinematic{"", {IntroCard{"", "", "", 0, 6, true}}}));
         }},
        {R"({"ending": [{}]})", [](const Config& c) { EXPECT_EQ(c.ending.at(0), (EndingSlide{"", "", Condition{}})); }},
        {R"({"jobText": [{}]})",
         [](const Config& c) { EXPECT_EQ(c.jobText.at(0), (MinigameWords{"", "", "", {}, false, ""})); }},
        {R"({"rumours": [{}]})", [](const Config& c) { EXPECT_EQ(c.rumours.at(0), (Rumour{"", Condition{}, {}, {}})); }},
        {R"({"tutorial": [{}]})",
         [](const Config& c) {
             // doneOn starts at Moved, not at the first trigger, so an empty tip differs from one
             // with every member zeroed.
             EXPECT_EQ(c.tutorial.at(0), (TutorialTip{"", "", TipTrigger::Start, TipTrigger::Moved}));
         }},
        {R"({"mumbles": [{}]})",
         [](const Config& c) { EXPECT_EQ(c.mumbles.at(0), (MumbleVoice{"", "", 6, 100, 6, 100, 10, 0, 100})); }},
        {R"({"adventures": [{}]})",
         [](const Config& c) { EXPECT_EQ(c.adventures.at(0), (Adventure{"", "", "", "", "", ""})); }},
        {R"({"daily": [{}]})",
         [](const Config& c) { EXPECT_EQ(c.daily.at(0), (DailyLine{"", "", Condition{}, Effects{}})); }},
        {R"({"events": [{}]})",
         [](const Config& c) { EXPECT_EQ(c.events.at(0), (DailyEvent{"", 0, Condition{}, Effects{}, true})); }},
        {R"({"markets": [{}]})", [](const Config& c) { EXPECT_EQ(c.markets.at(0), (Market{"", "", 5, 40})); }},
        {R"({"exchanges": [{"lines": [{}]}]})",
         [](const Config& c) {
             EXPECT_EQ(c.exchanges.at(0), (Exchange{"", Condition{}, {ExchangeLine{"", ""}}, false}));
         }},
    };
    // An empty element must be read without any diagnostic. The checks use at(0), which throws if
    // the list is empty, so an element that was never added fails the test too.
    for (const Case& c : cases) {
        Config config;
        EXPECT_EQ(readConfigText(c.json, config), Lines{}) << c.json;
        c.check(config);
    }
    // The daily and events cases above compare against Effects{}, which would change along with
    // its own default. This line pins the number itself.
    EXPECT_EQ(Effects{}.flashMs, 600);
}

// The list is filled beforehand to show that new elements are not read over the old ones at the
// same index. The 7 yields a default Market with 5 and 40, not the ore entry with 1 and 1, and the
// gem entry takes the same two defaults rather than the 2 and 2 of salt.
TEST(Config, AnArrayReplacesWhatAListHeld) {
    Config config;
    config.markets = {Market{"ore", "glut_ore", 1, 1}, Market{"salt", "glut_salt", 2, 2}};
    EXPECT_EQ(readConfigText(R"({"markets": [7, {"tag": "gem", "var": "glut_gem"}]})", config),
              Lines{"error: config.json: markets[0]: expected an object, got number"});
    EXPECT_EQ(config.markets, (std::vector<Market>{Market{"", "", 5, 40}, Market{"gem", "glut_gem", 5, 40}}));
}

// Returns the whole sample file as text. QM_TEST_DATA is a string macro that names the test data
// directory. If the file cannot be opened the result is an empty string, which is not a JSON
// document.
std::string sampleText() {
    std::ifstream in(std::string(QM_TEST_DATA) + "/config/full_config.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Picks values from across the sample and expects no diagnostics at all. Each one differs from its
// default, as with simHz at 60 instead of 30 or once being false instead of true, so a member that
// was skipped cannot pass. Editing the sample means editing these values too.
TEST(Config, FullSampleReadsCleanly) {
    Config config;
    EXPECT_EQ(readConfigText(sampleText(), config), Lines{});
    EXPECT_EQ(config.game.title, "Dust Line");
    EXPECT_EQ(config.simHz, 60);
    EXPECT_EQ(config.levelXp, (std::vector<int32_t>{100, 250, 450}));
    EXPECT_EQ(config.startingKit.items.at(1), (ItemStack{"canteen", 2}));
    EXPECT_EQ(config.combat.hpBase, 20);
    EXPECT_EQ(config.weather.maps, (std::vector<std::string>{"flats", "ridge"}));
    EXPECT_EQ(config.reputation.at(1).refuseLine, "{npc} turns away.");
    EXPECT_EQ(config.playerLook.groups.at(0).options.at(1).id, "broad");
    EXPECT_EQ(config.cinematics.at(0).cards.at(0).frames, 4);
    EXPECT_EQ(config.tutorial.at(0).doneOn, TipTrigger::FightEnd);
    EXPECT_EQ(config.sounds.shipWon, "ship_won");
    EXPECT_EQ(config.mumbles.at(0).lilt, 4);
    EXPECT_FALSE(config.events.at(0).once);
    EXPECT_EQ(config.exchanges.at(0).lines.at(1).text, "Only if the wind drops.");
}

// A misspelt key is warned at the section it sits in, and only there.
TEST(Config, MisspeltKeyIsWarnedAtItsSection) {
    const Json sample = test::parseOrFail(sampleText());
    // Each pair names the same place twice: as a JSON pointer used to find the section, and as the
    // path that diagnostics print. An index is /0 in the first and [0] in the second. The sample
    // must hold at least one element of each list named here.
    const std::pair<const char*, const char*> sections[] = {
        {"", ""},
        {"/game", "game"},
        {"/ui", "ui"},
        {"/startingKit", "startingKit"},
        {"/startingKit/items/0", "startingKit.items[0]"},
        {"/joinKit", "joinKit"},
        {"/combat", "combat"},
        {"/theft", "theft"},
        {"/watch", "watch"},
        {"/skillUses", "skillUses"},
        {"/upkeep", "upkeep"},
        {"/attributeEffects", "attributeEffects"},
        {"/weather", "weather"},
        {"/reputation/0", "reputation[0]"},
        {"/dayCycle/0", "dayCycle[0]"},
        {"/backgrounds/0", "backgrounds[0]"},
        {"/backgrounds/0/attributes/0", "backgrounds[0].attributes[0]"},
        {"/progression", "progression"},
        {"/progression/attributeSkills/0", "progression.attributeSkills[0]"},
        {"/intro/0", "intro[0]"},
        {"/cinematics/0", "cinematics[0]"},
        {"/cinematics/0/cards/0", "cinematics[0].cards[0]"},
        {"/ending/0", "ending[0]"},
        {"/ending/0/when", "ending[0].when"},
        {"/jobText/0", "jobText[0]"},
        {"/playerLook", "playerLook"},
        {"/playerLook/groups/0", "playerLook.groups[0]"},
        {"/playerLook/groups/0/options/0", "playerLook.groups[0].options[0]"},
        {"/rumours/0", "rumours[0]"},
        {"/tutorial/0", "tutorial[0]"},
        {"/sounds", "sounds"},
        {"/mumbles/0", "mumbles[0]"},
        {"/adventures/0", "adventures[0]"},
        {"/daily/0", "daily[0]"},
        {"/daily/0/effects", "daily[0].effects"},
        {"/events/0", "events[0]"},
        {"/markets/0", "markets[0]"},
        {"/exchanges/0", "exchanges[0]"},
        {"/exchanges/0/lines/0", "exchanges[0].lines[0]"},
    };
    for (const auto& [pointer, path] : sections) {
        // A fresh copy each time keeps the key planted for the last section out of this one, so
        // exactly one warning is expected.
        Json doc = sample;
        // On a non-const Json, indexing by pointer creates what is missing as null. The object
        // check below therefore catches a section that the sample lacks, and it ends the test
        // there.
        Json& section = doc[Json::json_pointer(pointer)];
        ASSERT_TRUE(section.is_object()) << pointer;
        // The planted key must not be a real key of any listed section, or it would be read as a
        // value and draw no warning. It comes close in weather, whose own key is spelt color.
        section["colour"] = "teal";
        Config config;
        // The comparison is exact, so a second warning from an enclosing record would fail. For
        // /weather the single line names weather.colour.
        EXPECT_EQ(readConfigJson(doc, config),
                  Lines{"warning: config.json: " + keyPath(path, "colour") + ": unknown key, ignored (typo?)"})
            << pointer;
    }
}

}  // namespace
}  // namespace qm
