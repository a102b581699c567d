// What host and guests say to each other: one JSON object per text frame, its kind under "type", written
// compact with the keys in a fixed order. The host's handling of a guest's frame lives here too; it only
// changes the session and the world it is handed and says what to send, so it runs and tests without a
// socket.
//
// Guarantees:
// - A guest never picks its own slot: its commands, suggestions and chat count for the slot the host gave
//   its connection; a connection that has not joined can only say hello.
// - Nothing a guest sends is applied here: commands wait in `pending` until the host's step submits them to
//   the world, which validates them. A guest's commands past `kCommandsPerStep` in one step are answered
//   "rejected" at once; its chat lines and suggestions past `kCommandsPerStep` in one step, and every
//   resync after the first in one step, are dropped. The host's log hears of each kind of flood once per
//   connection.
// - Frames that are not messages, or whose values have the wrong JSON types, are ignored without an answer
//   (a hello apart, which is always answered).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "sim/commands.h"

namespace qm {
using Json = nlohmann::ordered_json;
struct World;
struct ContentDB;
}  // namespace qm

namespace qm::net {

struct HostSession;

inline constexpr int32_t kProtocol = 1;
// Chat lines longer than this are cut, before blanks at either end are trimmed.
inline constexpr std::size_t kChatLimit = 160;

struct Vote {
    uint8_t player = 0;
    std::string node;
    int32_t choice = 0;
    bool operator==(const Vote&) const = default;
};

struct ChatLine {
    uint8_t player = 0;
    std::string text;
    bool operator==(const ChatLine&) const = default;
};

// The outcome of one guest frame; every part may be empty.
struct HostReply {
    std::string reply;      // for that connection only: welcome, refused, state or rejected
    std::string log;        // a line for the host's message log
    std::optional<Vote> vote;
    bool joined = false;    // a new player slot was added for this connection
    std::string broadcast;  // for every guest: vote or chat
    std::optional<ChatLine> chat;
};

// The frame as a message: a JSON object with a string "type"; nothing otherwise.
std::optional<Json> parseMessage(std::string_view text);

std::string helloMessage(const std::string& contentHash, const std::string& name);
std::string suggestMessage(int32_t choice);
std::string resyncMessage();
// Printable ASCII only, cut at `kChatLimit` bytes, then blanks trimmed at both ends.
std::string sanitizeChat(std::string_view text);
// Both are empty, and so send nothing, when the cleaned text is empty.
std::string guestChatMessage(std::string_view text);
std::string chatMessage(uint8_t player, std::string_view text);
std::string voteMessage(const Vote& vote);
// Sets the target's reply and log line for a refusal and hands back a copy.
HostReply refusedMessage(HostReply& target, const std::string& reason);
// {"type":"welcome","player":slot,"state":...} and {"type":"state","state":...}: the world as it is now.
std::string welcomeMessage(uint8_t player, const World& world);
std::string stateMessage(const World& world);

// One frame from that connection. May add a peer and a player slot (hello), queue a command, or answer with
// the world; sends nothing itself.
HostReply handleGuestMessage(HostSession& session, int32_t clientId, std::string_view text, World& world,
                             const ContentDB& content);

}  // namespace qm::net
