// The sample adventure's ferry drifts: its open water slides along x and wraps while the deck stays put, and
// both land on whole pixels. Wherever the two meet, the deck's edge tiles must cover what the sliding water
// leaves bare, or the backdrop shows through as a seam across the ship.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <variant>
#include <vector>

#include "app/session/game.h"
#include "app/session/window.h"
#include "content/directory_vfs.h"
#include "render/canvas.h"
#include "render/widgets.h"
#include "render/world_scene.h"

namespace {

TEST(DriftingFerry, NoBackdropShowsInsideTheMapAtAnyPointOfTheSlide) {
    const std::string root = QM_SOURCE_DIR;
    auto window = qm::createWindow("ferry", 640, 360, "software", false);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<qm::Window>>(window)) << std::get<std::string>(window);
    SDL_Renderer* renderer = std::get<std::unique_ptr<qm::Window>>(window)->renderer;

    qm::LoadedContent loaded = qm::loadContent(qm::platform::DirectoryVfs(root + "/game-data"));
    auto made = qm::game::createGame(std::move(loaded.content), "ferry", 1, 7, root + "/assets");
    ASSERT_TRUE(std::holds_alternative<qm::game::Game>(made));
    qm::game::Game& game = std::get<qm::game::Game>(made);
    ASSERT_EQ(game.world.currentDrift(game.content), 0) << "moored at the jetty, she lies still";
    ASSERT_TRUE(game.world.setVariable(game.content, "ferry_out", 1));
    const float speed = static_cast<float>(game.world.currentDrift(game.content)) / 10.0f;
    ASSERT_GT(speed, 0.0f);
    const qm::MapDoc& map = *game.content.findMap("ferry");

    // The whole map in view: its diamond spans 32 (width + height) by 16 (width + height) pixels.
    const int32_t w = 32 * (map.width + map.height) + 24;
    const int32_t h = 16 * (map.width + map.height) + 24;
    const qm::Vec2 camera{-32.0f * static_cast<float>(map.height) - 12.0f, -12.0f};
    qm::Canvas canvas(renderer, w, h);
    ASSERT_TRUE(canvas.hasTexture());
    const qm::SpriteAtlas* atlas = game.spriteAtlas(canvas);
    ASSERT_NE(atlas, nullptr);
    const qm::Color backdrop = qm::paletteColor(game.content, game.content.config.backgroundColor);
    const uint32_t bare = 0xFF000000u | backdrop.rgba;  // read back as ABGR8888, the colour's own order

    // A tile's slide in 64 steps: every whole-pixel offset the water takes, odd and even, on both axes.
    for (int32_t step = 0; step < 64; ++step) {
        qm::game::WorldScene scene;
        scene.atlas = atlas;
        scene.driftSpeed = speed;
        scene.realSeconds = (3.0f + static_cast<float>(step) / 64.0f) / speed;
        scene.groundRing = map.adrift ? 0 : 12;
        canvas.beginFrame(backdrop);
        qm::game::drawWorldScene(canvas, game.content, map, camera, scene);
        canvas.flush();
        std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * h);
        SDL_SetRenderTarget(renderer, canvas.canvasTexture);
        ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4), 0);

        int32_t seams = 0;
        int32_t first = -1;
        for (int32_t py = 0; py < h; ++py)
            for (int32_t px = 0; px < w; ++px) {
                // The pixel's place on the grid, in tiles; the map's own outline may take a pixel either way.
                const float x = static_cast<float>(px) + 0.5f + camera.x;
                const float y = static_cast<float>(py) + 0.5f + camera.y;
                const float u = (x + 2.0f * y) / 64.0f;
                const float v = (2.0f * y - x) / 64.0f;
                const float edge = 0.1f;
                if (u < edge || v < edge || u > static_cast<float>(map.width) - edge ||
                    v > static_cast<float>(map.height) - edge)
                    continue;
                if (pixels[static_cast<std::size_t>(py) * w + px] != bare) continue;
                if (seams++ == 0) first = py * w + px;
            }
        EXPECT_EQ(seams, 0) << "step " << step << ": first at (" << (first % w) << ", " << (first / w) << ")";
    }
}

}  // namespace
