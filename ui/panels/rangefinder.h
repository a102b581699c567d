// The rangefinder: the aimed-shot screen of a fight, and the texts and sizes that its tests read.
#pragma once
#include <cstdint>
#include <string>

#include "content/content_db.h"
#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// "x1.5 dmg", "-2 AP", "disarms", joined with ", "; empty for a plain zone.
std::string zoneEffectsText(const BodyZone& zone);
// How many times the target's picture is enlarged in a scope of this radius: 1 to 4.
int32_t pictureScale(float radius, int32_t w, int32_t h);

// Aims at `view.rangefinderTarget`; a target that is gone or out of the fight ends it.
void drawRangefinder(const SessionView& view, Canvas& canvas, const UiStyle& style, const UiInput& input,
                     PanelSink& sink);

}  // namespace qm::game
