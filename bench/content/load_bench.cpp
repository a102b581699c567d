// Loading a synthetic content set of about 2,000 documents from a folder and from a pack, against parsing
// the same files with nlohmann alone. Peak memory is reported as the process's maximum resident size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "content/content_db.h"
#include "content/directory_vfs.h"
#include "content/pack.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

struct Fixture {
    fs::path dir;
    std::string pack;
    std::vector<std::string> files;

    Fixture() {
        dir = fs::temp_directory_path() / "qm_load_bench";
        fs::remove_all(dir);
        std::vector<PackItem> items;
        auto put = [&](const std::string& rel, const std::string& text) {
            fs::create_directories((dir / rel).parent_path());
            std::ofstream(dir / rel) << text;
            files.push_back(rel);
            items.push_back({"game-data/" + rel, text});
        };
        put("config.json", R"({"schemaVersion": 1, "game": {"title": "Bench"}})");
        put("palettes.json", R"({"schemaVersion": 1, "palettes": [{"id": "p", "name": "P", "colors": []}]})");
        for (int i = 0; i < 400; ++i) {
            const std::string n = std::to_string(i);
            put("tiles/t" + n + ".json", R"({"schemaVersion": 1, "id": "t)" + n + R"(", "name": "Tile )" + n +
                                             R"(", "color": "p.a", "blocksMovement": false, "moveCost": 2})");
            put("items/i" + n + ".json", R"({"schemaVersion": 1, "id": "i)" + n + R"(", "name": "Item )" + n +
                                             R"(", "category": "junk", "value": 5, "weight": 1, "description": "A thing of little worth, kept for no reason anyone remembers."})");
            put("factions/f" + n + ".json",
                R"({"schemaVersion": 1, "id": "f)" + n + R"(", "name": "Faction )" + n + R"(", "start": 10})");
            put("npcs/n" + n + ".json", R"({"schemaVersion": 1, "id": "n)" + n + R"(", "name": "Person )" + n +
                                            R"(", "level": 2, "aggroRange": 4, "barks": ["Hello.", "Fine weather."]})");
            std::string rows;
            for (int r = 0; r < 16; ++r) rows += std::string(r ? "," : "") + "\"................\"";
            put("maps/m" + n + ".json", R"({"schemaVersion": 1, "id": "m)" + n + R"(", "name": "Map", "palette": "p", "width": 16, "height": 16, "layers": {"ground": [)" + rows + "]}}");
        }
        std::sort(items.begin(), items.end(), [](const PackItem& a, const PackItem& b) { return a.name < b.name; });
        pack = (fs::temp_directory_path() / "qm_load_bench.pak").string();
        writePack(pack, items, kPackKey, 7);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void reportPeak(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRssMiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LoadFromFolder(benchmark::State& state) {
    platform::DirectoryVfs source(fixture().dir.string());
    for (auto _ : state) {
        auto loaded = loadContent(source);
        benchmark::DoNotOptimize(loaded);
    }
    reportPeak(state);
}
BENCHMARK(BM_LoadFromFolder)->Unit(benchmark::kMillisecond);

void BM_LoadFromPack(benchmark::State& state) {
    auto view = PackVfs::open(fixture().pack, kPackKey, "game-data/");
    for (auto _ : state) {
        auto loaded = loadContent(*view);
        benchmark::DoNotOptimize(loaded);
    }
    reportPeak(state);
}
BENCHMARK(BM_LoadFromPack)->Unit(benchmark::kMillisecond);

void BM_BareParse(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& rel : fixture().files) {
            std::ifstream in(fixture().dir / rel, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            auto j = Json::parse(text);
            benchmark::DoNotOptimize(j);
        }
    }
    reportPeak(state);
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm

BENCHMARK_MAIN();
