#include "save/command_json.h"

#include <string>
#include <type_traits>

#include "content/fields.h"

namespace qm {

Json commandToJson(const Command& command) {
    Json out = std::visit(
        [](const auto& payload) -> Json {
            using P = std::decay_t<decltype(payload)>;
            if constexpr (HasFieldTable<P>)
                return writeRecord(payload);
            else
                return Json::object();
        },
        command);
    out["type"] = std::string(commandKindName(command));
    return out;
}

}  // namespace qm
