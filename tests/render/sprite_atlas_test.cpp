// Atlas documents and their loader, lookup by id, and where sprites are drawn from and to.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/content_db.h"
#include "content/directory_vfs.h"
#include "content/json_text.h"
#include "render/sprite_atlas.h"
#include "tests/render/canvas_fixture.h"

namespace {

using qm::Color;
using qm::DrawKind;
using qm::Json;

// Fixture whose atlas files live in the in-memory `assets` map. A test takes `document()`, changes
// the copy, and passes it to `load()` or `error()`, which write it into the map as JSON and run
// the real loader on it. Textures are created on the fixture's canvas, so a test can check both
// what was drawn and how many textures are held.
class Atlases : public qm::test::CanvasTest {
protected:
    // Main image red, the page green: what a sprite draws shows where it came from.
    Json document() {
        // Pixels are written as 0xAABBGGRR: the low byte is red, so 0xFF0000FF is opaque red.
        assets.files["atlas/main.png"] = qm::test::makePng(32, 32, [](int, int) { return 0xFF0000FFu; });
        assets.files["atlas/page1.png"] = qm::test::makePng(32, 32, [](int, int) { return 0xFF00FF00u; });
        // The id `crate.1` comes before `crate`, so lookup can't lean on the order of the
        // document. With one extra page, the valid page numbers are 0 (the main image) and 1;
        // `on2` and `onNegative` lie just outside that range on either side.
        return Json{{"image", "main.png"},
                    {"width", 32},
                    {"height", 32},
                    {"pages", {"page1.png"}},
                    {"sprites",
                     {{{"id", "crate.1"}, {"w", 8}, {"h", 8}},
                      {{"id", "crate"}, {"w", 16}, {"h", 12}, {"anchorX", 8}, {"anchorY", 12}},
                      {{"id", "fine"}, {"w", 16}, {"h", 12}, {"anchorX", 8}, {"anchorY", 12}, {"detail", 2}},
                      {{"id", "on1"}, {"w", 4}, {"h", 4}, {"page", 1}},
                      {{"id", "on2"}, {"w", 4}, {"h", 4}, {"page", 2}},
                      {{"id", "on0"}, {"w", 4}, {"h", 4}, {"page", 0}},
                      {{"id", "onNegative"}, {"w", 4}, {"h", 4}, {"page", -1}}}}};
    }
    // The document is stored under its id first, so a second call with the same id replaces the
    // earlier one.
    std::variant<qm::SpriteAtlas, std::string> load(const Json& doc, const std::string& id = "a") {
        assets.files["atlas/" + id + ".json"] = qm::dumpCompact(doc);
        return qm::loadSpriteAtlas(*canvas, assets, "atlas", id);
    }
    // The fixed id `bad` is why messages about the document itself name atlas/bad.json. Success
    // becomes the word "loaded", so both outcomes compare as plain strings.
    std::string error(const Json& doc) {
        auto loaded = load(doc, "bad");
        return std::holds_alternative<std::string>(loaded) ? std::get<std::string>(loaded) : "loaded";
    }
};

TEST_F(Atlases, FindsExactIdsOnly) {
    auto loaded = load(document());
    // The streamed `std::get` is evaluated only when the assertion fails, which is when the
    // variant holds the error string.
    ASSERT_TRUE(std::holds_alternative<qm::SpriteAtlas>(loaded)) << std::get<std::string>(loaded);
    const qm::SpriteAtlas& atlas = std::get<qm::SpriteAtlas>(loaded);
    ASSERT_NE(atlas.find("crate"), nullptr);
    EXPECT_EQ(atlas.find("crate")->w, 16);
    ASSERT_NE(atlas.find("crate.1"), nullptr);
    EXPECT_EQ(atlas.find("crate.1")->w, 8);
    // A prefix of an id finds nothing, and an unknown numbered variant doesn't fall back to
    // `crate`.
    EXPECT_EQ(atlas.find("cra"), nullptr);
    EXPECT_EQ(atlas.find("crate.2"), nullptr);
    EXPECT_EQ(qm::SpriteAtlas{}.find("crate"), nullptr);
    // The main image counts as a page: it and page1.png make two.
    EXPECT_EQ(atlas.pageTextures.size(), 2u);
}

TEST_F(Atlases, PagesDetailAndScaleDecideSourceAndSize) {
    auto loaded = load(document());
    ASSERT_TRUE(std::holds_alternative<qm::SpriteAtlas>(loaded));
    const qm::SpriteAtlas& atlas = std::get<qm::SpriteAtlas>(loaded);
    canvas->beginFrame(Color{});
    const Color white{0xFFFFFFFFu};
    // The four 4x4 sprites stand 10 pixels apart, so each pixel read below, one in from a sprite's
    // corner, belongs to one sprite only.
    canvas->drawSprite(atlas, *atlas.find("on1"), 0, 0, 255, white);
    canvas->drawSprite(atlas, *atlas.find("on2"), 10, 0, 255, white);
    canvas->drawSprite(atlas, *atlas.find("on0"), 20, 0, 255, white);
    canvas->drawSprite(atlas, *atlas.find("onNegative"), 30, 0, 255, white);
    EXPECT_EQ(pixelAt(1, 1), (std::array<int, 3>{0, 255, 0}));
    // Page 2 is past the end and falls back to the red main image; page -1 does the same at x 31.
    EXPECT_EQ(pixelAt(11, 1), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixelAt(21, 1), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixelAt(31, 1), (std::array<int, 3>{255, 0, 0}));
    const auto sprites = drawn.of(DrawKind::Sprite);
    ASSERT_EQ(sprites.size(), 4u);
    EXPECT_EQ(sprites[0]->page, 1);
    // The record holds the page really drawn from, so `on2` shows 0 and not the 2 in its document.
    EXPECT_EQ(sprites[1]->page, 0);

    // Clearing the records makes the indices below start again at 0.
    drawn.clear();
    // The x of 100.9 drops to 100 before the anchor is taken off: 100 - 8 = 92 and 50 - 12 = 38.
    canvas->drawSprite(atlas, *atlas.find("crate"), 100.9f, 50, 128, Color{0xFF00FFFFu});
    canvas->drawSprite(atlas, *atlas.find("fine"), 100, 50, 255, white);  // half the size and the anchor
    // The size is scale / detail = 3 / 2, so 16x12 becomes 24x18 and the anchor (8, 12) becomes
    // (12, 18), putting the corner at (88, 32).
    canvas->drawSpriteScaled(atlas, *atlas.find("fine"), 100, 50, 3, white);  // 1.5 x the image size
    canvas->drawSpriteScaled(atlas, *atlas.find("crate"), 100, 50, 0, white);  // 0 counts as 1
    ASSERT_EQ(drawn.records.size(), 4u);
    EXPECT_EQ(drawn.records[0].rect, (qm::Rect{92, 38, 16, 12}));
    EXPECT_EQ(drawn.records[0].color, (Color{0x8000FFFFu}));  // the alpha given, the tint's colour
    EXPECT_EQ(drawn.records[1].rect, (qm::Rect{96, 44, 8, 6}));
    EXPECT_EQ(drawn.records[2].rect, (qm::Rect{88, 32, 24, 18}));
    EXPECT_EQ(drawn.records[3].rect, (qm::Rect{92, 38, 16, 12}));
}

TEST_F(Atlases, LoadErrorsNameTheFile) {
    Json missingPage = document();
    // The first page is good, so the message has to name the page that failed and not just the
    // first in the list.
    missingPage["pages"] = {"page1.png", "gone.png"};
    Json outsidePage = document();
    outsidePage["pages"] = {"../page1.png"};
    Json widthText = document();
    // A number given as text is refused, not converted.
    widthText["width"] = "32";
    Json spriteText = document();
    spriteText["sprites"][2] = "crate";
    Json noImage = document();
    noImage["image"] = "nothing.png";
    Json typo = document();
    // Unknown keys are ignored in a sprite and at the top level; `heigth` does no harm because the
    // correct `height` is still there.
    typo["sprites"][0]["frame"] = 2;
    typo["heigth"] = 1;
    // This file exists but doesn't decode, which must give a different message from a missing
    // image.
    assets.files["atlas/junk.png"] = "junk";
    Json junkImage = document();
    junkImage["image"] = "junk.png";

    EXPECT_EQ(error(missingPage), "can't load atlas page atlas/gone.png");
    EXPECT_EQ(error(outsidePage), "can't load atlas page atlas/../page1.png");
    EXPECT_EQ(error(widthText), "bad sprite atlas: atlas/bad.json");
    EXPECT_EQ(error(spriteText), "bad sprite atlas: atlas/bad.json");
    EXPECT_EQ(error(noImage), "sprite atlas image not found: atlas/nothing.png");
    EXPECT_EQ(error(junkImage), "can't decode atlas/junk.png");
    EXPECT_EQ(error(typo), "loaded");
    // Calls the loader directly, because `load()` would first create the document that has to be
    // absent here.
    EXPECT_EQ(std::get<std::string>(qm::loadSpriteAtlas(*canvas, assets, "atlas", "none")),
              "sprite atlas not found: atlas/none.json");
}

TEST_F(Atlases, ReleasingGivesTheTexturesBack) {
    auto loaded = load(document());
    // This is a copy: releasing clears `atlas` only, so the one still inside `loaded` mustn't be
    // drawn afterwards.
    qm::SpriteAtlas atlas = std::get<qm::SpriteAtlas>(loaded);
    const std::size_t before = canvas->ownedTextures.size();
    canvas->releaseAtlas(atlas);
    // Two textures go back, the main image and its one extra page.
    EXPECT_EQ(canvas->ownedTextures.size(), before - 2);
    EXPECT_TRUE(atlas.sprites.empty());
    EXPECT_EQ(atlas.texture, nullptr);
}

}  // namespace

namespace {

// The sample adventure's atlas draws everything its content names: tiles, objects (open and closed),
// every NPC and the player's looks in every facing, walking, attacking and dead, so nothing of the sample
// falls back to placeholders.
TEST_F(Atlases, TheSampleAdventuresAtlasHoldsEverySpriteItsContentNames) {
    const qm::LoadedContent loaded = qm::loadContent(qm::platform::DirectoryVfs(QM_SOURCE_DIR "/game-data"));
    const qm::ContentDB& content = loaded.content;
    // Ties the id written out in the next load to the one the content is configured with.
    ASSERT_EQ(content.config.spriteAtlas, "staithe");
    auto atlas = qm::loadSpriteAtlas(*canvas, qm::platform::DirectoryVfs(QM_SOURCE_DIR "/assets"), "atlas", "staithe");
    ASSERT_TRUE(std::holds_alternative<qm::SpriteAtlas>(atlas)) << std::get<std::string>(atlas);
    const qm::SpriteAtlas& sprites = std::get<qm::SpriteAtlas>(atlas);

    // Missing names are collected and compared once at the end, so a single run reports all of
    // them, each listed once.
    std::vector<std::string> missing;
    auto need = [&](const std::string& name) {
        if (sprites.find(name) == nullptr && std::find(missing.begin(), missing.end(), name) == missing.end())
            missing.push_back(name);
    };
    // Asks for six pictures per facing: standing, attacking and walk frames 0 to 3. For a base `x`
    // these run from `x.north` to `x.west.walk3`; the dead picture has no facing.
    auto needCharacter = [&](const std::string& base, bool lies) {
        for (const char* facing : {"north", "east", "south", "west"}) {
            const std::string f = base + "." + facing;
            need(f);
            need(f + ".attack");
            for (int frame = 0; frame < 4; ++frame) need(f + ".walk" + std::to_string(frame));
        }
        if (lies) need(base + ".dead");
    };
    for (const auto& [id, tile] : content.tiles) need(tile.sprite);
    for (const auto& [id, object] : content.objects) {
        need(object.sprite);
        // An empty open sprite means the object has no separate open picture to ask for.
        if (!object.spriteOpen.empty()) need(object.spriteOpen);
    }
    for (const auto& [id, npc] : content.npcs) needCharacter(npc.sprite, true);
    for (const std::string& sprite : content.config.playerSprites) needCharacter(sprite, true);
    const qm::PlayerLook& look = content.config.playerLook;
    for (const qm::LookGroup& group : look.groups)
        for (const qm::LookOption& option : group.options) {
            // A body option is a whole character with all its animations. Options of other groups
            // need just one picture per facing, and `none` needs no picture.
            if (group.body) {
                needCharacter(look.sprite + "_" + option.id, true);
            } else if (option.id != "none") {
                for (const char* facing : {"north", "east", "south", "west"}) need(look.sprite + "_" + option.id + "." + facing);
            }
        }
    for (const auto& [id, item] : content.items)
        if (item.armor && !item.armor->worn.empty() && item.equip == qm::EquipSlot::Head)
            for (const char* facing : {"north", "east", "south", "west"}) need(look.sprite + "_" + item.armor->worn + "." + facing);
    // Portraits in every expression their lines are said with, and their talking mouths.
    for (const auto& [id, npc] : content.npcs) {
        // Only someone with dialogue needs a portrait.
        if (npc.dialogue.empty()) continue;
        if (npc.portrait.empty()) {
            // There is no sprite name to look up, so a sentence goes into the list and fails the
            // final comparison like a missing sprite would.
            missing.push_back(id + " has no portrait");
            continue;
        }
        // Without a companion the second entry is an empty string, which the loop body skips.
        for (const std::string& dialogue : {npc.dialogue, npc.companion ? npc.companion->dialogue : std::string()}) {
            const qm::DialogueDoc* doc = dialogue.empty() ? nullptr : content.findDialogue(dialogue);
            if (doc == nullptr) continue;
            for (const qm::DialogueNode& node : doc->nodes) {
                // A line can be said with the node's own expression or with that of a variant; a
                // variant that names none adds no face.
                std::vector<std::string> faces{node.expression};
                for (const qm::LineVariant& v : node.variants)
                    if (!v.expression.empty()) faces.push_back(v.expression);
                for (const std::string& face : faces) {
                    // The neutral face is the bare portrait name. A portrait `p` with the face
                    // `angry` needs `p.angry`, `p.angry.talk1` and `p.angry.talk2`.
                    const std::string shown = face == "neutral" ? npc.portrait : npc.portrait + "." + face;
                    need(shown);
                    need(shown + ".talk1");
                    need(shown + ".talk2");
                }
            }
        }
    }
    for (const auto& [id, item] : content.items)
        if (!item.sprite.empty()) need(item.sprite);
    // The weapon the player starts with shows in the HUD's weapon well.
    const qm::ItemDef* weapon = content.findItem(content.config.startingKit.weapon);
    // The loop above passes over items without a sprite, so the starting weapon needs this
    // stricter check.
    if (weapon == nullptr || weapon->sprite.empty()) missing.push_back("the starting weapon's icon");
    need(content.config.ship.sprite);
    for (const qm::OtherShip& ship : content.config.ship.ships) need(ship.sprite);
    // What the title, the splash cards, the menu, the survey map and the HUD draw.
    for (const char* name : {"ui.title_art", "ui.title_logo", "ui.twk_logo", "ui.twk_wordmark", "ui.twk_badge",
                             "ui.engine_mark", "ui.engine_name", "ui.menu_button", "ui.menu_button_lit", "ui.survey",
                             "ui.compass", "ui.dash"})
        need(name);
    // Every `need()` call has to come before this comparison; a name added later would go
    // unreported.
    EXPECT_EQ(missing, std::vector<std::string>{});
    // The variants and frames the scene picks by name.
    for (const char* name : {"grass.1", "grass.2", "beacon.f1", "beacon.f2", "lantern_post.east", "lantern_post.f1"})
        EXPECT_NE(sprites.find(name), nullptr) << name;
}

}  // namespace
