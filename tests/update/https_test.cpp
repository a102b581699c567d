/*
 * Runs the HTTPS client against a local TLS server and checks three things together: the error
 * text, the bytes delivered and the requests the server recorded. Each test has its own server and
 * scratch folder, while the certificate and its CA file belong to the suite. The client takes its
 * CA file and time limits from test settings that are installed before each test and cleared after
 * it, so a test may replace them halfway. Routes on the server play the good, broken, redirecting
 * and stalling answers.
 */
#include "update/https.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/update/https_fixture.h"
#include "tests/update/https_test_server.h"
#include "tests/update/update_test_support.h"

namespace qm::platform {
namespace {

namespace fs = std::filesystem;
using test::HttpsReply;
using test::HttpsRequest;
using test::HttpsTestServer;
using test::patternBytes;
using test::readFile;
using test::ScratchFolder;
using test::TestCertificate;
using test::writeFile;

// A new server for each test starts the connection and request counts at zero, which the exact
// counts in the tests rely on. A class that overrides SetUp has to call this one first, or server
// is still null.
class HttpsTest : public test::HttpsFixture {
protected:
    void SetUp() override {
        trust();
        server = std::make_unique<HttpsTestServer>(*certificate);
    }
    // The settings are not part of the fixture object, so without this call they would carry over
    // into whichever test runs next.
    void TearDown() override { clearHttpsTestSettings(); }

    std::unique_ptr<HttpsTestServer> server;
    ScratchFolder folder;
};

// What one download reported: every (done, total) pair in order.
struct Progress {
    std::vector<std::pair<uint64_t, uint64_t>> calls;
    // The lambda keeps a pointer to this object, so a Progress must stay in place until its
    // download returns. Returning true lets the transfer go on; false would end it as "stopped".
    ProgressCallback callback() {
        return [this](uint64_t done, uint64_t total) {
            calls.emplace_back(done, total);
            return true;
        };
    }
};

TEST_F(HttpsTest, AddressesThatAreNotHttpsNeverReachTheNetwork) {
    const std::string port = std::to_string(server->port());
    const std::vector<std::string> addresses{"http://127.0.0.1/x", "HTTPS://127.0.0.1/x", "",
                                             "http://127.0.0.1:" + port + "/x", "HTTPS://127.0.0.1:" + port + "/x",
                                             "https://", "ftp://127.0.0.1:" + port + "/x"};
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        EXPECT_EQ(httpsGet(address).error, "not an https address");
        EXPECT_EQ(httpsDownload(address, folder / "f", nullptr, false), "not an https address");
    }
    EXPECT_EQ(httpsFetch("ftp://127.0.0.1:" + port + "/x", [](const char*, size_t, uint64_t) { return true; }, 0),
              "not an https address");
    // The address is refused before the target file is opened, so no empty file is left behind.
    EXPECT_FALSE(fs::exists(folder / "f"));
    EXPECT_EQ(server->connections(), 0);
}

TEST_F(HttpsTest, GetAnswersAndTheirTexts) {
    server->serveFile("/manifest.json", "{\"version\": \"1.0.0\"}");
    // Any bytes that come with a 404 or an unasked 206 are thrown away: the caller gets the error
    // and an empty body, not "gone" or "part".
    server->route("/not-here", [](const HttpsRequest&) { return HttpsReply{404, "gone"}; });
    server->route("/partial", [](const HttpsRequest&) { return HttpsReply{206, "part"}; });
    // The header promises 1000 bytes and 400 arrive, so the client can tell a cut body from a
    // finished one.
    server->route("/cut", [](const HttpsRequest&) {
        HttpsReply reply{200, std::string(1000, 'x')};
        reply.cutAfter = 400;
        return reply;
    });
    // The nine bytes are the whole body, yet the header states 500. Setting cutAfter to 9 also
    // makes the server drop the connection without a TLS goodbye.
    server->route("/short", [](const HttpsRequest&) {
        HttpsReply reply{200, "only this"};
        reply.statedLength = 500;
        reply.cutAfter = 9;
        return reply;
    });
    server->route("/moved", [this](const HttpsRequest&) {
        return HttpsReply{302, "", {{"Location", server->url("/manifest.json")}}};
    });
    // A redirect may not leave https: the client does not follow this one and reports the 302
    // itself as the error.
    server->route("/to-http", [this](const HttpsRequest&) {
        return HttpsReply{302, "", {{"Location", "http://127.0.0.1:" + std::to_string(server->port()) + "/manifest.json"}}};
    });
    // The route redirects to itself, so the first request and ten followed redirects give the
    // eleven hits counted at the end.
    server->route("/loop", [this](const HttpsRequest&) { return HttpsReply{302, "", {{"Location", server->url("/loop")}}}; });

    const struct {
        const char* path;
        std::string body;
        std::string error;
    } cases[] = {
        {"/manifest.json", "{\"version\": \"1.0.0\"}", ""},
        {"/moved", "{\"version\": \"1.0.0\"}", ""},
        {"/not-here", "", "the server said 404"},
        {"/partial", "", "the server said 206"},
        {"/cut", "", "the download broke off"},
        {"/short", "", "the download broke off"},
        {"/to-http", "", "the server said 302"},
        {"/loop", "", "can't reach the server"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpsBody got = httpsGet(server->url(c.path));
        EXPECT_EQ(got.error, c.error);
        EXPECT_EQ(got.body, c.body);
    }
    const std::vector<HttpsRequest> seen = server->requests();
    ASSERT_FALSE(seen.empty());
    // The server stores a missing header as an empty string, so the empty range shows that a plain
    // get sends no Range header. The check also covers the requests made by following redirects.
    for (const HttpsRequest& request : seen) {
        EXPECT_EQ(request.userAgent, "Quillmar");
        EXPECT_EQ(request.range, "");
    }
    // Ten redirects are followed, the eleventh is not.
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const HttpsRequest& r) { return r.target == "/loop"; }), 11);
}

TEST_F(HttpsTest, ServerThatCannotBeVerifiedOrReachedIsNotReached) {
    server->serveFile("/m", "body");
    {
        // The system's trust store does not know the test certificate; the CA file curl and OpenSSL take from
        // the environment does, the first of the two that is set.
        clearHttpsTestSettings();
        // The machine's own values for these two names must not take part, since either could name
        // a CA file and change which certificates are trusted.
        test::ScopedEnv bundle("CURL_CA_BUNDLE", nullptr), certFile("SSL_CERT_FILE", nullptr);
        EXPECT_EQ(httpsGet(server->url("/m")).error,
                  "the update server's certificate can't be trusted: self-signed certificate");
        test::ScopedEnv named("SSL_CERT_FILE", (*trusted / "ca.pem").c_str());
        EXPECT_EQ(httpsGet(server->url("/m")).body, "body");
        {
            // No none.pem was written, while SSL_CERT_FILE still names the good file. The request
            // fails all the same, so CURL_CA_BUNDLE wins even when its file is missing. Just the
            // start of the message is compared, because the rest is the library's wording.
            test::ScopedEnv first("CURL_CA_BUNDLE", (*trusted / "none.pem").c_str());
            EXPECT_EQ(httpsGet(server->url("/m")).error.rfind("the update server's certificate can't be trusted: ", 0), 0u);
        }
        test::ScopedEnv onlyBundle("SSL_CERT_FILE", nullptr), first("CURL_CA_BUNDLE", (*trusted / "ca.pem").c_str());
        EXPECT_EQ(httpsGet(server->url("/m")).body, "body");
        // The two successful gets are the two requests. A connection whose certificate the client
        // rejects ends in the handshake, before the server has a request to record.
        EXPECT_EQ(server->requests().size(), 2u);
    }

    trust();
    // This certificate is trusted through its own CA file but issued for another host, which
    // leaves the host name check as the one thing that can fail.
    const TestCertificate elsewhere = TestCertificate::make("DNS:elsewhere.invalid");
    ScratchFolder other;
    elsewhere.writeCertificate(other / "ca.pem");
    setHttpsTestSettings({(other / "ca.pem").string(), 60, 30});
    HttpsTestServer wrongName(elsewhere);
    wrongName.serveFile("/m", "body");
    EXPECT_EQ(httpsGet(wrongName.url("/m")).error, "the update server's certificate can't be trusted: SSL: no "
                                                  "alternative certificate subject name matches target host name "
                                                  "'127.0.0.1'");
    EXPECT_TRUE(wrongName.requests().empty());

    EXPECT_EQ(httpsGet("https://127.0.0.1:" + std::to_string(test::closedPort()) + "/m").error,
              "can't reach the server");
    // The count has not moved since the environment checks, so neither the wrong name nor the
    // closed port led to a request here.
    EXPECT_EQ(server->requests().size(), 2u);
}

TEST_F(HttpsTest, GetRefusesBodiesPastItsLimit) {
    // 1048575 is one byte less than 1 MiB and the largest body a get accepts. With one more byte
    // the transfer ends as "stopped" and what had arrived is dropped.
    const std::string limit(1048575, 'm');
    server->serveFile("/limit", limit);
    server->serveFile("/over", limit + "m");
    const HttpsBody atLimit = httpsGet(server->url("/limit"));
    EXPECT_EQ(atLimit.error, "");
    EXPECT_EQ(atLimit.body.size(), limit.size());
    const HttpsBody over = httpsGet(server->url("/over"));
    EXPECT_EQ(over.error, "stopped");
    EXPECT_EQ(over.body, "");
}

TEST_F(HttpsTest, ResumeAppendsTheRestOrStartsAgain) {
    const std::string whole = patternBytes(1500);
    server->serveFile("/ranged", whole);
    server->route("/ignores-range", [](const HttpsRequest&) { return HttpsReply{200, std::string(700, 'n')}; });
    server->route("/no-length", [&whole](const HttpsRequest& request) {
        HttpsReply reply = HttpsReply::file(request, whole);
        reply.sendLength = false;
        return reply;
    });

    // Each case starts with the first 1000 of 1500 bytes on disk. A 206 appends the other 500. A
    // 200 means the server ignored the range, so the old bytes are replaced and 700 remain, not
    // 1700. Without a Content-Length the total is reported as 0, though the file still ends up
    // whole.
    const struct {
        const char* path;
        std::string afterwards;
        uint64_t total;
        uint64_t firstDoneAbove;
    } cases[] = {
        {"/ranged", whole, 1500, 1000},
        {"/ignores-range", std::string(700, 'n'), 700, 0},
        {"/no-length", whole, 0, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        writeFile(folder / "pkg", whole.substr(0, 1000));
        Progress progress;
        EXPECT_EQ(httpsDownload(server->url(c.path), folder / "pkg", progress.callback(), true), "");
        EXPECT_EQ(server->requests().back().range, "bytes=1000-");
        EXPECT_EQ(readFile(folder / "pkg"), c.afterwards);
        ASSERT_FALSE(progress.calls.empty());
        // Progress counts the bytes already on disk: a resumed transfer first reports more than
        // 1000, a restarted one more than 0.
        EXPECT_GT(progress.calls.front().first, c.firstDoneAbove);
        EXPECT_EQ(progress.calls.back().first, c.afterwards.size());
        for (size_t i = 0; i < progress.calls.size(); ++i) {
            EXPECT_EQ(progress.calls[i].second, c.total);
            if (i > 0) {
                // Each report must be larger than the one before, so a callback sees neither a
                // repeated nor a falling count.
                EXPECT_GT(progress.calls[i].first, progress.calls[i - 1].first);
            }
        }
    }

    // A file that is already whole: 416, left as it is.
    writeFile(folder / "pkg", whole);
    // Asking from byte 1500 of 1500 gets a 416, which a resume takes as success; with no new bytes
    // the callback is not called.
    Progress none;
    EXPECT_EQ(httpsDownload(server->url("/ranged"), folder / "pkg", none.callback(), true), "");
    EXPECT_EQ(server->requests().back().range, "bytes=1500-");
    EXPECT_EQ(readFile(folder / "pkg"), whole);
    EXPECT_TRUE(none.calls.empty());

    // Without resume the file there is replaced and no range is asked for.
    writeFile(folder / "pkg", "old");
    EXPECT_EQ(httpsDownload(server->url("/ranged"), folder / "pkg", nullptr, false), "");
    EXPECT_EQ(server->requests().back().range, "");
    EXPECT_EQ(readFile(folder / "pkg"), whole);
}

TEST_F(HttpsTest, DownloadEdgeCases) {
    server->serveFile("/empty", "");
    // The body has to be too large to arrive in one chunk, because the refusal below must come
    // before the end of the file.
    const std::string big = patternBytes(300000);
    server->serveFile("/big", big);

    // An empty whole file truncates what was there, and creates the file when there was none.
    writeFile(folder / "had", "old bytes");
    EXPECT_EQ(httpsDownload(server->url("/empty"), folder / "had", nullptr, false), "");
    EXPECT_TRUE(fs::exists(folder / "had"));
    EXPECT_EQ(fs::file_size(folder / "had"), 0u);
    // Resume is asked for but there is no file to continue, so the request goes out without a
    // range.
    EXPECT_EQ(httpsDownload(server->url("/empty"), folder / "new", nullptr, true), "");
    EXPECT_TRUE(fs::exists(folder / "new"));
    EXPECT_EQ(server->requests().back().range, "");
    // A whole file of nothing in answer to a resume replaces the partial one too.
    server->route("/empty-whole", [](const HttpsRequest&) { return HttpsReply{200, ""}; });
    writeFile(folder / "had", "partial");
    EXPECT_EQ(httpsDownload(server->url("/empty-whole"), folder / "had", nullptr, true), "");
    EXPECT_EQ(server->requests().back().range, "bytes=7-");
    EXPECT_EQ(fs::file_size(folder / "had"), 0u);

    // A refused first chunk stops the transfer with that chunk already written.
    uint64_t firstDone = 0;
    // Returning false ends the transfer at the first report. The file then holds exactly the
    // reported number of bytes, which shows that a chunk is written before it is reported.
    const std::string stopped = httpsDownload(server->url("/big"), folder / "stopped", [&](uint64_t done, uint64_t total) {
        EXPECT_EQ(total, big.size());
        firstDone = done;
        return false;
    }, false);
    EXPECT_EQ(stopped, "stopped");
    ASSERT_GT(firstDone, 0u);
    ASSERT_LT(firstDone, big.size());
    EXPECT_EQ(readFile(folder / "stopped"), big.substr(0, size_t(firstDone)));

    // A file that can't be opened stops the transfer too.
    EXPECT_EQ(httpsDownload(server->url("/big"), folder / "no such folder" / "f", nullptr, false), "stopped");
}

// A server that accepts and says nothing, with and without the TLS handshake, and one that stalls inside
// the body.
class StalledHttpsTest : public HttpsTest {
protected:
    void SetUp() override {
        HttpsTest::SetUp();
        server->route("/silent", [](const HttpsRequest&) {
            HttpsReply reply;
            reply.stallBeforeAnswer = true;
            return reply;
        });
        server->route("/stalls", [](const HttpsRequest&) {
            HttpsReply reply{200, std::string(5000, 's')};
            reply.stallAfter = 1000;
            return reply;
        });
    }
    // It accepts the connection but never starts the handshake. The suite's certificate can be
    // used in this initializer because gtest runs SetUpTestSuite before it constructs the first
    // fixture. The lifetime of 60 seconds bounds the wait if a client never gives up.
    HttpsTestServer noHandshake{*certificate, 60, true};
};

TEST_F(StalledHttpsTest, EndsByTheTimeLimits) {
    // One second each replaces the 60 and 30 set by SetUp. Silence before any answer reads as an
    // unreachable server; silence inside the body reads as a broken download, and the 1000 bytes
    // received stay on disk.
    trust(1, 1);
    EXPECT_EQ(httpsGet(server->url("/silent")).error, "can't reach the server");
    EXPECT_EQ(httpsGet(noHandshake.url("/x")).error, "can't reach the server");
    EXPECT_EQ(httpsDownload(server->url("/stalls"), folder / "f", nullptr, false), "the download broke off");
    EXPECT_EQ(fs::file_size(folder / "f"), 1000u);
}

TEST_F(StalledHttpsTest, StopFlagEndsTheTransferWithinAboutASecond) {
    using Clock = std::chrono::steady_clock;
    // The limits from SetUp still stand at 60 and 30 seconds, so an end within three seconds can't
    // come from them and must come from the flag.
    for (const std::string& address : {server->url("/silent"), noHandshake.url("/x"), server->url("/stalls")}) {
        SCOPED_TRACE(address);
        std::atomic<bool> stop{false};
        std::thread stopper([&stop] {
            // The pause lets the transfer reach its stall first, so the flag is raised while the
            // client is waiting.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            stop = true;
        });
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(httpsDownload(address, folder / "g", nullptr, false, &stop), "stopped");
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(3000));
        // The thread writes to stop, so it has to end before stop goes out of scope. The checks
        // above are EXPECTs: an ASSERT that returned early would destroy a thread not yet joined
        // and end the program.
        stopper.join();
    }
    std::atomic<bool> already{true};
    // A flag raised before the call ends the transfer too.
    EXPECT_EQ(httpsGet(server->url("/silent"), &already).error, "stopped");
}

}  // namespace
}  // namespace qm::platform
