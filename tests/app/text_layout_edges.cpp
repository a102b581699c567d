/*
 * Two checks walk a recorded frame in draw order and return one line of words per text that fails.
 * The first looks at the fills drawn before a text and finds plates its letters run onto from
 * outside. The second looks at what is drawn after a text and counts, in a mask with one entry per
 * pixel of the letters, how many end up hidden. For that, a draw's reach rules out those that
 * cannot touch the letters, and the rest are painted into the mask one by one.
 */
#include "tests/app/text_layout_edges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "tests/app/text_layout_checks.h"

namespace qm::test {
namespace {

// Below half opacity a draw tints what is under it rather than hiding it.
bool hides(Color c) { return c.a() >= 128; }

// Tests the pixel's centre, with the right and bottom edges left out, so rectangles side by side
// never share a pixel: x = 10, w = 4 takes pixels 10 to 13, as 13.5 < 14 but 14.5 is not.
bool pixelIn(const Rect& r, float px, float py) {
    return r.x <= px + 0.5f && px + 0.5f < r.x + r.w && r.y <= py + 0.5f && py + 0.5f < r.y + r.h;
}


// The points count as pixels, hence the + 1: a level line from (3, 5) to (10, 5) gives 8 by 1.
// Without it the height would be 0 and the caller would skip the line as empty.
Rect bounds(const std::vector<Vec2>& points) {
    if (points.empty()) return {};
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The pixels of `text` (a whole-pixel rectangle) that `r` paints, marked in `mask` (row by row).
void paint(const DrawRecord& r, const Rect& text, std::vector<char>& mask) {
    // `mask` must hold w * h entries. Marks add up over calls and are never cleared, and `mark`
    // drops pixels outside the text.
    const int w = static_cast<int>(text.w), h = static_cast<int>(text.h);
    const auto mark = [&](int px, int py) {
        const int cx = px - static_cast<int>(text.x), cy = py - static_cast<int>(text.y);
        if (cx >= 0 && cx < w && cy >= 0 && cy < h) mask[static_cast<size_t>(cy * w + cx)] = 1;
    };
    const auto everyPixel = [&](auto&& painted) {
        for (int cy = 0; cy < h; ++cy)
            for (int cx = 0; cx < w; ++cx)
                if (painted(text.x + static_cast<float>(cx), text.y + static_cast<float>(cy))) mark(int(text.x) + cx, int(text.y) + cy);
    };
    switch (r.kind) {
        case DrawKind::Fill:
        case DrawKind::Fade:
        case DrawKind::Sprite:
            everyPixel([&](float px, float py) { return pixelIn(r.rect, px, py); });
            break;
        case DrawKind::Outline: {
            const Rect& o = r.rect;
            everyPixel([&](float px, float py) {
                // A ring one pixel wide. At a width or height of 2 or less the inner rectangle is
                // empty and the whole outline is painted.
                return pixelIn(o, px, py) && !pixelIn({o.x + 1, o.y + 1, o.w - 2, o.h - 2}, px, py);
            });
            break;
        }
        case DrawKind::Polygon:
            if (r.points.size() >= 3)
                everyPixel([&](float px, float py) { return insidePolygon(r.points, px + 0.5f, py + 0.5f); });
            break;
        case DrawKind::Line:
            for (size_t i = 0; i + 1 < r.points.size(); ++i) {
                const Vec2 a = r.points[i], b = r.points[i + 1];
                const float length = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
                // Four samples per pixel along the longer axis leave no gap: 3 px take 12 steps of
                // 0.25 px. At least one step keeps a line of no length from dividing by zero.
                const int steps = std::max(1, static_cast<int>(std::ceil(length * 4)));
                for (int s = 0; s <= steps; ++s) {
                    const float t = static_cast<float>(s) / static_cast<float>(steps);
                    // Floor, not a bare cast, which would pull -0.5 to pixel 0 instead of -1.
                    mark(static_cast<int>(std::floor(a.x + (b.x - a.x) * t)), static_cast<int>(std::floor(a.y + (b.y - a.y) * t)));
                }
            }
            break;
        default:
            break;
    }
}

// The rectangle a draw may paint in, or an empty one for a draw that hides nothing.
Rect reach(const DrawRecord& r) {
    if (!hides(r.color)) return {};
    switch (r.kind) {
        case DrawKind::Fill:
        case DrawKind::Fade:
        case DrawKind::Sprite:
        case DrawKind::Outline:
            return r.rect;
        case DrawKind::Polygon:
        case DrawKind::Line:
            return bounds(r.points);
        default:
            return {};  // text, glyphs, and the light and shade laid over the whole picture
    }
}

}  // namespace

std::vector<std::string> textsAcrossPlateEdges(const DrawRecorder& drawn) {
    std::vector<std::string> across;
    for (size_t i = 0; i < drawn.records.size(); ++i) {
        const DrawRecord& text = drawn.records[i];
        if (!readable(text)) continue;
        const Rect box = letters(drawn, i);
        size_t from = 0;
        // Walks back to the nearest opaque fill under all the letters. What was drawn before it no
        // longer shows there, so the search for plates starts just after it.
        for (size_t k = i; k-- > 0;) {
            const DrawRecord& f = drawn.records[k];
            if (f.kind == DrawKind::Fill && f.color.a() == 255 && holds(f.rect, box)) {
                from = k + 1;
                break;
            }
        }
        for (size_t k = from; k < i; ++k) {
            const DrawRecord& f = drawn.records[k];
            if (f.kind != DrawKind::Fill || !hides(f.color) || f.rect.w < box.w || f.rect.h < box.h) continue;
            // Letters at x = 10, 30 wide, on a plate from x = 20 to 80 are reported: they cross
            // it, are not held by it and start outside it. A text whose top-left pixel is on the
            // plate is passed over here.
            if (!crosses(f.rect, box) || holds(f.rect, box) || pixelIn(f.rect, box.x, box.y)) continue;
            across.push_back(describe(text) + " runs onto the plate " + describe(f.rect) + " from outside it");
        }
    }
    return across;
}

std::vector<std::string> textsPartlyCovered(const DrawRecorder& drawn) {
    std::vector<std::string> cut;
    for (size_t i = 0; i < drawn.records.size(); ++i) {
        const DrawRecord& text = drawn.records[i];
        if (!readable(text)) continue;
        const Rect box = letters(drawn, i);
        std::vector<char> mask(static_cast<size_t>(box.w * box.h), 0);
        std::vector<const DrawRecord*> over;
        for (size_t k = i + 1; k < drawn.records.size(); ++k) {
            const DrawRecord& r = drawn.records[k];
            const Rect area = reach(r);
            if (area.w <= 0 || area.h <= 0 || !crosses(area, box)) continue;
            // Counting before and after names only draws that hide further pixels; one that lies
            // wholly on pixels already hidden is left out of the message.
            const auto before = std::count(mask.begin(), mask.end(), 1);
            paint(r, box, mask);
            if (std::count(mask.begin(), mask.end(), 1) > before) over.push_back(&r);
        }
        const auto covered = std::count(mask.begin(), mask.end(), 1);
        // A text hidden to its last pixel passes like an untouched one: only a partial cover is
        // reported.
        if (covered == 0 || covered == static_cast<std::ptrdiff_t>(mask.size())) continue;
        std::string by;
        for (const DrawRecord* r : over) by += (by.empty() ? "" : ", ") + describe(reach(*r));
        cut.push_back(describe(text) + " has " + std::to_string(covered) + " of its " + std::to_string(mask.size()) +
                      " pixels under " + by);
    }
    return cut;
}

}  // namespace qm::test
