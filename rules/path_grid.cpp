#include "rules/path_grid.h"

#include <algorithm>
#include <array>
#include <bit>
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
// untouched. The parents, written as cells are reached and read only to trace the path, are kept apart, so the
// state the search reads for every neighbour is half as large.
struct SearchCell {
    int32_t g = 0;
    uint32_t mark = 0;
};

// Where a search is on the map: the cell index (y * width + x) and its column and row.
struct CellAt {
    int64_t cell;
    int32_t x, y;
};

// The open list is ordered by f, then h, then cell. Where the three fit in 64 bits side by side (f below 2^31,
// h and the tile in as many bits as this map and goal need: maps up to about 256 x 256), an entry is that one
// number and ordering is a single compare; larger maps use a pair with the same order. The packed entry holds
// the tile as its row above its column, which orders exactly as the cell index and spares the search a
// division to find where it is.
struct PackedKeys {
    using Key = uint64_t;
    unsigned xBits = 0;
    unsigned cellBits = 0;
    unsigned fShift = 0;
    int64_t width = 0;
    Key make(int64_t f, int64_t h, const CellAt& at) const {
        return static_cast<uint64_t>(f) << fShift | static_cast<uint64_t>(h) << cellBits |
               static_cast<uint64_t>(at.y) << xBits | static_cast<uint64_t>(at.x);
    }
    CellAt locate(Key key) const {
        const auto x = static_cast<int32_t>(key & ((uint64_t{1} << xBits) - 1));
        const auto y = static_cast<int32_t>((key & ((uint64_t{1} << cellBits) - 1)) >> xBits);
        return {y * width + x, x, y};
    }
    int64_t cellOf(Key key) const { return locate(key).cell; }
    int64_t fOf(Key key) const { return static_cast<int64_t>(key >> fShift); }
};

struct WideKey {
    uint64_t rank = 0;  // f in the high half, h in the low
    int64_t cell = 0;
};
// Bitwise, not short-circuit: the heap's child choice then compiles without a hard-to-predict branch.
inline bool operator<(const WideKey& a, const WideKey& b) {
    return (a.rank < b.rank) | ((a.rank == b.rank) & (a.cell < b.cell));
}

struct WideKeys {
    using Key = WideKey;
    int64_t width = 0;
    bool narrowIndex = false;  // cell indices fit 32 bits
    Key make(int64_t f, int64_t h, const CellAt& at) const {
        return {static_cast<uint64_t>(f) << 32 | static_cast<uint64_t>(h), at.cell};
    }
    CellAt locate(const Key& key) const {
        if (narrowIndex) {  // 32-bit division is markedly cheaper
            const auto cell = static_cast<uint32_t>(key.cell);
            const auto w = static_cast<uint32_t>(width);
            return {key.cell, static_cast<int32_t>(cell % w), static_cast<int32_t>(cell / w)};
        }
        return {key.cell, static_cast<int32_t>(key.cell % width), static_cast<int32_t>(key.cell / width)};
    }
    int64_t cellOf(const Key& key) const { return key.cell; }
    int64_t fOf(const Key& key) const { return static_cast<int64_t>(key.rank >> 32); }
};

// The open list files entries by f in a ring of buckets, one per f value ahead of the smallest open f: with
// step costs near the usual ones, every f still open lies within a few hundred of it. Only the entries of
// the smallest f are kept in order, in a small heap; an f beyond the ring waits in a heap of its own.
constexpr int64_t kFBuckets = 1024;
constexpr std::size_t kFBucketWords = kFBuckets / 64;

template <class Key>
struct FiledKey {
    Key key;
    int32_t next;  // the bucket's next entry, or -1
};

// A search's open-list storage of one key kind, kept by the thread's scratch across searches.
template <class Key>
struct OpenStorage {
    std::vector<Key> front;     // the smallest f's heap
    std::vector<Key> far;       // f beyond the ring
    std::vector<FiledKey<Key>> filed;
    std::array<int32_t, kFBuckets> heads{};  // a bucket's first entry, meaningful while its bit is set
};

// A four-way heap over keys, in storage kept by the thread's scratch. Four children sit side by side, so a
// removal walks half as many levels as in a binary heap, each level one or two cache lines. Keys are unique
// (a cell is pushed again only with a smaller g), so the order of removal is the keys' order alone, whatever
// the shape of the heap. A key smaller than everything held is kept beside the heap: the search mostly heads
// straight on, and the cell it takes next then never enters the heap at all.
template <class Key>
class KeyHeap {
public:
    explicit KeyHeap(std::vector<Key>& storage)
        : storage_(storage), h_(storage.data()), capacity_(storage.size()) {}
    bool empty() const { return !hasFront_ && n_ == 0; }
    // The smallest key; the heap must not be empty.
    const Key& min() const { return hasFront_ ? front_ : h_[0]; }

    void push(const Key& key) {
        if (hasFront_) {
            if (key < front_) {
                heapPush(front_);
                front_ = key;
            } else {
                heapPush(key);
            }
        } else if (n_ == 0 || key < h_[0]) {
            front_ = key;
            hasFront_ = true;
        } else {
            heapPush(key);
        }
    }

    Key pop() {
        if (hasFront_) {
            hasFront_ = false;
            return front_;
        }
        return heapPop();
    }

private:
    void heapPush(const Key& key) {
        if (n_ == capacity_) grow();
        rise(n_++, key);
    }

    // Fills the hole at i with key, moving the hole up past every parent larger than key.
    void rise(std::size_t i, const Key& key) {
        while (i > 0) {
            const std::size_t parent = (i - 1) / 4;
            if (!(key < h_[parent])) break;
            h_[i] = h_[parent];
            i = parent;
        }
        h_[i] = key;
    }

    // Bottom-up removal: the hole walks down to a leaf along the smallest children, then the last entry rises
    // from there, which is rarely more than a level.
    Key heapPop() {
        const Key top = h_[0];
        const Key last = h_[--n_];
        if (n_ == 0) return top;
        std::size_t i = 0;
        std::size_t child = 1;
        while (child + 3 < n_) {
            // Branch-free: which child is smallest is hard to predict.
            const std::size_t a = child + (h_[child + 1] < h_[child] ? 1 : 0);
            const std::size_t b = child + 2 + (h_[child + 3] < h_[child + 2] ? 1 : 0);
            const std::size_t smallest = h_[b] < h_[a] ? b : a;
            h_[i] = h_[smallest];
            i = smallest;
            child = 4 * i + 1;
        }
        if (child < n_) {
            std::size_t smallest = child;
            for (std::size_t c = child + 1; c < n_; ++c)
                if (h_[c] < h_[smallest]) smallest = c;
            h_[i] = h_[smallest];
            i = smallest;
        }
        rise(i, last);
        return top;
    }

    void grow() {
        storage_.resize(std::max<std::size_t>(256, capacity_ * 2));
        h_ = storage_.data();
        capacity_ = storage_.size();
    }

    std::vector<Key>& storage_;
    Key* h_;
    std::size_t capacity_;
    std::size_t n_ = 0;
    Key front_{};  // when hasFront_: smaller than every key in the heap
    bool hasFront_ = false;
};

// The open list. Every key of f at most the current f (frontF_) is in front_; the keys of f up to
// kFBuckets - 1 past it are filed in the bucket of their f; the rest are in far_. So the smallest key is
// front_'s whenever front_ holds any, and otherwise the current f moves on to the smallest f filed or far.
// Which key comes out next is decided by the keys alone, exactly as in one heap over them all; a heuristic
// that overestimates a step (costs under a normal step) only sends more keys to front_.
template <class Keys>
class OpenList {
public:
    using Key = typename Keys::Key;

    OpenList(const Keys& keys, OpenStorage<Key>& storage, int64_t startF)
        : keys_(keys), front_(storage.front), far_(storage.far), filedStorage_(storage.filed),
          filed_(storage.filed.data()), filedCapacity_(storage.filed.size()), heads_(storage.heads.data()),
          frontF_(startF) {}

    void push(const Key& key) {
        const int64_t ahead = keys_.fOf(key) - frontF_;
        if (ahead <= 0) {
            front_.push(key);
        } else if (ahead < kFBuckets) {
            file(static_cast<std::size_t>((frontF_ + ahead) & (kFBuckets - 1)), key);
        } else {
            far_.push(key);
        }
    }

    // The smallest key, taken out; false when the list is empty. Keys for which skip(key) holds as their f
    // comes up are dropped rather than ordered.
    template <class Skip>
    bool pop(Key& out, Skip&& skip) {
        while (front_.empty())
            if (!advance(skip)) return false;
        out = front_.pop();
        return true;
    }

private:
    void file(std::size_t bucket, const Key& key) {
        // Entries of buckets already taken are reused, so the storage stays as large as the open list.
        int32_t at = spare_;
        if (at >= 0) {
            spare_ = filed_[at].next;
        } else {
            if (filedCount_ == filedCapacity_) {
                filedStorage_.resize(std::max<std::size_t>(256, filedCapacity_ * 2));
                filed_ = filedStorage_.data();
                filedCapacity_ = filedStorage_.size();
            }
            at = static_cast<int32_t>(filedCount_++);
        }
        const uint64_t bit = uint64_t{1} << (bucket & 63);
        uint64_t& word = bits_[bucket >> 6];
        filed_[at] = {key, (word & bit) != 0 ? heads_[bucket] : -1};
        heads_[bucket] = at;
        if ((word & bit) == 0) {
            word |= bit;
            ++buckets_;
        }
    }

    // front_ is empty: makes the smallest f filed or far the current one and moves its keys to front_; false
    // when nothing is left.
    template <class Skip>
    bool advance(Skip&& skip) {
        int64_t next = std::numeric_limits<int64_t>::max();
        if (buckets_ > 0) next = frontF_ + 1 + bucketsAhead();
        if (!far_.empty()) next = std::min(next, keys_.fOf(far_.min()));
        if (next == std::numeric_limits<int64_t>::max()) return false;
        frontF_ = next;
        const auto bucket = static_cast<std::size_t>(next & (kFBuckets - 1));
        const uint64_t bit = uint64_t{1} << (bucket & 63);
        uint64_t& word = bits_[bucket >> 6];
        if ((word & bit) != 0) {
            word &= ~bit;
            --buckets_;
            int32_t i = heads_[bucket];
            for (;;) {
                if (!skip(filed_[i].key)) front_.push(filed_[i].key);
                const int32_t after = filed_[i].next;
                if (after < 0) break;
                i = after;
            }
            filed_[i].next = spare_;
            spare_ = heads_[bucket];
        }
        while (!far_.empty() && keys_.fOf(far_.min()) == next) {
            const Key key = far_.pop();
            if (!skip(key)) front_.push(key);
        }
        return true;
    }

    // How many buckets past the current f's the next filed one lies; some bucket must be filed.
    int64_t bucketsAhead() const {
        const auto from = static_cast<std::size_t>((frontF_ + 1) & (kFBuckets - 1));
        std::size_t w = from >> 6;
        uint64_t word = bits_[w] & (~uint64_t{0} << (from & 63));
        while (word == 0) {
            w = (w + 1) % kFBucketWords;
            word = bits_[w];
        }
        const std::size_t found = w * 64 + static_cast<std::size_t>(std::countr_zero(word));
        return static_cast<int64_t>((found - from) & (kFBuckets - 1));
    }

    const Keys keys_;
    KeyHeap<Key> front_;
    KeyHeap<Key> far_;
    std::vector<FiledKey<Key>>& filedStorage_;
    FiledKey<Key>* filed_;
    std::size_t filedCapacity_;
    std::size_t filedCount_ = 0;
    int32_t spare_ = -1;  // the first entry free for reuse, linked by next
    int32_t* heads_;
    std::array<uint64_t, kFBucketWords> bits_{};
    int64_t buckets_ = 0;  // filed buckets
    int64_t frontF_;
};

struct SearchScratch {
    std::vector<SearchCell> cells;
    std::vector<int64_t> parents;
    OpenStorage<uint64_t> packedOpen;  // open-list storage, by key kind
    OpenStorage<WideKey> wideOpen;
    uint32_t generation = 0;

    void reserve(std::size_t count) {
        if (cells.size() < count) {
            cells.resize(count);
            parents.resize(count);
        }
    }
    // Returns the generation of the new search; the cell array covers at least count cells.
    uint32_t begin(std::size_t count) {
        reserve(count);
        if (generation >= 0x55555550u) {
            for (SearchCell& c : cells) c.mark = 0;
            generation = 0;
        }
        return ++generation;
    }
};

thread_local SearchScratch tScratch;

// What one search reads and writes, set up by findPath.
struct Search {
    const uint16_t* cost = nullptr;
    SearchCell* state = nullptr;
    int64_t* parents = nullptr;
    int64_t width = 0;
    int32_t gridWidth = 0;
    int32_t gridHeight = 0;
    int32_t gx = 0;
    int32_t gy = 0;
    int64_t startCell = 0;
    int64_t goalCell = 0;
    int64_t startH = 0;
    bool startShut = false;
    int32_t startX = 0;
    int32_t startY = 0;
    uint32_t reached = 0;
    uint32_t closed = 0;
    uint32_t shut = 0;
};

inline int64_t octile(int64_t dx, int64_t dy) { return 100 * std::max(dx, dy) + 41 * std::min(dx, dy); }

// The search proper; true when the goal was reached, with every cell's parent leading back to the start.
template <class Keys>
bool runSearch(const Search& s, const Keys& keys, OpenStorage<typename Keys::Key>& storage) {
    OpenList<Keys> open(keys, storage, s.startH);
    const uint16_t* const cost = s.cost;
    SearchCell* const state = s.state;
    int64_t* const parents = s.parents;
    const int64_t width = s.width;
    const uint32_t reached = s.reached;
    const uint32_t closed = s.closed;
    const uint32_t shut = s.shut;
    const int64_t gx = s.gx;
    const int64_t gy = s.gy;
    const int32_t gridWidth = s.gridWidth;
    const int32_t gridHeight = s.gridHeight;
    const int64_t goalCell = s.goalCell;
    // Where the start is shut to this walker, its cell stays impassable to the corner rule.
    const int64_t shutStart = s.startShut ? s.startCell : -1;
    // Bitwise, not short-circuit: both reads are cheap, a wrong guess at either is not.
    auto passable = [&](int64_t c) { return (cost[c] != 0) & (state[c].mark != shut) & (c != shutStart); };

    state[s.startCell] = {0, reached};  // its parent is never followed
    open.push(keys.make(s.startH, s.startH, {s.startCell, s.startX, s.startY}));
    // An entry whose cell has been closed since is dropped, whenever it is met.
    auto isClosed = [&](const typename Keys::Key& key) { return state[keys.cellOf(key)].mark == closed; };
    typename Keys::Key popped;
    while (open.pop(popped, isClosed)) {
        const CellAt here = keys.locate(popped);
        const int64_t at = here.cell;
        SearchCell& current = state[at];
        if (current.mark == closed) continue;
        current.mark = closed;
        if (at == goalCell) return true;
        const int32_t x = here.x;
        const int32_t y = here.y;
        // Each of the eight neighbours is weighed without a branch, and those that improve are taken
        // afterwards: which neighbours are open, closed or improved is hard to predict, and a guess gone wrong
        // costs more than looking at them all. A neighbour off the map is read as the current cell itself,
        // which is closed and so never taken. A diagonal needs both sides it passes by, and a side off the map
        // is never passable, so a diagonal is never read off the map either.
        const bool eastIn = x + 1 < gridWidth;
        const bool southIn = y + 1 < gridHeight;
        const bool westIn = x > 0;
        const bool northIn = y > 0;
        const int64_t eastCell = eastIn ? at + 1 : at;
        const int64_t southCell = southIn ? at + width : at;
        const int64_t westCell = westIn ? at - 1 : at;
        const int64_t northCell = northIn ? at - width : at;
        const bool east = eastIn & passable(eastCell);
        const bool south = southIn & passable(southCell);
        const bool west = westIn & passable(westCell);
        const bool north = northIn & passable(northCell);
        const int64_t g = current.g;
        struct Candidate {
            int64_t cell;
            int64_t g;
            int32_t x, y;
        };
        Candidate taken[8];
        int count = 0;
        // dx, dy: the step from the current cell.
        auto weigh = [&](bool allowed, int64_t cell, uint32_t step, int32_t dx, int32_t dy) {
            const SearchCell next = state[cell];
            const int64_t newG = g + step;
            // A closed cell, or one shut to this walker, takes no g at all.
            const int64_t unknown = next.mark - closed <= 1u ? -1 : kCostLimit;
            const int64_t known = next.mark == reached ? int64_t{next.g} : unknown;
            taken[count] = {cell, newG, x + dx, y + dy};
            count += (allowed & (newG < known)) ? 1 : 0;
        };
        weigh(east, eastCell, cost[eastCell], 1, 0);
        weigh(south, southCell, cost[southCell], 0, 1);
        weigh(west, westCell, cost[westCell], -1, 0);
        weigh(north, northCell, cost[northCell], 0, -1);
        // No cutting of corners: both tiles a diagonal passes by must be passable.
        auto diagonal = [&](bool sides, int64_t cell, int32_t dx, int32_t dy) {
            const int64_t read = sides ? cell : at;
            const uint32_t step = cost[read];
            weigh(sides & (step != 0), read, step * 141u / 100u, dx, dy);
        };
        diagonal(east & south, at + width + 1, 1, 1);
        diagonal(west & south, at + width - 1, -1, 1);
        diagonal(west & north, at - width - 1, -1, -1);
        diagonal(east & north, at - width + 1, 1, -1);
        for (int i = 0; i < count; ++i) {
            const Candidate& c = taken[i];
            const int64_t h = octile(std::abs(c.x - gx), std::abs(c.y - gy));
            // Path costs are 32-bit; a route whose cost would not fit is treated as no route.
            if (c.g + h >= kCostLimit) continue;
            state[c.cell] = {static_cast<int32_t>(c.g), reached};
            parents[c.cell] = at;
            open.push(keys.make(c.g + h, h, {c.cell, c.x, c.y}));
        }
    }
    return false;
}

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

    SearchScratch& scratch = tScratch;
    const std::size_t count = grid.cells.size();
    Search s;
    s.width = grid.width;
    s.gridWidth = grid.width;
    s.gridHeight = grid.height;
    s.gx = goal.x;
    s.gy = goal.y;
    const uint32_t generation = scratch.begin(count);
    s.reached = generation * 3;
    s.closed = s.reached + 1;
    s.shut = s.reached + 2;
    s.state = scratch.cells.data();
    s.parents = scratch.parents.data();
    s.cost = grid.cells.data();
    s.startCell = start.y * s.width + start.x;
    s.startX = start.x;
    s.startY = start.y;
    s.goalCell = goal.y * s.width + goal.x;
    // The walker's closures are stamped into the search state rather than into a copy of the costs. The
    // start's own mark is taken by the search, so whether it is shut is kept aside for the corner rule.
    for (const int64_t c : walk.closures()) {
        s.state[c].mark = s.shut;
        s.startShut |= c == s.startCell;
    }
    s.startH = octile(std::abs(int64_t{start.x} - goal.x), std::abs(int64_t{start.y} - goal.y));
    if (s.startH > kCostLimit) return result;

    // The largest estimate anywhere on the map is at the corner farthest from the goal.
    const int64_t farX = std::max<int64_t>(goal.x, int64_t{grid.width} - 1 - goal.x);
    const int64_t farY = std::max<int64_t>(goal.y, int64_t{grid.height} - 1 - goal.y);
    const unsigned hBits = static_cast<unsigned>(std::bit_width(static_cast<uint64_t>(octile(farX, farY))));
    const unsigned xBits = static_cast<unsigned>(std::bit_width(static_cast<uint64_t>(grid.width - 1)));
    const unsigned cellBits =
        xBits + static_cast<unsigned>(std::bit_width(static_cast<uint64_t>(grid.height - 1)));
    const bool arrived =
        cellBits + hBits + 31 <= 64
            ? runSearch(s, PackedKeys{xBits, cellBits, cellBits + hBits, s.width}, scratch.packedOpen)
            : runSearch(s, WideKeys{s.width, count <= UINT32_MAX}, scratch.wideOpen);
    if (!arrived) return result;

    const int64_t width = s.width;
    for (int64_t cell = s.goalCell; cell != s.startCell; cell = s.parents[cell])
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
