/*
 * Checks the tables for backgrounds, progression and the player's look, then how progression and
 * look groups fall back on their defaults. Shapes are tested level by level, from a record down to
 * the options inside a group, each with a sample location and the matching path used in error
 * lines. The reading tests compare whole records, so a changed default fails here as well as a
 * changed reader.
 */
#include "content/schema/config_character.h"

#include <gtest/gtest.h>

#include "config_test_support.h"

namespace qm {
namespace {

using test::Lines;
using test::readConfigText;

TEST(ConfigCharacter, TableOrderAndMemberKinds) {
    test::expectShape(kBackgroundFields, {"/backgrounds/0", "backgrounds[0]",
                                          {"id:d", "name:t", "description:t", "attributes:a", "skills:a",
                                           "items:a", "water:i", "wear:a"}});
    test::expectShape(kProgressionFields,
                      {"/progression", "progression",
                       {"attributePoints:i", "tagCount:i", "tagBonus:i", "tagGrowth:i", "skillPointsBase:i",
                        "skillPointsAttribute:d", "skillPointsPerAttribute:i", "skillCap:i", "attributePivot:i",
                        "attributeSkills:a", "traits:a", "traitCount:i"}});
    test::expectShape(kAttributeSkillFields, {"/progression/attributeSkills/0", "progression.attributeSkills[0]",
                                              {"attribute:d", "skill:d", "perPoint:i"}});
    test::expectShape(kPlayerLookFields,
                      {"/playerLook", "playerLook", {"sprite:d", "groups:a", "fallbackName:t", "askName:b"}});
    test::expectShape(kLookGroupFields, {"/playerLook/groups/0", "playerLook.groups[0]",
                                         {"id:d", "name:t", "options:a", "body:b", "underHead:b"}});
    // The innermost table sits two lists deep, so both its location and its path carry two
    // indexes.
    test::expectShape(kLookOptionFields,
                      {"/playerLook/groups/0/options/0", "playerLook.groups[0].options[0]", {"id:d", "name:t"}});
}

// First a value of the wrong kind leaves the whole record at its defaults, then a partly valid
// object changes only the members that read well.
TEST(ConfigCharacter, ProgressionKeepsItsDefaultsWhereNotGiven) {
    Config config;
    EXPECT_EQ(readConfigText(R"({"progression": []})", config),
              Lines{"error: config.json: progression: expected an object, got array"});
    EXPECT_EQ(config.progression, Progression{});

    EXPECT_EQ(readConfigText(R"({"progression": {"tagCount": 2, "tagGrowth": 1.5, "attributeSkills": {},
                                                 "skillCap": 500, "tags": 3}})",
                             config),
              (Lines{"error: config.json: progression.tagGrowth: expected an integer, got number",
                     "error: config.json: progression.attributeSkills: expected an array, got object",
                     "warning: config.json: progression.tags: unknown key, ignored (typo?)"}));
    // The values follow the table order. The fourth, tagGrowth, is its starting value and not 1.5
    // rounded up, since the fraction was refused. skillCap takes 500 as given, and the failed
    // attributeSkills stays an empty list.
    EXPECT_EQ(config.progression, (Progression{0, 2, 0, 2, 0, "", 0, 500, 5, {}, {}, 0}));
}

TEST(ConfigCharacter, LookGroupsReadWithTheirOwnDefaults) {
    Config config;
    // In group 1 the document puts underHead before options, yet the stray colour is reported
    // first, because options comes earlier in the table.
    EXPECT_EQ(readConfigText(R"({"playerLook": {"fallbackName": "", "groups": ["x", {"id": "hair", "underHead": 0,
                                 "options": [{"id": "short", "colour": "red"}]}, {"id": "scar", "options": {}}]}})",
                             config),
              (Lines{"error: config.json: playerLook.groups[0]: expected an object, got string",
                     "warning: config.json: playerLook.groups[1].options[0].colour: unknown key, ignored (typo?)",
                     "error: config.json: playerLook.groups[1].underHead: expected true or false, got number",
                     "error: config.json: playerLook.groups[2].options: expected an array, got object"}));
    // A group starts with body false and underHead true. The rejected 0 therefore leaves underHead
    // true in "hair", and the group made from the bare string "x" has the same defaults. Bad
    // options cost "scar" only its list, not its place.
    EXPECT_EQ(config.playerLook,
              (PlayerLook{"",
                          {LookGroup{"", "", {}, false, true}, LookGroup{"hair", "", {{"short", ""}}, false, true},
                           LookGroup{"scar", "", {}, false, true}},
                          "",
                          false}));
}

}  // namespace
}  // namespace qm
