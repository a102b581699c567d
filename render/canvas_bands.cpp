// Boxes read back around the pixels a blend changes, cut to those pixels' own rows and columns.
#include "render/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/canvas_internal.h"

namespace qm {

namespace canvas_detail {

namespace {

// A read-back and write-back cost about as much as copying this many pixels more, as measured in a frame.
constexpr long kPixelsPerBand = 768;

// A band reaches at most this many rows: the cut looks no further back, so that a tall box costs rows times
// this, not rows squared; a band that tall already pays its read-back many times over.
constexpr int kBandRows = 128;

}  // namespace

// The rows come from a shape whose columns and rows are each `unit` target pixels, so a band of w x h of them
// reads w x h x unit x unit pixels. The cheapest cut into consecutive bands is found row by row from the top:
// for each row, the best cut of the rows above it plus one band ending there. A band's box is only as wide as
// its widest extents and begins and ends at rows that have any, so empty rows cost nothing at its edges.
void cutIntoBands(const int* from, const int* to, int rows, int unit, std::vector<PolygonBatch::Band>& out) {
    out.clear();
    if (rows <= 0) return;
    const long area = static_cast<long>(unit) * unit;
    // best[j]: the cost of rows [0, j); cut[j]: where the last band of that cut begins.
    static thread_local std::vector<long> best;
    static thread_local std::vector<int> cut;
    best.assign(static_cast<std::size_t>(rows) + 1, 0);
    cut.assign(static_cast<std::size_t>(rows) + 1, 0);
    for (int j = 1; j <= rows; ++j) {
        long lowest = -1;
        int x0 = 0, x1 = 0, top = -1;
        const int last = [&] {
            for (int y = j - 1; y >= std::max(0, j - kBandRows); --y)
                if (from[y] < to[y]) return y;
            return -1;
        }();
        for (int i = j - 1; i >= std::max(0, j - kBandRows); --i) {
            if (from[i] < to[i]) {
                x0 = top < 0 ? from[i] : std::min(x0, from[i]);
                x1 = top < 0 ? to[i] : std::max(x1, to[i]);
                top = i;
            }
            const long band = top < 0 ? 0 : area * (x1 - x0) * (last - top + 1) + kPixelsPerBand;
            const long cost = best[static_cast<std::size_t>(i)] + band;
            if (lowest < 0 || cost < lowest) {
                lowest = cost;
                cut[static_cast<std::size_t>(j)] = i;
            }
        }
        best[static_cast<std::size_t>(j)] = lowest;
    }
    for (int j = rows; j > 0;) {
        const int i = cut[static_cast<std::size_t>(j)];
        PolygonBatch::Band band{0, 0, 0, 0};
        bool any = false;
        for (int y = i; y < j; ++y) {
            if (from[y] >= to[y]) continue;
            band = any ? PolygonBatch::Band{std::min(band.x0, from[y]), std::max(band.x1, to[y]), band.y0, y + 1}
                       : PolygonBatch::Band{from[y], to[y], y, y + 1};
            any = true;
        }
        if (any) out.push_back(band);
        j = i;
    }
    std::reverse(out.begin(), out.end());
}

void changedColumns(const uint32_t* row, int n, int& from, int& to) {
    from = 0;
    while (from < n && row[from] == 0) ++from;
    to = n;
    while (to > from && row[to - 1] == 0) --to;
}

namespace {

// Below this many pixels a copy of its own costs more than blending them with their neighbours, and a clear
// stretch costs less blended than a blend cut in two around it.
constexpr int kRunPixels = 4;

}  // namespace

// An opaque premultiplied pixel over any other gives itself, a clear one (0) gives the other, exactly; so
// only the partly transparent pixels need the arithmetic, and runs short enough go with them.
void cutIntoRuns(const uint32_t* row, int from, int to, int unit, std::vector<PolygonBatch::Run>& out) {
    int open = -1;  // where the blended run being gathered begins
    for (int x = from; x < to;) {
        const uint32_t alpha = row[static_cast<std::size_t>(x) * unit] >> 24;
        int end = x + 1;
        if (alpha == 0 || alpha == 255)
            while (end < to && row[static_cast<std::size_t>(end) * unit] >> 24 == alpha &&
                   (alpha == 255 || row[static_cast<std::size_t>(end) * unit] == 0))
                ++end;
        const bool clearPixel = row[static_cast<std::size_t>(x) * unit] == 0;
        if ((alpha == 255 || clearPixel) && end - x >= kRunPixels) {
            if (open >= 0) out.push_back({open, x, false});
            open = -1;
            if (alpha == 255) out.push_back({x, end, true});
        } else if (open < 0) {
            open = x;
        }
        x = end;
    }
    if (open >= 0) out.push_back({open, to, false});
}

// Every band is read before any is written: a failed read then leaves the whole copy to SDL. The bands
// share no pixel, so reading them all first reads what reading each just before its write would.
bool blendDoubledBands(SDL_Renderer* renderer, SDL_Texture* direct, const SDL_Rect& on,
                       const PolygonBatch::Doubled& made, std::vector<uint32_t>& pixels) {
    const auto box = [&](const PolygonBatch::Band& band) {
        return SDL_Rect{on.x + 2 * band.x0, on.y + 2 * band.y0, 2 * (band.x1 - band.x0), 2 * (band.y1 - band.y0)};
    };
    std::size_t total = 0;
    for (const PolygonBatch::Band& band : made.bands) {
        const SDL_Rect r = box(band);
        total += static_cast<std::size_t>(r.w) * r.h;
    }
    pixels.resize(std::max(pixels.size(), total));
    std::size_t at = 0;
    for (const PolygonBatch::Band& band : made.bands) {
        const SDL_Rect r = box(band);
        if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ABGR8888, &pixels[at], r.w * 4) != 0) return false;
        at += static_cast<std::size_t>(r.w) * r.h;
    }
    at = 0;
    for (const PolygonBatch::Band& band : made.bands) {
        const SDL_Rect r = box(band);
        for (int y = band.y0; y < band.y1; ++y) {
            for (int k = made.firstRun[static_cast<std::size_t>(y)]; k < made.firstRun[static_cast<std::size_t>(y) + 1];
                 ++k) {
                const PolygonBatch::Run& run = made.runs[static_cast<std::size_t>(k)];
                const uint32_t* row =
                    &made.doubled[static_cast<std::size_t>(y) * on.w + 2 * static_cast<std::size_t>(run.x0)];
                uint32_t* line = &pixels[at + static_cast<std::size_t>(2 * (y - band.y0)) * r.w + 2 * (run.x0 - band.x0)];
                const int n = 2 * (run.x1 - run.x0);
                if (run.copy) {
                    std::memcpy(line, row, static_cast<std::size_t>(n) * 4);
                    std::memcpy(line + r.w, row, static_cast<std::size_t>(n) * 4);
                } else {
                    overEach(line, row, n);
                    overEach(line + r.w, row, n);
                }
            }
        }
        SDL_UpdateTexture(direct, &r, &pixels[at], r.w * 4);
        at += static_cast<std::size_t>(r.w) * r.h;
    }
    return true;
}

}  // namespace canvas_detail

}  // namespace qm
