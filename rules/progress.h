// The world's bookkeeping rules that effects, dialogue, kills and the tick lean on: experience and level-ups,
// quest stages (a move runs the new stage's effects), companion approval and status, the watcher who may
// catch a trespasser, dialogue experience paid once per node, worn slots cleared of what is gone, and a
// character's chem bonuses. The World members are declared in sim/world.h; the free helpers are here.
//
// Nothing here reports an error: a missing quest, stage, entity, sheet, leader or template makes the
// operation do nothing (or skip the scaling it feeds).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sim/world.h"

namespace qm {

struct ContentDB;

// Who could catch an entity in a watched zone, and how likely.
struct WatchCheck {
    std::string zone;     // empty when the entity stands in no watched zone it is barred from
    std::string faction;  // the zone's watching faction
    int32_t watcher = 0;  // entity id; 0 when nobody sees the entity
    int32_t chance = -1;  // percent, 0 to 100; -1 without a watcher
    bool operator==(const WatchCheck&) const = default;
};

// The first member of that template whose status is dismissed, or null.
PartyMember* findDismissedPartyMember(std::vector<PartyMember>& party, const std::string& npc);
const PartyMember* findDismissedPartyMember(const std::vector<PartyMember>& party, const std::string& npc);

// Rebuilds `dosed` from the working chems' bonuses and the withdrawal of habits no chem satisfies, summed
// per id in order of first appearance; the list is left alone when nothing changed.
void refreshChemBonuses(const ContentDB& content, CharacterSheet& sheet);

}  // namespace qm
