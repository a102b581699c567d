/*
 * Runs the character appliers directly and checks both the events they return and the state they
 * leave behind. The fixture builds one yard with two players, and gtest constructs it anew for
 * every test, so changes to content or world don't leak between them. The commands are not
 * validated first, which is why some tests can use values a player might be refused. Commands name
 * a player by player id, while events and lookups use the entity id behind it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_db.h"
#include "rules/combat_numbers.h"
#include "sim/inventory.h"
#include "sim/world.h"
#include "sim_fixture.h"

namespace qm {
namespace {

using Events = std::vector<SimEvent>;

// Player 0 (entity 1) at the yard's corner and player 1 (entity 3) four tiles east; a pump with a job, a
// locked locker and a lock only another skill opens; a background, look groups and a hitching banner.
struct CharacterApplierFixture : ::testing::Test {
    ContentDB content = test::yardContent();
    World world;

    CharacterApplierFixture() {
        content.stats.attributes = {{"strength", "Strength", "", 1, 10, 5}, {"wits", "Wits", "", 1, 10, 5}};
        content.stats.skills = {{"lockpick", "Lockpicking", "", 0, 100, 10}, {"guns", "Guns", "", 0, 100, 0}};
        Progression& p = content.config.progression;
        p.tagBonus = 15;
        p.tagGrowth = 2;
        p.skillCap = 50;

        ItemDef sword;
        sword.id = "sword";
        sword.equip = EquipSlot::Weapon;
        content.items["sword"] = sword;
        ItemDef banner;
        banner.id = "banner";
        banner.equip = EquipSlot::Trinket;
        banner.decor = "banner_obj";
        content.items["banner"] = banner;
        ObjectTemplate bannerObj;
        bannerObj.id = "banner_obj";
        bannerObj.hitch = true;
        content.objects["banner_obj"] = bannerObj;

        Background scav;
        scav.id = "scav";
        scav.attributes = {{"strength", 2}};
        scav.skills = {{"guns", 5}};
        scav.items = {{"hat", 1}, {"coin", 3}};
        scav.water = 20;
        // The hat is carried and ends up on the head. The sword has an equip slot but is missing
        // from the items above, so wearing it must come to nothing.
        scav.wear = {"hat", "coin", "sword"};
        content.config.backgrounds = {scav};
        LookGroup hair{"hair", "Hair", {{"h1", "Short"}, {"h2", "Long"}}};
        LookGroup none{"none", "None", {}};
        LookGroup face{"face", "Face", {{"f1", "Plain"}}};
        content.config.playerLook.groups = {hair, none, face};

        ObjectTemplate pump;
        pump.id = "pump";
        pump.task = ObjectTask{};
        pump.task->effects.water = 5;
        content.objects["pump"] = pump;
        ObjectTemplate locker;
        locker.id = "locker";
        locker.container = ObjectContainer{};
        content.objects["locker"] = locker;

        MapDoc& yard = content.maps["yard"];
        yard.objects.push_back(placement("pump_1", "pump", {5, 0}));
        yard.objects.push_back(placement("locker_1", "locker", {1, 1}));
        // Players start with lockpick 10, which is enough for the 5 asked here. The second locker
        // asks 100 and gives way through its other skill, tinker, at 0.
        yard.objects.back().lock = ObjectLock{"", "lockpick", 5};
        yard.objects.push_back(placement("locker_2", "locker", {0, 1}));
        yard.objects.back().lock = ObjectLock{"", "lockpick", 100, "tinker", 0};
        Zone hang;
        hang.id = "hang";
        hang.from = {0, 3};
        hang.to = {2, 3};
        hang.decor = true;
        hang.hitch = Facing::East;
        yard.zones = {hang};

        world.map = "yard";
        // Player id first, entity id second. Players 0 and 1 stand for entities 1 and 3, so an
        // applier that mixed up the two kinds of id would show it in the events.
        world.players = {{0, 1}, {1, 3}};
        world.entities = {player(1, {0, 0}), player(3, {4, 0})};
    }

    static ObjectPlacement placement(const std::string& id, const std::string& templateId, TilePos pos) {
        ObjectPlacement p;
        p.id = id;
        p.templateId = templateId;
        p.pos = pos;
        return p;
    }
    // The sheet, inventory and combat record are optional parts of an entity; they are filled in
    // here because the tests dereference them without a check.
    static Entity player(uint32_t id, TilePos pos) {
        Entity e;
        e.id = id;
        e.pos = pos;
        e.sheet = CharacterSheet{};
        e.sheet->skills = {{"lockpick", 10}};
        e.inventory = Inventory{};
        e.combat = CombatState{};
        return e;
    }
    // The id must exist, as the result of findEntity is dereferenced directly.
    Entity& ent(uint32_t id) { return *world.findEntity(id); }
    CharacterSheet& sheet() { return *ent(1).sheet; }
};

TEST_F(CharacterApplierFixture, ChoosePerkRaisesAHeldRankOrInsertsInIdOrder) {
    sheet().perks = {{"alpha", 1}, {"zulu", 1}};
    sheet().perkPicks = 2;
    EXPECT_EQ(world.applyChoosePerk(content, 0, {"mid"}), (Events{ev::PerkTaken{1, "mid", 1}}));
    EXPECT_EQ(world.applyChoosePerk(content, 0, {"zulu"}), (Events{ev::PerkTaken{1, "zulu", 2}}));
    EXPECT_EQ(sheet().perks, (std::vector<SheetPerk>{{"alpha", 1}, {"mid", 1}, {"zulu", 2}}));
    EXPECT_EQ(sheet().perkPicks, 0);

    // Without a sheet the applier returns no events at all, not an error.
    ent(3).sheet.reset();
    EXPECT_EQ(world.applyChoosePerk(content, 1, {"mid"}), Events{});
}

TEST_F(CharacterApplierFixture, ChooseBackgroundBuildsTheCharacter) {
    // alpha is held at rank 2 and is also picked as a trait below. It must stay at 2: a trait is
    // added only when missing, whereas a perk pick raises the rank.
    sheet().perks = {{"alpha", 2}};
    // Starts nearly dead so that the later check proves hp is refilled to the maximum of the
    // finished sheet.
    ent(1).combat->hp = 1;
    cmd::ChooseBackground c;
    c.background = "scav";
    // Strength ends at 5 by default + 2 from the background + 1 here = 8, and wits at 5 + 2 = 7.
    c.attributes = {{"strength", 1}, {"wits", 2}};
    c.tags = {"lockpick"};
    c.name = "Ada";
    c.traits = {"quick", "alpha"};
    EXPECT_EQ(world.applyChooseBackground(content, 0, c), (Events{ev::CharacterCreated{1, "scav"}}));

    const CharacterSheet& s = sheet();
    EXPECT_EQ(s.background, "scav");
    EXPECT_EQ(s.name, "Ada");
    EXPECT_EQ(s.look, (std::vector<std::string>{"h1", "f1"}));  // the group without options adds nothing
    // Stats the sheet had no entry for start from their definition's default.
    EXPECT_EQ(s.attributes, (std::vector<StatValue>{{"strength", 8}, {"wits", 7}}));
    // Lockpick had 10 on the sheet and gains the tag bonus of 15. Guns had no entry, so it is the
    // default 0 plus 5 from the background.
    EXPECT_EQ(s.skills, (std::vector<StatValue>{{"lockpick", 25}, {"guns", 5}}));
    EXPECT_EQ(s.tagged, (std::vector<std::string>{"lockpick"}));
    EXPECT_EQ(s.perks, (std::vector<SheetPerk>{{"alpha", 2}, {"quick", 1}}));

    const Inventory& inv = *ent(1).inventory;
    EXPECT_EQ(inv.items, (std::vector<ItemStack>{{"hat", 1}, {"coin", 3}}));
    EXPECT_EQ(inv.water, 20);
    EXPECT_EQ(inv.head, "hat");
    EXPECT_EQ(inv.weapon, "");  // worn at the start, but not among the items
    EXPECT_EQ(ent(1).combat->hp, maxHp(content, s));

    // With no look given, the first option of every group that has options was taken; an explicit
    // look is kept as it is.
    c.look = {"h2", "f1"};
    world.applyChooseBackground(content, 1, c);
    EXPECT_EQ(ent(3).sheet->look, (std::vector<std::string>{"h2", "f1"}));
}

TEST_F(CharacterApplierFixture, RaiseSkillGrowsTaggedSkillsFasterAndStopsAtTheCap) {
    struct Case {
        std::vector<StatValue> skills;
        bool tagged;
        int32_t points;
        int32_t value;
    };
    const Case cases[] = {
        {{{"guns", 10}}, false, 3, 13},
        {{{"guns", 10}}, true, 1, 12},  // tagGrowth 2 for one point
        {{{"guns", 45}}, true, 5, 50},  // the cap
        {{{"guns", 70}}, false, 1, 50},  // above the cap before: pulled down to it
        {{}, false, 2, 2},                // no entry: from the default 0, appended
    };
    for (const Case& c : cases) {
        sheet().skills = c.skills;
        sheet().tagged = c.tagged ? std::vector<std::string>{"guns"} : std::vector<std::string>{};
        sheet().skillPoints = 10;
        EXPECT_EQ(world.applyRaiseSkill(content, 0, {"guns", c.points}), (Events{ev::SkillRaised{1, "guns", c.value}}));
        EXPECT_EQ(sheet().skills, (std::vector<StatValue>{{"guns", c.value}}));
        // Points are charged in full even where the cap swallows part of the gain: from 45, five
        // tagged points would reach 55, the value stops at 50, and all five are gone.
        EXPECT_EQ(sheet().skillPoints, 10 - c.points);
    }
}

TEST_F(CharacterApplierFixture, PlaceDecorTakesOffTheLastWornCopyAndHitchesInAZone) {
    Inventory& inv = *ent(1).inventory;
    // Two stacks of one, with the trinket slot only naming the item. The slot may therefore stay
    // set while a copy is left and must be cleared with the last one.
    inv.items = {{"banner", 1}, {"banner", 1}};
    inv.trinket = "banner";

    EXPECT_EQ(world.applyPlaceDecor(content, 0, {"banner", {1, 3}, Facing::North}),
              (Events{ev::DecorMoved{1, 1, "banner", true}}));
    EXPECT_EQ(inv.trinket, "banner");  // a second copy is still carried
    // (4, 2) lies in no decoration zone of the fixture, yet the applier places the banner; judging
    // the spot is not its job.
    EXPECT_EQ(world.applyPlaceDecor(content, 0, {"banner", {4, 2}, Facing::North}),
              (Events{ev::DecorMoved{1, 2, "banner", true}}));
    EXPECT_EQ(inv.trinket, "");
    EXPECT_TRUE(inv.items.empty());
    // In the hitch zone the zone's way wins; outside it the command's facing stays.
    EXPECT_EQ(world.decor, (std::vector<Decoration>{{1, "yard", "banner", {1, 3}, Facing::East},
                                                    {2, "yard", "banner", {4, 2}, Facing::North}}));
    EXPECT_EQ(world.nextDecorId, 3);
}

TEST_F(CharacterApplierFixture, PickUpDecorKeepsTheOthersInOrder) {
    world.decor = {{1, "yard", "banner", {1, 3}, Facing::East},
                   {2, "yard", "hat", {2, 3}, Facing::South},
                   {3, "yard", "banner", {0, 3}, Facing::East}};
    // The command carries the decoration's id, not its index: 2 is the hat, while index 2 would be
    // the banner with id 3.
    EXPECT_EQ(world.applyPickUpDecor(content, 0, {2}), (Events{ev::DecorMoved{1, 2, "hat", false}}));
    ASSERT_EQ(world.decor.size(), 2u);
    EXPECT_EQ(world.decor[0].id, 1);
    EXPECT_EQ(world.decor[1].id, 3);
    EXPECT_EQ(ent(1).inventory->items, (std::vector<ItemStack>{{"hat", 1}}));
}

TEST_F(CharacterApplierFixture, DoTaskMarksTheJobDoneThenRunsItsEffects) {
    // Next to the pump at (5, 0).
    ent(1).pos = {4, 0};
    const Events events = world.applyDoTask(content, 0, {"pump_1"});
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), (SimEvent{ev::TaskBegun{1, "pump_1"}}));
    EXPECT_EQ(ent(1).inventory->water, 5);
    // The world keeps a record for the pump alone, the one object whose state has changed.
    ASSERT_EQ(world.objects.size(), 1u);
    EXPECT_EQ(world.objects[0].instance, "pump_1");
    EXPECT_TRUE(world.objects[0].taskDone);
}

TEST_F(CharacterApplierFixture, AssignTaskWorksInReachOrWalksTheWorkerThere) {
    ent(3).seat = "bench";
    EXPECT_EQ(world.applyAssignTask(content, 0, {"pump_1", 1}),
              (Events{ev::TaskAssigned{1, 3, "pump_1"}, ev::TaskWorked{3, "pump_1"}}));
    EXPECT_EQ(ent(3).seat, "");

    // The first assignment was worked at once because the worker stood beside the pump. From here
    // it is five tiles off, so the applier starts a walk and leaves the pump as the target to use
    // on arrival.
    ent(3).pos = {0, 2};
    ent(3).stepCooldown = 4;
    const Events events = world.applyAssignTask(content, 0, {"pump_1", 1});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (SimEvent{ev::TaskAssigned{1, 3, "pump_1"}}));
    const auto* walk = std::get_if<ev::PathStarted>(&events[1]);
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->entity, 3);
    EXPECT_EQ(walk->path, ent(3).path);
    ASSERT_FALSE(walk->path.empty());
    const TilePos end = walk->path.back();
    // The path ends on or beside the pump's tile, with diagonals counted as one step.
    EXPECT_LE(std::max(std::abs(end.x - 5), std::abs(end.y - 0)), 1);
    EXPECT_EQ(ent(3).interactTarget, "pump_1");
    EXPECT_EQ(ent(3).stepCooldown, 0);
}

TEST_F(CharacterApplierFixture, PickLockNamesTheSkillThenOpensTheContainer) {
    EXPECT_EQ(world.applyPickLock(content, 0, {"locker_1"}),
              (Events{ev::Narration{"The lock gives (Lockpicking)."}, ev::Unlocked{1, "locker_1", false},
                      ev::ContainerToggled{"locker_1", true}}));
    // The fixture adds pump_1 and then locker_1, so index 3 is this locker only while yardContent
    // starts the yard with two objects.
    EXPECT_TRUE(world.isObjectUnlocked("yard", content.maps["yard"].objects[3]));

    // A skill without a definition is named by its id.
    const Events events = world.applyPickLock(content, 0, {"locker_2"});
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), (SimEvent{ev::Narration{"The lock gives (tinker)."}}));
}

}  // namespace
}  // namespace qm
