// The software renderer's blends done on the target's own pixels: read back, SDL's arithmetic, written back.
#include "render/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QM_OVER_AVX2 1
#endif

#include "render/canvas_internal.h"

namespace qm {

using namespace canvas_detail;

// ---- Pixels changed directly on the software renderer ----
//
// SDL's software renderer blends fills, modulated copies and shadows into the canvas's ABGR targets through
// its generic per-pixel code, several times slower than the arithmetic itself. Where a primitive covers many
// pixels, the canvas reads the rectangle it touches, applies exactly SDL 2's integer arithmetic and writes
// the rectangle back. Reading flushes SDL's queued drawing first, so the order of drawing stays the same.

namespace {

// x / 255, exact for every x up to 65,280 (255 x 255 + 255).
constexpr uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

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
// Four pixels at once, with 16-bit lanes: d x k / 255, as div255 rounds it.
inline __m128i overFour(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    __m128i a = _mm_srli_epi32(s, 24);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i klo = _mm_sub_epi16(full, _mm_unpacklo_epi32(a, a));
    const __m128i khi = _mm_sub_epi16(full, _mm_unpackhi_epi32(a, a));
    // x / 255 rounded down is x x 0x8081 >> 23 for every x up to 65,535: the high half of the product, >> 7.
    const __m128i reciprocal = _mm_set1_epi16(static_cast<short>(0x8081));
    const auto scale = [&](__m128i x, __m128i k) {
        return _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(x, k), reciprocal), 7);
    };
    const __m128i lo = scale(_mm_unpacklo_epi8(d, zero), klo);
    const __m128i hi = scale(_mm_unpackhi_epi8(d, zero), khi);
    return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}
#endif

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

}  // namespace

namespace canvas_detail {

#ifdef QM_OVER_AVX2
namespace {

// overFour on eight pixels, for processors that have AVX2 (the build itself assumes only SSE2): the same
// arithmetic in each 128-bit half, so the same pixels, at twice the width. A screen-wide dim or shadow is
// most of the canvas's own work on the software renderer, so each step counts: the division by 255 is one
// multiply and a shift, and 255 - alpha reaches each channel's lane by two byte shuffles of the inverted
// source.
__attribute__((target("avx2"))) inline __m256i scaleEight(__m256i x, __m256i k) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(x, k), _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

__attribute__((target("avx2"))) inline __m256i overEight(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i inverted = _mm256_xor_si256(s, _mm256_set1_epi32(-1));
    // Pixels 0 and 1 of each half go to the low unpacked lanes, 2 and 3 to the high ones; -1 zeroes a byte.
    const __m256i klo = _mm256_shuffle_epi8(inverted, _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1,
                                                                       3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1));
    const __m256i khi = _mm256_shuffle_epi8(inverted, _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1,
                                                                       15, -1, 11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1,
                                                                       15, -1, 15, -1));
    const __m256i lo = scaleEight(_mm256_unpacklo_epi8(d, zero), klo);
    const __m256i hi = scaleEight(_mm256_unpackhi_epi8(d, zero), khi);
    return _mm256_add_epi8(s, _mm256_packus_epi16(lo, hi));
}

// The pixels of d done, a multiple of eight.
__attribute__((target("avx2"))) int overAllEight(uint32_t* d, uint32_t s, int n) {
    const __m256i s8 = _mm256_set1_epi32(static_cast<int>(s));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i* p = reinterpret_cast<__m256i*>(d + i);
        _mm256_storeu_si256(p, overEight(s8, _mm256_loadu_si256(p)));
    }
    return i;
}

__attribute__((target("avx2"))) int overEachEight(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i* p = reinterpret_cast<__m256i*>(d + i);
        _mm256_storeu_si256(p, overEight(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)),
                                         _mm256_loadu_si256(p)));
    }
    return i;
}

// The same at sixteen pixels, where the processor has AVX-512 with byte and word lanes. GCC 12's own
// AVX-512 header trips its maybe-uninitialized warning (and, at -O3, its uninitialized one); nothing here is.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
__attribute__((target("avx512f,avx512bw"))) inline __m512i overSixteen(__m512i s, __m512i d) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i full = _mm512_set1_epi16(255);
    const __m512i one = _mm512_set1_epi16(1);
    __m512i a = _mm512_srli_epi32(s, 24);
    a = _mm512_or_si512(a, _mm512_slli_epi32(a, 16));
    const __m512i klo = _mm512_sub_epi16(full, _mm512_unpacklo_epi32(a, a));
    const __m512i khi = _mm512_sub_epi16(full, _mm512_unpackhi_epi32(a, a));
    __m512i lo = _mm512_mullo_epi16(_mm512_unpacklo_epi8(d, zero), klo);
    lo = _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(lo, one), _mm512_srli_epi16(lo, 8)), 8);
    __m512i hi = _mm512_mullo_epi16(_mm512_unpackhi_epi8(d, zero), khi);
    hi = _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(hi, one), _mm512_srli_epi16(hi, 8)), 8);
    return _mm512_add_epi8(s, _mm512_packus_epi16(lo, hi));
}

__attribute__((target("avx512f,avx512bw"))) int overAllSixteen(uint32_t* d, uint32_t s, int n) {
    const __m512i s16 = _mm512_set1_epi32(static_cast<int>(s));
    int i = 0;
    for (; i + 16 <= n; i += 16) _mm512_storeu_si512(d + i, overSixteen(s16, _mm512_loadu_si512(d + i)));
    return i;
}

__attribute__((target("avx512f,avx512bw"))) int overEachSixteen(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
    for (; i + 16 <= n; i += 16)
        _mm512_storeu_si512(d + i, overSixteen(_mm512_loadu_si512(s + i), _mm512_loadu_si512(d + i)));
    return i;
}

#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

bool haveAvx512() {
    static const bool have = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return have;
}

bool haveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

}  // namespace
#endif

// s over n pixels of d, one s for all.
void overAll(uint32_t* d, uint32_t s, int n) {
    int i = 0;
#ifdef QM_OVER_AVX2
    if (haveAvx512()) i = overAllSixteen(d, s, n);
    if (haveAvx2()) i += overAllEight(d + i, s, n - i);
#endif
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
#ifdef QM_OVER_AVX2
    if (haveAvx512()) i = overEachSixteen(d, s, n);
    if (haveAvx2()) i += overEachEight(d + i, s + i, n - i);
#endif
#ifdef __SSE2__
    for (; i + 4 <= n; i += 4) {
        __m128i* p = reinterpret_cast<__m128i*>(d + i);
        _mm_storeu_si128(p, overFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), _mm_loadu_si128(p)));
    }
#endif
    for (; i < n; ++i) d[i] = overPixel(s[i], d[i]);
}

// SDL's alpha blit of n pixels of s onto d (see alphaBlit). A polygon layer's row is mostly untouched
// (transparent) or covered by opaque polygons, so four pixels that are all one or the other are kept or
// copied at once; only the rest go pixel by pixel.
#ifdef __SSE2__
namespace {
// alphaBlit on four pixels, in 16-bit lanes (no product passes 255 x 255); `clear` and `full` mark the
// pixels whose source alpha is 0 and 255.
inline __m128i alphaBlitFour(__m128i s, __m128i d, __m128i clear, __m128i full) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i rgb = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i full16 = _mm_set1_epi16(255);
    __m128i a = _mm_srli_epi32(s, 24);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i alo = _mm_unpacklo_epi32(a, a), ahi = _mm_unpackhi_epi32(a, a);
    // The source's channels are scaled by its alpha, its alpha by 255; the target's all by 255 - alpha.
    const auto blend = [&](__m128i s16, __m128i d16, __m128i a16) {
        const __m128i m = _mm_or_si128(_mm_and_si128(a16, rgb), alphaLane);
        const __m128i k = _mm_sub_epi16(full16, a16);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, m), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, k), 8));
    };
    const __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), alo);
    const __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), ahi);
    const __m128i mixed = _mm_packus_epi16(lo, hi);
    const __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
    return _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, kept));
}
}  // namespace
#endif

void alphaBlitRow(const uint32_t* s, uint32_t* d, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i alpha = _mm_and_si128(four, opaque);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        const __m128i full = _mm_cmpeq_epi32(alpha, opaque);
        const int clearMask = _mm_movemask_epi8(clear);
        if (clearMask == 0xFFFF) continue;
        if ((clearMask | _mm_movemask_epi8(full)) == 0xFFFF) {
            __m128i* p = reinterpret_cast<__m128i*>(d + i);
            _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(full, four), _mm_andnot_si128(full, _mm_loadu_si128(p))));
            continue;
        }
        __m128i* p = reinterpret_cast<__m128i*>(d + i);
        _mm_storeu_si128(p, alphaBlitFour(four, _mm_loadu_si128(p), clear, full));
    }
#endif
    for (; i < n; ++i) d[i] = alphaBlit(s[i], d[i]);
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
    // The rows SDL's way still has to draw: those from a failed read back on.
    int from = 0;
    if (target != nullptr && band.w > 0) {
        // Kept from call to call, as the read-back buffer is, so that a fade costs no allocation a frame.
        static thread_local std::vector<uint32_t> fills;
        fills.resize(static_cast<std::size_t>(band.h));
        for (int y = band.y; y < band.y + band.h; ++y) {
            const std::array<Uint8, 4> c = modulated(stretch.rows[static_cast<std::size_t>(y - y0)]);
            fills[static_cast<std::size_t>(y - band.y)] = premultipliedFill(c[0], c[1], c[2], c[3]);
        }
        const int done = blendRowsDirect(renderer, target, band, fills.data(), batch);
        if (done == band.y + band.h) return;
        from = done - y0;
    }
    settleGlows(renderer, batch);
    const DrawStateKeeper kept(renderer);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const auto x = static_cast<float>(static_cast<int>(dst.x * sx));
    const auto y = static_cast<int>(dst.y * sy);
    for (int first = from; first < stretch.h;) {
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

}  // namespace canvas_detail

namespace {

// The premultiplied, doubled rows of `src` of a locked sprite texture under `mod`: kept from the last time
// when the source pixels are still those they were made from (a texture's address may be given to another,
// or its pixels written), else made again in the slot used least lately.
const PolygonBatch::Doubled& doubledSprite(PolygonBatch& b, SDL_Texture* texture, const int* src,
                                           const std::array<Uint8, 4>& mod, const void* locked, int pitch) {
    const auto w = static_cast<std::size_t>(src[2]);
    const auto h = static_cast<std::size_t>(src[3]);
    const auto sourceRow = [&](std::size_t y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(locked) + y * static_cast<std::size_t>(pitch));
    };
    ++b.doubledUses;
    PolygonBatch::Doubled* slot = nullptr;
    for (PolygonBatch::Doubled& kept : b.doubledSprites)
        if (kept.texture == texture && std::equal(src, src + 4, kept.src) && kept.mod == mod) {
            slot = &kept;
            break;
        }
    if (slot != nullptr) {
        bool same = true;
        for (std::size_t y = 0; y < h && same; ++y) same = std::memcmp(sourceRow(y), &slot->source[y * w], w * 4) == 0;
        slot->used = b.doubledUses;
        if (same) return *slot;
    } else if (b.doubledSprites.size() < PolygonBatch::kDoubledSprites) {
        slot = &b.doubledSprites.emplace_back();
    } else {
        slot = &*std::min_element(b.doubledSprites.begin(), b.doubledSprites.end(),
                                  [](const auto& x, const auto& y) { return x.used < y.used; });
    }
    slot->texture = texture;
    std::copy(src, src + 4, slot->src);
    slot->mod = mod;
    slot->used = b.doubledUses;
    slot->source.resize(w * h);
    slot->doubled.resize(2 * w * h);
    slot->from.assign(h, 0);
    slot->to.assign(h, 0);
    slot->runs.clear();
    slot->firstRun.assign(h + 1, 0);
    for (std::size_t y = 0; y < h; ++y) {
        const uint32_t* s = sourceRow(y);
        std::copy(s, s + w, &slot->source[y * w]);
        uint32_t* row = &slot->doubled[2 * w * y];
        for (std::size_t x = 0; x < w; ++x) row[2 * x] = row[2 * x + 1] = premultipliedSprite(s[x], mod);
        int first = 0, end = 0;
        changedColumns(row, static_cast<int>(2 * w), first, end);
        slot->from[y] = first / 2;
        slot->to[y] = end / 2;
        slot->firstRun[y] = static_cast<int>(slot->runs.size());
        cutIntoRuns(row, slot->from[y], slot->to[y], 2, slot->runs);
    }
    slot->firstRun[h] = static_cast<int>(slot->runs.size());
    cutIntoBands(slot->from.data(), slot->to.data(), static_cast<int>(h), 2, slot->bands);
    return *slot;
}

}  // namespace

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
    if (SDL_LockTexture(texture, &from, &locked, &pitch) != 0) return false;
    const std::array<Uint8, 4> mod{tint.r(), tint.g(), tint.b(), alpha};
    const PolygonBatch::Doubled& made = doubledSprite(b, texture, src, mod, locked, pitch);
    SDL_UnlockTexture(texture);
    return blendDoubledBands(renderer, direct, on, made, b.scratch);
}

}  // namespace qm
