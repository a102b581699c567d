// A local HTTPS server for tests of the update transfers: it listens on 127.0.0.1 on a free port, serves
// files with byte ranges and scripted answers (any status, no length, a cut or stalled body, a redirect),
// records what it was asked, and stops by itself at the end of its lifetime or when destroyed. Its
// certificate is made in memory when the test runs, so its key serves nothing else.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

// A self-signed certificate for one subjectAltName entry ("IP:127.0.0.1", "DNS:elsewhere.invalid").
struct TestCertificate {
    std::string certificatePem;
    std::string keyPem;

    static TestCertificate make(const std::string& altName);
    // The certificate alone, for the client to trust.
    void writeCertificate(const std::filesystem::path& path) const;
};

struct HttpsRequest {
    std::string target;
    std::string range;      // the Range header, empty when none was sent
    std::string userAgent;
};

struct HttpsReply {
    static constexpr size_t kAll = size_t(-1);

    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool sendLength = true;                  // false: no Content-Length, the body ends when the server closes
    std::optional<uint64_t> statedLength;    // a Content-Length other than the body's size
    size_t cutAfter = kAll;                  // close the connection, unannounced, after this many body bytes
    size_t stallAfter = kAll;                // go quiet, connection open, after this many body bytes
    bool stallBeforeAnswer = false;          // read the request, then say nothing

    // The file, or the part that a "bytes=<from>-" range asks for (206), or 416 past its end.
    static HttpsReply file(const HttpsRequest& request, const std::string& content);
};

class HttpsTestServer {
public:
    using Handler = std::function<HttpsReply(const HttpsRequest&)>;

    // silent: connections are accepted and nothing more, not even the TLS handshake.
    explicit HttpsTestServer(const TestCertificate& certificate, int lifetimeSeconds = 120, bool silent = false);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    uint16_t port() const;
    // "https://127.0.0.1:<port><path>"
    std::string url(const std::string& path) const;

    // Answers for a path (the request target without its query); unknown paths get 404.
    void route(const std::string& path, Handler handler);
    void serveFile(const std::string& path, std::string content);

    std::vector<HttpsRequest> requests() const;
    int connections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// The transfers of a test go straight to 127.0.0.1 whatever proxy the environment names.
void bypassProxies();

// A port on 127.0.0.1 that nothing listens on (it was free a moment ago).
uint16_t closedPort();

}  // namespace qm::test
