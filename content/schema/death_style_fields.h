// The field tables of the records in death_style.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only death_style.h.
#pragma once

#include "content/schema/death_style.h"

namespace qm {

// `tier` runs from 1 to 3, and `weight` starts at 1, so no style can be weighted down to nothing.
// `fx` words carry no reference kind; the help lists the known ones, and an empty list matches any
// effect. Frames are numbered from zero: the default `dyingFrames` of 3 needs art dying0 to
// dying2, and the top of 40 needs dying39. With `dyingTicks` at 6, those three frames take 18
// ticks, while 0 means the default pace and not an instant fall.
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
// Defined after the table because it names it, and constexpr so that the rows can also be looked
// at in compile-time checks.
constexpr const auto& fieldTable(const DeathStyleDef*) { return kDeathStyleDefFields; }

}  // namespace qm
