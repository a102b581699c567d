/*
 * Drives a real game session with made-up SDL events and direct calls, then checks the state they
 * leave in its public fields. Key, wheel and most mouse tests go through handleEvent, while
 * Escape, typed text, hovering and some clicks call the game's own methods. The tests pin down who
 * gets an input first: a key capture, an open chat line or panel, the current screen or the world.
 * Each test starts from a newly made game, so fields set in one never reach another.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>

#include "app_test_support.h"
#include "net/session.h"
#include "tests/render/canvas_fixture.h"

using qm::game::Game;
using qm::game::KeyAction;
using qm::game::Screen;

namespace {

// A key press, or a release when `press` is false. It carries no text: typed characters arrive
// through textInput, as a separate event does in SDL.
SDL_Event key(SDL_Keycode code, bool press = true, uint16_t mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = press ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    return e;
}

// A positive amount is a scroll away from the user, a negative one towards them.
SDL_Event wheel(int32_t y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    return e;
}

// CanvasTest supplies the canvas that handleEvent needs. The game runs the small "home" test
// adventure with one player.
class Input : public qm::test::CanvasTest {
protected:
    void send(const SDL_Event& e) { game.handleEvent(e, *canvas); }
    Game game = qm::test::makeGame();
};

// Opens everything at once, then presses Escape once per rung. A press must close its own rung and
// leave the next one open.
TEST_F(Input, TheEscapeLadderClosesOneThingAtATimeInItsOrder) {
    // A number of 0 or more is the action waiting for its new key; -1 means no capture is running.
    game.settingsScreen.keyCapture = 2;
    game.panels.chatOpen = true;
    game.chatText = "hello";
    game.panels.historyOpen = true;
    game.panels.dayPapersOpen = true;
    game.popups.task.taskToConfirm = "mend the net";
    game.popups.readerDoc = qm::game::ReaderDoc{"Notice", "text"};
    game.panels.reportOpen = true;
    game.reportNote = "note";
    game.popups.openContainer = "chest";
    game.panels.perkChooserOpen = true;
    game.panels.inventoryOpen = game.panels.journalOpen = game.panels.booksOpen = true;
    game.popups.rangefinderTarget = 7;
    game.popups.levelUpNotice = qm::game::LevelUpNotice{3, true, 0};
    // Compared after the first press to show that Escape cancels the capture and is not stored as
    // the new key.
    const qm::game::Settings before = game.settings;

    // The order of this list is the expected closing order, so a new rung must be put in at its
    // place. The checks hold references and read the game as it is when called.
    const std::vector<std::pair<const char*, std::function<bool()>>> closed{
        {"key capture", [&] { return game.settingsScreen.keyCapture == -1 && game.settings == before; }},
        {"chat line", [&] { return !game.panels.chatOpen && game.chatText.empty(); }},
        {"talk history", [&] { return !game.panels.historyOpen; }},
        {"day's papers", [&] { return !game.panels.dayPapersOpen; }},
        {"task overlay", [&] { return game.popups.task.taskToConfirm.empty(); }},
        {"reader popup", [&] { return !game.popups.readerDoc; }},
        {"field report", [&] { return !game.panels.reportOpen && game.reportNote.empty(); }},
        {"container", [&] { return game.popups.openContainer.empty(); }},
        {"perk chooser", [&] { return !game.panels.perkChooserOpen; }},
        {"panels", [&] {
             // Three panels and the rangefinder target share one rung, so a single press clears
             // the four together.
             return !game.panels.inventoryOpen && !game.panels.journalOpen && !game.panels.booksOpen && game.popups.rangefinderTarget == 0;
         }},
    };
    for (size_t i = 0; i < closed.size(); ++i) {
        ASSERT_TRUE(game.handleEscape()) << closed[i].first;
        EXPECT_TRUE(closed[i].second()) << closed[i].first << " should be closed";
        // Looking one rung ahead is enough. If the chat's press also closed the day's papers, this
        // check would still pass for the history but fail one round later, when the papers are
        // next.
        if (i + 1 < closed.size()) {
            EXPECT_FALSE(closed[i + 1].second()) << closed[i + 1].first << " closed too early";
        }
    }
    // False means the press found nothing to close. The screen is still Playing afterwards, so
    // handleEscape does not pause the game by itself.
    EXPECT_FALSE(game.handleEscape()) << "nothing left open";
    EXPECT_EQ(game.screen, Screen::Playing);
    EXPECT_TRUE(game.popups.levelUpNotice) << "the level-up notice is no rung of the ladder";
}

TEST_F(Input, EscapeOnEachScreen) {
    struct Case {
        Screen screen;
        bool fromMenu;  // achievements opened from the main menu
        // The expected return value. It can be true with the screen unchanged: The End and
        // character creation use up the press and stay where they are.
        bool handled;
        Screen after;
    };
    // The menu flag matters just for the two Achievements rows, where it decides between the main
    // menu and the pause screen.
    const Case cases[] = {
        {Screen::Credits, true, true, Screen::MainMenu},
        {Screen::Splash, true, true, Screen::MainMenu},
        {Screen::TheEnd, true, true, Screen::TheEnd},
        {Screen::CharacterCreation, true, true, Screen::CharacterCreation},
        {Screen::Achievements, true, true, Screen::MainMenu},
        {Screen::Achievements, false, true, Screen::Paused},
        {Screen::Settings, true, true, Screen::Paused},  // settingsReturn set below
        {Screen::MainMenu, true, false, Screen::MainMenu},
        {Screen::Paused, true, false, Screen::Paused},
    };
    // The call may change the screen, so each row sets its full starting state again.
    for (const Case& c : cases) {
        game.screen = c.screen;
        game.achievementsScreen.achievementsFromMenu = c.fromMenu;
        game.settingsScreen.settingsReturn = Screen::Paused;
        EXPECT_EQ(game.handleEscape(), c.handled) << static_cast<int>(c.screen);
        EXPECT_EQ(game.screen, c.after) << static_cast<int>(c.screen);
    }
    // On the main menu the adventures list closes first; the pause toggle leaves the menu alone.
    game.screen = Screen::MainMenu;
    game.panels.adventuresOpen = true;
    // The same screen returned false in the table above; the open list is what makes the press
    // count here.
    EXPECT_TRUE(game.handleEscape());
    EXPECT_FALSE(game.panels.adventuresOpen);
    game.togglePause();
    EXPECT_EQ(game.screen, Screen::MainMenu);
    game.screen = Screen::Playing;
    // A leftover message and a half-given confirmation, set so that the next toggle can be seen to
    // clear both on entering the pause screen.
    game.menuMessage = "Saved.";
    game.menus.pauseConfirm = true;
    game.togglePause();
    EXPECT_EQ(game.screen, Screen::Paused);
    EXPECT_TRUE(game.menuMessage.empty());
    EXPECT_FALSE(game.menus.pauseConfirm);
    game.togglePause();
    EXPECT_EQ(game.screen, Screen::Playing);
}

TEST_F(Input, TheOpeningIntroGoesOnToCharacterCreation) {
    game.screen = Screen::Intro;
    // The first-time flag must win over this return screen: the intro ends in character creation,
    // not on the main menu.
    game.introReturn = Screen::MainMenu;
    game.introFirst = true;
    game.creationName = "Old";
    EXPECT_TRUE(game.handleEscape());
    EXPECT_EQ(game.screen, Screen::CharacterCreation);
    EXPECT_TRUE(game.creationName.empty());
    EXPECT_FALSE(game.introFirst);

    // The flag is now off, so the return screen decides. Skipping also puts the cinematic index
    // back to -1 from the middle of a sequence.
    game.screen = Screen::Intro;
    game.introReturn = Screen::Paused;
    game.cinematicIndex = 2;
    EXPECT_TRUE(game.handleEscape());
    EXPECT_EQ(game.screen, Screen::Paused);
    EXPECT_EQ(game.cinematicIndex, -1);
}

TEST_F(Input, AKeyCaptureStoresTheNextKeyAndWritesTheSettings) {
    qm::test::TempDir dir;
    // Storing the key writes settings.json at once, so the save folder has to be a temporary one
    // before the key is sent.
    game.saveDir = dir.str();
    game.screen = Screen::Settings;
    // The capture holds the action's number, which tells the next key press what to bind.
    game.settingsScreen.keyCapture = static_cast<int32_t>(KeyAction::Journal);
    send(key(SDLK_F2));
    EXPECT_EQ(game.settingsScreen.keyCapture, -1);
    EXPECT_EQ(qm::game::keyForAction(game.settings, KeyAction::Journal), SDLK_F2);
    EXPECT_TRUE(game.settingsChanged);
    // Reads the file back to show that the new key reached the disk and not just the settings in
    // memory.
    const qm::game::Settings written = qm::game::loadSettings((dir.path / "settings.json").string());
    EXPECT_EQ(qm::game::keyForAction(written, KeyAction::Journal), SDLK_F2);
}

TEST_F(Input, OffThePlayingScreenOnlyDigitsAndTheShowLootKeyAct) {
    game.screen = Screen::MainMenu;
    // The text-input event arrives first, then the key press of the same key.
    game.textInput("1");
    // One press of the key acts twice: its text went into the join box and its key code now sets
    // the pending digit.
    send(key(SDLK_1));
    EXPECT_EQ(game.menus.joinText, "1");
    EXPECT_EQ(game.pendingDigit, 1);
    // Cleared by hand so that the keypad check can't pass or fail on the digit left from before.
    game.pendingDigit = 0;
    send(key(SDLK_KP_1));
    EXPECT_EQ(game.pendingDigit, 0) << "keypad digits are not digits";

    game.popups.showLoot = true;
    // If the release counted only in play, show-loot would stay on for a player who left the play
    // screen with Tab held down.
    send(key(SDLK_TAB, false));
    EXPECT_FALSE(game.popups.showLoot) << "a Tab release clears show-loot on any screen";

    // The steps add up as 1 - 1 + 1 = 1; summing the raw amounts would give 3.
    send(wheel(3));
    send(wheel(-1));
    send(wheel(1));
    EXPECT_EQ(game.pendingWheel, 1) << "one step per wheel event, whatever its amount";
}

TEST_F(Input, AnOpenChatLineSwallowsKeysButTextStillArrives) {
    game.panels.chatOpen = true;
    send(key(SDLK_3));
    EXPECT_EQ(game.pendingDigit, 0);
    // The control character at the end is dropped, while the digit that was swallowed as a key
    // still arrives as text.
    game.textInput("3 ok\x01");
    EXPECT_EQ(game.chatText, "3 ok");
    game.backspace();
    EXPECT_EQ(game.chatText, "3 o");
    // The chat line comes before the report note and the join box.
    game.panels.reportOpen = true;
    // With the report open and the main menu showing, all three text fields could take the letter,
    // so this shows which comes first.
    game.screen = Screen::MainMenu;
    game.textInput("k");
    EXPECT_EQ(game.chatText, "3 ok");
    EXPECT_TRUE(game.reportNote.empty());
    EXPECT_TRUE(game.menus.joinText.empty());
}

TEST_F(Input, TheHoverTileRoundsTowardsNegativeTilesAndIsNoneWhileBusy) {
    struct Case {
        qm::Vec2 point;
        qm::TilePos want;
    };
    // The expected tiles fit x = floor(px/64 + py/32) and y = floor(py/32 - px/64). For (63.9, 0)
    // that gives floor(0.998) = 0 and floor(-0.998) = -1. Cutting towards zero instead of flooring
    // would turn the -1 results into 0.
    const Case cases[] = {
        {{-1.0f, 0.0f}, {-1, 0}},
        {{0.0f, 0.0f}, {0, 0}},
        {{63.9f, 0.0f}, {0, -1}},
        {{0.0f, 32.0f}, {1, 1}},
        {{-0.5f, -0.5f}, {-1, -1}},
    };
    game.camera = {0.0f, 0.0f};
    for (const Case& c : cases) {
        // The first point is the pointer on the canvas, the second the one in the world. They
        // differ here to show that the tile comes from the second when it is given.
        game.updateHover({5.0f, 6.0f}, c.point);
        ASSERT_TRUE(game.hoveredTile);
        EXPECT_EQ(*game.hoveredTile, c.want) << c.point.x << "," << c.point.y;
    }
    game.camera = {-1.0f, 0.0f};
    // Canvas point (0, 0) plus the camera gives (-1, 0), the same world point as the first row and
    // so the same tile.
    game.updateHover({0.0f, 0.0f}, std::nullopt);
    EXPECT_EQ(*game.hoveredTile, (qm::TilePos{-1, 0})) << "the camera is added; the canvas point stands in";
    EXPECT_EQ(game.pendingClick.x, 0.0f);

    game.panels.inventoryOpen = true;
    // The world point lies on tile (0, 0), so the missing hover tile comes from the open panel and
    // not from the position.
    game.updateHover({12.0f, 13.0f}, qm::Vec2{0.0f, 0.0f});
    EXPECT_FALSE(game.hoveredTile);
    EXPECT_EQ(game.pendingClick.x, 12.0f) << "the pointer is followed while busy";
    EXPECT_EQ(game.pendingClick.y, 13.0f);
}

// Carries no position; a test that needs one fills in the button's x and y itself.
SDL_Event mouse(uint8_t button, bool press = true) {
    SDL_Event e{};
    e.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    return e;
}

// A bystander at the tile, alive and not hostile.
uint32_t addBystander(Game& game, const std::string& instance, qm::TilePos pos) {
    // The id grows with the list, so two bystanders added in turn differ. It is the id that is
    // returned because a later push_back may move the entities and leave a pointer dangling.
    qm::Entity e;
    e.id = 900 + static_cast<uint32_t>(game.world.entities.size());
    e.instance = instance;
    e.pos = pos;
    e.combat = qm::CombatState{};
    game.world.entities.push_back(e);
    return e.id;
}

// The world point at the middle of a tile, with the camera at the origin.
qm::Vec2 middleOf(qm::TilePos t) {
    // Tile (2, 1) gives (32, 64): 32 * (2 - 1) across and 16 * (2 + 1) + 16 down. The last 16
    // moves from the tile's top corner to its middle, well away from the edges where rounding
    // matters.
    return {32.0f * static_cast<float>(t.x - t.y), 16.0f * static_cast<float>(t.x + t.y) + 16.0f};
}

// The first click on a target asks and the second goes ahead. The id of the target asked about is
// kept in attackConfirm, with 0 for none.
TEST_F(Input, AttackingABystanderOutsideAFightAsksOnTheSameTargetTwice) {
    game.camera = {0.0f, 0.0f};
    game.cursorMode = qm::game::CursorMode::Attack;
    const uint32_t guard = addBystander(game, "guard", {2, 1});
    const uint32_t cook = addBystander(game, "cook", {3, 1});
    // With the camera at the origin a canvas point and its world point are the same, so one value
    // serves for both.
    const auto clickOn = [&](qm::TilePos t) { return game.clickWorld(middleOf(t), middleOf(t)); };

    clickOn({2, 1});
    EXPECT_EQ(game.attackConfirm, static_cast<int32_t>(guard));
    EXPECT_EQ(game.messageLog.back(), "Attack guard? Click again.");
    clickOn({3, 1});  // another target starts over
    EXPECT_EQ(game.attackConfirm, static_cast<int32_t>(cook));
    EXPECT_EQ(game.messageLog.back(), "Attack cook? Click again.");
    const size_t lines = game.messageLog.size();
    clickOn({3, 1});
    EXPECT_EQ(game.attackConfirm, 0);
    // What the attack itself logs is left open, even nothing at all. The test just rules out a new
    // line that repeats the question.
    EXPECT_TRUE(game.messageLog.size() == lines || game.messageLog.back() != "Attack cook? Click again.");

    // An empty tile is refused with a reason in the returned check; the next test covers how that
    // reason reaches the log.
    const qm::CommandCheck nobody = clickOn({5, 5});
    EXPECT_FALSE(nobody.ok);
    EXPECT_EQ(nobody.reason, "nobody to attack there");
}

TEST_F(Input, ARefusedLeftClickOnTheWorldSaysWhyOnTheLog) {
    // Clears the log before the click and returns a copy after it, so each comparison covers
    // exactly the lines of that one click.
    const auto leftClick = [&](int32_t x, int32_t y) {
        SDL_Event e = mouse(SDL_BUTTON_LEFT);
        e.button.x = x;
        e.button.y = y;
        game.messageLog.clear();
        send(e);
        return game.messageLog;
    };
    game.cursorMode = qm::game::CursorMode::Attack;
    EXPECT_EQ(leftClick(320, 60), std::vector<std::string>{"Can't: nobody to attack there."});
    game.panels.inventoryOpen = true;
    EXPECT_EQ(leftClick(320, 60), std::vector<std::string>{}) << "a click kept for the open panel is no refusal";
    game.panels.inventoryOpen = false;
    // The same click at the same spot now gives the game-over reason, so that check comes before
    // the search for a target.
    game.world.gameOver = true;
    EXPECT_EQ(leftClick(320, 60), std::vector<std::string>{"Can't: game over."});
}

TEST_F(Input, RightClicksEmptyTheHandThenLeavePlacementElseCycleTheCursor) {
    game.placementMode = true;
    // With an item in hand, leaving placement takes two right clicks: one drops the item, the next
    // ends the mode. Neither moves the cursor mode on.
    game.placementItem = "lantern";
    send(mouse(SDL_BUTTON_RIGHT));
    EXPECT_TRUE(game.placementMode);
    EXPECT_EQ(game.placementItem, "");
    send(mouse(SDL_BUTTON_RIGHT));
    EXPECT_FALSE(game.placementMode);
    EXPECT_EQ(game.cursorMode, qm::game::CursorMode::WalkAndUse);

    // Starts from walk and use, so the lines run look, attack, walk and use, each announcing the
    // mode just entered. Three clicks come back to the start.
    const char* lines[] = {"Look: click something to see what it is. (Right-click: attack.)",
                           "Attack: click anyone. (Right-click: walk and use.)", "Walk and use. (Right-click: look.)"};
    // A question still waiting for its second click. Changing the mode must drop it, or a later
    // click could attack without asking again.
    game.attackConfirm = 5;
    for (const char* line : lines) {
        send(mouse(SDL_BUTTON_RIGHT));
        EXPECT_EQ(game.messageLog.back(), line);
        EXPECT_EQ(game.attackConfirm, 0);
    }
    EXPECT_EQ(game.cursorMode, qm::game::CursorMode::WalkAndUse);
    // Busy: the panel has the mouse.
    game.panels.inventoryOpen = true;
    send(mouse(SDL_BUTTON_RIGHT));
    EXPECT_EQ(game.cursorMode, qm::game::CursorMode::WalkAndUse);
}

// The row with y = 330 hits the HUD strip; the others use y = 40, where a click in play with no
// panel open would go to the world.
TEST_F(Input, ClicksForTheInterfaceWaitForTheOverlayPass) {
    // Off the play screen, on the HUD strip, or while a panel is open: only the pending click is stored.
    const struct {
        Screen screen;
        bool inventory;
        float y;
    } cases[] = {{Screen::MainMenu, false, 40.0f}, {Screen::Playing, false, 330.0f}, {Screen::Playing, true, 40.0f}};
    for (const auto& c : cases) {
        game.screen = c.screen;
        game.panels.inventoryOpen = c.inventory;
        // Cleared for each row, or the first stored click would make the later rows pass.
        game.pendingClick.pending = false;
        const qm::CommandCheck check = game.clickWorld({100.0f, c.y}, std::nullopt);
        // A click kept for later counts as accepted, which is why an open panel puts no refusal in
        // the log.
        EXPECT_TRUE(check.ok);
        EXPECT_TRUE(game.pendingClick.pending) << static_cast<int>(c.screen) << c.y;
        EXPECT_EQ(game.pendingClick.y, c.y);
    }
}

TEST_F(Input, ReturnOpensTheChatInCoopAndTheOpenLineSwallowsPanelKeys) {
    send(key(SDLK_RETURN));
    EXPECT_FALSE(game.panels.chatOpen) << "solo: no chat";
    // The session is never started: its mere presence makes the game count as co-op. Keypad Enter
    // then works like Return, although keypad digits don't count as digits.
    game.hostSession = std::make_unique<qm::net::HostSession>();
    send(key(SDLK_KP_ENTER));
    EXPECT_TRUE(game.panels.chatOpen);
    send(key(SDLK_i));
    EXPECT_FALSE(game.panels.inventoryOpen);
    game.hostSession.reset();
}

TEST_F(Input, PanelKeysToggleTheirPanelsAndCloseTheOnesTheyShareTheScreenWith) {
    send(key(SDLK_i));
    EXPECT_TRUE(game.panels.inventoryOpen);
    // Opening one panel closes the one before it: papers replace the inventory, then the journal
    // replaces the papers. Pressing the open panel's own key closes it.
    send(key(SDLK_c));
    EXPECT_TRUE(game.panels.papersOpen);
    EXPECT_FALSE(game.panels.inventoryOpen);
    send(key(SDLK_j));
    EXPECT_TRUE(game.panels.journalOpen);
    EXPECT_FALSE(game.panels.papersOpen);
    send(key(SDLK_j));
    EXPECT_FALSE(game.panels.journalOpen);
    // A level-up with perk picks waiting turns the papers key into the perk chooser.
    game.popups.levelUpNotice = qm::game::LevelUpNotice{3, true, 0};
    // The key that opened the papers above now opens the chooser and uses up the notice, which
    // Escape leaves in place.
    send(key(SDLK_c));
    EXPECT_FALSE(game.panels.papersOpen);
    EXPECT_TRUE(game.panels.perkChooserOpen);
    EXPECT_FALSE(game.popups.levelUpNotice);
}

TEST_F(Input, MuteFlipsTheSettingAndSaysSo) {
    send(key(SDLK_m));
    EXPECT_TRUE(game.settings.muted);
    EXPECT_EQ(game.messageLog.back(), "Sound off. (M)");
    send(key(SDLK_m));
    EXPECT_FALSE(game.settings.muted);
    EXPECT_EQ(game.messageLog.back(), "Sound on.");
}

TEST_F(Input, TheReportKeyWorksOnAnyScreenAndReturnWritesTheReport) {
    qm::test::TempDir dir;
    game.saveDir = dir.str();
    game.screen = Screen::MainMenu;
    send(key(SDLK_F8));
    // The failure text shows the last log line, with a guard because back() on an empty log is
    // undefined.
    ASSERT_TRUE(game.panels.reportOpen) << (game.messageLog.empty() ? "" : game.messageLog.back());
    send(key(SDLK_i));
    EXPECT_FALSE(game.panels.inventoryOpen);
    send(key(SDLK_RETURN));
    ASSERT_FALSE(game.messageLog.empty());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the line open.
    EXPECT_EQ(game.messageLog.back().rfind("Report saved: ", 0), 0u) << game.messageLog.back();
}

}  // namespace

