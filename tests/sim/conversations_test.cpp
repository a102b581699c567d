/*
 * Runs dialogues in a small yard world with one elder and two players. startConversation enters
 * the start node, enterNode applies a node's effects or ends the talk, and closeConversation
 * clears it and records the partner in met. In between, conversationLine, availableChoices,
 * blockedRetry and choiceNeedsMet read the open conversation together with the content passed in.
 * The tests edit that content between calls, since the world takes it as an argument each time.
 */
#include <gtest/gtest.h>

#include <variant>

#include "sim/world.h"
#include "sim_fixture.h"

namespace qm {
namespace {

// An empty condition holds; one that wants none of an empty condition never does.
Condition always() { return Condition{}; }
Condition never() {
    Condition c;
    c.none = {Condition{}};
    return c;
}
// Holds whatever the state of the errand, because the empty branch of any holds. Naming the quest
// affects just where a reply is sorted, which is what the ordering test needs.
Condition questGated() {
    Condition quest;
    quest.quest = "errand";
    Condition c;
    c.any = {quest, Condition{}};  // names the quest, yet always holds
    return c;
}

DialogueChoice reply(const std::string& text, const std::string& next = "") {
    DialogueChoice c;
    c.text = text;
    c.next = next;
    return c;
}

// The yard with an elder at (4, 2) whose dialogue "talk" starts at node "a".
struct ConversationWorld : ::testing::Test {
    ContentDB content = test::yardContent();
    World world;

    void SetUp() override {
        content.stats.skills = {{"gab", "Gab", "", 0, 100, 40, ""}};
        NpcTemplate elder;
        elder.id = "elder";
        content.npcs.emplace("elder", elder);
        // The placement must be on the map before newGame runs, because the elder's entity is made
        // from it; elderId() would otherwise return 0.
        NpcPlacement p;
        p.id = "elder_1";
        p.templateId = "elder";
        p.pos = {4, 2};
        content.maps.at("yard").npcs.push_back(p);
        DialogueNode a;
        a.id = "a";
        a.text = "Well met, {player}.";
        a.expression = "calm";
        DialogueNode b;
        b.id = "b";
        b.text = "Bye.";
        DialogueDoc talk;
        talk.id = "talk";
        talk.start = "a";
        talk.nodes = {a, b};
        content.dialogues.emplace("talk", talk);
        world = *World::newGame(content, "yard", 2, 1).world;
    }
    // Hands out the node inside content, so an edit through it is seen by the next call on the
    // world. An unknown id throws, which fails the test instead of editing nothing.
    DialogueNode& node(const std::string& id) {
        for (DialogueNode& n : content.dialogues.at("talk").nodes)
            if (n.id == id) return n;
        throw std::logic_error("no node " + id);
    }
    uint32_t elderId() const {
        for (const Entity& e : world.entities)
            if (e.instance == "elder_1") return e.id;
        return 0;
    }
    // Goes from player slot to entity id to sheet without null checks, so it takes slots 0 and 1
    // only. Slots and entity ids differ: slot 0 is entity 1.
    CharacterSheet& sheet(uint8_t player) { return *world.findEntity(world.players[player].entity)->sheet; }
    std::vector<SimEvent> start(uint8_t player = 0) {
        std::vector<SimEvent> events;
        EXPECT_TRUE(world.startConversation(content, player, elderId(), "talk", events));
        return events;
    }
};

TEST(DialogueDocFindNode, FirstOfTwinsAndNullForNone) {
    DialogueDoc doc;
    doc.nodes.resize(3);
    doc.nodes[0].id = "x";
    doc.nodes[1].id = "y";
    doc.nodes[1].text = "first";
    doc.nodes[2].id = "y";
    ASSERT_NE(doc.findNode("y"), nullptr);
    EXPECT_EQ(doc.findNode("y")->text, "first");
    EXPECT_EQ(doc.findNode("Y"), nullptr);
    EXPECT_EQ(doc.findNode(""), nullptr);
}

TEST_F(ConversationWorld, StartingEntersTheStartNodeWithThePartner) {
    const std::vector<SimEvent> events = start(1);
    ASSERT_TRUE(world.conversation);
    EXPECT_EQ(world.conversation->node, "a");
    // The conversation keeps the template id elder, not the placement's elder_1, and that is also
    // the name found in met after closing.
    EXPECT_EQ(world.conversation->with, "elder");
    EXPECT_EQ(world.conversation->player, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<ev::ConversationStarted>(events[0]),
              (ev::ConversationStarted{1, static_cast<int32_t>(elderId())}));

    // One conversation at a time: a second start changes nothing.
    const World before = world;
    std::vector<SimEvent> more;
    EXPECT_FALSE(world.startConversation(content, 0, elderId(), "talk", more));
    EXPECT_TRUE(more.empty());
    // Comparing whole worlds catches any side effect of the refused start, not just a changed
    // conversation.
    EXPECT_EQ(world, before);

    world.closeConversation(more);
    EXPECT_EQ(more, (std::vector<SimEvent>{ev::ConversationEnded{1}}));
    EXPECT_EQ(world.met, (std::vector<std::string>{"elder"}));
    EXPECT_FALSE(world.conversation);
}

TEST_F(ConversationWorld, UnknownDialogueOrSlotRefuses) {
    std::vector<SimEvent> events;
    EXPECT_FALSE(world.startConversation(content, 0, elderId(), "nope", events));
    EXPECT_FALSE(world.startConversation(content, 3, elderId(), "talk", events));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(world.conversation);
}

TEST_F(ConversationWorld, AStartNodeThatIsMissingEndsAtOnceAndStillMeets) {
    content.dialogues.at("talk").start = "gone";
    // met is kept sorted: elder has to land between these two names, not at the end.
    world.met = {"aaa", "zed"};
    const std::vector<SimEvent> events = start();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<ev::ConversationStarted>(events[0]));
    EXPECT_EQ(std::get<ev::ConversationEnded>(events[1]).player, 0);
    EXPECT_FALSE(world.conversation);
    EXPECT_EQ(world.met, (std::vector<std::string>{"aaa", "elder", "zed"}));
}

TEST_F(ConversationWorld, AMissingPartnerMeetsNobody) {
    std::vector<SimEvent> events;
    // No entity has id 777. The talk still opens, but closing it adds nothing to met.
    ASSERT_TRUE(world.startConversation(content, 0, 777, "talk", events));
    EXPECT_EQ(world.conversation->with, "");
    world.closeConversation(events);
    EXPECT_TRUE(world.met.empty());
}

TEST_F(ConversationWorld, NodeExperienceIsPaidOnceButOtherEffectsEveryTime) {
    node("a").effects.xp = 10;
    node("a").effects.water = 2;
    // Read before start(), because entering node a already hands out its 2 litres.
    const int32_t water0 = world.findEntity(1)->inventory->water;
    start();
    const int32_t xp0 = sheet(0).xp;
    const int32_t xp1 = sheet(1).xp;
    EXPECT_GT(xp0, 0);
    // The second player reaching the same node later earns nothing more.
    std::vector<SimEvent> events;
    world.enterNode(content, content.dialogues.at("talk"), "a", world.players[1].entity, events);
    // Experience is recorded per dialogue and node, not per player, so the second visit finds the
    // entry and pays none. Water has no such record: each visit gives 2 to the entity that
    // entered, first entity 1 and then entity 2.
    EXPECT_EQ(world.xpPaid, (std::vector<std::string>{"*/talk:a"}));
    EXPECT_EQ(sheet(0).xp, xp0);
    EXPECT_EQ(sheet(1).xp, xp1);
    EXPECT_EQ(world.findEntity(1)->inventory->water, water0 + 2);
    EXPECT_EQ(world.findEntity(2)->inventory->water, water0 + 2);
    // An empty node id ends the talk.
    world.enterNode(content, content.dialogues.at("talk"), "", 1, events);
    EXPECT_FALSE(world.conversation);
}

TEST_F(ConversationWorld, TheLineIsTheFirstHoldingVariantElseTheNodesOwn) {
    sheet(0).name = "Ann";
    sheet(1).name = "Bo";
    start(1);
    // The name is the talking player's, not the first player's.
    EXPECT_EQ(world.conversationLine(content), (DialogueLine{"Well met, Bo.", "calm"}));
    // The first variant fails, the second wins and the third is passed over although it holds too.
    // Text and expression are chosen apart: the node's calm stays until the variant gets an
    // expression of its own.
    node("a").variants = {{never(), "Never.", "sad"}, {always(), "Hi {player}.", ""}, {always(), "Later.", "x"}};
    EXPECT_EQ(world.conversationLine(content), (DialogueLine{"Hi Bo.", "calm"}));
    node("a").variants[1].expression = "glad";
    EXPECT_EQ(world.conversationLine(content), (DialogueLine{"Hi Bo.", "glad"}));
    node("a").variants = {{never(), "Never.", "sad"}};
    EXPECT_EQ(world.conversationLine(content), (DialogueLine{"Well met, Bo.", "calm"}));
    std::vector<SimEvent> events;
    world.closeConversation(events);
    EXPECT_EQ(world.conversationLine(content), DialogueLine{});
}

TEST_F(ConversationWorld, RepliesForItemsOrQuestsComeFirstAndPlainLeavesLast) {
    DialogueChoice leave = reply("Leave.");
    DialogueChoice plain = reply("Tell me more.", "b");
    DialogueChoice quest1 = reply("About the errand.", "b");
    quest1.showWhen = questGated();
    DialogueChoice hidden = reply("Hidden.", "b");
    hidden.showWhen = never();
    DialogueChoice quest2 = quest1;
    quest2.text = "Errand again.";
    node("a").choices = {leave, plain, quest1, hidden, quest2};
    start();
    // The values are positions in choices, not in the sorted list. The sort keys are 2 for leave,
    // 1 for plain and 0 for the two errand replies; hidden is left out and equal keys keep their
    // order, giving 2, 4, 1, 0.
    EXPECT_EQ(world.availableChoices(content), (std::vector<int32_t>{2, 4, 1, 0}));

    DialogueNode n;
    DialogueChoice noneItem = reply("Not carrying it.", "b");
    Condition item;
    item.item = "key";
    noneItem.showWhen = Condition{};
    noneItem.showWhen->none = {item};
    DialogueChoice effectsOnly = reply("Take this.");
    effectsOnly.effects.water = 1;
    DialogueChoice allItem = reply("Key.", "b");
    allItem.showWhen = Condition{};
    allItem.showWhen->all = {Condition{}, item};
    n.choices = {noneItem, effectsOnly, leave, allItem};
    // An item under none asks for its absence and does not raise the reply, while one nested
    // inside all does. A reply that leads nowhere but has effects still does something, so it
    // sorts with the plain ones and not with the leaves.
    EXPECT_EQ(World::replyOrderKey(n, 0), 1);
    EXPECT_EQ(World::replyOrderKey(n, 1), 1);
    EXPECT_EQ(World::replyOrderKey(n, 2), 2);
    EXPECT_EQ(World::replyOrderKey(n, 3), 0);
}

TEST_F(ConversationWorld, AFailedCheckIsBlockedUntilTheSkillImprovesOrAFreeCheckIsLeft) {
    DialogueChoice check = reply("Persuade.", "b");
    check.check = DialogueCheck{"gab", "", 50};
    DialogueChoice byHand = check;
    byHand.minigame = "talk";
    node("a").choices = {check, byHand};
    start();
    // The keys are dialogue, node and choice position; the number is the skill level at the failed
    // try. An equal level stays blocked, so 40 against 40 blocks and 41 does not.
    world.failedChecks = {{"talk:a#0", 40}, {"talk:a#1", 40}};
    // Both players stand at 40, the skill's default.
    EXPECT_EQ(world.blockedRetry(content, 0), 40);
    EXPECT_EQ(world.blockedRetry(content, 1), std::nullopt);  // played by hand every time
    EXPECT_EQ(world.blockedRetry(content, 2), std::nullopt);
    EXPECT_EQ(world.blockedRetry(content, -1), std::nullopt);
    // The other player's better skill counts for the party.
    sheet(1).skills = {{"gab", 41}};
    EXPECT_EQ(world.blockedRetry(content, 0), std::nullopt);
    sheet(1).skills = {{"gab", 40}};

    PerkDef gift;
    gift.id = "gift";
    gift.ranks.resize(1);
    gift.ranks[0].effects.freeCheck = "gab";
    content.perks.emplace("gift", gift);
    // Rank 1 reads ranks[0], whose free check names gab. It lifts the block until the conversation
    // marks the free check as used.
    sheet(0).perks = {{"gift", 1}};
    EXPECT_EQ(world.blockedRetry(content, 0), std::nullopt);
    world.conversation->freeCheckUsed = true;
    EXPECT_EQ(world.blockedRetry(content, 0), 40);
}

TEST_F(ConversationWorld, NeedsAreMetWithoutATalkOrWithoutNeeds) {
    DialogueChoice pay = reply("Pay.", "b");
    EXPECT_TRUE(world.choiceNeedsMet(content, pay));
    pay.needs = never();
    EXPECT_TRUE(world.choiceNeedsMet(content, pay));  // no conversation
    start();
    // The same choice now fails, because needs are evaluated once a conversation is open.
    EXPECT_FALSE(world.choiceNeedsMet(content, pay));
    pay.needs = always();
    EXPECT_TRUE(world.choiceNeedsMet(content, pay));
}

}  // namespace
}  // namespace qm
