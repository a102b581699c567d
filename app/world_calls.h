// The session's calls into the world's command validation, command application and overheard-exchange
// search, in one place. Until the world offers an operation, its call here refuses (commands) or finds
// nothing (exchanges), so the session keeps one road for every command either way.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "sim/commands.h"
#include "sim/events.h"
#include "sim/world.h"

namespace qm::game {

inline constexpr const char* kNoCommandsYet = "the world takes no commands yet";

// An exchange of the configuration's list whose speakers all stand near the entity.
struct ExchangeMatch {
    std::size_t index = 0;
    std::vector<uint32_t> speakers;  // one entity per line
};

template <class W = World>
CommandCheck validateCommand(const W& world, const ContentDB& content, const Command& command, uint8_t player) {
    if constexpr (requires { world.validate(content, command, player); })
        return world.validate(content, command, player);
    else
        return CommandCheck{false, kNoCommandsYet};
}

template <class W = World>
std::vector<SimEvent> submitToWorld(W& world, const ContentDB& content, const Command& command, uint8_t player,
                                    CommandCheck* check) {
    if constexpr (requires { world.submit(content, command, player, check); }) {
        return world.submit(content, command, player, check);
    } else {
        if (check) *check = CommandCheck{false, kNoCommandsYet};
        return {};
    }
}

template <class W = World>
std::optional<ExchangeMatch> findExchangeNear(const W& world, const ContentDB& content, uint32_t entity,
                                              const std::vector<std::string>& heard, int32_t range) {
    if constexpr (requires { world.findExchange(content, entity, heard, range); }) {
        auto found = world.findExchange(content, entity, heard, range);
        if (!found) return std::nullopt;
        return ExchangeMatch{found->index, {found->speakers.begin(), found->speakers.end()}};
    } else {
        return std::nullopt;
    }
}

}  // namespace qm::game

namespace qm::game {

// Whether the world validates and applies commands itself yet.
template <class W>
inline constexpr bool worldTakesCommands = requires(W& w, const ContentDB& c, const Command& cmd) {
    w.submit(c, cmd, uint8_t{0}, static_cast<CommandCheck*>(nullptr));
};
inline constexpr bool kWorldTakesCommands = worldTakesCommands<World>;

}  // namespace qm::game
