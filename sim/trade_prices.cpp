// Trade prices: an item's value scaled by integer percentages (the trader's standing, the price variable,
// the player's barter, the trader's taste and the market's glut). Every step truncates in the order
// written here; that order decides the rounding, so host and guests agree to the litre.
#include <algorithm>
#include <cstdint>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/int_math.h"
#include "sim/variables.h"
#include "sim/world.h"

namespace qm {

namespace {

constexpr int64_t kPriceCap = 1'000'000'000;

// Prices stop at the cap; the low end only keeps the figure inside int32 for content with negative values.
int32_t capPrice(int64_t price) { return saturate(std::min(price, kPriceCap)); }

bool itemHasTag(const ItemDef& item, const std::string& tag) {
    return std::find(item.tags.begin(), item.tags.end(), tag) != item.tags.end();
}

bool refusesItem(const NpcTemplate& npc, const ItemDef& item) {
    return std::any_of(npc.refuses.begin(), npc.refuses.end(),
                       [&](const std::string& t) { return itemHasTag(item, t); });
}

// The best matching taste of a trader that lists what it buys; 50 otherwise.
int32_t tastePercent(const NpcTemplate* npc, const ItemDef& item) {
    if (!npc || npc->buys.empty()) return 50;
    std::optional<int32_t> best;
    for (const BuyTaste& b : npc->buys)
        if (itemHasTag(item, b.tag) && (!best || b.percent > *best)) best = b.percent;
    return best.value_or(50);
}

// The standing's percentage, then the price variable's: the part of the factor that needs no trade.
int64_t standingAndPriceVar(const World& world, const ContentDB& content, const NpcTemplate* npc) {
    int64_t f = 100;
    if (npc)
        if (const ReputationTier* tier = world.factionTier(content, npc->faction)) f = tier->pricePercent;
    if (!content.config.priceVar.empty()) {
        const int64_t v = variableValue(&world, content, content.config.priceVar);
        f = f * std::max<int64_t>(v, 10) / 100;
    }
    return f;
}

std::optional<NpcTemplate> traderTemplate(const World& world, const ContentDB& content) {
    if (!world.trade) return std::nullopt;
    const Entity* trader = world.findEntity(world.trade->npc);
    if (!trader) return std::nullopt;
    return world.npcTemplateOf(content, *trader);
}

}  // namespace

int32_t World::priceFactor(const ContentDB& content) const {
    const std::optional<NpcTemplate> npc = traderTemplate(*this, content);
    int64_t f = standingAndPriceVar(*this, content, npc ? &*npc : nullptr);
    const SkillUses& uses = content.config.skillUses;
    if (trade && !uses.barter.empty())
        if (const Player* p = findPlayer(trade->player))
            if (const Entity* e = findEntity(p->entity); e && e->sheet) {
                const int64_t s = effectiveSkill(content, *e->sheet, uses.barter);
                const int64_t d = (s - uses.barterPivot) * uses.barterStep;
                // A poor bargainer pays no surcharge: below the pivot the factor stays.
                if (d >= -9) f = f * (100 - std::min<int64_t>(uses.barterMax, d / 10)) / 100;
            }
    return f >= 2 ? saturate(f) : 1;
}

int64_t World::buyPrice64(const ContentDB& content, const std::string& item, int32_t count) const {
    const ItemDef* def = content.findItem(item);
    if (!def) return 0;
    return (int64_t{count} * def->value * priceFactor(content) + 99) / 100;
}

int32_t World::buyPrice(const ContentDB& content, const std::string& item, int32_t count) const {
    return capPrice(buyPrice64(content, item, count));
}

int32_t World::sellPrice(const ContentDB& content, const std::string& item, int32_t count) const {
    const ItemDef* def = content.findItem(item);
    if (!def) return 0;
    const std::optional<NpcTemplate> npc = traderTemplate(*this, content);
    const int64_t p = tastePercent(npc ? &*npc : nullptr, *def);
    const int64_t m = marketFactor(content, *def);
    const int64_t f = priceFactor(content);
    return capPrice((p * count) * (int64_t{def->value} * m) / (f * 100));
}

int32_t World::marketFactor(const ContentDB& content, const ItemDef& item) const {
    std::optional<int64_t> best;
    for (const Market& market : content.config.markets) {
        if (!itemHasTag(item, market.tag)) continue;
        const int64_t v = variableValue(this, content, market.var);
        int64_t x = 100 - v;
        if (v < -50) x = 150;
        if (100 - v < market.floor) x = market.floor;
        if (!best || x < *best) best = x;
    }
    return best ? saturate(*best) : 100;
}

std::optional<int32_t> World::sellQuote(const ContentDB& content, const std::string& item,
                                        const std::string& npcTemplate) const {
    const ItemDef* def = content.findItem(item);
    const NpcTemplate* npc = content.findNpc(npcTemplate);
    if (!def || !npc || refusesItem(*npc, *def)) return std::nullopt;
    const int64_t d = standingAndPriceVar(*this, content, npc);
    const int64_t p = tastePercent(npc, *def);
    const int64_t quote = p * def->value * marketFactor(content, *def) / (std::max<int64_t>(d, 1) * 100);
    return capPrice(quote);
}

bool World::traderRefuses(const ContentDB& content, const std::string& item) const {
    const ItemDef* def = content.findItem(item);
    if (!def) return false;
    const std::optional<NpcTemplate> npc = traderTemplate(*this, content);
    return npc && refusesItem(*npc, *def);
}

}  // namespace qm
