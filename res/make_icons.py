#!/usr/bin/env python3
"""Draws the tool's two icon files: a clock face standing over a small network box.

The generated files are committed, so the build itself needs no Python; run this again only to change the
picture. Standard library only. The output is deterministic: the same script writes the same bytes.
"""

import math
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent

BOX = (52, 73, 94)
PORT = (23, 32, 42)
LED_GREEN = (46, 204, 113)
LED_AMBER = (243, 156, 18)
RIM = (41, 128, 185)
FACE = (250, 250, 250)
INK = (44, 62, 80)
CENTRE = (192, 57, 43)


def _rounded_box(u, v, left, top, right, bottom, radius):
    cx = min(max(u, left + radius), right - radius)
    cy = min(max(v, top + radius), bottom - radius)
    return (u - cx) ** 2 + (v - cy) ** 2 <= radius * radius


def _capsule(u, v, x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((u - x0) * dx + (v - y0) * dy) / (dx * dx + dy * dy)))
    px, py = x0 + t * dx - u, y0 + t * dy - v
    return px * px + py * py <= (width / 2) ** 2


def _hand(angle_degrees, length, width):
    # Clock angles: 0 at twelve, clockwise; y grows downwards.
    a = math.radians(angle_degrees)
    return (CX, CY, CX + length * math.sin(a), CY - length * math.cos(a), width)


CX, CY = 0.5, 0.40
TICKS = [
    (CX + 0.235 * math.sin(math.radians(30 * i)), CY - 0.235 * math.cos(math.radians(30 * i)),
     CX + 0.285 * math.sin(math.radians(30 * i)), CY - 0.285 * math.cos(math.radians(30 * i)),
     0.045 if i % 3 == 0 else 0.025)
    for i in range(12)
]
HOUR_HAND = _hand(-60, 0.15, 0.055)   # ten o'clock
MINUTE_HAND = _hand(60, 0.22, 0.035)  # ten past


def _colour_at(u, v):
    """The topmost shape's colour at (u, v) in the unit square, or None where nothing is drawn."""
    d2 = (u - CX) ** 2 + (v - CY) ** 2
    if d2 <= 0.03 ** 2:
        return CENTRE
    if d2 <= 0.30 ** 2:
        if _capsule(u, v, *MINUTE_HAND) or _capsule(u, v, *HOUR_HAND):
            return INK
        if d2 >= 0.23 ** 2 and any(_capsule(u, v, *tick) for tick in TICKS):
            return INK
        return FACE
    if d2 <= 0.36 ** 2:
        return RIM
    if not _rounded_box(u, v, 0.05, 0.60, 0.95, 0.92, 0.07):
        return None
    if 0.77 <= v <= 0.85:
        for i in range(4):
            left = 0.14 + i * 0.12
            if left <= u <= left + 0.09:
                return PORT
    if (u - 0.72) ** 2 + (v - 0.81) ** 2 <= 0.035 ** 2:
        return LED_AMBER
    if (u - 0.83) ** 2 + (v - 0.81) ** 2 <= 0.035 ** 2:
        return LED_GREEN
    return BOX


def render(size):
    """Rows of (r, g, b, a) tuples, top row first, anti-aliased by supersampling."""
    n = 3 if size > 100 else 5
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            r = g = b = count = 0
            for sy in range(n):
                for sx in range(n):
                    c = _colour_at((x + (sx + 0.5) / n) / size, (y + (sy + 0.5) / n) / size)
                    if c is not None:
                        r, g, b, count = r + c[0], g + c[1], b + c[2], count + 1
            if count:
                row.append((round(r / count), round(g / count), round(b / count), round(255 * count / (n * n))))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def palette_of(images):
    """A 256-entry palette for the given images: black first (for transparent pixels), then the most frequent
    colours at 5 bits per channel."""
    counts = {}
    for rows in images:
        for row in rows:
            for r, g, b, a in row:
                if a >= 128:
                    key = (r >> 3, g >> 3, b >> 3)
                    counts[key] = counts.get(key, 0) + 1
    popular = sorted(counts, key=lambda k: (-counts[k], k))[:255]
    palette = [(0, 0, 0)] + [(r << 3 | r >> 2, g << 3 | g >> 2, b << 3 | b >> 2) for r, g, b in popular]
    return palette + [(0, 0, 0)] * (256 - len(palette))


def indexed(rows, palette):
    """Palette indices, 0 where transparent, nearest colour elsewhere."""
    cache = {}

    def nearest(c):
        if c not in cache:
            cache[c] = min(range(1, 256), key=lambda i: sum((p - q) ** 2 for p, q in zip(palette[i], c)))
        return cache[c]

    return [[nearest((r, g, b)) if a >= 128 else 0 for r, g, b, a in row] for row in rows]


def _and_mask(rows):
    size = len(rows)
    stride = (size + 31) // 32 * 4
    out = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                line[x // 8] |= 0x80 >> (x % 8)
        out += line
    return bytes(out)


def dib_8bpp(rows, palette):
    size = len(rows)
    stride = (size + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(indexed(rows, palette)):
        pixels += bytes(row) + bytes(stride - size)
    mask = _and_mask(rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 8, 0, len(pixels) + len(mask), 0, 0, 256, 0)
    colours = b''.join(struct.pack('BBBB', b, g, r, 0) for r, g, b in palette)
    return header + colours + bytes(pixels) + mask


def dib_32bpp(rows):
    size = len(rows)
    pixels = b''.join(struct.pack('BBBB', b, g, r, a) for row in reversed(rows) for r, g, b, a in row)
    mask = _and_mask(rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask


def _png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))


def png(rows, palette=None):
    """RGBA, or with a palette 8-bit indexed with index 0 transparent."""
    size = len(rows)
    if palette is None:
        raw = b''.join(b'\0' + bytes(c for pixel in row for c in pixel) for row in rows)
        header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
        extra = b''
    else:
        raw = b''.join(b'\0' + bytes(row) for row in indexed(rows, palette))
        header = struct.pack('>IIBBBBB', size, size, 8, 3, 0, 0, 0)
        extra = (_png_chunk(b'PLTE', b''.join(bytes(c) for c in palette)) +
                 _png_chunk(b'tRNS', b'\0' + b'\xff' * 255))
    return (b'\x89PNG\r\n\x1a\n' + _png_chunk(b'IHDR', header) + extra +
            _png_chunk(b'IDAT', zlib.compress(raw, 9)) + _png_chunk(b'IEND', b''))


def write_ico(path, images):
    """images: (size, bits per pixel, encoded image) in directory order."""
    offset = 6 + 16 * len(images)
    directory = struct.pack('<HHH', 0, 1, len(images))
    for size, bits, data in images:
        edge = 0 if size == 256 else size
        directory += struct.pack('<BBBBHHII', edge, edge, 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    path.write_bytes(directory + b''.join(data for _, _, data in images))


def main():
    pictures = {size: render(size) for size in (16, 32, 48, 64, 72, 256)}

    # Big enough for the dialog's caption, task bar and About box from one image.
    palette = palette_of([pictures[72]])
    write_ico(HERE / 'dravik_orsany.ico', [(72, 8, dib_8bpp(pictures[72], palette))])

    # The usual set of sizes, palettised for old displays and with alpha for new ones; the 256 pixel
    # images are PNG compressed, as Windows expects for that size.
    palette = palette_of([pictures[s] for s in (16, 32, 48, 256)])
    write_ico(HERE / 'dravik_orsany_large.ico', [
        (16, 8, dib_8bpp(pictures[16], palette)),
        (32, 8, dib_8bpp(pictures[32], palette)),
        (48, 8, dib_8bpp(pictures[48], palette)),
        (256, 8, png(pictures[256], palette)),
        (16, 32, dib_32bpp(pictures[16])),
        (32, 32, dib_32bpp(pictures[32])),
        (48, 32, dib_32bpp(pictures[48])),
        (64, 32, dib_32bpp(pictures[64])),
        (256, 32, png(pictures[256])),
    ])


if __name__ == '__main__':
    main()
