#!/usr/bin/env python3
"""Draws the position tile's pictures: the tile icons (PNG) and the six
satellite-system icons of the full and extra-large views (ICO, one 32-bit
image each), with the drawing helpers of tools/make_icons.py.
Run from the repository root: python3 tiles/status/resources/make_position_images.py
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools"))
import make_icons  # noqa: E402

OUT = os.path.join(HERE, "position")
make_icons.OUT = OUT
WHITE = (255, 255, 255)
TEAL = make_icons.TEAL
DARK = (50, 50, 50)


def pin(c, colour):
    """A map pin with a hole: the position symbol."""
    c.disc(14, 11, 8, colour)
    c.polygon([(7.2, 14.5), (20.8, 14.5), (14, 25.5)], colour)
    c.disc(14, 11, 3.2, (0, 0, 0))


def pin_clear(c, colour):
    c.disc(14, 11, 8, colour)
    c.polygon([(7.2, 14.5), (20.8, 14.5), (14, 25.5)], colour)


def write_ico(name, canvas):
    """One 32-bit BGRA bitmap entry with an all-clear AND mask."""
    w, h = canvas.w, canvas.h
    pixels = bytearray()
    for row in reversed(canvas.px):  # bitmaps run bottom-up
        for r, g, b, a in row:
            pixels += bytes((int(b + 0.5), int(g + 0.5), int(r + 0.5), int(a * 255 + 0.5)))
    mask_row = ((w + 31) // 32) * 4
    mask = bytes(mask_row * h)
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = info + bytes(pixels) + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w, h, 0, 0, 1, 32, len(image), 6 + 16)
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(header + entry + image)


def satellite(colour, mark):
    """A small satellite (body and two panels) on a coloured disc, with the
    system's mark."""
    def draw(c):
        c.disc(14, 14, 13, colour)
        c.rect(11, 11, 6, 6, WHITE)
        c.rect(3.5, 12.5, 6, 3, WHITE)
        c.rect(18.5, 12.5, 6, 3, WHITE)
        mark(c)
    return draw


def ring_mark(c):
    c.ring(14, 14, 10.5, 1.4, WHITE)


def star_mark(c):
    c.polygon([(14, 3), (15.5, 7), (12.5, 7)], WHITE)


def dot_mark(c):
    c.disc(14, 22.5, 2, WHITE)


def bar_mark(c):
    c.rect(10, 21, 8, 2, WHITE)


def cross_mark(c):
    c.line(14, 3.5, 14, 8.5, 1.6, WHITE)
    c.line(14, 19.5, 14, 24.5, 1.6, WHITE)


def wave_mark(c):
    c.polyline([(8, 22), (11, 20), (14, 22), (17, 20), (20, 22)], 1.4, WHITE)


os.makedirs(OUT, exist_ok=True)
make_icons.icon("PositionSmall.png", lambda c: pin_clear(c, WHITE), 15)
make_icons.icon("PositionMedium.png", lambda c: pin_clear(c, WHITE), 24)
make_icons.icon("PositionFull.png", lambda c: pin_clear(c, WHITE), 24)

SYSTEMS = [
    ("gps.ico", (40, 110, 200), ring_mark),
    ("glonass.ico", (200, 60, 60), star_mark),
    ("galileo.ico", (60, 70, 170), dot_mark),
    ("qzss.ico", (230, 140, 30), bar_mark),
    ("beidou.ico", (190, 40, 120), cross_mark),
    ("navic.ico", (40, 150, 80), wave_mark),
]
for name, colour, mark in SYSTEMS:
    canvas = make_icons.Canvas(20, 20)
    satellite(colour, mark)(canvas)
    write_ico(name, canvas)
