/*
 * Applies dialogue, trade and travel commands straight to a small world and checks the events that
 * come back and the state left behind. The fixture builds the content, one conversation and one
 * trade by hand; a test alters what it needs and calls an apply function. The tests don't ask
 * whether a command is allowed first, so each must set up a state that fits its command. The last
 * test runs one series of commands on two copies of the same world and compares state hash and
 * events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_db.h"
#include "sim/inventory.h"
#include "sim/state_hash.h"
#include "sim/world.h"
#include "sim_fixture.h"

namespace qm {
namespace {

using Events = std::vector<SimEvent>;

DialogueChoice reply(const std::string& text) {
    DialogueChoice c;
    c.text = text;
    return c;
}

DialogueNode node(const std::string& id, std::vector<DialogueChoice> choices) {
    DialogueNode n;
    n.id = id;
    n.text = id;
    n.choices = std::move(choices);
    return n;
}

VariableDef intVar(const std::string& id) {
    VariableDef v;
    v.id = id;
    v.type = VarType::Int;
    v.min = -1000;
    v.max = 1000;
    return v;
}

// Two players on the yard (entities 1 and 3), a trader (entity 2) in a trade with player 0 and talking to
// it through "chat", whose start node holds one reply of each kind the applier tells apart.
struct TalkTradeApplierFixture : ::testing::Test {
    ContentDB content = test::yardContent();
    World world;

    // The values double as positions in the start node's replies, so they also show up in recorded
    // keys: SkillCheck is "start#0" and WitsCheck "start#1". Moving an entry changes those keys
    // and breaks the strings the tests expect. Count must stay last, as it sizes the reply list.
    enum Reply { SkillCheck, WitsCheck, Chance30, NoChance, OpenTrade, TravelNowhere, CastOff, Count };

    TalkTradeApplierFixture() {
        content.stats.skills = {{"speech", "Speech", "", 0, 100, 0}};
        content.stats.attributes = {{"wits", "Wits", "", 1, 10, 5}};

        ItemDef widget;
        widget.id = "widget";
        widget.value = 10;
        widget.stackSize = 10;
        widget.tags = {"metal", "scrap"};
        widget.boughtLine = "The widget arrives in a crate.";
        widget.equip = EquipSlot::Weapon;
        content.items["widget"] = widget;

        content.worldState.variables = {intVar("prices"), intVar("glut_metal"), intVar("glut_scrap"),
                                        intVar("glut_cloth"), intVar("visited_after")};
        content.config.priceVar = "prices";
        // Each entry ties an item tag to a variable and a rate per item sold. A widget is metal
        // and scrap, so it matches the first, third and last entries. The two entries that must
        // change nothing share glut_cloth: one has a tag the widget lacks, the other a rate of 0,
        // so a single check for zero covers both.
        content.config.markets = {{"metal", "glut_metal", 5, 40},
                                  {"cloth", "glut_cloth", 5, 40},
                                  {"scrap", "glut_scrap", 3, 40},
                                  {"metal", "glut_cloth", 0, 40}};

        NpcTemplate trader;
        trader.id = "trader";
        trader.name = "Trader";
        trader.trader = true;
        trader.dialogue = "chat";
        content.npcs["trader"] = trader;
        NpcPlacement placed;
        placed.id = "trader_1";
        placed.templateId = "trader";
        placed.pos = {3, 2};
        content.maps["yard"].npcs = {placed};

        PerkDef silver;
        silver.id = "silver";
        silver.ranks.resize(1);
        silver.ranks[0].effects.freeCheck = "speech";
        content.perks["silver"] = silver;

        std::vector<DialogueChoice> start(Count, reply("..."));
        start[SkillCheck].check = DialogueCheck{"speech", "", 40};
        start[WitsCheck].check = DialogueCheck{"", "wits", 6};
        start[Chance30].chance = 30;
        start[NoChance].next = "plain";
        start[OpenTrade].effects.openTrade = true;
        start[OpenTrade].next = "after";
        start[TravelNowhere].effects.travel = TravelEffect{"nowhere", "gate"};
        start[TravelNowhere].next = "plain";
        start[CastOff].effects.castOff = true;
        start[CastOff].next = "plain";
        // Replies without a next node lead to "yes" or "no" by their outcome; these are the two
        // checks and the chance reply. The rest keep the next node set above.
        for (DialogueChoice& c : start) {
            if (c.next.empty()) {
                c.success = "yes";
                c.failure = "no";
            }
        }
        // Entering this node sets visited_after to 1, a trace that lets the trade test prove the
        // node was never entered.
        DialogueNode after = node("after", {reply("bye")});
        after.effects.vars = {VarEffect{"visited_after", 1}};
        DialogueDoc chat;
        chat.id = "chat";
        chat.start = "start";
        chat.nodes = {node("start", start), node("yes", {reply("ok")}), node("no", {reply("ok")}),
                      node("plain", {reply("ok")}), after};
        content.dialogues["chat"] = chat;

        world.map = "yard";
        // Player index and entity id differ: player 0 is entity 1 and player 1 is entity 3.
        // Commands, the trade and the conversation name their player by index, while item and
        // water events and the helper in a check name the entity.
        world.players = {{0, 1}, {1, 3}};
        world.entities = {player(1, {0, 0}), npc(2), player(3, {1, 0})};
        world.vars = {{"prices", 150}};
        world.trade = Trade{0, 2};
        world.conversation = Conversation{0, 2, "chat", "start", {}, false, "trader"};
    }

    // The starting stats fail both checks, 0 against 40 in speech and 5 against 6 in wits, so a
    // pass in a test comes from something that test sets up.
    static Entity player(uint32_t id, TilePos pos) {
        Entity e;
        e.id = id;
        e.pos = pos;
        e.sheet = CharacterSheet{};
        e.sheet->skills = {{"speech", 0}};
        e.sheet->attributes = {{"wits", 5}};
        e.inventory = Inventory{};
        e.inventory->water = 100;
        e.combat = CombatState{};
        return e;
    }
    static Entity npc(uint32_t id) {
        Entity e;
        e.id = id;
        e.templateId = "trader";
        e.instance = "trader_1";
        e.pos = {3, 2};
        e.inventory = Inventory{};
        e.inventory->items = {{"widget", 5}};
        e.inventory->water = 500;
        e.combat = CombatState{};
        return e;
    }
    Entity& ent(uint32_t id) { return *world.findEntity(id); }
    // Changes only a stat the sheet already lists; an unknown name leaves the sheet as it was,
    // with no error. The entity must have a sheet, and the trader has none.
    void setStat(uint32_t id, const std::string& stat, int32_t value) {
        for (StatValue& s : ent(id).sheet->skills)
            if (s.id == stat) s.value = value;
        for (StatValue& s : ent(id).sheet->attributes)
            if (s.id == stat) s.value = value;
    }
    // Builds a new conversation only when the last reply ended it. Otherwise just the node is put
    // back, so the chosen replies and freeCheckUsed carry over and repeated calls count as one
    // conversation.
    Events choose(int32_t index, std::optional<bool> won = std::nullopt) {
        if (!world.conversation) world.conversation = Conversation{0, 2, "chat", "start", {}, false, "trader"};
        world.conversation->node = "start";
        return world.applyChooseOption(content, 0, cmd::ChooseOption{index, won});
    }
    std::vector<ev::CheckRolled> checks(const Events& events) {
        std::vector<ev::CheckRolled> out;
        for (const SimEvent& e : events)
            if (const auto* c = std::get_if<ev::CheckRolled>(&e)) out.push_back(*c);
        return out;
    }
    template <class T>
    static bool has(const Events& events) {
        for (const SimEvent& e : events)
            if (std::holds_alternative<T>(e)) return true;
        return false;
    }
    int32_t var(const std::string& id) {
        for (const VarValue& v : world.vars)
            if (v.id == id) return v.value;
        return 0;
    }
};

TEST_F(TalkTradeApplierFixture, BuyingChargesTheRoundedUpPriceAndNotesTheDelivery) {
    ASSERT_EQ(world.priceFactor(content), 150);
    const Events events = world.applyBuyItem(content, 0, cmd::BuyItem{"widget", 3});
    // (3 x 10 x 150 + 99) / 100 = 45
    EXPECT_EQ(events, (Events{ev::ItemsMoved{1, "widget", 3, ItemMoveKind::Bought}, ev::WaterChanged{1, -45},
                              ev::Narration{"The widget arrives in a crate."}}));
    EXPECT_EQ(ent(1).inventory->water, 55);
    EXPECT_EQ(ent(2).inventory->water, 545);
    EXPECT_EQ(countItem(ent(1).inventory->items, "widget"), 3);
    EXPECT_EQ(countItem(ent(2).inventory->items, "widget"), 2);
}

TEST_F(TalkTradeApplierFixture, BuyingATradersLastWornCopyTakesItOffThem) {
    world.vars = {{"prices", 100}};
    ent(2).inventory->weapon = "widget";
    // Four of the five widgets go, at 10 water each, and the one left is the one worn. The next
    // purchase takes that too and so empties the weapon slot; the player has paid 40 + 10 and
    // keeps 50 of 100.
    world.applyBuyItem(content, 0, cmd::BuyItem{"widget", 4});
    EXPECT_EQ(ent(2).inventory->weapon, "widget");
    const Events events = world.applyBuyItem(content, 0, cmd::BuyItem{"widget", 1});
    EXPECT_EQ(ent(2).inventory->weapon, "");
    EXPECT_EQ(events[1], (SimEvent{ev::WaterChanged{1, -10}}));
    EXPECT_EQ(ent(1).inventory->water, 50);
}

TEST_F(TalkTradeApplierFixture, SellingPaysThePriceAndGlutsEveryMarketOfTheItemsKinds) {
    ent(1).inventory->items = {{"widget", 3}};
    ent(1).inventory->weapon = "widget";
    // Read before the sale, since the sale itself raises the glut variables and a price asked for
    // afterwards needn't be the one paid.
    const int32_t price = world.sellPrice(content, "widget", 3);
    ASSERT_GT(price, 0);
    const Events events = world.applySellItem(content, 0, cmd::SellItem{"widget", 3});
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], (SimEvent{ev::ItemsMoved{1, "widget", 3, ItemMoveKind::Sold}}));
    EXPECT_EQ(events[1], (SimEvent{ev::WaterChanged{1, price}}));
    EXPECT_EQ(ent(1).inventory->water, 100 + price);
    EXPECT_EQ(ent(2).inventory->water, 500 - price);
    EXPECT_EQ(ent(1).inventory->weapon, "");
    EXPECT_EQ(countItem(ent(2).inventory->items, "widget"), 8);
    // 5 and 3 per item sold; the cloth market and the zero-rate entry are left alone.
    EXPECT_EQ(var("glut_metal"), 15);
    EXPECT_EQ(var("glut_scrap"), 9);
    EXPECT_EQ(var("glut_cloth"), 0);
}

TEST_F(TalkTradeApplierFixture, EndTradeClearsTheTrade) {
    EXPECT_EQ(world.applyEndTrade(content, 0, {}), (Events{ev::TradeEnded{0}}));
    EXPECT_FALSE(world.trade);
}

TEST_F(TalkTradeApplierFixture, TravelToNamedLocationWinsOverTheCell) {
    struct Case {
        std::string location;
        std::optional<TilePos> cell;
        std::optional<TilePos> expectedCell;
    };
    for (const Case& c : {Case{"town", TilePos{3, 4}, std::nullopt}, Case{"", TilePos{3, 4}, TilePos{3, 4}},
                          Case{"", std::nullopt, std::nullopt}}) {
        // Stale values, so a field that was cleared can be told from one never touched. A named
        // place must drop the old cell, and a command with neither place nor cell must drop it
        // too.
        world.travelCell = TilePos{9, 9};
        world.travelCooldown = 5;
        EXPECT_EQ(world.applyTravelTo(content, 0, cmd::TravelTo{c.location, c.cell}), Events{});
        EXPECT_EQ(world.travelTarget, c.location);
        EXPECT_EQ(world.travelCell, c.expectedCell) << c.location;
        EXPECT_EQ(world.travelCooldown, 0);
    }
}

TEST_F(TalkTradeApplierFixture, TalkToCompanionPrefersThePartyDialogue) {
    DialogueDoc party;
    party.id = "party_chat";
    party.start = "hello";
    party.nodes = {node("hello", {reply("ok")})};
    content.dialogues["party_chat"] = party;
    world.conversation.reset();
    world.party = {PartyMember{"trader", "yard", "trader_1", 2}};

    content.npcs["trader"].companion = CompanionDef{};
    world.applyTalkToCompanion(content, 0, cmd::TalkToCompanion{"trader"});
    ASSERT_TRUE(world.conversation);
    EXPECT_EQ(world.conversation->dialogue, "chat");  // empty party dialogue: the template's own

    world.conversation.reset();
    content.npcs["trader"].companion->dialogue = "party_chat";
    const Events events = world.applyTalkToCompanion(content, 1, cmd::TalkToCompanion{"trader"});
    ASSERT_TRUE(world.conversation);
    EXPECT_EQ(world.conversation->dialogue, "party_chat");
    EXPECT_EQ(world.conversation->player, 1);
    EXPECT_EQ(events.front(), (SimEvent{ev::ConversationStarted{1, 2}}));
}

TEST_F(TalkTradeApplierFixture, SkillCheckUsesAFellowPlayersHigherSkill) {
    setStat(1, "speech", 35);
    setStat(3, "speech", 45);
    const Events events = choose(SkillCheck);
    // The talker's 35 falls short of 40, so the 45 of entity 3 is used and that id is reported as
    // the helper; a 0 there means nobody helped. The chosen reply is noted as "start#0", without
    // the dialogue id that keys in failedChecks carry.
    EXPECT_EQ(checks(events), (std::vector<ev::CheckRolled>{{"speech", 40, 45, true, 3}}));
    EXPECT_EQ(world.conversation->node, "yes");
    EXPECT_EQ(world.conversation->chosen, (std::vector<std::string>{"start#0"}));
    EXPECT_TRUE(world.failedChecks.empty());
}

TEST_F(TalkTradeApplierFixture, FailedChecksAreRecordedOncePerReplyAndClearedByAPass) {
    setStat(3, "wits", 9);  // an attribute check never borrows from the party
    Events events = choose(WitsCheck);
    EXPECT_EQ(checks(events), (std::vector<ev::CheckRolled>{{"wits", 6, 5, false, 0}}));
    EXPECT_EQ(world.conversation->node, "no");
    EXPECT_EQ(world.failedChecks, (std::vector<FailedCheck>{{"chat:start#1", 5}}));

    // An entry for another reply is put in front, so the steps below show that the right one is
    // found by its key. The second failure overwrites 5 with 4 instead of adding an entry, and the
    // later pass at 7 removes that entry alone.
    world.failedChecks.insert(world.failedChecks.begin(), FailedCheck{"chat:start#0", 12});
    setStat(1, "wits", 4);
    choose(WitsCheck);
    EXPECT_EQ(world.failedChecks, (std::vector<FailedCheck>{{"chat:start#0", 12}, {"chat:start#1", 4}}));

    setStat(1, "wits", 7);
    choose(WitsCheck);
    EXPECT_EQ(world.conversation->node, "yes");
    EXPECT_EQ(world.failedChecks, (std::vector<FailedCheck>{{"chat:start#0", 12}}));
}

TEST_F(TalkTradeApplierFixture, AMinigameDecidesTheCheckAndLeavesFailedChecksAlone) {
    setStat(1, "speech", 90);
    world.failedChecks = {{"chat:start#0", 3}};
    // The outcome handed in overrides the numbers both ways: 90 against 40 fails here, and 0
    // against 40 passes below. The recorded 3 stays throughout, as a loss doesn't overwrite it and
    // a win doesn't remove it.
    Events events = choose(SkillCheck, false);
    EXPECT_EQ(checks(events), (std::vector<ev::CheckRolled>{{"speech", 40, 90, false, 0}}));
    EXPECT_EQ(world.conversation->node, "no");
    setStat(1, "speech", 0);
    events = choose(SkillCheck, true);
    EXPECT_EQ(checks(events), (std::vector<ev::CheckRolled>{{"speech", 40, 0, true, 0}}));
    EXPECT_EQ(world.conversation->node, "yes");
    EXPECT_EQ(world.failedChecks, (std::vector<FailedCheck>{{"chat:start#0", 3}}));
}

TEST_F(TalkTradeApplierFixture, AFreeCheckPerkPassesTheFirstFailureOfAConversationOnly) {
    ent(1).sheet->perks = {{"silver", 1}};
    Events events = choose(SkillCheck);
    EXPECT_EQ(checks(events), (std::vector<ev::CheckRolled>{{"speech", 40, 0, true, 0}}));
    EXPECT_TRUE(world.conversation->freeCheckUsed);
    EXPECT_TRUE(world.failedChecks.empty());
    // Still the same conversation, so the free pass is used up and 0 against 40 now fails.
    events = choose(SkillCheck);
    EXPECT_EQ(checks(events), (std::vector<ev::CheckRolled>{{"speech", 40, 0, false, 0}}));
    EXPECT_EQ(world.conversation->node, "no");
    // Attribute checks are never free.
    world.conversation->freeCheckUsed = false;
    events = choose(WitsCheck);
    EXPECT_FALSE(checks(events).front().passed);
}

TEST_F(TalkTradeApplierFixture, AChanceReplyRollsOnTheWorldStreamAndChanceZeroDoesNot) {
    for (int i = 0; i < 8; ++i) {
        // A copy of the generator predicts the roll. Comparing the generators afterwards also pins
        // the number of draws to one per pick, as an extra draw would leave them unequal.
        Pcg32 expected = world.rng;
        const std::string to = expected.chance(30) ? "yes" : "no";
        choose(Chance30);
        EXPECT_EQ(world.conversation->node, to);
        EXPECT_EQ(world.rng, expected);
    }
    const Pcg32 before = world.rng;
    choose(NoChance);
    EXPECT_EQ(world.conversation->node, "plain");
    EXPECT_EQ(world.rng, before);
}

TEST_F(TalkTradeApplierFixture, AReplyThatOpensATradeEndsTheTalkWithoutEnteringANode) {
    // The fixture already holds a trade with these same values, so it is cleared first; otherwise
    // the check below would pass even if the reply did nothing.
    world.trade.reset();
    const Events events = choose(OpenTrade);
    EXPECT_FALSE(world.conversation);
    EXPECT_EQ(world.trade, (Trade{0, 2}));
    EXPECT_TRUE(has<ev::ConversationEnded>(events));
    EXPECT_TRUE(has<ev::TradeStarted>(events));
    EXPECT_EQ(var("visited_after"), 0);
}

TEST_F(TalkTradeApplierFixture, TravelToAnUnknownMapEndsTheTalkAndStaysPut) {
    const Events events = choose(TravelNowhere);
    EXPECT_FALSE(world.conversation);
    EXPECT_EQ(world.map, "yard");
    EXPECT_TRUE(has<ev::ConversationEnded>(events));
    EXPECT_FALSE(has<ev::MapChanged>(events));
}

TEST_F(TalkTradeApplierFixture, CastOffGoesToTheSurveyMapUnlessAFightIsOn) {
    world.battle = Battle{};
    // During a fight the effect is skipped, but the reply still leads to its next node and the
    // talk goes on.
    Events events = choose(CastOff);
    EXPECT_FALSE(world.onWorldMap);
    EXPECT_FALSE(has<ev::WentToSurveyMap>(events));
    ASSERT_TRUE(world.conversation);
    EXPECT_EQ(world.conversation->node, "plain");

    world.battle.reset();
    events = choose(CastOff);
    EXPECT_TRUE(world.onWorldMap);
    EXPECT_FALSE(world.conversation);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), SimEvent{ev::WentToSurveyMap{}});
    EXPECT_TRUE(has<ev::ConversationEnded>(events));
}

TEST_F(TalkTradeApplierFixture, AConversationWhoseNodeHasGoneIsEnded) {
    world.conversation->node = "gone";
    // Calls the applier directly, because choose() would put the node back to "start" and hide the
    // case.
    EXPECT_EQ(world.applyChooseOption(content, 0, cmd::ChooseOption{0, std::nullopt}),
              (Events{ev::ConversationEnded{0}}));
    EXPECT_FALSE(world.conversation);
}

TEST_F(TalkTradeApplierFixture, TheSameCommandsOnTheSameWorldGiveTheSameState) {
    ent(1).inventory->items = {{"widget", 2}};
    // Takes the world by value, so both runs begin from the same state and the fixture's own world
    // is left untouched for the final comparison.
    auto run = [&](World w) {
        Events all;
        auto add = [&](Events e) { all.insert(all.end(), e.begin(), e.end()); };
        add(w.applyBuyItem(content, 0, cmd::BuyItem{"widget", 3}));
        add(w.applySellItem(content, 0, cmd::SellItem{"widget", 4}));
        for (int i = 0; i < 3; ++i) {
            w.conversation->node = "start";
            add(w.applyChooseOption(content, 0, cmd::ChooseOption{Chance30, std::nullopt}));
        }
        add(w.applyEndTrade(content, 0, {}));
        return std::make_pair(stateHash(w), all);
    };
    const auto first = run(world);
    const auto second = run(world);
    EXPECT_EQ(first, second);
    // Guards against a hollow match: two runs that changed nothing would be equal as well.
    EXPECT_NE(first.first, stateHash(world));
}

}  // namespace
}  // namespace qm
