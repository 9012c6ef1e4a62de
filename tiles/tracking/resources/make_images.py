#!/usr/bin/env python3
"""Draws the channel tracking tiles' pictures (one satellite icon per system
and the scroll arrows) as PNG files under images/ beside this script. Plain
shapes, 4x4 supersampled; run it again after changing a colour or a shape and
commit the images."""
import math
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
import pngshade  # noqa: E402

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")

DARK_GRAY = (90, 90, 90, 255)
LIGHT_GRAY = (190, 190, 190, 255)
WHITE = (255, 255, 255, 255)
TEAL = (0, 147, 143, 255)
CLEAR = (0, 0, 0, 0)
SAMPLES = 4
ICON = 24


def write_png(name, width, height, shade):
    pngshade.write_png(os.path.join(HERE, name), width, height, shade, SAMPLES)


def rotated(x, y, angle):
    c = ICON / 2
    s, k = math.sin(angle), math.cos(angle)
    dx, dy = x - c, y - c
    return c + dx * k + dy * s, c - dx * s + dy * k


def satellite(colour, marks):
    """A satellite seen at 45 degrees: a body, two solar panels, and `marks`
    dots under it that tell the systems apart."""
    def shade(x, y):
        u, v = rotated(x, y, math.pi / 4)
        c = ICON / 2
        if abs(u - c) <= 2.6 and abs(v - c) <= 2.6:
            return colour
        if abs(v - c) <= 2.2 and 4.2 <= abs(u - c) <= 10.5:
            return colour
        if abs(v - c) <= 0.6 and 2.6 <= abs(u - c) <= 4.2:
            return colour
        for i in range(marks):
            mx = ICON - 3 - i * 3.2
            if (x - mx) ** 2 + (y - (ICON - 3)) ** 2 <= 1.2 ** 2:
                return colour
        return CLEAR
    return shade


def ring(colour):
    def shade(x, y):
        r = math.hypot(x - ICON / 2, y - ICON / 2)
        if 7.5 <= r <= 10 or r <= 2.5:
            return colour
        return CLEAR
    return shade


def chevrons(colour, pointing_right):
    def shade(x, y):
        if not pointing_right:
            x = 16 - x
        for tip in (8.0, 13.5):
            # A ">" with its tip at (tip, 8), 1.6 px thick.
            dy = abs(y - 8)
            if dy <= 5.5 and abs((tip - dy) - x) <= 1.6:
                return colour
        return CLEAR
    return shade


def main():
    systems = ["GPSDGray", "GLONASSDGray", "SBASDGray", "GALILEODGray", "BEIDOUDGray", "QZSSDGray"]
    for marks, name in enumerate(systems):
        write_png(name + ".png", ICON, ICON, satellite(DARK_GRAY, marks))
    write_png("naviciconwhite.png", ICON, ICON, satellite(WHITE, 6))
    write_png("OthersGray.png", ICON, ICON, ring(DARK_GRAY))
    write_png("AdvancedStatus/DoubleHeadedArrowRight.png", 16, 16, chevrons(WHITE, True))
    write_png("AdvancedStatus/DoubleHeadedArrowRight_Gray.png", 16, 16, chevrons(LIGHT_GRAY, True))
    write_png("AdvancedStatus/DoubleHeadedArrowLeft.png", 16, 16, chevrons(WHITE, False))
    write_png("AdvancedStatus/DoubleHeadedArrowLeft_Gray.png", 16, 16, chevrons(LIGHT_GRAY, False))


if __name__ == "__main__":
    main()
