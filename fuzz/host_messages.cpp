// Frames from guests as the host's game thread takes them, two connections taking turns, then one step of
// the host with whatever they queued. The input's frames are split at NUL bytes; `%H` is the content hash.
#include "content/content_db.h"
#include "fuzz/fuzz_support.h"
#include "net/lockstep.h"
#include "net/messages.h"
#include "net/session.h"
#include "sim/world.h"

namespace {

std::string joined(const std::vector<std::string>& frames) {
    std::string out;
    for (const std::string& f : frames) {
        if (!out.empty()) out += '\0';
        out += f;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::writeSeedsWhenAsked([] {
        const std::string hello = qm::net::helloMessage("%H", "Ann");
        return std::vector<std::string>{
            joined({hello, qm::net::commandMessage(qm::cmd::MovePlayer{{3, 2}}), qm::net::guestChatMessage("hi")}),
            joined({hello, hello, qm::net::suggestMessage(1), qm::net::resyncMessage()}),
            joined({qm::net::helloMessage("0000", "Bo"), qm::net::commandMessage(qm::cmd::EndTurn{})}),
        };
    });
    qm::fuzz::sampleWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const qm::ContentDB& content = qm::fuzz::sampleContent();
    qm::World world = qm::fuzz::sampleWorld();
    qm::net::HostSession session;
    session.contentHash = qm::fuzz::sampleContentHash();
    const std::vector<std::string> frames = qm::fuzz::inputFrames(qm::fuzz::inputText(data, size), 16);
    for (std::size_t i = 0; i < frames.size(); ++i)
        qm::net::handleGuestMessage(session, static_cast<int32_t>(1 + i % 2), frames[i], world, content);
    qm::net::hostStep(session, world, content);
    return 0;
}
