#include "content/write/content_hash.h"

#include <cstdio>
#include <map>

#include "content/content_db.h"
#include "content/json_text.h"
#include "content/write/config_writer.h"
#include "content/write/content_writers.h"

namespace qm {

namespace {

// One document at a time: only its object and text are alive while it is folded.
void feed(uint64_t& state, const Json& document) { state = fnv1a64(state, dumpCompact(document)); }

template <class Record>
void feedVisited(uint64_t& state, const Record& record, void (*writer)(const WriteVisitor<Record>&)) {
    Json out = Json::object();
    writer({record, out});
    feed(state, out);
}

// std::map over std::string orders its keys as unsigned bytes, a proper prefix first: the order the hash
// needs, whatever order the folders were listed in.
template <class Record>
void feedTable(uint64_t& state, const std::map<std::string, Record>& table,
               void (*writer)(const WriteVisitor<Record>&)) {
    for (const auto& entry : table) feedVisited(state, entry.second, writer);
}

}  // namespace

ContentHash formatContentHash(uint64_t state) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(state));
    return digits;
}

ContentHash computeContentHash(const ContentDB& content) {
    uint64_t state = kFnvOffsetBasis;
    feedVisited(state, content.config, writeConfig);
    feed(state, writePalettesDoc(content.palettes));
    feed(state, writeStatsDoc(content.stats));
    feed(state, writeWorldStateDoc(content.worldState));
    feedTable(state, content.tiles, writeTileDef);
    feedTable(state, content.objects, writeObjectTemplate);
    feedTable(state, content.maps, writeMapDoc);
    feedTable(state, content.perks, writePerkDef);
    feedTable(state, content.npcs, writeNpcTemplate);
    feedTable(state, content.dialogues, writeDialogueDoc);
    feedTable(state, content.items, writeItemDef);
    feedTable(state, content.deathStyles, writeDeathStyleDef);
    feedTable(state, content.quests, writeQuestDef);
    feedTable(state, content.factions, writeFactionDef);
    return formatContentHash(state);
}

}  // namespace qm
