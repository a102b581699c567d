// Co-op fixtures of the application tests: copies of the sample adventure (two equal ones and a variant
// with one changed file), game sessions ticked until something happens, and moves the world accepts or
// refuses.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/session/game.h"
#include "tests/app/app_test_support.h"

namespace qm::test {

struct SampleCopies {
    TempDir dir;
    std::string a = (dir.path / "a").string();
    std::string b = (dir.path / "b").string();
    std::string variant = (dir.path / "variant").string();
    SampleCopies() {
        for (const std::string& to : {a, b, variant})
            std::filesystem::copy(kSample, to, std::filesystem::copy_options::recursive);
        // One changed file: an item's name.
        const std::filesystem::path item = std::filesystem::path(variant) / "items" / "boat_hook.json";
        std::ifstream in(item);
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        const size_t at = json.find("\"name\": \"");
        EXPECT_NE(at, std::string::npos);
        json.insert(at + 9, "Old ");
        std::ofstream(item, std::ios::trunc) << json;
    }
};

// Ticks every session, a millisecond apart, until `done` or ten seconds have passed.
inline bool pumpUntil(const std::vector<game::Game*>& games, const std::function<bool()>& done, int seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        for (game::Game* g : games) g->tick();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

inline Command acceptedMove(const game::Game& game, uint8_t slot = 0) {
    const Player* p = game.world.findPlayer(slot);
    const Entity* e = p ? game.world.findEntity(p->entity) : nullptr;
    if (e)
        for (int32_t d = 2; d < 8; ++d)
            for (TilePos t : {TilePos{e->pos.x + d, e->pos.y}, TilePos{e->pos.x - d, e->pos.y},
                              TilePos{e->pos.x, e->pos.y + d}, TilePos{e->pos.x, e->pos.y - d}})
                if (game.world.validate(game.content, cmd::MovePlayer{t}, slot).ok) return cmd::MovePlayer{t};
    ADD_FAILURE() << "no accepted move for slot " << int(slot);
    return cmd::MovePlayer{};
}

inline Command refusedMove() { return cmd::MovePlayer{TilePos{-50, -50}}; }

}  // namespace qm::test
