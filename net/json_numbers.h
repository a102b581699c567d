// The integers the peers send each other, read back only when they fit: a peer of another build, or a
// tampered message, must not turn a large number into a different small one.
#pragma once
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "content/json_fwd.h"

namespace qm::net {

// A JSON integer within 32 signed bits; nothing for a float, a bool, anything else or one out of range.
inline std::optional<int32_t> int32Value(const Json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    const int64_t v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(v);
}

// The same for a member of a message; nothing when the member is missing.
inline std::optional<int32_t> int32Of(const Json& message, const char* key) {
    const auto it = message.find(key);
    if (it == message.end()) return std::nullopt;
    return int32Value(*it);
}

}  // namespace qm::net
