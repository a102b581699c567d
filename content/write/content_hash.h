// The content hash: 16 lower-case hexadecimal digits of FNV-1a 64 over the canonical compact JSON of a
// content set. Saves, co-op peers and command logs compare it to know they run on the same content.
#pragma once
#include <string>

namespace qm {

struct ContentDB;

using ContentHash = std::string;

ContentHash computeContentHash(const ContentDB& content);

}  // namespace qm
