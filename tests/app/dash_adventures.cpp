/*
 * Builds complete adventures on disk by copying the sample's data folder and rewriting two files
 * in the copy. A table gives each adventure its config text and the variables it needs; one loop
 * copies, patches config.json, extends worldstate.json and records the folder. The copy has to
 * come before the patches, since they edit the copied files in place. A file that can't be opened,
 * bad JSON or a failed copy throws out of the loop, so the caller gets the full list or none,
 * though folders already written stay on disk.
 */
#include "tests/app/dash_adventures.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using Doc = nlohmann::ordered_json;

// Throws with the path in the message, which a parse error on an unopened stream would lack.
// Malformed JSON throws from the parser instead.
Doc readDoc(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return Doc::parse(in);
}

// Replaces the whole file. The stream closes on return, so the text is on disk before anything
// reads it back.
void writeDoc(const fs::path& path, const Doc& doc) {
    std::ofstream out(path);
    out << doc.dump(2) << "\n";
}

// The variables a dash section points at, added to the sample's world state.
void addVariables(Doc& worldState, const std::vector<std::pair<std::string, int>>& vars) {
    // Each inner pair starts with a string, so the brace list becomes a JSON object and not an
    // array of arrays. The entry goes after the variables the sample already has.
    for (const auto& [id, value] : vars)
        worldState["variables"].push_back(Doc{{"id", id},
                                              {"type", "int"},
                                              {"default", value},
                                              {"category", "story"},
                                              {"description", "A figure on the dash."}});
}

// The recipe for one adventure. The name and the dash differ for "broadcast", which runs the
// facility dash with other config.
struct Kind {
    // Names the folder under the root and labels the result, so it must be unique: a second entry
    // of the same name would be copied over the first.
    const char* name;
    const char* dash;
    const char* sections;  // merged into config.json
    // Variable ids with their integer defaults. An empty list leaves the copied world state with
    // just the sample's variables.
    std::vector<std::pair<std::string, int>> vars;
};

// The results come back in this order. A section refers to a variable by its id, so a renamed id
// has to change in both places: "yard_debt" stands in the ledger text and in the list with 1250.
// The same key can hold either form: fuelMax is the variable "ferry_fuel" for the pirate and the
// plain number 40 for the train.
const Kind kKinds[] = {
    {"yard", "yard",
     R"({"ledger": {"title": "The Yard Book", "debt": "yard_debt", "debtTo": "the Fen Bank",
         "crew": [{"name": "Bo", "role": "Hand", "morale": "bo_morale"}, {"name": "Ness", "role": "Cook"}]}})",
     {{"yard_debt", 1250}, {"bo_morale", 40}}},
    {"hunter", "hunter",
     R"({"combat": {"restraint": "brass_fitting"},
         "writBook": {"title": "The Writs", "writs": [{"id": "mudjaw", "quest": "light_the_lamp",
             "target": "Old Mudjaw", "reward": 40, "terms": "DEAD OR ALIVE", "offence": "Eating eel boats"}]}})",
     {}},
    {"pirate", "pirate",
     R"({"ledger": {"title": "The Ferry Book", "crew": [{"name": "Harl", "role": "Bosun"}]},
         "ship": {"fuelMax": "ferry_fuel", "wanted": "ferry_wanted"}})",
     {{"ferry_fuel", 30}, {"ferry_wanted", 2}}},
    {"train", "train",
     R"({"train": {"name": "The Fen Flyer", "fuel": "train_fuel", "fuelMax": 40, "engine": "train_engine",
         "brakes": "train_brakes", "couplings": "train_couplings", "station": "train_station", "next": "train_next",
         "status": "train_status", "stations": ["Wicker Staithe", "Pumphouse", "Ferry Landing"],
         "alerts": [{"text": "Water low in the tender", "urgent": true}]}})",
     {{"train_fuel", 18}, {"train_engine", 80}, {"train_brakes", 60}, {"train_couplings", 90}, {"train_station", 0},
      {"train_next", 1}, {"train_status", 1}}},
    {"mayor", "mayor",
     R"({"town": {"name": "Wicker Staithe", "treasury": "town_treasury", "trust": "town_trust", "water": "town_water",
         "power": "town_power", "safety": "town_safety", "population": "town_population", "bell": "town_bell",
         "inOffice": "town_days", "salary": "town_salary", "alerts": [{"text": "The sluice needs easing"}]}})",
     {{"town_treasury", 12500}, {"town_trust", 55}, {"town_water", 70}, {"town_power", 40}, {"town_safety", 65},
      {"town_population", 212}, {"town_bell", 0}, {"town_days", 12}, {"town_salary", 30}}},
    {"neighbourhood", "neighbourhood",
     R"({"neighbourhood": {"address": "3 Reed Row, Wicker Staithe", "lawn": "lawn_mown", "lawnMax": 48,
         "appeal": "kerb_appeal", "neighbours": [
           {"name": "Marra", "mood": "marra_mood"}, {"name": "Tobin", "mood": "n2_mood"}, {"name": "Wren"},
           {"name": "Dace"}, {"name": "Harl"}, {"name": "The Vicar"}, {"name": "Mrs Pell"}],
         "notices": [{"text": "Bins out on Thursday"}]}})",
     {{"lawn_mown", 20}, {"kerb_appeal", 3}, {"n2_mood", 20}}},
    {"facility", "facility",
     R"({"facility": {"number": "4471", "cell": "B-12", "schedule": [{"at": 800, "label": "Roll call"},
         {"at": 1230, "label": "Pumphouse"}, {"at": 1800, "label": "Lights out"}], "debt": "cell_debt",
         "sentence": "cell_days", "meters": [{"label": "Heat", "var": "cell_heat", "bad": true},
         {"label": "Respect", "var": "cell_respect"}], "alert": "cell_alert",
         "notices": [{"text": "Visiting hours are cancelled"}]}})",
     {{"cell_debt", 35}, {"cell_days", 120}, {"cell_heat", 30}, {"cell_respect", 60}, {"cell_alert", 2}}},
    {"broadcast", "facility",
     R"({"facility": {"style": "broadcast", "number": "EP 12", "cell": "STUDIO B",
         "schedule": [{"at": 800, "label": "Morning show"}, {"at": 1300, "label": "Quiz"}], "debt": "cell_debt",
         "sentence": "cell_days", "sentenceLabel": "SEASON", "meters": [{"label": "Ratings", "var": "cell_heat"},
         {"label": "Nerves", "var": "cell_respect", "bad": true}], "alert": "cell_alert",
         "notices": [{"text": "Live in five"}]}})",
     {{"cell_debt", 35}, {"cell_days", 120}, {"cell_heat", 30}, {"cell_respect", 60}, {"cell_alert", 2}}},
};

}  // namespace

// Can run again on the same root: the fresh copy resets both JSON files before they are patched,
// so the variables are not added twice.
std::vector<DashAdventure> makeDashAdventures(const std::string& root) {
    const fs::path sample = fs::path(QM_SOURCE_DIR) / "game-data";
    std::vector<DashAdventure> made;
    for (const Kind& kind : kKinds) {
        const fs::path folder = fs::path(root) / kind.name / "game-data";
        // The copy creates the game-data folder itself but not the folders above it, so those must
        // exist first.
        fs::create_directories(folder.parent_path());
        // Without the overwrite option a second run would throw on the first file already there.
        fs::copy(sample, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The session looks for its sprites and font beside the data, as a shipped adventure keeps them.
        if (!fs::exists(folder.parent_path() / "assets"))
            fs::create_directory_symlink(fs::path(QM_SOURCE_DIR) / "assets", folder.parent_path() / "assets");
        Doc config = readDoc(folder / "config.json");
        // Sets one key and keeps whatever else the sample's "ui" section holds.
        config["ui"]["dash"] = kind.dash;
        // Objects merge key by key while arrays are replaced whole. The hunter's "combat" text
        // therefore sets "restraint" and leaves the sample's other combat settings as they were.
        config.merge_patch(Doc::parse(kind.sections));
        writeDoc(folder / "config.json", config);
        Doc worldState = readDoc(folder / "worldstate.json");
        addVariables(worldState, kind.vars);
        writeDoc(folder / "worldstate.json", worldState);
        made.push_back({kind.name, folder.string()});
    }
    return made;
}

}  // namespace qm::test
