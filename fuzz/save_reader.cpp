// A save's text as the load of the game reads it; a save that loads writes a save that loads the same, and
// plays on (orders of every screen and a few ticks) to a game whose save loads again.
#include <cstdlib>
#include <variant>

#include "content/content_db.h"
#include "content/diagnostics.h"
#include "fuzz/fuzz_support.h"
#include "save/save_document.h"
#include "tests/save/rich_game.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::writeSeedsWhenAsked([] {
        const qm::ContentDB& content = qm::fuzz::sampleContent();
        return std::vector<std::string>{qm::makeSaveFile(qm::fuzz::sampleWorld(), content, "seed"),
                                        qm::makeSaveFile(qm::test::richGame(content, false), content, "seed"),
                                        qm::makeSaveFile(qm::test::richGame(content, true), content, "seed"),
                                        R"({"meta":{"saveVersion":1},"state":{"map":"nowhere"}})"};
    });
    qm::fuzz::sampleWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const qm::ContentDB& content = qm::fuzz::sampleContent();
    qm::Diagnostics diagnostics;
    auto loaded = qm::loadSaveFile(qm::fuzz::inputText(data, size), content, diagnostics, "fuzz");
    if (const qm::SaveFile* save = std::get_if<qm::SaveFile>(&loaded)) {
        qm::Diagnostics again;
        auto reloaded = qm::loadSaveFile(qm::makeSaveFile(save->state, content, qm::fuzz::sampleContentHash(), save->meta.savedAt), content, again,
                                         "again");
        const qm::SaveFile* back = std::get_if<qm::SaveFile>(&reloaded);
        if (!back || !(back->state == save->state)) std::abort();
        qm::World played = save->state;
        qm::test::playAFewOrders(played, content);
        qm::Diagnostics later;
        if (!std::holds_alternative<qm::SaveFile>(
                qm::loadSaveFile(qm::makeSaveFile(played, content, qm::fuzz::sampleContentHash(), "later"), content, later, "later")))
            std::abort();
    }
    return 0;
}
