// The approval and reputation banners in the top right corner, and the objective box above them.
#pragma once
#include <optional>
#include <vector>

#include "ui/session_view.h"

namespace qm::game {

struct UiStyle;

// `banners` is the session's list: expired ones go, the shown ones are stamped with the view's clock. They
// stack under the other player's talk (`talkWatchRect`, empty when not drawn), else under the objective box,
// and from the first that would cross the reader's card (`cardRect`, empty when none), under the card.
void drawBanners(const SessionView& view, std::vector<Banner>& banners, Canvas& canvas, const UiStyle& style,
                 const std::optional<ObjectiveBox>& objectiveBox, const Rect& talkWatchRect,
                 const Rect& cardRect = {});
void drawLogBox(Canvas& canvas, const UiStyle& style, const std::optional<ObjectiveBox>& objectiveBox);

}  // namespace qm::game
