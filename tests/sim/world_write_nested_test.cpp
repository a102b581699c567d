// The world's nested records against their own defaults: what a fresh or barely changed record writes, key
// for key.
#include <gtest/gtest.h>

#include <functional>

#include "content/json_text.h"
#include "sim/world.h"
#include "sim/world_write.h"

namespace qm {
namespace {

// Each case changes one thing in a fresh World, writes the whole world and compares only the
// record the pointer names. The comparison is made on compact text, so a key in the wrong place
// fails just like a missing, extra or changed one.
TEST(WorldWrite, NestedRecordsWriteTheirKeysInTableOrder) {
    struct Case {
        const char* name;
        // Applied to a newly made World, so the record it adds is the only one in its list.
        std::function<void(World&)> set;
        // Path of the record in the written JSON, with index 0 for lists. A path that was not
        // written makes at() throw, so a record left out altogether also fails.
        const char* pointer;
        // Parsed and dumped again before the comparison, so line breaks and indentation are free
        // here, but the order of the keys counts.
        const char* json;
    };
    const Case cases[] = {
        {"player character", [](World& w) { w.entities.push_back(Entity{}); }, "/entities/0",
         R"({"id":0,"template":"","instance":"","pos":{"x":0,"y":0},"facing":"south","path":[],"stepCooldown":0,
             "interactTarget":""})"},
        {"walking npc with fresh records",
         [](World& w) {
             Entity e;
             e.path = {{1, 0}, {2, 0}, {3, 0}};
             // Records that are present but untouched are written with their defaults, such as
             // level 1 and hp 1. The plain entity in the case above has none of the three, and its
             // JSON has none of their keys.
             e.sheet = CharacterSheet{};
             e.inventory = Inventory{};
             e.combat = CombatState{};
             w.entities.push_back(e);
         },
         "/entities/0",
         R"({"id":0,"template":"","instance":"","pos":{"x":0,"y":0},"facing":"south",
             "path":[{"x":1,"y":0},{"x":2,"y":0},{"x":3,"y":0}],"stepCooldown":0,
             "sheet":{"level":1,"xp":0,"perkPicks":0,"attributes":[],"skills":[],"perks":[]},
             "interactTarget":"","inventory":{"items":[],"water":0},
             "combat":{"hp":1,"ap":0,"hostile":false,"dead":false}})"},
        {"sheet with a few set",
         [](World& w) {
             Entity e;
             CharacterSheet s;
             // Level is written whatever its value, and so are the other keys up to perks. The
             // ones after perks appear only when set, as the fresh sheet above shows.
             s.level = 0;
             s.perks = {{"aim", 0}};
             s.background = "drifter";
             s.skillPoints = 1;
             s.tagged = {"guns"};
             // A last dose at tick 0 is a real value and is written.
             s.habits = {{"stims", "stim", 0}};
             s.name = "Ada";
             s.look = {"hair"};
             e.sheet = s;
             w.entities.push_back(e);
         },
         "/entities/0/sheet",
         R"({"level":0,"xp":0,"perkPicks":0,"attributes":[],"skills":[],"perks":[{"perk":"aim","rank":0}],
             "background":"drifter","skillPoints":1,"tagged":["guns"],
             "habits":[{"addiction":"stims","item":"stim","lastDose":0}],"name":"Ada","look":["hair"]})"},
        {"dead npc with a corpse",
         [](World& w) {
             Entity e;
             // The values are hp, ap, hostile, dead and corpse, in that order. Corpse and downed
             // are missing from the fresh combat record above and are written here, in this order,
             // because they are set.
             e.combat = CombatState{0, 0, true, true, "burnt"};
             e.combat->downed = 3;
             w.entities.push_back(e);
         },
         "/entities/0/combat", R"({"hp":0,"ap":0,"hostile":true,"dead":true,"corpse":"burnt","downed":3})"},
        {"door only opened",
         [](World& w) { w.objects.push_back({"yard", "door", true, std::nullopt, false, {}, false}); },
         "/objects/0", R"({"map":"yard","instance":"door","open":true})"},
        {"emptied container with personal contents",
         [](World& w) {
             // An empty list of contents is written as [], which says the box was emptied. The
             // door in the case before has no list, so the key is missing and a reader can tell
             // the two apart. The same goes for player 2's empty personal list.
             w.objects.push_back({"yard", "box", false, std::vector<ItemStack>{}, false, {{2, {}}}, false});
         },
         "/objects/0",
         R"({"map":"yard","instance":"box","open":false,"contents":[],
             "personal":[{"player":2,"items":[]}]})"},
        {"shared ground item",
         [](World& w) { w.ground.push_back({"loose_1", "yard", {}, {"coin", 1}, std::nullopt, 0}); }, "/ground/0",
         R"({"id":"loose_1","map":"yard","pos":{"x":0,"y":0},"stack":{"item":"coin","count":1}})"},
        {"personal ground item of slot 0",
         [](World& w) { w.ground.push_back({"", "", {}, {}, uint8_t{0}, 5}); }, "/ground/0",
         R"({"id":"","map":"","pos":{"x":0,"y":0},"stack":{"item":"","count":1},"forPlayer":0,"water":5})"},
        {"decal without a shape", [](World& w) { w.decals.push_back({"yard", {1, 2}, "", ""}); }, "/decals/0",
         R"({"map":"yard","pos":{"x":1,"y":2},"color":""})"},
        {"quest never moved", [](World& w) { w.quests.push_back({"q", "s", {}, 0}); }, "/quests/0",
         R"({"quest":"q","stage":"s","history":[]})"},
        {"companion", [](World& w) { w.party.push_back({"dog", "yard", "dog_1", 3, 0, 0}); }, "/party/0",
         R"({"npc":"dog","homeMap":"yard","homeInstance":"dog_1","entity":3,"leader":0,"approval":0,
             "status":"active"})"},
        {"stashed npc with an empty inventory",
         [](World& w) { w.npcStates.push_back({"town", "baker", {}, Facing::South, std::nullopt, Inventory{}}); },
         "/npcStates/0",
         R"({"map":"town","instance":"baker","pos":{"x":0,"y":0},"facing":"south",
             "inventory":{"items":[],"water":0}})"},
        {"trigger neither fired nor occupied", [](World& w) { w.triggers.push_back({"yard", "gate"}); }, "/triggers/0",
         R"({"map":"yard","trigger":"gate","fired":false,"occupied":false})"},
        {"timer", [](World& w) { w.timers.push_back({"t", "", 3}); }, "/timers/0",
         R"({"id":"t","label":"","dueDay":3})"},
        {"rule without a pending day", [](World& w) { w.rules.push_back({"r"}); }, "/rules/0",
         R"({"rule":"r","lastTrue":false,"fired":false,"pendingDay":-1})"},
        {"decoration facing south", [](World& w) { w.decor.push_back({1, "yard", "rug", {}, Facing::South}); },
         "/decor/0", R"({"id":1,"map":"yard","item":"rug","pos":{"x":0,"y":0},"facing":"south"})"},
        {"day without report lines", [](World& w) { w.papers.push_back({2, {}}); }, "/papers/0",
         R"({"day":2,"lines":[]})"},
        {"settled losing hand at the table",
         [](World& w) {
             TableGame t;
             t.table = "dice";
             t.player = 3;
             t.lastStake = 5;
             t.hand = {7, 10};
             t.die1 = 3;
             t.die2 = 4;
             // Slot 0 is written, so zero counts as a set value here and must not be dropped as a
             // default.
             t.slot = 0;
             // A loss is kept as a negative number.
             t.lastNet = -20;
             w.table = t;
         },
         "/table",
         R"({"table":"dice","player":3,"lastStake":5,"hand":[7,10],"die1":3,"die2":4,"slot":0,"lastNet":-20})"},
        {"ship taken",
         [](World& w) {
             ShipBattle b;
             b.ship = "raider";
             // An outcome is written as a word, not as a number. The hull, engines, guns, range
             // and round are not set here, yet their defaults are written.
             b.over = ShipOutcome::Taken;
             b.log = {"They strike."};
             w.shipBattle = b;
         },
         "/shipBattle",
         R"({"ship":"raider","hull":0,"engines":0,"guns":0,"range":2,"round":1,"over":"taken",
             "log":["They strike."]})"},
    };
    for (const Case& c : cases) {
        // A new World for every case keeps one case's records out of the next.
        World w;
        c.set(w);
        const Json j = writeWorld(w);
        // The name is printed on a mismatch, since all cases share this one line.
        EXPECT_EQ(dumpCompact(j.at(Json::json_pointer(c.pointer))), dumpCompact(Json::parse(c.json))) << c.name;
    }
}

}  // namespace
}  // namespace qm
