// Small records and readers shared by every schema: tile positions, facings and id lists.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

struct TilePos {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const TilePos&) const = default;
};

// Steps between two tiles when diagonal steps count as one (the larger of the two axis distances), in 64
// bits and capped, so that far-apart tiles cannot overflow.
inline int32_t tileDistance(TilePos a, TilePos b) {
    const int64_t d = std::max(std::llabs(int64_t{a.x} - b.x), std::llabs(int64_t{a.y} - b.y));
    return static_cast<int32_t>(std::min<int64_t>(d, std::numeric_limits<int32_t>::max()));
}

enum class Facing : uint8_t { North = 0, East = 1, South = 2, West = 3 };
inline constexpr std::array<EnumName<Facing>, kEnumCount<Facing::West>> kFacingNames{{
    {Facing::North, "north"}, {Facing::East, "east"}, {Facing::South, "south"}, {Facing::West, "west"}}};
static_assert(enumRowsInOrder(kFacingNames));
constexpr std::span<const EnumName<Facing>> enumNames(Facing) { return kFacingNames; }

void readTilePos(const Json& value, TilePos& pos, const ReadContext& context, const std::string& path);
void readFacing(const Json& value, Facing& facing, const ReadContext& context, const std::string& path);
// A list of ids: each element a string, else "expected an id string, got ..." and an empty entry.
void readIdList(const Json& value, std::vector<std::string>& list, const ReadContext& context,
                const std::string& path);

}  // namespace qm
