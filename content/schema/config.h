// `qm::Config`: the typed form of config.json, one member per root key, every default a member initialiser.
// The root table below is the one description of the document: reading, the key check, validation and the
// canonical writer all walk it, so its order is the order of reading and of the written keys, and the
// defaults here are part of the document format (the writer leaves out flagged members equal to them).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/adventure_sections.h"
#include "content/schema/combat.h"
#include "content/schema/config_adventures.h"
#include "content/schema/config_audio.h"
#include "content/schema/config_character.h"
#include "content/schema/config_economy.h"
#include "content/schema/config_game.h"
#include "content/schema/config_kit.h"
#include "content/schema/config_minigame.h"
#include "content/schema/config_narrative.h"
#include "content/schema/config_reputation.h"
#include "content/schema/config_ui.h"
#include "content/schema/config_world.h"

namespace qm {

struct Config {
    int32_t schemaVersion = 1;
    GameInfo game;
    int32_t simHz = 30;
    int32_t ticksPerStep = 6;
    std::string startMap;
    std::string playerTemplate;
    std::string playerSpawn;
    int32_t perkEveryLevels = 3;
    std::vector<int32_t> levelXp;
    std::string backgroundColor;
    std::string cursorColor;
    std::vector<std::string> playerColors;
    std::string exitColor;
    int32_t interactRange = 1;
    int32_t coopGather = 4;
    int32_t coopExitWait = 10;
    int32_t coopEnemyHp = 0;
    int32_t coopEnemyDamage = 0;
    int32_t coopJoinXpPercent = 100;
    int32_t coopGetUpPercent = 25;
    UiTheme ui;
    int32_t startingWater = 0;
    Inventory startingKit;
    Inventory joinKit;
    // 0 ticks per day: a clock without days (the day stays, the hour reads 12).
    int32_t ticksPerDay = 0;
    int32_t dayStartHour = 6;
    CombatRules combat;
    TheftRules theft;
    WatchRules watch;
    SkillUses skillUses;
    WaterUpkeep upkeep;
    AttributeEffects attributeEffects;
    Weather weather;
    std::string constitutionStat;
    std::string reflexStat;
    std::vector<ReputationTier> reputation;
    std::string priceVar;
    std::string spriteAtlas;
    std::string introAtlas;
    std::vector<std::string> playerSprites;
    std::vector<DayCycleKey> dayCycle;
    std::string crewMap;
    std::vector<Background> backgrounds;
    Progression progression;
    std::vector<IntroCard> intro;
    bool introFirst = false;
    std::vector<Cinematic> cinematics;
    std::vector<EndingSlide> ending;
    std::vector<MinigameWords> jobText;
    PlayerLook playerLook;
    std::vector<Rumour> rumours;
    int32_t rumourPercent = 40;
    std::vector<TutorialTip> tutorial;
    SoundSlots sounds;
    std::vector<MumbleVoice> mumbles;
    std::vector<std::string> ordinaryMumbles;
    std::vector<Adventure> adventures;
    std::vector<DailyLine> daily;
    std::vector<DailyEvent> events;
    int32_t eventsPerDay = 1;
    std::vector<Market> markets;
    LedgerConfig ledger;
    WritBook writBook;
    ShipConfig ship;
    std::vector<GamblingTable> tables;
    TownConfig town;
    TrainConfig train;
    std::vector<Exchange> exchanges;
    // Declared here, though its row comes after the facility's.
    std::vector<TendedGround> tending;
    NeighbourhoodConfig neighbourhood;
    FacilityConfig facility;
    CourtConfig court;
    bool operator==(const Config&) const = default;
};

// Reads over the defaults the record already holds; every problem goes to the context's diagnostics.
void readConfig(const Json& value, Config& config, const ReadContext& context, const std::string& path);

}  // namespace qm
