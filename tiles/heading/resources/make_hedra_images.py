#!/usr/bin/env python3
"""Draws the heading tiles' icons (PNG): two antennas joined by a baseline
with a heading arrow, white for coloured footers and title bars, black for
the not-configured look.
Run from the repository root: python3 tiles/heading/resources/make_hedra_images.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools"))
import make_icons  # noqa: E402

make_icons.OUT = os.path.join(HERE, "hedra")


def hedra(c, colour):
    c.disc(6, 20, 3.2, colour)
    c.disc(22, 20, 3.2, colour)
    c.line(6, 20, 22, 20, 2.0, colour)
    c.line(14, 20, 14, 7, 2.2, colour)
    c.polygon([(9.5, 9), (18.5, 9), (14, 3)], colour)


make_icons.icon("Hedra.png", lambda c: hedra(c, (255, 255, 255)), 28)
make_icons.icon("HedraBlack.png", lambda c: hedra(c, (0, 0, 0)), 28)
