// A small fight arena for the fight rules' tests: an 8 x 3 floor, players and Rook-template NPCs placed on
// it, and the events of the calls under test.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "sim/world.h"
#include "tests/sim/sim_fixture.h"

namespace qm::test {

using Events = std::vector<SimEvent>;

// An 8 x 3 floor; column 5 can be walled off from top to bottom to cut the east end away.
struct Arena {
    ContentDB content;
    World world;
    Events events;

    Arena() {
        floorAndWallTiles(content);
        CombatRules& rules = content.config.combat;
        rules.hpBase = 20;
        rules.hpPerConstitution = 0;
        rules.hpPerLevel = 0;
        rules.apBase = 2;
        rules.apMin = 1;
        rules.apMax = 10;
        rules.aiDelayTicks = 2;
        content.config.reflexStat = "reflexes";
        content.config.coopGetUpPercent = 0;

        NpcTemplate rook;
        rook.id = "rook";
        rook.name = "Rook";
        rook.aggroRange = 3;
        content.npcs.emplace("rook", rook);

        MapDoc arena("arena", "Arena", 8, 3, "");
        arena.tileKeys = {{"g", "floor"}, {"#", "wall"}};
        arena.layers.ground = {"gggggggg", "gggggggg", "gggggggg"};
        arena.layers.walls = {"........", "........", "........"};
        content.maps.emplace("arena", arena);
        world.map = "arena";
    }

    MapDoc& arena() { return content.maps.at("arena"); }
    void wallOffEast() { arena().layers.walls = {".....#..", ".....#..", ".....#.."}; }

    Entity& add(uint32_t id, TilePos pos, int32_t reflex, bool sheet = true) {
        Entity e;
        e.id = id;
        e.pos = pos;
        if (sheet) {
            e.sheet = CharacterSheet{};
            e.sheet->attributes = {{"reflexes", reflex}};
        }
        e.combat = CombatState{};
        e.combat->hp = 20;
        world.entities.push_back(e);
        return world.entities.back();
    }
    Entity& addPlayer(uint32_t id, TilePos pos, int32_t reflex = 0) {
        world.players.push_back({static_cast<uint8_t>(world.players.size()), id});
        return add(id, pos, reflex);
    }
    // An NPC placed as "<instance>" of the Rook template; `placed` false leaves it without a template.
    Entity& addNpc(uint32_t id, const std::string& instance, TilePos pos, bool hostile, int32_t reflex = 0,
                   bool placed = true, const std::string& templateId = "rook") {
        Entity& e = add(id, pos, reflex);
        e.instance = instance;
        e.templateId = templateId;
        e.combat->hostile = hostile;
        if (placed) {
            NpcPlacement p;
            p.id = instance;
            p.templateId = templateId;
            p.pos = pos;
            arena().npcs.push_back(p);
        }
        return e;
    }
    Entity& entity(uint32_t id) { return *world.findEntity(id); }
    const Battle& battle() { return *world.battle; }
    uint32_t onTurn() { return battle().order.at(static_cast<size_t>(battle().turn)); }

    template <typename T>
    std::vector<T> all() const {
        return eventsOf<T>(events);
    }
    std::vector<std::string> narrations() const {
        std::vector<std::string> out;
        for (const ev::Narration& n : all<ev::Narration>()) out.push_back(n.text);
        return out;
    }
};

}  // namespace qm::test
