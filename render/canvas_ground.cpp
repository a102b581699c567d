// Which doubled sprites the ground layer may copy out where the view's edge cuts them.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "render/canvas_internal.h"

namespace qm::canvas_detail {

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
    // An alpha of 0 or 255 plus one leaves none of the bits 1 to 7 of the top byte set.
    uint32_t between = 0;
    for (int y = 0; y < src[3]; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(pixels) +
                                                            static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch));
        for (int x = 0; x < src[2]; ++x) between |= (row[x] >> 24) + 1u;
    }
    SDL_UnlockTexture(texture);
    return (between & 0xFEu) == 0;
}

}  // namespace qm::canvas_detail
