// Keys, typed text and the mouse become UI state here: the Escape ladder, the text fields and the keys
// every screen takes. Nothing is drawn or hit-tested: a click for the interface is only stored for the
// next overlay pass.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>

#include "app/session/game.h"
#include "app/session/hover_hints.h"
#include "render/iso.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "sim/player_surroundings.h"
#include "ui/hud/dash.h"
#include "ui/text_fields.h"

namespace qm::game {

namespace {

// 1-9 on the main rows only; the keypad digits are left to the keys of actions.
int32_t digitOf(SDL_Keycode key) { return key >= SDLK_1 && key <= SDLK_9 ? static_cast<int32_t>(key - SDLK_0) : 0; }

constexpr size_t kLogLines = 20;

}  // namespace

void Game::setDigit(int32_t digit) { pointer.pendingDigit = digit; }

// The pointer's position is stored even while the game is busy, because clicks then still go to
// the interface; only the tile is dropped. In placement mode the bare ground tile counts, so a
// figure drawn over it does not take the pointer as it does in pointedTile.
void Game::updateHover(Vec2 canvasPos, std::optional<Vec2> worldPos) {
    pointer.pendingClick.x = canvasPos.x;
    pointer.pendingClick.y = canvasPos.y;
    if (isBusy()) {
        hoveredTile.reset();
        return;
    }
    hoveredTile = placement.placementMode ? viewToTile(worldPos.value_or(canvasPos), presentation.camera)
                                          : pointedTile(canvasPos, worldPos);
}

// Walks the drawn bodies from the last drawn to the first, so whatever lies on top wins. The
// answer is the tile the body belongs to, not the ground under the pointer: a click on the head of
// a tall figure standing at (4, 6) gives (4, 6), though the ground behind the head is another
// tile.
TilePos Game::pointedTile(Vec2 canvasPos, std::optional<Vec2> worldPos) const {
    const Vec2 view = worldPos.value_or(canvasPos);
    // The body rectangles are compared with the camera added in: view x 40 with the camera at 100
    // is tested as 140. viewToTile at the end takes the bare view position and the camera
    // separately.
    const float x = view.x + presentation.camera.x;
    const float y = view.y + presentation.camera.y;
    // Left empty until the first object is hit and then kept for the rest of the walk, so a
    // pointer over no object does not ask for the map.
    ComposedMap composed;
    for (auto it = presentation.drawnBodies.rbegin(); it != presentation.drawnBodies.rend(); ++it) {
        const Rect& r = it->rect;
        // Half open on the right and bottom: a body at x 10 with width 5 covers 10 up to just
        // under 15, so two bodies that touch do not both claim the shared edge.
        if (x < r.x || x >= r.x + r.w || y < r.y || y >= r.y + r.h) continue;
        if (!it->object.empty()) {
            // Only an object a click means takes the pointer: scenery drawn in front leaves the tile behind it.
            if (composed.get() == nullptr) composed = world.currentMap(content);
            if (const MapDoc* map = composed.get())
                for (const ObjectPlacement& p : map->objects)
                    if (p.id == it->object) {
                        const ObjectTemplate* t = content.findObject(p.templateId);
                        if (t != nullptr && isInteractive(*t)) return p.pos;
                        break;
                    }
            continue;
        }
        const Entity* e = world.findEntity(it->entity);
        // A dead body lets the pointer through to what lies under it, and so does an entry whose
        // entity is no longer in the world. An entity without a combat part counts as alive.
        if (e != nullptr && (!e->combat || !e->combat->dead)) return e->pos;
    }
    return viewToTile(view, presentation.camera);
}

// ---- Keys ----
//
// A key goes down the contexts in their order; in each active one the first row that answers it does its
// work and the key goes no further. The order is the game's: the settings' key capture takes any key, the
// show-loot hold works over everything, a text field keeps the letters typed into it, off the play screen
// only the digits act, and the play screen's rows come last.

namespace {

struct KeyStroke {
    SDL_Keycode key = 0;
    uint16_t mod = 0;
    bool down = false;  // a release reaches only the rows that hold
};

// Keys no setting moves.
enum class FixedKeys : uint8_t { None, Any, Enter, Digit, Arrow, CtrlV };

bool isFixed(FixedKeys keys, const KeyStroke& k) {
    switch (keys) {
        case FixedKeys::None:
            return false;
        case FixedKeys::Any:
            return true;
        case FixedKeys::Enter:
            return k.key == SDLK_RETURN || k.key == SDLK_KP_ENTER;
        case FixedKeys::Digit:
            return digitOf(k.key) != 0;
        case FixedKeys::Arrow:
            return k.key == SDLK_LEFT || k.key == SDLK_RIGHT || k.key == SDLK_UP || k.key == SDLK_DOWN;
        case FixedKeys::CtrlV:
            // KMOD_CTRL is the mask of the left and the right Ctrl together, so the test is for
            // any bit of it, not for equality.
            return k.key == SDLK_v && (k.mod & KMOD_CTRL) != 0;
    }
    return false;
}

// One line of a key table. The bound action and the fixed keys are alternatives, either is enough,
// but the condition must hold as well. A row whose condition fails does not use up the key: the
// search goes on to the rows and contexts after it.
struct KeyRow {
    std::optional<KeyAction> action;  // the key the settings bind to it answers
    FixedKeys fixed = FixedKeys::None;  // and these
    bool (*when)(const Game&) = nullptr;  // none: always
    void (*run)(Game&, const KeyStroke&) = nullptr;
    bool held = false;  // answers the release too
};

struct KeyContext {
    const char* name;
    bool (*active)(const Game&);
    std::span<const KeyRow> rows;
    // Stops presses alone. A release still goes down the list, so a hold begun before this context
    // opened can end.
    bool takesEveryPress = false;    // a press no row answers goes no further
    FixedKeys passes = FixedKeys::None;  // ... except these
};

bool always(const Game&) { return true; }
// In a talk the panel rows do not answer, so a key shared with a later row can still reach that
// one.
bool notTalking(const Game& g) { return !g.localPlayerTalking(); }

void quicksave(Game& g, const KeyStroke&) {
    const std::optional<std::string> error = g.saveGame("quicksave");
    g.logLine(error ? "Can't save: " + *error : std::string("Saved."));
}

void quickload(Game& g, const KeyStroke&) {
    const std::optional<std::string> error = g.loadGame("quicksave");
    g.logLine(error ? "Can't load: " + *error : std::string("Loaded."));
}

void scrollSurvey(Game& g, const KeyStroke& k) {
    // A scroll by hand ends the following. A held arrow goes on scrolling, since SDL repeats the
    // key-down event and each one moves the view by 3.
    g.surveyView.follow = false;
    if (k.key == SDLK_RIGHT) g.surveyView.scrollX += 3.0f;
    if (k.key == SDLK_LEFT) g.surveyView.scrollX -= 3.0f;
    if (k.key == SDLK_DOWN) g.surveyView.scrollY += 3.0f;
    if (k.key == SDLK_UP) g.surveyView.scrollY -= 3.0f;
}

constexpr KeyRow kCaptureKeys[] = {
    {.fixed = FixedKeys::Any,
     .run = [](Game& g, const KeyStroke& k) {
         const int32_t row = g.settingsScreen.keyCapture;
         // The capture number is also the index into the bound keys. A number past the last action
         // binds nothing, yet the capture still ends below.
         if (row < static_cast<int32_t>(kKeyActionCount)) g.settings.keys[static_cast<std::size_t>(row)] = k.key;
         g.settingsScreen.keyCapture = -1;
         g.commitSettings();
     }},
};

// These stand ahead of the chat line and the report dialog, which would otherwise swallow the
// press. The loot row is held: its press sets the flag and its release clears it. Ctrl+V works on
// the main menu alone, where typed text goes to the join code.
constexpr KeyRow kOverTextKeys[] = {
    {.action = KeyAction::ShowLoot, .run = [](Game& g, const KeyStroke& k) { g.popups.showLoot = k.down; }, .held = true},
    {.fixed = FixedKeys::CtrlV,
     .when = [](const Game& g) { return g.screen == Screen::MainMenu; },
     .run = [](Game& g, const KeyStroke&) { g.pasteJoinCode(); }},
};

// The chat line and the report dialog take every key while open: a letter typed there must not also open a
// panel. Their text arrives through text input.
constexpr KeyRow kChatKeys[] = {
    {.fixed = FixedKeys::Enter, .run = [](Game& g, const KeyStroke&) { g.sendChat(); }},
};

constexpr KeyRow kReportKeys[] = {
    {.fixed = FixedKeys::Enter,
     .run = [](Game& g, const KeyStroke&) {
         const FieldReportResult result = g.writeFieldReport(g.fieldReport.reportNote);
         g.logLine((result.failed ? "Report not saved: " : "Report saved: ") + result.text);
     }},
};

// In a co-op session Enter is taken here, so it opens the chat even while a talk line is still
// typing; the end-turn key remains for showing that line whole. Outside co-op the condition fails
// and Enter gets through to the play screen's rows.
constexpr KeyRow kAnyScreenKeys[] = {
    {.fixed = FixedKeys::Enter,
     .when = [](const Game& g) { return (g.coop.hostSession || g.coop.clientSession) && g.screen == Screen::Playing; },
     .run = [](Game& g, const KeyStroke&) {
         openPanel(g.panels, PanelFlag::Chat);
         g.sayLine.chatText.clear();
     }},
    {.action = KeyAction::Report, .run = [](Game& g, const KeyStroke&) { g.openFieldReport(); }},
};

// Reached on any screen (off the play screen by the digits alone).
constexpr KeyRow kDigitKeys[] = {
    {.action = KeyAction::Rotate,
     .when = [](const Game& g) { return g.placement.placementMode; },
     .run = [](Game& g, const KeyStroke&) {
         // Steps through the four facings and wraps: 2 becomes 3, then 3 + 1 = 4 gives 0. The row
         // stands before the digits, so a rotate key bound to a digit turns the piece while
         // placing and counts as a digit otherwise.
         g.placement.placementFacing = static_cast<Facing>((static_cast<int32_t>(g.placement.placementFacing) + 1) % 4);
     }},
    {.fixed = FixedKeys::Digit, .run = [](Game& g, const KeyStroke& k) { g.setDigit(digitOf(k.key)); }},
};

// Order matters where rows share a key. The end-turn action has two rows: the first takes it while
// a talk line is unfinished (typewriterDone is 0), the second gets it at other times. Swapped, the
// second would answer each press and the line could not be completed by that key.
constexpr KeyRow kPlayKeys[] = {
    {.action = KeyAction::Inventory, .when = notTalking, .run = [](Game& g, const KeyStroke&) { g.toggleInventory(); }},
    {.action = KeyAction::Character, .when = notTalking, .run = [](Game& g, const KeyStroke&) { g.togglePapers(); }},
    {.action = KeyAction::Journal, .when = notTalking, .run = [](Game& g, const KeyStroke&) { g.toggleJournal(); }},
    {.action = KeyAction::Map, .when = notTalking, .run = [](Game& g, const KeyStroke&) { g.toggleDirectory(); }},
    {.action = KeyAction::Ledger, .when = notTalking, .run = [](Game& g, const KeyStroke&) { g.toggleLedger(); }},
    // The first press while a line still types shows it whole.
    {.action = KeyAction::EndTurn,
     .fixed = FixedKeys::Enter,
     .when = [](const Game& g) { return g.localPlayerTalking() && g.talkPanel.typewriterDone == 0; },
     .run = [](Game& g, const KeyStroke&) { g.talkPanel.typewriterDone = g.nowMs(); }},
    {.action = KeyAction::History, .run = [](Game& g, const KeyStroke&) { g.togglePanel(PanelFlag::History); }},
    {.action = KeyAction::EndTurn, .run = [](Game& g, const KeyStroke&) { g.endTurnKey(); }},
    {.action = KeyAction::Quicksave, .run = quicksave},
    {.fixed = FixedKeys::Arrow, .when = [](const Game& g) { return g.world.onWorldMap; }, .run = scrollSurvey},
    {.action = KeyAction::Mute,
     .run = [](Game& g, const KeyStroke&) {
         g.settings.muted = !g.settings.muted;
         g.commitSettings();
         g.logLine(g.settings.muted ? "Sound off. (M)" : "Sound on.");
     }},
    {.action = KeyAction::Quickload, .run = quickload},
};

// Example, with default-free bindings: on the pause screen a press of 3 meets no row until "off
// the play screen", which has no rows of its own but lets digits pass, and then "digits" stores 3.
// A press of an arrow ends at "off the play screen" and never reaches the rows below it.
constexpr KeyContext kKeyContexts[] = {
    {"key capture", [](const Game& g) { return g.settingsScreen.keyCapture >= 0; }, kCaptureKeys, true},
    {"over the text fields", always, kOverTextKeys},
    {"chat line", [](const Game& g) { return g.panels.chatOpen; }, kChatKeys, true},
    {"report dialog", [](const Game& g) { return g.panels.reportOpen; }, kReportKeys, true},
    {"any screen", always, kAnyScreenKeys},
    {"off the play screen", [](const Game& g) { return g.screen != Screen::Playing; }, {}, true, FixedKeys::Digit},
    {"digits", always, kDigitKeys},
    {"play screen", [](const Game& g) { return g.screen == Screen::Playing; }, kPlayKeys},
};

// An action whose settings row is hidden (no directory, no books) has no key either.
bool answers(const Game& g, const KeyRow& row, const KeyStroke& k) {
    // A release answers held rows only; otherwise each toggle would run twice for one keystroke.
    if (!k.down && !row.held) return false;
    bool hit = isFixed(row.fixed, k);
    if (!hit && row.action) {
        // Indexed by the enum's value, so the table of actions must keep the order of KeyAction.
        const KeyActionRow& action = kKeyActions[static_cast<std::size_t>(*row.action)];
        hit = k.key == keyForAction(g.settings, *row.action) &&
              keyActionOffered(action, g.content.worldMap.directory, g.hasBooks());
    }
    return hit && (row.when == nullptr || row.when(g));
}

void answerKey(Game& g, const KeyStroke& k) {
    for (const KeyContext& context : kKeyContexts) {
        if (!context.active(g)) continue;
        for (const KeyRow& row : context.rows)
            if (answers(g, row, k)) {
                row.run(g, k);
                // The row may have changed which contexts are active, as Enter does when it opens
                // the chat. Going on would let the same stroke act again further down, for example
                // by finishing a talk line.
                return;
            }
        // Reached when no row of this context answered. The check is made here, after the rows, so
        // a context that takes everything can still do its own work first.
        if (context.takesEveryPress && k.down && !isFixed(context.passes, k)) return;
    }
}

}  // namespace

void Game::handleEvent(const SDL_Event& event, Canvas& canvas) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        answerKey(*this, {event.key.keysym.sym, event.key.keysym.mod, event.type == SDL_KEYDOWN});
        return;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        // Tracks both the press and the release and does not return, so a left press goes on to
        // the click handling below.
        if (event.button.button == SDL_BUTTON_LEFT) popups.task.leftButtonDown = event.type == SDL_MOUSEBUTTONDOWN;
    }
    if (event.type == SDL_MOUSEMOTION) {
        const auto x = static_cast<float>(event.motion.x);
        const auto y = static_cast<float>(event.motion.y);
        // Both positions are passed on: the canvas one is for the interface, the other for the
        // ground. Where there is no world position the canvas one stands in for it.
        updateHover(canvas.windowToCanvas(x, y), canvas.windowToWorld(x, y));
        return;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        const auto x = static_cast<float>(event.button.x);
        const auto y = static_cast<float>(event.button.y);
        if (event.button.button == SDL_BUTTON_LEFT) {
            // A click that does nothing says why, the way a refused placement does.
            const CommandCheck check = clickWorld(canvas.windowToCanvas(x, y), canvas.windowToWorld(x, y));
            // A check that is not ok carries the reason, so a click after the end of the game logs
            // "Can't: game over." Clicks that were handled or stored for the interface come back
            // ok with an empty reason.
            if (!check.ok) logLine("Can't: " + check.reason + ".");
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            if (placement.placementMode) {
                // The first right click puts down what is in hand, the next leaves placement.
                if (placement.placementItem.empty()) placement.placementMode = false;
                placement.placementItem.clear();
            } else if (screen == Screen::Playing && !isBusy() && !world.onWorldMap) {
                cycleCursorMode();
            }
        }
        return;
    }
    if (event.type == SDL_MOUSEWHEEL) {
        // Counts events by their direction and ignores the size of the turn. Events add up until
        // the count is used: two up and one down leave 1.
        if (event.wheel.y > 0) pointer.pendingWheel += 1;
        if (event.wheel.y < 0) pointer.pendingWheel -= 1;
    }
}

// Each press takes one step, the first that applies from the top, and true means the press was
// used up. False comes only from the end, when nothing here was open. The order of the steps is
// the order in which things close, so a new one must be placed with care.
bool Game::handleEscape() {
    switch (screen) {
        case Screen::Credits:
        case Screen::Splash:
            screen = Screen::MainMenu;
            return true;
        case Screen::TheEnd:
            // The press is used up without any effect, so it cannot fall through to the steps
            // below.
            return true;
        case Screen::Intro:
            endIntro();
            return true;
        case Screen::MainMenu:
            if (panels.adventuresOpen) {
                closePanel(panels, PanelFlag::Adventures);
                return true;
            }
            // With no adventures panel open the main menu goes on down the ladder, since things
            // such as the report dialog can be open over it.
            break;
        default:
            break;
    }
    // Comes before the settings screen's own step: the first press gives up the key capture and
    // stays on the screen, the second leaves it. The old binding is kept, as nothing is written to
    // the settings.
    if (settingsScreen.keyCapture >= 0) {
        settingsScreen.keyCapture = -1;
        return true;
    }
    if (panels.chatOpen) {
        closePanel(panels, PanelFlag::Chat);
        sayLine.chatText.clear();
        return true;
    }
    // Used up without effect during character creation, but only after the key capture and the
    // chat have had their turn.
    if (screen == Screen::CharacterCreation) return true;
    if (screen == Screen::Achievements) {
        screen = achievementsScreen.achievementsFromMenu ? Screen::MainMenu : Screen::Paused;
        return true;
    }
    if (screen == Screen::Settings) {
        screen = settingsScreen.settingsReturn;
        return true;
    }
    if (panels.historyOpen) {
        closePanel(panels, PanelFlag::History);
        return true;
    }
    if (panels.dayPapersOpen) {
        closePanel(panels, PanelFlag::DayPapers);
        return true;
    }
    if (popups.isUp(PopupKind::Task)) {
        // All three go together, whichever stage the task popup had reached.
        popups.task.minigame.reset();
        popups.task.taskToAssign.clear();
        popups.task.taskToConfirm.clear();
        return true;
    }
    if (popups.isUp(PopupKind::Reader)) {
        popups.readerDoc.reset();
        return true;
    }
    if (panels.reportOpen) {
        closeFieldReport();
        return true;
    }
    // Only the local player's own trade counts. Another player's trade leaves Escape free for the
    // steps below.
    if (world.trade && world.trade->player == coop.localPlayer) {
        submitCommand(cmd::EndTrade{}, coop.localPlayer);
        return true;
    }
    // Closing the container is the world's business (it logs, and peers see it): the rung submits it.
    if (popups.isUp(PopupKind::Loot)) {
        // The command is built from the container's id, so it must be submitted before the id is
        // cleared.
        submitCommand(cmd::Interact{popups.openContainer}, coop.localPlayer);
        popups.openContainer.clear();
        return true;
    }
    if (panels.perkChooserOpen) {
        closePanel(panels, PanelFlag::PerkChooser);
        return true;
    }
    // The last rung shuts the whole group at once, the rangefinder with it. The level-up notice is no rung:
    // it waits for the papers key or its own click.
    const std::span<const PanelFlag> group = panelGroup(PanelGroup::EscapeLast);
    // The rangefinder is tested apart from the panels because it is a popup, held open by its
    // target and not by a panel flag.
    if (!popups.isUp(PopupKind::Rangefinder) && !anyOpen(panels, group)) return false;
    closePanels(panels, group);
    // 0 stands for no target.
    popups.rangefinderTarget = 0;
    return true;
}

void Game::togglePause() {
    if (screen == Screen::MainMenu) return;
    screen = screen == Screen::Paused ? Screen::Playing : Screen::Paused;
    // The menu opening reads the quicksave again, though no frame off it may have come between.
    if (screen == Screen::Paused) menus.pauseSaves.reset();
    // Cleared on the way in and on the way out, so an old message or a half-given confirmation
    // does not wait in the menu at the next pause.
    menus.menuMessage.clear();
    menus.pauseConfirm = false;
}

// Ends the opening intro or a cinematic and goes back to the screen noted in introReturn. That
// field is then set to Playing again, so a later use that does not set it returns to play.
void Game::endIntro() {
    // Must be worked out before the fields are reset below. Only the first intro, with no
    // cinematic chosen (-1), leads on to a fresh character creation; with index 2, for instance,
    // the screen just changes back.
    const bool opening = intro.introFirst && intro.cinematicIndex == -1;
    screen = intro.introReturn;
    intro.introReturn = Screen::Playing;
    intro.introFirst = false;
    intro.cinematicIndex = -1;
    if (opening) resetCharacterCreation();
}

bool Game::creationNameActive() const {
    return screen == Screen::CharacterCreation && !creation.creationIdentityDone && content.config.playerLook.askName;
}

// One field gets the text, the first open one in this order, and with none open the text is
// dropped. The chat comes before the report dialog here, in backspace and in the key contexts;
// keep the three alike, or typing, erasing and Enter would act on different fields.
void Game::textInput(std::string_view text) {
    if (panels.chatOpen)
        appendToField(TextField::Chat, sayLine.chatText, text);
    else if (panels.reportOpen)
        appendToField(TextField::ReportNote, fieldReport.reportNote, text);
    else if (screen == Screen::MainMenu)
        appendToField(TextField::JoinText, menus.joinText, text);
    else if (creationNameActive())
        appendToField(TextField::CreationName, creation.creationName, text);
}

void Game::backspace() {
    if (panels.chatOpen)
        eraseFromField(TextField::Chat, sayLine.chatText);
    else if (panels.reportOpen)
        eraseFromField(TextField::ReportNote, fieldReport.reportNote);
    else if (screen == Screen::MainMenu)
        eraseFromField(TextField::JoinText, menus.joinText);
    else if (screen == Screen::CharacterCreation && !creation.creationIdentityDone &&
             (!content.config.playerLook.groups.empty() || content.config.playerLook.askName))
        eraseFromField(TextField::CreationName, creation.creationName);
}

// ---- Clicks on the world ----

CommandCheck Game::clickWorld(Vec2 canvasPos, std::optional<Vec2> worldPos) {
    // The position is stored for each click, but the click is marked as pending only where the
    // interface should have it.
    pointer.pendingClick.x = canvasPos.x;
    pointer.pendingClick.y = canvasPos.y;
    const bool busy = isBusy();
    // Tested before the HUD, so the copy happens at once and does not wait for the overlay pass.
    // While busy the click goes to the interface instead.
    if (!coop.hostJoinCode.empty() && !busy && inRect(canvasPos.x, canvasPos.y, joinCode.joinCodeRect)) {
        SDL_SetClipboardText(coop.hostJoinCode.c_str());
        joinCode.joinCodeCopiedAt = nowMs();
        return {true, ""};
    }
    // While the game is busy the interface takes each click wherever it falls, so nothing below
    // can act on the world behind it.
    if (busy || hudHitTest(canvasPos, hudDash.canvasHeight, content.config.ui.dash) ||
        inRect(canvasPos.x, canvasPos.y, talkWatch.talkWatchRect) || inRect(canvasPos.x, canvasPos.y, hudDash.hudDayTab)) {
        pointer.pendingClick.pending = true;
        return {true, ""};
    }
    // Placed after the HUD test, so the interface can still be clicked once the game is over.
    if (world.gameOver) return {false, "game over"};
    if (saveDir && shownTip() != nullptr && inRect(canvasPos.x, canvasPos.y, 8.0f, 8.0f, 212.0f, 80.0f)) {
        pointer.pendingClick.pending = true;
        return {true, ""};
    }
    if (world.onWorldMap) return clickSurveyMap(canvasPos);

    // A change of map or the start of a battle ends placement here, at the next click. That same
    // click then goes on as an ordinary one, because the mode is off by the time of the next test.
    if (placement.placementMode && (world.map != placement.placementMap || world.battle)) leavePlacement();
    if (placement.placementMode) {
        // Uses the ground tile, as updateHover does in this mode, so the piece goes where the
        // hover showed it, whatever body is drawn there.
        placementClick(viewToTile(worldPos.value_or(canvasPos), presentation.camera));
        return {true, ""};
    }
    const TilePos tile = pointedTile(canvasPos, worldPos);
    // Outside placement, a click on a placed decoration enters the mode and hands the click to
    // placementClick. This comes before the cursor mode is looked at, so it holds for Look and
    // Attack too.
    if (!world.battle && mapTakesDecor()) {
        const bool decorHere = std::any_of(world.decor.begin(), world.decor.end(), [&](const Decoration& d) {
            return d.map == world.map && d.pos == tile;
        });
        if (decorHere) {
            placement.placementMode = true;
            // Noted so that a later click can tell that the player has since gone to another map.
            placement.placementMap = world.map;
            placementClick(tile);
            return {true, ""};
        }
    }

    // Gives the first active combatant on the tile, or null. The pointer goes into world.entities,
    // so it must not be kept across a change to that list.
    const auto combatantAt = [&]() -> const Entity* {
        for (const Entity& e : world.entities)
            if (e.pos == tile && !e.instance.empty() && isActiveCombatant(e)) return &e;
        return nullptr;
    };
    // Aiming needs both the player's switch and body plans in the content; without plans the
    // attack is sent with no body part named.
    const bool aimed = hudDash.aimedShots && !content.config.combat.bodyPlans.empty();
    switch (pointer.cursorMode) {
        case CursorMode::Look:
            lookAt(tile);
            return {true, ""};
        case CursorMode::Attack: {
            const Entity* target = combatantAt();
            if (target == nullptr) return {false, "nobody to attack there"};
            if (world.battle) {
                pointer.attackConfirm = 0;
                if (aimed) {
                    // Opens the rangefinder on this target. No attack is submitted by this click.
                    popups.rangefinderTarget = static_cast<int32_t>(target->id);
                    return {true, ""};
                }
                return submitCommand(cmd::Attack{target->id, ""}, coop.localPlayer);
            }
            const bool hostile = target->combat && target->combat->hostile;
            // Someone who is not hostile needs two clicks, and the confirmation belongs to one
            // target. With ids 7 and 9: a click on 7 asks and notes 7, a click on 9 asks again and
            // notes 9, and a second click on 9 attacks.
            if (!hostile && pointer.attackConfirm != static_cast<int32_t>(target->id)) {
                pointer.attackConfirm = static_cast<int32_t>(target->id);
                const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, *target);
                logLine("Attack " + (npc ? npc->name : target->instance) + "? Click again.");
                return {true, ""};
            }
            // Dropped before the attack, so another click on the same peaceful target asks afresh.
            pointer.attackConfirm = 0;
            return submitCommand(cmd::Attack{target->id, ""}, coop.localPlayer);
        }
        case CursorMode::WalkAndUse:
            break;
    }
    // In a battle the ordinary cursor attacks too when a combatant stands on the tile. An empty
    // tile falls through to using things and walking.
    if (world.battle) {
        if (const Entity* target = combatantAt()) {
            if (aimed) {
                popups.rangefinderTarget = static_cast<int32_t>(target->id);
                return {true, ""};
            }
            const CommandCheck check = submitCommand(cmd::Attack{target->id, ""}, coop.localPlayer);
            // The sound depends on the wording of the refusal: a reason without "out of" in it
            // plays nothing, so rewording that message also changes this.
            if (!check.ok && check.reason.find("out of") != std::string::npos)
                playSound(content.config.sounds.empty, 0.7f, 0.0f);
            return check;
        }
    }
    // The order decides what a shared tile means: a thing is used first, then an active companion
    // is talked to, and only then does the player walk there.
    if (const std::optional<std::string> thing = thingAt(tile))
        return submitCommand(cmd::Interact{*thing}, coop.localPlayer);
    for (const Entity& e : world.entities) {
        if (e.pos != tile || !e.companion) continue;
        const PartyMember* member = world.findCompanionByEntity(e.id);
        // A companion who is not active in the party is passed over, and the click becomes a walk
        // to the tile.
        if (member != nullptr && member->status == PartyStatus::Active)
            return submitCommand(cmd::TalkToCompanion{member->npc}, coop.localPlayer);
    }
    return submitCommand(cmd::MovePlayer{tile}, coop.localPlayer);
}

// With an item in hand the click places it, with an empty hand it picks up the decoration on the
// tile. False means just one case: an empty hand and nothing there.
bool Game::placementClick(TilePos tile) {
    if (!placement.placementItem.empty()) {
        Facing facing = placement.placementFacing;
        const ItemDef* item = content.findItem(placement.placementItem);
        const ObjectTemplate* object = item != nullptr ? content.findObject(item->decor) : nullptr;
        // A piece that hitches to the map takes its facing from the hitch on the tile. If the tile
        // has none, the facing chosen by the player stands.
        if (object != nullptr && object->hitch) {
            if (const MapDoc* map = content.findMap(world.map))
                if (const std::optional<Facing> hitch = map->hitchAt(tile)) facing = *hitch;
        }
        const CommandCheck check = submitCommand(cmd::PlaceDecor{placement.placementItem, tile, facing}, coop.localPlayer);
        if (check.ok) {
            // Looked up after the command, because the count must be the one left after placing.
            // While some remain the item stays in hand, so several chairs can be set down with one
            // click each; when none is left the hand is emptied.
            const Entity* entity = localCharacter(world, coop.localPlayer);
            if (entity == nullptr || !entity->inventory || countItem(entity->inventory->items, placement.placementItem) == 0)
                placement.placementItem.clear();
        } else {
            logLine("Can't: " + check.reason + ".");
        }
        return true;
    }
    const auto it = std::find_if(world.decor.begin(), world.decor.end(),
                                 [&](const Decoration& d) { return d.map == world.map && d.pos == tile; });
    if (it == world.decor.end()) return false;
    // A copy, not a reference: the command may take the entry out of world.decor, and the item and
    // facing are still needed afterwards.
    const Decoration picked = *it;
    if (submitCommand(cmd::PickUpDecor{picked.id}, coop.localPlayer).ok) {
        // The piece goes straight into the hand with the facing it had, so the next click can put
        // it down again unchanged.
        placement.placementItem = picked.item;
        placement.placementFacing = picked.facing;
    }
    return true;
}

// Says only that the map has some zone for decorations, not that a given tile lies in one.
bool Game::mapTakesDecor() const {
    const MapDoc* map = content.findMap(world.map);
    if (map == nullptr || world.battle || world.onWorldMap) return false;
    return std::any_of(map->zones.begin(), map->zones.end(), [](const Zone& zone) { return zone.decor; });
}

// The facing is left as it was, so only the mode and the item in hand are given up.
void Game::leavePlacement() {
    placement.placementMode = false;
    placement.placementItem.clear();
}

void Game::lookAt(TilePos tile) { logLine(lookText(tile)); }

void Game::cycleCursorMode() {
    switch (pointer.cursorMode) {
        case CursorMode::WalkAndUse:
            pointer.cursorMode = CursorMode::Look;
            logLine("Look: click something to see what it is. (Right-click: attack.)");
            break;
        case CursorMode::Look:
            pointer.cursorMode = CursorMode::Attack;
            logLine("Attack: click anyone. (Right-click: walk and use.)");
            break;
        case CursorMode::Attack:
            pointer.cursorMode = CursorMode::WalkAndUse;
            logLine("Walk and use. (Right-click: look.)");
            break;
    }
    // A "Click again" asked before the change no longer counts once the cursor comes round to
    // Attack again.
    pointer.attackConfirm = 0;
    playSound(content.config.sounds.uiOpen, 0.4f, 0.0f);
}

void Game::endTurnKey() {
    if (!isBusy()) submitCommand(cmd::EndTurn{}, coop.localPlayer);
}

// ---- Panel toggles ----

void Game::flipPanel(PanelFlag flag) {
    // Read before the toggle, which turns the flag round; it decides between the closing and the
    // opening sound.
    const bool wasOpen = isOpen(panels, flag);
    const PanelChange change = togglePanelRow(panels, flag);
    if (change.volume > 0.0f)
        playSound(wasOpen ? content.config.sounds.uiClose : content.config.sounds.uiOpen, change.volume, 0.0f);
}

// Panels that need preparation or have conditions go through their own functions. Those must call
// flipPanel and not come back here, or the calls would never end.
void Game::togglePanel(PanelFlag flag) {
    switch (flag) {
        case PanelFlag::Inventory: return toggleInventory();
        case PanelFlag::Papers: return togglePapers();
        case PanelFlag::Journal: return toggleJournal();
        case PanelFlag::Directory: return toggleDirectory();
        case PanelFlag::Books: return toggleLedger();
        case PanelFlag::History:
            historyPanel.historyScroll = 0;
            return flipPanel(flag);
        default: return flipPanel(flag);
    }
}

void Game::toggleInventory() {
    // The selection is dropped on closing as well as on opening, so no old index meets a changed
    // list of items.
    inventory.inventorySelection = -1;
    flipPanel(PanelFlag::Inventory);
}

void Game::togglePapers() {
    triggerTip(TipTrigger::Papers);
    // With a perk waiting, the first press puts the notice away and opens the chooser in place of
    // the papers. The notice is gone by the next press, which then toggles the papers.
    if (popups.levelUpNotice && popups.levelUpNotice->perkWaiting) {
        popups.levelUpNotice.reset();
        openPanel(panels, PanelFlag::PerkChooser);
        playSound(content.config.sounds.uiOpen, 0.6f, 0.0f);
        return;
    }
    flipPanel(PanelFlag::Papers);
}

void Game::toggleJournal() {
    triggerTip(TipTrigger::Papers);
    flipPanel(PanelFlag::Journal);
}

void Game::toggleDirectory() {
    // The key is already refused without a directory, but togglePanel reaches this function too,
    // so the condition is needed here as well.
    if (!content.worldMap.directory || world.onWorldMap) return;
    flipPanel(PanelFlag::Directory);
}

void Game::toggleLedger() {
    if (!hasBooks() || world.onWorldMap) return;
    const Config& config = content.config;
    // hasBooks() has passed, so with both titles empty it is the court report that let the key
    // through.
    if (config.ledger.title.empty() && config.writBook.title.empty()) {
        // Only the day's papers: the key opens them when there are any.
        if (!panels.dayPapersOpen && !world.papers.empty()) {
            openPanel(panels, PanelFlag::DayPapers);
            dayPapers.dayPapersPage = 0;
            dayPapers.paperScroll = 0;
            playSound(config.sounds.uiOpen, 0.6f, 0.0f);
        }
        return;
    }
    flipPanel(PanelFlag::Books);
}

// Any one of the three is enough. Both the ledger key and toggleLedger depend on this answer.
bool Game::hasBooks() const {
    const Config& config = content.config;
    return !config.ledger.title.empty() || !config.writBook.title.empty() || !config.court.report.empty();
}

}  // namespace qm::game
