/*
 * Builds a yard with one trader, opens a trade and checks the price arithmetic with hand-computed
 * numbers. Buying multiplies an item's value by the price factor and rounds up; selling applies
 * the trader's taste and divides by that factor, rounding down. The tests reach this through
 * `content`, which they edit after setup, and through the open trade in `world`, which names the
 * trader the tier comes from. The market factor is checked on its own, for a glut and for a
 * shortage.
 */
#include <gtest/gtest.h>

#include "sim/world.h"
#include "sim_fixture.h"

namespace qm {
namespace {

// The yard with a guild trader at (4, 2) who buys scrap, pays little for cloth and will not touch drugs;
// a price variable, a barter skill and one market over scrap.
struct TradeWorld : ::testing::Test {
    ContentDB content = test::yardContent();
    World world;

    void SetUp() override {
        content.stats.skills = {{"barter", "Barter", "", 0, 100, 60, ""}};
        content.config.skillUses.barter = "barter";
        content.config.skillUses.barterPivot = 40;
        content.config.skillUses.barterStep = 5;
        content.config.skillUses.barterMax = 30;
        // This is the only reputation tier, so its 120 % is the starting point of the factor while
        // the guild trader is found.
        content.config.reputation = {{"all", "All", -100, 120, false, false, ""}};
        content.config.priceVar = "price";
        VariableDef price;
        price.id = "price";
        price.type = VarType::Int;
        price.defaultValue = 100;
        VariableDef glut;
        glut.id = "glut";
        glut.type = VarType::Int;
        // setVariable clamps to the bounds, so the range must reach below zero for the market test
        // to store -60.
        glut.min = -1000;
        VariableDef glut2 = glut;
        glut2.id = "glut2";
        content.worldState.variables = {price, glut, glut2};
        FactionDef guild;
        guild.id = "guild";
        content.factions.emplace("guild", guild);

        addItem("bolt", 10, {"scrap"});
        addItem("rag", 10, {"cloth", "scrap"});
        addItem("pill", 10, {"drug", "scrap"});
        addItem("stone", 10, {});

        NpcTemplate trader;
        trader.id = "trader";
        trader.faction = "guild";
        // The bolt matches scrap, the rag matches both tags, and the stone matches neither; the 0
        // for cloth is a real taste, not a missing one.
        trader.buys = {{"scrap", 60}, {"cloth", 0}};
        trader.refuses = {"drug"};
        content.npcs.emplace("trader", trader);
        NpcPlacement p;
        p.id = "trader_1";
        p.templateId = "trader";
        p.pos = {4, 2};
        content.maps.at("yard").npcs.push_back(p);

        // The content must be complete by now, because the new game places the trader from it.
        // Only then does the trader have an entity id for the trade to name.
        world = *World::newGame(content, "yard", 1, 1).world;
        world.trade = Trade{0, traderId()};
    }

    void addItem(const std::string& id, int32_t value, std::vector<std::string> tags) {
        ItemDef item;
        item.id = id;
        item.value = value;
        item.tags = std::move(tags);
        content.items.emplace(id, item);
    }
    // Finds the trader by placement id, since the entity id is handed out by the new game; 0 means
    // no such entity.
    uint32_t traderId() const {
        for (const Entity& e : world.entities)
            if (e.instance == "trader_1") return e.id;
        return 0;
    }
    Entity& player() { return *world.findEntity(world.players[0].entity); }
    // Replaces the whole skill list, so barter is the one skill left on the sheet.
    void setBarter(int32_t value) { player().sheet->skills = {{"barter", value}}; }
};

// The discount is (barter - pivot) x step / 10 percent: (60 - 40) x 5 / 10 = 10, and 120 less 10 %
// is 108.
TEST_F(TradeWorld, FactorIsTierThenPriceVariableThenBarter) {
    // Tier 120 %, price variable 100, barter 60 against pivot 40 at step 5: a 10 % discount.
    EXPECT_EQ(world.priceFactor(content), 108);
    EXPECT_EQ(world.buyPrice(content, "bolt", 1), 11);   // (10 x 108 + 99) / 100
    EXPECT_EQ(world.sellPrice(content, "bolt", 1), 5);   // 60 x 1000 / 10800

    struct Case {
        int32_t barter;
        int32_t priceVar;
        int32_t factor;
    };
    // Each division drops the remainder: in the third row 12 less 10 % is 10.8, stored as 10.
    for (const Case& c : std::vector<Case>{
             {35, 100, 120},  // below the pivot: never a surcharge
             {100, 100, 84},  // capped at 30 %
             {60, 5, 10},     // values below 10 count as 10: 120 x 10 / 100 = 12, less 10 %
             {60, 150, 162},  // 180, less 10 %
         }) {
        setBarter(c.barter);
        world.setVariable(content, "price", c.priceVar);
        EXPECT_EQ(world.priceFactor(content), c.factor) << c.barter << " " << c.priceVar;
    }
}

TEST_F(TradeWorld, WithoutATradeOrBarterTheFactorIsPlain) {
    content.config.priceVar.clear();
    content.config.skillUses.barter.clear();
    world.trade.reset();
    EXPECT_EQ(world.priceFactor(content), 100);
    // A missing trader entity falls back to 100 %.
    content.config.skillUses.barter = "barter";
    // No entity has id 999, so the tier's 120 % is not applied; the price variable is still off,
    // and the barter discount alone turns 100 into 90.
    world.trade = Trade{0, 999};
    EXPECT_EQ(world.priceFactor(content), 90);
}

// The tier and the variable give 10 x 10 / 100 = 1, and 90 % off that truncates to 0. The floor of
// 1 matters because selling divides by the factor.
TEST_F(TradeWorld, AFactorThatComputesToZeroIsOne) {
    content.config.reputation[0].pricePercent = 10;
    content.config.skillUses.barterMax = 90;
    content.config.skillUses.barterStep = 50;
    world.setVariable(content, "price", 10);
    setBarter(100);  // a 300 % discount, capped at 90 %
    EXPECT_EQ(world.priceFactor(content), 1);
}

// With tier, variable and barter neutral the factor is 100, so ten items worth 10 each make the
// result read as the taste percent itself.
TEST_F(TradeWorld, SellTasteTakesTheBestMatchAndFallsBackToHalf) {
    world.trade->player = 0;
    content.config.reputation[0].pricePercent = 100;
    content.config.priceVar.clear();
    content.config.skillUses.barter.clear();
    EXPECT_EQ(world.sellPrice(content, "bolt", 10), 60);    // scrap at 60 %
    EXPECT_EQ(world.sellPrice(content, "rag", 10), 60);     // cloth 0 % and scrap 60 %: the larger
    EXPECT_EQ(world.sellPrice(content, "stone", 10), 50);   // no tags: half
    EXPECT_EQ(world.sellPrice(content, "nothing", 10), 0);  // unknown item
    EXPECT_EQ(world.buyPrice(content, "nothing", 10), 0);
    content.npcs.at("trader").buys = {{"cloth", 0}};
    content.generation = test::freshGeneration();  // changed content is a new set: templates resolve afresh
    EXPECT_EQ(world.sellPrice(content, "rag", 10), 0);    // a taste of 0 pays nothing
    EXPECT_EQ(world.sellPrice(content, "bolt", 10), 50);  // nothing matches: half
}

TEST_F(TradeWorld, MarketsFallWithGlutToTheirFloorAndRiseToOneAndAHalf) {
    content.config.markets = {{"scrap", "glut", 5, 40}};
    const ItemDef& bolt = *content.findItem("bolt");
    // The percent is 100 - glut held between the floor of 40 and 150: a glut of 80 gives 20 and is
    // raised to 40, while -60 gives 160 and is cut to 150.
    for (auto [glut, percent] : std::vector<std::pair<int32_t, int32_t>>{{0, 100}, {30, 70}, {80, 40}, {-60, 150},
                                                                         {-50, 150}, {-40, 140}}) {
        world.setVariable(content, "glut", glut);
        EXPECT_EQ(world.marketFactor(content, bolt), percent) << glut;
    }
    // The second market alone would give 100 - 10 = 90; the two are not multiplied or added.
    content.config.markets.push_back({"scrap", "glut2", 5, 40});
    world.setVariable(content, "glut", 30);
    world.setVariable(content, "glut2", 10);
    EXPECT_EQ(world.marketFactor(content, bolt), 70);  // the smaller of two matching markets
    EXPECT_EQ(world.marketFactor(content, *content.findItem("stone")), 100);
}

TEST_F(TradeWorld, PricesAreCappedAndTheExactBuyPriceIsNot) {
    content.items.at("bolt").value = 100000;
    const int32_t many = 2'000'000'000;
    EXPECT_EQ(world.sellPrice(content, "bolt", many), 1'000'000'000);
    EXPECT_EQ(world.buyPrice(content, "bolt", many), 1'000'000'000);
    // The cast makes the product 64-bit from the first multiplication on; the result,
    // 216,000,000,000,000, is far beyond both int32_t and the cap.
    EXPECT_EQ(world.buyPrice64(content, "bolt", many), (int64_t{many} * 100000 * 108 + 99) / 100);
}

TEST_F(TradeWorld, RefusalsAndQuotes) {
    EXPECT_TRUE(world.traderRefuses(content, "pill"));
    EXPECT_FALSE(world.traderRefuses(content, "bolt"));
    EXPECT_FALSE(world.traderRefuses(content, "nothing"));
    // Refusing one tag wins over buying another.
    EXPECT_EQ(world.sellQuote(content, "pill", "trader"), std::nullopt);
    // The quote takes a template id rather than an entity, so it needs no open trade; an unknown
    // trader or item gives no quote instead of a price of 0.
    EXPECT_EQ(world.sellQuote(content, "bolt", "nobody"), std::nullopt);
    EXPECT_EQ(world.sellQuote(content, "nothing", "trader"), std::nullopt);
    // No barter and no trade: 60 x 10 x 100 / (120 x 100).
    world.trade.reset();
    EXPECT_EQ(world.sellQuote(content, "bolt", "trader"), 5);
    // Refusal is asked of the trader in the open trade, so with the trade closed even the drug is
    // not refused.
    EXPECT_FALSE(world.traderRefuses(content, "pill"));
}

}  // namespace
}  // namespace qm
