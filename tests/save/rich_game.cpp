/*
 * Builds one sample world with many things going on at once, and gives tests ways to find its
 * numbers and stir it. richGame starts a two-player game and leads it through companion, job,
 * table, ship fight and talk, aborting when a step didn't take. integerLeaves lists where the
 * integers of a JSON document are. playAFewOrders sends a fixed list of commands with ticks
 * between them.
 */
#include "tests/save/rich_game.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "content/json_text.h"
#include "sim/world.h"

namespace qm::test {

namespace {

// The fixture is built from the sample adventure's own names; a change there should fail loudly here, not
// quietly leave a record out.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "the rich sample game can't be made: %s\n", what.c_str());
    std::abort();
}

uint32_t npcNamed(const World& world, const std::string& instance) {
    for (const Entity& e : world.entities)
        if (e.instance == instance) return e.id;
    // fail never returns, so no value is needed after it.
    fail("no NPC '" + instance + "' on the start map");
}

// Judged by the key alone, at whatever depth. A match skips all that lies beneath it, so without
// references nothing under "players" or "rng" is listed.
bool isReference(const std::string& key) {
    for (const char* k : {"id", "entity", "order", "turn", "nextEntityId", "players", "rng", "schemaVersion"})
        if (key == k) return true;
    return false;
}

// Goes depth first and extends a copy of the path at each step. {"a":[5,{"id":3}]} gives /a/0, and
// /a/1/id only with references.
void collectIntegers(const Json& j, const Json::json_pointer& at, bool withReferences,
                     std::vector<Json::json_pointer>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (withReferences || !isReference(it.key())) collectIntegers(it.value(), at / it.key(), withReferences, out);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) collectIntegers(j[i], at / i, withReferences, out);
    } else if (j.is_number_integer()) {
        // True for signed and unsigned integers, but not for 2.0 or a boolean.
        out.push_back(at);
    }
}

}  // namespace

// The results are paths, not addresses, so they also work on a copy of the same shape.
std::vector<nlohmann::json_pointer<std::string>> integerLeaves(const Json& document, bool withReferences) {
    std::vector<Json::json_pointer> out;
    collectIntegers(document, Json::json_pointer(), withReferences, out);
    return out;
}

World richGame(const ContentDB& sample, bool inAFight) {
    NewGameResult game = World::newGame(sample, "staithe", 2, 7);
    if (!game.world) fail(game.error);
    World world = std::move(*game.world);
    for (int i = 0; i < 12; ++i) world.advanceTick(sample);
    std::vector<SimEvent> events;
    const uint32_t hero = world.players[0].entity;

    // Wren joins as a companion following the hero.
    if (!world.startConversation(sample, 0, npcNamed(world, "wren"), "wren", events)) fail("no talk with Wren");
    // The flag names nobody, so the talk with Wren stays open until the effect is applied.
    Effects recruit;
    recruit.recruit = true;
    world.applyEffects(sample, recruit, hero, events);
    world.closeConversation(events);
    if (world.party.empty()) fail("Wren didn't join");

    // Two stacks of one item: every count of it is a sum.
    Entity* heroEntity = world.findEntity(hero);
    // Checked first because front() on an empty list is undefined.
    if (!heroEntity || !heroEntity->inventory || heroEntity->inventory->items.empty()) fail("the hero carries nothing");
    heroEntity->inventory->items.push_back(heroEntity->inventory->items.front());

    // The second player sends the hero to work the sluice, then sits at a table.
    CommandCheck check;
    world.submit(sample, cmd::AssignTask{"tide_sluice", 0}, 1, &check);
    if (!check.ok) fail("the sluice job: " + check.reason);
    for (int i = 0; i < 3; ++i) world.advanceTick(sample);
    world.sitAtTable(sample, "tobin_bones", 1, events);
    if (!world.table) fail("no seat at Tobin's table");

    Effects boarded;
    boarded.ship = ShipFightEffect{"black_eel", false, false};
    world.applyEffects(sample, boarded, hero, events);
    if (!world.shipBattle) fail("no ship fight");
    // The Eel's captain comes out on the jetty to be hailed only once the fight is on.
    world.advanceTick(sample);

    if (!world.startConversation(sample, 0, npcNamed(world, "marra"), "marra", events)) fail("no talk with Marra");

    if (inAFight) {
        Entity* foe = world.findEntity(npcNamed(world, "eel_harl"));
        if (!foe || !foe->combat) fail("Harl can't fight");
        // Set before startFight, so that Harl already counts as an enemy when the fight begins.
        foe->combat->hostile = true;
        world.startFight(sample, 0, events);
        if (!world.battle) fail("no fight");
    }
    for (int i = 0; i < 2; ++i) world.advanceTick(sample);
    return world;
}

// submit gets no CommandCheck here, so a refused order goes unnoticed and the run goes on.
void playAFewOrders(World& world, const ContentDB& sample) {
    const int32_t big = std::numeric_limits<int32_t>::max();
    const int32_t small = std::numeric_limits<int32_t>::min();
    // Someone else to attack: the last entity that is not the first player's.
    uint32_t other = 0;
    // The last match wins; if there is nobody else, other stays 0.
    for (const Entity& e : world.entities)
        if (world.players.empty() || e.id != world.players[0].entity) other = e.id;
    const Command orders[] = {cmd::MovePlayer{{1, 1}},
                              cmd::Attack{other, ""},
                              cmd::ShipOrder{ShipAction::Fire, ShipPart::Guns},
                              cmd::TableOrder{TableAction::Bet, 1, 0},
                              cmd::ChooseOption{0, std::nullopt},
                              cmd::MovePlayer{{big, small}},
                              cmd::DoTask{"tide_sluice"},
                              cmd::TalkToCompanion{"wren"},
                              cmd::EndTurn{},
                              cmd::TableOrder{TableAction::Leave, 0, 0},
                              cmd::ShipOrder{ShipAction::Leave, ShipPart::Hull},
                              cmd::MovePlayer{{small, big}}};
    uint8_t player = 0;
    for (const Command& order : orders) {
        world.submit(sample, order, player);
        // Senders alternate by position, so the bet in the fourth place comes from player 1, whom
        // richGame seats at the table. An order put in before it would change its sender.
        player = static_cast<uint8_t>((player + 1) % 2);
        for (int i = 0; i < 4; ++i) world.advanceTick(sample);
    }
}

}  // namespace qm::test
