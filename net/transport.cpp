#include "net/transport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qm::net {

NetHost::~NetHost() { stop(); }

std::optional<std::string> NetHost::start(int32_t portIn, const std::string& host) {
    stop();
    port = portIn;
    const auto fail = [&](int error) -> std::optional<std::string> {
        if (socket >= 0) ::close(socket);
        socket = -1;
        return "can't listen on port " + std::to_string(portIn) + ": " + std::strerror(error);
    };
    socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return fail(errno);
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(portIn));
    if (portIn < 1 || portIn > 65535) return fail(EINVAL);
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return fail(EINVAL);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return fail(errno);
    if (::listen(socket, 8) != 0) return fail(errno);
    return std::nullopt;
}

void NetHost::stop() {
    if (socket >= 0) ::close(socket);
    socket = -1;
}

std::vector<NetEvent> NetHost::poll() { return {}; }
void NetHost::send(int32_t, const std::string&) {}
void NetHost::broadcast(const std::string&) {}

void NetClient::connect(const std::string& urlIn) { url = urlIn; }
std::vector<NetEvent> NetClient::poll() { return {}; }
void NetClient::send(const std::string&) {}

}  // namespace qm::net
