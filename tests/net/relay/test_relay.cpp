/*
 * Routes text frames between one host and its guests, with games looked up by code. A connection
 * is accepted, given its role by arrived from the path it asked for, has its frames passed on by
 * received, and is taken out of the tables by left. Those tables belong to the thread that runs
 * the io context, so the public methods that read or change them go through impl->call. The
 * constructor starts that thread last, and the destructor joins it before clearing what remains.
 */
#include "tests/net/relay/test_relay.h"

#include <stdexcept>

#include "tests/net/relay/test_relay_impl.h"

#include "content/json_text.h"

namespace qm::net::testing {
namespace {

namespace asio = relay_asio;
namespace beast = relay_beast;
using tcp = asio::ip::tcp;

// Used both to match incoming paths and to build baseUrl, so the two agree.
constexpr std::string_view kBasePath = "/relay";

// Accepts exactly QUIL- and four digits: QUIL-0042 passes, while QUIL-42 fails on its length. The
// size test comes first, so the loop can't read past the end.
bool isCode(const std::string& code) {
    if (code.size() != 9 || code.compare(0, 5, "QUIL-") != 0) return false;
    for (std::size_t i = 5; i < 9; ++i)
        if (code[i] < '0' || code[i] > '9') return false;
    return true;
}

std::string frame(const Json& value) { return dumpCompact(value); }

}  // namespace

TestRelay::Impl::Peer::Peer(tcp::socket socket, Impl& relay) : ws(std::move(socket)), relay(relay) {}
TestRelay::Impl::Peer::~Peer() = default;

// Frames are queued because a Beast websocket stream allows only one write at a time. Once the
// peer is closing or has ended, new frames are dropped silently.
void TestRelay::Impl::Peer::send(std::string frame) {
    if (closing || ended) return;
    out.push_back(std::move(frame));
    pump();
}

void TestRelay::Impl::Peer::end(const std::string& why) {
    if (ended) return;
    // Set before anything else, so a second call returns at once and left runs once per peer.
    // shared_from_this needs the peer to be owned by a shared_ptr, as acceptNext makes it.
    ended = true;
    beast::get_lowest_layer(ws).close();
    relay.left(shared_from_this(), why);
}

void TestRelay::Impl::acceptNext() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        // An error, such as the acceptor being closed, ends the chain of accepts, because the next
        // one is started only after a success.
        if (ec) return;
        auto peer = std::make_shared<Peer>(std::move(socket), *this);
        // The set keeps the peer alive until left erases it.
        peers.insert(peer);
        peer->start();
        acceptNext();
    });
}

// With the base path removed, /relay/join/QUIL-0001 becomes /join/QUIL-0001, and the code starts
// at index 6. A peer turned away here keeps its empty code, so left finds no game for it.
void TestRelay::Impl::arrived(const std::shared_ptr<Peer>& peer) {
    const std::string target(peer->request.target());
    if (target.compare(0, kBasePath.size(), kBasePath) != 0) return peer->close("unknown path");
    const std::string rest = target.substr(kBasePath.size());
    if (rest == "/host" || rest.rfind("/host?code=", 0) == 0) {
        // A plain /host has 5 characters and asks for no code; otherwise the code starts at 11,
        // after /host?code=. A code that is malformed or in use is not an error: the loop replaces
        // it with the next free one, and the code frame tells the host which it got.
        std::string code = rest.size() > 5 ? rest.substr(11) : std::string();
        while (!isCode(code) || hosts.contains(code)) code = "QUIL-" + std::to_string(nextCode++);
        peer->role = Peer::Role::Host;
        peer->code = code;
        hosts[code].peer = peer;
        order.push_back(code);
        // Creates the list if there is none. A later host with the same code adds to the frames of
        // the earlier one.
        framesFromHosts[code];
        peer->send(frame(Json{{"t", "code"}, {"code", code}}));
    } else if (rest.rfind("/join/", 0) == 0) {
        const auto host = hosts.find(rest.substr(6));
        if (host == hosts.end()) return peer->close("no game with that code");
        peer->role = Peer::Role::Guest;
        peer->code = host->first;
        peer->relayId = nextRelayId++;
        host->second.guests[peer->relayId] = peer;
        host->second.peer->send(frame(Json{{"t", "open"}, {"id", peer->relayId}}));
    } else {
        peer->close("unknown path");
    }
}

// Guest text is wrapped unparsed as a string in d, with the guest's id, so it reaches the host
// unchanged whatever it holds.
void TestRelay::Impl::received(const std::shared_ptr<Peer>& peer, const std::string& text) {
    const auto host = hosts.find(peer->code);
    if (host == hosts.end()) return;
    if (peer->role == Peer::Role::Guest) {
        host->second.peer->send(frame(Json{{"t", "msg"}, {"id", peer->relayId}, {"d", text}}));
        return;
    }
    if (peer->role != Peer::Role::Host) return;
    // Recorded before parsing, so malformed frames are listed too.
    framesFromHosts[peer->code].push_back(text);
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
    // is ignored below.
    const Json message = Json::parse(text, nullptr, false);
    if (!message.is_object() || !message.contains("t") || !message.contains("d") || !message["d"].is_string()) return;
    const std::string d = message["d"].get<std::string>();
    if (message["t"] == "to" && message.contains("id") && message["id"].is_number_integer()) {
        const auto guest = host->second.guests.find(message["id"].get<int64_t>());
        // A guest may have left while the host's frame was on its way, so an unknown id is
        // skipped.
        if (guest != host->second.guests.end()) guest->second->send(d);
    } else if (message["t"] == "all") {
        for (auto& [id, guest] : host->second.guests) guest->send(d);
    }
}

// When a host goes, its entry goes with it, so guests that end later find no game and send no
// close frame. framesFromHosts is left alone, which keeps the record readable.
void TestRelay::Impl::left(const std::shared_ptr<Peer>& peer, const std::string& why) {
    peers.erase(peer);
    const auto host = hosts.find(peer->code);
    if (host == hosts.end()) return;
    // The peer is compared as well, so only the connection that owns the code can remove the game.
    if (peer->role == Peer::Role::Host && host->second.peer == peer) {
        for (auto& [id, guest] : host->second.guests) guest->close("the host left");
        hosts.erase(host);
        std::erase(order, peer->code);
    } else if (peer->role == Peer::Role::Guest && host->second.guests.erase(peer->relayId) > 0) {
        Json closed{{"t", "close"}, {"id", peer->relayId}};
        if (!why.empty()) closed["why"] = why;
        host->second.peer->send(frame(closed));
    }
}

// The asio calls without an error code throw on failure. All of them come before the thread
// starts, so a failed constructor leaves no thread to join.
TestRelay::TestRelay(const std::string& address, int32_t port) : impl(std::make_unique<Impl>()) {
    const tcp::endpoint endpoint(asio::ip::make_address_v4(address), static_cast<uint16_t>(port));
    impl->acceptor.open(endpoint.protocol());
    impl->acceptor.set_option(asio::socket_base::reuse_address(true));
    impl->acceptor.bind(endpoint);
    impl->acceptor.listen();
    impl->address = address;
    // Read back from the socket, because with port 0 the system picks the number.
    impl->port = impl->acceptor.local_endpoint().port();
    // Keeps run from returning when no connection or accept is pending.
    impl->guard.emplace(asio::make_work_guard(impl->io));
    impl->acceptNext();
    impl->thread = std::thread([io = &impl->io] { io->run(); });
}

TestRelay::~TestRelay() {
    impl->call([this] {
        beast::error_code ignored;
        impl->acceptor.close(ignored);
        // Walks a copy of the set, so the loop doesn't depend on peers staying unchanged while
        // sockets are closed.
        for (const auto& peer : std::set(impl->peers)) beast::get_lowest_layer(peer->ws).close();
        return 0;
    });
    impl->guard.reset();
    impl->io.stop();
    // After the join no other thread uses the tables, so they are cleared directly without
    // impl->call.
    impl->thread.join();
    impl->hosts.clear();
    impl->peers.clear();
}

// Read without impl->call, because the port is set before the thread starts.
int32_t TestRelay::port() const { return impl->port; }

std::string TestRelay::baseUrl() const {
    return "ws://" + impl->address + ":" + std::to_string(impl->port) + std::string(kBasePath);
}

std::vector<std::string> TestRelay::hostCodes() const {
    return impl->call([this] { return impl->order; });
}

std::vector<std::string> TestRelay::framesFromHost(const std::string& code) const {
    // The code is captured by reference, which works because call hands back the result and so has
    // finished with it before this method returns. An unknown code gives an empty list.
    return impl->call([this, &code] {
        const auto found = impl->framesFromHosts.find(code);
        return found == impl->framesFromHosts.end() ? std::vector<std::string>{} : found->second;
    });
}

bool TestRelay::sendRawToHost(const std::string& code, const std::string& frame) {
    return impl->call([this, &code, &frame] {
        const auto host = impl->hosts.find(code);
        if (host == impl->hosts.end()) return false;
        // Skips the wrapping that received and arrived do, so a test can give the host malformed
        // or unexpected frames.
        host->second.peer->send(frame);
        return true;
    });
}

bool TestRelay::dropHost(const std::string& code, const std::string& reason) {
    return impl->call([this, &code, &reason] {
        const auto host = impl->hosts.find(code);
        if (host == impl->hosts.end()) return false;
        host->second.peer->close(reason);
        return true;
    });
}

}  // namespace qm::net::testing
