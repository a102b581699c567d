// Fills over pixels the canvas knows, on the software renderer.
//
// A screen often begins with a clear and then fills: a dim over the cleared backdrop, a panel, the light and
// dark rows along its edges. A blended fill over pixels of one known colour gives every one of them the same
// colour, the blend of the two, and that is stored by a plain fill, with nothing read back. So from a clear
// on, while nothing but fills is drawn on that target, each fill's rectangle is noted with its one colour
// (the clear's, a plain fill's, or a blend over one colour) or as unknown (a blend read back over mixed
// pixels). Anything else drawn flushes first and forgets it all until the next clear.
#include "render/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/canvas_internal.h"

namespace qm {

using namespace canvas_detail;

namespace {

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The one pixel under all of `on`, when it is known.
bool knownPixel(const PolygonBatch::Known& known, const SDL_Rect& on, uint32_t& pixel) {
    for (auto it = known.areas.rbegin(); it != known.areas.rend(); ++it) {
        if (!SDL_HasIntersection(&it->rect, &on)) continue;
        if (!it->uniform || !contains(it->rect, on)) return false;
        pixel = it->pixel;
        return true;
    }
    pixel = known.clear;
    return true;
}

}  // namespace

void canvas_detail::knownCleared(SDL_Renderer* renderer, PolygonBatch& batch, Color clear) {
    PolygonBatch::Known& known = batch.known;
    known.target = SDL_GetRenderTarget(renderer);
    Uint32 format = 0;
    known.alive = known.target != nullptr && SDL_QueryTexture(known.target, &format, nullptr, nullptr, nullptr) == 0 &&
                  format == SDL_PIXELFORMAT_ABGR8888;
    known.inFill = false;
    // A clear stores the colour as the target's format packs it: red lowest, alpha highest, as Color holds it.
    known.clear = clear.rgba;
    known.areas.clear();
}

void canvas_detail::knownFlush(PolygonBatch& batch) {
    PolygonBatch::Known& known = batch.known;
    const bool fill = known.inFill;
    known.inFill = false;
    if (!known.alive) return;
    // Held or pending drawing is drawn by this flush; a target drawn on since the clear by something that
    // did not flush (a copy over a fresh target) is no longer fresh.
    if (!fill || batch.holding || batch.pending || (known.areas.empty() && batch.fresh != known.target))
        known.alive = false;
}

bool canvas_detail::knownFill(SDL_Renderer* renderer, PolygonBatch& batch, float x, float y, float w, float h,
                              Color color, bool plain) {
    PolygonBatch::Known& known = batch.known;
    if (!known.alive) return false;
    int tw = 0, th = 0;
    if (SDL_GetRenderTarget(renderer) != known.target || directTarget(renderer, tw, th) != known.target) {
        known.alive = false;  // a clip or a moved viewport: what the fill reaches is not worked out here
        return false;
    }
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const SDL_Rect on = sdlRect(x, y, w, h, sx, sy, tw, th, true);
    if (on.w <= 0 || on.h <= 0) return false;
    if (known.areas.size() >= PolygonBatch::Known::kAreas) {
        known.alive = false;
        return false;
    }
    if (plain) {
        known.areas.push_back({on, color.rgba, true});
        return false;
    }
    uint32_t pixel = 0;
    if (!agreement(renderer, batch).fills || !knownPixel(known, on, pixel)) {
        known.areas.push_back({on, 0, false});
        return false;
    }
    overAll(&pixel, premultipliedFill(color.r(), color.g(), color.b(), color.a()), 1);
    known.areas.push_back({on, pixel, true});
    // SDL's plain fill streams its stores past the cache, which the drawing after it then pays for: a large
    // one is written as pixels instead.
    if (on.w * on.h >= kDirectPixels) {
        std::vector<uint32_t>& pixels = batch.scratch;
        pixels.resize(std::max(pixels.size(), static_cast<std::size_t>(on.w) * on.h));
        std::fill_n(pixels.begin(), static_cast<std::size_t>(on.w) * on.h, pixel);
        // The clear and fills before may still be queued in SDL, and writing pixels does not run the queue.
        SDL_RenderFlush(renderer);
        writeArea(known.target, on, pixels);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);  // as SDL's way leaves it
        setDrawColor(renderer, color);
        return true;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(pixel), static_cast<Uint8>(pixel >> 8),
                           static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 24));
    const SDL_FRect r{x, y, w, h};
    SDL_RenderFillRectF(renderer, &r);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);  // as SDL's way leaves it
    setDrawColor(renderer, color);
    return true;
}

}  // namespace qm
