// A session over the talk tests' small conversation (tests/ui/panels/talk_content.h).
#pragma once
#include <string>

#include "app/session/game.h"
#include "tests/app/app_test_support.h"
#include "tests/ui/panels/talk_content.h"

namespace qm::test {

inline game::Game makeTalkGame(int32_t players = 1) {
    ContentDB content = loadData(adventureData("home"));
    addTalkContent(content);

    // Copied out first, because `content` is moved from in the same call that needs the map's
    // name.
    const std::string startMap = content.config.startMap;
    auto made = game::createGame(std::move(content), startMap, players, 1, adventureData("home") + "/../assets");
    // createGame gives either a game or an error text. Without a game there is nothing to return,
    // so the error is reported and the test program stops.
    if (std::holds_alternative<std::string>(made)) {
        ADD_FAILURE() << std::get<std::string>(made);
        std::abort();
    }
    return std::move(std::get<game::Game>(made));
}

inline uint32_t maraEntity(const game::Game& game) {
    for (const Entity& e : game.world.entities)
        if (e.instance == "mara_1") return e.id;
    // 0 stands for no such character in the world; talkAt passes it on as the conversation's npc.
    return 0;
}

// Puts the conversation on a node, as the world would after `chosen` replies.
inline void talkAt(game::Game& game, const std::string& node, std::vector<std::string> chosen = {},
                   uint8_t player = 0) {
    // Built from new, so nothing of an earlier conversation is left when it replaces the world's.
    Conversation talk;
    talk.player = player;
    talk.npc = maraEntity(game);
    talk.dialogue = "chat";
    talk.node = node;
    talk.chosen = std::move(chosen);
    game.world.conversation = talk;
}

}  // namespace qm::test
