// A game session over the home test data with a recording canvas and a 6-pixel test font (line height 10)
// that the session itself also uses, for the tests of the screens.
#pragma once
#include <optional>
#include <string>

#include "app/session/game.h"
#include "render/widgets.h"
#include "tests/app/app_test_support.h"
#include "tests/render/canvas_fixture.h"
#include "tests/ui/drawer_fixture.h"

namespace qm::test {

class ScreenTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        font = loadTestFont(6);
        game.emplace(makeGame());
        game->capture.frozenClock = 0;
        game->fontCache.font = font;
        game->fontCache.canvas = canvas.get();
        style = game::makeUiStyle(game->content, &font);
    }

    game::Game& g() { return *game; }
    static game::UiInput at(float x, float y, bool click = false, int32_t wheel = 0) {
        return drawerInput(x, y, click, wheel);
    }
    bool drewText(const std::string& s) const { return drawn.findText(s) != nullptr; }

    Font font;
    game::UiStyle style;
    std::optional<game::Game> game;
};

}  // namespace qm::test
