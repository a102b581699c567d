// Loading a synthetic content set of about 2,000 documents from a folder and from a pack, against reading
// and parsing the same files with nlohmann alone. The set loads without a single diagnostic (checked before
// anything is timed), so no case measures a broken load. Memory is the heap the loaded content set holds,
// measured once per case; the process-wide peak would only repeat the highest case so far.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "bench/median_reporter.h"
#include "bench/temp_folder.h"
#include "content/content_db.h"
#include "content/directory_vfs.h"
#include "content/json_text.h"
#include "content/pack.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Writes one synthetic content set twice, as loose files and as a pack, and times loading each
// against a bare read and parse of the files. The set is built once, on the first call of
// fixture(), and all three cases share it. Both load cases first go through loadsCleanly, which
// does one untimed load to look for diagnostics and measure the heap held, and they return before
// their loop if it fails. main then prints the folder case's time over the bare parse's.
struct Fixture {
    bench::TempFolder scratch{"qm-load-bench"};
    fs::path dir;
    std::string pack;
    std::vector<std::string> files;

    Fixture() {
        dir = scratch.path() / "data";
        std::vector<PackItem> items;
        // Stores one document in both forms, so folder and pack hold the same text. The
        // "game-data/" prefix exists only in the pack and has to match the one BM_LoadFromPack
        // passes to PackVfs::open.
        auto put = [&](const std::string& rel, const std::string& text) {
            fs::create_directories((dir / rel).parent_path());
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement.
            std::ofstream(dir / rel) << text;
            files.push_back(rel);
            items.push_back({"game-data/" + rel, text});
        };
        // The documents refer to each other by id: "n0" is the npc written in the loop's first
        // pass, and the color "p.a" used below is role a of palette p.
        put("config.json", R"({"schemaVersion": 1, "game": {"title": "Bench"}, "playerTemplate": "n0", "playerSpawn": "start"})");
        put("palettes.json", R"({"schemaVersion": 1, "palettes": [{"id": "p", "name": "P", "colors": [{"role": "a", "hex": "#808080"}]}]})");
        // Five documents per pass make 2,000, and the two above bring the set to 2,002.
        for (int i = 0; i < 400; ++i) {
            const std::string n = std::to_string(i);
            put("tiles/t" + n + ".json", R"({"schemaVersion": 1, "id": "t)" + n + R"(", "name": "Tile )" + n +
                                             R"(", "color": "p.a", "blocksMovement": false, "moveCost": 200})");
            put("items/i" + n + ".json", R"({"schemaVersion": 1, "id": "i)" + n + R"(", "name": "Item )" + n +
                                             R"(", "color": "p.a", "category": "junk", "value": 5, "weight": 1, "description": "A thing of little worth, kept for no reason anyone remembers."})");
            put("factions/f" + n + ".json",
                R"({"schemaVersion": 1, "id": "f)" + n + R"(", "name": "Faction )" + n +
                    R"(", "startingReputation": 10, "whyExists": "Water.", "eats": "Trade.", "money": "Tolls.", )"
                    R"("whoJoins": "The thirsty.", "whoHates": "The dry.", "wantsNow": "More.", )"
                    R"("internalSplit": "Who pays."})");
            put("npcs/n" + n + ".json", R"({"schemaVersion": 1, "id": "n)" + n + R"(", "name": "Person )" + n +
                                            R"(", "color": "p.a", "voice": "v", "level": 2, "aggroRange": 4, "barks": ["Hello.", "Fine weather."]})");
            std::string rows;
            // Builds 16 quoted rows of 16 tiles, matching the map's width and height, with a comma
            // before each row but the first.
            for (int r = 0; r < 16; ++r) rows += std::string(r ? "," : "") + "\"................\"";
            put("maps/m" + n + ".json", R"({"schemaVersion": 1, "id": "m)" + n + R"(", "name": "Map", "palette": "p", "width": 16, "height": 16, "layers": {"ground": [)" + rows + "]}}");
        }
        // The loop mixes the folders, so the items are put in name order here. The comparison is
        // by character: "t10.json" comes before "t2.json". The list in files keeps the order of
        // writing.
        std::sort(items.begin(), items.end(), [](const PackItem& a, const PackItem& b) { return a.name < b.name; });
        pack = (scratch.path() / "data.pak").string();
        writePack(pack, items, kPackKey, 7);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// False (and the case skipped) when the set does not load cleanly; otherwise the heap the loaded set
// holds goes into the case's counters.
bool loadsCleanly(benchmark::State& state, const IContentSource& source) {
    const std::size_t before = mallinfo2().uordblks;
    const LoadedContent loaded = loadContent(source);
    // Read while loaded is still alive, so the difference counts what the set keeps and not what
    // loadContent has already freed.
    const std::size_t after = mallinfo2().uordblks;
    if (!loaded.diagnostics.empty()) {
        for (const Diagnostic& d : loaded.diagnostics) std::cerr << formatDiagnostic(d) << "\n";
        state.SkipWithError("the benchmark's content set has diagnostics");
        return false;
    }
    state.counters["heldMiB"] = static_cast<double>(after - before) / (1024.0 * 1024.0);
    return true;
}

void BM_LoadFromFolder(benchmark::State& state) {
    platform::DirectoryVfs source(fixture().dir.string());
    if (!loadsCleanly(state, source)) return;
    for (auto _ : state) {
        // The result is destroyed at the end of each pass, so the time includes freeing the
        // content as well as loading it.
        auto loaded = loadContent(source);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadFromFolder)->Unit(benchmark::kMillisecond);

void BM_LoadFromPack(benchmark::State& state) {
    auto view = PackVfs::open(fixture().pack, kPackKey, "game-data/");
    if (!loadsCleanly(state, *view)) return;
    for (auto _ : state) {
        auto loaded = loadContent(*view);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadFromPack)->Unit(benchmark::kMillisecond);

// One iteration covers the whole set, as one loadContent call does, which makes the two times
// comparable.
void BM_BareParse(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& rel : fixture().files) {
            std::ifstream in(fixture().dir / rel, std::ios::binary);
            // The extra parentheses around the first iterator are needed: without them the line
            // would declare a function named text instead of a string.
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            auto j = Json::parse(text);
            benchmark::DoNotOptimize(j);
        }
    }
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
    return qm::bench::runAndPrintRatios(argc, argv, [](const qm::bench::MedianReporter& reporter) {
        // The 1.6 is only printed beside the ratio: 80 ms against 50 ms shows 1.6, and a higher
        // result doesn't change the exit code.
        reporter.printRatio("load from a folder / bare read + parse", "BM_LoadFromFolder", "BM_BareParse", 1.0, 1.6);
    });
}
