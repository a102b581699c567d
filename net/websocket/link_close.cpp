// A connection's end: the closing handshake, or an end at once, told to the owner exactly once.
#include "net/websocket/link.h"

#include <boost/beast/websocket.hpp>

namespace qm::net::websocket_link {

Link::~Link() = default;

void Link::close(websocket::close_code code, std::string_view reason) {
    // A repeated call does nothing, so one closing handshake is started at most.
    if (state == State::Ended || state == State::Closing) return;
    if (state != State::Open) return finish(EndKind::Failed, "closed before the connection opened");
    // From here `pump` starts no further write, so frames still queued stay unsent.
    state = State::Closing;
    {
        std::lock_guard lock(outMutex);
        accepting = false;
    }
    ws.async_close(websocket::close_reason(code, beast::string_view(reason.data(), reason.size())),
                   [self = shared_from_this()](beast::error_code ec) {
                       // The pending read may have ended the link first.
                       if (self->state == State::Ended) return;
                       if (ec) return self->finishFrom(ec);
                       self->finish(EndKind::Closed, self->peerReason());
                   });
}

std::string Link::peerReason() const { return std::string(ws.reason().reason.data(), ws.reason().reason.size()); }

void Link::finishFrom(beast::error_code ec) {
    if (ec == websocket::error::closed) return finish(EndKind::Closed, peerReason());
    finish(EndKind::Failed, ec.message());
}

void Link::finish(EndKind kind, std::string reason) {
    if (state == State::Ended) return;
    // Read before the state is overwritten, since the owner is told whether the link had been
    // open.
    const bool wasOpen = state == State::Open || state == State::Closing;
    state = State::Ended;
    {
        std::lock_guard lock(outMutex);
        accepting = false;
        // With a write in flight the queue is left alone: the write's handler takes its own frame
        // off the front and out of `backlog`.
        if (!writing) {
            out.clear();
            backlog = 0;
        }
    }
    if (resolver) resolver->cancel();
    // Pending operations now complete with an error, and their handlers return on seeing Ended.
    beast::get_lowest_layer(ws).close();
    owner.ended(*this, kind, std::move(reason), wasOpen);
}

}  // namespace qm::net::websocket_link
