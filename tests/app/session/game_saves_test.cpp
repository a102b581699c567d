// Saving, autosaving and loading in the game session, on the small home adventure with a real save folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/session/app.h"
#include "app/start/startup.h"
#include "content/json_text.h"
#include "content/write/content_hash.h"
#include "net/session.h"
#include "save/save_files.h"
#include "sim/state_hash.h"
#include "tests/app/app_test_support.h"

namespace qm {
namespace {

using game::Game;
namespace fs = std::filesystem;

// Saves and loads through a temporary folder, checking both the answer, where nullopt means
// success, and what is left on disk and in the game. Worlds are compared by their state hash. The
// folder is declared before the game, so it outlives it, and the clock is frozen at 1 so that time
// stamps can be checked exactly. Autosaves return no answer here, so their tests read the pending
// flag, the stamps, the files and the logs. The last test goes through the program's start and
// quit functions instead.
struct Session {
    test::TempDir folder;
    Game game = test::makeGame();
    Session() {
        game.saveDir = folder.str();
        game.capture.frozenClock = 1;
    }
    // Reads the file back from the folder instead of asking the game, and gives nullopt when there
    // is no such save.
    std::optional<std::string> saved(const std::string& name) const { return game::readSave(folder.str(), name); }
};

TEST(GameSaves, RefusalsByStorageRoleAndFight) {
    {
        Game game = test::makeGame();
        EXPECT_EQ(game.saveGame("quicksave"), "no save storage");
        EXPECT_EQ(game.loadGame("quicksave"), "no save storage");
    }
    Session s;
    s.game.coop.clientSession = std::make_unique<net::ClientSession>();
    EXPECT_EQ(s.game.saveGame("quicksave"), "in co-op the host keeps the save");
    EXPECT_EQ(s.game.loadGame("quicksave"), "not in co-op");
    s.game.coop.clientSession.reset();

    s.game.coop.hostSession = std::make_unique<net::HostSession>();
    // A single peer blocks loading but not saving. The save made next is also the file that the
    // load reads once the peers are cleared.
    s.game.coop.hostSession->peers.push_back({7, 1});
    EXPECT_EQ(s.game.saveGame("quicksave"), std::nullopt) << "a host keeps the save";
    EXPECT_EQ(s.game.loadGame("quicksave"), "not in co-op");
    s.game.coop.hostSession->peers.clear();
    EXPECT_EQ(s.game.loadGame("quicksave"), std::nullopt) << "nobody joined yet";
    s.game.coop.hostSession.reset();

    s.game.world.battle = Battle{};
    EXPECT_EQ(s.game.saveGame("quicksave"), "not during a fight");
    s.game.world.battle.reset();
    s.game.world.conversation = Conversation{};
    EXPECT_EQ(s.game.saveGame("talking"), std::nullopt) << "a conversation does not block a save";
    EXPECT_EQ(s.game.saveGame("Quick"), "'Quick' is not a valid save name");
}

TEST(GameSaves, ALoadBringsTheWorldBackAndForgetsTheOldWorldsPanels) {
    Session s;
    Game& game = s.game;
    game.capture.frozenClock.reset();  // the session log stays empty under a frozen clock
    // Moves the world off its starting state, so the saved hash is not simply that of a new game.
    for (int i = 0; i < 5; ++i) game.tick();
    ASSERT_EQ(game.saveGame("quicksave"), std::nullopt);
    const uint64_t savedHash = stateHash(game.world);
    const Json meta = Json::parse(*s.saved("quicksave"))["meta"];
    // Sixteen characters fit a ten character date, a separator and hours with minutes, but no
    // seconds.
    EXPECT_EQ(meta["savedAt"].get<std::string>().size(), 16u) << "local date and time: " << meta["savedAt"];

    for (int i = 0; i < 40; ++i) game.tick();
    // If the world had not moved on, the hash check after the load would pass even if nothing was
    // loaded.
    ASSERT_NE(stateHash(game.world), savedHash);
    // From here on, state kept outside the world is given values that differ from a fresh session,
    // so each check after the load proves a reset.
    game.panels.inventoryOpen = game.panels.journalOpen = true;
    game.popups.openContainer = "chest";
    game.inventory.inventorySelection = 3;
    game.tickAccumulator = 0.02;
    // Indexing creates an entry under key 1, which is enough to make these maps non-empty.
    game.presentation.lastSteps[1] = {};
    game.presentation.attackPoses[1] = {};
    game.presentation.hitFlinches[1] = {};
    game.presentation.deathAnims[1] = {};
    game.startRecording();
    // The message log is the exception: it must survive the load unchanged.
    game.messageLog = {"kept"};

    ASSERT_EQ(game.loadGame("quicksave"), std::nullopt);
    EXPECT_EQ(stateHash(game.world), savedHash);
    EXPECT_FALSE(game.panels.inventoryOpen || game.panels.journalOpen);
    EXPECT_EQ(game.popups.openContainer, "");
    EXPECT_EQ(game.inventory.inventorySelection, -1);
    EXPECT_EQ(game.tickAccumulator, 0.0);
    EXPECT_TRUE(game.presentation.lastSteps.empty() && game.presentation.attackPoses.empty() &&
                game.presentation.hitFlinches.empty() && game.presentation.deathAnims.empty());
    EXPECT_FALSE(game.recording);
    EXPECT_FALSE(game.finishRecording()) << "the recording's entries are dropped";
    EXPECT_EQ(game.messageLog, std::vector<std::string>{"kept"});
    ASSERT_FALSE(game.capture.sessionLines.empty());
    // Just the end of the line is compared, because other text comes before it.
    EXPECT_TRUE(game.capture.sessionLines.back().ends_with("  loaded quicksave")) << game.capture.sessionLines.back();
}

TEST(GameSaves, AFailedLoadKeepsTheRunningWorld) {
    Session s;
    ASSERT_EQ(s.game.saveGame("good"), std::nullopt);
    // The temporary stream closes at the end of the statement, so the lone brace is on disk before
    // the load. The file is then found but can't be parsed, a different answer from a missing one.
    std::ofstream(s.folder.path / "broken.json") << "{";
    const uint64_t before = stateHash(s.game.world);
    EXPECT_EQ(s.game.loadGame("missing"), "no save called 'missing'");
    // Names match by case: the existing save is good, so Good counts as missing.
    EXPECT_EQ(s.game.loadGame("Good"), "no save called 'Good'");
    EXPECT_EQ(s.game.loadGame("broken"), "broken: not a readable save");
    // One check covers all three failures, since none of them may replace even a part of the
    // world.
    EXPECT_EQ(stateHash(s.game.world), before);

    // Other content: one warning line, and the load goes on.
    test::LogCapture log;
    // The name changes after the save was written, so the hash stored in it no longer fits the
    // content.
    s.game.content.maps.begin()->second.name += " (changed)";
    EXPECT_EQ(s.game.loadGame("good"), std::nullopt);
    EXPECT_TRUE(log.has("warning: good: meta.contentHash: made with different content; things may have moved"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(GameSaves, EverySaveCarriesTheContentsHash) {
    // The hash is taken once and kept, so a second save and an autosave must carry the same, right one.
    Session s;
    // Computed straight from the content, apart from the value the game keeps, so a wrong kept
    // hash would show.
    const std::string expected = computeContentHash(s.game.content);
    ASSERT_EQ(s.game.saveGame("quicksave"), std::nullopt);
    s.game.tick();
    ASSERT_EQ(s.game.saveGame("second"), std::nullopt);
    s.game.autosave();
    for (const char* name : {"quicksave", "second", "autosave"}) {
        const std::optional<std::string> text = s.saved(name);
        // Stops the test here, because the next line reads through the optional.
        ASSERT_TRUE(text) << name;
        EXPECT_EQ(Json::parse(*text)["meta"]["contentHash"], expected) << name;
    }
}

TEST(GameSaves, AnAutosaveKeepsThePreviousOneAsItsBackup) {
    Session s;
    s.game.autosave();
    ASSERT_TRUE(s.saved("autosave"));
    EXPECT_FALSE(s.saved("autosave_before")) << "the first autosave has nothing to back up";
    EXPECT_EQ(s.game.autosaving.lastGoodAutosaveMs, 1u);
    const std::string first = *s.saved("autosave");

    // The tick makes the second autosave differ from the first, so the two checks below can tell
    // the backup from the new file.
    s.game.tick();
    s.game.capture.frozenClock = 50;
    s.game.autosave();
    EXPECT_EQ(s.saved("autosave_before"), first);
    EXPECT_NE(s.saved("autosave"), first);
    EXPECT_EQ(s.game.autosaving.lastGoodAutosaveMs, 50u);

    s.game.world.gameOver = true;
    // With the old file gone, a file found afterwards could only come from the call below.
    fs::remove(s.folder.path / "autosave.json");
    s.game.autosave();
    EXPECT_FALSE(s.saved("autosave")) << "nothing after game over";
}

TEST(GameSaves, AnAutosaveWaitsForTheConversationAndFailuresReachTheMessageLog) {
    Session s;
    s.game.world.conversation = Conversation{};
    s.game.autosave();
    // The request is remembered instead of dropped, and nothing is written while the conversation
    // lasts.
    EXPECT_TRUE(s.game.autosaving.autosavePending);
    EXPECT_FALSE(s.saved("autosave"));
    s.game.world.conversation.reset();
    // This becomes the last good stamp, which the failed autosave at 20 must leave alone.
    s.game.capture.frozenClock = 10;
    s.game.tick();
    EXPECT_FALSE(s.game.autosaving.autosavePending);
    EXPECT_TRUE(s.saved("autosave")) << "the first tick after the conversation";

    // The save folder is a plain file: nothing can be written in it.
    const fs::path blocked = s.folder.path / "plain";
    // A plain file where a folder is expected fails for every user, while a folder without write
    // permission would still let root write.
    std::ofstream(blocked) << "x";
    s.game.saveDir = blocked.string();
    test::LogCapture log;
    s.game.capture.frozenClock = 20;
    s.game.autosave();
    // The path ends in .tmp because the write that fails is the one to the temporary file. The
    // last words are the system's own text for this error.
    const std::string error = "can't write " + (blocked / "autosave.json.tmp").string() + ": Not a directory";
    EXPECT_TRUE(log.has("autosave failed: " + error));
    EXPECT_EQ(s.game.messageLog.back(), "Couldn't save: " + error + ".");
    EXPECT_EQ(s.game.autosaving.lastAutosaveMs, 20u) << "stamped even when it fails";
    EXPECT_EQ(s.game.autosaving.lastGoodAutosaveMs, 10u);
}

TEST(GameSaves, MapChangesQuestStagesAndRestsAutosaveAtOnce) {
    const std::vector<SimEvent> events[] = {
        {ev::MapChanged{"a", "b", "start"}}, {ev::QuestStageChanged{"q", "not_started", "one", false}}, {ev::Rested{1, 8, ""}}};
    for (const std::vector<SimEvent>& list : events) {
        // A new session for each event, so a file left by one can't satisfy the check for the
        // next.
        Session s;
        s.game.capture.frozenClock = 77;
        s.game.presentEvents(list);
        EXPECT_TRUE(s.saved("autosave"));
        EXPECT_EQ(s.game.autosaving.lastGoodAutosaveMs, 77u);
    }
    Session s;
    // An ordinary move must not write a save.
    s.game.presentEvents({ev::Moved{}});
    EXPECT_FALSE(s.saved("autosave"));
}

// Through the whole start-up: a scripted run saves after its steps and another picks the same world up.
TEST(GameSaves, ScriptedRunsSaveAndLoad) {
    const std::string sample = std::string(QM_SOURCE_DIR) + "/game-data";
    test::TempDir folder;
    test::LogCapture log;
    auto run = [&](std::vector<std::string> args, uint64_t* hash) {
        args.insert(args.begin(), {"quillmar_game", "--root", sample});
        // The pointers lead into the strings of args, so they are collected after the insert,
        // which may move those strings.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        void* state = nullptr;
        const AppResult result = appInit(&state, static_cast<int>(argv.size()), argv.data());
        // The hash is taken before the state is handed to appQuit. After a failed start there may
        // be no state or no game, and the caller's value then stays as it was.
        if (hash && state && static_cast<App*>(state)->game) *hash = stateHash(static_cast<App*>(state)->game->world);
        appQuit(state, result);
        SDL_Quit();
        return result;
    };
    // The two start out different, so the final comparison can't pass if neither run wrote its
    // hash.
    uint64_t saved = 0;
    uint64_t loaded = 1;
    ASSERT_EQ(run({"--ticks", "45", "--save", "x", "--save-dir", folder.str()}, &saved), AppResult::Success);
    // With zero ticks the loaded world doesn't move on, so its hash can equal the one taken after
    // the 45 ticks.
    ASSERT_EQ(run({"--ticks", "0", "--load", "x", "--save-dir", folder.str()}, &loaded), AppResult::Success);
    EXPECT_EQ(loaded, saved);

    // Without a save folder the run itself must fail, not just log the refusal.
    EXPECT_EQ(run({"--ticks", "0", "--save", "x"}, nullptr), AppResult::Failure);
    EXPECT_TRUE(log.has("save failed: no save storage"));
    EXPECT_EQ(run({"--ticks", "0", "--load", "y", "--save-dir", folder.str()}, nullptr), AppResult::Failure);
    EXPECT_TRUE(log.has("load failed: no save called 'y'"));
}

}  // namespace
}  // namespace qm
