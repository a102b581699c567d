// The PAUSED menu over the world: resume, quicksave and quickload, hosting, the settings and achievements
// screens, the tips brought back, and the two ways out. A row that cannot act now is drawn flat with the
// reason in its label; the menu's one line of feedback is `menuMessage`.
#include <SDL.h>

#include <string>

#include "app/game.h"
#include "render/font.h"
#include "render/widgets.h"
#include "save/save_files.h"

namespace qm::game {

namespace {

enum class PauseRow { Resume, Quicksave, Quickload, Host, Settings, Achievements, Tips, QuitToTitle, Quit };

struct Row {
    PauseRow row;
    std::string label;
    bool enabled;
};

}  // namespace

void Game::drawPauseMenu(Canvas& canvas, const UiStyle& style, const UiInput& input) {
    const float x0 = static_cast<float>((canvas.targetWidth - 240) / 2);
    const float y0 = static_cast<float>((canvas.targetHeight - 268) / 2);
    drawPanel(canvas, style, Rect{x0, y0, 240.0f, 268.0f}, style.frame);
    if (style.font != nullptr) canvas.drawText(*style.font, x0 + 10.0f, y0 + 4.0f, "PAUSED", style.frameDark);

    const bool guest = clientSession != nullptr;
    const bool hosting = hostSession != nullptr;
    const bool fight = world.battle.has_value();
    const bool quicksaveExists = saveDir && readSave(*saveDir, "quicksave").has_value();

    std::string quicksave = "Quicksave (F5)";
    if (guest)
        quicksave = "Quicksave: the host's job";
    else if (fight)
        quicksave = "Quicksave: not in a fight";
    std::string quickload = "Quickload: no quicksave yet";
    if (hosting || guest)
        quickload = "Quickload: not in co-op";
    else if (quicksaveExists)
        quickload = "Quickload (F9)";

    const Row rows[] = {
        {PauseRow::Resume, "Resume", true},
        {PauseRow::Quicksave, quicksave, saveDir.has_value() && !guest && !fight},
        {PauseRow::Quickload, quickload, !hosting && !guest && quicksaveExists},
        {PauseRow::Host, hosting ? "Hosting co-op" : "Host co-op", !hosting && !guest && !world.gameOver},
        {PauseRow::Settings, "Settings", true},
        {PauseRow::Achievements, "Achievements", true},
        {PauseRow::Tips, "Show tips again", true},
        {PauseRow::QuitToTitle, pauseConfirm ? "Quit to title: sure?" : "Quit to title", true},
        {PauseRow::Quit, "Quit to desktop", true},
    };
    std::optional<PauseRow> clicked;
    float y = y0 + 26.0f;
    for (const Row& row : rows) {
        const Rect rect{x0 + 20.0f, y, 200.0f, 20.0f};
        if (row.enabled) {
            if (drawButton(canvas, style, rect, row.label, input)) clicked = row.row;
        } else {
            drawPanel(canvas, style, rect, style.background);
            if (style.font != nullptr) canvas.drawText(*style.font, rect.x + 6.0f, rect.y + 2.0f, row.label, style.textDim);
        }
        y += 24.0f;
    }

    if (hosting && !hostJoinCode.empty() && style.font != nullptr) {
        const uint64_t now = nowMs();
        std::string text = "JOIN CODE " + hostJoinCode;
        if (joinCodeCopiedAt != 0 && now - joinCodeCopiedAt < kJoinCodeCopiedMs) text += ": copied";
        const float width = static_cast<float>(style.font->textWidth(text));
        const float tx = x0 + 230.0f - width;
        canvas.drawText(*style.font, tx, y0 + 4.0f, text, style.checkTag);
        if (input.clicked && input.x >= tx && input.x < tx + width && input.y >= y0 + 2.0f && input.y < y0 + 16.0f) {
            SDL_SetClipboardText(hostJoinCode.c_str());
            joinCodeCopiedAt = now;
        }
    }
    if (!menuMessage.empty() && style.font != nullptr)
        canvas.drawText(*style.font, x0 + 10.0f, y0 + 250.0f, menuMessage, style.highlight);

    if (!clicked) return;
    switch (*clicked) {
        case PauseRow::Resume:
            screen = Screen::Playing;
            break;
        case PauseRow::Quicksave: {
            const std::optional<std::string> error = saveGame("quicksave");
            menuMessage = error ? *error : "Saved.";
            break;
        }
        case PauseRow::Quickload:
            if (const std::optional<std::string> error = loadGame("quicksave"))
                menuMessage = *error;
            else
                screen = Screen::Playing;
            break;
        case PauseRow::Host:
            if (const std::optional<std::string> error = startHosting(7777, relayUrl(), ""))
                menuMessage = *error;
            else
                screen = Screen::Playing;
            break;
        case PauseRow::Settings:
            settingsReturn = Screen::Paused;
            keyCapture = -1;
            screen = Screen::Settings;
            break;
        case PauseRow::Achievements:
            achievementsFromMenu = false;
            achievementScroll = 0;
            screen = Screen::Achievements;
            break;
        case PauseRow::Tips:
            seenTips.clear();
            saveTips();
            tipMask = 1;
            menuMessage = "Tips are back.";
            break;
        case PauseRow::QuitToTitle:
            if (pauseConfirm) {
                leaveCoop(false);
            } else {
                pauseConfirm = true;
                menuMessage = "Anything unsaved is lost. Click again.";
            }
            break;
        case PauseRow::Quit:
            quitCode = 1;
            break;
    }
}

}  // namespace qm::game
