// Co-op in the game session: hosting, joining and leaving, the host's and the guest's part of each tick,
// chat, and every co-op line the players read. The messages and the step are net/'s; this file only sends
// what they produce and shows what they report.
#include <SDL.h>

#include "app/session/game_coop.h"
#include "app/session/game.h"
#include "content/shown_text.h"
#include "content/write/content_hash.h"
#include "net/lockstep.h"
#include "net/messages.h"
#include "net/relay.h"
#include "sim/player_surroundings.h"
#include "ui/text_fields.h"

namespace qm::game {

namespace {

// The vote sits under the player's slot, so a second vote from the same player replaces the first.
// The node is kept with the choice, which ties the vote to the talk node it was cast on.
void storeVote(Game& game, const net::Vote& vote) {
    game.talkFeed.replyVotes[vote.player] = ReplyVote{vote.node, vote.choice};
}

}  // namespace

// Handles one event from the host's poll. `hostSession` must be set, and nothing here drops it, so
// hostTick can run through a whole batch. Messages are judged by `net::handleGuestMessage`; this
// function only carries out its reply, in the order below.
void takeHostEvent(Game& game, const net::NetEvent& event) {
    net::HostSession& session = *game.coop.hostSession;
    switch (event.kind) {
        case net::NetEventKind::Message: {
            // Read before the message is handled, because handling it may give the client a slot.
            // Comparing the two states finds the one message that let it in, so `admit` runs once
            // for that entry and not on later messages.
            const bool wasIn = session.playerOf(event.clientId).has_value();
            const net::HostReply r =
                net::handleGuestMessage(session, event.clientId, event.text, game.world, game.content);
            if (!r.reply.empty()) session.host->send(event.clientId, r.reply);
            // After the welcome, so the first step it receives continues from the welcome's world.
            if (!wasIn && session.playerOf(event.clientId)) session.host->admit(event.clientId);
            if (!r.log.empty()) game.logLine(r.log);
            if (r.vote) storeVote(game, *r.vote);
            // hostTick drains events before it steps, so the join is logged at the tick the world
            // stands at before this round's step.
            if (r.joined && game.recording) game.commandLog.recordJoin(game.world.tick);
            // The hint shows for the first guest only; `disconnect` leaves the flag set, so
            // hosting again in this session does not repeat it.
            if (r.joined && !game.coop.chatHintShown) {
                game.logLine("Enter to say something.");
                game.coop.chatHintShown = true;
            }
            if (!r.broadcast.empty()) session.host->broadcast(r.broadcast);
            if (r.chat) game.showChat(r.chat->player, r.chat->text);
            break;
        }
        case net::NetEventKind::Close:
            // The slot has to be looked up before `forget`. A client that never got one leaves
            // without a line. Slots count from 0, so slot 1 is shown as "Player 2".
            if (const std::optional<uint8_t> slot = session.playerOf(event.clientId))
                game.logLine("Player " + std::to_string(*slot + 1) + " left.");
            session.forget(event.clientId);
            break;
        case net::NetEventKind::Error:
            // Only the relay's own failure is news: a guest's is followed by its Close.
            if (event.clientId == 0) {
                game.coop.hostJoinCode.clear();
                const std::string_view text = event.text;
                // Only the words after the last ": " are shown: "relay: connect: timed out" gives
                // "timed out". Text without that separator is shown whole.
                const size_t colon = text.rfind(": ");
                game.logLine("Relay: " + shownReason(colon == std::string_view::npos ? text : text.substr(colon + 2)));
            }
            break;
        case net::NetEventKind::JoinCode:
            // The relay's word, kept as it is shown: in the log, on the join code box and in the clipboard.
            game.coop.hostJoinCode = escapeControlBytes(event.text);
            game.logLine("Join code " + game.coop.hostJoinCode + ". Your friend picks JOIN and types it.");
            break;
        // A new connection has no slot yet; the work begins with the guest's first message.
        case net::NetEventKind::Open:
            break;
    }
}

// Returns false exactly when `clientSession` has been destroyed, here or through leaveCoop.
// `session` then dangles, so each such path returns at once and the caller must not touch the
// connection again.
bool takeGuestEvent(Game& game, const net::NetEvent& event) {
    net::ClientSession& session = *game.coop.clientSession;
    switch (event.kind) {
        case net::NetEventKind::Open:
            session.client->send(net::helloMessage(session.contentHash, "guest"));
            return true;
        case net::NetEventKind::Message: {
            // Both flags are taken before the handler can change them; the tests below look for a
            // change, not a state.
            const bool wasOutOfSync = session.outOfSync;
            const bool wasWelcomed = session.welcomed;
            const net::GuestUpdate u = net::handleHostMessage(session, event.text, game.world, game.content);
            if (u.welcomed) {
                // From here on, commands and chat belong to the slot the host gave, and
                // `localCharacter` below depends on it.
                game.coop.localPlayer = session.player;
                game.presentation.forgetAnimations();
                game.logLine("Joined as player " + std::to_string(session.player + 1) + ". Enter to say something.");
                const Entity* me = localCharacter(game.world, game.coop.localPlayer);
                if (me && me->sheet && me->sheet->level > 1)
                    game.logLine("You come in at level " + std::to_string(me->sheet->level) +
                                 ": skill points and perk picks are waiting (C).");
                // A newcomer without a past makes its character first.
                if (me && me->sheet && me->sheet->background.empty() && !game.content.config.backgrounds.empty()) {
                    game.resetCharacterCreation();
                    game.screen = Screen::CharacterCreation;
                }
            }
            // A guest already in has not failed to join: it has lost the game it was playing. Its world may
            // no longer be the host's, and nothing it does would count, so it leaves as if the host had gone.
            if (u.failure && wasWelcomed) {
                // The message is set first and leaveCoop is told to keep it; with false it would
                // be wiped before the menu shows.
                game.menus.menuMessage = "Lost the game: " + shownReason(*u.failure) + ".";
                SDL_Log("%s", game.menus.menuMessage.c_str());
                game.leaveCoop(true);
                return false;
            }
            // A failure before the welcome is only logged here. The session stays until a Close or
            // Error event ends it.
            if (u.failure) game.logLine("Can't join: " + shownReason(*u.failure));
            if (!u.notice.empty()) game.logLine(u.notice);
            // Logged on the change only, so a long spell out of sync gives one line.
            if (!wasOutOfSync && u.outOfSync) game.logLine("Out of sync with the host. Asking for the world again.");
            if (!u.reply.empty()) session.client->send(u.reply);
            if (u.chat) game.showChat(u.chat->player, u.chat->text);
            if (u.vote) storeVote(game, *u.vote);
            if (u.backInStep) {
                game.presentation.forgetAnimations();
                game.logLine("Back in step with the host.");
            }
            // Comes after both calls to `forgetAnimations`, since presenting events records new
            // animations that a later clearing would erase.
            game.presentEvents(u.events);
            return true;
        }
        case net::NetEventKind::Close:
        case net::NetEventKind::Error:
            // A welcomed guest was playing, so everything co-op left in the session is cleared by
            // leaveCoop. One still waiting has only its connection to drop.
            if (session.welcomed) {
                game.menus.menuMessage = event.text.empty() || event.text == "the host left"
                                       ? std::string("The host left the game.")
                                       : "Lost the host: " + shownReason(event.text) + ".";
                SDL_Log("%s", game.menus.menuMessage.c_str());
                game.leaveCoop(true);
            } else {
                // The text is cut before it is escaped, so no escape is split in half, though the
                // shown line may grow longer than the cut.
                game.menus.menuMessage =
                    event.text.empty() ? std::string("Couldn't join.")
                                       : "Couldn't join: " + escapeControlBytes(cutText(event.text, 56, 53)) + ".";
                SDL_Log("%s", game.menus.menuMessage.c_str());
                game.coop.clientSession.reset();
                game.screen = Screen::MainMenu;
            }
            return false;
        case net::NetEventKind::JoinCode:
            return true;
    }
    return true;
}

// Returns an error only if the port fails and no relay was given; with a relay, the port's failure
// is logged and hosting goes on. Success does not mean the relay has answered: its code arrives
// later as a JoinCode event in hostTick.
std::optional<std::string> Game::startHosting(int32_t port, const std::string& relayBase,
                                              const std::string& relayCode) {
    coop.clientSession.reset();
    coop.hostJoinCode.clear();
    coop.hostSession = std::make_unique<net::HostSession>();
    coop.hostSession->contentHash = computeContentHash(content);
    if (std::optional<std::string> error = coop.hostSession->host->start(port, "0.0.0.0")) {
        if (relayBase.empty()) {
            coop.hostSession.reset();
            return error;
        }
        logLine(*error + ". Over the internet only.");
    } else {
        logLine("Hosting on port " + std::to_string(port) + ".");
    }
    if (!relayBase.empty()) {
        // The address ends in "/host", or in "/host?code=AB12" when the code AB12 is handed in.
        coop.hostSession->host->startRelay(relayBase + "/host" + (relayCode.empty() ? "" : "?code=" + relayCode));
        logLine("Asking the relay for a join code...");
    }
    return std::nullopt;
}

// Only starts the connection. The outcome arrives through clientTick, and until the welcome
// submitCommand refuses every command.
void Game::joinGame(const std::string& url) {
    coop.hostSession.reset();
    coop.clientSession = std::make_unique<net::ClientSession>();
    coop.clientSession->contentHash = computeContentHash(content);
    coop.clientSession->client->connect(url);
    logLine("Connecting to " + escapeControlBytes(url) + "...");
}

// "off" gives an empty string, which startHosting takes as no relay; an empty setting gives the
// built-in address.
std::string Game::relayUrl() const {
    if (settings.relay_url == "off") return {};
    if (!settings.relay_url.empty()) return settings.relay_url;
    return std::string(net::kBuiltInRelayUrl);
}

// The world is left as it stands. `localPlayer` returns to 0, the first slot, and references into
// either session are invalid afterwards.
void Coop::disconnect() {
    hostSession.reset();
    clientSession.reset();
    hostJoinCode.clear();
    localPlayer = 0;
}

void Game::leaveCoop(bool keepMessage) {
    coop.disconnect();
    talkFeed.replyVotes.clear();
    // Panels are closed by their flags alone. With both sessions already gone, a command submitted
    // here would be applied to the leftover world as in a solo game.
    closePanels(panels, panelGroup(PanelGroup::LeavingCoop));
    sayLine.chatText.clear();
    popups.rangefinderTarget = 0;
    popups.openContainer.clear();
    popups.readerDoc.reset();
    papers.pendingRaises.clear();
    dayPapersDue = false;
    popups.levelUpNotice.reset();
    popups.levelUpPending = false;
    menus.pauseConfirm = false;
    if (!keepMessage) menus.menuMessage.clear();
    screen = Screen::MainMenu;
}

// One host tick: drain the network, step the world, log, send, then present. `hostSession` must be
// set.
void Game::hostTick() {
    for (const net::NetEvent& event : coop.hostSession->host->poll()) takeHostEvent(*this, event);
    net::HostSession& session = *coop.hostSession;
    // Guests' hellos were answered above, before this step: a welcome's world is the one the next step
    // continues from.
    net::HostStep step = net::hostStep(session, world, content);
    // submitCommand records nothing in co-op, so this is where commands enter the log, and only
    // the accepted ones, under the step's own tick.
    if (recording)
        for (const net::PendingCommand& p : step.accepted) commandLog.record(step.tick, p.player, p.command);
    for (const net::ClientFrame& reply : step.replies) session.host->send(reply.clientId, reply.text);
    session.host->broadcast(step.frame);
    // As a sentence, like the refusals a solo game shows.
    for (const CommandCheck& refused : step.refusals) logLine("Can't: " + refused.reason + ".");
    presentEvents(step.events);
}

// Stops at the first false, because the connection is gone by then; the rest of the batch is
// dropped.
void Game::clientTick() {
    // A guest never ticks its world by itself: it moves only with the host's steps.
    for (const net::NetEvent& event : coop.clientSession->client->poll())
        if (!takeGuestEvent(*this, event)) return;
}

// A guest still waiting for its welcome counts as 1, like a solo game.
int32_t Game::playerCount() const {
    if (coop.hostSession || (coop.clientSession && coop.clientSession->welcomed))
        return static_cast<int32_t>(world.players.size());
    return 1;
}

// The log line is written even if the slot is unknown; the bubble needs the slot's entity, and a
// new line replaces that entity's earlier bubble.
void Game::showChat(uint8_t player, const std::string& text) {
    logLine("P" + std::to_string(player + 1) + ": " + text);
    if (const Player* slot = world.findPlayer(player))
        presentation.speechBubbles[slot->entity] = SpeechBubble{text, world.tick, 0};
}

// The cleaned text is copied before the field is cleared. An empty line still closes the chat
// panel but sends nothing. The host shows its own line at once; a guest's is only sent, and shows
// here when a host message carries it as chat.
void Game::sendChat() {
    const std::string text = net::sanitizeChat(sayLine.chatText);
    closePanel(panels, PanelFlag::Chat);
    sayLine.chatText.clear();
    if (text.empty()) return;
    if (coop.hostSession) {
        coop.hostSession->host->broadcast(net::chatMessage(coop.localPlayer, text));
        showChat(coop.localPlayer, text);
    } else if (coop.clientSession) {
        coop.clientSession->client->send(net::guestChatMessage(text));
    }
}

// Goes through the chat field, so a half-typed line is lost and the chat panel closes.
void Game::say(const std::string& text) {
    sayLine.chatText = text;
    sendChat();
}

// A null or empty clipboard leaves the field and message alone. Otherwise the field is replaced,
// and `appendToField` decides what it takes: if nothing remains, the message says so, else any old
// message is cleared.
void Game::pasteJoinCode() {
    char* clip = SDL_GetClipboardText();
    if (clip == nullptr) return;
    // SDL's buffer belongs to the caller, so it is copied and then released with `SDL_free`.
    const std::string text = clip;
    SDL_free(clip);
    if (text.empty()) return;
    menus.joinText.clear();
    appendToField(TextField::JoinText, menus.joinText, text);
    menus.menuMessage = menus.joinText.empty() ? "Nothing in the clipboard looks like a code." : "";
}

}  // namespace qm::game
