// The achievements list: every definition of the content, by category, with the player's progress.
#include "ui/screens/achievements_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "ui/screens/screen_page.h"

namespace qm::game {

namespace {

// Draws the achievements list in one pass a frame: it counts the earned ones, orders all
// definitions, clamps the scroll position and paints just the rows that fit. Progress is read from
// the caller's record and not changed here; the state keeps the scroll position and where Back
// leads. Each row first settles whether it is locked and whether it is hidden as well, and its
// icon, texts, colours and progress follow from those two answers. The order below is the display
// order of the known categories.
constexpr std::array<const char*, 8> kCategoryOrder{"story",   "quests", "absurd",   "combat",
                                                    "secrets", "builds", "factions", "rare"};
constexpr float kRowHeight = 34.0f;

// Makes one pass over the content for each known category, then a last one for definitions whose
// category is not in the table. Those land after "rare" instead of vanishing, so the list is as
// long as the total shown in the heading.
std::vector<const AchievementDef*> listedInOrder(const ContentDB& content) {
    std::vector<const AchievementDef*> list;
    for (const char* category : kCategoryOrder)
        for (const auto& [id, def] : content.achievements)
            if (def.category == category) list.push_back(&def);
    for (const auto& [id, def] : content.achievements)
        if (std::find(kCategoryOrder.begin(), kCategoryOrder.end(), def.category) == kCategoryOrder.end())
            list.push_back(&def);
    return list;
}

}  // namespace

void drawAchievements(const SessionView& view, AchievementsState& state, const AchievementProgress& progress,
                      Canvas& canvas, const UiStyle& style, const UiInput& input, MenuSink& sink) {
    const AchievementProgress& achievements = progress;
    const ContentDB& content = view.content;
    int32_t& achievementScroll = state.achievementScroll;
    const float W = static_cast<float>(canvas.targetWidth);
    const float H = static_cast<float>(canvas.targetHeight);
    const Font* font = drawScreenPage(canvas, style);
    if (font == nullptr) return;
    const Font& f = *font;

    std::size_t earned = 0;
    // Counts from the content's side, so an unlocked id that the content no longer defines is left
    // out and the count cannot exceed the total.
    for (const auto& [id, def] : content.achievements) earned += achievements.unlocked.count(id);
    canvas.drawText(f, 60, 22, "ACHIEVEMENTS", style.frameDark);
    drawRightAligned(canvas, f, W - 60, 22,
                     std::to_string(earned) + " OF " + std::to_string(content.achievements.size()), style.frameDark);

    const std::vector<const AchievementDef*> list = listedInOrder(content);
    const Rect box{58, 40, W - 116, H - 88};
    drawInputBox(canvas, style, box, style.background);
    const auto total = static_cast<int32_t>(list.size());
    // Whole rows only: at a height of 360 the box is 272 high and holds 8 rows of 34.
    const auto fit = static_cast<int32_t>((H - 88) / kRowHeight);
    // One wheel step moves two rows, a positive one towards the top. With 30 entries and 8
    // fitting, the first row stays within 0 to 22; a list that fits whole is held at 0.
    achievementScroll = std::max(0, std::min(achievementScroll - 2 * input.wheel, std::max(0, total - fit)));

    const SpriteAtlas* atlas = view.atlas;
    for (int32_t i = 0; i < fit && achievementScroll + i < total; ++i) {
        const AchievementDef& def = *list[static_cast<std::size_t>(achievementScroll + i)];
        const float y = 44 + kRowHeight * static_cast<float>(i);
        const auto unlocked = achievements.unlocked.find(def.id);
        const bool locked = unlocked == achievements.unlocked.end();
        // Hides the name, the description and the counter below. The icon still gives the category
        // away, and unlocking makes the row read like any other.
        const bool hiddenLocked = locked && def.hidden;

        const Sprite* icon = atlas ? atlas->find("ui.ach." + def.category) : nullptr;
        if (icon)
            canvas.drawSprite(*atlas, *icon, 76, y + 13, locked ? 90 : 255, Color{0xFFFFFFFFu});
        else
            canvas.fillRect(66, y + 3, 20, 20, locked ? style.textDim : style.checkTag);
        if (locked) canvas.fillRect(72, y + 12, 8, 6, Color{0xDC161A1Eu});

        canvas.drawText(f, 94, y + 2, hiddenLocked ? std::string("???") : def.name,
                        locked ? style.text : style.highlight);
        std::string second = hiddenLocked ? (def.hint.empty() ? std::string("Hidden until it happens.") : def.hint)
                                          : def.description;
        // A pass drops four characters and adds three dots, so the text shrinks by one each time
        // and the loop ends: "abcdefgh" becomes "abcd...", then "abc...". The size test keeps the
        // subtraction from going below zero. The width limit leaves the right of the row to the
        // rarity and progress.
        while (second.size() >= 5 && static_cast<float>(f.textWidth(second)) >= W - 266) {
            second.resize(second.size() - 4);
            second += "...";
        }
        canvas.drawText(f, 94, y + 15, second, inkUnderScanlines(style, style.textDim));

        // Values outside the named steps still get a label: below zero reads as common, above two
        // as legendary. The colour follows the same ladder, so change both together.
        const auto rarity = static_cast<int32_t>(def.rarity);
        const char* label = rarity <= 0 ? "COMMON" : rarity == 1 ? "UNCOMMON" : rarity == 2 ? "RARE" : "LEGENDARY";
        const Color rarityColor = rarity <= 0   ? inkUnderScanlines(style, style.textDim)
                                  : rarity == 1 ? style.text
                                  : rarity == 2 ? inkUnderScanlines(style, style.checkTag)
                                                : Color{0xFF5AC8FFu};
        drawRightAligned(canvas, f, W - 66, y + 2, label, rarityColor);

        // An unlocked row shows the text stored with the unlock. A locked one shows its counter,
        // capped at the goal, so 12 towards 10 reads "10 / 10"; it stays blank when hidden or
        // without a counter.
        std::string right;
        if (!locked)
            right = unlocked->second;
        else if (!hiddenLocked && !def.counter.empty())
            right = std::to_string(std::min<int64_t>(def.count, achievements.counter(def.counter))) + " / " +
                    std::to_string(def.count);
        if (!right.empty()) drawRightAligned(canvas, f, W - 66, y + 15, right, inkUnderScanlines(style, style.textDim));
    }
    // Drawn after the rows so the lines lie over them, which is what the inkUnderScanlines colours
    // above are for. The hint and the button sit below the box, outside the effect.
    drawScanlines(canvas, box, style.text);
    if (total > fit) canvas.drawText(f, 60, H - 40, "Wheel: more", style.textDim);
    if (drawButton(canvas, style, Rect{W - 140, H - 44, 80, 20}, "Back", input))
        sink.showScreen(state.achievementsFromMenu ? Screen::MainMenu : Screen::Paused);
}

}  // namespace qm::game
