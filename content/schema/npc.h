// NPC templates (`npcs/<id>.json`): one kind of character, described once for every map that places it.
// A placement may override template keys; that step writes the template canonically, patches the keys
// and reads the result back into a fresh template with `readNpcTemplate`, so the reader must keep no
// state and a default-built template must equal what an empty document reads into.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/config_kit.h"
#include "content/schema/npc_parts.h"

namespace qm {

// One trading taste: the percent of an item's value paid for items carrying this tag.
struct BuyTaste {
    std::string tag;
    int32_t percent = 50;
    bool operator==(const BuyTaste&) const = default;
};

// The record keeps the look and sound ids with the other strings; the table lists them after `drills`,
// and the table's order is the one of reading, diagnostics and writing.
struct NpcTemplate {
    int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    std::string description;
    std::string voice;
    std::string color;
    std::string sprite;
    std::string portrait;
    std::string blood;
    std::string body;
    std::string hitSound;
    std::string deathSound;
    std::string talkSound;
    std::string mumble;
    int32_t level = 1;
    std::vector<StatValue> attributes;
    std::vector<StatValue> skills;
    std::string faction;
    std::string dialogue;
    Inventory inventory;
    bool trader = false;
    std::vector<BuyTaste> buys;
    std::vector<std::string> refuses;
    std::vector<std::string> barks;
    bool alwaysTalks = false;
    bool fixedLevel = false;
    bool hostile = false;
    int32_t aggroRange = 6;
    int32_t xpValue = 0;
    int32_t breakAtPercent = 0;
    bool leader = false;
    bool drills = false;
    std::optional<CompanionDef> companion;
    std::optional<BossDef> boss;
    std::optional<CaptureDef> capture;
    std::vector<BarksWhen> barksWhen;
    bool operator==(const NpcTemplate&) const = default;
};

void readNpcTemplate(const Json& value, NpcTemplate& npc, const ReadContext& context, const std::string& path);
void readBuyTastes(const Json& value, std::vector<BuyTaste>& tastes, const ReadContext& context,
                   const std::string& path);
void readBuyTaste(const Json& value, BuyTaste& taste, const ReadContext& context, const std::string& path);

}  // namespace qm
