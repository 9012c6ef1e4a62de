#!/usr/bin/env python3
"""Draws the INS dial tile's icons (PNG): a small attitude dial, a ring with a
tilted horizon and a centre mark, white for the coloured footers and the
full-view title, black for the not-configured footer.
Run from the repository root: python3 tiles/ins/resources/make_insdial_images.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools"))
import make_icons  # noqa: E402

make_icons.OUT = os.path.join(HERE, "insdial")
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def dial(c, colour):
    c.ring(14, 14, 10.5, 2.2, colour)
    # the horizon, tilted by 15 degrees
    a = math.radians(15)
    dx, dy = math.cos(a) * 9.5, math.sin(a) * 9.5
    c.line(14 - dx, 14 + dy, 14 + dx, 14 - dy, 2.0, colour)
    # the index mark at the top and the centre symbol
    c.polygon([(11.5, 2.5), (16.5, 2.5), (14, 6)], colour)
    c.polygon([(10.5, 18.5), (17.5, 18.5), (14, 15.2)], colour)


make_icons.icon("INSDialFull.png", lambda c: dial(c, WHITE), 48)
make_icons.icon("INSDialMedium.png", lambda c: dial(c, WHITE), 28)
make_icons.icon("INSDialMedium_Black.png", lambda c: dial(c, BLACK), 28)
