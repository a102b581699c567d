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

struct ObjectContainer {
    bool startsOpen = false;
    std::vector<ItemStack> items;
    std::string verb;
    std::string looks;
    bool operator==(const ObjectContainer&) const = default;
};

struct SignLine {
    std::string text;
    std::optional<Condition> when;
    bool operator==(const SignLine&) const = default;
};

// Reading it gives the first line whose `when` is absent or holds; with none the sign says nothing.
struct ObjectSign {
    std::vector<SignLine> lines;
    std::string verb;
    bool operator==(const ObjectSign&) const = default;
};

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
