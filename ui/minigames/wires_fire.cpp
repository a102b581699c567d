// Wires and fire (being written).
#include "ui/minigames/minigame.h"

namespace qm::game {

void Minigame::playWires(Canvas&, const UiStyle&, const Rect&, const UiInput&, bool, float, uint64_t, std::vector<std::string>&) {}

void Minigame::playFire(Canvas&, const UiStyle&, const Rect&, const UiInput&, bool, float, uint64_t, std::vector<std::string>&) {}

}  // namespace qm::game
