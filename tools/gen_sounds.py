#!/usr/bin/env python3
"""Generates the sample adventure's minigame sounds.

Writes assets/sounds/<id>.wav (22050 Hz, mono, 16-bit) for every sound a skill minigame asks
for: clanks, beeps, hisses, clicks and a whistle, each built from sine partials and noise with
simple envelopes. Standard library only; the noise comes from a fixed-seed generator, so every
file is a pure function of this script and can be regenerated at any time.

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


def write(path, track):
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in normalise(track))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    folder = os.path.join(root, "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, track in sounds().items():
        write(os.path.join(folder, name + ".wav"), track)
    print("wrote", len(sounds()), "sounds to", folder)


if __name__ == "__main__":
    main()
