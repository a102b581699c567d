#include "sim/state_hash.h"

#include <concepts>
#include <type_traits>

#include "content/json_text.h"
#include "sim/world.h"

namespace qm {

namespace {

// The world's JSON form as the hash needs it: members in table order, an omit-when-default member left out
// while it equals the default-built record's, an optional member left out while absent.
template <class T>
Json stateValue(const T& value);

template <HasFieldTable R>
Json stateRecord(const R& record) {
    Json out = Json::object();
    const R& defaults = defaultInstance<R>();
    tableOf<R>().forEach([&](const auto& row) {
        const auto& value = record.*(row.member);
        using M = std::decay_t<decltype(value)>;
        if constexpr (kIsOptional<M>) {
            if (!value) return;
        }
        if (row.rules.omitWhenDefault && value == defaults.*(row.member)) return;
        out[std::string(row.key)] = stateValue(value);
    });
    return out;
}

template <class T>
Json stateValue(const T& value) {
    if constexpr (kIsOptional<T>) {
        return value ? stateValue(*value) : Json(nullptr);
    } else if constexpr (kIsVector<T>) {
        Json out = Json::array();
        for (const auto& e : value) out.push_back(stateValue(e));
        return out;
    } else if constexpr (HasFieldTable<T>) {
        return stateRecord(value);
    } else if constexpr (NamedEnum<T>) {
        return std::string(enumName(value));
    } else {
        return Json(value);
    }
}

}  // namespace

uint64_t fnv1a64(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

uint64_t stateHash(const World& world) { return fnv1a64(dumpCompact(stateRecord(world))); }

std::string dumpState(const World& world) { return dumpPretty(stateRecord(world)); }

}  // namespace qm
