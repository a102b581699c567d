// The updater's only network access: synchronous HTTPS GETs over libcurl, the server's certificate and host
// name always verified against the system's trust store. Only https is spoken, redirects included (one to
// another scheme ends the transfer with the redirect's status). Failures come back as short texts that the
// updater shows as they are. Every call uses only its own handle, so calls on different threads don't meet;
// callbacks run on the calling thread, once per chunk.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

struct curl_slist;
struct Curl_URL;

namespace qm::platform {

// libcurl's process-wide set-up: call once on the main thread before any thread starts a transfer (a
// transfer calls it too, for callers that forgot).
void initHttps();

// (chunk bytes, chunk length, expected total or 0 when unknown) -> go on.
using ChunkCallback = std::function<bool(const char* bytes, size_t length, uint64_t total)>;
// (bytes done, bytes total or 0 when unknown) -> go on.
using ProgressCallback = std::function<bool(uint64_t done, uint64_t total)>;

// The transfer's libcurl objects, released together.
struct HttpHandle {
    void* easy = nullptr;  // libcurl's CURL*
    Curl_URL* url = nullptr;
    curl_slist* headers = nullptr;

    HttpHandle() = default;
    HttpHandle(const HttpHandle&) = delete;
    HttpHandle& operator=(const HttpHandle&) = delete;
    ~HttpHandle();
};
void closeHttpHandle(HttpHandle& handle);

// GETs the address, handing each chunk of an accepted answer (200; with from > 0 also 206, and 416, which
// brings nothing) to the callback; from > 0 asks for "Range: bytes=<from>-". The empty text on success, else
// the failure. wholeFile, when given, tells whether a 200 came (the body is the whole file). A set stop flag
// ends the transfer with "stopped" within about a second, even while nothing arrives.
std::string httpsFetch(const std::string& address, const ChunkCallback& chunk, uint64_t from,
                       bool* wholeFile = nullptr, const std::atomic<bool>* stop = nullptr);

// Exactly one of the two is set: the body (at most 1,048,575 bytes; more is "stopped"), or the failure.
struct HttpsBody {
    std::string body;
    std::string error;
};
HttpsBody httpsGet(const std::string& address, const std::atomic<bool>* stop = nullptr);

// Streams the address into the file at path; with resume and a file already there, only the rest is asked
// for and appended (a 200 starts the file again). Progress counts bytes of the whole file. The empty text
// on success, else the failure; what was written stays.
std::string httpsDownload(const std::string& address, const std::filesystem::path& path,
                          const ProgressCallback& progress, bool resume, const std::atomic<bool>* stop = nullptr);

// For tests only, reached by no option or environment variable of the game: a certificate file to trust in
// place of the system's store, and shorter time limits.
struct HttpsTestSettings {
    std::string caFile;
    long connectTimeoutSeconds = 60;
    long lowSpeedSeconds = 30;
};
void setHttpsTestSettings(const HttpsTestSettings& settings);
void clearHttpsTestSettings();

}  // namespace qm::platform
