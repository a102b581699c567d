/*
 * Covers reading a character template with its nested companion, boss, capture, trade and bark
 * parts. Most tests run a JSON snippet through readNpcTemplate, compare the message lines exactly,
 * and then inspect the resulting NpcTemplate. Together they fix the reader's contract: types are
 * checked but value limits aren't, a bad value falls back to its default, and a bad list element
 * keeps its place. Some tests read repeatedly into one template to show what is replaced, so their
 * calls depend on order.
 */
#include "content/schema/npc.h"
#include "content/schema/npc_fields.h"

#include <gtest/gtest.h>

#include "content/field_passes.h"
#include "record_read_helper.h"

namespace qm {
namespace {

using Keys = std::vector<std::string_view>;
using test::Lines;
using test::readInto;

// Key order here isn't cosmetic: it decides the order of messages. For example, refuses comes
// before barks in the table, and the bark test below expects its errors that way round. A new
// table row needs a matching entry in these lists at the same position.
TEST(NpcTemplateTest, TablesKeepTheirKeyOrder) {
    EXPECT_EQ(readFieldKeys(kNpcTemplateFields),
              (Keys{"schemaVersion", "id", "name", "description", "voice", "color", "sprite", "portrait", "level",
                    "attributes", "skills", "faction", "dialogue", "inventory", "trader", "buys", "refuses",
                    "barks", "alwaysTalks", "fixedLevel", "hostile", "aggroRange", "xpValue", "breakAtPercent",
                    "leader", "drills", "hitSound", "deathSound", "talkSound", "mumble", "body", "blood",
                    "companion", "boss", "capture", "barksWhen"}));
    EXPECT_EQ(readFieldKeys(kBuyTasteFields), (Keys{"tag", "percent"}));
    EXPECT_EQ(readFieldKeys(kCompanionDefFields),
              (Keys{"startingApproval", "leaveBelow", "leaveLine", "reactions", "dialogue"}));
    EXPECT_EQ(readFieldKeys(kCompanionReactionFields), (Keys{"tag", "approval", "line"}));
    EXPECT_EQ(readFieldKeys(kBossDefFields), (Keys{"title", "phases", "deathLine", "deathEffects"}));
    EXPECT_EQ(readFieldKeys(kBossPhaseFields), (Keys{"belowPercent", "weapon", "line", "effects"}));
    EXPECT_EQ(readFieldKeys(kCaptureDefFields), (Keys{"stateVar", "yieldAtPercent", "mostlyAlivePercent", "yieldLine"}));
    EXPECT_EQ(readFieldKeys(kBarksWhenFields), (Keys{"when", "lines"}));
}

// Walks the table rows and collects those whose rules have readOnly set. The list is compared
// whole, so marking a third field or dropping one of these two fails the test.
TEST(NpcTemplateTest, IdentityMarksOnlySchemaVersionAndId) {
    std::vector<std::string_view> marked;
    visitFields<NpcTemplate>([&](const auto& row) {
        if (row.rules.readOnly) marked.push_back(row.key);
    });
    EXPECT_EQ(marked, (Keys{"schemaVersion", "id"}));
}

TEST(NpcTemplateTest, EmptyObjectKeepsEveryDefault) {
    NpcTemplate npc;
    EXPECT_EQ(readInto(readNpcTemplate, "{}", npc), Lines{});
    EXPECT_EQ(npc, NpcTemplate{});
    EXPECT_EQ(npc.schemaVersion, 1);
    EXPECT_EQ(npc.level, 1);
    EXPECT_EQ(npc.aggroRange, 6);
    // One false result for the three joined with || proves that none of the optional parts was
    // created.
    EXPECT_FALSE(npc.companion || npc.boss || npc.capture);
    EXPECT_EQ(npc.inventory, Inventory{});
}

// The sample is meant to hold every key of each table at least once. It is parsed twice: once as
// plain JSON to check that it is complete, and once by the reader to check that it gives no
// messages.
TEST(NpcTemplateTest, EveryKeyReadsWithoutDiagnostics) {
    const char* text = R"({
        "schemaVersion": 1, "id": "rook", "name": "Rook", "description": "A tall one", "voice": "Short words.",
        "color": "base.red", "sprite": "rook", "portrait": "rook_face", "level": 4,
        "attributes": [{"id": "grit", "value": 6}], "skills": [{"id": "guns", "value": 30}],
        "faction": "wells", "dialogue": "rook_talk",
        "inventory": {"items": [{"item": "knife", "count": 1}], "water": 3, "weapon": "knife"},
        "trader": true, "buys": [{"tag": "metal", "percent": 120}], "refuses": ["restricted"],
        "barks": ["Hey."], "alwaysTalks": true, "fixedLevel": true, "hostile": true, "aggroRange": 8,
        "xpValue": 40, "breakAtPercent": 20, "leader": true, "drills": true, "hitSound": "oof",
        "deathSound": "argh", "talkSound": "hm", "mumble": "low", "body": "machine", "blood": "base.oil",
        "companion": {"startingApproval": 10, "leaveBelow": -40, "leaveLine": "Done.",
                      "reactions": [{"tag": "cruel", "approval": -5, "line": "No."}], "dialogue": "rook_party"},
        "boss": {"title": "The Rook", "phases": [{"belowPercent": 30, "weapon": "big_gun", "line": "Now!",
                 "effects": {"heal": 5}}], "deathLine": "Ugh.", "deathEffects": {"xp": 100}},
        "capture": {"stateVar": "rook_state", "yieldAtPercent": 15, "mostlyAlivePercent": 60,
                    "yieldLine": "Enough."},
        "barksWhen": [{"when": {"quest": "q1"}, "lines": ["Later."]}]})";
    const Json json = test::parseOrFail(text);
    // Pairs each table with the object in the sample that should use all its keys; for lists that
    // is element 0. A row added to a table but not to the sample shows up here as a missing key,
    // so new fields can't slip past this test unread.
    for (const auto& missing : {test::keysMissingFrom(json, kNpcTemplateFields),
                                test::keysMissingFrom(json["buys"][0], kBuyTasteFields),
                                test::keysMissingFrom(json["companion"], kCompanionDefFields),
                                test::keysMissingFrom(json["companion"]["reactions"][0], kCompanionReactionFields),
                                test::keysMissingFrom(json["boss"], kBossDefFields),
                                test::keysMissingFrom(json["boss"]["phases"][0], kBossPhaseFields),
                                test::keysMissingFrom(json["capture"], kCaptureDefFields),
                                test::keysMissingFrom(json["barksWhen"][0], kBarksWhenFields)})
        EXPECT_EQ(missing, Keys{});
    NpcTemplate npc;
    EXPECT_EQ(readInto(readNpcTemplate, text, npc), Lines{});
    EXPECT_EQ(npc.level, 4);
    EXPECT_EQ(npc.attributes, (std::vector<StatValue>{{"grit", 6}}));
    EXPECT_EQ(npc.inventory.weapon, "knife");
    EXPECT_EQ(npc.buys, (std::vector<BuyTaste>{{"metal", 120}}));
    EXPECT_EQ(npc.blood, "base.oil");
    EXPECT_EQ(npc.mumble, "low");
    // These must be present before the lines below dereference them; ASSERT stops the test here,
    // where EXPECT would carry on.
    ASSERT_TRUE(npc.companion && npc.boss && npc.capture);
    EXPECT_EQ(npc.companion->reactions, (std::vector<CompanionReaction>{{"cruel", -5, "No."}}));
    ASSERT_EQ(npc.boss->phases.size(), 1u);
    EXPECT_EQ(npc.boss->phases[0].effects.heal, 5);
    EXPECT_EQ(npc.boss->deathEffects.xp, 100);
    EXPECT_EQ(npc.capture->mostlyAlivePercent, 60);
    ASSERT_EQ(npc.barksWhen.size(), 1u);
    EXPECT_EQ(npc.barksWhen[0].when.quest, "q1");
}

// Each case has one or more bad or unknown root keys. Comparing the whole template with a default
// one shows that the failing field kept its default and that no other field was disturbed.
TEST(NpcTemplateTest, RootValuesWithTheWrongTypeKeepTheirDefaults) {
    struct Case {
        const char* json;
        Lines expected;
    };
    const Case cases[] = {
        {R"({"level": 2.5})", {"error: level: expected an integer, got number"}},
        {R"({"hostile": 1})", {"error: hostile: expected true or false, got number"}},
        {R"({"dialogue": null})", {"error: dialogue: expected an id string, got null"}},
        {R"({"inventory": []})", {"error: inventory: expected an object, got array"}},
        {R"({"buys": {}})", {"error: buys: expected an array, got object"}},
        {R"({"attributes": 3, "barksWhen": "x"})",
         {"error: attributes: expected an array, got number", "error: barksWhen: expected an array, got string"}},
        // Stray root keys come after every field diagnostic, in document order.
        {R"({"zeta": 1, "name": 2, "alpha": 3})",
         {"error: name: expected a string, got number", "warning: zeta: unknown key, ignored (typo?)",
          "warning: alpha: unknown key, ignored (typo?)"}},
    };
    // A fresh template per case keeps one case's result from hiding another's, and streaming the
    // JSON names the failing case.
    for (const Case& c : cases) {
        NpcTemplate npc;
        EXPECT_EQ(readInto(readNpcTemplate, c.json, npc), c.expected) << c.json;
        EXPECT_EQ(npc, NpcTemplate{}) << c.json;
    }
}

// Level 45, range -3 and percent 900 all arrive unchanged and without a message, so a clean read
// says nothing about value limits. Code that needs a range must get it from somewhere other than
// the reader. The one numeric limit seen in these tests is a number too large for the field's
// integer type.
TEST(NpcTemplateTest, RulesAreNotAppliedWhileReading) {
    NpcTemplate npc;
    EXPECT_EQ(readInto(readNpcTemplate, R"({"level": 45, "aggroRange": -3, "buys": [{"tag": "x", "percent": 900}]})",
                       npc),
              Lines{});
    EXPECT_EQ(npc.level, 45);
    EXPECT_EQ(npc.aggroRange, -3);
    EXPECT_EQ(npc.buys.at(0).percent, 900);
}

// The same template is read three times, and each read replaces the list instead of appending, so
// there is one entry every time. Percent falls back to 50 when missing, when the element is the
// number 7, and when the key is misspelt as pct.
TEST(NpcTemplateTest, BuyTastes) {
    NpcTemplate npc;
    EXPECT_EQ(readInto(readNpcTemplate, R"({"buys": [{"tag": "metal"}]})", npc), Lines{});
    EXPECT_EQ(npc.buys, (std::vector<BuyTaste>{{"metal", 50}}));

    EXPECT_EQ(readInto(readNpcTemplate, R"({"buys": [7]})", npc),
              (Lines{"error: buys[0]: expected an object, got number"}));
    EXPECT_EQ(npc.buys, (std::vector<BuyTaste>{{"", 50}}));

    EXPECT_EQ(readInto(readNpcTemplate, R"({"buys": [{"tag": "cloth", "pct": 10}]})", npc),
              (Lines{"warning: buys[0].pct: unknown key, ignored (typo?)"}));
    EXPECT_EQ(npc.buys, (std::vector<BuyTaste>{{"cloth", 50}}));
}

// The list keeps its length when an element is bad: the 4 becomes an empty string at index 1. Code
// that uses barks or refuses after a read with errors must therefore expect empty entries.
TEST(NpcTemplateTest, BarksKeepABadLineAsEmpty) {
    NpcTemplate npc;
    EXPECT_EQ(readInto(readNpcTemplate, R"({"barks": ["Hey", 4], "refuses": [true]})", npc),
              (Lines{"error: refuses[0]: expected an id string, got boolean",
                     "error: barks[1]: expected a string, got number"}));
    EXPECT_EQ(npc.barks, (std::vector<std::string>{"Hey", ""}));
    EXPECT_EQ(npc.refuses, (std::vector<std::string>{""}));
}

TEST(NpcTemplateTest, OptionalPartsAreReplacedWhole) {
    NpcTemplate npc;
    // Only sets up earlier contents, so its messages aren't checked. The startingApproval of 30
    // has to be gone after the next read.
    readInto(readNpcTemplate, R"({"companion": {"startingApproval": 30}, "capture": {"yieldLine": "x"}})", npc);

    EXPECT_EQ(readInto(readNpcTemplate, R"({"companion": {}})", npc), Lines{});
    EXPECT_EQ(npc.companion, CompanionDef{});  // not merged with the earlier part
    EXPECT_EQ(npc.companion->leaveBelow, -50);

    // A wrong type doesn't remove the part or keep the old one: both become present with defaults,
    // so capture loses its earlier yieldLine as well.
    EXPECT_EQ(readInto(readNpcTemplate, R"({"companion": 3, "capture": []})", npc),
              (Lines{"error: companion: expected an object, got number",
                     "error: capture: expected an object, got array"}));
    EXPECT_EQ(npc.companion, CompanionDef{});
    EXPECT_EQ(npc.capture, CaptureDef{});

    EXPECT_EQ(readInto(readNpcTemplate, R"({"companion": null, "capture": null})", npc), Lines{});
    EXPECT_FALSE(npc.companion || npc.capture);
}

// An empty phase object is a valid phase, starting at belowPercent 50 with default effects. The
// written form below keeps that 50 though it equals the default, but leaves out the empty weapon,
// line and effects.
TEST(NpcTemplateTest, BossPhases) {
    NpcTemplate npc;
    EXPECT_EQ(readInto(readNpcTemplate, R"({"boss": {"phases": [{}]}})", npc), Lines{});
    ASSERT_TRUE(npc.boss);
    EXPECT_EQ(npc.boss->title, "");
    ASSERT_EQ(npc.boss->phases.size(), 1u);
    EXPECT_EQ(npc.boss->phases[0], BossPhase{});
    EXPECT_EQ(npc.boss->phases[0].belowPercent, 50);
    EXPECT_EQ(npc.boss->phases[0].effects.flashMs, 600);
    // The title has no omit flag, so a canonical writing keeps it even empty.
    EXPECT_EQ(writeRecord(*npc.boss).dump(), R"({"title":"","phases":[{"belowPercent":50}]})");

    // The 7 still becomes a phase, with the default 50, so the phase with 25 stays at index 1 and
    // the message's index matches the list.
    EXPECT_EQ(readInto(readNpcTemplate, R"({"boss": {"phases": [7, {"belowPercent": 25}]}})", npc),
              (Lines{"error: boss.phases[0]: expected an object, got number"}));
    ASSERT_EQ(npc.boss->phases.size(), 2u);
    EXPECT_EQ(npc.boss->phases[0].belowPercent, 50);
    EXPECT_EQ(npc.boss->phases[1].belowPercent, 25);

    // The two phases from the read above are gone even though this phases value is invalid: the
    // boss part is built anew before its fields are read. A list passed directly to a list reader
    // keeps its contents in the same situation.
    EXPECT_EQ(readInto(readNpcTemplate, R"({"boss": {"phases": {}}})", npc),
              (Lines{"error: boss.phases: expected an array, got object"}));
    EXPECT_TRUE(npc.boss->phases.empty());

    // The path in the message grows with each level, from boss through phases[0] and effects to
    // heal. The belowPercent of 0 passes without a message.
    EXPECT_EQ(readInto(readNpcTemplate, R"({"boss": {"phases": [{"belowPercent": 0, "effects": {"heal": "x"}}]}})",
                       npc),
              (Lines{"error: boss.phases[0].effects.heal: expected an integer, got string"}));
}

TEST(NpcTemplateTest, CompanionReactionsAndNumbers) {
    NpcTemplate npc;
    // 3000000000 is above 2147483647, the largest 32-bit signed integer, so it is reported as out
    // of range and leaveBelow stays at -50 instead of wrapping. In the first reaction, tag has the
    // wrong type and Tag is merely an unknown key, so Tag's "x" doesn't fill in for it. The 500 is
    // a fitting integer and is kept.
    EXPECT_EQ(readInto(readNpcTemplate, R"({"companion": {"leaveBelow": 3000000000,
        "reactions": [{"tag": 5, "approval": 2.5, "Tag": "x"}, {"approval": 500}]}})", npc),
              (Lines{"error: companion.leaveBelow: number 3000000000 is out of range",
                     "error: companion.reactions[0].tag: expected an id string, got number",
                     "error: companion.reactions[0].approval: expected an integer, got number",
                     "warning: companion.reactions[0].Tag: unknown key, ignored (typo?)"}));
    ASSERT_TRUE(npc.companion);
    EXPECT_EQ(npc.companion->leaveBelow, -50);
    ASSERT_EQ(npc.companion->reactions.size(), 2u);
    EXPECT_EQ(npc.companion->reactions[0], CompanionReaction{});
    EXPECT_EQ(npc.companion->reactions[1].approval, 500);
}

// A set without when gets the empty condition. The three sets fail independently: lines given as a
// string becomes an empty list, and a bad when in the last set doesn't keep its lines from being
// read.
TEST(NpcTemplateTest, BarksWhenSets) {
    NpcTemplate npc;
    EXPECT_EQ(readInto(readNpcTemplate, R"({"barksWhen": [{"lines": ["a"]}, {"lines": "b"},
        {"when": [], "lines": ["c", 1]}]})", npc),
              (Lines{"error: barksWhen[1].lines: expected an array, got string",
                     "error: barksWhen[2].when: expected an object, got array",
                     "error: barksWhen[2].lines[1]: expected a string, got number"}));
    ASSERT_EQ(npc.barksWhen.size(), 3u);
    EXPECT_EQ(npc.barksWhen[0].when, Condition{});
    EXPECT_EQ(npc.barksWhen[0].lines, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(npc.barksWhen[1].lines.empty());
    EXPECT_EQ(npc.barksWhen[2].lines, (std::vector<std::string>{"c", ""}));
}

}  // namespace
}  // namespace qm
