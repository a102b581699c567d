// The session's side of the title and pause menus and the tip note: what a typed join code connects to, the
// tip the note shows and retiring one.
#pragma once
#include <string>

#include "content/content_db.h"

namespace qm::game {

class Game;

// A join code (however typed) joins through the relay at `relayBase`; anything else is a host's address,
// on port 7777 unless it names one.
std::string joinAddress(const std::string& typed, const std::string& relayBase);

// The tip the note shows: the one due, except that during a fight only a fight's own tip shows, even over
// an earlier one still open (which comes back after the fight). Null for none.
const TutorialTip* tipOnShow(const Game& game);
// The tip is done for good: written to tips.json, and the next one due counts as having come up.
void dismissTip(Game& game, const std::string& id);

}  // namespace qm::game
