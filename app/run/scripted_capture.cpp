// The still frame and the frame capture of scripted runs, with the capture's kill schedule and the fight
// it plays on the player's behalf so that one command line always yields the same film.
#include "app/run/scripted_capture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/session/app.h"
#include "app/session/options.h"
#include "content/json_text.h"
#include "content/regular_file.h"
#include "content/schema/common.h"
#include "content/shown_text.h"
#include "platform/platform.h"
#include "sim/actor_rules.h"
#include "sim/player_surroundings.h"

namespace qm {

namespace {


// The fight director's memory between frames.
struct FightDirector {
    // Frames until the next action. Only values above 1 delay, so a 15 acts on the fifteenth frame
    // after it was set, and the initial 0 acts at once. It may fall below zero while the character
    // walks or waits for its turn.
    int32_t countdown = 0;

    void frame(game::Game& game, const Options& o) {
        if (countdown > 1) {
            --countdown;
            return;
        }
        World& world = game.world;
        const Entity* me = localCharacter(world, game.coop.localPlayer);
        const bool fight = world.battle.has_value();
        if (me == nullptr || !me->path.empty() || (fight && !world.isTurnOf(me->id))) {
            --countdown;
            return;
        }
        const TilePos myPos = me->pos;
        // Compared after the commands below: a shorter queue means one of them used up a death
        // style.
        const std::size_t stylesBefore = world.queuedDeathStyles.size();

        const Entity* target = nullptr;
        // The names are in order of preference: the first with an active combatant wins, in or out
        // of a fight, and hostility is not asked for.
        for (const std::string& name : o.captureTarget) {
            for (const Entity& e : world.entities)
                if (e.instance == name && isActiveCombatant(e)) {
                    target = &e;
                    break;
                }
            if (target != nullptr) break;
        }
        // Without a usable name, a fight falls back to the nearest hostile that has an instance
        // name. The strict comparison leaves a tie with the earlier entity, which keeps the choice
        // repeatable.
        if (target == nullptr && fight) {
            int32_t best = 0;
            for (const Entity& e : world.entities) {
                if (!isActiveCombatant(e) || e.instance.empty() || !e.combat || !e.combat->hostile) continue;
                const int32_t d = tileDistance(e.pos, myPos);
                if (target == nullptr || d < best) {
                    target = &e;
                    best = d;
                }
            }
        }

        bool attacked = false;
        bool moved = false;
        if (target != nullptr) {
            // Id and position are copied because the submissions below may change the entities
            // that target points into.
            const uint32_t targetId = target->id;
            const TilePos targetPos = target->pos;
            const bool near = tileDistance(targetPos, myPos) <= 5;
            if (fight || near)
                attacked = game.submitCommand(Command{cmd::Attack{targetId, ""}},
                                              game.coop.localPlayer).ok;
            // In a fight, a refused attack within 5 tiles leads to no walk and so to the end of
            // the turn. Outside a fight a refused attack still walks closer.
            if (!attacked && (!fight || !near)) {
                std::vector<TilePos> around;
                for (int32_t dy = -3; dy <= 3; ++dy)
                    for (int32_t dx = -3; dx <= 3; ++dx)
                        if (dx != 0 || dy != 0) around.push_back({targetPos.x + dx, targetPos.y + dy});
                // Closeness to the target weighs double: a tile 1 from the target and 5 from the
                // player scores 7 and beats one at 2 and 4, which scores 8. The stable sort keeps
                // equal scores in row order, so the same tile is tried first on each run.
                const auto order = [&](TilePos t) { return 2 * tileDistance(t, targetPos) + tileDistance(t, myPos); };
                std::stable_sort(around.begin(), around.end(),
                                 [&](TilePos a, TilePos b) { return order(a) < order(b); });
                for (TilePos tile : around) {
                    if (tile == myPos) continue;
                    // The 48 tiles around the target are not checked here for walls or map edges;
                    // the first move the game accepts is taken.
                    if (game.submitCommand(Command{cmd::MovePlayer{tile}}, game.coop.localPlayer).ok) {
                        moved = true;
                        break;
                    }
                }
            }
        }
        // Without this a fight in which nothing could be done would wait on this player's turn for
        // the rest of the film.
        if (!attacked && !moved && fight) game.submitCommand(Command{cmd::EndTurn{}}, game.coop.localPlayer);
        // At 30 frames a second a used death style holds for 3.5 s, a walk for about a quarter
        // second and anything else for half a second. With no styles queued the size can't shrink,
        // so a kill then gets the short pause.
        countdown = world.queuedDeathStyles.size() < stylesBefore ? 105 : moved ? 7 : 15;
    }
};

}  // namespace

// Gives true when the film should end. The stages are 0 waiting for the menu, 1 the menu, 2
// character creation, 3 the intro and 4 the closing hold. They run 0, 1, 2, 3, 4, or 0, 1, 3, 2, 4
// when the intro comes first; an empty intro never counts as first.
bool IntroDirector::frame(game::Game& game, double t) {
    const Config& config = game.content.config;
    const bool introFirst = config.introFirst && !config.intro.empty();
    const double d = t - lastChange;
    switch (stage) {
        case 0:
            if (game.screen != game::Screen::MainMenu) return false;
            stage = 1;
            break;
        case 1: {
            if (d <= 3.5) return false;
            const bool skip = introFirst;
            game.enterCharacterCreation(skip);
            stage = skip ? 3 : 2;
            break;
        }
        case 2:
            if (d <= 2.5) return false;
            if (introFirst) {
                game.afterCharacterCreation();
                stage = 4;
            } else {
                game.enterCharacterCreation(true);
                stage = 3;
            }
            break;
        case 3:
            // This stage has no time limit; it lasts until the game itself leaves the intro
            // screen.
            if (game.screen == game::Screen::Intro) return false;
            if (introFirst) {
                game.enterCharacterCreation(false);
                stage = 2;
            } else {
                stage = 4;
            }
            break;
        default:
            return d > 4.0;
    }
    // Reached only when a stage has just changed. The early returns skip it, so d keeps growing
    // while a stage waits.
    lastChange = t;
    return false;
}

bool runStillFrame(App& app, const Options& options) {
    game::Game& game = *app.game;
    Canvas& canvas = *app.canvas;
    if (options.show == "report" || !options.report.empty()) {
        // The report's own screenshot is taken by this frame's overlay pass.
        game.openFieldReport();
        game.render(canvas);
        canvas.present();
        canvas.beginFrame(Color{0xFF000000u});
    }
    game.render(canvas);
    if (!options.report.empty()) {
        const game::FieldReportResult result = game.writeFieldReport(options.report);
        if (result.failed) {
            SDL_Log("report failed: %s", result.text.c_str());
            return false;
        }
        SDL_Log("report: %s", result.text.c_str());
    }
    // The picture is saved before present, while the rendered frame is still the current one.
    if (!options.screenshot.empty() && !canvas.saveScreenshot(options.screenshot)) {
        SDL_Log("screenshot failed: %s", SDL_GetError());
        return false;
    }
    canvas.present();
    return true;
}

bool runCapture(App& app, const Options& options) {
    game::Game& game = *app.game;
    Canvas& canvas = *app.canvas;

    // A film usually goes into a fresh folder, and "couldn't write DIR/frame_00000.png" would not say why.
    std::error_code madeError;
    // The error code is tested rather than the return value, which is also false when the folder
    // already exists.
    std::filesystem::create_directories(platform::toPath(options.capture), madeError);
    if (madeError) {
        SDL_Log("capture failed: couldn't make the folder %s: %s", escapeControlBytes(options.capture).c_str(),
                madeError.message().c_str());
        return false;
    }

    std::vector<CaptureKill> kills = options.captureKills;
    // Kills at the same second go by name, so their order on the command line doesn't alter the
    // film.
    std::stable_sort(kills.begin(), kills.end(), [](const CaptureKill& a, const CaptureKill& b) {
        return a.seconds != b.seconds ? a.seconds < b.seconds : a.name < b.name;
    });
    std::size_t nextKill = 0;

    if (options.captureIntro) {
        game.capture.frozenClock = 0;
        game.startSplash();
        game.capture.introCapture = true;
    }
    game.capture.cleanCapture = options.captureClean;
    // The styles join the world's queue in command-line order; FightDirector watches this queue to
    // time its pauses.
    for (const std::string& style : options.captureStyle) game.world.queuedDeathStyles.push_back(style);

    // Truncation toward zero; NaN and values past the int range make no frame.
    const double wanted = options.captureSeconds * 30.0;
    // 2.55 seconds gives 76 frames. With 0 frames the run still succeeds and goes on to the sound
    // list.
    const int32_t frames = wanted >= 1.0 && wanted < 2147483647.0 ? static_cast<int32_t>(wanted) : 0;
    FightDirector fight;
    IntroDirector intro;
    for (int32_t i = 0; i < frames; ++i) {
        // Time comes from the frame index rather than a running sum, so rounding errors don't
        // build up. The game clock is the same time cut to whole milliseconds: frame 2 is at 66.
        const double t = i / 30.0;
        game.capture.frozenClock = static_cast<uint64_t>(t * 1000.0);
        // The frame on which the intro director finishes is not rendered or saved.
        if (options.captureIntro && intro.frame(game, t)) break;
        // A kill falls on the first frame at or after its time: 1.01 s lands on frame 31, not 30.
        // The loop lets several fall on one frame, and those later than the last frame never
        // happen.
        while (nextKill < kills.size() && kills[nextKill].seconds <= t) {
            const std::string& name = kills[nextKill].name;
            // Only the first equals sign splits: "rat=fire" gives "rat" and "fire", while plain
            // "rat" gives the whole name and an empty second part.
            const std::size_t cut = name.find('=');
            Effects effects;
            effects.kill.push_back({name.substr(0, cut), cut == std::string::npos ? std::string() : name.substr(cut + 1)});
            const Player* slot = game.world.findPlayer(game.coop.localPlayer);
            std::vector<SimEvent> events;
            game.world.applyEffects(game.content, effects, slot != nullptr ? slot->entity : 0, events);
            // The effects are applied directly to the world, so the events they produce have to be
            // handed to the game here.
            game.presentEvents(events);
            ++nextKill;
        }
        // Runs before the update, so a command given now is already in place for this frame's
        // step.
        if (options.captureFight) fight.frame(game, options);
        game.update(1.0 / 30.0);
        game.render(canvas);
        char name[64];
        std::snprintf(name, sizeof name, "/frame_%05d.png", static_cast<int>(i));
        // A failed save ends the capture at once: earlier frames stay in the folder, but no sound
        // list is written.
        if (!canvas.saveScreenshot(options.capture + name)) {
            SDL_Log("capture failed: %s", SDL_GetError());
            return false;
        }
        canvas.present();
    }

    (void)platform::writeRegularFile(platform::toPath(options.capture + "/sounds.jsonl").native(),
                                     game.capturedSoundsJsonl(), platform::WriteMode::Replace);
    // The sound list's write result is discarded, so the capture counts as done even if that file
    // could not be written.
    SDL_Log("captured to %s", escapeControlBytes(options.capture).c_str());
    return true;
}

}  // namespace qm
