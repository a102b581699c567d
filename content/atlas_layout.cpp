/*
 * Packs rectangles in rows from the tallest item down and opens a new page when a row would pass
 * the height limit. Results are stored under each item's input index, so callers never see the
 * sorted order.
 */
#include "content/atlas_layout.h"

#include <algorithm>
#include <numeric>

namespace qm {

std::optional<AtlasLayout> layoutAtlas(const std::vector<AtlasItem>& items, int32_t pageWidth, int32_t maxHeight) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Equal heights fall back to the name, so input order matters only between items alike in
    // both.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (items[a].height != items[b].height) return items[a].height > items[b].height;
        return items[a].name < items[b].name;
    });

    AtlasLayout out;
    out.positions.resize(items.size());
    out.pages.resize(items.size());
    // 64-bit so that huge items cannot overflow the cursor arithmetic.
    int64_t x = 0, rowTop = 0, rowHeight = 0, used = 0, tallest = 0;
    int32_t page = 0;
    const bool limited = maxHeight > 0;
    for (std::size_t index : order) {
        const int64_t w = items[index].width, h = items[index].height;
        if (w > pageWidth || (limited && h > maxHeight)) return std::nullopt;
        // One empty pixel separates neighbours and rows: on a page 10 wide, three 4x3 items land
        // at (0,0), (5,0) and (0,4).
        if (x + w > pageWidth) {
            rowTop += rowHeight + 1;
            x = 0;
            rowHeight = 0;
        }
        // Heights never grow along a row, so a page can only break at a row's first item.
        if (limited && rowTop + h > maxHeight) {
            tallest = std::max(tallest, used);
            ++page;
            x = rowTop = rowHeight = used = 0;
        }
        out.positions[index] = {static_cast<int32_t>(x), static_cast<int32_t>(rowTop)};
        out.pages[index] = page;
        rowHeight = std::max(rowHeight, h);
        used = std::max(used, rowTop + h);
        x += w + 1;
    }
    tallest = std::max(tallest, used);
    // All pages share one power-of-two height: a tallest page of 5 gives 8, and no items give one
    // page of height 1.
    int64_t height = 1;
    while (height < tallest) height *= 2;
    out.pageCount = page + 1;
    out.width = pageWidth;
    out.height = static_cast<int32_t>(height);
    return out;
}

}  // namespace qm
