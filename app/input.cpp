// Keys, typed text and the mouse become UI state here: the Escape ladder, the text fields and the keys
// every screen takes. Nothing is drawn or hit-tested: a click for the interface is only stored for the
// next overlay pass.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/game.h"
#include "app/hover_hints.h"
#include "render/iso.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "ui/hud/dash.h"
#include "ui/text_fields.h"

namespace qm::game {

namespace {

// SDL repeats SDL_KEYDOWN while a key is held and the repeat field is not read here, so a held key
// counts as a new press each time.
bool isKeyPress(const SDL_Event& event) { return event.type == SDL_KEYDOWN; }

// 1-9 on the main rows only; the keypad digits are left to the keys of actions.
int32_t digitOf(SDL_Keycode key) { return key >= SDLK_1 && key <= SDLK_9 ? static_cast<int32_t>(key - SDLK_0) : 0; }

// Half-open: the left and top edges are inside, the right and bottom ones outside. With x = 10 and
// w = 5 it takes 10 up to just under 15, and a rect of no size holds no point.
bool insideRect(const Rect& r, Vec2 p) { return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h; }

constexpr size_t kLogLines = 20;

}  // namespace

// The press test must come first: SDL_Event is a union, and event.key means something only for key
// events. Modifiers are ignored, and a release never matches.
bool Game::isActionKey(const SDL_Event& event, KeyAction action) const {
    return isKeyPress(event) && event.key.keysym.sym == keyForAction(settings, action);
}

void Game::setDigit(int32_t digit) { pendingDigit = digit; }

// Moves the stored click position along with the pointer but leaves its pending flag alone. While
// busy no tile is hovered. In placement mode the plain ground tile counts, as in clickWorld, so
// the hovered tile is the one a click would use; otherwise drawn bodies take precedence through
// pointedTile.
void Game::updateHover(Vec2 canvasPos, std::optional<Vec2> worldPos) {
    pendingClick.x = canvasPos.x;
    pendingClick.y = canvasPos.y;
    if (isBusy()) {
        hoveredTile.reset();
        return;
    }
    hoveredTile = placementMode ? viewToTile(worldPos.value_or(canvasPos), camera) : pointedTile(canvasPos, worldPos);
}

// Finds the tile a pointer means, which may differ from the ground tile under it: a body reaching
// up over other tiles gives its own position. The list is walked from its end, so where rects
// overlap the later entry wins. Adding the camera brings the pointer into the space of those
// rects.
TilePos Game::pointedTile(Vec2 canvasPos, std::optional<Vec2> worldPos) const {
    const Vec2 view = worldPos.value_or(canvasPos);
    const float x = view.x + camera.x;
    const float y = view.y + camera.y;
    ComposedMap composed;
    for (auto it = drawnBodies.rbegin(); it != drawnBodies.rend(); ++it) {
        const Rect& r = it->rect;
        if (x < r.x || x >= r.x + r.w || y < r.y || y >= r.y + r.h) continue;
        if (!it->object.empty()) {
            // Only an object a click means takes the pointer: scenery drawn in front leaves the tile behind it.
            if (composed.get() == nullptr) composed = world.currentMap(content);
            // The break ends the search at the first placement with this id. If that one is not
            // interactive, the outer loop goes on to the bodies behind it.
            if (const MapDoc* map = composed.get())
                for (const ObjectPlacement& p : map->objects)
                    if (p.id == it->object) {
                        const ObjectTemplate* t = content.findObject(p.templateId);
                        if (t != nullptr && isInteractive(*t)) return p.pos;
                        break;
                    }
            continue;
        }
        // A dead combatant is passed over, so the pointer reaches what lies behind it. An entity
        // without a combat part still counts.
        const Entity* e = world.findEntity(it->entity);
        if (e != nullptr && (!e->combat || !e->combat->dead)) return e->pos;
    }
    // Takes the position without the camera added, since viewToTile is handed the camera itself.
    return viewToTile(view, camera);
}

// A ladder in which the first branch that returns keeps the event, so the order is the priority.
// Moving a branch changes which keys work on which screen or with which panel open.
void Game::handleEvent(const SDL_Event& event, Canvas& canvas) {
    const bool press = isKeyPress(event);
    const bool keyEvent = press || event.type == SDL_KEYUP;
    const SDL_Keycode key = keyEvent ? event.key.keysym.sym : 0;
    const bool enter = press && (key == SDLK_RETURN || key == SDLK_KP_ENTER);

    // Stands first so that a key that already has an action can be bound again without setting
    // that action off. The capture ends with this one press, even if the row is out of range.
    if (settingsScreen.keyCapture >= 0 && press) {
        const int32_t row = settingsScreen.keyCapture;
        if (row < static_cast<int32_t>(kKeyActionCount)) settings.keys[static_cast<std::size_t>(row)] = key;
        settingsScreen.keyCapture = -1;
        commitSettings();
        return;
    }
    // Takes both press and release, so the flag holds just as long as the key. It must stand above
    // the screen filter further down, which drops releases outside play: there, a key let go on
    // another screen would leave the flag set.
    if (keyEvent && key == keyForAction(settings, KeyAction::ShowLoot)) {
        popups.showLoot = press;
        return;
    }
    if (screen == Screen::MainMenu && press && key == SDLK_v && (event.key.keysym.mod & KMOD_CTRL) != 0) {
        pasteJoinCode();
        return;
    }
    // The chat line and the report dialog take every key while open: a letter typed there must not
    // also open a panel. Their text arrives through text input.
    if (panels.chatOpen && press) {
        if (enter) sendChat();
        return;
    }
    if (panels.reportOpen && press) {
        if (enter) {
            const FieldReportResult result = writeFieldReport(reportNote);
            logLine((result.failed ? "Report not saved: " : "Report saved: ") + result.text);
        }
        return;
    }
    // Only in a co-op session. As the open chat was dealt with above, this Enter can only open the
    // line, not send it. It also comes before the typewriter branch, so in a session Enter opens
    // the chat even in mid-conversation.
    if (enter && (hostSession || clientSession) && screen == Screen::Playing) {
        openPanel(panels, PanelFlag::Chat);
        chatText.clear();
        return;
    }
    // Above the screen filter, so the report key also works outside play.
    if (isActionKey(event, KeyAction::Report)) {
        openFieldReport();
        return;
    }
    // Outside play only presses of 1-9 get past this point as far as keys go; mouse events pass on
    // every screen.
    if (screen != Screen::Playing && keyEvent && !(press && digitOf(key) != 0)) return;

    // Only records the button's state and does not return: the same event goes on to the click
    // handling below.
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        if (event.button.button == SDL_BUTTON_LEFT) popups.task.leftButtonDown = event.type == SDL_MOUSEBUTTONDOWN;
    }
    if (event.type == SDL_MOUSEMOTION) {
        const auto x = static_cast<float>(event.motion.x);
        const auto y = static_cast<float>(event.motion.y);
        updateHover(canvas.windowToCanvas(x, y), canvas.windowToWorld(x, y));
        return;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        const auto x = static_cast<float>(event.button.x);
        const auto y = static_cast<float>(event.button.y);
        if (event.button.button == SDL_BUTTON_LEFT) {
            // A click that does nothing says why, the way a refused placement does.
            const CommandCheck check = clickWorld(canvas.windowToCanvas(x, y), canvas.windowToWorld(x, y));
            if (!check.ok) logLine("Can't: " + check.reason + ".");
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            if (placementMode) {
                // The first right click puts down what is in hand, the next leaves placement.
                if (placementItem.empty()) placementMode = false;
                // Cleared after the test above. The other way round, the item would already look
                // empty and a single right click would also leave placement.
                placementItem.clear();
            } else if (screen == Screen::Playing && !isBusy() && !world.onWorldMap) {
                cycleCursorMode();
            }
        }
        return;
    }
    if (event.type == SDL_MOUSEBUTTONUP) return;
    // Steps through four facings and wraps: 2 gives 3, then 3 gives (3 + 1) % 4 = 0. Being above
    // the panel keys, it wins over a panel that shares its key while placing.
    if (placementMode && isActionKey(event, KeyAction::Rotate)) {
        placementFacing = static_cast<Facing>((static_cast<int32_t>(placementFacing) + 1) % 4);
        return;
    }
    // Each event counts as one step whatever its size: y = 3 adds 1, not 3. A purely sideways
    // scroll has y = 0 and adds nothing.
    if (event.type == SDL_MOUSEWHEEL) {
        if (event.wheel.y > 0) pendingWheel += 1;
        if (event.wheel.y < 0) pendingWheel -= 1;
        return;
    }
    if (press && digitOf(key) != 0) {
        setDigit(digitOf(key));
        return;
    }
    if (!press) return;

    // Only this player's own conversation counts. In co-op, another player's talk does not block
    // the panel keys here.
    const bool talking = world.conversation && world.conversation->player == localPlayer;
    if (screen == Screen::Playing && !talking) {
        if (isActionKey(event, KeyAction::Inventory)) {
            toggleInventory();
            return;
        }
        if (isActionKey(event, KeyAction::Character)) {
            togglePapers();
            return;
        }
        if (isActionKey(event, KeyAction::Journal)) {
            toggleJournal();
            return;
        }
        // The extra condition belongs in the test, here and for the ledger: when it fails, the key
        // is not swallowed but goes on to the branches below.
        if (isActionKey(event, KeyAction::Map) && content.worldMap.directory) {
            toggleDirectory();
            return;
        }
        if (isActionKey(event, KeyAction::Ledger) && hasBooks()) {
            toggleLedger();
            return;
        }
    }
    // The first press only stores a time. The next one finds it non-zero and falls through, so the
    // EndTurn key then reaches endTurnKey.
    if (talking && talkPanel.typewriterDone == 0 && (enter || isActionKey(event, KeyAction::EndTurn))) {
        talkPanel.typewriterDone = nowMs();
        return;
    }
    if (isActionKey(event, KeyAction::History)) {
        togglePanel(PanelFlag::History);
    } else if (isActionKey(event, KeyAction::EndTurn)) {
        endTurnKey();
    } else if (isActionKey(event, KeyAction::Quicksave)) {
        const std::optional<std::string> error = saveGame("quicksave");
        logLine(error ? "Can't save: " + *error : std::string("Saved."));
    } else if (world.onWorldMap && (key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN)) {
        surveyView.follow = false;
        if (key == SDLK_RIGHT) surveyView.scrollX += 3.0f;
        if (key == SDLK_LEFT) surveyView.scrollX -= 3.0f;
        if (key == SDLK_DOWN) surveyView.scrollY += 3.0f;
        if (key == SDLK_UP) surveyView.scrollY -= 3.0f;
    } else if (isActionKey(event, KeyAction::Mute)) {
        settings.muted = !settings.muted;
        commitSettings();
        logLine(settings.muted ? "Sound off. (M)" : "Sound on.");
    } else if (isActionKey(event, KeyAction::Quickload)) {
        const std::optional<std::string> error = loadGame("quicksave");
        logLine(error ? "Can't load: " + *error : std::string("Loaded."));
    }
}

// Each press takes one rung, the first that applies, and returns true. False means there was
// nothing to close, which leaves the key to the caller. Rungs for whole screens come first, then
// those shared between screens.
bool Game::handleEscape() {
    switch (screen) {
        case Screen::Credits:
        case Screen::Splash:
            screen = Screen::MainMenu;
            return true;
        // Uses up the key without leaving the screen.
        case Screen::TheEnd:
            return true;
        case Screen::Intro:
            endIntro();
            return true;
        case Screen::MainMenu:
            if (panels.adventuresOpen) {
                closePanel(panels, PanelFlag::Adventures);
                return true;
            }
            break;
        default:
            break;
    }
    // Must come before the Settings rung: otherwise Escape would leave the screen with the capture
    // still waiting for a key.
    if (settingsScreen.keyCapture >= 0) {
        settingsScreen.keyCapture = -1;
        return true;
    }
    if (panels.chatOpen) {
        closePanel(panels, PanelFlag::Chat);
        chatText.clear();
        return true;
    }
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
    // Drops all three pieces of task state at once, whichever of them is set, so one press is
    // enough.
    if (popups.isUp(PopupKind::Task)) {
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
    // Only asks the world to end the trade; nothing is changed here. Another player's trade is
    // left alone.
    if (world.trade && world.trade->player == localPlayer) {
        submitCommand(cmd::EndTrade{}, localPlayer);
        return true;
    }
    // Closing the container is the world's business (it logs, and peers see it): the rung submits it.
    if (popups.isUp(PopupKind::Loot)) {
        // The command takes its id from openContainer, so the clear has to come after it.
        submitCommand(cmd::Interact{popups.openContainer}, localPlayer);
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
    // The rangefinder is a popup and not part of the panel group, so it needs its own test here
    // and its own reset below, where target 0 means none.
    if (!popups.isUp(PopupKind::Rangefinder) && !anyOpen(panels, group)) return false;
    closePanels(panels, group);
    popups.rangefinderTarget = 0;
    return true;
}

// Any screen but the main menu and Paused itself leads to Paused, and Paused leads back to play.
// The message and a half-given confirmation are dropped so that they do not turn up at the next
// pause.
void Game::togglePause() {
    if (screen == Screen::MainMenu) return;
    screen = screen == Screen::Paused ? Screen::Playing : Screen::Paused;
    menuMessage.clear();
    menus.pauseConfirm = false;
}

void Game::endIntro() {
    // Worked out before the fields it reads are reset below; read afterwards, introFirst would be
    // false and character creation would never be set up.
    const bool opening = introFirst && cinematicIndex == -1;
    screen = introReturn;
    introReturn = Screen::Playing;
    introFirst = false;
    cinematicIndex = -1;
    if (opening) resetCharacterCreation();
}

bool Game::creationNameActive() const {
    return screen == Screen::CharacterCreation && !creationIdentityDone && content.config.playerLook.askName;
}

void Game::textInput(std::string_view text) {
    if (panels.chatOpen)
        appendToField(TextField::Chat, chatText, text);
    else if (panels.reportOpen)
        appendToField(TextField::ReportNote, reportNote, text);
    else if (screen == Screen::MainMenu)
        appendToField(TextField::JoinText, menus.joinText, text);
    else if (creationNameActive())
        appendToField(TextField::CreationName, creationName, text);
}

// Tries the fields in the same order as textInput, so with the chat open over another field it is
// the chat that loses a letter.
void Game::backspace() {
    if (panels.chatOpen)
        eraseFromField(TextField::Chat, chatText);
    else if (panels.reportOpen)
        eraseFromField(TextField::ReportNote, reportNote);
    else if (screen == Screen::MainMenu)
        eraseFromField(TextField::JoinText, menus.joinText);
    else if (screen == Screen::CharacterCreation && !creationIdentityDone &&
             (!content.config.playerLook.groups.empty() || content.config.playerLook.askName))
        eraseFromField(TextField::CreationName, creationName);
}

// ---- Clicks on the world ----

CommandCheck Game::clickWorld(Vec2 canvasPos, std::optional<Vec2> worldPos) {
    // Stored before any branch, since the branches that only set the pending flag rely on the
    // position being there already.
    pendingClick.x = canvasPos.x;
    pendingClick.y = canvasPos.y;
    const bool busy = isBusy();
    if (!hostJoinCode.empty() && !busy && insideRect(joinCode.joinCodeRect, canvasPos)) {
        SDL_SetClipboardText(hostJoinCode.c_str());
        joinCodeCopiedAt = nowMs();
        return {true, ""};
    }
    // While busy every click goes to the interface. The result is ok with no reason, so
    // handleEvent logs nothing.
    if (busy || hudHitTest(canvasPos, canvasHeight, content.config.ui.dash) || insideRect(talkWatchRect, canvasPos) ||
        insideRect(hudDayTab, canvasPos)) {
        pendingClick.pending = true;
        return {true, ""};
    }
    if (world.gameOver) return {false, "game over"};
    // The box of the tip runs from 8 to just under 220 across and from 8 to just under 88 down:
    // (8, 8) is in, (220, 50) is not. Without a save folder or a shown tip, the same spot belongs
    // to the world.
    if (saveDir && shownTip() != nullptr && canvasPos.x >= 8.0f && canvasPos.x < 220.0f && canvasPos.y >= 8.0f &&
        canvasPos.y < 88.0f) {
        pendingClick.pending = true;
        return {true, ""};
    }
    if (world.onWorldMap) return clickSurveyMap(canvasPos);

    // Placement holds for one map and not for battle. Once it is left here, this same click
    // carries on as an ordinary one.
    if (placementMode && (world.map != placementMap || world.battle)) leavePlacement();
    if (placementMode) {
        placementClick(viewToTile(worldPos.value_or(canvasPos), camera));
        return {true, ""};
    }
    const TilePos tile = pointedTile(canvasPos, worldPos);
    if (!world.battle && mapTakesDecor()) {
        const bool decorHere = std::any_of(world.decor.begin(), world.decor.end(), [&](const Decoration& d) {
            return d.map == world.map && d.pos == tile;
        });
        // Stands before the cursor modes, so it applies in all of them. With nothing in hand,
        // placementClick picks the decoration up. placementMap must be set too, or the next click
        // would leave placement at once.
        if (decorHere) {
            placementMode = true;
            placementMap = world.map;
            placementClick(tile);
            return {true, ""};
        }
    }

    const auto combatantAt = [&]() -> const Entity* {
        for (const Entity& e : world.entities)
            if (e.pos == tile && !e.instance.empty() && isActiveCombatant(e)) return &e;
        return nullptr;
    };
    // Without body plans in the content there is nothing to aim at, so the setting alone is not
    // enough and attacks go straight in.
    const bool aimed = aimedShots && !content.config.combat.bodyPlans.empty();
    switch (cursorMode) {
        case CursorMode::Look:
            lookAt(tile);
            return {true, ""};
        case CursorMode::Attack: {
            const Entity* target = combatantAt();
            if (target == nullptr) return {false, "nobody to attack there"};
            if (world.battle) {
                attackConfirm = 0;
                if (aimed) {
                    popups.rangefinderTarget = static_cast<int32_t>(target->id);
                    return {true, ""};
                }
                return submitCommand(cmd::Attack{target->id, ""}, localPlayer);
            }
            const bool hostile = target->combat && target->combat->hostile;
            // Outside battle, attacking someone not hostile takes two clicks on the same target: a
            // click on id 12 stores 12 and asks, a second attacks, but a click on id 15 in between
            // asks anew. An entity without a combat part counts as not hostile.
            if (!hostile && attackConfirm != static_cast<int32_t>(target->id)) {
                attackConfirm = static_cast<int32_t>(target->id);
                const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, *target);
                logLine("Attack " + (npc ? npc->name : target->instance) + "? Click again.");
                return {true, ""};
            }
            attackConfirm = 0;
            return submitCommand(cmd::Attack{target->id, ""}, localPlayer);
        }
        case CursorMode::WalkAndUse:
            break;
    }
    // In battle the plain cursor attacks a combatant on the tile without asking. With none there,
    // it goes on to use or walk as usual.
    if (world.battle) {
        if (const Entity* target = combatantAt()) {
            if (aimed) {
                popups.rangefinderTarget = static_cast<int32_t>(target->id);
                return {true, ""};
            }
            const CommandCheck check = submitCommand(cmd::Attack{target->id, ""}, localPlayer);
            // Depends on the wording of the refusal: a reason rephrased without "out of" would
            // lose the sound.
            if (!check.ok && check.reason.find("out of") != std::string::npos)
                playSound(content.config.sounds.empty, 0.7f, 0.0f);
            return check;
        }
    }
    // What can be used on the tile comes first, then an active companion, and only then walking
    // there.
    if (const std::optional<std::string> thing = thingAt(tile)) return submitCommand(cmd::Interact{*thing}, localPlayer);
    for (const Entity& e : world.entities) {
        if (e.pos != tile || !e.companion) continue;
        const PartyMember* member = world.findCompanionByEntity(e.id);
        if (member != nullptr && member->status == PartyStatus::Active)
            return submitCommand(cmd::TalkToCompanion{member->npc}, localPlayer);
    }
    return submitCommand(cmd::MovePlayer{tile}, localPlayer);
}

// Returns whether the click was used. A refused placement or pick-up still counts; false comes
// only from an empty hand on a tile without a decoration.
bool Game::placementClick(TilePos tile) {
    if (!placementItem.empty()) {
        // A copy, so that a facing forced by the hitch applies to this one placement and the
        // player's chosen facing stays for the next.
        Facing facing = placementFacing;
        const ItemDef* item = content.findItem(placementItem);
        const ObjectTemplate* object = item != nullptr ? content.findObject(item->decor) : nullptr;
        if (object != nullptr && object->hitch) {
            if (const MapDoc* map = content.findMap(world.map))
                if (const std::optional<Facing> hitch = map->hitchAt(tile)) facing = *hitch;
        }
        const CommandCheck check = submitCommand(cmd::PlaceDecor{placementItem, tile, facing}, localPlayer);
        if (check.ok) {
            const Player* player = world.findPlayer(localPlayer);
            const Entity* entity = player != nullptr ? world.findEntity(player->entity) : nullptr;
            // The item stays in hand while the inventory still has one, so several can be set down
            // in a row. The last one empties the hand, as does a missing entity or inventory.
            if (entity == nullptr || !entity->inventory || countItem(entity->inventory->items, placementItem) == 0)
                placementItem.clear();
        } else {
            logLine("Can't: " + check.reason + ".");
        }
        return true;
    }
    const auto it = std::find_if(world.decor.begin(), world.decor.end(),
                                 [&](const Decoration& d) { return d.map == world.map && d.pos == tile; });
    if (it == world.decor.end()) return false;
    // Copied because the command may remove the entry from world.decor, which would leave the
    // iterator dangling while the item and facing are still needed.
    const Decoration picked = *it;
    if (submitCommand(cmd::PickUpDecor{picked.id}, localPlayer).ok) {
        placementItem = picked.item;
        placementFacing = picked.facing;
    }
    return true;
}

// Answers for the whole map: one zone that takes decor is enough. Whether a given tile will do is
// left to the PlaceDecor command.
bool Game::mapTakesDecor() const {
    const MapDoc* map = content.findMap(world.map);
    if (map == nullptr || world.battle || world.onWorldMap) return false;
    return std::any_of(map->zones.begin(), map->zones.end(), [](const Zone& zone) { return zone.decor; });
}

void Game::leavePlacement() {
    placementMode = false;
    placementItem.clear();
}

void Game::lookAt(TilePos tile) { logLine(lookText(tile)); }

void Game::cycleCursorMode() {
    switch (cursorMode) {
        case CursorMode::WalkAndUse:
            cursorMode = CursorMode::Look;
            logLine("Look: click something to see what it is. (Right-click: attack.)");
            break;
        case CursorMode::Look:
            cursorMode = CursorMode::Attack;
            logLine("Attack: click anyone. (Right-click: walk and use.)");
            break;
        case CursorMode::Attack:
            cursorMode = CursorMode::WalkAndUse;
            logLine("Walk and use. (Right-click: look.)");
            break;
    }
    // A first click on a peaceful target must not survive a trip round the modes, or the next
    // single click would attack.
    attackConfirm = 0;
    playSound(content.config.sounds.uiOpen, 0.4f, 0.0f);
}

void Game::endTurnKey() {
    if (!isBusy()) submitCommand(cmd::EndTurn{}, localPlayer);
}

// ---- Panel toggles ----

void Game::flipPanel(PanelFlag flag) {
    // Read before the toggle, since afterwards the open and close sounds would be swapped. A
    // volume of 0 means no sound.
    const bool wasOpen = isOpen(panels, flag);
    const PanelChange change = togglePanelRow(panels, flag);
    if (change.volume > 0.0f)
        playSound(wasOpen ? content.config.sounds.uiClose : content.config.sounds.uiOpen, change.volume, 0.0f);
}

// Sends panels with rules of their own to their own toggles. Those must call flipPanel, not this
// method, or the calls would never end.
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
    inventory.inventorySelection = -1;
    flipPanel(PanelFlag::Inventory);
}

void Game::togglePapers() {
    triggerTip(TipTrigger::Papers);
    // With a perk waiting, the key opens the chooser in place of the papers. The notice is gone
    // after that, so the next press flips the papers as usual.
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
    // Checked here as well as at the key, since togglePanel leads here without that test.
    if (!content.worldMap.directory || world.onWorldMap) return;
    flipPanel(PanelFlag::Directory);
}

void Game::toggleLedger() {
    if (!hasBooks() || world.onWorldMap) return;
    const Config& config = content.config;
    // Having passed hasBooks with both titles empty, the content has only a court report. Papers
    // already open keep their page, and this key does not close them; Escape does.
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

bool Game::hasBooks() const {
    const Config& config = content.config;
    return !config.ledger.title.empty() || !config.writBook.title.empty() || !config.court.report.empty();
}

}  // namespace qm::game
