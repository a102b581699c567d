// The message log's sentences: one table over the kinds, with the names of a small fixture.
#include <gtest/gtest.h>

#include "app/session/game.h"
#include "tests/app/app_test_support.h"

namespace qm::game {
namespace {

// Gives the sentence tests a game whose content holds just a few named things. An id that it
// defines prints its name, as "knife" prints Knife, while "rope" and "wits" have no definition
// here and print as the bare id. Adding a definition for either would change the expected lines
// below.
struct Fixture {
    Game game = test::makeGame();
    int32_t me = 0;
    int32_t npc = 0;

    Fixture() {
        me = static_cast<int32_t>(game.world.players.at(0).entity);
        Entity guard;
        guard.id = 900;
        // The guard has no display name set, so the expected lines call it by its instance,
        // "guard_1".
        guard.instance = "guard_1";
        game.world.entities.push_back(guard);
        npc = 900;
        ItemDef knife;
        knife.id = "knife";
        knife.name = "Knife";
        game.content.items["knife"] = knife;
        StatDef grit;
        grit.id = "grit";
        grit.name = "Grit";
        game.content.stats.skills.push_back(grit);
        DeathStyleDef cut;
        cut.id = "cut";
        // The placeholder stands here twice on purpose: the table expects the first {victim}
        // filled in and the second left as written.
        cut.logLine = "{victim} falls. {victim} stays down.";
        game.content.deathStyles["cut"] = cut;
        QuestDef quest;
        quest.id = "well";
        quest.title = "The Well";
        QuestStage done;
        done.id = "done";
        quest.stages.push_back(done);
        game.content.quests["well"] = quest;
        // Thirst counts from 1 into this list, so level 2 gives "Drier.". A level past the end
        // takes the last entry, so 5 gives "Driest.", and 0 gives the drinking line instead.
        game.content.config.upkeep.parchedLines = {"Dry.", "Drier.", "Driest."};
    }
    // A second player's character, for the co-op wording.
    int32_t addSecondPlayer() {
        Entity other;
        other.id = 901;
        game.world.entities.push_back(other);
        // The first value is the player's index, counted from 0, so index 1 is shown as "Player
        // 2".
        game.world.players.push_back({1, 901});
        return 901;
    }
    std::optional<std::string> line(const SimEvent& e) const { return game.formatEventLine(e); }
};

TEST(EventLines, OneLinePerKind) {
    Fixture f;
    // An empty optional means that the event writes no line at all, which differs from writing an
    // empty one.
    const std::optional<std::string> none;
    // Rows of one kind sit together to show what picks the wording. A passed check credits a
    // player only when its last field is a player's entity: 0 and the guard both give plain
    // "Passed.". A fight that ends with false, a turn of the guard and the player's own gore give
    // no line. An entity id that nobody has, 4242, becomes "Someone".
    const struct {
        SimEvent event;
        std::optional<std::string> line;
    } cases[] = {
        {ev::ItemsMoved{f.me, "knife", 1, ItemMoveKind::PickedUp}, "Picked up Knife."},
        {ev::ItemsMoved{f.me, "knife", 2, ItemMoveKind::PickedUp}, "Picked up Knife x2."},
        {ev::ItemsMoved{f.me, "rope", 3, ItemMoveKind::Lost}, "Lost rope x3."},
        {ev::WaterChanged{f.me, 0}, "0 litres of water."},
        {ev::WaterChanged{f.me, -3}, "-3 litres of water."},
        {ev::WaterChanged{f.me, 4}, "+4 litres of water."},
        {ev::ApprovalChanged{"mara", "", 5, 5, ""}, "mara (+0)"},
        {ev::ApprovalChanged{"mara", "", 5, 2, "sighs"}, "mara: sighs (-3)"},
        {ev::CheckRolled{"grit", 3, 45, true, f.me}, "[Grit 3] Passed (player 1's 45)."},
        {ev::CheckRolled{"grit", 3, 45, true, 0}, "[Grit 3] Passed."},
        {ev::CheckRolled{"grit", 3, 45, true, f.npc}, "[Grit 3] Passed."},
        {ev::CheckRolled{"wits", 5, 2, false, 0}, "[wits 5] Failed. You have 2."},
        {ev::Gore{f.npc, 0, "cut"}, "guard_1 falls. {victim} stays down."},
        {ev::Gore{f.me, 0, "cut"}, none},
        {ev::Gore{f.npc, 0, "unknown"}, none},
        {ev::QuestStageChanged{"well", "start", "done", true}, "Done: The Well."},
        {ev::QuestStageChanged{"well", "not_started", "start", false}, "New in the log: The Well."},
        {ev::QuestStageChanged{"well", "start", "middle", false}, "Log updated: The Well."},
        {ev::ThirstChanged{f.me, 5}, "Driest."},
        {ev::ThirstChanged{f.me, 2}, "Drier."},
        {ev::ThirstChanged{f.me, 0}, "You drink. The world stops swimming."},
        {ev::TurnStarted{f.npc, 6}, none},
        {ev::TurnStarted{f.me, 6}, "Your turn. 6 AP."},
        {ev::FightOver{false}, none},
        {ev::FightOver{true}, "The fight is over."},
        {ev::AttackResolved{f.me, f.npc, 60, false, 0, "", false, false}, "You missed guard_1 (60%)."},
        {ev::AttackResolved{f.npc, f.me, 40, true, 7, "arm", false, true}, "Critical! guard_1 hit You in the arm for 7 (40%)."},
        {ev::AttackResolved{f.me, f.me, 0, true, 9, "", true, false}, "You're in your own blast: 9."},
        {ev::Died{f.me, 0}, "You died."},
        {ev::Died{f.npc, 0}, "guard_1 is dead."},
        {ev::Died{4242, 0}, "Someone is dead."},
        {ev::Stunned{f.me, 2}, "You are stunned: 2 AP fewer next turn."},
        {ev::Refused{f.me, "", "too far"}, "Can't: too far."},
        {ev::PlainLine{f.me, 0, ""}, none},
        {ev::MapChanged{"", "yard", ""}, "Entered The Yard."},
        {ev::MapChanged{"", "elsewhere", ""}, "Entered elsewhere."},
        {ev::GameOver{}, "You died out here, like most people do."},
        {ev::Bark{f.npc, "Halt."}, "guard_1: \"Halt.\""},
        {ev::EquipChanged{f.me, "", EquipSlot::Weapon}, "Unequipped."},
        {ev::HealthChanged{f.me, 3}, "+3 HP."},
        {ev::UpkeepPaid{f.me, 2, 3, true, 4, 10}, "Day 4 on the road: 2 L to drink (you and 2 others). 10 L left."},
        {ev::UpkeepPaid{f.npc, 2, 1, false, 4, 10}, none},
        {ev::ItemGiven{f.npc, f.me, "knife", 1}, "guard_1 gives you Knife."},
        {ev::SatDown{f.me, "bench", true}, "You sit down."},
        {ev::SatDown{f.me, "bench", false}, none},
        {ev::ConversationStarted{0, f.npc}, none},
        {ev::Moved{f.me, {1, 1}, {2, 1}}, none},
    };
    // The event's index in the variant is printed on failure, since the loop would otherwise not
    // tell which kind broke.
    for (const auto& c : cases) EXPECT_EQ(f.line(c.event), c.line) << "kind " << c.event.index();
}

TEST(EventLines, CoopWording) {
    Fixture f;
    // From here on the world has two players, which is what changes the failed check from "You
    // have 2." to "The best of you has 2.".
    const int32_t other = f.addSecondPlayer();
    EXPECT_EQ(f.line(ev::CheckRolled{"grit", 3, 2, false, 0}), "[Grit 3] Failed. The best of you has 2.");
    EXPECT_EQ(f.line(ev::CheckRolled{"grit", 3, 8, true, other}), "[Grit 3] Passed (player 2's 8).");
    EXPECT_EQ(f.line(ev::TurnStarted{other, 5}), "Player 2's turn.");
    // The same event reads differently by owner: the other player's level is only announced, while
    // the local one also lists skill points and the perk pick.
    EXPECT_EQ(f.line(ev::LevelUp{other, 3, 1, 2}), "Player 2 reaches level 3.");
    EXPECT_EQ(f.line(ev::LevelUp{f.me, 3, 1, 2}), "Level 3. 2 skill points (C). Perk pick available.");
    EXPECT_EQ(f.line(ev::ItemGiven{f.me, other, "knife", 2}), "You give Knife x2 to Player 2.");
    // Seen from the second machine, the first player's character is the other one.
    f.game.coop.localPlayer = 1;
    // Only the local player index changed, yet the entity that was "You" a moment ago is now named
    // by number. The wording therefore depends on the viewer and not on the event.
    EXPECT_EQ(f.line(ev::Died{f.me, 0}), "Player 1 is dead.");
}

}  // namespace
}  // namespace qm::game
