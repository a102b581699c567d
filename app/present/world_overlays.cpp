// What floats over the world on the canvas: quest markers (or arrows at the edge pointing to them), speech
// bubbles with the barks NPCs say by themselves, short labels over those who are down or in irons, and the
// layout of the objective box that the bubbles keep clear of and the HUD draws.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "app/present/world_overlays.h"

#include "app/present/cosmetic_random.h"
#include "render/iso.h"
#include "render/widgets.h"
#include "sim/player_surroundings.h"
#include "ui/colors.h"
#include "ui/hud/cursor_hint.h"
#include "ui/hud/turn_banner.h"
#include "ui/screens/survey_map.h"

namespace qm::game {

namespace {

constexpr Color kOutline = rgba(28, 22, 18);
constexpr Color kBubble = rgba(236, 228, 206, 235);
constexpr float kTitleWidth = 380.0f;

bool myConversation(const Game& game) {
    return game.world.conversation && game.world.conversation->player == game.coop.localPlayer;
}

void diamond(Canvas& canvas, Vec2 c, float r, Color color) {
    canvas.fillPolygon({{c.x, c.y - r}, {c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}}, color);
}

// An arrow at the edge of the free area pointing from its middle along `d`.
void edgeArrow(Canvas& canvas, Vec2 q, Vec2 d, Color fill) {
    const Vec2 n{-d.y, d.x};
    const auto triangle = [&](float tip, float back, float half, Color color) {
        canvas.fillPolygon({{q.x + tip * d.x, q.y + tip * d.y},
                            {q.x - back * d.x + half * n.x, q.y - back * d.y + half * n.y},
                            {q.x - back * d.x - half * n.x, q.y - back * d.y - half * n.y}},
                           color);
    };
    triangle(9.45f, 5.4f, 6.75f, kOutline);
    triangle(7.0f, 4.0f, 5.0f, fill);
}

// Words of ASCII letters, digits and apostrophes, lower-cased.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80 && (std::isalnum(c) || c == '\'')) {
            word += static_cast<char>(std::tolower(c));
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A lone step is worth listing only when it is open and names something the objective does not.
bool namesSomethingNew(const QuestCheckItem& step, const std::string& objective) {
    if (step.done) return false;
    const std::string said = lowered(objective);
    for (const std::string& word : wordsOf(step.label))
        if (word.size() > 4 && said.find(word) == std::string::npos) return true;
    return false;
}

float widthOf(const Font& font, std::string_view text) { return static_cast<float>(font.textWidth(text)); }

bool rectsCross(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

std::optional<ObjectiveBox> Game::layoutObjectiveBox(Canvas& canvas, const Font& face) {
    if (capture.cleanCapture || world.battle || isBusy()) return std::nullopt;
    if (world.conversation && world.conversation->player != coop.localPlayer) return std::nullopt;
    const std::vector<QuestView> objectives = currentObjectives();
    if (objectives.empty()) return std::nullopt;
    const QuestView& first = objectives.front();

    ObjectiveBox box;
    const std::string title = "> " + first.text;
    box.titleLines = wrapText(face, title, static_cast<int32_t>(kTitleWidth));
    if (box.titleLines.size() > 2) box.titleLines.resize(2);
    box.main = first.main;
    box.steps = first.steps;
    if (box.steps.size() == 1 && !namesSomethingNew(box.steps.front(), first.text)) box.steps.clear();
    if (std::any_of(box.steps.begin(), box.steps.end(), [](const QuestCheckItem& s) { return s.done; }))
        std::stable_partition(box.steps.begin(), box.steps.end(), [](const QuestCheckItem& s) { return !s.done; });
    if (box.steps.size() > 6) {
        box.more = static_cast<int32_t>(box.steps.size()) - 5;
        box.steps.resize(5);
    }

    float width = std::min(widthOf(face, title), kTitleWidth);
    for (QuestCheckItem& step : box.steps) {
        if (widthOf(face, step.label) + 12.0f > kTitleWidth) {
            while (!step.label.empty() && widthOf(face, step.label + "...") + 12.0f > kTitleWidth) step.label.pop_back();
            step.label += "...";
        }
        width = std::max(width, widthOf(face, step.label) + 12.0f);
    }

    std::vector<std::string> others;
    const std::string alsoText = otherObjectivesHere(&others);
    if (!alsoText.empty()) {
        box.alsoLine = "Also: " + alsoText;
        fitWithEllipsis(face, box.alsoLine, kTitleWidth);
        width = std::max(width, widthOf(face, box.alsoLine));
        for (const std::string& other : others) {
            std::string line = "- " + other;
            fitWithEllipsis(face, line, kTitleWidth - 12.0f);
            width = std::max(width, widthOf(face, line) + 12.0f);
            box.alsoLines.push_back(std::move(line));
        }
    }

    const std::size_t rows = box.titleLines.size() + box.steps.size() + (box.more > 0 ? 1 : 0) +
                             (box.alsoLine.empty() ? 0 : 1) + box.alsoLines.size();
    box.x = static_cast<float>(canvas.targetWidth) - width - 16.0f;
    box.y = 4.0f;
    box.w = width + 12.0f;
    box.h = static_cast<float>(face.base.lineHeight) * static_cast<float>(rows) + 4.0f;
    if (world.onWorldMap) {
        // The survey map writes its title and the party's square in that corner: the box goes inside the chart,
        // where it leaves the chart's names and places in sight.
        const Vec2 at = surveyTrackerSpot(frameView(canvas), surveyView, canvas, face, {box.w, box.h});
        box.x = at.x;
        box.y = at.y;
    }
    return box;
}

void drawMarkerShapes(Canvas& canvas, const std::vector<QuestMarker>& markers, Vec2 camera, uint64_t now) {
    const float bob = std::round(std::sin(static_cast<float>(now % 60000) / 1000.0f * 3.2f) * 1.5f);
    const float w = static_cast<float>(canvas.targetWidth);
    const float h = static_cast<float>(canvas.targetHeight);
    const float freeH = h - 67.0f;
    const Vec2 c{w / 2.0f, freeH / 2.0f};

    for (const QuestMarker& marker : markers) {
        const Color fill = marker.main ? rgba(255, 196, 64) : rgba(236, 228, 206);
        const Vec2 p = worldToCanvas(canvas, {marker.pos.x - camera.x, marker.pos.y - camera.y});
        if (p.x >= 10.0f && p.x <= w - 10.0f && p.y >= 14.0f && p.y <= h - 71.0f) {
            const float x = std::round(p.x);
            const float y = std::round(p.y + bob);
            if (marker.optional && !marker.isExit) {
                const Vec2 centre{x + 0.5f, y - 6.0f};
                diamond(canvas, centre, 7.0f, kOutline);
                diamond(canvas, centre, 5.5f, fill);
                diamond(canvas, centre, 3.0f, kOutline);
            } else {
                canvas.fillPolygon({{x - 6.0f, y - 10.0f}, {x + 7.0f, y - 10.0f}, {x + 0.5f, y + 1.0f}}, kOutline);
                canvas.fillPolygon({{x - 4.0f, y - 9.0f}, {x + 5.0f, y - 9.0f}, {x + 0.5f, y - 1.0f}}, fill);
                if (marker.isExit)
                    canvas.fillPolygon({{x - 2.0f, y - 8.0f}, {x + 3.0f, y - 8.0f}, {x + 0.5f, y - 4.0f}}, kOutline);
            }
            continue;
        }
        const float dx = p.x - c.x;
        const float dy = p.y - c.y;
        const float len = std::max(std::sqrt(dx * dx + dy * dy), 1.0f);
        const Vec2 d{dx / len, dy / len};
        const auto reach = [](float component, float centre, float nearEdge, float farEdge) {
            if (component > 0.01f) return (farEdge - centre) / component;
            if (component < -0.01f) return (nearEdge - centre) / component;
            return 1e9f;
        };
        const float t = std::min(reach(d.x, c.x, 12.0f, w - 12.0f), reach(d.y, c.y, 16.0f, freeH - 10.0f));
        edgeArrow(canvas, {std::round(c.x + d.x * t), std::round(c.y + d.y * t)}, d, fill);
    }
}

void Game::drawQuestMarkers(Canvas& canvas) {
    if (capture.cleanCapture || world.battle || myConversation(*this) || screen != Screen::Playing) return;
    const std::vector<QuestMarker> markers = questMarkers();
    if (!markers.empty()) drawMarkerShapes(canvas, markers, presentation.camera, nowMs());
}

void Game::drawWorldLabels(Canvas& canvas) {
    const Font* face = font(canvas);
    if (face == nullptr) return;
    const uint64_t tick = world.tick;
    const uint64_t perSecond = static_cast<uint64_t>(std::max(1, content.config.simHz));
    std::erase_if(presentation.speechBubbles, [&](const auto& entry) {
        const SpeechBubble& b = entry.second;
        return b.startTick + (b.durationTicks != 0 ? b.durationTicks : 4 * perSecond) < tick;
    });
    const std::optional<ObjectiveBox> box = layoutObjectiveBox(canvas, *face);

    // Now and then the nearest NPC who has something to say says it.
    if (tick >= exchanges.nextAmbientBarkTick && !world.battle && !myConversation(*this)) {
        exchanges.nextAmbientBarkTick = tick + 8 * perSecond;
        const Entity* me = localCharacter(world, coop.localPlayer);
        const Entity* nearest = nullptr;
        const NpcTemplate* nearestNpc = nullptr;
        int32_t best = 7;
        for (const Entity& e : world.entities) {
            if (me == nullptr) break;
            if (e.instance.empty() || e.companion || presentation.speechBubbles.contains(e.id)) continue;
            if (e.combat && (e.combat->dead || e.combat->hostile)) continue;
            const int32_t d = tileDistance(e.pos, me->pos);
            if (d >= best) continue;
            const std::optional<NpcTemplate>& npc = world.npcTemplateOf(content, e);
            if (!npc || (npc->barks.empty() && npc->barksWhen.empty())) continue;
            nearest = &e;
            nearestNpc = &*npc;
            best = d;
        }
        if (nearest != nullptr) {
            std::string line = world.pickBark(content, *nearestNpc, tick / 5 + 3ull * nearest->id);
            if (!line.empty()) {
                exchanges.overheard.push_back(line);
                presentation.speechBubbles[nearest->id] = {std::move(line), tick, 0};
            }
        }
    }

    const float w = static_cast<float>(canvas.targetWidth);
    const float lh = static_cast<float>(face->base.lineHeight);
    if (capture.cleanCapture) presentation.speechBubbles.clear();
    const auto onCanvas = [&](const Rect& r) {
        const Vec2 topLeft = worldToCanvas(canvas, {r.x - presentation.camera.x, r.y - presentation.camera.y});
        const Vec2 bottomRight =
            worldToCanvas(canvas, {r.x + r.w - presentation.camera.x, r.y + r.h - presentation.camera.y});
        return Rect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    };
    // The player's own figure, which a bubble is lifted off, and the other characters in view, living: a bubble
    // over one of them would read as that one's line.
    Rect body;
    std::vector<std::pair<uint32_t, Rect>> figures;
    if (!presentation.speechBubbles.empty()) {
        const Entity* mine = localCharacter(world, coop.localPlayer);
        for (const ActorFrame& frame : presentation.characterFrames) {
            const Entity* shown = world.findEntity(frame.entity);
            if (shown != nullptr && shown == mine) {
                if (frame.rect.w > 0.0f) body = onCanvas(frame.rect);
                continue;
            }
            if (shown == nullptr || (shown->combat && shown->combat->dead)) continue;
            figures.emplace_back(frame.entity, onCanvas(frame.rect));
        }
    }
    // The fight's caption is drawn later, over the world: a bubble under its band waits until it is gone.
    const Rect caption = popups.rangefinderTarget != 0 || presentation.speechBubbles.empty()
                             ? Rect{}
                             : fightCaptionBand(*face, turnBanner.caption, turnBanner.captionTime, nowMs(), w,
                                                static_cast<float>(canvas.targetHeight));
    // So is the pointer's hint: what the pointer asks about now wins over a passing remark.
    const Rect hint = presentation.speechBubbles.empty()
                          ? Rect{}
                          : cursorHintBox(frameView(canvas), pointer, placement.placementMode, canvas, *face,
                                          hoverHint(), hoveredMarkerLabel());
    // Oldest first: a bubble keeps its place once it has one, and a newer one finds room around it.
    std::vector<std::pair<uint32_t, const SpeechBubble*>> order;
    for (const auto& [id, bubble] : presentation.speechBubbles) order.emplace_back(id, &bubble);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second->startTick < b.second->startTick; });
    std::vector<Rect> placed;  // the bubbles drawn so far, each with its shadow line and tail
    for (const auto& [id, bubblePtr] : order) {
        const SpeechBubble& bubble = *bubblePtr;
        const Entity* e = world.findEntity(id);
        if (e == nullptr || bubble.startTick > tick) continue;
        const Vec2 a = entityScreenPos(*e);
        const Vec2 p = worldToCanvas(canvas, {a.x - presentation.camera.x, a.y - presentation.camera.y - 46.0f});
        const float feetY = worldToCanvas(canvas, {a.x - presentation.camera.x, a.y - presentation.camera.y}).y;
        const std::vector<std::string> lines = wrapText(*face, bubble.text, 150);
        float tw = 0.0f;
        for (const std::string& line : lines) tw = std::max(tw, widthOf(*face, line));
        const float bw = tw + 8.0f;
        const float bh = static_cast<float>(lines.size()) * lh + 4.0f;
        const float left = p.x - tw / 2.0f - 4.0f;
        const float x = left < 2.0f ? 2.0f : std::round(std::min(left, std::max(w - tw - 10.0f, 2.0f)));
        float y = std::round(p.y - bh);
        bool below = false;
        const bool besideBox = box && box->x + box->w > x && x + bw > box->x;
        if (y < 2.0f || (besideBox && box->y + box->h + 2.0f > y)) {
            y = std::round(feetY + 6.0f);
            below = true;
        }
        if (besideBox && box->y + box->h + 2.0f > y && y + bh > box->y) y = box->y + box->h + 4.0f;
        // Above the HUD strip, where the quest markers stop too.
        const float floorY = static_cast<float>(canvas.targetHeight) - 71.0f;
        if (y + bh > floorY) y = std::max(2.0f, floorY - bh);

        // Never over the player's own figure, another bubble or the objective box: up until clear of them,
        // else under the speaker's feet, else not this frame.
        const auto footprint = [&](float top) { return Rect{x, top - 3.0f, bw, bh + 6.0f}; };
        const auto liftedTop = [&](float top) -> std::optional<float> {
            std::optional<float> up;
            const auto lift = [&](float edge) {
                const float clear = std::floor(edge - bh - 4.0f);
                up = up ? std::min(*up, clear) : clear;
            };
            if (body.w > 0.0f && rectsCross(Rect{x, top, bw, bh + 3.0f}, body)) lift(body.y);
            if (box && rectsCross(footprint(top), Rect{box->x, box->y, box->w, box->h})) lift(box->y);
            for (const Rect& other : placed)
                if (rectsCross(footprint(top), other)) lift(other.y);
            return up;
        };
        // Nor over another character, whose line it would seem; nor lifted past one, to stand over its head:
        // a character in the way sends it under the speaker's feet.
        const auto onAnother = [&](float top) {
            const Rect drawn{x, below ? top - 3.0f : top, bw, bh + 3.0f};  // with its tail and shadow line
            return std::any_of(figures.begin(), figures.end(), [&](const auto& figure) {
                return figure.first != id && figure.second.w > 0.0f && rectsCross(drawn, figure.second);
            });
        };
        bool room = true;
        const auto underTheFeet = [&] {
            y = std::round(feetY + 6.0f);
            below = true;
            room = !liftedTop(y) && !onAnother(y) && y + bh <= floorY;
        };
        if (onAnother(y)) {
            if (below) room = false;
            else underTheFeet();
        } else {
            while (const std::optional<float> up = liftedTop(y)) {
                y = *up;
                below = false;
                if (y >= 2.0f && !onAnother(y)) continue;
                underTheFeet();
                break;
            }
        }
        if (!room) continue;

        // The bubble with its tail and shadow line, 3 px either side, over a band drawn after it.
        const auto under = [&](const Rect& r) { return r.w > 0 && rectsCross(footprint(y), r); };
        if (under(caption) || under(hint)) continue;
        placed.push_back(footprint(y));

        canvas.fillRect(x, y, bw, bh, kBubble);
        canvas.fillRect(x, y + bh, bw, 1.0f, scaleColor(kBubble, 70));
        const float tailX = std::round(p.x < x + 2.0f ? x + 2.0f : std::min(x + tw + 4.0f, p.x)) - 1.0f;
        canvas.fillRect(tailX, below ? y - 3.0f : y + bh, 3.0f, 3.0f, kBubble);
        for (std::size_t i = 0; i < lines.size(); ++i)
            canvas.drawText(*face, x + 4.0f, y + 2.0f + static_cast<float>(i) * lh, lines[i], rgba(40, 32, 26));
    }

    // Who is down or in irons says so, unless they are saying something else.
    for (const Entity& e : world.entities) {
        if (!e.combat || e.combat->dead || presentation.speechBubbles.contains(e.id)) continue;
        const char* text = nullptr;
        float lift = 18.0f;
        Color back = rgba(74, 34, 30, 220);
        if (e.prisoner) {
            text = "IN IRONS";
            lift = 44.0f;
            back = rgba(52, 58, 70, 220);
        } else if (e.combat->downed == 1) {
            text = "HANDS UP";
            lift = 44.0f;
            back = rgba(70, 62, 34, 220);
        } else if (e.combat->downed == 2) {
            text = "OUT COLD";
        } else if (e.combat->downed == 3) {
            text = "MOSTLY ALIVE";
        }
        if (text == nullptr) continue;
        const Vec2 a = entityScreenPos(e);
        const Vec2 p = worldToCanvas(canvas, {a.x - presentation.camera.x, a.y - presentation.camera.y - lift});
        const float tw = widthOf(*face, text);
        const float x = std::round(p.x - tw / 2.0f - 3.0f);
        const float y = std::round(p.y - lh);
        canvas.fillRect(x, y, tw + 6.0f, lh, back);
        canvas.drawText(*face, x + 3.0f, y - 1.0f, text, rgba(236, 226, 196));
    }
}

}  // namespace qm::game
