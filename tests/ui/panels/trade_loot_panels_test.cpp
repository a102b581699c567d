// The trade and loot panels against the recording canvas.
#include <gtest/gtest.h>

#include "tests/ui/panels/panel_fixture.h"
#include "ui/panels/item_texts.h"
#include "ui/panels/trade_loot_panels.h"

namespace qm::game {
namespace {

// Draws the trade and loot panels over a small world and checks both the texts shown and the goods
// that change hands. The two fixtures each build a partner beside the player, a dealer or an open
// chest, and their draw helpers pass one frame of input to the panel. A typical test draws once to
// find a row by its label, then draws again with the pointer or a click on it. Panel state is kept
// between those frames, while inventories are read straight from the world.
class TradePanel : public test::panel::ItemPanelTest {
protected:
    void SetUp() override {
        ItemPanelTest::SetUp();
        world.caches.bypass = true;
        NpcTemplate& tmpl = content.npcs["dealer"];
        tmpl.id = "dealer";
        tmpl.name = "Dealer";
        tmpl.refuses = {"holy"};
        NpcPlacement placed;
        placed.id = "trader";
        placed.templateId = "dealer";
        content.maps.at(world.map).npcs.push_back(placed);
        Entity& t = addNpc("trader", {me().pos.x + 1, me().pos.y});
        // theirs() dereferences this inventory without a check, so it has to be there before any
        // test stocks the dealer.
        t.inventory = Inventory{};
        traderId = t.id;
        world.trade = Trade{0, traderId};
        ItemDef& knife = addItem("knife", "Knife");
        knife.value = 10;
        knife.weapon = Attack{};
        // The rest of the attack keeps its defaults, which is where the 4s, the range and the
        // empty brackets in the expected summary come from.
        knife.weapon->damageMin = 2;
    }
    // Looks the dealer up by id at each call instead of keeping a reference into the world.
    Inventory& theirs() { return *world.findEntity(traderId)->inventory; }
    void draw(UiInput input = {}) {
        frameOf([&](const SessionView& v) { drawTrade(v, state, *canvas, style, input, *panelSink); });
    }
    // The colour a list row's label was drawn in.
    Color rowColour(const std::string& label) {
        // A label that was not drawn gives the default colour.
        const DrawRecord* r = text(label);
        return r ? r->color : Color{};
    }
    uint32_t traderId = 0;
    TradeState state;
};

TEST_F(TradePanel, StacksShowTheirCountAndThePriceOfOne) {
    theirs().items = {{"knife", 3}};
    const int32_t price = world.buyPrice(content, "knife", 1);
    // Holding exactly the price is the edge at which one knife can still be bought; one less,
    // further down, must dim the row.
    me().inventory->water = price;
    draw();
    EXPECT_TRUE(drewText("Knife x3"));
    EXPECT_TRUE(drewText(std::to_string(price) + " L"));
    EXPECT_TRUE(drewText("TRADE   their water 0"));
    EXPECT_TRUE(drewText("your water " + std::to_string(price)));
    const Color affordable = rowColour("Knife x3");

    me().inventory->water = price - 1;
    draw();
    EXPECT_NE(rowColour("Knife x3"), affordable);  // dim, and still a row to click

    me().inventory->water = price;
    const DrawRecord* row = text("Knife x3");
    ASSERT_NE(row, nullptr);
    // The row was found in the dimmed frame, but the water is back at the full price, so this
    // click buys. It takes one unit, not the stack: three knives become two.
    draw({row->rect.x + 2, row->rect.y + 2, true});
    EXPECT_EQ(me().inventory->items, (std::vector<ItemStack>{{"knife", 1}}));
    EXPECT_EQ(theirs().items, (std::vector<ItemStack>{{"knife", 2}}));
}

TEST_F(TradePanel, DoneEndsTheTradeAndAMissingTraderDrawsNothing) {
    draw();
    const DrawRecord* done = text("Done");
    ASSERT_NE(done, nullptr);
    draw({done->rect.x + 1, done->rect.y + 1, true});
    EXPECT_FALSE(world.trade.has_value());
    // No entity has this id, so the trade is set but has no partner to draw.
    world.trade = Trade{0, 9999};
    draw();
    EXPECT_TRUE(drawn.records.empty());
}

TEST_F(TradePanel, ItemsTheTraderRefusesStillShowTheirSummary) {
    addItem("relic", "Relic").tags = {"holy"};
    me().inventory->items = {{"relic", 1}, {"knife", 1}};
    ASSERT_TRUE(world.traderRefuses(content, "relic"));
    draw();
    EXPECT_TRUE(drewText("won't touch it"));
    const DrawRecord* knifeRow = text("Knife");
    ASSERT_NE(knifeRow, nullptr);
    // The pointer only rests on the row here: clicked is false, so the summary appears and nothing
    // is sold.
    draw({knifeRow->rect.x + 2, knifeRow->rect.y + 2, false});
    EXPECT_TRUE(drewText("Damage 2-4, AP 4, range 1 ()"));
}

TEST_F(TradePanel, ALongSummaryIsCutWhereItFirstFits) {
    ItemDef& blade = addItem("blade", "Blade");
    blade.weapon = Attack{};
    blade.weapon->skill = std::string(100, 'x');  // an unknown skill stands as its id
    theirs().items = {{"blade", 1}};
    draw();
    const DrawRecord* row = text("Blade");
    ASSERT_NE(row, nullptr);
    draw({row->rect.x + 2, row->rect.y + 2, false});
    const std::string full = itemSummary(content, {"blade", 1});
    const std::string cut = full.substr(0, 73);  // 73 letters are 438 px; one more would be 444
    // Makes sure the summary really is too wide for 440 px; otherwise finding the cut text would
    // prove nothing about cutting.
    ASSERT_GT(font.textWidth(full), 440);
    EXPECT_TRUE(drewText(cut)) << cut;
}

// Sets up a chest with four bandages next to the player, already open and named in popups as the
// container to show.
class LootPanel : public test::panel::ItemPanelTest {
protected:
    void SetUp() override {
        ItemPanelTest::SetUp();
        world.caches.bypass = true;
        ObjectTemplate& chest = content.objects["chest"];
        chest.id = "chest";
        chest.name = "Chest";
        chest.container = ObjectContainer{};
        // A stack size of 10 lets the four bandages arrive as a single stack, which the tests
        // compare against.
        addItem("bandage", "Bandage").stackSize = 10;
        ObjectPlacement p;
        p.id = "chest1";
        p.templateId = "chest";
        p.pos = {me().pos.x + 1, me().pos.y};
        p.contents = std::vector<ItemStack>{{"bandage", 4}};
        map().objects.push_back(p);
        // push_back stored a copy, so the map's own placement is passed here and not the local p.
        world.setObjectOpen(world.map, map().objects.back(), true);
        popups.openContainer = "chest1";
    }
    MapDoc& map() { return content.maps.at(world.map); }
    void draw(UiInput input = {}) {
        frameOf([&](const SessionView& v) { drawLoot(v, state, popups.openContainer, *canvas, style, input, *panelSink); });
    }
    void click(const std::string& label) {
        const DrawRecord* r = text(label);
        ASSERT_NE(r, nullptr) << label;
        draw({r->rect.x + 2, r->rect.y + 2, true});
    }
    LootState state;
};

TEST_F(LootPanel, ARowTakesEveryUnitAndTheEmptiedChestSaysSo) {
    draw();
    EXPECT_TRUE(drewText("Chest"));
    EXPECT_TRUE(drewText("x4"));
    click("Bandage");
    EXPECT_EQ(me().inventory->items, (std::vector<ItemStack>{{"bandage", 4}}));
    draw();
    // An earlier frame showed goods in this chest, so its empty text differs from that of a chest
    // that had nothing when first drawn.
    EXPECT_TRUE(drewText("Nothing else in it."));
    EXPECT_FALSE(drewText("Take all"));
}

TEST_F(LootPanel, AChestEmptyWhenOpenedWasRobbedBefore) {
    // Emptied before the first draw, so the panel has never shown anything in it.
    map().objects.back().contents = std::vector<ItemStack>{};
    draw();
    EXPECT_TRUE(drewText("Empty. Someone got here first."));
    // The message stands where a row could be, and clicking it must take nothing.
    click("Empty. Someone got here first.");
    EXPECT_TRUE(me().inventory->items.empty());
}

TEST_F(LootPanel, TakeAllAndClose) {
    content.objects["chest"].container->looks = "Rusty hinges.";
    draw();
    EXPECT_TRUE(drewText("Rusty hinges."));
    click("Take all");
    EXPECT_EQ(me().inventory->items, (std::vector<ItemStack>{{"bandage", 4}}));
    draw();
    click("Close");
    // The panel only reports the wish to close through the sink; openContainer is not what is
    // checked here.
    EXPECT_EQ(panelSink->escapes, 1);  // what Esc does here: the session closes the container
}

TEST_F(LootPanel, AContainerNotOnTheMapDrawsNothing) {
    // The id is set but matches no placement on the current map.
    popups.openContainer = "elsewhere";
    draw();
    EXPECT_TRUE(drawn.records.empty());
}

}  // namespace
}  // namespace qm::game
