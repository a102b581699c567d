/*
 * Builds the JSON frames that host and guests exchange and decides what the host does with one
 * guest frame. A frame goes through `parseMessage`, then `handleGuestMessage` looks up the
 * connection's slot in the session and branches on the type. Its answer is gathered in a
 * `HostReply`, which the caller has to deliver. The limits per step rest on state kept in the
 * session between calls: the `pending` queue and the counters and flags of each `Peer`. A hello
 * has to succeed before the other kinds have an effect, since they need the slot it assigns.
 */
#include "net/messages.h"

#include <algorithm>

#include "content/json_text.h"
#include "net/json_numbers.h"
#include "net/session.h"
#include "save/command_json.h"
#include "sim/world.h"
#include "sim/world_write.h"

namespace qm::net {

namespace {

// `Json` keeps insertion order, so setting "type" here makes it the first key of every frame built
// on this.
Json typed(const char* type) {
    Json message = Json::object();
    message["type"] = type;
    return message;
}

// The hello's version check: any JSON number equal to ours, so 1.0 passes and true does not.
bool sameProtocol(const Json& message) {
    const auto it = message.find("protocol");
    return it != message.end() && it->is_number() && *it == kProtocol;
}

bool sameContent(const Json& message, const std::string& contentHash) {
    const auto it = message.find("content");
    // The string test has to come before `get_ref`, which throws on another JSON type; a missing
    // or non-string hash counts as different content.
    return it != message.end() && it->is_string() && it->get_ref<const std::string&>() == contentHash;
}

// The first slot besides the host's that no connection plays: a guest who left, or a slot of a loaded game.
std::optional<uint8_t> orphanedSlot(const HostSession& session, const World& world) {
    // With slots 0, 1 and 2 in the world and one peer playing 1, slot 0 is skipped as the host's,
    // 1 is held, and 2 is returned.
    for (const Player& slot : world.players) {
        if (slot.id == 0) continue;
        bool held = false;
        for (const Peer& peer : session.peers) held |= peer.player == slot.id;
        if (!held) return slot.id;
    }
    return std::nullopt;
}

// Slots count from 0 and names from 1, so slot 0 reads "Player 1".
std::string playerName(uint8_t slot) { return "Player " + std::to_string(static_cast<int>(slot) + 1); }

// The first peer on that connection; the caller knows it has joined.
Peer* peerOf(HostSession& session, int32_t clientId) {
    return &*std::find_if(session.peers.begin(), session.peers.end(),
                          [clientId](const Peer& peer) { return peer.clientId == clientId; });
}

// Counts one chat line or suggestion of a joined connection against its bound for this step; past the
// bound it is dropped, and the first time the host's log says so.
bool mayTalk(HostSession& session, int32_t clientId, HostReply& r) {
    Peer& peer = *peerOf(session, clientId);
    // With a bound of 100, the 100th line finds a count of 99 and passes; the 101st finds 100 and
    // is dropped. Chat and suggestions share this count.
    if (peer.saidThisStep < kCommandsPerStep) {
        ++peer.saidThisStep;
        return true;
    }
    if (!peer.talkFloodLogged) {
        peer.talkFloodLogged = true;
        r.log = playerName(peer.player) + " sent more than " + std::to_string(kCommandsPerStep) +
                " chat lines and suggestions in one step; the rest were dropped.";
    }
    return false;
}

}  // namespace

std::optional<Json> parseMessage(std::string_view text) {
    // Parse errors are discarded: to the caller a malformed frame is simply no message.
    Diagnostics ignored;
    std::optional<Json> value = parseJsonWithDiagnostics(text, ignored, "message");
    if (!value || !value->is_object()) return std::nullopt;
    const auto type = value->find("type");
    if (type == value->end() || !type->is_string()) return std::nullopt;
    return value;
}

std::string helloMessage(const std::string& contentHash, const std::string& name) {
    Json message = typed("hello");
    message["protocol"] = kProtocol;
    message["content"] = contentHash;
    message["name"] = name;
    return dumpCompact(message);
}

std::string suggestMessage(int32_t choice) {
    Json message = typed("suggest");
    message["choice"] = choice;
    return dumpCompact(message);
}

std::string resyncMessage() { return dumpCompact(typed("resync")); }

std::string sanitizeChat(std::string_view text) {
    std::string out;
    out.reserve(std::min(text.size(), kChatLimit));
    for (const char c : text) {
        // The limit counts bytes kept, not bytes read, so dropped control characters and non-ASCII
        // bytes use up none of it.
        if (out.size() >= kChatLimit) break;
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte <= 126) out.push_back(c);
    }
    // For "  hi" the first non-blank is at 2 and the last at 3, giving a length of 2. Text of
    // blanks alone has no first position and comes back empty.
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const size_t last = out.find_last_not_of(' ');
    return out.substr(first, last - first + 1);
}

std::string guestChatMessage(std::string_view text) {
    const std::string clean = sanitizeChat(text);
    if (clean.empty()) return {};
    Json message = typed("chat");
    message["text"] = clean;
    return dumpCompact(message);
}

std::string chatMessage(uint8_t player, std::string_view text) {
    const std::string clean = sanitizeChat(text);
    if (clean.empty()) return {};
    Json message = typed("chat");
    message["player"] = player;
    message["text"] = clean;
    return dumpCompact(message);
}

std::string voteMessage(const Vote& vote) {
    Json message = typed("vote");
    message["player"] = vote.player;
    message["node"] = vote.node;
    message["choice"] = vote.choice;
    return dumpCompact(message);
}

HostReply refusedMessage(HostReply& target, const std::string& reason) {
    Json message = typed("refused");
    message["reason"] = reason;
    target.reply = dumpCompact(message);
    target.log = "A player couldn't join: " + reason;
    return target;
}

std::string welcomeMessage(uint8_t player, const World& world) {
    Json message = typed("welcome");
    message["player"] = player;
    message["state"] = writeWorld(world);
    return dumpCompact(message);
}

std::string stateMessage(const World& world) {
    Json message = typed("state");
    message["state"] = writeWorld(world);
    return dumpCompact(message);
}

HostReply handleGuestMessage(HostSession& session, int32_t clientId, std::string_view text, World& world,
                             const ContentDB& content) {
    HostReply r;
    const std::optional<Json> message = parseMessage(text);
    if (!message) return r;
    // `parseMessage` has checked that "type" is a string, so neither call can throw; the reference
    // stays valid as long as `message` lives.
    const std::string& type = message->at("type").get_ref<const std::string&>();
    const std::optional<uint8_t> joinedAs = session.playerOf(clientId);

    if (type == "hello") {
        // A joined connection keeps the slot it has; another hello must not claim a second one.
        if (joinedAs) return r;
        if (!sameProtocol(*message))
            return refusedMessage(r, "different game version (protocol " + std::to_string(kProtocol) + " here)");
        if (!sameContent(*message, session.contentHash)) return refusedMessage(r, "different game data");
        // Free slots are reused before one is added, so a returning guest finds a player already
        // in the world and `joined` stays false.
        if (const std::optional<uint8_t> back = orphanedSlot(session, world)) {
            session.peers.push_back({clientId, *back});
            r.reply = welcomeMessage(*back, world);
            r.log = playerName(*back) + " is back.";
            return r;
        }
        const std::optional<uint8_t> added = world.addPlayer(content);
        if (!added) return refusedMessage(r, "the game is full");
        session.peers.push_back({clientId, *added});
        // Written after `addPlayer`, so the world sent already contains the guest's own slot.
        r.reply = welcomeMessage(*added, world);
        r.log = playerName(*added) + " joined.";
        r.joined = true;
        return r;
    }
    if (!joinedAs) return r;
    const uint8_t p = *joinedAs;

    if (type == "command") {
        const auto it = message->find("command");
        if (it == message->end()) return r;
        // The queue is shared by all players, so only this slot's entries count and one guest's
        // flood leaves the others' allowance alone.
        const auto queued = std::count_if(session.pending.begin(), session.pending.end(),
                                          [p](const PendingCommand& c) { return c.player == p; });
        if (static_cast<std::size_t>(queued) >= kCommandsPerStep) {
            Json rejected = typed("rejected");
            rejected["reason"] = "too many orders at once";
            r.reply = dumpCompact(rejected);
            // Every command past the bound is answered, but `floodLogged` lets the log line
            // through only once per connection.
            for (Peer& peer : session.peers) {
                if (peer.clientId != clientId || peer.floodLogged) continue;
                peer.floodLogged = true;
                r.log = playerName(p) + " sent more than " + std::to_string(kCommandsPerStep) +
                        " orders in one step; the rest were refused.";
            }
            return r;
        }
        // The slot comes from the session, not from the frame. A command that can't be read is
        // dropped without an answer.
        if (std::optional<Command> command = commandFromJson(*it)) session.pending.push_back({p, std::move(*command)});
    } else if (type == "suggest") {
        const std::optional<int32_t> choice = int32Of(*message, "choice");
        // Tested before `mayTalk`, so a suggestion with no conversation open, or from the player
        // holding it, doesn't use up the allowance.
        if (!choice || !world.conversation || world.conversation->player == p) return r;
        if (!mayTalk(session, clientId, r)) return r;
        // The node is taken from the host's world; the guest supplies only the choice.
        r.vote = Vote{p, world.conversation->node, *choice};
        r.broadcast = voteMessage(*r.vote);
    } else if (type == "chat") {
        const auto it = message->find("text");
        if (it == message->end() || !it->is_string()) return r;
        const std::string said = chatMessage(p, it->get_ref<const std::string&>());
        if (said.empty() || !mayTalk(session, clientId, r)) return r;
        r.broadcast = said;
        // Cleaned the same way as the broadcast text, so the host's own line matches what the
        // guests receive.
        r.chat = ChatLine{p, sanitizeChat(it->get_ref<const std::string&>())};
    } else if (type == "resync") {
        Peer* peer = peerOf(session, clientId);
        if (peer->resyncAnswered) {
            if (!peer->resyncFloodLogged) {
                peer->resyncFloodLogged = true;
                r.log = playerName(p) + " asked for the world more than once in one step; it was sent once.";
            }
            return r;
        }
        // Set before answering, so a further resync in the same step doesn't serialize the whole
        // world again.
        peer->resyncAnswered = true;
        r.reply = stateMessage(world);
        r.log = playerName(p) + " was out of sync; sent them the world again.";
    }
    return r;
}

}  // namespace qm::net
