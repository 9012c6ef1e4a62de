#!/usr/bin/env python3
"""Draws the position-mode tile's pictures (a crosshair over a dish for the
title and footers, a tick for active modes) as PNG files beside this script.
Plain shapes, 4x4 supersampled; run it again after changing a colour or a size
and commit the images."""
import math
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
import pngshade  # noqa: E402

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)
SAMPLES = 4


def write_png(name, width, height, shade):
    pngshade.write_png(os.path.join(HERE, name), width, height, shade, SAMPLES)


def crosshair(colour, size):
    c = size / 2.0
    r = size * 0.36

    def shade(x, y):
        d = math.hypot(x - c, y - c)
        w = max(1.0, size / 14.0)
        if abs(d - r) <= w / 2:
            return colour
        if d <= size * 0.1:
            return colour
        if (abs(x - c) <= w / 2 or abs(y - c) <= w / 2) and r * 0.55 <= d <= size * 0.48:
            return colour
        return CLEAR
    return shade


def tick(colour, size):
    w = max(1.5, size / 7.0)
    a = (size * 0.18, size * 0.55)
    b = (size * 0.42, size * 0.78)
    e = (size * 0.85, size * 0.25)

    def near(px, py, p, q):
        vx, vy = q[0] - p[0], q[1] - p[1]
        t = max(0.0, min(1.0, ((px - p[0]) * vx + (py - p[1]) * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - p[0] - t * vx, py - p[1] - t * vy) <= w / 2

    def shade(x, y):
        return colour if near(x, y, a, b) or near(x, y, b, e) else CLEAR
    return shade


if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    for name, size in (("PositionModeFull", 32), ("PositionModeSmall", 15), ("PositionModeMedium", 24)):
        write_png(name + ".png", size, size, crosshair(WHITE, size))
    write_png("PositionModeFullBlack.png", 32, 32, crosshair(BLACK, 32))
    write_png("PositionModeSmall_Black.png", 15, 15, crosshair(BLACK, 15))
    write_png("PositionModeMedium_Black.png", 24, 24, crosshair(BLACK, 24))
    write_png("correct-symbolwhite.png", 20, 20, tick(WHITE, 20))
    write_png("correct-symbolblack.png", 20, 20, tick(BLACK, 20))
