// The field tables of the records in config.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only config.h.
#pragma once

#include "content/schema/config.h"
#include "content/schema/adventure_court_fields.h"
#include "content/schema/adventure_dashboards_fields.h"
#include "content/schema/adventure_ledger_fields.h"
#include "content/schema/adventure_ship_fields.h"
#include "content/schema/adventure_tables_fields.h"
#include "content/schema/adventure_tending_fields.h"
#include "content/schema/adventure_writs_fields.h"
#include "content/schema/combat_fields.h"
#include "content/schema/config_adventures_fields.h"
#include "content/schema/config_audio_fields.h"
#include "content/schema/config_character_fields.h"
#include "content/schema/config_economy_fields.h"
#include "content/schema/config_game_fields.h"
#include "content/schema/config_kit_fields.h"
#include "content/schema/config_minigame_fields.h"
#include "content/schema/config_narrative_fields.h"
#include "content/schema/config_reputation_fields.h"
#include "content/schema/config_ui_fields.h"
#include "content/schema/config_world_fields.h"

namespace qm {

// One row per line, in the document's order.
inline constexpr auto kConfigFields = fields<Config>(
    field("schemaVersion", "Schema version", &Config::schemaVersion, rules().identity()),
    field("game", "Game", &Config::game, rules().omitDefault()),
    field("simHz", "Simulation rate (Hz)", &Config::simHz, rules().range(1, 240)),
    field("ticksPerStep", "Ticks per tile step", &Config::ticksPerStep, rules().range(1, 120).withHelp("Walking speed. 6 ticks at 30 Hz = 5 tiles per second")),
    id("startMap", "Start map", &Config::startMap, rules().refTo(RefKind::Map)),
    id("playerTemplate", "Player template", &Config::playerTemplate, rules().requiredField()),
    id("playerSpawn", "Player spawn point", &Config::playerSpawn, rules().requiredField()),
    field("perkEveryLevels", "Perk every N levels", &Config::perkEveryLevels, rules().range(1, 50).withHelp("GAME_DESIGN 6.3")),
    field("levelXp", "XP per level", &Config::levelXp, rules().atLeast(1).withHelp("Total XP needed for level 2, 3, ... Must increase. Max level = entries + 1")),
    id("backgroundColor", "Background colour", &Config::backgroundColor, rules().refTo(RefKind::PaletteColor)),
    id("cursorColor", "Hover marker colour", &Config::cursorColor, rules().refTo(RefKind::PaletteColor)),
    id("playerColors", "Player colours", &Config::playerColors, rules().refTo(RefKind::PaletteColor).withHelp("Player 1, 2, ... placeholder colour")),
    id("exitColor", "Exit marker colour", &Config::exitColor, rules().refTo(RefKind::PaletteColor)),
    field("interactRange", "Interact range (tiles)", &Config::interactRange, rules().range(1, 10)),
    field("coopGather", "Co-op: gathered at an exit (tiles)", &Config::coopGather, rules().range(1, 40).withHelp("Every player this close to the exit: the party leaves at once (GAME_DESIGN 9)")),
    field("coopExitWait", "Co-op: exit wait (seconds)", &Config::coopExitWait, rules().range(0, 120).withHelp("Otherwise everyone goes after this long; never in a conversation or a trade")),
    field("coopEnemyHp", "Co-op: enemy HP (+% per extra player)", &Config::coopEnemyHp, rules().range(0, 300).omitDefault().withHelp("Fights are built for one: set when a fight starts, per player standing past the first")),
    field("coopEnemyDamage", "Co-op: enemy damage (+% per extra player)", &Config::coopEnemyDamage, rules().range(0, 300).omitDefault()),
    field("coopJoinXpPercent", "Co-op: a joining player's XP (% of player 1's)", &Config::coopJoinXpPercent, rules().range(0, 100).withHelp("Someone who joins a game under way comes in at the host's level (100); 0: level 1")),
    field("coopGetUpPercent", "Co-op: get up after the fight (% HP)", &Config::coopGetUpPercent, rules().range(0, 100).withHelp("A player down while another stands gets up after the fight; 0: dead is dead")),
    field("ui", "UI theme", &Config::ui),
    field("startingWater", "Starting water (litres)", &Config::startingWater, rules().atLeast(0)),
    field("startingKit", "Starting kit", &Config::startingKit, rules().omitDefault()),
    field("joinKit", "Join kit (co-op, a game under way)", &Config::joinKit, rules().omitDefault()),
    field("ticksPerDay", "Ticks per day", &Config::ticksPerDay, rules().atLeast(0)),
    field("dayStartHour", "Day starts at (hour)", &Config::dayStartHour, rules().range(0, 23).omitDefault()),
    field("combat", "Combat", &Config::combat),
    field("theft", "Theft", &Config::theft),
    field("watch", "Watched zones", &Config::watch, rules().omitDefault()),
    field("skillUses", "Skill uses", &Config::skillUses, rules().omitDefault()),
    field("upkeep", "Water upkeep", &Config::upkeep, rules().omitDefault()),
    field("attributeEffects", "What attributes do", &Config::attributeEffects, rules().omitDefault()),
    field("weather", "Dust storms", &Config::weather, rules().omitDefault()),
    id("constitutionStat", "Constitution attribute", &Config::constitutionStat, rules().refTo(RefKind::Attribute)),
    id("reflexStat", "Reflex attribute", &Config::reflexStat, rules().refTo(RefKind::Attribute)),
    field("reputation", "Reputation tiers", &Config::reputation, rules().omitDefault()),
    id("priceVar", "Price variable (%)", &Config::priceVar, rules().refTo(RefKind::WorldVar).omitDefault().withHelp("Int variable; trade prices x value / 100 (water_price_mult)")),
    id("spriteAtlas", "Sprite atlas", &Config::spriteAtlas, rules().omitDefault().withHelp("assets/atlas/<id>.json made by qmt atlas")),
    id("introAtlas", "Intro atlas", &Config::introAtlas, rules().omitDefault().withHelp("assets/atlas/<id>.json, only loaded for the intro")),
    id("playerSprites", "Player sprites", &Config::playerSprites, rules().omitDefault()),
    field("dayCycle", "Day cycle", &Config::dayCycle, rules().omitDefault().withHelp("Tint keys by % of the day (ticksPerDay)")),
    id("crewMap", "Crew map", &Config::crewMap, rules().refTo(RefKind::Map).omitDefault().withHelp("Companions sent home wait here, at a placement of their template")),
    field("backgrounds", "Backgrounds", &Config::backgrounds, rules().omitDefault().withHelp("LORE 7: picked once at the start")),
    field("progression", "Progression", &Config::progression, rules().omitDefault().withHelp("GAME_DESIGN 6.1-6.2: attributes, tags, skill points")),
    field("intro", "Intro cards", &Config::intro, rules().omitDefault()),
    field("introFirst", "Intro before background", &Config::introFirst, rules().omitDefault().withHelp("New game: the intro first, then who you were")),
    field("cinematics", "Cinematics", &Config::cinematics, rules().omitDefault().withHelp("Short films a `cinematic` effect plays; pictures from the intro atlas")),
    field("ending", "Ending slides", &Config::ending, rules().omitDefault()),
    field("jobText", "Minigame words", &Config::jobText, rules().omitDefault().withHelp("By minigame kind: the line when it's done, the plate, the shouts")),
    field("playerLook", "Player look", &Config::playerLook, rules().omitDefault().withHelp("Name, build, hair and details picked at the start, drawn in layers")),
    field("rumours", "Rumours", &Config::rumours, rules().omitDefault()),
    field("rumourPercent", "Rumour chance %", &Config::rumourPercent, rules().range(0, 100)),
    field("tutorial", "Pilot's notes (tutorial tips)", &Config::tutorial, rules().omitDefault()),
    field("sounds", "Sounds", &Config::sounds, rules().omitDefault()),
    field("mumbles", "Mumbling voices", &Config::mumbles, rules().omitDefault().withHelp("The mumbling under the talking heads (NpcTemplate.mumble)")),
    id("ordinaryMumbles", "Ordinary mumbles", &Config::ordinaryMumbles, rules().omitDefault().withHelp("Who has none of their own gets one of these, by their id")),
    field("adventures", "Adventures", &Config::adventures, rules().omitDefault().withHelp("The other games, opened from the title like add-ons")),
    field("daily", "The day's ledger", &Config::daily, rules().omitDefault().withHelp("Each day that passes: every line whose condition holds (wages, upkeep, income)")),
    field("events", "Things that happen", &Config::events, rules().omitDefault().withHelp("Rolled each new day, in order, up to eventsPerDay")),
    field("eventsPerDay", "Events per day", &Config::eventsPerDay, rules().range(0, 10).omitDefault()),
    field("markets", "Markets", &Config::markets, rules().omitDefault().withHelp("Kinds of things whose price falls as you sell them")),
    field("ledger", "Ledger screen", &Config::ledger, rules().omitDefault()),
    field("writBook", "Writ book", &Config::writBook, rules().omitDefault().withHelp("Wanted posters and their case files")),
    field("ship", "Ship", &Config::ship, rules().omitDefault().withHelp("Your ship, fights with other ships, the hold")),
    field("tables", "Gambling tables", &Config::tables, rules().omitDefault().withHelp("PIPS, the WHEEL, TALLY")),
    field("town", "Town", &Config::town, rules().omitDefault().withHelp("The town you run: its treasury pays the day's ledger, its stats on the dash")),
    field("train", "Train", &Config::train, rules().omitDefault().withHelp("The train you run, on its dash: fuel, the engine, brakes, couplings, the route")),
    field("exchanges", "Exchanges", &Config::exchanges, rules().omitDefault().withHelp("People in earshot talking among themselves, a line each over their heads")),
    field("neighbourhood", "Neighbourhood", &Config::neighbourhood, rules().omitDefault().withHelp("The street on the dash: the lawn, kerb appeal, the neighbours, the noticeboard")),
    field("facility", "Facility", &Config::facility, rules().omitDefault().withHelp("The prisoner's dash: number, cell, the schedule, debt, sentence, reputations, the security lamp, the tannoy")),
    field("tending", "Tended ground", &Config::tending, rules().omitDefault().withHelp("Ground a carried tool tends as you walk it (a lawn mown): a decal per tile, counted")),
    field("court", "Court", &Config::court, rules().omitDefault().withHelp("the clock that waits for the day to be ended, the day's papers")));
// The build stops if a row is added or dropped without changing this number, so a new setting
// takes a member in Config, a row in the right place above and 73 here. Rows are ruled on one at a
// time, yet some only make sense together: raising simHz from 30 to 60 with ticksPerStep left at 6
// doubles the walking speed from 5 to 10 tiles a second. In the same way dayCycle is laid out in
// percent of ticksPerDay, so a longer day stretches its tints with it.
static_assert(decltype(kConfigFields)::size == 72);
// The table of the outermost record, from which a pass can reach the rest: a row such as `markets`
// or `progression` holds records that have a fieldTable overload of their own. That is why this
// header includes the field headers of the nested records and not just their structs; a new
// section needs its field header included here too. The pointer is used for its type alone, and
// the reference returned is to a constant that lasts as long as the program.
constexpr const auto& fieldTable(const Config*) { return kConfigFields; }

}  // namespace qm
