// Bitmap fonts: glyph look-up, UTF-8 decoding and text width, reading a font document and its page image,
// and the canvas drawing a line of text.
#include "render/font.h"
#include "render/font_fields.h"

#include <SDL.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include "content/content_source.h"
#include "content/field_passes.h"
#include "content/json_text.h"
#include "render/canvas.h"
#include "render/canvas_internal.h"

namespace qm {

namespace {

constexpr uint32_t kQuestion = '?';

std::string joinFolder(const std::string& folder, const std::string& name) { return folder + "/" + name; }

}  // namespace

// The search needs the glyphs sorted by code point, which loadFontFace sees to. The result points
// into the face's own list, so it lasts only until that list changes.
const Glyph* FontFace::findGlyph(uint32_t codepoint) const {
    // A face's glyphs mostly run without gaps from the first: there the index is the code point's offset.
    if (!glyphs.empty()) {
        // Unsigned on purpose: a code point below the first glyph's wraps to a huge index and
        // fails the range test. With a first glyph of 32, 'A' (65) gives 33.
        const uint32_t i = codepoint - glyphs.front().codepoint;
        // If a code point is listed twice, the guess counts only when it hits the first of the
        // equals, which is also what the binary search would return.
        if (i < glyphs.size() && glyphs[i].codepoint == codepoint &&
            (i == 0 || glyphs[i - 1].codepoint != codepoint))
            return &glyphs[i];
    }
    // Reached when gaps or duplicates in the list put the glyph somewhere other than its offset,
    // and for code points the face doesn't have.
    const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                                     [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
    return it != glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

// A call that starts inside the text moves on by at least one byte, whatever the bytes are, so
// loops that run until the end of the text finish.
uint32_t utf8Decode(std::string_view text, std::size_t& position) {
    const std::size_t n = text.size();
    if (position >= n) {
        position = n;
        return kQuestion;
    }
    const auto b = static_cast<unsigned char>(text[position]);
    if (b < 0x80) {
        position += 1;
        return b;
    }
    // The lead byte tells how many bytes follow and gives the top bits; each following byte adds
    // six. C3 A9: 0xC3 & 0x1F is 3, then 3 << 6 | 0x29 is 0xE9 (233).
    std::size_t more;
    uint32_t code;
    if (b >= 0xC0 && b <= 0xDF) {
        more = 1, code = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
        more = 2, code = b & 0x0Fu;
    } else if (b >= 0xF0 && b <= 0xF7) {
        more = 3, code = b & 0x07u;
    } else {
        position += 1;
        return kQuestion;
    }
    // position + more is the index of the sequence's last byte, so reaching n already means it is
    // cut. The check comes before the loop, which would otherwise read past the end.
    if (position + more >= n) {
        position = n;
        return kQuestion;
    }
    for (std::size_t i = 1; i <= more; ++i) {
        const auto c = static_cast<unsigned char>(text[position + i]);
        if (c < 0x80 || c > 0xBF) {
            // Only the lead byte is given up, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives '?' and then 'A'.
            position += 1;
            return kQuestion;
        }
        code = code << 6 | (c & 0x3Fu);
    }
    position += more + 1;
    return code;
}

// Sums base-face advances for a single line; a line break gets no special treatment and is looked
// up like other code points.
int32_t Font::textWidth(std::string_view text) const {
    int32_t width = 0;
    const Glyph* question = base.findGlyph(kQuestion);
    for (std::size_t p = 0; p < text.size();) {
        const Glyph* g = base.findGlyph(utf8Decode(text, p));
        if (g == nullptr) g = question;
        width += g != nullptr ? g->advance : base.size / 2;
    }
    return width;
}

// The work is done by the shared record reader, walking kFontFaceFields. Problems go to the
// context's diagnostics rather than to a return value, so the caller has to look at the error
// count.
void readFontFace(const Json& value, FontFace& face, const ReadContext& context, const std::string& path) {
    readRecord(value, face, context, path);
}

// The caller owns the texture that is returned.
SDL_Texture* textureFromImage(SDL_Renderer* renderer, std::string_view bytes) {
    // The decoder takes the length as an int, so larger input is refused before the cast could cut
    // it.
    if (renderer == nullptr || bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for four channels whatever the image holds, which is why a row is 4 * w
    // bytes in both branches below.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) return nullptr;
    SDL_Texture* texture = nullptr;
    if (canvas_detail::softwareRenderer(renderer)) {
        // The software renderer keeps a streaming texture's pixels where the canvas can read them (for its
        // own copies at twice the size) without a copy of its own; it draws it exactly as a static one.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (texture != nullptr && SDL_UpdateTexture(texture, nullptr, pixels, 4 * w) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    } else if (SDL_Surface* surface =
                   SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, 4 * w, SDL_PIXELFORMAT_ABGR8888)) {
        // The surface only borrows the decoded pixels: freeing it leaves them alone, and they must
        // stay until the texture has been made from them.
        texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
    }
    stbi_image_free(pixels);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Gives either the face or an error text. The texture is made last, so an earlier failure has
// nothing to release.
std::variant<FontFace, std::string> loadFontFace(Canvas& canvas, const IContentSource& source,
                                                 const std::string& folder, const std::string& name) {
    const std::string path = joinFolder(folder, name + ".json");
    const std::optional<std::string> text = source.read(path);
    if (!text) return "font not found: " + path;
    FontFace face;
    Diagnostics diagnostics;
    const std::optional<Json> json = parseJsonWithDiagnostics(*text, diagnostics, path);
    // Text that doesn't parse leaves the face at its defaults; the next line turns both that and
    // reading errors into the same message.
    if (json) readFontFace(*json, face, ReadContext{&diagnostics, &path}, "");
    if (!json || diagnostics.errorCount() > 0) return "bad font file: " + path;
    // The document may list its glyphs in any order, but findGlyph's binary search needs them
    // ascending.
    std::sort(face.glyphs.begin(), face.glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    const std::string imagePath = joinFolder(folder, face.image);
    const std::optional<std::string> image = source.read(imagePath);
    if (!image) return "font atlas not found: " + imagePath;
    face.texture = textureFromImage(canvas.renderer, *image);
    if (face.texture == nullptr) return "can't decode " + imagePath;
    // The face keeps a bare pointer, so copies of it share this one texture and must not be used
    // for drawing once the canvas has released it.
    canvas.ownedTextures.push_back(face.texture);
    return face;
}

std::variant<Font, std::string> loadFont(Canvas& canvas, const IContentSource& source, const std::string& folder,
                                         const std::string& id) {
    Font font;
    auto base = loadFontFace(canvas, source, folder, id);
    if (auto* error = std::get_if<std::string>(&base)) return std::move(*error);
    font.base = std::move(std::get<FontFace>(base));
    // On failure doubleSize stays at its defaults with a null texture, which is what drawText
    // tests before using it.
    auto doubled = loadFontFace(canvas, source, folder, id + "_2x");
    if (auto* face = std::get_if<FontFace>(&doubled)) font.doubleSize = std::move(*face);
    return font;
}

// Works in up to two steps: while comparing, the call is first described in the key; then it is
// either held for later or drawn at once. Both paths return the advance in logical pixels, or 0
// when the base face has no texture.
int32_t Canvas::drawText(const Font& font, float x, float y, std::string_view text, Color color) {
    if (comparing() && font.base.texture != nullptr) {
        canvas_detail::keyBytes(rest->key, 'X', &font, x, y, color, text.size());
        rest->key.append(text);
        // Where its glyphs go, in either face. Glyphs are copied whole, or doubled from whole pixels, so any
        // clip on whole even pixels keeps them.
        const float startX = std::floor(x);
        const float baseline = std::floor(y) + static_cast<float>(font.base.ascent);
        float pen = startX;
        // The box starts with no width but the full line height; glyphs that reach beyond it widen
        // it.
        float x0 = startX, y0 = std::floor(y), x1 = startX, y1 = y0 + static_cast<float>(font.base.lineHeight);
        const Glyph* question = font.base.findGlyph(kQuestion);
        for (std::size_t p = 0; p < text.size();) {
            const Glyph* g = font.base.findGlyph(utf8Decode(text, p));
            if (g == nullptr) g = question;
            if (g == nullptr) continue;
            // Offsets and sizes on the double-size page count half: at scale 2 an xoff of 2 and a
            // w of 14 cover pen + 1 to pen + 8.
            const auto cover = [&](const Glyph& e, float scale) {
                if (e.w <= 0 || e.h <= 0) return;
                x0 = std::min(x0, pen + static_cast<float>(e.xoff) / scale);
                y0 = std::min(y0, baseline + static_cast<float>(e.yoff) / scale);
                x1 = std::max(x1, pen + static_cast<float>(e.xoff + e.w) / scale);
                y1 = std::max(y1, baseline + static_cast<float>(e.yoff + e.h) / scale);
            };
            cover(*g, 1.0f);
            // Both faces are covered because the draw scale isn't consulted here, so the box holds
            // whichever one is drawn.
            if (font.doubleSize.texture != nullptr)
                if (const Glyph* e = font.doubleSize.findGlyph(g->codepoint)) cover(*e, 2.0f);
            pen += static_cast<float>(g->advance);
        }
        // One pixel of margin on each side: x0 = 10 and x1 = 50 give a left edge of 9 and a width
        // of 42.
        keyPiece(Rect{x0 - 1.0f, y0 - 1.0f, x1 - x0 + 2.0f, y1 - y0 + 2.0f}, 0, 1);
    }
    if (deferring()) {
        if (font.base.texture == nullptr) return 0;
        HeldCall& call = rest->calls.emplace_back();
        call.kind = HeldCall::Kind::Text;
        // Only the font's address is kept, so the font must stay alive and in place until the held
        // call has been drawn.
        call.source = &font;
        call.x = x, call.y = y, call.color = color;
        // The characters are copied into a shared buffer, so the caller's text may go away. An
        // offset is kept instead of a pointer because the buffer can move as it grows.
        call.from = static_cast<uint32_t>(rest->texts.size());
        call.count = static_cast<uint32_t>(text.size());
        rest->texts.append(text);
        // The advance as the drawing below sums it.
        const float startX = std::floor(x);
        float pen = startX;
        const Glyph* question = font.base.findGlyph(kQuestion);
        for (std::size_t p = 0; p < text.size();) {
            const Glyph* g = font.base.findGlyph(utf8Decode(text, p));
            if (g == nullptr) g = question;
            if (g == nullptr) continue;
            pen += static_cast<float>(g->advance);
        }
        return static_cast<int32_t>(pen - startX);
    }
    const bool gathering = gathersShapes();
    const bool holding = coverHolding();
    if (!holding) flushBeforeShape(gathering);
    if (font.base.texture == nullptr) return 0;
    const bool doubled = font.doubleSize.texture != nullptr && currentDrawScale() == 2;
    SDL_Texture* texture = doubled ? font.doubleSize.texture : font.base.texture;
    // Colour and alpha are state of the texture, shared by all text drawn from the page, so each
    // drawing call sets them again.
    SDL_SetTextureColorMod(texture, color.r(), color.g(), color.b());
    SDL_SetTextureAlphaMod(texture, color.a());
    const float startX = std::floor(x);
    float pen = startX;
    // Glyph offsets count from the baseline, negative upwards: y = 20.6, ascent 12 and yoff -9 put
    // a glyph's top at 23.
    const float baseline = std::floor(y) + static_cast<float>(font.base.ascent);
    const Glyph* question = font.base.findGlyph(kQuestion);
    // Places one glyph at the current pen, which it reads but doesn't move. The glyph is held,
    // gathered into the batch or, failing both, copied directly.
    auto blit = [&](SDL_Texture* from, const Glyph& g, float scale) {
        if (g.w <= 0 || g.h <= 0) return;
        const SDL_Rect src{g.x, g.y, g.w, g.h};
        const SDL_FRect dst{pen + static_cast<float>(g.xoff) / scale, baseline + static_cast<float>(g.yoff) / scale,
                            static_cast<float>(g.w) / scale, static_cast<float>(g.h) / scale};
        if (holding) {
            const int at[4] = {g.x, g.y, g.w, g.h};
            const float to[4] = {dst.x, dst.y, dst.w, dst.h};
            hold(DrawKind::Sprite, from, at, to, color.a(), color, nullptr);
        } else if (!gathering || !canvas_detail::gatherCopy(renderer, batch().shapes, from, src, dst,
                                                            {color.r(), color.g(), color.b(), color.a()})) {
            // Shapes gathered so far go out first, so that this direct copy lands over them and
            // not beneath.
            sendShapes();
            SDL_RenderCopyF(renderer, from, &src, &dst);
        }
        if (recorder != nullptr && recorder->glyphs) {
            record(DrawKind::Glyph, {dst.x, dst.y, dst.w, dst.h}, color);
            recorder->records.back().sprite = from == font.base.texture ? "base" : "double";
        }
    };
    for (std::size_t p = 0; p < text.size();) {
        const Glyph* g = font.base.findGlyph(utf8Decode(text, p));
        if (g == nullptr) g = question;
        if (g == nullptr) continue;
        if (doubled) {
            // The look-up uses the code point of the base glyph already chosen, so a character the
            // base face lacks shows the double-size '?' too.
            if (const Glyph* d = font.doubleSize.findGlyph(g->codepoint)) {
                blit(texture, *d, 2.0f);
            } else {
                // The base page hasn't had its colour set in this call, since only the double-size
                // page was prepared above.
                SDL_SetTextureColorMod(font.base.texture, color.r(), color.g(), color.b());
                SDL_SetTextureAlphaMod(font.base.texture, color.a());
                blit(font.base.texture, *g, 1.0f);
            }
        } else {
            blit(texture, *g, 1.0f);
        }
        pen += static_cast<float>(g->advance);
    }
    const auto advance = static_cast<int32_t>(pen - startX);
    if (recorder != nullptr) {
        // The recorded box is the advance by the line height, not the inked area; the text is
        // copied because the view may not outlive the call.
        record(DrawKind::Text,
               {startX, std::floor(y), static_cast<float>(advance), static_cast<float>(font.base.lineHeight)}, color);
        recorder->records.back().text = std::string(text);
    }
    return advance;
}

}  // namespace qm
