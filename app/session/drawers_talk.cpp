// The session's side of the conversation and talk drawers: the forwards that hand each drawer the view, its
// state and a sink, the line's mumbled voice, the reply picked acted on, and the co-op vote sent.
#include <cstdio>

#include "app/session/game.h"
#include "app/session/session_sink.h"
#include "audio/audio.h"
#include "net/messages.h"
#include "net/session.h"
#include "net/transport.h"
#include "rules/character_rules.h"
#include "sim/actor_rules.h"
#include "sim/player_surroundings.h"
#include "ui/panels/dialogue_view.h"
#include "ui/panels/talk_views.h"

namespace qm::game {

namespace {

// A reply that asks for a minigame starts it; the task overlay sends the choice with the outcome.
void startReplyMinigame(Game& game, const DialogueChoice& choice, int32_t index) {
    // Stays 0 when the reply has no check, or when the local player has no character or no sheet
    // to measure.
    int32_t modifier = 0;
    const Entity* me = localCharacter(game.world, game.coop.localPlayer);
    if (choice.check && me != nullptr && me->sheet) {
        // A skill check counts the best skill in the party, while an attribute check looks at the
        // local character's own sheet alone. A named skill wins over the attribute.
        const int32_t value = !choice.check->skill.empty()
                                  ? bestPartySkill(game.world, game.content, *me->sheet, choice.check->skill)
                                  : effectiveAttribute(game.content, *me->sheet, choice.check->attribute);
        // The margin over the difficulty, which may be negative: a value of 45 against a check of
        // 40 gives 5, and 30 gives -10.
        modifier = value - choice.check->value;
    }
    game.popups.task.minigame.emplace(choice.minigame, stripLeadingTag(choice.text), modifier, 3, game.minigameSeed(),
                          game.minigameWords(choice.minigame));
    // The reply is only remembered here, not submitted. The index refers to the current node's
    // choices.
    game.popups.task.pendingChoice = index;
    // Kept apart from the modifier, since a modifier of 0 can mean either no check or a check met
    // exactly.
    game.popups.task.choiceHasCheck = choice.check.has_value();
    // The task state is shared with other jobs, so what an earlier one left in these flags is
    // cleared.
    game.popups.task.lockPick = false;
    game.popups.task.leftButtonDown = false;
}

// The partner's voice for the line as far as it is typed; a capture run logs each clip with its pitch.
void voiceTheLine(Game& game, DialogueView& view, uint64_t now) {
    const std::optional<NpcTemplate> partner = talkPartnerTemplate(game.world, game.content);
    if (!partner || view.narration) return;
    const MumbleVoice* voice = findMumbleVoice(game, &*partner);
    if (voice == nullptr) return;
    const TalkPanelState& talk = game.talkPanel;
    // kRevealWhole is a marker, not a count, so it is turned into the full text size before
    // nextMumble compares progress.
    const uint64_t revealed = view.revealed == kRevealWhole ? view.text.size() : view.revealed;
    // Asked for even with mumbling switched off, so mumbleState keeps pace with the text and the
    // mouth can still move. The setting holds back only the sound and its log entry.
    const MumbleClip clip = nextMumble(game.presentation.mumbleState, talk.typewriterKey, view.text, revealed,
                                       talk.typewriterDone == 0, *voice, game.settings.mumble_pace, now);
    if (clip.valid && game.settings.mumbling) {
        if (game.audio != nullptr) game.audio->playMumble(clip.clip, clip.volume, clip.pitch, 0.0f);
        if (game.capture.frozenClock) {
            char pitch[32];
            std::snprintf(pitch, sizeof pitch, "%.6f", static_cast<double>(clip.pitch));
            game.capture.soundLog.push_back({now, "mumble:" + clip.clip + "@" + pitch, clip.volume});
        }
    }
    // Written back into the view, which is why the voice has to run before the view is drawn.
    view.mouth = game.presentation.mumbleState.mouthFrame(now);
    view.speaking = game.presentation.mumbleState.isSpeaking(now);
}

}  // namespace

// Builds the dialogue view, gives it its voice and mouth, draws it, and then acts on the reply the
// drawer reports. Without a dialogue to show it returns before talkPanelDrawn is set.
void Game::drawConversationView(Canvas& canvas, const UiStyle& style, const UiInput& input) {
    const SessionView& view = frameView(canvas);
    std::optional<DialogueView> dialogue = game::conversationView(view, talkPanel, settings);
    if (!dialogue) return;
    const uint64_t now = view.nowMs();
    voiceTheLine(*this, *dialogue, now);
    presentation.talkPanelDrawn = true;

    bool skipped = false;
    const int32_t index = game::drawConversationView(view, talkPanel, *dialogue, canvas, style, input, skipped);
    // skipLine comes before the audio test so that the mumble state moves on even in a silent
    // session. The engine is stopped only when skipLine says so.
    if (skipped && presentation.mumbleState.skipLine(now) && audio != nullptr) audio->stopMumble();
    // A negative index means no reply was picked in this frame.
    if (index < 0) return;
    playSound(content.config.sounds.choose, 0.45f, 0.0f);
    const Conversation& talk = *world.conversation;
    const DialogueDoc* doc = content.findDialogue(talk.dialogue);
    const DialogueNode* node = doc != nullptr ? doc->findNode(talk.node) : nullptr;
    // A missing document or node, or an index past the choices, falls through to submitCommand,
    // whose refusal then reaches the log with its reason.
    if (node != nullptr && static_cast<std::size_t>(index) < node->choices.size() &&
        !node->choices[static_cast<std::size_t>(index)].minigame.empty()) {
        startReplyMinigame(*this, node->choices[static_cast<std::size_t>(index)], index);
        // Submitting now as well would answer the conversation before the minigame has an outcome.
        return;
    }
    const CommandCheck check = submitCommand(cmd::ChooseOption{index, std::nullopt}, coop.localPlayer);
    if (!check.ok) logLine("Can't: " + check.reason + ".");
}

void Game::drawTalkHistory(Canvas& c, const UiStyle& s, const UiInput& i) {
    GamePanelSink sink(*this);
    game::drawTalkHistory(frameView(c), historyPanel, c, s, i, sink);
}

void Game::drawDayPapers(Canvas& c, const UiStyle& s, const UiInput& i) {
    GamePanelSink sink(*this);
    game::drawDayPapers(frameView(c), dayPapers, c, s, i, sink);
}

void Game::drawTalkWatch(Canvas& c, const UiStyle& s, const UiInput& i) {
    GamePanelSink sink(*this);
    talkWatch.talkWatchRect = game::drawTalkWatch(frameView(c), talkWatch, c, s, i, sink);
}

void Game::voteReply(int32_t choice) {
    // Votes come from players who watch: the one who is talking picks a reply instead, and without
    // a conversation there is nothing to vote on.
    if (!world.conversation || localPlayerTalking()) return;
    playSound(content.config.sounds.choose, 0.35f, 0.0f);
    if (coop.clientSession) {
        // A client only sends its suggestion and records nothing here. In a solo game neither
        // branch runs.
        coop.clientSession->client->send(net::suggestMessage(choice));
    } else if (coop.hostSession) {
        // The vote carries the node it was cast on, so it can be told from a vote on another line
        // of the talk.
        const net::Vote vote{coop.localPlayer, world.conversation->node, choice};
        // Keyed by player, so a change of mind replaces the earlier vote: choosing 0 and then 2
        // leaves just 2. The host stores its own vote directly, then tells the others.
        talkFeed.replyVotes[coop.localPlayer] = {vote.node, vote.choice};
        coop.hostSession->host->broadcast(net::voteMessage(vote));
    }
}

}  // namespace qm::game
