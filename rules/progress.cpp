/*
 * Applies rule outcomes to the world's state, changing sheets, quests, party members and
 * inventories in place and reporting experience, quest and approval changes as SimEvents in the
 * order they happen. Quest and approval changes append to the caller's event list, while an
 * experience grant returns its own. The quest list and the paid-experience list are kept sorted
 * because both are searched by bisection. A quest move hands the new stage's effects to
 * applyEffects as its last step, after its own record is complete.
 */
#include "rules/progress.h"

#include <algorithm>
#include <limits>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "rules/int_math.h"
#include "sim/actor_rules.h"

namespace qm {

namespace {

// Adds each entry to the first of its id, or appends it.
void mergeStats(std::vector<StatValue>& into, const std::vector<StatValue>& add) {
    // Linear search keeps the order of first appearance, which matters because refreshChemBonuses
    // compares whole lists. Merging {a 2, b 1} with {b 3, c 1} gives {a 2, b 4, c 1}.
    for (const StatValue& s : add) {
        auto it = std::find_if(into.begin(), into.end(), [&](const StatValue& v) { return v.id == s.id; });
        if (it != into.end())
            it->value = saturate(int64_t{it->value} + s.value);
        else
            into.push_back(s);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Experience

std::vector<SimEvent> World::grantXp(const ContentDB& content, uint32_t entity, int32_t amount) {
    std::vector<SimEvent> events;
    Entity* e = findEntity(entity);
    if (!e || !e->sheet || amount <= 0) return events;
    CharacterSheet& sheet = *e->sheet;
    const PerkTotals perks = perkTotals(content, sheet, "");
    // The percentage is applied to the grant alone and truncated: 25 at +10 percent is 25 * 110 /
    // 100 = 27.
    sheet.xp = saturate(int64_t{sheet.xp} + int64_t{amount} * (100 + perks.xpPercent) / 100);

    const Config& config = content.config;
    // A setting below 2 means a pick at every level, and it also keeps the modulo below from
    // dividing by zero.
    const int32_t perkEvery = config.perkEveryLevels < 2 ? 1 : config.perkEveryLevels;
    const Progression& progression = config.progression;
    // levelXp[L - 1] is the total that takes level L to L + 1, and it is not spent, so one grant
    // can pass several levels. With totals {100, 250}, 300 experience takes level 1 to 3, where
    // the table ends and the loop stops. A level below 1 would index before the table and is left
    // alone.
    while (sheet.level >= 1 && static_cast<size_t>(sheet.level) <= config.levelXp.size() &&
           sheet.xp >= config.levelXp[static_cast<size_t>(sheet.level - 1)]) {
        sheet.level += 1;
        const int32_t pick = sheet.level % perkEvery == 0 ? 1 : 0;
        sheet.perkPicks = saturate(int64_t{sheet.perkPicks} + pick);
        int64_t points = progression.skillPointsBase;
        if (!progression.skillPointsAttribute.empty())
            points += int64_t{effectiveAttribute(content, sheet, progression.skillPointsAttribute)} *
                      progression.skillPointsPerAttribute;
        const int32_t gained = saturate(std::max<int64_t>(0, points));
        sheet.skillPoints = saturate(int64_t{sheet.skillPoints} + gained);
        events.push_back(ev::LevelUp{static_cast<int32_t>(entity), sheet.level, pick, gained});
    }
    return events;
}

std::vector<uint32_t> World::partyOf(uint32_t entity) const {
    // A player's entity stands for the whole group, itself included; any other id comes back
    // alone.
    const bool isPlayer =
        std::any_of(players.begin(), players.end(), [&](const Player& p) { return p.entity == entity; });
    if (!isPlayer) return {entity};
    std::vector<uint32_t> all;
    for (const Player& p : players) all.push_back(p.entity);
    return all;
}

// ---------------------------------------------------------------------------------------------------------
// Quest stages

void World::setQuestStage(const ContentDB& content, const std::string& quest, const std::string& stage,
                          uint32_t actor, std::vector<SimEvent>& events) {
    const QuestDef* def = content.findQuest(quest);
    if (!def) return;
    const QuestStage* next = def->findStage(stage);
    if (!next) return;

    std::string from;
    // The same bisection finds the record or the place to insert it, so insertion keeps the list
    // sorted by quest id.
    auto it = std::lower_bound(quests.begin(), quests.end(), quest,
                               [](const QuestState& q, const std::string& id) { return q.quest < id; });
    if (it != quests.end() && it->quest == quest) {
        // Setting the current stage again reports nothing and does not rerun its effects.
        if (it->stage == stage) return;
        const QuestStage* current = def->findStage(it->stage);
        // A finished quest only moves to a stage that amends its outcome.
        if (current && current->final && !(next->final && next->amends)) return;
        // A quest that is not repeatable cannot be put back to its first stage once it has left
        // it, finished or not.
        if (!def->repeatable && !def->stages.empty() && def->stages.front().id == stage) return;
        from = it->stage;
        it->stage = stage;
        it->history.push_back(stage);
        it->since = tick + 1;
    } else {
        quests.insert(it, QuestState{quest, stage, {stage}, tick + 1});
        from = "not_started";
    }
    // The event goes in first so that whatever the effects report follows the move that caused it.
    // The effects may move quests too, so the iterator is not used past this point.
    events.push_back(ev::QuestStageChanged{quest, from, stage, next->final});
    // The stage lives in the content, so it outlasts any change its own effects make to the world.
    applyEffects(content, next->effects, actor, events);
}

// ---------------------------------------------------------------------------------------------------------
// Approval and companion status

void World::changeApproval(const ContentDB& content, PartyMember& member, int32_t change, const std::string& tag,
                           const std::string& line, std::vector<SimEvent>& events) {
    const AttributeEffects& effects = content.config.attributeEffects;
    // Gains alone are scaled, rounded to the nearest whole and kept at 1 or more. With
    // approvalPerPoint 10 and d 2, a gain of 3 becomes (3 * 120 + 50) / 100 = 4; losses pass
    // through unchanged.
    if (change > 0 && !effects.approvalStat.empty() && effects.approvalPerPoint != 0) {
        const Player* leader = findPlayer(member.leader);
        const Entity* e = leader ? findEntity(leader->entity) : nullptr;
        if (e && e->sheet) {
            const int64_t d = attributeOverPivot(content, *e->sheet, effects.approvalStat);
            const int64_t scaled = (int64_t{change} * (effects.approvalPerPoint * d + 100) + 50) / 100;
            change = saturate(std::max<int64_t>(1, scaled));
        }
    }
    const int32_t before = member.approval;
    member.approval = saturate(std::clamp<int64_t>(int64_t{before} + change, -100, 100));
    events.push_back(ev::ApprovalChanged{member.npc, tag, before, member.approval, line});

    const NpcTemplate* npc = content.findNpc(member.npc);
    if (npc && npc->companion && member.approval <= npc->companion->leaveBelow)
        setCompanionStatus(member, PartyStatus::Left, npc->companion->leaveLine, events);
}

void World::setCompanionStatus(PartyMember& member, PartyStatus status, const std::string& line,
                               std::vector<SimEvent>& events) {
    member.status = status;
    removeFromTurnOrder(member.entity);
    events.push_back(ev::CompanionLeft{member.npc, line, status == PartyStatus::Dismissed});
}

PartyMember* findDismissedPartyMember(std::vector<PartyMember>& party, const std::string& npc) {
    for (PartyMember& m : party)
        if (m.npc == npc && m.status == PartyStatus::Dismissed) return &m;
    return nullptr;
}

const PartyMember* findDismissedPartyMember(const std::vector<PartyMember>& party, const std::string& npc) {
    // The cast selects the overload above; without it this function would call itself. That
    // overload just searches, so nothing is written through the cast.
    return findDismissedPartyMember(const_cast<std::vector<PartyMember>&>(party), npc);
}

// ---------------------------------------------------------------------------------------------------------
// Watchers

WatchCheck World::checkWatch(const ContentDB& content, const Entity& entity) const {
    WatchCheck result;
    if (onWorldMap) return result;
    const ComposedMap composed = currentMap(content);
    const MapDoc* mapDoc = composed.get();
    if (!mapDoc) return result;

    ConditionContext context;
    context.content = &content;
    context.sheet = entity.sheet ? &*entity.sheet : nullptr;
    context.world = this;
    context.inventory = entity.inventory ? &*entity.inventory : nullptr;

    const Zone* zone = nullptr;
    // The first zone in map order that bars the entity decides. An allowed zone is passed over,
    // not final, so an overlapping one can still bar it.
    for (const Zone& z : mapDoc->zones) {
        if (z.watchedBy.empty() || !z.contains(entity.pos)) continue;
        if (z.allowedWhen && z.allowedWhen->evaluate(context)) continue;
        zone = &z;
        break;
    }
    if (!zone) return result;
    result.zone = zone->id;
    result.faction = zone->watchedBy;

    const WatchRules& watch = content.config.watch;
    const TheftRules& theft = content.config.theft;
    // Empty watch settings fall back to the theft rules' names; if those are empty too, wits and
    // sneak count as 0.
    const std::string& witsStat = watch.witsStat.empty() ? theft.witsStat : watch.witsStat;
    const std::string& sneakSkill = watch.sneakSkill.empty() ? theft.stealthSkill : watch.sneakSkill;

    const Entity* best = nullptr;
    int32_t bestWits = 0;
    int32_t bestDistance = 0;
    for (const Entity& other : entities) {
        if (other.id == entity.id || other.instance.empty() || !isActiveCombatant(other)) continue;
        const int32_t distance = tileDistance(other.pos, entity.pos);
        if (distance > watch.watchRange) continue;
        const std::optional<NpcTemplate>& npc = npcTemplateOf(content, other);
        if (!npc || npc->faction != zone->watchedBy) continue;
        if (!hasLineOfSight(content, *mapDoc, other.pos, entity.pos)) continue;
        const int32_t wits = other.sheet && !witsStat.empty() ? effectiveAttribute(content, *other.sheet, witsStat) : 0;
        // Entities are in id order, so only a strictly better candidate displaces the first found.
        if (!best || wits > bestWits || (wits == bestWits && distance < bestDistance)) {
            best = &other;
            bestWits = wits;
            bestDistance = distance;
        }
    }
    if (!best) return result;
    result.watcher = static_cast<int32_t>(best->id);
    const int32_t sneak =
        entity.sheet && !sneakSkill.empty() ? effectiveSkill(content, *entity.sheet, sneakSkill) : 0;
    // With wits 6, perWits 5, baseChance 20, sneak 45 and sneakDivisor 3 the chance is 30 + 20 -
    // 15 = 35. A divisor below 1 counts as 1.
    const int64_t chance =
        int64_t{bestWits} * watch.perWits + watch.baseChance - sneak / std::max(1, watch.sneakDivisor);
    result.chance = static_cast<int32_t>(std::clamp<int64_t>(chance, 0, 100));
    return result;
}

// ---------------------------------------------------------------------------------------------------------
// Dialogue experience

Effects World::payDialogueXpOnce(const Effects& effects, const std::string& node, uint32_t actor) {
    if (effects.xp <= 0) return effects;
    std::string who = "-";
    for (const Player& p : players)
        if (p.entity == actor) {
            who = std::to_string(p.id);
            break;
        }
    // A node is paid once for everybody: the first payment stores the shared key, and later
    // callers get the effects with xp set to 0. A per-player key such as 2/n7 also blocks payment
    // when the list holds one, though this function adds none.
    const std::string everyone = "*/" + node;
    const std::string mine = who + "/" + node;
    if (std::binary_search(xpPaid.begin(), xpPaid.end(), everyone) ||
        std::binary_search(xpPaid.begin(), xpPaid.end(), mine)) {
        Effects unpaid = effects;
        unpaid.xp = 0;
        return unpaid;
    }
    xpPaid.insert(std::lower_bound(xpPaid.begin(), xpPaid.end(), everyone), everyone);
    return effects;
}

// ---------------------------------------------------------------------------------------------------------
// Worn slots and chem bonuses

void Inventory::unequipMissing() {
    // Slots hold item ids, so one remaining stack keeps a slot filled, and two slots naming the
    // same item are both kept by it.
    for (std::string* slot : {&weapon, &armor, &head, &trinket}) {
        if (slot->empty()) continue;
        const bool carried =
            std::any_of(items.begin(), items.end(), [&](const ItemStack& s) { return s.item == *slot; });
        if (!carried) slot->clear();
    }
}

void refreshChemBonuses(const ContentDB& content, CharacterSheet& sheet) {
    // Built aside, chems before habits, because isHabitSatisfied is given the sheet while this
    // runs and the comparison at the end depends on order.
    std::vector<StatValue> dosed;
    for (const ActiveChem& chem : sheet.chems) {
        const ItemDef* item = content.findItem(chem.item);
        if (item && item->chem) mergeStats(dosed, item->chem->bonuses);
    }
    for (const Habit& habit : sheet.habits) {
        const ItemDef* item = content.findItem(habit.item);
        if (item && item->chem && !isHabitSatisfied(content, sheet, habit)) mergeStats(dosed, item->chem->withdrawal);
    }
    if (dosed != sheet.dosed) sheet.dosed = std::move(dosed);
}

}  // namespace qm
