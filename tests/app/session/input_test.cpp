/*
 * Feeds SDL events and direct input calls to a Game and checks what each one changes. The first
 * tests take single subjects: the order in which Escape closes things, key capture, text entry,
 * hovering, clicks and the keys that write files. The keytable part then covers keys broadly. It
 * sets up a context, reads the game into a map of names and texts, sends one event, reads again
 * and compares the difference with a listed outcome. SDL's clipboard is shared by the whole
 * process, so the table test empties it at the start and again after each event.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <cstdio>
#include <functional>
#include <map>

#include "tests/app/app_test_support.h"
#include "tests/content/non_files.h"
#include "net/session.h"
#include "sim/state_hash.h"
#include "tests/render/canvas_fixture.h"

using qm::game::Game;
using qm::game::KeyAction;
using qm::game::Screen;

namespace {

// Fills in only the type, the keycode and the modifiers. The scancode stays zero, so these events
// suit code that goes by the keycode.
SDL_Event key(SDL_Keycode code, bool press = true, uint16_t mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = press ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event wheel(int32_t y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    return e;
}

// googletest builds a new fixture for each test, so every test starts with its own game and
// canvas, and nothing opened in one test is still open in the next.
class Input : public qm::test::CanvasTest {
protected:
    void send(const SDL_Event& e) { game.handleEvent(e, *canvas); }
    Game game = qm::test::makeGame();
};

// Everything that Escape can close during play is opened at once, so the order in which things
// disappear is decided by handleEscape alone. The list of checks below is written in that order,
// one entry for each press.
TEST_F(Input, TheEscapeLadderClosesOneThingAtATimeInItsOrder) {
    // A capture is waiting for a key to bind. Escape must cancel it and not become the new
    // binding, which is why the settings are compared with the copy taken below.
    game.settingsScreen.keyCapture = 2;
    game.panels.chatOpen = true;
    game.sayLine.chatText = "hello";
    game.panels.historyOpen = true;
    game.panels.dayPapersOpen = true;
    game.popups.task.taskToConfirm = "mend the net";
    game.popups.readerDoc = qm::game::ReaderDoc{"Notice", "text"};
    game.panels.reportOpen = true;
    game.fieldReport.reportNote = "note";
    game.popups.openContainer = "chest";
    game.panels.perkChooserOpen = true;
    // These three panels and the rangefinder share the last rung: one Escape closes them all
    // together.
    game.panels.inventoryOpen = game.panels.journalOpen = game.panels.booksOpen = true;
    game.popups.rangefinderTarget = 7;
    game.popups.levelUpNotice = qm::game::LevelUpNotice{3, true, 0};
    const qm::game::Settings before = game.settings;

    // Each check covers a whole rung. Where a rung has text behind it, such as the chat line or
    // the report note, the text must be gone as well as the flag, or it would be there when the
    // line is opened again.
    const std::vector<std::pair<const char*, std::function<bool()>>> closed{
        {"key capture", [&] { return game.settingsScreen.keyCapture == -1 && game.settings == before; }},
        {"chat line", [&] { return !game.panels.chatOpen && game.sayLine.chatText.empty(); }},
        {"talk history", [&] { return !game.panels.historyOpen; }},
        {"day's papers", [&] { return !game.panels.dayPapersOpen; }},
        {"task overlay", [&] { return game.popups.task.taskToConfirm.empty(); }},
        {"reader popup", [&] { return !game.popups.readerDoc; }},
        {"field report", [&] { return !game.panels.reportOpen && game.fieldReport.reportNote.empty(); }},
        {"container", [&] { return game.popups.openContainer.empty(); }},
        {"perk chooser", [&] { return !game.panels.perkChooserOpen; }},
        {"panels", [&] {
             return !game.panels.inventoryOpen && !game.panels.journalOpen && !game.panels.booksOpen && game.popups.rangefinderTarget == 0;
         }},
    };
    for (size_t i = 0; i < closed.size(); ++i) {
        // The loop stops at the first press that finds nothing to close, since from there on each
        // check would be one rung off.
        ASSERT_TRUE(game.handleEscape()) << closed[i].first;
        EXPECT_TRUE(closed[i].second()) << closed[i].first << " should be closed";
        if (i + 1 < closed.size()) {
            // Looking one rung ahead shows that a press closed only its own rung. The last rung
            // has no successor, hence the index test around this.
            EXPECT_FALSE(closed[i + 1].second()) << closed[i + 1].first << " closed too early";
        }
    }
    // With nothing left to close, handleEscape returns false and leaves the screen as it is. It
    // does not open the pause menu itself; togglePause is a separate call.
    EXPECT_FALSE(game.handleEscape()) << "nothing left open";
    EXPECT_EQ(game.screen, Screen::Playing);
    EXPECT_TRUE(game.popups.levelUpNotice) << "the level-up notice is no rung of the ladder";
}

TEST_F(Input, EscapeOnEachScreen) {
    // handled is the return value and after is the screen that follows. The two are independent:
    // the end screen and character creation report the key as handled and yet stay where they are,
    // while the main menu and the pause screen stay and report it as not handled.
    struct Case {
        Screen screen;
        bool fromMenu;  // achievements opened from the main menu
        bool handled;
        Screen after;
    };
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
    for (const Case& c : cases) {
        // The same game runs through all the cases, so the screen and both return fields are set
        // again each time. Otherwise the outcome of one case would leak into the next.
        game.screen = c.screen;
        game.achievementsScreen.achievementsFromMenu = c.fromMenu;
        game.settingsScreen.settingsReturn = Screen::Paused;
        EXPECT_EQ(game.handleEscape(), c.handled) << static_cast<int>(c.screen);
        EXPECT_EQ(game.screen, c.after) << static_cast<int>(c.screen);
    }
    // On the main menu the adventures list closes first; the pause toggle leaves the menu alone.
    game.screen = Screen::MainMenu;
    // An open list takes the key on a screen that otherwise ignores Escape, so the call returns
    // true here where the table above expects false.
    game.panels.adventuresOpen = true;
    EXPECT_TRUE(game.handleEscape());
    EXPECT_FALSE(game.panels.adventuresOpen);
    game.togglePause();
    EXPECT_EQ(game.screen, Screen::MainMenu);
    game.screen = Screen::Playing;
    // A leftover message and a half-given confirmation are planted first. Opening the pause menu
    // has to clear both, or an old "Saved." and an armed question would greet the player.
    game.menus.menuMessage = "Saved.";
    game.menus.pauseConfirm = true;
    game.togglePause();
    EXPECT_EQ(game.screen, Screen::Paused);
    EXPECT_TRUE(game.menus.menuMessage.empty());
    EXPECT_FALSE(game.menus.pauseConfirm);
    game.togglePause();
    EXPECT_EQ(game.screen, Screen::Playing);
}

TEST_F(Input, TheOpeningIntroGoesOnToCharacterCreation) {
    game.screen = Screen::Intro;
    game.intro.introReturn = Screen::MainMenu;
    // introFirst outranks introReturn: although the return screen is the main menu, the intro
    // leads to character creation. The flag is spent on the way, and the old name is cleared so
    // that creation starts blank.
    game.intro.introFirst = true;
    game.creation.creationName = "Old";
    EXPECT_TRUE(game.handleEscape());
    EXPECT_EQ(game.screen, Screen::CharacterCreation);
    EXPECT_TRUE(game.creation.creationName.empty());
    EXPECT_FALSE(game.intro.introFirst);

    game.screen = Screen::Intro;
    game.intro.introReturn = Screen::Paused;
    // Without the first-time flag, the intro goes back to introReturn. The index also returns to
    // -1, so the cinematic that was showing does not count as still running.
    game.intro.cinematicIndex = 2;
    EXPECT_TRUE(game.handleEscape());
    EXPECT_EQ(game.screen, Screen::Paused);
    EXPECT_EQ(game.intro.cinematicIndex, -1);
}

TEST_F(Input, AKeyCaptureStoresTheNextKeyAndWritesTheSettings) {
    qm::test::TempDir dir;
    game.saveDir = dir.str();
    game.screen = Screen::Settings;
    // keyCapture holds the number of the action that waits for a key, and -1 when none does. The
    // next key press is stored under that action and puts the field back to -1.
    game.settingsScreen.keyCapture = static_cast<int32_t>(KeyAction::Journal);
    send(key(SDLK_F2));
    EXPECT_EQ(game.settingsScreen.keyCapture, -1);
    EXPECT_EQ(qm::game::keyForAction(game.settings, KeyAction::Journal), SDLK_F2);
    EXPECT_TRUE(game.settingsChanged);
    // The file is read back through loadSettings, which shows that the binding was written at the
    // moment of the key press and not just kept in memory.
    const qm::game::Settings written = qm::game::loadSettings((dir.path / "settings.json").string());
    EXPECT_EQ(qm::game::keyForAction(written, KeyAction::Journal), SDLK_F2);
}

TEST_F(Input, OffThePlayingScreenOnlyDigitsAndTheShowLootKeyAct) {
    game.screen = Screen::MainMenu;
    // The text-input event arrives first, then the key press of the same key.
    game.textInput("1");
    // One press of a digit key reaches the game by two routes. The text goes to the join box and
    // the key press becomes the pending digit, and neither route suppresses the other.
    send(key(SDLK_1));
    EXPECT_EQ(game.menus.joinText, "1");
    EXPECT_EQ(game.pointer.pendingDigit, 1);
    // Cleared by hand, so that the digit from the first press cannot be mistaken for one from the
    // keypad.
    game.pointer.pendingDigit = 0;
    send(key(SDLK_KP_1));
    EXPECT_EQ(game.pointer.pendingDigit, 0) << "keypad digits are not digits";

    game.popups.showLoot = true;
    // Only the release is sent. The flag was set directly above, as if Tab had been pressed
    // earlier, and has to clear even though the main menu is showing.
    send(key(SDLK_TAB, false));
    EXPECT_FALSE(game.popups.showLoot) << "a Tab release clears show-loot on any screen";

    // The three events count as +1, -1 and +1, which leaves 1. Adding up the raw amounts 3, -1 and
    // 1 would give 3.
    send(wheel(3));
    send(wheel(-1));
    send(wheel(1));
    EXPECT_EQ(game.pointer.pendingWheel, 1) << "one step per wheel event, whatever its amount";
}

TEST_F(Input, AnOpenChatLineSwallowsKeysButTextStillArrives) {
    game.panels.chatOpen = true;
    // Key presses and text are separate events. The press must not become a pending digit while a
    // line is being typed, but the text of the same key still has to reach the line.
    send(key(SDLK_3));
    EXPECT_EQ(game.pointer.pendingDigit, 0);
    // The trailing control character is dropped and the printable part is kept.
    game.textInput("3 ok\x01");
    EXPECT_EQ(game.sayLine.chatText, "3 ok");
    game.backspace();
    EXPECT_EQ(game.sayLine.chatText, "3 o");
    // The chat line comes before the report note and the join box.
    game.panels.reportOpen = true;
    game.screen = Screen::MainMenu;
    // The chat line, the report note and the join box could all take this text. The two checks on
    // the others show that a letter goes to one place only.
    game.textInput("k");
    EXPECT_EQ(game.sayLine.chatText, "3 ok");
    EXPECT_TRUE(game.fieldReport.reportNote.empty());
    EXPECT_TRUE(game.menus.joinText.empty());
}

TEST_F(Input, TheHoverTileRoundsTowardsNegativeTilesAndIsNoneWhileBusy) {
    struct Case {
        qm::Vec2 point;
        qm::TilePos want;
    };
    // The expected tiles fit x = floor((px / 32 + py / 16) / 2) and y = floor((py / 16 - px / 32)
    // / 2). For the point (63.9, 0) that gives floor(0.998) = 0 and floor(-0.998) = -1. Rounding
    // towards zero would put (-1, 0) on tile 0,0 instead of -1,0.
    const Case cases[] = {
        {{-1.0f, 0.0f}, {-1, 0}},
        {{0.0f, 0.0f}, {0, 0}},
        {{63.9f, 0.0f}, {0, -1}},
        {{0.0f, 32.0f}, {1, 1}},
        {{-0.5f, -0.5f}, {-1, -1}},
    };
    game.presentation.camera = {0.0f, 0.0f};
    for (const Case& c : cases) {
        // The canvas point and the world point differ on purpose. When a world point is given the
        // tile comes from it, and the canvas point serves only as the pointer position.
        game.updateHover({5.0f, 6.0f}, c.point);
        ASSERT_TRUE(game.hoveredTile);
        EXPECT_EQ(*game.hoveredTile, c.want) << c.point.x << "," << c.point.y;
    }
    // No world point is given now, so the canvas point (0, 0) plus the camera (-1, 0) gives (-1,
    // 0), the same point as in the first case and so the same tile.
    game.presentation.camera = {-1.0f, 0.0f};
    game.updateHover({0.0f, 0.0f}, std::nullopt);
    EXPECT_EQ(*game.hoveredTile, (qm::TilePos{-1, 0})) << "the camera is added; the canvas point stands in";
    EXPECT_EQ(game.pointer.pendingClick.x, 0.0f);

    game.panels.inventoryOpen = true;
    // A busy game must not keep an old tile lit, so the hover is emptied. The pointer position is
    // still updated, because the open panel needs it to know what the mouse is on.
    game.updateHover({12.0f, 13.0f}, qm::Vec2{0.0f, 0.0f});
    EXPECT_FALSE(game.hoveredTile);
    EXPECT_EQ(game.pointer.pendingClick.x, 12.0f) << "the pointer is followed while busy";
    EXPECT_EQ(game.pointer.pendingClick.y, 13.0f);
}

// The position stays at 0, 0 unless the caller sets it, as the left-click test does. Right clicks
// in these tests go by the button alone.
SDL_Event mouse(uint8_t button, bool press = true) {
    SDL_Event e{};
    e.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    return e;
}

// A bystander at the tile, alive and not hostile.
uint32_t addBystander(Game& game, const std::string& instance, qm::TilePos pos) {
    qm::Entity e;
    // The id grows with the number of entities, so two bystanders added one after the other
    // differ. They have no template, and the attack question therefore calls them by their
    // instance.
    e.id = 900 + static_cast<uint32_t>(game.world.entities.size());
    e.instance = instance;
    e.pos = pos;
    e.combat = qm::CombatState{};
    game.world.entities.push_back(e);
    return e.id;
}

// The world point at the middle of a tile, with the camera at the origin.
qm::Vec2 middleOf(qm::TilePos t) {
    // Undoes the tile rounding used for hovering. Tile {2, 1} has its top corner at (32, 48), and
    // the extra 16 goes half a tile down to the middle, (32, 64). A point in the middle cannot
    // slip to a neighbour through float rounding.
    return {32.0f * static_cast<float>(t.x - t.y), 16.0f * static_cast<float>(t.x + t.y) + 16.0f};
}

TEST_F(Input, AttackingABystanderOutsideAFightAsksOnTheSameTargetTwice) {
    game.presentation.camera = {0.0f, 0.0f};
    game.pointer.cursorMode = qm::game::CursorMode::Attack;
    const uint32_t guard = addBystander(game, "guard", {2, 1});
    const uint32_t cook = addBystander(game, "cook", {3, 1});
    // The camera is at the origin, so the canvas point and the world point are equal and one value
    // serves for both.
    const auto clickOn = [&](qm::TilePos t) { return game.clickWorld(middleOf(t), middleOf(t)); };

    clickOn({2, 1});
    // The first click only arms the confirmation, with the target's id as the thing to confirm. A
    // second click counts as a yes only when it falls on the same id.
    EXPECT_EQ(game.pointer.attackConfirm, static_cast<int32_t>(guard));
    EXPECT_EQ(game.messageLog.back(), "Attack guard? Click again.");
    clickOn({3, 1});  // another target starts over
    EXPECT_EQ(game.pointer.attackConfirm, static_cast<int32_t>(cook));
    EXPECT_EQ(game.messageLog.back(), "Attack cook? Click again.");
    const size_t lines = game.messageLog.size();
    clickOn({3, 1});
    EXPECT_EQ(game.pointer.attackConfirm, 0);
    // The confirming click may add lines of its own or none at all, so the test rules out just one
    // thing: that the question is asked a second time.
    EXPECT_TRUE(game.messageLog.size() == lines || game.messageLog.back() != "Attack cook? Click again.");

    // An empty tile gives a refusal with a reason, which the caller can show to the player.
    const qm::CommandCheck nobody = clickOn({5, 5});
    EXPECT_FALSE(nobody.ok);
    EXPECT_EQ(nobody.reason, "nobody to attack there");
}

TEST_F(Input, ARefusedLeftClickOnTheWorldSaysWhyOnTheLog) {
    const auto leftClick = [&](int32_t x, int32_t y) {
        SDL_Event e = mouse(SDL_BUTTON_LEFT);
        e.button.x = x;
        e.button.y = y;
        // The log is emptied before the click, so the returned copy holds just what this click
        // said. An empty result then means silence.
        game.messageLog.clear();
        send(e);
        return game.messageLog;
    };
    game.pointer.cursorMode = qm::game::CursorMode::Attack;
    EXPECT_EQ(leftClick(320, 60), std::vector<std::string>{"Can't: nobody to attack there."});
    game.panels.inventoryOpen = true;
    // The click waits for the panel and is reported as accepted, so the log stays empty. The same
    // click on the same point was refused a moment earlier, when no panel was open.
    EXPECT_EQ(leftClick(320, 60), std::vector<std::string>{}) << "a click kept for the open panel is no refusal";
    game.panels.inventoryOpen = false;
    // The end of the game is checked before the target: the same click in attack mode now names
    // that as its reason and no longer the empty tile.
    game.world.gameOver = true;
    EXPECT_EQ(leftClick(320, 60), std::vector<std::string>{"Can't: game over."});
}

TEST_F(Input, RightClicksEmptyTheHandThenLeavePlacementElseCycleTheCursor) {
    game.placement.placementMode = true;
    // With an item in hand, leaving takes two clicks: the first puts the item away and keeps the
    // mode, the second ends the mode. Neither one moves the cursor cycle, as the check on
    // cursorMode shows.
    game.placement.placementItem = "lantern";
    send(mouse(SDL_BUTTON_RIGHT));
    EXPECT_TRUE(game.placement.placementMode);
    EXPECT_EQ(game.placement.placementItem, "");
    send(mouse(SDL_BUTTON_RIGHT));
    EXPECT_FALSE(game.placement.placementMode);
    EXPECT_EQ(game.pointer.cursorMode, qm::game::CursorMode::WalkAndUse);

    // The lines are in the order in which the cursor goes round, starting from walk and use. Each
    // one also names what the next right click will do, so a change to the order has to change the
    // texts too.
    const char* lines[] = {"Look: click something to see what it is. (Right-click: attack.)",
                           "Attack: click anyone. (Right-click: walk and use.)", "Walk and use. (Right-click: look.)"};
    // A stale confirmation from attack mode must not survive a change of cursor. The first click
    // clears it, and the later ones must not set it again.
    game.pointer.attackConfirm = 5;
    for (const char* line : lines) {
        send(mouse(SDL_BUTTON_RIGHT));
        EXPECT_EQ(game.messageLog.back(), line);
        EXPECT_EQ(game.pointer.attackConfirm, 0);
    }
    EXPECT_EQ(game.pointer.cursorMode, qm::game::CursorMode::WalkAndUse);
    // Busy: the panel has the mouse.
    game.panels.inventoryOpen = true;
    // The cursor stands at walk and use before this click and after it, so a busy game ignored it.
    // Had it counted, the mode would now be look.
    send(mouse(SDL_BUTTON_RIGHT));
    EXPECT_EQ(game.pointer.cursorMode, qm::game::CursorMode::WalkAndUse);
}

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
        // Reset for each case, since a click left pending from the case before would make the
        // check pass without doing anything.
        game.pointer.pendingClick.pending = false;
        const qm::CommandCheck check = game.clickWorld({100.0f, c.y}, std::nullopt);
        // Storing a click for later counts as accepted. This is what keeps the log free of "Can't"
        // lines when the player clicks on panels and menus.
        EXPECT_TRUE(check.ok);
        EXPECT_TRUE(game.pointer.pendingClick.pending) << static_cast<int>(c.screen) << c.y;
        EXPECT_EQ(game.pointer.pendingClick.y, c.y);
    }
}

TEST_F(Input, ReturnOpensTheChatInCoopAndTheOpenLineSwallowsPanelKeys) {
    send(key(SDLK_RETURN));
    EXPECT_FALSE(game.panels.chatOpen) << "solo: no chat";
    // A host session makes the game co-op, which is what allows the chat. The keypad's Enter has
    // its own keycode and must do the same as Return.
    game.coop.hostSession = std::make_unique<qm::net::HostSession>();
    send(key(SDLK_KP_ENTER));
    EXPECT_TRUE(game.panels.chatOpen);
    // With the line open, this press belongs to the typing. Otherwise writing a word with an i in
    // it would open the inventory.
    send(key(SDLK_i));
    EXPECT_FALSE(game.panels.inventoryOpen);
    game.coop.hostSession.reset();
}

TEST_F(Input, PanelKeysToggleTheirPanelsAndCloseTheOnesTheyShareTheScreenWith) {
    send(key(SDLK_i));
    EXPECT_TRUE(game.panels.inventoryOpen);
    // Inventory, papers and journal use the same part of the screen, so opening one closes
    // whichever of the others is open. Only pressing a panel's own key again closes it without
    // opening another.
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
    send(key(SDLK_c));
    EXPECT_FALSE(game.panels.papersOpen);
    EXPECT_TRUE(game.panels.perkChooserOpen);
    EXPECT_FALSE(game.popups.levelUpNotice);
}

TEST_F(Input, MuteFlipsTheSettingAndSaysSo) {
    send(key(SDLK_m));
    // The setting is flipped, not set, so the second press brings the sound back and each
    // direction has its own log line.
    EXPECT_TRUE(game.settings.muted);
    EXPECT_EQ(game.messageLog.back(), "Sound off. (M)");
    send(key(SDLK_m));
    EXPECT_FALSE(game.settings.muted);
    EXPECT_EQ(game.messageLog.back(), "Sound on.");
}

// The quicksave key and the mute key (which writes the settings) come back at once when a pipe, a device or a
// folder stands at their temporary names, or where the session log goes: the quicksave says why it failed,
// the sound goes off for the session alone, and the old files stay as they were.
TEST_F(Input, KeysThatWriteComeBackAtOnceWhenNoRegularFileIsWhereTheyWrite) {
    for (const qm::test::NonFile kind : qm::test::kNonFiles) {
        qm::test::TempDir dir;
        game.saveDir = dir.str();
        const std::filesystem::path quicksave = dir.path / "quicksave.json";
        const std::filesystem::path settings = dir.path / "settings.json";
        // The old files get known contents, so that the comparison of their bytes at the end would
        // notice a write that was cut short or only half done.
        std::ofstream(quicksave, std::ios::binary) << "{\"old\": 1}";
        std::ofstream(settings, std::ios::binary) << "{\"master\": 40}";
        // The first two are the names a write goes to before it replaces the real file. The first
        // entry is also the path that the expected message quotes, so the order matters.
        const std::filesystem::path planted[] = {dir.path / "quicksave.json.tmp", dir.path / "settings.json.tmp",
                                                 dir.path / "reports" / "session_log.txt"};
        for (const std::filesystem::path& at : planted) ASSERT_TRUE(qm::test::plantNonFile(kind, at));
        const std::string said = "Can't save: can't write " + planted[0].string() + ": not a regular file";
        // The body reports through its return value: 1 when the quicksave line is wrong, 2 when
        // the sound did not go off, 0 when all is well. A negative code means that the time ran
        // out. The limit is needed because opening a pipe that nobody reads can block for good.
        const int code = qm::test::exitCodeWithin(std::chrono::seconds(1), [&] {
            game.sessionLog("map yard");
            send(key(SDLK_F5));
            if (game.messageLog.empty() || game.messageLog.back() != said) return 1;
            send(key(SDLK_m));
            return game.settings.muted ? 0 : 2;
        });
        EXPECT_EQ(code, 0) << qm::test::describe(kind) << (code < 0 ? ": a key never came back" : "");
        // Neither write got past its temporary name, so the real files keep the contents they had
        // before the keys were pressed.
        EXPECT_EQ(qm::test::fileBytes(quicksave), "{\"old\": 1}") << qm::test::describe(kind);
        EXPECT_EQ(qm::test::fileBytes(settings), "{\"master\": 40}") << qm::test::describe(kind);
        for (const std::filesystem::path& at : planted)
            EXPECT_TRUE(qm::test::nonFileIntact(kind, at)) << qm::test::describe(kind) << " at " << at;
    }
}

TEST_F(Input, TheReportKeyWorksOnAnyScreenAndReturnWritesTheReport) {
    qm::test::TempDir dir;
    game.saveDir = dir.str();
    game.screen = Screen::MainMenu;
    // The report dialog is open to the main menu as well as to play, unlike the panel keys. The
    // assertion prints the last log line, which tells why the dialog did not open.
    send(key(SDLK_F8));
    ASSERT_TRUE(game.panels.reportOpen) << (game.messageLog.empty() ? "" : game.messageLog.back());
    // While the dialog is open, letters belong to the note, so the inventory must stay closed.
    send(key(SDLK_i));
    EXPECT_FALSE(game.panels.inventoryOpen);
    send(key(SDLK_RETURN));
    ASSERT_FALSE(game.messageLog.empty());
    // rfind with position 0 tests for a prefix. The rest of the line depends on where the report
    // went, so it is not compared.
    EXPECT_EQ(game.messageLog.back().rfind("Report saved: ", 0), 0u) << game.messageLog.back();
}

// ---- Every key in every context, as the game answered before its keys became tables ----

namespace keytable {

using State = std::map<std::string, std::string>;

// Gives flags the same text form as the numbers, so the outcome table can write them as 0 and 1.
std::string onOff(bool b) { return b ? "1" : "0"; }

// What a key can change, read as text so that two readings compare and a change names itself.
State observe(const Game& g, const std::string& dir) {
    // A std::map keeps its names sorted, and this fixes the order in which changes are listed. The
    // expected texts follow it: log comes before muted, and muted before settingsChanged. A name
    // added here has to take its sorted place in each outcome where it changes.
    State s;
    const qm::game::OpenPanels& p = g.panels;
    const std::pair<const char*, bool> flags[] = {
        {"inventory", p.inventoryOpen}, {"papers", p.papersOpen},     {"perks", p.perkChooserOpen},
        {"journal", p.journalOpen},     {"directory", p.directoryOpen}, {"books", p.booksOpen},
        {"history", p.historyOpen},     {"dayPapers", p.dayPapersOpen}, {"chat", p.chatOpen},
        {"report", p.reportOpen},       {"adventures", p.adventuresOpen},
    };
    for (const auto& [name, open] : flags) s[name] = onOff(open);
    s["screen"] = std::to_string(static_cast<int>(g.screen));
    s["showLoot"] = onOff(g.popups.showLoot);
    s["digit"] = std::to_string(g.pointer.pendingDigit);
    s["wheel"] = std::to_string(g.pointer.pendingWheel);
    s["capture"] = std::to_string(g.settingsScreen.keyCapture);
    std::string keys;
    for (int32_t k : g.settings.keys) keys += std::to_string(k) + ",";
    s["keys"] = keys;
    s["muted"] = onOff(g.settings.muted);
    s["settingsChanged"] = onOff(g.settingsChanged);
    s["chatText"] = g.sayLine.chatText;
    s["reportNote"] = g.fieldReport.reportNote;
    // Only whether there is a folder is recorded, because its path differs from run to run.
    s["reportFolder"] = onOff(!g.fieldReport.reportFolder.empty());
    s["joinText"] = g.menus.joinText;
    s["menuMessage"] = g.menus.menuMessage;
    std::string last = g.messageLog.empty() ? "" : g.messageLog.back();
    if (last.rfind("Report saved: ", 0) == 0) last = "Report saved: ...";
    // Replaces the temporary folder wherever it occurs, so that messages with a path compare equal
    // on each run. The check for an empty name is needed, as find on an empty text succeeds again
    // and again and the loop would not end.
    for (size_t at = last.find(dir); !dir.empty() && at != std::string::npos; at = last.find(dir))
        last.replace(at, dir.size(), "<dir>");
    // The number of lines goes in front of the last one, so saying the same thing twice still
    // shows as a change.
    s["log"] = std::to_string(g.messageLog.size()) + " " + last;
    s["follow"] = onOff(g.surveyView.follow);
    s["scroll"] = std::to_string(static_cast<int>(g.surveyView.scrollX)) + "," +
                  std::to_string(static_cast<int>(g.surveyView.scrollY));
    // The mode and the item form one value. A right click while holding the lantern changes
    // 1lantern to 1, which the table writes as placing=1: the hand is empty but the mode is still
    // on.
    s["placing"] = onOff(g.placement.placementMode) + g.placement.placementItem;
    s["facing"] = std::to_string(static_cast<int>(g.placement.placementFacing));
    s["lineDone"] = onOff(g.talkPanel.typewriterDone != 0);
    s["levelUp"] = onOff(g.popups.levelUpNotice.has_value());
    s["cursor"] = std::to_string(static_cast<int>(g.pointer.cursorMode));
    s["leftDown"] = onOff(g.popups.task.leftButtonDown);
    // The hash stands for the whole simulated world. No listed outcome contains a world entry, so
    // a key that altered the simulation directly would fail its row.
    s["world"] = std::to_string(qm::stateHash(g.world));
    // Commands that wait in the host's queue are counted here, since they have not touched the
    // world yet. Ending the turn with Space shows up as sent=1 and nothing else.
    s["sent"] = std::to_string(g.coop.hostSession ? g.coop.hostSession->pending.size() : 0);
    s["label"] = g.pointer.actionLabel;
    return s;
}

// Lists the names whose value differs, with the new value. Both maps come from observe and hold
// the same names, which at() depends on, as it throws for a name it lacks. No change gives an
// empty text.
std::string changes(const State& before, const State& after) {
    std::string out;
    for (const auto& [name, value] : after)
        if (before.at(name) != value) out += (out.empty() ? "" : " ") + name + "=" + value;
    return out;
}

// A starting situation. setUp runs on a newly made game before the first reading, so what it
// changes itself does not count as an effect of the key.
struct Context {
    const char* name;
    std::function<void(Game&)> setUp;
};

struct Event {
    const char* name;
    SDL_Event event;
};

SDL_Event textEvent(const char* text) {
    SDL_Event e{};
    // SDL keeps the text in a fixed array inside the event. snprintf cuts a longer text to fit and
    // always ends it with a zero.
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    return e;
}

// Stands for the events that are not input. It has no row in the outcome table and so must change
// nothing in any context.
SDL_Event windowEvent() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    return e;
}

// Gives the local player a conversation of their own, with the current line either still being
// typed out or complete. The difference decides what Space and Return do: they finish a line that
// is still typing and change nothing observed once it is done.
void talk(Game& g, bool lineDone) {
    qm::Conversation c;
    c.player = g.coop.localPlayer;
    g.world.conversation = c;
    g.talkPanel.typewriterDone = lineDone ? 1 : 0;
}

// Writes the binding straight into the settings without going through key capture, so nothing is
// saved to disk and no change flag is raised.
void bind(Game& g, KeyAction action, SDL_Keycode code) { g.settings.keys[static_cast<size_t>(action)] = code; }

// Outcomes that are not listed are "nothing changed".
struct Outcome {
    // The context and event texts must match the names in the two lists letter for letter, since
    // they are what a row is looked up by. A misspelt row goes unused, and the change it meant to
    // describe then fails as unexpected.
    const char* context;
    const char* event;
    const char* changes;
};

}  // namespace keytable

TEST_F(Input, EveryKeyDoesInEveryContextWhatItDidBeforeKeysBecameTables) {
    using namespace keytable;
    const Context contexts[] = {
        {"play", [](Game&) {}},
        {"play, a panel open", [](Game& g) { g.panels.inventoryOpen = true; }},
        {"play, the line typing", [](Game& g) { talk(g, false); }},
        {"play, the line typed", [](Game& g) { talk(g, true); }},
        {"play, co-op", [](Game& g) { g.coop.hostSession = std::make_unique<qm::net::HostSession>(); }},
        {"play, co-op, my turn in a fight",
         [](Game& g) {
             g.coop.hostSession = std::make_unique<qm::net::HostSession>();
             qm::Battle battle;
             // The order holds one entity, the local player's, so it is their turn. This is what
             // lets Space send the end of the turn, and the fight is also why F5 answers with a
             // refusal.
             battle.order = {g.world.players.at(g.coop.localPlayer).entity};
             g.world.battle = battle;
         }},
        {"play, chat line",
         [](Game& g) {
             g.coop.hostSession = std::make_unique<qm::net::HostSession>();
             g.panels.chatOpen = true;
             // Return sends this text, which appears in the log as "P1: hi", and then closes and
             // empties the line. The panel keys, the digits and even F5 and F8 do nothing while it
             // is open.
             g.sayLine.chatText = "hi";
         }},
        {"play, report dialog",
         [](Game& g) {
             g.panels.reportOpen = true;
             g.fieldReport.reportNote = "a note";
         }},
        {"play, placing",
         [](Game& g) {
             // R only turns something while this mode is on; in the plain play context it has no
             // row. The right click empties the hand first, so the mode stays on.
             g.placement.placementMode = true;
             g.placement.placementItem = "lantern";
         }},
        {"play, world map", [](Game& g) { g.world.onWorldMap = true; }},
        {"play, directory and books",
         [](Game& g) {
             // The directory and the ledger exist only when the content provides them. These two
             // lines are what make N and B do anything; in the other contexts, bar the moved keys,
             // both are without effect during play.
             g.content.worldMap.directory = true;
             g.content.config.ledger.title = "Ledger";
         }},
        {"play, perks waiting", [](Game& g) { g.popups.levelUpNotice = qm::game::LevelUpNotice{3, true, 0}; }},
        {"play, keys moved",
         [](Game& g) {
             bind(g, KeyAction::Inventory, SDLK_F2);
             // The journal is put on a digit and mute on an arrow. Both lose: 1 still gives the
             // pending digit, and Left still scrolls the world map. Fixed keys thus come before
             // the movable ones here.
             bind(g, KeyAction::Journal, SDLK_1);
             bind(g, KeyAction::Mute, SDLK_LEFT);
             bind(g, KeyAction::EndTurn, SDLK_RETURN);
             bind(g, KeyAction::History, SDLK_i);
             g.world.onWorldMap = true;
         }},
        {"play, two actions on one key",
         [](Game& g) {
             // When two actions share a key, only one of them acts. J stays with the journal, M
             // with mute and C goes to show-loot in place of the papers. Their former keys F9 and
             // Tab are left without an action.
             bind(g, KeyAction::Map, SDLK_j);
             bind(g, KeyAction::Quickload, SDLK_m);
             bind(g, KeyAction::ShowLoot, SDLK_c);
         }},
        {"play, the directory's key on the journal's",
         [](Game& g) {
             // The directory is available this time, so both actions on J could really run, and
             // the journal still wins. N is now the ledger's key, but there is no ledger in this
             // content and it does nothing.
             g.content.worldMap.directory = true;
             bind(g, KeyAction::Map, SDLK_j);
             bind(g, KeyAction::Ledger, SDLK_n);
         }},
        {"play, the line typing, the history on Space",
         [](Game& g) {
             // Finishing the line that is being typed comes before any movable key, so Space
             // completes the line and the history stays closed.
             bind(g, KeyAction::History, SDLK_SPACE);
             talk(g, false);
         }},
        {"main menu", [](Game& g) { g.screen = Screen::MainMenu; }},
        {"main menu, a word on the clipboard",
         [](Game& g) {
             g.screen = Screen::MainMenu;
             // Ctrl+V pastes this word into the join box, while V without Ctrl does nothing. It is
             // set again for each event, because the loop clears the clipboard after each one.
             SDL_SetClipboardText("hello");
         }},
        {"main menu, chat line",
         [](Game& g) {
             g.screen = Screen::MainMenu;
             // There is nothing typed here, so Return just closes the line: no message is logged,
             // unlike in the chat context above.
             g.panels.chatOpen = true;
         }},
        {"paused while placing",
         [](Game& g) {
             g.screen = Screen::Paused;
             g.placement.placementMode = true;
             // Rotate is on a digit, and here the movable key wins: 3 turns the item and leaves no
             // pending digit. It also works on the pause screen, as long as placing is on. With no
             // item in hand, the right click ends the mode at once.
             bind(g, KeyAction::Rotate, SDLK_3);
         }},
        {"character creation", [](Game& g) { g.screen = Screen::CharacterCreation; }},
        {"settings", [](Game& g) { g.screen = Screen::Settings; }},
        {"settings, key capture",
         [](Game& g) {
             g.screen = Screen::Settings;
             // While a capture waits, any key press is stored, even F8, Tab or Return, and has
             // none of its usual effects. Releases are not captured. The journal is the third
             // action, so its keycode lands in the third place, as with 105 for I.
             g.settingsScreen.keyCapture = static_cast<int32_t>(KeyAction::Journal);
         }},
        {"settings, key capture past the rows",
         [](Game& g) {
             g.screen = Screen::Settings;
             // The settings have 13 places, so 40 points past the end. The capture ends and the
             // settings count as changed, but no place is written, which the unchanged key list
             // confirms.
             g.settingsScreen.keyCapture = 40;
         }},
    };
    // Each event is sent alone to a new game. Some are here to show that they do nothing during
    // play: 0 and the keypad's 1 give no pending digit, and X has no action. The text event
    // changes nothing in any context, because typed text comes in through textInput and not
    // through handleEvent.
    const Event events[] = {
        {"I", key(SDLK_i)},
        {"I up", key(SDLK_i, false)},
        {"C", key(SDLK_c)},
        {"J", key(SDLK_j)},
        {"N", key(SDLK_n)},
        {"B", key(SDLK_b)},
        {"H", key(SDLK_h)},
        {"Space", key(SDLK_SPACE)},
        {"F5", key(SDLK_F5)},
        {"F9", key(SDLK_F9)},
        {"F8", key(SDLK_F8)},
        {"M", key(SDLK_m)},
        {"R", key(SDLK_r)},
        {"Tab", key(SDLK_TAB)},
        {"Tab up", key(SDLK_TAB, false)},
        {"Return", key(SDLK_RETURN)},
        {"Keypad Enter", key(SDLK_KP_ENTER)},
        {"1", key(SDLK_1)},
        {"3", key(SDLK_3)},
        {"9", key(SDLK_9)},
        {"0", key(SDLK_0)},
        {"Keypad 1", key(SDLK_KP_1)},
        {"Left", key(SDLK_LEFT)},
        {"Right", key(SDLK_RIGHT)},
        {"Up", key(SDLK_UP)},
        {"Down", key(SDLK_DOWN)},
        {"Ctrl+V", key(SDLK_v, true, KMOD_LCTRL)},
        {"V", key(SDLK_v)},
        {"X", key(SDLK_x)},
        {"F2", key(SDLK_F2)},
        {"Backspace", key(SDLK_BACKSPACE)},
        {"wheel up", wheel(2)},
        {"right click", mouse(SDL_BUTTON_RIGHT)},
        {"left up", mouse(SDL_BUTTON_LEFT, false)},
        {"text", textEvent("a")},
        {"window", windowEvent()},
    };
    // One row for each combination that changes something, with the changes in the sorted order
    // that observe gives. Large key numbers are SDL's codes for keys without a character: the
    // scancode with bit 30 set, so F5, scancode 62, is 1073741824 + 62 = 1073741886.
    const std::vector<Outcome> today{
        {"play", "I", "inventory=1"},
        {"play", "C", "papers=1"},
        {"play", "J", "journal=1"},
        {"play", "H", "history=1"},
        {"play", "F5", "log=1 Saved."},
        {"play", "F9", "log=1 Can't load: no save called 'quicksave'"},
        {"play", "F8", "report=1 reportFolder=1"},
        {"play", "M", "log=1 Sound off. (M) muted=1 settingsChanged=1"},
        {"play", "Tab", "showLoot=1"},
        {"play", "1", "digit=1"},
        {"play", "3", "digit=3"},
        {"play", "9", "digit=9"},
        {"play", "wheel up", "wheel=1"},
        {"play", "right click", "cursor=1 log=1 Look: click something to see what it is. (Right-click: attack.)"},
        {"play, a panel open", "I", "inventory=0"},
        {"play, a panel open", "C", "inventory=0 papers=1"},
        {"play, a panel open", "J", "inventory=0 journal=1"},
        {"play, a panel open", "H", "history=1"},
        {"play, a panel open", "F5", "log=1 Saved."},
        {"play, a panel open", "F9", "log=1 Can't load: no save called 'quicksave'"},
        {"play, a panel open", "F8", "report=1 reportFolder=1"},
        {"play, a panel open", "M", "log=1 Sound off. (M) muted=1 settingsChanged=1"},
        {"play, a panel open", "Tab", "showLoot=1"},
        {"play, a panel open", "1", "digit=1"},
        {"play, a panel open", "3", "digit=3"},
        {"play, a panel open", "9", "digit=9"},
        {"play, a panel open", "wheel up", "wheel=1"},
        {"play, the line typing", "H", "history=1"},
        {"play, the line typing", "Space", "lineDone=1"},
        {"play, the line typing", "F5", "log=1 Saved."},
        {"play, the line typing", "F9", "log=1 Can't load: no save called 'quicksave'"},
        {"play, the line typing", "F8", "report=1 reportFolder=1"},
        {"play, the line typing", "M", "log=1 Sound off. (M) muted=1 settingsChanged=1"},
        {"play, the line typing", "Tab", "showLoot=1"},
        {"play, the line typing", "Return", "lineDone=1"},
        {"play, the line typing", "Keypad Enter", "lineDone=1"},
        {"play, the line typing", "1", "digit=1"},
        {"play, the line typing", "3", "digit=3"},
        {"play, the line typing", "9", "digit=9"},
        {"play, the line typing", "wheel up", "wheel=1"},
        {"play, the line typed", "H", "history=1"},
        {"play, the line typed", "F5", "log=1 Saved."},
        {"play, the line typed", "F9", "log=1 Can't load: no save called 'quicksave'"},
        {"play, the line typed", "F8", "report=1 reportFolder=1"},
        {"play, the line typed", "M", "log=1 Sound off. (M) muted=1 settingsChanged=1"},
        {"play, the line typed", "Tab", "showLoot=1"},
        {"play, the line typed", "1", "digit=1"},
        {"play, the line typed", "3", "digit=3"},
        {"play, the line typed", "9", "digit=9"},
        {"play, the line typed", "wheel up", "wheel=1"},
        {"play, co-op", "I", "inventory=1"},
        {"play, co-op", "C", "papers=1"},
        {"play, co-op", "J", "journal=1"},
        {"play, co-op", "H", "history=1"},
        {"play, co-op", "F5", "log=1 Saved."},
        {"play, co-op", "F9", "log=1 Can't load: no save called 'quicksave'"},
        {"play, co-op", "F8", "report=1 reportFolder=1"},
        {"play, co-op", "M", "log=1 Sound off. (M) muted=1 settingsChanged=1"},
        {"play, co-op", "Tab", "showLoot=1"},
        {"play, co-op", "Return", "chat=1"},
        {"play, co-op", "Keypad Enter", "chat=1"},
        {"play, co-op", "1", "digit=1"},
        {"play, co-op", "3", "digit=3"},
        {"play, co-op", "9", "digit=9"},
        {"play, co-op", "wheel up", "wheel=1"},
        {"play, co-op", "right click", "cursor=1 log=1 Look: click something to see what it is. (Right-click: attack.)"},
        {"play, co-op, my turn in a fight", "I", "inventory=1"},
        {"play, co-op, my turn in a fight", "C", "papers=1"},
        {"play, co-op, my turn in a fight", "J", "journal=1"},
        {"play, co-op, my turn in a fight", "H", "history=1"},
        {"play, co-op, my turn in a fight", "Space", "sent=1"},
        {"play, co-op, my turn in a fight", "F5", "log=1 Can't save: not during a fight"},
        {"play, co-op, my turn in a fight", "F9", "log=1 Can't load: no save called 'quicksave'"},
        {"play, co-op, my turn in a fight", "F8", "report=1 reportFolder=1"},
        {"play, co-op, my turn in a fight", "M", "log=1 Sound off. (M) muted=1 settingsChanged=1"},
        {"play, co-op, my turn in a fight", "Tab", "showLoot=1"},
        {"play, co-op, my turn in a fight", "Return", "chat=1"},
        {"play, co-op, my turn in a fight", "Keypad Enter", "chat=1"},
        {"play, co-op, my turn in a fight", "1", "digit=1"},
        {"play, co-op, my turn in a fight", "3", "digit=3"},
        {"play, co-op, my turn in a fight", "9", "digit=9"},
        {"play, co-op, my turn in a fight", "wheel up", "wheel=1"},
        {"play, co-op, my turn in a fight", "right click", "cursor=1 log=1 Look: click something to see what it is. (Right-click: attack.)"},
        {"play, chat line", "Tab", "showLoot=1"},
        {"play, chat line", "Return", "chat=0 chatText= log=1 P1: hi"},
        {"play, chat line", "Keypad Enter", "chat=0 chatText= log=1 P1: hi"},
        {"play, chat line", "wheel up", "wheel=1"},
        {"play, chat line", "right click", "cursor=1 log=1 Look: click something to see what it is. (Right-click: attack.)"},
        {"play, report dialog", "Tab", "showLoot=1"},
        {"play, report dialog", "Return", "log=1 Report saved: ... report=0 reportNote="},
        {"play, report dialog", "Keypad Enter", "log=1 Report saved: ... report=0 reportNote="},
        {"play, report dialog", "wheel up", "wheel=1"},
        {"play, placing", "I", "inventory=1"},
        {"play, placing", "C", "papers=1"},
        {"play, placing", "J", "journal=1"},
        {"play, placing", "H", "history=1"},
        {"play, placing", "F5", "log=1 Saved."},
        {"play, placing", "F9", "log=1 Can't load: no save called 'quicksave'"},
        {"play, placing", "F8", "report=1 reportFolder=1"},
        {"play, placing", "M", "log=1 Sound off. (M) muted=1 settingsChanged=1"},
        {"play, placing", "R", "facing=3"},
        {"play, placing", "Tab", "showLoot=1"},
        {"play, placing", "1", "digit=1"},
        {"play, placing", "3", "digit=3"},
        {"play, placing", "9", "digit=9"},
        {"play, placing", "wheel up", "wheel=1"},
        {"play, placing", "right click", "placing=1"},
        {"play, world map", "I", "inventory=1"},
        {"play, world map", "C", "papers=1"},
        {"play, world map", "J", "journal=1"},
        {"play, world map", "H", "history=1"},
        {"play, world map", "F5", "log=1 Saved."},
        {"play, world map", "F9", "log=1 Can't load: no save called 'quicksave'"},
        {"play, world map", "F8", "report=1 reportFolder=1"},
        {"play, world map", "M", "log=1 Sound off. (M) muted=1 settingsChanged=1"},
        {"play, world map", "Tab", "showLoot=1"},
        {"play, world map", "1", "digit=1"},
        {"play, world map", "3", "digit=3"},
        {"play, world map", "9", "digit=9"},
        {"play, world map", "Left", "follow=0 scroll=-3,0"},
        {"play, world map", "Right", "follow=0 scroll=3,0"},
        {"play, world map", "Up", "follow=0 scroll=0,-3"},
        {"play, world map", "Down", "follow=0 scroll=0,3"},
        {"play, world map", "wheel up", "wheel=1"},
        {"play, directory and books", "I", "inventory=1"},
        {"play, directory and books", "C", "papers=1"},
        {"play, directory and books", "J", "journal=1"},
        {"play, directory and books", "N", "directory=1"},
        {"play, directory and books", "B", "books=1"},
        {"play, directory and books", "H", "history=1"},
        {"play, directory and books", "F5", "log=1 Saved."},
        {"play, directory and books", "F9", "log=1 Can't load: no save called 'quicksave'"},
        {"play, directory and books", "F8", "report=1 reportFolder=1"},
        {"play, directory and books", "M", "log=1 Sound off. (M) muted=1 settingsChanged=1"},
        {"play, directory and books", "Tab", "showLoot=1"},
        {"play, directory and books", "1", "digit=1"},
        {"play, directory and books", "3", "digit=3"},
        {"play, directory and books", "9", "digit=9"},
        {"play, directory and books", "wheel up", "wheel=1"},
        {"play, directory and books", "right click", "cursor=1 log=1 Look: click something to see what it is. (Right-click: attack.)"},
        {"play, perks waiting", "I", "inventory=1"},
        {"play, perks waiting", "C", "levelUp=0 perks=1"},
        {"play, perks waiting", "J", "journal=1"},
        {"play, perks waiting", "H", "history=1"},
        {"play, perks waiting", "F5", "log=1 Saved."},
        {"play, perks waiting", "F9", "log=1 Can't load: no save called 'quicksave'"},
        {"play, perks waiting", "F8", "report=1 reportFolder=1"},
        {"play, perks waiting", "M", "log=1 Sound off. (M) muted=1 settingsChanged=1"},
        {"play, perks waiting", "Tab", "showLoot=1"},
        {"play, perks waiting", "1", "digit=1"},
        {"play, perks waiting", "3", "digit=3"},
        {"play, perks waiting", "9", "digit=9"},
        {"play, perks waiting", "wheel up", "wheel=1"},
        {"play, perks waiting", "right click", "cursor=1 log=1 Look: click something to see what it is. (Right-click: attack.)"},
        {"play, keys moved", "I", "history=1"},
        {"play, keys moved", "C", "papers=1"},
        {"play, keys moved", "F5", "log=1 Saved."},
        {"play, keys moved", "F9", "log=1 Can't load: no save called 'quicksave'"},
        {"play, keys moved", "F8", "report=1 reportFolder=1"},
        {"play, keys moved", "Tab", "showLoot=1"},
        {"play, keys moved", "1", "digit=1"},
        {"play, keys moved", "3", "digit=3"},
        {"play, keys moved", "9", "digit=9"},
        {"play, keys moved", "Left", "follow=0 scroll=-3,0"},
        {"play, keys moved", "Right", "follow=0 scroll=3,0"},
        {"play, keys moved", "Up", "follow=0 scroll=0,-3"},
        {"play, keys moved", "Down", "follow=0 scroll=0,3"},
        {"play, keys moved", "F2", "inventory=1"},
        {"play, keys moved", "wheel up", "wheel=1"},
        {"play, two actions on one key", "I", "inventory=1"},
        {"play, two actions on one key", "C", "showLoot=1"},
        {"play, two actions on one key", "J", "journal=1"},
        {"play, two actions on one key", "H", "history=1"},
        {"play, two actions on one key", "F5", "log=1 Saved."},
        {"play, two actions on one key", "F8", "report=1 reportFolder=1"},
        {"play, two actions on one key", "M", "log=1 Sound off. (M) muted=1 settingsChanged=1"},
        {"play, two actions on one key", "1", "digit=1"},
        {"play, two actions on one key", "3", "digit=3"},
        {"play, two actions on one key", "9", "digit=9"},
        {"play, two actions on one key", "wheel up", "wheel=1"},
        {"play, two actions on one key", "right click", "cursor=1 log=1 Look: click something to see what it is. (Right-click: attack.)"},
        {"play, the directory's key on the journal's", "I", "inventory=1"},
        {"play, the directory's key on the journal's", "C", "papers=1"},
        {"play, the directory's key on the journal's", "J", "journal=1"},
        {"play, the directory's key on the journal's", "H", "history=1"},
        {"play, the directory's key on the journal's", "F5", "log=1 Saved."},
        {"play, the directory's key on the journal's", "F9", "log=1 Can't load: no save called 'quicksave'"},
        {"play, the directory's key on the journal's", "F8", "report=1 reportFolder=1"},
        {"play, the directory's key on the journal's", "M", "log=1 Sound off. (M) muted=1 settingsChanged=1"},
        {"play, the directory's key on the journal's", "Tab", "showLoot=1"},
        {"play, the directory's key on the journal's", "1", "digit=1"},
        {"play, the directory's key on the journal's", "3", "digit=3"},
        {"play, the directory's key on the journal's", "9", "digit=9"},
        {"play, the directory's key on the journal's", "wheel up", "wheel=1"},
        {"play, the directory's key on the journal's", "right click", "cursor=1 log=1 Look: click something to see what it is. (Right-click: attack.)"},
        {"play, the line typing, the history on Space", "Space", "lineDone=1"},
        {"play, the line typing, the history on Space", "F5", "log=1 Saved."},
        {"play, the line typing, the history on Space", "F9", "log=1 Can't load: no save called 'quicksave'"},
        {"play, the line typing, the history on Space", "F8", "report=1 reportFolder=1"},
        {"play, the line typing, the history on Space", "M", "log=1 Sound off. (M) muted=1 settingsChanged=1"},
        {"play, the line typing, the history on Space", "Tab", "showLoot=1"},
        {"play, the line typing, the history on Space", "Return", "lineDone=1"},
        {"play, the line typing, the history on Space", "Keypad Enter", "lineDone=1"},
        {"play, the line typing, the history on Space", "1", "digit=1"},
        {"play, the line typing, the history on Space", "3", "digit=3"},
        {"play, the line typing, the history on Space", "9", "digit=9"},
        {"play, the line typing, the history on Space", "wheel up", "wheel=1"},
        {"main menu", "F8", "report=1 reportFolder=1"},
        {"main menu", "Tab", "showLoot=1"},
        {"main menu", "1", "digit=1"},
        {"main menu", "3", "digit=3"},
        {"main menu", "9", "digit=9"},
        {"main menu", "wheel up", "wheel=1"},
        {"main menu, a word on the clipboard", "F8", "report=1 reportFolder=1"},
        {"main menu, a word on the clipboard", "Tab", "showLoot=1"},
        {"main menu, a word on the clipboard", "1", "digit=1"},
        {"main menu, a word on the clipboard", "3", "digit=3"},
        {"main menu, a word on the clipboard", "9", "digit=9"},
        {"main menu, a word on the clipboard", "Ctrl+V", "joinText=hello"},
        {"main menu, a word on the clipboard", "wheel up", "wheel=1"},
        {"main menu, chat line", "Tab", "showLoot=1"},
        {"main menu, chat line", "Return", "chat=0"},
        {"main menu, chat line", "Keypad Enter", "chat=0"},
        {"main menu, chat line", "wheel up", "wheel=1"},
        {"paused while placing", "F8", "report=1 reportFolder=1"},
        {"paused while placing", "Tab", "showLoot=1"},
        {"paused while placing", "1", "digit=1"},
        {"paused while placing", "3", "facing=3"},
        {"paused while placing", "9", "digit=9"},
        {"paused while placing", "wheel up", "wheel=1"},
        {"paused while placing", "right click", "placing=0"},
        {"character creation", "F8", "report=1 reportFolder=1"},
        {"character creation", "Tab", "showLoot=1"},
        {"character creation", "1", "digit=1"},
        {"character creation", "3", "digit=3"},
        {"character creation", "9", "digit=9"},
        {"character creation", "wheel up", "wheel=1"},
        {"settings", "F8", "report=1 reportFolder=1"},
        {"settings", "Tab", "showLoot=1"},
        {"settings", "1", "digit=1"},
        {"settings", "3", "digit=3"},
        {"settings", "9", "digit=9"},
        {"settings", "wheel up", "wheel=1"},
        {"settings, key capture", "I", "capture=-1 keys=0,0,105,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "C", "capture=-1 keys=0,0,99,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "J", "capture=-1 keys=0,0,106,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "N", "capture=-1 keys=0,0,110,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "B", "capture=-1 keys=0,0,98,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "H", "capture=-1 keys=0,0,104,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "Space", "capture=-1 keys=0,0,32,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "F5", "capture=-1 keys=0,0,1073741886,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "F9", "capture=-1 keys=0,0,1073741890,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "F8", "capture=-1 keys=0,0,1073741889,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "M", "capture=-1 keys=0,0,109,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "R", "capture=-1 keys=0,0,114,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "Tab", "capture=-1 keys=0,0,9,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "Return", "capture=-1 keys=0,0,13,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "Keypad Enter", "capture=-1 keys=0,0,1073741912,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "1", "capture=-1 keys=0,0,49,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "3", "capture=-1 keys=0,0,51,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "9", "capture=-1 keys=0,0,57,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "0", "capture=-1 keys=0,0,48,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "Keypad 1", "capture=-1 keys=0,0,1073741913,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "Left", "capture=-1 keys=0,0,1073741904,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "Right", "capture=-1 keys=0,0,1073741903,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "Up", "capture=-1 keys=0,0,1073741906,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "Down", "capture=-1 keys=0,0,1073741905,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "Ctrl+V", "capture=-1 keys=0,0,118,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "V", "capture=-1 keys=0,0,118,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "X", "capture=-1 keys=0,0,120,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "F2", "capture=-1 keys=0,0,1073741883,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "Backspace", "capture=-1 keys=0,0,8,0,0,0,0,0,0,0,0,0,0, settingsChanged=1"},
        {"settings, key capture", "wheel up", "wheel=1"},
        {"settings, key capture past the rows", "I", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "C", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "J", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "N", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "B", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "H", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "Space", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "F5", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "F9", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "F8", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "M", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "R", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "Tab", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "Return", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "Keypad Enter", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "1", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "3", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "9", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "0", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "Keypad 1", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "Left", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "Right", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "Up", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "Down", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "Ctrl+V", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "V", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "X", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "F2", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "Backspace", "capture=-1 settingsChanged=1"},
        {"settings, key capture past the rows", "wheel up", "wheel=1"},
    };
    // Whatever the clipboard held before must not reach the first paste. In the plain main menu
    // context, Ctrl+V is expected to change nothing.
    SDL_SetClipboardText("");
    // The key is a pair of std::string, so rows are matched by their text. A pair of const char*
    // would compare addresses, which need not be equal for equal words.
    std::map<std::pair<std::string, std::string>, std::string> want;
    for (const Outcome& o : today) want[{o.context, o.event}] = o.changes;
    std::string table;
    for (const Context& c : contexts) {
        for (const Event& e : events) {
            // A new folder for each event keeps the quicksave written by F5 out of reach of a
            // later F9, which is expected to find none.
            qm::test::TempDir dir;
            game = qm::test::makeGame();
            game.saveDir = dir.str();
            c.setUp(game);
            // Read after setUp, so that only the effect of the event itself shows up as a
            // difference.
            const State before = observe(game, dir.str());
            send(e.event);
            // Done after each event so that a word from one context cannot be pasted in another.
            SDL_SetClipboardText("");
            const std::string got = changes(before, observe(game, dir.str()));
            const auto it = want.find({c.name, e.name});
            // A combination without a row counts as "no change", so a key that starts to do
            // something new fails here even though nobody listed it. EXPECT lets the loop go on,
            // and one run reports all the differences.
            EXPECT_EQ(got, it == want.end() ? "" : it->second) << c.name << " / " << e.name;
            // Collects what really happened in the same form as the rows above, ready to stand in
            // their place.
            if (!got.empty()) table += "        {\"" + std::string(c.name) + "\", \"" + e.name + "\", \"" + got + "\"},\n";
        }
    }
    // Printed only after a failure. When a change in behaviour is intended, the output can replace
    // the rows of the table, once each difference has been checked.
    if (HasFailure()) std::printf("%s", table.c_str());
}

}  // namespace
