#!/usr/bin/env python3
"""Draws the logging panel's and playback bar's pictures (play, pause, step
forward and back, favourites star, reload arrow, the turning loader) as PNG and
GIF files beside this script. Plain shapes, 4x4 supersampled; run it again
after changing a colour or a size and commit the images."""
import math
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")

TEAL = (0, 147, 143, 255)
LIGHT_GRAY = (200, 200, 200, 255)
YELLOW = (241, 195, 50, 255)
CLEAR = (0, 0, 0, 0)
SAMPLES = 4


def render(width, height, shade):
    """RGBA rows of the supersampled shape."""
    pixels = []
    for y in range(height):
        row = []
        for x in range(width):
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    for i in range(3):
                        acc[i] += c[i] * c[3]
                    acc[3] += c[3]
            if acc[3]:
                row.append(tuple(round(acc[i] / acc[3]) for i in range(3)) + (round(acc[3] / SAMPLES ** 2),))
            else:
                row.append(CLEAR)
        pixels.append(row)
    return pixels


def write_png(name, width, height, shade):
    rows = bytearray()
    for row in render(width, height, shade):
        rows.append(0)
        for pixel in row:
            rows.extend(pixel)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)


def inside_polygon(x, y, points):
    inside = False
    n = len(points)
    for i in range(n):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            inside = not inside
    return inside


def polygons(shapes, colour):
    def shade(x, y):
        return colour if any(inside_polygon(x, y, p) for p in shapes) else CLEAR
    return shade


def rectangles(rects, colour):
    def shade(x, y):
        return colour if any(l <= x <= r and t <= y <= b for l, t, r, b in rects) else CLEAR
    return shade


def play_disc(symbol):
    """A teal disc with a white symbol (a list of polygons)."""
    def shade(x, y):
        cx, cy, r = 33.5, 43.5, 30
        if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
            return CLEAR
        return (255, 255, 255, 255) if any(inside_polygon(x, y, p) for p in symbol) else TEAL
    return shade


def star(cx, cy, outer, inner):
    points = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def reload_arrow(size, colour):
    """Three quarters of a ring with an arrow head at its open end."""
    c = size / 2
    outer, inner = size * 0.42, size * 0.28
    head = [(c + 0.35 * size, c - 0.02 * size), (c + 0.5 * size, c - 0.02 * size), (c + 0.425 * size, c + 0.12 * size)]

    def shade(x, y):
        d = math.hypot(x - c, y - c)
        angle = math.degrees(math.atan2(y - c, x - c)) % 360
        if inner <= d <= outer and not (0 <= angle < 80):
            return colour
        return colour if inside_polygon(x, y, head) else CLEAR
    return shade


# GIF89a writer: a 128-colour palette, 7-bit minimum code size; a clear code
# every 120 pixels keeps every code 8 bits wide, so no LZW table is needed.
def write_gif(name, size, frames, delay_cs):
    palette = [(255, 255, 255)] + [(0, 0, 0)] * 127
    levels = []
    for frame in frames:
        for row in frame:
            for pixel in row:
                if pixel not in levels:
                    levels.append(pixel)
    if len(levels) > 126:
        raise ValueError("too many colours")
    for i, level in enumerate(levels):
        r, g, b, a = level
        k = a / 255.0
        palette[i + 1] = (round(r * k + 255 * (1 - k)), round(g * k + 255 * (1 - k)), round(b * k + 255 * (1 - k)))
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", size, size, 0xF6, 0, 0)   # global table of 128 entries
    for r, g, b in palette:
        out += bytes((r, g, b))
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"   # loop for ever
    for frame in frames:
        out += b"\x21\xF9\x04\x09" + struct.pack("<H", delay_cs) + b"\x00\x00"
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, size, size, 0)
        codes = bytearray()
        indices = [levels.index(p) + 1 for row in frame for p in row]
        for start in range(0, len(indices), 120):
            codes.append(128)   # clear
            codes.extend(indices[start:start + 120])
        codes.append(129)       # end
        out.append(7)
        for start in range(0, len(codes), 255):
            block = codes[start:start + 255]
            out.append(len(block))
            out += block
        out.append(0)
    out += b"\x3B"
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(out)


def loader_frame(size, step, steps):
    """Eight dots on a circle; the lit one moves on by one each frame."""
    c = size / 2

    def shade(x, y):
        for i in range(8):
            angle = 2 * math.pi * i / 8
            dx, dy = c + 0.34 * size * math.cos(angle), c + 0.34 * size * math.sin(angle)
            if (x - dx) ** 2 + (y - dy) ** 2 <= (0.09 * size) ** 2:
                age = (step - i) % steps
                return TEAL if age == 0 else (0, 147, 143, 255) if age == 1 else LIGHT_GRAY
        return CLEAR
    return shade


def quantised(frame):
    """Alpha reduced to on/off so the GIF palette stays small."""
    return [[p if p[3] >= 128 else CLEAR for p in row] for row in frame]


def main():
    os.makedirs(HERE, exist_ok=True)
    write_png("play.png", 67, 87, play_disc([[(24, 27), (24, 60), (50, 43.5)]]))
    write_png("pause.png", 67, 87, play_disc([[(21, 29), (30, 29), (30, 58), (21, 58)],
                                              [(37, 29), (46, 29), (46, 58), (37, 58)]]))
    write_png("forward.png", 28, 40, polygons([[(4, 10), (14, 20), (4, 30)], [(14, 10), (24, 20), (14, 30)]], TEAL))
    write_png("rewind.png", 28, 40, polygons([[(24, 10), (14, 20), (24, 30)], [(14, 10), (4, 20), (14, 30)]], TEAL))
    write_png("favourites.png", 30, 30, polygons([star(15, 15.5, 13, 5.5)], YELLOW))
    write_png("reload_profile.png", 24, 24, reload_arrow(24, TEAL))
    size = 48
    steps = 8
    write_gif("loader.gif", size, [quantised(render(size, size, loader_frame(size, s, steps))) for s in range(steps)],
              10)


if __name__ == "__main__":
    main()
