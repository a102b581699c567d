/*
 * Turns one effects record into changes of the world and into events for the log.
 * `World::applyEffects` walks the keys in a fixed order and hands the larger ones to the helpers
 * above it, which change the world in place and append to the shared `events` list. The order
 * carries meaning: items arrive before equipping, time moves before timers start, and the keys
 * that need the open conversation share it with keys that may close it. Helpers that dereference
 * the conversation or the actor's inventory without a test rely on `applyEffects` having tested it
 * first.
 */
#include "rules/effects.h"

#include <algorithm>
#include <limits>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "rules/conditions.h"
#include "rules/int_math.h"
#include "rules/progress.h"
#include "sim/clock.h"
#include "sim/inventory.h"
#include "sim/player_character.h"
#include "sim/variables.h"

namespace qm {

namespace {

// Gives a writable pointer into the inventory, so the caller can both compare and replace the
// equipped id. A value outside the four cases falls out of the switch and yields null, which
// `applyEquip` tests before use.
std::string* slotOf(Inventory& inventory, EquipSlot slot) {
    switch (slot) {
        case EquipSlot::Weapon: return &inventory.weapon;
        case EquipSlot::Armor: return &inventory.armor;
        case EquipSlot::Head: return &inventory.head;
        case EquipSlot::Trinket: return &inventory.trinket;
    }
    return nullptr;
}

// Entries run one after another and read the variable afresh, so a later entry sees what an
// earlier one wrote, both for its own variable and for `addVar`.
void applyVars(World& world, const ContentDB& content, const std::vector<VarEffect>& vars,
               std::vector<SimEvent>& events) {
    for (const VarEffect& v : vars) {
        const int32_t before = variableValue(&world, content, v.var);
        // The parts of an entry build on each other in this order: `set`, `today`, `add`,
        // `addVar`, `to`. With set 10, add 5 and an `addVar` worth 40 at 50 percent, the value
        // goes 10, 15, 35. The sum is kept in 64 bits and narrowed once at the end, so
        // intermediate steps can't overflow.
        int64_t value = before;
        if (v.set) value = *v.set;
        if (v.today) value = currentDay(&world, content);
        if (v.add) value += *v.add;
        // Integer division drops the fraction toward zero: 7 at 50 percent adds 3, and -7 takes
        // away 3.
        if (!v.addVar.empty()) value += int64_t{variableValue(&world, content, v.addVar)} * v.percent / 100;
        if (!v.to.empty())
            if (const VariableDef* def = findVariableDef(content.worldState, v.var)) {
                // A named value replaces whatever was computed above with its index. A name the
                // definition doesn't know gives a negative index and leaves the computed value
                // standing.
                const int32_t index = def->valueIndex(v.to);
                if (index >= 0) value = index;
            }
        if (!world.setVariable(content, v.var, saturate(value))) continue;
        // Read back instead of reusing `value`, because the stored result can differ from the one
        // asked for when the definition limits it. The event then reports what the variable really
        // holds, and an unchanged value stays silent.
        const int32_t after = variableValue(&world, content, v.var);
        if (after != before) events.push_back(ev::VariableChanged{v.var, before, after});
    }
}

// A quest item the actor lacks is made up from the other players in co-op, so a shared key is never stuck
// in the wrong pack.
void applyItems(World& world, const ContentDB& content, Entity& actor, const std::vector<ItemEffect>& items,
                std::vector<SimEvent>& events) {
    // The actor must have an inventory here; `applyEffects` checks that before the call.
    Inventory& inventory = *actor.inventory;
    for (const ItemEffect& entry : items) {
        if (entry.count > 0) {
            addItem(inventory.items, content, entry.item, entry.count);
            events.push_back(ev::ItemsMoved{eventId(actor.id), entry.item, entry.count, ItemMoveKind::Got});
            continue;
        }
        if (entry.count == 0) continue;
        // Negated in 64 bits, since the lowest 32-bit number has no positive counterpart in 32
        // bits.
        const int32_t wanted = saturate(-int64_t{entry.count});
        const int32_t removed = removeItem(inventory.items, entry.item, wanted);
        if (removed > 0) events.push_back(ev::ItemsMoved{eventId(actor.id), entry.item, removed, ItemMoveKind::Lost});
        // What the actor could not supply. With a count of -3 and one item in the pack, `removed`
        // is 1 and `rest` is 2, which the other players may then cover. A shortage that remains
        // after that is dropped without an event.
        int32_t rest = wanted - removed;
        if (rest <= 0 || !world.isCoop() || !isQuestItem(content, entry.item)) continue;
        for (const Player& p : world.players) {
            if (rest <= 0) break;
            // The actor's own pack has already given what it had.
            if (p.entity == actor.id) continue;
            Entity* other = world.findEntity(p.entity);
            if (!other || !other->inventory) continue;
            const int32_t taken = removeItem(other->inventory->items, entry.item, rest);
            if (taken <= 0) continue;
            // Must follow the removal, so that an equipment slot doesn't go on naming an item that
            // has just left this player's pack. The actor's own slots are checked once, after the
            // whole list.
            other->inventory->unequipMissing();
            events.push_back(ev::ItemsMoved{eventId(other->id), entry.item, taken, ItemMoveKind::Lost});
            rest -= taken;
        }
    }
    inventory.unequipMissing();
}

// Allies and rivals move with the faction, so several entries can touch one faction: the log shows one line
// per faction, from where it stood first to where it ends.
void applyReputation(World& world, const ContentDB& content, const std::vector<ReputationEffect>& entries,
                     std::vector<SimEvent>& events) {
    std::vector<ReputationChange> merged;
    for (const ReputationEffect& entry : entries)
        for (const ReputationChange& change : world.changeReputation(content, entry.faction, entry.add)) {
            // The first change seen for a faction supplies `before`, and later ones only move
            // `after`. Changes 5 to 15 and then 15 to 12 become one entry, 5 to 12.
            auto it = std::find_if(merged.begin(), merged.end(),
                                   [&](const ReputationChange& m) { return m.faction == change.faction; });
            if (it != merged.end())
                it->after = change.after;
            else
                merged.push_back(change);
        }
    // Reported only after all entries are merged, so changes that cancel out, such as +10 followed
    // by -10, leave no line.
    for (const ReputationChange& m : merged)
        if (m.before != m.after) events.push_back(ev::ReputationChanged{m.faction, m.before, m.after});
}

void applyHeal(const ContentDB& content, Entity& actor, int32_t heal, std::vector<SimEvent>& events) {
    if (!actor.combat || actor.combat->dead || !actor.sheet) return;
    const PerkTotals perks = perkTotals(content, *actor.sheet, "");
    // The perk percentage scales the heal, rounded down but at least 1: a heal of 10 with 25
    // percent extra gives 12.
    const int64_t amount = std::max<int64_t>(1, int64_t{heal} * (100 + perks.healPercent) / 100);
    const int32_t before = actor.combat->hp;
    // A character above its maximum (a bonus that wore off) keeps what it has: a heal never wounds.
    const int64_t healed = std::min<int64_t>(int64_t{before} + amount, maxHp(content, *actor.sheet));
    // At 30 HP of 35, a heal of 12 stops at 35 and the event says 5, the real gain. At 40 HP of 35
    // the capped figure is 35, so the larger `before` wins and nothing is reported.
    actor.combat->hp = saturate(std::max<int64_t>(before, healed));
    if (actor.combat->hp != before)
        events.push_back(ev::HealthChanged{eventId(actor.id), saturate(int64_t{actor.combat->hp} - before)});
}

void applyHurt(Entity& actor, int32_t hurt, std::vector<SimEvent>& events) {
    if (!actor.combat || actor.combat->dead) return;
    const int32_t before = actor.combat->hp;
    // This key can't bring an actor to 0, so no death or knockout has to be handled here. At 5 HP,
    // a hurt of 20 leaves 1 and reports -4.
    actor.combat->hp = saturate(std::max<int64_t>(1, int64_t{before} - hurt));
    if (actor.combat->hp != before)
        events.push_back(ev::HealthChanged{eventId(actor.id), saturate(int64_t{actor.combat->hp} - before)});
}

void applyCure(const ContentDB& content, Entity& actor, const std::vector<std::string>& cure,
               std::vector<SimEvent>& events) {
    if (!actor.sheet) return;
    // A reference, so the erase below edits the sheet itself.
    std::vector<Habit>& habits = actor.sheet->habits;
    const bool all = listContains(cure, "all");
    // The test is true for habits that stay. They move to the front in their old order and `kept`
    // marks the first cured one, so `kept` at the end means nothing matched and no line is spoken.
    const auto kept = std::stable_partition(habits.begin(), habits.end(), [&](const Habit& h) {
        return !(all || listContains(cure, h.addiction));
    });
    if (kept == habits.end()) return;
    habits.erase(kept, habits.end());
    // Runs after the erase so that the bonuses are worked out from the habits that remain.
    refreshChemBonuses(content, *actor.sheet);
    events.push_back(ev::Narration{"The craving lets go. For now."});
}

void applyRecruit(World& world, const ContentDB& content, std::vector<SimEvent>& events) {
    // The conversation must be open; `applyEffects` tests it. The speaker joins, whoever the
    // acting entity is, and the player in the talk becomes the leader.
    const Conversation conversation = *world.conversation;
    Entity* speaker = world.findEntity(conversation.npc);
    if (!speaker || speaker->companion || !speaker->combat || speaker->combat->dead) return;
    const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, *speaker);
    // A template that already has a companion in the party can't be recruited a second time.
    if (!npc || !npc->companion || world.findCompanion(npc->id)) return;
    // A dismissed member keeps the old record, and with it the approval earned so far. Only a
    // first recruitment creates a record with the starting approval.
    PartyMember* member = findDismissedPartyMember(world.party, npc->id);
    if (!member) {
        PartyMember fresh;
        fresh.npc = npc->id;
        fresh.approval = npc->companion->startingApproval;
        world.party.push_back(fresh);
        // The pointer is taken after the insertion, because growing the vector may move its
        // elements.
        member = &world.party.back();
    }
    member->entity = speaker->id;
    member->leader = conversation.player;
    member->homeMap = world.map;
    // Has to be saved before `instance` is cleared below, or the place the companion came from
    // would be lost.
    member->homeInstance = speaker->instance;
    member->status = PartyStatus::Active;
    speaker->companion = true;
    // An empty instance is what the fight code reads as the players' side, so clearing it moves
    // the speaker over to the party in the turn order and in the end test.
    speaker->instance.clear();
    speaker->combat->hostile = false;
    events.push_back(ev::CompanionJoined{eventId(speaker->id), npc->id});
}

// Searches the packs of all players, not just the actor's. One matching tag is enough to lose the
// whole stack.
void applyConfiscate(World& world, const ContentDB& content, const std::vector<std::string>& tags,
                     std::vector<SimEvent>& events) {
    for (const Player& p : world.players) {
        Entity* e = world.findEntity(p.entity);
        if (!e || !e->inventory) continue;
        std::vector<ItemStack>& items = e->inventory->items;
        std::vector<ItemStack> kept;
        for (ItemStack& stack : items) {
            // An item without a definition has no tags to match and therefore stays.
            const ItemDef* def = content.findItem(stack.item);
            const bool taken = def && std::any_of(def->tags.begin(), def->tags.end(),
                                                  [&](const std::string& tag) { return listContains(tags, tag); });
            if (taken)
                events.push_back(ev::ItemsMoved{eventId(e->id), stack.item, stack.count, ItemMoveKind::Lost});
            else
                kept.push_back(std::move(stack));
        }
        // The stacks to keep were moved into `kept` one by one, so the old list holds emptied
        // entries until this replaces it. The slots are checked only afterwards, against the new
        // list.
        items = std::move(kept);
        e->inventory->unequipMissing();
    }
}

void applyTable(World& world, const ContentDB& content, const std::string& table, uint32_t actor,
                std::vector<SimEvent>& events) {
    // Stays 0 when the acting entity belongs to no player, so the seat then goes to player 0.
    uint8_t player = 0;
    for (const Player& p : world.players)
        if (p.entity == actor) player = p.id;  // the last matching slot
    // The talk ends before the game at the table begins. Keys handled later in the same record
    // then find no conversation, so `turnHostile`, `openTrade` and the surrender and restrain
    // parts of `capture` do nothing.
    if (world.conversation) world.closeConversation(events);
    world.sitAtTable(content, table, player, events);
}

void applyCapture(World& world, const ContentDB& content, const CaptureEffect& capture,
                  std::vector<SimEvent>& events) {
    if (world.conversation) {
        // Copied, so both ids stay usable even if one of the calls below ends the talk.
        const Conversation conversation = *world.conversation;
        const Entity* speaker = world.findEntity(conversation.npc);
        // Someone already downed or in irons has nothing left to surrender, and a second yield
        // would repeat its events.
        if (capture.surrender && speaker && speaker->combat && speaker->combat->downed == 0 && !speaker->prisoner) {
            // The speaker's own yield line has just been spoken in the talk, so it is not narrated again.
            const size_t first = events.size();
            world.setDowned(content, conversation.npc, 1, events);
            // Only the first event added by the call is looked at, and it is removed only if it is
            // a narration. Other events of the yield stay in the list.
            if (events.size() > first && std::holds_alternative<ev::Narration>(events[first]))
                events.erase(events.begin() + static_cast<std::ptrdiff_t>(first));
        }
        // Looked up again because `setDowned` ran in between and the old pointer may no longer
        // hold. Surrender comes before the irons, so one record can ask for both.
        speaker = world.findEntity(conversation.npc);
        if (capture.restrain && speaker && !speaker->prisoner)
            world.restrain(content, conversation.player, conversation.npc, events);
    }
    // Handing over a prisoner needs no conversation, only an active party member in irons with the
    // right id.
    if (capture.deliver.empty()) return;
    for (PartyMember& member : world.party) {
        if (member.npc != capture.deliver || !member.prisoner || member.status != PartyStatus::Active) continue;
        member.status = PartyStatus::Left;
        // Does nothing outside a fight. If the prisoner was on turn, the fight code notes that the
        // turn must be passed on.
        world.removeFromTurnOrder(member.entity);
        const NpcTemplate* npc = content.findNpc(capture.deliver);
        // Falls back to the bare id when the template is gone.
        events.push_back(ev::Narration{(npc ? npc->name : capture.deliver) + " is handed over, irons and all."});
        events.push_back(ev::PrisonerDelivered{capture.deliver});
        world.setCaptureState(content, capture.deliver, "delivered", events);
        break;
    }
}

// Approval changes can make a member leave, so the party is read afresh for every member and a member that
// has left hears no further reactions.
void applyTags(World& world, const ContentDB& content, const std::vector<std::string>& tags,
               std::vector<SimEvent>& events) {
    for (const std::string& tag : tags)
        for (size_t i = 0; i < world.party.size(); ++i) {
            if (world.party[i].status != PartyStatus::Active) continue;
            // Points into the content, not into the party, so the reaction list stays valid while
            // members change.
            const NpcTemplate* npc = content.findNpc(world.party[i].npc);
            if (!npc || !npc->companion) continue;
            for (const CompanionReaction& reaction : npc->companion->reactions) {
                if (i >= world.party.size() || world.party[i].status != PartyStatus::Active) break;
                if (reaction.tag == tag)
                    world.changeApproval(content, world.party[i], reaction.approval, tag, reaction.line, events);
            }
        }
}

void applyDismiss(World& world, const ContentDB& content, const std::string& npc, std::vector<SimEvent>& events) {
    PartyMember* member = world.findCompanion(npc);
    if (!member) return;
    // The member keeps its record, which is what `applyRecruit` finds when the companion is asked
    // back.
    world.setCompanionStatus(*member, PartyStatus::Dismissed, "", events);
    const std::string& crewMap = content.config.crewMap;
    if (crewMap.empty()) return;
    const MapDoc* map = content.findMap(crewMap);
    if (!map) return;
    // The new home is set only if the crew map has a placement for this template; the first one
    // found counts. Without one the member keeps the home noted at recruitment.
    for (const NpcPlacement& placement : map->npcs)
        if (placement.templateId == member->npc) {
            member->homeMap = crewMap;
            member->homeInstance = placement.id;
            return;
        }
}

void applyRelease(World& world, const std::string& npc, std::vector<SimEvent>& events) {
    // Also reaches members dismissed earlier, which `applyDismiss` does not. The status becomes
    // `Left`, so a later recruitment finds no dismissed record for this member to reuse.
    for (PartyMember& member : world.party)
        if (member.npc == npc && (member.status == PartyStatus::Active || member.status == PartyStatus::Dismissed)) {
            world.setCompanionStatus(member, PartyStatus::Left, "", events);
            return;
        }
}

void applyKill(World& world, const ContentDB& content, const std::vector<KillEffect>& kills,
               std::vector<SimEvent>& events) {
    for (const KillEffect& kill : kills) {
        // A death can change the entity list (loot, companions), so the victims are named first.
        std::vector<uint32_t> victims;
        // Several entities may carry the same instance, and all of them die.
        for (const Entity& e : world.entities)
            if (e.instance == kill.instance) victims.push_back(e.id);
        for (uint32_t id : victims) world.killWithStyle(content, id, kill.style, events);
    }
}

void applyReveal(World& world, const ContentDB& content, const std::vector<std::string>& reveal,
                 std::vector<SimEvent>& events) {
    const WorldMapDoc& survey = content.worldMap;
    for (const std::string& id : reveal) {
        const SurveyLocation* location = survey.findLocation(id);
        if (!location) continue;
        // Asked before charting, since afterwards the location would count as seen. The charting
        // itself runs either way, so the surroundings of a known place are still filled in.
        const bool seen = world.isCharted(survey, location->pos);
        world.chartAround(survey, location->pos, 1);
        if (!seen) events.push_back(ev::Narration{"Marked on your survey map: " + location->name + "."});
    }
}

// Only sets the hostile flag on the speaker and on its faction mates in the entity list. The fight
// starts later, from the scan in `World::combatTick`, which waits until the conversation is
// closed.
void applyTurnHostile(World& world, const ContentDB& content) {
    const Entity* speaker = world.findEntity(world.conversation->npc);
    if (!speaker) return;
    const uint32_t speakerId = speaker->id;
    const std::optional<NpcTemplate>& speakerNpc = world.npcTemplateOf(content, *speaker);
    for (Entity& e : world.entities) {
        // Player characters have no instance and companions are marked, so neither can turn, even
        // if a companion shares the faction.
        if (e.companion || !e.combat || e.combat->dead || e.instance.empty()) continue;
        bool turns = e.id == speakerId;
        // A speaker without a faction turns alone; otherwise everyone with an empty faction would
        // count as an ally.
        if (!turns && speakerNpc && !speakerNpc->faction.empty()) {
            const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, e);
            turns = npc && npc->faction == speakerNpc->faction;
        }
        if (turns) e.combat->hostile = true;
    }
}

void applyUnlock(World& world, const ContentDB& content, uint32_t actor, const std::vector<std::string>& unlock,
                 std::vector<SimEvent>& events) {
    // Held in a local because `map` is a pointer obtained from it. Only objects of the current map
    // can be found, so an id from another map is passed over.
    const ComposedMap composed = world.currentMap(content);
    const MapDoc* map = composed.get();
    if (!map) return;
    for (const std::string& instance : unlock) {
        const auto placement = std::find_if(map->objects.begin(), map->objects.end(),
                                            [&](const ObjectPlacement& o) { return o.id == instance; });
        if (placement == map->objects.end() || world.isObjectUnlocked(world.map, *placement)) continue;
        world.unlockObject(world.map, *placement);
        events.push_back(ev::Unlocked{eventId(actor), instance, false});
    }
}

void applyEquip(const ContentDB& content, Entity& actor, const std::vector<std::string>& equip,
                std::vector<SimEvent>& events) {
    Inventory& inventory = *actor.inventory;
    for (const std::string& item : equip) {
        const ItemDef* def = content.findItem(item);
        // Equipping needs at least one such item in the pack, since slots only name items. Nothing
        // is added or taken from the list here.
        if (!def || !def->equip || countItem(inventory.items, item) < 1) continue;
        std::string* slot = slotOf(inventory, *def->equip);
        if (!slot || *slot == item) continue;
        *slot = item;
        events.push_back(ev::EquipChanged{eventId(actor.id), item, *def->equip});
    }
}

void applyOpenTrade(World& world, const ContentDB& content, std::vector<SimEvent>& events) {
    // Copied first, because the next line closes the conversation that holds these ids.
    const Conversation conversation = *world.conversation;
    world.closeConversation(events);
    const Entity* speaker = world.findEntity(conversation.npc);
    if (!speaker) return;
    const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, *speaker);
    // By now the talk is over, so a speaker who is no trader ends it without a trade.
    if (!npc || !npc->trader) return;
    world.trade = Trade{conversation.player, conversation.npc};
    events.push_back(ev::TradeStarted{conversation.player, eventId(conversation.npc)});
}

}  // namespace

void World::applyEffects(const ContentDB& content, const Effects& effects, uint32_t actor,
                         std::vector<SimEvent>& events) {
    // The actor is looked up again wherever an earlier key may have changed the entity list.
    applyVars(*this, content, effects.vars, events);

    // Everyone in the actor's party gets the full amount, not a share of it.
    if (effects.xp > 0)
        for (uint32_t member : partyOf(actor)) {
            std::vector<SimEvent> gained = grantXp(content, member, effects.xp);
            events.insert(events.end(), gained.begin(), gained.end());
        }

    if (Entity* e = findEntity(actor); e && e->inventory) {
        applyItems(*this, content, *e, effects.items, events);
        if (effects.water != 0) {
            const int32_t before = e->inventory->water;
            // With 3 water and an effect of -5, the store stops at 0 and the event says -2, the
            // amount really lost.
            e->inventory->water = saturate(std::max<int64_t>(0, int64_t{before} + effects.water));
            if (e->inventory->water != before)
                events.push_back(ev::WaterChanged{eventId(actor), saturate(int64_t{e->inventory->water} - before)});
        }
    }

    // Comes after variables, experience and items, so the effects of a new stage already see those
    // changes.
    for (const QuestStageEffect& q : effects.quests) setQuestStage(content, q.quest, q.stage, actor, events);

    if (!effects.reputation.empty()) applyReputation(*this, content, effects.reputation, events);
    if (effects.heal > 0)
        if (Entity* e = findEntity(actor)) applyHeal(content, *e, effects.heal, events);
    if (effects.hurt > 0)
        if (Entity* e = findEntity(actor)) applyHurt(*e, effects.hurt, events);
    if (!effects.cure.empty())
        if (Entity* e = findEntity(actor)) applyCure(content, *e, effects.cure, events);
    if (effects.recruit && conversation) applyRecruit(*this, content, events);
    if (!effects.confiscate.empty()) applyConfiscate(*this, content, effects.confiscate, events);
    if (!effects.regrow.empty())
        std::erase_if(decals, [&](const Decal& d) { return d.shape == effects.regrow; });

    if (effects.ship) {
        // The talk is closed for a ship battle only when none is running; a battle that has an
        // outcome counts as finished.
        const bool fightFree = !shipBattle || shipBattle->over != ShipFightOutcome::None;
        if (!effects.ship->battle.empty() && conversation && fightFree) closeConversation(events);
        applyShipEffect(content, *effects.ship, actor, events);
    }
    // A game already in progress is not replaced.
    if (!effects.table.empty() && !table) applyTable(*this, content, effects.table, actor, events);
    if (effects.capture) applyCapture(*this, content, *effects.capture, events);

    if (!effects.tags.empty()) applyTags(*this, content, effects.tags, events);
    for (const ApprovalEffect& a : effects.approval)
        if (PartyMember* member = findCompanion(a.companion)) changeApproval(content, *member, a.add, "", "", events);
    if (!effects.dismiss.empty()) applyDismiss(*this, content, effects.dismiss, events);
    if (!effects.release.empty()) applyRelease(*this, effects.release, events);

    // The name filled in is that of player 0, whoever the actor is.
    if (!effects.log.empty())
        events.push_back(ev::Narration{substitutePlayerName(effects.log, playerName(content, 0))});
    if (!effects.cinematic.empty()) events.push_back(ev::Cinematic{effects.cinematic});
    if (!effects.sound.empty()) events.push_back(ev::Sound{effects.sound});
    if (!effects.flash.empty()) events.push_back(ev::Flash{effects.flash, effects.flashMs});
    if (effects.ending) events.push_back(ev::EndingReached{});

    if (!effects.kill.empty()) applyKill(*this, content, effects.kill, events);
    if (!effects.reveal.empty()) applyReveal(*this, content, effects.reveal, events);
    if (effects.turnHostile && conversation) applyTurnHostile(*this, content);

    const int64_t ticksPerDay = content.config.ticksPerDay;
    if (effects.passDays > 0) dayOffset = saturate(int64_t{dayOffset} + effects.passDays);
    if (effects.endDay) {
        if (ticksPerDay > 0) {
            const uint64_t t = static_cast<uint64_t>(ticksPerDay);
            // Adds the distance to the next multiple of a day. With 2400 ticks a day and a clock
            // at 5000, the remainder is 200 and 2200 are added, reaching 7200. Exactly on a
            // multiple a whole day is added, so the day does end.
            clockOffset += t - clockTick() % t;
        } else {
            // Without a day length in ticks, only the day offset can move time forward.
            dayOffset = saturate(int64_t{dayOffset} + 1);
        }
    }
    // Only noted here, with its wait counter back at 0; a later record overwrites a talk still
    // pending.
    if (!effects.talk.empty()) {
        pendingTalk = effects.talk;
        pendingTalkTicks = 0;
    }
    if (!effects.unlock.empty()) applyUnlock(*this, content, actor, effects.unlock, events);
    // Follows the items key, so a record can hand over an item and equip it at once.
    if (!effects.equip.empty())
        if (Entity* e = findEntity(actor); e && e->inventory) applyEquip(content, *e, effects.equip, events);
    // Comes after `endDay`, so both together land that many hours into the new day. At 2400 ticks
    // a day, 6 hours are 600 ticks.
    if (effects.passHours > 0 && ticksPerDay > 0)
        clockOffset += static_cast<uint64_t>(int64_t{effects.passHours} * ticksPerDay / 24);

    if (!effects.stopTimers.empty() || !effects.startTimers.empty()) {
        // Read after all the time keys, so a timer started by a record that also passes days
        // counts from the day reached.
        const int32_t day = currentDay(this, content);
        for (const std::string& id : effects.stopTimers)
            std::erase_if(timers, [&](const Timer& t) { return t.id == id; });
        for (const TimerEffect& start : effects.startTimers) {
            // Starting a running timer replaces it, so an id has one deadline at most. Stops come
            // first, which means that an id in both lists ends up running.
            std::erase_if(timers, [&](const Timer& t) { return t.id == start.id; });
            timers.push_back(Timer{start.id, start.label, saturate(int64_t{day} + start.days)});
        }
    }

    // Kept for last because it closes the conversation that earlier keys still need.
    if (effects.openTrade && conversation) applyOpenTrade(*this, content, events);
}

}  // namespace qm
