/*
 * Fills a map's conditional tints, lights, fog, music and ambience from JSON. Functions that take
 * a vector or an optional forward to readMember, while those that take a single record forward to
 * readRecord, which works from the record's field table. Context and path are handed on unchanged,
 * and the functions share no state of their own.
 */
#include "content/schema/map_lighting.h"
#include "content/schema/map_lighting_fields.h"

#include "content/field_passes.h"

namespace qm {

// The order of the entries carries meaning, because the first one whose condition holds wins: if
// two hold at once, the earlier sets the tint.
void readAmbientWhenList(const Json& value, std::vector<AmbientWhen>& list, const ReadContext& context,
                         const std::string& path) {
    readMember(value, list, context, path);
}

void readAmbientWhen(const Json& value, AmbientWhen& entry, const ReadContext& context, const std::string& path) {
    readRecord(value, entry, context, path);
}

void readMapLights(const Json& value, std::vector<MapLight>& list, const ReadContext& context,
                   const std::string& path) {
    readMember(value, list, context, path);
}

void readMapLight(const Json& value, MapLight& light, const ReadContext& context, const std::string& path) {
    readRecord(value, light, context, path);
}

// The optional keeps a map without fog apart from one whose Fog merely holds its defaults, such as
// density 90.
void readOptionalFog(const Json& value, std::optional<Fog>& fog, const ReadContext& context,
                     const std::string& path) {
    readMember(value, fog, context, path);
}

void readFog(const Json& value, Fog& fog, const ReadContext& context, const std::string& path) {
    readRecord(value, fog, context, path);
}

void readMusicWhenList(const Json& value, std::vector<MusicWhen>& list, const ReadContext& context,
                       const std::string& path) {
    readMember(value, list, context, path);
}

void readMusicWhen(const Json& value, MusicWhen& entry, const ReadContext& context, const std::string& path) {
    readRecord(value, entry, context, path);
}

void readAmbienceWhenList(const Json& value, std::vector<AmbienceWhen>& list, const ReadContext& context,
                          const std::string& path) {
    readMember(value, list, context, path);
}

void readAmbienceWhen(const Json& value, AmbienceWhen& entry, const ReadContext& context,
                      const std::string& path) {
    readRecord(value, entry, context, path);
}

}  // namespace qm
