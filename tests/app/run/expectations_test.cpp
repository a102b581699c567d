// The scripted checks that read the quest views, markers and hover lines, run on the sample adventure.
#include <gtest/gtest.h>

#include "app/session/app.h"
#include "app/session/options.h"
#include "app/run/scripted_run.h"
#include "tests/app/app_test_support.h"

namespace qm {
namespace {

// One scripted run of the sample game with these options; `failure` names a line the run must log.
void runAndExpect(std::vector<std::string> args, AppResult result, const std::string& failure = "") {
    App app;
    test::LogCapture log;
    app.game.emplace(test::makeGame(std::string(QM_SOURCE_DIR) + "/game-data"));
    args.insert(args.begin(), "quillmar_game");
    const CommandLineResult parsed = parseCommandLine(args);
    ASSERT_TRUE(parsed.options.has_value());
    std::string lines;
    const AppResult got = runScripted(app, *parsed.options);
    for (const std::string& l : log.lines) lines += l + "\n";
    EXPECT_EQ(got, result) << lines;
    if (!failure.empty()) {
        EXPECT_TRUE(log.has(failure)) << lines;
    }
}

TEST(QuestExpectations, MarkersStepsObjectivesAndHoversOfTheSampleQuest) {
    runAndExpect({"--ticks", "0", "--debug-quest", "light_the_lamp=fetch_oil", "--expect-marker", "15,6",
                  "--expect-no-marker", "exit:15,6", "--expect-objective", "Cross the causeway",
                  "--expect-step", "Take the causeway east", "--expect-quest-step", "light_the_lamp=old pumphouse",
                  "--expect-also", "-"},
                 AppResult::Success);
    runAndExpect({"--ticks", "0", "--debug-quest", "light_the_lamp=carry_oil", "--expect-marker", "beacon",
                  "--expect-hover", "beacon=| Light the beacon"},
                 AppResult::Success);
    runAndExpect({"--ticks", "0", "--debug-quest", "light_the_lamp=carry_oil", "--expect-marker", "15,6"},
                 AppResult::Failure, "expected a quest marker on 15,6; they're on: beacon");
    runAndExpect({"--ticks", "0", "--expect-objective", "anything"}, AppResult::Failure,
                 "expected the objective to say: anything; it says: nothing");
}

}  // namespace
}  // namespace qm
