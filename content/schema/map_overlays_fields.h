// The field tables of the records in map_overlays.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only map_overlays.h.
#pragma once

#include "content/schema/map_overlays.h"
#include "content/schema/common_fields.h"
#include "content/schema/condition_fields.h"
#include "content/schema/effects_fields.h"
#include "content/schema/map_layers_fields.h"
#include "content/schema/map_placements_fields.h"

namespace qm {

// An overlay needs an id, while its two object lists may be left out when empty. The rows for
// `when` and `layers` carry no omitDefault, so they are not dropped for being empty.
// `removeObjects` names no RefKind, so the table alone does not tie those ids to a kind of
// content.
inline constexpr auto kMapOverlayFields = fields<MapOverlay>(
    id("id", "Overlay ID", &MapOverlay::id, rules().requiredField()),
    field("when", "Active when", &MapOverlay::when),
    field("layers", "Layers", &MapOverlay::layers),
    field("objects", "Added objects", &MapOverlay::objects, rules().omitDefault()),
    id("removeObjects", "Removed objects", &MapOverlay::removeObjects, rules().omitDefault()));
// The pointer only picks the overload by record type and is never read, so a null pointer of that
// type is enough to get the table.
constexpr const auto& fieldTable(const MapOverlay*) { return kMapOverlayFields; }

// Rows bind to members by pointer, so their order is free of the struct's: `decorTags` comes
// before `hitch` here, the reverse of Zone. Moving a row changes the key order, not the layout of
// the struct. `hitch` is the one optional here without omitDefault; `allowedWhen` has it.
inline constexpr auto kZoneFields = fields<Zone>(
    id("id", "Zone ID", &Zone::id, rules().requiredField()),
    field("from", "Corner", &Zone::from),
    field("to", "Opposite corner", &Zone::to),
    field("decor", "Decorations allowed", &Zone::decor,
          rules().omitDefault().withHelp("The player can set down decoration items in here")),
    id("decorTags", "Only decorations of these kinds", &Zone::decorTags,
       rules().omitDefault().withHelp("Item tags; empty: any decoration")),
    field("hitch", "Hitch facing", &Zone::hitch,
          rules().withHelp("Along a hull or a wall: decorations that hang off something (an awning, a tent, "
                           "lights off the hull) may be set down here, and face this way (away from it)")),
    id("watchedBy", "Watched by (faction)", &Zone::watchedBy,
       rules().refTo(RefKind::Faction).omitDefault().withHelp("Their people may see you in here")),
    field("allowedWhen", "Allowed when", &Zone::allowedWhen,
          rules().omitDefault().withHelp("Holds: you may be here (papers, clothes); not watched")),
    field("watchLine", "Seen: they say", &Zone::watchLine, rules().omitDefault()),
    id("ejectTo", "Seen: walked back to (spawn)", &Zone::ejectTo, rules().omitDefault()),
    field("caughtEffects", "Seen: effects", &Zone::caughtEffects,
          rules().omitDefault().withHelp("Run when someone's seen in here (a fine, a warning, things taken)")));
constexpr const auto& fieldTable(const Zone*) { return kZoneFields; }

// What `target` names depends on `on`: a zone id for enter_zone, an item id for collect. One
// RefKind could not cover both, so the row has none and explains the choice in its help text. A
// fresh Trigger starts as EnterZone and Once.
inline constexpr auto kTriggerFields = fields<Trigger>(
    id("id", "Trigger ID", &Trigger::id, rules().requiredField()),
    field("on", "On", &Trigger::on),
    id("target", "Target", &Trigger::target,
       rules().requiredField().withHelp("Zone (enter_zone), instance (interact/talk/kill) or item (collect)")),
    field("when", "Only when", &Trigger::when, rules().omitDefault()),
    field("effects", "Effects", &Trigger::effects),
    field("repeat", "Fires", &Trigger::repeat));
constexpr const auto& fieldTable(const Trigger*) { return kTriggerFields; }

}  // namespace qm
