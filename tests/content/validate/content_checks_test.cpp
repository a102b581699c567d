// The checks across documents: NPC placements with their overrides, the semantic checks of the pass, quest
// references and perks, over small in-memory content sets.
#include <gtest/gtest.h>

#include "content/content_db.h"
#include "content/validate/npc_templates.h"
#include "content/validate/semantic_checks.h"
#include "content/validate/validate_content.h"
#include "validate_test_support.h"

namespace qm {
namespace {

using test::Found;
using test::readClean;

// Flattens each diagnostic to one string, with "W " in front of warnings and nothing in front of
// errors. The order is kept, so the expectations below pin the order of the checks as well as
// their wording.
Found lines(const Diagnostics& d) {
    Found out;
    for (const Diagnostic& e : d)
        out.push_back((e.severity == Severity::Warning ? "W " : "") + e.file + ": " + e.path + ": " + e.message);
    return out;
}

// A content set that validates clean: one map with a spawn point, one hostile template.
ContentDB cleanSet() {
    ContentDB db;
    // The two names are tied to the entries below: "start" is the spawn point of the quay map.
    // Renaming one side alone would break the clean state that the tests build on.
    db.config.playerTemplate = "player";
    db.config.playerSpawn = "start";
    // Palette "p" with role "a" is what the colour reference "p.a" resolves to, here and in the
    // items and objects of later tests.
    db.palettes = readClean<PalettesDoc>(
        R"({"palettes": [{"id": "p", "name": "P", "colors": [{"role": "a", "hex": "#000000"}]}]})", readPalettesDoc);
    db.npcs["guard"] = readClean<NpcTemplate>(R"({"id": "guard", "name": "Guard", "voice": "Gruff", "color": "p.a",
                                                  "hostile": true, "level": 3})",
                                              readNpcTemplate);
    // The single exit leads to the survey map, so exits that a test appends to this map start at
    // index 1.
    db.maps["quay"] = readClean<MapDoc>(R"({"id": "quay", "name": "Quay", "palette": "p", "width": 4, "height": 4,
                                           "spawns": [{"id": "start"}], "exits": [{"id": "sea", "worldMap": true}]})",
                                        readMapDoc);
    return db;
}

NpcPlacement placement(std::string_view overrides) {
    NpcPlacement p;
    p.id = "g1";
    p.templateId = "guard";
    // An empty argument becomes a null value, meaning no overrides at all, which is a different
    // input from "{}". The first two cases of the next test cover both.
    p.overrides = JsonValue(overrides.empty() ? Json() : Json::parse(overrides));
    return p;
}

// Each case resolves one placement of the guard and compares the result with the stored template.
// A key that can't be overridden is reported and skipped while the others still apply: with id,
// hostile and hostyle, only hostile takes effect. A value of the wrong type drops the whole set
// instead: a level of "high" also loses the valid hostile beside it, so the template comes back
// unchanged.
TEST(NpcOverrides, ResolvedPlacementsAndTheirMessages) {
    const ContentDB db = cleanSet();
    const NpcTemplate& stored = db.npcs.at("guard");
    struct Case {
        const char* overrides;
        Found found;
        bool unchanged;
    } cases[] = {
        {"", {}, true},
        {"{}", {}, true},
        {R"("brave")", {"maps/quay.json: npcs[0].overrides: overrides must be an object"}, true},
        {R"({"id": "other", "hostile": false, "hostyle": true})",
         {"maps/quay.json: npcs[0].overrides.id: not an overridable field",
          "maps/quay.json: npcs[0].overrides.hostyle: not an overridable field"},
         false},
        {R"({"level": "high", "hostile": false})",
         {"maps/quay.json: npcs[0].overrides.level: expected an integer, got string"},
         true},
    };
    for (const Case& c : cases) {
        Diagnostics d;
        const auto resolved = resolveNpcTemplate(db, placement(c.overrides), d, "maps/quay.json", "npcs[0]");
        // Faulty overrides still yield a template; an unknown template id is what gives no result,
        // as checked after the loop.
        ASSERT_TRUE(resolved) << c.overrides;
        EXPECT_EQ(lines(d), c.found) << c.overrides;
        EXPECT_EQ(*resolved == stored, c.unchanged) << c.overrides;
        // Holds for the case that tries to set the id to "other" as well.
        EXPECT_EQ(resolved->id, "guard");
    }
    Diagnostics d;
    NpcPlacement unknown = placement("");
    unknown.templateId = "ghost";
    EXPECT_FALSE(resolveNpcTemplate(db, unknown, d, "maps/quay.json", "npcs[3]"));
    EXPECT_EQ(lines(d), Found{"maps/quay.json: npcs[3].template: unknown NPC template 'ghost'"});
}

TEST(NpcOverrides, AResolvedTemplateIsHeldToTheTemplateRules) {
    ContentDB db = cleanSet();
    // The values are well formed, so the overrides apply, and the faults show only when the
    // resolved template is checked. Level 31 is above 30, and "Growl" has a capital letter. The
    // findings carry "(resolved)" in their path to tell them from faults in the overrides
    // themselves.
    db.maps["quay"].npcs = {placement(R"({"level": 31, "attributes": [{"id": "grit", "value": 12}]})"),
                            placement(R"({"mumble": "Growl"})")};
    // The helper gives every placement the id g1, so the second one is renamed to keep the two
    // distinct.
    db.maps["quay"].npcs[1].id = "g2";
    // Declares grit with the range 1 to 10, which is what makes the override's 12 an error. It has
    // to be in place before the references are checked.
    db.stats.attributes.push_back({"grit", "Grit", "", 1, 10, 5, ""});
    Diagnostics d;
    checkMapReferences(db.maps.at("quay"), db, d, "maps/quay.json");
    EXPECT_EQ(lines(d), (Found{"maps/quay.json: npcs[0] (resolved).level: must be at most 30",
                               "maps/quay.json: npcs[0] (resolved).attributes[0].value: must be 1 to 10",
                               "maps/quay.json: npcs[1] (resolved).mumble: 'Growl' is not a valid id (lowercase a-z, "
                               "0-9, '_' and '.')"}));
}

TEST(SemanticChecks, ExitsAndTheSurveyMapNeedSpawnPointsOnTheMapsTheyLeadTo) {
    ContentDB db = cleanSet();
    // Copies the map before the exits below are added, so the prefab has the same single spawn
    // point, "start".
    db.prefabs["hut"] = db.maps.at("quay");
    MapDoc& quay = db.maps.at("quay");
    // Leads back to the same map but to a spawn point it lacks, which makes it the one exit with a
    // finding.
    quay.exits.push_back(MapExit{"e1", {}, "quay", "dock", false, "", std::nullopt});  // after the survey exit
    quay.exits.push_back(MapExit{"e2", {}, "hut", "dock", false, "", std::nullopt});  // a prefab: not followed
    quay.exits.push_back(MapExit{"e3", {}, "quay", "start", false, "", std::nullopt});
    Diagnostics d;
    checkMapReferences(quay, db, d, "maps/quay.json");

    db.maps["cave"] = readClean<MapDoc>(R"({"id": "cave", "name": "Cave", "palette": "p", "width": 2, "height": 2,
                                           "spawns": [{"id": "player_start"}]})",
                                        readMapDoc);
    // The survey map is 10 by 5 with coordinates from 0, so position 9, 4 is the last one inside
    // and x = 10 is outside. A region is outside as soon as one corner is, here with x = -1.
    // Location and region may share the id "a", since duplicates are looked for among locations.
    db.worldMap = readClean<WorldMapDoc>(R"({"width": 10, "height": 5,
        "locations": [{"id": "a", "name": "A", "pos": {"x": 9, "y": 4}, "map": "quay", "spawn": "pier"},
                      {"id": "a", "name": "A", "pos": {"x": 10, "y": 0}, "map": "quay"}],
        "regions": [{"id": "a", "name": "A", "from": {"x": -1, "y": 0}, "to": {"x": 99, "y": 0}, "chancePercent": 1},
                    {"id": "r", "name": "R", "encounters": [{"id": "e", "text": "E", "map": "quay"},
                                                            {"id": "e", "text": "E", "map": "cave", "keep": true},
                                                            {"id": "e", "text": "E", "map": "cave"}]}]})",
                                         readWorldMapDoc);
    // Adds to the same diagnostics, so the exit finding from the map check stays first in the
    // list. An encounter that names no spawn is held to "player_start", which the quay lacks and
    // the cave has. The cave has no exit to the survey map, which is reported for the third
    // encounter but not for the second, marked keep.
    validateSurveyMap(db.worldMap, db, d);
    EXPECT_EQ(lines(d), (Found{
                            "maps/quay.json: exits[1].targetSpawn: map 'quay' has no spawn point 'dock'",
                            "worldmap.json: locations[0].spawn: map 'quay' has no spawn 'pier'",
                            "worldmap.json: locations[1].id: duplicate location 'a'",
                            "worldmap.json: locations[1].pos: outside the survey map",
                            "worldmap.json: regions[0]: outside the survey map",
                            "W worldmap.json: regions[0]: a chance of encounters but none listed",
                            "worldmap.json: regions[1].encounters[0].spawn: map 'quay' has no spawn 'player_start'",
                            "worldmap.json: regions[1].encounters[2].map: encounter map 'cave' has no exit to the "
                            "survey map",
                        }));
}

TEST(SemanticChecks, ConfigurationRules) {
    ContentDB db = cleanSet();
    Config& c = db.config;
    // Falling thresholds: 200 after 300 and 100 after 200 give one finding each, at the index of
    // the later value.
    c.levelXp = {300, 200, 100};
    // Every earlier plan with the same id counts, so the plan at index 2 gives one finding and the
    // one at index 3 gives two identical ones, against indexes 0 and 2.
    for (const char* id : {"a", "b", "a", "a"}) c.combat.bodyPlans.push_back(BodyPlan{id, {}});
    c.combat.bodyPlans[1].zones = {BodyZone{}, BodyZone{}};
    c.combat.bodyPlans[1].zones[0].id = c.combat.bodyPlans[1].zones[1].id = "head";
    // The variable does exist, but as an enum, and a price percentage has to come from an int
    // variable.
    c.priceVar = "mood";
    db.worldState.variables.push_back(VariableDef{});
    db.worldState.variables[0].id = "mood";
    db.worldState.variables[0].type = VarType::Enum;
    // One default group is enough for three findings: no sprite name to start from, no group for
    // the body, and nothing to pick in the group.
    c.playerLook.groups.resize(1);
    Diagnostics d;
    checkConfigRules(db, d);
    EXPECT_EQ(lines(d), (Found{"config.json: playerLook.sprite: the figure sets need a name to start from",
                               "config.json: playerLook.groups: no group picks the body",
                               "config.json: playerLook.groups[0]: a group with nothing to pick",
                               "config.json: levelXp[1]: XP thresholds must increase",
                               "config.json: levelXp[2]: XP thresholds must increase",
                               "config.json: combat.bodyPlans[1].zones[1].id: duplicate zone 'head'",
                               "config.json: combat.bodyPlans[2].id: duplicate body plan 'a'",
                               "config.json: combat.bodyPlans[3].id: duplicate body plan 'a'",
                               "config.json: combat.bodyPlans[3].id: duplicate body plan 'a'",
                               "config.json: priceVar: 'mood' must be an int variable (percent)"}));
}

TEST(SemanticChecks, ItemsAchievementsAndMinigames) {
    ContentDB db = cleanSet();
    // Can be equipped as a weapon but has no weapon component, and stacks to 5, which gives two
    // warnings. The unknown "luck" is looked up once for the bonuses and once for the withdrawal,
    // and both findings name only "chem" as their path, so the same line appears twice.
    const ItemDef pot = readClean<ItemDef>(R"({"id": "pot", "name": "Pot", "color": "p.a", "equip": "weapon",
        "stackSize": 5, "chem": {"bonuses": [{"id": "luck"}], "withdrawal": [{"id": "luck"}]}})", readItemDef);
    // A thrown weapon may stack, so 20 knives draw no warning. The damage range of 3 down to 2 is
    // the only finding.
    const ItemDef knives = readClean<ItemDef>(R"({"id": "knives", "name": "K", "color": "p.a", "equip": "weapon",
        "stackSize": 20, "weapon": {"skill": "throw", "thrown": true, "damageMin": 3, "damageMax": 2}})", readItemDef);
    Diagnostics d;
    checkItem(pot, db, d, "items/pot.json");
    checkItem(knives, db, d, "items/knives.json");
    AchievementDef a;
    // The counter is set while the count keeps its default, which is below the 1 that a counter
    // needs.
    a.counter = "visited";
    checkAchievement(a, d, "achievements/a.json");
    checkAchievement(AchievementDef{}, d, "achievements/b.json");
    // An empty name is known because it stands for a plain hold. The others must match exactly, in
    // case and in full length.
    EXPECT_TRUE(isKnownMinigame("") && isKnownMinigame("pick") && !isKnownMinigame("Pick") &&
                !isKnownMinigame("lockpick"));
    EXPECT_EQ(lines(d),
              (Found{"W items/pot.json: stackSize: equippable items normally don't stack",
                     "W items/pot.json: equip: weapon slot without a weapon component: fights as if unarmed",
                     "items/pot.json: chem: a chem needs a use (that's how it's taken)",
                     "items/pot.json: chem: unknown skill or attribute 'luck'",
                     "items/pot.json: chem: unknown skill or attribute 'luck'",
                     "items/knives.json: weapon.damageMax: less than damageMin",
                     "achievements/a.json: count: a counter needs a count of at least 1",
                     "achievements/b.json: when: nothing earns it: give it a condition, a counter, or both"}));
}

TEST(QuestReferences, StagesCompanionsEnumsAndPlaces) {
    ContentDB db = cleanSet();
    // The quest has "s" as its only stage, so the condition on stage "t" below has no target,
    // while "not_started" is accepted in the effects without being listed as a stage.
    db.quests["q"] = readClean<QuestDef>(
        R"({"id": "q", "title": "Q", "stages": [{"id": "s", "log": "l", "final": true}]})", readQuestDef);
    // Most references name something that exists and fail on the next detail: guard is a template
    // but no companion, tide is an enum without "mid", and quay is a map without "dock". Setting n
    // to 1 and comparing it with gte are valid and stay silent.
    db.worldState = readClean<WorldStateDoc>(R"({"variables": [{"id": "n", "type": "int"},
        {"id": "tide", "type": "enum", "values": ["low", "high"]}],
        "rules": [{"id": "r", "when": {"all": [{"any": [{"var": "n", "gte": 1}, {"quest": "q", "stage": "t"}]}]},
                   "effects": {"dismiss": "guard", "vars": [{"var": "tide", "to": "mid"}, {"var": "n", "set": 1}],
                               "unlock": ["g1"], "travel": {"map": "quay", "spawn": "dock"}, "cinematic": "intro",
                               "quests": [{"quest": "q", "stage": "not_started"}]}}]})",
                                             readWorldStateDoc);
    Diagnostics d;
    validateQuestReferences(db, d);
    // The findings of the effects come before those of the condition, and the path of the
    // condition keeps each nesting step, as in when.all[0].any[1].
    EXPECT_EQ(lines(d), (Found{
                            "worldstate.json: rules[0].effects.dismiss: 'guard' has no companion component (and no "
                            "capture component)",
                            "worldstate.json: rules[0].effects.vars[0].to: 'tide' has no value 'mid'",
                            "worldstate.json: rules[0].effects.cinematic: no cinematic 'intro' in config.json",
                            "worldstate.json: rules[0].effects.unlock[0]: no placed thing 'g1' on any map",
                            "worldstate.json: rules[0].effects.travel.spawn: no spawn 'dock' on map 'quay'",
                            "worldstate.json: rules[0].when.all[0].any[1].stage: quest 'q' has no stage 't'",
                        }));
}

TEST(PerkRules, RanksAndMutualExclusions) {
    ContentDB db = cleanSet();
    // Of the three exclusions, "a" is the perk itself, "b" exists but doesn't list "a" in return,
    // and "c" is in no perk of the set and gives no finding here. The modifier names both an
    // attribute and a skill and has no value, so it counts as 0.
    db.perks["a"] = readClean<PerkDef>(R"({"id": "a", "name": "A", "description": "d", "exclusiveWith": ["a", "b", "c"],
        "ranks": [{"requires": {"skill": "s"}, "effects": {"statModifiers": [{"attribute": "x", "skill": "y"}],
                   "vsBody": "wolf", "vsBodyPercent": 10}}, {"effects": {"vsBodyPierce": true}}]})",
                                       readPerkDef);
    // Has to be in the set before perk "a" is validated, since the mutual exclusion is checked
    // against the stored perk.
    db.perks["b"] = readClean<PerkDef>(R"({"id": "b", "name": "B", "description": "d", "ranks": [{}]})", readPerkDef);
    Diagnostics d;
    validatePerk(db.perks.at("a"), db, d, "perks/a.json");
    EXPECT_EQ(lines(d),
              (Found{"perks/a.json: ranks[0].requires: condition has a subject but no gte/lte/eq",
                     "perks/a.json: ranks[0].effects.statModifiers[0]: set exactly one of attribute or skill",
                     "W perks/a.json: ranks[0].effects.statModifiers[0]: modifier of 0 does nothing",
                     "perks/a.json: ranks[0].effects.vsBody: unknown body plan 'wolf' (config combat.bodyPlans)",
                     "W perks/a.json: ranks[1].effects: vsBodyPercent/vsBodyPierce do nothing without vsBody",
                     "perks/a.json: exclusiveWith[0]: a perk can't exclude itself",
                     "perks/a.json: exclusiveWith[1]: 'b' must also list 'a' in exclusiveWith"}));
}

// Plants a fault for several steps of the full pass and pins the order in which they report. Links
// between dialogue nodes come last, so the same dialogue shows up twice: first for its minigame,
// then, after the world state, for the missing node.
TEST(ContentPass, EachStepInItsPlace) {
    ContentDB db = cleanSet();
    db.config.mumbles.resize(2);
    db.config.mumbles[0].id = db.config.mumbles[1].id = "hum";
    db.config.mumbles[0].clips = db.config.mumbles[1].clips = "hum";
    db.objects["b_box"] = readClean<ObjectTemplate>(R"({"id": "b_box", "name": "Box", "color": "p.a",
                                                       "task": {"verb": "open", "minigame": "lockpick"}})",
                                                    readObjectTemplate);
    // Added after b_box yet reported before it, so the order follows the key and not the
    // insertion. The id is changed below to agree with the new key.
    db.objects["a_box"] = db.objects["b_box"];
    db.objects["a_box"].id = "a_box";
    // Refers to a mumble that exists, so the guard adds no finding even though the mumble is
    // listed twice.
    db.npcs["guard"].mumble = "hum";
    db.dialogues["talk"] = readClean<DialogueDoc>(R"({"id": "talk", "start": "a", "nodes": [{"id": "a", "text": "A",
        "choices": [{"text": "go", "next": "b", "minigame": "chess"}]}]})",
                                                  readDialogueDoc);
    db.quests["q"] =
        readClean<QuestDef>(R"({"id": "q", "title": "Q", "stages": [{"id": "s", "log": "l"}]})", readQuestDef);
    db.worldState.variables.resize(2);
    db.worldState.variables[0].id = db.worldState.variables[1].id = "v";
    Diagnostics d;
    validateContent(db, d);
    EXPECT_EQ(lines(d), (Found{
                            "objects/a_box.json: task.minigame: no minigame 'lockpick' (see kMinigames; empty: a hold)",
                            "objects/b_box.json: task.minigame: no minigame 'lockpick' (see kMinigames; empty: a hold)",
                            "config.json: mumbles[1].id: duplicate mumble 'hum'",
                            "dialogue/talk.json: nodes[0].choices[0].minigame: no minigame 'chess'",
                            "W quests/q.json: stages: no final stage: the quest can never end",
                            "worldstate.json: variables[1].id: duplicate variable 'v'",
                            "dialogue/talk.json: nodes[0].choices[0].next: no node 'b'",
                        }));
}

}  // namespace
}  // namespace qm
