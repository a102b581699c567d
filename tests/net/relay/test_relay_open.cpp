/*
 * Turns an accepted socket into a WebSocket peer: it reads the HTTP request, completes the
 * handshake from it, then announces the peer to the relay.
 */
#include "tests/net/relay/test_relay_impl.h"

#include <boost/beast/http/read.hpp>
#include <boost/beast/websocket.hpp>

namespace qm::net::testing {

void TestRelay::Impl::Peer::start() {
    relay_beast::http::async_read(ws.next_layer(), buffer, request,
                                  [self = shared_from_this()](relay_beast::error_code ec, std::size_t) {
                                      if (ec) return;
                                      self->ws.read_message_max(128 * 1024 * 1024);
                                      self->ws.async_accept(self->request, [self](relay_beast::error_code accepted) {
                                          if (accepted) return;
                                          // Announced before the first read starts, so the relay
                                          // knows the peer before any of its messages arrive.
                                          self->relay.arrived(self);
                                          self->readNext();
                                      });
                                  });
}

}  // namespace qm::net::testing
