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
#include "ui/colors.h"
#include "ui/hud/dash.h"

using qm::game::Screen;

namespace qm::test {
namespace {

// Texts over a panel's corner rivet (the dark 4-px square in each corner of a large panel); with `only`, just
// those texts.
std::vector<std::string> textsOnRivets(const DrawRecorder& drawn, const std::vector<std::string>& only = {}) {
    std::vector<std::string> touched;
    for (const DrawRecord* rivet : drawn.of(DrawKind::Fill)) {
        if (rivet->color != game::rgb(0x282018) || rivet->rect.w != 4 || rivet->rect.h != 4) continue;
        const Rect& a = rivet->rect;
        for (const DrawRecord* t : drawn.of(DrawKind::Text)) {
            const Rect& b = t->rect;
            if (!only.empty() && std::find(only.begin(), only.end(), t->text) == only.end()) continue;
            if (b.w > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                touched.push_back("\"" + t->text + "\" at (" + std::to_string(int(b.x)) + ", " +
                                  std::to_string(int(b.y)) + ")");
        }
    }
    return touched;
}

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
    // Every text keeps off the others, keeps to its plate or box and reads on a plate.
    std::vector<std::string> frame(const std::string& name) {
        g().render(*canvas);
        drawn.clear();
        g().render(*canvas);
        if (const char* folder = std::getenv("QM_TEXT_SHOTS")) {
            EXPECT_TRUE(canvas->saveScreenshot(std::string(folder) + "/" + name + ".png")) << SDL_GetError();
        }
        std::vector<std::string> faults = textsOverTexts(drawn);
        for (std::string& off : textsOffTheirPlates(drawn)) faults.push_back(std::move(off));
        for (std::string& off : textsOffTheirShapes(drawn)) faults.push_back(std::move(off));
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

    // The rangefinder, opened while the fight's caption is still up: no caption, turn strip or banner over
    // its scope and header.
    g().aimedShots = true;
    g().caption = "COMBAT";
    g().captionTime = 900;
    // The first bark, said just before the fight, would lie under the caption's band: it waits for the caption.
    ASSERT_FALSE(g().speechBubbles.empty());
    const std::string bark = g().speechBubbles.begin()->second.text;
    const auto barkShown = [&] {
        for (const std::string& t : drawn.texts())
            if (!t.empty() && bark.starts_with(t)) return true;
        return false;
    };
    EXPECT_EQ(frame("hud_fight_caption"), std::vector<std::string>{});
    ASSERT_TRUE(drewText("COMBAT"));
    EXPECT_FALSE(barkShown());
    g().caption.clear();  // its time is up
    EXPECT_EQ(frame("hud_fight_caption_gone"), std::vector<std::string>{});
    EXPECT_TRUE(barkShown());
    g().caption = "COMBAT";
    g().rangefinderTarget = static_cast<int32_t>(npc("tobin").id);
    EXPECT_EQ(frame("rangefinder"), std::vector<std::string>{});
    EXPECT_TRUE(drewText("RANGEFINDER"));
    EXPECT_EQ(textsOnRivets(drawn, {"RANGEFINDER"}), std::vector<std::string>{});
    EXPECT_FALSE(drewText("COMBAT"));
    EXPECT_FALSE(drewText("YOUR TURN   ROUND 1"));
    EXPECT_FALSE(drewText("You"));  // the turn strip's box of the local player
}

// The first bark at the start and one said by a neighbour standing just below the player: neither bubble,
// with its shadow line and tail, covers the player's own figure.
TEST_F(SampleTextLayout, BarkBubblesKeepOffThePlayersFigure) {
    const auto bubbleOverMe = [&](const std::string& name) {
        frame(name);
        const Rect body = g().localBodyFrame;
        EXPECT_GT(body.w, 0.0f) << name;
        const Vec2 a = worldToCanvas(*canvas, {body.x - g().camera.x, body.y - g().camera.y});
        const Vec2 b = worldToCanvas(*canvas, {body.x + body.w - g().camera.x, body.y + body.h - g().camera.y});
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
    g().speechBubbles.clear();
    g().nextAmbientBarkTick = UINT64_MAX;
    Entity& marra = npc("marra");
    marra.pos = {me().pos.x + 1, me().pos.y + 1};
    g().speechBubbles[marra.id] = {"The lamp's been dark three nights and the boats won't come in.", g().world.tick, 0};
    EXPECT_GE(bubbleOverMe("bark_below_the_player"), 1);
}

// A ship fight or a table starting while the pointer rests on an NPC: the world's tile is behind the screen
// now, and the dash offers no shot at whoever stands there.
TEST_F(SampleTextLayout, ABusyWorldForgetsTheTileUnderAStillPointer) {
    g().nextAmbientBarkTick = UINT64_MAX;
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
            seat.player = g().localPlayer;
            g().world.table = seat;
        }
        frame(std::string("pointer_on_tobin_") + screen);
        EXPECT_FALSE(g().hoveredTile.has_value()) << screen;
        EXPECT_FALSE(hitChanceShown()) << screen;
    }
}

// Six order buttons (three bets and the loaded bones' three) with a refusal and a full log.
TEST_F(SampleTextLayout, TheDiceTableWithTheLoadedBones) {
    g().nextAmbientBarkTick = UINT64_MAX;
    me().inventory->items.push_back({"loaded_bones", 1});
    TableGame seat;
    seat.table = "tobin_bones";
    seat.player = g().localPlayer;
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
    EXPECT_EQ(textsOnRivets(drawn), std::vector<std::string>{});
}

TEST_F(SampleTextLayout, ThePapersWithPointsToSpend) {
    g().nextAmbientBarkTick = UINT64_MAX;
    me().sheet->skillPoints = 3;
    g().papers.pendingRaises[g().content.stats.skills.front().id] = 1;
    g().panels.papersOpen = true;
    EXPECT_EQ(frame("papers_points"), std::vector<std::string>{});
    EXPECT_TRUE(drewText("Keep"));
    EXPECT_TRUE(drewText("Points 2"));
    EXPECT_TRUE(drewText(g().content.config.ui.moneyName.empty() ? "Water" : g().content.config.ui.moneyName));
    EXPECT_EQ(textsOnRivets(drawn, {"PAPERS", "Points 2", "PERKS"}), std::vector<std::string>{});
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

TEST_F(SampleTextLayout, TheSurveyMapWithATrackedQuest) {
    g().nextAmbientBarkTick = UINT64_MAX;
    g().world.quests.push_back(QuestState{"light_the_lamp", "fetch_oil", {"fetch_oil"}, 0});
    g().trackedQuest = "light_the_lamp";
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

// Each of the sample's intro cards as the player reads it, its text typed out in full.
TEST_F(SampleTextLayout, TheIntroCards) {
    const std::vector<IntroCard>& cards = g().content.config.intro;
    ASSERT_GE(cards.size(), 2u);
    g().startIntro(Screen::Playing, false);
    for (size_t i = 0; i < cards.size(); ++i) {
        g().introCard = static_cast<int32_t>(i);
        // The card has been up long enough to be typed out whole.
        g().introClockCard = g().introCard;
        g().introCardStart = 0;
        g().frozenClock = 600000;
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
    g().nextAmbientBarkTick = UINT64_MAX;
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
        g().readerDoc = game::ReaderDoc{bell.name, line.text};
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
        EXPECT_EQ(frame(s.name), std::vector<std::string>{}) << s.name;
        EXPECT_TRUE(drewText(s.shows)) << s.name;
        EXPECT_EQ(textsOnRivets(drawn, {"WHO YOU ARE", "ATTRIBUTES", "TAG SKILLS", "PAUSED", "PAPERS", "PERKS"}),
                  std::vector<std::string>{})
            << s.name;
    }
}

TEST_F(SampleTextLayout, AConversationWithItsNumberedReplies) {
    Conversation talk;
    talk.player = g().localPlayer;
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
            const bool bright = chip->color == sample.highlight || chip->color == sample.worldTag;
            EXPECT_EQ(digit->color, bright ? sample.background : sample.text) << name << " " << n;
            if (bright) {
                EXPECT_GE(contrast(withAlpha(digit->color, 255), chip->color), 4.5) << name << " " << n;
            }
        }
        EXPECT_GE(numbered, 2) << name;
    };
    EXPECT_EQ(frame("conversation"), std::vector<std::string>{});
    expectChips("conversation");

    // The pointer on the first reply: its chip lights.
    const DrawRecord* reply = nullptr;
    for (const DrawRecord* r : drawn.of(DrawKind::Text))
        if (r->rect.x == 56 && reply == nullptr) reply = r;
    ASSERT_NE(reply, nullptr);
    g().pendingClick.x = reply->rect.x + 4;
    g().pendingClick.y = reply->rect.y + 2;
    EXPECT_EQ(frame("conversation_hovered"), std::vector<std::string>{});
    expectChips("conversation_hovered");
    const DrawRecord* one = drawn.findText("1");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->color, sample.background);
}

}  // namespace
}  // namespace qm::test
