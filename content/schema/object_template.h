// One object kind (`objects/<id>.json`) that maps set down: its looks, whether it blocks, a sound loop
// heard near it, scenery flags, and up to six optional behaviours (door, container, sign, light, rest,
// task). A behaviour given any value but null is present, even when its value failed to read.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/condition.h"
#include "content/schema/config_kit.h"
#include "content/schema/object_behaviours.h"

namespace qm {

struct ObjectDoor {
    bool startsOpen = false;
    bool operator==(const ObjectDoor&) const = default;
};

inline constexpr auto kObjectDoorFields =
    fields<ObjectDoor>(field("startsOpen", "Starts open", &ObjectDoor::startsOpen));
constexpr const auto& fieldTable(const ObjectDoor*) { return kObjectDoorFields; }

struct ObjectContainer {
    bool startsOpen = false;
    std::vector<ItemStack> items;
    std::string verb;
    std::string looks;
    bool operator==(const ObjectContainer&) const = default;
};

inline constexpr auto kObjectContainerFields = fields<ObjectContainer>(
    field("startsOpen", "Starts open", &ObjectContainer::startsOpen),
    field("items", "Contents", &ObjectContainer::items),
    field("verb", "Hover verb", &ObjectContainer::verb,
          rules().omitDefault().withHelp("Said on hover instead of 'Search' (Take a rubbing, Check the log)")),
    field("looks", "Looks", &ObjectContainer::looks,
          rules().omitDefault().withHelp("What it is, under its name in the loot window")));
constexpr const auto& fieldTable(const ObjectContainer*) { return kObjectContainerFields; }

struct SignLine {
    std::string text;
    std::optional<Condition> when;
    bool operator==(const SignLine&) const = default;
};

inline constexpr auto kSignLineFields = fields<SignLine>(
    field("text", "Text", &SignLine::text, rules().requiredField()),
    field("when", "When", &SignLine::when, rules().omitDefault()));
constexpr const auto& fieldTable(const SignLine*) { return kSignLineFields; }

// Reading it gives the first line whose `when` is absent or holds; with none the sign says nothing.
struct ObjectSign {
    std::vector<SignLine> lines;
    std::string verb;
    bool operator==(const ObjectSign&) const = default;
};

inline constexpr auto kObjectSignFields = fields<ObjectSign>(
    field("lines", "Lines", &ObjectSign::lines, rules().requiredField()),
    field("verb", "Hover verb", &ObjectSign::verb,
          rules().omitDefault().withHelp("Empty: Read for writing (a notice, a board, a log), Look for the rest")));
constexpr const auto& fieldTable(const ObjectSign*) { return kObjectSignFields; }

struct ObjectTemplate {
    int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    bool blocksMovement = true;
    std::string color;
    std::optional<ObjectDoor> door;
    std::optional<ObjectContainer> container;
    std::optional<ObjectSign> sign;
    std::string sprite;
    // Kept beside `sprite`, though its key comes after `light`.
    std::string spriteOpen;
    std::optional<LightDef> light;
    std::optional<ObjectRest> rest;
    std::string loop;
    int32_t loopRange = 7;
    int32_t loopVolume = 50;
    bool hitch = false;
    bool drillTarget = false;
    bool seat = false;
    bool drifts = false;
    std::optional<ObjectTask> task;
    bool operator==(const ObjectTemplate&) const = default;
};

inline constexpr const char* kObjectSpriteHelp = "Sprite id in the atlas (qmt atlas). Missing: placeholder";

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

void readObjectTemplate(const Json& value, ObjectTemplate& object, const ReadContext& context,
                        const std::string& path);
void readObjectDoor(const Json& value, ObjectDoor& door, const ReadContext& context, const std::string& path);
void readObjectContainer(const Json& value, ObjectContainer& container, const ReadContext& context,
                         const std::string& path);
void readOptionalObjectContainer(const Json& value, std::optional<ObjectContainer>& container,
                                 const ReadContext& context, const std::string& path);
void readObjectSign(const Json& value, ObjectSign& sign, const ReadContext& context, const std::string& path);
void readOptionalObjectSign(const Json& value, std::optional<ObjectSign>& sign, const ReadContext& context,
                            const std::string& path);
void readSignLines(const Json& value, std::vector<SignLine>& list, const ReadContext& context,
                   const std::string& path);
void readSignLine(const Json& value, SignLine& line, const ReadContext& context, const std::string& path);

}  // namespace qm
