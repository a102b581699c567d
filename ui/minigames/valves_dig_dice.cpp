// Valves, dig and dice (being written).
#include "ui/minigames/minigame.h"

namespace qm::game {

void Minigame::playValves(Canvas&, const UiStyle&, const Rect&, const UiInput&, bool, float, uint64_t, std::vector<std::string>&) {}

void Minigame::playDig(Canvas&, const UiStyle&, const Rect&, const UiInput&, float, uint64_t, std::vector<std::string>&) {}

void Minigame::playDice(Canvas&, const UiStyle&, const Rect&, const UiInput&, uint64_t, std::vector<std::string>&) {}

}  // namespace qm::game
