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

void readFactionDef(const Json& value, FactionDef& faction, const ReadContext& context, const std::string& path);

}  // namespace qm
