// Whole frames of the sample adventure, in its own theme and font, on the recording canvas: on the screens a
// player meets first, no text is drawn over another one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "render/font.h"
#include "tests/app/sample_session.h"
#include "tests/app/screen_fixture.h"
#include "tests/app/text_layout_checks.h"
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
    }
    Entity& npc(const std::string& instance) { return npcOf(g(), instance); }
    Entity& me() { return localEntity(g()); }
    void fightTobin() { test::fightTobin(g()); }
    // Two frames (the first starts what the state asks for, a bark or a tip), the second recorded; with
    // QM_TEXT_SHOTS set, the second is also saved there as `name`.png, to be looked at.
    // `plates` adds the check that every text keeps to its plate or box and reads on a plate.
    std::vector<std::string> frame(const std::string& name, bool plates = true) {
        g().render(*canvas);
        drawn.clear();
        g().render(*canvas);
        if (const char* folder = std::getenv("QM_TEXT_SHOTS")) {
            EXPECT_TRUE(canvas->saveScreenshot(std::string(folder) + "/" + name + ".png")) << SDL_GetError();
        }
        std::vector<std::string> faults = textsOverTexts(drawn);
        if (plates)
            for (std::string& off : textsOffTheirPlates(drawn)) faults.push_back(std::move(off));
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
    g().lastGoodAutosaveMs = 900;  // "Saved." beside the day tab with the place's name
    EXPECT_EQ(frame("hud"), std::vector<std::string>{});
    ASSERT_TRUE(drewText("Saved."));
    ASSERT_NE(drawn.findText("AP 3  RNG 6"), nullptr);

    fightTobin();
    g().hoveredTile = npc("tobin").pos;
    EXPECT_EQ(frame("hud_fight_aiming"), std::vector<std::string>{});
    g().hoveredTile.reset();
    EXPECT_EQ(frame("hud_fight"), std::vector<std::string>{});
    EXPECT_TRUE(drewText("YOUR TURN   ROUND 1"));

    // The rangefinder: no turn strip or banner over its header.
    g().aimedShots = true;
    g().rangefinderTarget = static_cast<int32_t>(npc("tobin").id);
    EXPECT_EQ(frame("rangefinder"), std::vector<std::string>{});
    EXPECT_TRUE(drewText("RANGEFINDER"));
    EXPECT_FALSE(drewText("YOUR TURN   ROUND 1"));
    EXPECT_FALSE(drewText("You"));  // the turn strip's box of the local player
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

// The quest's last words come on the story card while the standing and achievement toasts arrive: the toasts
// go on under the card, and without one they keep their corner.
TEST_F(SampleTextLayout, ToastsAtTheQuestsEndStayOffTheStoryCard) {
    g().nextAmbientBarkTick = UINT64_MAX;
    const Color standing{0xFF78DC96u}, achieved{0xFF5AC8FFu};
    const auto toasts = [&] {
        g().banners.clear();
        g().banners.push_back(game::Banner{"STAITHE FOLK liked that. +25. Eel fishers, net menders and one "
                                           "lamp-keeper, on a boardwalk at the edge of the fen.",
                                           standing, 0, 25});
        g().banners.push_back(game::Banner{"ACHIEVEMENT: Keeper of the Light", achieved, 0, 1000});
    };
    // The toasts' lines as drawn (a card's lines touch one another by a pixel at their pitch: not counted).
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
    g().readerDoc = game::ReaderDoc{"Wicker Staithe",
                                    "The wind off the water finds every gap in your coat. The beacon's glass is "
                                    "black.\n\nYou pour the oil, trim the wick and strike a light. The beacon "
                                    "catches with a soft cough and throws its light out over the water.\n\nOut on "
                                    "the shoals, one eel-boat lantern blinks back. Then another."};
    frame("story_card_toasts");
    const Rect card = g().readerRect;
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
    g().readerDoc.reset();
    toasts();
    frame("toasts_alone");
    EXPECT_EQ(g().readerRect.h, 0.0f);
    lines = toastLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_LT(lines.back()->rect.y, underCard);
    EXPECT_LT(lines.front()->rect.y, 40.0f);
}

TEST_F(SampleTextLayout, TheMenusAndPanels) {
    const struct {
        const char* name;
        std::function<void()> open;
        const char* shows;
    } screens[] = {
        {"creation_who_you_are", [&] { g().resetCharacterCreation(); g().screen = Screen::CharacterCreation; },
         "WHO YOU ARE"},
        {"creation_attributes", [&] { g().creationIdentityDone = true; }, "ATTRIBUTES"},
        {"pause_menu", [&] {
             g().screen = Screen::Playing;
             g().togglePause();
             g().menuMessage = "Tips are back.";
         }, "PAUSED"},
        {"directory", [&] { g().screen = Screen::Playing; g().panels.directoryOpen = true; }, "YOU ARE HERE"},
        {"papers", [&] { g().panels.directoryOpen = false; g().panels.papersOpen = true; }, "PAPERS"},
        {"survey_map", [&] { g().panels.papersOpen = false; g().world.onWorldMap = true; }, "The Saltreed Fen"},
    };
    // A bark is drawn with the world, under every panel and menu: none here.
    g().nextAmbientBarkTick = UINT64_MAX;
    for (const auto& s : screens) {
        s.open();
        // Not yet held to the plates: the name field's hint, the papers' and the survey map's small plates.
        EXPECT_EQ(frame(s.name, false), std::vector<std::string>{}) << s.name;
        EXPECT_TRUE(drewText(s.shows)) << s.name;
    }
}

TEST_F(SampleTextLayout, AConversationWithItsNumberedReplies) {
    Conversation talk;
    talk.player = g().localPlayer;
    talk.npc = npc("marra").id;
    talk.dialogue = "marra";
    talk.node = g().content.dialogues.at("marra").start;
    g().world.conversation = talk;
    EXPECT_EQ(frame("conversation", false), std::vector<std::string>{});  // the talk watch's plate: not yet
    const DrawRecord* one = drawn.findText("1");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->color, game::makeUiStyle(g().content, &font).text);
}

}  // namespace
}  // namespace qm::test
