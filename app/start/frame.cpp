// The two callbacks that run for the life of an interactive game: one frame, and one window event.
#include <string_view>

#include "app/session/app.h"
#include "app/start/startup.h"
#include "platform/platform.h"

namespace qm {

namespace {

// Without vsync (turned off, or a display server that ignores it) nothing else would hold the loop back, and
// an idle menu would redraw as fast as a core allows. The rest is taken just before the frame reaches the
// window, once it is drawn (see FramePacer): frames then reach the window evenly spaced, as vsync spaces
// them, however long each took to draw. A frame that sends nothing rests after it all the same.
void restToRefresh(void* state) {
    App& app = *static_cast<App*>(state);
    const uint64_t rest = app.pacer.restNs(platform::ticksNs(), platform::refreshRateHz(app.window->window));
    if (rest > 0) platform::sleepNs(rest);
    app.restedThisFrame = true;
}

}  // namespace

AppResult appIterate(void* state) {
    App& app = *static_cast<App*>(state);
    game::Game& game = *app.game;

    const uint64_t now = platform::ticksNs();
    const double dt = static_cast<double>(now - app.lastTicksNs) / 1e9;
    game.update(dt);

    if (app.audio) app.audio->update();

    // Settings are applied only in frames that follow a change, so a window resized by hand keeps its
    // size until the settings change again.
    if (game.settingsChanged) {
        game.settingsChanged = false;
        const game::Settings& s = game.settings;
        applyWindowSettings(*app.window, s);
        app.canvas->scanlines = s.crt;
        app.canvas->wide = s.wide;
        if (app.audio) {
            app.audio->setVolumes(s.muted ? 0.0f : static_cast<float>(s.master) / 100.0f,
                                  static_cast<float>(s.effects) / 100.0f, static_cast<float>(s.ambience) / 100.0f,
                                  static_cast<float>(s.voice) / 100.0f, static_cast<float>(s.music) / 100.0f);
            app.audio->setMumbleVolume(static_cast<float>(s.mumble) / 100.0f);
        }
    }

    // The time spent in this frame counts toward the next frame's dt.
    app.lastTicksNs = now;

    app.restedThisFrame = false;
    app.canvas->beforeShow = restToRefresh;
    app.canvas->beforeShowContext = &app;
    game.render(*app.canvas);
    app.canvas->present();
    if (app.restedThisFrame) {
        app.pacer.shown(platform::ticksNs());
    } else {
        restToRefresh(&app);
        app.pacer.keptOnScreen();
    }

    if (game.menus.pendingAdventure) {
        const std::string id = std::move(*game.menus.pendingAdventure);
        game.menus.pendingAdventure.reset();
        app.openAdventure(id);
    } else if (game.menus.goHome) {
        game.menus.goHome = false;
        if (!app.reopenAdventure(app.home, "")) app.game->menus.menuMessage = "Couldn't open it again.";
    }

    // The session read here may be a new one after a switch.
    return static_cast<AppResult>(app.game->quitCode);
}

AppResult appEvent(void* state, const SDL_Event& event) {
    App& app = *static_cast<App*>(state);
    game::Game& game = *app.game;
    switch (event.type) {
        case SDL_QUIT:
            return AppResult::Success;
        case SDL_TEXTINPUT:
            game.textInput(std::string_view(event.text.text));
            game.handleEvent(event, *app.canvas);
            return AppResult::Continue;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                // Escape closes what is open, else toggles the pause menu, and goes no further.
                if (!game.handleEscape()) game.togglePause();
                return AppResult::Continue;
            }
            if (event.key.keysym.sym == SDLK_BACKSPACE) game.backspace();
            game.handleEvent(event, *app.canvas);
            return AppResult::Continue;
        case SDL_WINDOWEVENT:
            // Uncovered, resized or shown again, the window may no longer hold the frame it last showed.
            app.canvas->forgetRest();
            game.handleEvent(event, *app.canvas);
            return AppResult::Continue;
        default:
            game.handleEvent(event, *app.canvas);
            return AppResult::Continue;
    }
}

}  // namespace qm
