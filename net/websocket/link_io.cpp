// An open connection's traffic: the frames read from the peer and the queue of frames written to it.
#include "net/websocket/link.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

namespace qm::net::websocket_link {

void Link::becomeOpen() {
    // Frames are taken from here on: the game may send as soon as it sees the Open.
    {
        std::lock_guard lock(outMutex);
        accepting = true;
    }
    if (!owner.opened(*this)) return finish(EndKind::Failed, {});  // never open: its end tells no one
    state = State::Open;
    ws.text(true);
    readNext();
}

void Link::readNext() {
    ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (self->state == State::Ended) return;
        if (ec) return self->finishFrom(ec);
        std::string text = beast::buffers_to_string(self->buffer.data());
        self->buffer.consume(self->buffer.size());
        self->owner.message(*self, std::move(text));
        self->readNext();
    });
}

Link::Push Link::push(Frame frame) {
    std::lock_guard lock(outMutex);
    if (!accepting) return Push::Gone;
    backlog += frame->size();
    out.push_back(std::move(frame));
    if (backlog > limits.backlog) {
        accepting = false;
        return Push::Behind;
    }
    if (!writing && !pumpPosted) {
        pumpPosted = true;
        asio::post(executor, [self = shared_from_this()] { self->pump(); });
    }
    return Push::Queued;
}

void Link::pump() {
    Frame next;
    {
        std::lock_guard lock(outMutex);
        pumpPosted = false;
        if (writing || out.empty() || state != State::Open) return;
        writing = true;
        next = out.front();
    }
    ws.async_write(asio::buffer(*next), [self = shared_from_this(), next](beast::error_code ec, std::size_t) {
        {
            std::lock_guard lock(self->outMutex);
            self->writing = false;
            if (!self->out.empty() && self->out.front() == next) {
                self->backlog -= next->size();
                self->out.pop_front();
            }
        }
        if (self->state == State::Ended) return;
        if (ec) return self->finishFrom(ec);
        self->pump();
    });
}

}  // namespace qm::net::websocket_link
