/*
 * Measures how well recorded texts stand out in a real screenshot, by comparing the pixels of
 * their letters with the bare pixels beside them. pictureOf turns a canvas into RGB pixels and
 * letterInkOf turns the font's pages into masks of inked pixels; textsReadingPoorly joins both
 * with the draw records. It first maps each text's glyph records through the masks onto the
 * picture, so that it knows which text inked each pixel last, and then judges the texts one by
 * one. Records, picture and font must therefore belong to the same frame, and the order of the
 * records matters, since it decides what lies under a text and what covers it.
 */
#include "tests/app/text_on_pixels.h"

#include <SDL.h>
#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <unistd.h>

#include "render/color.h"
#include "render/font.h"
#include "tests/app/text_layout_checks.h"

namespace qm::test {

// The caller keeps x and y inside the picture; nothing is checked here.
Color Picture::at(int x, int y) const {
    const std::size_t p = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
    // Red goes into the lowest byte and alpha into the highest: the bytes 10 20 30 (hex) become
    // 0xFF302010.
    return Color{0xFF000000u | uint32_t(rgb[p + 2]) << 16 | uint32_t(rgb[p + 1]) << 8 | rgb[p]};
}

// Goes through a temporary BMP, as the canvas hands out its pixels by saving a file. Any failed
// step returns the picture before its size is set, and textsReadingPoorly reports a width of 0 as
// a fault.
Picture pictureOf(Canvas& canvas) {
    // The process id keeps test processes running side by side off each other's files; the counter
    // does the same for calls within one process.
    static std::atomic<int> taken{0};
    const std::string name = "qm-picture-" + std::to_string(getpid()) + "-" + std::to_string(taken++) + ".bmp";
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    Picture picture;
    if (!canvas.saveScreenshot(path.string())) return picture;
    SDL_Surface* loaded = SDL_LoadBMP(path.string().c_str());
    std::error_code ec;
    // Removed before the load is checked, so a file that fails to load goes too. The error_code
    // overload keeps a failed removal from throwing.
    std::filesystem::remove(path, ec);
    if (loaded == nullptr) return picture;
    // RGB24 stores red, green and blue in that byte order on every machine, which is the order
    // Picture::at reads.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) return picture;
    picture.w = rgb->w;
    picture.h = rgb->h;
    // Picture pixels per canvas pixel, in whole steps: a picture 1280 wide of a canvas 640 wide
    // gives 2. The inner max avoids dividing by zero, the outer one keeps the factor usable as a
    // divisor later.
    picture.factor = std::max(1, rgb->w / std::max(1, canvas.width));
    picture.rgb.resize(static_cast<std::size_t>(rgb->w) * static_cast<std::size_t>(rgb->h) * 3);
    // Copied row by row because SDL may pad its rows: 5 pixels take 15 bytes, but the pitch can be
    // 16. The picture's own rows are packed without padding.
    for (int y = 0; y < rgb->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch, rgb->w * 3,
                    picture.rgb.data() + static_cast<std::ptrdiff_t>(y) * rgb->w * 3);
    SDL_FreeSurface(rgb);
    return picture;
}

namespace {

// One byte per page pixel, 1 where the glyph is at least half opaque. Softer edge pixels are left
// out, so their blended colours are not judged as letter colour.
std::vector<uint8_t> inkOfPage(const std::string& path, int& w, int& h) {
    int n = 0;
    // Asking for 4 channels makes stb_image deliver RGBA whatever the file holds, so alpha is
    // always at p * 4 + 3.
    uint8_t* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (pixels == nullptr) {
        w = h = 0;
        return {};
    }
    std::vector<uint8_t> ink(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t p = 0; p < ink.size(); ++p) ink[p] = pixels[p * 4 + 3] >= 128 ? 1 : 0;
    stbi_image_free(pixels);
    return ink;
}

// One glyph as drawn: where it went on the canvas, where in which page it came from.
struct Letter {
    Rect to;
    // The source rectangle counts in pixels of the page, while `to` counts in canvas pixels.
    int sx = 0, sy = 0, sw = 0, sh = 0;
    // Taken from the double-size page, where two page pixels span one canvas pixel.
    bool doubled = false;
};

// The glyphs `drawn` recorded just before text record `index`, matched with the font's glyphs for the text's
// characters as the canvas drew them; empty when they don't match.
std::vector<Letter> lettersOf(const DrawRecorder& drawn, std::size_t index, const Font& font) {
    // The run of glyph records ends at the first record of another kind, so an earlier text's
    // glyphs, closed off by its own text record, are not picked up.
    std::size_t first = index;
    while (first > 0 && drawn.records[first - 1].kind == DrawKind::Glyph) --first;
    const std::string& text = drawn.records[index].text;
    const Glyph* question = font.base.findGlyph('?');
    const bool doubled = font.doubleSize.texture != nullptr && drawn.records[index].drawScale == 2;
    std::vector<Letter> letters;
    std::size_t k = first;
    // The loop has no step of its own: utf8Decode moves p past the character it reads.
    for (std::size_t p = 0; p < text.size();) {
        const Glyph* g = font.base.findGlyph(utf8Decode(text, p));
        if (g == nullptr) g = question;
        if (g == nullptr) continue;
        // A character the double-size font lacks falls back to its base glyph, and is then matched
        // at scale 1.
        const Glyph* d = doubled ? font.doubleSize.findGlyph(g->codepoint) : nullptr;
        const Glyph& used = d != nullptr ? *d : *g;
        // A glyph without area, such as a blank, is expected to have no record, so k stays where
        // it is.
        if (used.w <= 0 || used.h <= 0) continue;
        if (k >= index) return {};
        const DrawRecord& r = drawn.records[k];
        const float scale = d != nullptr ? 2.0f : 1.0f;
        // The recorded width must be the glyph's width in canvas pixels: a double-size glyph 14
        // wide has to be recorded as 7. A mismatch means the records and the font do not line up,
        // and the whole text is given up.
        if (std::abs(r.rect.w - static_cast<float>(used.w) / scale) > 0.01f) return {};
        letters.push_back({r.rect, used.x, used.y, used.w, used.h, d != nullptr});
        ++k;
    }
    // Records left over are a mismatch as well, not just records that run out.
    return k == index ? letters : std::vector<Letter>{};
}

// The interface's plates and art a text may start on: fills at least half opaque (no grain, no thin line),
// the atlas's "ui." sprites and the opaque polygons lying on the canvas.
bool plateLike(const DrawRecord& r, float canvasW, float canvasH) {
    switch (r.kind) {
        case DrawKind::Fill:
            return r.color.a() >= 128 && r.rect.w * r.rect.h > 4 && r.rect.w >= 3 && r.rect.h >= 3;
        case DrawKind::Sprite:
            return r.sprite.rfind("ui.", 0) == 0;
        case DrawKind::Polygon:
            return r.points.size() >= 3 && r.color.a() == 255 && r.rect.x >= 0 && r.rect.y >= 0 &&
                   r.rect.x + r.rect.w <= canvasW && r.rect.y + r.rect.h <= canvasH;
        default:
            return false;
    }
}

// An outline paints just its ring, one canvas pixel wide; a sprite counts as painting its whole
// rectangle, transparent parts included.
bool paintsAt(const DrawRecord& r, float x, float y) {
    if (r.kind == DrawKind::Polygon) return insidePolygon(r.points, x, y);
    if (r.kind == DrawKind::Outline)
        return inRect(x, y, r.rect) && !inRect(x, y, {r.rect.x + 1, r.rect.y + 1, r.rect.w - 2, r.rect.h - 2});
    return inRect(x, y, r.rect);
}

// What hides a text's letters when drawn after it: an opaque fill, outline or polygon, or any sprite.
bool hidesLetters(const DrawRecord& r) {
    switch (r.kind) {
        case DrawKind::Fill:
        case DrawKind::Outline:
        case DrawKind::Polygon:
            return r.color.a() == 255;
        case DrawKind::Sprite:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The result keeps a pointer to `font`, which must outlive it. A page without an image name, or
// one that fails to load, stays empty, and letters from it are later skipped.
LetterInk letterInkOf(const Font& font, const std::string& folder) {
    LetterInk ink;
    ink.font = &font;
    if (!font.base.image.empty()) ink.base = inkOfPage(folder + "/" + font.base.image, ink.baseW, ink.baseH);
    if (!font.doubleSize.image.empty())
        ink.doubleSize = inkOfPage(folder + "/" + font.doubleSize.image, ink.doubleW, ink.doubleH);
    return ink;
}

// Returns one line per faulty text, empty when there is none. Shadows, veiled texts and texts that
// do not start on a plate are not judged, but their ink is still mapped, so it never passes for
// another text's ground.
std::vector<std::string> textsReadingPoorly(const DrawRecorder& drawn, const Picture& picture, const LetterInk& ink,
                                             float canvasW, float canvasH) {
    std::vector<std::string> faults;
    // A fault rather than an empty list, so that a failed screenshot does not look like a pass.
    if (picture.w == 0 || ink.font == nullptr) return {"no picture or no font to read the texts on"};
    const int f = picture.factor;
    const auto pixelIndex = [&](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.w) + static_cast<std::size_t>(x);
    };

    // Each text's ink in the picture, and which text inked each pixel last.
    struct Inked {
        std::size_t record;
        std::vector<Letter> letters;
        std::vector<std::pair<int, int>> pixels;  // (x, y) in the picture
    };
    std::vector<Inked> texts;
    // Holds indexes into `texts`, not record numbers; -1 means no letter there. Later texts
    // overwrite earlier ones, as they do on the canvas.
    std::vector<int> lastInk(static_cast<std::size_t>(picture.w) * static_cast<std::size_t>(picture.h), -1);
    for (std::size_t i = 0; i < drawn.records.size(); ++i) {
        const DrawRecord& t = drawn.records[i];
        if (!readable(t)) continue;
        Inked inked{i, lettersOf(drawn, i, *ink.font), {}};
        if (inked.letters.empty()) {
            faults.push_back(describe(t) + " has glyphs the font does not give it");
            continue;
        }
        for (const Letter& l : inked.letters) {
            const std::vector<uint8_t>& page = l.doubled ? ink.doubleSize : ink.base;
            const int pageW = l.doubled ? ink.doubleW : ink.baseW;
            if (page.empty()) continue;
            const float scale = l.doubled ? 2.0f : 1.0f;
            // Rounded outwards, so a glyph at a fractional position loses no edge pixel; the loops
            // clip the box to the picture.
            const int x0 = static_cast<int>(std::floor(l.to.x * static_cast<float>(f)));
            const int y0 = static_cast<int>(std::floor(l.to.y * static_cast<float>(f)));
            const int x1 = static_cast<int>(std::ceil((l.to.x + l.to.w) * static_cast<float>(f)));
            const int y1 = static_cast<int>(std::ceil((l.to.y + l.to.h) * static_cast<float>(f)));
            for (int y = std::max(y0, 0); y < std::min(y1, picture.h); ++y)
                for (int x = std::max(x0, 0); x < std::min(x1, picture.w); ++x) {
                    // The pixel's centre is taken back to the canvas and then into the glyph. With
                    // factor 2 and a glyph at x 10, picture pixel 21 has its centre at 10.75:
                    // column 0 of a base glyph, column 1 of a double-size one.
                    const float cx = (static_cast<float>(x) + 0.5f) / static_cast<float>(f);
                    const float cy = (static_cast<float>(y) + 0.5f) / static_cast<float>(f);
                    const int ox = static_cast<int>(std::floor((cx - l.to.x) * scale));
                    const int oy = static_cast<int>(std::floor((cy - l.to.y) * scale));
                    // The outward rounding can reach pixels whose centre lies beside the glyph;
                    // reading the page there would pick up a neighbouring glyph.
                    if (ox < 0 || oy < 0 || ox >= l.sw || oy >= l.sh) continue;
                    if (page[static_cast<std::size_t>(l.sy + oy) * static_cast<std::size_t>(pageW) +
                             static_cast<std::size_t>(l.sx + ox)] == 0)
                        continue;
                    inked.pixels.emplace_back(x, y);
                    // The index this text gets when it is pushed below. Nothing between here and
                    // there may skip the push, or the numbers would shift.
                    lastInk[pixelIndex(x, y)] = static_cast<int>(texts.size());
                }
        }
        texts.push_back(std::move(inked));
    }

    // A plate's grain (specks of 4 px or less) is no ground of its own: the letters are read on the plate.
    std::vector<uint8_t> grain(lastInk.size(), 0);
    for (const DrawRecord& r : drawn.records) {
        if (r.kind != DrawKind::Fill || r.rect.w * r.rect.h > 4 || r.color.a() == 0) continue;
        const int x0 = static_cast<int>(std::floor(r.rect.x * static_cast<float>(f)));
        const int y0 = static_cast<int>(std::floor(r.rect.y * static_cast<float>(f)));
        const int x1 = static_cast<int>(std::ceil((r.rect.x + r.rect.w) * static_cast<float>(f)));
        const int y1 = static_cast<int>(std::ceil((r.rect.y + r.rect.h) * static_cast<float>(f)));
        for (int y = std::max(y0, 0); y < std::min(y1, picture.h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, picture.w); ++x) grain[pixelIndex(x, y)] = 1;
    }

    for (std::size_t n = 0; n < texts.size(); ++n) {
        const Inked& inked = texts[n];
        const std::size_t i = inked.record;
        const DrawRecord& text = drawn.records[i];
        if (unlitSegments(text.text)) continue;
        // A later copy of the same string within a pixel marks this one as its shadow; the copy is
        // judged in its own turn.
        bool shadow = false, dimmed = false;
        std::vector<std::size_t> over;  // what is drawn after it across its letters
        const Rect box = letters(drawn, i);
        for (std::size_t k = i + 1; k < drawn.records.size(); ++k) {
            const DrawRecord& r = drawn.records[k];
            if (r.kind == DrawKind::Text && r.text == text.text && std::abs(r.rect.x - text.rect.x) <= 1 &&
                std::abs(r.rect.y - text.rect.y) <= 1)
                shadow = true;
            // A veil over the picture (or across its whole width, over the world above the dash) drawn after
            // it: the text is behind a menu or a scope, not meant to be read.
            if ((r.kind == DrawKind::Fill || r.kind == DrawKind::Fade) && r.color.a() > 0 && r.rect.x <= 0 &&
                r.rect.x + r.rect.w >= canvasW && holds(r.rect, box))
                dimmed = true;
            // Collected here once, so that the per-pixel test below runs through a few records and
            // not the whole frame.
            if (hidesLetters(r) && crosses(r.rect, box)) over.push_back(k);
        }
        if (shadow || dimmed) continue;
        // The centre of the letters' top-left pixel: a box starting at x 12.3 is tested at 12.5.
        const float left = std::floor(box.x) + 0.5f, top = std::floor(box.y) + 0.5f;
        bool onPlate = false;
        for (std::size_t k = 0; k < i && !onPlate; ++k)
            onPlate = plateLike(drawn.records[k], canvasW, canvasH) && paintsAt(drawn.records[k], left, top);
        if (!onPlate) continue;

        // Row by row of each glyph: its visible ink against the bare pixels beside it.
        double worst = 1e9;
        // A row of the picture, counted from its top: with factor 2, row 41 lies in canvas row 20.
        int worstY = 0;
        Color worstInk, worstGround;
        const auto visible = [&](int x, int y) {
            if (lastInk[pixelIndex(x, y)] != static_cast<int>(n)) return false;
            const float cx = (static_cast<float>(x) + 0.5f) / static_cast<float>(f);
            const float cy = (static_cast<float>(y) + 0.5f) / static_cast<float>(f);
            return std::none_of(over.begin(), over.end(),
                                [&](std::size_t k) { return paintsAt(drawn.records[k], cx, cy); });
        };
        for (const Letter& l : inked.letters) {
            const int x0 = static_cast<int>(std::floor(l.to.x * static_cast<float>(f)));
            const int x1 = static_cast<int>(std::ceil((l.to.x + l.to.w) * static_cast<float>(f)));
            const int y0 = static_cast<int>(std::floor(l.to.y * static_cast<float>(f)));
            const int y1 = static_cast<int>(std::ceil((l.to.y + l.to.h) * static_cast<float>(f)));
            for (int y = std::max(y0, 0); y < std::min(y1, picture.h); ++y) {
                // Each run of the glyph's ink in the row against the bare pixels just left and right of it.
                const auto bare = [&](int x) {
                    // Pixels inked by any text, this one included, are no ground; neither are
                    // grain specks or places outside the picture.
                    return x >= 0 && x < picture.w && lastInk[pixelIndex(x, y)] < 0 && grain[pixelIndex(x, y)] == 0;
                };
                // Leaves out what covers the letters, so a run is not broken where something hides
                // it; `visible` sorts those pixels out afterwards.
                const auto ours = [&](int x) {
                    return x >= x0 && x < x1 && lastInk[pixelIndex(x, y)] == static_cast<int>(n);
                };
                for (int x = std::max(x0, 0); x < std::min(x1, picture.w);) {
                    if (!ours(x)) {
                        ++x;
                        continue;
                    }
                    const int from = x;
                    while (x < std::min(x1, picture.w) && ours(x)) ++x;
                    // For ink at 20 to 22 these are pixels 19 and 23. A run with neither of them
                    // bare is not measured in this row.
                    std::vector<Color> beside;
                    if (bare(from - 1)) beside.push_back(picture.at(from - 1, y));
                    if (bare(x)) beside.push_back(picture.at(x, y));
                    // Each visible pixel is compared with each bare neighbour and the lowest
                    // contrast wins, so a single weak pixel decides the text's result.
                    for (int k = from; k < x; ++k) {
                        if (!visible(k, y)) continue;
                        for (const Color b : beside)
                            if (const double c = contrast(picture.at(k, y), b); c < worst)
                                worst = c, worstY = y, worstInk = picture.at(k, y), worstGround = b;
                    }
                }
            }
        }
        // At exactly 4.5 a text passes, the same bound the layout tests use for text on plates.
        if (worst < 4.5) {
            char line[128];
            std::snprintf(line, sizeof line,
                          " reads at %.2f:1 on its glyph row %d of %dx (#%02X%02X%02X on #%02X%02X%02X)",
                          worst, worstY, f, worstInk.r(), worstInk.g(), worstInk.b(), worstGround.r(), worstGround.g(),
                          worstGround.b());
            faults.push_back(describe(text) + line);
        }
    }
    return faults;
}

}  // namespace qm::test
