// A kept stretch (the glows) blended straight on a target whose pixels the canvas changes itself.
//
// A glow's picture is a soft ellipse in a box: its corners, and under a faint colour a wide rim, premultiply
// to pixels that leave the target as it is (0 blended; no colour added). Only the boxes around the pixels
// that change are read back, blended and written, as the doubled sprites' are (canvas_bands.cpp), and in
// each row only its changing columns are blended.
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

}  // namespace

bool blendStretchDirect(SDL_Renderer* renderer, SDL_Texture* direct, const SDL_Rect& on, int x0, int y0,
                        PolygonBatch::Stretch& made, uint32_t mod, bool add, std::vector<uint32_t>& pixels) {
    if (made.premultiplied.empty() || made.mod != mod || made.adds != add) premultiplyStretch(made, mod, add);
    // The bands cut to the part on the target, in target pixels.
    static thread_local std::vector<SDL_Rect> boxes;
    boxes.clear();
    std::size_t total = 0;
    for (const PolygonBatch::Band& band : made.bands) {
        const SDL_Rect whole{x0 + band.x0, y0 + band.y0, band.x1 - band.x0, band.y1 - band.y0};
        SDL_Rect box;
        if (!SDL_IntersectRect(&whole, &on, &box)) continue;
        boxes.push_back(box);
        total += static_cast<std::size_t>(box.w) * box.h;
    }
    // Every box is read before any is written: a failed read then leaves the whole copy to SDL. The boxes
    // share no pixel, so reading them all first reads what reading each just before its write would.
    pixels.resize(std::max(pixels.size(), total));
    std::size_t at = 0;
    for (const SDL_Rect& box : boxes) {
        if (SDL_RenderReadPixels(renderer, &box, SDL_PIXELFORMAT_ABGR8888, &pixels[at], box.w * 4) != 0) return false;
        at += static_cast<std::size_t>(box.w) * box.h;
    }
    at = 0;
    for (const SDL_Rect& box : boxes) {
        for (int y = box.y; y < box.y + box.h; ++y) {
            const auto row = static_cast<std::size_t>(y - y0);
            const int from = std::max(made.from[row], box.x - x0), to = std::min(made.to[row], box.x + box.w - x0);
            if (from >= to) continue;
            const uint32_t* source = &made.premultiplied[row * static_cast<std::size_t>(made.w) + from];
            uint32_t* line = &pixels[at + static_cast<std::size_t>(y - box.y) * box.w + (x0 + from - box.x)];
            if (add)
                addEach(line, source, to - from);
            else
                overEach(line, source, to - from);
        }
        SDL_UpdateTexture(direct, &box, &pixels[at], box.w * 4);
        at += static_cast<std::size_t>(box.w) * box.h;
    }
    return true;
}

}  // namespace qm::canvas_detail
