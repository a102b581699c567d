// The co-op transport as the game sees it. The host listens on a TCP port for guests; a guest keeps one
// connection to its host. Everything the peers say reaches the game as `NetEvent`s, taken once per tick.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::net {

struct NetEvent {
    enum class Kind : uint8_t { Open, Message, Close, Error, JoinCode };
    Kind kind = Kind::Message;
    int32_t client = 0;
    std::string text;
};

class NetHost {
public:
    NetHost() = default;
    ~NetHost();
    NetHost(const NetHost&) = delete;
    NetHost& operator=(const NetHost&) = delete;

    // Opens the server on the port; "can't listen on port <port>: <reason>" when it cannot.
    std::optional<std::string> start(int32_t port, const std::string& host);
    void stop();
    std::vector<NetEvent> poll();
    void send(int32_t client, const std::string& text);
    void broadcast(const std::string& text);
    bool listening() const { return socket >= 0; }
    int32_t port = 0;

private:
    int socket = -1;
};

class NetClient {
public:
    NetClient() = default;
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    void connect(const std::string& url);
    std::vector<NetEvent> poll();
    // Sends one text frame; before a connection exists the frame is dropped.
    void send(const std::string& text);
    std::string url;
};

}  // namespace qm::net
