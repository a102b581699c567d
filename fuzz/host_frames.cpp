// Raw bytes on a guest's connection to a listening host, after a WebSocket handshake that succeeds: frames
// of any shape, masked or not, fragmented, oversized, control frames, garbage. The host must answer every
// later handshake, so a connection that broke it shows as a failed handshake of the next input.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "net/transport.h"

namespace {

constexpr int kWaitMs = 2000;
constexpr int kLockedUpMs = 10000;
// A host is replaced after this many connections, well inside the range of ids one host hands out.
constexpr int kConnectionsPerHost = 400;

std::unique_ptr<qm::net::NetHost> host;
int connections = 0;

void startHost() {
    host = std::make_unique<qm::net::NetHost>();
    if (const auto error = host->start(0, "127.0.0.1")) {
        std::fprintf(stderr, "%s\n", error->c_str());
        std::abort();
    }
    connections = 0;
}

// Waits for the socket to have something to read; false after kWaitMs.
bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, kWaitMs) == 1;
}

bool sendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A connected socket past the handshake, or -1 when the host did not answer it.
int openGuest() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(host->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    const std::string request =
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    std::string reply;
    if (sendAll(fd, request.data(), request.size())) {
        char buffer[512];
        while (reply.find("\r\n\r\n") == std::string::npos && readable(fd)) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            reply.append(buffer, static_cast<std::size_t>(n));
        }
    }
    if (reply.rfind("HTTP/1.1 101", 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string frame(uint8_t first, const std::string& payload, bool masked) {
    std::string out(1, static_cast<char>(first));
    const char mask[4] = {0x12, 0x34, 0x56, 0x78};
    out += static_cast<char>((masked ? 0x80 : 0) | payload.size());
    if (masked) out.append(mask, 4);
    for (std::size_t i = 0; i < payload.size(); ++i) out += masked ? static_cast<char>(payload[i] ^ mask[i % 4]) : payload[i];
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::writeSeedsWhenAsked([] {
        const std::string hello = R"({"type":"hello","protocol":1})";
        return std::vector<std::string>{
            frame(0x81, hello, true),
            frame(0x01, hello.substr(0, 10), true) + frame(0x89, "ping", true) + frame(0x80, hello.substr(10), true),
            frame(0x88, std::string("\x03\xe8", 2) + "bye", true),
            frame(0x81, hello, false),
            frame(0x82, std::string(40, '\xff'), true),
        };
    });
    startHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (++connections > kConnectionsPerHost) startHost();
    // A host with every slot held by connections still closing refuses for a while; one that stays deaf
    // for longer than any close takes is locked up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockedUpMs);
    int fd = openGuest();
    while (fd < 0 && std::chrono::steady_clock::now() < deadline) {
        ::usleep(100 * 1000);
        fd = openGuest();
    }
    if (fd < 0) {
        std::fprintf(stderr, "the host no longer answers a handshake\n");
        std::abort();
    }
    sendAll(fd, reinterpret_cast<const char*>(data), size);
    ::shutdown(fd, SHUT_WR);
    // The host ends the connection: at the first bad frame, or at the end of the bytes.
    char buffer[4096];
    while (readable(fd) && ::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(fd);
    host->poll();
    return 0;
}
