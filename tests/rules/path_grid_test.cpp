#include "rules/path_grid.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <queue>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/content_db.h"
#include "content/map_doc.h"
#include "rules/random.h"

namespace qm {
namespace {

using Steps = std::vector<TilePos>;

// Rows of '#' (wall), '.' (cost 100) and digits d (cost 100 x d).
PathGrid gridFrom(const std::vector<std::string>& rows) {
    PathGrid grid(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
    for (int32_t y = 0; y < grid.height; ++y)
        for (int32_t x = 0; x < grid.width; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            grid.set({x, y}, c == '#' ? 0 : c == '.' ? 100 : static_cast<uint16_t>(100 * (c - '0')));
        }
    return grid;
}

// An entry of the literal search's open list, ordered by f, then h, then cell.
struct PathNode {
    int32_t f = 0;  // cost so far plus estimate
    int32_t h = 0;  // estimate
    int64_t cell = 0;
};

// A literal, unoptimised reading of the search (fresh arrays, std::priority_queue) to hold the fast one to
// the same expansion order and tie-breaks.
PathResult referencePath(const PathGrid& grid, TilePos start, TilePos goal) {
    PathResult result;
    if (!grid.contains(start) || !grid.contains(goal) || grid.cost(goal) == 0) return result;
    if (start == goal) {
        result.found = true;
        return result;
    }
    const int64_t w = grid.width;
    const int64_t n = w * grid.height;
    std::vector<int32_t> g(static_cast<std::size_t>(n), std::numeric_limits<int32_t>::max());
    std::vector<int64_t> parent(static_cast<std::size_t>(n), n);
    std::vector<uint8_t> closed(static_cast<std::size_t>(n), 0);
    auto h = [&](int32_t x, int32_t y) {
        const int32_t dx = std::abs(x - goal.x), dy = std::abs(y - goal.y);
        return 100 * std::max(dx, dy) + 41 * std::min(dx, dy);
    };
    auto later = [](const PathNode& a, const PathNode& b) {
        if (a.f != b.f) return a.f > b.f;
        if (a.h != b.h) return a.h > b.h;
        return a.cell > b.cell;
    };
    std::priority_queue<PathNode, std::vector<PathNode>, decltype(later)> open(later);
    const int64_t s = start.y * w + start.x, t = goal.y * w + goal.x;
    g[static_cast<std::size_t>(s)] = 0;
    open.push({h(start.x, start.y), h(start.x, start.y), s});
    const int dxs[8] = {1, 0, -1, 0, 1, -1, -1, 1}, dys[8] = {0, 1, 0, -1, 1, 1, -1, -1};
    while (!open.empty()) {
        const PathNode node = open.top();
        open.pop();
        if (closed[static_cast<std::size_t>(node.cell)]) continue;
        closed[static_cast<std::size_t>(node.cell)] = 1;
        if (node.cell == t) break;
        const auto x = static_cast<int32_t>(node.cell % w), y = static_cast<int32_t>(node.cell / w);
        for (int d = 0; d < 8; ++d) {
            const TilePos nb{x + dxs[d], y + dys[d]};
            if (!grid.contains(nb) || grid.cost(nb) == 0) continue;
            int32_t step = grid.cost(nb);
            if (dxs[d] != 0 && dys[d] != 0) {
                if (grid.cost({x + dxs[d], y}) == 0 || grid.cost({x, y + dys[d]}) == 0) continue;
                step = step * 141 / 100;
            }
            const int64_t c = nb.y * w + nb.x;
            if (closed[static_cast<std::size_t>(c)]) continue;
            const int32_t ng = g[static_cast<std::size_t>(node.cell)] + step;
            if (ng < g[static_cast<std::size_t>(c)]) {
                g[static_cast<std::size_t>(c)] = ng;
                parent[static_cast<std::size_t>(c)] = node.cell;
                open.push({ng + h(nb.x, nb.y), h(nb.x, nb.y), c});
            }
        }
    }
    if (!closed[static_cast<std::size_t>(t)]) return result;
    for (int64_t c = t; c != s; c = parent[static_cast<std::size_t>(c)])
        result.steps.insert(result.steps.begin(), {static_cast<int32_t>(c % w), static_cast<int32_t>(c / w)});
    result.found = true;
    return result;
}

// Tiles by key: g ground 100, m mud 250, l 40, n -5, w wall 300, r rock and b wall that block, u a key whose
// tile has no definition. Objects: crate blocks, bush does not, door and gate are doors (gate blocking).
struct CostFixture {
    ContentDB content;
    MapDoc map{"m", "Map", 6, 1, "p"};

    CostFixture() {
        auto tile = [&](const std::string& id, int32_t cost, bool blocks = false) {
            TileDef t;
            t.id = id;
            t.moveCost = cost;
            t.blocksMovement = blocks;
            content.tiles[id] = t;
        };
        tile("ground", 100);
        tile("mud", 250);
        tile("low", 40);
        tile("neg", -5);
        tile("wall", 300);
        tile("rock", 100, true);
        tile("block", 100, true);
        for (const auto& [key, id] : std::vector<std::pair<std::string, std::string>>{
                 {"g", "ground"}, {"m", "mud"}, {"l", "low"}, {"n", "neg"}, {"w", "wall"},
                 {"r", "rock"}, {"b", "block"}, {"u", "unknown"}})
            map.tileKeys.push_back({key, id});
        auto object = [&](const std::string& id, bool blocks, bool door) {
            ObjectTemplate o;
            o.id = id;
            o.blocksMovement = blocks;
            if (door) o.door = ObjectDoor{};
            content.objects[id] = o;
        };
        object("crate", true, false);
        object("bush", false, false);
        object("door", false, true);
        object("gate", true, true);
    }

    // One column per case: the ground, floor and walls key of each tile.
    void layers(const std::string& ground, const std::string& floor, const std::string& walls) {
        map.width = static_cast<int32_t>(ground.size());
        map.layers.ground = {ground};
        map.layers.floor = {floor};
        map.layers.walls = {walls};
    }

    void place(const std::string& templateId, TilePos pos) {
        ObjectPlacement p;
        p.id = templateId + std::to_string(map.objects.size());
        p.templateId = templateId;
        p.pos = pos;
        map.objects.push_back(p);
    }
};

TEST(TileCost, TakesTheDearestLayerAndNeedsGroundOrFloor) {
    CostFixture f;
    struct Case {
        const char* what;
        char ground, floor, walls;
        int32_t cost;
    };
    const Case cases[] = {
        {"ground", 'g', '.', '.', 100},
        {"floor dearer than ground", 'g', 'm', '.', 250},
        {"floor alone", '.', 'm', '.', 250},
        {"wall without ground or floor", '.', '.', 'w', 0},
        {"passable wall counts", 'g', '.', 'w', 300},
        {"cost below a step is a step", 'l', '.', '.', 100},
        {"negative cost", 'n', '.', '.', 100},
        {"blocking wall", 'g', 'm', 'b', 0},
        {"blocking ground under a floor", 'r', 'm', '.', 0},
        {"tile without definition", 'g', 'u', '.', 0},
        {"undefined tile in the walls layer", 'g', '.', 'u', 0},
        {"key without a tile is empty", 'z', 'm', '.', 250},
        {"nothing", '.', '.', '.', 0},
    };
    std::string ground, floor, walls;
    for (const Case& c : cases) {
        ground += c.ground;
        floor += c.floor;
        walls += c.walls;
    }
    f.layers(ground, floor, walls);
    const PathGrid grid(f.content, f.map);
    ASSERT_EQ(grid.width, static_cast<int32_t>(std::size(cases)));
    for (int32_t x = 0; x < grid.width; ++x) {
        const Case& c = cases[x];
        EXPECT_EQ(tileCost(f.content, f.map, {x, 0}), c.cost) << c.what;
        EXPECT_EQ(grid.cost({x, 0}), c.cost) << c.what;
    }
    EXPECT_EQ(tileCost(f.content, f.map, {-1, 0}), 0);
    EXPECT_EQ(tileCost(f.content, f.map, {0, 1}), 0);
}

TEST(TileCost, ObjectsThatStopMovement) {
    CostFixture f;
    f.layers("gggggg", "......", "......");
    f.place("crate", {0, 0});    // blocks
    f.place("bush", {1, 0});     // does not block
    f.place("door", {2, 0});     // a door never blocks here
    f.place("gate", {3, 0});     // a blocking door is still a door
    f.place("missing", {4, 0});  // unknown template
    f.place("crate", {9, 0});    // outside the grid: skipped
    const int32_t want[] = {0, 100, 100, 100, 0, 100};
    const PathGrid grid(f.content, f.map);
    for (int32_t x = 0; x < 6; ++x) {
        EXPECT_EQ(tileCostWithObjects(f.content, f.map, {x, 0}), want[x]) << x;
        EXPECT_EQ(grid.cost({x, 0}), want[x]) << x;
        EXPECT_EQ(tileCost(f.content, f.map, {x, 0}), 100) << x;
    }
}

TEST(PathGridBuild, SizeFromTheMapAndCostsCapped) {
    CostFixture f;
    f.map.width = 3;
    f.map.height = 2;
    f.map.layers.ground = {"gg"};  // short and missing rows read as empty
    const PathGrid grid(f.content, f.map);
    EXPECT_EQ(grid.cells, (std::vector<uint16_t>{100, 100, 0, 0, 0, 0}));

    f.content.tiles["mud"].moveCost = 70000;
    f.map.layers.ground = {"m"};
    EXPECT_EQ(tileCost(f.content, f.map, {0, 0}), 70000);
    EXPECT_EQ(PathGrid(f.content, f.map).cost({0, 0}), 65535);

    f.map.width = -4;
    const PathGrid empty(f.content, f.map);
    EXPECT_EQ(empty.width, 0);
    EXPECT_TRUE(empty.cells.empty());
}

// Layers of runs of equal keys broken at random, rows of any length (or none), so the build's reuse of a
// run's cost meets every kind of change between neighbours: each cell equals the tile-by-tile cost.
TEST(PathGridBuild, EveryCellAsTheTileByTileCost) {
    CostFixture f;
    Pcg32 rng;
    rng.seed(77, 5);
    const std::string keys = "gmlnwrbuz.";
    auto layer = [&](int32_t w, int32_t h) {
        std::vector<std::string> rows(static_cast<std::size_t>(rng.range(0, h)));
        for (std::string& row : rows) {
            row.resize(static_cast<std::size_t>(rng.range(0, w + 1)));
            char run = '.';
            for (char& c : row) {
                if (rng.chance(30)) run = keys[static_cast<std::size_t>(rng.range(0, 9))];
                c = run;
            }
        }
        return rows;
    };
    for (int round = 0; round < 40; ++round) {
        f.map.width = rng.range(1, 30);
        f.map.height = rng.range(1, 8);
        f.map.layers.ground = layer(f.map.width, f.map.height);
        f.map.layers.floor = rng.chance(50) ? layer(f.map.width, f.map.height) : std::vector<std::string>{};
        f.map.layers.walls = layer(f.map.width, f.map.height);
        const PathGrid grid(f.content, f.map);
        for (int32_t y = 0; y < f.map.height; ++y)
            for (int32_t x = 0; x < f.map.width; ++x)
                ASSERT_EQ(grid.cost({x, y}), tileCost(f.content, f.map, {x, y}))
                    << "round " << round << " at " << x << "," << y;
    }
}

TEST(FindPath, OpenGridPrefersTheSmallerEstimateAtEqualCost) {
    const PathGrid grid(5, 5, 100);
    const PathResult a = findPath(grid, {0, 0}, {2, 1});
    EXPECT_TRUE(a.found);
    EXPECT_EQ(a.steps, (Steps{{1, 1}, {2, 1}}));

    const PathResult b = findPath(grid, {0, 0}, {4, 2});
    EXPECT_TRUE(b.found);
    EXPECT_EQ(b.steps, (Steps{{1, 1}, {2, 2}, {3, 2}, {4, 2}}));
    EXPECT_EQ(findPath(grid, {0, 0}, {4, 2}).steps, b.steps);
}

TEST(FindPath, DiagonalMayNotPassBetweenWallsTouchingAtACorner) {
    const PathGrid grid = gridFrom({
        ".....",
        ".#...",
        "..#..",
        ".....",
    });
    // (1,2) to (2,1) is one diagonal, but it squeezes between (1,1) and (2,2).
    const PathResult r = findPath(grid, {1, 2}, {2, 1});
    ASSERT_TRUE(r.found);
    EXPECT_GT(r.steps.size(), 1u);
    EXPECT_EQ(r.steps, referencePath(grid, {1, 2}, {2, 1}).steps);

    // A single wall beside a diagonal is enough to refuse it.
    const PathGrid one = gridFrom({
        ".#",
        "..",
    });
    EXPECT_EQ(findPath(one, {0, 0}, {1, 1}).steps, (Steps{{0, 1}, {1, 1}}));
}

TEST(FindPath, StartAndGoalCases) {
    const PathGrid grid = gridFrom({
        "#..",
        "..#",
        "..#",
    });
    struct Case {
        TilePos start, goal;
        bool found;
        Steps steps;
    };
    const Case cases[] = {
        {{1, 1}, {1, 1}, true, {}},           // start is the goal
        {{2, 1}, {2, 1}, false, {}},          // start is a blocked goal
        {{0, 0}, {1, 0}, true, {{1, 0}}},     // a walker may leave an impassable tile
        {{1, 1}, {2, 2}, false, {}},          // blocked goal
        {{-1, 0}, {1, 1}, false, {}},         // start outside
        {{1, 1}, {3, 0}, false, {}},          // goal outside
        {{1, 1}, {1, -1}, false, {}},         // goal outside
    };
    for (const Case& c : cases) {
        const PathResult r = findPath(grid, c.start, c.goal);
        EXPECT_EQ(r.found, c.found) << c.start.x << "," << c.start.y << " -> " << c.goal.x << "," << c.goal.y;
        EXPECT_EQ(r.steps, c.steps) << c.start.x << "," << c.start.y << " -> " << c.goal.x << "," << c.goal.y;
    }

    const PathGrid walled = gridFrom({
        "..#..",
        "..#..",
        "..#..",
    });
    const PathResult r = findPath(walled, {0, 0}, {4, 2});
    EXPECT_FALSE(r.found);
    EXPECT_TRUE(r.steps.empty());
    EXPECT_FALSE(findPath(PathGrid(), {0, 0}, {0, 0}).found);
}

// Many searches on one thread over grids of changing sizes, with ties everywhere (few distinct costs),
// unreachable goals and blocked starts: the steps must equal the literal search's, which also proves that
// state left behind by one search never leaks into the next.
TEST(FindPath, MatchesTheLiteralSearchOnRandomGrids) {
    Pcg32 rng;
    rng.seed(2024, 54);
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        const int32_t w = rng.range(1, 24), h = rng.range(1, 24);
        PathGrid grid(w, h);
        const int32_t wallPercent = rng.range(0, 40);
        for (uint16_t& c : grid.cells)
            c = rng.chance(wallPercent) ? 0 : static_cast<uint16_t>(rng.chance(20) ? 250 : 100);
        for (int pair = 0; pair < 5; ++pair) {
            const TilePos s{rng.range(0, w - 1), rng.range(0, h - 1)};
            const TilePos t{rng.range(0, w - 1), rng.range(0, h - 1)};
            const PathResult want = referencePath(grid, s, t);
            const PathResult got = findPath(grid, s, t);
            ASSERT_EQ(got.found, want.found) << "round " << round << " pair " << pair;
            ASSERT_EQ(got.steps, want.steps) << "round " << round << " pair " << pair;
            found += got.found ? 1 : 0;
        }
    }
    EXPECT_GT(found, 500);
}

// Step costs far from the usual ones: costs in the thousands put an entry's f far ahead of the smallest open
// f, and costs under a normal step make the estimate overstate what is left, so f can fall along a path.
// Both must leave the expansion order as the literal search's.
TEST(FindPath, UnusualCostsMatchTheLiteralSearch) {
    struct Palette {
        const char* name;
        std::vector<uint16_t> costs;
    };
    const Palette palettes[] = {
        {"dear", {100, 3000, 65535}},
        {"cheap", {1, 40, 100}},
        {"mixed", {1, 100, 250, 9000, 65535}},
    };
    Pcg32 rng;
    rng.seed(4711, 9);
    for (const Palette& palette : palettes) {
        int found = 0;
        for (int round = 0; round < 150; ++round) {
            const int32_t w = rng.range(1, 30), h = rng.range(1, 30);
            PathGrid grid(w, h);
            for (uint16_t& c : grid.cells)
                c = rng.chance(15) ? 0
                                   : palette.costs[static_cast<std::size_t>(
                                         rng.range(0, static_cast<int32_t>(palette.costs.size()) - 1))];
            for (int pair = 0; pair < 4; ++pair) {
                const TilePos s{rng.range(0, w - 1), rng.range(0, h - 1)};
                const TilePos t{rng.range(0, w - 1), rng.range(0, h - 1)};
                const PathResult want = referencePath(grid, s, t);
                const PathResult got = findPath(grid, s, t);
                ASSERT_EQ(got.found, want.found) << palette.name << " round " << round << " pair " << pair;
                ASSERT_EQ(got.steps, want.steps) << palette.name << " round " << round << " pair " << pair;
                found += got.found ? 1 : 0;
            }
        }
        EXPECT_GT(found, 250) << palette.name;
    }
}

// On a map this large the open list's keys no longer fit one 64-bit number side by side; the wider keys must
// order the search the same way. Mostly open ground gives many equally good routes, so ties must break alike.
TEST(FindPath, LargeMapsMatchTheLiteralSearch) {
    Pcg32 rng;
    rng.seed(77, 3);
    PathGrid grid(640, 600);
    for (uint16_t& c : grid.cells) c = rng.chance(8) ? 0 : static_cast<uint16_t>(rng.chance(10) ? 250 : 100);
    int found = 0;
    for (int pair = 0; pair < 12; ++pair) {
        // A goal in a corner makes the largest estimates, and so the widest keys.
        const TilePos t = pair < 2 ? TilePos{pair == 0 ? 0 : 639, 599} : TilePos{rng.range(0, 639), rng.range(0, 599)};
        const TilePos s{std::clamp(t.x + rng.range(-40, 40), 0, 639), std::clamp(t.y + rng.range(-40, 40), 0, 599)};
        const PathResult want = referencePath(grid, s, t);
        const PathResult got = findPath(grid, s, t);
        ASSERT_EQ(got.found, want.found) << "pair " << pair;
        ASSERT_EQ(got.steps, want.steps) << "pair " << pair;
        found += got.found ? 1 : 0;
    }
    EXPECT_GE(found, 8);
}

// A walker's closures laid over a shared grid must walk exactly as a copy with those cells set to 0: the same
// steps, the same corner rule (a closed start included), and nothing of one walker's closures left for the
// next search.
TEST(FindPath, ClosuresOverASharedGridWalkAsAClosedCopy) {
    Pcg32 rng;
    rng.seed(2025, 7);
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        const int32_t w = rng.range(1, 20), h = rng.range(1, 20);
        PathGrid grid(w, h);
        for (uint16_t& c : grid.cells) c = rng.chance(15) ? 0 : static_cast<uint16_t>(rng.chance(20) ? 250 : 100);
        const TilePos s{rng.range(0, w - 1), rng.range(0, h - 1)};
        const TilePos t{rng.range(0, w - 1), rng.range(0, h - 1)};
        WalkGrid walk(grid);
        PathGrid copy = grid;
        const int closures = rng.range(0, 12);
        for (int i = 0; i < closures; ++i) {
            // Now and then the start itself, which may be shut to its own walker (standing on an exit).
            const TilePos at = rng.chance(10) ? s : TilePos{rng.range(0, w - 1), rng.range(0, h - 1)};
            walk.close(at);
            copy.set(at, 0);
        }
        if (rng.chance(20)) {  // a closure lifted again shows the static cost
            const TilePos at{rng.range(0, w - 1), rng.range(0, h - 1)};
            walk.open(at);
            copy.set(at, grid.cost(at));
        }
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) ASSERT_EQ(walk.cost({x, y}), copy.cost({x, y}));
        const PathResult want = referencePath(copy, s, t);
        const PathResult got = findPath(walk, s, t);
        ASSERT_EQ(got.found, want.found) << "round " << round;
        ASSERT_EQ(got.steps, want.steps) << "round " << round;
        // The shared grid is the one searched next, closures gone.
        ASSERT_EQ(findPath(grid, s, t).steps, referencePath(grid, s, t).steps) << "round " << round;
        found += got.found ? 1 : 0;
    }
    EXPECT_GT(found, 100);
}

TEST(NearestFreeTile, SearchesOutwardInBreadthFirstOrder) {
    const PathGrid grid = gridFrom({
        "....",
        ".#..",
        "....",
    });
    struct Case {
        TilePos start;
        std::vector<TilePos> occupied;
        TilePos want;
    };
    const Case cases[] = {
        {{0, 0}, {}, {0, 0}},                        // free start is itself
        {{1, 1}, {}, {2, 1}},                        // right first
        {{1, 1}, {{2, 1}}, {1, 2}},                  // then down
        {{1, 1}, {{2, 1}, {1, 2}}, {0, 1}},          // then left
        {{1, 1}, {{2, 1}, {1, 2}, {0, 1}}, {1, 0}},  // then up
        {{-5, 9}, {}, {0, 2}},                       // outside start is clamped to the border
        {{9, -3}, {{3, 0}}, {3, 1}},                 // clamped, then occupied
    };
    for (const Case& c : cases) {
        const NearestTile r = nearestFreeTile(grid, c.start, c.occupied);
        EXPECT_TRUE(r.found) << c.start.x << "," << c.start.y;
        EXPECT_EQ(r.tile, c.want) << c.start.x << "," << c.start.y;
    }
}

TEST(NearestFreeTile, CrossesWallsByStepCount) {
    // The free tile behind the wall is two steps away; the one round the corner by walking is three.
    const PathGrid grid = gridFrom({
        "##.",
        "..#",
    });
    const NearestTile r = nearestFreeTile(grid, {0, 0}, std::vector<TilePos>{{0, 1}, {1, 1}});
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.tile, (TilePos{2, 0}));
}

TEST(NearestFreeTile, NothingFree) {
    const PathGrid grid = gridFrom({".#"});
    EXPECT_FALSE(nearestFreeTile(grid, {1, 0}, std::vector<TilePos>{{0, 0}}).found);
    EXPECT_FALSE(nearestFreeTile(PathGrid(), {0, 0}, {}).found);
    EXPECT_FALSE(nearestFreeTile(PathGrid(-3, 4, 100), {0, 0}, {}).found);
}

}  // namespace
}  // namespace qm
