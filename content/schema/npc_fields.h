// The field tables of the records in npc.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only npc.h.
#pragma once

#include "content/schema/npc.h"
#include "content/schema/config_kit_fields.h"
#include "content/schema/npc_parts_fields.h"

namespace qm {

// A taste has to name its tag, or nothing would say which items it is for. `percent` has no
// omitDefault, so it is written even at its default of 50. Its range runs from paying nothing (0)
// to four times the value (400); at 150, an item worth 40 brings 60. `tag` carries no refTo, so
// this row doesn't tie it to a kind of content.
inline constexpr auto kBuyTasteFields = fields<BuyTaste>(
    id("tag", "Kind (item tag)", &BuyTaste::tag, rules().requiredField()),
    field("percent", "Pays (% of value)", &BuyTaste::percent, rules().range(0, 400)));
// The passes pick a record's table by overload: the pointer's type selects it, and the pointer
// itself is unnamed and unread, so a null one will do. The overload belongs in the record's own
// namespace, where argument-dependent lookup from a template finds it. The returned reference
// stays valid because the table is an inline constexpr variable, one object for the whole program.
constexpr const auto& fieldTable(const BuyTaste*) { return kBuyTasteFields; }

// A row with omitDefault leaves its key out when the value equals the one a fresh NpcTemplate
// holds: an `aggroRange` of 6 is dropped on writing and reads back as 6, while 0 is written.
// Changing such a default in npc.h therefore changes what documents without the key mean. Rows
// without the rule, such as `level`, are written even at their default. Strings that are ids or
// tags use `id`, prose uses `field`. A refTo names the kind of content an id must belong to;
// sprites and sounds have none.
inline constexpr auto kNpcTemplateFields = fields<NpcTemplate>(
    field("schemaVersion", "Schema version", &NpcTemplate::schemaVersion, rules().identity()),
    id("id", "ID", &NpcTemplate::id, rules().requiredField().identity()),
    field("name", "Name", &NpcTemplate::name, rules().requiredField()),
    field("description", "Description", &NpcTemplate::description, rules().withHelp("Examine text")),
    field("voice", "Voice", &NpcTemplate::voice,
          rules().requiredField().withHelp("WRITING_GUIDE 3: how they talk. Never 'neutral'")),
    id("color", "Placeholder colour", &NpcTemplate::color, rules().requiredField().refTo(RefKind::PaletteColor)),
    id("sprite", "Sprite", &NpcTemplate::sprite,
       rules().omitDefault().withHelp("Sprite id in the atlas (qmt atlas). Missing: placeholder")),
    id("portrait", "Portrait", &NpcTemplate::portrait,
       rules().omitDefault().withHelp(
           "Atlas id; <id>.angry, <id>.happy... for expressions. Missing: placeholder")),
    field("level", "Level", &NpcTemplate::level, rules().range(1, 30)),
    field("attributes", "Attributes", &NpcTemplate::attributes,
          rules().withHelp("Only values that differ from stats.json defaults")),
    field("skills", "Skills", &NpcTemplate::skills),
    id("faction", "Faction", &NpcTemplate::faction, rules().refTo(RefKind::Faction).omitDefault()),
    id("dialogue", "Dialogue", &NpcTemplate::dialogue, rules().refTo(RefKind::Dialogue).omitDefault()),
    field("inventory", "Inventory", &NpcTemplate::inventory, rules().omitDefault()),
    field("trader", "Trader", &NpcTemplate::trader, rules().omitDefault()),
    field("buys", "Buys (tastes)", &NpcTemplate::buys,
          rules().omitDefault().withHelp("Kinds of things (item tags) and the percent of value paid for them")),
    id("refuses", "Refuses (kinds)", &NpcTemplate::refuses,
       rules().omitDefault().withHelp("Item tags this trader won't buy")),
    field("barks", "Barks", &NpcTemplate::barks,
          rules().omitDefault().withHelp("Without a dialogue, a click gets one of these over their head")),
    field("alwaysTalks", "Always talks", &NpcTemplate::alwaysTalks,
          rules().omitDefault().withHelp("Talks even when their faction refuses (patrols, quest people)")),
    field("fixedLevel", "Fixed level", &NpcTemplate::fixedLevel,
          rules().omitDefault().withHelp("Never grows toward the player's level")),
    field("hostile", "Hostile", &NpcTemplate::hostile, rules().omitDefault()),
    field("aggroRange", "Aggro range (tiles)", &NpcTemplate::aggroRange, rules().range(0, 40).omitDefault()),
    field("xpValue", "XP for killing", &NpcTemplate::xpValue, rules().atLeast(0).omitDefault()),
    field("breakAtPercent", "Breaks below HP %", &NpcTemplate::breakAtPercent,
          rules().range(0, 99).omitDefault().withHelp("Morale: hurt below this % they run; 0 fights to the end")),
    field("leader", "Leader", &NpcTemplate::leader,
          rules().omitDefault().withHelp("When they go down, the rest of their side with any morale runs")),
    field("drills", "Drills", &NpcTemplate::drills,
          rules().omitDefault().withHelp(
              "Shoots at a drill target in sight now and then, outside fights (looks only)")),
    id("hitSound", "Hit sound", &NpcTemplate::hitSound,
       rules().omitDefault().withHelp("assets/sounds/<id>.wav. Empty: config sounds.hit")),
    id("deathSound", "Death sound", &NpcTemplate::deathSound,
       rules().omitDefault().withHelp("assets/sounds/<id>.wav. Empty: config sounds.death")),
    id("talkSound", "Talk sound", &NpcTemplate::talkSound,
       rules().omitDefault().withHelp(
           "assets/sounds/<id>.wav when a conversation starts. Empty: config sounds.talk")),
    id("mumble", "Mumble", &NpcTemplate::mumble,
       rules().omitDefault().withHelp(
           "The mumbling under their talking head (config mumbles). Empty: an ordinary one, by id")),
    id("body", "Body plan", &NpcTemplate::body,
       rules().omitDefault().withHelp("Aimed-shot zones (config combat.bodyPlans). Empty: the first")),
    id("blood", "Blood colour", &NpcTemplate::blood,
       rules().refTo(RefKind::PaletteColor).omitDefault().withHelp("Oil for machines, slag for... other things")),
    field("companion", "Companion", &NpcTemplate::companion, rules().omitDefault()),
    field("boss", "Boss", &NpcTemplate::boss, rules().omitDefault()),
    field("capture", "Capture", &NpcTemplate::capture, rules().omitDefault()),
    field("barksWhen", "Barks, once things change", &NpcTemplate::barksWhen,
          rules().omitDefault().withHelp("The first set whose condition holds replaces Barks")));
// Holds the table to 36 rows, one for each member of NpcTemplate, so a row dropped by mistake
// stops the build. It sees only the number of rows: a new member needs both its row and a 37 here,
// and a member added to the struct alone still compiles but is neither read nor written.
static_assert(decltype(kNpcTemplateFields)::size == 36);
// The return type is deduced from the body, so a caller has to see this definition, and the table
// above it, before a pass can run over an NpcTemplate. Including npc.h alone gives the record
// without its rows.
constexpr const auto& fieldTable(const NpcTemplate*) { return kNpcTemplateFields; }

}  // namespace qm
