// The canonical writers of the game configuration and of every section of it. Each is the write pass over
// the table its reader walks (keys in table order, flagged members equal to the default left out), so no
// writer states a key of its own. Visitor writers fill the object they are given; value writers return one.
// The content hash is the one caller of `writeConfig`; the others serve the content writers and tests.
#pragma once
#include <cstdint>
#include <vector>

#include "content/fields.h"

namespace qm {

struct Config;
struct GameInfo;
struct UiTheme;
struct CombatRules;
struct Attack;
struct BodyPlan;
struct BodyZone;
struct KnockoutRules;
struct TheftRules;
struct WatchRules;
struct SkillUses;
struct WaterUpkeep;
struct AttributeEffects;
struct Weather;
struct ReputationTier;
struct Background;
struct Progression;
struct PlayerLook;
struct LookGroup;
struct MinigameWords;
struct DayCycleKey;
struct AttributeSkill;
struct LookOption;
struct IntroCard;
struct Rumour;
struct TutorialTip;
struct SoundSlots;
struct MumbleVoice;
struct Adventure;
struct DailyLine;
struct DailyEvent;
struct Market;
struct Cinematic;
struct EndingSlide;
struct LedgerConfig;
struct LedgerGauge;
struct LedgerCrewMember;
struct LedgerUpgrade;
struct LedgerBuyer;
struct WritBook;
struct Writ;
struct WritFact;
struct ShipConfig;
struct ShipStats;
struct ShipBonus;
struct OtherShip;
struct GamblingTable;
struct TownConfig;
struct DashAlert;
struct TrainConfig;
struct Exchange;
struct ExchangeLine;
struct NeighbourhoodConfig;
struct Neighbour;
struct FacilityConfig;
struct FacilityScheduleEntry;
struct FacilityMeter;
struct TendedGround;
struct CourtConfig;
struct PapersSection;
enum class TipTrigger : uint8_t;
enum class GamblingGame : uint8_t;

// The configuration and its two small sections
void writeConfig(const WriteVisitor<Config>& visitor);
void writeGameInfo(const WriteVisitor<GameInfo>& visitor);
void writeUiTheme(const WriteVisitor<UiTheme>& visitor);

// Combat
void writeCombatRules(const WriteVisitor<CombatRules>& visitor);
void writeAttack(const WriteVisitor<Attack>& visitor);
Json writeBodyPlan(const BodyPlan& record);
void writeBodyZone(const WriteVisitor<BodyZone>& visitor);
Json writeKnockoutRules(const KnockoutRules& record);
Json writeBodyPlans(const std::vector<BodyPlan>& list);
Json writeBodyZones(const std::vector<BodyZone>& list);
bool equalBodyPlans(const std::vector<BodyPlan>& a, const std::vector<BodyPlan>& b);

// World rules
void writeTheftRules(const WriteVisitor<TheftRules>& visitor);
void writeWatchRules(const WriteVisitor<WatchRules>& visitor);
void writeSkillUses(const WriteVisitor<SkillUses>& visitor);
void writeWaterUpkeep(const WriteVisitor<WaterUpkeep>& visitor);
void writeAttributeEffects(const WriteVisitor<AttributeEffects>& visitor);
void writeWeather(const WriteVisitor<Weather>& visitor);

// Character and progression
void writeReputationTier(const WriteVisitor<ReputationTier>& visitor);
void writeBackground(const WriteVisitor<Background>& visitor);
void writeProgression(const WriteVisitor<Progression>& visitor);
void writePlayerLook(const WriteVisitor<PlayerLook>& visitor);
void writeLookGroup(const WriteVisitor<LookGroup>& visitor);
void writeMinigameWords(const WriteVisitor<MinigameWords>& visitor);
Json writeDayCycleKey(const DayCycleKey& record);
Json writeAttributeSkill(const AttributeSkill& record);
Json writeLookOption(const LookOption& record);

// Narrative, presentation and daily life
void writeIntroCard(const WriteVisitor<IntroCard>& visitor);
void writeRumour(const WriteVisitor<Rumour>& visitor);
void writeTutorialTip(const WriteVisitor<TutorialTip>& visitor);
void writeSoundSlots(const WriteVisitor<SoundSlots>& visitor);
void writeMumbleVoice(const WriteVisitor<MumbleVoice>& visitor);
void writeAdventure(const WriteVisitor<Adventure>& visitor);
void writeDailyLine(const WriteVisitor<DailyLine>& visitor);
void writeDailyEvent(const WriteVisitor<DailyEvent>& visitor);
void writeMarket(const WriteVisitor<Market>& visitor);
Json writeCinematic(const Cinematic& record);
Json writeEndingSlide(const EndingSlide& record);
// The trigger's word; a value outside the word table gives "".
Json tipTriggerToJson(TipTrigger trigger);

// Ledger, writs, ship and tables
void writeLedgerConfig(const WriteVisitor<LedgerConfig>& visitor);
void writeLedgerGauge(const WriteVisitor<LedgerGauge>& visitor);
void writeLedgerCrewMember(const WriteVisitor<LedgerCrewMember>& visitor);
void writeLedgerUpgrade(const WriteVisitor<LedgerUpgrade>& visitor);
Json writeLedgerBuyer(const LedgerBuyer& record);
Json writeWritBook(const WritBook& record);
void writeWrit(const WriteVisitor<Writ>& visitor);
Json writeWritFact(const WritFact& record);
void writeShipConfig(const WriteVisitor<ShipConfig>& visitor);
void writeShipStats(const WriteVisitor<ShipStats>& visitor);
Json writeShipBonus(const ShipBonus& record);
void writeOtherShip(const WriteVisitor<OtherShip>& visitor);
void writeGamblingTable(const WriteVisitor<GamblingTable>& visitor);
Json writeLedgerGauges(const std::vector<LedgerGauge>& list);
Json writeLedgerCrew(const std::vector<LedgerCrewMember>& list);
Json writeLedgerUpgrades(const std::vector<LedgerUpgrade>& list);
Json writeLedgerBuyers(const std::vector<LedgerBuyer>& list);
Json writeWrits(const std::vector<Writ>& list);
Json writeWritFacts(const std::vector<WritFact>& list);
Json writeShipBonuses(const std::vector<ShipBonus>& list);
Json writeOtherShips(const std::vector<OtherShip>& list);
Json writeGamblingTables(const std::vector<GamblingTable>& list);
// The game's word; a value outside the word table gives "".
Json tableGameKindToJson(GamblingGame game);

// Town, train, exchanges, neighbourhood, facility, tending and court
void writeTownConfig(const WriteVisitor<TownConfig>& visitor);
Json writeDashAlert(const DashAlert& record);
void writeTrainConfig(const WriteVisitor<TrainConfig>& visitor);
void writeExchange(const WriteVisitor<Exchange>& visitor);
Json writeExchangeLine(const ExchangeLine& record);
void writeNeighbourhoodConfig(const WriteVisitor<NeighbourhoodConfig>& visitor);
void writeNeighbour(const WriteVisitor<Neighbour>& visitor);
void writeFacilityConfig(const WriteVisitor<FacilityConfig>& visitor);
Json writeFacilityScheduleEntry(const FacilityScheduleEntry& record);
void writeFacilityMeter(const WriteVisitor<FacilityMeter>& visitor);
void writeTendedGround(const WriteVisitor<TendedGround>& visitor);
void writeCourtConfig(const WriteVisitor<CourtConfig>& visitor);
Json writePapersSection(const PapersSection& record);
Json writeDashAlerts(const std::vector<DashAlert>& list);
Json writeExchanges(const std::vector<Exchange>& list);
Json writeExchangeLines(const std::vector<ExchangeLine>& list);
Json writeNeighbours(const std::vector<Neighbour>& list);
Json writeFacilitySchedule(const std::vector<FacilityScheduleEntry>& list);
Json writeFacilityMeters(const std::vector<FacilityMeter>& list);
Json writeTendedGrounds(const std::vector<TendedGround>& list);
Json writePapersSections(const std::vector<PapersSection>& list);

}  // namespace qm
