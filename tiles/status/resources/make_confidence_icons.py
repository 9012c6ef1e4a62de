#!/usr/bin/env python3
"""Draws the position confidence tile's icons: three rising bars, white on the
teal and red tiles, black on the amber tile, with the drawing helpers of
tools/make_icons.py.
Run from the repository root: python3 tiles/status/resources/make_confidence_icons.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools"))
import make_icons  # noqa: E402

make_icons.OUT = os.path.join(HERE, "images")
WHITE = (255, 255, 255)
BLACK = (20, 20, 20)


def bars(colour):
    def draw(c):
        c.rect(4, 16, 5, 8, colour)
        c.rect(11.5, 10, 5, 14, colour)
        c.rect(19, 4, 5, 20, colour)
        c.line(2, 25.5, 26, 25.5, 1.6, colour)
    return draw


make_icons.icon("PositionConfidenceSmall.png", bars(WHITE), 30)
make_icons.icon("PositionConfidenceSmall_Black.png", bars(BLACK), 30)
make_icons.icon("PositionConfidenceMedium.png", bars(WHITE), 48)
make_icons.icon("PositionConfidenceLarge_Black.png", bars(BLACK), 48)
make_icons.icon("PositionConfidenceFull.png", bars(WHITE), 48)
