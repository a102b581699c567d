#include "rules/path_grid.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "content/content_db.h"
#include "content/map_doc.h"

namespace qm {
namespace {

constexpr MapLayer kCostLayers[3] = {MapLayer::Ground, MapLayer::Floor, MapLayer::Walls};
constexpr int32_t kLeastStepCost = 100;

// What one layer cell stands for: nothing, or a tile id with its definition (null when the id has none).
struct LayerTile {
    bool present = false;
    const TileDef* def = nullptr;
};

// The cost rule over the three layers; tileAt(layer) gives what the layer holds at the tile.
template <class TileAt>
int32_t costFromLayers(TileAt&& tileAt) {
    int32_t best = 0;
    bool hasBase = false;
    for (MapLayer layer : kCostLayers) {
        const LayerTile t = tileAt(layer);
        if (!t.present) continue;
        if (t.def == nullptr || t.def->blocksMovement) return 0;
        best = std::max(best, std::max(t.def->moveCost, 0));
        if (layer != MapLayer::Walls) hasBase = true;
    }
    // Walls alone stand on nothing.
    if (!hasBase) return 0;
    return std::max(best, kLeastStepCost);
}

bool stopsMovement(const ContentDB& content, const ObjectPlacement& placement) {
    const ObjectTemplate* t = content.findObject(placement.templateId);
    return t == nullptr || (t->blocksMovement && !t->door);
}

constexpr int64_t kCostLimit = std::numeric_limits<int32_t>::max();

// Per-cell search state, reused across searches on the same thread. A cell's g and parent are only meaningful
// when its mark carries the current search's generation, so a new search costs no clearing pass:
// mark == 3 x generation: reached (g, parent valid); + 1: closed; + 2: shut to this walker; anything else:
// untouched.
struct SearchCell {
    int32_t g = 0;
    uint32_t mark = 0;
    int64_t parent = 0;
};

struct SearchScratch {
    std::vector<SearchCell> cells;
    std::vector<PathNode> heap;
    uint32_t generation = 0;

    void reserve(std::size_t count) {
        if (cells.size() < count) cells.resize(count);
    }
    // Returns the generation of the new search; the cell array covers at least count cells.
    uint32_t begin(std::size_t count) {
        reserve(count);
        if (generation >= 0x55555550u) {
            for (SearchCell& c : cells) c.mark = 0;
            generation = 0;
        }
        heap.clear();
        return ++generation;
    }
};

thread_local SearchScratch tScratch;

// The (f, h) part of the heap order as one unsigned compare; f and h are never negative.
inline uint64_t rank(const PathNode& n) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(n.f)) << 32) | static_cast<uint32_t>(n.h);
}

inline bool before(const PathNode& a, const PathNode& b) {
    const uint64_t ra = rank(a), rb = rank(b);
    // Bitwise, not short-circuit: the heap's child choice then compiles without a hard-to-predict branch.
    return (ra < rb) | ((ra == rb) & (a.cell < b.cell));
}

void heapPush(std::vector<PathNode>& heap, const PathNode& node) {
    std::size_t i = heap.size();
    heap.push_back(node);
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!before(node, heap[parent])) break;
        heap[i] = heap[parent];
        i = parent;
    }
    heap[i] = node;
}

// Bottom-up removal: the hole walks down to a leaf along the smaller children (one comparison a level), then
// the last entry rises from there, which is rarely more than a level or two.
PathNode heapPop(std::vector<PathNode>& heap) {
    const PathNode top = heap.front();
    const PathNode last = heap.back();
    heap.pop_back();
    const std::size_t n = heap.size();
    if (n == 0) return top;
    std::size_t i = 0;
    std::size_t child = 1;
    while (child + 1 < n) {
        child += before(heap[child + 1], heap[child]) ? 1 : 0;
        heap[i] = heap[child];
        i = child;
        child = 2 * i + 1;
    }
    if (child < n) {
        heap[i] = heap[child];
        i = child;
    }
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!before(last, heap[parent])) break;
        heap[i] = heap[parent];
        i = parent;
    }
    heap[i] = last;
    return top;
}

// The neighbours in the order that fixes which of two equally cheap routes a cell keeps.
constexpr int32_t kStepX[8] = {1, 0, -1, 0, 1, -1, -1, 1};
constexpr int32_t kStepY[8] = {0, 1, 0, -1, 1, 1, -1, -1};

}  // namespace

int32_t tileCost(const ContentDB& content, const MapDoc& map, TilePos tile) {
    if (!map.contains(tile)) return 0;
    return costFromLayers([&](MapLayer layer) {
        const std::string* id = map.tileAt(layer, tile);
        return id == nullptr ? LayerTile{} : LayerTile{true, content.findTile(*id)};
    });
}

int32_t tileCostWithObjects(const ContentDB& content, const MapDoc& map, TilePos tile) {
    const int32_t cost = tileCost(content, map, tile);
    if (cost == 0) return 0;
    for (const ObjectPlacement& placement : map.objects)
        if (placement.pos == tile && stopsMovement(content, placement)) return 0;
    return cost;
}

PathGrid::PathGrid(const ContentDB& content, const MapDoc& map) : PathGrid(map.width, map.height) {
    // Each key character is resolved to its definition once, not once per cell: a cell's key and this
    // table give exactly what tileAt followed by findTile would.
    std::array<LayerTile, 256> byKey{};
    for (int c = 0; c < 256; ++c) {
        const std::string* id = map.tileForKey(static_cast<char>(c));
        if (id != nullptr) byKey[static_cast<std::size_t>(c)] = {true, content.findTile(*id)};
    }
    // The rows are read directly, as keyAt would (a missing row or cell is '.'), and a run of cells with
    // the same three keys reuses the cost of the first: the build stays well under a tick on a large map.
    const std::vector<std::string>* layerRows[3];
    for (int l = 0; l < 3; ++l) layerRows[l] = &map.rows(kCostLayers[l]);
    for (int32_t y = 0; y < height; ++y) {
        const std::string* row[3];
        for (int l = 0; l < 3; ++l)
            row[l] = static_cast<std::size_t>(y) < layerRows[l]->size() ? &(*layerRows[l])[static_cast<std::size_t>(y)]
                                                                        : nullptr;
        auto keyOf = [&](int l, int32_t x) {
            return row[l] && static_cast<std::size_t>(x) < row[l]->size() ? (*row[l])[static_cast<std::size_t>(x)]
                                                                          : '.';
        };
        uint16_t* out = cells.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        uint32_t lastKeys = 0;
        uint16_t lastCost = 0;
        bool known = false;
        for (int32_t x = 0; x < width; ++x) {
            const char keys[3] = {keyOf(0, x), keyOf(1, x), keyOf(2, x)};
            const uint32_t packed = static_cast<uint32_t>(static_cast<unsigned char>(keys[0])) |
                                    static_cast<uint32_t>(static_cast<unsigned char>(keys[1])) << 8 |
                                    static_cast<uint32_t>(static_cast<unsigned char>(keys[2])) << 16;
            if (!known || packed != lastKeys) {
                const int32_t cost = costFromLayers([&](MapLayer layer) {
                    const int l = layer == MapLayer::Ground ? 0 : layer == MapLayer::Floor ? 1 : 2;
                    return byKey[static_cast<unsigned char>(keys[l])];
                });
                lastCost = static_cast<uint16_t>(std::min(cost, 65535));
                lastKeys = packed;
                known = true;
            }
            out[x] = lastCost;
        }
    }
    for (const ObjectPlacement& placement : map.objects)
        if (contains(placement.pos) && stopsMovement(content, placement)) set(placement.pos, 0);
}

PathGrid::PathGrid(int32_t w, int32_t h, uint16_t fill)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

uint16_t WalkGrid::cost(TilePos tile) const {
    if (!contains(tile)) return 0;
    const int64_t cell = int64_t{tile.y} * base_->width + tile.x;
    if (std::binary_search(closed_.begin(), closed_.end(), cell)) return 0;
    return base_->cells[static_cast<std::size_t>(cell)];
}

void WalkGrid::close(TilePos tile) {
    if (!contains(tile)) return;
    const int64_t cell = int64_t{tile.y} * base_->width + tile.x;
    const auto at = std::lower_bound(closed_.begin(), closed_.end(), cell);
    if (at == closed_.end() || *at != cell) closed_.insert(at, cell);
}

void WalkGrid::open(TilePos tile) {
    if (!contains(tile)) return;
    const int64_t cell = int64_t{tile.y} * base_->width + tile.x;
    const auto at = std::lower_bound(closed_.begin(), closed_.end(), cell);
    if (at != closed_.end() && *at == cell) closed_.erase(at);
}

void reservePathSearch(std::size_t cells) { tScratch.reserve(cells); }

PathResult findPath(const WalkGrid& walk, TilePos start, TilePos goal) {
    PathResult result;
    if (!walk.contains(start) || !walk.contains(goal) || walk.cost(goal) == 0) return result;
    const PathGrid& grid = walk.base();
    if (start == goal) {
        result.found = true;
        return result;
    }

    const int64_t width = grid.width;
    const int32_t gx = goal.x;
    const int32_t gy = goal.y;
    auto estimate = [gx, gy](int32_t x, int32_t y) {
        const int64_t dx = std::abs(int64_t{x} - gx);
        const int64_t dy = std::abs(int64_t{y} - gy);
        return 100 * std::max(dx, dy) + 41 * std::min(dx, dy);
    };

    SearchScratch& scratch = tScratch;
    const std::size_t count = grid.cells.size();
    const bool narrowIndex = count <= UINT32_MAX;  // 32-bit division is markedly cheaper
    const uint32_t generation = scratch.begin(count);
    const uint32_t reached = generation * 3;
    const uint32_t closed = reached + 1;
    const uint32_t shut = reached + 2;
    SearchCell* state = scratch.cells.data();
    const uint16_t* cost = grid.cells.data();
    std::vector<PathNode>& heap = scratch.heap;

    const int64_t startCell = start.y * width + start.x;
    // The walker's closures are stamped into the search state rather than into a copy of the costs. The
    // start's own mark is taken by the search, so whether it is shut is kept aside for the corner rule.
    bool startShut = false;
    for (const int64_t c : walk.closures()) {
        state[c].mark = shut;
        startShut |= c == startCell;
    }
    auto passable = [&](int64_t c) {
        return cost[c] != 0 && state[c].mark != shut && !(startShut && c == startCell);
    };
    const int64_t goalCell = goal.y * width + goal.x;
    const int64_t startH = estimate(start.x, start.y);
    if (startH > kCostLimit) return result;
    state[startCell] = {0, reached, static_cast<int64_t>(count)};
    heapPush(heap, {static_cast<int32_t>(startH), static_cast<int32_t>(startH), startCell});

    bool arrived = false;
    while (!heap.empty()) {
        const PathNode node = heapPop(heap);
        SearchCell& current = state[node.cell];
        if (current.mark == closed) continue;
        current.mark = closed;
        if (node.cell == goalCell) {
            arrived = true;
            break;
        }
        int32_t x, y;
        if (narrowIndex) {
            x = static_cast<int32_t>(static_cast<uint32_t>(node.cell) % static_cast<uint32_t>(width));
            y = static_cast<int32_t>(static_cast<uint32_t>(node.cell) / static_cast<uint32_t>(width));
        } else {
            x = static_cast<int32_t>(node.cell % width);
            y = static_cast<int32_t>(node.cell / width);
        }
        // Most cells are away from the border; their neighbours need no bounds checks.
        const bool interior = x > 0 && y > 0 && x < grid.width - 1 && y < grid.height - 1;
        const int64_t g = current.g;
        for (int d = 0; d < 8; ++d) {
            const int32_t nx = x + kStepX[d];
            const int32_t ny = y + kStepY[d];
            if (!interior && (nx < 0 || ny < 0 || nx >= grid.width || ny >= grid.height)) continue;
            const int64_t cell = node.cell + kStepY[d] * width + kStepX[d];
            int64_t step = cost[cell];
            if (step == 0) continue;
            if (d >= 4) {
                // No cutting of corners: both tiles the diagonal passes by must be passable.
                if (!passable(node.cell + kStepX[d]) || !passable(node.cell + kStepY[d] * width)) continue;
                step = step * 141 / 100;
            }
            SearchCell& next = state[cell];
            if (next.mark - closed <= 1u) continue;  // closed, or shut to this walker
            const int64_t newG = g + step;
            if (next.mark == reached && newG >= next.g) continue;
            const int64_t h = estimate(nx, ny);
            // Path costs are 32-bit; a route whose cost would not fit is treated as no route.
            if (newG + h >= kCostLimit) continue;
            next.g = static_cast<int32_t>(newG);
            next.mark = reached;
            next.parent = node.cell;
            heapPush(heap, {static_cast<int32_t>(newG + h), static_cast<int32_t>(h), cell});
        }
    }
    if (!arrived) return result;

    for (int64_t cell = goalCell; cell != startCell; cell = state[cell].parent)
        result.steps.push_back({static_cast<int32_t>(cell % width), static_cast<int32_t>(cell / width)});
    std::reverse(result.steps.begin(), result.steps.end());
    result.found = true;
    return result;
}

NearestTile nearestFreeTile(const WalkGrid& grid, TilePos start, std::span<const TilePos> occupied) {
    NearestTile result;
    if (grid.width() <= 0 || grid.height() <= 0) return result;
    start.x = std::clamp(start.x, 0, grid.width() - 1);
    start.y = std::clamp(start.y, 0, grid.height() - 1);

    const int64_t width = grid.width();
    std::vector<uint8_t> visited(grid.base().cells.size(), 0);
    std::vector<TilePos> queue;
    queue.push_back(start);
    visited[static_cast<std::size_t>(start.y * width + start.x)] = 1;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const TilePos tile = queue[head];
        if (grid.cost(tile) != 0 && std::find(occupied.begin(), occupied.end(), tile) == occupied.end()) {
            result.tile = tile;
            result.found = true;
            return result;
        }
        // Blocked tiles are expanded too: the answer is the nearest by step count, across walls and water.
        const TilePos around[4] = {
            {tile.x + 1, tile.y}, {tile.x, tile.y + 1}, {tile.x - 1, tile.y}, {tile.x, tile.y - 1}};
        for (const TilePos& n : around) {
            if (!grid.contains(n)) continue;
            uint8_t& seen = visited[static_cast<std::size_t>(n.y * width + n.x)];
            if (seen) continue;
            seen = 1;
            queue.push_back(n);
        }
    }
    return result;
}

}  // namespace qm
