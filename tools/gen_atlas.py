#!/usr/bin/env python3
"""Generates the sample adventure's sprite atlas: every tile, object and character of Wicker Staithe, the
interface art of its screens (title, splash cards, menu lamps, survey paper and compass, the HUD's rail), the
talk portraits with their expressions and talking mouths, the boats of the ship fight and the item icons.

Writes assets/atlas/staithe.json and staithe.png. Standard library only and no randomness: texture noise
comes from a hash of the pixel position, so the picture is a pure function of this code and the palette,
and the generated files are committed next to this script.

Conventions the world drawing relies on (the anchor is the point placed on the map):
- tiles are 64x32 diamonds anchored at their centre; variants are name.1, name.2;
- walls and objects stand on that diamond, anchored at the centre of their footprint;
- characters are anchored at their feet, with facings name.north/.east/.south/.west, walk frames
  name.<facing>.walk0..3, an attack pose name.<facing>.attack, a seated pose .sit, and name.dead lying down;
- portraits fill the talk panel's 116x142 window and are anchored at the mouth, where the .talk1 and .talk2
  frames (centred on their own anchor) are laid; ships are anchored on their waterline, facing right, with
  .left mirror images for the boats met head on.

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


def lift_upper_right_edge(img, x_from, x_to):
    """Grows a diamond by one pixel above its upper-right edge, repeating the edge's own pixels."""
    for x in range(x_from, x_to):
        for y in range(1, img.h):
            if img.px[y][x][3]:
                if not img.px[y - 1][x][3]:
                    img.px[y - 1][x] = img.px[y][x]
                break


def deck_edge_tile(stern, side):
    """Deck planks for the edge of a drifting boat's deck.

    A drifting map slides its open water along x under a deck that stays put. Past the deck's +x edge (the
    stern) that bares up to a whole cell, so a stern plank carries the cell of water just astern of it: a
    water diamond one cell on, lying over what slides beneath, shaded by the hull and lapped by ripples. The
    sliding water also lands on whole pixels, up to one pixel above the line it slides along, so the planks
    of the side whose neighbours above slide by (and the stern water there) reach one pixel over that edge."""
    planks, _ = tile(PAL["world.planks"], 10, 12, stripes=6)
    top = 1 if side else 0
    img = Image(96 if stern else 64, (48 if stern else 32) + top)
    if stern:
        water, _ = water_tile(7)
        hull = shade(PAL["world.shallows"], 72)
        ripple = shade(PAL["world.shallows"], 128)
        for y in range(32):
            for x in range(64):
                p = water.px[y][x]
                if not p[3]:
                    continue
                # Rows of pixels below the stern, the water diamond's upper-left edge (x + 2y = 32): the
                # hull's shadow hugs it and the lapping ripples run along it.
                d = (x + 2 * y - 32) // 2
                c = p[:3]
                if d < 3:
                    c = hull
                elif d in (8, 15) and noise(x // 4, d, 90) > 96:
                    c = ripple
                img.set(x + 32, y + 16 + top, c)
        if side:
            lift_upper_right_edge(img, 63, 96)
    # The planks last, so that where the two diamonds' edges share pixels the deck is drawn as it is elsewhere.
    for y in range(32):
        for x in range(64):
            if planks.px[y][x][3]:
                img.px[y + top][x] = planks.px[y][x]
    if side:
        lift_upper_right_edge(img, 31, 64)
    return img, (32, 16 + top)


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


def bracket_post(img, post_x, post_h, arm_x, arm_w, post_pct, arm_pct):
    """A wooden post with an arm across its top, for something to hang off."""
    wood = PAL["world.boards"]
    img.rect(post_x, 10, 3, post_h, shade(wood, post_pct))
    img.rect(arm_x, 8, arm_w, 2, shade(wood, arm_pct))


def lantern_bracket():
    """The lantern hung on a bracket off the post, for a post set facing east."""
    img = Image(24, 64)
    bracket_post(img, 5, 52, 5, 14, 100, 80)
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
    s["deck_side"] = deck_edge_tile(stern=False, side=True)
    s["deck_stern"] = deck_edge_tile(stern=True, side=False)
    s["deck_stern_side"] = deck_edge_tile(stern=True, side=True)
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
    interface_sprites(s)
    return s


# ---- Interface art: title, splash cards, menu, survey, dash ----

sys.path.insert(0, HERE)
from gen_font import GLYPHS  # noqa: E402  (the interface font's own letter drawings, so lettering matches it)


def mix(a, b, t):
    """a towards b by t (0..1), per channel."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def over(img, x, y, c, a):
    """Lays colour c at alpha a (0..255) over what the pixel already holds."""
    if not (0 <= x < img.w and 0 <= y < img.h) or a <= 0:
        return
    r, g, b, da = img.px[y][x]
    if da == 0:
        img.px[y][x] = (c[0], c[1], c[2], min(255, a))
        return
    t = a / 255.0
    out_a = min(255, int(round(a + da * (1 - t))))
    img.px[y][x] = (int(round(c[0] * t + r * (1 - t))), int(round(c[1] * t + g * (1 - t))),
                    int(round(c[2] * t + b * (1 - t))), out_a)


def glow(img, cx, cy, rx, ry, c, strength):
    """A soft light: alpha falls off with the square of the distance."""
    for y in range(int(cy - ry), int(cy + ry) + 1):
        for x in range(int(cx - rx), int(cx + rx) + 1):
            d = ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2
            if d < 1.0:
                over(img, x, y, c, int(strength * (1 - d) ** 2))


def line(img, x0, y0, x1, y1, c, a=255):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for k in range(n + 1):
        over(img, int(round(x0 + (x1 - x0) * k / n)), int(round(y0 + (y1 - y0) * k / n)), c, a)


def text_width(text, scale=1):
    w = 0
    for ch in text:
        rows = GLYPHS.get(ch, GLYPHS["?"])
        w += (4 if ch == " " else max((len(r) for r in rows), default=0) + 1) * scale
    return max(0, w - scale)


def lettering(img, x, y, text, c, scale=1, outline=None, shine=None):
    """Writes text with the font's glyphs at a whole scale; an outline ring and a lighter top row if asked."""
    def stamp(ox, oy, colour, top_shine):
        cx = ox
        for ch in text:
            rows = GLYPHS.get(ch, GLYPHS["?"])
            for j, row in enumerate(rows[:7]):
                for i, cell in enumerate(row):
                    if cell == "#":
                        col = top_shine if (top_shine and j < 2) else colour
                        img.rect(cx + i * scale, oy + j * scale, scale, scale, col)
            cx += (4 if ch == " " else max((len(r) for r in rows), default=0) + 1) * scale
    if outline:
        for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1), (-1, -1), (1, -1), (-1, 1), (1, 1), (0, 2), (1, 2)):
            stamp(x + dx, y + dy, outline, None)
    stamp(x, y, c, shine)


NIGHT = (20, 18, 38)
DUSK = (92, 58, 62)
WATER = (16, 26, 32)
LAMP = PAL["world.lamp"]
FLAME = PAL["world.beacon"]
BRASS = (176, 141, 87)
IRON = PAL["world.beacon_iron"]


def title_art():
    """The fen at night from the water: the staithe on its stilts, the beacon burning, boats' lights out on the
    shoals (the menu lays its own blinking lights and glints over this)."""
    img = Image(320, 180)
    horizon = 104
    for y in range(180):
        if y < horizon:
            t = (y / horizon) ** 1.8
            c = mix(NIGHT, DUSK, t)
        else:
            t = (y - horizon) / (180 - horizon)
            c = mix((40, 42, 52), WATER, min(1.0, t * 1.6))
        for x in range(320):
            n = noise(x // 2, y, 31) % 5
            img.set(x, y, shade(c, 97 + n))
    # The far fen: two low bands of land with willow humps.
    for x in range(320):
        h1 = int(4 + 3 * abs(((x * 7) % 53) - 26) / 26 + (noise(x // 6, 1, 32) % 3))
        for y in range(horizon - h1, horizon + 1):
            img.set(x, y, (30, 28, 40))
        h2 = int(2 + (noise(x // 4, 2, 33) % 3))
        for y in range(horizon - h2 + 3, horizon + 3):
            img.set(x, y, (24, 24, 32))
    for cx in (22, 70, 118, 212):
        img.ellipse(cx, horizon - 6, 9, 6, (28, 26, 38))
    # Ripples on the water.
    for y in range(horizon + 4, 180, 3):
        for x in range(320):
            n = noise(x // 5, y, 34)
            if n > 200:
                over(img, x, y, (90, 110, 120), 60 + (y - horizon))
    # The staithe: a boardwalk on stilts, three huts, and the beacon's tower at the jetty end.
    deck_y = 128
    wood = shade(PAL["world.boards"], 45)
    img.rect(150, deck_y, 170, 3, wood)
    for sx in range(152, 320, 9):
        img.rect(sx, deck_y + 3, 2, 16 + (sx % 5), shade(wood, 80))
    for hx, hw, hh in ((166, 26, 18), (200, 34, 24), (246, 22, 16)):
        body = shade(PAL["world.wall_timber"], 45)
        img.rect(hx, deck_y - hh, hw, hh, body)
        img.poly([(hx - 3, deck_y - hh), (hx + hw // 2, deck_y - hh - 12), (hx + hw + 3, deck_y - hh)],
                 lambda x, y: shade(PAL["world.reed"], 38 + noise(x, y, 35) % 8))
        wx = hx + hw // 2 - 3
        img.rect(wx, deck_y - hh + 6, 5, 5, LAMP)
        glow(img, wx + 2.5, deck_y - hh + 8.5, 12, 9, LAMP, 70)
        for ry in range(deck_y + 8, 180, 4):
            over(img, wx + (ry // 4) % 3, ry, LAMP, max(0, 90 - (ry - deck_y) * 2))
    # The beacon's tower: an iron frame on the jetty's last piles.
    bx = 288
    for leg in (-8, 8):
        line(img, bx + leg, deck_y, bx + leg // 3, 62, IRON)
        line(img, bx + leg + (1 if leg > 0 else -1), deck_y, bx + leg // 3, 62, IRON)
    for k in range(4):
        yy = deck_y - 14 - k * 16
        line(img, bx - 7 + k, yy, bx + 7 - k, yy - 12, shade(IRON, 130))
        line(img, bx + 7 - k, yy, bx - 7 + k, yy - 12, shade(IRON, 130))
    img.rect(bx - 7, 56, 15, 6, shade(IRON, 140))
    img.rect(bx - 5, 50, 11, 6, shade(IRON, 110))
    glow(img, bx, 48, 70, 50, FLAME, 120)
    glow(img, bx, 48, 22, 18, (255, 240, 200), 200)
    for y in range(12):
        half = (12 - y) * 4 // 12
        for x in range(bx - half, bx + half + 1):
            img.set(x, 50 - y, mix(FLAME, (255, 250, 230), 0.6 if abs(x - bx) < half // 2 + 1 else 0.0))
    # Its light on the water, broken by the ripples.
    for y in range(horizon + 2, 180):
        spread = 3 + (y - horizon) // 6
        for x in range(bx - spread, bx + spread + 1):
            n = noise(x // 2, y, 36)
            if n > 150:
                over(img, x, y, FLAME, max(0, 170 - (y - horizon) - abs(x - bx) * 8))
    # Reeds in the foreground, left and right.
    for k in range(150):
        x = noise(k, 1, 37) % 320
        if 130 < x < 300 and noise(k, 2, 37) % 3:
            continue
        tall = 10 + noise(k, 3, 37) % 26
        base = 180 - noise(k, 4, 37) % 6
        lean = (noise(k, 5, 37) % 5) - 2
        col = shade((34, 40, 30), 80 + noise(k, 6, 37) % 40)
        line(img, x, base, x + lean, base - tall, col)
        img.rect(x + lean, base - tall - 3, 1, 4, shade(PAL["world.reed"], 40))
    return img, (0, 0)


def title_logo():
    """THE LAMP AT / WICKER STAITHE, gilt letters with a dark rim, drawn twice the size on the menu."""
    small, big = "THE LAMP AT", "WICKER STAITHE"
    w = max(text_width(small), text_width(big, 2)) + 6
    img = Image(w, 33)
    gold, deep = (236, 196, 110), (34, 22, 16)
    lettering(img, 3, 2, small, (216, 185, 121), 1, outline=deep)
    lettering(img, 2, 13, big, gold, 2, outline=deep, shine=(255, 232, 170))
    # An underline like a lamp's wick trimmed flat, with the flame at its end.
    y = 30
    for x in range(2, w - 8):
        img.set(x, y, shade(BRASS, 80 + (x % 7) * 3))
    img.rect(w - 7, y - 2, 3, 3, FLAME)
    over(img, w - 6, y - 3, (255, 250, 220), 220)
    return img, (0, 0)


def medallion(img, cx, cy, r, rim, field):
    for y in range(int(cy - r - 1), int(cy + r + 2)):
        for x in range(int(cx - r - 1), int(cx + r + 2)):
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            if d <= r - 3:
                img.set(x, y, shade(field, 90 + noise(x, y, 41) % 16))
            elif d <= r:
                light = 120 if (y < cy and x < cx) else 80
                img.set(x, y, shade(rim, light))


def flame(img, cx, base, height, width):
    for y in range(height):
        half = max(0, int(width * (1 - (y / height) ** 1.3) * (0.6 + 0.4 * (y / height) ** 0.3)))
        for x in range(cx - half, cx + half + 1):
            inner = abs(x - cx) <= half // 2
            img.set(x, base - y, mix(PAL["world.lamp_dim"], (255, 244, 210), 0.7 if inner and y < height * 0.6 else 0.1))


def twk_logo():
    """The studio's mark: a wick burning in a brass ring, with the letters under it."""
    img = Image(96, 96)
    medallion(img, 48, 36, 32, BRASS, (40, 22, 20))
    glow(img, 48, 34, 22, 20, LAMP, 120)
    img.rect(46, 48, 5, 14, (214, 200, 176))
    img.rect(46, 48, 5, 1, (240, 230, 210))
    img.rect(48, 44, 1, 4, (40, 30, 24))
    flame(img, 48, 44, 20, 5)
    lettering(img, 48 - text_width("TWK", 3) // 2, 72, "TWK", (222, 190, 120), 3, outline=(24, 14, 12),
              shine=(255, 228, 170))
    return img, (48, 48)


def twk_wordmark():
    img = Image(44, 30)
    flame(img, 22, 10, 9, 2)
    lettering(img, 22 - text_width("TWK", 2) // 2, 13, "TWK", (216, 185, 121), 2, outline=(20, 14, 12))
    return img, (22, 15)


def twk_badge():
    w = text_width("TWK STUDIO") + 12
    img = Image(w, 15)
    plate = (58, 40, 30)
    img.rect(0, 0, w, 15, shade(BRASS, 60))
    img.rect(1, 1, w - 2, 13, plate)
    img.rect(1, 1, w - 2, 1, shade(plate, 140))
    for x in (2, w - 4):
        img.rect(x, 6, 2, 2, BRASS)
    return img, (0, 0)


def engine_mark():
    """A cog with a C cut through it, for the engine's card."""
    import math
    img = Image(72, 72)
    cx = cy = 36
    copper = (196, 120, 64)
    for y in range(72):
        for x in range(72):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = (dx * dx + dy * dy) ** 0.5
            a = math.atan2(dy, dx)
            tooth = 1 if math.cos(a * 10) > 0.3 else 0
            if d <= 25 + 7 * tooth and d >= 11:
                light = 70 + int(50 * (1 - (dx + dy) / 70))
                img.set(x, y, shade(copper, max(40, min(140, light))))
    # The C: a gap cut out of the ring's right side, and a dark hub with a glint.
    for y in range(72):
        for x in range(72):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            if dx > 4 and abs(dy) < 5 and (dx * dx + dy * dy) ** 0.5 < 33:
                img.px[y][x] = (0, 0, 0, 0)
    img.ellipse(cx, cy, 8, 8, (46, 26, 18))
    img.ellipse(cx - 2, cy - 2, 3, 3, (240, 180, 120))
    glow(img, cx, cy, 12, 12, (255, 200, 140), 60)
    return img, (36, 36)


def engine_name():
    text = "CORVEL ENGINE"
    img = Image(text_width(text, 2) + 6, 20)
    lettering(img, 3, 2, text, (216, 185, 121), 2, outline=(30, 16, 10), shine=(250, 226, 170))
    return img, (0, 0)


def menu_button(lit):
    """The little lamp beside each menu row: dark glass, or lit."""
    img = Image(22, 16)
    img.rect(8, 0, 6, 2, shade(BRASS, 70))
    img.rect(7, 2, 8, 11, shade(BRASS, 80))
    glass = LAMP if lit else (54, 46, 44)
    img.rect(8, 3, 6, 9, glass)
    if lit:
        img.rect(10, 5, 2, 5, (255, 244, 210))
        glow(img, 11, 7, 11, 8, LAMP, 90)
    else:
        img.rect(9, 4, 1, 3, (110, 100, 96))
    img.rect(6, 13, 10, 2, shade(BRASS, 60))
    return img, (0, 0)


def survey_paper(width, height):
    """The survey map's paper at 12 pixels a cell: grain, foxing, two folds and the ink of the fen's water."""
    img = Image(width * 12, height * 12)
    paper = PAL["ui.paper"]
    for y in range(img.h):
        for x in range(img.w):
            n = noise(x, y, 51)
            c = shade(paper, 92 + n % 9)
            if noise(x // 9, y // 9, 52) > 246:
                c = mix(c, (150, 110, 60), 0.35)
            img.set(x, y, c)
    for fx in (img.w // 2,):
        for y in range(img.h):
            img.set(fx, y, shade(paper, 82))
            img.set(fx + 1, y, shade(paper, 106))
    for y in range(img.h):
        for x in range(img.w):
            edge = min(x, y, img.w - 1 - x, img.h - 1 - y)
            if edge < 6:
                r, g, b, a = img.px[y][x]
                img.px[y][x] = tuple(shade((r, g, b), 78 + edge * 4)) + (a,)
    # Hatched water along the sea edge and reed marks over the fen.
    for y in range(0, img.h, 3):
        for x in range(0, 18 + (noise(0, y, 53) % 8)):
            if (x + y) % 4 == 0:
                img.set(x, y, (110, 120, 130))
    for k in range(140):
        x, y = noise(k, 1, 54) % img.w, noise(k, 2, 54) % img.h
        ink = (120, 104, 70)
        img.set(x, y, ink)
        img.set(x + 1, y - 1, ink)
        img.set(x - 1, y - 1, ink)
    return img, (0, 0)


def compass():
    import math
    img = Image(40, 40)
    ink = (70, 52, 36)
    for y in range(40):
        for x in range(40):
            d = ((x + 0.5 - 20) ** 2 + (y + 0.5 - 20) ** 2) ** 0.5
            if 15.5 <= d <= 17:
                img.set(x, y, ink)
            elif d < 15.5:
                img.set(x, y, shade(PAL["ui.paper"], 104))
    for k in range(16):
        a = k * math.pi / 8
        r0 = 12 if k % 2 else 10
        line(img, int(20 + r0 * math.cos(a)), int(20 + r0 * math.sin(a)), int(20 + 15 * math.cos(a)),
             int(20 + 15 * math.sin(a)), ink, 160)
    # The needle: red to the hot end above, blue to the cold end below.
    img.poly([(20, 3), (24, 20), (16, 20)], lambda x, y: (168, 60, 40))
    img.poly([(16, 20), (24, 20), (20, 37)], lambda x, y: (60, 90, 130))
    img.ellipse(20, 20, 2, 2, (230, 210, 160))
    return img, (20, 20)


def dash_strip(w=640):
    """The HUD's backdrop: a tarred plank rail with brass fittings, the raised lamp-room tab over the weapon."""
    img = Image(w, 68)
    top = 10
    plank = (62, 50, 40)
    for y in range(top, 68):
        for x in range(w):
            band = (y - top) // 12
            c = shade(plank, 88 + noise(x // 7, band, 61) % 14 + (6 if (y - top) % 12 == 0 else 0))
            if (y - top) % 12 == 11:
                c = shade(c, 62)
            if noise(x, y, 62) % 23 == 0:
                c = shade(c, 84)
            img.set(x, y, c)
    img.poly([(300, top + 1), (310, 1), (456, 1), (466, top + 1)], lambda x, y: shade(plank, 96 + noise(x, y, 63) % 8))
    for x in range(310, 456):
        img.set(x, 1, shade(BRASS, 110))
    for x in range(w):
        img.set(x, top, shade(BRASS, 105))
        img.set(x, top + 1, shade(BRASS, 70))
        img.set(x, 62, shade(BRASS, 70))
    for y in range(63, 68):
        for x in range(w):
            img.set(x, y, shade(plank, 55))
    for x in list(range(12, 296, 48)) + list(range(476, w, 48)) + [314, 452]:
        y = top + 4 if x not in (314, 452) else 5
        img.rect(x, y, 3, 3, shade(BRASS, 90))
        img.set(x, y, shade(BRASS, 150))
    return img, (0, 0)


# ---- Portraits ----

PORTRAIT_W, PORTRAIT_H = 116, 142
MOUTH = (58, 98)  # where every face's mouth sits: the talk frames are laid on this point


class Face:
    def __init__(self, skin, hair, coat, eyes=(40, 34, 30), age=0, beard=None, hat=None, extra=None):
        self.skin, self.hair, self.coat, self.eyes = skin, hair, coat, eyes
        self.age, self.beard, self.hat, self.extra = age, beard, hat, extra


def portrait(face, expression):
    img = Image(PORTRAIT_W, PORTRAIT_H)
    for y in range(PORTRAIT_H):
        for x in range(PORTRAIT_W):
            d = ((x - 58) / 80) ** 2 + ((y - 60) / 90) ** 2
            img.set(x, y, shade(mix((52, 40, 34), (20, 16, 16), min(1.0, d * 1.6)), 96 + noise(x, y, 71) % 8))
    glow(img, 96, 24, 50, 44, LAMP, 50)
    skin, hair = face.skin, face.hair
    # Shoulders and coat.
    img.poly([(6, 142), (16, 118), (40, 108), (76, 108), (100, 118), (110, 142)],
             lambda x, y: shade(face.coat, 78 + noise(x // 2, y // 2, 72) % 14 + (12 if x > 58 else 0)))
    img.poly([(46, 108), (58, 126), (70, 108)], lambda x, y: shade(skin, 80))
    # Neck, then the head.
    img.rect(49, 92, 19, 20, shade(skin, 82))
    cx, cy = 58, 74
    for y in range(40, 112):
        for x in range(26, 92):
            dy = (y + 0.5 - cy) / (30 if y < cy else 34)
            dx = (x + 0.5 - cx) / (23 - max(0, y - 92) * 0.5)
            if dx * dx + dy * dy <= 1.0:
                lit = 104 - int(12 * (x - cx) / 23) + (noise(x, y, 73) % 5)
                img.set(x, y, shade(skin, lit))
    img.ellipse(34, 78, 4, 7, shade(skin, 88))
    img.ellipse(82, 78, 4, 7, shade(skin, 80))
    # Hair behind and over the brow.
    if face.extra and "bun" in face.extra:
        img.ellipse(58, 40, 11, 8, shade(hair, 90))
    for y in range(40, 66):
        for x in range(30, 88):
            top = 44 + ((x - 58) / 29) ** 2 * 18
            fringe = 56 + (noise(x // 3, 0, 74) % 6) - (4 if 46 < x < 70 and face.extra and "parted" in face.extra else 0)
            if y >= top - 6 and (y < fringe or x < 35 or x > 81) and ((x - 58) / 30) ** 2 + ((y - 62) / 24) ** 2 <= 1.05:
                img.set(x, y, shade(hair, 86 + noise(x, y // 2, 75) % 24))
    if face.extra and "long" in face.extra:
        img.rect(30, 62, 6, 40, shade(hair, 85))
        img.rect(81, 62, 6, 36, shade(hair, 75))
    # Brows, eyes, nose, mouth: the expression lives here.
    brow = shade(hair, 70)
    e = expression
    for side, ex in ((-1, 48), (1, 68)):
        lift = {"surprised": -4, "hurt": 0, "annoyed": 1, "happy": -1}.get(e, 0)
        tilt = {"annoyed": 2 * side, "hurt": -2 * side}.get(e, 0)
        for k in range(-5, 6):
            yy = 68 + lift + (tilt * k * side) // 5
            img.set(ex + k, yy, brow)
            img.set(ex + k, yy + 1, shade(brow, 120))
        if e == "happy":
            for k in range(-3, 4):
                img.set(ex + k, 74 - (1 if abs(k) < 2 else 0), face.eyes)
        else:
            tall = 4 if e == "surprised" else 3
            img.rect(ex - 3, 72, 7, tall, (236, 230, 220))
            img.rect(ex - 1, 72, 3, tall, face.eyes)
            img.set(ex, 72, (250, 250, 250))
            img.rect(ex - 3, 71, 7, 1, shade(skin, 60))
        if face.age:
            img.set(ex + 5 * side, 77, shade(skin, 78))
            img.set(ex + 6 * side, 76, shade(skin, 78))
    if face.extra and "patch" in face.extra:
        img.rect(64, 70, 9, 7, (20, 18, 18))
        line(img, 40, 62, 86, 71, (20, 18, 18))
    for y in range(76, 89):
        img.set(58 + (1 if y > 84 else 0), y, shade(skin, 84))
    img.rect(55, 88, 7, 2, shade(skin, 78))
    mx, my = MOUTH
    lipc = shade(skin, 62)
    if e == "happy":
        for k in range(-7, 8):
            img.set(mx + k, my + (k * k) // 18, lipc)
        img.rect(mx - 5, my + 1, 11, 1, (230, 224, 214))
    elif e == "surprised":
        img.ellipse(mx, my + 1, 3, 3, (60, 26, 24))
    elif e == "annoyed":
        img.rect(mx - 6, my, 13, 1, lipc)
        img.set(mx - 7, my + 1, lipc)
    elif e == "hurt":
        for k in range(-6, 7):
            img.set(mx + k, my + 2 - (k * k) // 14, lipc)
        img.rect(38, 60, 12, 4, (226, 220, 206))
        img.set(44, 61, (170, 60, 50))
    else:
        img.rect(mx - 5, my, 11, 1, lipc)
    if face.age:
        for y in range(84, 96):
            img.set(46 - (y - 84) // 4, y, shade(skin, 86))
            img.set(70 + (y - 84) // 4, y, shade(skin, 80))
    if face.beard:
        for y in range(90, 112):
            for x in range(36, 82):
                dx = (x + 0.5 - 58) / 23
                dy = (y + 0.5 - 74) / 34
                if dx * dx + dy * dy <= 1.0 and not (mx - 7 <= x <= mx + 7 and my - 1 <= y <= my + 3):
                    if face.beard == "stubble":
                        if noise(x, y, 76) % 3 == 0:
                            img.set(x, y, shade(face.beard_colour if hasattr(face, "beard_colour") else hair, 90))
                    else:
                        img.set(x, y, shade(hair, 80 + noise(x, y, 77) % 20))
        if face.beard == "full":
            img.rect(mx - 8, my - 3, 17, 2, shade(hair, 70))
    if face.extra and "freckles" in face.extra:
        for k in range(10):
            img.set(44 + noise(k, 1, 78) % 30, 80 + noise(k, 2, 78) % 6, shade(skin, 78))
    if face.hat == "cap":
        img.poly([(28, 56), (34, 40), (82, 40), (88, 56)], lambda x, y: shade(PAL["world.locker"], 70 + noise(x, y, 79) % 12))
        img.rect(24, 56, 60, 4, shade(PAL["world.locker"], 50))
        img.rect(54, 44, 8, 5, BRASS)
    elif face.hat == "bandana":
        img.poly([(28, 58), (36, 42), (80, 42), (88, 58)], lambda x, y: (150, 40, 34) if (x + y) % 9 else (110, 28, 24))
        img.poly([(86, 56), (100, 70), (92, 72)], lambda x, y: (130, 34, 28))
    elif face.hat == "flat":
        img.poly([(26, 58), (36, 42), (82, 42), (90, 58)], lambda x, y: shade(PAL["world.tobin"], 60 + noise(x, y, 80) % 10))
        img.rect(24, 56, 56, 3, shade(PAL["world.tobin"], 45))
    if face.extra and "shawl" in face.extra:
        img.poly([(10, 142), (22, 114), (58, 124), (94, 114), (106, 142)],
                 lambda x, y: shade(face.coat, 110 + (12 if (x // 4 + y // 4) % 2 else 0)))
    if face.extra and "collar" in face.extra:
        img.poly([(40, 108), (58, 124), (50, 130), (34, 112)], lambda x, y: (216, 206, 186))
        img.poly([(76, 108), (58, 124), (66, 130), (82, 112)], lambda x, y: (200, 190, 170))
    return img, MOUTH


def talk_frame(face_img, wide):
    """The mouth open over a face: the face's own pixels round the mouth, so any expression's mouth (and any
    beard) is covered by the same face talking."""
    img = Image(18, 10)
    mx, my = MOUTH
    for y in range(10):
        for x in range(18):
            img.px[y][x] = face_img.px[my - 2 + y][mx - 9 + x]
    img.rect(3, 1, 12, 5, img.px[0][9][:3])
    h = 3 if wide else 2
    img.ellipse(9, 2 + h / 2 + (0.5 if wide else 0), 6 if wide else 5, h, (56, 22, 22))
    img.rect(6, 2, 7, 1, (230, 224, 214))
    return img, (9, 2)


FACES = {
    "marra": Face((206, 160, 128), (196, 190, 184), PAL["world.marra"], age=1, extra=("bun", "shawl", "parted")),
    "tobin": Face((200, 150, 110), (92, 60, 34), PAL["world.tobin"], beard="stubble", hat="flat", extra=("collar",)),
    "wren": Face((214, 150, 108), (150, 90, 44), PAL["world.wren"], eyes=(50, 90, 110), extra=("freckles",)),
    "dace": Face((190, 146, 114), (110, 100, 92), PAL["world.locker"], age=1, beard="full", hat="cap"),
    "harl": Face((180, 132, 100), (40, 32, 30), (44, 40, 40), beard="full", hat="bandana", extra=("patch",)),
}
# The expressions each one's lines are said with (the first is the plain portrait).
EXPRESSIONS = {
    "marra": ("neutral", "happy", "surprised", "annoyed"),
    "tobin": ("neutral", "hurt"),
    "wren": ("neutral", "happy", "annoyed"),
    "dace": ("neutral",),
    "harl": ("neutral", "happy"),
}


def portraits(sprites):
    for who, face in FACES.items():
        for k, expression in enumerate(EXPRESSIONS[who]):
            sid = f"portrait.{who}" if k == 0 else f"portrait.{who}.{expression}"
            sprites[sid] = portrait(face, expression)
            sprites[sid + ".talk1"] = talk_frame(sprites[sid][0], False)
            sprites[sid + ".talk2"] = talk_frame(sprites[sid][0], True)


# ---- Ships, the pistol and the fen's two new things ----

def mirrored(pair):
    img, (ax, ay) = pair
    out = Image(img.w, img.h)
    for y in range(img.h):
        out.px[y] = list(reversed(img.px[y]))
    return out, (img.w - 1 - ax, ay)


def wake(img, x0, x1, y, strength=150, seed=0):
    """Ripples round a hull and a few reed tufts standing out of the water, so the boat sits on the fen
    and not in the dark."""
    glow(img, (x0 + x1) / 2, y + 5, (x1 - x0) / 2 + 18, 8, (44, 70, 80), 150)
    for k in range(6):
        yy = y + 1 + k * 2
        for x in range(x0 - 5 * k, x1 + 5 * k):
            if (x + k * 3 + noise(x // 4, k, 90 + seed) % 3) % 6 < 3:
                over(img, x, yy, (96, 140, 150), max(0, strength - k * 24 - abs(x - (x0 + x1) // 2) // 3))
    for tuft in range(2):
        tx = (x0 - 4 + noise(tuft, seed, 91) % 6) if tuft == 0 else (x1 + noise(tuft, seed, 91) % 6)
        for k in range(7):
            x = tx + k - 3
            tall = 5 + noise(k, tuft + seed, 92) % 9
            line(img, x, y + 8, x + (k - 3) // 2, y + 8 - tall, shade(PAL["world.reed"], 60 + noise(k, seed, 93) % 30))


def hull(img, x0, x1, deck, water, colour, bow_right=True):
    """A flat-bottomed fen boat side-on: sheer rising to a raked bow."""
    def at(x, y):
        c = shade(colour, 80 + noise(x // 3, y, 81) % 16)
        return shade(c, 70) if (y - deck) % 4 == 3 else c
    rake = 8
    if bow_right:
        pts = [(x0, deck), (x1 + rake, deck - 4), (x1, water), (x0 + 3, water)]
    else:
        pts = [(x0 - rake, deck - 4), (x1, deck), (x1 - 3, water), (x0, water)]
    img.poly(pts, at)


def ferry_ship():
    img = Image(104, 60)
    water, deck = 44, 36
    wake(img, 14, 80, water, 170, 1)
    hull(img, 10, 72, deck, water, PAL["world.boards"])
    img.rect(10, deck - 1, 66, 2, shade(PAL["world.planks"], 110))
    # The cabin, with its lit window.
    img.rect(30, deck - 13, 22, 12, shade(PAL["world.wall_timber"], 90))
    img.poly([(28, deck - 13), (41, deck - 19), (54, deck - 13)], lambda x, y: shade(PAL["world.reed"], 80))
    img.rect(36, deck - 9, 5, 4, LAMP)
    glow(img, 38, deck - 7, 8, 6, LAMP, 80)
    # Lantern post at the bow, the swivel gun, and Wren at the stern with her pole.
    img.rect(66, deck - 20, 2, 19, shade(PAL["world.boards"], 80))
    img.rect(64, deck - 24, 6, 5, LAMP)
    glow(img, 67, deck - 22, 16, 12, LAMP, 110)
    # The lantern's light broken up on the water below it.
    for yy in range(water + 1, water + 14):
        for x in range(62, 73):
            if noise(x // 2, yy, 94) > 140:
                over(img, x, yy, LAMP, max(0, 200 - (yy - water) * 14 - abs(x - 67) * 12))
    img.rect(72, deck - 5, 9, 2, PAL["world.metal"])
    img.rect(70, deck - 4, 3, 4, shade(PAL["world.metal"], 70))
    img.rect(16, deck - 14, 4, 9, PAL["world.wren"])
    img.rect(16, deck - 18, 4, 4, (214, 150, 108))
    line(img, 12, deck - 30, 24, water + 6, shade(PAL["world.boards"], 120))
    return img, (44, 40)


def black_eel():
    img = Image(96, 50)
    water, deck = 34, 27
    wake(img, 12, 72, water, 150, 2)
    hull(img, 8, 66, deck, water, (40, 38, 42), bow_right=True)
    img.rect(8, deck - 1, 60, 1, (110, 100, 92))
    img.rect(8, deck, 60, 1, (70, 64, 60))
    for k, x in enumerate(range(18, 60, 10)):
        line(img, x, deck, x - 6, water + 4, (86, 70, 52))
    # Swivel gun in the bow and three hunched raiders.
    img.rect(64, deck - 5, 10, 2, PAL["world.metal"])
    img.rect(63, deck - 4, 3, 4, shade(PAL["world.metal"], 60))
    for x in (24, 38, 50):
        img.rect(x, deck - 8, 5, 7, (56, 48, 44))
        img.rect(x + 1, deck - 11, 3, 3, (150, 110, 84))
    img.rect(38, deck - 13, 5, 2, (150, 40, 34))
    return img, (40, 30)


def reed_skiff():
    img = Image(92, 50)
    water, deck = 34, 28
    wake(img, 12, 68, water, 150, 3)
    hull(img, 10, 62, deck, water, shade(PAL["world.boards"], 80), bow_right=True)
    # A stack of cut reed, tied in bundles.
    for k in range(70):
        x = 14 + noise(k, 1, 83) % 40
        top = deck - 8 - noise(k, 2, 83) % 8
        line(img, x, deck, x + 3, top, shade(PAL["world.reed"], 80 + noise(k, 3, 83) % 40))
    for x in (22, 38):
        img.rect(x, deck - 6, 2, 6, shade(PAL["world.mud"], 70))
    for x, c in ((56, PAL["world.local"]), (64, shade(PAL["world.local"], 80))):
        img.rect(x, deck - 9, 4, 8, c)
        img.rect(x, deck - 12, 4, 3, (200, 150, 110))
    line(img, 66, deck - 16, 72, water + 5, shade(PAL["world.boards"], 120))
    return img, (38, 30)


def pepperbox_icon():
    img = Image(20, 14)
    metal = PAL["world.metal"]
    img.rect(5, 1, 14, 7, shade(metal, 80))
    for k in range(3):
        img.rect(6, 2 + 2 * k, 13, 1, shade(metal, 120 - k * 15))
    img.rect(18, 1, 2, 7, shade(metal, 55))
    for k in range(4):
        img.set(19, 2 + k * 2 - (1 if k == 3 else 0), (20, 20, 24))
    img.rect(3, 2, 3, 5, shade(metal, 60))
    grip = shade(PAL["world.door"], 110)
    img.poly([(1, 5), (6, 5), (5, 13), (0, 13)], lambda x, y: shade(grip, 80 + (y % 3) * 10))
    img.rect(6, 8, 3, 3, shade(metal, 60))
    img.set(7, 9, (0, 0, 0))
    return img, (10, 7)


def ferry_bell():
    img = Image(20, 44)
    bracket_post(img, 9, 34, 5, 12, 85, 70)
    brass = (200, 160, 80)
    img.poly([(7, 11), (13, 11), (15, 20), (5, 20)], lambda x, y: shade(brass, 120 - (x - 5) * 6))
    img.rect(4, 20, 12, 2, shade(brass, 80))
    img.rect(9, 22, 2, 2, shade(brass, 60))
    return img, (10, 42)


def gull_stone():
    img = Image(40, 72)
    stone = PAL["world.flagstone"]
    img.poly([(8, 68), (6, 30), (12, 12), (22, 8), (30, 14), (34, 36), (32, 68)],
             lambda x, y: shade(stone, 70 + (20 if x < 18 else 0) + noise(x // 2, y // 2, 85) % 14))
    for k in range(30):
        x = 8 + noise(k, 1, 86) % 24
        y = 12 + noise(k, 2, 86) % 40
        for j in range(2 + k % 4):
            img.set(x, y + j, (236, 234, 226))
    img.ellipse(20, 68, 9, 3, shade(PAL["world.mud"], 60))
    for k in range(5):
        img.set(15 + k * 2, 67, (80, 140, 110))
    for gx, gy in ((15, 8), (26, 11)):
        img.ellipse(gx, gy, 3, 2, (240, 240, 236))
        img.rect(gx + 2, gy - 3, 2, 2, (240, 240, 236))
        img.set(gx + 4, gy - 2, (230, 170, 60))
        img.rect(gx - 3, gy, 2, 1, (120, 124, 130))
    return img, (20, 66)


def interface_sprites(s):
    # The screens ask for these by name: the title and the end, both splash cards, the menu's rows.
    for name, make in (("title_art", title_art), ("title_logo", title_logo), ("twk_logo", twk_logo),
                       ("twk_wordmark", twk_wordmark), ("twk_badge", twk_badge), ("engine_mark", engine_mark),
                       ("engine_name", engine_name), ("menu_button", lambda: menu_button(False)),
                       ("menu_button_lit", lambda: menu_button(True))):
        s["ui." + name] = make()
    survey = json.load(open(os.path.join(ROOT, "game-data", "worldmap.json")))
    s["ui.survey"] = survey_paper(survey["width"], survey["height"])
    s["ui.compass"] = compass()
    s["ui.dash"] = dash_strip()
    portraits(s)
    # Our ferry faces right; the boats it meets are drawn facing left (".left"), as the fight shows them.
    s["ship.ferry"] = ferry_ship()
    for name, pair in (("ship.black_eel", black_eel()), ("ship.reed_skiff", reed_skiff())):
        s[name] = pair
        s[name + ".left"] = mirrored(pair)
    s["item.pepperbox"] = pepperbox_icon()
    s["ferry_bell"] = ferry_bell()
    s["gull_stone"] = gull_stone()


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
