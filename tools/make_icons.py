#!/usr/bin/env python3
"""Draws the application's small PNG icons (title-bar buttons, arrows, size
grip, search glass, logo) from simple geometric shapes.

The icons are our own: each is a few strokes on a transparent square, drawn
with 4x4 supersampling and written as RGBA PNG with only the standard library.
Run from the repository root: python3 tools/make_icons.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "app", "widgets", "resources", "images")
SS = 4  # supersampling per axis
INK = (64, 64, 64)
TEAL = (0, 147, 143)
RED = (200, 40, 40)
WHITE = (255, 255, 255)


def seg_dist(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length2))
    cx, cy = x0 + t * dx, y0 + t * dy
    return math.hypot(px - cx, py - cy)


def inside_polygon(px, py, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


class Canvas:
    def __init__(self, w, h, unit=28.0):
        self.w, self.h = w, h
        self.scale = w / unit  # shapes are given on a 28-unit square (or the logo's own units)
        self.px = [[(0.0, 0.0, 0.0, 0.0) for _ in range(w)] for _ in range(h)]

    def _paint(self, test, colour, bbox):
        r, g, b = colour
        x0, y0, x1, y1 = bbox
        s = self.scale
        for y in range(max(0, int(y0 * s) - 1), min(self.h, int(y1 * s) + 2)):
            for x in range(max(0, int(x0 * s) - 1), min(self.w, int(x1 * s) + 2)):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        ux = (x + (sx + 0.5) / SS) / s
                        uy = (y + (sy + 0.5) / SS) / s
                        if test(ux, uy):
                            hits += 1
                if hits:
                    a = hits / (SS * SS)
                    pr, pg, pb, pa = self.px[y][x]
                    na = a + pa * (1 - a)
                    mix = lambda c, pc: (c * a + pc * pa * (1 - a)) / na
                    self.px[y][x] = (mix(r, pr), mix(g, pg), mix(b, pb), na)

    def line(self, x0, y0, x1, y1, width=2.4, colour=INK):
        h = width / 2
        self._paint(lambda x, y: seg_dist(x, y, x0, y0, x1, y1) <= h, colour,
                    (min(x0, x1) - h, min(y0, y1) - h, max(x0, x1) + h, max(y0, y1) + h))

    def polyline(self, pts, width=2.4, colour=INK):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], width, colour)

    def ring(self, cx, cy, r, width=2.4, colour=INK):
        h = width / 2
        self._paint(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= h, colour,
                    (cx - r - h, cy - r - h, cx + r + h, cy + r + h))

    def disc(self, cx, cy, r, colour=INK):
        self._paint(lambda x, y: math.hypot(x - cx, y - cy) <= r, colour, (cx - r, cy - r, cx + r, cy + r))

    def rect(self, x, y, w, h, colour=INK):
        self._paint(lambda px, py: x <= px <= x + w and y <= py <= y + h, colour, (x, y, x + w, y + h))

    def polygon(self, pts, colour=INK):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self._paint(lambda x, y: inside_polygon(x, y, pts), colour, (min(xs), min(ys), max(xs), max(ys)))

    def save(self, name):
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for r, g, b, a in row:
                raw += bytes((int(r + 0.5), int(g + 0.5), int(b + 0.5), int(a * 255 + 0.5)))

        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        path = os.path.join(OUT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png)


def icon(name, draw, size=28):
    c = Canvas(size, size)
    draw(c)
    c.save(name)


def home(c):
    c.polyline([(4, 14), (14, 5), (24, 14)])
    c.polyline([(7, 12), (7, 23), (21, 23), (21, 12)])
    c.rect(12, 16, 4, 7)


def settings(c):
    for k in range(8):
        a = k * math.pi / 4
        c.line(14 + 6 * math.cos(a), 14 + 6 * math.sin(a), 14 + 10 * math.cos(a), 14 + 10 * math.sin(a), 3.2)
    c.ring(14, 14, 6.5, 3.0)


def hamburger(c):
    for y in (8, 14, 20):
        c.line(6, y, 22, y)


def filter_(c):
    c.polygon([(5, 6), (23, 6), (16, 15), (16, 23), (12, 21), (12, 15)])


def import_(c):
    c.line(14, 4, 14, 17)
    c.polyline([(9, 12), (14, 17), (19, 12)])
    c.polyline([(5, 17), (5, 23), (23, 23), (23, 17)])


def export(c):
    c.line(14, 17, 14, 4)
    c.polyline([(9, 9), (14, 4), (19, 9)])
    c.polyline([(5, 17), (5, 23), (23, 23), (23, 17)])


def record(c):
    c.ring(14, 14, 9, 2.0)
    c.disc(14, 14, 5.5, RED)


def clear(c):
    c.line(19, 5, 12, 15, 2.4)
    c.polygon([(8, 14), (16, 18), (12, 24), (5, 21)])


def sort(c):
    c.line(9, 5, 9, 23)
    c.polyline([(5, 9), (9, 5), (13, 9)])
    c.line(19, 5, 19, 23)
    c.polyline([(15, 19), (19, 23), (23, 19)])


def delete(c):
    c.line(5, 8, 23, 8)
    c.line(11, 5, 17, 5)
    c.polyline([(8, 8), (9, 23), (19, 23), (20, 8)])
    c.line(12, 12, 12, 20, 1.6)
    c.line(16, 12, 16, 20, 1.6)


def help_(c):
    c.ring(14, 14, 10, 2.0)
    c.polyline([(10.5, 11), (11.5, 8.5), (14, 7.5), (16.5, 8.5), (17.5, 11), (14, 14), (14, 17)], 2.2)
    c.disc(14, 20.5, 1.5)


def minimize(c):
    c.line(6, 20, 22, 20)


def restore(c):
    c.polyline([(10, 6), (22, 6), (22, 18), (18, 18)], 2.0)
    c.polyline([(6, 10), (18, 10), (18, 22), (6, 22), (6, 10)], 2.0)


def close(c):
    c.line(7, 7, 21, 21)
    c.line(21, 7, 7, 21)


def arrows_down(c):
    c.polyline([(7, 7), (14, 13), (21, 7)])
    c.polyline([(7, 15), (14, 21), (21, 15)])


def arrows_up(c):
    c.polyline([(7, 13), (14, 7), (21, 13)])
    c.polyline([(7, 21), (14, 15), (21, 21)])


def sizegrip(c):
    for k in (8, 14, 20):
        c.line(k, 25, 25, k, 1.6)


def search(c):
    c.ring(12, 12, 7, 2.4)
    c.line(17, 17, 24, 24, 3.0)


def logo():
    c = Canvas(300, 60, unit=300.0)
    c.disc(30, 30, 24, TEAL)
    c.ring(30, 30, 14, 5, WHITE)
    c.line(30, 30, 48, 12, 5, WHITE)
    for k in range(5):
        x = 70 + k * 46
        c.rect(x, 22, 38, 16, TEAL if k % 2 == 0 else INK)
    c.save("Logo/Orvane/logo.png")


if __name__ == "__main__":
    table = {
        "home.png": home, "settings.png": settings, "hamburger.png": hamburger,
        "filter.png": filter_, "import.png": import_, "start-recording.png": record,
        "export.png": export, "clear.png": clear, "sort.png": sort, "delete.png": delete,
        "help.png": help_, "minimize.png": minimize, "restore.png": restore, "close.png": close,
        "DoubleArrow_Down.png": arrows_down, "DoubleArrow_Up.png": arrows_up,
        "sizegrip.png": sizegrip, "search.png": search,
    }
    for name, draw in table.items():
        icon(name, draw)
    logo()
