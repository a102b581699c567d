// Achievements in the session: which are earned, the once-a-second check with its banners, log lines,
// sounds and file, and the counters raised from simulation events.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/app_test_support.h"
#include "app/session/progress.h"

namespace qm::game {
namespace {

Condition never() {
    Condition c;
    c.none.push_back(Condition{});  // "none of (always)" never holds
    return c;
}

// Creates or overwrites the entry under id and returns a reference to it in the content, so a
// caller can set one more field on it, as the coop case does. With when left out the definition
// has no condition, and its counter alone decides.
AchievementDef& define(Game& game, const std::string& id, const std::string& counter = "", int32_t count = 0,
                       std::optional<Condition> when = std::nullopt) {
    AchievementDef& def = game.content.achievements[id];
    def.id = id;
    def.name = "Name " + id;
    def.description = "About " + id;
    def.counter = counter;
    def.count = count;
    def.when = std::move(when);
    return def;
}

// Entity id of player 0, the local player in these tests; at throws if the world has no players.
uint32_t me(const Game& game) { return game.world.players.at(0).entity; }

TEST(Achievements, WhichDefinitionsAreEarned) {
    Game game = test::makeGame();
    define(game, "bare");                                // neither condition nor counter
    define(game, "coop", "", 0, Condition{}).coop = true;  // holds, but needs several players
    define(game, "fresh", "never_raised", 0);            // a counter never raised and count 0
    define(game, "short", "steps", 3);
    define(game, "held", "", 0, Condition{});
    define(game, "blocked", "steps", 1, never());        // the condition decides first
    // At 2, steps is under the 3 that short asks for but over the 1 of blocked, so blocked stays
    // out through its condition alone.
    game.achievements.addCounter("steps", 2);
    ConditionContext context;
    context.content = &game.content;
    context.world = &game.world;
    EXPECT_EQ(newlyEarnedAchievements(game.content, game.achievements, context, false),
              (std::vector<std::string>{"fresh", "held"}));
    // Only the last argument differs from the call above, and only coop is added. The ids come
    // back in sorted order, not in the order they were defined.
    EXPECT_EQ(newlyEarnedAchievements(game.content, game.achievements, context, true),
              (std::vector<std::string>{"coop", "fresh", "held"}));
    // Raises steps from 2 to 3, which meets short's count exactly: reaching the count is enough,
    // it need not be passed.
    game.achievements.addCounter("steps", 1);
    // An id with an entry in unlocked is not returned again, so fresh drops out. The function
    // itself marks nothing, which is why held comes back in each call until its caller records it.
    game.achievements.unlocked["fresh"] = "";
    EXPECT_EQ(newlyEarnedAchievements(game.content, game.achievements, context, false),
              (std::vector<std::string>{"held", "short"}));
}

TEST(Achievements, AVisitedCounterIsEarnedInTheSecondOfTheThirdNewMap) {
    Game game = test::makeGame();
    define(game, "traveller", "visited", 3);
    // The second visit to one raises nothing, so visited goes 1, 2, 2, 3. The check at the top of
    // the loop runs before each update and shows that the first three unlocked nothing; the unlock
    // comes in the same call that counts the third new map.
    for (const char* map : {"one", "two", "one", "three"}) {
        EXPECT_TRUE(game.achievements.unlocked.empty()) << map;
        game.world.map = map;
        game.updateAchievements();
    }
    EXPECT_EQ(game.achievements.counter("visited"), 3);
    EXPECT_EQ(game.achievements.counter("visited:one"), 1);
    EXPECT_EQ(game.achievements.unlocked.count("traveller"), 1u);
}

TEST(Achievements, TwoInOneSecondGiveTwoBannersLinesAndSoundsAndOneFile) {
    test::TempDir dir;
    Game game = test::makeGame();
    game.capture.frozenClock = 5;
    game.content.config.sounds.perk = "perk";
    game.achievementsPath = (dir.path / "achievements.json").string();
    define(game, "a", "", 0, Condition{});
    define(game, "b", "", 0, Condition{});
    game.updateAchievements();
    ASSERT_EQ(game.banners.size(), 2u);
    EXPECT_EQ(game.banners[0].text, "ACHIEVEMENT: Name a");
    EXPECT_EQ(game.banners[1].color.rgba, 0xFF5AC8FFu);
    EXPECT_EQ(game.banners[1].weight, 1000);
    // Takes just the last two lines, so whatever was logged before the update doesn't matter.
    const std::vector<std::string> tail(game.messageLog.end() - 2, game.messageLog.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Achievement: Name a. About a", "Achievement: Name b. About b"}));
    ASSERT_EQ(game.capture.soundLog.size(), 2u);
    EXPECT_EQ(game.capture.soundLog[1].id, "perk");
    EXPECT_FLOAT_EQ(game.capture.soundLog[1].volume, 0.6f);
    // Read back through the loader, which shows that both unlocks reached the disk in a form the
    // next start can read.
    EXPECT_EQ(loadAchievementProgress(game.achievementsPath).unlocked.size(), 2u);
    EXPECT_EQ(game.achievements.unlocked.at("a"), achievementDate(platform::localTime()));

    // Nothing new: nothing announced and nothing written.
    std::filesystem::remove(game.achievementsPath);
    // With the file gone, a needless write by this second update would bring it back and be
    // noticed below.
    game.updateAchievements();
    EXPECT_EQ(game.banners.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(game.achievementsPath));
}

TEST(Achievements, AFailedWriteIsLoggedAndTheEarnedOnesStay) {
    test::TempDir dir;
    Game game = test::makeGame();
    game.achievementsPath = (dir.path / "achievements.json").string();
    // A folder standing at the temporary file's name can't be opened as a file, so the write fails
    // without any change of permissions.
    std::filesystem::create_directories(game.achievementsPath + ".tmp");
    define(game, "a", "", 0, Condition{});
    test::LogCapture log;
    game.updateAchievements();
    EXPECT_TRUE(log.has("achievements: couldn't write " + game.achievementsPath));
    EXPECT_EQ(game.achievements.unlocked.count("a"), 1u);
}

TEST(Achievements, TheSurveyMapEarnsAndCountsNothingButEventsStillCount) {
    Game game = test::makeGame();
    define(game, "a", "", 0, Condition{});
    // The condition of a holds and the map's name is new, so without this flag the update would
    // both unlock a and raise visited.
    game.world.onWorldMap = true;
    game.world.map = "somewhere";
    game.updateAchievements();
    EXPECT_TRUE(game.achievements.unlocked.empty());
    EXPECT_TRUE(game.achievements.counters.empty());
    game.countAchievementEvents({ev::FightOver{true}});
    EXPECT_EQ(game.achievements.counter("won"), 1);
}

TEST(Achievements, EventsRaiseTheLocalPlayersCounters) {
    Game game = test::makeGame();
    const auto self = static_cast<int32_t>(me(game));
    const int32_t other = self + 100;
    // An empty inventory means no weapon in hand, so the fight won below also raises won_unarmed.
    game.world.findEntity(me(game))->inventory = Inventory{};
    Conversation talk;
    // A passed check counts only while the conversation belongs to the local player, so the talk
    // must be player 0's for passed:wits to rise.
    talk.player = 0;
    game.world.conversation = talk;
    // Most kinds come with a near miss that must not count: a failed check, a SatDown with false,
    // another entity's id, an EquipChanged without an item, a lost fight. The three task events
    // together give one handed and one jobs.
    game.countAchievementEvents({
        ev::CheckRolled{"wits", 3, 4, true, 0},
        ev::CheckRolled{"wits", 3, 2, false, 0},
        ev::SatDown{self, "bench", true},
        ev::SatDown{self, "bench", false},
        ev::SatDown{other, "bench", true},
        ev::EquipChanged{self, "knife", EquipSlot::Weapon},
        ev::EquipChanged{self, "", EquipSlot::Weapon},
        ev::GotUp{self, 3},
        ev::GotUp{other, 3},
        ev::FightOver{true},
        ev::FightOver{false},
        ev::TaskAssigned{self, other, "net"},
        ev::TaskAssigned{other, self, "net"},
        ev::TaskBegun{self, "net"},
    });
    // Comparing the whole map also catches counters that should not exist, such as an equipped
    // entry without an item.
    EXPECT_EQ(game.achievements.counters,
              (std::map<std::string, int64_t>{{"equipped:knife", 1},
                                              {"got_up", 1},
                                              {"handed", 1},
                                              {"jobs", 1},
                                              {"passed:wits", 1},
                                              {"sat", 1},
                                              {"won", 1},
                                              {"won_unarmed", 1}}));
    // Another player's conversation passes no check of ours; an armed win is not unarmed.
    game.world.conversation->player = 1;
    game.world.findEntity(me(game))->inventory->weapon = "knife";
    game.countAchievementEvents({ev::CheckRolled{"wits", 3, 4, true, 0}, ev::FightOver{true}});
    EXPECT_EQ(game.achievements.counter("passed:wits"), 1);
    EXPECT_EQ(game.achievements.counter("won"), 2);
    EXPECT_EQ(game.achievements.counter("won_unarmed"), 1);
}

}  // namespace
}  // namespace qm::game
