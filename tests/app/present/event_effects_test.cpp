// Event effects: the sounds a capture run logs for simulation events, and the particles, floating texts,
// shake and flash they leave in the session.
#include <gtest/gtest.h>

#include <cmath>

#include "app/session/game.h"
#include "render/iso.h"
#include "tests/app/app_test_support.h"

namespace qm::game {
namespace {

// Feeds simulation events to a test game and checks the traces they leave: entries in
// capture.soundLog, and particles, floating texts, shake and flash in game.presentation. Tests of
// sound go through spawnEventEffects, while those of the visible side of attacks and grenades call
// showAttackEffects directly. Most start from captureGame, which freezes the clock so that sounds
// are logged and puts the player's character at (0, 0), from where distances are easy to count.
// Effects pile up in the session, so a test clears or resets what it wants to measure afresh.
Entity& me(Game& game) { return *game.world.findEntity(game.world.players.at(0).entity); }

// The id is taken as given, so the caller must pick a free one. The result refers to an element
// inside world.entities; the tests here add no further entity while they hold one.
Entity& addNpc(Game& game, uint32_t id, TilePos pos) {
    Entity npc;
    npc.id = id;
    npc.instance = "npc" + std::to_string(id);
    npc.pos = pos;
    game.world.entities.push_back(npc);
    return game.world.entities.back();
}

std::vector<std::string> loggedIds(const Game& game) {
    std::vector<std::string> ids;
    for (const SoundLogEntry& e : game.capture.soundLog) ids.push_back(e.id);
    return ids;
}

// A capture run (the sound log stands in for the device) with named sound slots and a fist that punches.
Game captureGame() {
    Game game = test::makeGame();
    // Without a frozen clock nothing would be logged. The value also serves as the start time that
    // the footstep and ship shot tests count from.
    game.capture.frozenClock = 1000;
    SoundSlots& s = game.content.config.sounds;
    s.hit = "hit";
    s.crit = "crit";
    s.hurt = "hurt";
    s.miss = "miss";
    s.step = "step";
    s.locked = "locked";
    s.shipFire = "fire";
    // The characters here attack without a weapon, so "punch" in an expected list stands for the
    // weapon's own sound.
    game.content.config.combat.unarmed.sound = "punch";
    game.content.config.combat.unarmed.skill = "melee";
    me(game).pos = {0, 0};
    return game;
}

// Slash marks and tracers are still particles, blood is not, which lets a test tell them apart.
// The pointers lead into presentation.particles, so use them before anything adds or ages
// particles.
std::vector<const Particle*> stillOnes(const Game& game) {
    std::vector<const Particle*> out;
    for (const Particle& p : game.presentation.particles)
        if (p.still) out.push_back(&p);
    return out;
}

TEST(EventEffects, AttackSoundsFollowTheRowsOfTheHit) {
    struct Case {
        const char* name;
        bool onMe, hit, critical, blast;
        std::vector<std::string> ids;
    };
    // The ids come in a fixed order: weapon, then hit or miss, then critical, then hurt. A blast
    // victim gets no weapon sound, and "hurt" needs the target to be the local player's character.
    const Case cases[] = {
        {"critical hit on me", true, true, true, false, {"punch", "hit", "crit", "hurt"}},
        {"plain hit on an NPC", false, true, false, false, {"punch", "hit"}},
        {"blast victim", false, true, false, true, {"hit"}},
        {"miss", false, false, false, false, {"punch", "miss"}},
    };
    for (const Case& c : cases) {
        Game game = captureGame();
        addNpc(game, 50, {1, 0});
        addNpc(game, 51, {2, 0});
        // Target 51 and attacker 50 are both NPCs, so outside the first case no side of the attack
        // is the player's.
        const int32_t target = c.onMe ? static_cast<int32_t>(me(game).id) : 51;
        game.spawnEventEffects(ev::AttackResolved{50, target, 60, c.hit, 4, "", c.blast, c.critical});
        EXPECT_EQ(loggedIds(game), c.ids) << c.name;
    }
}

TEST(EventEffects, PlacedSoundsFadeWithDistance) {
    Game game = captureGame();
    // The factor is 1.2 - distance / 18, held between 0.3 and 1, with distance taken along the
    // longer axis. At (3, 0) it would be 1.03 and is cut to 1; (4, 1) counts as 4 tiles and gives
    // 0.98; (17, 17) counts as 17, gives 0.26 and is raised to 0.3.
    const struct {
        TilePos tile;
        float volume;
    } cases[] = {{{3, 0}, 1.0f}, {{4, 1}, 1.2f - 4.0f / 18.0f}, {{0, -20}, 0.3f}, {{17, 17}, 0.3f}};
    for (const auto& c : cases) {
        game.capture.soundLog.clear();
        game.playSoundAt("door", c.tile, 0.5f);
        ASSERT_EQ(game.capture.soundLog.size(), 1u);
        EXPECT_NEAR(game.capture.soundLog[0].volume, 0.5f * c.volume, 1e-6) << c.tile.x << "," << c.tile.y;
    }
    // Without the local player's character the volume stays as asked.
    game.world.players.clear();
    game.capture.soundLog.clear();
    game.playSoundAt("door", {20, 0}, 0.5f);
    EXPECT_EQ(game.capture.soundLog.at(0).volume, 0.5f);
}

TEST(EventEffects, OthersFootstepsAreHeardNearbyAtMostEvery140Ms) {
    Game game = captureGame();
    addNpc(game, 50, {3, 0});
    addNpc(game, 51, {0, 3});
    addNpc(game, 52, {8, 0});
    game.spawnEventEffects(ev::Moved{50, {2, 0}, {3, 0}});
    game.spawnEventEffects(ev::Moved{51, {0, 2}, {0, 3}});  // within 140 ms of the first
    game.spawnEventEffects(ev::Moved{static_cast<int32_t>(me(game).id), {1, 0}, {0, 0}});  // mine always
    ASSERT_EQ(loggedIds(game), (std::vector<std::string>{"step", "step"}));
    // The first entry is the NPC's step at 0.12 and the second is mine at 0.25, logged in the same
    // millisecond because the interval does not hold back my own steps.
    EXPECT_NEAR(game.capture.soundLog[0].volume, 0.12f, 1e-6);
    EXPECT_NEAR(game.capture.soundLog[1].volume, 0.25f, 1e-6);

    // Exactly 140 ms after the first step, which is already enough. The far step comes first on
    // purpose: if it used up the interval, the near one after it would be dropped and the count
    // would stay at 2.
    game.capture.frozenClock = 1140;
    game.spawnEventEffects(ev::Moved{52, {7, 0}, {8, 0}});  // 8 tiles away: too far
    game.spawnEventEffects(ev::Moved{51, {0, 2}, {0, 3}});
    EXPECT_EQ(game.capture.soundLog.size(), 3u);
}

TEST(EventEffects, OnlyLockedRefusalsSound) {
    Game game = captureGame();
    // The two refusals differ only in their reason text, so it is the text that decides whether
    // the sound plays.
    game.spawnEventEffects(ev::Refused{1, "chest", "too far away"});
    game.spawnEventEffects(ev::Refused{1, "chest", "locked tight"});
    EXPECT_EQ(loggedIds(game), (std::vector<std::string>{"locked"}));
}

TEST(EventEffects, ASilentGameStillKeepsItsShipShots) {
    // Uses the plain test game, whose clock is not frozen: the sound is dropped, but the shot
    // trace must be kept because the ship screen needs it either way.
    Game game = test::makeGame();
    game.content.config.sounds.shipFire = "fire";
    game.spawnEventEffects(ev::ShipShot{true, true, 3});
    game.spawnEventEffects(ev::FightStarted{});
    EXPECT_EQ(game.shipScreen.shotTraces.size(), 1u);
    EXPECT_TRUE(game.capture.soundLog.empty());

    Game capture = captureGame();
    capture.spawnEventEffects(ev::ShipShot{false, false, 0});
    ASSERT_EQ(capture.shipScreen.shotTraces.size(), 1u);
    EXPECT_FALSE(capture.shipScreen.shotTraces[0].ours);
    EXPECT_EQ(capture.shipScreen.shotTraces[0].ms, 1000u);
}

TEST(EventEffects, WeaponsWithoutTheirOwnLookSlashUpCloseAndTraceFarOff) {
    struct Case {
        const char* skill;
        int32_t range;
        bool slash;
    };
    // Either condition is enough for a slash: the melee skill even at range 5, or range 1 even
    // with guns. Only guns at range 5 leave a tracer.
    for (const Case c : {Case{"melee", 5, true}, Case{"guns", 1, true}, Case{"guns", 5, false}}) {
        Game game = captureGame();
        game.content.config.combat.unarmed.skill = c.skill;
        game.content.config.combat.unarmed.range = c.range;
        Entity& target = addNpc(game, 50, {4, 0});
        const Vec2 t = tileCentre(target.pos);
        game.showAttackEffects(ev::AttackResolved{static_cast<int32_t>(me(game).id), 50, 50, false, 0});
        const auto still = stillOnes(game);
        if (c.slash) {
            EXPECT_EQ(still.size(), 9u) << c.skill;
            continue;
        }
        // A miss passes 10 pixels beside the target, and "miss" floats 40 pixels above its feet.
        const Vec2 a = tileCentre(me(game).pos);
        // Four tiles along x are 128 by 64 pixels on screen, about 143 long. At one particle per 3
        // pixels that makes 47, within the limits of 4 and 80.
        const float len = std::hypot(t.x - a.x, t.y - a.y);
        const Vec2 side{(t.y - a.y) / len, -(t.x - a.x) / len};
        ASSERT_EQ(still.size(), std::clamp(static_cast<std::size_t>(len / 3.0f), std::size_t{4}, std::size_t{80}));
        // The tracer is laid from the attacker outwards, so its last particle marks where the shot
        // ends.
        EXPECT_NEAR(still.back()->x, t.x + 10.0f * side.x, 1e-3);
        EXPECT_NEAR(still.back()->y, t.y + 10.0f * side.y, 1e-3);
        ASSERT_EQ(game.presentation.floatingTexts.size(), 1u);
        EXPECT_EQ(game.presentation.floatingTexts[0].text, "miss");
        EXPECT_EQ(game.presentation.floatingTexts[0].position, (Vec2{t.x, t.y - 40.0f}));
    }
}

TEST(EventEffects, HitsBleedAndCountAndOnlyMineOrCriticalsShake) {
    Game game = captureGame();
    // Guns at range 5 would normally draw a tracer, so finding no still particles below shows that
    // the blast flag suppresses it.
    game.content.config.combat.unarmed.skill = "guns";
    game.content.config.combat.unarmed.range = 5;
    Entity& npc = addNpc(game, 50, {4, 0});
    const Vec2 t = tileCentre(npc.pos);

    // A blast victim: blood and a number, no tracer, no shake.
    game.showAttackEffects(ev::AttackResolved{static_cast<int32_t>(me(game).id), 50, 50, true, 5, "", true});
    EXPECT_EQ(game.presentation.particles.size(), 13u);  // damage + 8
    EXPECT_TRUE(stillOnes(game).empty());
    ASSERT_EQ(game.presentation.floatingTexts.size(), 1u);
    EXPECT_EQ(game.presentation.floatingTexts[0].text, "-5");
    EXPECT_EQ(game.presentation.floatingTexts[0].position.y, t.y - 42.0f);
    // The number is shifted sideways at random by up to 4 pixels, so only its height can be
    // compared exactly.
    EXPECT_LE(std::abs(game.presentation.floatingTexts[0].position.x - t.x), 4.0f);
    EXPECT_EQ(game.presentation.shake, 0.0f);

    // A critical floats higher and earlier, and shakes a little.
    game.presentation.floatingTexts.clear();
    game.showAttackEffects(ev::AttackResolved{static_cast<int32_t>(me(game).id), 50, 50, true, 5, "", true, true});
    // The critical text is added before the damage number, hence index 0 here.
    ASSERT_EQ(game.presentation.floatingTexts.size(), 2u);
    EXPECT_EQ(game.presentation.floatingTexts[0].text, "CRITICAL!");
    EXPECT_EQ(game.presentation.floatingTexts[0].position, (Vec2{t.x, t.y - 56.0f}));
    EXPECT_EQ(game.presentation.floatingTexts[0].age, -0.1f);
    EXPECT_EQ(game.presentation.shake, 4.0f);

    // A hit on me shakes by the damage and shows red-orange.
    game.presentation.shake = 0.0f;
    game.presentation.floatingTexts.clear();
    // Attacker and target are swapped, and 20 damage gives a shake of 8. The shake was reset first
    // so that the 4 left by the critical cannot mix in.
    game.showAttackEffects(ev::AttackResolved{50, static_cast<int32_t>(me(game).id), 50, true, 20});
    EXPECT_FLOAT_EQ(game.presentation.shake, 20 * 0.3f + 2.0f);
    // Red sits in the lowest byte and alpha in the highest, so the hex digits read in reverse: FF,
    // 5A, 46 are 255, 90, 70.
    EXPECT_EQ(game.presentation.floatingTexts.back().color.rgba, 0xFF465AFFu);  // (255, 90, 70)
}

TEST(EventEffects, AGrenadeBurstsAndTheCapHoldsAt1500) {
    Game game = captureGame();
    game.showAttackEffects(ev::Thrown{1, {2, 2}, 2, "boom"});
    EXPECT_EQ(game.presentation.particles.size(), 145u);
    EXPECT_GE(game.presentation.shake, 7.0f);
    EXPECT_EQ(game.presentation.blastFlash, 1.0f);

    // Leaves room for ten: of the 145 particles of a burst only those up to the cap are added, and
    // at 1500 a further burst adds none.
    game.presentation.particles.resize(1490);
    game.showAttackEffects(ev::Thrown{1, {2, 2}, 2, "boom"});
    EXPECT_EQ(game.presentation.particles.size(), 1500u);
    game.showAttackEffects(ev::Thrown{1, {2, 2}, 2, "boom"});
    EXPECT_EQ(game.presentation.particles.size(), 1500u);
}

TEST(EventEffects, ParticlesAgeFallAndTheFlashAndShakeDecay) {
    Game game = captureGame();
    DrawRecorder recorder;
    // The canvas has no renderer; its draw calls are read back from the recorder instead.
    Canvas canvas(nullptr, 640, 360);
    canvas.recorder = &recorder;
    game.burstParticles(0.0f, 0.0f, 10.0f, 1, Color{0xFFFFFFFFu}, 60.0f, {}, false, 1.0f);
    game.lineParticles(0.0f, 0.0f, 10.0f, 0.0f, 5.0f, 2, Color{0xFFFFFFFFu}, 0.15f, 1.0f);
    game.presentation.blastFlash = 1.0f;
    game.presentation.shake = 7.0f;
    // With this camera the ground point (10, 0) lands at (110, 50) on the canvas. Five pixels of
    // height and half the particle's size of 1 come off, which rounds to (110, 45).
    game.presentation.camera = {-100.0f, -50.0f};

    // The cap on the step keeps one slow frame from wiping out the effects. In 0.1 s the flash
    // loses 0.5 and the shake 1.8; an uncapped 0.5 s would have ended both.
    game.updateParticles(canvas, 0.5);  // counts as 0.1 s
    ASSERT_EQ(game.presentation.particles.size(), 2u);  // the line's start (life 0.09) is gone
    EXPECT_TRUE(game.presentation.particles[1].still);
    EXPECT_EQ(game.presentation.particles[1].x, 10.0f);
    EXPECT_FLOAT_EQ(game.presentation.blastFlash, 0.5f);
    EXPECT_FLOAT_EQ(game.presentation.shake, 5.2f);
    const auto fills = recorder.of(DrawKind::Fill);
    ASSERT_EQ(fills.size(), 3u);  // the flash, then one square a particle
    EXPECT_EQ(fills[0]->rect, (Rect{0, 0, 640, 360}));
    EXPECT_EQ(fills[0]->color.rgba >> 24, 150u);
    // The still one sits 5 pixels above its ground point, drawn relative to the camera.
    EXPECT_EQ(fills[2]->rect, (Rect{std::round(110.0f - 0.5f), std::round(50.0f - 5.0f - 0.5f), 1, 1}));

    // One more second outlasts both particles. Flash and shake must stop at exactly zero instead
    // of running on below it.
    for (int i = 0; i < 10; ++i) game.updateParticles(canvas, 0.1);
    EXPECT_TRUE(game.presentation.particles.empty());
    EXPECT_EQ(game.presentation.blastFlash, 0.0f);
    EXPECT_EQ(game.presentation.shake, 0.0f);
}

}  // namespace
}  // namespace qm::game
