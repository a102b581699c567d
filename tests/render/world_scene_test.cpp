// The world scene against the recording canvas: projection and culling, drift, sprite names, placeholders,
// actors, lights, roofs and weather.
#include "render/world_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/content_db.h"
#include "render/lights.h"
#include "render/sprite_atlas.h"

namespace qm::game {
namespace {

// Content shared by the tests. Only grass and the crate name a sprite; floor, wall and door have
// none, so they are drawn as placeholders whatever atlas a test sets. The plain black and white
// roles make the day-cycle blends easy to work out by hand.
ContentDB sceneContent() {
    ContentDB content;
    Palette palette;
    palette.id = "p";
    palette.name = "P";
    for (const auto& [role, hex] : std::vector<std::pair<std::string, std::string>>{
             {"grass", "#208040"}, {"floor", "#806040"}, {"wall", "#404040"}, {"crate", "#A07020"},
             {"lamp", "#FFE0A0"}, {"roof", "#C06030"}, {"fog", "#C0C0D0"}, {"dusk", "#804020"},
             {"noon", "#FFFFFF"}, {"black", "#000000"}, {"bg", "#102030"}})
        palette.colors.push_back({role, hex, ""});
    content.palettes.palettes.push_back(palette);
    for (const auto& [id, colour, sprite] : std::vector<std::array<std::string, 3>>{
             {"grass", "p.grass", "grass"}, {"floor", "p.floor", ""}, {"wall", "p.wall", ""}}) {
        TileDef tile;
        tile.id = id;
        tile.name = id;
        tile.color = colour;
        tile.sprite = sprite;
        content.tiles[id] = tile;
    }
    ObjectTemplate crate;
    crate.id = "crate";
    crate.name = "Crate";
    crate.color = "p.crate";
    crate.sprite = "crate";
    content.objects["crate"] = crate;
    // Copied once the crate is complete, so the door keeps the p.crate colour that the placeholder
    // test compares with. Clearing the sprite is what forces the placeholder.
    ObjectTemplate door = crate;
    door.id = "door";
    door.sprite.clear();
    door.door = ObjectDoor{};
    content.objects["door"] = door;
    content.config.backgroundColor = "p.bg";
    return content;
}

// A map of `w` x `h` with every ground cell grass ("g").
MapDoc grassMap(int32_t w, int32_t h) {
    MapDoc map("m", "M", w, h, "p");
    map.tileKeys = {{"g", "grass"}, {"f", "floor"}, {"w", "wall"}};
    // One string a row, each as long as the map is wide, so a cell is read as ground[y][x].
    map.layers.ground.assign(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), 'g'));
    return map;
}

// Builds an atlas in which only the ids and the sprite height matter. The ids are sorted whatever
// order the test lists them in, so a test of fallbacks can't pass just because its list was in
// order of preference.
SpriteAtlas atlasOf(std::vector<std::string> ids, int32_t h = 32) {
    SpriteAtlas atlas;
    std::sort(ids.begin(), ids.end());
    for (const std::string& id : ids) atlas.sprites.push_back(Sprite{id, 0, 0, 8, h, 4, h, 0, 1});
    return atlas;
}

// Draws a scene on a canvas without a renderer and keeps what was drawn as records for the tests
// to inspect. Content and scene live as long as the test, so a change made for one draw still
// holds for the next, while the records are started afresh by each call of draw.
class SceneTest : public ::testing::Test {
protected:
    // The recorder is attached in the constructor's body because drawn is declared after canvas
    // and exists only once all members are built.
    SceneTest() : canvas(nullptr, 640, 360) { canvas.recorder = &drawn; }

    void draw(const MapDoc& map, Vec2 camera = {}) {
        drawn.clear();
        drawWorldScene(canvas, content, map, camera, scene);
    }
    std::vector<std::string> spritesDrawn() const {
        std::vector<std::string> out;
        for (const DrawRecord* r : drawn.of(DrawKind::Sprite)) out.push_back(r->sprite);
        return out;
    }

    ContentDB content = sceneContent();
    Canvas canvas;
    DrawRecorder drawn;
    WorldScene scene;
};

// For tile (0, 0) the screen position is the negated camera, so each pair sits on a limit and just
// inside it. The limits themselves are outside: -64 < sx < 704 and -32 < sy < 456. The margin is
// wider at the bottom since a wall rises 64 px from its tile and can reach into the window from
// below.
TEST_F(SceneTest, TilesAreCulledAtTheWindowEdgesExactly) {
    const MapDoc map = grassMap(1, 1);
    const struct {
        Vec2 camera;
        std::size_t drawn;
    } cases[] = {
        {{64.0f, 0.0f}, 0}, {{63.9f, 0.0f}, 1},             // sx = -64 / -63.9
        {{-704.0f, 0.0f}, 0}, {{-703.9f, 0.0f}, 1},         // sx = W + 64 / just inside
        {{0.0f, -456.0f}, 0}, {{0.0f, -455.9f}, 1},         // sy = H + 96 / just inside
        {{0.0f, 32.0f}, 0}, {{0.0f, 31.9f}, 1},             // sy = -32 / just inside
    };
    for (const auto& c : cases) {
        draw(map, c.camera);
        EXPECT_EQ(drawn.count(DrawKind::Polygon), c.drawn) << c.camera.x << "," << c.camera.y;
    }
}

// The scene looks only at the tiles near the window; wherever the camera is, it must still find every one
// the window shows, and a wall on every tile only adds one upright item a tile.
TEST_F(SceneTest, EveryTileTheWindowShowsIsDrawnWhereverTheCameraIs) {
    MapDoc map = grassMap(40, 30);
    // The camera at (1240, 450) looks at the map's right corner, with tile (39, 0) at (8, 174).
    // The last two are so far off that no tile is shown, so the range of tiles to look at must
    // come out empty there and not wrap or clamp onto the map.
    const Vec2 cameras[] = {{0, 0}, {-300, 200}, {600, 900}, {-1300, 700}, {1240, 450}, {-5000, 9000}, {1e6f, 1e6f}};
    for (const bool walls : {false, true}) {
        if (walls) map.layers.walls.assign(30, std::string(40, 'w'));
        for (const Vec2& camera : cameras) {
            // The expected number comes from testing every tile of the map one by one, the slow
            // way, so it doesn't depend on how the scene narrows its search.
            std::size_t shown = 0;
            for (int32_t y = 0; y < map.height; ++y)
                for (int32_t x = 0; x < map.width; ++x)
                    shown += insideCullingWindow(32.0f * static_cast<float>(x - y) - camera.x,
                                                 16.0f * static_cast<float>(x + y) - camera.y, 640, 360);
            draw(map, camera);
            // With walls a shown tile gives four polygons: one ground diamond and three for the
            // wall's block.
            EXPECT_EQ(drawn.count(DrawKind::Polygon), shown * (walls ? 4 : 1))
                << camera.x << "," << camera.y << (walls ? " with walls" : "");
        }
    }
}

// The camera puts the top vertex of tile (0, 0) at (100, 100), and a step of one column adds (32,
// 16). Column 1 has a floor and so must stay still, while the open land on both sides of it
// slides.
TEST_F(SceneTest, DriftSlidesOnlyTheOpenLandAndDrawsColumnMinusOne) {
    MapDoc map = grassMap(3, 1);
    map.layers.floor = {".f."};
    draw(map, {-100, -100});
    // Ground 3, floor 1 (its outline is a line).
    EXPECT_EQ(drawn.count(DrawKind::Polygon), 4u);
    // A column -1 would have its top vertex at x = 68, so a smallest x of 100 shows that it is
    // left out while nothing drifts.
    float minTopX = 1e9f;
    for (const DrawRecord* r : drawn.of(DrawKind::Polygon)) minTopX = std::min(minTopX, r->points[0].x);
    EXPECT_FLOAT_EQ(minTopX, 100.0f);  // column 0 first, never column -1

    scene.driftSpeed = 1.0f;
    // The fraction 0.25 moves open land by a quarter of a column step, (8, 4). That slide uncovers
    // the near side of column 0, and column -1 is drawn to fill it.
    scene.realSeconds = 2.25f;  // D = 2.25: shift 2, a quarter tile on
    draw(map, {-100, -100});
    const auto polys = drawn.of(DrawKind::Polygon);
    // Open land in columns -1, 0 and 2; the floor cell keeps its ground and floor in place.
    ASSERT_EQ(polys.size(), 5u);
    EXPECT_FLOAT_EQ(polys[0]->points[0].x, 100.0f - 32.0f + 8.0f);  // column -1, slid 32 f
    EXPECT_FLOAT_EQ(polys[0]->points[0].y, 100.0f - 16.0f + 4.0f);
    // The floor tile stays where it is (its outline follows it).
    const auto lines = drawn.of(DrawKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // Top vertex of tile (1, 0) at (132, 116), the same place as without drift.
    EXPECT_FLOAT_EQ(lines[0]->points[0].x, 100.0f + 32.0f);
    EXPECT_FLOAT_EQ(lines[0]->points[0].y, 100.0f + 16.0f);
}

TEST_F(SceneTest, TileVariantsFollowTheHashAndNeedAnUnbrokenRun) {
    MapDoc map = grassMap(1, 2);
    // Variants are counted from ".1" up to the first missing number. Here ".1" is missing, so
    // "grass.2" is never reached and both tiles stay plain.
    SpriteAtlas withGap = atlasOf({"grass", "grass.2"});
    scene.atlas = &withGap;
    draw(map, {-100, -100});
    EXPECT_EQ(spritesDrawn(), (std::vector<std::string>{"grass", "grass"}));

    // Tile (0, 0) hashes to 0 (bit 7 clear: plain); (0, 1) hashes to 0x127409F (bit 7 set: the variant).
    SpriteAtlas withOne = atlasOf({"grass", "grass.1"});
    scene.atlas = &withOne;
    draw(map, {-100, -100});
    EXPECT_EQ(spritesDrawn(), (std::vector<std::string>{"grass", "grass.1"}));
    SpriteListCache cache;
    // Tile (1, 0) is plain where (0, 1) gets the variant, so the hash must not treat x and y
    // alike.
    EXPECT_EQ(pickSpriteVariant(cache, &withOne, "grass", {1, 0})->id, "grass");
    EXPECT_EQ(pickSpriteVariant(cache, &withOne, "", {0, 1}), nullptr);
    // The first cache has already been used with withOne; a new one makes sure that the null
    // result comes from the missing atlas.
    SpriteListCache fresh;
    EXPECT_EQ(pickSpriteVariant(fresh, nullptr, "grass", {0, 1}), nullptr);
}

// A sprite for the object's facing wins over the plain one, and here it has no frames of its own,
// so it stands still at each time. South has no sprite in this atlas and falls back to the plain
// name, which is animated.
TEST_F(SceneTest, ObjectFacingAndFrames) {
    MapDoc map = grassMap(1, 1);
    map.layers.ground.clear();
    map.objects.push_back(ObjectPlacement{"c1", "crate", {0, 0}, Facing::East});
    SpriteAtlas atlas = atlasOf({"crate", "crate.east", "crate.f1", "crate.f2"});
    scene.atlas = &atlas;
    for (float t : {0.0f, 0.25f, 0.5f}) {
        scene.realSeconds = t;
        draw(map, {-100, -100});
        EXPECT_EQ(spritesDrawn(), std::vector<std::string>{"crate.east"}) << t;
    }
    map.objects[0].facing = Facing::South;
    std::vector<std::string> shown;
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
        scene.realSeconds = t;
        draw(map, {-100, -100});
        shown.push_back(spritesDrawn().at(0));
    }
    // A frame lasts a quarter of a second and the plain sprite counts as the first of three: at
    // 0.75 s the step is 3, and 3 mod 3 is back at the plain one.
    EXPECT_EQ(shown, (std::vector<std::string>{"crate", "crate.f1", "crate.f2", "crate"}));
}

TEST_F(SceneTest, DoorAndContainerPlaceholders) {
    MapDoc map = grassMap(1, 1);
    map.layers.ground.clear();
    map.objects.push_back(ObjectPlacement{"d1", "door", {0, 0}});
    // The left face is the block's first polygon, with its first point at the bottom and its
    // fourth at the top of the same edge, so their difference in y is the block's height.
    const auto leftFaceHeight = [&] {
        const auto polys = drawn.of(DrawKind::Polygon);
        return polys.at(0)->points[0].y - polys.at(0)->points[3].y;
    };
    draw(map);
    EXPECT_FLOAT_EQ(leftFaceHeight(), 28.0f);
    // Open objects are listed by the id of the placement, "d1", not by that of the template,
    // "door".
    scene.openObjects = {"d1"};
    draw(map);
    EXPECT_FLOAT_EQ(leftFaceHeight(), 3.0f);

    // The placed object stays the same while its template turns from a door into a container.
    // Since "d1" is still listed as open, the first draw shows the open container. Polygon 2 is
    // the top face, the one that carries the unshaded colour when closed.
    content.objects["door"].door.reset();
    content.objects["door"].container = ObjectContainer{};
    const Color crate = *resolveColor(content.palettes, "p.crate");
    draw(map);
    EXPECT_EQ(drawn.of(DrawKind::Polygon).at(2)->color, scaleColor(crate, 55));  // the open one is darker
    scene.openObjects.clear();
    draw(map);
    EXPECT_EQ(drawn.of(DrawKind::Polygon).at(2)->color, crate);
}

// ---- Actors ----

class ActorTest : public SceneTest {
protected:
    // Asks for the actor's draw item without drawing it. The map and context last only for this
    // call, but the item's sprites point into the scene's atlas, so the atlas must outlive the
    // item. With the camera at zero, screen and world positions are equal.
    DrawItem itemOf(const ActorView& view, std::size_t index = 0) {
        const MapDoc map = grassMap(1, 1);
        SceneContext context{canvas, content, map, {}, scene};
        return actorItem(context, view, index);
    }
};

TEST_F(ActorTest, BobLimpAndStoop) {
    ActorView view;
    view.worldPos = {100, 50};
    const struct {
        int32_t band, walkFrame;
        // A walkFrame of -1 means not walking. In band 1 the odd frames sit 2 px lower, band 2
        // stands 1 px lower, and band 0 doesn't move on frame 1.
        float y;
    } cases[] = {{1, -1, 50}, {1, 0, 50}, {1, 1, 52}, {1, 2, 50}, {1, 3, 52}, {2, -1, 51}, {0, 1, 50}};
    for (const auto& c : cases) {
        view.healthBand = c.band;
        view.walkFrame = c.walkFrame;
        EXPECT_FLOAT_EQ(itemOf(view).screenPos.y, c.y) << c.band << "/" << c.walkFrame;
    }
    // Lying takes away the stoop of band 2, and the item reports band 0 although the view still
    // says 2.
    view.healthBand = 2;
    view.lying = 1;
    EXPECT_FLOAT_EQ(itemOf(view).screenPos.y, 50.0f);
    EXPECT_EQ(itemOf(view).healthBand, 0);
}

TEST_F(ActorTest, LyingSpriteFallsBackInOrder) {
    ActorView view;
    view.sprite = "B";
    view.lying = 1;
    view.corpse = "halves";
    view.dyingFrame = 2;
    // In order of preference: the corpse kind with its dying frame, the dying frame alone, the
    // corpse kind alone, then the plain dead sprite.
    std::vector<std::string> names{"B.halves.dying2", "B.dying2", "B.halves", "B.dead"};
    // Take the best name away each round: the next one in line must show.
    for (std::size_t i = 0; i < names.size(); ++i) {
        SpriteAtlas atlas = atlasOf(std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(i), names.end()));
        scene.atlas = &atlas;
        const DrawItem item = itemOf(view);
        ASSERT_NE(item.sprite, nullptr) << names[i];
        EXPECT_EQ(item.sprite->id, names[i]);
        // A lying actor goes on layer 3 with order -2, apart from standing ones, which are on
        // layer 4 and ordered by their index.
        EXPECT_EQ(item.layer, 3);
        EXPECT_EQ(item.order, -2);
    }
}

// Body, layers and held item look up their pose separately, each falling back to its facing sprite
// when it lacks the pose. So with attack phase 1 the body shows the unnumbered "attack" sprite,
// the hair stays at "hair.east", and only the held item has an "attack1" of its own.
TEST_F(ActorTest, StandingPosesLayersAndHeldItem) {
    SpriteAtlas atlas = atlasOf({"pc", "pc.east", "pc.east.attack", "pc.east.walk1", "hair.east", "hair.east.walk1",
                                 "held.gun.east", "held.gun.east.attack1", "pc.held.gun.east.walk1"});
    scene.atlas = &atlas;
    ActorView view;
    view.sprite = "pc";
    view.facing = 1;
    view.layers = {"hair", "scar"};
    view.heldLook = "gun";
    const struct {
        int32_t attack, walk;
        uint8_t seated;
        const char *body, *hair, *held;
    } cases[] = {
        {-1, -1, 0, "pc.east", "hair.east", "held.gun.east"},
        {0, -1, 0, "pc.east.attack", "hair.east", "held.gun.east"},
        {1, -1, 0, "pc.east.attack", "hair.east", "held.gun.east.attack1"},
        {-1, 1, 0, "pc.east.walk1", "hair.east.walk1", "pc.held.gun.east.walk1"},
        {-1, 2, 0, "pc.east", "hair.east", "held.gun.east"},
        {0, -1, 1, "pc.east.attack", "hair.east", nullptr},  // seated without ".sit" art: the attack pose
    };
    for (const auto& c : cases) {
        view.attackPhase = c.attack;
        view.walkFrame = c.walk;
        view.seated = c.seated;
        // The index 3 must come back as the item's order.
        const DrawItem item = itemOf(view, 3);
        EXPECT_EQ(item.layer, 4);
        EXPECT_EQ(item.order, 3);
        ASSERT_NE(item.sprite, nullptr);
        EXPECT_EQ(item.sprite->id, c.body);
        ASSERT_NE(item.layerSprites[0], nullptr);
        EXPECT_EQ(item.layerSprites[0]->id, c.hair);
        // "scar" has no art, yet its slot stays in place and empty, so slots match the view's list
        // by position.
        EXPECT_EQ(item.layerSprites[1], nullptr);  // no plain-name fallback for layers
        if (c.held == nullptr) {
            EXPECT_EQ(item.heldSprite, nullptr);
        } else {
            ASSERT_NE(item.heldSprite, nullptr);
            EXPECT_EQ(item.heldSprite->id, c.held);
        }
    }
    view.facing = 9;  // beyond west: just "."
    view.attackPhase = view.walkFrame = -1;
    view.seated = 0;
    EXPECT_EQ(itemOf(view).sprite->id, "pc");
}

// The atlas does hold the hair and the held item, but without a body they'd float in the air, so
// no sprite at all may be drawn.
TEST_F(ActorTest, MissingMainSpriteDrawsThePlaceholderFigureWithoutLayers) {
    SpriteAtlas atlas = atlasOf({"hair.south", "held.gun.south"});
    scene.atlas = &atlas;
    ActorView views[1];
    views[0].sprite = "nobody";
    views[0].layers = {"hair"};
    views[0].heldLook = "gun";
    views[0].worldPos = {100, 100};
    views[0].color = Color{0xFF0000FFu};
    // The scene gets only a pointer and a count, so the array has to stay alive until the draw is
    // done.
    scene.actors = views;
    scene.actorCount = 1;
    MapDoc map = grassMap(1, 1);
    map.layers.ground.clear();
    draw(map);
    EXPECT_EQ(drawn.count(DrawKind::Sprite), 0u);
    const auto polys = drawn.of(DrawKind::Polygon);
    ASSERT_EQ(polys.size(), 3u);  // shadow ellipse, body, head
    EXPECT_EQ(polys[0]->color, Color{0x5A000000u});
    // A corner of the body, 7 px right of the actor's position and 32 px above it.
    EXPECT_EQ(polys[1]->points[2], (Vec2{107, 68}));
    EXPECT_EQ(drawn.of(DrawKind::Line)[0]->color, scaleColor(views[0].color, 35));
}

// The order matters because later records cover earlier ones: blood lies over body and hair but
// under the held item, and the overlay tops them all.
TEST_F(ActorTest, SpriteActorDrawsRingLayersBloodHeldAndOverlayInOrder) {
    SpriteAtlas atlas = atlasOf({"pc.south", "hair.south", "held.gun.south", "fx.2"});
    scene.atlas = &atlas;
    ActorView views[1];
    views[0].sprite = "pc";
    views[0].layers = {"hair"};
    views[0].heldLook = "gun";
    views[0].overlay = "fx";
    views[0].overlayFrame = 2;
    views[0].healthBand = 2;
    views[0].hitPhase = 0;
    views[0].ringShown = 1;
    views[0].ringColor = Color{0xFF00FF00u};
    views[0].worldPos = {100, 100};
    scene.actors = views;
    scene.actorCount = 1;
    MapDoc map = grassMap(1, 1);
    map.layers.ground.clear();
    draw(map);
    std::vector<std::string> order;
    for (const DrawRecord& r : drawn.records)
        order.push_back(r.kind == DrawKind::Sprite ? r.sprite : r.kind == DrawKind::Fill ? "blood" : "ring");
    EXPECT_EQ(order, (std::vector<std::string>{"ring", "pc.south", "hair.south", "blood", "blood", "blood", "blood",
                                               "held.gun.south", "fx.2"}));
    // The ring keeps its colour but gets an alpha of 0x78, whatever alpha the view gave.
    EXPECT_EQ(drawn.records[0].color, Color{0x7800FF00u});
    EXPECT_EQ(drawn.findSprite("pc.south")->color, Color{0xFF5060FFu});  // hit tint
    // The hit tint is on the body; the overlay stays white, which leaves its art unchanged.
    EXPECT_EQ(drawn.findSprite("fx.2")->color, Color{0xFFFFFFFFu});
    EXPECT_EQ(drawn.records[3].rect, (Rect{97, 80, 2, 1}));  // y0 - 21 with the stoop of band 2
}

// ---- Lights and the day cycle ----

TEST_F(SceneTest, LightCullingAndStrength) {
    MapDoc map = grassMap(1, 1);
    map.layers.ground.clear();
    MapLight light;
    light.light.color = "p.lamp";
    light.light.radius = 48;
    map.lights.push_back(light);
    const struct {
        float cameraX;
        int32_t strength, lamp;
        std::size_t glows;
        uint32_t alpha;
    } cases[] = {
        {47, 0, 300, 1, 255},  // centre 47 px left of the target, lamp level capped
        {49, 0, 300, 0, 0},
        {0, 0, -5, 0, 0},
        {0, 100, -5, 1, 100},  // a strength of its own ignores the lamps
        {0, 0, 150, 1, 150},
    };
    for (const auto& c : cases) {
        map.lights[0].light.strength = c.strength;
        scene.lampLight = c.lamp;
        draw(map, {c.cameraX, 0});
        const auto glows = drawn.of(DrawKind::Glow);
        ASSERT_EQ(glows.size(), c.glows) << c.cameraX << " " << c.lamp;
        if (!glows.empty()) {
            EXPECT_EQ(glows[0]->color.a(), c.alpha);
            EXPECT_FLOAT_EQ(glows[0]->rect.x, -c.cameraX - 48);
            EXPECT_FLOAT_EQ(glows[0]->rect.w, 96);
            // The glow is flattened to 55 % of its width: 96 * 0.55 = 52.8.
            EXPECT_NEAR(glows[0]->rect.h, 52.8f, 1e-4);
        }
    }
}

TEST(Lights, PulseFlickerAndColours) {
    LightDef light;
    light.pulseMs = 1000;
    light.pulseDepth = 100;
    // With full depth the light starts at its brightest, goes dark half way through the period and
    // is at half strength a quarter of the way in.
    EXPECT_FLOAT_EQ(sampleLight(light, 0.0, 0).intensity, 1.0f);
    EXPECT_NEAR(sampleLight(light, 0.5, 0).intensity, 0.0f, 1e-6);
    EXPECT_NEAR(sampleLight(light, 0.25, 0).intensity, 0.5f, 1e-6);

    LightDef cycling;
    cycling.colors = {"a", "b"};
    cycling.cycleMs = 20;  // held 50 ms, the least
    std::vector<uint64_t> seen;
    for (double ms : {0.0, 40.0, 60.0, 90.0, 110.0, 160.0}) seen.push_back(sampleLight(cycling, ms / 1000, 0).colorIndex);
    // Two listed colours give three steps, 0 to 2. With 50 ms a step, 110 ms falls in step 2, and
    // 160 ms in step 3, which wraps to 0.
    EXPECT_EQ(seen, (std::vector<uint64_t>{0, 0, 1, 1, 2, 0}));

    LightDef flicker;
    flicker.flicker = 100;  // drops out when this window's or the last one's value is below 300
    int dropped = 0;
    for (int w = 0; w < 200; ++w) {
        // A window lasts 80 ms; sampling 40 ms into it keeps clear of rounding at its edges. A
        // dropped light keeps 12 % of its intensity and never takes a value between.
        const float v = sampleLight(flicker, (w * 80 + 40) / 1000.0, 3).intensity;
        EXPECT_TRUE(v == 1.0f || v == 0.12f);
        dropped += v < 1.0f;
    }
    EXPECT_GT(dropped, 50);
    EXPECT_LT(dropped, 150);
}

// Each key holds a percent of the day, a colour and a lamp level, and the last key blends into the
// first across midnight. At 90 the red is 255 * 0.75 = 191.25, so 191, and the lamps are at 200 *
// 0.25 = 50. With no keys there is no tint at all.
TEST(DayCycle, BlendsAroundTheClock) {
    ContentDB content = sceneContent();
    EXPECT_FALSE(dayCycleTint(content, 50).has_value());
    content.config.dayCycle = {{20, "p.black", 200}, {80, "p.noon", 0}};
    const struct {
        double percent;
        uint8_t red;
        int32_t lamp;
    } cases[] = {
        {90, 191, 50},   // from 80 to 20 over 40: t = 0.25
        {10, 64, 150},   // d = 30: t = 0.75
        {20, 0, 200}, {50, 128, 100}, {80, 255, 0},
    };
    for (const auto& c : cases) {
        const auto tint = dayCycleTint(content, c.percent);
        ASSERT_TRUE(tint.has_value());
        EXPECT_EQ(tint->tint.r(), c.red) << c.percent;
        EXPECT_EQ(tint->tint.a(), 255);
        EXPECT_EQ(tint->lampLight, c.lamp) << c.percent;
    }
    // A single key has nothing to blend with, so it holds all day, before and after its own
    // percent.
    content.config.dayCycle = {{40, "p.dusk", 70}};
    for (double p : {0.0, 40.0, 99.0}) {
        EXPECT_EQ(dayCycleTint(content, p)->tint, *resolveColor(content.palettes, "p.dusk"));
        EXPECT_EQ(dayCycleTint(content, p)->lampLight, 70);
    }
    // A colour that can't be resolved shows as magenta and still takes part in the blend.
    content.config.dayCycle = {{0, "p.nothing", 0}, {50, "p.black", 0}};
    EXPECT_EQ(dayCycleTint(content, 25)->tint, (Color{0xFF800080u}));  // half way from magenta to black
}

// ---- Roofs, fog and weather ----

class RoofTest : public SceneTest {
protected:
    // The roof covers x 0 to 2 and y 0 to 1, both corners included. With the ground gone, every
    // polygon the tests see belongs to the roof.
    RoofTest() {
        map.layers.ground.clear();
        Roof roof;
        roof.from = {0, 0};
        roof.to = {2, 1};
        roof.color = "p.roof";
        map.roofs.push_back(roof);
    }
    MapDoc map = grassMap(4, 4);
};

TEST_F(RoofTest, StandingUnderAnyTileHidesTheWholeRoof) {
    draw(map, {-300, -100});
    const std::size_t shown = drawn.count(DrawKind::Polygon);
    EXPECT_GT(shown, 0u);
    for (TilePos p : {TilePos{0, 0}, TilePos{2, 1}, TilePos{1, 0}}) {
        scene.playerTile = p;
        draw(map, {-300, -100});
        EXPECT_EQ(drawn.count(DrawKind::Polygon), 0u);
    }
    // One tile past the roof's far corner in x, so the whole roof must be back.
    scene.playerTile = TilePos{3, 1};
    draw(map, {-300, -100});
    EXPECT_EQ(drawn.count(DrawKind::Polygon), shown);
}

TEST_F(RoofTest, FlatRoofHasNoVentsAndIsShadedAtTheEaves) {
    map.roofs[0].rise = 0;
    map.roofs[0].to = {1, 0};  // one tile across: both eaves lines
    draw(map, {-300, -100});
    const Color c = *resolveColor(content.palettes, "p.roof");
    std::size_t surface = 0, eaves = 0;
    for (const DrawRecord* r : drawn.of(DrawKind::Polygon)) {
        // The parts are told apart by shade alone: 74 % is the surface, while 48, 45 and 40 % are
        // the lines along the eaves.
        surface += r->color == scaleColor(c, 74);
        eaves += r->color == scaleColor(c, 48) || r->color == scaleColor(c, 45) || r->color == scaleColor(c, 40);
        // Tile 1 has its top vertex at y = 116, so the eaves are at 116 + 32 - 64 = 84; the limit
        // of 86 leaves 2 px for the line under them.
        for (const Vec2& p : r->points) EXPECT_LE(p.y, 86.0f);  // never below the eaves (sy + 32 - 64 on tile 1)
    }
    EXPECT_EQ(surface, 12u);   // six strips on each of two tiles, all at 74 %
    EXPECT_EQ(eaves, 6u);      // near, far and its under-line on each tile
    EXPECT_EQ(drawn.count(DrawKind::Fill), 0u);  // no vents without a rise
}

TEST_F(RoofTest, GableSitsAtTheEndOfTheRidge) {
    const Color c = *resolveColor(content.palettes, "p.roof");
    // The gable's last point is (q 1, s 0) at the eaves height: where it lies tells its tile.
    const auto gableCorners = [&] {
        std::vector<Vec2> out;
        // Only the gable is shaded at 58 %, which picks it out from the other roof polygons.
        for (const DrawRecord* r : drawn.of(DrawKind::Polygon))
            if (r->color == scaleColor(c, 58)) out.push_back(r->points.back());
        return out;
    };
    draw(map, {-300, -100});
    // Ridge along x: the gables are on x = 2, rows 0 and 1; (q 1, s 0) is the tile's right vertex.
    EXPECT_EQ(gableCorners(), (std::vector<Vec2>{{396, 84}, {364, 100}}));
    map.roofs[0].ridgeAlongX = false;
    draw(map, {-300, -100});
    // Ridge along y: on y = 1, columns 0 .. 2; (q 1, s 0) is the tile's left vertex.
    EXPECT_EQ(gableCorners(), (std::vector<Vec2>{{236, 68}, {268, 84}, {300, 100}}));
}

// Fog goes on every other tile, so 8 of the 16 get a puff, with the fog's own number as alpha. An
// empty zone list means the whole map, but a list of unknown names means nowhere; an unknown name
// beside a known one is passed over.
TEST_F(SceneTest, FogZonesAndCheckerboard) {
    MapDoc map = grassMap(4, 4);
    map.layers.ground.clear();
    map.fog = Fog{"p.fog", 90, {}};
    draw(map, {-300, -100});
    EXPECT_EQ(drawn.count(DrawKind::Glow), 8u);
    EXPECT_EQ(drawn.of(DrawKind::Glow)[0]->color.a(), 90);
    map.fog->zones = {"nowhere"};
    draw(map, {-300, -100});
    EXPECT_EQ(drawn.count(DrawKind::Glow), 0u);
    Zone zone;
    zone.id = "yard";
    zone.from = {0, 0};
    zone.to = {1, 1};
    map.zones.push_back(zone);
    map.fog->zones = {"nowhere", "yard"};
    draw(map, {-300, -100});
    EXPECT_EQ(drawn.count(DrawKind::Glow), 2u);  // (0, 0) and (1, 1)
}

// A strength of 0.01 is still too weak to draw, and anything above 1 counts as 1, so 2 gives the
// same as 1. Strength changes the alpha but not the number of shapes: without rain, 0.5 halves the
// fade from 120 to 60 and keeps all 70 glows.
TEST_F(SceneTest, StormThresholdAndShapeCounts) {
    const MapDoc map = [] {
        MapDoc m = grassMap(1, 1);
        m.layers.ground.clear();
        return m;
    }();
    scene.simSeconds = 3.5f;
    const struct {
        float storm;
        bool rain;
        std::size_t fades, polygons, glows;
        uint32_t fadeAlpha;
    } cases[] = {
        {0.01f, true, 0, 0, 0, 0},
        {0.0f, false, 0, 0, 0, 0},
        {2.0f, true, 1, 320, 46, 95},
        {1.0f, true, 1, 320, 46, 95},
        {2.0f, false, 1, 0, 70, 120},
        {0.5f, false, 1, 0, 70, 60},
    };
    for (const auto& c : cases) {
        scene.storm = c.storm;
        scene.rain = c.rain;
        draw(map);
        EXPECT_EQ(drawn.count(DrawKind::Fade), c.fades) << c.storm;
        EXPECT_EQ(drawn.count(DrawKind::Polygon), c.polygons) << c.storm;
        EXPECT_EQ(drawn.count(DrawKind::Glow), c.glows) << c.storm;
        if (c.fades > 0) {
            EXPECT_EQ(drawn.of(DrawKind::Fade)[0]->color.a(), c.fadeAlpha) << c.storm;
        }
    }
}

TEST_F(SceneTest, PausedSimulationKeepsWeatherStillWhileObjectsAnimate) {
    MapDoc map = grassMap(2, 2);
    map.layers.ground.clear();
    map.fog = Fog{"p.fog", 90, {}};
    map.objects.push_back(ObjectPlacement{"c1", "crate", {0, 0}});
    SpriteAtlas atlas = atlasOf({"crate", "crate.f1"});
    scene.atlas = &atlas;
    scene.storm = 1;
    scene.rain = true;
    scene.simSeconds = 12;
    draw(map, {-300, -100});
    // A copy, since the next draw clears the recorder's list.
    const auto before = drawn.records;
    scene.realSeconds = 0.25f;  // the game clock goes on, the simulation stands
    draw(map, {-300, -100});
    // Checked first because the loop reads both lists by the same index.
    ASSERT_EQ(drawn.records.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // The crate is the only sprite and must move on to its next frame; fog, rain and the rest
        // must keep their exact shapes.
        if (before[i].kind == DrawKind::Sprite) {
            EXPECT_NE(before[i].sprite, drawn.records[i].sprite);
            continue;
        }
        EXPECT_EQ(before[i].rect, drawn.records[i].rect) << i;
        EXPECT_EQ(before[i].points, drawn.records[i].points) << i;
    }
}

// A wall that would hide the player is cut from 64 px to 10. Outdoors that takes a wall just in
// front in the player's own screen column; indoors a radius decides, so the wall at (4, 1), three
// columns to the side of (1, 1), is lowered as well.
TEST_F(SceneTest, SeeThroughWalls) {
    const struct {
        const char* what;
        TilePos player, wall;
        bool floor;
        float height;
    } cases[] = {
        {"outdoors, two diagonals in front", {2, 2}, {3, 3}, false, 10},
        {"outdoors, to the side of the column", {2, 2}, {4, 2}, false, 64},
        {"outdoors, five in front", {0, 0}, {4, 1}, false, 64},
        {"outdoors, behind", {3, 3}, {2, 2}, false, 64},
        {"indoors, in front within the radius", {1, 1}, {4, 1}, true, 10},
        {"indoors, in front past the radius", {0, 0}, {7, 0}, true, 64},
    };
    for (const auto& c : cases) {
        MapDoc map("m", "M", 8, 8, "p");
        map.tileKeys = {{"f", "floor"}, {"w", "wall"}};
        map.layers.floor.assign(8, std::string(8, '.'));
        map.layers.walls.assign(8, std::string(8, '.'));
        // A floor under the player is the only thing that makes a case count as indoors; the
        // scene's own indoors flag isn't set.
        if (c.floor) map.layers.floor[static_cast<std::size_t>(c.player.y)][static_cast<std::size_t>(c.player.x)] = 'f';
        map.layers.walls[static_cast<std::size_t>(c.wall.y)][static_cast<std::size_t>(c.wall.x)] = 'w';
        scene.playerTile = c.player;
        draw(map, {-300, -60});
        const std::size_t skip = c.floor ? 1 : 0;  // the floor diamond comes first
        const auto polys = drawn.of(DrawKind::Polygon);
        ASSERT_GT(polys.size(), skip) << c.what;
        // The wall placeholder's left face is as high as the block.
        EXPECT_FLOAT_EQ(polys[skip]->points[0].y - polys[skip]->points[3].y, c.height) << c.what;
    }
}

TEST_F(SceneTest, GroundRingIndoorsIsNarrowAndOfTheCommonestFloor) {
    MapDoc map = grassMap(3, 3);
    map.layers.floor = {"ff.", ".f.", "..."};
    // Asks for 12 cells on purpose, to show that indoors the ring is cut down to at most 4.
    scene.groundRing = 12;
    scene.indoors = true;
    draw(map, {-300, -100});
    const Color floor = *resolveColor(content.palettes, "p.floor");
    int32_t ring = 0;
    for (const DrawRecord* r : drawn.of(DrawKind::Polygon)) {
        // Ring diamonds are given by their centre's four points; find their cell.
        const TilePos t = viewToTile({r->points[0].x, r->points[0].y + 1.0f}, {-300, -100});
        if (map.contains(t) || r->color.a() != 255) continue;
        ++ring;
        EXPECT_EQ(r->color, floor);
        // The distance from the centre cell (1, 1), less 1, is how far a cell lies past the edge:
        // x = -4 gives 5 - 1 = 4.
        EXPECT_LE(std::max(std::abs(t.x - 1), std::abs(t.y - 1)) - 1, 4) << t.x << "," << t.y;
    }
    // Cells up to 4 past the edge inside the rounded reach floor(81 * 16 / 100) = 12.
    int32_t expected = 0;
    for (int32_t k = -4; k < 7; ++k)
        for (int32_t l = -4; l < 7; ++l) {
            if (l >= 0 && l < 3 && k >= 0 && k < 3) continue;
            // Cells past the edge on each axis, 0 alongside the map. Three out and one across
            // gives 10 and is in; three and two gives 13 and is out, as is four straight out with
            // 16. That leaves 60 cells.
            const int32_t dx = std::max({0, -l, l - 2}), dy = std::max({0, -k, k - 2});
            expected += dx * dx + dy * dy <= 12;
        }
    EXPECT_EQ(ring, expected);

    scene.groundRing = 0;  // a map adrift: nothing past the edge
    draw(map, {-300, -100});
    EXPECT_EQ(drawn.count(DrawKind::Polygon), 9u + 3u);
}

}  // namespace
}  // namespace qm::game
