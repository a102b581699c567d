// A recorded game's command log; a log that reads writes a text that reads back to the same log.
#include <cstdlib>
#include <variant>

#include "fuzz/fuzz_support.h"
#include "save/command_log.h"
#include "sim/commands.h"

// The filled log covers a move, a join, an interaction and an end of turn. Its end hash is the
// largest 64-bit unsigned value, which a signed or floating-point number would not hold exactly.
// The second seed is a log with default values.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::writeSeedsWhenAsked([] {
        qm::CommandLog log;
        log.contentHash = "0123456789abcdef";
        log.map = "yard";
        log.players = 2;
        log.seed = 11;
        log.record(3, 0, qm::cmd::MovePlayer{{4, 5}});
        log.recordJoin(4);
        log.record(9, 1, qm::cmd::Interact{"gate"});
        log.record(12, 0, qm::cmd::EndTurn{});
        log.endTick = 40;
        log.endHash = 18446744073709551615ULL;
        return std::vector<std::string>{qm::writeCommandLog(log), qm::writeCommandLog(qm::CommandLog{})};
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto read = qm::readCommandLog(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const qm::CommandLog* log = std::get_if<qm::CommandLog>(&read)) {
        auto back = qm::readCommandLog(qm::writeCommandLog(*log));
        const qm::CommandLog* again = std::get_if<qm::CommandLog>(&back);
        // The logs are compared, not the texts, so an input with other spacing or key order still
        // passes. abort is what the fuzzer records as a finding.
        if (!again || !(*again == *log)) std::abort();
    }
    return 0;
}
