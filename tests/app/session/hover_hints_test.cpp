// What the cursor says a click would do, and what look mode says stands on a tile.
#include "app/session/hover_hints.h"

#include <gtest/gtest.h>

#include "tests/app/session_canvas.h"

namespace qm::game {
namespace {

// An empty condition asks for nothing and so is met. A none list that holds one can therefore not
// be met, which makes the whole condition fail in any state.
Condition never() {
    Condition c;
    c.none = {Condition{}};
    return c;
}

// Sets up one object template for each kind of hint, so a test only has to place them. The helpers
// write to the content and map that the session is using, which works because cached lookups are
// bypassed.
class HoverHints : public test::SessionCanvas {
protected:
    void SetUp() override {
        SessionCanvas::SetUp();
        g().world.caches.bypass = true;  // the tests change the content under the world
        g().content.factions["guild"].name = "Guild";
        addItem("key", "Key");
        StatDef lockpick;
        lockpick.id = "lockpick";
        lockpick.name = "Lockpick";
        g().content.stats.skills.push_back(lockpick);
        object("door", "Door").door = ObjectDoor{};
        object("chest", "Chest").container = ObjectContainer{};
        object("bench", "Bench").seat = true;
        object("bed", "Bed").rest = ObjectRest{};
        object("rock", "Rock");  // not interactive
        // The text serves as both id and name, since the verb for a sign is chosen from the words
        // of its name.
        for (const char* sign : {"Wanted posters", "Bus stop", "Ship's log"}) object(sign, sign).sign = ObjectSign{};
        ObjectTemplate& pump = object("pump", "Pump");
        pump.task = ObjectTask{};
        pump.task->verb = "Fix pump";
    }
    // Creates the template on the first call for an id and returns the stored one, so the caller
    // can add a door, a container or a task to it.
    ObjectTemplate& object(const std::string& id, const std::string& name) {
        ObjectTemplate& t = g().content.objects[id];
        t.id = id;
        t.name = name;
        return t;
    }
    MapDoc& map() { return g().content.maps.at(g().world.map); }
    // Callers use the returned reference before they place the next object, as another push_back
    // may move the stored ones.
    ObjectPlacement& place(const std::string& id, const std::string& tmpl, TilePos pos) {
        ObjectPlacement p;
        p.id = id;
        p.templateId = tmpl;
        p.pos = pos;
        map().objects.push_back(p);
        return map().objects.back();
    }
    // A name needs three linked parts: the template, the placement that ties the instance to it,
    // and the entity in the world. Calling addNpc alone leaves the character without a name of its
    // own.
    Entity& npc(const std::string& instance, const std::string& name, TilePos pos) {
        NpcTemplate& t = g().content.npcs[instance + "_t"];
        t.id = instance + "_t";
        t.name = name;
        NpcPlacement p;
        p.id = instance;
        p.templateId = t.id;
        p.pos = pos;
        map().npcs.push_back(p);
        return addNpc(instance, pos);
    }
};

TEST_F(HoverHints, AnEmptyTileSaysNothing) {
    EXPECT_EQ(g().thingAt({0, 0}), std::nullopt);
    EXPECT_EQ(g().hintAt({0, 0}), "");
    EXPECT_EQ(g().lookText({0, 0}), "Nothing worth looking at.");
}

TEST_F(HoverHints, CharactersByTheirFightState) {
    const uint32_t id = npc("jeb", "Jeb", {1, 1}).id;
    // Replaces the whole combat state each time, so no flag from an earlier line lingers, and
    // finds the entity by id instead of keeping a reference.
    const auto state = [&](bool hostile, bool dead, int32_t downed) {
        CombatState c;
        c.hostile = hostile;
        c.dead = dead;
        c.downed = downed;
        g().world.findEntity(id)->combat = c;
        return g().hintAt({1, 1});
    };
    EXPECT_EQ(g().hintAt({1, 1}), "Talk: Jeb");
    // A hostile character on its feet gives no hint. Downed 1 is hands up, 2 and above means
    // irons, and dead goes before the rest.
    EXPECT_EQ(state(true, false, 0), "");
    EXPECT_EQ(state(true, false, 1), "Talk: Jeb (hands up)");
    EXPECT_EQ(state(true, false, 2), "Irons on: Jeb");
    EXPECT_EQ(state(true, false, 3), "Irons on: Jeb");
    EXPECT_EQ(state(true, true, 0), "Search: Jeb");
    EXPECT_EQ(state(false, false, 0), "Talk: Jeb");
    EXPECT_EQ(g().lookText({1, 1}), "Jeb.");
    g().content.npcs["jeb_t"].description = "Old and slow.";
    EXPECT_EQ(g().lookText({1, 1}), "Jeb: Old and slow.");
    state(true, true, 0);
    EXPECT_EQ(g().lookText({1, 1}), "Jeb, dead.");
    // Without a template the instance names it, and the look text passes it over.
    addNpc("stray", {2, 2});
    EXPECT_EQ(g().hintAt({2, 2}), "Talk: stray");
    EXPECT_EQ(g().lookText({2, 2}), "Nothing worth looking at.");
}

TEST_F(HoverHints, GroundItemsAndPuddles) {
    addItem("knife", "Knife").description = "Sharp.";
    // drop1 is the puddle: it can be picked up as water, but look mode has no text for it. drop2
    // takes its name and description from the knife's item definition.
    g().world.ground.push_back({"drop1", g().world.map, {3, 1}, {"", 1}, std::nullopt, 4});
    g().world.ground.push_back({"drop2", g().world.map, {3, 2}, {"knife", 1}, std::nullopt, 0});
    EXPECT_EQ(g().thingAt({3, 1}), "drop1");
    EXPECT_EQ(g().hintAt({3, 1}), "Pick up: water");
    EXPECT_EQ(g().lookText({3, 1}), "Nothing worth looking at.");
    EXPECT_EQ(g().hintAt({3, 2}), "Pick up: Knife");
    EXPECT_EQ(g().lookText({3, 2}), "Knife: Sharp.");
}

TEST_F(HoverHints, PlacedObjectsTable) {
    {
        // The inner block ends the life of the door reference before the next place() call.
        ObjectPlacement& door = place("door1", "door", {0, 1});
        door.owner = "guild";
        door.lock = ObjectLock{};
        door.lock->key = "key";
        door.lock->skill = "lockpick";
        door.lock->value = 40;
    }
    place("gate", "door", {0, 2}).lock = ObjectLock{};
    // With neither key nor skill to name, the hint for this lock is just "locked".
    map().objects.back().lock->openWhen = never();
    place("chest1", "chest", {0, 3}).owner = "guild";
    // This owner has no faction entry to give a name. Taking from the chest is still stealing, but
    // the hint leaves the owner out.
    place("chest2", "chest", {1, 3}).owner = "nobody";
    place("chest3", "chest", {2, 3});
    place("bench1", "bench", {1, 0}).lock = ObjectLock{};
    // The bench has a lock and a key, yet its hint stays "Sit: Bench", because a seat does not
    // show them.
    map().objects.back().lock->key = "key";
    place("bed1", "bed", {2, 0});
    place("sign1", "Wanted posters", {3, 0});
    place("sign2", "Bus stop", {4, 0});
    place("sign3", "Ship's log", {5, 0});
    place("rock1", "rock", {5, 1});
    const struct {
        TilePos tile;
        const char* hint;
    } cases[] = {
        {{0, 1}, "Open: Door (Guild's; locked: Key, or Lockpick 40)"},
        {{0, 2}, "Open: Door (locked)"},
        {{0, 3}, "Steal from: Chest (Guild's)"},
        {{1, 3}, "Steal from: Chest"},
        {{2, 3}, "Search: Chest"},
        {{1, 0}, "Sit: Bench"},
        {{2, 0}, "Rest: Bed"},
        {{3, 0}, "Read: Wanted posters"},
        {{4, 0}, "Look: Bus stop"},
        {{5, 0}, "Read: Ship's log"},
        {{5, 1}, ""},  // not interactive: nothing to click
    };
    for (const auto& c : cases) EXPECT_EQ(g().hintAt(c.tile), c.hint) << c.tile.x << "," << c.tile.y;
    EXPECT_EQ(g().lookText({5, 1}), "Rock.");

    // The front object is door1, the first one placed. Once it is open, the hint drops the owner
    // and the lock.
    g().world.setObjectOpen(g().world.map, map().objects.front(), true);
    EXPECT_EQ(g().hintAt({0, 1}), "Close: Door");
    g().content.objects["chest"].container->verb = "Rummage";
    EXPECT_EQ(g().hintAt({2, 3}), "Rummage: Chest");
}

TEST_F(HoverHints, ATaskShowsItsVerbWhileItsConditionHolds) {
    place("pump1", "pump", {4, 3});
    EXPECT_EQ(g().hintAt({4, 3}), "Fix pump");
    g().content.objects["pump"].task->when = never();
    // A task whose condition fails leaves the bare name. With a door added, the same object falls
    // through to the door's hint.
    EXPECT_EQ(g().hintAt({4, 3}), "Pump");
    g().content.objects["pump"].door = ObjectDoor{};
    EXPECT_EQ(g().hintAt({4, 3}), "Open: Pump");
}

TEST_F(HoverHints, PlayersLookAsThemselvesOverAnNpc) {
    // Jeb stands on the player's own tile. Look mode answers for the player, while the click hint
    // below still answers for Jeb.
    npc("jeb", "Jeb", me().pos);
    EXPECT_EQ(g().lookText(me().pos), "You. Still here.");
    const Entity& other = addPlayer(2);
    EXPECT_EQ(g().lookText(other.pos), "Player 2.");
    g().hoveredTile = TilePos{me().pos};
    EXPECT_EQ(g().hoverHint(), "Talk: Jeb");
    g().hoveredTile.reset();
    EXPECT_EQ(g().hoverHint(), "");
}

TEST(SignVerb, WordsAreCutAtEveryNonLetter) {
    // Capitals do not matter, and the plural ending is taken off before the word is compared.
    EXPECT_EQ(signVerb("NOTICES"), "Read");
    EXPECT_EQ(signVerb("Logs"), "Read");  // four letters lose their s
    EXPECT_EQ(signVerb("Bus-stops"), "Look");  // three letters keep theirs; "stop" is no reading word
    // The underscore separates words here, so "map" is found.
    EXPECT_EQ(signVerb("old_map"), "Read");
    EXPECT_EQ(signVerb(""), "Look");
}

}  // namespace
}  // namespace qm::game
