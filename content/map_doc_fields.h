// The field tables of the records in map_doc.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only map_doc.h.
#pragma once

#include "content/map_doc.h"
#include "content/schema/common_fields.h"
#include "content/schema/map_drift_fields.h"
#include "content/schema/map_layers_fields.h"
#include "content/schema/map_lighting_fields.h"
#include "content/schema/map_overlays_fields.h"
#include "content/schema/map_placements_fields.h"

namespace qm {

// One row per data member of MapDoc, each tying a JSON key to its member and its rules. Row order
// sets the order of the keys in written JSON, so moving a row changes the text of saved maps; it
// differs from the struct's order, where the sound members come before `haze`. Width and height
// default to 0, outside their range of 1 to 512, so a map has to set both. The range of
// `scalePercent` starts at -1 to admit its default, which stands for the configuration's scaling.
// Row order has no effect on how the struct is laid out.
inline constexpr auto kMapDocFields = fields<MapDoc>(
    field("schemaVersion", "Schema version", &MapDoc::schemaVersion, rules().identity()),
    id("id", "ID", &MapDoc::id, rules().requiredField().identity()),
    field("name", "Name", &MapDoc::name, rules().requiredField()),
    id("palette", "Palette", &MapDoc::palette, rules().requiredField().refTo(RefKind::Palette)),
    field("width", "Width", &MapDoc::width, rules().range(1, 512)),
    field("height", "Height", &MapDoc::height, rules().range(1, 512)),
    field("tileKeys", "Tile keys", &MapDoc::tileKeys),
    field("layers", "Layers", &MapDoc::layers),
    field("objects", "Objects", &MapDoc::objects),
    field("npcs", "NPCs", &MapDoc::npcs),
    field("items", "Loose items", &MapDoc::items, rules().omitDefault()),
    field("spawns", "Spawn points", &MapDoc::spawns),
    field("exits", "Exits", &MapDoc::exits),
    field("overlays", "Overlays", &MapDoc::overlays, rules().omitDefault()),
    field("zones", "Zones", &MapDoc::zones, rules().omitDefault()),
    field("triggers", "Triggers", &MapDoc::triggers, rules().omitDefault()),
    id("ambient", "Ambient tint", &MapDoc::ambient,
       rules().refTo(RefKind::PaletteColor).omitDefault().withHelp("Multiplied over everything. Interiors: darker")),
    field("ambientWhen", "Tint by story", &MapDoc::ambientWhen,
          rules().omitDefault().withHelp("The first whose condition holds tints instead")),
    field("lights", "Lights", &MapDoc::lights,
          rules().omitDefault().withHelp("Lights with no object: washes, spots, a stage rig; switched by the story")),
    id("haze", "Haze", &MapDoc::haze,
       rules().refTo(RefKind::PaletteColor).omitDefault().withHelp("Dust haze fading down from the top of the screen")),
    field("fog", "Fog", &MapDoc::fog, rules().omitDefault()),
    field("indoors", "Indoors", &MapDoc::indoors, rules().omitDefault().withHelp("No day/wind tint; lamps always lit")),
    field("adrift", "Adrift (in space)", &MapDoc::adrift,
          rules().omitDefault().withHelp("Nothing past the edge: the ground doesn't carry on into the dark")),
    field("scalePercent", "Level scaling (%)", &MapDoc::scalePercent,
          rules().range(-1, 100).omitDefault().withHelp("How far NPCs here grow toward the player's level; -1: config")),
    field("place", "Place (HUD)", &MapDoc::place,
          rules().omitDefault().withHelp("Shown on the dash while you're here: '40 · THE SHELF'")),
    id("helm", "Helm (instance)", &MapDoc::helm,
       rules().omitDefault().withHelp(
           "Who the way-marker points at when no exit leads to the next place: a ship's pilot")),
    id("ambience", "Ambience (sound loop)", &MapDoc::ambience,
       rules().omitDefault().withHelp("assets/sounds/<id>.wav, looped while you're here")),
    id("music", "Music", &MapDoc::music,
       rules().omitDefault().withHelp("assets/music/<id>.ogg, crossfaded in while you're here")),
    field("musicWhen", "Music by story", &MapDoc::musicWhen,
          rules().omitDefault().withHelp("The first whose condition holds plays instead")),
    field("ambienceWhen", "Ambience by story", &MapDoc::ambienceWhen,
          rules().omitDefault().withHelp("The first whose condition holds loops instead")),
    field("drift", "Land going past", &MapDoc::drift,
          rules().omitDefault().withHelp("While it holds, the ground outside the floors slides past (a train)")),
    field("roofs", "Roofs", &MapDoc::roofs,
          rules().omitDefault().withHelp("Arched roofs over rectangles, gone while you stand under them")),
    id("ambientSounds", "Ambient one-offs", &MapDoc::ambientSounds,
       rules().omitDefault().withHelp("assets/sounds/<id>.wav, one now and then, panned somewhere")));
// Stops the build when a row is added or dropped without this number being changed. It counts rows
// and not members: a new member of MapDoc without a row still compiles, takes part in operator==,
// and is missed by the passes that walk this table. A new member therefore needs its row here and
// 34 in this line.
static_assert(decltype(kMapDocFields)::size == 33);
// The pointer's type alone selects this overload, which lets generic code find the table of a
// record from its type. The argument is unnamed and never dereferenced, so a null MapDoc pointer
// is enough. The result refers to the one inline constant, so no table is copied and the reference
// stays valid for the whole run.
constexpr const auto& fieldTable(const MapDoc*) { return kMapDocFields; }

}  // namespace qm
