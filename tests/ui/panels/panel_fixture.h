// The panels' drawers on the drawer fixture: the popups a panel is handed (the reader's paper, the level-up
// notice ...) kept here beside the fixture's session values, and what a frame dismissed through the sink
// carried out on them before the next frame, as the session would. Two flavours: items on the home test data, and
// quests with the quest fixture's font (line height 12) and a style whose every colour is told apart.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "content/directory_vfs.h"
#include "tests/ui/drawer_fixture.h"
#include "tests/ui/quest_content.h"
#include "ui/panels/popups.h"

namespace qm::test::panel {

class PanelTest : public DrawerTest {
protected:
    // The view of this frame over the session's values (the drawer fixture's `session`).
    game::SessionView panelView() const { return view(); }
    // One frame of `draw(view)` on a cleared recording, then what it asked for carried out.
    template <typename Draw>
    void frameOf(Draw draw) {
        const size_t dismissed = panelSink->dismissed.size();
        drawn.clear();
        draw(panelView());
        for (size_t i = dismissed; i < panelSink->dismissed.size(); ++i) {
            switch (panelSink->dismissed[i]) {
                case game::PanelSink::Popup::Reader: popups.readerDoc.reset(); break;
                case game::PanelSink::Popup::Rangefinder: session.rangefinderTarget = 0; break;
                case game::PanelSink::Popup::LevelUpNotice: popups.levelUpNotice.reset(); break;
            }
        }
    }

    game::PopupSlot popups;  // the reader's paper, the level-up notice and the open container the panels get
};

// Items: the local character at (5, 5) with an empty inventory.
class ItemPanelTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        me().inventory = Inventory{};
        me().pos = {5, 5};
    }
    ItemDef& addItem(const std::string& id, const std::string& name) {
        ItemDef& item = content.items[id];
        item.id = id;
        item.name = name;
        return item;
    }
};

// Quests: the clock at 10 s, caches bypassed, line height 12 and the distinct style.
class QuestPanelTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        session.nowMs = 10000;
        world.caches.bypass = true;
        font.base.lineHeight = 12;
        style = distinctStyle(&font);
    }
    QuestDef& start(QuestDef def, uint64_t since = 1, const std::string& stage = "s") {
        const std::string id = def.id;
        content.quests[id] = std::move(def);
        world.quests.push_back({id, stage, {stage}, since});
        return content.quests[id];
    }
    MapDoc& addMap(const std::string& id, const std::string& name = "") {
        MapDoc& map = content.maps[id];
        map.id = id;
        map.name = name;
        return map;
    }
    bool drewTextContaining(const std::string& part) const {
        for (const std::string& t : drawn.texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
};

// The sample game (game-data and assets of the source tree) on a fresh world, drawn on the canvas with its
// own font and saved as a PNG in the temporary folder, for a look at a panel as it really shows.
class SamplePanelShot : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        session.nowMs = 5000;
        sample.emplace(loadDrawerContent(std::string(QM_SOURCE_DIR) + "/game-data"));
        NewGameResult made = World::newGame(*sample, sample->config.startMap, 1, 1);
        ASSERT_TRUE(made.world) << made.error;
        world.emplace(std::move(*made.world));
        auto loaded = loadFont(*canvas, platform::DirectoryVfs(std::string(QM_SOURCE_DIR) + "/assets"), "fonts",
                               sample->config.ui.font);
        ASSERT_TRUE(std::holds_alternative<Font>(loaded));
        font = std::get<Font>(std::move(loaded));
    }
    game::SessionView sampleView() const { return session.view(*sample, *world, panels); }
    Entity& me() { return *world->findEntity(world->players.at(0).entity); }
    template <typename Draw>
    void shoot(const std::string& name, Draw draw) {
        canvas->beginFrame(Color{0xFF302820u});
        draw(game::makeUiStyle(*sample, &font));
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        ASSERT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }

    std::optional<ContentDB> sample;
    std::optional<World> world;
    game::OpenPanels panels;
    FakeSession session;
    Font font;
};

// The rows 0 .. n-1 of the world's quests, the journal order of quests that need no sorting.
inline std::vector<size_t> inOrder(const World& world) {
    std::vector<size_t> order(world.quests.size());
    std::iota(order.begin(), order.end(), size_t{0});
    return order;
}

}  // namespace qm::test::panel
