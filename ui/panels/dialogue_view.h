// The conversation as the panel draws it: one `DialogueView` a frame, rebuilt from the world (who speaks,
// the line, the numbered replies with the notes that say why one cannot be taken now) and completed with
// what lasts between frames (the typewriter and the reply page here, the voice by the session). The panel
// draws a view and reports what the player did; the session acts on the reply picked.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/schema/palettes.h"

namespace qm {
class Canvas;
struct ContentDB;
struct NpcTemplate;
struct SpriteAtlas;
struct World;
}  // namespace qm

namespace qm::game {

struct SessionView;
struct Settings;
struct UiInput;
struct UiStyle;

enum class ReplyKind : int32_t { Plain = 0, Check = 1, Conditional = 2 };

struct ReplyRow {
    std::string tag;  // "[Stat 40]" for a check reply, else empty
    ReplyKind kind = ReplyKind::Plain;
    std::string text;  // with its note
    bool chosen = false;
    bool blocked = false;
    bool plainExit = false;  // taking it only ends the talk
};

inline constexpr std::size_t kRevealWhole = static_cast<std::size_t>(-1);

struct DialogueView {
    std::string name;
    std::string faction;
    Color placeholderColour;  // opaque black
    std::string expression;
    const SpriteAtlas* atlas = nullptr;
    std::string portrait;
    std::string text;
    bool narration = false;
    std::string disposition;
    std::vector<ReplyRow> replies;
    int32_t water = -1;       // below 0: not shown
    int32_t suggestion = -1;  // the row another player voted for
    std::string suggester = "P2";
    float time = 0.0f;  // seconds
    std::size_t pageStart = 0;
    std::size_t revealed = kRevealWhole;
    bool fresh = false;  // the line finished under 180 ms ago: replies take no input
    std::string hint;
    int32_t mouth = 0;
    bool speaking = false;
    std::vector<int32_t> choiceIndex;  // for each row, its choice on the node
};

// Typewriter speeds in cost points a second, by the text_speed setting (0 shows a line at once).
inline constexpr std::array<int32_t, 4> kTextSpeeds{0, 90, 55, 32};

// How many leading bytes of the line show after `elapsedMs`: a full stop, '!' or '?' costs 6 points, ',', ';'
// or ':' 3, any other byte 1; a speed below 1 shows everything.
std::size_t revealedLength(std::string_view text, uint64_t elapsedMs, int32_t speed);

// The conversation partner's template with its placement's overrides, when the talk runs and it exists.
std::optional<NpcTemplate> talkPartnerTemplate(const World& world, const ContentDB& content);

// The view's world part (line, replies and notes); none unless the conversation, its dialogue and its node
// exist.
std::optional<DialogueView> buildReplyList(const World& world, const ContentDB& content, const NpcTemplate* partner);

// What the conversation panel keeps between frames: the reply page of the node on show (a new node or a new
// reply taken starts at the first page again) and the typewriter of the line.
struct TalkPanelState {
    std::string talkPageKey;
    std::size_t talkPageStart = 0;
    std::string typewriterKey;
    uint64_t typewriterStart = 0;
    uint64_t typewriterDone = 0;  // 0 while typing
};

// The local player's conversation as the panel shows it this frame: the world's part, the check numbers as
// the settings say, the water carried, the other players' votes on this node, the partner's standing, and
// the page and the typewriter kept in `state`. None unless the local player talks on a node that exists.
std::optional<DialogueView> conversationView(const SessionView& view, TalkPanelState& state, const Settings& settings);

// The panel over a completed view. A skip finishes the line and a page turn is kept, both in `state`;
// `skipped` says the player cut a typing line short. Returns the picked reply's choice on the node, or -1.
int32_t drawConversationView(const SessionView& view, TalkPanelState& state, const DialogueView& dialogue,
                             Canvas& canvas, const UiStyle& style, const UiInput& input, bool& skipped);

// Cuts a check tag's number: "[Speech 40]" becomes "[Speech]"; a tag without a blank stays.
std::string tagWithoutNumber(const std::string& tag);

// The panel: r >= 0 a reply row picked, -1 nothing, r <= -2 the page that starts at pageable row -2 - r.
// `skip` (may be null) is set when the player asks for the rest of a line still typing.
int32_t drawTalkPanel(Canvas& canvas, const UiStyle& style, const DialogueView& view, const UiInput& input, bool* skip);

// A row's text wrapped to its column: from x 56 (after the tag and a blank when it has one) to 604.
std::vector<std::string> wrapReplyRow(const UiStyle& style, const ReplyRow& row);

// At most two lines of `text` at `width`; a cut second line ends in "...".
std::vector<std::string> wrapTwoLines(const UiStyle& style, const std::string& text, int32_t width);

}  // namespace qm::game
