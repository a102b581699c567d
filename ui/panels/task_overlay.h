// The task overlay: a placed object's job (its yes/no question, in co-op who does it, then its minigame), and
// the end of the two other minigames other places start (a reply to be played out, a lock to be picked). It
// is shown from its own state every frame, never toggled; its outcome reaches the world only as a command.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "ui/minigames/minigame.h"

namespace qm {
struct ContentDB;
struct World;
struct ObjectTemplate;
}  // namespace qm

namespace qm::game {

struct SessionView;
class PanelSink;
struct UiStyle;
struct UiInput;

struct TaskState {
    std::optional<Minigame> minigame;  // the running one, whatever started it
    std::string taskObject;            // the object the running task (or lock) is for
    std::string taskToAssign;          // waiting for who does it
    std::string taskToConfirm;         // waiting for its yes/no question
    std::string taskConfirmed;         // its question was just answered "Yes"
    bool confirmAllowsAssign = false;  // the co-op permission kept while the question is up
    std::string assignedToMe;          // a task another player handed to this machine's character
    int32_t pendingChoice = -1;        // the reply whose minigame runs; -1 none
    bool choiceHasCheck = false;
    bool lockPick = false;
    bool leftButtonDown = false;  // held from a left press to its release; handed to the minigame

    // Something of the overlay is up: a question or a minigame.
    bool shown() const { return minigame.has_value() || !taskToAssign.empty() || !taskToConfirm.empty(); }
};

// The template of the object placed with that instance id on the current map, or null.
const ObjectTemplate* placedObjectTemplate(const ContentDB& content, const World& world, const std::string& instance);
// The question of the task waiting for "Yes", or empty.
std::string pendingTaskConfirm(const ContentDB& content, const World& world, const TaskState& state);
// The configuration's words for that minigame kind (a copy), or empty words.
MinigameWords minigameWords(const ContentDB& content, const std::string& kind);

// Starts the placed object's task: its question first, then (when `permission` and another living player is
// there) who does it, else its minigame.
void startTask(const SessionView& view, TaskState& state, PanelSink& sink, const std::string& instance,
               bool permission);
void drawTask(const SessionView& view, TaskState& state, Canvas& canvas, const UiStyle& style, const UiInput& input,
              PanelSink& sink);

}  // namespace qm::game
