#!/usr/bin/env python3
"""Draws the constellation tile's icons: the grey outline of each system's
sky-plot symbol, the tile's title and footer icons (a small sky plot) and the
round slider handles of the mask editor, with tools/make_icons.py.
Run from the repository root:
python3 tiles/constellation/resources/make_constellation_icons.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools"))
import make_icons  # noqa: E402

make_icons.OUT = os.path.join(HERE, "images")
GREY = (90, 90, 90)
WHITE = (255, 255, 255)


def regular(n):
    pts = []
    for k in range(n):
        a = 3 * math.pi / 2 + k * 2 * math.pi / n
        pts.append((14 + 11 * math.cos(a), 14 + 11 * math.sin(a)))
    return pts


OUTLINES = {
    "GPSDGray.png": lambda c: c.disc(14, 14, 11, GREY),
    "GLONASSDGray.png": lambda c: c.rect(4, 4, 20, 20, GREY),
    "SBASDGray.png": lambda c: c.polygon([(3, 23), (18, 25), (25, 5), (10, 3)], GREY),
    "GALILEODGray.png": lambda c: c.polygon([(14, 2), (26, 14), (14, 26), (2, 14)], GREY),
    "BEIDOUDGray.png": lambda c: c.polygon(regular(5), GREY),
    "QZSSDGray.png": lambda c: c.polygon([(3, 25), (14, 3), (25, 25)], GREY),
    "NAVICDGray.png": lambda c: c.polygon(regular(6), GREY),
    "OthersGray.png": lambda c: c.polygon(regular(7), GREY),
}
for name, draw in OUTLINES.items():
    make_icons.icon(name, draw, 44)


def sky(c):
    c.ring(14, 14, 11, 1.8, WHITE)
    c.ring(14, 14, 5.5, 1.2, WHITE)
    c.line(3, 14, 25, 14, 1.0, WHITE)
    c.line(14, 3, 14, 25, 1.0, WHITE)
    c.disc(19, 9, 2.4, WHITE)
    c.disc(8, 18, 2.4, WHITE)


make_icons.icon("ConstellationFull.png", sky, 48)
make_icons.icon("ConstellationLarge.png", sky, 48)
make_icons.icon("ConstellationMedium.png", sky, 48)
make_icons.icon("ConstellationSmall.png", sky, 30)

HANDLES = {
    "RedSlider.png": (255, 0, 0),
    "BlueSlider.png": (0, 0, 255),
    "YellowSlider.png": (255, 255, 0),
    "GreenSlider.png": (0, 255, 0),
    "QZSSSlider.png": (198, 113, 113),
    "BEIDOUSlider.png": (163, 73, 164),
    "NavicSlider.png": (255, 153, 0),
}
for name, colour in HANDLES.items():
    def handle(c, colour=colour):
        c.disc(14, 14, 12, (60, 60, 60))
        c.disc(14, 14, 10, colour)
    make_icons.icon(name, handle, 20)
