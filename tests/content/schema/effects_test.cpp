/*
 * Covers the effects record, its entry lists and its optional sub-records, both as tables and
 * through the readers. The first test checks key order and the rules stored with each field; the
 * rest read JSON and compare diagnostics and results. Three outcomes for bad input are kept apart:
 * a plain member keeps its old value, a list element becomes a default entry, and an optional
 * record becomes present with defaults. Rules such as minimum and required live in the tables, but
 * the reader does not report them.
 */
#include "content/schema/effects.h"
#include "content/schema/effects_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;
using Keys = std::vector<std::string_view>;

// Returns the keys of R's fields whose rules satisfy pick, in the order the fields are visited. R
// cannot be deduced from the argument and must be named by the caller. Since pick is a plain
// function pointer, only lambdas without captures can be passed.
template <class R>
Keys keysWith(bool (*pick)(const FieldRules&)) {
    Keys out;
    // The row parameter is generic so that one lambda can serve rows of different types.
    visitFields<R>([&](const auto& row) {
        if (pick(row.rules)) out.push_back(row.key);
    });
    return out;
}

TEST(Effects, TableShapes) {
    EXPECT_EQ(readFieldKeys(kEffectsFields),
              (Keys{"xp", "vars", "items", "water", "openTrade", "quests", "log", "startTimers", "stopTimers",
                    "passDays", "heal", "hurt", "reputation", "recruit", "dismiss", "release", "ending",
                    "turnHostile", "kill", "reveal", "tags", "approval", "cure", "travel", "cinematic", "capture",
                    "ship", "table", "castOff", "confiscate", "regrow", "passHours", "sound", "flash", "flashMs",
                    "endDay", "talk", "unlock", "equip"}));
    // 39 is the full number of keys in the list above, so every effect carries this rule. A new
    // effect has to change both the list and this count.
    EXPECT_EQ(keysWith<Effects>([](const FieldRules& r) { return r.omitWhenDefault; }).size(), 39u);
    // These are the fields with a lower limit. The reader ignores it, as the read of "xp":-5
    // further down shows.
    EXPECT_EQ(keysWith<Effects>([](const FieldRules& r) { return r.min.has_value(); }),
              (Keys{"xp", "passDays", "heal", "hurt", "passHours", "flashMs"}));
    EXPECT_EQ(keysWith<Effects>([](const FieldRules& r) { return r.ref != RefKind::None; }),
              (Keys{"dismiss", "release", "flash", "equip"}));

    EXPECT_EQ(readFieldKeys(kVarEffectFields), (Keys{"var", "set", "add", "to", "addVar", "percent", "today"}));
    EXPECT_EQ(readFieldKeys(kItemEffectFields), (Keys{"item", "count"}));
    EXPECT_EQ(readFieldKeys(kQuestStageEffectFields), (Keys{"quest", "stage"}));
    EXPECT_EQ(readFieldKeys(kTimerEffectFields), (Keys{"id", "label", "days"}));
    EXPECT_EQ(readFieldKeys(kReputationEffectFields), (Keys{"faction", "add"}));
    EXPECT_EQ(readFieldKeys(kKillEffectFields), (Keys{"instance", "style"}));
    EXPECT_EQ(readFieldKeys(kApprovalEffectFields), (Keys{"companion", "add"}));
    EXPECT_EQ(readFieldKeys(kTravelEffectFields), (Keys{"map", "spawn"}));
    EXPECT_EQ(readFieldKeys(kCaptureEffectFields), (Keys{"surrender", "restrain", "deliver"}));
    EXPECT_EQ(readFieldKeys(kShipFightEffectFields), (Keys{"battle", "yield", "peace"}));

    auto required = [](const FieldRules& r) { return r.required; };
    // Required is only a mark in the table here. Later tests read entries without var or label and
    // get no diagnostic for the missing key.
    EXPECT_EQ(keysWith<VarEffect>(required), (Keys{"var"}));
    EXPECT_EQ(keysWith<TimerEffect>(required), (Keys{"id", "label"}));
    EXPECT_EQ(keysWith<TravelEffect>(required), (Keys{"map", "spawn"}));
    EXPECT_TRUE(keysWith<CaptureEffect>(required).empty());
    auto omitted = [](const FieldRules& r) { return r.omitWhenDefault; };
    EXPECT_EQ(keysWith<VarEffect>(omitted), (Keys{"set", "add", "to", "addVar", "percent", "today"}));
    EXPECT_EQ(keysWith<KillEffect>(omitted), (Keys{"style"}));
    EXPECT_TRUE(keysWith<ItemEffect>(omitted).empty());
}

TEST(Effects, EmptyObjectKeepsEveryDefault) {
    Effects e;
    EXPECT_TRUE(readInto(readEffects, "{}", e).empty());
    EXPECT_EQ(e, Effects{});
    EXPECT_EQ(e.flashMs, 600);
    // Reading one key must not disturb the others: flashMs stays at 600 rather than falling to
    // zero.
    EXPECT_TRUE(readInto(readEffects, R"({"xp":10})", e).empty());
    EXPECT_EQ(e.flashMs, 600);
    EXPECT_EQ(e.xp, 10);
}

TEST(Effects, ReaderAppliesNoLimits) {
    Effects e;
    // All four fields have a minimum in the table, yet the values are stored as given, even the
    // negative xp.
    EXPECT_TRUE(readInto(readEffects, R"({"passDays":400,"flashMs":10,"xp":-5,"hurt":5000})", e).empty());
    EXPECT_EQ(e.passDays, 400);
    EXPECT_EQ(e.flashMs, 10);
    EXPECT_EQ(e.xp, -5);
    EXPECT_EQ(e.hurt, 5000);
}

TEST(Effects, WrongTypesKeepTheMember) {
    Effects e;
    // The members start with values that differ from their defaults. Otherwise a reader that reset
    // a member on error would look the same as one that left it alone.
    e.openTrade = true;
    e.log = "old";
    e.dismiss = "kept";
    e.water = 4;
    e.reveal = {"a"};
    const Lines lines =
        readInto(readEffects, R"({"openTrade":1,"log":5,"dismiss":5,"water":"2","reveal":"north_camp"})", e, "node");
    // The text names openTrade first, but water is earlier in the table and so is reported first.
    // The wording also tells the kinds of string apart: log wants a string, dismiss an id string.
    EXPECT_EQ(lines, (Lines{
                         "error: node.water: expected an integer, got string",
                         "error: node.openTrade: expected true or false, got number",
                         "error: node.log: expected a string, got number",
                         "error: node.dismiss: expected an id string, got number",
                         "error: node.reveal: expected an array, got string",
                     }));
    EXPECT_TRUE(e.openTrade);
    EXPECT_EQ(e.log, "old");
    EXPECT_EQ(e.dismiss, "kept");
    EXPECT_EQ(e.water, 4);
    EXPECT_EQ(e.reveal, (std::vector<std::string>{"a"}));
}

TEST(Effects, IdListElementsKeepTheirPlace) {
    Effects e;
    EXPECT_EQ(readInto(readEffects, R"({"tags":["a",5,"b"],"equip":[]})", e, "fx"),
              (Lines{"error: fx.tags[1]: expected an id string, got number"}));
    // The 5 turns into an empty id, so "b" keeps index 2. Dropping the entry would shift it to 1.
    EXPECT_EQ(e.tags, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(e.equip.empty());
}

TEST(Effects, KillReportsBeforeRevealWhateverTheDocumentOrder) {
    Effects e;
    // Here reveal is written before kill, and the errors still come out in table order. The path
    // goes down to the member inside the entry, as in kill[0].instance.
    EXPECT_EQ(readInto(readEffects, R"({"reveal":[1],"kill":[{"instance":2}],"bogus":0})", e),
              (Lines{
                  "error: kill[0].instance: expected an id string, got number",
                  "error: reveal[0]: expected an id string, got number",
                  "warning: bogus: unknown key, ignored (typo?)",
              }));
    // The entry counts even though its instance could not be read.
    EXPECT_EQ(e.kill.size(), 1u);
    EXPECT_EQ(e.reveal, (std::vector<std::string>{""}));
}

TEST(Effects, EntryListsGiveOneDefaultEntryPerElement) {
    Effects e;
    // One entry is placed beforehand so that the next check can tell a list left alone from a list
    // that was emptied.
    e.vars = {VarEffect{}};
    EXPECT_EQ(readInto(readEffects, R"({"vars":{"var":"x"}})", e),
              (Lines{"error: vars: expected an array, got object"}));
    EXPECT_EQ(e.vars.size(), 1u);

    // With a proper array the old list is replaced, and the unreadable 5 becomes one default
    // entry. Its percent is 100, not 0.
    EXPECT_EQ(readInto(readEffects, R"({"vars":[5]})", e), (Lines{"error: vars[0]: expected an object, got number"}));
    ASSERT_EQ(e.vars.size(), 1u);
    EXPECT_EQ(e.vars[0], VarEffect{});
    EXPECT_EQ(e.vars[0].percent, 100);

    // Each entry leaves out the member that has a default, so the checks below show what a short
    // entry means: percent 100, count 1, days 1 and add 0.
    EXPECT_TRUE(readInto(readEffects,
                         R"({"vars":[{"var":"a","addVar":"b"}],"items":[{"item":"rope"}],
                             "startTimers":[{"id":"t","label":"T"}],"reputation":[{"faction":"f"}],
                             "approval":[{"companion":"c"}],"quests":[{"quest":"q","stage":"not_started"}]})",
                         e)
                    .empty());
    EXPECT_EQ(e.vars[0].percent, 100);
    EXPECT_EQ(e.items[0].count, 1);
    EXPECT_EQ(e.startTimers[0].days, 1);
    EXPECT_EQ(e.reputation[0].add, 0);
    EXPECT_EQ(e.approval[0].add, 0);
    EXPECT_EQ(e.quests[0].stage, "not_started");
}

TEST(Effects, EntryFieldsAndOptionalIntegers) {
    Effects e;
    // The starting path has an index of its own, and the reader only appends to it: vars[2].set
    // becomes stages[1].effects.vars[2].set.
    const Lines lines = readInto(readEffects,
                                 R"({"vars":[{"var":"a"},{"set":null},{"Var":"x","today":1,"set":"3","percent":50,
                                     "add":-900}],
                                     "quests":[{"stage":4}],"startTimers":[{"days":5000}]})",
                                 e, "stages[1].effects");
    // Within vars[2] the fields come in table order, set before today, and then the stray "Var".
    // Only after that does the reader reach quests. The first two entries are silent, though the
    // second has no var.
    EXPECT_EQ(lines, (Lines{
                         "error: stages[1].effects.vars[2].set: expected an integer, got string",
                         "error: stages[1].effects.vars[2].today: expected true or false, got number",
                         "warning: stages[1].effects.vars[2].Var: unknown key, ignored (typo?)",
                         "error: stages[1].effects.quests[0].stage: expected an id string, got number",
                     }));
    ASSERT_EQ(e.vars.size(), 3u);
    // Null leaves the optional integer empty, which differs from the wrong type below, where a
    // value exists.
    EXPECT_FALSE(e.vars[1].set.has_value());
    EXPECT_EQ(e.vars[2].set, 0);  // present with the fresh 0 after the error
    EXPECT_EQ(e.vars[2].add, -900);
    EXPECT_EQ(e.vars[2].percent, 50);
    EXPECT_EQ(e.vars[2].var, "");
    EXPECT_EQ(e.quests[0].stage, "");
    // No upper limit is applied to days either.
    EXPECT_EQ(e.startTimers[0].days, 5000);
}

TEST(Effects, OptionalRecords) {
    Effects e;
    // An empty object is enough to make capture present; travel was not named and stays absent.
    EXPECT_TRUE(readInto(readEffects, R"({"capture":{}})", e).empty());
    EXPECT_FALSE(e.travel.has_value());
    EXPECT_EQ(e.capture, CaptureEffect{});

    // A wrong type also makes the record present, holding only defaults. Code that tests for
    // presence alone would see a travel effect here, so the error line has to be heeded.
    EXPECT_EQ(readInto(readEffects, R"({"travel":"town"})", e, "c"),
              (Lines{"error: c.travel: expected an object, got string"}));
    EXPECT_EQ(e.travel, TravelEffect{});

    // Null is the way to clear an optional record, and it does so without a diagnostic.
    EXPECT_TRUE(readInto(readEffects, R"({"travel":null,"capture":null})", e).empty());
    EXPECT_FALSE(e.travel.has_value());
    EXPECT_FALSE(e.capture.has_value());

    // The text has ship first, but capture precedes it in the table. A stray key inside capture is
    // therefore reported before an error inside ship.
    EXPECT_EQ(readInto(readEffects, R"({"ship":{"battle":"brig","yield":1,"peace":true},
                                        "capture":{"deliver":"jan","gag":true}})",
                       e, "o"),
              (Lines{
                  "warning: o.capture.gag: unknown key, ignored (typo?)",
                  "error: o.ship.yield: expected true or false, got number",
              }));
    ASSERT_TRUE(e.ship.has_value());
    EXPECT_EQ(e.ship->battle, "brig");
    // The bad yield keeps its default and does not stop peace, the field after it, from being
    // read.
    EXPECT_FALSE(e.ship->yield);
    EXPECT_TRUE(e.ship->peace);
    EXPECT_EQ(e.capture->deliver, "jan");

    // Before this read ship held "brig" and peace true. Only yield is given now, so a merge would
    // keep those two values, while the expected record has lost both.
    EXPECT_TRUE(readInto(readEffects, R"({"ship":{"yield":true}})", e).empty());
    EXPECT_EQ(e.ship, (ShipFightEffect{"", true, false}));  // the second record replaces the first whole
}

TEST(Effects, NamedListAndOptionalReaders) {
    // The list readers can be called directly. For a list, null is an error that keeps the old
    // entry, whereas an empty array is a valid value that clears it.
    std::vector<KillEffect> kills{KillEffect{"a", ""}};
    EXPECT_EQ(readInto(readKillEffects, "null", kills, "kill"), (Lines{"error: kill: expected an array, got null"}));
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_TRUE(readInto(readKillEffects, "[]", kills).empty());
    EXPECT_TRUE(kills.empty());

    std::vector<ItemEffect> items;
    // Duplicates are neither merged nor dropped, and a negative count passes.
    readInto(readItemEffects, R"([{"item":"x","count":-2},{"item":"x","count":-2}])", items);
    EXPECT_EQ(items, (std::vector<ItemEffect>{{"x", -2}, {"x", -2}}));

    // The optional starts filled, so an empty result proves that null removed it.
    std::optional<TravelEffect> travel = TravelEffect{"m", "s"};
    EXPECT_TRUE(readInto(readOptionalTravelEffect, "null", travel).empty());
    EXPECT_FALSE(travel.has_value());
}

}  // namespace
}  // namespace qm
