// Drawing on the canvas: fills, outlines, polygons and their batch, lines, sprites, tints, glows, fades and shadows.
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
        std::array<Way, kWays>& set = ways[hash % kSets];
        Slot* const first = &slots[(hash % kSets) * kWays];
        ++uses;
        std::size_t oldest = 0;
        for (std::size_t i = 0; i < kWays; ++i) {
            Slot& slot = first[i];
            if (set[i].used != 0 && set[i].hash == hash && slot.corners == corners) {
                set[i].used = uses;
                return slot.spans;
            }
            if (set[i].used < set[oldest].used) oldest = i;
        }
        Slot& slot = first[oldest];
        make(slot.spans);
        slot.corners = corners;
        set[oldest] = {hash, uses};
        return slot.spans;
    }

private:
    static constexpr std::size_t kSets = 512;
    static constexpr std::size_t kWays = 4;
    // A set's hashes and last uses side by side, so that a look-up reads a slot only when it is likely a hit.
    struct Way {
        uint64_t hash = 0;
        uint64_t used = 0;  // 0 never
    };
    struct Slot {
        Corners corners{};
        std::vector<Span> spans;
    };
    uint64_t uses = 0;
    std::vector<std::array<Way, kWays>> ways = std::vector<std::array<Way, kWays>>(kSets);
    std::vector<Slot> slots = std::vector<Slot>(kSets * kWays);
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
    const __m128i four = _mm_set1_epi32(static_cast<int>(v));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
#endif
    for (; i < n; ++i) p[i] = v;
}

// The first x from `x` on, before `end`, whose pixel is not zero (`zeros`) or is zero (not `zeros`), else
// `end`; four at a time, as the polygon layer is mostly clear between shapes.
int skipPixels(const uint32_t* row, int x, int end, bool zeros) {
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= end; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const int clear = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, zero)));
        const int stop = zeros ? ~clear & 0xF : clear;
        if (stop != 0) return x + std::countr_zero(static_cast<unsigned>(stop));
    }
#endif
    while (x < end && (row[x] == 0) == zeros) ++x;
    return x;
}

// The current w x h target's pixels as ARGB, or none.
std::vector<uint32_t> readArgb(SDL_Renderer* renderer, int w, int h) {
    std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return {};
    return pixels;
}

// The colour (r, g, b, a) of each row of a w x h ARGB image when all its pixels in each row are alike, else none.
std::vector<std::array<Uint8, 4>> uniformRows(const std::vector<uint32_t>& argb, int w, int h) {
    if (argb.size() != static_cast<std::size_t>(w) * h) return {};
    std::vector<std::array<Uint8, 4>> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = &argb[static_cast<std::size_t>(y) * w];
        for (int x = 1; x < w; ++x)
            if (row[x] != row[0]) return {};
        const uint32_t c = row[0];
        rows[static_cast<std::size_t>(y)] = {static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                                              static_cast<Uint8>(c), static_cast<Uint8>(c >> 24)};
    }
    return rows;
}

// SDL's plain stretch of `source` into a new target texture `w` x `h`; `whileTarget` runs while that texture
// is still the target, then the renderer's target and scale (`sx`, `sy`) come back. Null when it can't be made.
template <class WhileTarget>
SDL_Texture* plainStretchIntoNewTarget(SDL_Renderer* renderer, Uint32 format, SDL_Texture* source, int w, int h,
                                       float sx, float sy, WhileTarget whileTarget) {
    SDL_Texture* made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (made == nullptr) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    const PlainCopy plain(source);
    SDL_SetRenderTarget(renderer, made);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    const SDL_FRect whole{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer, source, nullptr, &whole);
    whileTarget();
    SDL_SetRenderTarget(renderer, previous);
    SDL_RenderSetScale(renderer, sx, sy);
    return made;
}

}  // namespace

void Canvas::sendPolygons() {
    PolygonBatch* b = polygons.get();
    if (b == nullptr || !b->pending || renderer == nullptr) return;
    b->pending = false;
    // Straight onto the target's pixels by SDL's alpha blit where that is seen to agree, else through SDL.
    int tw = 0, th = 0;
    SDL_Texture* direct = shortcuts() && agreement(renderer, *b).blits ? directTarget(renderer, tw, th) : nullptr;
    if (direct != b->target || tw != b->w || th != b->h) direct = nullptr;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    std::vector<uint32_t>& pixels = b->scratch;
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
    for (int i = 2; i + 1 < static_cast<int>(points.size()); ++i)
        if (fanPairIsRectangle(points, i)) return false;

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
    if (current == shadowLayer && color.rgba != 0xFFFFFFFFu) b.shadowClean = false;
    const uint32_t value = SDL_MapRGBA(b.format, color.r(), color.g(), color.b(), color.a());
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
        onTarget(spans, ox, oy, [&](int y, int x0, int x1) {
            fillPixels(&b.pixels[static_cast<std::size_t>(y) * b.w + x0], x1 - x0, value);
            uint8_t* cells = &b.dirty[static_cast<std::size_t>(y / PolygonBatch::kCellH) * b.cellsX];
            for (int c = x0 / PolygonBatch::kCellW; c <= (x1 - 1) / PolygonBatch::kCellW; ++c) cells[c] = 1;
            int& from = b.rowFrom[static_cast<std::size_t>(y)];
            int& to = b.rowTo[static_cast<std::size_t>(y)];
            from = std::min(from, x0);
            to = std::max(to, x1);
            const int band = y / PolygonBatch::kCellH;
            if (!b.pending) b.bandFrom = b.bandTo = band;
            b.bandFrom = std::min(b.bandFrom, band);
            b.bandTo = std::max(b.bandTo, band + 1);
            b.pending = true;
            return true;
        });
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

void Canvas::blitSprite(SDL_Texture* texture, const int* src, const float* dst, uint8_t alpha, Color tint) {
    if (blitDoubled(texture, src, dst, alpha, tint)) return;
    const SDL_Rect s{src[0], src[1], src[2], src[3]};
    const SDL_FRect d{dst[0], dst[1], dst[2], dst[3]};
    if (gathersShapes() && gatherCopy(renderer, batch().shapes, texture, s, d, {tint.r(), tint.g(), tint.b(), alpha}))
        return;
    sendShapes();
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureColorMod(texture, tint.r(), tint.g(), tint.b());
    SDL_RenderCopyF(renderer, texture, &s, &d);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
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

}  // namespace canvas_detail

// ---- Drawing ----

void Canvas::record(DrawKind kind, const Rect& rect, Color color) {
    DrawRecord r;
    r.kind = kind;
    r.rect = rect;
    r.color = color;
    r.drawScale = currentDrawScale();
    recorder->records.push_back(std::move(r));
}

void Canvas::keyShape(const std::vector<Vec2>& points) {
    Rect box;
    if (!points.empty()) {
        float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
        for (const Vec2& p : points) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        box = {x0, y0, x1 - x0, y1 - y0};
    }
    // SDL's software renderer clips lines and triangles by moving their ends: only whole, under a clip
    // holding all of them, do they keep their pixels.
    keyPiece(box, softwareRenderer(renderer) ? -1 : 0, 2);
}

void Canvas::fillRect(float x, float y, float w, float h, Color color) {
    if (comparing()) {
        keyBytes(rest->key, 'F', x, y, w, h, color);
        keyPiece(Rect{x, y, w, h}, 0, 1);
        rest->pieces.back().covers = color.a() == 255 && x <= 0.0f && y <= 0.0f &&
                                     x + w >= static_cast<float>(width) && y + h >= static_cast<float>(height);
        if (deferring()) {
            rest->calls.emplace_back([this, x, y, w, h, color] { fillRect(x, y, w, h, color); });
            return;
        }
    }
    if (recorder != nullptr) record(DrawKind::Fill, {x, y, w, h}, color);
    // An opaque fill over the whole target (a menu's backdrop) stores its colour in every pixel, as a clear
    // does: a clear still owed is left out, and the fill is made a clear, which a software GL driver does as
    // a plain store instead of shading every pixel. Not under a clip, which a clear ignores.
    if (fastPaths && color.a() == 255 && renderer != nullptr && target != nullptr && !coverHolding() &&
        x <= 0.0f && y <= 0.0f && x + w >= static_cast<float>(targetWidth) &&
        y + h >= static_cast<float>(targetHeight) && SDL_GetRenderTarget(renderer) == target &&
        !SDL_RenderIsClipEnabled(renderer)) {
        if (polygons != nullptr && polygons->owedClear == target) polygons->owedClear = nullptr;
        flush();
        setDrawColor(renderer, color);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);  // as SDL's way leaves it
        return;
    }
    const float rect[4] = {x, y, w, h};
    if (coverHolding() && hold(DrawKind::Fill, nullptr, nullptr, rect, 255, color, nullptr)) return;
    const bool gathering = gathersShapes();
    flushBeforeShape(gathering);
    if (renderer == nullptr) return;
    // A blended fill of an opaque colour stores the colour itself, as a plain fill does, only more slowly:
    // the software renderer's loop and a software GL driver's blend both read every pixel first.
    const bool plain = color.a() == 255 && fastPaths;
    if (gathering) {
        float sx = 1.0f, sy = 1.0f;
        SDL_RenderGetScale(renderer, &sx, &sy);
        // The corners as SDL's fill computes them: the scaled origin plus the scaled size.
        const float x0 = x * sx, y0 = y * sy, x1 = x0 + w * sx, y1 = y0 + h * sy;
        const SDL_Color c{color.r(), color.g(), color.b(), color.a()};
        const SDL_Vertex quad[4] = {{{x0, y0}, c, {0.0f, 0.0f}}, {{x1, y0}, c, {0.0f, 0.0f}},
                                    {{x1, y1}, c, {0.0f, 0.0f}}, {{x0, y1}, c, {0.0f, 0.0f}}};
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        gatherShape(renderer, batch().shapes, nullptr, quad, 4, kQuad, 6, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);  // as SDL's way leaves it
        setDrawColor(renderer, color);
        return;
    }
    if (!plain && shortcuts() && agreement(renderer, batch()).fills) {
        int tw = 0, th = 0;
        if (SDL_Texture* direct = directTarget(renderer, tw, th)) {
            float sx = 1.0f, sy = 1.0f;
            SDL_RenderGetScale(renderer, &sx, &sy);
            const SDL_Rect on = sdlRect(x, y, w, h, sx, sy, tw, th, true);
            if (on.w * on.h >= kDirectPixels) {
                std::vector<uint32_t>& pixels = batch().scratch;
                if (readArea(renderer, on, pixels)) {
                    overAll(pixels.data(), premultipliedFill(color.r(), color.g(), color.b(), color.a()),
                            on.w * on.h);
                    writeArea(direct, on, pixels);
                    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);  // as SDL's way leaves it
                    setDrawColor(renderer, color);
                    return;
                }
            }
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    setDrawColor(renderer, color);
    const SDL_FRect r{x, y, w, h};
    SDL_RenderFillRectF(renderer, &r);
    if (plain) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void Canvas::drawRect(float x, float y, float w, float h, Color color) {
    if (comparing()) {
        keyBytes(rest->key, 'O', x, y, w, h, color);
        keyPiece(Rect{x, y, w, h}, 0, 1);
        if (deferring()) {
            rest->calls.emplace_back([this, x, y, w, h, color] { drawRect(x, y, w, h, color); });
            return;
        }
    }
    flush();
    if (recorder != nullptr) record(DrawKind::Outline, {x, y, w, h}, color);
    if (renderer == nullptr) return;
    setDrawColor(renderer, color);
    const SDL_FRect r{x, y, w, h};
    SDL_RenderDrawRectF(renderer, &r);
}

void Canvas::fillPolygon(const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
    if (comparing()) {
        keyPoints(rest->key, 'G', color, points);
        keyShape(points);
        if (deferring()) {
            rest->calls.emplace_back([this, points, color] { fillPolygon(points, color); });
            return;
        }
    }
    if (recorder != nullptr) {
        float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
        for (const Vec2& p : points) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        record(DrawKind::Polygon, {x0, y0, x1 - x0, y1 - y0}, color);
        recorder->records.back().points = points;
    }
    if (renderer == nullptr || hold(DrawKind::Polygon, nullptr, nullptr, nullptr, 255, color, &points)) return;
    const bool shadow = markShadowCells(points);
    if (batchPolygon(points, color)) return;
    const bool gathering = gathersShapes();
    if (shadow) polygons->shadow.polygon = true;
    flushBeforeShape(gathering);
    if (shadow) polygons->shadow.polygon = false;
    // Gathered shapes are in target pixels, scaled as SDL scales a polygon's corners.
    float sx = 1.0f, sy = 1.0f;
    if (gathering) SDL_RenderGetScale(renderer, &sx, &sy);
    static thread_local std::vector<SDL_Vertex> vertices;
    static thread_local std::vector<int> indices;
    vertices.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        vertices[i].position = {points[i].x * sx, points[i].y * sy};
        vertices[i].color = {color.r(), color.g(), color.b(), color.a()};
        vertices[i].tex_coord = {0.0f, 0.0f};
    }
    indices.clear();
    for (int i = 2; i < static_cast<int>(points.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i - 1);
        indices.push_back(i);
    }
    if (gathering) {
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetRenderDrawBlendMode(renderer, &mode);
        // An opaque colour blended stores itself, as a plain fill does (see fillRect).
        if (mode == SDL_BLENDMODE_BLEND && color.a() == 255) mode = SDL_BLENDMODE_NONE;
        gatherShape(renderer, batch().shapes, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                    static_cast<int>(indices.size()), mode);
        return;
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Canvas::drawPolyline(const std::vector<Vec2>& points, Color color) {
    if (comparing()) {
        keyPoints(rest->key, 'L', color, points);
        keyShape(points);
        if (deferring()) {
            rest->calls.emplace_back([this, points, color] { drawPolyline(points, color); });
            return;
        }
    }
    if (points.size() < 2) {
        flush();
        return;
    }
    if (recorder != nullptr) {
        record(DrawKind::Line, {}, color);
        recorder->records.back().points = points;
    }
    if (hold(DrawKind::Line, nullptr, nullptr, nullptr, 255, color, &points)) return;
    flush();
    if (renderer == nullptr) return;
    std::vector<SDL_FPoint> line;
    line.reserve(points.size() + 1);
    for (const Vec2& p : points) line.push_back({p.x, p.y});
    line.push_back({points[0].x, points[0].y});
    setDrawColor(renderer, color);
    SDL_RenderDrawLinesF(renderer, line.data(), static_cast<int>(line.size()));
}

void Canvas::multiplyTint(Color color) {
    if (comparing()) leaveRest();
    flush();
    const Rect whole{0.0f, 0.0f, static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
    if (recorder != nullptr) record(DrawKind::Tint, whole, color);
    // A multiply by white changes no pixel on any renderer (a factor of exactly one, alpha kept), and on a
    // software GL driver the whole-target blend would cost as much as a pass of real drawing.
    if (renderer == nullptr || ((color.rgba & 0xFFFFFFu) == 0xFFFFFFu && fastPaths)) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(renderer, color.r(), color.g(), color.b(), 255);
    const SDL_FRect r{whole.x, whole.y, whole.w, whole.h};
    SDL_RenderFillRectF(renderer, &r);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void Canvas::addFlash(Color color) {
    if (comparing()) leaveRest();
    flush();
    const Rect whole{0.0f, 0.0f, static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
    if (recorder != nullptr) record(DrawKind::Flash, whole, color);
    if (renderer == nullptr) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
    setDrawColor(renderer, color);
    const SDL_FRect r{whole.x, whole.y, whole.w, whole.h};
    SDL_RenderFillRectF(renderer, &r);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SDL_Texture* Canvas::glowTexture(bool radial) {
    if (comparing()) leaveRest();
    SDL_Texture*& slot = radial ? radialGlow : fadeGlow;
    if (slot != nullptr || renderer == nullptr) return slot;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    if (t == nullptr) return nullptr;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::vector<uint32_t> pixels(64 * 64);
    for (int row = 0; row < 64; ++row) {
        for (int col = 0; col < 64; ++col) {
            float value;
            if (radial) {
                const float cx = (static_cast<float>(col) + 0.5f) / 64.0f * 2.0f - 1.0f;
                const float cy = (static_cast<float>(row) + 0.5f) / 64.0f * 2.0f - 1.0f;
                const float v = std::max(0.0f, 1.0f - std::sqrt(cx * cx + cy * cy));
                value = v * v;
            } else {
                value = 1.0f - static_cast<float>(row) / 63.0f;
            }
            const auto alpha = static_cast<uint32_t>(value * 255.0f + 0.5f);
            pixels[static_cast<std::size_t>(row * 64 + col)] = alpha << 24 | 0xFFFFFFu;
        }
    }
    SDL_UpdateTexture(t, nullptr, pixels.data(), 256);
    ownedTextures.push_back(t);
    slot = t;
    return t;
}

void Canvas::drawGlow(Vec2 centre, float radiusX, float radiusY, Color color, bool additive) {
    if (comparing()) leaveRest();
    flush();
    SDL_Texture* t = glowTexture(true);
    const Rect box{centre.x - radiusX, centre.y - radiusY, 2.0f * radiusX, 2.0f * radiusY};
    if (recorder != nullptr && (t != nullptr || renderer == nullptr)) {
        record(DrawKind::Glow, box, color);
        recorder->records.back().additive = additive;
    }
    if (t == nullptr) return;
    SDL_SetTextureColorMod(t, color.r(), color.g(), color.b());
    SDL_SetTextureAlphaMod(t, color.a());
    if (additive) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
    drawStretched(t, box.x, box.y, box.w, box.h);
    if (additive) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

void Canvas::drawFade(float x, float y, float w, float h, Color color) {
    if (comparing()) leaveRest();
    flush();
    SDL_Texture* t = glowTexture(false);
    if (recorder != nullptr && (t != nullptr || renderer == nullptr)) record(DrawKind::Fade, {x, y, w, h}, color);
    if (t == nullptr) return;
    SDL_SetTextureColorMod(t, color.r(), color.g(), color.b());
    SDL_SetTextureAlphaMod(t, color.a());
    drawStretched(t, x, y, w, h);
}

// SDL's software renderer stretches a scaled texture into a scratch surface of the destination's size in
// the texture's format on every copy, then blits that with the texture's modulation and blend mode. The
// stretch depends only on the texture and the size, so it is kept, and each copy is only that blit.
void Canvas::drawStretched(SDL_Texture* source, float x, float y, float w, float h) {
    const SDL_FRect dst{x, y, w, h};
    float sx = 1.0f, sy = 1.0f;
    if (renderer != nullptr) SDL_RenderGetScale(renderer, &sx, &sy);
    const int pw = static_cast<int>(w * sx), ph = static_cast<int>(h * sy);
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (source == fadeGlow && fastPaths && !shortcuts() && drawFadeColumn(source, x, y, w, h)) return;
    if (!shortcuts() || SDL_QueryTexture(source, &format, nullptr, &tw, &th) != 0 || pw <= 0 || ph <= 0 ||
        pw > 4096 || ph > 4096 || pw * ph < 2048 || (pw == tw && ph == th)) {
        drawTextureWhole(source, x, y, w, h);
        return;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    // Blended and modulated, a stretch whose every row is of one colour is drawn from its rows alone.
    const bool byRows = mode == SDL_BLENDMODE_BLEND && (r & g & b & a) != 255 && format == SDL_PIXELFORMAT_ARGB8888;
    // SDL's stretch `bw` pixels wide: the picture, its pixels and its rows; no picture when it failed.
    const auto stretchTo = [&](int bw, PolygonBatch::Stretch& into) {
        into.image = plainStretchIntoNewTarget(renderer, format, source, bw, ph, sx, sy, [&] {
            into.argb = readArgb(renderer, bw, ph);
            into.rows = uniformRows(into.argb, bw, ph);
        });
    };
    auto& cache = batch().stretches;
    auto it = std::find_if(cache.begin(), cache.end(), [&](const PolygonBatch::Stretch& s) {
        return s.source == source && s.w == pw && s.h == ph;
    });
    if (it == cache.end()) {
        if (cache.size() >= PolygonBatch::kStretches) {
            auto oldest = std::min_element(cache.begin(), cache.end(),
                                           [](const auto& p, const auto& q) { return p.used < q.used; });
            destroy(oldest->image);
            cache.erase(oldest);
        }
        PolygonBatch::Stretch made{source, pw, ph, nullptr, 0, {}, {}};
        // The fade image is of one colour along each row, and SDL's linear stretch mixes only equal pixels
        // along a row, so a narrow stretch has the very rows of a wide one: the wide one is made only when
        // a copy needs its pixels.
        constexpr int kNarrowStretch = 8;
        if (byRows && source == fadeGlow && pw > kNarrowStretch && tw != kNarrowStretch) {
            stretchTo(kNarrowStretch, made);
            destroy(made.image);
            made.argb.clear();
            if (made.rows.empty()) made = PolygonBatch::Stretch{source, pw, ph, nullptr, 0, {}, {}};
        }
        if (made.rows.empty()) stretchTo(pw, made);
        if (made.image == nullptr && made.rows.empty()) {
            drawTextureWhole(source, x, y, w, h);
            return;
        }
        cache.push_back(std::move(made));
        it = cache.end() - 1;
    }
    it->used = ++polygons->uses;
    if (byRows && !it->rows.empty()) {
        fillRows(renderer, *it, dst, sx, sy, std::array<Uint8, 4>{r, g, b, a}, *polygons);
        return;
    }
    if (it->image == nullptr) {  // only the rows were made so far
        stretchTo(pw, *it);
        if (it->image == nullptr) {
            drawTextureWhole(source, x, y, w, h);
            return;
        }
    }
    // With any modulation, SDL copies this pair of formats through its generic blitter.
    int dw = 0, dh = 0;
    SDL_Texture* direct = (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD) && (r & g & b & a) != 255 &&
                                  format == SDL_PIXELFORMAT_ARGB8888 &&
                                  it->argb.size() == static_cast<std::size_t>(pw) * ph &&
                                  agreement(renderer, *polygons).copies
                              ? directTarget(renderer, dw, dh)
                              : nullptr;
    if (direct != nullptr) {
        const SDL_FRect area{0.0f, 0.0f, static_cast<float>(dw) / sx, static_cast<float>(dh) / sy};
        if (!SDL_HasIntersectionF(&dst, &area)) return;
        const int x0 = static_cast<int>(dst.x * sx), y0 = static_cast<int>(dst.y * sy);
        const SDL_Rect on = sdlRect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(pw),
                                    static_cast<float>(ph), 1.0f, 1.0f, dw, dh, false);
        if (on.w == 0) return;
        std::vector<uint32_t>& pixels = polygons->scratch;
        if (readArea(renderer, on, pixels)) {
            const uint32_t mod = uint32_t{r} | uint32_t{g} << 8 | uint32_t{b} << 16 | uint32_t{a} << 24;
            if (it->premultiplied.empty() || it->mod != mod) {
                it->premultiplied.resize(it->argb.size());
                for (std::size_t i = 0; i < it->argb.size(); ++i)
                    it->premultiplied[i] = premultipliedCopy(it->argb[i], {r, g, b, a});
                it->mod = mod;
            }
            for (int y = 0; y < on.h; ++y) {
                const uint32_t* from = &it->premultiplied[static_cast<std::size_t>(on.y - y0 + y) * pw + (on.x - x0)];
                uint32_t* to = &pixels[static_cast<std::size_t>(y) * on.w];
                if (mode == SDL_BLENDMODE_ADD)
                    addEach(to, from, on.w);
                else
                    overEach(to, from, on.w);
            }
            writeArea(direct, on, pixels);
            return;
        }
    }
    SDL_SetTextureBlendMode(it->image, mode);
    SDL_SetTextureColorMod(it->image, r, g, b);
    SDL_SetTextureAlphaMod(it->image, a);
    SDL_RenderCopyF(renderer, it->image, nullptr, &dst);
}

// A software GL driver filters each pixel of a linear stretch from four texels, a good part of a wide
// fade's cost. The fade is of one colour along each row, so the stretch to a height has the same rows at
// any width: drawn once without modulation or blending into a column a few pixels wide, it holds exactly
// the texels the stretch samples, and that column copied at 1:1 in height with nearest filtering and the
// fade's modulation and blend gives the very pixels of the stretch. Only where the fade lies on whole
// pixels; false when it does not apply and nothing was drawn.
bool Canvas::drawFadeColumn(SDL_Texture* source, float x, float y, float w, float h) {
    constexpr int kColumnW = 4;
    constexpr std::size_t kColumns = 8;
    if (renderer == nullptr || source == nullptr) return false;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const float box[4] = {x * sx, y * sy, w * sx, h * sy};
    for (float v : box)
        if (!(std::fabs(v) < 16384.0f) || v != std::floor(v)) return false;
    const int ph = static_cast<int>(box[3]);
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (box[2] <= 0.0f || ph <= 0 || ph > 4096 || SDL_QueryTexture(source, &format, nullptr, &tw, &th) != 0) return false;
    flush();
    auto& columns = batch().fadeColumns;
    auto it = std::find_if(columns.begin(), columns.end(), [&](const PolygonBatch::Stretch& c) {
        return c.source == source && c.h == ph;
    });
    if (it == columns.end()) {
        if (columns.size() >= kColumns) {
            auto oldest = std::min_element(columns.begin(), columns.end(),
                                           [](const auto& p, const auto& q) { return p.used < q.used; });
            destroy(oldest->image);
            columns.erase(oldest);
        }
        PolygonBatch::Stretch made{source, kColumnW, ph, nullptr, 0, {}, {}};
        made.image = plainStretchIntoNewTarget(renderer, format, source, kColumnW, ph, sx, sy, [] {});
        if (made.image != nullptr) SDL_SetTextureScaleMode(made.image, SDL_ScaleModeNearest);
        columns.push_back(std::move(made));
        it = columns.end() - 1;
    }
    it->used = ++polygons->uses;
    if (it->image == nullptr) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_SetTextureBlendMode(it->image, mode);
    SDL_SetTextureColorMod(it->image, r, g, b);
    SDL_SetTextureAlphaMod(it->image, a);
    const SDL_FRect dst{x, y, w, h};
    SDL_RenderCopyF(renderer, it->image, nullptr, &dst);
    return true;
}

SDL_Texture* Canvas::beginShadowLayer() {
    if (comparing()) leaveRest();
    flush();
    if (renderer == nullptr) return nullptr;
    const int32_t pw = drawScale * targetWidth;
    const int32_t ph = drawScale * targetHeight;
    PolygonBatch::ShadowCells& cells = batch().shadow;
    if (shadowLayer != nullptr) {
        int w = 0, h = 0;
        SDL_QueryTexture(shadowLayer, nullptr, nullptr, &w, &h);
        if (w != pw || h != ph) destroyTarget(polygons.get(), shadowLayer);
    }
    // The software renderer makes a texture with every pixel zero, which is the clear below.
    bool cleared = false;
    if (shadowLayer == nullptr) {
        shadowLayer = makeTargetTexture(renderer, pw, ph);
        if (shadowLayer == nullptr) return nullptr;
        SDL_SetTextureBlendMode(shadowLayer, SDL_BLENDMODE_BLEND);
        cells.whole = true;
        cleared = shortcuts();
    }
    const int cellsX = ceilDiv(pw, PolygonBatch::kCellW), cellsY = ceilDiv(ph, PolygonBatch::kCellH);
    if (cells.cellsX != cellsX || cells.cellsY != cellsY) {
        cells.cellsX = cellsX;
        cells.cellsY = cellsY;
        cells.now.assign(static_cast<std::size_t>(cellsX) * cellsY, 0);
        cells.held.assign(cells.now.size(), 0);
        cells.whole = true;
    }
    if (cells.drawing)  // begun again before it was composited: what was drawn since is still there
        for (std::size_t i = 0; i < cells.now.size(); ++i) cells.held[i] |= cells.now[i];
    SDL_SetRenderTarget(renderer, shadowLayer);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    if (!cleared && (cells.whole || !shadowCells)) {
        SDL_RenderClear(renderer);
    } else if (!cleared) {
        // The rest of the layer is still transparent from an earlier clear.
        const std::vector<SDL_Rect> rects = shadowRects(cells.held, pw, ph);
        if (!rects.empty()) SDL_RenderFillRects(renderer, rects.data(), static_cast<int>(rects.size()));
    }
    SDL_RenderSetScale(renderer, static_cast<float>(drawScale), static_cast<float>(drawScale));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::fill(cells.held.begin(), cells.held.end(), 0);
    std::fill(cells.now.begin(), cells.now.end(), 0);
    cells.whole = false;
    cells.drawing = true;
    batch().shadowClean = shortcuts();
    return shadowLayer;
}

bool Canvas::markShadowCells(const std::vector<Vec2>& points) {
    PolygonBatch* b = polygons.get();
    if (b == nullptr || !b->shadow.drawing || shadowLayer == nullptr || SDL_GetRenderTarget(renderer) != shadowLayer)
        return false;
    PolygonBatch::ShadowCells& cells = b->shadow;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const float box[4] = {x0 * sx, y0 * sy, x1 * sx, y1 * sy};
    for (float v : box)
        if (!(std::fabs(v) < 1.0e8f)) {
            cells.whole = true;
            return true;
        }
    // A pixel beyond the box each way, whatever way the renderer rounds the corners.
    const int pw = cells.cellsX * PolygonBatch::kCellW, ph = cells.cellsY * PolygonBatch::kCellH;
    const int px0 = std::max(static_cast<int>(std::floor(box[0])) - 1, 0);
    const int py0 = std::max(static_cast<int>(std::floor(box[1])) - 1, 0);
    const int px1 = std::min(static_cast<int>(std::ceil(box[2])) + 1, pw - 1);
    const int py1 = std::min(static_cast<int>(std::ceil(box[3])) + 1, ph - 1);
    for (int cy = py0 / PolygonBatch::kCellH; cy <= py1 / PolygonBatch::kCellH && px0 <= px1; ++cy)
        std::fill_n(&cells.now[static_cast<std::size_t>(cy) * cells.cellsX + px0 / PolygonBatch::kCellW],
                    px1 / PolygonBatch::kCellW - px0 / PolygonBatch::kCellW + 1, uint8_t{1});
    return true;
}

// The marked cells as few rectangles (runs of a row, stacked where rows repeat), clipped to w x h pixels.
std::vector<SDL_Rect> Canvas::shadowRects(const std::vector<uint8_t>& marked, int w, int h) const {
    const PolygonBatch::ShadowCells& cells = polygons->shadow;
    std::vector<SDL_Rect> rects;
    std::vector<std::size_t> open, next;  // the rectangles that reach the row above
    for (int cy = 0; cy < cells.cellsY; ++cy) {
        const uint8_t* row = &marked[static_cast<std::size_t>(cy) * cells.cellsX];
        const int y = cy * PolygonBatch::kCellH;
        const int rowH = std::min(PolygonBatch::kCellH, h - y);
        next.clear();
        for (int cx = 0; cx < cells.cellsX;) {
            if (row[cx] == 0) {
                ++cx;
                continue;
            }
            int end = cx;
            while (end < cells.cellsX && row[end] != 0) ++end;
            const int x = cx * PolygonBatch::kCellW, rw = std::min(end * PolygonBatch::kCellW, w) - x;
            const auto above = std::find_if(open.begin(), open.end(),
                                            [&](std::size_t k) { return rects[k].x == x && rects[k].w == rw; });
            if (above != open.end()) {
                rects[*above].h += rowH;
                next.push_back(*above);
            } else if (rw > 0 && rowH > 0) {
                rects.push_back({x, y, rw, rowH});
                next.push_back(rects.size() - 1);
            }
            cx = end;
        }
        std::swap(open, next);
    }
    return rects;
}

void Canvas::compositeShadowLayer(Color color) {
    if (comparing()) leaveRest();
    if (renderer == nullptr) return;
    SDL_Texture* back = target != nullptr ? target : canvasTexture;
    if (compositeShadowSpans(back, color)) {
        if (polygons != nullptr) polygons->shadow.drawing = false;  // nothing reached the layer
        return;
    }
    PolygonBatch::ShadowCells* cells = polygons != nullptr ? &polygons->shadow : nullptr;
    if (cells != nullptr) cells->polygon = true;  // sending the pending polygons is no other drawing
    flush();
    if (cells != nullptr) cells->polygon = false;
    const bool byCells = cells != nullptr && cells->drawing && !cells->whole && shadowCells;
    if (cells != nullptr) cells->drawing = false;
    setTarget(back);
    if (shadowLayer == nullptr) return;
    SDL_SetTextureColorMod(shadowLayer, color.r(), color.g(), color.b());
    SDL_SetTextureAlphaMod(shadowLayer, color.a());
    if (!byCells) {
        if (cells != nullptr) cells->whole = true;
        drawTextureWhole(shadowLayer, 0.0f, 0.0f, static_cast<float>(targetWidth), static_cast<float>(targetHeight));
        return;
    }
    // A transparent pixel of the layer leaves the target's as it is, so only the cells drawn on are blended.
    cells->held = cells->now;
    int lw = 0, lh = 0;
    SDL_QueryTexture(shadowLayer, nullptr, nullptr, &lw, &lh);
    const std::vector<SDL_Rect> rects = shadowRects(cells->now, lw, lh);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    for (const SDL_Rect& r : rects) SDL_RenderCopy(renderer, shadowLayer, &r, &r);
    SDL_RenderSetScale(renderer, sx, sy);
}

// The layer holds opaque white where a shadow polygon fell and nothing elsewhere; SDL blends it with the
// colour and alpha modulation in its generic blitter (no specialised one takes these formats), whose
// arithmetic on a white pixel is exactly that of its blended rectangle fill in the modulation colour, and
// whose blend of a transparent pixel changes nothing. So the shadow is that fill over the covered pixels,
// taken from the pending polygons, which never reach the layer.
bool Canvas::compositeShadowSpans(SDL_Texture* back, Color color) {
    PolygonBatch* b = polygons.get();
    if (b == nullptr || !b->shadowClean || shadowLayer == nullptr || SDL_GetRenderTarget(renderer) != shadowLayer)
        return false;
    if (b->pending && b->target != shadowLayer) return false;
    Uint32 layerFormat = 0, backFormat = 0;
    int lw = 0, lh = 0, bw = 0, bh = 0;
    if (back == nullptr || SDL_QueryTexture(shadowLayer, &layerFormat, nullptr, &lw, &lh) != 0 ||
        SDL_QueryTexture(back, &backFormat, nullptr, &bw, &bh) != 0)
        return false;
    if (layerFormat != SDL_PIXELFORMAT_ABGR8888 || backFormat != SDL_PIXELFORMAT_ABGR8888 || lw != bw || lh != bh)
        return false;
    std::vector<SDL_Rect> spans;
    if (b->pending) {
        for (int cy = b->bandFrom; cy < b->bandTo; ++cy) {
            uint8_t* cells = &b->dirty[static_cast<std::size_t>(cy * b->cellsX)];
            const int y0 = cy * PolygonBatch::kCellH, y1 = std::min(y0 + PolygonBatch::kCellH, b->h);
            for (int cx = 0; cx < b->cellsX;) {
                if (cells[cx] == 0) {
                    ++cx;
                    continue;
                }
                int end = cx;
                while (end < b->cellsX && cells[end] != 0) cells[end++] = 0;
                for (int y = y0; y < y1; ++y) {
                    const int x0 = std::max(cx * PolygonBatch::kCellW, b->rowFrom[static_cast<std::size_t>(y)]);
                    const int x1 = std::min({end * PolygonBatch::kCellW, b->w, b->rowTo[static_cast<std::size_t>(y)]});
                    uint32_t* row = &b->pixels[static_cast<std::size_t>(y) * b->w];
                    for (int x = skipPixels(row, x0, x1, true); x < x1; x = skipPixels(row, x, x1, true)) {
                        const int first = x;
                        x = skipPixels(row, x, x1, false);
                        std::fill(row + first, row + x, 0u);
                        spans.push_back({first, y, x - first, 1});
                    }
                }
                cx = end;
            }
            b->clearRows(y0, y1);
        }
        b->pending = false;
        b->bandFrom = b->bandTo = 0;
    }
    b->shadowClean = false;
    setTarget(back);
    if (spans.empty()) return true;
    int tw = 0, th = 0;
    if (SDL_Texture* direct = agreement(renderer, *b).fills ? directTarget(renderer, tw, th) : nullptr) {
        SDL_Rect box = spans[0];
        for (const SDL_Rect& span : spans) SDL_UnionRect(&box, &span, &box);
        const SDL_Rect whole{0, 0, tw, th};
        std::vector<uint32_t>& pixels = b->scratch;
        if (SDL_IntersectRect(&box, &whole, &box) && readArea(renderer, box, pixels)) {
            const uint32_t fill = premultipliedFill(color.r(), color.g(), color.b(), color.a());
            for (SDL_Rect span : spans)
                if (SDL_IntersectRect(&span, &box, &span))
                    overAll(&pixels[static_cast<std::size_t>(span.y - box.y) * box.w + (span.x - box.x)], fill, span.w);
            writeArea(direct, box, pixels);
            return true;
        }
    }
    const DrawStateKeeper kept(renderer);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    setDrawColor(renderer, color);
    SDL_RenderFillRects(renderer, spans.data(), static_cast<int>(spans.size()));
    return true;
}

}  // namespace qm
