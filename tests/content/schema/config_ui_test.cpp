/*
 * Checks the ui section: the shape of its table, the order in which its diagnostics appear, and
 * what the theme keeps when a value or the whole section is refused.
 */
#include "content/schema/config_ui.h"

#include <gtest/gtest.h>

#include "config_test_support.h"

namespace qm {
namespace {

using test::Lines;

TEST(ConfigUi, TableOrderAndMemberKinds) {
    test::expectShape(kUiThemeFields,
                      {"/ui", "ui",
                       {"font:d", "text:d", "background:d", "frame:d", "frameDark:d", "checkTag:d", "worldTag:d", "hostileOutline:d",
                        "dash:t", "talkLeft:t", "talkRight:t", "moneyName:t", "moneyUnit:t", "moneyNoun:t",
                        "decorHint:t", "notesTitle:t", "gameOverTitle:t", "gameOverLine:t"}});
}

TEST(ConfigUi, UnknownKeysComeAfterEveryRow) {
    Config config;
    // fnt is written first but reported last, since unknown keys wait until the known rows are
    // done. The two errors follow the table, font before dash.
    EXPECT_EQ(test::readConfigText(R"({"ui": {"fnt": "x", "dash": 3, "font": true, "moneyName": "Scrip"}})", config),
              (Lines{"error: config.json: ui.font: expected an id string, got boolean",
                     "error: config.json: ui.dash: expected a string, got number",
                     "warning: config.json: ui.fnt: unknown key, ignored (typo?)"}));
    EXPECT_EQ(config.ui.moneyName, "Scrip");
    EXPECT_TRUE(config.ui.dash.empty());
    EXPECT_EQ(test::readConfigText(R"({"ui": []})", config),
              Lines{"error: config.json: ui: expected an object, got array"});
    // An array in place of the section leaves the theme from the previous read whole.
    EXPECT_EQ(config.ui.moneyName, "Scrip");
}

}  // namespace
}  // namespace qm
