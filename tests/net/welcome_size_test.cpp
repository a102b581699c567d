// A large game still fits one frame: its welcome, and the relay envelope that carries the welcome to a
// guest who came through the relay, stay under half the transport's frame limit, and the guest takes it.
#include <gtest/gtest.h>

#include <cstdio>

#include "content/json_text.h"
#include "net/lockstep.h"
#include "net/relay.h"
#include "tests/net/coop_test_support.h"

namespace {

using namespace qm;

std::string padded(int i) {
    char text[8];
    std::snprintf(text, sizeof text, "%04d", i);
    return text;
}

// 500 entities with sheets and packs, 2,000 object states, 200 quests and a fortnight of full papers.
World largeWorld() {
    World world = test::sampleWorld(4);
    const Entity* player = world.findEntity(world.players.front().entity);
    const Entity model = *player;
    uint32_t id = world.entities.back().id;
    while (world.entities.size() < 500) {
        Entity e = model;
        e.id = ++id;
        e.instance = "crowd_" + padded(static_cast<int>(id));
        e.templateId = "staithe_local";  // a template the guest has: one it lacks is refused
        e.path = {{1, 2}, {2, 2}, {3, 2}};
        world.entities.push_back(std::move(e));
    }
    world.nextEntityId = id + 1;
    for (int i = 0; i < 2000; ++i) {
        ObjectState o;
        o.map = "map_" + padded(i / 100);
        o.instance = "crate_" + padded(i);
        o.open = i % 2 == 0;
        o.contents = std::vector<ItemStack>{{"boat_hook", 1}, {"marsh_tonic", 3}};
        world.objects.push_back(std::move(o));
    }
    world.quests.clear();
    for (int i = 0; i < 200; ++i)
        world.quests.push_back({"quest_" + padded(i), "stage_3", {"stage_1", "stage_2", "stage_3"}, 900});
    for (int day = 1; day <= 14; ++day) {
        Papers p;
        p.day = day;
        for (int l = 0; l < 12; ++l)
            p.lines.push_back({"section " + std::to_string(l), std::string(180, static_cast<char>('a' + l))});
        world.papers.push_back(std::move(p));
    }
    return world;
}

TEST(CoopFrames, ALargeWelcomeAndItsRelayEnvelopeStayUnderEightMebibytes) {
    const World world = largeWorld();
    const std::string welcome = net::welcomeMessage(1, world);
    Json envelope = Json::object();
    envelope["t"] = "to";
    envelope["id"] = net::kMaxRelayId;
    envelope["d"] = welcome;
    const std::string relayed = dumpCompact(envelope);
    std::printf("welcome %zu bytes, relay frame %zu bytes\n", welcome.size(), relayed.size());
    constexpr size_t kHalfLimit = 8u << 20;
    EXPECT_LT(welcome.size(), kHalfLimit);
    EXPECT_LT(relayed.size(), kHalfLimit);

    net::ClientSession guest;
    World mine = test::sampleWorld();
    const net::GuestUpdate u = net::handleHostMessage(guest, welcome, mine, test::sampleContent());
    EXPECT_TRUE(u.welcomed) << u.failure.value_or("");
    EXPECT_EQ(mine.entities.size(), 500u);
}

}  // namespace
