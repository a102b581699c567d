// The world scene's depth order: each item's key (flat layers first, then upright things by their depth
// on the isometric grid) and the one stable sort by it.
#include "render/draw_order.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qm::game {

namespace {

// What the order reads of an item, packed so that comparing (first, second, from) as numbers gives the
// order: flat things first, by layer, depth and then x; upright things by depth, layer, order and then x;
// then `from`, where the item was, so that equal items keep the order they came in. Depth (x + y) takes 33
// bits, so that tiles near the ends of int32 cannot wrap into the wrong order.
struct OrderKey {
    uint64_t first;
    uint64_t second;
    uint32_t from;
};

uint64_t biased(int32_t v) { return static_cast<uint64_t>(static_cast<uint32_t>(v) ^ 0x80000000u); }

OrderKey orderKey(const DrawItem& item, uint32_t from) {
    const uint64_t depth = static_cast<uint64_t>(int64_t{item.tileX} + item.tileY + (int64_t{1} << 32));
    const uint64_t layer = item.layer;
    if (item.layer < 2) return {layer << 55 | depth << 22, biased(item.tileX) << 32, from};
    return {uint64_t{1} << 63 | depth << 30 | layer << 22, biased(item.order) << 32 | biased(item.tileX), from};
}

bool keyLess(const OrderKey& a, const OrderKey& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second != b.second) return a.second < b.second;
    return a.from < b.from;
}

}  // namespace

bool drawOrderLess(const DrawItem& a, const DrawItem& b) { return keyLess(orderKey(a, 0), orderKey(b, 0)); }

void sortDrawItems(std::vector<DrawItem>& items) {
    // The order reads a few fields of a large item: those are sorted, and the items moved once. Every key is
    // unique (`from` last), so sorting part of the list and merging it with the rest gives the one order.
    static thread_local std::vector<OrderKey> keys;
    static thread_local std::vector<OrderKey> merged;
    static thread_local std::vector<DrawItem> sorted;
    keys.clear();
    for (std::size_t i = 0; i < items.size(); ++i) keys.push_back(orderKey(items[i], static_cast<uint32_t>(i)));
    // The tiles come first and in order already: only what follows them is sorted, and then merged in.
    const auto rest = std::is_sorted_until(keys.begin(), keys.end(), keyLess);
    if (rest == keys.end()) return;
    std::stable_sort(rest, keys.end(), keyLess);
    merged.resize(keys.size());
    std::merge(keys.begin(), rest, rest, keys.end(), merged.begin(), keyLess);
    sorted.clear();
    for (const OrderKey& key : merged) sorted.push_back(items[key.from]);
    items.swap(sorted);
}

}  // namespace qm::game
