#include "content/json_text.h"

#include <algorithm>
#include <charconv>

namespace qm {

JsonValue::JsonValue() noexcept = default;
JsonValue::JsonValue(const Json& value) : value_(std::make_unique<Json>(value)) {}
JsonValue::JsonValue(const JsonValue& other) : value_(other.value_ ? std::make_unique<Json>(*other.value_) : nullptr) {}
JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<Json>(*other.value_) : nullptr;
    return *this;
}
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;
JsonValue::~JsonValue() = default;

const Json& JsonValue::get() const {
    static const Json empty = Json::object();
    return value_ ? *value_ : empty;
}

Json& JsonValue::edit() {
    if (!value_) value_ = std::make_unique<Json>(Json::object());
    return *value_;
}

bool JsonValue::operator==(const JsonValue& other) const { return get() == other.get(); }

namespace {

class ErrorLocator : public nlohmann::json_sax<Json> {
public:
    std::size_t position = 0;
    std::string lastToken;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t pos, const std::string& token, const nlohmann::detail::exception&) override {
        position = pos;
        lastToken = token;
        return false;
    }
};

// Measures nesting without building anything, so the depth limit is checked before the recursive
// DOM parse and destruction can run away on hostile input.
class DepthProbe : public nlohmann::json_sax<Json> {
public:
    std::size_t depth = 0;
    bool tooDeep = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { --depth; return true; }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { --depth; return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool enter() {
        if (++depth > kMaxJsonDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    }
};

// Cheap upper bound on nesting: counts brackets outside strings. Only when it exceeds the limit is
// the exact SAX probe run, so ordinary documents pay one linear scan.
std::size_t bracketDepthBound(std::string_view text) {
    std::size_t depth = 0, best = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            best = std::max(best, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return best;
}

// The parser keeps appending to its token text until the next string, number or literal starts, so after
// a complete token it hands over that token plus the structural characters read since. Keep only the
// token that actually failed: the partial string/number/literal itself, or the last character read.
std::string failingToken(const std::string& t) {
    if (t.empty()) return t;
    std::size_t i = 0;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (t[0] == '"') {
        i = 1;
        while (i < t.size() && t[i] != '"') i += t[i] == '\\' ? 2 : 1;
        if (i >= t.size()) return t;
        ++i;
    } else if (isDigit(t[0]) || t[0] == '-') {
        while (i < t.size() && (isDigit(t[i]) || t[i] == '.' || t[i] == 'e' || t[i] == 'E' || t[i] == '+' || t[i] == '-')) ++i;
    } else if (isAlpha(t[0])) {
        while (i < t.size() && isAlpha(t[i])) ++i;
    }
    if (i >= t.size()) return t;
    // What follows the last complete token is whitespace and punctuation; the parser escapes control
    // characters as "<U+XXXX>". Trailing whitespace means the input ended: there is no token.
    if (t.size() >= 8 && t.back() == '>' && t[t.size() - 8] == '<') return {};
    const char last = t.back();
    if (last == ' ' || last == '\t' || last == '\n' || last == '\r') return {};
    return std::string(1, last);
}

}  // namespace

std::optional<Json> parseJsonWithDiagnostics(std::string_view text, Diagnostics& diagnostics,
                                             const std::string& file) {
    if (bracketDepthBound(text) > kMaxJsonDepth) {
        DepthProbe probe;
        Json::sax_parse(text.begin(), text.end(), &probe, nlohmann::detail::input_format_t::json, true, false);
        if (probe.tooDeep) {
            diagnostics.error(file, "", "invalid JSON (nested too deeply)");
            return std::nullopt;
        }
    }
    Json value = Json::parse(text.begin(), text.end(), nullptr, false, false);
    if (!value.is_discarded()) return value;

    ErrorLocator locator;
    Json::sax_parse(text.begin(), text.end(), &locator, nlohmann::detail::input_format_t::json, true, false);
    std::string message = "invalid JSON (syntax error)";
    if (locator.position != 0) {
        const std::size_t k = std::min(locator.position - 1, text.size());
        std::size_t line = 1, lastNewline = std::string_view::npos;
        for (std::size_t i = 0; i < k; ++i) {
            if (text[i] == '\n') {
                ++line;
                lastNewline = i;
            }
        }
        const std::size_t column = lastNewline == std::string_view::npos ? k + 1 : k - lastNewline;
        message += " at line " + std::to_string(line) + ", column " + std::to_string(column);
        const std::string token = failingToken(locator.lastToken);
        if (!token.empty() && token.size() <= 40) {
            message += " near '" + token + "'";
        }
    }
    diagnostics.error(file, "", std::move(message));
    return std::nullopt;
}

std::string dumpPretty(const Json& value) {
    return value.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string dumpCompact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void PrettyText::quoted(std::string_view text) {
    // Printable ASCII other than the quote and the backslash is written as it stands; anything else (an
    // escape, a multi-byte or a broken UTF-8 sequence) is left to the library, whose rules those are.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
    if (!plain) {
        out_ += dumpCompact(Json(std::string(text)));
        return;
    }
    out_ += '"';
    out_ += text;
    out_ += '"';
}

void PrettyText::integer(int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end);
}

void PrettyText::unsignedInteger(uint64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end);
}

void PrettyText::value(const Json& v, int depth) {
    switch (v.type()) {
        case Json::value_t::object: {
            open('{');
            bool first = true;
            for (const auto& [name, member] : v.get_ref<const Json::object_t&>()) {
                key(first, depth, name);
                value(member, depth + 1);
            }
            close(first, depth, '}');
            return;
        }
        case Json::value_t::array: {
            open('[');
            bool first = true;
            for (const Json& element : v) {
                item(first, depth);
                value(element, depth + 1);
            }
            close(first, depth, ']');
            return;
        }
        case Json::value_t::string:
            quoted(v.get_ref<const std::string&>());
            return;
        case Json::value_t::boolean:
            boolean(v.get<bool>());
            return;
        case Json::value_t::number_integer:
            integer(v.get<int64_t>());
            return;
        case Json::value_t::number_unsigned:
            unsignedInteger(v.get<uint64_t>());
            return;
        case Json::value_t::null:
            out_ += "null";
            return;
        default:  // floating point, in the library's own spelling (no binary value comes from text or records)
            out_ += dumpCompact(v);
            return;
    }
}

}  // namespace qm
