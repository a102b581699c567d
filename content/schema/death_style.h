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

inline constexpr auto kDeathStyleDefFields = fields<DeathStyleDef>(
    field("schemaVersion", "Schema version", &DeathStyleDef::schemaVersion, rules().identity()),
    id("id", "ID", &DeathStyleDef::id, rules().requiredField().identity()),
    field("logLine", "Log line", &DeathStyleDef::logLine,
          rules().requiredField().withHelp("{victim} = the victim's name. Dry, short, no em dashes")),
    id("skills", "Weapon skills", &DeathStyleDef::skills, rules().refTo(RefKind::Skill)),
    id("fx", "Weapon effects", &DeathStyleDef::fx,
       rules().omitDefault().withHelp("bullet, pellets, rivet, laser, flame, slash, blunt; empty: any")),
    field("tier", "Tier", &DeathStyleDef::tier, rules().range(1, 3)),
    field("weight", "Weight", &DeathStyleDef::weight, rules().range(1, 1000)),
    field("rare", "Rare", &DeathStyleDef::rare),
    field("knockbackTiles", "Knockback (tiles)", &DeathStyleDef::knockbackTiles, rules().range(0, 3)),
    id("decal", "Stain colour", &DeathStyleDef::decal, rules().refTo(RefKind::PaletteColor)),
    id("animation", "Animation asset", &DeathStyleDef::animation),
    id("corpse", "Corpse", &DeathStyleDef::corpse,
       rules().omitDefault().withHelp("armless, halves, pieces... art <sprite>.<corpse>. Empty: the plain corpse")),
    id("sound", "Sound", &DeathStyleDef::sound,
       rules().omitDefault().withHelp("assets/sounds/<id>.wav. Empty: config sounds.gore")),
    field("weaponOnly", "Weapon only", &DeathStyleDef::weaponOnly,
          rules().omitDefault().withHelp("Only a weapon's kill style uses it; perks never roll it")),
    field("dyingFrames", "Falling frames", &DeathStyleDef::dyingFrames,
          rules().range(1, 40).omitDefault().withHelp("Art <sprite>.<corpse>.dying0..n-1")),
    field("dyingTicks", "Ticks per falling frame", &DeathStyleDef::dyingTicks,
          rules().range(0, 60).omitDefault().withHelp("0: the default pace")));
constexpr const auto& fieldTable(const DeathStyleDef*) { return kDeathStyleDefFields; }

void readDeathStyleDef(const Json& value, DeathStyleDef& style, const ReadContext& context,
                       const std::string& path);

}  // namespace qm
