// Every path the program holds as text is UTF-8, whatever the system's narrow encoding is; these are the
// only crossings between such a text and a std::filesystem::path.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace qm {

inline std::filesystem::path utf8Path(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// In the system's own separators, for messages and for handing back to the system.
inline std::string utf8Text(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

// With forward slashes on every system, as content and pack names are written.
inline std::string genericUtf8Text(const std::filesystem::path& path) {
    const std::u8string s = path.generic_u8string();
    return std::string(s.begin(), s.end());
}

}  // namespace qm
