// Every reader and validator appends what it finds here and carries on, so one pass over a content set
// reports every problem; the caller decides by errorCount() whether the result is usable.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

enum class Severity : int32_t { Warning = 0, Error = 1 };

struct Diagnostic {
    Severity severity = Severity::Error;
    std::string file;
    std::string path;
    std::string message;
};

struct Diagnostics {
    std::vector<Diagnostic> entries;

    void error(std::string file, std::string path, std::string message);
    void warning(std::string file, std::string path, std::string message);
    std::size_t errorCount() const;
    std::size_t warningCount() const;
    bool mentions(std::string_view text) const;

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    const Diagnostic& operator[](std::size_t i) const { return entries[i]; }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
};

std::string formatDiagnostic(const Diagnostic& d);

}  // namespace qm
