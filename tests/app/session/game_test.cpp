/*
 * Drives a whole Game in memory, built by makeGame, and checks how its session layer behaves from
 * outside. Time goes in through update(), which turns frame seconds into fixed ticks, or through
 * tick() directly; commands go in through submitCommand(), which applies, queues or refuses them
 * by whether a host or client session is set. Results are read back from the public fields: world,
 * panels, popups, the log and the autosave stamps. Tests that depend on milliseconds set
 * capture.frozenClock before the tick that reads it. Tables pair a name with a captureless lambda,
 * and each entry gets a new Game so no state carries over.
 */
#include <gtest/gtest.h>

#include "app/session/game.h"
#include "app/session/session_sink.h"
#include "net/session.h"
#include "tests/app/app_test_support.h"

namespace {

using qm::game::Game;
using qm::game::Screen;

// ---- The fixed-step clock ----

TEST(GameClock, AtThirtyHertzSixtiethFramesTickEverySecondFrame) {
    Game game = qm::test::makeGame();
    // The expected sequence below holds only at 30 ticks a second, so another rate in the test
    // data stops the test here.
    ASSERT_EQ(game.content.config.simHz, 30);
    std::vector<uint64_t> ticks;
    for (int frame = 0; frame < 6; ++frame) {
        game.update(1.0 / 60.0);
        ticks.push_back(game.world.tick);
    }
    // Each frame adds half of a 1/30 s step, so the second, fourth and sixth frames complete ticks
    // 1, 2 and 3.
    EXPECT_EQ(ticks, (std::vector<uint64_t>{0, 1, 1, 2, 2, 3}));
}

TEST(GameClock, ALongFrameRunsEightTicksAndDropsTheRest) {
    Game game = qm::test::makeGame();
    game.update(0.5);  // 15 steps' worth
    EXPECT_EQ(game.world.tick, 8u);
    // Seven of the 15 steps are still owed after the cap of eight. They are thrown away, not
    // carried over, so a slow frame cannot make the next ones slow as well. The presentation still
    // gets the full 0.5 s.
    EXPECT_EQ(game.tickAccumulator, 0.0);
    EXPECT_EQ(game.presentation.frameDt, 0.5);
}

TEST(GameClock, ASoloGameUnderAMenuStandsStillAndForgetsThePausedTime) {
    Game game = qm::test::makeGame();
    game.update(0.02);
    game.screen = Screen::Paused;
    game.update(1.0);
    EXPECT_EQ(game.world.tick, 0u);
    EXPECT_EQ(game.tickAccumulator, 0.0);
    game.screen = Screen::Playing;
    // Each 0.02 s is shorter than a 1/30 s step, but two of them make 0.04 s, which is enough for
    // a tick. Tick 0 here therefore shows that the time from before the pause was cleared too.
    game.update(0.02);
    EXPECT_EQ(game.world.tick, 0u) << "closing the menu must not replay the paused time";
}

TEST(GameClock, AHostedGameKeepsTickingUnderAMenu) {
    Game game = qm::test::makeGame();
    // An existing host session is enough to make the game hosted. The 0.1 s then gives three steps
    // at 30 Hz even though the screen is a menu, because the world is shared with guests.
    game.coop.hostSession = std::make_unique<qm::net::HostSession>();
    game.screen = Screen::MainMenu;
    game.update(0.1);
    EXPECT_EQ(game.world.tick, 3u);
}

TEST(GameClock, ARateBelowOneCountsAsOneTickASecond) {
    for (int32_t hz : {0, -5}) {
        Game game = qm::test::makeGame();
        // The rate is changed after the game is built, so the floor of one has to apply when
        // update() reads it. At one tick a second, 0.9 s gives none and 0.9 + 0.2 = 1.1 s gives
        // the first.
        game.content.config.simHz = hz;
        game.update(0.9);
        EXPECT_EQ(game.world.tick, 0u) << hz;
        game.update(0.2);
        EXPECT_EQ(game.world.tick, 1u) << hz;
    }
}

// ---- Busy test ----

TEST(GameBusy, EachOpenThingBlocksTheLocalPlayersInput) {
    // The conversation, trade and table are built with their default player, which counts as the
    // local player here. The test on other players' tables below covers the opposite case.
    const std::vector<std::pair<const char*, void (*)(Game&)>> cases = {
        {"menu screen", [](Game& g) { g.screen = Screen::MainMenu; }},
        {"own conversation", [](Game& g) { g.world.conversation = qm::Conversation{}; }},
        {"own trade", [](Game& g) { g.world.trade = qm::Trade{}; }},
        {"loot panel", [](Game& g) { g.popups.openContainer = "chest"; }},
        {"inventory", [](Game& g) { g.panels.inventoryOpen = true; }},
        {"rangefinder", [](Game& g) { g.popups.rangefinderTarget = 4; }},
        {"reader", [](Game& g) { g.popups.readerDoc = qm::game::ReaderDoc{}; }},
        {"day's papers", [](Game& g) { g.panels.dayPapersOpen = true; }},
        {"minigame", [](Game& g) { g.popups.task.minigame.emplace("", "", 0, 1, 0, qm::MinigameWords{}); }},
        {"task question", [](Game& g) { g.popups.task.taskToConfirm = "pump"; }},
        {"directory", [](Game& g) { g.panels.directoryOpen = true; }},
        {"ship fight", [](Game& g) { g.world.shipBattle = qm::ShipBattle{}; }},
        {"own gambling table", [](Game& g) { g.world.table = qm::TableGame{}; }},
    };
    for (const auto& [name, open] : cases) {
        Game game = qm::test::makeGame();
        // Checking the new game first shows that the opened thing alone makes the difference.
        EXPECT_FALSE(game.isBusy()) << name;
        open(game);
        EXPECT_TRUE(game.isBusy()) << name;
    }
}

// Each popup and each panel alone, with the answer the game has always given: every popup but the level-up
// notice holds the input, and every panel but the chat line and the main menu's adventures list.
TEST(GameBusy, EachPopupAndPanelAloneGivesItsAnswer) {
    using qm::game::PopupKind;
    // put receives only the popup slot, so a case cannot open a panel by accident and blur which
    // of the two holds the input.
    struct Case {
        const char* name;
        void (*put)(qm::game::PopupSlot&);
        bool busy;
    };
    const Case cases[] = {
        {"nothing", [](qm::game::PopupSlot&) {}, false},
        {"task question", [](qm::game::PopupSlot& p) { p.task.taskToConfirm = "pump"; }, true},
        {"task to assign", [](qm::game::PopupSlot& p) { p.task.taskToAssign = "pump"; }, true},
        {"minigame", [](qm::game::PopupSlot& p) { p.task.minigame.emplace("", "", 0, 1, 0, qm::MinigameWords{}); },
         true},
        {"task answered", [](qm::game::PopupSlot& p) { p.task.taskConfirmed = "pump"; }, false},
        {"reader", [](qm::game::PopupSlot& p) { p.readerDoc = qm::game::ReaderDoc{"Sign", "text"}; }, true},
        {"container", [](qm::game::PopupSlot& p) { p.openContainer = "chest"; }, true},
        {"show-loot key", [](qm::game::PopupSlot& p) { p.showLoot = true; }, false},
        {"rangefinder", [](qm::game::PopupSlot& p) { p.rangefinderTarget = 4; }, true},
        {"level-up notice", [](qm::game::PopupSlot& p) { p.levelUpNotice = qm::game::LevelUpNotice{}; }, false},
        {"level-up papers due", [](qm::game::PopupSlot& p) { p.levelUpPending = true; }, false},
    };
    for (const Case& c : cases) {
        Game game = qm::test::makeGame();
        c.put(game.popups);
        EXPECT_EQ(game.isBusy(), c.busy) << c.name;
        // With no panel open, the game's answer must equal the popup slot's own, so the two tests
        // cannot drift apart.
        EXPECT_EQ(game.popups.holdsInput(), c.busy) << c.name;
    }
    // This walks the game's own panel table, so a panel added there is expected to hold the input
    // unless it is named as an exception here.
    for (const qm::game::PanelRow& row : qm::game::panelRows()) {
        Game game = qm::test::makeGame();
        // member is a pointer to the panel's bool inside the panels struct, which lets one loop
        // open any panel.
        game.panels.*row.member = true;
        const bool busy = row.flag != qm::game::PanelFlag::Chat && row.flag != qm::game::PanelFlag::Adventures;
        EXPECT_EQ(game.isBusy(), busy) << row.name;
    }
}

TEST(GameBusy, AnotherPlayersConversationOrTableAndTheChatLineDoNotCount) {
    Game game = qm::test::makeGame();
    game.world.conversation = qm::Conversation{};
    // The local player is 0, so players 1 and 2 are others. All three things are open at once and
    // still leave the input free.
    game.world.conversation->player = 1;
    game.world.table = qm::TableGame{};
    game.world.table->player = 2;
    game.panels.chatOpen = true;
    EXPECT_FALSE(game.isBusy());
}

// Each panel alone, and what closes it: the local turn's start, leaving co-op, a replaced world, one Escape.
// Every panel has its row here, so a new one is not left out of a group unseen (GameBusy above says which
// hold the input).
TEST(PanelGroups, EachPanelAloneClosesOnWhatItsRowSays) {
    using qm::game::PanelFlag;
    // The four bools are in the same order as closers and closes below, because the loop pairs
    // them by index.
    struct Row {
        PanelFlag flag;
        bool turn, leavingCoop, worldReplaced, escape;
    };
    const Row rows[] = {
        {PanelFlag::Inventory, true, true, true, true},    {PanelFlag::Papers, true, true, false, true},
        {PanelFlag::PerkChooser, true, true, false, true}, {PanelFlag::Journal, true, true, true, true},
        {PanelFlag::Directory, false, false, false, true}, {PanelFlag::Books, false, false, false, true},
        {PanelFlag::History, false, false, false, true},   {PanelFlag::DayPapers, false, false, false, true},
        {PanelFlag::Chat, false, true, false, true},       {PanelFlag::Report, false, false, false, true},
        {PanelFlag::Adventures, false, false, false, true},
    };
    const std::pair<const char*, void (*)(Game&)> closers[] = {
        {"the turn",
         [](Game& g) {
             // The event names the local player's own entity. It goes straight to presentEvents,
             // so no fight has to be set up to start a turn.
             g.presentEvents({qm::ev::TurnStarted{static_cast<int32_t>(g.world.players.at(0).entity), 6}});
         }},
        {"leaving co-op", [](Game& g) { g.leaveCoop(false); }},
        {"a replaced world", [](Game& g) { g.forgetWorldViews(); }},
        {"Escape", [](Game& g) { g.handleEscape(); }},
    };
    for (const qm::game::PanelRow& panel : qm::game::panelRows()) {
        const Row* row = nullptr;
        for (const Row& r : rows)
            if (r.flag == panel.flag) row = &r;
        // A panel without a row is reported and skipped, so the remaining panels are still checked
        // in the same run.
        if (row == nullptr) {
            ADD_FAILURE() << "no row says what closes the " << panel.name;
            continue;
        }
        // Entry i says what closers[i] should do. A new closer needs an entry at the same position
        // here.
        const bool closes[] = {row->turn, row->leavingCoop, row->worldReplaced, row->escape};
        for (std::size_t i = 0; i < std::size(closers); ++i) {
            Game game = qm::test::makeGame();
            game.capture.frozenClock = 5000;
            // The adventures list shows on the main menu, where Escape reaches it.
            if (panel.flag == PanelFlag::Adventures) game.screen = Screen::MainMenu;
            game.panels.*panel.member = true;
            closers[i].second(game);
            // Both directions are checked: a panel that should survive a closer fails the test if
            // it gets closed.
            EXPECT_EQ(!isOpen(game.panels, panel.flag), closes[i]) << panel.name << ", " << closers[i].first;
        }
    }
}

// ---- Small operations ----

TEST(GameLog, TheTwentyFirstLineDropsTheFirst) {
    Game game = qm::test::makeGame();
    for (int i = 1; i <= 21; ++i) game.logLine("line " + std::to_string(i));
    ASSERT_EQ(game.messageLog.size(), 20u);
    EXPECT_EQ(game.messageLog.front(), "line 2");
    EXPECT_EQ(game.messageLog.back(), "line 21");
}

// A log the HUD's plain appends grew past 20 is not cut back: each trimming append takes out one line.
TEST(GameLog, PastTwentyATrimmingAppendDropsOneLine) {
    Game game = qm::test::makeGame();
    qm::game::GameHudSink hud(game);
    for (int i = 1; i <= 25; ++i) hud.appendLog("line " + std::to_string(i));
    game.logLine("line 26");
    game.logLine("line 27");
    ASSERT_EQ(game.messageLog.size(), 25u);
    EXPECT_EQ(game.messageLog.front(), "line 3");
    EXPECT_EQ(game.messageLog.back(), "line 27");
}

TEST(GameClockMs, AFrozenClockStandsStill) {
    Game game = qm::test::makeGame();
    game.capture.frozenClock = 1234;
    EXPECT_EQ(game.nowMs(), 1234u);
    // The second read rules out a clock that merely starts at 1234 and runs on.
    EXPECT_EQ(game.nowMs(), 1234u);
}

TEST(GameAutosave, TheFirstPeriodRunsFromTheFirstTickWithASaveFolder) {
    Game game = qm::test::makeGame();
    game.capture.frozenClock = 1000;
    game.tick();
    EXPECT_EQ(game.autosaving.lastAutosaveMs, 0u) << "no save folder, no autosave clock";
    const qm::test::TempDir saves;
    game.saveDir = saves.str();
    game.tick();
    // The first tick with a folder only stamps the clock, so a new session does not count as
    // overdue since time 0.
    EXPECT_EQ(game.autosaving.lastAutosaveMs, 1000u);
    game.capture.frozenClock = 1000 + 300'000;
    game.tick();
    EXPECT_EQ(game.autosaving.lastAutosaveMs, 1000u) << "exactly five minutes is not yet more than five minutes";
    // 301,001 - 1,000 = 300,001 ms, one more than the period. The comparison is strict, so this is
    // the first time an autosave falls due, and the stamp moves to the current time.
    game.capture.frozenClock = 1000 + 300'001;
    game.tick();
    EXPECT_EQ(game.autosaving.lastAutosaveMs, 301'001u);
}

TEST(GameAutosave, OneDueDuringATradeWaitsForItToEnd) {
    Game game = qm::test::makeGame();
    const qm::test::TempDir saves;
    game.saveDir = saves.str();
    game.capture.frozenClock = 5;
    game.tick();
    game.world.trade = qm::Trade{game.coop.localPlayer, 0};
    // 400,000 - 5 is well past the 300,000 ms period, so an autosave is due, but the open trade
    // holds it back. The pending flag remembers it and the stamp stays at 5.
    game.capture.frozenClock = 400'000;
    game.tick();
    EXPECT_TRUE(game.autosaving.autosavePending);
    EXPECT_EQ(game.autosaving.lastAutosaveMs, 5u);
    game.world.trade.reset();
    game.capture.frozenClock = 400'010;
    game.tick();
    EXPECT_FALSE(game.autosaving.autosavePending);
    // The next period runs from the tick that worked off the pending autosave, not from the time
    // it first fell due.
    EXPECT_EQ(game.autosaving.lastAutosaveMs, 400'010u);
}

TEST(GameRecording, StartsAFreshLogWithTheSessionsIdentity) {
    Game game = qm::test::makeGame();
    // Without a recording under way there is no text to hand over, and the optional comes back
    // empty.
    EXPECT_FALSE(game.finishRecording());
    game.startRecording();
    EXPECT_TRUE(game.recording);
    EXPECT_EQ(game.commandLog.map, "yard");
    EXPECT_EQ(game.commandLog.players, 1);
    // Only the length of the hash is checked, so editing the test data does not break this test.
    EXPECT_EQ(game.commandLog.contentHash.size(), 16u);
    game.tick();
    const std::optional<std::string> text = game.finishRecording();
    ASSERT_TRUE(text);
    // The world stood at tick 0 when recording began and ticked once, so the log ends at tick 1.
    EXPECT_NE(text->find("\"endTick\": 1"), std::string::npos) << *text;
}

// ---- Creation and commands ----

TEST(CreateGame, RefusesAnUnknownMapAndBadPlayerCountsLeavingTheContentAlone) {
    struct Case {
        std::string map;
        int32_t players;
        std::string error;
    };
    for (const Case& c : {Case{"x", 1, "unknown map 'x'"}, Case{"yard", 0, "player count must be 1 to 4"},
                          Case{"yard", 5, "player count must be 1 to 4"},
                          Case{"yard", -1, "player count must be 1 to 4"}}) {
        // The content is loaded anew for each case. std::move by itself moves nothing, so a
        // refusal that returns before taking the content leaves the caller's copy whole, as the
        // last check shows.
        qm::ContentDB content = qm::test::loadData(qm::test::adventureData("home"));
        auto made = qm::game::createGame(std::move(content), c.map, c.players, 1, "");
        // The result holds either a game or an error text. Stopping here keeps std::get from
        // throwing when a case unexpectedly succeeds.
        ASSERT_TRUE(std::holds_alternative<std::string>(made)) << c.map << " " << c.players;
        EXPECT_EQ(std::get<std::string>(made), c.error);
        EXPECT_TRUE(content.maps.count("yard")) << "the content stays with the caller";
    }
}

TEST(CreateGame, KeepsTheStartParameters) {
    Game game = qm::test::makeGame(qm::test::adventureData("home"), 3);
    EXPECT_EQ(game.startMap, "yard");
    EXPECT_EQ(game.players, 3);
    EXPECT_EQ(game.world.players.size(), 3u);
    EXPECT_EQ(game.screen, Screen::Playing);
    EXPECT_EQ(game.coop.localPlayer, 0);
}

TEST(SubmitCommand, AGuestBeforeTheWelcomeIsRefusedAndSendsNothing) {
    Game game = qm::test::makeGame();
    // A client session that has just been made has had no welcome from a host, which is the state
    // submitCommand must refuse with a reason.
    game.coop.clientSession = std::make_unique<qm::net::ClientSession>();
    const qm::CommandCheck check = game.submitCommand(qm::cmd::EndTurn{}, 0);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.reason, "not connected to the host yet");
}

TEST(SubmitCommand, TheHostsOwnCommandIsQueuedNotApplied) {
    Game game = qm::test::makeGame();
    game.coop.hostSession = std::make_unique<qm::net::HostSession>();
    game.startRecording();
    // A copy of the whole world is compared afterwards, so any change made at submission would
    // show. The command waits in pending and reaches neither the world nor the recording yet.
    const qm::World before = game.world;
    const qm::CommandCheck check = game.submitCommand(qm::cmd::MovePlayer{{2, 2}}, 0);
    ASSERT_TRUE(check.ok) << check.reason;
    ASSERT_EQ(game.coop.hostSession->pending.size(), 1u);
    EXPECT_EQ(game.world, before);
    EXPECT_TRUE(game.commandLog.entries.empty());
}

TEST(SubmitCommand, TheHostTellsItsOwnPlayerOfARefusalAtItsStepAsASentence) {
    Game game = qm::test::makeGame();
    game.coop.hostSession = std::make_unique<qm::net::HostSession>();
    const qm::Command equip = qm::cmd::EquipItem{"no_such_item"};
    const std::string reason = game.world.validate(game.content, equip, 0).reason;
    ASSERT_FALSE(reason.empty());
    // The command is put in the queue by hand, so submitCommand plays no part and the refusal
    // comes from the tick that works the queue off.
    game.coop.hostSession->pending.push_back({0, equip});
    game.tick();
    ASSERT_FALSE(game.messageLog.empty());
    EXPECT_EQ(game.messageLog.back(), "Can't: " + reason + ".");
}

TEST(SubmitCommand, AnAcceptedSoloCommandIsRecordedWithTheTickBeforeItARefusedOneIsNot) {
    Game game = qm::test::makeGame();
    for (int i = 0; i < 3; ++i) game.tick();
    game.startRecording();
    const qm::CommandCheck refused = game.submitCommand(qm::cmd::EquipItem{"no_such_item"}, 0);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.reason.empty());
    EXPECT_TRUE(game.commandLog.entries.empty());
    const qm::CommandCheck accepted = game.submitCommand(qm::cmd::MovePlayer{{2, 2}}, 0);
    ASSERT_TRUE(accepted.ok) << accepted.reason;
    ASSERT_EQ(game.commandLog.entries.size(), 1u);
    // Recording began at tick 3 and the entry says 3, so entries carry the world's tick and not
    // one counted from the start of the recording.
    EXPECT_EQ(game.commandLog.entries[0].tick, 3u);
    EXPECT_EQ(game.commandLog.entries[0].player, 0);
}

TEST(SubmitCommand, ASoloCommandForAnotherPlayerNeverTouchesTheLabel) {
    Game game = qm::test::makeGame(qm::test::adventureData("home"), 2);
    game.pointer.actionLabel = "the pump";
    // Player 1 is not the local player, so the label under the local pointer must survive this
    // command. The same command for player 0 clears it.
    game.submitCommand(qm::cmd::UseItem{"no_such_item"}, 1);
    EXPECT_EQ(game.pointer.actionLabel, "the pump");
    game.submitCommand(qm::cmd::UseItem{"no_such_item"}, 0);
    EXPECT_EQ(game.pointer.actionLabel, "") << "cleared after any local command but interact";
}

TEST(SubmitCommand, AnInteractOnADecoratedMapIsLabelledWithWhatItMeets) {
    // A map holding a decoration is composed afresh on every look, so the label is read while that copy
    // lives: the sanitized build catches a read of one already gone.
    Game game = qm::test::makeGame();
    qm::ObjectTemplate stool;
    stool.id = "stool_obj";
    stool.name = "Milking stool";
    game.content.objects["stool_obj"] = stool;
    qm::ItemDef item;
    item.id = "stool";
    // The item points to the object template, and the template's name is what the label must show
    // once the stool is placed.
    item.decor = "stool_obj";
    game.content.items["stool"] = item;
    qm::Zone porch;
    porch.id = "porch";
    // The stool goes on {5, 3}, the far corner of this zone, so the test also needs both corners
    // to belong to it.
    porch.from = {4, 2};
    porch.to = {5, 3};
    porch.decor = true;
    game.content.maps.at("yard").zones.push_back(porch);
    qm::Entity& me = *game.world.findEntity(game.world.players.at(0).entity);
    me.inventory.emplace();
    me.inventory->items.push_back({"stool", 1});
    const qm::CommandCheck placed = game.submitCommand(qm::cmd::PlaceDecor{"stool", {5, 3}, qm::Facing::South}, 0);
    ASSERT_TRUE(placed.ok) << placed.reason;
    ASSERT_EQ(game.world.decor.size(), 1u);
    // A placed decoration is no map object of its own. Its object id is derived from the
    // decoration's id, and interacting goes through that.
    game.submitCommand(qm::cmd::Interact{qm::decorObjectId(game.world.decor[0].id)}, 0);
    EXPECT_EQ(game.pointer.actionLabel, "Milking stool");
}

}  // namespace
