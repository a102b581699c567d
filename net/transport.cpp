// With the connection's own files in net/websocket/, the only file that sees Boost: every socket of a NetHost or NetClient lives on that object's one network
// thread (a single-threaded io_context), so the sockets need no strands; the game thread only posts work
// to it and takes the event queue.
#include "net/transport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "content/diagnostics.h"
#include "content/json_text.h"
#include "net/relay.h"
#include "net/websocket/link.h"

namespace qm::net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

constexpr int kListenBacklog = 5;
constexpr std::size_t kMaxServerConnections = 128;
constexpr auto kCloseWait = 500ms;
// Long enough for a guest on a slow line to say hello and be answered; short enough that silent sockets
// can't hold the server's slots.
constexpr auto kJoinDeadline = 10s;
// Connections from one address that may wait to be let in at once: room for a household's guests
// reconnecting, too few for one machine to fill the server with silent sockets. Guests let in don't count.
constexpr std::size_t kWaitingPerAddress = 8;
constexpr std::string_view kBehind = "too far behind";

using websocket_link::EndKind;
using websocket_link::Frame;
using websocket_link::Link;
using websocket_link::LinkOwner;

struct EventQueue {
    std::mutex mutex;
    std::vector<NetEvent> events;

    void push(NetEventKind kind, int32_t clientId, std::string text) {
        std::lock_guard lock(mutex);
        events.push_back(NetEvent{kind, clientId, std::move(text)});
    }
    std::vector<NetEvent> take() {
        std::vector<NetEvent> out;
        std::lock_guard lock(mutex);
        out.swap(events);
        return out;
    }
};

// One io_context with its thread. Made fresh for every run, so nothing of an earlier run can be resumed.
class Loop {
public:
    ~Loop() { halt(); }

    asio::io_context& context() {
        if (!io) io = std::make_unique<asio::io_context>(1);
        return *io;
    }
    bool running() const { return thread.joinable(); }
    void run() {
        if (running()) return;
        asio::io_context& ctx = context();
        guard.emplace(asio::make_work_guard(ctx));
        thread = std::thread([&ctx] { ctx.run(); });
    }
    template <class F>
    void post(F&& work) {
        if (io) asio::post(*io, std::forward<F>(work));
    }
    // Runs `work` on the network thread and waits for it.
    template <class F>
    void runAndWait(F&& work) {
        if (!running()) return;
        std::promise<void> done;
        asio::post(*io, [&] {
            work();
            done.set_value();
        });
        done.get_future().wait();
    }
    // Stops and joins the thread; afterwards the caller may touch what only the thread touched.
    void stopThread() {
        guard.reset();
        if (io) io->stop();
        if (thread.joinable()) thread.join();
    }
    // Destroys the context and with it every handler still queued (and the connections they hold).
    void halt() {
        stopThread();
        io.reset();
    }

private:
    std::unique_ptr<asio::io_context> io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard;
    std::thread thread;
};

void waitUntil(const std::atomic<int>& unsettled, std::chrono::steady_clock::duration limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (unsettled.load() > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
}

}  // namespace

// ---- Host ----

struct NetHost::Impl final : LinkOwner {
    // The relay connection's events; see `relayMessage` and `relayEnded`.
    struct RelaySide final : LinkOwner {
        explicit RelaySide(Impl& host) : host(host) {}
        bool opened(Link&) override { return true; }
        void message(Link&, std::string text) override { host.relayMessage(text); }
        void ended(Link&, EndKind kind, std::string reason, bool) override {
            host.relayEnded(kind == EndKind::Behind ? std::string(kBehind) : std::move(reason));
        }
        Impl& host;
    };

    Loop loop;
    std::unique_ptr<tcp::acceptor> server;
    EventQueue queue;
    mutable std::mutex clientsMutex;
    std::map<int32_t, std::shared_ptr<Link>> clients;
    // Direct ids a connection holds: from its opening until the `poll` after the one that handed out its
    // Close. Ids below `idFloor` count as held too (tests only).
    std::set<int32_t> heldIds;
    std::vector<int32_t> closesTaken;
    int32_t idFloor = 1;
    // Direct and relay guests the game let in: the ones broadcasts reach.
    std::set<int32_t> admitted;
    std::chrono::milliseconds joinDeadline = kJoinDeadline;
    int32_t port = 0;
    std::shared_ptr<Link> relay;
    std::string joinCode;
    std::set<int32_t> relayGuests;
    RelaySide relaySide{*this};

    // Network thread only (and the game thread once the thread is joined): every server connection not yet
    // ended, handshaking or open, and a count of connections whose end `stop` waits for.
    std::set<std::shared_ptr<Link>> links;
    std::atomic<int> unsettled{0};
    std::unique_ptr<asio::steady_timer> retry;
    // Network thread only: the join deadline of each open direct connection.
    std::map<int32_t, std::unique_ptr<asio::steady_timer>> joinTimers;

    // Under `clientsMutex`: the id a new direct connection takes, 0 when every one is held.
    int32_t freeIdLocked() const {
        int32_t id = idFloor;
        for (auto it = heldIds.lower_bound(idFloor); it != heldIds.end() && *it == id; ++it) ++id;
        return id < kRelayIdBase ? id : 0;
    }

    void acceptNext() {
        server->async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (!server || !server->is_open()) return;
            if (ec == asio::error::operation_aborted) return;
            if (ec) {
                // Out of descriptors and the like: try again shortly rather than spin.
                retry = std::make_unique<asio::steady_timer>(server->get_executor(), 100ms);
                retry->async_wait([this](beast::error_code waited) {
                    if (!waited && server && server->is_open()) acceptNext();
                });
                return;
            }
            accepted(std::move(socket));
            acceptNext();
        });
    }

    // Under `clientsMutex`: the connections from that address still handshaking or not yet let in.
    std::size_t waitingFromLocked(const asio::ip::address& from) const {
        const auto waiting = [&](const std::shared_ptr<Link>& link) {
            return link->remote == from && !(link->id != 0 && admitted.contains(link->id));
        };
        return static_cast<std::size_t>(std::count_if(links.begin(), links.end(), waiting));
    }

    void accepted(tcp::socket socket) {
        beast::error_code ec;
        const asio::ip::address from = socket.remote_endpoint(ec).address();
        bool refused = ec || links.size() >= kMaxServerConnections;
        if (!refused) {
            std::lock_guard lock(clientsMutex);
            refused = freeIdLocked() == 0 || waitingFromLocked(from) >= kWaitingPerAddress;
        }
        if (refused) {
            socket.close(ec);
            return;
        }
        auto link = std::make_shared<Link>(std::move(socket), *this);
        link->remote = from;
        links.insert(link);
        ++unsettled;
        link->accept();
    }

    bool opened(Link& link) override {
        std::chrono::milliseconds deadline{};
        {
            std::lock_guard lock(clientsMutex);
            const int32_t id = freeIdLocked();
            if (id == 0) return false;
            link.id = id;
            heldIds.insert(id);
            clients[id] = link.shared_from_this();
            deadline = joinDeadline;
        }
        auto timer = std::make_unique<asio::steady_timer>(loop.context(), deadline);
        timer->async_wait([this, id = link.id, weak = std::weak_ptr<Link>(link.shared_from_this())](beast::error_code ec) {
            const std::shared_ptr<Link> late = weak.lock();
            if (ec || !late || late->isEnded()) return;
            {
                std::lock_guard lock(clientsMutex);
                if (admitted.contains(id)) return;
            }
            late->close(websocket::close_code::policy_error, "didn't join in time");
        });
        joinTimers[link.id] = std::move(timer);
        queue.push(NetEventKind::Open, link.id, {});
        return true;
    }

    void message(Link& link, std::string text) override {
        queue.push(NetEventKind::Message, link.id, std::move(text));
    }

    void ended(Link& link, EndKind kind, std::string reason, bool wasOpen) override {
        links.erase(link.shared_from_this());
        --unsettled;
        if (!wasOpen) return;
        {
            std::lock_guard lock(clientsMutex);
            const auto found = clients.find(link.id);
            if (found != clients.end() && found->second.get() == &link) clients.erase(found);
            admitted.erase(link.id);
        }
        joinTimers.erase(link.id);
        if (kind == EndKind::Failed) {
            queue.push(NetEventKind::Error, link.id, std::move(reason));
            reason.clear();
        } else if (kind == EndKind::Behind) {
            reason = kBehind;
        }
        queue.push(NetEventKind::Close, link.id, std::move(reason));
    }

    void relayMessage(const std::string& text) {
        Diagnostics ignored;
        const std::optional<Json> parsed = parseJsonWithDiagnostics(text, ignored, "relay");
        if (!parsed || !parsed->is_object()) return;
        const Json& frame = *parsed;
        const auto type = frame.find("t");
        if (type == frame.end() || !type->is_string()) return;
        // Only an integer in range names a guest, so relay ids never reach the direct range or overflow.
        int32_t clientId = 0;
        if (const auto id = frame.find("id"); id != frame.end()) {
            if (id->is_number_unsigned()) {
                if (id->get<uint64_t>() <= static_cast<uint64_t>(kMaxRelayId))
                    clientId = kRelayIdBase + static_cast<int32_t>(id->get<uint64_t>());
            } else if (id->is_number_integer()) {
                const int64_t value = id->get<int64_t>();
                if (value >= 0 && value <= kMaxRelayId) clientId = kRelayIdBase + static_cast<int32_t>(value);
            }
        }
        const std::string& t = type->get_ref<const std::string&>();
        if (t == "code") {
            const auto code = frame.find("code");
            if (code == frame.end() || !code->is_string()) return;
            {
                std::lock_guard lock(clientsMutex);
                joinCode = code->get<std::string>();
            }
            queue.push(NetEventKind::JoinCode, 0, code->get<std::string>());
        } else if (clientId == 0) {
            return;
        } else if (t == "msg") {
            const auto d = frame.find("d");
            if (d == frame.end() || !d->is_string()) return;
            queue.push(NetEventKind::Message, clientId, d->get<std::string>());
        } else if (t == "open") {
            {
                std::lock_guard lock(clientsMutex);
                relayGuests.insert(clientId);
            }
            queue.push(NetEventKind::Open, clientId, {});
        } else if (t == "close") {
            {
                std::lock_guard lock(clientsMutex);
                relayGuests.erase(clientId);
                admitted.erase(clientId);
            }
            const auto why = frame.find("why");
            queue.push(NetEventKind::Close, clientId, why != frame.end() && why->is_string() ? why->get<std::string>() : "");
        }
    }

    void relayEnded(const std::string& reason) {
        std::set<int32_t> guests;
        {
            std::lock_guard lock(clientsMutex);
            guests.swap(relayGuests);
            for (const int32_t id : guests) admitted.erase(id);
            joinCode.clear();
        }
        for (const int32_t id : guests) queue.push(NetEventKind::Close, id, "the relay dropped");
        queue.push(NetEventKind::Error, 0, "relay: " + (reason.empty() ? std::string("closed") : reason));
        --unsettled;
    }

    // Under `clientsMutex`: the relay frame that hands `text` to one relay guest.
    Frame relayToLocked(int32_t clientId, const std::string& text) const {
        Json frame = Json::object();
        frame["t"] = "to";
        frame["id"] = clientId - kRelayIdBase;
        frame["d"] = text;
        return std::make_shared<const std::string>(dumpCompact(frame));
    }

    // Under `clientsMutex`. Returns the connection to drop when its queue overflowed.
    std::shared_ptr<Link> pushLocked(const std::shared_ptr<Link>& link, const Frame& frame) {
        return link->push(frame) == Link::Push::Behind ? link : nullptr;
    }

    void dropBehind(const std::vector<std::shared_ptr<Link>>& behind) {
        for (const std::shared_ptr<Link>& link : behind)
            loop.post([link] { link->drop(EndKind::Behind, std::string(kBehind)); });
    }

    // Closes the relay connection and the server's; waits for their close frames, then stops the thread.
    void shutDown() {
        if (loop.running()) {
            loop.runAndWait([this] {
                beast::error_code ignored;
                if (server) server->close(ignored);
                if (retry) retry->cancel();
                if (relay) relay->close(websocket::close_code::normal, "Normal closure");
                const std::set<std::shared_ptr<Link>> open = links;
                for (const std::shared_ptr<Link>& link : open) link->close(websocket::close_code::normal, "the host left");
            });
            waitUntil(unsettled, kCloseWait);
        }
        loop.stopThread();
        // The thread is gone: whatever did not finish in time ends here, still with its one last event.
        if (relay) relay->finishAfterStop(EndKind::Closed, {});
        const std::set<std::shared_ptr<Link>> left = links;
        for (const std::shared_ptr<Link>& link : left) link->finishAfterStop(EndKind::Closed, {});
        {
            std::lock_guard lock(clientsMutex);
            clients.clear();
        }
        joinTimers.clear();
        links.clear();
        relay.reset();
        retry.reset();
        server.reset();
        unsettled = 0;
        loop.halt();
    }
};

NetHost::NetHost() : impl(std::make_unique<Impl>()) {}
NetHost::~NetHost() { stop(); }
NetHost::NetHost(NetHost&&) noexcept = default;
NetHost& NetHost::operator=(NetHost&& other) noexcept {
    if (this != &other) {
        stop();
        impl = std::move(other.impl);
    }
    return *this;
}

std::optional<std::string> NetHost::start(int32_t port, const std::string& host) {
    if (!impl) impl = std::make_unique<Impl>();
    stop();
    impl->port = port;
    const auto fail = [&](const std::string& reason) -> std::optional<std::string> {
        impl->server.reset();
        return "can't listen on port " + std::to_string(port) + ": " + reason;
    };
    beast::error_code ec;
    const asio::ip::address_v4 address = asio::ip::make_address_v4(host, ec);
    if (ec) return fail(ec.message());
    if (port < 0 || port > 65535) return fail(asio::error::make_error_code(asio::error::invalid_argument).message());
    // Opened and bound here, on the game thread, so the caller learns a failure at once.
    impl->server = std::make_unique<tcp::acceptor>(impl->loop.context());
    tcp::acceptor& acceptor = *impl->server;
    if (acceptor.open(tcp::v4(), ec)) return fail(ec.message());
    // A port left in TIME_WAIT by an earlier run may be bound again; one another program listens on may not.
    if (acceptor.set_option(asio::socket_base::reuse_address(true), ec)) return fail(ec.message());
    if (acceptor.bind(tcp::endpoint(address, static_cast<uint16_t>(port)), ec)) return fail(ec.message());
    if (acceptor.listen(kListenBacklog, ec)) return fail(ec.message());
    impl->port = acceptor.local_endpoint(ec).port();
    impl->loop.run();
    impl->loop.post([host = impl.get()] {
        if (host->server) host->acceptNext();
    });
    return std::nullopt;
}

void NetHost::startRelay(const std::string& url) {
    if (!impl) impl = std::make_unique<Impl>();
    Impl& host = *impl;
    if (host.relay) {
        // Ended before the new one starts, so the old connection's last events come first.
        host.loop.runAndWait([&host] { host.relay->drop(EndKind::Closed, {}); });
        host.relay.reset();
    }
    host.relay = std::make_shared<Link>(host.loop.context(), host.relaySide);
    ++host.unsettled;
    host.loop.run();
    host.loop.post([link = host.relay, url] { link->connect(url); });
}

void NetHost::stop() {
    if (impl) impl->shutDown();
}

std::vector<NetEvent> NetHost::poll() {
    if (!impl) return {};
    std::vector<NetEvent> events = impl->queue.take();
    // The closes handed out last time have been dealt with by now: their ids may serve new connections.
    std::lock_guard lock(impl->clientsMutex);
    for (const int32_t id : impl->closesTaken) impl->heldIds.erase(id);
    impl->closesTaken.clear();
    for (const NetEvent& e : events)
        if (e.kind == NetEventKind::Close && e.clientId > 0 && e.clientId < kRelayIdBase) impl->closesTaken.push_back(e.clientId);
    return events;
}

void NetHost::send(int32_t clientId, const std::string& text) {
    if (!impl) return;
    Impl& host = *impl;
    std::vector<std::shared_ptr<Link>> behind;
    {
        std::lock_guard lock(host.clientsMutex);
        if (clientId < kRelayIdBase) {
            const auto found = host.clients.find(clientId);
            if (found == host.clients.end()) return;
            if (auto link = host.pushLocked(found->second, std::make_shared<const std::string>(text))) {
                host.clients.erase(found);
                behind.push_back(std::move(link));
            }
        } else {
            if (!host.relay || !host.relayGuests.contains(clientId)) return;
            if (auto link = host.pushLocked(host.relay, host.relayToLocked(clientId, text))) behind.push_back(std::move(link));
        }
    }
    host.dropBehind(behind);
}

void NetHost::broadcast(const std::string& text) {
    if (!impl) return;
    Impl& host = *impl;
    std::vector<std::shared_ptr<Link>> behind;
    {
        std::lock_guard lock(host.clientsMutex);
        // One buffer for every direct guest.
        const Frame frame = std::make_shared<const std::string>(text);
        for (auto it = host.clients.begin(); it != host.clients.end();) {
            if (!host.admitted.contains(it->first)) {
                ++it;
            } else if (auto link = host.pushLocked(it->second, frame)) {
                behind.push_back(std::move(link));
                it = host.clients.erase(it);
            } else {
                ++it;
            }
        }
        if (host.relay && !host.relayGuests.empty()) {
            // The relay's `all` also reaches the guests of the code that have not joined.
            const bool everyoneIn = std::all_of(host.relayGuests.begin(), host.relayGuests.end(),
                                                [&](int32_t id) { return host.admitted.contains(id); });
            std::vector<Frame> frames;
            if (everyoneIn) {
                Json all = Json::object();
                all["t"] = "all";
                all["d"] = text;
                frames.push_back(std::make_shared<const std::string>(dumpCompact(all)));
            } else {
                for (const int32_t id : host.relayGuests)
                    if (host.admitted.contains(id)) frames.push_back(host.relayToLocked(id, text));
            }
            for (const Frame& relayed : frames) {
                if (auto link = host.pushLocked(host.relay, relayed)) {
                    behind.push_back(std::move(link));
                    break;
                }
            }
        }
    }
    host.dropBehind(behind);
}

void NetHost::admit(int32_t clientId) {
    if (!impl) return;
    std::lock_guard lock(impl->clientsMutex);
    if (clientId < kRelayIdBase ? impl->clients.contains(clientId) : impl->relayGuests.contains(clientId))
        impl->admitted.insert(clientId);
}

std::string NetHost::joinCode() const {
    if (!impl) return {};
    std::lock_guard lock(impl->clientsMutex);
    return impl->joinCode;
}

int32_t NetHost::port() const { return impl ? impl->port : 0; }

void testing::setNextClientId(NetHost& host, int32_t next) {
    std::lock_guard lock(host.impl->clientsMutex);
    host.impl->idFloor = std::clamp(next, 1, kRelayIdBase);
}

void testing::setJoinDeadline(NetHost& host, int32_t milliseconds) {
    std::lock_guard lock(host.impl->clientsMutex);
    host.impl->joinDeadline = std::chrono::milliseconds(milliseconds);
}

// ---- Guest ----

struct NetClient::Impl final : LinkOwner {
    Loop loop;
    EventQueue queue;
    std::shared_ptr<Link> socket;
    std::string url;
    std::atomic<int> unsettled{0};

    bool opened(Link&) override {
        queue.push(NetEventKind::Open, 0, {});
        return true;
    }
    void message(Link&, std::string text) override { queue.push(NetEventKind::Message, 0, std::move(text)); }
    void ended(Link&, EndKind kind, std::string reason, bool) override {
        if (kind == EndKind::Closed)
            queue.push(NetEventKind::Close, 0, std::move(reason));
        else
            queue.push(NetEventKind::Error, 0, kind == EndKind::Behind ? std::string(kBehind) : std::move(reason));
        --unsettled;
    }

    void shutDown() {
        if (loop.running() && socket) {
            loop.runAndWait([this] { socket->close(websocket::close_code::normal, "Normal closure"); });
            waitUntil(unsettled, kCloseWait);
        }
        loop.stopThread();
        if (socket) socket->finishAfterStop(EndKind::Closed, {});
        socket.reset();
        unsettled = 0;
        loop.halt();
    }
};

NetClient::NetClient() : impl(std::make_unique<Impl>()) {}
NetClient::~NetClient() {
    if (impl) impl->shutDown();
}
NetClient::NetClient(NetClient&&) noexcept = default;
NetClient& NetClient::operator=(NetClient&& other) noexcept {
    if (this != &other) {
        if (impl) impl->shutDown();
        impl = std::move(other.impl);
    }
    return *this;
}

void NetClient::connect(const std::string& url) {
    if (!impl) impl = std::make_unique<Impl>();
    Impl& client = *impl;
    if (client.socket) {
        client.loop.runAndWait([&client] { client.socket->drop(EndKind::Failed, "replaced by a new connection"); });
        client.socket.reset();
    }
    client.url = url;
    client.socket = std::make_shared<Link>(client.loop.context(), client);
    ++client.unsettled;
    client.loop.run();
    client.loop.post([link = client.socket, url] { link->connect(url); });
}

std::vector<NetEvent> NetClient::poll() { return impl ? impl->queue.take() : std::vector<NetEvent>{}; }

void NetClient::send(const std::string& text) {
    if (!impl || !impl->socket) return;
    const std::shared_ptr<Link>& link = impl->socket;
    if (link->push(std::make_shared<const std::string>(text)) == Link::Push::Behind)
        impl->loop.post([link] { link->drop(EndKind::Behind, std::string(kBehind)); });
}

const std::string& NetClient::url() const {
    static const std::string none;
    return impl ? impl->url : none;
}

void NetClient::close() {
    if (!impl || !impl->socket || !impl->loop.running()) return;
    impl->loop.post([link = impl->socket] { link->close(websocket::close_code::normal, "Normal closure"); });
}

}  // namespace qm::net
