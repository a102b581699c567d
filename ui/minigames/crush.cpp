// Crush (being written).
#include "ui/minigames/minigame.h"

namespace qm::game {

void Minigame::playCrush(Canvas&, const UiStyle&, const Rect&, bool, float, uint64_t, std::vector<std::string>&) {}

}  // namespace qm::game
