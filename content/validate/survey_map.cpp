// The survey map: its field walk, then what needs the whole document and the maps it leads to. Positions are
// tested against the document's own size, whatever the field walk said of it.
#include <algorithm>
#include <set>

#include "content/content_db.h"
#include "content/field_passes.h"
#include "content/schema/world_map_fields.h"
#include "content/validate/validators.h"

namespace qm {

// The visitor is const, so the walk gets its own copy of the path; the caller's root path stays as
// it was.
void validateWorldMapDoc(const ValidateVisitor<WorldMapDoc>& visitor) {
    std::string path = visitor.path;
    validateFields(visitor.record, visitor.context, path);
}

void validateSurveyMap(const WorldMapDoc& survey, const ContentDB& content, Diagnostics& diagnostics) {
    const std::string file = "worldmap.json";
    auto error = [&](const std::string& path, std::string message) {
        diagnostics.error(file, path, std::move(message));
    };
    // Upper bounds are exclusive: a width of 40 takes x from 0 to 39 and turns 40 away. A width or
    // height of zero or less leaves no valid position at all.
    auto inside = [&](TilePos p) { return p.x >= 0 && p.x < survey.width && p.y >= 0 && p.y < survey.height; };
    std::set<std::string> seen;
    for (std::size_t i = 0; i < survey.locations.size(); ++i) {
        const SurveyLocation& l = survey.locations[i];
        const std::string at = indexPath("locations", i);
        // The insert fails only for an id already in the set, so the first holder passes and each
        // later one is reported.
        if (!seen.insert(l.id).second) error(keyPath(at, "id"), "duplicate location '" + l.id + "'");
        if (!inside(l.pos)) error(keyPath(at, "pos"), "outside the survey map");
        // A location without a spawn is left alone, and so is one whose map the database can't
        // find, as there are then no spawn points to compare with.
        if (!l.map.empty() && !l.spawn.empty())
            if (const MapDoc* map = content.findMap(l.map); map && !hasSpawn(*map, l.spawn))
                error(keyPath(at, "spawn"), "map '" + l.map + "' has no spawn '" + l.spawn + "'");
        if (l.visibleWhen) l.visibleWhen->check(diagnostics, file, keyPath(at, "visibleWhen"));
    }
    // The set starts afresh, so a region may carry the same id as a location.
    seen.clear();
    for (std::size_t i = 0; i < survey.regions.size(); ++i) {
        const SurveyRegion& r = survey.regions[i];
        const std::string at = indexPath("regions", i);
        if (!seen.insert(r.id).second) error(keyPath(at, "id"), "duplicate region '" + r.id + "'");
        if (!inside(r.from) || !inside(r.to)) error(at, "outside the survey map");
        if (r.chancePercent > 0 && r.encounters.empty())
            diagnostics.warning(file, at, "a chance of encounters but none listed");
        for (std::size_t j = 0; j < r.encounters.size(); ++j) {
            const SurveyEncounter& e = r.encounters[j];
            const std::string encounterAt = indexPath(keyPath(at, "encounters"), j);
            const MapDoc* map = content.findMap(e.map);
            // Unlike a location's, an empty spawn here stands for "player_start", so the map must
            // have that point even when the encounter names none.
            const std::string spawn = e.spawn.empty() ? "player_start" : e.spawn;
            if (map && !hasSpawn(*map, spawn))
                error(keyPath(encounterAt, "spawn"), "map '" + e.map + "' has no spawn '" + spawn + "'");
            if (e.when) e.when->check(diagnostics, file, keyPath(encounterAt, "when"));
            // One exit flagged `worldMap` is enough. A map with no exits fails too, since none_of
            // is true on an empty range; `keep` waives the rule.
            if (map && !e.keep &&
                std::none_of(map->exits.begin(), map->exits.end(), [](const MapExit& x) { return x.worldMap; }))
                error(keyPath(encounterAt, "map"), "encounter map '" + e.map + "' has no exit to the survey map");
        }
    }
}

}  // namespace qm
