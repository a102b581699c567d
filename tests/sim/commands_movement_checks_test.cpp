/*
 * Checks which move, interact, attack, end-turn and travel commands are allowed, and with what
 * words the others are turned down. A test edits the fixture's world or content, asks why() about
 * a command and compares the answer, "ok" or a refusal text. The move, interact and attack tests
 * put the world back before each case, so their cases don't affect one another. The end-turn and
 * travel tests work on one state that changes as they go, so the order of their lines matters.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/content_db.h"
#include "validate_fixture.h"

namespace qm {
namespace {

using test::ValidateFixture;

struct Case {
    const char* name;
    std::function<void(ValidateFixture&)> setup;
    Command command;
    const char* want;
};

// The copies are taken by value on entry and written back before each case, so one case's edits
// can't leak into the next. A null setup means the case uses the fixture as it stands.
void runCases(ValidateFixture& f, const std::vector<Case>& cases) {
    const World start = f.world;
    const ContentDB content = f.content;
    for (const Case& c : cases) {
        f.world = start;
        f.content = content;
        // Putting the content back also puts back its old generation, so a new one is asked for.
        // This comes before setup, so a map edited by the case belongs to the new generation from
        // the start.
        f.content.generation = test::freshGeneration();
        if (c.setup) c.setup(f);
        EXPECT_EQ(f.why(c.command), c.want) << c.name;
    }
}

// The battle holds a turn order and an index into it, not the id on turn. With onTurn 7 the order
// is {1, 7} and the index 1, so entity 7 is up; with onTurn 1 the index is 0 and the player's own
// entity, id 1, is up. The player must still have combat state, as the AP is written straight into
// it.
void startFight(ValidateFixture& f, uint32_t onTurn, int32_t ap) {
    f.world.battle = Battle{{1, onTurn}, onTurn == 1 ? 0 : 1, 1, 0};
    f.me().combat->ap = ap;
}

TEST_F(ValidateFixture, MovePlayerChecksInOrder) {
    // The player starts in the corner {0, 0} of a map six tiles wide and four high, so {6, 0} is
    // the first column outside and {3, 0} is three steps away. By default 3 AP pay for those
    // steps; at 2 AP a step they need 6, so 5 is refused. In the walled-in case {1, 0}, {0, 1} and
    // {1, 1} are walls, which closes the diagonal way out too.
    const std::vector<Case> cases{
        {"plain walk", nullptr, cmd::MovePlayer{{3, 2}}, "ok"},
        {"no character", [](auto& f) { f.world.players[0].entity = 99; }, cmd::MovePlayer{{1, 0}},
         "player has no character"},
        {"dead", [](auto& f) { f.me().combat->dead = true; }, cmd::MovePlayer{{1, 0}}, "you're dead"},
        {"downed is not dead", [](auto& f) { f.me().combat->downed = 3; }, cmd::MovePlayer{{1, 0}}, "ok"},
        {"talking", [](auto& f) { f.world.conversation = Conversation{}; }, cmd::MovePlayer{{1, 0}},
         "in a conversation"},
        {"someone else talking", [](auto& f) { f.world.conversation = Conversation{2}; }, cmd::MovePlayer{{1, 0}},
         "ok"},
        {"trading", [](auto& f) { f.world.trade = Trade{0, 5}; }, cmd::MovePlayer{{1, 0}}, "trading"},
        {"no map", [](auto& f) { f.world.map = "cellar"; }, cmd::MovePlayer{{1, 0}}, "current map is not loaded"},
        {"outside", nullptr, cmd::MovePlayer{{6, 0}}, "target is outside the map"},
        {"onto the chest", nullptr, cmd::MovePlayer{{5, 3}}, "target tile is blocked"},
        {"onto an npc", [](auto& f) { f.addNpc("guard", {2, 2}); }, cmd::MovePlayer{{2, 2}},
         "target tile is blocked"},
        {"walled in",
         [](auto& f) { f.content.maps.at("yard").layers.ground = {"g#gggg", "##gggg", "gggggg", "gggggg"}; },
         cmd::MovePlayer{{4, 2}}, "no path to target"},
        {"not my turn", [](auto& f) { startFight(f, 7, 10); }, cmd::MovePlayer{{3, 0}}, "not your turn"},
        {"still moving",
         [](auto& f) {
             startFight(f, 1, 10);
             f.me().path = {{1, 0}};
         },
         cmd::MovePlayer{{3, 0}}, "still moving"},
        {"three steps, two AP", [](auto& f) { startFight(f, 1, 2); }, cmd::MovePlayer{{3, 0}}, "not enough AP"},
        {"three steps, three AP", [](auto& f) { startFight(f, 1, 3); }, cmd::MovePlayer{{3, 0}}, "ok"},
        {"dearer steps",
         [](auto& f) {
             startFight(f, 1, 5);
             f.content.config.combat.moveApCost = 2;
         },
         cmd::MovePlayer{{3, 0}}, "not enough AP"},
    };
    runCases(*this, cases);
}

TEST_F(ValidateFixture, InteractReachAndTheWayThere) {
    auto enclose = [](ValidateFixture& f) {
        // The chest's corner cut off by walls: standing on it, there is nowhere beside it to stand.
        f.content.maps.at("yard").layers.ground = {"gggggg", "gggggg", "gggg##", "gggg#g"};
        f.me().pos = {5, 3};
    };
    // The chest is used from a tile beside it: {4, 2} is near enough to {5, 3}, diagonal included,
    // and from further off a path is enough. A dropped item or a dead body can also be used from
    // the very tile it lies on, which the underfoot cases show in the same walled corner.
    const std::vector<Case> cases{
        {"nothing", nullptr, cmd::Interact{"nobody"}, "nothing to use there"},
        {"a fight", [](auto& f) { f.world.battle = Battle{}; }, cmd::Interact{"box"}, "not during a fight"},
        {"trading", [](auto& f) { f.world.trade = Trade{0, 5}; }, cmd::Interact{"box"}, "trading"},
        {"walk to the chest", nullptr, cmd::Interact{"box"}, "ok"},
        {"beside it", [](auto& f) { f.me().pos = {4, 2}; }, cmd::Interact{"box"}, "ok"},
        {"on the chest, boxed in", enclose, cmd::Interact{"box"}, "can't get close enough"},
        {"an item underfoot",
         [&](auto& f) {
             enclose(f);
             f.world.ground = {{"drop_1", "yard", {5, 3}, {"coin", 1}, std::nullopt, 0}};
         },
         cmd::Interact{"drop_1"}, "ok"},
        {"a body underfoot",
         [&](auto& f) {
             enclose(f);
             f.entity(f.addNpc("corpse", {5, 3})).combat->dead = true;
         },
         cmd::Interact{"corpse"}, "ok"},
        {"a living npc underfoot",
         [&](auto& f) {
             enclose(f);
             f.addNpc("ghost", {5, 3});
         },
         cmd::Interact{"ghost"}, "can't get close enough"},
    };
    runCases(*this, cases);
}

struct FightCase {
    const char* name;
    std::function<void(ValidateFixture&, Entity& target)> setup;
    std::string zone;
    const char* want;
};

TEST_F(ValidateFixture, AttackChecksInOrder) {
    ItemDef pistol;
    pistol.id = "pistol";
    pistol.weapon = Attack{};
    pistol.weapon->range = 5;
    pistol.weapon->apCost = 4;
    pistol.weapon->ammo = "bullet";
    ItemDef bullet;
    bullet.id = "bullet";
    bullet.name = "Bullet";
    ItemDef grenade;
    grenade.id = "grenade";
    grenade.weapon = Attack{};
    grenade.weapon->range = 5;
    grenade.weapon->blastRadius = 1;
    content.items.emplace("pistol", pistol);
    content.items.emplace("bullet", bullet);
    content.items.emplace("grenade", grenade);
    content.config.combat.bodyPlans = {{"human", {BodyZone{"knee", "Knee"}}}};
    // Replaces whatever the player carried and keeps the bullets last. The "no rounds" case counts
    // on that order when it drops the last stack.
    auto wield = [](ValidateFixture& f, const char* weapon) {
        f.me().inventory->items = {{weapon, 1}, {"bullet", 3}};
        f.me().inventory->weapon = weapon;
    };
    // The raider stands at {1, 0}, next to the player, unless a setup moves it. The AP cases
    // bracket the unarmed cost: 2 is too little, 3 is enough, and the same 3 falls short once a
    // zone is aimed at.
    const std::vector<FightCase> cases{
        {"beside it, unarmed", nullptr, "", "ok"},
        {"too far for fists", [](auto&, Entity& t) { t.pos = {3, 0}; }, "", "out of range"},
        {"not active", [](auto& f, Entity&) { f.me().combat.reset(); }, "", "you can't"},
        {"busy", [](auto& f, Entity&) { f.world.trade = Trade{0, 9}; }, "", "busy"},
        {"a dead target", [](auto&, Entity& t) { t.combat->dead = true; }, "", "nothing to attack"},
        {"a player", [](auto&, Entity& t) { t.instance.clear(); }, "", "on your side"},
        {"no rounds",
         [&](auto& f, Entity&) {
             wield(f, "pistol");
             f.me().inventory->items.pop_back();
         },
         "", "out of Bullets"},
        {"pistol at range",
         [&](auto& f, Entity& t) {
             wield(f, "pistol");
             t.pos = {4, 0};
         },
         "", "ok"},
        {"no such zone", nullptr, "elbow", "no such target zone"},
        {"aimed at a knee", nullptr, "knee", "ok"},
        {"aimed grenade", [&](auto& f, Entity&) { wield(f, "grenade"); }, "knee", "you can't aim a grenade at a knee"},
        {"behind a wall",
         [&](auto& f, Entity& t) {
             wield(f, "pistol");
             // Column 1 is walled from top to bottom, between the player at {0, 0} and the raider
             // at {2, 0}. The pistol reaches 5 tiles, so range isn't what stops the shot.
             f.content.maps.at("yard").layers.walls = {".#....", ".#....", ".#....", ".#...."};
             t.pos = {2, 0};
         },
         "", "no line of sight"},
        {"not my turn", [](auto& f, Entity& t) { f.world.battle = Battle{{t.id, 1}, 0, 1, 0}; }, "", "not your turn"},
        {"short of AP",
         [](auto& f, Entity& t) {
             f.world.battle = Battle{{1, t.id}, 0, 1, 0};
             f.me().combat->ap = 2;
         },
         "", "not enough AP"},
        {"aiming costs more",
         [](auto& f, Entity& t) {
             f.world.battle = Battle{{1, t.id}, 0, 1, 0};
             f.me().combat->ap = 3;
         },
         "knee", "not enough AP"},
        {"enough AP",
         [](auto& f, Entity& t) {
             f.world.battle = Battle{{1, t.id}, 0, 1, 0};
             f.me().combat->ap = 3;
         },
         "", "ok"},
    };
    const World start = world;
    for (const FightCase& c : cases) {
        world = start;
        content.generation = test::freshGeneration();
        // The content isn't copied back as a whole here. Walls are the only part of it that a
        // setup above changes, so clearing them is enough; a new case that edits other content
        // must undo that too.
        content.maps.at("yard").layers.walls.clear();
        const uint32_t targetId = addNpc("raider", {1, 0});
        if (c.setup) c.setup(*this, entity(targetId));
        EXPECT_EQ(why(cmd::Attack{targetId, c.zone}), c.want) << c.name;
    }
    world = start;
    EXPECT_EQ(why(cmd::Attack{1, ""}), "nothing to attack");  // oneself
    // The 2 is the index of the acting player. The target is the same as above yet the answer
    // differs, so the attacker is checked before the target.
    EXPECT_EQ(why(cmd::Attack{1, ""}, 2), "you can't");
}

TEST_F(ValidateFixture, EndTurnOnlyOnOnesOwnStandingTurn) {
    EXPECT_EQ(why(cmd::EndTurn{}), "not your turn");
    world.battle = Battle{{4, 1}, 0, 1, 0};
    EXPECT_EQ(why(cmd::EndTurn{}), "not your turn");
    world.battle->turn = 1;
    EXPECT_EQ(why(cmd::EndTurn{}), "ok");
    me().path = {{1, 0}};
    EXPECT_EQ(why(cmd::EndTurn{}), "still moving");
    world.battle->turn = 5;  // a broken turn index names nobody
    // The path set above is still there, so this also shows the turn being checked before the
    // movement.
    EXPECT_EQ(why(cmd::EndTurn{}), "not your turn");
}

TEST_F(ValidateFixture, TravelToAPlaceOrACell) {
    SurveyLocation town;
    town.id = "town";
    town.map = "yard";
    SurveyLocation ruin;
    ruin.id = "ruin";
    SurveyLocation cave;
    cave.id = "cave";
    cave.map = "yard";
    cave.hidden = true;
    cave.pos = {3, 3};
    // Cells run from {0, 0} to {9, 7}, so {10, 0} and {0, 8} below are each one step past an edge.
    content.worldMap.width = 10;
    content.worldMap.height = 8;
    content.worldMap.locations = {town, ruin, cave};
    EXPECT_EQ(why(cmd::TravelTo{"town", std::nullopt}), "not on the survey map");
    world.onWorldMap = true;
    struct TravelCase {
        cmd::TravelTo command;
        const char* want;
    };
    for (const TravelCase& c : std::vector<TravelCase>{
             {{"town", std::nullopt}, "ok"},
             {{"town", TilePos{-5, -5}}, "ok"},  // a place wins over the cell
             {{"mars", std::nullopt}, "no such place"},
             {{"ruin", std::nullopt}, "nothing there you can reach yet"},
             {{"cave", std::nullopt}, "you don't know the way"},
             {{"", std::nullopt}, "nowhere"},
             {{"", TilePos{9, 7}}, "ok"},
             {{"", TilePos{10, 0}}, "off the map"},
             {{"", TilePos{0, 8}}, "off the map"},
             {{"", TilePos{-1, 0}}, "off the map"},
         })
        EXPECT_EQ(why(c.command), c.want) << c.command.location;
}

}  // namespace
}  // namespace qm
