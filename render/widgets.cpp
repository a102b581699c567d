// The immediate-mode widgets: the UI style from the content's theme, palette colours, text cut and wrapped
// to a width, and the panels, buttons, lists, input boxes, pips, paper noise and scanlines the drawers are
// made of, with the text colour that reads on a plate.
#include "render/widgets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "content/content_db.h"
#include "render/color.h"
#include "render/font.h"

namespace qm {

namespace {

constexpr Color rgb(uint32_t hex, uint32_t alpha = 255) {
    return Color{(hex >> 16 & 0xFFu) | (hex & 0xFF00u) | (hex & 0xFFu) << 16 | alpha << 24};
}
constexpr Color kBlack90 = rgb(0x000000, 90);
constexpr Color kBlack110 = rgb(0x000000, 110);

void pushWordPieces(const Font& font, std::string_view word, int32_t maxWidth, std::vector<std::string>& lines,
                    std::string& line) {
    std::string piece;
    for (std::size_t p = 0; p < word.size();) {
        const std::size_t start = p;
        utf8Decode(word, p);
        const std::string_view character = word.substr(start, p - start);
        std::string candidate = piece;
        candidate.append(character);
        if (font.textWidth(candidate) <= maxWidth || piece.empty()) {
            piece = std::move(candidate);
        } else {
            lines.push_back(std::move(piece));
            piece.assign(character);
        }
    }
    line = std::move(piece);
}

}  // namespace

Color paletteColor(const ContentDB& content, std::string_view reference) {
    return resolveColor(content.palettes, reference).value_or(Color{0xFFFF00FFu});
}

std::string truncateToWidth(const Font& font, std::string_view text, int32_t maxWidth) {
    if (font.textWidth(text) <= maxWidth) return std::string(text);
    std::string out;
    for (std::size_t p = 0; p < text.size();) {
        const std::size_t start = p;
        utf8Decode(text, p);
        std::string candidate = out;
        candidate.append(text.substr(start, p - start));
        if (font.textWidth(candidate) > maxWidth) break;
        out = std::move(candidate);
    }
    return out;
}

std::vector<std::string> wrapText(const Font& font, std::string_view text, int32_t maxWidth) {
    std::vector<std::string> lines;
    std::size_t paragraphStart = 0;
    while (true) {
        const std::size_t end = text.find('\n', paragraphStart);
        const std::string_view paragraph =
            text.substr(paragraphStart, end == std::string_view::npos ? std::string_view::npos : end - paragraphStart);
        std::string line;
        // Words lie between single spaces; a space that ends the paragraph starts no word.
        std::size_t wordStart = 0;
        while (wordStart < paragraph.size()) {
            const std::size_t space = paragraph.find(' ', wordStart);
            const std::size_t wordEnd = space == std::string_view::npos ? paragraph.size() : space;
            const std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
            wordStart = wordEnd + 1;
            while (true) {
                std::string candidate = line;
                if (!line.empty()) candidate += ' ';
                candidate.append(word);
                if (font.textWidth(candidate) <= maxWidth) {
                    line = std::move(candidate);
                    break;
                }
                if (!line.empty()) {
                    lines.push_back(std::move(line));
                    line.clear();
                    continue;
                }
                pushWordPieces(font, word, maxWidth, lines, line);
                break;
            }
        }
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        paragraphStart = end + 1;
    }
    return lines;
}

}  // namespace qm

namespace qm::game {

namespace {

// The row fills are shades of the frame, which in a dark theme barely part from the list's background: a bar
// in the highlight colour at the row's left end is what tells the pointed or selected row apart.
void markListRow(Canvas& canvas, const UiStyle& style, float x, float y, float lh) {
    canvas.fillRect(x, y, 2, lh, style.highlight);
}

uint32_t u32(int32_t v) { return static_cast<uint32_t>(v); }

// Where a panel's grain falls depends only on its whole-pixel rectangle, but finding it hashes every pixel
// of the panel; the few panels a screen shows are looked up again each frame instead.
struct PanelSpecks {
    struct Speck {
        int32_t j = 0;
        int32_t i = 0;
        bool light = false;
    };
    int32_t x = 0, y = 0, w = 0, h = 0;
    std::vector<Speck> coarse;  // one-pixel grain, every third column of every other row
    std::vector<Speck> fine;    // half-pixel grain for hi-res drawing, found on first use
    bool fineFound = false;
};

PanelSpecks& newPanelSpecks(std::vector<PanelSpecks>& kept, int32_t ix, int32_t iy, int32_t iw, int32_t ih) {
    // A screen that keeps making panels of new sizes (one growing) does not make the list grow with it; one
    // of many buttons (the settings' some fifty) finds all of them again each frame: the oldest goes first,
    // so a list shorter than a frame's panels would find none.
    constexpr std::size_t kKept = 128;
    if (kept.size() >= kKept) kept.erase(kept.begin());
    PanelSpecks& p = kept.emplace_back();
    p.x = ix, p.y = iy, p.w = iw, p.h = ih;
    if (ih >= 7 && iw >= 7) {
        for (int32_t i = 3; i < ih - 3; i += 2)
            for (int32_t j = 3; j < iw - 3; j += 3) {
                const uint32_t hash = u32(ix + j) * 73856093u ^ u32(iy + i) * 19349663u;
                if (hash % 61 == 0) p.coarse.push_back({j, i, false});
                else if (hash % 173 == 0) p.coarse.push_back({j, i, true});
            }
    }
    return p;
}

PanelSpecks& panelSpecks(int32_t ix, int32_t iy, int32_t iw, int32_t ih, bool fine) {
    static thread_local std::vector<PanelSpecks> kept;
    PanelSpecks* found = nullptr;
    for (PanelSpecks& p : kept)
        if (p.x == ix && p.y == iy && p.w == iw && p.h == ih) found = &p;
    if (found == nullptr) found = &newPanelSpecks(kept, ix, iy, iw, ih);
    PanelSpecks& p = *found;
    if (fine && !p.fineFound) {
        p.fineFound = true;
        if (ih >= 9 && iw >= 9) {
            for (int32_t i = 4; i <= ih - 5; ++i)
                for (int32_t j = 4; j <= iw - 5; ++j) {
                    const uint32_t hash = u32(ix + j) * 2654435761u ^ u32(iy + i) * 40503u;
                    if (hash % 89 == 0) p.fine.push_back({j, i, false});
                    else if (hash % 1201 == 0) p.fine.push_back({j, i, true});
                }
        }
    }
    return p;
}

}  // namespace

UiStyle makeUiStyle(const ContentDB& content, const Font* font) {
    const UiTheme& ui = content.config.ui;
    UiStyle style;
    style.font = font;
    style.text = paletteColor(content, ui.text);
    style.textDim = scaleColor(style.text, 70);
    style.background = paletteColor(content, ui.background);
    style.frame = paletteColor(content, ui.frame);
    style.frameDark =
        ui.frameDark.empty() ? scaleColor(style.frame, 45) : paletteColor(content, ui.frameDark);
    style.checkTag = paletteColor(content, ui.checkTag);
    style.worldTag = paletteColor(content, ui.worldTag);
    auto raise = [](uint8_t v) -> uint32_t { return v >= 216 ? 255u : v + 40u; };
    style.highlight = Color{raise(style.text.r()) | raise(style.text.g()) << 8 | raise(style.text.b()) << 16 | 0xFF000000u};
    style.talkLeft = ui.talkLeft;
    style.talkRight = ui.talkRight;
    style.moneyName = ui.moneyName.empty() ? "Water" : ui.moneyName;
    for (char& c : style.moneyName)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    style.moneyUnit = ui.moneyUnit.empty() ? "L" : ui.moneyUnit;
    return style;
}

bool hasRivets(const Rect& rect) { return rect.w >= 120 && rect.h >= 60; }

void drawPanel(Canvas& canvas, const UiStyle& style, const Rect& rect, Color fill) {
    const float x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    const int32_t ix = static_cast<int32_t>(x), iy = static_cast<int32_t>(y);
    const int32_t iw = static_cast<int32_t>(w), ih = static_cast<int32_t>(h);
    canvas.fillRect(x, y, w, h, fill);
    for (int32_t c = 0; static_cast<float>(c) < std::min(h / 4.0f, 6.0f); ++c) {
        const float fc = static_cast<float>(c);
        canvas.fillRect(x + 2, y + 2 + fc, w - 4, 1, rgb(0xFFFFFF, u32(26 - 4 * c)));
        canvas.fillRect(x + 2, y + h - 3 - fc, w - 4, 1, rgb(0x000000, u32(32 - 4 * c)));
    }
    const bool fine = canvas.currentDrawScale() >= 2;
    const PanelSpecks& specks = panelSpecks(ix, iy, iw, ih, fine);
    const Color darker = scaleColor(fill, 82), lighter = scaleColor(fill, 118);
    for (const PanelSpecks::Speck& k : specks.coarse) {
        const float dx = x + static_cast<float>(k.j), dy = y + static_cast<float>(k.i);
        if (k.light) canvas.fillRect(dx, dy, 2, 1, lighter);
        else canvas.fillRect(dx, dy, 1, 1, darker);
    }
    canvas.fillRect(x, y, w, 1, scaleColor(style.frame, 150));
    canvas.fillRect(x, y, 1, h, scaleColor(style.frame, 130));
    canvas.fillRect(x, y + h - 1, w, 1, scaleColor(style.frame, 45));
    canvas.fillRect(x + w - 1, y, 1, h, scaleColor(style.frame, 55));
    canvas.drawRect(x + 1, y + 1, w - 2, h - 2, style.frameDark);
    if (fine) {
        canvas.fillRect(x + 2, y + 2, w - 4, 0.5f, scaleColor(style.frame, 120));
        canvas.fillRect(x + 2, y + h - 2.5f, w - 4, 0.5f, scaleColor(style.frame, 60));
        for (const PanelSpecks::Speck& k : specks.fine) {
            const float dx = x + static_cast<float>(k.j), dy = y + static_cast<float>(k.i);
            if (!k.light) {
                canvas.fillRect(dx + 0.5f, dy, 0.5f, 0.5f, darker);
            } else {
                for (int n = 0; n < 6; ++n)
                    canvas.fillRect(dx + 0.5f * static_cast<float>(n), dy + 0.25f * static_cast<float>(n), 0.5f, 0.5f,
                                    lighter);
            }
        }
    }
    if (hasRivets(rect)) {
        for (const float rx : {x + 5, x + w - 7})
            for (const float ry : {y + 5, y + h - 7}) {
                canvas.fillRect(rx - 1, ry - 1, 4, 4, rgb(0x282018));
                canvas.fillRect(rx, ry, 2, 2, rgb(0xA88856));
                if (fine) {
                    canvas.fillRect(rx - 0.5f, ry - 0.5f, 3, 0.5f, rgb(0x463624));
                    canvas.fillRect(rx + 0.25f, ry + 0.25f, 0.5f, 0.5f, rgb(0xFAE8BE));
                    canvas.fillRect(rx, ry + 0.75f, 2, 0.5f, rgb(0x5A462C));
                    canvas.fillRect(rx + 0.75f, ry, 0.5f, 2, rgb(0x5A462C));
                } else {
                    canvas.fillRect(rx, ry, 1, 1, rgb(0xECD4A0));
                    canvas.fillRect(rx + 1, ry, 1, 2, rgb(0x5A462C));
                }
            }
    }
}

float drawWrappedText(Canvas& canvas, const UiStyle& style, const Rect& rect, std::string_view text, Color color,
                      std::size_t reveal) {
    if (style.font == nullptr) return 0.0f;
    const std::vector<std::string> lines = wrapText(*style.font, text, static_cast<int32_t>(rect.w));
    const float lineHeight = static_cast<float>(style.font->base.lineHeight);
    float pen = rect.y;
    for (const std::string& line : lines) {
        if (!(pen + lineHeight <= rect.y + rect.h && reveal > 0)) break;
        std::size_t n = line.size();
        if (reveal < n) {
            n = reveal;
            while (n > 0 && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) --n;
        }
        if (n > 0) canvas.drawText(*style.font, rect.x, pen, std::string_view(line).substr(0, n), color);
        if (reveal != kRevealAll) reveal = reveal > line.size() ? reveal - (line.size() + 1) : 0;
        pen += lineHeight;
    }
    return pen - rect.y;
}

bool drawButton(Canvas& canvas, const UiStyle& style, const Rect& rect, std::string_view label, const UiInput& input) {
    const bool hovered = inRect(input.x, input.y, rect);
    drawPanel(canvas, style, rect, hovered ? scaleColor(style.frame, 75) : style.background);
    if (!hovered) canvas.fillRect(rect.x + 1, rect.y + rect.h, rect.w, 1, kBlack90);
    if (style.font != nullptr) {
        const float tw = static_cast<float>(style.font->textWidth(label));
        float ty = rect.y + (rect.h - static_cast<float>(style.font->base.lineHeight)) / 2.0f;
        if (hovered && input.clicked) ty += 1.0f;
        const float tx = rect.x + (rect.w - tw) / 2.0f;
        canvas.drawText(*style.font, tx + 1, ty + 1, label, kBlack110);
        canvas.drawText(*style.font, tx, ty, label, hovered ? style.highlight : style.text);
    }
    return hovered && input.clicked;
}

int32_t drawList(Canvas& canvas, const UiStyle& style, const Rect& rect, const std::vector<ListRow>& rows,
                 const UiInput& input, int32_t selected, int32_t* scroll, int32_t* hovered) {
    drawPanel(canvas, style, rect, style.background);
    if (hovered != nullptr) *hovered = -1;
    if (style.font == nullptr) return -1;
    const Font& font = *style.font;
    const float lh = static_cast<float>(font.base.lineHeight);
    const auto n = static_cast<int32_t>(rows.size());
    // A font document may give any line height: bound the row count before it becomes an integer.
    const float rowsRoom = lh > 0.0f ? (rect.h - 5.0f) / lh : static_cast<float>(n);
    const int32_t visible = std::max(1, static_cast<int32_t>(std::clamp(rowsRoom, 0.0f, 1.0e6f)));
    const bool scrolling = visible < n;
    const int32_t lastFirst = std::max(0, n - visible + 1);
    int32_t first = 0;
    int32_t shown = n;
    if (scrolling) {
        int32_t start = scroll != nullptr ? *scroll : selected >= visible - 1 ? selected - visible + 3 : 0;
        if (inRect(input.x, input.y, rect) && input.wheel != 0) start -= 3 * input.wheel;
        first = std::clamp(start, 0, lastFirst);
        shown = visible;
        if (first > 0) --shown;
        if (first + shown < n) --shown;
        shown = std::max(1, shown);
    }
    int32_t nextFirst = first;
    float pen = rect.y + 3.0f;
    // A row's ends stand a pixel clear of the corner rivets, which reach 8 px in.
    const float inset = hasRivets(rect) ? 9.0f : 6.0f;
    auto rowHovered = [&] { return inRect(input.x, input.y, rect.x + 2, pen, rect.w - 4, lh); };
    auto infoLine = [&](const std::string& label, int32_t clickTarget) {
        const bool over = rowHovered();
        if (over) {
            canvas.fillRect(rect.x + 2, pen, rect.w - 4, lh, scaleColor(style.frame, 40));
            markListRow(canvas, style, rect.x + 2, pen, lh);
        }
        canvas.drawText(font, rect.x + inset, pen, label, over ? style.highlight : style.textDim);
        if (over && input.clicked) nextFirst = std::clamp(clickTarget, 0, lastFirst);
        pen += lh;
    };
    if (scrolling && first > 0) infoLine("^ " + std::to_string(first) + " more", first - visible + 3);
    int32_t clicked = -1;
    for (int32_t i = first; i < first + shown && i < n; ++i) {
        const ListRow& row = rows[static_cast<std::size_t>(i)];
        const bool over = rowHovered();
        const bool isSelected = i == selected;
        const Color bar = scaleColor(style.frame, isSelected ? 60 : 40);
        if (over || isSelected) {
            canvas.fillRect(rect.x + 2, pen, rect.w - 4, lh, bar);
            markListRow(canvas, style, rect.x + 2, pen, lh);
        }
        Color color = over || isSelected ? style.highlight : style.text;
        // The lit bar is a shade lighter than the list: a dim row's grey would sink into it.
        if (row.dim) color = over || isSelected ? plateTextColor(style, bar) : style.textDim;
        canvas.drawText(font, rect.x + inset, pen, row.marked ? "* " + row.label : row.label, color);
        if (!row.detail.empty())
            canvas.drawText(font, rect.x + rect.w - inset - static_cast<float>(font.textWidth(row.detail)), pen,
                            row.detail, color);
        if (over) {
            if (hovered != nullptr) *hovered = i;
            if (input.clicked) clicked = i;
        }
        pen += lh;
    }
    if (scrolling) {
        const int32_t below = n - (first + shown);
        if (below > 0) infoLine("v " + std::to_string(below) + " more", first + shown - 1);
    }
    if (scroll != nullptr) *scroll = scrolling ? nextFirst : 0;
    return clicked;
}

namespace {

// Where paper's grain falls depends only on the card's whole width, height and top; the few cards a screen
// shows are looked up again each frame rather than hashing every third row of them anew.
struct PaperGrain {
    int32_t w = 0, h = 0, top = 0;
    struct Fleck {
        int32_t i = 0;
        int32_t o = 0;
        bool big = false;
    };
    std::vector<Fleck> flecks;
};

const PaperGrain& paperGrain(int32_t iw, int32_t ih, int32_t iy) {
    static thread_local std::vector<PaperGrain> kept;
    for (const PaperGrain& g : kept)
        if (g.w == iw && g.h == ih && g.top == iy) return g;
    constexpr std::size_t kKept = 32;
    if (kept.size() >= kKept) kept.erase(kept.begin());
    PaperGrain& g = kept.emplace_back();
    g.w = iw, g.h = ih, g.top = iy;
    for (int32_t i = 0; i < iw; ++i)
        for (int32_t o = 0; o < ih; o += 3) {
            const uint32_t hash = u32(i) * 73856093u ^ u32(iy + o) * 19349663u;
            if (hash % 97 == 0) g.flecks.push_back({i, o, false});
            else if (hash % 1499 == 0) g.flecks.push_back({i, o, true});
        }
    return g;
}

}  // namespace

void drawPaperNoise(Canvas& canvas, const Rect& rect, Color color) {
    const Color shade = scaleColor(color, 78);
    const int32_t iw = static_cast<int32_t>(rect.w), ih = static_cast<int32_t>(rect.h);
    const int32_t iy = static_cast<int32_t>(rect.y);
    for (const PaperGrain::Fleck& k : paperGrain(iw, ih, iy).flecks) {
        const float dx = rect.x + static_cast<float>(k.i), dy = rect.y + static_cast<float>(k.o);
        if (k.big) canvas.fillRect(dx, dy, 2, 2, rgb(0x5C3A28));
        else canvas.fillRect(dx, dy, 2, 1, shade);
    }
}

void drawScanlines(Canvas& canvas, const Rect& rect, Color color) {
    for (float y = rect.y; y < rect.y + rect.h; y += 2.0f) {
        canvas.fillRect(rect.x, y, rect.w, 1, withAlpha(color, 10));
        if (y + 1.0f < rect.y + rect.h) canvas.fillRect(rect.x, y + 1, rect.w, 1, rgb(0x000000, 84));
    }
}

void drawInputBox(Canvas& canvas, const UiStyle& style, const Rect& rect, Color fill) {
    canvas.fillRect(rect.x - 1, rect.y - 1, rect.w + 2, rect.h + 2, style.frameDark);
    canvas.fillRect(rect.x, rect.y, rect.w, rect.h, fill);
    canvas.fillRect(rect.x, rect.y, rect.w, 1, scaleColor(fill, 60));
    canvas.fillRect(rect.x - 1, rect.y + rect.h + 1, rect.w + 2, 1, scaleColor(style.frame, 125));
}

Color inkOnPaper(Color ink, Color paper) {
    const Color black = rgb(0x000000);
    if (contrastRatio(paper, black) <= contrastRatio(ink, black)) return ink;
    Color out = ink;
    for (int32_t percent = 95; percent >= 0 && contrastRatio(out, paper) < 4.5; percent -= 5)
        out = scaleColor(ink, percent);
    return out;
}

Color inkUnderScanlines(Color ink, Color screen, Color scan) {
    // `over` laid on `under` at `share` (0 to 1), as a renderer that rounds blends a see-through fill.
    const auto mix = [](Color under, Color over, double share) {
        const auto channel = [&](uint8_t u, uint8_t o) {
            return static_cast<uint32_t>(std::lround(o * share + u * (1 - share)));
        };
        return Color{channel(under.r(), over.r()) | channel(under.g(), over.g()) << 8 |
                     channel(under.b(), over.b()) << 16 | 0xFF000000u};
    };
    const double share = scan.a() / 255.0;
    const Color dark = withAlpha(scan, 255);
    // The scan line laid as the software renderer blends a fill, each share of the two colours rounded down:
    // the ink must read both so and as a renderer that rounds lays it.
    const uint32_t a = scan.a();
    const auto floored = [&](Color under) {
        const auto channel = [&](uint8_t u, uint8_t o) { return (o * a) / 255 + (u * (255 - a)) / 255; };
        return Color{channel(under.r(), scan.r()) | channel(under.g(), scan.g()) << 8 |
                     channel(under.b(), scan.b()) << 16 | 0xFF000000u};
    };
    const auto reads = [&](Color c) {
        return contrastRatio(mix(c, dark, share), mix(screen, dark, share)) >= 4.5 &&
               contrastRatio(floored(c), floored(screen)) >= 4.5;
    };
    Color out = ink;
    for (int32_t percent = 5; percent <= 100 && !reads(out); percent += 5)
        out = mix(ink, rgb(0xFFFFFF), percent / 100.0);
    return out;
}

Color inkUnderScanlines(const UiStyle& style, Color ink) {
    // `drawInputBox` lays its fill over its border's colour: a see-through background shows a little of it.
    const uint32_t a = style.background.a();
    const auto laid = [&](uint8_t over, uint8_t under) { return (over * a + under * (255 - a) + 127) / 255; };
    const Color box = rgb(laid(style.background.r(), style.frameDark.r()) << 16 |
                          laid(style.background.g(), style.frameDark.g()) << 8 |
                          laid(style.background.b(), style.frameDark.b()));
    return inkUnderScanlines(ink, box, rgb(0x000000, 84));
}

double contrastRatio(Color a, Color b) {
    // Each channel's linear value, worked out once: the dashes ask for contrasts every frame.
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> out{};
        for (uint32_t v = 0; v < 256; ++v) {
            const double s = static_cast<double>(v) / 255.0;
            out[v] = s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        }
        return out;
    }();
    const auto luminance = [](Color c) {
        return 0.2126 * linear[c.r()] + 0.7152 * linear[c.g()] + 0.0722 * linear[c.b()];
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color plateTextColor(const UiStyle& style) { return plateTextColor(style, style.frame); }

Color plateTextColor(const UiStyle& style, Color plate) {
    // Frame at 35 % reads on a light plate only; a dark plate needs the theme's light colours.
    Color best = scaleColor(style.frame, 35);
    for (const Color c : {style.frameDark, style.text})
        if (contrastRatio(c, plate) > contrastRatio(best, plate)) best = c;
    return best;
}

void drawPip(Canvas& canvas, float x, float y, bool lit, Color on, Color off) {
    if (lit) {
        canvas.fillRect(x - 1, y + 1, 8, 4, withAlpha(on, 70));
        canvas.fillRect(x + 1, y - 1, 4, 8, withAlpha(on, 70));
        canvas.fillRect(x + 1, y, 4, 6, on);
        canvas.fillRect(x, y + 1, 6, 4, on);
        canvas.fillRect(x + 1, y + 1, 2, 1, rgb(0xFFFADC));
        if (canvas.currentDrawScale() >= 2) {
            canvas.fillRect(x + 1, y + 5.5f, 4, 0.5f, scaleColor(on, 60));
            canvas.fillRect(x + 4, y + 3.5f, 0.5f, 0.5f, rgb(0xFFFFF0, 200));
        }
        return;
    }
    // An empty socket: a rim of `off` round a well that stands apart from the lit colour, so that spent and
    // ready points differ however close a theme's two colours are.
    const Color deep = scaleColor(off, 25);
    const Color pale = rgb(0xE8E4DA);
    const Color well = contrastRatio(deep, on) >= contrastRatio(pale, on) ? deep : pale;
    canvas.fillRect(x + 1, y, 4, 6, off);
    canvas.fillRect(x, y + 1, 6, 4, off);
    canvas.fillRect(x + 1, y + 1, 4, 4, well);
}

}  // namespace qm::game
