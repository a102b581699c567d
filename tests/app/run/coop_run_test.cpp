// Two game processes of the sample adventure playing one co-op game headless, directly and through the
// tests' relay: the guest is welcomed, its move and its chat line reach the host, neither drifts, and the
// host's recording replays to its end hash.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "content/directory_vfs.h"
#include "tests/app/app_test_support.h"
#include "tests/app/coop_test_support.h"

namespace {

using namespace qm::test;

using qm::test::kGame;
// Starts real game processes through the shell, lets them play together and judges them by exit
// status and printed text. A host runs in the background with its output going to a file, and the
// test waits for a line in that file before it starts the guest in the foreground. TwoGames holds
// what one such pair shares: two copies of the sample, the guest's target tile, the host's log and
// its recording. The host's future must be collected before its log is judged or its recording
// replayed, since both are complete only once it has ended.
const std::string kReplay = std::string(QM_BINARY_DIR) + "/tools/qm-replay";
const std::string kRelay = std::string(QM_BINARY_DIR) + "/tests/net/relay/qm-test-relay";

// Binding to port 0 on the loopback address lets the system pick an unused port, and getsockname
// reads back which one. The socket is closed again so that the host process can bind that number
// itself.
int32_t freePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// A file that can't be opened gives an empty string, so callers may poll for one that another
// process hasn't created yet.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits up to 20 seconds for the line in a file another process writes.
bool waitForLine(const std::string& path, const std::string& line) {
    for (int i = 0; i < 400; ++i) {
        // The whole file is read again on each try and the text may stand anywhere in it, so part
        // of a line is enough, as with the relay's address.
        if (readFile(path).find(line) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Where the guest's character (slot 1) can walk in the sample's new game, as "x,y".
std::string guestTarget() {
    qm::LoadedContent loaded = qm::loadContent(qm::platform::DirectoryVfs(kSample));
    qm::NewGameResult made = qm::World::newGame(loaded.content, loaded.content.config.startMap, 1, 1);
    EXPECT_TRUE(made.world);
    made.world->addPlayer(loaded.content);
    const qm::Player* slot = made.world->findPlayer(1);
    const qm::Entity* e = made.world->findEntity(slot->entity);
    // Tries distances 2 to 5 in four directions and takes the first tile the game's own rules
    // accept. From (10, 10) that is 12,10, then 8,10, then 10,12, then 10,8, before going one tile
    // further out.
    for (int32_t d = 2; d < 6; ++d)
        for (qm::TilePos t : {qm::TilePos{e->pos.x + d, e->pos.y}, qm::TilePos{e->pos.x - d, e->pos.y},
                              qm::TilePos{e->pos.x, e->pos.y + d}, qm::TilePos{e->pos.x, e->pos.y - d}})
            if (made.world->validate(loaded.content, qm::cmd::MovePlayer{t}, 1).ok)
                return std::to_string(t.x) + "," + std::to_string(t.y);
    // The test is marked as failed but goes on, because the caller still needs a string.
    ADD_FAILURE() << "no walkable tile near the guest";
    return "0,0";
}

struct TwoGames {
    // Must stay the first member: the log and recording paths below are built from its folder, and
    // members are set up in the order they are declared.
    SampleCopies copies;
    std::string target = guestTarget();
    std::string hostLog = (copies.dir.path / "host.out").string();
    std::string record = (copies.dir.path / "host.qmlog").string();

    // The host runs in the background, its output going to `hostLog`; the result once it has ended.
    std::future<RunResult> startHost(const std::string& extra) {
        // The redirection covers the game alone, so the captured result holds just the echoed
        // status, which is why checkOutcome looks for "status 0" there. The host's 200 ticks
        // outlast the guest's 90.
        const std::string line = kGame + " --root '" + copies.a + "' --wait-guests 1 --record '" + record +
                                 "' --ticks 200 --expect-player 2=" + target + " " + extra + " > '" + hostLog +
                                 "' 2>&1; echo status $?";
        // The async policy starts the host at once; a deferred call would not run before get(),
        // and the wait for its first line would time out. The command is captured by value because
        // the local string is gone by then.
        return std::async(std::launch::async, [line] { return runHeadless(line, QM_BINARY_DIR); });
    }
    // The spaces around the chat text are deliberate: the host must show it trimmed, as "P2: on my
    // way".
    RunResult runGuest(const std::string& extra) {
        return runHeadless(
            kGame + " --root '" + copies.b + "' --move " + target + " --say '  on my way ' --ticks 90 " + extra,
            QM_BINARY_DIR);
    }
    void checkOutcome(std::future<RunResult>& host, const RunResult& guest) {
        EXPECT_EQ(guest.status, 0) << guest.output;
        EXPECT_NE(guest.output.find("Joined as player 2. Enter to say something."), std::string::npos) << guest.output;
        EXPECT_EQ(guest.output.find("out of sync with the host"), std::string::npos) << guest.output;
        // Blocks until the host process has ended, so the log read next is complete.
        const RunResult ended = host.get();
        const std::string output = readFile(hostLog);
        EXPECT_NE(ended.output.find("status 0"), std::string::npos) << output;
        EXPECT_NE(output.find("Player 2 joined."), std::string::npos) << output;
        EXPECT_NE(output.find("INFO: P2: on my way\n"), std::string::npos) << output;
        const RunResult replay = runHeadless(kReplay + " '" + copies.a + "' '" + record + "'", QM_BINARY_DIR);
        EXPECT_EQ(replay.status, 0) << replay.output;
    }
};

TEST(CoopRun, AGuestProcessJoinsAHostProcessDirectly) {
    TwoGames games;
    const int32_t port = freePort();
    // Declared after games, so on an early return its destructor waits for the host while the
    // folder still exists.
    std::future<RunResult> host = games.startHost("--host " + std::to_string(port));
    ASSERT_TRUE(waitForLine(games.hostLog, "Hosting on port " + std::to_string(port) + ".")) << readFile(games.hostLog);
    const RunResult guest = games.runGuest("--join ws://127.0.0.1:" + std::to_string(port));
    games.checkOutcome(host, guest);
}

TEST(CoopRun, AScriptedGuestWhoseHostLeavesFailsInsteadOfPlayingOnAlone) {
    // Each plays 900 ticks (30 s) when its host stays: waiting, or random play at 30 ticks an action.
    for (const char* play : {"--ticks 900", "--monkey 30 --ticks 30"}) {
        SCOPED_TRACE(play);
        TwoGames games;
        const int32_t port = freePort();
        // The host leaves after 20 ticks, well under a second at 30 ticks a second, while the
        // guest is set to play for 30 seconds.
        const std::string line = kGame + " --root '" + games.copies.a + "' --host " + std::to_string(port) +
                                 " --wait-guests 1 --ticks 20 > '" + games.hostLog + "' 2>&1; echo status $?";
        std::future<RunResult> host =
            std::async(std::launch::async, [line] { return runHeadless(line, QM_BINARY_DIR); });
        ASSERT_TRUE(waitForLine(games.hostLog, "Hosting on port " + std::to_string(port) + "."))
            << readFile(games.hostLog);
        const auto began = std::chrono::steady_clock::now();
        const RunResult guest = runHeadless(
            kGame + " --root '" + games.copies.b + "' --join ws://127.0.0.1:" + std::to_string(port) + " " + play,
            QM_BINARY_DIR);
        EXPECT_NE(host.get().output.find("status 0"), std::string::npos) << readFile(games.hostLog);
        EXPECT_NE(guest.status, 0) << guest.output;
        EXPECT_NE(guest.output.find("The host left the game."), std::string::npos) << guest.output;
        EXPECT_NE(guest.output.find("INFO: lost the host\n"), std::string::npos) << guest.output;
        // A monkey run cut short by the host's leaving must not print a report as if it had
        // finished.
        EXPECT_EQ(guest.output.find("monkey:"), std::string::npos) << guest.output;
        // It stopped with the host, not after a game of its own.
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20));
    }
}

TEST(CoopRun, AGuestProcessJoinsThroughTheRelayWithTheHostsCode) {
    TwoGames games;
    const std::string relayOut = (games.copies.dir.path / "relay.out").string();
    const std::string relayPid = (games.copies.dir.path / "relay.pid").string();
    // The shell puts the relay in the background and writes its process id to a file, so the call
    // returns at once. The 60 second limit ends the relay even if a failed check skips the kill
    // below.
    ASSERT_EQ(std::system((kRelay + " --seconds 60 > '" + relayOut + "' 2>&1 & echo $! > '" + relayPid + "'").c_str()),
              0);
    ASSERT_TRUE(waitForLine(relayOut, "/relay"));
    std::string base = readFile(relayOut);
    // Just the first line, without its line break, is the address passed on to both games.
    base = base.substr(0, base.find('\n'));
    const std::string pid = readFile(relayPid);

    std::future<RunResult> host = games.startHost("--host " + std::to_string(freePort()) + " --relay " + base +
                                                  " --relay-code QUIL-2468");
    ASSERT_TRUE(waitForLine(games.hostLog, "Join code QUIL-2468. Your friend picks JOIN and types it."))
        << readFile(games.hostLog);
    // The code is typed in lower case here, so joining must not depend on the case. No port is
    // passed, so the guest can reach the host only through the relay.
    const RunResult guest = games.runGuest("--relay " + base + " --join-code quil-2468");
    games.checkOutcome(host, guest);
    std::system(("kill " + pid.substr(0, pid.find('\n'))).c_str());
}

}  // namespace
