// A small fight for the attack, NPC-turn and death-style tests: a 12 x 8 yard of floor, a player (entity 1)
// at (2, 4) with a pistol that uses bullets, and placed NPCs added on demand. Every roll that a test does
// not look at is made certain (hit chance 100 draws nothing), so the draws the tests count are the ones
// the rules promise.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "sim/world.h"
#include "tests/sim/sim_fixture.h"

namespace qm::test {

struct Yard {
    ContentDB content;
    World world;

    Yard() {
        floorAndWallTiles(content);

        MapDoc yard("yard", "Yard", 12, 8, "");
        yard.tileKeys = {{"g", "floor"}, {"#", "wall"}};
        yard.layers.ground = std::vector<std::string>(8, std::string(12, 'g'));
        content.maps.emplace("yard", yard);

        CombatRules& rules = content.config.combat;
        rules.minHitChance = 100;
        rules.maxHitChance = 100;
        rules.aiDelayTicks = 0;
        content.stats.skills = {{"guns", "Guns", "", 0, 200, 0}};

        Attack gun;
        gun.skill = "guns";
        gun.apCost = 4;
        gun.damageMin = 3;
        gun.damageMax = 3;
        gun.range = 8;
        gun.ammo = "bullets";
        addWeapon("pistol", gun);
        content.items["bullets"].id = "bullets";
        content.items["bullets"].stackSize = 50;

        NpcTemplate guard;
        guard.id = "guard";
        guard.name = "Guard";
        content.npcs["guard"] = guard;

        world.rng.seed(7, kWorldStreamNumber);
        world.map = "yard";
        world.players = {{0, 1}};
        Entity player = playerCharacter(1, {2, 4});
        player.inventory->weapon = "pistol";
        player.inventory->items = {{"pistol", 1}, {"bullets", 5}};
        player.combat->hp = 20;
        player.combat->ap = 10;
        world.entities = {player};
        world.nextEntityId = 2;
    }

    void addWeapon(const std::string& id, const Attack& weapon) {
        ItemDef item;
        item.id = id;
        item.weapon = weapon;
        item.equip = EquipSlot::Weapon;
        content.items[id] = item;
    }
    void addArmour(const std::string& id, int32_t reduction) {
        ItemDef item;
        item.id = id;
        item.armor = ItemArmor{};
        item.armor->reduction = reduction;
        content.items[id] = item;
    }

    // A placed NPC of the template, living with the HP given; its entity id is returned.
    uint32_t addNpc(const std::string& instance, const std::string& templateId, TilePos pos, int32_t hp,
                    bool withSheet = false) {
        NpcPlacement p;
        p.id = instance;
        p.templateId = templateId;
        p.pos = pos;
        content.maps["yard"].npcs.push_back(p);
        Entity e;
        e.id = world.nextEntityId++;
        e.templateId = templateId;
        e.instance = instance;
        e.pos = pos;
        e.inventory = Inventory{};
        if (withSheet) e.sheet = CharacterSheet{};
        e.combat = CombatState{};
        e.combat->hp = hp;
        e.combat->ap = 10;
        world.entities.push_back(e);
        return e.id;
    }
    // A second player character (co-op).
    uint32_t addPlayer(TilePos pos, int32_t hp) {
        Entity e = playerCharacter(world.nextEntityId++, pos);
        e.combat->hp = hp;
        world.entities.push_back(e);
        world.players.push_back({static_cast<uint8_t>(world.players.size()), e.id});
        return e.id;
    }
    // A fight in the given order, the first fighter on turn.
    void fight(std::vector<uint32_t> order) { world.battle = Battle{std::move(order), 0, 1, 0}; }

    Entity& entity(uint32_t id) { return *world.findEntity(id); }
    CombatState& combat(uint32_t id) { return *entity(id).combat; }
    MapDoc& yard() { return content.maps["yard"]; }
    void wall(TilePos at) {
        std::vector<std::string>& rows = yard().layers.walls;
        if (rows.empty()) rows = std::vector<std::string>(8, std::string(12, '.'));
        rows[static_cast<std::size_t>(at.y)][static_cast<std::size_t>(at.x)] = '#';
    }
};

}  // namespace qm::test
