// Ground that a carried tool tends as a player walks it (a lawn mown): a decal per tile, optionally counted.
#pragma once
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

struct TendedGround {
    std::string tile;
    std::string tool;
    std::string shape;
    std::string color;
    std::string countVar;
    std::string zone;
    bool operator==(const TendedGround&) const = default;
};

inline constexpr auto kTendedGroundFields = fields<TendedGround>(
    id("tile", "Ground (tile)", &TendedGround::tile, rules().requiredField().refTo(RefKind::Tile)),
    id("tool", "Tool (item)", &TendedGround::tool, rules().refTo(RefKind::Item).omitDefault()),
    // The decal's art, which no content kind holds, so nothing checks it.
    id("shape", "Shape (decal art)", &TendedGround::shape, rules().requiredField()),
    id("color", "Colour", &TendedGround::color, rules().refTo(RefKind::PaletteColor).omitDefault()),
    id("countVar", "Count (variable)", &TendedGround::countVar, rules().refTo(RefKind::WorldVar).omitDefault()),
    // A zone of whatever map the player stands on, so it cannot be resolved here.
    id("zone", "Only in zone", &TendedGround::zone, rules().omitDefault()));
constexpr const auto& fieldTable(const TendedGround*) { return kTendedGroundFields; }

void readTendedGrounds(const Json& value, std::vector<TendedGround>& grounds, const ReadContext& context,
                       const std::string& path);
void readTendedGround(const Json& value, TendedGround& ground, const ReadContext& context, const std::string& path);

}  // namespace qm
