// The one drawing surface: an immediate-mode layer over SDL's 2-D renderer with a fixed logical size
// (640x360). The canvas decides how the picture is scaled into the window (snapped scale, hi-res drawing at
// factor 2, a window-sized world layer under a bottom-aligned interface, the "wide" view), maps window
// positions back, and draws scanlines and the vignette in `present`, never in a screenshot.
//
// Callers draw each frame whole, as if nothing lived on. Under that the canvas keeps what lets a frame cost
// only what changed in it, and every piece gives the very pixels that SDL drawing the frame as it comes
// gives (each has a switch below, and the tests compare the two ways):
// - Frames held for the rest (`resting`): a frame that draws what the frame on screen drew is neither drawn
//   nor presented again, one that differs in a few calls is drawn again and sent to the window only where
//   they reach, and a world standing still under a page or the pause menu shows again from its layer
//   (beginFrameOverKeptWorld). canvas.cpp, "Frames at rest"; RestState in canvas_internal.h.
// - Passes that repeat: the flat pass and the interface over a covered bottom copied from the last time's
//   picture (beginRepeatable, beginCoveredPass: canvas.cpp, canvas_cover.cpp), and the flat pass on a ground
//   layer larger than the view, copied out as the view walks and drawn again only around the draws that
//   changed (`groundLayer`: canvas.cpp, canvas_ground.cpp).
// - On the software renderer, SDL's rasteriser and blitter replayed exactly wherever that spares SDL work
//   (`fastPaths`): polygons rasterised into one pending layer, with the spans each gave and the polygon
//   lists of roof tiles kept for the frames after (canvas_batches.cpp, canvas_polygon_lists.cpp); blends
//   done on the target's own pixels with SDL's arithmetic once a trial shows it agrees (canvas_blend.cpp),
//   read back only in boxes around the pixels they change (canvas_bands.cpp, canvas_spans.cpp); fades a
//   slab of rows at a time (canvas_fade.cpp), glows from kept stretches (canvas_stretch.cpp), fills over
//   pixels of one known colour (canvas_known.cpp), shadow polygons as a bit a pixel (canvas_shade.cpp) on a
//   layer cleared only where they fell (`shadowCells`).
// - On a GL renderer: shapes gathered into one draw (canvas_batches.cpp), copies between targets by the
//   driver, and on a software GL driver a present of only the changed part of the window (canvas.cpp).
// The drawing calls themselves are in canvas_primitives.cpp, screenshots in canvas_screenshot.cpp, and what
// the files share in canvas_internal.h.
//
// Tests (and any code that checks what was drawn) attach a `DrawRecorder`: every primitive is then also
// recorded with its rectangle or points, colour, sprite id and text, whether or not a renderer exists.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include "content/schema/palettes.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace qm {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Vec2&) const = default;
};

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool operator==(const Rect&) const = default;
};

// The point (px, py) is inside the box: its left and top edges count, its right and bottom ones do not.
constexpr bool inRect(float px, float py, float x, float y, float w, float h) {
    return px >= x && px < x + w && py >= y && py < y + h;
}
constexpr bool inRect(float px, float py, const Rect& r) { return inRect(px, py, r.x, r.y, r.w, r.h); }

struct Font;
struct Sprite;
struct SpriteAtlas;
struct PolygonBatch;
struct RestState;
struct HeldCall;

// Red, green and blue each times percent / 100 in integers, capped at 255; alpha unchanged.
Color scaleColor(Color color, int32_t percent);

// Where a canvas of `logicalW` x `logicalH` goes in an output of `ow` x `oh` pixels.
struct CanvasPlacement {
    float scale = 1.0f;  // s: below 1 gives 1, [1, 2) kept as is, 2 and more floored
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    float k = 1.0f;  // output pixels per canvas pixel
};
float snappedScale(int32_t ow, int32_t oh, int32_t logicalW = 640, int32_t logicalH = 360);
CanvasPlacement placeCanvas(int32_t ow, int32_t oh, bool bottomAligned, int32_t logicalW = 640,
                            int32_t logicalH = 360);

enum class DrawKind : uint8_t { Fill, Outline, Polygon, Line, Tint, Flash, Glow, Fade, Sprite, Text, Glyph };

// One recorded primitive. `rect` is the rectangle drawn to: for text (floor x, floor y, returned advance,
// the base face's line height), for a sprite its destination, for a glow its bounding box, for a tint or
// flash the whole target. Polygons and lines keep their points (a line's closing point is not repeated).
struct DrawRecord {
    DrawKind kind = DrawKind::Fill;
    Rect rect;
    std::vector<Vec2> points;
    Color color;
    std::string sprite;
    std::string text;
    int32_t page = 0;       // sprites: the page image drawn from (0 the main image)
    bool additive = false;  // glows drawn with additive blending
    int32_t drawScale = 1;  // the canvas's draw scale when it was drawn
};

struct DrawRecorder {
    std::vector<DrawRecord> records;
    // Also record each glyph of a text (kind Glyph, its destination, sprite "base" or "double" for the face
    // it came from); off by default so that text shows as one record.
    bool glyphs = false;

    void clear() { records.clear(); }
    std::size_t count(DrawKind kind) const;
    std::vector<const DrawRecord*> of(DrawKind kind) const;
    // The texts drawn, in drawing order.
    std::vector<std::string> texts() const;
    // The first text record with exactly this text, or null.
    const DrawRecord* findText(std::string_view text) const;
    const DrawRecord* findSprite(std::string_view id) const;
    // Records of this kind whose rectangle equals `rect` exactly.
    std::size_t countRect(DrawKind kind, const Rect& rect) const;
};

// Polygons to be drawn one after another, their corners back to back: shapes[i] takes the next
// shapes[i].corners of `points`.
struct PolygonList {
    struct Shape {
        uint32_t corners = 0;
        Color color;
    };
    std::vector<Vec2> points;
    std::vector<Shape> shapes;
    void clear() {
        points.clear();
        shapes.clear();
    }
    void add(std::initializer_list<Vec2> corners, Color color) {
        points.insert(points.end(), corners);
        shapes.push_back({static_cast<uint32_t>(corners.size()), color});
    }
};

class Canvas {
public:
    // `width` x `height` is the logical size. A null renderer gives a canvas that only records. `hiRes` is
    // given here so that the texture is made once at the factor the first frame draws at.
    Canvas(SDL_Renderer* renderer, int32_t width, int32_t height, bool hiRes = false);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // False when the canvas texture could not be made (SDL's error says why).
    bool hasTexture() const { return canvasTexture != nullptr; }
    void resize(int32_t w, int32_t h);

    // The frame: beginFrame, then optionally beginWorldLayer ... selectCanvas, the overlays, present.
    void beginFrame(Color clear);
    void beginWorldLayer(Color clear);
    // In place of beginFrame, beginWorldLayer ... selectCanvas: a frame whose world layer shows again as the
    // last beginWorldLayer left it. False, with nothing begun, when that one put the world on the canvas
    // itself or the window, view or resolution has changed since: the world is to be drawn.
    bool beginFrameOverKeptWorld();
    void selectCanvas();
    void present();
    void setTarget(SDL_Texture* texture);
    void selectWindow();
    // Destroys the atlas's page textures and empties it.
    void releaseAtlas(SpriteAtlas& atlas);
    // Around drawing that often repeats unchanged on a target just cleared (sprites, polygons and lines
    // only): when it is exactly the last time's, the last time's picture is copied instead.
    void beginRepeatable();
    void endRepeatable();
    // Around interface drawing (fills, polygons, lines, sprites and text only) whose first drawing that
    // reaches `cover` is an opaque fill or sprite over all of it, `cover` spanning the canvas's width down to
    // its bottom: when the drawing is exactly the last time's, the covered part is copied from the last time
    // and only the drawing above it is done again. Anything else drawn inside ends it, drawn as it came.
    void beginCoveredPass(const Rect& cover);
    void endCoveredPass();
    // Around the world's flat pass while the view may move (sprites, polygons and lines only, on a target
    // just cleared): begin gives the camera to draw it for (`anchor`, the view's `camera` on whole pixels or
    // nothing is done) and the size of the layer it goes to; the draws are held, marked by markGroundExtra
    // where the view's own culling window would skip them. End copies the view's part of the layer onto the
    // target, drawing the layer first when its drawing changed; false when the copy would not give the
    // pixels of drawing the pass for the view, and the caller draws it so (nothing was drawn).
    bool beginGroundLayer(Vec2 camera, Vec2& anchor, int32_t& w, int32_t& h);
    void markGroundExtra(bool extra);
    // The corners the view would give the next polygon, when they are not its corners moved by whole pixels.
    void markGroundViewPoints(const std::vector<Vec2>& points);
    bool endGroundLayer();
    // Hands every batched polygon to the renderer. Drawing, target changes, present and screenshots do this
    // themselves; only code that reads the renderer's pixels directly needs it.
    void flush();

    // Drawing, in logical pixels of the current target.
    void fillRect(float x, float y, float w, float h, Color color);
    void fillRect(const Rect& r, Color color) { fillRect(r.x, r.y, r.w, r.h, color); }
    void drawRect(float x, float y, float w, float h, Color color);
    void fillPolygon(const std::vector<Vec2>& points, Color color);
    // Draws the list's polygons in turn, as fillPolygon draws each.
    void fillPolygons(const PolygonList& list);
    void drawPolyline(const std::vector<Vec2>& points, Color color);
    void multiplyTint(Color color);
    void addFlash(Color color);
    SDL_Texture* glowTexture(bool radial);
    void drawGlow(Vec2 centre, float radiusX, float radiusY, Color color, bool additive);
    void drawFade(float x, float y, float w, float h, Color color);
    SDL_Texture* beginShadowLayer();
    void compositeShadowLayer(Color color);
    void drawSprite(const SpriteAtlas& atlas, const Sprite& sprite, float x, float y, uint8_t alpha, Color tint);
    void drawSpriteScaled(const SpriteAtlas& atlas, const Sprite& sprite, float x, float y, int32_t scale,
                          Color tint);
    int32_t drawText(const Font& font, float x, float y, std::string_view text, Color color);

    // Window positions (mouse coordinates) to canvas and world positions; may fall outside the canvas.
    Vec2 windowToCanvas(float x, float y) const;
    Vec2 windowToWorld(float x, float y) const;
    // A PNG for a path ending in ".png", else a BMP. False (SDL's error says why) when nothing was written.
    bool saveScreenshot(const std::string& path);

    // The draw scale that text and widgets see: the canvas factor while drawing on the canvas.
    int32_t currentDrawScale() const;
    // Where the canvas goes in the window now (bottom-aligned while a world layer shows).
    CanvasPlacement placement() const;

    bool scanlines = false;
    bool wide = false;
    bool hiRes = false;
    int32_t drawScale = 1;
    int32_t worldLayerFactor = 1;
    int32_t canvasFactor = 1;
    SDL_Texture* worldLayer = nullptr;
    int32_t worldLayerWidth = 0;
    int32_t worldLayerHeight = 0;
    int32_t worldScale = 0;
    // The world layer's scale and the window size, view and resolution it was last drawn for (scale 0: the
    // last world went onto the canvas).
    int32_t keptWorldScale = 0;
    int32_t keptWorldW = 0, keptWorldH = 0;
    bool keptWorldWide = false, keptWorldHiRes = false;
    int32_t width = 640;
    int32_t height = 360;
    int32_t canvasScale = 0;
    bool menuFrame = false;
    float canvasX = 0.0f;
    float canvasY = 0.0f;
    SDL_Texture* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* canvasTexture = nullptr;
    std::vector<SDL_Texture*> ownedTextures;
    SDL_Texture* radialGlow = nullptr;
    SDL_Texture* fadeGlow = nullptr;
    SDL_Texture* shadowLayer = nullptr;
    int32_t targetWidth = 640;
    int32_t targetHeight = 360;
    // Whether the renderer takes the premultiplied blend mode; without it (the software renderer) the
    // interface is composited over the world layer in two passes that give the same result.
    bool premulOk = false;
    // The canvas texture's colours without alpha, for that two-pass composite.
    SDL_Texture* canvasCopy = nullptr;
    // Not owned. While set, every primitive is recorded.
    DrawRecorder* recorder = nullptr;
    // On the software renderer, shorter ways to the very pixels SDL's drawing gives: polygons in one pending
    // layer, shadows and fades as fills, plain fills when opaque, kept glow stretches, and large blends
    // computed on the target's pixels by SDL's own arithmetic once a trial shows it agrees; on every renderer,
    // repeated passes copied and no multiply by white. Off, everything goes SDL's way (tests compare the two).
    bool fastPaths = true;
    // The shadow layer is cleared and blended only over the cells its polygons touched, this frame's and the
    // last; off, it is cleared and blended whole (tests compare the two).
    bool shadowCells = true;
    // The flat pass is drawn on a layer larger than the view and copied out (see beginGroundLayer); off, it
    // is drawn for the view each frame (tests compare the two).
    bool groundLayer = true;
    // Logical pixels of that layer past each side of the view: the view walks this far before it is drawn
    // again around a new anchor.
    int32_t groundMargin = 64;
    // A frame that draws exactly what the frame on screen drew is neither drawn nor presented again: from
    // beginFrame the drawing (fills, outlines, polygons, lines, sprites and text) is held, and present draws
    // and presents it only when it differs. Anything else done in the frame first draws what was held, and
    // the frame is shown as usual. A menu with nothing moving then costs next to nothing; off, every frame
    // is drawn as it comes (tests compare the two).
    bool resting = true;
    // Frames present() left as they were on screen, and those it drew again only where they changed.
    uint64_t framesRested = 0;
    uint64_t framesPatched = 0;
    // Ground layers drawn again only around the draws that changed.
    uint64_t groundPatches = 0;
    // Covered passes (see beginCoveredPass) whose covered part was copied from the last time, not drawn.
    uint64_t coverRepeats = 0;
    // The window no longer shows the last frame (uncovered, resized, shown again): the next is drawn.
    void forgetRest();
    // Called by present() once a frame's drawing is done, just before the frame reaches the window: the
    // game rests there to the display's rate, so that frames reach the window evenly spaced however long
    // each took to draw. Not called for a frame that present() leaves as it is on screen.
    void (*beforeShow)(void* context) = nullptr;
    void* beforeShowContext = nullptr;

private:
    // Runs beforeShow once a present.
    void readyToShow();
    bool restedBeforeShow = false;
    // Whether this frame is compared with the one on screen (see resting), and whether its drawing is held.
    bool comparing() const;
    bool deferring() const;
    RestState& held();
    // Draws what was held, as it came, and compares this frame no more.
    void leaveRest();
    void drawHeldCall(const HeldCall& call);
    // Notes the drawing call just keyed: where its bytes end, and where it may draw (`box` in the canvas's
    // units, widened by `pad` pixels; `step` as RestState::Piece has it).
    void keyPiece(const Rect& box, int32_t step, int32_t pad);
    // The piece of a copy of `src` (w, h) to `dst` (x, y, w, h in the canvas's units) at the canvas's factor,
    // and of a polygon or line through `points`.
    void keyCopy(const float* dst, int32_t srcW, int32_t srcH);
    void keyShape(const std::vector<Vec2>& points);
    // Those parts of the canvas texture (in its pixels) that, drawn again from the held frame, turn the frame
    // on screen into it (none when it shows the same pixels); false when it is to be drawn whole.
    // `head` is the first call that differs from the frame on screen.
    bool patchRects(std::vector<SDL_Rect>& rects, std::size_t& head);
    // Draws the held frame again only inside those parts, over what the canvas texture holds.
    void drawPatch(const std::vector<SDL_Rect>& rects, std::size_t head);
    // How many of the held calls, from the first, the kept layer holds (RestState::base), drawn into it
    // again where it no longer holds them; 0 where there is none to use.
    std::size_t keepBase(std::size_t head);
    void beginFrameDraw(Color clear);
    void record(DrawKind kind, const Rect& rect, Color color);
    bool shortcuts() const;
    void markFresh(Color clear);
    void forgetRepeat();
    bool hold(DrawKind kind, SDL_Texture* texture, const int* src, const float* dst, uint8_t alpha, Color color,
              const std::vector<Vec2>* points);
    void stopHolding();
    // Draws the held pass for real; with `skipInside`, leaves out what lies wholly inside it.
    void drawHeld(const Rect* skipInside = nullptr);
    // Draws call i of the held pass for real.
    void drawHeldAt(std::size_t i);
    bool coverHolding() const;
    // The covered pass, repeated, on the software renderer: what reaches above the covered part is drawn,
    // then the covered part is copied over from the last time.
    void redrawAboveCover();
    bool groundCopyExact() const;
    // Copies `src` of `from` unchanged over the whole of `to`, which is left the target, at scale 1.
    void plainCopyOver(SDL_Texture* from, const SDL_Rect& src, SDL_Texture* to);
    void blitSprite(SDL_Texture* texture, const int* src, const float* dst, uint8_t alpha, Color tint);
    bool blitDoubled(SDL_Texture* texture, const int* src, const float* dst, uint8_t alpha, Color tint);
    bool batchPolygon(const std::vector<Vec2>& points, Color color);
    // The list's polygons into the polygon batch at once, where each would go there and all are opaque;
    // false, with nothing drawn, otherwise.
    bool batchPolygonList(const PolygonList& list);
    // Whether fills and polygons are gathered (see PolygonBatch::Shapes), and flush() before adding one,
    // leaving those already gathered where they can still be added to.
    bool gathersShapes() const;
    void flushBeforeShape(bool gathering);
    // flush() before a copy into `dst` (x, y, w, h as SDL's copy takes them), leaving the pending polygons
    // pending where the copy can reach none of their cells: the two commute.
    void flushBeforeCopy(const float* dst);
    bool copyMissesPolygons(const float* dst);
    void sendShapes();
    void sendPolygons();
    bool compositeShadowSpans(SDL_Texture* back, Color color);
    // Marks the shadow layer's cells under the polygon while shadows are drawn into it; false otherwise.
    bool markShadowCells(const std::vector<Vec2>& points);
    std::vector<SDL_Rect> shadowRects(const std::vector<uint8_t>& marked, int w, int h) const;
    void applyTargetScale(SDL_Texture* texture);
    bool makeCanvasTexture(int32_t factor);
    // The canvas texture's factor for the window's size now: 2 with hiRes where the canvas shows at least
    // doubled, else 1.
    int32_t wantedCanvasFactor() const;
    // Draws the canvas texture into `dst` of the current target (at scale 1) as premultiplied colour.
    void compositeCanvas(const float dst[4]);
    void drawTextureWhole(SDL_Texture* texture, float x, float y, float w, float h);
    void drawStretched(SDL_Texture* source, float x, float y, float w, float h);
    bool drawFadeColumn(SDL_Texture* source, float x, float y, float w, float h);
    // The flush before a glow or a fade, and the pending glows done before a flush draws (canvas_stretch.cpp).
    void flushBeforeGlow();
    void settleGlowsBeforeFlush();
    // Draws the held pass onto the current target, cleared to `clear` (by SDL already where `cleared`), in
    // memory, written to the target once at the end; false, with nothing drawn, where it cannot be. With
    // `keepFrom`, the pixels after the first `keepFrom` draws are kept, and the next pass beginning with the
    // same draws on the same target starts from them.
    bool drawHeldInMemory(Color clear, bool cleared, std::size_t keepFrom = 0);
    // The ground layer drawn again only where the draws of its pass that changed may reach, from the pixels
    // memory holds of it; false, with the layer as it was, where that cannot be done.
    bool patchGroundLayer(std::size_t keepFrom);

    // Made on first use.
    PolygonBatch& batch();
    std::unique_ptr<PolygonBatch> polygons;
    std::unique_ptr<RestState> rest;
};

}  // namespace qm
