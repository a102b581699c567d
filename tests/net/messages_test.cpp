/*
 * Drives the host side of co-op networking without sockets: frames are passed as text straight
 * into handleGuestMessage, and the returned HostReply is checked together with the session and
 * world it changed. The first tests pin the message builders, the parser and the chat cleaner. The
 * rest go through Host, whose session and world live on between calls, so the order of calls
 * within a test matters: a connection must say hello before its other frames count. Connection
 * numbers, zero-based slots and the one-based player numbers of the log are three different things
 * here.
 */
#include <gtest/gtest.h>

#include "content/json_text.h"
#include "content/write/content_hash.h"
#include "net/lockstep.h"
#include "net/messages.h"
#include "net/session.h"
#include "save/command_json.h"
#include "sim/world_write.h"
#include "tests/net/coop_test_support.h"

namespace {

using namespace qm;
using namespace qm::net;

// One host with its session, world and content hash, built afresh by each test that uses it. The
// hash is computed from the same sample content that hear passes in, so hello matches it and is
// welcomed while a slot is free.
struct Host {
    HostSession session;
    World world = test::sampleWorld();
    Host() { session.contentHash = computeContentHash(test::sampleContent()); }
    // The session and world go in by reference to this object's own members, so a join or a queued
    // command is still there on the next call.
    HostReply hear(int32_t client, const std::string& text) {
        return handleGuestMessage(session, client, text, world, test::sampleContent());
    }
    HostReply hello(int32_t client) { return hear(client, helloMessage(session.contentHash, "guest")); }
};

// Throws on malformed text, an empty reply included, so a test that expects an answer fails here
// if there was none.
Json parsed(const std::string& text) { return Json::parse(text); }

TEST(CoopMessages, BuildersWriteCompactJsonInTheCatalogueOrder) {
    // Whole strings are compared, so a changed key order or added white space fails as well as a
    // wrong value.
    EXPECT_EQ(helloMessage("00ff", "guest"), R"({"type":"hello","protocol":1,"content":"00ff","name":"guest"})");
    EXPECT_EQ(suggestMessage(2), R"({"type":"suggest","choice":2})");
    EXPECT_EQ(voteMessage({1, "n1", 3}), R"({"type":"vote","player":1,"node":"n1","choice":3})");
    EXPECT_EQ(chatMessage(2, " hi "), R"({"type":"chat","player":2,"text":"hi"})");
    EXPECT_EQ(guestChatMessage("hi"), R"({"type":"chat","text":"hi"})");
    EXPECT_EQ(resyncMessage(), R"({"type":"resync"})");
    HostReply r;
    // refusedMessage both fills the reply it is given and returns it, so the argument and the
    // returned copy are each checked.
    const HostReply copy = refusedMessage(r, "the game is full");
    EXPECT_EQ(r.reply, R"({"type":"refused","reason":"the game is full"})");
    EXPECT_EQ(r.log, "A player couldn't join: the game is full");
    EXPECT_EQ(copy.reply, r.reply);
}

TEST(CoopMessages, OnlyAnObjectWithAStringTypeIsAMessage) {
    // The empty and malformed texts must give an empty result and not an exception. The last entry
    // is valid JSON, but a bare string and not an object.
    for (const char* text : {"", "not json", "[1]", "{}", R"({"type":3})", "\"hello\""})
        EXPECT_FALSE(parseMessage(text)) << text;
    // An unknown type still parses: only the shape is judged at this stage, not whether the host
    // knows the type.
    EXPECT_TRUE(parseMessage(R"({"type":"anything"})"));
}

TEST(CoopMessages, ChatIsPrintableAsciiCutAt160ThenTrimmed) {
    const std::string printable(200, 'a');
    // In the tab case the literal is split before the c because a hex escape takes as many hex
    // digits as follow, and c is one. In the last case 150 blanks and 20 letters make 170
    // characters; the cut at 160 leaves 10 letters, and the trim then removes the blanks.
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {printable, std::string(160, 'a')},
        {"  word  ", "word"},
        {"   ", ""},
        {"\xc3\xa9\xc3\xa9", ""},
        {"a\tb\x7f" "c", "abc"},
        // The cut comes before the trim, so leading blanks count towards it.
        {std::string(150, ' ') + std::string(20, 'b'), std::string(10, 'b')},
    };
    for (const Case& c : cases) EXPECT_EQ(sanitizeChat(c.in), c.out) << c.in;
    // Both builders return an empty string, not a frame with empty text, when nothing is left
    // after cleaning.
    EXPECT_EQ(guestChatMessage("  "), "");
    EXPECT_EQ(chatMessage(0, "\xe2\x82\xac"), "");
}

// A missing protocol or one of the wrong type counts as another version, and a missing or numeric
// hash counts as other data. A protocol of 1.0 is welcomed, because it compares equal to 1.
TEST(CoopHost, AHelloWithAnotherVersionOrAnotherGameIsRefusedAndTheConnectionKept) {
    Host host;
    const std::string version = "different game version (protocol 1 here)";
    struct Case {
        std::string hello;
        std::string reason;  // empty: welcomed
    } cases[] = {
        {R"({"type":"hello","protocol":2,"content":"HASH","name":"guest"})", version},
        {R"({"type":"hello","content":"HASH","name":"guest"})", version},
        {R"({"type":"hello","protocol":"1","content":"HASH"})", version},
        {R"({"type":"hello","protocol":1,"content":"0000000000000000"})", "different game data"},
        {R"({"type":"hello","protocol":1,"content":12})", "different game data"},
        {R"({"type":"hello","protocol":1})", "different game data"},
        {R"({"type":"hello","protocol":1.0,"content":"HASH"})", ""},
    };
    // Each case speaks from a connection of its own, so an earlier answer can't affect a later
    // one.
    int32_t client = 1;
    // Taken by value because the placeholder is replaced in the copy.
    for (Case c : cases) {
        const size_t at = c.hello.find("HASH");
        if (at != std::string::npos) c.hello.replace(at, 4, host.session.contentHash);
        const HostReply r = host.hear(client, c.hello);
        if (c.reason.empty()) {
            EXPECT_EQ(parsed(r.reply)["type"], "welcome") << c.hello;
            // The welcomed case is the seventh connection and still becomes Player 2, so the six
            // refusals before it used up no slot.
            EXPECT_EQ(r.log, "Player 2 joined.");
        } else {
            EXPECT_EQ(r.reply, dumpCompact(Json{{"type", "refused"}, {"reason", c.reason}})) << c.hello;
            EXPECT_EQ(r.log, "A player couldn't join: " + c.reason);
            EXPECT_FALSE(host.session.playerOf(client)) << c.hello;
        }
        ++client;
    }
    // The host's own player and the one welcomed guest; a refused hello adds nobody to the world.
    EXPECT_EQ(host.world.players.size(), 2u);
}

TEST(CoopHost, GuestsFillTheFourSlotsAndALeaversSlotIsTakenBackFirst) {
    Host host;
    // The host holds slot 0, so connections 1 to 3 get the slots of the same number, and the log
    // adds one: connection 1 has slot 1 and is called Player 2.
    for (int32_t client = 1; client <= 3; ++client) {
        const HostReply r = host.hello(client);
        EXPECT_TRUE(r.joined);
        EXPECT_EQ(r.log, "Player " + std::to_string(client + 1) + " joined.");
        const Json welcome = parsed(r.reply);
        EXPECT_EQ(welcome["player"], client);
        // The welcome's world already holds the new player.
        EXPECT_EQ(welcome["state"], writeWorld(host.world));
    }
    HostReply full = host.hello(4);
    EXPECT_EQ(full.log, "A player couldn't join: the game is full");
    EXPECT_FALSE(full.joined);

    // A second hello from a joined connection changes nothing and gets no answer.
    const auto peers = host.session.peers.size();
    // Both the reply and the log must be empty, and the peer count must stay as it was, so a
    // repeated hello can't take a second slot.
    const HostReply again = host.hello(2);
    EXPECT_TRUE(again.reply.empty() && again.log.empty());
    EXPECT_EQ(host.session.peers.size(), peers);

    host.session.forget(2);  // client 2 played slot 2
    // playerOf returns an optional, so this checks that there is no slot at all, not that the slot
    // is 0.
    EXPECT_FALSE(host.session.playerOf(2));
    const HostReply back = host.hello(5);
    // forget frees the slot but leaves the player in the world. The newcomer therefore takes over
    // an existing player: joined stays false, and the world still has four players at the end.
    EXPECT_EQ(back.log, "Player 3 is back.");
    EXPECT_FALSE(back.joined);
    EXPECT_EQ(parsed(back.reply)["player"], 2);
    EXPECT_EQ(host.session.playerOf(5), 2);
    EXPECT_EQ(host.world.players.size(), 4u);
}

TEST(CoopHost, CommandsQueueUnderTheConnectionsSlotUnread) {
    Host host;
    host.hello(1);
    const Command move = test::acceptedMove(host.world, 1);
    // Not joined: ignored.
    host.hear(9, commandMessage(move));
    EXPECT_TRUE(host.session.pending.empty());
    // Nothing is validated here: even a refused move waits for the step.
    host.hear(1, commandMessage(test::refusedMove()));
    // Queued behind the refused move, so this one is at index 1 below.
    host.hear(1, commandMessage(move));
    // An ASSERT, because the lines after it index into the queue.
    ASSERT_EQ(host.session.pending.size(), 2u);
    EXPECT_EQ(host.session.pending[1].player, 1);
    EXPECT_EQ(host.session.pending[1].command, move);
    // No such kind, or no command at all: dropped without an answer.
    for (const char* bad : {R"({"type":"command","command":{"type":"fly"}})", R"({"type":"command"})",
                            R"({"type":"command","command":{"target":{"x":"a","y":1},"type":"move_player"}})"}) {
        // An unknown kind, a missing command and a coordinate of the wrong type must all leave the
        // queue at its two entries.
        const HostReply r = host.hear(1, bad);
        EXPECT_TRUE(r.reply.empty()) << bad;
        EXPECT_EQ(host.session.pending.size(), 2u) << bad;
    }
}

TEST(CoopHost, AGuestQueuesAtMostAHundredCommandsAStepAndTheFloodIsLoggedOnce) {
    Host host;
    host.hello(1);
    host.hello(2);
    const std::string move = commandMessage(test::acceptedMove(host.world, 1));
    // Calls 0 to 99 fill the bound exactly; the call after the loop is the 101st and the first to
    // be refused.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(host.hear(1, move).reply.empty()) << i;
    const std::string rejected = R"({"type":"rejected","reason":"too many orders at once"})";
    const HostReply first = host.hear(1, move);
    EXPECT_EQ(first.reply, rejected);
    EXPECT_EQ(first.log, "Player 2 sent more than 100 orders in one step; the rest were refused.");
    // Every refused order gets its answer, but only the first one writes a log line. ASSERT ends
    // the test at the first failure instead of reporting thousands.
    for (int i = 0; i < 5000; ++i) {
        const HostReply later = host.hear(1, move);
        ASSERT_EQ(later.reply, rejected) << i;
        ASSERT_TRUE(later.log.empty()) << i;
    }
    EXPECT_EQ(host.session.pending.size(), 100u);
    // The bound is each guest's own.
    EXPECT_TRUE(host.hear(2, commandMessage(test::acceptedMove(host.world, 2))).reply.empty());
    EXPECT_EQ(host.session.pending.size(), 101u);
    // The next step takes a hundred again, and the log is not told twice.
    host.session.pending.clear();
    // Only the queue was emptied, with no call to hostStep, so the bound follows from what is
    // pending. The note that the flood was already logged must be kept apart from the queue, or
    // the log line would come again here.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(host.hear(1, move).reply.empty()) << i;
    const HostReply again = host.hear(1, move);
    EXPECT_EQ(again.reply, rejected);
    EXPECT_TRUE(again.log.empty());
}

TEST(CoopHost, ChatSuggestionsAndResyncsAreBoundedPerStepAndEachFloodIsLoggedOnce) {
    Host host;
    host.hello(1);
    host.hello(2);
    // Sums up a run of frames: how many replies carried a broadcast, how many carried an answer,
    // and the log lines in the order they came.
    struct Tally {
        int broadcasts = 0;
        int replies = 0;
        std::vector<std::string> logs;
    };
    // Sends each frame the given number of times, in list order, and starts a new tally per call,
    // while the host's own bounds carry over from one call to the next.
    auto flood = [&](int32_t client, const std::vector<std::pair<std::string, int>>& frames) {
        Tally t;
        for (const auto& [frame, times] : frames) {
            for (int i = 0; i < times; ++i) {
                const HostReply r = host.hear(client, frame);
                // The comparison yields 0 or 1, so this counts frames and not characters.
                t.broadcasts += !r.broadcast.empty();
                t.replies += !r.reply.empty();
                if (!r.log.empty()) t.logs.push_back(r.log);
            }
        }
        return t;
    };
    // Runs the step with no conversation open and opens a new one afterwards, since a suggestion
    // counts only while someone talks.
    auto nextStep = [&] {
        host.world.conversation.reset();
        hostStep(host.session, host.world, test::sampleContent());
        host.world.conversation = Conversation{};
        host.world.conversation->node = "start";
    };
    const std::string chat = R"({"type":"chat","text":"hi"})";
    const std::string suggest = suggestMessage(1);
    const std::string resync = resyncMessage();
    const std::string outOfSync = "Player 2 was out of sync; sent them the world again.";
    // Needed before the first flood too, because it opens the conversation.
    nextStep();

    // Chat and suggestions share one bound; every resync after the first of a step goes unanswered.
    Tally first = flood(1, {{chat, 60}, {suggest, 5000}, {chat, 5000}, {resync, 5000}});
    // 60 chat lines leave room for 40 suggestions, and the later chat finds the bound used up.
    // Separate bounds would let 200 through.
    EXPECT_EQ(first.broadcasts, 100);
    // The one answer is the world sent for the first resync. Chat and suggestions over the bound
    // are dropped without a reply, unlike orders, which are answered with a rejection.
    EXPECT_EQ(first.replies, 1);
    EXPECT_EQ(first.logs,
              (std::vector<std::string>{
                  "Player 2 sent more than 100 chat lines and suggestions in one step; the rest were dropped.",
                  outOfSync, "Player 2 asked for the world more than once in one step; it was sent once."}));
    // Text that cleans to nothing sends nothing and takes nothing of the bound.
    EXPECT_EQ(flood(2, {{R"({"type":"chat","text":"   "})", 500}, {chat, 100}}).broadcasts, 100);
    // The other guest's bound is its own.
    const Tally other = flood(2, {{resync, 3}});
    EXPECT_EQ(other.replies, 1);
    // One line for the world that was sent and one for the repeated request; the third resync adds
    // none.
    EXPECT_EQ(other.logs.size(), 2u);

    // The next step opens the bounds again; the log is not told of the same flood twice.
    nextStep();
    const Tally second = flood(1, {{chat, 5000}, {resync, 5000}});
    EXPECT_EQ(second.broadcasts, 100);
    EXPECT_EQ(second.replies, 1);
    // The out of sync line belongs to each resync that is served, so it comes again, while both
    // flood lines stay silent.
    EXPECT_EQ(second.logs, (std::vector<std::string>{outOfSync}));
}

TEST(CoopHost, ASuggestionCountsOnlyFromAnotherPlayerWhileSomeoneTalks) {
    Host host;
    host.hello(1);
    const std::string suggest = suggestMessage(2);
    EXPECT_FALSE(host.hear(1, suggest).vote) << "no conversation";
    host.world.conversation = Conversation{};
    host.world.conversation->player = 1;
    host.world.conversation->node = "start";
    EXPECT_FALSE(host.hear(1, suggest).vote) << "the talking player";
    host.world.conversation->player = 0;
    // A choice must be an integer in the JSON itself: 2.0 is refused here, although a hello
    // accepts 1.0 as its protocol.
    EXPECT_FALSE(host.hear(1, R"({"type":"suggest","choice":2.0})").vote) << "a float";
    EXPECT_FALSE(host.hear(7, suggest).vote) << "not joined";
    const HostReply r = host.hear(1, suggest);
    // Guards the dereferences of the optional below.
    ASSERT_TRUE(r.vote);
    // The frame carries only the choice. The slot comes from the connection and the node from the
    // host's own conversation.
    EXPECT_EQ(*r.vote, (Vote{1, "start", 2}));
    EXPECT_EQ(r.broadcast, voteMessage(*r.vote));
    // A guest's own "vote" frame names a slot it does not own: ignored.
    const HostReply forged = host.hear(1, voteMessage({0, "start", 1}));
    EXPECT_FALSE(forged.vote);
    EXPECT_TRUE(forged.broadcast.empty());
}

TEST(CoopHost, ChatIsCleanedAndPassedOnForTheConnectionsSlot) {
    Host host;
    host.hello(1);
    const HostReply r = host.hear(1, R"({"type":"chat","player":3,"text":"  hello  "})");
    // The frame claims player 3, but the broadcast names slot 1, the one this connection holds.
    EXPECT_EQ(r.broadcast, R"({"type":"chat","player":1,"text":"hello"})");
    EXPECT_EQ(r.chat, (ChatLine{1, "hello"}));
    // Text that is blank after cleaning and text that is not a string are both dropped.
    for (const char* quiet : {R"({"type":"chat","text":"   "})", R"({"type":"chat","text":5})"}) {
        const HostReply q = host.hear(1, quiet);
        EXPECT_TRUE(q.broadcast.empty() && !q.chat) << quiet;
    }
}

TEST(CoopHost, AResyncIsAnsweredWithTheWorldAsItIsNow) {
    Host host;
    host.hello(1);
    // Changed after the welcome was sent, so an answer with tick 77 can't be a stored copy of the
    // welcome's world.
    host.world.tick = 77;
    const HostReply r = host.hear(1, resyncMessage());
    const Json state = parsed(r.reply);
    EXPECT_EQ(state["type"], "state");
    EXPECT_EQ(state["state"]["tick"], 77);
    EXPECT_EQ(r.log, "Player 2 was out of sync; sent them the world again.");
    EXPECT_TRUE(host.hear(4, resyncMessage()).reply.empty()) << "not joined";
}

}  // namespace
