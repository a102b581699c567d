/*
 * Trims strings for display: one helper drops a leading bracketed tag, the other cuts text to a
 * width measured with the font.
 */
#include "ui/session_records.h"

#include "render/font.h"

namespace qm::game {

std::string stripLeadingTag(std::string_view text) {
    if (text.empty() || text.front() != '[') return std::string(text);
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::string(text);
    std::size_t start = close + 1;
    while (start < text.size() && text[start] == ' ') ++start;
    return std::string(text.substr(start));
}

void fitWithEllipsis(const Font& font, std::string& text, float maxWidth) {
    if (static_cast<float>(font.textWidth(text)) <= maxWidth) return;
    while (!text.empty() && static_cast<float>(font.textWidth(text + "...")) > maxWidth) text.pop_back();
    // When "..." alone is too wide, the text empties and still becomes "...", wider than maxWidth.
    text += "...";
}

}  // namespace qm::game
