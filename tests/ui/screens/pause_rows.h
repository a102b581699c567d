// Where the pause menu's rows stand: 200 x 20 from (220, 72), 24 px apart, on the 640x360 canvas.
#pragma once
#include "render/widgets.h"

namespace qm::test {

inline game::UiInput pauseRow(int index, bool click = true) {
    game::UiInput in;
    in.x = 320.0f;
    in.y = 82.0f + 24.0f * static_cast<float>(index);
    in.clicked = click;
    return in;
}

}  // namespace qm::test
