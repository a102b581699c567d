#include "content/validate/validate_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/content_db.h"
#include "content/directory_vfs.h"
#include "validate_test_support.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

test::Found everything(const Diagnostics& d) {
    test::Found out;
    for (const Diagnostic& e : d) out.push_back(formatDiagnostic(e));
    return out;
}

TEST(ContentValidation, TheSampleAndEveryValidFixtureValidateClean) {
    for (const char* folder : {QM_SOURCE_DIR "/game-data", QM_TEST_DATA "/adventures/home/game-data",
                               QM_TEST_DATA "/adventures/side/game-data", QM_TEST_DATA "/loader_minimal"}) {
        const LoadedContent loaded = loadContent(platform::DirectoryVfs(folder));
        EXPECT_EQ(everything(loaded.diagnostics), test::Found{}) << folder;
    }
}

TEST(ContentValidation, OneInjectedErrorMakesTheSampleUnusable) {
    const fs::path copy = fs::temp_directory_path() / "qm_validate_inject";
    fs::remove_all(copy);
    fs::copy(QM_SOURCE_DIR "/game-data", copy, fs::copy_options::recursive);
    LoadedContent clean = loadContent(platform::DirectoryVfs(copy.string()));
    ASSERT_EQ(clean.diagnostics.errorCount(), 0u);
    // The sample's own config with one bad value in it: the rest must stay exactly as clean as before.
    Json config = Json::parse(*platform::DirectoryVfs(copy.string()).read("config.json"));
    config["simHz"] = 0;
    std::ofstream(copy / "config.json") << config.dump();
    const LoadedContent broken = loadContent(platform::DirectoryVfs(copy.string()));
    EXPECT_EQ(everything(broken.diagnostics), test::Found{"error: config.json: simHz: must be at least 1"});
    fs::remove_all(copy);
}

TEST(ContentValidation, DocumentsComeInPassOrderAndFolderDocumentsByIdWithTheirFileNames) {
    ContentDB db;
    db.config.playerTemplate = "player";
    db.config.playerSpawn = "start";
    db.config.simHz = 0;
    db.palettes.palettes.push_back({"ui", "UI", {{"text", "#ffffff", ""}}});
    db.tiles["b"].id = "b";
    db.tiles["a"].id = "a";
    db.items["x"].id = "x";
    db.worldState.variables.resize(2);
    db.worldState.variables[0].id = "v";
    db.worldState.variables[1].id = "v";
    Diagnostics d;
    validateContent(db, d);
    EXPECT_EQ(everything(d), (test::Found{
                                 "error: config.json: simHz: must be at least 1",
                                 "error: tiles/a.json: name: required field is empty",
                                 "error: tiles/a.json: color: required id is empty",
                                 "error: tiles/b.json: name: required field is empty",
                                 "error: tiles/b.json: color: required id is empty",
                                 "error: items/x.json: name: required field is empty",
                                 "error: items/x.json: color: required id is empty",
                                 "error: worldstate.json: variables[1].id: duplicate variable 'v'",
                             }));
}

}  // namespace
}  // namespace qm
