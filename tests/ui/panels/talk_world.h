// The talk drawers' world: the drawer fixture's home data with the talk tests' conversation added
// (tests/ui/panels/talk_content.h), on a world started anew for it.
#pragma once
#include <string>
#include <vector>

#include "tests/ui/drawer_fixture.h"
#include "tests/ui/panels/talk_content.h"

namespace qm::test {

class TalkWorldTest : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        addTalkContent(content);
        startWorld(1);
    }

    // A new world on the start map for `players` players (the sink keeps pointing at it).
    void startWorld(uint32_t players) {
        NewGameResult made = World::newGame(content, content.config.startMap, players, 1);
        ASSERT_TRUE(made.world) << made.error;
        world = std::move(*made.world);
    }

    uint32_t maraEntity() const {
        for (const Entity& e : world.entities)
            if (e.instance == "mara_1") return e.id;
        return 0;
    }

    // Puts the conversation on a node, as the world would after `chosen` replies.
    void talkAt(const std::string& node, std::vector<std::string> chosen = {}, uint8_t player = 0) {
        Conversation talk;
        talk.player = player;
        talk.npc = maraEntity();
        talk.dialogue = "chat";
        talk.node = node;
        talk.chosen = std::move(chosen);
        world.conversation = talk;
    }
};

}  // namespace qm::test
