// Each integer of a rich save set to the edges of 32 and 64 bits in turn: whatever the load makes of it, a
// refusal or a world, must be defined behaviour; a loaded world is drawn as the session draws it, must play on
// and be drawn again, and what it then saves must load again. The sanitized build stops at the first overflow.
// The test takes an even sample of the integers; QM_INJECT_ALL=1 runs every one of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <variant>

#include "app/session/game.h"
#include "content/json_text.h"
#include "save/save_document.h"
#include "tests/app/app_test_support.h"
#include "tests/app/sample_session.h"
#include "tests/render/canvas_fixture.h"
#include "tests/save/rich_game.h"

namespace qm::game {
namespace {

struct Sweep {
    int tried = 0;
    int loaded = 0;
};

class ValueInjection : public test::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        game.emplace(test::makeGame(std::string(QM_SOURCE_DIR) + "/game-data"));
        test::useSampleFont(*game, *canvas, font);
        // The frame the player sees, with every fast path the recorder would turn off.
        canvas->recorder = nullptr;
    }

    void draw(World world) {
        game->world = std::move(world);
        game->forgetWorldViews();
        game->screen = Screen::Playing;
        game->render(*canvas);
    }

    // Every `stride`-th integer of the save, starting at `offset`, set to each edge. Each save loaded costs
    // about 40 ms in the sanitized build.
    void sweep(const std::string& save, std::size_t stride, std::size_t offset, Sweep& out) {
        const ContentDB& content = game->content;
        const Json doc = Json::parse(save);
        const auto leaves = test::integerLeaves(doc, true);
        ASSERT_GT(leaves.size(), 100u) << "the rich save is missing its records";
        for (std::size_t i = offset % stride; i < leaves.size(); i += stride)
            for (const Json& edge :
                 {Json(std::numeric_limits<int32_t>::min()), Json(std::numeric_limits<int32_t>::max()),
                  Json(std::numeric_limits<int64_t>::min()), Json(std::numeric_limits<int64_t>::max()),
                  Json(std::numeric_limits<uint64_t>::max())}) {
                Json edited = doc;
                edited[leaves[i]] = edge;
                ++out.tried;
                Diagnostics diagnostics;
                auto loaded = loadSaveFile(edited.dump(), content, diagnostics, "edited");
                SaveFile* read = std::get_if<SaveFile>(&loaded);
                if (!read) continue;
                ++out.loaded;
                draw(read->state);
                World& world = read->state;
                test::playAFewOrders(world, content);
                draw(world);
                Diagnostics again;
                auto reloaded = loadSaveFile(makeSaveFile(world, content, "again"), content, again, "again");
                if (const std::string* why = std::get_if<std::string>(&reloaded))
                    ADD_FAILURE() << leaves[i].to_string() << " = " << edge << ": played on, then saved a game "
                                  << "that is refused: " << *why;
            }
    }

    Font font;
    std::optional<Game> game;
};

TEST_F(ValueInjection, EveryIntegerOfARichSaveAtTheEdgesLoadsOrIsRefusedAndIsDrawnAndPlaysOn) {
    const bool all = std::getenv("QM_INJECT_ALL") && *std::getenv("QM_INJECT_ALL") == '1';
    Sweep totals;
    for (const bool inAFight : {false, true}) {
        const World rich = test::richGame(game->content, inAFight);
        // The sample's offsets differ between the two saves, so together they reach more kinds of leaf.
        sweep(makeSaveFile(rich, game->content, "rich"), all ? 1 : 7, inAFight ? 3 : 0, totals);
    }
    EXPECT_GT(totals.loaded, 0);
    std::printf("value injection: %d saves tried, %d loaded, drawn and played\n", totals.tried, totals.loaded);
}

}  // namespace
}  // namespace qm::game
