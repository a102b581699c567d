// The papers: the local player's character sheet with its standing, skills (points are staged here and
// submitted together), what is in the blood, and the perks with a detail view to take one.
#include "ui/panels/papers.h"

#include <algorithm>
#include <cmath>

#include "render/font.h"
#include "render/widgets.h"
#include "rules/character_rules.h"
#include "rules/combat_numbers.h"
#include "sim/actor_rules.h"
#include "sim/player_surroundings.h"
#include "sim/reputation.h"
#include "ui/colors.h"

namespace qm::game {

namespace {

// The lower edge of the column panels without a lift: 30 + 258.
constexpr float kPartBottom = 288.0f;

// From 0 to 1 and back, about once every 1.1 s of `t` (ms).
double pulse(double t) { return std::sin(t / 180.0) * 0.5 + 0.5; }

// The alpha swings between base and base + span. The perk button's ring uses 135 and 120, so it
// goes from 120 to 255.
Color pulsing(Color c, double t, double span, double base) {
    return withAlpha(c, static_cast<uint32_t>(pulse(t) * span + base));
}

// Only a plain a to z is changed; a text that is empty or starts with anything else comes back as
// it was.
std::string upperFirst(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// One frame of the papers: the sheet on show, the font's measures and the pointer, and its parts drawn in
// their order (the header, the left column, the middle column, the perks).
struct PapersPage {
    // The first nine members are filled in this order by the braces in drawPapers. They are mostly
    // references, so a page must not outlive that call.
    const SessionView& view;
    PapersState& state;
    Canvas& canvas;
    const UiStyle& style;
    const UiInput& input;
    PanelSink& sink;
    // Not null: drawPapers has checked it, along with the sheet and the font.
    const Entity* entity;
    const CharacterSheet& sheet;
    const Font& font;
    // This and the members below are initialised from the ones above, in declaration order, so
    // they have to stay after view, state and font.
    const ContentDB& content = view.content;
    const World& world = view.world;
    // Refers into the state, so the points staged in one frame are still there after this page is
    // gone.
    std::map<std::string, int32_t>& pendingRaises = state.pendingRaises;
    // Three pixels between rows. A row's buttons start a pixel above its text and are a row tall, so that
    // their label's glyph rows lie between the face's inner ring lines: on the light ring a letter is lost.
    const float step = static_cast<float>(font.base.lineHeight) + 3.0f;
    const double t = static_cast<double>(view.nowMs());
    const bool coop = world.players.size() > 1;
    // Over an adventure's dash the foot stops above its pieces, the columns showing fewer rows.
    const float lift = panelLift(view, 296.0f);
    const float bottom = kPartBottom - lift;

    float width(const std::string& s) const { return static_cast<float>(font.textWidth(s)); }
    void text(float x, float y, const std::string& s, Color c) const { canvas.drawText(font, x, y, s, c); }
    void rightText(float right, float y, const std::string& s, Color c) const { text(right - width(s), y, s, c); }
    bool rowHovered(float x0, float x1, float top) const {
        return inRect(input.x, input.y, x0, top, x1 - x0, step);
    }

    void drawHeader();
    // The body, the attributes and the standing.
    void drawLeftColumn();
    // Skills with the staged points, then chems and habits.
    void drawMiddleColumn();
    void drawPerks();
};

// Draws the outer frame that everything else lies on, so it has to come first.
void PapersPage::drawHeader() {
    drawPanel(canvas, style, {16.0f, 8.0f, 608.0f, 288.0f - lift}, style.frame);
    text(26.0f, 10.0f, "PAPERS", style.frameDark);
    // With 5 points and one pick the banner reads "LEVEL UP: 5 skill points and a perk to pick".
    // The "and" needs both parts.
    if (sheet.skillPoints > 0 || sheet.perkPicks > 0) {
        std::string banner = "LEVEL UP:";
        if (sheet.skillPoints > 0) banner += " " + std::to_string(sheet.skillPoints) + " skill points";
        if (sheet.skillPoints > 0 && sheet.perkPicks > 0) banner += " and";
        if (sheet.perkPicks == 1)
            banner += " a perk to pick";
        else if (sheet.perkPicks >= 2)
            banner += " " + std::to_string(sheet.perkPicks) + " perks to pick";
        // Opaque, pulsing in brightness: see-through, the header's lit rows under it would show through.
        const auto glow = static_cast<int32_t>(pulse(t) * 18.0);
        // Centred on x 320 and rounded to a whole pixel: a banner 201 px wide would start at 219.5
        // and is drawn at 220.
        text(roundHalfAway(320.0 - width(banner) / 2.0), 10.0f, banner,
             scaleColor(withAlpha(style.checkTag, 255), 100 + glow));
    }
    std::string levelLine = "LEVEL " + std::to_string(sheet.level) + "   XP " + std::to_string(sheet.xp);
    const auto& levelXp = content.config.levelXp;
    // The table is indexed by level - 1, so level 3 shows entry 2. Past the table's end, or below
    // level 1, the line gives the XP alone.
    if (sheet.level >= 1 && static_cast<size_t>(sheet.level) <= levelXp.size())
        levelLine += " / " + std::to_string(levelXp[static_cast<size_t>(sheet.level - 1)]);
    rightText(614.0f, 10.0f, levelLine, style.frameDark);
}

// Paints the panels of both the left and the middle column. It must run before drawMiddleColumn,
// whose texts and buttons would otherwise be covered.
void PapersPage::drawLeftColumn() {
    drawPanel(canvas, style, {24.0f, 30.0f, 180.0f, 258.0f - lift}, style.background);
    drawPanel(canvas, style, {210.0f, 30.0f, 170.0f, 258.0f - lift}, style.background);
    // The columns' texts stand a pixel clear of their panels' corner rivets.
    float y = 32.0f;
    // Each call moves the shared y down one row, so anything that needs the row's position, such
    // as a hover test, has to come before it.
    auto leftRow = [&](const std::string& label, const std::string& value, Color c) {
        text(33.0f, y, label, c);
        rightText(195.0f, y, value, c);
        y += step;
    };
    // A character without combat data shows 0 HP.
    const int32_t hp = entity->combat ? entity->combat->hp : 0;
    leftRow("HP", std::to_string(hp) + "/" + std::to_string(maxHp(content, sheet)), style.highlight);
    leftRow("AP", std::to_string(apPerTurn(content, sheet)), style.highlight);
    if (entity->inventory)
        // The theme's own spelling: the style keeps an upper-cased copy for the dash.
        leftRow(content.config.ui.moneyName.empty() ? "Water" : content.config.ui.moneyName,
                std::to_string(entity->inventory->water) + " " + style.moneyUnit, style.highlight);
    if (sheet.parched > 0)
        leftRow("Parched", std::to_string(sheet.parched) + (sheet.parched == 1 ? " day" : " days"), style.worldTag);
    y += 4.0f;
    for (const StatDef& attribute : content.stats.attributes) {
        const int32_t effective = effectiveAttribute(content, sheet, attribute.id);
        // The attribute's own value follows in brackets only when the effective one differs: "7
        // (5)" for an own value of 5 that now counts as 7.
        const int32_t own = baseStatValue(sheet.attributes, content.stats.attributes, attribute.id);
        std::string value = std::to_string(effective);
        if (effective != own) value += " (" + std::to_string(own) + ")";
        if (rowHovered(24.0f, 204.0f, y) && !attribute.description.empty())
            state.panelTip = attribute.name + ": " + attribute.description;
        leftRow(attribute.name, value, style.text);
    }
    y += 4.0f;
    text(33.0f, y, "STANDING", style.textDim);
    y += step;
    struct Standing {
        int32_t value;
        const FactionDef* faction;
    };
    std::vector<Standing> standings;
    // Factions with a reputation of 0 are left out. The stored pointers lead into the content,
    // which stays in place while the page is drawn.
    for (const auto& [id, faction] : content.factions)
        if (const int32_t value = reputationOf(&world, content, id); value != 0) standings.push_back({value, &faction});
    // Strongest feeling first, whether good or bad; equal strengths keep the content's order.
    // Values of 40, -60 and -40 are listed as -60, 40, -40.
    std::stable_sort(standings.begin(), standings.end(),
                     [](const Standing& a, const Standing& b) { return std::abs(a.value) > std::abs(b.value); });
    if (standings.empty()) text(33.0f, y, "Nobody has an opinion yet.", style.text);
    for (size_t i = 0; i < standings.size(); ++i) {
        // If another row would not fit below this one and more standings follow, this row becomes
        // the count of the rest, itself included: at index 5 of 9 it says "...and 4 more". The
        // last standing is exempt, since the row before it has already made sure of its space.
        if (y + 2.0f * step > bottom && i + 1 < standings.size()) {
            text(33.0f, y, "...and " + std::to_string(standings.size() - i) + " more", style.textDim);
            break;
        }
        const Standing& s = standings[i];
        std::string name = s.faction->name;
        // A name of 14 bytes stays whole; from 15 on it is cut to 13 and a full stop. The tip
        // below still uses the full name.
        if (name.size() >= 15) name = name.substr(0, 13) + ".";
        const ReputationTier* tier = reputationTier(content, s.value);
        const std::string right =
            (tier ? tier->name : std::string()) + " " + (s.value > 0 ? "+" : "") + std::to_string(s.value);
        // A hostile tier sets the colour first, whatever the sign of the value.
        const Color c = tier && tier->hostile ? style.worldTag : s.value > 0 ? style.highlight : style.text;
        if (rowHovered(24.0f, 204.0f, y) && !s.faction->description.empty())
            state.panelTip = s.faction->name + ": " + s.faction->description;
        leftRow(name, right, c);
    }
}

void PapersPage::drawMiddleColumn() {
    int32_t staged = 0;
    // The staged points are summed once, before the buttons. A click on plus or minus therefore
    // shows in the count from the next frame on.
    for (const auto& entry : pendingRaises) staged += entry.second;
    const int32_t points = sheet.skillPoints;
    float y = 32.0f;
    if (points > 0) {
        text(220.0f, 32.0f, "Points " + std::to_string(points - staged), style.checkTag);
        // The raises go out together through the sink; this page does not empty the staged map
        // itself.
        if (staged > 0 && drawButton(canvas, style, {334.0f, 31.0f, 42.0f, step}, "Keep", input))
            sink.commitSkillRaises();
        y += step;
    }
    const auto& progression = content.config.progression;
    for (const StatDef& skill : content.stats.skills) {
        // Skills that would cross the foot are not drawn, and their buttons go with them.
        if (y + step > bottom) break;
        const int32_t own = baseStatValue(sheet.skills, content.stats.skills, skill.id);
        const int32_t effective = effectiveSkill(content, sheet, skill.id);
        const bool tagged = std::find(sheet.tagged.begin(), sheet.tagged.end(), skill.id) != sheet.tagged.end();
        const auto found = pendingRaises.find(skill.id);
        const int32_t mine = found == pendingRaises.end() ? 0 : found->second;
        const int32_t growth = tagged ? progression.tagGrowth : 1;
        // What the staged points are worth, cut off at the skill cap. With a tag growth of 2 and a
        // cap of 100, three points on a tagged skill of 96 give min(6, 4) = 4. The inner max keeps
        // a skill already above the cap from getting a negative gain.
        const int32_t gain = std::min(mine * growth, std::max(0, progression.skillCap - own));
        std::string value = std::to_string(gain + effective);
        // The star marks an effective value that differs from the skill's own; a staged gain alone
        // does not set it.
        if (effective != own) value += "*";
        const Color c = gain > 0 ? style.checkTag : tagged ? style.highlight : style.text;
        text(219.0f, y, skill.name + (tagged ? " T" : ""), c);
        // While there are points to spend, the value moves left to make room for the two buttons
        // at 344 and 361.
        rightText(points > 0 ? 338.0f : 371.0f, y, value, c);
        if (rowHovered(210.0f, points > 0 ? 344.0f : 380.0f, y) && !skill.description.empty())
            state.panelTip = skill.name + ": " + skill.description +
                             (coop ? " In co-op, conversations use the best of you." : "");
        if (points > 0) {
            if (mine > 0 && drawButton(canvas, style, {344.0f, y - 1.0f, 15.0f, step}, "-", input))
                if (--pendingRaises[skill.id] <= 0) pendingRaises.erase(skill.id);
            // Needs a point left over and a skill still below the cap. A tagged skill at 99 of 100
            // with a growth of 2 can still take a point, though it then gains only 1.
            if (points - staged > 0 && own + gain < progression.skillCap &&
                drawButton(canvas, style, {361.0f, y - 1.0f, 15.0f, step}, "+", input))
                ++pendingRaises[skill.id];
        }
        y += step;
    }
    if (!sheet.chems.empty() || !sheet.habits.empty()) {
        y += 4.0f;
        text(219.0f, y, "IN YOU", style.textDim);
        y += step;
        const uint64_t now = world.clockTick();
        // Ticks in a game hour. Fewer than 24 ticks a day would divide down to 0, so the outer max
        // keeps the division below valid.
        const uint64_t perHour = static_cast<uint64_t>(std::max(1, std::max(1, content.config.ticksPerDay) / 24));
        for (const ActiveChem& chem : sheet.chems) {
            if (y + step > bottom) break;
            const ItemDef* item = content.findItem(chem.item);
            // Rounded up, so the last part of an hour still shows as "1h": 250 ticks left at 100
            // an hour give 3. The comparison comes first because the subtraction is unsigned and
            // would wrap for a chem that has run out.
            const uint64_t hours = chem.until > now ? (chem.until - now + perHour - 1) / perHour : 0;
            text(219.0f, y, item ? item->name : chem.item, style.checkTag);
            rightText(371.0f, y, std::to_string(hours) + "h", style.checkTag);
            y += step;
        }
        for (const Habit& habit : sheet.habits) {
            if (y + step > bottom) break;
            const ItemDef* item = content.findItem(habit.item);
            // The content's name for the addiction is preferred; the one stored with the habit
            // serves when the item, its chem data or that name is missing.
            const std::string name =
                item && item->chem && !item->chem->addictionName.empty() ? item->chem->addictionName : habit.addiction;
            const bool fed = isHabitSatisfied(content, sheet, habit);
            const Color c = fed ? style.text : style.worldTag;
            text(219.0f, y, "Hooked: " + name, c);
            rightText(371.0f, y, fed ? "fed" : "dry", c);
            y += step;
        }
    }
}

void PapersPage::drawPerks() {
    const auto& progression = content.config.progression;
    if (sheet.perkPicks > 0) {
        text(390.0f, 30.0f, "PERKS - " + std::to_string(sheet.perkPicks) + " to pick", style.checkTag);
        // A ring one pixel outside the button, pulsing to draw the eye while there are picks.
        canvas.drawRect(529.0f, 27.0f, 86.0f, 16.0f, pulsing(style.checkTag, t, 135.0, 120.0));
        if (drawButton(canvas, style, {530.0f, 28.0f, 84.0f, 14.0f}, "Choose perk", input)) {
            sink.close(PanelFlag::Papers);
            sink.open(PanelFlag::PerkChooser);  // its row closes nothing
            // The chooser takes over, so the perk list is not drawn or read for clicks in this
            // frame.
            return;
        }
    } else {
        text(390.0f, 30.0f, "PERKS", style.frameDark);
    }
    const auto& traits = progression.traits;
    std::vector<const PerkDef*> perks;
    for (const auto& [id, perk] : content.perks) {
        const bool trait = std::find(traits.begin(), traits.end(), id) != traits.end();
        // A trait is listed only if the character has it. Other perks are listed whether taken or
        // not.
        if (!trait || sheet.perkRank(id) > 0) perks.push_back(&perk);
    }
    std::vector<ListRow> rows;
    // One row for each perk in the same order, so that a clicked row number is also the index into
    // perks.
    for (const PerkDef* perk : perks) {
        const int32_t rank = sheet.perkRank(perk->id);
        const int32_t ranks = static_cast<int32_t>(perk->ranks.size());
        ListRow row;
        row.label = perk->name;
        row.detail = std::to_string(rank) + "/" + std::to_string(ranks);
        // Dimmed when a rank remains but can't be taken now. A perk with all its ranks is not
        // dimmed.
        row.dim = rank < ranks && !whyCantPickPerk(content, sheet, perk->id).empty();
        row.marked = rank > 0;
        rows.push_back(std::move(row));
    }
    if (rows.empty()) rows.push_back({"None in this world yet.", "", true, false});
    // The height covers the perks, one spare row and 6 px, up to the cap, beyond which the list
    // scrolls. At a step of 13, four perks take 5 * 13 + 6 = 71, while seven would need 110 and
    // get 108.36.
    const float listTop = 32.0f + step;
    const float listH = perks.empty() ? step + 6.0f
                                      : std::min((static_cast<float>(perks.size()) + 1.0f) * step + 6.0f, 108.36f);
    const int32_t clicked =
        drawList(canvas, style, {386.0f, listTop, 230.0f, listH}, rows, input, state.papersPerkSelection,
                 &state.papersPerkScroll);
    if (clicked >= 0) state.papersPerkSelection = clicked;
    // This also stops at the placeholder row, since perks is then empty whatever was clicked.
    if (state.papersPerkSelection < 0 || static_cast<size_t>(state.papersPerkSelection) >= perks.size()) return;
    const PerkDef& perk = *perks[static_cast<size_t>(state.papersPerkSelection)];
    const float Y = listTop + listH + 4.0f;
    drawPanel(canvas, style, {386.0f, Y, 230.0f, bottom - Y}, style.background);
    const float used = drawWrappedText(canvas, style, {395.0f, Y + 2.0f, 212.0f, 60.0f}, perk.description, style.text);
    // The next text starts below the height that the wrapped description actually took.
    const float e = Y + 2.0f + used + 2.0f;
    const int32_t rank = sheet.perkRank(perk.id);
    // The rank counts the ranks already held, so it is also the index of the next one. This test
    // has to come before that lookup.
    if (rank >= static_cast<int32_t>(perk.ranks.size())) {
        text(395.0f, e, "You have all of it.", style.textDim);
        return;
    }
    const PerkRankDef& next = perk.ranks[static_cast<size_t>(rank)];
    text(395.0f, e, "Next: " + next.name, style.highlight);
    drawWrappedText(canvas, style, {395.0f, e + step, 212.0f, 50.0f}, next.description, style.textDim);
    const std::string reason = whyCantPickPerk(content, sheet, perk.id);
    // The foot shows one of three things: why the perk is refused, that no picks are left, or the
    // button to take it. It hangs from the panel's bottom and so moves up with the lift.
    if (!reason.empty()) {
        text(395.0f, 266.0f - lift, upperFirst(reason), style.worldTag);
    } else if (sheet.perkPicks <= 0) {
        text(395.0f, 266.0f - lift, "No picks left. Level up.", style.textDim);
    } else if (drawButton(canvas, style, {392.0f, 264.0f - lift, 218.0f, 20.0f}, "Take " + next.name, input)) {
        // The choice goes out as a command that can still be refused, even though the rules were
        // checked above; the reason then goes to the log.
        const CommandCheck check = sink.submit(cmd::ChoosePerk{perk.id});
        if (!check.ok) sink.logLine("Can't: " + check.reason + ".");
    }
}

}  // namespace

void drawPapers(const SessionView& view, PapersState& state, Canvas& canvas, const UiStyle& style,
                const UiInput& input, PanelSink& sink) {
    const Entity* entity = localCharacter(view.world, view.localPlayer);
    // Without a local character, its sheet or a font nothing is drawn, not even the frame.
    if (!entity || !entity->sheet || !style.font) return;
    PapersPage page{view, state, canvas, style, input, sink, entity, *entity->sheet, *style.font};
    page.drawHeader();
    page.drawLeftColumn();
    page.drawMiddleColumn();
    page.drawPerks();
}

}  // namespace qm::game
