// The PAUSED menu over the world: resume, quicksave and quickload, hosting, the settings and achievements
// screens, the tips brought back, and the two ways out. A row that cannot act now is drawn flat with the
// reason in its label; the menu's one line of feedback is `menuMessage`.
#include "ui/screens/pause_menu.h"

#include <optional>
#include <string>

#include "render/font.h"
#include "render/widgets.h"
#include "ui/screens/screen_page.h"

namespace qm::game {

namespace {

// Clicks are matched by these names and not by position, so rows can be reordered in the table
// without touching the switch.
enum class PauseRow { Resume, Quicksave, Quickload, Host, Settings, Achievements, Tips, QuitToTitle, Quit };

struct Row {
    PauseRow row;
    std::string label;
    bool enabled;
};

}  // namespace

// Draws everything first and remembers at most one clicked row, then acts on it at the end.
// Whatever the action changes in `state` therefore shows on the next frame.
void drawPauseMenu(const SessionView& view, MenuState& state, const SaveSlots& saves, Canvas& canvas,
                   const UiStyle& style, const UiInput& input, MenuSink& sink) {
    // The halving is done in whole numbers before the cast, so the panel lands on a whole pixel
    // even on an odd-sized canvas: a width of 641 gives 200.
    const float x0 = static_cast<float>((canvas.targetWidth - 240) / 2);
    const float y0 = static_cast<float>((canvas.targetHeight - 268) / 2);
    drawPanel(canvas, style, Rect{x0, y0, 240.0f, 268.0f}, style.frame);
    if (style.font != nullptr) canvas.drawText(*style.font, x0 + 10.0f, y0 + 4.0f, "PAUSED", style.frameDark);

    const bool guest = view.coop().guest;
    const bool hosting = view.coop().hosting;
    const bool fight = view.world.battle.has_value();
    const bool quicksaveExists = saves.quicksave;

    // The guest test comes before the fight test, so a guest in a fight is told the lasting reason
    // and not the passing one.
    std::string quicksave = "Quicksave (F5)";
    if (guest)
        quicksave = "Quicksave: the host's job";
    else if (fight)
        quicksave = "Quicksave: not in a fight";
    // Co-op rules loading out whether or not a save exists, so it is tested first; the missing
    // save is the reason left over.
    std::string quickload = "Quickload: no quicksave yet";
    if (hosting || guest)
        quickload = "Quickload: not in co-op";
    else if (quicksaveExists)
        quickload = "Quickload (F9)";

    // The conditions for `enabled` repeat those that chose the labels above. Change them together,
    // or a live row will carry a refusal. Nine rows of 24 starting at y0 + 26 end at y0 + 238; a
    // tenth would run from 242 to 262 and cover the message line at 250.
    const Row rows[] = {
        {PauseRow::Resume, "Resume", true},
        {PauseRow::Quicksave, quicksave, view.hasSaveFolder() && !guest && !fight},
        {PauseRow::Quickload, quickload, !hosting && !guest && quicksaveExists},
        {PauseRow::Host, hosting ? "Hosting co-op" : "Host co-op", !hosting && !guest && !view.world.gameOver},
        {PauseRow::Settings, "Settings", true},
        {PauseRow::Achievements, "Achievements", true},
        {PauseRow::Tips, "Show tips again", true},
        {PauseRow::QuitToTitle, state.pauseConfirm ? "Quit to title: sure?" : "Quit to title", true},
        {PauseRow::Quit, "Quit to desktop", true},
    };
    std::optional<PauseRow> clicked;
    float y = y0 + 26.0f;
    for (const Row& row : rows) {
        const Rect rect{x0 + 20.0f, y, 200.0f, 20.0f};
        // A disabled row is a plain panel with no pointer test, so it can't set `clicked` and the
        // switch needs no checks of its own.
        if (row.enabled) {
            if (drawButton(canvas, style, rect, row.label, input)) clicked = row.row;
        } else {
            drawPanel(canvas, style, rect, style.background);
            // Centred as a live button's label is, so the column of labels doesn't jump at a greyed row.
            if (style.font != nullptr) {
                const float tw = static_cast<float>(style.font->textWidth(row.label));
                const float lh = static_cast<float>(style.font->base.lineHeight);
                canvas.drawText(*style.font, rect.x + (rect.w - tw) / 2.0f, rect.y + (rect.h - lh) / 2.0f, row.label,
                                style.textDim);
            }
        }
        y += 24.0f;
    }

    if (const CoopFacts coop = view.coop(); hosting && !coop.joinCode.empty() && style.font != nullptr) {
        const uint64_t now = view.nowMs();
        const uint64_t copiedAt = coop.joinCodeCopiedAt;
        std::string text = "JOIN CODE " + coop.joinCode;
        // Zero stands for a code not yet copied and needs its own test: early in the clock's run
        // `now - 0` would also be below the limit and the note would appear unasked.
        if (copiedAt != 0 && now - copiedAt < kJoinCodeCopiedMs) text += ": copied";
        const float width = static_cast<float>(style.font->textWidth(text));
        // Right-aligned to ten pixels inside the panel, so the text grows to the left when ":
        // copied" is added.
        const float tx = x0 + 230.0f - width;
        canvas.drawText(*style.font, tx, y0 + 4.0f, text, style.checkTag);
        // The text itself is the button. Its box ends at y0 + 16, above the first row at y0 + 26,
        // so one click can't both copy the code and press a row.
        if (input.clicked && inRect(input.x, input.y, tx, y0 + 2.0f, width, 14.0f)) {
            sink.coop(MenuSink::Coop::CopyCode);
        }
    }
    const std::string& menuMessage = state.menuMessage;
    if (!menuMessage.empty() && style.font != nullptr)
        canvas.drawText(*style.font, x0 + 10.0f, y0 + 250.0f, menuMessage, style.highlight);

    if (!clicked) return;
    switch (*clicked) {
        case PauseRow::Resume:
            sink.showScreen(Screen::Playing);
            break;
        case PauseRow::Quicksave: {
            // The returned text is the reason for a failure, and an empty result means the save
            // was made.
            const std::optional<std::string> error = sink.saveGame("quicksave");
            state.menuMessage = error ? *error : "Saved.";
            break;
        }
        case PauseRow::Quickload:
            sink.continueFrom("quicksave");
            break;
        case PauseRow::Host:
            // The running world is the one hosted, so unlike on the title screen no new game is
            // started first. A refusal leaves this menu up with its reason.
            if (const std::optional<std::string> error = sink.coop(MenuSink::Coop::Host))
                state.menuMessage = *error;
            else
                sink.showScreen(Screen::Playing);
            break;
        case PauseRow::Settings:
            sink.showScreen(Screen::Settings);
            break;
        case PauseRow::Achievements:
            sink.showScreen(Screen::Achievements);
            break;
        case PauseRow::Tips:
            sink.resetTips();
            state.menuMessage = "Tips are back.";
            break;
        case PauseRow::QuitToTitle:
            // The first click only raises the flag, which also changes the row's label to "sure?";
            // a click that finds it raised quits.
            if (state.pauseConfirm) {
                sink.quit(MenuSink::QuitTo::Title);
            } else {
                state.pauseConfirm = true;
                state.menuMessage = "Anything unsaved is lost. Click again.";
            }
            break;
        case PauseRow::Quit:
            sink.quit(MenuSink::QuitTo::Desktop);
            break;
    }
}

}  // namespace qm::game
