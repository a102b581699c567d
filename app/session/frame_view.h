// The view the drawers of a frame share (ui/session_view.h), as the session keeps it: built once at the
// frame's first need, handed to every drawer of the frame, and kept for what runs between frames. Its fields
// point into the session and its facts are worked out from the session on asking, so a kept view never goes
// stale; only its sprite atlas belongs to the canvas it was built for.
#pragma once
#include <optional>

#include "ui/session_view.h"

namespace qm {
class Canvas;
}

namespace qm::game {

class Game;

// The facts a drawer asks of the session through its view, answered from the session as it is when asked
// (app/session/session_sink.cpp).
class GameFacts final : public SessionFacts {
public:
    explicit GameFacts(const Game& game) : game_(game) {}

    uint64_t nowMs() const override;
    uint64_t minigameSeed() const override;
    bool busy() const override;
    std::optional<TilePos> hoveredTile() const override;
    CoopFacts coop() const override;
    bool hasSaveFolder() const override;

private:
    const Game& game_;
};

// The kept view and the facts it asks. Both point into the session they were built for, so a session moved
// elsewhere starts without them and builds its own at its first need.
struct KeptView {
    KeptView() = default;
    KeptView(KeptView&&) noexcept {}
    KeptView& operator=(KeptView&&) noexcept {
        drop();
        return *this;
    }
    ~KeptView() = default;

    // The next need builds the view afresh: a frame begins, or another session's state was moved in.
    void drop() {
        view.reset();
        facts.reset();
        canvas = nullptr;
    }

    std::optional<GameFacts> facts;
    std::optional<SessionView> view;
    const Canvas* canvas = nullptr;  // what the view's atlas was loaded for; null when built without one
};

}  // namespace qm::game
