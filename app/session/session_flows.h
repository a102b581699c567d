// The session's flows that no drawer owns, each in its own record: the audio direction, the overheard
// exchanges, the tutorial tips, the talk feed, a capture run's switches and logs, co-op, and the autosave's
// timing. None of it is saved with the world.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/session_records.h"

namespace qm::net {
struct ClientSession;
struct HostSession;
}  // namespace qm::net

namespace qm::game {

// What plays: the ambience bed and the music by id ("-" none), the emitter key each loop channel plays
// (empty: free), the next ambient one-shot, and the storm's level with its notices.
struct AudioDirection {
    std::string ambienceId = "-";
    std::string musicId = "-";
    std::string emitterKeys[4];
    uint64_t nextAmbientSoundAt = 0;
    float stormLevel = 0.0f;
    bool stormWasHere = false;
    bool stormWarned = false;
};

// NPCs' exchanges within earshot: the lines waiting their turn, the exchanges already heard, what was
// overheard, and the ticks of the next exchange and the next ambient bark.
struct OverheardExchanges {
    std::vector<QueuedLine> exchangeQueue;
    std::vector<std::string> heardExchanges;
    std::vector<std::string> overheard;
    uint64_t nextExchangeTick = 0;
    uint64_t nextAmbientBarkTick = 0;
};

// The tutorial tips: shown and seen, the mask of retired ones, and whether the file was read or tips are
// forced on without a save folder.
struct TipProgress {
    std::vector<std::string> tipsShown;
    uint32_t tipMask = 0;
    std::vector<std::string> seenTips;
    bool tipsLoaded = false;
    bool tipsForced = false;
};

// What has been said: the local player's conversation history, and the co-op talk feed of another
// player's conversation with the reply votes by the voting player's slot.
struct TalkFeed {
    std::vector<TalkLine> talkHistory;
    std::string historyKey;
    std::string watchKey;
    std::vector<WatchLine> watchTranscript;
    std::map<uint8_t, ReplyVote> replyVotes;
};

// A scripted run's capture: the frozen clock, the session log's lines, the intro and clean switches, and
// the sounds played.
struct Capture {
    std::optional<uint64_t> frozenClock;
    std::vector<std::string> sessionLines;
    bool introCapture = false;
    bool cleanCapture = false;
    std::vector<SoundLogEntry> soundLog;
};

// Hosting or joining (never both), this machine's player slot, the relay's code for this host (empty when
// none) and whether the chat hint was shown.
struct Coop {
    std::unique_ptr<net::HostSession> hostSession;
    std::unique_ptr<net::ClientSession> clientSession;
    uint8_t localPlayer = 0;
    std::string hostJoinCode;
    bool chatHintShown = false;  // lasts the session, through leaving and joining again

    // Leaving co-op: the connection, the join code and the player slot go; the chat hint stays shown.
    void disconnect();
};

// The autosave deferred to a calm moment, and when the last one was tried and the last one succeeded.
struct Autosaving {
    bool autosavePending = false;
    uint64_t lastAutosaveMs = 0;
    uint64_t lastGoodAutosaveMs = 0;
};

}  // namespace qm::game
