// The content hash: 16 lower-case hexadecimal digits of FNV-1a 64 over the canonical compact JSON of a
// content set. Saves, co-op peers and command logs compare it to know they run on the same content.
//
// Fed, in this order, with nothing between documents: the configuration, palettes, stats and world-state
// documents, then every tile, object template, map, perk, NPC template, dialogue, item, death style, quest
// and faction, each table in byte order of its ids. Achievements, prefabs and the survey map are not fed:
// they can change without two peers' games drifting apart. Since the records are written anew, whatever
// the readers drop (layout, key order, unknown keys, spelled-out defaults) leaves the hash unchanged.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

struct ContentDB;

using ContentHash = std::string;

inline constexpr uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ULL;
inline constexpr uint64_t kFnvPrime = 0x100000001b3ULL;

// Folds the bytes into an FNV-1a 64 state.
inline uint64_t fnv1a64(uint64_t state, std::string_view bytes) {
    for (const char c : bytes) {
        state ^= static_cast<unsigned char>(c);
        state *= kFnvPrime;
    }
    return state;
}

// "%016llx": leading zeros kept.
ContentHash formatContentHash(uint64_t state);

ContentHash computeContentHash(const ContentDB& content);

}  // namespace qm
