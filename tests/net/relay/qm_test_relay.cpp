// qm-test-relay: the tests' relay as a program, so two game processes can meet through it.
// Prints its base address ("ws://127.0.0.1:<port>/relay") on the first line of its output, then serves
// until SIGINT or SIGTERM, or until --seconds have passed (default 600) so a forgotten one ends by itself.
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

#include "tests/net/relay/test_relay.h"

int main(int argc, char** argv) {
    std::string address = "127.0.0.1";
    long port = 0;
    long seconds = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--address" && hasValue) {
            address = argv[++i];
        } else if ((arg == "--port" || arg == "--seconds") && hasValue) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 0 || value > (arg == "--port" ? 65535 : 86400)) {
                std::cerr << "qm-test-relay: bad value for " << arg << "\n";
                return 2;
            }
            (arg == "--port" ? port : seconds) = value;
        } else {
            std::cerr << "usage: qm-test-relay [--address IPv4] [--port N] [--seconds N]\n";
            return 2;
        }
    }
    // Blocked before the relay's thread starts, so only the wait below takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        qm::net::testing::TestRelay relay(address, static_cast<int32_t>(port));
        std::cout << relay.baseUrl() << std::endl;
        const timespec limit{static_cast<time_t>(seconds), 0};
        sigtimedwait(&stopSignals, nullptr, &limit);
    } catch (const std::exception& e) {
        std::cerr << "qm-test-relay: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
