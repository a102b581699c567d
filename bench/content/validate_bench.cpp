// Validation's share of loading: a synthetic content set of about 2,000 documents that validates clean,
// loaded (read and validated) against validating the loaded set again alone. At the end the run prints the
// cost that validation adds to reading, as a ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <map>

#include "content/content_db.h"
#include "content/validate/validate_content.h"

namespace qm {
namespace {

// The set held in memory, so the file system's caches don't decide the figure.
class MemorySource : public IContentSource {
public:
    std::map<std::string, std::string, std::less<>> files;
    std::vector<std::string> list(std::string_view folder) const override {
        std::vector<std::string> out;
        const std::string prefix = std::string(folder) + "/";
        for (const auto& [name, text] : files)
            if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name.substr(prefix.size()));
        return out;
    }
    std::optional<std::string> read(std::string_view path) const override {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

const MemorySource& contentSet() {
    static const MemorySource source = [] {
        MemorySource s;
        auto& f = s.files;
        f["config.json"] = R"({"schemaVersion": 1, "game": {"title": "Bench"}, "playerTemplate": "n0",
            "playerSpawn": "start", "startMap": "m0", "levelXp": [100, 300, 600],
            "startingKit": {"items": [{"item": "i0", "count": 2}], "water": 3}})";
        f["palettes.json"] = R"({"schemaVersion": 1, "palettes": [{"id": "p", "name": "P",
            "colors": [{"role": "a", "hex": "#102030"}, {"role": "b", "hex": "#405060"}]}]})";
        f["stats.json"] = R"({"schemaVersion": 1, "attributes": [{"id": "grit", "name": "Grit", "min": 1, "max": 10,
            "default": 5}], "skills": [{"id": "guns", "name": "Guns", "min": 0, "max": 100, "default": 10}]})";
        f["worldstate.json"] = R"({"schemaVersion": 1, "variables": [{"id": "tide", "type": "int", "default": 1}],
            "rules": [{"id": "r", "when": {"var": "tide", "gte": 3}, "effects": {"vars": [{"var": "tide", "set": 0}]}}]})";
        std::string rows;
        for (int r = 0; r < 16; ++r) rows += std::string(r ? "," : "") + "\"aaaaaaaaaaaaaaaa\"";
        for (int i = 0; i < 400; ++i) {
            const std::string n = std::to_string(i);
            f["tiles/t" + n + ".json"] = R"({"schemaVersion": 1, "id": "t)" + n + R"(", "name": "Tile )" + n +
                                         R"(", "color": "p.a", "moveCost": 150, "sprite": "tile_)" + n + R"("})";
            f["items/i" + n + ".json"] =
                R"({"schemaVersion": 1, "id": "i)" + n + R"(", "name": "Item )" + n +
                R"(", "color": "p.b", "category": "junk", "value": 5, "weight": 1, "tags": ["junk", "small"],
                    "description": "A thing of little worth, kept for no reason anyone remembers.",
                    "use": {"effects": {"heal": 5, "vars": [{"var": "tide", "add": 1}]}}})";
            f["factions/f" + n + ".json"] =
                R"({"schemaVersion": 1, "id": "f)" + n + R"(", "name": "Faction )" + n +
                R"(", "startingReputation": 10, "whyExists": "Water.", "eats": "Trade.", "money": "Tolls.",
                    "whoJoins": "The thirsty.", "whoHates": "The dry.", "wantsNow": "More.", "internalSplit": "Who pays."})";
            f["npcs/n" + n + ".json"] =
                R"({"schemaVersion": 1, "id": "n)" + n + R"(", "name": "Person )" + n +
                R"(", "voice": "Dry.", "color": "p.a", "level": 2, "aggroRange": 4, "barks": ["Hello.", "Fine weather."],
                    "attributes": [{"id": "grit", "value": 4}], "inventory": {"items": [{"item": "i)" +
                n + R"("}]}})";
            f["maps/m" + n + ".json"] =
                R"({"schemaVersion": 1, "id": "m)" + n + R"(", "name": "Map", "palette": "p", "width": 16, "height": 16,
                    "tileKeys": [{"key": "a", "tile": "t)" + n + R"("}], "layers": {"ground": [)" + rows + R"(]},
                    "spawns": [{"id": "start", "pos": {"x": 1, "y": 1}}],
                    "npcs": [{"id": "p)" + n + R"(", "template": "n)" + n + R"(", "pos": {"x": 3, "y": 3},
                              "overrides": {"level": 3}}],
                    "objects": [{"id": "o)" + n + R"(", "template": "crate", "pos": {"x": 5, "y": 5}}],
                    "exits": [{"id": "out", "pos": {"x": 0, "y": 0}, "targetMap": "m0", "targetSpawn": "start"}]})";
        }
        f["objects/crate.json"] = R"({"schemaVersion": 1, "id": "crate", "name": "Crate", "color": "p.a",
            "container": {"items": [{"item": "i1", "count": 1}]}})";
        return s;
    }();
    return source;
}

void BM_LoadAndValidate(benchmark::State& state) {
    {
        const LoadedContent loaded = loadContent(contentSet());
        if (!loaded.diagnostics.empty()) {
            for (const Diagnostic& d : loaded.diagnostics) std::cerr << formatDiagnostic(d) << "\n";
            return state.SkipWithError("the benchmark's content set has diagnostics");
        }
    }
    for (auto _ : state) {
        auto loaded = loadContent(contentSet());
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadAndValidate)->Unit(benchmark::kMillisecond);

void BM_ValidateAlone(benchmark::State& state) {
    const LoadedContent loaded = loadContent(contentSet());
    for (auto _ : state) {
        Diagnostics d;
        validateContent(loaded.content, d);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_ValidateAlone)->Unit(benchmark::kMillisecond);

// Remembers each case's CPU time per iteration for the ratio: the median of its repetitions when there are
// any, else its single run. CPU time, since on a shared machine a preempted case has not become slower.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations <= 0 || run.error_occurred) continue;
            const std::string name = run.run_name.str();
            const double perIteration = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") medians_[name] = perIteration;
            else if (run.run_type == Run::RT_Iteration) seconds[name] = perIteration;
        }
        for (const auto& [name, s] : medians_) seconds[name] = s;
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qm::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& s = reporter.seconds;
    if (s.count("BM_LoadAndValidate") && s.count("BM_ValidateAlone")) {
        const double validate = s.at("BM_ValidateAlone");
        const double read = s.at("BM_LoadAndValidate") - validate;
        std::cout << "validation adds " << validate / read << "x to reading the content (limit 0.5x)\n";
    }
    return 0;
}
