#!/usr/bin/env python3
"""Draws the INS configuration tile's icons (an IMU block with its three
axes) as PNG files beside this script. Plain shapes, 4x4 supersampled; run it
again after changing a colour or a size and commit the images."""
import math
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
import pngshade  # noqa: E402

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
SAMPLES = 4
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


def write_png(name, width, height, shade):
    pngshade.write_png(os.path.join(HERE, name), width, height, shade, SAMPLES)



def imu_icon(size, colour):
    """A rounded square block with a dot and two axis strokes."""
    def shade(x, y):
        u = x / size
        v = y / size
        stroke = 0.07
        # outline of the block
        inside = 0.15 <= u <= 0.85 and 0.15 <= v <= 0.85
        inner = 0.15 + stroke <= u <= 0.85 - stroke and 0.15 + stroke <= v <= 0.85 - stroke
        if inside and not inner:
            return colour
        # centre dot
        if math.hypot(u - 0.5, v - 0.5) < 0.09:
            return colour
        # axes: to the right and upward from the centre
        if 0.5 <= u <= 0.75 and abs(v - 0.5) < stroke / 2:
            return colour
        if 0.25 <= v <= 0.5 and abs(u - 0.5) < stroke / 2:
            return colour
        return CLEAR
    return shade


def main():
    os.makedirs(HERE, exist_ok=True)
    write_png("fusorconfigfullviewblack.png", 32, 32, imu_icon(32, BLACK))
    write_png("fusorconfigfullview.png", 32, 32, imu_icon(32, WHITE))
    write_png("fusorconfiglargeview.png", 48, 48, imu_icon(48, WHITE))
    write_png("Fusor_icon_v2Large.png", 48, 48, imu_icon(48, BLACK))


if __name__ == "__main__":
    main()
