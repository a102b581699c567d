// The canvas's batches: the polygon batch (SDL's triangle rasterisation replicated, the spans it last
// rasterised kept for the frames after, and the batch written onto the target's pixels where that agrees
// with SDL) and the shapes gathered into one draw.
#include "render/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "render/canvas_internal.h"

namespace qm {

using namespace canvas_detail;

namespace {

// The polygon batch's rasterisation: SDL's own, replicated (see PolygonBatch).

struct FixedPoint {
    int64_t x = 0;
    int64_t y = 0;
    bool operator==(const FixedPoint&) const = default;
};

int64_t cross(const FixedPoint& a, const FixedPoint& b, int64_t cx, int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool topLeft(const FixedPoint& a, const FixedPoint& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Whether SDL's software path would take the fan triangles (0, i - 1, i) and (0, i, i + 1) for one
// rectangle (it then fills the rectangle instead), by its own test on the unrounded positions.
bool fanPairIsRectangle(const std::vector<Vec2>& p, int i) {
    const int prev[3] = {0, i - 1, i};
    const int k0 = 0, k1 = i, k2 = i + 1;
    const float x0 = p[k0].x, y0 = p[k0].y, x1 = p[k1].x, y1 = p[k1].y, x2 = p[k2].x, y2 = p[k2].y;
    int a, b;
    if (x0 <= x1 && y0 <= y1) a = x0 <= x2 && y0 <= y2 ? k0 : k2;
    else a = x1 <= x2 && y1 <= y2 ? k1 : k2;
    if (x0 >= x1 && y0 >= y1) b = x0 >= x2 && y0 >= y2 ? k0 : k2;
    else b = x1 >= x2 && y1 >= y2 ? k1 : k2;
    const int c = k0 != a && k0 != b ? k0 : k1 != a && k1 != b ? k1 : k2;
    const int c2 = prev[0] != a && prev[0] != b ? prev[0] : prev[1] != a && prev[1] != b ? prev[1] : prev[2];
    const auto corner = [&](int third) {
        return (p[a].x == p[third].x && p[b].y == p[third].y) || (p[a].y == p[third].y && p[b].x == p[third].x);
    };
    return corner(c) && corner(c2);
}

struct Span {
    int y;
    int x0;  // first pixel
    int x1;  // one past the last
};

// The pixels SDL fills for the triangle, row by row, before any clipping. Every corner is on a whole pixel
// (the fixed coordinates are even) and each pixel's test is exact, so the spans of a triangle moved by whole
// pixels are its spans moved by as much, and the target's edges only cut them: clipping the spans gives
// what SDL's clipped bounding box gives.
void triangleSpans(const FixedPoint& d0, const FixedPoint& d1, const FixedPoint& d2, std::vector<Span>& out) {
    out.clear();
    const int64_t area = cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    const int64_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int64_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    // SDL's bounding box: [minX, maxX) x [minY, maxY) in whole pixels.
    const int64_t bx0 = minX >> 1;
    const int64_t by0 = minY >> 1;
    const int64_t bx1 = (minX >> 1) + ((maxX - minX) >> 1);
    const int64_t by1 = (minY >> 1) + ((maxY - minY) >> 1);
    if (bx0 >= bx1 || by0 >= by1) return;
    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    const FixedPoint* edges[3][2] = {{&d1, &d2}, {&d2, &d0}, {&d0, &d1}};
    // Edge e's value at pixel (px, py) is c + d px, and the pixel is inside when c + d px + bias >= 0; c grows
    // by a fixed step from row to row. With m = c + bias and q = floor(m / |d|) the bound is px >= -q for
    // d > 0 and px <= q for d < 0; q is stepped from row to row exactly, without dividing. A horizontal
    // edge (d = 0) only limits the rows.
    struct Bound {
        int64_t q, r, dq, dr, D;
    };
    Bound lower[3], upper[3];
    int lowers = 0, uppers = 0;
    int64_t rowLo = by0, rowHi = by1;
    int64_t m[3], step[3], d[3];
    for (int e = 0; e < 3; ++e) {
        const FixedPoint& a = *edges[e][0];
        const FixedPoint& b = *edges[e][1];
        const int64_t bias = topLeft(a, b, clockwise) ? 0 : -1;
        d[e] = -2 * sign * (b.y - a.y);
        m[e] = sign * ((b.x - a.x) * (2 * by0 + 1 - a.y) - (b.y - a.y) * (1 - a.x)) + bias;
        step[e] = 2 * sign * (b.x - a.x);
        if (d[e] != 0) continue;
        // Rows where m0 + step k >= 0, k = py - by0.
        if (step[e] == 0) {
            if (m[e] < 0) return;
        } else if (step[e] > 0) {
            rowLo = std::max(rowLo, by0 - floorDiv(m[e], step[e]));
        } else {
            rowHi = std::min(rowHi, by0 + floorDiv(m[e], -step[e]) + 1);
        }
    }
    if (rowLo >= rowHi) return;
    for (int e = 0; e < 3; ++e) {
        if (d[e] == 0) continue;
        Bound& B = d[e] > 0 ? lower[lowers++] : upper[uppers++];
        B.D = d[e] > 0 ? d[e] : -d[e];
        const int64_t first = m[e] + step[e] * (rowLo - by0);
        B.q = floorDiv(first, B.D);
        B.r = first - B.q * B.D;
        B.dq = floorDiv(step[e], B.D);
        B.dr = step[e] - B.dq * B.D;
    }
    const auto advance = [](Bound& B) {
        B.q += B.dq;
        B.r += B.dr;
        // Without a branch: along a slanted edge the carry comes irregularly and would be mispredicted.
        const bool carry = B.r >= B.D;
        B.q += carry;
        B.r -= carry ? B.D : 0;
    };
    for (int64_t py = rowLo; py < rowHi; ++py) {
        int64_t lo = bx0, hi = bx1 - 1;
        for (int i = 0; i < lowers; ++i) {
            lo = std::max(lo, -lower[i].q);
            advance(lower[i]);
        }
        for (int i = 0; i < uppers; ++i) {
            hi = std::min(hi, upper[i].q);
            advance(upper[i]);
        }
        if (lo <= hi) out.push_back({static_cast<int>(py), static_cast<int>(lo), static_cast<int>(hi + 1)});
    }
}

// Spans last rasterised, by the corners they came from taken from the first corner, the spans from that
// corner too and unclipped: most frames draw the very shapes the last one did (a still view, the same
// gauges and wheels), a moving view draws them again a few pixels on, and a map's tiles and shadows are
// a few shapes many times over; looking them up costs a fraction of stepping their edges again. Sets of
// four slots by a hash, the one used longest ago overwritten on a miss: with one slot a hash, a frame's
// few hundred triangles shared slots often enough that about a fifth of them pushed each other out every
// frame. Each slot keeps its room, so that a frame of new shapes allocates nothing once the slots are used.
template <class Corners>
class SpanCache {
public:
    // The spans for these corners; `make` writes them into the list it is given when they are not known.
    template <class Make>
    const std::vector<Span>& of(const Corners& corners, Make&& make) {
        uint64_t hash = 1469598103934665603ull;
        const auto add = [&hash](int64_t v) { hash = (hash ^ static_cast<uint64_t>(v)) * 1099511628211ull; };
        for (const FixedPoint& p : corners) add(p.x), add(p.y);
        // The multiplications carry low bits upwards only: the high ones are mixed back before picking a set.
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccdull;
        hash ^= hash >> 33;
        return cache.of(hash, corners, make);
    }

private:
    canvas_detail::SetCache<Corners, std::vector<Span>, 512> cache;
};

// An opaque polygon of this many corners or more (a tile, a thick line, a disc, a dial) is looked up whole,
// its triangles' spans joined row by row: the pixels are the same, each stored once, and the shape costs one
// look-up and one span a row instead of one of each a triangle. A lone triangle is looked up as it is.
constexpr std::size_t kJoinedCorners = 4;

// The spans of the fan (0, i - 1, i) over `corners`, sorted by row and then by first pixel, touching or
// overlapping ones on a row joined into one.
void joinedFanSpans(const std::vector<FixedPoint>& corners, std::vector<Span>& out) {
    static thread_local std::vector<Span> triangle;
    out.clear();
    for (std::size_t i = 2; i < corners.size(); ++i) {
        triangleSpans(corners[0], corners[i - 1], corners[i], triangle);
        out.insert(out.end(), triangle.begin(), triangle.end());
    }
    std::sort(out.begin(), out.end(),
              [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    std::size_t kept = 0;
    for (const Span& s : out) {
        if (kept > 0 && out[kept - 1].y == s.y && s.x0 <= out[kept - 1].x1) {
            out[kept - 1].x1 = std::max(out[kept - 1].x1, s.x1);
            continue;
        }
        out[kept++] = s;
    }
    out.resize(kept);
}

// n pixels set to v, four at a time: the build's optimisation leaves the plain loop one at a time.
void fillPixels(uint32_t* p, int n, uint32_t v) {
    int i = 0;
#ifdef __SSE2__
    if (n >= 4) {
        const __m128i four = _mm_set1_epi32(static_cast<int>(v));
        for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
        // The last few again as four ending at the span's end: a tile's rows rarely come in fours.
        if (i < n) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 4), four);
        return;
    }
#endif
    for (; i < n; ++i) p[i] = v;
}


// A read-back and write-back of the target cost about as much as copying this many pixels more: mostly
// they cost their pixels, so a box is read whole only where it holds next to nothing but the runs.
constexpr long kPixelsPerReadBack = 256;

// Calls f(cx, end) for each run of dirty cells [cx, end) of cell row cy, left to right.
template <class F>
void forEachDirtyRun(const PolygonBatch& b, int cy, F&& f) {
    const uint8_t* row = &b.dirty[static_cast<std::size_t>(cy * b.cellsX)];
    for (int cx = 0; cx < b.cellsX;) {
        const void* next = std::memchr(row + cx, 1, static_cast<std::size_t>(b.cellsX - cx));
        if (next == nullptr) break;
        cx = static_cast<int>(static_cast<const uint8_t*>(next) - row);
        int end = cx;
        while (end < b.cellsX && row[end] != 0) ++end;
        f(cx, end);
        cx = end;
    }
}

// Lays the pending pixels inside `box` over `pixels`, the box as read back (box.w to a row), and clears
// them: a clear pending pixel leaves the target's pixel as it was read.
void blendPendingInto(PolygonBatch& b, const SDL_Rect& box, std::vector<uint32_t>& pixels) {
    for (int y = box.y; y < box.y + box.h; ++y) {
        const int from = std::max(b.rowFrom[static_cast<std::size_t>(y)], box.x);
        const int to = std::min(b.rowTo[static_cast<std::size_t>(y)], box.x + box.w);
        if (from >= to) continue;
        uint32_t* line = &b.pixels[static_cast<std::size_t>(y) * b.w];
        alphaBlitRow(line + from, &pixels[static_cast<std::size_t>(y - box.y) * box.w + (from - box.x)], to - from);
        std::fill(line + from, line + to, 0u);
    }
}

// Sends the pending polygons straight onto the target's pixels with one read-back and one write-back of
// the box around every dirty cell, where that box holds few pixels more than the runs of dirty cells that
// would each be read back alone: the pixels between them are written back as they were read. False, with
// nothing done, where the runs are cheaper.
bool sendInOneRead(SDL_Renderer* renderer, PolygonBatch& b, SDL_Texture* direct) {
    int cx0 = b.cellsX, cx1 = 0, cy0 = b.bandTo, cy1 = b.bandFrom;
    long runPixels = 0, runs = 0;
    for (int cy = b.bandFrom; cy < b.bandTo; ++cy) {
        const int rowH = std::min((cy + 1) * PolygonBatch::kCellH, b.h) - cy * PolygonBatch::kCellH;
        forEachDirtyRun(b, cy, [&](int cx, int end) {
            ++runs;
            const int runW = std::min(end * PolygonBatch::kCellW, b.w) - cx * PolygonBatch::kCellW;
            runPixels += static_cast<long>(runW) * rowH;
            cx0 = std::min(cx0, cx), cx1 = std::max(cx1, end), cy0 = std::min(cy0, cy), cy1 = std::max(cy1, cy + 1);
        });
    }
    if (runs < 2) return false;
    SDL_Rect box{cx0 * PolygonBatch::kCellW, cy0 * PolygonBatch::kCellH, 0, 0};
    box.w = std::min(cx1 * PolygonBatch::kCellW, b.w) - box.x;
    box.h = std::min(cy1 * PolygonBatch::kCellH, b.h) - box.y;
    if (static_cast<long>(box.w) * box.h > runPixels + (runs - 1) * kPixelsPerReadBack) return false;
    std::vector<uint32_t>& pixels = b.scratch;
    if (!readArea(renderer, box, pixels)) return false;
    // Pending pixels lie only in dirty cells.
    blendPendingInto(b, box, pixels);
    writeArea(direct, box, pixels);
    for (int cy = cy0; cy < cy1; ++cy)
        std::memset(&b.dirty[static_cast<std::size_t>(cy * b.cellsX)], 0, static_cast<std::size_t>(b.cellsX));
    b.clearRows(box.y, box.y + box.h);
    b.bandFrom = b.bandTo = 0;
    return true;
}

// Sends the pending polygons with one read-back and one write-back for each box of dirty cells, grown down
// from each run of a row while that adds few pixels: a shape many cells tall is read once, not row by row.
// A box may reach cells another box sends; its pending pixels are sent by the first and left clear, and a
// clear one leaves the target's pixel as it is. False where a read fails, with the cells still dirty left
// to the caller.
bool sendByBoxes(SDL_Renderer* renderer, PolygonBatch& b, SDL_Texture* direct) {
    struct Box {
        int cx0, cx1, cy0, cy1;  // in cells
    };
    static thread_local std::vector<Box> open, grown, boxes;
    open.clear(), boxes.clear();
    const auto area = [&](int cx0, int cx1, int cy0, int cy1) {
        const int w = std::min(cx1 * PolygonBatch::kCellW, b.w) - cx0 * PolygonBatch::kCellW;
        const int h = std::min(cy1 * PolygonBatch::kCellH, b.h) - cy0 * PolygonBatch::kCellH;
        return static_cast<long>(w) * h;
    };
    for (int cy = b.bandFrom; cy < b.bandTo; ++cy) {
        grown.clear();
        forEachDirtyRun(b, cy, [&](int cx, int end) {
            for (Box& o : open) {
                if (o.cy1 != cy) continue;
                const int x0 = std::min(o.cx0, cx), x1 = std::max(o.cx1, end);
                if (area(x0, x1, o.cy0, cy + 1) >
                    area(o.cx0, o.cx1, o.cy0, o.cy1) + area(cx, end, cy, cy + 1) + kPixelsPerReadBack)
                    continue;
                o = {x0, x1, o.cy0, cy + 1};
                return;
            }
            grown.push_back({cx, end, cy, cy + 1});
        });
        for (const Box& o : open) (o.cy1 == cy + 1 ? grown : boxes).push_back(o);
        open.swap(grown);
    }
    boxes.insert(boxes.end(), open.begin(), open.end());
    std::vector<uint32_t>& pixels = b.scratch;
    for (const Box& o : boxes) {
        SDL_Rect r{o.cx0 * PolygonBatch::kCellW, o.cy0 * PolygonBatch::kCellH, 0, 0};
        r.w = std::min(o.cx1 * PolygonBatch::kCellW, b.w) - r.x;
        r.h = std::min(o.cy1 * PolygonBatch::kCellH, b.h) - r.y;
        if (!readArea(renderer, r, pixels)) return false;
        blendPendingInto(b, r, pixels);
        writeArea(direct, r, pixels);
        for (int cy = o.cy0; cy < o.cy1; ++cy)
            std::memset(&b.dirty[static_cast<std::size_t>(cy * b.cellsX + o.cx0)], 0,
                        static_cast<std::size_t>(o.cx1 - o.cx0));
    }
    b.clearRows(b.bandFrom * PolygonBatch::kCellH, std::min(b.bandTo * PolygonBatch::kCellH, b.h));
    b.bandFrom = b.bandTo = 0;
    return true;
}

}  // namespace

void Canvas::sendPolygons() {
    PolygonBatch* b = polygons.get();
    if (b == nullptr || !b->pending || renderer == nullptr) return;
    writeShadowBits(*b);
    b->kept = false;
    if (b->memory.active) return sendPolygonsIntoMemory(*b);
    settleGlows(renderer, *b);  // drawn before these polygons
    b->pending = false;
    // Straight onto the target's pixels by SDL's alpha blit where that is seen to agree, else through SDL.
    int tw = 0, th = 0;
    SDL_Texture* direct = shortcuts() && agreement(renderer, *b).blits ? directTarget(renderer, tw, th) : nullptr;
    if (direct != b->target || tw != b->w || th != b->h) direct = nullptr;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    std::vector<uint32_t>& pixels = b->scratch;
    if (direct != nullptr && (sendInOneRead(renderer, *b, direct) || sendByBoxes(renderer, *b, direct))) {
        SDL_RenderSetScale(renderer, sx, sy);
        return;
    }
    for (int cy = b->bandFrom; cy < b->bandTo; ++cy) {
        uint8_t* row = &b->dirty[static_cast<std::size_t>(cy * b->cellsX)];
        bool sent = false;
        for (int cx = 0; cx < b->cellsX;) {
            const void* next = std::memchr(row + cx, 1, static_cast<std::size_t>(b->cellsX - cx));
            if (next == nullptr) break;
            cx = static_cast<int>(static_cast<const uint8_t*>(next) - row);
            sent = true;
            int end = cx;
            while (end < b->cellsX && row[end] != 0) row[end++] = 0;
            SDL_Rect r{cx * PolygonBatch::kCellW, cy * PolygonBatch::kCellH, 0, 0};
            r.w = std::min(end * PolygonBatch::kCellW, b->w) - r.x;
            r.h = std::min((cy + 1) * PolygonBatch::kCellH, b->h) - r.y;
            uint32_t* first = &b->pixels[static_cast<std::size_t>(r.y) * b->w + r.x];
            if (direct != nullptr && readArea(renderer, r, pixels)) {
                for (int y = 0; y < r.h; ++y) {
                    const int from = std::max(b->rowFrom[static_cast<std::size_t>(r.y + y)], r.x) - r.x;
                    const int to = std::min(b->rowTo[static_cast<std::size_t>(r.y + y)], r.x + r.w) - r.x;
                    if (from >= to) continue;
                    uint32_t* line = first + static_cast<std::size_t>(y) * b->w;
                    alphaBlitRow(line + from, &pixels[static_cast<std::size_t>(y) * r.w + from], to - from);
                    std::fill(line + from, line + to, 0u);
                }
                writeArea(direct, r, pixels);
            } else {
                if (b->layer == nullptr) {
                    b->layer = SDL_CreateTexture(renderer, b->format->format, SDL_TEXTUREACCESS_STREAMING, b->w, b->h);
                    SDL_SetTextureBlendMode(b->layer, SDL_BLENDMODE_BLEND);
                }
                SDL_UpdateTexture(b->layer, &r, first, b->w * 4);
                const SDL_FRect dst{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                                    static_cast<float>(r.h)};
                SDL_RenderCopyF(renderer, b->layer, &r, &dst);
                for (int y = 0; y < r.h; ++y) std::fill_n(first + static_cast<std::size_t>(y) * b->w, r.w, 0u);
            }
            cx = end;
        }
        if (sent) b->clearRows(cy * PolygonBatch::kCellH, std::min((cy + 1) * PolygonBatch::kCellH, b->h));
    }
    b->bandFrom = b->bandTo = 0;
    SDL_RenderSetScale(renderer, sx, sy);
}

bool Canvas::copyMissesPolygons(const float* dst) {
    const PolygonBatch* b = polygons.get();
    // Only where the flush would draw nothing else first, on the target the polygons are pending for.
    if (b == nullptr || !b->pending || renderer == nullptr || b->memory.active || b->holding ||
        b->owedClear != nullptr || b->cover.active || !b->shapes.vertices.empty() || deferring() || !shortcuts())
        return false;
    SDL_Texture* const current = SDL_GetRenderTarget(renderer);
    if (current == nullptr || current != b->target || current == shadowLayer) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    if (viewport.x != 0 || viewport.y != 0) return false;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const double xa = static_cast<double>(dst[0]) * sx, xb = (static_cast<double>(dst[0]) + dst[2]) * sx;
    const double ya = static_cast<double>(dst[1]) * sy, yb = (static_cast<double>(dst[1]) + dst[3]) * sy;
    if (!(std::isfinite(xa) && std::isfinite(xb) && std::isfinite(ya) && std::isfinite(yb))) return false;
    // A pixel more on each side than the corners reach, whichever way SDL rounds them.
    const double x0 = std::max(std::floor(std::min(xa, xb)) - 1.0, 0.0);
    const double x1 = std::min(std::ceil(std::max(xa, xb)) + 1.0, static_cast<double>(b->w));
    const double y0 = std::max(std::floor(std::min(ya, yb)) - 1.0, 0.0);
    const double y1 = std::min(std::ceil(std::max(ya, yb)) + 1.0, static_cast<double>(b->h));
    if (!(x0 < x1 && y0 < y1)) return true;  // nothing of it lands on the target
    const int c0 = static_cast<int>(x0) / PolygonBatch::kCellW;
    const int c1 = (static_cast<int>(x1) - 1) / PolygonBatch::kCellW + 1;
    const int r0 = std::max(static_cast<int>(y0) / PolygonBatch::kCellH, b->bandFrom);
    const int r1 = std::min((static_cast<int>(y1) - 1) / PolygonBatch::kCellH + 1, b->bandTo);
    for (int cy = r0; cy < r1; ++cy) {
        const uint8_t* row = &b->dirty[static_cast<std::size_t>(cy) * b->cellsX];
        if (std::memchr(row + c0, 1, static_cast<std::size_t>(c1 - c0)) != nullptr) return false;
    }
    return true;
}

void Canvas::flushBeforeCopy(const float* dst) {
    if (!copyMissesPolygons(dst)) return flush();
    polygons->keep = true;
    flush();
    polygons->keep = false;
    polygons->kept = true;
}

bool Canvas::batchPolygon(const std::vector<Vec2>& points, Color color) {
    if (!shortcuts()) return false;
    SDL_Texture* current = SDL_GetRenderTarget(renderer);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    if (current == nullptr || mode != SDL_BLENDMODE_BLEND || SDL_RenderIsClipEnabled(renderer)) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    if (viewport.x != 0 || viewport.y != 0) return false;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    for (const Vec2& p : points)
        if (!(std::fabs(p.x * sx) < PolygonBatch::kReach && std::fabs(p.y * sy) < PolygonBatch::kReach)) return false;
    if (fanHasRectangle(points)) return false;

    PolygonBatch& b = batch();
    if (b.target != current) {
        sendPolygons();
        Uint32 format = 0;
        int tw = 0, th = 0;
        if (SDL_QueryTexture(current, &format, nullptr, &tw, &th) != 0) return false;
        if (SDL_BYTESPERPIXEL(format) != 4 || !SDL_ISPIXELFORMAT_ALPHA(format) ||
            static_cast<float>(std::max(tw, th)) >= PolygonBatch::kReach)
            return false;
        if (b.format == nullptr || b.format->format != format || b.w != tw || b.h != th || !b.pixels) {
            if (b.layer != nullptr) SDL_DestroyTexture(b.layer);
            b.layer = nullptr;
            if (b.format != nullptr) SDL_FreeFormat(b.format);
            b.target = nullptr;
            b.pixels.reset(static_cast<uint32_t*>(std::calloc(static_cast<std::size_t>(tw) * th, sizeof(uint32_t))));
            b.format = SDL_AllocFormat(format);
            if (!b.pixels || b.format == nullptr) return false;
            b.w = tw;
            b.h = th;
            b.cellsX = (tw + PolygonBatch::kCellW - 1) / PolygonBatch::kCellW;
            b.cellsY = (th + PolygonBatch::kCellH - 1) / PolygonBatch::kCellH;
            b.dirty.assign(static_cast<std::size_t>(b.cellsX) * b.cellsY, 0);
            b.rowFrom.assign(static_cast<std::size_t>(th), tw);
            b.rowTo.assign(static_cast<std::size_t>(th), 0);
            b.bandFrom = b.bandTo = 0;
        }
        b.target = current;
    }
    if (color.a() == 0) return true;  // SDL's blend of a transparent colour leaves every pixel as it was
    b.fresh = nullptr;
    if (current == shadowLayer && color.rgba != 0xFFFFFFFFu) {
        writeShadowBits(b);
        b.shadowClean = false;
    }
    const uint32_t value = SDL_MapRGBA(b.format, color.r(), color.g(), color.b(), color.a());
    const bool shadowBits = current == shadowLayer && b.shadowClean;
    const bool opaque = color.a() == 255;
    const auto fixed = [&](const Vec2& p) {
        return FixedPoint{int64_t{static_cast<int>(p.x * sx)} * 2, int64_t{static_cast<int>(p.y * sy)} * 2};
    };
    // The spans are from the first corner (ox, oy), unclipped and by row; `each` gets the part of each on the
    // target. Only the rows on it are visited: a large shape may reach far past it.
    const auto onTarget = [&](const std::vector<Span>& spans, int ox, int oy, auto&& each) {
        auto s = std::partition_point(spans.begin(), spans.end(), [&](const Span& v) { return v.y + oy < 0; });
        for (; s != spans.end() && s->y + oy < b.h; ++s) {
            const int x0 = std::max(s->x0 + ox, 0), x1 = std::min(s->x1 + ox, b.w);
            if (x0 < x1 && !each(s->y + oy, x0, x1)) return;
        }
    };
    const auto fill = [&](const std::vector<Span>& spans, int ox, int oy) {
        // The spans come by row: the bands they touch are those of the first and the last row filled.
        int firstRow = -1, lastRow = -1;
        uint32_t* const pixels = b.pixels.get();
        uint8_t* const dirty = b.dirty.data();
        int* const rowFrom = b.rowFrom.data();
        int* const rowTo = b.rowTo.data();
        onTarget(spans, ox, oy, [&](int y, int x0, int x1) {
            if (shadowBits)
                markShadowBits(b, y, x0, x1, value);
            else
                fillPixels(pixels + static_cast<std::size_t>(y) * b.w + x0, x1 - x0, value);
            uint8_t* cells = dirty + static_cast<std::size_t>(y / PolygonBatch::kCellH) * b.cellsX;
            const int c0 = x0 / PolygonBatch::kCellW, c1 = (x1 - 1) / PolygonBatch::kCellW;
            // Most spans lie in one or two cells: marked without a call into the library.
            cells[c0] = cells[c1] = 1;
            if (c1 - c0 > 1) std::memset(cells + c0 + 1, 1, static_cast<std::size_t>(c1 - c0 - 1));
            rowFrom[y] = std::min(rowFrom[y], x0);
            rowTo[y] = std::max(rowTo[y], x1);
            if (firstRow < 0) firstRow = y;
            lastRow = y;
            return true;
        });
        if (firstRow < 0) return;
        const int bandFrom = firstRow / PolygonBatch::kCellH, bandTo = lastRow / PolygonBatch::kCellH + 1;
        if (!b.pending) b.bandFrom = bandFrom, b.bandTo = bandTo;
        b.bandFrom = std::min(b.bandFrom, bandFrom);
        b.bandTo = std::max(b.bandTo, bandTo);
        b.pending = true;
    };
    const FixedPoint apex = fixed(points[0]);
    const int ox = static_cast<int>(apex.x / 2), oy = static_cast<int>(apex.y / 2);
    const auto fromApex = [&](const Vec2& p) {
        const FixedPoint f = fixed(p);
        return FixedPoint{f.x - apex.x, f.y - apex.y};
    };
    // Whether SDL's bounding box of these corners (from the apex) reaches the target: a shape wholly off it
    // is not rasterised, as SDL's clipped box leaves nothing to step.
    const auto reaches = [&](const FixedPoint* corners, std::size_t n) {
        int64_t x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
        for (std::size_t i = 1; i < n; ++i) {
            x0 = std::min(x0, corners[i].x), y0 = std::min(y0, corners[i].y);
            x1 = std::max(x1, corners[i].x), y1 = std::max(y1, corners[i].y);
        }
        return std::max<int64_t>(ox + (x0 >> 1), 0) < std::min<int64_t>(ox + (x1 >> 1), b.w) &&
               std::max<int64_t>(oy + (y0 >> 1), 0) < std::min<int64_t>(oy + (y1 >> 1), b.h);
    };
    if (opaque && points.size() >= kJoinedCorners) {
        static thread_local SpanCache<std::vector<FixedPoint>> shapes;
        static thread_local std::vector<FixedPoint> corners;
        corners.clear();
        for (const Vec2& p : points) corners.push_back(fromApex(p));
        if (!reaches(corners.data(), corners.size())) return true;
        fill(shapes.of(corners, [&](std::vector<Span>& out) { joinedFanSpans(corners, out); }), ox, oy);
        return true;
    }
    static thread_local SpanCache<std::array<FixedPoint, 3>> known;
    for (std::size_t i = 2; i < points.size(); ++i) {
        const std::array<FixedPoint, 3> corners = {FixedPoint{}, fromApex(points[i - 1]), fromApex(points[i])};
        if (!reaches(corners.data(), corners.size())) continue;
        const std::vector<Span>& spans = known.of(corners, [&](std::vector<Span>& out) {
            triangleSpans(corners[0], corners[1], corners[2], out);
        });
        if (!opaque && b.pending) {
            bool overlaps = false;
            onTarget(spans, ox, oy, [&](int y, int x0, int x1) {
                x0 = std::max(x0, b.rowFrom[static_cast<std::size_t>(y)]);
                x1 = std::min(x1, b.rowTo[static_cast<std::size_t>(y)]);
                const uint32_t* row = &b.pixels[static_cast<std::size_t>(y) * b.w];
                overlaps = x0 < x1 && std::any_of(row + x0, row + x1, [](uint32_t v) { return v != 0; });
                return !overlaps;
            });
            if (overlaps) sendPolygons();
        }
        fill(spans, ox, oy);
    }
    return true;
}

// ---- Shapes gathered into one draw ----

bool Canvas::gathersShapes() const {
    return fastPaths && renderer != nullptr && !shortcuts();
}

void Canvas::flushBeforeShape(bool gathering) {
    // A held pass is replayed by flush, and what it draws must come after the shapes already gathered.
    if (!gathering || polygons == nullptr || polygons->holding) return flush();
    polygons->shapes.keep = true;
    flush();
    polygons->shapes.keep = false;
}

void Canvas::sendShapes() {
    if (polygons != nullptr) canvas_detail::sendShapes(renderer, polygons->shapes);
}

namespace canvas_detail {

void gatherShape(SDL_Renderer* renderer, PolygonBatch::Shapes& shapes, SDL_Texture* texture, const SDL_Vertex* vertices,
                 int count, const int* indices, int indexCount, SDL_BlendMode mode) {
    SDL_Texture* const current = SDL_GetRenderTarget(renderer);
    if (!shapes.vertices.empty() && (shapes.target != current || shapes.texture != texture || shapes.mode != mode))
        sendShapes(renderer, shapes);
    shapes.target = current;
    shapes.texture = texture;
    shapes.mode = mode;
    const int base = static_cast<int>(shapes.vertices.size());
    shapes.vertices.insert(shapes.vertices.end(), vertices, vertices + count);
    for (int i = 0; i < indexCount; ++i) shapes.indices.push_back(base + indices[i]);
}

bool gatherCopy(SDL_Renderer* renderer, PolygonBatch::Shapes& shapes, SDL_Texture* texture, const SDL_Rect& src,
                const SDL_FRect& dst, SDL_Color mod) {
    int tw = 0, th = 0;
    SDL_ScaleMode scaling = SDL_ScaleModeLinear;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (texture == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 ||
        SDL_GetTextureScaleMode(texture, &scaling) != 0 || SDL_GetTextureBlendMode(texture, &mode) != 0 ||
        scaling != SDL_ScaleModeNearest || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > tw ||
        src.y + src.h > th)
        return false;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // SDL's copy scales the corner and the size and adds them. Nearest sampling then takes the same texels
    // from any two triangles over the rectangle when its corners sit on whole pixels and each texel covers
    // a whole number of them: no pixel centre falls on a texel's edge.
    const float x0 = dst.x * sx, y0 = dst.y * sy, w = dst.w * sx, h = dst.h * sy;
    const auto whole = [](float v) { return std::fabs(v) < 1.0e6f && v == std::floor(v); };
    if (!whole(x0) || !whole(y0) || !whole(w) || !whole(h) || w < static_cast<float>(src.w) ||
        h < static_cast<float>(src.h) || std::fmod(w, static_cast<float>(src.w)) != 0.0f ||
        std::fmod(h, static_cast<float>(src.h)) != 0.0f)
        return false;
    const float x1 = x0 + w, y1 = y0 + h;
    const float u0 = static_cast<float>(src.x) / static_cast<float>(tw),
                u1 = static_cast<float>(src.x + src.w) / static_cast<float>(tw);
    const float v0 = static_cast<float>(src.y) / static_cast<float>(th),
                v1 = static_cast<float>(src.y + src.h) / static_cast<float>(th);
    const SDL_Vertex quad[4] = {{{x0, y0}, mod, {u0, v0}}, {{x1, y0}, mod, {u1, v0}}, {{x1, y1}, mod, {u1, v1}},
                                {{x0, y1}, mod, {u0, v1}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    gatherShape(renderer, shapes, texture, quad, 4, kQuad, 6, mode);
    return true;
}

void sendShapes(SDL_Renderer* renderer, PolygonBatch::Shapes& shapes) {
    if (shapes.vertices.empty()) return;
    if (renderer != nullptr) {
        const DrawStateKeeper keep(renderer);
        SDL_Texture* const current = SDL_GetRenderTarget(renderer);
        if (current != shapes.target) SDL_SetRenderTarget(renderer, shapes.target);
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        SDL_SetRenderDrawBlendMode(renderer, shapes.mode);
        // A texture's copies blend by its own mode, which may have been changed since they were gathered.
        SDL_BlendMode kept = SDL_BLENDMODE_NONE;
        if (shapes.texture != nullptr) {
            SDL_GetTextureBlendMode(shapes.texture, &kept);
            SDL_SetTextureBlendMode(shapes.texture, shapes.mode);
        }
        SDL_RenderGeometry(renderer, shapes.texture, shapes.vertices.data(), static_cast<int>(shapes.vertices.size()),
                           shapes.indices.data(), static_cast<int>(shapes.indices.size()));
        if (shapes.texture != nullptr) SDL_SetTextureBlendMode(shapes.texture, kept);
        if (current != shapes.target) SDL_SetRenderTarget(renderer, current);
    }
    shapes.vertices.clear();
    shapes.indices.clear();
}

bool fanHasRectangle(const std::vector<Vec2>& points) {
    for (int i = 2; i + 1 < static_cast<int>(points.size()); ++i)
        if (fanPairIsRectangle(points, i)) return true;
    return false;
}

void opaqueSpans(const int64_t* xy, std::size_t n, std::vector<PolygonSpan>& out) {
    static thread_local std::vector<FixedPoint> corners;
    static thread_local std::vector<Span> spans;
    corners.clear();
    for (std::size_t i = 0; i < n; ++i) corners.push_back({xy[2 * i], xy[2 * i + 1]});
    joinedFanSpans(corners, spans);
    out.clear();
    for (const Span& s : spans) out.push_back({s.y, s.x0, s.x1});
}

}  // namespace canvas_detail

}  // namespace qm
