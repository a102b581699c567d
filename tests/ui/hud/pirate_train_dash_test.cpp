// The pirate and train dashes: what each reads of the world, how it draws it, and what its controls report.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "render/sprite_atlas.h"
#include "tests/ui/hud/hud_fixture.h"
#include "ui/colors.h"
#include "ui/hud/dash.h"

namespace qm::game {
namespace pirate_train_dash_test {

constexpr float T = 302;  // the strip's top on the 360-pixel canvas
constexpr Color kBrass = rgb(0xB8924A);
constexpr Color kDarkRed = rgb(0xA83024);
constexpr Color kInk = rgb(0x2C261E);
constexpr Color kAmber = rgb(0xE8B04C);
constexpr Color kGreen = rgb(0x7CC468);
constexpr Color kPanel = rgb(0x222622);
constexpr Color kLampText = rgb(0xE2C484);

class BridgeDash : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        useHudStyle();
    }
    void intVar(const std::string& id, int32_t value) {
        VariableDef v;
        v.id = id;
        v.type = VarType::Int;
        v.defaultValue = value;
        v.min = -1000;
        v.max = 1000;
        content.worldState.variables.push_back(v);
    }
    void drawPirate(const DashData& data, UiInput input = {}) {
        drawn.clear();
        drawPirateDash(clicks, *canvas, style, data, input);
    }
    void drawTrain(const DashData& data, UiInput input = {}) {
        drawn.clear();
        drawTrainDash(clicks, *canvas, style, data, input);
    }
    std::vector<const DrawRecord*> fills(const Rect& rect) const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord& r : drawn.records)
            if (r.kind == DrawKind::Fill && r.rect == rect) out.push_back(&r);
        return out;
    }
    bool filled(const Rect& rect, Color color) const {
        for (const DrawRecord* r : fills(rect))
            if (r->color == color) return true;
        return false;
    }
    // Lit lamps leave a glow (an 8 x 4 fill one pixel below and left of the lamp's spot).
    int litLampsInRow(float y, float fromX, float toX) const {
        int n = 0;
        for (const DrawRecord& r : drawn.records)
            if (r.kind == DrawKind::Fill && r.rect.w == 8 && r.rect.h == 4 && r.rect.y == y + 1 &&
                r.rect.x >= fromX - 1 && r.rect.x <= toX - 1)
                ++n;
        return n;
    }
    // A lamp's body colour at its spot.
    Color lampAt(float x, float y) const {
        const auto body = fills({x + 1, y, 4, 6});
        return body.empty() ? Color{} : body.back()->color;
    }
    HudClicks clicks;
};

// ---- pirate: the ship section read from the world

TEST_F(BridgeDash, PirateReadsTheShipFromItsVariables) {
    PirateDash none;
    fillPirateDash(hudView(), none);
    EXPECT_EQ(none.fuel, -1);
    EXPECT_EQ(none.fuelMax, 1);
    EXPECT_EQ(none.cargoSpace, -1);
    EXPECT_EQ(none.wanted, -1);
    EXPECT_FALSE(none.ledgerOn);

    for (const char* id : {"hull", "hull_max", "fuel", "space", "wanted", "engines", "guns", "on", "off", "mood"})
        intVar(id, 0);
    world.setVariable(content, "hull", 17);
    world.setVariable(content, "hull_max", -5);
    world.setVariable(content, "fuel", 40);
    world.setVariable(content, "space", 12);
    world.setVariable(content, "wanted", 21);
    world.setVariable(content, "on", 1);
    world.setVariable(content, "mood", 30);
    ShipConfig& ship = content.config.ship;
    ship.hull = "hull";
    ship.hullMax = "hull_max";
    ship.wanted = "wanted";
    ship.engines = "engines";
    ship.guns = "guns";
    ship.cargoSpace = "space";
    content.worldMap.fuel.var = "fuel";
    content.config.ledger.title = "The Books";
    content.config.ledger.crew = {{"a", "", "", "", "", ""}, {"b", "", "", "off", "", ""},
                                  {"c", "", "", "on", "", "mood"}};

    PirateDash d;
    fillPirateDash(hudView(), d);
    EXPECT_TRUE(d.ledgerOn);
    EXPECT_EQ(d.hull, 17);
    EXPECT_EQ(d.hullMax, 1);     // raised to 1
    EXPECT_EQ(d.fuel, 40);
    EXPECT_EQ(d.fuelMax, 100);   // no full-tank variable: the tank holds 100
    EXPECT_EQ(d.cargoSpace, -1); // a hold needs both a cargo tag and a space
    EXPECT_EQ(d.wanted, 21);
    EXPECT_EQ(d.crewMorale, (std::vector<int32_t>{75, 30}));

    ItemDef crate;
    crate.id = "crate";
    crate.tags = {"cargo"};
    content.items["crate"] = crate;
    me().inventory->items.push_back({"crate", 5});
    ship.cargoTag = "cargo";
    ship.fuelMax = "space";
    PirateDash held;
    fillPirateDash(hudView(), held);
    EXPECT_EQ(held.cargo, 5);
    EXPECT_EQ(held.cargoSpace, 12);
    EXPECT_EQ(held.fuelMax, 12);
}

// ---- pirate: the ship plate

TEST_F(BridgeDash, PirateWantedLampsLightByFifths) {
    const struct {
        int32_t wanted;
        int lit;
    } cases[] = {{0, 0}, {20, 1}, {21, 2}, {100, 5}};
    for (const auto& c : cases) {
        DashData data;
        data.pirateDash.wanted = c.wanted;
        drawPirate(data);
        EXPECT_EQ(litLampsInRow(T - 16, 354, 386), c.lit) << c.wanted;
        EXPECT_EQ(fills({355, T - 16, 4, 6}).size(), 1u) << c.wanted;
    }
    DashData unset;
    drawPirate(unset);
    EXPECT_TRUE(fills({355, T - 16, 4, 6}).empty());  // an unset wanted level hides the row
}

TEST_F(BridgeDash, PirateGaugesHoldAndReadings) {
    DashData data;
    PirateDash& ship = data.pirateDash;
    ship.hull = 2;
    ship.hullMax = 10;
    drawPirate(data);
    // HULL's row a pixel under the face's top at T - 6, FUEL's a line and a pixel lower, each gauge 2 px
    // under its row and its bar 3 px lower: a bar a fifth full in the warning colour; no fuel: the track.
    EXPECT_TRUE(filled({266, T, 8, 6}, style.worldTag));
    EXPECT_EQ(fills({266, T + 13, 40, 6}).size(), 1u);
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, {276, T + 13, 1, 6}), 0u);  // no ticks without a bar
    EXPECT_TRUE(drewText("FUEL"));
    EXPECT_FALSE(drewText("HOLD"));
    EXPECT_FALSE(drewText("ENG"));

    ship.hull = 3;
    ship.fuel = 50;
    ship.fuelMax = 100;
    ship.cargo = 8;
    ship.cargoSpace = 8;
    ship.engines = 29;
    ship.guns = 30;
    drawPirate(data);
    EXPECT_TRUE(filled({266, T, 12, 6}, kBrass));  // 30% is no longer low
    EXPECT_TRUE(filled({266, T + 13, 20, 6}, kBrass));
    EXPECT_EQ(text("8/8")->color, style.worldTag);    // a full hold
    EXPECT_EQ(text("29")->color, style.worldTag);
    EXPECT_EQ(text("30")->color, style.text);
    EXPECT_FLOAT_EQ(text("29")->rect.x, 342);
    EXPECT_FLOAT_EQ(text("29")->rect.y, T + 8);

    ship.cargo = 7;
    ship.guns = -1;  // shown with the engines all the same
    drawPirate(data);
    EXPECT_EQ(text("7/8")->color, style.text);
    EXPECT_EQ(text("-1")->color, style.worldTag);
}

TEST_F(BridgeDash, PirateCrewLampsShowMoraleForFourteenAtMost) {
    DashData data;
    data.pirateDash.crewMorale.assign(15, 50);
    data.pirateDash.crewMorale[1] = 49;
    data.pirateDash.crewMorale[2] = 24;
    drawPirate(data);
    EXPECT_EQ(litLampsInRow(T + 41, 234, 234 + 9 * 20), 14);
    EXPECT_EQ(lampAt(234, T + 41), style.checkTag);
    EXPECT_EQ(lampAt(243, T + 41), kBrass);
    EXPECT_EQ(lampAt(252, T + 41), style.worldTag);
}

TEST_F(BridgeDash, PirateStatusLineAndWeaponName) {
    DashData data;
    data.weaponName = "A VERY LONG CUTLASS";  // 19 letters: 15 fit in 90 px
    drawPirate(data);
    EXPECT_TRUE(drewText("A VERY LONG CUT"));
    EXPECT_EQ(drawn.findText("SHOT 0"), nullptr);  // no ammunition: nothing on the status line
    data.ammo = 0;
    drawPirate(data);
    EXPECT_TRUE(drewText("SHOT 0"));
    data.inFight = true;
    drawPirate(data);
    EXPECT_EQ(text("WAIT...")->color, style.textDim);
    data.hitChance = 40;
    data.targetLabel = "out of range";
    drawPirate(data);
    EXPECT_TRUE(drewText("40% out of range"));
    EXPECT_FLOAT_EQ(text("40% out of range")->rect.y, T + 35);
}

// ---- train: the train section read from the world

TEST_F(BridgeDash, TrainReadsItsVariablesAndDefaults) {
    TrainDash none;
    fillTrainDash(hudView(), none);
    EXPECT_EQ(none.fuel, -1);
    EXPECT_EQ(none.stationIndex, 0);
    EXPECT_EQ(none.nextIndex, -1);
    EXPECT_EQ(none.runState, 0);
    EXPECT_EQ(none.engineLevel, -1);
    EXPECT_TRUE(none.alertText.empty());

    for (const char* id : {"coal", "engine", "station", "next", "status"}) intVar(id, 0);
    world.setVariable(content, "coal", 7);
    world.setVariable(content, "engine", 55);
    world.setVariable(content, "station", 2);
    world.setVariable(content, "status", 1);
    TrainConfig& train = content.config.train;
    train.name = "Old Nell";
    train.fuel = "coal";
    train.fuelMax = 0;
    train.engine = "engine";
    train.station = "station";
    train.next = "next";
    train.status = "status";
    train.stations = {"A", "B", "C"};
    content.config.ship.cargoSpace = "coal";  // no cargo tag: no load
    TrainDash d;
    fillTrainDash(hudView(), d);
    EXPECT_EQ(d.trainName, "Old Nell");
    EXPECT_EQ(d.fuel, 7);
    EXPECT_EQ(d.fuelMax, 1);
    EXPECT_EQ(d.engineLevel, 55);
    EXPECT_EQ(d.brakesLevel, -1);
    EXPECT_EQ(d.stationIndex, 2);
    EXPECT_EQ(d.nextIndex, 0);
    EXPECT_EQ(d.runState, 1);
    EXPECT_EQ(d.cargoSpace, -1);
    EXPECT_EQ(d.stationNames, train.stations);
}

TEST_F(BridgeDash, TrainAlertsThatHoldTakeTurnsEveryThreeSeconds) {
    intVar("flag", 0);
    Condition never;
    never.var = "flag";
    never.gte = 1;
    TrainConfig& train = content.config.train;
    train.alerts = {{{}, "first", false}, {never, "skipped", true}, {{}, "second", false}, {{}, "third", true}};
    const struct {
        uint64_t now;
        const char* text;
        bool urgent;
    } cases[] = {{0, "first", false}, {2999, "first", false}, {3000, "second", false},
                 {7500, "third", true}, {9000, "first", false}};
    for (const auto& c : cases) {
        session.nowMs = c.now;
        TrainDash d;
        fillTrainDash(hudView(), d);
        EXPECT_EQ(d.alertText, c.text) << c.now;
        EXPECT_EQ(d.alertUrgent, c.urgent) << c.now;
    }
    train.alerts = {{never, "skipped", true}};
    TrainDash d;
    fillTrainDash(hudView(), d);
    EXPECT_TRUE(d.alertText.empty());
    EXPECT_FALSE(d.alertUrgent);
}

// ---- train: the driver's panel

TEST_F(BridgeDash, TrainFuelNeedle) {
    const float cy = T + 9;
    auto tip = [&](float angle) -> Rect {
        return {std::round(218 + 13 * std::cos(angle)), std::round(cy + 13 * std::sin(angle)), 1, 1};
    };
    DashData data;
    drawTrain(data);
    EXPECT_TRUE(fills({218, cy, 1, 1}).empty());  // no fuel: no needle
    EXPECT_FALSE(drewText("-1"));
    EXPECT_TRUE(filled({std::round(218 + 14 * std::cos(2.356f)), std::round(cy + 14 * std::sin(2.356f)), 1, 1},
                       kDarkRed));  // the ticks are there

    data.trainDash.fuel = 3;
    data.trainDash.fuelMax = 20;  // 15%
    drawTrain(data);
    EXPECT_TRUE(filled(tip(2.356f + 0.707f), kDarkRed));
    EXPECT_TRUE(filled({218, cy, 1, 1}, kDarkRed));
    EXPECT_FLOAT_EQ(text("3")->rect.x, 218 - 3);
    EXPECT_EQ(text("3")->color, kLampText);

    data.trainDash.fuel = 50;  // over the top pins at the end of the scale
    drawTrain(data);
    EXPECT_TRUE(filled(tip(7.069f), kInk));
}

TEST_F(BridgeDash, TrainLampsByLevel) {
    const Color paper80 = scaleColor(rgb(0xDED4B8), 80);
    const struct {
        int32_t level;
        bool lit;
        Color lamp;
        Color label;
    } cases[] = {{29, true, style.worldTag, style.worldTag},
                 {0, true, style.worldTag, style.worldTag},
                 {30, true, kAmber, paper80},
                 {60, true, kGreen, paper80},
                 {-1, false, scaleColor(style.frameDark, 130), paper80}};
    for (const auto& c : cases) {
        DashData data;
        data.trainDash.brakesLevel = c.level;
        drawTrain(data);
        EXPECT_EQ(lampAt(248, T + 2), c.lamp) << c.level;
        EXPECT_EQ(litLampsInRow(T + 2, 248, 248), c.lit ? 1 : 0) << c.level;
        ASSERT_TRUE(drewText("BRAKES"));
        EXPECT_EQ(text("BRAKES")->color, c.label) << c.level;
        EXPECT_FLOAT_EQ(text("BRAKES")->rect.y, T + 2 - 5);
    }
}

TEST_F(BridgeDash, TrainNamePlateRunningStateLoadAndAlert) {
    DashData data;
    drawTrain(data);
    // The state reads whole at the row's right end; the name gives way to the 52 px left, and its plate is
    // a line and two pixels tall, its bottom where it was (T - 5).
    ASSERT_TRUE(drewText("THE TR..")) << ::testing::PrintToString(drawn.texts());
    EXPECT_TRUE(filled({310, T - 19, 8 * 6 + 8, 14}, rgb(0xB08D57)));
    ASSERT_TRUE(drewText("AT STATION"));
    EXPECT_EQ(text("AT STATION")->color, kLampText);
    EXPECT_FLOAT_EQ(text("AT STATION")->rect.x, 432 - 60);
    EXPECT_FLOAT_EQ(text("AT STATION")->rect.y, text("THE TR..")->rect.y);
    EXPECT_TRUE(drewText("OPERATOR"));
    EXPECT_FALSE(drewText("LOAD"));

    TrainDash& train = data.trainDash;
    train.trainName = "NIGHT MAIL";  // 60 px, cut to the 46 px that ON THE LINE leaves
    train.runState = 2;
    train.cargo = 9;
    train.cargoSpace = 9;
    train.alertText = "BOILER PRESSURE CRITICAL NOW";
    train.alertUrgent = true;
    data.water = 4;
    style.moneyUnit = "L";
    drawTrain(data);
    ASSERT_TRUE(drewText("ON THE LINE")) << ::testing::PrintToString(drawn.texts());
    EXPECT_TRUE(drewText("NIGHT.."));
    EXPECT_EQ(text("ON THE LINE")->color, style.worldTag);
    EXPECT_FLOAT_EQ(text("ON THE LINE")->rect.x, 432 - 66);
    // LOAD's row a line and a pixel under the name's at T - 18, its bar 5 px under the row's top.
    EXPECT_TRUE(filled({340, T, 48, 5}, style.worldTag));  // a full load
    EXPECT_FLOAT_EQ(text("9/9")->rect.x, 432 - 18);
    EXPECT_TRUE(drewText("L 4"));
    ASSERT_TRUE(drewText("! BOILER PRESSURE ..")) << ::testing::PrintToString(drawn.texts());
    EXPECT_EQ(text("! BOILER PRESSURE ..")->color, style.worldTag);
    EXPECT_EQ(text("TRN")->color, style.textDim);  // without the books it stays dark, urgent or not

    train.ledgerOn = true;
    drawTrain(data);
    EXPECT_EQ(text("TRN")->color, style.highlight);  // an urgent alert lights it
    train.alertUrgent = false;
    drawTrain(data);
    EXPECT_EQ(text("TRN")->color, style.text);
}

TEST_F(BridgeDash, TrainRouteAndLocomotive) {
    auto markerAt = [&](float X, Color c) { return filled({X - 4, T + 38, 8, 4}, c); };
    auto holes = [&] {
        size_t n = 0;
        for (const DrawRecord* r : drawn.of(DrawKind::Polygon))
            if (r->color == kPanel) ++n;
        return n;
    };
    const Color markerRed = rgb(0xC64A34);
    DashData data;
    TrainDash& train = data.trainDash;
    drawTrain(data);
    EXPECT_TRUE(fills({200, T + 42, 230, 2}).empty());  // no route, no strip

    train.stationNames = {"ALPHA"};
    train.runState = 2;
    train.nextIndex = 5;  // out of range: not moving
    drawTrain(data);
    EXPECT_TRUE(markerAt(200, style.worldTag));
    EXPECT_TRUE(drewText("ALPHA"));
    EXPECT_FLOAT_EQ(text("ALPHA")->rect.x, 194);  // kept inside the panel

    train.stationNames = {"A", "B", "C"};
    train.runState = 1;
    train.nextIndex = 1;
    drawTrain(data);
    EXPECT_TRUE(markerAt(258, markerRed));  // halfway from 200 to 315, to the nearest pixel
    ASSERT_TRUE(drewText("NEXT B"));
    EXPECT_EQ(text("NEXT B")->color, kGreen);
    EXPECT_EQ(holes(), 2u);  // the stops after the current one are hollow

    train.stationIndex = 9;
    train.runState = 0;
    drawTrain(data);
    EXPECT_TRUE(markerAt(430, markerRed));
    EXPECT_EQ(text("C")->color, kLampText);
    EXPECT_EQ(holes(), 0u);
}

// ---- both: the shared rows and the clicks

TEST_F(BridgeDash, TheDayTabSlidesRightBeforeItDropsThePlace) {
    DashData data;
    // 168 px: wider than either kind's room, the tab starts where the room does (the pirate's W - 514, the
    // train's W - 556) and keeps the place.
    data.dayLine = "THE LONG PLACE   DAY 3  DUSK";
    for (bool pirate : {true, false}) {
        pirate ? drawPirate(data) : drawTrain(data);
        ASSERT_TRUE(drewText(data.dayLine)) << pirate;
        const float x0 = pirate ? 640 - 104 - 126 : 640 - 104 - 84;
        EXPECT_FLOAT_EQ(text(data.dayLine)->rect.x, x0 + 7) << pirate;
        EXPECT_TRUE(filled({x0, T - 13, 181, 14}, style.frame)) << pirate;  // a 12-px line and a pixel either side
        EXPECT_LE(x0 + 181, 634.0f);
    }
    // Longer than the room up to 6 px short of the canvas's edge: the place gives way on the train.
    data.dayLine = "THE LONGER PLACE   DAY 3  DUSK";
    drawTrain(data);
    ASSERT_TRUE(drewText("DAY 3  DUSK"));
    EXPECT_FLOAT_EQ(text("DAY 3  DUSK")->rect.x, 640 - 104 - 67 + 7);
    EXPECT_TRUE(filled({640 - 104 - 67, T - 13, 79, 14}, style.frame));
    data.dayLine = "DOCKS   DAY 3";  // fits: kept whole where the tab always stood
    drawPirate(data);
    ASSERT_TRUE(drewText("DOCKS   DAY 3"));
    EXPECT_FLOAT_EQ(text("DOCKS   DAY 3")->rect.x + text("DOCKS   DAY 3")->rect.w, 640 - 104 + 6);
}

TEST_F(BridgeDash, EveryControlReportsItsClickWithOrWithoutAFont) {
    const struct {
        float x, y;
        bool HudClicks::*member;
    } cases[] = {
        {20, T + 20, &HudClicks::aimedShots}, {300, T - 10, &HudClicks::books}, {610, T + 35, &HudClicks::books},
        {570, T + 10, &HudClicks::papers},    {610, T + 10, &HudClicks::inventory},
        {570, T + 35, &HudClicks::journal},   {510, T - 5, &HudClicks::directory},
    };
    for (bool withFont : {true, false}) {
        style.font = withFont ? &font : nullptr;
        for (bool pirate : {true, false}) {
            DashData data;
            data.dayLine = "DAY 1";  // the tab spans 506 to 548
            data.pirateDash.ledgerOn = data.trainDash.ledgerOn = true;
            for (const auto& c : cases) {
                pirate ? drawPirate(data, {c.x, c.y, true}) : drawTrain(data, {c.x, c.y, true});
                const bool expected = withFont || c.member != &HudClicks::directory;
                EXPECT_EQ(clicks.*c.member, expected) << pirate << withFont << " " << c.x << "," << c.y;
                int set = 0;
                for (bool HudClicks::*m : {&HudClicks::endTurn, &HudClicks::inventory, &HudClicks::journal,
                                            &HudClicks::papers, &HudClicks::aimedShots, &HudClicks::directory,
                                            &HudClicks::books})
                    set += clicks.*m ? 1 : 0;
                EXPECT_EQ(set, expected ? 1 : 0) << pirate << withFont << " " << c.x << "," << c.y;
            }
            // Without the books the fourth button is dark and deaf; the plate still opens them.
            data.pirateDash.ledgerOn = data.trainDash.ledgerOn = false;
            pirate ? drawPirate(data, {610, T + 35, true}) : drawTrain(data, {610, T + 35, true});
            EXPECT_FALSE(clicks.books);
            // In a fight it ends the turn, and only on the player's own.
            data.inFight = true;
            pirate ? drawPirate(data, {610, T + 35, true}) : drawTrain(data, {610, T + 35, true});
            EXPECT_FALSE(clicks.endTurn);
            data.myTurn = true;
            pirate ? drawPirate(data, {610, T + 35, true}) : drawTrain(data, {610, T + 35, true});
            EXPECT_TRUE(clicks.endTurn);
            EXPECT_FALSE(clicks.books);
            if (withFont) {
                EXPECT_TRUE(drewText("END"));
            }
        }
    }
}

TEST_F(BridgeDash, WithoutAFontOnlyTheShapesDraw) {
    style.font = nullptr;
    DashData data;
    data.dayLine = "DAY 1";
    data.pirateDash.wanted = 100;
    data.pirateDash.crewMorale = {80};
    data.pirateDash.hull = 1;
    drawPirate(data);
    EXPECT_EQ(drawn.count(DrawKind::Text), 0u);
    EXPECT_TRUE(filled({228, T - 6, 168, 54}, scaleColor(style.background, 90)));  // the plate
    EXPECT_EQ(litLampsInRow(T - 16, 354, 386), 0);                              // its readings are text-bound
    EXPECT_TRUE(fills({266, T - 2, 40, 6}).empty());
    EXPECT_TRUE(filled({136, T + 8, 8, 40}, scaleColor(style.background, 70)));  // the hit-point gauge

    data.trainDash.fuel = 5;
    data.trainDash.fuelMax = 100;
    data.trainDash.cargoSpace = 4;
    data.trainDash.stationNames = {"A", "B"};
    drawTrain(data);
    EXPECT_EQ(drawn.count(DrawKind::Text), 0u);
    EXPECT_TRUE(filled({218, T + 9, 1, 1}, kDarkRed));                 // the needle
    EXPECT_TRUE(fills({340, T + 16 - 15, 48, 5}).empty());             // the load is text-bound
    EXPECT_TRUE(filled({196, T + 38, 8, 4}, rgb(0xC64A34)));           // the locomotive is not
}

TEST_F(BridgeDash, TheDashSpriteReplacesTheBackdropRow) {
    SpriteAtlas atlas;
    Sprite sprite;
    sprite.id = "ui.dash";
    sprite.w = 640;
    sprite.h = 80;
    atlas.sprites.push_back(sprite);
    DashData data;
    data.atlas = &atlas;
    drawPirate(data);
    EXPECT_EQ(drawn.findSprite("ui.dash")->rect.y, T - 19);
    EXPECT_TRUE(fills({0, T, 640, 58}).empty());
    EXPECT_TRUE(filled({224, T - 14, 176, 64}, rgb(0x684E26)));
    drawTrain(data);
    EXPECT_EQ(drawn.findSprite("ui.dash")->rect.y, T - 21);
    EXPECT_TRUE(fills({0, T, 640, 58}).empty());
    data.atlas = nullptr;
    drawPirate(data);
    const auto tabs = drawn.of(DrawKind::Polygon);
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(tabs.front()->points, (std::vector<Vec2>{{214, T + 1}, {224, T - 18}, {400, T - 18}, {410, T + 1}}));
    drawTrain(data);
    EXPECT_EQ(drawn.of(DrawKind::Polygon).front()->points,
              (std::vector<Vec2>{{178, T + 1}, {190, T - 20}, {440, T - 20}, {452, T + 1}}));
}

// ---- real pixels

class BridgeDashPixels : public test::HudTest {
protected:
    std::array<int, 3> at(float x, float y) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        const float s = static_cast<float>(w) / 640.0f;
        return pixelAt(static_cast<int>((x + 0.5f) * s), static_cast<int>((y + 0.5f) * s));
    }
    void shoot(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(QM_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        ASSERT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }
    std::vector<std::string> log{"The harbour watch looks the other way.", "Wind from the west."};
};

TEST_F(BridgeDashPixels, PirateScreenshot) {
    DashData data;
    data.logLines = &log;
    data.dayLine = "BLACKWATER   DAY 4  DUSK";
    data.hp = 14;
    data.maxHp = 20;
    data.apPerTurn = 6;
    data.water = 37;
    data.pirateDash = {true, 18, 30, 40, 100, 6, 10, 45, 60, 25, {80, 40, 10}};
    HudClicks clicks;
    canvas->beginFrame(Color{0xFF201810u});
    drawPirateDash(clicks, *canvas, style, data, {});
    EXPECT_EQ(at(225, T - 10), (std::array<int, 3>{0x68, 0x4E, 0x26}));  // the plate's brass backing
    EXPECT_EQ(at(395, T - 18), (std::array<int, 3>{0xB8, 0x92, 0x4A}));   // the tab's brass line
    shoot("dash_pirate.png");
}

TEST_F(BridgeDashPixels, TrainScreenshot) {
    DashData data;
    data.logLines = &log;
    data.dayLine = "DUST FLATS   DAY 2  NOON";
    data.hp = 5;
    data.maxHp = 20;
    data.apPerTurn = 4;
    data.water = 12;
    TrainDash& train = data.trainDash;
    train.ledgerOn = true;
    train.trainName = "Old Nell";
    train.fuel = 10;
    train.fuelMax = 20;
    train.engineLevel = 70;
    train.brakesLevel = 40;
    train.couplingsLevel = 10;
    train.cargo = 3;
    train.cargoSpace = 8;
    train.stationNames = {"Ash", "Brimley", "Cold Well", "Dunmore"};
    train.stationIndex = 1;
    train.nextIndex = 2;
    train.runState = 1;
    train.alertText = "Water low";
    HudClicks clicks;
    canvas->beginFrame(Color{0xFF201810u});
    drawTrainDash(clicks, *canvas, style, data, {});
    EXPECT_EQ(at(205, T + 9), (std::array<int, 3>{0xDE, 0xD4, 0xB8}));  // the dial's paper face
    EXPECT_EQ(at(196, T + 30), (std::array<int, 3>{0x22, 0x26, 0x22}));  // the panel
    shoot("dash_train.png");
}

}  // namespace pirate_train_dash_test
}  // namespace qm::game
