// Validators of talking and trading: replies in the current conversation, buying and selling with the
// trader, closing the trade, and opening a conversation with a companion.
#include <algorithm>

#include "content/content_db.h"
#include "sim/inventory.h"
#include "sim/rules_glue.h"
#include "sim/validation_helpers.h"
#include "sim/world.h"
#include "rules/side_games/side_games.h"

namespace qm {

namespace {

// The trader of the player's trade with an inventory, or null.
const Entity* traderOf(const World& world) {
    // A trader without an inventory is treated as no trader, so callers that have tested for null
    // may read trader->inventory directly.
    if (!world.trade) return nullptr;
    const Entity* trader = world.findEntity(world.trade->npc);
    return trader && trader->inventory ? trader : nullptr;
}

}  // namespace

// The index counts within the node's full choice list, not within the choices on offer. If choices
// 0 and 2 are available, 1 is refused and 2 picks the third entry.
CommandCheck World::checkChooseOption(const ContentDB& content, uint8_t player, const cmd::ChooseOption& c) const {
    if (!conversation) return refused("not in a conversation");
    if (conversation->player != player) return refused("not your conversation");
    const DialogueDoc* dialogue = content.findDialogue(conversation->dialogue);
    const DialogueNode* node = dialogue ? dialogue->findNode(conversation->node) : nullptr;
    if (!node) return refused("conversation is broken");
    const std::vector<int32_t> available = availableChoices(content);
    // With nothing to pick, the one answer is 0, which closes the conversation.
    if (node->choices.empty() || available.empty()) return c.index == 0 ? accepted() : refused("no such reply");
    // Being on the available list is not taken as proof of range. The bounds are tested too,
    // because the index is used directly on node->choices just below, and the negative test comes
    // before the cast to an unsigned type.
    if (std::find(available.begin(), available.end(), c.index) == available.end() || c.index < 0 ||
        static_cast<std::size_t>(c.index) >= node->choices.size())
        return refused("no such reply");
    const DialogueChoice& choice = node->choices[static_cast<std::size_t>(c.index)];
    if (!choiceNeedsMet(content, choice))
        return refused(choice.needsText.empty() ? std::string("can't pay that yet") : choice.needsText);
    if (blockedRetry(content, c.index)) return refused("you've tried that");
    // Only a reported loss is refused, and only for a choice that has a minigame and no check. An
    // order that leaves the result unset passes.
    if (!choice.minigame.empty() && !choice.check && c.won && !*c.won) return refused("not done");
    return accepted();
}

// Stock is checked first, then the buyer's water, then room in the hold, so the answer names the
// earliest of these that fails.
CommandCheck World::checkBuyItem(const ContentDB& content, uint8_t player, const cmd::BuyItem& c) const {
    if (!inOwnTrade(*this, player)) return refused("not trading");
    const Entity* trader = traderOf(*this);
    const Entity* buyer = playerEntity(*this, player);
    if (!trader || !buyer || !buyer->inventory) return refused("nobody to trade with");
    // The lower bound on the count is needed on its own: with a count of -3 and none in stock, "0
    // < -3" is false and the stock test alone would let it through.
    if (c.count < 1 || countItem(trader->inventory->items, c.item) < c.count)
        return refused("they don't have that many");
    // An unknown item costs nothing here; the full-width price never wraps into something affordable.
    const int64_t price = content.findItem(c.item) ? buyPrice64(content, c.item, c.count) : 0;
    // Having exactly the price is enough: 50 water buys goods costing 50.
    if (buyer->inventory->water < price) return refused("not enough water");
    // Hold space matters for cargo only; other goods skip this test however full the hold is.
    if (isCargo(content, ItemStack{c.item, c.count}) && holdSpace(content) < c.count)
        return refused("the hold's full");
    return accepted();
}

// The mirror of buying: the goods are counted on the player and the water on the trader, who may
// also refuse the item itself. The seller's own goods are checked before the trader is looked up.
CommandCheck World::checkSellItem(const ContentDB& content, uint8_t player, const cmd::SellItem& c) const {
    if (!inOwnTrade(*this, player)) return refused("not trading");
    const Entity* seller = playerEntity(*this, player);
    if (!seller || !seller->inventory) return refused("no inventory");
    if (c.count <= 0 || countItem(seller->inventory->items, c.item) < c.count) return refused("not carrying that");
    const Entity* trader = traderOf(*this);
    if (!trader) return refused("nobody to trade with");
    if (traderRefuses(content, c.item)) return refused("they won't touch that");
    if (trader->inventory->water < sellPrice(content, c.item, c.count)) return refused("they can't pay that");
    return accepted();
}

// Asks only for the player's own trade. Unlike buying and selling, it does not need the trader to
// be found, so a missing trader does not hinder closing.
CommandCheck World::checkEndTrade(const ContentDB&, uint8_t player, const cmd::EndTrade&) const {
    return inOwnTrade(*this, player) ? accepted() : refused("not trading");
}

CommandCheck World::checkTalkToCompanion(const ContentDB& content, uint8_t player,
                                         const cmd::TalkToCompanion& c) const {
    const Entity* e = playerEntity(*this, player);
    // Only an active party member is found here, so somebody who is in the party list with another
    // status gets the same answer as a stranger.
    const PartyMember* member = findCompanion(c.npc);
    const Entity* companion = member ? findEntity(member->entity) : nullptr;
    if (!e || !companion || !isActiveCombatant(*e)) return refused("not in your party");
    if (battle) return refused("not now");
    // The world holds one conversation at a time, so another player's talk blocks this one too.
    if (conversation && conversation->player != player) return refused("somebody else is talking");
    if (inOwnConversation(*this, player) || inOwnTrade(*this, player)) return refused("busy");
    // The limit is never below 2 tiles: an interactRange of 1 still allows 2, while 3 allows 3.
    if (tileDistance(e->pos, companion->pos) > std::max(2, content.config.interactRange)) return refused("too far");
    const NpcTemplate* npc = content.findNpc(c.npc);
    std::string dialogue;
    // A companion's own dialogue is preferred when it is set; otherwise the NPC's ordinary one is
    // used.
    if (npc)
        dialogue = npc->companion && !npc->companion->dialogue.empty() ? npc->companion->dialogue : npc->dialogue;
    if (!content.findDialogue(dialogue)) return refused("nothing to say");
    return accepted();
}

}  // namespace qm
