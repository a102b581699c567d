/*
 * Checks what the content hash is made of. The expected value is rebuilt by hand: the compact text
 * of the documents is joined into one string, folded with 64-bit FNV-1a and formatted as hex.
 * Content is loaded from an in-memory source, so a test can change one file and compare hashes.
 * Because the hash is taken over records written again after loading, and not over the files,
 * layout and key order in a file must not affect it.
 */
#include "content/write/content_hash.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/content_db.h"
#include "content/content_source.h"
#include "content/directory_vfs.h"
#include "content/json_text.h"
#include "content/write/config_writer.h"

namespace qm {
namespace {

// A content set held in memory, path -> text.
struct Files : IContentSource {
    std::map<std::string, std::string> files;
    std::vector<std::string> list(std::string_view folder) const override {
        std::vector<std::string> out;
        // The slash keeps "items" from matching a path such as "items2/a.json". An empty folder
        // gives an empty prefix and so lists every file.
        const std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
        for (const auto& [path, text] : files)
            if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0)
                out.push_back(path.substr(prefix.size()));
        // Paths are returned relative to the folder: "tiles/B.json" listed under "tiles" becomes
        // "B.json".
        return out;
    }
    std::optional<std::string> read(std::string_view path) const override {
        // The map is keyed by std::string and has no lookup by string_view, hence the copy.
        auto it = files.find(std::string(path));
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

// Stats and world state are left out on purpose; they stay at their defaults, whose text still
// counts in the hash.
Files minimal() {
    Files f;
    f.files["config.json"] = R"({"schemaVersion": 1})";
    f.files["palettes.json"] = R"({"schemaVersion": 1, "palettes": []})";
    return f;
}

ContentHash hashOf(const Files& files) {
    return computeContentHash(loadContent(files).content);
}

std::string compactConfig(const Config& config) {
    Json out = Json::object();
    writeConfig({config, out});
    return dumpCompact(out);
}

TEST(ContentHash, FoldAndFormat) {
    // Folding no bytes returns the starting value, so this line shows the offset basis itself.
    EXPECT_EQ(formatContentHash(fnv1a64(kFnvOffsetBasis, "")), "cbf29ce484222325");
    EXPECT_EQ(formatContentHash(fnv1a64(kFnvOffsetBasis, "a")), "af63dc4c8601ec8c");
    EXPECT_EQ(formatContentHash(fnv1a64(kFnvOffsetBasis, "foobar")), "85944171f73967e8");
    // Pads with zeros to 16 digits, so hashes have one length whatever their value.
    EXPECT_EQ(formatContentHash(0x123), "0000000000000123");
}

TEST(ContentHash, FourTopLevelDocumentsAlone) {
    // The order is config, palettes, stats, world state, joined with no separator. The config text
    // comes from its writer, as its defaults are pinned in the config writer's own tests.
    const std::string stream = compactConfig(Config{}) + R"({"schemaVersion":1,"palettes":[]})" +
                               R"({"schemaVersion":1,"attributes":[],"skills":[]})" +
                               R"({"schemaVersion":1,"variables":[]})";
    EXPECT_EQ(hashOf(minimal()), formatContentHash(fnv1a64(kFnvOffsetBasis, stream)));
    // An untouched database gives the same hash as the minimal files, so where the content came
    // from does not matter.
    EXPECT_EQ(computeContentHash(ContentDB{}), hashOf(minimal()));
}

TEST(ContentHash, IdsAreFedInByteOrder) {
    Files files = minimal();
    // Chosen so that byte order differs from alphabetical or numeric order: 'B' (0x42) sorts
    // before 'a' (0x61), '.' (0x2E) before '_' (0x5F), and door10 before door2 because '1' is less
    // than '2'.
    const char* ids[] = {"door2", "door10", "a_b", "a.b", "B"};
    for (const char* id : ids)
        files.files[std::string("tiles/") + id + ".json"] =
            std::string(R"({"schemaVersion":1,"id":")") + id + R"(","name":"N","color":"c"})";
    std::string stream = compactConfig(Config{}) + R"({"schemaVersion":1,"palettes":[]})" +
                         R"({"schemaVersion":1,"attributes":[],"skills":[]})" + R"({"schemaVersion":1,"variables":[]})";
    // Tiles follow the four top-level documents. blocksMovement and moveCost are not in the files
    // above; the writer adds them from the defaults, and the hash sees them.
    for (const char* id : {"B", "a.b", "a_b", "door10", "door2"})
        stream += std::string(R"({"schemaVersion":1,"id":")") + id +
                  R"(","name":"N","blocksMovement":false,"moveCost":100,"color":"c"})";
    EXPECT_EQ(hashOf(files), formatContentHash(fnv1a64(kFnvOffsetBasis, stream)));
}

// Each edit is applied to the same small set; `same` says whether the hash must stay.
TEST(ContentHash, WhatChangesItAndWhatDoesNot) {
    Files base = minimal();
    base.files["dialogue/d.json"] =
        R"({"schemaVersion":1,"id":"d","start":"a","nodes":[{"id":"a","text":"Hello there.","choices":[]}]})";
    base.files["items/rope.json"] = R"({"schemaVersion":1,"id":"rope","name":"Rope","category":"tool"})";
    base.files["achievements/a.json"] = R"({"schemaVersion":1,"id":"a","name":"A","description":"d"})";
    const ContentHash original = hashOf(base);
    struct Case {
        const char* what;
        const char* path;
        const char* text;
        bool same;
    };
    // The first four stay the same because formatting, key order, unknown keys and spelled-out
    // defaults vanish once the record is written again. Achievements, prefabs and the survey map
    // do not enter the hash at all, so adding or changing one leaves it alone.
    const Case cases[] = {
        {"reformatted", "items/rope.json",
         "{\n  \"schemaVersion\": 1,\n  \"id\": \"rope\",\n  \"name\": \"Rope\",\n"
         "  \"category\": \"tool\"\n}\n",
         true},
        {"reordered", "items/rope.json", R"({"category":"tool","name":"Rope","id":"rope","schemaVersion":1})", true},
        {"unknown key", "items/rope.json", R"({"schemaVersion":1,"id":"rope","name":"Rope","category":"tool","x":1})",
         true},
        {"spelled-out default", "items/rope.json",
         R"({"schemaVersion":1,"id":"rope","name":"Rope","category":"tool","sprite":"","tags":[]})", true},
        {"achievement changed", "achievements/a.json", R"({"schemaVersion":1,"id":"a","name":"B","description":"d"})",
         true},
        {"prefab added", "prefabs/p.json",
         R"({"schemaVersion":1,"id":"p","name":"P","palette":"x","width":1,"height":1})", true},
        {"survey map changed", "worldmap.json", R"({"schemaVersion":1,"width":12,"height":9})", true},
        {"one character of a line", "dialogue/d.json",
         R"({"schemaVersion":1,"id":"d","start":"a","nodes":[{"id":"a","text":"Hello there!","choices":[]}]})", false},
        {"an item's value", "items/rope.json",
         R"({"schemaVersion":1,"id":"rope","name":"Rope","category":"tool","value":2})", false},
        {"stats added", "stats.json", R"({"schemaVersion":1,"attributes":[{"id":"grit","name":"Grit"}],"skills":[]})",
         false},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so edits do not add up. Assigning by path replaces a file of
        // the base set or adds a new one.
        Files edited = base;
        edited.files[c.path] = c.text;
        // Compares two truth values, so a hash that stays when it should change fails as well.
        EXPECT_EQ(hashOf(edited) == original, c.same) << c.what;
    }
    EXPECT_EQ(hashOf(base), original);
}

TEST(ContentHash, SampleAdventureIsStable) {
    // The path is joined by the preprocessor, so the macro has to be a string literal.
    platform::DirectoryVfs source(QM_SOURCE_DIR "/game-data");
    const LoadedContent loaded = loadContent(source);
    const ContentHash hash = computeContentHash(loaded.content);
    // Only the form is checked, with no fixed value, so editing the sample adventure does not
    // break the test.
    EXPECT_EQ(hash.size(), 16u);
    EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Loads everything a second time, so the result may not depend on anything kept from the first
    // load.
    EXPECT_EQ(computeContentHash(loadContent(source).content), hash);
}

}  // namespace
}  // namespace qm
