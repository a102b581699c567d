/*
 * Runs the content checks over a whole database in one fixed sequence, appending everything to a
 * single Diagnostics. Each table goes through a loop that builds a scope per document, giving the
 * checks the file name and the context for references. Where a document has both a field walk and
 * rules of its own, the walk comes first. Checks that need the whole database stand between the
 * loops and are called once. The database is passed as const and the checks return nothing, so the
 * diagnostics are where their results meet.
 */
#include "content/validate/validate_content.h"

#include "content/content_db.h"
#include "content/validate/semantic_checks.h"
#include "content/validate/validators.h"

namespace qm {

namespace {

// One document's context: the database answers every reference, the file names where the record came from.
struct DocumentScope {
    std::string file;
    ValidateContext context;
    // Never assigned, so it stays the empty root path that a whole document starts from.
    std::string root;
    // The context keeps the address of this object's own `file`. A copied scope would still point
    // at the first one's name, so build a scope in place and don't copy or move it.
    DocumentScope(const ContentDB& content, Diagnostics& diagnostics, std::string name)
        : file(std::move(name)), context{&content, &diagnostics, &file} {}
    template <class R>
    ValidateVisitor<R> visit(const R& record) const {
        // The visitor carries the context and with it the pointer to `file`, so it must not
        // outlive this scope.
        return ValidateVisitor<R>{record, context, root};
    }
};

// Calls `work` once per record, in ascending key order because the table is a std::map, which
// keeps the order of messages stable. An empty table does nothing.
template <class R, class F>
void eachDocument(const std::map<std::string, R>& table, const char* folder, const ContentDB& content,
                  Diagnostics& diagnostics, F&& work) {
    for (const auto& [id, record] : table) {
        // The name comes from the table's key, not from the record: folder "tiles" and key "sand"
        // give "tiles/sand.json". The scope lasts for one turn of the loop, so `work` must not
        // keep a reference to it.
        DocumentScope doc(content, diagnostics, std::string(folder) + "/" + id + ".json");
        work(doc, record);
    }
}

}  // namespace

void validateContent(const ContentDB& content, Diagnostics& diagnostics) {
    const ContentDB& db = content;
    Diagnostics& d = diagnostics;
    {
        DocumentScope doc(db, d, "config.json");
        validateConfig(doc.visit(db.config));
    }
    checkConfigRules(db, d);
    eachDocument(db.factions, "factions", db, d,
                 [](const DocumentScope& doc, const FactionDef& f) { validateFactionDef(doc.visit(f)); });
    validatePalettesDoc(db.palettes, d, "palettes.json");
    eachDocument(db.tiles, "tiles", db, d,
                 [](const DocumentScope& doc, const TileDef& t) { validateTileDef(doc.visit(t)); });
    eachDocument(db.objects, "objects", db, d, [&](const DocumentScope& doc, const ObjectTemplate& o) {
        validateObjectTemplate(doc.visit(o));
        checkObjectTemplate(o, d, doc.file);
    });
    checkMumbles(db, d);
    eachDocument(db.npcs, "npcs", db, d, [&](const DocumentScope& doc, const NpcTemplate& n) {
        validateNpcTemplate(doc.visit(n));
        validateNpcStats(n, db, d, doc.file, doc.root);
        checkNpcReferences(n, db, d, doc.file);
    });
    // Maps take the database as their resolver directly and need only the file name from the
    // scope, because validateMapDoc does its own field walk.
    eachDocument(db.maps, "maps", db, d, [&](const DocumentScope& doc, const MapDoc& m) {
        validateMapDoc(m, &db, d, doc.file);
        checkMapReferences(m, db, d, doc.file);
    });
    // Prefabs share the map validator but skip checkMapReferences.
    eachDocument(db.prefabs, "prefabs", db, d,
                 [&](const DocumentScope& doc, const MapDoc& m) { validateMapDoc(m, &db, d, doc.file); });
    validateStats(db.stats, d, "stats.json");
    checkSkillMinigames(db.stats, d, "stats.json");
    // Dialogues are visited twice: here for their minigames alone, further down for fields and
    // graph. Messages about one dialogue can therefore stand apart in the output.
    eachDocument(db.dialogues, "dialogue", db, d,
                 [&](const DocumentScope& doc, const DialogueDoc& g) { checkDialogueMinigames(g, d, doc.file); });
    eachDocument(db.quests, "quests", db, d, [&](const DocumentScope& doc, const QuestDef& q) {
        validateQuestDef(doc.visit(q));
        validateQuests(q, d, doc.file);
        checkQuestTextsAndMarkers(q, db, d, doc.file);
    });
    // Outside the quest loop because it looks across all content; inside, it would repeat its
    // findings for each quest.
    validateQuestReferences(db, d);
    eachDocument(db.achievements, "achievements", db, d, [&](const DocumentScope& doc, const AchievementDef& a) {
        validateAchievementDef(doc.visit(a));
        checkAchievement(a, d, doc.file);
    });
    {
        DocumentScope doc(db, d, "worldmap.json");
        validateWorldMapDoc(doc.visit(db.worldMap));
        validateSurveyMap(db.worldMap, db, d);
    }
    eachDocument(db.deathStyles, "death_styles", db, d, [&](const DocumentScope& doc, const DeathStyleDef& s) {
        validateDeathStyleDef(doc.visit(s));
        checkDeathStyle(s, d, doc.file);
    });
    eachDocument(db.items, "items", db, d, [&](const DocumentScope& doc, const ItemDef& i) {
        validateItemDef(doc.visit(i));
        checkItem(i, db, d, doc.file);
    });
    validateWorldStateDoc(db.worldState, &db, d, "worldstate.json");
    validateWorldState(db.worldState, d, "worldstate.json");
    eachDocument(db.dialogues, "dialogue", db, d, [&](const DocumentScope& doc, const DialogueDoc& g) {
        validateDialogueDoc(g, &db, d, doc.file);
        validateDialogueGraph(g, d, doc.file);
    });
    eachDocument(db.perks, "perks", db, d, [&](const DocumentScope& doc, const PerkDef& p) {
        validatePerkDef(doc.visit(p));
        validatePerk(p, db, d, doc.file);
    });
}

}  // namespace qm
