// A relay server for tests, on loopback: hosts connect to "<base>/host" (optionally "?code=QUIL-dddd") and
// get a "code" frame; guests connect to "<base>/join/<code>" and are announced to that host with "open",
// "msg" and "close" (relay ids from 0 up); a host's "to" and "all" frames reach its guests as plain frames.
// A guest whose code has no host is closed with "no game with that code"; the guests of a host that leaves
// are closed with "the host left". Tests can also make it send any raw frame to a host, or drop a host.
//
// Runs on a thread of its own; every call here is safe from any other thread.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm::net::testing {

class TestRelay {
public:
    // Listens on the address (IPv4) and port; port 0 takes a free port. Throws when it cannot listen.
    explicit TestRelay(const std::string& address = "127.0.0.1", int32_t port = 0);
    ~TestRelay();
    TestRelay(const TestRelay&) = delete;
    TestRelay& operator=(const TestRelay&) = delete;

    int32_t port() const;
    // "ws://<address>:<port>/relay".
    std::string baseUrl() const;

    // The codes of the hosts connected now, in the order they connected.
    std::vector<std::string> hostCodes() const;
    // Every frame the host with that code sent (kept after it left), oldest first.
    std::vector<std::string> framesFromHost(const std::string& code) const;
    // Sends one text frame, as it is, to the host with that code; false when there is none.
    bool sendRawToHost(const std::string& code, const std::string& frame);
    // Closes the host's connection with code 1000 and the reason; false when there is none.
    bool dropHost(const std::string& code, const std::string& reason);

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace qm::net::testing
