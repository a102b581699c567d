// Reading every file of a ~50 MB content set from a pack against reading the same files from a folder.
// Both copies are made once in a temporary folder; the run ends by printing pack time / folder time, from
// the medians when the run has repetitions.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/median_reporter.h"
#include "bench/temp_folder.h"
#include "content/directory_vfs.h"
#include "content/pack.h"

namespace fs = std::filesystem;

namespace {

struct Fixture {
    qm::bench::TempFolder scratch{"qm-pack-bench"};
    fs::path dir = scratch.path();
    std::vector<std::string> names;  // relative to the data folder and to the pack's root
    std::uint64_t bytes = 0;

    Fixture() {
        std::mt19937_64 rng(42);
        std::vector<qm::PackItem> items;
        // Many small documents and a few large assets, as a game's data is.
        for (int i = 0; i < 600; ++i) {
            const bool asset = i % 6 == 0;
            const std::size_t size = asset ? 300'000 + rng() % 200'000 : 2'000 + rng() % 30'000;
            std::string data(size, '\0');
            for (std::size_t k = 0; k + 8 <= size; k += 8) {
                const std::uint64_t v = rng();
                std::memcpy(data.data() + k, &v, 8);
            }
            const std::string name = (asset ? "sounds/s" : "maps/m") + std::to_string(i) + (asset ? ".wav" : ".json");
            fs::create_directories((dir / "data" / name).parent_path());
            std::ofstream(dir / "data" / name, std::ios::binary).write(data.data(), static_cast<std::streamsize>(size));
            bytes += size;
            names.push_back(name);
            items.push_back({"game-data/" + name, std::move(data)});
        }
        if (!qm::writePack((dir / "data.pak").string(), items, qm::kPackKey, 0x1234)) {
            std::cerr << "can't write the benchmark pack\n";
            std::exit(1);
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void readAll(benchmark::State& state, const qm::IContentSource& source) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        std::uint64_t total = 0;
        for (const std::string& name : f.names) total += source.read(name)->size();
        if (total != f.bytes) state.SkipWithError("short read");
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}

void BM_ReadFolder(benchmark::State& state) {
    const qm::platform::DirectoryVfs folder((fixture().dir / "data").string());
    readAll(state, folder);
}

void BM_ReadPack(benchmark::State& state) {
    const auto pack = qm::PackVfs::open((fixture().dir / "data.pak").string(), qm::kPackKey, "game-data/");
    readAll(state, *pack);
}

BENCHMARK(BM_ReadFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPack)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    fixture();
    qm::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << "files: " << fixture().names.size() << ", bytes: " << fixture().bytes << "\n";
    reporter.printRatio("pack / folder time", "BM_ReadPack", "BM_ReadFolder", 1.0, 1.5);
    benchmark::Shutdown();
    return 0;
}
