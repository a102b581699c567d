// The ws:// address parser that `--join`, `--relay` and the relay_url setting go through.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "net/websocket/link.h"

// Seeds cover IPv4 and bracketed IPv6, a path with a query, a missing port, another scheme and
// cut-off addresses.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::writeSeedsWhenAsked([] {
        return std::vector<std::string>{"ws://127.0.0.1:7777", "ws://[::1]:9000/relay?code=QUIL-1234",
                                        "ws://host.example/", "wss://secure", "ws://:", "ws://[::1"};
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto parsed = qm::net::websocket_link::parseWsUrl(url, why);
    // An accepted address has a host, a port and a target starting with '/', even where the text
    // left some out; a refused one must say why.
    if (parsed ? (parsed->host.empty() || parsed->port.empty() || parsed->target.empty() || parsed->target[0] != '/')
               : why.empty())
        std::abort();
    return 0;
}
