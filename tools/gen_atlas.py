#!/usr/bin/env python3
"""Generates the sample adventure's sprite atlas: every tile, object and character of Wicker Staithe.

Writes assets/atlas/staithe.json and staithe.png. Standard library only and no randomness: texture noise
comes from a hash of the pixel position, so the picture is a pure function of this code and the palette,
and the generated files are committed next to this script.

Conventions the world drawing relies on (the anchor is the point placed on the map):
- tiles are 64x32 diamonds anchored at their centre; variants are name.1, name.2;
- walls and objects stand on that diamond, anchored at the centre of their footprint;
- characters are anchored at their feet, with facings name.north/.east/.south/.west, walk frames
  name.<facing>.walk0..3, an attack pose name.<facing>.attack, a seated pose .sit, and name.dead lying down.

Usage: tools/gen_atlas.py [output root, default: the repository's assets/ folder]
"""

import json
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")


def load_palette():
    doc = json.load(open(os.path.join(ROOT, "game-data", "palettes.json")))
    colours = {}
    for palette in doc["palettes"]:
        for entry in palette["colors"]:
            h = entry["hex"]
            colours[palette["id"] + "." + entry["role"]] = (int(h[1:3], 16), int(h[3:5], 16), int(h[5:7], 16))
    return colours


PAL = load_palette()


def shade(c, pct):
    return tuple(max(0, min(255, v * pct // 100)) for v in c)


def noise(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return (h ^ (h >> 16)) & 0xFF


class Image:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def set(self, x, y, c, a=255):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = (c[0], c[1], c[2], a)

    def rect(self, x, y, w, h, c, a=255):
        for j in range(y, y + h):
            for i in range(x, x + w):
                self.set(i, j, c, a)

    def poly(self, points, colour_at):
        """Fills a polygon; colour_at(x, y) gives the colour (or None to skip) of each covered pixel."""
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            cy = y + 0.5
            xs = []
            n = len(points)
            for k in range(n):
                (x0, y0), (x1, y1) = points[k], points[(k + 1) % n]
                if (y0 <= cy < y1) or (y1 <= cy < y0):
                    xs.append(x0 + (cy - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(max(0, int(round(a))), min(self.w, int(round(b)))):
                    c = colour_at(x, y)
                    if c is not None:
                        self.set(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c, a=255):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            for x in range(int(cx - rx), int(cx + rx) + 1):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                    self.set(x, y, c, a)


# ---- Tiles ----

DIAMOND = [(32, 0), (64, 16), (32, 32), (0, 16)]


def textured(base, seed, spread, speckle=None, speckle_every=0):
    def at(x, y):
        n = noise(x, y, seed)
        if speckle and speckle_every and n % speckle_every == 0:
            return speckle
        return shade(base, 100 - spread // 2 + n * spread // 255)
    return at


def tile(base, seed, spread=18, speckle=None, every=0, stripes=None):
    img = Image(64, 32)
    at = textured(base, seed, spread, speckle, every)
    if stripes:
        inner = at
        at = lambda x, y: shade(inner(x, y), 80) if (x + 2 * y) % stripes == 0 else inner(x, y)
    img.poly(DIAMOND, at)
    return img, (32, 16)


def water_tile(seed):
    base = PAL["world.shallows"]
    img = Image(64, 32)

    def at(x, y):
        n = noise(x // 3, y, seed)
        if (x + seed * 5 + 3 * y) % 17 == 0 and n > 120:
            return shade(base, 135)
        return shade(base, 92 + n * 14 // 255)
    img.poly(DIAMOND, at)
    return img, (32, 16)


def reed_tile(seed):
    img, anchor = tile(PAL["world.mud"], seed, 20)
    reed = PAL["world.reed"]
    for k in range(14):
        x = 10 + noise(k, seed, 3) % 44
        y = 8 + noise(seed, k, 5) % 16
        for j in range(6 + k % 4):
            img.set(x, y - j, shade(reed, 80 + 6 * (j % 3)))
        img.set(x, y - 7 - k % 4, PAL["world.reed"])
    return img, anchor


def wall(base, seed, timber):
    h = 64
    img = Image(64, 32 + h)
    top = [(32, 0), (64, 16), (32, 32), (0, 16)]
    left = [(0, 16), (32, 32), (32, 32 + h), (0, 16 + h)]
    right = [(32, 32), (64, 16), (64, 16 + h), (32, 32 + h)]

    def face(pct):
        def at(x, y):
            c = shade(base, pct - 6 + noise(x, y, seed) * 12 // 255)
            if timber:
                if x % 8 == 0:
                    return shade(c, 70)
            elif (y + (x // 12) * 6) % 12 == 0 or (x % 12 == 0 and (y // 12) % 2 == 0):
                return shade(c, 72)
            return c
        return at
    img.poly(left, face(68))
    img.poly(right, face(84))
    img.poly(top, face(100))
    return img, (32, 16 + h)


# ---- Objects ----

def beacon(frame):
    img = Image(40, 84)
    iron = PAL["world.beacon_iron"]
    for leg in (6, 20, 33):
        img.rect(leg, 30, 2, 50, shade(iron, 90))
    img.rect(4, 26, 32, 6, iron)
    img.rect(8, 20, 24, 7, shade(iron, 120))
    flame = PAL["world.beacon"]
    heights = (14, 18, 12)
    fh = heights[frame]
    for y in range(fh):
        half = (fh - y) * 10 // fh + (1 if (y + frame) % 3 == 0 else 0)
        for x in range(20 - half, 20 + half):
            img.set(x, 20 - y, shade(flame, 100 + (20 if abs(x - 20) < half // 2 else -10)))
    return img, (20, 80)


def lantern_post(frame):
    img = Image(16, 64)
    wood = PAL["world.boards"]
    img.rect(7, 10, 3, 52, wood)
    img.rect(3, 8, 11, 2, shade(wood, 80))
    glow = PAL["world.lamp"] if frame == 0 else shade(PAL["world.lamp"], 85)
    img.rect(4, 0, 9, 8, PAL["world.beacon_iron"])
    img.rect(5, 1, 7, 6, glow)
    return img, (8, 61)


def lantern_bracket():
    """The lantern hung on a bracket off the post, for a post set facing east."""
    img = Image(24, 64)
    wood = PAL["world.boards"]
    img.rect(5, 10, 3, 52, wood)
    img.rect(5, 8, 14, 2, shade(wood, 80))
    img.rect(14, 10, 7, 7, PAL["world.beacon_iron"])
    img.rect(15, 11, 5, 5, PAL["world.lamp"])
    return img, (6, 61)


def practice_butt():
    img = Image(32, 40)
    straw = PAL["world.reed"]
    img.rect(6, 30, 2, 8, shade(straw, 60))
    img.rect(24, 30, 2, 8, shade(straw, 60))
    img.ellipse(16, 18, 12, 14, straw)
    for r, c in ((9, (230, 225, 210)), (6, (170, 40, 40)), (3, (230, 225, 210)), (1, (170, 40, 40))):
        img.ellipse(16, 18, r, r + 1, c)
    return img, (16, 36)


def marker_pole():
    img = Image(12, 56)
    wood = PAL["world.boards"]
    img.rect(5, 6, 2, 50, shade(wood, 85))
    img.rect(2, 2, 8, 5, (200, 60, 40))
    return img, (6, 54)


def sign_post():
    img = Image(28, 44)
    wood = PAL["world.sign"]
    img.rect(12, 8, 3, 36, shade(wood, 75))
    img.rect(1, 4, 26, 12, wood)
    for x in range(4, 24, 3):
        img.set(x, 9, shade(wood, 55))
        img.set(x + 1, 11, shade(wood, 55))
    return img, (13, 42)


def door(open_):
    img = Image(40, 64)
    wood = PAL["world.door"]
    if open_:
        img.poly([(2, 50), (14, 56), (14, 60), (2, 54)], lambda x, y: shade(wood, 80))
    else:
        img.poly([(6, 8), (34, 22), (34, 62), (6, 48)],
                 lambda x, y: shade(wood, 70) if (x - 6) % 7 == 0 else shade(wood, 95 + noise(x, y, 9) % 10))
        img.set(29, 38, PAL["world.key"])
        img.set(29, 39, PAL["world.key"])
    return img, (20, 52)


def locker(facing):
    img = Image(40, 44)
    metal = PAL["world.locker"]
    top = [(20, 4), (36, 12), (20, 20), (4, 12)]
    left = [(4, 12), (20, 20), (20, 40), (4, 32)]
    right = [(20, 20), (36, 12), (36, 32), (20, 40)]
    img.poly(left, lambda x, y: shade(metal, 70))
    img.poly(right, lambda x, y: shade(metal, 88))
    img.poly(top, lambda x, y: metal)
    # The handle shows which way the doors open.
    if facing == "east":
        img.rect(30, 22, 2, 6, PAL["world.metal"])
    else:
        img.rect(9, 22, 2, 6, PAL["world.metal"])
    return img, (20, 30)


def cot():
    img = Image(56, 32)
    wood = PAL["world.cot"]
    img.poly([(8, 14), (36, 4), (50, 11), (22, 22)], lambda x, y: shade(wood, 110))
    img.poly([(8, 14), (22, 22), (22, 26), (8, 18)], lambda x, y: shade(wood, 70))
    img.poly([(22, 22), (50, 11), (50, 15), (22, 26)], lambda x, y: shade(wood, 85))
    img.ellipse(14, 14, 5, 3, (220, 214, 196))
    return img, (28, 16)


def wreath():
    img = Image(24, 24)
    ring = PAL["world.wreath"]
    for y in range(24):
        for x in range(24):
            d = ((x - 11.5) ** 2 + (y - 11.5) ** 2) ** 0.5
            if 6 <= d <= 10:
                img.set(x, y, shade(ring, 80 + noise(x, y, 4) % 40))
    img.rect(10, 19, 4, 4, (170, 40, 40))
    return img, (12, 20)


# ---- Characters ----

SKIN = (214, 170, 130)
HAIR = (70, 50, 36)
FACINGS = ("north", "east", "south", "west")


def figure(body, facing, walk=-1, attack=False, sit=False, stocky=False, creature=False):
    """One standing pose, 24x48, feet at (12, 46)."""
    img = Image(24, 48)
    if creature:
        return beast(body, facing, walk, attack)
    width = 10 if stocky else 8
    left = 12 - width // 2
    legs = shade(body, 60)
    if sit:
        img.rect(left, 34, width, 4, legs)
        img.rect(left, 38, 3, 6, legs)
        img.rect(left + width - 3, 38, 3, 6, legs)
        torso_top = 20
    else:
        stride = (0, 2, 0, -2)[walk] if walk >= 0 else 0
        img.rect(left, 34, 3, 12 + min(0, stride), legs)
        img.rect(left + width - 3, 34, 3, 12 - max(0, stride), legs)
        torso_top = 18
    img.rect(left, torso_top, width, 17, body)
    img.rect(left, torso_top, width, 2, shade(body, 120))
    arm = shade(body, 85)
    if attack:
        reach = {"east": (left + width, torso_top + 4, 7, 3), "west": (left - 7, torso_top + 4, 7, 3),
                 "south": (left + width - 1, torso_top + 6, 3, 9), "north": (left - 2, torso_top + 2, 3, 6)}
        img.rect(*reach[facing], arm)
    else:
        swing = (0, 1, 0, -1)[walk] if walk >= 0 else 0
        img.rect(left - 2, torso_top + 2 + swing, 2, 12, arm)
        img.rect(left + width, torso_top + 2 - swing, 2, 12, arm)
    head_top = torso_top - 9
    img.rect(8, head_top, 8, 9, SKIN)
    if facing == "north":
        img.rect(8, head_top, 8, 6, HAIR)
    elif facing == "south":
        img.rect(8, head_top, 8, 2, HAIR)
        img.set(10, head_top + 4, (30, 24, 20))
        img.set(13, head_top + 4, (30, 24, 20))
    elif facing == "east":
        img.rect(8, head_top, 5, 3, HAIR)
        img.set(14, head_top + 4, (30, 24, 20))
    else:
        img.rect(11, head_top, 5, 3, HAIR)
        img.set(9, head_top + 4, (30, 24, 20))
    return img, (12, 46)


def beast(body, facing, walk, attack):
    img = Image(24, 48)
    img.ellipse(12, 38, 9 if facing in ("east", "west") else 6, 5, body)
    head_x = {"east": 20, "west": 4, "south": 12, "north": 12}[facing]
    head_y = 40 if facing == "south" else 35
    img.ellipse(head_x, head_y, 4, 3, shade(body, 120))
    if attack:
        img.rect(head_x - 2, head_y + 2, 4, 2, (230, 225, 210))
    for k, lx in enumerate((6, 10, 14, 18)):
        lift = 1 if walk >= 0 and (k + walk) % 2 == 0 else 0
        img.rect(lx, 42 - lift, 2, 4, shade(body, 70))
    if facing != "north":
        img.set(head_x + (1 if facing != "west" else -1), head_y - 1, (220, 60, 40))
    return img, (12, 46)


def lying(body, creature=False):
    img = Image(40, 16)
    if creature:
        img.ellipse(20, 9, 12, 5, body)
        img.ellipse(31, 9, 4, 3, shade(body, 120))
    else:
        img.rect(6, 6, 20, 7, body)
        img.rect(26, 5, 8, 8, SKIN)
        img.rect(2, 7, 4, 5, shade(body, 60))
    return img, (20, 12)


def hair_layer(style, facing):
    img = Image(24, 48)
    if style == "long":
        img.rect(7, 8, 10, 4, HAIR)
        if facing == "north":
            img.rect(7, 8, 10, 14, HAIR)
        else:
            img.rect(7, 8, 2, 12, HAIR)
            img.rect(15, 8, 2, 12, HAIR)
    elif style == "short":
        img.rect(8, 8, 8, 3, shade(HAIR, 130))
    return img, (12, 46)


def hat_layer(facing):
    img = Image(24, 48)
    hat = (196, 160, 60)
    img.rect(5, 10, 14, 2, shade(hat, 85))
    img.rect(8, 6, 8, 5, hat)
    if facing == "north":
        img.rect(6, 12, 12, 3, shade(hat, 85))
    return img, (12, 46)


def character_set(sprites, name, body, stocky=False, creature=False):
    for facing in FACINGS:
        sprites[f"{name}.{facing}"] = figure(body, facing, stocky=stocky, creature=creature)
        for frame in range(4):
            sprites[f"{name}.{facing}.walk{frame}"] = figure(body, facing, walk=frame, stocky=stocky,
                                                             creature=creature)
        sprites[f"{name}.{facing}.attack"] = figure(body, facing, attack=True, stocky=stocky, creature=creature)
        if not creature:
            sprites[f"{name}.{facing}.sit"] = figure(body, facing, sit=True, stocky=stocky)
    sprites[name] = sprites[f"{name}.south"]
    sprites[f"{name}.dead"] = lying(body, creature)


def all_sprites():
    s = {}
    s["grass"] = tile(PAL["world.grass"], 1, 22)
    s["grass.1"] = tile(PAL["world.grass"], 2, 22, shade(PAL["world.grass"], 140), 23)
    s["grass.2"] = tile(PAL["world.grass"], 3, 26, PAL["world.wreath"], 61)
    s["mud"] = tile(PAL["world.mud"], 4, 20)
    s["mud.1"] = tile(PAL["world.mud"], 5, 30, shade(PAL["world.mud"], 70), 17)
    s["reeds"] = reed_tile(6)
    s["shallows"] = water_tile(7)
    s["shallows.1"] = water_tile(8)
    s["boardwalk"] = tile(PAL["world.boards"], 9, 14, stripes=8)
    s["planks"] = tile(PAL["world.planks"], 10, 12, stripes=6)
    s["flagstone"] = tile(PAL["world.flagstone"], 11, 16, shade(PAL["world.flagstone"], 70), 9)
    s["wall_stone"] = wall(PAL["world.wall_stone"], 12, False)
    s["wall_timber"] = wall(PAL["world.wall_timber"], 13, True)

    s["beacon"] = beacon(0)
    s["beacon.f1"] = beacon(1)
    s["beacon.f2"] = beacon(2)
    s["lantern_post"] = lantern_post(0)
    s["lantern_post.f1"] = lantern_post(1)
    s["lantern_post.east"] = lantern_bracket()
    s["practice_butt"] = practice_butt()
    s["marker_pole"] = marker_pole()
    s["sign_post"] = sign_post()
    s["door_plank"] = door(False)
    s["door_plank_open"] = door(True)
    s["oil_locker"] = locker("south")
    s["oil_locker.east"] = locker("east")
    s["cot"] = cot()
    s["reed_wreath"] = wreath()

    for npc, colour in (("marra", "world.marra"), ("tobin", "world.tobin"), ("wren", "world.wren"),
                        ("staithe_local", "world.local"), ("apprentice", "world.player"),
                        ("watchman", "world.locker")):
        character_set(s, npc, PAL[colour])
    character_set(s, "mudjaw", PAL["world.mudjaw"], creature=True)

    # The player's look: two builds, hair under the hat, and the hat itself.
    character_set(s, "pc_slight", PAL["world.player"])
    character_set(s, "pc_stocky", PAL["world.player"], stocky=True)
    # The oilskin coat has a look of its own: the body in the coat's colour.
    character_set(s, "pc_slight.oilskin", PAL["world.coat"])
    character_set(s, "pc_stocky.oilskin", PAL["world.coat"], stocky=True)
    for facing in FACINGS:
        for style in ("short", "long"):
            s[f"pc_{style}.{facing}"] = hair_layer(style, facing)
        s[f"pc_hat.{facing}"] = hat_layer(facing)
    return s


# ---- Packing and writing ----

def png_bytes(img):
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in img.px)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", img.w, img.h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def pack(sprites, page_width=1024):
    """Shelf packing, tallest first; one page whose height is the next power of two."""
    order = sorted(sprites, key=lambda n: (-sprites[n][0].h, n))
    x = y = shelf = 0
    places = {}
    for name in order:
        img = sprites[name][0]
        if x + img.w > page_width:
            x, y, shelf = 0, y + shelf + 1, 0
        places[name] = (x, y)
        x += img.w + 1
        shelf = max(shelf, img.h)
    height = 1
    while height < y + shelf:
        height *= 2
    page = Image(page_width, height)
    for name, (px, py) in places.items():
        img = sprites[name][0]
        for j in range(img.h):
            page.px[py + j][px:px + img.w] = img.px[j]
    return page, places


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
    folder = os.path.join(root, "atlas")
    os.makedirs(folder, exist_ok=True)
    sprites = all_sprites()
    page, places = pack(sprites)
    with open(os.path.join(folder, "staithe.png"), "wb") as f:
        f.write(png_bytes(page))
    entries = []
    for name in sorted(sprites):
        img, (ax, ay) = sprites[name]
        x, y = places[name]
        entries.append({"id": name, "x": x, "y": y, "w": img.w, "h": img.h, "anchorX": ax, "anchorY": ay})
    doc = {"schemaVersion": 1, "image": "staithe.png", "width": page.w, "height": page.h, "sprites": entries}
    with open(os.path.join(folder, "staithe.json"), "w", newline="\n") as f:
        f.write(json.dumps(doc, indent=1) + "\n")


if __name__ == "__main__":
    main()
