// A band of one colour a row (the fades) blended straight on a target whose pixels the canvas changes itself.
//
// A fade reaches a large part of the view: read back whole, the band is copied out past the cache, blended
// there and copied back. Taken a slab of rows at a time instead, the pixels read are still in the cache
// when they are blended and written back, and only the front of the read-back buffer is ever touched. A
// row whose colour is wholly transparent leaves every pixel under it as it was, so such rows are neither
// read nor written.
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
                    std::vector<uint32_t>& scratch) {
    const int end = band.y + band.h;
    const int slabRows = std::max(1, kSlabPixels / std::max(band.w, 1));
    for (int y = band.y; y < end;) {
        // Rows left as they are cost nothing.
        if ((fills[y - band.y] >> 24) == 0) {
            ++y;
            continue;
        }
        int last = y + 1;  // one past the slab's last row that changes
        for (int row = y + 1; row < end && row - y < slabRows; ++row)
            if ((fills[row - band.y] >> 24) != 0) last = row + 1;
        const SDL_Rect slab{band.x, y, band.w, last - y};
        if (!readArea(renderer, slab, scratch)) return y;
        for (int row = y; row < last; ++row)
            overAll(&scratch[static_cast<std::size_t>(row - y) * band.w], fills[row - band.y], band.w);
        writeArea(target, slab, scratch);
        y = last;
    }
    return end;
}

}  // namespace qm::canvas_detail
