// Quests, maps and characters built in code on top of the home test adventure, for the quest queries,
// markers, journal and HUD tests; and a recording canvas with a fixed-pitch font (6 px a character, line
// height 12) and a style whose every colour is told apart.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/session/game.h"
#include "render/widgets.h"
#include "tests/app/app_test_support.h"
#include "tests/render/canvas_fixture.h"
#include "tests/app/screen_fixture.h"
#include "tests/ui/quest_content.h"

namespace qm::test {

class QuestWorld {
public:
    QuestWorld() : game(makeGame()) {
        game.capture.frozenClock = 10000;
        game.world.caches.bypass = true;
    }

    // Adds the quest to the content and starts it at `stage` since tick `since`.
    QuestDef& start(QuestDef def, uint64_t since = 1, const std::string& stage = "s") {
        const std::string id = def.id;
        game.content.quests[id] = std::move(def);
        game.world.quests.push_back({id, stage, {stage}, since});
        return game.content.quests[id];
    }
    MapDoc& addMap(const std::string& id, const std::string& name = "") {
        MapDoc& map = game.content.maps[id];
        map.id = id;
        map.name = name;
        return map;
    }
    MapDoc& yard() { return game.content.maps.at("yard"); }
    Entity& addNpc(const std::string& instance, TilePos pos, uint32_t id) {
        Entity npc;
        npc.id = id;
        npc.instance = instance;
        npc.templateId = "npc";
        npc.pos = pos;
        game.world.entities.push_back(npc);
        return game.world.entities.back();
    }
    Entity& player() { return *game.world.findEntity(game.world.players.at(0).entity); }

    game::Game game;
};

// A session over quest content, drawn on a software-rendered canvas that records.
class SessionCanvasTest : public CanvasTest, public QuestWorld {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        font = loadTestFont(6);
        font.base.lineHeight = 12;
        style = distinctStyle(&font);
    }
    static game::UiInput pointer(float x, float y, bool click = false, int32_t wheel = 0) {
        return drawerInput(x, y, click, wheel);
    }
    const DrawRecord* text(const std::string& t) const { return drawn.findText(t); }
    bool drewTextContaining(const std::string& part) const {
        for (const std::string& t : drawn.texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    Font font;
    game::UiStyle style;
};

// The sample game (game-data and assets of the source tree) drawn on the canvas and saved as a PNG in the
// temporary folder, for a look at a panel as it really shows.
class SampleGameShot : public CanvasTest {
protected:
    SampleGameShot() : sample(makeGame(std::string(QM_SOURCE_DIR) + "/game-data")) {
        sample.assetsPath = std::string(QM_SOURCE_DIR) + "/assets";
        sample.capture.frozenClock = 5000;
    }
    template <typename Draw>
    void shoot(const std::string& name, Draw draw) {
        const Font* font = sample.font(*canvas);
        ASSERT_NE(font, nullptr);
        canvas->beginFrame(Color{0xFF302820u});
        draw(game::makeUiStyle(sample.content, font));
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        ASSERT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }
    game::Game sample;
};

}  // namespace qm::test
