// Every document of the sample adventure and of the loader fixtures, written canonically and read back:
// the record must come back equal, and writing it again must give the same bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/content_db.h"
#include "content/directory_vfs.h"
#include "content/json_text.h"
#include "content/write/config_writer.h"
#include "content/write/content_writers.h"
#include "tests/content/write/writer_cases.h"

namespace qm {
namespace {

using test::visited;

// Each document's own reader, the one the loader calls: its read pass is compiled once, with the schema.
template <class R>
using Reader = void (*)(const Json&, R&, const ReadContext&, const std::string&);

// R is named explicitly by the callers because it can't be deduced from a lambda passed as a
// std::function. The record goes through write, read and write again, and the results are checked
// both as records and as text.
template <class R>
void expectRoundTrip(const R& record, Reader<R> read, const std::function<Json(const R&)>& write,
                     const std::string& what) {
    const Json once = write(record);
    R back;
    // ReadContext receives the addresses of diagnostics and file, so both must live until the read
    // is over.
    Diagnostics diagnostics;
    const std::string file = what;
    read(once, back, ReadContext{&diagnostics, &file}, "");
    // The message after << is evaluated only when the check fails, so diagnostics[0] is not
    // touched while the list is empty.
    EXPECT_TRUE(diagnostics.empty()) << what << ": " << formatDiagnostic(diagnostics[0]);
    EXPECT_TRUE(back == record) << what;
    // The text check adds to the equality above: it also notices a change in key order, or in a
    // written field that the record's == would not compare.
    EXPECT_EQ(dumpCompact(write(back)), dumpCompact(once)) << what;
}

// Returns how many records were tried, not how many passed; failures are reported by the
// expectations inside. The id is appended to where, so a failure names its record.
template <class R>
int expectTable(const std::map<std::string, R>& table, Reader<R> read, void (*writer)(const WriteVisitor<R>&),
                const std::string& where) {
    for (const auto& [id, record] : table)
        expectRoundTrip<R>(
            record, read, [&](const R& r) { return visited(writer, r); }, where + id);
    return static_cast<int>(table.size());
}

// Loads one content root and sends its four single documents and eleven tables through the round
// trip. The load's own diagnostics are not looked at, so a root with load errors still has the
// records that did load checked.
int expectContent(const std::string& root) {
    platform::DirectoryVfs source(root);
    const LoadedContent loaded = loadContent(source);
    const ContentDB& c = loaded.content;
    // writeConfig fills a WriteVisitor, so it needs the visited wrapper; the three writers below
    // take the record and return the JSON, and are passed as they are.
    expectRoundTrip<Config>(
        c.config, readConfig, [](const Config& r) { return visited(writeConfig, r); }, root + " config");
    expectRoundTrip<PalettesDoc>(c.palettes, readPalettesDoc, writePalettesDoc, root + " palettes");
    expectRoundTrip<StatsDoc>(c.stats, readStatsDoc, writeStatsDoc, root + " stats");
    expectRoundTrip<WorldStateDoc>(c.worldState, readWorldStateDoc, writeWorldStateDoc, root + " worldstate");
    // The 4 stands for the config, palettes, stats and worldstate checked above. Prefabs are
    // MapDocs too and share the maps' reader and writer.
    return 4 + expectTable(c.tiles, readTileDef, writeTileDef, root + " tile ") +
           expectTable(c.objects, readObjectTemplate, writeObjectTemplate, root + " object ") +
           expectTable(c.maps, readMapDoc, writeMapDoc, root + " map ") +
           expectTable(c.prefabs, readMapDoc, writeMapDoc, root + " prefab ") +
           expectTable(c.perks, readPerkDef, writePerkDef, root + " perk ") +
           expectTable(c.npcs, readNpcTemplate, writeNpcTemplate, root + " npc ") +
           expectTable(c.dialogues, readDialogueDoc, writeDialogueDoc, root + " dialogue ") +
           expectTable(c.items, readItemDef, writeItemDef, root + " item ") +
           expectTable(c.deathStyles, readDeathStyleDef, writeDeathStyleDef, root + " death style ") +
           expectTable(c.quests, readQuestDef, writeQuestDef, root + " quest ") +
           expectTable(c.factions, readFactionDef, writeFactionDef, root + " faction ");
}

TEST(ContentRoundTrip, SampleAdventureAndFixtures) {
    // More than 30 means at least 27 table records besides the four single documents, so a load
    // that comes back nearly empty can't pass by having nothing to compare.
    EXPECT_GT(expectContent(QM_SOURCE_DIR "/game-data"), 30);
    // For fixtures the lower bound is just the four single documents, since a fixture may have
    // empty tables.
    for (const char* fixture :
         {"/adventures/home/game-data", "/adventures/side/game-data", "/loader_minimal", "/loader_broken"})
        EXPECT_GE(expectContent(std::string(QM_TEST_DATA) + fixture), 4) << fixture;

    platform::DirectoryVfs maps(QM_TEST_DATA "/maps");
    MapDoc every;
    Diagnostics diagnostics;
    const std::string file = "every_key.json";
    readMapDoc(Json::parse(*maps.read("every_key.json")), every, ReadContext{&diagnostics, &file}, "");
    // The file as read may give warnings but no errors; what is written from it must then read
    // back with no diagnostics at all.
    ASSERT_EQ(diagnostics.errorCount(), 0u);
    expectRoundTrip<MapDoc>(
        every, readMapDoc, [](const MapDoc& m) { return visited(writeMapDoc, m); }, "every_key map");
}

// What the readers drop (key order, unknown keys, defaults spelled out) never reaches the written form.
TEST(ContentRoundTrip, NonCanonicalFilesWriteTheCanonicalObject) {
    struct Case {
        const char* canonical;
        const char* variant;
        std::function<Json(const Json&)> readAndWrite;
    };
    // The diagnostics are collected but not inspected, here and in the two lambdas below, so a
    // case is judged by the JSON that comes out.
    const auto item = [](const Json& v) {
        ItemDef r;
        Diagnostics d;
        const std::string f;
        readItemDef(v, r, ReadContext{&d, &f}, "");
        return visited(writeItemDef, r);
    };
    const auto npc = [](const Json& v) {
        NpcTemplate r;
        Diagnostics d;
        const std::string f;
        readNpcTemplate(v, r, ReadContext{&d, &f}, "");
        return visited(writeNpcTemplate, r);
    };
    const auto map = [](const Json& v) {
        MapDoc r;
        Diagnostics d;
        const std::string f;
        readMapDoc(v, r, ReadContext{&d, &f}, "");
        return visited(writeMapDoc, r);
    };
    // The item variant loses its empty sprite, its empty tags and the note key. The NPC variant
    // loses aggroRange 6, trader false and zz, and gains the empty voice, color, attributes and
    // skills that are always written. The map variant loses scalePercent -1 and indoors false, and
    // its NPC gains the facing "south" it left out. The overrides keep b before a, as they were
    // given.
    const Case cases[] = {
        {R"({"schemaVersion":1,"id":"rope","name":"Rope","description":"","category":"tool","value":3,"weight":1,)"
         R"("stackSize":1,"color":"p.a"})",
         R"({"color":"p.a","sprite":"","id":"rope","weight":1,"name":"Rope","category":"tool","value":3,"note":"x",)"
         R"("schemaVersion":1,"tags":[],"stackSize":1,"description":""})",
         item},
        {R"({"schemaVersion":1,"id":"g","name":"G","description":"","voice":"","color":"","level":2,"attributes":[],)"
         R"("skills":[],"hostile":true})",
         R"({"hostile":true,"aggroRange":6,"trader":false,"level":2,"id":"g","name":"G","schemaVersion":1,"zz":{}})",
         npc},
        {R"({"schemaVersion":1,"id":"m","name":"M","palette":"p","width":1,"height":1,"tileKeys":[],)"
         R"("layers":{"ground":["a"],"floor":[],"walls":[]},"objects":[],"npcs":[{"id":"n","template":"t",)"
         R"("pos":{"x":1,"y":0},"facing":"south","overrides":{"b":1,"a":2}}],"spawns":[],"exits":[]})",
         R"({"height":1,"width":1,"palette":"p","name":"M","id":"m","schemaVersion":1,"scalePercent":-1,"items":[],)"
         R"("layers":{"walls":[],"ground":["a"]},"npcs":[{"overrides":{"b":1,"a":2},"pos":{"y":0,"x":1},)"
         R"("template":"t",)"
         R"("id":"n"}],"indoors":false})",
         map},
    };
    for (const Case& c : cases) {
        const Json canonical = Json::parse(c.canonical);
        // The canonical text must come through unchanged; otherwise the variant below would be
        // compared with something the writer doesn't produce.
        EXPECT_EQ(c.readAndWrite(canonical).dump(), canonical.dump());
        EXPECT_EQ(c.readAndWrite(Json::parse(c.variant)).dump(), canonical.dump()) << c.variant;
    }
}

}  // namespace
}  // namespace qm
