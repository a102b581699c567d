// The four application callbacks, kept in the order SDL3's callback model calls them: init once, then
// events and one iterate per turn of the loop, then quit (also after init ended the run).
#pragma once
#include <SDL.h>

#include <string>

#include "app/session/app_result.h"

namespace qm {

namespace game {
class Updater;
}

AppResult appInit(void** state, int argc, char** argv);
AppResult appIterate(void* state);
AppResult appEvent(void* state, const SDL_Event& event);
void appQuit(void* state, AppResult result);

// Waits for the updater to settle, logs "update: <state word> <version> <message>" and returns the state.
int reportUpdateProgress(game::Updater& updater);
// The console update: checks, downloads and installs (without starting it) what the manifest offers over
// the given running version; success only when up to date or ready. Opens no window.
AppResult consoleUpdate(const std::string& runningVersion);

}  // namespace qm
