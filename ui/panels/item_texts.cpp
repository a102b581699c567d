/*
 * Puts items into words for the panels: names, weights, bonuses, a full list of coloured detail
 * lines and a one-line summary. The detail lines and their count are two walks over the same parts
 * of an item, the count needing no world so that a panel can reserve room before it draws; a line
 * added to one must be added to the other. An id the content does not know is shown as the id
 * itself where a name is wanted, and gives no details or summary. Nothing is kept between calls,
 * and neither the world nor the content is changed.
 */
#include "ui/panels/item_texts.h"

#include "content/content_db.h"
#include "render/widgets.h"
#include "sim/inventory.h"
#include "sim/player_surroundings.h"
#include "sim/world.h"

namespace qm::game {
namespace {

// 5 gives "+5", -3 gives "-3" and 0 stays "0" without a sign.
std::string signedNumber(int32_t value) { return (value > 0 ? "+" : "") + std::to_string(value); }

// Points into the world's own entity, so the result is for use at once, not for keeping. Null when
// the player has no character or it carries no inventory.
const Inventory* playerInventory(const World& world, uint8_t player) {
    const Entity* entity = localCharacter(world, player);
    return entity && entity->inventory ? &*entity->inventory : nullptr;
}

const std::string& wornSlot(const Inventory& inv, EquipSlot slot) {
    switch (slot) {
    case EquipSlot::Weapon: return inv.weapon;
    case EquipSlot::Armor: return inv.armor;
    case EquipSlot::Head: return inv.head;
    case EquipSlot::Trinket: return inv.trinket;
    }
    // Reached only by a value outside the four slots; a reference must still refer to something.
    return inv.weapon;
}

// Lower case because it ends the worth line; slotLabel has the capitalised words that open a
// summary.
const char* slotWord(EquipSlot slot) {
    switch (slot) {
    case EquipSlot::Weapon: return "in hand";
    case EquipSlot::Armor: return "body";
    case EquipSlot::Head: return "head";
    case EquipSlot::Trinket: return "trinket";
    }
    return "";
}

// An item can have armour values and no slot, and then it is just "Worn".
const char* slotLabel(const std::optional<EquipSlot>& slot) {
    if (!slot) return "Worn";
    switch (*slot) {
    case EquipSlot::Weapon: return "Hand";
    case EquipSlot::Armor: return "Body";
    case EquipSlot::Head: return "Head";
    case EquipSlot::Trinket: return "Trinket";
    }
    return "Worn";
}

// Brings its own comma, so it can be added after other text and vanishes when there is no crit.
std::string critPart(int32_t crit) { return crit == 0 ? "" : ", crit " + signedNumber(crit) + "%"; }

// Appends exactly one line for each bonus, zero ones included, which itemDetailLineCount relies
// on.
void bonusLines(const ContentDB& content, const UiStyle& style, const std::vector<StatValue>& bonuses, bool skillsFirst,
                std::vector<DetailLine>& out) {
    for (const StatValue& b : bonuses)
        out.push_back({signedNumber(b.value) + " " + statDisplayName(content, b.id, skillsFirst),
                       b.value > 0 ? style.text : style.worldTag});
}

}  // namespace

std::string itemName(const ContentDB& content, const std::string& id) {
    const ItemDef* def = content.findItem(id);
    return def ? def->name : id;
}

// Takes tenths of a kilogram, zero or more: 125 gives "12.5 kg" and 5 gives "0.5 kg".
std::string formatWeight(int32_t tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " kg";
}

// Both tables are searched either way; the flag decides which name wins when an id stands in both.
std::string statDisplayName(const ContentDB& content, const std::string& id, bool skillsFirst) {
    const auto& first = skillsFirst ? content.stats.skills : content.stats.attributes;
    const auto& second = skillsFirst ? content.stats.attributes : content.stats.skills;
    if (const StatDef* def = findStatDef(first, id)) return def->name;
    if (const StatDef* def = findStatDef(second, id)) return def->name;
    return id;
}

// Each entry starts with a comma, so the list is joined straight onto the text before it, and an
// empty list adds nothing.
std::string statBonusList(const ContentDB& content, const std::vector<StatValue>& bonuses) {
    std::string out;
    for (const StatValue& b : bonuses)
        out += ", " + signedNumber(b.value) + " " + statDisplayName(content, b.id, true);
    return out;
}

// The weapon, armour and chem parts are tested one by one, not as alternatives, so an item with
// several shows them all. The worth and the buyers follow for every known item.
std::vector<DetailLine> itemDetailLines(const ContentDB& content, const World& world, uint8_t player,
                                        const UiStyle& style, const ItemStack& stack) {
    std::vector<DetailLine> lines;
    const ItemDef* item = content.findItem(stack.item);
    if (!item) return lines;
    const Inventory* inv = playerInventory(world, player);
    if (const auto& w = item->weapon) {
        lines.push_back({"Damage " + std::to_string(w->damageMin) + "-" + std::to_string(w->damageMax) + "   AP " +
                             std::to_string(w->apCost) + "   Range " + std::to_string(w->range),
                         style.checkTag});
        std::string second;
        if (!w->skill.empty()) {
            const StatDef* skill = findStatDef(content.stats.skills, w->skill);
            second = skill ? skill->name : w->skill;
        }
        if (w->blastRadius > 0) second += ", blast " + std::to_string(w->blastRadius);
        if (w->thrown) second += ", thrown";
        second += critPart(w->crit);
        if (w->pierce > 0) second += ", pierces " + std::to_string(w->pierce);
        if (w->stunAp > 0) second += ", stuns " + std::to_string(w->stunAp) + " AP";
        // Added whatever it holds, since the count reckons two lines for each weapon.
        lines.push_back({second, style.textDim});
        if (!w->ammo.empty()) {
            const ItemDef* ammo = content.findItem(w->ammo);
            // Without an inventory the count is 0, which shows in the warning colour like
            // ammunition that has run out.
            const int32_t left = inv ? countItem(inv->items, w->ammo) : 0;
            lines.push_back({"Takes a " + (ammo ? ammo->name : w->ammo) + " a shot: " + std::to_string(left) + " left",
                             left > 0 ? style.text : style.worldTag});
        }
    }
    if (const auto& a = item->armor) {
        std::string line = "Defense " + std::to_string(a->defense) + "   Reduction " + std::to_string(a->reduction);
        if (inv) {
            // Compares with what is worn in the slot this item would take, the body when it names
            // none. The note is left out when the slot is empty or already holds this item; a worn
            // thing without armour values counts as defense 0.
            const std::string& worn = wornSlot(*inv, item->equip.value_or(EquipSlot::Armor));
            if (!worn.empty() && worn != item->id) {
                const ItemDef* wornDef = content.findItem(worn);
                const int32_t defense = wornDef && wornDef->armor ? wornDef->armor->defense : 0;
                line += "  (now " + std::to_string(defense) + ")";
            }
        }
        lines.push_back({line, style.checkTag});
        bonusLines(content, style, a->skills, false, lines);
    }
    if (const auto& c = item->chem) {
        std::string line = "Lasts " + std::to_string(c->hours) + "h";
        // Parts that change nothing are left out, but they share one line, so the count does not
        // depend on them.
        if (c->ap != 0) line += "   AP " + signedNumber(c->ap);
        if (c->reduction != 0) line += "   Reduction +" + std::to_string(c->reduction);
        lines.push_back({line, style.checkTag});
        bonusLines(content, style, c->bonuses, true, lines);
        if (c->addictionChance > 0)
            lines.push_back({"Habit-forming: " + std::to_string(c->addictionChance) + "%", style.worldTag});
    }
    // An item without a grade, of value 30 and weight 12 and worn on the body, reads "Worth 30 L,
    // 1.2 kg, body".
    std::string worth = item->grade.empty() ? "" : item->grade + ". ";
    worth += "Worth " + std::to_string(item->value) + " L, " + formatWeight(item->weight);
    if (item->equip) worth += std::string(", ") + slotWord(*item->equip);
    lines.push_back({worth, style.textDim});
    // A buyer who makes no offer still gets a line, so the number of buyers is the number of
    // lines. An offer of 0 is still an offer and shows as a price.
    for (const LedgerBuyer& buyer : content.config.ledger.buyers) {
        const std::optional<int32_t> quote = world.sellQuote(content, stack.item, buyer.npc);
        if (quote)
            lines.push_back({buyer.name + ": " + std::to_string(*quote) + " " + style.moneyUnit, style.checkTag});
        else
            lines.push_back({buyer.name + ": won't touch it", style.worldTag});
    }
    return lines;
}

// Mirrors the pushes in itemDetailLines: a weapon that takes ammunition, with two buyers, makes 1
// + 2 + 3 = 6. The leading 1 is the worth line.
int32_t itemDetailLineCount(const ContentDB& content, const ItemDef& item) {
    int32_t n = 1 + static_cast<int32_t>(content.config.ledger.buyers.size());
    if (item.weapon) n += 2 + (item.weapon->ammo.empty() ? 0 : 1);
    if (item.armor) n += 1 + static_cast<int32_t>(item.armor->skills.size());
    if (item.chem) n += 1 + static_cast<int32_t>(item.chem->bonuses.size()) + (item.chem->addictionChance > 0 ? 1 : 0);
    return n;
}

// Unlike the detail lines this stops at the first part found, in the order weapon, armour, chem,
// healing. An unknown item, or one with none of these, gives an empty string.
std::string itemSummary(const ContentDB& content, const ItemStack& stack) {
    const ItemDef* item = content.findItem(stack.item);
    if (!item) return "";
    if (const auto& w = item->weapon) {
        std::string s = "Damage " + std::to_string(w->damageMin) + "-" + std::to_string(w->damageMax) + ", AP " +
                        std::to_string(w->apCost) + ", range " + std::to_string(w->range);
        if (w->accuracy != 0) s += ", aim " + signedNumber(w->accuracy);
        s += critPart(w->crit);
        return s + " (" + statDisplayName(content, w->skill, true) + ")";
    }
    if (const auto& a = item->armor)
        return std::string(slotLabel(item->equip)) + ": defense " + std::to_string(a->defense) + ", reduction " +
               std::to_string(a->reduction) + statBonusList(content, a->skills);
    if (const auto& c = item->chem) {
        // The bonuses follow the hours directly because the list brings its own commas: 4 hours
        // and one bonus of 2 start as "4h, +2" and the stat's name.
        std::string s = std::to_string(c->hours) + "h" + statBonusList(content, c->bonuses);
        if (c->ap != 0) s += ", AP " + signedNumber(c->ap);
        if (c->reduction != 0) s += ", reduction +" + std::to_string(c->reduction);
        if (c->addictionChance > 0) s += ". Habit " + std::to_string(c->addictionChance) + "%";
        return s;
    }
    if (item->use && item->use->effects.heal > 0) return "Heals " + std::to_string(item->use->effects.heal);
    return "";
}

}  // namespace qm::game
