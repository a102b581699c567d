// A skill minigame: a short job done with the hands, started by a task, a reply or a lock. Its play is
// drawn by the side-games panels; the session only holds the running one.
#pragma once
#include <string>

namespace qm::game {

struct Minigame {
    std::string kind;
    std::string title;
};

}  // namespace qm::game
