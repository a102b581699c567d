// The world's fingerprint. Co-op peers, the command log and field reports compare it, so it is computed
// from the world's JSON form alone: two worlds with equal JSON forms hash equal, whatever else they hold.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

struct World;

// 64-bit FNV-1a over the bytes.
uint64_t fnv1a64(std::string_view bytes);
// FNV-1a 64 over the compact JSON text of the world.
uint64_t stateHash(const World& world);
// The world's JSON form as pretty text (indent 2, final newline).
std::string dumpState(const World& world);

}  // namespace qm
