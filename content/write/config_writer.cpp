/*
 * Gives each configuration section a named entry into the generic write pass, one statement per
 * function. The form of the signature tells which route is taken: visitor writers return nothing
 * and pass their visitor to writeFields, record writers return the Json that writeRecord builds,
 * and lists and enums go through writeMember. No function here handles a key, a default or an
 * error itself, so a change to what a section writes belongs in its field table. The one function
 * that writes nothing compares two lists of body plans.
 */
#include "content/write/config_writer.h"

#include "content/field_passes.h"
#include "content/schema/config.h"
#include "content/schema/config_fields.h"
#include "content/write/condition_writer.h"
#include "content/write/effects_writer.h"
#include "content/write/small_writers.h"

namespace qm {

// The configuration and its two small sections
void writeConfig(const WriteVisitor<Config>& visitor) { writeFields(visitor); }
// A section with its own visitor writer can be written alone, without a whole Config around it.
void writeGameInfo(const WriteVisitor<GameInfo>& visitor) { writeFields(visitor); }
void writeUiTheme(const WriteVisitor<UiTheme>& visitor) { writeFields(visitor); }

// Combat
void writeCombatRules(const WriteVisitor<CombatRules>& visitor) { writeFields(visitor); }
// Attack has two ways in: this one fills the object its visitor holds, while the writeMember
// overload at the end of the file returns a new value.
void writeAttack(const WriteVisitor<Attack>& visitor) { writeFields(visitor); }
// The caller of a value writer needs no visitor, but has to place the returned Json itself.
Json writeBodyPlan(const BodyPlan& record) { return writeRecord(record); }
void writeBodyZone(const WriteVisitor<BodyZone>& visitor) { writeFields(visitor); }
Json writeKnockoutRules(const KnockoutRules& record) { return writeRecord(record); }
// List writers take the bare vector, so a list can be written without the record that holds it.
Json writeBodyPlans(const std::vector<BodyPlan>& list) { return writeMember(list); }
Json writeBodyZones(const std::vector<BodyZone>& list) { return writeMember(list); }
// Vector equality compares sizes, then elements pairwise by BodyPlan's own ==. Order therefore
// matters: the same two plans swapped are unequal, while two empty lists are equal.
bool equalBodyPlans(const std::vector<BodyPlan>& a, const std::vector<BodyPlan>& b) { return a == b; }

// World rules
void writeTheftRules(const WriteVisitor<TheftRules>& visitor) { writeFields(visitor); }
void writeWatchRules(const WriteVisitor<WatchRules>& visitor) { writeFields(visitor); }
void writeSkillUses(const WriteVisitor<SkillUses>& visitor) { writeFields(visitor); }
void writeWaterUpkeep(const WriteVisitor<WaterUpkeep>& visitor) { writeFields(visitor); }
void writeAttributeEffects(const WriteVisitor<AttributeEffects>& visitor) { writeFields(visitor); }
void writeWeather(const WriteVisitor<Weather>& visitor) { writeFields(visitor); }

// Character and progression
void writeReputationTier(const WriteVisitor<ReputationTier>& visitor) { writeFields(visitor); }
void writeBackground(const WriteVisitor<Background>& visitor) { writeFields(visitor); }
void writeProgression(const WriteVisitor<Progression>& visitor) { writeFields(visitor); }
void writePlayerLook(const WriteVisitor<PlayerLook>& visitor) { writeFields(visitor); }
void writeLookGroup(const WriteVisitor<LookGroup>& visitor) { writeFields(visitor); }
void writeMinigameWords(const WriteVisitor<MinigameWords>& visitor) { writeFields(visitor); }
// The last three of this group return their value, unlike the visitor writers above them, so a
// caller can't treat the whole group alike.
Json writeDayCycleKey(const DayCycleKey& record) { return writeRecord(record); }
Json writeAttributeSkill(const AttributeSkill& record) { return writeRecord(record); }
Json writeLookOption(const LookOption& record) { return writeRecord(record); }

// Narrative, presentation and daily life
void writeIntroCard(const WriteVisitor<IntroCard>& visitor) { writeFields(visitor); }
void writeRumour(const WriteVisitor<Rumour>& visitor) { writeFields(visitor); }
void writeTutorialTip(const WriteVisitor<TutorialTip>& visitor) { writeFields(visitor); }
void writeSoundSlots(const WriteVisitor<SoundSlots>& visitor) { writeFields(visitor); }
void writeMumbleVoice(const WriteVisitor<MumbleVoice>& visitor) { writeFields(visitor); }
void writeAdventure(const WriteVisitor<Adventure>& visitor) { writeFields(visitor); }
void writeDailyLine(const WriteVisitor<DailyLine>& visitor) { writeFields(visitor); }
void writeDailyEvent(const WriteVisitor<DailyEvent>& visitor) { writeFields(visitor); }
void writeMarket(const WriteVisitor<Market>& visitor) { writeFields(visitor); }
Json writeCinematic(const Cinematic& record) { return writeRecord(record); }
Json writeEndingSlide(const EndingSlide& record) { return writeRecord(record); }
// An enum has no field table to walk, so it goes through writeMember and not writeRecord. The
// header declares this enum ahead with uint8_t beneath it; its full definition must keep that type
// or the two declarations clash.
Json tipTriggerToJson(TipTrigger trigger) { return writeMember(trigger); }

// Ledger, writs, ship and tables
void writeLedgerConfig(const WriteVisitor<LedgerConfig>& visitor) { writeFields(visitor); }
void writeLedgerGauge(const WriteVisitor<LedgerGauge>& visitor) { writeFields(visitor); }
void writeLedgerCrewMember(const WriteVisitor<LedgerCrewMember>& visitor) { writeFields(visitor); }
void writeLedgerUpgrade(const WriteVisitor<LedgerUpgrade>& visitor) { writeFields(visitor); }
// A buyer is returned as a value although gauges, crew members and upgrades fill a visitor's
// object; check the signature before copying a call from a neighbouring section.
Json writeLedgerBuyer(const LedgerBuyer& record) { return writeRecord(record); }
Json writeWritBook(const WritBook& record) { return writeRecord(record); }
void writeWrit(const WriteVisitor<Writ>& visitor) { writeFields(visitor); }
Json writeWritFact(const WritFact& record) { return writeRecord(record); }
void writeShipConfig(const WriteVisitor<ShipConfig>& visitor) { writeFields(visitor); }
void writeShipStats(const WriteVisitor<ShipStats>& visitor) { writeFields(visitor); }
Json writeShipBonus(const ShipBonus& record) { return writeRecord(record); }
void writeOtherShip(const WriteVisitor<OtherShip>& visitor) { writeFields(visitor); }
void writeGamblingTable(const WriteVisitor<GamblingTable>& visitor) { writeFields(visitor); }
// Returns a fresh value even though the writer for a single gauge is of the visitor form; the form
// of the element's writer doesn't carry over to its list.
Json writeLedgerGauges(const std::vector<LedgerGauge>& list) { return writeMember(list); }
Json writeLedgerCrew(const std::vector<LedgerCrewMember>& list) { return writeMember(list); }
Json writeLedgerUpgrades(const std::vector<LedgerUpgrade>& list) { return writeMember(list); }
Json writeLedgerBuyers(const std::vector<LedgerBuyer>& list) { return writeMember(list); }
Json writeWrits(const std::vector<Writ>& list) { return writeMember(list); }
Json writeWritFacts(const std::vector<WritFact>& list) { return writeMember(list); }
Json writeShipBonuses(const std::vector<ShipBonus>& list) { return writeMember(list); }
Json writeOtherShips(const std::vector<OtherShip>& list) { return writeMember(list); }
Json writeGamblingTables(const std::vector<GamblingTable>& list) { return writeMember(list); }
// Takes the same route as the tip trigger: the argument's enum type selects the writeMember that
// handles it.
Json tableGameKindToJson(GamblingGame game) { return writeMember(game); }

// Town, train, exchanges, neighbourhood, facility, tending and court
void writeTownConfig(const WriteVisitor<TownConfig>& visitor) { writeFields(visitor); }
// An alert can be written singly here or as a list further down; the single form goes through
// writeRecord, the list through writeMember.
Json writeDashAlert(const DashAlert& record) { return writeRecord(record); }
void writeTrainConfig(const WriteVisitor<TrainConfig>& visitor) { writeFields(visitor); }
void writeExchange(const WriteVisitor<Exchange>& visitor) { writeFields(visitor); }
Json writeExchangeLine(const ExchangeLine& record) { return writeRecord(record); }
void writeNeighbourhoodConfig(const WriteVisitor<NeighbourhoodConfig>& visitor) { writeFields(visitor); }
void writeNeighbour(const WriteVisitor<Neighbour>& visitor) { writeFields(visitor); }
void writeFacilityConfig(const WriteVisitor<FacilityConfig>& visitor) { writeFields(visitor); }
Json writeFacilityScheduleEntry(const FacilityScheduleEntry& record) { return writeRecord(record); }
void writeFacilityMeter(const WriteVisitor<FacilityMeter>& visitor) { writeFields(visitor); }
void writeTendedGround(const WriteVisitor<TendedGround>& visitor) { writeFields(visitor); }
void writeCourtConfig(const WriteVisitor<CourtConfig>& visitor) { writeFields(visitor); }
Json writePapersSection(const PapersSection& record) { return writeRecord(record); }
// The list writers from here on differ only in their element type, which is what selects the write
// pass for the elements. A new list section needs the same single call, not a loop of its own.
Json writeDashAlerts(const std::vector<DashAlert>& list) { return writeMember(list); }
Json writeExchanges(const std::vector<Exchange>& list) { return writeMember(list); }
Json writeExchangeLines(const std::vector<ExchangeLine>& list) { return writeMember(list); }
Json writeNeighbours(const std::vector<Neighbour>& list) { return writeMember(list); }
Json writeFacilitySchedule(const std::vector<FacilityScheduleEntry>& list) { return writeMember(list); }
Json writeFacilityMeters(const std::vector<FacilityMeter>& list) { return writeMember(list); }
Json writeTendedGrounds(const std::vector<TendedGround>& list) { return writeMember(list); }
Json writePapersSections(const std::vector<PapersSection>& list) { return writeMember(list); }

// A plain function wins over a template that matches equally well, so an Attack passed to
// writeMember comes here wherever this overload is visible. The body must call writeRecord:
// writeMember would choose this overload again and never return.
Json writeMember(const Attack& attack) { return writeRecord(attack); }

}  // namespace qm
