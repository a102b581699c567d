// What presenting an event list leaves in the session: the reader, banners, flashes, the sound log, screens,
// the lock minigame, the message log and the records the world drawing reads.
#include <gtest/gtest.h>

#include "app/session/feedback.h"
#include "app/session/game.h"
#include "rules/character_rules.h"
#include "tests/app/app_test_support.h"

namespace qm::game {
namespace {

// Builds a game whose clock stands at 5000 ms, so each start time checked below can be an exact
// number. The frozen clock also lets the reader and the flash work, which the tests show by
// leaving it out. The scripted flag makes cinematics log and skip instead of taking over the
// screen.
Game frozenGame() {
    Game game = test::makeGame();
    game.capture.frozenClock = 5000;
    game.scripted = true;
    return game;
}

// Events carry entity ids as signed numbers while the player record is cast here, so tests can put
// the result straight into an event. The at() call throws if the world has no player.
int32_t localEntity(const Game& game) { return static_cast<int32_t>(game.world.players.at(0).entity); }

TEST(EventPresentation, LongNarrationOpensTheReader) {
    Game game = frozenGame();
    // The lengths sit on both sides of the reader's limit: 59 characters stay out, 60 go in.
    const std::string a(59, 'a'), b(60, 'b'), c(200, 'c');
    game.presentEvents({ev::Narration{a}, ev::Narration{b}, ev::Narration{c}});
    ASSERT_TRUE(game.popups.readerDoc);
    EXPECT_EQ(game.popups.readerDoc->title, "Noted");
    // Long narrations of one batch share one document, in event order and parted by a blank line.
    EXPECT_EQ(game.popups.readerDoc->text, b + "\n\n" + c);
    // Every narration still reaches the log.
    ASSERT_EQ(game.messageLog.size(), 3u);
    EXPECT_EQ(game.messageLog[0], a);

    // With a map change in the batch and the reader open under another title, the map's name leads.
    game.presentEvents({ev::MapChanged{"", "yard", "start"}, ev::Narration{c}});
    // The new text is added to the open document instead of replacing it, so what the player has
    // not yet read is kept.
    EXPECT_EQ(game.popups.readerDoc->text, b + "\n\n" + c + "\n\nThe Yard: " + c);
    // Without a save folder or a frozen clock, nothing opens.
    Game live = test::makeGame();
    live.presentEvents({ev::Narration{c}});
    EXPECT_FALSE(live.popups.readerDoc);
}

TEST(EventPresentation, BannersForStandingChanges) {
    Game game = frozenGame();
    FactionDef guild;
    guild.id = "guild";
    guild.name = "The Guild";
    guild.description = "They keep the books.";
    guild.startingReputation = 0;
    game.content.factions["guild"] = guild;
    ReputationTier cold, warm;
    cold.name = "Cold";
    cold.min = -100;
    warm.name = "Warm";
    warm.min = 10;
    // The tier comes from the value after the change: 15 is at least 10, so the banner says Warm
    // and not Cold.
    game.content.config.reputation = {cold, warm};

    game.presentEvents({ev::ReputationChanged{"guild", 0, 15}, ev::ReputationChanged{"guild", 15, 15},
                        ev::ApprovalChanged{"mara", "", 4, 1, ""}});
    ASSERT_EQ(game.banners.size(), 2u);  // before = after gives none
    const Banner& rep = game.banners[0];
    EXPECT_EQ(rep.text, "THE GUILD liked that. +15. Now Warm. They keep the books.");
    // Weights decide which banner is dropped when too many wait. The faction's change of 15 weighs
    // 65 and the approval change of 3 weighs 3, so the faction banner would outlast the other.
    EXPECT_EQ(rep.weight, 65);
    EXPECT_EQ(rep.color, (Color{0xFF78DC96u}));
    EXPECT_EQ(game.banners[1].text, "MARA didn't like that. -3.");
    EXPECT_EQ(game.banners[1].weight, 3);
    EXPECT_EQ(game.banners[1].color, (Color{0xFF556EEBu}));
}

TEST(EventPresentation, BannerUpkeepDropsTheLightestWaiting) {
    std::vector<Banner> banners;
    banners.push_back({"shown", Color{}, 100, 1});
    // A time of 0 marks a banner as still waiting, while the 100 above marks one already on
    // screen. With the shown one this makes seven, one more than is kept.
    for (int32_t w : {5, 2, 9, 2, 7, 3}) banners.push_back({"w" + std::to_string(w), Color{}, 0, w});
    keepBannersInOrder(banners);
    std::vector<std::string> texts;
    for (const Banner& b : banners) texts.push_back(b.text);
    // Seven held: the earlier of the two lightest waiting goes; the shown one keeps its place.
    EXPECT_EQ(texts, (std::vector<std::string>{"shown", "w9", "w7", "w5", "w3", "w2"}));
    std::vector<Banner> allShown;
    for (int i = 0; i < 7; ++i) allShown.push_back({std::to_string(i), Color{}, 10, i});
    keepBannersInOrder(allShown);
    EXPECT_EQ(allShown.front().text, "1");  // none waiting: the first goes
}

TEST(EventPresentation, FlashSoundAndCinematicInAScriptedRun) {
    Game game = frozenGame();
    test::LogCapture log;
    game.presentEvents({ev::Flash{"plain.red", 0}, ev::Sound{"door"}});
    // A flash that asks for 0 ms is raised to 1, so that it still counts as a flash.
    EXPECT_EQ(game.presentation.screenFlash.durationMs, 1);
    EXPECT_EQ(game.presentation.screenFlash.startMs, 5000u);
    EXPECT_TRUE(log.has("sound door"));
    ASSERT_EQ(game.capture.soundLog.size(), 1u);
    // The captured sound carries the frozen time and an "sfx:" prefix, while the log line above
    // has the bare id. Each record ends with a newline, so the text holds one JSON object per
    // line.
    EXPECT_EQ(game.capturedSoundsJsonl(), "{\"ms\":5000,\"id\":\"sfx:door\",\"volume\":1.000000}\n");

    Cinematic film;
    film.id = "dawn";
    film.cards.resize(2);
    Cinematic empty;
    empty.id = "blank";
    game.content.config.cinematics = {film, empty};
    // One batch covers a film with cards, one without and an id that is not configured. None of
    // them may leave the playing screen.
    game.presentEvents({ev::Cinematic{"dawn"}, ev::Cinematic{"blank"}, ev::Cinematic{"missing"}});
    EXPECT_EQ(game.screen, Screen::Playing);
    EXPECT_TRUE(log.has("cinematic dawn (2 cards, skipped in a scripted run)"));
    EXPECT_TRUE(log.has("cinematic blank (0 cards, skipped in a scripted run)"));
    // This flag lifts the skip for scripted runs, so the checks that follow reach the code that
    // really starts a film.
    game.capture.introCapture = true;
    game.presentEvents({ev::Cinematic{"blank"}});
    EXPECT_EQ(game.screen, Screen::Playing);  // no cards: never plays
    game.presentEvents({ev::Cinematic{"dawn"}});
    EXPECT_EQ(game.screen, Screen::Intro);
    // The index points into the configured cinematics, where "dawn" comes first.
    EXPECT_EQ(game.intro.cinematicIndex, 0);

    // A scripted run without a frozen clock skips the flash.
    Game plain = test::makeGame();
    plain.scripted = true;
    plain.presentEvents({ev::Flash{"plain.red", 300}});
    // The duration keeps its starting 0 although the event asked for 300 ms. This game is scripted
    // like the first one, so the missing frozen clock makes the difference.
    EXPECT_EQ(plain.presentation.screenFlash.durationMs, 0);
    EXPECT_TRUE(log.has("flash plain.red (skipped in a scripted run)"));
}

TEST(EventPresentation, EndingWaitsForTheLocalTalk) {
    Game game = frozenGame();
    game.content.config.ending.resize(3);
    // The middle slide needs a variable of at least 5 that nothing sets, so the slides chosen are
    // 0 and 2. The other two have no condition and are taken.
    game.content.config.ending[1].when.var = "never_set";
    game.content.config.ending[1].when.gte = 5;
    // An open conversation holds the ending back: the slides are chosen at once, but the screen
    // stays as it is and only the pending flag is set.
    game.world.conversation = Conversation{};
    game.presentEvents({ev::EndingReached{}});
    EXPECT_TRUE(game.ending.endingPending);
    EXPECT_EQ(game.screen, Screen::Playing);
    EXPECT_EQ(game.ending.endingSlides, (std::vector<size_t>{0, 2}));
    game.world.conversation.reset();
    // The flag is cleared by hand so that the second event starts from a clean state and has to
    // switch the screen itself.
    game.ending.endingPending = false;
    game.presentEvents({ev::EndingReached{}});
    EXPECT_EQ(game.screen, Screen::TheEnd);
}

TEST(EventPresentation, LockAttemptStartsTheLockMinigame) {
    Game game = frozenGame();
    // This pointer leads into the world's entity list and is read again after the events are
    // presented, so nothing may be added to that list in between.
    Entity* me = game.world.findEntity(static_cast<uint32_t>(localEntity(game)));
    ASSERT_NE(me, nullptr);
    StatDef picking;
    picking.id = "picking";
    picking.name = "Picking";
    // The skill names the kind of minigame, and the words configured below are found by the same
    // kind.
    picking.minigame = "pick";
    game.content.stats.skills.push_back(picking);
    MinigameWords words;
    words.kind = "pick";
    words.done = "Click.";
    game.content.config.jobText = {words};
    // The sheet is optional and must exist before a skill can be added to it.
    if (!me->sheet) me->sheet = CharacterSheet{};
    me->sheet->skills.push_back({"picking", 30});
    game.presentEvents({ev::LockPickOffered{localEntity(game), "gate", "picking", 45}});
    ASSERT_TRUE(game.popups.task.minigame);
    EXPECT_EQ(game.popups.task.minigame->title, "The lock (Picking 45)");
    EXPECT_EQ(game.popups.task.minigame->kind, "pick");
    // The modifier is the effective skill minus the lock's difficulty. An effective skill of
    // exactly 30 against 45 would give -15, but the test asks the rules for the value because it
    // need not equal the 30 points on the sheet.
    EXPECT_EQ(game.popups.task.minigame->skillModifier, effectiveSkill(game.content, *me->sheet, "picking") - 45);
    EXPECT_EQ(game.popups.task.minigame->holdSeconds, 3);
    EXPECT_EQ(game.popups.task.minigame->words.done, "Click.");
    EXPECT_EQ(game.popups.task.taskObject, "gate");
    EXPECT_TRUE(game.popups.task.lockPick);
    EXPECT_EQ(game.popups.task.pendingChoice, -1);
    // A running minigame is never replaced; another entity's attempt starts none.
    game.presentEvents({ev::LockPickOffered{localEntity(game), "door", "picking", 10}});
    EXPECT_EQ(game.popups.task.taskObject, "gate");
}

TEST(EventPresentation, FightCaptionsTurnsAndBubbles) {
    Game game = frozenGame();
    const int32_t me = localEntity(game);
    // Both panels and the rangefinder are set beforehand so that the start of the fight has
    // something to close.
    game.panels.inventoryOpen = game.panels.journalOpen = true;
    game.popups.rangefinderTarget = 7;
    game.presentEvents({ev::FightStarted{}, ev::TurnStarted{me, 6}, ev::Bark{12, "Oi!"}});
    // The turn event comes after the start of the fight in the same batch, yet the caption stays
    // "COMBAT". The turn is still recorded through its time.
    EXPECT_EQ(game.turnBanner.caption, "COMBAT");
    EXPECT_EQ(game.turnBanner.yourTurnTime, 5000u);
    EXPECT_FALSE(game.panels.inventoryOpen || game.panels.journalOpen);
    EXPECT_EQ(game.popups.rangefinderTarget, 0);
    EXPECT_EQ(game.presentation.speechBubbles.at(12).text, "Oi!");
    // With the caption emptied first, any text written by a fight that ends with false would show
    // up.
    game.turnBanner.caption.clear();
    game.presentEvents({ev::FightOver{false}, ev::Died{12, 0}});
    EXPECT_EQ(game.turnBanner.caption, "");
    // Bubbles are kept by entity id, and a death removes the speaker's. The log line shows that id
    // 12 belongs to no known entity, so the removal does not depend on finding one.
    EXPECT_EQ(game.presentation.speechBubbles.count(12), 0u);
    EXPECT_EQ(game.messageLog.back(), "Someone is dead.");
}

TEST(EventPresentation, MapChangesEncountersJobsAndLevels) {
    Game game = frozenGame();
    const int32_t me = localEntity(game);
    // An encounter is only marked as pending here. The next map change turns it into a running
    // one, and the map change after that ends it.
    game.presentEvents({ev::ContainerToggled{"chest", true}, ev::Bark{5, "Hm."}, ev::Encounter{"wolves", "Wolves."}});
    EXPECT_EQ(game.popups.openContainer, "chest");
    EXPECT_TRUE(game.encounterPending);
    // Empty records are enough, since the test asks only whether the map change clears the lists.
    game.presentation.particles.push_back({});
    game.presentation.floatingTexts.push_back({});
    game.presentEvents({ev::MapChanged{"", "yard", "start"}});
    EXPECT_TRUE(game.inEncounter && !game.encounterPending);
    EXPECT_TRUE(game.popups.openContainer.empty() && game.presentation.speechBubbles.empty() && game.presentation.particles.empty() &&
                game.presentation.floatingTexts.empty());
    // Going from the yard to the yard counts as a map change too, so reloading the same map also
    // ends the encounter.
    game.presentEvents({ev::MapChanged{"yard", "yard", "start"}});
    EXPECT_FALSE(game.inEncounter);

    // Only a job handed to this machine's character is remembered, not one this machine handed out.
    game.presentEvents({ev::TaskAssigned{me, 77, "well"}});
    EXPECT_EQ(game.popups.task.assignedToMe, "");
    game.presentEvents({ev::TaskAssigned{77, me, "well"}});
    EXPECT_EQ(game.popups.task.assignedToMe, "well");
    game.presentEvents({ev::TaskWorked{me, "well"}});
    EXPECT_EQ(game.popups.task.assignedToMe, "");

    Entity* self = game.world.findEntity(static_cast<uint32_t>(me));
    if (!self->sheet) self->sheet = CharacterSheet{};
    // The notice takes its perk flag from the picks waiting on the sheet, not from the event.
    self->sheet->perkPicks = 1;
    // The second event belongs to an entity that is not the local one. If it were accepted, the
    // notice would show level 9 instead of 4.
    game.presentEvents({ev::LevelUp{me, 4, 1, 0}, ev::LevelUp{4242, 9, 0, 0}});
    ASSERT_TRUE(game.popups.levelUpNotice);
    EXPECT_EQ(game.popups.levelUpNotice->level, 4);
    EXPECT_TRUE(game.popups.levelUpNotice->perkWaiting);
    EXPECT_EQ(game.popups.levelUpNotice->shownAtMs, 5000u);
    EXPECT_TRUE(game.popups.levelUpPending);
}

TEST(EventPresentation, TheMessageLogKeepsTwenty) {
    Game game = test::makeGame();
    std::vector<SimEvent> events;
    // Numbered texts show which end of the log loses a line: with 21 lines and room for 20, "1" is
    // dropped and "2" becomes the oldest.
    for (int i = 1; i <= 21; ++i) events.push_back(ev::Narration{std::to_string(i)});
    game.presentEvents(events);
    ASSERT_EQ(game.messageLog.size(), 20u);
    EXPECT_EQ(game.messageLog.front(), "2");
    EXPECT_EQ(game.messageLog.back(), "21");
}

}  // namespace
}  // namespace qm::game
