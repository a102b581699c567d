#include "content/write/content_hash.h"

#include <cstdint>
#include <cstdio>

#include "content/content_db.h"
#include "content/fields.h"
#include "content/json_text.h"

namespace qm {

namespace {

template <class Table>
Json writeTable(const Table& table) {
    Json out = Json::object();
    for (const auto& [id, record] : table) out[id] = writeRecord(record);
    return out;
}

}  // namespace

ContentHash computeContentHash(const ContentDB& content) {
    // Documents in the loader's order, tables in id order: the same content always gives the same text.
    Json all = Json::object();
    all["config"] = writeRecord(content.config);
    all["palettes"] = writeRecord(content.palettes);
    all["stats"] = writeRecord(content.stats);
    all["tiles"] = writeTable(content.tiles);
    all["objects"] = writeTable(content.objects);
    all["maps"] = writeTable(content.maps);
    all["perks"] = writeTable(content.perks);
    all["npcs"] = writeTable(content.npcs);
    all["dialogue"] = writeTable(content.dialogues);
    all["items"] = writeTable(content.items);
    all["death_styles"] = writeTable(content.deathStyles);
    all["quests"] = writeTable(content.quests);
    all["factions"] = writeTable(content.factions);
    all["achievements"] = writeTable(content.achievements);
    all["prefabs"] = writeTable(content.prefabs);
    all["worldmap"] = writeRecord(content.worldMap);
    all["worldstate"] = writeRecord(content.worldState);
    const std::string text = dumpCompact(all);
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

}  // namespace qm
