/*
 * Runs field checks over small JSON texts and hand-built values, and compares the findings, as
 * "path: message" strings, with an exact expected list. JSON cases are first read into a struct,
 * then walked by that struct's validate function, which builds the path as it goes down. Other
 * cases call the single checks directly with a context of resolver, diagnostics and file name.
 * Findings are compared in order, so moving a field in a rule table can fail a test here even when
 * the same findings still come out.
 */
#include <gtest/gtest.h>

#include "content/field_passes.h"
#include "content/schema/config.h"
#include "content/schema/condition.h"
#include "content/schema/effects.h"
#include "validate_test_support.h"

namespace qm {
namespace {

using test::Found;
using test::KnownThings;

// The text must be a JSON object with at least one member, because the inserted text ends in a
// comma. {"simHz": 0} becomes {"playerTemplate": "player", "playerSpawn": "start", "simHz": 0},
// while a bare {} would be left with a trailing comma and no longer parse.
Found config(std::string_view text, const RefResolver* resolver = nullptr) {
    // Every case names a player template and spawn so that only the case's own findings remain.
    std::string json(text);
    // Position 1 is just past the opening brace, so the text may not start with a space or a line
    // break.
    json.insert(1, R"("playerTemplate": "player", "playerSpawn": "start", )");
    return test::readAndValidate<Config>(json, readConfig, validateConfig, resolver);
}

// Limits are tried on both sides: simHz 1 and 240 pass, 0 and 241 do not. In levelXp the bad
// element is named by its index, and its neighbours 100 and 300 stay silent.
TEST(FieldChecks, IntegerLimitsAreInclusiveAndWrittenInDecimal) {
    struct Case {
        const char* json;
        Found found;
    } cases[] = {
        {R"({"simHz": 0})", {"simHz: must be at least 1"}},
        {R"({"simHz": 241})", {"simHz: must be at most 240"}},
        {R"({"simHz": 1})", {}},
        {R"({"simHz": 240})", {}},
        {R"({"combat": {"hitBonus": -101}})", {"combat.hitBonus: must be at least -100"}},
        {R"({"dayStartHour": 24})", {"dayStartHour: must be at most 23"}},
        {R"({"ticksPerDay": 0})", {}},
        {R"({"levelXp": [100, 0, 300]})", {"levelXp[1]: must be at least 1"}},
        {R"({"startingKit": {"water": -1}})", {"startingKit.water: must be at least 0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(config(c.json), c.found) << c.json;
}

TEST(FieldChecks, IdSyntax) {
    // Each bad id is tried twice, on isValidId alone and through the config table, so the two
    // cannot drift apart. The ids are pasted into the JSON unescaped, so a new one must hold no
    // quote, backslash or control character. "\xc3\xa9" is one accented letter as two UTF-8 bytes,
    // both outside a-z.
    for (const char* bad : {"Gate", "9lives", "a-b", "a b", "#abcdef", "caf\xc3\xa9", "_a"}) {
        EXPECT_FALSE(isValidId(bad)) << bad;
        EXPECT_EQ(config(std::string(R"({"spriteAtlas": ")") + bad + "\"}"),
                  Found{std::string("spriteAtlas: '") + bad + "' is not a valid id (lowercase a-z, 0-9, '_' and '.')"});
    }
    // The first character is held to a stricter rule than the rest: digits, '_' and '.' may follow
    // a letter, repeat or end the id, but "9lives" and "_a" above fail on their first character.
    for (const char* good : {"a.b_c9", "a_", "a..b", "z."}) EXPECT_TRUE(isValidId(good)) << good;
}

TEST(FieldChecks, RequiredIdsAndReferences) {
    const KnownThings known{{RefKind::Map, "quay"}, {RefKind::PaletteColor, "ui.text"}, {RefKind::Item, "rope"}};
    Diagnostics d;
    const std::string file = "config.json";
    // Both contexts write to the same Diagnostics, so the expected list below holds the findings
    // of all the calls in call order, whichever context they used.
    const ValidateContext withResolver{&known, &d, &file};
    const ValidateContext without{nullptr, &d, &file};
    const FieldRules map = rules().refTo(RefKind::Map);

    // An empty id is a finding only under requiredField. The same empty text under the map rule on
    // the next call is silent.
    checkId("", rules().requiredField(), withResolver, "playerTemplate");
    checkId("", map, withResolver, "startMap");  // not required: names nothing
    checkId("quay", map, withResolver, "startMap");
    checkId("harbour", map, withResolver, "startMap");
    checkId("harbour", map, without, "startMap");  // no resolver, no look-up
    checkId("Harbour", map, withResolver, "startMap");  // bad syntax is never looked up
    // The look-up takes the whole id: "ui" is unknown although "ui.text" is a known colour. That
    // "ui.text" is also the path here plays no part.
    checkId("ui", rules().refTo(RefKind::PaletteColor), withResolver, "ui.text");
    // 40 stands for a kind that the message code has no word for. The finding then falls back to
    // the plain word "reference" instead of failing.
    checkId("x", rules().refTo(static_cast<RefKind>(40)), withResolver, "odd");
    EXPECT_EQ(test::pathsAndMessages(d), (Found{
                                             "playerTemplate: required id is empty",
                                             "startMap: unknown map 'harbour'",
                                             "startMap: 'Harbour' is not a valid id (lowercase a-z, 0-9, '_' and '.')",
                                             "ui.text: unknown palette colour 'ui'",
                                             "odd: unknown reference 'x'",
                                         }));
    // The colour "#ffffff" fails on syntax, so no second "unknown" message follows it. The font
    // brings no finding, although the known things hold no font. startMap is reported first
    // although the JSON gives it last.
    EXPECT_EQ(config(R"({"ui": {"text": "#ffffff", "font": "any_font"}, "startMap": "harbour"})", &known),
              (Found{"startMap: unknown map 'harbour'",
                     "ui.text: '#ffffff' is not a valid id (lowercase a-z, 0-9, '_' and '.')"}));
}

// What requiredField means depends on the check: for an id list it asks for at least one element,
// for a text list it also refuses an empty element, and for an optional number it asks for a
// value.
TEST(FieldChecks, ListsOptionalsAndElementTables) {
    const KnownThings known{{RefKind::Item, "rope"}};
    // An empty element of a list that is not required names nothing; a stack's item is required.
    EXPECT_EQ(config(R"({"playerColors": ["", "Red"], "startingKit": {"items": [{"item": "", "count": 0},
                        {"item": "rope"}, {"item": "nail", "count": 2}]}})",
                     &known),
              (Found{"playerColors[1]: 'Red' is not a valid id (lowercase a-z, 0-9, '_' and '.')",
                     "startingKit.items[0].item: required id is empty",
                     "startingKit.items[0].count: must be at least 1",
                     "startingKit.items[2].item: unknown item 'nail'"}));
    // A required list that is empty: one message at the list, none for elements it does not have.
    EXPECT_EQ(config(R"({"cinematics": [{"id": "Intro"}]})"),
              (Found{"cinematics[0].id: 'Intro' is not a valid id (lowercase a-z, 0-9, '_' and '.')",
                     "cinematics[0].cards: must not be empty"}));

    // The remaining checks are called directly, with no struct around them, so the path is just
    // the name passed in.
    Diagnostics d;
    const std::string file = "f.json";
    const ValidateContext c{nullptr, &d, &file};
    // A missing optional is reported only when required. The next call has the same missing value
    // without that rule and adds nothing.
    checkOptionalIntRange(std::nullopt, rules().requiredField(), c, "gte");
    checkOptionalIntRange(std::nullopt, rules(), c, "lte");
    checkOptionalIntRange(5, rules().atMost(4), c, "eq");
    // The two limits contradict each other on purpose, to show that they are tested separately: 2
    // is below 3 and above 1, so it gets both messages, the lower limit first.
    checkIntRange(2, rules().atLeast(3).atMost(1), c, "both");
    // The list itself is not empty, so only its empty first element is reported, at lines[0]. The
    // empty id list in the next call is reported at the list's own path.
    checkTextList({"", "x"}, rules().requiredField(), c, "lines");
    checkIdList({}, rules().requiredField(), c, "tags");
    EXPECT_EQ(test::pathsAndMessages(d), (Found{"gte: required field is missing", "eq: must be at most 4",
                                                "both: must be at least 3", "both: must be at most 1",
                                                "lines[0]: required field is empty", "tags: must not be empty"}));
}

// The JSON texts give their members in another order than the expected findings, which shows that
// the order comes from the table and not from the input.
TEST(FieldChecks, DiagnosticsFollowTableOrderDepthFirst) {
    // game and ui come before simHz and startingWater in the table; inside a Condition `onMap` is stored last
    // but its key stands between `visited` and `dead`.
    EXPECT_EQ(config(R"({"startingWater": -1, "ui": {"frame": "Bad"}, "simHz": 0,
                        "ending": [{"text": "t", "when": {"dead": "D", "onMap": "O", "visited": "V"}}]})"),
              (Found{"simHz: must be at least 1", "ui.frame: 'Bad' is not a valid id (lowercase a-z, 0-9, '_' and '.')",
                     "startingWater: must be at least 0",
                     "ending[0].when.visited: 'V' is not a valid id (lowercase a-z, 0-9, '_' and '.')",
                     "ending[0].when.onMap: 'O' is not a valid id (lowercase a-z, 0-9, '_' and '.')",
                     "ending[0].when.dead: 'D' is not a valid id (lowercase a-z, 0-9, '_' and '.')"}));
    // A ship stat is checked by one table at its three places.
    EXPECT_EQ(config(R"({"ship": {"base": {"aim": 101}, "bonuses": [{"add": {"aim": 101}}, {"label": ""}],
                        "ships": [{"id": "brig", "name": "Brig", "stats": {"aim": 101}}]}})"),
              (Found{"ship.base.aim: must be at most 100", "ship.bonuses[0].add.aim: must be at most 100",
                     "ship.ships[0].stats.aim: must be at most 100"}));
}

// These two findings are the reason why config() puts in both ids. Any new Config field whose
// default breaks its own rule will show up here as an extra finding.
TEST(FieldChecks, DefaultsValidateCleanExceptTheTwoRequiredIds) {
    Diagnostics d;
    const std::string file = "config.json";
    const ValidateContext c{nullptr, &d, &file};
    const Config defaults;
    // The last value is the path prefix. With an empty one the paths start at the field name, with
    // no leading dot.
    validateConfig(ValidateVisitor<Config>{defaults, c, ""});
    EXPECT_EQ(test::pathsAndMessages(d),
              (Found{"playerTemplate: required id is empty", "playerSpawn: required id is empty"}));

    // A fresh Diagnostics keeps the two findings above out of the empty list expected here.
    Diagnostics clean;
    const ValidateContext c2{nullptr, &clean, &file};
    // The temporary Condition lives until the end of the full expression, so it outlasts the call
    // even where the visitor only refers to it.
    validateCondition(ValidateVisitor<Condition>{Condition{}, c2, "when"});
    validateEffects(ValidateVisitor<Effects>{Effects{}, c2, "effects"});
    validateOptionalCondition(std::nullopt, rules(), c2, "when");
    EXPECT_EQ(test::pathsAndMessages(clean), Found{});
}

TEST(FieldChecks, ConditionsAndEffectsReportAtTheirNestedPaths) {
    const KnownThings known{{RefKind::Item, "rope"}, {RefKind::NpcTemplate, "wren"}};
    const auto effects = [&](std::string_view text) {
        return test::readAndValidate<Effects>(text, readEffects, validateEffects, &known);
    };
    // Every number lies one step outside its limit, such as 366 days against 365 or 49 ms against
    // 50. The companion "wren" is known as an NPC template and passes, while "ghost" is not. The
    // kill entry brings no finding.
    EXPECT_EQ(effects(R"({"xp": -1, "vars": [{"var": ""}], "startTimers": [{"id": "t", "label": "", "days": 1001}],
                         "passDays": 366, "reputation": [{"faction": "", "add": -201}],
                         "approval": [{"companion": "wren", "add": 201}], "travel": {"map": "", "spawn": ""},
                         "capture": {"deliver": "ghost"}, "kill": [{"instance": "a", "style": "nope"}],
                         "passHours": 73, "flashMs": 49})"),
              (Found{"xp: must be at least 0", "vars[0].var: required id is empty",
                     "startTimers[0].label: required field is empty", "startTimers[0].days: must be at most 1000",
                     "passDays: must be at most 365", "reputation[0].faction: required id is empty",
                     "reputation[0].add: must be at least -200", "approval[0].add: must be at most 200",
                     "travel.map: required id is empty", "travel.spawn: required id is empty",
                     "capture.deliver: unknown NPC template 'ghost'", "passHours: must be at most 72",
                     "flashMs: must be at least 50"}));
    const auto condition = [&](std::string_view text) {
        return test::readAndValidate<Condition>(text, readCondition, validateCondition, &known);
    };
    // Paths grow by one index for each level: any[1].all[0] is the first entry of the "all" inside
    // the second entry of the "any". "Stage 2" is given twice but reported once, since only
    // `stage` is held to id syntax and `is` is not.
    EXPECT_EQ(
        condition(R"({"any": [{"item": "rope"}, {"all": [{"item": "x"}, {"stage": "Stage 2", "is": "Stage 2"}]}]})"),
        (Found{"any[1].all[0].item: unknown item 'x'",
               "any[1].all[1].stage: 'Stage 2' is not a valid id (lowercase a-z, 0-9, '_' and '.')"}));
}

}  // namespace
}  // namespace qm
