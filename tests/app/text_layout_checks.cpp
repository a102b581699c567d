#include "tests/app/text_layout_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qm::test {
namespace {

// The unlit segments of a seven-segment clock: only 8s and a colon.
bool unlitSegments(const std::string& text) {
    return !text.empty() && text.find_first_not_of("8:") == std::string::npos;
}

}  // namespace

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
            // A label drawn a letter at a time, a pixel closer than the font sets them.
            if (a.text.size() == 1 && b.text.size() == 1 && a.rect.y == b.rect.y && a.color == b.color &&
                std::min(a.rect.x + a.rect.w, b.rect.x + b.rect.w) - std::max(a.rect.x, b.rect.x) <= 1)
                continue;
            if (crosses(a.rect, b.rect)) crossed.push_back(describe(a) + " and " + describe(b));
        }
    return crossed;
}

std::vector<std::string> textsOffTheirPlates(const DrawRecorder& drawn) {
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
        if (!plate) continue;
        if (!holds(plate->rect, text.rect))
            off.push_back(describe(text) + " leaves its plate " + describe(plate->rect));
        // A plate holds one line; a box of several lines is read by its own theme's colours.
        else if (plate->color.a() == 255 && plate->rect.h < 2 * text.rect.h && !unlitSegments(text.text) &&
                 contrast(text.color, plate->color) < 4.5)
            off.push_back(describe(text) + " reads at " + std::to_string(contrast(text.color, plate->color)) +
                          ":1 on its plate");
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
