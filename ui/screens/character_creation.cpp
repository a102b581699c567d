// Character creation: up to three full pages (WHO YOU ARE, the attributes and tagged skills, HABITS) whose
// choices are kept in the pages' state until the last page asks the session to submit one `choose_background`
// command.
// Nothing reaches the world before that; a refusal leaves the page and the choices as they were, with the
// reason shown.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ui/screens/character_creation.h"

#include "render/font.h"
#include "render/sprite_atlas.h"
#include "render/widgets.h"
#include "sim/player_surroundings.h"
#include "ui/colors.h"
#include "ui/screens/character_look.h"
#include "ui/screens/screen_page.h"

namespace qm::game {

namespace {

// Draws the character creation pages and applies their clicks in the same pass.
// drawCreationAttributes is the way in: it passes the frame to the identity or habits page when
// the flags in CreationState say so, and otherwise draws its own page. Next and Back change only
// those flags, so the choices survive moving between pages, and the new page appears on the next
// frame. The content decides which pages exist, and the last of them calls finishCreation on the
// sink. Clicks in lists are collected during a loop and applied after it, so that all rows of a
// frame are drawn from the same choices.
constexpr Color kNameField = rgba(0x14, 0x10, 0x0E);

// A missing id counts as 0, so callers can add a background's bonus or the player's points without
// checking that there is an entry. If an id were listed twice, the first would count.
int32_t valueIn(const std::vector<StatValue>& list, const std::string& id) {
    for (const StatValue& entry : list)
        if (entry.id == id) return entry.value;
    return 0;
}

bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The page is worth showing for either reason alone: looks to choose from, or a name to ask for.
bool hasIdentityStep(const Config& config) { return !config.playerLook.groups.empty() || config.playerLook.askName; }

// Needs both a number of habits allowed and habits to choose from; lacking either, the attributes
// page is the last one.
bool hasHabitsStep(const Config& config) {
    return config.progression.traitCount >= 1 && !config.progression.traits.empty();
}

// Clamps the caller's index in place, so the stored selection is corrected too: 9 with five
// backgrounds becomes 4. With no backgrounds it returns null before the clamp, whose upper bound
// would be -1.
const Background* pickedBackground(const Config& config, int32_t& index) {
    if (config.backgrounds.empty()) return nullptr;
    index = std::clamp(index, 0, static_cast<int32_t>(config.backgrounds.size()) - 1);
    return &config.backgrounds[static_cast<size_t>(index)];
}

// Every page: the dark ground and the frame; false when there is no font to draw the rest with.
bool drawPage(Canvas& canvas, const UiStyle& style) {
    canvas.fillRect(0.0f, 0.0f, static_cast<float>(canvas.targetWidth), static_cast<float>(canvas.targetHeight),
                    rgba(0x0C, 0x0A, 0x08));
    drawPanel(canvas, style, Rect{16.0f, 12.0f, 608.0f, 336.0f}, style.frame);
    return style.font != nullptr;
}

// Adds to the attribute's entry, or creates one. An entry that returns to 0 stays in the list,
// which is harmless because the points are summed.
void addPoints(std::vector<StatValue>& points, const std::string& attribute, int32_t delta) {
    for (StatValue& entry : points)
        if (entry.id == attribute) {
            entry.value += delta;
            return;
        }
    points.push_back({attribute, delta});
}

// A new id goes to the end, and the habits page relies on that: it takes the last entry as the
// latest pick.
void toggleIn(std::vector<std::string>& list, const std::string& id) {
    const auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end())
        list.erase(it);
    else
        list.push_back(id);
}

// The one notice line above the buttons: the page's own complaint, or why the last try was refused.
void drawCreationNotice(Canvas& canvas, const UiStyle& style, const std::string& notice) {
    if (notice.empty() || style.font == nullptr) return;
    const Font& font = *style.font;
    // The plate is 8 pixels wider than the text, which starts 4 pixels in, so the notice stays
    // readable over whatever the page drew there.
    canvas.fillRect(26.0f, 300.0f, static_cast<float>(font.textWidth(notice)) + 8.0f, 15.0f,
                    rgba(0x14, 0x10, 0x0E, 0xDC));
    canvas.drawText(font, 30.0f, 302.0f, notice, style.highlight);
}

}  // namespace

// Gives one option id for each group that has options. A group without a stored choice uses its
// first option, and a choice out of range is clamped. Empty groups are skipped, so positions need
// not match: three groups with the middle one empty give two ids.
std::vector<std::string> chosenLookIds(const PlayerLook& look, std::span<const int32_t> creationLook) {
    std::vector<std::string> ids;
    const std::vector<LookGroup>& groups = look.groups;
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::vector<LookOption>& options = groups[g].options;
        if (options.empty()) continue;
        const int32_t choice = g < creationLook.size() ? creationLook[g] : 0;
        ids.push_back(options[static_cast<size_t>(std::clamp(choice, 0, static_cast<int32_t>(options.size()) - 1))].id);
    }
    return ids;
}

void drawCreationAttributes(const SessionView& view, CreationState& state, Canvas& canvas, const UiStyle& style,
                            const UiInput& input, StorySink& sink) {
    const ContentDB& content = view.content;
    const Config& config = content.config;
    // The order of the two tests matters: an unfinished identity page wins over the habits flag.
    // Where the content has no identity step, its flag is not consulted and creation starts on the
    // attributes.
    if (hasIdentityStep(config) && !state.creationIdentityDone) {
        drawCreationIdentity(view, state, canvas, style, input);
        return;
    }
    if (state.creationHabits) {
        drawCreationHabits(view, state, canvas, style, input, sink);
        return;
    }
    if (!drawPage(canvas, style)) return;
    const Font& font = *style.font;
    const float lh = static_cast<float>(font.base.lineHeight);
    const Progression& progression = config.progression;
    const std::vector<StatDef>& attributes = content.stats.attributes;
    const std::vector<StatDef>& skills = content.stats.skills;
    // Lives in the state so that the description box keeps its text after the pointer has left the
    // row.
    std::string& creationHover = state.creationHover;

    canvas.drawText(font, 26.0f, 16.0f, config.game.creationTitle, style.frameDark);

    // The click is stored before the background is looked up, so the description and all the
    // numbers below already belong to the new choice in this frame.
    std::vector<ListRow> rows;
    for (const Background& background : config.backgrounds) rows.push_back({background.name, "", false, false});
    const int32_t row = drawList(canvas, style, Rect{26.0f, 38.0f, 160.0f, 114.0f}, rows, input,
                                 state.creationBackground, &state.creationListScroll);
    if (row >= 0) state.creationBackground = row;
    // With no backgrounds (a scripted run opening creation directly) the page shows an empty description.
    const Background* background = pickedBackground(config, state.creationBackground);
    static const Background kNone;
    const Background& bg = background != nullptr ? *background : kNone;

    // A net sum: points taken from one attribute pay for another. With 5 to spend, +3 on one and
    // -1 on another make 2 spent and 3 left.
    int32_t spent = 0;
    for (const StatValue& entry : state.creationPoints) spent += entry.value;
    const int32_t left = progression.attributePoints - spent;

    drawPanel(canvas, style, Rect{194.0f, 38.0f, 214.0f, 300.0f}, style.background);
    canvas.drawText(font, 204.0f, 42.0f, bg.name, style.highlight);  // clear of the corner rivet
    const float u = drawWrappedText(canvas, style, Rect{202.0f, 44.0f + lh, 198.0f, 84.0f}, bg.description, style.text);

    // The stats' default, the background's bonus and the player's own points, added afresh each
    // frame. Switching background therefore moves the value while the points stay as they were
    // placed.
    const auto attributeValue = [&](const StatDef& def) {
        return def.defaultValue + valueIn(bg.attributes, def.id) + valueIn(state.creationPoints, def.id);
    };
    const auto addCreationPoints = [&](const std::string& attribute, int32_t delta) {
        addPoints(state.creationPoints, attribute, delta);
    };
    // The rows carry 15-px buttons: one line and a pixel apart they would overlap and clip their labels.
    const float rowPitch = std::max(lh + 1.0f, 16.0f);
    // With no points to hand out the whole section is left out. Otherwise it starts below the
    // background's text: with a line height of 12 and 24 returned for the text, the heading is at
    // 84 and the first row at 98.
    if (progression.attributePoints > 0) {
        const float ya = 48.0f + lh + u;
        canvas.drawText(font, 202.0f, ya, "ATTRIBUTES", style.textDim);
        drawRightAligned(canvas, font, 400.0f, ya, std::to_string(left) + " left", left < 1 ? style.textDim : style.checkTag);
        float y = ya + 2.0f + lh;
        for (const StatDef& def : attributes) {
            const int32_t value = attributeValue(def);
            if (inside(input, 198.0f, y - 1.0f, 206.0f, lh + 1.0f)) creationHover = def.id;
            canvas.drawText(font, 202.0f, y, def.name, def.id == creationHover ? style.highlight : style.text);
            canvas.drawText(font, 314.0f, y, std::to_string(value), style.highlight);
            // The button call must come first in the condition, because it also draws the button;
            // with the limit first, the button would vanish at the limit. Minus stops at the
            // attribute's minimum, plus at its maximum or when no points are left. `value` and
            // `left` were read earlier, so a click shows on the next frame.
            if (drawButton(canvas, style, Rect{340.0f, y - 1.0f, 26.0f, 15.0f}, "-", input) && def.min < value)
                addCreationPoints(def.id, -1);
            if (drawButton(canvas, style, Rect{370.0f, y - 1.0f, 26.0f, 15.0f}, "+", input) && value < def.max &&
                left > 0)
                addCreationPoints(def.id, +1);
            y += rowPitch;
        }
    }

    drawPanel(canvas, style, Rect{416.0f, 38.0f, 198.0f, 300.0f}, style.background);
    // Counted once, before the rows. It is 0 or less when the content has no tags, which lets
    // `ready` pass below.
    const int32_t tagsLeft = progression.tagCount - static_cast<int32_t>(state.creationTags.size());
    float y = 42.0f;
    if (progression.tagCount >= 1) {
        canvas.drawText(font, 426.0f, 42.0f, "TAG SKILLS", style.textDim);
        drawRightAligned(canvas, font, 605.0f, 42.0f, std::to_string(tagsLeft) + " left",  // clear of the rivet
                         tagsLeft < 1 ? style.textDim : style.checkTag);
        y = 44.0f + lh;
    }
    // Remembered and applied after the loop, so `tagged` and `tagsLeft` stay in step for all rows
    // of this frame.
    std::optional<std::string> toggledTag;
    for (const StatDef& skill : skills) {
        const bool tagged = contains(state.creationTags, skill.id);
        // Default, background and tag bonus first: 20, 10 and 15 give 45. The linked attributes
        // are added in the loop below.
        int32_t value = skill.defaultValue + valueIn(bg.skills, skill.id) + (tagged ? progression.tagBonus : 0);
        // Each link adds its rate for every point the attribute stands above the pivot, and takes
        // it away below. With a pivot of 5 and a rate of 2, an attribute of 7 adds 4 and one of 4
        // subtracts 2. A skill may have several links, and they add up.
        for (const AttributeSkill& link : progression.attributeSkills) {
            if (link.skill != skill.id) continue;
            const StatDef* attribute = findStatDef(attributes, link.attribute);
            // An attribute the stats don't define starts at the pivot, so it changes nothing
            // unless the background or the points name it.
            const int32_t base = attribute != nullptr ? attribute->defaultValue : progression.attributePivot;
            const int32_t attributeValue = valueIn(bg.attributes, link.attribute) + base +
                                           valueIn(state.creationPoints, link.attribute);
            value += (attributeValue - progression.attributePivot) * link.perPoint;
        }
        if (inside(input, 420.0f, y - 1.0f, 190.0f, lh + 1.0f)) creationHover = skill.id;
        if (progression.tagCount >= 1) {
            // A tagged skill can be released even when no tags are left, which is how a full
            // selection gets changed; a new tag needs a free one. The button is called first here
            // too, so it is drawn either way.
            if (drawButton(canvas, style, Rect{422.0f, y - 1.0f, 148.0f, 15.0f}, (tagged ? "* " : "  ") + skill.name,
                           input) &&
                (tagged || tagsLeft > 0))
                toggledTag = skill.id;
        } else {
            canvas.drawText(font, 424.0f, y, skill.name, style.text);
        }
        canvas.drawText(font, 578.0f, y, std::to_string(value), tagged ? style.highlight : style.text);
        y += rowPitch;
    }
    if (toggledTag) toggleIn(state.creationTags, *toggledTag);

    drawPanel(canvas, style, Rect{26.0f, 158.0f, 160.0f, 134.0f}, style.background);
    // Attributes and skills share the one hover id, and attributes are searched first. Before
    // anything has been pointed at, neither search is expected to match and the hint is shown.
    const StatDef* pointed = findStatDef(attributes, creationHover);
    if (pointed == nullptr) pointed = findStatDef(skills, creationHover);
    if (pointed != nullptr) {
        // A pixel clear of the panel's corner rivets at either side.
        canvas.drawText(font, 35.0f, 161.0f, pointed->name, style.highlight);
        drawWrappedText(canvas, style, Rect{35.0f, 163.0f + lh, 142.0f, 126.0f - lh}, pointed->description, style.text);
    } else {
        drawWrappedText(canvas, style, Rect{35.0f, 161.0f, 142.0f, 128.0f},
                        "Point at an attribute or a skill to see what it does.", style.textDim);
    }

    // All tags must be placed, but unspent attribute points are allowed; only overspending holds
    // the player back.
    const bool ready = tagsLeft < 1 && left >= 0;
    // Missing tags are reported first. If none are missing, overspent points are the one reason
    // remaining, so testing the tags alone picks the right text.
    if (!ready)
        drawCreationNotice(canvas, style,
                           tagsLeft < 1 ? std::string("Too many attribute points spent.")
                                        : "Tag " + std::to_string(tagsLeft) + " more skill" +
                                              (tagsLeft == 1 ? "" : "s") + ", on the right.");
    else
        drawCreationNotice(canvas, style, view.menuMessage);

    // Alone, the button spans 26 to 186. Beside Back it starts at 102 and is 84 wide, ending at
    // the same 186.
    Rect forward{26.0f, 320.0f, 160.0f, 20.0f};
    if (hasIdentityStep(config)) {
        if (drawButton(canvas, style, Rect{26.0f, 320.0f, 70.0f, 20.0f}, "Back", input)) {
            state.creationIdentityDone = false;
            state.creationHabits = false;
        }
        forward = Rect{102.0f, 320.0f, 84.0f, 20.0f};
    }
    const bool habits = hasHabitsStep(config);
    // `ready` comes after the button call so that the button is drawn even while the choices are
    // incomplete; a click then does nothing.
    if (drawButton(canvas, style, forward, habits ? "Next" : "That's me", input) && ready) {
        if (habits)
            state.creationHabits = true;
        else
            sink.finishCreation();
    }
}

// Edits only the look choices and the page flag. It takes no sink, since nothing is submitted from
// here, and it reads the name without changing it.
void drawCreationIdentity(const SessionView& view, CreationState& state, Canvas& canvas, const UiStyle& style,
                          const UiInput& input) {
    if (!drawPage(canvas, style)) return;
    const Font& font = *style.font;
    const float lh = static_cast<float>(font.base.lineHeight);
    const PlayerLook& look = view.content.config.playerLook;
    const uint64_t t = view.nowMs();
    std::vector<int32_t>& creationLook = state.creationLook;

    canvas.drawText(font, 26.0f, 16.0f, "WHO YOU ARE", style.frameDark);
    // Must run before the loop indexes `creationLook` by group. Groups without a choice yet start
    // at their first option, and choices already made are kept.
    creationLook.resize(look.groups.size(), 0);
    drawPanel(canvas, style, Rect{26.0f, 38.0f, 300.0f, 270.0f}, style.background);
    drawPanel(canvas, style, Rect{334.0f, 38.0f, 280.0f, 300.0f}, style.background);

    float y = 46.0f;
    if (look.askName) {
        canvas.drawText(font, 36.0f, 46.0f, "NAME", style.textDim);
        y = 48.0f + lh;
        canvas.fillRect(36.0f, y, 280.0f, lh + 8.0f, kNameField);
        canvas.drawRect(36.0f, y, 280.0f, lh + 8.0f, style.frame);
        if (!state.creationName.empty()) {
            // The cursor is on for 500 ms and off for the next 500: at 1200 ms the division gives
            // 2, which is even, so it shows.
            canvas.drawText(font, 42.0f, y + 4.0f, state.creationName + ((t / 500) % 2 == 0 ? "_" : ""),
                            style.highlight);
        } else {
            std::string placeholder = "Type a name, or be \"" + look.fallbackName + "\"";
            // The field is 280 wide and the text starts 6 pixels in, so 268 leaves the same margin
            // on the right. A long fallback name drops out of the placeholder.
            if (font.textWidth(placeholder) > 268) placeholder = "Type a name";
            // The field is darker than the panels the dim colour is made for.
            canvas.drawText(font, 42.0f, y + 4.0f, placeholder, plateTextColor(style, kNameField));
        }
        y += lh + 20.0f;
    }
    for (size_t g = 0; g < look.groups.size(); ++g) {
        const LookGroup& group = look.groups[g];
        const auto count = static_cast<int32_t>(group.options.size());
        // Must come before the clamp and the remainders below, which have no valid result for a
        // count of 0.
        if (count == 0) continue;
        int32_t& choice = creationLook[g];
        choice = std::clamp(choice, 0, count - 1);
        canvas.drawText(font, 36.0f, y + 2.0f, group.name, style.textDim);
        // Both arrows wrap around. Adding `count` first keeps the left step from going negative:
        // with 3 options, 0 becomes (0 + 3 - 1) % 3 = 2.
        if (drawButton(canvas, style, Rect{126.0f, y, 24.0f, 17.0f}, "<", input)) choice = (choice + count - 1) % count;
        if (drawButton(canvas, style, Rect{290.0f, y, 24.0f, 17.0f}, ">", input)) choice = (choice + 1) % count;
        // Read after the arrows, so a click shows the new name in this frame.
        const std::string& name = group.options[static_cast<size_t>(choice)].name;
        canvas.drawText(font, 158.0f + (126.0f - static_cast<float>(font.textWidth(name))) / 2.0f, y + 2.0f, name,
                        style.highlight);
        y += lh + 10.0f;
    }

    // The preview dresses the local player's character in the looks chosen on this page. Without a
    // character, an atlas or a composed sprite, only the preview is missing; the page still works.
    const Entity* entity = localCharacter(view.world, view.localPlayer);
    const SpriteAtlas* atlas = view.atlas;
    std::string body;
    std::vector<std::string> layers;
    if (entity != nullptr && atlas != nullptr &&
        composeCharacterSprite(view.content, atlas, *entity, chosenLookIds(look, creationLook), body, layers)) {
        static constexpr const char* kTurn[] = {"south", "east", "north", "west"};
        // Turns a quarter every 1500 ms and steps every 160 ms. At 4000 ms these give "north" and
        // ".walk1".
        const std::string direction = kTurn[(t / 1500) % 4];
        const std::string frame = ".walk" + std::to_string((t / 160) % 4);
        canvas.fillPolygon({{434.0f, 298.0f}, {474.0f, 278.0f}, {514.0f, 298.0f}, {474.0f, 318.0f}},
                           rgba(0x24, 0x20, 0x1E));
        // The body goes in front of the list because drawing follows list order, and the other
        // layers must land on top of it.
        layers.insert(layers.begin(), body);
        for (const std::string& name : layers) {
            // A layer without that walking frame falls back to its still picture for the
            // direction, and is skipped if that is missing too.
            const Sprite* sprite = atlas->find(name + "." + direction + frame);
            if (sprite == nullptr) sprite = atlas->find(name + "." + direction);
            if (sprite != nullptr) canvas.drawSpriteScaled(*atlas, *sprite, 474.0f, 298.0f, 3, kWhite);
        }
    }

    drawCreationNotice(canvas, style, view.menuMessage);
    // Nothing is required to go on, not even a name. Setting the flag is enough for
    // drawCreationAttributes to show its own page next frame.
    if (drawButton(canvas, style, Rect{26.0f, 320.0f, 160.0f, 20.0f}, "Next", input))
        state.creationIdentityDone = true;
}

void drawCreationHabits(const SessionView& view, CreationState& state, Canvas& canvas, const UiStyle& style,
                        const UiInput& input, StorySink& sink) {
    if (!drawPage(canvas, style)) return;
    const ContentDB& content = view.content;
    const Font& font = *style.font;
    const float lh = static_cast<float>(font.base.lineHeight);
    const Progression& progression = content.config.progression;
    // A reference to the state's own list, so it shows the toggle applied further down.
    const std::vector<std::string>& creationTraits = state.creationTraits;

    canvas.drawText(font, 26.0f, 16.0f, "HABITS", style.frameDark);
    const int32_t left = progression.traitCount - static_cast<int32_t>(creationTraits.size());
    drawRightAligned(canvas, font, 614.0f, 16.0f,
                     "Up to " + std::to_string(progression.traitCount) + ", or none. " + std::to_string(std::max(left, 0)) +
                         " left",
                     left < 1 ? style.textDim : style.checkTag);

    drawPanel(canvas, style, Rect{26.0f, 38.0f, 588.0f, 222.0f}, style.background);
    const auto traitTotal = static_cast<int32_t>(progression.traits.size());
    // Two columns, rounded up: 7 habits take 4 rows. The rows share 214 pixels, so each gets 53.5
    // and its box 49.5; the pitch guards against zero rows.
    const int32_t rows = (traitTotal + 1) / 2;
    const float pitch = 214.0f / static_cast<float>(std::max(rows, 1));
    const float boxH = pitch - 4.0f;
    // Lines of description that fit under the name: a box of 49.5 with a line height of 12 gives
    // 2. At least one is kept, however low the box.
    int32_t maxLines = static_cast<int32_t>((boxH - 8.0f - lh) / lh);
    if (maxLines < 2) maxLines = 1;

    const PerkDef* shownTrait = nullptr;
    std::optional<std::string> toggled;
    for (int32_t i = 0; i < traitTotal; ++i) {
        const std::string& id = progression.traits[static_cast<size_t>(i)];
        const PerkDef* perk = content.findPerk(id);
        // An id without a perk leaves its cell empty: places follow the index, so the others don't
        // move.
        if (perk == nullptr) continue;
        const float x = 32.0f + 288.0f * static_cast<float>(i % 2);
        const float y = 42.0f + pitch * static_cast<float>(i / 2);
        const bool picked = contains(creationTraits, id);
        // Looks only at this habit's own list, so two habits bar each other both ways only if each
        // names the other.
        const bool barred =
            std::any_of(perk->exclusiveWith.begin(), perk->exclusiveWith.end(),
                        [&](const std::string& other) { return contains(creationTraits, other); });
        if (picked) {
            // Keeps the low 24 bits of the tag colour and sets the top byte to 40, giving a faint
            // wash under the text drawn next.
            canvas.fillRect(x, y, 282.0f, boxH, Color{(style.checkTag.rgba & 0x00FFFFFFu) | (40u << 24)});
            canvas.drawRect(x, y, 282.0f, boxH, style.checkTag);
        } else {
            canvas.drawRect(x, y, 282.0f, boxH, scaleColor(style.frame, 60));
        }
        canvas.drawText(font, x + 6.0f, y + 3.0f, picked ? "* " + perk->name : perk->name,
                        picked ? style.highlight : barred ? style.textDim : style.text);
        std::vector<std::string> lines = wrapText(font, perk->description, 270);
        // The last line that fits is shortened until it has room for the dots within the 270
        // pixels used for wrapping. The full text is in the strip at the bottom.
        if (static_cast<int32_t>(lines.size()) > maxLines) {
            lines.resize(static_cast<size_t>(maxLines));
            std::string& last = lines.back();
            while (!last.empty() && font.textWidth(last + "...") >= 271) last.pop_back();
            last += "...";
        }
        for (size_t k = 0; k < lines.size(); ++k)
            canvas.drawText(font, x + 6.0f, y + 4.0f + static_cast<float>(k + 1) * lh, lines[k],
                            barred ? style.textDim : style.text);
        // A picked habit can be dropped whatever else holds, even when barred or with none left. A
        // new one needs to be unbarred and a free place: with 2 allowed and 2 picked, clicking a
        // third does nothing.
        if (inside(input, x, y, 282.0f, boxH)) {
            shownTrait = perk;
            if (input.clicked && (picked || (!barred && left > 0))) toggled = id;
        }
    }
    // Applied after the loop, because changing the list midway would alter `picked` and `barred`
    // for the boxes still to be drawn.
    if (toggled) toggleIn(state.creationTraits, *toggled);

    drawPanel(canvas, style, Rect{26.0f, 264.0f, 588.0f, 48.0f}, style.background);
    // The pointed habit comes first, then the latest pick, then the hint. The lookup may find
    // nothing, hence the second test.
    if (shownTrait == nullptr && !creationTraits.empty()) shownTrait = content.findPerk(creationTraits.back());
    if (shownTrait != nullptr) {
        canvas.drawText(font, 32.0f, 266.0f, shownTrait->name, style.highlight);
        drawWrappedText(canvas, style, Rect{32.0f, 266.0f + lh, 576.0f, 44.0f - lh}, shownTrait->description, style.text);
    } else {
        canvas.drawText(font, 32.0f, 266.0f, "Point at a habit to read all of it.", style.textDim);
    }
    drawCreationNotice(canvas, style, view.menuMessage);

    if (drawButton(canvas, style, Rect{26.0f, 320.0f, 70.0f, 20.0f}, "Back", input))
        state.creationHabits = false;
    // No condition on the count, because picking no habits is allowed.
    if (drawButton(canvas, style, Rect{102.0f, 320.0f, 120.0f, 20.0f}, "Begin", input)) sink.finishCreation();
}

}  // namespace qm::game
