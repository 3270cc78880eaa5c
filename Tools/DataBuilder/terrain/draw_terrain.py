#!/usr/bin/env python3
# Draws the terrain demo's images. Heights.png and RightHeights.png: two 129 x 129 16-bit grey
# height maps of one field of hills over 128 m + 128 m (the right one continues the left one, so
# their shared edge is one row of equal samples). Alpha.png and RightAlpha.png: 64 x 64 splat
# weights, grass (red) on flat ground and rock (green) on slopes and tops. Grass.png and Rock.png:
# 64 x 64 tiling ground textures. Run from this folder; writes all six PNGs.
import math
import struct
import zlib

SIDE = 129
ALPHA = 64
METRES = 128.0
HEIGHT = 30.0


def write_png(path, width, height, depth, colour_type, row_bytes):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        rows.extend(row_bytes(height - 1 - y))  # the file's first row is the top (largest z)
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, depth, colour_type, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(png)


def hills(x, z):
    """Height in metres at world x, z (x over both terrains)."""
    h = 9.0 * math.exp(-((x - 60) ** 2 + (z - 70) ** 2) / (2 * 22.0 ** 2))
    h += 14.0 * math.exp(-((x - 150) ** 2 + (z - 50) ** 2) / (2 * 28.0 ** 2))
    h += 1.2 * math.sin(x * 0.11) * math.cos(z * 0.09) + 2.0
    return max(0.0, min(HEIGHT, h))


def slope(x, z):
    d = 0.5
    gx = (hills(x + d, z) - hills(x - d, z)) / (2 * d)
    gz = (hills(x, z + d) - hills(x, z - d)) / (2 * d)
    return math.hypot(gx, gz)


def heights(offset):
    def row(y):
        out = bytearray()
        for x in range(SIDE):
            value = int(round(hills(offset + x * METRES / (SIDE - 1), y * METRES / (SIDE - 1)) / HEIGHT * 65535))
            out.extend(struct.pack('>H', value))
        return out
    return row


def alpha(offset):
    def row(y):
        out = bytearray()
        for x in range(ALPHA):
            wx = offset + (x + 0.5) * METRES / ALPHA
            wz = (y + 0.5) * METRES / ALPHA
            rock = max(0.0, min(1.0, (slope(wx, wz) - 0.25) * 3.0 + (hills(wx, wz) - 11.0) * 0.15))
            out.extend(bytes((int(round((1 - rock) * 255)), int(round(rock * 255)), 0, 0)))
        return out
    return row


def texture(base, spread, seed):
    def row(y):
        out = bytearray()
        for x in range(64):
            n = math.sin(x * 12.9898 + y * 78.233 + seed) * 43758.5453
            n = (n - math.floor(n)) - 0.5
            stripe = 0.08 * math.sin((x + y * 0.5) * 0.6 + seed)
            out.extend(bytes(max(0, min(255, int(c * (1 + spread * n + stripe)))) for c in base))
        return out
    return row


write_png('Heights.png', SIDE, SIDE, 16, 0, heights(0.0))
write_png('RightHeights.png', SIDE, SIDE, 16, 0, heights(METRES))
write_png('Alpha.png', ALPHA, ALPHA, 8, 6, alpha(0.0))
write_png('RightAlpha.png', ALPHA, ALPHA, 8, 6, alpha(METRES))
write_png('Grass.png', 64, 64, 8, 2, texture((88, 140, 60), 0.35, 1.0))
write_png('Rock.png', 64, 64, 8, 2, texture((128, 118, 108), 0.5, 7.0))
