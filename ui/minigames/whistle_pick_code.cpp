// Whistle, pick and code (being written).
#include "ui/minigames/minigame.h"

namespace qm::game {

void Minigame::playWhistle(Canvas&, const UiStyle&, const Rect&, bool, float, uint64_t, std::vector<std::string>&) {}

void Minigame::playPick(Canvas&, const UiStyle&, const Rect&, const UiInput&, bool, float, uint64_t, std::vector<std::string>&) {}

void Minigame::playCode(Canvas&, const UiStyle&, const Rect&, const UiInput&, uint64_t, std::vector<std::string>&) {}

}  // namespace qm::game
