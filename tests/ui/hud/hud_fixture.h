// The HUD drawers' tests: the drawer fixture with the view's facts that the session would fill in (the clock,
// the pointer, the fight's caption, placement, co-op...) kept in one view the tests set, a style whose every
// colour is told apart, and small helpers to put characters in the world.
#pragma once
#include <optional>
#include <string>

#include "tests/ui/drawer_fixture.h"
#include "tests/ui/quest_content.h"

namespace qm::test {

class HudTest : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        world.caches.bypass = true;
        facts.emplace(view());
    }

    // This frame's view: the facts as the test set them, over the world, the panels and the log as they are.
    game::SessionView hudView() const {
        game::SessionView v = *facts;
        v.messageLog = messageLog;
        return v;
    }
    // The 12-pixel lines and the told-apart colours of the tests that measure boxes and check colours.
    void useHudStyle() {
        font.base.lineHeight = 12;
        style = distinctStyle(&font);
    }

    MapDoc& yard() { return content.maps.at("yard"); }

    std::optional<game::SessionView> facts;
};

}  // namespace qm::test
