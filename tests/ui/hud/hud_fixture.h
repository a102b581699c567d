// The HUD drawers' tests: the drawer fixture (the session's values a view reads, the clock and co-op among
// them, in its `session`), the HUD pieces' own state (the pointer, the fight's caption,
// placement...), a style whose every colour is told apart, and small helpers to put characters in the world.
#pragma once
#include <optional>
#include <string>

#include "tests/ui/drawer_fixture.h"
#include "tests/ui/quest_content.h"
#include "ui/hud/cursor_hint.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/pointer_and_notices.h"
#include "ui/hud/turn_banner.h"

namespace qm::test {

class HudTest : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        world.caches.bypass = true;
        hudSink.emplace(content, world);
        hudSink->panels = &panels;
    }

    // This frame's view: the session's values as the test set them, over the world and the panels.
    game::SessionView hudView() const { return view(); }
    // The 12-pixel lines and the told-apart colours of the tests that measure boxes and check colours.
    void useHudStyle() {
        font.base.lineHeight = 12;
        style = distinctStyle(&font);
    }

    MapDoc& yard() { return content.maps.at("yard"); }

    // The HUD pieces' own state, as the session would keep it, and their door.
    game::TurnBannerState bannerState;
    game::PlacementState placementState;
    game::SayLineState sayLineState;
    game::PointerState pointerState;
    game::HudDashState dashState;
    std::optional<RecordingHudSink> hudSink;
};

}  // namespace qm::test
