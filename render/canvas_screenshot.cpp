// Screenshots: the frame read back from the renderer, composited as present shows it, and written to a file.
#include "render/canvas.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "render/canvas_internal.h"

namespace qm {

using namespace canvas_detail;

// Reads the frame back as packed RGB and writes it as PNG or BMP. Without a positive worldScale
// the current target is read as it stands; otherwise the world layer and then the canvas are
// composited into a scratch texture of the output's size. Both ways fill the same rgb, w and h,
// from which the file is written.
bool Canvas::saveScreenshot(const std::string& path) {
    flush();
    if (renderer == nullptr) {
        SDL_SetError("no renderer");
        return false;
    }
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    // Pixels come from whichever target is bound; `from` only supplies the size, so it must be
    // that target, null meaning the output itself.
    auto readTarget = [&](SDL_Texture* from) {
        if (from != nullptr) {
            SDL_QueryTexture(from, nullptr, nullptr, &w, &h);
        } else {
            const platform::Size out = platform::outputSize(renderer);
            w = out.w;
            h = out.h;
        }
        if (w <= 0 || h <= 0) return false;
        // Three bytes a pixel with no row padding: 640 by 480 takes 921600 bytes at a pitch of
        // 1920.
        rgb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0);
        return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) == 0;
    };
    if (worldScale <= 0) {
        if (!readTarget(SDL_GetRenderTarget(renderer))) return false;
    } else {
        const platform::Size out = platform::outputSize(renderer);
        SDL_Texture* remembered = SDL_GetRenderTarget(renderer);
        SDL_Texture* scratch = makeTargetTexture(renderer, out.w, out.h);
        if (scratch == nullptr) return false;
        SDL_SetRenderTarget(renderer, scratch);
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (worldLayer != nullptr)
            drawTextureWhole(worldLayer, 0.0f, 0.0f, static_cast<float>(worldScale * worldLayerWidth),
                             static_cast<float>(worldScale * worldLayerHeight));
        // A missing canvas fails only after the cleanup below, so the remembered target is bound
        // again and the scratch freed.
        bool ok = canvasTexture != nullptr;
        if (ok) {
            const CanvasPlacement p = placeCanvas(out.w, out.h, !menuFrame, width, height);
            const float dst[4] = {p.x, p.y, p.w, p.h};
            compositeCanvas(dst);
            SDL_SetTextureBlendMode(canvasTexture, SDL_BLENDMODE_BLEND);
            ok = readTarget(scratch);
        }
        SDL_SetRenderTarget(renderer, remembered);
        applyTargetScale(remembered);
        SDL_DestroyTexture(scratch);
        if (!ok) return false;
    }
    // The match is exact, so "a.PNG" becomes a BMP; the size test keeps the subtraction from
    // wrapping on shorter paths.
    const bool png = path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    if (png) return platform::writePng(path, w, h, rgb.data(), w * 3);
    // The surface borrows rgb's memory, so rgb must outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), w, h, 24, w * 3, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) return false;
    const bool ok = SDL_SaveBMP(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace qm
