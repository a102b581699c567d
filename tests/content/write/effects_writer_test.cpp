/*
 * Builds small Effects records, passes them through writeEffects into an empty JSON object and
 * compares the dumped text with a literal. Because the comparison is on text, it covers which keys
 * appear, their order and their exact values. A table holds the cases for single records; two more
 * tests cover writing into an object that already has members and the equality of the records
 * themselves. Nothing is shared between cases, so they can be reordered freely.
 */
#include "content/write/effects_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

#include "content/schema/effects.h"

namespace qm {
namespace {

Json writtenEffects(const Effects& effects) {
    Json out = Json::object();
    writeEffects({effects, out});
    return out;
}

TEST(EffectsWriter, OnlyWhatDiffersFromTheDefault) {
    struct Case {
        const char* what;
        std::function<void(Effects&)> set;
        const char* expected;
    };
    const Case cases[] = {
        {"default", [](Effects&) {}, "{}"},
        {"flash with the default fade", [](Effects& e) { e.flash = "red"; }, R"({"flash":"red"})"},
        {"fade 0 is written", [](Effects& e) { e.flashMs = 0; }, R"({"flashMs":0})"},
        {"kill before reveal",
         [](Effects& e) {
             // Reveal is assigned first, yet kill comes first in the text: the writer's order
             // decides, not the order of assignment.
             e.reveal = {"ford"};
             e.kill = {KillEffect{"guard", ""}};
         },
         R"({"kill":[{"instance":"guard"}],"reveal":["ford"]})"},
        {"variable change with var alone", [](Effects& e) { e.vars = {VarEffect{"v"}}; }, R"({"vars":[{"var":"v"}]})"},
        {"percent 0 and a present set of 0",
         [](Effects& e) {
             VarEffect v{"v"};
             // An assigned 0 differs from no value here: VarEffect{"v"} alone gives just the var
             // key, while this one gains "set":0.
             v.set = 0;
             v.percent = 0;
             e.vars = {v};
         },
         R"({"vars":[{"var":"v","set":0,"percent":0}]})"},
        {"item given once and a one-day timer",
         [](Effects& e) {
             e.items = {ItemEffect{"rope", 1}};
             e.startTimers = {TimerEffect{"t", "Tide", 1}};
         },
         R"({"items":[{"item":"rope","count":1}],"startTimers":[{"id":"t","label":"Tide","days":1}]})"},
        {"present but empty capture and ship",
         [](Effects& e) {
             e.capture = CaptureEffect{};
             e.ship = ShipFightEffect{};
         },
         R"({"capture":{},"ship":{}})"},
        {"travel always has map and spawn", [](Effects& e) { e.travel = TravelEffect{}; },
         R"({"travel":{"map":"","spawn":""}})"},
        {"duplicates kept",
         [](Effects& e) {
             e.tags = {"a", "a"};
             e.reputation = {{"f", 1}, {"f", 1}};
         },
         R"({"reputation":[{"faction":"f","add":1},{"faction":"f","add":1}],"tags":["a","a"]})"},
        {"out-of-limit values pass through",
         [](Effects& e) {
             // The writer neither clamps nor drops: -5 is written as -5.
             e.passHours = 100;
             e.flashMs = 20;
             e.xp = -5;
         },
         R"({"xp":-5,"passHours":100,"flashMs":20})"},
    };
    for (const Case& c : cases) {
        // A fresh record per case keeps one setter's changes out of the next.
        Effects effects;
        c.set(effects);
        EXPECT_EQ(writtenEffects(effects).dump(), c.expected) << c.what;
    }
}

TEST(EffectsWriter, AppendsToTheCallersObject) {
    // The existing member must stay, and stay first.
    Json out = {{"before", 1}};
    Effects effects;
    effects.water = 2;
    writeEffects({effects, out});
    EXPECT_EQ(out.dump(), R"({"before":1,"water":2})");
}

TEST(EffectsWriter, EqualityCoversOptionalsAndListOrder) {
    Effects a;
    Effects b;
    EXPECT_EQ(a, b);
    b.capture = CaptureEffect{};
    EXPECT_NE(a, b);
    a.capture = CaptureEffect{};
    EXPECT_EQ(a, b);
    a.equip = {"x", "y"};
    b.equip = {"y", "x"};
    EXPECT_NE(a, b);
    VarEffect withSet{"v"};
    // Setting 0 must break equality with the unset record.
    withSet.set = 0;
    EXPECT_NE(withSet, VarEffect{"v"});
}

}  // namespace
}  // namespace qm
