// A session of the sample (or an adventure made from it) set for whole-frame tests: drawn in the
// sample's own font on a frozen clock, with its fighters at hand.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/session/game.h"
#include "content/directory_vfs.h"
#include "render/font.h"

namespace qm::test {

// Loads the theme's font from the source tree's assets into `font` and makes the session draw with it.
inline void useSampleFont(game::Game& g, Canvas& canvas, Font& font) {
    auto loaded = loadFont(canvas, platform::DirectoryVfs(std::string(QM_SOURCE_DIR) + "/assets"), "fonts",
                           g.content.config.ui.font);
    ASSERT_TRUE(std::holds_alternative<Font>(loaded)) << std::get<std::string>(loaded);
    font = std::get<Font>(loaded);
    ASSERT_EQ(font.base.lineHeight, 10);
    g.fontCache.font = font;
    g.fontCache.canvas = &canvas;
    g.capture.frozenClock = 1000;
    g.settings.text_speed = 0;
    g.screen = game::Screen::Playing;
}

inline Entity& npcOf(game::Game& g, const std::string& instance) {
    for (Entity& e : g.world.entities)
        if (e.instance == instance) return e;
    ADD_FAILURE() << "no " << instance;
    return g.world.entities.front();
}

inline Entity& localEntity(game::Game& g) { return *g.world.findEntity(g.world.players.at(0).entity); }

// A fight with Tobin, the local player on turn.
inline void fightTobin(game::Game& g) {
    Entity& tobin = npcOf(g, "tobin");
    ASSERT_TRUE(tobin.combat.has_value());
    tobin.combat->hostile = true;
    std::vector<SimEvent> events;
    g.world.startFight(g.content, localEntity(g).id, events);
    ASSERT_TRUE(g.world.battle && g.world.isTurnOf(localEntity(g).id));
}

}  // namespace qm::test
