/*
 * Checks the answers given to reply, buy, sell, end-trade and talk-to-companion commands, "ok" or
 * the exact refusal text. Each fixture extends ValidateFixture with a small state in which the
 * plain command is allowed, and the tests then change that state step by step. Changes pile up
 * within a test, so the refusal that shows can also tell which check comes first, and moving a
 * line can change the answers after it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/content_db.h"
#include "validate_fixture.h"

namespace qm {
namespace {

using test::ValidateFixture;

Condition unmetCondition() {
    Condition c;
    c.var = "flag";  // undefined: reads 0
    c.gte = 1;
    return c;
}

DialogueChoice replyText(const std::string& text) {
    DialogueChoice c;
    c.text = text;
    return c;
}

// Commands pick a reply by index, so each one's place in the list matters: 0 is plain, 1 hidden, 2
// and 3 have an unmet need with and without a text of their own, 4 is a skill check, 5 a minigame
// alone and 6 a minigame together with a check.
struct ReplyChecks : ValidateFixture {
    ReplyChecks() {
        content.stats.skills = {{"talk", "Talk", "", 0, 300, 0}};
        DialogueNode n;
        n.id = "n";
        n.choices.resize(7);
        n.choices[1].showWhen = unmetCondition();
        n.choices[2].needs = unmetCondition();
        n.choices[2].needsText = "Bring the fee.";
        n.choices[3].needs = unmetCondition();
        n.choices[4].check = DialogueCheck{"talk", "", 40};
        n.choices[5].minigame = "wires";
        n.choices[6].minigame = "wires";
        n.choices[6].check = DialogueCheck{"talk", "", 40};
        DialogueNode end;
        end.id = "end";
        DialogueNode hidden;
        hidden.id = "hidden";
        hidden.choices = {replyText("psst")};
        hidden.choices[0].showWhen = unmetCondition();
        DialogueDoc d;
        d.id = "d";
        d.start = "n";
        d.nodes = {n, end, hidden};
        content.dialogues.emplace("d", d);
        world.conversation = Conversation{0, addNpc("barkeep", {1, 0}), "d", "n"};
        me().sheet->skills = {{"talk", 10}};
    }
};

TEST_F(ReplyChecks, ChooseOptionChecksInOrder) {
    struct Case {
        int32_t index;
        std::optional<bool> won;
        const char* want;
    };
    // The recorded 10 equals the player's present skill, so reply 4 can't be tried again. At 11 it
    // can, though 11 is still short of the 40 needed: a better value than last time is enough to
    // try, even if the check would fail.
    world.failedChecks = {{"d:n#4", 10}};
    for (const Case& c : std::vector<Case>{
             {0, std::nullopt, "ok"},
             {1, std::nullopt, "no such reply"},  // hidden
             {7, std::nullopt, "no such reply"},
             {-1, std::nullopt, "no such reply"},
             {2, std::nullopt, "Bring the fee."},
             {3, std::nullopt, "can't pay that yet"},
             {4, std::nullopt, "you've tried that"},
             {5, std::nullopt, "ok"},
             {5, true, "ok"},
             {5, false, "not done"},
             {6, false, "ok"},  // the minigame decides a check: a loss is an answer too
         })
        EXPECT_EQ(why(cmd::ChooseOption{c.index, c.won}), c.want) << c.index;
    me().sheet->skills = {{"talk", 11}};  // better than when it failed
    EXPECT_EQ(why(cmd::ChooseOption{4, std::nullopt}), "ok");
}

// A node without replies and one whose only reply is hidden are treated alike: index 0 is accepted
// although there is no visible reply to pick, and index 1 is refused.
TEST_F(ReplyChecks, NodesWithNothingToPickTakeOnlyZero) {
    for (const char* node : {"end", "hidden"}) {
        world.conversation->node = node;
        EXPECT_EQ(why(cmd::ChooseOption{0, std::nullopt}), "ok") << node;
        EXPECT_EQ(why(cmd::ChooseOption{1, std::nullopt}), "no such reply") << node;
    }
}

TEST_F(ReplyChecks, OnlyTheTalkerPicksAndOnlyFromAWholeConversation) {
    addPlayer({0, 1});
    EXPECT_EQ(why(cmd::ChooseOption{}, 1), "not your conversation");
    world.conversation->node = "gone";
    EXPECT_EQ(why(cmd::ChooseOption{}), "conversation is broken");
    world.conversation->dialogue = "lost";
    EXPECT_EQ(why(cmd::ChooseOption{}), "conversation is broken");
    world.conversation.reset();
    EXPECT_EQ(why(cmd::ChooseOption{}), "not in a conversation");
}

struct TradeChecks : ValidateFixture {
    uint32_t traderId = 0;
    TradeChecks() {
        ItemDef lamp;
        lamp.id = "lamp";
        lamp.value = 10;
        ItemDef loot;
        loot.id = "loot";
        loot.value = 10;
        loot.tags = {"stolen"};
        content.items.emplace("lamp", lamp);
        content.items.emplace("loot", loot);
        NpcTemplate trader;
        trader.id = "trader";
        trader.refuses = {"stolen"};
        content.npcs.emplace("trader", trader);
        NpcPlacement stall;
        stall.id = "trader";
        stall.templateId = "trader";
        stall.pos = {1, 0};
        content.maps.at("yard").npcs = {stall};
        traderId = addNpc("trader", {1, 0});
        entity(traderId).inventory->items = {{"lamp", 5}};
        entity(traderId).inventory->water = 100;
        world.trade = Trade{0, traderId};
        me().inventory->items = {{"lamp", 2}, {"loot", 1}};
        me().inventory->water = 30;
    }
    Entity& trader() { return *world.findEntity(traderId); }
};

TEST_F(TradeChecks, BuyingNeedsStockWaterAndRoom) {
    ASSERT_EQ(world.priceFactor(content), 100);
    EXPECT_EQ(why(cmd::BuyItem{"lamp", 3}), "ok");  // 30 water
    me().inventory->water = 29;
    EXPECT_EQ(why(cmd::BuyItem{"lamp", 3}), "not enough water");
    // Six lamps at 29 water fail on both counts, and the answer names the stock, so that is
    // checked before the water.
    EXPECT_EQ(why(cmd::BuyItem{"lamp", 6}), "they don't have that many");
    EXPECT_EQ(why(cmd::BuyItem{"lamp", 0}), "they don't have that many");
    EXPECT_EQ(why(cmd::BuyItem{"lamp", -3}), "they don't have that many");
    // A count so large its price overflows 32 bits is still far too dear.
    trader().inventory->items = {{"lamp", 2147483647}};
    content.items.at("lamp").value = 100000;  // the highest value content may give
    // 2147483647 x 100000 is about 2.1 x 10^14, far beyond 32 bits. A price cut down to 32 bits
    // could come out small or negative and let the purchase through.
    EXPECT_EQ(why(cmd::BuyItem{"lamp", 2147483647}), "not enough water");
    // A price of 0 takes water out of the question, so the full hold is what refuses the lamp.
    content.items.at("lamp").value = 0;
    content.config.ship.cargoTag = "cargo";
    content.config.ship.cargoSpace = "hold";
    content.items.at("lamp").tags = {"cargo"};
    EXPECT_EQ(why(cmd::BuyItem{"lamp", 1}), "the hold's full");  // an undeclared hold variable holds 0
}

TEST_F(TradeChecks, BuyingNeedsOnesOwnTradeAndBothInventories) {
    addPlayer({0, 1});
    EXPECT_EQ(why(cmd::BuyItem{"lamp", 1}, 1), "not trading");
    trader().inventory.reset();
    EXPECT_EQ(why(cmd::BuyItem{"lamp", 1}), "nobody to trade with");
    world.trade->npc = 99;
    EXPECT_EQ(why(cmd::BuyItem{"lamp", 1}), "nobody to trade with");
    world.trade.reset();
    EXPECT_EQ(why(cmd::BuyItem{"lamp", 1}), "not trading");
    EXPECT_EQ(why(cmd::EndTrade{}), "not trading");
}

TEST_F(TradeChecks, SellingChecksInOrder) {
    const int32_t price = world.sellPrice(content, "lamp", 2);
    ASSERT_GT(price, 0);
    trader().inventory->water = price;
    EXPECT_EQ(why(cmd::SellItem{"lamp", 2}), "ok");
    trader().inventory->water = price - 1;
    EXPECT_EQ(why(cmd::SellItem{"lamp", 2}), "they can't pay that");
    EXPECT_EQ(why(cmd::SellItem{"loot", 1}), "they won't touch that");
    EXPECT_EQ(why(cmd::SellItem{"lamp", 3}), "not carrying that");
    EXPECT_EQ(why(cmd::SellItem{"lamp", 0}), "not carrying that");
    trader().inventory.reset();
    EXPECT_EQ(why(cmd::SellItem{"lamp", 1}), "nobody to trade with");
    me().inventory.reset();
    // The trader's inventory is gone as well, so this answer shows the seller's own being checked
    // first. Ending the trade needs neither inventory, so a player can still leave a trade in this
    // state.
    EXPECT_EQ(why(cmd::SellItem{"lamp", 1}), "no inventory");
    EXPECT_EQ(why(cmd::EndTrade{}), "ok");
}

struct CompanionChecks : ValidateFixture {
    uint32_t dogId = 0;
    CompanionChecks() {
        NpcTemplate dog;
        dog.id = "dog";
        // This dialogue is named but not added to the content; only dog_party is. Falling back to
        // it is therefore refused until the test adds it.
        dog.dialogue = "dog_plain";
        dog.companion = CompanionDef{};
        dog.companion->dialogue = "dog_party";
        content.npcs.emplace("dog", dog);
        DialogueDoc party;
        party.id = "dog_party";
        content.dialogues.emplace("dog_party", party);
        dogId = addNpc("dog_home", {2, 2});
        entity(dogId).companion = true;
        world.party = {PartyMember{"dog", "yard", "dog_home", dogId}};
        content.config.interactRange = 1;
    }
};

TEST_F(CompanionChecks, TalkToCompanionChecksInOrder) {
    EXPECT_EQ(why(cmd::TalkToCompanion{"dog"}), "ok");  // two tiles, though the range is one
    // Two tiles were accepted with a range of 1, but three are not; once the range is 3, the same
    // spot is near enough.
    world.findEntity(dogId)->pos = {3, 0};
    EXPECT_EQ(why(cmd::TalkToCompanion{"dog"}), "too far");
    content.config.interactRange = 3;
    EXPECT_EQ(why(cmd::TalkToCompanion{"dog"}), "ok");
    content.npcs.at("dog").companion->dialogue.clear();
    EXPECT_EQ(why(cmd::TalkToCompanion{"dog"}), "nothing to say");  // dog_plain is not there
    content.dialogues.emplace("dog_plain", DialogueDoc{});
    EXPECT_EQ(why(cmd::TalkToCompanion{"dog"}), "ok");
    // From here on each step adds a reason to refuse without undoing the ones before, and the
    // newest one wins. The steps thus run in the reverse order of the checks: party membership
    // comes first, then a fight, somebody else's conversation, and last a trade.
    world.trade = Trade{0, 9};
    EXPECT_EQ(why(cmd::TalkToCompanion{"dog"}), "busy");
    world.conversation = Conversation{2};
    EXPECT_EQ(why(cmd::TalkToCompanion{"dog"}), "somebody else is talking");
    world.battle = Battle{};
    EXPECT_EQ(why(cmd::TalkToCompanion{"dog"}), "not now");
    world.party[0].status = PartyStatus::Left;
    EXPECT_EQ(why(cmd::TalkToCompanion{"dog"}), "not in your party");
    EXPECT_EQ(why(cmd::TalkToCompanion{"cat"}), "not in your party");
}

}  // namespace
}  // namespace qm
