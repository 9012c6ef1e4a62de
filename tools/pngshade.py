"""Writes a picture drawn by a shading function as an RGBA PNG file.

shade(x, y) gives the colour (r, g, b, a) at a point of the picture, in pixel
units; every pixel averages samples x samples points of it, weighted by their
alpha, so that edges come out smooth. The resource scripts of the tiles draw
their icons with it; nothing outside the standard library is needed."""
import struct
import zlib


def write_png(path, width, height, shade, samples=4):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = shade((x + (sx + 0.5) / samples), (y + (sy + 0.5) / samples))
                    a = c[3]
                    acc[0] += c[0] * a
                    acc[1] += c[1] * a
                    acc[2] += c[2] * a
                    acc[3] += a
            n = samples * samples
            alpha = acc[3] / n
            if acc[3]:
                pixel = [round(acc[i] / acc[3]) for i in range(3)] + [round(alpha)]
            else:
                pixel = [0, 0, 0, 0]
            rows.extend(pixel)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
