// The canvas's SDL side: construction, frames, targets and layers, placement, present, the flat pass repeated;
// and where SDL's OpenGL renderer is under it, the GL calls SDL has no word for: copies between target
// textures by the driver's own image copy, and a present that writes out only the changed part of the window
// (the software GL driver's sub-buffer copy under X).
#include "render/canvas.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "render/canvas_internal.h"
#include "render/font.h"
#include "render/sprite_atlas.h"

namespace qm {

using namespace canvas_detail;

namespace {

SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Clears the target whose clear was put off, leaving the renderer's target, scale and colour as they were.
void payOwedClear(SDL_Renderer* renderer, PolygonBatch* batch) {
    if (renderer == nullptr || batch == nullptr || batch->owedClear == nullptr) return;
    SDL_Texture* const owed = batch->owedClear;
    batch->owedClear = nullptr;
    SDL_Texture* const current = SDL_GetRenderTarget(renderer);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    if (current != owed) SDL_SetRenderTarget(renderer, owed);
    setDrawColor(renderer, batch->owedColour);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    if (current != owed) {
        SDL_SetRenderTarget(renderer, current);
        SDL_RenderSetScale(renderer, sx, sy);
    }
}

using CopyImageFn = void(APIENTRY*)(GLuint, GLenum, GLint, GLint, GLint, GLint, GLuint, GLenum, GLint, GLint, GLint,
                                     GLint, GLsizei, GLsizei, GLsizei);
using GetIntegervFn = void(APIENTRY*)(GLenum, GLint*);
using GetErrorFn = GLenum(APIENTRY*)();

// The GL name of a target texture, or 0 unless it is a plain 2D texture of its own size (SDL pads sizes
// to powers of two, or uses rectangle textures, where the driver lacks non-power-of-two ones).
GLuint glTextureName(SDL_Texture* texture, const PolygonBatch::GlCopy& gl) {
    float tw = 0.0f, th = 0.0f;
    if (SDL_GL_BindTexture(texture, &tw, &th) != 0) return 0;
    GLint name = 0;
    reinterpret_cast<GetIntegervFn>(gl.getIntegerv)(GL_TEXTURE_BINDING_2D, &name);
    SDL_GL_UnbindTexture(texture);
    return tw == 1.0f && th == 1.0f && name > 0 ? static_cast<GLuint>(name) : 0;
}

// Copies `from`'s pixels at `src` into `to` at (x, y), as the driver's texture copy on SDL's OpenGL
// renderer; false, with nothing drawn, where that can't be had (then SDL copies).
bool copyByGl(SDL_Renderer* renderer, PolygonBatch& batch, SDL_Texture* from, const SDL_Rect& src, SDL_Texture* to,
              int x, int y) {
    PolygonBatch::GlCopy& gl = batch.gl;
    if (!gl.tried) {
        gl.tried = true;
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "opengl" &&
            SDL_GL_GetCurrentContext() != nullptr && SDL_GL_ExtensionSupported("GL_ARB_copy_image")) {
            gl.copyImage = SDL_GL_GetProcAddress("glCopyImageSubData");
            gl.getIntegerv = SDL_GL_GetProcAddress("glGetIntegerv");
            gl.getError = SDL_GL_GetProcAddress("glGetError");
        }
        if (gl.getIntegerv == nullptr || gl.getError == nullptr) gl.copyImage = nullptr;
    }
    if (gl.copyImage == nullptr || from == nullptr || to == nullptr || from == to) return false;
    Uint32 fromFormat = 0, toFormat = 0;
    int fw = 0, fh = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(from, &fromFormat, nullptr, &fw, &fh) != 0 ||
        SDL_QueryTexture(to, &toFormat, nullptr, &tw, &th) != 0 || fromFormat != toFormat || src.w <= 0 ||
        src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > fw || src.y + src.h > fh || x < 0 || y < 0 ||
        x + src.w > tw || y + src.h > th)
        return false;
    // Every command drawn so far, into either texture, must reach the driver before the copy does.
    SDL_RenderFlush(renderer);
    const GLuint source = glTextureName(from, gl), destination = glTextureName(to, gl);
    if (source == 0 || destination == 0) return false;
    const auto getError = reinterpret_cast<GetErrorFn>(gl.getError);
    for (int i = 0; i < 8 && getError() != GL_NO_ERROR; ++i) {
    }
    reinterpret_cast<CopyImageFn>(gl.copyImage)(source, GL_TEXTURE_2D, 0, src.x, src.y, 0, destination, GL_TEXTURE_2D,
                                                0, x, y, 0, src.w, src.h, 1);
    if (getError() == GL_NO_ERROR) return true;
    gl.copyImage = nullptr;  // refused once, refused always: SDL copies from now on
    return false;
}

// On the software renderer the window is a surface of its own that keeps what it was last given: only the
// parts of the canvas that were drawn again are copied to it and sent to the display. False, with nothing
// drawn, where the canvas is not copied to the window pixel for pixel.
bool presentParts(SDL_Renderer* renderer, SDL_Texture* canvas, const CanvasPlacement& p,
                  const std::vector<SDL_Rect>& parts, const std::function<void()>& beforeShow) {
    SDL_Window* const window = SDL_RenderGetWindow(renderer);
    int tw = 0, th = 0;
    if (window == nullptr || !softwareRenderer(renderer) || SDL_QueryTexture(canvas, nullptr, nullptr, &tw, &th) != 0 ||
        p.w != static_cast<float>(tw) || p.h != static_cast<float>(th) || p.x != std::floor(p.x) ||
        p.y != std::floor(p.y) || p.x < 0.0f || p.y < 0.0f)
        return false;
    const int ox = static_cast<int>(p.x), oy = static_cast<int>(p.y);
    std::vector<SDL_Rect> onWindow;
    onWindow.reserve(parts.size());
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& part : parts) {
        const SDL_Rect to{part.x + ox, part.y + oy, part.w, part.h};
        SDL_RenderCopy(renderer, canvas, &part, &to);
        onWindow.push_back(to);
    }
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_BLEND);
    beforeShow();
    if (SDL_UpdateWindowSurfaceRects(window, onWindow.data(), static_cast<int>(onWindow.size())) != 0)
        SDL_RenderPresent(renderer);  // the whole window surface, which holds the same pixels
    return true;
}

using GetStringFn = const GLubyte*(APIENTRY*)(GLenum);
using CurrentDisplayFn = void* (*)();
using CurrentDrawableFn = unsigned long (*)();
using CurrentContextFn = void* (*)();
using QueryContextFn = int (*)(void*, void*, int, int*);
using QueryExtensionsFn = const char* (*)(void*, int);
using CopySubBufferFn = void (*)(void*, unsigned long, int, int, int, int);
using GetGeometryFn = int (*)(void*, unsigned long, unsigned long*, int*, int*, unsigned*, unsigned*, unsigned*,
                              unsigned*);

// Looks up the sub-buffer copy once: only on SDL's OpenGL renderer over a software GL driver under X, where a
// swap is the driver writing the whole window out again, and where the screen does not wait for vsync anyway.
bool lookUpSubBuffer(SDL_Renderer* renderer, RestState& r) {
    if (r.subTried) return r.subCopy != nullptr;
    r.subTried = true;
    SDL_RendererInfo info;
    const char* video = SDL_GetCurrentVideoDriver();
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name) != "opengl" || video == nullptr ||
        std::string_view(video) != "x11" || SDL_GL_GetCurrentContext() == nullptr)
        return false;
    const auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    const std::string_view driver = name != nullptr ? reinterpret_cast<const char*>(name) : "";
    if (driver.find("llvmpipe") == std::string_view::npos && driver.find("softpipe") == std::string_view::npos &&
        driver.find("Software Rasterizer") == std::string_view::npos)
        return false;
    const auto display = reinterpret_cast<CurrentDisplayFn>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    const auto context = reinterpret_cast<CurrentContextFn>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    const auto queryContext = reinterpret_cast<QueryContextFn>(SDL_GL_GetProcAddress("glXQueryContext"));
    const auto extensions = reinterpret_cast<QueryExtensionsFn>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    void* const copy = SDL_GL_GetProcAddress("glXCopySubBufferMESA");
    void* const drawable = SDL_GL_GetProcAddress("glXGetCurrentDrawable");
    // The X library is SDL's own, already loaded: the handle is kept for the life of the process.
    static void* const x11 = SDL_LoadObject("libX11.so.6");
    void* const geometry = x11 != nullptr ? SDL_LoadFunction(x11, "XGetGeometry") : nullptr;
    if (display == nullptr || context == nullptr || queryContext == nullptr || extensions == nullptr ||
        copy == nullptr || drawable == nullptr || geometry == nullptr || display() == nullptr || context() == nullptr)
        return false;
    constexpr int kGlxScreen = 0x800C;
    int screen = 0;
    if (queryContext(display(), context(), kGlxScreen, &screen) != 0) return false;
    const char* list = extensions(display(), screen);
    if (list == nullptr || (" " + std::string(list) + " ").find(" GLX_MESA_copy_sub_buffer ") == std::string::npos)
        return false;
    r.subCopy = copy;
    r.subDisplay = reinterpret_cast<void*>(display);
    r.subDrawable = drawable;
    r.subGeometry = geometry;
    return true;
}

// Whether the X server's window is `out` in size. The driver sizes its back buffer by the server's window
// at the first drawing after a swap, and a copy from outside that buffer is an X error that ends the
// program. SDL's size can be another: a fullscreen request that no window manager carried out leaves SDL
// with the screen's size and the server with the window's own.
bool serverWindowIs(const RestState& r, const platform::Size& out) {
    void* const display = reinterpret_cast<CurrentDisplayFn>(r.subDisplay)();
    const unsigned long drawable = reinterpret_cast<CurrentDrawableFn>(r.subDrawable)();
    unsigned long root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (display == nullptr || drawable == 0 ||
        reinterpret_cast<GetGeometryFn>(r.subGeometry)(display, drawable, &root, &x, &y, &w, &h, &border, &depth) == 0)
        return false;
    return static_cast<int64_t>(w) == out.w && static_cast<int64_t>(h) == out.h;
}

// The same over a software GL driver: a swap has the driver shade a copy of the whole canvas into the back
// buffer and write all of the window out, sixty times a second. Instead the changed parts go into the back buffer,
// and the driver copies only them to the screen; the back buffer then still holds the whole frame. After a
// swap it holds nothing to build on, and the whole canvas goes in and out once.
bool presentPartsGl(SDL_Renderer* renderer, SDL_Texture* canvas, const CanvasPlacement& p,
                    const std::vector<SDL_Rect>& parts, RestState& r, const std::function<void()>& beforeShow) {
    int tw = 0, th = 0;
    if (!lookUpSubBuffer(renderer, r) || SDL_QueryTexture(canvas, nullptr, nullptr, &tw, &th) != 0 ||
        p.w != static_cast<float>(tw) || p.h != static_cast<float>(th) || p.x != std::floor(p.x) ||
        p.y != std::floor(p.y) || p.x < 0.0f || p.y < 0.0f)
        return false;
    const platform::Size out = platform::outputSize(renderer);
    int ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(SDL_RenderGetWindow(renderer), &ww, &wh);
    if (ww != out.w || wh != out.h || !serverWindowIs(r, out)) return false;
    const int ox = static_cast<int>(p.x), oy = static_cast<int>(p.y);
    std::vector<SDL_Rect> sent;
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    if (r.backHeld) {
        // Each copy to the screen is a round trip to the X server, and costs the same for a few pixels as for
        // many: the one box around every part goes, which holds the frame on screen where no part is.
        SDL_Rect box{0, 0, 0, 0};
        for (const SDL_Rect& part : parts) {
            const SDL_Rect to{part.x + ox, part.y + oy, part.w, part.h};
            SDL_RenderCopy(renderer, canvas, &part, &to);
            if (box.w == 0) box = to;
            else SDL_UnionRect(&box, &to, &box);
        }
        sent.push_back(box);
    } else {
        if (ox > 0 || oy > 0 || tw < out.w || th < out.h) SDL_RenderClear(renderer);
        const SDL_Rect to{ox, oy, tw, th};
        SDL_RenderCopy(renderer, canvas, nullptr, &to);
        sent.push_back(SDL_Rect{0, 0, out.w, out.h});
    }
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_BLEND);
    beforeShow();
    // A back buffer sized since the swap was sized between the two looks at the window: the same size both
    // times, the buffer has it. Otherwise the frame goes out whole by a swap, over what went in here.
    if (!serverWindowIs(r, out)) return false;
    void* const display = reinterpret_cast<CurrentDisplayFn>(r.subDisplay)();
    const unsigned long drawable = reinterpret_cast<CurrentDrawableFn>(r.subDrawable)();
    // GLX counts rows from the bottom.
    for (const SDL_Rect& rect : sent)
        reinterpret_cast<CopySubBufferFn>(r.subCopy)(display, drawable, rect.x, out.h - rect.y - rect.h, rect.w, rect.h);
    r.backHeld = true;
    return true;
}

}  // namespace

namespace canvas_detail {

bool softwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Texture* makeTargetTexture(SDL_Renderer* renderer, int32_t w, int32_t h, Uint32 format) {
    if (renderer == nullptr) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, std::max(1, w), std::max(1, h));
    if (t == nullptr) return nullptr;
    // SDL2 textures start with blend mode none; the canvas's own are pinned to nearest scaling.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

}  // namespace canvas_detail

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

bool Canvas::shortcuts() const {
    if (!fastPaths || renderer == nullptr) return false;
    if (polygons == nullptr) return softwareRenderer(renderer);
    if (polygons->softwareFor != renderer) {
        polygons->software = softwareRenderer(renderer);
        polygons->softwareFor = renderer;
    }
    return polygons->software;
}

void Canvas::flush() {
    if (polygons != nullptr) settleGlowsBeforeFlush();
    if (polygons != nullptr) knownFlush(*polygons);
    // Flushing draws nothing new: a keyed frame stays keyed, and a held one is drawn.
    if (deferring()) leaveRest();
    if (polygons != nullptr && !polygons->shapes.keep) sendShapes();
    payOwedClear(renderer, polygons.get());
    if (polygons != nullptr && polygons->holding) stopHolding();
    if (polygons != nullptr) polygons->fresh = nullptr;
    if (polygons != nullptr && polygons->shadowClean && renderer != nullptr &&
        SDL_GetRenderTarget(renderer) == shadowLayer)
        polygons->shadowClean = false;  // something other than a polygon is drawn into the shadow layer
    if (polygons != nullptr && polygons->shadow.drawing && !polygons->shadow.polygon && renderer != nullptr &&
        SDL_GetRenderTarget(renderer) == shadowLayer)
        polygons->shadow.whole = true;  // its cells no longer say where the layer's pixels are
    if (polygons == nullptr || !polygons->keep) sendPolygons();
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
    if (shortcuts()) knownCleared(renderer, *polygons, clear);
}

void Canvas::forgetRepeat() {
    if (polygons == nullptr) return;
    polygons->last.target = nullptr;
    polygons->last.drawing.clear();
    polygons->seen.target = nullptr;
    polygons->seen.drawing.clear();
    polygons->ground.target = nullptr;
    polygons->ground.drawing.clear();
    polygons->memory.base.layer = nullptr;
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
    if (points != nullptr) {
        std::vector<std::vector<Vec2>>& spare = polygons->spareCorners;
        if (!spare.empty()) {
            held.points = std::move(spare.back());
            spare.pop_back();
        }
        held.points.assign(points->begin(), points->end());
    }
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
    if (comparing()) leaveRest();
    if (polygons != nullptr && polygons->kept) sendPolygons();  // as the drawing it was kept past would have
    if (!fastPaths || renderer == nullptr || polygons == nullptr || polygons->holding || polygons->pending) return;
    SDL_Texture* current = SDL_GetRenderTarget(renderer);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    if (current == nullptr || polygons->fresh != current || mode != SDL_BLENDMODE_BLEND) return;
    PolygonBatch::Repeat& now = polygons->now;
    now.target = current;
    now.clear = polygons->freshColour;
    SDL_RenderGetScale(renderer, &now.sx, &now.sy);
    polygons->dropHeld(now.drawing);
    polygons->holding = true;
}

namespace {

// A held draw's box in canvas units (a polygon's or line's around its points).
Rect heldBox(const PolygonBatch::Held& h) {
    if (h.kind == DrawKind::Sprite || h.kind == DrawKind::Fill) {
        const float x0 = std::min(h.dst[0], h.dst[0] + h.dst[2]), y0 = std::min(h.dst[1], h.dst[1] + h.dst[3]);
        return {x0, y0, std::fabs(h.dst[2]), std::fabs(h.dst[3])};
    }
    if (h.points.empty()) return {};
    float x0 = h.points[0].x, y0 = h.points[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : h.points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool inside(const Rect& box, const Rect& r) {
    return box.x >= r.x && box.y >= r.y && box.x + box.w <= r.x + r.w && box.y + box.h <= r.y + r.h;
}

// Whether the box comes within a pixel of the rectangle, whatever way its corners are rounded.
bool nearby(const Rect& box, const Rect& r) {
    return box.x <= r.x + r.w + 1 && box.y <= r.y + r.h + 1 && box.x + box.w >= r.x - 1 && box.y + box.h >= r.y - 1;
}

}  // namespace

void Canvas::drawHeldAt(std::size_t i) {
    const PolygonBatch::Held& h = polygons->now.drawing[i];
    if (h.kind == DrawKind::Sprite) {
        flushBeforeShape(gathersShapes());
        blitSprite(h.texture, h.src, h.dst, h.alpha, h.color);
    } else if (h.kind == DrawKind::Fill) {
        fillRect(h.dst[0], h.dst[1], h.dst[2], h.dst[3], h.color);
    } else if (h.kind == DrawKind::Polygon) {
        fillPolygon(h.points, h.color);
    } else {
        drawPolyline(h.points, h.color);
    }
}

// Draws the held pass for real, unrecorded: its records were made when it was held.
void Canvas::drawHeld(const Rect* skipInside) {
    DrawRecorder* const keptRecorder = recorder;
    recorder = nullptr;
    for (std::size_t i = 0; i < polygons->now.drawing.size(); ++i) {
        if (skipInside != nullptr && inside(heldBox(polygons->now.drawing[i]), *skipInside)) continue;
        drawHeldAt(i);
    }
    recorder = keptRecorder;
}

void Canvas::stopHolding() {
    PolygonBatch& b = *polygons;
    b.holding = false;
    if (b.ground.holding) {
        // Held in the layer's coordinates: the caller draws the pass again for the view.
        b.ground.holding = false;
        b.ground.spoiled = true;
        polygons->dropHeld(b.now.drawing);
        return;
    }
    // A repeatable pass holds its draws from a target just cleared, on which nothing was drawn since.
    const bool onCleared = !b.cover.active && b.fresh != nullptr && b.fresh == b.now.target &&
                           SDL_GetRenderTarget(renderer) == b.now.target;
    if (!onCleared || !drawHeldInMemory(b.freshColour, true)) drawHeld();
    if (b.cover.active) {
        // Drawn as it came; the pass keeps no picture this time.
        b.cover.active = false;
        b.cover.valid = false;
        polygons->dropHeld(b.now.drawing);
    }
}

bool Canvas::coverHolding() const { return polygons != nullptr && polygons->cover.active; }

void Canvas::beginCoveredPass(const Rect& cover) {
    if (comparing()) leaveRest();
    if ((!gathersShapes() && !shortcuts()) || polygons == nullptr || polygons->holding || recorder != nullptr) return;
    SDL_Texture* current = SDL_GetRenderTarget(renderer);
    if (current == nullptr || SDL_RenderIsClipEnabled(renderer)) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(current, nullptr, nullptr, &tw, &th);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const float x0 = cover.x * sx, y0 = cover.y * sy, x1 = (cover.x + cover.w) * sx, y1 = (cover.y + cover.h) * sy;
    if (x0 != 0.0f || x1 != static_cast<float>(tw) || y1 != static_cast<float>(th) || y0 != std::floor(y0) ||
        !(y0 > 0.0f && y0 < y1))
        return;
    flush();
    PolygonBatch& b = *polygons;
    PolygonBatch::Cover& c = b.cover;
    c.active = true;
    c.rect = {0, static_cast<int>(y0), tw, th - static_cast<int>(y0)};
    c.logical = cover;
    b.now.target = current;
    b.now.sx = sx;
    b.now.sy = sy;
    polygons->dropHeld(b.now.drawing);
    b.holding = true;
}

void Canvas::endCoveredPass() {
    if (comparing()) leaveRest();
    if (polygons == nullptr || !polygons->cover.active) return;
    PolygonBatch& b = *polygons;
    PolygonBatch::Cover& c = b.cover;
    c.active = false;
    b.holding = false;
    std::vector<PolygonBatch::Held>& drawing = b.now.drawing;
    // The covered part's pixels follow from the drawing alone only when nothing reaches it before an
    // opaque fill over all of it.
    bool covered = false;
    for (const PolygonBatch::Held& h : drawing) {
        if (!nearby(heldBox(h), c.logical)) continue;
        covered = h.kind == DrawKind::Fill && h.color.a() == 255 && inside(c.logical, heldBox(h));
        // An opaque sprite hides it as well; once seen to, it does while the drawing is the same.
        if (h.kind == DrawKind::Sprite && inside(c.logical, heldBox(h)))
            covered = (c.valid && c.drawing == drawing) || spriteHidesCover(renderer, shortcuts(), b, h);
        break;
    }
    SDL_Texture* const target = b.now.target;
    if (covered && c.valid && c.target == target && c.sx == b.now.sx && c.sy == b.now.sy &&
        c.lastRect.y == c.rect.y && c.lastRect.w == c.rect.w && c.lastRect.h == c.rect.h && c.drawing == drawing) {
        flush();
        ++coverRepeats;
        if (shortcuts()) return redrawAboveCover();
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        if (!copyByGl(renderer, b, c.image, SDL_Rect{0, 0, c.rect.w, c.rect.h}, target, c.rect.x, c.rect.y)) {
            const PlainCopy plain(c.image);
            SDL_RenderCopy(renderer, c.image, nullptr, &c.rect);
        }
        // Whatever lies wholly in the covered part would be clipped away: it is not drawn at all.
        const SDL_Rect above{0, 0, c.rect.w, c.rect.y};
        SDL_RenderSetClipRect(renderer, &above);
        SDL_RenderSetScale(renderer, b.now.sx, b.now.sy);
        drawHeld(&c.logical);
        flush();
        SDL_RenderSetClipRect(renderer, nullptr);
        polygons->dropHeld(drawing);
        return;
    }
    drawHeld();
    flush();
    c.valid = false;
    if (covered) {
        int iw = 0, ih = 0;
        Uint32 format = 0, imageFormat = 0;
        SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
        if (c.image != nullptr) SDL_QueryTexture(c.image, &imageFormat, nullptr, &iw, &ih);
        if (c.image == nullptr || iw != c.rect.w || ih != c.rect.h || imageFormat != format) {
            destroy(c.image);
            c.image = makeTargetTexture(renderer, c.rect.w, c.rect.h, format);
        }
        if (c.image != nullptr) {
            float sx = 1.0f, sy = 1.0f;
            SDL_RenderGetScale(renderer, &sx, &sy);
            if (!copyByGl(renderer, b, target, c.rect, c.image, 0, 0)) {
                const PlainCopy plain(target);
                SDL_SetRenderTarget(renderer, c.image);
                SDL_RenderCopy(renderer, target, &c.rect, nullptr);
                SDL_SetRenderTarget(renderer, target);
            }
            SDL_RenderSetScale(renderer, sx, sy);
            c.valid = true;
            c.target = target;
            c.sx = b.now.sx;
            c.sy = b.now.sy;
            c.lastRect = c.rect;
            c.drawing = std::move(drawing);
        }
    }
    polygons->dropHeld(drawing);
}

void Canvas::plainCopyOver(SDL_Texture* from, const SDL_Rect& src, SDL_Texture* to) {
    sendShapes();
    if (SDL_GetRenderTarget(renderer) != to) SDL_SetRenderTarget(renderer, to);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    int tw = 0, th = 0;
    SDL_QueryTexture(to, nullptr, nullptr, &tw, &th);
    if (fastPaths && src.w == tw && src.h == th && copyByGl(renderer, *polygons, from, src, to, 0, 0)) return;
    const PlainCopy plain(from);
    SDL_RenderCopy(renderer, from, &src, nullptr);
}

void Canvas::endRepeatable() {
    if (comparing()) leaveRest();
    if (polygons == nullptr || !polygons->holding) return;
    PolygonBatch& b = *polygons;
    PolygonBatch::Repeat& now = b.now;
    PolygonBatch::Repeat& last = b.last;
    const auto copyWhole = [&](SDL_Texture* from, SDL_Texture* to) {
        int w = 0, h = 0;
        SDL_QueryTexture(from, nullptr, nullptr, &w, &h);
        plainCopyOver(from, SDL_Rect{0, 0, w, h}, to);
    };
    if (last.image != nullptr && last.target == now.target && last.clear == now.clear && last.sx == now.sx &&
        last.sy == now.sy && last.drawing == now.drawing) {
        b.holding = false;
        b.fresh = nullptr;
        if (b.owedClear == now.target) b.owedClear = nullptr;  // every pixel is copied over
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
        polygons->dropHeld(now.drawing);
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
    polygons->dropHeld(last.drawing);
    if (last.image == nullptr) return;
    copyWhole(now.target, last.image);
    SDL_SetRenderTarget(renderer, now.target);
    SDL_RenderSetScale(renderer, now.sx, now.sy);
    last.target = now.target;
    last.clear = now.clear;
    last.sx = now.sx;
    last.sy = now.sy;
    last.drawing = std::move(now.drawing);
    polygons->dropHeld(now.drawing);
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
    if (comparing()) leaveRest();
    if (polygons != nullptr && polygons->kept) sendPolygons();  // as the drawing it was kept past would have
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
    polygons->dropHeld(now.drawing);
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
    if (comparing()) leaveRest();
    if (polygons != nullptr) polygons->ground.extra = extra;
}

void Canvas::markGroundViewPoints(const std::vector<Vec2>& points) {
    if (comparing()) leaveRest();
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
            // lands differently from one cut by the layer's, unless its pixels come out alike however it is cut.
            if (g.software && scaled && !inside && !apart &&
                !cutsAlike(h.texture, h.src, h.dst, sx, sy, h.alpha, h.color))
                return false;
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
    if (comparing()) leaveRest();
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
        polygons->dropHeld(now.drawing);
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
        b.memory.base.layer = nullptr;
        if (g.layer == nullptr) {
            polygons->dropHeld(now.drawing);
            return false;
        }
    }
    // The view's part is copied over every pixel of the target.
    if (b.owedClear == now.target) b.owedClear = nullptr;
    if (g.target != now.target || g.clear != now.clear || g.sx != now.sx || g.sy != now.sy || g.drawing != now.drawing) {
        // The layer holds this very pass but for some of its draws.
        const bool samePass = g.target == now.target && g.clear == now.clear && g.sx == now.sx && g.sy == now.sy;
        g.target = nullptr;
        SDL_SetRenderTarget(renderer, g.layer);
        SDL_RenderSetScale(renderer, now.sx, now.sy);
        setDrawColor(renderer, now.clear);
        // The draws whose corners follow the view change as it walks: the pixels of those before them are kept.
        std::size_t keepFrom = 0;
        while (keepFrom < g.views.size() && g.views[keepFrom].empty()) ++keepFrom;
        const bool patched = samePass && keepFrom < now.drawing.size() && patchGroundLayer(keepFrom);
        if (!patched && !drawHeldInMemory(now.clear, false, keepFrom < now.drawing.size() ? keepFrom : 0)) {
            SDL_RenderClear(renderer);
            drawHeld();
        }
        flush();
        g.target = now.target;
        g.clear = now.clear;
        g.sx = now.sx;
        g.sy = now.sy;
        g.drawing = std::move(now.drawing);
    }
    polygons->dropHeld(now.drawing);
    plainCopyOver(g.layer,
                  SDL_Rect{static_cast<int>(g.viewX * now.sx), static_cast<int>(g.viewY * now.sy),
                           static_cast<int>(static_cast<float>(g.vw) * now.sx),
                           static_cast<int>(static_cast<float>(g.vh) * now.sy)},
                  now.target);
    SDL_RenderSetScale(renderer, now.sx, now.sy);
    b.fresh = nullptr;
    return true;
}

// ---- Construction ----

Canvas::Canvas(SDL_Renderer* rendererIn, int32_t w, int32_t h, bool hiResIn) : hiRes(hiResIn), renderer(rendererIn) {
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
    if (rest != nullptr) destroy(rest->base);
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
    if (comparing()) leaveRest();
    flush();
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (canvasTexture != nullptr && w == width && h == height) return;
    destroyTarget(polygons.get(), shadowLayer);
    width = w;
    height = h;
    targetWidth = w;
    targetHeight = h;
    canvasFactor = wantedCanvasFactor();
    makeCanvasTexture(canvasFactor);
}

int32_t Canvas::wantedCanvasFactor() const {
    const platform::Size out = platform::outputSize(renderer);
    const float s = snappedScale(out.w, out.h, width, height);
    return hiRes && static_cast<int32_t>(std::floor(static_cast<float>(width) * s)) / width >= 2 ? 2 : 1;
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
    if (comparing()) leaveRest();
    flush();
    if (renderer == nullptr) return;
    SDL_SetRenderTarget(renderer, texture);
    applyTargetScale(texture);
}

void Canvas::selectWindow() {
    if (comparing()) leaveRest();
    flush();
    if (renderer == nullptr) return;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
}

void Canvas::beginFrame(Color clear) {
    flush();
    const int32_t wanted = wantedCanvasFactor();
    if (wanted != canvasFactor && canvasTexture != nullptr) {
        makeCanvasTexture(wanted);
        canvasFactor = wanted;
        forgetRest();
    }
    worldScale = 0;
    menuFrame = false;
    drawScale = canvasFactor;
    target = canvasTexture;
    targetWidth = width;
    targetHeight = height;
    if (renderer == nullptr) return;
    RestState& r = held();
    r.mode = RestState::Mode::Off;
    r.calls.clear();
    r.points.clear();
    r.texts.clear();
    r.key.clear();
    r.ends.clear();
    r.pieces.clear();
    if (resting && recorder == nullptr && canvasTexture != nullptr && r.presented)
        r.mode = r.shown && !r.differed ? RestState::Mode::Held : RestState::Mode::Keyed;
    r.presented = false;
    if (r.mode == RestState::Mode::Off) return beginFrameDraw(clear);
    r.pixelFills = softwareRenderer(renderer);
    keyBytes(r.key, 'B', clear, canvasFactor);
    r.clear = clear;
    keyPiece(Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    if (r.mode == RestState::Mode::Held) {
        HeldCall& call = r.calls.emplace_back();
        call.kind = HeldCall::Kind::Begin;
        call.color = clear;
        return;
    }
    beginFrameDraw(clear);
}

void Canvas::beginFrameDraw(Color clear) {
    SDL_SetRenderTarget(renderer, canvasTexture);
    SDL_RenderSetScale(renderer, static_cast<float>(canvasFactor), static_cast<float>(canvasFactor));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    setDrawColor(renderer, clear);
    if (fastPaths && !shortcuts()) {
        batch().owedClear = canvasTexture;
        polygons->owedColour = clear;
    } else {
        SDL_RenderClear(renderer);
    }
    markFresh(clear);
}

// ---- Frames at rest ----

bool Canvas::comparing() const { return rest != nullptr && rest->mode != RestState::Mode::Off; }

bool Canvas::deferring() const { return rest != nullptr && rest->mode == RestState::Mode::Held; }

RestState& Canvas::held() {
    if (!rest) rest = std::make_unique<RestState>();
    return *rest;
}

void Canvas::forgetRest() {
    if (rest != nullptr) rest->shown = false;
    if (rest != nullptr) rest->backHeld = false;
    if (rest != nullptr) rest->baseCalls = 0;
}

void Canvas::leaveRest() {
    RestState& r = held();
    const bool wasHeld = r.mode == RestState::Mode::Held;
    r.mode = RestState::Mode::Off;
    r.key.clear();
    r.ends.clear();
    r.pieces.clear();
    if (!wasHeld) return;
    // Moved out first: the calls are the canvas's own drawing, which must not find them held again.
    std::vector<HeldCall> calls = std::move(r.calls);
    r.calls.clear();
    for (const HeldCall& call : calls) drawHeldCall(call);
    r.calls.swap(calls);  // its room, for the next frame held
    r.calls.clear();
}

void Canvas::drawHeldCall(const HeldCall& c) {
    using K = HeldCall::Kind;
    const RestState& r = *rest;
    switch (c.kind) {
        case K::Begin: return beginFrameDraw(c.color);
        case K::Fill: return fillRect(c.x, c.y, c.w, c.h, c.color);
        case K::Outline: return drawRect(c.x, c.y, c.w, c.h, c.color);
        case K::Polygon:
        case K::Line: {
            static thread_local std::vector<Vec2> corners;
            corners.assign(r.points.begin() + c.from, r.points.begin() + c.from + c.count);
            if (c.kind == K::Polygon) fillPolygon(corners, c.color);
            else drawPolyline(corners, c.color);
            return;
        }
        case K::Sprite:
        case K::SpriteScaled: {
            Sprite sprite;
            sprite.x = c.sprite[0], sprite.y = c.sprite[1], sprite.w = c.sprite[2], sprite.h = c.sprite[3];
            sprite.anchorX = c.sprite[4], sprite.anchorY = c.sprite[5], sprite.page = c.sprite[6];
            sprite.detail = c.sprite[7];
            const SpriteAtlas& atlas = *static_cast<const SpriteAtlas*>(c.source);
            if (c.kind == K::Sprite) drawSprite(atlas, sprite, c.x, c.y, c.alpha, c.color);
            else drawSpriteScaled(atlas, sprite, c.x, c.y, c.scale, c.color);
            return;
        }
        case K::Text:
            drawText(*static_cast<const Font*>(c.source), c.x, c.y, std::string_view(r.texts).substr(c.from, c.count),
                     c.color);
            return;
    }
}

void Canvas::keyPiece(const Rect& box, int32_t step, int32_t pad) {
    RestState& r = *rest;
    r.ends.push_back(static_cast<uint32_t>(r.key.size()));
    RestState::Piece piece;
    const float f = static_cast<float>(canvasFactor);
    const float x0 = std::min(box.x, box.x + box.w) * f, x1 = std::max(box.x, box.x + box.w) * f;
    const float y0 = std::min(box.y, box.y + box.h) * f, y1 = std::max(box.y, box.y + box.h) * f;
    constexpr float kFar = 1.0e6f;
    if (!(std::fabs(x0) < kFar && std::fabs(x1) < kFar && std::fabs(y0) < kFar && std::fabs(y1) < kFar)) {
        // Nowhere to be sure of: all of the canvas, and only a frame drawn whole gives its pixels.
        piece = {-1, -1, width * canvasFactor + 1, height * canvasFactor + 1, -1};
    } else {
        piece.x0 = static_cast<int>(std::floor(x0)) - pad;
        piece.y0 = static_cast<int>(std::floor(y0)) - pad;
        piece.x1 = static_cast<int>(std::ceil(x1)) + pad;
        piece.y1 = static_cast<int>(std::ceil(y1)) + pad;
        piece.step = step;
    }
    r.pieces.push_back(piece);
}

void Canvas::keyCopy(const float* dst, int32_t srcW, int32_t srcH) {
    int32_t step = 0;
    if (softwareRenderer(renderer)) {
        // SDL's software copy truncates the scaled corner and size; a stretch by a whole factor the same both
        // ways cut on whole source pixels gives the pixels of the whole copy, any other only when whole.
        const float f = static_cast<float>(canvasFactor);
        const float x = dst[0] * f, y = dst[1] * f, w = dst[2] * f, h = dst[3] * f;
        const bool whole = x == std::floor(x) && y == std::floor(y) && w == std::floor(w) && h == std::floor(h) &&
                           std::fabs(x) < 1.0e6f && std::fabs(y) < 1.0e6f && w >= 0.0f && h >= 0.0f && w < 1.0e6f &&
                           h < 1.0e6f;
        const int32_t pw = whole ? static_cast<int32_t>(w) : 0, ph = whole ? static_cast<int32_t>(h) : 0;
        step = -1;
        if (whole && srcW > 0 && srcH > 0 && pw % srcW == 0 && ph % srcH == 0 && pw / srcW == ph / srcH &&
            pw / srcW >= 1)
            step = pw / srcW == 1 ? 0 : pw / srcW;
    }
    keyPiece(Rect{dst[0], dst[1], dst[2], dst[3]}, step, 0);
}

namespace {

// The patch's grain. On the software renderer fine enough that a drifting speck's part is little more than
// the speck, and a multiple of the stretches the menus' art is drawn at (a copy stretched 2 or 4 times from
// an even corner is cut on its own pixels); elsewhere each part drawn costs the GL driver a pass of its own,
// and fewer, larger parts cost less.
constexpr int kSoftwarePatchTile = 4;
constexpr int kPatchTile = 16;

bool meets(const RestState::Piece& p, const SDL_Rect& r) {
    return p.x0 < r.x + r.w && p.x1 > r.x && p.y0 < r.y + r.h && p.y1 > r.y;
}

// Whether the piece, drawn under the clip `r`, gives the pixels inside `r` that it gives drawn whole.
bool clipExact(const RestState::Piece& p, const SDL_Rect& r, int w, int h) {
    const int x0 = std::max(p.x0, 0), y0 = std::max(p.y0, 0), x1 = std::min(p.x1, w), y1 = std::min(p.y1, h);
    if (p.step == 0 || (x0 >= r.x && y0 >= r.y && x1 <= r.x + r.w && y1 <= r.y + r.h)) return true;
    if (p.step < 0) return false;
    // A clip edge inside the copy cuts it between source pixels.
    const auto cut = [&](int edge, int lo, int hi, int origin) { return edge <= lo || edge >= hi || (edge - origin) % p.step == 0; };
    return cut(r.x, x0, x1, p.x0) && cut(r.x + r.w, x0, x1, p.x0) && cut(r.y, y0, y1, p.y0) && cut(r.y + r.h, y0, y1, p.y0);
}

}  // namespace

bool Canvas::patchRects(std::vector<SDL_Rect>& rects, std::size_t& head) {
    RestState& r = *rest;
    const std::size_t n = r.ends.size(), m = r.shownEnds.size();
    if (n == 0 || m == 0 || r.pieces.size() != n || r.shownPieces.size() != m || r.calls.size() != n) return false;
    const std::string_view now(r.key), shown(r.shownKey);
    const auto part = [](std::string_view key, const std::vector<uint32_t>& ends, std::size_t i) {
        const uint32_t from = i == 0 ? 0 : ends[i - 1];
        return key.substr(from, ends[i] - from);
    };
    // The frame's start and present's part (window, scale, layers) must be the same.
    if (part(now, r.ends, 0) != part(shown, r.shownEnds, 0) || now.substr(r.ends.back()) != shown.substr(r.shownEnds.back()))
        return false;
    // The calls of the two frames paired in order where their bytes agree, a few left out of either side where
    // that lets the next ones pair. A pixel that no unpaired call reaches gets the same calls in the same order
    // in both frames, so the same value: only the unpaired calls' pieces can differ, and a call that stands
    // still while others move around it costs nothing.
    constexpr std::size_t kLookAhead = 8;
    std::vector<uint8_t>& nowPaired = r.nowPaired;
    std::vector<uint8_t>& shownPaired = r.shownPaired;
    nowPaired.assign(n, 0);
    shownPaired.assign(m, 0);
    nowPaired[0] = shownPaired[0] = 1;
    head = n;
    std::size_t i = 1, j = 1;
    while (i < n && j < m) {
        if (part(now, r.ends, i) == part(shown, r.shownEnds, j)) {
            nowPaired[i++] = shownPaired[j++] = 1;
            continue;
        }
        head = std::min(head, i);
        std::size_t skipNow = 0, skipShown = 0;
        for (std::size_t d = 1; d <= kLookAhead && skipNow + skipShown == 0; ++d) {
            if (i + d < n && part(now, r.ends, i + d) == part(shown, r.shownEnds, j)) skipNow = d;
            else if (j + d < m && part(now, r.ends, i) == part(shown, r.shownEnds, j + d)) skipShown = d;
        }
        if (skipNow + skipShown == 0) skipNow = skipShown = 1;
        i += skipNow;
        j += skipShown;
    }
    // Calls one frame has past the other's last are unpaired too.
    if (i < n || j < m) head = std::min(head, i);
    head = std::max<std::size_t>(std::min(head, n), 1);
    const int w = width * canvasFactor, h = height * canvasFactor;
    const int tile = r.pixelFills ? kSoftwarePatchTile : kPatchTile;
    const int cols = ceilDiv(w, tile), rows = ceilDiv(h, tile);
    std::vector<uint8_t>& tiles = r.tiles;
    const std::size_t cells = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    if (tiles.size() != cells || r.tileCols != cols) {
        tiles.assign(cells, 0);
    } else {
        // Only where the last patch marked any: the rest was left clear.
        const int* box = r.tileBox;
        for (int y = box[1]; y < box[3]; ++y)
            std::fill_n(tiles.begin() + static_cast<std::ptrdiff_t>(y * cols + box[0]), box[2] - box[0], uint8_t{0});
    }
    r.tileCols = cols;
    // The rows holding marked tiles, and the columns they lie in: the runs are looked for there only.
    int& colFrom = r.tileBox[0];
    int& rowFrom = r.tileBox[1];
    int& colTo = r.tileBox[2];
    int& rowTo = r.tileBox[3];
    rowFrom = rows, rowTo = 0, colFrom = cols, colTo = 0;
    const auto mark = [&](const RestState::Piece& p) {
        const int c0 = std::max(p.x0, 0) / tile, r0 = std::max(p.y0, 0) / tile;
        const int c1 = std::min(ceilDiv(std::min(p.x1, w), tile), cols);
        const int r1 = std::min(ceilDiv(std::min(p.y1, h), tile), rows);
        if (c0 >= c1 || r0 >= r1) return;
        rowFrom = std::min(rowFrom, r0), rowTo = std::max(rowTo, r1);
        colFrom = std::min(colFrom, c0), colTo = std::max(colTo, c1);
        for (int y = r0; y < r1; ++y)
            std::fill_n(tiles.begin() + static_cast<std::ptrdiff_t>(y * cols + c0), c1 - c0, uint8_t{1});
    };
    // What the unpaired calls drew on screen and will draw now.
    for (std::size_t k = 1; k < m; ++k)
        if (shownPaired[k] == 0) mark(r.shownPieces[k]);
    for (std::size_t k = 1; k < n; ++k)
        if (nowPaired[k] == 0) mark(r.pieces[k]);
    for (int round = 0; round < 4; ++round) {
        // Each row's runs of tiles, joined with the same run of the row above.
        rects.clear();
        std::vector<std::size_t> open, next;
        long area = 0;
        for (int y = rowFrom; y < rowTo; ++y) {
            next.clear();
            const int top = y * tile, bottom = std::min(top + tile, h);
            const uint8_t* row = &tiles[static_cast<std::size_t>(y * cols)];
            for (int x = colFrom; x < colTo;) {
                if (row[x] == 0) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < colTo && row[end] != 0) ++end;
                const SDL_Rect run{x * tile, top, std::min(end * tile, w) - x * tile, bottom - top};
                area += static_cast<long>(run.w) * run.h;
                const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t k) {
                    return rects[k].x == run.x && rects[k].w == run.w;
                });
                if (above != open.end()) {
                    rects[*above].h += run.h;
                    next.push_back(*above);
                    open.erase(above);
                } else {
                    next.push_back(rects.size());
                    rects.push_back(run);
                }
                x = end;
            }
            open.swap(next);
        }
        // Nothing the unpaired calls draw lands on the canvas: the frame on screen is this one.
        if (rects.empty()) return true;
        // Past about half of the canvas, drawing it whole costs less.
        if (area * 2 > static_cast<long>(w) * h) return false;
        bool grew = false;
        for (std::size_t k = 1; k < n; ++k) {
            const RestState::Piece& p = r.pieces[k];
            if (p.step == 0) continue;
            for (const SDL_Rect& rect : rects) {
                if (!meets(p, rect) || clipExact(p, rect, w, h)) continue;
                mark(p);
                grew = true;
                break;
            }
        }
        if (!grew) return true;
    }
    return false;
}

std::size_t Canvas::keepBase(std::size_t head) {
    RestState& r = *rest;
    const std::vector<HeldCall>& calls = r.calls;
    // With nothing but the clear before the first change there is nothing to keep.
    if (head < 2 || head > calls.size() || head > r.ends.size() || softwareRenderer(renderer)) return 0;
    int cw = 0, ch = 0, bw = -1, bh = -1;
    Uint32 format = 0;
    if (SDL_QueryTexture(canvasTexture, &format, nullptr, &cw, &ch) != 0) return 0;
    if (r.base != nullptr) SDL_QueryTexture(r.base, nullptr, nullptr, &bw, &bh);
    const bool fits = r.base != nullptr && bw == cw && bh == ch;
    ++r.sinceBase;
    if (fits && r.baseCalls >= 2 && r.baseCalls <= head && r.baseKey.size() == r.ends[r.baseCalls - 1] &&
        r.key.compare(0, r.baseKey.size(), r.baseKey) == 0)
        return r.baseCalls;
    // A menu whose first calls keep changing would draw them twice a frame: a layer is drawn at most once in
    // a few frames.
    constexpr int kFramesBetweenLayers = 8;
    if (r.baseCalls > 0 && r.sinceBase < kFramesBetweenLayers) return 0;
    r.baseCalls = 0;
    if (!fits) {
        destroyTarget(polygons.get(), r.base);
        r.base = makeTargetTexture(renderer, cw, ch, format);
        if (r.base == nullptr) return 0;
        SDL_SetTextureBlendMode(r.base, SDL_BLENDMODE_NONE);
    }
    // As beginFrame and the frame drawn whole would: the clear, then the calls, the layer standing in for
    // the canvas texture (a backdrop over all of it is a clear there too).
    SDL_SetRenderTarget(renderer, r.base);
    SDL_RenderSetScale(renderer, static_cast<float>(canvasFactor), static_cast<float>(canvasFactor));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    setDrawColor(renderer, r.clear);
    SDL_RenderClear(renderer);
    SDL_Texture* const canvasTarget = std::exchange(target, r.base);
    for (std::size_t i = 1; i < head; ++i) drawHeldCall(calls[i]);
    flush();
    target = canvasTarget;
    r.baseCalls = head;
    r.baseKey.assign(r.key, 0, r.ends[head - 1]);
    r.sinceBase = 0;
    return head;
}

void Canvas::drawPatch(const std::vector<SDL_Rect>& rects, std::size_t head) {
    RestState& r = *rest;
    r.mode = RestState::Mode::Off;
    flush();
    // Drawn while the calls are still held: the frame no longer is, so drawing adds none to them.
    const std::size_t kept = keepBase(head);
    // Moved out, and the frame no longer held: the calls are to draw now.
    std::vector<HeldCall> calls = std::move(r.calls);
    r.calls.clear();
    SDL_SetRenderTarget(renderer, canvasTexture);
    const float f = static_cast<float>(canvasFactor);
    // The software renderer's own shortcuts write pixels past a clip: under one, SDL draws, as it would.
    const bool keptFast = fastPaths;
    if (softwareRenderer(renderer)) fastPaths = false;
    const auto clipTo = [&](const SDL_Rect* rect) {
        flush();
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        SDL_RenderSetClipRect(renderer, rect);
        SDL_RenderSetScale(renderer, f, f);
    };
    if (kept > 0) {
        // Every part starts as the kept layer has it, in one copy.
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        for (const SDL_Rect& rect : rects) SDL_RenderCopy(renderer, r.base, &rect, &rect);
        SDL_RenderSetScale(renderer, f, f);
        // Then the later calls that reach a part, in their order: one lying inside a part is drawn as it is,
        // the others under the clip of each part they meet. No two parts overlap, so each pixel gets
        // each call once, as when the frame is drawn whole.
        const int w = width * canvasFactor, h = height * canvasFactor;
        const auto within = [&](const RestState::Piece& p) {
            const int x0 = std::max(p.x0, 0), y0 = std::max(p.y0, 0), x1 = std::min(p.x1, w), y1 = std::min(p.y1, h);
            return std::any_of(rects.begin(), rects.end(), [&](const SDL_Rect& q) {
                return x0 >= q.x && y0 >= q.y && x1 <= q.x + q.w && y1 <= q.y + q.h;
            });
        };
        enum : uint8_t { kNone, kWhole, kClipped };
        std::vector<uint8_t> way(calls.size(), kNone);
        for (std::size_t i = kept; i < calls.size(); ++i) {
            const RestState::Piece& p = r.pieces[i];
            if (std::any_of(rects.begin(), rects.end(), [&](const SDL_Rect& q) { return meets(p, q); }))
                way[i] = within(p) ? kWhole : kClipped;
        }
        for (std::size_t i = kept; i < calls.size();) {
            if (way[i] == kNone) {
                ++i;
                continue;
            }
            const uint8_t run = way[i];
            std::size_t end = i;
            while (end < calls.size() && (way[end] == kNone || way[end] == run)) ++end;
            if (run == kWhole) {
                for (std::size_t j = i; j < end; ++j)
                    if (way[j] == kWhole) drawHeldCall(calls[j]);
            } else {
                for (const SDL_Rect& rect : rects) {
                    bool clipped = false;
                    for (std::size_t j = i; j < end; ++j) {
                        if (way[j] != kClipped || !meets(r.pieces[j], rect)) continue;
                        if (!clipped) clipTo(&rect);
                        clipped = true;
                        drawHeldCall(calls[j]);
                    }
                }
                clipTo(nullptr);
            }
            i = end;
        }
        flush();
    } else {
        for (const SDL_Rect& rect : rects) {
            clipTo(&rect);
            // What beginFrame's clear leaves there, unless the first drawing there is a backdrop that hides it.
            std::size_t first = 1;
            while (first < calls.size() && !meets(r.pieces[first], rect)) ++first;
            if (first == calls.size() || !r.pieces[first].covers) {
                SDL_RenderSetScale(renderer, 1.0f, 1.0f);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                setDrawColor(renderer, r.clear);
                SDL_RenderFillRect(renderer, &rect);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                SDL_RenderSetScale(renderer, f, f);
            }
            for (std::size_t i = first; i < calls.size(); ++i)
                if (meets(r.pieces[i], rect)) drawHeldCall(calls[i]);
            flush();
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    fastPaths = keptFast;
    r.calls.swap(calls);
    r.calls.clear();
}

void Canvas::beginWorldLayer(Color clear) {
    if (comparing()) leaveRest();
    keptWorldScale = 0;
    // Without a world layer nothing is drawn here, and a target just cleared stays so.
    const bool wasHolding = polygons != nullptr && polygons->holding;
    SDL_Texture* const kept = polygons != nullptr ? polygons->fresh : nullptr;
    SDL_Texture* const owed = polygons != nullptr && !wasHolding ? std::exchange(polygons->owedClear, nullptr) : nullptr;
    flush();
    const auto keep = [&] {
        if (polygons != nullptr && !wasHolding) {
            polygons->fresh = kept;
            polygons->owedClear = owed;
        }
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
        if (worldLayer == nullptr) {
            if (polygons != nullptr) polygons->owedClear = owed;
            payOwedClear(renderer, polygons.get());
            return;
        }
        worldLayerWidth = lw;
        worldLayerHeight = lh;
        worldLayerFactor = factor;
    }
    drawScale = factor;
    if (owed != nullptr && SDL_GetRenderTarget(renderer) != owed) {  // else the clear below covers it
        polygons->owedClear = owed;
        payOwedClear(renderer, polygons.get());
    }
    if (renderer != nullptr) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    worldScale = scale;
    keptWorldScale = scale;
    keptWorldW = out.w;
    keptWorldH = out.h;
    keptWorldWide = wide;
    keptWorldHiRes = hiRes;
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

bool Canvas::beginFrameOverKeptWorld() {
    if (renderer == nullptr || worldLayer == nullptr || keptWorldScale == 0 || wide != keptWorldWide ||
        hiRes != keptWorldHiRes)
        return false;
    const platform::Size out = platform::outputSize(renderer);
    if (out.w != keptWorldW || out.h != keptWorldH) return false;
    // Clear as beginWorldLayer leaves the canvas, for the layer to show through.
    beginFrame(Color{0u});
    worldScale = keptWorldScale;
    return true;
}

void Canvas::selectCanvas() {
    if (comparing()) leaveRest();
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

namespace {

// Rows [first, end) and columns [x0, x1) of the canvas texture.
struct DrawnBand {
    int first = 0, end = 0;
    int x0 = 0, x1 = 0;
};

// The rows of the w x h canvas texture that hold any pixel, as bands of its rows, each as wide as the pixels
// its rows hold; rows apart by a few empty ones share a band, so that the copies stay few. A menu's panel
// then goes through the composite as a box of its own size, not as rows across the whole window. False when
// the texture can't be read.
bool drawnBands(SDL_Renderer* renderer, SDL_Texture* canvas, int w, int h, std::vector<DrawnBand>& bands) {
    static std::vector<uint32_t> pixels;
    pixels.resize(static_cast<std::size_t>(w) * h);
    SDL_Texture* const previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, canvas) != 0) return false;
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    if (!read) return false;
    constexpr int kJoin = 8;
    bands.clear();
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = &pixels[static_cast<std::size_t>(y) * w];
        int x0 = 0;
        while (x0 < w && row[x0] == 0) ++x0;
        if (x0 == w) continue;
        int x1 = w;
        while (row[x1 - 1] == 0) --x1;
        if (!bands.empty() && y - bands.back().end <= kJoin) {
            DrawnBand& band = bands.back();
            band.end = y + 1;
            band.x0 = std::min(band.x0, x0);
            band.x1 = std::max(band.x1, x1);
        } else {
            bands.push_back({y, y + 1, x0, x1});
        }
    }
    return true;
}

}  // namespace

void Canvas::compositeCanvas(const float dst[4]) {
    if (premulOk) {
        SDL_SetTextureBlendMode(canvasTexture, premultipliedBlend());
        drawTextureWhole(canvasTexture, dst[0], dst[1], dst[2], dst[3]);
        return;
    }
    // out = src + dst x (1 - srcA) in three steps: darken by the alpha, then add the colours unscaled
    // from a copy without alpha (a texture without alpha adds its colour whole).
    flush();
    int pw = 0, ph = 0;
    SDL_QueryTexture(canvasTexture, nullptr, nullptr, &pw, &ph);
    // Where the canvas holds nothing all three steps leave the window as it is, so with the canvas laid pixel
    // for pixel on the window only its drawn parts go through them: in play that is the HUD and a few lines.
    std::vector<DrawnBand> bands;
    const bool oneToOne = fastPaths && dst[2] == static_cast<float>(pw) && dst[3] == static_cast<float>(ph) &&
                          dst[0] == std::floor(dst[0]) && dst[1] == std::floor(dst[1]);
    if (!oneToOne || !drawnBands(renderer, canvasTexture, pw, ph, bands)) bands.assign(1, {0, ph, 0, pw});
    if (bands.empty()) return;
    // Each band of `texture` to the same part of the pw x ph canvas laid at (x, y) in w x h.
    const auto copyBands = [&](SDL_Texture* texture, float x, float y, float w, float h) {
        const float k = h / static_cast<float>(ph);
        for (const DrawnBand& band : bands) {
            const SDL_Rect from{band.x0, band.first, band.x1 - band.x0, band.end - band.first};
            SDL_FRect to{x, y + static_cast<float>(band.first) * k, w, static_cast<float>(band.end - band.first) * k};
            // Narrower than the canvas only where it lies pixel for pixel.
            if (band.x0 != 0 || band.x1 != pw) {
                to.x = x + static_cast<float>(band.x0);
                to.w = static_cast<float>(band.x1 - band.x0);
            }
            SDL_RenderCopyF(renderer, texture, &from, &to);
        }
    };

    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetTextureBlendMode(canvasTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(canvasTexture, 0, 0, 0);
    copyBands(canvasTexture, dst[0], dst[1], dst[2], dst[3]);
    SDL_SetTextureColorMod(canvasTexture, 255, 255, 255);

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
    copyBands(canvasTexture, 0.0f, 0.0f, static_cast<float>(pw), static_cast<float>(ph));
    SDL_SetTextureBlendMode(canvasTexture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, previous);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetTextureBlendMode(canvasCopy, SDL_BLENDMODE_ADD);
    copyBands(canvasCopy, dst[0], dst[1], dst[2], dst[3]);
}

void Canvas::readyToShow() {
    if (restedBeforeShow) return;
    restedBeforeShow = true;
    // The renderer's queued drawing is done first, so that what follows the rest is only the window's update.
    if (renderer != nullptr) SDL_RenderFlush(renderer);
    if (beforeShow != nullptr) beforeShow(beforeShowContext);
}

void Canvas::present() {
    restedBeforeShow = false;
    const std::function<void()> ready = [this] { readyToShow(); };
    bool compared = false;
    std::vector<SDL_Rect> parts;
    std::size_t head = 0;
    bool patched = false;
    if (comparing()) {
        RestState& r = *rest;
        const platform::Size out = platform::outputSize(renderer);
        keyBytes(r.key, 'P', out.w, out.h, canvasFactor, worldScale, menuFrame, scanlines, wide);
        const bool wasHeld = r.mode == RestState::Mode::Held;
        if (wasHeld && r.shown && r.key == r.shownKey) {
            r.mode = RestState::Mode::Off;
            r.calls.clear();
            r.presented = true;
            ++framesRested;
            return;
        }
        const bool patchable = wasHeld && r.shown && patchRects(parts, head);
        if (patchable && parts.empty()) {
            // Other calls, the same pixels: the window already shows them, and this frame's calls are the
            // ones the next is compared with.
            r.mode = RestState::Mode::Off;
            r.calls.clear();
            r.presented = true;
            r.shownKey.swap(r.key);
            r.shownEnds.swap(r.ends);
            r.shownPieces.swap(r.pieces);
            ++framesRested;
            return;
        }
        if (patchable) {
            drawPatch(parts, head);
            patched = true;
            ++framesPatched;
            r.differed = false;
        } else {
            std::string key = std::move(r.key);
            std::vector<uint32_t> ends = std::move(r.ends);
            std::vector<RestState::Piece> pieces = std::move(r.pieces);
            leaveRest();
            r.key = std::move(key);
            r.ends = std::move(ends);
            r.pieces = std::move(pieces);
            r.differed = wasHeld;
        }
        compared = true;
    }
    flush();
    if (renderer == nullptr) return;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    const CanvasPlacement p = placement();
    const float dst[4] = {p.x, p.y, p.w, p.h};
    const bool canvasAlone = canvasTexture != nullptr && !(worldScale > 0 && worldLayer != nullptr && !menuFrame);
    const platform::Size out = platform::outputSize(renderer);
    if (patched && canvasAlone && !scanlines &&
        (presentParts(renderer, canvasTexture, p, parts, ready) ||
         presentPartsGl(renderer, canvasTexture, p, parts, held(), ready))) {
        RestState& r = held();
        r.presented = true;
        r.shown = true;
        r.shownKey.swap(r.key);
        r.shownEnds.swap(r.ends);
        r.shownPieces.swap(r.pieces);
        return;
    }
    // The canvas copied unblended over the whole window leaves nothing of a clear to show.
    if (!fastPaths || !canvasAlone || p.x > 0.0f || p.y > 0.0f || p.x + p.w < static_cast<float>(out.w) ||
        p.y + p.h < static_cast<float>(out.h))
        SDL_RenderClear(renderer);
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
    readyToShow();
    SDL_RenderPresent(renderer);
    RestState& r = held();
    r.presented = true;
    r.backHeld = false;
    r.shown = compared;
    if (compared) {
        r.shownKey.swap(r.key);
        r.shownEnds.swap(r.ends);
        r.shownPieces.swap(r.pieces);
    }
}

void Canvas::releaseAtlas(SpriteAtlas& atlas) {
    if (comparing()) leaveRest();
    forgetRest();  // a new atlas may come at the same address
    flush();
    forgetRepeat();
    if (polygons != nullptr) {
        // A new texture may come at the same address.
        polygons->scaledBySdl.clear();
        polygons->cover.opaqueParts.clear();
    }
    for (SDL_Texture* t : atlas.pageTextures) {
        if (t == nullptr) continue;
        const auto it = std::find(ownedTextures.begin(), ownedTextures.end(), t);
        if (it != ownedTextures.end()) ownedTextures.erase(it);
        SDL_DestroyTexture(t);
    }
    atlas = SpriteAtlas{};
}

// ---- Coordinates ----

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

}  // namespace qm
