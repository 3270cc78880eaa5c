#!/usr/bin/env python3
# Draws the images of the built-in GUI skin into GameSkin/ next to this script, byte for byte the
# same on every run (run it again after changing it). Each is a rounded panel with a one-pixel rim
# and a top-to-bottom gradient, its edges antialiased by 4 x 4 samples a pixel; the skin's styles
# (GameSkin/GameSkin.json) slice them with borders wider than their corners:
#   box                          32 x 32  a dark, slightly clear panel
#   button (active, hover, on, on hover)
#                                32 x 32  a grey button; pressed darker, hovered lighter, on blue
#   toggle (active, hover, on, on hover, on active)
#                                16 x 16  a 14 x 14 box at the top left, clear beyond it (the style
#                                         stretches only the clear column and row); on ones carry
#                                         a check mark
#   window (on)                  64 x 64  a panel with a 20-pixel title band, brighter when focused
#   textfield (hover, on)        32 x 32  a dark inset field; its rim lighter hovered, blue focused
#   horizontalslider, verticalslider
#                                32 x 12, 12 x 32  a groove across the middle
#   slider thumb (active, slidert humb hover)
#                                12 x 16  the knob (the hovered one keeps the file name its
#                                         resource has)
#   horizontal scrollbar (thumb), vertical scrollbar (thumb)
#                                32 x 15, 15 x 32  the trough and its bar
from draw_images import write_png

SAMPLES = 4


def coverage(x, y, left, top, right, bottom, radius):
    """The part of pixel (x, y) inside the rectangle with rounded corners."""
    if right <= left or bottom <= top:
        return 0.0
    inside = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            px = x + (sx + 0.5) / SAMPLES
            py = y + (sy + 0.5) / SAMPLES
            if px < left or px > right or py < top or py > bottom:
                continue
            cx = min(max(px, left + radius), right - radius)
            cy = min(max(py, top + radius), bottom - radius)
            if (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius:
                inside += 1
    return inside / float(SAMPLES * SAMPLES)


def lerp(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def to_bytes(colour, alpha_scale):
    r, g, b, a = colour
    return (int(round(r)), int(round(g)), int(round(b)), int(round(a * alpha_scale)))


def panel(width, height, radius, rim, top, bottom, area=None, band=None, mark=None):
    """A rounded panel in area (left, top, right, bottom; the whole image by default) with a rim of
    one pixel and a gradient fill; band = (height, top colour, bottom colour) paints a title band,
    mark(x, y) -> coverage paints a light mark over the fill."""
    left, upper, right, lower = area if area is not None else (0, 0, width, height)

    def pixel(x, y):
        outer = coverage(x, y, left, upper, right, lower, radius)
        if outer == 0.0:
            return (0, 0, 0, 0)
        inner = coverage(x, y, left + 1, upper + 1, right - 1, lower - 1, max(0.5, radius - 1))
        t = (y + 0.5 - upper) / float(max(1, lower - upper))
        fill = lerp(top, bottom, t)
        if band is not None and y < upper + band[0]:
            fill = lerp(band[1], band[2], (y + 0.5 - upper) / float(band[0]))
        if mark is not None:
            fill = lerp(fill, (236, 240, 248, 255), mark(x, y))
        return to_bytes(lerp(rim, fill, inner), outer)

    return pixel


def check_mark(x, y):
    """A check mark in a 14 x 14 toggle box: two strokes 2 pixels wide."""
    def distance(px, py, ax, ay, bx, by):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        return ((px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2) ** 0.5

    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            px = x + (sx + 0.5) / SAMPLES
            py = y + (sy + 0.5) / SAMPLES
            d = min(distance(px, py, 3.5, 7.5, 6.0, 10.0), distance(px, py, 6.0, 10.0, 10.5, 4.0))
            if d <= 1.0:
                hits += 1
    return hits / float(SAMPLES * SAMPLES)


def transposed(pixel):
    return lambda x, y: pixel(y, x)


RIM = (24, 24, 28, 255)
# Button and toggle faces: (top, bottom) of the gradient.
NORMAL = ((98, 98, 106, 255), (66, 66, 74, 255))
HOVER = ((120, 120, 130, 255), (84, 84, 94, 255))
ACTIVE = ((46, 46, 52, 255), (68, 68, 76, 255))
ON = ((72, 114, 176, 255), (46, 78, 132, 255))
ON_HOVER = ((90, 134, 196, 255), (60, 96, 152, 255))
ON_ACTIVE = ((40, 66, 112, 255), (58, 92, 146, 255))
FIELD = ((20, 20, 24, 255), (30, 30, 36, 255))
THUMB = ((150, 150, 160, 255), (112, 112, 122, 255))


def face(width, height, radius, colours, mark=None, area=None):
    return panel(width, height, radius, RIM, colours[0], colours[1], area=area, mark=mark)


def toggle(colours, mark=None):
    return face(16, 16, 3, colours, mark, area=(0, 0, 14, 14))


def main():
    skin = "GameSkin/"
    write_png(skin + "box.png", 32, 32, panel(32, 32, 4, (18, 18, 22, 230), (44, 44, 50, 210), (36, 36, 42, 210)))

    write_png(skin + "button.png", 32, 32, face(32, 32, 4, NORMAL))
    write_png(skin + "button hover.png", 32, 32, face(32, 32, 4, HOVER))
    write_png(skin + "button active.png", 32, 32, face(32, 32, 4, ACTIVE))
    write_png(skin + "button on.png", 32, 32, face(32, 32, 4, ON))
    write_png(skin + "button on hover.png", 32, 32, face(32, 32, 4, ON_HOVER))

    write_png(skin + "toggle.png", 16, 16, toggle(NORMAL))
    write_png(skin + "toggle hover.png", 16, 16, toggle(HOVER))
    write_png(skin + "toggle active.png", 16, 16, toggle(ACTIVE))
    write_png(skin + "toggle on.png", 16, 16, toggle(ON, check_mark))
    write_png(skin + "toggle on hover.png", 16, 16, toggle(ON_HOVER, check_mark))
    write_png(skin + "toggle on active.png", 16, 16, toggle(ON_ACTIVE, check_mark))

    body = ((52, 52, 60, 244), (44, 44, 50, 244))
    write_png(skin + "window.png", 64, 64, panel(64, 64, 5, RIM, body[0], body[1], band=(20, (76, 76, 86, 250), (58, 58, 66, 250))))
    write_png(skin + "window on.png", 64, 64, panel(64, 64, 5, RIM, body[0], body[1], band=(20, (84, 122, 180, 250), (60, 90, 140, 250))))

    write_png(skin + "textfield.png", 32, 32, panel(32, 32, 3, (92, 92, 102, 255), FIELD[0], FIELD[1]))
    write_png(skin + "textfield hover.png", 32, 32, panel(32, 32, 3, (136, 136, 148, 255), FIELD[0], FIELD[1]))
    write_png(skin + "textfield on.png", 32, 32, panel(32, 32, 3, (88, 146, 232, 255), FIELD[0], FIELD[1]))

    groove = panel(32, 12, 2, RIM, (28, 28, 32, 255), (44, 44, 50, 255), area=(0, 4, 32, 8))
    write_png(skin + "horizontalslider.png", 32, 12, groove)
    write_png(skin + "verticalslider.png", 12, 32, transposed(groove))

    write_png(skin + "slider thumb.png", 12, 16, face(12, 16, 3, THUMB))
    write_png(skin + "slidert humb hover.png", 12, 16, face(12, 16, 3, ((176, 176, 186, 255), (132, 132, 142, 255))))
    write_png(skin + "slider thumb active.png", 12, 16, face(12, 16, 3, ((112, 112, 122, 255), (146, 146, 156, 255))))

    trough = panel(32, 15, 7, (18, 18, 22, 220), (30, 30, 34, 200), (38, 38, 44, 200))
    bar = panel(32, 15, 6, RIM, THUMB[0], THUMB[1], area=(1, 1, 31, 14))
    write_png(skin + "horizontal scrollbar.png", 32, 15, trough)
    write_png(skin + "horizontal scrollbar thumb.png", 32, 15, bar)
    write_png(skin + "vertical scrollbar.png", 15, 32, transposed(trough))
    write_png(skin + "vertical scrollbar thumb.png", 15, 32, transposed(bar))


if __name__ == "__main__":
    main()
