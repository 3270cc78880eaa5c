#!/usr/bin/env python3
# Draws the built-in images next to this script, byte for byte the same on every run (run it again
# after changing it):
#   Soft.png             the soft round falloff (the spot lights' default cookie), 64 x 64 RGBA,
#                        white, alpha (1 - d^2)^2 with d the distance from the centre over the
#                        radius (31.5 texels), 0 from the radius out.
#   EscToExit_back.png   the quit hint's backing, 128 x 32: a dark rounded panel, half opaque.
#   EscToExit_text.png   the quit hint's label, 128 x 32: the white letters "ESC: EXIT" on clear.
#   WarningSign.png      the warning sign, 64 x 64: a yellow triangle, dark rim, black bar and dot.
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(name, width, height, pixel):
    """Writes the RGBA image pixel(x, y) (row 0 at the top) to the file name, relative to this folder."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    path = os.path.join(HERE, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(png)


def soft(x, y):
    c = 31.5
    d2 = ((x - c) ** 2 + (y - c) ** 2) / (c * c)
    return (255, 255, 255, 0 if d2 >= 1.0 else int(round(255.0 * (1.0 - d2) ** 2)))


def panel(x, y):
    # Rounded corners of radius 8 inside a 128 x 32 rectangle.
    r = 8.0
    cx = min(max(x + 0.5, r), 128 - r)
    cy = min(max(y + 0.5, r), 32 - r)
    inside = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r
    return (24, 24, 28, 160) if inside else (0, 0, 0, 0)


# A 5 x 7 block alphabet of the letters the label uses.
GLYPHS = {
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "C": [".####", "#....", "#....", "#....", "#....", "#....", ".####"],
    ":": [".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
}
LABEL = "ESC: EXIT"
SCALE = 2
LEFT = (128 - len(LABEL) * 6 * SCALE + SCALE) // 2
TOP = (32 - 7 * SCALE) // 2


def label(x, y):
    gx = (x - LEFT) // SCALE
    gy = (y - TOP) // SCALE
    if x < LEFT or y < TOP or gy >= 7:
        return (255, 255, 255, 0)
    letter, column = divmod(gx, 6)
    if letter >= len(LABEL) or column >= 5:
        return (255, 255, 255, 0)
    return (255, 255, 255, 255 if GLYPHS[LABEL[letter]][gy][column] == "#" else 0)


def warning(x, y):
    px, py = x + 0.5, y + 0.5
    # Triangle with apex (32, 4) and base from (4, 58) to (60, 58).
    def inside(margin):
        if py < 4 + margin * 2 or py > 58 - margin:
            return False
        half = (py - 4) * 28.0 / 54.0 - margin * 1.1
        return abs(px - 32) <= half
    if not inside(0):
        return (0, 0, 0, 0)
    if not inside(4):
        return (60, 40, 0, 255)
    if (29 <= px <= 35 and 20 <= py <= 42) or ((px - 32) ** 2 + (py - 49) ** 2 <= 12):
        return (0, 0, 0, 255)
    return (255, 204, 0, 255)


def main():
    write_png("Soft.png", 64, 64, soft)
    write_png("EscToExit_back.png", 128, 32, panel)
    write_png("EscToExit_text.png", 128, 32, label)
    write_png("WarningSign.png", 64, 64, warning)


if __name__ == "__main__":
    main()
