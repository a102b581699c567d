// The session's side of achievements: counters raised from what happens, and the once-a-second check that
// unlocks, announces and saves.
#include "app/session/progress.h"

#include <SDL.h>

#include <cstdio>

#include "app/session/game.h"
#include "rules/conditions.h"
#include "sim/player_surroundings.h"

namespace qm::game {

// With both a condition and a counter, a definition needs both to hold. Nothing is written here,
// so an id keeps coming back until the caller puts it in `unlocked`.
std::vector<std::string> newlyEarnedAchievements(const ContentDB& content, const AchievementProgress& progress,
                                                 const ConditionContext& context, bool severalPlayers) {
    std::vector<std::string> earned;
    for (const auto& [id, def] : content.achievements) {
        if (progress.unlocked.count(id) != 0) continue;
        if (def.coop && !severalPlayers) continue;
        if (def.when && !def.when->evaluate(context)) continue;
        // A definition with neither test would otherwise fall through to the end and be earned at
        // once.
        if (!def.when && def.counter.empty()) continue;
        if (!def.counter.empty()) {
            // A counter never raised counts as reached only for a count of 0 or less.
            auto it = progress.counters.find(def.counter);
            // With a count of 5, a counter at 4 is skipped and one at 5 is earned.
            const bool reached = it == progress.counters.end() ? def.count <= 0 : it->second >= def.count;
            if (!reached) continue;
        }
        earned.push_back(id);
    }
    return earned;
}

std::string achievementDate(const std::optional<platform::LocalTime>& time) {
    if (!time) return "";
    char text[32];
    // Zero padding makes month 3 "03", so dates sort correctly as text; snprintf cuts an overlong
    // result instead of running past `text`.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", time->year, time->month, time->day);
    return text;
}

// The counters are brought up to date before the unlock check, so a count reached in this call can
// unlock in the same call. On the world map, or with no players, nothing is counted or checked.
void Game::updateAchievements() {
    if (content.achievements.empty() || world.players.empty() || world.onWorldMap) return;
    if (!world.map.empty()) {
        const std::string visited = "visited:" + world.map;
        // The counter named after the map doubles as the mark that it was seen. A second new map
        // takes "visited" from 1 to 2, and going back to the first leaves it at 2.
        if (achievements.counter(visited) == 0) {
            achievements.raiseCounter(visited, 1);
            achievements.addCounter("visited", 1);
        }
    }
    // Counted afresh from zero on each call; a faction without a tier is not hostile.
    int64_t hostile = 0;
    for (const auto& [id, faction] : content.factions) {
        const ReputationTier* tier = world.factionTier(content, id);
        if (tier && tier->hostile) ++hostile;
    }
    achievements.raiseCounter("hated_by", hostile);

    const Entity* entity = localCharacter(world, coop.localPlayer);
    // Only the unlock check needs a character, so the map and faction counters above are raised
    // even without one.
    if (!entity) return;
    ConditionContext context;
    context.content = &content;
    // The context points into the entity's optional sheet and inventory, null when absent, so it
    // must not be kept beyond this call.
    context.sheet = entity->sheet ? &*entity->sheet : nullptr;
    context.world = &world;
    context.inventory = entity->inventory ? &*entity->inventory : nullptr;
    const std::vector<std::string> earned =
        newlyEarnedAchievements(content, achievements, context, world.players.size() > 1);
    // Leaving here spares the clock reading and the file write when nothing is new.
    if (earned.empty()) return;
    const std::string date = achievementDate(platform::localTime());
    for (const std::string& id : earned) {
        const AchievementDef& def = content.achievements.at(id);
        // This entry keeps the next check from announcing the achievement again. The check looks
        // for the id and not the date, so an empty date from an unreadable clock still counts as
        // unlocked.
        achievements.unlocked[id] = date;
        banners.push_back(Banner{"ACHIEVEMENT: " + def.name, Color{0xFF5AC8FFu}, 0, 1000});
        logLine("Achievement: " + def.name + ". " + def.description);
        playSound(content.config.sounds.perk, 0.6f, 0.0f);
    }
    // One write covers the whole batch. If it fails, the unlocks stay in memory and only a log
    // line tells of it.
    if (!achievementsPath.empty() && !saveAchievementProgress(achievementsPath, achievements))
        SDL_Log("achievements: couldn't write %s", achievementsPath.c_str());
}

// Only raises counters; unlocking is left to the next updateAchievements.
void Game::countAchievementEvents(const std::vector<SimEvent>& events) {
    const Player* player = world.findPlayer(coop.localPlayer);
    // 0 stands for no local character. The tests below check for it first, so an event carrying
    // entity 0 is never credited to a missing player.
    const int32_t me = player ? static_cast<int32_t>(player->entity) : 0;
    for (const SimEvent& event : events) {
        if (const auto* e = std::get_if<ev::CheckRolled>(&event)) {
            if (e->passed && world.conversation && world.conversation->player == coop.localPlayer)
                achievements.addCounter("passed:" + e->stat, 1);
        } else if (const auto* e = std::get_if<ev::SatDown>(&event)) {
            if (me != 0 && e->sat && e->entity == me) achievements.addCounter("sat", 1);
        } else if (const auto* e = std::get_if<ev::EquipChanged>(&event)) {
            if (me != 0 && e->entity == me && !e->item.empty()) achievements.addCounter("equipped:" + e->item, 1);
        } else if (const auto* e = std::get_if<ev::GotUp>(&event)) {
            if (me != 0 && e->entity == me) achievements.addCounter("got_up", 1);
        } else if (const auto* e = std::get_if<ev::FightOver>(&event)) {
            // A won fight counts without asking who fought; only the unarmed counter looks at the
            // local character. An unarmed win raises both.
            if (!e->won) continue;
            achievements.addCounter("won", 1);
            // The weapon is looked up when the event is handled, so what counts is the slot at
            // that moment, not during the fight.
            const Entity* self = me != 0 ? world.findEntity(static_cast<uint32_t>(me)) : nullptr;
            if (self && self->inventory && self->inventory->weapon.empty()) achievements.addCounter("won_unarmed", 1);
        } else if (const auto* e = std::get_if<ev::TaskAssigned>(&event)) {
            // Credit goes to whoever gave the task, while "jobs" below goes to whoever begins it.
            if (me != 0 && e->by == me) achievements.addCounter("handed", 1);
        } else if (const auto* e = std::get_if<ev::TaskBegun>(&event)) {
            if (me != 0 && e->entity == me) achievements.addCounter("jobs", 1);
        } else if (const auto* e = std::get_if<ev::Bark>(&event)) {
            const Entity* barker = world.findEntity(static_cast<uint32_t>(e->entity));
            // The speaker can be gone from the world by the time its event is handled.
            if (!barker) continue;
            const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, *barker);
            if (npc) achievements.addCounter("bark:" + npc->id, 1);
        }
    }
}

}  // namespace qm::game
