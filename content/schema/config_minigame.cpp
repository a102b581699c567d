/*
 * Reads the words of one minigame or a list of them, keeping the field table and the pass
 * templates out of the callers' includes.
 */
#include "content/schema/config_minigame.h"
#include "content/schema/config_minigame_fields.h"

#include "content/field_passes.h"

namespace qm {

void readMinigameWords(const Json& value, MinigameWords& words, const ReadContext& context, const std::string& path) {
    readRecord(value, words, context, path);
}

void readMinigameWordsList(const Json& value, std::vector<MinigameWords>& list, const ReadContext& context,
                           const std::string& path) {
    readMember(value, list, context, path);
}

}  // namespace qm
