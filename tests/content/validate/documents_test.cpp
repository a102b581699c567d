/*
 * Feeds JSON texts for stats, palettes, factions, tiles, objects, items and achievements through
 * their readers and validators and compares the paths and messages. Stats and palettes go through
 * validators that also compare entries with each other; the other documents are checked one at a
 * time. A set of known things can stand in for the content that references point to, and without
 * it references to other documents are not looked up.
 */
#include <gtest/gtest.h>

#include "content/schema/achievement.h"
#include "content/schema/faction.h"
#include "content/schema/item.h"
#include "content/schema/object_template.h"
#include "content/schema/palettes.h"
#include "content/schema/stats.h"
#include "content/schema/tile_def.h"
#include "validate_test_support.h"

namespace qm {
namespace {

using test::Found;
using test::KnownThings;

using test::readClean;

// Works on the whole document because ids must be unique across attributes and skills together,
// which no single entry can show.
Found stats(std::string_view text) {
    Diagnostics d;
    validateStats(readClean<StatsDoc>(text, readStatsDoc), d, "stats.json");
    return test::pathsAndMessages(d);
}

Found palettes(std::string_view text) {
    Diagnostics d;
    validatePalettesDoc(readClean<PalettesDoc>(text, readPalettesDoc), d, "palettes.json");
    return test::pathsAndMessages(d);
}

TEST(StatsValidation, DuplicatesAcrossListsAndLimits) {
    // The field walk reports first, which puts skills[2] ahead of everything else. A range of 5 to
    // 3 is faulty in itself, and the default 4 is below the minimum of 5, so one entry gives two
    // findings. The default 10 of wits equals its maximum and passes, while 11 for lore is one too
    // many. "Lore" fails the id syntax but is no duplicate of "lore", as ids are compared with
    // their case.
    EXPECT_EQ(stats(R"({"attributes": [{"id": "grit", "name": "Grit", "min": 5, "max": 3, "default": 4},
                                        {"id": "wits", "name": "Wits", "min": 0, "max": 10, "default": 10}],
                        "skills": [{"id": "grit", "name": "Grit again", "default": 0},
                                   {"id": "lore", "name": "Lore", "max": 10, "default": 11},
                                   {"id": "Lore", "name": ""}]})"),
              (Found{"skills[2].id: 'Lore' is not a valid id (lowercase a-z, 0-9, '_' and '.')",
                     "skills[2].name: required field is empty",
                     "attributes[0]: min is greater than max", "attributes[0].default: default is outside min..max",
                     "skills[0].id: duplicate stat id 'grit'", "skills[1].default: default is outside min..max"}));
    // Both lists may be absent, unlike the palettes, which must not be empty.
    EXPECT_EQ(stats("{}"), Found{});
}

TEST(PalettesValidation, IdsRolesAndHexForms) {
    // The raw text stops right after the opening quote of the hex value, so the closing quote is
    // added together with the brackets.
    for (const char* good : {"#abcdef", "#ABCDEF", "#12345678"})
        EXPECT_EQ(
            palettes(std::string(R"({"palettes": [{"id": "ui", "name": "UI", "colors": [{"role": "a", "hex": ")") +
                     good + "\"}]}]}"),
            Found{})
            << good;
    // One fault each: too few digits, no leading #, a letter beyond f, and seven digits, which
    // lies between the two allowed lengths of six and eight.
    for (const char* bad : {"#fff", "abcdef0", "#abcdeg", "#abcdef1"})
        EXPECT_EQ(
            palettes(std::string(R"({"palettes": [{"id": "ui", "name": "UI", "colors": [{"role": "a", "hex": ")") +
                     bad + "\"}]}]}"),
            Found{std::string("palettes[0].colors[0].hex: '") + bad + "' is not #RRGGBB or #RRGGBBAA"})
            << bad;
    // A colour is referred to as palette and role joined by a dot, so a dot inside either name
    // would make the reference ambiguous. Roles need to be unique only within their palette: "sea"
    // may appear in all three, but not twice in one. The empty hex value is reported twice, by the
    // field walk as missing and by the colour check as malformed.
    EXPECT_EQ(palettes(R"({"palettes": [
                 {"id": "dusk.warm", "name": "D", "colors": [{"role": "sky.top", "hex": "#000000"},
                                                             {"role": "sea", "hex": ""}]},
                 {"id": "ui", "name": "UI", "colors": [{"role": "sea", "hex": "#000000"}, {"role": "sea", "hex": "#000000"}]},
                 {"id": "ui", "name": "UI", "colors": [{"role": "sea", "hex": "#000000"}]}]})"),
              (Found{"palettes[0].colors[1].hex: required field is empty",
                     "palettes[0].id: palette ids cannot contain '.' (it separates palette and role)",
                     "palettes[0].colors[0].role: roles cannot contain '.'",
                     "palettes[0].colors[1].hex: '' is not #RRGGBB or #RRGGBBAA",
                     "palettes[1].colors[1].role: duplicate role 'sea'", "palettes[2].id: duplicate palette id 'ui'"}));
    EXPECT_EQ(palettes("{}"), Found{"palettes: must not be empty"});
}

TEST(DocumentValidation, FactionsTilesAndObjects) {
    // Each entry pairs a kind with an id, so "guild" is known as a faction and "ui.text" as a
    // palette colour. A reference to anything else that the resolver is asked about is unknown,
    // such as the ally "pirates" at index 1.
    const KnownThings known{{RefKind::Faction, "guild"}, {RefKind::PaletteColor, "ui.text"}};
    EXPECT_EQ(test::readAndValidate<FactionDef>(
                  R"({"id": "folk", "name": "Folk", "color": "ui.text", "allies": ["guild", "pirates"]})",
                  readFactionDef, validateFactionDef, &known),
              (Found{"whyExists: required field is empty", "eats: required field is empty",
                     "money: required field is empty", "whoJoins: required field is empty",
                     "whoHates: required field is empty", "wantsNow: required field is empty",
                     "internalSplit: required field is empty", "allies[1]: unknown faction 'pirates'"}));
    // A move cost of 50 is under the minimum of 100 even though the tile blocks movement. The
    // sprite fails on its capital letter.
    EXPECT_EQ(test::readAndValidate<TileDef>(R"({"id": "rock", "name": "Rock", "color": "ui.text", "moveCost": 50,
                                                "sprite": "Rock_1", "blocksMovement": true})",
                                             readTileDef, validateTileDef, &known),
              (Found{"moveCost: must be at least 100",
                     "sprite: 'Rock_1' is not a valid id (lowercase a-z, 0-9, '_' and '.')"}));
    // Members of an optional part are required only once that part is present: the light has no
    // colour and its radius of 2 is under 4, and the task has an empty verb. "Key" fails the id
    // syntax, and only that is reported, with no second finding for an unknown item.
    EXPECT_EQ(test::readAndValidate<ObjectTemplate>(
                  R"({"id": "lamp", "name": "Lamp", "color": "ui.nope", "sign": {"lines": [{"text": ""}]},
                      "light": {"radius": 2}, "task": {"verb": "", "notYetWhy": [{"need": {"item": "Key"}}]}})",
                  readObjectTemplate, validateObjectTemplate, &known),
              (Found{"color: unknown palette colour 'ui.nope'", "sign.lines[0].text: required field is empty",
                     "light.color: required id is empty", "light.radius: must be at least 4",
                     "task.verb: required field is empty",
                     "task.notYetWhy[0].need.item: 'Key' is not a valid id (lowercase a-z, 0-9, '_' and '.')"}));
    // Without a resolver only syntax, ranges and required members are checked.
    EXPECT_EQ(test::readAndValidate<FactionDef>(
                  R"({"id": "folk", "name": "F", "whyExists": "w", "eats": "e", "money": "m", "whoJoins": "j",
                      "whoHates": "h", "wantsNow": "n", "internalSplit": "s", "allies": ["pirates"], "color": "x.y"})",
                  readFactionDef, validateFactionDef),
              Found{});
}

TEST(DocumentValidation, ItemsAndAchievements) {
    // The ranges are checked inside each component as well: 0 is too low for the stack size and
    // the action point cost, while withdrawalAp is a penalty and may be at most 0, so 1 is too
    // high. No resolver is given, so the colour needs no entry.
    EXPECT_EQ(test::readAndValidate<ItemDef>(
                  R"({"id": "tonic", "name": "Tonic", "color": "ui.text", "stackSize": 0,
                      "weapon": {"apCost": 0}, "armor": {"skills": [{"id": "Grit"}]},
                      "chem": {"withdrawalAp": 1}})",
                  readItemDef, validateItemDef),
              (Found{"stackSize: must be at least 1", "weapon.apCost: must be at least 1",
                     "armor.skills[0].id: 'Grit' is not a valid id (lowercase a-z, 0-9, '_' and '.')",
                     "chem.withdrawalAp: must be at most 0"}));
    // The field rule allows a count of 0, so only the negative one is reported here. That a
    // counter needs at least 1 is a separate rule, held by checkAchievement.
    EXPECT_EQ(test::readAndValidate<AchievementDef>(R"({"id": "a", "name": "A", "description": "d",
                                                       "category": "Story", "count": -1})",
                                                    readAchievementDef, validateAchievementDef),
              (Found{"category: 'Story' is not a valid id (lowercase a-z, 0-9, '_' and '.')",
                     "count: must be at least 0"}));
}

}  // namespace
}  // namespace qm
