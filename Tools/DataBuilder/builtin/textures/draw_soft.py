#!/usr/bin/env python3
# Draws Soft.png next to this script: the engine's soft round falloff (the spot lights' default
# cookie), 64 x 64 RGBA, white, its alpha 1 - d^2 squared where d is the distance from the centre
# over the radius (31.5 texels), 0 from the radius out, so the outermost ring of texels is clear.
# The file is written byte for byte the same on every run: run it again after changing it.
import os
import struct
import zlib

SIZE = 64


def alpha(x, y):
    c = (SIZE - 1) / 2.0
    d2 = ((x - c) ** 2 + (y - c) ** 2) / (c * c)
    if d2 >= 1.0:
        return 0
    return int(round(255.0 * (1.0 - d2) ** 2))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main():
    rows = b"".join(b"\x00" + b"".join(bytes((255, 255, 255, alpha(x, y))) for x in range(SIZE)) for y in range(SIZE))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "Soft.png"), "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
