// The shadow's spans blended straight onto the target's pixels, read back in boxes of their own.
#include "render/canvas.h"

#include <SDL.h>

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
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const SDL_Rect& box = boxes[k];
        if (!readArea(renderer, box, pixels)) {
            // Those not blended yet are left to the caller, first.
            std::vector<SDL_Rect> rest;
            for (std::size_t n = starts[k]; n < starts.back(); ++n) rest.push_back(spans[order[n]]);
            spans = std::move(rest);
            return k;
        }
        for (std::size_t n = starts[k]; n < starts[k + 1]; ++n) {
            const SDL_Rect& span = spans[order[n]];
            overAll(&pixels[static_cast<std::size_t>(span.y - box.y) * box.w + (span.x - box.x)], fill, span.w);
        }
        writeArea(direct, box, pixels);
    }
    spans.clear();
    return boxes.size();
}

}  // namespace qm
