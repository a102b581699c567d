// Lists of opaque polygons drawn one after another into the polygon batch at once. A roof tile is a dozen
// strips and bands, each a polygon of its own, and a still view draws the very same tiles every frame: what
// such a list leaves in the batch's layer, row by row and with the later polygons over the earlier, is kept
// by the list's corners, and drawing it again is one copy a row. The drawing state is looked at once a list,
// not once a polygon.
#include "render/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/canvas_internal.h"

namespace qm {

using namespace canvas_detail;

namespace {

// Pixels [x0, x1) of row y, their values from `from` on in the list's pixels.
struct Segment {
    int y;
    int x0;
    int x1;
    uint32_t from;
};

struct Painted {
    std::vector<Segment> segments;  // by row, then column
    std::vector<uint32_t> pixels;
};

// A row's runs of one value, each polygon's over the earlier ones'.
struct Run {
    int x0;
    int x1;
    uint32_t value;
};

// What the list of polygons whose spans are `spans` (by polygon in drawing order, each by row) leaves, the
// rows' touching runs joined into segments.
void paint(const std::vector<std::vector<PolygonSpan>>& spans, const std::vector<uint32_t>& values, int count,
           Painted& out) {
    out.segments.clear();
    out.pixels.clear();
    struct Item {
        PolygonSpan span;
        int order;
    };
    static thread_local std::vector<Item> items;
    items.clear();
    for (int i = 0; i < count; ++i)
        for (const PolygonSpan& s : spans[static_cast<std::size_t>(i)]) items.push_back({s, i});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.span.y < b.span.y; });
    static thread_local std::vector<Run> row, next;
    for (std::size_t first = 0; first < items.size();) {
        const int y = items[first].span.y;
        std::size_t end = first;
        row.clear();
        for (; end < items.size() && items[end].span.y == y; ++end) {
            const PolygonSpan& s = items[end].span;
            next.clear();
            for (const Run& r : row) {
                if (r.x1 <= s.x0 || r.x0 >= s.x1) {
                    next.push_back(r);
                    continue;
                }
                if (r.x0 < s.x0) next.push_back({r.x0, s.x0, r.value});
                if (r.x1 > s.x1) next.push_back({s.x1, r.x1, r.value});
            }
            next.push_back({s.x0, s.x1, values[static_cast<std::size_t>(items[end].order)]});
            std::sort(next.begin(), next.end(), [](const Run& a, const Run& b) { return a.x0 < b.x0; });
            row.swap(next);
        }
        for (const Run& r : row) {
            if (!out.segments.empty() && out.segments.back().y == y && out.segments.back().x1 == r.x0)
                out.segments.back().x1 = r.x1;
            else
                out.segments.push_back({y, r.x0, r.x1, static_cast<uint32_t>(out.pixels.size())});
            out.pixels.insert(out.pixels.end(), static_cast<std::size_t>(r.x1 - r.x0), r.value);
        }
        first = end;
    }
}

// Lists painted last, by their keys (the layer's format, then each polygon's corner count, colour and
// corners in whole pixels from the list's first corner): a still view draws the same lists every frame, and
// a map's roof tiles are a few lists many times over.
class PaintedLists {
public:
    template <class Make>
    const Painted& of(const std::vector<int32_t>& key, Make&& make) {
        // Four lanes of two values each, so that the multiplications do not wait on one another.
        uint64_t lanes[4] = {1469598103934665603ull, 0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full, 0x165667b19e3779f9ull};
        const std::size_t n = key.size();
        const int32_t* const v = key.data();
        std::size_t i = 0;
        const auto word = [v](std::size_t at) {
            return static_cast<uint64_t>(static_cast<uint32_t>(v[at])) << 32 | static_cast<uint32_t>(v[at + 1]);
        };
        for (; i + 8 <= n; i += 8)
            for (std::size_t l = 0; l < 4; ++l) lanes[l] = (lanes[l] ^ word(i + 2 * l)) * 0xff51afd7ed558ccdull;
        for (; i < n; ++i) lanes[0] = (lanes[0] ^ static_cast<uint32_t>(v[i])) * 0xc4ceb9fe1a85ec53ull;
        uint64_t hash = lanes[0] ^ (lanes[1] >> 7) ^ (lanes[2] << 11) ^ (lanes[3] >> 17) ^ n;
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccdull;
        hash ^= hash >> 33;
        return cache.of(hash, key, make);
    }

private:
    canvas_detail::SetCache<std::vector<int32_t>, Painted, 64> cache;
};

// Whether two of the n corners share an x or a y: SDL takes two fan triangles for a rectangle only where
// each third corner lines up with the others, so without one the polygon is not looked at further.
bool sharesCoordinate(const Vec2* p, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i)
        for (uint32_t j = i + 1; j < n; ++j)
            if (p[i].x == p[j].x || p[i].y == p[j].y) return true;
    return false;
}

// The most pixels the box around a kept list may hold, several times a roof tile's at twice its size: the
// lists kept then take a few tens of megabytes at most, whatever a map's roofs are like.
constexpr int64_t kListPixels = 64 * 1024;

}  // namespace

void Canvas::fillPolygons(const PolygonList& list) {
    if (batchPolygonList(list)) return;
    static thread_local std::vector<Vec2> one;
    std::size_t at = 0;
    for (const PolygonList::Shape& shape : list.shapes) {
        if (shape.corners > list.points.size() - at) return;
        one.assign(list.points.begin() + static_cast<std::ptrdiff_t>(at),
                   list.points.begin() + static_cast<std::ptrdiff_t>(at + shape.corners));
        at += shape.corners;
        fillPolygon(one, shape.color);
    }
}

bool Canvas::batchPolygonList(const PolygonList& list) {
    // Only where batchPolygon would take every one of them and put each straight into the layer it has now.
    PolygonBatch* const b = polygons.get();
    if (b == nullptr || renderer == nullptr || deferring() || b->holding || !shortcuts())
        return false;
    SDL_Texture* const current = SDL_GetRenderTarget(renderer);
    if (current == nullptr || current != b->target || current == shadowLayer || !b->pixels || b->format == nullptr)
        return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    if (mode != SDL_BLENDMODE_BLEND || SDL_RenderIsClipEnabled(renderer)) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    if (viewport.x != 0 || viewport.y != 0) return false;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);

    // The key: the layer's format, then each polygon's corner count, colour and corners.
    static thread_local std::vector<int32_t> key;
    static thread_local std::vector<Vec2> one;
    std::size_t at = 0;
    std::size_t length = 1;
    for (const PolygonList::Shape& shape : list.shapes) {
        if (shape.corners > list.points.size() - at) return false;
        at += shape.corners;
        if (shape.corners >= 3) length += 2 + 2 * std::size_t{shape.corners};
    }
    if (length == 1) return true;  // fillPolygon draws nothing of fewer than three corners
    key.resize(length);
    int32_t* k = key.data();
    *k++ = static_cast<int32_t>(b->format->format);
    int ox = 0, oy = 0;
    int left = 0, right = 0, top = 0, bottom = 0;
    int drawn = 0;
    at = 0;
    for (const PolygonList::Shape& shape : list.shapes) {
        const Vec2* const p = list.points.data() + at;
        at += shape.corners;
        if (shape.corners < 3) continue;
        if (shape.color.a() != 255) return false;
        for (uint32_t i = 0; i < shape.corners; ++i)
            if (!(std::fabs(p[i].x * sx) < PolygonBatch::kReach && std::fabs(p[i].y * sy) < PolygonBatch::kReach))
                return false;
        if (sharesCoordinate(p, shape.corners)) {
            one.assign(p, p + shape.corners);
            if (fanHasRectangle(one)) return false;
        }
        if (drawn++ == 0) ox = static_cast<int>(p[0].x * sx), oy = static_cast<int>(p[0].y * sy);
        *k++ = static_cast<int32_t>(shape.corners);
        *k++ = static_cast<int32_t>(shape.color.rgba);
        for (uint32_t i = 0; i < shape.corners; ++i) {
            const int x = static_cast<int>(p[i].x * sx) - ox, y = static_cast<int>(p[i].y * sy) - oy;
            *k++ = x;
            *k++ = y;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // What is kept of a list is as many pixels as it covers: a list larger than any tile goes polygon by polygon.
    if (int64_t{right - left + 1} * (bottom - top + 1) > kListPixels) return false;

    // Keyed and recorded as fillPolygon keys and records each.
    if (comparing() || recorder != nullptr) {
        at = 0;
        for (const PolygonList::Shape& shape : list.shapes) {
            one.assign(list.points.begin() + static_cast<std::ptrdiff_t>(at),
                       list.points.begin() + static_cast<std::ptrdiff_t>(at + shape.corners));
            at += shape.corners;
            if (shape.corners < 3) continue;
            if (comparing()) {
                keyPoints(rest->key, 'G', shape.color, one);
                keyShape(one);
            }
            if (recorder != nullptr) {
                float x0 = one[0].x, y0 = one[0].y, x1 = x0, y1 = y0;
                for (const Vec2& p : one)
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                record(DrawKind::Polygon, {x0, y0, x1 - x0, y1 - y0}, shape.color);
                recorder->records.back().points = one;
            }
        }
    }

    static thread_local PaintedLists lists;
    const Painted& painted = lists.of(key, [&](Painted& out) {
        static thread_local std::vector<std::vector<PolygonSpan>> spans;
        static thread_local std::vector<uint32_t> values;
        static thread_local std::vector<int64_t> xy;
        if (spans.size() < static_cast<std::size_t>(drawn)) spans.resize(static_cast<std::size_t>(drawn));
        values.clear();
        int i = 0;
        for (std::size_t k = 1; k < key.size(); ++i) {
            const auto corners = static_cast<std::size_t>(key[k]);
            const Color color{static_cast<uint32_t>(key[k + 1])};
            values.push_back(SDL_MapRGBA(b->format, color.r(), color.g(), color.b(), color.a()));
            xy.clear();
            for (std::size_t c = 0; c < 2 * corners; ++c) xy.push_back(int64_t{key[k + 2 + c]} * 2);
            opaqueSpans(xy.data(), corners, spans[static_cast<std::size_t>(i)]);
            k += 2 + 2 * corners;
        }
        paint(spans, values, drawn, out);
    });

    b->fresh = nullptr;
    const std::vector<Segment>& segments = painted.segments;
    auto s = std::partition_point(segments.begin(), segments.end(), [&](const Segment& v) { return v.y + oy < 0; });
    int firstRow = -1, lastRow = -1;
    uint32_t* const pixels = b->pixels.get();
    for (; s != segments.end() && s->y + oy < b->h; ++s) {
        const int x0 = std::max(s->x0 + ox, 0), x1 = std::min(s->x1 + ox, b->w);
        if (x0 >= x1) continue;
        const int y = s->y + oy;
        std::memcpy(pixels + static_cast<std::size_t>(y) * b->w + x0, &painted.pixels[s->from + (x0 - s->x0 - ox)],
                    static_cast<std::size_t>(x1 - x0) * sizeof(uint32_t));
        // A segment's pixels are all pending: every cell from its first to its last holds some.
        uint8_t* const cells =
            &b->dirty[static_cast<std::size_t>(static_cast<unsigned>(y) / PolygonBatch::kCellH) * b->cellsX];
        const unsigned c0 = static_cast<unsigned>(x0) / PolygonBatch::kCellW;
        const unsigned c1 = static_cast<unsigned>(x1 - 1) / PolygonBatch::kCellW;
        for (unsigned c = c0; c <= c1; ++c) cells[c] = 1;
        b->rowFrom[static_cast<std::size_t>(y)] = std::min(b->rowFrom[static_cast<std::size_t>(y)], x0);
        b->rowTo[static_cast<std::size_t>(y)] = std::max(b->rowTo[static_cast<std::size_t>(y)], x1);
        if (firstRow < 0) firstRow = y;
        lastRow = y;
    }
    if (firstRow < 0) return true;
    const int bandFrom = firstRow / PolygonBatch::kCellH, bandTo = lastRow / PolygonBatch::kCellH + 1;
    if (!b->pending) b->bandFrom = bandFrom, b->bandTo = bandTo;
    b->bandFrom = std::min(b->bandFrom, bandFrom);
    b->bandTo = std::max(b->bandTo, bandTo);
    b->pending = true;
    return true;
}

}  // namespace qm
