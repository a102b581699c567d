/*
 * Answers the survey map's lookups by scanning its lists from the front, so among duplicates the
 * earlier entry wins. Results point into the document's own vectors: they are null when nothing
 * matches, and must not be kept once a list changes or the document is gone.
 */
#include <algorithm>

#include "content/schema/world_map.h"

namespace qm {

const SurveyLocation* WorldMapDoc::findLocation(const std::string& locationId) const {
    for (const SurveyLocation& l : locations)
        if (l.id == locationId) return &l;
    return nullptr;
}

const SurveyLocation* WorldMapDoc::locationForMap(const std::string& mapId) const {
    for (const SurveyLocation& l : locations)
        if (!l.map.empty() && l.map == mapId) return &l;
    return nullptr;
}

const SurveyRegion* WorldMapDoc::regionAt(TilePos cell) const {
    for (const SurveyRegion& r : regions) {
        // Sorting the two corners per axis lets them be given in any order: 5 and 1 hold x from 1
        // to 5, both included.
        const bool inX = cell.x >= std::min(r.from.x, r.to.x) && cell.x <= std::max(r.from.x, r.to.x);
        const bool inY = cell.y >= std::min(r.from.y, r.to.y) && cell.y <= std::max(r.from.y, r.to.y);
        if (inX && inY) return &r;
    }
    return nullptr;
}

}  // namespace qm
