/*
 * Converts between a command, its kind number and its kind name, using the variant's index as the
 * row in kCommandNames.
 */
#include "sim/commands.h"

namespace qm {

std::size_t commandKindIndex(const Command& command) { return command.index(); }

std::string_view commandKindName(const Command& command) { return kCommandNames[command.index()]; }

std::optional<std::size_t> commandKindFromName(std::string_view name) {
    for (std::size_t k = 0; k < kCommandNames.size(); ++k)
        if (kCommandNames[k] == name) return k;
    return std::nullopt;
}

}  // namespace qm
