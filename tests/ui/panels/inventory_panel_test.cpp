// The inventory panel against the recording canvas: rows, the worn page, the buttons' places and what
// their clicks submit.
#include <gtest/gtest.h>

#include <SDL.h>

#include "tests/ui/panels/panel_fixture.h"
#include "ui/panels/inventory_panel.h"

namespace qm::game {
namespace {

// Runs the inventory panel frame by frame, with the selection kept in `state` between frames. A
// click is a second frame: the label is looked up in the previous recording and its position is
// fed back as the pointer. What the panel submits goes through panelSink, and the tests then check
// the inventories, the logged lines or the placements. A test must therefore draw() before it can
// click() or look up a label.
class InventoryPanel : public test::panel::ItemPanelTest {
protected:
    void draw(UiInput input = {}) {
        frameOf([&](const SessionView& v) { drawInventory(v, state, *canvas, style, input, *panelSink); });
    }
    // Clicks the button whose label is drawn so.
    void click(const std::string& label) {
        // The position is read into the input before draw() clears the recording, so r isn't used
        // once it is stale. A missing label fails the test but returns only from this helper, and
        // the test carries on.
        const DrawRecord* r = text(label);
        ASSERT_NE(r, nullptr) << label;
        draw({r->rect.x + 2, r->rect.y + 2, true});
    }
    // -1 means the label wasn't drawn, so a test can check for absence with "less than 0".
    float labelTop(const std::string& label) {
        const DrawRecord* r = text(label);
        return r ? r->rect.y : -1.0f;
    }
    Inventory& inv() { return *me().inventory; }
    InventoryState state;
};

TEST_F(InventoryPanel, AnEmptyInventoryShowsTheLintRowAndTheWornPage) {
    inv().water = 12;
    // Weights are in tenths of a kilogram. The brick is only defined here, not carried, so the
    // total stays 0.0 kg until one is put in the list, when 34 shows as 3.4 kg.
    addItem("brick", "Brick").weight = 34;
    draw();
    EXPECT_TRUE(drewText("Nothing. Not even lint."));
    EXPECT_TRUE(drewText("WORN"));
    EXPECT_TRUE(drewText("WATER 12   0.0 kg"));
    click("Nothing. Not even lint.");
    EXPECT_EQ(state.inventorySelection, -1);

    inv().items = {{"brick", 1}};
    draw();
    const DrawRecord* money = text("WATER 12   3.4 kg");
    ASSERT_NE(money, nullptr);
    // The line is right-aligned: its right edge stays at 530 whatever its width.
    EXPECT_FLOAT_EQ(money->rect.x + money->rect.w, 530.0f);
}

TEST_F(InventoryPanel, RowsShowCountsAndWornMarks) {
    addItem("knife", "Knife").equip = EquipSlot::Weapon;
    inv().items = {{"knife", 1}, {"knife", 2}, {"ghost", 1}};
    inv().weapon = "knife";
    draw();
    EXPECT_TRUE(drewText("x2"));
    EXPECT_TRUE(drewText("* Knife"));
    EXPECT_TRUE(drewText("ghost"));  // an undefined item shows its id
    EXPECT_TRUE(drewText("Knife"));  // the worn page names the hand's item

    state.inventorySelection = 2;  // undefined: no details and no buttons
    draw();
    EXPECT_FALSE(drewText("Drop"));
}

TEST_F(InventoryPanel, ButtonsStackUpFromTheBottom) {
    ItemDef& stim = addItem("stim", "Stim");
    stim.use = ItemUse{};
    addItem("rock", "Rock");
    addItem("knife", "Knife").equip = EquipSlot::Weapon;
    inv().items = {{"stim", 1}, {"rock", 1}, {"knife", 1}};
    const float labelOffset = (18.0f - 10.0f) / 2;  // a label sits centred in its 18-px button

    state.inventorySelection = 0;
    draw();
    EXPECT_FLOAT_EQ(labelTop("Use"), 262 + labelOffset);
    EXPECT_FLOAT_EQ(labelTop("Drop"), 240 + labelOffset);  // no equip slot: Drop moves down

    state.inventorySelection = 2;
    draw();
    // Buttons are 22 px apart: 262, 240, 218. The knife has no Use, yet Equip stays at 240 and the
    // bottom place is left empty.
    EXPECT_FLOAT_EQ(labelTop("Equip"), 240 + labelOffset);
    EXPECT_FLOAT_EQ(labelTop("Drop"), 218 + labelOffset);
    EXPECT_LT(labelTop("Use"), 0.0f);
    click("Equip");
    EXPECT_EQ(inv().weapon, "knife");
    // The label changes with the worn state, so a new frame is needed before "Unequip" can be
    // found and clicked.
    draw();
    EXPECT_TRUE(drewText("Unequip"));
    click("Unequip");
    EXPECT_EQ(inv().weapon, "");
    click("Drop");
    EXPECT_EQ(inv().items.size(), 2u);
}

TEST_F(InventoryPanel, HandOversByDistanceAndShift) {
    addItem("bolt", "Bolt").stackSize = 10;
    inv().items = {{"bolt", 5}};
    state.inventorySelection = 0;
    Entity& near = addPlayer(3);
    // The id is kept so that later checks look the entity up afresh instead of relying on the
    // reference.
    const uint32_t nearId = near.id;
    draw();
    EXPECT_FLOAT_EQ(labelTop("Give to P2 (Shift: all)"), 240 - 22 + 4);

    click("Give to P2 (Shift: all)");
    EXPECT_EQ(world.findEntity(nearId)->inventory->items, (std::vector<ItemStack>{{"bolt", 1}}));
    // Shift is read from SDL's global modifier state, not from the input passed in, so it is set
    // just around the click and cleared again to keep it out of later clicks. The plain click gave
    // 1 of 5; this one gives the other 4, which join the same stack.
    SDL_SetModState(KMOD_LSHIFT);
    click("Give to P2 (Shift: all)");
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(world.findEntity(nearId)->inventory->items, (std::vector<ItemStack>{{"bolt", 5}}));
    EXPECT_TRUE(inv().items.empty());
    for (const std::string& line : panelSink->lines) EXPECT_NE(line.rfind("Can't", 0), 0u) << line;

    // A single item has no Shift note; four tiles is too far.
    inv().items = {{"bolt", 1}};
    // The list was refilled before this frame, so row 0 is still a valid selection when it is
    // drawn.
    world.findEntity(nearId)->pos.x = me().pos.x + 4;
    draw();
    EXPECT_TRUE(drewText("P2 is too far away to give to."));
    // Three tiles off on both axes is still in reach, so the larger of the two differences counts,
    // not their sum (6) or the straight line (about 4.2).
    world.findEntity(nearId)->pos = {me().pos.x + 3, me().pos.y + 3};
    draw();
    EXPECT_TRUE(drewText("Give to P2"));
}

TEST_F(InventoryPanel, OnlyARefusedHandOverIsLogged) {
    addItem("bolt", "Bolt");
    inv().items = {{"bolt", 2}};
    state.inventorySelection = 0;
    // The receiver stands near enough for the button to show but has no inventory, so the refusal
    // comes only when the click is carried out.
    addPlayer(1).inventory.reset();
    draw();
    // Cleared after the first frame, so the count below covers the click alone.
    panelSink->lines.clear();
    click("Give to P2 (Shift: all)");
    ASSERT_EQ(panelSink->lines.size(), 1u);
    EXPECT_EQ(panelSink->lines[0], "Can't: nobody to give it to.");
}

TEST_F(InventoryPanel, DecorationsSetDownOnlyWhereAZoneAllowsIt) {
    ItemDef& lamp = addItem("lamp", "Lamp");
    lamp.decor = "lamp_post";
    inv().items = {{"lamp", 1}};
    state.inventorySelection = 0;
    MapDoc& map = content.maps.at(world.map);
    map.zones.clear();
    draw();
    EXPECT_TRUE(drewText("For the Mule, or the camp by it."));

    Zone zone;
    zone.decor = true;
    map.zones.push_back(zone);
    // A decor zone is not enough by itself: on the world map, and later during a battle, the hint
    // still takes the button's place.
    world.onWorldMap = true;
    content.config.ui.decorHint = "Only at camp.";
    draw();
    EXPECT_TRUE(drewText("Only at camp."));
    world.onWorldMap = false;
    world.battle = Battle{};
    draw();
    EXPECT_TRUE(drewText("Only at camp."));
    world.battle.reset();
    draw();
    click("Set down");
    // The placement carries the item's id, not the decor name "lamp_post".
    EXPECT_EQ(panelSink->placements, std::vector<std::string>{"lamp"});  // the session starts it on this map
}

TEST_F(InventoryPanel, ASelectionPastTheEndFallsBackToTheWornPage) {
    addItem("rock", "Rock");
    inv().items = {{"rock", 1}, {"rock", 1}, {"rock", 1}};
    // Three rows make 0 to 2 valid. The panel writes -1 back into the state rather than just
    // drawing as if nothing were selected.
    state.inventorySelection = 7;
    draw();
    EXPECT_EQ(state.inventorySelection, -1);
    EXPECT_TRUE(drewText("WORN"));
}

TEST_F(InventoryPanel, NoCharacterOrNoInventoryDrawsNothing) {
    me().inventory.reset();
    draw();
    EXPECT_TRUE(drawn.records.empty());
    session.localPlayer = 3;
    draw();
    EXPECT_TRUE(drawn.records.empty());
}

}  // namespace
}  // namespace qm::game
