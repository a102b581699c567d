#include "rules/path_grid.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <queue>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
