// What happens when a character stands within reach of the thing it set out to use: loot, a pick-up, irons
// for a downed enemy, talk (or a refusal by standing, or a bark), a job, a seat, a sign, a bed, a door or a
// container with its lock. Every refusal is a `Refused` event and leaves the world as it was.
#include <algorithm>
#include <limits>

#include "content/content_db.h"
#include "content/validate/npc_templates.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "rules/int_math.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "sim/player_character.h"
#include "sim/player_surroundings.h"
#include "sim/world.h"

namespace qm {

namespace {

// Only appends the event, so the caller still has to return after it.
void refuse(const Entity& actor, const std::string& target, std::string reason, std::vector<SimEvent>& events) {
    events.push_back(ev::Refused{eventId(actor.id), target, std::move(reason)});
}

// Empty for an actor no player controls. Callers then skip talk and irons, while the loot search
// passes the empty slot on to the visibility test.
std::optional<uint8_t> slotOf(const World& world, const Entity& entity) {
    for (const Player& p : world.players)
        if (p.entity == entity.id) return p.id;
    return std::nullopt;
}

// Litres never overflow the purse; a sum past the limit stops there.
void addWater(Inventory& inventory, int64_t litres) {
    // The sum is formed in 64 bits, so it can't overflow before the limit applies: 2147483000 held
    // plus 1000 found is stored as 2147483647. There is no lower limit; both callers add only
    // amounts above zero.
    const int64_t total = static_cast<int64_t>(inventory.water) + litres;
    inventory.water = static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

// An id the content doesn't know is shown as it stands.
std::string itemName(const ContentDB& content, const std::string& id) {
    const ItemDef* item = content.findItem(id);
    return item ? item->name : id;
}

// Names that carry their own determiner ("Mara's key", "The warden's pass") take no "the ".
std::string articleFor(const std::string& name) {
    // Without a space, find returns npos and the whole name is the word. "Mara's key" yields
    // "Mara's" and no article; "brass key" yields "brass" and "the ".
    const std::string word = name.substr(0, name.find(' '));
    if (word.size() >= 2 && word.compare(word.size() - 2, 2, "'s") == 0) return "";
    for (const char* own : {"A", "An", "The", "His", "Her", "Their", "Your"})
        if (word == own) return "";
    // The trailing space belongs to the result, because callers join it directly to the name.
    return "the ";
}

// The pointer refers into map.objects and holds only while that list is unchanged. With duplicate
// ids the first one wins.
const ObjectPlacement* findObjectPlacement(const MapDoc& map, const std::string& id) {
    for (const ObjectPlacement& p : map.objects)
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace

// Gives text such as "Picking 40" for a skill named Picking; a skill without a definition appears
// by its id.
std::string describeNeed(const ContentDB& content, const std::string& skill, int32_t value) {
    const StatDef* def = findStatDef(content.stats.skills, skill);
    return (def ? def->name : skill) + " " + std::to_string(value);
}

// Builds a predicate with a side effect: it copies each match into collected and answers true, so
// an erase that uses it removes just what was collected. It must run once per item, or an item
// would be collected twice. World, content and collected are held by reference and must outlive
// the returned function.
std::function<bool(const GroundItem&)> lootCollector(const World& world, const ContentDB& content, TilePos tile,
                                                     std::optional<uint8_t> player,
                                                     std::vector<GroundItem>& collected) {
    return [&world, &content, tile, player, &collected](const GroundItem& item) {
        if (item.map != world.map || !(item.pos == tile) || !world.isGroundItemVisible(content, item, player))
            return false;
        collected.push_back(item);
        return true;
    };
}

// Pass a real id: an entity that isn't sitting has an empty seat and would match an empty one. The
// asking actor is counted too.
bool World::isSeatTaken(const std::string& seatId) const {
    return std::any_of(entities.begin(), entities.end(), [&](const Entity& e) { return e.seat == seatId; });
}

// True when the current, non-final stage of some quest has an open target for this placement. A
// target without `when` counts as in play, one without `done` as unfinished. Lets an NPC talk
// although its faction refuses.
bool World::questWantsNpc(const ContentDB& content, const std::string& mapId, const NpcPlacement& placement) const {
    const ConditionContext context = conditionContext(content);
    for (const QuestState& state : quests) {
        const QuestDef* quest = content.findQuest(state.quest);
        const QuestStage* stage = quest ? quest->findStage(state.stage) : nullptr;
        // Also passes over quests and stages that the content doesn't know.
        if (!stage || stage->final) continue;
        for (const QuestTarget& target : stage->targets)
            if (target.map == mapId && target.instance == placement.id &&
                (!target.when || target.when->evaluate(context)) && (!target.done || !target.done->evaluate(context)))
                return true;
    }
    return false;
}

// Tries a key first, then offers the minigame, then compares skill with the lock, and refuses
// last. True means the lock was opened just now. False means the caller must stop, either after a
// refusal or after an offer that leaves the lock shut.
bool World::tryLock(const ContentDB& content, const MapDoc& mapDoc, Entity& actor, const ObjectLock& lock,
                    const std::string& targetId, std::vector<SimEvent>& events) {
    const ObjectPlacement* placement = findObjectPlacement(mapDoc, targetId);
    const std::string keyName = lock.key.empty() ? std::string() : itemName(content, lock.key);
    auto unlock = [&] {
        if (placement) unlockObject(map, *placement);
    };

    // Any player's key opens it, not only the actor's.
    if (!lock.key.empty())
        for (const Player& p : players) {
            const Entity* holder = findEntity(p.entity);
            // The key is only counted, not used up, so it stays with its holder.
            if (!holder || !holder->inventory || countItem(holder->inventory->items, lock.key) < 1) continue;
            unlock();
            events.push_back(ev::Narration{"Unlocked with " + articleFor(keyName) + keyName + "."});
            // The last field tells a key (true) from a skill (false).
            events.push_back(ev::Unlocked{eventId(actor.id), targetId, true});
            return true;
        }

    std::string need = describeNeed(content, lock.skill, lock.value);
    // With both skills set, the text reads like "Picking 40 or Strength 60".
    if (!lock.orSkill.empty()) need += " or " + describeNeed(content, lock.orSkill, lock.orValue);

    if (isPlayerCharacter(actor) && actor.sheet) {
        // A skill with a minigame may be tried by hand when the character is not hopelessly short of it.
        auto margin = [&](const std::string& skill, int32_t value) -> std::optional<int32_t> {
            // An empty result means this skill can't be offered: none is named, it has no
            // minigame, or the character falls too far short.
            if (skill.empty()) return std::nullopt;
            const StatDef* def = findStatDef(content.stats.skills, skill);
            if (!def || def->minigame.empty()) return std::nullopt;
            const int32_t m = saturate(int64_t{effectiveSkill(content, *actor.sheet, skill)} - value);
            // Skill 30 against a lock of 55 gives -25 and is still offered; skill 29 gives -26 and
            // is not.
            if (m < -25) return std::nullopt;
            return m;
        };
        const std::optional<int32_t> m1 = margin(lock.skill, lock.value);
        const std::optional<int32_t> m2 = margin(lock.orSkill, lock.orValue);
        // The alternative skill needs a strictly better margin, so a tie keeps the main one.
        // Margins of -10 and 5 pick the alternative.
        const bool useOr = m2 && (!m1 || *m2 > *m1);
        // The offer comes before the plain comparison below, so even a character with enough skill
        // gets the minigame here instead of an open lock.
        if (m1 || m2) {
            events.push_back(ev::LockPickOffered{eventId(actor.id), targetId, useOr ? lock.orSkill : lock.skill,
                                                 useOr ? lock.orValue : lock.value});
            return false;
        }
    }

    // Reached by actors who aren't player characters and by players who got no offer. Meeting the
    // value exactly is enough, and the main skill is tried before the alternative.
    if (actor.sheet) {
        const std::string* skill = nullptr;
        int32_t value = 0;
        if (!lock.skill.empty() && effectiveSkill(content, *actor.sheet, lock.skill) >= lock.value) {
            skill = &lock.skill;
            value = lock.value;
        } else if (!lock.orSkill.empty() && effectiveSkill(content, *actor.sheet, lock.orSkill) >= lock.orValue) {
            skill = &lock.orSkill;
            value = lock.orValue;
        }
        if (skill) {
            unlock();
            events.push_back(ev::Narration{"The lock gives (" + describeNeed(content, *skill, value) + ")"});
            events.push_back(ev::Unlocked{eventId(actor.id), targetId, false});
            return true;
        }
    }

    // A lock with both a skill and a key reads like "locked (Picking 40, or the brass key)".
    std::string reason = "locked";
    if (!lock.skill.empty() && !lock.key.empty())
        reason += " (" + need + ", or the " + keyName + ")";
    else if (!lock.skill.empty())
        reason += " (" + need + ")";
    else if (!lock.key.empty())
        reason += " (the " + keyName + ")";
    refuse(actor, targetId, std::move(reason), events);
    return false;
}

// The first branch that fits handles the arrival and returns, so their order decides what a mixed
// target does: ground item, body, living NPC, then the object's job, seat, sign, bed and finally
// door or container. An object with both a sign and a door, for instance, is read and not opened.
void World::interactOnArrival(const ContentDB& content, const MapDoc& mapDoc, Entity& actor,
                              const InteractTarget& target, const std::string& targetId,
                              std::vector<SimEvent>& events) {
    if (!target.found) return;

    if (target.ground) {
        if (!actor.inventory) return;
        // Copied first, because the entry is erased before its contents are handed over.
        const GroundItem item = *target.ground;
        if (auto it = std::find(ground.begin(), ground.end(), item); it != ground.end()) ground.erase(it);
        // One ground entry can hold goods and water together, so each is checked and reported
        // separately.
        if (!item.stack.item.empty() && item.stack.count > 0) {
            addItem(actor.inventory->items, content, item.stack.item, item.stack.count);
            events.push_back(ev::ItemsMoved{eventId(actor.id), item.stack.item, item.stack.count,
                                            ItemMoveKind::PickedUp});
        }
        if (item.water > 0) {
            addWater(*actor.inventory, item.water);
            events.push_back(ev::WaterChanged{eventId(actor.id), item.water});
        }
        return;
    }

    if (target.entity && target.dead) {
        if (!actor.inventory) return;
        const uint32_t bodyId = target.entity->id;
        std::vector<GroundItem> taken;
        // Takes all loot on the body's tile that this actor may see, and removes it from the
        // ground in the same pass.
        std::erase_if(ground, lootCollector(*this, content, target.pos, slotOf(*this, actor), taken));
        int64_t sum = 0;
        for (const GroundItem& item : taken) {
            // A negative amount counts as zero and can't reduce what the other entries give.
            sum += std::max(0, item.water);
            if (!item.stack.item.empty() && item.stack.count > 0) {
                addItem(actor.inventory->items, content, item.stack.item, item.stack.count);
                events.push_back(ev::ItemsMoved{eventId(actor.id), item.stack.item, item.stack.count,
                                                ItemMoveKind::PickedUp});
            }
        }
        // The water the body carried goes too; its items stay with it.
        if (Entity* body = findEntity(bodyId); body && body->inventory && body->inventory->water > 0) {
            sum += body->inventory->water;
            body->inventory->water = 0;
        }
        // When items were taken but no water, the ItemsMoved events already tell the story, so the
        // "nothing left" line needs an empty haul as well.
        if (sum < 1) {
            if (taken.empty()) events.push_back(ev::Narration{"Nothing left on them worth taking."});
            return;
        }
        addWater(*actor.inventory, sum);
        const std::string& noun = content.config.ui.moneyNoun;
        events.push_back(ev::Narration{"Found " + std::to_string(sum) + " " + (noun.empty() ? "litres of water" : noun) +
                                       " on the body."});
        return;
    }

    if (target.entity) {
        const uint32_t npcId = target.entity->id;
        const std::optional<uint8_t> slot = slotOf(*this, actor);
        // Handled before examining and talking, so a downed enemy in either of these states gets
        // neither.
        if (target.entity->combat && (target.entity->combat->downed == 2 || target.entity->combat->downed == 3)) {
            if (slot) restrain(content, *slot, npcId, events);
            return;
        }
        // Sent before the player check, so it is reported for an actor without a player too.
        events.push_back(ev::NpcExamined{eventId(actor.id), eventId(npcId), targetId});
        if (!slot) return;
        // Ids count from 0 while the message counts from 1: player 0 appears as "Player 1". The
        // player already talking gets no message.
        if (conversation) {
            if (conversation->player != *slot)
                events.push_back(ev::Narration{"Player " + std::to_string(conversation->player + 1) +
                                               " is talking. One conversation at a time."});
            return;
        }
        for (const NpcPlacement& placement : mapDoc.npcs) {
            if (placement.id != targetId) continue;
            // Whatever the template lookup reports is dropped here; a placement that can't be
            // resolved is just skipped.
            Diagnostics scratch;
            const std::optional<NpcTemplate> t = resolveNpcTemplate(content, placement, scratch, "", "");
            if (!t) continue;
            // An NPC with barks and no dialogue goes to the else branch, so standing doesn't
            // silence its barks. One with neither can still refuse.
            if (!t->dialogue.empty() || (t->barks.empty() && t->barksWhen.empty())) {
                const ReputationTier* tier = factionTier(content, t->faction);
                if (tier && tier->refusesTalk && !t->alwaysTalks && !questWantsNpc(content, map, placement)) {
                    std::string line = tier->refuseLine;
                    // Replaces only the first "{npc}", which is five characters long. "{npc} turns
                    // away." for Mara becomes "Mara turns away." followed by the faction and tier
                    // in brackets.
                    if (const std::size_t at = line.find("{npc}"); at != std::string::npos)
                        line.replace(at, 5, t->name);
                    const FactionDef* faction = content.findFaction(t->faction);
                    line += " (" + (faction ? faction->name : t->faction) + ": " + tier->name + ")";
                    events.push_back(ev::NpcRefuses{eventId(npcId), std::move(line)});
                } else if (!t->dialogue.empty()) {
                    startConversation(content, *slot, npcId, t->dialogue, events);
                }
            } else {
                // The number passed on changes every 7 ticks and differs between NPCs: for NPC 3,
                // ticks 70 to 76 give 13 and tick 77 gives 14.
                const std::string line = pickBark(content, *t, tick / 7 + npcId);
                if (!line.empty()) events.push_back(ev::Bark{eventId(npcId), line});
            }
        }
        return;
    }

    if (!target.placement || !target.objectTemplate) return;
    const ObjectPlacement& placement = *target.placement;
    const ObjectTemplate& o = *target.objectTemplate;

    // A job that isn't allowed falls through, so the object can still serve as a seat, sign, bed,
    // door or container.
    if (o.task && isPlayerCharacter(actor) && taskAllowed(content, actor, *o.task)) {
        if (!o.task->tool.empty() && (!actor.inventory || countItem(actor.inventory->items, o.task->tool) < 1)) {
            refuse(actor, targetId, "you'd need " + itemName(content, o.task->tool), events);
            return;
        }
        actor.path.clear();
        // Only announces the work; nothing of the job's outcome is applied here.
        events.push_back(ev::TaskWorked{eventId(actor.id), targetId});
        return;
    }

    if (o.seat && isPlayerCharacter(actor)) {
        bool sat = false;
        // Using one's own seat again means standing up. This must come before isSeatTaken, which
        // would find the actor itself and refuse.
        if (actor.seat == targetId) {
            actor.seat.clear();
        } else if (isSeatTaken(targetId)) {
            refuse(actor, targetId, "somebody's sitting there", events);
            return;
        } else {
            actor.seat = targetId;
            sat = true;
        }
        actor.path.clear();
        events.push_back(ev::SatDown{eventId(actor.id), targetId, sat});
        return;
    }

    if (o.sign) {
        const ConditionContext context = actorContext(*this, content, actor);
        const SignLine* line = nullptr;
        // The first line whose condition holds is shown, so a line without a condition hides all
        // lines after it.
        for (const SignLine& l : o.sign->lines)
            if (!l.when || l.when->evaluate(context)) {
                line = &l;
                break;
            }
        if (!line) return;
        events.push_back(ev::SignRead{targetId, line->text});
        if (o.task) {
            // A sign that already says what the job lacks need not say it twice.
            std::string why = firstUnmetRequirement(*this, content, actor, *o.task);
            if (!why.empty() && line->text.find(why) == std::string::npos)
                refuse(actor, targetId, std::move(why), events);
        }
        return;
    }

    if (o.rest) {
        if (battle) {
            refuse(actor, targetId, "not with a fight on", events);
            return;
        }
        if (o.rest->when && !o.rest->when->evaluate(actorContext(*this, content, actor))) {
            refuse(actor, targetId, o.rest->notYet.empty() ? "not yours to sleep in" : o.rest->notYet, events);
            return;
        }
        // Moves the offset and leaves the tick alone. Multiplying before dividing keeps precision:
        // 8 hours at 1000 ticks a day add 333, where dividing first would add 328. With the clock
        // off no time passes, but the rest still heals.
        if (content.config.ticksPerDay > 0)
            clockOffset += static_cast<uint64_t>(static_cast<int64_t>(o.rest->hours) * content.config.ticksPerDay / 24);
        if (actor.combat && actor.sheet) actor.combat->hp = maxHp(content, *actor.sheet);
        events.push_back(ev::Rested{eventId(actor.id), o.rest->hours, o.rest->line});
        return;
    }

    // Reached only when the job was not worked above, so this branch always ends in a refusal.
    if (o.task && !o.door && !o.container) {
        std::string why = firstUnmetRequirement(*this, content, actor, *o.task);
        refuse(actor, targetId, why.empty() ? "nothing to do with it yet" : std::move(why), events);
        return;
    }

    // Read once, before anything changes, since the new state and the event both derive from it.
    // The lock matters only when opening; after a successful tryLock the same arrival goes on to
    // open the object.
    const bool open = isObjectOpen(content, map, placement);
    if (!open && placement.lock && !isLockOpen(content, map, placement) &&
        !tryLock(content, mapDoc, actor, *placement.lock, targetId, events))
        return;
    // The actor counts as well, so a door can't be closed by someone standing on its tile.
    if (o.door) {
        // Opening is never blocked; closing is, while anyone stands in the way.
        if (open && std::any_of(entities.begin(), entities.end(),
                                [&](const Entity& e) { return e.pos == placement.pos; })) {
            refuse(actor, targetId, "someone is in the doorway", events);
            return;
        }
        setObjectOpen(map, placement, !open);
        events.push_back(ev::DoorToggled{targetId, !open});
        return;
    }
    setObjectOpen(map, placement, !open);
    events.push_back(ev::ContainerToggled{targetId, !open});
}

}  // namespace qm
