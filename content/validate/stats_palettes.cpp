// Stats and palettes: their field walks (nothing in them names other content), then the rules across their
// entries. Colour references elsewhere are "<palette>.<role>", so neither part may hold a '.'.
#include <set>

#include "content/field_passes.h"
#include "content/schema/palettes.h"
#include "content/schema/palettes_fields.h"
#include "content/schema/stats.h"
#include "content/schema/stats_fields.h"
#include "content/validate/validators.h"

namespace qm {

// Checks the stats and palettes documents, each by its field walk and then by rules between
// entries. validateStatsFields and validatePalettesFields wrap the walk and take an optional
// resolver; validateStats and validatePalettesDoc call them with none, then add the rules on
// unique ids, ranges and colour format. Both steps report into the same Diagnostics, and the
// second runs whatever the first has found.
void validateStatsFields(const StatsDoc& stats, const RefResolver* resolver, Diagnostics& diagnostics,
                         const std::string& file) {
    validateDocument(stats, ValidateContext{resolver, &diagnostics, &file});
}

void validatePalettesFields(const PalettesDoc& palettes, const RefResolver* resolver, Diagnostics& diagnostics,
                            const std::string& file) {
    validateDocument(palettes, ValidateContext{resolver, &diagnostics, &file});
}

namespace {

bool isHexColour(const std::string& hex) {
    // The length is tested first, so hex[0] is read only from a string of 7 or 9 characters.
    // "#12ab9F" passes, while "#fff" fails on its length of 4.
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return false;
    for (std::size_t i = 1; i < hex.size(); ++i) {
        const char c = hex[i];
        const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit) return false;
    }
    return true;
}

}  // namespace

void validateStats(const StatsDoc& stats, Diagnostics& diagnostics, const std::string& file) {
    validateStatsFields(stats, nullptr, diagnostics, file);
    // One set for both lists: a skill may not reuse an attribute's id.
    std::set<std::string> seen;
    auto checkList = [&](const std::vector<StatDef>& list, const char* name) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const StatDef& s = list[i];
            const std::string at = indexPath(name, i);
            if (!seen.insert(s.id).second)
                diagnostics.error(file, keyPath(at, "id"), "duplicate stat id '" + s.id + "'");
            // Equal bounds pass. With min above max no default can fit, so a stat with min 10, max
            // 1 and default 5 gets this error and the next one too.
            if (s.max < s.min) diagnostics.error(file, at, "min is greater than max");
            if (s.defaultValue < s.min || s.defaultValue > s.max)
                diagnostics.error(file, keyPath(at, "default"), "default is outside min..max");
        }
    };
    // Attributes go first, so an id used in both lists is reported at the skill.
    checkList(stats.attributes, "attributes");
    checkList(stats.skills, "skills");
}

void validatePalettesDoc(const PalettesDoc& palettes, Diagnostics& diagnostics, const std::string& file) {
    validatePalettesFields(palettes, nullptr, diagnostics, file);
    std::set<std::string> ids;
    for (std::size_t i = 0; i < palettes.palettes.size(); ++i) {
        const Palette& p = palettes.palettes[i];
        const std::string at = indexPath("palettes", i);
        if (p.id.find('.') != std::string::npos)
            diagnostics.error(file, keyPath(at, "id"),
                              "palette ids cannot contain '.' (it separates palette and role)");
        if (!ids.insert(p.id).second) diagnostics.error(file, keyPath(at, "id"), "duplicate palette id '" + p.id + "'");
        // A new set for each palette: two palettes may share a role name, but one palette may not
        // hold it twice.
        std::set<std::string> roles;
        for (std::size_t j = 0; j < p.colors.size(); ++j) {
            const PaletteColor& c = p.colors[j];
            const std::string colourAt = indexPath(keyPath(at, "colors"), j);
            if (c.role.find('.') != std::string::npos)
                diagnostics.error(file, keyPath(colourAt, "role"), "roles cannot contain '.'");
            if (!roles.insert(c.role).second)
                diagnostics.error(file, keyPath(colourAt, "role"), "duplicate role '" + c.role + "'");
            // The tests on a colour are independent, so one entry can be reported for its role and
            // its hex value together.
            if (!isHexColour(c.hex))
                diagnostics.error(file, keyPath(colourAt, "hex"), "'" + c.hex + "' is not #RRGGBB or #RRGGBBAA");
        }
    }
}

}  // namespace qm
