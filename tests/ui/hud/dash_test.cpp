// The HUD's hit test, its shared pieces and the default dash, against the recording canvas.
#include "ui/hud/dash.h"

#include <gtest/gtest.h>

#include <utility>

#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "ui/colors.h"
#include "tests/ui/hud/hud_fixture.h"

namespace qm::game {
namespace {

TEST(HudHitTest, StripAndTabsByKind) {
    const struct {
        const char* dash;
        Vec2 point;
        bool on;
    } cases[] = {
        {"", {10, 302}, true},       {"", {10, 301}, false},        {"", {300, 293}, true},
        {"", {466, 293}, true},      {"", {299.5f, 293}, false},    {"", {466.5f, 293}, false},
        {"", {383, 292.5f}, false},  {"", {10, 400}, true},         {"yard", {400, 288}, true},
        {"yard", {350, 300}, false}, {"Hunter", {200, 290}, false}, {"hunters", {383, 293}, true},
        {"hunter", {200, 286}, true}, {"facility", {172, 280}, true}, {"facility", {171, 281}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hudHitTest(c.point, 360, c.dash), c.on) << c.dash << " " << c.point.x << "," << c.point.y;
}

class Dash : public test::HudTest {
protected:
    void draw(const DashData& data, UiInput input = {}) {
        drawn.clear();
        drawHaulerDash(clicks, *canvas, style, data, input);
    }
    const DrawRecord* fillAt(float x, float y) const {
        for (const DrawRecord& r : drawn.records)
            if (r.kind == DrawKind::Fill && r.rect.x == x && r.rect.y == y) return &r;
        return nullptr;
    }
    HudClicks clicks;
    std::vector<std::string> log;
    static constexpr float T = 302;
};

TEST_F(Dash, TheDashSpriteReplacesOnlyTheStrip) {
    SpriteAtlas atlas;
    Sprite sprite;
    sprite.id = "ui.dash";
    sprite.w = 640;
    sprite.h = 68;
    atlas.sprites.push_back(sprite);
    DashData data;
    draw(data);
    EXPECT_NE(fillAt(0, T), nullptr);  // the strip
    data.atlas = &atlas;
    draw(data);
    EXPECT_EQ(fillAt(0, T), nullptr);
    ASSERT_NE(drawn.findSprite("ui.dash"), nullptr);
    EXPECT_EQ(drawn.findSprite("ui.dash")->rect, (Rect{0, T - 10, 640, 68}));
    EXPECT_NE(fillAt(7, T + 6), nullptr);  // the log box is still drawn
}

TEST_F(Dash, WithoutAFontEverythingButTextDrawsAndClicks) {
    style.font = nullptr;
    DashData data;
    data.dayLine = "DAY 1";
    data.apPerTurn = 3;
    draw(data, {20, T - 5, true});  // where the day tab would be
    EXPECT_FALSE(clicks.directory);
    EXPECT_EQ(drawn.count(DrawKind::Text), 0u);
    EXPECT_NE(fillAt(511, T + 11), nullptr);  // the pips' well
    draw(data, {640 - 80, T + 35, true});
    EXPECT_TRUE(clicks.inventory);
    draw(data, {320, T + 10, true});
    EXPECT_TRUE(clicks.aimedShots);
}

TEST_F(Dash, TheDayTabOpensTheDirectory) {
    DashData data;
    data.dayLine = "DAY 1";
    draw(data, {12, T - 11, true});
    EXPECT_TRUE(clicks.directory);
    draw(data, {12 + 5 * 6 + 13, T - 11, true});  // one past the tab's right edge
    EXPECT_FALSE(clicks.directory);
    data.dayLine.clear();
    draw(data, {12, T - 11, true});
    EXPECT_FALSE(clicks.directory);
}

TEST_F(Dash, TheLogShowsTheNewestLinesThatFitTheLastBright) {
    font.base.lineHeight = 16;
    log = {"one", "two", "three"};
    DashData data;
    data.logLines = &log;
    draw(data);
    EXPECT_FALSE(drewText("one"));
    ASSERT_TRUE(drewText("two"));
    // The older lines dim, but lightened to read under the log's scan lines (over its edge's shade).
    EXPECT_EQ(text("two")->color, inkUnderScanlines(style.textDim, withAlpha(style.background, 255), rgba(0, 0, 0, 98)));
    EXPECT_EQ(text("three")->color, style.text);
    EXPECT_FLOAT_EQ(text("three")->rect.y, T + 7 + 42 - 2 - 16);
}

TEST_F(Dash, PipsAndTheEndButton) {
    DashData data;
    data.apPerTurn = 7;
    data.ap = 7;
    draw(data);
    // A pip's body is a 4 x 6 fill one pixel right of its spot: five on the first row, two on the second.
    int first = 0, second = 0;
    for (const DrawRecord& r : drawn.records) {
        if (r.kind != DrawKind::Fill || r.rect.w != 4 || r.rect.h != 6) continue;
        if (r.rect.y == T + 13) ++first;
        if (r.rect.y == T + 22) ++second;
    }
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 2);

    const UiInput onEnd{640 - 40, T + 10, true};
    draw(data, onEnd);
    EXPECT_FALSE(clicks.endTurn);  // dark and deaf outside a fight
    EXPECT_EQ(text("END")->color, style.textDim);
    data.inFight = data.myTurn = true;
    draw(data, onEnd);
    EXPECT_TRUE(clicks.endTurn);
}

TEST_F(Dash, AmmoBadgeAndStatusRow) {
    DashData data;
    data.ammo = 0;
    data.water = 12;
    data.weaponName = "Pepperbox pistol";
    data.attackAp = 3;
    data.attackRange = 6;
    draw(data);
    ASSERT_TRUE(drewText("0"));
    EXPECT_EQ(text("0")->color, style.worldTag);
    // Three full lines right of the icon well, which keeps the badge, each a line and a pixel under the last.
    const std::pair<const char*, float> rows[] = {{"Pepperbox pistol", T - 2}, {"AP 3  RNG 6", T + 9},
                                                  {"WATER 12 L", T + 20}};
    for (const auto& [label, y] : rows) {
        ASSERT_TRUE(drewText(label)) << label;
        EXPECT_EQ(text(label)->rect.x, 343.0f) << label;
        EXPECT_EQ(text(label)->rect.y, y) << label;
    }
    EXPECT_LE(text("0")->rect.x + text("0")->rect.w, 339.0f);
    EXPECT_GE(text("0")->rect.y, T + 1);
    data.inFight = data.myTurn = true;
    draw(data);
    EXPECT_EQ(text("YOUR TURN")->rect.x, 343.0f);
    EXPECT_EQ(text("YOUR TURN")->rect.y, T + 20);
    data.inFight = data.myTurn = false;
    data.ammo = -1;
    data.hp = 3;
    data.maxHp = 3;
    draw(data);
    EXPECT_FALSE(drewText("0"));
    data.hitChance = 45;
    data.targetLabel = "out of range";
    draw(data);
    EXPECT_TRUE(drewText("45% out of range"));
}

TEST_F(Dash, AMaximumOfZeroOrOneCountsAsOne) {
    for (int32_t maxHp : {0, 1}) {
        DashData data;
        data.hp = 1;
        data.maxHp = maxHp;
        data.otherPlayers = {{"P2", 1, maxHp}};
        draw(data);
        const DrawRecord* bar = fillAt(640 - 84 + 30, T - 12 + 3);
        ASSERT_NE(bar, nullptr);
        // The well first, then the bar over it, full.
        int full = 0;
        for (const DrawRecord& r : drawn.records)
            if (r.kind == DrawKind::Fill && r.rect.x == 640 - 84 + 30 && r.rect.y == T - 9 && r.rect.w == 44) ++full;
        EXPECT_EQ(full, 2) << maxHp;
    }
}

TEST_F(Dash, FitLabelCutsByteByByte) {
    EXPECT_EQ(fitLabel(style, "ABCDEFGHIJ", 7 * 6), "ABCDE..");
    EXPECT_EQ(fitLabel(style, "ABCD", 1), "ABC..");
    EXPECT_EQ(fitLabel(style, "AB", 1), "AB..");
    EXPECT_EQ(fitLabel(style, "ABCD", 24), "ABCD");
    UiStyle bare = style;
    bare.font = nullptr;
    EXPECT_EQ(fitLabel(bare, "ABCDEFGHIJ", 1), "ABCDEFGHIJ");
    // A cut inside a two-byte letter leaves a broken tail, which the font measures and draws as '?'.
    const std::string cut = fitLabel(style, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 3 * 6);
    EXPECT_EQ(cut, "\xC3\xA9\xC3..");
    EXPECT_EQ(font.textWidth(cut), 4 * 6);
    canvas->drawText(font, 0, 0, cut, style.text);
}

TEST(DashRows, EachRowALineAndAPixelUnderTheLastPackedOrDroppedWhenTheBoxIsShort) {
    const struct {
        const char* what;
        std::vector<float> wanted;
        float lh;
        std::vector<bool> kept;
        std::vector<float> rows;
    } cases[] = {
        {"apart already", {0, 15, 30}, 10, {}, {0, 15, 30}},
        {"too close: pushed down", {0, 6, 12}, 10, {}, {0, 11, 22}},
        {"past the bottom: packed from the top", {6, 17, 28, 39}, 10, {}, {2, 13, 24, 35}},
        {"still past: the last goes", {6, 17, 28, 39, 50}, 10, {}, {2, 13, 24, 35, -1}},
        {"kept rows stay, the one before goes", {6, 17, 28, 39, 50}, 10, {false, false, false, false, true}, {2, 13, 24, -1, 35}},
        {"nothing but kept rows: packed as they are", {0, 1}, 30, {true, true}, {2, 33}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dashRows(c.wanted, c.lh, 2, 46, c.kept), c.rows) << c.what;
}

TEST(DashPlate, GrowsUpwardsToHoldALineAndAPixelEitherSide) {
    const struct {
        float bottom, h, lh;
        float top, tall, textY;
    } cases[] = {{100, 12, 10, 88, 12, 89}, {100, 7, 10, 88, 12, 89}, {100, 16, 10, 84, 16, 87}, {100, 9, 12, 86, 14, 87}};
    for (const auto& c : cases) {
        const DashPlate plate = dashPlate(c.bottom, c.h, c.lh);
        EXPECT_EQ(plate.top, c.top) << c.h << " " << c.lh;
        EXPECT_EQ(plate.h, c.tall) << c.h << " " << c.lh;
        EXPECT_EQ(plate.textY, c.textY) << c.h << " " << c.lh;
    }
}

TEST_F(Dash, TheHoveredNameIsCutWithDotsAndTheReadoutCentredInItsBox) {
    DashData data;
    data.hp = 24;
    data.maxHp = 24;
    data.hitChance = 65;
    data.targetLabel = "Dace the watchman";  // 102 px, more than the 83 the box leaves after "65% "
    draw(data);
    EXPECT_TRUE(drewText("65% Dace the wa..")) << ::testing::PrintToString(drawn.texts());
    EXPECT_EQ(hitChanceLine(font, data, 4 * 6 + 2 * 6), "65% ");  // not even ".." fits: the chance alone
    // The readout box runs from v + 1 to v + 15: a 10-px line sits 2 px into it.
    ASSERT_TRUE(drewText("24/24"));
    EXPECT_EQ(text("24/24")->rect.y, T + 36 + 1 + 2);
}

TEST_F(Dash, AButtonLabelTooWideMovesBesideASmallLampAndIsCutOnlyPastThat) {
    // 6-px letters; the room right of the full lamp is the width less 16, beside the small one the width less 11.
    const struct {
        float w;
        const char* label;
        std::vector<std::string> texts;
        std::vector<float> xs;
        float lampX;  // the centre of the lamp's outer disc
    } cases[] = {
        {36, "INV", {"INV"}, {117}, 109},     // 18 of 20 px: right-aligned beside the full lamp as ever
        {33, "ABC", {"ABC"}, {110}, 105},     // 18 of 17: beside the small lamp, whole
        {36, "BOOK", {"BOOK"}, {110}, 105},   // 24 of 20, of 25 beside the small lamp
        {36, "BOOKS", {"BOO.."}, {110}, 105},  // 30 of 25: cut, three letters kept
    };
    for (const auto& c : cases) {
        drawn.clear();
        drawDashButton(*canvas, style, {100, 100, c.w, 20}, c.label, {}, true, false);
        std::vector<std::string> texts;
        std::vector<float> xs;
        for (const DrawRecord* r : drawn.of(DrawKind::Text)) {
            texts.push_back(r->text);
            xs.push_back(r->rect.x);
        }
        EXPECT_EQ(texts, c.texts) << c.label;
        EXPECT_EQ(xs, c.xs) << c.label;
        const std::vector<const DrawRecord*> discs = drawn.of(DrawKind::Polygon);
        ASSERT_EQ(discs.size(), 3u) << c.label;
        EXPECT_NEAR(discs[0]->rect.x + discs[0]->rect.w / 2, c.lampX, 0.01) << c.label;
    }
}

}  // namespace
}  // namespace qm::game
