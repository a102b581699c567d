// A small content set for the simulation tests: a 6 x 4 yard of floor, a door that starts open, a chest
// of coins and a quest key, stackable coins, a hat, two variables and a few factions.
// Beside it, the pieces other test worlds share: the floor and wall tiles, a player character, and picking
// events of one kind out of a list.
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "content/content_db.h"
#include "sim/world.h"

namespace qm::test {

// Composed maps are cached per thread by content generation, so every test's content takes its own.
inline uint64_t freshGeneration() {
    static uint64_t next = uint64_t{1} << 48;
    return ++next;
}

// A fresh generation with the two tiles every test map draws on: "floor" and a blocking "wall".
inline void floorAndWallTiles(ContentDB& c) {
    c.generation = freshGeneration();
    TileDef floor;
    floor.id = "floor";
    TileDef wall;
    wall.id = "wall";
    wall.blocksMovement = true;
    c.tiles.emplace("floor", floor);
    c.tiles.emplace("wall", wall);
}

// A player character: a sheet, an empty inventory and a living fight record.
inline Entity playerCharacter(uint32_t id, TilePos pos) {
    Entity e;
    e.id = id;
    e.pos = pos;
    e.sheet = CharacterSheet{};
    e.inventory = Inventory{};
    e.combat = CombatState{};
    return e;
}

// The yard with player 0's character (entity 1) at its corner and the world's stream seeded.
inline World yardWithOneCharacter(uint64_t seed) {
    World w;
    w.map = "yard";
    w.players = {{0, 1}};
    w.entities = {playerCharacter(1, {0, 0})};
    w.nextEntityId = 2;
    w.rng.seed(seed, kWorldStreamNumber);
    return w;
}

template <class E>
std::vector<E> eventsOf(const std::vector<SimEvent>& events) {
    std::vector<E> out;
    for (const SimEvent& e : events)
        if (const E* p = std::get_if<E>(&e)) out.push_back(*p);
    return out;
}

inline std::vector<std::string> narration(const std::vector<SimEvent>& events) {
    std::vector<std::string> out;
    for (const ev::Narration& n : eventsOf<ev::Narration>(events)) out.push_back(n.text);
    return out;
}

inline ContentDB yardContent() {
    ContentDB c;
    floorAndWallTiles(c);

    ObjectTemplate door;
    door.id = "door";
    door.door = ObjectDoor{true};
    ObjectTemplate chest;
    chest.id = "chest";
    chest.container = ObjectContainer{};
    chest.container->items = {{"coin", 3}, {"key", 1}};
    c.objects.emplace("door", door);
    c.objects.emplace("chest", chest);

    ItemDef coin;
    coin.id = "coin";
    coin.stackSize = 10;
    coin.weight = 2;
    ItemDef key;
    key.id = "key";
    key.category = ItemCategory::Quest;
    ItemDef hat;
    hat.id = "hat";
    hat.equip = EquipSlot::Head;
    hat.weight = 5;
    c.items.emplace("coin", coin);
    c.items.emplace("key", key);
    c.items.emplace("hat", hat);

    MapDoc yard("yard", "Yard", 6, 4, "");
    yard.tileKeys = {{"g", "floor"}, {"#", "wall"}};
    yard.layers.ground = {"gggggg", "gggggg", "gggggg", "gggggg"};
    ObjectPlacement d;
    d.id = "gate";
    d.templateId = "door";
    d.pos = {2, 1};
    ObjectPlacement box;
    box.id = "box";
    box.templateId = "chest";
    box.pos = {5, 3};
    yard.objects = {d, box};
    yard.spawns = {{"player_start", {0, 0}}};
    c.maps.emplace("yard", yard);

    c.config.playerSpawn = "player_start";
    c.config.playerTemplate = "player";
    return c;
}

}  // namespace qm::test
