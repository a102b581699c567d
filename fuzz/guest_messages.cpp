// Frames from the host as a guest's game thread takes them: a welcome, states, steps, votes, chat, refusals.
// The input's frames are split at NUL bytes; `%H` is the content hash. A guest that got in takes the same
// world again as a welcome, plays on from it (orders of every screen and a few ticks) and takes the played
// world again as a state: a world the guest accepted, or made by playing one, is never one it refuses.
#include <cstdlib>

#include "content/content_db.h"
#include "fuzz/fuzz_support.h"
#include "net/lockstep.h"
#include "net/messages.h"
#include "net/session.h"
#include "sim/world.h"
#include "tests/save/rich_game.h"

namespace {

std::string joinedFrames(const std::vector<std::string>& frames) {
    std::string out;
    for (const std::string& f : frames) {
        if (!out.empty()) out += '\0';
        out += f;
    }
    return out;
}

// The step frame the sample host sends after one of its own commands.
std::string sampleStep() {
    qm::World world = qm::fuzz::sampleWorld();
    qm::net::HostSession host;
    host.pending.push_back({0, qm::cmd::MovePlayer{{2, 2}}});
    return qm::net::hostStep(host, world, qm::fuzz::sampleContent()).frame;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::writeSeedsWhenAsked([] {
        const qm::World& world = qm::fuzz::sampleWorld();
        return std::vector<std::string>{
            joinedFrames({qm::net::welcomeMessage(1, world), sampleStep(), qm::net::chatMessage(0, "hello"),
                          qm::net::voteMessage({0, "start", 1})}),
            joinedFrames({qm::net::welcomeMessage(1, world), qm::net::stateMessage(world)}),
            joinedFrames({R"({"type":"refused","reason":"the game is full"})"}),
            joinedFrames({qm::net::welcomeMessage(1, world), R"({"type":"rejected","reason":"not your turn"})"}),
            joinedFrames({qm::net::welcomeMessage(1, qm::test::richGame(qm::fuzz::sampleContent(), false)),
                          sampleStep()}),
            joinedFrames({qm::net::welcomeMessage(1, world),
                          qm::net::stateMessage(qm::test::richGame(qm::fuzz::sampleContent(), true))}),
        };
    });
    qm::fuzz::sampleWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const qm::ContentDB& content = qm::fuzz::sampleContent();
    qm::World world;
    qm::net::ClientSession session;
    session.contentHash = qm::fuzz::sampleContentHash();
    for (const std::string& frame : qm::fuzz::inputFrames(qm::fuzz::inputText(data, size), 16))
        qm::net::handleHostMessage(session, frame, world, content);
    if (!session.welcomed) return 0;

    qm::net::ClientSession again;
    qm::World taken;
    const qm::net::GuestUpdate welcome =
        qm::net::handleHostMessage(again, qm::net::welcomeMessage(session.player, world), taken, content);
    if (!welcome.welcomed || !(taken == world)) std::abort();
    qm::test::playAFewOrders(world, content);
    const qm::net::GuestUpdate state = qm::net::handleHostMessage(again, qm::net::stateMessage(world), taken, content);
    if (!state.backInStep) std::abort();
    return 0;
}
