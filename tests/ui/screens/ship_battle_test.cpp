// The ship fight's screen on the recording canvas: where the ships and their wreckage go, the shots in
// flight and their flashes, the gauges and the log, the twelve orders with their keys and the LEAVE
// button, what a refused order leaves in the log, and one frame on the software renderer.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "render/font.h"
#include "render/sprite_atlas.h"
#include "rules/side_games/side_games.h"
#include "tests/ui/drawer_fixture.h"
#include "ui/colors.h"
#include "ui/screens/ship_battle.h"

namespace qm::game {
namespace {

class ShipScreen : public test::DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        OtherShip raider;
        raider.id = "raider";
        raider.name = "DUST HAWK";
        raider.sprite = "raider";
        raider.hull = 40;
        raider.engines = 10;
        raider.guns = 8;
        ShipConfig& ship = content.config.ship;
        ship.name = "WREN";
        ship.sprite = "wren";
        ship.hull = "ship_hull";
        ship.hullMax = "ship_hull_max";
        ship.ships = {raider};
        content.worldState.variables.push_back(intVariable("ship_hull", 20));
        content.worldState.variables.push_back(intVariable("ship_hull_max", 40));
        content.worldState.variables.push_back(intVariable("ship_engines", 100));
        ShipBattle battle;
        battle.ship = "raider";
        battle.hull = 30;
        battle.engines = 10;
        battle.guns = 2;
        battle.range = 2;
        battle.round = 3;
        world.shipBattle = battle;
    }
    static VariableDef intVariable(const std::string& id, int32_t value) {
        VariableDef v;
        v.id = id;
        v.type = VarType::Int;
        v.defaultValue = value;
        v.min = -1000;
        v.max = 1000;
        return v;
    }
    ShipBattle& battle() { return *world.shipBattle; }

    SessionView viewAt(uint64_t now) {
        session.nowMs = now;
        SessionView v = view();
        v.atlas = atlas;
        return v;
    }
    // One frame at `now` (0 keeps the bob at 0) with the options given.
    void frame(const ShipOrderOptions& options, const UiInput& input = test::drawerInput(-1, -1),
               uint64_t now = 0) {
        drawn.clear();
        drawShipBattleWith(viewAt(now), options, state, *canvas, style, input, *sideSink);
    }
    void frame(const UiInput& input = test::drawerInput(-1, -1), uint64_t now = 0) { frame(options, input, now); }
    static UiInput digit(int32_t key) {
        UiInput in = test::drawerInput(-1, -1);
        in.digit = key;
        return in;
    }
    // The centre of order button i: three in the top row, six in the middle one, three below.
    static UiInput clickOn(int32_t i) {
        const bool middle = i >= 3 && i <= 8;
        const float w = middle ? 580.0f / 6.0f : 592.0f / 3.0f;
        const int32_t column = i < 3 ? i : middle ? i - 3 : i - 9;
        const float y = i < 3 ? 212.0f : middle ? 234.0f : 256.0f;
        return test::drawerInput(20.0f + static_cast<float>(column) * (w + 4.0f) + w / 2.0f, y + 10.0f, true);
    }
    std::vector<const DrawRecord*> fills(Color color) const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord* r : drawn.of(DrawKind::Fill))
            if (r->color == color) out.push_back(r);
        return out;
    }
    std::vector<cmd::ShipOrder> orders() const {
        std::vector<cmd::ShipOrder> out;
        for (const Command& c : sideSink->submitted) out.push_back(std::get<cmd::ShipOrder>(c));
        return out;
    }

    ShipOrderOptions options;
    ShipBattleState state;
    const SpriteAtlas* atlas = nullptr;
};

TEST_F(ShipScreen, TitleNamesGaugesLogAndTheirGunsLine) {
    battle().log = {"one", "two", "three", "four"};
    options.theirHit = 35;
    frame();
    ASSERT_NE(text("SHIPS ENGAGED   ROUND 3"), nullptr);
    EXPECT_EQ(text("SHIPS ENGAGED   ROUND 3")->rect.x, 22);
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{12, 6, 616, 276}), 1u);
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{20, 26, 600, 64}), 1u);
    // The other ship's name twice: right-aligned on 618 in the title row, and over its gauges.
    const DrawRecord* topName = drawn.findText("DUST HAWK");
    ASSERT_NE(topName, nullptr);
    EXPECT_EQ(topName->rect.x + topName->rect.w, 618);
    EXPECT_EQ(topName->rect.y, 9);
    EXPECT_EQ(text("DUST HAWK")->rect, (Rect{332, 94, 54, 10}));
    EXPECT_EQ(text("DUST HAWK")->color, style.worldTag);
    EXPECT_EQ(text("WREN")->rect.x, 24);
    EXPECT_EQ(text("WREN")->color, style.highlight);
    // "RANGE: LONG" is 66 px wide, centred on 320, its bottom on the sea's lower edge.
    ASSERT_NE(text("RANGE: LONG"), nullptr);
    EXPECT_EQ(text("RANGE: LONG")->rect, (Rect{287, 80, 66, 10}));
    // Ours: HULL 20 of 40, ENGINES and GUNS unconfigured at 100%; theirs: HULL 30/40, DRIVE 10/10, GUNS 2/8.
    const std::vector<std::string> texts = drawn.texts();
    for (const char* s : {"HULL", "ENGINES", "GUNS", "DRIVE", "20/40", "100%", "30/40", "10/10", "2/8"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), s), texts.end()) << s;
    // The log's band and its last three lines, the newest brighter.
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{20, 162, 600, 46}), 1u);
    EXPECT_FALSE(drewText("one"));
    EXPECT_EQ(text("two")->rect.y, 164);
    EXPECT_EQ(text("two")->color, style.textDim);
    EXPECT_EQ(text("three")->rect.y, 178);
    EXPECT_EQ(text("four")->rect.y, 192);
    EXPECT_EQ(text("four")->color, style.text);
    ASSERT_NE(text("Their guns: 35% to hit you"), nullptr);
    EXPECT_EQ(text("Their guns: 35% to hit you")->rect.x, 332);
    EXPECT_EQ(text("Their guns: 35% to hit you")->rect.y, 146);
    EXPECT_EQ(text("Their guns: 35% to hit you")->color, rgb(0xE8806D));

    options.theirHit = 0;
    battle().log = {"only"};
    frame();
    EXPECT_FALSE(drewText("Their guns: 0% to hit you"));
    EXPECT_EQ(text("only")->color, style.text);
}

TEST_F(ShipScreen, NothingWithoutAFontOrAKnownShip) {
    style.font = nullptr;
    frame();
    EXPECT_TRUE(drawn.records.empty());
    style = makeUiStyle(content, &font);
    battle().ship = "ghost";
    frame();
    EXPECT_TRUE(drawn.records.empty());
    world.shipBattle.reset();
    frame();
    EXPECT_TRUE(drawn.records.empty());
}

TEST_F(ShipScreen, TheRangeSetsTheShipsApart) {
    // Placeholder ships: a deckhouse at (x - 10, 52) for ours and (x + 2, 42) for theirs, at bob 0.
    struct Case {
        int32_t range;
        float ours;
        float theirs;
        const char* label;
    };
    for (const Case& c : {Case{0, 240, 400, "RANGE: CLOSE"}, Case{1, 160, 480, "RANGE: MIDDLING"},
                          Case{2, 80, 560, "RANGE: LONG"}}) {
        battle().range = c.range;
        frame();
        EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{c.ours - 10, 52, 12, 7}), 1u) << c.range;
        EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{c.theirs + 2, 42, 12, 7}), 1u) << c.range;
        const std::vector<const DrawRecord*> hulls = drawn.of(DrawKind::Polygon);
        ASSERT_EQ(hulls.size(), 2u);
        EXPECT_EQ(hulls[0]->points.front(), (Vec2{c.ours - 30, 58}));  // the stern of a ship facing right
        EXPECT_EQ(hulls[1]->points.front(), (Vec2{c.theirs + 30, 48}));
        EXPECT_TRUE(drewText(c.label)) << c.range;
    }
}

TEST_F(ShipScreen, TheOutcomeDecidesWhatIsLeftOfThem) {
    const Color wreck = rgb(0x6E5A46);
    struct Case {
        ShipOutcome outcome;
        size_t hulls;
        size_t wreckage;
    };
    for (const Case& c : {Case{ShipOutcome::Destroyed, 1, 14}, Case{ShipOutcome::Escaped, 1, 0},
                          Case{ShipOutcome::Fled, 1, 0}, Case{ShipOutcome::Boarded, 2, 0},
                          Case{ShipOutcome::Taken, 2, 0}, Case{ShipOutcome::LetGo, 2, 0},
                          Case{ShipOutcome::Lost, 2, 0}}) {
        battle().over = c.outcome;
        frame();
        const int outcome = static_cast<int>(c.outcome);
        EXPECT_EQ(drawn.count(DrawKind::Polygon), c.hulls) << outcome;
        EXPECT_EQ(fills(wreck).size(), c.wreckage) << outcome;
    }
    // The wreckage scatters 3x2 pieces round their place: piece 1 at (560 - 20 + 37, 44 + 9).
    battle().over = ShipOutcome::Destroyed;
    frame();
    EXPECT_EQ(fills(wreck)[0]->rect, (Rect{540, 44, 3, 2}));
    EXPECT_EQ(fills(wreck)[1]->rect, (Rect{577, 53, 3, 2}));
    // At 1000 ms the sea lifts everything by 2 sin(pi / 2) = 2 px.
    frame(test::drawerInput(-1, -1), 1000);
    EXPECT_NEAR(fills(wreck)[0]->rect.y, 46, 1e-3);
    EXPECT_NEAR(drawn.of(DrawKind::Polygon)[0]->points.front().y, 60, 1e-3);
}

TEST_F(ShipScreen, StruckShowsOnlyWhileTheFightGoesOn) {
    battle().yielded = true;
    frame();
    ASSERT_NE(text("STRUCK"), nullptr);
    EXPECT_EQ(text("STRUCK")->rect.x, 542);
    EXPECT_EQ(text("STRUCK")->rect.y, 28);
    battle().over = ShipOutcome::Taken;
    frame();
    EXPECT_FALSE(drewText("STRUCK"));
}

TEST_F(ShipScreen, TwelveOrdersWithTheirKeysChancesAndPlaces) {
    options.hitHull = 57;
    options.hitEngines = 42;
    options.hitGuns = 5;
    options.fleeChance = 100;
    frame();
    const std::array<std::string, 12> labels{"1 FIRE AT THE HULL 57%", "2 FIRE AT THE DRIVE 42%",
                                             "3 FIRE AT THE GUNS 5%",  "4 EVADE",
                                             "5 CLOSE IN",             "6 STAND OFF",
                                             "7 PATCH",                "8 HAIL",
                                             "9 RUN 100%",             "BOARD",
                                             "LET THEM GO",            "GIVE UP"};
    for (const std::string& label : labels) EXPECT_NE(text(label), nullptr) << label;
    EXPECT_FALSE(drewText("LEAVE"));
    // The button faces: 197.33 wide in the outer rows, 96.67 in the middle one, 4 px apart.
    const float wide = 592.0f / 3.0f, narrow = 580.0f / 6.0f;
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{20, 212, wide, 20}), 2u);  // the face, then the cover
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{20 + 2 * (wide + 4), 256, wide, 20}), 1u);  // GIVE UP
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{20, 234, narrow, 20}), 1u);                 // EVADE
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{20 + 5 * (narrow + 4), 234, narrow, 20}), 2u);  // RUN
    // Every order but EVADE and GIVE UP is covered while its flag is off.
    const Color cover = withAlpha(style.frame, 100);
    EXPECT_EQ(fills(cover).size(), 10u);

    options.canFire = options.canClose = options.canOpen = options.canPatch = true;
    options.canHail = options.canBoard = options.canFlee = options.canLetGo = true;
    frame();
    EXPECT_EQ(fills(cover).size(), 0u);
    options = {};
    options.canFlee = true;
    frame();
    EXPECT_EQ(fills(cover).size(), 9u);
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{20 + 5 * (narrow + 4), 234, narrow, 20}), 1u);
}

TEST_F(ShipScreen, DigitsAndClicksGiveOrdersButNotOnACoveredButton) {
    using A = ShipAction;
    // Given for a slot nobody holds, every order is refused unchanged: the fight stays as it is between frames.
    sideSink->player = 3;
    frame(digit(1));  // the guns' flag is off
    frame(clickOn(9));  // BOARD, off too
    EXPECT_TRUE(sideSink->submitted.empty());
    EXPECT_TRUE(sideSink->lines.empty());

    options.canFire = options.canBoard = true;
    sideSink->lines.clear();
    frame(digit(1));
    frame(digit(2));
    frame(digit(3));
    frame(clickOn(1));
    frame(digit(4));
    frame(clickOn(11));
    const std::vector<cmd::ShipOrder> want{{A::Fire, ShipPart::Hull},    {A::Fire, ShipPart::Engines},
                                           {A::Fire, ShipPart::Guns},    {A::Fire, ShipPart::Engines},
                                           {A::Evade, ShipPart::Hull},   {A::GiveUp, ShipPart::Hull}};
    EXPECT_EQ(orders(), want);

    // A click and a key in one frame give one order, the first button's.
    sideSink->submitted.clear();
    UiInput both = clickOn(3);
    both.digit = 1;
    frame(both);
    EXPECT_EQ(orders(), (std::vector<cmd::ShipOrder>{{A::Fire, ShipPart::Hull}}));
    sideSink->submitted.clear();
    both.digit = 4;
    frame(both);
    EXPECT_EQ(orders(), (std::vector<cmd::ShipOrder>{{A::Evade, ShipPart::Hull}}));
}

TEST_F(ShipScreen, ARefusedOrdersReasonGoesToTheLogAsItIs) {
    world.conversation = Conversation{};
    frame(digit(4));
    ASSERT_EQ(sideSink->submitted.size(), 1u);
    EXPECT_EQ(sideSink->lines, std::vector<std::string>{"on the comms"});
    world.conversation.reset();
    battle().range = 0;
    options.canClose = true;  // the flags are player 0's and may be stale; the world judges the order
    frame(digit(5));
    EXPECT_EQ(sideSink->lines, (std::vector<std::string>{"on the comms", "as close as it gets"}));
}

TEST_F(ShipScreen, AnEndedFightShowsOnlyLeaveAndOneOrKeyLeaves) {
    battle().over = ShipOutcome::GaveUp;
    options.theirHit = 50;
    options.canFire = true;
    frame();
    ASSERT_NE(text("LEAVE"), nullptr);
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{270, 216, 100, 20}), 1u);
    EXPECT_FALSE(drewText("1 FIRE AT THE HULL 0%"));
    EXPECT_FALSE(drewText("GIVE UP"));
    EXPECT_FALSE(drewText("Their guns: 50% to hit you"));

    frame(digit(4));
    EXPECT_TRUE(sideSink->submitted.empty());
    sideSink->player = 3;  // refused, so the fight is still there for the click; the refusal is not logged
    frame(digit(1));
    frame(test::drawerInput(320, 226, true));
    EXPECT_EQ(orders(), (std::vector<cmd::ShipOrder>{{ShipAction::Leave, ShipPart::Hull},
                                                     {ShipAction::Leave, ShipPart::Hull}}));
    EXPECT_TRUE(sideSink->lines.empty());
}

TEST_F(ShipScreen, ShotsFlyThenHitsFlashAndOldOnesAreDropped) {
    // Range 2: ours at x 80, theirs at x 560; the frame's clock is 10000.
    const uint64_t now = 10000;
    state.shotTraces = {
        {true, true, now - 175},    // ours, halfway: 80 + 240 - 3 = 317, 64 - 5
        {false, false, now - 175},  // theirs missing, halfway and 7 px high: 54 + 5 - 7
        {true, true, now - 625},    // landed 275 ms ago: k = 0.5
        {false, true, now - 900},   // the flash just out: kept, alpha 0
        {true, false, now - 400},   // a landed miss: nothing
        {false, true, now - 901},   // dropped
    };
    frame(test::drawerInput(-1, -1), now);
    ASSERT_EQ(state.shotTraces.size(), 5u);
    EXPECT_EQ(state.shotTraces[3].ms, now - 900);
    const std::vector<const DrawRecord*> ours = fills(rgb(0xFFDC8C));
    const std::vector<const DrawRecord*> theirs = fills(rgb(0xFF785A));
    ASSERT_EQ(ours.size(), 1u);
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(ours[0]->rect, (Rect{317, 59, 6, 1}));
    EXPECT_EQ(theirs[0]->rect, (Rect{317, 52, 6, 1}));
    std::vector<const DrawRecord*> flashes;
    for (const DrawRecord* g : drawn.of(DrawKind::Glow))
        if ((g->color.rgba & 0xFFFFFFu) == (rgb(0xFFC878).rgba & 0xFFFFFFu)) flashes.push_back(g);
    ASSERT_EQ(flashes.size(), 2u);
    EXPECT_EQ(flashes[0]->rect, (Rect{560 - 13, 54 - 9, 26, 18}));
    EXPECT_EQ(flashes[0]->color, withAlpha(rgb(0xFFC878), 110));
    EXPECT_FALSE(flashes[0]->additive);
    EXPECT_EQ(flashes[1]->rect, (Rect{80 - 4, 64 - 3, 8, 6}));
    EXPECT_EQ(flashes[1]->color, withAlpha(rgb(0xFFC878), 0));

    // A shot stamped after the frame's clock is one just fired.
    state.shotTraces = {{true, true, now + 50}};
    frame(test::drawerInput(-1, -1), now);
    ASSERT_EQ(state.shotTraces.size(), 1u);
    ASSERT_EQ(fills(rgb(0xFFDC8C)).size(), 1u);
    EXPECT_EQ(fills(rgb(0xFFDC8C))[0]->rect, (Rect{77, 64, 6, 1}));
    frame(test::drawerInput(-1, -1), now + 951);
    EXPECT_TRUE(state.shotTraces.empty());
}

TEST_F(ShipScreen, GaugesShowPercentOrSlashAndDimBelowAThird) {
    const auto gauge = [&](int32_t value, int32_t max) {
        drawn.clear();
        drawShipGauge(*canvas, style, 24, 107, "HULL", value, max);
    };
    struct Case {
        int32_t value, max;
        const char* shown;
        float fill;
        bool low;
    };
    for (const Case& c : {Case{57, 100, "57%", 68, false}, Case{29, 100, "29%", 34, true},
                          Case{10, 30, "10/30", 40, false}, Case{150, 100, "150%", 120, false},
                          Case{-5, 40, "-5/40", 0, true}, Case{3, 0, "3/0", 120, false}}) {
        gauge(c.value, c.max);
        ASSERT_NE(text(c.shown), nullptr) << c.shown;
        EXPECT_EQ(text(c.shown)->rect.x, 24 + 188);
        EXPECT_EQ(text("HULL")->color, style.frameDark);
        const std::vector<const DrawRecord*> bars = drawn.of(DrawKind::Fill);
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[0]->rect, (Rect{86, 111, 120, 6}));
        EXPECT_EQ(bars[0]->color, scaleColor(style.background, 160));
        EXPECT_EQ(bars[1]->rect, (Rect{86, 111, c.fill, 6})) << c.shown;
        EXPECT_EQ(bars[1]->color, c.low ? style.worldTag : style.checkTag) << c.shown;
    }

    // Without the ship's variables: our hull counts 0 over 1, engines and guns 100%.
    content.config.ship.hull.clear();
    content.config.ship.hullMax.clear();
    frame();
    EXPECT_TRUE(drewText("0/1"));
}

TEST_F(ShipScreen, TheBonusLineIsCutFromTheEndToFit) {
    const auto bonus = [](const std::string& label) {
        ShipBonus b;
        b.label = label;
        return b;
    };
    EXPECT_EQ(shipBonusLine(font, {}), "");
    EXPECT_EQ(shipBonusLine(font, {bonus("Gunner"), bonus("Patched sails")}), "Gunner, Patched sails");
    // 6 px a character: 98 characters fit 592 px.
    const std::string longLabel(90, 'a');
    const std::string line = shipBonusLine(font, {bonus(longLabel), bonus("bbbbbbbbbb")});
    EXPECT_EQ(line, longLabel + ", bbbbbb");
    // An empty line draws nothing at y 146.
    frame();
    for (const DrawRecord* r : drawn.of(DrawKind::Text)) EXPECT_NE(r->rect.y, 146) << r->text;
}

TEST_F(ShipScreen, SpritesFaceTheirWayAndAMissingOneFallsBackToTheHull) {
    SpriteAtlas sprites;
    for (const char* id : {"raider", "raider.left", "wren", "wren.left"}) sprites.sprites.push_back(Sprite{id});
    atlas = &sprites;
    frame();
    ASSERT_NE(drawn.findSprite("wren"), nullptr);  // ours faces right: never its ".left"
    EXPECT_EQ(drawn.findSprite("wren.left"), nullptr);
    ASSERT_NE(drawn.findSprite("raider.left"), nullptr);
    EXPECT_EQ(drawn.findSprite("raider"), nullptr);
    EXPECT_EQ(drawn.count(DrawKind::Polygon), 0u);

    sprites.sprites = {Sprite{"raider"}};
    frame();
    EXPECT_NE(drawn.findSprite("raider"), nullptr);
    EXPECT_EQ(drawn.count(DrawKind::Polygon), 1u);  // ours has no sprite now
    // A hull at 30% or less shows scorched.
    atlas = nullptr;
    world.setVariable(content, "ship_hull", 12);
    frame();
    EXPECT_EQ(drawn.of(DrawKind::Polygon)[0]->color, rgb(0x6E4634));
    EXPECT_EQ(drawn.of(DrawKind::Polygon)[1]->color, rgb(0x78766E));
}

TEST_F(ShipScreen, TheRulesOptionsLabelAndCoverTheButtons) {
    const ShipOrderOptions rules = shipOrderOptions(world, content);
    drawn.clear();
    drawShipBattle(viewAt(0), state, *canvas, style, digit(1), *sideSink);
    EXPECT_NE(text("1 FIRE AT THE HULL" + percentSuffix(rules.hitHull)), nullptr);
    EXPECT_NE(text("9 RUN" + percentSuffix(rules.fleeChance)), nullptr);
    const bool enabled[] = {rules.canFire, rules.canFire, rules.canFire, true, rules.canClose, rules.canOpen,
                            rules.canPatch, rules.canHail, rules.canFlee, rules.canBoard, rules.canLetGo, true};
    size_t covered = 0;
    for (bool on : enabled) covered += on ? 0 : 1;
    EXPECT_EQ(fills(withAlpha(style.frame, 100)).size(), covered);
    EXPECT_EQ(sideSink->submitted.size(), rules.canFire ? 1u : 0u);
}

TEST_F(ShipScreen, AFrameOnTheSoftwareRenderer) {
    battle().log = {"They come about.", "A shot falls short."};
    battle().range = 1;
    options.theirHit = 35;
    options.canFire = true;
    canvas->beginFrame(rgba(0, 0, 0));
    frame();
    const auto px = [this](float x, float y) { return pixelAt(static_cast<int>(x), static_cast<int>(y)); };
    using Rgb = std::array<int, 3>;
    // The deckhouses: ours at (150, 52), theirs at (482, 42), 12 x 7.
    EXPECT_EQ(px(155, 55), (Rgb{0x96, 0x92, 0x84}));
    EXPECT_EQ(px(487, 45), (Rgb{0x96, 0x92, 0x84}));
    // Our hull under its deckhouse, half whole.
    EXPECT_EQ(px(150, 64), (Rgb{0x78, 0x76, 0x6E}));
    // The log's band right of its text, and the first glyph of the their-guns line.
    const Color band = scaleColor(style.background, 80);
    EXPECT_EQ(px(610, 204), (Rgb{int(band.rgba & 0xFF), int(band.rgba >> 8 & 0xFF), int(band.rgba >> 16 & 0xFF)}));
    EXPECT_EQ(px(333, 148), (Rgb{0xE8, 0x80, 0x6D}));
    // Our hull's gauge bar: 20 of 40 fills 60 px in checkTag.
    const Color full = style.checkTag;
    EXPECT_EQ(px(24 + 62 + 30, 107 + 6),
              (Rgb{int(full.rgba & 0xFF), int(full.rgba >> 8 & 0xFF), int(full.rgba >> 16 & 0xFF)}));

    const std::filesystem::path folder = std::filesystem::path(QM_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "ship_battle.png").string();
    ASSERT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
}  // namespace qm::game
