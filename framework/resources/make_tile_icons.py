#!/usr/bin/env python3
"""Draws the tile frame's corner icons (resize, close, full view, help and the
receiver-configuration full view) as small PNGs on transparent squares, with
the drawing helpers of tools/make_icons.py.
Run from the repository root: python3 framework/resources/make_tile_icons.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import make_icons  # noqa: E402

make_icons.OUT = os.path.join(HERE, "images")
INK = (235, 235, 235)
DARK = (40, 40, 40)
TEAL = make_icons.TEAL


def backdrop(c):
    c.disc(14, 14, 13, (60, 60, 60))


def large(c):
    backdrop(c)
    c.rect(6, 6, 16, 16, INK)


def medium(c):
    backdrop(c)
    c.rect(6, 6, 16, 16, (120, 120, 120))
    c.rect(6, 12, 10, 10, INK)


def small(c):
    backdrop(c)
    c.rect(6, 6, 16, 16, (120, 120, 120))
    c.rect(6, 16, 6, 6, INK)


def close(c):
    backdrop(c)
    c.line(9, 9, 19, 19, 2.6, INK)
    c.line(19, 9, 9, 19, 2.6, INK)


def fullresize(c):
    backdrop(c)
    c.polyline([(7, 12), (7, 7), (12, 7)], 2.2, INK)
    c.polyline([(16, 7), (21, 7), (21, 12)], 2.2, INK)
    c.polyline([(21, 16), (21, 21), (16, 21)], 2.2, INK)
    c.polyline([(12, 21), (7, 21), (7, 16)], 2.2, INK)


def help_(c):
    backdrop(c)
    c.polyline([(10.5, 11), (11.5, 8.5), (14, 7.5), (16.5, 8.5), (17.5, 11), (14, 14), (14, 17)],
               2.2, INK)
    c.disc(14, 20.5, 1.5, INK)


def receiver_config(c):
    # A receiver box with a gear-like ring: open the configuration.
    c.rect(4, 15, 20, 8, DARK)
    c.disc(8, 19, 1.4, TEAL)
    c.line(14, 15, 14, 9, 1.8, DARK)
    c.ring(14, 7, 3, 1.6, DARK)


if __name__ == "__main__":
    for name, draw in {
        "LargeTile.png": large, "MediumTile.png": medium, "SmallTile.png": small,
        "CloseTile.png": close, "Fullresize.png": fullresize, "help.png": help_,
        "ReceiverConfig_black.png": receiver_config,
    }.items():
        make_icons.icon(name, draw)
