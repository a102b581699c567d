/*
 * Pins down how death style documents become DeathStyleDef records. Each reading test hands a JSON
 * text and a record to readInto, gets the diagnostics back as lines, and then looks at what the
 * reader left in the record. The key table is compared on its own, because its order also decides
 * the order in which field problems are reported.
 */
#include "content/schema/death_style.h"
#include "content/schema/death_style_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;

TEST(DeathStyleDefTest, TableOrderPutsWeaponOnlyAfterSound) {
    EXPECT_EQ(readFieldKeys(kDeathStyleDefFields),
              (std::vector<std::string_view>{"schemaVersion", "id", "logLine", "skills", "fx", "tier", "weight",
                                             "rare", "knockbackTiles", "decal", "animation", "corpse", "sound",
                                             "weaponOnly", "dyingFrames", "dyingTicks"}));
}

TEST(DeathStyleDefTest, EmptyObjectKeepsEveryDefault) {
    DeathStyleDef d;
    EXPECT_EQ(readInto(readDeathStyleDef, "{}", d), Lines{});
    EXPECT_EQ(d.tier, 1);
    EXPECT_EQ(d.weight, 10);
    EXPECT_EQ(d.dyingFrames, 3);
    EXPECT_EQ(d.dyingTicks, 0);
    EXPECT_FALSE(d.rare || d.weaponOnly);
    EXPECT_TRUE(d.logLine.empty() && d.skills.empty() && d.fx.empty());
}

TEST(DeathStyleDefTest, ReadsAFullDocumentWithoutDiagnostics) {
    const char* text = R"({
        "schemaVersion": 1, "id": "splat", "logLine": "{victim} comes apart.", "skills": ["guns"],
        "fx": ["bullet", "pellets"], "tier": 2, "weight": 5, "rare": true, "knockbackTiles": 1,
        "decal": "gore.red", "animation": "splat_anim", "corpse": "halves", "sound": "splat",
        "weaponOnly": true, "dyingFrames": 6, "dyingTicks": 4})";
    // The sample has to name every key in the table. A row added there fails here until the sample
    // gains the key, so the clean read below cannot pass by leaving a field out.
    EXPECT_EQ(test::keysMissingFrom(test::parseOrFail(text), kDeathStyleDefFields), std::vector<std::string_view>{});
    DeathStyleDef d;
    EXPECT_EQ(readInto(readDeathStyleDef, text, d), Lines{});
    EXPECT_EQ(d.logLine, "{victim} comes apart.");
    EXPECT_EQ(d.fx, (std::vector<std::string>{"bullet", "pellets"}));
    EXPECT_EQ(d.tier, 2);
    EXPECT_EQ(d.knockbackTiles, 1);
    EXPECT_EQ(d.corpse, "halves");
    EXPECT_TRUE(d.rare && d.weaponOnly);
    EXPECT_EQ(d.dyingFrames, 6);
    EXPECT_EQ(d.dyingTicks, 4);
}

TEST(DeathStyleDefTest, ProblemsAreReportedInTableOrderThenStrayKeys) {
    // The text gives rare, fx, tier, skills, while the table has skills, fx, tier, rare, so
    // skills[1] is reported first. The misspelt dyingFrame opens the text, yet its warning comes
    // last.
    DeathStyleDef d;
    // Document order differs from table order on purpose.
    EXPECT_EQ(readInto(readDeathStyleDef, R"({"dyingFrame": 5, "rare": "yes", "fx": "bullet", "tier": 7,
        "skills": ["guns", 2]})", d),
              (Lines{"error: skills[1]: expected an id string, got number",
                     "error: fx: expected an array, got string",
                     "error: rare: expected true or false, got string",
                     "warning: dyingFrame: unknown key, ignored (typo?)"}));
    EXPECT_EQ(d.tier, 7);  // limits are validation's
    EXPECT_FALSE(d.rare);
    EXPECT_TRUE(d.fx.empty());
    // The number at index 1 becomes an empty string instead of being dropped, so list indexes
    // still match the document.
    EXPECT_EQ(d.skills, (std::vector<std::string>{"guns", ""}));
    // The 5 was given under the misspelt key, so the real field keeps its default.
    EXPECT_EQ(d.dyingFrames, 3);
}

}  // namespace
}  // namespace qm
