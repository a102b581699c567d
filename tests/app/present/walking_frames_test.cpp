// The canvas's shorter ways to the same pixels, over a real walk: the sample adventure's busiest map drawn
// frame by frame while the player walks across it, once with every shortcut (shadow layer by cells, the
// flat pass kept and copied, the flat pass on the ground layer) and once each with the shadow layer whole,
// with the flat pass drawn for the view, with a ground layer so narrow that it is drawn around a new anchor
// every few steps, and with no shortcuts at all. Every frame must read back the same, in the 640x360 window
// and the default 1280x720 one with hi-res drawing, on the software renderer and, where one starts, SDL's
// `opengl` renderer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <variant>
#include <vector>

#include "app/session/game.h"
#include "app/session/window.h"
#include "content/directory_vfs.h"
#include "platform/platform.h"
#include "render/canvas.h"

namespace {

std::string busiestMapOf(const qm::ContentDB& content) {
    std::string best;
    std::size_t most = 0;
    for (const auto& [id, map] : content.maps)
        if (best.empty() || map.npcs.size() + map.objects.size() > most) {
            best = id;
            most = map.npcs.size() + map.objects.size();
        }
    return best;
}

// One session, walked back and forth by the same rule as every other, drawn on its own canvas.
struct WalkedSession {
    std::unique_ptr<qm::game::Game> game;
    std::unique_ptr<qm::Canvas> canvas;
    qm::TilePos last{-1, -1};
    bool east = true;

    void step(uint64_t clock) {
        const qm::Player* player = game->world.findPlayer(game->coop.localPlayer);
        const qm::Entity* self = player != nullptr ? game->world.findEntity(player->entity) : nullptr;
        if (self != nullptr && self->pos == last) {
            east = !east;
            for (int32_t d = 12; d >= 3; --d)
                if (game->submitCommand(qm::cmd::MovePlayer{{self->pos.x + (east ? d : -d), self->pos.y + (east ? 2 : -2)}},
                                        game->coop.localPlayer)
                        .ok)
                    break;
        }
        if (self != nullptr) last = self->pos;
        game->capture.frozenClock = clock;
        game->update(1.0 / 30.0);
    }

    std::vector<uint32_t> frame(SDL_Renderer* renderer) {
        game->render(*canvas);
        canvas->flush();
        int w = 0, h = 0;
        SDL_QueryTexture(canvas->canvasTexture, nullptr, nullptr, &w, &h);
        SDL_SetRenderTarget(renderer, canvas->canvasTexture);
        std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * h);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4) != 0) pixels.clear();
        return pixels;
    }
};

TEST(WalkingFrames, EveryShortcutReadsBackAsDrawingItWhole) {
    const std::string root = QM_SOURCE_DIR;
    struct Case {
        const char* renderer;
        int32_t w, h;
        bool hiRes;
        int frames;
    };
    const Case cases[] = {{"software", 640, 360, false, 90},
                          {"software", 1280, 720, true, 30},
                          {"opengl", 1280, 720, true, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.renderer) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        auto window = qm::createWindow("walk", c.w, c.h, c.renderer, false);
        if (std::holds_alternative<std::string>(window)) {
            ASSERT_STRNE(c.renderer, "software") << std::get<std::string>(window);
            continue;  // no GL here
        }
        SDL_Renderer* renderer = std::get<std::unique_ptr<qm::Window>>(window)->renderer;
        const struct {
            bool fast, cells, ground;
            int32_t margin;
            const char* name;
        } ways[] = {{true, true, true, 64, "every shortcut"},
                    {true, false, true, 64, "shadow layer whole"},
                    {true, true, false, 64, "flat pass drawn for the view"},
                    {true, true, true, 3, "ground layer anchored anew every few steps"},
                    {false, false, false, 64, "SDL's own drawing"}};
        std::vector<WalkedSession> sessions;
        for (const auto& way : ways) {
            qm::LoadedContent loaded = qm::loadContent(qm::platform::DirectoryVfs(root + "/game-data"));
            const std::string map = busiestMapOf(loaded.content);
            auto made = qm::game::createGame(std::move(loaded.content), map, 1, 7, root + "/assets");
            ASSERT_TRUE(std::holds_alternative<qm::game::Game>(made));
            WalkedSession& s = sessions.emplace_back();
            s.game = std::make_unique<qm::game::Game>(std::move(std::get<qm::game::Game>(made)));
            s.game->screen = qm::game::Screen::Playing;
            s.canvas = std::make_unique<qm::Canvas>(renderer, 640, 360);
            s.canvas->hiRes = c.hiRes;
            s.canvas->fastPaths = way.fast;
            s.canvas->shadowCells = way.cells;
            s.canvas->groundLayer = way.ground;
            s.canvas->groundMargin = way.margin;
        }
        int moved = 0;
        qm::TilePos start = sessions[0].last;
        for (int i = 0; i < c.frames; ++i) {
            std::vector<std::vector<uint32_t>> pictures;
            for (WalkedSession& s : sessions) {
                s.step(1000 + 33 * static_cast<uint64_t>(i));
                pictures.push_back(s.frame(renderer));
            }
            ASSERT_FALSE(pictures[0].empty());
            for (std::size_t k = 1; k < pictures.size(); ++k)
                EXPECT_TRUE(pictures[0] == pictures[k]) << "frame " << i << ", " << ways[k].name;
            if (i == 1) start = sessions[0].last;
            moved += sessions[0].last != start;
        }
        EXPECT_GT(moved, 0);  // the view really moved
    }
}

}  // namespace
