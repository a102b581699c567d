// Lockstep: the host's world is the only authority and moves one step per tick; every guest replays each
// step on its own copy and compares the tick, and every `kHashInterval` ticks the state hash, with the
// host's. A guest that drifts asks once for the whole world and takes it over.
//
// Guarantees:
// - A step is built on every host tick, also with no command, so guests receive exactly one per tick.
// - Commands reach a world only through `World::submit`, on the host and on the guest alike; a guest's
//   refused command goes back to that guest's connections alone and never changes the host's world.
// - A welcome or state replaces the guest's world only when it reads without an error and passes the
//   world's consistency check (and the welcome's slot, or the guest's slot for a state, is one of that
//   world's players); otherwise the guest's world stays exactly as it was.
// - One resync per drift: while out of sync, steps are still applied but no second request goes out until a
//   state has arrived.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/messages.h"
#include "net/session.h"
#include "sim/events.h"

namespace qm::net {

inline constexpr uint64_t kHashInterval = 30;

struct ClientFrame {
    int32_t clientId = 0;
    std::string text;
};

struct HostStep {
    std::vector<SimEvent> events;          // of the accepted commands in order, then of the tick
    std::vector<CommandCheck> refusals;    // the host's own refused commands
    std::vector<PendingCommand> accepted;  // in submission order
    uint64_t tick = 0;                     // the world's tick before the step: the commands belong to it
    std::string frame;                     // the step message for every guest
    std::vector<ClientFrame> replies;      // "rejected" for the guests whose commands were refused
};

struct GuestUpdate {
    std::vector<SimEvent> events;
    std::optional<std::string> failure;  // an unusable message or world, or the host's refusal
    std::string notice;                  // "Host: " and why a command was rejected
    std::string reply;                   // the resync request to send
    bool welcomed = false;
    bool outOfSync = false;              // after a step: the session is out of sync
    bool backInStep = false;             // a state replaced the world
    std::optional<ChatLine> chat;
    std::optional<Vote> vote;
};

// Takes every pending command, submits them in order, ticks once and builds the step; the guests' chat,
// suggestions and resyncs count towards the next step's bounds from here. Sends nothing.
HostStep hostStep(HostSession& session, World& world, const ContentDB& content);

// One frame from the host. May replace or advance the world and change the session's flags. Sends nothing.
GuestUpdate handleHostMessage(ClientSession& session, std::string_view text, World& world, const ContentDB& content);

}  // namespace qm::net
