// The test relay's state, shared by its files: the relay's own rules (test_relay.cpp) and a peer's
// WebSocket operations (test_relay_open.cpp, test_relay_io.cpp), which compile apart because together they
// made one compile of nearly a gigabyte. Only those files include it.
#pragma once
#include "tests/net/relay/test_relay.h"

#include <deque>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>

namespace qm::net::testing {

namespace relay_asio = boost::asio;
namespace relay_beast = boost::beast;

struct TestRelay::Impl {
    using tcp = relay_asio::ip::tcp;

    struct Peer : std::enable_shared_from_this<Peer> {
        enum class Role : uint8_t { Pending, Host, Guest };
        Peer(tcp::socket socket, Impl& relay);
        ~Peer();

        relay_beast::websocket::stream<relay_beast::tcp_stream> ws;
        Impl& relay;
        relay_beast::flat_buffer buffer;
        relay_beast::http::request<relay_beast::http::string_body> request;
        std::deque<std::string> out;
        bool writing = false;
        bool closing = false;
        bool ended = false;
        Role role = Role::Pending;
        std::string code;
        int64_t relayId = -1;

        // Reads the upgrade request (its path says host or guest), then takes the WebSocket handshake.
        void start();
        void readNext();
        void send(std::string frame);
        void pump();
        void close(const std::string& reason);
        void end(const std::string& why);
    };
    struct Host {
        std::shared_ptr<Peer> peer;
        std::map<int64_t, std::shared_ptr<Peer>> guests;
    };

    relay_asio::io_context io{1};
    std::optional<relay_asio::executor_work_guard<relay_asio::io_context::executor_type>> guard;
    tcp::acceptor acceptor{io};
    std::string address;
    int32_t port = 0;
    std::thread thread;
    // Network thread only; the public calls reach them through `call`.
    std::vector<std::string> order;
    std::map<std::string, Host> hosts;
    std::map<std::string, std::vector<std::string>> framesFromHosts;
    std::set<std::shared_ptr<Peer>> peers;
    int64_t nextRelayId = 0;
    int nextCode = 1000;

    template <class F>
    auto call(F work) {
        std::packaged_task<decltype(work())()> task(std::move(work));
        auto result = task.get_future();
        relay_asio::post(io, [&task] { task(); });
        return result.get();
    }

    void acceptNext();
    void arrived(const std::shared_ptr<Peer>& peer);
    void received(const std::shared_ptr<Peer>& peer, const std::string& text);
    void left(const std::shared_ptr<Peer>& peer, const std::string& why);
};

}  // namespace qm::net::testing
