// The title screen: the animated backdrop, the button column with the join box, the maker's badge, the
// adventures list, and the credits card over the same backdrop. It is drawn anew every frame and acts on the
// frame's click only after everything is drawn, so a click changes what shows from the next frame.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ui/screens/main_menu.h"

#include "qm_version.h"
#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "ui/colors.h"
#include "ui/screens/screen_page.h"

namespace qm::game {

namespace {

constexpr Color kDisabled = rgba(0xA8, 0xA0, 0x94);  // dim, yet 4.5:1 on the menu button
// The empty join box's hint: as quiet as a greyed row, yet it must read on the box's dark face.
constexpr Color kHint = rgba(0x9A, 0x8E, 0x84);
// Brass for the card corners, and also for the thin frame behind an adventure's cover.
constexpr Color kCorner = rgba(0xB0, 0x8D, 0x57);

// Stands in when the configuration's credits text is empty.
const char* const kBuiltInCredits =
    "QUILLMAR\n"
    "\n"
    "A TWK Studio game.\n"
    "\n"
    "World, story and direction: TWK Studio.\n"
    "Engine: Corvel Engine, by The Tarnwicks (SDL3).\n"
    "\n"
    "For everyone who ever flew a copied chart.";

// `key` does two jobs: it finds the label sprite under "ui.menu." and it names the row in the
// chain that acts on the click. A renamed key needs both changed with it, since a key the chain
// doesn't know does nothing when clicked.
struct MenuEntry {
    std::string key;
    std::string label;
    bool enabled = true;
};

// Art is optional here: without an atlas, or with an id the atlas lacks, nothing is drawn and the
// caller goes on.
void drawSpriteAt(Canvas& canvas, const SpriteAtlas* atlas, const std::string& id, float x, float y, int32_t scale,
                  Color tint = kWhite) {
    if (atlas == nullptr) return;
    if (const Sprite* sprite = atlas->find(id)) canvas.drawSpriteScaled(*atlas, *sprite, x, y, scale, tint);
}

// A framed card of paper: fill, grain, a light top edge, a dark bottom edge and four brass corners.
void drawCard(Canvas& canvas, const Rect& r, Color fill) {
    canvas.fillRect(r, fill);
    drawPaperNoise(canvas, r, fill);
    canvas.fillRect(r.x, r.y, r.w, 1.0f, scaleColor(fill, 150));
    canvas.fillRect(r.x, r.y + r.h - 1.0f, r.w, 1.0f, scaleColor(fill, 50));
    // The 7 is a margin of 4 plus the corner's own 3 pixels. On the menu card, x 24 and width 204,
    // the right corners start at 221 and end at 224, four short of the edge at 228.
    const float right = r.x + r.w - 7.0f;
    const float bottom = r.y + r.h - 7.0f;
    for (const Vec2 corner : {Vec2{r.x + 4.0f, r.y + 4.0f}, Vec2{r.x + 4.0f, bottom}, Vec2{right, r.y + 4.0f},
                              Vec2{right, bottom}})
        canvas.fillRect(corner.x, corner.y, 3.0f, 3.0f, kCorner);
}

}  // namespace

void drawMainMenu(const SessionView& view, MenuState& state, const SaveSlots& saves, Canvas& canvas,
                  const UiStyle& style, const UiInput& input, MenuSink& sink) {
    const float W = static_cast<float>(canvas.targetWidth);
    const float H = static_cast<float>(canvas.targetHeight);
    // This one clock value drives all the animation below, so no animation state is kept between
    // frames.
    const uint64_t t = view.nowMs();
    const SpriteAtlas* atlas = view.atlas;
    const Font* font = style.font;

    // The backdrop.
    canvas.fillRect(0.0f, 0.0f, W, H, rgba(0x1E, 0x1A, 0x2C));
    drawSpriteAt(canvas, atlas, "ui.title_art", 0.0f, 0.0f, 2);
    // `d` scatters the seventy points without a stored table: it restarts at 0 each frame and
    // wraps at 32 bits, so the same points come out every time. One value gives x as its remainder
    // by 640, y from 0 to 119 and an alpha from 40 to 159.
    uint32_t d = 0;
    // A point is dark while its `v` leaves 0 or 1 when divided by 29, which is 340 ms out of every
    // 4930. The step of 7 per point shifts the phase, so points next to each other in the sequence
    // don't go dark together.
    uint64_t v = t / 170;
    for (int32_t i = 0; i < 70; ++i) {
        if (v % 29 > 1)
            canvas.fillRect(static_cast<float>(d % 640), static_cast<float>((d / 1024) % 120), 1.0f, 1.0f,
                            rgba(0xEB, 0xE1, 0xCD, 40 + (d / 1048576) % 120));
        d += 0x9E3779B1u;
        v += 7;
    }
    const Color light = rgba(0xE6, 0x3C, 0x28);
    // Three patterns of 700 ms each repeat every 2100 ms. The positions are pixels of the backdrop
    // as drawn above, from the top left at scale 2, so moving or rescaling that art means moving
    // these too.
    switch ((t / 700) % 3) {
        case 0:
            canvas.fillRect(31.0f, 158.0f, 3.0f, 2.0f, light);
            canvas.fillRect(291.0f, 182.0f, 3.0f, 2.0f, light);
            break;
        case 1:
            canvas.fillRect(103.0f, 170.0f, 3.0f, 2.0f, light);
            canvas.fillRect(167.0f, 122.0f, 3.0f, 2.0f, light);
            break;
        default:
            canvas.fillRect(223.0f, 146.0f, 3.0f, 2.0f, light);
            break;
    }
    uint32_t g = 7;
    for (int32_t i = 0; i < 36; ++i) {
        // The factor 1, 2 or 3 gives drifts of 12, 24 and 36 pixels a second, and the remainder by
        // W brings a streak back in at the left. With t at 1000 the first one stands at 12 + 7 =
        // 19. The sum is a double because a large millisecond count would cost a float its
        // fractions of a pixel.
        const double x = std::fmod(static_cast<double>((i % 3) + 1) * static_cast<double>(t) * 0.012 + (g % 640), W);
        canvas.fillRect(static_cast<float>(x), static_cast<float>((g / 256) % 90 + 270), static_cast<float>(i % 2 + 1),
                        1.0f, rgba(0xD8, 0xB9, 0x79, 0x5A));
        g += 0x85EBCA77u;
    }
    drawSpriteAt(canvas, atlas, "ui.title_logo", 24.0f, 16.0f, 2);
    if (font != nullptr) {
        // On a plate of the night's own colour and in an opaque ink: the water's streaks and the beacon's
        // reflection run under the line.
        const std::string versionLine = "v" + std::string(kVersion) + "   F8: field report";
        const auto lineW = static_cast<float>(font->textWidth(versionLine));
        // The plate runs from two pixels left of the text to two pixels right of it: the text ends
        // at W - 12 and the plate at W - 10. Change both lines together.
        canvas.fillRect(W - 14.0f - lineW, H - 18.0f, lineW + 4.0f, static_cast<float>(font->base.lineHeight),
                        rgba(0x1E, 0x1A, 0x2C));
        drawRightAligned(canvas, *font, W - 12.0f, H - 18.0f, versionLine, rgba(0xD8, 0xB9, 0x79));
        // Drawn before the credits card, the adventures list and the button column, so any of
        // these paints over it where they meet.
        sink.drawUpdateBanner(canvas, style, input, W, H);
    }

    // This branch and the next return early, so the button column is neither drawn nor able to
    // take the click. Credits are tested first and win over an open adventures panel.
    if (view.screen == Screen::Credits) {
        const float x0 = W / 2.0f - 170.0f;
        const Color card = rgba(0x1E, 0x18, 0x16, 0xEB);
        canvas.fillRect(x0, 96.0f, 340.0f, 196.0f, card);
        drawPaperNoise(canvas, Rect{x0, 96.0f, 340.0f, 196.0f}, card);
        if (atlas != nullptr)
            if (const Sprite* mark = atlas->find("ui.twk_wordmark"))
                canvas.drawSprite(*atlas, *mark, x0 + 280.0f, 124.0f, 255, kWhite);
        if (font != nullptr) {
            const std::string& credits = view.content.config.game.credits;
            drawWrappedText(canvas, style, Rect{x0 + 14.0f, 108.0f, 312.0f, 156.0f},
                            credits.empty() ? std::string(kBuiltInCredits) : credits, style.text);
            canvas.drawText(*font, x0 + 14.0f, 272.0f, "Click to go back.", style.textDim);
        }
        // A click anywhere goes back; the line of text above is a hint, not a button.
        if (input.clicked) sink.showScreen(Screen::MainMenu);
        return;
    }

    if (view.panels.adventuresOpen) {
        drawAdventures(view, state, canvas, style, input, W, H, sink);
        return;
    }

    // The session reads the saves when this column comes into view and after each save or load.
    const bool canContinue = saves.autosave;
    const bool canLoad = saves.quicksave;
    // Bound by reference, so a paste made while the join row is drawn can show in the box in the
    // same frame.
    const std::string& joinText = state.joinText;
    const std::string& menuMessage = state.menuMessage;
    std::vector<MenuEntry> entries;
    entries.push_back({"continue", "Continue", canContinue});
    entries.push_back({"new", "New game", true});
    entries.push_back({"load", "Load game", canLoad});
    // This row is left out when there is nothing to offer, while Continue, Load and Intro stay as
    // greyed rows. The column therefore has ten or eleven entries, and the layout below works from
    // the count.
    if (!state.adventureIds.empty()) entries.push_back({"adventures", "Adventures", true});
    entries.push_back({"host", "Host co-op", true});
    entries.push_back({"join", "Join", true});
    entries.push_back({"intro", "Intro", !view.content.config.intro.empty()});
    entries.push_back({"settings", "Settings", true});
    entries.push_back({"achievements", "Achievements", true});
    entries.push_back({"credits", "Credits", true});
    // The last row is either the way out to the desktop or the way back to the home game, so
    // inside another adventure this column has no Exit.
    if (state.homeTitle.empty())
        entries.push_back({"exit", "Exit", true});
    else
        entries.push_back({"back", "Back to " + state.homeTitle, true});

    const auto n = static_cast<int32_t>(entries.size());
    // Rows share the height left after 148 pixels of fixed space, held between 18 and 24. At H 360
    // ten rows get floor(21.2) = 21 and eleven get 19. `yb` below is the card's bottom edge: 92 +
    // 18 + n * A, or 320 for ten rows.
    const float A = static_cast<float>(std::clamp(static_cast<int32_t>(std::floor((H - 148.0f) / n)), 18, 24));
    const float yb = 110.0f + static_cast<float>(n) * A;
    drawCard(canvas, Rect{24.0f, 92.0f, 204.0f, static_cast<float>(n) * A + 18.0f}, rgba(0x3E, 0x36, 0x30, 0xE2));

    std::optional<std::string> clicked;
    // Kept until the loop ends because the join row records its own click after the Paste button
    // has taken it. At the smallest row height the Paste box, ending at y + 20, also reaches into
    // the next row, and a click recorded there has to be dropped as well.
    bool pasted = false;
    for (int32_t i = 0; i < n; ++i) {
        const MenuEntry& entry = entries[static_cast<size_t>(i)];
        const float y = static_cast<float>(i) * A + 101.0f;
        // A disabled entry can't become hovered, and the click test further down relies on that
        // alone. The box is two pixels shorter than the row, so a click in the gap between rows
        // hits neither.
        const bool hovered = entry.enabled && inside(input, 32.0f, y, 188.0f, A - 2.0f);
        if (hovered) canvas.fillRect(32.0f, y, 188.0f, A - 2.0f, rgba(0, 0, 0, 0x3C));
        drawSpriteAt(canvas, atlas, hovered ? "ui.menu_button_lit" : "ui.menu_button", 34.0f, y + 1.0f, 1);
        const Color labelColor = hovered ? rgba(0xFF, 0xD6, 0x78) : entry.enabled ? rgba(0xE2, 0xD4, 0xB8) : kDisabled;
        // A label sprite wins over the text, and the text is used when the atlas has none. Both
        // take the same tint, so hovered and greyed rows look alike either way.
        const Sprite* labelSprite = atlas != nullptr ? atlas->find("ui.menu." + entry.key) : nullptr;
        if (labelSprite != nullptr)
            canvas.drawSpriteScaled(*atlas, *labelSprite, 64.0f, y + 6.0f, 1, labelColor);
        else if (font != nullptr)
            canvas.drawText(*font, 64.0f, y + 5.0f, entry.label, labelColor);

        if (entry.key == "join") {
            if (drawButton(canvas, style, Rect{179.0f, y + 4.0f, 35.0f, 16.0f}, "Paste", input)) {
                pasted = true;
                sink.coop(MenuSink::Coop::PasteCode);
            }
            drawInputBox(canvas, style, Rect{110.0f, y + 4.0f, 66.0f, 16.0f}, rgba(0x18, 0x14, 0x12));
            if (font != nullptr) {
                // The caret is off for 500 ms and on for 500 ms. With an empty box the hint fills
                // the off half, so the two alternate.
                const bool caret = (t / 500) % 2 == 1;
                if (!joinText.empty() || caret) {
                    // Characters are cut from the front of this copy until it is narrower than 59
                    // pixels, which keeps the end in view while typing. The caret counts towards
                    // the width, and the stored text stays whole.
                    std::string shown = joinText + (caret ? "_" : "");
                    while (shown.size() >= 2 && font->textWidth(shown) >= 59) shown.erase(0, 1);
                    canvas.drawText(*font, 114.0f, y + 6.0f, shown, style.text);
                } else {
                    canvas.drawText(*font, 114.0f, y + 6.0f, "code or IP", kHint);
                }
            }
        }
        if (hovered && input.clicked) clicked = entry.key;
    }
    // The Paste button lies on the join row: its click pastes and joins nothing.
    if (pasted) clicked.reset();

    if (font != nullptr) {
        // The badge sits 22 pixels above the canvas bottom unless the column comes too close: at H
        // 360 with ten rows it is max(336, 338) = 338. On a low canvas the column pushes it down
        // instead of being covered.
        const float yk = std::max(yb + 16.0f, H - 22.0f);
        drawSpriteAt(canvas, atlas, "ui.twk_badge", 40.0f, yk, 1);
        // Centred on the badge's face: three rows of bare plate above the letters and three below.
        canvas.drawText(*font, 46.0f, yk + 3.0f, "TWK STUDIO", rgba(0xD8, 0xB9, 0x79, 0xC8));
        if (!menuMessage.empty()) {
            canvas.fillRect(232.0f, yb - 18.0f, static_cast<float>(font->textWidth(menuMessage)) + 8.0f, 15.0f,
                            rgba(0x14, 0x10, 0x0E, 0xD2));
            canvas.drawText(*font, 236.0f, yb - 16.0f, menuMessage, style.highlight);
        }
    }

    // From here on the frame is fully drawn, so a message set below first shows on the next one.
    if (!clicked) return;
    const std::string& key = *clicked;
    if (key == "new") {
        sink.newGame();
    } else if (key == "continue") {
        sink.continueFrom("autosave");
    } else if (key == "load") {
        sink.continueFrom("quicksave");
    } else if (key == "adventures") {
        sink.open(PanelFlag::Adventures);
        // The adventures list shows the same message line, so an old message from this column
        // would reappear there.
        state.menuMessage.clear();
    } else if (key == "host") {
        // A world that could not be built leaves the menu up with its reason; nothing is hosted.
        if (sink.newGame() != Screen::MainMenu)
            if (const std::optional<std::string> error = sink.coop(MenuSink::Coop::Host)) {
                // The new game has already left the menu by this point, so the menu must be
                // brought back for the reason to be seen.
                state.menuMessage = *error;
                sink.showScreen(Screen::MainMenu);
            }
    } else if (key == "join") {
        // An empty box is the one case caught here; any other text goes to the session as typed.
        if (state.joinText.empty()) {
            state.menuMessage = "Type the host's join code first (or their IP).";
        } else {
            sink.coop(MenuSink::Coop::Join, state.joinText);
            sink.showScreen(Screen::Playing);
        }
    } else if (key == "intro") {
        sink.showScreen(Screen::Intro);
    } else if (key == "settings") {
        sink.showScreen(Screen::Settings);
    } else if (key == "achievements") {
        sink.showScreen(Screen::Achievements);
    } else if (key == "credits") {
        sink.showScreen(Screen::Credits);
    } else if (key == "back") {
        state.goHome = true;
    } else if (key == "exit") {
        sink.quit(MenuSink::QuitTo::Desktop);
    }
}

void drawAdventures(const SessionView& view, MenuState& state, Canvas& canvas, const UiStyle& style,
                    const UiInput& input, float width, float height, MenuSink& sink) {
    // Pointers into the configuration's own list, good for this call only. Rows follow the
    // configuration's order, not that of the offered ids, and an offered id the configuration
    // lacks is skipped.
    std::vector<const Adventure*> shown;
    const std::vector<std::string>& offered = state.adventureIds;
    for (const Adventure& adventure : view.content.config.adventures)
        if (std::find(offered.begin(), offered.end(), adventure.id) != offered.end()) shown.push_back(&adventure);
    const auto count = static_cast<int32_t>(shown.size());
    // As many rows of 62 as the height holds, at least one, but no more than there are adventures.
    // At height 360 that is 288 / 62, so 4; an empty list gives 0 rows and a card with just its
    // heading and buttons.
    const int32_t r = std::min(std::max(1, static_cast<int32_t>((height - 72.0f) / 62.0f)), count);
    int32_t& adventureScroll = state.adventureScroll;
    // Clamped every frame, so a kept position stays valid when the list or the canvas has changed.
    // With 6 adventures and 4 rows it runs from 0 to 2.
    adventureScroll = std::clamp(adventureScroll - input.wheel, 0, std::max(0, count - r));

    // The 64 is 30 above the rows for the heading and 34 below them for the buttons and the
    // message.
    const float hp = 62.0f * static_cast<float>(r) + 64.0f;
    const float x = std::max(24.0f, width - 416.0f);
    // The top is 92, as for the button column, and a tall card moves up to keep 20 pixels free
    // below it, though not above 4. At height 360 four rows make 312, which puts it at 28.
    const float y = std::min(92.0f, std::max(4.0f, height - 20.0f - hp));
    drawCard(canvas, Rect{x, y, 392.0f, hp}, rgba(0x3E, 0x36, 0x30, 0xE8));
    const Font* font = style.font;
    if (font != nullptr) {
        canvas.drawText(*font, x + 12.0f, y + 9.0f, "QUILLMAR ADVENTURES", rgba(0xFF, 0xD6, 0x78));
        drawRightAligned(canvas, *font, x + 380.0f, y + 9.0f, "Other stories in the same dust.", rgba(0x96, 0x88, 0x76));
    }
    const SpriteAtlas* atlas = view.atlas;
    std::optional<size_t> picked;
    for (int32_t k = 0; k < r; ++k) {
        const size_t index = static_cast<size_t>(adventureScroll + k);
        if (index >= shown.size()) break;
        const Adventure& adventure = *shown[index];
        const float yr = y + 30.0f + 62.0f * static_cast<float>(k);
        const float xr = x + 8.0f;
        const bool hovered = inside(input, xr, yr, 376.0f, 58.0f);
        canvas.fillRect(xr, yr, 376.0f, 58.0f, hovered ? rgba(0, 0, 0, 0x5A) : rgba(0, 0, 0, 0x2D));
        canvas.fillRect(xr, yr + 57.0f, 376.0f, 1.0f, rgba(0, 0, 0, 0x50));
        float textX = xr + 8.0f;
        // Without a cover the text starts at the row's left, and with one it moves right to clear
        // the picture. The frame is filled first and shows as a one-pixel edge around a cover of
        // 96 by 48.
        const Sprite* cover = atlas != nullptr && !adventure.cover.empty() ? atlas->find(adventure.cover) : nullptr;
        if (cover != nullptr) {
            canvas.fillRect(xr + 4.0f, yr + 3.0f, 98.0f, 50.0f, kCorner);
            canvas.drawSprite(*atlas, *cover, xr + 5.0f, yr + 4.0f, 255, kWhite);
            textX = xr + 110.0f;
        }
        if (font != nullptr) {
            canvas.drawText(*font, textX, yr + 4.0f, adventure.title, hovered ? rgba(0xFF, 0xD6, 0x78) : rgba(0xE2, 0xD4, 0xB8));
            // The right limit is the same with or without a cover, so the blurb gets 260 pixels
            // beside a picture and 362 without one.
            drawWrappedText(canvas, style,
                            Rect{textX, yr + 2.0f + static_cast<float>(font->base.lineHeight), xr + 370.0f - textX, 40.0f},
                            adventure.blurb, rgba(0xB0, 0xA4, 0x92));
        }
        if (hovered && input.clicked) picked = index;
    }
    if (picked) {
        // Set before the message line is drawn at the end, so "Opening" already shows in the frame
        // of the click.
        state.pendingAdventure = shown[*picked]->id;
        state.menuMessage = "Opening " + shown[*picked]->title + "...";
    }
    if (drawButton(canvas, style, Rect{x + 8.0f, y + hp - 24.0f, 64.0f, 18.0f}, "Back", input))
        sink.close(PanelFlag::Adventures);
    if (r < count && drawButton(canvas, style, Rect{x + 320.0f, y + hp - 24.0f, 64.0f, 18.0f}, "More", input)) {
        // A page forward stops at the last full page, and from there it wraps to the top. With 6
        // adventures and 4 rows the position goes 0, then min(4, 2) = 2, then back to 0 because 6
        // is past the end.
        const int32_t next = adventureScroll + r;
        adventureScroll = next >= count ? 0 : std::min(next, count - r);
    }
    const std::string& menuMessage = state.menuMessage;
    if (!menuMessage.empty() && font != nullptr)
        canvas.drawText(*font, x + 82.0f, y + hp - 22.0f, menuMessage, style.highlight);
}

}  // namespace qm::game
