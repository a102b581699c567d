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

void readAdventure(const Json& value, Adventure& adventure, const ReadContext& context, const std::string& path);
void readAdventures(const Json& value, std::vector<Adventure>& list, const ReadContext& context,
                    const std::string& path);

}  // namespace qm
