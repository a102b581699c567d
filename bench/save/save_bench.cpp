// Saving a world of 1,000 people to its text, against nlohmann dumping the same document with the same
// indent: the document's own text is what a save must cost at least, so the ratio says what saving adds.
// The set-up checks that the save's text is that dump, byte for byte, before anything is timed. The content's
// hash is taken once, as the game takes it at its first save and keeps it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/median_reporter.h"
#include "bench/sim/bench_world.h"
#include "content/json_text.h"
#include "content/write/content_hash.h"
#include "save/save_document.h"

namespace qm {
namespace {

constexpr int32_t kPeople = 1000;
constexpr int32_t kSide = 128;

struct Fixture {
    ContentDB content;
    World world;
    Json document;  // what the save of `world` holds
    ContentHash contentHash;

    Fixture() : content(makeContent()), world(bench::newWorld(content, 1)), contentHash(computeContentHash(content)) {
        // A few ticks of walking, so that people are part way along their paths as in a game saved mid-play.
        for (int i = 0; i < 5; ++i) {
            bench::keepWalking(world);
            world.advanceTick(content);
        }
        const std::string text = makeSaveFile(world, content, contentHash, "bench");
        if (text != makeSaveFile(world, content, "bench")) {
            std::fprintf(stderr, "a save with the kept content hash differs from one that hashes anew\n");
            std::abort();
        }
        Diagnostics diagnostics;
        std::optional<Json> parsed = parseJsonWithDiagnostics(text, diagnostics, "bench save");
        if (!parsed || dumpPretty(*parsed) != text) {
            std::fprintf(stderr, "the save's text is not the dump of its document\n");
            std::abort();
        }
        document = std::move(*parsed);
    }

    static ContentDB makeContent() {
        ContentDB c = bench::openGround(1200, kSide);
        bench::addWalkers(c, kPeople, kSide);
        return c;
    }
};

const Fixture& fixture() {
    static const Fixture f;
    return f;
}

void BM_SaveToText(benchmark::State& state) {
    const Fixture& f = fixture();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = makeSaveFile(f.world, f.content, f.contentHash, "bench");
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SaveToText)->Unit(benchmark::kMillisecond);

// The same save made the longer way, as one JSON document of a copy of the world, dumped and dropped: what
// writing the text straight from the world is measured against.
void BM_SaveThroughDocument(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        SaveFile save;
        save.meta.contentHash = f.contentHash;
        save.meta.savedAt = "bench";
        save.meta.location = f.document["meta"]["location"].get<std::string>();
        save.meta.day = f.document["meta"]["day"].get<int32_t>();
        save.state = f.world;
        const std::string text = dumpPretty(writeSaveEnvelope(save));
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_SaveThroughDocument)->Unit(benchmark::kMillisecond);

void BM_NlohmannDump(benchmark::State& state) {
    const Fixture& f = fixture();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = f.document.dump(2, ' ', false, Json::error_handler_t::replace);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_NlohmannDump)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
    return qm::bench::runAndPrintRatios(argc, argv, [](const qm::bench::MedianReporter& reporter) {
        std::printf("save text: %zu bytes\n",
                    qm::makeSaveFile(qm::fixture().world, qm::fixture().content, "bench").size());
        reporter.printRatio("save to text / nlohmann dump(2)", "BM_SaveToText", "BM_NlohmannDump", 1.0, 1.5);
        reporter.printRatio("save through a document / nlohmann dump(2)", "BM_SaveThroughDocument",
                            "BM_NlohmannDump", 1.0);
    });
}
