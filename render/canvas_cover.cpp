// The covered pass: whether a sprite that begins it hides the covered part, and its repeat on the software
// renderer.
#include "render/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "render/canvas_internal.h"

namespace qm {

using namespace canvas_detail;

namespace {

// Whether every pixel of `part` of the texture is opaque, on a renderer whose textures cannot be read in
// place: the part is copied unchanged onto a scratch target cleared to transparent and read back, once for
// each texture and part (a dash's backdrop is the one sprite, frame after frame).
bool opaqueByReadBack(SDL_Renderer* renderer, PolygonBatch::Cover& c, SDL_Texture* texture, const SDL_Rect& part) {
    for (const PolygonBatch::Cover::Opaque& known : c.opaqueParts)
        if (known.texture == texture && SDL_RectEquals(&known.part, &part) == SDL_TRUE)
            return known.opaque;
    SDL_Texture* scratch = makeTargetTexture(renderer, part.w, part.h, SDL_PIXELFORMAT_ARGB8888);
    if (scratch == nullptr) return false;
    bool opaque = false;
    {
        const DrawStateKeeper keep(renderer);
        SDL_Texture* const previous = SDL_GetRenderTarget(renderer);
        SDL_Rect clip{};
        const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
        if (clipped) SDL_RenderGetClipRect(renderer, &clip);
        if (SDL_SetRenderTarget(renderer, scratch) == 0) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            std::vector<uint32_t> pixels(static_cast<std::size_t>(part.w) * part.h);
            {
                const PlainCopy plain(texture);
                opaque = SDL_RenderCopy(renderer, texture, &part, nullptr) == 0 &&
                         SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                              part.w * 4) == 0 &&
                         std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p >> 24 == 255u; });
            }
            SDL_SetRenderTarget(renderer, previous);
            if (clipped) SDL_RenderSetClipRect(renderer, &clip);
        }
    }
    SDL_DestroyTexture(scratch);
    if (c.opaqueParts.size() >= PolygonBatch::Cover::kOpaqueParts) c.opaqueParts.erase(c.opaqueParts.begin());
    c.opaqueParts.push_back({texture, part, opaque});
    return opaque;
}

}  // namespace

// A copy of an opaque pixel, unmodulated, stores that pixel whatever it lands on, in every one of SDL's
// blitters (the alpha blend's weight on the target is 255 - 255) and in a GL blend (the target's weight is
// 1 - 1), scaled or not. So the sprite hides the covered part when it is copied on whole pixels at 1:1 or
// 2:1, wholly on the target, over all of the covered part, and each of its pixels that lands there is opaque.
bool canvas_detail::spriteHidesCover(SDL_Renderer* renderer, bool software, PolygonBatch& batch,
                                     const PolygonBatch::Held& sprite) {
    PolygonBatch::Cover& c = batch.cover;
    if (sprite.alpha != 255 || (sprite.color.rgba & 0xFFFFFFu) != 0xFFFFFFu || sprite.src[2] <= 0 ||
        sprite.src[3] <= 0 || batch.now.sx != batch.now.sy)
        return false;
    const float v[4] = {sprite.dst[0] * batch.now.sx, sprite.dst[1] * batch.now.sy, sprite.dst[2] * batch.now.sx,
                        sprite.dst[3] * batch.now.sy};
    for (const float f : v)
        if (!(std::fabs(f) < 1.0e6f) || f != std::floor(f)) return false;
    const int x = static_cast<int>(v[0]), y = static_cast<int>(v[1]), w = static_cast<int>(v[2]),
              h = static_cast<int>(v[3]);
    const int f = w / sprite.src[2];
    if ((f != 1 && f != 2) || w != f * sprite.src[2] || h != f * sprite.src[3]) return false;
    Uint32 format = 0;
    int access = 0, iw = 0, ih = 0, tw = 0, th = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scaling = SDL_ScaleModeLinear;
    if (SDL_QueryTexture(sprite.texture, &format, &access, &iw, &ih) != 0 ||
        SDL_GetTextureBlendMode(sprite.texture, &mode) != 0 ||
        (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE) || sprite.src[0] < 0 || sprite.src[1] < 0 ||
        sprite.src[0] + sprite.src[2] > iw || sprite.src[1] + sprite.src[3] > ih)
        return false;
    if (batch.now.target == nullptr) return false;
    if (SDL_QueryTexture(batch.now.target, nullptr, nullptr, &tw, &th) != 0) return false;
    // Wholly on the target (a clipped copy may round its source otherwise) and over all of the covered part.
    if (x != 0 || y < 0 || w != tw || y + h != th || y > c.rect.y || c.rect.x != 0 || c.rect.w != tw ||
        c.rect.y + c.rect.h != th)
        return false;
    const int firstRow = (c.rect.y - y) / f;
    if (!software) {
        // A GL copy samples its texels filtered as the texture says: only nearest sampling puts each source
        // pixel, and no neighbour's, on the target pixels it covers.
        if (SDL_GetTextureScaleMode(sprite.texture, &scaling) != 0 || scaling != SDL_ScaleModeNearest) return false;
        const SDL_Rect part{sprite.src[0], sprite.src[1] + firstRow, sprite.src[2], sprite.src[3] - firstRow};
        return part.h <= 0 || opaqueByReadBack(renderer, c, sprite.texture, part);
    }
    if (format != SDL_PIXELFORMAT_ABGR8888 || access != SDL_TEXTUREACCESS_STREAMING) return false;
    const SDL_Rect from{sprite.src[0], sprite.src[1], sprite.src[2], sprite.src[3]};
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(sprite.texture, &from, &locked, &pitch) != 0) return false;
    bool opaque = true;
    for (int row = firstRow; row < sprite.src[3] && opaque; ++row) {
        const auto* p = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(locked) + row * pitch);
        for (int col = 0; col < sprite.src[2] && opaque; ++col) opaque = p[col] >> 24 == 255u;
    }
    SDL_UnlockTexture(sprite.texture);
    return opaque;
}

// Off the software renderer the drawing that reaches above the covered part is redrawn under a clip; the
// software renderer clips triangles and lines by moving their ends, which changes the pixels of those that
// cross the clip's edge. So here nothing is clipped: whatever is not wholly inside the covered part is drawn
// as it came, and the covered part, which those draws may have reached, is then copied over whole. A pixel's
// blend depends on that pixel alone, so the pixels above are those of the whole pass.
// A sprite copied at 1:1 or 2:1 on whole pixels that reaches into the covered part is copied only down to it,
// cut on a whole source row: each target pixel of such a copy comes from its own source pixel alone, so the
// rows above are those of the whole copy.
void Canvas::redrawAboveCover() {
    PolygonBatch& b = *polygons;
    PolygonBatch::Cover& c = b.cover;
    const float sx = b.now.sx, sy = b.now.sy;
    for (PolygonBatch::Held& h : b.now.drawing) {
        if (h.kind != DrawKind::Sprite || sx != sy || h.src[2] <= 0 || h.src[3] <= 0) continue;
        const float px[4] = {h.dst[0] * sx, h.dst[1] * sy, h.dst[2] * sx, h.dst[3] * sy};
        bool whole = true;
        for (const float v : px) whole = whole && std::fabs(v) < 1.0e6f && v == std::floor(v);
        if (!whole) continue;
        const int f = static_cast<int>(px[2]) / h.src[2];
        if ((f != 1 && f != 2) || px[2] != static_cast<float>(f * h.src[2]) || px[3] != static_cast<float>(f * h.src[3]))
            continue;
        const int above = c.rect.y - static_cast<int>(px[1]);
        if (above <= 0 || above >= static_cast<int>(px[3]) || above % f != 0) continue;
        h.src[3] = above / f;
        h.dst[3] = static_cast<float>(above) / sy;
    }
    drawHeld(&c.logical);
    flush();
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(renderer, &kx, &ky);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    {
        const PlainCopy plain(c.image);
        SDL_RenderCopy(renderer, c.image, nullptr, &c.rect);
    }
    SDL_RenderSetScale(renderer, kx, ky);
    b.dropHeld(b.now.drawing);
}

}  // namespace qm
