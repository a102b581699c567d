// How a map's look and sound change as the story goes on: tints, lights with no object, fog, and music
// and ambience chosen by condition. In each "...When" list the first entry whose condition holds wins;
// its `when` is held by value, so an entry without one always holds.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/common.h"
#include "content/schema/condition.h"
#include "content/schema/object_behaviours.h"

namespace qm {

struct AmbientWhen {
    Condition when;
    std::string ambient;
    bool operator==(const AmbientWhen&) const = default;
};

struct MapLight {
    TilePos pos;
    LightDef light;
    std::optional<Condition> when;
    bool operator==(const MapLight&) const = default;
};

// An empty `zones` list lays the fog over the whole map.
struct Fog {
    std::string color;
    int32_t density = 90;
    std::vector<std::string> zones;
    bool operator==(const Fog&) const = default;
};

struct MusicWhen {
    Condition when;
    std::string music;
    bool operator==(const MusicWhen&) const = default;
};

struct AmbienceWhen {
    Condition when;
    std::string ambience;
    bool operator==(const AmbienceWhen&) const = default;
};

void readAmbientWhenList(const Json& value, std::vector<AmbientWhen>& list, const ReadContext& context,
                         const std::string& path);
void readAmbientWhen(const Json& value, AmbientWhen& entry, const ReadContext& context, const std::string& path);
void readMapLights(const Json& value, std::vector<MapLight>& list, const ReadContext& context,
                   const std::string& path);
void readMapLight(const Json& value, MapLight& light, const ReadContext& context, const std::string& path);
void readOptionalFog(const Json& value, std::optional<Fog>& fog, const ReadContext& context,
                     const std::string& path);
void readFog(const Json& value, Fog& fog, const ReadContext& context, const std::string& path);
void readMusicWhenList(const Json& value, std::vector<MusicWhen>& list, const ReadContext& context,
                       const std::string& path);
void readMusicWhen(const Json& value, MusicWhen& entry, const ReadContext& context, const std::string& path);
void readAmbienceWhenList(const Json& value, std::vector<AmbienceWhen>& list, const ReadContext& context,
                          const std::string& path);
void readAmbienceWhen(const Json& value, AmbienceWhen& entry, const ReadContext& context,
                      const std::string& path);

}  // namespace qm
