// The map as the world sees it: the content's map with the overlays whose conditions hold painted on, the
// placements, exits and lights whose conditions fail taken out, and the decorations set down on it.
// Composed documents are shared read-only and kept in a small per-thread cache keyed by the content set
// (its generation, never its address), the base map and the outcome of every condition involved, so a
// condition flipping back and forth is served without composing again.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/map_doc.h"
#include "rules/path_grid.h"

// On a member whose returned pointer lives only as long as the object: clang then warns where one is kept
// past the end of a temporary.
#if defined(__has_cpp_attribute)
#if __has_cpp_attribute(clang::lifetimebound)
#define QM_LIFETIMEBOUND [[clang::lifetimebound]]
#endif
#endif
#ifndef QM_LIFETIMEBOUND
#define QM_LIFETIMEBOUND
#endif

namespace qm {

struct ConditionContext;

struct ComposedMap {
    const MapDoc* base = nullptr;              // the content's map, or null when there is none
    std::shared_ptr<const MapDoc> composed;  // null when the base needs no change

    // The document to use: the composed one when set, else the base (null when neither). A composed one
    // lives only as long as this (a decorated map is a fresh copy on every call), so keep the ComposedMap,
    // not the pointer of a temporary.
    const MapDoc* get() const QM_LIFETIMEBOUND { return composed ? composed.get() : base; }
};

ComposedMap composeMap(const MapDoc& base, const ConditionContext& context);
// '.' in the overlay keeps the cell, '-' empties it, anything else replaces it.
void paintLayer(const MapDoc& map, std::vector<std::string>& target, const std::vector<std::string>& overlay);
std::string decorObjectId(int32_t decorationId);
// The cheapest path to a tile within `range` (at least 1) of the target, ties to the first in scan order.
PathResult pathToNearestInRange(const WalkGrid& grid, TilePos start, TilePos target, int32_t range);

// The key bytes of the conditions a base map holds, in the order the cache compares them.
std::vector<uint8_t> composeKey(const MapDoc& base, const ConditionContext& context);

}  // namespace qm
