// The world pass: which screens show the world, the camera, actor views and the screen flash, drawn onto a
// canvas without a renderer that records what it is asked to draw.
#include <gtest/gtest.h>

#include "app/session/game.h"
#include "render/world_scene.h"
#include "tests/app/app_test_support.h"

namespace qm::game {
namespace {

// Checks what the game draws, and where, by building a small game in memory, changing its state
// directly and calling render, actorViews or entityScreenPos. Drawing calls end up in a
// DrawRecorder, whose records are counted by kind and colour or whose rectangles serve as pointer
// targets. Expected positions come from centreOf, worked out here and not by the game: tiles are
// 64 by 32 pixel diamonds, so {3, 1} has its centre at (64, 80). Where time matters it is set
// through the frozen clock or world.tick. The pointer tests must render first, because hovering
// uses the camera and bodies left by the last frame.
Vec2 centreOf(TilePos t) {
    return {32.0f * static_cast<float>(t.x - t.y), 16.0f * static_cast<float>(t.x + t.y) + 16.0f};
}

// Needs at least one player: at(0) throws on an empty list, so it can't be called once a test has
// cleared the players.
Entity& playerEntity(Game& game) { return *game.world.findEntity(game.world.players.at(0).entity); }

// The caller gets a reference to the stored copy, so changes such as a new instance name reach the
// world. Take it as good only until the entity list next grows; the tests below look entities up
// again by id. Facing South gives the turning tests a known start.
Entity& addNpc(Game& game, uint32_t id, TilePos pos) {
    Entity npc;
    npc.id = id;
    npc.instance = "npc" + std::to_string(id);
    npc.pos = pos;
    npc.facing = Facing::South;
    game.world.entities.push_back(npc);
    return game.world.entities.back();
}

// The canvas keeps a pointer to the recorder beside it, so a Drawn must stay where it was built: a
// copy's canvas would still write into the first one's recorder. The size of 640 by 360 is where
// the 320 and 180 in the camera test come from.
struct Drawn {
    DrawRecorder recorder;
    Canvas canvas{nullptr, 640, 360};
    Drawn() { canvas.recorder = &recorder; }
};

TEST(WorldPass, MenusHideTheWorldAndThePauseMenuShowsIt) {
    Game game = test::makeGame();
    game.capture.frozenClock = 1000;
    Drawn d;
    const struct {
        Screen screen;
        bool world;
    } cases[] = {{Screen::MainMenu, false}, {Screen::Splash, false}, {Screen::Intro, false},
                 {Screen::Paused, true},    {Screen::Playing, true}, {Screen::Settings, true}};
    for (const auto& c : cases) {
        // Records pile up until cleared, so polygons from an earlier case would otherwise count
        // for this one.
        d.recorder.clear();
        game.screen = c.screen;
        game.render(d.canvas);
        EXPECT_EQ(d.recorder.count(DrawKind::Polygon) > 0, c.world) << static_cast<int>(c.screen);
    }
    // The survey map draws no world either: beside the overlays, its one polygon is the party's marker.
    game.screen = Screen::Playing;
    game.world.onWorldMap = true;
    d.recorder.clear();
    // The overlays are drawn alone first to learn how many polygons they add. The full render must
    // then give exactly one more, which keeps the test valid if the overlays themselves change.
    game.drawOverlayPass(d.canvas);
    const std::size_t overlays = d.recorder.count(DrawKind::Polygon);
    d.recorder.clear();
    game.render(d.canvas);
    EXPECT_EQ(d.recorder.count(DrawKind::Polygon), overlays + 1);
}

TEST(WorldPass, CameraFollowsTheFirstActorAndStaysWithoutOne) {
    Game game = test::makeGame();
    game.capture.frozenClock = 0;
    Drawn d;
    Entity& me = playerEntity(game);
    me.pos = {3, 1};
    game.render(d.canvas);
    const Vec2 feet = centreOf(me.pos);  // (64, 80)
    // With the feet at (64, 80) the camera is (-256, -116). That puts the feet at (320, 196) in
    // the view, centred across and 16 pixels below the middle.
    EXPECT_EQ(game.presentation.camera, (Vec2{std::round(feet.x - 320.0f), std::round(feet.y - 180.0f - 16.0f)}));

    // Without the local player's character the first NPC anchors the camera.
    game.world.players.clear();
    // The reference me dangles from here on, so the rest of the test must not touch it.
    game.world.entities.clear();
    addNpc(game, 9, {0, 2});
    game.render(d.canvas);
    // Tile {0, 2} has its centre at (-64, 48), which gives (-384, -148).
    EXPECT_EQ(game.presentation.camera, (Vec2{-64.0f - 320.0f, 48.0f - 196.0f}));

    game.world.entities.clear();
    // With nobody left to follow, the camera must keep the last value and not jump back to the
    // origin.
    game.render(d.canvas);
    EXPECT_EQ(game.presentation.camera, (Vec2{-384.0f, -148.0f}));
}

TEST(WorldPass, AStepGlidesBetweenTilesWithItsWalkFrames) {
    Game game = test::makeGame();
    // The fractions and ticks in the table below only hold for steps of six ticks, so another
    // setting stops the test here.
    ASSERT_EQ(game.content.config.ticksPerStep, 6);
    Entity& me = playerEntity(game);
    me.pos = {2, 1};
    game.world.tick = 100;
    // The record holds the tile left, the tile entered and the tick the step began, under the
    // entity's id. The entity's own position is already the new tile; only the drawing lags
    // behind.
    game.presentation.lastSteps[static_cast<int32_t>(me.id)] = {{1, 1}, {2, 1}, 100};
    const Vec2 from = centreOf({1, 1});
    const Vec2 to = centreOf({2, 1});
    // The step runs from (0, 48) to (32, 64). At tick 102 a third of it is done, so the player
    // stands near (10.67, 53.33). The four walk frames share the step evenly: 2/6 of four frames
    // is 1.33, so frame 1, and 5/6 is 3.33, so frame 3. From tick 106 the step is over and -1
    // means no walk frame.
    const struct {
        uint64_t tick;
        float p;
        int32_t frame;
    } cases[] = {{100, 0.0f, 0}, {102, 2.0f / 6, 1}, {103, 0.5f, 2}, {105, 5.0f / 6, 3}, {106, 1.0f, -1},
                 {110, 1.0f, -1}};
    Drawn d;
    for (const auto& c : cases) {
        game.world.tick = c.tick;
        const Vec2 at = game.entityScreenPos(me);
        EXPECT_FLOAT_EQ(at.x, from.x + c.p * (to.x - from.x)) << c.tick;
        EXPECT_FLOAT_EQ(at.y, from.y + c.p * (to.y - from.y)) << c.tick;
        const auto views = game.actorViews(d.canvas, *game.content.findMap("yard"), 0);
        EXPECT_EQ(views.at(0).walkFrame, c.frame) << c.tick;
    }
    // A record of another step than the one that brought the entity here is ignored.
    me.pos = {4, 1};
    // The tick is still 110, so using the old record would give its end tile's centre (32, 64)
    // instead of (96, 96).
    EXPECT_EQ(game.entityScreenPos(me), centreOf({4, 1}));
}

TEST(WorldPass, IdleNpcsTurnToANearbyPlayerButNotOneOnTheirTile) {
    Game game = test::makeGame();
    game.world.tick = 0;  // with entity id 2 the idle look-around neither turns nor lifts it
    addNpc(game, 2, {3, 3});
    const MapDoc& map = *game.content.findMap("yard");
    Drawn d;
    // The first two players stand three tiles off along one axis and are noticed; four tiles is
    // already too far. On the NPC's own tile there is no direction to turn to, so it keeps facing
    // South.
    const struct {
        TilePos player;
        uint8_t facing;
    } cases[] = {
        {{0, 3}, static_cast<uint8_t>(facingToward({3, 3}, {0, 3}))},
        {{3, 0}, static_cast<uint8_t>(facingToward({3, 3}, {3, 0}))},
        {{3, 3}, static_cast<uint8_t>(Facing::South)},   // on its tile
        {{-1, 3}, static_cast<uint8_t>(Facing::South)},  // four tiles away
    };
    for (const auto& c : cases) {
        playerEntity(game).pos = c.player;
        const auto views = game.actorViews(d.canvas, map, 0);
        // Stops here if a view is missing, since views[1] below is read without a bounds check.
        // The NPC was added after the player and is expected second.
        ASSERT_EQ(views.size(), 2u);
        EXPECT_EQ(views[1].facing, c.facing) << c.player.x << "," << c.player.y;
        EXPECT_EQ(views[1].worldPos, centreOf({3, 3}));
    }
    // A walking NPC keeps its own facing.
    playerEntity(game).pos = {0, 3};
    // The player is back on a tile that made the idle NPC turn, so the path left to walk is the
    // only thing that can keep it facing South.
    game.world.entities.back().path = {{3, 2}};
    EXPECT_EQ(game.actorViews(d.canvas, map, 0)[1].facing, static_cast<uint8_t>(Facing::South));
}

TEST(WorldPass, SeatedPlayersSitAboveTheSeatAndDeadOnesLie) {
    Game game = test::makeGame();
    // A copy of the map, so the bench is seen only by the calls that are handed this map and the
    // game's content stays as it was.
    MapDoc map = *game.content.findMap("yard");
    ObjectPlacement bench;
    bench.id = "bench";
    bench.pos = {4, 2};
    bench.facing = Facing::East;
    map.objects.push_back(bench);
    Entity& me = playerEntity(game);
    me.pos = {1, 1};
    // The seat is named by the object's id, while the player's own position stays {1, 1}. The view
    // has to take tile, position and facing from the bench.
    me.seat = "bench";
    Drawn d;
    ActorView seated = game.actorViews(d.canvas, map, 0).at(0);
    EXPECT_EQ(seated.seated, 1);
    EXPECT_EQ(seated.tile, bench.pos);
    // The bench's centre is (64, 112), so the seated player is drawn at (64, 109).
    EXPECT_EQ(seated.worldPos, (Vec2{centreOf(bench.pos).x, centreOf(bench.pos).y - 3.0f}));
    EXPECT_EQ(seated.facing, static_cast<uint8_t>(Facing::East));
    EXPECT_EQ(seated.walkFrame, -1);

    me.combat.emplace();
    // The seat is still set, so this shows that death wins over sitting: the body lies on the
    // player's own tile, not on the bench.
    me.combat->dead = true;
    ActorView dead = game.actorViews(d.canvas, map, 0).at(0);
    EXPECT_EQ(dead.lying, 1);
    EXPECT_EQ(dead.seated, 0);
    EXPECT_EQ(dead.tile, (TilePos{1, 1}));
}

TEST(WorldPass, TheFlashFadesWithTheSquareOfTheTimeLeft) {
    Game game = test::makeGame();
    Drawn d;
    // The flash starts at 1000 ms and lasts 400 ms.
    game.presentation.screenFlash = {Color{0xFF2040E0u}, 1000, 400};
    const struct {
        uint64_t now;
        int alpha;  // -1: no flash drawn
    } cases[] = {{1000, 200}, {1200, 50}, {1300, 12}, {1400, -1}};
    // Alpha is 200 times the square of the share of time left, though the colour given is opaque.
    // At 1200 half is left, giving 200 * 0.25 = 50; at 1300 a quarter is left, giving 12.5, cut to
    // 12. The times must rise, because the frame at 1400 ends the flash by setting its duration to
    // 0.
    for (const auto& c : cases) {
        game.capture.frozenClock = c.now;
        d.recorder.clear();
        game.render(d.canvas);
        const auto flashes = d.recorder.of(DrawKind::Flash);
        if (c.alpha < 0) {
            EXPECT_TRUE(flashes.empty());
            EXPECT_EQ(game.presentation.screenFlash.durationMs, 0);
        } else {
            ASSERT_EQ(flashes.size(), 1u) << c.now;
            EXPECT_EQ(flashes[0]->color.a(), c.alpha);
            // The mask drops the alpha in the top byte, leaving the colour itself, which must not
            // change while it fades.
            EXPECT_EQ(flashes[0]->color.rgba & 0xFFFFFFu, 0x2040E0u);
        }
    }
}

// Compares the whole value including alpha, so a line of the same hue but another opacity isn't
// counted. A tile outline counts as one record, which is why the callers expect 1.
std::size_t linesIn(const DrawRecorder& recorder, uint32_t rgba) {
    std::size_t n = 0;
    for (const DrawRecord* r : recorder.of(DrawKind::Line)) n += r->color.rgba == rgba ? 1 : 0;
    return n;
}

TEST(WorldPass, TheHoverOutlineTakesTheCursorModesColourAndHidesInMyConversation) {
    Game game = test::makeGame();
    game.capture.frozenClock = 0;
    game.hoveredTile = TilePos{2, 2};
    Drawn d;
    const struct {
        CursorMode mode;
        uint32_t rgba;
    } cases[] = {{CursorMode::Attack, 0xFF2C40C8u}, {CursorMode::Look, 0xFFDCC460u}};
    for (const auto& c : cases) {
        game.pointer.cursorMode = c.mode;
        d.recorder.clear();
        game.render(d.canvas);
        EXPECT_EQ(linesIn(d.recorder, c.rgba), 1u) << static_cast<int>(c.mode);
    }
    game.world.conversation.emplace();
    // The conversation has to belong to the local player for the outline to go. The cursor mode is
    // still Look from the last case, so Look's colour is the one that must be missing.
    game.world.conversation->player = game.coop.localPlayer;
    d.recorder.clear();
    game.render(d.canvas);
    EXPECT_EQ(linesIn(d.recorder, 0xFFDCC460u), 0u);
}

TEST(WorldPass, ThePlacementGhostIsGreenWherePlacingWouldBeTakenAndRedElsewhere) {
    Game game = test::makeGame();
    game.capture.frozenClock = 0;
    ObjectTemplate stool;
    stool.id = "stool_obj";
    game.content.objects["stool_obj"] = stool;
    ItemDef item;
    item.id = "stool";
    // The item leads to the object it becomes when placed, so both must be in the content under
    // matching ids.
    item.decor = "stool_obj";
    game.content.items["stool"] = item;
    Zone zone;
    zone.id = "porch";
    zone.from = {4, 2};
    zone.to = {5, 3};
    zone.decor = true;
    game.content.maps.at("yard").zones.push_back(zone);
    Entity& me = playerEntity(game);
    me.inventory.emplace();
    me.inventory->items.push_back({"stool", 1});
    game.placement.placementMode = true;
    game.placement.placementItem = "stool";
    game.placement.placementMap = game.world.map;
    Drawn d;
    // The porch covers {4, 2} to {5, 3} with both corners included, so {5, 3} tests its last tile.
    // {0, 3} lies outside it and gets the red ghost.
    const struct {
        TilePos tile;
        uint32_t rgba;
    } cases[] = {{{5, 3}, 0xFF96FF96u}, {{0, 3}, 0xFF646EFFu}};
    for (const auto& c : cases) {
        game.hoveredTile = c.tile;
        d.recorder.clear();
        game.render(d.canvas);
        EXPECT_EQ(linesIn(d.recorder, c.rgba), 1u) << c.tile.x << "," << c.tile.y;
    }
    // Placing on another map than the one placement began on shows no ghost.
    game.placement.placementMap = "elsewhere";
    d.recorder.clear();
    game.render(d.canvas);
    // The pointer is still on {0, 3}, where the ghost was red a moment ago, so red is the colour
    // to look for.
    EXPECT_EQ(linesIn(d.recorder, 0xFF646EFFu), 0u);
}

TEST(WorldPass, TheLootKeyHighlightsWhatLiesAroundUnlessAPanelIsOpen) {
    Game game = test::makeGame();
    game.capture.frozenClock = 0;
    GroundItem coin;
    coin.id = "g1";
    coin.map = game.world.map;
    coin.pos = {3, 1};
    coin.stack = {"coin", 1};
    game.world.ground.push_back(coin);
    const auto highlighted = [&](Drawn& d) {
        std::size_t n = 0;
        // Alpha is masked out, so the highlight is found at any opacity.
        for (const DrawRecord* r : d.recorder.of(DrawKind::Line)) n += (r->color.rgba & 0xFFFFFFu) == 0x5AC8F0u ? 1 : 0;
        return n;
    };
    Drawn d;
    game.render(d.canvas);
    EXPECT_EQ(highlighted(d), 0u);
    game.popups.showLoot = true;
    d.recorder.clear();
    game.render(d.canvas);
    EXPECT_EQ(highlighted(d), 1u);
    // showLoot stays on, so the open inventory alone is what hides the highlight.
    game.panels.inventoryOpen = true;
    d.recorder.clear();
    game.render(d.canvas);
    EXPECT_EQ(highlighted(d), 0u);
}

// A pointer on a character's drawn body means the character's tile, the frontmost body winning; the dead,
// placement mode and a frame without art keep the tile under the pointer.
TEST(WorldPass, APointerOnADrawnBodyMeansThatCharactersTile) {
    Game game = test::makeGame();
    game.capture.frozenClock = 0;
    game.world.caches.bypass = true;
    NpcTemplate& t = game.content.npcs["guard_t"];
    t.id = "guard_t";
    t.name = "Guard";
    t.sprite = "guard";
    // The NPC entities carry no templateId, so the placement whose id equals an entity's instance
    // is what ties it to guard_t and its sprite.
    for (const char* id : {"back", "front"}) {
        NpcPlacement p;
        p.id = id;
        p.templateId = t.id;
        game.content.maps.at(game.world.map).npcs.push_back(p);
    }
    playerEntity(game).pos = {1, 1};
    addNpc(game, 40, {4, 3}).instance = "back";
    addNpc(game, 41, {5, 4}).instance = "front";  // one row nearer the viewer: drawn later
    const TilePos backTile{4, 3};
    const TilePos frontTile{5, 4};
    // The combat state must exist before one guard can be marked dead through it further down.
    for (uint32_t id : {40u, 41u}) game.world.findEntity(id)->combat = CombatState{};
    SpriteAtlas atlas;
    atlas.sprites = {Sprite{"guard", 0, 0, 20, 60, 10, 58}};  // a tall body reaching two tiles up
    game.atlasCache.atlas = atlas;
    Drawn d;
    game.atlasCache.canvas = &d.canvas;

    // Returns the guards' rectangles in drawing order, so index 0 is the back one. Rendering also
    // refreshes the bodies that hovering uses, so a change to who is drawn needs a new frame
    // before the next hover.
    const auto frame = [&] {
        d.recorder.clear();
        game.render(d.canvas);
        std::vector<Rect> bodies;
        for (const DrawRecord* r : d.recorder.of(DrawKind::Sprite))
            if (r->sprite == "guard") bodies.push_back(r->rect);
        return bodies;
    };
    std::vector<Rect> bodies = frame();
    ASSERT_EQ(bodies.size(), 2u);
    const Vec2 head{bodies[0].x + 10.0f, bodies[0].y + 8.0f};  // the back one's head, above the tiles behind it
    // The tiles' centres are (32, 128) and (32, 160), so the front body is drawn 32 pixels lower.
    // A point 10 pixels into it is 42 pixels into the back one, still within its height of 60.
    const Vec2 overlap{bodies[1].x + 3.0f, bodies[1].y + 10.0f};  // inside both bodies
    ASSERT_TRUE(overlap.x < bodies[0].x + bodies[0].w && overlap.y < bodies[0].y + bodies[0].h);
    // If the plain tile under the pointer were already the guard's, the hover check below would
    // pass without any picking by body.
    ASSERT_NE(viewToTile(head, game.presentation.camera), backTile);

    game.updateHover(head, head);
    EXPECT_EQ(game.hoveredTile, std::optional<TilePos>(backTile));
    game.updateHover(overlap, overlap);
    EXPECT_EQ(game.hoveredTile, std::optional<TilePos>(frontTile));
    game.pointer.cursorMode = CursorMode::Attack;
    // The last hover was on the front guard, so the click must work out its target from the
    // position it is given. The first click only asks, and remembers entity 40 for the second.
    EXPECT_TRUE(game.clickWorld(head, head).ok);
    EXPECT_EQ(game.messageLog.back(), "Attack Guard? Click again.");
    EXPECT_EQ(game.pointer.attackConfirm, 40);

    game.placement.placementMode = true;
    // No new frame is drawn here: placement mode must pass over the bodies even though they are
    // still recorded.
    game.updateHover(head, head);
    EXPECT_EQ(game.hoveredTile, std::optional<TilePos>(viewToTile(head, game.presentation.camera)));
    game.placement.placementMode = false;

    game.world.findEntity(40)->combat->dead = true;
    frame();
    game.updateHover(head, head);
    EXPECT_EQ(game.hoveredTile, std::optional<TilePos>(viewToTile(head, game.presentation.camera)));

    game.atlasCache.atlas.reset();
    game.atlasCache.failed = true;
    frame();
    // A frame without art must also empty the list, or the pointer would go on hitting bodies no
    // longer on screen.
    EXPECT_TRUE(game.presentation.drawnBodies.empty());
}

TEST(WorldPass, APointerOnADrawnObjectMeansItsTileUnlessItIsScenery) {
    Game game = test::makeGame();
    game.capture.frozenClock = 0;
    game.world.caches.bypass = true;
    ObjectTemplate& locker = game.content.objects["locker_t"];
    locker.id = "locker_t";
    locker.name = "Locker";
    locker.sprite = "locker";
    // Being a container gives the locker a use, which is what makes it a pointer target; the
    // pillar gets none.
    locker.container = ObjectContainer{};
    ObjectTemplate& pillar = game.content.objects["pillar_t"];  // nothing to do with it
    pillar.id = "pillar_t";
    pillar.sprite = "pillar";
    const TilePos lockerTile{3, 1};
    const TilePos pillarTile{4, 2};  // one row nearer the viewer: drawn later
    const TilePos guardTile{5, 3};
    MapDoc& map = game.content.maps.at(game.world.map);
    map.objects.push_back(ObjectPlacement{"locker", "locker_t", lockerTile});
    map.objects.push_back(ObjectPlacement{"pillar", "pillar_t", pillarTile});
    NpcTemplate& t = game.content.npcs["guard_t"];
    t.id = "guard_t";
    t.sprite = "guard";
    NpcPlacement guard;
    guard.id = "watchman";
    guard.templateId = t.id;
    map.npcs.push_back(guard);
    playerEntity(game).pos = {1, 1};
    addNpc(game, 40, guardTile).instance = "watchman";
    game.world.findEntity(40)->combat = CombatState{};
    SpriteAtlas atlas;
    // Tall sprites reaching well above their tiles.
    atlas.sprites = {Sprite{"guard", 0, 0, 20, 60, 10, 58}, Sprite{"locker", 0, 0, 40, 70, 20, 54},
                     Sprite{"pillar", 0, 0, 40, 70, 20, 54}};
    game.atlasCache.atlas = atlas;
    Drawn d;
    game.atlasCache.canvas = &d.canvas;

    const auto frame = [&] {
        d.recorder.clear();
        game.render(d.canvas);
        std::map<std::string, Rect> drawn;
        for (const DrawRecord* r : d.recorder.of(DrawKind::Sprite)) drawn[r->sprite] = r->rect;
        return drawn;
    };
    std::map<std::string, Rect> drawn = frame();
    ASSERT_EQ(drawn.size(), 3u);
    const Rect l = drawn.at("locker"), p = drawn.at("pillar"), g = drawn.at("guard");
    const Vec2 lockerTop{l.x + 20.0f, l.y + 4.0f};  // above the tiles behind the locker
    // The pillar is drawn 32 pixels lower than the locker, so 30 pixels into it is 62 into the
    // locker, inside its 70. The pillar is in front there but must let the pointer through.
    const Vec2 underPillar{p.x + 4.0f, p.y + 30.0f};  // the locker's frame with the pillar in front
    ASSERT_TRUE(underPillar.x < l.x + l.w && underPillar.y < l.y + l.h);
    // This point is 67 pixels into the pillar and 99 below the locker's top, so past the locker,
    // and left of the guard.
    const Vec2 pillarOnly{p.x + 4.0f, p.y + p.h - 3.0f};
    ASSERT_GE(pillarOnly.y, l.y + l.h);
    ASSERT_LT(pillarOnly.x, g.x);
    const Vec2 guardOverPillar{g.x + 4.0f, g.y + 6.0f};  // the guard drawn in front of the pillar
    ASSERT_TRUE(guardOverPillar.x < p.x + p.w && guardOverPillar.y < p.y + p.h);
    ASSERT_NE(viewToTile(lockerTop, game.presentation.camera), lockerTile);

    // No hovered tile becomes {-1, -1}, so a miss shows up as a plain mismatch.
    const auto hovered = [&](Vec2 at) {
        game.updateHover(at, at);
        return game.hoveredTile.value_or(TilePos{-1, -1});
    };
    EXPECT_EQ(hovered(lockerTop), lockerTile);
    EXPECT_EQ(hovered(underPillar), lockerTile);
    EXPECT_EQ(hovered(pillarOnly), viewToTile(pillarOnly, game.presentation.camera));
    EXPECT_EQ(hovered(guardOverPillar), guardTile);

    game.placement.placementMode = true;
    EXPECT_EQ(hovered(lockerTop), viewToTile(lockerTop, game.presentation.camera));
    game.placement.placementMode = false;

    // Gone from the map (taken by a condition, say): its old frame no longer picks it.
    map.objects.erase(map.objects.begin());
    // No frame is drawn after the removal, so the recorded rectangle is still there and hovering
    // has to check it against the map's present objects.
    EXPECT_EQ(hovered(lockerTop), viewToTile(lockerTop, game.presentation.camera));
    // Put back so that the last check depends on the missing art alone, not on a missing object.
    map.objects.insert(map.objects.begin(), ObjectPlacement{"locker", "locker_t", lockerTile});

    game.atlasCache.atlas.reset();
    game.atlasCache.failed = true;
    frame();
    EXPECT_EQ(hovered(lockerTop), viewToTile(lockerTop, game.presentation.camera));
}

}  // namespace
}  // namespace qm::game
