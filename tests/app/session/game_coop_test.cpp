// Co-op in the game session: hosting, joining and leaving, the co-op lines both sides read, chat, and a
// host and guests playing over loopback through the real transport.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/session/game_coop.h"
#include "content/write/content_hash.h"
#include "net/lockstep.h"
#include "net/messages.h"
#include "net/relay.h"
#include "sim/state_hash.h"
#include "tests/app/app_test_support.h"
#include "tests/app/coop_test_support.h"
#include "tests/net/relay/test_relay.h"

namespace {

namespace fs = std::filesystem;
using qm::game::Game;
using qm::game::Screen;
using qm::net::NetEvent;
using qm::net::NetEventKind;
using namespace qm::test;

// Checks co-op play from both ends, mostly through the lines the message log and the title show.
// The first group gives a game a bare host or client session and hands it network events directly,
// so no peer is needed and the order of events is fixed. The loopback group starts a real host on
// a port the system picks, joins a guest to it and pumps both games until a condition holds. In
// both, a guest counts as in once its session is welcomed, and losing the connection or a bad
// message then has other results than before. Player slots count from 0, but the lines show them
// from 1.
bool logHas(const Game& game, const std::string& line) {
    return std::find(game.messageLog.begin(), game.messageLog.end(), line) != game.messageLog.end();
}

// The messages of the log after `from`, in order.
std::vector<std::string> linesAfter(const Game& game, size_t from) {
    // The start is clamped to the log's size, so a log that got shorter gives an empty list, not a
    // range past the end. Positions count from the front, so `from` fits only while no old line
    // has been dropped.
    return {game.messageLog.begin() + static_cast<std::ptrdiff_t>(std::min(from, game.messageLog.size())),
            game.messageLog.end()};
}

// "off" means no relay, an address is used as written, and an empty setting falls back to the
// address the build carries.
TEST(CoopSession, TheRelayBaseComesFromTheSettingOrTheBuild) {
    Game game = makeGame();
    struct Case {
        std::string setting;
        std::string relay;
    } cases[] = {{"off", ""}, {"ws://relay.example:9/relay", "ws://relay.example:9/relay"},
                 {"", std::string(qm::net::kBuiltInRelayUrl)}};
    for (const Case& c : cases) {
        game.settings.relay_url = c.setting;
        EXPECT_EQ(game.relayUrl(), c.relay) << c.setting;
    }
}

TEST(CoopSession, HostingOnAPortInUseFailsWithoutARelayAndGoesOnThroughOne) {
    HeldPort holder;
    ASSERT_NE(holder.port(), 0);
    const int32_t port = holder.port();

    Game game = makeGame();
    // Only the client session this leaves behind matters, so nobody has to answer at that address.
    // Hosting must drop it even though listening then fails.
    game.joinGame("ws://127.0.0.1:1");
    const std::optional<std::string> error = game.startHosting(port, "", "");
    ASSERT_TRUE(error);
    // Only the start is compared, because the text after the colon is the system's reason and
    // differs between platforms.
    EXPECT_EQ(error->rfind("can't listen on port " + std::to_string(port) + ": ", 0), 0u) << *error;
    EXPECT_FALSE(game.coop.hostSession);
    EXPECT_FALSE(game.coop.clientSession) << "hosting drops the guest session first";

    // A relay that refuses the connection: hosting goes on, then the relay's failure is reported.
    const size_t before = game.messageLog.size();
    // The port is still held, yet no error comes back: with a relay the listening failure becomes
    // a log line and the session stays.
    EXPECT_FALSE(game.startHosting(port, "ws://127.0.0.1:1/relay", ""));
    ASSERT_TRUE(game.coop.hostSession);
    EXPECT_EQ(linesAfter(game, before),
              (std::vector<std::string>{*error + ". Over the internet only.", "Asking the relay for a join code..."}));
    // Set by hand, so that its being cleared by the relay's failure can be seen below.
    game.coop.hostJoinCode = "QUIL-0000";
    // The refusal arrives some time after the call, so the host is ticked until the line shows,
    // for about 2.5 seconds at most (500 rounds of 5 ms).
    for (int i = 0; i < 500 && game.messageLog.back().rfind("Relay: ", 0) != 0; ++i) {
        game.hostTick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    holder.release();
    EXPECT_EQ(game.messageLog.back().rfind("Relay: ", 0), 0u) << game.messageLog.back();
    EXPECT_EQ(game.messageLog.back().find("relay:"), std::string::npos) << "only the reason's tail";
    EXPECT_TRUE(game.coop.hostJoinCode.empty());
}

TEST(CoopSession, TheRelaysCodeIsShownAndKeptForTheJoinCodeBox) {
    qm::net::testing::TestRelay relay;
    Game game = makeGame();
    // Port 0 lets the system choose a free port, so tests can't collide. The last argument is the
    // code the host asks for, and this relay grants it.
    ASSERT_FALSE(game.startHosting(0, relay.baseUrl(), "QUIL-1234"));
    for (int i = 0; i < 500 && game.coop.hostJoinCode.empty(); ++i) {
        game.hostTick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(game.coop.hostJoinCode, "QUIL-1234");
    EXPECT_TRUE(logHas(game, "Join code QUIL-1234. Your friend picks JOIN and types it."));
}

TEST(CoopSession, TheHostReportsJoinsLeavesAndTheRelaysFailure) {
    Game game = makeGame();
    // A session without a transport is enough, since the events are handed in below. Its content
    // hash must match the one in the guests' hello, or they would be refused.
    game.coop.hostSession = std::make_unique<qm::net::HostSession>();
    game.coop.hostSession->contentHash = qm::computeContentHash(game.content);
    game.startRecording();
    // A tick other than 0 shows that the join is recorded under the world's current tick.
    game.world.tick = 40;
    const std::string hello = qm::net::helloMessage(game.coop.hostSession->contentHash, "guest");
    // The number in an event is the connection, not the player: connection 3 gets slot 1 ("Player
    // 2") and connection 4 gets slot 2 ("Player 3").
    takeHostEvent(game, {NetEventKind::Message, 3, hello});
    takeHostEvent(game, {NetEventKind::Message, 4, hello});
    takeHostEvent(game, {NetEventKind::Close, 3, "gone"});
    takeHostEvent(game, {NetEventKind::Close, 9, ""});  // never joined: no line
    // An error on a guest's connection adds no line and doesn't remove the guest: connection 4
    // still votes and chats below.
    takeHostEvent(game, {NetEventKind::Error, 4, "broken pipe"});
    takeHostEvent(game, {NetEventKind::JoinCode, 0, "QUIL-4821"});
    // Connection 0 stands for the relay. Its failure loses the "relay: " in front and is shown
    // behind "Relay: " instead.
    takeHostEvent(game, {NetEventKind::Error, 0, "relay: connection refused"});
    EXPECT_EQ(game.messageLog,
              (std::vector<std::string>{"Player 2 joined.", "Enter to say something.", "Player 3 joined.",
                                        "Player 2 left.", "Join code QUIL-4821. Your friend picks JOIN and types it.",
                                        "Relay: connection refused"}));
    EXPECT_TRUE(game.coop.hostJoinCode.empty());
    EXPECT_FALSE(game.coop.hostSession->playerOf(3));
    // Two joins and one leave give two entries, so leaving isn't recorded as one.
    ASSERT_EQ(game.commandLog.entries.size(), 2u);
    EXPECT_TRUE(game.commandLog.entries[0].join);
    EXPECT_EQ(game.commandLog.entries[0].tick, 40u);

    // A guest's suggestion becomes its vote; its chat shows as its line and bubble.
    game.world.conversation = qm::Conversation{};
    // A vote is stored with the node it was cast on, so the talk must stand at a node for the
    // suggestion to mean anything.
    game.world.conversation->node = "greet";
    takeHostEvent(game, {NetEventKind::Message, 4, qm::net::suggestMessage(1)});
    EXPECT_EQ(game.talkFeed.replyVotes.at(2), (qm::game::ReplyVote{"greet", 1}));
    takeHostEvent(game, {NetEventKind::Message, 4, R"({"type":"chat","text":" hi "})"});
    EXPECT_EQ(game.messageLog.back(), "P3: hi");
    // Bubbles are kept by entity id, not by slot, so the slot is looked up first. The spaces
    // around the chat text are gone by then.
    const uint32_t third = game.world.findPlayer(2)->entity;
    EXPECT_EQ(game.presentation.speechBubbles.at(third).text, "hi");
}

TEST(CoopSession, TheHostsOwnRefusedCommandIsShownAndAcceptedOnesRecordedUnderTheStepsTick) {
    Game game = makeGame();
    ASSERT_FALSE(game.startHosting(0, "", ""));
    game.startRecording();
    game.world.tick = 12;
    // Both commands wait for the same step, the refused one first, which shows that a refusal
    // doesn't hold up what follows it.
    game.coop.hostSession->pending = {{0, refusedMove()}, {0, acceptedMove(game)}};
    game.hostTick();
    EXPECT_EQ(game.world.tick, 13u);
    EXPECT_EQ(game.messageLog.back().rfind("Can't: ", 0), 0u) << game.messageLog.back();
    ASSERT_EQ(game.commandLog.entries.size(), 1u);
    // The step takes the world from 12 to 13, and the command is filed under 12, the tick it was
    // applied at. A replay needs it there to repeat the same step.
    EXPECT_EQ(game.commandLog.entries[0].tick, 12u);
}

TEST(CoopSession, TheWelcomeTellsTheNewcomerItsSlotAndLevel) {
    for (int32_t level : {1, 3}) {
        Game guest = makeGame();
        guest.coop.clientSession = std::make_unique<qm::net::ClientSession>();
        // The host's world is a copy of the guest's with one player more, so the welcome carries a
        // state the guest doesn't have yet.
        qm::World host = guest.world;
        const uint8_t slot = *host.addPlayer(guest.content);
        host.findEntity(host.findPlayer(slot)->entity)->sheet->level = level;
        // An old entry, so that the welcome has something to clear: steps remembered from the
        // previous world don't fit the new one.
        guest.presentation.lastSteps[1] = {};
        ASSERT_TRUE(takeGuestEvent(guest, {NetEventKind::Message, 0, qm::net::welcomeMessage(slot, host)}));
        EXPECT_EQ(guest.coop.localPlayer, 1);
        EXPECT_TRUE(guest.presentation.lastSteps.empty());
        std::vector<std::string> expected{"Joined as player 2. Enter to say something."};
        // At level 1 nothing is waiting, so the second line appears only for a newcomer who starts
        // higher.
        if (level == 3) expected.push_back("You come in at level 3: skill points and perk picks are waiting (C).");
        EXPECT_EQ(guest.messageLog, expected) << level;
        EXPECT_EQ(guest.screen, Screen::Playing) << "this content has no backgrounds";
    }

    // Content with backgrounds: a newcomer without one makes its character first.
    Game guest = makeGame(kSample);
    guest.coop.clientSession = std::make_unique<qm::net::ClientSession>();
    qm::World host = guest.world;
    const uint8_t slot = *host.addPlayer(guest.content);
    // Left over from an earlier character; the creation screen must open with an empty name.
    guest.creation.creationName = "Old";
    takeGuestEvent(guest, {NetEventKind::Message, 0, qm::net::welcomeMessage(slot, host)});
    EXPECT_EQ(guest.screen, Screen::CharacterCreation);
    EXPECT_TRUE(guest.creation.creationName.empty());
}

TEST(CoopSession, TheGuestShowsRefusalsRejectionsDriftAndChat) {
    Game guest = makeGame();
    guest.coop.clientSession = std::make_unique<qm::net::ClientSession>();
    // Before the welcome a refusal is just a line in the log. The rejection after it has no
    // reason, which is shown as "no".
    takeGuestEvent(guest, {NetEventKind::Message, 0, R"({"type":"refused","reason":"different game data"})"});
    takeGuestEvent(guest, {NetEventKind::Message, 0, R"({"type":"rejected"})"});
    EXPECT_EQ(guest.messageLog, (std::vector<std::string>{"Can't join: different game data", "Host: no"}));
    EXPECT_TRUE(guest.coop.clientSession) << "a refused guest stays connected until the connection ends";

    qm::World host = guest.world;
    // Lets the guest in with slot 0, since steps and states are only of use to a guest that has a
    // world from the host.
    takeGuestEvent(guest, {NetEventKind::Message, 0, qm::net::welcomeMessage(0, host)});
    guest.messageLog.clear();
    // The guest isn't at tick 999, so each of these steps is out of line. Three of them still give
    // a single line, as the drift is reported once until a new state arrives.
    for (int i = 0; i < 3; ++i)
        takeGuestEvent(guest, {NetEventKind::Message, 0, R"({"type":"step","tick":999,"commands":[]})"});
    guest.presentation.lastSteps[1] = {};
    takeGuestEvent(guest, {NetEventKind::Message, 0, qm::net::stateMessage(host)});
    takeGuestEvent(guest, {NetEventKind::Message, 0, R"({"type":"chat","player":1,"text":"on my way"})"});
    EXPECT_EQ(guest.messageLog,
              (std::vector<std::string>{"Out of sync with the host. Asking for the world again.",
                                        "Back in step with the host.", "P2: on my way"}));
    EXPECT_TRUE(guest.presentation.lastSteps.empty());
    // The vote is player slot 1, node "n", reply 2. It is stored under the slot.
    takeGuestEvent(guest, {NetEventKind::Message, 0, qm::net::voteMessage({1, "n", 2})});
    EXPECT_EQ(guest.talkFeed.replyVotes.at(1), (qm::game::ReplyVote{"n", 2}));
}

// The same kind of bad message has two results: a guest still waiting gets a log line and keeps
// its session, while one already in is sent to the title.
TEST(CoopSession, AGameTheGuestCantReadFailsTheJoinBeforeTheWelcomeAndLosesTheGameAfter) {
    Game guest = makeGame();
    guest.coop.clientSession = std::make_unique<qm::net::ClientSession>();
    // This welcome has no state. The call returns true because the session goes on.
    EXPECT_TRUE(takeGuestEvent(guest, {NetEventKind::Message, 0, R"({"type":"welcome","player":0})"}));
    EXPECT_EQ(guest.messageLog,
              (std::vector<std::string>{"Can't join: the host sent a game this version can't read"}));
    EXPECT_TRUE(guest.coop.clientSession) << "a guest not yet in waits on";

    // A guest already in that can't use what the host sends leaves for the title, as when the host is lost.
    const std::string sixty(60, 'r');
    const qm::World host = guest.world;
    struct Case {
        std::string frame;
        std::string message;
    } cases[] = {
        {R"({"type":"state","state":{"tick":"late"}})", "Lost the game: the host sent a game this version can't read."},
        {R"({"type":"welcome","player":0,"state":{"map":"cellar"}})",
         "Lost the game: the host sent a game this version can't read."},
        {"not a message", "Lost the game: bad message from the host."},
        {R"({"type":"refused","reason":"the game is full"})", "Lost the game: the game is full."},
        {R"({"type":"refused"})", "Lost the game: refused."},
        {R"({"type":"refused","reason":")" + sixty + R"("})", "Lost the game: " + sixty.substr(0, 47) + "..."
                                                                                                       "."},
    };
    // Each case gets its own game, let in by a proper welcome, because the bad message ends the
    // session.
    for (const Case& c : cases) {
        Game in = makeGame();
        in.coop.clientSession = std::make_unique<qm::net::ClientSession>();
        ASSERT_TRUE(takeGuestEvent(in, {NetEventKind::Message, 0, qm::net::welcomeMessage(0, host)}));
        in.panels.inventoryOpen = true;
        // Counted after the welcome, which adds lines of its own, so only lines from the bad
        // message would show.
        const size_t lines = in.messageLog.size();
        // False tells the caller that the session is over and mustn't be used any more.
        EXPECT_FALSE(takeGuestEvent(in, {NetEventKind::Message, 0, c.frame})) << c.frame;
        EXPECT_EQ(in.menus.menuMessage, c.message) << c.frame;
        EXPECT_EQ(in.screen, Screen::MainMenu) << c.frame;
        EXPECT_FALSE(in.coop.clientSession) << c.frame;
        EXPECT_FALSE(in.panels.inventoryOpen) << c.frame;
        EXPECT_EQ(in.messageLog.size(), lines) << "the title says it, not the game's log: " << c.frame;
    }
}

// The sentence depends on whether the guest was in, and so does the room for the reason. Once in,
// 50 bytes fit and 60 are cut to 47 plus three dots. Before that, 57 are cut to 53 plus the dots,
// 56 in all. The full stop comes after the cut.
TEST(CoopSession, AClosedConnectionSendsTheGuestToTheMainMenuWithWhy) {
    const std::string sixty(60, 'x');
    const std::string long57(57, 'y');
    struct Case {
        bool welcomed;
        std::string reason;
        std::string message;
    } cases[] = {
        {true, "the host left", "The host left the game."},
        {true, "", "The host left the game."},
        {true, sixty, "Lost the host: " + sixty.substr(0, 47) + "..."
                                                                 "."},
        {true, std::string(50, 'z'), "Lost the host: " + std::string(50, 'z') + "."},
        {false, "", "Couldn't join."},
        {false, "no game with that code", "Couldn't join: no game with that code."},
        {false, long57, "Couldn't join: " + long57.substr(0, 53) + "..."
                                                                   "."},
    };
    for (const Case& c : cases) {
        // An orderly close and a broken connection must look the same to the player, so each case
        // runs with both.
        for (NetEventKind kind : {NetEventKind::Close, NetEventKind::Error}) {
            Game guest = makeGame();
            guest.coop.clientSession = std::make_unique<qm::net::ClientSession>();
            // Set directly instead of sending a welcome, so both kinds of guest take the same path
            // up to the event.
            guest.coop.clientSession->welcomed = c.welcomed;
            guest.coop.localPlayer = 2;
            guest.panels.inventoryOpen = guest.panels.journalOpen = guest.panels.perkChooserOpen = true;
            guest.popups.rangefinderTarget = 5;
            EXPECT_FALSE(takeGuestEvent(guest, {kind, 0, c.reason}));
            EXPECT_EQ(guest.menus.menuMessage, c.message);
            EXPECT_EQ(guest.screen, Screen::MainMenu);
            EXPECT_FALSE(guest.coop.clientSession);
            // The slot and the panels are checked just for a guest that was in, whose game is torn
            // down.
            if (c.welcomed) {
                EXPECT_EQ(guest.coop.localPlayer, 0);
                EXPECT_FALSE(guest.panels.inventoryOpen || guest.panels.journalOpen || guest.panels.perkChooserOpen);
                EXPECT_EQ(guest.popups.rangefinderTarget, 0);
            }
        }
    }
}

// What the host and the relay say reaches the message log, the title and the log as one line with its control
// bytes escaped; a reason is cut to its first bytes before it is escaped.
TEST(CoopSession, EveryWordFromTheHostOrTheRelayIsOneEscapedLineAndEveryReasonIsCut) {
    // The first eight bytes hold a carriage return, a line feed and an escape byte; a megabyte of
    // x follows, so a missing cut would be plain to see.
    const std::string hostile = "a\r\nb\x1b[2J" + std::string(1 << 20, 'x');
    const std::string shown = "a\\r\\nb\\x1b[2J";
    // 47 bytes are the 8 at the start and 39 x; 53 are the same 8 and 45 x. Cutting comes before
    // escaping, so the shown text is longer than the limit: the 8 bytes alone become 13
    // characters.
    const std::string cut47 = shown + std::string(39, 'x') + "...";
    const std::string cut53 = shown + std::string(45, 'x') + "...";
    const auto frame = [](const std::string& type) {
        // In a raw string the backslashes reach the JSON parser untouched, which turns them into
        // the same control bytes as in `hostile`.
        return R"({"type":")" + type + R"(","reason":"a\r\nb\u001b[2J)" + std::string(1 << 20, 'x') + R"("})";
    };
    // Must stand before the first event, so that the lines logged for the events below are caught
    // and can be checked at the end.
    LogCapture log;

    // A guest not yet in: the refusal and a rejection go to the message log, the closing reason to the title.
    Game guest = makeGame();
    guest.coop.clientSession = std::make_unique<qm::net::ClientSession>();
    takeGuestEvent(guest, {NetEventKind::Message, 0, frame("refused")});
    takeGuestEvent(guest, {NetEventKind::Message, 0, frame("rejected")});
    EXPECT_EQ(guest.messageLog, (std::vector<std::string>{"Can't join: " + cut47, "Host: " + cut47}));
    takeGuestEvent(guest, {NetEventKind::Close, 0, hostile});
    EXPECT_EQ(guest.menus.menuMessage, "Couldn't join: " + cut53 + ".");

    // A guest already in: what it lost goes to the title.
    struct Case {
        NetEvent event;
        std::string message;
    } cases[] = {
        {{NetEventKind::Message, 0, frame("refused")}, "Lost the game: " + cut47 + "."},
        {{NetEventKind::Close, 0, hostile}, "Lost the host: " + cut47 + "."},
        {{NetEventKind::Error, 0, hostile}, "Lost the host: " + cut47 + "."},
    };
    // All three ways to lose a running game use the shorter limit of 47 bytes.
    for (const Case& c : cases) {
        Game in = makeGame();
        in.coop.clientSession = std::make_unique<qm::net::ClientSession>();
        in.coop.clientSession->welcomed = true;
        EXPECT_FALSE(takeGuestEvent(in, c.event));
        EXPECT_EQ(in.menus.menuMessage, c.message);
    }

    // The host: the relay's code is escaped wherever it is shown, and its failure is cut.
    Game host = makeGame();
    host.coop.hostSession = std::make_unique<qm::net::HostSession>();
    takeHostEvent(host, {NetEventKind::JoinCode, 0, hostile});
    // The code is escaped but not cut, so the whole megabyte of x is still there, both here and in
    // the log line.
    EXPECT_EQ(host.coop.hostJoinCode, shown + std::string(1 << 20, 'x'));
    // The "relay: " in front is taken off before the cut; otherwise it would use up 7 of the 47
    // bytes.
    takeHostEvent(host, {NetEventKind::Error, 0, "relay: " + hostile});
    EXPECT_EQ(host.messageLog,
              (std::vector<std::string>{"Join code " + shown + std::string(1 << 20, 'x') +
                                            ". Your friend picks JOIN and types it.",
                                        "Relay: " + cut47}));

    // With no lines caught, the loop below would pass without checking anything.
    ASSERT_FALSE(log.lines.empty());
    for (const std::string& line : log.lines)
        EXPECT_EQ(line.find_first_of("\r\n\x1b"), std::string::npos) << line.substr(0, 80);
}

TEST(CoopSession, LeavingEndsTheSessionAndForgetsTheCoopState) {
    Game game = makeGame();
    ASSERT_FALSE(game.startHosting(0, "", ""));
    // From here on, state is set by hand to something other than its default, so that a field that
    // leaving forgets to reset shows up.
    game.coop.hostJoinCode = "QUIL-1111";
    game.talkFeed.replyVotes[1] = {"n", 0};
    game.panels.chatOpen = true;
    game.sayLine.chatText = "half";
    game.panels.papersOpen = true;
    game.popups.openContainer = "chest";
    game.popups.readerDoc = qm::game::ReaderDoc{"a", "b"};
    game.papers.pendingRaises["sneak"] = 1;
    game.popups.levelUpPending = true;
    game.menus.pauseConfirm = true;
    game.menus.menuMessage = "old";
    game.leaveCoop(false);
    EXPECT_FALSE(game.coop.hostSession);
    EXPECT_TRUE(game.coop.hostJoinCode.empty() && game.talkFeed.replyVotes.empty() && !game.panels.chatOpen && game.sayLine.chatText.empty());
    EXPECT_FALSE(game.panels.papersOpen || game.popups.readerDoc || game.popups.levelUpPending || game.menus.pauseConfirm);
    EXPECT_TRUE(game.popups.openContainer.empty() && game.papers.pendingRaises.empty() && game.menus.menuMessage.empty());
    EXPECT_EQ(game.screen, Screen::MainMenu);
}

TEST(CoopSession, ChatIsCleanedShownAtOnceOnTheHostAndTheLogKeepsTwentyLines) {
    Game game = makeGame();
    game.panels.chatOpen = true;
    // Blank text closes the box and sends nothing, even with no session running.
    game.sayLine.chatText = "   ";
    game.sendChat();
    EXPECT_FALSE(game.panels.chatOpen);
    EXPECT_TRUE(game.messageLog.empty());

    ASSERT_FALSE(game.startHosting(0, "", ""));
    game.say("  on my way  ");
    EXPECT_EQ(game.messageLog.back(), "P1: on my way");
    EXPECT_EQ(game.presentation.speechBubbles.at(game.world.players[0].entity).startTick, game.world.tick);
    for (int i = 0; i < 30; ++i) game.say("line " + std::to_string(i));
    EXPECT_EQ(game.messageLog.size(), 20u);
    EXPECT_EQ(game.messageLog.front(), "P1: line 10");
    // Two characters outside ASCII. Cleaning leaves nothing of them, so no line is added and the
    // last one stays.
    game.say("\xc3\xa9\xc3\xa9");
    EXPECT_EQ(game.messageLog.back(), "P1: line 29");
}

TEST(CoopSession, PastingTakesOnlyWhatTheJoinBoxAccepts) {
    // The clipboard belongs to the video subsystem (the offscreen driver in tests).
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Game game = makeGame();
    game.screen = Screen::MainMenu;
    struct Case {
        const char* clipboard;
        std::string box;
        std::string message;
    } cases[] = {
        {"  QUIL-1234  ", "QUIL-1234", ""},
        {"  !!  ", "", "Nothing in the clipboard looks like a code."},
    };
    for (const Case& c : cases) {
        // Old text in both places shows that pasting replaces the box and the message, even when
        // nothing usable was found.
        game.menus.joinText = "old";
        game.menus.menuMessage = "old";
        ASSERT_EQ(SDL_SetClipboardText(c.clipboard), 0) << SDL_GetError();
        game.pasteJoinCode();
        EXPECT_EQ(game.menus.joinText, c.box) << c.clipboard;
        EXPECT_EQ(game.menus.menuMessage, c.message) << c.clipboard;
    }
    // An empty clipboard is none: nothing happens.
    SDL_SetClipboardText("");
    game.menus.joinText = "kept";
    game.pasteJoinCode();
    EXPECT_EQ(game.menus.joinText, "kept");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// ---- Over loopback, through the real transport ----

TEST(CoopLoopback, AGuestJoinsPlaysChatsAndStaysInStepWithTheHost) {
    SampleCopies copies;
    Game host = makeGame(copies.a);
    Game guest = makeGame(copies.b);
    // The copies lie in different folders, yet must hash alike, or the host would refuse the
    // guest.
    ASSERT_EQ(qm::computeContentHash(host.content), qm::computeContentHash(guest.content));
    ASSERT_FALSE(host.startHosting(0, "", ""));
    host.startRecording();
    // The host was started on port 0, so the real port has to be asked of its listener.
    guest.joinGame("ws://127.0.0.1:" + std::to_string(host.coop.hostSession->host->port()));
    std::vector<Game*> both{&host, &guest};
    // The session pointer is tested first because a failed join resets it, and the condition runs
    // again after that.
    ASSERT_TRUE(pumpUntil(both, [&] { return guest.coop.clientSession && guest.coop.clientSession->welcomed; }));
    EXPECT_TRUE(logHas(guest, "Joined as player 2. Enter to say something."));
    EXPECT_TRUE(logHas(host, "Player 2 joined."));
    EXPECT_EQ(host.playerCount(), 2);
    EXPECT_EQ(guest.playerCount(), 2);

    const qm::Command move = acceptedMove(guest, 1);
    ASSERT_TRUE(guest.submitCommand(move, guest.coop.localPlayer).ok);
    guest.say("hello there");
    // Two entries because the guest's join is the first; its move is the second, which is why
    // entry 1 is compared below.
    ASSERT_TRUE(pumpUntil(both, [&] { return host.commandLog.entries.size() == 2 && logHas(guest, "P2: hello there"); }));
    EXPECT_TRUE(logHas(host, "P2: hello there"));
    EXPECT_EQ(host.commandLog.entries[1].command, move);
    EXPECT_EQ(host.commandLog.entries[1].player, 1);

    // Both worlds arrive at the same hash once the guest has applied the host's steps.
    const uint64_t target = host.world.tick + 40;
    // The host is pumped alone first, then the guest alone. The host's tick stands still while the
    // guest catches up, so both hashes are taken at the same tick.
    ASSERT_TRUE(pumpUntil({&host}, [&] { return host.world.tick >= target; }));
    ASSERT_TRUE(pumpUntil({&guest}, [&] { return guest.world.tick == host.world.tick; }));
    EXPECT_EQ(qm::stateHash(guest.world), qm::stateHash(host.world));
    EXPECT_FALSE(guest.coop.clientSession->outOfSync);

    // The host leaves: the guest lands on the main menu.
    host.leaveCoop(false);
    // Just the guest is pumped: the host has no session left, and the guest has to notice the
    // closed connection by itself.
    ASSERT_TRUE(pumpUntil({&guest}, [&] { return !guest.coop.clientSession; }));
    EXPECT_EQ(guest.menus.menuMessage, "The host left the game.");
    EXPECT_EQ(guest.screen, Screen::MainMenu);
}

// A job handed to the guest is the guest's: its character walks there and the guest's machine starts the
// job without asking who does it, while the host's machine starts nothing. Handing it out leaves the host
// no claim on it: when the host's own character comes to the job, the host is asked who does it.
TEST(CoopLoopback, AJobHandedToTheGuestStartsOnTheGuestsMachineWithoutTheQuestion) {
    SampleCopies copies;
    Game host = makeGame(copies.a);
    Game guest = makeGame(copies.b);
    ASSERT_FALSE(host.startHosting(0, "", ""));
    guest.joinGame("ws://127.0.0.1:" + std::to_string(host.coop.hostSession->host->port()));
    std::vector<Game*> both{&host, &guest};
    ASSERT_TRUE(pumpUntil(both, [&] { return guest.coop.clientSession && guest.coop.clientSession->welcomed; }));
    ASSERT_EQ(guest.coop.localPlayer, 1);

    qm::TilePos sluice{};
    for (const qm::ObjectPlacement& o : host.content.findMap("staithe")->objects)
        if (o.id == "tide_sluice") sluice = o.pos;
    const uint32_t worker = host.world.findPlayer(1)->entity;
    // Distance in tiles by the larger of the two axes, so a diagonal step counts as one. A missing
    // entity gives -1, which fails the check that there is a walk to make.
    const auto reach = [&](const Game& g, uint32_t id) {
        const qm::Entity* e = g.world.findEntity(id);
        return e ? std::max(std::abs(e->pos.x - sluice.x), std::abs(e->pos.y - sluice.y)) : -1;
    };
    const int32_t range = host.content.config.interactRange;
    ASSERT_GT(reach(guest, worker), range) << "the guest's character has a walk to make";

    ASSERT_TRUE(host.submitCommand(qm::cmd::AssignTask{"tide_sluice", 1}, host.coop.localPlayer).ok);
    // Waits for either outcome, the job started or the question asked, so a wrong question fails
    // at the next line and not by running out of time.
    ASSERT_TRUE(pumpUntil(both, [&] { return guest.popups.task.minigame || !guest.popups.task.taskToAssign.empty(); }, 30));
    EXPECT_TRUE(guest.popups.task.taskToAssign.empty()) << "the guest was asked who does it";
    ASSERT_TRUE(guest.popups.task.minigame);
    EXPECT_EQ(guest.popups.task.minigame->kind, "valves");
    EXPECT_EQ(guest.popups.task.taskObject, "tide_sluice");
    EXPECT_LE(reach(guest, worker), range);
    // The host has played the step the guest just played.
    EXPECT_FALSE(host.popups.task.minigame);
    EXPECT_TRUE(host.popups.task.taskToAssign.empty() && host.popups.task.assignedToMe.empty());

    // Now the host's own character goes to the same object. The earlier assignment must not count
    // as an answer, so the question comes up and no minigame starts.
    ASSERT_TRUE(host.submitCommand(qm::cmd::Interact{"tide_sluice"}, host.coop.localPlayer).ok);
    ASSERT_TRUE(pumpUntil(both, [&] { return host.popups.task.minigame || !host.popups.task.taskToAssign.empty(); }, 30));
    EXPECT_EQ(host.popups.task.taskToAssign, "tide_sluice");
    EXPECT_FALSE(host.popups.task.minigame);
}

TEST(CoopLoopback, AGuestWithOtherGameDataIsRefused) {
    SampleCopies copies;
    Game host = makeGame(copies.a);
    Game guest = makeGame(copies.variant);
    ASSERT_NE(qm::computeContentHash(host.content), qm::computeContentHash(guest.content));
    ASSERT_FALSE(host.startHosting(0, "", ""));
    guest.joinGame("ws://127.0.0.1:" + std::to_string(host.coop.hostSession->host->port()));
    // The reason is checked on the guest, which shows that it was sent before the guest was cut
    // off from the game.
    ASSERT_TRUE(pumpUntil({&host, &guest}, [&] { return logHas(guest, "Can't join: different game data"); }));
    EXPECT_TRUE(logHas(host, "A player couldn't join: different game data"));
    // The session can still be read here, since a refused guest keeps it until the connection
    // ends.
    EXPECT_FALSE(guest.coop.clientSession->welcomed);
    EXPECT_EQ(host.world.players.size(), 1u);
    // Turned away, it hears none of the game: no step, no chat.
    for (int i = 0; i < 10; ++i) host.tick();
    host.say("anyone?");
    // Gives anything sent by mistake time to arrive. The queue is then read straight from the
    // client, because a tick of the guest would take the messages out first.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(guest.coop.clientSession->client->poll().empty());
}

TEST(CoopLoopback, TheDaysPapersOpenOnTheHostAndEveryWorldClearsThemAlike) {
    SampleCopies copies;
    Game host = makeGame(copies.a);
    Game guest = makeGame(copies.b);
    qm::PapersSection news;
    news.section = "News";
    news.text = "Nothing to report.";
    // Both games get the same section, as a difference in game data would keep the guest out.
    for (Game* g : {&host, &guest}) g->content.config.court.report = {news};
    const uint64_t perDay = static_cast<uint64_t>(host.content.config.ticksPerDay);
    ASSERT_GT(perDay, 300u);
    // The day turns some 200 ticks from now: well after the welcome.
    host.world.clockOffset = 0;
    const uint64_t at = host.world.clockTick() % perDay;
    ASSERT_LT(at, perDay - 200);
    // Moves the clock to 200 ticks before the day's end. With a day of 1000 ticks and `at` 300,
    // the offset is 500 and the clock stands at 800. The check above keeps this unsigned
    // subtraction from wrapping round.
    host.world.clockOffset = perDay - 200 - at;
    host.screen = Screen::Playing;
    ASSERT_FALSE(host.startHosting(0, "", ""));
    guest.joinGame("ws://127.0.0.1:" + std::to_string(host.coop.hostSession->host->port()));
    std::vector<Game*> both{&host, &guest};
    ASSERT_TRUE(pumpUntil(both, [&] { return guest.coop.clientSession && guest.coop.clientSession->welcomed; }));
    ASSERT_TRUE(host.world.papers.empty());

    bool drifted = false;
    // Plays one step on the host and then ticks the guest until it has caught up, for at most 20
    // seconds, so the two stay within a step of each other. The loop also ends if the guest loses
    // its session.
    auto stepBoth = [&] {
        host.tick();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (guest.coop.clientSession && guest.world.tick < host.world.tick &&
               std::chrono::steady_clock::now() < end) {
            guest.tick();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Collected after each step, because a new state from the host would mend the drift and
        // hide it from a check at the end.
        drifted |= guest.coop.clientSession && guest.coop.clientSession->outOfSync;
    };
    // The papers are due after some 200 steps; 400 leaves room and still ends if they don't come.
    for (int i = 0; i < 400 && host.world.papers.empty(); ++i) stepBoth();
    ASSERT_EQ(host.world.papers.size(), 1u);
    EXPECT_TRUE(host.panels.dayPapersOpen);
    // Two hash intervals past the papers.
    for (int i = 0; i < 60; ++i) stepBoth();
    ASSERT_TRUE(guest.coop.clientSession);
    EXPECT_FALSE(drifted);
    EXPECT_EQ(guest.world.tick, host.world.tick);
    EXPECT_EQ(qm::stateHash(guest.world), qm::stateHash(host.world));
    // The unread mark is part of the world, so it must be cleared on both machines in the same
    // way, though the panel opens on the host alone. Clearing it on one side would drive the two
    // hashes apart.
    EXPECT_FALSE(host.world.papersUnread);
    EXPECT_FALSE(guest.world.papersUnread);
    EXPECT_FALSE(guest.panels.dayPapersOpen);
}

}  // namespace
