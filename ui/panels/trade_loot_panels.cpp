// The trade panel (buy or sell one at a time with the trader) and the loot panel (take from an open
// container). Both ask the world for prices and contents every frame and change it only through commands.
#include "ui/panels/trade_loot_panels.h"

#include <cctype>

#include "render/font.h"
#include "render/widgets.h"
#include "sim/player_surroundings.h"
#include "ui/panels/item_texts.h"

namespace qm::game {
namespace {

// Draws two popups in immediate mode: a call paints the panel, reads the same frame's input and
// hands any click to the sink. The trade panel builds one row for each item stack on either side,
// so the row number drawList returns is also the index into the copied inventory. The loot panel
// finds the open container's placement on the current map, lists its contents the same way, and
// offers to take one row or everything. Both return before drawing when what they show is gone.
// The state structs carry the scroll positions, and the memory of a container that held something,
// from frame to frame.
std::string countedName(const ContentDB& content, const ItemStack& s) {
    return itemName(content, s.item) + (s.count >= 2 ? " x" + std::to_string(s.count) : "");
}

}  // namespace

void drawTrade(const SessionView& view, TradeState& state, Canvas& canvas, const UiStyle& style,
               const UiInput& input, PanelSink& sink) {
    const ContentDB& content = view.content;
    const World& world = view.world;
    if (!world.trade) return;
    const Entity* me = localCharacter(world, view.localPlayer);
    const Entity* trader = world.findEntity(world.trade->npc);
    if (!me || !me->inventory || !trader || !trader->inventory) return;
    // Copies: a purchase changes both inventories while the rows are still being acted on.
    const Inventory mine = *me->inventory;
    const Inventory theirs = *trader->inventory;

    drawPanel(canvas, style, {20, 20, 600, 320}, style.frame);
    if (style.font) {
        const Font& font = *style.font;
        std::string word = content.config.ui.moneyName.empty() ? "Water" : content.config.ui.moneyName;
        // The cast to unsigned char matters: std::tolower is undefined for a negative char, which
        // a byte above 127 can be.
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        canvas.drawText(font, 30, 24, "TRADE   their " + word + " " + std::to_string(theirs.water), style.frameDark);
        const std::string yours = "your " + word + " " + std::to_string(mine.water);
        canvas.drawText(font, 610.0f - static_cast<float>(font.textWidth(yours)), 24, yours, style.frameDark);
        canvas.drawText(font, 32, 42, "Click to buy one", style.frameDark);
        canvas.drawText(font, 328, 42, "Click to sell one", style.frameDark);
    }

    std::vector<ListRow> theirRows;
    for (const ItemStack& s : theirs.items) {
        // Prices are for a single unit, matching the count of 1 in the commands below. A row is
        // flagged when the player's money is short: with 9 against a price of 10 it is flagged,
        // with exactly 10 it is not.
        const int32_t price = world.buyPrice(content, s.item, 1);
        theirRows.push_back({countedName(content, s), std::to_string(price) + " " + style.moneyUnit,
                             mine.water < price, false});
    }
    std::vector<ListRow> yourRows;
    for (const ItemStack& s : mine.items) {
        // A refused item still gets its row, without a price. Leaving it out would shift the rows
        // after it, and a click would then sell the wrong item. For the others the flag looks at
        // the trader's purse, since the trader is the one paying.
        if (!world.traderRefuses(content, s.item)) {
            const int32_t price = world.sellPrice(content, s.item, 1);
            yourRows.push_back({countedName(content, s), std::to_string(price) + " " + style.moneyUnit,
                                price > theirs.water, false});
        } else {
            yourRows.push_back({countedName(content, s), "won't touch it", true, false});
        }
    }
    int32_t theirHover = -1;
    int32_t yourHover = -1;
    const int32_t bought =
        drawList(canvas, style, {30, 60, 282, 246}, theirRows, input, -1, &state.tradeTheirsScroll, &theirHover);
    const int32_t sold =
        drawList(canvas, style, {326, 60, 284, 246}, yourRows, input, -1, &state.tradeYoursScroll, &yourHover);

    // Points into the local copies, so it stays valid whatever the sink does. The trader's list is
    // asked first and the player's only when nothing is hovered there.
    const ItemStack* hovered = nullptr;
    if (theirHover >= 0 && theirHover < static_cast<int32_t>(theirs.items.size()))
        hovered = &theirs.items[static_cast<size_t>(theirHover)];
    else if (yourHover >= 0 && yourHover < static_cast<int32_t>(mine.items.size()))
        hovered = &mine.items[static_cast<size_t>(yourHover)];
    if (hovered && style.font) {
        // Cut from the end until it is narrower than 441 pixels: starting at 32 it then ends by
        // 472, clear of the Done button at 480.
        std::string summary = itemSummary(content, *hovered);
        while (!summary.empty() && style.font->textWidth(summary) >= 441) summary.pop_back();
        if (!summary.empty()) canvas.drawText(*style.font, 32, 314, summary, style.checkTag);
    }

    // The bounds test covers both "no click" (a negative row) and a row past the end. The item id
    // is read from the copy the rows were built from, so it matches what the player saw.
    if (bought >= 0 && bought < static_cast<int32_t>(theirs.items.size()))
        sink.submit(cmd::BuyItem{theirs.items[static_cast<size_t>(bought)].item, 1});
    if (sold >= 0 && sold < static_cast<int32_t>(mine.items.size()))
        sink.submit(cmd::SellItem{mine.items[static_cast<size_t>(sold)].item, 1});
    if (drawButton(canvas, style, {480, 312, 130, 20}, "Done", input)) sink.submit(cmd::EndTrade{});
}

void drawLoot(const SessionView& view, LootState& state, const std::string& openContainer, Canvas& canvas,
              const UiStyle& style, const UiInput& input, PanelSink& sink) {
    const ContentDB& content = view.content;
    const World& world = view.world;
    if (openContainer.empty()) return;
    // Kept in a local until the end, because `map` comes from it and `placement` points into the
    // map's object list.
    const ComposedMap composed = world.currentMap(content);
    const MapDoc* map = composed.get();
    if (!map) return;
    const ObjectPlacement* placement = nullptr;
    for (const ObjectPlacement& p : map->objects)
        if (p.id == openContainer) placement = &p;  // the last of that id
    if (!placement) return;
    const std::vector<ItemStack> contents =
        world.containerContents(content, map->id, *placement, std::optional<uint8_t>(view.localPlayer));
    const ObjectTemplate* tmpl = content.findObject(placement->templateId);

    // Over an adventure's dash the foot stops above its pieces, the list showing fewer rows.
    const float lift = panelLift(view, 300);
    // The foot, the list and the buttons all give up the same `lift`. With a lift of 40 the panel
    // ends at 260 instead of 300, the buttons sit at 234 instead of 274, and the list still ends 6
    // pixels above them.
    drawPanel(canvas, style, {170, 40, 300, 260 - lift}, style.frame);
    float k = 0;
    if (style.font) {
        canvas.drawText(*style.font, 180, 44, tmpl ? tmpl->name : placement->id, style.frameDark);
        if (tmpl && tmpl->container && !tmpl->container->looks.empty()) {
            const float lh = static_cast<float>(style.font->base.lineHeight);
            k = drawWrappedText(canvas, style, {180, 62, 280, 2 * lh}, tmpl->container->looks, style.textDim) + 2;
        }
    }

    // A different container starts the memory afresh from its present contents; the same one can
    // only turn it from false to true. It therefore survives the frame in which the last item is
    // taken, and also closing and reopening that container.
    if (openContainer != state.lastLootContainer) {
        state.lastLootContainer = openContainer;
        state.lootHadItems = !contents.empty();
    } else {
        state.lootHadItems = state.lootHadItems || !contents.empty();
    }

    std::vector<ListRow> rows;
    for (const ItemStack& s : contents)
        rows.push_back({itemName(content, s.item), s.count >= 2 ? "x" + std::to_string(s.count) : "", false, false});
    // The message is itself a row, so `rows` can be longer than `contents`. The range test on the
    // click below is what keeps this row from being taken as an item.
    if (rows.empty())
        rows.push_back(
            {state.lootHadItems ? "Nothing else in it." : "Empty. Someone got here first.", "", true, false});
    const int32_t clicked = drawList(canvas, style, {180, 64 + k, 280, 204 - k - lift}, rows, input, -1, &state.lootScroll);
    const std::string& container = openContainer;  // the frame's: a take may close it in the session
    if (clicked >= 0 && clicked < static_cast<int32_t>(contents.size()))
        sink.submit(cmd::TakeItem{container, contents[static_cast<size_t>(clicked)].item, 0});
    if (!contents.empty() && drawButton(canvas, style, {180, 274 - lift, 130, 18}, "Take all", input))
        sink.submit(cmd::TakeItem{container, "", 0});
    if (drawButton(canvas, style, {330, 274 - lift, 130, 18}, "Close", input)) sink.escape();
}

}  // namespace qm::game
