// The reader: a paper popup at the top of the canvas that shows a sign or a long text page by page.
#pragma once
#include <cstdint>
#include <string>

#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// The page and the text it was showing outlive closing, so the same sign read again opens where it was
// left, and a text that only grew keeps its page.
struct ReaderState {
    int32_t readerPage = 0;
    std::string readerLastText;
};

// Shows the popup slot's paper (`readerDoc`, null none); any click turns the page, and on the last page
// closes it. The card's rectangle as drawn, empty when nothing is.
Rect drawReader(const SessionView& view, ReaderState& state, const ReaderDoc* readerDoc, Canvas& canvas,
                const UiStyle& style, const UiInput& input, PanelSink& sink);

}  // namespace qm::game
