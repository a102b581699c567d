// Whole frames of the sample adventure, in its own theme and font, on the recording canvas: on the screens a
// player meets first, no text is drawn over another one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "render/font.h"
#include "render/iso.h"
#include "tests/app/sample_session.h"
#include "tests/app/screen_fixture.h"
#include "tests/app/text_layout_checks.h"
#include "tests/app/text_layout_edges.h"
#include "tests/app/text_on_pixels.h"
#include "ui/colors.h"
#include "ui/hud/dash.h"

using qm::game::Screen;

namespace qm::test {
namespace {

class SampleTextLayout : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        game.emplace(makeGame(kSample));
        useSampleFont(g(), *canvas, font);
        drawn.glyphs = true;  // where each text's letters go
        ink = letterInkOf(font, std::string(QM_SOURCE_DIR) + "/assets/fonts");
    }
    LetterInk ink;
    Entity& npc(const std::string& instance) { return npcOf(g(), instance); }
    Entity& me() { return localEntity(g()); }
    void fightTobin() { test::fightTobin(g()); }
    // Two frames (the first starts what the state asks for, a bark or a tip), the second recorded; with
    // QM_TEXT_SHOTS set, the second is also saved there as `name`.png, to be looked at.
    // Every text keeps off the others and the corner rivets, keeps to its plate or box and reads on a plate,
    // on the very pixels the frame ends up as.
    std::vector<std::string> frame(const std::string& name) {
        g().render(*canvas);
        drawn.clear();
        g().render(*canvas);
        const Picture shot = pictureOf(*canvas);
        const char* folder = std::getenv("QM_TEXT_SHOTS");
        if (folder) {
            EXPECT_TRUE(canvas->saveScreenshot(std::string(folder) + "/" + name + ".png")) << SDL_GetError();
        }
        std::vector<std::string> faults = textsOverTexts(drawn);
        for (std::string& off : textsOffTheirPlates(drawn)) faults.push_back(std::move(off));
        for (std::string& off : edgeFaults(drawn, "")) faults.push_back(std::move(off));
        for (std::string& riveted : textsOnRivets(drawn)) faults.push_back(std::move(riveted));
        for (std::string& off : textsOffTheirShapes(drawn)) faults.push_back(std::move(off));
        for (std::string& over : bubblesOverBubbles(drawn)) faults.push_back(std::move(over));
        for (std::string& dim : textsReadingPoorly(drawn, shot, ink)) faults.push_back(std::move(dim));
        // The same frame at twice the scale, as a 1280x720 window draws it: its texts keep to their plates,
        // read on them, and nothing hides part of one there either.
        DrawRecorder big;
        big.glyphs = true;
        {
            Canvas twice(renderer, 640, 360, true);
            twice.recorder = &big;
            g().render(twice);
            big.clear();
            g().render(twice);
            twice.recorder = nullptr;
            for (std::string& dim : textsReadingPoorly(big, pictureOf(twice), ink))
                faults.push_back("1280x720: " + std::move(dim));
            if (folder) {
                EXPECT_TRUE(twice.saveScreenshot(std::string(folder) + "/" + name + "_1280.png")) << SDL_GetError();
            }
        }
        for (std::string& off : edgeFaults(big, "1280x720: ")) faults.push_back(std::move(off));
        for (std::string& off : textsOffTheirPlates(big)) faults.push_back("1280x720: " + std::move(off));
        return faults;
    }
    static std::vector<std::string> edgeFaults(const DrawRecorder& recorded, const std::string& size) {
        std::vector<std::string> faults;
        for (std::string& off : textsAcrossPlateEdges(recorded)) faults.push_back(size + off);
        for (std::string& off : textsPartlyCovered(recorded)) faults.push_back(size + off);
        return faults;
    }
};

TEST_F(SampleTextLayout, HeadingsAndTheChosenListRowStandOutInTheSamplesTheme) {
    const game::UiStyle sample = game::makeUiStyle(g().content, &font);
    EXPECT_GE(contrast(sample.frameDark, sample.frame), 4.5);  // "PAUSED" and the other headings
    drawn.clear();
    const Rect list{0, 0, 120, 60};
    game::drawList(*canvas, sample, list, {{"Knife", "", false, false}, {"Rope", "", false, false}},
                   drawerInput(50, 14), 0);
    int32_t marks = 0;
    for (const DrawRecord* r : drawn.of(DrawKind::Fill))
        if (r->rect.x == 2 && r->rect.w == 2) {  // the selected row's mark, then the hovered one's
            EXPECT_GE(contrast(r->color, sample.background), 3.0);
            ++marks;
        }
    EXPECT_EQ(marks, 2);
}

TEST_F(SampleTextLayout, TheHudInAndOutOfAFight) {
    g().autosaving.lastGoodAutosaveMs = 900;  // "Saved." beside the day tab with the place's name
    EXPECT_EQ(frame("hud"), std::vector<std::string>{});
    ASSERT_TRUE(drewText("Saved."));
    ASSERT_NE(drawn.findText("AP 3  RNG 6"), nullptr);
    // The armour readout keeps a pixel of its ground around it, off the lamps' plate above.
    for (size_t i = 0; i < drawn.records.size(); ++i) {
        const DrawRecord& arm = drawn.records[i];
        if (arm.kind != DrawKind::Text || !arm.text.starts_with("ARM ")) continue;
        const Rect around{arm.rect.x - 1, arm.rect.y - 1, arm.rect.w + 2, arm.rect.h + 2};
        for (size_t k = 0; k < i; ++k) {
            const Rect& f = drawn.records[k].rect;
            if (drawn.records[k].kind != DrawKind::Fill || f.y + f.h <= 360 - game::kHudStripHeight) continue;
            const bool ground = f.x <= arm.rect.x && f.y <= arm.rect.y && arm.rect.x + arm.rect.w <= f.x + f.w &&
                                arm.rect.y + arm.rect.h <= f.y + f.h;
            EXPECT_FALSE(!ground && around.x < f.x + f.w && f.x < around.x + around.w && around.y < f.y + f.h &&
                         f.y < around.y + around.h)
                << describe(arm) << " against (" << f.x << ", " << f.y << ", " << f.w << ", " << f.h << ")";
        }
    }

    fightTobin();
    g().hoveredTile = npc("tobin").pos;
    EXPECT_EQ(frame("hud_fight_aiming"), std::vector<std::string>{});
    g().hoveredTile.reset();
    EXPECT_EQ(frame("hud_fight"), std::vector<std::string>{});
    EXPECT_TRUE(drewText("YOUR TURN   ROUND 1"));

    // The rangefinder, opened while the fight's caption is still up: no caption, turn strip or banner over
    // its scope and header.
    g().hudDash.aimedShots = true;
    g().turnBanner.caption = "COMBAT";
    g().turnBanner.captionTime = 900;
    // The first bark, said just before the fight, would lie under the caption's band: it waits for the caption.
    ASSERT_FALSE(g().presentation.speechBubbles.empty());
    const std::string bark = g().presentation.speechBubbles.begin()->second.text;
    const auto barkShown = [&] {
        for (const std::string& t : drawn.texts())
            if (!t.empty() && bark.starts_with(t)) return true;
        return false;
    };
    EXPECT_EQ(frame("hud_fight_caption"), std::vector<std::string>{});
    ASSERT_TRUE(drewText("COMBAT"));
    EXPECT_FALSE(barkShown());
    g().turnBanner.caption.clear();  // its time is up
    EXPECT_EQ(frame("hud_fight_caption_gone"), std::vector<std::string>{});
    EXPECT_TRUE(barkShown());
    g().turnBanner.caption = "COMBAT";
    g().popups.rangefinderTarget = static_cast<int32_t>(npc("tobin").id);
    EXPECT_EQ(frame("rangefinder"), std::vector<std::string>{});
    EXPECT_TRUE(drewText("RANGEFINDER"));
    EXPECT_FALSE(drewText("COMBAT"));
    EXPECT_FALSE(drewText("YOUR TURN   ROUND 1"));
    EXPECT_FALSE(drewText("You"));  // the turn strip's box of the local player
}

// The first bark at the start and one said by a neighbour standing just below the player: neither bubble,
// with its shadow line and tail, covers the player's own figure.
TEST_F(SampleTextLayout, BarkBubblesKeepOffThePlayersFigure) {
    const auto bubbleOverMe = [&](const std::string& name) {
        frame(name);
        Rect body;
        for (const auto& f : g().presentation.characterFrames)
            if (f.entity == me().id) body = f.rect;
        EXPECT_GT(body.w, 0.0f) << name;
        const Vec2 a = worldToCanvas(*canvas, {body.x - g().presentation.camera.x, body.y - g().presentation.camera.y});
        const Vec2 b = worldToCanvas(
            *canvas, {body.x + body.w - g().presentation.camera.x, body.y + body.h - g().presentation.camera.y});
        int32_t bubbles = 0;
        for (const DrawRecord* r : drawn.of(DrawKind::Fill)) {
            if (r->color != game::rgba(236, 228, 206, 235) || r->rect.h <= 3) continue;  // a box, not its tail
            ++bubbles;
            const Rect& f = r->rect;
            EXPECT_FALSE(f.x < b.x && a.x < f.x + f.w && f.y < b.y && a.y < f.y + f.h + 3)
                << name << ": bubble at (" << f.x << ", " << f.y << ") on the player at (" << a.x << ", " << a.y
                << ")";
        }
        return bubbles;
    };
    EXPECT_GE(bubbleOverMe("bark_at_the_start"), 1);

    // Marra one tile south of the player, her bubble above her head in the player's middle.
    g().presentation.speechBubbles.clear();
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    Entity& marra = npc("marra");
    marra.pos = {me().pos.x + 1, me().pos.y + 1};
    // Wren off to the far end of the staithe, out of view: lifted clear of the player, the bubble would lie on
    // her, and go elsewhere.
    npc("wren").pos = {15, 0};
    g().presentation.speechBubbles[marra.id] = {"The lamp's been dark three nights and the boats won't come in.",
                                                g().world.tick, 0};
    EXPECT_GE(bubbleOverMe("bark_below_the_player"), 1);
}

// Beside Marra once she has given the key, by day and by night, while Old Pell says his piece: come up behind
// the player, his bubble lifted off the player's figure would land on Marra, or stand over her head, and
// read as hers: it goes under his own feet. In front of Wren it would sit on Wren, and under his feet it
// would run into the HUD strip: it is not drawn, and stays to expire as usual. Either way its tail and
// shadow line lie on no one's sprite.
TEST_F(SampleTextLayout, ABarkKeepsOffEveryOtherCharacter) {
    g().world.quests.push_back(QuestState{"light_the_lamp", "fetch_oil", {"fetch_oil"}, 0});
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    const Entity& marra = npc("marra");
    const Entity& wren = npc("wren");
    Entity& pell = npc("old_pell");
    const std::string bark = "Sixty years on this staithe and the lamp never went out three times in a month. Till now.";
    // The sprite names of whoever is on the map, the player's by the look's prefix.
    std::vector<std::string> figures{g().content.config.playerLook.sprite};
    for (const Entity& e : g().world.entities)
        if (const std::optional<NpcTemplate>& t = g().world.npcTemplateOf(g().content, e); t && !t->sprite.empty())
            figures.push_back(t->sprite);
    const auto isFigure = [&](const std::string& sprite) {
        return std::any_of(figures.begin(), figures.end(), [&](const std::string& f) {
            return sprite == f || sprite.starts_with(f + ".") || sprite.starts_with(f + "_");
        });
    };
    const int32_t perDay = g().content.config.ticksPerDay;
    const struct {
        const char* name;
        TilePos player;
        TilePos pell;
        bool drawn;
    } cases[] = {
        {"pell_behind_the_player", {marra.pos.x + 1, marra.pos.y + 1}, {marra.pos.x + 2, marra.pos.y + 2}, true},
        {"pell_in_front_of_wren", {marra.pos.x, marra.pos.y + 1}, {wren.pos.x + 1, wren.pos.y + 1}, false},
    };
    for (const auto& [when, clock] : {std::pair{"day", perDay / 10}, std::pair{"night", perDay * 6 / 10}}) {
        for (const auto& c : cases) {
            const std::string name = std::string(c.name) + "_" + when;
            g().world.clockOffset = static_cast<uint64_t>(clock);
            me().pos = c.player;
            pell.pos = c.pell;
            g().presentation.speechBubbles.clear();
            g().presentation.speechBubbles[pell.id] = {bark, g().world.tick, 0};
            EXPECT_EQ(frame(name), std::vector<std::string>{}) << name;
            // Pell's own figure is the one standing on his feet.
            const Vec2 at = g().entityScreenPos(pell);
            const Vec2 feet =
                worldToCanvas(*canvas, {at.x - g().presentation.camera.x, at.y - g().presentation.camera.y});
            const auto bubble = std::find_if(drawn.records.begin(), drawn.records.end(), [](const DrawRecord& r) {
                return r.kind == DrawKind::Fill && r.color == game::rgba(236, 228, 206, 235) && r.rect.h > 3;
            });
            EXPECT_EQ(bubble != drawn.records.end(), c.drawn) << name;
            if (bubble != drawn.records.end()) {
                EXPECT_GT(bubble->rect.y, feet.y) << name;
            }
            EXPECT_TRUE(g().presentation.speechBubbles.contains(pell.id)) << name;
            std::size_t others = 0;
            for (const DrawRecord* sprite : drawn.of(DrawKind::Sprite)) {
                const Rect& r = sprite->rect;
                if (!isFigure(sprite->sprite)) continue;
                if (r.x <= feet.x && feet.x <= r.x + r.w && r.y <= feet.y && feet.y <= r.y + r.h) continue;
                ++others;
                for (const DrawRecord* fill : drawn.of(DrawKind::Fill))
                    EXPECT_FALSE(fill->color == game::rgba(236, 228, 206, 235) && crosses(fill->rect, r))
                        << name << ": the bubble's " << describe(fill->rect) << " on " << sprite->sprite << " at "
                        << describe(r);
            }
            EXPECT_GE(others, 3u) << name;  // the player, Marra and Wren at least
        }
    }
}

// The pointer's hint over a passing remark: the hint stays and the bubble waits until they are apart.
TEST_F(SampleTextLayout, APassingRemarkGivesWayToThePointersHint) {
    g().presentation.speechBubbles.clear();
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    Entity& marra = npc("marra");
    g().presentation.speechBubbles[marra.id] = {"My knees say rain. My knees are always right.", g().world.tick, 0};
    const auto bubbleBox = [&]() -> const DrawRecord* {
        for (const DrawRecord* r : drawn.of(DrawKind::Fill))
            if (r->color == game::rgba(236, 228, 206, 235) && r->rect.h > 3) return r;
        return nullptr;
    };
    EXPECT_EQ(frame("remark_alone"), std::vector<std::string>{});
    const DrawRecord* box = bubbleBox();
    ASSERT_NE(box, nullptr);
    // The pointer just above the bubble's middle, on Marra's tile: its hint box lands on the bubble's lines.
    g().hoveredTile = marra.pos;
    g().pointer.pendingClick.x = box->rect.x + 20;
    g().pointer.pendingClick.y = box->rect.y - 8;
    EXPECT_EQ(frame("remark_under_the_hint"), std::vector<std::string>{});
    bool hinted = false;
    for (const std::string& t : drawn.texts()) hinted = hinted || t.find("Marra") != std::string::npos;
    EXPECT_TRUE(hinted);
    EXPECT_EQ(bubbleBox(), nullptr);
    // The pointer gone from the world: the remark shows again.
    g().hoveredTile.reset();
    EXPECT_EQ(frame("remark_again"), std::vector<std::string>{});
    EXPECT_NE(bubbleBox(), nullptr);
}

// A ship fight or a table starting while the pointer rests on an NPC: the world's tile is behind the screen
// now, and the dash offers no shot at whoever stands there.
TEST_F(SampleTextLayout, ABusyWorldForgetsTheTileUnderAStillPointer) {
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    Entity& tobin = npc("tobin");
    const auto hitChanceShown = [&] {
        for (const std::string& t : drawn.texts())
            if (t.find("% ") != std::string::npos && t.find("Tobin") != std::string::npos) return true;
        return false;
    };
    for (const char* screen : {"ship fight", "table"}) {
        g().world.shipBattle.reset();
        g().world.table.reset();
        g().hoveredTile = tobin.pos;
        frame("pointer_on_tobin");
        ASSERT_TRUE(hitChanceShown()) << screen;
        if (std::string(screen) == "ship fight") {
            ShipBattle fight;
            fight.ship = "black_eel";
            fight.hull = 20;
            g().world.shipBattle = fight;
        } else {
            TableGame seat;
            seat.table = "tobin_bones";
            seat.player = g().coop.localPlayer;
            g().world.table = seat;
        }
        frame(std::string("pointer_on_tobin_") + screen);
        EXPECT_FALSE(g().hoveredTile.has_value()) << screen;
        EXPECT_FALSE(hitChanceShown()) << screen;
    }
}

// Six order buttons (three bets and the loaded bones' three) with a refusal and a full log.
TEST_F(SampleTextLayout, TheDiceTableWithTheLoadedBones) {
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    me().inventory->items.push_back({"loaded_bones", 1});
    TableGame seat;
    seat.table = "tobin_bones";
    seat.player = g().coop.localPlayer;
    seat.lastStake = 1;
    seat.die1 = 3;
    seat.die2 = 5;
    seat.hands = 2;
    seat.lastNet = -2;
    seat.log = {"You call LOW. Three and five: eight.", "Tobin takes your water.",
                "You call HIGH. Six and six: twelve.", "Tobin pays out, grinning."};
    g().world.table = seat;
    EXPECT_EQ(frame("dice_table"), std::vector<std::string>{});
    EXPECT_TRUE(drewText("6 YOUR DICE: HIGH 8-12"));
    EXPECT_TRUE(drewText("GET UP"));
}

TEST_F(SampleTextLayout, ThePapersWithPointsToSpend) {
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    me().sheet->skillPoints = 3;
    g().papers.pendingRaises[g().content.stats.skills.front().id] = 1;
    g().panels.papersOpen = true;
    EXPECT_EQ(frame("papers_points"), std::vector<std::string>{});
    EXPECT_TRUE(drewText("Keep"));
    EXPECT_TRUE(drewText("Points 2"));
    EXPECT_TRUE(drewText(g().content.config.ui.moneyName.empty() ? "Water" : g().content.config.ui.moneyName));
    // The Keep, - and + labels (and their shadows) stand wholly on their buttons: the smallest opaque fill
    // drawn before a label under its first pixel (the button's face; a bevel's shading is not one) holds all of it.
    int32_t labels = 0;
    for (std::size_t i = 0; i < drawn.records.size(); ++i) {
        const DrawRecord& t = drawn.records[i];
        if (t.kind != DrawKind::Text || (t.text != "Keep" && t.text != "-" && t.text != "+")) continue;
        ++labels;
        const DrawRecord* box = nullptr;
        for (std::size_t j = 0; j < i; ++j) {
            const DrawRecord& f = drawn.records[j];
            if (f.kind != DrawKind::Fill || f.color.a() != 255 || t.rect.x < f.rect.x || t.rect.x >= f.rect.x + f.rect.w ||
                t.rect.y < f.rect.y || t.rect.y >= f.rect.y + f.rect.h)
                continue;
            if (box == nullptr || f.rect.w * f.rect.h < box->rect.w * box->rect.h) box = &f;
        }
        ASSERT_NE(box, nullptr) << t.text;
        EXPECT_LE(box->rect.y, t.rect.y) << t.text << " at " << t.rect.y;
        EXPECT_GE(box->rect.y + box->rect.h, t.rect.y + t.rect.h) << t.text << " at " << t.rect.y;
    }
    EXPECT_GE(labels, 4);
}

// The journal on a quest being tracked and the perk chooser with its two cards, one to take and one that
// waits for a level: the quest's title and the cards' feet keep off the corner rivets.
TEST_F(SampleTextLayout, TheJournalOnATrackedQuestAndThePerkChooser) {
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    g().world.quests.push_back(QuestState{"light_the_lamp", "fetch_oil", {"fetch_oil"}, 0});
    g().journal.trackedQuest = "light_the_lamp";
    game::openPanel(g().panels, game::PanelFlag::Journal);
    EXPECT_EQ(frame("journal_tracked"), std::vector<std::string>{});
    EXPECT_TRUE(drewText("TRACKING"));
    EXPECT_TRUE(drewText(g().content.findQuest("light_the_lamp")->title));
    game::closePanel(g().panels, game::PanelFlag::Journal);

    ASSERT_EQ(g().content.perks.size(), 2u);
    me().sheet->perkPicks = 1;
    game::openPanel(g().panels, game::PanelFlag::PerkChooser);
    EXPECT_EQ(frame("perk_chooser"), std::vector<std::string>{});
    for (const char* foot : {"Click to take", "Lvl 2", "0/1", "0/2"}) EXPECT_TRUE(drewText(foot)) << foot;
}

TEST_F(SampleTextLayout, TheSurveyMapWithATrackedQuest) {
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    g().world.quests.push_back(QuestState{"light_the_lamp", "fetch_oil", {"fetch_oil"}, 0});
    g().journal.trackedQuest = "light_the_lamp";
    g().world.onWorldMap = true;
    EXPECT_EQ(frame("survey_map_tracked"), std::vector<std::string>{});
    EXPECT_TRUE(drewText("> Cross the causeway east to the old pumphouse"));
    const std::vector<std::string> texts = drawn.texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("Square "); }));
}

// The day tab's text lies on its plate and reads on it; spent action points look plainly unlike the ones
// left, whatever the theme's colours.
TEST_F(SampleTextLayout, TheDayTabAndTheActionPointLamps) {
    const game::UiStyle sample = game::makeUiStyle(g().content, &font);
    frame("hud_day_tab");
    const auto plateAt = [&](float x) -> const DrawRecord* {
        for (const DrawRecord* r : drawn.of(DrawKind::Fill))
            if (r->rect.x == x && r->rect.h == 12 && r->color == sample.frame) return r;
        return nullptr;
    };
    const DrawRecord* plate = plateAt(12);
    ASSERT_NE(plate, nullptr);
    const DrawRecord* day = nullptr;
    for (const DrawRecord* r : drawn.of(DrawKind::Text))
        if (r->rect.x == 19) day = r;
    ASSERT_NE(day, nullptr);
    EXPECT_GE(day->rect.y, plate->rect.y) << day->text;
    EXPECT_LE(day->rect.y + day->rect.h, plate->rect.y + plate->rect.h) << day->text;
    EXPECT_GE(contrast(day->color, plate->color), 4.5);

    // What the centre of a 6-px lamp at (x, y) shows: the last fill over it.
    const auto lampCentre = [](const DrawRecorder& recorder, float x, float y) {
        Color c;
        for (const DrawRecord* r : recorder.of(DrawKind::Fill))
            if (r->rect.x <= x + 3 && x + 3 < r->rect.x + r->rect.w && r->rect.y <= y + 3 &&
                y + 3 < r->rect.y + r->rect.h)
                c = r->color;
        return c;
    };
    fightTobin();
    me().combat->ap = 2;
    frame("hud_fight_ap_spent");
    const float T = 360.0f - game::kHudStripHeight;
    EXPECT_GE(contrast(lampCentre(drawn, 514, T + 13), lampCentre(drawn, 514 + 8 * 3, T + 13)), 3.0);

    // Authors' themes: frameDark unset (frame at 45 %), a light brass frame, an accent as dark as a well.
    const struct {
        const char* name;
        Color frame, frameDark, accent;
    } themes[] = {
        {"sample", sample.frame, sample.frameDark, sample.checkTag},
        {"no frameDark", game::rgb(0x5A4A3A), scaleColor(game::rgb(0x5A4A3A), 45), game::rgb(0x9FD36A)},
        {"light brass", game::rgb(0xB08D57), scaleColor(game::rgb(0xB08D57), 45), game::rgb(0xF0E0A0)},
        {"dark accent", game::rgb(0xC8C8D0), game::rgb(0x303038), game::rgb(0x402010)},
    };
    for (const auto& t : themes) {
        DrawRecorder lit, unlit;
        canvas->recorder = &lit;
        game::drawPip(*canvas, 0, 0, true, t.accent, scaleColor(t.frameDark, 130));
        canvas->recorder = &unlit;
        game::drawPip(*canvas, 0, 0, false, t.accent, scaleColor(t.frameDark, 130));
        canvas->recorder = &drawn;
        EXPECT_GE(contrast(lampCentre(lit, 0, 0), lampCentre(unlit, 0, 0)), 3.0) << t.name;
        game::UiStyle style = sample;
        style.frame = t.frame;
        style.frameDark = t.frameDark;
        // Never less legible than the frame at 35 % every theme had before.
        EXPECT_GE(contrast(game::plateTextColor(style), t.frame), contrast(scaleColor(t.frame, 35), t.frame)) << t.name;
    }
}

// The day tab stands above the strip, left of the dash's raised tab: a click anywhere on it, its right end
// too, opens the directory and walks the player nowhere.
TEST_F(SampleTextLayout, AClickOnTheDayTabOpensTheDirectory) {
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    g().content.worldMap.directory = true;
    frame("hud_day_tab_click");
    const DrawRecord* day = nullptr;
    for (const DrawRecord* t : drawn.of(DrawKind::Text))
        if (t->text.find("DAY 1") != std::string::npos) day = t;
    ASSERT_NE(day, nullptr);
    const float T = 360.0f - game::kHudStripHeight;
    for (const Vec2 at : {Vec2{12, T - 11}, Vec2{day->rect.x + 2, day->rect.y + 2},
                          Vec2{day->rect.x + day->rect.w + 5, T - 1}}) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        g().panels.directoryOpen = false;
        me().path.clear();
        EXPECT_TRUE(g().clickWorld(at, std::nullopt).ok);
        g().render(*canvas);
        EXPECT_TRUE(g().panels.directoryOpen);
        EXPECT_TRUE(me().path.empty());
    }
}

// The quest's last words come on the story card while the standing and achievement toasts arrive: the toasts
// go on under the card, and without one they keep their corner.
TEST_F(SampleTextLayout, ToastsAtTheQuestsEndStayOffTheStoryCard) {
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    const Color standing{0xFF78DC96u}, achieved{0xFF5AC8FFu};
    const auto toasts = [&] {
        g().banners.clear();
        g().banners.push_back(game::Banner{"STAITHE FOLK liked that. +25. Eel fishers, net menders and one "
                                           "lamp-keeper, on a boardwalk at the edge of the fen.",
                                           standing, 0, 25});
        g().banners.push_back(game::Banner{"ACHIEVEMENT: Keeper of the Light", achieved, 0, 1000});
    };
    // The toasts' lines as drawn.
    const auto toastLines = [&] {
        std::vector<const DrawRecord*> lines;
        for (const DrawRecord* r : drawn.of(DrawKind::Text))
            if (r->color == standing || r->color == achieved) lines.push_back(r);
        return lines;
    };
    const auto crosses = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    toasts();
    g().popups.readerDoc = game::ReaderDoc{"Wicker Staithe",
                                    "The wind off the water finds every gap in your coat. The beacon's glass is "
                                    "black.\n\nYou pour the oil, trim the wick and strike a light. The beacon "
                                    "catches with a soft cough and throws its light out over the water.\n\nOut on "
                                    "the shoals, one eel-boat lantern blinks back. Then another."};
    EXPECT_EQ(frame("story_card_toasts"), std::vector<std::string>{});
    const Rect card = g().popups.readerRect;
    ASSERT_GT(card.h, 0.0f);
    ASSERT_TRUE(drewText("Wicker Staithe"));
    std::vector<const DrawRecord*> lines = toastLines();
    ASSERT_EQ(lines.size(), 3u);
    for (const DrawRecord* line : lines) {
        EXPECT_FALSE(crosses(line->rect, card)) << line->text;
        EXPECT_GE(line->rect.x + line->rect.w, 600.0f) << line->text;  // still right-aligned in the corner
    }
    const float underCard = lines.back()->rect.y;

    // No card: back in the corner under the objective box.
    g().popups.readerDoc.reset();
    toasts();
    EXPECT_EQ(frame("toasts_alone"), std::vector<std::string>{});
    EXPECT_EQ(g().popups.readerRect.h, 0.0f);
    lines = toastLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_LT(lines.back()->rect.y, underCard);
    EXPECT_LT(lines.front()->rect.y, 40.0f);
}

// Each of the sample's intro cards as the player reads it, its text typed out in full.
TEST_F(SampleTextLayout, TheIntroCards) {
    const std::vector<IntroCard>& cards = g().content.config.intro;
    ASSERT_GE(cards.size(), 2u);
    g().startIntro(Screen::Playing, false);
    for (size_t i = 0; i < cards.size(); ++i) {
        g().intro.introCard = static_cast<int32_t>(i);
        // The card has been up long enough to be typed out whole.
        g().intro.introClockCard = g().intro.introCard;
        g().intro.introCardStart = 0;
        g().capture.frozenClock = 600000;
        const std::string name = "intro_" + std::to_string(i);
        EXPECT_EQ(frame(name), std::vector<std::string>{}) << name;
        // Every word of the card is drawn: nothing of it runs off the screen or is left out.
        std::string drawnWords;
        for (const DrawRecord* r : drawn.of(DrawKind::Text)) {
            EXPECT_GE(r->rect.x, 0.0f) << r->text;
            EXPECT_LE(r->rect.x + r->rect.w, 640.0f) << r->text;
            drawnWords += r->text + " ";
        }
        std::istringstream words(cards[i].text);
        for (std::string word; words >> word;) EXPECT_NE(drawnWords.find(word), std::string::npos) << name << ": " << word;
    }
}

// The ferry trip's lines: Wren's as it reaches the log, the bell's as its card.
TEST_F(SampleTextLayout, TheFerryTripsLines) {
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    std::string castOff;
    for (const DialogueNode& node : g().content.dialogues.at("wren").nodes)
        for (const DialogueChoice& choice : node.choices)
            if (choice.effects.travel && choice.effects.travel->map == "ferry") castOff = choice.effects.log;
    ASSERT_FALSE(castOff.empty());
    g().logLine(castOff);
    EXPECT_EQ(frame("ferry_cast_off"), std::vector<std::string>{});
    const ObjectTemplate& bell = g().content.objects.at("ferry_bell");
    ASSERT_TRUE(bell.sign.has_value());
    for (const SignLine& line : bell.sign->lines) {
        g().popups.readerDoc = game::ReaderDoc{bell.name, line.text};
        EXPECT_EQ(frame("ferry_bell"), std::vector<std::string>{}) << line.text;
        EXPECT_TRUE(drewText(bell.name));
    }
}

TEST_F(SampleTextLayout, TheMenusAndPanels) {
    const struct {
        const char* name;
        std::function<void()> open;
        const char* shows;
    } screens[] = {
        {"title", [&] { g().screen = Screen::MainMenu; }, "TWK STUDIO"},
        {"settings_from_title", [&] { g().openSettings(); }, "SETTINGS"},
        {"achievements_from_title", [&] {
             g().achievementsScreen.achievementsFromMenu = true;
             g().screen = Screen::Achievements;
         }, "ACHIEVEMENTS"},
        {"creation_who_you_are", [&] { g().resetCharacterCreation(); g().screen = Screen::CharacterCreation; },
         "WHO YOU ARE"},
        {"creation_attributes", [&] { g().creation.creationIdentityDone = true; }, "ATTRIBUTES"},
        {"pause_menu", [&] {
             g().screen = Screen::Playing;
             g().togglePause();
             g().menus.menuMessage = "Tips are back.";
         }, "PAUSED"},
        // Over the world held still under the page from its second frame on.
        {"settings_from_pause", [&] { g().openSettings(); }, "SETTINGS"},
        {"achievements_from_pause", [&] {
             g().achievementsScreen.achievementsFromMenu = false;
             g().screen = Screen::Achievements;
         }, "ACHIEVEMENTS"},
        {"directory", [&] { g().screen = Screen::Playing; g().panels.directoryOpen = true; }, "YOU ARE HERE"},
        {"papers", [&] { g().panels.directoryOpen = false; g().panels.papersOpen = true; }, "PAPERS"},
        {"survey_map", [&] { g().panels.papersOpen = false; g().world.onWorldMap = true; }, "The Saltreed Fen"},
    };
    // A bark is drawn with the world, under every panel and menu: none here.
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    for (const auto& s : screens) {
        s.open();
        EXPECT_EQ(frame(s.name), std::vector<std::string>{}) << s.name;
        EXPECT_TRUE(drewText(s.shows)) << s.name;
    }
}

// The panels a player opens around the staithe, each with its corners' rivets: the trade, the papers with
// a standing and without points, the talk history and the day's papers running past their boxes, the
// pause menu in a fight, a ship fight at long range, the pumphouse's locker full and taken empty, and the
// ferry's cabin.
TEST_F(SampleTextLayout, ThePanelsOfTheStaithe) {
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    const auto expectClean = [&](const std::string& name) { EXPECT_EQ(frame(name), std::vector<std::string>{}) << name; };

    g().world.trade = Trade{g().coop.localPlayer, npc("tobin").id};
    expectClean("trade");
    g().world.trade.reset();

    for (const game::PanelFlag panel : {game::PanelFlag::Inventory, game::PanelFlag::Journal}) {
        game::openPanel(g().panels, panel);
        expectClean(std::string(game::panelRow(panel).name));
        game::closePanel(g().panels, panel);
    }

    g().world.setReputation(g().content, "staithe_folk", 3);
    g().panels.papersOpen = true;
    expectClean("papers_standing");
    g().panels.papersOpen = false;

    for (int32_t i = 0; i < 30; ++i) {
        if (i % 6 == 0) g().talkFeed.talkHistory.push_back({"", "Marra Venn", true, false});
        g().talkFeed.talkHistory.push_back({i % 2 ? "You" : "Marra Venn",
                                   "The lamp's been dark three nights and the boats won't come in, line " +
                                       std::to_string(i) + ".",
                                   false, i % 2 == 1});
    }
    g().panels.historyOpen = true;
    expectClean("talk_history");
    EXPECT_TRUE(drewText("Wheel: further back"));
    g().panels.historyOpen = false;

    Papers issue;
    issue.day = 3;
    for (int32_t i = 0; i < 12; ++i)
        issue.lines.push_back({i < 6 ? "THE STAITHE" : "THE FEN",
                               "Eel prices hold at the jetty; the reed cutters say the water is rising again, "
                               "and the lamp-keeper's apprentice was seen on the causeway at dusk."});
    g().world.papers.push_back(issue);
    g().panels.dayPapersOpen = true;
    expectClean("day_papers");
    EXPECT_TRUE(drewText("Wheel: more"));
    g().panels.dayPapersOpen = false;

    fightTobin();
    g().togglePause();
    expectClean("pause_menu_fight");
    for (const char* greyed : {"Quicksave: not in a fight", "Quickload: no quicksave yet"}) {
        const DrawRecord* label = drawn.findText(greyed);
        ASSERT_NE(label, nullptr) << greyed;
        // Centred in its 200 x 20 row as the live buttons' labels are.
        const float x0 = (640.0f - 240.0f) / 2.0f, y0 = (360.0f - 268.0f) / 2.0f;
        EXPECT_NEAR(label->rect.x + label->rect.w / 2.0f, x0 + 20.0f + 100.0f, 1.0f) << greyed;
        EXPECT_EQ(std::fmod(label->rect.y - (y0 + 26.0f), 24.0f), (20.0f - 10.0f) / 2.0f) << greyed;
    }
    g().togglePause();
    g().world.battle.reset();

    ShipBattle fight;
    fight.ship = "black_eel";
    fight.hull = 20;
    fight.engines = 8;
    fight.guns = 8;
    fight.log = {"A low black boat slides out of the reeds.", "Their swivel gun barks.", "You trim the pole."};
    g().world.shipBattle = fight;
    expectClean("ship_fight");
    const DrawRecord* guns = nullptr;
    for (const DrawRecord* r : drawn.of(DrawKind::Text))
        if (r->text.starts_with("Their guns: ")) guns = r;
    ASSERT_NE(guns, nullptr);
    // The line keeps off both ships (the sprites drawn on the sea, after its band) and the sea itself.
    const Rect& line = guns->rect;
    bool onTheSea = false;
    int32_t ships = 0;
    for (const DrawRecord& piece : drawn.records) {
        if (piece.kind == DrawKind::Fill && piece.rect == Rect{20, 26, 600, 64}) onTheSea = true;
        if (!onTheSea || piece.kind != DrawKind::Sprite) continue;
        ++ships;
        const Rect& r = piece.rect;
        EXPECT_FALSE(line.x < r.x + r.w && r.x < line.x + line.w && line.y < r.y + r.h && r.y < line.y + line.h)
            << describe(*guns) << " on a ship at (" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
    }
    EXPECT_GE(ships, 2);
    EXPECT_GE(line.y, 90.0f);
    g().world.shipBattle.reset();

    // The pumphouse's oil locker, open beside the player: full, then taken empty.
    ASSERT_EQ(g().world.enterMap(g().content, "pumphouse", "player_start"), std::nullopt);
    const MapDoc* pumphouse = g().content.findMap("pumphouse");
    ASSERT_NE(pumphouse, nullptr);
    for (const ObjectPlacement& placement : pumphouse->objects) {
        if (placement.id != "oil_locker") continue;
        me().pos = {placement.pos.x - 1, placement.pos.y};
        g().world.setObjectOpen("pumphouse", placement, true);
        g().popups.openContainer = placement.id;
        expectClean("locker");
        EXPECT_TRUE(drewText("Cask of lamp oil"));
        g().world.objectState(&g().content, "pumphouse", placement).contents = std::vector<ItemStack>{};
        expectClean("locker_emptied");
        EXPECT_TRUE(drewText("Nothing else in it."));
    }
    g().popups.openContainer.clear();

    ASSERT_EQ(g().world.enterMap(g().content, "ferry_cabin", "hatch"), std::nullopt);
    expectClean("ferry_cabin");
    const std::vector<std::string> texts = drawn.texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("FERRY CABIN") != std::string::npos; }));
}

// Each kind of job half done, as `--show job=KIND` shows it (the hold is the kind without a name).
TEST_F(SampleTextLayout, EveryKindOfJob) {
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    for (const char* kind :
         {"weld", "bolts", "wires", "fire", "valves", "pick", "crush", "dig", "dice", "whistle", "code", ""}) {
        g().showTestJob(kind);
        const std::string name = std::string("job_") + (*kind ? kind : "hold");
        EXPECT_EQ(frame(name), std::vector<std::string>{}) << name;
        EXPECT_TRUE(drewText(std::string("Test: ") + kind)) << name;
    }
}

TEST_F(SampleTextLayout, AConversationWithItsNumberedReplies) {
    Conversation talk;
    talk.player = g().coop.localPlayer;
    talk.npc = npc("marra").id;
    talk.dialogue = "marra";
    talk.node = g().content.dialogues.at("marra").start;
    g().world.conversation = talk;
    const game::UiStyle sample = game::makeUiStyle(g().content, &font);
    // Each reply's number stands wholly on its chip: dark on a bright chip, light on a dim one.
    const auto expectChips = [&](const std::string& name) {
        int32_t numbered = 0;
        for (int32_t n = 1; n <= 9; ++n) {
            const DrawRecord* digit = drawn.findText(std::to_string(n));
            if (digit == nullptr) continue;
            ++numbered;
            const DrawRecord* chip = nullptr;
            for (const DrawRecord* r : drawn.of(DrawKind::Fill))
                if (r->rect.x == 36 && r->rect.w == 14 && r->rect.y == digit->rect.y) chip = r;
            ASSERT_NE(chip, nullptr) << name << " " << n;
            EXPECT_EQ(chip->rect.h, digit->rect.h) << name << " " << n;
            const bool bright = contrast(chip->color, withAlpha(sample.background, 255)) >
                                contrast(chip->color, sample.text);
            EXPECT_EQ(digit->color, bright ? withAlpha(sample.background, 255) : sample.text) << name << " " << n;
            if (bright) {
                EXPECT_GE(contrast(withAlpha(digit->color, 255), chip->color), 4.5) << name << " " << n;
            }
        }
        EXPECT_GE(numbered, 2) << name;
    };
    EXPECT_EQ(frame("conversation"), std::vector<std::string>{});
    expectChips("conversation");
    // The bottom strip's water line and hint stand whole on their one-line boxes.
    for (const DrawRecord* t : drawn.of(DrawKind::Text)) {
        if (!t->text.starts_with(sample.moneyName + " ") && !t->text.ends_with(": what's been said")) continue;
        const bool boxed = std::any_of(drawn.records.begin(), drawn.records.end(), [&](const DrawRecord& f) {
            return f.kind == DrawKind::Fill && f.rect.h < 2 * t->rect.h && f.rect.x <= t->rect.x &&
                   f.rect.y <= t->rect.y && t->rect.x + t->rect.w <= f.rect.x + f.rect.w &&
                   t->rect.y + t->rect.h <= f.rect.y + f.rect.h;
        });
        EXPECT_TRUE(boxed) << describe(*t);
    }

    // The pointer on the first reply: its chip lights.
    const DrawRecord* reply = nullptr;
    for (const DrawRecord* r : drawn.of(DrawKind::Text))
        if (r->rect.x == 56 && reply == nullptr) reply = r;
    ASSERT_NE(reply, nullptr);
    g().pointer.pendingClick.x = reply->rect.x + 4;
    g().pointer.pendingClick.y = reply->rect.y + 2;
    EXPECT_EQ(frame("conversation_hovered"), std::vector<std::string>{});
    expectChips("conversation_hovered");
    const DrawRecord* one = drawn.findText("1");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->color, withAlpha(sample.background, 255));
}

// The player between Old Pell and Hessa as both speak: each bubble keeps off the player's figure and off
// the other bubble, and both are drawn.
TEST_F(SampleTextLayout, TwoTalkersBarkingBesideThePlayer) {
    g().presentation.speechBubbles.clear();
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    Entity& pell = npc("old_pell");
    Entity& hessa = npc("hessa");
    me().pos = {pell.pos.x + 1, pell.pos.y};
    for (Entity* talker : {&pell, &hessa}) {
        const std::optional<NpcTemplate>& said = g().world.npcTemplateOf(g().content, *talker);
        ASSERT_TRUE(said && !said->barks.empty());
        g().presentation.speechBubbles[talker->id] = {said->barks.front(), g().world.tick, 0};
    }
    EXPECT_EQ(frame("two_talkers_beside_the_player"), std::vector<std::string>{});
    std::size_t bubbles = 0;
    for (const DrawRecord* r : drawn.of(DrawKind::Fill))
        bubbles += r->color == game::rgba(236, 228, 206, 235) && r->rect.h > 3 ? 1 : 0;
    EXPECT_EQ(bubbles, 2u);
}

// The chart as the party charts the fen, with the lamp's quest tracked: the tracker keeps all its rows and
// every text of the chart stays in sight, and each place's and region's name stands wholly on its plate.
TEST_F(SampleTextLayout, TheSurveyMapAtEachChartingStateWithATrackedQuest) {
    g().exchanges.nextAmbientBarkTick = UINT64_MAX;
    g().world.quests.push_back(QuestState{"light_the_lamp", "fetch_oil", {"fetch_oil"}, 0});
    g().journal.trackedQuest = "light_the_lamp";
    g().world.onWorldMap = true;
    const WorldMapDoc& survey = g().content.worldMap;
    const TilePos centre{(survey.regions.front().from.x + survey.regions.front().to.x) / 2,
                         (survey.regions.front().from.y + survey.regions.front().to.y) / 2};
    const SurveyLocation* gullStone = survey.findLocation("gull_stone");
    ASSERT_NE(gullStone, nullptr);
    ASSERT_TRUE(survey.start);
    const TilePos start = *survey.start;
    // The places' names and the regions': each is written on a plate of its own.
    const auto placeNamed = [&](const std::string& name) {
        return std::any_of(survey.locations.begin(), survey.locations.end(),
                           [&](const SurveyLocation& place) { return place.name == name; }) ||
               std::any_of(survey.regions.begin(), survey.regions.end(),
                           [&](const SurveyRegion& region) { return region.name == name; });
    };
    const int32_t sight = survey.sightRadius;
    // One place without a map of its own, so that a dimmed name is read too.
    for (SurveyLocation& place : g().content.worldMap.locations)
        if (place.id == "old_pumphouse") place.map.clear();
    const struct {
        const char* name;
        std::vector<TilePos> seen;  // the party's sightings in order, the last where it stands
        int32_t radius;
    } states[] = {
        {"survey_nothing_charted", {}, sight},
        {"survey_the_staithe_charted", {start}, sight},
        {"survey_the_fens_centre_charted", {start, centre}, sight},
        {"survey_at_the_gull_stone", {start, centre, gullStone->pos}, sight},
        {"survey_all_charted", {start}, 99},  // back home with the whole fen seen
        // A cell south of the Gull Stone: the party's marker on the line its name is written on.
        {"survey_under_the_gull_stone", {start, centre, {gullStone->pos.x, gullStone->pos.y + 1}}, sight},
    };
    for (const auto& state : states) {
        g().world.charted.clear();
        g().world.worldPos = start;
        for (const TilePos& at : state.seen) {
            g().world.chartAround(survey, at, state.radius);
            g().world.worldPos = at;
        }
        EXPECT_EQ(frame(state.name), std::vector<std::string>{}) << state.name;
        const std::optional<game::ObjectiveBox> box = g().layoutObjectiveBox(*canvas, font);
        ASSERT_TRUE(box) << state.name;
        for (const std::string& row : box->titleLines) EXPECT_TRUE(drewText(row)) << state.name << ": " << row;
        for (const QuestCheckItem& step : box->steps) EXPECT_TRUE(drewText(step.label)) << state.name << ": " << step.label;
        std::size_t names = 0;
        for (std::size_t i = 0; i < drawn.records.size(); ++i) {
            const DrawRecord& text = drawn.records[i];
            if (text.kind != DrawKind::Text || !placeNamed(text.text)) continue;
            ++names;
            std::size_t k = i;
            while (k > 0 && drawn.records[k - 1].kind == DrawKind::Glyph) --k;
            ASSERT_GT(k, 0u);
            const Rect& plate = drawn.records[k - 1].rect;
            const auto off = std::find_if(drawn.records.begin() + static_cast<std::ptrdiff_t>(k),
                                          drawn.records.begin() + static_cast<std::ptrdiff_t>(i),
                                          [&](const DrawRecord& letter) { return !holds(plate, letter.rect); });
            EXPECT_TRUE(off == drawn.records.begin() + static_cast<std::ptrdiff_t>(i))
                << state.name << ": a letter of " << describe(text) << " at " << describe(off->rect)
                << " off its plate " << describe(plate);
            // Opaque, whatever lies under it, and the name (dimmed or not) reads on it.
            const Color plateColor = drawn.records[k - 1].color;
            EXPECT_EQ(plateColor.a(), 255) << state.name << ": the plate of " << describe(text);
            const double a = text.color.a() / 255.0;
            const auto seen = [&](uint8_t ink, uint8_t under) {
                return static_cast<uint32_t>(std::lround(ink * a + under * (1 - a)));
            };
            const Color ink = game::rgba(seen(text.color.r(), plateColor.r()), seen(text.color.g(), plateColor.g()),
                                         seen(text.color.b(), plateColor.b()));
            EXPECT_GE(contrast(ink, plateColor), 4.5) << state.name << ": " << describe(text);
        }
        EXPECT_GE(names, 1u) << state.name;
    }
}

}  // namespace
}  // namespace qm::test
