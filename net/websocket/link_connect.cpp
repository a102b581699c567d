// The client side's opening: the address, the name lookup, the connection and the WebSocket handshake.
#include "net/websocket/link.h"

#include <algorithm>
#include <chrono>

#include <boost/asio/connect.hpp>
#include <boost/beast/websocket.hpp>

namespace qm::net::websocket_link {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kClientFrameLimit = 64 * 1024 * 1024;
// Twice 64 MiB is 128 MiB of queued bytes; the push that goes past it gets Behind.
constexpr std::size_t kClientBacklogLimit = 2 * kClientFrameLimit;
constexpr auto kClientConnectTimeout = 30s;
constexpr auto kClientIdleTimeout = 60s;

}  // namespace

std::optional<WsUrl> parseWsUrl(std::string_view url, std::string& why) {
    constexpr std::string_view scheme = "ws://";
    // Blanks and control bytes would end up in the upgrade request as text of their own (a CR LF as a header).
    const bool plain = std::all_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 128 up would be negative and fail the comparison; the
        // cast lets UTF-8 text through.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 33 && byte != 127;
    });
    if (plain && url.substr(0, 6) == "wss://") {
        why = "encrypted (wss://) addresses are not supported";
        return std::nullopt;
    }
    if (!plain || url.substr(0, scheme.size()) != scheme) {
        why = "not a ws:// address";
        return std::nullopt;
    }
    std::string_view rest = url.substr(scheme.size());
    const std::size_t end = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, end);
    WsUrl out;
    if (end != std::string_view::npos) {
        out.target = std::string(rest.substr(end));
        if (out.target[0] == '?') out.target.insert(0, "/");
    }
    std::string_view port;
    // An IPv6 address has colons of its own, so it must stand in brackets for the port to be told
    // apart. They are dropped here for the lookup, and `handshake` puts them back.
    if (!authority.empty() && authority[0] == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            why = "no host in the address";
            return std::nullopt;
        }
        out.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') {
                why = "bad port in the address";
                return std::nullopt;
            }
            port = after.substr(1);
            // A colon with nothing after it must not pass for an address without a port: the "?"
            // fails the digit check below.
            if (port.empty()) port = "?";
        }
    } else {
        // The first colon ends the host, so a bare "::1" is refused for its empty host and
        // "fe80::1" for the port ":1".
        const std::size_t colon = authority.find(':');
        out.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) port = authority.substr(colon + 1).empty() ? "?" : authority.substr(colon + 1);
    }
    if (out.host.empty()) {
        why = "no host in the address";
        return std::nullopt;
    }
    if (!port.empty()) {
        int value = 0;
        for (const char c : port) {
            // Checked before the next digit is added, so `value` never exceeds 655359 and a long
            // run of digits can't overflow it. "70000" leaves the loop as 70000 and is refused
            // below; "700000" is refused at its sixth digit.
            if (c < '0' || c > '9' || value > 65535) {
                value = -1;
                break;
            }
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) {
            why = "bad port in the address";
            return std::nullopt;
        }
        // Written back from the number, which drops leading zeros: "0080" becomes "80".
        out.port = std::to_string(value);
    }
    return out;
}

Link::Link(asio::io_context& io, LinkOwner& owner)
    : ws(io), executor(ws.get_executor()), owner(owner), resolver(std::in_place, io) {
    limits = {kClientFrameLimit, kClientBacklogLimit};
    // Beast fails the read of a message larger than this, which ends the link through
    // `finishFrom`.
    ws.read_message_max(limits.frame);
}

// The link must already be owned by a shared_ptr, because the handlers keep it alive through
// shared_from_this. A bad address ends it at once, so the owner can hear of the end before this
// call returns.
void Link::connect(const std::string& url) {
    std::string why;
    std::optional<WsUrl> parsed = parseWsUrl(url, why);
    if (!parsed) return finish(EndKind::Failed, why);
    target = std::move(*parsed);
    resolver->async_resolve(target.host, target.port,
                            [self = shared_from_this()](beast::error_code ec, tcp::resolver::results_type found) {
                                if (self->state == State::Ended) return;
                                if (ec) return self->finish(EndKind::Failed, ec.message());
                                self->connectTo(found);
                            });
}

void Link::connectTo(const tcp::resolver::results_type& found) {
    // One deadline covers the whole run of attempts, not each address by itself.
    beast::get_lowest_layer(ws).expires_after(kClientConnectTimeout);
    // Every resolved address in turn: "localhost" may give ::1 first to a host that listens on IPv4.
    beast::get_lowest_layer(ws).async_connect(
        found, [self = shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
            if (self->state == State::Ended) return;
            if (ec) return self->finish(EndKind::Failed, ec.message());
            self->handshake();
        });
}

void Link::handshake() {
    // The WebSocket stream keeps its own timeouts from here on; the socket's deadline, left
    // running, would cut off the opened connection.
    beast::get_lowest_layer(ws).expires_never();
    // Pings after half the idle time without traffic; a peer silent for the whole idle time is lost.
    ws.set_option(websocket::stream_base::timeout{kClientConnectTimeout, kClientIdleTimeout, true});
    const std::string hostHeader =
        (target.host.find(':') != std::string::npos ? "[" + target.host + "]" : target.host) + ":" + target.port;
    ws.async_handshake(hostHeader, target.target, [self = shared_from_this()](beast::error_code ec) {
        if (self->state == State::Ended) return;
        if (ec) return self->finish(EndKind::Failed, ec.message());
        self->becomeOpen();
    });
}

}  // namespace qm::net::websocket_link
