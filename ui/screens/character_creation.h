// Character creation's pages, drawn over the session's view: the choices themselves live in the session
// (a new game resets them) and change only through the sink.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "render/canvas.h"
#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// What only the pages keep: the attribute or skill pointed at last, and the background list's scroll.
struct CreationState {
    std::string creationHover;
    int32_t creationListScroll = 0;
};

// One look option id per look group that has options, each choice clamped to its group (a group not chosen
// yet takes its first option).
std::vector<std::string> chosenLookIds(const PlayerLook& look, std::span<const int32_t> creationLook);

// The page of the current step: WHO YOU ARE first when the look asks for one, then the attributes and
// tagged skills, then HABITS when there are traits to pick.
void drawCreationAttributes(const SessionView& view, CreationState& state, Canvas& canvas, const UiStyle& style,
                            const UiInput& input, CommandSink& sink);
void drawCreationIdentity(const SessionView& view, Canvas& canvas, const UiStyle& style, const UiInput& input,
                          CommandSink& sink);
void drawCreationHabits(const SessionView& view, Canvas& canvas, const UiStyle& style, const UiInput& input,
                        CommandSink& sink);

}  // namespace qm::game
