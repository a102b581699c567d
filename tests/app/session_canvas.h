// A game session over the home test data drawn onto a recording canvas with a 6-pixel test font (line
// height 10), with small helpers to put content and characters in place. Shared by the panel and HUD tests.
#pragma once
#include <optional>
#include <string>

#include "tests/app/screen_fixture.h"

namespace qm::test {

// The screens' session, except that the session itself has no font: the panels draw with the style's.
class SessionCanvas : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        game->fontCache = {};
        me().inventory = Inventory{};
        me().pos = {5, 5};
    }

    Entity& me() { return *g().world.findEntity(g().world.players.at(0).entity); }

    ItemDef& addItem(const std::string& id, const std::string& name) {
        ItemDef& item = g().content.items[id];
        item.id = id;
        item.name = name;
        return item;
    }
    // Another player's character `dx` tiles east of the local one, with an inventory.
    Entity& addPlayer(int32_t dx) {
        Entity e;
        e.id = g().world.nextEntityId++;
        e.pos = {me().pos.x + dx, me().pos.y};
        e.inventory = Inventory{};
        g().world.entities.push_back(e);
        g().world.players.push_back({static_cast<uint8_t>(g().world.players.size()), e.id});
        return g().world.entities.back();
    }
    Entity& addNpc(const std::string& instance, TilePos pos) {
        Entity e;
        e.id = g().world.nextEntityId++;
        e.instance = instance;
        e.pos = pos;
        g().world.entities.push_back(e);
        return g().world.entities.back();
    }

    // The last text drawn exactly so (a button's label after its shadow), or null.
    const DrawRecord* text(const std::string& s) const {
        for (auto r = drawn.records.rbegin(); r != drawn.records.rend(); ++r)
            if (r->kind == DrawKind::Text && r->text == s) return &*r;
        return nullptr;
    }
};

}  // namespace qm::test
