// What the readers' fuzz harnesses share: the sample adventure, loaded once, and the seed corpus each
// harness writes of itself (QM_FUZZ_SEEDS=<folder>: the harness writes its seeds there and exits, so the
// seeds are made by the same writers the game uses and never go stale).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {
struct ContentDB;
struct World;
}  // namespace qm

namespace qm::fuzz {

// The game's own adventure, loaded from the source tree's game-data once.
const ContentDB& sampleContent();
// A new game of the sample adventure with two players, a few ticks in.
const World& sampleWorld();
// The sample content's hash as the co-op messages carry it.
const std::string& sampleContentHash();

// Call from LLVMFuzzerInitialize: with QM_FUZZ_SEEDS set, writes the seeds there and ends the process.
void writeSeedsWhenAsked(const std::function<std::vector<std::string>()>& seeds);

// A fuzz input as text; `%H` stands for the sample content's hash, which no fuzzer would guess.
std::string inputText(const uint8_t* data, std::size_t size);
// The frames of one input: its text split at NUL bytes, at most `limit` of them.
std::vector<std::string> inputFrames(const std::string& text, std::size_t limit);

// A file in a scratch folder of this process, for the readers that take a path.
std::string scratchPath(std::string_view name);

}  // namespace qm::fuzz
