// The root of one game session: the content and the world by value, and around them every piece of session
// state that the screens, panels, audio direction, co-op and saving need. The application holds one session
// and replaces it whole when another adventure opens; a session is only ever moved as a whole.
//
// Invariants: `coop.hostSession` and `coop.clientSession` are never both set. `messageLog`'s trimming append
// (`logLine`) drops the oldest line when the log then holds more than 20, one line a call; the other appenders
// (the sink's `appendLog`) put a line at the end as it stands, so a log they grew past 20 keeps that length
// through later trimming appends, each taking one line out for the one it puts in.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/session/frame_view.h"
#include "app/session/presentation.h"
#include "app/session/session_flows.h"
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
#include "ui/hud/cursor_hint.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/pointer_and_notices.h"
#include "ui/hud/turn_banner.h"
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
#include "ui/screens/field_report.h"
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
    // What the drawers read: the one view of this frame, built at its first need with the sprite atlas of
    // this canvas (`render` starts each frame afresh) and handed to every drawer after.
    const SessionView& frameView(Canvas& canvas);
    // The kept view, for what runs between frames (an event starting a task): the last frame's, or one
    // built now without an atlas when no frame has drawn.
    const SessionView& sessionView();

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
    // accumulator and the item panels: the pieces of the session a replaced world leaves stale.
    void forgetWorldViews();
    // One line of the play session's log; a frozen clock keeps the log empty.
    void sessionLog(const std::string& text);

    // ---- Screens and input ----
    void handleEvent(const SDL_Event& event, Canvas& canvas);
    bool handleEscape();
    void togglePause();
    void textInput(std::string_view text);
    void backspace();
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
    // The HUD pieces that ask the session for nothing, handed the frame's view by the overlay pass.
    void drawBanners(const SessionView& view, Canvas& canvas, const UiStyle& style);
    void drawLogBox(Canvas& canvas, const UiStyle& style);
    void drawStealthMeter(const SessionView& view, Canvas& canvas, const UiStyle& style);
    void drawPlayerTags(const SessionView& view, Canvas& canvas, const UiStyle& style);
    void drawJoinCode(const SessionView& view, Canvas& canvas, const UiStyle& style);
    void drawPlacementMode(const SessionView& view, Canvas& canvas, const UiStyle& style);
    void drawGroupExit(const SessionView& view, Canvas& canvas, const UiStyle& style);
    void drawSayLine(const SessionView& view, Canvas& canvas, const UiStyle& style);
    void drawCursorHint(const SessionView& view, Canvas& canvas, const UiStyle& style);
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
    // The splash, intro and end sequences; `startIntro` plays the intro (or `intro.cinematicIndex`'s cards).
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

    // 2. Clock, and the autosave's timing.
    double tickAccumulator = 0.0;
    Autosaving autosaving;

    // 3. Overheard exchanges, and the interface's own random state (looks and sounds, never the world's).
    OverheardExchanges exchanges;
    uint32_t uiRandom = 0x2545f491u;

    // 4. Feedback and assets: the open panels, the message log, the banners and the tutorial tips; the data
    // source, the borrowed audio engine and the updater.
    // Which toggled panel is open (ui/panel_table.h says what opening each one closes).
    OpenPanels panels;
    static constexpr std::size_t kMessageLogLines = 20;
    std::vector<std::string> messageLog;
    std::vector<Banner> banners;
    std::string assetsPath;
    std::shared_ptr<IContentSource> assets;
    Audio* audio = nullptr;  // borrowed from the application
    std::unique_ptr<Updater> updater;
    TipProgress tips;

    // 5. Adventures: what the home game hands on to them.
    // Whether the session plays the home game's own data, and the home configuration's update address,
    // handed from session to session: an adventure's own address is never used.
    bool homeData = true;
    std::string homeUpdateUrl;

    // 6. Saving and capture.
    std::optional<std::string> saveDir;
    Capture capture;

    // 7. Co-op.
    Coop coop;

    // 8. Run kind and settings.
    bool scripted = false;
    Settings settings;
    bool settingsChanged = false;
    Screen screen = Screen::Playing;
    uint8_t quitCode = 0;
    AchievementProgress achievements;
    std::string achievementsPath;

    // 9. Identity of the session's world and its log.
    std::string startMap;
    int32_t players = 1;
    uint64_t seed = 1;
    CommandLog commandLog;
    bool recording = false;

    static constexpr uint64_t kJoinCodeCopiedMs = game::kJoinCodeCopiedMs;  // how long "copied" shows after a copy

    // 10. The world on screen: the tile under the pointer, the survey map's view, what the world drawing and
    // the event effects keep between frames (none of it saved), and what plays.
    std::optional<TilePos> hoveredTile;
    SurveyView surveyView;
    Presentation presentation;
    // The ambience, the music, the emitters and the storm.
    AudioDirection audioDirection;

    // 11. Conversation history and the co-op talk feed.
    TalkFeed talkFeed;

    // 12. Event presentation's flow and the session log's clock.
    bool encounterPending = false;
    bool inEncounter = false;
    uint64_t lastMapChangeMs = 0;
    uint64_t sessionStartMs = 0;

    // 13. The drawers' own state, one struct a drawer (ui/README.md lists which member lives where).
    // ---- hud ----
    JoinCodeState joinCode;
    TurnBannerState turnBanner;
    PlacementState placement;
    SayLineState sayLine;
    PointerState pointer;
    HudDashState hudDash;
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
    FieldReportState fieldReport;
    SettingsScreenState settingsScreen;
    AchievementsState achievementsScreen;
    ShipBattleState shipScreen;
    GamblingTableState tableScreen;
    // ---- creation and intro ----
    CreationState creation;
    SplashState splash;
    IntroState intro;
    EndingState ending;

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
    // The drawers' view of this frame, kept between frames (app/session/frame_view.h).
    KeptView keptView;

private:
    // The one place the view is built.
    const SessionView& buildView(Canvas* canvas);
};

// Steps, attack poses, flinches and falls of one event list into the session's animation records; map
// changes empty them. Part of presenting events.
void recordAnimations(Game& game, const std::vector<SimEvent>& events);
// An autosave for each map change, quest stage change and rest in the list. Part of presenting events.
void autosaveAtRiskyMoments(Game& game, const std::vector<SimEvent>& events);

// A new world on the start map wrapped in a session that takes the content over; the world's error text
// otherwise, with the content left to the caller.
std::variant<Game, std::string> createGame(ContentDB&& content, const std::string& startMap, int32_t players,
                                           uint64_t seed, std::string assetsPath);

}  // namespace qm::game
