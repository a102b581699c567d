/*
 * Reads palette documents and turns dotted colour names into packed colours. The readers are thin
 * wrappers that pass the caller's value, context and path to the generic passes, whose field
 * tables are included here. Resolving is a separate, later path: resolveColor finds the entry,
 * then parses its hex text afresh on each call.
 */
#include "content/schema/palettes.h"
#include "content/schema/palettes_fields.h"

#include "content/field_passes.h"

namespace qm {

// "rust.base.dark" gives palette "rust" and role "base.dark", so a role may contain dots but a
// palette id with one can never match. The result points into this document's vectors and dangles
// once they are changed or destroyed.
const PaletteColor* PalettesDoc::findColor(std::string_view name) const {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return nullptr;
    const std::string_view paletteId = name.substr(0, dot);
    const std::string_view role = name.substr(dot + 1);
    for (const Palette& palette : palettes) {
        if (palette.id != paletteId) continue;
        for (const PaletteColor& color : palette.colors)
            if (color.role == role) return &color;
    }
    return nullptr;
}

void readPalettesDoc(const Json& value, PalettesDoc& doc, const ReadContext& context, const std::string& path) {
    readRecord(value, doc, context, path);
}

void readPalettes(const Json& value, std::vector<Palette>& list, const ReadContext& context,
                  const std::string& path) {
    readMember(value, list, context, path);
}

void readPalette(const Json& value, Palette& palette, const ReadContext& context, const std::string& path) {
    readRecord(value, palette, context, path);
}

void readPaletteColors(const Json& value, std::vector<PaletteColor>& list, const ReadContext& context,
                       const std::string& path) {
    readMember(value, list, context, path);
}

void readPaletteColor(const Json& value, PaletteColor& color, const ReadContext& context,
                      const std::string& path) {
    readRecord(value, color, context, path);
}

namespace {
// Gives 0 to 15, or -1 for any other character: 'c' and 'C' both give 12.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool parseHexColor(std::string_view text, Color& out) {
    // The length check comes first, so indexing an empty text is never reached.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Starts opaque, so the six-digit form, which has only three pairs, keeps alpha 0xFF.
    uint32_t value = 0xFF000000u;
    const std::size_t pairs = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < pairs; ++i) {
        const int hi = hexDigit(text[1 + 2 * i]);
        const int lo = hexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        const uint32_t byte = static_cast<uint32_t>(hi * 16 + lo);
        const unsigned shift = static_cast<unsigned>(8 * i);
        // Clears the byte before setting it, because alpha starts as 0xFF and a plain OR could not
        // lower it. "#10203040" becomes 0x40302010, and "#102030" becomes 0xFF302010.
        value = (value & ~(0xFFu << shift)) | (byte << shift);
    }
    out.rgba = value;
    return true;
}

// An unknown name and a malformed hex text both give nullopt, so the caller can't tell them apart.
// A bad text in the first match ends the search; later palettes are not tried.
std::optional<Color> resolveColor(const PalettesDoc& palettes, std::string_view name) {
    const PaletteColor* found = palettes.findColor(name);
    if (!found) return std::nullopt;
    Color color;
    if (!parseHexColor(found->hex, color)) return std::nullopt;
    return color;
}

}  // namespace qm
