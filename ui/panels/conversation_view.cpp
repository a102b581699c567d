// The local player's conversation in the overlay pass: the view built from the world, completed with what
// the session keeps between frames (the reply page, the typewriter, the mumbled voice, the co-op votes),
// drawn by the conversation panel, and the panel's result acted on: a reply becomes a choose_option command
// or starts the minigame it asks for, a skip finishes the line, "More..." turns the page.
#include <SDL.h>

#include <cstdio>

#include "app/game.h"
#include "audio/audio.h"
#include "render/widgets.h"
#include "rules/character_rules.h"
#include "sim/actor_rules.h"
#include "ui/panels/dialogue_view.h"

namespace qm::game {

namespace {

constexpr uint64_t kFreshMs = 180;

// A reply that asks for a minigame starts it; the task overlay sends the choice with the outcome.
void startReplyMinigame(Game& game, const DialogueChoice& choice, int32_t index) {
    int32_t modifier = 0;
    const Entity* me = localCharacter(game);
    if (choice.check && me != nullptr && me->sheet) {
        const int32_t value = !choice.check->skill.empty()
                                  ? bestPartySkill(game.world, game.content, *me->sheet, choice.check->skill)
                                  : effectiveAttribute(game.content, *me->sheet, choice.check->attribute);
        modifier = value - choice.check->value;
    }
    const uint64_t now = game.nowMs();
    game.minigame.emplace(choice.minigame, stripLeadingTag(choice.text), modifier, 3, now,
                          game.minigameWords(choice.minigame));
    game.pendingChoice = index;
    game.choiceHasCheck = choice.check.has_value();
    game.lockPick = false;
    game.leftButtonDown = false;
}

}  // namespace

void Game::drawConversationView(Canvas& canvas, const UiStyle& style, const UiInput& input) {
    if (!localPlayerTalking()) return;
    const Conversation& talk = *world.conversation;
    const std::optional<NpcTemplate> partner = talkPartnerTemplate(world, content);
    std::optional<DialogueView> built = buildReplyList(world, content, partner ? &*partner : nullptr);
    if (!built) return;
    DialogueView& view = *built;
    const uint64_t now = nowMs();

    if (!settings.check_numbers)
        for (ReplyRow& row : view.replies)
            if (row.kind == ReplyKind::Check) row.tag = tagWithoutNumber(row.tag);
    view.atlas = spriteAtlas(canvas);
    view.time = static_cast<float>(static_cast<double>(now) / 1000.0);
    if (const Entity* me = localCharacter(*this); me != nullptr && me->inventory) view.water = me->inventory->water;
    for (const auto& [slot, vote] : replyVotes) {
        if (slot == localPlayer || vote.node != talk.node) continue;
        for (std::size_t i = 0; i < view.choiceIndex.size(); ++i)
            if (view.choiceIndex[i] == vote.choice) {
                view.suggestion = static_cast<int32_t>(i);
                view.suggester = "P" + std::to_string(slot + 1);
            }
    }
    if (partner && !partner->faction.empty()) {
        const FactionDef* faction = content.findFaction(partner->faction);
        view.faction = faction != nullptr ? faction->name : partner->faction;
        if (const ReputationTier* tier = world.factionTier(content, partner->faction)) view.disposition = tier->name;
    }
    const std::string pageKey = talk.dialogue + ":" + talk.node + "#" + std::to_string(talk.chosen.size());
    if (pageKey == talkPageKey) {
        view.pageStart = talkPageStart;
    } else {
        talkPageKey = pageKey;
        talkPageStart = view.pageStart = 0;
    }
    const std::string lineKey = pageKey + "|" + view.text;
    if (lineKey != typewriterKey || now < typewriterStart) {
        typewriterKey = lineKey;
        typewriterStart = now;
        typewriterDone = 0;
    }
    const int32_t speedSetting = std::clamp(settings.text_speed, 0, 3);
    if (typewriterDone == 0) {
        const std::size_t shown =
            revealedLength(view.text, now - typewriterStart, kTextSpeeds[static_cast<std::size_t>(speedSetting)]);
        if (shown < view.text.size()) view.revealed = shown;
        else typewriterDone = now;
    }
    view.fresh = speedSetting != 0 && typewriterDone != 0 && now - typewriterDone < kFreshMs;
    view.hint = std::string(SDL_GetKeyName(keyForAction(settings, KeyAction::History))) + ": what's been said";
    if (partner && !view.narration)
        if (const MumbleVoice* voice = findMumbleVoice(*this, &*partner)) {
            const uint64_t revealed = view.revealed == kRevealWhole ? view.text.size() : view.revealed;
            const MumbleClip clip = nextMumble(mumbleState, typewriterKey, view.text, revealed, typewriterDone == 0,
                                               *voice, settings.mumble_pace, now);
            if (clip.valid && settings.mumbling) {
                if (audio != nullptr) audio->playMumble(clip.clip, clip.volume, clip.pitch, 0.0f);
                if (frozenClock) {
                    char pitch[32];
                    std::snprintf(pitch, sizeof pitch, "%.6f", static_cast<double>(clip.pitch));
                    soundLog.push_back({now, "mumble:" + clip.clip + "@" + pitch, clip.volume});
                }
            }
            view.mouth = mumbleState.mouthFrame(now);
            view.speaking = mumbleState.isSpeaking(now);
        }
    talkPanelDrawn = true;

    bool skip = false;
    const int32_t result = drawTalkPanel(canvas, style, view, input, &skip);
    if (skip) {
        typewriterDone = now;
        if (mumbleState.skipLine(now) && audio != nullptr) audio->stopMumble();
    }
    if (result <= -2) {
        talkPageStart = static_cast<std::size_t>(-2 - result);
        return;
    }
    if (result < 0 || static_cast<std::size_t>(result) >= view.choiceIndex.size()) return;
    playSound(content.config.sounds.choose, 0.45f, 0.0f);
    const int32_t index = view.choiceIndex[static_cast<std::size_t>(result)];
    const DialogueDoc* dialogue = content.findDialogue(talk.dialogue);
    const DialogueNode* node = dialogue != nullptr ? dialogue->findNode(talk.node) : nullptr;
    if (node != nullptr && index >= 0 && static_cast<std::size_t>(index) < node->choices.size() &&
        !node->choices[static_cast<std::size_t>(index)].minigame.empty()) {
        startReplyMinigame(*this, node->choices[static_cast<std::size_t>(index)], index);
        return;
    }
    const CommandCheck check = submitCommand(cmd::ChooseOption{index, std::nullopt}, localPlayer);
    if (!check.ok) logLine("Can't: " + check.reason + ".");
}

}  // namespace qm::game
