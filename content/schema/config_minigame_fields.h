// The field tables of the records in config_minigame.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only config_minigame.h.
#pragma once

#include "content/schema/config_minigame.h"

namespace qm {

inline constexpr auto kMinigameWordsFields = fields<MinigameWords>(
    id("kind", "Minigame", &MinigameWords::kind, rules().omitDefault()),
    field("done", "When it's done", &MinigameWords::done, rules().omitDefault()),
    field("plate", "Plate / heading / mark", &MinigameWords::plate, rules().omitDefault()),
    field("shouts", "Shouts from inside", &MinigameWords::shouts, rules().omitDefault()),
    field("quiet", "Nobody inside", &MinigameWords::quiet, rules().omitDefault()),
    field("hint", "How to (instruction)", &MinigameWords::hint,
          rules().omitDefault().withHelp("The line under the heading; empty: the minigame's own")));
constexpr const auto& fieldTable(const MinigameWords*) { return kMinigameWordsFields; }

}  // namespace qm
