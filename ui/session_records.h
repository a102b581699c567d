// The plain records of the session that its drawers read and keep: what was said, what the panels show,
// the banners and notices, the survey view. No behaviour beyond small text helpers; the session in app/
// owns the values, the drawers below it see them through a SessionView.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/schema/quest.h"
#include "render/canvas.h"

namespace qm {
class Font;
}

namespace qm::game {

// A line shown over a character; `durationTicks` 0 means four seconds' worth of ticks.
struct SpeechBubble {
    std::string text;
    uint64_t startTick = 0;
    uint64_t durationTicks = 0;
    bool operator==(const SpeechBubble&) const = default;
};

// One line of an overheard exchange waiting for its tick.
struct QueuedLine {
    uint32_t speaker = 0;
    std::string text;
    uint64_t dueTick = 0;
    uint64_t durationTicks = 0;
    bool operator==(const QueuedLine&) const = default;
};

struct TalkLine {
    std::string speaker;
    std::string text;
    bool header = false;
    bool reply = false;
    bool operator==(const TalkLine&) const = default;
};

struct WatchLine {
    std::string speaker;
    std::string text;
    bool operator==(const WatchLine&) const = default;
};

// Another co-op player's suggested reply: the dialogue node it was made on and the choice's index there.
struct ReplyVote {
    std::string node;
    int32_t choice = 0;
    bool operator==(const ReplyVote&) const = default;
};

// The text without one leading "[...]" tag and the spaces after it; a text that is only a tag gives "".
std::string stripLeadingTag(std::string_view text);

struct ReaderDoc {
    std::string title;
    std::string text;
    bool operator==(const ReaderDoc&) const = default;
};

struct PendingClick {
    float x = -1.0f;
    float y = -1.0f;
    bool pending = false;
};

// What a left click on the world does.
enum class CursorMode : uint8_t { WalkAndUse = 0, Look = 1, Attack = 2 };

// One active quest's current objective as the objective box and the journal show it.
struct QuestView {
    std::string text;
    std::string marker;
    bool main = false;
    std::vector<QuestCheckItem> steps;
    std::string quest;
    bool operator==(const QuestView&) const = default;
};

// A transient approval or reputation notice; `shownAt` is 0 while it waits to be drawn, and a heavier
// one is shown first and dropped last.
struct Banner {
    std::string text;
    Color color;
    uint64_t shownAt = 0;
    int32_t weight = 0;
    bool operator==(const Banner&) const = default;
};

// A marker floated over a quest target, or the way-marker over the exit (or helm) toward the followed
// quest's next place. `pos` is in world pixels; `key` is an instance id or a position written "x,y".
struct QuestMarker {
    Vec2 pos;
    std::string key;
    bool isExit = false;
    bool main = false;
    bool optional = false;
    std::string label;
};

// The notice of a level reached; `perkWaiting`: the character had unspent perk picks when it was shown.
struct LevelUpNotice {
    int32_t level = 0;
    bool perkWaiting = false;
    uint64_t shownAtMs = 0;
    bool operator==(const LevelUpNotice&) const = default;
};

// One shot of a ship fight, for the ship panel's traces.
struct ShipShotTrace {
    bool ours = false;
    bool hit = false;
    uint64_t ms = 0;
};

// The objective box in the top-right corner, laid out for the HUD to draw; the bubbles keep clear of it.
struct ObjectiveBox {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    std::vector<std::string> titleLines;  // at most 2
    bool main = false;
    std::vector<QuestCheckItem> steps;    // open ones first; up to 6, or 5 and `more`
    std::string alsoLine;
    std::vector<std::string> alsoLines;
    int32_t more = 0;  // steps left out
};

// Shortens `text` by whole bytes until it and "..." fit `maxWidth`; a text that fits is left alone.
void fitWithEllipsis(const Font& font, std::string& text, float maxWidth);

// The survey map's view: where cell (0, 0) lands on the canvas, the cell size (0 until first drawn) and
// the view's centre in cells; `follow` keeps the party in the middle.
struct SurveyView {
    float originX = 0.0f;
    float originY = 0.0f;
    float cell = 0.0f;
    float scrollX = 0.0f;
    float scrollY = 0.0f;
    bool follow = true;
};

// The outcome of writing a field report: the folder, or why it failed.
struct FieldReportResult {
    std::string text;
    bool failed = false;
};

// A sound that played while the clock stood still (scripted captures).
struct SoundLogEntry {
    uint64_t ms = 0;
    std::string id;
    float volume = 0.0f;
};

}  // namespace qm::game
