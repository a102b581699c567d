// The content hash of the benchmarks' synthetic set of about 2,000 documents, which loads and validates with
// no diagnostic (the hash is only ever taken of such a set), against building and dumping the same JSON objects
// with nlohmann alone. The hash's own work (the canonical writers' walk and the fold) should stay within
// half again the cost of the JSON building and dumping it cannot avoid.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/content/bench_content_set.h"
#include "bench/median_reporter.h"
#include "content/content_db.h"
#include "content/content_source.h"
#include "content/json_text.h"
#include "content/write/config_writer.h"
#include "content/write/content_hash.h"
#include "content/write/content_writers.h"

namespace qm {
namespace {

struct Fixture {
    ContentDB content;
    std::vector<Json> documents;  // the canonical objects, in the hash's order
    std::size_t diagnostics = 0;

    Fixture() {
        LoadedContent loaded = loadContent(bench::contentSet());
        for (const Diagnostic& d : loaded.diagnostics) std::fprintf(stderr, "%s\n", formatDiagnostic(d).c_str());
        diagnostics = loaded.diagnostics.size();
        content = std::move(loaded.content);

        auto visited = [&](const auto& record, auto writer) {
            Json out = Json::object();
            writer({record, out});
            documents.push_back(std::move(out));
        };
        visited(content.config, writeConfig);
        documents.push_back(writePalettesDoc(content.palettes));
        documents.push_back(writeStatsDoc(content.stats));
        documents.push_back(writeWorldStateDoc(content.worldState));
        for (const auto& entry : content.tiles) visited(entry.second, writeTileDef);
        for (const auto& entry : content.objects) visited(entry.second, writeObjectTemplate);
        for (const auto& entry : content.maps) visited(entry.second, writeMapDoc);
        for (const auto& entry : content.npcs) visited(entry.second, writeNpcTemplate);
        for (const auto& entry : content.items) visited(entry.second, writeItemDef);
        for (const auto& entry : content.factions) visited(entry.second, writeFactionDef);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ContentHash(benchmark::State& state) {
    if (fixture().diagnostics != 0) return state.SkipWithError("the benchmark's content set has diagnostics");
    const ContentDB& content = fixture().content;
    for (auto _ : state) {
        ContentHash hash = computeContentHash(content);
        benchmark::DoNotOptimize(hash);
    }
    state.counters["documents"] = static_cast<double>(fixture().documents.size());
}
BENCHMARK(BM_ContentHash)->Unit(benchmark::kMillisecond);

// The floor: the same objects built anew (a deep copy allocates the same values, keys and strings) and
// dumped compact, one at a time.
void BM_NlohmannBuildAndDump(benchmark::State& state) {
    const std::vector<Json>& documents = fixture().documents;
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const Json& document : documents) {
            const Json built = document;
            bytes += dumpCompact(built).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_NlohmannBuildAndDump)->Unit(benchmark::kMillisecond);

// Where the hash's time goes: the fold over the dumped text of the prebuilt objects...
void BM_DumpAndFold(benchmark::State& state) {
    const std::vector<Json>& documents = fixture().documents;
    for (auto _ : state) {
        uint64_t hash = kFnvOffsetBasis;
        for (const Json& document : documents) hash = fnv1a64(hash, dumpCompact(document));
        benchmark::DoNotOptimize(hash);
    }
}
BENCHMARK(BM_DumpAndFold)->Unit(benchmark::kMillisecond);

// ...and the canonical writers alone.
void BM_WriteOnly(benchmark::State& state) {
    const ContentDB& content = fixture().content;
    for (auto _ : state) {
        std::size_t keys = 0;
        auto visited = [&](const auto& record, auto writer) {
            Json out = Json::object();
            writer({record, out});
            keys += out.size();
        };
        visited(content.config, writeConfig);
        for (const auto& entry : content.tiles) visited(entry.second, writeTileDef);
        for (const auto& entry : content.objects) visited(entry.second, writeObjectTemplate);
        for (const auto& entry : content.maps) visited(entry.second, writeMapDoc);
        for (const auto& entry : content.npcs) visited(entry.second, writeNpcTemplate);
        for (const auto& entry : content.items) visited(entry.second, writeItemDef);
        for (const auto& entry : content.factions) visited(entry.second, writeFactionDef);
        benchmark::DoNotOptimize(keys);
    }
}
BENCHMARK(BM_WriteOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
    return qm::bench::runAndPrintRatios(argc, argv, [](const qm::bench::MedianReporter& reporter) {
        reporter.printRatio("content hash / nlohmann build and dump", "BM_ContentHash", "BM_NlohmannBuildAndDump",
                            1.0, 1.5);
    });
}
