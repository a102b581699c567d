// The gambling table screen on the recording canvas: the chosen stake and its limits, the felt of each game,
// what the House lets the player see, the last result, the floor meter, the order buttons with their digit
// keys, GET UP, and refused orders going to the message log; then one frame through the software renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/ui/drawer_fixture.h"
#include "ui/colors.h"
#include "ui/screens/gambling_table.h"

namespace qm::game {
namespace {

using test::drawerInput;

constexpr Color kFaceUp = rgb(0xf0eadc);
constexpr Color kFaceDown = rgb(0x782832);
constexpr Color kPipInk = rgb(0x281e1a);

// The dice bets as the table offers them.
std::vector<TableBet> pipsTableBets() {
    return {{"LOW 2-6", 0, 1, 42}, {"SEVEN", 1, 4, 17}, {"HIGH 8-12", 2, 1, 42}};
}

class GamblingTableScreen : public test::DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        if (!me().inventory) me().inventory = Inventory{};
        me().inventory->water = 30;
        // The test content has no theme: a colour of its own for each role, so that a wrong role shows.
        style.text = rgb(0xe0d8c0);
        style.textDim = scaleColor(style.text, 70);
        style.background = rgb(0x302820);
        style.frame = rgb(0x807050);
        style.frameDark = scaleColor(style.frame, 45);
        style.checkTag = rgb(0x60c060);
        style.worldTag = rgb(0xd04040);
        style.highlight = rgb(0xfff8e8);
    }

    // A table of that game in the configuration, the local player seated at it as a new seat is.
    GamblingTable& seatAt(GamblingGame game, int32_t minStake = 5, int32_t maxStake = 50) {
        GamblingTable table;
        table.id = "t" + std::to_string(content.config.tables.size());
        table.name = "The Sump Room";
        table.game = game;
        table.minStake = minStake;
        table.maxStake = maxStake;
        content.config.tables.push_back(table);
        TableGame seat;
        seat.table = table.id;
        seat.lastStake = minStake;
        seat.slot = -1;
        world.table = seat;
        offer = TableOffer{};
        offer.minStake = minStake;
        offer.maxStake = std::min(maxStake, me().inventory->water);
        offer.canBet = true;
        if (game == GamblingGame::Pips) offer.bets = pipsTableBets();
        return content.config.tables.back();
    }
    TableGame& seat() { return *world.table; }

    void frame(const UiInput& input = drawerInput(-1, -1)) {
        drawn.clear();
        drawGamblingTableWithOffer(view(), offer, state, *canvas, style, input, *sideSink);
    }
    UiInput digit(int32_t d) {
        UiInput in = drawerInput(-1, -1);
        in.digit = d;
        return in;
    }

    std::vector<const DrawRecord*> fills(const Color& c) const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord* r : drawn.of(DrawKind::Fill))
            if (r->color == c) out.push_back(r);
        return out;
    }
    bool filled(const Rect& rect, const Color& c) const {
        const auto all = fills(c);
        return std::any_of(all.begin(), all.end(), [&](const DrawRecord* r) { return r->rect == rect; });
    }
    // Button i of `count`: three to a row, a second row lifting the first.
    static Rect orderButton(int i, int count = 3) {
        const float top = count > 3 ? 238.0f : 254.0f;
        return Rect{20.0f + 151.0f * static_cast<float>(i % 3), top + 22.0f * static_cast<float>(i / 3), 147, 20};
    }
    bool disabled(int i, int count = 3) const { return filled(orderButton(i, count), withAlpha(style.frame, 170)); }
    static UiInput clickAt(const Rect& r) { return drawerInput(r.x + 3, r.y + 3, true); }
    std::vector<cmd::TableOrder> orders() const {
        std::vector<cmd::TableOrder> out;
        for (const Command& c : sideSink->submitted) out.push_back(std::get<cmd::TableOrder>(c));
        return out;
    }

    TableOffer offer;
    GamblingTableState state;
};

TEST_F(GamblingTableScreen, DrawsNothingWithoutTheLocalPlayersSeatAKnownTableOrAFont) {
    frame();
    EXPECT_TRUE(drawn.records.empty());
    seatAt(GamblingGame::Pips);
    seat().player = 1;
    frame();
    EXPECT_TRUE(drawn.records.empty());
    seat().player = 0;
    seat().table = "gone";
    frame();
    EXPECT_TRUE(drawn.records.empty());
    seat().table = content.config.tables.back().id;
    const UiStyle shown = style;
    style.font = nullptr;
    frame();
    EXPECT_TRUE(drawn.records.empty());
    style = shown;
    frame();
    EXPECT_FALSE(drawn.records.empty());
    EXPECT_TRUE(sideSink->submitted.empty());
}

TEST_F(GamblingTableScreen, TheTitleTheGameAndTheRulesWithinTheirBox) {
    GamblingTable& table = seatAt(GamblingGame::Wheel);
    // Twenty paragraphs of 282 px, one line each: the box has room for thirteen.
    std::string rules;
    for (int i = 0; i < 20; ++i) rules += "abcd" + std::to_string(i % 10) + " abcde abcde abcde abcde abcde abcde abcde\n";
    table.rules = rules;
    frame();
    const DrawRecord* name = text("The Sump Room");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->rect.x, 22);
    EXPECT_EQ(name->rect.y, 9);
    EXPECT_EQ(name->color, style.frameDark);
    const DrawRecord* title = text("THE SPIGOT");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect.x, 618 - 60);
    std::vector<const DrawRecord*> lines;
    for (const DrawRecord* r : drawn.of(DrawKind::Text))
        if (r->rect.x == 332) lines.push_back(r);
    // From y 28 while y <= 158 - 10: 28, 38, ... 148.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines.front()->rect.y, 28);
    EXPECT_EQ(lines.back()->rect.y, 148);
    EXPECT_EQ(lines.front()->color, style.textDim);
}

TEST_F(GamblingTableScreen, TheChosenStakeStartsAtTheSeatsLastStakeAndIsClampedToEachTable) {
    const struct {
        int32_t carried, lastStake, minStake, maxStake, water, shown;
    } cases[] = {
        {0, 5, 5, 50, 30, 5},     // the first table of the game: the seat's last stake, the minimum
        {0, 15, 5, 50, 30, 15},   // a seat that has bet before
        {8, 15, 5, 50, 30, 8},    // carried from another table and within this one's limits
        {40, 5, 5, 20, 30, 20},   // above this table's most
        {40, 5, 5, 50, 12, 12},   // above the water carried
        {2, 10, 5, 50, 30, 10},   // below this table's least: where the seat left it
        {0, 99, 5, 50, 30, 30},   // a last stake past what the player carries
    };
    for (const auto& c : cases) {
        me().inventory->water = c.water;
        seatAt(GamblingGame::Pips, c.minStake, c.maxStake);
        seat().lastStake = c.lastStake;
        state.tableStake = c.carried;
        frame();
        EXPECT_EQ(state.tableStake, c.shown) << c.carried << " " << c.lastStake;
        EXPECT_TRUE(drewText(std::to_string(c.shown) + " L")) << c.carried;
    }
}

TEST_F(GamblingTableScreen, MinusPlusAndMaxStepByTheMinimumWithinTheLimits) {
    seatAt(GamblingGame::Pips, 4, 50);  // water 30: the most is 30
    const Rect minus{72, 164, 22, 18}, plus{152, 164, 22, 18}, max{178, 164, 40, 18};
    const struct {
        int32_t before;
        Rect button;
        int32_t after;
    } cases[] = {{12, minus, 8}, {6, minus, 4}, {4, minus, 4}, {12, plus, 16}, {28, plus, 30},
                 {30, plus, 30}, {4, max, 30}};
    for (const auto& c : cases) {
        state.tableStake = c.before;
        frame(clickAt(c.button));
        EXPECT_EQ(state.tableStake, c.after) << c.before << " at " << c.button.x;
    }
    // The shown stake is drawn between the two buttons: "-" shows at once, "+" from the next frame; the line
    // beside them and the bet buttons already have it.
    state.tableStake = 12;
    frame(clickAt(plus));
    EXPECT_TRUE(drewText("12 L"));
    EXPECT_TRUE(drewText("table 4-50 L   you carry 30 L   most you can lose: 16 L"));
    EXPECT_TRUE(drewText("1 LOW 2-6 1:1 (42%) -> 32"));
    EXPECT_TRUE(sideSink->submitted.empty());
}

TEST_F(GamblingTableScreen, WithLessWaterThanTheMinimumTheStakeHoldsTheRefusalShowsAndBetsAreOff) {
    me().inventory->water = 3;
    seatAt(GamblingGame::Pips, 5, 50);
    offer.maxStake = 3;
    offer.canBet = false;
    offer.refusal = "you haven't the minimum stake";
    state.tableStake = 0;
    for (const Rect& r : {Rect{178, 164, 40, 18}, Rect{152, 164, 22, 18}, Rect{72, 164, 22, 18}}) {
        frame(clickAt(r));
        EXPECT_EQ(state.tableStake, 5);
    }
    // On the log box's last line, the log's own lines moving up to make room.
    seat().log = {"a1", "b2", "c3"};
    frame();
    const DrawRecord* refusal = text("you haven't the minimum stake");
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->rect.x, 24);
    EXPECT_EQ(refusal->rect.y, 233);
    EXPECT_EQ(refusal->color, style.worldTag);
    EXPECT_FALSE(drewText("a1"));
    EXPECT_EQ(text("b2")->rect.y, 205);
    EXPECT_EQ(text("c3")->rect.y, 219);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(disabled(i)) << i;
    frame(clickAt(orderButton(1)));
    frame(digit(2));
    EXPECT_TRUE(sideSink->submitted.empty());
    EXPECT_TRUE(drewText("GET UP"));
}

TEST_F(GamblingTableScreen, OrderButtonsActOnAClickOrTheirDigitInListOrder) {
    seatAt(GamblingGame::Pips, 5, 50).cheatItem = "loaded_dice";
    offer.canCheat = true;
    me().inventory->items.push_back({"loaded_dice", 1});
    frame();
    const char* labels[] = {"1 LOW 2-6 1:1 (42%) -> 10", "2 SEVEN 4:1 (17%) -> 25", "3 HIGH 8-12 1:1 (42%) -> 10",
                            "4 YOUR DICE: LOW 2-6",      "5 YOUR DICE: SEVEN",      "6 YOUR DICE: HIGH 8-12"};
    for (int i = 0; i < 6; ++i) {
        const DrawRecord* label = text(labels[i]);
        ASSERT_NE(label, nullptr) << labels[i];
        const Rect r = orderButton(i, 6);
        EXPECT_NEAR(label->rect.x + label->rect.w / 2, r.x + r.w / 2, 1.0f) << labels[i];
        EXPECT_NEAR(label->rect.y + label->rect.h / 2, r.y + r.h / 2, 1.0f) << labels[i];
        EXPECT_FALSE(disabled(i, 6)) << i;
    }
    frame(digit(2));
    frame(clickAt(orderButton(4, 6)));
    // A click on one button and the digit of another in one frame: both, in the list's order.
    UiInput both = clickAt(orderButton(2, 6));
    both.digit = 1;
    frame(both);
    const std::vector<cmd::TableOrder> expected = {{TableAction::Bet, 5, 1},
                                                   {TableAction::Cheat, 5, 1},
                                                   {TableAction::Bet, 5, 0},
                                                   {TableAction::Bet, 5, 2}};
    EXPECT_EQ(orders(), expected);
    // Digit 2 on a disabled button does nothing.
    offer.canBet = false;
    sideSink->submitted.clear();
    frame(digit(2));
    EXPECT_TRUE(disabled(1, 6));
    EXPECT_TRUE(sideSink->submitted.empty());
}

// Six bets (the loaded bones in the pack): every pixel of a button means that button's order alone, GET UP
// has its corner to itself, and the gaps between buttons mean nothing.
TEST_F(GamblingTableScreen, AClickAtTheSixBetTableDoesExactlyWhatIsDrawnUnderIt) {
    const cmd::TableOrder leave{TableAction::Leave, 0, 0};
    const auto clickOnce = [&](float x, float y) {
        seatAt(GamblingGame::Pips, 5, 50);
        offer.canCheat = true;
        sideSink->submitted.clear();
        frame(drawerInput(x, y, true));
        return orders();
    };
    const std::vector<cmd::TableOrder> expected = {
        {TableAction::Bet, 5, 0},   {TableAction::Bet, 5, 1},   {TableAction::Bet, 5, 2},
        {TableAction::Cheat, 5, 0}, {TableAction::Cheat, 5, 1}, {TableAction::Cheat, 5, 2}};
    for (int i = 0; i < 6; ++i) {
        const Rect r = orderButton(i, 6);
        for (const auto& [x, y] : {std::pair{r.x, r.y}, std::pair{r.x + r.w - 1, r.y + r.h - 1},
                                   std::pair{r.x + r.w / 2, r.y + r.h / 2}})
            EXPECT_EQ(clickOnce(x, y), std::vector<cmd::TableOrder>{expected[static_cast<std::size_t>(i)]})
                << "button " << i + 1 << " at " << x << ", " << y;
        // Drawn inside the panel, clear of the HUD below it.
        EXPECT_LE(r.y + r.h, 6 + 276) << i;
    }
    for (const auto& [x, y] : {std::pair{540.0f, 260.0f}, std::pair{617.0f, 277.0f}, std::pair{538.0f, 258.0f}})
        EXPECT_EQ(clickOnce(x, y), std::vector<cmd::TableOrder>{leave}) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{168.0f, 245.0f}, std::pair{100.0f, 259.0f}, std::pair{500.0f, 262.0f},
                               std::pair{100.0f, 230.0f}})
        EXPECT_TRUE(clickOnce(x, y).empty()) << x << ", " << y;
}

TEST_F(GamblingTableScreen, GetUpIsOffWhileAHandIsOut) {
    seatAt(GamblingGame::Tally);
    seat().playing = true;
    offer.canBet = false;
    offer.canHit = offer.canStand = true;
    sideSink->submitted.clear();
    frame(drawerInput(600, 268, true));
    EXPECT_FALSE(drewText("GET UP"));
    EXPECT_TRUE(sideSink->submitted.empty());
}

TEST_F(GamblingTableScreen, ARefusedOrdersReasonGoesToTheMessageLogAsItStands) {
    // An offer one step behind the world: it still takes bets, the world no longer does.
    me().inventory->water = 3;
    seatAt(GamblingGame::Pips, 5, 50);
    offer.maxStake = 50;
    frame(digit(1));
    ASSERT_EQ(sideSink->checks.size(), 1u);
    EXPECT_FALSE(sideSink->checks[0].ok);
    EXPECT_EQ(sideSink->lines, (std::vector<std::string>{"you haven't the minimum stake"}));
}

TEST_F(GamblingTableScreen, TheHouseHidesAllButItsFirstCardUnlessTheDeckIsMarked) {
    seatAt(GamblingGame::Tally, 5, 50);
    const TableGame base = seat();
    const auto deal = [&](bool playing, bool marked, std::vector<int32_t> deck) {
        seat() = base;
        seat().playing = playing;
        seat().marked = marked;
        seat().stake = 7;
        seat().dealer = {7, 9, 2};
        seat().hand = {4, 6};
        seat().deck = std::move(deck);
        offer.canBet = !playing;
        offer.canHit = offer.canStand = playing;
        frame();
    };
    const Rect house1{60, 48, 26, 36}, house2{90, 48, 26, 36};

    deal(true, false, {3, 8});
    EXPECT_TRUE(filled(Rect{30, 48, 26, 36}, kFaceUp));
    EXPECT_TRUE(filled(house1, kFaceDown));
    EXPECT_TRUE(filled(house2, kFaceDown));
    EXPECT_EQ(drawn.countRect(DrawKind::Outline, Rect{64, 52, 18, 28}), 1u);
    EXPECT_FALSE(drewText("9"));
    EXPECT_FALSE(drewText("18"));  // no House total while the hand is out
    const DrawRecord* total = text("10");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->rect.x, 96);
    EXPECT_EQ(total->rect.y, 116);
    EXPECT_FALSE(drewText("NEXT CARD: 8"));
    EXPECT_NE(drawn.findText("table 5-50 L   you carry 30 L   most you can lose: 7 L"), nullptr);
    EXPECT_TRUE(drewText("1 DRAW"));
    EXPECT_TRUE(drewText("2 HOLD"));
    EXPECT_FALSE(drewText("GET UP"));

    deal(true, true, {3, 8});
    EXPECT_TRUE(filled(house1, kFaceUp));
    EXPECT_TRUE(filled(house2, kFaceUp));
    const DrawRecord* next = text("NEXT CARD: 8");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->rect.x, 190);
    EXPECT_EQ(next->color, rgb(0xffc878));
    const DrawRecord* nine = text("9");
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->rect.x, 60 + 13 - 3);
    EXPECT_EQ(nine->rect.y, 58);
    EXPECT_FALSE(drewText("18"));

    deal(true, true, {});
    for (const std::string& s : drawn.texts()) EXPECT_EQ(s.rfind("NEXT CARD", 0), std::string::npos) << s;

    deal(false, false, {3, 8});
    EXPECT_TRUE(filled(house1, kFaceUp));
    const DrawRecord* houseTotal = text("18");
    ASSERT_NE(houseTotal, nullptr);
    EXPECT_EQ(houseTotal->rect.x, 30 + 90 + 6);
    EXPECT_EQ(houseTotal->rect.y, 58);
    EXPECT_TRUE(drewText("1 DEAL (wins 10)"));
    EXPECT_TRUE(drewText("GET UP"));
}

TEST_F(GamblingTableScreen, TheCardTableDealsAndOffersItsOwnDeck) {
    seatAt(GamblingGame::Tally, 5, 50);
    state.tableStake = 6;
    const TableGame dealt = seat();
    frame(digit(1));
    EXPECT_TRUE(drewText("1 DEAL (wins 12)"));
    EXPECT_FALSE(drewText("2 DEAL FROM YOUR DECK"));
    seat() = dealt;  // whatever the deal did, the next frame starts from the betting view again
    offer.canCheat = true;
    frame(digit(2));
    EXPECT_TRUE(drewText("2 DEAL FROM YOUR DECK"));
    const std::vector<cmd::TableOrder> expected = {{TableAction::Bet, 6, 0}, {TableAction::Cheat, 6, 0}};
    EXPECT_EQ(orders(), expected);
}

TEST_F(GamblingTableScreen, TheDiceShowTheirPipsAfterTheFirstRoll) {
    seatAt(GamblingGame::Pips);
    frame();
    const DrawRecord* place = text("PLACE YOUR BET");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rect.x, 120);
    EXPECT_EQ(place->rect.y, 82);
    EXPECT_EQ(place->color, scaleColor(rgb(0xf0e8d2), 70));
    EXPECT_TRUE(fills(kPipInk).empty());

    seat().die1 = 5;
    seat().die2 = 2;
    frame();
    EXPECT_FALSE(drewText("PLACE YOUR BET"));
    EXPECT_TRUE(filled(Rect{130, 72, 30, 30}, rgb(0xece4d0)));
    EXPECT_EQ(drawn.countRect(DrawKind::Outline, Rect{172, 76, 30, 30}), 1u);
    std::vector<Rect> pips;
    for (const DrawRecord* r : fills(kPipInk)) pips.push_back(r->rect);
    const std::vector<Rect> expected = {{135, 77, 4, 4}, {151, 77, 4, 4}, {143, 85, 4, 4}, {135, 93, 4, 4},
                                        {151, 93, 4, 4}, {177, 81, 4, 4}, {193, 97, 4, 4}};
    EXPECT_EQ(pips, expected);

    // A die the world holds outside 1-6 is drawn blank.
    seat().die2 = 9;
    frame();
    EXPECT_EQ(fills(kPipInk).size(), 5u);
}

TEST_F(GamblingTableScreen, TheWheelShowsTheRigOnlyToAPlayerWhoKnowsOfIt) {
    GamblingTable& table = seatAt(GamblingGame::Wheel);
    table.rigVar = "rig";
    table.knowVar = "know";
    const Color house = rgb(0xaa2828);
    frame();
    EXPECT_EQ(fills(house).size(), 2u);
    EXPECT_EQ(fills(rgb(0x4682c8)).size(), 9u);
    EXPECT_EQ(fills(rgb(0xc89650)).size(), 9u);
    // Before the first spin: no slot ringed, no number on the hub.
    for (const DrawRecord* r : drawn.of(DrawKind::Outline)) EXPECT_NE(r->color, rgb(0xfff0c8));
    EXPECT_FALSE(drewText("0"));
    // Slot 0 at the top, centred 52 px above the hub's centre.
    const DrawRecord* top = fills(house).front();
    EXPECT_NEAR(top->rect.x, 164, 1e-3);
    EXPECT_NEAR(top->rect.y, 34, 1e-3);

    world.vars = {{"know", 0}, {"rig", 1}};
    frame();
    EXPECT_EQ(fills(house).size(), 2u);
    world.vars = {{"know", 1}, {"rig", 1}};
    seat().slot = 10;
    frame();
    // Slot 10 at the bottom, lit at 150% with its ring; its number on the hub.
    EXPECT_EQ(fills(house).size(), 3u);
    const DrawRecord* stopped = nullptr;
    for (const DrawRecord* r : fills(scaleColor(house, 150))) stopped = r;
    ASSERT_NE(stopped, nullptr);
    EXPECT_NEAR(stopped->rect.x, 164, 1e-3);
    EXPECT_NEAR(stopped->rect.y, 138, 1e-3);
    const auto rings = drawn.of(DrawKind::Outline);
    const auto ring = std::find_if(rings.begin(), rings.end(), [](const DrawRecord* r) { return r->color == rgb(0xfff0c8); });
    ASSERT_NE(ring, rings.end());
    EXPECT_NEAR((*ring)->rect.x, 162, 1e-3);
    EXPECT_NEAR((*ring)->rect.y, 136, 1e-3);
    EXPECT_EQ((*ring)->rect.w, 16);
    const DrawRecord* hub = text("10");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->rect.x, 164);
    EXPECT_EQ(hub->rect.y, 87);
}

TEST_F(GamblingTableScreen, TheLastResultAndEvenOnlyAfterASettledHand) {
    seatAt(GamblingGame::Pips);
    const struct {
        int32_t net, hands;
        const char* shown;
        bool lost;
    } cases[] = {{3, 1, "+3 L", false}, {-4, 0, "-4 L", true}, {0, 0, nullptr, false}, {0, 2, "EVEN", false}};
    for (const auto& c : cases) {
        seat().lastNet = c.net;
        seat().hands = c.hands;
        frame();
        const DrawRecord* found = nullptr;
        for (const DrawRecord* r : drawn.of(DrawKind::Text))
            if (r->rect.y == 185 && r->rect.x + r->rect.w == 616) found = r;
        if (c.shown == nullptr) {
            EXPECT_EQ(found, nullptr) << c.net;
            EXPECT_FALSE(drewText("EVEN"));
            continue;
        }
        ASSERT_NE(found, nullptr) << c.shown;
        EXPECT_EQ(found->text, c.shown);
        EXPECT_EQ(found->color, c.lost ? style.worldTag : style.checkTag) << c.shown;
    }
}

TEST_F(GamblingTableScreen, TheLogShowsItsLastThreeLinesTheNewestBright) {
    seatAt(GamblingGame::Pips);
    seat().log = {"one", "two"};
    frame();
    EXPECT_EQ(text("one")->rect.y, 205);
    EXPECT_EQ(text("two")->rect.y, 219);
    EXPECT_EQ(text("two")->color, style.text);
    EXPECT_EQ(text("one")->color, style.textDim);
    seat().log = {"a1", "b2", "c3", "d4", "e5"};
    frame();
    EXPECT_FALSE(drewText("b2"));
    EXPECT_EQ(text("c3")->rect.x, 24);
    EXPECT_EQ(text("c3")->rect.y, 205);
    EXPECT_EQ(text("d4")->rect.y, 219);
    EXPECT_EQ(text("e5")->rect.y, 233);
    EXPECT_EQ(text("d4")->color, style.textDim);
    EXPECT_EQ(text("e5")->color, style.text);
    // A second row of order buttons takes the box's first line.
    offer.canCheat = true;
    frame();
    EXPECT_TRUE(filled(Rect{20, 204, 600, 32}, scaleColor(style.background, 80)));
    EXPECT_FALSE(drewText("c3"));
    EXPECT_EQ(text("d4")->rect.y, 205);
    EXPECT_EQ(text("e5")->rect.y, 219);
}

TEST_F(GamblingTableScreen, TheFloorMeterLightsItsShareOfTheLimit) {
    GamblingTable& table = seatAt(GamblingGame::Pips);
    frame();
    EXPECT_FALSE(drewText("THE FLOOR"));
    table.heatVar = "heat";
    const struct {
        int32_t limit, heat;
        std::size_t squares, lit;
    } cases[] = {{4, 2, 4, 2}, {20, 5, 10, 3}, {20, 0, 10, 0}, {0, 1, 1, 1}, {0, 0, 1, 0}, {2000000000, 1999999999, 10, 10}};
    for (const auto& c : cases) {
        table.heatLimit = c.limit;
        offer.heat = c.heat;
        frame();
        std::size_t squares = 0, lit = 0;
        for (const DrawRecord* r : drawn.of(DrawKind::Fill)) {
            if (r->rect.y != 189 || r->rect.w != 7) continue;
            EXPECT_EQ(r->rect.x, 96 + 9 * static_cast<float>(squares));
            ++squares;
            if (r->color == style.worldTag) ++lit;
        }
        EXPECT_EQ(squares, c.squares) << c.limit;
        EXPECT_EQ(lit, c.lit) << c.limit << " " << c.heat;
    }
    EXPECT_TRUE(drewText("THE FLOOR"));
}

// The seat as the table's own offer sees it: these wait for the table's rules (the stand-in offers nothing).
class GamblingTableOffer : public GamblingTableScreen {
protected:
    void SetUp() override {
        GamblingTableScreen::SetUp();
        seatAt(GamblingGame::Pips, 5, 50);
        if (world.tableBets(content, 0).minStake == 0) GTEST_SKIP() << "waits for the table's offer";
    }
    void realFrame(const UiInput& input = drawerInput(-1, -1)) {
        drawn.clear();
        drawGamblingTable(view(), state, *canvas, style, input, *sideSink);
    }
};

TEST_F(GamblingTableOffer, ADiceTableBetsTheChosenStakeOnTheSecondBet) {
    realFrame(digit(2));
    EXPECT_EQ(state.tableStake, 5);
    EXPECT_TRUE(drewText("2 SEVEN 4:1 (17%) -> 25"));
    ASSERT_EQ(orders().size(), 1u);
    EXPECT_EQ(orders()[0], (cmd::TableOrder{TableAction::Bet, 5, 1}));
}

TEST_F(GamblingTableOffer, TooLittleWaterHoldsTheStakeAndRefusesEveryBet) {
    me().inventory->water = 3;
    realFrame(digit(1));
    EXPECT_EQ(state.tableStake, 5);
    EXPECT_TRUE(drewText("you haven't the minimum stake"));
    EXPECT_TRUE(disabled(0));
    EXPECT_TRUE(sideSink->submitted.empty());
}

// One frame of a dice table through the software renderer, and a PNG in the build folder to look at.
TEST_F(GamblingTableScreen, ADiceTableFrameOnTheSoftwareRenderer) {
    seatAt(GamblingGame::Pips, 5, 50);
    seat().die1 = 5;
    seat().die2 = 2;
    seat().log = {"The Sump Room."};
    canvas->beginFrame(rgba(0, 0, 0));
    frame();
    using Rgb = std::array<int, 3>;
    EXPECT_EQ(pixelAt(40, 140), (Rgb{0x16, 0x3a, 0x2c}));    // the felt
    EXPECT_EQ(pixelAt(132, 74), (Rgb{0xec, 0xe4, 0xd0}));    // die 1's face
    EXPECT_EQ(pixelAt(144, 86), (Rgb{0x28, 0x1e, 0x1a}));    // its middle pip
    EXPECT_EQ(pixelAt(130, 72), (Rgb{0x3c, 0x28, 0x1e}));    // its edge
    EXPECT_EQ(pixelAt(178, 82), (Rgb{0x28, 0x1e, 0x1a}));    // die 2's first pip
    const std::filesystem::path folder = std::filesystem::path(QM_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "gambling_table_pips.png").string();
    ASSERT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
}  // namespace qm::game
