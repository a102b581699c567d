// A long co-op game in one process through the real transport: a host and three guests playing random
// commands as monkey play picks them, joining one after another, one guest leaving and coming back, and a
// fifth player turned away. Every guest must end in lockstep with the host.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <map>
#include <thread>

#include "app/run/monkey.h"
#include "net/session.h"
#include "sim/state_hash.h"
#include "tests/app/app_test_support.h"
#include "tests/app/coop_test_support.h"

namespace {

using qm::game::Game;
using namespace qm::test;

constexpr uint64_t kTicks = 3000;
constexpr uint64_t kJoinAt[3] = {90, 300, 510};  // far more than a hash interval apart
constexpr uint64_t kTurnedAwayAt = 700;
constexpr uint64_t kLeaveAt = 1500;
constexpr uint64_t kBackAt = 1600;
constexpr uint64_t kSettledBy = 700;  // every drift of the joins has been mended by then

TEST(CoopSoak, FourPlayersStayInLockstepThroughJoinsALeaveAndARefusal) {
    SampleCopies copies;
    LogCapture log;
    Game host = makeGame(copies.a);
    std::array<Game, 3> guests{makeGame(copies.b), makeGame(copies.a), makeGame(copies.b)};
    Game fifth = makeGame(copies.b);
    ASSERT_FALSE(host.startHosting(0, "", ""));
    const std::string url = "ws://127.0.0.1:" + std::to_string(host.coop.hostSession->host->port());

    std::array<qm::MonkeyRandom, 4> random{qm::MonkeyRandom(11), qm::MonkeyRandom(12), qm::MonkeyRandom(13),
                                          qm::MonkeyRandom(14)};
    std::map<uint64_t, uint64_t> hostHashes;
    std::array<int, 3> resyncs{};
    std::array<bool, 3> wasOut{};
    int lateDrifts = 0;
    int hashesCompared = 0;
    std::array<uint64_t, 3> comparedAt{};  // the tick each guest last compared at, so no tick counts twice

    // A loaded machine may take longer than the planned steps to shake hands. Then the host steps on
    // until the welcome arrives, and the rest of the plan moves back by the steps that took, so the joins
    // stay apart in the worlds however slow the machine is.
    uint64_t delay = 0;
    auto planned = [&] { return host.world.tick - delay; };

    auto tickGuests = [&] {
        for (size_t k = 0; k < guests.size(); ++k) {
            Game& g = guests[k];
            if (!g.coop.clientSession) continue;
            g.tick();
            if (!g.coop.clientSession) continue;
            const bool out = g.coop.clientSession->outOfSync;
            if (out && !wasOut[k]) {
                ++resyncs[k];
                if (planned() > kSettledBy) ++lateDrifts;
            }
            wasOut[k] = out;
            if (!out && g.coop.clientSession->welcomed && g.world.tick % 30 == 0 && hostHashes.count(g.world.tick) &&
                comparedAt[k] != g.world.tick) {
                EXPECT_EQ(qm::stateHash(g.world), hostHashes[g.world.tick]) << "guest " << k << " tick " << g.world.tick;
                comparedAt[k] = g.world.tick;
                ++hashesCompared;
            }
        }
        if (fifth.coop.clientSession) fifth.tick();
    };
    // The guests in step with the host take each step before the host makes the next, so each of them
    // passes every hash interval on its own tick: a loaded machine makes the game slower, never shorter.
    // The bound only turns a guest that never catches up into a failure instead of a hang.
    auto caughtUp = [&] {
        for (const Game& g : guests)
            if (g.coop.clientSession && g.coop.clientSession->welcomed && !g.coop.clientSession->outOfSync &&
                g.world.tick < host.world.tick)
                return false;
        return true;
    };
    auto step = [&] {
        // A join adds its player between two steps, so the world its welcome carries is no longer the one
        // the host hashed at that tick: whoever takes that world is checked from its next hash on.
        const uint64_t before = host.world.tick;
        const size_t players = host.world.players.size();
        host.tick();
        if (host.world.players.size() != players) hostHashes.erase(before);
        if (host.world.tick % 30 == 0) hostHashes[host.world.tick] = qm::stateHash(host.world);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (true) {
            tickGuests();
            if (caughtUp()) return true;
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    };
    auto awaitWelcome = [&](Game& g) {
        const uint64_t before = host.world.tick;
        // Only a bound against a hang: the plan moves back by however many steps the welcome took.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (g.coop.clientSession && !g.coop.clientSession->welcomed && std::chrono::steady_clock::now() < end)
            if (!step()) return false;
        delay += host.world.tick - before;
        return g.coop.clientSession && g.coop.clientSession->welcomed;
    };

    while (planned() < kTicks) {
        const uint64_t t = planned();
        for (size_t k = 0; k < 3; ++k)
            if (t == kJoinAt[k]) guests[k].joinGame(url);
        if (t == kTurnedAwayAt) fifth.joinGame(url);
        if (t == kLeaveAt) {
            guests[1].leaveCoop(false);
            wasOut[1] = false;
        }
        if (t == kBackAt) guests[1].joinGame(url);
        if (t % 10 == 0) {
            if (auto c = qm::monkeyCommand(host, 0, random[0])) host.submitCommand(*c, 0);
            for (size_t k = 0; k < guests.size(); ++k) {
                Game& g = guests[k];
                if (!g.coop.clientSession || !g.coop.clientSession->welcomed) continue;
                if (auto c = qm::monkeyCommand(g, g.coop.localPlayer, random[k + 1]))
                    g.submitCommand(*c, g.coop.localPlayer);
            }
        }
        ASSERT_TRUE(step()) << "a guest fell behind for good at tick " << host.world.tick;
        // Each guest is welcomed well before the next joins, so the joins stay apart in the worlds as well.
        for (size_t k = 0; k < 3; ++k) {
            if (t == kJoinAt[k] + 150) {
                ASSERT_TRUE(awaitWelcome(guests[k])) << k;
            }
        }
        if (t == kBackAt + 150) {
            ASSERT_TRUE(awaitWelcome(guests[1]));
        }
    }
    // The guests catch up with the host's last step.
    ASSERT_TRUE(pumpUntil({&fifth}, [&] {
        tickGuests();
        for (const Game& g : guests)
            if (g.world.tick != host.world.tick) return false;
        return true;
    }));

    EXPECT_TRUE(log.has("Player 2 joined.") && log.has("Player 3 joined.") && log.has("Player 4 joined."));
    EXPECT_TRUE(log.has("A player couldn't join: the game is full"));
    EXPECT_TRUE(log.has("Can't join: the game is full"));
    EXPECT_TRUE(log.has("Player 3 left."));
    EXPECT_TRUE(log.has("Player 3 is back."));
    EXPECT_EQ(host.world.players.size(), 4u);
    // A join tells the earlier guests nothing, so each resyncs once per later join; nobody drifts again.
    EXPECT_EQ(resyncs, (std::array<int, 3>{2, 1, 0}));
    EXPECT_EQ(lateDrifts, 0);
    EXPECT_GT(hashesCompared, 150);
    for (size_t k = 0; k < guests.size(); ++k) {
        EXPECT_EQ(qm::stateHash(guests[k].world), qm::stateHash(host.world)) << k;
        EXPECT_FALSE(guests[k].coop.clientSession->outOfSync) << k;
    }
    EXPECT_EQ(guests[1].coop.localPlayer, 2);
}

}  // namespace
