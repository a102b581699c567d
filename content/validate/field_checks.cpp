// The member checks every field walk ends in. Each appends at most what its kind can find and returns.
#include <charconv>

#include "content/field_passes.h"
#include "content/fields.h"

namespace qm {

namespace detail {
// Appends an index such as [12] to the shared path in place. size_ records the length before the
// suffix, which is the point the path has to be cut back to before the next element.
PathScope::PathScope(std::string& path, std::size_t index) : path_(path), size_(path.size()) {
    char digits[24];
    // A 64-bit index has at most 20 digits, so the 24-byte buffer cannot run out and the error
    // code of to_chars is not needed.
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    path.push_back('[');
    path.append(digits, end);
    path.push_back(']');
}
}  // namespace detail

namespace {
// Dereferences both diagnostics and file, so every context must carry them; only the resolver may
// be null.
void error(const ValidateContext& c, const std::string& path, std::string message) {
    c.diagnostics->error(*c.file, path, std::move(message));
}
}  // namespace

// The first character must be a letter, later ones may also be digits, '_' or '.': "door_2.left"
// passes, while "2door", "Door" and "" fail. Plain range comparisons keep the answer independent
// of the locale.
bool isValidId(std::string_view id) {
    if (id.empty() || id[0] < 'a' || id[0] > 'z') return false;
    for (char ch : id.substr(1)) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '.';
        if (!ok) return false;
    }
    return true;
}

void reportMissing(const ValidateContext& context, const std::string& path) {
    error(context, path, "required field is missing");
}

void reportEmptyList(const ValidateContext& context, const std::string& path) {
    error(context, path, "must not be empty");
}

// Both bounds are inclusive and each is optional. With min 1 and max 10, the values 1 and 10 pass,
// 0 gets the first message and 11 the second.
void checkIntRange(int64_t value, const FieldRules& rules, const ValidateContext& context, const std::string& path) {
    if (rules.min && value < *rules.min) error(context, path, "must be at least " + std::to_string(*rules.min));
    if (rules.max && value > *rules.max) error(context, path, "must be at most " + std::to_string(*rules.max));
}

// An absent value is an error only when the field is required; a present one is held to the range
// either way.
void checkOptionalIntRange(const std::optional<int32_t>& value, const FieldRules& rules,
                           const ValidateContext& context, const std::string& path) {
    if (value) checkIntRange(*value, rules, context, path);
    else if (rules.required) reportMissing(context, path);
}

void checkRequiredText(const std::string& text, const FieldRules& rules, const ValidateContext& context,
                       const std::string& path) {
    if (rules.required && text.empty()) error(context, path, "required field is empty");
}

// Tests emptiness, then form, then existence, and stops at the first failure, so one id yields at
// most one message.
void checkId(std::string_view id, const FieldRules& rules, const ValidateContext& context, const std::string& path) {
    if (id.empty()) {
        // An empty id that is not required names nothing.
        if (rules.required) error(context, path, "required id is empty");
        return;
    }
    if (!isValidId(id)) {
        error(context, path, "'" + std::string(id) + "' is not a valid id (lowercase a-z, 0-9, '_' and '.')");
        return;
    }
    // Without a resolver the id is checked for form alone.
    if (rules.ref == RefKind::None || !context.resolver) return;
    if (!context.resolver->has(rules.ref, id))
        error(context, path, "unknown " + std::string(refKindWord(rules.ref)) + " '" + std::string(id) + "'");
}

// The rules serve both the list and its elements: required refuses an empty list, while min and
// max apply to each number.
void checkIntList(const std::vector<int32_t>& list, const FieldRules& rules, const ValidateContext& context,
                  const std::string& path) {
    if (rules.required && list.empty()) return reportEmptyList(context, path);
    // The path comes in as const, so the index suffixes are written to one copy that all elements
    // share.
    std::string at = path;
    for (std::size_t i = 0; i < list.size(); ++i) {
        detail::PathScope scope(at, i);
        checkIntRange(list[i], rules, context, at);
    }
}

// Required counts twice here: it refuses an empty list and, through checkId, an empty element. In
// an optional list an empty element passes.
void checkIdList(const std::vector<std::string>& list, const FieldRules& rules, const ValidateContext& context,
                 const std::string& path) {
    if (rules.required && list.empty()) return reportEmptyList(context, path);
    std::string at = path;
    for (std::size_t i = 0; i < list.size(); ++i) {
        detail::PathScope scope(at, i);
        checkId(list[i], rules, context, at);
    }
}

void checkTextList(const std::vector<std::string>& list, const FieldRules& rules, const ValidateContext& context,
                   const std::string& path) {
    if (rules.required && list.empty()) return reportEmptyList(context, path);
    if (!rules.required) return;  // only a required list can hold a failing element
    std::string at = path;
    for (std::size_t i = 0; i < list.size(); ++i) {
        detail::PathScope scope(at, i);
        // An error names the element, not the list: a blank second text is reported at index 1.
        checkRequiredText(list[i], rules, context, at);
    }
}

}  // namespace qm
