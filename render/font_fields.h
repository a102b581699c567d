// The field tables of the records in font.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only font.h.
#pragma once

#include "render/font.h"

namespace qm {

inline constexpr auto kGlyphFields = fields<Glyph>(
    field("codepoint", "Codepoint", &Glyph::codepoint),
    field("x", "X", &Glyph::x),
    field("y", "Y", &Glyph::y),
    field("w", "W", &Glyph::w),
    field("h", "H", &Glyph::h),
    field("xoff", "X offset", &Glyph::xoff),
    field("yoff", "Y offset", &Glyph::yoff),
    field("advance", "Advance", &Glyph::advance));
constexpr const auto& fieldTable(const Glyph*) { return kGlyphFields; }

inline constexpr auto kFontFaceFields = fields<FontFace>(
    field("schemaVersion", "Schema version", &FontFace::schemaVersion, rules().identity()),
    id("id", "ID", &FontFace::id, rules().identity().requiredField()),
    field("image", "Atlas image", &FontFace::image, rules().requiredField()),
    field("size", "Size", &FontFace::size),
    field("lineHeight", "Line height", &FontFace::lineHeight),
    field("ascent", "Ascent", &FontFace::ascent),
    field("glyphs", "Glyphs", &FontFace::glyphs));
constexpr const auto& fieldTable(const FontFace*) { return kFontFaceFields; }

}  // namespace qm
