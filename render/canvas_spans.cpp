// The shadow's spans blended straight onto the target's pixels, read back in boxes of their own.
#include "render/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/canvas_internal.h"

namespace qm {

using namespace canvas_detail;

namespace {

// A read-back and write-back cost about as much as copying this many pixels more.
constexpr long kPixelsPerRead = 256;

long area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

// A box's spans reach only part of it (the rows of an oval shadow narrow towards its ends, two shadows
// joined leave the corners between them), so it is read back in the bands around its spans' own rows and
// columns. Every band is read before any is written: a failed read leaves the box as it was.
bool blendBoxInBands(SDL_Renderer* renderer, SDL_Texture* direct, const SDL_Rect& box, const std::vector<SDL_Rect>& spans,
                     const std::size_t* order, std::size_t count, uint32_t fill, std::vector<PolygonBatch::Band>& bands,
                     std::vector<uint32_t>& pixels) {
    static thread_local std::vector<int> from, to;
    from.assign(static_cast<std::size_t>(box.h), box.w);
    to.assign(static_cast<std::size_t>(box.h), 0);
    for (std::size_t n = 0; n < count; ++n) {
        const SDL_Rect& span = spans[order[n]];
        for (int y = span.y - box.y; y < span.y - box.y + span.h; ++y) {
            from[static_cast<std::size_t>(y)] = std::min(from[static_cast<std::size_t>(y)], span.x - box.x);
            to[static_cast<std::size_t>(y)] = std::max(to[static_cast<std::size_t>(y)], span.x - box.x + span.w);
        }
    }
    // The cut looks back over every row for each row, so it is found over rows taken four at a time, and
    // each band then narrowed to the rows and columns its spans reach. Columns stay whole pixels: with
    // `unit` 2 a box of w x n of these reads 4 w n pixels, as many as it does.
    constexpr int kRowsAtOnce = 4;
    const int groups = (box.h + kRowsAtOnce - 1) / kRowsAtOnce;
    static thread_local std::vector<int> groupFrom, groupTo;
    groupFrom.assign(static_cast<std::size_t>(groups), box.w);
    groupTo.assign(static_cast<std::size_t>(groups), 0);
    for (int y = 0; y < box.h; ++y) {
        const auto g = static_cast<std::size_t>(y / kRowsAtOnce);
        groupFrom[g] = std::min(groupFrom[g], from[static_cast<std::size_t>(y)]);
        groupTo[g] = std::max(groupTo[g], to[static_cast<std::size_t>(y)]);
    }
    cutIntoBands(groupFrom.data(), groupTo.data(), groups, 2, bands);
    for (PolygonBatch::Band& band : bands) {
        const int y0 = band.y0 * kRowsAtOnce, y1 = std::min(band.y1 * kRowsAtOnce, box.h);
        bool any = false;
        for (int y = y0; y < y1; ++y) {
            const auto row = static_cast<std::size_t>(y);
            if (from[row] >= to[row]) continue;
            band = any ? PolygonBatch::Band{std::min(band.x0, from[row]), std::max(band.x1, to[row]), band.y0, y + 1}
                       : PolygonBatch::Band{from[row], to[row], y, y + 1};
            any = true;
        }
    }
    const auto onTarget = [&](const PolygonBatch::Band& band) {
        return SDL_Rect{box.x + band.x0, box.y + band.y0, band.x1 - band.x0, band.y1 - band.y0};
    };
    // Where column box.x of each of the box's rows would lie in the pixels read.
    static thread_local std::vector<std::ptrdiff_t> rowAt;
    rowAt.assign(static_cast<std::size_t>(box.h), 0);
    std::size_t total = 0;
    for (const PolygonBatch::Band& band : bands) {
        const SDL_Rect r = onTarget(band);
        for (int y = band.y0; y < band.y1; ++y)
            rowAt[static_cast<std::size_t>(y)] =
                static_cast<std::ptrdiff_t>(total) + static_cast<std::ptrdiff_t>(y - band.y0) * r.w - band.x0;
        total += static_cast<std::size_t>(area(r));
    }
    pixels.resize(std::max(pixels.size(), total));
    std::size_t at = 0;
    for (const PolygonBatch::Band& band : bands) {
        const SDL_Rect r = onTarget(band);
        if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ABGR8888, &pixels[at], r.w * 4) != 0) return false;
        at += static_cast<std::size_t>(area(r));
    }
    for (std::size_t n = 0; n < count; ++n) {
        const SDL_Rect& span = spans[order[n]];
        for (int y = span.y - box.y; y < span.y - box.y + span.h; ++y)
            overAll(&pixels[static_cast<std::size_t>(rowAt[static_cast<std::size_t>(y)] + (span.x - box.x))], fill, span.w);
    }
    at = 0;
    for (const PolygonBatch::Band& band : bands) {
        const SDL_Rect r = onTarget(band);
        SDL_UpdateTexture(direct, &r, &pixels[at], r.w * 4);
        at += static_cast<std::size_t>(area(r));
    }
    return true;
}

}  // namespace

// The box around all of a frame's shadows holds much that no shadow reaches (the shadows lie apart, a band
// of them across the view), and every pixel of it is read and written back. So the spans are gathered into
// boxes of their own: a span joins one of the latest boxes when the joined box costs no more than reading the
// two apart, else it begins a box. Spans never share a pixel, so the order they are blended in does not
// matter, and boxes that overlap are read each after the one before was written back.
std::size_t canvas_detail::blendSpans(SDL_Renderer* renderer, SDL_Texture* direct, int tw, int th,
                                      std::vector<SDL_Rect>& spans, uint32_t fill, std::vector<uint32_t>& pixels) {
    constexpr std::size_t kOpen = 8;  // the latest boxes a span may join
    const SDL_Rect whole{0, 0, tw, th};
    std::vector<SDL_Rect> boxes;
    std::vector<std::size_t> boxOf(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (!SDL_IntersectRect(&spans[i], &whole, &spans[i])) spans[i] = SDL_Rect{0, 0, 0, 0};
        const SDL_Rect& span = spans[i];
        if (span.w <= 0) continue;
        std::size_t joined = boxes.size();
        for (std::size_t k = boxes.size(); k > 0 && boxes.size() - k < kOpen; --k) {
            SDL_Rect both{};
            SDL_UnionRect(&boxes[k - 1], &span, &both);
            if (area(both) <= area(boxes[k - 1]) + area(span) + kPixelsPerRead) {
                boxes[k - 1] = both;
                joined = k - 1;
                break;
            }
        }
        if (joined == boxes.size()) boxes.push_back(span);
        boxOf[i] = joined;
    }
    // The spans of each box, in order.
    std::vector<std::size_t> order(spans.size());
    std::vector<std::size_t> starts(boxes.size() + 1, 0);
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (spans[i].w > 0) ++starts[boxOf[i] + 1];
    for (std::size_t k = 0; k < boxes.size(); ++k) starts[k + 1] += starts[k];
    std::vector<std::size_t> at(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (spans[i].w > 0) order[at[boxOf[i]]++] = i;
    std::vector<PolygonBatch::Band> bands;
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        if (!blendBoxInBands(renderer, direct, boxes[k], spans, &order[starts[k]], starts[k + 1] - starts[k], fill,
                             bands, pixels)) {
            // Those not blended yet are left to the caller, first.
            std::vector<SDL_Rect> rest;
            for (std::size_t n = starts[k]; n < starts.back(); ++n) rest.push_back(spans[order[n]]);
            spans = std::move(rest);
            return k;
        }
    }
    spans.clear();
    return boxes.size();
}

}  // namespace qm
