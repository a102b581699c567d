/*
 * Hashes and dumps both start from `writeWorld`; only the hash uses the compact text, so the
 * dump's layout never affects it.
 */
#include "sim/state_hash.h"

#include "content/json_text.h"
#include "sim/world_write.h"

namespace qm {

uint64_t fnv1a64(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ULL;
    // Unsigned, so bytes above 127 are not sign-extended before the xor.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

uint64_t stateHash(const World& world) { return fnv1a64(dumpCompact(writeWorld(world))); }

std::string dumpState(const World& world) { return dumpPretty(writeWorld(world)); }

}  // namespace qm
