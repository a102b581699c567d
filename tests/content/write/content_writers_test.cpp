/*
 * Compares the JSON of single records with exact strings, covering the top-level documents,
 * dialogues and quests, maps and the objects on them, characters, items and the rest. A case is a
 * label, a callback that builds and writes a record, and the expected text, which expectAll
 * checks. Some writers return their Json directly, while others are run through `visited`; either
 * result can be indexed to look at one key. Two questions recur: which keys are left out at their
 * defaults, and which optional parts must appear because they are present even though they are
 * empty. The last test takes a whole map through its pretty text and back.
 */
#include "content/write/content_writers.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/map_doc.h"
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
#include "content/schema/world_state.h"
#include "tests/content/write/writer_cases.h"

namespace qm {
namespace {

using test::expectAll;
using test::visited;

TEST(ContentWriters, TopLevelDocumentsAndTheirParts) {
    expectAll({
        {"default palettes", [] { return writePalettesDoc(PalettesDoc{}); }, R"({"schemaVersion":1,"palettes":[]})"},
        {"palette and colour",
         [] {
             // The colour's note is empty and still written, so all three keys of a colour are
             // there.
             return writePalette(Palette{"ui", "UI", {PaletteColor{"text", "#fff", ""}}});
         },
         R"({"id":"ui","name":"UI","colors":[{"role":"text","hex":"#fff","note":""}]})"},
        {"default stats", [] { return writeStatsDoc(StatsDoc{}); },
         R"({"schemaVersion":1,"attributes":[],"skills":[]})"},
        {"stat without minigame",
         [] {
             StatDef s;
             s.id = "wits";
             // A negative minimum goes out unchanged. `minigame` is empty here and gives no key,
             // while the next case sets it and finds it at the end.
             s.min = -2;
             return visited(writeStatDef, s);
         },
         R"({"id":"wits","name":"","description":"","min":-2,"max":100,"default":0})"},
        {"stat with minigame",
         [] {
             StatDef s;
             s.minigame = "pick";
             return visited(writeStatDef, s);
         },
         R"({"id":"","name":"","description":"","min":0,"max":100,"default":0,"minigame":"pick"})"},
        {"default world state", [] { return writeWorldStateDoc(WorldStateDoc{}); },
         R"({"schemaVersion":1,"variables":[]})"},
        {"default rule", [] { return visited(writeRuleDef, RuleDef{}); },
         R"({"id":"","description":"","when":{},"effects":{},"repeat":"once","delayDays":0})"},
        {"int variable with only a max",
         [] {
             VariableDef v;
             v.id = "n";
             v.type = VarType::Int;
             v.defaultValue = -3;
             // The upper bound holds 0 and the lower one is not set, so the text has "max":0 and
             // no "min". The two are written independently of each other.
             v.max = 0;
             return visited(writeVariableDef, v);
         },
         R"({"id":"n","type":"int","default":-3,"category":"","description":"","max":0})"},
        {"bool variable that starts true",
         [] {
             VariableDef v;
             v.defaultValue = 1;
             // The default is written as the number 1 and not as true, even for a bool variable.
             return visited(writeVariableDef, v)["default"];
         },
         "1"},
        {"type and repeat outside their words",
         [] {
             // Braces around two strings build a JSON array, so both words fit in one case.
             // Numbers outside the enums give empty words.
             return Json{varTypeToJson(static_cast<VarType>(3)), repeatModeName(static_cast<RepeatMode>(2))};
         },
         R"(["",""])"},
    });
}

TEST(ContentWriters, DialoguesQuestsAndEditorPositions) {
    expectAll({
        {"default dialogue", [] { return visited(writeDialogueDoc, DialogueDoc{}); },
         R"({"schemaVersion":1,"id":"","start":"","nodes":[]})"},
        {"default node", [] { return visited(writeDialogueNode, DialogueNode{}); },
         R"({"id":"","expression":"neutral","text":"","choices":[]})"},
        {"node off the origin",
         [] {
             DialogueNode n;
             // One coordinate away from zero is enough to write the position, and then both are
             // written, including the x of 0. A default node has no `pos` at all.
             n.pos = {0, 3};
             return visited(writeDialogueNode, n)["pos"];
         },
         R"({"x":0,"y":3})"},
        {"node with only a flash fade",
         [] {
             DialogueNode n;
             // A held 0 makes the effects non-empty, so the node gets an `effects` key that a
             // default node lacks.
             n.effects.flashMs = 0;
             return visited(writeDialogueNode, n)["effects"];
         },
         R"({"flashMs":0})"},
        {"choice puts needs third",
         [] {
             DialogueChoice c;
             c.text = "Go";
             // Empty conditions and a default check are still present parts, and each must leave
             // its key. The text fixes their order as well: showWhen, needs, check, then next.
             c.showWhen = Condition{};
             c.needs = Condition{};
             c.check = DialogueCheck{};
             c.next = "n";
             c.chance = 1;
             return visited(writeDialogueChoice, c);
         },
         R"({"text":"Go","showWhen":{},"needs":{},"check":{"value":0},"next":"n","chance":1})"},
        {"line variant",
         [] {
             LineVariant v;
             // The variant's condition is written even when it is empty, unlike that of a quest
             // note, which can be absent.
             v.text = "t";
             return writeLineVariant(v);
         },
         R"({"when":{},"text":"t"})"},
        {"default quest", [] { return visited(writeQuestDef, QuestDef{}); },
         R"({"schemaVersion":1,"id":"","title":"","stages":[]})"},
        {"default stage", [] { return visited(writeQuestStage, QuestStage{}); }, R"({"id":"","log":"","final":false})"},
        {"stage with variants, marker and targets",
         [] {
             QuestStage s;
             s.pos = {0, 7};
             s.marker = "m";
             // Targets are set before the objective variants but written after them, behind
             // `marker`. The single target holds an empty condition, which must survive as
             // "when":{}.
             s.targets = {QuestTarget{}};
             s.targets[0].when = Condition{};
             s.objectiveVariants = {ObjectiveVariant{}};
             return visited(writeQuestStage, s);
         },
         R"({"id":"","log":"","final":false,"pos":{"x":0,"y":7},"objectiveVariants":[{"when":{},"text":""}],)"
         R"("marker":"m","targets":[{"map":"","when":{}}]})"},
        {"advance rule", [] { return writeAdvanceWhen(AdvanceWhen{}); }, R"({"when":{},"to":""})"},
        {"note without condition",
         [] {
             QuestNote n;
             // With no condition held there is no `when` key, so "no condition" and "empty
             // condition" stay distinct in the text.
             n.text = "x";
             return writeQuestNote(n);
         },
         R"({"text":"x"})"},
    });
}

TEST(ContentWriters, TilesObjectsAndMaps) {
    expectAll({
        {"tile",
         [] {
             TileDef t;
             t.id = "t";
             t.name = "T";
             t.color = "c";
             // Sprite and step sound only appear when they are not empty; blocksMovement and
             // moveCost are there from the defaults.
             t.sprite = "s";
             t.step = "p";
             return visited(writeTileDef, t);
         },
         R"({"schemaVersion":1,"id":"t","name":"T","blocksMovement":false,"moveCost":100,"color":"c","sprite":"s",)"
         R"("step":"p"})"},
        {"bare object", [] { return visited(writeObjectTemplate, ObjectTemplate{}); },
         R"({"schemaVersion":1,"id":"","name":"","blocksMovement":true,"color":""})"},
        {"object parts present at their defaults",
         [] {
             ObjectTemplate o;
             // Each part is present with nothing filled in, so its defaults have to be written
             // out: a door that starts closed, a rest of 8 hours, a light of radius 48. The bare
             // object in the previous case shows none of these keys.
             o.door = ObjectDoor{};
             o.container = ObjectContainer{};
             o.sign = ObjectSign{};
             o.rest = ObjectRest{};
             // The light has to exist before its colour is set on the next line, because reaching
             // into an empty optional is undefined.
             o.light = LightDef{};
             o.light->color = "c";
             o.sprite = "s";
             o.spriteOpen = "o";
             // Assigned last and also written last, whereas `sprite` moves ahead of `light` and
             // `rest` goes behind `spriteOpen`.
             o.loopRange = 8;
             return visited(writeObjectTemplate, o);
         },
         R"({"schemaVersion":1,"id":"","name":"","blocksMovement":true,"color":"","door":{"startsOpen":false},)"
         R"("container":{"startsOpen":false,"items":[]},"sign":{"lines":[]},"sprite":"s","light":{"color":"c",)"
         R"("radius":48},"spriteOpen":"o","rest":{"hours":8},"loopRange":8})"},
        {"task with a verb",
         [] {
             ObjectTask t;
             t.verb = "Fix";
             // A task writes its tool because it is set, and its effects even though they are
             // empty.
             t.tool = "wrench";
             t.seconds = 5;
             return writeObjectTask(t);
         },
         R"({"verb":"Fix","tool":"wrench","seconds":5,"effects":{}})"},
        {"task reason", [] { return writeTaskNeed(TaskNeed{}); }, R"({"need":{},"text":""})"},
        {"minimal map", [] { return visited(writeMapDoc, MapDoc("m", "M", 4, 3, "p")); },
         R"({"schemaVersion":1,"id":"m","name":"M","palette":"p","width":4,"height":3,"tileKeys":[],)"
         R"("layers":{"ground":[],"floor":[],"walls":[]},"objects":[],"npcs":[],"spawns":[],"exits":[]})"},
        {"map tail keys",
         [] {
             MapDoc m;
             // The optional map keys are set in a mixed order, so the expected list can only come
             // from the writer's own order.
             m.roofs = {Roof{}};
             m.music = "tune";
             m.ambientSounds = {"gull"};
             m.haze = "h";
             m.indoors = true;
             // Zero is a set value for the scale and must still give a key.
             m.scalePercent = 0;
             m.fog = Fog{};
             Json all = visited(writeMapDoc, m);
             Json tail = Json::array();
             // Keys are collected once "exits" has gone by; that key itself takes the first branch
             // and is not collected. This works because the items come in the order they were
             // written.
             bool past = false;
             for (const auto& [key, value] : all.items()) {
                 if (key == "exits")
                     past = true;
                 else if (past)
                     tail.push_back(key);
             }
             // An array of the tail, the number of keys in a default roof and one of its flags, so
             // that the roof need not be spelled out. The expected 6 changes if a roof gains an
             // unconditional key.
             return Json{tail, all["roofs"][0].size(), all["roofs"][0]["ridgeAlongX"]};
         },
         R"([["haze","fog","indoors","scalePercent","music","roofs","ambientSounds"],6,true])"},
        {"placement with id and template",
         [] {
             ObjectPlacement p;
             p.id = "a";
             // The facing is left alone and comes out as "south", its default.
             p.templateId = "t";
             return visited(writeObjectPlacement, p);
         },
         R"({"id":"a","template":"t","pos":{"x":0,"y":0},"facing":"south"})"},
        {"placement with empty contents, owner and a lock",
         [] {
             ObjectPlacement p;
             // An empty list that is held means something else than no list, so it must appear as
             // "contents":[].
             p.contents = std::vector<ItemStack>{};
             p.visibleWhen = Condition{};
             p.owner = "o";
             p.lock = ObjectLock{};
             // A lock with just a skill writes that one key; its other members stay out at their
             // defaults.
             p.lock->skill = "pick";
             // The key is kept with an empty word when the value has no name in the table.
             p.facing = static_cast<Facing>(9);
             return visited(writeObjectPlacement, p);
         },
         R"({"id":"","template":"","pos":{"x":0,"y":0},"facing":"","contents":[],"visibleWhen":{},"owner":"o",)"
         R"("lock":{"skill":"pick"}})"},
        {"npc placement keeps its overrides' order",
         [] {
             NpcPlacement p;
             // Overrides are raw JSON and pass through as they were given. The keys are
             // deliberately not alphabetical, so sorting them anywhere on the way would show.
             p.overrides = JsonValue(Json::parse(R"({"level":3,"hostile":true,"name":"B"})"));
             return writeNpcPlacement(p);
         },
         R"({"id":"","template":"","pos":{"x":0,"y":0},"facing":"south","overrides":{"level":3,"hostile":true,)"
         R"("name":"B"}})"},
        {"loose item", [] { return visited(writeLooseItem, LooseItem{}); },
         R"({"id":"","pos":{"x":0,"y":0},"item":"","count":1})"},
        {"exit to the survey map",
         [] {
             MapExit e;
             // An exit to the survey map still writes its empty targetMap and targetSpawn, and the
             // flag follows requiresItem although it was set first.
             e.worldMap = true;
             e.requiresItem = "k";
             return visited(writeMapExit, e);
         },
         R"({"id":"","pos":{"x":0,"y":0},"targetMap":"","targetSpawn":"","requiresItem":"k","worldMap":true})"},
        {"bare overlay", [] { return visited(writeMapOverlay, MapOverlay{}); },
         R"({"id":"","when":{},"layers":{"ground":[],"floor":[],"walls":[]}})"},
        {"zone with a hitch",
         [] {
             Zone z;
             z.decor = true;
             z.hitch = Facing::East;
             // One changed effect is enough to bring in `caughtEffects`, which then holds that
             // effect alone.
             z.caughtEffects.water = 1;
             return visited(writeZone, z);
         },
         R"({"id":"","from":{"x":0,"y":0},"to":{"x":0,"y":0},"decor":true,"hitch":"east",)"
         R"("caughtEffects":{"water":1}})"},
        {"default trigger", [] { return visited(writeTrigger, Trigger{}); },
         R"({"id":"","on":"enter_zone","target":"","effects":{},"repeat":"once"})"},
        {"map light", [] { return writeMapLight(MapLight{}); },
         R"({"pos":{"x":0,"y":0},"light":{"color":"","radius":48}})"},
    });
}

TEST(ContentWriters, CharactersItemsPerksAndTheRest) {
    expectAll({
        {"perk", [] { return visited(writePerkDef, PerkDef{}); },
         R"({"schemaVersion":1,"id":"","name":"","description":"","icon":"","category":"combat","exclusiveWith":[],)"
         R"("ranks":[]})"},
        {"perk category out of table", [] { return writePerkCategory(static_cast<PerkCategory>(4)); }, R"("")"},
        {"rank at defaults", [] { return writePerkRank(PerkRankDef{}); },
         R"({"name":"","description":"","requires":{},"effects":{"statModifiers":[]}})"},
        {"present flourish",
         [] {
             PerkEffects e;
             // Present but unfilled, so both of its defaults are written. Indexing keeps the rest
             // of the perk's effects out of the expected text.
             e.deathFlourish = DeathFlourish{};
             return writePerkEffects(e)["deathFlourish"];
         },
         R"({"chancePercent":0,"tier":1})"},
        {"npc with an id",
         [] {
             NpcTemplate n;
             // Level 1 and the two empty lists are written at their defaults; inventory,
             // companion, boss and capture are not there until they are set, as the next case
             // does.
             n.id = "n";
             return visited(writeNpcTemplate, n);
         },
         R"({"schemaVersion":1,"id":"n","name":"","description":"","voice":"","color":"","level":1,"attributes":[],)"
         R"("skills":[]})"},
        {"npc components at defaults",
         [] {
             NpcTemplate n;
             // An aggro range of 0 is a real setting and must not vanish as if none were given.
             n.aggroRange = 0;
             n.inventory.water = 3;
             n.companion = CompanionDef{};
             n.boss = BossDef{};
             n.capture = CaptureDef{};
             Json all = visited(writeNpcTemplate, n);
             // Picks five values into an array, so that a change to other NPC keys does not touch
             // this case. A default capture has nothing to write and gives {}, but its key is
             // still there.
             return Json{all["aggroRange"], all["inventory"], all["companion"], all["boss"], all["capture"]};
         },
         R"([0,{"items":[],"water":3},{"startingApproval":0,"leaveBelow":-50},{"title":""},{}])"},
        {"boss phase", [] { return writeBossPhase(BossPhase{}); }, R"({"belowPercent":50})"},
        {"default item", [] { return visited(writeItemDef, ItemDef{}); },
         R"({"schemaVersion":1,"id":"","name":"","description":"","category":"junk","value":1,"weight":1,)"
         R"("stackSize":1,"color":""})"},
        {"item parts present at their defaults",
         [] {
             ItemDef i;
             i.equip = EquipSlot::Head;
             i.use = ItemUse{};
             i.armor = ItemArmor{};
             i.chem = ItemChem{};
             // The chem part was created on the line before, so its members can be reached. Its
             // hours and cleanDays stay at their defaults and are written around the two set
             // values.
             i.chem->ap = -2;
             i.chem->addiction = "drink";
             i.tags = {"t"};
             i.grade = "g";
             i.boughtLine = "b";
             // Out of the table, so the word is empty. `category` sits before the parts in the
             // text although it is assigned last, and `color` comes after them.
             i.category = static_cast<ItemCategory>(10);
             return visited(writeItemDef, i);
         },
         R"({"schemaVersion":1,"id":"","name":"","description":"","category":"","value":1,"weight":1,"stackSize":1,)"
         R"("equip":"head","use":{"message":"","effects":{},"consumed":true},"armor":{"defense":0,"reduction":0},)"
         R"("chem":{"hours":4,"ap":-2,"addiction":"drink","cleanDays":5},"color":"","tags":["t"],"grade":"g",)"
         R"("boughtLine":"b"})"},
        {"equip slots",
         [] {
             // The first and last named cases of this list sit beside a number outside the enum,
             // which gives an empty word.
             return Json{writeEquipSlot(EquipSlot::Weapon), writeEquipSlot(EquipSlot::Trinket),
                         writeEquipSlot(static_cast<EquipSlot>(4))};
         },
         R"(["weapon","trinket",""])"},
        {"default death style", [] { return visited(writeDeathStyleDef, DeathStyleDef{}); },
         R"({"schemaVersion":1,"id":"","logLine":"","skills":[],"tier":1,"weight":10,"rare":false,)"
         R"("knockbackTiles":0,"decal":"","animation":""})"},
        {"death style tail",
         [] {
             DeathStyleDef d;
             // Zero frames is a held value and must be written. Set first here, it comes last in
             // the text.
             d.dyingFrames = 0;
             d.weaponOnly = true;
             d.sound = "s";
             d.fx = {"f"};
             Json all = visited(writeDeathStyleDef, d);
             // Removes the first key so that the case is about the rest; the remaining keys keep
             // their order, with `fx` between `skills` and `tier`.
             all.erase("schemaVersion");
             return all;
         },
         R"({"id":"","logLine":"","skills":[],"fx":["f"],"tier":1,"weight":10,"rare":false,"knockbackTiles":0,)"
         R"("decal":"",)"
         R"("animation":"","sound":"s","weaponOnly":true,"dyingFrames":0})"},
        {"faction with rivals",
         [] {
             FactionDef f;
             // Every descriptive field is written even when empty, so a faction file shows an
             // author what there is to fill in; `rivals` closes the list once it has an entry.
             f.startingReputation = -40;
             f.rivals = {"r"};
             return visited(writeFactionDef, f);
         },
         R"({"schemaVersion":1,"id":"","name":"","description":"","color":"","startingReputation":-40,)"
         R"("whyExists":"","eats":"",)"
         R"("money":"","whoJoins":"","whoHates":"","wantsNow":"","internalSplit":"","rivals":["r"]})"},
    });
}

TEST(ContentWriters, MapAsPrettyText) {
    MapDoc map("m", "M", 2, 1, "p");
    // One row of two characters, matching the width of 2 and height of 1; the other layers stay
    // empty.
    map.layers.ground = {"ab"};
    const std::string text = map.toJsonText();
    EXPECT_EQ(text.back(), '\n');
    // Looks for the line break, the two spaces and the space after the colon, which together tell
    // the indented form from the compact one.
    EXPECT_NE(text.find("\n  \"id\": \"m\","), std::string::npos);
    MapDoc back;
    Diagnostics diagnostics;
    // The read context holds pointers to the file name and the diagnostics, so both have to be
    // locals that live through the call.
    const std::string file;
    readMapDoc(Json::parse(text), back, ReadContext{&diagnostics, &file}, "");
    EXPECT_TRUE(diagnostics.empty());
    // Compares the records and not the text, so the ground row and the size must both come back
    // from the file.
    EXPECT_EQ(back, map);
}

}  // namespace
}  // namespace qm
