// The overlay pass: once per frame, after the world, the frame's input is taken from what the event handler
// gathered and handed to exactly the screens, panels and HUD parts the state calls for, in a fixed order. A
// click reaches one frame and one consumer: a dialog or the tip box before anything drawn under it.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/present/cosmetic_random.h"
#include "app/session/game.h"
#include "render/font.h"
#include "render/iso.h"
#include "render/widgets.h"
#include "sim/player_surroundings.h"
#include "ui/colors.h"
#include "ui/hud/dash.h"
#include "ui/hud/hud_frame.h"

namespace qm::game {

namespace {

constexpr uint64_t kSavedNoticeMs = 2500;

// The tip box's corner, where a click is the tip's whatever is drawn there.
bool inTipArea(float x, float y) { return inRect(x, y, 8.0f, 8.0f, 212.0f, 80.0f); }

bool localTalking(const Game& game) {
    return game.world.conversation && game.world.conversation->player == game.coop.localPlayer;
}

// A container stays open only while it is open on the map and the character stands by it.
void dropFarContainer(Game& game) {
    if (game.popups.openContainer.empty()) return;
    const ComposedMap composed = game.world.currentMap(game.content);
    const MapDoc* map = composed.get();
    const Entity* entity = localCharacter(game.world, game.coop.localPlayer);
    bool keep = false;
    if (map != nullptr && entity != nullptr) {
        for (const ObjectPlacement& placement : map->objects) {
            if (placement.id != game.popups.openContainer) continue;
            const int32_t distance = tileDistance(placement.pos, entity->pos);
            keep = game.world.isObjectOpen(game.content, game.world.map, placement) &&
                   distance <= game.content.config.interactRange;
            break;
        }
    }
    if (!keep) game.popups.openContainer.clear();
}

void drawTooltip(Canvas& canvas, const UiStyle& style, const UiInput& input, const std::string& text) {
    if (text.empty() || style.font == nullptr) return;
    const std::vector<std::string> lines = wrapText(*style.font, text, 210);
    const float lineHeight = static_cast<float>(style.font->base.lineHeight);
    const float w = 222.0f;
    const float h = static_cast<float>(lines.size()) * lineHeight + 8.0f;
    const auto keepIn = [](float v, float size, float limit) {
        return std::max(4.0f, std::min(v, limit - size - 4.0f));
    };
    const float x = keepIn(input.x + 14.0f, w, static_cast<float>(canvas.targetWidth));
    const float y = keepIn(input.y + 10.0f, h, static_cast<float>(canvas.targetHeight));
    drawPanel(canvas, style, Rect{x, y, w, h}, scaleColor(style.background, 70));
    for (size_t i = 0; i < lines.size(); ++i)
        canvas.drawText(*style.font, x + 6.0f, y + 4.0f + static_cast<float>(i) * lineHeight, lines[i], style.text);
}

// A small bobbing triangle over each tile that holds loot while the show-loot key is held.
void drawLootMarkers(Canvas& canvas, const Game& game, uint64_t now) {
    const Color colour = rgba(0xF0, 0xC8, 0x5A, 0xE6);
    for (const TilePos& tile : game.popups.lootMarkers) {
        const Vec2 centre = tileCentre(tile);
        const Vec2 at = worldToCanvas(
            canvas, {centre.x - game.presentation.camera.x, centre.y - 30.0f - game.presentation.camera.y});
        const float px = at.x;
        const float py = at.y;
        // The tile's sum in 64 bits: loot may lie anywhere a save puts it.
        const float phase = static_cast<float>(int64_t{tile.x} + tile.y);
        const float bob = std::round(2.0f * std::sin(phase + static_cast<float>(now) / 200.0f));
        const float x = std::round(px) - 3.0f;
        const float y = std::round(py) + bob;
        for (int32_t row = 0; row < 4; ++row)
            canvas.fillRect(x + static_cast<float>(row), y + static_cast<float>(row), 7.0f - 2.0f * static_cast<float>(row),
                            1.0f, colour);
    }
}

// The overlay pass's first-match order, as two tables: a row of the first ends the pass, a row of the
// second is the one panel drawn before the HUD. A new panel takes one row here.
struct OverlayRow {
    bool (*shown)(const Game&);
    void (*draw)(Game&, Canvas&, const UiStyle&, const UiInput&);
};

bool localTrading(const Game& game) { return game.world.trade && game.world.trade->player == game.coop.localPlayer; }
bool taskShown(const Game& game) {
    return game.popups.task.minigame || !game.popups.task.taskToConfirm.empty() || !game.popups.task.taskToAssign.empty();
}
// The ship fight and the table give way to the inventory, papers and journal (the fight to the books too).
bool shipShown(const Game& game) {
    const OpenPanels& p = game.panels;
    return game.world.shipBattle && !p.inventoryOpen && !p.papersOpen && !p.journalOpen && !p.booksOpen;
}
bool tableShown(const Game& game) {
    const OpenPanels& p = game.panels;
    return game.world.table && game.world.table->player == game.coop.localPlayer && !p.inventoryOpen && !p.papersOpen &&
           !p.journalOpen;
}

constexpr OverlayRow kWholePassRows[] = {
    {[](const Game& g) { return g.panels.historyOpen; },
     [](Game& g, Canvas& c, const UiStyle& s, const UiInput& i) { g.drawTalkHistory(c, s, i); }},
    {[](const Game& g) { return g.panels.dayPapersOpen; },
     [](Game& g, Canvas& c, const UiStyle& s, const UiInput& i) { g.drawDayPapers(c, s, i); }},
    {taskShown, [](Game& g, Canvas& c, const UiStyle& s, const UiInput& i) { g.drawTask(c, s, i); }},
    {localTalking, [](Game& g, Canvas& c, const UiStyle& s, const UiInput& i) { g.drawConversationView(c, s, i); }},
};

constexpr OverlayRow kPanelRows[] = {
    {[](const Game& g) { return g.panels.perkChooserOpen; },
     [](Game& g, Canvas& c, const UiStyle& s, const UiInput& i) { g.drawPerkChooser(c, s, i); }},
    {[](const Game& g) { return g.popups.readerDoc.has_value(); },
     [](Game& g, Canvas& c, const UiStyle& s, const UiInput& i) { g.drawReader(c, s, i); }},
    {shipShown, [](Game& g, Canvas& c, const UiStyle& s, const UiInput& i) { g.drawShipBattle(c, s, i); }},
    {tableShown, [](Game& g, Canvas& c, const UiStyle& s, const UiInput& i) { g.drawGamblingTable(c, s, i); }},
    {localTrading, [](Game& g, Canvas& c, const UiStyle& s, const UiInput& i) { g.drawTrade(c, s, i); }},
    {[](const Game& g) { return !g.popups.openContainer.empty(); },
     [](Game& g, Canvas& c, const UiStyle& s, const UiInput& i) { g.drawLoot(c, s, i); }},
    {[](const Game& g) { return g.panels.inventoryOpen; },
     [](Game& g, Canvas& c, const UiStyle& s, const UiInput& i) { g.drawInventory(c, s, i); }},
    {[](const Game& g) { return g.panels.journalOpen; },
     [](Game& g, Canvas& c, const UiStyle& s, const UiInput& i) { g.drawJournal(c, s, i); }},
    {[](const Game& g) { return g.panels.directoryOpen; },
     [](Game& g, Canvas& c, const UiStyle& s, const UiInput&) { g.drawDirectory(c, s); }},
    {[](const Game& g) { return g.panels.booksOpen; },
     [](Game& g, Canvas& c, const UiStyle& s, const UiInput& i) {
         if (!g.content.config.ledger.title.empty())
             g.drawLedger(c, s, i);
         else
             g.drawWrits(c, s, i);
     }},
    {[](const Game& g) { return g.popups.rangefinderTarget != 0; },
     [](Game& g, Canvas& c, const UiStyle& s, const UiInput& i) { g.drawRangefinder(c, s, i); }},
    {[](const Game& g) { return g.panels.papersOpen; },
     [](Game& g, Canvas& c, const UiStyle& s, const UiInput& i) { g.drawPapers(c, s, i); }},
};

}  // namespace

void Game::drawOverlayPass(Canvas& canvas) {
    if (fieldReport.reportScreenshotDue) {
        drawOverlays(canvas);
        if (!canvas.saveScreenshot(fieldReport.reportFolder + "/screenshot.bmp"))
            SDL_Log("report screenshot failed: %s", SDL_GetError());
        fieldReport.reportScreenshotDue = false;
        return;
    }
    if (panels.reportOpen) {
        // Nothing under the dialog sees the click.
        const bool held = pointer.pendingClick.pending;
        pointer.pendingClick.pending = false;
        drawOverlays(canvas);
        pointer.pendingClick.pending = held;
        const UiStyle style = makeUiStyle(content, font(canvas));
        drawFieldReportDialog(canvas, style, UiInput{pointer.pendingClick.x, pointer.pendingClick.y, held, 0, 0});
        pointer.pendingClick.pending = false;
        return;
    }
    if (screen == Screen::Playing && !localTalking(*this) && saveDir) {
        // The corner is the tip box's only while a tip is due; the start trigger comes first so that the
        // very first frame's tip already guards its corner. Without a tip the panels there get the click.
        if (tips.tipMask == 0) triggerTip(TipTrigger::Start);
        const bool tipClick = pointer.pendingClick.pending &&
                              inTipArea(pointer.pendingClick.x, pointer.pendingClick.y) && shownTip() != nullptr;
        if (tipClick) pointer.pendingClick.pending = false;
        drawOverlays(canvas);
        drawTipBox(canvas, font(canvas), UiInput{pointer.pendingClick.x, pointer.pendingClick.y, tipClick, 0, 0});
        return;
    }
    drawOverlays(canvas);
}

void Game::drawOverlays(Canvas& canvas) {
    const UiStyle style = makeUiStyle(content, font(canvas));
    const UiInput input{pointer.pendingClick.x, pointer.pendingClick.y, pointer.pendingClick.pending,
                        pointer.pendingWheel, pointer.pendingDigit};
    pointer.pendingClick.pending = false;
    pointer.pendingDigit = 0;
    pointer.pendingWheel = 0;
    // Any frame off the title or the pause menu lets it read the saves again when it shows next.
    if (screen != Screen::MainMenu) menus.titleSaves.reset();
    if (screen != Screen::Paused) menus.pauseSaves.reset();
    hudDash.hudDayTab = {};  // until the dash draws it again

    if (screen != Screen::Playing) {
        hudDash.canvasHeight = static_cast<float>(canvas.targetHeight);
        drawMenus(canvas, style, input);
        return;
    }
    for (const OverlayRow& row : kWholePassRows) {
        if (!row.shown(*this)) continue;
        row.draw(*this, canvas, style, input);
        return;
    }

    dropFarContainer(*this);
    const Config& config = content.config;
    if (popups.levelUpPending && (saveDir || capture.frozenClock) && !world.battle && !world.onWorldMap && !isBusy()) {
        popups.levelUpPending = false;
        // The papers open over whatever is up: a level-up closes nothing, unlike the papers key.
        raisePanel(panels, PanelFlag::Papers);
        playSound(config.sounds.uiOpen, 0.5f, 0.0f);
    }
    if (!panels.papersOpen && !papers.pendingRaises.empty()) commitSkillRaises();
    papers.panelTip.clear();
    popups.readerRect = {};

    const bool trading = localTrading(*this);
    bool panelShown = false;
    hudDash.panelDashTop = 0.0f;
    for (const OverlayRow& row : kPanelRows) {
        if (!row.shown(*this)) continue;
        // The dash is drawn after the panel: its raised pieces would lie over the panel's foot.
        if (!trading)
            hudDash.panelDashTop = dashPiecesTop(frameView(canvas), hudDash, style, canvas.width, canvas.height);
        row.draw(*this, canvas, style, input);
        panelShown = true;
        break;
    }
    drawTooltip(canvas, style, input, papers.panelTip);

    hudDash.canvasHeight = static_cast<float>(canvas.targetHeight);
    HudClicks dash;
    if (!trading) {
        // The dash's strip covers the bottom of the canvas: while it is drawn the same, its pixels are kept.
        canvas.beginCoveredPass({0.0f, hudDash.canvasHeight - kHudStripHeight, static_cast<float>(canvas.width), kHudStripHeight});
        dash = drawHud(canvas, style, input);
        canvas.endCoveredPass();
    }
    hudDash.hudDayTab = dash.dayTab;
    const uint64_t now = nowMs();
    // Over an adventure's dash the notice stands above the dash's pieces, where an open panel reaches down to
    // them: it waits for the panel to close.
    const bool adventureDash = dash.dayTab.w > 0 && hudKindFor(content.config.ui.dash) != HudKind::Hauler;
    const bool noticeRoom = !adventureDash || !panelShown;
    if (style.font != nullptr && autosaving.lastGoodAutosaveMs != 0 &&
        now - autosaving.lastGoodAutosaveMs < kSavedNoticeMs && noticeRoom) {
        const float width = static_cast<float>(style.font->textWidth("Saved."));
        float x = 128.0f;
        float y = dayPlateTextY(*style.font, hudDash.canvasHeight - kHudStripHeight);
        if (adventureDash) {
            // An adventure's dash has pieces all along its top: the notice goes over the highest of them,
            // beside the day tab, on the side with room before the buttons.
            x = dash.dayTab.x + dash.dayTab.w + 6;
            if (x + width > static_cast<float>(canvas.width) - 84) x = dash.dayTab.x - 6 - width;
            y = dash.top - static_cast<float>(style.font->base.lineHeight) - 1;
        } else if (!trading) {
            // On the day tab's row, past its right end once the place's name makes the tab reach 128.
            const std::string dayLine = hudDayLine(frameView(canvas));
            x = std::max(x, 30.0f + static_cast<float>(style.font->textWidth(dayLine)));
        }
        // Over a dash's art (an adventure's pieces, or a dash sprite) a plate of the theme's background goes
        // under it: the art's colours would swallow the dim letters. Over the world it stands as it is.
        const SpriteAtlas* atlas = frameView(canvas).atlas;
        if (adventureDash || (atlas != nullptr && atlas->find("ui.dash") != nullptr))
            canvas.fillRect(x - 2, y, width + 4, static_cast<float>(style.font->base.lineHeight),
                            withAlpha(style.background, 255));
        canvas.drawText(*style.font, x, y, "Saved.", style.textDim);
    }
    drawLevelUpNotice(canvas, style, input);
    drawTurnBanner(canvas, style);
    drawTalkWatch(canvas, style, input);
    const SessionView& view = frameView(canvas);
    drawBanners(view, canvas, style);
    if (popups.showLoot && !world.onWorldMap) drawLootMarkers(canvas, *this, now);

    const bool busy = isBusy();
    drawLogBox(canvas, style);
    if (!busy && !world.battle) drawStealthMeter(view, canvas, style);
    if (!busy) drawPlayerTags(view, canvas, style);
    if (!busy) drawJoinCode(view, canvas, style);
    if (placement.placementMode && !busy)
        drawPlacementMode(view, canvas, style);
    else if (!busy)
        drawGroupExit(view, canvas, style);
    drawSayLine(view, canvas, style);
    drawCursorHint(view, canvas, style);
}

void Game::drawMenus(Canvas& canvas, const UiStyle& style, const UiInput& input) {
    // The pause menu, the settings and the achievements opened from it keep the world in view.
    canvas.menuFrame =
        isMenuScreen(screen) || (screen == Screen::Achievements && achievementsScreen.achievementsFromMenu);
    switch (screen) {
        case Screen::MainMenu:
        case Screen::Credits:
            drawMainMenu(canvas, style, input);
            break;
        case Screen::CharacterCreation:
            drawCreationAttributes(canvas, style, input);
            break;
        case Screen::Intro:
            drawIntro(canvas, style, input);
            break;
        case Screen::TheEnd:
            drawTheEnd(canvas, style, input);
            break;
        case Screen::Splash:
            drawMakerSplash(canvas, style, input);
            break;
        case Screen::Settings:
            drawSettings(canvas, style, input);
            break;
        case Screen::Achievements:
            drawAchievements(canvas, style, input);
            break;
        case Screen::Paused:
            drawPauseMenu(canvas, style, input);
            break;
        case Screen::Playing:
            break;
    }
}

}  // namespace qm::game
