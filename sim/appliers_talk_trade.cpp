// Appliers of the commands given while talking and trading, and of the one that sets a course on the survey
// map. They run only on a command its validator accepted against the same world and repeat none of its
// checks; the one thing `choose_option` guards itself against is a conversation whose dialogue, node,
// speaker or shown replies have gone, which it ends rather than continues.
#include <algorithm>
#include <climits>
#include <string>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "sim/applier_support.h"
#include "sim/inventory.h"
#include "sim/rules_glue.h"
#include "sim/world.h"

namespace qm {

namespace {

int32_t clampToInt32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Buying and selling alike: the goods leave `from`, which is paid the price, and go to `to`, which pays it.
void handOver(const ContentDB& content, Inventory& from, Inventory& to, const std::string& item, int32_t count,
              int64_t price) {
    removeItem(from.items, item, count);
    from.unequipMissing();
    from.water = clampToInt32(int64_t{from.water} + price);
    to.water = clampToInt32(int64_t{to.water} - price);
    addItem(to.items, content, item, count);
}

// The trading partner of this player's trade; null when no trade of theirs is on.
Entity* traderOf(World& world, uint8_t player) {
    return world.trade && world.trade->player == player ? world.findEntity(world.trade->npc) : nullptr;
}

}  // namespace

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
    events.push_back(ev::WaterChanged{eventId(buyer->id), clampToInt32(-price)});
    if (def && !def->boughtLine.empty()) events.push_back(ev::Narration{def->boughtLine});
    return events;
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
        change.add = clampToInt32(int64_t{market.perSale} * c.count);
        glut.vars.push_back(change);
    }
    if (!glut.vars.empty()) applyEffects(content, glut, sellerId, events);
    return events;
}

std::vector<SimEvent> World::applyEndTrade(const ContentDB&, uint8_t player, const cmd::EndTrade&) {
    trade.reset();
    return {ev::TradeEnded{player}};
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

std::vector<SimEvent> World::applyTravelTo(const ContentDB&, uint8_t, const cmd::TravelTo& c) {
    travelTarget = c.location;
    // A named location wins over a cell.
    travelCell = c.location.empty() ? c.cell : std::nullopt;
    travelCooldown = 0;
    return {};
}

}  // namespace qm
