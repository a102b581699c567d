/*
 * Exercises the updater from parsing versions to installing files, mostly against a local HTTPS
 * server. A typical test offers a manifest and a package, starts the check, polls until the status
 * settles, downloads, polls again and then installs; each step is accepted only from the state the
 * one before it leaves. The cache and the game's folder both point into a scratch folder, so the
 * installation and cache of whoever runs the tests stay out of it. The last tests leave the server
 * out and call the install functions directly, killing child processes partway and comparing whole
 * folder listings with the old and the new game.
 */
#include "update/updater.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/update/https_fixture.h"
#include "tests/update/https_test_server.h"
#include "tests/update/update_test_support.h"
#include "update/https.h"
#include "update/launch.h"
#include "update/sha256.h"

namespace qm::game {
namespace {

namespace fs = std::filesystem;
using test::HttpsReply;
using test::HttpsRequest;
using test::HttpsTestServer;
using test::TestCertificate;
using test::readFile;
using test::ScratchFolder;
using test::manifest;
using test::storedZip;
using test::writeFile;

// Waits by polling, since transfers go on while the caller runs. Unpacking still counts as
// Downloading, so it is waited for too. After 30 seconds the status is returned as it stands, and
// a hung transfer then fails the caller's check of the state and doesn't hang the test run.
UpdateStatus settle(Updater& updater) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        const UpdateStatus status = updater.status();
        if ((status.state != UpdateState::Checking && status.state != UpdateState::Downloading) ||
            std::chrono::steady_clock::now() > until)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Maps each path below the folder to its bytes, or to "<folder>", so that comparing two maps
// checks names, contents and empty folders at once. Permissions aren't part of it; tests that care
// check them separately.
std::map<std::string, std::string> listing(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        files[name] = entry.is_directory() ? "<folder>" : readFile(entry.path());
    }
    return files;
}

using test::ScopedEnv;

TEST(UpdateVersions, ParseAndCompare) {
    // Numbers are read up to a space, so "1.2 beta" gives 1 and 2. Text that breaks the form gives
    // an empty list and not the part before the error: "1.2." yields nothing. 2147483647 is the
    // largest int32_t, and one more is refused instead of wrapping round.
    const std::vector<std::pair<std::string, std::vector<int32_t>>> parsed{
        {"0.9.7", {0, 9, 7}}, {"1.2 beta", {1, 2}}, {"2147483647", {2147483647}}, {"r1.2", {}}, {"1..2", {}},
        {"1.2.", {}},         {" 1.2", {}},         {"", {}},                     {"99999999999", {}},
        {"2147483648", {}}};
    for (const auto& [text, numbers] : parsed) EXPECT_EQ(parseVersion(text), numbers) << '"' << text << '"';
    // Missing numbers count as zero, so "1.0" and "1" are equal and neither is newer. Parts
    // compare as numbers and not as text, which puts 0.10 above 0.9.
    EXPECT_FALSE(isNewerVersion("1.0", "1"));
    EXPECT_FALSE(isNewerVersion("1", "1.0"));
    EXPECT_TRUE(isNewerVersion("0.10", "0.9"));
    EXPECT_FALSE(isNewerVersion("0.9", "0.10"));
    EXPECT_TRUE(isNewerVersion("1.0.1", "1"));
    // A version that doesn't parse, on either side, makes the answer false, so no update is
    // offered on the strength of it.
    EXPECT_FALSE(isNewerVersion("r2", "1"));
    EXPECT_FALSE(isNewerVersion("2", ""));
}

TEST(UpdateManifestAddress, EnvironmentThenConfigurationThenBuild) {
    {
        // A null value unsets the variable. With the launcher variable set, the configured address
        // is not used, and checking an empty address leaves the updater Off.
        ScopedEnv manifest("QUILLMAR_UPDATE_MANIFEST", nullptr), launcher("QUILLMAR_LAUNCHER", "1");
        EXPECT_EQ(manifestUrl("https://c/latest.json"), "");
        Updater updater;
        updater.check(manifestUrl(""), "0.9.7");
        EXPECT_EQ(updater.status().state, UpdateState::Off);
    }
    {
        // An address given in the environment still counts under the launcher.
        ScopedEnv manifest("QUILLMAR_UPDATE_MANIFEST", "https://m/latest.json"), launcher("QUILLMAR_LAUNCHER", "1");
        EXPECT_EQ(manifestUrl("https://c/latest.json"), "https://m/latest.json");
    }
    // An empty manifest variable is treated like an unset one, so the configured address applies.
    ScopedEnv manifest("QUILLMAR_UPDATE_MANIFEST", ""), launcher("QUILLMAR_LAUNCHER", nullptr);
    EXPECT_EQ(manifestUrl("https://c/latest.json"), "https://c/latest.json");
    EXPECT_EQ(manifestUrl(""), "");  // this build names no server of its own
}

// Gives each test a server, a private cache and an empty game folder. Tests pass the server's
// address to check() themselves, mostly through offer() or fetch().
class UpdaterTest : public test::HttpsFixture {
protected:
    void SetUp() override {
        trust();
        server = std::make_unique<HttpsTestServer>(*certificate);
        cache = std::make_unique<ScopedEnv>("XDG_CACHE_HOME", (folder / "cache").c_str());
        fs::create_directories(folder / "game");
        // Installs write into the folder of the running program, which here would be the test
        // program's own without this setting.
        setUpdaterTestExeFolder(folder / "game");
    }
    void TearDown() override {
        // Both settings live outside the fixture, so they would carry over into the next test of
        // this process.
        setUpdaterTestExeFolder({});
        platform::clearHttpsTestSettings();
    }

    // Serves the package and a manifest naming it; the manifest's address.
    std::string offer(const std::string& version, const std::string& package, std::string digest = "") {
        // An empty digest asks for the right one; a test passes its own to offer a package that
        // doesn't match.
        if (digest.empty()) digest = platform::sha256Hex(package);
        server->serveFile("/emberwick/pkg.zip", package);
        server->serveFile("/emberwick/latest.json", manifest(version, "pkg.zip", digest));
        return server->url("/emberwick/latest.json");
    }

    // Checks against 0.9.7 and downloads; the settled status.
    UpdateStatus fetch(Updater& updater, const std::string& package, const std::string& version = "1.0.0") {
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // The check must have settled before download(), which does nothing from other states.
        updater.check(offer(version, package), "0.9.7");
        EXPECT_EQ(settle(updater).state, UpdateState::Available);
        updater.download();
        return settle(updater);
    }

    // Members are destroyed in reverse order, so the environment variable is put back before the
    // folder it points into is removed.
    ScratchFolder folder;
    std::unique_ptr<HttpsTestServer> server;
    std::unique_ptr<ScopedEnv> cache;
};

TEST_F(UpdaterTest, CheckReadsTheManifest) {
    const std::string digest(64, 'a');
    struct Case {
        std::string running;
        std::string offered;
        UpdateState state;
    };
    // "1.0" and "1.0.0" are the same version. An offered version that doesn't parse, "r1.0", ends
    // as up to date and not as a failure, and its text is still reported as it was sent.
    for (const Case& c : std::vector<Case>{{"0.9.7", "1.0.0", UpdateState::Available},
                                           {"1.0", "1.0.0", UpdateState::UpToDate},
                                           {"0.9.7", "r1.0", UpdateState::UpToDate}}) {
        SCOPED_TRACE(c.running + " vs " + c.offered);
        server->serveFile("/u/latest.json", manifest(c.offered, "x.zip", digest));
        Updater updater;
        updater.check(server->url("/u/latest.json"), c.running);
        const UpdateStatus status = settle(updater);
        EXPECT_EQ(status.state, c.state);
        EXPECT_EQ(status.version, c.offered);
        EXPECT_EQ(status.message, "");
        EXPECT_FALSE(status.downloadStarted);
        if (c.state == UpdateState::UpToDate) {
            updater.download();  // only from available
            EXPECT_EQ(updater.status().state, UpdateState::UpToDate);
        } else {
            EXPECT_FALSE(updater.install(false));  // only from ready
            EXPECT_EQ(updater.status().state, UpdateState::Available);
            EXPECT_TRUE(fs::is_empty(folder / "game"));
        }
    }
    // The package lies beside the manifest: its address is the manifest's through the last '/'.
    server->serveFile("/u/latest.json", manifest("1.0.0", "x.zip", digest));
    Updater updater;
    updater.check(server->url("/u/latest.json"), "0.9.7");
    ASSERT_EQ(settle(updater).state, UpdateState::Available);
    updater.download();
    // No package is served, so the download fails with 404; what matters is the address it asked
    // for. "/u/latest.json" cut after its last '/' and joined with "x.zip" gives "/u/x.zip".
    EXPECT_EQ(settle(updater).message, "the server said 404");
    EXPECT_EQ(server->requests().back().target, "/u/x.zip");
}

TEST_F(UpdaterTest, ManifestsThatBreakARuleDoNotRead) {
    const std::string digest(64, 'a');
    // The package must be a plain, non-empty file name: '/', '\\', ':' and ".." are refused, the
    // last even inside a harmless name like "a..b.zip". The version must be non-empty text, so the
    // number 1 fails, and the digest must have 64 characters, tried here with one fewer and one
    // more. Valid JSON that isn't an object fails like text that isn't JSON.
    const std::vector<std::string> bodies{
        manifest("1.0.0", "../x.zip", digest), manifest("1.0.0", "dir/x.zip", digest),
        manifest("1.0.0", "c:x.zip", digest),  manifest("1.0.0", "a..b.zip", digest),
        manifest("1.0.0", "a\\b.zip", digest), manifest("1.0.0", "", digest),
        manifest("", "x.zip", digest),         manifest("1.0.0", "x.zip", std::string(63, 'a')),
        manifest("1.0.0", "x.zip", std::string(65, 'a')),
        R"({"version": 1, "zip": "x.zip", "sha256": ")" + digest + "\"}",
        "not json", "[1, 2]"};
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        server->serveFile("/latest.json", body);
        Updater updater;
        updater.check(server->url("/latest.json"), "0.9.7");
        const UpdateStatus status = settle(updater);
        EXPECT_EQ(status.state, UpdateState::Failed);
        EXPECT_EQ(status.message, "the update's note doesn't read");
    }
    Updater updater;
    // The port is the right one; the address is refused for its scheme.
    updater.check("http://127.0.0.1:" + std::to_string(server->port()) + "/latest.json", "0.9.7");
    EXPECT_EQ(settle(updater).message, "not an https address");
    updater.check(server->url("/latest.json"), "0.9.7");  // a check runs once per updater
    // Read without settling: had the second check started, the old message would be gone by now.
    EXPECT_EQ(updater.status().message, "not an https address");
}

TEST_F(UpdaterTest, DownloadReportsProgressThenUnpacksIntoThePrivateCache) {
    // Large enough that the transfer takes many chunks, so a busy machine still shows it partway.
    const std::string package = storedZip({{"quillmar_game", test::patternBytes(16 << 20)}, {"data/a.txt", "A"}});
    Updater updater;
    updater.check(offer("1.0.0", package), "0.9.7");
    ASSERT_EQ(settle(updater).state, UpdateState::Available);
    updater.download();
    std::vector<UpdateStatus> seen;
    // Polls without a pause to catch as many steps as it can, and stops at the first status that
    // isn't Downloading.
    for (UpdateStatus s = updater.status(); s.state == UpdateState::Downloading; s = updater.status()) seen.push_back(s);
    const UpdateStatus done = updater.status();
    ASSERT_EQ(done.state, UpdateState::Ready) << done.message;
    // Progress goes back to 0 once ready, while downloadStarted stays set.
    EXPECT_EQ(done.progress, 0.0f);
    EXPECT_TRUE(done.downloadStarted);
    ASSERT_FALSE(seen.empty());
    // The transfer takes progress from 0 up to 0.9, and unpacking holds it at 0.95.
    float last = 0;
    bool partway = false;
    for (const UpdateStatus& s : seen) {
        if (s.message == "Unpacking") {
            EXPECT_EQ(s.progress, 0.95f);
            // With last at 1, a later "Getting it" would fail both comparisons below, as its
            // progress is 0.9 at most.
            last = 1;
            continue;
        }
        ASSERT_EQ(s.message, "Getting it");
        EXPECT_LE(s.progress, 0.9f);
        EXPECT_GE(s.progress, last) << "progress never runs back";
        EXPECT_LT(last, 1.0f) << "no more getting after unpacking";
        partway = partway || (s.progress > 0 && s.progress < 0.9f);
        last = s.progress;
    }
    EXPECT_TRUE(partway);
    // The package is deleted once unpacked, and just the files folder stays in the work folder.
    const fs::path work = folder / "cache" / "quillmar" / "quillmar-update-1.0.0";
    EXPECT_EQ(updater.unpackedFolder(), work / "files");
    EXPECT_EQ(readFile(work / "files" / "data" / "a.txt"), "A");
    EXPECT_FALSE(fs::exists(work / "update.zip"));
    struct stat info{};
    ASSERT_EQ(::stat((folder / "cache" / "quillmar").c_str(), &info), 0);
    // Mode 0700 keeps other users of the machine out of the folder that a game is later installed
    // from.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(UpdaterTest, PackagesAndTheirOutcomes) {
    struct Case {
        const char* what;
        std::string package;
        std::string message;   // empty: ready
        std::string unpacked;  // below files/
    };
    // The game is looked for at the top of the package first, then in the folders directly below
    // it, where the last one in name order wins: "b" over "a". Two folders down, as in "deep/er",
    // it isn't found.
    const std::vector<Case> cases{
        {"in a folder", storedZip({{"game-1.0/", ""}, {"game-1.0/quillmar_game", "x"}, {"other/", ""}}), "", "game-1.0"},
        {"last folder in name order", storedZip({{"b/quillmar_game", "x"}, {"a/quillmar_game", "x"}}), "", "b"},
        {"at the top wins", storedZip({{"z/quillmar_game", "x"}, {"quillmar_game", "x"}}), "", ""},
        {"no game", storedZip({{"game-1.0/readme", "x"}, {"deep/er/quillmar_game", "x"}}), "there's no game in the update", ""},
        {"not a zip", "plain bytes", "not a zip", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Updater updater;
        const UpdateStatus status = fetch(updater, c.package);
        // The cases share one version and so one work folder, which means that each unpacking has
        // to start clean. Otherwise the program left at the top by the third case would make the
        // "no game" case come out ready.
        const fs::path files = folder / "cache" / "quillmar" / "quillmar-update-1.0.0" / "files";
        if (c.message.empty()) {
            EXPECT_EQ(status.state, UpdateState::Ready) << status.message;
            // Joining an empty name would add a trailing separator, and that path compares unequal
            // to files, hence the choice.
            EXPECT_EQ(updater.unpackedFolder(), c.unpacked.empty() ? files : files / c.unpacked);
        } else {
            EXPECT_EQ(status.state, UpdateState::Failed);
            EXPECT_EQ(status.message, c.message);
            EXPECT_TRUE(status.downloadStarted);
        }
    }
}

TEST_F(UpdaterTest, DigestMustMatchByteForByte) {
    const std::string package = storedZip({{"quillmar_game", "x"}});
    std::string upper = platform::sha256Hex(package);
    // The same digest in capitals stands for the same bytes, yet it is refused, because the text
    // is compared with a lower-case one. The check itself accepts such a manifest; the mismatch
    // comes out after the download.
    for (char& c : upper) c = char(std::toupper(c));
    Updater updater;
    updater.check(offer("1.0.0", package, upper), "0.9.7");
    ASSERT_EQ(settle(updater).state, UpdateState::Available);
    updater.download();
    const UpdateStatus status = settle(updater);
    EXPECT_EQ(status.state, UpdateState::Failed);
    EXPECT_EQ(status.message, "the download didn't check out, try again");
}

TEST_F(UpdaterTest, WorkFolderIsNamedByTheVersionNumbersOnly) {
    const std::string package = storedZip({{"quillmar_game", "x"}});
    Updater updater;
    // The version parses as 9 and 9 because reading stops at the space, and it is newer than
    // 0.9.7. The rest of the text is shown to the player but must not reach a path, where its ".."
    // would climb out of the cache.
    ASSERT_EQ(fetch(updater, package, "9.9 /../../x").state, UpdateState::Ready);
    EXPECT_EQ(updater.status().version, "9.9 /../../x");
    EXPECT_EQ(updater.unpackedFolder(), folder / "cache" / "quillmar" / "quillmar-update-9.9" / "files");
    // One entry in the cache folder, "quillmar", shows that nothing was created beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "cache"), fs::directory_iterator()), 1);
}

TEST_F(UpdaterTest, CacheFolderThatIsNotTheUsersOwnIsRefused) {
    fs::create_directories(folder / "elsewhere");
    fs::create_directories(folder / "cache");
    // If the link were followed, the package would be unpacked in a folder of someone else's
    // choosing; the last check shows that nothing was written through it.
    fs::create_symlink(folder / "elsewhere", folder / "cache" / "quillmar");
    Updater updater;
    const UpdateStatus status = fetch(updater, storedZip({{"quillmar_game", "x"}}));
    EXPECT_EQ(status.state, UpdateState::Failed);
    EXPECT_EQ(status.message, "can't write " + (folder / "cache" / "quillmar").string());
    EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
}

TEST_F(UpdaterTest, DestroyingTheUpdaterStopsStalledTransfers) {
    server->serveFile("/latest.json", manifest("1.0.0", "pkg.zip", std::string(64, 'a')));
    // The body stops after 1000 of 100000 bytes with the connection left open, so the transfer
    // can't complete and is still going when the updater is destroyed.
    server->route("/pkg.zip", [](const HttpsRequest&) {
        HttpsReply reply{200, std::string(100000, 'z')};
        reply.stallAfter = 1000;
        return reply;
    });
    auto started = std::chrono::steady_clock::now();
    {
        Updater updater;
        updater.check(server->url("/latest.json"), "0.9.7");
        ASSERT_EQ(settle(updater).state, UpdateState::Available);
        updater.download();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_EQ(updater.status().state, UpdateState::Downloading);
        // Taken as the last step in the scope, so the time measured is that of the destructor
        // alone.
        started = std::chrono::steady_clock::now();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));

    // This server doesn't even answer the TLS handshake, which covers a stop during the check. Its
    // lifetime of 60 seconds is far above the 2 allowed, so the server's own end can't make the
    // test pass.
    HttpsTestServer silent(*certificate, 60, true);
    {
        Updater updater;
        updater.check(silent.url("/latest.json"), "0.9.7");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(updater.status().state, UpdateState::Checking);
        started = std::chrono::steady_clock::now();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

// Adds an installed game to the updater's fixture: a program, a pack, a saved game and a file that
// the packages don't name. The listing taken at the end is what a failed install has to give back.
class InstallTest : public UpdaterTest {
protected:
    void SetUp() override {
        UpdaterTest::SetUp();
        game = folder / "game";
        writeFile(game / "quillmar_game", "old program");
        // A mode that a newly written file wouldn't have, so a test can tell that the new program
        // took over the old one's permissions.
        fs::permissions(game / "quillmar_game", fs::perms(0750), fs::perm_options::replace);
        writeFile(game / "quillmar.pak", "old pack");
        fs::create_directories(game / "saves");
        writeFile(game / "saves" / "one.json", "keep me");
        writeFile(game / "readme.txt", "old readme");
        before = listing(game);
    }
    fs::path game;
    std::map<std::string, std::string> before;
};

TEST_F(InstallTest, ReplacesEveryFileAndKeepsTheOldGameBeside) {
    // Opened before the install and read after it. Getting the old bytes then shows that the pack
    // was replaced by a new file and not overwritten in place, so a running game can go on reading
    // its open pack.
    std::ifstream openPack(game / "quillmar.pak", std::ios::binary);
    Updater updater;
    ASSERT_EQ(fetch(updater, storedZip({{"g/quillmar_game", "new program"}, {"g/quillmar.pak", "new pack"},
                                        {"g/docs/notes.txt", "notes"}})).state,
              UpdateState::Ready);
    ASSERT_TRUE(updater.install(false)) << updater.status().message;
    EXPECT_EQ(updater.status().state, UpdateState::Ready);
    // The package's own folder "g" is dropped, files it doesn't name stay as they were, and the
    // old program remains under ".old".
    EXPECT_EQ(listing(game), (std::map<std::string, std::string>{{"docs", "<folder>"},
                                                                 {"docs/notes.txt", "notes"},
                                                                 {"quillmar.pak", "new pack"},
                                                                 {"quillmar_game", "new program"},
                                                                 {"quillmar_game.old", "old program"},
                                                                 {"readme.txt", "old readme"},
                                                                 {"saves", "<folder>"},
                                                                 {"saves/one.json", "keep me"}}));
    EXPECT_EQ((fs::status(game / "quillmar_game").permissions() & fs::perms::all), fs::perms(0750));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(openPack), {}), "old pack");
}

TEST_F(InstallTest, AFailureLeavesExactlyTheOldInstallation) {
    {
        SCOPED_TRACE("a package file whose target is a folder");
        Updater updater;
        // "saves" is a file in the package and a folder in the game, so it can't be put in place.
        // The other two files could be, and the listing shows that neither stays behind.
        ASSERT_EQ(fetch(updater, storedZip({{"quillmar_game", "new"}, {"a.txt", "a"}, {"saves", "file"}})).state,
                  UpdateState::Ready);
        EXPECT_FALSE(updater.install(false));
        const UpdateStatus status = updater.status();
        EXPECT_EQ(status.state, UpdateState::Failed);
        EXPECT_EQ(status.message, "couldn't copy the new game in (Is a directory)");
        EXPECT_EQ(listing(game), before);
    }
    {
        SCOPED_TRACE("a new executable that is no program");
        Updater updater;
        ASSERT_EQ(fetch(updater, storedZip({{"quillmar_game", "not a program"}, {"quillmar.pak", "new pack"},
                                            {"new/b.txt", "b"}})).state,
                  UpdateState::Ready);
        // The relaunch runs the program from the game's folder, so the start fails when the new
        // files are already in. The whole install has to be undone, with the ".old" copy and the
        // added "new" folder gone again.
        EXPECT_FALSE(updater.install(true));
        EXPECT_EQ(updater.status().message, "couldn't start the new game");
        EXPECT_EQ(listing(game), before);
        EXPECT_EQ((fs::status(game / "quillmar_game").permissions() & fs::perms::all), fs::perms(0750));
    }
    {
        SCOPED_TRACE("a package without the executable at the top");
        fs::remove(game / "quillmar_game");
        // The program was just removed on purpose, so the state to return to is taken again.
        before = listing(game);
        Updater updater;
        ASSERT_EQ(fetch(updater, storedZip({{"quillmar_game", "new"}})).state, UpdateState::Ready);
        EXPECT_FALSE(updater.install(false));
        // Searching backwards from position 0 can match just at the start, which makes this a
        // prefix test; the system's error text in the brackets is left open.
        EXPECT_EQ(updater.status().message.rfind("couldn't move the old game aside (", 0), 0u);
        EXPECT_EQ(listing(game), before);
    }
}

TEST_F(InstallTest, RelaunchStartsTheInstalledGame) {
    // The script writes its own path and its working folder into a file beside itself, which shows
    // both how and where it was started.
    const std::string program = "#!/bin/sh\necho \"$0 $(pwd)\" > \"$(dirname \"$0\")/launched\"\n";
    Updater updater;
    ASSERT_EQ(fetch(updater, storedZip({{"quillmar_game", program}})).state, UpdateState::Ready);
    ASSERT_TRUE(updater.install(true)) << updater.status().message;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(game / "launched") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shell creates the file before echo fills it, so it can exist while still empty; the
    // pause gives the write time to finish.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(readFile(game / "launched"), (game / "quillmar_game").string() + " " + game.string() + "\n");
    EXPECT_EQ(readFile(game / "quillmar_game.old"), "old program");
}

}  // namespace
}  // namespace qm::game

namespace qm::game {
namespace {

// Whatever moment of an install a kill -9 lands on, the folder holds a program that starts, and once a
// start-up has tidied it the folder is wholly the old game or wholly the new one, with nothing left over.
TEST(InstallKill, AKillAtAnyMomentLeavesOneWholeGame) {
    // In memory where there is such a folder: a disk that discards on every unlink makes the hundred fresh
    // copies of the game take most of a minute.
    std::error_code ec;
    ScratchFolder folder(fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path());
    // Installs go from the package folder into game; the two models hold what a folder must look
    // like when it is wholly the old or wholly the new game.
    const fs::path game = folder / "game", from = folder / "package", oldModel = folder / "old", newModel = folder / "new";
    auto put = [](const fs::path& at, const std::string& bytes) {
        fs::create_directories(at.parent_path());
        writeFile(at, bytes);
    };
    // Both models start as the old game, and the package is then copied over the second one. Of
    // its 150 data files, 0 to 119 replace old ones and 120 to 149 are added, so an install has to
    // do both, and the saved game must survive in either model.
    for (const fs::path& model : {oldModel, newModel}) {
        put(model / "quillmar_game", "#!/bin/sh\necho old\n");
        for (int i = 0; i < 120; ++i) put(model / "game-data" / "d" / ("f" + std::to_string(i) + ".json"), "old " + std::to_string(i));
        put(model / "saves" / "one.json", "keep me");
    }
    put(from / "quillmar_game", "#!/bin/sh\necho new\n");
    for (int i = 0; i < 150; ++i) put(from / "game-data" / "d" / ("f" + std::to_string(i) + ".json"), "new " + std::to_string(i));
    for (int i = 0; i < 40; ++i) put(from / "game-data" / "added" / "deep" / ("x" + std::to_string(i)), "x");
    put(from / "quillmar.pak", test::patternBytes(512 << 10));
    fs::copy(from, newModel, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const fs::path& model : {oldModel, newModel})
        fs::permissions(model / "quillmar_game", fs::perms(0755), fs::perm_options::replace);
    const std::map<std::string, std::string> oldSet = listing(oldModel), newSet = listing(newModel);

    // Starts again from a fresh copy, so that what one killed install left behind can't affect the
    // next round.
    auto reset = [&] {
        fs::remove_all(game);
        fs::copy(oldModel, game, fs::copy_options::recursive);
        fs::permissions(game / "quillmar_game", fs::perms(0755), fs::perm_options::replace);
    };
    // An install in a child process; it is killed after the delay, or runs to its end without one.
    auto install = [&](std::optional<std::chrono::microseconds> killAfter) {
        // The child leaves through _exit, so no destructors run in it; a normal exit from the
        // copied process could remove the scratch folder under the parent. A non-empty result of
        // installFiles is a failure and becomes status 1.
        const pid_t child = ::fork();
        if (child == 0) _exit(installFiles(from, game, false) ? 1 : 0);
        // A child that finished before the delay stays a zombie until waitpid, so its process
        // number can't belong to another process when the signal is sent.
        if (killAfter) {
            std::this_thread::sleep_for(*killAfter);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    };
    auto runGame = [&] {
        std::string said;
        // Error output is joined to the normal output, so a program that won't start shows its
        // error in the text and fails the comparison.
        if (FILE* out = ::popen(("'" + (game / "quillmar_game").string() + "' 2>&1").c_str(), "r")) {
            char line[64] = {};
            while (std::fgets(line, sizeof line, out)) said += line;
            ::pclose(out);
        }
        return said;
    };

    // The longer of two whole installs, so that the kills spread over all of one on a busy machine too.
    std::chrono::microseconds whole{0};
    for (int run = 0; run < 2; ++run) {
        reset();
        const auto started = std::chrono::steady_clock::now();
        ASSERT_EQ(install(std::nullopt), 0);
        whole = std::max(whole, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started));
    }
    // A completed install differs from the new model in one entry, the old program kept as ".old".
    // Tidying removes that as well, which is why the rounds below compare with newSet itself.
    EXPECT_EQ(listing(game), [&] {
        auto withBackup = newSet;
        withBackup["quillmar_game.old"] = oldSet.at("quillmar_game");
        return withBackup;
    }());

    // A fixed seed repeats the same fractions in each run, though the moment a kill lands on still
    // varies with the machine.
    std::mt19937 random(53);
    int endedOld = 0, endedNew = 0;
    // If a whole install takes 10000 us, round 0 waits between 0 and 150 us and round 99 between
    // 14850 and 15000. From about round 67 on the delay is longer than the install took, so both
    // outcomes should turn up.
    for (int i = 0; i < 100; ++i) {
        // Spread over the whole install and past it, at a random point of each hundredth.
        const auto delay = std::chrono::microseconds(
            int64_t(double(whole.count()) * 1.5 * (i + std::uniform_real_distribution<double>(0, 1)(random)) / 100));
        SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " us of " + std::to_string(whole.count()));
        reset();
        install(delay);
        // Run before tidying, because a player may start the game straight after the kill, with
        // the folder still half changed.
        const std::string said = runGame();
        ASSERT_TRUE(said == "old\n" || said == "new\n") << said;
        (void)tidyInstallFolder(game);
        const std::map<std::string, std::string> now = listing(game);
        // Equality of the full listings rules out a mix of old and new files as well as left-over
        // records, staged files and backups.
        ASSERT_TRUE(now == oldSet || now == newSet);
        (now == oldSet ? endedOld : endedNew) += 1;
        EXPECT_EQ(runGame(), now == oldSet ? "old\n" : "new\n");
    }
    // If all rounds ended the same way, the kills would have missed the point where an install
    // turns from old to new, and the test would prove little.
    EXPECT_GT(endedOld, 0);
    EXPECT_GT(endedNew, 0);
}

// A record that doesn't read, or names anything outside the game's folder, is dropped and nothing is touched.
TEST(InstallKill, RecordsThatDoNotReadAreDropped) {
    ScratchFolder folder;
    const fs::path game = folder / "game";
    fs::create_directories(game);
    writeFile(folder / "outside", "keep");
    // Placed where a record naming "../outside" would lead, so that acting on it would change or
    // remove one of these two files.
    writeFile(folder / "outside.quillmar-new", "keep");
    writeFile(game / "quillmar_game", "program");
    // In turn: not JSON, not an object, a file reached through "..", an absolute folder, and a
    // file name that is a number. The phases differ too, so a known phase doesn't get a bad path
    // accepted.
    for (const std::string& record : {std::string("not json"), std::string("[1]"),
                                     std::string(R"({"phase":"placing","folders":[],"files":[["../outside",true]]})"),
                                     std::string(R"({"phase":"undoing","folders":["/tmp"],"files":[]})"),
                                     std::string(R"({"phase":"staging","folders":[],"files":[[1,true]]})")}) {
        SCOPED_TRACE(record);
        writeFile(game / "quillmar-install.json", record);
        EXPECT_EQ(finishInterruptedInstall(game), "update: the record of an earlier install doesn't read; it was removed");
        // Lists the whole scratch folder and not just the game, so it shows that the outside files
        // are untouched and that the record itself is gone.
        EXPECT_EQ(listing(folder.path), (std::map<std::string, std::string>{{"game", "<folder>"},
                                                                            {"game/quillmar_game", "program"},
                                                                            {"outside", "keep"},
                                                                            {"outside.quillmar-new", "keep"}}));
    }
    // With no record there is nothing to finish, and the empty text says so.
    EXPECT_EQ(finishInterruptedInstall(game), "");
}

}  // namespace
}  // namespace qm::game
