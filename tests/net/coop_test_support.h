// The sample adventure's content and small worlds on it for the co-op tests, and moves its world accepts
// or refuses.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "content/content_db.h"
#include "content/directory_vfs.h"
#include "sim/world.h"

namespace qm::test {

inline const ContentDB& sampleContent() {
    static const ContentDB content = [] {
        LoadedContent loaded = loadContent(platform::DirectoryVfs(std::string(QM_SOURCE_DIR) + "/game-data"));
        EXPECT_EQ(loaded.diagnostics.errorCount(), 0u);
        return std::move(loaded.content);
    }();
    return content;
}

inline World sampleWorld(uint32_t players = 1, uint64_t seed = 7) {
    NewGameResult made = World::newGame(sampleContent(), sampleContent().config.startMap, players, seed);
    EXPECT_TRUE(made.world) << made.error;
    return made.world ? std::move(*made.world) : World{};
}

// A walk the slot's character may take: the first tile near it that the world accepts.
inline Command acceptedMove(const World& world, uint8_t slot) {
    const Player* p = world.findPlayer(slot);
    const Entity* e = p ? world.findEntity(p->entity) : nullptr;
    if (e)
        for (int32_t d = 2; d < 8; ++d)
            for (TilePos t : {TilePos{e->pos.x + d, e->pos.y}, TilePos{e->pos.x - d, e->pos.y},
                              TilePos{e->pos.x, e->pos.y + d}, TilePos{e->pos.x, e->pos.y - d}})
                if (world.validate(sampleContent(), cmd::MovePlayer{t}, slot).ok) return cmd::MovePlayer{t};
    ADD_FAILURE() << "no accepted move for slot " << int(slot);
    return cmd::MovePlayer{};
}

// Off the map: every world refuses it.
inline Command refusedMove() { return cmd::MovePlayer{TilePos{-50, -50}}; }

}  // namespace qm::test
