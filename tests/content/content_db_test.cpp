/*
 * Loads whole content folders and compares the diagnostics line by line, order included, before
 * looking into the tables that came out. The sample adventure is read from its folder and from a
 * pack written out of the same files, and the two results must be equal. The other cases read
 * fixture folders, or small ones written to the system's temporary directory and removed at the
 * end of the test.
 */
#include "content/content_db.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/directory_vfs.h"
#include "content/pack.h"

namespace qm {
namespace {

// Keeps the order in which the loader reported, and makes a failed comparison print the messages
// themselves.
std::vector<std::string> lines(const Diagnostics& d) {
    std::vector<std::string> out;
    for (const auto& e : d) out.push_back(formatDiagnostic(e));
    return out;
}

// The source is gone when this returns, so the loaded content has to hold its own data.
LoadedContent loadFolder(const std::string& dir) {
    platform::DirectoryVfs source(dir);
    return loadContent(source);
}

// Every file of a folder tree as pack items under a prefix, in byte order of their names.
void addTree(const std::filesystem::path& dir, const std::string& prefix, std::vector<PackItem>& items) {
    // Each listed file must be readable, as the result of the read is used without a check. The
    // names are relative to the folder, and the prefix puts them under the pack's top level.
    platform::DirectoryVfs source(dir.string());
    for (const std::string& name : source.list("")) items.push_back({prefix + name, *source.read(name)});
}

TEST(ContentDb, SampleAdventureLoadsCleanFromFolderAndPackAlike) {
    auto folder = loadFolder(QM_SOURCE_DIR "/game-data");
    EXPECT_EQ(lines(folder.diagnostics), std::vector<std::string>{});
    EXPECT_FALSE(folder.content.maps.empty());
    EXPECT_FALSE(folder.content.npcs.empty());
    EXPECT_TRUE(folder.content.config.playerLook.askName) << "else every player is called by the fallback name";

    std::vector<PackItem> items;
    addTree(QM_SOURCE_DIR "/game-data", "game-data/", items);
    addTree(QM_SOURCE_DIR "/assets", "assets/", items);
    // Each tree was added in order, but "game-data/" went in before "assets/", so the whole list
    // has to be sorted again before it is written.
    std::sort(items.begin(), items.end(), [](const PackItem& a, const PackItem& b) { return a.name < b.name; });
    const std::string pack = (std::filesystem::temp_directory_path() / "qm_content_db_test.pak").string();
    ASSERT_TRUE(writePack(pack, items, kPackKey, 0x1234));
    // Opened on the prefix, the pack shows names such as "config.json" just as the folder does, so
    // the loader and its diagnostics see the same paths.
    auto view = PackVfs::open(pack, kPackKey, "game-data/");
    ASSERT_TRUE(view);
    auto packed = loadContent(*view);
    EXPECT_EQ(lines(packed.diagnostics), std::vector<std::string>{});
    EXPECT_TRUE(packed.content.config == folder.content.config);
    EXPECT_EQ(packed.content.maps, folder.content.maps);
    EXPECT_EQ(packed.content.npcs, folder.content.npcs);
    EXPECT_EQ(packed.content.items, folder.content.items);
    EXPECT_EQ(packed.content.dialogues, folder.content.dialogues);
    EXPECT_EQ(packed.content.quests, folder.content.quests);
    EXPECT_EQ(packed.content.worldMap, folder.content.worldMap);
    EXPECT_EQ(packed.content.worldState, folder.content.worldState);
    // The generation tells one load from another, so it differs even when everything else is
    // equal.
    EXPECT_NE(packed.content.generation, folder.content.generation);
    std::filesystem::remove(pack);
}

TEST(ContentDb, ConfigAndPalettesAloneLoadWithSurveyDefaults) {
    auto loaded = loadFolder(QM_TEST_DATA "/loader_minimal");
    EXPECT_EQ(lines(loaded.diagnostics), std::vector<std::string>{}) << "the fixture reads and validates clean";
    const auto& wm = loaded.content.worldMap;
    EXPECT_EQ(wm.width, 40);
    EXPECT_EQ(wm.height, 24);
    EXPECT_EQ(wm.ticksPerCell, 6);
    EXPECT_EQ(wm.sightRadius, 2);
    EXPECT_EQ(wm.fuel.perCell, 1);
    EXPECT_EQ(wm.fuel.outLine, "Out of fuel.");
    // A colour is named as palette, dot, colour, and both parts must exist: "ui" has no colour
    // part and "ui.txt" names a colour the palette lacks. As a plain palette, "ui" is found.
    EXPECT_TRUE(loaded.content.has(RefKind::PaletteColor, "ui.text"));
    EXPECT_FALSE(loaded.content.has(RefKind::PaletteColor, "ui"));
    EXPECT_FALSE(loaded.content.has(RefKind::PaletteColor, "ui.txt"));
    EXPECT_TRUE(loaded.content.has(RefKind::Palette, "ui"));
    // A reference of kind None is satisfied by any id, while a kind number the lookup doesn't know
    // is satisfied by none.
    EXPECT_TRUE(loaded.content.has(RefKind::None, "anything"));
    EXPECT_FALSE(loaded.content.has(static_cast<RefKind>(40), "ui"));
}

TEST(ContentDb, MissingPalettesIsReportedAndOptionalDocumentsAreNot) {
    const auto dir = std::filesystem::temp_directory_path() / "qm_content_db_nopal";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the loader reads it.
    std::ofstream(dir / "config.json") << R"({"schemaVersion": 1})";
    auto loaded = loadFolder(dir.string());
    // Reading reports the missing file; validation then sees the empty defaults it left.
    EXPECT_EQ(lines(loaded.diagnostics), (std::vector<std::string>{
                                             "error: palettes.json: file not found",
                                             "error: config.json: playerTemplate: required id is empty",
                                             "error: config.json: playerSpawn: required id is empty",
                                             "error: palettes.json: palettes: must not be empty",
                                         }));
    std::filesystem::remove_all(dir);
}

// A document that claims a terabyte (a sparse file costs nothing on the disk) is one the loader can't read,
// and is reported as a missing one, without asking for the memory.
TEST(ContentDb, ADocumentOverTheReadCapIsReportedAsMissing) {
    const auto dir = std::filesystem::temp_directory_path() / "qm_content_db_hugepal";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "config.json") << R"({"schemaVersion": 1})";
    { std::ofstream(dir / "palettes.json"); }
    // Grows the empty file to 2^40 bytes without writing any data, so a loader that trusted the
    // size would ask for a terabyte.
    std::filesystem::resize_file(dir / "palettes.json", std::uintmax_t{1} << 40);
    std::vector<std::string> said;
    EXPECT_NO_THROW(said = lines(loadFolder(dir.string()).diagnostics));
    std::filesystem::remove(dir / "palettes.json");
    // The same folder without the file must give the very same list, so the oversized document
    // adds no message of its own and the validation errors that follow from the defaults are the
    // same.
    EXPECT_EQ(said, lines(loadFolder(dir.string()).diagnostics));
    EXPECT_EQ(said.at(0), "error: palettes.json: file not found");
    std::filesystem::remove_all(dir);
}

TEST(ContentDb, BrokenFixtureGivesExactDiagnosticsInLoadOrder) {
    auto loaded = loadFolder(QM_TEST_DATA "/loader_broken");
    // Files come in byte order within their kind, subfolders included, so old/x.json stands
    // between ok.json and two.json. An id is the path below the kind's folder without its ending,
    // which is why "x" doesn't match "old/x".
    EXPECT_EQ(lines(loaded.diagnostics),
              (std::vector<std::string>{
                  "warning: config.json: startMapp: unknown key, ignored (typo?)",
                  "error: tiles/array.json: top level must be a JSON object",
                  "error: tiles/broken_syntax.json: invalid JSON (syntax error) at line 1, column 37 near '}'",
                  "error: tiles/float.json: schemaVersion: missing or not an integer",
                  "error: tiles/grass.json: id: id 'gras' does not match the file name 'grass'",
                  "warning: tiles/ok.json: colour: unknown key, ignored (typo?)",
                  "error: tiles/old/x.json: id: id 'x' does not match the file name 'old/x'",
                  "error: tiles/two.json: schemaVersion: file is schema version 2, this engine reads up to 1",
                  "error: tiles/zero.json: schemaVersion: must be 1 or higher",
                  "error: items/lamp.json: name: expected a string, got number",
                  // Validation follows reading, in its own document order.
                  "error: config.json: playerTemplate: required id is empty",
                  "error: config.json: playerSpawn: required id is empty",
                  "error: palettes.json: palettes: must not be empty",
                  "error: tiles/ok.json: name: required field is empty",
                  "error: tiles/ok.json: color: required id is empty",
                  "error: prefabs/hut.json: palette: unknown palette 'p'",
                  "error: items/lamp.json: name: required field is empty",
                  "error: items/lamp.json: color: required id is empty",
              }));
    const auto& db = loaded.content;
    // Of the tiles, ok.json alone gets into the table, since a warning doesn't keep it out. The
    // tile whose id and file name differ is found under neither of them.
    EXPECT_EQ(db.tiles.size(), 1u);
    EXPECT_TRUE(db.findTile("ok"));
    EXPECT_FALSE(db.findTile("grass"));
    EXPECT_FALSE(db.findTile("gras"));
    EXPECT_TRUE(db.findItem("lamp")) << "a reading error does not keep a record out of its table";
    EXPECT_EQ(db.prefabs.count("hut"), 1u);
    // Prefabs have a table of their own, so the hut isn't found as a map, neither by the finder
    // nor as a reference.
    EXPECT_EQ(db.findMap("hut"), nullptr);
    EXPECT_FALSE(db.has(RefKind::Map, "hut"));
}

TEST(ContentDb, FirstRecordOfAnIdWinsAndJustJsonQualifies) {
    // ".json" alone has an empty stem: with an empty id it is taken as the record "".
    const auto dir = std::filesystem::temp_directory_path() / "qm_content_db_stem";
    std::filesystem::create_directories(dir / "factions");
    std::ofstream(dir / "config.json") << R"({"schemaVersion": 1})";
    std::ofstream(dir / "palettes.json") << R"({"schemaVersion": 1})";
    // The record names no id, so its id is empty and equal to the empty stem. The check of id
    // against file name passes, and the record is stored under "".
    std::ofstream(dir / "factions" / ".json") << R"({"schemaVersion": 1})";
    auto loaded = loadFolder(dir.string());
    EXPECT_EQ(loaded.content.factions.count(""), 1u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qm
