// The tick tests' world: the yard of sim_fixture.h with an exit on its east edge (5, 0) to a 4 x 3 field
// (spawn "gate" at (1, 1)), an int variable "n", and helpers to run ticks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sim/world.h"
#include "sim_fixture.h"

namespace qm::test {

inline VariableDef intVar(const std::string& id, int32_t value = 0) {
    VariableDef v;
    v.id = id;
    v.type = VarType::Int;
    v.defaultValue = value;
    return v;
}

inline Condition varAtLeast(const std::string& var, int32_t value) {
    Condition c;
    c.var = var;
    c.gte = value;
    return c;
}

inline ContentDB tickContent() {
    ContentDB c = yardContent();
    MapExit toField;
    toField.pos = {5, 0};
    toField.targetMap = "field";
    toField.targetSpawn = "gate";
    c.maps.at("yard").exits = {toField};
    MapDoc field("field", "Field", 4, 3, "");
    field.tileKeys = {{"g", "floor"}};
    field.layers.ground = {"gggg", "gggg", "gggg"};
    field.spawns = {{"gate", {1, 1}}};
    c.maps.emplace("field", field);
    c.worldState.variables = {intVar("n")};
    return c;
}

// A new game on the yard; players stand from (0, 0) on.
inline World newWorld(const ContentDB& content, uint32_t players = 1, uint64_t seed = 1) {
    NewGameResult r = World::newGame(content, "yard", players, seed);
    if (!r.world) throw std::runtime_error(r.error);
    return std::move(*r.world);
}

inline Entity& playerEntity(World& world, uint8_t slot = 0) { return *world.findEntity(world.findPlayer(slot)->entity); }

inline std::vector<SimEvent> runTicks(World& world, const ContentDB& content, int n) {
    std::vector<SimEvent> all;
    for (int i = 0; i < n; ++i) {
        std::vector<SimEvent> one = world.advanceTick(content);
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

}  // namespace qm::test
