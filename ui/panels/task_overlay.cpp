// The task overlay's three faces (the yes/no question, who does it, the running minigame) and how a task
// starts. A minigame's end is turned into the command its origin asks for; a refusal lands in the log.
#include "ui/panels/task_overlay.h"

#include <algorithm>

#include "render/font.h"
#include "render/widgets.h"
#include "rules/character_rules.h"
#include "sim/player_surroundings.h"
#include "ui/session_view.h"

namespace qm::game {

namespace {

constexpr float kMinigameVolume = 0.7f;
constexpr float kStartVolume = 0.5f;

// Another player's character is there to hand the job to: it exists and is not dead.
bool anotherLivingPlayer(const SessionView& view) {
    for (const Player& p : view.world.players) {
        if (p.id == view.localPlayer) continue;
        const Entity* e = view.world.findEntity(p.entity);
        // An entity without a combat part counts as living; only one marked dead is passed over.
        if (e != nullptr && !(e->combat && e->combat->dead)) return true;
    }
    return false;
}

// The check comes back from submit directly, so the reason for a refusal is logged in the same
// frame as the click or the minigame's end.
void submitOrLog(PanelSink& sink, const Command& command) {
    const CommandCheck check = sink.submit(command);
    if (!check.ok) sink.logLine("Can't: " + check.reason + ".");
}

// Takes null, and an object without a task, so the panels still have a title when the placed
// object can't be found.
std::string taskTitle(const ObjectTemplate* object) {
    return object != nullptr && object->task ? object->task->verb : std::string("A job");
}

void drawQuestion(const SessionView& view, TaskState& state, PanelSink& sink, Canvas& canvas, const UiStyle& style,
                  const UiInput& input) {
    const ObjectTemplate* object = placedObjectTemplate(view.content, view.world, state.taskToConfirm);
    const std::string question = object != nullptr && object->task ? object->task->confirm : std::string();
    std::vector<std::string> lines;
    float lineHeight = 12.0f;
    if (style.font != nullptr) {
        lines = wrapText(*style.font, question, 280);
        lineHeight = static_cast<float>(style.font->base.lineHeight);
    }
    // The 52 covers the title above and the buttons below. Two lines of 12 give a height of 76:
    // the text ends at y 156, the buttons run from 162 to 180 and the panel ends at 186.
    const float h = static_cast<float>(lines.size()) * lineHeight + 52.0f;
    drawPanel(canvas, style, Rect{170.0f, 110.0f, 300.0f, h}, style.frame);
    if (style.font != nullptr) {
        canvas.drawText(*style.font, 180.0f, 114.0f, taskTitle(object), style.frameDark);
        for (std::size_t i = 0; i < lines.size(); ++i)
            canvas.drawText(*style.font, 180.0f, 132.0f + static_cast<float>(i) * lineHeight, lines[i], style.text);
    }
    if (drawButton(canvas, style, Rect{180.0f, 110.0f + h - 24.0f, 136.0f, 18.0f}, "Yes", input)) {
        // The id is moved out first, which closes the question and leaves startTask free to set
        // the state anew. Marking it as confirmed is what lets startTask past the question this
        // time.
        const std::string id = std::exchange(state.taskToConfirm, std::string());
        state.taskConfirmed = id;
        startTask(view, state, sink, id, state.confirmAllowsAssign);
    } else if (drawButton(canvas, style, Rect{324.0f, 110.0f + h - 24.0f, 136.0f, 18.0f}, "Not yet", input)) {
        state.taskToConfirm.clear();
    }
}

void drawWhoDoesIt(const SessionView& view, TaskState& state, PanelSink& sink, Canvas& canvas, const UiStyle& style,
                   const UiInput& input) {
    // One row for the local player's own button and one for each other player, so the count of all
    // players fits. Three players give a height of 96, and the last button ends at y 204 in a
    // panel ending at 216.
    const float n = static_cast<float>(view.world.players.size());
    drawPanel(canvas, style, Rect{190.0f, 120.0f, 260.0f, n * 22.0f + 30.0f}, style.frame);
    if (style.font != nullptr)
        canvas.drawText(*style.font, 200.0f, 124.0f,
                        taskTitle(placedObjectTemplate(view.content, view.world, state.taskToAssign)), style.frameDark);
    if (drawButton(canvas, style, Rect{200.0f, 142.0f, 240.0f, 18.0f}, "I'll do it", input)) {
        const std::string id = std::exchange(state.taskToAssign, std::string());
        // Permission is false here, or startTask would offer this same choice again.
        startTask(view, state, sink, id, false);
        return;
    }
    int32_t k = 0;
    for (const Player& p : view.world.players) {
        if (p.id == view.localPlayer) continue;
        // Counts the buttons drawn, not the players passed, so skipping the local player leaves no
        // gap in the column.
        ++k;
        const std::string label = "P" + std::to_string(p.id + 1) + " does it";
        if (drawButton(canvas, style, Rect{200.0f, 142.0f + 22.0f * static_cast<float>(k), 240.0f, 18.0f}, label,
                       input)) {
            // Cleared before the command goes out, so the menu closes even when the assignment is
            // refused.
            const std::string target = std::exchange(state.taskToAssign, std::string());
            submitOrLog(sink, cmd::AssignTask{target, p.id});
            return;
        }
    }
}

void playMinigame(const SessionView& view, TaskState& state, PanelSink& sink, Canvas& canvas, const UiStyle& style,
                  const UiInput& input) {
    std::vector<std::string> sounds;
    const MinigameResult result = state.minigame->update(canvas, style, input, state.leftButtonDown, view.nowMs(), sounds);
    for (const std::string& id : sounds) sink.play(id, kMinigameVolume);
    if (result == kMinigameRunning) return;
    const bool won = result == kMinigameWon;
    // The kind has to be read before the reset below destroys the minigame.
    if (won) sink.addCounter("job_won:" + state.minigame->kind);
    state.minigame.reset();
    // The origin is told from the state: a pending dialogue choice comes first, then a lock, and
    // otherwise it was a plain task. Each branch clears its own mark, so the next minigame isn't
    // taken for the same origin.
    if (state.pendingChoice >= 0) {
        // Leaving sends nothing. A win is always sent, but a loss only when the choice has a
        // check, as the command then carries the failure.
        if (result != kMinigameLeft && (won || state.choiceHasCheck))
            submitOrLog(sink, cmd::ChooseOption{state.pendingChoice, won});
        state.pendingChoice = -1;
    } else if (state.lockPick) {
        if (won) submitOrLog(sink, cmd::PickLock{state.taskObject});
        else if (result == kMinigameLost) sink.logLine("The lock beats you, this time.");
        state.lockPick = false;
    } else if (won) {
        submitOrLog(sink, cmd::DoTask{state.taskObject});
    }
}

}  // namespace

// Finds the placement by its instance id on the current map, then its template in the content.
// Null when there is no map or no such placement, so callers must test it.
const ObjectTemplate* placedObjectTemplate(const ContentDB& content, const World& world, const std::string& instance) {
    // Kept in a local for the whole search because doc is obtained from it; the result comes from
    // the content instead and doesn't depend on it.
    const ComposedMap composed = world.currentMap(content);
    const MapDoc* doc = composed.get();
    if (doc == nullptr) return nullptr;
    for (const ObjectPlacement& placement : doc->objects)
        if (placement.id == instance) return content.findObject(placement.templateId);
    return nullptr;
}

std::string pendingTaskConfirm(const ContentDB& content, const World& world, const TaskState& state) {
    if (state.taskToConfirm.empty()) return "";
    const ObjectTemplate* object = placedObjectTemplate(content, world, state.taskToConfirm);
    return object != nullptr && object->task ? object->task->confirm : std::string();
}

// Returns a copy, of the first entry for that kind or of the defaults when there is none, so the
// caller may move from it.
MinigameWords minigameWords(const ContentDB& content, const std::string& kind) {
    for (const MinigameWords& words : content.config.jobText)
        if (words.kind == kind) return words;
    return MinigameWords{};
}

// May be called more than once for one task: it stops at the question or at the choice of player,
// leaves the id in the state, and the panel's button calls it again. Only the call that passes
// both starts the minigame.
void startTask(const SessionView& view, TaskState& state, PanelSink& sink, const std::string& instance,
               bool permission) {
    const ObjectTemplate* object = placedObjectTemplate(view.content, view.world, instance);
    if (object == nullptr || !object->task) return;
    const ObjectTask& task = *object->task;
    if (!task.confirm.empty() && state.taskConfirmed != instance) {
        state.taskToConfirm = instance;
        // Kept so that the call made after "Yes" has the same permission as this one.
        state.confirmAllowsAssign = permission;
        return;
    }
    state.taskConfirmed.clear();
    // Remembered for the end of the minigame, when playMinigame names this object in its command.
    state.taskObject = instance;
    if (permission && anotherLivingPlayer(view)) {
        state.taskToAssign = instance;
        return;
    }
    // Stays 0 when the player has no character, the character has no sheet or the task names no
    // skill.
    int32_t skill = 0;
    const Entity* me = localCharacter(view.world, view.localPlayer);
    if (me != nullptr && me->sheet && !task.skill.empty()) skill = effectiveSkill(view.content, *me->sheet, task.skill);
    // The task's own words win over the general ones for its kind. Either way this is a copy, so
    // the move below takes nothing from the content.
    MinigameWords words = task.words ? *task.words : minigameWords(view.content, task.minigame);
    state.minigame.reset();
    state.minigame.emplace(task.minigame, task.verb, skill, task.seconds, view.minigameSeed(), std::move(words));
    // Marks this as a plain task. A choice or lock left set here would make playMinigame send the
    // result to the wrong origin.
    state.pendingChoice = -1;
    state.lockPick = false;
    state.leftButtonDown = false;
    sink.play(view.content.config.sounds.uiOpen, kStartVolume);
}

// One face a frame, the question before the choice of player before the minigame. While either of
// the first two is open the minigame isn't updated, and a face opened by a click is first drawn
// next frame, so that click can't press its buttons too.
void drawTask(const SessionView& view, TaskState& state, Canvas& canvas, const UiStyle& style, const UiInput& input,
              PanelSink& sink) {
    if (!state.taskToConfirm.empty()) drawQuestion(view, state, sink, canvas, style, input);
    else if (!state.taskToAssign.empty()) drawWhoDoesIt(view, state, sink, canvas, style, input);
    else if (state.minigame) playMinigame(view, state, sink, canvas, style, input);
}

}  // namespace qm::game
