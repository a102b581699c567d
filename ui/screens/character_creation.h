// Character creation's pages, drawn over the session's view: the choices are the pages' own state, which the
// session holds (a new game starts them again) and submits when the last page asks it to.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "render/canvas.h"
#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// The choices so far (the background's place in the list, the points moved, the tagged skills, one option a
// look group, the habits, the typed name), which page shows (WHO YOU ARE until `creationIdentityDone`, HABITS
// while `creationHabits`), the attribute or skill pointed at last, and the background list's scroll.
struct CreationState {
    int32_t creationBackground = 0;
    std::vector<StatValue> creationPoints;
    std::vector<std::string> creationTags;
    std::vector<int32_t> creationLook;
    bool creationHabits = false;
    std::vector<std::string> creationTraits;
    std::string creationName;
    bool creationIdentityDone = false;
    std::string creationHover;
    int32_t creationListScroll = 0;

    // A new game's creation: the first background, no name, look or habits, from its first page. The points
    // and tags of an earlier creation stay (a second new game starts from them), as do the pointer's place
    // and the list's scroll.
    void startAgain() {
        creationBackground = 0;
        creationIdentityDone = false;
        creationName.clear();
        creationLook.clear();
        creationHabits = false;
        creationTraits.clear();
    }
};

// One look option id per look group that has options, each choice clamped to its group (a group not chosen
// yet takes its first option).
std::vector<std::string> chosenLookIds(const PlayerLook& look, std::span<const int32_t> creationLook);

// The page of the current step: WHO YOU ARE first when the look asks for one, then the attributes and
// tagged skills, then HABITS when there are traits to pick.
void drawCreationAttributes(const SessionView& view, CreationState& state, Canvas& canvas, const UiStyle& style,
                            const UiInput& input, StorySink& sink);
void drawCreationIdentity(const SessionView& view, CreationState& state, Canvas& canvas, const UiStyle& style,
                          const UiInput& input);
void drawCreationHabits(const SessionView& view, CreationState& state, Canvas& canvas, const UiStyle& style,
                        const UiInput& input, StorySink& sink);

}  // namespace qm::game
