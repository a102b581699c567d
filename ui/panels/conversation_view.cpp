// The local player's conversation completed for the panel: the world's part of the view, what the settings
// and the other players add to it, and what the panel keeps between frames (the reply page, the
// typewriter); then the panel drawn and its page turn or skip kept. The session voices the line and acts on
// the reply picked.
#include <SDL.h>

#include <algorithm>

#include "content/content_db.h"
#include "render/widgets.h"
#include "sim/player_surroundings.h"
#include "sim/world.h"
#include "ui/panels/dialogue_view.h"
#include "ui/session_view.h"
#include "ui/settings.h"

namespace qm::game {

namespace {

// Replies take no input this long after a line finishes, so the click that ended it picks nothing.
constexpr uint64_t kFreshMs = 180;

}  // namespace

std::optional<DialogueView> conversationView(const SessionView& session, TalkPanelState& state,
                                             const Settings& settings) {
    const World& world = session.world;
    const ContentDB& content = session.content;
    if (!world.conversation || world.conversation->player != session.localPlayer) return std::nullopt;
    const Conversation& talk = *world.conversation;
    const std::optional<NpcTemplate> partner = talkPartnerTemplate(world, content);
    std::optional<DialogueView> built = buildReplyList(world, content, partner ? &*partner : nullptr);
    if (!built) return built;
    DialogueView& view = *built;
    const uint64_t now = session.nowMs();

    if (!settings.check_numbers)
        for (ReplyRow& row : view.replies)
            if (row.kind == ReplyKind::Check) row.tag = tagWithoutNumber(row.tag);
    view.atlas = session.atlas;
    view.time = static_cast<float>(static_cast<double>(now) / 1000.0);
    if (const Entity* me = localCharacter(world, session.localPlayer); me != nullptr && me->inventory)
        view.water = me->inventory->water;
    for (const auto& [slot, vote] : session.replyVotes) {
        if (slot == session.localPlayer || vote.node != talk.node) continue;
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
    if (pageKey == state.talkPageKey) {
        view.pageStart = state.talkPageStart;
    } else {
        state.talkPageKey = pageKey;
        state.talkPageStart = view.pageStart = 0;
    }
    const std::string lineKey = pageKey + "|" + view.text;
    if (lineKey != state.typewriterKey || now < state.typewriterStart) {
        state.typewriterKey = lineKey;
        state.typewriterStart = now;
        state.typewriterDone = 0;
    }
    const int32_t speedSetting = std::clamp(settings.text_speed, 0, 3);
    if (state.typewriterDone == 0) {
        const std::size_t shown = revealedLength(view.text, now - state.typewriterStart,
                                                 kTextSpeeds[static_cast<std::size_t>(speedSetting)]);
        if (shown < view.text.size()) view.revealed = shown;
        else state.typewriterDone = now;
    }
    view.fresh = speedSetting != 0 && state.typewriterDone != 0 && now - state.typewriterDone < kFreshMs;
    view.hint = std::string(SDL_GetKeyName(keyForAction(settings, KeyAction::History))) + ": what's been said";
    return built;
}

int32_t drawConversationView(const SessionView& session, TalkPanelState& state, const DialogueView& dialogue,
                             Canvas& canvas, const UiStyle& style, const UiInput& input, bool& skipped) {
    skipped = false;
    const int32_t result = drawTalkPanel(canvas, style, dialogue, input, &skipped);
    if (skipped) state.typewriterDone = session.nowMs();
    if (result <= -2) {
        state.talkPageStart = static_cast<std::size_t>(-2 - result);
        return -1;
    }
    if (result < 0 || static_cast<std::size_t>(result) >= dialogue.choiceIndex.size()) return -1;
    return dialogue.choiceIndex[static_cast<std::size_t>(result)];
}

}  // namespace qm::game
