/*
 * Checks the table for the game's own texts, their defaults, and the separate test for names that
 * can serve as a single folder name. Reading and judging are two steps: the reader stores the
 * folder name whatever it is, and isPlainPathComponent has to be asked before that name is used
 * for a path.
 */
#include "content/schema/config_game.h"

#include <gtest/gtest.h>

#include "config_test_support.h"

namespace qm {
namespace {

using test::Lines;
using test::readConfigText;

TEST(ConfigGame, TableOrderAndMemberKinds) {
    test::expectShape(kGameInfoFields, {"/game", "game",
                                        {"title:t", "saveFolder:t", "credits:t", "creationTitle:t", "updateUrl:t"}});
}

TEST(ConfigGame, StringsAreKeptAsGiven) {
    Config config;
    EXPECT_EQ(readConfigText(R"({"game": {"title": 5, "credits": null, "Title": "Q", "saveFolder": ""}})", config),
              (Lines{"error: config.json: game.title: expected a string, got number",
                     "error: config.json: game.credits: expected a string, got null",
                     "warning: config.json: game.Title: unknown key, ignored (typo?)"}));
    // A title of the wrong kind leaves the default "Quillmar", and the stray key Title does not
    // stand in for it. creationTitle was not given and keeps its default too.
    EXPECT_EQ(config.game, (GameInfo{"Quillmar", "", "", "BEFORE THE MULE", ""}));

    // Reading does not judge the folder name: whoever makes the folder asks isPlainPathComponent.
    EXPECT_EQ(readConfigText(R"({"game": {"saveFolder": "../../Startup"}})", config), Lines{});
    EXPECT_EQ(config.game.saveFolder, "../../Startup");
}

// Spaces, dashes, underscores and single dots inside or at the end of a name pass. Refused are the
// empty string, a leading dot, either slash, a colon, and two dots in a row even in the middle, as
// in "a..b".
TEST(ConfigGame, PlainPathComponent) {
    for (const char* good : {"Quillmar", "Salt Road", "dust-line_2", "a.b", "x."})
        EXPECT_TRUE(isPlainPathComponent(good)) << good;
    // The explicit length of 4 keeps the NUL and the c after it. Built from the pointer alone, the
    // string would end at "ab" and no longer test an embedded NUL.
    const std::string withNul("ab\0c", 4);
    for (const std::string& bad : {std::string(), std::string("."), std::string(".."), std::string(".hidden"),
                                   std::string("a/b"), std::string("a\\b"), std::string("/abs"),
                                   std::string("..\\up"), std::string("C:"), std::string("c:\\x"),
                                   std::string("file:stream"), std::string("a..b"), withNul})
        EXPECT_FALSE(isPlainPathComponent(bad)) << bad;
}

}  // namespace
}  // namespace qm
