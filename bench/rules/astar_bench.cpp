// Path search on a 128 x 128 map with scattered walls and rough ground: our A* against Boost.Graph's
// astar_search over the same eight-way graph (same step costs, same corner rule, same estimate) and the
// same 1,000 start/goal pairs. Both must find paths of equal cost; the set-up aborts otherwise.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include "bench/median_reporter.h"
#include "rules/path_grid.h"
#include "rules/random.h"

namespace {

using qm::PathGrid;
using qm::TilePos;

// Times the same searches with qm::findPath and with Boost's astar_search. fixture() makes the
// grid and the pairs from a fixed seed, and graph() turns that grid into a Boost graph and
// compares both sides' costs for every pair before handing it out. Both cases call graph() ahead
// of their timed loop, so neither is timed on results that disagree. Throughout the Boost side a
// tile's vertex number is y * width + x, and code that converts either way has to keep to that.
constexpr int32_t kSize = 128;
constexpr int kPairs = 1000;

struct Pair {
    TilePos start, goal;
};

struct Fixture {
    PathGrid grid;
    std::vector<Pair> pairs;
};

const Fixture& fixture() {
    static const Fixture f = [] {
        Fixture out;
        out.grid = PathGrid(kSize, kSize);
        qm::Pcg32 rng;
        rng.seed(12345, qm::kWorldStreamNumber);
        // 0 is a wall, 100 plain ground and 200 rough ground. The second draw happens only for
        // open cells, so changing either chance shifts all later draws, the pairs included.
        for (uint16_t& c : out.grid.cells) c = rng.chance(22) ? 0 : static_cast<uint16_t>(rng.chance(15) ? 200 : 100);
        while (static_cast<int>(out.pairs.size()) < kPairs) {
            const TilePos s{rng.range(0, kSize - 1), rng.range(0, kSize - 1)};
            const TilePos t{rng.range(0, kSize - 1), rng.range(0, kSize - 1)};
            // Both ends must be open and different, but nothing checks that a path joins them. A
            // pair without one stays in the set and should give -1 on both sides.
            if (out.grid.cost(s) != 0 && out.grid.cost(t) != 0 && !(s == t)) out.pairs.push_back({s, t});
        }
        return out;
    }();
    return f;
}

// --- Boost.Graph side -------------------------------------------------------------------------------------

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int32_t>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

// An edge weighs what the tile it enters costs, so going from plain to rough ground costs 200 and
// coming back 100; that is why the graph is directed. Walls get outgoing edges too, but no edge
// leads into one and no search starts on one, so those are never used.
Graph buildGraph(const PathGrid& grid) {
    Graph g(static_cast<std::size_t>(grid.width * grid.height));
    // The four straight directions come first and the diagonals last; the d >= 4 test below
    // depends on it.
    const int dxs[8] = {1, 0, -1, 0, 1, -1, -1, 1}, dys[8] = {0, 1, 0, -1, 1, 1, -1, -1};
    for (int32_t y = 0; y < grid.height; ++y)
        for (int32_t x = 0; x < grid.width; ++x)
            for (int d = 0; d < 8; ++d) {
                const TilePos n{x + dxs[d], y + dys[d]};
                // At the border n lies off the map, for instance at x = -1. There is no bounds
                // check here, so the loop relies on cost() giving 0 for such a tile.
                int32_t step = grid.cost(n);
                if (step == 0) continue;
                if (d >= 4) {
                    // A diagonal step needs both tiles beside it open, so a path can't cut a
                    // wall's corner.
                    if (grid.cost({x + dxs[d], y}) == 0 || grid.cost({x, y + dys[d]}) == 0) continue;
                    // Multiplying first keeps the fraction in whole numbers: 100 becomes 141 and
                    // 200 becomes 282. pathCost has to round the same way or the cross-check
                    // fails.
                    step = step * 141 / 100;
                }
                boost::add_edge(static_cast<Vertex>(y * grid.width + x), static_cast<Vertex>(n.y * grid.width + n.x),
                                step, g);
            }
    return g;
}

class Estimate : public boost::astar_heuristic<Graph, int32_t> {
public:
    Estimate(int32_t width, TilePos goal) : width_(width), goal_(goal) {}
    int32_t operator()(Vertex v) const {
        const int32_t dx = std::abs(static_cast<int32_t>(v) % width_ - goal_.x);
        const int32_t dy = std::abs(static_cast<int32_t>(v) / width_ - goal_.y);
        // The cost of the shortest way over open plain ground. For dx = 5 and dy = 2 it is 500 +
        // 82 = 582, the same as two diagonals at 141 and three straight steps at 100. As no step
        // costs less than that, the estimate never exceeds the true cost.
        return 100 * std::max(dx, dy) + 41 * std::min(dx, dy);
    }

private:
    int32_t width_;
    TilePos goal_;
};

// Thrown to leave astar_search early, since a visitor's return value can't stop it.
struct GoalReached {};

class StopAtGoal : public boost::default_astar_visitor {
public:
    explicit StopAtGoal(Vertex goal) : goal_(goal) {}
    // Called when a vertex is taken from the queue, at which point this estimate guarantees its
    // distance is final. Stopping when the goal is first discovered could return a dearer path.
    void examine_vertex(Vertex v, const Graph&) const {
        if (v == goal_) throw GoalReached{};
    }

private:
    Vertex goal_;
};

// Keeps the per-vertex arrays between searches so they are allocated once. astar_search resets
// them for every vertex at the start of each run. The graph is held by reference and has to
// outlive this object.
struct BoostSearch {
    const Graph& graph;
    std::vector<Vertex> pred;
    std::vector<int32_t> dist, rank;
    std::vector<boost::default_color_type> color;

    explicit BoostSearch(const Graph& g)
        : graph(g), pred(boost::num_vertices(g)), dist(boost::num_vertices(g)), rank(boost::num_vertices(g)),
          color(boost::num_vertices(g)) {}

    // The path cost, or -1 when the goal is unreachable.
    int64_t run(int32_t width, const Pair& p) {
        const auto s = static_cast<Vertex>(p.start.y * width + p.start.x);
        const auto t = static_cast<Vertex>(p.goal.y * width + p.goal.x);
        const auto index = boost::get(boost::vertex_index, graph);
        try {
            boost::astar_search(graph, s, Estimate(width, p.goal),
                                boost::predecessor_map(boost::make_iterator_property_map(pred.begin(), index))
                                    .distance_map(boost::make_iterator_property_map(dist.begin(), index))
                                    .rank_map(boost::make_iterator_property_map(rank.begin(), index))
                                    .color_map(boost::make_iterator_property_map(color.begin(), index))
                                    .visitor(StopAtGoal(t)));
        } catch (const GoalReached&) {
            // The distance map writes straight into dist, so the goal's cost survives the
            // exception.
            return dist[t];
        }
        return -1;
    }
};

int64_t pathCost(const PathGrid& grid, TilePos start, const qm::PathResult& r) {
    if (!r.found) return -1;
    int64_t total = 0;
    TilePos at = start;
    for (const TilePos& s : r.steps) {
        int64_t step = grid.cost(s);
        if (s.x != at.x && s.y != at.y) step = step * 141 / 100;
        total += step;
        at = s;
    }
    return total;
}

const Graph& graph() {
    static const Graph g = [] {
        const Fixture& f = fixture();
        Graph built = buildGraph(f.grid);
        BoostSearch check(built);
        for (const Pair& p : f.pairs) {
            const int64_t ours = pathCost(f.grid, p.start, qm::findPath(f.grid, p.start, p.goal));
            const int64_t theirs = check.run(f.grid.width, p);
            // Costs are compared rather than tiles, because two different paths can be equally
            // cheap.
            if (ours != theirs) {
                std::fprintf(stderr, "cost mismatch (%d,%d)->(%d,%d): %lld vs %lld\n", p.start.x, p.start.y,
                             p.goal.x, p.goal.y, static_cast<long long>(ours), static_cast<long long>(theirs));
                std::abort();
            }
        }
        return built;
    }();
    return g;
}

void BM_FindPath(benchmark::State& state) {
    const Fixture& f = fixture();
    graph();  // runs the cost cross-check once
    for (auto _ : state) {
        std::size_t steps = 0;
        // One iteration runs all the pairs; summing the step counts gives DoNotOptimize a result
        // that depends on each search.
        for (const Pair& p : f.pairs) steps += qm::findPath(f.grid, p.start, p.goal).steps.size();
        benchmark::DoNotOptimize(steps);
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}

void BM_BoostAstar(benchmark::State& state) {
    const Fixture& f = fixture();
    BoostSearch search(graph());
    for (auto _ : state) {
        int64_t total = 0;
        // Boost's side returns only the cost and leaves the path in pred, so walking it back into
        // a list of tiles is not part of this time.
        for (const Pair& p : f.pairs) total += search.run(f.grid.width, p);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}

}  // namespace

BENCHMARK(BM_FindPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostAstar)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return qm::bench::runAndPrintRatios(argc, argv, [](const qm::bench::MedianReporter& reporter) {
        // The target is at most half of Boost's time: 30 ms against 80 ms prints 0.375.
        reporter.printRatio("our A* / Boost.Graph astar_search", "BM_FindPath", "BM_BoostAstar", 1.0, 0.5);
    });
}
