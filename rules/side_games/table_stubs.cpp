// Stand-ins until the gambling table's rules land: the screen can be built against them.
#include "content/content_db.h"
#include "rules/side_games/side_games.h"
#include "sim/world.h"

namespace qm {

const GamblingTable* findGamblingTable(const ContentDB& content, const std::string& id) {
    for (const GamblingTable& table : content.config.tables)
        if (table.id == id) return &table;
    return nullptr;
}
int32_t wheelColour(int32_t slot, bool rigged) {
    if (slot == 0 || slot == 1 || (rigged && (slot == 10 || slot == 11))) return 2;
    return slot % 2 == 0 ? 1 : 0;
}
int32_t handTotal(const std::vector<int32_t>& cards) {
    int32_t total = 0;
    for (int32_t c : cards) total += c;
    return total;
}
TableOffer World::tableBets(const ContentDB&, uint8_t) const { return {}; }

}  // namespace qm
