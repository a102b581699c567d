// The settings page: sound, display, keys and dialogue. Every change is stored and committed at once.
#include "ui/screens/settings_screen.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "render/font.h"
#include "render/widgets.h"
#include "ui/screens/screen_page.h"

namespace qm::game {

namespace {

struct WindowSize {
    int32_t w, h;
};
// The order is the order in which the button steps through the sizes, not a sort by size. The
// first entry is also where an unlisted size leads.
constexpr std::array<WindowSize, 10> kWindowSizes{{{1280, 720},
                                                   {1366, 768},
                                                   {1600, 900},
                                                   {1280, 800},
                                                   {1920, 1080},
                                                   {1920, 1200},
                                                   {2560, 1080},
                                                   {2560, 1440},
                                                   {3440, 1440},
                                                   {3840, 2160}}};
// Indexed by the stored text speed. The clamp to 3 and the remainder by 4 where it is used must
// follow if a name is added.
constexpr std::array<const char*, 4> kTextSpeedNames{"All at once", "Fast", "Normal", "Slow"};
// This scale runs the other way from the text speeds: here 0 is the slowest.
constexpr std::array<const char*, 3> kMumblePaces{"Slow", "Normal", "Fast"};

const char* onOff(bool on) { return on ? "On" : "Off"; }

// The preset after (w, h); an unknown size and the last preset go back to the first.
WindowSize nextWindowSize(int32_t w, int32_t h) {
    // The loop stops one short of the end so that `i + 1` stays inside the array; the last preset
    // falls through to the first.
    for (std::size_t i = 0; i + 1 < kWindowSizes.size(); ++i)
        if (kWindowSizes[i].w == w && kWindowSizes[i].h == h) return kWindowSizes[i + 1];
    return kWindowSizes[0];
}

// One slider row at the pen, which moves down by 17; a changed value is committed at once.
void drawVolumeSlider(Canvas& canvas, const UiStyle& style, const UiInput& input, Vec2& pen, const char* label,
                      int32_t& value, const std::function<void()>& commit) {
    // The font is used below without a test, so a caller must have made sure there is one, as
    // drawSettings does by returning early.
    const float x = pen.x;
    const float y = pen.y;
    canvas.drawText(*style.font, x + 8, y + 2, label, style.text);
    drawInputBox(canvas, style, Rect{x + 80, y + 4, 110, 10}, scaleColor(style.background, 80));
    // The bar is 110 pixels for 100 percent, so a value of 50 fills 55.
    canvas.fillRect(x + 80, y + 4, static_cast<float>(value) * 110.0f / 100.0f, 10, style.checkTag);
    // Changes gather in `v` while the row is drawn from the old value, so the new one shows on the
    // next frame.
    int32_t v = value;
    // The reverse of the fill, rounded to the nearest percent: a click 33 pixels into the bar
    // gives 30.
    if (input.clicked && inRect(input.x, input.y, x + 80, y + 4, 110, 10))
        v = static_cast<int32_t>((input.x - (x + 80)) / 110.0f * 100.0f + 0.5f);
    if (drawButton(canvas, style, Rect{x + 196, y, 16, 16}, "-", input)) v -= 10;
    if (drawButton(canvas, style, Rect{x + 216, y, 16, 16}, "+", input)) v += 10;
    canvas.drawText(*style.font, x + 238, y + 2, std::to_string(value) + "%", style.textDim);
    // Clamping before comparing means "+" at 95 gives 100, and "+" at 100 gives 100 again and
    // commits nothing.
    v = std::clamp(v, 0, 100);
    if (v != value) {
        value = v;
        commit();
    }
    pen.y += 17;
}

}  // namespace

void drawSettings(const SessionView& view, const Settings& settings, bool hasBooks, SettingsScreenState& state,
                  Canvas& canvas, const UiStyle& style, const UiInput& input, MenuSink& sink) {
    const float W = static_cast<float>(canvas.targetWidth);
    // The page is drawn even when there is no font; just its contents are left out.
    const Font* font = drawScreenPage(canvas, style);
    if (font == nullptr) return;
    const Font& f = *font;
    const float lh = static_cast<float>(f.base.lineHeight);
    canvas.drawText(f, 60, 22, "SETTINGS", style.frameDark);
    // Every change is made on this copy and handed to the session, which takes it as it is.
    Settings s = settings;
    // Captures the copy by reference, so each commit hands over the whole of `s` as it stands
    // then. A field has to be changed before this is called.
    const std::function<void()> commitSettings = [&] { sink.commitSettings(s); };

    // SOUND
    Vec2 pen{66, 42};
    canvas.drawText(f, 66, 42, "SOUND", style.highlight);
    pen.y += lh + 4;
    drawVolumeSlider(canvas, style, input, pen, "Master", s.master, commitSettings);
    drawVolumeSlider(canvas, style, input, pen, "Effects", s.effects, commitSettings);
    drawVolumeSlider(canvas, style, input, pen, "Ambience", s.ambience, commitSettings);
    drawVolumeSlider(canvas, style, input, pen, "Voice", s.voice, commitSettings);
    drawVolumeSlider(canvas, style, input, pen, "Mumbling", s.mumble, commitSettings);
    drawVolumeSlider(canvas, style, input, pen, "Music", s.music, commitSettings);
    pen.y += 2;
    // Muting is a flag of its own, so the volumes above keep their values for when the sound comes
    // back.
    if (drawButton(canvas, style, Rect{pen.x + 80, pen.y, 150, 16}, s.muted ? "Sound: muted" : "Sound: on", input)) {
        s.muted = !s.muted;
        commitSettings();
    }
    pen.y += 20;

    // DISPLAY
    canvas.drawText(f, 66, pen.y, "DISPLAY", style.highlight);
    pen.y += lh + 4;
    // Draws one labelled button, moves the pen to the next row and tells whether it was clicked.
    // The value text is made before the click is known, so a change shows on the next frame.
    auto row = [&](const char* label, const std::string& value) {
        canvas.drawText(f, pen.x + 8, pen.y + 3, label, style.text);
        const bool clicked = drawButton(canvas, style, Rect{pen.x + 80, pen.y, 150, 17}, value, input);
        pen.y += 19;
        return clicked;
    };
    // Pass fields of `s` only: the commit sends `s`, and a flag kept elsewhere would flip without
    // being stored.
    auto flip = [&](bool& field) {
        field = !field;
        commitSettings();
    };
    if (row("Fullscreen", onOff(s.fullscreen))) flip(s.fullscreen);
    // A width or height below 1 means no size of its own is set, and it comes from the scale times
    // 640 by 360. Scale 3 shows as 1920 x 1080, which is a preset, so a click moves on to 1920 x
    // 1200.
    const int32_t w = s.windowW >= 1 ? s.windowW : s.windowScale * 640;
    const int32_t h = s.windowH >= 1 ? s.windowH : s.windowScale * 360;
    if (row("Window size", std::to_string(w) + " x " + std::to_string(h))) {
        const WindowSize next = nextWindowSize(w, h);
        // Both sides are written together, and from then on the scale no longer decides the size
        // shown here.
        s.windowW = next.w;
        s.windowH = next.h;
        commitSettings();
    }
    if (row("VSync", onOff(s.vsync))) flip(s.vsync);
    if (row("View", s.wide ? "Wide" : "Close")) flip(s.wide);
    if (row("Checks", s.check_numbers ? "With numbers" : "No numbers")) flip(s.check_numbers);
    if (row("Scanlines", onOff(s.crt))) flip(s.crt);
    if (row("Quest marks", onOff(s.quest_markers))) flip(s.quest_markers);

    // KEYS
    canvas.drawText(f, 380, 42, "KEYS", style.highlight);
    if (drawButton(canvas, style, Rect{476, 41, 100, 17}, "Default keys", input)) {
        s.resetKeys();
        commitSettings();
    }
    float y = 46 + lh;
    const bool books = hasBooks;
    // Holds the index of the action waiting for a key, and a negative value when none is. The key
    // press itself is not read in this function.
    int32_t& keyCapture = state.keyCapture;
    for (std::size_t i = 0; i < kKeyActions.size(); ++i) {
        const KeyActionRow& action = kKeyActions[i];
        // Skipped before `y` moves, so a hidden action leaves no gap. The capture index counts in
        // the full table, so hidden rows don't shift it.
        if (!keyActionOffered(action, view.content.worldMap.directory, books)) continue;
        canvas.drawText(f, 388, y + 3, action.label, style.text);
        const bool capturing = keyCapture == static_cast<int32_t>(i);
        // Copied into a string at once, because SDL promises the returned name only until the next
        // call.
        const std::string key = capturing ? "press a key..." : SDL_GetKeyName(keyForAction(s, action.action));
        // Clicking another row during a capture moves the capture to that row.
        if (drawButton(canvas, style, Rect{476, y, 100, 17}, key, input)) keyCapture = static_cast<int32_t>(i);
        y += 19;
    }

    // DIALOGUE
    canvas.drawText(f, 380, y + 4, "DIALOGUE", style.highlight);
    // `y` carries on from the keys, so this section moves up or down with the number of actions
    // offered.
    y += lh + 8;
    canvas.drawText(f, 388, y + 3, "Text", style.text);
    // Keeps a stored value outside the range from reading past the names: 7 shows as "Slow", and a
    // click then gives 8 % 4 = 0.
    const auto speed = static_cast<std::size_t>(std::clamp(s.text_speed, 0, 3));
    if (drawButton(canvas, style, Rect{476, y, 100, 17}, kTextSpeedNames[speed], input)) {
        s.text_speed = (s.text_speed + 1) % 4;
        commitSettings();
    }
    y += 19;
    canvas.drawText(f, 388, y + 3, "Mumbling", style.text);
    // The switch and the pace share one row: 36 and 60 wide with a gap of 4, they end at 576 like
    // the buttons above.
    if (drawButton(canvas, style, Rect{476, y, 36, 17}, onOff(s.mumbling), input)) {
        s.mumbling = !s.mumbling;
        commitSettings();
    }
    const auto pace = static_cast<std::size_t>(std::clamp(s.mumble_pace, 0, 2));
    if (drawButton(canvas, style, Rect{516, y, 60, 17}, kMumblePaces[pace], input)) {
        s.mumble_pace = (s.mumble_pace + 1) % 3;
        commitSettings();
    }

    // Back and the capture prompt.
    if (drawButton(canvas, style, Rect{W - 140, 21, 80, 17}, "Back", input)) sink.showScreen(state.settingsReturn);
    // Tested after the rows, so the prompt appears in the frame of the click, one frame before the
    // row's own "press a key...".
    if (keyCapture >= 0) canvas.drawText(f, 140, 22, "Press the new key. Esc keeps the old one.", style.text);
}

}  // namespace qm::game
