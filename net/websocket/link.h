// One WebSocket connection of the transport, server or client side, and what its owner is told.
//
// Private to the transport (net/transport.cpp and the files beside this one): it is the only header that
// carries Boost, so nothing else of the program parses it. The connection's operations are compiled in
// separate files (opening, reading and writing, closing): each pulls in a large share of the WebSocket
// library's templates, and together they made one compile of over a gigabyte.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

namespace qm::net::websocket_link {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

using Frame = std::shared_ptr<const std::string>;

// How a connection ended: a closing handshake (the reason is the peer's), a failure (the error text), or
// dropped by us because its outgoing queue grew past its bound.
enum class EndKind : uint8_t { Closed, Failed, Behind };

class Link;

// Told of one connection's life, always on the network thread.
class LinkOwner {
public:
    virtual ~LinkOwner() = default;
    // False refuses the connection: it is dropped without a word.
    virtual bool opened(Link& link) = 0;
    virtual void message(Link& link, std::string text) = 0;
    // Called exactly once per connection; `wasOpen` tells whether `opened` accepted it.
    virtual void ended(Link& link, EndKind kind, std::string reason, bool wasOpen) = 0;
};

struct WsUrl {
    std::string host;
    std::string port = "80";
    std::string target = "/";
};

// "ws://host[:port][/path][?query]", host a name, an IPv4 address or a bracketed IPv6 address; nullopt
// with the reason in `why` otherwise.
std::optional<WsUrl> parseWsUrl(std::string_view url, std::string& why);

// Everything but `push` runs on the network thread.
class Link : public std::enable_shared_from_this<Link> {
public:
    enum class Push : uint8_t { Queued, Gone, Behind };

    // A connection the server accepted.
    Link(tcp::socket socket, LinkOwner& owner);
    // A connection this side opens (a guest's, or the host's relay connection).
    Link(asio::io_context& io, LinkOwner& owner);
    ~Link();

    // The client id the owner gave it (host side); set and read on the network thread.
    int32_t id = 0;
    // Where a connection the server accepted comes from; set and read on the network thread.
    asio::ip::address remote;

    void accept();
    void connect(const std::string& url);
    // The closing handshake; a connection not yet open is simply dropped.
    void close(websocket::close_code code, std::string_view reason);
    // Ends the connection at once, with no closing handshake.
    void drop(EndKind kind, std::string reason) { finish(kind, std::move(reason)); }
    // Any thread: queues one frame. `Behind` means the queue just passed its bound: the caller posts a drop.
    Push push(Frame frame);
    // Only after the network thread stopped: ends a connection that never got to finish.
    void finishAfterStop(EndKind kind, std::string reason) { finish(kind, std::move(reason)); }
    bool isEnded() const { return state == State::Ended; }
    bool isOpen() const { return state == State::Open || state == State::Closing; }

private:
    enum class State : uint8_t { Idle, Starting, Open, Closing, Ended };
    struct Limits {
        std::size_t frame = 0;
        std::size_t backlog = 0;
    };

    void connectTo(const tcp::resolver::results_type& found);
    void handshake();
    void becomeOpen();
    void readNext();
    // One frame at a time, so a frame's buffer and its connection outlive its write.
    void pump();
    std::string peerReason() const;
    void finishFrom(beast::error_code ec);
    void finish(EndKind kind, std::string reason);

    websocket::stream<beast::tcp_stream> ws;
    const asio::any_io_executor executor;  // copied once, so `push` never reads the stream
    LinkOwner& owner;
    std::optional<tcp::resolver> resolver;
    Limits limits;
    WsUrl target;
    beast::flat_buffer buffer;
    State state = State::Idle;

    // Shared with the game thread's `push`.
    std::mutex outMutex;
    std::deque<Frame> out;
    std::size_t backlog = 0;
    bool accepting = false;  // open and not closing: frames may join the queue
    bool writing = false;
    bool pumpPosted = false;
};

}  // namespace qm::net::websocket_link
