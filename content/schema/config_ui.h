// The `ui` section: the font, colours and short texts that dress the same screens for each adventure.
// Every text left empty keeps the built-in wording its help names.
#pragma once
#include <string>

#include "content/fields.h"

namespace qm {

struct UiTheme {
    std::string font;
    std::string text;
    std::string background;
    std::string frame;
    std::string frameDark;  // empty: the frame at 45 %
    std::string checkTag;
    std::string worldTag;
    std::string hostileOutline;
    std::string dash;
    std::string talkLeft;
    std::string talkRight;
    std::string moneyName;
    std::string moneyUnit;
    std::string moneyNoun;
    std::string decorHint;
    std::string notesTitle;
    std::string gameOverTitle;
    std::string gameOverLine;
    bool operator==(const UiTheme&) const = default;
};

void readUiTheme(const Json& value, UiTheme& theme, const ReadContext& context, const std::string& path);

}  // namespace qm
