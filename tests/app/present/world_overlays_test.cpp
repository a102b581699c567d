// World overlays drawn onto a software-rendered canvas with a fixed-pitch test font (6 pixels a character,
// line height 10): bubbles and the objective box, automatic barks, status labels and quest marker shapes.
#include <gtest/gtest.h>

#include "app/session/game.h"
#include "app/present/world_overlays.h"
#include "render/iso.h"
#include "tests/app/app_test_support.h"
#include "tests/render/canvas_fixture.h"

namespace qm::game {
namespace {

constexpr uint32_t kBubbleBody = 236u | (228u << 8) | (206u << 16) | (235u << 24);

class WorldOverlays : public test::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        test::addTestFont(assets, "fonts", "test", 6);
        game.assets = std::make_shared<test::MemorySource>(assets);
        game.content.config.ui.font = "test";
        game.world.caches.bypass = true;  // the tests add NPC placements after the world was made
        canvas->beginFrame(Color{});
        ASSERT_NE(game.font(*canvas), nullptr);
    }

    Entity& me() { return *game.world.findEntity(game.world.players.at(0).entity); }

    Entity& addNpc(uint32_t id, TilePos pos, const std::string& templateId = "") {
        Entity npc;
        npc.id = id;
        npc.instance = "npc" + std::to_string(id);
        npc.templateId = templateId;
        npc.pos = pos;
        game.world.entities.push_back(npc);
        if (!templateId.empty())
            game.content.maps.at("yard").npcs.push_back(NpcPlacement{npc.instance, templateId, pos});
        return game.world.entities.back();
    }

    void addObjective(const std::string& text, const std::vector<std::string>& steps = {}) {
        QuestStage stage;
        stage.id = "s1";
        stage.objective = text;
        for (const std::string& label : steps) {
            QuestTarget target;
            target.map = "yard";
            target.label = label;
            stage.targets.push_back(target);
        }
        QuestDef quest;
        quest.id = "ferry";
        quest.stages.push_back(stage);
        game.content.quests["ferry"] = quest;
        game.world.quests.push_back({"ferry", "s1"});
    }

    // The camera that puts world pixel `a` at canvas point `at`.
    void aim(Vec2 a, Vec2 at) { game.presentation.camera = {a.x - at.x, a.y - at.y}; }

    std::vector<const DrawRecord*> bubbleFills() const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord* r : drawn.of(DrawKind::Fill))
            if (r->color.rgba == kBubbleBody) out.push_back(r);
        return out;  // the body, then the tail
    }

    Game game = test::makeGame();
};

TEST_F(WorldOverlays, BubblesGoBelowTheFeetAtTheTopAndKeepClearOfTheObjectiveBoxAndTheHud) {
    addObjective("Find the ferryman");  // box (510, 4, 126, 14)
    Entity& npc = addNpc(60, {2, 0});
    const Vec2 feet = tileCentre(npc.pos);
    struct Case {
        const char* name;
        Vec2 headAt;  // where the head point (46 above the feet) lands
        float bodyY;
        bool below;
    } cases[] = {
        {"in the open", {100, 40}, 40 - 14, false},
        {"at the top of the view", {100, -10}, 36 + 6, true},
        {"beside the box", {560, 20}, 66 + 6, true},
        {"below the feet still on the box", {560, -41}, 4 + 14 + 4, true},
        {"over the HUD strip: it ends where the markers stop", {100, 330}, 360 - 71 - 14, false},
        {"below the view", {100, 420}, 360 - 71 - 14, false},
    };
    for (const Case& c : cases) {
        drawn.clear();
        game.presentation.speechBubbles[60] = {"hello", game.world.tick, 0};
        aim({feet.x, feet.y - 46.0f}, c.headAt);
        game.drawWorldLabels(*canvas);
        const auto fills = bubbleFills();
        ASSERT_EQ(fills.size(), 2u) << c.name;
        EXPECT_EQ(fills[0]->rect.y, c.bodyY) << c.name;
        EXPECT_EQ(fills[0]->rect.w, 30.0f + 8.0f);
        EXPECT_EQ(fills[0]->rect.h, 14.0f);
        // The tail points at the speaker: above the body when it hangs below the feet.
        EXPECT_EQ(fills[1]->rect.y, c.below ? c.bodyY - 3.0f : c.bodyY + 14.0f) << c.name;
        ASSERT_NE(drawn.findText("hello"), nullptr);
    }
    // Taller than the room above the strip: it starts at the top and runs on.
    std::string tall;
    for (int i = 0; i < 150; ++i) tall += "word ";
    drawn.clear();
    game.presentation.speechBubbles[60] = {tall, game.world.tick, 0};
    aim({feet.x, feet.y - 46.0f}, {100, 330});
    game.drawWorldLabels(*canvas);
    ASSERT_FALSE(bubbleFills().empty());
    EXPECT_EQ(bubbleFills()[0]->rect.y, 2.0f);
}

// Speakers on one tile, their bubbles 38 x 14: the oldest keeps its place, each newer one goes up clear of
// those placed (3 px of tail or shadow either side), under the feet when it would leave the top, and is left
// out of the frame when there is no room there either.
TEST_F(WorldOverlays, BubblesArePlacedOldestFirstAndNeverOnOneAnother) {
    const TilePos tile{2, 0};
    for (uint32_t id : {60u, 61u, 62u}) addNpc(id, tile);
    const Vec2 feet = tileCentre(tile);
    struct Case {
        const char* name;
        float headY;
        std::vector<std::pair<uint32_t, uint64_t>> said;  // who, ticks after the first
        std::vector<std::pair<uint32_t, float>> drawnAt;   // body y of each bubble drawn, in drawing order
    } cases[] = {
        {"in the open, one over the other", 100, {{60, 0}, {61, 0}, {62, 0}}, {{60, 86}, {61, 65}, {62, 44}}},
        {"the older one keeps its place", 100, {{60, 1}, {61, 0}}, {{61, 86}, {60, 65}}},
        {"no room above: under the feet, then none", 20, {{60, 0}, {61, 0}, {62, 0}}, {{60, 6}, {61, 72}}},
    };
    const uint64_t start = game.world.tick + 10;
    for (const Case& c : cases) {
        game.presentation.speechBubbles.clear();
        game.exchanges.nextAmbientBarkTick = UINT64_MAX;
        for (const auto& [id, after] : c.said)
            game.presentation.speechBubbles[id] = {"hi " + std::to_string(id), start + after, 0};
        game.world.tick = start + 1;
        aim({feet.x, feet.y - 46.0f}, {100, c.headY});
        drawn.clear();
        game.drawWorldLabels(*canvas);
        std::vector<std::pair<uint32_t, float>> got;
        for (const DrawRecord& t : drawn.records)
            if (t.kind == DrawKind::Text) got.emplace_back(std::stoul(t.text.substr(3)), t.rect.y - 2.0f);
        EXPECT_EQ(got, c.drawnAt) << c.name;
        // One left out stays, to expire as usual.
        EXPECT_EQ(game.presentation.speechBubbles.size(), c.said.size()) << c.name;
    }
}

// Another player's figure, as the world pass drew it, where a bubble would stand: the bubble goes under its
// speaker's feet, and with that figure there as well it is not drawn that frame and stays to expire.
TEST_F(WorldOverlays, ABubbleKeepsOffAnotherPlayersFigure) {
    const TilePos speaker = addNpc(60, {2, 0}).pos;
    Entity other;
    other.id = 61;
    other.pos = {3, 0};
    game.world.entities.push_back(other);
    game.world.players.push_back({1, 61});
    const Vec2 feet = tileCentre(speaker);
    aim({feet.x, feet.y - 46.0f}, {100, 100});  // the head point at (100, 100), the feet at (100, 146)
    const Vec2 camera = game.presentation.camera;
    const auto figureAt = [&](float x, float y) { return ActorFrame{61, {camera.x + x, camera.y + y, 20, 40}, {}}; };
    struct Case {
        const char* name;
        std::vector<ActorFrame> figures;
        bool meOverTheHead;  // the local player's own figure just above the head point, to be lifted off
        std::optional<float> bodyY;
    } cases[] = {
        {"nobody in the way", {}, false, 100 - 14},
        {"lifted off the player only", {}, true, 84 - 14 - 4},
        {"the other player where it would stand", {figureAt(95, 70)}, false, 146 + 6},
        {"where it would be lifted to, off the player", {figureAt(95, 40)}, true, 146 + 6},
        {"and under the feet too", {figureAt(95, 70), figureAt(95, 150)}, false, std::nullopt},
        {"its own speaker's figure is no obstacle", {ActorFrame{60, {camera.x + 95, camera.y + 70, 20, 40}, {}}},
         false, 100 - 14},
    };
    for (const Case& c : cases) {
        drawn.clear();
        game.presentation.speechBubbles.clear();
        game.presentation.speechBubbles[60] = {"hello", game.world.tick, 0};
        game.exchanges.nextAmbientBarkTick = UINT64_MAX;
        game.presentation.characterFrames = c.figures;
        if (c.meOverTheHead)
            game.presentation.characterFrames.push_back(ActorFrame{me().id, {camera.x + 95, camera.y + 84, 20, 20}, {}});
        game.drawWorldLabels(*canvas);
        const auto fills = bubbleFills();
        if (!c.bodyY) {
            EXPECT_TRUE(fills.empty()) << c.name;
        } else {
            ASSERT_FALSE(fills.empty()) << c.name;
            EXPECT_EQ(fills[0]->rect.y, *c.bodyY) << c.name;
        }
        EXPECT_TRUE(game.presentation.speechBubbles.contains(60)) << c.name;
    }
}

TEST_F(WorldOverlays, TheNearestNpcBarksFirstAndNobodyElseForEightSeconds) {
    NpcTemplate fisher;
    fisher.id = "fisher";
    fisher.barks = {"Fine day for it."};
    game.content.npcs["fisher"] = fisher;
    me().pos = {0, 0};
    addNpc(60, {3, 0}, "fisher");
    addNpc(61, {0, 3}, "fisher");
    addNpc(62, {1, 1});  // nothing to say
    const uint64_t start = game.world.tick;
    const uint64_t eight = 8ull * static_cast<uint64_t>(std::max(1, game.content.config.simHz));

    game.drawWorldLabels(*canvas);
    ASSERT_EQ(game.presentation.speechBubbles.size(), 1u);
    EXPECT_EQ(game.presentation.speechBubbles.begin()->first, 60u);
    EXPECT_EQ(game.exchanges.overheard, (std::vector<std::string>{"Fine day for it."}));

    game.world.tick = start + eight - 1;
    game.presentation.speechBubbles.clear();
    game.drawWorldLabels(*canvas);
    EXPECT_TRUE(game.presentation.speechBubbles.empty());
    game.world.tick = start + eight;
    game.drawWorldLabels(*canvas);
    EXPECT_EQ(game.presentation.speechBubbles.size(), 1u);
    EXPECT_EQ(game.exchanges.overheard.size(), 2u);
}

TEST_F(WorldOverlays, StatusLabelsNameTheStateUnlessABubbleHidesThem) {
    const auto withState = [&](uint32_t id, int32_t downed, bool prisoner, bool dead = false) {
        Entity& e = addNpc(id, {2, 2});
        e.combat.emplace();
        e.combat->downed = downed;
        e.combat->dead = dead;
        e.prisoner = prisoner;
    };
    withState(60, 1, true);
    withState(61, 1, false);
    withState(62, 2, false);
    withState(63, 3, false);
    withState(64, 2, false, true);  // the dead say nothing
    withState(65, 0, false);
    game.drawWorldLabels(*canvas);
    EXPECT_EQ(drawn.texts(), (std::vector<std::string>{"IN IRONS", "HANDS UP", "OUT COLD", "MOSTLY ALIVE"}));
    // Someone standing has the label higher than someone lying down.
    EXPECT_EQ(drawn.findText("OUT COLD")->rect.y - drawn.findText("HANDS UP")->rect.y, 44.0f - 18.0f);

    drawn.clear();
    game.presentation.speechBubbles[62] = {"ugh", game.world.tick, 1};
    game.drawWorldLabels(*canvas);
    EXPECT_EQ(drawn.texts(), (std::vector<std::string>{"ugh", "IN IRONS", "HANDS UP", "MOSTLY ALIVE"}));
    drawn.clear();
    game.world.tick += 2;
    game.drawWorldLabels(*canvas);
    EXPECT_EQ(drawn.texts(), (std::vector<std::string>{"IN IRONS", "HANDS UP", "OUT COLD", "MOSTLY ALIVE"}));
}

TEST_F(WorldOverlays, TheObjectiveBoxListsWhatIsNewAndCutsWhatIsLong) {
    const Font& font = *game.font(*canvas);
    struct Case {
        const char* name;
        std::string objective;
        std::vector<std::string> steps;
        std::vector<std::string> shown;
        int32_t more;
    } cases[] = {
        {"a lone step that repeats the objective", "Find the ferryman at the jetty", {"Find the ferryman"}, {}, 0},
        {"a lone step that says more", "Find the ferryman", {"Ask about the toll"}, {"Ask about the toll"}, 0},
        {"seven steps", "Gather", {"s1", "s2", "s3", "s4", "s5", "s6", "s7"}, {"s1", "s2", "s3", "s4", "s5"}, 2},
        {"six steps", "Gather", {"s1", "s2", "s3", "s4", "s5", "s6"}, {"s1", "s2", "s3", "s4", "s5", "s6"}, 0},
    };
    for (const Case& c : cases) {
        game.world.quests.clear();
        addObjective(c.objective, c.steps);
        const std::optional<ObjectiveBox> box = game.layoutObjectiveBox(*canvas, font);
        ASSERT_TRUE(box) << c.name;
        std::vector<std::string> shown;
        for (const QuestCheckItem& step : box->steps) shown.push_back(step.label);
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(box->more, c.more) << c.name;
        const std::size_t rows = 1 + shown.size() + (c.more > 0 ? 1 : 0);
        EXPECT_EQ(box->h, 10.0f * static_cast<float>(rows) + 4.0f) << c.name;
        EXPECT_EQ(box->x + box->w, 640.0f - 4.0f) << c.name;
    }

    // A label past 368 pixels is cut to fit with "...".
    game.world.quests.clear();
    addObjective("Read", {std::string(70, 'a'), "short"});
    const std::optional<ObjectiveBox> box = game.layoutObjectiveBox(*canvas, font);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->steps[0].label, std::string(58, 'a') + "...");
    EXPECT_EQ(box->w, 61.0f * 6.0f + 12.0f + 12.0f);

    // No box in a fight or without objectives.
    game.world.battle.emplace();
    EXPECT_FALSE(game.layoutObjectiveBox(*canvas, font));
    game.world.battle.reset();
    game.world.quests.clear();
    EXPECT_FALSE(game.layoutObjectiveBox(*canvas, font));
}

TEST_F(WorldOverlays, TextsFitWithAnEllipsis) {
    const Font& font = *game.font(*canvas);
    const struct {
        const char* text;
        float width;
        const char* fitted;
    } cases[] = {{"abcdef", 36, "abcdef"}, {"abcdef", 35, "ab..."}, {"abcdef", 30, "ab..."}, {"abcdef", 5, "..."}};
    for (const auto& c : cases) {
        std::string text = c.text;
        fitWithEllipsis(font, text, c.width);
        EXPECT_EQ(text, c.fitted) << c.width;
    }
}

TEST_F(WorldOverlays, MarkersOutOfViewOrOverTheHudBecomeEdgeArrows) {
    const auto tipOf = [&](Vec2 at) {
        drawn.clear();
        drawMarkerShapes(*canvas, {QuestMarker{at, "k"}}, {}, 0);
        return drawn.of(DrawKind::Polygon);
    };
    // In view: an outline and a fill arrow with the tip on the point (no bob at time 0).
    auto shapes = tipOf({300, 100});
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->points[2], (Vec2{300.5f, 101.0f}));
    // In the bottom 71 pixels: an arrow at the bottom border of the free area (360 - 67 - 10).
    shapes = tipOf({320, 300});
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1]->points[0], (Vec2{320.0f, 283.0f + 7.0f}));
    // Far to the left: an arrow at x 12 pointing left.
    shapes = tipOf({-500, 146.5f});
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1]->points[0], (Vec2{12.0f - 7.0f, 147.0f}));

    // An optional step is a hollow diamond; an exit has a notch.
    drawn.clear();
    QuestMarker optional{{300, 100}, "o"};
    optional.optional = true;
    QuestMarker exit{{200, 100}, "e"};
    exit.isExit = true;
    exit.optional = true;
    drawMarkerShapes(*canvas, {optional, exit}, {}, 0);
    EXPECT_EQ(drawn.count(DrawKind::Polygon), 3u + 3u);
}

}  // namespace
}  // namespace qm::game
