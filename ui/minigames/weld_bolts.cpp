// Weld and bolts (being written).
#include "ui/minigames/minigame.h"

namespace qm::game {

void Minigame::playWeld(Canvas&, const UiStyle&, const Rect&, const UiInput&, bool, float, uint64_t, std::vector<std::string>&) {}

void Minigame::playBolts(Canvas&, const UiStyle&, const Rect&, const UiInput&, bool, float, uint64_t, std::vector<std::string>&) {}

}  // namespace qm::game
