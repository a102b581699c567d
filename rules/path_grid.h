// Movement costs of a map and the searches over them. Co-op peers and replays must walk the same paths, so
// the costs, the order in which the A* search expands cells and every tie-break are fixed: for the same grid,
// start and goal every machine finds the same steps.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "content/schema/common.h"

namespace qm {

struct ContentDB;
struct MapDoc;

// A tile's step cost from its ground, floor and walls layers; 0 = impassable. A layer tile without a
// definition blocks rather than failing.
int32_t tileCost(const ContentDB& content, const MapDoc& map, TilePos tile);
// As tileCost, but 0 when an object placed on the tile stops movement. Doors never do here, open or
// closed: whether a closed door may be passed is the world's call.
int32_t tileCostWithObjects(const ContentDB& content, const MapDoc& map, TilePos tile);

// Step costs in hundredths of a normal step: 0 is impassable, 100 is one step on normal ground.
struct PathGrid {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> cells;  // row-major, index y * width + x

    PathGrid() = default;
    PathGrid(const ContentDB& content, const MapDoc& map);
    // A grid of the given size with every cell set to fill (negative sizes as 0).
    PathGrid(int32_t width, int32_t height, uint16_t fill = 0);

    bool contains(TilePos tile) const { return tile.x >= 0 && tile.y >= 0 && tile.x < width && tile.y < height; }
    uint16_t cost(TilePos tile) const {
        return contains(tile) ? cells[static_cast<std::size_t>(tile.y) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(tile.x)]
                              : uint16_t{0};
    }
    // Callers copy a grid and zero the cells a particular walker may not enter.
    void set(TilePos tile, uint16_t value) {
        if (contains(tile))
            cells[static_cast<std::size_t>(tile.y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(tile.x)] = value;
    }
};

// A walker's view of a map: the map's static costs, shared and never copied, with the few cells this walker
// may not enter (other people, shut doors, exits) closed on top. Closures are kept sorted, so the view is the
// same whatever order they were added in.
class WalkGrid {
public:
    // Reads `shared`, which must outlive the view.
    WalkGrid(const PathGrid& shared) : base_(&shared) {}  // NOLINT: a plain grid is a view with no closures
    // Shares a kept grid, or owns one made for this walk alone.
    explicit WalkGrid(std::shared_ptr<const PathGrid> kept) : owned_(std::move(kept)), base_(owned_.get()) {}
    explicit WalkGrid(PathGrid&& owned) : WalkGrid(std::make_shared<const PathGrid>(std::move(owned))) {}

    const PathGrid& base() const { return *base_; }
    int32_t width() const { return base_->width; }
    int32_t height() const { return base_->height; }
    bool contains(TilePos tile) const { return base_->contains(tile); }
    uint16_t cost(TilePos tile) const;
    // Cell indices (y * width + x) of the closures, ascending.
    std::span<const int64_t> closures() const { return closed_; }

    void close(TilePos tile);
    // Lifts a closure; the static cost shows through again.
    void open(TilePos tile);

private:
    std::shared_ptr<const PathGrid> owned_;
    const PathGrid* base_ = nullptr;
    std::vector<int64_t> closed_;
};

struct PathResult {
    std::vector<TilePos> steps;  // from the first tile after the start to the goal
    bool found = false;
};

struct NearestTile {
    TilePos tile;
    bool found = false;
};

// The cheapest eight-way path; diagonals may not cut a blocked corner. The start's own cell may be blocked.
PathResult findPath(const WalkGrid& grid, TilePos start, TilePos goal);

// The closest tile by four-way step count (crossing blocked tiles) that is passable and not occupied.
NearestTile nearestFreeTile(const WalkGrid& grid, TilePos start, std::span<const TilePos> occupied);

// Sizes and touches this thread's search state for maps of `cells` cells, so the first search on a newly
// entered map does not pay for the memory.
void reservePathSearch(std::size_t cells);

}  // namespace qm
