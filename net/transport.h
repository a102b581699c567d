// The co-op transport: WebSocket connections between a host and its guests, directly or through a relay
// (net/relay.h), turned into `NetEvent`s that the game thread takes once per tick with `poll`. It knows
// nothing of what the frames say.
//
// Guarantees:
// - Each `NetHost` and `NetClient` runs one network thread of its own; it only appends events to the queue
//   and never touches the game. Once `stop` or a destructor returns, nothing of it runs any more; events
//   already queued stay for `poll`.
// - Client ids on a host: a direct connection takes, when its handshake finishes, the lowest id from 1 up
//   that no connection holds; a connection holds its id until the game thread has taken its `Close` with
//   one `poll` and called `poll` again, so a frame the game sends for an old connection never reaches a
//   new one. Relay guests get `kRelayIdBase` + their relay id. The ranges never meet: while every direct
//   id is held, new direct connections are closed before their handshake, without an event.
// - Broadcasts reach only the guests the game let in with `admit`; a direct connection not let in within
//   10 s of opening is closed ("didn't join in time"). At most 8 direct connections from one address
//   wait to be let in at once (handshaking, or open and not let in); a new one from that address beyond
//   them is closed at once, without an event. Guests let in, and relay guests, don't count.
// - A direct guest's events: `Open`, its `Message`s, then exactly one `Close` (after an `Error` when the
//   connection failed), so the host can always free the guest's slot. A guest's own socket, and the host's
//   relay connection, ends with one event: `Close` after a closing handshake, else `Error`.
// - `send` and `broadcast` never wait on a peer: a frame joins the connection's outgoing queue and the
//   network thread writes it. A connection that lets more than twice its frame limit pile up is dropped
//   with the reason "too far behind". Sending to a connection that is gone does nothing.
// - Frames read are bounded: a guest's frames on the host's server at 1 MiB, frames a guest or the relay
//   connection reads at 64 MiB; a larger frame ends that connection as a failure.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::net {

inline constexpr int32_t kDefaultPort = 7777;

enum class NetEventKind : uint8_t { Open, Message, Close, Error, JoinCode };
inline constexpr std::array<std::string_view, 5> kNetEventKindNames = {"Open", "Message", "Close", "Error",
                                                                       "JoinCode"};
static_assert(kNetEventKindNames.size() == static_cast<std::size_t>(NetEventKind::JoinCode) + 1);

struct NetEvent {
    NetEventKind kind = NetEventKind::Open;
    // The guest connection concerned on a host, 0 for the relay connection itself; always 0 on a guest.
    int32_t clientId = 0;
    // The frame, the close or error reason, or the join code.
    std::string text;
};

class NetHost;
namespace testing {
// Makes every direct id below `next` count as held, so a test reaches the end of the direct id range
// without opening 999 connections.
void setNextClientId(NetHost& host, int32_t next);
// The time a direct connection has to be let in, for the connections opened from now on.
void setJoinDeadline(NetHost& host, int32_t milliseconds);
}  // namespace testing

class NetHost {
public:
    NetHost();
    ~NetHost();
    NetHost(NetHost&&) noexcept;
    NetHost& operator=(NetHost&&) noexcept;
    NetHost(const NetHost&) = delete;
    NetHost& operator=(const NetHost&) = delete;

    // Listens on host:port (an IPv4 address; port 0 takes a free port). Closes an earlier server and relay
    // connection first. On failure: "can't listen on port <port>: <reason>", and there is no server.
    std::optional<std::string> start(int32_t port, const std::string& host);
    // Connects to the relay at the host's relay URL, replacing an earlier relay connection.
    void startRelay(const std::string& url);
    // Closes the relay connection and every guest connection ("the host left"), waiting at most half a second.
    void stop();
    std::vector<NetEvent> poll();
    void send(int32_t clientId, const std::string& text);
    // Every guest let in with `admit`; through the relay one `all` frame when every relay guest was let
    // in, otherwise one `to` frame for each that was.
    void broadcast(const std::string& text);
    // Lets that open connection in: it receives broadcasts from now on and keeps its connection past the
    // join deadline. An id with no open connection is ignored.
    void admit(int32_t clientId);
    // The last join code the relay gave, empty when none.
    std::string joinCode() const;
    // The port of the last `start`; the one actually bound when it asked for port 0.
    int32_t port() const;

    struct Impl;

private:
    friend void testing::setNextClientId(NetHost& host, int32_t next);
    friend void testing::setJoinDeadline(NetHost& host, int32_t milliseconds);
    std::unique_ptr<Impl> impl;
};

class NetClient {
public:
    NetClient();
    ~NetClient();
    NetClient(NetClient&&) noexcept;
    NetClient& operator=(NetClient&&) noexcept;
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    // Starts connecting to "ws://host[:port][/path][?query]" and returns at once; the outcome arrives as
    // events. Any other address gives one `Error`.
    void connect(const std::string& url);
    std::vector<NetEvent> poll();
    // Sends one text frame; before the connection is open, or after it ended, the frame is dropped.
    void send(const std::string& text);
    // Starts the closing handshake (code 1000, "Normal closure").
    void close();
    // The address of the last `connect`.
    const std::string& url() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace qm::net
