// Each integer of a rich save, and of a quiet start, set to the edges of 32 and 64 bits in turn: whatever the
// load makes of it, a refusal or a world, must be defined behaviour; a loaded world is drawn as the session
// draws it, must play on and be drawn again, then run a few frames of the session on a moving clock with a
// sound device (drill shots, the sounds of events, an object's sound loop, the HUD's timer), and what it then
// saves must load again. The sanitized build stops at the first overflow. The test takes an even sample of
// the integers, and always the local character's position and the timers' due days, which every frame works
// out differences of; QM_INJECT_ALL=1 runs every one of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "app/session/game.h"
#include "audio/audio.h"
#include "content/directory_vfs.h"
#include "content/json_text.h"
#include "save/save_document.h"
#include "sim/clock.h"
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
        // The beacon by the start hums, so that each frame places an object's sound loop.
        game->content.objects.at("beacon").loop = "amb_staithe";
        test::useSampleFont(*game, *canvas, font);
        // The frame the player sees, with every fast path the recorder would turn off.
        canvas->recorder = nullptr;
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(audio.init(std::make_shared<platform::DirectoryVfs>(std::string(QM_SOURCE_DIR) + "/assets"),
                               "sounds", "music"))
            << SDL_GetError();
        game->setAudio(&audio);
    }

    // A few frames of the session over the world it holds, each a second of the clock and a few ticks on:
    // the soldiers' drill practice is due at once, every event's sound plays, the loops are placed.
    void playFrames() {
        for (const Entity& e : game->world.entities) game->presentation.drillTimers[e.id] = 1;
        // Both players hand a fight on, so that its other side takes its turn within the frames.
        for (const uint8_t player : {0, 1}) game->submitCommand(cmd::EndTurn{}, player);
        for (int frame = 0; frame < 3; ++frame) {
            *game->capture.frozenClock += 1000;
            game->update(0.5);
            game->screen = Screen::Playing;
            game->render(*canvas);
        }
        game->capture.soundLog.clear();
    }

    // The leaves every frame works out differences of: the local character's position and the due days.
    static std::set<std::size_t> alwaysTaken(const Json& doc, const std::vector<Json::json_pointer>& leaves) {
        std::set<std::size_t> out;
        std::string position;
        const Json& world = doc.at("state");
        const Json& entities = world.at("entities");
        for (std::size_t i = 0; i < entities.size(); ++i)
            if (entities[i].at("id") == world.at("players").at(0).at("entity"))
                position = "/state/entities/" + std::to_string(i) + "/pos/";
        EXPECT_FALSE(position.empty()) << "no local character in the save";
        for (std::size_t i = 0; i < leaves.size(); ++i) {
            const std::string at = leaves[i].to_string();
            const bool dueDay = at.starts_with("/state/timers/") && at.ends_with("/dueDay");
            if ((!position.empty() && at.starts_with(position)) || dueDay) out.insert(i);
        }
        return out;
    }

    void draw(World world) {
        game->world = std::move(world);
        game->forgetWorldViews();
        game->screen = Screen::Playing;
        game->render(*canvas);
    }

    // Every `stride`-th integer of the save, starting at `offset`, and those always taken, set to each edge.
    // Each save loaded costs about 90 ms in the sanitized build.
    void sweep(const std::string& save, std::size_t stride, std::size_t offset, Sweep& out) {
        const ContentDB& content = game->content;
        const Json doc = Json::parse(save);
        const auto leaves = test::integerLeaves(doc, true);
        ASSERT_GT(leaves.size(), 100u) << "the save is missing its records";
        std::set<std::size_t> taken = alwaysTaken(doc, leaves);
        ASSERT_EQ(taken.size(), 3u) << "the save is missing the timer";
        for (std::size_t i = offset % stride; i < leaves.size(); i += stride) taken.insert(i);
        for (const std::size_t i : taken)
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
                draw(std::move(world));
                playFrames();
                Diagnostics again;
                auto reloaded = loadSaveFile(makeSaveFile(game->world, content, "again"), content, again, "again");
                if (const std::string* why = std::get_if<std::string>(&reloaded))
                    ADD_FAILURE() << leaves[i].to_string() << " = " << edge << ": played on, then saved a game "
                                  << "that is refused: " << *why;
            }
    }

    Font font;
    Audio audio;  // outlives the session that borrows it
    std::optional<Game> game;
};

// The start of the sample a few ticks on: nobody talking, fighting or walking, so that the frames show the
// HUD and the watchman drills wherever the edits put the character.
World quietDay(const ContentDB& sample) {
    NewGameResult made = World::newGame(sample, "staithe", 2, 7);
    if (!made.world) {
        ADD_FAILURE() << made.error;
        return World{};
    }
    for (int i = 0; i < 12; ++i) made.world->advanceTick(sample);
    return std::move(*made.world);
}

TEST_F(ValueInjection, EveryIntegerOfARichSaveAtTheEdgesLoadsOrIsRefusedAndIsDrawnAndPlaysOn) {
    const bool all = std::getenv("QM_INJECT_ALL") && *std::getenv("QM_INJECT_ALL") == '1';
    Sweep totals;
    World bases[] = {test::richGame(game->content, false), test::richGame(game->content, true),
                     quietDay(game->content)};
    // The sample's offsets differ between the saves, so together they reach more kinds of leaf.
    std::size_t offset = 0;
    for (World& base : bases) {
        base.timers.push_back(Timer{"rent", "Rent", currentDay(&base, game->content) + 3});
        sweep(makeSaveFile(base, game->content, "base"), all ? 1 : 7, offset, totals);
        offset += 3;
    }
    EXPECT_GT(totals.loaded, 0);
    std::printf("value injection: %d saves tried, %d loaded, drawn and played\n", totals.tried, totals.loaded);
}

}  // namespace
}  // namespace qm::game
