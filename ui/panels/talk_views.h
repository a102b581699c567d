// What has been written and said, read back: the day's papers issue by issue, the talk history, and the talk
// watch over another co-op player's conversation, which takes the local player's vote on a reply.
#pragma once
#include <cstdint>

#include "render/canvas.h"

namespace qm::game {

class PanelSink;
struct SessionView;
struct UiInput;
struct UiStyle;

// The issue on show (0 the newest) and how far it is scrolled; the session goes back to the newest when the
// papers open.
struct DayPapersState {
    int32_t dayPapersPage = 0;
    int32_t paperScroll = 0;
};

// Lines scrolled back from the newest; the session goes back to the newest when the history opens.
struct TalkHistoryState {
    int32_t historyScroll = 0;
};

struct TalkWatchState {
    bool talkWatchCollapsed = false;
    // Where the talk watch was drawn this frame (empty when it was not): the input and the banners avoid it.
    Rect talkWatchRect;
};

void drawDayPapers(const SessionView& view, DayPapersState& state, Canvas& canvas, const UiStyle& style,
                   const UiInput& input, PanelSink& sink);
void drawTalkHistory(const SessionView& view, TalkHistoryState& state, Canvas& canvas, const UiStyle& style,
                     const UiInput& input, PanelSink& sink);
// Shown while another player talks, outside capture films; returns where it was drawn (empty when it was
// not), which the session keeps for its input and for the banners below it.
Rect drawTalkWatch(const SessionView& view, TalkWatchState& state, Canvas& canvas, const UiStyle& style,
                   const UiInput& input, PanelSink& sink);

}  // namespace qm::game
