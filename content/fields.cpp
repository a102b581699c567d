/*
 * Turns JSON values into record members and words the errors for values that do not fit. Each
 * reader checks the JSON type first, then either stores the value or reports to the context's
 * diagnostics under the context's file and the value's path. Nothing here throws or stops on a
 * mismatch, so one pass can gather several errors. Both context pointers are dereferenced
 * unchecked and default to null, so callers must set them before reading.
 */
#include "content/fields.h"

#include "content/field_passes.h"

namespace qm {

std::string_view refKindWord(RefKind kind) {
    switch (kind) {
        case RefKind::Tile: return "tile";
        case RefKind::Object: return "object";
        case RefKind::Map: return "map";
        case RefKind::Palette: return "palette";
        case RefKind::PaletteColor: return "palette colour";
        case RefKind::Attribute: return "attribute";
        case RefKind::Skill: return "skill";
        case RefKind::Perk: return "perk";
        case RefKind::NpcTemplate: return "NPC template";
        case RefKind::WorldVar: return "world-state variable";
        case RefKind::Dialogue: return "dialogue";
        case RefKind::Item: return "item";
        case RefKind::Quest: return "quest";
        case RefKind::Faction: return "faction";
        // Takes RefKind::None and any number cast from outside the enumeration, so the result is
        // never empty.
        default: return "reference";
    }
}

std::string keyPath(const std::string& parent, std::string_view key) {
    // A top-level key gets no leading dot: "" and "name" give "name", while "stats" and "name"
    // give "stats.name".
    if (parent.empty()) return std::string(key);
    std::string out;
    out.reserve(parent.size() + 1 + key.size());
    out += parent;
    out += '.';
    out += key;
    return out;
}

std::string indexPath(const std::string& path, std::size_t index) {
    // The index is zero-based, so the third element of "perks" is "perks[2]".
    return path + "[" + std::to_string(index) + "]";
}

const char* jsonTypeWord(const Json& value) { return value.type_name(); }

void reportTypeMismatch(const ReadContext& context, const std::string& path, std::string_view expected,
                        const Json& value) {
    std::string message = "expected ";
    message += expected;
    message += ", got ";
    message += value.type_name();
    context.diagnostics->error(*context.file, path, std::move(message));
}

namespace detail {
void mismatch(const ReadContext& ctx, const LazyPath& path, std::string_view expected, const Json& value) {
    // The path text is asked for only here, once a mismatch is certain.
    reportTypeMismatch(ctx, path.get(), expected, value);
}
void outOfRange(const ReadContext& ctx, const LazyPath& path, const Json& value) {
    ctx.diagnostics->error(*ctx.file, path.get(), "number " + value.dump() + " is out of range");
}
void unknownEnumValue(const ReadContext& ctx, const LazyPath& path, const std::string& text,
                      const std::string& allowed) {
    // `allowed` arrives already joined into one string, the form enumNameList builds.
    ctx.diagnostics->error(*ctx.file, path.get(), "unknown value '" + text + "' (allowed: " + allowed + ")");
}
}  // namespace detail

void readInt(const Json& value, int32_t& member, const ReadContext& context, const std::string& path) {
    // The four integer readers differ only in the member type they hand to the shared template.
    detail::readInteger(value, member, context, detail::wholePath(path));
}

void readUint(const Json& value, uint32_t& member, const ReadContext& context, const std::string& path) {
    detail::readInteger(value, member, context, detail::wholePath(path));
}

void readUint8(const Json& value, uint8_t& member, const ReadContext& context, const std::string& path) {
    detail::readInteger(value, member, context, detail::wholePath(path));
}

void readUint64(const Json& value, uint64_t& member, const ReadContext& context, const std::string& path) {
    detail::readInteger(value, member, context, detail::wholePath(path));
}

void readMember(const Json& v, bool& m, const ReadContext& c, const std::string& p) {
    // No conversion is tried: 1 or "true" is a mismatch, and m keeps the value it had.
    if (v.is_boolean()) m = v.get<bool>();
    else reportTypeMismatch(c, p, "true or false", v);
}

void readMember(const Json& v, std::string& m, const ReadContext& c, const std::string& p) {
    if (v.is_string()) m = v.get_ref<const std::string&>();
    else reportTypeMismatch(c, p, "a string", v);
}

namespace {
void readStrings(const Json& value, std::vector<std::string>& list, const ReadContext& context,
                 const std::string& path, std::string_view word) {
    // Anything but an array leaves the list as it was; past this point its old contents are
    // replaced.
    if (!value.is_array()) return reportTypeMismatch(context, path, "an array", value);
    list.clear();
    list.reserve(value.size());
    std::size_t i = 0;
    for (const Json& element : value) {
        if (element.is_string()) list.push_back(element.get_ref<const std::string&>());
        else {
            reportTypeMismatch(context, indexPath(path, i), word, element);
            // An empty string holds the place of a bad element, so list positions still match JSON
            // indexes: ["a", 5, "b"] becomes "a", "", "b", with the error at [1].
            list.emplace_back();
        }
        ++i;
    }
}
}  // namespace

void readStringList(const Json& value, std::vector<std::string>& list, const ReadContext& context,
                    const std::string& path) {
    readStrings(value, list, context, path, "a string");
}

void readIdMember(const Json& v, std::string& m, const ReadContext& c, const std::string& p) {
    if (v.is_string()) m = v.get_ref<const std::string&>();
    else reportTypeMismatch(c, p, "an id string", v);
}

void readIdMember(const Json& v, std::vector<std::string>& m, const ReadContext& c, const std::string& p) {
    readStrings(v, m, c, p, "an id string");
}

void readIdMember(const Json& v, std::optional<std::string>& m, const ReadContext& c, const std::string& p) {
    // Of the id readers only this one accepts null, which clears the member without an error.
    if (v.is_null()) {
        m.reset();
        return;
    }
    std::string inner;
    // `inner` is a plain string, so this picks the string overload. On a wrong type that overload
    // reports and leaves `inner` empty, and m then holds an empty string rather than nothing.
    readIdMember(v, inner, c, p);
    m = std::move(inner);
}

}  // namespace qm
