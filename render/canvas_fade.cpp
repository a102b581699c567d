// A band of one colour a row (the fades) blended straight on a target whose pixels the canvas changes itself.
//
// A fade reaches a large part of the view: read back whole, the band is copied out past the cache, blended
// there and copied back. Taken a slab of rows at a time instead, the pixels read are still in the cache
// when they are blended and written back, and only the front of the read-back buffer is ever touched. A
// row whose colour is wholly transparent leaves every pixel under it as it was, so such rows are neither
// read nor written. The glows still pending over the band (canvas_stretch.cpp) go into the same slabs.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/canvas_internal.h"

namespace qm::canvas_detail {

namespace {

// The pixels of one slab: well inside the processor's second-level cache with the rows it is read from.
constexpr int kSlabPixels = 32 * 1024;

}  // namespace

int blendRowsDirect(SDL_Renderer* renderer, SDL_Texture* target, const SDL_Rect& band, const uint32_t* fills,
                    PolygonBatch& batch) {
    std::vector<uint32_t>& scratch = batch.scratch;
    const int end = band.y + band.h;
    // The pending glows inside the band are blended in the fade's own read-back, under it. Any other is done
    // first on its own, as it is drawn before the fade; unless it may meet one taken in before it, when
    // those go first with it, so that the glows keep their order.
    static thread_local std::vector<PolygonBatch::PendingGlow> within;
    within.clear();
    for (const PolygonBatch::PendingGlow& glow : batch.pendingGlows) {
        if (glow.target == target && glowInside(batch, glow, band)) {
            within.push_back(glow);
            continue;
        }
        if (std::any_of(within.begin(), within.end(),
                        [&](const PolygonBatch::PendingGlow& g) { return SDL_HasIntersection(&g.on, &glow.on); })) {
            for (const PolygonBatch::PendingGlow& g : within) blendPendingGlow(renderer, batch, g);
            within.clear();
        }
        blendPendingGlow(renderer, batch, glow);
    }
    batch.pendingGlows.clear();
    // Rows left as they are cost nothing: those the fade makes wholly transparent and no glow reaches.
    static thread_local std::vector<uint8_t> glowRows;
    glowRows.assign(static_cast<std::size_t>(band.h), 0);
    for (const PolygonBatch::PendingGlow& glow : within) {
        const int top = std::max(glow.on.y, band.y), bottom = std::min(glow.on.y + glow.on.h, end);
        for (int y = top; y < bottom; ++y) glowRows[static_cast<std::size_t>(y - band.y)] = 1;
    }
    const auto changes = [&](int y) {
        return (fills[y - band.y] >> 24) != 0 || glowRows[static_cast<std::size_t>(y - band.y)] != 0;
    };
    const int slabRows = std::max(1, kSlabPixels / std::max(band.w, 1));
    for (int y = band.y; y < end;) {
        if (!changes(y)) {
            ++y;
            continue;
        }
        int last = y + 1;  // one past the slab's last row that changes
        for (int row = y + 1; row < end && row - y < slabRows; ++row)
            if (changes(row)) last = row + 1;
        const SDL_Rect slab{band.x, y, band.w, last - y};
        if (!readArea(renderer, slab, scratch)) {
            // The glows' rows from here on are done on their own, as the fade's are by SDL.
            for (PolygonBatch::PendingGlow glow : within) {
                const int bottom = glow.on.y + glow.on.h;
                glow.on.y = std::max(glow.on.y, y);
                glow.on.h = bottom - glow.on.y;
                if (glow.on.h > 0) blendPendingGlow(renderer, batch, glow);
            }
            return y;
        }
        for (const PolygonBatch::PendingGlow& glow : within) blendGlowInto(batch, glow, slab, y, last, scratch.data());
        for (int row = y; row < last; ++row)
            if ((fills[row - band.y] >> 24) != 0)
                overAll(&scratch[static_cast<std::size_t>(row - y) * band.w], fills[row - band.y], band.w);
        writeArea(target, slab, scratch);
        y = last;
    }
    return end;
}

}  // namespace qm::canvas_detail
