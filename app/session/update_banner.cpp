// The main menu's update line: offers a newer version, follows its download and restarts into it. The
// banner keeps no state of its own; it only reads the session updater's snapshot each frame.
#include <cstdint>
#include <string>

#include <SDL.h>

#include "app/session/game.h"
#include "qm_version.h"
#include "render/canvas.h"
#include "render/font.h"
#include "render/widgets.h"
#include "update/updater.h"

namespace qm::game {

namespace {

constexpr Color kBannerPanel{0xc80e1014u};
constexpr Color kText{0xff78dc96u};

std::string runningVersion() {
    const char* pretend = SDL_getenv("QUILLMAR_PRETEND_VERSION");
    return pretend != nullptr && *pretend != '\0' ? std::string(pretend) : std::string(kVersion);
}

}  // namespace

void Game::drawUpdateBanner(Canvas& canvas, const UiStyle& style, const UiInput& input, float width, float height) {
    // Only the home game's own data names the update server; an adventure's content never does.
    if (!homeData) return;
    if (!updater) {
        const std::string address = manifestUrl(homeUpdateUrl);
        updater = std::make_unique<Updater>();
        if (!address.empty() && (saveDir || capture.frozenClock)) updater->check(address, runningVersion());
    }
    const UpdateStatus status = updater->status();
    std::string text, button;
    switch (status.state) {
        case UpdateState::Available:
            text = "Version " + status.version + " is out.";
            button = "Update";
            break;
        case UpdateState::Downloading:
            text = status.message + " (" + std::to_string(static_cast<int32_t>(status.progress * 100.0f)) + "%)...";
            break;
        case UpdateState::Ready:
            text = "Version " + status.version + " is ready.";
            button = "Restart";
            break;
        case UpdateState::Failed:
            if (status.downloadStarted) text = "Update failed: " + status.message + ".";
            break;
        default: break;
    }
    if (text.empty() || style.font == nullptr) return;
    const float w = static_cast<float>(style.font->textWidth(text));
    const float b = button.empty() ? 0.0f : 52.0f;
    canvas.fillRect(width - 24 - w - b, height - 39, w + b + 12, 17, kBannerPanel);
    canvas.drawText(*style.font, width - 16 - w - b, height - 36, text,
                    status.state == UpdateState::Failed ? style.worldTag : kText);
    if (button.empty()) return;
    if (!drawButton(canvas, style, Rect{width - 64, height - 38, 52, 15}, button, input)) return;
    if (status.state == UpdateState::Available) {
        updater->download();
    } else if (updater->install(true)) {
        quitCode = 1;
    }
}

}  // namespace qm::game
