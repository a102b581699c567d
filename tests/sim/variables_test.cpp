/*
 * Checks world variables from definition to use: clamping on set, defaults on read, enum names,
 * placeholders in text and the validation of the definitions. Reading falls back from the world's
 * stored entry to the definition's default, so tests can read without setting anything, or without
 * a world at all. Text expansion draws on the same values and adds the party's water and the
 * player's name.
 */
#include "sim/variables.h"

#include <gtest/gtest.h>

#include "sim/world.h"
#include "sim_fixture.h"

namespace qm {
namespace {

VariableDef var(const std::string& id, VarType type, std::vector<std::string> values = {}) {
    VariableDef d;
    d.id = id;
    d.type = type;
    d.values = std::move(values);
    return d;
}

ContentDB withVariables() {
    ContentDB c = test::yardContent();
    VariableDef fuel = var("fuel", VarType::Int);
    fuel.defaultValue = 4;
    fuel.min = 0;
    fuel.max = 10;
    // A bool that can never be true: 1 is valid for the type, but the upper bound of 0 then pulls
    // it down.
    VariableDef capped = var("quiet", VarType::Bool);
    capped.max = 0;
    c.worldState.variables = {fuel,
                              var("mood", VarType::Enum, {"calm", "tense", "wild"}),
                              var("single", VarType::Enum, {"only"}),
                              var("alarm", VarType::Bool),
                              capped};
    c.config.playerLook.fallbackName = "Nobody";
    return c;
}

TEST(Variables, SetClampsByTypeThenBounds) {
    const ContentDB c = withVariables();
    struct Case {
        const char* id;
        int32_t set;
        int32_t stored;
    };
    // An enum is held to its indexes, so 7 becomes 2 with three values and any number becomes 0
    // with one; a bool turns 5 into 1; fuel is held between 0 and 10.
    for (const Case& k : {Case{"mood", 7, 2}, Case{"mood", -1, 0}, Case{"single", 5, 0}, Case{"alarm", 5, 1},
                          Case{"alarm", 0, 0}, Case{"quiet", 1, 0}, Case{"fuel", 15, 10}, Case{"fuel", -3, 0}}) {
        World w;
        EXPECT_TRUE(w.setVariable(c, k.id, k.set));
        EXPECT_EQ(variableValue(&w, c, k.id), k.stored) << k.id << " " << k.set;
    }
}

TEST(Variables, DefaultsUntilSetAndUndefinedOnesAreRefused) {
    const ContentDB c = withVariables();
    World w;
    EXPECT_EQ(variableValue(&w, c, "fuel"), 4);
    // An undefined name reads as 0 even without a world, while setting one is refused and leaves
    // no entry behind.
    EXPECT_EQ(variableValue(nullptr, c, "nothing"), 0);
    EXPECT_FALSE(w.setVariable(c, "nothing", 3));
    EXPECT_TRUE(w.vars.empty());
    w.setVariable(c, "mood", 1);
    w.setVariable(c, "fuel", 4);  // back to the default still makes an entry
    ASSERT_EQ(w.vars.size(), 2u);
    // Entries are kept ordered by id, not by when they were set: "mood" was set first.
    EXPECT_EQ(w.vars[0].id, "fuel");
    EXPECT_EQ(w.vars[1].id, "mood");
}

TEST(Variables, EnumValueNamesAndIndexes) {
    const VariableDef mood = var("mood", VarType::Enum, {"calm", "tense", "wild"});
    EXPECT_EQ(mood.valueText(1), "tense");
    // An index outside the values is shown as its number, and so is an int, even one that has a
    // values list.
    EXPECT_EQ(mood.valueText(5), "5");
    EXPECT_EQ(mood.valueText(-1), "-1");
    EXPECT_EQ(var("n", VarType::Int, {"x"}).valueText(0), "0");
    EXPECT_EQ(mood.valueIndex("wild"), 2);
    EXPECT_EQ(mood.valueIndex("Wild"), -1);
}

World partyOf(const std::string& name, int32_t water) {
    World w;
    Entity e;
    e.id = 1;
    e.sheet = CharacterSheet{};
    e.sheet->name = name;
    e.inventory = Inventory{};
    e.inventory->water = water;
    w.entities.push_back(e);
    w.players.push_back({0, 1});
    return w;
}

TEST(ExpandText, FillsVariablesWaterAndThePlayersName) {
    const ContentDB c = withVariables();
    World w = partyOf("Ash", 30);
    w.setVariable(c, "fuel", 12);  // clamped to the max of 10
    w.setVariable(c, "mood", 2);
    // An enum is written as its index, so the mood "wild" appears as 2.
    EXPECT_EQ(expandText("{fuel} l, {water} water, {player} is {mood}.", &w, c), "10 l, 30 water, Ash is 2.");
    // Without a world, fuel still has its default of 4, but water and player have no source and
    // stay as written.
    EXPECT_EQ(expandText("{fuel} {water} {player}", nullptr, c), "4 {water} {player}");
}

TEST(ExpandText, UnknownNamesAndAnUnclosedBraceStayAsWritten) {
    const ContentDB c = withVariables();
    World w = partyOf("Ash", 30);
    EXPECT_EQ(expandText("a {nope} b {fuel c", &w, c), "a {nope} b {fuel c");
    // The name runs from the first opening brace to the first closing one, here "{fuel", which is
    // unknown. The search does not start again at the inner brace, or the result would be "{10}".
    EXPECT_EQ(expandText("{{fuel}}", &w, c), "{{fuel}}");
}

TEST(ExpandText, AVariableNamedWaterWinsAndNamesAreNotExpandedTwice) {
    ContentDB c = withVariables();
    c.worldState.variables.push_back(var("water", VarType::Int));
    World w = partyOf("{player}", 30);
    w.setVariable(c, "water", 3);
    EXPECT_EQ(expandText("{water}", &w, c), "3");
    // Inserted text is not searched again. Otherwise a player named "{player}" would be replaced
    // by the same placeholder without end.
    EXPECT_EQ(expandText("I am {player}.", &w, c), "I am {player}.");
    EXPECT_EQ(substitutePlayerName("{player}{player}", "{player}"), "{player}{player}");
}

TEST(PlayerName, FallsBackToTheFirstSlotThenTheConfiguredName) {
    const ContentDB c = withVariables();
    World w = partyOf("Ash", 0);
    // Slot 3 does not exist, so slot 0's name is used; once that is empty too, the configured name
    // steps in, as it does in a world without players.
    EXPECT_EQ(w.playerName(c, 3), "Ash");
    w.entities[0].sheet->name.clear();
    EXPECT_EQ(w.playerName(c, 0), "Nobody");
    EXPECT_EQ(expandText("{player}", &w, c), "Nobody");
    EXPECT_EQ(World{}.playerName(c, 0), "Nobody");
}

TEST(UnknownPlaceholders, ListsUnknownNamesWithRepeats) {
    const ContentDB c = withVariables();
    const auto& vars = c.worldState.variables;
    EXPECT_EQ(unknownPlaceholders("{player} {water} {fuel} {ghost} and {ghost}", vars),
              (std::vector<std::string>{"ghost", "ghost"}));
    // Unlike the expansion, this search goes on right after each opening brace, so overlapping
    // names are both listed.
    EXPECT_EQ(unknownPlaceholders("{a{b}", vars), (std::vector<std::string>{"a{b", "b"}));
}

TEST(ValidateWorldState, ReportsDuplicatesAndBadDefaults) {
    WorldStateDoc doc;
    VariableDef badBool = var("b", VarType::Bool, {"x"});
    badBool.defaultValue = 2;
    VariableDef badEnum = var("e", VarType::Enum, {"one"});
    badEnum.defaultValue = 1;
    // The enum "m" has no values and is reported for that alone, although its default of 0 is no
    // index either. For "e", with one value, 0 is the only valid default.
    doc.variables = {var("fuel", VarType::Int), var("fuel", VarType::Int), badBool, var("m", VarType::Enum),
                     badEnum};
    doc.rules.resize(2);
    doc.rules[0].id = doc.rules[1].id = "r";
    Diagnostics d;
    validateWorldState(doc, d, "worldstate.json");
    std::vector<std::string> lines;
    for (const Diagnostic& x : d) lines.push_back(x.path + ": " + x.message);
    // The whole list is compared, so order counts and an extra report fails the test. Of two equal
    // ids the later one is reported, and variables come before rules.
    EXPECT_EQ(lines, (std::vector<std::string>{"variables[1].id: duplicate variable 'fuel'",
                                               "variables[2].default: a bool default must be 0 or 1",
                                               "variables[2].values: values are only used by enums",
                                               "variables[3].values: an enum needs values",
                                               "variables[4].default: default is not an index into values",
                                               "rules[1].id: duplicate rule 'r'"}));
}

}  // namespace
}  // namespace qm
