#include "content/validate/validate_content.h"

#include "content/content_db.h"
#include "content/validate/validators.h"

namespace qm {

namespace {

// One document's context: the database answers every reference, the file names where the record came from.
struct DocumentScope {
    std::string file;
    ValidateContext context;
    std::string root;
    DocumentScope(const ContentDB& content, Diagnostics& diagnostics, std::string name)
        : file(std::move(name)), context{&content, &diagnostics, &file} {}
    template <class R>
    ValidateVisitor<R> visit(const R& record) const {
        return ValidateVisitor<R>{record, context, root};
    }
};

template <class R, class F>
void eachDocument(const std::map<std::string, R>& table, const char* folder, const ContentDB& content,
                  Diagnostics& diagnostics, F&& work) {
    for (const auto& [id, record] : table) {
        DocumentScope doc(content, diagnostics, std::string(folder) + "/" + id + ".json");
        work(doc, record);
    }
}

}  // namespace

void validateContent(const ContentDB& content, Diagnostics& diagnostics) {
    {
        DocumentScope doc(content, diagnostics, "config.json");
        validateConfig(doc.visit(content.config));
        validateReputationTiers(content.config.reputation, diagnostics, doc.file);
    }
    eachDocument(content.factions, "factions", content, diagnostics,
                 [](const DocumentScope& doc, const FactionDef& f) { validateFactionDef(doc.visit(f)); });
    validatePalettesDoc(content.palettes, diagnostics, "palettes.json");
    eachDocument(content.tiles, "tiles", content, diagnostics,
                 [](const DocumentScope& doc, const TileDef& t) { validateTileDef(doc.visit(t)); });
    eachDocument(content.objects, "objects", content, diagnostics,
                 [](const DocumentScope& doc, const ObjectTemplate& o) { validateObjectTemplate(doc.visit(o)); });
    validateStats(content.stats, diagnostics, "stats.json");
    eachDocument(content.achievements, "achievements", content, diagnostics,
                 [](const DocumentScope& doc, const AchievementDef& a) { validateAchievementDef(doc.visit(a)); });
    eachDocument(content.deathStyles, "death_styles", content, diagnostics,
                 [](const DocumentScope& doc, const DeathStyleDef& s) { validateDeathStyleDef(doc.visit(s)); });
    eachDocument(content.items, "items", content, diagnostics,
                 [](const DocumentScope& doc, const ItemDef& i) { validateItemDef(doc.visit(i)); });
    validateWorldStateDoc(content.worldState, &content, diagnostics, "worldstate.json");
    validateWorldState(content.worldState, diagnostics, "worldstate.json");
}

}  // namespace qm
