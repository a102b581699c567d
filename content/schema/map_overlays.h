// The pieces of a map that change with the story or react to the players: overlays (patches that apply
// while their condition holds), zones (named rectangles for decorations and watchers) and triggers
// (effects fired by an event on a named target).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/common.h"
#include "content/schema/condition.h"
#include "content/schema/effects.h"
#include "content/schema/map_layers.h"
#include "content/schema/map_placements.h"

namespace qm {

// `when` is held by value: an overlay without one has the empty condition, which always holds.
struct MapOverlay {
    std::string id;
    Condition when;
    MapLayers layers;
    std::vector<ObjectPlacement> objects;
    std::vector<std::string> removeObjects;
    bool operator==(const MapOverlay&) const = default;
};

struct Zone {
    std::string id;
    TilePos from;
    TilePos to;
    bool decor = false;
    // Kept beside `decor`, though its key comes after `decorTags`.
    std::optional<Facing> hitch;
    std::vector<std::string> decorTags;
    std::string watchedBy;
    std::optional<Condition> allowedWhen;
    std::string watchLine;
    std::string ejectTo;
    Effects caughtEffects;

    // Both corners are inside, whichever order they were written in.
    bool contains(TilePos pos) const;
    bool operator==(const Zone&) const = default;
};

enum class TriggerOn : uint8_t { EnterZone = 0, Interact = 1, Talk = 2, Kill = 3, Collect = 4 };
inline constexpr std::array<EnumName<TriggerOn>, kEnumCount<TriggerOn::Collect>> kTriggerOnNames{{
    {TriggerOn::EnterZone, "enter_zone"},
    {TriggerOn::Interact, "interact"},
    {TriggerOn::Talk, "talk"},
    {TriggerOn::Kill, "kill"},
    {TriggerOn::Collect, "collect"},
}};
static_assert(enumRowsInOrder(kTriggerOnNames));
constexpr std::span<const EnumName<TriggerOn>> enumNames(TriggerOn) { return kTriggerOnNames; }

// How often a map trigger or a world rule fires.
enum class RepeatMode : uint8_t { Once = 0, EveryTime = 1 };
inline constexpr std::array<EnumName<RepeatMode>, kEnumCount<RepeatMode::EveryTime>> kRepeatModeNames{{
    {RepeatMode::Once, "once"}, {RepeatMode::EveryTime, "every_time"}}};
static_assert(enumRowsInOrder(kRepeatModeNames));
constexpr std::span<const EnumName<RepeatMode>> enumNames(RepeatMode) { return kRepeatModeNames; }

struct Trigger {
    std::string id;
    TriggerOn on = TriggerOn::EnterZone;
    std::string target;
    std::optional<Condition> when;
    Effects effects;
    RepeatMode repeat = RepeatMode::Once;
    bool operator==(const Trigger&) const = default;
};

void readMapOverlays(const Json& value, std::vector<MapOverlay>& list, const ReadContext& context,
                     const std::string& path);
void readMapOverlay(const Json& value, MapOverlay& overlay, const ReadContext& context, const std::string& path);
void readZones(const Json& value, std::vector<Zone>& list, const ReadContext& context, const std::string& path);
void readZone(const Json& value, Zone& zone, const ReadContext& context, const std::string& path);
void readTriggers(const Json& value, std::vector<Trigger>& list, const ReadContext& context,
                  const std::string& path);
void readTrigger(const Json& value, Trigger& trigger, const ReadContext& context, const std::string& path);
void readTriggerOn(const Json& value, TriggerOn& on, const ReadContext& context, const std::string& path);
void readRepeatMode(const Json& value, RepeatMode& repeat, const ReadContext& context, const std::string& path);

}  // namespace qm
