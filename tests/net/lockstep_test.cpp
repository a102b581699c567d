/*
 * Runs a HostSession and ClientSessions against each other in memory, handing the text one side
 * returns straight to the other. A guest's hello is answered with a welcome that carries the
 * world; after that, hostStep advances the host and yields a frame that the guest applies to its
 * own copy. Agreement is checked by comparing state hashes or the written worlds. The tests also
 * cover what happens when a frame doesn't fit, how a guest asks for the state again, and which
 * messages must leave its world alone. The order of calls matters: a guest ignores steps and
 * states until it has heard the welcome.
 */
#include <gtest/gtest.h>

#include "content/json_text.h"
#include "content/write/content_hash.h"
#include "net/lockstep.h"
#include "save/command_json.h"
#include "sim/state_hash.h"
#include "sim/world_write.h"
#include "tests/net/coop_test_support.h"

namespace {

using namespace qm;
using namespace qm::net;

const ContentDB& content() { return test::sampleContent(); }

// A host with one guest on client 1 (slot 1), and that guest's side.
struct Pair {
    HostSession host;
    World hostWorld = test::sampleWorld();
    ClientSession guest;
    // Seed 99 against the host's default 7: the guest starts from another world, so equal hashes
    // later must come from the welcome and not from the setup.
    World guestWorld = test::sampleWorld(1, 99);
    // The host's answer to the hello, kept but not delivered. A test that wants a joined guest
    // must call hear(welcome) itself.
    std::string welcome;

    Pair() {
        // The hash is set before the hello is made, because the hello carries it to the host.
        host.contentHash = computeContentHash(content());
        guest.contentHash = host.contentHash;
        // This already changes hostWorld: the guest's player is in it from here on, whether or not
        // the welcome is ever heard.
        welcome = handleGuestMessage(host, 1, helloMessage(host.contentHash, "guest"), hostWorld, content()).reply;
    }
    GuestUpdate hear(const std::string& text) { return handleHostMessage(guest, text, guestWorld, content()); }
    HostStep step() { return hostStep(host, hostWorld, content()); }
};

Json parsed(const std::string& text) { return Json::parse(text); }

TEST(CoopHostStep, EveryThirtiethTickCarriesTheStateHash) {
    Pair p;
    // The step moves the tick from 29 to 30 before the frame is made, so the frame says 30 and its
    // hash is of the world after the step.
    p.hostWorld.tick = 29;
    const Json at30 = parsed(p.step().frame);
    EXPECT_EQ(at30["tick"], 30);
    ASSERT_TRUE(at30.contains("hash"));
    EXPECT_EQ(at30["hash"], std::to_string(stateHash(p.hostWorld)));
    const HostStep next = p.step();
    // HostStep::tick is the tick the step started from, 30, while the frame names the tick it led
    // to, 31.
    EXPECT_EQ(next.tick, 30u);
    EXPECT_EQ(next.frame, R"({"type":"step","tick":31,"commands":[]})");
}

TEST(CoopHostStep, AcceptedCommandsGoOutRefusedOnesGoBackOnlyToTheirGuest) {
    Pair p;
    // A second connection of the same slot and a guest of another slot.
    p.host.peers.push_back({5, 1});
    handleGuestMessage(p.host, 2, helloMessage(p.host.contentHash, "guest"), p.hostWorld, content());
    // Chosen after the second hello, since slot 2 has no player to move before it.
    const Command move = test::acceptedMove(p.hostWorld, 2);
    const std::string before = dumpCompact(writeWorld(p.hostWorld));
    // One refused command from a guest's slot, one refused from the host's own slot 0, and one the
    // world accepts.
    p.host.pending = {{1, test::refusedMove()}, {0, test::refusedMove()}, {2, move}};
    const HostStep step = p.step();

    // Slot 1's refusal goes to both of its connections, clients 1 and 5. Client 2 gets no reply,
    // and slot 0's refusal is returned in refusals instead.
    ASSERT_EQ(step.replies.size(), 2u);
    for (const ClientFrame& f : step.replies) {
        EXPECT_TRUE(f.clientId == 1 || f.clientId == 5) << f.clientId;
        EXPECT_EQ(parsed(f.text)["type"], "rejected");
        EXPECT_FALSE(parsed(f.text)["reason"].get<std::string>().empty());
    }
    ASSERT_EQ(step.refusals.size(), 1u);
    EXPECT_FALSE(step.refusals[0].ok);
    ASSERT_EQ(step.accepted.size(), 1u);
    EXPECT_EQ(step.accepted[0].player, 2);
    EXPECT_TRUE(p.host.pending.empty());
    const Json frame = parsed(step.frame);
    ASSERT_EQ(frame["commands"].size(), 1u);
    EXPECT_EQ(frame["commands"][0]["player"], 2);
    EXPECT_EQ(frame["commands"][0]["command"], commandToJson(move));
    EXPECT_NE(dumpCompact(writeWorld(p.hostWorld)), before) << "the accepted move and the tick";

    // Only the refused commands: the world moves by the tick alone.
    Pair q;
    q.host.pending = {{1, test::refusedMove()}};
    // Copied before the step, so that one plain tick on the copy can be compared with the step on
    // the original.
    World ticked = q.hostWorld;
    ticked.advanceTick(content());
    q.step();
    EXPECT_EQ(stateHash(q.hostWorld), stateHash(ticked));
}

TEST(CoopGuest, StepsCountOnlyAfterTheWelcomeAndThenFollowTheHost) {
    Pair p;
    // Found in p's world but used in q's below; it holds there because both pairs are built from
    // the same content, seed and hello.
    const Command move = test::acceptedMove(p.hostWorld, 1);
    const World unwelcomed = p.guestWorld;
    EXPECT_FALSE(p.hear(p.step().frame).outOfSync);
    EXPECT_EQ(p.guestWorld.tick, unwelcomed.tick) << "a step before the welcome is ignored";

    // The welcome was taken before that step: the guest starts one step behind, as a late welcome does.
    Pair q;
    const GuestUpdate w = q.hear(q.welcome);
    EXPECT_TRUE(w.welcomed);
    EXPECT_EQ(q.guest.player, 1);
    EXPECT_EQ(stateHash(q.guestWorld), stateHash(q.hostWorld));
    // Starting at 28, four steps reach 32. The second one, i == 1, leads to tick 30 and so carries
    // both the move and a hash, which checks the guest after it has applied the command.
    q.hostWorld.tick = q.guestWorld.tick = 28;
    for (int i = 0; i < 4; ++i) {
        if (i == 1) q.host.pending.push_back({1, move});
        const GuestUpdate u = q.hear(q.step().frame);
        EXPECT_FALSE(u.outOfSync) << i;
        EXPECT_TRUE(u.reply.empty()) << i;
    }
    EXPECT_EQ(stateHash(q.guestWorld), stateHash(q.hostWorld));
    EXPECT_EQ(q.guestWorld.tick, 32u);
}

TEST(CoopGuest, AJoinAfterAHashTickWelcomesIntoTheWorldTheNextStepsContinue) {
    Pair p;
    p.hear(p.welcome);
    // Both ticks are set to the same value, so the next step lands on a hash tick with the two
    // worlds still equal.
    p.guestWorld.tick = p.hostWorld.tick = 29;
    const std::string at30 = p.step().frame;
    EXPECT_FALSE(p.hear(at30).outOfSync);

    // The second hello is answered before the next step: tick 30's world gains a player after its hash.
    ClientSession late;
    late.contentHash = p.host.contentHash;
    World lateWorld = test::sampleWorld(1, 99);
    const std::string welcome =
        handleGuestMessage(p.host, 2, helloMessage(p.host.contentHash, "guest"), p.hostWorld, content()).reply;
    ASSERT_TRUE(handleHostMessage(late, welcome, lateWorld, content()).welcomed);
    EXPECT_EQ(late.player, 2);
    EXPECT_EQ(lateWorld.tick, 30u);
    // The hash in the frame was taken before the newcomer was added, so it can't match a world
    // that holds slot 2.
    EXPECT_NE(std::to_string(stateHash(lateWorld)), parsed(at30)["hash"]) << "the welcome holds the newcomer";
    EXPECT_EQ(stateHash(lateWorld), stateHash(p.hostWorld));

    // Ticks 31 to 59 carry no hash, so the earlier guest, whose world lacks slot 2, notices
    // nothing until 60. The late guest has the player and stays in step throughout.
    for (uint64_t tick = 31; tick <= 60; ++tick) {
        const std::string frame = p.step().frame;
        EXPECT_FALSE(handleHostMessage(late, frame, lateWorld, content()).outOfSync) << tick;
        // Nobody tells the earlier guest of the join: the next hash shows it the drift.
        EXPECT_EQ(p.hear(frame).outOfSync, tick == 60) << tick;
    }
    EXPECT_EQ(stateHash(lateWorld), stateHash(p.hostWorld));
}

TEST(CoopGuest, ADriftAsksForTheWorldOnceUntilTheStateArrives) {
    Pair p;
    p.hear(p.welcome);
    p.guestWorld.tick = p.hostWorld.tick = 29;
    p.guestWorld.dayOffset += 1;  // a drift the tick does not show
    // This step leads to tick 30, so its hash reveals the drift at once.
    const GuestUpdate first = p.hear(p.step().frame);
    EXPECT_TRUE(first.outOfSync);
    EXPECT_EQ(first.reply, resyncMessage());
    // Ticks 31 and 32: the guest stays out of sync but sends nothing more, because resyncAsked is
    // already set.
    for (int i = 0; i < 2; ++i) {
        const GuestUpdate more = p.hear(p.step().frame);
        EXPECT_TRUE(more.outOfSync);
        EXPECT_TRUE(more.reply.empty()) << "one request per drift";
    }
    // The guest's own request is handed to the host, whose reply is the state message that puts
    // the guest back in step and clears both flags.
    const HostReply state = handleGuestMessage(p.host, 1, first.reply, p.hostWorld, content());
    const GuestUpdate back = p.hear(state.reply);
    EXPECT_TRUE(back.backInStep);
    EXPECT_FALSE(p.guest.outOfSync || p.guest.resyncAsked);
    EXPECT_EQ(stateHash(p.guestWorld), stateHash(p.hostWorld));

    // In step again, the next mismatch asks again.
    const GuestUpdate again = p.hear(R"({"type":"step","tick":"32","commands":[]})");
    EXPECT_TRUE(again.outOfSync) << "a tick that is a string";
    EXPECT_EQ(again.reply, resyncMessage());
}

TEST(CoopGuest, StepsThatDoNotMatchMarkTheGuestOutOfSync) {
    struct Case {
        const char* why;
        std::string frame;
        bool outOfSync;
    } cases[] = {
        {"the right next tick", R"({"type":"step","tick":1,"commands":[]})", false},
        {"no commands key", R"({"type":"step","tick":1})", false},
        {"a later tick", R"({"type":"step","tick":2,"commands":[]})", true},
        {"no tick", R"({"type":"step","commands":[]})", true},
        {"a wrong hash", R"({"type":"step","tick":1,"commands":[],"hash":"12"})", true},
        {"a hash that is a number", R"({"type":"step","tick":1,"commands":[],"hash":1})", true},
        {"an element without a command", R"({"type":"step","tick":1,"commands":[{"player":1}]})", true},
        {"an unreadable command",
         R"({"type":"step","tick":1,"commands":[{"player":1,"command":{"type":"fly"}}]})", true},
        {"a command the world refuses",
         R"({"type":"step","tick":1,"commands":[{"player":0,"command":)" + dumpCompact(commandToJson(test::refusedMove())) +
             "}]}",
         true},
        {"a slot that is no integer is skipped",
         R"({"type":"step","tick":1,"commands":[{"player":"1","command":{"type":"fly"}}]})", false},
    };
    for (const Case& c : cases) {
        Pair p;
        p.hear(p.welcome);
        // Makes 1 the next tick the guest expects, which is the tick most of the frames above are
        // built on.
        p.guestWorld.tick = 0;
        EXPECT_EQ(p.hear(c.frame).outOfSync, c.outOfSync) << c.why;
    }
}

TEST(CoopGuest, AWelcomeOrStateTheGuestCannotTrustLeavesItsWorldAsItWas) {
    Pair p;
    const Json good = parsed(p.welcome);
    // Works on a copy of the good welcome, so each case holds exactly one change and the edits
    // don't add up.
    auto edited = [&](auto change) {
        Json w = good;
        change(w);
        return dumpCompact(w);
    };
    struct Case {
        const char* why;
        std::string text;
        bool joins;
    } cases[] = {
        {"an extra key is only a warning", edited([](Json& w) { w["state"]["surprise"] = 1; }), true},
        {"a tick that is a string", edited([](Json& w) { w["state"]["tick"] = "5"; }), false},
        {"player slots out of order", edited([](Json& w) { w["state"]["players"][1]["id"] = 0; }), false},
        {"a slot past the last", edited([](Json& w) { w["state"]["players"][1]["id"] = 7; }), false},
        {"player 257 is not slot 1", edited([](Json& w) { w["player"] = 257; }), false},
        {"a slot the world lacks", edited([](Json& w) { w["player"] = 3; }), false},
        {"a player that is no integer", edited([](Json& w) { w["player"] = 1.0; }), false},
        {"no state", edited([](Json& w) { w.erase("state"); }), false},
        {"a ship fight with a ship this content lacks",
         edited([](Json& w) { w["state"]["shipBattle"] = Json::object({{"ship", "ghost"}}); }), false},
        // A save's load refuses both, and so does the guest: the map would draw nothing, the person would
        // play without its template.
        {"a map this content lacks", edited([](Json& w) { w["state"]["map"] = "cellar"; }), false},
        {"an NPC of a template this content lacks",
         edited([](Json& w) {
             // Entities with a non-empty instance get a template named "ghost"; the others are
             // left alone, so the template is the sole reason to refuse.
             for (Json& e : w["state"]["entities"])
                 if (!e.value("instance", "").empty()) e["template"] = "ghost";
         }),
         false},
        {"a talk at a node this content lacks",
         edited([](Json& w) {
             w["state"]["conversation"] = Json::object({{"dialogue", "marra"}, {"node", "no_such_node"}});
         }),
         false},
    };
    for (const Case& c : cases) {
        Pair q;
        // Taken before the message so that a refused welcome can be shown to change nothing: the
        // world must be written exactly as it was, and the guest must not count as welcomed.
        const std::string before = dumpCompact(writeWorld(q.guestWorld));
        const GuestUpdate u = q.hear(c.text);
        EXPECT_EQ(u.welcomed, c.joins) << c.why;
        if (c.joins) continue;
        EXPECT_EQ(u.failure, "the host sent a game this version can't read") << c.why;
        EXPECT_EQ(dumpCompact(writeWorld(q.guestWorld)), before) << c.why;
        EXPECT_FALSE(q.guest.welcomed) << c.why;
    }

    // A state goes through the same gate, and before the welcome it is ignored.
    EXPECT_FALSE(p.hear(stateMessage(p.hostWorld)).backInStep);
    p.hear(p.welcome);
    Json broken = good;
    // A state message is a welcome without the player member, so the broken one is made from the
    // good welcome by changing its type and dropping that key.
    broken["type"] = "state";
    broken.erase("player");
    broken["state"]["players"][1]["id"] = 9;
    const World welcomed = p.guestWorld;
    const GuestUpdate u = p.hear(dumpCompact(broken));
    EXPECT_EQ(u.failure, "the host sent a game this version can't read");
    EXPECT_FALSE(u.backInStep);
    EXPECT_EQ(stateHash(p.guestWorld), stateHash(welcomed));
    Json elsewhere = parsed(stateMessage(p.hostWorld));
    elsewhere["state"]["map"] = "cellar";
    EXPECT_EQ(p.hear(dumpCompact(elsewhere)).failure, "the host sent a game this version can't read");
    EXPECT_EQ(stateHash(p.guestWorld), stateHash(welcomed));

    // A world that reads well but has lost this guest's slot is refused as the welcome's would be.
    Json lost = parsed(stateMessage(p.hostWorld));
    // Removes the entry at index 1, which is this guest's own slot.
    lost["state"]["players"].erase(1);
    // Puts the guest in the position of waiting for a state it has asked for, which is when one
    // would normally arrive.
    p.guest.outOfSync = true;
    p.guest.resyncAsked = true;
    const GuestUpdate dropped = p.hear(dumpCompact(lost));
    EXPECT_EQ(dropped.failure, "the host sent a game this version can't read");
    EXPECT_FALSE(dropped.backInStep);
    EXPECT_EQ(stateHash(p.guestWorld), stateHash(welcomed));
    // The refused states did no lasting harm: a good one is still taken and clears the flag.
    EXPECT_EQ(p.hear(stateMessage(p.hostWorld)).failure, std::nullopt);
    EXPECT_FALSE(p.guest.outOfSync);
}

TEST(CoopGuest, RefusalsRejectionsChatAndVotesAreReported) {
    Pair p;
    // A refusal ends in failure, with "refused" standing in for a missing reason. A rejection is
    // only a notice, and a reason that is missing or not a string becomes "no". An unknown type
    // gives neither.
    struct Case {
        const char* text;
        std::optional<std::string> failure;
        std::string notice;
    } cases[] = {
        {"nonsense", "bad message from the host", ""},
        {R"({"type":"refused","reason":"the game is full"})", "the game is full", ""},
        {R"({"type":"refused"})", "refused", ""},
        {R"({"type":"rejected","reason":"too far"})", std::nullopt, "Host: too far"},
        {R"({"type":"rejected"})", std::nullopt, "Host: no"},
        {R"({"type":"rejected","reason":4})", std::nullopt, "Host: no"},
        {R"({"type":"mystery"})", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // This guest never hears its welcome, so these messages are reported before joining as
        // well.
        const GuestUpdate u = p.hear(c.text);
        EXPECT_EQ(u.failure, c.failure) << c.text;
        EXPECT_EQ(u.notice, c.notice) << c.text;
    }
    // The host's reason for a rejection is shown as a short line, whatever it holds.
    Json rejected;
    rejected["type"] = "rejected";
    // The control characters must come out as visible escapes, and the 1 MiB run of x is cut to 39
    // of them followed by three dots.
    rejected["reason"] = "a\r\nb\x1b[2J" + std::string(1 << 20, 'x');
    EXPECT_EQ(p.hear(dumpCompact(rejected)).notice, "Host: a\\r\\nb\\x1b[2J" + std::string(39, 'x') + "...");
    // The control character and the outer spaces are removed, leaving "hi"; the text of spaces
    // below leaves nothing, so no chat line is reported.
    EXPECT_EQ(p.hear(R"({"type":"chat","player":2,"text":" hi\u0001 "})").chat, (ChatLine{2, "hi"}));
    EXPECT_FALSE(p.hear(R"({"type":"chat","player":2,"text":"  "})").chat);
    EXPECT_EQ(p.hear(voteMessage({2, "n", 1})).vote, (Vote{2, "n", 1}));
    // A choice given as the string "1" is not read as a number, so the vote is dropped.
    EXPECT_FALSE(p.hear(R"({"type":"vote","player":2,"node":"n","choice":"1"})").vote);
}

}  // namespace
