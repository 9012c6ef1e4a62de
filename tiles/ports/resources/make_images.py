#!/usr/bin/env python3
"""Draws the port tables' editor pictures (frames, arrows, check boxes, page
dots) as PNG files beside this script. Plain shapes, 4x4 supersampled; run it
again after changing a colour or a size and commit the images."""
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
import pngshade  # noqa: E402

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")

TEAL = (0, 147, 143, 255)
GRAY = (150, 150, 150, 255)
LIGHT_GRAY = (200, 200, 200, 255)
DARK = (70, 70, 70, 255)
BLUE = (42, 122, 196, 255)
YELLOW = (241, 195, 50, 255)
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)
SAMPLES = 4


def write_png(name, width, height, shade):
    pngshade.write_png(os.path.join(HERE, name), width, height, shade, SAMPLES)


def frame(border_colour, thickness):
    def shade(x, y):
        if x < thickness or y < thickness or x > 97 - thickness or y > 21 - thickness:
            return border_colour
        return WHITE
    return shade


def triangle(points, colour):
    (ax, ay), (bx, by), (cx, cy) = points

    def side(px, py, x1, y1, x2, y2):
        return (px - x2) * (y1 - y2) - (x1 - x2) * (py - y2)

    def shade(x, y):
        d1 = side(x, y, ax, ay, bx, by)
        d2 = side(x, y, bx, by, cx, cy)
        d3 = side(x, y, cx, cy, ax, ay)
        negative = d1 < 0 or d2 < 0 or d3 < 0
        positive = d1 > 0 or d2 > 0 or d3 > 0
        return CLEAR if (negative and positive) else colour
    return shade


def disc(colour, size, radius):
    def shade(x, y):
        c = size / 2
        return colour if (x - c) ** 2 + (y - c) ** 2 <= radius ** 2 else CLEAR
    return shade


def check_box(ticked):
    def on_tick(x, y):
        # Two strokes of a tick mark, 3 pixels wide.
        def near(x1, y1, x2, y2):
            dx, dy = x2 - x1, y2 - y1
            t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
            px, py = x1 + t * dx, y1 + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= 1.8 ** 2
        return near(6, 13, 10.5, 18) or near(10.5, 18, 19, 7)

    def shade(x, y):
        if x < 2 or y < 2 or x > 23 or y > 23:
            return TEAL if ticked else GRAY
        if ticked:
            return WHITE if on_tick(x, y) else TEAL
        return WHITE
    return shade


def port_icon(colour):
    # A serial connector: a trapezoid outline with two rows of pins, 48 x 48.
    def shade(x, y):
        inset = (y - 12) * 0.18
        inside = 12 <= y <= 36 and 4 + inset <= x <= 44 - inset
        inner = 15 <= y <= 33 and 7.5 + inset <= x <= 40.5 - inset
        if inside and not inner:
            return colour
        for row, count in ((20, 5), (28, 4)):
            start = 24 - (count - 1) * 3.5
            for i in range(count):
                if (x - (start + i * 7)) ** 2 + (y - row) ** 2 <= 2.2 ** 2:
                    return colour
        return CLEAR
    return shade


def solid(colour):
    return lambda x, y: colour


def main():
    os.makedirs(HERE, exist_ok=True)
    write_png("frame.png", 97, 21, frame(GRAY, 2))
    write_png("blue_frame.png", 97, 21, frame(BLUE, 3))
    write_png("yellow_frame.png", 97, 21, frame(YELLOW, 4))
    write_png("down_arrow.png", 12, 8, triangle([(1, 1), (11, 1), (6, 7)], DARK))
    write_png("down_arrow_disable.png", 12, 8, triangle([(1, 1), (11, 1), (6, 7)], LIGHT_GRAY))
    write_png("checkbox_unchecked.png", 25, 25, check_box(False))
    write_png("checkbox_checked.png", 25, 25, check_box(True))
    write_png("previous.png", 20, 30, triangle([(15, 5), (15, 25), (4, 15)], TEAL))
    write_png("previous_disabled.png", 20, 30, triangle([(15, 5), (15, 25), (4, 15)], LIGHT_GRAY))
    write_png("next.png", 20, 30, triangle([(5, 5), (5, 25), (16, 15)], TEAL))
    write_png("next_disabled.png", 20, 30, triangle([(5, 5), (5, 25), (16, 15)], LIGHT_GRAY))
    write_png("navButton.png", 200, 200, disc(LIGHT_GRAY, 200, 60))
    write_png("bluedot.png", 200, 200, disc(BLUE, 200, 60))
    write_png("portconfig.png", 48, 48, port_icon(WHITE))
    write_png("buttton_gray.png", 146, 35, solid(GRAY))
    write_png("button_gray_disable.png", 146, 35, solid(LIGHT_GRAY))
    write_png("submit_disable.png", 146, 35, solid((159, 207, 205, 255)))


if __name__ == "__main__":
    main()
