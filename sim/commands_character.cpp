// The commands that shape a character, each checked and applied side by side: perks, the background chosen
// at the start with its points, tags, name, look and traits, and skill points.
//
// A validator answers with the first check that fails, in a fixed order, so the player reads the first
// obstacle. An applier runs only on a command its validator accepted against the same world a moment before,
// never refuses and repeats none of the checks: what it does not find it passes over without an event.
#include <algorithm>
#include <map>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "sim/player_character.h"
#include "sim/player_surroundings.h"
#include "sim/world.h"

namespace qm {

namespace {

// Returns null both when the player has no character and when that character has no sheet, so one
// test in a validator covers both. The pointer leads into the entity itself and is good only as
// long as that sheet stays in place.
const CharacterSheet* sheetOf(const World& world, uint8_t player) {
    const Entity* e = playerEntity(world, player);
    return e && e->sheet ? &*e->sheet : nullptr;
}

// Looks for list[i] among the entries before it, so the first of two equal entries passes and the
// second is caught. In {"a", "b", "a"}, index 0 searches an empty range and gives false, while
// index 2 finds the "a" at 0 and gives true. The index must lie inside the list.
bool earlierIn(const std::vector<std::string>& list, std::size_t i) {
    return std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), list[i]) !=
           list.begin() + static_cast<std::ptrdiff_t>(i);
}

// Adds up every entry with this id, because a list may name the same stat more than once. An id
// that isn't listed gives 0. The sum is kept in 64 bits so that repeated entries don't overflow.
int64_t sumOf(const std::vector<StatValue>& list, const std::string& id) {
    int64_t sum = 0;
    for (const StatValue& v : list)
        if (v.id == id) sum += v.value;
    return sum;
}

// Accepts the ASCII range from space to tilde without the two braces. Bytes of multi-byte UTF-8
// characters lie above 0x7E and are refused. An empty name passes, since there is no byte to fail.
bool printable(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](char ch) {
        const auto b = static_cast<unsigned char>(ch);
        return b >= 0x20 && b <= 0x7E && b != '{' && b != '}';
    });
}

// Keeps the list sorted by perk id, the order rank look-ups binary-search.
void insertPerkSorted(std::vector<SheetPerk>& perks, const std::string& perk) {
    auto it = std::lower_bound(perks.begin(), perks.end(), perk,
                               [](const SheetPerk& p, const std::string& id) { return p.perk < id; });
    // A perk that is already in the list keeps its entry and its rank; this helper does not raise
    // it.
    if (it == perks.end() || it->perk != perk) perks.insert(it, SheetPerk{perk, 1});
}

}  // namespace

// The pick count is tested before the perk itself, so a player without a pick hears that first,
// whatever perk was named.
CommandCheck World::checkChoosePerk(const ContentDB& content, uint8_t player, const cmd::ChoosePerk& c) const {
    const CharacterSheet* sheet = sheetOf(*this, player);
    if (!sheet) return refused("player has no character sheet");
    if (sheet->perkPicks <= 0) return refused("no perk pick available");
    // An empty string means that nothing stands in the way; otherwise the text is passed on to the
    // player as the refusal.
    std::string why = whyCantPickPerk(content, *sheet, c.perk);
    if (!why.empty()) return refused(std::move(why));
    return accepted();
}

std::vector<SimEvent> World::applyChoosePerk(const ContentDB&, uint8_t player, const cmd::ChoosePerk& c) {
    std::vector<SimEvent> events;
    Entity* e = playerEntity(*this, player);
    if (!e || !e->sheet) return events;
    std::vector<SheetPerk>& perks = e->sheet->perks;
    // One binary search serves both cases: it lands on the perk if it is held, or on the place
    // where inserting it keeps the list sorted.
    auto it = std::lower_bound(perks.begin(), perks.end(), c.perk,
                               [](const SheetPerk& p, const std::string& id) { return p.perk < id; });
    // A new perk enters at rank 1. A held perk goes up by one, from 1 to 2 for instance, and the
    // event reports the rank after the change.
    int32_t rank = 1;
    if (it != perks.end() && it->perk == c.perk)
        rank = ++it->rank;
    else
        perks.insert(it, SheetPerk{c.perk, 1});
    --e->sheet->perkPicks;
    events.push_back(ev::PerkTaken{eventId(e->id), c.perk, rank});
    return events;
}

CommandCheck World::checkChooseBackground(const ContentDB& content, uint8_t player,
                                          const cmd::ChooseBackground& c) const {
    const CharacterSheet* sheet = sheetOf(*this, player);
    if (!sheet) return refused("player has no character sheet");
    // A filled background marks the character as created. applyChooseBackground fills it, so a
    // second command stops here and the bonuses and items can't be granted twice.
    if (!sheet->background.empty()) return refused("already chosen");
    const std::vector<Background>& backgrounds = content.config.backgrounds;
    const auto bg = std::find_if(backgrounds.begin(), backgrounds.end(),
                                 [&](const Background& b) { return b.id == c.background; });
    if (bg == backgrounds.end()) return refused("no such background");

    // An attribute is judged once, at its first entry, with the background's bonus and all its entries
    // together: the character ends with the sum, so the sum is what must lie within the limits. Where the
    // background alone already goes past a limit, only entries that push further past are refused.
    const std::vector<StatDef>& attributes = content.stats.attributes;
    // Sums the raw entries, so negative ones give points back: +3 on one attribute and -2 on
    // another count as 1 spent.
    int64_t spent = 0;
    for (std::size_t i = 0; i < c.attributes.size(); ++i) {
        const StatValue& entry = c.attributes[i];
        spent += entry.value;
        // Later entries of the same attribute are skipped after their points were added to spent,
        // as the first entry has already been judged with the sum of them all.
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j) seen = c.attributes[j].id == entry.id;
        if (seen) continue;
        const StatDef* def = findStatDef(attributes, entry.id);
        if (!def) return refused("no such attribute");
        const int64_t points = sumOf(c.attributes, entry.id);
        const int64_t total =
            int64_t{baseStatValue(sheet->attributes, attributes, entry.id)} + sumOf(bg->attributes, entry.id) + points;
        // With a value of 5, a background bonus of 1, entries of +3 and +2 and a maximum of 10,
        // the total is 11 and the points are 5, so it is refused. If the background alone reached
        // 11, an entry of -1 would bring it to 10 and pass.
        if ((total > def->max && points > 0) || (total < def->min && points < 0))
            return refused(def->name + " out of range");
    }
    const Progression& progression = content.config.progression;
    // Points may be left unspent; going over the allowance is what gets refused.
    if (spent > progression.attributePoints) return refused("too many attribute points");
    // A negative count in the config becomes 0 before the cast. Cast directly, it would turn into
    // a huge unsigned number and let any list through.
    if (c.tags.size() > static_cast<std::size_t>(std::max(0, progression.tagCount)))
        return refused("too many tagged skills");
    // The length is counted in bytes: 20 pass, 21 do not. As the next check admits plain ASCII
    // alone, bytes and characters come to the same number in an accepted name.
    if (c.name.size() > 20) return refused("name too long");
    if (!printable(c.name)) return refused("name has a character that won't print");
    // An empty look is allowed and leaves the choice to applyChooseBackground, which takes the
    // first option of each group that has one.
    if (!c.look.empty()) {
        const std::vector<LookGroup>& groups = content.config.playerLook.groups;
        // Looks are matched to groups by position, so the sizes must agree before the loop indexes
        // c.look by group; a shorter list would be read past its end.
        if (c.look.size() != groups.size()) return refused("look doesn't match config.playerLook");
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const std::vector<LookOption>& options = groups[g].options;
            const bool offered = std::any_of(options.begin(), options.end(),
                                             [&](const LookOption& o) { return o.id == c.look[g]; });
            if (!offered) return refused("no such " + groups[g].name);
        }
    }
    for (std::size_t i = 0; i < c.tags.size(); ++i) {
        if (!findStatDef(content.stats.skills, c.tags[i])) return refused("no such skill");
        if (earlierIn(c.tags, i)) return refused("tagged twice");
    }
    if (c.traits.size() > static_cast<std::size_t>(std::max(0, progression.traitCount)))
        return refused("too many traits");
    for (std::size_t i = 0; i < c.traits.size(); ++i) {
        const std::string& trait = c.traits[i];
        if (!listContains(progression.traits, trait)) return refused("no such trait");
        if (earlierIn(c.traits, i)) return refused("trait picked twice");
        // The exclusions of each picked trait are compared with the whole list, so it is enough
        // that one of two traits names the other, in whichever order they were picked. A trait
        // without a perk definition has no exclusions to test.
        if (const PerkDef* perk = content.findPerk(trait))
            for (const std::string& other : perk->exclusiveWith)
                if (listContains(c.traits, other)) return refused(perk->name + " doesn't go with that");
    }
    return accepted();
}

// Writes the sheet first, then the inventory, and the hit points last, because those are worked
// out from the finished sheet.
std::vector<SimEvent> World::applyChooseBackground(const ContentDB& content, uint8_t player,
                                                   const cmd::ChooseBackground& c) {
    std::vector<SimEvent> events;
    Entity* e = playerEntity(*this, player);
    const auto& backgrounds = content.config.backgrounds;
    auto bg = std::find_if(backgrounds.begin(), backgrounds.end(),
                           [&](const Background& b) { return b.id == c.background; });
    if (!e || !e->sheet || bg == backgrounds.end()) return events;
    CharacterSheet& sheet = *e->sheet;
    const Progression& progression = content.config.progression;

    sheet.background = bg->id;
    sheet.name = c.name;
    sheet.look = c.look;
    if (sheet.look.empty())
        for (const LookGroup& g : content.config.playerLook.groups)
            if (!g.options.empty()) sheet.look.push_back(g.options.front().id);

    // The background's bonuses and the player's points go through addStatPoints one after the
    // other, each building on the value the last one left, so repeated entries add up as the
    // validator assumed.
    for (const StatValue& bonus : bg->attributes) addStatPoints(sheet.attributes, content.stats.attributes, bonus);
    for (const StatValue& bonus : bg->skills) addStatPoints(sheet.skills, content.stats.skills, bonus);
    for (const StatValue& spent : c.attributes) addStatPoints(sheet.attributes, content.stats.attributes, spent);
    // A tag has two effects: the bonus added here once, and the entry in tagged that makes
    // applyRaiseSkill use the faster growth later.
    for (const std::string& skill : c.tags) {
        sheet.tagged.push_back(skill);
        addStatPoints(sheet.skills, content.stats.skills, {skill, progression.tagBonus});
    }
    // Traits are kept among the perks, at rank 1, and must go in sorted for the binary search in
    // applyChoosePerk.
    for (const std::string& trait : c.traits) insertPerkSorted(sheet.perks, trait);

    if (e->inventory) {
        Inventory& inv = *e->inventory;
        for (const ItemStack& stack : bg->items) addItem(inv.items, content, stack.item, stack.count);
        // Added in 64 bits and cut at the 32-bit maximum: 2147483640 plus 10 ends at 2147483647
        // instead of overflowing.
        inv.water = static_cast<int32_t>(std::min<int64_t>(int64_t{inv.water} + bg->water, INT32_MAX));
        // The items must be in the inventory before this loop, as only something carried can be
        // worn. The slot stores the item's id while the item stays in the list; if two entries
        // share a slot, the later one takes it.
        for (const std::string& item : bg->wear) {
            const ItemDef* def = content.findItem(item);
            if (def && def->equip && countItem(inv.items, item) > 0) wornSlot(inv, *def->equip) = item;
        }
    }
    if (e->combat) e->combat->hp = maxHp(content, sheet);
    events.push_back(ev::CharacterCreated{eventId(e->id), bg->id});
    return events;
}

CommandCheck World::checkRaiseSkill(const ContentDB& content, uint8_t player, const cmd::RaiseSkill& c) const {
    const CharacterSheet* sheet = sheetOf(*this, player);
    if (!sheet) return refused("player has no character sheet");
    if (!findStatDef(content.stats.skills, c.skill)) return refused("no such skill");
    // Zero and negative points are refused too: the applier subtracts them, so a negative number
    // would hand out skill points.
    if (c.points <= 0 || c.points > sheet->skillPoints) return refused("not enough skill points");
    // Only the own value counts against the cap: bonuses from gear and perks do not block spending.
    if (baseStatValue(sheet->skills, content.stats.skills, c.skill) >= content.config.progression.skillCap)
        return refused("already at the top");
    return accepted();
}

std::vector<SimEvent> World::applyRaiseSkill(const ContentDB& content, uint8_t player, const cmd::RaiseSkill& c) {
    std::vector<SimEvent> events;
    Entity* e = playerEntity(*this, player);
    if (!e || !e->sheet) return events;
    CharacterSheet& sheet = *e->sheet;
    const Progression& progression = content.config.progression;
    const bool tagged = std::find(sheet.tagged.begin(), sheet.tagged.end(), c.skill) != sheet.tagged.end();
    const int64_t growth = tagged ? progression.tagGrowth : 1;
    // A tagged skill gains tagGrowth for each point, others gain 1. With a growth of 2, five
    // points lift 40 to 50, against 45 for an untagged skill.
    const int64_t raised = int64_t{baseStatValue(sheet.skills, content.stats.skills, c.skill)} + c.points * growth;
    // The cap also pulls down a skill that stood above it before.
    const auto value = static_cast<int32_t>(std::clamp<int64_t>(raised, INT32_MIN, progression.skillCap));
    bool found = false;
    for (StatValue& s : sheet.skills)
        if (s.id == c.skill) {
            s.value = value;
            found = true;
        }
    // A skill that has no entry of its own on the sheet yet gets one here, holding the full value
    // and not just the gain.
    if (!found) sheet.skills.push_back({c.skill, value});
    sheet.skillPoints -= c.points;
    events.push_back(ev::SkillRaised{eventId(e->id), c.skill, value});
    return events;
}

// Stores the new total, not the difference: 2 points on a current value of 5 write 7, and 1 more
// writes 8. The limits of the stat are not looked at here, so callers check them beforehand.
void addStatPoints(std::vector<StatValue>& stats, const std::vector<StatDef>& defs, const StatValue& points) {
    const int64_t sum = int64_t{baseStatValue(stats, defs, points.id)} + points.value;
    // The sum is formed in 64 bits and held to the 32-bit range, so extreme values stop at the
    // edge instead of wrapping round.
    const auto value = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    for (StatValue& s : stats)
        if (s.id == points.id) {
            s.value = value;
            return;
        }
    stats.push_back({points.id, value});
}

}  // namespace qm
