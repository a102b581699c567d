/*
 * Keeps the guests' worlds equal to the host's by sending commands instead of whole worlds.
 * hostStep submits the queued commands, advances the tick and packs the accepted ones into a step
 * frame; handleHostMessage replays that frame on the guest's world in the same order and compares
 * the results. A mismatch marks the session out of sync and asks for a resync, and a state message
 * then replaces the world and clears the mark. Steps and states are ignored until a welcome has
 * given the guest a world and a slot.
 */
#include "net/lockstep.h"

#include "content/fields.h"
#include "content/json_text.h"
#include "content/shown_text.h"
#include "net/json_numbers.h"
#include "save/command_json.h"
#include "save/save_document.h"
#include "save/world_read.h"
#include "sim/state_hash.h"
#include "sim/world.h"
#include "sim/world_write.h"

namespace qm::net {

namespace {

constexpr const char* kUnreadableGame = "the host sent a game this version can't read";

void append(std::vector<SimEvent>& to, std::vector<SimEvent>&& more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The low byte of a JSON integer, as the host wrote a slot; nothing for any other value.
std::optional<uint8_t> lowByte(const Json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) return static_cast<uint8_t>(value.get<uint64_t>());
    // Going through uint64_t keeps the low byte of a negative number as well: -1 gives 255.
    return static_cast<uint8_t>(static_cast<uint64_t>(value.get<int64_t>()));
}

// The pointer refers into `message`, so it must not outlive it. Null means the member is missing.
const Json* member(const Json& message, const char* key) {
    const auto it = message.find(key);
    return it == message.end() ? nullptr : &*it;
}

// The host's world under "state", read into a fresh world; nothing unless it passes every check a save's
// load makes, so a broken or hostile world, or one on a map or with people this guest's content lacks,
// never reaches the guest's lists.
std::optional<World> readHostWorld(const Json& message, const ContentDB& content, const std::string& file) {
    const Json* state = member(message, "state");
    if (!state) return std::nullopt;
    World fresh;
    // These diagnostics stay local; the callers report kUnreadableGame instead of the details.
    Diagnostics diagnostics;
    const ReadContext context{&diagnostics, &file};
    readWorld(*state, fresh, context, "");
    if (checkWorldAfterReading(fresh, content, context, "")) return std::nullopt;
    return fresh;
}

std::string reasonOf(const Json& message) {
    const Json* reason = member(message, "reason");
    return reason && reason->is_string() ? reason->get<std::string>() : std::string();
}

// Follows hostStep's order: all commands, then the tick, then the comparison, because the host
// takes its tick and hash after advancing. A bad element marks the session out of sync but does
// not stop the step, so the world still advances.
void applyStep(ClientSession& session, const Json& message, World& world, const ContentDB& content,
               GuestUpdate& u) {
    if (const Json* commands = member(message, "commands")) {
        if (!commands->is_array()) session.outOfSync = true;
        for (const Json& element : commands->is_array() ? *commands : Json::array()) {
            const Json* command = element.is_object() ? member(element, "command") : nullptr;
            if (!command) {
                session.outOfSync = true;
                continue;
            }
            const Json* player = member(element, "player");
            const std::optional<uint8_t> slot = player ? lowByte(*player) : std::nullopt;
            if (!slot) continue;
            const std::optional<Command> read = commandFromJson(*command);
            if (!read) {
                session.outOfSync = true;
                continue;
            }
            CommandCheck check{true, ""};
            append(u.events, world.submit(content, *read, *slot, &check));
            // The host sends only commands its own world accepted, so a refusal here means the two
            // worlds differ.
            if (!check.ok) session.outOfSync = true;
        }
    }
    append(u.events, world.advanceTick(content));
    const Json* tick = member(message, "tick");
    if (!tick || !tick->is_number_unsigned() || tick->get<uint64_t>() != world.tick) session.outOfSync = true;
    // The hash is decimal text and is compared as text. It is present only on some ticks; the
    // other steps are checked by tick number and refused commands.
    if (const Json* hash = member(message, "hash")) {
        if (!hash->is_string() || hash->get_ref<const std::string&>() != std::to_string(stateHash(world)))
            session.outOfSync = true;
    }
    u.outOfSync = session.outOfSync;
    // outOfSync stays set until a state arrives, so without resyncAsked every later step would
    // send another request.
    if (session.outOfSync && !session.resyncAsked) {
        u.reply = resyncMessage();
        session.resyncAsked = true;
    }
}

}  // namespace

HostStep hostStep(HostSession& session, World& world, const ContentDB& content) {
    HostStep step;
    // Read before the advance, while the frame's "tick" is read after it.
    step.tick = world.tick;
    // Takes the whole queue, so each command gets one try and a refused one is not queued again.
    std::vector<PendingCommand> pending = std::move(session.pending);
    session.pending.clear();
    for (Peer& peer : session.peers) {
        // What a peer said and whether its resync was answered are counted per step, so both start
        // afresh here.
        peer.saidThisStep = 0;
        peer.resyncAnswered = false;
    }
    Json commands = Json::array();
    for (PendingCommand& p : pending) {
        CommandCheck check{true, ""};
        std::vector<SimEvent> events = world.submit(content, p.command, p.player, &check);
        if (check.ok) {
            Json entry = Json::object();
            entry["player"] = p.player;
            entry["command"] = commandToJson(p.command);
            commands.push_back(std::move(entry));
            append(step.events, std::move(events));
            // Moved last, since the entry above is built from p's player and command.
            step.accepted.push_back(std::move(p));
        } else if (p.player != 0) {
            // A guest's refusal goes only to the peers holding that slot. Slot 0 is the host's
            // own, so its refusals are returned in the step instead of being sent.
            Json rejected = Json::object();
            rejected["type"] = "rejected";
            rejected["reason"] = check.reason;
            const std::string text = dumpCompact(rejected);
            for (const Peer& peer : session.peers)
                if (peer.player == p.player) step.replies.push_back({peer.clientId, text});
        } else {
            step.refusals.push_back(std::move(check));
        }
    }
    append(step.events, world.advanceTick(content));
    Json frame = Json::object();
    frame["type"] = "step";
    frame["tick"] = world.tick;
    frame["commands"] = std::move(commands);
    // Taken after the advance, the same point at which a guest hashes its world.
    if (world.tick % kHashInterval == 0) frame["hash"] = std::to_string(stateHash(world));
    step.frame = dumpCompact(frame);
    return step;
}

GuestUpdate handleHostMessage(ClientSession& session, std::string_view text, World& world, const ContentDB& content) {
    GuestUpdate u;
    const std::optional<Json> parsed = parseMessage(text);
    if (!parsed) {
        u.failure = "bad message from the host";
        return u;
    }
    const Json& message = *parsed;
    // Relies on parseMessage letting through only objects with a text "type"; at and get_ref throw
    // on anything else.
    const std::string& type = message.at("type").get_ref<const std::string&>();

    if (type == "chat") {
        const Json* player = member(message, "player");
        const Json* said = member(message, "text");
        const std::optional<uint8_t> slot = player ? lowByte(*player) : std::nullopt;
        // A malformed chat line is dropped without a failure.
        if (!slot || !said || !said->is_string()) return u;
        std::string clean = sanitizeChat(said->get_ref<const std::string&>());
        if (!clean.empty()) u.chat = ChatLine{*slot, std::move(clean)};
    } else if (type == "welcome") {
        // The whole integer is checked before it becomes a slot, so 257 is not slot 1.
        const Json* player = member(message, "player");
        std::optional<World> fresh = readHostWorld(message, content, "welcome");
        std::optional<uint8_t> slot;
        // is_number_integer is also true for unsigned values, hence the separate branch for signed
        // ones. Both accept 0 to 3 only.
        if (player && player->is_number_unsigned() && player->get<uint64_t>() <= 3)
            slot = static_cast<uint8_t>(player->get<uint64_t>());
        else if (player && player->is_number_integer() && !player->is_number_unsigned() &&
                 player->get<int64_t>() >= 0 && player->get<int64_t>() <= 3)
            slot = static_cast<uint8_t>(player->get<int64_t>());
        // All checks come before the first assignment, so a refused welcome leaves the world and
        // session as they were.
        if (!fresh || !slot || !fresh->findPlayer(*slot)) {
            u.failure = kUnreadableGame;
            return u;
        }
        world = std::move(*fresh);
        world.prepareMap(content);
        session.player = *slot;
        session.welcomed = true;
        u.welcomed = true;
    } else if (type == "refused") {
        const std::string reason = reasonOf(message);
        u.failure = reason.empty() ? std::string("refused") : reason;
    } else if (type == "state") {
        if (!session.welcomed) return u;
        std::optional<World> fresh = readHostWorld(message, content, "state");
        // A world without this guest's slot would leave it playing nobody.
        if (!fresh || !fresh->findPlayer(session.player)) {
            u.failure = kUnreadableGame;
            return u;
        }
        world = std::move(*fresh);
        world.prepareMap(content);
        session.outOfSync = false;
        // Lets the next mismatch ask for a resync again.
        session.resyncAsked = false;
        u.backInStep = true;
    } else if (type == "vote") {
        const Json* player = member(message, "player");
        const Json* node = member(message, "node");
        const Json* choice = member(message, "choice");
        const std::optional<uint8_t> slot = player ? lowByte(*player) : std::nullopt;
        // A choice that doesn't fit is refused, not cut down: 4294967297 gives nothing, where its
        // low 32 bits would give 1.
        const std::optional<int32_t> picked = choice ? int32Value(*choice) : std::nullopt;
        if (!slot || !node || !node->is_string() || !picked) return u;
        u.vote = Vote{*slot, node->get<std::string>(), *picked};
    } else if (type == "step") {
        if (!session.welcomed) return u;
        applyStep(session, message, world, content, u);
    } else if (type == "rejected") {
        const std::string reason = reasonOf(message);
        u.notice = "Host: " + (reason.empty() ? std::string("no") : shownReason(reason));
    }
    // A type not handled above also ends here, with an empty update.
    return u;
}

}  // namespace qm::net
