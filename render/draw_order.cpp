#include "render/draw_order.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qm::game {

namespace {

// What the order reads of an item, and where the item was.
struct OrderKey {
    int32_t tileX;
    int32_t tileY;
    int32_t order;
    uint8_t layer;
    uint32_t from;
};

OrderKey orderKey(const DrawItem& item, uint32_t from) {
    return {item.tileX, item.tileY, item.order, item.layer, from};
}

bool keyLess(const OrderKey& a, const OrderKey& b) {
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

}  // namespace

bool drawOrderLess(const DrawItem& a, const DrawItem& b) { return keyLess(orderKey(a, 0), orderKey(b, 0)); }

void sortDrawItems(std::vector<DrawItem>& items) {
    // The order reads a few fields of a large item: those are sorted, and the items moved once.
    static thread_local std::vector<OrderKey> keys;
    static thread_local std::vector<DrawItem> sorted;
    keys.clear();
    for (std::size_t i = 0; i < items.size(); ++i) keys.push_back(orderKey(items[i], static_cast<uint32_t>(i)));
    std::stable_sort(keys.begin(), keys.end(), keyLess);
    sorted.clear();
    for (const OrderKey& key : keys) sorted.push_back(items[key.from]);
    items.swap(sorted);
}

}  // namespace qm::game
