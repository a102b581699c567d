// The field tables of the records in object_template.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only object_template.h.
#pragma once

#include "content/schema/object_template.h"
#include "content/schema/condition_fields.h"
#include "content/schema/config_kit_fields.h"
#include "content/schema/object_behaviours_fields.h"

namespace qm {

// A row ties three things together: the key used in the document, a display label, and a pointer
// to the member that holds the value. The key is a literal of its own, so renaming the C++ member
// leaves existing documents readable, while editing the first string changes the key they have to
// use. Being inline constexpr, the table is built at compile time and is one object shared by the
// files that include it.
inline constexpr auto kObjectDoorFields =
    fields<ObjectDoor>(field("startsOpen", "Starts open", &ObjectDoor::startsOpen));
// Maps a record type to its table by overload resolution. The parameter is unnamed and its value
// is never read, so a null pointer of the right type is enough to select the table. The return
// type is deduced, so the body must come before any use; keep the tables of nested records above
// those of the records that hold them.
constexpr const auto& fieldTable(const ObjectDoor*) { return kObjectDoorFields; }

// No row is required, so a container may leave out even its contents. The two text rows only
// adjust wording and carry omitDefault, unlike the first two.
inline constexpr auto kObjectContainerFields = fields<ObjectContainer>(
    field("startsOpen", "Starts open", &ObjectContainer::startsOpen),
    field("items", "Contents", &ObjectContainer::items),
    field("verb", "Hover verb", &ObjectContainer::verb,
          rules().omitDefault().withHelp("Said on hover instead of 'Search' (Take a rubbing, Check the log)")),
    field("looks", "Looks", &ObjectContainer::looks,
          rules().omitDefault().withHelp("What it is, under its name in the loot window")));
constexpr const auto& fieldTable(const ObjectContainer*) { return kObjectContainerFields; }

// The text is mandatory but the condition is not, so a line without `when` is accepted by these
// rules.
inline constexpr auto kSignLineFields = fields<SignLine>(
    field("text", "Text", &SignLine::text, rules().requiredField()),
    field("when", "When", &SignLine::when, rules().omitDefault()));
constexpr const auto& fieldTable(const SignLine*) { return kSignLineFields; }

// Unlike a container, a sign must bring its content: `lines` is required, while the hover verb may
// stay empty and then falls back as its help text says.
inline constexpr auto kObjectSignFields = fields<ObjectSign>(
    field("lines", "Lines", &ObjectSign::lines, rules().requiredField()),
    field("verb", "Hover verb", &ObjectSign::verb,
          rules().omitDefault().withHelp("Empty: Read for writing (a notice, a board, a log), Look for the rest")));
constexpr const auto& fieldTable(const ObjectSign*) { return kObjectSignFields; }

// Only `color` carries a reference rule, and its value is a dotted name such as "rust.base", the
// form PalettesDoc::findColor splits. The sprite and sound rows are ids without a refTo, so this
// table ties them to no RefKind. The range of `loopRange` starts at 1 and that of `loopVolume` at
// 0, so a volume of zero is allowed but a distance of zero is not. Help texts split over two lines
// are adjacent literals joined by the compiler, so the space before the closing quote has to stay.
inline constexpr auto kObjectTemplateFields = fields<ObjectTemplate>(
    field("schemaVersion", "Schema version", &ObjectTemplate::schemaVersion, rules().identity()),
    id("id", "ID", &ObjectTemplate::id, rules().requiredField().identity()),
    field("name", "Name", &ObjectTemplate::name, rules().requiredField()),
    field("blocksMovement", "Blocks movement", &ObjectTemplate::blocksMovement),
    id("color", "Placeholder colour", &ObjectTemplate::color,
       rules().requiredField().refTo(RefKind::PaletteColor).withHelp("palette.role from palettes.json")),
    field("door", "Door", &ObjectTemplate::door, rules().withHelp("Opens and closes; blocks while closed")),
    field("container", "Container", &ObjectTemplate::container,
          rules().withHelp("Can be opened (contents come with items)")),
    field("sign", "Sign", &ObjectTemplate::sign,
          rules().omitDefault().withHelp("Readable text that can change with world state")),
    id("sprite", "Sprite", &ObjectTemplate::sprite, rules().omitDefault().withHelp(kObjectSpriteHelp)),
    field("light", "Light", &ObjectTemplate::light, rules().omitDefault()),
    id("spriteOpen", "Sprite (open)", &ObjectTemplate::spriteOpen, rules().omitDefault().withHelp(kObjectSpriteHelp)),
    field("rest", "Rest", &ObjectTemplate::rest,
          rules().omitDefault().withHelp("A bed: time passes, the sleeper heals, the game saves")),
    id("loop", "Sound loop", &ObjectTemplate::loop,
       rules().omitDefault().withHelp("assets/sounds/<id>.wav, heard near it, panned to where it stands")),
    field("loopRange", "Heard from (tiles)", &ObjectTemplate::loopRange, rules().range(1, 30).omitDefault()),
    field("loopVolume", "Loop volume (%)", &ObjectTemplate::loopVolume, rules().range(0, 100).omitDefault()),
    field("hitch", "Hangs off something", &ObjectTemplate::hitch,
          rules().omitDefault().withHelp("A decoration hung off a hull or a wall (an awning, a lean-to, lights): "
                                         "set down only in a hitch zone, facing the zone's way")),
    field("drillTarget", "Drill target", &ObjectTemplate::drillTarget,
          rules().omitDefault().withHelp("Soldiers who drill shoot at it now and then (looks only)")),
    field("seat", "Seat", &ObjectTemplate::seat,
          rules().omitDefault().withHelp("A player can sit on it (using it); moving gets them up")),
    field("drifts", "Goes past (scenery)", &ObjectTemplate::drifts,
          rules().omitDefault().withHelp("Slides past with the land while the map drifts (a pole by the line)")),
    field("task", "Task", &ObjectTemplate::task,
          rules().omitDefault().withHelp("A job done with the hands (a minigame or a hold), then its effects")));
constexpr const auto& fieldTable(const ObjectTemplate*) { return kObjectTemplateFields; }

}  // namespace qm
