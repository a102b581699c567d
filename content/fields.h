// The schema machinery. Every record type is described once by an ordered table of field descriptors
// (JSON key, label, member pointer, rules); reading, the unknown-key check, validation and canonical writing
// are visitors over that one table, so no record hand-writes a pass its table can drive.
//
// A field's kind follows from its member's type; where the type cannot tell (an id and a text are both
// strings) the row says so by being declared with `id(...)` instead of `field(...)`. Member kinds:
//   int32_t, uint32_t (and uint8_t, int64_t, uint64_t for world-state records), bool, std::string (text or id),
//   enumerations with a {value, name} table found through `enumNames(E)`, records with a table found through
//   `fieldTable(const R*)`, std::vector<K>, std::optional<K>, raw Json, and types with their own reader
//   (an overload of `readMember(const Json&, T&, const ReadContext&, const std::string&)` in namespace qm).
#pragma once
#include <array>
#include <bitset>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <type_traits>
#include <vector>

#include "content/diagnostics.h"
#include "content/json_text.h"

namespace qm {

// ---------------------------------------------------------------------------------------------------------
// Reference kinds and rules

enum class RefKind : uint8_t {
    None = 0,
    Tile = 1,
    Object = 2,
    Map = 3,
    Palette = 4,
    PaletteColor = 5,
    Attribute = 6,
    Skill = 7,
    Perk = 8,
    NpcTemplate = 9,
    WorldVar = 10,
    Dialogue = 11,
    Item = 12,
    Quest = 13,
    Faction = 14,
};

// The word validation messages use for a kind; anything outside 1..14 is "reference".
std::string_view refKindWord(RefKind kind);

// Answers whether an id of a reference kind exists (the content database implements it).
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual bool has(RefKind kind, std::string_view id) const = 0;
};

struct FieldRules {
    bool readOnly = false;
    bool required = false;
    std::optional<int64_t> min;
    std::optional<int64_t> max;
    RefKind ref = RefKind::None;
    const char* help = nullptr;
    bool omitWhenDefault = false;

    // Chainable so a table row stays one line: rules().min(1).max(400).omitWhenDefault().
    constexpr FieldRules identity() const { FieldRules r = *this; r.readOnly = true; return r; }
    constexpr FieldRules requiredField() const { FieldRules r = *this; r.required = true; return r; }
    constexpr FieldRules atLeast(int64_t v) const { FieldRules r = *this; r.min = v; return r; }
    constexpr FieldRules atMost(int64_t v) const { FieldRules r = *this; r.max = v; return r; }
    constexpr FieldRules range(int64_t lo, int64_t hi) const { return atLeast(lo).atMost(hi); }
    constexpr FieldRules refTo(RefKind k) const { FieldRules r = *this; r.ref = k; return r; }
    constexpr FieldRules withHelp(const char* text) const { FieldRules r = *this; r.help = text; return r; }
    constexpr FieldRules omitDefault() const { FieldRules r = *this; r.omitWhenDefault = true; return r; }
};

constexpr FieldRules rules() { return {}; }

// ---------------------------------------------------------------------------------------------------------
// Contexts and shared helpers

struct ReadContext {
    Diagnostics* diagnostics = nullptr;
    const std::string* file = nullptr;
};

struct ValidateContext {
    const RefResolver* resolver = nullptr;
    Diagnostics* diagnostics = nullptr;
    const std::string* file = nullptr;
};

std::string keyPath(const std::string& parent, std::string_view key);
std::string indexPath(const std::string& path, std::size_t index);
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

// ---------------------------------------------------------------------------------------------------------
// Enumerations: one constant {value, name} table per enumeration, found by ADL as `enumNames(E{})`.

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// A table is sized from its enumeration (last value + 1) and checked at compile time to hold value i in row
// i with a name, so a value left out, a row out of place or a stray value fails to build instead of naming
// nothing at run time.
template <auto Last>
inline constexpr std::size_t kEnumCount = static_cast<std::size_t>(Last) + 1;

template <class E, std::size_t N>
constexpr bool enumRowsInOrder(const std::array<EnumName<E>, N>& rows) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].value) != i || rows[i].name.empty()) return false;
    return true;
}

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { enumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

template <NamedEnum E>
std::string_view enumName(E value) {
    for (const auto& row : std::span<const EnumName<E>>(enumNames(E{})))
        if (row.value == value) return row.name;
    return {};
}

template <NamedEnum E>
std::optional<E> enumFromName(std::string_view name) {
    for (const auto& row : std::span<const EnumName<E>>(enumNames(E{})))
        if (row.name == name) return row.value;
    return std::nullopt;
}

// The names in table order joined by ", ": the list every refusal of a word shows.
template <NamedEnum E>
std::string enumNameList() {
    std::string out;
    for (const auto& row : std::span<const EnumName<E>>(enumNames(E{}))) {
        if (!out.empty()) out += ", ";
        out += row.name;
    }
    return out;
}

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
// Field descriptors and tables

struct TextKind {};  // a string read as text ("a string")
struct IdKind {};    // a string (or list/optional of strings) read as an id ("an id string")

template <class T, class M, class Kind = TextKind>
struct FieldDesc {
    using Record = T;
    using Member = M;
    using KindTag = Kind;
    std::string_view key;
    std::string_view label;
    M T::*member;
    FieldRules rules;
};

template <class T, class M>
constexpr FieldDesc<T, M, TextKind> field(std::string_view key, std::string_view label, M T::*member,
                                          FieldRules r = {}) {
    return {key, label, member, r};
}

template <class T, class M>
constexpr FieldDesc<T, M, IdKind> id(std::string_view key, std::string_view label, M T::*member,
                                     FieldRules r = {}) {
    return {key, label, member, r};
}

namespace detail {
// One row of a table, tagged by its index so that rows of the same type stay distinct bases.
template <std::size_t I, class F>
struct RowSlot {
    F row;
};
template <class Seq, class... Fs>
struct RowList;
// A plain aggregate in place of std::tuple: tuple's constrained constructors cost far more to compile,
// and every translation unit that includes the schema builds hundreds of these tables.
template <std::size_t... Is, class... Fs>
struct RowList<std::index_sequence<Is...>, Fs...> : RowSlot<Is, Fs>... {
    template <class F>
    constexpr void forEach(F&& f) const {
        (f(static_cast<const RowSlot<Is, Fs>&>(*this).row), ...);
    }
};
template <std::size_t I, class F>
constexpr const F& rowAt(const RowSlot<I, F>& slot) {
    return slot.row;
}
}  // namespace detail

template <class T, class... Fs>
struct FieldTable {
    using Record = T;
    detail::RowList<std::index_sequence_for<Fs...>, Fs...> rows;
    static constexpr std::size_t size = sizeof...(Fs);

    template <class F>
    constexpr void forEach(F&& f) const {
        rows.forEach(f);
    }
};

// The row at index I of a table.
template <std::size_t I, class Table>
constexpr const auto& rowOf(const Table& table) {
    return detail::rowAt<I>(table.rows);
}

template <class T, class... Fs>
constexpr FieldTable<T, Fs...> fields(Fs... rows) {
    static_assert((std::is_same_v<typename Fs::Record, T> && ...), "every row must bind a member of the record");
    return [&]<std::size_t... Is>(std::index_sequence<Is...>) {
        return FieldTable<T, Fs...>{{detail::RowSlot<Is, Fs>{rows}...}};
    }(std::index_sequence_for<Fs...>{});
}

// A record type R opts in by declaring, next to it, `constexpr const auto& fieldTable(const R*)` returning
// its table (found by ADL).
template <class R>
concept HasFieldTable = requires(const R* r) { fieldTable(r).rows; };

template <HasFieldTable R>
constexpr const auto& tableOf() {
    return fieldTable(static_cast<const R*>(nullptr));
}

// The keys of a table in order, so tests can check each table's shape cheaply.
template <class Table>
std::vector<std::string_view> readFieldKeys(const Table& table) {
    std::vector<std::string_view> keys;
    keys.reserve(Table::size);
    table.forEach([&](const auto& row) { keys.push_back(row.key); });
    return keys;
}

// The key check: does any row of the table have exactly this key?
struct KeyCheckVisitor {
    bool* found;
    const std::string_view* key;
    template <class Row>
    void operator()(const Row& row) const {
        if (!*found) *found = row.key == *key;
    }
};

template <class Table>
bool hasKey(const Table& table, std::string_view key) {
    bool found = false;
    table.forEach(KeyCheckVisitor{&found, &key});
    return found;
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

// The writer of one record: `object` is read, `out` (an object the caller made empty) receives the members.
template <class T>
struct WriteVisitor {
    const T& object;
    Json& out;
};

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

// Validation and other passes walk the same rows: `visitFields<R>(f)` calls f(row) in table order.
template <HasFieldTable R, class F>
void visitFields(F&& f) {
    tableOf<R>().forEach(std::forward<F>(f));
}

// ---------------------------------------------------------------------------------------------------------
// Validation: each member gets the check of its kind with its row's rules, in table order, depth first.
// Only errors come from here, and the record is never changed. Paths grow and shrink in one scratch
// string, so a clean walk builds no path at all. Instantiate `validateFields<R>` in one .cpp per document
// (content/validate/); records shared by many documents (conditions, effects, attacks, inventories) have
// a non-template `validateMember` overload there, which overload resolution prefers.

template <class R>
struct ValidateVisitor {
    const R& record;
    const ValidateContext& context;
    const std::string& path;
};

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
    } else if constexpr (std::is_same_v<M, bool> || std::is_enum_v<M> || std::is_same_v<M, Json>) {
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
