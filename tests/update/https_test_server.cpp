/*
 * Serves scripted HTTPS answers on the loopback address, under a self-signed certificate made at
 * run time. One thread accepts connections and gives each its own worker, which does the
 * handshake, reads one request, records it and sends what the route's handler returns. Fields of
 * the reply make the worker cut, stall or misstate the body. The mutex guards what the threads
 * share: routes, recorded requests, the connection count, open sockets and workers. Waiting loops
 * wake about every 100 ms to see whether the server is over, and the destructor joins the
 * accepting thread before the workers.
 */
#include "tests/update/https_test_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
// Asio's TLS code, which qm_asio leaves out: only this server uses it.
#include <boost/asio/ssl/impl/src.hpp>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

namespace qm::test {

namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// The BIO still owns the bytes, so they are copied out here before the caller frees it.
std::string bioText(BIO* bio) {
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return std::string(data, size_t(length));
}

// The certificate is passed as both issuer and subject because it signs itself. X509_add_ext
// stores a copy, so the extension made here is still ours to free.
void addExtension(X509* cert, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (ext == nullptr) throw std::runtime_error("bad certificate extension " + value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 206: return "Partial Content";
        case 302: return "Found";
        case 404: return "Not Found";
        case 416: return "Range Not Satisfiable";
        default: return "Status";
    }
}

}  // namespace

// Name, key, dates and extensions are all set before the signing, since the signature covers them
// and a later change would break it.
TestCertificate TestCertificate::make(const std::string& altName) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (key == nullptr || cert == nullptr) throw std::runtime_error("can't make a test certificate");
    // The version field counts from zero: 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), long(std::random_device{}() & 0x7fffffff));
    // Valid from an hour ago until 24 hours ahead, so a slightly differing clock does not reject
    // it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("quillmar test"), -1,
                               -1, 0);
    X509_set_issuer_name(cert, name);
    // CA:TRUE lets this one certificate serve as the server's own and as the trusted entry in a
    // client's CA file.
    addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert, NID_subject_alt_name, altName);
    X509_sign(cert, key, EVP_sha256());

    TestCertificate made;
    BIO* certBio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(certBio, cert);
    made.certificatePem = bioText(certBio);
    BIO_free(certBio);
    BIO* keyBio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(keyBio, key, nullptr, nullptr, 0, nullptr, nullptr);
    made.keyPem = bioText(keyBio);
    BIO_free(keyBio);
    X509_free(cert);
    EVP_PKEY_free(key);
    return made;
}

void TestCertificate::writeCertificate(const std::filesystem::path& path) const {
    std::ofstream(path, std::ios::binary) << certificatePem;
}

HttpsReply HttpsReply::file(const HttpsRequest& request, const std::string& content) {
    HttpsReply reply;
    if (!request.range.starts_with("bytes=") || !request.range.ends_with("-")) {
        reply.body = content;
        return reply;
    }
    // What is left after the six characters of "bytes=" is, say, "1000-"; stoull stops at the
    // dash.
    const uint64_t from = std::stoull(request.range.substr(6));
    if (from >= content.size()) {
        reply.status = 416;
        reply.headers.emplace_back("Content-Range", "bytes */" + std::to_string(content.size()));
        return reply;
    }
    reply.status = 206;
    reply.body = content.substr(size_t(from));
    reply.headers.emplace_back("Content-Range", "bytes " + std::to_string(from) + "-" +
                                                    std::to_string(content.size() - 1) + "/" +
                                                    std::to_string(content.size()));
    return reply;
}

struct HttpsTestServer::Impl {
    asio::io_context io;
    ssl::context tls{ssl::context::tls_server};
    tcp::acceptor acceptor{io};
    uint16_t port = 0;
    bool silent = false;
    Clock::time_point deadline;
    std::atomic<bool> stopping{false};

    mutable std::mutex mutex;
    std::map<std::string, Handler> routes;
    std::vector<HttpsRequest> seen;
    int connections = 0;
    // Kept as plain descriptors so that another thread can shut a connection down while its worker
    // is blocked on it.
    std::set<int> openSockets;
    std::vector<std::thread> workers;
    std::thread acceptor_thread;

    // The deadline ends the server even when a hung test never reaches the destructor.
    bool over() const { return stopping || Clock::now() >= deadline; }

    // Waits, saying nothing, until the client goes away or the server ends; what the client sends meanwhile
    // is read and dropped.
    void stayQuiet(int fd) {
        while (!over()) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char dropped[4096];
            const ssize_t got = recv(fd, dropped, sizeof dropped, MSG_DONTWAIT);
            // A result of 0 means the client closed its side. EAGAIN and EINTR only mean there was
            // nothing to read this time, so the wait goes on.
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return;
        }
    }

    // Shutting down wakes a worker blocked in a read or write but leaves the descriptor open; the
    // worker that owns the socket closes it.
    void shutDownOpenSockets() {
        std::lock_guard lock(mutex);
        for (int fd : openSockets) ::shutdown(fd, SHUT_RDWR);
    }

    void serve(tcp::socket socket) {
        const int fd = socket.native_handle();
        {
            std::lock_guard lock(mutex);
            openSockets.insert(fd);
        }
        if (silent) {
            stayQuiet(fd);
        } else {
            answer(socket);
        }
        // The descriptor leaves the set before the socket parameter is destroyed and closed.
        // Otherwise its number could be reused and the wrong connection shut down.
        std::lock_guard lock(mutex);
        openSockets.erase(fd);
    }

    void answer(tcp::socket& socket) {
        boost::system::error_code ec;
        ssl::stream<tcp::socket&> stream(socket, tls);
        stream.handshake(ssl::stream_base::server, ec);
        // A failed handshake returns before anything is recorded: the connection has been counted,
        // but no request is seen.
        if (ec) return;
        boost::beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::read(stream, buffer, request, ec);
        if (ec) return;

        HttpsRequest seenRequest{std::string(request.target()), std::string(request[http::field::range]),
                                 std::string(request[http::field::user_agent])};
        // The handler is copied under the lock and called after its release, so a slow one does
        // not hold up other connections. Handlers may therefore run on several threads at once.
        Handler handler;
        {
            std::lock_guard lock(mutex);
            seen.push_back(seenRequest);
            // Routes match without the query, while the recorded target keeps it. With no '?' find
            // returns npos and substr takes the whole target.
            const std::string path = seenRequest.target.substr(0, seenRequest.target.find('?'));
            if (auto found = routes.find(path); found != routes.end()) handler = found->second;
        }
        HttpsReply reply;
        if (handler) {
            reply = handler(seenRequest);
        } else {
            reply.status = 404;
        }
        if (reply.stallBeforeAnswer) {
            stayQuiet(socket.native_handle());
            return;
        }

        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
        for (const auto& [key, value] : reply.headers) head += key + ": " + value + "\r\n";
        if (reply.sendLength) {
            // statedLength replaces the real size, so the header can promise more than the body
            // holds.
            head += "Content-Length: " + std::to_string(reply.statedLength.value_or(reply.body.size())) + "\r\n";
        }
        head += "Connection: close\r\n\r\n";
        asio::write(stream, asio::buffer(head), ec);
        if (ec) return;
        // The smallest of the three wins: a body of 1000 with cutAfter 400 sends 400 bytes, though
        // the header already said 1000.
        const size_t sent = std::min({reply.body.size(), reply.cutAfter, reply.stallAfter});
        asio::write(stream, asio::buffer(reply.body.data(), sent), ec);
        if (ec) return;
        // Stalling is tested first, so a reply that sets both limits stalls and is not cut.
        if (reply.stallAfter != HttpsReply::kAll) {
            stayQuiet(socket.native_handle());
            return;
        }
        if (reply.cutAfter != HttpsReply::kAll) {
            ::shutdown(socket.native_handle(), SHUT_RDWR);  // no close_notify: the body is cut, not ended
            return;
        }
        stream.shutdown(ec);  // close_notify ends a body without a length
    }

    void acceptLoop() {
        while (!over()) {
            pollfd p{acceptor.native_handle(), POLLIN, 0};
            // A poll that ends after 100 ms, and an acceptor that does not block, keep this loop
            // coming back to over() even if a client vanishes before the accept.
            if (poll(&p, 1, 100) <= 0) continue;
            boost::system::error_code ec;
            tcp::socket socket(io);
            acceptor.accept(socket, ec);
            if (ec) continue;
            // The worker uses blocking reads and writes, so the accepted socket is set to blocking
            // mode.
            socket.non_blocking(false, ec);
            std::lock_guard lock(mutex);
            ++connections;
            workers.emplace_back([this, s = std::move(socket)]() mutable { serve(std::move(s)); });
        }
        // Reached at the deadline too, so workers stuck on a client are woken without waiting for
        // the destructor.
        shutDownOpenSockets();
    }
};

HttpsTestServer::HttpsTestServer(const TestCertificate& certificate, int lifetimeSeconds, bool silent)
    : impl(std::make_unique<Impl>()) {
    impl->silent = silent;
    impl->deadline = Clock::now() + std::chrono::seconds(lifetimeSeconds);
    impl->tls.use_certificate_chain(asio::buffer(certificate.certificatePem));
    impl->tls.use_private_key(asio::buffer(certificate.keyPem), ssl::context::pem);
    // Port 0 lets the system pick a free one, which can be read back only after the bind. The
    // accepting thread starts last, when everything it uses is set.
    const tcp::endpoint loopback(asio::ip::make_address("127.0.0.1"), 0);
    impl->acceptor.open(loopback.protocol());
    impl->acceptor.bind(loopback);
    impl->acceptor.listen();
    impl->acceptor.non_blocking(true);
    impl->port = impl->acceptor.local_endpoint().port();
    impl->acceptor_thread = std::thread([this] { impl->acceptLoop(); });
}

HttpsTestServer::~HttpsTestServer() {
    impl->stopping = true;
    // Once this thread has ended no new worker can be added, so the list taken below is complete.
    impl->acceptor_thread.join();
    impl->shutDownOpenSockets();
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(impl->mutex);
        // The workers are moved out and joined without the lock: each takes the mutex before it
        // ends, so joining under it would deadlock.
        workers.swap(impl->workers);
    }
    for (std::thread& worker : workers) worker.join();
}

uint16_t HttpsTestServer::port() const { return impl->port; }

std::string HttpsTestServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(impl->port) + path;
}

// Routes can be added or replaced while the server runs; a request already being handled keeps the
// handler it copied.
void HttpsTestServer::route(const std::string& path, Handler handler) {
    std::lock_guard lock(impl->mutex);
    impl->routes[path] = std::move(handler);
}

void HttpsTestServer::serveFile(const std::string& path, std::string content) {
    route(path, [content = std::move(content)](const HttpsRequest& request) {
        return HttpsReply::file(request, content);
    });
}

std::vector<HttpsRequest> HttpsTestServer::requests() const {
    std::lock_guard lock(impl->mutex);
    return impl->seen;
}

// Counts accepted connections, including those that never finish a handshake, so 0 proves that no
// client got as far as connecting.
int HttpsTestServer::connections() const {
    std::lock_guard lock(impl->mutex);
    return impl->connections;
}

// Both spellings are handled because programs differ in which they read. Changing the environment
// is not safe beside threads that read it, so call this before starting any.
void bypassProxies() {
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"}) {
        unsetenv(name);
    }
    setenv("NO_PROXY", "127.0.0.1", 1);
    setenv("no_proxy", "127.0.0.1", 1);
}

// The probe is bound to a free port and closed on return, which leaves a number where nothing of
// this program listens.
uint16_t closedPort() {
    asio::io_context io;
    tcp::acceptor probe(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    return probe.local_endpoint().port();
}

}  // namespace qm::test
