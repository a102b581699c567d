// The canonical writers of the content documents and their parts. Each is the write pass over the table
// its reader walks (keys in table order, flagged members equal to the default left out, empty optionals
// never written), so no writer states a key of its own. Visitor writers fill the object they are given;
// value writers return one; enumeration writers give the value's word, or "" outside the word table. The
// content hash calls the document writers.
#pragma once
#include <cstdint>
#include <vector>

#include "content/fields.h"

namespace qm {

// Names alone are enough here: the writers below take records by reference, inside a WriteVisitor
// or as a vector's element type, and declaring such a function needs none of them complete. Code
// that builds a record or reads its members must include the record's own header, as each writer
// source does.
struct PalettesDoc;
struct Palette;
struct PaletteColor;
struct StatsDoc;
struct StatDef;
struct WorldStateDoc;
struct VariableDef;
struct RuleDef;
struct TileDef;
struct PerkDef;
struct PerkRankDef;
struct PerkEffects;
struct StatBonus;
struct DeathFlourish;
struct DeathStyleDef;
struct FactionDef;
struct ObjectTemplate;
struct LightDef;
struct ObjectContainer;
struct ObjectSign;
struct SignLine;
struct ObjectRest;
struct ObjectTask;
struct TaskNeed;
struct MapDoc;
struct TileKey;
struct MapLayers;
struct ObjectPlacement;
struct ObjectLock;
struct NpcPlacement;
struct LooseItem;
struct SpawnPoint;
struct MapExit;
struct MapOverlay;
struct Zone;
struct Trigger;
struct AmbientWhen;
struct MapLight;
struct MusicWhen;
struct AmbienceWhen;
struct Roof;
struct Fog;
struct Drift;
struct NpcTemplate;
struct BuyTaste;
struct CompanionDef;
struct CompanionReaction;
struct BossDef;
struct BossPhase;
struct CaptureDef;
struct BarksWhen;
struct DialogueDoc;
struct DialogueNode;
struct DialogueChoice;
struct DialogueCheck;
struct EditorPos;
struct LineVariant;
struct ItemDef;
struct ItemUse;
struct ItemArmor;
struct ItemChem;
struct QuestDef;
struct QuestStage;
struct AdvanceWhen;
struct ObjectiveVariant;
struct QuestTarget;
struct QuestNote;
// An enumeration passed by value needs a known size, which the stated underlying type gives. The
// full definition must name the same uint8_t, or a source that sees both fails to compile, so
// widening one means changing both.
enum class VarType : uint8_t;
enum class PerkCategory : uint8_t;
enum class TriggerOn : uint8_t;
enum class RepeatMode : uint8_t;
enum class ItemCategory : uint8_t;

// Palettes and stats
Json writePalettesDoc(const PalettesDoc& record);
// The content hash feeds the palettes as one whole document through writePalettesDoc and makes no
// direct call for a single palette.
Json writePalette(const Palette& record);
Json writePaletteColor(const PaletteColor& record);
Json writeStatsDoc(const StatsDoc& record);
// The visitor pairs the record with the caller's Json, which must be an object before the call:
// the content hash makes one with Json::object(), passes it in and reads it afterwards.
void writeStatDef(const WriteVisitor<StatDef>& visitor);

// World-state variables and rules
Json writeWorldStateDoc(const WorldStateDoc& record);
// Variables and rules have no call of their own in computeContentHash: world state goes in as a
// single document, between the stats and the table of tiles.
void writeVariableDef(const WriteVisitor<VariableDef>& visitor);
void writeRuleDef(const WriteVisitor<RuleDef>& visitor);
Json varTypeToJson(VarType value);

// Tiles
void writeTileDef(const WriteVisitor<TileDef>& visitor);

// Perks
void writePerkDef(const WriteVisitor<PerkDef>& visitor);
Json writePerkRank(const PerkRankDef& record);
Json writePerkEffects(const PerkEffects& record);
Json writeStatBonus(const StatBonus& record);
Json writeDeathFlourish(const DeathFlourish& record);
// The result is a plain word rather than an object, so it can stand directly as the value of a
// key.
Json writePerkCategory(PerkCategory value);

// Death styles and factions
void writeDeathStyleDef(const WriteVisitor<DeathStyleDef>& visitor);
// The content hash passes this by address to feedTable, as it does the writers for tiles, objects,
// maps, perks, NPCs, dialogues, items, death styles and quests. They must stay void functions
// taking one const WriteVisitor reference, or those calls no longer compile.
void writeFactionDef(const WriteVisitor<FactionDef>& visitor);

// Object templates
void writeObjectTemplate(const WriteVisitor<ObjectTemplate>& visitor);
// Fills an object like writeObjectTemplate does, while the sign, rest and task writers below
// return theirs. The two forms are not interchangeable for callers, since a visitor writer hands
// nothing back.
void writeLightDef(const WriteVisitor<LightDef>& visitor);
void writeObjectContainer(const WriteVisitor<ObjectContainer>& visitor);
Json writeObjectSign(const ObjectSign& record);
Json writeSignLine(const SignLine& record);
Json writeObjectRest(const ObjectRest& record);
Json writeObjectTask(const ObjectTask& record);
Json writeTaskNeed(const TaskNeed& record);
Json writeSignLines(const std::vector<SignLine>& list);
Json writeTaskNeeds(const std::vector<TaskNeed>& list);

// Maps
void writeMapDoc(const WriteVisitor<MapDoc>& visitor);
Json writeTileKey(const TileKey& record);
// Takes the whole vector and returns one Json for it, so a caller holding a list need not loop
// over the single-record writer.
Json writeTileKeys(const std::vector<TileKey>& list);
Json writeMapLayers(const MapLayers& record);
void writeObjectPlacement(const WriteVisitor<ObjectPlacement>& visitor);
Json writeObjectPlacements(const std::vector<ObjectPlacement>& list);
void writeObjectLock(const WriteVisitor<ObjectLock>& visitor);
Json writeNpcPlacement(const NpcPlacement& record);
Json writeNpcPlacements(const std::vector<NpcPlacement>& list);
void writeLooseItem(const WriteVisitor<LooseItem>& visitor);
Json writeLooseItems(const std::vector<LooseItem>& list);
Json writeSpawnPoint(const SpawnPoint& record);
Json writeSpawnPoints(const std::vector<SpawnPoint>& list);
void writeMapExit(const WriteVisitor<MapExit>& visitor);
Json writeMapExits(const std::vector<MapExit>& list);

// Map overlays, zones, triggers, lighting and ambience
void writeMapOverlay(const WriteVisitor<MapOverlay>& visitor);
Json writeMapOverlays(const std::vector<MapOverlay>& list);
void writeZone(const WriteVisitor<Zone>& visitor);
Json writeZones(const std::vector<Zone>& list);
void writeTrigger(const WriteVisitor<Trigger>& visitor);
Json writeTriggers(const std::vector<Trigger>& list);
// Returns Json, not std::string, although the name ends in Name; the same goes for repeatModeName.
Json triggerOnName(TriggerOn value);
Json repeatModeName(RepeatMode value);
Json writeAmbientWhen(const AmbientWhen& record);
Json writeAmbientWhens(const std::vector<AmbientWhen>& list);
Json writeMapLight(const MapLight& record);
Json writeMapLights(const std::vector<MapLight>& list);
Json writeMusicWhen(const MusicWhen& record);
Json writeMusicWhens(const std::vector<MusicWhen>& list);
Json writeAmbienceWhen(const AmbienceWhen& record);
Json writeAmbienceWhens(const std::vector<AmbienceWhen>& list);
Json writeRoof(const Roof& record);
Json writeRoofs(const std::vector<Roof>& list);
Json writeFog(const Fog& record);
Json writeDrift(const Drift& record);

// NPC templates
void writeNpcTemplate(const WriteVisitor<NpcTemplate>& visitor);
Json writeBuyTaste(const BuyTaste& record);
Json writeCompanion(const CompanionDef& record);
Json writeCompanionReaction(const CompanionReaction& record);
Json writeBoss(const BossDef& record);
Json writeBossPhase(const BossPhase& record);
Json writeCapture(const CaptureDef& record);
Json writeBarksWhen(const BarksWhen& record);

// Dialogues
void writeDialogueDoc(const WriteVisitor<DialogueDoc>& visitor);
// Fills the caller's object for one node; writeDialogueNodes makes its own Json and takes the
// whole list.
void writeDialogueNode(const WriteVisitor<DialogueNode>& visitor);
Json writeDialogueNodes(const std::vector<DialogueNode>& list);
void writeDialogueChoice(const WriteVisitor<DialogueChoice>& visitor);
Json writeDialogueChoices(const std::vector<DialogueChoice>& list);
Json writeDialogueCheck(const DialogueCheck& record);
Json writeEditorPos(const EditorPos& record);
Json writeLineVariant(const LineVariant& record);
Json writeLineVariants(const std::vector<LineVariant>& list);

// Items
void writeItemDef(const WriteVisitor<ItemDef>& visitor);
// The enumeration writers follow several naming patterns (a ToJson ending, a Name ending, a write
// prefix), so look one up by its parameter type.
Json itemCategoryToJson(ItemCategory value);
Json writeItemUse(const ItemUse& record);
// Armor and chem records go into an object the caller supplies, whereas writeItemUse above returns
// a new one.
void writeItemArmor(const WriteVisitor<ItemArmor>& visitor);
void writeItemChem(const WriteVisitor<ItemChem>& visitor);

// Quests
void writeQuestDef(const WriteVisitor<QuestDef>& visitor);
void writeQuestStage(const WriteVisitor<QuestStage>& visitor);
Json writeQuestStages(const std::vector<QuestStage>& list);
Json writeAdvanceWhen(const AdvanceWhen& record);
// The list form of writeAdvanceWhen; it ends in List where the other list writers in this header
// add an s.
Json writeAdvanceWhenList(const std::vector<AdvanceWhen>& list);
Json writeObjectiveVariant(const ObjectiveVariant& record);
Json writeObjectiveVariants(const std::vector<ObjectiveVariant>& list);
Json writeQuestTarget(const QuestTarget& record);
Json writeQuestTargets(const std::vector<QuestTarget>& list);
Json writeQuestNote(const QuestNote& record);
Json writeQuestNotes(const std::vector<QuestNote>& list);

}  // namespace qm
