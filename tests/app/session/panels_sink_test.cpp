// What the panels' requests through the sink do to the session: each lands on the session value it names,
// as the panel's own code once did it.
#include <gtest/gtest.h>

#include <functional>

#include "app/session/session_sink.h"
#include "tests/app/app_test_support.h"

namespace qm::game {
namespace {

using Popup = PanelSink::Popup;

TEST(PanelsSink, EachRequestLandsOnTheSessionValueItNames) {
    Game game = test::makeGame();
    game.popups.readerDoc = ReaderDoc{"A sign", "text"};
    game.popups.rangefinderTarget = 7;
    game.popups.levelUpNotice = LevelUpNotice{2, true, 0};
    game.popups.openContainer = "chest";
    game.panels.inventoryOpen = true;
    GamePanelSink sink(game);

    const std::vector<std::pair<const char*, std::function<bool()>>> cases{
        {"reader", [&] { sink.dismiss(Popup::Reader); return !game.popups.readerDoc && game.popups.rangefinderTarget == 7; }},
        {"rangefinder", [&] {
             sink.dismiss(Popup::Rangefinder);
             return game.popups.rangefinderTarget == 0 && game.popups.levelUpNotice.has_value();
         }},
        {"level-up notice", [&] { sink.dismiss(Popup::LevelUpNotice); return !game.popups.levelUpNotice; }},
        {"escape", [&] { sink.escape(); return game.popups.openContainer.empty(); }},  // the loot panel's Close
        {"set down", [&] {
             sink.startPlacement("lamp");
             return game.placement.placementMode && game.placement.placementItem == "lamp" && game.placement.placementMap == game.world.map &&
                    !game.panels.inventoryOpen;
         }},
    };
    for (const auto& [name, done] : cases) EXPECT_TRUE(done()) << name;
}

}  // namespace
}  // namespace qm::game
