// The session's side of the world scene: animation records from events, the pose helpers, the character's
// sprite names and the lazily loaded atlas.
#include <gtest/gtest.h>

#include <limits>

#include "app/session/game.h"
#include "render/world_scene.h"
#include "tests/app/app_test_support.h"

namespace qm::game {
namespace {

// Two entities of the fixture's world standing where the test puts them.
struct Pair {
    // Both pointers lead into the world's entity list and are valid only while it does not grow. A
    // test that needs more entities has to add them before it asks for the pair.
    Entity* a;
    Entity* b;
};
// Tops the world up to two entities and returns the first two. A new id is one above the last
// entity's, or 1 in an empty world, so the loop must look at the list anew each time round.
Pair twoEntities(Game& game) {
    while (game.world.entities.size() < 2) {
        Entity e;
        e.id = game.world.entities.empty() ? 1 : game.world.entities.back().id + 1;
        game.world.entities.push_back(e);
    }
    return {&game.world.entities[0], &game.world.entities[1]};
}

TEST(SceneRecords, EventsFillAndMapChangesEmptyThem) {
    Game game = test::makeGame();
    game.world.tick = 100;
    DeathStyleDef style;
    style.id = "cut";
    style.animation = "spray";
    style.dyingFrames = 0;  // below 2: one frame
    game.content.deathStyles["cut"] = style;
    // One batch gives each kind of record its own entity: 7 steps and hits 8, 9 misses 8, 8 dies,
    // 5 falls in a known death style and 6 in an unknown one. The maps are keyed by entity, so
    // mixing up attacker and target would show as a wrong key.
    game.presentEvents({ev::Moved{7, {1, 1}, {2, 1}}, ev::AttackResolved{7, 8, 60, true, 3, ""},
                        ev::AttackResolved{9, 8, 60, false, 0, ""}, ev::Died{8, 7}, ev::Gore{5, 7, "cut"},
                        ev::Gore{6, 7, "unknown"}});
    EXPECT_EQ(game.presentation.lastSteps.at(7).to, (TilePos{2, 1}));
    EXPECT_EQ(game.presentation.lastSteps.at(7).tick, 100u);
    EXPECT_EQ(game.presentation.attackPoses.at(7).other, 8);
    EXPECT_EQ(game.presentation.attackPoses.at(9).other, 8);
    EXPECT_EQ(game.presentation.hitFlinches.size(), 1u);  // a miss makes no flinch
    // The flinch is stamped four ticks ahead, 100 + 4, so that it starts with the second phase of
    // the attack and not with its first.
    EXPECT_EQ(game.presentation.hitFlinches.at(8).tick, 104u);
    EXPECT_EQ(game.presentation.hitFlinches.at(8).other, 7);
    // A death without a style uses three frames of four ticks.
    EXPECT_EQ(game.presentation.deathAnims.at(8).frames, 3);
    EXPECT_EQ(game.presentation.deathAnims.at(8).ticksPerFrame, 4);
    EXPECT_EQ(game.presentation.deathAnims.at(5).animation, "spray");
    EXPECT_EQ(game.presentation.deathAnims.at(5).frames, 1);
    EXPECT_EQ(game.presentation.deathAnims.at(5).ticksPerFrame, 4);
    // An unknown style leaves no record at all, so entity 6 does not fall back to the plain three
    // frames.
    EXPECT_EQ(game.presentation.deathAnims.count(6), 0u);

    game.world.tick = 120;
    game.presentEvents({ev::Died{5, 0}});  // an existing fall only moves its tick
    EXPECT_EQ(game.presentation.deathAnims.at(5).tick, 120u);
    EXPECT_EQ(game.presentation.deathAnims.at(5).animation, "spray");

    // Even an event with empty map names clears everything, since the records belong to entities
    // and tiles of the map being left.
    game.presentEvents({ev::MapChanged{}});
    EXPECT_TRUE(game.presentation.lastSteps.empty() && game.presentation.attackPoses.empty() &&
                game.presentation.hitFlinches.empty() && game.presentation.deathAnims.empty());
}

TEST(SceneRecords, LungeRecoilAndTheDelayedFlinch) {
    Game game = test::makeGame();
    auto [a, b] = twoEntities(game);
    // The pair stands on one row so that the direction is simply along x, which on the slanted
    // tile grid means right and slightly down on screen. That is why the offsets below are {3, 1}
    // and not {3, 0}.
    a->pos = {2, 2};
    b->pos = {4, 2};  // two tiles further along x
    game.world.tick = 50;
    // The blow lands at tick 50, and all ticks in the table count from there. The attacker has two
    // phases of four ticks: 53 is still phase 0, 54 is phase 1 and 58 is over. The target's phase
    // counts single ticks from 54, so 57 gives 3, and it ends after six, at 60.
    game.presentEvents({ev::AttackResolved{static_cast<int32_t>(a->id), static_cast<int32_t>(b->id), 50, true, 1, ""}});
    const struct {
        uint64_t tick;
        int32_t attackPhase;
        Vec2 lunge;
        int32_t hitPhase;
        Vec2 recoil;
    } cases[] = {
        {50, 0, {1, 0}, -1, {}},    // the flinch waits four ticks
        {53, 0, {1, 0}, -1, {}},
        {54, 1, {3, 1}, 0, {3, 1}},  // pushed away from the attacker
        {57, 1, {3, 1}, 3, {1, 0}},
        {58, -1, {}, 4, {1, 0}},
        {60, -1, {}, -1, {}},
    };
    for (const auto& c : cases) {
        // Only the tick moves between rows. The motion is worked out from the stored record each
        // time, so the rows do not depend on each other.
        game.world.tick = c.tick;
        ActorView attacker, target;
        game.fillCombatMotion(*a, attacker);
        game.fillCombatMotion(*b, target);
        EXPECT_EQ(attacker.attackPhase, c.attackPhase) << c.tick;
        EXPECT_EQ(attacker.lunge, c.lunge) << c.tick;
        EXPECT_EQ(target.hitPhase, c.hitPhase) << c.tick;
        EXPECT_EQ(target.recoil, c.recoil) << c.tick;
    }
    b->pos = a->pos;  // the same tile: no direction to move in
    game.world.tick = 51;
    ActorView same;
    game.fillCombatMotion(*a, same);
    // The pose still plays at tick 51; only the offset is zero. Without that case the direction
    // would have to be scaled from a length of zero.
    EXPECT_EQ(same.attackPhase, 0);
    EXPECT_EQ(same.lunge, (Vec2{}));
}

TEST(SceneRecords, DeathOverlayRunsSixFramesOfThreeTicks) {
    Game game = test::makeGame();
    // The record holds the start tick, the overlay's name, the number of dying frames and the
    // ticks for each, so here the body falls in two frames of five ticks from tick 10.
    game.presentation.deathAnims[3] = {10, "spray", 2, 5};
    std::vector<int32_t> overlay, dying;
    // The range covers the whole overlay and one tick beyond. At tick 13 the overlay is on (13 -
    // 10) / 3 = 1, and 18 ticks later than the start, at 28, it is gone. The dying frames end
    // sooner, after 2 * 5 = 10 ticks, so from tick 20 the overlay runs alone.
    for (uint64_t t = 10; t <= 28; ++t) {
        game.world.tick = t;
        ActorView view;
        // The view must already be marked as lying. The standing view further down gets no overlay
        // although its record is at its first frame.
        view.lying = 1;
        game.fillDyingView(3, view);
        overlay.push_back(view.overlayFrame);
        dying.push_back(view.dyingFrame);
        // The overlay's name and its frame are set together or not at all, so the drawing code may
        // test either one.
        EXPECT_EQ(view.overlay.empty(), view.overlayFrame < 0);
    }
    EXPECT_EQ(overlay, (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, -1}));
    EXPECT_EQ(dying, (std::vector<int32_t>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    ActorView standing;
    game.world.tick = 10;
    game.fillDyingView(3, standing);
    EXPECT_EQ(standing.overlayFrame, -1);
}

TEST(SceneRecords, WalkFramesPlayOverOneStep) {
    Game game = test::makeGame();
    auto [a, b] = twoEntities(game);
    (void)b;
    a->pos = {3, 1};
    // The step goes from {2, 1} to {3, 1} at tick 40, and its end has to match where the entity
    // stands now.
    game.presentation.lastSteps[static_cast<int32_t>(a->id)] = {{2, 1}, {3, 1}, 40};
    const int32_t perStep = game.content.config.ticksPerStep;
    std::vector<int32_t> frames;
    // The last pass, where e equals the full step length, lies just past the step and must give
    // -1.
    for (int32_t e = 0; e <= perStep; ++e) {
        game.world.tick = 40 + static_cast<uint64_t>(e);
        frames.push_back(game.walkFrame(*a));
    }
    EXPECT_EQ(frames.front(), 0);
    EXPECT_EQ(frames.back(), -1);
    // The final -1 is left out of the order check, as it would break the rising row. Together with
    // the first frame of 0 and a highest of 3, this fits four frames played once, whatever step
    // length the content sets.
    EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end() - 1));
    EXPECT_EQ(*std::max_element(frames.begin(), frames.end()), 3);
    a->pos = {4, 1};  // no longer on the step's end
    game.world.tick = 40;
    EXPECT_EQ(game.walkFrame(*a), -1);
}

// Sets up a character look with three groups and a handful of wearable items. The sprite names are
// composed from the choices, the worn items and the atlas, which the fixture fills by hand so that
// no file is read.
class CharacterSprites : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerLook& look = game.content.config.playerLook;
        look.sprite = "pc";
        look.groups.clear();
        // The three groups play different parts: "build" gives the base sprite, "hair" is a layer
        // that headgear can hide, and "scar" is an overlay that stays on. Choices are passed in
        // this same order.
        for (const auto& [id, body, underHead] :
             std::vector<std::tuple<std::string, bool, bool>>{{"build", true, false}, {"hair", false, true},
                                                              {"scar", false, false}}) {
            LookGroup group;
            group.id = id;
            group.name = id;
            group.body = body;
            group.underHead = underHead;
            look.groups.push_back(group);
        }
        addArmor("helmet", "helm", true);
        addArmor("cap", "cap", false);
        addArmor("suit", "hazmat", true);
        addArmor("plate", "plate", false);
        addArmor("charm", "charm", false);
        // The inventory is optional and the tests write its slots directly, so it has to exist
        // first.
        entity.inventory = Inventory{};
        atlas.sprites = {Sprite{"pc_stocky.plate.east"}, Sprite{"pc_stocky.suit.west"}};
        // The sprites are filled in before this line, because the cache gets the atlas as it
        // stands now.
        game.atlasCache.atlas = atlas;
        game.atlasCache.canvas = &canvas;
    }
    void addArmor(const std::string& id, const std::string& worn, bool coversHead) {
        ItemDef item;
        item.id = id;
        item.name = id;
        item.armor = ItemArmor{};
        item.armor->worn = worn;
        item.armor->coversHead = coversHead;
        game.content.items[id] = item;
    }
    // Composes the sprite and returns its layers, leaving the base name in lastBase. Both outputs
    // start with a marker text, so a composer that only appended to the list, or left the base
    // alone, would be noticed.
    std::vector<std::string> layersFor(const std::vector<std::string>& choices) {
        std::string base = "untouched";
        std::vector<std::string> layers{"untouched"};
        EXPECT_TRUE(game.composeCharacterSprite(entity, choices, base, layers, canvas));
        lastBase = base;
        return layers;
    }

    Game game = test::makeGame();
    Canvas canvas{nullptr, 640, 360};
    SpriteAtlas atlas;
    Entity entity;
    std::string lastBase;
};

TEST_F(CharacterSprites, LayersUnderHelmetsArmourAndTrinkets) {
    using V = std::vector<std::string>;
    // The rows trace what hides what. The helmet covers the head, so "pc_long" gives way to
    // "pc_helm"; the cap does not, so the hair stays and the cap goes on last, after the overlay
    // and the trinket. Under the suit even the helmet and the charm vanish, leaving just
    // "pc_mark". A choice of "none" or an empty one adds no layer.
    const struct {
        const char *armor, *head, *trinket;
        V choices, layers;
    } cases[] = {
        {"", "helmet", "", {"stocky", "long", "none"}, {"pc_helm"}},
        {"", "", "", {"stocky", "long", "none"}, {"pc_long"}},
        {"", "cap", "charm", {"stocky", "long", "mark"}, {"pc_long", "pc_mark", "pc_charm", "pc_cap"}},
        {"suit", "helmet", "charm", {"stocky", "long", "mark"}, {"pc_mark"}},  // armour hides all but overlays
        {"", "", "", {"stocky", "", "none"}, {}},
    };
    for (const auto& c : cases) {
        // The entity is shared by all rows, so each row writes all three slots, even with an empty
        // id, to undo the row before.
        entity.inventory->armor = c.armor;
        entity.inventory->head = c.head;
        entity.inventory->trinket = c.trinket;
        EXPECT_EQ(layersFor(c.choices), c.layers) << c.armor << "/" << c.head << "/" << c.trinket;
        EXPECT_EQ(lastBase, "pc_stocky");
    }
    std::string base = "untouched";
    std::vector<std::string> layers{"untouched"};
    // One choice for three groups is refused, and both outputs must then keep what the caller had
    // in them.
    EXPECT_FALSE(game.composeCharacterSprite(entity, {"stocky"}, base, layers, canvas));
    EXPECT_EQ(base, "untouched");
    EXPECT_EQ(layers, V{"untouched"});
}

TEST_F(CharacterSprites, AtMostFourLayers) {
    PlayerLook& look = game.content.config.playerLook;
    // The look now has six groups, matching the six choices below.
    for (int i = 0; i < 3; ++i) look.groups.push_back(look.groups[2]);  // five overlay groups
    entity.inventory->head = "cap";
    entity.inventory->trinket = "charm";
    // The first choice is the base. The other five, the charm and the cap make seven candidates
    // for four places, and they are filled in order, so "pc_e" and both worn items are dropped.
    EXPECT_EQ(layersFor({"s", "a", "b", "c", "d", "e"}),
              (std::vector<std::string>{"pc_a", "pc_b", "pc_c", "pc_d"}));
}

TEST_F(CharacterSprites, WornLookNeedsItsEastSprite) {
    entity.inventory->armor = "plate";
    // The returned name has no direction at its end, although the atlas is searched for the one
    // ending in ".east".
    EXPECT_EQ(game.wornLookSprite(entity, "pc_stocky", canvas), "pc_stocky.plate");
    entity.inventory->armor = "suit";  // only a west sprite of this look
    EXPECT_EQ(game.wornLookSprite(entity, "pc_stocky", canvas), "pc_stocky");
    // An empty base comes back empty, with no look added to it.
    EXPECT_EQ(game.wornLookSprite(entity, "", canvas), "");
    game.atlasCache = {};
    // Marking the load as failed keeps the lookup from trying to load an atlas again. The worn
    // look then falls back to the base name.
    game.atlasCache.failed = true;  // no atlas at all
    entity.inventory->armor = "plate";
    EXPECT_EQ(game.wornLookSprite(entity, "pc_stocky", canvas), "pc_stocky");
}

// A position or hit points read from a save or a host may stand at the edges of 32 bits; the frame still
// works them out rather than wrap.
TEST(SceneRecords, TheProjectionAndTheHealthBandHoldAtTheEdgesOfTheirNumbers) {
    const int32_t big = std::numeric_limits<int32_t>::max();
    const int32_t small = std::numeric_limits<int32_t>::min();
    // The x value is 32 times the difference of the coordinates and the y value 16 times their
    // sum. Here the difference is 4294967295, which needs more than 32 bits, while the sum is just
    // -1.
    EXPECT_EQ(tileTop({big, small}), (Vec2{32.0f * 4294967295.0f, -16.0f}));
    // The other way round, the difference is 0 and the sum is -4294967296, so both steps have to
    // be done in a wider type or in floating point.
    EXPECT_EQ(tileTop({small, small}), (Vec2{0.0f, 16.0f * -4294967296.0f}));

    Game game = test::makeGame();
    Entity& me = *game.world.findEntity(game.world.players.at(0).entity);
    ASSERT_TRUE(me.combat && me.sheet);
    me.combat->hp = big;
    // Band 0 is the unhurt one, and hit points far beyond the maximum must land there rather than
    // overflow into a wounded band.
    EXPECT_EQ(game.healthBand(me), 0) << "far above full health is no wound";
}

// The same for what the frame works out of an attack and of loot: the lunge between two tiles at the edge,
// the blood of a blow that a saved sheet boosted past all bounds, the marker over loot at the edge.
TEST(SceneRecords, TheLungeTheBloodAndTheLootMarkersHoldAtTheEdgesOfTheirNumbers) {
    const int32_t big = std::numeric_limits<int32_t>::max();
    const int32_t small = std::numeric_limits<int32_t>::min();
    Game game = test::makeGame();
    auto [a, b] = twoEntities(game);
    a->pos = {small, 5};
    b->pos = {small + 2, 5};  // two tiles further along x, as in the lunge's own test
    game.world.tick = 50;
    // The damage is the largest 32-bit number and the blow is critical, so an amount of blood that
    // grew with the damage would have no bound.
    const auto hit = ev::AttackResolved{static_cast<int32_t>(a->id), static_cast<int32_t>(b->id), 100, true, big, "",
                                        false, true};
    game.presentEvents({hit});
    EXPECT_EQ(game.presentation.particles.size(), 1500u) << "the spray stops at its cap";
    ASSERT_FALSE(game.presentation.floatingTexts.empty());
    // The floating text shows the damage as a loss. Negating the largest value still fits in 32
    // bits, giving -2147483647.
    EXPECT_EQ(game.presentation.floatingTexts.back().text, "-2147483647");
    ActorView attacker;
    game.fillCombatMotion(*a, attacker);
    // The offset equals the one between {2, 2} and {4, 2}, since only the distance between the two
    // counts and not where they stand.
    EXPECT_EQ(attacker.lunge, (Vec2{1, 0}));
    game.world.tick = 54;
    ActorView target;
    game.fillCombatMotion(*b, target);
    EXPECT_EQ(target.recoil, (Vec2{3, 1}));

    Canvas canvas(nullptr, 640, 360);
    game.screen = Screen::Playing;
    game.popups.showLoot = true;
    game.popups.lootMarkers = {{big, 1}, {small, small}};
    // There is nothing to compare afterwards; the test is that the pass gets through both markers.
    game.drawOverlayPass(canvas);  // the sanitized build stops at a wrapped sum of the marker's tile
}

TEST(SceneAssets, FailedLoadsLogOnceAndAnEmptyAtlasIdLogsNothing) {
    Game game = test::makeGame();
    Canvas canvas(nullptr, 640, 360);
    // The source is a temporary folder without an atlas or a font, so each named asset fails to
    // load.
    auto source = std::make_shared<platform::DirectoryVfs>(test::TempDir().str());
    game.assets = source;
    {
        test::LogCapture log;
        // An empty id means that no atlas is wanted, so it returns null quietly. It must not count
        // as a failed load either, or the named atlas further down would never be tried and its
        // log line would be missing.
        game.content.config.spriteAtlas.clear();
        EXPECT_EQ(game.spriteAtlas(canvas), nullptr);
        EXPECT_TRUE(log.lines.empty());
    }
    test::LogCapture log;
    game.content.config.spriteAtlas = "main";
    game.content.config.ui.font = "body";
    // Each asset is asked for twice, as a frame loop would do. The failure is remembered, so four
    // calls leave two log lines: the atlas first, then the font.
    EXPECT_EQ(game.spriteAtlas(canvas), nullptr);
    EXPECT_EQ(game.spriteAtlas(canvas), nullptr);
    EXPECT_EQ(game.font(canvas), nullptr);
    EXPECT_EQ(game.font(canvas), nullptr);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.lines[0].ends_with(" (placeholders only)")) << log.lines[0];
    EXPECT_TRUE(log.lines[0].starts_with("sprite atlas not found: ")) << log.lines[0];
    EXPECT_TRUE(log.lines[1].ends_with(" (text disabled)")) << log.lines[1];
}

TEST(SceneDrill, IdleSoldiersShootAtTargetsOneToEightTilesAway) {
    Game game = test::makeGame();
    game.world.caches.bypass = true;
    game.screen = Screen::Playing;
    NpcTemplate soldier;
    soldier.id = "soldier";
    soldier.name = "Soldier";
    soldier.drills = true;
    game.content.npcs["soldier"] = soldier;
    // The placement ties the instance "s1" to the soldier template. The entity added below carries
    // the same instance, and that link tells that it drills.
    game.content.maps[game.world.map].npcs.push_back(NpcPlacement{"s1", "soldier", {1, 1}});
    ObjectTemplate target;
    target.id = "target";
    target.name = "Target";
    target.blocksMovement = false;
    target.drillTarget = true;
    game.content.objects["target"] = target;
    Entity npc;
    npc.id = game.world.entities.empty() ? 1 : game.world.entities.back().id + 1;
    npc.instance = "s1";
    npc.pos = {1, 1};
    game.world.entities.push_back(npc);

    // This copy is taken after the soldier's placement went in, so it has the soldier as well. The
    // targets are added only to the copy, which is the map handed to fireDrillShots.
    MapDoc map = game.content.maps[game.world.map];
    map.width = 12;
    // The rows are rebuilt to match the new width, as the far target stands at x = 10. Each keeps
    // its first ground letter, or gets 'f' if it was empty.
    for (std::string& row : map.layers.ground) row = std::string(12, row.empty() ? 'f' : row[0]);
    // Only "t3" is within one to eight tiles. The one under the soldier's feet and the one nine
    // tiles away must never be picked, so each shot has to go to {4, 1}.
    for (const auto& [id, pos] : std::vector<std::pair<std::string, TilePos>>{
             {"t0", {1, 1}}, {"t9", {10, 1}}, {"t3", {4, 1}}})  // 0, 9 and 3 tiles away
        map.objects.push_back(ObjectPlacement{id, "target", pos});

    std::vector<uint64_t> shots;
    // The clock moves one millisecond at a time, so each shot is noted at its exact time. A shot
    // shows as growth of the list, which works because the shortest wait between shots, 2600 ms,
    // is far longer than a shot stays listed.
    for (uint64_t now = 1000; now < 20000 && shots.size() < 4; ++now) {
        game.capture.frozenClock = now;
        const std::size_t before = game.presentation.drillShots.size();
        game.fireDrillShots(map);
        if (game.presentation.drillShots.size() > before) {
            shots.push_back(now);
            EXPECT_EQ(game.presentation.drillShots.back().target, (TilePos{4, 1}));
            EXPECT_EQ(game.presentation.drillShots.back().entity, npc.id);
        }
    }
    ASSERT_EQ(shots.size(), 4u);
    // The first wait has its own, shorter range of 600 to 4099 ms. Later waits run from 2600 to
    // 5799 ms.
    EXPECT_GE(shots[0] - 1000, 600u);
    EXPECT_LE(shots[0] - 1000, 4099u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 2600u);
        EXPECT_LE(shots[i] - shots[i - 1], 5799u);
    }
    // One millisecond past the half second the last shot is gone, and the next cannot have come
    // yet because it is at least 2600 ms away.
    game.capture.frozenClock = shots.back() + 501;
    game.fireDrillShots(map);
    EXPECT_TRUE(game.presentation.drillShots.empty());  // shots last half a second

    // A soldier on the move does not practise.
    game.presentation.drillTimers.clear();
    // A path that is not empty is what counts as being on the move; the soldier's position stays
    // the same.
    game.world.entities.back().path = {{2, 1}};
    for (uint64_t now = 30000; now < 36000; now += 7) {
        game.capture.frozenClock = now;
        game.fireDrillShots(map);
    }
    EXPECT_TRUE(game.presentation.drillShots.empty());
}

}  // namespace
}  // namespace qm::game
