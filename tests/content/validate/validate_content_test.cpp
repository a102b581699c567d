/*
 * Checks validation of a whole content database, both through loadContent on real folders and
 * through validateContent on databases built in memory. Findings are compared as full formatted
 * lines, so severity, file name, path, message and order all count. The sample game data serves
 * twice: it must give no findings, and a copy with one value changed must give exactly one.
 */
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

// The expected list is empty, so a mere warning in one of these folders fails the test too. The
// folder names rely on both macros being string literals, which the compiler joins with the text
// that follows.
TEST(ContentValidation, TheSampleAndEveryValidFixtureValidateClean) {
    for (const char* folder : {QM_SOURCE_DIR "/game-data", QM_TEST_DATA "/adventures/home/game-data",
                               QM_TEST_DATA "/adventures/side/game-data", QM_TEST_DATA "/loader_minimal"}) {
        const LoadedContent loaded = loadContent(platform::DirectoryVfs(folder));
        EXPECT_EQ(everything(loaded.diagnostics), test::Found{}) << folder;
    }
}

TEST(ContentValidation, OneInjectedErrorMakesTheSampleUnusable) {
    // The change is made in a copy, so the source tree is never written to. Removing the folder
    // first clears what a failed run left, since the ASSERT below returns before the clean-up at
    // the end.
    const fs::path copy = fs::temp_directory_path() / "qm_validate_inject";
    fs::remove_all(copy);
    fs::copy(QM_SOURCE_DIR "/game-data", copy, fs::copy_options::recursive);
    LoadedContent clean = loadContent(platform::DirectoryVfs(copy.string()));
    ASSERT_EQ(clean.diagnostics.errorCount(), 0u);
    // The sample's own config with one bad value in it: the rest must stay exactly as clean as before.
    Json config = Json::parse(*platform::DirectoryVfs(copy.string()).read("config.json"));
    config["simHz"] = 0;
    // The temporary stream closes at the end of the statement, so the new config is fully written
    // before the second load.
    std::ofstream(copy / "config.json") << config.dump();
    const LoadedContent broken = loadContent(platform::DirectoryVfs(copy.string()));
    // One line in all means that the bad value sets off no further findings in other documents.
    EXPECT_EQ(everything(broken.diagnostics), test::Found{"error: config.json: simHz: must be at least 1"});
    fs::remove_all(copy);
}

TEST(ContentValidation, DocumentsComeInPassOrderAndFolderDocumentsByIdWithTheirFileNames) {
    ContentDB db;
    // Both required ids are filled in, or config.json would add two more errors ahead of the simHz
    // one.
    db.config.playerTemplate = "player";
    db.config.playerSpawn = "start";
    db.config.simHz = 0;
    db.palettes.palettes.push_back({"ui", "UI", {{"text", "#ffffff", ""}}});
    // "b" goes in before "a", yet a.json is expected first, so the order follows the id and not
    // the insertion. Only the id is set, which leaves name and color empty and gives two errors
    // for each tile. The file name is made from folder and id.
    db.tiles["b"].id = "b";
    db.tiles["a"].id = "a";
    db.items["x"].id = "x";
    // Both variables get the id "v". The first is accepted and the second is reported, at index 1.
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

// A death style goes through both its field checks and its further checks in the pass; each case is one
// change to a style that validates clean, with what the pass then says of its file.
TEST(ContentValidation, DeathStylesGetTheirFieldAndFurtherChecks) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. A change that
        // needs a local variable would not convert to it.
        void (*change)(DeathStyleDef&);
        test::Found expected;
    };
    const std::string file = "death_styles/s.json";
    const Case cases[] = {
        {"well-formed", [](DeathStyleDef&) {}, {}},
        {"every range at its low end", [](DeathStyleDef& s) {
             s.tier = 1; s.weight = 1; s.knockbackTiles = 0; s.dyingFrames = 1; s.dyingTicks = 0;
         }, {}},
        {"every range at its high end", [](DeathStyleDef& s) {
             s.tier = 3; s.weight = 1000; s.knockbackTiles = 3; s.dyingFrames = 40; s.dyingTicks = 60;
         }, {}},
        {"every range below its low end", [](DeathStyleDef& s) {
             s.tier = 0; s.weight = 0; s.knockbackTiles = -1; s.dyingFrames = 0; s.dyingTicks = -1;
         }, {"error: " + file + ": tier: must be at least 1", "error: " + file + ": weight: must be at least 1",
             "error: " + file + ": knockbackTiles: must be at least 0",
             "error: " + file + ": dyingFrames: must be at least 1",
             "error: " + file + ": dyingTicks: must be at least 0"}},
        {"every range above its high end", [](DeathStyleDef& s) {
             s.tier = 4; s.weight = 1001; s.knockbackTiles = 4; s.dyingFrames = 41; s.dyingTicks = 61;
         }, {"error: " + file + ": tier: must be at most 3", "error: " + file + ": weight: must be at most 1000",
             "error: " + file + ": knockbackTiles: must be at most 3",
             "error: " + file + ": dyingFrames: must be at most 40",
             "error: " + file + ": dyingTicks: must be at most 60"}},
        {"a sound with an upper-case letter", [](DeathStyleDef& s) { s.sound = "Splat"; },
         {"error: " + file + ": sound: 'Splat' is not a valid id (lowercase a-z, 0-9, '_' and '.')"}},
        {"rare at tier 3", [](DeathStyleDef& s) { s.rare = true; s.tier = 3; }, {}},
        {"rare at tier 2", [](DeathStyleDef& s) { s.rare = true; s.tier = 2; },
         {"warning: " + file + ": rare: rare styles only show up at tier 3"}},
        {"rare at tier 1", [](DeathStyleDef& s) { s.rare = true; s.tier = 1; },
         {"warning: " + file + ": rare: rare styles only show up at tier 3"}},
        // The field error first, then the further check, which reads the tier as it stands.
        {"rare at tier 0", [](DeathStyleDef& s) { s.rare = true; s.tier = 0; },
         {"error: " + file + ": tier: must be at least 1",
          "warning: " + file + ": rare: rare styles only show up at tier 3"}},
    };
    for (const Case& c : cases) {
        // Each case gets a new database, so no style or finding carries over to the next.
        ContentDB db;
        DeathStyleDef style;
        // This is the base that must validate clean, which the "well-formed" case proves by
        // changing nothing. Without that, the other cases could not put their findings down to
        // their own change.
        style.id = "s";
        style.logLine = "{victim} goes down.";
        style.sound = "splat";
        // The change has to come before the style is copied into the database, as later changes
        // would not reach that copy.
        c.change(style);
        db.deathStyles["s"] = style;
        Diagnostics d;
        validateContent(db, d);
        test::Found found;
        // Only findings for the style's own file are kept. The config here is a default one, whose
        // two empty required ids are reported as well.
        for (const Diagnostic& e : d)
            if (e.file == file) found.push_back(formatDiagnostic(e));
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace qm
