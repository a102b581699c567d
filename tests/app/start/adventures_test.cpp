/*
 * Builds an App by hand, without window or command line, and checks how it finds, opens and leaves
 * adventures. Each test starts from a new home session; openAdventure or reopenAdventure then puts
 * another game in app.game, so anything taken from the old one must be fetched again. A switch
 * that fails is judged by what the old game still holds and by what was logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/session/app.h"
#include "content/pack.h"
#include "platform/platform.h"
#include "tests/app/app_test_support.h"

namespace fs = std::filesystem;

namespace {

// The home test game running from its folder, without a window (a scripted run's switch).
qm::App homeApp() {
    qm::App app;
    // The mount and the game below must come from the same folder: the game's config lists the
    // adventures, while the mount decides where their data is looked for.
    app.home = qm::DataMount{"", qm::test::adventureData("home")};
    app.game.emplace(qm::test::makeGame(qm::test::adventureData("home")));
    app.players = 1;
    app.seed = 9;
    return app;
}

// The reference points into app.game's config, so it is good only until the next switch. An
// unknown id throws, which gtest reports as a failed test.
const qm::Adventure& entry(const qm::App& app, const std::string& id) {
    for (const qm::Adventure& a : app.game->content.config.adventures)
        if (a.id == id) return a;
    throw std::runtime_error("no adventure " + id);
}

TEST(Adventures, OnlyThoseWhoseDataIsThereAreOffered) {
    const qm::App app = homeApp();
    // "broken" is offered although opening it fails: being available means that data was found,
    // not that it loads.
    EXPECT_EQ(app.availableAdventures(), (std::vector<std::string>{"side", "broken"}));
    const std::optional<qm::DataMount> side = app.resolveAdventureFolder(entry(app, "side"));
    ASSERT_TRUE(side);
    EXPECT_EQ(side->pack, "");
    // Paths are compared as text, so the expected one is normalised first.
    EXPECT_EQ(side->folder, (fs::path(QM_TEST_DATA) / "adventures/side/game-data").lexically_normal().string());
}

TEST(Adventures, ABaseGameFromAPackFindsNoFolders) {
    qm::App app = homeApp();
    // Only the mount changes. The config still lists the adventures, so the empty result comes
    // from the mount alone.
    app.home = qm::DataMount{"quillmar.pak", ""};
    EXPECT_FALSE(app.resolveAdventureFolder(entry(app, "side")));
    EXPECT_TRUE(app.availableAdventures().empty());
}

TEST(Adventures, OpeningOneReplacesTheSessionAndGoingHomeBringsTheListBack) {
    qm::App app = homeApp();
    ASSERT_TRUE(app.openAdventure("side"));
    qm::game::Game& side = *app.game;
    EXPECT_EQ(side.content.config.game.title, "The Side Trip");
    EXPECT_EQ(side.menus.homeTitle, "The Home Test");
    EXPECT_TRUE(side.menus.adventureIds.empty()) << "an adventure offers no further adventures";
    EXPECT_EQ(side.screen, qm::game::Screen::MainMenu);
    EXPECT_EQ(side.seed, 9u) << "the seed of start-up carries over";
    EXPECT_TRUE(side.scripted);
    EXPECT_FALSE(side.saveDir) << "a scripted switch has no save folder";
    EXPECT_FALSE(side.assets) << "a folder adventure reads assets from its path";
    EXPECT_EQ(side.world.map, "dock");

    // An empty home title marks the base game: homeTitle stays empty and the adventure list is
    // filled again.
    ASSERT_TRUE(app.reopenAdventure(app.home, ""));
    EXPECT_EQ(app.game->content.config.game.title, "The Home Test");
    EXPECT_EQ(app.game->menus.homeTitle, "");
    EXPECT_EQ(app.game->menus.adventureIds, (std::vector<std::string>{"side", "broken"}));
}

TEST(Adventures, OneThatCannotOpenLeavesTheOldSessionWithAMessage) {
    struct Case {
        std::string id;
        std::string message;
    };
    // "broken" has data that won't load and "nowhere" has none; "unknown" isn't in the config, so
    // there is no title to put in a message.
    for (const Case& c : {Case{"broken", "Couldn't open The Broken Trip."}, Case{"nowhere", "Couldn't open The Lost Trip."},
                          Case{"unknown", ""}}) {
        qm::App app = homeApp();
        // A new session would not start at tick 77, so finding it afterwards shows the old world
        // was kept, not loaded again.
        app.game->world.tick = 77;
        qm::test::LogCapture log;
        EXPECT_FALSE(app.openAdventure(c.id)) << c.id;
        EXPECT_EQ(app.game->world.tick, 77u) << c.id;
        EXPECT_EQ(app.game->menus.menuMessage, c.message) << c.id;
        if (c.id == "broken") {
            EXPECT_FALSE(log.lines.empty()) << "its diagnostics are logged";
        }
    }
}

TEST(Adventures, APackBesideTheExecutableOpensWithItsOwnAssets) {
    qm::App app = homeApp();
    // A random name keeps test runs that share the executable's folder from overwriting each
    // other's pack.
    const std::string name = "qm-side-" + std::to_string(std::random_device{}()) + ".pak";
    const fs::path pack = fs::path(*qm::platform::basePath()) / name;
    {
        std::vector<qm::PackItem> items;
        const fs::path side = fs::path(QM_TEST_DATA) / "adventures/side";
        for (const auto& e : fs::recursive_directory_iterator(side)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            // Names are relative to the side folder with forward slashes, the form in which the
            // icon is asked for below.
            items.push_back({fs::relative(e.path(), side).generic_string(), std::string(std::istreambuf_iterator<char>(in), {})});
        }
        ASSERT_TRUE(qm::writePack(pack.string(), items, qm::kPackKey, 3));
    }
    for (qm::Adventure& a : app.game->content.config.adventures)
        if (a.id == "packed") a.pack = name;
    EXPECT_EQ(app.availableAdventures(), (std::vector<std::string>{"side", "packed", "broken"}));
    // The result is kept and checked only after the pack is removed, so a failed open leaves no
    // file behind. The icon is read after that too, so the session can't depend on the path still
    // being there.
    const bool opened = app.openAdventure("packed");
    fs::remove(pack);
    ASSERT_TRUE(opened);
    EXPECT_EQ(app.game->content.config.game.title, "The Side Trip");
    ASSERT_TRUE(app.game->assets);
    EXPECT_TRUE(app.game->assets->read("icon/quillmar_64.bmp"));
}

TEST(Adventures, AnUnreadablePackIsLoggedAndChangesNothing) {
    qm::App app = homeApp();
    qm::test::LogCapture log;
    EXPECT_FALSE(app.reopenAdventure(qm::DataMount{"/no/such.pak", ""}, "x"));
    EXPECT_TRUE(log.has("can't read /no/such.pak"));
    // A mount with neither pack nor folder is refused like an unreadable one.
    EXPECT_FALSE(app.reopenAdventure(qm::DataMount{}, "x"));
    EXPECT_EQ(app.game->content.config.game.title, "The Home Test");
}

}  // namespace
