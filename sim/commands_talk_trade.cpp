// The commands given while talking and trading, each checked and applied side by side: replies in the
// current conversation, buying and selling with the trader, closing the trade, and opening a conversation
// with a companion.
//
// A validator answers with the first check that fails, in a fixed order, so the player reads the first
// obstacle. An applier runs only on a command its validator accepted against the same world a moment before,
// never refuses and repeats none of the checks: what it does not find it passes over without an event.
#include <algorithm>
#include <string>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/int_math.h"
#include "rules/side_games/side_games.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "sim/player_character.h"
#include "sim/player_surroundings.h"
#include "sim/world.h"

namespace qm {

namespace {

// The trader of the player's trade with an inventory, or null.
const Entity* traderOf(const World& world) {
    if (!world.trade) return nullptr;
    const Entity* trader = world.findEntity(world.trade->npc);
    return trader && trader->inventory ? trader : nullptr;
}

// Buying and selling alike: the goods leave `from`, which is paid the price, and go to `to`, which pays it.
void handOver(const ContentDB& content, Inventory& from, Inventory& to, const std::string& item, int32_t count,
              int64_t price) {
    removeItem(from.items, item, count);
    from.unequipMissing();
    from.water = saturate(int64_t{from.water} + price);
    to.water = saturate(int64_t{to.water} - price);
    addItem(to.items, content, item, count);
}

// The trading partner of this player's trade; null when no trade of theirs is on.
Entity* traderOf(World& world, uint8_t player) {
    return world.trade && world.trade->player == player ? world.findEntity(world.trade->npc) : nullptr;
}

}  // namespace

CommandCheck World::checkChooseOption(const ContentDB& content, uint8_t player, const cmd::ChooseOption& c) const {
    if (!conversation) return refused("not in a conversation");
    if (conversation->player != player) return refused("not your conversation");
    const DialogueDoc* dialogue = content.findDialogue(conversation->dialogue);
    const DialogueNode* node = dialogue ? dialogue->findNode(conversation->node) : nullptr;
    if (!node) return refused("conversation is broken");
    const std::vector<int32_t> available = availableChoices(content);
    // With nothing to pick, the one answer is 0, which closes the conversation.
    if (node->choices.empty() || available.empty()) return c.index == 0 ? accepted() : refused("no such reply");
    if (std::find(available.begin(), available.end(), c.index) == available.end() || c.index < 0 ||
        static_cast<std::size_t>(c.index) >= node->choices.size())
        return refused("no such reply");
    const DialogueChoice& choice = node->choices[static_cast<std::size_t>(c.index)];
    if (!choiceNeedsMet(content, choice))
        return refused(choice.needsText.empty() ? std::string("can't pay that yet") : choice.needsText);
    if (blockedRetry(content, c.index)) return refused("you've tried that");
    if (!choice.minigame.empty() && !choice.check && c.won && !*c.won) return refused("not done");
    return accepted();
}

std::vector<SimEvent> World::applyChooseOption(const ContentDB& content, uint8_t, const cmd::ChooseOption& c) {
    std::vector<SimEvent> events;
    if (!conversation) return events;
    const Player* slot = findPlayer(conversation->player);
    const DialogueDoc* doc = content.findDialogue(conversation->dialogue);
    const DialogueNode* node = doc ? doc->findNode(conversation->node) : nullptr;
    if (!slot || !node || node->choices.empty() || availableChoices(content).empty() || c.index < 0 ||
        static_cast<size_t>(c.index) >= node->choices.size()) {
        closeConversation(events);
        return events;
    }
    const DialogueChoice& choice = node->choices[static_cast<size_t>(c.index)];
    const uint32_t speaker = slot->entity;
    const std::string choiceId = node->id + "#" + std::to_string(c.index);
    const std::string replyKey = doc->id + ":" + choiceId;
    conversation->chosen.push_back(choiceId);

    // The reply's XP is paid once per world, its other effects every time, and before any check is rolled.
    applyEffects(content, payDialogueXpOnce(choice.effects, replyKey, speaker), speaker, events);

    std::string next = choice.next;
    if (choice.check) {
        const DialogueCheck& check = *choice.check;
        int32_t had = 0;
        uint32_t by = 0;
        const Entity* e = findEntity(speaker);
        const CharacterSheet* sheet = e && e->sheet ? &*e->sheet : nullptr;
        if (sheet)
            had = !check.skill.empty() ? bestPartySkill(*this, content, *sheet, check.skill, &by)
                                       : effectiveAttribute(content, *sheet, check.attribute);
        bool passed = c.won ? *c.won : had >= check.value;
        // A perk's free check also turns a lost minigame into a pass, once per conversation.
        if (!passed && sheet && conversation && !conversation->freeCheckUsed && !check.skill.empty() &&
            check.skill == perkTotals(content, *sheet, "").freeCheck) {
            conversation->freeCheckUsed = true;
            passed = true;
        }
        events.push_back(ev::CheckRolled{check.skill.empty() ? check.attribute : check.skill, check.value, had,
                                         passed, eventId(by)});
        if (!c.won) {
            std::erase_if(failedChecks, [&](const FailedCheck& f) { return f.reply == replyKey; });
            if (!passed) failedChecks.push_back({replyKey, had});
        }
        next = passed ? choice.success : choice.failure;
    } else if (choice.chance > 0) {
        next = rng.chance(choice.chance) ? choice.success : choice.failure;
    }

    // The effects may have ended the talk already, for instance by opening a trade.
    if (conversation) enterNode(content, *doc, next, speaker, events);

    if (choice.effects.travel) {
        if (conversation) closeConversation(events);
        const std::string from = map;
        const TravelEffect& travel = *choice.effects.travel;
        if (!enterMap(content, travel.map, travel.spawn))
            events.push_back(ev::MapChanged{from, travel.map, travel.spawn});
    } else if (choice.effects.castOff && !onWorldMap && !battle && !shipBattle) {
        if (conversation) closeConversation(events);
        goToSurveyMap(content);
        events.push_back(ev::WentToSurveyMap{});
    }
    return events;
}

CommandCheck World::checkBuyItem(const ContentDB& content, uint8_t player, const cmd::BuyItem& c) const {
    if (!inOwnTrade(*this, player)) return refused("not trading");
    const Entity* trader = traderOf(*this);
    const Entity* buyer = playerEntity(*this, player);
    if (!trader || !buyer || !buyer->inventory) return refused("nobody to trade with");
    if (c.count < 1 || countItem(trader->inventory->items, c.item) < c.count)
        return refused("they don't have that many");
    // An unknown item costs nothing here; the full-width price never wraps into something affordable.
    const int64_t price = content.findItem(c.item) ? buyPrice64(content, c.item, c.count) : 0;
    if (buyer->inventory->water < price) return refused("not enough water");
    if (isCargo(content, ItemStack{c.item, c.count}) && holdSpace(content) < c.count)
        return refused("the hold's full");
    return accepted();
}

std::vector<SimEvent> World::applyBuyItem(const ContentDB& content, uint8_t player, const cmd::BuyItem& c) {
    std::vector<SimEvent> events;
    Entity* buyer = playerEntity(*this, player);
    Entity* trader = traderOf(*this, player);
    if (!buyer || !buyer->inventory || !trader || !trader->inventory) return events;
    const ItemDef* def = content.findItem(c.item);
    // In 64 bits: the validator has held it to the buyer's water, so it fits back into 32.
    const int64_t price = buyPrice64(content, c.item, c.count);

    handOver(content, *trader->inventory, *buyer->inventory, c.item, c.count, price);

    events.push_back(ev::ItemsMoved{eventId(buyer->id), c.item, c.count, ItemMoveKind::Bought});
    events.push_back(ev::WaterChanged{eventId(buyer->id), saturate(-price)});
    if (def && !def->boughtLine.empty()) events.push_back(ev::Narration{def->boughtLine});
    return events;
}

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

std::vector<SimEvent> World::applySellItem(const ContentDB& content, uint8_t player, const cmd::SellItem& c) {
    std::vector<SimEvent> events;
    Entity* seller = playerEntity(*this, player);
    Entity* trader = traderOf(*this, player);
    if (!seller || !seller->inventory || !trader || !trader->inventory) return events;
    const uint32_t sellerId = seller->id;
    const int32_t price = sellPrice(content, c.item, c.count);

    handOver(content, *seller->inventory, *trader->inventory, c.item, c.count, price);

    events.push_back(ev::ItemsMoved{eventId(sellerId), c.item, c.count, ItemMoveKind::Sold});
    events.push_back(ev::WaterChanged{eventId(sellerId), price});

    // Selling floods the markets for the item's kinds: one effects run raises all their glut variables.
    const ItemDef* def = content.findItem(c.item);
    if (!def) return events;
    Effects glut;
    for (const Market& market : content.config.markets) {
        if (market.perSale == 0) continue;
        if (std::find(def->tags.begin(), def->tags.end(), market.tag) == def->tags.end()) continue;
        VarEffect change;
        change.var = market.var;
        change.add = saturate(int64_t{market.perSale} * c.count);
        glut.vars.push_back(change);
    }
    if (!glut.vars.empty()) applyEffects(content, glut, sellerId, events);
    return events;
}

CommandCheck World::checkEndTrade(const ContentDB&, uint8_t player, const cmd::EndTrade&) const {
    return inOwnTrade(*this, player) ? accepted() : refused("not trading");
}

std::vector<SimEvent> World::applyEndTrade(const ContentDB&, uint8_t player, const cmd::EndTrade&) {
    trade.reset();
    return {ev::TradeEnded{player}};
}

CommandCheck World::checkTalkToCompanion(const ContentDB& content, uint8_t player,
                                         const cmd::TalkToCompanion& c) const {
    const Entity* e = playerEntity(*this, player);
    const PartyMember* member = findCompanion(c.npc);
    const Entity* companion = member ? findEntity(member->entity) : nullptr;
    if (!e || !companion || !isActiveCombatant(*e)) return refused("not in your party");
    if (battle) return refused("not now");
    if (conversation && conversation->player != player) return refused("somebody else is talking");
    if (inOwnConversation(*this, player) || inOwnTrade(*this, player)) return refused("busy");
    if (tileDistance(e->pos, companion->pos) > std::max(2, content.config.interactRange)) return refused("too far");
    const NpcTemplate* npc = content.findNpc(c.npc);
    std::string dialogue;
    if (npc)
        dialogue = npc->companion && !npc->companion->dialogue.empty() ? npc->companion->dialogue : npc->dialogue;
    if (!content.findDialogue(dialogue)) return refused("nothing to say");
    return accepted();
}

std::vector<SimEvent> World::applyTalkToCompanion(const ContentDB& content, uint8_t player,
                                                  const cmd::TalkToCompanion& c) {
    std::vector<SimEvent> events;
    const PartyMember* member = findCompanion(c.npc);
    const NpcTemplate* npc = content.findNpc(c.npc);
    if (!member || !npc) return events;
    const std::string& dialogue =
        npc->companion && !npc->companion->dialogue.empty() ? npc->companion->dialogue : npc->dialogue;
    startConversation(content, player, member->entity, dialogue, events);
    return events;
}

}  // namespace qm
