// What the drawers' requests through their doors do to the session: each lands on the session value it
// names, as the panel's own code once did it, and shows in the frame's view read after it; the view never
// outlives the storage it reads (the message log reallocating under it, the session moved).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

TEST(FrameView, ARequestMidFrameShowsInTheViewReadAfterIt) {
    Game game = test::makeGame();
    game.capture.frozenClock = 5000;
    game.screen = Screen::Playing;
    game.hoveredTile = TilePos{2, 2};
    game.coop.localPlayer = 2;
    game.coop.hostJoinCode = "QUIL-7K2M";
    game.popups.rangefinderTarget = 7;
    // Taken once, as a drawer takes it at the start of its frame; every check reads this same view.
    const SessionView& view = game.sessionView();
    GameHudSink hud(game);
    GamePanelSink panel(game);
    GameMenuSink menu(game);
    Settings slower = game.settings;
    slower.text_speed = game.settings.text_speed + 7;

    const struct {
        const char* name;
        std::function<void()> request;
        std::function<bool()> seen;
    } cases[] = {
        {"log lines past the log's storage",
         [&] {
             const std::size_t storage = game.messageLog.capacity();
             for (int32_t i = 0; game.messageLog.capacity() == storage; ++i) hud.appendLog("line " + std::to_string(i));
             panel.logLine("the newest");
         },
         [&] { return view.messageLog.size() == game.messageLog.size() && view.messageLog.back() == "the newest"; }},
        {"settings taken", [&] { menu.commitSettings(slower); },
         [&] { return view.settings.text_speed == slower.text_speed; }},
        {"the join code copied", [&] { menu.coop(MenuSink::Coop::CopyCode, {}); },
         [&] { return view.coop().joinCodeCopiedAt == 5000 && view.coop().joinCode == "QUIL-7K2M"; }},
        {"the rangefinder dismissed", [&] { panel.dismiss(PanelSink::Popup::Rangefinder); },
         [&] { return view.rangefinderTarget == 0 && !view.busy() && view.hoveredTile() == TilePos{2, 2}; }},
        {"a panel opened", [&] { panel.open(PanelFlag::Journal); },
         [&] { return view.panels.journalOpen && view.busy() && !view.hoveredTile(); }},
        {"a load refused", [&] { menu.continueFrom("no such save"); },
         [&] { return !view.menuMessage.empty() && view.menuMessage == game.menus.menuMessage; }},
        {"the pause menu", [&] { menu.showScreen(Screen::Paused); },
         [&] { return view.screen == Screen::Paused && view.busy(); }},
        {"back to the title", [&] { menu.quit(MenuSink::QuitTo::Title); },
         [&] { return view.screen == Screen::MainMenu && view.localPlayer == 0 && view.coop().joinCode.empty(); }},
    };
    ASSERT_TRUE(view.busy());  // the rangefinder holds the input: no tile is hovered
    ASSERT_FALSE(view.hoveredTile());
    ASSERT_EQ(view.localPlayer, 2);
    for (const auto& c : cases) {
        c.request();
        EXPECT_TRUE(c.seen()) << c.name;
    }
    EXPECT_EQ(&game.sessionView(), &view);  // kept between frames, not built anew
}

TEST(FrameView, AMovedSessionReadsItsOwnState) {
    Game first = test::makeGame();
    first.sessionView();
    Game moved = std::move(first);
    moved.logLine("after the move");
    const SessionView& view = moved.sessionView();
    EXPECT_EQ(&view.world, &moved.world);
    EXPECT_EQ(&view.messageLog, &moved.messageLog);
    EXPECT_EQ(view.messageLog.back(), "after the move");
}

}  // namespace
}  // namespace qm::game
