/*
 * Stands between the benchmark's code and SDL by defining SDL's own function names, finding the
 * library's versions with dlsym and forwarding to them. While gRecording is set, each wrapper also
 * puts a closure into gFrame that owns copies of whatever its pointer arguments referred to. The
 * closures call the library directly, so a replay is never recorded again. Textures are looked up
 * through gBound only when a closure runs, because those a frame creates get new addresses in each
 * replay. The order is startRecording, the frame, stopRecording, then any number of replays.
 */
#include "bench/sdl_replay.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Plain globals without a lock: recording, the wrapped calls and the replay are expected to run on
// one thread.
bool gRecording = false;
qm::bench::SdlCalls gFrame;
// Textures made by the recording, each with the one its replay made in its place.
std::vector<std::pair<SDL_Texture*, SDL_Texture*>> gBound;

// RTLD_NEXT looks past this executable's definition to the next one in the search order. An
// ordinary lookup by name could find the wrapper itself, which would then call itself without end.
template <typename F>
F realFunction(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (f == nullptr) {
        SDL_Log("no %s to pass SDL calls on to", name);
        std::abort();
    }
    return reinterpret_cast<F>(f);
}

// The library's function of the name this macro is used in.
#define QM_REAL(name) static const auto real = realFunction<decltype(&name)>(#name)

// Runs during replay. A texture with no pair existed before the frame and is returned as it is,
// and so is null, which is never stored as a key.
SDL_Texture* bound(SDL_Texture* t) {
    // The latest binding: a texture destroyed in the frame may give its address to one made after it.
    for (auto it = gBound.rbegin(); it != gBound.rend(); ++it)
        if (it->first == t) return it->second;
    return t;
}

// The caller's array may be gone by the time of the replay, so the closure owns a copy. It is
// shared because std::function must be copyable, and copying a closure should not copy the data.
// Null or empty input gives null, which the wrappers pass on with the original count.
template <typename T>
std::shared_ptr<std::vector<T>> copyOf(const T* items, int n) {
    if (items == nullptr || n <= 0) return nullptr;
    return std::make_shared<std::vector<T>>(items, items + n);
}

// Null stays null, since to SDL a missing rectangle has a meaning of its own, such as the whole
// target or no clipping.
template <typename T>
std::shared_ptr<T> copyOne(const T* item) {
    return item != nullptr ? std::make_shared<T>(*item) : nullptr;
}

// Only called while recording: building the call costs an allocation, which a timed frame must not pay.
void keep(std::function<void()> call, bool pixelWork = false) {
    // The wrappers test the flag before they build a closure; finishFrame does not, and relies on
    // this test.
    if (!gRecording) return;
    // The two vectors grow together, so that index i in both means the same call; replay depends
    // on that.
    gFrame.calls.push_back(std::move(call));
    gFrame.pixelWork.push_back(pixelWork);
}

// Gives the rows and the bytes per row, without padding, that a write to the texture covers. A 16
// x 8 rectangle in a format of 4 bytes per pixel gives 64 bytes and 8 rows; a null rectangle takes
// the whole texture's size.
int textureRows(SDL_Texture* t, const SDL_Rect* rect, int* rowBytes) {
    Uint32 format = 0;
    int w = 0, h = 0;
    SDL_QueryTexture(t, &format, nullptr, &w, &h);
    if (rect != nullptr) {
        w = rect->w;
        h = rect->h;
    }
    *rowBytes = w * SDL_BYTESPERPIXEL(format);
    return h;
}

// The texture being written through a lock, and where.
struct Locked {
    // Filled by SDL_LockTexture and used up by SDL_UnlockTexture. There is room for one lock, so
    // locks taken while recording must not overlap.
    SDL_Texture* texture = nullptr;
    std::shared_ptr<SDL_Rect> rect;
    void* pixels = nullptr;
    int pitch = 0;
};
Locked gLocked;

using CopyImageFn = void(APIENTRY*)(GLuint, GLenum, GLint, GLint, GLint, GLint, GLuint, GLenum, GLint, GLint, GLint,
                                     GLint, GLsizei, GLsizei, GLsizei);
CopyImageFn gRealCopyImage = nullptr;

// Handed out by SDL_GL_GetProcAddress in place of the driver's function, which sets gRealCopyImage
// first. The copy is kept as drawing, not pixel work, so both kinds of replay make it.
void APIENTRY keptCopyImage(GLuint src, GLenum srcTarget, GLint srcLevel, GLint srcX, GLint srcY, GLint srcZ,
                            GLuint dst, GLenum dstTarget, GLint dstLevel, GLint dstX, GLint dstY, GLint dstZ,
                            GLsizei w, GLsizei h, GLsizei depth) {
    gRealCopyImage(src, srcTarget, srcLevel, srcX, srcY, srcZ, dst, dstTarget, dstLevel, dstX, dstY, dstZ, w, h,
                   depth);
    if (gRecording) keep([=] {
        gRealCopyImage(src, srcTarget, srcLevel, srcX, srcY, srcZ, dst, dstTarget, dstLevel, dstX, dstY, dstZ, w, h,
                       depth);
    });
}

}  // namespace

namespace qm::bench {

void startRecording() {
    gFrame = SdlCalls{};
    gRecording = true;
}

SdlCalls stopRecording() {
    gRecording = false;
    // The exchange moves the calls and their copied data to the caller and leaves gFrame empty.
    return std::exchange(gFrame, SdlCalls{});
}

void finishFrame(SDL_Renderer* renderer) {
    // Taken from the library directly: through the wrapper, this read would be marked as pixel
    // work and counted in readBacks.
    static const auto read = realFunction<decltype(&SDL_RenderReadPixels)>("SDL_RenderReadPixels");
    const auto once = [=] {
        uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        read(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    };
    keep(once);
    once();
}

// Each run makes its own set of textures, so one recording can be replayed repeatedly. Recording
// should be off, as the clean-up below goes through the SDL_DestroyTexture wrapper.
void replay(const SdlCalls& frame, bool withPixelWork) {
    gBound.clear();
    for (std::size_t i = 0; i < frame.calls.size(); ++i)
        if (withPixelWork || !frame.pixelWork[i]) frame.calls[i]();
    // Destroys what the frame created and did not destroy itself; pairs already destroyed hold
    // null.
    for (const auto& [recorded, made] : gBound)
        if (made != nullptr) SDL_DestroyTexture(made);
    gBound.clear();
}

}  // namespace qm::bench

// ---- The SDL functions the benchmark's code reaches, each passed on and kept ----

extern "C" {

int SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
    QM_REAL(SDL_SetRenderTarget);
    // The texture is resolved inside the closure, as its replacement exists only once the replay
    // has reached its creation.
    if (gRecording) keep([=] { real(r, bound(t)); });
    return real(r, t);
}

int SDL_RenderSetScale(SDL_Renderer* r, float x, float y) {
    QM_REAL(SDL_RenderSetScale);
    if (gRecording) keep([=] { real(r, x, y); });
    return real(r, x, y);
}

int SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) {
    QM_REAL(SDL_SetRenderDrawColor);
    if (gRecording) keep([=] { real(r, red, green, blue, alpha); });
    return real(r, red, green, blue, alpha);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode mode) {
    QM_REAL(SDL_SetRenderDrawBlendMode);
    if (gRecording) keep([=] { real(r, mode); });
    return real(r, mode);
}

int SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
    QM_REAL(SDL_RenderSetClipRect);
    if (gRecording) keep([=, c = copyOne(rect)] { real(r, c.get()); });
    return real(r, rect);
}

int SDL_RenderClear(SDL_Renderer* r) {
    QM_REAL(SDL_RenderClear);
    if (gRecording) keep([=] { real(r); });
    return real(r);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    QM_REAL(SDL_RenderFillRect);
    if (gRecording) keep([=, c = copyOne(rect)] { real(r, c.get()); });
    return real(r, rect);
}

int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    QM_REAL(SDL_RenderFillRectF);
    if (gRecording) keep([=, c = copyOne(rect)] { real(r, c.get()); });
    return real(r, rect);
}

int SDL_RenderFillRects(SDL_Renderer* r, const SDL_Rect* rects, int n) {
    QM_REAL(SDL_RenderFillRects);
    if (gRecording) keep([=, c = copyOf(rects, n)] { real(r, c ? c->data() : nullptr, n); });
    return real(r, rects, n);
}

int SDL_RenderFillRectsF(SDL_Renderer* r, const SDL_FRect* rects, int n) {
    QM_REAL(SDL_RenderFillRectsF);
    if (gRecording) keep([=, c = copyOf(rects, n)] { real(r, c ? c->data() : nullptr, n); });
    return real(r, rects, n);
}

int SDL_RenderDrawRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    QM_REAL(SDL_RenderDrawRectF);
    if (gRecording) keep([=, c = copyOne(rect)] { real(r, c.get()); });
    return real(r, rect);
}

int SDL_RenderDrawLinesF(SDL_Renderer* r, const SDL_FPoint* points, int n) {
    QM_REAL(SDL_RenderDrawLinesF);
    if (gRecording) keep([=, c = copyOf(points, n)] { real(r, c ? c->data() : nullptr, n); });
    return real(r, points, n);
}

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    QM_REAL(SDL_RenderCopy);
    if (gRecording) keep([=, s = copyOne(src), d = copyOne(dst)] { real(r, bound(t), s.get(), d.get()); });
    return real(r, t, src, dst);
}

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    QM_REAL(SDL_RenderCopyF);
    if (gRecording) keep([=, s = copyOne(src), d = copyOne(dst)] { real(r, bound(t), s.get(), d.get()); });
    return real(r, t, src, dst);
}

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* vertices, int nv, const int* indices,
                       int ni) {
    QM_REAL(SDL_RenderGeometry);
    // Both arrays are copied whole. Null indices stay null, which tells SDL to take the vertices
    // in order.
    if (gRecording) keep([=, v = copyOf(vertices, nv), i = copyOf(indices, ni)] {
        real(r, bound(t), v ? v->data() : nullptr, nv, i ? i->data() : nullptr, ni);
    });
    return real(r, t, vertices, nv, indices, ni);
}

int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 red, Uint8 green, Uint8 blue) {
    QM_REAL(SDL_SetTextureColorMod);
    if (gRecording) keep([=] { real(bound(t), red, green, blue); });
    return real(t, red, green, blue);
}

int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 alpha) {
    QM_REAL(SDL_SetTextureAlphaMod);
    if (gRecording) keep([=] { real(bound(t), alpha); });
    return real(t, alpha);
}

int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode mode) {
    QM_REAL(SDL_SetTextureBlendMode);
    if (gRecording) keep([=] { real(bound(t), mode); });
    return real(t, mode);
}

int SDL_SetTextureScaleMode(SDL_Texture* t, SDL_ScaleMode mode) {
    QM_REAL(SDL_SetTextureScaleMode);
    if (gRecording) keep([=] { real(bound(t), mode); });
    return real(t, mode);
}

int SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
    QM_REAL(SDL_UpdateTexture);
    if (gRecording && pixels != nullptr) {
        int rowBytes = 0;
        const int rows = textureRows(t, rect, &rowBytes);
        const auto* bytes = static_cast<const uint8_t*>(pixels);
        // The last row counts without its padding, which the caller need not have allocated. With
        // a pitch of 64, 3 rows and 40 bytes per row, 2 x 64 + 40 = 168 bytes are copied.
        auto data = std::make_shared<std::vector<uint8_t>>(bytes, bytes + static_cast<std::size_t>(pitch) *
                                                                              static_cast<std::size_t>(rows - 1) +
                                                                              static_cast<std::size_t>(rowBytes));
        keep([=, c = copyOne(rect)] { real(bound(t), c.get(), data->data(), pitch); }, true);
    }
    return real(t, rect, pixels, pitch);
}

int SDL_LockTexture(SDL_Texture* t, const SDL_Rect* rect, void** pixels, int* pitch) {
    QM_REAL(SDL_LockTexture);
    // The real lock comes first, because it supplies the address and pitch to remember.
    const int result = real(t, rect, pixels, pitch);
    if (result == 0 && gRecording) gLocked = Locked{t, copyOne(rect), *pixels, *pitch};
    return result;
}

void SDL_UnlockTexture(SDL_Texture* t) {
    QM_REAL(SDL_UnlockTexture);
    static const auto lock = realFunction<decltype(&SDL_LockTexture)>("SDL_LockTexture");
    // A lock taken before recording began was not remembered, so its unlock is passed on without
    // being kept.
    if (gRecording && gLocked.texture == t && gLocked.pixels != nullptr) {
        int rowBytes = 0;
        const int rows = textureRows(t, gLocked.rect.get(), &rowBytes);
        // Copied here because the caller writes between lock and unlock, and before the real
        // unlock below, after which the address is no longer valid. Rows are packed: with 40 bytes
        // per row and a pitch of 64, row 3 moves from offset 192 to 120.
        auto data = std::make_shared<std::vector<uint8_t>>(static_cast<std::size_t>(rows) * rowBytes);
        for (int y = 0; y < rows; ++y)
            std::memcpy(data->data() + static_cast<std::size_t>(y) * rowBytes,
                        static_cast<const uint8_t*>(gLocked.pixels) + static_cast<std::size_t>(y) * gLocked.pitch,
                        static_cast<std::size_t>(rowBytes));
        keep([=, c = gLocked.rect] {
            void* to = nullptr;
            int pitch = 0;
            // The replay's lock may return another pitch, so rows are placed by that one. If the
            // lock fails there is nothing to write or unlock.
            if (lock(bound(t), c.get(), &to, &pitch) != 0) return;
            for (int y = 0; y < rows; ++y)
                std::memcpy(static_cast<uint8_t*>(to) + static_cast<std::size_t>(y) * pitch,
                            data->data() + static_cast<std::size_t>(y) * rowBytes, static_cast<std::size_t>(rowBytes));
            real(bound(t));
        }, true);
    }
    gLocked = Locked{};
    real(t);
}

int SDL_RenderReadPixels(SDL_Renderer* r, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch) {
    QM_REAL(SDL_RenderReadPixels);
    if (gRecording) {
        // SDL takes a null rectangle as the whole target, so the height comes from the target
        // texture or, without one, from the renderer's output.
        int h = 0;
        if (rect != nullptr) {
            h = rect->h;
        } else if (SDL_Texture* target = SDL_GetRenderTarget(r)) {
            SDL_QueryTexture(target, nullptr, nullptr, nullptr, &h);
        } else {
            int w = 0;
            SDL_GetRendererOutputSize(r, &w, &h);
        }
        // The replay reads into memory of its own, since the caller's buffer may no longer exist.
        // 100 rows at a pitch of 400 take 40,000 bytes.
        auto scratch = std::make_shared<std::vector<uint8_t>>(static_cast<std::size_t>(std::max(h, 1)) *
                                                             static_cast<std::size_t>(std::max(pitch, 4)));
        keep([=, c = copyOne(rect)] { real(r, c.get(), format, scratch->data(), pitch); }, true);
        ++gFrame.readBacks;
    }
    return real(r, rect, format, pixels, pitch);
}

int SDL_RenderFlush(SDL_Renderer* r) {
    QM_REAL(SDL_RenderFlush);
    if (gRecording) keep([=] { real(r); });
    return real(r);
}

void SDL_RenderPresent(SDL_Renderer* r) {
    QM_REAL(SDL_RenderPresent);
    if (gRecording) keep([=] { real(r); });
    real(r);
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
    QM_REAL(SDL_CreateTexture);
    SDL_Texture* made = real(r, format, access, w, h);
    if (gRecording && made != nullptr) {
        // The recorded address serves only as a key here, so it does not matter if that texture
        // has since been destroyed.
        keep([=] { gBound.emplace_back(made, real(r, format, access, w, h)); });
    }
    return made;
}

void SDL_DestroyTexture(SDL_Texture* t) {
    QM_REAL(SDL_DestroyTexture);
    if (gRecording) {
        // Destroys only the replay's replacement. Setting it to null keeps the clean-up in replay
        // from destroying it twice, and stopping at the latest pair leaves earlier users of the
        // same address alone.
        keep([=] {
            for (auto it = gBound.rbegin(); it != gBound.rend(); ++it)
                if (it->first == t) {
                    if (it->second != nullptr) real(it->second);
                    it->second = nullptr;
                    break;
                }
        });
    }
    real(t);
}

void* SDL_GL_GetProcAddress(const char* name) {
    QM_REAL(SDL_GL_GetProcAddress);
    void* f = real(name);
    if (f != nullptr && std::string_view(name) == "glCopyImageSubData") {
        gRealCopyImage = reinterpret_cast<CopyImageFn>(f);
        return reinterpret_cast<void*>(&keptCopyImage);
    }
    return f;
}

}  // extern "C"
