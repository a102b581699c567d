// A minigame on its own: a recording canvas with the 6-pixel test font (line height 10), a plain style, and a
// frame driver with a synthetic clock and synthetic input. No world, no session: the record is all there is.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "render/widgets.h"
#include "tests/render/canvas_fixture.h"
#include "ui/colors.h"
#include "ui/minigames/minigame.h"

namespace qm::test {

class MinigameTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        font = loadTestFont(6);
        style.font = &font;
        style.text = game::rgba(230, 220, 200);
        style.textDim = game::rgba(161, 154, 140);
        style.background = game::rgba(20, 18, 16);
        style.frame = game::rgba(120, 100, 80);
        style.frameDark = game::rgba(54, 45, 36);
        style.checkTag = game::rgba(200, 180, 90);
        style.worldTag = game::rgba(90, 160, 200);
        style.highlight = game::rgba(255, 255, 240);
    }

    game::Minigame& start(const std::string& kind, int32_t skill = 0, uint64_t seed = 1000, int32_t holdSeconds = 3,
                          MinigameWords words = {}) {
        game.emplace(kind, "Test", skill, holdSeconds, seed, std::move(words));
        now = seed;
        return *game;
    }

    // One frame at the clock `now` with the pointer at (x, y); clears what was drawn before it. The sounds
    // asked for this frame are in `sounds`, the result in the return value.
    game::MinigameResult frame(bool held, float x = -1.0f, float y = -1.0f, bool click = false, int32_t digit = 0) {
        drawn.clear();
        sounds.clear();
        game::UiInput input;
        input.x = x;
        input.y = y;
        input.clicked = click;
        input.digit = digit;
        return game->update(*canvas, style, input, held, now, sounds);
    }
    // Frames every `stepMs` until `ms` have passed (or the game hands an outcome over); the last result.
    game::MinigameResult run(uint64_t ms, bool held, float x = -1.0f, float y = -1.0f, uint64_t stepMs = 16) {
        game::MinigameResult result = game::kMinigameRunning;
        for (uint64_t t = 0; t < ms && result == game::kMinigameRunning; t += stepMs) {
            now += stepMs;
            result = frame(held, x, y);
        }
        return result;
    }
    bool asked(const std::string& sound) const {
        for (const std::string& s : sounds)
            if (s == sound) return true;
        return false;
    }

    Font font;
    game::UiStyle style;
    std::optional<game::Minigame> game;
    uint64_t now = 0;
    std::vector<std::string> sounds;
};

}  // namespace qm::test
