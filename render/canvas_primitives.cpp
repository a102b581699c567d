// Drawing on the canvas: fills, outlines, polygons, lines, sprites, tints, glows, fades, stretches and shadows.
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

// The first x from `x` on, before `end`, whose pixel is not zero (`zeros`) or is zero (not `zeros`), else
// `end`; sixteen and then four at a time, as the polygon layer is mostly clear between shapes.
int skipPixels(const uint32_t* row, int x, int end, bool zeros) {
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    // The gaps between shadows and the shadows themselves are mostly wider than sixteen pixels.
    for (; x + 16 <= end; x += 16) {
        const auto* p = reinterpret_cast<const __m128i*>(row + x);
        const __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(p), zero);
        const __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(p + 1), zero);
        const __m128i c = _mm_cmpeq_epi32(_mm_loadu_si128(p + 2), zero);
        const __m128i d = _mm_cmpeq_epi32(_mm_loadu_si128(p + 3), zero);
        // All sixteen zero (zeros) or none zero (not zeros): the run goes on past them.
        const int mask = zeros ? _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(a, b), _mm_and_si128(c, d)))
                               : _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
        if (mask != (zeros ? 0xFFFF : 0)) break;
    }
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
    // SDL's software renderer fills at least one pixel each way where the GL renderer fills none: an empty
    // rectangle (a gauge at zero) draws nothing on every renderer, though it is still recorded.
    if (!(w > 0.0f) || !(h > 0.0f)) {
        if (recorder != nullptr) record(DrawKind::Fill, {x, y, w, h}, color);
        return;
    }
    if (comparing()) {
        const int32_t f = canvasFactor, tw = width * f, th = height * f;
        const float sf = static_cast<float>(f);
        const float v[4] = {x * sf, y * sf, w * sf, h * sf};
        if (rest->pixelFills && std::fabs(v[0]) < 1.0e8f && std::fabs(v[1]) < 1.0e8f && std::fabs(v[2]) < 1.0e8f &&
            std::fabs(v[3]) < 1.0e8f) {
            // The software renderer fills whole pixels, found from the scaled rectangle alone (as sdlRect finds
            // them): two fills of one colour on the same pixels are the same call, however far apart their
            // fractions are, so a speck drifting by less than a pixel leaves the frame as it was.
            const int64_t x0 = static_cast<int32_t>(v[0]), y0 = static_cast<int32_t>(v[1]);
            const int64_t x1 = x0 + std::max(static_cast<int32_t>(v[2]), 1);
            const int64_t y1 = y0 + std::max(static_cast<int32_t>(v[3]), 1);
            int32_t on[4] = {static_cast<int32_t>(std::clamp<int64_t>(x0, 0, tw)),
                             static_cast<int32_t>(std::clamp<int64_t>(y0, 0, th)),
                             static_cast<int32_t>(std::clamp<int64_t>(x1, 0, tw)),
                             static_cast<int32_t>(std::clamp<int64_t>(y1, 0, th))};
            if (on[0] >= on[2] || on[1] >= on[3]) on[0] = on[1] = on[2] = on[3] = 0;  // nothing drawn
            keyBytes(rest->key, 'f', on, color);
            rest->ends.push_back(static_cast<uint32_t>(rest->key.size()));
            RestState::Piece& piece = rest->pieces.emplace_back();
            piece = {on[0], on[1], on[2], on[3], 0};
            piece.covers = color.a() == 255 && on[0] == 0 && on[1] == 0 && on[2] == tw && on[3] == th;
        } else {
            keyBytes(rest->key, 'F', x, y, w, h, color);
            keyPiece(Rect{x, y, w, h}, 0, 1);
            rest->pieces.back().covers = color.a() == 255 && x <= 0.0f && y <= 0.0f &&
                                         x + w >= static_cast<float>(width) && y + h >= static_cast<float>(height);
        }
        if (deferring()) {
            HeldCall& call = rest->calls.emplace_back();
            call.kind = HeldCall::Kind::Fill;
            call.x = x, call.y = y, call.w = w, call.h = h, call.color = color;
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
        if (shortcuts()) knownCleared(renderer, batch(), color);
        return;
    }
    const float rect[4] = {x, y, w, h};
    if (coverHolding() && hold(DrawKind::Fill, nullptr, nullptr, rect, 255, color, nullptr)) return;
    const bool gathering = gathersShapes();
    if (polygons != nullptr) polygons->known.inFill = true;
    flushBeforeShape(gathering);
    if (renderer == nullptr) return;
    // A blended fill of an opaque colour stores the colour itself, as a plain fill does, only more slowly:
    // the software renderer's loop and a software GL driver's blend both read every pixel first.
    const bool plain = color.a() == 255 && fastPaths;
    if (!gathering && shortcuts() && knownFill(renderer, batch(), x, y, w, h, color, plain)) return;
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
            HeldCall& call = rest->calls.emplace_back();
            call.kind = HeldCall::Kind::Outline;
            call.x = x, call.y = y, call.w = w, call.h = h, call.color = color;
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
            HeldCall& call = rest->calls.emplace_back();
            call.kind = HeldCall::Kind::Polygon;
            call.color = color;
            call.from = static_cast<uint32_t>(rest->points.size());
            call.count = static_cast<uint32_t>(points.size());
            rest->points.insert(rest->points.end(), points.begin(), points.end());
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
            HeldCall& call = rest->calls.emplace_back();
            call.kind = HeldCall::Kind::Line;
            call.color = color;
            call.from = static_cast<uint32_t>(rest->points.size());
            call.count = static_cast<uint32_t>(points.size());
            rest->points.insert(rest->points.end(), points.begin(), points.end());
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
    flushBeforeGlow();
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
    flushBeforeGlow();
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
    // The pending glows go before anything SDL draws here, and before the kept stretches change.
    const auto settle = [&] {
        if (polygons != nullptr) settleGlows(renderer, *polygons);
    };
    if (!shortcuts() || SDL_QueryTexture(source, &format, nullptr, &tw, &th) != 0 || pw <= 0 || ph <= 0 ||
        pw > 4096 || ph > 4096 || pw * ph < 2048 || (pw == tw && ph == th)) {
        settle();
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
        settle();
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
        settle();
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
        const uint32_t mod = uint32_t{r} | uint32_t{g} << 8 | uint32_t{b} << 16 | uint32_t{a} << 24;
        blendStretchDirect(renderer, direct, on, x0, y0, *polygons, static_cast<std::size_t>(it - cache.begin()), mod,
                           mode == SDL_BLENDMODE_ADD, dst, sx, sy);
        return;
    }
    settle();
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
                    if (b->shadowBitsHeld) {  // the polygons are in the bits alone
                        takeShadowRuns(*b, y, x0, x1, spans);
                        continue;
                    }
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
        b->shadowBitsHeld = false;
    }
    b->shadowClean = false;
    // Nothing reached the layer, and the switch's flush below draws nothing on it either: it is still clear,
    // and the next frame need not clear it again (a whole layer of stores a frame, at every size).
    if (!b->holding && (b->shapes.vertices.empty() || b->shapes.target != shadowLayer)) b->shadow.drawing = false;
    setTarget(back);
    if (spans.empty()) return true;
    int tw = 0, th = 0;
    if (SDL_Texture* direct = agreement(renderer, *b).fills ? directTarget(renderer, tw, th) : nullptr) {
        blendSpans(renderer, direct, tw, th, spans, premultipliedFill(color.r(), color.g(), color.b(), color.a()),
                   b->scratch);
        if (spans.empty()) return true;
    }
    const DrawStateKeeper kept(renderer);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    setDrawColor(renderer, color);
    SDL_RenderFillRects(renderer, spans.data(), static_cast<int>(spans.size()));
    return true;
}

}  // namespace qm
