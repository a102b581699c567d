// Movement costs of a map and the searches over them. Co-op peers and replays must walk the same paths, so
// the costs, the order in which the A* search expands cells and every tie-break are fixed: for the same grid,
// start and goal every machine finds the same steps.
#pragma once
#include <cstdint>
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

struct PathResult {
    std::vector<TilePos> steps;  // from the first tile after the start to the goal
    bool found = false;
};

struct NearestTile {
    TilePos tile;
    bool found = false;
};

// An entry of the search's open list, ordered by f, then h, then cell.
struct PathNode {
    int32_t f = 0;  // cost so far plus estimate
    int32_t h = 0;  // estimate
    int64_t cell = 0;
};

// The cheapest eight-way path; diagonals may not cut a blocked corner. The start's own cell may be blocked.
PathResult findPath(const PathGrid& grid, TilePos start, TilePos goal);

// The closest tile by four-way step count (crossing blocked tiles) that is passable and not occupied.
NearestTile nearestFreeTile(const PathGrid& grid, TilePos start, std::span<const TilePos> occupied);

}  // namespace qm
