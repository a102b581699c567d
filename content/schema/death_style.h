// Death-style documents (`death_styles/<id>.json`): how a kill looks, sounds and reads in the log. The
// combat rules pick a style by the weapon's skill and effect words, tier, weight and the rare and
// weapon-only flags.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

// `weaponOnly` sits between `corpse` and `sound` in the record; the table, and so reading and writing,
// lists it after `sound`.
struct DeathStyleDef {
    int32_t schemaVersion = 1;
    std::string id;
    std::string logLine;
    std::vector<std::string> skills;
    std::vector<std::string> fx;
    int32_t tier = 1;
    int32_t weight = 10;
    bool rare = false;
    int32_t knockbackTiles = 0;
    std::string decal;
    std::string animation;
    std::string corpse;
    bool weaponOnly = false;
    std::string sound;
    int32_t dyingFrames = 3;
    int32_t dyingTicks = 0;
    bool operator==(const DeathStyleDef&) const = default;
};

void readDeathStyleDef(const Json& value, DeathStyleDef& style, const ReadContext& context,
                       const std::string& path);

}  // namespace qm
