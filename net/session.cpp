#include "net/session.h"

#include "save/command_json.h"

namespace qm::net {

std::string commandMessage(const Command& command) {
    Json message = Json::object();
    message["type"] = "command";
    message["command"] = commandToJson(command);
    return dumpCompact(message);
}

}  // namespace qm::net
