/*
 * Writes palettes, stats, world state, tiles, perks, death styles and factions as canonical JSON
 * by forwarding to the shared field passes. The content hash enters here in two ways: palettes,
 * stats and world state come back as finished documents, while tiles, perks, death styles and
 * factions are written one record at a time into an object the hash creates. A change in what
 * these functions emit therefore changes the content hash.
 */
#include "content/write/content_writers.h"

#include "content/field_passes.h"
#include "content/schema/death_style.h"
#include "content/schema/death_style_fields.h"
#include "content/schema/faction.h"
#include "content/schema/faction_fields.h"
#include "content/schema/palettes.h"
#include "content/schema/palettes_fields.h"
#include "content/schema/perk.h"
#include "content/schema/perk_fields.h"
#include "content/schema/stats.h"
#include "content/schema/stats_fields.h"
#include "content/schema/tile_def.h"
#include "content/schema/tile_def_fields.h"
#include "content/schema/world_state.h"
#include "content/schema/world_state_fields.h"
#include "content/write/condition_writer.h"
#include "content/write/config_writer.h"
#include "content/write/effects_writer.h"
#include "content/write/small_writers.h"

namespace qm {

// Palettes and stats
Json writePalettesDoc(const PalettesDoc& record) { return writeRecord(record); }
Json writePalette(const Palette& record) { return writeRecord(record); }
Json writePaletteColor(const PaletteColor& record) { return writeRecord(record); }
Json writeStatsDoc(const StatsDoc& record) { return writeRecord(record); }
// Returns nothing: the output is whatever writeFields adds to the object inside the visitor.
void writeStatDef(const WriteVisitor<StatDef>& visitor) { writeFields(visitor); }

// World-state variables and rules
Json writeWorldStateDoc(const WorldStateDoc& record) { return writeRecord(record); }
void writeVariableDef(const WriteVisitor<VariableDef>& visitor) { writeFields(visitor); }
void writeRuleDef(const WriteVisitor<RuleDef>& visitor) { writeFields(visitor); }
// An enumeration has no fields to walk, so it goes through writeMember instead of writeRecord.
Json varTypeToJson(VarType value) { return writeMember(value); }

// Tiles
void writeTileDef(const WriteVisitor<TileDef>& visitor) { writeFields(visitor); }

// Perks
void writePerkDef(const WriteVisitor<PerkDef>& visitor) { writeFields(visitor); }
Json writePerkRank(const PerkRankDef& record) { return writeRecord(record); }
Json writePerkEffects(const PerkEffects& record) { return writeRecord(record); }
Json writeStatBonus(const StatBonus& record) { return writeRecord(record); }
Json writeDeathFlourish(const DeathFlourish& record) { return writeRecord(record); }
Json writePerkCategory(PerkCategory value) { return writeMember(value); }

// Death styles and factions
void writeDeathStyleDef(const WriteVisitor<DeathStyleDef>& visitor) { writeFields(visitor); }
// Called once per faction, after all the other tables, so its output is the last to enter the
// hash.
void writeFactionDef(const WriteVisitor<FactionDef>& visitor) { writeFields(visitor); }

}  // namespace qm
