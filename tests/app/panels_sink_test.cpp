// What the panels' requests through the sink do to the session: each lands on the session value it names,
// as the panel's own code once did it.
#include <gtest/gtest.h>

#include <functional>

#include "app/session_sink.h"
#include "tests/app/app_test_support.h"

namespace qm::game {
namespace {

using Popup = CommandSink::Popup;

TEST(PanelsSink, EachRequestLandsOnTheSessionValueItNames) {
    Game game = test::makeGame();
    game.readerDoc = ReaderDoc{"A sign", "text"};
    game.rangefinderTarget = 7;
    game.levelUpNotice = LevelUpNotice{2, true, 0};
    game.openContainer = "chest";
    game.panels.inventoryOpen = true;
    GameSink sink(game);

    const std::vector<std::pair<const char*, std::function<bool()>>> cases{
        {"reader", [&] { sink.dismiss(Popup::Reader); return !game.readerDoc && game.rangefinderTarget == 7; }},
        {"rangefinder", [&] {
             sink.dismiss(Popup::Rangefinder);
             return game.rangefinderTarget == 0 && game.levelUpNotice.has_value();
         }},
        {"level-up notice", [&] { sink.dismiss(Popup::LevelUpNotice); return !game.levelUpNotice; }},
        {"escape", [&] { sink.escape(); return game.openContainer.empty(); }},  // the loot panel's Close
        {"selection", [&] { sink.selectInventory(2); return game.inventorySelection == 2; }},
        {"tracked", [&] { sink.trackQuest("q"); return game.trackedQuest == "q"; }},
        {"tip", [&] { sink.panelTip("Aim: about aim."); return game.panelTip == "Aim: about aim."; }},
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
