// The field tables of the records in faction.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only faction.h.
#pragma once

#include "content/schema/faction.h"

namespace qm {

inline constexpr auto kFactionDefFields = fields<FactionDef>(
    field("schemaVersion", "Schema version", &FactionDef::schemaVersion, rules().identity()),
    id("id", "ID", &FactionDef::id, rules().requiredField().identity()),
    field("name", "Name", &FactionDef::name, rules().requiredField()),
    field("description", "Description", &FactionDef::description),
    id("color", "Colour", &FactionDef::color, rules().refTo(RefKind::PaletteColor)),
    field("startingReputation", "Starting reputation", &FactionDef::startingReputation, rules().range(-100, 100)),
    field("whyExists", "1. Why does it exist?", &FactionDef::whyExists, rules().requiredField()),
    field("eats", "2. How does it eat?", &FactionDef::eats, rules().requiredField()),
    field("money", "3. How does it make water?", &FactionDef::money, rules().requiredField()),
    field("whoJoins", "4. Who joins, and why?", &FactionDef::whoJoins, rules().requiredField()),
    field("whoHates", "5. Who hates it?", &FactionDef::whoHates, rules().requiredField()),
    field("wantsNow", "6. What does it want this year?", &FactionDef::wantsNow, rules().requiredField()),
    field("internalSplit", "7. What do members disagree about?", &FactionDef::internalSplit,
          rules().requiredField()),
    id("allies", "Allies", &FactionDef::allies,
       rules().refTo(RefKind::Faction).omitDefault().withHelp("Get half of every change to this faction")),
    id("rivals", "Rivals", &FactionDef::rivals,
       rules().refTo(RefKind::Faction).omitDefault().withHelp("Lose half of every gain this faction gets")));
constexpr const auto& fieldTable(const FactionDef*) { return kFactionDefFields; }

}  // namespace qm
