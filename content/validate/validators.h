// The field validators of every content document and of the records many documents share. Each walks its
// record's field table (the reader's own) and appends only errors; none changes the record. A document's
// own rules beyond its fields (duplicates, grids, graphs) run after its field walk, in the content pass.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/fields.h"

namespace qm {

struct AchievementDef;
struct Attack;
struct Condition;
struct Config;
struct DeathStyleDef;
struct Effects;
struct FactionDef;
struct Inventory;
struct ContentDB;
struct DialogueDoc;
struct ItemDef;
struct MapDoc;
struct NpcTemplate;
struct PerkDef;
struct QuestDef;
struct WorldMapDoc;
struct LightDef;
struct MinigameWords;
struct ObjectTemplate;
struct PalettesDoc;
struct ReputationTier;
struct StatsDoc;
struct TileDef;
struct VariableDef;
struct WorldStateDoc;

// Shared records, walked once in their own .cpp wherever they stand.
void validateCondition(const ValidateVisitor<Condition>& visitor);
void validateOptionalCondition(const std::optional<Condition>& condition, const FieldRules& rules,
                               const ValidateContext& context, const std::string& path);
void validateEffects(const ValidateVisitor<Effects>& visitor);
void validateAttack(const ValidateVisitor<Attack>& visitor);
void validateInventory(const ValidateVisitor<Inventory>& visitor);
void validateLightDef(const ValidateVisitor<LightDef>& visitor);
void validateMinigameWords(const ValidateVisitor<MinigameWords>& visitor);

// The members of other records that hold one of them (preferred over the generic record walk).
void validateMember(const Condition& condition, const FieldRules& rules, const ValidateContext& context,
                    std::string& path);
void validateMember(const Effects& effects, const FieldRules& rules, const ValidateContext& context,
                    std::string& path);
void validateMember(const Attack& attack, const FieldRules& rules, const ValidateContext& context,
                    std::string& path);
void validateMember(const Inventory& inventory, const FieldRules& rules, const ValidateContext& context,
                    std::string& path);
void validateMember(const LightDef& light, const FieldRules& rules, const ValidateContext& context,
                    std::string& path);
void validateMember(const MinigameWords& words, const FieldRules& rules, const ValidateContext& context,
                    std::string& path);

// Documents and the configuration (the visitor's path is the empty root path for a whole document).
void validateConfig(const ValidateVisitor<Config>& visitor);
void validateFactionDef(const ValidateVisitor<FactionDef>& visitor);
void validateTileDef(const ValidateVisitor<TileDef>& visitor);
void validateObjectTemplate(const ValidateVisitor<ObjectTemplate>& visitor);
void validateAchievementDef(const ValidateVisitor<AchievementDef>& visitor);
void validateDeathStyleDef(const ValidateVisitor<DeathStyleDef>& visitor);
void validateItemDef(const ValidateVisitor<ItemDef>& visitor);
void validateWorldStateDoc(const WorldStateDoc& doc, const RefResolver* resolver, Diagnostics& diagnostics,
                           const std::string& file);

// The world state's own rules (duplicate variables and rules, bool and enum defaults, rule condition shapes)
// and the reputation tier table (first tier at -100, sorted by min, unique ids).
void validateWorldState(const WorldStateDoc& doc, Diagnostics& out, const std::string& file);
void validateReputationTiers(const std::vector<ReputationTier>& tiers, Diagnostics& out, const std::string& file);

// Maps and prefabs: the field walk, then the grid and placement rules (only on a size of 1..512 cells a side).
void validateMapFields(const ValidateVisitor<MapDoc>& visitor);
void validateMapDoc(const MapDoc& map, const RefResolver* resolver, Diagnostics& diagnostics, const std::string& file);

// The survey map: the field walk, then ids, bounds, the spawn points and exits of the maps it leads to, and the
// shapes of its conditions (always in "worldmap.json").
void validateWorldMapDoc(const ValidateVisitor<WorldMapDoc>& visitor);
void validateSurveyMap(const WorldMapDoc& survey, const ContentDB& content, Diagnostics& diagnostics);

// Dialogue: the field walk, then node ids, links, choice kinds, condition shapes and what the start can't reach.
void validateDialogueDoc(const DialogueDoc& dialogue, const RefResolver* resolver, Diagnostics& diagnostics,
                         const std::string& file);
void validateDialogueGraph(const DialogueDoc& dialogue, Diagnostics& diagnostics, const std::string& file);

// Quests: the field walk, then the stage rules (duplicates, the reserved stage, links, a way to end).
void validateQuestDef(const ValidateVisitor<QuestDef>& visitor);
void validateQuests(const QuestDef& quest, Diagnostics& diagnostics, const std::string& file);
// What conditions and effects name inside other documents (quest stages, companions, enum values, tiers,
// cinematics, placed things, equipment slots, spawn points), over all content at once.
void validateQuestReferences(const ContentDB& content, Diagnostics& diagnostics);

// NPC templates: the field walk; then attribute and skill values against stats.json and the bark conditions.
void validateNpcTemplate(const ValidateVisitor<NpcTemplate>& visitor);
void validateNpcStats(const NpcTemplate& npc, const ContentDB& content, Diagnostics& diagnostics,
                      const std::string& file, const std::string& path);

// Perks: the field walk; then rank requirements, stat modifiers, body plans and mutual exclusions.
void validatePerkDef(const ValidateVisitor<PerkDef>& visitor);
void validatePerk(const PerkDef& perk, const ContentDB& content, Diagnostics& diagnostics, const std::string& file);

// The minigame kinds a task, a skill or a dialogue choice may name; the empty text (none) included.
bool isKnownMinigame(const std::string& kind);

// Whether the map has a spawn point of that id.
bool hasSpawn(const MapDoc& map, const std::string& id);

// The placeholder names of a text that no variable has and that are not "player" or "water", with repeats.
std::vector<std::string> unknownPlaceholders(std::string_view text, const std::vector<VariableDef>& variables);

// Stats and palettes: the field walk without a resolver (nothing in them is looked up), then their own rules:
// duplicate ids, contradicting limits, '.' in palette ids and roles, the hexadecimal colour form.
void validateStatsFields(const StatsDoc& stats, const RefResolver* resolver, Diagnostics& diagnostics,
                         const std::string& file);
void validatePalettesFields(const PalettesDoc& palettes, const RefResolver* resolver, Diagnostics& diagnostics,
                            const std::string& file);
void validateStats(const StatsDoc& stats, Diagnostics& diagnostics, const std::string& file);
void validatePalettesDoc(const PalettesDoc& palettes, Diagnostics& diagnostics, const std::string& file);

}  // namespace qm
