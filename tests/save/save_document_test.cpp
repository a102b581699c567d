#include "save/save_document.h"

#include <gtest/gtest.h>

#include "content/content_db.h"
#include "content/json_text.h"
#include "content/write/content_hash.h"
#include "sim/state_hash.h"
#include "sim/world_write.h"
#include "tests/sim/full_world.h"
#include "tests/sim/sim_fixture.h"

namespace qm {
namespace {

World yardWorld() {
    World world;
    world.map = "yard";
    world.players = {{0, 1}};
    world.entities = {test::playerCharacter(1, {0, 0})};
    world.nextEntityId = 2;
    return world;
}

// The ship, table and dialogue node the full world's records name.
void addWhatTheFullWorldNames(ContentDB& content) {
    content.config.ship.ships.push_back(OtherShip{});
    content.config.ship.ships.back().id = "raider";
    content.config.tables.push_back(GamblingTable{});
    content.config.tables.back().id = "dice";
    DialogueDoc& talk = content.dialogues["guard_talk"];
    talk.id = "guard_talk";
    talk.start = "start";
    talk.nodes.push_back(DialogueNode{});
    talk.nodes.back().id = "start";
}

// The library's own reading of JSON text, and its dump in the messages: this file's compile need not build
// the JSON parser or printer again.
Json parsed(const std::string& text) {
    Diagnostics diagnostics;
    std::optional<Json> doc = parseJsonWithDiagnostics(text, diagnostics, "save");
    EXPECT_TRUE(doc) << text.substr(0, 80);
    return doc ? std::move(*doc) : Json();
}

struct Loaded {
    std::optional<SaveFile> save;
    std::string error;
    Diagnostics diagnostics;
};

Loaded load(const std::string& text, const ContentDB& content, const std::string& label = "slot") {
    Loaded out;
    auto result = loadSaveFile(text, content, out.diagnostics, label);
    if (auto* save = std::get_if<SaveFile>(&result))
        out.save = std::move(*save);
    else
        out.error = std::get<std::string>(result);
    return out;
}

TEST(SaveDocument, TheTextIsMetaThenStateInPrettyFormWithOneLineFeed) {
    ContentDB content = test::yardContent();
    content.config.ticksPerDay = 100;
    World world = yardWorld();
    world.tick = 201;
    const std::string text = makeSaveFile(world, content, "2026-01-02 03:04");
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "}\n");
    EXPECT_EQ(text.rfind("{\n  \"meta\": {\n    \"saveVersion\": 1,\n", 0), 0u) << text.substr(0, 80);

    const Json doc = parsed(text);
    ASSERT_EQ(doc.size(), 2u);
    EXPECT_EQ(doc.begin().key(), "meta");
    const Json& meta = doc["meta"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : meta.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"saveVersion", "contentHash", "savedAt", "location", "day"}));
    EXPECT_TRUE(meta["contentHash"] == computeContentHash(content)) << dumpCompact(meta);
    EXPECT_TRUE(meta["savedAt"] == "2026-01-02 03:04") << dumpCompact(meta);
    EXPECT_TRUE(meta["location"] == "Yard") << dumpCompact(meta);
    EXPECT_TRUE(meta["day"] == 3) << dumpCompact(meta);
}

TEST(SaveDocument, TheLocationIsTheMapsNameEvenEmptyElseTheMapId) {
    ContentDB content = test::yardContent();
    World world = yardWorld();
    content.maps.at("yard").name = "";
    Json meta = parsed(makeSaveFile(world, content, ""))["meta"];
    EXPECT_TRUE(meta["location"] == "") << dumpCompact(meta);
    world.map = "gone";
    meta = parsed(makeSaveFile(world, content, ""))["meta"];
    EXPECT_TRUE(meta["location"] == "gone") << dumpCompact(meta);
}

TEST(SaveDocument, AFullWorldComesBackEqualWithoutAnyMessage) {
    ContentDB content = test::yardContent();
    World world = testing::fullWorld();
    world.map = "yard";
    for (const Entity& e : world.entities)
        if (!e.instance.empty() || e.companion) content.npcs[e.templateId].id = e.templateId;
    addWhatTheFullWorldNames(content);
    const Loaded loaded = load(makeSaveFile(world, content, "now"), content);
    ASSERT_TRUE(loaded.save) << loaded.error;
    EXPECT_TRUE(loaded.diagnostics.empty());
    EXPECT_EQ(loaded.save->meta.savedAt, "now");
    EXPECT_EQ(stateHash(loaded.save->state), stateHash(world));
}

// The text is written straight from the world; it must be the envelope document's pretty dump to the byte,
// for a world with every member set as for one with all at their defaults.
TEST(SaveDocument, TheTextIsThePrettyDumpOfTheEnvelope) {
    ContentDB content = test::yardContent();
    for (World world : {testing::fullWorld(), yardWorld(), World{}}) {
        if (world.map.empty()) world.map = "yard";
        const std::string text = makeSaveFile(world, content, "when \"quoted\"\n");
        Json envelope = Json::object();
        envelope["meta"] = parsed(text)["meta"];
        envelope["state"] = writeWorld(world);
        EXPECT_EQ(text, dumpPretty(envelope));
    }
}

TEST(SaveDocument, RefusalsNameTheSave) {
    ContentDB content = test::yardContent();
    addWhatTheFullWorldNames(content);
    const std::string meta = R"("meta":{"saveVersion":1})";
    const std::string hero = R"("players":[{"id":0,"entity":1}],"entities":[{"id":1}],"nextEntityId":2)";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"not json", "slot: not a readable save"},
        {"", "slot: not a readable save"},
        {"{}", "slot: no save version"},
        {"[]", "slot: no save version"},
        {R"({"meta":[]})", "slot: no save version"},
        {R"({"meta":{"saveVersion":"1"}})", "slot: no save version"},
        {R"({"meta":{"saveVersion":1.0}})", "slot: no save version"},
        {R"({"meta":{"saveVersion":0}})", "slot: no save version"},
        {R"({"meta":{"saveVersion":-3}})", "slot: no save version"},
        {R"({"meta":{"saveVersion":2}})", "slot: made by a newer version of the game (save version 2)"},
        {R"({"meta":{"saveVersion":18446744073709551615}})",
         "slot: made by a newer version of the game (save version 18446744073709551615)"},
        {"{" + meta + R"(,"state":{"tick":"x"}})", "error: slot: state.tick: expected an integer, got string"},
        {"{" + meta + R"(,"state":{"map":"yard","players":[{"id":1}]}})",
         "error: slot: state.players[0].id: player slots must be 0 to 3 in order"},
        {R"({"meta":{"saveVersion":1,"day":"x"}})", "error: slot: meta.day: expected an integer, got string"},
        {R"({"meta":{"saveVersion":1,"location":3}})", "error: slot: meta.location: expected a string, got number"},
        {"{" + meta + "}", "error: slot: state.players: must hold at least one player"},
        {"{" + meta + R"(,"state":{"map":"yard","players":[{"id":0,"entity":4}],"entities":[{"id":1}]}})",
         "error: slot: state.players[0].entity: no entity has this id"},
        {"{" + meta + R"(,"state":{)" + hero + "}}", "slot: unknown map ''"},
        {"{" + meta + R"(,"state":{"map":"cellar",)" + hero + "}}", "slot: unknown map 'cellar'"},
        {"{" + meta + R"(,"state":{"map":"yard","players":[{"id":0,"entity":1}],"nextEntityId":3,)" +
             R"("entities":[{"id":1},{"id":2,"template":"ghost","instance":"g"}]}})",
         "slot: unknown NPC template 'ghost'"},
        {"{" + meta + R"(,"state":{"map":"yard","players":[{"id":0,"entity":1}],"nextEntityId":3,)" +
             R"("entities":[{"id":1},{"id":2,"template":"dog","companion":true}]}})",
         "slot: unknown NPC template 'dog'"},
        // New NPCs would take the hero's id, and the next save would be refused as unsorted.
        {"{" + meta + R"(,"state":{"map":"yard","players":[{"entity":2}],"entities":[{"id":2}]}})",
         "error: slot: state.nextEntityId: must be above every entity's id"},
        {"{" + meta + R"(,"state":{"map":"yard","players":[{"entity":1}],"nextEntityId":3,)" +
             R"("entities":[{"id":1,"instance":"g","template":"dog"}]}})",
         "error: slot: state.players[0].entity: must be a player character"},
        // Names the content lacks: every order of that screen would be refused, for good.
        {"{" + meta + R"(,"state":{"map":"yard",)" + hero + R"(,"shipBattle":{"ship":"ghost"}}})",
         "error: slot: state.shipBattle.ship: no such ship"},
        {"{" + meta + R"(,"state":{"map":"yard",)" + hero + R"(,"table":{"table":"ghost"}}})",
         "error: slot: state.table.table: no such table"},
        {"{" + meta + R"(,"state":{"map":"yard",)" + hero + R"(,"conversation":{"dialogue":"ghost","node":"a"}}})",
         "error: slot: state.conversation.dialogue: no such dialogue"},
        {"{" + meta + R"(,"state":{"map":"yard",)" + hero +
             R"(,"conversation":{"dialogue":"guard_talk","node":"gone"}}})",
         "error: slot: state.conversation.node: no such node"},
        {"{" + meta + R"(,"state":{"map":"yard",)" + hero + R"(,"trade":{"player":1}}})",
         "error: slot: state.trade.player: no such player"},
    };
    for (const auto& c : cases) {
        const Loaded loaded = load(c.text, content);
        EXPECT_FALSE(loaded.save) << c.text;
        EXPECT_EQ(loaded.error, c.error) << c.text;
        EXPECT_TRUE(loaded.diagnostics.empty()) << c.text;
    }
}

// An edited save can put anything in its ids: the refusal that names one is one line, the control bytes escaped.
TEST(SaveDocument, ASavesOwnIdsReachTheRefusalEscaped) {
    ContentDB content = test::yardContent();
    const std::string hostile = "a\r\nb\x1b[2J" + std::string(1 << 20, 'x');
    const std::string shown = "a\\r\\nb\\x1b[2J" + std::string(1 << 20, 'x');
    const auto save = [&](const std::string& state) {
        Json doc = parsed(makeSaveFile(yardWorld(), content, "now"));
        doc["state"].merge_patch(parsed(state));
        return doc.dump();
    };
    Json map;
    map["map"] = hostile;
    Json npc = parsed(R"({"nextEntityId":3})");
    npc["entities"] = parsed(makeSaveFile(yardWorld(), content, "now"))["state"]["entities"];
    npc["entities"].push_back(parsed(R"({"id":2,"instance":"g"})"));
    npc["entities"][1]["template"] = hostile;
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {save(map.dump()), "slot: unknown map '" + shown + "'"},
        {save(npc.dump()), "slot: unknown NPC template '" + shown + "'"},
    };
    for (const auto& c : cases) {
        const Loaded loaded = load(c.text, content);
        EXPECT_FALSE(loaded.save);
        EXPECT_EQ(loaded.error, c.error);
    }
}

TEST(SaveDocument, OtherContentOrExtraKeysStillLoad) {
    ContentDB content = test::yardContent();
    const std::string text = makeSaveFile(yardWorld(), content, "");
    Json doc = parsed(text);
    doc["extra"] = 1;
    doc["state"]["unheard"] = 2;
    const Loaded extra = load(dumpPretty(doc), content);
    ASSERT_TRUE(extra.save) << extra.error;
    EXPECT_TRUE(extra.diagnostics.empty()) << "reading warnings stay inside the load";

    ASSERT_TRUE(content.npcs.empty()) << "player characters need no NPC templates";
    content.maps.at("yard").name = "Changed yard";
    const Loaded other = load(text, content, "quicksave");
    ASSERT_TRUE(other.save) << other.error;
    ASSERT_EQ(other.diagnostics.size(), 1u);
    EXPECT_EQ(formatDiagnostic(other.diagnostics[0]),
              "warning: quicksave: meta.contentHash: made with different content; things may have moved");
    EXPECT_EQ(other.save->meta.location, "Yard") << "the header is the one saved";
}

}  // namespace
}  // namespace qm
