// The content hash of a synthetic set of about 2,000 documents (the load benchmark's shape: tiles, items,
// factions, NPC templates and 16 x 16 maps, 400 of each), against building and dumping the same JSON objects
// with nlohmann alone. The hash's own work (the canonical writers' walk and the fold) should stay within
// half again the cost of the JSON building and dumping it cannot avoid.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "content/content_source.h"
#include "content/json_text.h"
#include "content/write/config_writer.h"
#include "content/write/content_hash.h"
#include "content/write/content_writers.h"

namespace qm {
namespace {

struct Files : IContentSource {
    std::map<std::string, std::string> files;
    std::vector<std::string> list(std::string_view folder) const override {
        std::vector<std::string> out;
        const std::string prefix = std::string(folder) + "/";
        for (const auto& entry : files)
            if (entry.first.compare(0, prefix.size(), prefix) == 0) out.push_back(entry.first.substr(prefix.size()));
        return out;
    }
    std::optional<std::string> read(std::string_view path) const override {
        const auto it = files.find(std::string(path));
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

struct Fixture {
    ContentDB content;
    std::vector<Json> documents;  // the canonical objects, in the hash's order

    Fixture() {
        Files f;
        f.files["config.json"] = R"({"schemaVersion": 1, "game": {"title": "Bench"}})";
        f.files["palettes.json"] = R"({"schemaVersion": 1, "palettes": [{"id": "p", "name": "P", "colors": []}]})";
        std::string rows;
        for (int r = 0; r < 16; ++r) rows += std::string(r ? "," : "") + "\"................\"";
        for (int i = 0; i < 400; ++i) {
            const std::string n = std::to_string(i);
            f.files["tiles/t" + n + ".json"] = R"({"schemaVersion": 1, "id": "t)" + n + R"(", "name": "Tile )" + n +
                                               R"(", "color": "p.a", "blocksMovement": false, "moveCost": 2})";
            f.files["items/i" + n + ".json"] =
                R"({"schemaVersion": 1, "id": "i)" + n + R"(", "name": "Item )" + n +
                R"(", "category": "junk", "value": 5, "weight": 1, "description": "A thing of little worth, kept for no reason anyone remembers."})";
            f.files["factions/f" + n + ".json"] =
                R"({"schemaVersion": 1, "id": "f)" + n + R"(", "name": "Faction )" + n +
                R"(", "startingReputation": 10, "whyExists": "Water.", "eats": "Trade.", "money": "Tolls.", )"
                R"("whoJoins": "The thirsty.", "whoHates": "The dry.", "wantsNow": "More.", "internalSplit": "Who pays."})";
            f.files["npcs/n" + n + ".json"] = R"({"schemaVersion": 1, "id": "n)" + n + R"(", "name": "Person )" + n +
                                              R"(", "level": 2, "aggroRange": 4, "barks": ["Hello.", "Fine weather."]})";
            f.files["maps/m" + n + ".json"] =
                R"({"schemaVersion": 1, "id": "m)" + n +
                R"(", "name": "Map", "palette": "p", "width": 16, "height": 16, "layers": {"ground": [)" + rows + "]}}";
        }
        content = std::move(loadContent(f).content);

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

BENCHMARK_MAIN();
