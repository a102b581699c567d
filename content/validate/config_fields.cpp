// The configuration's field walk and the records it shares with other documents: inventories (kits and NPC
// templates), attacks (the unarmed attack and item weapons) and minigame words (job texts and object tasks).
#include "content/schema/config.h"
#include "content/field_passes.h"
#include "content/schema/config_fields.h"
#include "content/validate/validators.h"

namespace qm {

void validateMember(const Inventory& inventory, const FieldRules&, const ValidateContext& context,
                    std::string& path) {
    validateFields(inventory, context, path);
}

void validateMember(const Attack& attack, const FieldRules&, const ValidateContext& context, std::string& path) {
    validateFields(attack, context, path);
}

void validateMember(const MinigameWords& words, const FieldRules&, const ValidateContext& context,
                    std::string& path) {
    validateFields(words, context, path);
}

void validateInventory(const ValidateVisitor<Inventory>& visitor) {
    std::string path = visitor.path;
    validateFields(visitor.record, visitor.context, path);
}

void validateAttack(const ValidateVisitor<Attack>& visitor) {
    std::string path = visitor.path;
    validateFields(visitor.record, visitor.context, path);
}

void validateMinigameWords(const ValidateVisitor<MinigameWords>& visitor) {
    std::string path = visitor.path;
    validateFields(visitor.record, visitor.context, path);
}

void validateConfig(const ValidateVisitor<Config>& visitor) {
    std::string path = visitor.path;
    validateFields(visitor.record, visitor.context, path);
}

}  // namespace qm
