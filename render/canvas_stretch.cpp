// A kept stretch (the glows) blended straight on a target whose pixels the canvas changes itself.
//
// A glow's picture is a soft ellipse in a box: its corners, and under a faint colour a wide rim, premultiply
// to pixels that leave the target as it is (0 blended; no colour added). Only the boxes around the pixels
// that change are read back, blended and written, as the doubled sprites' are (canvas_bands.cpp), and in
// each row only its changing columns are blended.
//
// The world's fog draws its glows just before the haze, over the same rows: a glow is kept pending until
// whatever is drawn next, and when that is a fade over its rows, the fade's own read-back blends it first.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/canvas_internal.h"

namespace qm::canvas_detail {

namespace {

// The premultiplied pixels for `mod`, each row's changing columns and the boxes around them.
void premultiplyStretch(PolygonBatch::Stretch& made, uint32_t mod, bool add) {
    const std::array<Uint8, 4> m{static_cast<Uint8>(mod), static_cast<Uint8>(mod >> 8), static_cast<Uint8>(mod >> 16),
                                 static_cast<Uint8>(mod >> 24)};
    made.premultiplied.resize(made.argb.size());
    for (std::size_t i = 0; i < made.argb.size(); ++i) made.premultiplied[i] = premultipliedCopy(made.argb[i], m);
    made.mod = mod;
    made.adds = add;
    // An added pixel changes nothing where its colour is black, whatever its alpha.
    const uint32_t changes = add ? 0x00FFFFFFu : 0xFFFFFFFFu;
    const auto rows = static_cast<std::size_t>(made.h);
    made.from.assign(rows, 0);
    made.to.assign(rows, 0);
    for (std::size_t y = 0; y < rows; ++y) {
        const uint32_t* row = &made.premultiplied[y * static_cast<std::size_t>(made.w)];
        int from = 0, to = made.w;
        while (from < to && (row[from] & changes) == 0) ++from;
        while (to > from && (row[to - 1] & changes) == 0) --to;
        made.from[y] = from;
        made.to[y] = to;
    }
    cutIntoBands(made.from.data(), made.to.data(), made.h, 1, made.bands);
}

// The glow's boxes on its target, in target pixels.
void glowBoxes(const PolygonBatch& batch, const PolygonBatch::PendingGlow& glow, std::vector<SDL_Rect>& boxes) {
    boxes.clear();
    for (const PolygonBatch::Band& band : batch.stretches[glow.stretch].bands) {
        const SDL_Rect whole{glow.x0 + band.x0, glow.y0 + band.y0, band.x1 - band.x0, band.y1 - band.y0};
        SDL_Rect box;
        if (SDL_IntersectRect(&whole, &glow.on, &box)) boxes.push_back(box);
    }
}

// SDL's own copy of the glow, where its pixels could not be read.
void copyGlowBySdl(SDL_Renderer* renderer, const PolygonBatch& batch, const PolygonBatch::PendingGlow& glow) {
    const PolygonBatch::Stretch& made = batch.stretches[glow.stretch];
    if (made.image == nullptr) return;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_RenderSetScale(renderer, glow.sx, glow.sy);
    SDL_SetTextureBlendMode(made.image, made.adds ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(made.image, static_cast<Uint8>(made.mod), static_cast<Uint8>(made.mod >> 8),
                           static_cast<Uint8>(made.mod >> 16));
    SDL_SetTextureAlphaMod(made.image, static_cast<Uint8>(made.mod >> 24));
    SDL_RenderCopyF(renderer, made.image, nullptr, &glow.dst);
    SDL_RenderSetScale(renderer, sx, sy);
}

// One glow read back in its boxes, blended and written; every box is read before any is written, so that a
// failed read leaves the whole glow to SDL. The boxes share no pixel, so reading them all first reads what
// reading each just before its write would.
void settleGlow(SDL_Renderer* renderer, PolygonBatch& batch, const PolygonBatch::PendingGlow& glow) {
    static thread_local std::vector<SDL_Rect> boxes;
    glowBoxes(batch, glow, boxes);
    std::vector<uint32_t>& pixels = batch.scratch;
    std::size_t total = 0;
    for (const SDL_Rect& box : boxes) total += static_cast<std::size_t>(box.w) * box.h;
    pixels.resize(std::max(pixels.size(), total));
    std::size_t at = 0;
    for (const SDL_Rect& box : boxes) {
        if (SDL_RenderReadPixels(renderer, &box, SDL_PIXELFORMAT_ABGR8888, &pixels[at], box.w * 4) != 0)
            return copyGlowBySdl(renderer, batch, glow);
        at += static_cast<std::size_t>(box.w) * box.h;
    }
    at = 0;
    for (const SDL_Rect& box : boxes) {
        blendGlowInto(batch, glow, box, box.y, box.y + box.h, &pixels[at]);
        SDL_UpdateTexture(glow.target, &box, &pixels[at], box.w * 4);
        at += static_cast<std::size_t>(box.w) * box.h;
    }
}

}  // namespace

void blendGlowInto(const PolygonBatch& batch, const PolygonBatch::PendingGlow& glow, const SDL_Rect& area, int y0,
                   int y1, uint32_t* pixels) {
    const PolygonBatch::Stretch& made = batch.stretches[glow.stretch];
    const int top = std::max({y0, area.y, glow.on.y}), bottom = std::min({y1, area.y + area.h, glow.on.y + glow.on.h});
    const int left = std::max(area.x, glow.on.x), right = std::min(area.x + area.w, glow.on.x + glow.on.w);
    for (int y = top; y < bottom; ++y) {
        const auto row = static_cast<std::size_t>(y - glow.y0);
        const int from = std::max(made.from[row], left - glow.x0), to = std::min(made.to[row], right - glow.x0);
        if (from >= to) continue;
        const uint32_t* source = &made.premultiplied[row * static_cast<std::size_t>(made.w) + from];
        uint32_t* line = &pixels[static_cast<std::size_t>(y - area.y) * area.w + (glow.x0 + from - area.x)];
        if (made.adds)
            addEach(line, source, to - from);
        else
            overEach(line, source, to - from);
    }
}

bool glowInside(const PolygonBatch& batch, const PolygonBatch::PendingGlow& glow, const SDL_Rect& area) {
    static thread_local std::vector<SDL_Rect> boxes;
    glowBoxes(batch, glow, boxes);
    for (const SDL_Rect& box : boxes) {
        SDL_Rect common;
        if (!SDL_IntersectRect(&box, &area, &common) || common.w != box.w || common.h != box.h) return false;
    }
    return true;
}

void blendPendingGlow(SDL_Renderer* renderer, PolygonBatch& batch, const PolygonBatch::PendingGlow& glow) {
    // The canvas changes targets only after a flush, which does the pending glows first; a glow on another
    // target is still done on its own, as an owed clear is.
    SDL_Texture* const current = SDL_GetRenderTarget(renderer);
    if (glow.target == current) return settleGlow(renderer, batch, glow);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_SetRenderTarget(renderer, glow.target);
    settleGlow(renderer, batch, glow);
    SDL_SetRenderTarget(renderer, current);
    SDL_RenderSetScale(renderer, sx, sy);
}

void settleGlows(SDL_Renderer* renderer, PolygonBatch& batch) {
    for (const PolygonBatch::PendingGlow& glow : batch.pendingGlows) blendPendingGlow(renderer, batch, glow);
    batch.pendingGlows.clear();
}

void blendStretchDirect(SDL_Renderer* renderer, SDL_Texture* direct, const SDL_Rect& on, int x0, int y0,
                        PolygonBatch& batch, std::size_t stretch, uint32_t mod, bool add, const SDL_FRect& dst,
                        float sx, float sy) {
    PolygonBatch::Stretch& made = batch.stretches[stretch];
    if (made.premultiplied.empty() || made.mod != mod || made.adds != add) {
        for (const PolygonBatch::PendingGlow& glow : batch.pendingGlows)
            if (glow.stretch == stretch) {
                settleGlows(renderer, batch);
                break;
            }
        premultiplyStretch(made, mod, add);
    }
    batch.pendingGlows.push_back({direct, stretch, on, x0, y0, dst, sx, sy});
}

}  // namespace qm::canvas_detail

namespace qm {

void Canvas::flushBeforeGlow() {
    if (polygons == nullptr) return flush();
    const bool was = polygons->glowFlush;
    polygons->glowFlush = true;
    flush();
    polygons->glowFlush = was;
}

void Canvas::settleGlowsBeforeFlush() {
    PolygonBatch& b = *polygons;
    if (b.pendingGlows.empty()) return;
    // A glow's or a fade's flush leaves them where it draws nothing itself, on the same target.
    const bool draws = deferring() || (!b.shapes.vertices.empty() && !b.shapes.keep) || b.owedClear != nullptr ||
                       b.holding || b.pending || renderer == nullptr ||
                       SDL_GetRenderTarget(renderer) != b.pendingGlows.back().target;
    if (!b.glowFlush || draws) canvas_detail::settleGlows(renderer, b);
}

}  // namespace qm
