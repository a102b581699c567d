#!/usr/bin/env python3
"""Generates the sample adventure's sounds.

Writes assets/sounds/<id>.wav (mono, 16-bit), every sound the sample's config.json and maps name:
- the minigame sounds (22050 Hz): clanks, beeps, hisses, clicks and a whistle;
- the one-shots of the game's own moments (16000 Hz): hits, doors, screens, fights, ships, the splash;
- the ambience beds (11025 Hz, seamless loops): one per map, the title, the survey map and the squall;
- the mumbling voices (16000 Hz): short vowel syllables, six per voice, <voice>_1 ... <voice>_6.
Each is built from sine partials, formant resonances and noise with simple envelopes. Standard
library only; the noise comes from fixed-seed generators, so every file is a pure function of this
script and can be regenerated at any time. The music is made by tools/music (Ogg Vorbis).

Usage: tools/gen_sounds.py [output root, default: the repository's assets/ folder]
"""

import math
import os
import struct
import sys
import wave

RATE = 22050


class Noise:
    """A small fixed-seed generator: the same hiss on every run."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        s = self.state
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.state = s
        return (s / 0xFFFFFFFF) * 2.0 - 1.0


def samples(seconds):
    return int(seconds * RATE)


def env(t, attack, decay):
    """A quick rise then an exponential fall, t in seconds."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def partials(seconds, freqs, decay, attack=0.002, gains=None):
    gains = gains or [1.0 / (i + 1) for i in range(len(freqs))]
    out = []
    for n in range(samples(seconds)):
        t = n / RATE
        v = sum(g * math.sin(2 * math.pi * f * t) for f, g in zip(freqs, gains))
        out.append(v * env(t, attack, decay))
    return out


def noise(seconds, seed, decay, attack=0.002, smooth=0.0):
    """Noise under an envelope; `smooth` (0..1) low-passes it (0 is bright, 0.95 a rumble)."""
    gen = Noise(seed)
    out = []
    last = 0.0
    for n in range(samples(seconds)):
        t = n / RATE
        last = last * smooth + gen.next() * (1.0 - smooth)
        out.append(last * env(t, attack, decay))
    return out


def mix(*tracks):
    length = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(length)]


def delay(track, seconds):
    return [0.0] * samples(seconds) + track


def scale(track, gain):
    return [v * gain for v in track]


def square(seconds, freq, decay):
    out = []
    for n in range(samples(seconds)):
        t = n / RATE
        v = 1.0 if math.sin(2 * math.pi * freq * t) >= 0 else -1.0
        out.append(v * 0.4 * env(t, 0.003, decay))
    return out


def whistle(seconds):
    """A rising two-tone call with a breathy edge."""
    gen = Noise(91)
    out = []
    for n in range(samples(seconds)):
        t = n / RATE
        f = 1800 + 300 * min(1.0, t / 0.15) + 20 * math.sin(2 * math.pi * 6 * t)
        level = min(1.0, t / 0.04) * min(1.0, (seconds - t) / 0.08)
        out.append(level * (0.7 * math.sin(2 * math.pi * f * t) + 0.08 * gen.next()))
    return out


def normalise(track, peak=0.8):
    top = max(abs(v) for v in track) or 1.0
    return [v * peak / top for v in track]


def sounds():
    return {
        "one_clank": mix(partials(0.45, [310, 745, 1220, 1780], 0.12), noise(0.05, 1, 0.01)),
        "ui_error": mix(square(0.12, 330, 0.08), delay(square(0.16, 220, 0.1), 0.13)),
        "zap": mix(noise(0.18, 2, 0.06), scale(square(0.18, 120, 0.06), 0.5)),
        "crush": mix(noise(0.7, 3, 0.25, smooth=0.85), scale(partials(0.5, [90, 140, 210], 0.15), 0.6)),
        "hit_metal": mix(partials(0.3, [880, 1410, 2230, 3100], 0.06), noise(0.03, 4, 0.008)),
        "one_steam": noise(1.0, 5, 0.45, attack=0.05, smooth=0.3),
        "ui_click": noise(0.03, 6, 0.004),
        "one_beep": partials(0.09, [1000], 0.2, attack=0.004),
        "burn": mix(noise(0.8, 7, 0.35, attack=0.08, smooth=0.6), scale(noise(0.8, 8, 0.02), 0.3)),
        "one_gust": noise(1.1, 9, 0.5, attack=0.3, smooth=0.93),
        "click_empty": scale(noise(0.02, 10, 0.003), 0.6),
        "one_ice": mix(partials(0.35, [2400, 3300, 4700], 0.05), noise(0.06, 11, 0.015)),
        "whistle": whistle(0.9),
        "lock_rattle": mix(*[delay(noise(0.025, 12 + i, 0.005), 0.05 * i) for i in range(5)]),
        "unlock": mix(noise(0.03, 20, 0.005), delay(noise(0.03, 21, 0.005), 0.09),
                      delay(partials(0.25, [180, 420], 0.06), 0.18)),
    }


# ---- The game's own moments ----


def glide(seconds, f0, f1, decay, attack=0.004, harmonics=(1.0,)):
    """A tone sliding from f0 to f1 (exponentially), with optional harmonics."""
    out = []
    phase = 0.0
    n_total = samples(seconds)
    for n in range(n_total):
        t = n / RATE
        f = f0 * (f1 / f0) ** (n / max(1, n_total - 1))
        phase += 2 * math.pi * f / RATE
        v = sum(g * math.sin((k + 1) * phase) for k, g in enumerate(harmonics))
        out.append(v * env(t, attack, decay))
    return out


def bell(seconds, f, decay):
    """A struck bell: inharmonic partials, the high ones dying first."""
    ratios = [(1.0, 1.0, 1.0), (2.0, 0.5, 0.6), (2.76, 0.45, 0.45), (5.4, 0.25, 0.25), (8.9, 0.12, 0.15)]
    out = []
    for n in range(samples(seconds)):
        t = n / RATE
        v = sum(g * math.sin(2 * math.pi * f * r * t) * math.exp(-t / (decay * d)) for r, g, d in ratios)
        out.append(v * min(1.0, t / 0.002))
    return out


def horn(seconds, f, swell=0.08, release=0.15, vibrato=0.0):
    """A brassy tone: odd and even harmonics under a swell and a release."""
    gains = [1.0, 0.7, 0.5, 0.35, 0.22, 0.14, 0.08]
    out = []
    phase = 0.0
    for n in range(samples(seconds)):
        t = n / RATE
        ff = f * (1 + vibrato * math.sin(2 * math.pi * 5.5 * t))
        phase += 2 * math.pi * ff / RATE
        level = min(1.0, t / swell) * min(1.0, max(0.0, seconds - t) / release)
        out.append(level * sum(g * math.sin((k + 1) * phase) for k, g in enumerate(gains)))
    return out


def band(track, low, high):
    """A crude band-pass of two one-pole filters: `low` and `high` are cut-offs in Hz."""
    a_hi = math.exp(-2 * math.pi * high / RATE)
    a_lo = math.exp(-2 * math.pi * low / RATE)
    out = []
    lp = 0.0
    lp2 = 0.0
    for v in track:
        lp = lp * a_hi + v * (1 - a_hi)
        lp2 = lp2 * a_lo + lp * (1 - a_lo)
        out.append(lp - lp2)
    return out


def shaped(track, points):
    """Multiplies a track by a piecewise-linear envelope of (seconds, level) points."""
    out = []
    for n, v in enumerate(track):
        t = n / RATE
        level = points[-1][1]
        for (t0, l0), (t1, l1) in zip(points, points[1:]):
            if t0 <= t < t1:
                level = l0 + (l1 - l0) * (t - t0) / (t1 - t0)
                break
        out.append(v * level)
    return out


def creak(seconds, f, seed):
    """Wood under strain: a buzzy tone whose pitch wanders."""
    gen = Noise(seed)
    out = []
    phase = 0.0
    wobble = 0.0
    for n in range(samples(seconds)):
        t = n / RATE
        wobble = wobble * 0.999 + gen.next() * 0.001
        ff = f * (1 + 0.25 * math.sin(2 * math.pi * 2.3 * t) + 8 * wobble)
        phase += 2 * math.pi * ff / RATE
        saw = (phase / math.pi) % 2.0 - 1.0
        level = min(1.0, t / 0.05) * min(1.0, max(0.0, seconds - t) / 0.1)
        out.append(saw * level * (0.6 + 0.4 * math.sin(2 * math.pi * 31 * t)))
    return out


def gulp(seconds, f0, f1):
    return glide(seconds, f0, f1, seconds / 3, attack=0.01, harmonics=(1.0, 0.3))


def moments():
    """The one-shots named by config.json's sound slots (16000 Hz)."""
    thud = mix(noise(0.22, 30, 0.05, smooth=0.8), scale(partials(0.22, [110, 165], 0.06), 0.8))
    clank = mix(partials(0.4, [520, 1310, 2050], 0.08), noise(0.03, 31, 0.008))
    return {
        "hit_thud": thud,
        "hit_crit": mix(thud, scale(partials(0.35, [1250, 1900, 3100], 0.05), 0.6), delay(scale(thud, 0.6), 0.08)),
        "miss_whoosh": shaped(band(noise(0.3, 32, 1.0), 300, 2200), [(0, 0), (0.12, 1), (0.3, 0)]),
        "death_fall": mix(scale(glide(0.5, 220, 70, 0.25, harmonics=(1.0, 0.4, 0.2)), 0.6),
                          delay(scale(thud, 1.2), 0.38)),
        "gore_splat": mix(noise(0.25, 33, 0.06, smooth=0.55),
                          *[delay(noise(0.05, 34 + i, 0.015, smooth=0.7), 0.06 + 0.05 * i) for i in range(3)]),
        "door_creak": mix(scale(creak(0.5, 330, 40), 0.5), delay(noise(0.04, 41, 0.008, smooth=0.5), 0.5)),
        "chest_open": mix(scale(creak(0.3, 260, 42), 0.5), delay(scale(thud, 0.7), 0.3)),
        "pickup": mix(partials(0.1, [660, 1320], 0.05), delay(partials(0.12, [990, 1980], 0.06), 0.06)),
        "quest_note": mix(*[delay(scale(band(noise(0.05, 44 + i, 0.02), 1500, 5000), 0.5), 0.06 * i) for i in range(3)],
                          delay(bell(0.3, 880, 0.12), 0.18)),
        "step_mud": noise(0.08, 50, 0.025, smooth=0.85),
        "boss_roar": mix(horn(0.9, 70, swell=0.15, release=0.3, vibrato=0.04),
                         scale(shaped(noise(0.9, 51, 1.0, smooth=0.7), [(0, 0), (0.2, 1), (0.9, 0)]), 0.8)),
        "hurt_grunt": voiced(0.22, 150, 120, (520, 1190), 52),
        "level_up": mix(*[delay(partials(0.3, [f, 2 * f], 0.1), 0.09 * i) for i, f in enumerate([523, 659, 784, 1047])]),
        "perk_chime": mix(bell(0.6, 1047, 0.25), delay(scale(bell(0.5, 1568, 0.2), 0.5), 0.1)),
        "fight_horn": mix(horn(0.35, 220), delay(horn(0.5, 294, release=0.25), 0.3)),
        "turn_bell": bell(0.45, 880, 0.18),
        "fight_won": mix(horn(0.2, 392), delay(horn(0.2, 523), 0.18), delay(horn(0.45, 659, release=0.3), 0.36)),
        "quest_done": mix(*[delay(bell(0.6, f, 0.3), 0.1 * i) for i, f in enumerate([523, 659, 784])]),
        "ui_open": mix(glide(0.1, 500, 800, 0.05), scale(noise(0.05, 53, 0.015, smooth=0.3), 0.3)),
        "ui_close": mix(glide(0.1, 800, 500, 0.05), scale(noise(0.05, 54, 0.015, smooth=0.3), 0.3)),
        "ui_choose": mix(noise(0.015, 55, 0.003), partials(0.07, [700, 1400], 0.03)),
        "talk_start": mix(partials(0.15, [440, 880], 0.07), delay(partials(0.15, [554, 1108], 0.07), 0.08)),
        "water_slosh": mix(*[delay(shaped(noise(0.2, 56 + i, 1.0, smooth=0.9), [(0, 0), (0.06, 1), (0.2, 0)]), 0.13 * i)
                             for i in range(3)]),
        "travel_step": mix(noise(0.06, 60, 0.02, smooth=0.6), scale(partials(0.06, [180], 0.03), 0.5)),
        "encounter_sting": shaped(mix(horn(0.7, 233, swell=0.2), horn(0.7, 247, swell=0.2), horn(0.7, 349, swell=0.25)),
                                  [(0, 1), (0.7, 1)]),
        "rest_sigh": shaped(band(noise(0.7, 61, 1.0), 200, 1400), [(0, 0), (0.25, 1), (0.7, 0)]),
        "irons_on": mix(clank, *[delay(scale(partials(0.1, [1800, 2600], 0.02), 0.4), 0.12 + 0.06 * i) for i in range(4)]),
        "deliver_bell": mix(bell(0.35, 1175, 0.15), delay(bell(0.4, 1175, 0.15), 0.25)),
        "downed_thump": mix(partials(0.35, [55, 82], 0.1), noise(0.15, 62, 0.05, smooth=0.9)),
        "splash_studio": mix(*[delay(partials(0.9, [f, 4 * f, 10 * f], 0.25, gains=[1.0, 0.25, 0.05]), 0.22 * i)
                               for i, f in enumerate([392, 523, 587, 784])]),
        "splash_engine": mix(clank, delay(scale(noise(0.7, 63, 0.3, attack=0.05, smooth=0.3), 0.4), 0.2),
                             scale(partials(1.2, [55, 110], 0.6, attack=0.2), 0.5), delay(bell(0.7, 660, 0.25), 0.5)),
        "stun_ring": shaped(partials(0.5, [2400, 2460], 0.3), [(0, 1), (0.1, 0.5), (0.2, 1), (0.3, 0.5), (0.5, 0.2)]),
        "equip_buckle": mix(noise(0.02, 64, 0.004), delay(noise(0.02, 65, 0.004), 0.07),
                            scale(band(noise(0.15, 66, 0.05), 300, 1500), 0.4)),
        "heal_tonic": mix(glide(0.05, 400, 900, 0.02), delay(gulp(0.12, 300, 200), 0.1),
                          delay(scale(partials(0.3, [1760, 2640], 0.12, attack=0.05), 0.3), 0.2)),
        "drink_gulp": mix(*[delay(gulp(0.12, 260, 180), 0.16 * i) for i in range(3)]),
        "parched_rasp": shaped(band(noise(0.4, 67, 1.0), 1500, 5000), [(0, 0), (0.1, 1), (0.2, 0.3), (0.3, 0.8), (0.4, 0)]),
        "ship_alarm": mix(*[delay(bell(0.35, 740, 0.1), 0.2 * i) for i in range(4)]),
        "ship_gun": mix(noise(0.7, 68, 0.2, smooth=0.92), scale(glide(0.4, 90, 40, 0.15), 0.8), noise(0.03, 69, 0.01)),
        "ship_hit": mix(noise(0.5, 70, 0.12, smooth=0.7), scale(creak(0.3, 180, 71), 0.4), scale(partials(0.4, [70], 0.1), 0.6)),
        "ship_splash": mix(shaped(noise(0.6, 72, 1.0, smooth=0.4), [(0, 0), (0.03, 1), (0.6, 0)]),
                           scale(glide(0.15, 600, 200, 0.05), 0.3)),
        "ship_won": mix(horn(0.3, 294), delay(horn(0.6, 440, release=0.3), 0.28)),
    }


# ---- Voices ----

VOWELS = [(730, 1090), (530, 1840), (270, 2290), (570, 840), (300, 870), (520, 1190)]


def voiced(seconds, f0, f1, formants, seed, breath=0.05):
    """A voiced syllable: a pulse's harmonics weighted by two formant peaks, pitch sliding f0 to f1."""
    gen = Noise(seed)
    top = 3800
    out = []
    phase = 0.0
    n_total = samples(seconds)
    for n in range(n_total):
        t = n / RATE
        f = f0 + (f1 - f0) * n / max(1, n_total - 1)
        phase += 2 * math.pi * f / RATE
        v = 0.0
        k = 1
        while k * f < top:
            h = k * f
            weight = sum(1.0 / (1.0 + ((h - fm) / (60 + 0.08 * fm)) ** 2) for fm in formants)
            v += weight / k * math.sin(k * phase)
            k += 1
        level = min(1.0, t / 0.015) * min(1.0, max(0.0, seconds - t) / 0.04)
        out.append(level * (v + breath * gen.next()))
    return out


def voices():
    """The mumbling voices (16000 Hz): six syllables each, one per vowel."""
    out = {}
    for name, base, seed in (("voice_gruff", 110, 80), ("voice_bright", 205, 90)):
        for i, formants in enumerate(VOWELS):
            glide_to = base * (0.92 if i % 2 else 1.06)
            out["%s_%d" % (name, i + 1)] = voiced(0.13 + 0.01 * (i % 3), base, glide_to, formants, seed + i)
    return out


# ---- Ambience beds ----


def loop(track, fade_seconds):
    """Folds a track's last `fade_seconds` over its start, so that the result repeats without a seam."""
    fade = samples(fade_seconds)
    body = track[:len(track) - fade]
    for i in range(fade):
        w = i / fade
        body[i] = body[i] * w + track[len(track) - fade + i] * (1 - w)
    return body


def wind(seconds, seed, low, high, swell):
    """Band-limited noise under a slow swell of `swell` cycles over the track."""
    track = band(noise(seconds, seed, 1e9, attack=1e-6), low, high)
    return [v * (0.6 + 0.4 * math.sin(2 * math.pi * swell * n / len(track))) for n, v in enumerate(track)]


def laps(seconds, seed, every, smooth=0.93):
    """Water against a post or a hull: soft low bursts every `every` seconds, a little uneven."""
    gen = Noise(seed)
    tracks = []
    t = 0.05
    i = 0
    while t < seconds:
        tracks.append(delay(shaped(noise(every * 0.9, seed + 100 + i, 1.0, smooth=smooth),
                                   [(0, 0), (every * 0.25, 1), (every * 0.9, 0)]), t))
        t += every * (0.8 + 0.4 * (gen.next() * 0.5 + 0.5))
        i += 1
    return [v for v in mix(*tracks)[:samples(seconds)]]


def drips(seconds, seed, count, f=1400):
    gen = Noise(seed)
    return mix(*[delay(glide(0.06, f * (1 + 0.3 * gen.next()), f * 1.6, 0.02), (gen.next() * 0.5 + 0.5) * (seconds - 0.1))
                 for _ in range(count)])


def rain(seconds, seed):
    bright = band(noise(seconds, seed, 1e9, attack=1e-6), 900, 5000)
    return mix(scale(bright, 0.7), scale(drips(seconds, seed + 1, 14, f=2600), 0.25))


def pump(seconds, beats):
    """The pump house's engine: a low thump `beats` times over the track, under a hum."""
    step = seconds / beats
    thumps = [delay(mix(partials(0.3, [48, 72], 0.08), noise(0.12, 200 + i, 0.04, smooth=0.9)), i * step)
              for i in range(beats)]
    return mix(*thumps, scale(partials(seconds, [100, 200, 300], 1e9, attack=0.001, gains=[0.3, 0.15, 0.05]), 0.5))


AMBIENCE_SECONDS = 2.5
FADE = 0.5


def beds():
    """The looping beds (11025 Hz): fade seconds beyond the loop, folded back over its start."""
    n = AMBIENCE_SECONDS + FADE
    return {
        "amb_title": mix(wind(n, 300, 150, 900, 1), scale(laps(n, 301, 1.1), 0.5)),
        "amb_survey": mix(wind(n, 310, 250, 2500, 2), scale(wind(n, 311, 1200, 3000, 3), 0.3)),
        "amb_staithe": mix(scale(wind(n, 320, 200, 1500, 1), 0.6), laps(n, 321, 0.8),
                           scale(drips(n, 322, 3, f=1800), 0.15)),
        "amb_ferry": mix(laps(n, 330, 0.6, smooth=0.9), scale(creak(n, 90, 331), 0.08), scale(wind(n, 332, 150, 800, 1), 0.4)),
        "amb_ferry_cabin": mix(scale(laps(n, 340, 0.9, smooth=0.97), 0.8),
                               scale(partials(n, [60, 120], 1e9, attack=0.001, gains=[0.2, 0.1]), 0.5)),
        "amb_pumphouse": mix(pump(n, 6), scale(drips(n, 350, 4), 0.3)),
        "amb_eel_deck": mix(wind(n, 360, 300, 2000, 2), laps(n, 361, 0.7), scale(creak(n, 120, 362), 0.05)),
        "amb_squall": mix(rain(n, 370), scale(wind(n, 371, 200, 1200, 2), 0.6)),
    }


def write(path, track, rate=RATE, peak=0.8):
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in normalise(track, peak))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(data)


def at_rate(rate, build):
    """Builds a group of sounds with the sample helpers working at `rate`."""
    global RATE
    saved = RATE
    RATE = rate
    try:
        return build()
    finally:
        RATE = saved


# Each group: its sample rate, its builder, its peak level and whether it is a loop.
GROUPS = [
    (22050, sounds, 0.8, False),
    (16000, moments, 0.8, False),
    (16000, voices, 0.7, False),
    (11025, beds, 0.7, True),
]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    folder = os.path.join(root, "sounds")
    os.makedirs(folder, exist_ok=True)
    count = 0
    for rate, build, peak, looped in GROUPS:
        def made():
            tracks = build()
            return {k: loop(v, FADE) if looped else v for k, v in tracks.items()}
        for name, track in at_rate(rate, made).items():
            write(os.path.join(folder, name + ".wav"), track, rate, peak)
            count += 1
    print("wrote", count, "sounds to", folder)


if __name__ == "__main__":
    main()
