// The inventory panel: what the local player's character carries and wears, and the buttons that use,
// equip, unequip, drop and hand over the selected stack or start setting a decoration down.
#include "ui/panels/inventory_panel.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "render/font.h"
#include "render/widgets.h"
#include "sim/actor_rules.h"
#include "sim/inventory.h"
#include "sim/player_surroundings.h"
#include "ui/panels/item_texts.h"

namespace qm::game {
namespace {

// Compares ids, so every stack of a worn item's id is marked. An empty slot holds an empty string,
// hence the test that keeps an empty id from matching it.
bool isWorn(const Inventory& inv, const std::string& item) {
    return !item.empty() && (item == inv.weapon || item == inv.armor || item == inv.head || item == inv.trinket);
}

// Asks whether the map has any zone for decorations, not whether the player stands in one.
bool decorAllowedHere(const ContentDB& content, const World& world) {
    if (world.battle || world.onWorldMap) return false;
    const MapDoc* map = content.findMap(world.map);
    if (!map) return false;
    return std::any_of(map->zones.begin(), map->zones.end(), [](const Zone& z) { return z.decor; });
}

}  // namespace

// Draws and takes input in one pass: the list settles the selection first, then the right side
// shows either the worn page or the selected stack with its buttons. Changes to the world go out
// through `sink`; what is kept here between frames is the scroll and the selection in `state`.
void drawInventory(const SessionView& view, InventoryState& state, Canvas& canvas, const UiStyle& style,
                   const UiInput& input, PanelSink& sink) {
    const ContentDB& content = view.content;
    const World& world = view.world;
    const uint8_t localPlayer = view.localPlayer;
    const Entity* me = localCharacter(world, localPlayer);
    if (!me || !me->inventory) return;
    // A copy: the frame shows the state it started with, whatever a click submits on the way.
    const Inventory inv = *me->inventory;
    const bool hasFont = style.font != nullptr;
    // The fallback height keeps the boxes and buttons in place when there is no font to measure.
    const float lh = hasFont ? static_cast<float>(style.font->base.lineHeight) : 16.0f;

    // Over an adventure's dash the foot stops above its pieces, the list showing fewer rows.
    const float lift = panelLift(view, 294);
    drawPanel(canvas, style, {100, 24, 440, 270 - lift}, style.frame);
    if (hasFont) {
        canvas.drawText(*style.font, 110, 28, "INVENTORY", style.frameDark);
        const std::string money = style.moneyName + " " + std::to_string(inv.water) + "   " +
                                  formatWeight(totalWeight(inv.items, content));
        canvas.drawText(*style.font, 530.0f - static_cast<float>(style.font->textWidth(money)), 28, money,
                        style.frameDark);
    }

    // One row for each stack in the same order, so a row's number is also its index in
    // `inv.items`.
    std::vector<ListRow> rows;
    for (const ItemStack& s : inv.items)
        rows.push_back({itemName(content, s.item), s.count >= 2 ? "x" + std::to_string(s.count) : "", false,
                        isWorn(inv, s.item)});
    if (rows.empty()) rows.push_back({"Nothing. Not even lint.", "", true, false});
    int32_t& inventorySelection = state.inventorySelection;
    const int32_t clicked = drawList(canvas, style, {110, 48, 230, 236 - lift}, rows, input, inventorySelection,
                                     &state.inventoryScroll);
    // The placeholder row of an empty inventory can be clicked but must not become a selection.
    if (clicked >= 0 && !inv.items.empty()) inventorySelection = clicked;
    // The selection outlives the frame while stacks can go, so an index past the end falls back to
    // the worn page. Below this, a selection of 0 or more is a valid index.
    if (inventorySelection >= static_cast<int32_t>(inv.items.size())) inventorySelection = -1;

    if (inventorySelection < 0) {
        drawPanel(canvas, style, {348, 48, 182, 236 - lift}, style.background);
        if (!hasFont) return;
        const Font& font = *style.font;
        canvas.drawText(font, 358, 52, "WORN", style.highlight);
        const std::pair<const char*, const std::string*> slots[] = {
            {"Hand", &inv.weapon}, {"Body", &inv.armor}, {"Head", &inv.head}, {"Trinket", &inv.trinket}};
        float y = 54 + lh;
        for (const auto& [label, worn] : slots) {
            canvas.drawText(font, 354, y, label, style.textDim);
            if (worn->empty())
                canvas.drawText(font, 406, y, "-", style.textDim);
            else
                canvas.drawText(font, 406, y, itemName(content, *worn), style.text);
            y += lh;
        }
        const ArmourTotals totals = armourTotals(content, *me);
        // Leaves 4 pixels under the four slots: at line height 16 they stand at 70, 86, 102 and
        // 118, and the totals at 138.
        y = 58 + 5 * lh;
        canvas.drawText(font, 354, y,
                        "Defense " + std::to_string(totals.defense) + "  Reduction " + std::to_string(totals.reduction),
                        style.checkTag);
        if (me->sheet) {
            for (const StatValue& b : me->sheet->worn) {
                y += lh;
                // Only a gain needs its sign added; a negative number brings its own minus.
                canvas.drawText(font, 354, y,
                                (b.value > 0 ? "+" : "") + std::to_string(b.value) + " " +
                                    statDisplayName(content, b.id, true),
                                b.value > 0 ? style.text : style.worldTag);
            }
        }
        return;
    }

    const ItemStack stack = inv.items[static_cast<size_t>(inventorySelection)];
    const ItemDef* item = content.findItem(stack.item);
    if (!item) return;
    drawPanel(canvas, style, {348, 48, 182, 236 - lift}, style.background);
    if (hasFont) canvas.drawText(*style.font, 358, 52, item->name, style.highlight);  // clear of the corner rivet
    const float y0 = 54 + lh;
    const int32_t lineCount = itemDetailLineCount(content, *item);
    // Counts the rows of buttons stacked up from the foot. The player count includes the local
    // player, whose share pays for the Drop button: an item to equip with two players makes 3
    // rows, Equip, Drop and one Give.
    const int32_t buttonRows = (item->use ? 1 : 0) + (item->equip ? 1 : 0) + (item->decor.empty() ? 0 : 1) +
                               static_cast<int32_t>(world.players.size());
    // The description gets what the detail lines and the 22 pixel button rows leave, but at least
    // 80. At line height 16 with no lift, 2 lines and 1 row leave 284 - 70 - 32 - 22 - 8 = 152.
    const float boxH = std::max(80.0f, 284.0f - lift - y0 - static_cast<float>(lineCount) * lh -
                                           22.0f * static_cast<float>(buttonRows) - 8.0f);
    const float used = drawWrappedText(canvas, style, {354, y0, 170, boxH}, item->description, style.text);
    if (hasFont) {
        float y = y0 + used + 4;
        // The lines start below the height the description really took, not below the box it was
        // allowed.
        for (const DetailLine& line : itemDetailLines(content, world, localPlayer, style, stack)) {
            canvas.drawText(*style.font, 354, y, line.text, line.color);
            y += lh;
        }
    }

    // Buttons from the bottom of the box upward; a click submits at once, in drawing order.
    if (item->use && drawButton(canvas, style, {354, 262 - lift, 170, 18}, "Use", input))
        sink.submit(cmd::UseItem{stack.item});
    if (item->equip) {
        // Taking off names the slot, putting on names the item.
        if (isWorn(inv, stack.item)) {
            if (drawButton(canvas, style, {354, 240 - lift, 170, 18}, "Unequip", input))
                sink.submit(cmd::UnequipItem{*item->equip});
        } else if (drawButton(canvas, style, {354, 240 - lift, 170, 18}, "Equip", input)) {
            sink.submit(cmd::EquipItem{stack.item});
        }
    }
    // Drop moves down into the place of the equip button when the item has none. From here `rowY`
    // is the last row used, and each further row climbs 22 pixels.
    float rowY = (item->equip ? 218.0f : 240.0f) - lift;
    if (drawButton(canvas, style, {354, rowY, 170, 18}, "Drop", input))
        sink.submit(cmd::DropItem{stack.item, stack.count});
    const std::vector<Player> others = world.players;  // a hand-over may change the world mid-loop
    for (const Player& other : others) {
        if (other.id == localPlayer) continue;
        // Both ends are looked up again on each pass, because a hand-over earlier in the loop may
        // have changed the world since `me` was found.
        const Entity* them = world.findEntity(other.entity);
        const Entity* self = localCharacter(world, localPlayer);
        // Comes before `rowY` moves, so a player without a character leaves no gap.
        if (!them || !self) continue;
        rowY -= 22;
        const std::string tag = "P" + std::to_string(other.id + 1);
        const int32_t distance = tileDistance(them->pos, self->pos);
        // Up to 3 tiles away a player can be given to; beyond that the reason takes the button's
        // row.
        if (distance > 3) {
            if (hasFont) canvas.drawText(*style.font, 354, rowY + 3, tag + " is too far away to give to.", style.textDim);
            continue;
        }
        const std::string label = "Give to " + tag + (stack.count >= 2 ? " (Shift: all)" : "");
        if (drawButton(canvas, style, {354, rowY, 170, 18}, label, input)) {
            // Shift is read at the moment of the click: with it the whole stack goes, without it
            // one piece.
            const bool all = (SDL_GetModState() & KMOD_SHIFT) != 0;
            const CommandCheck check = sink.submit(cmd::GiveItem{other.id, stack.item, all ? stack.count : 1});
            if (!check.ok) sink.logLine("Can't: " + check.reason + ".");
        }
    }
    // Takes the topmost row. The click submits no command here, it only starts the placement.
    if (!item->decor.empty()) {
        rowY -= 22;
        if (decorAllowedHere(content, world)) {
            if (drawButton(canvas, style, {354, rowY, 170, 18}, "Set down", input)) sink.startPlacement(stack.item);
        } else if (hasFont) {
            const std::string& hint = content.config.ui.decorHint;
            canvas.drawText(*style.font, 354, rowY + 3, hint.empty() ? "For the Mule, or the camp by it." : hint,
                            style.textDim);
        }
    }
}

}  // namespace qm::game
