// What scripted runs leave behind: the still frame of --screenshot, the numbered frames and sound log of
// --capture, the sound log's lines, and no session log.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

#include <SDL.h>

#include "app/session/game.h"
#include "content/json_text.h"
#include "tests/app/app_test_support.h"

namespace fs = std::filesystem;

namespace {


using qm::test::RunResult;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t frameCount(const fs::path& folder) {
    std::size_t n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("frame_")) ++n;
    return n;
}

TEST(ScriptedCapture, TwoSecondsGiveSixtyFramesThenTheSoundLogAndTheSameFilmTwice) {
    qm::test::TempDir dir;
    fs::create_directories(dir.path / "a");
    fs::create_directories(dir.path / "b");
    const RunResult first = qm::test::runSample("--ticks 10 --capture a --capture-seconds 2", dir.path);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(first.says("captured to a")) << first.output;
    EXPECT_EQ(frameCount(dir.path / "a"), 60u);
    EXPECT_TRUE(fs::exists(dir.path / "a/frame_00000.png"));
    EXPECT_TRUE(fs::exists(dir.path / "a/frame_00059.png"));
    EXPECT_TRUE(fs::exists(dir.path / "a/sounds.jsonl"));
    EXPECT_EQ(slurp(dir.path / "a/frame_00000.png").substr(1, 3), "PNG");

    const RunResult second = qm::test::runSample("--ticks 10 --capture b --capture-seconds 2", dir.path);
    ASSERT_EQ(second.status, 0) << second.output;
    for (const char* file : {"frame_00000.png", "frame_00031.png", "frame_00059.png", "sounds.jsonl"})
        EXPECT_EQ(slurp(dir.path / "a" / file), slurp(dir.path / "b" / file)) << file;
}

// A fight the steps walked into has its turn stamped before the film starts; its blinking banner must
// follow the film's clock, not the moment the machine reached that step.
TEST(ScriptedCapture, AFightStartedBeforeTheFilmGivesTheSameFramesTwice) {
    qm::test::TempDir dir;
    for (const char* d : {"a", "b"}) {
        fs::create_directories(dir.path / d);
        const RunResult r =
            qm::test::runSample(std::string("--map pumphouse --ticks 10 --move 6,6 --capture-seconds 1.2 --capture ") + d, dir.path);
        ASSERT_EQ(r.status, 0) << r.output;
    }
    ASSERT_EQ(frameCount(dir.path / "a"), 36u);
    for (int i = 0; i < 36; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05d.png", i);
        EXPECT_EQ(slurp(dir.path / "a" / name), slurp(dir.path / "b" / name)) << name;
    }
}

TEST(ScriptedCapture, FrameCountsTruncateAndNoFrameStillWritesTheLog) {
    const struct {
        const char* seconds;
        std::size_t frames;
    } cases[] = {{"0.05", 1}, {"0", 0}, {"-3", 0}, {"soon", 0}};
    for (const auto& c : cases) {
        qm::test::TempDir dir;
        fs::create_directories(dir.path / "out");
        const RunResult r = qm::test::runSample(std::string("--ticks 1 --capture out --capture-seconds ") + c.seconds, dir.path);
        EXPECT_EQ(r.status, 0) << c.seconds << r.output;
        EXPECT_TRUE(r.says("captured to out")) << c.seconds << r.output;
        EXPECT_EQ(frameCount(dir.path / "out"), c.frames) << c.seconds;
        EXPECT_TRUE(fs::exists(dir.path / "out/sounds.jsonl")) << c.seconds;
    }
}

TEST(ScriptedCapture, TheFolderIsMadeFirstAndUnwritablePicturesFailTheRun) {
    qm::test::TempDir dir;
    const RunResult made = qm::test::runSample("--ticks 1 --capture films/today/out --capture-seconds 0.1", dir.path);
    EXPECT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(frameCount(dir.path / "films/today/out"), 3u);
    EXPECT_TRUE(fs::exists(dir.path / "films/today/out/sounds.jsonl"));

    // A file where a folder has to go.
    std::ofstream(dir.path / "blocker") << "not a folder";
    const RunResult capture = qm::test::runSample("--ticks 1 --capture blocker/out --capture-seconds 1", dir.path);
    EXPECT_NE(capture.status, 0);
    EXPECT_NE(capture.output.find("INFO: capture failed: couldn't make the folder blocker/out: "), std::string::npos)
        << capture.output;
    EXPECT_EQ(capture.output.find("captured to"), std::string::npos);

    const RunResult shot = qm::test::runSample("--ticks 1 --screenshot nowhere/shot.png", dir.path);
    EXPECT_NE(shot.status, 0);
    EXPECT_NE(shot.output.find("INFO: screenshot failed: "), std::string::npos) << shot.output;

    const RunResult good = qm::test::runSample("--ticks 1 --screenshot shot.png", dir.path);
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_EQ(slurp(dir.path / "shot.png").substr(1, 3), "PNG");
}

// The pixels of a named minigame's panel (110, 36, 420 x 262 on the 640 x 360 canvas) in a still saved as
// BMP, row by row; empty when the picture can't be read.
std::string minigamePanel(const fs::path& bmp) {
    SDL_Surface* loaded = SDL_LoadBMP(bmp.string().c_str());
    if (loaded == nullptr) return "";
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) return "";
    std::string pixels;
    const int scale = rgb->w / 640;
    if (scale >= 1 && rgb->h == 360 * scale)
        for (int y = 36 * scale; y < 298 * scale; ++y)
            pixels.append(static_cast<const char*>(rgb->pixels) + y * rgb->pitch + 110 * scale * 3,
                          static_cast<std::size_t>(420 * scale * 3));
    SDL_FreeSurface(rgb);
    return pixels;
}

// A picture of a minigame is the same puzzle every run: a scripted run shuffles it from the world's tick.
// (The world around it may differ: a light's flicker there follows the machine's clock.)
TEST(ScriptedCapture, AStillOfAMinigameIsTheSameEveryRun) {
    qm::test::TempDir dir;
    std::vector<std::string> panels;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
        const RunResult r = qm::test::runSample(std::string("--ticks 5 --show job=valves --screenshot ") + name, dir.path);
        ASSERT_EQ(r.status, 0) << r.output;
        panels.push_back(minigamePanel(dir.path / name));
    }
    ASSERT_FALSE(panels[0].empty());
    EXPECT_TRUE(panels[0] == panels[1] && panels[0] == panels[2]);
}

// A save folder given to a scripted run holds what the run saves, and no session log of the run.
TEST(ScriptedCapture, ARunWithASaveFolderKeepsNoSessionLog) {
    qm::test::TempDir dir;
    const RunResult saved = qm::test::runSample("--ticks 1 --save-dir sd --save s", dir.path);
    ASSERT_EQ(saved.status, 0) << saved.output;
    const RunResult loaded = qm::test::runSample("--ticks 1 --save-dir sd --load s", dir.path);
    ASSERT_EQ(loaded.status, 0) << loaded.output;
    EXPECT_TRUE(fs::exists(dir.path / "sd/s.json"));
    EXPECT_FALSE(fs::exists(dir.path / "sd/reports/session_log.txt"));
}

TEST(ScriptedCapture, SoundLogLinesAreJsonWhateverTheId) {
    qm::game::Game game = qm::test::makeGame();
    EXPECT_EQ(game.capturedSoundsJsonl(), "");
    game.capture.soundLog = {
        {1500, "door", 1.0f}, {1500, "door", 0.25f}, {0, "say \"hi\"\\\n", 0.5f}, {7, "bad\xff", 1.0f}};
    const std::string text = game.capturedSoundsJsonl();
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, R"({"ms":1500,"id":"door","volume":1.000000})");
    std::getline(lines, line);
    EXPECT_EQ(line, R"({"ms":1500,"id":"door","volume":0.250000})");
    std::getline(lines, line);
    EXPECT_EQ(line, R"({"ms":0,"id":"say \"hi\"\\\n","volume":0.500000})");
    const qm::Json parsed = qm::Json::parse(line);
    EXPECT_EQ(parsed["id"], "say \"hi\"\\\n");
    std::getline(lines, line);
    EXPECT_EQ(qm::Json::parse(line)["id"], "bad\xEF\xBF\xBD");  // replaced, as the JSON writer does
    EXPECT_FALSE(std::getline(lines, line));
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace
