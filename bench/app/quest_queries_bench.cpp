// The quest queries of one frame: the quest markers twice (the world drawing and the cursor hint), the
// objective box laid out three times (the banners, the stealth strip and the box itself) and the hover hint,
// on a recording canvas without a renderer. The fixture is generated over the sample adventure: 50 active
// quests of 10 targets each, and a chain of 50 maps behind the start map's exit, with the followed quest's
// targets all at the far end so the way-marker's search walks the whole chain every time.
// 30 frames warm up, then 300 are timed one by one in CPU time; the median is the figure (target: 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "app/session/game.h"
#include "content/directory_vfs.h"
#include "render/canvas.h"
#include "render/font.h"

namespace {

constexpr int kWarmUp = 30;
constexpr int kFrames = 300;
constexpr int kMaps = 50;
constexpr int kQuests = 50;
constexpr int kTargets = 10;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A fixed-pitch face for measuring: 6 px a character, line height 12.
qm::Font measuringFont() {
    qm::Font font;
    font.base.lineHeight = 12;
    for (uint32_t c = 32; c < 127; ++c) {
        qm::Glyph g;
        g.codepoint = c;
        g.w = 5;
        g.h = 8;
        g.advance = 6;
        font.base.glyphs.push_back(g);
    }
    return font;
}

std::string chainMap(int i) { return "chain_" + std::to_string(i); }

void addChain(qm::ContentDB& content, const std::string& start) {
    for (int i = 0; i < kMaps; ++i) {
        qm::MapDoc& map = content.maps[chainMap(i)];
        map.id = chainMap(i);
        map.name = "Chain " + std::to_string(i);
        map.width = 8;
        map.height = 8;
        for (int to : {i - 1, i + 1}) {
            if (to < 0 || to >= kMaps) continue;
            qm::MapExit exit;
            exit.id = "to_" + std::to_string(to);
            exit.pos = {to > i ? 7 : 0, i % 8};
            exit.targetMap = chainMap(to);
            map.exits.push_back(exit);
        }
    }
    qm::MapExit exit;
    exit.id = "into_chain";
    exit.pos = {0, 0};
    exit.targetMap = chainMap(0);
    content.maps.at(start).exits.push_back(exit);
}

void addQuests(qm::ContentDB& content, const std::string& start) {
    for (int q = 0; q < kQuests; ++q) {
        qm::QuestDef def;
        def.id = "generated_" + std::to_string(q);
        def.title = "Generated " + std::to_string(q);
        def.main = q % 5 == 0 || q == kQuests - 1;  // the newest main quest is the one followed
        qm::QuestStage stage;
        stage.id = "s";
        stage.objective = "Do the generated thing number " + std::to_string(q) + " before the tide turns";
        for (int t = 0; t < kTargets; ++t) {
            qm::QuestTarget target;
            target.label = "Step " + std::to_string(t) + " of " + std::to_string(q);
            target.optional = t == 9;
            // The followed quest (the newest) wants only the far end of the chain; the others mix the start
            // map's tiles, people who are not there and maps along the chain.
            if (q == kQuests - 1 || t >= 6) {
                target.map = chainMap(q == kQuests - 1 ? kMaps - 1 : (q + t) % kMaps);
            } else {
                target.map = start;
                if (t % 2 == 0) target.instance = "absent_" + std::to_string(t);
                target.tile = {t, q % 6};
            }
            if (t == 3) {
                qm::Condition when;
                when.quest = def.id;
                when.stage = "s";
                target.when = when;
            }
            stage.targets.push_back(target);
        }
        qm::QuestStage end;
        end.id = "end";
        end.final = true;
        def.stages = {stage, end};
        content.quests[def.id] = def;
    }
}

void QuestQueriesFrame(benchmark::State& state) {
    const std::string data = std::string(QM_SOURCE_DIR) + "/game-data";
    qm::LoadedContent loaded = qm::loadContent(qm::platform::DirectoryVfs(data));
    const std::string start = loaded.content.config.startMap;
    addChain(loaded.content, start);
    addQuests(loaded.content, start);
    auto made = qm::game::createGame(std::move(loaded.content), start, 1, 7, std::string(QM_SOURCE_DIR) + "/assets");
    if (auto* error = std::get_if<std::string>(&made)) {
        state.SkipWithError(error->c_str());
        return;
    }
    qm::game::Game game = std::move(std::get<qm::game::Game>(made));
    for (int q = 0; q < kQuests; ++q)
        game.world.quests.push_back({"generated_" + std::to_string(q), "s", {"s"}, static_cast<uint64_t>(10 + q)});
    game.capture.frozenClock = 1000;
    game.hoveredTile = qm::TilePos{2, 2};
    qm::Canvas canvas(nullptr, 640, 360);
    qm::DrawRecorder recorder;
    canvas.recorder = &recorder;
    const qm::Font font = measuringFont();

    size_t markers = 0;
    const auto frame = [&] {
        markers = game.questMarkers().size();
        markers += game.questMarkers().size();
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(game.layoutObjectiveBox(canvas, font));
        benchmark::DoNotOptimize(game.hoverHint());
    };
    for (int i = 0; i < kWarmUp; ++i) frame();

    std::vector<double> frames;
    frames.reserve(kFrames);
    for (auto _ : state) {
        const double begin = cpuSeconds();
        frame();
        frames.push_back(cpuSeconds() - begin);
        state.SetIterationTime(frames.back());
    }
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    state.counters["median_ms"] = median * 1e3;
    state.counters["markers"] = static_cast<double>(markers / 2);
    const std::vector<std::string> keys = game.questMarkerKeys();
    std::cout << "quest queries of one frame: median " << median * 1e3 << " ms (target at most 1), " << markers / 2
              << " markers, the last on " << (keys.empty() ? "nothing" : keys.back()) << "\n";
}
BENCHMARK(QuestQueriesFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
