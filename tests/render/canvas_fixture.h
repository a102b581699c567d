// Shared set-up for drawing tests: a headless window with the software renderer (its pixels read back
// exactly), a canvas with a recorder attached, an in-memory asset source, and small generated fonts and
// images. Any test folder can include it ("tests/render/canvas_fixture.h") and link qm_render and
// qm_canvas_fixture (tests/render/fixture), where the helpers are compiled once.
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/content_source.h"
#include "content/json_fwd.h"
#include "render/canvas.h"
#include "render/font.h"

namespace qm {
struct Sprite;
struct SpriteAtlas;
}  // namespace qm

namespace qm::test {

class MemorySource : public IContentSource {
public:
    std::map<std::string, std::string, std::less<>> files;

    std::vector<std::string> list(std::string_view folder) const override;
    std::optional<std::string> read(std::string_view path) const override;
};

// A PNG of w x h pixels whose colour (0xAABBGGRR) comes from `pixel(x, y)`.
std::string makePng(int w, int h, const std::function<uint32_t(int, int)>& pixel);

// An atlas over one image texture made from `png`, owned by the canvas; its texture is null if none was made.
SpriteAtlas atlasOver(SDL_Renderer* renderer, Canvas& canvas, const std::string& png, std::vector<Sprite> sprites);

// A fixed-pitch test font: every printable ASCII character and the extra code points, each `advance` pixels
// wide (the space and its kin draw nothing), line height 10, ascent 8; white glyph boxes on one page. With
// `scale` 2 the same set at twice the size (a double-size face); `skip` leaves code points out. A caller
// that reads the document includes content/json_text.h itself; the rest of the drawing tests need not parse
// the JSON library.
Json testFontDocument(const std::string& id, const std::string& image, int advance, int scale = 1,
                      const std::vector<uint32_t>& extra = {0xE9, 0x20AC}, const std::vector<uint32_t>& skip = {});

void addTestFont(MemorySource& source, const std::string& folder, const std::string& id, int advance = 6,
                 bool doubleSize = false, const std::vector<uint32_t>& missingFromDouble = {});

// SDL video on a headless driver ("offscreen" unless the test asks for another), one window with the
// software renderer and a 640x360 canvas that records into `drawn`.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { open(1280, 720); }
    void TearDown() override { close(); }

    void open(int w, int h, const char* driver = nullptr) {
        if (driver != nullptr) setenv("SDL_VIDEODRIVER", driver, 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        canvas = std::make_unique<Canvas>(renderer, 640, 360);
        canvas->recorder = &drawn;
    }
    void close() {
        canvas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        renderer = nullptr;
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void resizeWindow(int w, int h) { SDL_SetWindowSize(window, w, h); }

    Font loadTestFont(int advance = 6, bool doubleSize = false, const std::vector<uint32_t>& missingFromDouble = {}) {
        addTestFont(assets, "fonts", "test", advance, doubleSize, missingFromDouble);
        auto loaded = loadFont(*canvas, assets, "fonts", "test");
        EXPECT_TRUE(std::holds_alternative<Font>(loaded));
        return std::holds_alternative<Font>(loaded) ? std::get<Font>(loaded) : Font{};
    }

    // One pixel (r, g, b) of the renderer's current target, in its pixels.
    std::array<int, 3> pixelAt(int x, int y) {
        uint8_t rgb[3] = {0, 0, 0};
        canvas->flush();
        const SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGB24, rgb, 3);
        return {rgb[0], rgb[1], rgb[2]};
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Canvas> canvas;
    DrawRecorder drawn;
    MemorySource assets;
};

}  // namespace qm::test
