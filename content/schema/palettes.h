// `palettes.json`: named palettes of colour roles, and the helpers that turn a "palette.role" name into a
// colour. Reading keeps every hex text as written; it is parsed only when a colour is resolved, so a bad
// text is a validation finding, never a reading error.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/fields.h"

namespace qm {

// Red in the low byte: read as one 32-bit number a colour is 0xAABBGGRR.
struct Color {
    uint32_t rgba = 0xFF000000u;
    constexpr uint8_t r() const { return static_cast<uint8_t>(rgba & 0xFFu); }
    constexpr uint8_t g() const { return static_cast<uint8_t>((rgba >> 8) & 0xFFu); }
    constexpr uint8_t b() const { return static_cast<uint8_t>((rgba >> 16) & 0xFFu); }
    constexpr uint8_t a() const { return static_cast<uint8_t>((rgba >> 24) & 0xFFu); }
    bool operator==(const Color&) const = default;
};

struct PaletteColor {
    std::string role;
    std::string hex;
    std::string note;
    bool operator==(const PaletteColor&) const = default;
};

struct Palette {
    std::string id;
    std::string name;
    std::vector<PaletteColor> colors;
    bool operator==(const Palette&) const = default;
};

struct PalettesDoc {
    int32_t schemaVersion = 1;
    std::vector<Palette> palettes;

    // The colour a "palette.role" name stands for: split at the first '.', then the first colour of that
    // role in the first palette of that id that has one (ids may repeat; a later palette can answer).
    const PaletteColor* findColor(std::string_view name) const;
    bool operator==(const PalettesDoc&) const = default;
};

void readPalettesDoc(const Json& value, PalettesDoc& doc, const ReadContext& context, const std::string& path);
void readPalettes(const Json& value, std::vector<Palette>& list, const ReadContext& context,
                  const std::string& path);
void readPalette(const Json& value, Palette& palette, const ReadContext& context, const std::string& path);
void readPaletteColors(const Json& value, std::vector<PaletteColor>& list, const ReadContext& context,
                       const std::string& path);
void readPaletteColor(const Json& value, PaletteColor& color, const ReadContext& context,
                      const std::string& path);

// "#RRGGBB" (alpha 0xFF) or "#RRGGBBAA", hex digits of either case, nothing trimmed. On failure `out` is
// left exactly as it was.
bool parseHexColor(std::string_view text, Color& out);

// findColor, then parseHexColor of its hex; nothing is cached.
std::optional<Color> resolveColor(const PalettesDoc& palettes, std::string_view name);

}  // namespace qm
