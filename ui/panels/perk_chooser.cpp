// The perk chooser (sixteen cards a page; a takeable card is taken with one click) and the level-up notice
// that slides in at the top and opens the chooser when a pick waits.
#include "ui/panels/perk_chooser.h"

#include <algorithm>
#include <cmath>

#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "sim/actor_rules.h"
#include "sim/player_surroundings.h"
#include "ui/colors.h"

namespace qm::game {

namespace {

// Sixteen is tied to the grid below, where card i stands in column i % 4 and row i / 4. A
// seventeenth would start a fifth row at y = 26 + 4 * 65 = 286, two pixels above the panel's foot
// at 288.
constexpr int32_t kCardsPerPage = 16;

// One perk as the local character stands towards it, built anew on each draw. `perk` points into
// the content's own table, so an entry is for use within that draw.
struct PerkEntry {
    const PerkDef* perk;
    int32_t rank;
    std::string reason;
    bool atMax;
    // The sort group: 0 nothing refuses it, 1 refused with a reason, 2 already at its top rank. A
    // maxed perk has an empty reason too, so `atMax` has to be asked first or it would sort among
    // the takeable ones.
    int32_t key() const { return atMax ? 2 : reason.empty() ? 0 : 1; }
};

// Changes the first match alone and leaves the text as it is when there is none. The search minds
// upper and lower case.
void replaceFirst(std::string& text, std::string_view what, std::string_view with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
}

}  // namespace

// The words are tried in both cases because the search is case-sensitive. The capital comes last,
// since dropping the first word can leave a small letter in front: "needs level 4" becomes "level
// 4" and then "Lvl 4", while "needs strength 6" becomes "strength 6" and then "Strength 6".
std::string perkCardStatus(std::string status) {
    replaceFirst(status, "needs ", "");
    replaceFirst(status, "Needs ", "");
    replaceFirst(status, "level ", "Lvl ");
    replaceFirst(status, "Level ", "Lvl ");
    if (!status.empty() && status[0] >= 'a' && status[0] <= 'z') status[0] = static_cast<char>(status[0] - 'a' + 'A');
    return status;
}

// Lists the perks afresh from the content and the character's sheet, sorts them, draws one page of
// cards and submits a pick for a clicked card. Nothing is drawn without a local character that has
// a sheet, or without a font.
void drawPerkChooser(const SessionView& view, PerkChooserState& state, Canvas& canvas, const UiStyle& style,
                     const UiInput& input, PanelSink& sink) {
    const ContentDB& content = view.content;
    const World& world = view.world;
    int32_t& perkChooserPage = state.perkChooserPage;
    const Entity* entity = localCharacter(world, view.localPlayer);
    if (!entity || !entity->sheet || !style.font) return;
    const CharacterSheet& sheet = *entity->sheet;
    const Font& font = *style.font;
    const float line = static_cast<float>(font.base.lineHeight);
    // A copy from before any click of this frame. The card loop goes on using it after a pick is
    // submitted, which is why the check for closing the panel reads the sheet again.
    const int32_t picks = sheet.perkPicks;

    drawPanel(canvas, style, {8.0f, 4.0f, 624.0f, 284.0f}, style.frame);
    if (picks > 0)
        canvas.drawText(font, 20.0f, 8.0f, "CHOOSE A PERK  (" + std::to_string(picks) + " to pick)", style.checkTag);
    else
        canvas.drawText(font, 20.0f, 8.0f, "PERKS  (no picks: level up)", style.frameDark);
    canvas.drawText(font, 568.0f, 8.0f, "Esc: close", style.frameDark);

    const auto& traits = content.config.progression.traits;
    std::vector<PerkEntry> entries;
    for (const auto& [id, perk] : content.perks) {
        // Traits sit in the same perk table but are not offered here.
        if (std::find(traits.begin(), traits.end(), id) != traits.end()) continue;
        const int32_t rank = sheet.perkRank(id);
        const bool atMax = rank >= static_cast<int32_t>(perk.ranks.size());
        // The refusal is looked up just for perks below their top rank, so a maxed entry carries
        // an empty reason.
        entries.push_back({&perk, rank, atMax ? std::string() : whyCantPickPerk(content, sheet, id), atMax});
    }
    // The stable sort keeps the content's order inside each group, so cards do not shuffle from
    // frame to frame.
    std::stable_sort(entries.begin(), entries.end(), [](const PerkEntry& a, const PerkEntry& b) { return a.key() < b.key(); });

    // Rounds up: 16 entries make (16 + 15) / 16 = 1 page, 17 make 2, and none make 0.
    const int32_t pages = (static_cast<int32_t>(entries.size()) + kCardsPerPage - 1) / kCardsPerPage;
    // The kept page may lie past the end of a list that has become shorter. Zero pages are handled
    // apart, because std::clamp must not be given an upper bound of -1 below its lower bound of 0.
    perkChooserPage = pages < 2 ? 0 : std::clamp(perkChooserPage, 0, pages - 1);
    if (pages >= 2) {
        if (drawButton(canvas, style, {260.0f, 6.0f, 26.0f, 16.0f}, "<", input) && perkChooserPage > 0) --perkChooserPage;
        const std::string pageText = std::to_string(perkChooserPage + 1) + "/" + std::to_string(pages);
        canvas.drawText(font, 320.0f - static_cast<float>(font.textWidth(pageText)) / 2.0f, 7.0f, pageText, style.frameDark);
        if (drawButton(canvas, style, {354.0f, 6.0f, 26.0f, 16.0f}, ">", input) && perkChooserPage < pages - 1)
            ++perkChooserPage;
    }
    const SpriteAtlas* atlas = view.atlas;

    // The hovered card is remembered and its tooltip drawn after the loop, so that later cards do
    // not cover it. The pointer stays good because `entries` is not changed after the sort.
    const PerkEntry* hoveredEntry = nullptr;
    std::string hoveredTitle;
    std::string hoveredRankText;
    const int32_t first = perkChooserPage * kCardsPerPage;
    for (int32_t i = 0; i < kCardsPerPage && first + i < static_cast<int32_t>(entries.size()); ++i) {
        const PerkEntry& entry = entries[static_cast<size_t>(first + i)];
        const PerkDef& perk = *entry.perk;
        const float x = 16.0f + static_cast<float>(i % 4) * 154.0f;
        const float y = 26.0f + static_cast<float>(i / 4) * 65.0f;
        const bool hovered = inRect(input.x, input.y, x, y, 150.0f, 62.0f);
        const bool takeable = !entry.atMax && entry.reason.empty() && picks > 0;
        // The rank held is also the index of the next one: with 1 of 3 taken, ranks[1] is the
        // second rank. At the top rank that index would run past the end, hence the null.
        const PerkRankDef* offered = entry.atMax ? nullptr : &perk.ranks[static_cast<size_t>(entry.rank)];
        drawPanel(canvas, style, {x, y, 150.0f, 62.0f},
                  scaleColor(style.background, takeable ? (hovered ? 160 : 125) : 85));
        if (atlas)
            if (const Sprite* icon = atlas->find(perk.icon))
                canvas.drawSprite(*atlas, *icon, x + 15.0f, y + 15.0f, takeable || entry.atMax ? 255 : 110, rgba(255, 255, 255));
        const std::string title = offered ? offered->name : perk.name;
        const std::string rankText = offered ? offered->description : "You have all of it.";
        // A pixel under the card's top bevel, whose light row would otherwise run through the letters' tops.
        canvas.drawText(font, x + 30.0f, y + 2.0f, title, takeable ? style.highlight : style.textDim);
        drawWrappedText(canvas, style, {x + 30.0f, y + 12.0f, 116.0f, 34.0f}, rankText, takeable ? style.text : style.textDim);
        const std::string rank = std::to_string(entry.rank) + "/" + std::to_string(perk.ranks.size());
        // The foot's two texts stand inside the card's lower rivets (4 px squares 4 px in) with a pixel to spare.
        canvas.drawText(font, x + 140.0f - static_cast<float>(font.textWidth(rank)), y + 48.0f, rank, style.textDim);
        std::string status;
        // Only a reason is shortened: "Needs a pick" stays as it reads.
        if (!entry.atMax)
            status = !entry.reason.empty() ? perkCardStatus(entry.reason) : picks > 0 ? "Click to take" : "Needs a pick";
        canvas.drawText(font, x + 10.0f, y + 48.0f, status,
                        takeable ? style.checkTag : !entry.reason.empty() ? style.worldTag : style.textDim);
        if (hovered) {
            hoveredEntry = &entry;
            hoveredTitle = title;
            hoveredRankText = rankText;
        }
        if (hovered && takeable && input.clicked) {
            const CommandCheck check = sink.submit(cmd::ChoosePerk{perk.id});
            if (!check.ok) {
                sink.logLine("Can't: " + check.reason + ".");
            } else {
                // Looks the character up again after the accepted command. The chooser stays open
                // while picks remain and closes once they are spent or the character is gone.
                const Entity* after = localCharacter(world, view.localPlayer);
                if (!after || !after->sheet || after->sheet->perkPicks <= 0) sink.close(PanelFlag::PerkChooser);
            }
        }
    }
    if (!hoveredEntry) return;
    struct TipLine {
        std::string text;
        Color color;
    };
    std::vector<TipLine> lines{{hoveredTitle, style.highlight}};
    // 238 is the tooltip's 250 less a margin of 6 on both sides.
    for (const std::string& l : wrapText(font, hoveredRankText, 238)) lines.push_back({l, style.text});
    for (const std::string& l : wrapText(font, hoveredEntry->perk->description, 238)) lines.push_back({l, style.textDim});
    if (!hoveredEntry->reason.empty()) lines.push_back({hoveredEntry->reason, style.worldTag});
    const float h = static_cast<float>(lines.size()) * line + 12.0f;
    // Keeps the tooltip inside the panel: with the pointer at x = 500 it would start at 512, but
    // is held at 378 and ends at 628, short of the panel's right edge at 632.
    const float bx = input.x + 12.0f < 12.0f ? 12.0f : std::min(input.x + 12.0f, 378.0f);
    const float by = input.y + 12.0f < 8.0f ? 8.0f : std::min(input.y + 12.0f, 284.0f - h);
    canvas.fillRect(bx, by, 250.0f, h, scaleColor(style.background, 70));
    for (size_t i = 0; i < lines.size(); ++i)
        canvas.drawText(font, bx + 6.0f, by + 4.0f + static_cast<float>(i) * line, lines[i].text, lines[i].color);
}

void drawLevelUpNotice(const SessionView& view, const LevelUpNotice* levelUpNotice, Canvas& canvas,
                       const UiStyle& style, const UiInput& input, PanelSink& sink) {
    // The busy test comes before the age test, so a notice that runs out while the view is busy is
    // dismissed on the first draw afterwards.
    if (!levelUpNotice || !style.font || view.busy()) return;
    const Font& font = *style.font;
    const double t = static_cast<double>(view.nowMs() - levelUpNotice->shownAtMs) / 1000.0;
    if (t > 6.0) {
        sink.dismiss(PanelSink::Popup::LevelUpNotice);
        return;
    }
    const float x = static_cast<float>(canvas.width) / 2.0f - 120.0f;
    // Slides from y = -40, just above the canvas, to 26 in a quarter of a second and rests there.
    // From 5.4 seconds it rises 120 pixels a second, so at 6 seconds it is at 26 - 72 = -46, out
    // of sight before it is dismissed.
    const float y = static_cast<float>(std::min(4.0 * t, 1.0) * 66.0 - 40.0 - std::max(0.0, t - 5.4) * 120.0);
    canvas.fillRect(x, y, 240.0f, 40.0f, scaleColor(style.frame, 70));
    // The border's alpha swings between 120 and 255, about once a second.
    canvas.drawRect(x - 1.0f, y - 1.0f, 242.0f, 42.0f,
                    withAlpha(style.checkTag, static_cast<uint32_t>((std::sin(6.0 * t) * 0.5 + 0.5) * 135.0 + 120.0)));
    const std::string level = "LEVEL " + std::to_string(levelUpNotice->level);
    const float lx = x + 120.0f - static_cast<float>(font.textWidth(level)) / 2.0f;
    canvas.drawText(font, roundHalfAway(lx), y + 4.0f, level, style.checkTag);
    // The second drawing, one pixel to the right, thickens the letters.
    canvas.drawText(font, roundHalfAway(lx + 1.0f), y + 4.0f, level, style.checkTag);
    const std::string below = levelUpNotice->perkWaiting ? "A perk to choose. Click here, or C." : "Tougher, if not wiser.";
    canvas.drawText(font, x + 120.0f - static_cast<float>(font.textWidth(below)) / 2.0f, y + 20.0f, below, style.text);
    if (levelUpNotice->perkWaiting && input.clicked && inRect(input.x, input.y, x, y, 240.0f, 40.0f)) {
        sink.open(PanelFlag::PerkChooser);  // its row closes nothing
        sink.dismiss(PanelSink::Popup::LevelUpNotice);
    }
}

}  // namespace qm::game
