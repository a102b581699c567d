// The flat pass's tiles: which doubled ones the ground layer may copy out where the view's edge cuts them,
// and the pass drawn in memory on a target just cleared.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "render/canvas_internal.h"

namespace qm::canvas_detail {

namespace {

// Whether every pixel of `src` (locked at `pixels`, `pitch` bytes a row) is transparent or opaque: an alpha
// of 0 or 255 plus one leaves none of the bits 1 to 7 of the top byte set.
bool transparentOrOpaque(const void* pixels, int pitch, int w, int h) {
    uint32_t between = 0;
#ifdef __SSE2__
    __m128i four = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi32(1);
#endif
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(pixels) +
                                                            static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch));
        int x = 0;
#ifdef __SSE2__
        for (; x + 4 <= w; x += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            four = _mm_or_si128(four, _mm_add_epi32(_mm_srli_epi32(s, 24), one));
        }
#endif
        for (; x < w; ++x) between |= (row[x] >> 24) + 1u;
    }
#ifdef __SSE2__
    alignas(16) uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), four);
    between |= lanes[0] | lanes[1] | lanes[2] | lanes[3];
#endif
    return (between & 0xFEu) == 0;
}

// An opaque pixel s over d stores s; a transparent one keeps d (the images are of no other pixels).
uint32_t opaqueOver(uint32_t s, uint32_t d) {
    const uint32_t keep = static_cast<uint32_t>(static_cast<int32_t>(s) >> 31);  // all ones where opaque
    return (s & keep) | (d & ~keep);
}

// n pixels of s over d.
void opaqueRow(const uint32_t* s, uint32_t* d, int n) {
    int x = 0;
#ifdef __SSE2__
    for (; x + 4 <= n; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i keep = _mm_srai_epi32(v, 31);
        __m128i* out = reinterpret_cast<__m128i*>(d + x);
        _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(keep, v), _mm_andnot_si128(keep, _mm_loadu_si128(out))));
    }
#endif
    for (; x < n; ++x) d[x] = opaqueOver(s[x], d[x]);
}

// The pixels of s doubled over d: d[i] takes s[(i + first) / 2] for i in [0, n).
void opaqueDoubledRow(const uint32_t* s, uint32_t* d, int first, int n) {
    int i = 0;
    if ((first & 1) != 0 && n > 0) {
        d[0] = opaqueOver(s[first >> 1], d[0]);
        i = 1;
    }
    const uint32_t* from = s + ((first + i) >> 1);
#ifdef __SSE2__
    for (; i + 8 <= n; i += 8, from += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i lo = _mm_unpacklo_epi32(v, v), hi = _mm_unpackhi_epi32(v, v);
        const __m128i klo = _mm_srai_epi32(lo, 31), khi = _mm_srai_epi32(hi, 31);
        __m128i* out = reinterpret_cast<__m128i*>(d + i);
        _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(klo, lo), _mm_andnot_si128(klo, _mm_loadu_si128(out))));
        _mm_storeu_si128(out + 1,
                         _mm_or_si128(_mm_and_si128(khi, hi), _mm_andnot_si128(khi, _mm_loadu_si128(out + 1))));
    }
#endif
    for (; i < n; ++i) d[i] = opaqueOver(s[(first + i) >> 1], d[i]);
}

}  // namespace

// SDL's software renderer copies a stretched sprite that crosses the target's edge in two steps: the whole
// sprite stretched plainly onto a scratch surface, then that surface blended onto the target by the alpha
// blit. One wholly inside goes through the scaled blitter instead, whose arithmetic differs for translucent
// pixels. At exactly twice the size and unmodulated, both store each doubled opaque pixel as it is and leave
// the target under a transparent one, so a sprite of only such pixels gives the same pixels however an edge
// cuts it: on the layer, where it lies inside, and on the view, whose edge crosses it.
bool cutsAlike(SDL_Texture* texture, const int* src, const float* dst, float sx, float sy, uint8_t alpha, Color tint) {
    if (alpha != 255 || tint.rgba != 0xFFFFFFFFu || src[2] <= 0 || src[3] <= 0) return false;
    if (dst[2] * sx != static_cast<float>(2 * src[2]) || dst[3] * sy != static_cast<float>(2 * src[3])) return false;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888) || src[0] < 0 || src[1] < 0 ||
        src[0] + src[2] > w || src[1] + src[3] > h || SDL_GetTextureBlendMode(texture, &mode) != 0 ||
        mode != SDL_BLENDMODE_BLEND)
        return false;
    const SDL_Rect from{src[0], src[1], src[2], src[3]};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &from, &pixels, &pitch) != 0) return false;
    const bool alike = transparentOrOpaque(pixels, pitch, src[2], src[3]);
    SDL_UnlockTexture(texture);
    return alike;
}

namespace {

// Widens the box of pixels not yet written to the target by `r` (inside the target).
void unwritten(PolygonBatch::Memory& m, const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (m.unwritten.w <= 0 || m.unwritten.h <= 0) {
        m.unwritten = r;
        return;
    }
    SDL_UnionRect(&m.unwritten, &r, &m.unwritten);
}

// Calls each(x0, x1) for each run of marked cells in row cy of `cells` (cellsX a row), in pixels of a
// target w wide.
template <typename Each>
void clippedRowOf(const std::vector<uint8_t>& cells, int cellsX, int cy, int w, Each&& each) {
    const uint8_t* row = &cells[static_cast<std::size_t>(cy) * cellsX];
    for (int cx = 0; cx < cellsX;) {
        if (row[cx] == 0) {
            ++cx;
            continue;
        }
        int end = cx;
        while (end < cellsX && row[end] != 0) ++end;
        each(cx * PolygonBatch::kCellW, std::min(w, end * PolygonBatch::kCellW));
        cx = end;
    }
}

// Calls each(x0, x1) for each stretch of [from, to) on row y that the memory's clip lets through (all of it
// without one).
template <typename Each>
void clippedRow(const PolygonBatch::Memory& m, int y, int from, int to, Each&& each) {
    if (m.clip == nullptr) {
        each(from, to);
        return;
    }
    const uint8_t* row = &(*m.clip)[static_cast<std::size_t>(y / PolygonBatch::kCellH) * m.clipCellsX];
    for (int cx = from / PolygonBatch::kCellW; cx * PolygonBatch::kCellW < to;) {
        if (row[cx] == 0) {
            ++cx;
            continue;
        }
        int end = cx;
        while (end * PolygonBatch::kCellW < to && row[end] != 0) ++end;
        each(std::max(from, cx * PolygonBatch::kCellW), std::min(to, end * PolygonBatch::kCellW));
        cx = end;
    }
}

}  // namespace

void sendPolygonsIntoMemory(PolygonBatch& b) {
    writeShadowBits(b);
    if (!b.pending) return;
    b.pending = false;
    PolygonBatch::Memory& m = b.memory;
    // As the target's own send: by runs of dirty cells, and in each row only between its pending extents.
    for (int cy = b.bandFrom; cy < b.bandTo; ++cy) {
        uint8_t* row = &b.dirty[static_cast<std::size_t>(cy) * b.cellsX];
        const int y0 = cy * PolygonBatch::kCellH, y1 = std::min(y0 + PolygonBatch::kCellH, b.h);
        bool sent = false;
        for (int cx = 0; cx < b.cellsX;) {
            const void* next = std::memchr(row + cx, 1, static_cast<std::size_t>(b.cellsX - cx));
            if (next == nullptr) break;
            cx = static_cast<int>(static_cast<const uint8_t*>(next) - row);
            int end = cx;
            while (end < b.cellsX && row[end] != 0) row[end++] = 0;
            const int x0 = cx * PolygonBatch::kCellW, x1 = std::min(end * PolygonBatch::kCellW, b.w);
            int left = x1, right = x0;
            for (int y = y0; y < y1; ++y) {
                const int from = std::max(b.rowFrom[static_cast<std::size_t>(y)], x0);
                const int to = std::min(b.rowTo[static_cast<std::size_t>(y)], x1);
                if (from >= to) continue;
                uint32_t* line = &b.pixels[static_cast<std::size_t>(y) * b.w];
                clippedRow(m, y, from, to, [&](int x0c, int x1c) {
                    alphaBlitRow(line + x0c, &m.pixels[static_cast<std::size_t>(y) * m.w + x0c], x1c - x0c);
                });
                std::fill(line + from, line + to, 0u);
                left = std::min(left, from), right = std::max(right, to);
            }
            if (left < right) unwritten(m, SDL_Rect{left, y0, right - left, y1 - y0});
            sent = true;
            cx = end;
        }
        if (sent) b.clearRows(y0, y1);
    }
    b.bandFrom = b.bandTo = 0;
}

namespace {

// A held sprite copied into memory as SDL's software renderer copies it onto the target: unmodulated, on
// whole pixels, at its size or twice it, from an image of only transparent and opaque pixels, so that any of
// SDL's blends (and its two steps for a stretched sprite cut by the edge) stores each opaque pixel and keeps
// the target under each transparent one. False, with nothing drawn, for any other.
bool spriteIntoMemory(PolygonBatch& b, const PolygonBatch::Held& h, float sx, float sy) {
    if (h.alpha != 255 || h.color.rgba != 0xFFFFFFFFu || h.src[2] <= 0 || h.src[3] <= 0) return false;
    const float v[4] = {h.dst[0] * sx, h.dst[1] * sy, h.dst[2] * sx, h.dst[3] * sy};
    for (const float c : v)
        if (!(std::fabs(c) < 1.0e8f) || c != std::floor(c)) return false;
    const SDL_Rect on{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
    const int k = on.w == h.src[2] && on.h == h.src[3] ? 1 : (on.w == 2 * h.src[2] && on.h == 2 * h.src[3] ? 2 : 0);
    if (k == 0) return false;
    Uint32 format = 0;
    int access = 0, iw = 0, ih = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(h.texture, &format, &access, &iw, &ih) != 0 || format != SDL_PIXELFORMAT_ABGR8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || h.src[0] < 0 || h.src[1] < 0 || h.src[0] + h.src[2] > iw ||
        h.src[1] + h.src[3] > ih || SDL_GetTextureBlendMode(h.texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND)
        return false;
    // A texture's first stretched copy goes SDL's way, which changes how SDL samples it from then on.
    if (k == 2 && std::find(b.scaledBySdl.begin(), b.scaledBySdl.end(), h.texture) == b.scaledBySdl.end()) return false;
    PolygonBatch::Memory& m = b.memory;
    const SDL_Rect whole{0, 0, m.w, m.h};
    SDL_Rect visible{0, 0, 0, 0};
    if (!SDL_IntersectRect(&on, &whole, &visible)) return true;  // wholly off the target: SDL draws nothing
    const SDL_Rect from{h.src[0], h.src[1], h.src[2], h.src[3]};
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(h.texture, &from, &locked, &pitch) != 0) return false;
    if (!transparentOrOpaque(locked, pitch, h.src[2], h.src[3])) {
        SDL_UnlockTexture(h.texture);
        return false;
    }
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(locked) +
                                                            static_cast<std::size_t>((y - on.y) / k) * pitch);
        uint32_t* const line = &m.pixels[static_cast<std::size_t>(y) * m.w];
        clippedRow(m, y, visible.x, visible.x + visible.w, [&](int x0, int x1) {
            if (k == 1)
                opaqueRow(row + (x0 - on.x), line + x0, x1 - x0);
            else
                opaqueDoubledRow(row, line + x0, x0 - on.x, x1 - x0);
        });
    }
    SDL_UnlockTexture(h.texture);
    unwritten(m, visible);
    return true;
}

// Where a held draw may put pixels on a target of w x tall pixels under the scale sx x sy, with a pixel to spare.
SDL_Rect heldReach(const PolygonBatch::Held& h, float sx, float sy, int w, int tall) {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    if (h.kind == DrawKind::Sprite || h.kind == DrawKind::Fill) {
        x0 = std::min(h.dst[0], h.dst[0] + h.dst[2]), x1 = std::max(h.dst[0], h.dst[0] + h.dst[2]);
        y0 = std::min(h.dst[1], h.dst[1] + h.dst[3]), y1 = std::max(h.dst[1], h.dst[1] + h.dst[3]);
    } else if (!h.points.empty()) {
        x0 = x1 = h.points[0].x, y0 = y1 = h.points[0].y;
        for (const Vec2& p : h.points)
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const auto clamp = [](float v, int hi) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi))); };
    const int l = clamp(std::floor(x0 * sx) - 2.0f, w), t = clamp(std::floor(y0 * sy) - 2.0f, tall);
    const int r = clamp(std::ceil(x1 * sx) + 2.0f, w), b = clamp(std::ceil(y1 * sy) + 2.0f, tall);
    return SDL_Rect{l, t, r - l, b - t};
}

// Calls each(cy, cx0, cx1) for each row cy of cells (kCellW x kCellH on a target of w x tall pixels under
// the scale sx x sy) with the cells [cx0, cx1) a held draw may put pixels in, with pixels to spare for the
// renderer's rounding: a sprite's or fill's rectangle, a polygon's or line's rows between its outline's
// leftmost and rightmost points in them. False for a draw whose reach it cannot tell.
template <typename Each>
bool forReachCells(const PolygonBatch::Held& h, float sx, float sy, int w, int tall, Each&& each) {
    constexpr int kW = PolygonBatch::kCellW, kH = PolygonBatch::kCellH;
    constexpr float kSpare = 3.0f;
    const int cellsX = (w + kW - 1) / kW, cellsY = (tall + kH - 1) / kH;
    if (h.kind == DrawKind::Sprite || h.kind == DrawKind::Fill) {
        const SDL_Rect r = heldReach(h, sx, sy, w, tall);
        if (r.w <= 0 || r.h <= 0) return true;
        for (int cy = r.y / kH; cy <= (r.y + r.h - 1) / kH; ++cy) each(cy, r.x / kW, (r.x + r.w - 1) / kW + 1);
        return true;
    }
    if (h.kind != DrawKind::Polygon && h.kind != DrawKind::Line) return false;
    const std::size_t n = h.points.size();
    if (n == 0) return true;
    float top = h.points[0].y * sy, bottom = top;
    for (const Vec2& p : h.points) {
        if (!(std::fabs(p.x * sx) < 1.0e7f && std::fabs(p.y * sy) < 1.0e7f)) return false;
        top = std::min(top, p.y * sy), bottom = std::max(bottom, p.y * sy);
    }
    const int cy0 = static_cast<int>(std::clamp(std::floor((top - kSpare) / kH), 0.0f, static_cast<float>(cellsY)));
    const int cy1 = static_cast<int>(std::clamp(std::floor((bottom + kSpare) / kH) + 1.0f, 0.0f, static_cast<float>(cellsY)));
    for (int cy = cy0; cy < cy1; ++cy) {
        // The outline's leftmost and rightmost points in the strip of the cells' rows, widened: each edge
        // is cut to the strip, and the shape's extent there is that of the edges' parts inside it.
        const float y0 = static_cast<float>(cy * kH) - kSpare, y1 = static_cast<float>((cy + 1) * kH) + kSpare;
        float left = 0.0f, right = 0.0f;
        bool any = false;
        const auto take = [&](float x) {
            left = any ? std::min(left, x) : x, right = any ? std::max(right, x) : x;
            any = true;
        };
        for (std::size_t k = 0; k < n; ++k) {
            const Vec2& a = h.points[k];
            const Vec2& b = h.points[(k + 1) % n];
            const float ax = a.x * sx, ay = a.y * sy, bx = b.x * sx, by = b.y * sy;
            if ((ay < y0 && by < y0) || (ay > y1 && by > y1)) continue;
            if (ay == by) {
                take(ax), take(bx);
                continue;
            }
            const auto at = [&](float y) { return ax + (bx - ax) * ((y - ay) / (by - ay)); };
            take(ay < y0 ? at(y0) : ay > y1 ? at(y1) : ax);
            take(by < y0 ? at(y0) : by > y1 ? at(y1) : bx);
        }
        if (!any) continue;
        const int cx0 = static_cast<int>(std::clamp(std::floor((left - kSpare) / kW), 0.0f, static_cast<float>(cellsX)));
        const int cx1 = static_cast<int>(std::clamp(std::floor((right + kSpare) / kW) + 1.0f, 0.0f, static_cast<float>(cellsX)));
        if (cx0 < cx1) each(cy, cx0, cx1);
    }
    return true;
}

}  // namespace

}  // namespace qm::canvas_detail

namespace qm {

using namespace canvas_detail;

// The flat pass's tiles go onto a target just cleared one after another, and most are copied whole or at
// twice their size from images of transparent and opaque pixels only: those are copied, and pending polygons
// sent, into the target's pixels kept in memory, which are written to the target once at the end, in place
// of reading back and writing each tile's rectangle. Whatever memory cannot draw the same way is drawn on the
// target after the pixels so far are written, and the pixels it may have changed are read back.
bool Canvas::drawHeldInMemory(Color clear, bool cleared, std::size_t keepFrom) {
    // After this many draws that memory cannot make, the rest of the pass is drawn on the target.
    constexpr int kMostOnTarget = 32;
    if (polygons != nullptr && polygons->kept) sendPolygons();  // as the drawing it was kept past would have
    if (polygons == nullptr || polygons->pending || !shortcuts()) return false;
    PolygonBatch& b = *polygons;
    int tw = 0, th = 0;
    SDL_Texture* const target = directTarget(renderer, tw, th);
    if (target == nullptr || tw <= 0 || th <= 0 || !agreement(renderer, b).blits) return false;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // SDL may still hold the clear in its queue of draws, and writing a texture's pixels does not run it.
    SDL_RenderFlush(renderer);
    PolygonBatch::Memory& m = b.memory;
    m.holds = nullptr;
    m.w = tw;
    m.h = th;
    // SDL's clear stores the colour mapped to the target's ABGR pixels.
    const uint32_t cleared_ = static_cast<uint32_t>(clear.r()) | static_cast<uint32_t>(clear.g()) << 8 |
                              static_cast<uint32_t>(clear.b()) << 16 | static_cast<uint32_t>(clear.a()) << 24;
    const std::vector<PolygonBatch::Held>& drawing = b.now.drawing;
    PolygonBatch::Memory::Base& base = m.base;
    std::size_t first = 0;
    if (keepFrom > 0 && keepFrom <= drawing.size() && base.layer == target && base.clear == clear && base.sx == sx &&
        base.sy == sy && base.w == tw && base.h == th && base.drawing.size() == keepFrom &&
        std::equal(drawing.begin(), drawing.begin() + static_cast<std::ptrdiff_t>(keepFrom), base.drawing.begin())) {
        m.pixels = base.pixels;
        first = keepFrom;
    } else {
        m.pixels.assign(static_cast<std::size_t>(tw) * th, cleared_);
        if (keepFrom > 0) base.layer = nullptr;
    }
    m.unwritten = cleared ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{0, 0, tw, th};
    const auto writeOut = [&] {
        sendPolygonsIntoMemory(b);
        if (m.unwritten.w > 0 && m.unwritten.h > 0)
            SDL_UpdateTexture(target, &m.unwritten,
                              &m.pixels[static_cast<std::size_t>(m.unwritten.y) * tw + m.unwritten.x], tw * 4);
        m.unwritten = SDL_Rect{0, 0, 0, 0};
    };
    DrawRecorder* const keptRecorder = recorder;
    recorder = nullptr;
    int onTarget = 0;
    m.active = true;
    for (std::size_t i = first; i < drawing.size(); ++i) {
        const PolygonBatch::Held& h = drawing[i];
        if (keepFrom > 0 && i == keepFrom && first == 0 && m.active && onTarget == 0) {
            // Nothing was drawn on the target: memory holds every pixel of the first draws.
            sendPolygonsIntoMemory(b);
            base.pixels = m.pixels;
            base.drawing.assign(drawing.begin(), drawing.begin() + static_cast<std::ptrdiff_t>(keepFrom));
            base.layer = target;
            base.clear = clear;
            base.sx = sx;
            base.sy = sy;
            base.w = tw;
            base.h = th;
        }
        if (m.active) {
            if (h.kind == DrawKind::Sprite) {
                if (h.texture == nullptr) continue;
                // Polygons still pending lie under the sprite.
                sendPolygonsIntoMemory(b);
                if (spriteIntoMemory(b, h, sx, sy)) continue;
            } else if (h.kind == DrawKind::Polygon) {
                if (h.points.size() < 3 || batchPolygon(h.points, h.color)) continue;
            }
            // Drawn on the target over the pixels so far, then read back where it may have drawn.
            writeOut();
            m.active = false;
        }
        drawHeldAt(i);
        if (++onTarget > kMostOnTarget || SDL_GetRenderTarget(renderer) != target) continue;
        flush();
        const SDL_Rect reach = heldReach(h, sx, sy, tw, th);
        if (reach.w > 0 && reach.h > 0 &&
            SDL_RenderReadPixels(renderer, &reach, SDL_PIXELFORMAT_ABGR8888,
                                 &m.pixels[static_cast<std::size_t>(reach.y) * tw + reach.x], tw * 4) != 0)
            continue;  // the rest is drawn on the target
        m.active = true;
    }
    if (m.active) writeOut();
    // Only a pass drawn wholly in memory leaves memory holding every pixel of the target.
    m.holds = m.active && onTarget == 0 ? target : nullptr;
    m.active = false;
    recorder = keptRecorder;
    return true;
}

}  // namespace qm

namespace qm {

using namespace canvas_detail;

// While the view walks, the corners of the edge fade follow its own rounding, so now and then a band of the
// fade moves by a pixel while the rest of the pass stays as it was. Memory still holds the layer's pixels
// and those after the draws before the fade: only the cells the changed draws reach, before and now, are
// set back to those and drawn again, every draw clipped to them, and only those cells are written.
bool Canvas::patchGroundLayer(std::size_t keepFrom) {
    // More changed draws than this are drawn again whole.
    constexpr std::size_t kMostChanged = 32;
    if (polygons == nullptr || polygons->pending || polygons->kept || !shortcuts()) return false;
    PolygonBatch& b = *polygons;
    PolygonBatch::Ground& g = b.ground;
    PolygonBatch::Memory& m = b.memory;
    const std::vector<PolygonBatch::Held>& drawing = b.now.drawing;
    int tw = 0, th = 0;
    SDL_Texture* const target = directTarget(renderer, tw, th);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const PolygonBatch::Memory::Base& base = m.base;
    const std::size_t pixelCount = static_cast<std::size_t>(tw) * static_cast<std::size_t>(th);
    if (target == nullptr || target != g.layer || m.holds != target || m.w != tw || m.h != th ||
        m.pixels.size() != pixelCount || base.layer != target || base.pixels.size() != pixelCount ||
        base.clear != b.now.clear || base.sx != sx || base.sy != sy || base.w != tw || base.h != th ||
        keepFrom == 0 || base.drawing.size() != keepFrom || g.drawing.size() != drawing.size() ||
        keepFrom > drawing.size() || !agreement(renderer, b).blits)
        return false;
    if (!std::equal(drawing.begin(), drawing.begin() + static_cast<std::ptrdiff_t>(keepFrom), base.drawing.begin()))
        return false;
    constexpr int kW = PolygonBatch::kCellW, kH = PolygonBatch::kCellH;
    const int cellsX = (tw + kW - 1) / kW, cellsY = (th + kH - 1) / kH;
    std::vector<uint8_t>& cells = m.cells;
    cells.assign(static_cast<std::size_t>(cellsX) * static_cast<std::size_t>(cellsY), 0);
    const auto mark = [&](int cy, int cx0, int cx1) {
        std::fill_n(&cells[static_cast<std::size_t>(cy) * cellsX + cx0], cx1 - cx0, uint8_t{1});
    };
    std::size_t changed = 0;
    for (std::size_t i = keepFrom; i < drawing.size(); ++i) {
        if (drawing[i] == g.drawing[i]) continue;
        if (++changed > kMostChanged || !forReachCells(g.drawing[i], sx, sy, tw, th, mark) ||
            !forReachCells(drawing[i], sx, sy, tw, th, mark))
            return false;
    }
    if (changed == 0) return false;
    // SDL may still hold draws in its queue, and writing a texture's pixels does not run them.
    SDL_RenderFlush(renderer);
    // The changed cells go back to the pixels before the first draws that may change.
    for (int cy = 0; cy < cellsY; ++cy) {
        const int y0 = cy * kH, y1 = std::min(y0 + kH, th);
        clippedRowOf(cells, cellsX, cy, tw, [&](int x0, int x1) {
            for (int y = y0; y < y1; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * tw + x0;
                std::copy_n(&base.pixels[at], x1 - x0, &m.pixels[at]);
            }
        });
    }
    DrawRecorder* const keptRecorder = recorder;
    recorder = nullptr;
    m.active = true;
    m.clip = &cells;
    m.clipCellsX = cellsX;
    bool drawn = true;
    for (std::size_t i = keepFrom; i < drawing.size() && drawn; ++i) {
        const PolygonBatch::Held& h = drawing[i];
        bool reaches = false;
        const bool known = forReachCells(h, sx, sy, tw, th, [&](int cy, int cx0, int cx1) {
            const uint8_t* row = &cells[static_cast<std::size_t>(cy) * cellsX];
            reaches = reaches || std::find(row + cx0, row + cx1, uint8_t{1}) != row + cx1;
        });
        if (!known) {
            drawn = false;
        } else if (!reaches) {
            continue;
        } else if (h.kind == DrawKind::Sprite) {
            if (h.texture == nullptr) continue;
            sendPolygonsIntoMemory(b);  // polygons still pending lie under the sprite
            drawn = spriteIntoMemory(b, h, sx, sy);
        } else if (h.kind == DrawKind::Polygon) {
            drawn = h.points.size() < 3 || batchPolygon(h.points, h.color);
        } else {
            drawn = false;
        }
    }
    sendPolygonsIntoMemory(b);
    m.active = false;
    m.clip = nullptr;
    recorder = keptRecorder;
    if (!drawn) {
        m.holds = nullptr;  // memory no longer holds the layer's pixels; the pass is drawn again whole
        return false;
    }
    for (int cy = 0; cy < cellsY; ++cy) {
        const int y0 = cy * kH, y1 = std::min(y0 + kH, th);
        clippedRowOf(cells, cellsX, cy, tw, [&](int x0, int x1) {
            const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
            SDL_UpdateTexture(target, &r, &m.pixels[static_cast<std::size_t>(y0) * tw + x0], tw * 4);
        });
    }
    ++groundPatches;
    return true;
}

}  // namespace qm
