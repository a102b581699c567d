// One command as JSON, as a co-op message and a command log carry it; a command that reads writes JSON that
// reads back to the same command.
#include <cstdlib>

#include "content/diagnostics.h"
#include "content/json_text.h"
#include "fuzz/fuzz_support.h"
#include "save/command_json.h"
#include "sim/commands.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::writeSeedsWhenAsked([] {
        std::vector<std::string> seeds;
        const qm::Command commands[] = {qm::cmd::MovePlayer{{3, -4}}, qm::cmd::Interact{"gate"},
                                        qm::cmd::Attack{7, "head"}, qm::cmd::EndTurn{}, qm::cmd::ChooseOption{2},
                                        qm::cmd::TakeItem{}, qm::cmd::ShipOrder{}, qm::cmd::TableOrder{}};
        for (const qm::Command& c : commands) seeds.push_back(qm::dumpCompact(qm::commandToJson(c)));
        return seeds;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qm::Diagnostics ignored;
    const std::optional<qm::Json> json =
        qm::parseJsonWithDiagnostics(std::string_view(reinterpret_cast<const char*>(data), size), ignored, "fuzz");
    if (!json) return 0;
    if (const std::optional<qm::Command> command = qm::commandFromJson(*json)) {
        const std::optional<qm::Command> back = qm::commandFromJson(qm::commandToJson(*command));
        if (!back || !(*back == *command)) std::abort();
    }
    return 0;
}
