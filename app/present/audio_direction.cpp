// What plays each frame: the ambience bed, the music, the nearest looping objects and now and then an
// ambient one-shot. A capture run without a device still logs every change it would have made.
#include <algorithm>
#include <cmath>

#include "app/present/sound_pan.h"
#include "app/session/game.h"
#include "audio/audio.h"
#include "sim/player_surroundings.h"

namespace qm::game {

namespace {

float randomInRange(uint32_t& state, float a, float b) {
    uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return static_cast<float>(x & 0xFFFFFFu) * (b - a) / 16777215.0f + a;
}

// Picks by order: the first entry whose condition holds wins, so a later match is not looked at,
// and plain is the answer when none holds. The member pointer lets the ambience and music lists
// share the loop.
template <typename Entry, typename Member>
std::string storyChoice(const std::string& plain, const std::vector<Entry>& entries, Member member,
                        const ConditionContext& context) {
    for (const Entry& entry : entries)
        if (entry.when.evaluate(context)) return entry.*member;
    return plain;
}

// One looping object within earshot. The key joins map id and placement id, so two objects with
// the same sound stay distinct and one object is recognised again on the next update.
struct Emitter {
    std::string key;
    std::string sound;
    float volume = 0.0f;
    float pan = 0.0f;
    int32_t distance = 0;
};

}  // namespace

// Works out the wanted id from scratch and acts only when it differs from the remembered one. An
// empty id counts as a change too, which is how a map without ambience replaces the one before it.
void Game::updateAmbience() {
    if (audio == nullptr && !capture.frozenClock) return;
    const SoundSlots& sounds = content.config.sounds;
    std::string id;
    if (isMenuScreen(screen)) {
        const std::string& tune = screen == Screen::TheEnd ? sounds.endingMusic : sounds.titleMusic;
        // The title ambience stands in only when the screen's tune is not among the loaded music.
        // A run without a device has no music to look in, so it takes the ambience as well.
        if (audio == nullptr || audio->music.find(tune) == audio->music.end()) id = sounds.titleAmbience;
    } else if (world.onWorldMap) {
        id = sounds.surveyAmbience;
    } else if (world.stormHere(content) && !content.config.weather.sound.empty()) {
        id = content.config.weather.sound;
    } else {
        const ComposedMap composed = world.currentMap(content);
        if (const MapDoc* map = composed.get())
            id = storyChoice(map->ambience, map->ambienceWhen, &AmbienceWhen::ambience,
                             world.conditionContext(content));
    }
    if (id == audioDirection.ambienceId) return;
    audioDirection.ambienceId = id;
    if (capture.frozenClock) capture.soundLog.push_back({*capture.frozenClock, "amb:" + id, 1.0f});
    if (audio != nullptr) audio->setAmbience(id, 0.35f);
}

// Chooses the music by screen, then by world state, and switches only on a change. The ambient
// one-shots follow in the same call and reuse the map fetched at the top.
void Game::updateMusic() {
    if (audio == nullptr && !capture.frozenClock) return;
    const SoundSlots& sounds = content.config.sounds;
    const ComposedMap composed = world.currentMap(content);
    const MapDoc* map = composed.get();
    std::string id;
    switch (screen) {
        case Screen::MainMenu:
        case Screen::CharacterCreation:
        case Screen::Credits:
        case Screen::Splash:
            id = sounds.titleMusic;
            break;
        case Screen::Intro: {
            // A cinematic plays under the title music; the intro itself has its own when there is one.
            const bool cinematic =
                intro.cinematicIndex >= 0 &&
                static_cast<std::size_t>(intro.cinematicIndex) < content.config.cinematics.size();
            id = !cinematic && !sounds.introMusic.empty() ? sounds.introMusic : sounds.titleMusic;
            break;
        }
        case Screen::TheEnd:
            id = sounds.endingMusic;
            break;
        default:
            if (world.onWorldMap)
                id = sounds.surveyMusic;
            else if (world.battle)
                id = sounds.combatMusic;
            else if (map != nullptr)
                id = storyChoice(map->music, map->musicWhen, &MusicWhen::music, world.conditionContext(content));
    }
    // The id is remembered with or without a device, so a capture run logs one entry per change
    // and not one per frame.
    if (id != audioDirection.musicId) {
        audioDirection.musicId = id;
        if (capture.frozenClock) capture.soundLog.push_back({*capture.frozenClock, "mus:" + id, 1.0f});
        if (audio != nullptr) audio->playMusic(id, 0.55f, world.battle ? 1.2f : 2.5f);
    }

    // Ambient one-shots go straight to the engine and are never logged.
    if (audio == nullptr || map == nullptr || map->ambientSounds.empty() || screen != Screen::Playing ||
        world.onWorldMap || world.battle)
        return;
    // From here on uiRandom advances, so a run with a device draws numbers that a run without one
    // does not. The particle effects share that generator.
    const uint64_t now = nowMs();
    // Zero means no one-shot has been scheduled yet. The first pass only sets a time 4 to 9
    // seconds ahead, so nothing sounds the moment play begins.
    if (audioDirection.nextAmbientSoundAt == 0) {
        audioDirection.nextAmbientSoundAt = now + static_cast<uint64_t>(randomInRange(uiRandom, 4000.0f, 9000.0f));
        return;
    }
    if (now < audioDirection.nextAmbientSoundAt) return;
    // The cast truncates, so with three sounds the range 0 to 2.99 gives 0, 1 or 2. The min covers
    // a list so long that float rounding swallows the 0.01. The list is known not to be empty
    // here, so n - 1 cannot wrap.
    const std::size_t n = map->ambientSounds.size();
    const std::size_t index = std::min(
        n - 1, static_cast<std::size_t>(randomInRange(uiRandom, 0.0f, static_cast<float>(n) - 0.01f)));
    const float volume = randomInRange(uiRandom, 0.18f, 0.40f);
    const float pan = randomInRange(uiRandom, -0.8f, 0.8f);
    audio->playEffect(map->ambientSounds[index], volume, pan);
    audioDirection.nextAmbientSoundAt = now + static_cast<uint64_t>(randomInRange(uiRandom, 9000.0f, 22000.0f));
}

// Collects the loops in range, keeps the four nearest and matches them to four channels. On a menu
// or the world map the list stays empty, and the last loop below then silences every channel still
// in use.
void Game::updateEmitters() {
    if (audio == nullptr && !capture.frozenClock) return;
    std::vector<Emitter> emitters;
    const Entity* me = localCharacter(world, coop.localPlayer);
    const ComposedMap composed = world.currentMap(content);
    const MapDoc* map = composed.get();
    if (me != nullptr && map != nullptr && !isMenuScreen(screen) && !world.onWorldMap) {
        for (const ObjectPlacement& placement : map->objects) {
            const ObjectTemplate* object = content.findObject(placement.templateId);
            if (object == nullptr || object->loop.empty()) continue;
            const int32_t d = tileDistance(placement.pos, me->pos);
            if (d > object->loopRange) continue;
            // The extra 1 keeps the edge of the range audible and avoids dividing by zero at range
            // 0. With range 9 and volume 80, an object 5 tiles away has near 0.5 and plays at 0.8
            // * 0.25 = 0.2.
            const float near = 1.0f - static_cast<float>(d) / static_cast<float>(object->loopRange + 1);
            emitters.push_back({map->id + ":" + placement.id, object->loop,
                                static_cast<float>(object->loopVolume) / 100.0f * near * near,
                                panFrom(placement.pos, me->pos), d});
        }
        // Stable, so objects at equal distance keep their map order and the cut to four does not
        // flicker between them.
        std::stable_sort(emitters.begin(), emitters.end(),
                         [](const Emitter& a, const Emitter& b) { return a.distance < b.distance; });
        if (emitters.size() > 4) emitters.resize(4);
    }

    // These point into emitters, which must not grow or be reordered from here on.
    const Emitter* channel[4] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<bool> placed(emitters.size(), false);
    // Sitting emitters keep their channel before newcomers are placed, so a change of distance
    // order restarts nothing. With A on 0 and B on 1, a new order of B, A, C leaves both where
    // they are and puts C on 2.
    for (int32_t c = 0; c < 4; ++c)
        for (std::size_t i = 0; i < emitters.size(); ++i)
            if (!placed[i] && !audioDirection.emitterKeys[c].empty() &&
                audioDirection.emitterKeys[c] == emitters[i].key) {
                channel[c] = &emitters[i];
                placed[i] = true;
                break;
            }
    // At most four emitters remain, so each newcomer finds a free channel.
    for (std::size_t i = 0; i < emitters.size(); ++i) {
        if (placed[i]) continue;
        for (int32_t c = 0; c < 4; ++c)
            if (channel[c] == nullptr) {
                channel[c] = &emitters[i];
                placed[i] = true;
                break;
            }
    }
    for (int32_t c = 0; c < 4; ++c) {
        if (const Emitter* e = channel[c]) {
            if (capture.frozenClock && e->key != audioDirection.emitterKeys[c])
                capture.soundLog.push_back({*capture.frozenClock, "emit:" + e->key + ":" + e->sound, e->volume});
            // Called on every update, since volume and pan follow the listener; only a change of
            // key is logged.
            if (audio != nullptr) audio->setLoop(c, e->sound, e->volume, e->pan);
            audioDirection.emitterKeys[c] = e->key;
        } else if (!audioDirection.emitterKeys[c].empty()) {
            // The entry names the emitter that left, so it has to be written before the key is
            // cleared.
            if (capture.frozenClock)
                capture.soundLog.push_back({*capture.frozenClock, "emit:-:" + audioDirection.emitterKeys[c], 0.0f});
            if (audio != nullptr) audio->setLoop(c, "", 0.0f, 0.0f);
            audioDirection.emitterKeys[c].clear();
        }
    }
}

// An interface sound, logged with the volume given while the clock stands still.
void Game::playSound(const std::string& id, float volume, float pan) {
    // An empty id makes neither a sound nor a log entry, so callers may pass on a slot or template
    // field that was left blank.
    if (id.empty()) return;
    if (capture.frozenClock) capture.soundLog.push_back({*capture.frozenClock, id, volume});
    if (audio != nullptr) audio->playEffect(id, volume, pan);
}

}  // namespace qm::game
