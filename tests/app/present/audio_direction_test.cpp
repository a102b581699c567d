// The audio direction of a capture run without a sound device: what it logs as beds, music and object
// loops come and go.
#include <gtest/gtest.h>

#include "app/session/game.h"
#include "audio/audio.h"
#include "tests/app/app_test_support.h"

namespace qm::game {
namespace {

// Steps the session's audio updates by hand on a test game and reads the outcome from
// capture.soundLog and audioDirection. Setting a frozen clock turns the log on and stamps its
// entries. What already plays is remembered in audioDirection, and a change is logged against
// that, so a result depends on the calls before it; some tests therefore clear the log or reset
// the remembered music id between steps. The one-shot test attaches an Audio engine and follows
// the next due time instead.
std::vector<std::string> loggedIds(const Game& game) {
    std::vector<std::string> ids;
    for (const SoundLogEntry& e : game.capture.soundLog) ids.push_back(e.id);
    return ids;
}

// The order shows in the log: ambience is updated before music, so a change of both gives "amb:"
// and then "mus:", as the expected lists have it.
void direct(Game& game) {
    game.updateAmbience();
    game.updateMusic();
    game.updateEmitters();
}

TEST(AudioDirection, BedsAndMusicAreLoggedOnChangesOnly) {
    Game game = test::makeGame();
    MapDoc& yard = game.content.maps.at("yard");
    yard.ambience = "wind";
    yard.music = "tune";
    game.content.config.sounds.titleAmbience = "hum";
    game.content.config.sounds.titleMusic = "title";
    direct(game);
    EXPECT_TRUE(game.capture.soundLog.empty());  // no engine and no capture: nothing at all

    // The silent call above must not have marked the beds as started, or they would be missing
    // here. The second of the two calls below adds nothing, because the ids are unchanged.
    game.capture.frozenClock = 40;
    direct(game);
    direct(game);
    EXPECT_EQ(loggedIds(game), (std::vector<std::string>{"amb:wind", "mus:tune"}));
    EXPECT_EQ(game.capture.soundLog[0].ms, 40u);
    EXPECT_EQ(game.capture.soundLog[0].volume, 1.0f);

    // Without an engine the title music can't be had, so the title bed plays.
    game.screen = Screen::MainMenu;
    direct(game);
    EXPECT_EQ(loggedIds(game), (std::vector<std::string>{"amb:wind", "mus:tune", "amb:hum", "mus:title"}));
}

TEST(AudioDirection, ObjectLoopsTakeChannelsInReachAndLeaveThem) {
    Game game = test::makeGame();
    ObjectTemplate brook;
    brook.id = "brook";
    brook.loop = "water";
    brook.loopRange = 3;
    brook.loopVolume = 80;
    game.content.objects["brook"] = brook;
    ObjectPlacement placed;
    placed.id = "b1";
    placed.templateId = "brook";
    placed.pos = {3, 0};
    game.content.maps.at("yard").objects.push_back(placed);
    Entity& me = *game.world.findEntity(game.world.players.at(0).entity);
    game.capture.frozenClock = 0;

    // Volume 80 gives the 0.8. At distance 3 of range 3 the falloff is still 0.25 squared rather
    // than zero, so the loop is faint but holds a channel.
    me.pos = {0, 0};  // exactly at the loop's range
    game.updateEmitters();
    ASSERT_EQ(game.capture.soundLog.size(), 1u);
    EXPECT_EQ(game.capture.soundLog[0].id, "emit:yard:b1:water");
    EXPECT_FLOAT_EQ(game.capture.soundLog[0].volume, 0.8f * 0.25f * 0.25f);
    EXPECT_EQ(game.audioDirection.emitterKeys[0], "yard:b1");

    game.updateEmitters();  // still in reach: nothing new
    EXPECT_EQ(game.capture.soundLog.size(), 1u);

    me.pos = {-1, 0};  // one tile beyond
    game.updateEmitters();
    ASSERT_EQ(game.capture.soundLog.size(), 2u);
    // Letting go is logged with "-" in place of the map and the key after it, at volume 0, and the
    // channel's key is emptied for reuse.
    EXPECT_EQ(game.capture.soundLog[1].id, "emit:-:yard:b1");
    EXPECT_EQ(game.capture.soundLog[1].volume, 0.0f);
    EXPECT_TRUE(game.audioDirection.emitterKeys[0].empty());
}

TEST(AudioDirection, ANearerFifthLoopTakesTheFarthestChannelAndTheOthersKeepTheirs) {
    Game game = test::makeGame();
    ObjectTemplate brook;
    brook.id = "brook";
    brook.loop = "water";
    brook.loopRange = 10;
    brook.loopVolume = 100;
    game.content.objects["brook"] = brook;
    MapDoc& yard = game.content.maps.at("yard");
    const std::vector<std::pair<std::string, TilePos>> placed = {
        {"o1", {2, 0}}, {"o2", {3, 0}}, {"o3", {4, 0}}, {"o4", {5, 0}}, {"o5", {0, 6}}};
    // From (0, 0) the objects lie 2, 3, 4, 5 and 6 tiles away, all within range 10. There are four
    // channels, so o5 is left out at first.
    for (const auto& [id, pos] : placed) {
        ObjectPlacement p;
        p.id = id;
        p.templateId = "brook";
        p.pos = pos;
        yard.objects.push_back(p);
    }
    Entity& me = *game.world.findEntity(game.world.players.at(0).entity);
    game.capture.frozenClock = 0;
    me.pos = {0, 0};
    game.updateEmitters();
    EXPECT_EQ(loggedIds(game), (std::vector<std::string>{"emit:yard:o1:water", "emit:yard:o2:water",
                                                         "emit:yard:o3:water", "emit:yard:o4:water"}));
    me.pos = {0, 3};  // o5 is now as near as o1 and o2; o4 is the farthest
    game.capture.soundLog.clear();
    game.updateEmitters();
    // A takeover logs the new loop alone, with no "emit:-" entry for o4. The other three must keep
    // their channel index, since moving them would restart loops that are already running.
    EXPECT_EQ(loggedIds(game), (std::vector<std::string>{"emit:yard:o5:water"}));
    EXPECT_EQ(game.audioDirection.emitterKeys[0], "yard:o1");
    EXPECT_EQ(game.audioDirection.emitterKeys[1], "yard:o2");
    EXPECT_EQ(game.audioDirection.emitterKeys[2], "yard:o3");
    EXPECT_EQ(game.audioDirection.emitterKeys[3], "yard:o5");
}

TEST(AudioDirection, TheIntroHasItsOwnMusicButACinematicPlaysUnderTheTitle) {
    Game game = test::makeGame();
    game.capture.frozenClock = 0;
    game.content.config.sounds.titleMusic = "title";
    game.content.config.sounds.introMusic = "intro";
    // One empty cinematic makes index 0 valid, while -1 and 5 stay outside the list.
    game.content.config.cinematics.emplace_back();
    game.screen = Screen::Intro;
    const struct {
        int32_t cinematic;
        const char* music;
    } cases[] = {{-1, "mus:intro"}, {0, "mus:title"}, {5, "mus:intro"}};  // 5 names none: the intro runs
    for (const auto& c : cases) {
        game.intro.cinematicIndex = c.cinematic;
        // No case wants the id "-", so each update counts as a change and logs, whatever the case
        // before left playing.
        game.audioDirection.musicId = "-";
        game.capture.soundLog.clear();
        game.updateMusic();
        EXPECT_EQ(loggedIds(game), (std::vector<std::string>{c.music})) << c.cinematic;
    }
}

TEST(AudioDirection, AmbientOneShotsComeNowAndThenOnlyInPlainPlay) {
    Game game = test::makeGame();
    Audio engine;  // no device: it plays nothing, but the session directs it
    game.audio = &engine;
    game.content.maps.at("yard").ambientSounds = {"gull"};
    game.capture.frozenClock = 10000;
    // The first update only sets a due time, 4 to 9 seconds after the clock: 14000 to 19000 from
    // 10000.
    game.updateMusic();
    const uint64_t first = game.audioDirection.nextAmbientSoundAt;
    EXPECT_GE(first, 14000u);
    EXPECT_LE(first, 19000u);

    game.capture.frozenClock = first - 1;
    game.updateMusic();
    EXPECT_EQ(game.audioDirection.nextAmbientSoundAt, first);
    // Due exactly at the set millisecond, not one before; the next gap is drawn from 9 to 22
    // seconds.
    game.capture.frozenClock = first;
    game.updateMusic();
    const uint64_t second = game.audioDirection.nextAmbientSoundAt;
    EXPECT_GE(second, first + 9000);
    EXPECT_LE(second, first + 22000);

    // Due, but held back by a fight, the survey map or the pause menu.
    game.capture.frozenClock = second + 5000;
    game.world.battle.emplace();
    game.updateMusic();
    game.world.battle.reset();
    game.world.onWorldMap = true;
    game.updateMusic();
    game.world.onWorldMap = false;
    game.screen = Screen::Paused;
    game.updateMusic();
    EXPECT_EQ(game.audioDirection.nextAmbientSoundAt, second);
    game.screen = Screen::Playing;
    game.updateMusic();
    // The sound stayed due while held back. Its next gap counts from the clock at which it came,
    // second + 5000, not from the missed time.
    EXPECT_GE(game.audioDirection.nextAmbientSoundAt, second + 5000 + 9000);
    for (const SoundLogEntry& e : game.capture.soundLog) EXPECT_EQ(e.id.find("gull"), std::string::npos);
}

}  // namespace
}  // namespace qm::game
