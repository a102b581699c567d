// A ship fight that has ended keeps its record until the player leaves it, so a save made in between must
// bring back the same fight and the same way out.
#include <gtest/gtest.h>

#include "content/json_text.h"
#include "save/world_read.h"
#include "sim/state_hash.h"
#include "sim/world_write.h"
#include "tests/sim/sim_fixture.h"

namespace qm {
namespace {

TEST(ShipFightSave, AnEndedFightWaitingForLeaveLoadsBackEqual) {
    ContentDB content = test::yardContent();
    MapDoc deck("deck", "Deck", 3, 1, "");
    deck.tileKeys = {{"g", "floor"}};
    deck.layers.ground = {"ggg"};
    deck.spawns = {{"gangway", {1, 0}}};
    content.maps.emplace("deck", deck);
    OtherShip raider;
    raider.id = "raider";
    raider.name = "The Raider";
    raider.text = "A raider bears down on you.";
    raider.boardMap = "deck";
    raider.boardSpawn = "gangway";
    content.config.ship.ships = {raider};
    content.config.ship.base.damage = 4;

    World played = test::yardWithOneCharacter(3);
    Effects struck;
    struck.ship = ShipFightEffect{"raider", true, false};
    std::vector<SimEvent> events;
    played.applyEffects(content, struck, 1, events);
    for (ShipAction action : {ShipAction::Fire, ShipAction::Evade, ShipAction::Board}) {
        CommandCheck check;
        played.submit(content, cmd::ShipOrder{action, ShipPart::Guns}, 0, &check);
        ASSERT_TRUE(check.ok) << check.reason;
    }
    ASSERT_TRUE(played.shipBattle);
    ASSERT_EQ(played.shipBattle->over, ShipOutcome::Taken);

    const Json written = writeWorld(played);
    World loaded;
    Diagnostics diagnostics;
    const std::string file = "slot1";
    readWorld(written, loaded, ReadContext{&diagnostics, &file}, "state");
    EXPECT_TRUE(diagnostics.empty());
    EXPECT_TRUE(loaded == played);
    EXPECT_EQ(stateHash(loaded), stateHash(played));

    const std::vector<SimEvent> leftPlayed = played.submit(content, cmd::ShipOrder{ShipAction::Leave}, 0);
    const std::vector<SimEvent> leftLoaded = loaded.submit(content, cmd::ShipOrder{ShipAction::Leave}, 0);
    EXPECT_EQ(leftLoaded, leftPlayed);
    EXPECT_EQ(loaded.map, "deck");
    EXPECT_EQ(stateHash(loaded), stateHash(played));
}

}  // namespace
}  // namespace qm
