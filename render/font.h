// Bitmap fonts: a font document lists glyph rectangles in one page image, optionally paired with a
// double-size document ("<id>_2x") that `Canvas::drawText` uses at draw scale 2. Layout is always the base
// face's, so text measures and wraps the same at either scale. Font documents are read with the shared
// schema readers but never validated or written: any reading error refuses the document, warnings are
// dropped.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/fields.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qm {

class Canvas;
class IContentSource;

struct Glyph {
    uint32_t codepoint = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int32_t xoff = 0;
    int32_t yoff = 0;
    int32_t advance = 0;
};

struct FontFace {
    int32_t schemaVersion = 1;
    std::string id;
    std::string image;
    int32_t size = 16;
    int32_t lineHeight = 16;
    int32_t ascent = 12;
    std::vector<Glyph> glyphs;  // sorted by code point after loading
    SDL_Texture* texture = nullptr;  // owned by the canvas

    // Exact match by binary search, or null.
    const Glyph* findGlyph(uint32_t codepoint) const;
};

struct Font {
    FontFace base;
    FontFace doubleSize;  // drawn only when it has a texture

    // Width in logical pixels on the base face: a missing glyph counts as '?', and without '?' as size / 2.
    int32_t textWidth(std::string_view text) const;
};

// One character at byte `position`, which moves past it (a position at or past the end gives '?' there). Bad or cut sequences give '?' (63): a bad lead
// byte or a non-continuation byte consumes one byte, a sequence cut by the end of the text runs to the end.
uint32_t utf8Decode(std::string_view text, std::size_t& position);

void readFontFace(const Json& value, FontFace& face, const ReadContext& context, const std::string& path);

// Decodes an image file to RGBA and makes a blending, nearest-scaled texture of it; null on failure.
SDL_Texture* textureFromImage(SDL_Renderer* renderer, std::string_view bytes);

// "<folder>/<name>.json" and its image; the texture joins the canvas's owned textures. Errors: "font not
// found: ", "bad font file: ", "font atlas not found: ", "can't decode ", each with the path.
std::variant<FontFace, std::string> loadFontFace(Canvas& canvas, const IContentSource& source,
                                                 const std::string& folder, const std::string& name);
// The base face `id` (its error is the result) and the double-size face `id`_2x (its failure is dropped).
std::variant<Font, std::string> loadFont(Canvas& canvas, const IContentSource& source, const std::string& folder,
                                         const std::string& id);

}  // namespace qm
