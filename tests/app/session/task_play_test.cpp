// The sample adventure's beacon played the way a player does it, frame by frame with a synthetic clock and
// synthetic clicks: walk to it with the oil, answer its question, hold the button through the job, and the
// lamp quest moves on. Also the still picture of a job and a task begun elsewhere ending its minigame.
#include <gtest/gtest.h>

#include <SDL.h>

#include "render/iso.h"
#include "sim/variables.h"
#include "tests/app/app_test_support.h"
#include "tests/render/canvas_fixture.h"

namespace qm::test {
namespace {

class TaskPlay : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        font = loadTestFont(6);
        game.emplace(makeGame(kSample));
        game->capture.frozenClock = 10000;
        game->fontCache.font = font;
        game->fontCache.canvas = canvas.get();
        game->screen = game::Screen::Playing;
    }
    game::Game& g() { return *game; }
    Entity& me() { return *g().world.findEntity(g().world.players.at(0).entity); }

    // One frame of the overlay pass at the clock, with a click at (x, y) when asked.
    void frame(std::optional<Vec2> click = std::nullopt) {
        drawn.clear();
        if (click) {
            g().pointer.pendingClick.x = click->x;
            g().pointer.pendingClick.y = click->y;
            g().pointer.pendingClick.pending = true;
        }
        g().drawOverlayPass(*canvas);
    }
    // The middle of the last button drawn with that label, as the player would aim at it.
    std::optional<Vec2> button(const std::string& label) const {
        for (auto r = drawn.records.rbegin(); r != drawn.records.rend(); ++r)
            if (r->kind == DrawKind::Text && r->text == label) return Vec2{r->rect.x + 2.0f, r->rect.y + 2.0f};
        return std::nullopt;
    }
    void mouse(bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = 640;
        event.button.y = 700;
        g().handleEvent(event, *canvas);
    }
    void ticks(int32_t n) {
        for (int32_t i = 0; i < n; ++i) g().tick();
    }
    void setQuestStage(const std::string& quest, const std::string& stage) {
        std::vector<QuestState>& quests = g().world.quests;
        auto at = std::lower_bound(quests.begin(), quests.end(), quest,
                                   [](const QuestState& s, const std::string& id) { return s.quest < id; });
        if (at != quests.end() && at->quest == quest) at->stage = stage;
        else quests.insert(at, QuestState{quest, stage, {stage}, 0});
    }
    int32_t lampLit() const { return variableValue(&game->world, game->content, "lamp_lit"); }
    std::string questStage() const {
        for (const QuestState& q : game->world.quests)
            if (q.quest == "light_the_lamp") return q.stage;
        return "";
    }

    Font font;
    std::optional<game::Game> game;
};

TEST_F(TaskPlay, TheBeaconIsLitByClickingItAnsweringYesAndHoldingTheButton) {
    me().inventory->items.push_back(ItemStack{"oil_cask", 1});
    setQuestStage("light_the_lamp", "carry_oil");
    ASSERT_EQ(lampLit(), 0);

    // A click on the beacon's tile walks there; arriving asks the question.
    const Vec2 at = tileCentre(TilePos{6, 1});
    const Vec2 view{at.x - g().presentation.camera.x, at.y - g().presentation.camera.y};
    ASSERT_TRUE(g().clickWorld(view, view).ok);
    for (int32_t i = 0; i < 600 && g().popups.task.taskToConfirm.empty(); ++i) ticks(1);
    ASSERT_EQ(g().pendingTaskConfirm(), "Pour the oil in and put a light to the beacon? The cask won't fill it twice.");

    frame();
    const std::optional<Vec2> yes = button("Yes");
    ASSERT_TRUE(yes);
    frame(*yes);
    ASSERT_TRUE(g().popups.task.minigame);
    EXPECT_EQ(g().popups.task.minigame->kind, "");  // the beacon's job is a hold
    EXPECT_EQ(g().popups.task.minigame->title, "Fill and light the beacon");

    mouse(true);
    for (int32_t i = 0; i < 400 && g().popups.task.minigame; ++i) {
        *g().capture.frozenClock += 16;
        frame();
    }
    mouse(false);
    EXPECT_FALSE(g().popups.task.minigame);
    EXPECT_EQ(g().achievements.counter("job_won:"), 1);
    for (int32_t i = 0; i < 600 && lampLit() == 0; ++i) ticks(1);
    EXPECT_EQ(lampLit(), 1);
    for (int32_t i = 0; i < 600 && questStage() != "lit"; ++i) ticks(1);
    EXPECT_EQ(questStage(), "lit");
}

TEST_F(TaskPlay, NotYetLeavesTheBeaconDarkAndEscapeClearsARunningJob) {
    me().inventory->items.push_back(ItemStack{"oil_cask", 1});
    g().startTask("beacon", true);
    frame();
    frame(button("Not yet"));
    EXPECT_TRUE(g().popups.task.taskToConfirm.empty());
    EXPECT_FALSE(g().popups.task.minigame);

    g().startTask("tide_sluice", true);
    ASSERT_TRUE(g().popups.task.minigame);
    EXPECT_EQ(g().popups.task.minigame->kind, "valves");
    EXPECT_EQ(g().popups.task.minigame->words.kind, "valves");  // the task's own words
    EXPECT_TRUE(g().handleEscape());
    EXPECT_FALSE(g().popups.task.shown());
}

TEST_F(TaskPlay, AStillOfAJobIsHalfPlayedAndATaskBegunElsewhereEndsItsMinigame) {
    g().showTestJob("crush");
    ASSERT_TRUE(g().popups.task.minigame);
    EXPECT_EQ(g().popups.task.minigame->title, "Test: crush");
    EXPECT_EQ(g().popups.task.minigame->presses, 1);
    EXPECT_EQ(g().popups.task.minigame->holdSeconds, 3);

    g().startTask("tide_sluice", false);
    ASSERT_TRUE(g().popups.task.minigame);
    g().presentEvents({ev::TaskBegun{static_cast<int32_t>(me().id), "tide_sluice"}});
    EXPECT_FALSE(g().popups.task.minigame);
}

}  // namespace
}  // namespace qm::test
