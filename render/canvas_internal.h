// What the canvas's files share: the polygon batch with its caches, and the helpers more than one file uses.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "render/canvas.h"

namespace qm {

// ---- Polygons on the software renderer ----
//
// SDL's software renderer fills each triangle of a blended polygon into a transparent scratch surface the
// size of the triangle's bounding box and blends that whole surface over the target: a long, thin, slanted
// quad costs as much as a rectangle around it. Here the same pixels (SDL's vertices truncated to whole
// pixels, its half-pixel fixed point, sample points at pixel centres and top-left rule, all replicated
// exactly) are written into one pending layer as large as the target, in the same pixel format, and that
// layer is blended over the target by the same blitter, but only over the cells something was written to.
// A blend over a transparent pixel changes nothing and an opaque one replaces the pixel, so the result is
// the same as long as no pixel gets two translucent polygons in one layer: such a polygon sends the layer
// first. Anything else drawn sends it too, so every target pixel sees the same blends in the same order.

struct PolygonBatch {
    static constexpr int kCellW = 32;
    static constexpr int kCellH = 8;
    // Vertices past this many pixels fall back to SDL: within it its 32-bit edge products cannot overflow.
    static constexpr float kReach = 8000.0f;

    SDL_Texture* target = nullptr;  // the render target the pending pixels belong to
    // Whether `softwareFor` is the software renderer: a renderer keeps its kind, and the question is asked
    // before nearly every primitive.
    SDL_Renderer* softwareFor = nullptr;
    bool software = false;
    SDL_Texture* layer = nullptr;
    SDL_PixelFormat* format = nullptr;
    int w = 0;
    int h = 0;
    int cellsX = 0;
    int cellsY = 0;
    bool pending = false;
    // The pending polygons were kept past drawing that missed them (see Canvas::flushBeforeCopy); `keep`
    // while such a flush runs.
    bool kept = false;
    bool keep = false;
    // 0: nothing pending (a pending pixel always has alpha). Zeroed by calloc, so that pages no polygon
    // reaches are never touched; `layer` is made only when a send cannot blend onto the target directly.
    struct FreePixels {
        void operator()(uint32_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint32_t[], FreePixels> pixels;
    std::vector<uint8_t> dirty;
    // Each row's pending pixels lie in [rowFrom, rowTo) (empty when rowFrom >= rowTo): a send reads and
    // clears only that much of a dirty cell's rows, as thin shapes leave most of their cells clear.
    std::vector<int> rowFrom;
    std::vector<int> rowTo;
    // The rows of cells [bandFrom, bandTo) that hold dirty cells: a send looks at no others.
    int bandFrom = 0;
    int bandTo = 0;
    // Forgets the extents of rows [y0, y1) once their pending pixels are cleared.
    void clearRows(int y0, int y1) {
        std::fill(rowFrom.begin() + y0, rowFrom.begin() + y1, w);
        std::fill(rowTo.begin() + y0, rowTo.begin() + y1, 0);
    }
    // Since the shadow layer was cleared, only opaque white polygons have gone to it, all still pending.
    bool shadowClean = false;
    // While it is, its polygons are kept as one bit a pixel (`shadowWords` 64-bit words a row of the layer),
    // not written as pixels: the shadow is blended from the bits, and a send (anything else that happens to
    // the layer) writes them as the pixels they stand for first (see canvas_shade.cpp).
    std::vector<uint64_t> shadowBits;
    int shadowWords = 0;
    bool shadowBitsHeld = false;
    uint32_t shadowValue = 0;
    // The shadow layer's cells (of the size above, in its pixels) that polygons were drawn on since it was
    // begun, and those that may still hold pixels from before: only these are cleared and composited.
    struct ShadowCells {
        int cellsX = 0;
        int cellsY = 0;
        std::vector<uint8_t> now;
        std::vector<uint8_t> held;
        bool whole = true;     // the layer may hold pixels anywhere (new, or drawn on by something else)
        bool drawing = false;  // between beginShadowLayer and compositeShadowLayer
        bool polygon = false;  // a shadow polygon is being drawn: its flush is not something else
    };
    ShadowCells shadow;
    // Pixels read from a target, changed and written back.
    std::vector<uint32_t> scratch;
    // A box of rows [y0, y1) and columns [x0, x1) read back.
    struct Band {
        int x0, x1, y0, y1;
    };
    // Columns [x0, x1) of a row whose pixels are all opaque (`copy`: they replace the target's) or blended.
    struct Run {
        int x0, x1;
        bool copy;
    };
    // Sprites copied at twice their size: each source pixel premultiplied under the copy's modulation and
    // doubled, by texture, source rectangle and modulation, with the source pixels they were made from.
    // A transparent pixel premultiplies to 0 and leaves the target's as it is: each source row changes only
    // the columns [from, to) (none where from >= to), and `bands` are the boxes, in source pixels, that
    // the copy reads back. Row y's changed columns are runs [firstRun[y], firstRun[y + 1]): a clear stretch
    // long enough lies between two, and an opaque one long enough is a run of its own, copied, not blended.
    struct Doubled {
        SDL_Texture* texture = nullptr;
        int src[4] = {0, 0, 0, 0};
        std::array<Uint8, 4> mod{};
        uint64_t used = 0;
        std::vector<uint32_t> source;
        std::vector<uint32_t> doubled;
        std::vector<int> from;
        std::vector<int> to;
        std::vector<Band> bands;
        std::vector<Run> runs;
        std::vector<int> firstRun;
    };
    static constexpr std::size_t kDoubledSprites = 256;
    std::vector<Doubled> doubledSprites;
    uint64_t doubledUses = 0;
    // The sprite textures SDL has copied scaled itself since the atlas was loaded (see blitDoubled).
    std::vector<SDL_Texture*> scaledBySdl;
    // Which of SDL's blends the canvas's own arithmetic was seen to repeat exactly on this renderer: fills,
    // modulated copies, and the alpha blit between two pixels of one format. Tried once, on first use.
    struct Agreement {
        bool tried = false;
        bool fills = false;
        bool copies = false;
        bool blits = false;
        bool doubled = false;  // the scaled copy of a sprite at twice its size, modulated or not
    };
    Agreement agreement;
    // On SDL's OpenGL renderer, the driver's texture-to-texture copy (looked up once, on first use; null
    // where the context lacks it): a software GL driver copies memory there instead of shading each pixel.
    struct GlCopy {
        bool tried = false;
        void* copyImage = nullptr;
        void* getIntegerv = nullptr;
        void* getError = nullptr;
    };
    GlCopy gl;
    // Off the software renderer, shapes (fills, polygons, and sprites and glyphs copied on whole pixels at a
    // whole magnification) drawn one after another onto one target from one texture with one blend mode,
    // gathered into one list of triangles in target pixels and drawn as one: a software GL driver pays about
    // as much for each draw call as for the pixels of a small fill. GPUs blend triangles in their order, and
    // such copies sample the very texels SDL's own copy does, so the pixels are those of drawing each alone.
    struct Shapes {
        SDL_Texture* target = nullptr;
        SDL_Texture* texture = nullptr;  // null for fills and polygons
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        bool keep = false;  // the canvas is about to add one: flushing leaves them gathered
    };
    Shapes shapes;

    // Stretched copies of the glow images, in their own format, by destination size in pixels.
    struct Stretch {
        SDL_Texture* source = nullptr;
        int w = 0;
        int h = 0;
        SDL_Texture* image = nullptr;  // null while only the rows were needed
        uint64_t used = 0;
        // Each row's one colour (r, g, b, a) when every row of the image is of one colour.
        std::vector<std::array<Uint8, 4>> rows;
        // The image's pixels as ARGB, w x h, for copying it without SDL; empty when unread.
        std::vector<uint32_t> argb;
        // Those pixels modulated by `mod` (r, g, b, a) and premultiplied, as ABGR, for the latest modulation.
        uint32_t mod = 0;
        std::vector<uint32_t> premultiplied;
        // For those pixels blended (or added, `adds`): each row's columns [from, to) that change the target
        // (none where from >= to), and the boxes around them that a copy reads back (canvas_stretch.cpp).
        bool adds = false;
        std::vector<int> from;
        std::vector<int> to;
        std::vector<Band> bands;
    };
    static constexpr std::size_t kStretches = 32;
    std::vector<Stretch> stretches;
    // Glows to be blended straight on `target` and not read back yet (canvas_stretch.cpp): the next fade
    // over their rows blends them in the same read-back, and anything else drawn first has them done alone.
    // `stretch` indexes `stretches`, which no glow changes while any is pending; `dst` and the scale are
    // SDL's copy of it, should a read fail.
    struct PendingGlow {
        SDL_Texture* target;
        std::size_t stretch;
        SDL_Rect on;
        int x0, y0;
        SDL_FRect dst;
        float sx, sy;
    };
    std::vector<PendingGlow> pendingGlows;
    // Set for the flush a glow or a fade begins with, which leaves the pending glows where it draws nothing.
    bool glowFlush = false;
    // On a GL renderer, the fade's linear stretch to a height in pixels, sampled once into a narrow target
    // (`w` its width, `image` null when it could not be made), drawn after that without filtering.
    std::vector<Stretch> fadeColumns;
    uint64_t uses = 0;

    // The target cleared last, drawn on by nothing since, and its clear colour.
    SDL_Texture* fresh = nullptr;
    Color freshColour;
    // On a GL renderer, a target whose clear is put off until something is drawn on it: a held pass
    // copied over the whole of it makes the clear dead work, and on a software GL driver it is not cheap.
    SDL_Texture* owedClear = nullptr;
    Color owedColour;
    // One held sprite, polygon or line of a repeatable pass.
    struct Held {
        DrawKind kind = DrawKind::Sprite;
        SDL_Texture* texture = nullptr;
        int src[4] = {0, 0, 0, 0};
        float dst[4] = {0, 0, 0, 0};
        uint8_t alpha = 255;
        Color color;
        std::vector<Vec2> points;
        bool operator==(const Held& o) const {
            return kind == o.kind && texture == o.texture && std::equal(src, src + 4, o.src) &&
                   std::equal(dst, dst + 4, o.dst) && alpha == o.alpha && color == o.color && points == o.points;
        }
    };
    // What a repeatable pass drew on a freshly cleared target, and the picture that left.
    struct Repeat {
        SDL_Texture* target = nullptr;
        Color clear;
        float sx = 1.0f;
        float sy = 1.0f;
        std::vector<Held> drawing;
        SDL_Texture* image = nullptr;
    };
    // Empties a list of held draws, keeping their corner lists' room for the next ones held: a pass holds
    // the same few hundred draws every frame.
    void dropHeld(std::vector<Held>& drawing) {
        for (Held& h : drawing)
            if (h.points.capacity() != 0 && spareCorners.size() < kSpareCorners)
                spareCorners.push_back(std::move(h.points));
        drawing.clear();
    }
    static constexpr std::size_t kSpareCorners = 4096;
    std::vector<std::vector<Vec2>> spareCorners;
    bool holding = false;
    Repeat now;
    Repeat seen;  // the pass before, without its picture: a picture is kept once a pass repeats
    Repeat last;
    // The flat pass drawn around an anchor view onto a layer larger than the view (see beginGroundLayer).
    struct Ground {
        SDL_Texture* layer = nullptr;
        int lw = 0;  // its size in logical pixels
        int lh = 0;
        float anchorX = 0.0f;  // the camera it was drawn for
        float anchorY = 0.0f;
        float viewX = 0.0f;  // this frame's view within it
        float viewY = 0.0f;
        int vw = 0;
        int vh = 0;
        Vec2 lastCamera;  // the view's camera the last time, once `seen`
        bool seen = false;
        bool holding = false;
        bool spoiled = false;  // something other than the pass was drawn while it was held
        bool extra = false;    // the draws now held fall outside the view's own culling window
        bool software = false;  // the renderer truncates polygon corners to whole pixels
        std::vector<uint8_t> extras;
        // Per held draw, the corners the view itself would give it where they are not the layer's moved by
        // whole pixels (corners computed in float from fractions of a tile); empty otherwise.
        std::vector<Vec2> viewPoints;
        std::vector<std::vector<Vec2>> views;
        // What the layer holds, for which target, clear colour and scale.
        SDL_Texture* target = nullptr;
        Color clear;
        float sx = 1.0f;
        float sy = 1.0f;
        std::vector<Held> drawing;
    };
    Ground ground;
    // A flat pass drawn on a target just cleared, kept in memory while it draws (see drawHeldInMemory): the
    // target's pixels, w x h, the box of them not yet written to the target, and while `active`, pending
    // polygons are sent here instead of to the target.
    struct Memory {
        bool active = false;
        int w = 0;
        int h = 0;
        std::vector<uint32_t> pixels;
        SDL_Rect unwritten{0, 0, 0, 0};
        // The ground layer's pixels after the first draws of its pass (`drawing`), on `layer` (null: none
        // kept) cleared to `clear` under the scale sx x sy: a pass drawn again that begins with the same
        // draws starts from them.
        struct Base {
            SDL_Texture* layer = nullptr;
            Color clear;
            float sx = 1.0f;
            float sy = 1.0f;
            int w = 0;
            int h = 0;
            std::vector<Held> drawing;
            std::vector<uint32_t> pixels;
        };
        Base base;
        // The target whose every pixel these are, as last written to it (null: none).
        SDL_Texture* holds = nullptr;
        // While set, pending polygons and sprites go into memory only inside the cells (kCellW x kCellH of
        // the target's pixels, `clipCellsX` a row) marked here.
        const std::vector<uint8_t>* clip = nullptr;
        int clipCellsX = 0;
        std::vector<uint8_t> cells;
    };
    Memory memory;
    // Interface drawing over the world that begins by covering the bottom of the target, the full width,
    // with an opaque fill or sprite (see beginCoveredPass): the covered part's pixels then follow from the
    // drawing alone, so while the drawing repeats they are copied from the last time's, and only what reaches
    // above is drawn again, clipped to above.
    struct Cover {
        bool active = false;   // being held now
        SDL_Rect rect{};       // the covered part, in target pixels
        Rect logical;          // the same in the canvas's own units
        SDL_Texture* image = nullptr;  // its pixels the last time, when `valid`
        bool valid = false;
        SDL_Texture* target = nullptr;
        float sx = 1.0f;
        float sy = 1.0f;
        SDL_Rect lastRect{};
        std::vector<Held> drawing;  // what was drawn the last time
        // Off the software renderer a sprite's pixels cannot be read in place: whether rows of a texture's
        // part are all opaque is read back once and kept here, by texture and part (see spriteHidesCover).
        struct Opaque {
            SDL_Texture* texture = nullptr;
            SDL_Rect part{};
            bool opaque = false;
        };
        static constexpr std::size_t kOpaqueParts = 16;
        std::vector<Opaque> opaqueParts;
    };
    Cover cover;
    // On the software renderer, what a target cleared last holds while only fills have been drawn on it since
    // (see canvas_known.cpp): its clear colour, and the fills' rectangles in target pixels, newest last, each
    // of one known pixel or of pixels unknown.
    struct Known {
        struct Area {
            SDL_Rect rect{};
            uint32_t pixel = 0;
            bool uniform = false;
        };
        static constexpr std::size_t kAreas = 32;
        SDL_Texture* target = nullptr;
        bool alive = false;
        bool inFill = false;  // the next flush is a fill's own
        uint32_t clear = 0;
        std::vector<Area> areas;
    };
    Known known;

    ~PolygonBatch() {
        for (const Stretch& stretch : stretches)
            if (stretch.image != nullptr) SDL_DestroyTexture(stretch.image);
        for (const Stretch& column : fadeColumns)
            if (column.image != nullptr) SDL_DestroyTexture(column.image);
        if (last.image != nullptr) SDL_DestroyTexture(last.image);
        if (ground.layer != nullptr) SDL_DestroyTexture(ground.layer);
        if (cover.image != nullptr) SDL_DestroyTexture(cover.image);
        if (layer != nullptr) SDL_DestroyTexture(layer);
        if (format != nullptr) SDL_FreeFormat(format);
    }
};

// ---- Frames held for the rest ----
//
// A frame held from beginFrame keeps each drawing call, to be made as it came, and the bytes of its
// arguments (textures and fonts by address: a released atlas forgets what is on screen). Two frames with
// the same key make the same calls, so the same pixels. Two that differ in a few calls differ in pixels
// only where those calls draw, in either frame: a frame like that is drawn again only there, over the
// frame on screen, each part under a clip that changes none of the pixels inside it.

// One drawing call of a held frame, to be made as it came: the primitive and its arguments, a polygon's
// corners and a text's bytes in the frame's own lists (RestState::points, RestState::texts). Plain data: a
// frame holds a few thousand, and a menu holds one every frame.
struct HeldCall {
    enum class Kind : uint8_t { Begin, Fill, Outline, Polygon, Line, Sprite, SpriteScaled, Text };
    Kind kind = Kind::Fill;
    uint8_t alpha = 255;
    Color color;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    int32_t scale = 1;
    const void* source = nullptr;  // the sprite's atlas or the text's font
    // The sprite's part of its image: x, y, w, h, anchorX, anchorY, page, detail.
    int32_t sprite[8] = {0, 0, 0, 0, 0, 0, 0, 1};
    uint32_t from = 0;
    uint32_t count = 0;
};

struct RestState {
    // Off: the frame is drawn as it comes and not compared. Keyed: drawn as it comes, its key kept for the
    // next frame to compare with. Held: kept until present, which draws it only when its key differs.
    enum class Mode : uint8_t { Off, Keyed, Held };
    // Where one drawing call of a compared frame may put pixels, in the canvas texture's pixels, and how it
    // behaves drawn under a clip: `step` 0 gives the same pixels inside any clip; a copy stretched `step`
    // times from (`x0`, `y0`) gives them when the clip cuts it only on whole source pixels (SDL's software
    // stretch rounds its source where a clip cuts it elsewhere); -1 only when the clip holds all of it.
    struct Piece {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int step = 0;
        bool covers = false;  // an opaque fill over all of the canvas: what was under it doesn't show
    };
    Mode mode = Mode::Off;
    // The frame is drawn by the software renderer, whose fills are keyed by the pixels they cover.
    bool pixelFills = false;
    std::vector<HeldCall> calls;
    std::vector<Vec2> points;
    std::string texts;
    std::string key;
    // Per call (beginFrame's first), where its bytes in `key` end, and its piece; `calls` goes alongside.
    std::vector<uint32_t> ends;
    std::vector<Piece> pieces;
    Color clear;
    // The key of the frame the window shows, while `shown`, with its calls' ends and pieces.
    std::string shownKey;
    std::vector<uint32_t> shownEnds;
    std::vector<Piece> shownPieces;
    // Which calls of this frame and of the one on screen were paired (see patchRects), and the patch tiles.
    std::vector<uint8_t> nowPaired;
    std::vector<uint8_t> shownPaired;
    std::vector<uint8_t> tiles;
    int tileCols = 0;
    int tileBox[4] = {0, 0, 0, 0};  // the columns and rows [from, to) of tiles marked: x0, y0, x1, y1
    bool shown = false;
    // The last frame was presented: a canvas whose frames never are (a benchmark, a scripted run) keeps no
    // keys. Held frames drawn whole are followed by a keyed one, so a menu changing all over holds only every
    // other; one drawn again only where it changed is followed by a held one.
    bool presented = true;
    bool differed = false;
    // On a software GL driver under X: the driver's copy of part of the window's back buffer to the screen
    // (looked up once, null where missing), and whether the back buffer holds the frame on screen, which it
    // does after such copies and not after a swap.
    bool subTried = false;
    void* subCopy = nullptr;
    void* subDisplay = nullptr;
    void* subDrawable = nullptr;
    void* subGeometry = nullptr;  // the X library's look at a window's size
    bool backHeld = false;
    // Off the software renderer: what the first `baseCalls` calls of a patched frame drew, kept in a layer of
    // its own while they stay the same (`baseKey` their bytes of the key), and the patched frames since it
    // was drawn.
    SDL_Texture* base = nullptr;
    std::size_t baseCalls = 0;
    std::string baseKey;
    int sinceBase = 0;
};

// Named rather than anonymous: each is defined once for all the canvas's files.
namespace canvas_detail {

// Values kept by key in sets of four slots picked by the key's hash, the slot used longest ago overwritten
// on a miss. Each slot keeps its room, so that once the slots are used a miss allocates nothing. A set's
// hashes and last uses lie side by side, so that a look-up reads a slot's key only when it is likely a hit.
template <class Key, class Value, std::size_t kSets>
class SetCache {
public:
    // The value kept for `key`; `make` writes it into the value it is given when it is not kept.
    template <class Make>
    const Value& of(uint64_t hash, const Key& key, Make&& make) {
        const std::size_t set = hash % kSets;
        Way* const ways = &ways_[set * kWays];
        Slot* const slots = &slots_[set * kWays];
        ++uses_;
        std::size_t oldest = 0;
        for (std::size_t i = 0; i < kWays; ++i) {
            if (ways[i].used != 0 && ways[i].hash == hash && slots[i].key == key) {
                ways[i].used = uses_;
                return slots[i].value;
            }
            if (ways[i].used < ways[oldest].used) oldest = i;
        }
        make(slots[oldest].value);
        slots[oldest].key = key;
        ways[oldest] = {hash, uses_};
        return slots[oldest].value;
    }

private:
    static constexpr std::size_t kWays = 4;
    struct Way {
        uint64_t hash = 0;
        uint64_t used = 0;  // 0 never
    };
    struct Slot {
        Key key{};
        Value value;
    };
    uint64_t uses_ = 0;
    std::vector<Way> ways_ = std::vector<Way>(kSets * kWays);
    std::vector<Slot> slots_ = std::vector<Slot>(kSets * kWays);
};


// The bytes of each value, after the key so far.
template <typename... T>
void keyBytes(std::string& key, const T&... values) {
    (key.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
}

inline void keyPoints(std::string& key, char kind, Color color, const std::vector<Vec2>& points) {
    keyBytes(key, kind, color, points.size());
    for (const Vec2& p : points) keyBytes(key, p.x, p.y);
}

// While it lives, a texture copies its own pixels unchanged (no blending, no colour or alpha mod); its
// blend mode and mods are put back when it goes.
class PlainCopy {
public:
    explicit PlainCopy(SDL_Texture* texture) : texture_(texture) {
        SDL_GetTextureBlendMode(texture_, &mode_);
        SDL_GetTextureColorMod(texture_, &r_, &g_, &b_);
        SDL_GetTextureAlphaMod(texture_, &a_);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture_, 255);
    }
    ~PlainCopy() {
        SDL_SetTextureBlendMode(texture_, mode_);
        SDL_SetTextureColorMod(texture_, r_, g_, b_);
        SDL_SetTextureAlphaMod(texture_, a_);
    }
    PlainCopy(const PlainCopy&) = delete;
    PlainCopy& operator=(const PlainCopy&) = delete;

private:
    SDL_Texture* texture_;
    SDL_BlendMode mode_ = SDL_BLENDMODE_NONE;
    Uint8 r_ = 255, g_ = 255, b_ = 255, a_ = 255;
};

// Made in canvas.cpp.
bool softwareRenderer(SDL_Renderer* renderer);
SDL_Texture* makeTargetTexture(SDL_Renderer* renderer, int32_t w, int32_t h, Uint32 format = SDL_PIXELFORMAT_ABGR8888);

inline void destroy(SDL_Texture*& t) {
    if (t != nullptr) SDL_DestroyTexture(t);
    t = nullptr;
}

inline void setDrawColor(SDL_Renderer* r, Color c) { SDL_SetRenderDrawColor(r, c.r(), c.g(), c.b(), c.a()); }

inline int32_t ceilDiv(int32_t a, int32_t b) { return (a + b - 1) / b; }

// Destroys one of the canvas's targets. SDL may hand the same address to the next texture it makes, so the
// batch must not take that for the target its layer was made for.
inline void destroyTarget(PolygonBatch* batch, SDL_Texture*& t) {
    if (batch != nullptr && t != nullptr && batch->target == t) batch->target = nullptr;
    if (batch != nullptr && t != nullptr && batch->ground.target == t) batch->ground.target = nullptr;
    if (batch != nullptr && t != nullptr && batch->cover.target == t) batch->cover.valid = false;
    if (batch != nullptr && t != nullptr && batch->known.target == t) batch->known.alive = false;
    destroy(t);
}

// ---- Pixels changed directly on the software renderer (canvas_blend.cpp) ----

// Below this many pixels the reading and writing cost more than SDL's own loop.
constexpr int kDirectPixels = 256;

// SDL's alpha blit between two pixels of one 8888 format with the alpha on top and no modulation, as its
// x86 blitter computes it: a transparent source keeps the pixel, an opaque one replaces it, and otherwise
// each channel is s x a / 256 + d x (255 - a) / 256, the alpha s x 255 / 256 + d x (255 - a) / 256.
inline uint32_t alphaBlit(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t k = 255 - a;
    uint32_t out = ((a * 255 >> 8) + ((d >> 24) * k >> 8)) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((s >> shift & 255u) * a >> 8) + ((d >> shift & 255u) * k >> 8)) << shift;
    return out;
}

void overAll(uint32_t* d, uint32_t s, int n);
void overEach(uint32_t* d, const uint32_t* s, int n);
void alphaBlitRow(const uint32_t* s, uint32_t* d, int n);
void addEach(uint32_t* d, const uint32_t* s, int n);
uint32_t premultipliedFill(Uint8 r, Uint8 g, Uint8 b, Uint8 a);
uint32_t premultipliedCopy(uint32_t s, const std::array<Uint8, 4>& mod);
SDL_Texture* directTarget(SDL_Renderer* renderer, int& w, int& h);

// Keeps the renderer's scale, draw colour and blend mode while a shortcut draws at scale 1 in colours of
// its own, and puts them back when it goes, so the caller's drawing state is as it left it.
class DrawStateKeeper {
public:
    explicit DrawStateKeeper(SDL_Renderer* r) : renderer(r) {
        SDL_RenderGetScale(renderer, &sx, &sy);
        SDL_GetRenderDrawColor(renderer, &colour[0], &colour[1], &colour[2], &colour[3]);
        SDL_GetRenderDrawBlendMode(renderer, &mode);
    }
    ~DrawStateKeeper() {
        SDL_RenderSetScale(renderer, sx, sy);
        SDL_SetRenderDrawColor(renderer, colour[0], colour[1], colour[2], colour[3]);
        SDL_SetRenderDrawBlendMode(renderer, mode);
    }
    DrawStateKeeper(const DrawStateKeeper&) = delete;
    DrawStateKeeper& operator=(const DrawStateKeeper&) = delete;

private:
    SDL_Renderer* renderer;
    float sx = 1.0f, sy = 1.0f;
    std::array<Uint8, 4> colour{};
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
};

// Draws the gathered shapes now, onto their own target.
void sendShapes(SDL_Renderer* renderer, PolygonBatch::Shapes& shapes);
// Adds triangles (positions in target pixels) drawn from `texture` (or none) with `mode` onto the current
// target, sending the gathered ones first where they were for another target, texture or mode.
void gatherShape(SDL_Renderer* renderer, PolygonBatch::Shapes& shapes, SDL_Texture* texture, const SDL_Vertex* vertices,
                 int count, const int* indices, int indexCount, SDL_BlendMode mode);
// Gathers SDL's copy of `src` of `texture` to `dst` (at the renderer's scale) modulated by `mod`, where the
// copy can be gathered; false otherwise, with nothing drawn or sent.
bool gatherCopy(SDL_Renderer* renderer, PolygonBatch::Shapes& shapes, SDL_Texture* texture, const SDL_Rect& src,
                const SDL_FRect& dst, SDL_Color mod);

// Made in canvas_batches.cpp, as the polygon batch rasterises. The pixels [x0, x1) of row y.
struct PolygonSpan {
    int y;
    int x0;
    int x1;
};
// Whether SDL's software renderer fills two of the fan's triangles over `points` as one rectangle: the batch
// then leaves the polygon to SDL.
bool fanHasRectangle(const std::vector<Vec2>& points);
// The pixels the batch fills for an opaque polygon of n corners (xy: x, y pairs in SDL's half pixels, from
// the pixel the spans are from), unclipped, by row and then column, touching ones on a row joined.
void opaqueSpans(const int64_t* xy, std::size_t n, std::vector<PolygonSpan>& out);

// Blends the pending polygons into `batch.memory` as the target's direct send would, and forgets them.
void sendPolygonsIntoMemory(PolygonBatch& batch);

// Whether the software renderer's copy of `src` of `texture` to `dst` (in the canvas's units, under the
// scale sx x sy) gives the same pixels wherever a target's edge cuts it (canvas_ground.cpp).
bool cutsAlike(SDL_Texture* texture, const int* src, const float* dst, float sx, float sy, uint8_t alpha, Color tint);

const PolygonBatch::Agreement& agreement(SDL_Renderer* renderer, PolygonBatch& batch);
// Made in canvas_cover.cpp: whether the held sprite, copied by `renderer` (`software` or not), puts its own
// pixels on every pixel of the covered part whatever was there, so that those pixels follow from the drawing
// alone.
bool spriteHidesCover(SDL_Renderer* renderer, bool software, PolygonBatch& batch, const PolygonBatch::Held& sprite);
// Made in canvas_known.cpp. The current target was just cleared to `clear`.
void knownCleared(SDL_Renderer* renderer, PolygonBatch& batch, Color clear);
// At the start of every flush: anything but a fill's own forgets what the target holds.
void knownFlush(PolygonBatch& batch);
// A fill of (x, y, w, h) under the renderer's scale, blended unless `plain`: drawn here as a plain fill of the
// blend's result when the pixels under it are known to be of one colour (true), else only noted.
bool knownFill(SDL_Renderer* renderer, PolygonBatch& batch, float x, float y, float w, float h, Color color, bool plain);
// Made in canvas_shade.cpp. Marks columns [x0, x1) of row y of the pending shadow polygons, as pixels of
// `value`; writes every marked pixel into the pending pixels and forgets the marks; and adds to `spans` the
// runs of marked pixels of row y in columns [x0, x1), unmarking them.
void markShadowBits(PolygonBatch& batch, int y, int x0, int x1, uint32_t value);
void writeShadowBits(PolygonBatch& batch);
void takeShadowRuns(PolygonBatch& batch, int y, int x0, int x1, std::vector<SDL_Rect>& spans);
// Made in canvas_spans.cpp: blends `fill` (premultiplied) over the spans straight on `direct`, the current
// w x h target, read back in boxes around them; gives the boxes done and leaves in `spans` those it could
// not blend, for SDL to.
std::size_t blendSpans(SDL_Renderer* renderer, SDL_Texture* direct, int tw, int th, std::vector<SDL_Rect>& spans,
                       uint32_t fill, std::vector<uint32_t>& pixels);
// Made in canvas_bands.cpp: cuts rows [0, rows) whose changed pixels lie in [from[y], to[y]) (none where
// from[y] >= to[y]) into the boxes, top to bottom, that read back the fewest pixels for their count: each
// covers only rows and columns with changed pixels, and every changed pixel is in one.
void cutIntoBands(const int* from, const int* to, int rows, int unit, std::vector<PolygonBatch::Band>& out);
// The columns [from, to) of the n pixels that are not 0 (from >= to when all are).
void changedColumns(const uint32_t* row, int n, int& from, int& to);
// Adds to `out` the runs of columns [from, to) of a row of premultiplied pixels, each of `unit` repeats.
void cutIntoRuns(const uint32_t* row, int from, int to, int unit, std::vector<PolygonBatch::Run>& out);
// Blends the doubled sprite `made` over `on` of `direct`, the current target, reading back only its bands;
// false, with the target untouched, where a read fails.
bool blendDoubledBands(SDL_Renderer* renderer, SDL_Texture* direct, const SDL_Rect& on,
                       const PolygonBatch::Doubled& made, std::vector<uint32_t>& pixels);
bool readArea(SDL_Renderer* renderer, const SDL_Rect& area, std::vector<uint32_t>& pixels);
void writeArea(SDL_Texture* target, const SDL_Rect& area, const std::vector<uint32_t>& pixels);
SDL_Rect sdlRect(float x, float y, float w, float h, float sx, float sy, int tw, int th, bool fill);
void fillRows(SDL_Renderer* renderer, const PolygonBatch::Stretch& stretch, const SDL_FRect& dst, float sx, float sy,
              const std::array<Uint8, 4>& mod, PolygonBatch& batch);
// Made in canvas_stretch.cpp: blends (or adds) the kept stretch `stretch` of `batch`, its top left at
// (x0, y0) of `direct`, the current target, over the part `on` of it inside the target, premultiplied under
// `mod` (r, g, b, a from the lowest byte): pending, to be read back only in the boxes around the pixels it
// changes, with the next fade over it or before anything else is drawn. `dst` at the scale sx x sy is
// SDL's copy of it.
void blendStretchDirect(SDL_Renderer* renderer, SDL_Texture* direct, const SDL_Rect& on, int x0, int y0,
                        PolygonBatch& batch, std::size_t stretch, uint32_t mod, bool add, const SDL_FRect& dst,
                        float sx, float sy);
// Blends the pending glows, each read back alone, in the order they were drawn, and forgets them.
void settleGlows(SDL_Renderer* renderer, PolygonBatch& batch);
// Blends the one pending glow `glow` read back alone (it stays pending).
void blendPendingGlow(SDL_Renderer* renderer, PolygonBatch& batch, const PolygonBatch::PendingGlow& glow);
// Blends the rows [y0, y1) of the pending glow `glow` into `pixels`, read from `area` of its target.
void blendGlowInto(const PolygonBatch& batch, const PolygonBatch::PendingGlow& glow, const SDL_Rect& area, int y0,
                   int y1, uint32_t* pixels);
// Whether the glow's boxes lie within `area`.
bool glowInside(const PolygonBatch& batch, const PolygonBatch::PendingGlow& glow, const SDL_Rect& area);
// Made in canvas_fade.cpp: blends fills[i] (premultiplied) over row band.y + i of `band` straight on `target`,
// the current target, which holds all of it. Gives the row it stopped at: past the band when all is done.
// The pending glows on the band's rows go into the same read-back, under the fade; the rest are done first.
int blendRowsDirect(SDL_Renderer* renderer, SDL_Texture* target, const SDL_Rect& band, const uint32_t* fills,
                    PolygonBatch& batch);

}  // namespace canvas_detail

}  // namespace qm
