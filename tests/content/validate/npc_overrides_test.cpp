/*
 * Checks how an NPC placement's JSON overrides are laid over a copy of its template. Each case
 * goes through resolve(), which builds a database with the single template "guard", places it with
 * the given overrides and returns both the resulting NPC and the findings as text. Expected NPCs
 * start from a new guard(), so every field a patch should leave alone is compared too.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "content/content_db.h"
#include "content/schema/map_placements.h"
#include "content/validate/npc_templates.h"

namespace qm {
namespace {

// Severity and file are part of each line because the tests tell refused keys, which are errors,
// from ignored ones, which are warnings.
std::vector<std::string> found(const Diagnostics& d) {
    std::vector<std::string> out;
    for (const Diagnostic& e : d)
        out.push_back(std::string(e.severity == Severity::Error ? "error " : "warning ") + e.file + " " + e.path +
                      ": " + e.message);
    return out;
}

// npc is empty when the template id is unknown. Bad overrides still give an NPC, so the lines have
// to be looked at as well.
struct Resolved {
    std::optional<NpcTemplate> npc;
    std::vector<std::string> lines;
};

// Attributes, inventory and companion each hold more than the patches below name, so a patch that
// merged instead of replacing would leave something behind and fail the comparison.
NpcTemplate guard() {
    NpcTemplate npc;
    npc.id = "guard";
    npc.name = "Guard";
    npc.level = 3;
    npc.hostile = true;
    npc.attributes = {{"grit", 4}, {"wits", 2}};
    npc.inventory.items = {{"club", 1}};
    npc.inventory.weapon = "club";
    // The optional must hold a value before leaveLine can be set through it.
    npc.companion = CompanionDef{};
    npc.companion->leaveLine = "Bye.";
    return npc;
}

Resolved resolve(const char* templateId, const char* overrides) {
    ContentDB content;
    content.npcs["guard"] = guard();
    NpcPlacement placement;
    placement.templateId = templateId;
    // A null pointer becomes a JSON null, which is a different input from "{}". Both mean that
    // nothing is overridden.
    placement.overrides = JsonValue(overrides ? Json::parse(overrides) : Json());
    Diagnostics diagnostics;
    Resolved out;
    out.npc = resolveNpcTemplate(content, placement, diagnostics, "maps/m.json", "npcs[2]");
    out.lines = found(diagnostics);
    return out;
}

// Each case must leave the guard as it was. A value of the wrong type drops the whole patch: with
// level "x", the valid name "Bob" is not applied either. Keys that may not be overridden are
// reported one by one.
TEST(NpcOverrides, CopiesAndRefusals) {
    struct Case {
        const char* overrides;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {nullptr, {}},
        {"{}", {}},
        {R"("tough")", {"error maps/m.json npcs[2].overrides: overrides must be an object"}},
        {"[1]", {"error maps/m.json npcs[2].overrides: overrides must be an object"}},
        {R"({"level":"x","name":"Bob"})",
         {"error maps/m.json npcs[2].overrides.level: expected an integer, got string"}},
        {R"({"id":"other","schemaVersion":2})",
         {"error maps/m.json npcs[2].overrides.id: not an overridable field",
          "error maps/m.json npcs[2].overrides.schemaVersion: not an overridable field"}},
    };
    for (const Case& c : cases) {
        const Resolved r = resolve("guard", c.overrides);
        // ASSERT ends the test here, because the next line dereferences the optional.
        ASSERT_TRUE(r.npc.has_value());
        EXPECT_EQ(*r.npc, guard()) << (c.overrides ? c.overrides : "null");
        EXPECT_EQ(r.lines, c.lines) << (c.overrides ? c.overrides : "null");
    }
    // An unknown template is reported at the placement's template path, and there is no NPC to lay
    // the overrides over.
    const Resolved unknown = resolve("ghost", "{}");
    EXPECT_FALSE(unknown.npc.has_value());
    EXPECT_EQ(unknown.lines,
              std::vector<std::string>{"error maps/m.json npcs[2].template: unknown NPC template 'ghost'"});
}

TEST(NpcOverrides, PatchesReplaceWholeMembers) {
    // The unknown key "hostyle" is an error but does not stop the rest of the patch, unlike a
    // value of the wrong type. Inside companion, an unknown key is only a warning.
    Resolved r = resolve("guard", R"({"hostyle":true,"hostile":false,"attributes":[{"id":"grit","value":9}],)"
                                  R"("inventory":{"items":[],"water":2},"companion":{"leaveBelo":1,"dialogue":"d"},)"
                                  R"("level":5})");
    ASSERT_TRUE(r.npc.has_value());
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "error maps/m.json npcs[2].overrides.hostyle: not an overridable field",
                           "warning maps/m.json npcs[2].overrides.companion.leaveBelo: unknown key, ignored (typo?)"}));
    NpcTemplate expected = guard();
    expected.hostile = false;
    // The list is replaced, not merged by id: "grit" becomes 9 and "wits" is gone.
    expected.attributes = {{"grit", 9}};
    // Starting again from an empty Inventory drops the weapon "club", which the patch does not
    // repeat. The new CompanionDef below drops the leaveLine "Bye." in the same way.
    expected.inventory = Inventory{};
    expected.inventory.water = 2;
    expected.companion = CompanionDef{};
    expected.companion->dialogue = "d";
    expected.level = 5;
    EXPECT_EQ(*r.npc, expected);
}

// Keys are matched with their case, so "Hostile" is refused although "hostile" is allowed.
TEST(NpcOverrides, OverridableKeys) {
    EXPECT_TRUE(isOverridableNpcKey("hostile"));
    EXPECT_TRUE(isOverridableNpcKey("barksWhen"));
    EXPECT_FALSE(isOverridableNpcKey("id"));
    EXPECT_FALSE(isOverridableNpcKey("schemaVersion"));
    EXPECT_FALSE(isOverridableNpcKey("Hostile"));
    EXPECT_FALSE(isOverridableNpcKey(""));
}

}  // namespace
}  // namespace qm
