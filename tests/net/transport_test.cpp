// Real connections on loopback, free ports only. Every wait is bounded, so a fault fails instead of hanging.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "net/relay.h"
#include "net/transport.h"
#include "tests/net/relay/test_relay.h"

namespace qm::net {

// Sits in NetEvent's namespace so that gtest and the std algorithms find it by argument-dependent
// lookup. The text counts too, so an expected Close has to carry its exact reason.
bool operator==(const NetEvent& a, const NetEvent& b) {
    return a.kind == b.kind && a.clientId == b.clientId && a.text == b.text;
}
// gtest calls this for failure messages. Text over 60 bytes is cut and its full size added, so a
// frame of 1048576 bytes prints 60 of them and then "...[1048576]".
void PrintTo(const NetEvent& e, std::ostream* os) {
    *os << kNetEventKindNames[static_cast<std::size_t>(e.kind)] << "(" << e.clientId << ", \""
        << (e.text.size() > 60 ? e.text.substr(0, 60) + "...[" + std::to_string(e.text.size()) + "]" : e.text) << "\")";
}

}  // namespace qm::net

namespace {

using namespace std::chrono_literals;
using qm::net::NetClient;
using qm::net::NetEvent;
using qm::net::NetEventKind;
using qm::net::NetHost;
using qm::net::testing::TestRelay;
using Kind = NetEventKind;

NetEvent ev(Kind kind, int32_t id, std::string text = {}) { return NetEvent{kind, id, std::move(text)}; }

// Collects one side's events across polls.
template <class Side>
struct Events {
    // Held by reference, so the host or guest has to outlive its collector.
    Side& side;
    std::vector<NetEvent> seen;

    // Polls until `done` holds for what was seen, or the time is up.
    bool waitFor(const std::function<bool(const std::vector<NetEvent>&)>& done, std::chrono::milliseconds limit = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (true) {
            for (NetEvent& e : side.poll()) seen.push_back(std::move(e));
            // Judges everything collected so far, so an event taken by an earlier wait still
            // counts. It runs before the deadline check, which gives even a zero limit one poll.
            if (done(seen)) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(2ms);
        }
    }
    bool waitForCount(std::size_t n, std::chrono::milliseconds limit = 5s) {
        return waitFor([n](const auto& s) { return s.size() >= n; }, limit);
    }
    bool waitForEvent(const NetEvent& wanted, std::chrono::milliseconds limit = 5s) {
        return waitFor([&](const auto& s) { return std::find(s.begin(), s.end(), wanted) != s.end(); }, limit);
    }
    // Counts what was already collected and doesn't poll.
    std::size_t count(Kind kind) const {
        return std::count_if(seen.begin(), seen.end(), [kind](const NetEvent& e) { return e.kind == kind; });
    }
    // Lets anything in flight arrive, then returns what came.
    std::vector<NetEvent> settle(std::chrono::milliseconds quiet = 150ms) {
        // The absence of an event can't be waited for, so this sleeps the full time before its one
        // poll.
        std::this_thread::sleep_for(quiet);
        for (NetEvent& e : side.poll()) seen.push_back(std::move(e));
        // Returns the whole history, earlier waits included; a test that wants just the new events
        // clears `seen` first.
        return seen;
    }
};
// Lets `Events guestEvents{guest}` deduce its side; before C++20 an aggregate template needs this
// guide.
template <class Side>
Events(Side&) -> Events<Side>;

std::string url(int32_t port, const std::string& host = "127.0.0.1") {
    return "ws://" + host + ":" + std::to_string(port);
}

// A port nothing listens on: bound once by us, then released.
int32_t closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which makes bind pick a free one; getsockname then reads back which it
    // was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A bare TCP peer: connects, optionally does the opening handshake, and otherwise reads nothing.
class RawPeer {
public:
    explicit RawPeer(int32_t port) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Set before connecting, because the receive window is negotiated while the connection is
        // set up.
        const int small = 4096;  // keep the kernel from soaking up what the host sends
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The kernel completes a TCP connection before the server accepts it, so true here doesn't
        // mean that the host took the peer on.
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawPeer() { ::close(fd); }
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would kill the test program. The result is dropped because tests judge by what the server
    // does next.
    void write(const std::string& bytes) const { (void)!::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // True when the server answered 101.
    bool handshake() const {
        write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        // Reads byte by byte to stop right after the blank line, leaving any frames that follow in
        // the socket. A close or an error ends the loop as well, and the incomplete answer is then
        // compared as it is.
        std::string answer;
        char c = 0;
        while (answer.find("\r\n\r\n") == std::string::npos && ::recv(fd, &c, 1, 0) == 1) answer += c;
        return answer.rfind("HTTP/1.1 101", 0) == 0;
    }
    // True when the server closed the connection (reads and discards whatever came first).
    bool closedByServer() const {
        char buffer[4096];
        // The limit applies to each recv. When it runs out, recv returns -1 with an errno other
        // than ECONNRESET, so a server that keeps the connection open yields false.
        timeval wait{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        while (true) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n == 0) return true;
            // A reset counts as closed too: a server that closes with unread input may send one
            // instead of an orderly end.
            if (n < 0) return errno == ECONNRESET;
        }
    }
    int fd = -1;
    bool connected = false;
};

// A host on a free loopback port.
struct HostFixture : ::testing::Test {
    // Port 0 lets the system choose, so parallel runs don't collide; nullopt means the start
    // succeeded.
    void SetUp() override { ASSERT_EQ(host.start(0, "127.0.0.1"), std::nullopt); }
    // A guest connected and seen open on both sides; returns its client id.
    int32_t join(NetClient& guest) {
        // Counted first, so that an Open from an earlier join can't satisfy the wait below.
        const std::size_t before = hostEvents.count(Kind::Open);
        guest.connect(url(host.port()));
        // This local collector takes the guest's own Open, so a collector made later over the same
        // guest starts after it.
        Events guestEvents{guest};
        EXPECT_TRUE(guestEvents.waitForEvent(ev(Kind::Open, 0)));
        EXPECT_TRUE(hostEvents.waitFor([&](const auto&) { return hostEvents.count(Kind::Open) > before; }));
        // Searches from the newest event back, since older Opens belong to earlier guests. With no
        // Open at all the result is 0, and the expectations above have already failed.
        for (auto it = hostEvents.seen.rbegin(); it != hostEvents.seen.rend(); ++it)
            if (it->kind == Kind::Open) return it->clientId;
        return 0;
    }
    // Declared before its collector, which keeps a reference to it.
    NetHost host;
    Events<NetHost> hostEvents{host};
};

// ---- Direct connections ----

TEST_F(HostFixture, ClientIdsAreTheLowestFreeOnceTheGameTookTheClose) {
    EXPECT_TRUE(host.poll().empty());
    EXPECT_NE(host.port(), 0);
    // A peer whose handshake fails takes no id and gives no event.
    {
        RawPeer junk(host.port());
        junk.write("hello\r\n\r\n");
        // Waits until the bad peer is gone; the first real guest then getting id 1 shows that the
        // failed handshake used none up.
        EXPECT_TRUE(junk.closedByServer());
    }
    NetClient first, second, third;
    EXPECT_EQ(join(first), 1);
    EXPECT_EQ(join(second), 2);
    first.close();
    ASSERT_TRUE(hostEvents.waitFor([](const auto& s) { return !s.empty() && s.back().kind == Kind::Close; }));
    EXPECT_EQ(hostEvents.seen.back().clientId, 1);
    host.send(1, "to nobody");  // a closed id: nothing happens
    // Besides showing that the send did nothing, this poll frees id 1, which stayed held through
    // the poll that returned its Close. The third guest therefore gets 1 and not 3.
    EXPECT_TRUE(host.poll().empty());
    EXPECT_EQ(join(third), 1);
    // The Close text is copied from the event itself, so just its kind, id and position are
    // checked.
    EXPECT_EQ(hostEvents.seen, (std::vector<NetEvent>{ev(Kind::Open, 1), ev(Kind::Open, 2),
                                                       ev(Kind::Close, 1, hostEvents.seen[2].text), ev(Kind::Open, 1)}));
}

TEST_F(HostFixture, FramesArriveInOrderAcrossConnectionsAndReachTheirGuests) {
    NetClient a, b;
    join(a);
    join(b);
    // Drops the two Opens, so the counts below are counts of messages.
    hostEvents.seen.clear();
    a.send("a1");
    // Waiting after each send fixes the order between guests; two separate connections would
    // otherwise race.
    ASSERT_TRUE(hostEvents.waitForCount(1));
    b.send("b1");
    ASSERT_TRUE(hostEvents.waitForCount(2));
    a.send("a2");
    ASSERT_TRUE(hostEvents.waitForCount(3));
    EXPECT_EQ(hostEvents.seen, (std::vector<NetEvent>{ev(Kind::Message, 1, "a1"), ev(Kind::Message, 2, "b1"),
                                                       ev(Kind::Message, 1, "a2")}));

    // Broadcasts reach only the guests let in; `send` reaches anyone.
    host.admit(1);
    host.admit(7);  // no such connection
    // Sent while guest 2 isn't let in yet: it gets this frame, misses "a is in" and gets
    // "everyone".
    host.send(2, "only b");
    host.broadcast("a is in");
    host.admit(2);
    host.broadcast("everyone");
    Events aEvents{a}, bEvents{b};
    // "everyone" is the last frame to both guests and a connection keeps its order, so once it is
    // here the full lists can be compared without a further wait.
    ASSERT_TRUE(bEvents.waitForEvent(ev(Kind::Message, 0, "everyone")));
    ASSERT_TRUE(aEvents.waitForEvent(ev(Kind::Message, 0, "everyone")));
    EXPECT_EQ(aEvents.seen, (std::vector<NetEvent>{ev(Kind::Message, 0, "a is in"), ev(Kind::Message, 0, "everyone")}));
    EXPECT_EQ(bEvents.seen, (std::vector<NetEvent>{ev(Kind::Message, 0, "only b"), ev(Kind::Message, 0, "everyone")}));
}

TEST_F(HostFixture, StopClosesGuestsAsTheHostLeavingAndKeepsWhatWasQueued) {
    NetClient guest;
    join(guest);
    guest.send("last words");
    // Two events: the Open from joining and the first message.
    ASSERT_TRUE(hostEvents.waitForCount(2));
    guest.send("unread");
    // A plain sleep, because waiting through the collector would poll "unread" out of the queue
    // that stop has to preserve.
    std::this_thread::sleep_for(100ms);
    host.stop();
    // A single poll after the stop has to give the queued message first and the Close after it.
    std::vector<NetEvent> left = host.poll();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], ev(Kind::Message, 1, "unread"));
    EXPECT_EQ(left[1].kind, Kind::Close);
    EXPECT_EQ(left[1].clientId, 1);
    Events guestEvents{guest};
    EXPECT_TRUE(guestEvents.waitForEvent(ev(Kind::Close, 0, "the host left")));
    host.broadcast("after stop");
    EXPECT_TRUE(host.poll().empty());
}

TEST(NetHostStart, APortInUseIsRefusedAndTheHostStillServesTheRelay) {
    NetHost holder;
    ASSERT_EQ(holder.start(0, "127.0.0.1"), std::nullopt);
    NetHost host;
    // The refusal carries the system's own error text, compared here in full.
    EXPECT_EQ(host.start(holder.port(), "127.0.0.1"),
              "can't listen on port " + std::to_string(holder.port()) + ": Address already in use");
    // `rfind` with position 0 tests for a prefix. If the start wrongly succeeded, the empty
    // fallback string would fail the comparison.
    EXPECT_EQ(host.start(0, "not an address").value_or("").rfind("can't listen on port 0: ", 0), 0u);

    TestRelay relay;
    // Neither start succeeded, so this host has no listening port of its own and its guests can
    // come through the relay alone.
    host.startRelay(relay.baseUrl() + "/host");
    Events hostEvents{host};
    ASSERT_TRUE(hostEvents.waitFor([](const auto& s) { return !s.empty() && s[0].kind == Kind::JoinCode; }));
    const std::string code = hostEvents.seen[0].text;
    NetClient direct, viaRelay;
    direct.connect(url(holder.port()));  // the other host's server, not this one's
    viaRelay.connect(relay.baseUrl() + "/join/" + code);
    // The host adds 1000 to a relay id, and the relay's first guest has id 0.
    ASSERT_TRUE(hostEvents.waitForEvent(ev(Kind::Open, 1000)));
    host.admit(1000);
    host.broadcast("hi");
    Events relayGuest{viaRelay};
    ASSERT_TRUE(relayGuest.waitForEvent(ev(Kind::Message, 0, "hi")));
    // The only guest present is let in, so the broadcast goes out as one "all" frame instead of
    // one "to" frame per guest.
    EXPECT_EQ(relay.framesFromHost(code), (std::vector<std::string>{R"({"t":"all","d":"hi"})"}));
}

// ---- The guest's side ----

TEST(NetClientConnect, UnreachableOrMalformedAddressesGiveOneErrorAndNoOpen) {
    // Each entry fails in its own way: nothing listening, a scheme other than ws, no scheme,
    // nothing after the scheme, a port without a host, a port above 65535, and a colon without a
    // port.
    const std::vector<std::string> addresses = {
        url(closedPort()), "wss://127.0.0.1:1234/relay", "/join/QUIL-1234", "ws://", "ws://:80", "ws://127.0.0.1:99999",
        "ws://127.0.0.1:",
    };
    for (const std::string& address : addresses) {
        NetClient guest;
        guest.connect(address);
        Events events{guest};
        ASSERT_TRUE(events.waitForCount(1)) << address;
        // Waits on after the first event, to catch a second error or a late Close.
        const std::vector<NetEvent> seen = events.settle();
        ASSERT_EQ(seen.size(), 1u) << address;
        EXPECT_EQ(seen[0].kind, Kind::Error) << address;
        EXPECT_EQ(seen[0].clientId, 0) << address;
        EXPECT_FALSE(seen[0].text.empty()) << address;
    }
}

TEST(NetClientConnect, AnAddressWithBlanksOrControlBytesIsNoWsAddress) {
    NetHost host;
    ASSERT_EQ(host.start(0, "127.0.0.1"), std::nullopt);
    // This address works by itself, so in the cases built on it the added characters alone cause
    // the refusal.
    const std::string good = url(host.port());
    // The NUL byte needs the std::string constructor: appending the literal "\0" would add
    // nothing, as it ends at its first NUL.
    const std::vector<std::string> addresses = {good + "/\r\nX-Injected: 1", good + " ", " " + good, good + "/a\tb",
                                                good + "/\x7f", good + std::string(1, '\0'), "wss://127.0.0.1:1234/\n",
                                                "ws://127.0.0.1\x1f:1234"};
    for (const std::string& address : addresses) {
        NetClient guest;
        guest.connect(address);
        Events events{guest};
        ASSERT_TRUE(events.waitForCount(1)) << address;
        EXPECT_EQ(events.seen[0], ev(Kind::Error, 0, "not a ws:// address")) << address;
    }
    // Bytes past ASCII are no control bytes; nothing reached the host meanwhile.
    NetClient guest;
    guest.connect(good + "/caf\xc3\xa9");
    Events guestEvents{guest};
    EXPECT_TRUE(guestEvents.waitForEvent(ev(Kind::Open, 0)));
    Events hostEvents{host};
    // A single Open with id 1 also proves that none of the refused addresses led to a connection.
    EXPECT_EQ(hostEvents.settle(), (std::vector<NetEvent>{ev(Kind::Open, 1)}));
}

TEST(NetClientConnect, LocalhostReachesAHostListeningOnEveryInterface) {
    NetHost host;
    ASSERT_EQ(host.start(0, "0.0.0.0"), std::nullopt);
    NetClient guest;
    // A direct host takes any path and query; they carry meaning for the relay.
    guest.connect(url(host.port(), "localhost") + "/any/path?x=1");
    Events guestEvents{guest};
    ASSERT_TRUE(guestEvents.waitForEvent(ev(Kind::Open, 0)));
    Events hostEvents{host};
    EXPECT_TRUE(hostEvents.waitForEvent(ev(Kind::Open, 1)));
}

TEST(NetClientConnect, DestroyedRightAfterConnectReturnsPromptlyAndQuietly) {
    NetHost host;
    ASSERT_EQ(host.start(0, "127.0.0.1"), std::nullopt);
    for (int i = 0; i < 5; ++i) {
        const auto began = std::chrono::steady_clock::now();
        {
            // The inner scope runs the destructor before the clock is read, so the measured time
            // includes tearing down an unfinished connection.
            NetClient guest;
            guest.connect(url(host.port()));
        }
        EXPECT_LT(std::chrono::steady_clock::now() - began, 1s);
    }
    // The host saw each guest either never or whole: an Open always has its Close.
    Events hostEvents{host};
    // Longer than the default, since the last guest's connection may still be opening or closing.
    hostEvents.settle(300ms);
    // Equal counts also hold when the host saw no guest at all, which is allowed here.
    EXPECT_EQ(hostEvents.count(Kind::Open), hostEvents.count(Kind::Close));
}

// ---- Bounds ----

TEST_F(HostFixture, AGuestFrameOverTheLimitEndsOnlyThatConnection) {
    NetClient big, bigger;
    const int32_t bigId = join(big);
    const int32_t biggerId = join(bigger);
    hostEvents.seen.clear();
    // Exactly at the limit: 1048576 bytes pass, and the one extra byte that `bigger` sends makes
    // 1048577 and ends its connection.
    const std::string whole(1024 * 1024, 'x');
    big.send(whole);
    bigger.send(whole + "x");
    // One Message from `big`, then an Error and a Close for `bigger`. The two connections race, so
    // the checks below search for the events instead of comparing one fixed list.
    ASSERT_TRUE(hostEvents.waitForCount(3));
    const std::vector<NetEvent> seen = hostEvents.settle();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ev(Kind::Message, bigId, whole)), 1);
    const auto error = std::find_if(seen.begin(), seen.end(), [](const NetEvent& e) { return e.kind == Kind::Error; });
    ASSERT_NE(error, seen.end());
    EXPECT_EQ(error->clientId, biggerId);
    // Makes sure there is an event after the Error before it is read; the Close has to follow it
    // directly and has no text.
    ASSERT_NE(error + 1, seen.end());
    EXPECT_EQ(*(error + 1), ev(Kind::Close, biggerId));
    host.send(bigId, "still here");
    Events bigEvents{big};
    EXPECT_TRUE(bigEvents.waitForEvent(ev(Kind::Message, 0, "still here")));
}

TEST_F(HostFixture, AGuestThatNeverReadsIsDroppedWithoutSlowingTheOthers) {
    RawPeer stalled(host.port());
    // Reads no further than the end of the handshake answer, so everything the host sends later
    // piles up.
    ASSERT_TRUE(stalled.handshake());
    ASSERT_TRUE(hostEvents.waitForEvent(ev(Kind::Open, 1)));
    NetClient reader;
    ASSERT_EQ(join(reader), 2);
    host.admit(1);
    host.admit(2);
    Events readerEvents{reader};
    // At 4 MiB a frame, 40 rounds offer 160 MiB, and the host has to give up on the stalled guest
    // before that.
    const std::string frame(4 * 1024 * 1024, 's');
    int sent = 0;
    for (; sent < 40 && hostEvents.count(Kind::Close) == 0; ++sent) {
        const auto began = std::chrono::steady_clock::now();
        host.broadcast(frame);
        // Broadcasting has to queue and return: the game thread may not wait for a guest that
        // doesn't read.
        EXPECT_LT(std::chrono::steady_clock::now() - began, 100ms);
        // Keep the reading guest's queue drained, and give the writer time to find the stall.
        readerEvents.waitForCount(static_cast<std::size_t>(sent + 1), 2s);
        // The condition is never true, so this simply collects host events for 20 ms, which is how
        // the loop notices the Close.
        hostEvents.waitFor([](const auto&) { return false; }, 20ms);
    }
    // Reaching 40 would mean that the loop ran out without a Close.
    EXPECT_LT(sent, 40);
    EXPECT_EQ(hostEvents.seen.back(), ev(Kind::Close, 1, "too far behind"));
    host.broadcast("after");
    ASSERT_TRUE(readerEvents.waitForEvent(ev(Kind::Message, 0, "after")));
    // The reader's Open was taken by `join`, which leaves one event per broadcast plus "after": no
    // frame was lost to the stalled guest.
    EXPECT_EQ(readerEvents.seen.size(), static_cast<std::size_t>(sent + 1));
    EXPECT_TRUE(stalled.closedByServer());
}

TEST_F(HostFixture, DirectIdsStopBelowTheRelayRangeAndComeBackOnlyAfterTheCloseWasTaken) {
    // Relay guests have ids from 1000 up, so 998 and 999 are the last two for direct guests.
    qm::net::testing::setNextClientId(host, 998);
    NetClient a, b, refused;
    EXPECT_EQ(join(a), 998);
    EXPECT_EQ(join(b), 999);
    // Polls the guest alone and not the host, so using it can't free an id that the host still
    // holds.
    auto turnedAway = [&](NetClient& guest) {
        guest.connect(url(host.port()));
        Events events{guest};
        return events.waitForCount(1) && events.seen[0].kind == Kind::Error;
    };
    EXPECT_TRUE(turnedAway(refused));
    EXPECT_EQ(hostEvents.settle(), (std::vector<NetEvent>{ev(Kind::Open, 998), ev(Kind::Open, 999)}));

    // The poll that hands out a Close leaves the id held, so what the game still sends for the old
    // connection can't reach a new one; the next poll frees it.
    b.close();
    // The wait returns right after the poll that gave the Close, so 999 is still held on the next
    // lines.
    ASSERT_TRUE(hostEvents.waitForEvent(ev(Kind::Close, 999, "Normal closure")));
    NetClient early, late;
    EXPECT_TRUE(turnedAway(early));
    host.send(999, "for the guest that left");
    // The poll that frees 999. The frame sent just before it was for the old connection and has to
    // be gone by now.
    EXPECT_TRUE(host.poll().empty());
    EXPECT_EQ(join(late), 999);
    Events lateEvents{late};
    // `join` already took this guest's Open, so an event here could only be a stray one, such as
    // the frame meant for its predecessor.
    EXPECT_TRUE(lateEvents.settle().empty());
}

TEST(NetHostJoinDeadline, AConnectionNotLetInInTimeIsClosedAndOneLetInStays) {
    NetHost host;
    // Set before the start, so that it applies from the first connection on.
    qm::net::testing::setJoinDeadline(host, 1000);
    ASSERT_EQ(host.start(0, "127.0.0.1"), std::nullopt);
    Events hostEvents{host};
    NetClient silent, joined;
    silent.connect(url(host.port()));
    // Seeing the first Open before the second guest connects fixes which of them is 1 and which is
    // 2.
    ASSERT_TRUE(hostEvents.waitForEvent(ev(Kind::Open, 1)));
    joined.connect(url(host.port()));
    ASSERT_TRUE(hostEvents.waitForEvent(ev(Kind::Open, 2)));
    host.admit(2);
    Events silentEvents{silent}, joinedEvents{joined};
    ASSERT_TRUE(silentEvents.waitForEvent(ev(Kind::Close, 0, "didn't join in time")));
    // `back` is valid from the first check, because both Opens are already in the list.
    ASSERT_TRUE(hostEvents.waitFor([](const auto& s) { return s.back().kind == Kind::Close; }));
    EXPECT_EQ(hostEvents.seen.back().clientId, 1);
    host.broadcast("past the deadline");
    EXPECT_TRUE(joinedEvents.waitForEvent(ev(Kind::Message, 0, "past the deadline")));
    // The exact list shows that no Close reached the guest that was let in.
    EXPECT_EQ(joinedEvents.settle(), (std::vector<NetEvent>{ev(Kind::Open, 0), ev(Kind::Message, 0, "past the deadline")}));
}

TEST_F(HostFixture, AtMostEightConnectionsFromOneAddressWaitToBeLetInAndGuestsLetInDontCount) {
    // One more waiting connection is closed before its opening handshake is answered.
    auto turnedAway = [&] {
        RawPeer late(host.port());
        // The TCP connection has to succeed and the 101 answer has to be missing; a failed connect
        // would prove nothing about the limit. The peer closes on return and leaves no place
        // taken.
        return late.connected && !late.handshake();
    };
    std::vector<std::unique_ptr<NetClient>> guests;
    auto joinMore = [&](int n) {
        std::vector<int32_t> ids;
        // The clients are stored in `guests` because a destroyed one would close and give up its
        // place.
        for (int i = 0; i < n; ++i) ids.push_back(join(*guests.emplace_back(std::make_unique<NetClient>())));
        return ids;
    };
    // Four open and not let in, four that never start the opening handshake.
    const std::vector<int32_t> first = joinMore(4);
    std::vector<std::unique_ptr<RawPeer>> silent;
    // Four open guests and four silent peers make eight, so a connection counts from its arrival
    // and not from its handshake.
    for (int i = 0; i < 4; ++i) silent.push_back(std::make_unique<RawPeer>(host.port()));
    EXPECT_TRUE(turnedAway());
    for (const auto& peer : silent) {
        // A failed handshake ends the peer, and waiting for that makes sure its place is free
        // before more guests join.
        peer->write("junk\r\n\r\n");
        EXPECT_TRUE(peer->closedByServer());
    }
    EXPECT_EQ(hostEvents.settle().size(), 4u) << "a connection turned away gives no event";

    // Four players on one machine are in, and eight more may wait beside them.
    for (const int32_t id : first) host.admit(id);
    // The four let in no longer count and the silent four are gone, so eight fit; counting the
    // four would stop this at the fifth.
    joinMore(8);
    EXPECT_TRUE(turnedAway());
    // A waiting connection that ends makes room for one more.
    guests.back()->close();
    // The next guest joins only once the host has reported the Close, or it could be turned away
    // for arriving too early.
    ASSERT_TRUE(hostEvents.waitFor([](const auto& s) { return s.back().kind == Kind::Close; }));
    joinMore(1);
    EXPECT_TRUE(turnedAway());
    // 4 + 8 + 1 guests opened; the ones turned away added nothing.
    EXPECT_EQ(hostEvents.count(Kind::Open), 13u);
}

// ---- The relay ----

struct RelayFixture : ::testing::Test {
    // Also called from within a test, to connect the same host again after the relay dropped it.
    void SetUp() override {
        host.startRelay(relay.baseUrl() + "/host?code=QUIL-4321");
        ASSERT_TRUE(hostEvents.waitForEvent(ev(Kind::JoinCode, 0, "QUIL-4321")));
        EXPECT_EQ(host.joinCode(), "QUIL-4321");
        hostEvents.seen.clear();
    }
    // Sends raw frames as the relay and returns what the host made of them.
    std::vector<NetEvent> feed(const std::vector<std::string>& frames) {
        for (const std::string& frame : frames) EXPECT_TRUE(relay.sendRawToHost("QUIL-4321", frame));
        // Relay id 999 becomes 1999, used for nothing else in these tests. Frames from the relay
        // arrive in order, so once the marker shows up the host has dealt with everything before
        // it.
        EXPECT_TRUE(relay.sendRawToHost("QUIL-4321", R"({"t":"msg","id":999,"d":"marker"})"));
        EXPECT_TRUE(hostEvents.waitForEvent(ev(Kind::Message, 1999, "marker")));
        // Leaves out the marker, which is last because nothing was sent after it.
        std::vector<NetEvent> seen(hostEvents.seen.begin(), hostEvents.seen.end() - 1);
        hostEvents.seen.clear();
        return seen;
    }
    // What the host sent the relay so far. A guest seeing the marker says nothing of the host's own
    // frames still on their way, so a last frame to a fresh guest fences them: the host's frames
    // share one connection and arrive in order.
    std::vector<std::string> sentToRelay() {
        // Opens relay guest 998, since a send to an id without a guest produces no frame. `feed`
        // also clears the Open event this causes.
        feed({R"({"t":"open","id":998})"});
        host.send(1998, "fence");
        const std::string fence = R"({"t":"to","id":998,"d":"fence"})";
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        std::vector<std::string> frames;
        while (true) {
            frames = relay.framesFromHost("QUIL-4321");
            if (!frames.empty() && frames.back() == fence) break;
            if (std::chrono::steady_clock::now() > deadline) {
                // ADD_FAILURE records the failure without stopping the test, so the frames seen so
                // far still go back for the caller's comparison.
                ADD_FAILURE() << "the fence frame never reached the relay";
                return frames;
            }
            std::this_thread::sleep_for(2ms);
        }
        // The fence is this helper's own frame, so callers compare only theirs.
        frames.pop_back();
        return frames;
    }

    // Declared first and so destroyed last: the relay outlives the host connected to it.
    TestRelay relay;
    NetHost host;
    Events<NetHost> hostEvents{host};
};

TEST_F(RelayFixture, RelayFramesBecomeGuestEventsAndAnswersGoBackWrapped) {
    // Relay id 5 becomes 1005, and the inner JSON arrives unescaped as plain text.
    EXPECT_EQ(feed({R"({"t":"open","id":5})", R"({"t":"msg","id":5,"d":"{\"type\":\"hello\"}"})"}),
              (std::vector<NetEvent>{ev(Kind::Open, 1005), ev(Kind::Message, 1005, R"({"type":"hello"})")}));
    host.send(1005, "answer \"q\"");
    // 1006 has no guest and 7 lies below the relay range, so neither adds a frame to the list
    // checked at the end.
    host.send(1006, "to nobody");
    host.send(7, "no direct guest");
    // Every frame before the last is malformed or unknown and has to be skipped without an event
    // or a dropped connection; the Close that still comes through proves both.
    EXPECT_EQ(feed({R"({"t":"msg","id":5.0,"d":"float id"})", R"({"t":"msg","d":"no id"})",
                    R"({"t":"msg","id":5,"d":7})", R"({"t":"code"})", R"({"t":"nope","id":5})", "not json",
                    R"(["t","open"])", R"({"t":"close","id":5})"}),
              (std::vector<NetEvent>{ev(Kind::Close, 1005, "")}));
    host.send(1005, "after close");
    EXPECT_EQ(sentToRelay(), (std::vector<std::string>{R"({"t":"to","id":5,"d":"answer \"q\""})"}));
}

TEST_F(RelayFixture, OnlyRelayIdsThatFitTheRangeNameAGuest) {
    // Adding 1000 must give an id that fits 32 bits: 2147482647 becomes 2147483647, the largest,
    // and one more would overflow. Negative ids would land among the direct ones, -1 as 999 and
    // -999 as 1. The 20-digit value is the largest unsigned 64-bit number, which reads as -1 once
    // converted to signed.
    const std::vector<std::pair<std::string, std::vector<NetEvent>>> cases = {
        {"-1", {}},
        {"-999", {}},
        {"2147482648", {}},
        {"18446744073709551615", {}},
        {"5.0", {}},
        {"\"5\"", {}},
        {"0", {ev(Kind::Open, 1000)}},
        {"2147482647", {ev(Kind::Open, 2147483647)}},
    };
    for (const auto& [id, wanted] : cases)
        EXPECT_EQ(feed({R"({"t":"open","id":)" + id + "}"}), wanted) << id;
}

TEST_F(RelayFixture, BroadcastsGoToTheGuestsLetInOneAllFrameOnceEveryGuestIsIn) {
    host.broadcast("nobody yet");
    feed({R"({"t":"open","id":1})", R"({"t":"open","id":2})"});
    host.broadcast("nobody in");
    host.admit(1002);
    host.admit(1003);  // not present
    // One of two guests is in, so this goes out as a "to" frame naming relay id 2; after both are
    // in, a single "all" frame does.
    host.broadcast("one in");
    host.admit(1001);
    host.broadcast("both");
    // The same relay id leaves and returns as a new guest. Being let in doesn't carry over, so the
    // next broadcast names guest 1 alone.
    feed({R"({"t":"close","id":2})", R"({"t":"open","id":2})"});
    host.broadcast("a newcomer again");
    feed({});
    EXPECT_EQ(sentToRelay(), (std::vector<std::string>{R"({"t":"to","id":2,"d":"one in"})", R"({"t":"all","d":"both"})",
                                                       R"({"t":"to","id":1,"d":"a newcomer again"})"}));
}

TEST_F(RelayFixture, ARelayDropClosesItsGuestsInOrderThenReportsTheReason) {
    const std::vector<std::pair<std::string, std::string>> cases = {{"maintenance", "relay: maintenance"},
                                                                    {"", "relay: closed"}};
    for (const auto& [reason, error] : cases) {
        // After a drop the join code is empty, so the second case first connects the host to the
        // relay again.
        if (host.joinCode().empty()) SetUp();
        // Opened as 3 and then 1, so the expected Closes, 1001 before 1003, show that the order
        // follows the ids and not the arrivals.
        feed({R"({"t":"open","id":3})", R"({"t":"open","id":1})"});
        ASSERT_TRUE(relay.dropHost("QUIL-4321", reason));
        // Two Closes and the Error, which comes last; an empty reason is reported as "relay:
        // closed".
        ASSERT_TRUE(hostEvents.waitForCount(3));
        EXPECT_EQ(hostEvents.settle(), (std::vector<NetEvent>{ev(Kind::Close, 1001, "the relay dropped"),
                                                              ev(Kind::Close, 1003, "the relay dropped"),
                                                              ev(Kind::Error, 0, error)}))
            << reason;
        EXPECT_EQ(host.joinCode(), "");
        hostEvents.seen.clear();
        host.send(1001, "gone");
    }
}

TEST_F(RelayFixture, GuestsJoinThroughTheRelayByCode) {
    NetClient guest, lost;
    guest.connect(relay.baseUrl() + "/join/QUIL-4321");
    // No host has this code. The relay completes the handshake and then closes with a reason, so
    // this guest gets a Close and not an Error.
    lost.connect(relay.baseUrl() + "/join/QUIL-0000");
    ASSERT_TRUE(hostEvents.waitForEvent(ev(Kind::Open, 1000)));
    Events guestEvents{guest}, lostEvents{lost};
    ASSERT_TRUE(guestEvents.waitForEvent(ev(Kind::Open, 0)));
    guest.send("hello");
    ASSERT_TRUE(hostEvents.waitForEvent(ev(Kind::Message, 1000, "hello")));
    host.send(1000, "welcome");
    ASSERT_TRUE(guestEvents.waitForEvent(ev(Kind::Message, 0, "welcome")));
    EXPECT_TRUE(lostEvents.waitForEvent(ev(Kind::Close, 0, "no game with that code")));
    // Guests behind the relay get the same reason as direct ones when the host stops.
    host.stop();
    EXPECT_TRUE(guestEvents.waitForEvent(ev(Kind::Close, 0, "the host left")));
}

// ---- Threads ----

TEST_F(HostFixture, ManyGuestsComingAndGoingWhileTheGameThreadWorks) {
    constexpr int kGuests = 8;
    std::vector<std::thread> guests;
    for (int g = 0; g < kGuests; ++g) {
        // The port is read here on the game thread and copied, so the guest threads never touch
        // `host`.
        guests.emplace_back([port = host.port(), g] {
            NetClient guest;
            guest.connect(url(port));
            Events events{guest};
            events.waitForEvent(ev(Kind::Open, 0));
            for (int i = 0; i < 20; ++i) {
                guest.send("guest " + std::to_string(g) + " frame " + std::to_string(i));
                guest.poll();
                std::this_thread::sleep_for(1ms);
            }
            // Even guests close explicitly and odd ones through their destructor; the host has to
            // report one Close for either.
            if (g % 2 == 0) guest.close();
            events.settle(50ms);
        });
    }
    for (int round = 0; round < 200; ++round) {
        // Polls directly instead of through the collector, because each guest has to be let in as
        // soon as its Open is seen.
        for (NetEvent& e : host.poll()) {
            if (e.kind == Kind::Open) host.admit(e.clientId);
            hostEvents.seen.push_back(std::move(e));
        }
        host.broadcast("tick " + std::to_string(round));
        // Sends to all eight ids whether or not a guest holds them, so sends race with guests
        // coming and going.
        for (int32_t id = 1; id <= kGuests; ++id) host.send(id, "to " + std::to_string(id));
        std::this_thread::sleep_for(1ms);
    }
    for (std::thread& t : guests) t.join();
    host.stop();
    // After the stop one poll has to hand over everything left, the remaining Closes included.
    for (NetEvent& e : host.poll()) hostEvents.seen.push_back(std::move(e));
    EXPECT_TRUE(host.poll().empty());
    // Ids come back once their close was taken, so an id may serve more than one connection, one at a time.
    std::map<int32_t, std::pair<int, int>> lives;  // id -> {opens, closes}
    int opens = 0;
    for (const NetEvent& e : hostEvents.seen) {
        // A new id starts at {0, 0}; the references update the map entry in place.
        auto& [opened, closed] = lives[e.clientId];
        if (e.kind == Kind::Open) {
            // An id may open again only after its previous connection closed, so both counts are
            // equal before each Open.
            EXPECT_EQ(opened, closed) << e.clientId;
            ++opened;
            ++opens;
        }
        if (e.kind == Kind::Close) ++closed;
        if (e.kind == Kind::Message) {
            // A message needs exactly one open connection: in an id's second life that is 2 opens
            // and 1 close.
            EXPECT_EQ(opened, closed + 1) << e.text;
        }
    }
    EXPECT_EQ(opens, kGuests);
    // By the end every connection has been closed, by its guest or by the stop.
    for (const auto& [id, life] : lives) EXPECT_EQ(life.first, life.second) << id;
}

}  // namespace
