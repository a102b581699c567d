// The fight records saved with the world: each actor's own record and the fight in progress.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

struct CombatState {
    int32_t hp = 1;
    int32_t ap = 0;
    bool hostile = false;
    bool dead = false;
    std::string corpse;
    int32_t apPenalty = 0;
    int32_t bossPhase = 0;
    int32_t attacksThisTurn = 0;
    bool hitThisFight = false;
    bool broken = false;
    bool fled = false;
    int32_t downed = 0;  // 0 standing, 1 yielded, 2 knocked out, 3 down and wounded; a number, not a word
    bool operator==(const CombatState&) const = default;
};

struct Battle {
    std::vector<uint32_t> order;  // entity ids in turn order
    int32_t turn = 0;             // index into order
    int32_t round = 1;
    int32_t aiDelay = 0;
    bool operator==(const Battle&) const = default;
};

}  // namespace qm
