// The drawing surface: one target texture at a fixed logical size over SDL's 2-D renderer. Everything the
// game draws goes into it; `present` scales it into the window, so the picture is the same whatever the
// window's size.
#pragma once
#include <cstdint>

#include "content/schema/palettes.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qm {

class Canvas {
public:
    Canvas(SDL_Renderer* renderer, int32_t width, int32_t height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // False when the canvas texture could not be made (SDL's error says why); nothing can be drawn then.
    bool hasTexture() const { return texture != nullptr; }
    // Makes the canvas the render target and clears it.
    void beginFrame(Color color);
    // Shows the canvas in the window, scaled by whole or fractional steps to fit and centred.
    void present();

    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    bool scanlines = false;
    bool wide = false;
    bool highRes = false;
};

}  // namespace qm
