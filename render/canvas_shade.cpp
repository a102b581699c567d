// The shadow polygons pending on a clean shadow layer, kept as one bit a pixel. They are all opaque white and
// overlap a great deal (a wall's shadow lies over its neighbours'), and the composite only needs to know
// which pixels they cover: setting bits for a row costs a few words where writing it costs every pixel, and
// finding the covered runs again reads 64 pixels a word instead of one.
#include "render/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/canvas_internal.h"

namespace qm::canvas_detail {

namespace {

// The bits of a word from bit `from` to bit `to` - 1 (0 <= from < to <= 64).
uint64_t bitsBetween(int from, int to) {
    const uint64_t upTo = to >= 64 ? ~uint64_t{0} : (uint64_t{1} << to) - 1;
    return upTo & ~((uint64_t{1} << from) - 1);
}

}  // namespace

void markShadowBits(PolygonBatch& b, int y, int x0, int x1, uint32_t value) {
    const int words = (b.w + 63) / 64;
    if (b.shadowWords != words || b.shadowBits.size() != static_cast<std::size_t>(words) * b.h) {
        b.shadowWords = words;
        b.shadowBits.assign(static_cast<std::size_t>(words) * b.h, 0);
    }
    uint64_t* row = &b.shadowBits[static_cast<std::size_t>(y) * words];
    const int k0 = x0 >> 6, k1 = (x1 - 1) >> 6;
    if (k0 == k1) {
        row[k0] |= bitsBetween(x0 & 63, ((x1 - 1) & 63) + 1);
    } else {
        row[k0] |= bitsBetween(x0 & 63, 64);
        for (int k = k0 + 1; k < k1; ++k) row[k] = ~uint64_t{0};
        row[k1] |= bitsBetween(0, ((x1 - 1) & 63) + 1);
    }
    b.shadowBitsHeld = true;
    b.shadowValue = value;
}

void writeShadowBits(PolygonBatch& b) {
    if (!b.shadowBitsHeld) return;
    b.shadowBitsHeld = false;
    const int words = b.shadowWords;
    // Only the rows of the dirty bands hold marks, and of each only its extent.
    for (int y = b.bandFrom * PolygonBatch::kCellH; y < std::min(b.bandTo * PolygonBatch::kCellH, b.h); ++y) {
        const int from = b.rowFrom[static_cast<std::size_t>(y)], to = b.rowTo[static_cast<std::size_t>(y)];
        if (from >= to) continue;
        uint64_t* row = &b.shadowBits[static_cast<std::size_t>(y) * words];
        uint32_t* pixels = &b.pixels[static_cast<std::size_t>(y) * b.w];
        for (int k = from >> 6; k <= (to - 1) >> 6; ++k) {
            for (uint64_t w = row[k]; w != 0; w &= w - 1) pixels[k * 64 + std::countr_zero(w)] = b.shadowValue;
            row[k] = 0;
        }
    }
}

void takeShadowRuns(PolygonBatch& b, int y, int x0, int x1, std::vector<SDL_Rect>& spans) {
    if (x0 >= x1 || !b.shadowBitsHeld) return;
    uint64_t* row = &b.shadowBits[static_cast<std::size_t>(y) * b.shadowWords];
    const int k0 = x0 >> 6, k1 = (x1 - 1) >> 6;
    int start = -1;  // the run still open from the word before
    for (int k = k0; k <= k1; ++k) {
        const uint64_t mask = bitsBetween(k == k0 ? x0 & 63 : 0, k == k1 ? ((x1 - 1) & 63) + 1 : 64);
        const uint64_t w = row[k] & mask;
        row[k] &= ~mask;
        int at = 0;
        while (at < 64) {
            if (start < 0) {
                const uint64_t ahead = w >> at;
                if (ahead == 0) break;
                at += std::countr_zero(ahead);
                start = k * 64 + at;
            }
            const uint64_t gaps = ~w >> at;
            if (gaps == 0) break;  // on into the next word
            at += std::countr_zero(gaps);
            spans.push_back({start, y, k * 64 + at - start, 1});
            start = -1;
        }
    }
    if (start >= 0) spans.push_back({start, y, x1 - start, 1});
}

}  // namespace qm::canvas_detail
