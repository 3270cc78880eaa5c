#!/usr/bin/env python3
# Draws the widget toolkit demo's sprites into Sprites/ next to this script, byte for byte the same
# on every run (run it again after changing it); the data builder packs them into the demo's atlas:
#   gem.png                  24 x 24  a red gem with a white top-left texel (the demo's plain sprite)
#   frame.png                24 x 24  a rounded blue panel with a light 6-pixel rim (sliced)
#   tile.png                 16 x 16  a two-tone checker of 8-pixel squares (tiled)
#   bar.png                  32 x 12  a green bar, lighter at the top (filled)
#   walk0.png ... walk3.png  16 x 16  a yellow ball at four heights (the flipbook's frames)
#   button.png, buttonHover.png, buttonPressed.png
#                            48 x 20  a grey button; lighter hovered, darker pressed
# and, outside the atlas, Picture.png (32 x 32, a gradient with a dark rim) for the texture widget.
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "builtin", "textures"))
from draw_images import write_png  # noqa: E402


def sprite(name, width, height, pixel):
    write_png(os.path.join(HERE, "Sprites", name), width, height, pixel)


def inside_rounded(x, y, width, height, radius):
    cx = min(max(x + 0.5, radius), width - radius)
    cy = min(max(y + 0.5, radius), height - radius)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius


def gem(x, y):
    if x == 0 and y == 0:
        return (255, 255, 255, 255)
    d = abs(x - 11.5) + abs(y - 11.5)
    if d > 11.5:
        return (0, 0, 0, 0)
    shade = int(200 + 55 * (1.0 - d / 11.5))
    return (shade, 40, 60, 255)


def frame(x, y):
    if not inside_rounded(x, y, 24, 24, 5):
        return (0, 0, 0, 0)
    if x < 2 or y < 2 or x > 21 or y > 21:
        return (210, 225, 255, 255)
    if x < 6 or y < 6 or x > 17 or y > 17:
        return (80, 110, 190, 255)
    return (40, 60, 120, 230)


def tile(x, y):
    return (70, 80, 95, 255) if (x // 8 + y // 8) % 2 == 0 else (90, 100, 115, 255)


def bar(x, y):
    if y < 1 or y > 10:
        return (20, 60, 20, 255)
    return (60, 220 - 10 * y, 80, 255)


def walk(height):
    def pixel(x, y):
        cy = 12.0 - 3.0 * height
        if (x + 0.5 - 8.0) ** 2 + (y + 0.5 - cy) ** 2 <= 12.0:
            return (250, 220, 60, 255)
        return (0, 0, 0, 0)
    return pixel


def button(top, bottom):
    def pixel(x, y):
        if not inside_rounded(x, y, 48, 20, 4):
            return (0, 0, 0, 0)
        if x == 0 or y == 0 or x == 47 or y == 19:
            return (30, 30, 30, 255)
        t = y / 19.0
        return tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
    return pixel


sprite("gem.png", 24, 24, gem)
sprite("frame.png", 24, 24, frame)
sprite("tile.png", 16, 16, tile)
sprite("bar.png", 32, 12, bar)
for i in range(4):
    sprite("walk%d.png" % i, 16, 16, walk(i))
sprite("button.png", 48, 20, button((180, 180, 180), (130, 130, 130)))
sprite("buttonHover.png", 48, 20, button((220, 220, 220), (170, 170, 170)))
sprite("buttonPressed.png", 48, 20, button((110, 110, 110), (80, 80, 80)))


def picture(x, y):
    """The texture widget's image, outside the atlas: a diagonal sunset gradient with a dark rim."""
    if x == 0 or y == 0 or x == 31 or y == 31:
        return (20, 20, 30, 255)
    t = (x + y) / 62.0
    return (int(250 - 120 * t), int(150 - 90 * t), int(60 + 150 * t), 255)


write_png(os.path.join(HERE, "Picture.png"), 32, 32, picture)
