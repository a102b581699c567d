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

void readTileDef(const Json& value, TileDef& tile, const ReadContext& context, const std::string& path);

}  // namespace qm
