/*
 * Follows a command through World::submit: it is checked, applied, then worn bonuses are
 * recomputed and triggers run, with the events returned in that order. A refusal stops at the
 * check and leaves the world as it was, while World::apply makes just the change itself. The
 * fixture sets up one player, wearable items and a trigger, so that each stage leaves a visible
 * mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_db.h"
#include "sim/state_hash.h"
#include "sim/world.h"
#include "validate_fixture.h"

namespace qm {
namespace {

using Events = std::vector<SimEvent>;

// Player 0 stands in the zone "spot" of an enter_zone trigger that has not looked yet; armour, a trinket
// and a weapon that all carry bonuses while worn.
struct SubmitFixture : test::ValidateFixture {
    SubmitFixture() {
        // The knife gets an armour part like the others, so it is the weapon slot alone that keeps
        // its bonus out.
        auto wearable = [&](const std::string& id, EquipSlot slot, std::vector<StatValue> skills) {
            ItemDef item;
            item.id = id;
            item.equip = slot;
            item.armor = ItemArmor{};
            item.armor->skills = std::move(skills);
            content.items[id] = item;
        };
        wearable("coat", EquipSlot::Armor, {{"stealth", 2}});
        wearable("charm", EquipSlot::Trinket, {{"stealth", 1}, {"wits", 1}});
        wearable("knife", EquipSlot::Weapon, {{"stealth", 5}});

        Zone spot;
        spot.id = "spot";
        // Both corners are part of a zone, so equal corners make a zone of one cell.
        spot.from = {0, 0};
        spot.to = {0, 0};
        Trigger t;
        t.id = "arrive";
        t.target = "spot";
        // A trigger effect that shows up as an event of its own, after the one for the firing.
        t.effects.water = 1;
        MapDoc& yard = content.maps.at("yard");
        yard.zones = {spot};
        yard.triggers = {t};
        // The map was edited after the base fixture built it; composed maps are cached by
        // generation, so without a new one the old zones and triggers could be used.
        content.generation = test::freshGeneration();
        me().inventory->items = {{"coat", 1}, {"charm", 1}, {"knife", 1}, {"coin", 4}};
    }
};

TEST_F(SubmitFixture, ARefusedCommandChangesNothingAndCarriesItsReason) {
    me().inventory->armor = "coat";  // worn, but `worn` is stale until something is accepted
    const World before = world;
    // Starts with the opposite answer, so the test sees that a refusal overwrites both fields.
    CommandCheck check{true, "untouched"};
    const Events events = world.submit(content, cmd::DropItem{"hat", 1}, 0, &check);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.reason, "not carrying that");
    EXPECT_EQ(world, before);  // no worn refresh, no trigger states
    EXPECT_TRUE(world.submit(content, cmd::DropItem{"hat", 1}, 0).empty());  // no check asked for
}

TEST_F(SubmitFixture, AnAcceptedCommandAppliesThenRefreshesWornBonusesThenRunsTriggers) {
    // These two are put on directly, so their bonuses are not counted until the coat goes through
    // submit.
    me().inventory->trinket = "charm";
    me().inventory->weapon = "knife";
    CommandCheck check;
    const Events events = world.submit(content, cmd::EquipItem{"coat"}, 0, &check);
    EXPECT_TRUE(check.ok) << check.reason;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(std::get<ev::EquipChanged>(events[0]), (ev::EquipChanged{1, "coat", EquipSlot::Armor}));
    EXPECT_EQ(std::get<ev::TriggerFired>(events[1]), (ev::TriggerFired{"yard", "arrive"}));
    EXPECT_EQ(std::get<ev::WaterChanged>(events[2]), (ev::WaterChanged{1, 1}));
    // Armour before trinket, summed by id; the weapon in hand gives nothing.
    EXPECT_EQ(me().sheet->worn, (std::vector<StatValue>{{"stealth", 3}, {"wits", 1}}));

    // The knife stays in hand, so an empty list again shows that it adds nothing.
    world.submit(content, cmd::UnequipItem{EquipSlot::Armor}, 0);
    world.submit(content, cmd::UnequipItem{EquipSlot::Trinket}, 0);
    EXPECT_TRUE(me().sheet->worn.empty());
}

TEST_F(SubmitFixture, WornBonusesCoverEverySheetAndAnEntityWithoutInventoryWearsNothing) {
    const uint32_t npcId = addNpc("mule", {3, 3});
    entity(npcId).sheet = CharacterSheet{};
    // A leftover bonus: the refresh has to clear it, since without an inventory there is nothing
    // to add up.
    entity(npcId).sheet->worn = {{"stealth", 4}};
    entity(npcId).inventory.reset();
    const uint32_t otherId = addPlayer({1, 1});
    entity(otherId).inventory->head = "charm";  // an armour part counts in any worn slot but the weapon's
    world.refreshWornBonuses(content);
    EXPECT_TRUE(world.findEntity(npcId)->sheet->worn.empty());
    EXPECT_EQ(world.findEntity(otherId)->sheet->worn, (std::vector<StatValue>{{"stealth", 1}, {"wits", 1}}));
    // An unknown item adds nothing.
    world.findEntity(otherId)->inventory->head = "ghost";
    world.refreshWornBonuses(content);
    EXPECT_TRUE(world.findEntity(otherId)->sheet->worn.empty());
}

TEST_F(SubmitFixture, AnInteractionInReachSetsOffTheObjectsTrigger) {
    Trigger t;
    t.id = "knock";
    t.on = TriggerOn::Interact;
    t.target = "gate";
    content.maps.at("yard").triggers.push_back(t);
    content.generation = test::freshGeneration();
    // Within reach of the gate and outside the one-cell zone, so "arrive" adds no events to those
    // expected below.
    me().pos = {1, 1};
    CommandCheck check;
    const Events events = world.submit(content, cmd::Interact{"gate"}, 0, &check);
    EXPECT_TRUE(check.ok) << check.reason;
    EXPECT_EQ(events, (Events{ev::DoorToggled{"gate", false}, ev::TriggerFired{"yard", "knock"}}));
}

TEST_F(SubmitFixture, ApplySkipsValidationWornBonusesAndTriggers) {
    const Events events = world.apply(content, cmd::EquipItem{"coat"}, 0);
    EXPECT_EQ(events, (Events{ev::EquipChanged{1, "coat", EquipSlot::Armor}}));
    EXPECT_TRUE(me().sheet->worn.empty());
    // Not even the trigger's state is recorded, because the trigger stage did not run.
    EXPECT_TRUE(world.triggers.empty());
}

TEST_F(SubmitFixture, TheSameWorldAndCommandsGiveTheSameState) {
    // The last command is refused, as no hat is carried, so the comparison covers a refusal too.
    const std::vector<Command> commands = {cmd::EquipItem{"coat"}, cmd::DropItem{"coin", 2},
                                           cmd::MovePlayer{{3, 2}}, cmd::EquipItem{"charm"},
                                           cmd::DropItem{"hat", 1}};
    World a = world;
    World b = world;
    Events eventsA;
    Events eventsB;
    for (const Command& c : commands) {
        for (const SimEvent& e : a.submit(content, c, 0)) eventsA.push_back(e);
        for (const SimEvent& e : b.submit(content, c, 0)) eventsB.push_back(e);
    }
    EXPECT_EQ(eventsA, eventsB);
    EXPECT_EQ(stateHash(a), stateHash(b));
    // Rules out that the two copies agree merely because nothing happened to them.
    EXPECT_NE(stateHash(a), stateHash(world));
}

}  // namespace
}  // namespace qm
