#!/usr/bin/env python3
# Draws the particle demo's textures: Dot.png, a soft white dot (alpha falling off to the rim),
# and Flame.png, a 4 x 4 sheet of flame frames (a teardrop that narrows and fades frame by frame,
# frames numbered row by row from the top left), and TorchSheet.png, a 4 x 1 strip of tongues of
# fire for the legacy torch (a round flame that splits and thins from frame to frame). Run from
# this folder; writes the three PNGs.
import math
import struct
import zlib


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(png)


def dot(x, y):
    d = math.hypot(x + 0.5 - 32, y + 0.5 - 32) / 32
    a = max(0.0, 1.0 - d) ** 1.5
    return (255, 255, 255, int(round(a * 255)))


def flame(x, y):
    frame = (y // 32) * 4 + x // 32
    u = (x % 32 + 0.5) / 32 - 0.5
    v = (y % 32 + 0.5) / 32
    width = 0.42 * (1.0 - frame / 20.0) * math.sin(math.pi * min(1.0, v * 1.1)) ** 0.7
    inside = max(0.0, 1.0 - abs(u) / max(width, 1e-3))
    a = inside * (1.0 - frame / 18.0) * min(1.0, v * 3)
    heat = min(1.0, inside * 1.4)
    return (255, int(80 + 175 * heat), int(40 * heat), int(round(max(0.0, min(1.0, a)) * 255)))


def torch(x, y):
    frame = x // 32
    u = (x % 32 + 0.5) / 32 - 0.5
    v = (y + 0.5) / 32 - 0.5
    lobes = 1 + frame
    r = math.hypot(u, v)
    angle = math.atan2(v, u)
    edge = 0.42 - 0.05 * frame + 0.06 * frame * math.cos(lobes * angle)
    a = max(0.0, min(1.0, (edge - r) / 0.12))
    return (255, int(255 - 40 * frame), int(200 - 60 * frame), int(round(a * 255)))


write_png('Dot.png', 64, 64, dot)
write_png('TorchSheet.png', 128, 32, torch)
write_png('Flame.png', 128, 128, flame)
