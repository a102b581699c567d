// The HUD drawers' tests: the drawer fixture with the view's facts that the session would fill in (the clock,
// the pointer, the fight's caption, placement, co-op...) kept in one view the tests set, a style whose every
// colour is told apart, and small helpers to put characters in the world.
#pragma once
#include <optional>
#include <string>

#include "tests/ui/drawer_fixture.h"
#include "tests/ui/quest_content.h"

namespace qm::test {

class HudTest : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        world.caches.bypass = true;
        facts.emplace(view());
    }

    // This frame's view: the facts as the test set them, over the world, the panels and the log as they are.
    game::SessionView hudView() const {
        game::SessionView v = *facts;
        v.messageLog = messageLog;
        return v;
    }
    // The 12-pixel lines and the told-apart colours of the tests that measure boxes and check colours.
    void useHudStyle() {
        font.base.lineHeight = 12;
        style = distinctStyle(&font);
    }

    Entity& addNpc(const std::string& instance, TilePos pos, uint32_t id) {
        Entity npc;
        npc.id = id;
        npc.instance = instance;
        npc.templateId = "npc";
        npc.pos = pos;
        world.entities.push_back(npc);
        return world.entities.back();
    }
    Entity& addNpc(const std::string& instance, TilePos pos) {
        Entity e;
        e.id = world.nextEntityId++;
        e.instance = instance;
        e.pos = pos;
        world.entities.push_back(e);
        return world.entities.back();
    }
    // Another player's character `dx` tiles east of the local one, in the next player slot.
    Entity& addPlayer(int32_t dx) {
        Entity e;
        e.id = world.nextEntityId++;
        e.pos = {me().pos.x + dx, me().pos.y};
        e.inventory = Inventory{};
        world.entities.push_back(e);
        world.players.push_back({static_cast<uint8_t>(world.players.size()), e.id});
        return world.entities.back();
    }
    MapDoc& yard() { return content.maps.at("yard"); }

    std::optional<game::SessionView> facts;
};

}  // namespace qm::test
