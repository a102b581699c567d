// One tile kind (`tiles/<id>.json`): what it is called, whether it blocks, what crossing it costs, and how
// it looks and sounds. Maps refer to tiles by id through their tile keys.
#pragma once
#include <cstdint>
#include <string>

#include "content/fields.h"

namespace qm {

struct TileDef {
    int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    bool blocksMovement = false;
    int32_t moveCost = 100;
    std::string color;
    std::string sprite;
    std::string step;
    bool operator==(const TileDef&) const = default;
};

inline constexpr auto kTileDefFields = fields<TileDef>(
    field("schemaVersion", "Schema version", &TileDef::schemaVersion, rules().identity()),
    id("id", "ID", &TileDef::id, rules().requiredField().identity()),
    field("name", "Name", &TileDef::name, rules().requiredField()),
    field("blocksMovement", "Blocks movement", &TileDef::blocksMovement),
    field("moveCost", "Move cost (%)", &TileDef::moveCost,
          rules().range(100, 1000).withHelp("100 = normal ground. Pathfinding prefers cheaper tiles")),
    id("color", "Placeholder colour", &TileDef::color,
       rules().requiredField().refTo(RefKind::PaletteColor).withHelp("palette.role from palettes.json")),
    id("sprite", "Sprite", &TileDef::sprite,
       rules().omitDefault().withHelp("Sprite id in the atlas (qmt atlas). Missing: placeholder")),
    id("step", "Footstep sound", &TileDef::step,
       rules().omitDefault().withHelp("assets/sounds/<id>.wav when walked on; empty: the default step")));
constexpr const auto& fieldTable(const TileDef*) { return kTileDefFields; }

void readTileDef(const Json& value, TileDef& tile, const ReadContext& context, const std::string& path);

}  // namespace qm
