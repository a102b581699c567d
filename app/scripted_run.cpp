/*
 * Runs a plain number of ticks and reports where the local player ended up. runScripted first
 * refuses a command line with options it doesn't carry out, then ticks the session through
 * runTicks, writes the recording if one is asked for, and logs the final position. There is no
 * step list here: the ticks are the whole run, and success means that the local player still has
 * an entity at the end.
 */
#include "app/scripted_run.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>

#include "app/app.h"
#include "app/options.h"
#include "platform/platform.h"

namespace qm {

namespace {

// The options this driver carries out; start-up has already used the others of this list.
bool asksOnlyForWhatRunsHere(const Options& options) {
    // Works by elimination: the supported options are set back to their defaults in a copy, and
    // whatever still differs is something this driver can't do. A newly supported option needs a
    // line here, or runs that use it are refused.
    Options rest = options;
    const Options defaults;
    rest.root = defaults.root;
    rest.map = defaults.map;
    rest.players = defaults.players;
    rest.seed = defaults.seed;
    rest.seedGiven = defaults.seedGiven;
    rest.renderer = defaults.renderer;
    rest.ticks = defaults.ticks;
    rest.adventure = defaults.adventure;
    rest.goHome = defaults.goHome;
    rest.hostPort = defaults.hostPort;
    rest.join = defaults.join;
    rest.joinCode = defaults.joinCode;
    rest.relay = defaults.relay;
    rest.relayCode = defaults.relayCode;
    rest.saveDir = defaults.saveDir;
    rest.record = defaults.record;
    rest.windowWidth = defaults.windowWidth;
    rest.windowHeight = defaults.windowHeight;
    return rest == defaults;
}

}  // namespace

void runTicks(game::Game& game, int32_t count, bool networked) {
    // At 20 ticks a second the pause is 50 ms. The lower bound of 1 prevents a division by zero
    // when the configured rate is 0 or negative.
    const uint32_t paceMs = 1000u / static_cast<uint32_t>(std::max(1, game.content.config.simHz));
    for (int32_t i = 0; i < count; ++i) {
        game.tick();
        // Only a networked run is slowed to about real time, to leave messages time to travel
        // between machines; a local one goes as fast as it can.
        if (networked) SDL_Delay(paceMs);
    }
}

AppResult runScripted(App& app, const Options& options) {
    // A run that asks for steps, checks or captures this driver cannot do must not pass as if they held.
    if (!asksOnlyForWhatRunsHere(options)) {
        SDL_Log("this build's scripted runs only run ticks; the steps, checks and captures asked for can't run");
        return AppResult::Failure;
    }
    game::Game& game = *app.game;
    const bool networked = options.hostPort >= 1 || !options.join.empty() || !options.joinCode.empty();

    runTicks(game, options.ticks, networked);

    if (!options.record.empty()) {
        const std::optional<std::string> text = game.finishRecording();
        std::ofstream out(platform::toPath(options.record), std::ios::binary | std::ios::trunc);
        if (!text || !out || !(out << *text).flush()) {
            SDL_Log("can't write %s", options.record.c_str());
            return AppResult::Failure;
        }
    }

    const Player* slot = game.world.findPlayer(game.localPlayer);
    // Either lookup can come up empty, and both cases end in failure below, after the recording
    // has been written.
    const Entity* me = slot ? game.world.findEntity(slot->entity) : nullptr;
    if (!me) return AppResult::Failure;
    SDL_Log("tick %llu: player at %d,%d", static_cast<unsigned long long>(game.world.tick), me->pos.x, me->pos.y);
    return AppResult::Success;
}

}  // namespace qm
