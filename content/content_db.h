// All content of one game, by value: the configuration, the single documents and one id-ordered table per
// kind of per-file record. Filled only by loadContent; read-only afterwards.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "content/content_source.h"
#include "content/diagnostics.h"
#include "content/fields.h"
#include "content/json_fwd.h"
#include "content/map_doc.h"
#include "content/schema/achievement.h"
#include "content/schema/config.h"
#include "content/schema/death_style.h"
#include "content/schema/dialogue.h"
#include "content/schema/faction.h"
#include "content/schema/item.h"
#include "content/schema/npc.h"
#include "content/schema/object_template.h"
#include "content/schema/palettes.h"
#include "content/schema/perk.h"
#include "content/schema/quest.h"
#include "content/schema/stats.h"
#include "content/schema/tile_def.h"
#include "content/schema/world_map.h"
#include "content/schema/world_state.h"

namespace qm {

struct ContentDB : RefResolver {
    Config config;
    PalettesDoc palettes;
    std::map<std::string, TileDef> tiles;
    std::map<std::string, ObjectTemplate> objects;
    std::map<std::string, MapDoc> maps;
    StatsDoc stats;
    std::map<std::string, PerkDef> perks;
    std::map<std::string, NpcTemplate> npcs;
    WorldStateDoc worldState;
    std::map<std::string, DialogueDoc> dialogues;
    std::map<std::string, ItemDef> items;
    std::map<std::string, DeathStyleDef> deathStyles;
    std::map<std::string, QuestDef> quests;
    std::map<std::string, FactionDef> factions;
    std::map<std::string, AchievementDef> achievements;
    std::map<std::string, MapDoc> prefabs;
    WorldMapDoc worldMap;
    // Bumped for every database that loadContent builds, so caches keyed on it (composed maps, resolved
    // templates) never meet an entry from an earlier content set, even at a reused address.
    uint64_t generation = 0;

    // Copies and moves of every table are compiled once, in content_db.cpp, not in each user.
    ContentDB();
    ContentDB(const ContentDB&);
    ContentDB(ContentDB&&) noexcept;
    ContentDB& operator=(const ContentDB&);
    ContentDB& operator=(ContentDB&&) noexcept;
    ~ContentDB() override;
    bool has(RefKind kind, std::string_view id) const override;

    const TileDef* findTile(const std::string& id) const;
    const ObjectTemplate* findObject(const std::string& id) const;
    const MapDoc* findMap(const std::string& id) const;
    const PerkDef* findPerk(const std::string& id) const;
    const NpcTemplate* findNpc(const std::string& id) const;
    const DialogueDoc* findDialogue(const std::string& id) const;
    const ItemDef* findItem(const std::string& id) const;
    const FactionDef* findFaction(const std::string& id) const;
    const QuestDef* findQuest(const std::string& id) const;
};

// First definition with this id, in list order (exact bytes), or null.
const StatDef* findStatDef(const std::vector<StatDef>& list, std::string_view id);
const VariableDef* findVariableDef(const WorldStateDoc& doc, std::string_view id);

struct LoadedContent {
    ContentDB content;
    Diagnostics diagnostics;
};

// The one gate every content document goes through: present, valid JSON, an object, schemaVersion 1.
std::optional<Json> readJsonDocument(const IContentSource& source, const std::string& path,
                                     Diagnostics& diagnostics);
void loadMapFolder(const IContentSource& source, const std::string& folder, std::map<std::string, MapDoc>& table,
                   Diagnostics& diagnostics);
LoadedContent loadContent(const IContentSource& source);

}  // namespace qm
