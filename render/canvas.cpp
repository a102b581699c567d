#include "render/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "render/sprite_atlas.h"

namespace qm {

namespace {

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

// ---- Construction ----

Canvas::Canvas(SDL_Renderer* rendererIn, int32_t w, int32_t h) : renderer(rendererIn) {
    width = 640;
    height = 360;
    resize(w, h);
}

Canvas::~Canvas() {
    for (SDL_Texture* t : ownedTextures)
        if (t != nullptr) SDL_DestroyTexture(t);
    ownedTextures.clear();
    destroy(canvasTexture);
    destroy(canvasCopy);
    destroy(shadowLayer);
    destroy(worldLayer);
}

bool Canvas::makeCanvasTexture(int32_t factor) {
    destroy(canvasTexture);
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
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (canvasTexture != nullptr && w == width && h == height) return;
    destroy(shadowLayer);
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
    if (renderer == nullptr) return;
    SDL_SetRenderTarget(renderer, texture);
    applyTargetScale(texture);
}

void Canvas::selectWindow() {
    if (renderer == nullptr) return;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
}

void Canvas::beginFrame(Color clear) {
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
}

void Canvas::beginWorldLayer(Color clear) {
    const platform::Size out = platform::outputSize(renderer);
    const float s = snappedScale(out.w, out.h, width, height);
    const int32_t u = static_cast<int32_t>(std::floor(static_cast<float>(width) * s));
    const int32_t uh = static_cast<int32_t>(std::floor(static_cast<float>(height) * s));
    const int32_t k = std::max(1, u / width);
    // A fractional scale: the world goes straight onto the canvas.
    if (u % width != 0) return;
    const int32_t scale = wide ? std::max(1, k - 1) : k;
    if (scale == k && out.w <= u && out.h <= uh) return;

    const int32_t lw = ceilDiv(out.w, scale);
    const int32_t lh = ceilDiv(out.h, scale);
    const int32_t factor = hiRes && scale >= 2 ? 2 : 1;
    if (worldLayer == nullptr || lw != worldLayerWidth || lh != worldLayerHeight || factor != worldLayerFactor) {
        destroy(worldLayer);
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
}

void Canvas::selectCanvas() {
    target = canvasTexture;
    drawScale = canvasFactor;
    targetWidth = width;
    targetHeight = height;
    if (renderer == nullptr) return;
    SDL_SetRenderTarget(renderer, canvasTexture);
    SDL_RenderSetScale(renderer, static_cast<float>(canvasFactor), static_cast<float>(canvasFactor));
}

void Canvas::drawTextureWhole(SDL_Texture* texture, float x, float y, float w, float h) {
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
    if (recorder != nullptr) record(DrawKind::Fill, {x, y, w, h}, color);
    if (renderer == nullptr) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    setDrawColor(renderer, color);
    const SDL_FRect r{x, y, w, h};
    SDL_RenderFillRectF(renderer, &r);
}

void Canvas::drawRect(float x, float y, float w, float h, Color color) {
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
    if (renderer == nullptr) return;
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
    if (points.size() < 2) return;
    if (recorder != nullptr) {
        record(DrawKind::Line, {}, color);
        recorder->records.back().points = points;
    }
    if (renderer == nullptr) return;
    std::vector<SDL_FPoint> line;
    line.reserve(points.size() + 1);
    for (const Vec2& p : points) line.push_back({p.x, p.y});
    line.push_back({points[0].x, points[0].y});
    setDrawColor(renderer, color);
    SDL_RenderDrawLinesF(renderer, line.data(), static_cast<int>(line.size()));
}

void Canvas::multiplyTint(Color color) {
    const Rect whole{0.0f, 0.0f, static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
    if (recorder != nullptr) record(DrawKind::Tint, whole, color);
    if (renderer == nullptr) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(renderer, color.r(), color.g(), color.b(), 255);
    const SDL_FRect r{whole.x, whole.y, whole.w, whole.h};
    SDL_RenderFillRectF(renderer, &r);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void Canvas::addFlash(Color color) {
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
    drawTextureWhole(t, box.x, box.y, box.w, box.h);
    if (additive) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

void Canvas::drawFade(float x, float y, float w, float h, Color color) {
    SDL_Texture* t = glowTexture(false);
    if (recorder != nullptr && (t != nullptr || renderer == nullptr)) record(DrawKind::Fade, {x, y, w, h}, color);
    if (t == nullptr) return;
    SDL_SetTextureColorMod(t, color.r(), color.g(), color.b());
    SDL_SetTextureAlphaMod(t, color.a());
    drawTextureWhole(t, x, y, w, h);
}

SDL_Texture* Canvas::beginShadowLayer() {
    if (renderer == nullptr) return nullptr;
    const int32_t pw = drawScale * targetWidth;
    const int32_t ph = drawScale * targetHeight;
    if (shadowLayer != nullptr) {
        int w = 0, h = 0;
        SDL_QueryTexture(shadowLayer, nullptr, nullptr, &w, &h);
        if (w != pw || h != ph) destroy(shadowLayer);
    }
    if (shadowLayer == nullptr) {
        shadowLayer = makeTargetTexture(renderer, pw, ph);
        if (shadowLayer == nullptr) return nullptr;
        SDL_SetTextureBlendMode(shadowLayer, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(renderer, shadowLayer);
    SDL_RenderSetScale(renderer, static_cast<float>(drawScale), static_cast<float>(drawScale));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return shadowLayer;
}

void Canvas::compositeShadowLayer(Color color) {
    if (renderer == nullptr) return;
    SDL_Texture* back = target != nullptr ? target : canvasTexture;
    setTarget(back);
    if (shadowLayer == nullptr) return;
    SDL_SetTextureColorMod(shadowLayer, color.r(), color.g(), color.b());
    SDL_SetTextureAlphaMod(shadowLayer, color.a());
    drawTextureWhole(shadowLayer, 0.0f, 0.0f, static_cast<float>(targetWidth), static_cast<float>(targetHeight));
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
