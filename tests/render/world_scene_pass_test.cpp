// The order of the world scene's passes on the software renderer, and its one golden picture: a 6x6 map
// with land past the edge, floors, a wall, a crate, a decal, an exit, tints, fog, a lamp, haze, rain and a
// placement ghost.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>

#include "content/content_db.h"
#include "render/world_scene.h"
#include "tests/render/canvas_fixture.h"

namespace qm::game {
namespace {

// passOf tells many passes apart by colour alone, so the roles it asks about need RGB values of
// their own, different also from the decal, exit and ghost colours set in the fixture. Two that
// shared a value would be reported as the same pass.
Palette scenePalette() {
    Palette palette;
    palette.id = "p";
    palette.name = "P";
    for (const auto& [role, hex] : std::vector<std::pair<std::string, std::string>>{
             {"grass", "#3C7A3C"}, {"floor", "#8A6A4A"}, {"wall", "#5A5A66"}, {"crate", "#B07A30"},
             {"lamp", "#FFD890"}, {"fog", "#C8C8DC"}, {"haze", "#D0A070"}, {"ambient", "#E0E0F0"},
             {"bg", "#141C28"}})
        palette.colors.push_back({role, hex, ""});
    return palette;
}

class ScenePasses : public test::CanvasTest {
protected:
    void SetUp() override {
        test::CanvasTest::SetUp();
        content.palettes.palettes.push_back(scenePalette());
        for (const auto& [id, colour] : std::vector<std::pair<std::string, std::string>>{
                 {"grass", "p.grass"}, {"floor", "p.floor"}, {"wall", "p.wall"}}) {
            TileDef tile;
            tile.id = id;
            tile.name = id;
            tile.color = colour;
            content.tiles[id] = tile;
        }
        ObjectTemplate crate;
        crate.id = "crate";
        crate.name = "Crate";
        crate.color = "p.crate";
        content.objects["crate"] = crate;
        // The lamp starts as a copy of the crate, so it keeps the crate's name and p.crate colour;
        // only what is set below differs. Assigning a LightDef first fills the optional, which
        // must hold a value before its fields are written.
        ObjectTemplate lamp = crate;
        lamp.id = "lamp";
        lamp.blocksMovement = false;
        lamp.light = LightDef{};
        lamp.light->color = "p.lamp";
        lamp.light->radius = 60;
        lamp.light->strength = 200;
        content.objects["lamp"] = lamp;
        content.config.backgroundColor = "p.bg";

        map = MapDoc("m", "M", 6, 6, "p");
        map.tileKeys = {{"g", "grass"}, {"f", "floor"}, {"w", "wall"}};
        map.layers.ground.assign(6, "gggggg");
        // Rows are y, characters are x and a dot is an empty cell: the floors cover (1, 1) to (3,
        // 3) and the one wall stands at (4, 3).
        map.layers.floor = {"......", ".fff..", ".fff..", ".fff..", "......", "......"};
        map.layers.walls = {"......", "......", "......", "....w.", "......", "......"};
        map.objects.push_back(ObjectPlacement{"c1", "crate", {2, 2}});
        map.objects.push_back(ObjectPlacement{"l1", "lamp", {4, 1}});
        MapExit exit;
        exit.pos = {0, 5};
        map.exits.push_back(exit);
        map.ambient = "p.ambient";
        map.fog = Fog{"p.fog", 60, {}};
        map.haze = "p.haze";

        scene.groundRing = 2;
        scene.decals.push_back({{1, 3}, Color{0xFF2020A0u}, ""});
        scene.exitColor = Color{0xFF40C0F0u};
        scene.dayTint = Color{0xFFD0C0B0u};
        scene.storm = 0.6f;
        scene.rain = true;
        // A fixed simulation time puts the weather in the same place on each run, which the golden
        // picture depends on.
        scene.simSeconds = 4.0f;
        scene.ghostShown = true;
        scene.ghostTile = {4, 4};
        scene.ghostColor = Color{0xFF60FF60u};
    }

    // What each record belongs to, judged by its kind, colour and place.
    std::string passOf(const DrawRecord& r) const {
        // The alpha byte is masked off so that a translucent glow or fade still matches the
        // palette role it was made from.
        const uint32_t rgb = r.color.rgba & 0xFFFFFFu;
        const auto is = [&](const char* ref) { return rgb == (*resolveColor(content.palettes, ref)).rgba % 0x1000000u; };
        if (r.kind == DrawKind::Tint) return "tint";
        if (r.kind == DrawKind::Glow) return is("p.fog") ? "fog" : is("p.lamp") ? "light" : "storm";
        if (r.kind == DrawKind::Fade) return is("p.haze") ? "haze" : "storm";
        if (rgb == (scene.ghostColor.rgba & 0xFFFFFFu) || (r.color.a() == 159 && rgb == (scene.ghostColor.rgba & 0xFFFFFFu)))
            return "ghost";
        if (is("p.bg")) return "edge";
        // No palette role and no colour set on the scene is pure white, so opaque white can stand
        // for the shadows.
        if (r.color == Color{0xFFFFFFFFu}) return "shadow";
        if (rgb == 0x2020A0u || rgb == (scene.exitColor->rgba & 0xFFFFFFu)) return "marks";
        if (r.kind == DrawKind::Polygon && r.points.size() == 4 && r.points[0].x - r.points[0].x == 0 &&
            r.color.a() == 255 && (is("p.grass") || is("p.floor"))) {
            // The first point is the diamond's top vertex, where four cells meet; one pixel lower
            // is inside the cell. Ring and map tiles share the grass colour, so only this position
            // separates them.
            const TilePos t = viewToTile({r.points[0].x, r.points[0].y + 1.0f}, camera);
            return map.contains(t) ? "flat" : "ring";
        }
        if (r.kind == DrawKind::Line && is("p.floor") == false && r.color.a() == 255 && rgb != 0) {
            // A floor tile's outline is a line at 80 % of the floor colour. Without this case it
            // would fall through to "upright" and break the run of flat tiles.
            const Color floor80 = scaleColor(*resolveColor(content.palettes, "p.floor"), 80);
            if (r.color == floor80) return "flat";
        }
        // Rain streaks are translucent quads. The test comes after those for ghost, edge and
        // marks, so a translucent quad in one of their colours keeps its own pass.
        if (r.kind == DrawKind::Polygon && r.points.size() == 4 && r.color.a() < 255) return "storm";
        return "upright";
    }

    ContentDB content;
    MapDoc map;
    WorldScene scene;
    // Puts the top vertex of tile (0, 0) at (320, 60). The 6x6 map then runs from x = 128 to 512
    // and down to y = 252, wholly inside the 640x360 window.
    Vec2 camera{-320, -60};
};

TEST_F(ScenePasses, PassesRunInTheirFixedOrder) {
    canvas->beginFrame(Color{0xFF000000u});
    // Cleared after beginFrame so that the list holds only what the scene draws.
    drawn.clear();
    drawWorldScene(*canvas, content, map, camera, scene);
    std::vector<std::string> passes;
    for (const DrawRecord& r : drawn.records) {
        // The ghost is the last pass: its placeholder's shaded faces are its own.
        const std::string p = !passes.empty() && passes.back() == "ghost" ? "ghost" : passOf(r);
        // A run of one pass collapses to a single name, so a pass that resumes after another has
        // started appears twice and fails the comparison.
        if (passes.empty() || passes.back() != p) passes.push_back(p);
    }
    EXPECT_EQ(passes, (std::vector<std::string>{"ring", "edge", "flat", "shadow", "marks", "upright", "tint", "fog",
                                                "light", "haze", "storm", "ghost"}));
}

TEST_F(ScenePasses, MarksStillComeAfterTheFlatTilesWithNothingUpright) {
    map.objects.clear();
    map.layers.walls.clear();
    map.fog.reset();
    map.haze.clear();
    map.ambient.clear();
    // The fresh scene drops the ring, ghost, tint and storm, so the decal has to be added after
    // it. The exit is still on the map but has lost its colour, and the count below leaves no
    // polygon for it.
    scene = WorldScene{};
    scene.decals.push_back({{1, 3}, Color{0xFF2020A0u}, ""});
    canvas->beginFrame(Color{0xFF000000u});
    drawn.clear();
    drawWorldScene(*canvas, content, map, camera, scene);
    ASSERT_FALSE(drawn.records.empty());
    EXPECT_EQ(passOf(drawn.records.back()), "marks");
    EXPECT_EQ(drawn.count(DrawKind::Polygon), 36u + 9u + 2u);  // ground, floors, then the two-part stain
}

TEST_F(ScenePasses, GoldenPicture) {
    canvas->beginFrame(Color{0xFF000000u});
    drawWorldScene(*canvas, content, map, camera, scene);
    std::vector<uint8_t> rgb(640 * 360 * 3);
    // Has to come before the read, so that drawing the canvas still holds is in the pixels.
    canvas->flush();
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), 640 * 3), 0) << SDL_GetError();
    const std::string golden = std::string(QM_TEST_DATA) + "/render/world_scene_6x6.png";
    // Any value of the variable, even an empty one, rewrites the picture; the test then goes on to
    // compare with the file just written.
    if (std::getenv("QM_UPDATE_GOLDEN") != nullptr) {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        ASSERT_NE(stbi_write_png(golden.c_str(), 640, 360, 3, rgb.data(), 640 * 3), 0);
    }
    int w = 0, h = 0, n = 0;
    uint8_t* expected = stbi_load(golden.c_str(), &w, &h, &n, 3);
    ASSERT_NE(expected, nullptr) << golden << " (QM_UPDATE_GOLDEN=1 writes it)";
    // The loop below indexes the loaded picture by the size of rgb, so a picture of another size
    // must stop the test here.
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 360);
    int differing = 0;
    // Widened to int so that the difference can go negative. A channel may be off by 2: 100
    // against 102 passes, 100 against 103 counts. The sum is of channel bytes, not pixels.
    for (std::size_t i = 0; i < rgb.size(); ++i) differing += std::abs(int{rgb[i]} - int{expected[i]}) > 2;
    stbi_image_free(expected);
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace qm::game
