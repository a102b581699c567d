// Faction documents (`factions/<id>.json`): a faction's name, colour, starting reputation, the seven
// questions every faction must answer, and the factions that share or oppose its reputation changes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

struct FactionDef {
    int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    std::string description;
    std::string color;
    int32_t startingReputation = 0;
    std::string whyExists;
    std::string eats;
    std::string money;
    std::string whoJoins;
    std::string whoHates;
    std::string wantsNow;
    std::string internalSplit;
    std::vector<std::string> allies;
    std::vector<std::string> rivals;
    bool operator==(const FactionDef&) const = default;
};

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

void readFactionDef(const Json& value, FactionDef& faction, const ReadContext& context, const std::string& path);

}  // namespace qm
