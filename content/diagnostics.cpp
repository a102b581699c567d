/*
 * Appends findings to one list in call order; counts, searches and rendered lines are worked out
 * from it on demand.
 */
#include "content/diagnostics.h"

#include <algorithm>

namespace qm {

void Diagnostics::error(std::string file, std::string path, std::string message) {
    entries.push_back({Severity::Error, std::move(file), std::move(path), std::move(message)});
}

void Diagnostics::warning(std::string file, std::string path, std::string message) {
    entries.push_back({Severity::Warning, std::move(file), std::move(path), std::move(message)});
}

std::size_t Diagnostics::errorCount() const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(),
                                                  [](const Diagnostic& d) { return d.severity == Severity::Error; }));
}

// Whatever is not an Error counts as a warning, which holds while Severity has just two values.
std::size_t Diagnostics::warningCount() const { return entries.size() - errorCount(); }

// Case-sensitive search of messages and paths, not file names; an empty text matches once there is
// an entry.
bool Diagnostics::mentions(std::string_view text) const {
    for (const Diagnostic& d : entries) {
        if (d.message.find(text) != std::string::npos || d.path.find(text) != std::string::npos) return true;
    }
    return false;
}

std::string formatDiagnostic(const Diagnostic& d) {
    std::string out = d.severity == Severity::Error ? "error: " : "warning: ";
    // An empty part drops its colon too: "error: a.json: hp: too big" without a path is "error:
    // a.json: too big".
    if (!d.file.empty()) out += d.file + ": ";
    if (!d.path.empty()) out += d.path + ": ";
    out += d.message;
    return out;
}

}  // namespace qm
