// The narrator's voice of the message log: one short sentence per event, second person for the local
// player, third for everyone else, with names looked up in the content and the world as they are when the
// event is presented. Nothing is chosen at random, so a line depends only on the event and that state.
#include <algorithm>

#include "app/session/game.h"
#include "content/map_doc.h"
#include "content/validate/npc_templates.h"
#include "sim/player_surroundings.h"
#include "sim/reputation.h"

namespace qm::game {

namespace {

// The ItemsMoved line indexes this table with the numeric value of the move kind, so the order
// here has to follow the enum. If kItemMoveKindCount grows without a new verb, this still compiles
// but leaves a null pointer in the last slot, from which no std::string can be built.
constexpr const char* kMoveVerbs[kItemMoveKindCount] = {"Picked up", "Dropped", "Took",  "Put away",
                                                         "Bought",    "Sold",    "Got",   "Lost"};

std::string num(int64_t n) { return std::to_string(n); }
// Only a positive number needs its sign added, since to_string writes the minus itself: 5 gives
// "+5", 0 gives "0", -3 gives "-3".
std::string signedNum(int64_t n) { return (n > 0 ? "+" : "") + std::to_string(n); }

// A visitor with one call operator per event kind that has something to say. The operator returns
// the finished sentence, or nullopt when the event should leave no line. It keeps references to
// the game, its content and its world, so it must not outlive the call that built it.
class Narrator {
public:
    explicit Narrator(const Game& game) : game(game), content(game.content), world(game.world) {
        // Without a local character the id stays 0, and isLocal then answers false for every
        // entity.
        if (const Entity* me = localCharacter(world, game.coop.localPlayer)) localEntity = static_cast<int32_t>(me->id);
    }

    // The test against 0 matters when there is no local character: an event carrying entity 0
    // would otherwise count as the player.
    bool isLocal(int32_t entity) const { return localEntity != 0 && entity == localEntity; }
    bool coop() const { return world.players.size() >= 2; }

    // Gives the zero-based player id that controls an entity, or nullopt for everyone else. Lines
    // print it plus one, so slot 1 reads as "Player 2".
    std::optional<uint8_t> slotOf(int32_t entity) const {
        // Zero is turned away before the search, so a player whose entity field is 0 can't match
        // it.
        if (entity == 0) return std::nullopt;
        for (const Player& p : world.players)
            if (static_cast<int32_t>(p.entity) == entity) return p.id;
        return std::nullopt;
    }
    // A placement id or the companion flag makes an entity an NPC. Whatever has neither is treated
    // as a player character by the methods below.
    static bool isNpc(const Entity& e) { return !e.instance.empty() || e.companion; }

    // Returns the map of the current world state, or null when the world is on no map. The map is
    // owned by this narrator, so the pointer is good for as long as the narrator lives.
    const MapDoc* currentMap() const {
        if (world.map.empty()) return nullptr;
        // A separate flag records the attempt, so a lookup that came back empty isn't repeated on
        // the next call.
        if (!mapLoaded) {
            composed = world.currentMap(content);
            mapLoaded = true;
        }
        return composed.get();
    }

    // Goes from placement id to template id to display name. With no map, no such placement or no
    // such template, the raw id is returned, so a line always has something to show.
    std::string placedObjectName(const std::string& instance) const {
        if (const MapDoc* map = currentMap())
            for (const ObjectPlacement& p : map->objects)
                if (p.id == instance)
                    if (const ObjectTemplate* t = content.findObject(p.templateId)) return t->name;
        return instance;
    }
    std::string itemName(const std::string& id) const {
        const ItemDef* item = content.findItem(id);
        return item != nullptr ? item->name : id;
    }
    std::string npcTemplateName(const std::string& id) const {
        const NpcTemplate* npc = content.findNpc(id);
        return npc != nullptr ? npc->name : id;
    }
    // Names an entity as the sentence should address it. NPCs are settled first, by template name
    // or else by placement id; then a character held by another slot becomes "Player N", and what
    // remains is "You".
    std::string entityName(int32_t id) const {
        // The sign is checked before the cast, because a negative id would turn into a large
        // unsigned one.
        const Entity* e = id > 0 ? world.findEntity(static_cast<uint32_t>(id)) : nullptr;
        if (e == nullptr) return "Someone";
        if (isNpc(*e)) {
            const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, *e);
            return npc ? npc->name : e->instance;
        }
        const std::optional<uint8_t> slot = slotOf(id);
        if (slot && *slot != game.coop.localPlayer) return "Player " + num(*slot + 1);
        return "You";
    }
    // Skills are searched before attributes, so an id present in both lists takes the skill's
    // name. An unknown id is shown as it is.
    std::string statName(const std::string& id) const {
        if (const StatDef* s = findStatDef(content.stats.skills, id)) return s->name;
        if (const StatDef* s = findStatDef(content.stats.attributes, id)) return s->name;
        return id;
    }
    // The count shows from two upwards: three ropes read "Rope x3", a single one just "Rope".
    std::string itemCount(const std::string& item, int32_t count) const {
        return itemName(item) + (count >= 2 ? " x" + num(count) : "");
    }

    using Line = std::optional<std::string>;

    Line operator()(const ev::LevelUp& e) const {
        const std::optional<uint8_t> slot = slotOf(e.entity);
        // Another player's level gets one short sentence in co-op. The details below, points to
        // spend and perk picks, are left for the reader's own character.
        if (coop() && slot && *slot != game.coop.localPlayer)
            return "Player " + num(*slot + 1) + " reaches level " + num(e.level) + ".";
        std::string line = "Level " + num(e.level) + ".";
        if (e.skillPoints >= 1) line += " " + num(e.skillPoints) + " skill points (C).";
        if (e.perkPicks > 0) line += " Perk pick available.";
        return line;
    }
    Line operator()(const ev::SkillRaised& e) const { return statName(e.skill) + " " + num(e.value) + "."; }
    Line operator()(const ev::DoorToggled& e) const {
        return placedObjectName(e.object) + (e.open ? " opened." : " closed.");
    }
    Line operator()(const ev::ContainerToggled& e) const {
        return placedObjectName(e.object) + (e.open ? " opened." : " closed.");
    }
    // Finds the placement on the current map by its id and describes the NPC from its template. It
    // stays silent when there is no map, no match, or no template that resolves.
    Line operator()(const ev::NpcExamined& e) const {
        const MapDoc* map = currentMap();
        if (map == nullptr) return std::nullopt;
        for (const NpcPlacement& p : map->npcs) {
            if (p.id != e.instance) continue;
            Diagnostics scratch;
            // The template is resolved again from the placement itself. Problems found on the way
            // land in a local Diagnostics that is thrown away, so examining someone reports
            // nothing to the player.
            const std::optional<NpcTemplate> npc = resolveNpcTemplate(content, p, scratch, "", "");
            if (!npc) continue;
            return npc->description.empty() ? npc->name : npc->name + ": " + npc->description;
        }
        return std::nullopt;
    }
    Line operator()(const ev::Refused& e) const { return "Can't: " + e.reason + "."; }
    Line operator()(const ev::MapChanged& e) const {
        // The name comes from the content by the destination's id, so this doesn't depend on the
        // world having a current map. An unknown or nameless map is shown by its id.
        const MapDoc* map = content.findMap(e.to);
        return "Entered " + (map != nullptr && !map->name.empty() ? map->name : e.to) + ".";
    }
    // Builds the line from the requirement and the result. A check needing 45, passed by the
    // player in slot 1 with 52, reads "[Repair 45] Passed (player 2's 52)."
    Line operator()(const ev::CheckRolled& e) const {
        std::string line = "[" + statName(e.stat) + " " + num(e.needed) + "] ";
        if (e.passed) {
            line += "Passed";
            // The credit depends on the roller having a player slot and not on co-op, so a passed
            // check in a solo game can name player 1 as well.
            if (const std::optional<uint8_t> slot = slotOf(e.by))
                line += " (player " + num(*slot + 1) + "'s " + num(e.had) + ")";
            return line + ".";
        }
        return line + (coop() ? "Failed. The best of you has " : "Failed. You have ") + num(e.had) + ".";
    }
    Line operator()(const ev::ItemsMoved& e) const {
        // The index is capped at the last entry, so a kind beyond the table reads its last verb
        // instead of memory past the end. A negative value becomes huge in the cast and is capped
        // the same way.
        const std::size_t how = std::min<std::size_t>(static_cast<std::size_t>(e.how), kItemMoveKindCount - 1);
        return std::string(kMoveVerbs[how]) + " " + itemCount(e.item, e.count) + ".";
    }
    Line operator()(const ev::WaterChanged& e) const {
        // The configured noun wins; the built-in wording is used when the content leaves it empty.
        const std::string& noun = content.config.ui.moneyNoun;
        return signedNum(e.delta) + " " + (noun.empty() ? "litres of water" : noun) + ".";
    }
    Line operator()(const ev::EquipChanged& e) const {
        return e.item.empty() ? std::string("Unequipped.") : "Equipped " + itemName(e.item) + ".";
    }
    Line operator()(const ev::ItemUsed& e) const {
        return e.message.empty() ? "Used " + itemName(e.item) + "." : e.message;
    }
    Line operator()(const ev::FightStarted&) const { return "Combat."; }
    Line operator()(const ev::TurnStarted& e) const {
        const Entity* entity = e.entity > 0 ? world.findEntity(static_cast<uint32_t>(e.entity)) : nullptr;
        // NPC turns, and turns of entities no longer in the world, leave no line, so the log isn't
        // filled with one entry per combatant per round.
        if (entity == nullptr || isNpc(*entity)) return std::nullopt;
        const std::optional<uint8_t> slot = slotOf(e.entity);
        if (slot && *slot != game.coop.localPlayer) return "Player " + num(*slot + 1) + "'s turn.";
        return "Your turn. " + num(e.ap) + " AP.";
    }
    Line operator()(const ev::AttackResolved& e) const {
        // Blast damage is handled before hits and misses because its line uses neither chance nor
        // zone, just who was caught and for how much.
        if (e.blast)
            return (e.attacker == e.target ? std::string("You're in your own blast")
                                           : entityName(e.target) + " catches the blast") +
                   ": " + num(e.damage) + ".";
        const std::string chance = " (" + num(e.chance) + "%)";
        if (!e.hit)
            return entityName(e.attacker) + " missed " + entityName(e.target) + (e.zone.empty() ? "" : "'s " + e.zone) +
                   chance + ".";
        // With every part present this gives, for example, "Critical! You hit Raider in the leg
        // for 7 (65%)." An empty zone drops its whole phrase, so no dangling "in the" remains.
        return (e.critical ? "Critical! " : "") + entityName(e.attacker) + " hit " + entityName(e.target) +
               (e.zone.empty() ? "" : " in the " + e.zone) + " for " + num(e.damage) + chance + ".";
    }
    Line operator()(const ev::WeaponDropped& e) const {
        return entityName(e.entity) + " drops the " + itemName(e.item) + ".";
    }
    Line operator()(const ev::Rested& e) const { return e.line.empty() ? num(e.hours) + " hours pass." : e.line; }
    Line operator()(const ev::PlainLine& e) const {
        if (e.line.empty()) return std::nullopt;
        return e.line;
    }
    Line operator()(const ev::Died& e) const {
        return entityName(e.entity) + (isLocal(e.entity) ? " died." : " is dead.");
    }
    Line operator()(const ev::FightOver& e) const {
        // A fight that ends without being won says nothing here.
        if (!e.won) return std::nullopt;
        return "The fight is over.";
    }
    Line operator()(const ev::GameOver&) const {
        const std::string& line = content.config.ui.gameOverLine;
        return line.empty() ? std::string("You died out here, like most people do.") : line;
    }
    // Fills the death style's sentence with the victim's name. An unknown style gives no line.
    Line operator()(const ev::Gore& e) const {
        const auto style = content.deathStyles.find(e.style);
        if (style == content.deathStyles.end()) return std::nullopt;
        // Player characters are kept out in two steps: first by slot, then by what the entity is.
        // A victim already gone from the world passes both and is named "Someone".
        if (slotOf(e.entity)) return std::nullopt;
        if (const Entity* victim = e.entity > 0 ? world.findEntity(static_cast<uint32_t>(e.entity)) : nullptr)
            if (!isNpc(*victim)) return std::nullopt;
        std::string line = style->second.logLine;
        const std::size_t at = line.find("{victim}");
        // The 8 is the length of "{victim}". Just the first occurrence is replaced, and a sentence
        // without the placeholder is used unchanged.
        if (at != std::string::npos) line.replace(at, 8, entityName(e.entity));
        return line;
    }
    Line operator()(const ev::QuestStageChanged& e) const {
        const QuestDef* quest = content.findQuest(e.quest);
        const std::string name = quest != nullptr ? quest->title : e.quest;
        // The end is tested before the starting stage, so a quest that jumps from "not_started"
        // straight to an ending reads as done, not as new.
        if (e.ended) {
            const QuestStage* stage = quest != nullptr ? quest->findStage(e.to) : nullptr;
            if (stage != nullptr && !stage->outcome.empty()) return "Done: " + name + " (" + stage->outcome + ").";
            return "Done: " + name + ".";
        }
        return (e.from == "not_started" ? "New in the log: " : "Log updated: ") + name + ".";
    }
    Line operator()(const ev::Narration& e) const { return e.text; }
    Line operator()(const ev::TimerDue& e) const { return e.label + ": now."; }
    // The difference is taken in 64 bits, since two 32-bit values far apart could overflow. Going
    // from 10 to 25 prints "+15", from 25 to 10 prints "-15", followed by the name of the tier now
    // reached if there is one.
    Line operator()(const ev::ReputationChanged& e) const {
        const FactionDef* faction = content.findFaction(e.faction);
        std::string line = (faction != nullptr ? faction->name : e.faction) + " " +
                           (e.after > e.before ? "+" : "") + num(int64_t{e.after} - e.before);
        if (const ReputationTier* tier = reputationTier(content, e.after)) return line + " (" + tier->name + ").";
        return line + ".";
    }
    Line operator()(const ev::NpcRefuses& e) const { return e.line; }
    Line operator()(const ev::CompanionJoined& e) const { return npcTemplateName(e.npc) + " joins you."; }
    Line operator()(const ev::ApprovalChanged& e) const {
        // Here the plus is left out just for a loss, so an unchanged value would print "+0", while
        // the reputation line would print "0".
        return npcTemplateName(e.npc) + (e.line.empty() ? "" : ": " + e.line) + " (" +
               (e.after < e.before ? "" : "+") + num(int64_t{e.after} - e.before) + ")";
    }
    Line operator()(const ev::CompanionLeft& e) const {
        if (!e.line.empty()) return npcTemplateName(e.npc) + ": " + e.line;
        return npcTemplateName(e.npc) + (e.sentHome ? " heads home." : " leaves.");
    }
    Line operator()(const ev::SignRead& e) const { return placedObjectName(e.object) + ": " + e.text; }
    Line operator()(const ev::TheftSeen& e) const {
        if (!e.seen) return std::nullopt;
        std::string name = "Someone";
        // The template is read directly instead of through entityName, so a witness without one
        // stays "Someone" and no placement id leaks into the sentence.
        if (const Entity* w = e.witness > 0 ? world.findEntity(static_cast<uint32_t>(e.witness)) : nullptr)
            if (const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, *w)) name = npc->name;
        return name + " saw you take that.";
    }
    Line operator()(const ev::HealthChanged& e) const { return signedNum(e.delta) + " HP."; }
    Line operator()(const ev::WentToSurveyMap&) const {
        return "Out past the fence. Click a place on the survey map.";
    }
    Line operator()(const ev::Encounter& e) const { return e.text; }
    Line operator()(const ev::ArrivedAt& e) const {
        const SurveyLocation* place = content.worldMap.findLocation(e.location);
        return "Arrived: " + (place != nullptr ? place->name : e.location) + ".";
    }
    Line operator()(const ev::Bark& e) const { return entityName(e.entity) + ": \"" + e.line + "\""; }
    Line operator()(const ev::Thrown& e) const {
        return entityName(e.entity) + (isLocal(e.entity) ? " throw" : " throws") + " it. BOOM.";
    }
    Line operator()(const ev::Stunned& e) const {
        const std::string name = entityName(e.entity);
        // The verb follows the name that was chosen: "You are stunned", but "Player 2 is stunned".
        return name + (name == "You" ? " are" : " is") + " stunned: " + num(e.ap) + " AP fewer next turn.";
    }
    Line operator()(const ev::UpkeepPaid& e) const {
        // Other characters' water costs are not shown; each player reads their own.
        if (!isLocal(e.entity)) return std::nullopt;
        std::string line = "Day " + num(e.day) + (e.road ? " on the road" : "") + ": " + num(e.litres) + " L to drink";
        // The number of drinkers includes the player, so one is taken off: 2 gives "1 other", 4
        // gives "3 others".
        if (e.drinkers >= 2)
            line += " (you and " + num(e.drinkers - 1) + (e.drinkers == 2 ? " other)" : " others)");
        return line + ". " + num(e.waterLeft) + " L left.";
    }
    // Zero days means the character has just drunk; a higher number counts days without water. The
    // local player gets the configured lines, companions a plain report, and anyone else nothing.
    Line operator()(const ev::ThirstChanged& e) const {
        const WaterUpkeep& upkeep = content.config.upkeep;
        if (isLocal(e.entity)) {
            if (e.days == 0)
                return upkeep.drinkLine.empty() ? std::string("You drink. The world stops swimming.") : upkeep.drinkLine;
            // This test has to come before the clamp below, which needs at least one line for its
            // upper bound to be no less than its lower.
            if (upkeep.parchedLines.empty())
                return "Day " + num(e.days) + " without water. One AP fewer, and nothing heals.";
            // Each dry day has its own line and the last one repeats. With three lines, day 1 uses
            // index 0 and day 5 uses index 2. The inner max keeps a negative count from turning
            // huge in the cast.
            const std::size_t n = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(1, e.days)), 1,
                                                          upkeep.parchedLines.size());
            return upkeep.parchedLines[n - 1];
        }
        if (world.isCompanion(static_cast<uint32_t>(e.entity))) {
            if (e.days == 0) return entityName(e.entity) + " drinks.";
            return entityName(e.entity) + " has gone " + num(e.days) + (e.days == 1 ? " day" : " days") +
                   " without water.";
        }
        return std::nullopt;
    }
    Line operator()(const ev::DecorMoved& e) const {
        return (e.placed ? "Set down: " : "Picked up: ") + itemName(e.item) + ".";
    }
    Line operator()(const ev::WentDown& e) const {
        if (isLocal(e.entity)) return "You go down. Hold on till it's over.";
        return entityName(e.entity) + " goes down.";
    }
    Line operator()(const ev::GotUp& e) const {
        if (isLocal(e.entity)) return "You get back up, barely (" + num(e.hp) + " HP).";
        return entityName(e.entity) + " gets back up.";
    }
    Line operator()(const ev::ItemGiven& e) const {
        const std::string what = itemCount(e.item, e.count);
        // The giver is checked first, then whether the receiver is somebody else, so the last
        // return is left for gifts to the local player.
        if (isLocal(e.from)) return "You give " + what + " to " + entityName(e.to) + ".";
        if (!isLocal(e.to)) return entityName(e.from) + " gives " + entityName(e.to) + " " + what + ".";
        return entityName(e.from) + " gives you " + what + ".";
    }
    Line operator()(const ev::SatDown& e) const {
        if (!e.sat) return std::nullopt;
        if (isLocal(e.entity)) return "You sit down.";
        return entityName(e.entity) + " sits down.";
    }
    // Every other kind says nothing in the log.
    template <typename Other>
    Line operator()(const Other&) const {
        // Overload resolution prefers the plain operators above and falls back to this template. A
        // newly added event kind therefore compiles without a sentence of its own and is silent
        // until it gets an operator.
        return std::nullopt;
    }

private:
    const Game& game;
    const ContentDB& content;
    const World& world;
    // Zero means there is no local character.
    int32_t localEntity = 0;
    // Filled by currentMap on first need, hence mutable: the operators are const. Many lines never
    // ask for the map and so never pay for building it.
    mutable ComposedMap composed;
    mutable bool mapLoaded = false;
};

}  // namespace

std::optional<std::string> Game::formatEventLine(const SimEvent& event) const {
    // A new narrator is made for each event, so its cached map can't go stale between events. The
    // cast hands std::visit the event as its plain variant without copying it.
    return std::visit(Narrator(*this), static_cast<const SimEventVariant&>(event));
}

}  // namespace qm::game
