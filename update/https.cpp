/*
 * Performs blocking HTTPS GETs through a libcurl that is loaded at run time. httpsGet gathers a
 * small answer in memory and httpsDownload streams one into a file; both pass a chunk callback to
 * httpsFetch, which sets up one handle, runs it and turns the outcome into a text, empty on
 * success. During the run libcurl calls onHeader, onBody and onProgress with a pointer to the
 * Transfer on httpsFetch's stack, and failureText reads what they left there. Shared between
 * threads are the library table, the one global set-up and the test settings, the last behind a
 * mutex.
 */
#include "update/https.h"

#include <SDL.h>
#include <curl/curl.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "platform/platform.h"

namespace qm::platform {

namespace {

// 0xFFFFF is 1,048,575: a body of exactly that size is kept, and one byte more makes httpsGet's
// callback refuse the chunk.
constexpr uint64_t kBodyLimit = 0xFFFFF;

// Guards testSettings, which one thread may set while another starts a transfer.
std::mutex testSettingsMutex;
std::optional<HttpsTestSettings> testSettings;

// Hands out a copy, so the lock is not held during a transfer and a change made meanwhile reaches
// only later ones.
std::optional<HttpsTestSettings> currentTestSettings() {
    std::lock_guard lock(testSettingsMutex);
    return testSettings;
}

// libcurl is opened on the first transfer instead of being linked: the libraries it brings (TLS, Kerberos,
// LDAP and more) took longer to load at every start than opening the game's window, and most runs never
// check for an update.
struct CurlLibrary {
    void* object = nullptr;
    // decltype takes the signature from curl's header without referring to the function itself, so
    // nothing here needs linking against libcurl.
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
};

#if defined(_WIN32)
constexpr const char* kCurlLibraryName = "libcurl.dll";
#elif defined(__APPLE__)
constexpr const char* kCurlLibraryName = "libcurl.4.dylib";
#else
constexpr const char* kCurlLibraryName = "libcurl.so.4";
#endif

// Every function found, or none (object null): a transfer then fails with "no network".
CurlLibrary openCurlLibrary() {
    CurlLibrary lib;
    lib.object = SDL_LoadObject(kCurlLibraryName);
    if (lib.object == nullptr) return lib;
    bool all = true;
    // The slot's own type supplies the cast, so a name must be paired with its matching member.
    // One missing function turns all false for good.
    const auto find = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(SDL_LoadFunction(lib.object, name));
        all = all && slot != nullptr;
    };
    find(lib.global_init, "curl_global_init");
    find(lib.easy_init, "curl_easy_init");
    find(lib.easy_setopt, "curl_easy_setopt");
    find(lib.easy_perform, "curl_easy_perform");
    find(lib.easy_getinfo, "curl_easy_getinfo");
    find(lib.easy_cleanup, "curl_easy_cleanup");
    find(lib.url, "curl_url");
    find(lib.url_cleanup, "curl_url_cleanup");
    find(lib.url_set, "curl_url_set");
    find(lib.url_get, "curl_url_get");
    find(lib.free, "curl_free");
    find(lib.slist_append, "curl_slist_append");
    find(lib.slist_free_all, "curl_slist_free_all");
    find(lib.easy_strerror, "curl_easy_strerror");
    // A library lacking even one function is closed and an empty table returned, so callers need
    // to test only object and never the single pointers.
    if (!all) {
        SDL_UnloadObject(lib.object);
        return {};
    }
    return lib;
}

// Opened once, on first use, by whichever thread gets there first; never closed.
const CurlLibrary& curlLib() {
    // The static is initialised once while other threads wait for it. A failed opening is
    // remembered too: the process doesn't try again.
    static const CurlLibrary lib = openCurlLibrary();
    return lib;
}

bool globalReady() {
    // The order matters: global_init is a null pointer when the library didn't open. The static
    // also keeps curl_global_init to a single run, whichever thread arrives first.
    static const bool ready =
        curlLib().object != nullptr && curlLib().global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

bool isHttpsAddress(const std::string& address) { return address.starts_with("https://"); }

// What one transfer has seen so far, shared with libcurl's callbacks.
struct Transfer {
    CURL* easy = nullptr;
    const ChunkCallback* chunk = nullptr;
    // The offset asked for; 0 means no Range header was sent, and then neither 206 nor 416 is
    // acceptable.
    uint64_t from = 0;
    // The caller's flag, or null when it doesn't care; acceptStatus writes it before the first
    // chunk is handed on.
    bool* wholeFile = nullptr;
    const std::atomic<bool>* stop = nullptr;

    // Set by our own callbacks; failureText prefers it to libcurl's code, which would only report
    // a failed write.
    std::string error;
    bool statusChecked = false;
    bool rangeAlreadyWhole = false;  // a 416 to a resume: the file is whole, whatever body comes is not ours
    uint64_t total = 0;
    // Chunks the callback accepted; above 0, a failure is told as a download that broke off.
    uint64_t chunks = 0;
    long lastStatus = 0;        // of the latest status line, redirects included
    bool answerHeaders = false;  // the headers of a non-redirect answer are complete: its body has begun
    char detail[CURL_ERROR_SIZE] = {};  // libcurl's own words for the failure
};

bool stopRequested(const Transfer& t) { return t.stop != nullptr && t.stop->load(); }

// Whether the answer's status lets its body through; sets the error otherwise.
bool acceptStatus(Transfer& t) {
    // Marked before anything else, so an answer is judged once, either at its first body bytes or
    // after a transfer that had none.
    t.statusChecked = true;
    long status = 0;
    curlLib().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // The offset is the size of the file already there. With all 5,000 of 5,000 bytes on disk,
    // "bytes=5000-" asks for nothing that exists and the server answers 416; that counts as
    // success and the file stays as it is.
    if (t.from > 0 && status == 416) {
        if (t.wholeFile != nullptr) *t.wholeFile = false;
        t.rangeAlreadyWhole = true;
        return true;
    }
    // A 206 is accepted only if a range was asked for. A 200 is accepted either way: a server may
    // ignore the range and send the file from its start.
    if (status == 200 || (t.from > 0 && status == 206)) {
        if (t.wholeFile != nullptr) *t.wholeFile = status == 200;
        curl_off_t length = -1;
        curlLib().easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // A 206's length covers only the part sent: from 3,000 with a length of 2,000, the total
        // is 5,000. A 200's length is the total already, and libcurl's -1 for an unknown length
        // becomes 0.
        t.total = length < 0 ? 0 : uint64_t(length) + (status == 206 ? t.from : 0);
        return true;
    }
    t.error = "the server said " + std::to_string(status);
    return false;
}

// Returning anything but the full length makes libcurl abort the transfer, which is how a refusal
// gets out of here.
size_t onBody(char* bytes, size_t size, size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    // The status is judged before the first bytes go on, so the text of an error page never
    // reaches the caller's body or file.
    if (!t.statusChecked && !acceptStatus(t)) return 0;
    // Reported as consumed, though dropped, so that the transfer still ends as a success.
    if (t.rangeAlreadyWhole) return length;
    bool goOn = false;
    try {
        goOn = !stopRequested(t) && (*t.chunk)(bytes, length, t.total);
    } catch (...) {
        // Nothing may unwind through libcurl's frames; a callback that fails refuses the chunk.
        goOn = false;
    }
    if (!goOn) {
        // The same text serves a raised stop flag, a callback that returned false and one that
        // threw.
        t.error = "stopped";
        return 0;
    }
    ++t.chunks;
    return length;
}

// libcurl passes one complete header line per call, for every answer in a chain of redirects, so
// lastStatus ends up as the newest one.
size_t onHeader(char* bytes, size_t size, size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    const std::string_view line(bytes, size * count);
    if (line.starts_with("HTTP/")) {
        const size_t blank = line.find(' ');
        long status = 0;
        // In "HTTP/1.1 302 Found" the number starts after the first blank and from_chars stops at
        // the next one, giving 302. A line without a number leaves 0.
        if (blank != std::string_view::npos) std::from_chars(line.data() + blank + 1, line.data() + line.size(), status);
        t.lastStatus = status;
    } else if ((line == "\r\n" || line == "\n") && (t.lastStatus < 300 || t.lastStatus > 399)) {
        t.answerHeaders = true;
    }
    return size * count;
}

// Called about once a second even while nothing arrives, so a stop is seen on a stalled server too.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A value other than 0 ends the transfer with CURLE_ABORTED_BY_CALLBACK, which failureText
    // words as "stopped".
    return stopRequested(*static_cast<Transfer*>(user)) ? 1 : 0;
}

// The tests run from the most to the least specific cause, so their order decides the wording.
std::string failureText(const Transfer& t, CURLcode code) {
    if (!t.error.empty()) return t.error;
    if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE) {
        // libcurl's detailed text is preferred; the general text for the code fills in when the
        // buffer stayed empty.
        std::string_view reason = t.detail[0] != '\0' ? std::string_view(t.detail) : curlLib().easy_strerror(code);
        constexpr std::string_view kProblem = "SSL certificate problem: ";
        // "SSL certificate problem: certificate has expired" is shown as "the update server's
        // certificate can't be trusted: certificate has expired".
        if (reason.starts_with(kProblem)) reason.remove_prefix(kProblem.size());
        return "the update server's certificate can't be trusted: " + std::string(reason);
    }
    if (code == CURLE_ABORTED_BY_CALLBACK || stopRequested(t)) return "stopped";
    // A redirect to a scheme other than https is not followed; the redirect itself is the answer.
    if (code == CURLE_UNSUPPORTED_PROTOCOL && t.lastStatus >= 300 && t.lastStatus <= 399) {
        return "the server said " + std::to_string(t.lastStatus);
    }
    // A timeout after the answer's headers counts as broken off even if no chunk came; one while
    // connecting falls through to "can't reach the server".
    if (t.chunks > 0 || t.answerHeaders || code == CURLE_PARTIAL_FILE) return "the download broke off";
    return "can't reach the server";
}

}  // namespace

// The result can be dropped here because globalReady remembers it: after a failed set-up each
// httpsFetch returns "no network".
void initHttps() { globalReady(); }

// Lets httpsFetch return early at any step without leaking what it has created so far.
HttpHandle::~HttpHandle() { closeHttpHandle(*this); }

// The easy handle goes first because it still refers to the URL and the header list. Clearing the
// pointers makes a second call harmless, as when the destructor follows an explicit close.
void closeHttpHandle(HttpHandle& handle) {
    if (handle.easy != nullptr) curlLib().easy_cleanup(static_cast<CURL*>(handle.easy));
    if (handle.url != nullptr) curlLib().url_cleanup(handle.url);
    if (handle.headers != nullptr) curlLib().slist_free_all(handle.headers);
    handle.easy = nullptr;
    handle.url = nullptr;
    handle.headers = nullptr;
}

// Checks the address, configures a fresh handle, runs it on the calling thread and words the
// result.
std::string httpsFetch(const std::string& address, const ChunkCallback& chunk, uint64_t from, bool* wholeFile,
                       const std::atomic<bool>* stop) {
    if (!globalReady()) return "no network";
    HttpHandle handle;
    handle.url = curlLib().url();
    if (handle.url == nullptr) return "no network";
    // With flags 0 an address without a scheme is an error; libcurl doesn't guess one.
    if (curlLib().url_set(handle.url, CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return "not an https address";
    char* scheme = nullptr;
    if (curlLib().url_get(handle.url, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return "not an https address";
    // The comparison has to come before the free, because the view points into libcurl's string.
    const bool https = std::string_view(scheme) == "https";
    curlLib().free(scheme);
    if (!https) return "not an https address";

    CURL* easy = curlLib().easy_init();
    handle.easy = easy;
    if (easy == nullptr) return "no network";

    Transfer t;
    t.easy = easy;
    t.chunk = &chunk;
    t.from = from;
    t.wholeFile = wholeFile;
    t.stop = stop;

    const std::optional<HttpsTestSettings> test = currentTestSettings();
    // The transfer uses the very URL object whose scheme was checked, so the address isn't parsed
    // a second time with another result. The object must live until the transfer ends.
    curlLib().easy_setopt(easy, CURLOPT_CURLU, handle.url);
    curlLib().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects have their own list of schemes; the line above limits only the first request.
    curlLib().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curlLib().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curlLib().easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curlLib().easy_setopt(easy, CURLOPT_USERAGENT, "Quillmar");
    curlLib().easy_setopt(easy, CURLOPT_BUFFERSIZE, 65536L);
    // Keeps libcurl from using signals for its timeouts, which is needed when transfers run on
    // several threads.
    curlLib().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curlLib().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate's name match the host.
    curlLib().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // A private update server's CA is named the way curl and OpenSSL name one.
    std::string caFile = test ? test->caFile : std::string();
    for (const char* name : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"}) {
        const char* value = std::getenv(name);
        // The first text that isn't empty wins: the test setting, then CURL_CA_BUNDLE, then
        // SSL_CERT_FILE. With none, libcurl's default store stays in use.
        if (caFile.empty() && value != nullptr) caFile = value;
    }
    if (!caFile.empty()) curlLib().easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    curlLib().easy_setopt(easy, CURLOPT_ERRORBUFFER, t.detail);
    // libcurl waits forever by default; a dead or stalled server must still end the transfer.
    curlLib().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, test ? test->connectTimeoutSeconds : 60L);
    // Together with the next option: less than 1 byte a second for 30 seconds ends the transfer. A
    // slow but moving download has no limit on its whole time.
    curlLib().easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curlLib().easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, test ? test->lowSpeedSeconds : 30L);
    if (from > 0) {
        // Our own header rather than libcurl's resume, which fails on a 200 answer where we start again.
        const std::string range = "Range: bytes=" + std::to_string(from) + "-";
        // libcurl doesn't copy the list, so the handle keeps it until after the transfer.
        handle.headers = curlLib().slist_append(nullptr, range.c_str());
        if (handle.headers == nullptr) return "no network";
        curlLib().easy_setopt(easy, CURLOPT_HTTPHEADER, handle.headers);
    }
    curlLib().easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curlLib().easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curlLib().easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curlLib().easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    if (stop != nullptr) {
        // libcurl leaves the progress callback uncalled unless this option is 0.
        curlLib().easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curlLib().easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
        curlLib().easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    }

    const CURLcode code = curlLib().easy_perform(easy);
    if (code != CURLE_OK) return failureText(t, code);
    // An answer without a body brings no chunk; its status still decides.
    if (!t.statusChecked && !acceptStatus(t)) return t.error;
    return {};
}

HttpsBody httpsGet(const std::string& address, const std::atomic<bool>* stop) {
    if (!isHttpsAddress(address)) return {{}, "not an https address"};
    HttpsBody result;
    const ChunkCallback collect = [&result](const char* bytes, size_t length, uint64_t) {
        result.body.append(bytes, length);
        // The chunk is appended before the size is tested, so the text may briefly exceed the
        // limit by part of one chunk.
        return result.body.size() <= kBodyLimit;
    };
    result.error = httpsFetch(address, collect, 0, nullptr, stop);
    // A cut body is dropped, so a caller can't read part of an answer as the whole.
    if (!result.error.empty()) result.body.clear();
    return result;
}

// The file is opened only once an accepted answer brings bytes or proves empty, so a refused
// request leaves an existing file untouched.
std::string httpsDownload(const std::string& address, const std::filesystem::path& path,
                          const ProgressCallback& progress, bool resume, const std::atomic<bool>* stop) {
    if (!isHttpsAddress(address)) return "not an https address";
    uint64_t from = 0;
    std::error_code ec;
    if (resume && std::filesystem::is_regular_file(path, ec)) {
        const uintmax_t size = std::filesystem::file_size(path, ec);
        // If the size can't be read, from stays 0 and the whole file is fetched.
        if (!ec) from = size;
    }

    std::ofstream out;
    bool opened = false;
    bool failed = false;
    bool wholeFile = false;
    uint64_t done = from;
    const ChunkCallback write = [&](const char* bytes, size_t length, uint64_t total) {
        // wholeFile is known by now, since acceptStatus runs before the first chunk. Opening any
        // earlier would mean choosing between truncating and appending blindly.
        if (!opened) {
            opened = true;
            out.open(path, std::ios::binary | (wholeFile ? std::ios::trunc : std::ios::app));
            if (!out) failed = true;
            // The resume was answered with the full file, so the count starts again. Otherwise it
            // goes on: 3,000 bytes present and a chunk of 1,000 report 4,000.
            if (wholeFile) done = 0;
        }
        out.write(bytes, std::streamsize(length));
        done += length;
        if (!out) failed = true;
        if (failed) return false;
        return progress ? progress(done, total) : true;
    };
    const std::string error = httpsFetch(address, write, from, &wholeFile, stop);
    if (!error.empty()) return error;
    // An empty whole file still replaces what was there.
    if (!opened && wholeFile) {
        out.open(path, std::ios::binary | std::ios::trunc);
        opened = true;
        if (!out) failed = true;
    }
    if (opened) {
        // Pushes out buffered bytes now, so a full disk is noticed here and not lost in the
        // stream's destructor.
        out.flush();
        if (!out) failed = true;
    }
    if (failed) return "can't write " + fromPath(path);
    return {};
}

void setHttpsTestSettings(const HttpsTestSettings& settings) {
    std::lock_guard lock(testSettingsMutex);
    testSettings = settings;
}

void clearHttpsTestSettings() {
    std::lock_guard lock(testSettingsMutex);
    testSettings.reset();
}

}  // namespace qm::platform
