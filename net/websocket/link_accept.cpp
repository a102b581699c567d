// The server side's opening: the WebSocket handshake of a connection the host accepted.
#include "net/websocket/link.h"

#include <chrono>

#include <boost/beast/websocket.hpp>

namespace qm::net::websocket_link {
namespace {

using namespace std::chrono_literals;

// Guests send small frames (hello, commands, chat); only host-to-guest frames (welcome, state) are big.
constexpr std::size_t kServerFrameLimit = 1024 * 1024;
constexpr std::size_t kServerBacklogLimit = 32 * kServerFrameLimit;
constexpr auto kServerHandshakeTimeout = 3s;

}  // namespace

Link::Link(tcp::socket socket, LinkOwner& owner) : ws(std::move(socket)), executor(ws.get_executor()), owner(owner) {
    limits = {kServerFrameLimit, kServerBacklogLimit};
    ws.set_option(websocket::stream_base::timeout{kServerHandshakeTimeout, websocket::stream_base::none(), false});
    ws.read_message_max(limits.frame);
}

void Link::accept() {
    state = State::Starting;
    ws.async_accept([self = shared_from_this()](beast::error_code ec) {
        if (self->state == State::Ended) return;
        if (ec) return self->finish(EndKind::Failed, ec.message());
        self->becomeOpen();
    });
}

}  // namespace qm::net::websocket_link
