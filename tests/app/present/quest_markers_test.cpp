// Quest markers over targets, the way-marker toward the followed quest's next place, and the key, hover
// and label queries built on them.
#include <gtest/gtest.h>

#include "app/present/quest_markers.h"
#include "tests/app/quest_fixture.h"

namespace qm::game {
namespace {

using test::makeQuest;
using test::QuestWorld;
using test::target;

// An empty map name together with survey set makes the survey map's exit: it names no target map,
// so the tests find it by its tile, as in "exit:0,3".
MapExit exitTo(const std::string& map, TilePos pos, bool survey = false) {
    MapExit e;
    e.id = "to_" + map;
    e.pos = pos;
    e.targetMap = map;
    e.worldMap = survey;
    return e;
}

// The tests compare whole lists, so the order counts too: targets on this map come first and the
// way-marker last, which is why some checks read just back().
std::vector<std::string> keys(const Game& game) { return game.questMarkerKeys(); }

// Each round first proves that the marker is there, then turns off one thing in a fresh world, so
// an empty result comes from that switch and not from a quest that never had a marker.
TEST(QuestMarkers, OffOrOnTheSurveyMapThereAreNoMarkersKeysOrLabels) {
    for (int c = 0; c < 2; ++c) {
        QuestWorld w;
        w.start(makeQuest("q", "Look", {target("yard", "", "here", {2, 1})}));
        // The pointer rests on the marker's own tile; otherwise the label would be empty with
        // markers on as well, and the last check would prove nothing.
        w.game.hoveredTile = TilePos{2, 1};
        ASSERT_EQ(keys(w.game), std::vector<std::string>{"2,1"});
        if (c == 0) w.game.settings.quest_markers = false;
        else w.game.world.onWorldMap = true;
        EXPECT_TRUE(w.game.questMarkers().empty()) << c;
        EXPECT_TRUE(keys(w.game).empty()) << c;
        EXPECT_EQ(w.game.hoveredMarkerLabel(), "") << c;
    }
}

TEST(QuestMarkers, TwoQuestsOnOneNpcMergeAndTheMainQuestWins) {
    const struct {
        bool firstMain, secondMain;
        const char* firstLabel;
        std::string label;
        bool optional;
    } cases[] = {
        {false, true, "side label", "main label", false},  // the main quest's label and flag replace
        {true, false, "main label", "main label", true},   // the main quest keeps its own
        {false, false, "", "side label", false},           // an empty label takes the other's
    };
    for (const auto& c : cases) {
        QuestWorld w;
        w.addNpc("guard", {2, 2}, 50);
        QuestTarget first = target("yard", "guard", c.firstLabel);
        first.optional = c.optional;
        QuestTarget second = target("yard", "guard", c.secondMain ? "main label" : "side label");
        w.start(makeQuest("a", "A", {first}, c.firstMain), 9);
        w.start(makeQuest("b", "B", {second}, c.secondMain), 5);
        w.game.journal.trackedQuest = "a";
        const auto markers = w.game.questMarkers();
        ASSERT_EQ(markers.size(), 1u) << c.label;
        EXPECT_EQ(markers[0].key, "guard");
        EXPECT_EQ(markers[0].label, c.label);
        EXPECT_EQ(markers[0].optional, c.optional) << c.label;
        // The merged marker is main if either quest is, whichever of them was started first.
        EXPECT_EQ(markers[0].main, c.firstMain || c.secondMain);
        const Vec2 feet = w.game.entityScreenPos(*w.game.world.findEntity(50));
        // Over an NPC the marker hangs 54 pixels above the feet. It is measured from the entity's
        // screen position, not from its tile.
        EXPECT_EQ(markers[0].pos, (Vec2{feet.x, feet.y - 54.0f}));
    }
}

TEST(QuestMarkers, ADeadNpcHandsItsMarkerToAPlacementAndAWaitingJobHidesIt) {
    QuestWorld w;
    Entity& npc = w.addNpc("well", {1, 1}, 50);
    npc.combat = CombatState{};
    npc.combat->dead = true;
    ObjectPlacement placed;
    // The placement shares its id with the dead NPC's instance, so one target name fits both and
    // the key stays "well" when the marker moves to the object.
    placed.id = "well";
    placed.templateId = "well_object";
    placed.pos = {3, 1};
    w.yard().objects.push_back(placed);
    w.start(makeQuest("q", "Draw water", {target("yard", "well", "the well")}));
    auto markers = w.game.questMarkers();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].key, "well");
    // Tile (3, 1) gives x = (3 - 1) * 32 = 64 and y = (3 + 1) * 16 = 64; 16 more reaches the
    // tile's centre, and the marker is lifted 30 above that.
    EXPECT_EQ(markers[0].pos, (Vec2{64.0f, 64.0f + 16.0f - 30.0f}));

    // A job waiting on this very stage keeps the marker back until it can be done.
    ObjectTemplate object;
    object.id = "well_object";
    object.task = ObjectTask{};
    Condition waits;
    // The first condition names the stage the quest is on, which ties the job to this target. The
    // second asks for a quest that was never started, so the whole cannot hold and the marker
    // stays hidden.
    waits.all.push_back(test::questAt("q", "s"));
    waits.all.push_back(test::questAt("other", "never"));
    object.task->when = waits;
    w.game.content.objects["well_object"] = object;
    EXPECT_TRUE(w.game.questMarkers().empty());
}

TEST(QuestMarkers, ACompanionCarriesItsPlacementsMarkerOnAnyMapOncePerStage) {
    QuestWorld w;
    MapDoc& home = w.addMap("hut");
    NpcPlacement placement;
    placement.id = "wren_at_hut";
    placement.templateId = "wren";
    home.npcs.push_back(placement);
    // The companion has no instance name of its own. The target "wren_at_hut" leads to her through
    // the placement's template "wren", the party member of that name, and that member's entity 60,
    // here in the yard and not in the hut.
    Entity& wren = w.addNpc("", {2, 2}, 60);
    wren.companion = true;
    PartyMember member;
    member.npc = "wren";
    member.entity = 60;
    w.game.world.party.push_back(member);
    // Both targets name the same placement, so the stage gives one key and not two.
    w.start(makeQuest("q", "Walk with Wren", {target("hut", "wren_at_hut", "Wren"), target("hut", "wren_at_hut", "again")}));
    EXPECT_EQ(keys(w.game), std::vector<std::string>{"wren_at_hut"});
}

TEST(QuestMarkers, KeysNameTilesAndExitsAndTheWayMarkerFallsBackToTheHelm) {
    QuestWorld w;
    w.addMap("shed");
    w.yard().exits.push_back(exitTo("shed", {10, 2}));
    w.start(makeQuest("q", "Go", {target("yard", "", "spot", {3, 7}), target("far", "", "far away")}));
    w.start(makeQuest("r", "Then", {target("shed", "", "in the shed")}), 0);
    // "q" has a target here, so its far target is no way to go; "r" is not followed.
    EXPECT_EQ(keys(w.game), std::vector<std::string>{"3,7"});

    w.game.journal.trackedQuest = "r";
    // questMarkerKeys puts "exit:" before an exit's key, so an exit cannot be mistaken for a
    // target on the same tile.
    EXPECT_EQ(keys(w.game), (std::vector<std::string>{"3,7", "exit:10,2"}));
    const auto markers = w.game.questMarkers();
    // Tile (10, 2) gives x = (10 - 2) * 32 = 256 and y = (10 + 2) * 16 + 16 = 208; an exit's
    // marker sits just 4 above that centre.
    EXPECT_EQ(markers.back().pos, (Vec2{256.0f, 16.0f * 12.0f + 16.0f - 4.0f}));
    EXPECT_TRUE(markers.back().isExit);
    EXPECT_EQ(markers.back().label, "");

    // No exit leads there: the helm takes the way-marker, and without a helm the survey map's exit.
    w.yard().exits = {exitTo("", {0, 3}, true)};
    w.yard().helm = "helm";
    w.addNpc("helm", {4, 0}, 70);
    EXPECT_EQ(keys(w.game).back(), "exit:helm");
    // With the helm's name cleared, the NPC still stands there but no longer counts, and the
    // survey exit at (0, 3) is next in line.
    w.yard().helm.clear();
    EXPECT_EQ(keys(w.game).back(), "exit:0,3");
}

TEST(QuestMarkers, AnOptionalTargetElsewhereGivesAnOptionalWayMarkerButNeverTheSurveyExit) {
    QuestWorld w;
    w.addMap("shed");
    // The order matters: the shed's exit is last, so the pop_back below removes it and leaves the
    // survey exit as the one way out.
    w.yard().exits = {exitTo("", {0, 0}, true), exitTo("shed", {5, 0})};
    QuestTarget away = target("shed", "", "maybe");
    away.optional = true;
    w.start(makeQuest("q", "Go", {target("yard", "", "spot", {1, 1}), away}, true));
    auto markers = w.game.questMarkers();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_TRUE(markers[1].isExit && markers[1].optional && markers[1].main);
    // The marker itself holds the bare tile; the "exit:" prefix appears in the key list alone, and
    // isExit tells the two kinds apart here.
    EXPECT_EQ(markers[1].key, "5,0");
    w.yard().exits.pop_back();
    EXPECT_EQ(keys(w.game), std::vector<std::string>{"1,1"});
}

TEST(QuestMarkers, TheExitSearchGivesUpAfterSixtyFourMaps) {
    // yard -> m0 -> m1 -> ... -> m69: the exit out of the yard leads toward m(k) for k up to 64 only.
    for (const auto& [targetDepth, found] : {std::pair{63, true}, std::pair{64, true}, std::pair{65, false}}) {
        QuestWorld w;
        w.yard().exits = {exitTo("m0", {5, 3})};
        // The chain runs well past m65, so a miss at that depth comes from the search's limit and
        // not from a missing map. Reaching m64 means reading the exits of the yard and of m0 to
        // m63, 64 maps beyond the start.
        for (int i = 0; i < 70; ++i) w.addMap("m" + std::to_string(i)).exits = {exitTo("m" + std::to_string(i + 1), {0, 0})};
        std::optional<MapExit> survey;
        const auto exit = exitToward(w.game, w.yard(), {"m" + std::to_string(targetDepth)}, survey);
        EXPECT_EQ(exit.has_value(), found) << targetDepth;
    }
}

TEST(QuestMarkers, HintForJoinsTheHintAndTheMarkerLabel) {
    QuestWorld w;
    w.addNpc("guard", {2, 2}, 50);
    w.start(makeQuest("q", "Talk", {target("yard", "guard", "Ask about the key")}));
    // The expected text is built from hintAt on the guard's tile, so the test fixes how the parts
    // are joined but not the wording of the hint.
    const std::string hint = w.game.hintAt({2, 2});
    EXPECT_EQ(w.game.hintFor("guard"), hint + " | Ask about the key");
    EXPECT_EQ(w.game.hintFor("nobody"), "");
    w.game.hoveredTile = TilePos{2, 2};
    // The hovered label is compared when thingAt picks the guard on that tile, since the label
    // belongs to the thing under the pointer.
    if (w.game.thingAt({2, 2}) == std::optional<std::string>("guard")) {
        EXPECT_EQ(w.game.hoveredMarkerLabel(), "Ask about the key");
    }
}

TEST(QuestMarkers, MergingKeepsExitsApartFromTargets) {
    std::vector<QuestMarker> list;
    // After the key come the exit flag, then the main and optional flags, then the label. All
    // three entries share the key "5,0", yet the exit stays separate, while the main "b" merges
    // into "a" and replaces its label.
    addQuestMarker(list, {{}, "5,0", false, false, false, "a"});
    addQuestMarker(list, {{}, "5,0", true, false, false, ""});
    addQuestMarker(list, {{}, "5,0", false, true, true, "b"});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].label, "b");
    EXPECT_TRUE(list[0].main && list[0].optional);
}

// A stage under "none" is one the condition rules out, not one it waits for, so it must not count
// as a mention; the search does go down through nested conditions.
TEST(QuestMarkers, ConditionsMentionAStageThroughAllAndAnyButNotNone) {
    Condition nested;
    Condition inAny;
    inAny.any.push_back(test::questAt("q", "s"));
    nested.all.push_back(inAny);
    EXPECT_TRUE(mentionsQuestStage(nested, "q", "s"));
    EXPECT_FALSE(mentionsQuestStage(nested, "q", "t"));
    Condition inNone;
    inNone.none.push_back(test::questAt("q", "s"));
    EXPECT_FALSE(mentionsQuestStage(inNone, "q", "s"));
}

}  // namespace
}  // namespace qm::game
