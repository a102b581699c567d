/*
 * Sends a player to a body, ground item, NPC or object and compares the events that come back with
 * those expected. A test sets up content and world, then calls arrive, which finds the target by
 * its id and runs the interaction at once, with no walking in between. The world keeps its state
 * between calls, so a second arrive meets what the first one left: water taken, a seat occupied, a
 * conversation under way. Map edits go with a fresh content.generation; place and person set it
 * themselves, and tests that change a lock by hand do so right after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_db.h"
#include "sim/world.h"
#include "validate_fixture.h"

namespace qm {
namespace {

using test::eventsOf;
using test::narration;
using Events = std::vector<SimEvent>;

// Keeps only the reasons, in event order. Comparing with a one-entry list therefore also checks
// that there was a single refusal, but says nothing about other kinds of events.
std::vector<std::string> refusals(const Events& events) {
    std::vector<std::string> out;
    for (const ev::Refused& r : eventsOf<ev::Refused>(events)) out.push_back(r.reason);
    return out;
}

// The yard with player 0 (entity 1) at (0, 0); the gate at (2, 1) starts open, the chest at (5, 3) shut.
struct ArrivalFixture : test::ValidateFixture {
    ArrivalFixture() {
        content.stats.skills = {{"lockpicking", "Lockpicking", "", 0, 100, 0, "picks"},
                                {"mechanics", "Mechanics", "", 0, 100, 0, ""}};
    }

    Events arrive(const std::string& id, uint32_t actor = 1) {
        // Asked for on each call, so placements and locks changed since the last arrive are taken
        // into account.
        const ComposedMap current = world.currentMap(content);
        Entity& who = *world.findEntity(actor);
        std::optional<uint8_t> slot;
        // Turns the entity id back into a player id. The slot stays empty when the actor isn't a
        // player's entity.
        for (const Player& p : world.players)
            if (p.entity == actor) slot = p.id;
        const InteractTarget target = world.findInteractTarget(content, *current.get(), id, slot);
        // ASSERT_TRUE can't be used in a function that returns a value, so a missing target is
        // reported and the call below still runs.
        EXPECT_TRUE(target.found) << id;
        Events events;
        world.interactOnArrival(content, *current.get(), who, target, id, events);
        return events;
    }

    // The reference points into the map's object list, and placing another object may leave it
    // dangling. The generation is renewed before the caller gets to edit the object, so a caller
    // that changes it must renew the generation again, as the hatch test does.
    ObjectPlacement& place(const std::string& id, const std::string& templateId, TilePos pos) {
        ObjectPlacement p;
        p.id = id;
        p.templateId = templateId;
        p.pos = pos;
        MapDoc& yard = content.maps.at("yard");
        yard.objects.push_back(p);
        content.generation = test::freshGeneration();
        return yard.objects.back();
    }
    // An NPC placement with its entity.
    uint32_t person(const std::string& instance, NpcTemplate t, TilePos pos) {
        // Replaces a template of the same id. The entity is then added under the placement's
        // instance id, which is what ties the two together.
        content.npcs[t.id] = t;
        NpcPlacement p;
        p.id = instance;
        p.templateId = t.id;
        p.pos = pos;
        content.maps.at("yard").npcs.push_back(p);
        content.generation = test::freshGeneration();
        return addNpc(instance, pos);
    }
    void dialogue(const std::string& id) {
        DialogueDoc d;
        d.id = id;
        // start has to match the id of a node in the list. One node without replies is enough for
        // a conversation to begin.
        d.start = "hello";
        DialogueNode hello;
        hello.id = "hello";
        hello.text = "Well?";
        d.nodes = {hello};
        content.dialogues[id] = d;
    }
};

TEST_F(ArrivalFixture, ABodyGivesUpItsGroundItemsAndWaterInOneLine) {
    const uint32_t bodyId = addNpc("raider", {1, 1});
    Entity& body = entity(bodyId);
    body.combat->dead = true;
    body.inventory->water = 4;
    body.inventory->items = {{"hat", 1}};
    // g1, g2 and g4 lie on the body's tile. g2 holds no item, just 3 water, and g3 is a tile away
    // and must be left.
    world.ground = {{"g1", "yard", {1, 1}, {"coin", 2}, std::nullopt, 0},
                    {"g2", "yard", {1, 1}, {"", 0}, std::nullopt, 3},
                    {"g3", "yard", {2, 2}, {"coin", 1}, std::nullopt, 0},
                    {"g4", "yard", {1, 1}, {"key", 1}, std::nullopt, 0}};
    const Events events = arrive("raider");
    EXPECT_EQ(eventsOf<ev::ItemsMoved>(events),
              (std::vector<ev::ItemsMoved>{{1, "coin", 2, ItemMoveKind::PickedUp}, {1, "key", 1, ItemMoveKind::PickedUp}}));
    // The body's 4 and the 3 of g2 are added up before the line is told, so there is one line and
    // no separate water event.
    EXPECT_EQ(narration(events), (std::vector<std::string>{"Found 7 litres of water on the body."}));
    EXPECT_TRUE(eventsOf<ev::WaterChanged>(events).empty());
    EXPECT_EQ(me().inventory->water, 7);
    EXPECT_EQ(world.findEntity(bodyId)->inventory->water, 0);
    EXPECT_EQ(world.findEntity(bodyId)->inventory->items.size(), 1u);  // what it wears stays with it
    ASSERT_EQ(world.ground.size(), 1u);
    EXPECT_EQ(world.ground[0].id, "g3");

    // Picked clean, then an own money noun.
    EXPECT_EQ(narration(arrive("raider")), (std::vector<std::string>{"Nothing left on them worth taking."}));
    world.ground.push_back({"g5", "yard", {1, 1}, {"coin", 1}, std::nullopt, 0});
    const Events one = arrive("raider");
    // A single coin is enough to keep the line about nothing left from being told.
    EXPECT_EQ(one.size(), 1u);
    EXPECT_EQ(eventsOf<ev::ItemsMoved>(one).size(), 1u);
    // The configured noun replaces the words "litres of water" as a whole.
    content.config.ui.moneyNoun = "scrip";
    world.findEntity(bodyId)->inventory->water = 2;
    EXPECT_EQ(narration(arrive("raider")), (std::vector<std::string>{"Found 2 scrip on the body."}));
}

TEST_F(ArrivalFixture, AGroundItemIsPickedUpWithItsWater) {
    world.ground = {{"cache", "yard", {1, 0}, {"coin", 3}, std::nullopt, 5}};
    const Events events = arrive("cache");
    // Away from a body the water is reported by its own event, not by a line of text. Comparing
    // the full list fixes the order too: the item first, then the water.
    EXPECT_EQ(events, (Events{ev::ItemsMoved{1, "coin", 3, ItemMoveKind::PickedUp}, ev::WaterChanged{1, 5}}));
    EXPECT_TRUE(world.ground.empty());
    EXPECT_EQ(me().inventory->water, 5);
}

TEST_F(ArrivalFixture, OneConversationAtATimeAndADownedEnemyThatYieldsIsTalkedTo) {
    dialogue("chat");
    NpcTemplate t;
    t.id = "trader";
    t.name = "Trader";
    t.dialogue = "chat";
    // Events carry entity ids as signed numbers while the fixture hands out unsigned ones, hence
    // the casts here and in later tests.
    const int32_t npcId = static_cast<int32_t>(person("trader_1", t, {1, 1}));
    // At 1 a downed enemy can still be talked to; the next test uses 2, where it isn't even
    // examined.
    entity(static_cast<uint32_t>(npcId)).combat->downed = 1;
    const uint32_t secondId = addPlayer({1, 2});

    Events events = arrive("trader_1");
    EXPECT_EQ(eventsOf<ev::NpcExamined>(events), (std::vector<ev::NpcExamined>{{1, npcId, "trader_1"}}));
    EXPECT_EQ(eventsOf<ev::ConversationStarted>(events).size(), 1u);
    // Stops the test here if no conversation began, since the rest depends on one being open.
    ASSERT_TRUE(world.conversation);

    events = arrive("trader_1", secondId);
    // Player ids start at 0 but are shown counted from 1, so the talker, player 0, is called
    // Player 1.
    EXPECT_EQ(narration(events), (std::vector<std::string>{"Player 1 is talking. One conversation at a time."}));
    events = arrive("trader_1");
    EXPECT_EQ(events.size(), 1u);  // examined, and nothing more for the one already talking
}

TEST_F(ArrivalFixture, AKnockedOutEnemyIsNotExamined) {
    NpcTemplate t;
    t.id = "thug";
    entity(person("thug_1", t, {1, 1})).combat->downed = 2;
    EXPECT_TRUE(eventsOf<ev::NpcExamined>(arrive("thug_1")).empty());
}

TEST_F(ArrivalFixture, ARefusingFactionNamesTheNpcOnceUnlessAQuestWantsThem) {
    // The tier reaches down to -100, so the town falls into it without a stored reputation.
    content.config.reputation = {{"hated", "Hated", -100, 100, false, true, "{npc} spits. {npc} walks off."}};
    FactionDef town;
    town.id = "town";
    town.name = "The Town";
    content.factions["town"] = town;
    dialogue("chat");
    NpcTemplate t;
    t.id = "clerk";
    t.name = "Clerk";
    t.faction = "town";
    t.dialogue = "chat";
    const int32_t npcId = static_cast<int32_t>(person("clerk_1", t, {1, 1}));
    EXPECT_EQ(eventsOf<ev::NpcRefuses>(arrive("clerk_1")),
              (std::vector<ev::NpcRefuses>{{npcId, "Clerk spits. {npc} walks off. (The Town: Hated)"}}));

    QuestDef quest;
    quest.id = "errand";
    QuestStage stage;
    stage.id = "go";
    QuestTarget target;
    target.map = "yard";
    target.instance = "clerk_1";
    // The target belongs to the stage, so it counts only while the quest's record stands at go,
    // which is set below.
    stage.targets = {target};
    quest.stages = {stage};
    content.quests["errand"] = quest;
    world.quests = {{"errand", "go", {}, 0}};
    const Events events = arrive("clerk_1");
    EXPECT_TRUE(eventsOf<ev::NpcRefuses>(events).empty());
    EXPECT_EQ(eventsOf<ev::ConversationStarted>(events).size(), 1u);
}

TEST_F(ArrivalFixture, BarksWithoutDialogueAndADialogueWinsOverBarks) {
    NpcTemplate mutterer;
    mutterer.id = "mutterer";
    // With a single bark the expected text doesn't depend on how one is chosen.
    mutterer.barks = {"Dust again."};
    const int32_t mutterId = static_cast<int32_t>(person("m_1", mutterer, {1, 1}));
    EXPECT_EQ(eventsOf<ev::Bark>(arrive("m_1")), (std::vector<ev::Bark>{{mutterId, "Dust again."}}));

    dialogue("chat");
    // The copy keeps the bark and only gains a dialogue, so the missing Bark event shows which of
    // the two comes first.
    NpcTemplate talker = mutterer;
    talker.id = "talker";
    talker.dialogue = "chat";
    person("t_1", talker, {0, 1});
    const Events events = arrive("t_1");
    EXPECT_TRUE(eventsOf<ev::Bark>(events).empty());
    EXPECT_EQ(eventsOf<ev::ConversationStarted>(events).size(), 1u);
}

TEST_F(ArrivalFixture, ATakenChairRefusesAndItsSitterGetsUp) {
    ObjectTemplate chair;
    chair.id = "chair";
    chair.seat = true;
    content.objects["chair"] = chair;
    place("stool", "chair", {1, 0});
    const uint32_t otherId = addPlayer({1, 1});
    // The last field tells sitting down (true) from getting up (false). The same visit does
    // either, depending on whether the actor already sits there.
    EXPECT_EQ(arrive("stool", otherId), (Events{ev::SatDown{static_cast<int32_t>(otherId), "stool", true}}));
    EXPECT_EQ(refusals(arrive("stool")), (std::vector<std::string>{"somebody's sitting there"}));
    // A refusal must leave the second player's own seat unset.
    EXPECT_TRUE(me().seat.empty());
    EXPECT_EQ(arrive("stool", otherId), (Events{ev::SatDown{static_cast<int32_t>(otherId), "stool", false}}));
    EXPECT_TRUE(world.findEntity(otherId)->seat.empty());
}

TEST_F(ArrivalFixture, ClosingADoorOnSomeoneIsRefusedOpeningNever) {
    const uint32_t npc = addNpc("loiterer", {2, 1});  // on the open gate's tile
    EXPECT_EQ(refusals(arrive("gate")), (std::vector<std::string>{"someone is in the doorway"}));
    // Once the tile is free the gate closes. The loiterer then goes back onto the shut gate's
    // tile, where opening it still works.
    entity(npc).pos = {3, 3};
    EXPECT_EQ(arrive("gate"), (Events{ev::DoorToggled{"gate", false}}));
    entity(npc).pos = {2, 1};
    EXPECT_EQ(arrive("gate"), (Events{ev::DoorToggled{"gate", true}}));
}

TEST_F(ArrivalFixture, AnyPlayersKeyOpensALockAndTheArticleFollowsTheName) {
    ItemDef brass;
    brass.id = "brass";
    brass.name = "brass key";
    ItemDef maras = brass;
    maras.id = "maras";
    maras.name = "Mara's key";
    content.items["brass"] = brass;
    content.items["maras"] = maras;
    MapDoc& yard = content.maps.at("yard");
    // The fields run: key item, a skill with its number, a second skill with its number. The
    // messages in ALockNobodyCanOpenSaysWhatItNeeds show the same split.
    yard.objects[1].lock = ObjectLock{"brass", "", 0, "", 0, std::nullopt};
    content.generation = test::freshGeneration();
    me().pos = {4, 3};
    // The keys are in the second player's pack, who stands across the yard; the one at the box has
    // none.
    entity(addPlayer({0, 0})).inventory->items = {{"brass", 1}, {"maras", 1}};

    Events events = arrive("box");
    EXPECT_EQ(narration(events), (std::vector<std::string>{"Unlocked with the brass key."}));
    // The last field is true for a key and false when a skill forced the lock, as the next test
    // shows. The chest then opens in the same visit.
    EXPECT_EQ(eventsOf<ev::Unlocked>(events), (std::vector<ev::Unlocked>{{1, "box", true}}));
    EXPECT_EQ(eventsOf<ev::ContainerToggled>(events), (std::vector<ev::ContainerToggled>{{"box", true}}));

    ObjectPlacement& hatch = place("hatch", "chest", {4, 2});
    hatch.lock = ObjectLock{"maras", "", 0, "", 0, std::nullopt};
    content.generation = test::freshGeneration();
    // This name takes no "the", unlike "the brass key" above.
    EXPECT_EQ(narration(arrive("hatch")), (std::vector<std::string>{"Unlocked with Mara's key."}));
}

TEST_F(ArrivalFixture, AMinigameIsOfferedWithinReachElseAnotherSkillMayForceTheLock) {
    content.maps.at("yard").objects[1].lock = ObjectLock{"", "lockpicking", 60, "mechanics", 50, std::nullopt};
    content.generation = test::freshGeneration();
    me().pos = {4, 3};
    me().sheet->skills = {{"lockpicking", 40}};
    Events events = arrive("box");
    // 40 against 60 is 20 short and still gets the offer. The list has nothing else in it, so the
    // box stays locked and shut for now.
    EXPECT_EQ(events, (Events{ev::LockPickOffered{1, "box", "lockpicking", 60}}));

    // 30 against 60 is too far off for an offer, so the second skill is tried: Mechanics 70 meets
    // its 50.
    me().sheet->skills = {{"lockpicking", 30}, {"mechanics", 70}};
    events = arrive("box");
    EXPECT_EQ(narration(events), (std::vector<std::string>{"The lock gives (Mechanics 50)"}));
    EXPECT_EQ(eventsOf<ev::Unlocked>(events), (std::vector<ev::Unlocked>{{1, "box", false}}));
    EXPECT_EQ(eventsOf<ev::ContainerToggled>(events).size(), 1u);
}

TEST_F(ArrivalFixture, ALockNobodyCanOpenSaysWhatItNeeds) {
    ItemDef brass;
    brass.id = "brass";
    brass.name = "brass key";
    content.items["brass"] = brass;
    // None of the ways is open to the player: no key is carried and no skill has been raised.
    // Skills are listed before the key, and both skills are named when the lock has two.
    const struct {
        ObjectLock lock;
        const char* reason;
    } cases[] = {
        {{"brass", "mechanics", 50, "", 0, std::nullopt}, "locked (Mechanics 50, or the brass key)"},
        {{"", "mechanics", 50, "lockpicking", 90, std::nullopt}, "locked (Mechanics 50 or Lockpicking 90)"},
        {{"brass", "", 0, "", 0, std::nullopt}, "locked (the brass key)"},
    };
    me().pos = {4, 3};
    for (const auto& c : cases) {
        // The whole lock is replaced on each pass, so nothing of the previous case carries over.
        content.maps.at("yard").objects[1].lock = c.lock;
        content.generation = test::freshGeneration();
        EXPECT_EQ(refusals(arrive("box")), (std::vector<std::string>{c.reason}));
    }
}

TEST_F(ArrivalFixture, ABedRefusesInAFightAndOtherwisePassesTheHours) {
    ObjectTemplate cot;
    cot.id = "cot";
    cot.rest = ObjectRest{8, "You sleep.", std::nullopt, ""};
    content.objects["cot"] = cot;
    place("bunk", "cot", {1, 0});
    // 14400 ticks a day are 600 an hour, so 8 hours of sleep move the clock offset by 4800.
    content.config.ticksPerDay = 14400;
    // The refusal comes before time passes; the offset checked at the end covers one night, not
    // two.
    world.battle = Battle{{1}, 0, 1, 0};
    EXPECT_EQ(refusals(arrive("bunk")), (std::vector<std::string>{"not with a fight on"}));
    world.battle.reset();
    const Events events = arrive("bunk");
    EXPECT_EQ(events, (Events{ev::Rested{1, 8, "You sleep."}}));
    EXPECT_EQ(world.clockOffset, 4800u);
}

TEST_F(ArrivalFixture, AJobNeedsItsToolAndASignIsRead) {
    ItemDef wrench;
    wrench.id = "wrench";
    wrench.name = "Wrench";
    content.items["wrench"] = wrench;
    ObjectTemplate pump;
    pump.id = "pump";
    pump.task = ObjectTask{};
    pump.task->verb = "Fix";
    pump.task->tool = "wrench";
    content.objects["pump"] = pump;
    place("well", "pump", {1, 0});
    // The tool is named by its item's name, not its id, and without an article.
    EXPECT_EQ(refusals(arrive("well")), (std::vector<std::string>{"you'd need Wrench"}));
    me().inventory->items = {{"wrench", 1}};
    // A leftover path must be dropped when the job starts, or the worker would still have
    // somewhere to walk.
    me().path = {{5, 5}};
    EXPECT_EQ(arrive("well"), (Events{ev::TaskWorked{1, "well"}}));
    EXPECT_TRUE(me().path.empty());

    ObjectTemplate board;
    board.id = "board";
    board.sign = ObjectSign{{{"Closed.", std::nullopt}}, ""};
    content.objects["board"] = board;
    place("notice", "board", {0, 1});
    EXPECT_EQ(arrive("notice"), (Events{ev::SignRead{"notice", "Closed."}}));
}

}  // namespace
}  // namespace qm
