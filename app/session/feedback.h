// Pieces of the event feedback that its tests reach directly.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qm::game {

struct Banner;

// At most six banners; among the waiting ones the lightest goes first (else the oldest shown one), and the
// waiting ones follow the shown ones, heaviest first.
void keepBannersInOrder(std::vector<Banner>& banners);

// A session line's stamp: "+" whole minutes (never wrapped into hours) ":" two-digit seconds.
std::string sessionStamp(uint64_t elapsedMs);

}  // namespace qm::game
