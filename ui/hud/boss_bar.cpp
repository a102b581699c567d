// The boss bar at the top centre while a fight with a boss is on, and the short label of a writ
// target's state.
#include "ui/hud/boss_bar.h"

#include <algorithm>
#include <cmath>

#include "render/font.h"
#include "render/widgets.h"
#include "rules/combat_numbers.h"
#include "sim/variables.h"

namespace qm::game {

// Shows one boss only: the first in battle order who is alive and whose template has a boss
// section. Once that one is dead the search passes on, so a fight with two bosses shows them one
// after the other.
void drawBossBar(const SessionView& view, Canvas& canvas, const UiStyle& style) {
    const World& world = view.world;
    const ContentDB& content = view.content;
    if (!world.battle || world.battle->order.empty()) return;
    const Entity* boss = nullptr;
    const NpcTemplate* tmpl = nullptr;
    for (uint32_t id : world.battle->order) {
        const Entity* e = world.findEntity(id);
        // An entry without an entity, combat state or sheet is passed over; the code below
        // dereferences all three.
        if (!e || !e->combat || e->combat->dead || !e->sheet) continue;
        const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, *e);
        if (!npc || !npc->boss) continue;
        boss = e;
        tmpl = &*npc;
        break;
    }
    if (!boss) return;
    const float lh = style.font ? static_cast<float>(style.font->base.lineHeight) : 12.0f;
    const float W = static_cast<float>(canvas.width);
    const float y = 2 * lh + 20;
    if (style.font) {
        std::string title = tmpl->name;
        if (!tmpl->boss->title.empty()) title += "  .  " + tmpl->boss->title;
        const float tw = static_cast<float>(style.font->textWidth(title));
        canvas.fillRect(std::round(W / 2 - tw / 2 - 6), y - 1, tw + 12, lh + 1, Color{0xC8080A0Cu});
        canvas.drawText(*style.font, W / 2 - tw / 2, y, title, style.highlight);
    }
    const Rect bar{W / 2 - 150, y + 14, 300, 10};
    drawInputBox(canvas, style, bar, scaleColor(style.background, 70));
    const int32_t maximum = maxHp(content, *boss->sheet);
    // A maximum of 0 or 1 divides as 1, and the clamp keeps the fill inside the bar for hit points
    // below zero or above the maximum. 30 of 120 gives 0.25, a fill of 75 px.
    const float f = std::clamp(static_cast<float>(boss->combat->hp) / static_cast<float>(maximum < 2 ? 1 : maximum),
                               0.0f, 1.0f);
    canvas.fillRect(bar.x, bar.y, 300 * f, 10, style.worldTag);
    canvas.fillRect(bar.x, bar.y, 300 * f, 2, scaleColor(style.worldTag, 140));
    // A mark stands where the fill ends at that share of hit points: belowPercent 50 is 150 px
    // from the left.
    for (const BossPhase& phase : tmpl->boss->phases)
        canvas.fillRect(bar.x + static_cast<float>(phase.belowPercent) * 300 / 100, bar.y - 2, 1, 14, style.text);
}

std::string writTargetStatus(const ContentDB& content, const World& world, const Writ& writ, bool* inHand) {
    static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
        {"yielded", "HANDS UP"}, {"out", "OUT COLD"},  {"wounded", "MOSTLY ALIVE"}, {"dead", "DEAD"},
        {"fled", "GOT AWAY"},    {"escaped", "GOT AWAY"}, {"delivered", "IN THE CELLS"}};
    // Stays when the writ names no condition, the variable is unknown, its value is out of range
    // or its state has no label in the table.
    std::string label = "AT LARGE";
    if (!writ.condition.empty())
        if (const VariableDef* def = findVariableDef(content.worldState, writ.condition)) {
            const int32_t v = variableValue(&world, content, writ.condition);
            if (v >= 0 && static_cast<size_t>(v) < def->values.size())
                for (const auto& [state, text] : kLabels)
                    if (def->values[static_cast<size_t>(v)] == state) {
                        label = text;
                        break;
                    }
        }
    // Runs after the condition, so an active prisoner in the party overrides whatever label that
    // gave.
    if (!writ.npc.empty())
        for (const PartyMember& m : world.party)
            if (m.npc == writ.npc && m.prisoner && m.status == PartyStatus::Active) {
                label = "IN IRONS, WITH YOU";
                break;
            }
    // Compares the label's text, so wording changed in kLabels has to change here too. IN THE
    // CELLS counts as in hand.
    if (inHand) *inHand = label != "DEAD" && label != "AT LARGE" && label != "GOT AWAY";
    return label;
}

}  // namespace qm::game
