#!/usr/bin/python3
"""Draws Quorvel's icons and writes them as PNG files next to this script.

The program icon is a certificate card with a gold won coin (Quorvel shows the
fee-payment guide for a certificate); the document icon is a sealed page.
16 and 32 pixel images are 16-colour palette PNGs, as the window class icon
of the original program was; 48 to 256 pixel images are anti-aliased RGBA
PNGs for the desktop. Only the standard library is used, and the output is
byte for byte the same on every run.

Usage: draw_icons.py [output directory]
"""

import math
import os
import struct
import sys
import zlib

# The shared 16-colour palette; index 0 is transparent.
PALETTE = [
    (0, 0, 0),  # transparent
    (31, 45, 77),  # navy outline
    (255, 255, 255),  # paper
    (247, 242, 228),  # card
    (47, 109, 181),  # blue header
    (143, 181, 227),  # light blue
    (150, 160, 178),  # text line
    (242, 183, 5),  # gold
    (166, 115, 0),  # dark gold
    (255, 226, 122),  # light gold
    (200, 55, 45),  # seal red
    (140, 30, 25),  # dark red
    (214, 220, 232),  # folded corner
]
TRANSPARENT, NAVY, PAPER, CARD, BLUE, LIGHT_BLUE, LINE = range(7)
GOLD, DARK_GOLD, LIGHT_GOLD, RED, DARK_RED, FOLD = range(7, 13)

PALETTE_SIZES = (16, 32)
PROGRAM_SIZES = (16, 32, 48, 64, 128, 256)
DOCUMENT_SIZES = (16, 32)
SUPERSAMPLING = 4


# Signed distance functions: negative inside, in icon units (0..1).
def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    return sdf


def rect(x0, y0, x1, y1):
    return rounded_rect(x0, y0, x1, y1, 0.0)


def circle(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def polyline(points, width):
    pairs = list(zip(points, points[1:]))
    return lambda x, y: min(segment_distance(x, y, *a, *b) for a, b in pairs) - width / 2


def polygon(points):
    edges = list(zip(points, points[1:] + points[:1]))

    def sdf(x, y):
        distance = min(segment_distance(x, y, *a, *b) for a, b in edges)
        inside = False
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -distance if inside else distance

    return sdf


def union(*sdfs):
    return lambda x, y: min(f(x, y) for f in sdfs)


def intersection(*sdfs):
    return lambda x, y: max(f(x, y) for f in sdfs)


def inset(sdf, amount):
    return lambda x, y: sdf(x, y) + amount


def outlined(sdf, fill, outline, stroke):
    """Layers for a shape with an outline drawn inside its edge."""
    return [(sdf, outline), (inset(sdf, stroke), fill)]


def won_sign(cx, cy, r, width, bar_ys):
    """The won sign: a W with bars across it at the given heights."""
    w = polyline([(cx - 0.52 * r, cy - 0.5 * r), (cx - 0.26 * r, cy + 0.5 * r),
                  (cx, cy - 0.2 * r), (cx + 0.26 * r, cy + 0.5 * r),
                  (cx + 0.52 * r, cy - 0.5 * r)], width)
    bars = [polyline([(cx - 0.66 * r, y), (cx + 0.66 * r, y)], width * 0.8) for y in bar_ys]
    return union(w, *bars)


def stroke_width(size):
    return max(1, round(size / 32)) / size


def card_layers(size):
    """A certificate card with a blue header and lines of text."""
    s = stroke_width(size)
    line = max(1 / size, 1.6 / 32)
    card = rounded_rect(1 / 32, 5 / 32, 27 / 32, 24 / 32, 2.5 / 32)
    layers = outlined(card, CARD, NAVY, s)
    layers.append((intersection(inset(card, s), rect(0, 0, 1, 10 / 32)), BLUE))
    layers.append((rect(4 / 32, 7 / 32, 12 / 32, 7 / 32 + line), LIGHT_BLUE))
    for y, end in ((13, 18), (16.5, 14), (20, 11)):
        layers.append((rect(4 / 32, y / 32, end / 32, y / 32 + line), LINE))
    return layers


def coin_layers(size):
    """A gold coin with the won sign, simplified as the size shrinks."""
    s = stroke_width(size)
    cx = cy = 22 / 32
    r = 9 / 32 if size >= 32 else 8 / 32
    layers = outlined(circle(cx, cy, r), GOLD, DARK_GOLD, s)
    if size >= 64:
        layers.append((circle(cx, cy, r - s * 2.2), LIGHT_GOLD))
        layers.append((circle(cx + r * 0.08, cy + r * 0.08, r - s * 2.2), GOLD))
    if size >= 48:
        bars = (cy - r * 0.08, cy + r * 0.16) if size >= 64 else (cy + r * 0.04,)
        layers.append((won_sign(cx, cy, r * 0.78, r * 0.17, bars), DARK_GOLD))
    elif size >= 32:
        # Pixel-aligned strokes keep the sign readable without anti-aliasing.
        layers.append((won_sign(cx, cy, r * 0.9, 1.5 / size, (cy + 0.5 / size,)), DARK_GOLD))
    else:
        layers.append((circle(cx - r * 0.3, cy - r * 0.3, r * 0.22), LIGHT_GOLD))
    return layers


def program_layers(size):
    """The program icon: the card with the coin over its corner."""
    return card_layers(size) + coin_layers(size)


def document_layers(size):
    """A page with a folded corner, text lines and a red seal."""
    s = stroke_width(size)
    line = max(1 / size, 1.6 / 32)
    page = polygon([(5 / 32, 2 / 32), (20 / 32, 2 / 32), (27 / 32, 9 / 32), (27 / 32, 30 / 32),
                    (5 / 32, 30 / 32)])
    fold = polygon([(20 / 32, 2 / 32), (20 / 32, 9 / 32), (27 / 32, 9 / 32)])
    layers = outlined(page, PAPER, NAVY, s)
    if size >= 32:
        layers += outlined(fold, FOLD, NAVY, s)
    else:
        layers.append((intersection(fold, inset(page, s)), FOLD))
    layers.append((rect(9 / 32, 8 / 32, 17 / 32, 8 / 32 + line), BLUE))
    for y, end in ((13, 23), (16.5, 23), (20, 15)):
        layers.append((rect(9 / 32, y / 32, end / 32, y / 32 + line), LINE))
    seal = circle(20 / 32, 24 / 32, 3.5 / 32) if size >= 32 else circle(19 / 32, 23 / 32, 5 / 32)
    layers += outlined(seal, RED, DARK_RED, s)
    return layers


def colour_at(layers, x, y):
    for sdf, colour in reversed(layers):
        if sdf(x, y) <= 0:
            return colour
    return TRANSPARENT


def samples(layers, size, px, py):
    """The colours of one pixel's samples; one sample if no edge is near."""
    cx, cy = (px + 0.5) / size, (py + 0.5) / size
    if min(abs(sdf(cx, cy)) for sdf, _ in layers) > 0.75 / size:
        return [colour_at(layers, cx, cy)]
    n = SUPERSAMPLING
    return [colour_at(layers, (px + (i + 0.5) / n) / size, (py + (j + 0.5) / n) / size)
            for j in range(n) for i in range(n)]


def majority(colours):
    return max(sorted(set(colours)), key=colours.count)


def blend(colours):
    """Averages samples into straight-alpha RGBA."""
    opaque = [PALETTE[c] for c in colours if c != TRANSPARENT]
    if not opaque:
        return (0, 0, 0, 0)
    rgb = tuple(round(sum(c[k] for c in opaque) / len(opaque)) for k in range(3))
    return rgb + (round(255 * len(opaque) / len(colours)),)


def chunk(tag, data):
    body = tag + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(size, colour_type, bit_depth, rows, extra_chunks=()):
    header = struct.pack(">IIBBBBB", size, size, bit_depth, colour_type, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + b"".join(extra_chunks) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def palette_png(layers, size):
    rows = []
    for py in range(size):
        indices = [majority(samples(layers, size, px, py)) for px in range(size)]
        rows.append(bytes((indices[i] << 4) | indices[i + 1] for i in range(0, size, 2)))
    plte = chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
    trns = chunk(b"tRNS", b"\x00")
    return png(size, 3, 4, rows, (plte, trns))


def rgba_png(layers, size):
    rows = [b"".join(bytes(blend(samples(layers, size, px, py))) for px in range(size))
            for py in range(size)]
    return png(size, 6, 8, rows)


def draw(name, layers_for, sizes, directory):
    for size in sizes:
        layers = layers_for(size)
        data = palette_png(layers, size) if size in PALETTE_SIZES else rgba_png(layers, size)
        with open(os.path.join(directory, f"{name}-{size}.png"), "wb") as out:
            out.write(data)


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    draw("quorvel", program_layers, PROGRAM_SIZES, directory)
    draw("document", document_layers, DOCUMENT_SIZES, directory)


if __name__ == "__main__":
    main()
