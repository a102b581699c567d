// The other adventures this game can open from its title screen. `pack` and `root` are kept as written;
// whoever opens an adventure resolves them against its own folders.
#pragma once
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

struct Adventure {
    std::string id;
    std::string title;
    std::string blurb;
    std::string pack;
    std::string root;
    std::string cover;
    bool operator==(const Adventure&) const = default;
};
inline constexpr auto kAdventureFields = fields<Adventure>(
    id("id", "Id", &Adventure::id),
    field("title", "Title", &Adventure::title),
    field("blurb", "Line under it", &Adventure::blurb, rules().omitDefault()),
    field("pack", "Pack (release)", &Adventure::pack,
          rules().omitDefault().withHelp("Beside the executable: adventures/<id>.pak")),
    field("root", "Folders (development)", &Adventure::root,
          rules().omitDefault().withHelp("From this game's game-data: ../<id>/game-data")),
    id("cover", "Cover sprite", &Adventure::cover, rules().omitDefault()));
constexpr const auto& fieldTable(const Adventure*) { return kAdventureFields; }

void readAdventure(const Json& value, Adventure& adventure, const ReadContext& context, const std::string& path);
void readAdventures(const Json& value, std::vector<Adventure>& list, const ReadContext& context,
                    const std::string& path);

}  // namespace qm
