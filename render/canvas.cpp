#include "render/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/platform.h"
#include "render/sprite_atlas.h"

namespace qm {

namespace {

// While it lives, a texture copies its own pixels unchanged (no blending, no colour or alpha mod); its
// blend mode and mods are put back when it goes.
class PlainCopy {
public:
    explicit PlainCopy(SDL_Texture* texture) : texture_(texture) {
        SDL_GetTextureBlendMode(texture_, &mode_);
        SDL_GetTextureColorMod(texture_, &r_, &g_, &b_);
        SDL_GetTextureAlphaMod(texture_, &a_);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture_, 255);
    }
    ~PlainCopy() {
        SDL_SetTextureBlendMode(texture_, mode_);
        SDL_SetTextureColorMod(texture_, r_, g_, b_);
        SDL_SetTextureAlphaMod(texture_, a_);
    }
    PlainCopy(const PlainCopy&) = delete;
    PlainCopy& operator=(const PlainCopy&) = delete;

private:
    SDL_Texture* texture_;
    SDL_BlendMode mode_ = SDL_BLENDMODE_NONE;
    Uint8 r_ = 255, g_ = 255, b_ = 255, a_ = 255;
};

SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Texture* makeTargetTexture(SDL_Renderer* renderer, int32_t w, int32_t h, Uint32 format = SDL_PIXELFORMAT_ABGR8888) {
    if (renderer == nullptr) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, std::max(1, w), std::max(1, h));
    if (t == nullptr) return nullptr;
    // SDL2 textures start with blend mode none; the canvas's own are pinned to nearest scaling.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

void destroy(SDL_Texture*& t) {
    if (t != nullptr) SDL_DestroyTexture(t);
    t = nullptr;
}

void setDrawColor(SDL_Renderer* r, Color c) { SDL_SetRenderDrawColor(r, c.r(), c.g(), c.b(), c.a()); }

int32_t ceilDiv(int32_t a, int32_t b) { return (a + b - 1) / b; }


}  // namespace

Color scaleColor(Color color, int32_t percent) {
    auto scale = [&](uint8_t v) -> uint32_t {
        const int64_t p = static_cast<int64_t>(v) * std::max<int32_t>(percent, 0) / 100;
        return static_cast<uint32_t>(std::min<int64_t>(p, 255));
    };
    return Color{scale(color.r()) | scale(color.g()) << 8 | scale(color.b()) << 16 |
                 static_cast<uint32_t>(color.a()) << 24};
}

float snappedScale(int32_t ow, int32_t oh, int32_t logicalW, int32_t logicalH) {
    const float e = std::min(static_cast<float>(ow) / static_cast<float>(logicalW),
                             static_cast<float>(oh) / static_cast<float>(logicalH));
    if (e < 1.0f) return 1.0f;
    if (e < 2.0f) return e;
    return std::floor(e);
}

CanvasPlacement placeCanvas(int32_t ow, int32_t oh, bool bottomAligned, int32_t logicalW, int32_t logicalH) {
    CanvasPlacement p;
    p.scale = snappedScale(ow, oh, logicalW, logicalH);
    p.w = std::floor(static_cast<float>(logicalW) * p.scale);
    p.h = std::floor(static_cast<float>(logicalH) * p.scale);
    p.x = std::floor((static_cast<float>(ow) - p.w) / 2.0f);
    p.y = bottomAligned ? static_cast<float>(oh) - p.h : std::floor((static_cast<float>(oh) - p.h) / 2.0f);
    p.k = p.w / static_cast<float>(logicalW);
    return p;
}

// ---- Recorder ----

std::size_t DrawRecorder::count(DrawKind kind) const {
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(), [&](const DrawRecord& r) { return r.kind == kind; }));
}

std::vector<const DrawRecord*> DrawRecorder::of(DrawKind kind) const {
    std::vector<const DrawRecord*> out;
    for (const DrawRecord& r : records)
        if (r.kind == kind) out.push_back(&r);
    return out;
}

std::vector<std::string> DrawRecorder::texts() const {
    std::vector<std::string> out;
    for (const DrawRecord& r : records)
        if (r.kind == DrawKind::Text) out.push_back(r.text);
    return out;
}

const DrawRecord* DrawRecorder::findText(std::string_view text) const {
    for (const DrawRecord& r : records)
        if (r.kind == DrawKind::Text && r.text == text) return &r;
    return nullptr;
}

const DrawRecord* DrawRecorder::findSprite(std::string_view id) const {
    for (const DrawRecord& r : records)
        if (r.kind == DrawKind::Sprite && r.sprite == id) return &r;
    return nullptr;
}

std::size_t DrawRecorder::countRect(DrawKind kind, const Rect& rect) const {
    return static_cast<std::size_t>(std::count_if(
        records.begin(), records.end(), [&](const DrawRecord& r) { return r.kind == kind && r.rect == rect; }));
}

// ---- Polygons on the software renderer ----
//
// SDL's software renderer fills each triangle of a blended polygon into a transparent scratch surface the
// size of the triangle's bounding box and blends that whole surface over the target: a long, thin, slanted
// quad costs as much as a rectangle around it. Here the same pixels (SDL's vertices truncated to whole
// pixels, its half-pixel fixed point, sample points at pixel centres and top-left rule, all replicated
// exactly) are written into one pending layer as large as the target, in the same pixel format, and that
// layer is blended over the target by the same blitter, but only over the cells something was written to.
// A blend over a transparent pixel changes nothing and an opaque one replaces the pixel, so the result is
// the same as long as no pixel gets two translucent polygons in one layer: such a polygon sends the layer
// first. Anything else drawn sends it too, so every target pixel sees the same blends in the same order.

struct PolygonBatch {
    static constexpr int kCellW = 32;
    static constexpr int kCellH = 8;
    // Vertices past this many pixels fall back to SDL: within it its 32-bit edge products cannot overflow.
    static constexpr float kReach = 8000.0f;

    SDL_Texture* target = nullptr;  // the render target the pending pixels belong to
    SDL_Texture* layer = nullptr;
    SDL_PixelFormat* format = nullptr;
    int w = 0;
    int h = 0;
    int cellsX = 0;
    int cellsY = 0;
    bool pending = false;
    // 0: nothing pending (a pending pixel always has alpha). Zeroed by calloc, so that pages no polygon
    // reaches are never touched; `layer` is made only when a send cannot blend onto the target directly.
    struct FreePixels {
        void operator()(uint32_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint32_t[], FreePixels> pixels;
    std::vector<uint8_t> dirty;
    // Since the shadow layer was cleared, only opaque white polygons have gone to it, all still pending.
    bool shadowClean = false;
    // The shadow layer's cells (of the size above, in its pixels) that polygons were drawn on since it was
    // begun, and those that may still hold pixels from before: only these are cleared and composited.
    struct ShadowCells {
        int cellsX = 0;
        int cellsY = 0;
        std::vector<uint8_t> now;
        std::vector<uint8_t> held;
        bool whole = true;     // the layer may hold pixels anywhere (new, or drawn on by something else)
        bool drawing = false;  // between beginShadowLayer and compositeShadowLayer
        bool polygon = false;  // a shadow polygon is being drawn: its flush is not something else
    };
    ShadowCells shadow;
    // Pixels read from a target, changed and written back.
    std::vector<uint32_t> scratch;
    // A source row of a sprite copied at twice its size, each pixel premultiplied and doubled.
    std::vector<uint32_t> doubledRow;
    // The sprite textures SDL has copied scaled itself since the atlas was loaded (see blitDoubled).
    std::vector<SDL_Texture*> scaledBySdl;
    // Which of SDL's blends the canvas's own arithmetic was seen to repeat exactly on this renderer: fills,
    // modulated copies, and the alpha blit between two pixels of one format. Tried once, on first use.
    struct Agreement {
        bool tried = false;
        bool fills = false;
        bool copies = false;
        bool blits = false;
        bool doubled = false;  // the scaled copy of a sprite at twice its size, modulated or not
    };
    Agreement agreement;

    // Stretched copies of the glow images, in their own format, by destination size in pixels.
    struct Stretch {
        SDL_Texture* source = nullptr;
        int w = 0;
        int h = 0;
        SDL_Texture* image = nullptr;
        uint64_t used = 0;
        // Each row's one colour (r, g, b, a) when every row of the image is of one colour.
        std::vector<std::array<Uint8, 4>> rows;
        // The image's pixels as ARGB, w x h, for copying it without SDL; empty when unread.
        std::vector<uint32_t> argb;
        // Those pixels modulated by `mod` (r, g, b, a) and premultiplied, as ABGR, for the latest modulation.
        uint32_t mod = 0;
        std::vector<uint32_t> premultiplied;
    };
    static constexpr std::size_t kStretches = 32;
    std::vector<Stretch> stretches;
    uint64_t uses = 0;

    // The target cleared last, drawn on by nothing since, and its clear colour.
    SDL_Texture* fresh = nullptr;
    Color freshColour;
    // One held sprite, polygon or line of a repeatable pass.
    struct Held {
        DrawKind kind = DrawKind::Sprite;
        SDL_Texture* texture = nullptr;
        int src[4] = {0, 0, 0, 0};
        float dst[4] = {0, 0, 0, 0};
        uint8_t alpha = 255;
        Color color;
        std::vector<Vec2> points;
        bool operator==(const Held& o) const {
            return kind == o.kind && texture == o.texture && std::equal(src, src + 4, o.src) &&
                   std::equal(dst, dst + 4, o.dst) && alpha == o.alpha && color == o.color && points == o.points;
        }
    };
    // What a repeatable pass drew on a freshly cleared target, and the picture that left.
    struct Repeat {
        SDL_Texture* target = nullptr;
        Color clear;
        float sx = 1.0f;
        float sy = 1.0f;
        std::vector<Held> drawing;
        SDL_Texture* image = nullptr;
    };
    bool holding = false;
    Repeat now;
    Repeat seen;  // the pass before, without its picture: a picture is kept once a pass repeats
    Repeat last;
    // The flat pass drawn around an anchor view onto a layer larger than the view (see beginGroundLayer).
    struct Ground {
        SDL_Texture* layer = nullptr;
        int lw = 0;  // its size in logical pixels
        int lh = 0;
        float anchorX = 0.0f;  // the camera it was drawn for
        float anchorY = 0.0f;
        float viewX = 0.0f;  // this frame's view within it
        float viewY = 0.0f;
        int vw = 0;
        int vh = 0;
        Vec2 lastCamera;  // the view's camera the last time, once `seen`
        bool seen = false;
        bool holding = false;
        bool spoiled = false;  // something other than the pass was drawn while it was held
        bool extra = false;    // the draws now held fall outside the view's own culling window
        bool software = false;  // the renderer truncates polygon corners to whole pixels
        std::vector<uint8_t> extras;
        // Per held draw, the corners the view itself would give it where they are not the layer's moved by
        // whole pixels (corners computed in float from fractions of a tile); empty otherwise.
        std::vector<Vec2> viewPoints;
        std::vector<std::vector<Vec2>> views;
        // What the layer holds, for which target, clear colour and scale.
        SDL_Texture* target = nullptr;
        Color clear;
        float sx = 1.0f;
        float sy = 1.0f;
        std::vector<Held> drawing;
    };
    Ground ground;

    ~PolygonBatch() {
        for (const Stretch& stretch : stretches) SDL_DestroyTexture(stretch.image);
        if (last.image != nullptr) SDL_DestroyTexture(last.image);
        if (ground.layer != nullptr) SDL_DestroyTexture(ground.layer);
        if (layer != nullptr) SDL_DestroyTexture(layer);
        if (format != nullptr) SDL_FreeFormat(format);
    }
};

namespace {

// Destroys one of the canvas's targets. SDL may hand the same address to the next texture it makes, so the
// batch must not take that for the target its layer was made for.
void destroyTarget(PolygonBatch* batch, SDL_Texture*& t) {
    if (batch != nullptr && t != nullptr && batch->target == t) batch->target = nullptr;
    if (batch != nullptr && t != nullptr && batch->ground.target == t) batch->ground.target = nullptr;
    destroy(t);
}

struct FixedPoint {
    int64_t x = 0;
    int64_t y = 0;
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

// The pixels SDL fills for the triangle, row by row, clipped to w x h.
void triangleSpans(const FixedPoint& d0, const FixedPoint& d1, const FixedPoint& d2, int w, int h,
                   std::vector<Span>& out) {
    out.clear();
    const int64_t area = cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    const int64_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int64_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    // SDL's bounding box: [minX, maxX) x [minY, maxY) in whole pixels (the fixed coordinates are even).
    const int64_t bx0 = std::max<int64_t>(minX >> 1, 0);
    const int64_t by0 = std::max<int64_t>(minY >> 1, 0);
    const int64_t bx1 = std::min<int64_t>((minX >> 1) + ((maxX - minX) >> 1), w);
    const int64_t by1 = std::min<int64_t>((minY >> 1) + ((maxY - minY) >> 1), h);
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
        if (B.r >= B.D) {
            ++B.q;
            B.r -= B.D;
        }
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

// ---- Pixels changed directly on the software renderer ----
//
// SDL's software renderer blends fills, modulated copies and shadows into the canvas's ABGR targets through
// its generic per-pixel code, several times slower than the arithmetic itself. Where a primitive covers many
// pixels, the canvas reads the rectangle it touches, applies exactly SDL 2's integer arithmetic and writes
// the rectangle back. Reading flushes SDL's queued drawing first, so the order of drawing stays the same.

// x / 255, exact for every x up to 65,280 (255 x 255 + 255).
constexpr uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Below this many pixels the reading and writing cost more than SDL's own loop.
constexpr int kDirectPixels = 256;

// The blends SDL's software renderer applies here all come to s + d x (255 - sa) / 255 for every channel,
// alpha included, in integers, with s premultiplied (no channel above its alpha sa): so no sum overflows.
inline uint32_t overPixel(uint32_t s, uint32_t d) {
    const uint32_t k = 255u - (s >> 24);
    uint32_t lo = (d & 0x00FF00FFu) * k, hi = (d >> 8 & 0x00FF00FFu) * k;
    lo = (lo + 0x00010001u + (lo >> 8 & 0x00FF00FFu)) >> 8 & 0x00FF00FFu;
    hi = (hi + 0x00010001u + (hi >> 8 & 0x00FF00FFu)) >> 8 & 0x00FF00FFu;
    return s + (lo | hi << 8);
}

#ifdef __SSE2__
// Four pixels at once, with 16-bit lanes: d x k / 255 as (x + 1 + (x >> 8)) >> 8, exact up to 65,280.
inline __m128i overFour(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    __m128i a = _mm_srli_epi32(s, 24);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i klo = _mm_sub_epi16(full, _mm_unpacklo_epi32(a, a));
    const __m128i khi = _mm_sub_epi16(full, _mm_unpackhi_epi32(a, a));
    const __m128i one = _mm_set1_epi16(1);
    const auto scale = [&](__m128i x, __m128i k) {
        x = _mm_mullo_epi16(x, k);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    const __m128i lo = scale(_mm_unpacklo_epi8(d, zero), klo);
    const __m128i hi = scale(_mm_unpackhi_epi8(d, zero), khi);
    return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}
#endif

// s over n pixels of d, one s for all.
void overAll(uint32_t* d, uint32_t s, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i s4 = _mm_set1_epi32(static_cast<int>(s));
    for (; i + 4 <= n; i += 4) {
        __m128i* p = reinterpret_cast<__m128i*>(d + i);
        _mm_storeu_si128(p, overFour(s4, _mm_loadu_si128(p)));
    }
#endif
    for (; i < n; ++i) d[i] = overPixel(s, d[i]);
}

// Each of n pixels of s over the pixel of d at the same place.
void overEach(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= n; i += 4) {
        __m128i* p = reinterpret_cast<__m128i*>(d + i);
        _mm_storeu_si128(p, overFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), _mm_loadu_si128(p)));
    }
#endif
    for (; i < n; ++i) d[i] = overPixel(s[i], d[i]);
}

// Each of n pixels of s added to d's, every colour channel capped at 255, d's alpha kept.
void addEach(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= n; i += 4) {
        __m128i* p = reinterpret_cast<__m128i*>(d + i);
        const __m128i from = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), colour);
        _mm_storeu_si128(p, _mm_adds_epu8(_mm_loadu_si128(p), from));
    }
#endif
    for (; i < n; ++i) {
        uint32_t out = d[i] & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8)
            out |= std::min((d[i] >> shift & 255u) + (s[i] >> shift & 255u), 255u) << shift;
        d[i] = out;
    }
}

// SDL's alpha blit between two pixels of one 8888 format with the alpha on top and no modulation, as its
// x86 blitter computes it: a transparent source keeps the pixel, an opaque one replaces it, and otherwise
// each channel is s x a / 256 + d x (255 - a) / 256, the alpha s x 255 / 256 + d x (255 - a) / 256.
inline uint32_t alphaBlit(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t k = 255 - a;
    uint32_t out = ((a * 255 >> 8) + ((d >> 24) * k >> 8)) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((s >> shift & 255u) * a >> 8) + ((d >> shift & 255u) * k >> 8)) << shift;
    return out;
}

// SDL's blended rectangle fill in one colour: the colour premultiplied by its alpha (each channel c x a /
// 255), then over.
uint32_t premultipliedFill(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return r * a / 255u | (g * a / 255u) << 8 | (b * a / 255u) << 16 | uint32_t{a} << 24;
}

// SDL's generic blitter's source for an ARGB pixel under colour and alpha modulation, blended or added:
// each channel times its modulation / 255, the colours then times the alpha / 255 unless it is 255; as ABGR.
uint32_t premultipliedCopy(uint32_t s, const std::array<Uint8, 4>& mod) {
    const uint32_t sa = div255((s >> 24) * mod[3]);
    uint32_t sr = div255((s >> 16 & 255u) * mod[0]), sg = div255((s >> 8 & 255u) * mod[1]),
             sb = div255((s & 255u) * mod[2]);
    if (sa < 255) {
        sr = div255(sr * sa);
        sg = div255(sg * sa);
        sb = div255(sb * sa);
    }
    return sr | sg << 8 | sb << 16 | sa << 24;
}

// The same for an ABGR pixel, as SDL's scaled blitter takes a sprite: modulated, then premultiplied.
uint32_t premultipliedSprite(uint32_t s, const std::array<Uint8, 4>& mod) {
    const uint32_t sa = div255((s >> 24) * mod[3]);
    uint32_t sr = div255((s & 255u) * mod[0]), sg = div255((s >> 8 & 255u) * mod[1]),
             sb = div255((s >> 16 & 255u) * mod[2]);
    if (sa < 255) {
        sr = div255(sr * sa);
        sg = div255(sg * sa);
        sb = div255(sb * sa);
    }
    return sr | sg << 8 | sb << 16 | sa << 24;
}

// The current target when its pixels may be changed directly: a texture in ABGR, without a clip, its
// viewport at the origin. Its size comes back in w x h.
SDL_Texture* directTarget(SDL_Renderer* renderer, int& w, int& h) {
    w = 0;
    h = 0;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    Uint32 format = 0;
    if (target == nullptr || SDL_RenderIsClipEnabled(renderer) ||
        SDL_QueryTexture(target, &format, nullptr, &w, &h) != 0 || format != SDL_PIXELFORMAT_ABGR8888)
        return nullptr;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    return viewport.x == 0 && viewport.y == 0 ? target : nullptr;
}

// Keeps the renderer's scale, draw colour and blend mode while a shortcut draws at scale 1 in colours of
// its own, and puts them back when it goes, so the caller's drawing state is as it left it.
class DrawStateKeeper {
public:
    explicit DrawStateKeeper(SDL_Renderer* r) : renderer(r) {
        SDL_RenderGetScale(renderer, &sx, &sy);
        SDL_GetRenderDrawColor(renderer, &colour[0], &colour[1], &colour[2], &colour[3]);
        SDL_GetRenderDrawBlendMode(renderer, &mode);
    }
    ~DrawStateKeeper() {
        SDL_RenderSetScale(renderer, sx, sy);
        SDL_SetRenderDrawColor(renderer, colour[0], colour[1], colour[2], colour[3]);
        SDL_SetRenderDrawBlendMode(renderer, mode);
    }
    DrawStateKeeper(const DrawStateKeeper&) = delete;
    DrawStateKeeper& operator=(const DrawStateKeeper&) = delete;

private:
    SDL_Renderer* renderer;
    float sx = 1.0f, sy = 1.0f;
    std::array<Uint8, 4> colour{};
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
};

// Tries each of SDL's blends the canvas repeats on a small target of its own, against the canvas's
// arithmetic, over pixels of many colours and alphas. The renderer's target, scale, colour and blend mode
// are put back.
void checkAgreement(SDL_Renderer* renderer, PolygonBatch::Agreement& agreement) {
    agreement.tried = true;
    constexpr int w = 256, h = 2;
    std::vector<uint32_t> back(w * h), front(w * h), want(w * h), got(w * h);
    uint32_t seed = 99;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    for (int i = 0; i < w * h; ++i) {
        back[i] = next();
        const uint32_t alphas[] = {0, 255, next() >> 24};
        front[i] = (next() & 0xFFFFFFu) | alphas[i % 3] << 24;
    }
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_Texture* argb = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_Texture* abgr = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    const DrawStateKeeper kept(renderer);
    // SDL's result of `draw` on the back pattern, against `ours` on a copy of it.
    const auto same = [&](const auto& draw, const auto& ours) {
        if (SDL_UpdateTexture(target, nullptr, back.data(), w * 4) != 0) return false;
        draw();
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, got.data(), w * 4) != 0) return false;
        want = back;
        ours();
        return got == want;
    };
    if (target != nullptr && argb != nullptr && abgr != nullptr && SDL_SetRenderTarget(renderer, target) == 0 &&
        SDL_UpdateTexture(argb, nullptr, front.data(), w * 4) == 0 &&
        SDL_UpdateTexture(abgr, nullptr, front.data(), w * 4) == 0) {
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        agreement.fills = true;
        for (uint32_t c : {0x80FF8040u, 0x01FFFFFFu, 0xFE102030u, 0x00FFFFFFu, 0x7F00FF00u}) {
            const Color colour{c};
            agreement.fills = agreement.fills && same(
                [&] {
                    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                    setDrawColor(renderer, colour);
                    SDL_RenderFillRect(renderer, nullptr);
                },
                [&] {
                    overAll(want.data(), premultipliedFill(colour.r(), colour.g(), colour.b(), colour.a()), w * h);
                });
        }
        agreement.copies = true;
        const std::array<Uint8, 4> mods[] = {{255, 255, 255, 128}, {200, 100, 50, 255}, {10, 20, 30, 40}};
        for (const std::array<Uint8, 4>& m : mods)
            for (const SDL_BlendMode blend : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD}) {
                agreement.copies = agreement.copies && same(
                    [&] {
                        SDL_SetTextureBlendMode(argb, blend);
                        SDL_SetTextureColorMod(argb, m[0], m[1], m[2]);
                        SDL_SetTextureAlphaMod(argb, m[3]);
                        SDL_RenderCopy(renderer, argb, nullptr, nullptr);
                    },
                    [&] {
                        std::vector<uint32_t> source(w * h);
                        for (int i = 0; i < w * h; ++i) source[i] = premultipliedCopy(front[i], m);
                        if (blend == SDL_BLENDMODE_ADD)
                            addEach(want.data(), source.data(), w * h);
                        else
                            overEach(want.data(), source.data(), w * h);
                    });
            }
        agreement.blits = same(
            [&] {
                SDL_SetTextureBlendMode(abgr, SDL_BLENDMODE_BLEND);
                SDL_RenderCopy(renderer, abgr, nullptr, nullptr);
            },
            [&] {
                for (int i = 0; i < w * h; ++i) want[i] = alphaBlit(front[i], want[i]);
            });
        // A sprite texture (streaming, so its pixels can be read) copied at scale 2 over the whole target.
        SDL_Texture* sprite =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w / 2, h / 2);
        agreement.doubled = sprite != nullptr && SDL_UpdateTexture(sprite, nullptr, front.data(), w * 2) == 0 &&
                            SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND) == 0;
        const std::array<Uint8, 4> spriteMods[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {200, 100, 50, 255},
                                                   {10, 20, 30, 40}};
        for (const std::array<Uint8, 4>& m : spriteMods) {
            agreement.doubled = agreement.doubled && same(
                [&] {
                    SDL_SetTextureColorMod(sprite, m[0], m[1], m[2]);
                    SDL_SetTextureAlphaMod(sprite, m[3]);
                    SDL_RenderSetScale(renderer, 2.0f, 2.0f);
                    const SDL_FRect to{0.0f, 0.0f, static_cast<float>(w / 2), static_cast<float>(h / 2)};
                    SDL_RenderCopyF(renderer, sprite, nullptr, &to);
                    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
                },
                [&] {
                    for (int i = 0; i < w * h; ++i)
                        want[i] = overPixel(premultipliedSprite(front[(i % w) / 2], m), want[i]);
                });
        }
        if (sprite != nullptr) SDL_DestroyTexture(sprite);
    }
    SDL_SetRenderTarget(renderer, previous);
    for (SDL_Texture* t : {target, argb, abgr})
        if (t != nullptr) SDL_DestroyTexture(t);
}

const PolygonBatch::Agreement& agreement(SDL_Renderer* renderer, PolygonBatch& batch) {
    if (!batch.agreement.tried) checkAgreement(renderer, batch.agreement);
    return batch.agreement;
}

// Reads `area` of the current target (inside it) into the start of `pixels`, `area.w` to a row. The buffer
// only grows, so that it is not cleared again for every primitive.
bool readArea(SDL_Renderer* renderer, const SDL_Rect& area, std::vector<uint32_t>& pixels) {
    pixels.resize(std::max(pixels.size(), static_cast<std::size_t>(area.w) * area.h));
    return SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ABGR8888, pixels.data(), area.w * 4) == 0;
}

void writeArea(SDL_Texture* target, const SDL_Rect& area, const std::vector<uint32_t>& pixels) {
    SDL_UpdateTexture(target, &area, pixels.data(), area.w * 4);
}

// SDL's whole-pixel rectangle for a fill or copy at (x, y, w, h) under the renderer's scale, clipped to
// tw x th; empty when nothing of it is on the target or a coordinate is too large to convert.
SDL_Rect sdlRect(float x, float y, float w, float h, float sx, float sy, int tw, int th, bool fill) {
    const float v[4] = {x * sx, y * sy, w * sx, h * sy};
    for (float c : v)
        if (!(std::fabs(c) < 1.0e8f)) return {0, 0, 0, 0};
    SDL_Rect r{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
    if (fill) {  // SDL widens a fill to at least one pixel each way
        r.w = std::max(r.w, 1);
        r.h = std::max(r.h, 1);
    }
    const SDL_Rect whole{0, 0, tw, th};
    SDL_Rect out{0, 0, 0, 0};
    if (r.w <= 0 || r.h <= 0 || !SDL_IntersectRect(&r, &whole, &out)) return {0, 0, 0, 0};
    return out;
}

// An image of uniform rows, modulated and blended onto the canvas's targets, goes through SDL's generic
// blitter (no specialised one takes these formats with modulation), whose arithmetic on each pixel is that
// of its blended rectangle fill in the modulated colour. So the copy is one fill per run of equal rows.
// On a target whose pixels can be changed directly, the fills are applied to the rectangle read back.
void fillRows(SDL_Renderer* renderer, const PolygonBatch::Stretch& stretch, const SDL_FRect& dst, float sx, float sy,
              const std::array<Uint8, 4>& mod, PolygonBatch& batch) {
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    const SDL_FRect area{0.0f, 0.0f, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
    if (!SDL_HasIntersectionF(&dst, &area)) return;
    const auto modulated = [&](const std::array<Uint8, 4>& c) {
        std::array<Uint8, 4> out{};
        for (int k = 0; k < 4; ++k) out[k] = static_cast<Uint8>(c[k] * mod[k] / 255);
        return out;
    };
    int tw = 0, th = 0;
    SDL_Texture* target = agreement(renderer, batch).fills ? directTarget(renderer, tw, th) : nullptr;
    const int x0 = static_cast<int>(dst.x * sx), y0 = static_cast<int>(dst.y * sy);
    const SDL_Rect band = sdlRect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(stretch.w),
                                  static_cast<float>(stretch.h), 1.0f, 1.0f, tw, th, true);
    std::vector<uint32_t>& scratch = batch.scratch;
    if (target != nullptr && band.w > 0 && readArea(renderer, band, scratch)) {
        for (int y = band.y; y < band.y + band.h; ++y) {
            const std::array<Uint8, 4> c = modulated(stretch.rows[static_cast<std::size_t>(y - y0)]);
            overAll(&scratch[static_cast<std::size_t>(y - band.y) * band.w], premultipliedFill(c[0], c[1], c[2], c[3]),
                    band.w);
        }
        writeArea(target, band, scratch);
        return;
    }
    const DrawStateKeeper kept(renderer);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const auto x = static_cast<float>(static_cast<int>(dst.x * sx));
    const auto y = static_cast<int>(dst.y * sy);
    for (int first = 0; first < stretch.h;) {
        int end = first + 1;
        while (end < stretch.h && stretch.rows[end] == stretch.rows[first]) ++end;
        const std::array<Uint8, 4> c = modulated(stretch.rows[first]);
        SDL_SetRenderDrawColor(renderer, c[0], c[1], c[2], c[3]);
        const SDL_FRect band{x, static_cast<float>(y + first), static_cast<float>(stretch.w),
                             static_cast<float>(end - first)};
        SDL_RenderFillRectF(renderer, &band);
        first = end;
    }
}

}  // namespace

bool Canvas::shortcuts() const {
    SDL_RendererInfo info;
    return fastPaths && renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Canvas::flush() {
    if (polygons != nullptr && polygons->holding) stopHolding();
    if (polygons != nullptr) polygons->fresh = nullptr;
    if (polygons != nullptr && polygons->shadowClean && renderer != nullptr &&
        SDL_GetRenderTarget(renderer) == shadowLayer)
        polygons->shadowClean = false;  // something other than a polygon is drawn into the shadow layer
    if (polygons != nullptr && polygons->shadow.drawing && !polygons->shadow.polygon && renderer != nullptr &&
        SDL_GetRenderTarget(renderer) == shadowLayer)
        polygons->shadow.whole = true;  // its cells no longer say where the layer's pixels are
    sendPolygons();
}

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
    for (int cy = 0; cy < b->cellsY; ++cy) {
        uint8_t* row = &b->dirty[static_cast<std::size_t>(cy * b->cellsX)];
        for (int cx = 0; cx < b->cellsX;) {
            if (row[cx] == 0) {
                ++cx;
                continue;
            }
            int end = cx;
            while (end < b->cellsX && row[end] != 0) row[end++] = 0;
            SDL_Rect r{cx * PolygonBatch::kCellW, cy * PolygonBatch::kCellH, 0, 0};
            r.w = std::min(end * PolygonBatch::kCellW, b->w) - r.x;
            r.h = std::min((cy + 1) * PolygonBatch::kCellH, b->h) - r.y;
            uint32_t* first = &b->pixels[static_cast<std::size_t>(r.y) * b->w + r.x];
            if (direct != nullptr && readArea(renderer, r, pixels)) {
                for (int y = 0; y < r.h; ++y) {
                    const uint32_t* from = first + static_cast<std::size_t>(y) * b->w;
                    uint32_t* to = &pixels[static_cast<std::size_t>(y) * r.w];
                    for (int x = 0; x < r.w; ++x) to[x] = alphaBlit(from[x], to[x]);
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
            }
            for (int y = 0; y < r.h; ++y) std::fill_n(first + static_cast<std::size_t>(y) * b->w, r.w, 0u);
            cx = end;
        }
    }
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
    static thread_local std::vector<Span> spans;
    const FixedPoint apex = fixed(points[0]);
    for (std::size_t i = 2; i < points.size(); ++i) {
        triangleSpans(apex, fixed(points[i - 1]), fixed(points[i]), b.w, b.h, spans);
        if (!opaque && b.pending) {
            bool overlaps = false;
            for (const Span& s : spans) {
                const uint32_t* row = &b.pixels[static_cast<std::size_t>(s.y) * b.w];
                if (std::any_of(row + s.x0, row + s.x1, [](uint32_t v) { return v != 0; })) {
                    overlaps = true;
                    break;
                }
            }
            if (overlaps) sendPolygons();
        }
        for (const Span& s : spans) {
            std::fill(&b.pixels[static_cast<std::size_t>(s.y) * b.w + s.x0],
                      &b.pixels[static_cast<std::size_t>(s.y) * b.w + s.x1], value);
            uint8_t* cells = &b.dirty[static_cast<std::size_t>(s.y / PolygonBatch::kCellH) * b.cellsX];
            for (int c = s.x0 / PolygonBatch::kCellW; c <= (s.x1 - 1) / PolygonBatch::kCellW; ++c) cells[c] = 1;
            b.pending = true;
        }
    }
    return true;
}

// ---- Repeatable passes ----
//
// The world's flat pass (the land past the edge, its fade and the floor) is the same drawing frame after
// frame while the view stands still, on a target just cleared to the same colour. Its sprites, polygons and
// lines are held; when they equal the last pass's exactly, the picture that pass left is copied whole (a
// plain copy of the same format changes no pixel), and otherwise they are drawn and the picture kept.
// Anything else drawn meanwhile draws the held ones first, so the order of drawing never changes.

void Canvas::markFresh(Color clear) {
    if (!fastPaths || renderer == nullptr) return;
    batch().fresh = SDL_GetRenderTarget(renderer);
    polygons->freshColour = clear;
}

void Canvas::forgetRepeat() {
    if (polygons == nullptr) return;
    polygons->last.target = nullptr;
    polygons->last.drawing.clear();
    polygons->seen.target = nullptr;
    polygons->seen.drawing.clear();
    polygons->ground.target = nullptr;
    polygons->ground.drawing.clear();
}

bool Canvas::hold(DrawKind kind, SDL_Texture* texture, const int* src, const float* dst, uint8_t alpha, Color color,
                  const std::vector<Vec2>* points) {
    if (polygons == nullptr || !polygons->holding) return false;
    PolygonBatch::Held held;
    held.kind = kind;
    held.texture = texture;
    if (src != nullptr) std::copy(src, src + 4, held.src);
    if (dst != nullptr) std::copy(dst, dst + 4, held.dst);
    held.alpha = alpha;
    held.color = color;
    if (points != nullptr) held.points = *points;
    if (polygons->ground.holding) {
        PolygonBatch::Ground& g = polygons->ground;
        // The software renderer truncates each corner to whole pixels: where the view's own corners are
        // not the layer's moved by whole pixels, the layer takes the view's truncated corners, moved.
        if (!g.viewPoints.empty() && g.viewPoints.size() == held.points.size() && g.software) {
            const float sx = polygons->now.sx, sy = polygons->now.sy;
            for (std::size_t k = 0; k < held.points.size(); ++k) {
                const Vec2& v = g.viewPoints[k];
                held.points[k] = {static_cast<float>(static_cast<int64_t>(v.x * sx)) / sx + g.viewX,
                                  static_cast<float>(static_cast<int64_t>(v.y * sy)) / sy + g.viewY};
            }
        }
        polygons->ground.extras.push_back(polygons->ground.extra ? 1 : 0);
        polygons->ground.views.push_back(std::move(polygons->ground.viewPoints));
        polygons->ground.viewPoints.clear();
    }
    polygons->now.drawing.push_back(std::move(held));
    return true;
}

void Canvas::beginRepeatable() {
    if (!fastPaths || renderer == nullptr || polygons == nullptr || polygons->holding || polygons->pending) return;
    SDL_Texture* current = SDL_GetRenderTarget(renderer);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    if (current == nullptr || polygons->fresh != current || mode != SDL_BLENDMODE_BLEND) return;
    PolygonBatch::Repeat& now = polygons->now;
    now.target = current;
    now.clear = polygons->freshColour;
    SDL_RenderGetScale(renderer, &now.sx, &now.sy);
    now.drawing.clear();
    polygons->holding = true;
}

void Canvas::stopHolding() {
    PolygonBatch& b = *polygons;
    b.holding = false;
    if (b.ground.holding) {
        // Held in the layer's coordinates: the caller draws the pass again for the view.
        b.ground.holding = false;
        b.ground.spoiled = true;
        b.now.drawing.clear();
        return;
    }
    DrawRecorder* const keptRecorder = recorder;
    recorder = nullptr;  // recorded when they were held
    for (const PolygonBatch::Held& h : b.now.drawing) {
        if (h.kind == DrawKind::Sprite) {
            flush();
            blitSprite(h.texture, h.src, h.dst, h.alpha, h.color);
        } else if (h.kind == DrawKind::Polygon) {
            fillPolygon(h.points, h.color);
        } else {
            drawPolyline(h.points, h.color);
        }
    }
    recorder = keptRecorder;
}

void Canvas::endRepeatable() {
    if (polygons == nullptr || !polygons->holding) return;
    PolygonBatch& b = *polygons;
    PolygonBatch::Repeat& now = b.now;
    PolygonBatch::Repeat& last = b.last;
    const auto copyWhole = [&](SDL_Texture* from, SDL_Texture* to) {
        const PlainCopy plain(from);
        if (SDL_GetRenderTarget(renderer) != to) SDL_SetRenderTarget(renderer, to);
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        SDL_RenderCopy(renderer, from, nullptr, nullptr);
    };
    if (last.image != nullptr && last.target == now.target && last.clear == now.clear && last.sx == now.sx &&
        last.sy == now.sy && last.drawing == now.drawing) {
        b.holding = false;
        b.fresh = nullptr;
        copyWhole(last.image, now.target);
        SDL_RenderSetScale(renderer, now.sx, now.sy);
        return;
    }
    stopHolding();
    flush();
    const auto same = [](const PolygonBatch::Repeat& x, const PolygonBatch::Repeat& y) {
        return x.target == y.target && x.clear == y.clear && x.sx == y.sx && x.sy == y.sy && x.drawing == y.drawing;
    };
    if (!same(now, b.seen)) {
        std::swap(b.seen, now);
        now.drawing.clear();
        return;
    }
    Uint32 format = 0;
    int w = 0, h = 0, lw = 0, lh = 0;
    Uint32 lastFormat = 0;
    SDL_QueryTexture(now.target, &format, nullptr, &w, &h);
    if (last.image != nullptr) SDL_QueryTexture(last.image, &lastFormat, nullptr, &lw, &lh);
    if (last.image == nullptr || lastFormat != format || lw != w || lh != h) {
        if (last.image != nullptr) SDL_DestroyTexture(last.image);
        last.image = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    }
    last.target = nullptr;
    last.drawing.clear();
    if (last.image == nullptr) return;
    copyWhole(now.target, last.image);
    SDL_SetRenderTarget(renderer, now.target);
    SDL_RenderSetScale(renderer, now.sx, now.sy);
    last.target = now.target;
    last.clear = now.clear;
    last.sx = now.sx;
    last.sy = now.sy;
    last.drawing = std::move(now.drawing);
    now.drawing.clear();
}

// SDL's software renderer copies a sprite drawn at twice its size (the world and the interface on a hi-res
// canvas) through its generic scaled blitter, one pixel at a time: each source pixel, modulated and
// premultiplied, goes over the 2 x 2 target pixels it covers. Wholly inside the target that is the arithmetic
// of the copies above, applied here to the rectangle read back. A texture's first scaled copy still goes
// SDL's way: it switches the texture to nearest sampling for good, and its later unscaled copies take the
// blitter that goes with that.
bool Canvas::blitDoubled(SDL_Texture* texture, const int* src, const float* dst, uint8_t alpha, Color tint) {
    if (src[2] <= 0 || src[3] <= 0 || !shortcuts()) return false;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const float v[4] = {dst[0] * sx, dst[1] * sy, dst[2] * sx, dst[3] * sy};
    for (float c : v)
        if (!(std::fabs(c) < 1.0e8f)) return false;
    // SDL's own whole-pixel destination for a copy under the renderer's scale.
    const SDL_Rect on{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
    if (on.w != 2 * src[2] || on.h != 2 * src[3]) return false;
    Uint32 format = 0;
    int access = 0, iw = 0, ih = 0, tw = 0, th = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, &access, &iw, &ih) != 0 || format != SDL_PIXELFORMAT_ABGR8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || src[0] < 0 || src[1] < 0 || src[0] + src[2] > iw ||
        src[1] + src[3] > ih || SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND)
        return false;
    SDL_Texture* direct = directTarget(renderer, tw, th);
    if (direct == nullptr || on.x < 0 || on.y < 0 || on.x + on.w > tw || on.y + on.h > th) return false;
    PolygonBatch& b = batch();
    if (std::find(b.scaledBySdl.begin(), b.scaledBySdl.end(), texture) == b.scaledBySdl.end()) {
        b.scaledBySdl.push_back(texture);  // this copy goes SDL's way
        return false;
    }
    if (!agreement(renderer, b).doubled) return false;
    const SDL_Rect from{src[0], src[1], src[2], src[3]};
    void* locked = nullptr;
    int pitch = 0;
    std::vector<uint32_t>& pixels = b.scratch;
    if (!readArea(renderer, on, pixels)) return false;
    if (SDL_LockTexture(texture, &from, &locked, &pitch) != 0) return false;
    const std::array<Uint8, 4> mod{tint.r(), tint.g(), tint.b(), alpha};
    std::vector<uint32_t>& row = b.doubledRow;
    row.resize(static_cast<std::size_t>(on.w));
    for (int y = 0; y < src[3]; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(locked) + y * pitch);
        for (int x = 0; x < src[2]; ++x) row[2 * x] = row[2 * x + 1] = premultipliedSprite(s[x], mod);
        overEach(&pixels[static_cast<std::size_t>(2 * y) * on.w], row.data(), on.w);
        overEach(&pixels[static_cast<std::size_t>(2 * y + 1) * on.w], row.data(), on.w);
    }
    SDL_UnlockTexture(texture);
    writeArea(direct, on, pixels);
    return true;
}

// ---- The ground layer ----
//
// While the view walks, the flat pass moves with it and no longer repeats. It is drawn instead around an
// anchor view onto a layer larger than the view by a margin, and the view's part of it is copied out; the
// layer is drawn again only when its drawing changes (a tile changed, or the view left the margin and the
// anchor moved). The copy gives the very pixels of drawing the pass onto the view when the view sits on
// whole pixels of the layer, every sprite on whole pixels (a scaled one wholly inside the view or wholly
// outside), and whatever the view's culling window would have skipped stays off the view; otherwise the pass
// is drawn directly.

bool Canvas::beginGroundLayer(Vec2 camera, Vec2& anchor, int32_t& w, int32_t& h) {
    if (!fastPaths || !groundLayer || renderer == nullptr || recorder != nullptr || polygons == nullptr ||
        polygons->holding || polygons->pending)
        return false;
    SDL_Texture* current = SDL_GetRenderTarget(renderer);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    if (current == nullptr || polygons->fresh != current || mode != SDL_BLENDMODE_BLEND) return false;
    if (camera.x != std::floor(camera.x) || camera.y != std::floor(camera.y) || std::fabs(camera.x) > 1.0e6f ||
        std::fabs(camera.y) > 1.0e6f)
        return false;
    PolygonBatch::Ground& g = polygons->ground;
    // No layer is made while the view has not moved: a still view repeats its pass anyway.
    const bool moved = g.seen && (camera.x != g.lastCamera.x || camera.y != g.lastCamera.y);
    g.seen = true;
    g.lastCamera = camera;
    if (g.layer == nullptr && !moved) return false;
    const int vw = targetWidth, vh = targetHeight;
    const int margin = std::max(0, groundMargin);
    const int lw = vw + 2 * margin, lh = vh + 2 * margin;
    const float ox = camera.x - g.anchorX, oy = camera.y - g.anchorY;
    if (g.lw != lw || g.lh != lh || ox < 0.0f || oy < 0.0f || ox + static_cast<float>(vw) > static_cast<float>(lw) ||
        oy + static_cast<float>(vh) > static_cast<float>(lh)) {
        g.anchorX = camera.x - static_cast<float>(margin);
        g.anchorY = camera.y - static_cast<float>(margin);
    }
    g.lw = lw;
    g.lh = lh;
    g.vw = vw;
    g.vh = vh;
    g.viewX = camera.x - g.anchorX;
    g.viewY = camera.y - g.anchorY;
    PolygonBatch::Repeat& now = polygons->now;
    now.target = current;
    now.clear = polygons->freshColour;
    SDL_RenderGetScale(renderer, &now.sx, &now.sy);
    now.drawing.clear();
    g.extras.clear();
    g.views.clear();
    g.viewPoints.clear();
    g.extra = false;
    g.spoiled = false;
    g.software = shortcuts();
    g.holding = true;
    polygons->holding = true;
    anchor = {g.anchorX, g.anchorY};
    w = lw;
    h = lh;
    return true;
}

void Canvas::markGroundExtra(bool extra) {
    if (polygons != nullptr) polygons->ground.extra = extra;
}

void Canvas::markGroundViewPoints(const std::vector<Vec2>& points) {
    if (polygons != nullptr && polygons->ground.holding) polygons->ground.viewPoints = points;
}

namespace {
bool truncatesAlike(float layer, float view, float shift, float scale) {
    return static_cast<int64_t>(layer * scale) - static_cast<int64_t>(shift * scale) == static_cast<int64_t>(view * scale);
}
}  // namespace

// Whether the held pass, copied out of the layer, gives the view the pixels drawing it there would.
bool Canvas::groundCopyExact() const {
    const PolygonBatch& b = *polygons;
    const PolygonBatch::Ground& g = b.ground;
    const float sx = b.now.sx, sy = b.now.sy;
    const float vx0 = g.viewX, vy0 = g.viewY;
    const float vx1 = vx0 + static_cast<float>(g.vw), vy1 = vy0 + static_cast<float>(g.vh);
    const auto whole = [](float v) { return v == std::floor(v); };
    if (!whole(vx0 * sx) || !whole(vy0 * sy)) return false;
    for (std::size_t i = 0; i < b.now.drawing.size(); ++i) {
        const PolygonBatch::Held& h = b.now.drawing[i];
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
        if (h.kind == DrawKind::Sprite) {
            for (int k = 0; k < 4; ++k)
                if (!whole(h.dst[k] * (k % 2 == 0 ? sx : sy)) || !(std::fabs(h.dst[k]) < 1.0e6f)) return false;
            x0 = h.dst[0], y0 = h.dst[1], x1 = h.dst[0] + h.dst[2], y1 = h.dst[1] + h.dst[3];
            const bool scaled = h.dst[2] * sx != static_cast<float>(h.src[2]) || h.dst[3] * sy != static_cast<float>(h.src[3]);
            const bool inside = x0 >= vx0 && y0 >= vy0 && x1 <= vx1 && y1 <= vy1;
            const bool apart = x1 <= vx0 || y1 <= vy0 || x0 >= vx1 || y0 >= vy1;
            // SDL's software stretch clips the source by rounding, so a stretched sprite cut by the view's edge
            // lands differently from one cut by the layer's.
            if (g.software && scaled && !inside && !apart) return false;
        } else {
            if (h.points.empty()) continue;
            x0 = x1 = h.points[0].x, y0 = y1 = h.points[0].y;
            const std::vector<Vec2>& view = g.views[i];
            if (!view.empty() && view.size() != h.points.size()) return false;
            for (std::size_t k = 0; k < h.points.size(); ++k) {
                const Vec2& p = h.points[k];
                if (!(std::fabs(p.x) < 1.0e6f && std::fabs(p.y) < 1.0e6f)) return false;
                // The software renderer truncates each corner towards zero: off the view's top or left edge
                // that rounds the other way than on the layer, and corners that are not the layer's moved by
                // whole pixels may round apart anywhere.
                const Vec2 v = view.empty() ? Vec2{p.x - vx0, p.y - vy0} : view[k];
                if (g.software && (!truncatesAlike(p.x, v.x, vx0, sx) || !truncatesAlike(p.y, v.y, vy0, sy)))
                    return false;
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
        }
        // A draw the view's own culling skips must keep off the view: a sprite's rectangle exactly, polygons
        // and lines with a pixel's rounding either way.
        const float e = h.kind == DrawKind::Sprite ? 0.0f : 2.0f;
        if (g.extras[i] != 0 && x1 + e > vx0 && y1 + e > vy0 && x0 - e < vx1 && y0 - e < vy1) return false;
    }
    return true;
}

bool Canvas::endGroundLayer() {
    if (polygons == nullptr || !polygons->ground.holding) {
        if (polygons != nullptr) polygons->ground.spoiled = false;
        return false;
    }
    PolygonBatch& b = *polygons;
    PolygonBatch::Ground& g = b.ground;
    PolygonBatch::Repeat& now = b.now;
    g.holding = false;
    b.holding = false;
    if (!groundCopyExact()) {
        now.drawing.clear();
        return false;  // the view target is untouched and still fresh
    }
    Uint32 format = 0;
    SDL_QueryTexture(now.target, &format, nullptr, nullptr, nullptr);
    const int pw = static_cast<int>(static_cast<float>(g.lw) * now.sx), ph = static_cast<int>(static_cast<float>(g.lh) * now.sy);
    int lw = 0, lh = 0;
    Uint32 layerFormat = 0;
    if (g.layer != nullptr) SDL_QueryTexture(g.layer, &layerFormat, nullptr, &lw, &lh);
    if (g.layer == nullptr || layerFormat != format || lw != pw || lh != ph) {
        if (g.layer != nullptr) SDL_DestroyTexture(g.layer);
        g.layer = makeTargetTexture(renderer, pw, ph, format);
        g.target = nullptr;
        if (g.layer == nullptr) {
            now.drawing.clear();
            return false;
        }
    }
    if (g.target != now.target || g.clear != now.clear || g.sx != now.sx || g.sy != now.sy || g.drawing != now.drawing) {
        g.target = nullptr;
        SDL_SetRenderTarget(renderer, g.layer);
        SDL_RenderSetScale(renderer, now.sx, now.sy);
        setDrawColor(renderer, now.clear);
        SDL_RenderClear(renderer);
        DrawRecorder* const keptRecorder = recorder;
        recorder = nullptr;
        for (const PolygonBatch::Held& h : now.drawing) {
            if (h.kind == DrawKind::Sprite) {
                flush();
                blitSprite(h.texture, h.src, h.dst, h.alpha, h.color);
            } else if (h.kind == DrawKind::Polygon) {
                fillPolygon(h.points, h.color);
            } else {
                drawPolyline(h.points, h.color);
            }
        }
        recorder = keptRecorder;
        flush();
        g.target = now.target;
        g.clear = now.clear;
        g.sx = now.sx;
        g.sy = now.sy;
        g.drawing = std::move(now.drawing);
    }
    now.drawing.clear();
    SDL_SetRenderTarget(renderer, now.target);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    {
        const PlainCopy plain(g.layer);
        const SDL_Rect from{static_cast<int>(g.viewX * now.sx), static_cast<int>(g.viewY * now.sy),
                            static_cast<int>(static_cast<float>(g.vw) * now.sx),
                            static_cast<int>(static_cast<float>(g.vh) * now.sy)};
        SDL_RenderCopy(renderer, g.layer, &from, nullptr);
    }
    SDL_RenderSetScale(renderer, now.sx, now.sy);
    b.fresh = nullptr;
    return true;
}

void Canvas::blitSprite(SDL_Texture* texture, const int* src, const float* dst, uint8_t alpha, Color tint) {
    if (blitDoubled(texture, src, dst, alpha, tint)) return;
    const SDL_Rect s{src[0], src[1], src[2], src[3]};
    const SDL_FRect d{dst[0], dst[1], dst[2], dst[3]};
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureColorMod(texture, tint.r(), tint.g(), tint.b());
    SDL_RenderCopyF(renderer, texture, &s, &d);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
}

// ---- Construction ----

Canvas::Canvas(SDL_Renderer* rendererIn, int32_t w, int32_t h) : renderer(rendererIn) {
    width = 640;
    height = 360;
    resize(w, h);
}

PolygonBatch& Canvas::batch() {
    if (!polygons) polygons = std::make_unique<PolygonBatch>();
    return *polygons;
}

Canvas::~Canvas() {
    polygons.reset();
    for (SDL_Texture* t : ownedTextures)
        if (t != nullptr) SDL_DestroyTexture(t);
    ownedTextures.clear();
    destroy(canvasTexture);
    destroy(canvasCopy);
    destroy(shadowLayer);
    destroy(worldLayer);
}

bool Canvas::makeCanvasTexture(int32_t factor) {
    flush();
    forgetRepeat();
    destroyTarget(polygons.get(), canvasTexture);
    destroy(canvasCopy);
    canvasTexture = makeTargetTexture(renderer, width * factor, height * factor);
    if (canvasTexture == nullptr) return false;
    SDL_SetTextureBlendMode(canvasTexture, SDL_BLENDMODE_BLEND);
    // Tested once: the software renderer refuses custom blend modes.
    premulOk = SDL_SetTextureBlendMode(canvasTexture, premultipliedBlend()) == 0;
    SDL_SetTextureBlendMode(canvasTexture, SDL_BLENDMODE_BLEND);
    return true;
}

void Canvas::resize(int32_t w, int32_t h) {
    flush();
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (canvasTexture != nullptr && w == width && h == height) return;
    destroyTarget(polygons.get(), shadowLayer);
    width = w;
    height = h;
    targetWidth = w;
    targetHeight = h;
    makeCanvasTexture(1);
    canvasFactor = 1;
}

// ---- Frame ----

CanvasPlacement Canvas::placement() const {
    const platform::Size out = platform::outputSize(renderer);
    return placeCanvas(out.w, out.h, worldScale > 0 && !menuFrame, width, height);
}

int32_t Canvas::currentDrawScale() const {
    return target == nullptr || target == canvasTexture ? canvasFactor : drawScale;
}

void Canvas::applyTargetScale(SDL_Texture* texture) {
    const float f = static_cast<float>(texture == nullptr ? 1 : texture == canvasTexture ? canvasFactor : drawScale);
    SDL_RenderSetScale(renderer, f, f);
}

void Canvas::setTarget(SDL_Texture* texture) {
    flush();
    if (renderer == nullptr) return;
    SDL_SetRenderTarget(renderer, texture);
    applyTargetScale(texture);
}

void Canvas::selectWindow() {
    flush();
    if (renderer == nullptr) return;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
}

void Canvas::beginFrame(Color clear) {
    flush();
    const platform::Size out = platform::outputSize(renderer);
    const float s = snappedScale(out.w, out.h, width, height);
    int32_t wanted = 1;
    if (hiRes && static_cast<int32_t>(std::floor(static_cast<float>(width) * s)) / width >= 2) wanted = 2;
    if (wanted != canvasFactor && canvasTexture != nullptr) {
        makeCanvasTexture(wanted);
        canvasFactor = wanted;
    }
    worldScale = 0;
    menuFrame = false;
    drawScale = canvasFactor;
    target = canvasTexture;
    targetWidth = width;
    targetHeight = height;
    if (renderer == nullptr) return;
    SDL_SetRenderTarget(renderer, canvasTexture);
    SDL_RenderSetScale(renderer, static_cast<float>(canvasFactor), static_cast<float>(canvasFactor));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    setDrawColor(renderer, clear);
    SDL_RenderClear(renderer);
    markFresh(clear);
}

void Canvas::beginWorldLayer(Color clear) {
    // Without a world layer nothing is drawn here, and a target just cleared stays so.
    const bool wasHolding = polygons != nullptr && polygons->holding;
    SDL_Texture* const kept = polygons != nullptr ? polygons->fresh : nullptr;
    flush();
    const auto keep = [&] {
        if (polygons != nullptr && !wasHolding) polygons->fresh = kept;
    };
    const platform::Size out = platform::outputSize(renderer);
    const float s = snappedScale(out.w, out.h, width, height);
    const int32_t u = static_cast<int32_t>(std::floor(static_cast<float>(width) * s));
    const int32_t uh = static_cast<int32_t>(std::floor(static_cast<float>(height) * s));
    const int32_t k = std::max(1, u / width);
    // A fractional scale: the world goes straight onto the canvas.
    if (u % width != 0) return keep();
    const int32_t scale = wide ? std::max(1, k - 1) : k;
    if (scale == k && out.w <= u && out.h <= uh) return keep();

    const int32_t lw = ceilDiv(out.w, scale);
    const int32_t lh = ceilDiv(out.h, scale);
    const int32_t factor = hiRes && scale >= 2 ? 2 : 1;
    if (worldLayer == nullptr || lw != worldLayerWidth || lh != worldLayerHeight || factor != worldLayerFactor) {
        forgetRepeat();
        destroyTarget(polygons.get(), worldLayer);
        worldLayer = makeTargetTexture(renderer, lw * factor, lh * factor);
        if (worldLayer == nullptr) return;
        worldLayerWidth = lw;
        worldLayerHeight = lh;
        worldLayerFactor = factor;
    }
    drawScale = factor;
    if (renderer != nullptr) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    worldScale = scale;
    canvasScale = k;
    canvasX = std::floor((static_cast<float>(out.w) - static_cast<float>(u)) / 2.0f);
    canvasY = static_cast<float>(out.h - uh);
    target = worldLayer;
    targetWidth = lw;
    targetHeight = lh;
    if (renderer == nullptr) return;
    SDL_SetRenderTarget(renderer, worldLayer);
    SDL_RenderSetScale(renderer, static_cast<float>(factor), static_cast<float>(factor));
    setDrawColor(renderer, clear);
    SDL_RenderClear(renderer);
    markFresh(clear);
}

void Canvas::selectCanvas() {
    flush();
    target = canvasTexture;
    drawScale = canvasFactor;
    targetWidth = width;
    targetHeight = height;
    if (renderer == nullptr) return;
    SDL_SetRenderTarget(renderer, canvasTexture);
    SDL_RenderSetScale(renderer, static_cast<float>(canvasFactor), static_cast<float>(canvasFactor));
}

void Canvas::drawTextureWhole(SDL_Texture* texture, float x, float y, float w, float h) {
    flush();
    const SDL_FRect dst{x, y, w, h};
    SDL_RenderCopyF(renderer, texture, nullptr, &dst);
}

void Canvas::compositeCanvas(const float dst[4]) {
    if (premulOk) {
        SDL_SetTextureBlendMode(canvasTexture, premultipliedBlend());
        drawTextureWhole(canvasTexture, dst[0], dst[1], dst[2], dst[3]);
        return;
    }
    // out = src + dst x (1 - srcA) in three steps: darken by the alpha, then add the colours unscaled
    // from a copy without alpha (a texture without alpha adds its colour whole).
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetTextureBlendMode(canvasTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(canvasTexture, 0, 0, 0);
    drawTextureWhole(canvasTexture, dst[0], dst[1], dst[2], dst[3]);
    SDL_SetTextureColorMod(canvasTexture, 255, 255, 255);

    int pw = 0, ph = 0;
    SDL_QueryTexture(canvasTexture, nullptr, nullptr, &pw, &ph);
    if (canvasCopy != nullptr) {
        int cw = 0, ch = 0;
        SDL_QueryTexture(canvasCopy, nullptr, nullptr, &cw, &ch);
        if (cw != pw || ch != ph) destroy(canvasCopy);
    }
    if (canvasCopy == nullptr) canvasCopy = makeTargetTexture(renderer, pw, ph, SDL_PIXELFORMAT_XBGR8888);
    if (canvasCopy == nullptr) return;
    SDL_SetRenderTarget(renderer, canvasCopy);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetTextureBlendMode(canvasTexture, SDL_BLENDMODE_NONE);
    drawTextureWhole(canvasTexture, 0.0f, 0.0f, static_cast<float>(pw), static_cast<float>(ph));
    SDL_SetTextureBlendMode(canvasTexture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, previous);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetTextureBlendMode(canvasCopy, SDL_BLENDMODE_ADD);
    drawTextureWhole(canvasCopy, dst[0], dst[1], dst[2], dst[3]);
}

void Canvas::present() {
    flush();
    if (renderer == nullptr) return;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const CanvasPlacement p = placement();
    const float dst[4] = {p.x, p.y, p.w, p.h};
    if (canvasTexture != nullptr) {
        if (worldScale > 0 && worldLayer != nullptr && !menuFrame) {
            drawTextureWhole(worldLayer, 0.0f, 0.0f, static_cast<float>(worldScale * worldLayerWidth),
                             static_cast<float>(worldScale * worldLayerHeight));
            compositeCanvas(dst);
        } else {
            SDL_SetTextureBlendMode(canvasTexture, SDL_BLENDMODE_NONE);
            drawTextureWhole(canvasTexture, p.x, p.y, p.w, p.h);
        }
        SDL_SetTextureBlendMode(canvasTexture, SDL_BLENDMODE_BLEND);
    }
    if (scanlines) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 80);
        const float t = std::max(1.0f, std::floor(p.k / 3.0f));
        for (int32_t i = 1; i <= height; ++i) {
            const SDL_FRect line{p.x, p.y + static_cast<float>(i) * p.k - t, p.w, t};
            SDL_RenderFillRectF(renderer, &line);
        }
        const float b = 1.5f * p.k;
        for (int32_t j = 0; j < 12; ++j) {
            const float o = 1.5f * static_cast<float>(j) * p.k;
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, static_cast<Uint8>(14 - j));
            const SDL_FRect bands[4] = {{p.x, p.y + o, p.w, b},
                                        {p.x, p.y + p.h - o - b, p.w, b},
                                        {p.x + o, p.y, b, p.h},
                                        {p.x + p.w - o - b, p.y, b, p.h}};
            SDL_RenderFillRectsF(renderer, bands, 4);
        }
    }
    SDL_RenderPresent(renderer);
}

void Canvas::releaseAtlas(SpriteAtlas& atlas) {
    flush();
    forgetRepeat();
    if (polygons != nullptr) polygons->scaledBySdl.clear();  // a new texture may come at the same address
    for (SDL_Texture* t : atlas.pageTextures) {
        if (t == nullptr) continue;
        const auto it = std::find(ownedTextures.begin(), ownedTextures.end(), t);
        if (it != ownedTextures.end()) ownedTextures.erase(it);
        SDL_DestroyTexture(t);
    }
    atlas = SpriteAtlas{};
}

// ---- Drawing ----

void Canvas::record(DrawKind kind, const Rect& rect, Color color) {
    DrawRecord r;
    r.kind = kind;
    r.rect = rect;
    r.color = color;
    r.drawScale = currentDrawScale();
    recorder->records.push_back(std::move(r));
}

void Canvas::fillRect(float x, float y, float w, float h, Color color) {
    flush();
    if (recorder != nullptr) record(DrawKind::Fill, {x, y, w, h}, color);
    if (renderer == nullptr) return;
    // The software renderer's blended fill of an opaque colour stores the colour itself, as its plain fill
    // does, only much more slowly.
    const bool plain = color.a() == 255 && shortcuts();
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
    flush();
    if (recorder != nullptr) record(DrawKind::Outline, {x, y, w, h}, color);
    if (renderer == nullptr) return;
    setDrawColor(renderer, color);
    const SDL_FRect r{x, y, w, h};
    SDL_RenderDrawRectF(renderer, &r);
}

void Canvas::fillPolygon(const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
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
    if (shadow) polygons->shadow.polygon = true;
    flush();
    if (shadow) polygons->shadow.polygon = false;
    std::vector<SDL_Vertex> vertices(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        vertices[i].position = {points[i].x, points[i].y};
        vertices[i].color = {color.r(), color.g(), color.b(), color.a()};
        vertices[i].tex_coord = {0.0f, 0.0f};
    }
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    for (int i = 2; i < static_cast<int>(points.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i - 1);
        indices.push_back(i);
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Canvas::drawPolyline(const std::vector<Vec2>& points, Color color) {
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
    flush();
    const Rect whole{0.0f, 0.0f, static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
    if (recorder != nullptr) record(DrawKind::Tint, whole, color);
    // A multiply by white changes no pixel on the software renderer.
    if (renderer == nullptr || ((color.rgba & 0xFFFFFFu) == 0xFFFFFFu && shortcuts())) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(renderer, color.r(), color.g(), color.b(), 255);
    const SDL_FRect r{whole.x, whole.y, whole.w, whole.h};
    SDL_RenderFillRectF(renderer, &r);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void Canvas::addFlash(Color color) {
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
    if (!shortcuts() || SDL_QueryTexture(source, &format, nullptr, &tw, &th) != 0 || pw <= 0 || ph <= 0 ||
        pw > 4096 || ph > 4096 || pw * ph < 2048 || (pw == tw && ph == th)) {
        drawTextureWhole(source, x, y, w, h);
        return;
    }
    auto& cache = batch().stretches;
    auto it = std::find_if(cache.begin(), cache.end(), [&](const PolygonBatch::Stretch& s) {
        return s.source == source && s.w == pw && s.h == ph;
    });
    if (it == cache.end()) {
        if (cache.size() >= PolygonBatch::kStretches) {
            auto oldest = std::min_element(cache.begin(), cache.end(),
                                           [](const auto& a, const auto& b) { return a.used < b.used; });
            SDL_DestroyTexture(oldest->image);
            cache.erase(oldest);
        }
        SDL_Texture* image = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, pw, ph);
        if (image == nullptr) {
            drawTextureWhole(source, x, y, w, h);
            return;
        }
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        const PlainCopy plain(source);
        SDL_SetRenderTarget(renderer, image);
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        const SDL_FRect whole{0.0f, 0.0f, static_cast<float>(pw), static_cast<float>(ph)};
        SDL_RenderCopyF(renderer, source, nullptr, &whole);
        std::vector<uint32_t> argb = readArgb(renderer, pw, ph);
        std::vector<std::array<Uint8, 4>> rows = uniformRows(argb, pw, ph);
        SDL_SetRenderTarget(renderer, previous);
        SDL_RenderSetScale(renderer, sx, sy);
        cache.push_back({source, pw, ph, image, 0, std::move(rows), std::move(argb)});
        it = cache.end() - 1;
    }
    it->used = ++polygons->uses;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    if (mode == SDL_BLENDMODE_BLEND && (r & g & b & a) != 255 && !it->rows.empty() &&
        format == SDL_PIXELFORMAT_ARGB8888) {
        fillRows(renderer, *it, dst, sx, sy, std::array<Uint8, 4>{r, g, b, a}, *polygons);
        return;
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


SDL_Texture* Canvas::beginShadowLayer() {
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
    if (shadowLayer == nullptr) {
        shadowLayer = makeTargetTexture(renderer, pw, ph);
        if (shadowLayer == nullptr) return nullptr;
        SDL_SetTextureBlendMode(shadowLayer, SDL_BLENDMODE_BLEND);
        cells.whole = true;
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
    if (cells.whole || !shadowCells) {
        SDL_RenderClear(renderer);
    } else {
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
        for (int cy = 0; cy < b->cellsY; ++cy) {
            uint8_t* cells = &b->dirty[static_cast<std::size_t>(cy * b->cellsX)];
            const int y0 = cy * PolygonBatch::kCellH, y1 = std::min(y0 + PolygonBatch::kCellH, b->h);
            for (int cx = 0; cx < b->cellsX;) {
                if (cells[cx] == 0) {
                    ++cx;
                    continue;
                }
                int end = cx;
                while (end < b->cellsX && cells[end] != 0) cells[end++] = 0;
                const int x0 = cx * PolygonBatch::kCellW, x1 = std::min(end * PolygonBatch::kCellW, b->w);
                for (int y = y0; y < y1; ++y) {
                    uint32_t* row = &b->pixels[static_cast<std::size_t>(y) * b->w];
                    for (int x = x0; x < x1;) {
                        if (row[x] == 0) {
                            ++x;
                            continue;
                        }
                        const int first = x;
                        while (x < x1 && row[x] != 0) row[x++] = 0;
                        spans.push_back({first, y, x - first, 1});
                    }
                }
                cx = end;
            }
        }
        b->pending = false;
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

// ---- Coordinates and screenshots ----

Vec2 Canvas::windowToCanvas(float x, float y) const {
    const platform::Point out = platform::windowToOutput(renderer ? SDL_RenderGetWindow(renderer) : nullptr, x, y);
    const CanvasPlacement p = placement();
    return {(out.x - p.x) / p.k, (out.y - p.y) / p.k};
}

Vec2 Canvas::windowToWorld(float x, float y) const {
    if (worldScale <= 0) return windowToCanvas(x, y);
    const platform::Point out = platform::windowToOutput(renderer ? SDL_RenderGetWindow(renderer) : nullptr, x, y);
    return {out.x / static_cast<float>(worldScale), out.y / static_cast<float>(worldScale)};
}

bool Canvas::saveScreenshot(const std::string& path) {
    flush();
    if (renderer == nullptr) {
        SDL_SetError("no renderer");
        return false;
    }
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    auto readTarget = [&](SDL_Texture* from) {
        if (from != nullptr) {
            SDL_QueryTexture(from, nullptr, nullptr, &w, &h);
        } else {
            const platform::Size out = platform::outputSize(renderer);
            w = out.w;
            h = out.h;
        }
        if (w <= 0 || h <= 0) return false;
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
    const bool png = path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    if (png) return platform::writePng(path, w, h, rgb.data(), w * 3);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), w, h, 24, w * 3, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) return false;
    const bool ok = SDL_SaveBMP(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace qm
