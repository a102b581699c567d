// The passes over the field tables of content/fields.h: reading with the unknown-key check, canonical
// writing and validation. Only the .cpp files that instantiate a record's passes (its schema, writer and
// validator files) and the generic readers include this half; headers that only name records do not.
#pragma once
#include <bitset>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "content/fields.h"
#include "content/json_text.h"

namespace qm {

// nlohmann's type word: "null", "object", "array", "string", "boolean", "number", "binary", "discarded".
const char* jsonTypeWord(const Json& value);
void reportTypeMismatch(const ReadContext& context, const std::string& path, std::string_view expected,
                        const Json& value);
void readInt(const Json& value, int32_t& member, const ReadContext& context, const std::string& path);
void readUint(const Json& value, uint32_t& member, const ReadContext& context, const std::string& path);
// The same for player slots (0..255) and for ticks and stream words (the whole unsigned 64-bit range).
void readUint8(const Json& value, uint8_t& member, const ReadContext& context, const std::string& path);
void readUint64(const Json& value, uint64_t& member, const ReadContext& context, const std::string& path);
void readStringList(const Json& value, std::vector<std::string>& list, const ReadContext& context,
                    const std::string& path);

namespace detail {
// Builds the path only when a diagnostic needs it: most fields read cleanly and paths are the main cost.
struct LazyPath {
    const std::string* parent = nullptr;
    std::string_view key;
    const std::string* whole = nullptr;
    std::string get() const { return whole ? *whole : keyPath(*parent, key); }
};
inline LazyPath wholePath(const std::string& p) { return LazyPath{nullptr, {}, &p}; }

void mismatch(const ReadContext& ctx, const LazyPath& path, std::string_view expected, const Json& value);
void outOfRange(const ReadContext& ctx, const LazyPath& path, const Json& value);
void unknownEnumValue(const ReadContext& ctx, const LazyPath& path, const std::string& text,
                      const std::string& allowed);

template <class I>
void readInteger(const Json& v, I& member, const ReadContext& ctx, const LazyPath& path) {
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return outOfRange(ctx, path, v);
        member = static_cast<I>(u);
    } else if (v.is_number_integer()) {
        const int64_t s = v.get<int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (s < 0) return outOfRange(ctx, path, v);
            if (static_cast<uint64_t>(s) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
                return outOfRange(ctx, path, v);
        } else {
            if (s < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                s > static_cast<int64_t>(std::numeric_limits<I>::max()))
                return outOfRange(ctx, path, v);
        }
        member = static_cast<I>(s);
    } else {
        mismatch(ctx, path, "an integer", v);
    }
}
}  // namespace detail

namespace detail {
template <NamedEnum E>
void readEnum(const Json& v, E& member, const ReadContext& ctx, const LazyPath& path) {
    if (!v.is_string()) return mismatch(ctx, path, "a string", v);
    const auto& text = v.get_ref<const std::string&>();
    if (auto e = enumFromName<E>(text)) {
        member = *e;
        return;
    }
    unknownEnumValue(ctx, path, text, enumNameList<E>());
}
}  // namespace detail

template <NamedEnum E>
void readEnum(const Json& value, E& member, const ReadContext& context, const std::string& path) {
    detail::readEnum(value, member, context, detail::wholePath(path));
}
// ---------------------------------------------------------------------------------------------------------
// Reading

template <class M>
inline constexpr bool kIsVector = false;
template <class E>
inline constexpr bool kIsVector<std::vector<E>> = true;
template <class M>
inline constexpr bool kIsOptional = false;
template <class E>
inline constexpr bool kIsOptional<std::optional<E>> = true;

template <HasFieldTable R>
void readRecord(const Json& value, R& record, const ReadContext& context, const std::string& path);

// Generic member readers. Types with a reader of their own (conditions, effects, inventories...) declare a
// non-template `readMember` overload in namespace qm, which overload resolution prefers.
inline void readMember(const Json& v, int32_t& m, const ReadContext& c, const std::string& p) { readInt(v, m, c, p); }
inline void readMember(const Json& v, uint32_t& m, const ReadContext& c, const std::string& p) { readUint(v, m, c, p); }
inline void readMember(const Json& v, uint8_t& m, const ReadContext& c, const std::string& p) { readUint8(v, m, c, p); }
inline void readMember(const Json& v, int64_t& m, const ReadContext& c, const std::string& p) {
    detail::readInteger(v, m, c, detail::wholePath(p));
}
inline void readMember(const Json& v, uint64_t& m, const ReadContext& c, const std::string& p) {
    readUint64(v, m, c, p);
}
void readMember(const Json& v, bool& m, const ReadContext& c, const std::string& p);
void readMember(const Json& v, std::string& m, const ReadContext& c, const std::string& p);
inline void readMember(const Json& v, Json& m, const ReadContext&, const std::string&) { m = v; }
inline void readMember(const Json& v, JsonValue& m, const ReadContext&, const std::string&) { m = JsonValue(v); }
template <NamedEnum E>
void readMember(const Json& v, E& m, const ReadContext& c, const std::string& p) {
    detail::readEnum(v, m, c, detail::wholePath(p));
}
template <HasFieldTable R>
void readMember(const Json& v, R& m, const ReadContext& c, const std::string& p) {
    readRecord(v, m, c, p);
}
template <class E>
void readMember(const Json& v, std::vector<E>& list, const ReadContext& c, const std::string& p);
template <class E>
void readMember(const Json& v, std::optional<E>& opt, const ReadContext& c, const std::string& p);

void readIdMember(const Json& v, std::string& m, const ReadContext& c, const std::string& p);
void readIdMember(const Json& v, std::vector<std::string>& m, const ReadContext& c, const std::string& p);
void readIdMember(const Json& v, std::optional<std::string>& m, const ReadContext& c, const std::string& p);

template <class E>
void readMember(const Json& v, std::vector<E>& list, const ReadContext& c, const std::string& p) {
    if (!v.is_array()) return reportTypeMismatch(c, p, "an array", v);
    list.clear();
    list.reserve(v.size());
    std::size_t i = 0;
    for (const Json& element : v) {
        E item{};
        readMember(element, item, c, indexPath(p, i++));
        list.push_back(std::move(item));
    }
}

template <class E>
void readMember(const Json& v, std::optional<E>& opt, const ReadContext& c, const std::string& p) {
    if (v.is_null()) {
        opt.reset();
        return;
    }
    E inner{};
    readMember(v, inner, c, p);
    opt = std::move(inner);
}

namespace detail {
// Scalars take the lazy path so that a clean read allocates nothing.
template <class M>
void readFieldValue(const Json& v, M& m, const ReadContext& c, const LazyPath& path, TextKind) {
    if constexpr (std::is_same_v<M, int32_t> || std::is_same_v<M, uint32_t> || std::is_same_v<M, uint8_t> ||
                  std::is_same_v<M, int64_t> || std::is_same_v<M, uint64_t>) {
        readInteger(v, m, c, path);
    } else if constexpr (std::is_same_v<M, bool>) {
        if (v.is_boolean()) m = v.get<bool>();
        else mismatch(c, path, "true or false", v);
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (v.is_string()) m = v.get_ref<const std::string&>();
        else mismatch(c, path, "a string", v);
    } else if constexpr (NamedEnum<M>) {
        readEnum(v, m, c, path);
    } else {
        readMember(v, m, c, path.get());
    }
}
template <class M>
void readFieldValue(const Json& v, M& m, const ReadContext& c, const LazyPath& path, IdKind) {
    if constexpr (std::is_same_v<M, std::string>) {
        if (v.is_string()) m = v.get_ref<const std::string&>();
        else mismatch(c, path, "an id string", v);
    } else {
        readIdMember(v, m, c, path.get());
    }
}
}  // namespace detail

// The object reader every record type shares: the read pass in table order, then the object's own stray
// keys in document order.
template <HasFieldTable R>
void readRecord(const Json& value, R& record, const ReadContext& context, const std::string& path) {
    if (!value.is_object()) return reportTypeMismatch(context, path, "an object", value);
    const auto& object = value.template get_ref<const Json::object_t&>();
    const std::size_t n = object.size();
    // Which of the object's keys a row consumed: those need no key check afterwards. Documents usually
    // follow table order, so each search starts just past the previous hit.
    constexpr std::size_t kInline = 256;
    std::bitset<kInline> usedInline;
    std::vector<bool> usedHeap;
    if (n > kInline) usedHeap.assign(n, false);
    auto markUsed = [&](std::size_t i) {
        if (n > kInline) usedHeap[i] = true;
        else usedInline.set(i);
    };
    auto isUsed = [&](std::size_t i) { return n > kInline ? static_cast<bool>(usedHeap[i]) : usedInline.test(i); };
    std::size_t cursor = 0;
    tableOf<R>().forEach([&](const auto& row) {
        if (n == 0) return;
        for (std::size_t step = 0; step < n; ++step) {
            std::size_t i = cursor + step;
            if (i >= n) i -= n;
            const auto& entry = object.begin()[static_cast<std::ptrdiff_t>(i)];
            if (std::string_view(entry.first) == row.key) {
                markUsed(i);
                cursor = i + 1 == n ? 0 : i + 1;
                using Row = std::decay_t<decltype(row)>;
                detail::readFieldValue(entry.second, record.*(row.member), context,
                                       detail::LazyPath{&path, row.key, nullptr}, typename Row::KindTag{});
                return;
            }
        }
    });
    std::size_t i = 0;
    for (const auto& entry : object) {
        if (!isUsed(i) && !hasKey(tableOf<R>(), entry.first)) {
            context.diagnostics->warning(*context.file, keyPath(path, entry.first), "unknown key, ignored (typo?)");
        }
        ++i;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Writing: the write pass over the same tables. Members go under their keys in table order; a member whose
// row carries omitWhenDefault and equals the same member of its record type's default instance is left
// out, and an empty optional is always left out. The output is canonical (hashed and compared between
// machines), so nothing here may depend on anything but the record's values.

// One immutable default-built record per type: every omit test compares with it.
template <class T>
const T& defaultInstance() {
    static const T instance{};
    return instance;
}


template <HasFieldTable R>
void writeFields(const WriteVisitor<R>& visitor);
template <HasFieldTable R>
Json writeRecord(const R& record);

namespace detail {
// Appends without the key search of ordered_json's operator[]: a table's keys are distinct and the writer
// starts from an empty object, so every key is new.
inline void appendMember(Json::object_t& out, std::string_view key, Json&& value) {
    out.emplace_back(std::string(key), std::move(value));
}
}  // namespace detail

// The JSON form of each member kind. Types whose write pass is compiled once elsewhere (conditions,
// effects, attacks, inventories...) declare a non-template `writeMember` next to their reader, which
// overload resolution prefers.
inline Json writeMember(int32_t v) { return Json(static_cast<int64_t>(v)); }
inline Json writeMember(int64_t v) { return Json(v); }
inline Json writeMember(uint8_t v) { return Json(static_cast<uint64_t>(v)); }
inline Json writeMember(uint32_t v) { return Json(static_cast<uint64_t>(v)); }
inline Json writeMember(uint64_t v) { return Json(v); }
inline Json writeMember(bool v) { return Json(v); }
inline Json writeMember(const std::string& v) { return Json(v); }
inline Json writeMember(const Json& v) { return v; }
inline Json writeMember(const JsonValue& v) { return v.get(); }
// A value with no row in the name table writes "".
template <NamedEnum E>
Json writeMember(E v) {
    const std::span<const EnumName<E>> names(enumNames(E{}));
    const auto index = static_cast<std::size_t>(v);
    if (index < names.size() && names[index].value == v) return Json(std::string(names[index].name));
    return Json(std::string(enumName(v)));
}
template <HasFieldTable R>
Json writeMember(const R& v) {
    return writeRecord(v);
}
// Every element is written, also one equal to its default.
template <class E>
Json writeMember(const std::vector<E>& list) {
    Json out = Json::array();
    auto& array = out.get_ref<Json::array_t&>();
    array.reserve(list.size());
    for (const auto& e : list) array.push_back(writeMember(e));
    return out;
}
// Only reached for a present value: the member step leaves an empty optional out.
template <class E>
Json writeMember(const std::optional<E>& opt) {
    return opt ? writeMember(*opt) : Json::object();
}

// The member step for every row of R's table, in table order.
template <HasFieldTable R>
void writeFields(const WriteVisitor<R>& visitor) {
    const R& defaults = defaultInstance<R>();
    // Room for every row up front: growing a vector of pairs with const keys copies every key it holds.
    auto& members = visitor.out.template get_ref<Json::object_t&>();
    members.reserve(members.size() + std::remove_cvref_t<decltype(tableOf<R>())>::size);
    tableOf<R>().forEach([&](const auto& row) {
        const auto& value = visitor.object.*(row.member);
        using M = std::decay_t<decltype(value)>;
        static_assert(std::equality_comparable<M>, "a written member needs an equality for its omit test");
        if (row.rules.omitWhenDefault && value == defaults.*(row.member)) return;
        if constexpr (kIsOptional<M>) {
            if (!value) return;
        }
        detail::appendMember(members, row.key, writeMember(value));
    });
}

// The value writer every record shares: a fresh object filled by the write pass.
template <HasFieldTable R>
Json writeRecord(const R& record) {
    Json out = Json::object();
    writeFields(WriteVisitor<R>{record, out});
    return out;
}

// The same write pass straight to text: what dumpPretty gives for writeRecord's object, without the object.
// Large documents (a save of a long game) are written this way; building them first as JSON and then
// taking them apart again costs more than the writing.
template <HasFieldTable R>
void writeFieldsText(const R& record, PrettyText& text, int depth);

inline void writeMemberText(int32_t v, PrettyText& text, int) { text.integer(v); }
inline void writeMemberText(int64_t v, PrettyText& text, int) { text.integer(v); }
inline void writeMemberText(uint8_t v, PrettyText& text, int) { text.unsignedInteger(v); }
inline void writeMemberText(uint32_t v, PrettyText& text, int) { text.unsignedInteger(v); }
inline void writeMemberText(uint64_t v, PrettyText& text, int) { text.unsignedInteger(v); }
inline void writeMemberText(bool v, PrettyText& text, int) { text.boolean(v); }
inline void writeMemberText(const std::string& v, PrettyText& text, int) { text.quoted(v); }
inline void writeMemberText(const Json& v, PrettyText& text, int depth) { text.value(v, depth); }
inline void writeMemberText(const JsonValue& v, PrettyText& text, int depth) { text.value(v.get(), depth); }
template <NamedEnum E>
void writeMemberText(E v, PrettyText& text, int) {
    const std::span<const EnumName<E>> names(enumNames(E{}));
    const auto index = static_cast<std::size_t>(v);
    if (index < names.size() && names[index].value == v) return text.quoted(names[index].name);
    text.quoted(enumName(v));
}
template <HasFieldTable R>
void writeMemberText(const R& v, PrettyText& text, int depth) {
    writeFieldsText(v, text, depth);
}
// A record whose table this file can't see is written through its JSON form, compiled elsewhere.
template <class M>
    requires(std::is_class_v<M> && !HasFieldTable<M>) && requires(const M& m) { Json(writeMember(m)); }
void writeMemberText(const M& v, PrettyText& text, int depth) {
    text.value(writeMember(v), depth);
}
template <class E>
void writeMemberText(const std::vector<E>& list, PrettyText& text, int depth) {
    text.open('[');
    bool first = true;
    for (const auto& e : list) {
        text.item(first, depth);
        writeMemberText(e, text, depth + 1);
    }
    text.close(first, depth, ']');
}
template <class E>
void writeMemberText(const std::optional<E>& opt, PrettyText& text, int depth) {
    if (opt) return writeMemberText(*opt, text, depth);
    text.open('{');
    text.close(true, depth, '}');
}

template <HasFieldTable R>
void writeFieldsText(const R& record, PrettyText& text, int depth) {
    const R& defaults = defaultInstance<R>();
    text.open('{');
    bool first = true;
    tableOf<R>().forEach([&](const auto& row) {
        const auto& value = record.*(row.member);
        using M = std::decay_t<decltype(value)>;
        if (row.rules.omitWhenDefault && value == defaults.*(row.member)) return;
        if constexpr (kIsOptional<M>) {
            if (!value) return;
        }
        text.key(first, depth, row.key);
        writeMemberText(value, text, depth + 1);
    });
    text.close(first, depth, '}');
}

// ---------------------------------------------------------------------------------------------------------
// Validation: each member gets the check of its kind with its row's rules, in table order, depth first.
// Only errors come from here, and the record is never changed. Paths grow and shrink in one scratch
// string, so a clean walk builds no path at all. Instantiate `validateFields<R>` in one .cpp per document
// (content/validate/); records shared by many documents (conditions, effects, attacks, inventories) have
// a non-template `validateMember` overload there, which overload resolution prefers.


void checkIntRange(int64_t value, const FieldRules& rules, const ValidateContext& context, const std::string& path);
void checkOptionalIntRange(const std::optional<int32_t>& value, const FieldRules& rules,
                           const ValidateContext& context, const std::string& path);
void checkRequiredText(const std::string& text, const FieldRules& rules, const ValidateContext& context,
                       const std::string& path);
void checkId(std::string_view id, const FieldRules& rules, const ValidateContext& context, const std::string& path);
void checkIntList(const std::vector<int32_t>& list, const FieldRules& rules, const ValidateContext& context,
                  const std::string& path);
void checkIdList(const std::vector<std::string>& list, const FieldRules& rules, const ValidateContext& context,
                 const std::string& path);
void checkTextList(const std::vector<std::string>& list, const FieldRules& rules, const ValidateContext& context,
                   const std::string& path);
// Lower-case letter first, then lower-case letters, digits, '_' and '.'.
bool isValidId(std::string_view id);
void reportMissing(const ValidateContext& context, const std::string& path);    // "required field is missing"
void reportEmptyList(const ValidateContext& context, const std::string& path);  // "must not be empty"

namespace detail {
// Appends "<.>key" or "[index]" to the scratch path for as long as it lives.
class PathScope {
public:
    PathScope(std::string& path, std::string_view key) : path_(path), size_(path.size()) {
        if (!path.empty()) path.push_back('.');
        path.append(key);
    }
    PathScope(std::string& path, std::size_t index);
    ~PathScope() { path_.resize(size_); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    std::string& path_;
    std::size_t size_;
};

template <class M>
inline constexpr bool kIsInteger = std::is_integral_v<M> && !std::is_same_v<M, bool>;

template <class M>
int64_t asSigned(M v) {
    if constexpr (std::is_same_v<M, uint64_t>) {
        return v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                              : static_cast<int64_t>(v);
    } else {
        return static_cast<int64_t>(v);
    }
}

template <class M, class Kind>
void validateValue(const M& m, const FieldRules& r, const ValidateContext& c, std::string& p, Kind kind);
}  // namespace detail

template <HasFieldTable R>
void validateFields(const R& record, const ValidateContext& context, std::string& path);

// A nested record by value: its own walk at its own path.
template <HasFieldTable R>
void validateMember(const R& record, const FieldRules&, const ValidateContext& context, std::string& path) {
    validateFields(record, context, path);
}

namespace detail {
template <class M, class Kind>
void validateValue(const M& m, const FieldRules& r, const ValidateContext& c, std::string& p, Kind kind) {
    if constexpr (kIsInteger<M>) {
        checkIntRange(asSigned(m), r, c, p);
    } else if constexpr (std::is_same_v<M, bool> || std::is_enum_v<M> || std::is_same_v<M, Json> ||
                         std::is_same_v<M, JsonValue>) {
        // Flags, enumerations and raw JSON were settled by the reader.
    } else if constexpr (std::is_same_v<M, std::string>) {
        if constexpr (std::is_same_v<Kind, IdKind>) checkId(m, r, c, p);
        else checkRequiredText(m, r, c, p);
    } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
        if constexpr (std::is_same_v<Kind, IdKind>) checkIdList(m, r, c, p);
        else checkTextList(m, r, c, p);
    } else if constexpr (std::is_same_v<M, std::optional<int32_t>>) {
        checkOptionalIntRange(m, r, c, p);
    } else if constexpr (kIsOptional<M>) {
        if (m) validateValue(*m, r, c, p, kind);
        else if (r.required) reportMissing(c, p);
    } else if constexpr (kIsVector<M>) {
        if (r.required && m.empty()) return reportEmptyList(c, p);
        for (std::size_t i = 0; i < m.size(); ++i) {
            PathScope at(p, i);
            validateValue(m[i], r, c, p, kind);
        }
    } else {
        static_assert(HasFieldTable<M>, "a member kind without a validation rule");
        validateMember(m, r, c, p);
    }
}
}  // namespace detail

template <HasFieldTable R>
void validateFields(const R& record, const ValidateContext& context, std::string& path) {
    tableOf<R>().forEach([&](const auto& row) {
        using Row = std::decay_t<decltype(row)>;
        detail::PathScope at(path, row.key);
        detail::validateValue(record.*(row.member), row.rules, context, path, typename Row::KindTag{});
    });
}

// The root walk of a whole document: its members' paths start at the top level.
template <HasFieldTable R>
void validateDocument(const R& record, const ValidateContext& context) {
    std::string path;
    validateFields(record, context, path);
}

}  // namespace qm
