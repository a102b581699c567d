/*
 * Turns a world into save text and save text back into a checked world. Writing fills a header
 * from the world and the content, then puts the header and the world state into one JSON object.
 * Loading goes in a fixed order: parse, judge the format version, read header and state, check the
 * world, compare content hashes, prepare the map. Reading and checks share one diagnostics list
 * through the context, and the first error in it becomes the refusal text.
 */
#include "save/save_document.h"

#include "content/content_db.h"
#include "content/diagnostics.h"
#include "content/field_passes.h"
#include "content/fields.h"
#include "content/json_text.h"
#include "content/shown_text.h"
#include "content/write/content_hash.h"
#include "save/world_read.h"
#include "sim/clock.h"
#include "sim/world_write.h"

namespace qm {

namespace {

// On a value of another type the member keeps what it held and the mismatch is reported, so the
// caller must look at the diagnostics to learn of it.
void readText(const Json& value, std::string& member, const ReadContext& context, const std::string& path) {
    if (value.is_string())
        member = value.get<std::string>();
    else
        reportTypeMismatch(context, path, "a string", value);
}

void warnUnknown(const ReadContext& context, const std::string& path, const std::string& key) {
    context.diagnostics->warning(*context.file, keyPath(path, key), "unknown key, ignored (typo?)");
}

}  // namespace

// The JSON type keeps insertion order, so this is also the order of the keys in the text. Each key
// here must be one readSaveMeta knows.
void writeSaveMeta(const SaveMeta& meta, Json& out) {
    out["saveVersion"] = meta.saveVersion;
    out["contentHash"] = meta.contentHash;
    out["savedAt"] = meta.savedAt;
    out["location"] = meta.location;
    out["day"] = meta.day;
}

// makeSaveFile writes the same two keys by hand, so a change to the envelope belongs in both.
Json writeSaveEnvelope(const SaveFile& save) {
    Json out = Json::object();
    Json meta = Json::object();
    writeSaveMeta(save.meta, meta);
    out["meta"] = std::move(meta);
    out["state"] = writeWorld(save.state);
    return out;
}

std::string makeSaveFile(const World& world, const ContentDB& content, const std::string& savedAt) {
    return makeSaveFile(world, content, computeContentHash(content), savedAt);
}

std::string makeSaveFile(const World& world, const ContentDB& content, const std::string& contentHash,
                         const std::string& savedAt) {
    SaveMeta header;
    header.saveVersion = kSaveVersion;
    header.contentHash = contentHash;
    header.savedAt = savedAt;
    const MapDoc* map = content.findMap(world.map);
    header.location = map ? map->name : world.map;
    header.day = currentDay(&world, content);
    // The text of writeSaveEnvelope's document, written from the world itself: neither the world nor the
    // document is copied.
    Json meta = Json::object();
    writeSaveMeta(header, meta);
    std::string text;
    PrettyText out(text);
    bool first = true;
    out.open('{');
    out.key(first, 0, "meta");
    out.value(meta, 1);
    out.key(first, 0, "state");
    writeWorldText(world, out, 1);
    out.close(first, 0, '}');
    text += '\n';
    return text;
}

void readSaveMeta(const Json& json, SaveMeta& meta, const ReadContext& context, const std::string& path) {
    if (!json.is_object()) return reportTypeMismatch(context, path, "an object", json);
    for (const auto& [key, value] : json.items()) {
        const std::string at = keyPath(path, key);
        if (key == "saveVersion")
            readInt(value, meta.saveVersion, context, at);
        else if (key == "contentHash")
            readText(value, meta.contentHash, context, at);
        else if (key == "savedAt")
            readText(value, meta.savedAt, context, at);
        else if (key == "location")
            readText(value, meta.location, context, at);
        else if (key == "day")
            readInt(value, meta.day, context, at);
    }
    // A second pass, so type errors come before unknown-key warnings. A key added to the chain
    // above must be added here too, or it is read and still warned about.
    for (const auto& [key, value] : json.items())
        if (key != "saveVersion" && key != "contentHash" && key != "savedAt" && key != "location" && key != "day")
            warnUnknown(context, path, key);
}

// A missing "meta" or "state" is not reported here; what the world then holds is left to the
// checks that follow.
void readSaveEnvelope(const Json& json, SaveFile& save, const ReadContext& context, const std::string& path) {
    if (!json.is_object()) return reportTypeMismatch(context, path, "an object", json);
    if (auto it = json.find("meta"); it != json.end()) readSaveMeta(*it, save.meta, context, keyPath(path, "meta"));
    if (auto it = json.find("state"); it != json.end()) readWorld(*it, save.state, context, keyPath(path, "state"));
    for (const auto& [key, value] : json.items())
        if (key != "meta" && key != "state") warnUnknown(context, path, key);
}

std::optional<std::string> checkWorldAfterReading(const World& world, const ContentDB& content, const ReadContext& context,
                                           const std::string& path) {
    // A reference to the context's own list: what the checks below report shows up in the loops,
    // and an error already there on entry refuses the world too.
    const Diagnostics& local = *context.diagnostics;
    const std::string& label = *context.file;
    // Consistency is checked only on a world that was read without errors; otherwise the first
    // reading error is the answer.
    if (local.errorCount() == 0) checkWorldConsistency(world, context, path);
    for (const Diagnostic& d : local)
        if (d.severity == Severity::Error) return formatDiagnostic(d);

    // The ids are the save's, not the content's: an edited save can hold anything in them.
    if (!content.findMap(world.map)) return label + ": unknown map '" + escapeControlBytes(world.map) + "'";
    // Only entities with an instance or the companion mark need a template; a player character's
    // templateId is not looked up.
    for (const Entity& e : world.entities)
        if ((!e.instance.empty() || e.companion) && !content.findNpc(e.templateId))
            return label + ": unknown NPC template '" + escapeControlBytes(e.templateId) + "'";
    checkWorldAgainstContent(world, content, context, path);
    for (const Diagnostic& d : local)
        if (d.severity == Severity::Error) return formatDiagnostic(d);
    return std::nullopt;
}

std::variant<SaveFile, std::string> loadSaveFile(const std::string& text, const ContentDB& content,
                                                 Diagnostics& diagnostics, const std::string& label) {
    Diagnostics local;
    const std::optional<Json> doc = parseJsonWithDiagnostics(text, local, label);
    if (!doc) return label + ": not a readable save";

    // The version is taken from the raw JSON before anything else is read, so a newer format is
    // named as such instead of failing on a changed field. A version of 1.0 or "1" is not an
    // integer and counts as none.
    const Json* version = nullptr;
    if (doc->is_object())
        if (auto meta = doc->find("meta"); meta != doc->end() && meta->is_object())
            if (auto v = meta->find("saveVersion"); v != meta->end() && v->is_number_integer()) version = &*v;
    if (!version) return label + ": no save version";
    // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would turn
    // into -1 and pass for an old version.
    const bool newer = version->is_number_unsigned() ? version->get<uint64_t>() > uint64_t{kSaveVersion}
                                                     : version->get<int64_t>() > kSaveVersion;
    if (newer) return label + ": made by a newer version of the game (save version " + version->dump() + ")";
    // Anything above kSaveVersion has returned by now, so the signed read can't overflow; 0 and
    // negative numbers end here.
    if (version->get<int64_t>() < kSaveVersion) return label + ": no save version";

    SaveFile save;
    const ReadContext context{&local, &label};
    readSaveEnvelope(*doc, save, context, "");
    if (std::optional<std::string> refused = checkWorldAfterReading(save.state, content, context, "state")) return *refused;

    // Compared after the checks, so a refused save gives its error text and no warning.
    if (save.meta.contentHash != computeContentHash(content))
        diagnostics.warning(label, "meta.contentHash", "made with different content; things may have moved");
    save.state.prepareMap(content);
    return save;
}

}  // namespace qm
