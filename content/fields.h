// The schema machinery. Every record type is described once by an ordered table of field descriptors
// (JSON key, label, member pointer, rules); reading, the unknown-key check, validation and canonical writing
// are visitors over that one table, so no record hand-writes a pass its table can drive.
//
// This half holds the table machinery and the enumeration names, and names JSON only forward: a header
// that declares a record includes it. The passes that walk the tables (read, write, validate) are in
// content/field_passes.h, included by the .cpp that instantiates a record's passes.
//
// A field's kind follows from its member's type; where the type cannot tell (an id and a text are both
// strings) the row says so by being declared with `id(...)` instead of `field(...)`. Member kinds:
//   int32_t, uint32_t (and uint8_t, int64_t, uint64_t for world-state records), bool, std::string (text or id),
//   enumerations with a {value, name} table found through `enumNames(E)`, records with a table found through
//   `fieldTable(const R*)`, std::vector<K>, std::optional<K>, raw JSON (`JsonValue`), and types with their own reader
//   (an overload of `readMember(const Json&, T&, const ReadContext&, const std::string&)` in namespace qm).
#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <type_traits>
#include <vector>

#include "content/diagnostics.h"
#include "content/json_fwd.h"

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

// A record type R opts in by declaring `constexpr const auto& fieldTable(const R*)` returning its table
// (found by ADL). The tables of the records of `x.h` stand in `x_fields.h`, so that the many files that
// only name a record do not compile its table; a pass over R sees R's table only where that header is
// included, and fails to build where it is not.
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

// The writer of one record: `object` is read, `out` (an object the caller made empty) receives the members.
template <class T>
struct WriteVisitor {
    const T& object;
    Json& out;
};

// What a record's validator is handed: the record, the context and the record's own path.
template <class R>
struct ValidateVisitor {
    const R& record;
    const ValidateContext& context;
    const std::string& path;
};

// Validation and other passes walk the same rows: `visitFields<R>(f)` calls f(row) in table order.
template <HasFieldTable R, class F>
void visitFields(F&& f) {
    tableOf<R>().forEach(std::forward<F>(f));
}

}  // namespace qm
