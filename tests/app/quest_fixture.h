// Quests, maps and characters built in code on top of the home test adventure, for the quest queries,
// markers, journal and HUD tests; and a recording canvas with a fixed-pitch font (6 px a character, line
// height 12) and a style whose every colour is told apart.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game.h"
#include "render/widgets.h"
#include "tests/app/app_test_support.h"
#include "tests/render/canvas_fixture.h"
#include "tests/app/screen_fixture.h"

namespace qm::test {

inline Condition questAt(const std::string& quest, const std::string& stage) {
    Condition c;
    c.quest = quest;
    c.stage = stage;
    return c;
}

inline QuestTarget target(const std::string& map, const std::string& instance, const std::string& label,
                          TilePos tile = {}) {
    QuestTarget t;
    t.map = map;
    t.instance = instance;
    t.label = label;
    t.tile = tile;
    return t;
}

// A quest whose stage "s" has the objective and targets given, and a final stage "end".
inline QuestDef makeQuest(const std::string& id, const std::string& objective, std::vector<QuestTarget> targets = {},
                          bool main = false, bool spine = false) {
    QuestDef def;
    def.id = id;
    def.title = "Title of " + id;
    def.main = main;
    def.spine = spine;
    QuestStage stage;
    stage.id = "s";
    stage.objective = objective;
    stage.targets = std::move(targets);
    QuestStage end;
    end.id = "end";
    end.final = true;
    end.outcome = "It ended.";
    def.stages = {stage, end};
    return def;
}

class QuestWorld {
public:
    QuestWorld() : game(makeGame()) {
        game.frozenClock = 10000;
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

inline game::UiStyle distinctStyle(const Font* font) {
    game::UiStyle s;
    s.font = font;
    auto c = [](uint32_t v) { return Color{0xFF000000u | v}; };
    s.text = c(0x000001);
    s.textDim = c(0x000002);
    s.background = c(0x000003);
    s.frame = c(0x000004);
    s.frameDark = c(0x000005);
    s.checkTag = c(0x000006);
    s.worldTag = c(0x000007);
    s.highlight = c(0x000008);
    return s;
}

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
        return pointerInput(x, y, click, wheel);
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
        sample.frozenClock = 5000;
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
