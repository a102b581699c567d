#include "tests/app/text_layout_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "render/color.h"

namespace qm::test {

bool unlitSegments(const std::string& text) {
    return !text.empty() && text.find_first_not_of("8:") == std::string::npos;
}

bool crosses(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool readable(const DrawRecord& r) {
    return r.kind == DrawKind::Text && r.rect.w > 0 && r.text.find_first_not_of(' ') != std::string::npos;
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.w)) + ", " +
           std::to_string(int(r.h)) + ")";
}

std::string describe(const DrawRecord& r) { return "\"" + r.text + "\" at " + describe(r.rect); }

double contrast(Color a, Color b) {
    const auto luminance = [](Color c) {
        const auto channel = [](uint8_t v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r()) + 0.7152 * channel(c.g()) + 0.0722 * channel(c.b());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<std::string> textsOverTexts(const DrawRecorder& drawn) {
    std::vector<const DrawRecord*> texts;
    for (const DrawRecord& r : drawn.records)
        if (readable(r)) texts.push_back(&r);
    std::vector<std::string> crossed;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const DrawRecord& a = *texts[i];
            const DrawRecord& b = *texts[j];
            if (a.text == b.text && std::abs(a.rect.x - b.rect.x) <= 1 && std::abs(a.rect.y - b.rect.y) <= 1) continue;
            if (unlitSegments(a.text) && a.text.size() == b.text.size() && a.rect.x == b.rect.x &&
                a.rect.y == b.rect.y)
                continue;
            if (crosses(a.rect, b.rect)) crossed.push_back(describe(a) + " and " + describe(b));
        }
    return crossed;
}

std::vector<Rect> glyphBoxes(const DrawRecorder& drawn, size_t index) {
    std::vector<Rect> boxes;
    for (size_t k = index; k-- > 0 && drawn.records[k].kind == DrawKind::Glyph;) boxes.push_back(drawn.records[k].rect);
    if (boxes.empty()) boxes.push_back(drawn.records[index].rect);
    return boxes;
}

Rect letters(const DrawRecorder& drawn, size_t index) {
    const std::vector<Rect> boxes = glyphBoxes(drawn, index);
    float x0 = boxes[0].x, y0 = boxes[0].y, x1 = x0 + boxes[0].w, y1 = y0 + boxes[0].h;
    for (const Rect& g : boxes)
        x0 = std::min(x0, g.x), y0 = std::min(y0, g.y), x1 = std::max(x1, g.x + g.w), y1 = std::max(y1, g.y + g.h);
    return {std::floor(x0), std::floor(y0), std::ceil(x1) - std::floor(x0), std::ceil(y1) - std::floor(y0)};
}

namespace {

// Specks of 4 px or less are a plate's grain, not a plate or a stripe of their own.
bool grain(const DrawRecord& r) { return r.kind == DrawKind::Fill && r.rect.w * r.rect.h <= 4; }
// A line one or two pixels thin: no plate for a text to start on (but letters on it are read on it).
bool edgeLine(const DrawRecord& r) { return r.kind == DrawKind::Fill && (r.rect.h < 3 || r.rect.w < 3); }

bool onPixel(const Rect& r, int px, int py) {
    const float cx = static_cast<float>(px) + 0.5f, cy = static_cast<float>(py) + 0.5f;
    return r.x <= cx && cx < r.x + r.w && r.y <= cy && cy < r.y + r.h;
}

// Whether the draw paints pixel (px, py): a fill's or sprite's rectangle, an outline's ring, a polygon by the
// pixel's centre; the light laid over the whole picture paints every pixel.
bool paints(const DrawRecord& r, int px, int py) {
    switch (r.kind) {
        case DrawKind::Fill:
        case DrawKind::Sprite:
        case DrawKind::Glow:
        case DrawKind::Fade:
            return onPixel(r.rect, px, py);
        case DrawKind::Outline:
            return onPixel(r.rect, px, py) && !onPixel({r.rect.x + 1, r.rect.y + 1, r.rect.w - 2, r.rect.h - 2}, px, py);
        case DrawKind::Polygon:
            return r.points.size() >= 3 &&
                   insidePolygon(r.points, static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
        case DrawKind::Tint:
        case DrawKind::Flash:
            return true;
        default:
            return false;
    }
}

uint8_t channel(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

Color rgbOf(double r, double g, double b) {
    return Color{0xFF000000u | uint32_t(channel(b)) << 16 | uint32_t(channel(g)) << 8 | channel(r)};
}

// `paint` laid over the opaque colour `under` as the renderer blends it, or none where the result can't be
// told from the record (a sprite's or a glow's pixels).
std::optional<Color> layOver(const DrawRecord& paint, Color under) {
    const Color c = paint.color;
    switch (paint.kind) {
        case DrawKind::Fill:
        case DrawKind::Outline:
        case DrawKind::Polygon: {
            const double a = c.a() / 255.0;
            return rgbOf(c.r() * a + under.r() * (1 - a), c.g() * a + under.g() * (1 - a),
                         c.b() * a + under.b() * (1 - a));
        }
        case DrawKind::Tint:
            return rgbOf(under.r() * c.r() / 255.0, under.g() * c.g() / 255.0, under.b() * c.b() / 255.0);
        case DrawKind::Flash: {
            const double a = c.a() / 255.0;
            return rgbOf(under.r() + c.r() * a, under.g() + c.g() * a, under.b() + c.b() * a);
        }
        default:
            return std::nullopt;
    }
}

// What shows at pixel (px, py) once the draws `near` (indices into `drawn`, in order) below `end` are laid:
// none on the world, or where a sprite or a glow makes it unknown.
std::optional<Color> groundAt(const DrawRecorder& drawn, const std::vector<size_t>& near, size_t end, int px, int py,
                              const DrawRecord** top = nullptr) {
    std::optional<Color> ground;
    for (size_t k : near) {
        if (k >= end) break;
        const DrawRecord& r = drawn.records[k];
        if (grain(r) || !paints(r, px, py)) continue;
        const bool laid = r.kind == DrawKind::Fill || r.kind == DrawKind::Outline || r.kind == DrawKind::Polygon;
        if (laid && r.color.a() == 255) {
            ground = withAlpha(r.color, 255);
            if (top) *top = &r;
        } else if (ground) {
            ground = layOver(r, *ground);
        }
    }
    return ground;
}

// The fill a text's letters start on: the last one drawn before record `index`, opaque enough to hide what is
// under it and no grain, that holds pixel (px, py).
const DrawRecord* plateAt(const DrawRecorder& drawn, const std::vector<size_t>& near, size_t index, int px, int py) {
    const DrawRecord* plate = nullptr;
    for (size_t k : near) {
        if (k >= index) break;
        const DrawRecord& f = drawn.records[k];
        if (f.kind == DrawKind::Fill && f.color.a() >= 128 && !grain(f) && !edgeLine(f) && onPixel(f.rect, px, py)) plate = &f;
    }
    return plate;
}

// One row of a text's letters: its y and the x span the glyph boxes cover on it.
struct GlyphRow {
    int y;
    int x0, x1;
};

std::vector<GlyphRow> glyphRows(const std::vector<Rect>& boxes) {
    std::vector<GlyphRow> rows;
    for (const Rect& b : boxes) {
        const int x0 = static_cast<int>(std::floor(b.x)), x1 = static_cast<int>(std::ceil(b.x + b.w));
        for (int y = static_cast<int>(std::floor(b.y)); y < static_cast<int>(std::ceil(b.y + b.h)); ++y) {
            auto row = std::find_if(rows.begin(), rows.end(), [&](const GlyphRow& r) { return r.y == y; });
            if (row == rows.end())
                rows.push_back({y, x0, x1});
            else
                row->x0 = std::min(row->x0, x0), row->x1 = std::max(row->x1, x1);
        }
    }
    std::sort(rows.begin(), rows.end(), [](const GlyphRow& a, const GlyphRow& b) { return a.y < b.y; });
    return rows;
}

bool holdsRow(const Rect& r, const GlyphRow& row) {
    return r.x <= static_cast<float>(row.x0) && static_cast<float>(row.x1) <= r.x + r.w && r.y <= static_cast<float>(row.y) &&
           static_cast<float>(row.y + 1) <= r.y + r.h;
}

}  // namespace

std::vector<std::string> textsOffTheirPlates(const DrawRecorder& drawn, float canvasW, float canvasH) {
    std::vector<std::string> off;
    for (size_t i = 0; i < drawn.records.size(); ++i) {
        const DrawRecord& text = drawn.records[i];
        if (!readable(text) || text.color.a() < 255) continue;
        const DrawRecord* plate = nullptr;
        for (size_t k = 0; k < i; ++k) {
            const DrawRecord& f = drawn.records[k];
            if (f.kind != DrawKind::Fill || f.rect.w < text.rect.w || f.rect.h < text.rect.h) continue;
            if (text.rect.x < f.rect.x || text.rect.x >= f.rect.x + f.rect.w || text.rect.y < f.rect.y ||
                text.rect.y >= f.rect.y + f.rect.h)
                continue;
            if (!plate || f.rect.w * f.rect.h <= plate->rect.w * plate->rect.h) plate = &f;
        }
        if (plate && !holds(plate->rect, text.rect))
            off.push_back(describe(text) + " leaves its plate " + describe(plate->rect));

        // Row by row: the draws that may lie under or over the letters, in drawing order.
        const std::vector<Rect> boxes = glyphBoxes(drawn, i);
        const std::vector<GlyphRow> rows = glyphRows(boxes);
        const Rect box = letters(drawn, i);
        const Rect around{box.x - 1, box.y - 1, box.w + 2, box.h + 2};
        std::vector<size_t> near;
        bool dimmed = false;
        for (size_t k = 0; k < drawn.records.size(); ++k) {
            const DrawRecord& r = drawn.records[k];
            if (k == i || r.kind == DrawKind::Text || r.kind == DrawKind::Glyph || r.kind == DrawKind::Line) continue;
            // A veil over the whole picture drawn after it: the text is behind a menu, not meant to be read.
            if (k > i && (r.kind == DrawKind::Fill || r.kind == DrawKind::Fade) && r.color.a() > 0 &&
                holds(r.rect, {0, 0, canvasW, canvasH}))
                dimmed = true;
            const Rect reach = r.kind == DrawKind::Polygon ? Rect{r.rect.x - 1, r.rect.y - 1, r.rect.w + 2, r.rect.h + 2} : r.rect;
            if (r.kind == DrawKind::Tint || r.kind == DrawKind::Flash || crosses(reach, around)) near.push_back(k);
        }
        if (dimmed) continue;
        const int left = static_cast<int>(std::floor(box.x)), top = static_cast<int>(std::floor(box.y));
        const DrawRecord* letterPlate = plateAt(drawn, near, i, left, top);

        // Every row of the letters on the plate of one line they start on, or on a plate of its colour under
        // them. (A larger box is the other rules' business.)
        for (const GlyphRow& row : rows) {
            if (!letterPlate || letterPlate->rect.h >= 2 * text.rect.h || holdsRow(letterPlate->rect, row)) continue;
            const bool sameColour = std::any_of(near.begin(), near.end(), [&](size_t k) {
                const DrawRecord& f = drawn.records[k];
                return k < i && f.kind == DrawKind::Fill && f.color == letterPlate->color && holdsRow(f.rect, row);
            });
            if (sameColour) continue;
            off.push_back(describe(text) + " has its glyph row " + std::to_string(row.y) + " off its plate " +
                          describe(letterPlate->rect));
            break;
        }

        // Every row reads on what shows under it, with what is laid over both afterwards (scan lines, a
        // veil over part of the picture). A theme's box is read pixel by pixel as any plate is: its colours
        // alone don't say what its bevel, its stripes or the world under a see-through box make of them. A
        // text that starts on no plate floats over the world, whose art the record only partly tells.
        if (!letterPlate || unlitSegments(text.text)) continue;
        struct Seen {
            int y;
            Color ink, ground;
        };
        std::vector<Seen> seen;
        for (const GlyphRow& row : rows)
            for (int x = row.x0; x < row.x1; ++x) {
                std::optional<Color> ground = groundAt(drawn, near, i, x, row.y);
                std::optional<Color> ink = withAlpha(text.color, 255);
                for (size_t k : near) {
                    if (k <= i || !ground || !ink) continue;
                    const DrawRecord& r = drawn.records[k];
                    if (grain(r) || !paints(r, x, row.y)) continue;
                    const bool laid = r.kind == DrawKind::Fill || r.kind == DrawKind::Outline || r.kind == DrawKind::Polygon;
                    if (laid && r.color.a() == 255)
                        ground.reset();  // hidden: another check's business
                    else
                        ground = layOver(r, *ground), ink = layOver(r, *ink);
                }
                if (ground && ink) seen.push_back({row.y, *ink, *ground});
            }
        double worst = 1e9;
        int worstRow = 0;
        Color worstInk, worstGround;
        for (const Seen& p : seen)
            if (const double c = contrast(p.ink, p.ground); c < worst)
                worst = c, worstRow = p.y, worstInk = p.ink, worstGround = p.ground;
        if (worst < 4.5) {
            char figure[16];
            std::snprintf(figure, sizeof figure, "%.2f", worst);
            char colours[40];
            std::snprintf(colours, sizeof colours, " (#%02X%02X%02X on #%02X%02X%02X)", worstInk.r(), worstInk.g(),
                          worstInk.b(), worstGround.r(), worstGround.g(), worstGround.b());
            off.push_back(describe(text) + " reads at " + figure + ":1 on its glyph row " + std::to_string(worstRow) +
                          colours);
        }
    }
    return off;
}

bool insidePolygon(const std::vector<Vec2>& points, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2& a = points[i];
        const Vec2& b = points[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

namespace {

// The interface's own drawn shapes: its art in the atlas (named "ui.") and the opaque polygons that lie on
// the canvas. The world's tiles, figures and ground polygons are no plates: a label over them floats.
bool isShape(const DrawRecord& r, float canvasW, float canvasH) {
    if (r.kind == DrawKind::Sprite) return r.sprite.rfind("ui.", 0) == 0;
    return r.kind == DrawKind::Polygon && r.points.size() >= 3 && r.color.a() == 255 && r.rect.x >= 0 &&
           r.rect.y >= 0 && r.rect.x + r.rect.w <= canvasW && r.rect.y + r.rect.h <= canvasH;
}

// Whether the piece's area covers pixel (x, y): a polygon by the pixel's centre, as it is filled.
bool covers(const DrawRecord& piece, float x, float y) {
    if (piece.kind == DrawKind::Polygon) return insidePolygon(piece.points, x + 0.5f, y + 0.5f);
    return inRect(x, y, piece.rect);
}

// A polygon holds a rectangle when its four corner pixels lie inside it and none of its corners pokes into
// the rectangle (enough for the simple shapes the interface draws).
bool holdsText(const DrawRecord& piece, const Rect& t) {
    if (piece.kind != DrawKind::Polygon) return holds(piece.rect, t);
    const float r = t.x + t.w - 1, b = t.y + t.h - 1;
    if (!covers(piece, t.x, t.y) || !covers(piece, r, t.y) || !covers(piece, t.x, b) || !covers(piece, r, b))
        return false;
    for (const Vec2& p : piece.points)
        if (p.x > t.x && p.x < t.x + t.w && p.y > t.y && p.y < t.y + t.h) return false;
    return true;
}

// Whether any pixel of `t` lies on the piece: a polygon's own pixels, a fill's or a sprite's rectangle.
bool runsOnto(const DrawRecord& piece, const Rect& t) {
    if (!crosses(piece.rect, t)) return false;
    if (piece.kind != DrawKind::Polygon) return true;
    for (float y = t.y; y < t.y + t.h; ++y)
        for (float x = t.x; x < t.x + t.w; ++x)
            if (covers(piece, x, y)) return true;
    return false;
}

std::string describePiece(const DrawRecord& p) {
    const std::string what = p.kind == DrawKind::Fill ? "plate" : p.kind == DrawKind::Polygon ? "polygon" : "sprite";
    return what + (p.sprite.empty() ? "" : " " + p.sprite) + " (" + std::to_string(int(p.rect.x)) + ", " +
           std::to_string(int(p.rect.y)) + ", " + std::to_string(int(p.rect.w)) + ", " + std::to_string(int(p.rect.h)) +
           ")";
}

}  // namespace

std::vector<std::string> textsOffTheirShapes(const DrawRecorder& drawn, float canvasW, float canvasH) {
    const auto piece = [&](const DrawRecord& p, const Rect& text) {
        return (p.kind == DrawKind::Fill || isShape(p, canvasW, canvasH)) && p.rect.w >= text.w && p.rect.h >= text.h;
    };
    std::vector<std::string> off;
    for (size_t i = 0; i < drawn.records.size(); ++i) {
        const DrawRecord& text = drawn.records[i];
        if (!readable(text) || text.color.a() < 255) continue;
        const DrawRecord* plate = nullptr;
        bool onAPiece = false;
        for (size_t k = 0; k < i; ++k) {
            const DrawRecord& p = drawn.records[k];
            // What shows under the pixel: the last opaque piece there, the world's tiles being none.
            if (!piece(p, text.rect) || !covers(p, text.rect.x, text.rect.y)) continue;
            onAPiece = true;
            if (p.color.a() == 255) plate = &p;
        }
        if (!onAPiece) {
            // On the world: it must not run onto a piece drawn before it.
            for (size_t k = 0; k < i; ++k) {
                const DrawRecord& p = drawn.records[k];
                if (piece(p, text.rect) && runsOnto(p, text.rect)) {
                    off.push_back(describe(text) + " starts on no plate and runs onto the " + describePiece(p));
                    break;
                }
            }
            continue;
        }
        if (!plate || plate->kind == DrawKind::Fill) continue;
        if (!holdsText(*plate, text.rect))
            off.push_back(describe(text) + " leaves its " + describePiece(*plate));
        else if (plate->kind == DrawKind::Polygon && plate->color.a() == 255 && plate->rect.h < 2 * text.rect.h &&
                 contrast(text.color, plate->color) < 4.5)
            off.push_back(describe(text) + " reads at " + std::to_string(contrast(text.color, plate->color)) +
                          ":1 on its " + describePiece(*plate));
    }
    return off;
}

std::vector<std::string> piecesAcrossTheEdge(const DrawRecorder& drawn, size_t index) {
    std::vector<std::string> across;
    const Rect& edge = drawn.records.at(index).rect;
    for (size_t k = index + 1; k < drawn.records.size(); ++k) {
        const DrawRecord& p = drawn.records[k];
        if (p.kind != DrawKind::Fill && p.kind != DrawKind::Polygon && p.kind != DrawKind::Sprite) continue;
        if (p.color.a() == 0 || !crosses(p.rect, edge) || holds(edge, p.rect)) continue;
        if (p.kind == DrawKind::Polygon && !runsOnto(p, edge)) continue;
        across.push_back(describePiece(p));
    }
    return across;
}

std::vector<std::string> piecesUnder(const DrawRecorder& drawn, const Rect& rect, size_t index, const Rect& region) {
    std::vector<std::string> under;
    for (size_t k = 0; k < index && k < drawn.records.size(); ++k) {
        const DrawRecord& f = drawn.records[k];
        if (f.kind != DrawKind::Fill || f.color.a() == 0 || !holds(region, f.rect)) continue;
        if (f.rect.w >= region.w || f.rect.w * f.rect.h <= 4) continue;  // the ground, and the grain on it
        if (crosses(f.rect, rect))
            under.push_back("(" + std::to_string(int(f.rect.x)) + ", " + std::to_string(int(f.rect.y)) + ", " +
                            std::to_string(int(f.rect.w)) + ", " + std::to_string(int(f.rect.h)) + ")");
    }
    return under;
}

std::vector<std::string> textsOnRivets(const DrawRecorder& drawn) {
    const auto rivet = [](const DrawRecord& r) {
        return r.kind == DrawKind::Fill && ((r.color == Color{0xFF182028u} && r.rect.w == 4 && r.rect.h == 4) ||
                                            (r.color == Color{0xFF1E2C3Au} && r.rect.w == 3 && r.rect.h == 3));
    };
    // The panel a rivet is set in: the last large fill before it with the rivet 4 px in from two of its sides.
    const auto panelOf = [&](size_t i) -> const DrawRecord* {
        const Rect& r = drawn.records[i].rect;
        for (size_t k = i; k-- > 0;) {
            const DrawRecord& f = drawn.records[k];
            if (f.kind != DrawKind::Fill || f.rect.w < 120 || f.rect.h < 60) continue;
            if ((r.x == f.rect.x + 4 || r.x == f.rect.x + f.rect.w - 8) &&
                (r.y == f.rect.y + 4 || r.y == f.rect.y + f.rect.h - 8))
                return &f;
        }
        return nullptr;
    };
    std::vector<std::string> touched;
    for (size_t i = 0; i < drawn.records.size(); ++i) {
        const DrawRecord& r = drawn.records[i];
        if (!rivet(r)) continue;
        const Rect around{r.rect.x - 1, r.rect.y - 1, r.rect.w + 2, r.rect.h + 2};
        // Only texts drawn after it (one drawn before lies under the rivet's panel, out of sight) and, for a
        // panel's rivet, only the texts standing on that panel: a piece drawn over the panel's edge is another
        // owner's.
        const DrawRecord* panel = r.rect.w == 4 ? panelOf(i) : nullptr;
        for (size_t k = i + 1; k < drawn.records.size(); ++k)
            if (const DrawRecord& t = drawn.records[k]; readable(t) && t.color.a() == 255 &&
                                                        (panel == nullptr || holds(panel->rect, t.rect)) &&
                                                        crosses(around, t.rect))
                touched.push_back(describe(t) + " touches the rivet at (" + std::to_string(int(r.rect.x)) + ", " +
                                  std::to_string(int(r.rect.y)) + ")");
    }
    return touched;
}

std::vector<std::string> bubblesOverBubbles(const DrawRecorder& drawn) {
    const Color body{236u | (228u << 8) | (206u << 16) | (235u << 24)};
    std::vector<const DrawRecord*> boxes;
    for (const DrawRecord& r : drawn.records)
        if (r.kind == DrawKind::Fill && r.color == body && r.rect.h > 3) boxes.push_back(&r);
    std::vector<std::string> crossed;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (crosses(boxes[i]->rect, boxes[j]->rect))
                crossed.push_back("bubble " + describe(boxes[i]->rect) + " and bubble " + describe(boxes[j]->rect));
    return crossed;
}

}  // namespace qm::test
