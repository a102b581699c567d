/*
 * Turns the JSON for character creation and growth into records. Single records go through
 * readRecord and lists through readMember, and both take the same context and path from the
 * caller. The functions hold no state and check nothing themselves; what a key is called and which
 * values it may have is settled by the field tables included above the passes.
 */
#include "content/schema/config_character.h"
#include "content/schema/config_character_fields.h"

#include "content/field_passes.h"

namespace qm {

void readBackground(const Json& value, Background& background, const ReadContext& context, const std::string& path) {
    readRecord(value, background, context, path);
}

// The list form takes the JSON value of the whole array and the path of the list, where
// readBackground takes those of one entry.
void readBackgrounds(const Json& value, std::vector<Background>& list, const ReadContext& context,
                     const std::string& path) {
    readMember(value, list, context, path);
}

void readProgression(const Json& value, Progression& progression, const ReadContext& context,
                     const std::string& path) {
    readRecord(value, progression, context, path);
}

void readAttributeSkill(const Json& value, AttributeSkill& entry, const ReadContext& context,
                        const std::string& path) {
    readRecord(value, entry, context, path);
}

void readAttributeSkills(const Json& value, std::vector<AttributeSkill>& list, const ReadContext& context,
                         const std::string& path) {
    readMember(value, list, context, path);
}

void readPlayerLook(const Json& value, PlayerLook& look, const ReadContext& context, const std::string& path) {
    readRecord(value, look, context, path);
}

void readLookGroup(const Json& value, LookGroup& group, const ReadContext& context, const std::string& path) {
    readRecord(value, group, context, path);
}

// The order of the entries matters to whoever uses the result, since groups are picked and drawn
// in list order.
void readLookGroups(const Json& value, std::vector<LookGroup>& list, const ReadContext& context,
                    const std::string& path) {
    readMember(value, list, context, path);
}

void readLookOption(const Json& value, LookOption& option, const ReadContext& context, const std::string& path) {
    readRecord(value, option, context, path);
}

void readLookOptions(const Json& value, std::vector<LookOption>& list, const ReadContext& context,
                     const std::string& path) {
    readMember(value, list, context, path);
}

}  // namespace qm
