/*
 * Answers questions about a world and its actors: whether a condition holds, who has the best
 * skill, why a perk is refused, and what an attack costs and how likely it is to hit.
 * Condition::evaluate walks a tree of groups down to single subjects and leaves those that need
 * counting or searching to the helpers in the unnamed namespace; whyCantPickPerk runs it with
 * nothing but a sheet. The fight numbers start from weaponAttack, whose attack names the skill,
 * accuracy, cost and ammunition that hitChance, attackApCost and isOutOfAmmo work with.
 */
#include "sim/actor_rules.h"

#include <algorithm>
#include <cstdlib>

#include "content/content_db.h"
#include "rules/attacks.h"
#include "rules/character_rules.h"
#include "rules/int_math.h"
#include "sim/clock.h"
#include "sim/inventory.h"
#include "sim/reputation.h"
#include "sim/variables.h"

namespace qm {

namespace {

// Both bounds are inclusive and each test is optional: gte 3 with lte 5 accepts 3, 4 and 5. With
// none of them set every value passes, 0 included, so a counting subject needs a bound to mean "at
// least one".
bool compares(const Condition& c, int32_t v) {
    if (c.gte && v < *c.gte) return false;
    if (c.lte && v > *c.lte) return false;
    if (c.eq && v != *c.eq) return false;
    return true;
}

bool hasTag(const ContentDB& content, const std::string& item, const std::string& tag) {
    const ItemDef* def = content.findItem(item);
    return def && std::find(def->tags.begin(), def->tags.end(), tag) != def->tags.end();
}

// ---------------------------------------------------------------------------------------------------------
// Subjects that read the world

int32_t placedCount(const Condition& c, const ConditionContext& ctx) {
    // The filters that are set must all match, and decorations on every map count, not just those
    // on the current one.
    if (!ctx.world) return 0;
    const ContentDB& content = *ctx.content;
    int32_t n = 0;
    for (const Decoration& d : ctx.world->decor) {
        if (!c.placed.empty() && d.item != c.placed) continue;
        if (!c.placedTag.empty() && !hasTag(content, d.item, c.placedTag)) continue;
        if (!c.is.empty() && enumName(d.facing) != c.is) continue;
        if (!c.zone.empty()) {
            // The zone is looked up on the map the decoration stands on, so a zone id that two
            // maps share counts decorations in both.
            const MapDoc* map = content.findMap(d.map);
            const Zone* zone = map ? findZone(*map, c.zone) : nullptr;
            if (!zone || !zone->contains(d.pos)) continue;
        }
        ++n;
    }
    return n;
}

// Zones and NPC placements read from the content's map: composing never adds either, and composing
// evaluates conditions itself, so asking for the composed map here could recurse without end.
const MapDoc* baseMapHere(const World& world, const ContentDB& content) { return content.findMap(world.map); }

// Someone of that NPC template lies dead here or on a map left behind.
bool someoneDead(const World& world, const ContentDB& content, const std::string& npcTemplate) {
    const MapDoc* here = baseMapHere(world, content);
    for (const Entity& e : world.entities) {
        // A dead player character is passed over, since no placement and so no template stands
        // behind it.
        if (!e.combat || !e.combat->dead || isPlayerCharacter(e)) continue;
        const NpcPlacement* placement = nullptr;
        if (e.companion) {
            // A companion may be far from where it was placed, so its party record supplies the
            // home map and instance. Searching the current map for it could miss it or hit another
            // NPC's placement.
            const PartyMember* member = world.findCompanionByEntity(e.id);
            if (!member) continue;
            placement = findNpcPlacement(content.findMap(member->homeMap), member->homeInstance);
        } else {
            placement = findNpcPlacement(here, e.instance);
        }
        if (placement && placement->templateId == npcTemplate) return true;
    }
    // The entity list above is matched against the current map only; these records name their own
    // map, so each is matched against the placements of that one.
    for (const NpcState& s : world.npcStates) {
        if (!s.combat || !s.combat->dead) continue;
        const NpcPlacement* placement = findNpcPlacement(content.findMap(s.map), s.instance);
        if (placement && placement->templateId == npcTemplate) return true;
    }
    return false;
}

// One player inside the zone is enough; the others may stand anywhere on the map.
bool playerInZone(const World& world, const ContentDB& content, const std::string& zoneId) {
    const MapDoc* map = baseMapHere(world, content);
    const Zone* zone = map ? findZone(*map, zoneId) : nullptr;
    if (!zone) return false;
    for (const Player& p : world.players)
        if (const Entity* e = world.findEntity(p.entity))
            if (zone->contains(e->pos)) return true;
    return false;
}

int32_t itemCount(const Condition& c, const ConditionContext& ctx) {
    int32_t n = ctx.inventory ? countItem(ctx.inventory->items, c.item) : 0;
    // Quest items are shared in co-op: whoever carries one carries it for the party.
    if (ctx.world && ctx.world->isCoop() && isQuestItem(*ctx.content, c.item))
        for (const Player& p : ctx.world->players) {
            const Entity* e = ctx.world->findEntity(p.entity);
            // The address comparison keeps the inventory counted at the top from being counted
            // again. It works only when the context points at the entity's own inventory; a copy
            // would have another address and count twice.
            if (e && e->inventory && &*e->inventory != ctx.inventory)
                n = saturate(int64_t{n} + countItem(e->inventory->items, c.item));
        }
    return n;
}

// Tagged items are pooled over all players whenever the world has any, so the context's inventory
// is not consulted then: players carrying 2 and 3 give 5, whoever asks. Only without a world or
// players does that inventory count alone.
int32_t taggedCount(const Condition& c, const ConditionContext& ctx) {
    if (ctx.world && !ctx.world->players.empty()) {
        int32_t n = 0;
        for (const Player& p : ctx.world->players)
            if (const Entity* e = ctx.world->findEntity(p.entity))
                if (e->inventory) n = saturate(int64_t{n} + countTaggedItems(*ctx.content, *e->inventory, c.tag));
        return n;
    }
    return ctx.inventory ? countTaggedItems(*ctx.content, *ctx.inventory, c.tag) : 0;
}

// The id must not be empty, because an empty slot would equal it; evaluate asks only with a
// non-empty one.
bool wears(const Inventory& inventory, const std::string& item) {
    return inventory.weapon == item || inventory.armor == item || inventory.head == item || inventory.trinket == item;
}

// ---------------------------------------------------------------------------------------------------------
// Fight helpers

bool templateBlocksAsCover(const ContentDB& content, const std::string& templateId) {
    // A door template gives no cover even if it blocks movement.
    const ObjectTemplate* t = content.findObject(templateId);
    return t && t->blocksMovement && !t->door;
}

bool templateGivesLight(const ContentDB& content, const std::string& templateId) {
    const ObjectTemplate* t = content.findObject(templateId);
    return t && t->light;
}

// Adds one worn item to the running totals; an empty slot, an unknown item or one without armour
// values leaves them as they are. The look is overwritten rather than added, so only one slot may
// pass copyLook.
void addArmour(ArmourTotals& total, const ContentDB& content, const std::string& item, bool copyLook) {
    if (item.empty()) return;
    const ItemDef* def = content.findItem(item);
    if (!def || !def->armor) return;
    total.defense += def->armor->defense;
    total.reduction += def->armor->reduction;
    if (copyLook) total.worn = def->armor->worn;
}

}  // namespace

const NpcPlacement* findNpcPlacement(const MapDoc* map, const std::string& instance) {
    if (!map) return nullptr;
    for (const NpcPlacement& p : map->npcs)
        if (p.id == instance) return &p;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Conditions

bool Condition::evaluate(const ConditionContext& ctx) const {
    // Groups are tested before subjects, and the first non-empty one decides alone: a condition
    // with both all and any set never reaches any, nor its own subject. Groups nest, as each
    // member is evaluated the same way.
    if (!all.empty()) {
        for (const Condition& c : all)
            if (!c.evaluate(ctx)) return false;
        return true;
    }
    if (!any.empty()) {
        for (const Condition& c : any)
            if (c.evaluate(ctx)) return true;
        return false;
    }
    if (!none.empty()) {
        for (const Condition& c : none)
            if (c.evaluate(ctx)) return false;
        return true;
    }
    // A condition that asks nothing holds, even without content. A perk rank with no requirement
    // can be taken because of this.
    if (subjectCount() == 0) return true;
    if (!ctx.content) return false;
    const ContentDB& content = *ctx.content;
    const World* world = ctx.world;

    // From here the first subject that is set returns the result, so the order of these tests is
    // part of the rule. The placed subjects must stay ahead of the player zone test, since they
    // use the same zone field as a filter.
    if (!var.empty()) {
        int32_t v = variableValue(world, content, var);
        // The order of the two adjustments matters: than turns the value into a difference, and
        // since then turns the result into days gone by. A variable holding day 3, read on day 10
        // with since, gives 7, so gte 5 holds.
        if (!than.empty()) v -= variableValue(world, content, than);
        if (since) v = currentDay(world, content) - v;
        if (!is.empty()) {
            const VariableDef* def = findVariableDef(content.worldState, var);
            if (!def) return false;
            // The value's name is turned into its index in the definition, which is what the
            // variable stores. An unknown name fails, and any bounds are still tested afterwards.
            const int32_t index = def->valueIndex(is);
            if (index < 0 || v != index) return false;
        }
        return compares(*this, v);
    }
    if (!placed.empty() || !placedTag.empty()) return compares(*this, placedCount(*this, ctx));
    if (!met.empty()) return world && sortedContains(world->met, met);
    // On the world map this is false whatever map the world still names.
    if (!onMap.empty()) return world && !world->onWorldMap && world->map == onMap;
    if (!visited.empty())
        return world && std::find(world->visitedMaps.begin(), world->visitedMaps.end(), visited) !=
                            world->visitedMaps.end();
    if (!dead.empty()) return world && someoneDead(*world, content, dead);
    if (isPlayerZone()) return world && playerInZone(*world, content, zone);
    if (!faction.empty()) {
        const int32_t v = reputationOf(world, content, faction);
        // A tier name and numeric bounds may be combined; both must then hold.
        if (!is.empty()) {
            const ReputationTier* tier = reputationTier(content, v);
            if (!tier || tier->id != is) return false;
        }
        return compares(*this, v);
    }
    if (!companion.empty()) {
        const PartyMember* member = world ? world->findCompanion(companion) : nullptr;
        // Someone with no party record fails even a bound that 0 would meet, unlike an item count,
        // where nothing carried is simply 0.
        return member && compares(*this, member->approval);
    }
    if (stat == ConditionStat::Day) return compares(*this, currentDay(world, content));
    if (stat == ConditionStat::Hour) return compares(*this, currentHour(world, content));
    if (stat == ConditionStat::Clock) return compares(*this, clockHhmm(world, content));
    // The stage must match exactly; gte, lte and eq play no part here.
    if (!quest.empty()) return questStage(world, quest) == stage;
    if (!item.empty()) return compares(*this, itemCount(*this, ctx));
    if (!tag.empty()) return compares(*this, taggedCount(*this, ctx));
    // No inventory reads as 0 water, so an upper bound can still hold, while the equipped test
    // below needs an inventory to be true.
    if (stat == ConditionStat::Water) return compares(*this, ctx.inventory ? ctx.inventory->water : 0);
    if (!equipped.empty()) return ctx.inventory && wears(*ctx.inventory, equipped);

    // Every subject below belongs to a character, so without a sheet it fails, even one that asks
    // for a low value.
    if (!ctx.sheet) return false;
    const CharacterSheet& sheet = *ctx.sheet;
    if (!attribute.empty()) return compares(*this, effectiveAttribute(content, sheet, attribute));
    if (!skill.empty())
        return compares(*this, ctx.partyBest && world ? bestPartySkill(*world, content, sheet, skill)
                                                      : effectiveSkill(content, sheet, skill));
    if (!perk.empty()) return compares(*this, sheet.perkRank(perk));
    if (!background.empty()) return sheet.background == background;
    if (stat == ConditionStat::Parched) return compares(*this, sheet.parched);
    if (stat == ConditionStat::Xp) return compares(*this, sheet.xp);
    if (stat == ConditionStat::Level) return compares(*this, sheet.level);
    return false;
}

int32_t bestPartySkill(const World& world, const ContentDB& content, const CharacterSheet& sheet,
                       std::string_view skill, uint32_t* better) {
    // The starting value also decides what happens to better: it is written only when somebody
    // beats the given sheet, so the caller must set it beforehand. With 40 on the sheet and two
    // others at 55, the first of those two is reported.
    int32_t best = effectiveSkill(content, sheet, skill);
    for (const Player& p : world.players) {
        const Entity* e = world.findEntity(p.entity);
        // The dead don't help, but a player with no fight record does.
        if (!e || !e->sheet || &*e->sheet == &sheet || (e->combat && e->combat->dead)) continue;
        const int32_t v = effectiveSkill(content, *e->sheet, skill);
        if (v > best) {
            best = v;
            if (better) *better = e->id;
        }
    }
    return best;
}

// The checks run from the most final reason to the one that can still change, and the first that
// fails is the one reported.
std::string whyCantPickPerk(const ContentDB& content, const CharacterSheet& sheet, const std::string& perk) {
    const PerkDef* def = content.findPerk(perk);
    if (!def) return "unknown perk";
    const auto& traits = content.config.progression.traits;
    if (std::find(traits.begin(), traits.end(), perk) != traits.end()) return "a trait: picked at the start or never";
    const int32_t rank = sheet.perkRank(perk);
    // The rank held doubles as the index of the next one: with two ranks, holding 1 leads to
    // ranks[1], the second, and holding 2 means there is none left.
    if (rank >= static_cast<int32_t>(def->ranks.size())) return "already at the highest rank";
    // Only this perk's own list is read. A ban that should work in both directions has to be
    // listed on both perks.
    for (const std::string& other : def->exclusiveWith)
        if (sheet.perkRank(other) >= 1) {
            const PerkDef* otherDef = content.findPerk(other);
            return "can't be combined with " + (otherDef ? otherDef->name : other);
        }
    // A held rank below 1 counts as not held, so the next rank is always at least the first.
    const Condition& requirement = def->ranks[static_cast<std::size_t>(std::max(rank, 0))].requirement;
    // The context carries no world and no inventory, so a requirement on a visited map fails and
    // one on an item sees a count of 0. Requirements can usefully ask about the sheet only.
    ConditionContext ctx;
    ctx.content = &content;
    ctx.sheet = &sheet;
    if (requirement.evaluate(ctx)) return {};
    return "needs " + describeCondition(content, requirement);
}

// ---------------------------------------------------------------------------------------------------------
// Fight numbers of actors

CombatState makeCombatState(const ContentDB& content, const Entity& entity, bool hostile) {
    CombatState state;
    state.hp = entity.sheet ? maxHp(content, *entity.sheet) : content.config.combat.hpBase;
    state.hostile = hostile;
    return state;
}

bool isActiveCombatant(const Entity& entity) { return entity.combat && !entity.combat->dead; }

// An unknown item, or one that is no weapon, falls back to the unarmed attack, so callers always
// get an attack and need no null test.
const Attack& weaponAttack(const ContentDB& content, const Entity& entity) {
    if (entity.inventory && !entity.inventory->weapon.empty())
        if (const ItemDef* def = content.findItem(entity.inventory->weapon))
            if (def->weapon) return *def->weapon;
    return content.config.combat.unarmed;
}

ArmourTotals armourTotals(const ContentDB& content, const Entity& entity) {
    ArmourTotals total;
    // Without an inventory the totals stay zero; the reduction from chems further down is not
    // added either.
    if (!entity.inventory) return total;
    addArmour(total, content, entity.inventory->armor, true);
    addArmour(total, content, entity.inventory->head, false);
    addArmour(total, content, entity.inventory->trinket, false);
    if (entity.sheet) total.reduction += chemTotals(content, *entity.sheet).reduction;
    return total;
}

bool hasCover(const World& world, const ContentDB& content, const Entity& attacker, const Entity& target) {
    // At distance 1 the step toward the attacker would land on the attacker's own tile. With the
    // target at (5,5) and the attacker at (9,5), the one tile examined is (6,5); anything solid
    // further along gives no cover.
    if (tileDistance(attacker.pos, target.pos) < 2) return false;
    const TilePos cover = stepToward(target.pos, attacker.pos);
    // Cover is read from the composed map, while isTargetInDark reads its lamps from the content's
    // map and the world's decorations.
    const ComposedMap here = world.currentMap(content);
    const MapDoc* map = here.get();
    if (!map) return false;
    if (const std::string* wall = map->tileAt(MapLayer::Walls, cover))
        if (const TileDef* tile = content.findTile(*wall); tile && tile->blocksMovement) return true;
    for (const ObjectPlacement& p : map->objects)
        if (p.pos == cover && templateBlocksAsCover(content, p.templateId)) return true;
    return false;
}

bool isTargetInDark(const World& world, const ContentDB& content, TilePos target) {
    const CombatRules& rules = content.config.combat;
    // Without a penalty the answer would change nothing, so the search for lamps is skipped.
    if (rules.darkPenalty <= 0 || world.onWorldMap) return false;
    const MapDoc* map = content.findMap(world.map);
    if (!map || map->indoors) return false;
    // The value is compared upward: darkness begins at darkAt itself, and anything below it counts
    // as lit.
    if (world.dayLight(content) < rules.darkAt) return false;
    for (const ObjectPlacement& p : map->objects)
        if (tileDistance(p.pos, target) <= rules.litRange && templateGivesLight(content, p.templateId)) return false;
    for (const Decoration& d : world.decor) {
        // A lamp exactly litRange tiles away still lights the target. Decorations of all maps
        // share one list, so those elsewhere must be dropped first.
        if (d.map != world.map || tileDistance(d.pos, target) > rules.litRange) continue;
        const ItemDef* item = content.findItem(d.item);
        if (item && templateGivesLight(content, item->decor)) return false;
    }
    return true;
}

bool isAlone(const World& world) {
    // An empty party counts as alone, as none_of is true for an empty range.
    return std::none_of(world.party.begin(), world.party.end(),
                        [](const PartyMember& m) { return m.status == PartyStatus::Active; });
}

int32_t hitChance(const ContentDB& content, const Entity& attacker, const Entity& target, const World* world) {
    const CombatRules& rules = content.config.combat;
    const Attack& attack = weaponAttack(content, attacker);
    // An attacker without a sheet fights with skill 0 and no perks; the hit bonus and the weapon's
    // accuracy are all that speaks for it.
    const int32_t skill = attacker.sheet ? effectiveSkill(content, *attacker.sheet, attack.skill) : 0;
    const int32_t d = tileDistance(attacker.pos, target.pos);

    int32_t perk = 0;
    if (attacker.sheet) {
        const PerkTotals totals = perkTotals(content, *attacker.sheet, attack.skill);
        perk = totals.hitChance;
        if (world && isPlayerCharacter(attacker) && isAlone(*world)) perk += totals.loneHit;
    }
    const int32_t defence = target.sheet ? perkTotals(content, *target.sheet, "").defense : 0;
    const int32_t armour = armourTotals(content, target).defense;
    // The penalty is tested before hasCover, so the map is composed only when cover can matter.
    const int32_t cover =
        world && rules.coverPenalty > 0 && hasCover(*world, content, attacker, target) ? rules.coverPenalty : 0;
    int32_t storm = 0;
    int32_t dark = 0;
    // Storm and darkness spare an attack on a neighbouring tile. The range penalty likewise starts
    // at the second tile.
    if (world && d >= 2) {
        if (world->stormHere(content)) storm = content.config.weather.hitPenalty;
        if (isTargetInDark(*world, content, target.pos)) dark = rules.darkPenalty;
    }
    // The skill and the distance come from the world, which may hold any number: summed wide.
    const int64_t h = int64_t{perk} + skill + rules.hitBonus + attack.accuracy -
                      saturate(int64_t{rules.rangePenalty} * (std::max(d, 1) - 1)) - storm - dark - cover - defence -
                      armour;
    // For example, perk 5, skill 40, bonus 20 and accuracy 10 make 75; a range penalty of 3 at
    // distance 4 takes 9 and cover takes 15, leaving 51. The limits are applied last, after every
    // bonus and penalty.
    return clampInt(saturate(h), rules.minHitChance, rules.maxHitChance);
}

int32_t aimedHitChance(const ContentDB& content, const Entity& attacker, const Entity& target,
                       const BodyZone& zone, const World* world) {
    // The modifier is added to a chance already held within the limits, then limited again. With a
    // maximum of 95, a raw 120 becomes 95, and a modifier of -30 gives 65, not 90.
    const CombatRules& rules = content.config.combat;
    return clampInt(saturate(int64_t{hitChance(content, attacker, target, world)} + zone.hitModifier),
                    rules.minHitChance, rules.maxHitChance);
}

const BodyPlan* bodyPlanOf(const World& world, const ContentDB& content, const Entity& entity) {
    const auto& plans = content.config.combat.bodyPlans;
    // Both fallbacks below take the first plan, which an empty list does not have.
    if (plans.empty()) return nullptr;
    // The template as placed, overrides applied; players have none.
    const auto& npc = world.npcTemplateOf(content, entity);
    if (!npc || npc->body.empty()) return &plans.front();
    // A body id that matches no plan ends in the first plan rather than in null.
    for (const BodyPlan& plan : plans)
        if (plan.id == npc->body) return &plan;
    return &plans.front();
}

int32_t attackApCost(const ContentDB& content, const Entity& entity, bool aimed) {
    const Attack& attack = weaponAttack(content, entity);
    const int32_t extra = aimed ? content.config.combat.aimedApCost : 0;
    int32_t discount = 0;
    if (entity.sheet) {
        const PerkTotals totals = perkTotals(content, *entity.sheet, attack.skill);
        // The free first shot waives the weapon's cost but not the surcharge for aiming. It needs
        // a fight record, because the count of attacks this turn is kept there.
        if (totals.freeFirstShot && entity.combat && entity.combat->attacksThisTurn == 0) return extra;
        discount = totals.apDiscount;
    }
    // A discount never brings the weapon's part below 1: cost 4 with discount 5 is 1, and with an
    // aiming surcharge of 2 the attack costs 3.
    return extra + std::max(1, attack.apCost - discount);
}

bool isOutOfAmmo(const ContentDB& content, const Entity& entity) {
    const Attack& attack = weaponAttack(content, entity);
    // An attack that uses no ammunition can't run out. This must come before the inventory test,
    // or an unarmed player without an inventory would count as out.
    if (attack.ammo.empty() || !isPlayerCharacter(entity)) return false;
    if (!entity.inventory) return true;
    return countItem(entity.inventory->items, attack.ammo) <= 0;
}

}  // namespace qm
