// The words that dress one skill minigame. Listed by kind in the configuration's `jobText`; an object
// template's task may carry its own, which then replace the listed ones whole.
#pragma once
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

struct MinigameWords {
    std::string kind;
    std::string done;
    std::string plate;
    std::vector<std::string> shouts;
    bool quiet = false;
    std::string hint;
    bool operator==(const MinigameWords&) const = default;
};

// Reads over the record it is given: callers that want the defaults hand it a default-built one.
void readMinigameWords(const Json& value, MinigameWords& words, const ReadContext& context, const std::string& path);
void readMinigameWordsList(const Json& value, std::vector<MinigameWords>& list, const ReadContext& context,
                           const std::string& path);

}  // namespace qm
