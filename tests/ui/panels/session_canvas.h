// A game session over the home test data drawn onto a recording canvas with a 6-pixel test font (line
// height 10), with small helpers to put content and characters in place. Shared by the panel and HUD tests.
#pragma once
#include <optional>
#include <string>

#include "app/game.h"
#include "render/widgets.h"
#include "tests/app/app_test_support.h"
#include "tests/render/canvas_fixture.h"

namespace qm::test {

class SessionCanvas : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        font = loadTestFont(6);
        game.emplace(makeGame());
        game->frozenClock = 0;
        style = game::makeUiStyle(game->content, &font);
        me().inventory = Inventory{};
        me().pos = {5, 5};
    }

    game::Game& g() { return *game; }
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
    bool drewText(const std::string& s) const { return drawn.findText(s) != nullptr; }

    Font font;
    game::UiStyle style;
    std::optional<game::Game> game;
};

}  // namespace qm::test
