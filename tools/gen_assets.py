#!/usr/bin/env python3
"""Generates the sample adventure's hand-made assets.

Writes assets/icon/quillmar_64.bmp: the 64x64 window icon, a round badge showing the
Wicker Staithe beacon burning over the fen at night. Standard library only and no
randomness: the picture is a pure function of the code, so the generated file is committed
next to this script and can be regenerated at any time.

Usage: tools/gen_assets.py [output root, default: the repository's assets/ folder]
"""

import math
import os
import struct
import sys

SIZE = 64
SUPERSAMPLE = 4  # samples per axis per pixel, for smooth edges


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def over(dst, src):
    """Composites a straight-alpha RGBA colour over another (both 0..1 floats)."""
    sa = src[3]
    da = dst[3] * (1.0 - sa)
    oa = sa + da
    if oa <= 0.0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((src[i] * sa + dst[i] * da) / oa for i in range(3)) + (oa,)


def hex_rgb(text, alpha=1.0):
    return (int(text[1:3], 16) / 255.0, int(text[3:5], 16) / 255.0, int(text[5:7], 16) / 255.0, alpha)


SKY_TOP = hex_rgb("#0E1830")
SKY_LOW = hex_rgb("#2E4A5C")
WATER = hex_rgb("#1C3440")
WAVE = hex_rgb("#3D5F6E")
RIM = hex_rgb("#D8CCAA")
IRON = hex_rgb("#23232A")
GLOW = hex_rgb("#FFCF6A")
FLAME = hex_rgb("#FFF2C8")
REED = hex_rgb("#9A8F4E")
REED_DARK = hex_rgb("#5C5430")
REED_HEAD = hex_rgb("#6B4A2C")

CX, CY = 32.0, 32.0
RADIUS = 30.5
HORIZON = 41.0


def inside_tower(x, y):
    # A tapered iron post from the horizon up to the lamp housing.
    if 24.0 <= y <= 46.0:
        half = 2.2 + (y - 24.0) * 0.09
        return abs(x - CX) <= half
    return False


def inside_housing(x, y):
    # The lamp cage: a squat box with a pointed cap.
    if 15.0 <= y <= 24.0 and abs(x - CX) <= 5.0:
        return True
    if 10.0 <= y < 15.0 and abs(x - CX) <= (y - 10.0) * 1.1:
        return True
    return False


def reed_part(x, y):
    """0 outside, 1 on a reed stalk, 2 on a cattail head: a few reeds stand in the water."""
    stalks = ((10.0, 43.0, 0.08), (14.5, 39.0, -0.05), (18.5, 45.0, 0.04),
              (45.5, 44.0, -0.06), (49.5, 38.0, 0.06), (54.0, 45.0, -0.03))
    for base_x, top_y, lean in stalks:
        if top_y - 2.0 <= y <= 62.0:
            sx = base_x + (62.0 - y) * lean
            if top_y <= y <= top_y + 5.0 and abs(x - sx) <= 1.3:
                return 2
            if abs(x - sx) <= 0.55:
                return 1
    return 0


def sample(x, y):
    """The colour at one point of the badge, straight alpha."""
    d = math.hypot(x - CX, y - CY)
    if d > RADIUS + 1.5:
        return (0.0, 0.0, 0.0, 0.0)

    if y < HORIZON:
        c = mix(SKY_TOP, SKY_LOW, (y - 2.0) / (HORIZON - 2.0))
    else:
        c = WATER
        # Dark water with soft bands and the beacon's broken reflection.
        band = 0.5 + 0.5 * math.sin((y - HORIZON) * 1.9 + math.sin(x * 0.35) * 1.2)
        c = mix(c, WAVE, band * 0.35)
        if abs(x - CX) < 5.0 - (y - HORIZON) * 0.15 and band > 0.55:
            c = mix(c, GLOW, 0.55)

    # Two beams swept out from the lamp, fading with distance.
    lx, ly = CX, 19.5
    dx, dy = x - lx, y - ly
    dist = math.hypot(dx, dy)
    if dist > 0.0 and y < HORIZON:
        angle = math.atan2(dy, dx)
        for centre in (math.radians(-8.0), math.radians(188.0)):
            off = abs((angle - centre + math.pi) % (2.0 * math.pi) - math.pi)
            width = 0.16
            if off < width:
                strength = (1.0 - off / width) * max(0.0, 1.0 - dist / 34.0) * 0.55
                c = over(c, GLOW[:3] + (strength,))

    # Halo round the lamp.
    halo = max(0.0, 1.0 - dist / 14.0)
    c = over(c, GLOW[:3] + (halo * halo * 0.8,))

    if inside_tower(x, y):
        c = IRON
    if inside_housing(x, y):
        c = IRON
        # The glass: a warm window in the cage with a bright flame core.
        if 16.5 <= y <= 22.5 and abs(x - CX) <= 3.4:
            c = mix(GLOW, FLAME, max(0.0, 1.0 - math.hypot(x - CX, y - 19.5) / 3.0))
    part = reed_part(x, y)
    if part == 1:
        c = mix(REED_DARK, REED, (62.0 - y) / 25.0)
    elif part == 2:
        c = REED_HEAD

    # The paper-coloured rim of the badge, then the anti-aliased edge.
    if d > RADIUS - 2.0:
        c = RIM
    edge = max(0.0, min(1.0, RADIUS + 0.5 - d))
    return c[:3] + (c[3] * edge,)


def render():
    pixels = []
    n = SUPERSAMPLE
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    r, g, b, a = sample(px + (sx + 0.5) / n, py + (sy + 0.5) / n)
                    # accumulate premultiplied so edges don't darken
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            count = n * n
            a = acc[3] / count
            if a > 0.0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0.0, 0.0, 0.0]
            row.append(tuple(int(round(max(0.0, min(1.0, v)) * 255.0)) for v in rgb + [a]))
        pixels.append(row)
    return pixels


def bmp_bytes(pixels):
    """A 32-bit BMP with a BITMAPV4HEADER and an explicit alpha mask, rows bottom-up."""
    height = len(pixels)
    width = len(pixels[0])
    data = bytearray()
    for row in reversed(pixels):
        for r, g, b, a in row:
            data += bytes((b, g, r, a))
    header_size = 14 + 108
    info = struct.pack(
        "<IiiHHIIiiII" "IIII" "I" "36s" "III",
        108, width, height, 1, 32, 3, len(data), 2835, 2835, 0, 0,
        0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000,
        0x73524742,  # 'sRGB'
        b"\0" * 36, 0, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(data), 0, 0, header_size)
    return file_header + info + bytes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    icon_dir = os.path.join(out_root, "icon")
    os.makedirs(icon_dir, exist_ok=True)
    path = os.path.join(icon_dir, "quillmar_64.bmp")
    with open(path, "wb") as fh:
        fh.write(bmp_bytes(render()))
    print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
