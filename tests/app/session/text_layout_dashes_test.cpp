// Whole frames of one small adventure per dash kind, in the sample's font: every dash reads in and out of a
// fight, with the autosave notice up, and the hunter's writ card and the writs board keep a long name on
// their paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/font.h"
#include "tests/app/dash_adventures.h"
#include "tests/app/sample_session.h"
#include "tests/app/screen_fixture.h"
#include "tests/app/text_layout_checks.h"
#include "tests/app/text_layout_edges.h"
#include "tests/app/text_on_pixels.h"
#include "ui/colors.h"
#include "ui/hud/dash.h"

namespace qm::test {
namespace {

class DashTextLayout : public CanvasTest {
protected:
    static void SetUpTestSuite() {
        root = new TempDir;
        adventures = makeDashAdventures(root->str());
    }
    static void TearDownTestSuite() {
        delete root;
        root = nullptr;
    }

    void open(const DashAdventure& adventure) {
        game.emplace(makeGame(adventure.folder));
        useSampleFont(g(), *canvas, font);
        drawn.glyphs = drawnBig.glyphs = true;  // where each text's letters go
        ink = letterInkOf(font, std::string(QM_SOURCE_DIR) + "/assets/fonts");
        g().exchanges.nextAmbientBarkTick = UINT64_MAX;
        g().autosaving.lastGoodAutosaveMs = 900;
    }
    game::Game& g() { return *game; }
    Entity& npc(const std::string& instance) { return npcOf(g(), instance); }
    void fightTobin() { test::fightTobin(g()); }

    // Two frames, the second recorded; with QM_TEXT_SHOTS set it is saved there as `name`.png. The same
    // frame drawn at twice the scale, as a 1280x720 window shows it, is recorded into `drawnBig` (and saved
    // as `name`_1280.png).
    void record(const std::string& name) {
        g().render(*canvas);
        drawn.clear();
        g().render(*canvas);
        shot = pictureOf(*canvas);
        const char* folder = std::getenv("QM_TEXT_SHOTS");
        if (folder) {
            EXPECT_TRUE(canvas->saveScreenshot(std::string(folder) + "/" + name + ".png")) << SDL_GetError();
        }
        Canvas big(renderer, 640, 360, true);
        g().render(big);
        drawnBig.clear();
        big.recorder = &drawnBig;
        g().render(big);
        big.recorder = nullptr;
        shotBig = pictureOf(big);
        if (folder) {
            EXPECT_TRUE(big.saveScreenshot(std::string(folder) + "/" + name + "_1280.png")) << SDL_GetError();
        }
    }
    // A recorded frame, checked whole; the autosave notice is up unless a panel covers its place.
    void checkFrame(const std::string& name, bool notice = true) {
        SCOPED_TRACE(name);
        record(name);
        EXPECT_EQ(textsOverTexts(drawn), std::vector<std::string>{});
        EXPECT_EQ(textsOffTheirShapes(drawn), std::vector<std::string>{});
        EXPECT_EQ(textsReadingPoorly(drawn, shot, ink), std::vector<std::string>{}) << "640x360";
        EXPECT_EQ(textsReadingPoorly(drawnBig, shotBig, ink), std::vector<std::string>{}) << "1280x720";
        for (const DrawRecorder* frame : {&drawn, &drawnBig}) {
            SCOPED_TRACE(frame == &drawn ? "640x360" : "1280x720");
            EXPECT_EQ(textsOffTheirPlates(*frame), std::vector<std::string>{});
            EXPECT_EQ(textsAcrossPlateEdges(*frame), std::vector<std::string>{});
            EXPECT_EQ(textsPartlyCovered(*frame), std::vector<std::string>{});
            EXPECT_EQ(textsOnRivets(*frame), std::vector<std::string>{});
        }
        // The autosave notice, with its own plate, keeps off every piece of the dash.
        const float H = static_cast<float>(canvas->height), W = static_cast<float>(canvas->width);
        const float T = H - game::kHudStripHeight;
        for (size_t i = 0; i < drawn.records.size(); ++i) {
            if (drawn.records[i].kind != DrawKind::Text || drawn.records[i].text != "Saved.") continue;
            size_t first = i;
            while (first > 0 && drawn.records[first - 1].kind == DrawKind::Glyph) --first;
            if (first > 0 && drawn.records[first - 1].kind == DrawKind::Fill &&
                holds(drawn.records[first - 1].rect, drawn.records[i].rect))
                --first;
            EXPECT_EQ(piecesUnder(drawn, drawn.records[i].rect, first, {0, T - 60, W, 60 + game::kHudStripHeight}),
                      std::vector<std::string>{})
                << describe(drawn.records[i]);
        }
        EXPECT_EQ(drawn.findText("Saved.") != nullptr, notice);
    }
    // The neighbours' lamps, 16-sided discs 10 px across (their rims) on the house board (180, T - 21, 270,
    // 72), lie on no piece of the lawn or the houses drawn before them.
    void checkNeighbourLamps() {
        const float T = static_cast<float>(canvas->height) - game::kHudStripHeight;
        const Rect board{180, T - 21, 270, 72};
        size_t lamps = 0;
        for (size_t i = 0; i < drawn.records.size(); ++i) {
            const DrawRecord& r = drawn.records[i];
            if (r.kind != DrawKind::Polygon || r.points.size() != 16) continue;
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const Vec2& p : r.points) {
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
            const Rect box{x0, y0, x1 - x0, y1 - y0};
            if (box.w < 9.5f || box.w > 11 || x0 < board.x || x1 > board.x + board.w || y0 < board.y || y1 > board.y + board.h)
                continue;
            ++lamps;
            EXPECT_EQ(piecesUnder(drawn, box, i, board), std::vector<std::string>{}) << "lamp at " << x0 << ", " << y0;
        }
        EXPECT_EQ(lamps, 7u);
    }
    // The hit chance over the pointed-at NPC reads on the paper weapon plate under it (the last opaque fill
    // under its first pixel), a box too large for the plate checks to read.
    void checkWeaponPlateReads() {
        // The hit chance and the attack's AP and range, each on the weapon plate's paper.
        for (const std::string& wanted : {std::string("% Tobin"), std::string(" RNG ")}) {
            SCOPED_TRACE(wanted);
            const DrawRecord* line = nullptr;
            size_t at = 0;
            for (size_t i = 0; i < drawn.records.size(); ++i)
                if (drawn.records[i].kind == DrawKind::Text && drawn.records[i].text.find(wanted) != std::string::npos) {
                    line = &drawn.records[i];
                    at = i;
                }
            ASSERT_NE(line, nullptr);
            const DrawRecord* under = nullptr;
            for (size_t k = 0; k < at; ++k) {
                const DrawRecord& f = drawn.records[k];
                if (f.kind == DrawKind::Fill && f.color.a() == 255 && f.rect.x <= line->rect.x &&
                    line->rect.x < f.rect.x + f.rect.w && f.rect.y <= line->rect.y && line->rect.y < f.rect.y + f.rect.h)
                    under = &f;
            }
            ASSERT_NE(under, nullptr);
            EXPECT_GE(contrast(line->color, under->color), 4.5) << describe(*line) << " on " << describe(*under);
        }
    }
    // The locomotive's marker (8 x 4 at T + 38) covers no text.
    void checkLocomotive() {
        const float T = static_cast<float>(canvas->height) - game::kHudStripHeight;
        const DrawRecord* marker = nullptr;
        for (const DrawRecord& r : drawn.records)
            if (r.kind == DrawKind::Fill && r.rect.y == T + 38 && r.rect.w == 8 && r.rect.h == 4) marker = &r;
        ASSERT_NE(marker, nullptr);
        for (const DrawRecord* t : drawn.of(DrawKind::Text)) {
            const Rect& a = marker->rect;
            const Rect& b = t->rect;
            EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) << describe(*t);
        }
    }

    static TempDir* root;
    static std::vector<DashAdventure> adventures;
    Font font;
    std::optional<game::Game> game;
    DrawRecorder drawnBig;
    LetterInk ink;
    Picture shot, shotBig;  // the pixels of the frames recorded
};

TempDir* DashTextLayout::root = nullptr;
std::vector<DashAdventure> DashTextLayout::adventures;

TEST_F(DashTextLayout, EveryKindInAndOutOfAFight) {
    ASSERT_EQ(adventures.size(), 8u);
    for (const DashAdventure& adventure : adventures) {
        SCOPED_TRACE(adventure.kind);
        open(adventure);
        if (HasFatalFailure()) return;
        // The yard's counter shows a deadline under its figures.
        g().world.timers.push_back(Timer{"mortgage", "The mortgage: due", 9});
        checkFrame(adventure.kind);
        if (adventure.kind == "neighbourhood") checkNeighbourLamps();
        if (adventure.kind == "train") checkLocomotive();
        fightTobin();
        g().hoveredTile = npc("tobin").pos;
        checkFrame(adventure.kind + "_fight_aiming");
        if (adventure.kind == "train" || adventure.kind == "mayor" || adventure.kind == "neighbourhood" ||
            adventure.kind == "facility")
            checkWeaponPlateReads();  // the kinds whose weapon plate is paper
        g().hoveredTile.reset();
        checkFrame(adventure.kind + "_fight");
        localEntity(g()).combat->hp = 2;  // the hit points in the alarm colour, still reading on their plate
        checkFrame(adventure.kind + "_fight_hurt");
    }
}

// Every panel whose foot the layout puts over the strip's top, open over each adventure's dash: the panel
// stops above the dash's pieces (none cuts into its frame) and every text on it still reads.
TEST_F(DashTextLayout, PanelsStopAboveTheDashesPieces) {
    const struct {
        const char* name;
        Rect frame;  // the panel's frame as the layout places it; only its height may give way
        void (*open)(game::Game&);
        bool ledgerOnly;
    } panels[] = {
        {"inventory", {100, 24, 440, 270}, [](game::Game& g) { g.panels.inventoryOpen = true; }, false},
        {"inventory_item",  // the selected stack's buttons stand at the panel's foot
         {100, 24, 440, 270},
         [](game::Game& g) {
             g.panels.inventoryOpen = true;
             g.inventory.inventorySelection = 0;
         },
         false},
        {"papers", {16, 8, 608, 288}, [](game::Game& g) { g.panels.papersOpen = true; }, false},
        {"papers_points",
         {16, 8, 608, 288},
         [](game::Game& g) {
             g.panels.papersOpen = true;
             localEntity(g).sheet->skillPoints = 3;
             g.papers.pendingRaises[g.content.stats.skills.front().id] = 1;
         },
         false},
        {"log", {40, 24, 560, 270}, [](game::Game& g) { g.panels.journalOpen = true; }, false},
        {"book", {40, 24, 560, 270}, [](game::Game& g) { g.panels.booksOpen = true; }, true},
        {"locker",
         {170, 40, 300, 260},
         [](game::Game& g) {
             g.world.map = "pumphouse";
             localEntity(g).pos = {12, 5};
             const MapDoc* map = g.content.findMap("pumphouse");
             for (const ObjectPlacement& p : map->objects)
                 if (p.id == "oil_locker") g.world.setObjectOpen("pumphouse", p, true);
             g.popups.openContainer = "oil_locker";
         },
         false},
    };
    // The sample's own default dash too: its day tab rises above the strip.
    std::vector<DashAdventure> dashes = adventures;
    dashes.push_back({"default", std::string(QM_SOURCE_DIR) + "/game-data"});
    for (const DashAdventure& adventure : dashes)
        for (const auto& panel : panels) {
            SCOPED_TRACE(adventure.kind + " " + panel.name);
            open(adventure);
            if (HasFatalFailure()) return;
            if (panel.ledgerOnly && g().content.config.ledger.title.empty()) continue;
            panel.open(g());
            // The default dash's notice keeps its place beside its tab; an adventure's waits for the panel.
            checkFrame(adventure.kind + "_" + panel.name, adventure.kind == "default");
            size_t frame = drawn.records.size();
            for (size_t i = 0; i < drawn.records.size() && frame == drawn.records.size(); ++i) {
                const DrawRecord& r = drawn.records[i];
                if (r.kind == DrawKind::Fill && r.rect.x == panel.frame.x && r.rect.y == panel.frame.y &&
                    r.rect.w == panel.frame.w && r.rect.h <= panel.frame.h && r.rect.h >= panel.frame.h - 40)
                    frame = i;
            }
            EXPECT_LT(frame, drawn.records.size()) << "the panel is drawn";
            if (frame < drawn.records.size()) {
                EXPECT_EQ(piecesAcrossTheEdge(drawn, frame), std::vector<std::string>{});
            }
        }
}

// The day tab stands above the strip, outside the kind's raised tab: a click on it is the dash's and opens the
// directory, not a walk to the tile behind it.
TEST_F(DashTextLayout, AClickOnTheDayTabOpensTheDirectory) {
    for (const DashAdventure& adventure : adventures) {
        SCOPED_TRACE(adventure.kind);
        open(adventure);
        if (HasFatalFailure()) return;
        g().content.worldMap.directory = true;
        record(adventure.kind + "_day_tab");
        const DrawRecord* day = nullptr;
        for (const DrawRecord* t : drawn.of(DrawKind::Text))
            if (t->text.find("DAY 1") != std::string::npos) day = t;
        ASSERT_NE(day, nullptr);
        const Vec2 at{day->rect.x + 2, day->rect.y + 2};
        EXPECT_TRUE(g().clickWorld(at, std::nullopt).ok);
        g().render(*canvas);
        EXPECT_TRUE(g().panels.directoryOpen);
        EXPECT_TRUE(localEntity(g()).path.empty());
    }
}

// The three dashes whose own button says "BOOK", wider than the room beside the full lamp: dark and lit, the
// label stands whole, in the font's own spacing, right of a small lamp at the button's edge.
TEST_F(DashTextLayout, TheBookButtonReadsWhole) {
    for (const DashAdventure& adventure : adventures) {
        if (adventure.kind != "neighbourhood" && adventure.kind != "facility" && adventure.kind != "broadcast") continue;
        for (const bool ledger : {false, true}) {
            SCOPED_TRACE(adventure.kind + (ledger ? " with a ledger" : ""));
            open(adventure);
            if (HasFatalFailure()) return;
            if (ledger) g().content.config.ledger.title = "The House Book";
            checkFrame(adventure.kind + (ledger ? "_book_lit" : "_book"));
            const Rect button{static_cast<float>(canvas->width) - 40,
                              static_cast<float>(canvas->height) - game::kHudStripHeight + 30, 36, 20};
            for (const DrawRecorder* frame : {&drawn, &drawnBig}) {
                const DrawRecord* book = frame->findText("BOOK");
                ASSERT_NE(book, nullptr);
                EXPECT_TRUE(holds(button, book->rect)) << describe(*book);
                for (const DrawRecord* disc : frame->of(DrawKind::Polygon))
                    if (holds(button, disc->rect)) {
                        EXPECT_LT(disc->rect.x + disc->rect.w, book->rect.x) << "the lamp beside " << describe(*book);
                    }
            }
        }
    }
}

// The cell door's own texts (the water, the next entry, the debt, the sentence, the lamp's and the meters'
// labels; not those on its display plates) read at 4.5:1 on the door's grey.
TEST_F(DashTextLayout, TheCellDoorsTextsReadOnTheDoor) {
    const DashAdventure& facility = adventures.at(6);
    ASSERT_EQ(facility.kind, "facility");
    open(facility);
    record("facility_door");
    const Color door = game::rgb(0x7E8486);
    size_t read = 0;
    for (size_t i = 0; i < drawn.records.size(); ++i) {
        const DrawRecord& t = drawn.records[i];
        if (!readable(t)) continue;
        const Rect box = letters(drawn, i);
        const DrawRecord* under = nullptr;
        for (size_t k = 0; k < i; ++k) {
            const DrawRecord& f = drawn.records[k];
            // The door's face, not its grain or its one-pixel highlight.
            if (f.kind == DrawKind::Fill && f.rect.h >= 3 && f.rect.w * f.rect.h > 4 && inRect(box.x, box.y, f.rect))
                under = &f;
        }
        if (!under || under->color != door) continue;
        ++read;
        EXPECT_GE(contrast(t.color, door), 4.5) << describe(t);
    }
    EXPECT_GE(read, 7u);
}

TEST_F(DashTextLayout, ALongWritNameStaysOnTheCardAndThePoster) {
    const DashAdventure& hunter = adventures.at(1);
    ASSERT_EQ(hunter.kind, "hunter");
    open(hunter);
    const std::string name = "Grandmother Mudjaw of the Lower Sluice";
    g().content.config.writBook.writs.at(0).target = name;
    g().world.quests.push_back(QuestState{"light_the_lamp", "fetch_oil", {}, 1});
    checkFrame("hunter_long_writ");
    const DrawRecord* card = nullptr;
    for (const DrawRecord* r : drawn.of(DrawKind::Text))
        if (r->text.rfind("Grandmother", 0) == 0) card = r;
    ASSERT_NE(card, nullptr) << "the writ card names the target";
    EXPECT_LE(card->rect.x + card->rect.w, 282.0f) << describe(*card);  // the card's paper ends at 282

    // The board with a case file too long for its panel, just after an autosave: every line on it reads whole.
    Writ& writ = g().content.config.writBook.writs.at(0);
    writ.aliases = "The Sluice Widow of the Lower Fen Drains";
    writ.client = "The Eel-Boat Men of Wicker Staithe";
    writ.threat = "Bites through nets and oars";
    writ.lastSeen = "Under the old pumphouse";
    for (const char* kind : {"confirmed", "false", "note", "alleged", "confirmed", "note"})
        writ.facts.push_back(WritFact{std::string(kind) + ": she was seen at the sluice gate at dusk, both nights "
                                                          "the boats were lost",
                                      kind, std::nullopt});
    writ.evidence = {"oil_cask", "no_such_item"};
    g().panels.booksOpen = true;
    checkFrame("hunter_writs_board", false);
    const DrawRecord* poster = nullptr;
    for (const DrawRecord* r : drawn.of(DrawKind::Text))
        if (r->rect.y < 262 && r->rect.x >= 200 && r->text.rfind("Grandmother", 0) == 0) poster = r;
    ASSERT_NE(poster, nullptr);
    EXPECT_GE(poster->rect.x, 200.0f);
    EXPECT_LE(poster->rect.x + poster->rect.w, 350.0f);
    EXPECT_EQ(poster->text.substr(poster->text.size() - 2), "..");
    // The case file starts higher up and its last line ends above the panel's bottom edge.
    const DrawRecord* target = drawn.findText("TARGET: AT LARGE");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->rect.y, 32.0f);
    for (const DrawRecord* r : drawn.of(DrawKind::Text))
        if (r->rect.x >= 364 && r->rect.x < 616 && r->rect.y > 30 && r->rect.y < 262) {
            EXPECT_LE(r->rect.y + r->rect.h, 261.0f) << describe(*r);
        }

    g().panels.booksOpen = false;
    checkFrame("hunter_board_closed");  // the notice is back once the board is closed
}

}  // namespace
}  // namespace qm::test
