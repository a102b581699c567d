#include "render/draw_order.h"

#include <algorithm>

namespace qm::game {

bool drawOrderLess(const DrawItem& a, const DrawItem& b) {
    const bool flatA = a.layer < 2;
    const bool flatB = b.layer < 2;
    if (flatA != flatB) return flatA;
    // Depth in 64 bits: tiles near the ends of int32 must not wrap into the wrong order.
    const int64_t depthA = int64_t{a.tileX} + a.tileY;
    const int64_t depthB = int64_t{b.tileX} + b.tileY;
    if (flatA) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (depthA != depthB) return depthA < depthB;
        return a.tileX < b.tileX;
    }
    if (depthA != depthB) return depthA < depthB;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.tileX < b.tileX;
}

void sortDrawItems(std::vector<DrawItem>& items) { std::stable_sort(items.begin(), items.end(), drawOrderLess); }

}  // namespace qm::game
