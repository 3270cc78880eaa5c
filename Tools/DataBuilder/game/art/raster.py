# Small drawing helpers for the game's art generator: shapes as signed distances in pixels (negative
# inside), filled with one pixel of anti-aliasing onto an RGBA canvas, and writers for PNG images and
# 16-bit PCM WAV sounds. Everything is plain integer and float arithmetic, so a run writes the same
# bytes every time.
import math
import os
import struct
import wave
import zlib


class Shape:
    """A signed distance function with the box (x0, y0, x1, y1) outside which it is positive."""

    def __init__(self, distance, box):
        self.distance = distance
        self.box = box

    def __or__(self, other):
        return Shape(lambda x, y: min(self.distance(x, y), other.distance(x, y)), _union(self.box, other.box))

    def __and__(self, other):
        return Shape(lambda x, y: max(self.distance(x, y), other.distance(x, y)), _meet(self.box, other.box))

    def __sub__(self, other):
        return Shape(lambda x, y: max(self.distance(x, y), -other.distance(x, y)), self.box)

    def outline(self, width):
        """The band of the given width centred on the shape's edge."""
        h = width / 2.0
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: abs(self.distance(x, y)) - h, (x0 - h, y0 - h, x1 + h, y1 + h))

    def grown(self, amount):
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: self.distance(x, y) - amount, (x0 - amount, y0 - amount, x1 + amount, y1 + amount))

    def moved(self, dx, dy):
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: self.distance(x - dx, y - dy), (x0 + dx, y0 + dy, x1 + dx, y1 + dy))


def _union(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def _meet(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    m = min(rx, ry)
    return Shape(lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * m, (cx - rx, cy - ry, cx + rx, cy + ry))


def box(x0, y0, x1, y1, radius=0.0):
    """The rectangle from (x0, y0) to (x1, y1) with corners rounded by radius."""
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius

    def distance(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
    return Shape(distance, (x0, y0, x1, y1))


def segment(ax, ay, bx, by, width):
    """A stroke of the given width from (ax, ay) to (bx, by), with round ends."""
    h = width / 2.0
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9

    def distance(x, y):
        t = min(max(((x - ax) * dx + (y - ay) * dy) / length2, 0.0), 1.0)
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - h
    return Shape(distance, (min(ax, bx) - h, min(ay, by) - h, max(ax, bx) + h, max(ay, by) + h))


def polyline(points, width):
    shape = segment(*points[0], *points[1], width)
    for a, b in zip(points[1:], points[2:]):
        shape = shape | segment(*a, *b, width)
    return shape


def polygon(points):
    """The filled polygon through the points (either winding)."""
    n = len(points)

    def distance(x, y):
        d = (x - points[0][0]) ** 2 + (y - points[0][1]) ** 2
        sign = 1.0
        j = n - 1
        for i in range(n):
            vx, vy = points[i]
            wx, wy = points[j]
            ex, ey = wx - vx, wy - vy
            px, py = x - vx, y - vy
            t = min(max((px * ex + py * ey) / (ex * ex + ey * ey or 1e-9), 0.0), 1.0)
            bx, by = px - ex * t, py - ey * t
            d = min(d, bx * bx + by * by)
            c1 = y >= vy
            c2 = y < wy
            c3 = ex * py > ey * px
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
            j = i
        return sign * math.sqrt(d)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(distance, (min(xs), min(ys), max(xs), max(ys)))


def star(cx, cy, outer, inner, count, turn=-math.pi / 2):
    points = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / count
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(points)


def regular(cx, cy, r, count, turn=-math.pi / 2):
    return polygon([(cx + r * math.cos(turn + i * 2 * math.pi / count), cy + r * math.sin(turn + i * 2 * math.pi / count)) for i in range(count)])


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def rgb(text, alpha=1.0):
    """A colour from "#rrggbb", as floats from 0 to 1."""
    return (int(text[1:3], 16) / 255.0, int(text[3:5], 16) / 255.0, int(text[5:7], 16) / 255.0, alpha)


def vertical(top, bottom, y0, y1):
    """A paint that runs from the top colour at y0 to the bottom colour at y1."""
    return lambda x, y: mix(top, bottom, (y - y0) / float(y1 - y0 or 1))


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [(0.0, 0.0, 0.0, 0.0)] * (width * height)

    def fill(self, shape, paint, opacity=1.0):
        """Paints the shape over what is there: paint is a colour or a function of (x, y)."""
        x0, y0, x1, y1 = shape.box
        for y in range(max(0, int(math.floor(y0 - 1))), min(self.height, int(math.ceil(y1 + 1)))):
            for x in range(max(0, int(math.floor(x0 - 1))), min(self.width, int(math.ceil(x1 + 1)))):
                px, py = x + 0.5, y + 0.5
                cover = 0.5 - shape.distance(px, py)
                if cover <= 0.0:
                    continue
                colour = paint(px, py) if callable(paint) else paint
                self.blend(x, y, colour, min(cover, 1.0) * opacity)

    def blend(self, x, y, colour, cover):
        r, g, b = colour[0], colour[1], colour[2]
        a = (colour[3] if len(colour) > 3 else 1.0) * cover
        if a <= 0.0:
            return
        i = y * self.width + x
        dr, dg, db, da = self.pixels[i]
        out = a + da * (1.0 - a)
        if out <= 0.0:
            return
        k = da * (1.0 - a)
        self.pixels[i] = ((r * a + dr * k) / out, (g * a + dg * k) / out, (b * a + db * k) / out, out)

    def everywhere(self):
        return box(0, 0, self.width, self.height)

    def rgba(self, x, y):
        return tuple(min(255, max(0, int(round(v * 255.0)))) for v in self.pixels[y * self.width + x])


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_bytes(canvas):
    """The canvas as an 8-bit RGBA PNG; a fully clear texel is written as clear black."""
    rows = bytearray()
    for y in range(canvas.height):
        rows.append(0)
        for x in range(canvas.width):
            texel = canvas.rgba(x, y)
            rows.extend(texel if texel[3] else (0, 0, 0, 0))
    png = b"\x89PNG\r\n\x1a\n"
    png += _chunk(b"IHDR", struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0))
    png += _chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += _chunk(b"IEND", b"")
    return png


SAMPLE_RATE = 22050


def wav_bytes(samples):
    """Mono 16-bit PCM at 22050 Hz of the samples (floats from -1 to 1)."""
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32000.0))) for s in samples)
    header = struct.pack("<4sI4s", b"RIFF", 36 + len(frames), b"WAVE")
    header += struct.pack("<4sIHHIIHH", b"fmt ", 16, 1, 1, SAMPLE_RATE, SAMPLE_RATE * 2, 2, 16)
    header += struct.pack("<4sI", b"data", len(frames))
    return header + frames


def write_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


# A 5 x 7 block alphabet for the few letters drawn into pictures (the logos' lettering).
BLOCK_LETTERS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "G": [".####", "#....", "#....", "#..##", "#...#", "#...#", ".###."],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "V": ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


def lettering(text, left, top, scale, gap=1):
    """The block letters of text as one shape, each dot a square of scale pixels."""
    shape = None
    for index, letter in enumerate(text):
        rows = BLOCK_LETTERS[letter]
        for row, line in enumerate(rows):
            for column, mark in enumerate(line):
                if mark != "#":
                    continue
                x = left + (index * (5 + gap) + column) * scale
                y = top + row * scale
                dot = box(x, y, x + scale, y + scale)
                shape = dot if shape is None else shape | dot
    return shape
