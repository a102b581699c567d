#include "app/scripted_run.h"

#include <SDL.h>

#include <algorithm>

#include "app/app.h"
#include "app/options.h"

namespace qm {

void runTicks(game::Game& game, int32_t count, bool networked) {
    const uint32_t paceMs = 1000u / static_cast<uint32_t>(std::max(1, game.content.config.simHz));
    for (int32_t i = 0; i < count; ++i) {
        game.tick();
        if (networked) SDL_Delay(paceMs);
    }
}

AppResult runScripted(App& app, const Options& options) {
    game::Game& game = *app.game;
    const bool networked = options.hostPort >= 1 || !options.join.empty() || !options.joinCode.empty();

    if (options.steps.empty() && options.monkey == 0) runTicks(game, options.ticks, networked);

    // The verdict: with no expectations the run succeeds once the local player stands somewhere.
    const Player* slot = game.world.findPlayer(game.localPlayer);
    const Entity* me = slot ? game.world.findEntity(slot->entity) : nullptr;
    if (!me) return AppResult::Failure;
    SDL_Log("tick %llu: player at %d,%d", static_cast<unsigned long long>(game.world.tick), me->pos.x, me->pos.y);
    return AppResult::Success;
}

}  // namespace qm
