// The field tables of the records in palettes.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only palettes.h.
#pragma once

#include "content/schema/palettes.h"

namespace qm {

inline constexpr auto kPaletteColorFields = fields<PaletteColor>(
    id("role", "Role", &PaletteColor::role, rules().requiredField()),
    field("hex", "Hex", &PaletteColor::hex, rules().requiredField().withHelp("#RRGGBB or #RRGGBBAA")),
    field("note", "Note", &PaletteColor::note));
constexpr const auto& fieldTable(const PaletteColor*) { return kPaletteColorFields; }

inline constexpr auto kPaletteFields = fields<Palette>(
    id("id", "ID", &Palette::id, rules().requiredField().identity()),
    field("name", "Name", &Palette::name, rules().requiredField()),
    field("colors", "Colours", &Palette::colors, rules().requiredField()));
constexpr const auto& fieldTable(const Palette*) { return kPaletteFields; }

inline constexpr auto kPalettesDocFields = fields<PalettesDoc>(
    field("schemaVersion", "Schema version", &PalettesDoc::schemaVersion, rules().identity()),
    field("palettes", "Palettes", &PalettesDoc::palettes, rules().requiredField()));
constexpr const auto& fieldTable(const PalettesDoc*) { return kPalettesDocFields; }

}  // namespace qm
