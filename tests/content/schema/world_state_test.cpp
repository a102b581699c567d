/*
 * Reads small JSON texts into the world state types and compares both the resulting values and the
 * exact diagnostic lines. A member that fails to read adds a line with its path, and reading goes
 * on with the rest. The field tables are pinned first, then a whole document, then lists of faulty
 * variables and rules, where the defaults left behind matter as much as the messages.
 */
#include "content/schema/world_state.h"
#include "content/schema/world_state_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;
using Keys = std::vector<std::string_view>;

TEST(WorldStateDocTest, TablesKeepTheDocumentOrder) {
    EXPECT_EQ(readFieldKeys(kWorldStateDocFields), (Keys{"schemaVersion", "variables", "rules"}));
    EXPECT_EQ(readFieldKeys(kVariableDefFields),
              (Keys{"id", "type", "default", "category", "description", "values", "min", "max"}));
    EXPECT_EQ(readFieldKeys(kRuleDefFields), (Keys{"id", "description", "when", "effects", "repeat", "delayDays"}));
}

TEST(WorldStateDocTest, ReadsVariablesAndRules) {
    WorldStateDoc doc;
    EXPECT_EQ(readInto(readWorldStateDoc, R"({"schemaVersion": 1, "variables": [
        {"id": "gate", "type": "enum", "default": 1, "category": "town", "description": "d",
         "values": ["closed", "open"]},
        {"id": "coins", "type": "int", "min": -5, "max": null}, {"id": "seen"}],
        "rules": [{"id": "r", "description": "d", "when": {"var": "gate"}, "effects": {"xp": 2},
                   "repeat": "every_time", "delayDays": 5000}]})", doc),
              Lines{});
    ASSERT_EQ(doc.variables.size(), 3u);
    const VariableDef& gate = doc.variables[0];
    EXPECT_EQ(gate.type, VarType::Enum);
    // The default of an enum is an index into its values: 1 picks "open" from closed, open.
    EXPECT_EQ(gate.values.at(static_cast<std::size_t>(gate.defaultValue)), "open");
    EXPECT_EQ(doc.variables[1].min, -5);
    // An explicit null reads like an absent member, so max stays unset and no line is reported.
    EXPECT_FALSE(doc.variables[1].max);
    EXPECT_EQ(doc.variables[2], (VariableDef{"seen", VarType::Bool, 0, "", "", {}, std::nullopt, std::nullopt}));
    ASSERT_EQ(doc.rules.size(), 1u);
    EXPECT_EQ(doc.rules[0].repeat, RepeatMode::EveryTime);
    // The reader takes 5000 days without a diagnostic.
    EXPECT_EQ(doc.rules[0].delayDays, 5000);
    EXPECT_EQ(doc.rules[0].effects.xp, 2);

    WorldStateDoc noRules;
    EXPECT_EQ(readInto(readWorldStateDoc, R"({"variables": []})", noRules), Lines{});
    EXPECT_TRUE(noRules.rules.empty());
}

TEST(WorldStateDocTest, VariableErrorsKeepDefaults) {
    std::vector<VariableDef> list;
    EXPECT_EQ(readInto(readVariableDefs, R"([{"type": "Int"}, {"type": 1}, {"default": true},
        {"values": ["a", 2]}, {"min": "low"}])", list, "variables"),
              (Lines{"error: variables[0].type: unknown value 'Int' (allowed: bool, int, enum)",
                     "error: variables[1].type: expected a string, got number",
                     "error: variables[2].default: expected an integer, got boolean",
                     "error: variables[3].values[1]: expected a string, got number",
                     "error: variables[4].min: expected an integer, got string"}));
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].type, VarType::Bool);
    EXPECT_EQ(list[1].type, VarType::Bool);
    EXPECT_EQ(list[2].defaultValue, 0);
    // The element that fails keeps its slot as an empty string, so later elements would not shift
    // to other indexes.
    EXPECT_EQ(list[3].values, (std::vector<std::string>{"a", ""}));
    // The failed read leaves min set to 0 rather than unset, unlike a null or a missing member.
    EXPECT_EQ(list[4].min, 0);

    // Starts from a value other than the expected one, so the check can't pass unless the reader
    // writes it.
    VarType type = VarType::Int;
    EXPECT_EQ(readInto(readVarType, R"("enum")", type), Lines{});
    EXPECT_EQ(type, VarType::Enum);
}

TEST(WorldStateDocTest, RuleErrorsKeepDefaults) {
    std::vector<RuleDef> list;
    EXPECT_EQ(readInto(readRuleDefs, R"([{"when": null, "repeat": "always"}, {}])", list, "rules"),
              (Lines{"error: rules[0].when: expected an object, got null",
                     "error: rules[0].repeat: unknown value 'always' (allowed: once, every_time)"}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].when, Condition{});
    EXPECT_EQ(list[0].repeat, RepeatMode::Once);
    EXPECT_EQ(list[1], RuleDef{});
    // An empty rule object still carries the nested defaults of its effects, such as a flash of
    // 600 ms.
    EXPECT_EQ(list[1].effects.flashMs, 600);
}

}  // namespace
}  // namespace qm
