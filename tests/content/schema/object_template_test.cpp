/*
 * Tests reading of object templates: plain fields, the optional behaviours such as door,
 * container, rest and task, and the lists and light definition nested in them. Snippets go through
 * readObjectTemplate, or through a part's own reader when its behaviour without a parent matters.
 * The central distinction is between a behaviour that is absent, one that is present with
 * defaults, and one that is present because its value had the wrong type. Where a template or part
 * is read again, the outcome depends on what the earlier read left.
 */
#include "content/schema/object_template.h"
#include "content/schema/object_template_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;
using Keys = std::vector<std::string_view>;

TEST(ObjectTemplateTest, TablesKeepTheDocumentOrder) {
    EXPECT_EQ(readFieldKeys(kObjectTemplateFields),
              (Keys{"schemaVersion", "id", "name", "blocksMovement", "color", "door", "container", "sign", "sprite",
                    "light", "spriteOpen", "rest", "loop", "loopRange", "loopVolume", "hitch", "drillTarget", "seat",
                    "drifts", "task"}));
    EXPECT_EQ(readFieldKeys(kObjectDoorFields), (Keys{"startsOpen"}));
    EXPECT_EQ(readFieldKeys(kObjectContainerFields), (Keys{"startsOpen", "items", "verb", "looks"}));
    EXPECT_EQ(readFieldKeys(kObjectSignFields), (Keys{"lines", "verb"}));
    EXPECT_EQ(readFieldKeys(kSignLineFields), (Keys{"text", "when"}));
    EXPECT_EQ(readFieldKeys(kLightDefFields), (Keys{"color", "radius", "additive", "strength", "pulseMs",
                                                    "pulseDepth", "flicker", "colors", "cycleMs"}));
    EXPECT_EQ(readFieldKeys(kObjectRestFields), (Keys{"hours", "line", "when", "notYet"}));
    EXPECT_EQ(readFieldKeys(kObjectTaskFields), (Keys{"verb", "minigame", "skill", "tool", "seconds", "when",
                                                      "notYet", "effects", "words", "notYetWhy", "confirm"}));
    EXPECT_EQ(readFieldKeys(kTaskNeedFields), (Keys{"need", "text"}));
}

TEST(ObjectTemplateTest, AnEmptyObjectHasTheDefaults) {
    ObjectTemplate t;
    EXPECT_EQ(readInto(readObjectTemplate, "{}", t), Lines{});
    EXPECT_EQ(t.schemaVersion, 1);
    // Blocking movement is on by default, so a template has to say false to let things through.
    EXPECT_TRUE(t.blocksMovement);
    EXPECT_EQ(t.loopRange, 7);
    EXPECT_EQ(t.loopVolume, 50);
    EXPECT_FALSE(t.door || t.container || t.sign || t.light || t.rest || t.task);
    EXPECT_EQ(t, ObjectTemplate{});
}

// Each value differs from its default wherever a default is tested elsewhere, apart from
// schemaVersion, so a field that was skipped would show. The loopRange of 99 and strength of 200
// are read as they stand, without a message.
TEST(ObjectTemplateTest, ReadsAFullTemplate) {
    ObjectTemplate t;
    EXPECT_EQ(readInto(readObjectTemplate, R"({"schemaVersion": 1, "id": "locker", "name": "Locker",
        "blocksMovement": false, "color": "base.grey", "door": {"startsOpen": true},
        "container": {"startsOpen": true, "items": [{"item": "rope", "count": 2}], "verb": "Rummage", "looks": "Tin"},
        "sign": {"lines": [{"text": "Open", "when": {"var": "shop_open"}}, {"text": "Closed"}], "verb": "Read"},
        "sprite": "locker", "light": {"color": "neon.red", "radius": 64, "additive": true, "strength": 200,
            "pulseMs": 1000, "pulseDepth": 30, "flicker": 5, "colors": ["neon.blue"], "cycleMs": 800},
        "spriteOpen": "locker_open", "rest": {"hours": 4, "line": "Zzz", "when": {"var": "paid"}, "notYet": "Pay first"},
        "loop": "hum", "loopRange": 99, "loopVolume": 80, "hitch": true, "drillTarget": true, "seat": true,
        "drifts": true, "task": {"verb": "Weld", "minigame": "weld", "skill": "repair", "tool": "torch",
            "seconds": 10, "when": {"var": "power"}, "notYet": "Not yet", "effects": {"flashMs": 900},
            "words": {"done": "Welded."}, "notYetWhy": [{"need": {"item": "torch"}, "text": "No torch"}],
            "confirm": "Sure?"}})", t),
              Lines{});
    // Guards the dereferences below; without it a missing behaviour would be undefined behaviour
    // instead of a failed check.
    ASSERT_TRUE(t.door && t.container && t.sign && t.light && t.rest && t.task);
    EXPECT_TRUE(t.door->startsOpen);
    EXPECT_EQ(t.container->items, (std::vector<ItemStack>{{"rope", 2}}));
    EXPECT_EQ(t.container->looks, "Tin");
    ASSERT_EQ(t.sign->lines.size(), 2u);
    ASSERT_TRUE(t.sign->lines[0].when);
    EXPECT_EQ(t.sign->lines[0].when->var, "shop_open");
    EXPECT_FALSE(t.sign->lines[1].when);
    // The braces follow the light table's order: color, radius, additive, strength, pulseMs,
    // pulseDepth, flicker, colors, cycleMs. Several neighbours are plain numbers, so a reordered
    // struct could still compile while comparing the wrong members.
    EXPECT_EQ(*t.light, (LightDef{"neon.red", 64, true, 200, 1000, 30, 5, {"neon.blue"}, 800}));
    EXPECT_EQ(t.spriteOpen, "locker_open");
    EXPECT_EQ(t.rest->hours, 4);
    EXPECT_EQ(t.rest->when->var, "paid");
    EXPECT_EQ(t.loopRange, 99);
    EXPECT_TRUE(t.hitch && t.drillTarget && t.seat && t.drifts);
    EXPECT_EQ(t.task->seconds, 10);
    EXPECT_EQ(t.task->effects.flashMs, 900);
    ASSERT_TRUE(t.task->words);
    EXPECT_EQ(t.task->words->done, "Welded.");
    ASSERT_EQ(t.task->notYetWhy.size(), 1u);
    EXPECT_EQ(t.task->notYetWhy[0].need.item, "torch");
    EXPECT_EQ(t.task->confirm, "Sure?");
}

// Here an empty object switches a behaviour on: door {} gives a door that starts closed, and rest
// {} gives 8 hours. Null gives the same result as leaving the key out.
TEST(ObjectTemplateTest, BehavioursArePresentForAnyValueButNull) {
    ObjectTemplate t;
    EXPECT_EQ(readInto(readObjectTemplate, R"({"door": {}, "container": null, "sign": null, "rest": {}})", t),
              Lines{});
    ASSERT_TRUE(t.door);
    EXPECT_FALSE(t.door->startsOpen);
    EXPECT_FALSE(t.container);
    ASSERT_TRUE(t.rest);
    EXPECT_EQ(t.rest->hours, 8);
    EXPECT_FALSE(t.rest->when);

    // A present behaviour is replaced whole, and null takes it away.
    ObjectTemplate again = t;
    // Changing hours to 2 makes a merge visible. The next read supplies only a line, and hours
    // must return to the default 8 instead of keeping 2.
    again.rest->hours = 2;
    EXPECT_EQ(readInto(readObjectTemplate, R"({"door": null, "rest": {"line": "x"}})", again), Lines{});
    EXPECT_FALSE(again.door);
    EXPECT_EQ(again.rest->hours, 8);

    // A wrong type still creates the behaviour with its defaults, so even "door": true yields a
    // door, along with an error. Whether a behaviour is present thus doesn't show that its input
    // was valid.
    ObjectTemplate wrong;
    EXPECT_EQ(readInto(readObjectTemplate, R"({"door": true, "light": [], "task": "weld"})", wrong),
              (Lines{"error: door: expected an object, got boolean", "error: light: expected an object, got array",
                     "error: task: expected an object, got string"}));
    ASSERT_TRUE(wrong.door && wrong.light && wrong.task);
    EXPECT_EQ(*wrong.door, ObjectDoor{});
    EXPECT_EQ(*wrong.light, LightDef{});
    EXPECT_EQ(wrong.task->seconds, 3);
}

// An invalid items value leaves the container present with an empty list. Both sign lines survive
// as default entries, one because its only key was misspelt as txt and one because it was the
// number 5; the first counts as a warning, the second as an error.
TEST(ObjectTemplateTest, NestedListsKeepEveryElement) {
    ObjectTemplate t;
    EXPECT_EQ(readInto(readObjectTemplate, R"({"container": {"items": 3},
        "sign": {"lines": [{"txt": "Hi"}, 5]}})", t),
              (Lines{"error: container.items: expected an array, got number",
                     "warning: sign.lines[0].txt: unknown key, ignored (typo?)",
                     "error: sign.lines[1]: expected an object, got number"}));
    ASSERT_TRUE(t.container);
    EXPECT_TRUE(t.container->items.empty());
    ASSERT_EQ(t.sign->lines.size(), 2u);
    EXPECT_EQ(t.sign->lines[0], SignLine{});
    EXPECT_EQ(t.sign->lines[1], SignLine{});
}

// Input order is shuffled on purpose to show the sorting: errors follow the table from name to
// seat, and the BlocksMovement warning comes last though it was written first. 4294967296 is 2 to
// the power 32, which would become 0 if cut to 32 bits; it is reported and loopRange keeps its
// default of 7.
TEST(ObjectTemplateTest, ScalarErrorsKeepDefaultsAndComeBeforeWarnings) {
    ObjectTemplate t;
    EXPECT_EQ(readInto(readObjectTemplate, R"({"BlocksMovement": false, "loopVolume": 50.5, "seat": "yes",
        "sprite": 1, "name": [], "loopRange": 4294967296})", t),
              (Lines{"error: name: expected a string, got array", "error: sprite: expected an id string, got number",
                     "error: loopRange: number 4294967296 is out of range",
                     "error: loopVolume: expected an integer, got number",
                     "error: seat: expected true or false, got string",
                     "warning: BlocksMovement: unknown key, ignored (typo?)"}));
    EXPECT_EQ(t, ObjectTemplate{});

    // A root that isn't an object has no key to name, so the message starts directly with what was
    // expected.
    ObjectTemplate array;
    EXPECT_EQ(readInto(readObjectTemplate, "[]", array), (Lines{"error: expected an object, got array"}));
    EXPECT_EQ(array, ObjectTemplate{});
}

TEST(LightDefTest, DefaultsAndMemberErrors) {
    ObjectTemplate t;
    EXPECT_EQ(readInto(readObjectTemplate, R"({"light": {}})", t), Lines{});
    ASSERT_TRUE(t.light);
    EXPECT_EQ(*t.light, (LightDef{"", 48, false, 0, 0, 50, 0, {}, 1200}));

    ObjectTemplate bad;
    // Each light member fails on its own: radius returns to 48, and the 7 in colors leaves an
    // empty string in second place. The light itself stays present.
    EXPECT_EQ(readInto(readObjectTemplate, R"({"light": {"radius": 12.5, "colors": ["a.b", 7], "additive": 1}})", bad),
              (Lines{"error: light.radius: expected an integer, got number",
                     "error: light.additive: expected true or false, got number",
                     "error: light.colors[1]: expected an id string, got number"}));
    EXPECT_EQ(bad.light->radius, 48);
    EXPECT_EQ(bad.light->colors, (std::vector<std::string>{"a.b", ""}));

    // Read directly, a light has no absent state, so null is an error and the earlier radius of 2
    // is kept. The same null under a template's light key would remove the light without a
    // message.
    LightDef small;
    EXPECT_EQ(readInto(readLightDef, R"({"radius": 2})", small), Lines{});
    EXPECT_EQ(small.radius, 2);
    LightDef kept = small;
    EXPECT_EQ(readInto(readLightDef, "null", kept), (Lines{"error: expected an object, got null"}));
    EXPECT_EQ(kept, small);
}

TEST(ObjectTaskTest, DefaultsWordsAndNeeds) {
    ObjectTemplate t;
    // The near miss second is only a warning, so seconds silently keeps its default of 3 and the
    // task stays usable.
    EXPECT_EQ(readInto(readObjectTemplate, R"({"task": {"verb": "Dig", "second": 5}})", t),
              (Lines{"warning: task.second: unknown key, ignored (typo?)"}));
    ASSERT_TRUE(t.task);
    EXPECT_EQ(t.task->verb, "Dig");
    EXPECT_EQ(t.task->seconds, 3);
    EXPECT_EQ(t.task->minigame, "");
    EXPECT_EQ(t.task->effects, Effects{});
    // Effects have a default that isn't zero: flashMs is 600 even when the task names no effects.
    EXPECT_EQ(t.task->effects.flashMs, 600);
    EXPECT_FALSE(t.task->words || t.task->when);
    EXPECT_TRUE(t.task->notYetWhy.empty());
    EXPECT_EQ(t.task->confirm, "");

    ObjectTask task;
    // Calling the task reader directly gives paths without the "task." prefix. An empty words
    // object counts as present, and the "x" becomes a default need at index 1.
    EXPECT_EQ(readInto(readObjectTask, R"({"words": {}, "notYetWhy": [{"need": {"var": "v"}, "text": "t"}, "x"]})",
                       task),
              (Lines{"error: notYetWhy[1]: expected an object, got string"}));
    ASSERT_TRUE(task.words);
    EXPECT_EQ(*task.words, MinigameWords{});
    ASSERT_EQ(task.notYetWhy.size(), 2u);
    EXPECT_EQ(task.notYetWhy[0].text, "t");
    EXPECT_EQ(task.notYetWhy[1], TaskNeed{});

    // Null is accepted for both optional members of a task and leaves them absent, in contrast to
    // the empty words object above.
    ObjectTask nullWords;
    EXPECT_EQ(readInto(readObjectTask, R"({"words": null, "when": null})", nullWords), Lines{});
    EXPECT_FALSE(nullWords.words || nullWords.when);
}

}  // namespace
}  // namespace qm
