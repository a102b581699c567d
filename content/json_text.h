// All JSON the program reads or writes passes through these three functions. Objects keep insertion order,
// so written JSON follows the field tables and is canonical.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/diagnostics.h"
#include "content/json_fwd.h"

namespace qm {

// Deeper nesting than this is refused: no content needs a tenth of it, and unbounded depth would let a
// crafted file overflow the stack in every recursive pass.
inline constexpr std::size_t kMaxJsonDepth = 512;

std::optional<Json> parseJsonWithDiagnostics(std::string_view text, Diagnostics& diagnostics,
                                             const std::string& file);
std::string dumpPretty(const Json& value);
std::string dumpCompact(const Json& value);

// Appends to `out` what dumpPretty gives (less its final line end), a piece at a time, so a large document
// can be written straight from the records it comes from without first being built as JSON. Depth is the
// nesting level of the value being written; a container opened at some depth is closed at the same one.
class PrettyText {
public:
    explicit PrettyText(std::string& out) : out_(out) {}

    // Before a member of an object opened at `depth`: the separator, the indent and the key. `first` is
    // the container's own flag, true until its first member.
    void key(bool& first, int depth, std::string_view name) {
        item(first, depth);
        quoted(name);
        out_ += ": ";
    }
    // Before an element of an array opened at `depth`.
    void item(bool& first, int depth) {
        out_ += first ? "\n" : ",\n";
        first = false;
        out_.append(2 * static_cast<std::size_t>(depth + 1), ' ');
    }
    // The end of a container opened at `depth` ("{}" or "[]" when nothing was written in it).
    void close(bool first, int depth, char bracket) {
        if (!first) {
            out_ += '\n';
            out_.append(2 * static_cast<std::size_t>(depth), ' ');
        }
        out_ += bracket;
    }
    void open(char bracket) { out_ += bracket; }

    void quoted(std::string_view text);
    void integer(int64_t value);
    void unsignedInteger(uint64_t value);
    void boolean(bool value) { out_ += value ? "true" : "false"; }
    // Any JSON value at that depth.
    void value(const Json& value, int depth);

private:
    std::string& out_;
};

}  // namespace qm
