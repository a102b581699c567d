// The audio engine owned by the application. It opens the default playback device and keeps the channel
// volumes; without a device it plays nothing and every call still works.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace qm {

class IContentSource;

class Audio {
public:
    Audio() = default;
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the default playback device over the sounds and music of `source`; false when there is no
    // device (the engine then plays nothing).
    bool init(std::shared_ptr<IContentSource> source, std::string soundsFolder, std::string musicFolder);
    // Once per frame: refills the streams and moves the fades on.
    void update();
    // Fractions 0..1.
    void setVolumes(float master, float effects, float ambience, float voice, float music);
    void setMumbleVolume(float volume);
    bool isOpen() const { return device != 0; }

    float master = 0.8f;
    float effects = 1.0f;
    float ambience = 1.0f;
    float voice = 1.0f;
    float music = 1.0f;
    float mumble = 1.0f;
    int32_t rate = 48000;
    int32_t channels = 2;

private:
    std::shared_ptr<IContentSource> source;
    std::string soundsFolder;
    std::string musicFolder;
    uint32_t device = 0;
    bool subsystemUp = false;
};

}  // namespace qm
