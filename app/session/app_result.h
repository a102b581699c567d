// The result of each of the four application callbacks: keep going, or end the program with success or
// failure. The byte values are the session's `quitCode` values.
#pragma once
#include <cstdint>

namespace qm {

enum class AppResult : uint8_t { Continue = 0, Success = 1, Failure = 2 };

}  // namespace qm
