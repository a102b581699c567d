/*
 * Runs one peer's traffic once its handshake is done: a read loop passes whole messages to the
 * relay, and queued frames go out one by one.
 */
#include "tests/net/relay/test_relay_impl.h"

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

namespace qm::net::testing {

namespace websocket = relay_beast::websocket;

void TestRelay::Impl::Peer::readNext() {
    ws.async_read(buffer, [self = shared_from_this()](relay_beast::error_code ec, std::size_t) {
        if (ec) {
            std::string why;
            if (ec == websocket::error::closed) why.assign(self->ws.reason().reason.data(), self->ws.reason().reason.size());
            return self->end(why);
        }
        std::string text = relay_beast::buffers_to_string(self->buffer.data());
        // The buffer is reused, so without this the next message would be appended to this one.
        self->buffer.consume(self->buffer.size());
        self->relay.received(self, text);
        self->readNext();
    });
}

void TestRelay::Impl::Peer::pump() {
    // A stream allows one write at a time; the completion handler calls back here for the next
    // frame.
    if (writing || out.empty() || ended) return;
    writing = true;
    ws.text(true);
    ws.async_write(relay_asio::buffer(out.front()), [self = shared_from_this()](relay_beast::error_code ec, std::size_t) {
        self->writing = false;
        // Popped only now, because the write was reading from this string.
        self->out.pop_front();
        if (ec) return self->end({});
        self->pump();
    });
}

void TestRelay::Impl::Peer::close(const std::string& reason) {
    if (closing || ended) return;
    closing = true;
    ws.async_close(websocket::close_reason(websocket::close_code::normal, relay_beast::string_view(reason)),
                   [self = shared_from_this()](relay_beast::error_code) {});
}

}  // namespace qm::net::testing
