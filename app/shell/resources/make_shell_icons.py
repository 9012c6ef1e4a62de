#!/usr/bin/env python3
"""Draws the icons of the main window and the connection windows (view and
window buttons of the connection title bar, the tab loader, the Add Tile and
Cancel buttons, the About image) with the drawing helpers of tools/make_icons.py.
Run from the repository root: python3 app/shell/resources/make_shell_icons.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools"))
import make_icons  # noqa: E402

make_icons.OUT = os.path.join(HERE, "images")
WHITE = (255, 255, 255)
BLACK = (20, 20, 20)
GREY = (150, 150, 150)
TEAL = make_icons.TEAL


def status(ink):
    def draw(c):
        # Three bars and a pulse line: the receiver's status.
        c.rect(5, 16, 4, 7, ink)
        c.rect(12, 11, 4, 12, ink)
        c.rect(19, 6, 4, 17, ink)
    return draw


def config(ink):
    def draw(c):
        c.rect(4, 15, 20, 8, ink)
        c.disc(8, 19, 1.4, TEAL)
        c.line(14, 15, 14, 9, 1.8, ink)
        c.ring(14, 7, 3, 1.6, ink)
    return draw


def info(ink):
    def draw(c):
        c.ring(14, 14, 10, 2.0, ink)
        c.disc(14, 8.5, 1.6, ink)
        c.line(14, 12, 14, 20, 2.4, ink)
    return draw


def console(ink):
    def draw(c):
        c.polyline([(4, 5), (24, 5), (24, 23), (4, 23), (4, 5)], 2.0, ink)
        c.polyline([(8, 10), (12, 14), (8, 18)], 2.0, ink)
        c.line(14, 19, 20, 19, 2.0, ink)
    return draw


def logging(ink):
    def draw(c):
        c.polyline([(6, 4), (22, 4), (22, 24), (6, 24), (6, 4)], 2.0, ink)
        for y in (10, 15, 20):
            c.line(10, y, 18, y, 1.8, ink)
    return draw


def events(ink):
    def draw(c):
        c.ring(14, 14, 10, 2.0, ink)
        c.polyline([(14, 8), (14, 14), (19, 17)], 2.0, ink)
    return draw


def update(ink):
    def draw(c):
        c.line(14, 4, 14, 18, 2.4, ink)
        c.polyline([(8, 12), (14, 18), (20, 12)], 2.4, ink)
        c.line(6, 23, 22, 23, 2.4, ink)
    return draw


def minimize(c):
    c.line(6, 20, 22, 20, 2.4, WHITE)


def restore(c):
    c.polyline([(10, 6), (22, 6), (22, 18), (18, 18)], 2.0, WHITE)
    c.polyline([(6, 10), (18, 10), (18, 22), (6, 22), (6, 10)], 2.0, WHITE)


def maximize(c):
    c.polyline([(6, 6), (22, 6), (22, 22), (6, 22), (6, 6)], 2.2, WHITE)


def close(c):
    c.line(7, 7, 21, 21, 2.4, WHITE)
    c.line(21, 7, 7, 21, 2.4, WHITE)


def add(c):
    c.ring(14, 14, 10, 2.0, WHITE)
    c.line(14, 8, 14, 20, 2.4, WHITE)
    c.line(8, 14, 20, 14, 2.4, WHITE)


def loader(c):
    # A ring of dots fading round: turned a quarter at each repaint.
    for i in range(8):
        a = i * math.pi / 4
        shade = int(80 + 170 * i / 7)
        c.disc(14 + 9 * math.cos(a), 14 + 9 * math.sin(a), 2.2, (0, shade * 147 // 255, shade * 143 // 255))


def cancel(c):
    c.rect(0, 0, 28, 28, (0, 120, 116))


def about(c):
    c.disc(14, 14, 13, TEAL)
    c.ring(14, 14, 8, 2.2, WHITE)
    c.line(14, 3, 14, 25, 1.6, WHITE)
    c.line(3, 14, 25, 14, 1.6, WHITE)


if __name__ == "__main__":
    for name, draw in {
        "ReceiverStatus_white.png": status(WHITE), "ReceiverStatus_black.png": status(BLACK),
        "ReceiverConfig_white.png": config(WHITE),
        "ReceiverInfo_white.png": info(WHITE), "ReceiverInfo_black.png": info(BLACK),
        "minimize_UX.png": minimize, "restore_UX.png": restore, "maximizewhite_UX.png": maximize,
        "Close_UX.png": close,
        "Console_white.png": console(WHITE), "Console_black.png": console(BLACK),
        "LCW_white.png": logging(WHITE), "LCW_black.png": logging(BLACK),
        "EventHostory_white.png": events(WHITE), "EventHostory_black.png": events(BLACK),
        "Updatewhite.png": update(WHITE), "Updateblack.png": update(BLACK), "add_white.png": add, "loader_new.png": loader, "cancel.png": cancel,
    }.items():
        make_icons.icon(name, draw)
    make_icons.icon("AboutDialog/Orvane/aboutdialog.png", about, 71)
