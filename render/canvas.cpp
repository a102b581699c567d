#include "render/canvas.h"

#include <SDL.h>

#include <algorithm>

namespace qm {

Canvas::Canvas(SDL_Renderer* renderer, int32_t width, int32_t height)
    : renderer(renderer), width(width), height(height) {
    if (renderer == nullptr) return;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) return;
    // New SDL2 textures blend as "none" and scale linearly on some drivers: pin both.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
}

Canvas::~Canvas() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
}

void Canvas::beginFrame(Color color) {
    if (texture == nullptr) return;
    SDL_SetRenderTarget(renderer, texture);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r(), color.g(), color.b(), color.a());
    SDL_RenderClear(renderer);
}

void Canvas::present() {
    if (renderer == nullptr) return;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (texture != nullptr) {
        // While a texture is the target SDL2 reports the texture's size, so ask the window.
        int outW = 0, outH = 0;
        SDL_GetWindowSizeInPixels(SDL_RenderGetWindow(renderer), &outW, &outH);
        const float scale = std::min(static_cast<float>(outW) / static_cast<float>(width),
                                     static_cast<float>(outH) / static_cast<float>(height));
        const float w = static_cast<float>(width) * scale;
        const float h = static_cast<float>(height) * scale;
        const SDL_FRect dst{(static_cast<float>(outW) - w) / 2, (static_cast<float>(outH) - h) / 2, w, h};
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    }
    SDL_RenderPresent(renderer);
}

}  // namespace qm
