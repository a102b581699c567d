/*
 * Builds the content database from JSON files and answers lookups by id. loadContent fills one
 * table after another through loadSingle and loadFolder, which both get a checked document from
 * readJsonDocument and hand it to the reader for that type. Problems collect in the Diagnostics
 * returned beside the database, so a refused document is skipped and loading goes on. Validation
 * comes last, over the filled tables.
 */
#include "content/content_db.h"

#include <atomic>

#include "content/field_passes.h"
#include "content/validate/validate_content.h"

namespace qm {
namespace {

// Shared by all loads in the process, and atomic so that loads on different threads still get
// different numbers. The first load gets 1.
std::atomic<uint64_t> gGeneration{0};

// Only the id decides whether a record is kept: it must equal the file name without ".json". A
// record with a matching id goes in whatever else its reader reported.
template <class T, class Reader>
void loadFolder(const IContentSource& source, const std::string& folder, std::map<std::string, T>& table,
                Diagnostics& diagnostics, Reader read) {
    for (const std::string& name : source.list(folder)) {
        // The length test has to come first: for a shorter name, size() - 5 would wrap round to a
        // huge position and compare would throw.
        if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) continue;
        const std::string file = folder + "/" + name;
        auto doc = readJsonDocument(source, file, diagnostics);
        if (!doc) continue;
        T record{};
        // The context holds the address of `file`, which lives for this pass of the loop only, so
        // a reader must not keep it.
        read(*doc, record, ReadContext{&diagnostics, &file}, std::string());
        const std::string stem = name.substr(0, name.size() - 5);
        if (record.id == stem) {
            // The key is copied before the record is moved from, because a pair builds its first
            // half first. If the id is already in the table, the earlier record stays.
            table.emplace(record.id, std::move(record));
        } else {
            diagnostics.error(file, "id", "id '" + record.id + "' does not match the file name '" + stem + "'");
        }
    }
}

template <class T, class Reader>
void loadSingle(const IContentSource& source, const std::string& file, T& member, Diagnostics& diagnostics,
                Reader read) {
    // Without a usable document the member keeps the value it had, so the rest of the load works
    // with defaults.
    if (auto doc = readJsonDocument(source, file, diagnostics)) {
        read(*doc, member, ReadContext{&diagnostics, &file}, std::string());
    }
}

// The pointer leads into the map itself. It survives later insertions, but not the removal of its
// entry or the end of the table.
template <class T>
const T* findIn(const std::map<std::string, T>& table, const std::string& id) {
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

// The copies are compiled apart (content_db_copy.cpp): every table's copy in one file cost it most of its memory.
ContentDB::ContentDB() = default;
// Defaulted here rather than in the class, so the code that moves and destroys all the tables is
// generated in this file.
ContentDB::ContentDB(ContentDB&&) noexcept = default;
ContentDB& ContentDB::operator=(ContentDB&&) noexcept = default;
ContentDB::~ContentDB() = default;

// The first match wins if an id is repeated. The pointer leads into the caller's vector, so
// growing that vector can leave it dangling.
const StatDef* findStatDef(const std::vector<StatDef>& list, std::string_view id) {
    for (const StatDef& def : list)
        if (def.id == id) return &def;
    return nullptr;
}

const VariableDef* findVariableDef(const WorldStateDoc& doc, std::string_view id) {
    for (const VariableDef& def : doc.variables)
        if (def.id == id) return &def;
    return nullptr;
}

// Gives a document only if the file exists, parses, has an object at the top and carries an
// integer schemaVersion of exactly 1. Each check made here adds an error under `path` before
// refusing, so callers need not report again.
std::optional<Json> readJsonDocument(const IContentSource& source, const std::string& path,
                                     Diagnostics& diagnostics) {
    auto text = source.read(path);
    if (!text) {
        diagnostics.error(path, "", "file not found");
        return std::nullopt;
    }
    auto value = parseJsonWithDiagnostics(*text, diagnostics, path);
    if (!value) return std::nullopt;
    if (!value->is_object()) {
        diagnostics.error(path, "", "top level must be a JSON object");
        return std::nullopt;
    }
    auto it = value->find("schemaVersion");
    if (it == value->end() || !(it->is_number_integer())) {
        diagnostics.error(path, "schemaVersion", "missing or not an integer");
        return std::nullopt;
    }
    // An unsigned value above the signed range wraps negative on purpose: it is then "1 or higher" advice.
    const int64_t v = it->is_number_unsigned() ? static_cast<int64_t>(it->get<uint64_t>()) : it->get<int64_t>();
    if (v >= 2) {
        diagnostics.error(path, "schemaVersion",
                          "file is schema version " + std::to_string(v) + ", this engine reads up to 1");
        return std::nullopt;
    }
    // With the test above, this leaves 1 as the only version that passes: 2 is refused as too new,
    // 0 as too low.
    if (v <= 0) {
        diagnostics.error(path, "schemaVersion", "must be 1 or higher");
        return std::nullopt;
    }
    return value;
}

// Maps and prefabs have the same document type, so both folders load through here into separate
// tables.
void loadMapFolder(const IContentSource& source, const std::string& folder, std::map<std::string, MapDoc>& table,
                   Diagnostics& diagnostics) {
    loadFolder(source, folder, table, diagnostics, readMapDoc);
}

LoadedContent loadContent(const IContentSource& source) {
    LoadedContent out;
    ContentDB& db = out.content;
    Diagnostics& d = out.diagnostics;
    db.generation = ++gGeneration;
    loadSingle(source, "config.json", db.config, d, readConfig);
    loadSingle(source, "palettes.json", db.palettes, d, readPalettesDoc);
    // An optional file is probed first, because loadSingle would report its absence as an error.
    // The world map and world state are treated alike, while config.json and palettes.json are not
    // probed and so are required.
    if (source.read("stats.json")) loadSingle(source, "stats.json", db.stats, d, readStatsDoc);
    loadFolder(source, "tiles", db.tiles, d, readTileDef);
    loadFolder(source, "objects", db.objects, d, readObjectTemplate);
    loadMapFolder(source, "maps", db.maps, d);
    loadFolder(source, "perks", db.perks, d, readPerkDef);
    loadFolder(source, "npcs", db.npcs, d, readNpcTemplate);
    loadFolder(source, "dialogue", db.dialogues, d, readDialogueDoc);
    loadFolder(source, "items", db.items, d, readItemDef);
    loadFolder(source, "death_styles", db.deathStyles, d, readDeathStyleDef);
    loadFolder(source, "quests", db.quests, d, readQuestDef);
    loadFolder(source, "factions", db.factions, d, readFactionDef);
    loadFolder(source, "achievements", db.achievements, d, readAchievementDef);
    loadMapFolder(source, "prefabs", db.prefabs, d);
    if (source.read("worldmap.json")) loadSingle(source, "worldmap.json", db.worldMap, d, readWorldMapDoc);
    if (source.read("worldstate.json")) loadSingle(source, "worldstate.json", db.worldState, d, readWorldStateDoc);
    // Must follow all the loads: run earlier, it would be given tables that are still empty.
    validateContent(db, d);
    return out;
}

bool ContentDB::has(RefKind kind, std::string_view id) const {
    // The maps are keyed by std::string with the default ordering, which can't look up a
    // string_view, hence the copy.
    const std::string key(id);
    switch (kind) {
        // A reference of no kind has nothing to resolve, so any id passes, even an empty one.
        case RefKind::None: return true;
        case RefKind::Tile: return tiles.count(key) != 0;
        case RefKind::Object: return objects.count(key) != 0;
        case RefKind::Map: return maps.count(key) != 0;
        case RefKind::Palette:
            for (const auto& p : palettes.palettes)
                if (p.id == id) return true;
            return false;
        // An id without a dot is refused before the palettes are searched, so a bare palette name
        // never counts as a colour.
        case RefKind::PaletteColor: return id.find('.') != std::string_view::npos && palettes.findColor(key) != nullptr;
        case RefKind::Attribute: return findStatDef(stats.attributes, key) != nullptr;
        case RefKind::Skill: return findStatDef(stats.skills, key) != nullptr;
        case RefKind::Perk: return perks.count(key) != 0;
        case RefKind::NpcTemplate: return npcs.count(key) != 0;
        case RefKind::WorldVar: return findVariableDef(worldState, key) != nullptr;
        case RefKind::Dialogue: return dialogues.count(key) != 0;
        case RefKind::Item: return items.count(key) != 0;
        case RefKind::Quest: return quests.count(key) != 0;
        case RefKind::Faction: return factions.count(key) != 0;
    }
    // Reached only by a value outside the cases above, which then counts as not found.
    return false;
}

// These return null for an unknown id, so callers must test the result before using it.
const TileDef* ContentDB::findTile(const std::string& id) const { return findIn(tiles, id); }
const ObjectTemplate* ContentDB::findObject(const std::string& id) const { return findIn(objects, id); }
const MapDoc* ContentDB::findMap(const std::string& id) const { return findIn(maps, id); }
const PerkDef* ContentDB::findPerk(const std::string& id) const { return findIn(perks, id); }
const NpcTemplate* ContentDB::findNpc(const std::string& id) const { return findIn(npcs, id); }
const DialogueDoc* ContentDB::findDialogue(const std::string& id) const { return findIn(dialogues, id); }
const ItemDef* ContentDB::findItem(const std::string& id) const { return findIn(items, id); }
const FactionDef* ContentDB::findFaction(const std::string& id) const { return findIn(factions, id); }
const QuestDef* ContentDB::findQuest(const std::string& id) const { return findIn(quests, id); }

}  // namespace qm
