// The field tables of the records in map_lighting.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only map_lighting.h.
#pragma once

#include "content/schema/map_lighting.h"
#include "content/schema/common_fields.h"
#include "content/schema/condition_fields.h"
#include "content/schema/object_behaviours_fields.h"

namespace qm {

inline constexpr auto kAmbientWhenFields = fields<AmbientWhen>(
    field("when", "When", &AmbientWhen::when),
    id("ambient", "Tint", &AmbientWhen::ambient, rules().requiredField().refTo(RefKind::PaletteColor)));
constexpr const auto& fieldTable(const AmbientWhen*) { return kAmbientWhenFields; }

inline constexpr auto kMapLightFields = fields<MapLight>(
    field("pos", "Position", &MapLight::pos),
    field("light", "Light", &MapLight::light),
    field("when", "Lit when", &MapLight::when, rules().omitDefault()));
constexpr const auto& fieldTable(const MapLight*) { return kMapLightFields; }

inline constexpr auto kFogFields = fields<Fog>(
    id("color", "Colour", &Fog::color, rules().requiredField().refTo(RefKind::PaletteColor)),
    field("density", "Density", &Fog::density, rules().range(0, 255)),
    id("zones", "Only in zones", &Fog::zones, rules().omitDefault()));
constexpr const auto& fieldTable(const Fog*) { return kFogFields; }

inline constexpr auto kMusicWhenFields = fields<MusicWhen>(
    field("when", "When", &MusicWhen::when),
    id("music", "Music", &MusicWhen::music, rules().requiredField().withHelp("assets/music/<id>.ogg")));
constexpr const auto& fieldTable(const MusicWhen*) { return kMusicWhenFields; }

inline constexpr auto kAmbienceWhenFields = fields<AmbienceWhen>(
    field("when", "When", &AmbienceWhen::when),
    id("ambience", "Ambience", &AmbienceWhen::ambience, rules().requiredField().withHelp("assets/sounds/<id>.wav")));
constexpr const auto& fieldTable(const AmbienceWhen*) { return kAmbienceWhenFields; }

}  // namespace qm
