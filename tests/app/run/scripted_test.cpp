// Scripted runs in process: the driver's phases, the debug tweaks, the expectations and random play, on
// the sample adventure.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/session/app.h"
#include "app/run/autoplay.h"
#include "app/run/expectations.h"
#include "app/run/monkey.h"
#include "app/session/options.h"
#include "app/run/scripted_run.h"
#include "net/session.h"
#include "tests/app/app_test_support.h"

namespace qm {
namespace {

using qm::test::kSample;

// One scripted run with its own game and log. A test may change the game or world between
// construction and go(), and reads the same objects afterwards, so each case needs a fresh
// ScriptRun.
struct ScriptRun {
    App app;
    test::LogCapture log;
    Options options;

    // The arguments come without a program name, since parse() puts one in front. The game is
    // built here and not in go(), so that a test can prepare it first.
    explicit ScriptRun(std::vector<std::string> args) {
        app.game.emplace(test::makeGame(kSample));
        options = parse(std::move(args));
    }
    static Options parse(std::vector<std::string> args) {
        args.insert(args.begin(), "quillmar_game");
        const CommandLineResult parsed = parseCommandLine(args);
        // A non-fatal check is needed because gtest's ASSERT macros can't be used in a function
        // that returns a value. After a parse failure the test carries on with default options and
        // is still marked as failed.
        EXPECT_TRUE(parsed.options.has_value()) << (parsed.messages.empty() ? "" : parsed.messages.front());
        return parsed.options.value_or(Options{});
    }
    AppResult go() { return runScripted(app, options); }
    // Dereferencing the optional relies on the constructor having filled it.
    game::Game& game() { return *app.game; }
    World& world() { return app.game->world; }
    // The lines this run logged after start-up, in order.
    std::string lines() const {
        std::string out;
        for (const std::string& l : log.lines) out += l + "\n";
        return out;
    }
};

TEST(ScriptedRun, BareTicksEndWithThePlayersPlaceAndExpectPosDecidesLast) {
    {
        ScriptRun run({"--ticks", "0"});
        EXPECT_EQ(run.go(), AppResult::Success);
        EXPECT_TRUE(run.log.has("tick 0: player at 9,6")) << run.lines();
    }
    {
        // The player stands at 9,6, so 3,4 can't hold. The closing place line is logged even so,
        // which shows that the position is checked after it.
        ScriptRun run({"--ticks", "3", "--expect", "3,4"});
        EXPECT_EQ(run.go(), AppResult::Failure);
        EXPECT_TRUE(run.log.has("tick 3: player at 9,6")) << run.lines();
        EXPECT_TRUE(run.log.has("expected player at 3,4")) << run.lines();
    }
}

TEST(ScriptedRun, TheFirstFailingCheckStopsTheOthers) {
    // Both expectations are false here, since the sample starts on staithe. Only the log check is
    // reported: the map check never speaks, and the closing place line is left out too.
    ScriptRun run({"--ticks", "0", "--expect-log", "never said", "--expect-map", "elsewhere"});
    EXPECT_EQ(run.go(), AppResult::Failure);
    EXPECT_TRUE(run.log.has("expected the log to say: never said")) << run.lines();
    EXPECT_EQ(run.lines().find("expected map"), std::string::npos);
    EXPECT_EQ(run.lines().find("player at"), std::string::npos);
}

// Debug tweaks and expectations whose entry can't be read fail the run with one line naming the entry.
TEST(ScriptedRun, AnEntryThatCannotBeReadFailsTheRunWithOneLine) {
    // The entries cover a missing "=", values that are no number, a point with one coordinate, and
    // a player number of 0. For items, 100001 is the first count refused, and 2147483647 is the
    // largest 32-bit int, so an overflow must not slip past the limit.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"--debug-quest", "light_the_lamp"},   {"--debug-item", "oil_cask=many"},
        {"--debug-item", "oil_cask=100001"},   {"--debug-item", "oil_cask=2147483647"},
        {"--debug-hp", "player"},              {"--debug-hp", "player=x"},
        {"--expect-var", "lamp_lit=abc"},      {"--expect-item", "oil_cask"},
        {"--expect-rep", "staithe_folk=high"}, {"--expect-companion", "wren"},
        {"--expect-player", "0=9,6"},          {"--expect-player", "1=9"},
        {"--expect-perk", "sharp"},
    };
    for (const auto& [option, entry] : cases) {
        ScriptRun run({"--ticks", "0", option, entry});
        EXPECT_EQ(run.go(), AppResult::Failure) << option << " " << entry;
        // The message repeats the option and the entry exactly as given, so a run with several
        // entries shows which one was wrong.
        EXPECT_TRUE(run.log.has("bad " + option + " " + entry)) << run.lines();
    }
    // Up to a hundred thousand items is still a debug tweak.
    ScriptRun many({"--ticks", "0", "--debug-item", "oil_cask=100000", "--expect-item", "oil_cask=100000"});
    // The expectation reads the count back from the world, so this shows that the limit itself is
    // accepted and stored whole.
    EXPECT_EQ(many.go(), AppResult::Success) << many.lines();
}

// Approvals and ship repeats count the commands as given: the attacks merged in before them do not shift
// the count.
TEST(ScriptedRun, MergedAttacksKeepTheCommandIndicesOfTheCommandsAsGiven) {
    // Without the attacks the commands are move 1,1 (index 0), ship fire* (1) and move 2,2 (2). An
    // attack carries the index of the command that follows it: rat gets 0, dog and cat get 1, and
    // owl, with nothing after it, gets 3.
    const Options o = ScriptRun::parse({"--ticks", "0", "--attack", "rat", "--move", "1,1", "--attack", "dog",
                                        "--attack", "cat", "--ship", "fire*", "--move", "2,2", "--attack", "owl"});
    const std::vector<ScriptStep> steps = scriptSteps(o);
    std::vector<std::pair<uint64_t, bool>> indices;
    for (const ScriptStep& s : steps) indices.emplace_back(s.commandIndex, s.mergedAttack);
    EXPECT_EQ(indices, (std::vector<std::pair<uint64_t, bool>>{
                           {0, true}, {0, false}, {1, true}, {1, true}, {1, false}, {2, false}, {3, true}}));
    // The ship order is the fifth step but has command index 1. "fire*" names no part and becomes
    // Hull, and the star is not kept in the command.
    EXPECT_EQ(steps[4].command, (Command{cmd::ShipOrder{ShipAction::Fire, ShipPart::Hull}}));
    // The repeat is stored under the index as given, 1, and not under the step's place in the
    // merged list, 4.
    EXPECT_EQ(o.shipRepeats, std::vector<uint64_t>{1});
}

TEST(ScriptedRun, WorldExpectationsReadTheWorld) {
    // A quest the world has no record of reads as not_started, and a companion who hasn't joined
    // reads as none, so neither expectation needs an entry in the world to succeed.
    ScriptRun run({"--ticks", "0", "--expect-map", "staithe", "--expect-quest", "no_such_quest=not_started",
             "--expect-companion", "wren=none", "--expect-directory", "2", "--expect-screen", "world"});
    EXPECT_EQ(run.go(), AppResult::Success) << run.lines();

    ScriptRun wrongMap({"--ticks", "0", "--expect-map", "pumphouse"});
    EXPECT_EQ(wrongMap.go(), AppResult::Failure);
    EXPECT_TRUE(wrongMap.log.has("expected map pumphouse, on staithe")) << wrongMap.lines();
}

TEST(ScriptedRun, DebugTimeSetsTheClockOrRefusesBadForms) {
    {
        ScriptRun run({"--ticks", "0", "--debug-time", "2,50"});
        // The day length has to be set before go(), because the tweak turns its day and percentage
        // into ticks during the run.
        run.game().content.config.ticksPerDay = 2400;
        EXPECT_EQ(run.go(), AppResult::Success) << run.lines();
        // Days count from 1 and the second number is a percentage of the day: one full day of 2400
        // ticks plus 50 % of 2400 gives 2400 + 1200 = 3600.
        EXPECT_EQ(run.world().clockOffset, 3600u);
        EXPECT_EQ(run.world().dayOffset, 0);
    }
    // The percentage stops below 100, since 100 would already be the next day, and there is no day
    // 0. A missing, negative or non-numeric part is refused as well.
    for (const char* bad : {"2,100", "0,10", "2", "2,-1", "x,5"}) {
        ScriptRun run({"--ticks", "0", "--debug-time", bad});
        EXPECT_EQ(run.go(), AppResult::Failure) << bad;
        EXPECT_TRUE(run.log.has(std::string("bad --debug-time ") + bad)) << run.lines();
    }
}

TEST(ScriptedRun, DebugTweaksChangeTheWorldInOrder) {
    // The repeated entries are deliberate: a perk given twice and a person met twice are treated
    // differently.
    ScriptRun run({"--ticks", "0", "--debug-perk", "sharp", "--debug-perk", "sharp=2", "--debug-quest", "light_the_lamp=x",
             "--debug-met", "tobin", "--debug-met", "tobin", "--debug-water", "7"});
    EXPECT_EQ(run.go(), AppResult::Success) << run.lines();
    const Entity* me = run.world().findEntity(run.world().players.front().entity);
    ASSERT_TRUE(me && me->sheet && me->inventory);
    // The second entry for the same perk adds a record and doesn't raise the first. An entry
    // without a rank counts as rank 1, so the ranks are 1 and then 2, in command line order.
    ASSERT_EQ(me->sheet->perks.size(), 2u);
    EXPECT_EQ(me->sheet->perks[0].rank, 1);
    EXPECT_EQ(me->sheet->perks[1].rank, 2);
    EXPECT_EQ(me->inventory->water, 7);
    // Meeting the same person twice leaves one entry.
    EXPECT_EQ(run.world().met, std::vector<std::string>{"tobin"});
    ASSERT_EQ(run.world().quests.size(), 1u);
    EXPECT_EQ(run.world().quests[0].stage, "x");
    // Setting a stage also writes it to the quest's history, so the two stay in step.
    EXPECT_EQ(run.world().quests[0].history, std::vector<std::string>{"x"});

    ScriptRun rep({"--ticks", "0", "--debug-rep", "staithe_folk=oops"});
    EXPECT_EQ(rep.go(), AppResult::Failure);
    EXPECT_TRUE(rep.log.has("bad --debug-rep staithe_folk=oops")) << rep.lines();
}

TEST(ScriptedRun, DebugRepStoresTheClampedValue) {
    // The expectation asks for 100 and not 150: the tweak cuts the value to the upper limit before
    // storing it, and the check reads the stored value.
    ScriptRun run({"--ticks", "0", "--debug-rep", "staithe_folk=150", "--expect-rep", "staithe_folk=100"});
    EXPECT_EQ(run.go(), AppResult::Success) << run.lines();
}

TEST(ScriptedRun, GotoEntersAMapAtItsStartOrFailsWithTheReason) {
    {
        ScriptRun run({"--ticks", "0", "--goto", "pumphouse", "--expect-map", "pumphouse"});
        EXPECT_EQ(run.go(), AppResult::Success) << run.lines();
        // Travelling takes ticks of its own, so the run ends at tick 2 although --ticks is 0.
        EXPECT_TRUE(run.log.has("tick 2: player at 2,7")) << run.lines();
    }
    {
        // The second map is a valid one, so staying on staithe proves that the first failure ends
        // the run before later entries are tried.
        ScriptRun run({"--ticks", "0", "--goto", "nowhere", "--goto", "pumphouse"});
        EXPECT_EQ(run.go(), AppResult::Failure);
        EXPECT_TRUE(run.log.has("--goto nowhere: unknown map 'nowhere'")) << run.lines();
        EXPECT_EQ(run.world().map, "staithe");
    }
}

TEST(ScriptedRun, HitPointTweaksWaitForTheirEntity) {
    // go() is not called here; the tweak function is driven directly to show its return value and
    // its flags apart from the rest of the run.
    ScriptRun run({"--ticks", "0"});
    game::Game& game = run.game();
    std::vector<bool> applied;
    // False means an entry couldn't be read, and is the only failure this test sees.
    EXPECT_FALSE(applyDebugHp(game, {"player"}, applied));
    // The missing mudjaw is not an error. The call still returns true and leaves that entry's flag
    // false, while the player's entry is done at once. The flags follow the order of the entries.
    EXPECT_TRUE(applyDebugHp(game, {"player=3", "mudjaw=1"}, applied));
    EXPECT_EQ(applied, (std::vector<bool>{true, false}));
    const Entity* me = game.world.findEntity(game.world.players.front().entity);
    ASSERT_TRUE(me && me->combat);
    EXPECT_EQ(me->combat->hp, 3);
}

TEST(ScriptedRun, ARefusalFailsTheRunUnlessExpected) {
    {
        ScriptRun run({"--ticks", "1", "--equip", "no_such_item"});
        EXPECT_EQ(run.go(), AppResult::Failure);
        EXPECT_NE(run.lines().find("command rejected: "), std::string::npos) << run.lines();
        // A refusal ends the run before the closing place line, as a failed check does.
        EXPECT_EQ(run.lines().find("player at"), std::string::npos);
    }
    {
        // Once refusals are expected, the refused command no longer decides the result by itself.
        // Each expected text must be found, and the unmet "zzz" is what the log names.
        ScriptRun run({"--ticks", "1", "--equip", "no_such_item", "--expect-refused", "", "--expect-refused", "zzz"});
        EXPECT_EQ(run.go(), AppResult::Failure);
        EXPECT_TRUE(run.log.has("expected a command to be refused with: zzz")) << run.lines();
    }
}

TEST(ScriptedRun, AnInteractTooFarForItsTicksFails) {
    // Two ticks are too few to walk from 9,6 to the door. The run must fail and say so, or a
    // script would seem to have used something it never reached.
    ScriptRun run({"--ticks", "2", "--interact", "cottage_door"});
    EXPECT_EQ(run.go(), AppResult::Failure);
    EXPECT_TRUE(run.log.has("didn't get to cottage_door in 2 ticks: a --move first, or more --ticks")) << run.lines();
}

TEST(ScriptedRun, LooksGoToTheLogAndAReportNeedsACanvas) {
    ScriptRun run({"--ticks", "0", "--look", "cottage_door", "--look", "9,6"});
    EXPECT_EQ(run.go(), AppResult::Success) << run.lines();
    // The entry that is no point is skipped; the one at the player's own tile says who stands there.
    const std::string looked = run.game().lookText(TilePos{9, 6});
    ASSERT_FALSE(looked.empty());
    ASSERT_FALSE(run.game().messageLog.empty());
    EXPECT_EQ(run.game().messageLog.back(), looked);
    // The count of one shows that the skipped entry did not log the player's tile a second time.
    EXPECT_EQ(std::count(run.game().messageLog.begin(), run.game().messageLog.end(), looked), 1);
    // A report needs the picture it is filed with.
    ScriptRun report({"--ticks", "0", "--report", "a note"});
    // ScriptRun gives its app no canvas, so the report has to fail with a message instead of
    // drawing.
    EXPECT_EQ(report.go(), AppResult::Failure);
    EXPECT_TRUE(report.log.has("no canvas to draw the pictures on")) << report.lines();
}

TEST(ScriptedRun, ShowWordsPutUpCreationTheIntroTheJournalAndTheCursorModes) {
    struct Case {
        const char* show;
        bool introFirst;
        game::Screen screen;
        game::CursorMode cursor;
        bool journal;
    };
    using game::CursorMode;
    using game::Screen;
    const Case cases[] = {
        {"new", false, Screen::CharacterCreation, CursorMode::WalkAndUse, false},
        {"new-skipped", false, Screen::CharacterCreation, CursorMode::WalkAndUse, false},
        // With the intro first, a new game opens on it; "new-skipped" goes on to creation.
        {"new", true, Screen::Intro, CursorMode::WalkAndUse, false},
        {"new-skipped", true, Screen::CharacterCreation, CursorMode::WalkAndUse, false},
        {"background", false, Screen::CharacterCreation, CursorMode::WalkAndUse, false},
        {"intro", false, Screen::Intro, CursorMode::WalkAndUse, false},
        {"look", false, Screen::Playing, CursorMode::Look, false},
        {"attack", false, Screen::Playing, CursorMode::Attack, false},
        {"log", false, Screen::Playing, CursorMode::WalkAndUse, true},
        {"log=light_the_lamp", false, Screen::Playing, CursorMode::WalkAndUse, true},
    };
    for (const Case& c : cases) {
        // Every case gets the quest, though only the journal words use it, because
        // "log=light_the_lamp" needs a quest to select.
        ScriptRun run({"--ticks", "0", "--debug-quest", "light_the_lamp=fetch_oil", "--show", c.show});
        // The setting is read while the show word is carried out, so it must be in place before
        // go().
        run.game().content.config.introFirst = c.introFirst;
        EXPECT_EQ(run.go(), AppResult::Success) << c.show << run.lines();
        EXPECT_EQ(run.game().screen, c.screen) << c.show << " intro first " << c.introFirst;
        EXPECT_EQ(run.game().pointer.cursorMode, c.cursor) << c.show;
        EXPECT_EQ(run.game().panels.journalOpen, c.journal) << c.show;
    }
    // A picture is taken with conversation lines shown whole.
    ScriptRun shot({"--ticks", "0", "--show", "title", "--screenshot", "unused.png"});
    // The speed starts at something other than 0, so that the 0 found after the run can only have
    // been set by it.
    shot.game().settings.text_speed = 2;
    // The result is left unchecked, since only the change to the setting matters here.
    shot.go();
    EXPECT_EQ(shot.game().settings.text_speed, 0);
    // The step after the colon scrolls the selected quest's page.
    ScriptRun step({"--ticks", "0", "--debug-quest", "light_the_lamp=carry_oil", "--show", "log=light_the_lamp:2"});
    EXPECT_EQ(step.go(), AppResult::Success) << step.lines();
    EXPECT_TRUE(step.game().panels.journalOpen);
    // "log=light_the_lamp:2" splits into the quest and the step 2. The quest is the only one in
    // the journal, so its row is 0.
    EXPECT_EQ(step.game().journal.journalScroll, 2);
    EXPECT_EQ(step.game().journal.journalRow, 0);
}

// The panel words go through the toggles the keys use: their guards, their open sound (the line a capture
// film's sound log gains) and what they open instead. The sample has no ledger, writ book, court report or
// directory, so those words open nothing.
TEST(ScriptedRun, PanelWordsGoThroughTheKeysToggles) {
    struct Case {
        const char* show;
        bool perkWaiting;
        bool game::OpenPanels::*opened;  // null: nothing opens
    };
    const Case cases[] = {
        {"inventory", false, &game::OpenPanels::inventoryOpen}, {"char", false, &game::OpenPanels::papersOpen},
        {"char", true, &game::OpenPanels::perkChooserOpen},     {"ledger", false, nullptr},
        {"ledger3", false, nullptr},                            {"directory", false, nullptr},
    };
    for (const Case& c : cases) {
        ScriptRun run({"--ticks", "0", "--show", c.show});
        run.game().capture.frozenClock = 0;  // as a capture run has it, so the sounds are logged
        // A waiting perk turns "char" from the papers to the perk chooser, so the same word
        // appears twice in the table with different results.
        if (c.perkWaiting) run.game().popups.levelUpNotice = game::LevelUpNotice{2, true, 0};
        ASSERT_EQ(run.go(), AppResult::Success) << c.show << run.lines();
        game::OpenPanels expected;
        if (c.opened) expected.*c.opened = true;
        // The whole set of panels is compared, so a word that opens its own panel and a second one
        // fails as well.
        EXPECT_TRUE(run.game().panels == expected) << c.show << (c.perkWaiting ? " with a perk waiting" : "");
        std::vector<std::string> sounds;
        for (const auto& played : run.game().capture.soundLog) sounds.push_back(played.id);
        // One opened panel gives exactly one sound, and a word that opens nothing must stay
        // silent.
        EXPECT_EQ(sounds, c.opened ? std::vector<std::string>{"ui_open"} : std::vector<std::string>{}) << c.show;
    }
}

// A load drops the recording, so there is nothing to write: the run fails without touching the file.
TEST(ScriptedRun, ARecordWithNothingToWriteLeavesAnEarlierFileAlone) {
    test::TempDir dir;
    const std::string file = (dir.path / "run.json").string();
    std::ofstream(file) << "an earlier log";
    ScriptRun run({"--ticks", "0", "--load", "x", "--record", file});
    run.game().saveDir = dir.str();
    // An empty result means the save succeeded. The save must exist, or the run would fail at the
    // load and never get to the recording.
    ASSERT_FALSE(run.game().saveGame("x").has_value());
    // Recording has to be under way before go(), so that the load has something to drop.
    run.game().startRecording();
    EXPECT_EQ(run.go(), AppResult::Failure);
    EXPECT_TRUE(run.log.has("can't write " + file)) << run.lines();
    std::ifstream in(file);
    // The old text must survive whole: opening the file for writing before knowing there is a
    // recording would already have emptied it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "an earlier log");
}

// The numbers are one sequence from seed 1, so the order of the draws matters. A change to the
// generator changes what every seed plays, and earlier seeds no longer repeat their games.
TEST(Monkey, TheGeneratorFollowsItsConstants) {
    MonkeyRandom random(1);
    EXPECT_EQ(random.draw(100), 53u);
    EXPECT_EQ(random.draw(100), 96u);
    EXPECT_EQ(random.draw(0), 0u);  // still advances
    EXPECT_EQ(random.draw(7), 5u);
    EXPECT_EQ(random.draw(1000), 795u);
}

TEST(Monkey, TheSameSeedPlaysTheSameGame) {
    // Returns the recording's text and the final tick. The file is read while the run still
    // exists, so go() itself must have finished writing it, and before the temporary folder goes
    // out of scope.
    auto play = [](const char* seed) {
        test::TempDir dir;
        const std::string log = (dir.path / "run.json").string();
        ScriptRun run({"--ticks", "30", "--monkey", "40", "--seed", seed, "--record", log});
        run.game().startRecording();
        EXPECT_EQ(run.go(), AppResult::Success) << run.lines();
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return std::make_pair(text.str(), run.world().tick);
    };
    const auto first = play("5");
    EXPECT_EQ(first, play("5"));
    // Only the recordings are compared, because the final tick depends on the number of actions
    // and can be the same for both seeds.
    EXPECT_NE(first.first, play("6").first);
    // Each of the 40 actions is followed by 30 ticks, which gives 1200.
    EXPECT_EQ(first.second, 40u * 30u);
}

TEST(Monkey, AWorldThatNeverTicksStallsAtTheTwentyFirstAction) {
    ScriptRun run({"--ticks", "30", "--monkey", "50"});
    // With a client session in place the world's tick stays at 0 here. The random player must
    // notice this and return false, or it would go through its actions on a world that stands
    // still.
    run.game().coop.clientSession = std::make_unique<net::ClientSession>();
    EXPECT_FALSE(runMonkey(run.app, run.options, false));
    EXPECT_TRUE(run.log.has("monkey: the sim stopped at tick 0")) << run.lines();
}

TEST(Monkey, AGameAlreadyOverStillGivesTheSummary) {
    ScriptRun run({"--ticks", "30", "--monkey", "5"});
    // A finished game doesn't tick either, but it must not be taken for a stall: the result is
    // true, and the summary gives the 5 actions asked for at tick 0.
    run.world().gameOver = true;
    EXPECT_TRUE(runMonkey(run.app, run.options, false));
    EXPECT_TRUE(run.log.has("monkey: 5 actions, tick 0, map staithe")) << run.lines();
}

TEST(TileOrders, StableSortsByTheirKeys) {
    std::vector<TilePos> tiles{{3, 0}, {1, 1}, {0, 2}, {1, 0}, {2, 2}};
    sortNearestToActor(tiles, {0, 0});
    // A diagonal step counts as one, so (1,1) and (1,0) are both at distance 1 and keep their
    // given order, as do (0,2) and (2,2) at distance 2. Adding the two offsets instead would put
    // (1,0) first.
    EXPECT_EQ(tiles, (std::vector<TilePos>{{1, 1}, {1, 0}, {0, 2}, {2, 2}, {3, 0}}));
    std::vector<TilePos> around{{4, 4}, {6, 5}, {5, 6}, {3, 5}};
    // Target (5,5), player (2,5): keys 2*1+2, 2*1+4, 2*1+3, 2*2+1; the two 5s keep their order.
    sortApproachOrder(around, {5, 5}, {2, 5});
    // The distance to the target counts double and the distance to the player once. (4,4) is 1
    // from the target and 2 from the player, so its key 4 is the lowest; (6,5), on the far side,
    // has 2 + 4 = 6 and comes last.
    EXPECT_EQ(around, (std::vector<TilePos>{{4, 4}, {5, 6}, {3, 5}, {6, 5}}));
}

}  // namespace
}  // namespace qm
