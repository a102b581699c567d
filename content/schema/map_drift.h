// Things drawn over or around a map rather than placed on it: the ground sliding past outside the floors
// (a train), and arched roofs that vanish while the player stands under them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/common.h"
#include "content/schema/condition.h"

namespace qm {

// `when` is read by value: unlike optional conditions elsewhere, a null `when` is an error here.
struct Drift {
    Condition when;
    int32_t speed = 30;  // tenths of a tile a second
    bool operator==(const Drift&) const = default;
};

struct Roof {
    TilePos from;
    TilePos to;
    int32_t eaves = 64;
    int32_t rise = 18;
    bool ridgeAlongX = true;
    std::string color;
    bool operator==(const Roof&) const = default;
};

void readOptionalDrift(const Json& value, std::optional<Drift>& drift, const ReadContext& context,
                       const std::string& path);
void readDrift(const Json& value, Drift& drift, const ReadContext& context, const std::string& path);
void readRoofs(const Json& value, std::vector<Roof>& list, const ReadContext& context, const std::string& path);
void readRoof(const Json& value, Roof& roof, const ReadContext& context, const std::string& path);

}  // namespace qm
