// Conversations: one at a time in the whole world, also in co-op. A conversation moves from node to node;
// every query the panel and the reply validator ask answers empty (never fails) when the conversation,
// its dialogue or its node is gone.
#include <algorithm>
#include <string>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "sim/actor_rules.h"
#include "sim/variables.h"
#include "sim/world.h"

namespace qm {

namespace {

// Looks the node up by its ids on every call, so no pointer into the content is kept between
// calls. A non-null result also proves that a conversation is running, which callers rely on when
// they dereference it.
const DialogueNode* currentNode(const World& world, const ContentDB& content) {
    if (!world.conversation) return nullptr;
    const DialogueDoc* doc = content.findDialogue(world.conversation->dialogue);
    return doc ? doc->findNode(world.conversation->node) : nullptr;
}

// Choice 2 of node "gate" in dialogue "talk" gives "talk:gate#2". The index is the position in the
// node's own list, not in the sorted list on screen, so the key stays the same when other replies
// appear or vanish.
std::string replyKey(const Conversation& c, int32_t choiceIndex) {
    return c.dialogue + ":" + c.node + "#" + std::to_string(choiceIndex);
}

}  // namespace

// Looks through nested all and any groups at every depth; one mention anywhere is enough.
bool mentionsItemOrQuest(const Condition& condition) {
    if (!condition.quest.empty() || !condition.item.empty()) return true;
    return std::any_of(condition.all.begin(), condition.all.end(), mentionsItemOrQuest) ||
           std::any_of(condition.any.begin(), condition.any.end(), mentionsItemOrQuest);
}

// Refuses, without an event, when the dialogue or player is unknown or another conversation is
// running.
bool World::startConversation(const ContentDB& content, uint8_t player, uint32_t npcEntity,
                              const std::string& dialogue, std::vector<SimEvent>& events) {
    const DialogueDoc* doc = content.findDialogue(dialogue);
    const Player* slot = findPlayer(player);
    if (!doc || !slot || conversation) return false;
    const uint32_t speaker = slot->entity;
    conversation = Conversation{player, npcEntity, doc->id, "", {}, false, ""};
    // Without an entity or template the id stays empty, and closeConversation then records nobody
    // as met.
    if (const Entity* npc = findEntity(npcEntity))
        if (std::optional<NpcTemplate> t = npcTemplateOf(content, *npc)) conversation->with = t->id;
    // Sent before the first node is entered, because a missing start node closes the conversation
    // at once and the end must follow the start. The call still returns true in that case.
    events.push_back(ev::ConversationStarted{player, static_cast<int32_t>(npcEntity)});
    enterNode(content, *doc, doc->start, speaker, events);
    return true;
}

void World::enterNode(const ContentDB& content, const DialogueDoc& dialogue, const std::string& nodeId,
                      uint32_t entity, std::vector<SimEvent>& events) {
    const DialogueNode* node = nodeId.empty() ? nullptr : dialogue.findNode(nodeId);
    // A reply that leads nowhere ends the talk.
    if (!node) {
        closeConversation(events);
        return;
    }
    // Set before the effects run, so anything they trigger already sees the new node.
    if (conversation) conversation->node = nodeId;
    const Effects effects = payDialogueXpOnce(node->effects, dialogue.id + ":" + nodeId, entity);
    applyEffects(content, effects, entity, events);
}

// Does nothing when no conversation is running, so a second call sends no second end event.
void World::closeConversation(std::vector<SimEvent>& events) {
    if (!conversation) return;
    const std::string& with = conversation->with;
    if (!with.empty()) {
        // met is kept sorted and without duplicates; inserting at the lower bound preserves both.
        auto it = std::lower_bound(met.begin(), met.end(), with);
        if (it == met.end() || *it != with) met.insert(it, with);
    }
    events.push_back(ev::ConversationEnded{conversation->player});
    // Comes last, since the reference to the NPC's id and the player number in the event are read
    // from the conversation.
    conversation.reset();
}

void World::endConversation(std::vector<SimEvent>& events) { closeConversation(events); }

// The sheet and inventory belong to the player who talks. The context holds bare pointers into
// that entity, so build it for each query rather than keeping it.
ConditionContext World::conversationContext(const ContentDB& content) const {
    ConditionContext ctx;
    ctx.content = &content;
    ctx.world = this;
    ctx.partyBest = true;
    if (conversation)
        if (const Player* p = findPlayer(conversation->player))
            if (const Entity* e = findEntity(p->entity)) {
                ctx.sheet = e->sheet ? &*e->sheet : nullptr;
                ctx.inventory = e->inventory ? &*e->inventory : nullptr;
            }
    return ctx;
}

// The first variant whose condition holds wins, so their order matters. A variant without an
// expression of its own takes the node's.
DialogueLine World::conversationLine(const ContentDB& content) const {
    const DialogueNode* node = currentNode(*this, content);
    if (!node) return {};
    // "{player}" is whoever talks, not always the first player.
    const std::string name = playerName(content, conversation->player);
    const ConditionContext ctx = conversationContext(content);
    for (const LineVariant& v : node->variants)
        if (v.when.evaluate(ctx))
            return {expandText(substitutePlayerName(v.text, name), this, content),
                    v.expression.empty() ? node->expression : v.expression};
    return {expandText(substitutePlayerName(node->text, name), this, content), node->expression};
}

// Sort rank of a reply: 0 for one shown because of an item or quest, 1 for ordinary ones and for
// an index out of range, 2 for a plain goodbye.
int World::replyOrderKey(const DialogueNode& node, int32_t choiceIndex) {
    if (choiceIndex < 0 || static_cast<std::size_t>(choiceIndex) >= node.choices.size()) return 1;
    const DialogueChoice& c = node.choices[static_cast<std::size_t>(choiceIndex)];
    // Leaving counts as plain only when the reply does nothing else. This is tested first, so a
    // goodbye that depends on a quest still sorts last.
    const bool plainLeave =
        c.next.empty() && !c.check && c.chance == 0 && c.minigame.empty() && c.effects == Effects{};
    if (plainLeave) return 2;
    if (c.showWhen && mentionsItemOrQuest(*c.showWhen)) return 0;
    return 1;
}

// Returns indices into the node's choices, not the replies themselves. Unmet needs do not hide a
// reply here; choiceNeedsMet answers for those.
std::vector<int32_t> World::availableChoices(const ContentDB& content) const {
    const DialogueNode* node = currentNode(*this, content);
    if (!node) return {};
    const ConditionContext ctx = conversationContext(content);
    std::vector<int32_t> out;
    for (std::size_t i = 0; i < node->choices.size(); ++i) {
        const DialogueChoice& c = node->choices[i];
        if (!c.showWhen || c.showWhen->evaluate(ctx)) out.push_back(static_cast<int32_t>(i));
    }
    // The stable sort keeps the written order within a rank: a goodbye, an ordinary reply, a quest
    // reply and another ordinary one come out as 2, 1, 3, 0.
    std::stable_sort(out.begin(), out.end(),
                     [&](int32_t a, int32_t b) { return replyOrderKey(*node, a) < replyOrderKey(*node, b); });
    return out;
}

// Returns the value the party had when this check failed, as long as that still bars another try;
// empty means nothing bars it.
std::optional<int32_t> World::blockedRetry(const ContentDB& content, int32_t choiceIndex) const {
    const DialogueNode* node = currentNode(*this, content);
    if (!node || choiceIndex < 0 || static_cast<std::size_t>(choiceIndex) >= node->choices.size())
        return std::nullopt;
    const DialogueChoice& choice = node->choices[static_cast<std::size_t>(choiceIndex)];
    // A check played by hand is tried afresh every time.
    if (!choice.check || !choice.minigame.empty()) return std::nullopt;
    const std::string key = replyKey(*conversation, choiceIndex);
    auto failed = std::find_if(failedChecks.begin(), failedChecks.end(),
                               [&](const FailedCheck& f) { return f.reply == key; });
    if (failed == failedChecks.end()) return std::nullopt;
    const Player* p = findPlayer(conversation->player);
    const Entity* e = p ? findEntity(p->entity) : nullptr;
    if (!e || !e->sheet) return std::nullopt;
    const DialogueCheck& check = *choice.check;
    // A skill takes the party's best, an attribute only the talker's own.
    const int32_t now = !check.skill.empty() ? bestPartySkill(*this, content, *e->sheet, check.skill)
                                             : effectiveAttribute(content, *e->sheet, check.attribute);
    // Only a real improvement reopens the check: after failing with 4, a 4 stays blocked and a 5
    // may try again.
    if (now > failed->had) return std::nullopt;
    // A perk that grants a free check in this very skill lifts the block until it is used in this
    // conversation. Attribute checks never get this.
    if (!check.skill.empty() && !conversation->freeCheckUsed &&
        perkTotals(content, *e->sheet, "").freeCheck == check.skill)
        return std::nullopt;
    return failed->had;
}

// A choice without needs passes, and so does any choice when no conversation is running.
bool World::choiceNeedsMet(const ContentDB& content, const DialogueChoice& choice) const {
    if (!choice.needs || !conversation) return true;
    return choice.needs->evaluate(conversationContext(content));
}

}  // namespace qm
