// Validators of shaping the character: perks, the background with its points, tags, name, look and traits,
// and skill points.
#include <algorithm>
#include <map>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "sim/rules_glue.h"
#include "sim/validation_helpers.h"
#include "sim/world.h"

namespace qm {

namespace {

// Null both for a player without an entity and for an entity without a sheet; the validators below
// give the same refusal for either.
const CharacterSheet* sheetOf(const World& world, uint8_t player) {
    const Entity* e = playerEntity(world, player);
    return e && e->sheet ? &*e->sheet : nullptr;
}

bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Searches only the entries before i: for the list a, b, a it is true at 2 and false at 0, where
// the range is empty.
bool earlierIn(const std::vector<std::string>& list, std::size_t i) {
    return std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), list[i]) !=
           list.begin() + static_cast<std::ptrdiff_t>(i);
}

// Adds up all entries of one id, in 64 bits so that large values repeated in a command can't wrap
// around.
int64_t sumOf(const std::vector<StatValue>& list, const std::string& id) {
    int64_t sum = 0;
    for (const StatValue& v : list)
        if (v.id == id) sum += v.value;
    return sum;
}

// Takes ASCII from space to tilde, without the braces. The bytes of accented and other non-ASCII
// letters fall outside, and an empty name passes.
bool printable(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](char ch) {
        const auto b = static_cast<unsigned char>(ch);
        return b >= 0x20 && b <= 0x7E && b != '{' && b != '}';
    });
}

}  // namespace

CommandCheck World::checkChoosePerk(const ContentDB& content, uint8_t player, const cmd::ChoosePerk& c) const {
    const CharacterSheet* sheet = sheetOf(*this, player);
    if (!sheet) return refused("player has no character sheet");
    if (sheet->perkPicks <= 0) return refused("no perk pick available");
    // An empty reason means the perk may be picked.
    std::string why = whyCantPickPerk(content, *sheet, c.perk);
    if (!why.empty()) return refused(std::move(why));
    return accepted();
}

CommandCheck World::checkChooseBackground(const ContentDB& content, uint8_t player,
                                          const cmd::ChooseBackground& c) const {
    const CharacterSheet* sheet = sheetOf(*this, player);
    if (!sheet) return refused("player has no character sheet");
    // A background is chosen once, and the id stored on the sheet is the mark of it.
    if (!sheet->background.empty()) return refused("already chosen");
    const std::vector<Background>& backgrounds = content.config.backgrounds;
    const auto bg = std::find_if(backgrounds.begin(), backgrounds.end(),
                                 [&](const Background& b) { return b.id == c.background; });
    if (bg == backgrounds.end()) return refused("no such background");

    // An attribute is judged once, at its first entry, with the background's bonus and all its entries
    // together: the character ends with the sum, so the sum is what must lie within the limits. Where the
    // background alone already goes past a limit, only entries that push further past are refused.
    const std::vector<StatDef>& attributes = content.stats.attributes;
    int64_t spent = 0;
    for (std::size_t i = 0; i < c.attributes.size(); ++i) {
        const StatValue& entry = c.attributes[i];
        // Every entry counts, repeats and negative values included, so the total is net: +3 on one
        // attribute and -1 on another spend 2.
        spent += entry.value;
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j) seen = c.attributes[j].id == entry.id;
        if (seen) continue;
        const StatDef* def = findStatDef(attributes, entry.id);
        if (!def) return refused("no such attribute");
        const int64_t points = sumOf(c.attributes, entry.id);
        const int64_t total =
            int64_t{baseStatValue(sheet->attributes, attributes, entry.id)} + sumOf(bg->attributes, entry.id) + points;
        // With a maximum of 10, a base of 5, a bonus of 2 and two entries of 2, the total is 11
        // and the choice is refused. If base and bonus alone came to 11, entries summing to 0 or
        // less would pass this test.
        if ((total > def->max && points > 0) || (total < def->min && points < 0))
            return refused(def->name + " out of range");
    }
    const Progression& progression = content.config.progression;
    // Points may be left unspent; only going over is refused.
    if (spent > progression.attributePoints) return refused("too many attribute points");
    // A negative tagCount is raised to 0 first, because cast to size_t as it is it would become a
    // huge limit.
    if (c.tags.size() > static_cast<std::size_t>(std::max(0, progression.tagCount)))
        return refused("too many tagged skills");
    // Counted in bytes, which is the same as characters for a name that passes printable: 20 is
    // allowed, 21 is not.
    if (c.name.size() > 20) return refused("name too long");
    if (!printable(c.name)) return refused("name has a character that won't print");
    // An empty look passes. Otherwise entry g answers group g, so the sizes must match before the
    // loop may index c.look by group.
    if (!c.look.empty()) {
        const std::vector<LookGroup>& groups = content.config.playerLook.groups;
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
        if (!contains(progression.traits, trait)) return refused("no such trait");
        if (earlierIn(c.traits, i)) return refused("trait picked twice");
        // Exclusions are looked up for every picked trait against the whole list, so it is enough
        // for one of a pair to name the other. A trait that findPerk doesn't know brings no
        // exclusions.
        if (const PerkDef* perk = content.findPerk(trait))
            for (const std::string& other : perk->exclusiveWith)
                if (contains(c.traits, other)) return refused(perk->name + " doesn't go with that");
    }
    return accepted();
}

CommandCheck World::checkRaiseSkill(const ContentDB& content, uint8_t player, const cmd::RaiseSkill& c) const {
    const CharacterSheet* sheet = sheetOf(*this, player);
    if (!sheet) return refused("player has no character sheet");
    if (!findStatDef(content.stats.skills, c.skill)) return refused("no such skill");
    // Zero and negative counts have to be turned away here, or they would slip under the
    // comparison with the points on the sheet.
    if (c.points <= 0 || c.points > sheet->skillPoints) return refused("not enough skill points");
    // Only the own value counts against the cap: bonuses from gear and perks do not block spending.
    if (baseStatValue(sheet->skills, content.stats.skills, c.skill) >= content.config.progression.skillCap)
        return refused("already at the top");
    return accepted();
}

}  // namespace qm
