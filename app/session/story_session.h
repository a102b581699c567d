// The session's side of the story screens (character creation, the splash, the intro, the survey map).
#pragma once
#include "sim/commands.h"

namespace qm::game {

class Game;

// The command character creation ends with, built from the session's choices: the picked background
// (clamped to the list; the game must have one), the moved points, the tags, the name without blanks around
// it, one look option per look group that has options, and the traits.
cmd::ChooseBackground creationCommand(Game& game);

}  // namespace qm::game
