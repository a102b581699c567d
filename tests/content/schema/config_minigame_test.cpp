/*
 * Checks how one jobText entry is read, first by its own reader over a filled record, then as part
 * of a whole configuration. The shape test pins the keys and kinds; the second test shows which
 * members survive a faulty read.
 */
#include "content/schema/config_minigame.h"

#include <gtest/gtest.h>

#include "config_test_support.h"

namespace qm {
namespace {

using test::Lines;

TEST(ConfigMinigame, TableOrderAndMemberKinds) {
    test::expectShape(kMinigameWordsFields, {"/jobText/0", "jobText[0]",
                                             {"kind:d", "done:t", "plate:t", "shouts:a", "quiet:b", "hint:t"}});
}

TEST(ConfigMinigame, WordsReadOverTheGivenRecord) {
    MinigameWords words{"lockpick", "Open.", "LOCK", {"Hey!"}, true, "Turn."};
    EXPECT_EQ(test::readWith(readMinigameWords, test::parseOrFail(R"({"done": "It gives.", "shouts": ["Oi", 2],
                                                                     "quiet": 1, "mark": "x"})"),
                             words, "task.words"),
              (Lines{"error: config.json: task.words.shouts[1]: expected a string, got number",
                     "error: config.json: task.words.quiet: expected true or false, got number",
                     "warning: config.json: task.words.mark: unknown key, ignored (typo?)"}));
    // kind and plate are absent from the text and keep their old values, and quiet refuses 1 and
    // stays true. shouts is rebuilt, with its bad second element held as "" so that later elements
    // would keep their index.
    EXPECT_EQ(words, (MinigameWords{"lockpick", "It gives.", "LOCK", {"Oi", ""}, true, "Turn."}));

    EXPECT_EQ(test::readWith(readMinigameWords, test::parseOrFail("7"), words, "task.words"),
              Lines{"error: config.json: task.words: expected an object, got number"});

    Config config;
    EXPECT_EQ(test::readConfigText(R"({"jobText": [{"kind": "pick"}, {"kind": "pick", "done": "b"}]})", config),
              Lines{});
    // Two entries of the same kind both stay, in silence: reading does not look for duplicates.
    EXPECT_EQ(config.jobText.size(), 2u);
}

}  // namespace
}  // namespace qm
