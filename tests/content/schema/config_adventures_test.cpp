/*
 * Checks the table for adventure entries and shows that reading stores them as written, with
 * duplicates and unusual paths left for other code to judge.
 */
#include "content/schema/config_adventures.h"

#include <gtest/gtest.h>

#include "config_test_support.h"

namespace qm {
namespace {

using test::Lines;

TEST(ConfigAdventures, TableOrderAndMemberKinds) {
    test::expectShape(kAdventureFields, {"/adventures/0", "adventures[0]",
                                         {"id:d", "title:t", "blurb:t", "pack:t", "root:t", "cover:d"}});
}

// The two entries with id "salt" both stay, and the pack path is kept character for character. The
// bare string at index 1 becomes an empty entry, so later entries keep their document index.
TEST(ConfigAdventures, EntriesReadAsWritten) {
    Config config;
    EXPECT_EQ(test::readConfigText(R"({"adventures": [{"id": "salt", "title": "Salt Road", "folder": "x"}, "salt",
                                                      {"id": "salt", "pack": "../../elsewhere.pak"}]})",
                                   config),
              (Lines{"warning: config.json: adventures[0].folder: unknown key, ignored (typo?)",
                     "error: config.json: adventures[1]: expected an object, got string"}));
    EXPECT_EQ(config.adventures, (std::vector<Adventure>{{"salt", "Salt Road", "", "", "", ""},
                                                         {"", "", "", "", "", ""},
                                                         {"salt", "", "", "../../elsewhere.pak", "", ""}}));
}

}  // namespace
}  // namespace qm
