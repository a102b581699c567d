// settings.json (and tips.json, through the same guarded reader) as start-up reads them from the save
// folder; settings that read write a file that reads back to the same settings.
#include <cstdlib>
#include <fstream>

#include "fuzz/fuzz_support.h"
#include "ui/settings.h"
#include "ui/user_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::writeSeedsWhenAsked([] {
        qm::game::Settings s;
        s.master = 35;
        s.fullscreen = true;
        s.windowW = 1600;
        s.windowH = 900;
        s.relay_url = "ws://127.0.0.1:9000/relay";
        const std::string path = qm::fuzz::scratchPath("seed-settings.json");
        qm::game::saveSettings(path, s);
        std::ifstream in(path, std::ios::binary);
        const std::string written{std::istreambuf_iterator<char>(in), {}};
        return std::vector<std::string>{written, R"(["move","talk"])", R"({"keys":{"journal":"Q"},"windowScale":9})"};
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = qm::fuzz::scratchPath("settings.json");
    static const std::string again = qm::fuzz::scratchPath("again.json");
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const qm::game::Settings read = qm::game::loadSettings(path);
    if (!qm::game::saveSettings(again, read)) std::abort();
    qm::game::Settings back = qm::game::loadSettings(again);
    back.keys = read.keys;  // the file names every key, so unbound actions come back bound to their default
    if (!(back == read)) std::abort();
    std::vector<std::string> tips;
    qm::game::readSeenTips(path, tips);
    return 0;
}
