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

void readTendedGrounds(const Json& value, std::vector<TendedGround>& grounds, const ReadContext& context,
                       const std::string& path);
void readTendedGround(const Json& value, TendedGround& ground, const ReadContext& context, const std::string& path);

}  // namespace qm
