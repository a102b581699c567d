// Field walks of the documents whose checks are field checks: factions, tiles, object templates, items,
// death styles, achievements and the world state. Each walk is compiled here, once.
#include "content/schema/achievement.h"
#include "content/field_passes.h"
#include "content/schema/achievement_fields.h"
#include "content/schema/death_style.h"
#include "content/schema/death_style_fields.h"
#include "content/schema/faction.h"
#include "content/schema/faction_fields.h"
#include "content/schema/item.h"
#include "content/schema/item_fields.h"
#include "content/schema/object_template.h"
#include "content/schema/object_template_fields.h"
#include "content/schema/tile_def.h"
#include "content/schema/tile_def_fields.h"
#include "content/schema/world_state.h"
#include "content/schema/world_state_fields.h"
#include "content/validate/validators.h"

namespace qm {

namespace {
// Shared body of the validators below. The path is copied because validateFields takes it by
// non-const reference, while the visitor is only lent as const.
template <class R>
void walk(const ValidateVisitor<R>& visitor) {
    std::string path = visitor.path;
    validateFields(visitor.record, visitor.context, path);
}
}  // namespace

// Overload for a light held as a member of another record. It hands on the caller's own path
// buffer instead of a copy, so messages about the light's fields carry the path of the record
// around it. The member's rules are not looked at here.
void validateMember(const LightDef& light, const FieldRules&, const ValidateContext& context, std::string& path) {
    validateFields(light, context, path);
}

// The same record type also has the member overload above; this entry starts a walk of its own
// from the visitor's path.
void validateLightDef(const ValidateVisitor<LightDef>& visitor) { walk(visitor); }
void validateFactionDef(const ValidateVisitor<FactionDef>& visitor) { walk(visitor); }
void validateTileDef(const ValidateVisitor<TileDef>& visitor) { walk(visitor); }
void validateObjectTemplate(const ValidateVisitor<ObjectTemplate>& visitor) { walk(visitor); }
void validateAchievementDef(const ValidateVisitor<AchievementDef>& visitor) { walk(visitor); }
void validateDeathStyleDef(const ValidateVisitor<DeathStyleDef>& visitor) { walk(visitor); }
void validateItemDef(const ValidateVisitor<ItemDef>& visitor) { walk(visitor); }

// Takes the loose arguments instead of a visitor and packs them into a context whose pointers are
// valid only during this call.
void validateWorldStateDoc(const WorldStateDoc& doc, const RefResolver* resolver, Diagnostics& diagnostics,
                           const std::string& file) {
    validateDocument(doc, ValidateContext{resolver, &diagnostics, &file});
}

}  // namespace qm
