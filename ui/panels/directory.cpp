// The directory of a world that is one building: its floors top to bottom, the player's own marked, and
// the floors where quests want something done.
#include "ui/panels/directory.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "render/font.h"
#include "render/widgets.h"
#include "rules/conditions.h"
#include "ui/colors.h"

namespace qm::game {

namespace {

// Colours of a floor's marker and its text; the main story's wins when a floor has both kinds.
constexpr Color kMainStory = rgba(0xF0, 0xC4, 0x40);
constexpr Color kJobs = rgba(0xD6, 0x46, 0x32);

// Counts open targets, not quests: one quest with two targets on a floor adds two.
struct FloorJobs {
    int32_t count = 0;
    bool main = false;
};

}  // namespace

void drawDirectory(const SessionView& view, Canvas& canvas, const UiStyle& style, const Settings& settings) {
    const ContentDB& content = view.content;
    const World& world = view.world;
    // Drawn before the font test, so without a font the empty frame still shows.
    drawPanel(canvas, style, {40.0f, 24.0f, 560.0f, 270.0f}, style.frame);
    if (!style.font) return;
    const Font& font = *style.font;
    const float lh = static_cast<float>(font.base.lineHeight);
    const WorldMapDoc& survey = content.worldMap;
    canvas.drawText(font, 50.0f, 28.0f, survey.name.empty() ? "DIRECTORY" : survey.name + ": DIRECTORY", style.frameDark);
    drawPanel(canvas, style, {50.0f, 48.0f, 540.0f, 236.0f}, style.background);

    // One context serves both the floors' visibility and the quest targets' conditions below.
    const ConditionContext context = world.conditionContext(content);
    std::vector<const SurveyLocation*> floors;
    for (const SurveyLocation& location : survey.locations)
        if (world.isSurveyLocationShown(survey, location, context)) floors.push_back(&location);
    // A smaller y is a higher floor and is drawn first; floors at the same y keep the content's
    // order.
    std::stable_sort(floors.begin(), floors.end(),
                     [](const SurveyLocation* a, const SurveyLocation* b) { return a->pos.y < b->pos.y; });

    // Keyed by map id, the same id a floor carries, which is how the drawing loop finds a floor's
    // jobs.
    std::map<std::string, FloorJobs> jobs;
    for (const QuestState& state : world.quests) {
        const QuestDef* def = content.findQuest(state.quest);
        const QuestStage* stage = def ? def->findStage(state.stage) : nullptr;
        // A final stage has nothing left to do, and an unknown quest or stage has no targets to
        // read. Past this line `def` is not null either.
        if (!stage || stage->final) continue;
        for (const QuestTarget& target : stage->targets) {
            // A condition that is absent counts as met; when both are given, both must hold.
            if ((target.when && !target.when->evaluate(context)) || (target.markWhen && !target.markWhen->evaluate(context)))
                continue;
            FloorJobs& entry = jobs[target.map];
            ++entry.count;
            entry.main = entry.main || def->main;
        }
    }

    const size_t n = floors.size();
    // A floor's description takes the line under its name, so with descriptions a row is two full lines.
    const bool described = std::any_of(floors.begin(), floors.end(),
                                       [](const SurveyLocation* f) { return !f->description.empty(); });
    // Shares 228 pixels among the floors in whole pixels, but keeps room for a row's text; the
    // inner max avoids dividing by zero. At line height 16, 4 floors get 57 each, while 10 would
    // get 22 and are raised to 28, or 32 with descriptions.
    const float t = std::max(std::floor(228.0f / static_cast<float>(std::max<size_t>(n, 1))),
                             described ? 2.0f * lh : 2.0f * lh - 4.0f);
    // The shaft goes down before the floors so that their wider ticks lie over it. The cap of 224
    // ends it at 278, inside the panel's foot at 284.
    canvas.fillRect(63.0f, 54.0f, 3.0f, std::min(static_cast<float>(n) * t, 224.0f), scaleColor(style.frame, 60));
    float y = 52.0f;
    for (const SurveyLocation* floor : floors) {
        // Stops when a name would run past the panel's foot; floors further down are left out.
        if (y > 284.0f - lh) break;
        // A floor without a map is never marked as the player's, even if the world's map id were
        // empty too.
        const bool here = !floor->map.empty() && floor->map == world.map;
        canvas.fillRect(60.0f, y + lh / 2.0f - 2.0f, 9.0f, 5.0f, here ? style.checkTag : scaleColor(style.frame, 120));
        const MapDoc* map = content.findMap(floor->map);
        const std::string name = map && !map->place.empty() ? map->place : floor->name;
        canvas.drawText(font, 78.0f, y, name, here ? style.highlight : style.text);
        float x = 78.0f + static_cast<float>(font.textWidth(name)) + 10.0f;
        if (here) {
            canvas.drawText(font, x, y, "YOU ARE HERE", style.checkTag);
            x += static_cast<float>(font.textWidth("YOU ARE HERE")) + 10.0f;
        }
        // The empty id is kept from the lookup, so a target that names no map marks no floor.
        if (const auto found = floor->map.empty() ? jobs.end() : jobs.find(floor->map); found != jobs.end()) {
            const FloorJobs& entry = found->second;
            const Color c = entry.main ? kMainStory : kJobs;
            canvas.fillRect(x, y + lh / 2.0f - 3.0f, 6.0f, 6.0f, c);
            // On a main story floor the number of jobs is not told.
            const std::string text = entry.main          ? "the main story is here"
                                     : entry.count == 1 ? "a job here"
                                                        : std::to_string(entry.count) + " jobs here";
            canvas.drawText(font, x + 9.0f, y, text, c);
        }
        if (!floor->description.empty()) canvas.drawText(font, 78.0f, y + lh, floor->description, style.textDim);
        y += t;
    }
    const std::string footer =
        std::string(SDL_GetKeyName(keyForAction(settings, KeyAction::Map))) + " or Esc: close";
    canvas.drawText(font, 590.0f - static_cast<float>(font.textWidth(footer)), 28.0f, footer, style.frameDark);
}

}  // namespace qm::game
