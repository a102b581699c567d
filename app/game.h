// The root of one game session: the content and the world by value, and around them every piece of session
// state that the screens, panels, audio direction, co-op and saving need. The application holds one session
// and replaces it whole when another adventure opens; a session is only ever moved as a whole.
//
// Invariants: `hostSession` and `clientSession` are never both set; `messageLog` holds at most 20 lines.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/mumble.h"
#include "content/content_db.h"
#include "render/canvas.h"
#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/world_scene.h"
#include "save/command_log.h"
#include "sim/commands.h"
#include "sim/events.h"
#include "sim/world.h"
#include "ui/achievements.h"
#include "ui/hud/watch_and_players.h"
#include "ui/panel_table.h"
#include "ui/panels/books.h"
#include "ui/panels/dialogue_view.h"
#include "ui/panels/inventory_panel.h"
#include "ui/panels/journal.h"
#include "ui/panels/papers.h"
#include "ui/panels/perk_chooser.h"
#include "ui/panels/popups.h"
#include "ui/panels/reader.h"
#include "ui/panels/talk_views.h"
#include "ui/panels/task_overlay.h"
#include "ui/screens/gambling_table.h"
#include "ui/screens/ship_battle.h"
#include "ui/panels/trade_loot_panels.h"
#include "ui/screen.h"
#include "ui/screens/achievements_screen.h"
#include "ui/screens/character_creation.h"
#include "ui/screens/main_menu.h"
#include "ui/screens/settings_screen.h"
#include "ui/screens/splash_intro.h"
#include "ui/screens/survey_map.h"
#include "ui/session_records.h"
#include "ui/session_view.h"
#include "ui/settings.h"

union SDL_Event;

namespace qm {
class Audio;
class IContentSource;
}  // namespace qm

namespace qm::net {
struct ClientSession;
struct HostSession;
}  // namespace qm::net

namespace qm::game {

class Updater;

struct ActorView;
struct HudClicks;
struct UiInput;
struct UiStyle;

// Animation records that event presentation writes and the world scene reads, keyed by entity id.
struct StepRecord {
    TilePos from;
    TilePos to;
    uint64_t tick = 0;  // world tick of the step
};
// The target of an attack pose, or the attacker of a flinch (stored 4 ticks ahead of the hit).
struct PoseRecord {
    uint64_t tick = 0;
    int32_t other = 0;
};
struct DeathAnim {
    uint64_t tick = 0;
    std::string animation;  // empty for a plain death
    int32_t frames = 0;
    int64_t ticksPerFrame = 0;
};
// A practice shot of an idle soldier at a drill target (looks only).
struct DrillShot {
    uint32_t entity = 0;
    TilePos target;
    uint64_t timeMs = 0;  // game clock
};

// The whole-screen flash of a Flash event; `durationMs` 0 means none.
struct ScreenFlash {
    Color color;
    uint64_t startMs = 0;
    int32_t durationMs = 0;
};

// One spark, drop, puff or trace of the event effects: a point on the ground and a height above it.
struct Particle {
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float height = 0.0f;
    float vz = 0.0f;  // upwards positive
    float life = 0.0f;
    float fullLife = 0.0f;
    float size = 1.0f;
    Color color;
    bool smoke = false;  // rises and fades instead of falling
    bool still = false;  // lines, beams and arcs stay put
};

// A damage number or word rising over the world; `age` may start below 0 to last longer.
struct FloatingText {
    Vec2 position;  // world pixels
    float age = 0.0f;
    std::string text;
    Color color;
};

// What a character bleeds: its colour, and whether it sparks and smokes like a machine.
struct BloodLook {
    Color color;
    bool sparks = false;
};

class Game {
public:
    Game(ContentDB&& content, World&& world, std::string assetsPath);
    // Out of line, where the sessions and the updater the session holds by pointer are complete.
    Game(Game&&) noexcept;
    Game& operator=(Game&&) noexcept;
    ~Game();

    // ---- The clock ----
    // Runs the fixed steps that fit in the frame's elapsed seconds, at most 8; a solo game under a menu
    // screen stands still.
    void update(double dt);
    void tick();
    // True while the world must not take the local player's input.
    bool isBusy() const;
    // The session's millisecond clock: the frozen value in capture runs, else SDL's tick count.
    uint64_t nowMs() const;
    // A scripted run's minigames are drawn from the world's tick, so two runs of one script show the same
    // puzzle; a player's come from the clock.
    uint64_t minigameSeed() const;

    // ---- Commands ----
    CommandCheck submitCommand(const Command& command, uint8_t player);
    // What the drawers may read this frame (the sprite atlas loaded for this canvas).
    SessionView sessionView(Canvas& canvas);
    // Without a canvas (outside a frame) the view has no atlas.
    SessionView sessionView(Canvas* canvas);

    // ---- Feedback ----
    void logLine(const std::string& text);
    void setAudio(Audio* engine);
    void playSound(const std::string& id, float volume, float pan);
    void presentEvents(const std::vector<SimEvent>& events);
    // The message log's line for one event, or none; names are looked up as the world is now.
    std::optional<std::string> formatEventLine(const SimEvent& event) const;
    // The placed object's task: a question first when it asks one and `askFirst`, an assignment, or its
    // minigame.
    void startTask(const std::string& instance, bool askFirst);
    // The configuration's words for that minigame kind, or none.
    MinigameWords minigameWords(const std::string& kind) const;
    // A minigame of that kind half played, for a still picture of it (`--show job=...`).
    void showTestJob(const std::string& kind);

    // ---- The world scene's actors (looks only) ----
    int32_t healthBand(const Entity& entity) const;
    int32_t walkFrame(const Entity& entity) const;
    void fillDyingView(uint32_t entity, ActorView& view) const;
    void fillCombatMotion(const Entity& entity, ActorView& view) const;
    void fireDrillShots(const MapDoc& map);
    void shotEffect(const Entity& shooter, float px, float py, bool hit);
    void burstParticles(float px, float py, float height, int32_t count, Color color, float speed, Vec2 direction,
                        bool smoke, float size);
    void lineParticles(float x0, float y0, float x1, float y1, float height, int32_t count, Color color,
                       float lifeScale, float size);
    BloodLook bloodOf(const Entity& entity) const;
    // The sounds, and the particles, numbers, shake and flash, of one simulation event.
    void spawnEventEffects(const SimEvent& event);
    void showAttackEffects(const SimEvent& event);
    // Scaled by the distance from the local player's character and panned by the side it lies on.
    void playSoundAt(const std::string& id, TilePos tile, float volume);
    // The game's sprite atlas and interface font, loaded on first use for this canvas; a failed load is
    // logged once and not retried.
    const SpriteAtlas* spriteAtlas(Canvas& canvas);
    const Font* font(Canvas& canvas);
    // False (outputs untouched) when the choices do not fit the configured look groups.
    bool composeCharacterSprite(const Entity& entity, const std::vector<std::string>& choices, std::string& base,
                                std::vector<std::string>& layers, Canvas& canvas);
    std::string wornLookSprite(const Entity& entity, const std::string& base, Canvas& canvas);

    // ---- The main menu's update line (bottom right, canvas pixels) ----
    void drawUpdateBanner(Canvas& canvas, const UiStyle& style, const UiInput& input, float width, float height);

    // ---- Recording ----
    void startRecording();
    std::optional<std::string> finishRecording();

    // ---- Per-tick and per-frame housekeeping ----
    void updateStormNotices();
    void updateExchanges();
    void updateStormLevel();
    void followOthersTalk();
    void recordTalkHistory();
    void addWatchLine(std::string speaker, const std::string& line);
    bool localPlayerTalking() const;

    // ---- The conversation, what's been said and the day's papers ----
    // The local player's conversation: the view built and completed, the panel drawn and its result acted on.
    void drawConversationView(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawTalkHistory(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawDayPapers(Canvas& canvas, const UiStyle& style, const UiInput& input);
    // Another player's conversation in the top right corner; `talkWatchRect` is where it was drawn.
    void drawTalkWatch(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void voteReply(int32_t choice);
    void updateAchievements();

    // ---- Achievements, tutorial tips and field reports ----
    // Raises the achievement counters that one list of simulation events touches.
    void countAchievementEvents(const std::vector<SimEvent>& events);
    // Records that the trigger happened and retires the tips it finishes; off without a save folder
    // unless tips are forced.
    void triggerTip(TipTrigger trigger);
    void loadTips();
    void saveTips();
    void forceTips(bool on);
    // The tip due now, or null.
    const TutorialTip* shownTip() const;
    void drawTipBox(Canvas& canvas, const Font* font, const UiInput& input);
    std::string reportsFolder() const;
    void openFieldReport();
    void drawFieldReportDialog(Canvas& canvas, const UiStyle& style, const UiInput& input);
    FieldReportResult writeFieldReport(const std::string& note);
    void closeFieldReport();

    // ---- Saving and loading ----
    // Nothing on success, else why not: no save folder, a co-op guest, a fight, or the file's own error.
    std::optional<std::string> saveGame(const std::string& name);
    // The content's hash for saves, taken at the first save and kept: the game never changes its content,
    // and hashing it costs as much as the rest of a save.
    const std::string& contentHashForSaves();
    // Keeps "autosave" fresh, the one before it as "autosave_before"; deferred through fights,
    // conversations and trades, and reports its own failures.
    void autosave();
    // Replaces the world with the save's (the running world stays on any error) and forgets what the
    // panels, the animations and a recording held of the old one.
    std::optional<std::string> loadGame(const std::string& name);
    // What the animations held of the world (steps, poses, flinches, falls), and with them the tick
    // accumulator and the item panels: the parts of the session a replaced world leaves stale.
    void forgetAnimations();
    void forgetWorldViews();
    // One line of the play session's log; a frozen clock keeps the log empty.
    void sessionLog(const std::string& text);

    // ---- Screens and input ----
    void handleEvent(const SDL_Event& event, Canvas& canvas);
    bool handleEscape();
    void togglePause();
    void textInput(std::string_view text);
    void backspace();
    // True for a key press of the key the settings give the action.
    bool isActionKey(const SDL_Event& event, KeyAction action) const;
    void setDigit(int32_t digit);
    // Leaves the intro for the screen it came from; the opening intro goes on to character creation.
    void endIntro();
    // The creation page is asking for the character's name.
    bool creationNameActive() const;
    // The pointer's canvas position, and the tile under it unless the world is busy; the world position
    // defaults to the canvas position.
    void updateHover(Vec2 canvasPos, std::optional<Vec2> worldPos);
    // A left click on the world: the command it submitted, or why nothing happened.
    CommandCheck clickWorld(Vec2 canvasPos, std::optional<Vec2> worldPos);
    // The tile a pointer at this world point means: the frontmost drawn body's tile when it lies on one.
    TilePos pointedTile(Vec2 canvasPos, std::optional<Vec2> worldPos) const;
    void cycleCursorMode();
    void endTurnKey();
    // A key's or a HUD button's toggle of a panel: its guard and extras, then the table's flip with its sound.
    void togglePanel(PanelFlag flag);
    // The table's flip alone: the panel's row closes its others, and the row's sound plays.
    void flipPanel(PanelFlag flag);
    void toggleInventory();
    void togglePapers();
    void toggleJournal();
    void toggleDirectory();
    void lookAt(TilePos tile);
    // True when it set something down or picked something up, refused or not.
    bool placementClick(TilePos tile);
    bool mapTakesDecor() const;
    bool hasBooks() const;
    void leavePlacement();
    // The overlay pass proper, and the screens that are not the play screen.
    void drawOverlays(Canvas& canvas);
    void drawMenus(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawPauseMenu(Canvas& canvas, const UiStyle& style, const UiInput& input);
    // The title screen, and the credits over it; the adventures list.
    void drawMainMenu(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawAdventures(Canvas& canvas, const UiStyle& style, const UiInput& input, float width, float height);
    // A fresh world from the start parameters, then the first screen of a new game.
    void startNewGame();
    void enterCharacterCreation(bool skip);
    void resetCharacterCreation();
    // A new character's tip trigger, then the intro or play.
    void afterCharacterCreation();
    void continueFrom(const std::string& name);
    void openSettings();
    // Character creation: the page of the current step, and its parts.
    void drawCreationAttributes(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawCreationIdentity(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawCreationHabits(Canvas& canvas, const UiStyle& style, const UiInput& input);
    std::vector<std::string> chosenLookIds() const;
    void finishCharacterCreation();
    // Panels and HUD parts the overlay pass draws.
    void drawTask(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawPerkChooser(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawReader(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawShipBattle(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawGamblingTable(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawJournal(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawDirectory(Canvas& canvas, const UiStyle& style);
    void drawLedger(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawWrits(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawRangefinder(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawPapers(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawLevelUpNotice(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void commitSkillRaises();
    void drawBanners(Canvas& canvas, const UiStyle& style);
    void drawLogBox(Canvas& canvas, const UiStyle& style);
    void drawStealthMeter(Canvas& canvas, const UiStyle& style);
    void drawPlayerTags(Canvas& canvas, const UiStyle& style);
    void drawJoinCode(Canvas& canvas, const UiStyle& style);
    void drawPlacementMode(Canvas& canvas, const UiStyle& style);
    void drawGroupExit(Canvas& canvas, const UiStyle& style);
    void drawSayLine(Canvas& canvas, const UiStyle& style);
    void drawCursorHint(Canvas& canvas, const UiStyle& style);
    void startSplash();
    // One frame of the game: the world behind the screens that show it, then the overlays.
    void render(Canvas& canvas);
    void drawWorld(Canvas& canvas);
    // This frame's views of the characters on the map, the local player's first.
    std::vector<ActorView> actorViews(Canvas& canvas, const MapDoc& map, uint64_t now);
    // The world pixel of the entity's feet, gliding along the step under way.
    Vec2 entityScreenPos(const Entity& entity) const;
    // The facing the decoration in hand would get on the tile: a hitch's own way, else the chosen one.
    Facing decorFacingAt(TilePos tile) const;
    // The pieces of the world pass that the screens, panels and effects fill in.
    void drawOverlayPass(Canvas& canvas);
    void drawSurveyMap(Canvas& canvas);
    // The shown survey location under a canvas point, or null (always null before the first drawing).
    const SurveyLocation* surveyPlaceAt(Vec2 point) const;
    // A click on the survey map: set off for the place under it, or wander to the cell.
    CommandCheck clickSurveyMap(Vec2 point);
    // The splash, intro and end sequences; `startIntro` plays the intro (or `cinematicIndex`'s cards).
    void drawMakerSplash(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawEngineSplash(Canvas& canvas, const UiStyle& style, const UiInput& input, double ms);
    void startIntro(Screen returnTo, bool creationFollows);
    void drawIntro(Canvas& canvas, const UiStyle& style, const UiInput& input);
    const SpriteAtlas* introSpriteAtlas(Canvas& canvas);
    void drawTheEnd(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawSettings(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawAchievements(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void updateParticles(Canvas& canvas, double seconds);
    void drawFloatingTexts(Canvas& canvas, double seconds);
    void drawQuestMarkers(Canvas& canvas);
    void drawWorldLabels(Canvas& canvas);
    // None without a font or objectives, in a clean capture, a fight, while busy or in another's talk.
    std::optional<ObjectiveBox> layoutObjectiveBox(Canvas& canvas, const Font& font);
    // Ends the mumble of a talking head that no longer shows; stops the stream when it was sounding.
    void cancelMumble();
    // The capture's sound log, one JSON object a line.
    std::string capturedSoundsJsonl() const;
    // What plays this frame: the ambience bed, the music and ambient one-shots, the nearest object loops.
    void updateAmbience();
    void updateMusic();
    void updateEmitters();

    // ---- Settings and profile ----
    void loadProfile();
    void commitSettings();

    // ---- Co-op ----
    std::optional<std::string> startHosting(int32_t port, const std::string& relayBase, const std::string& relayCode);
    void joinGame(const std::string& url);
    std::string relayUrl() const;
    void hostTick();
    void clientTick();
    int32_t playerCount() const;
    // Ends hosting or joining, closes the panels and popups without sending a command, and goes to the main
    // menu; the menu message stays only when asked to.
    void leaveCoop(bool keepMessage);
    void showChat(uint8_t player, const std::string& text);
    void sendChat();
    void say(const std::string& text);
    void pasteJoinCode();

    // ---- Objects ----
    const ObjectTemplate* placedObjectTemplate(const std::string& instance) const;

    // ---- Objectives, rebuilt from the world on every call ----
    std::vector<size_t> activeQuestOrder() const;
    std::vector<size_t> journalOrder() const;
    std::vector<QuestView> currentObjectives() const;
    std::string firstObjectiveText() const;
    std::vector<QuestCheckItem> firstObjectiveSteps() const;
    std::vector<QuestCheckItem> objectiveSteps(const std::string& quest) const;
    // The objective box's "Also: " line; up to two open step labels of that objective go to `stepsOut`.
    std::string otherObjectivesHere(std::vector<std::string>* stepsOut = nullptr) const;

    // ---- What scripted runs read of the panels ----
    std::vector<std::string> unlockedAchievementIds() const;
    std::vector<QuestMarker> questMarkers() const;
    std::vector<std::string> questMarkerKeys() const;
    // The marker label of the thing under the pointer, or empty.
    std::string hoveredMarkerLabel() const;
    // The journal: open at a quest, or select one (with a detail scroll) without opening it.
    void openJournalAt(const std::string& quest);
    void selectJournalQuest(const std::string& quest, int32_t scroll);
    // The placement item's decoration hangs off something (goes only into a hitch zone).
    bool placementItemHangs() const;
    std::string hintFor(const std::string& thing) const;
    // The question of the task waiting for "Yes", or empty.
    std::string pendingTaskConfirm() const;

    // ---- Items, hover hints and the HUD ----
    // The usable thing on the tile: an NPC's instance, a ground item's id or an interactive placement's id.
    std::optional<std::string> thingAt(TilePos tile) const;
    // What a click on the tile would do, or empty; `hoverHint` asks it of the hovered tile.
    std::string hintAt(TilePos tile) const;
    std::string hoverHint() const;
    std::string lookText(TilePos tile) const;
    void drawInventory(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawTrade(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawLoot(Canvas& canvas, const UiStyle& style, const UiInput& input);
    HudClicks drawHud(Canvas& canvas, const UiStyle& style, const UiInput& input);
    void drawBossBar(Canvas& canvas, const UiStyle& style);
    void drawTurnBanner(Canvas& canvas, const UiStyle& style);
    // The writ target's state as the board and the hunter dash show it; `inHand` (may be null) gets whether
    // the target is alive and held.
    std::string writTargetStatus(const Writ& writ, bool* inHand = nullptr) const;
    void toggleLedger();

    // 1. Content and world.
    ContentDB content;
    World world;
    std::optional<std::string> keptContentHash;  // see contentHashForSaves

    // 2. Clock.
    double tickAccumulator = 0.0;
    bool autosavePending = false;
    uint64_t lastAutosaveMs = 0;
    uint64_t lastGoodAutosaveMs = 0;

    // 3. Overheard exchanges and speech bubbles.
    std::vector<QueuedLine> exchangeQueue;
    std::vector<std::string> heardExchanges;
    std::vector<std::string> overheard;
    uint64_t nextExchangeTick = 0;
    std::map<uint32_t, SpeechBubble> speechBubbles;
    uint32_t uiRandom = 0x2545f491u;
    double frameDt = 0.0;
    uint64_t nextAmbientBarkTick = 0;
    std::string ambienceId = "-";

    // 4. Feedback and assets.
    // Which toggled panel is open (ui/panel_table.h says what opening each one closes).
    OpenPanels panels;
    static constexpr std::size_t kMessageLogLines = 20;
    std::vector<std::string> messageLog;
    std::vector<Banner> banners;
    std::string assetsPath;
    std::shared_ptr<IContentSource> assets;
    PendingClick pendingClick;
    Audio* audio = nullptr;  // borrowed from the application
    std::string chatText;
    float stormLevel = 0.0f;
    bool stormWasHere = false;
    bool stormWarned = false;
    std::string musicId = "-";
    Facing placementFacing = Facing::South;
    bool endingPending = false;
    std::string actionLabel;
    std::string reportNote;
    std::unique_ptr<Updater> updater;
    std::vector<size_t> endingSlides;  // positions of the configuration's ending slides to show
    uint64_t endingSlide = 0;
    std::vector<std::string> tipsShown;
    uint32_t tipMask = 0;
    std::vector<std::string> seenTips;
    bool tipsLoaded = false;
    bool tipsForced = false;
    std::string reportFolder;
    bool reportScreenshotDue = false;

    // 5. Adventures.
    std::vector<std::string> adventureIds;
    std::optional<std::string> pendingAdventure;
    std::string homeTitle;
    // Whether the session plays the home game's own data, and the home configuration's update address,
    // handed from session to session: an adventure's own address is never used.
    bool homeData = true;
    std::string homeUpdateUrl;
    bool goHome = false;
    // Items, placement and the fight captions; none of it is saved.
    bool placementMode = false;
    std::string placementItem;
    std::string placementMap;
    std::string caption;
    uint64_t captionTime = 0;
    uint64_t yourTurnTime = 0;

    // 6. Saving and capture.
    std::optional<std::string> saveDir;
    // Which saves the title's button column offers, read when the column comes into view and after each
    // save or load: a save of a long game is megabytes, too much to read for every frame of an idle title.
    std::optional<SaveSlots> titleSaves;
    std::optional<uint64_t> frozenClock;
    std::vector<std::string> sessionLines;
    bool introCapture = false;
    bool cleanCapture = false;
    std::vector<SoundLogEntry> soundLog;

    // 7. Co-op.
    std::unique_ptr<net::HostSession> hostSession;
    std::unique_ptr<net::ClientSession> clientSession;
    uint8_t localPlayer = 0;
    std::string hostJoinCode;  // the relay's code for this host, empty when none
    bool chatHintShown = false;

    // 8. Run kind and settings.
    bool scripted = false;
    Settings settings;
    bool settingsChanged = false;
    Screen screen = Screen::Playing;
    uint8_t quitCode = 0;
    std::string menuMessage;
    AchievementProgress achievements;
    std::string achievementsPath;
    bool aimedShots = false;

    // 9. Identity of the session's world and its log.
    std::string startMap;
    int32_t players = 1;
    uint64_t seed = 1;
    CommandLog commandLog;
    bool recording = false;

    CursorMode cursorMode = CursorMode::WalkAndUse;
    int32_t attackConfirm = 0;                     // the NPC a first click asked about attacking; 0 none
    float canvasHeight = 360.0f;                   // the canvas height of the last frame
    static constexpr uint64_t kJoinCodeCopiedMs = game::kJoinCodeCopiedMs;  // how long "copied" shows after a copy
    uint64_t joinCodeCopiedAt = 0;
    // Character creation's choices.
    int32_t creationBackground = 0;
    std::vector<StatValue> creationPoints;
    std::vector<std::string> creationTags;
    std::vector<int32_t> creationLook;
    bool creationHabits = false;
    std::vector<std::string> creationTraits;

    // Typed input and what the next overlay pass consumes.
    int32_t pendingDigit = 0;  // 1-9, 0 none
    int32_t pendingWheel = 0;  // sum of wheel steps, up positive
    std::optional<TilePos> hoveredTile;
    // Where this frame's panels stop above an adventure dash's pieces (0 none): see SessionView::dashTop.
    float panelDashTop = 0.0f;
    // The NPCs' and companions' bodies and the objects as the last frame drew them: a pointer on one means its tile.
    std::vector<ActorFrame> drawnBodies;
    // The local player's body as this frame drew it, in world pixels (w 0 when not drawn): bubbles keep off it.
    Rect localBodyFrame;
    // The world layer holds the world as it stands still under the settings' or achievements' page.
    bool worldStill = false;
    std::string creationName;
    bool creationIdentityDone = false;
    Screen introReturn = Screen::Playing;
    bool introFirst = false;
    int32_t cinematicIndex = -1;
    int32_t introCard = 0;
    int32_t introClockCard = -1;
    uint64_t introCardStart = 0;
    int32_t voicedCard = -1;
    SurveyView surveyView;

    // Conversation history and the co-op talk feed.
    std::vector<TalkLine> talkHistory;
    std::string historyKey;
    std::string watchKey;
    std::vector<WatchLine> watchTranscript;
    std::map<uint8_t, ReplyVote> replyVotes;  // by the voting player's slot
    // Where the talk watch was drawn this frame (empty when it was not): the input and the banners avoid it.
    Rect talkWatchRect;
    // Where the last frame's dash put its day tab (empty when it drew none): it stands above the strip,
    // outside the kind's tab, and its click is the dash's.
    Rect hudDayTab;
    // Event presentation and the session log.
    bool encounterPending = false;
    bool inEncounter = false;
    uint64_t lastMapChangeMs = 0;
    uint64_t sessionStartMs = 0;

    // The world pass.
    Vec2 camera;
    ScreenFlash screenFlash;
    float shake = 0.0f;
    bool talkPanelDrawn = false;
    // Event effects.
    std::vector<Particle> particles;  // at most 1,500 live
    std::vector<FloatingText> floatingTexts;
    float blastFlash = 0.0f;
    uint64_t nextStepSoundAt = 0;
    MumbleState mumbleState;
    // Audio direction: the emitter key each loop channel plays (empty: free), the next ambient one-shot.
    std::string emitterKeys[4];
    uint64_t nextAmbientSoundAt = 0;

    // Animation records (replaced by event presentation) and the drill practice; none of it is saved.
    std::map<int32_t, StepRecord> lastSteps;
    std::map<int32_t, PoseRecord> attackPoses;
    std::map<int32_t, PoseRecord> hitFlinches;
    std::map<int32_t, DeathAnim> deathAnims;
    std::vector<DrillShot> drillShots;
    std::map<uint32_t, uint64_t> drillTimers;  // entity id -> next shot (game clock ms; 0 not yet set)

    // 10. The drawers' own state, one struct a drawer (ui/README.md lists which member lives where).
    // ---- hud ----
    JoinCodeState joinCode;
    // ---- panels ----
    InventoryState inventory;
    TradeState trade;
    LootState loot;
    JournalState journal;
    PapersState papers;
    PerkChooserState perkChooser;
    ReaderState reader;
    // The popups an event or a click put up (ui/panels/popups.h), the task overlay's state among them.
    PopupSlot popups;
    WritsBoardState writsBoard;
    TownLedgerState townLedger;
    // ---- talk ----
    TalkPanelState talkPanel;
    TalkHistoryState historyPanel;
    DayPapersState dayPapers;
    // The world printed papers the session has not opened yet. The world's own flag lasts one tick and is
    // the same on every peer; opening the papers is this session's business and never touches the world.
    bool dayPapersDue = false;
    TalkWatchState talkWatch;
    // ---- screens ----
    MenuState menus;
    SettingsScreenState settingsScreen;
    AchievementsState achievementsScreen;
    ShipBattleState shipScreen;
    GamblingTableState tableScreen;
    // ---- creation and intro ----
    CreationState creation;
    SplashState splash;

    // The lazily loaded assets, each with the canvas it was loaded for and whether loading failed.
    struct AtlasCache {
        std::optional<SpriteAtlas> atlas;
        const Canvas* canvas = nullptr;
        bool failed = false;
    } atlasCache;
    struct FontCache {
        std::optional<Font> font;
        const Canvas* canvas = nullptr;
        bool failed = false;
    } fontCache;
    // The intro's own atlas: settled on the first call of the session.
    struct IntroAtlasCache {
        std::optional<SpriteAtlas> atlas;
        bool settled = false;
    } introAtlasCache;
};

// Steps, attack poses, flinches and falls of one event list into the session's animation records; map
// changes empty them. Part of presenting events.
void recordAnimations(Game& game, const std::vector<SimEvent>& events);
// An autosave for each map change, quest stage change and rest in the list. Part of presenting events.
void autosaveAtRiskyMoments(Game& game, const std::vector<SimEvent>& events);
// The entity of this machine's player slot, or null when the slot or its entity is missing.
const Entity* localCharacter(const Game& game);

// A new world on the start map wrapped in a session that takes the content over; the world's error text
// otherwise, with the content left to the caller.
std::variant<Game, std::string> createGame(ContentDB&& content, const std::string& startMap, int32_t players,
                                           uint64_t seed, std::string assetsPath);

}  // namespace qm::game
