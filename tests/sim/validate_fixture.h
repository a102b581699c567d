// The yard world with one player character standing at (0, 0) with a sheet, an inventory and a living fight
// record, for the command validation tests. `why` answers "ok" or the refusal text.
#pragma once
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "sim/world.h"
#include "sim_fixture.h"

namespace qm::test {

struct ValidateFixture : ::testing::Test {
    ContentDB content = yardContent();
    World world;

    ValidateFixture() {
        world.map = "yard";
        world.players = {{0, 1}};
        world.entities = {playerCharacter(1, {0, 0})};
        world.nextEntityId = 2;
    }

    Entity& me() { return *world.findEntity(1); }
    // Looked up afresh each time: adding an entity may move the others.
    Entity& entity(uint32_t id) { return *world.findEntity(id); }

    // Entities stay ordered by id: a new one takes the next id, which is returned (a reference into the
    // entity list would not survive the next addition).
    uint32_t addEntity(Entity e) {
        e.id = world.nextEntityId++;
        world.entities.push_back(std::move(e));
        return world.entities.back().id;
    }
    uint32_t addNpc(const std::string& instance, TilePos pos) {
        Entity e;
        e.instance = instance;
        e.templateId = instance;
        e.pos = pos;
        e.inventory = Inventory{};
        e.combat = CombatState{};
        return addEntity(std::move(e));
    }
    // A second (third...) player slot with its character.
    uint32_t addPlayer(TilePos pos) {
        const uint32_t id = addEntity(playerCharacter(0, pos));
        world.players.push_back({static_cast<uint8_t>(world.players.size()), id});
        return id;
    }

    std::string why(const Command& command, uint8_t player = 0) const {
        const CommandCheck check = world.validate(content, command, player);
        if (check.ok) return check.reason.empty() ? "ok" : "ok with a reason: " + check.reason;
        return check.reason;
    }
};

}  // namespace qm::test
