# The game's sprites: each a drawing function registered with its name, size, nine-slice border
# ([left, top, right, bottom] pixels), the pivot it is meant to be shown with and what shows it.
# draw_art.py writes them to ../Sprites/<name>.png and lists them in sprites.json.
import math

from raster import Canvas, box, circle, ellipse, lettering, mix, polygon, polyline, regular, rgb, segment, star, vertical

# Pivots by the widget toolkit's numbers.
PIVOTS = {"topLeft": 0, "top": 1, "topRight": 2, "left": 3, "center": 4, "right": 5, "bottomLeft": 6, "bottom": 7, "bottomRight": 8}

SPRITES = []  # (name, width, height, border, pivot, group, use, draw)


def sprite(name, width, height, group, use, border=None, pivot="center"):
    def register(draw):
        SPRITES.append((name, width, height, border, pivot, group, use, draw))
        return draw
    return register


def render(entry):
    name, width, height, border, pivot, group, use, draw = entry
    canvas = Canvas(width, height)
    draw(canvas)
    return canvas


# --- Palette ---
INK = rgb("#1e1a24")
SHADOW = rgb("#000000", 0.35)
WHITE = rgb("#ffffff")
GOLD = rgb("#e8b84a")
GOLD_DARK = rgb("#9c7420")
PARCHMENT = rgb("#f2e3bf")
PARCHMENT_DARK = rgb("#cbb684")
SLATE = rgb("#34405c")
SLATE_LIGHT = rgb("#5a6b96")
SLATE_DARK = rgb("#1f2638")
WOOD = rgb("#7a4b2a")
WOOD_LIGHT = rgb("#b07a45")
RED = rgb("#c8413a")
RED_DARK = rgb("#7c1f1a")
GREEN = rgb("#5cb85c")
GREEN_DARK = rgb("#2e6b2e")
BLUE = rgb("#3f86d8")
BLUE_DARK = rgb("#1d4a80")
YELLOW = rgb("#f6d54a")
ORANGE = rgb("#ee8a2e")
PURPLE = rgb("#7e52b5")
PURPLE_DARK = rgb("#4a2d70")
GREY = rgb("#9aa0a8")
GREY_DARK = rgb("#5a5f66")
STEEL = rgb("#c9d1dc")
SKIN = rgb("#f0c8a0")
LEAF = rgb("#3d8c40")
LEAF_DARK = rgb("#25592a")
SKY = rgb("#8cc8f0")
WATER = rgb("#3a78b8")


def lighter(colour, amount=0.35):
    return mix(colour, WHITE, amount)


def darker(colour, amount=0.35):
    return mix(colour, INK, amount)


# --- Buttons, panels and frames (nine-sliced) ---

def button_face(top, bottom, rim=INK):
    def draw(c):
        w, h = c.width, c.height
        c.fill(box(0, 1, w, h, 6), SHADOW)
        c.fill(box(0, 0, w, h - 1, 6), rim)
        c.fill(box(1, 1, w - 1, h - 2, 5), vertical(top, bottom, 1, h - 2))
        c.fill(box(4, 2, w - 4, 4, 1), lighter(top, 0.4), 0.7)
    return draw


# A sliced sprite's middle is stretched to the widget, never squeezed: squeezed, its texels crowd
# along one axis, and the device then samples a coarser mip level there than for the rest of the
# interface (an uneven rim along a narrow button's top). The buttons' faces are even along their
# width, so their middle is kept to 8 pixels, less than the narrowest button's (a 30-unit button
# has 14 between its borders).
for _name, _top, _bottom, _use in [
        ("button", SLATE_LIGHT, SLATE, "a plain button"),
        ("buttonHover", lighter(SLATE_LIGHT, 0.2), lighter(SLATE, 0.2), "the plain button hovered"),
        ("buttonPressed", SLATE, SLATE_DARK, "the plain button pressed"),
        ("buttonDisabled", GREY, GREY_DARK, "a button that cannot be used"),
        ("buttonGold", lighter(GOLD, 0.2), GOLD_DARK, "the main action's button (new game, travel, start, hire)"),
        ("buttonGoldPressed", GOLD_DARK, darker(GOLD_DARK, 0.3), "the main action's button pressed"),
        ("buttonRed", lighter(RED, 0.1), RED_DARK, "a button that gives up or removes (flee, dismiss, abandon)"),
        ("buttonGreen", lighter(GREEN, 0.1), GREEN_DARK, "a button that confirms (yes, buy, use)")]:
    sprite(_name, 24, 24, "buttons", _use, border=[8, 8, 8, 8])(button_face(_top, _bottom))


@sprite("close", 24, 24, "buttons", "the close button of a panel (top right)")
def close(c):
    c.fill(circle(12, 13, 11), SHADOW)
    c.fill(circle(12, 12, 11), INK)
    c.fill(circle(12, 12, 9.5), vertical(lighter(RED, 0.2), RED_DARK, 3, 21))
    c.fill(segment(8, 8, 16, 16, 2.6) | segment(16, 8, 8, 16, 2.6), WHITE)


@sprite("closePressed", 24, 24, "buttons", "the close button pressed")
def close_pressed(c):
    c.fill(circle(12, 12, 11), INK)
    c.fill(circle(12, 12, 9.5), vertical(RED_DARK, darker(RED_DARK), 3, 21))
    c.fill(segment(8, 8, 16, 16, 2.6) | segment(16, 8, 8, 16, 2.6), lighter(GREY, 0.3))


def arrow(direction):
    def draw(c):
        c.fill(circle(12, 12, 11), INK)
        c.fill(circle(12, 12, 9.5), vertical(SLATE_LIGHT, SLATE, 3, 21))
        points = [(9, 6), (17, 12), (9, 18)] if direction > 0 else [(15, 6), (7, 12), (15, 18)]
        c.fill(polygon(points), WHITE)
    return draw


sprite("arrowLeft", 24, 24, "buttons", "pages back (quest board kinds and targets, encounter, recruit, sheet)")(arrow(-1))
sprite("arrowRight", 24, 24, "buttons", "pages on")(arrow(1))


def tab_face(top, bottom):
    def draw(c):
        w, h = c.width, c.height
        c.fill(box(0, 0, w, h + 6, 6), INK)
        c.fill(box(1, 1, w - 1, h + 6, 5), vertical(top, bottom, 1, h))
    return draw


sprite("tab", 48, 20, "buttons", "a tab of the character panel", border=[7, 7, 7, 2])(tab_face(SLATE, SLATE_DARK))
sprite("tabSelected", 48, 20, "buttons", "the open tab", border=[7, 7, 7, 2])(tab_face(lighter(GOLD, 0.1), GOLD_DARK))


@sprite("panel", 32, 32, "panels", "the background of a panel or window: dark slate, gold rim", border=[10, 10, 10, 10])
def panel(c):
    c.fill(box(0, 0, 32, 32, 8), INK)
    c.fill(box(1, 1, 31, 31, 7), GOLD_DARK)
    c.fill(box(2, 2, 30, 30, 6), GOLD)
    c.fill(box(4, 4, 28, 28, 5), vertical(SLATE, SLATE_DARK, 4, 28))


@sprite("popup", 32, 32, "panels", "the notice and question popups: parchment, brown rim", border=[10, 10, 10, 10])
def popup(c):
    c.fill(box(0, 1, 32, 32, 8), SHADOW)
    c.fill(box(0, 0, 32, 31, 8), WOOD)
    c.fill(box(2, 2, 30, 29, 6), vertical(PARCHMENT, PARCHMENT_DARK, 2, 29))
    c.fill(box(4, 4, 28, 27, 5).outline(1), WOOD_LIGHT, 0.6)


@sprite("frame", 24, 24, "panels", "a light frame around list entries, fields and pictures", border=[6, 6, 6, 6])
def frame(c):
    c.fill(box(0, 0, 24, 24, 5), INK)
    c.fill(box(1, 1, 23, 23, 4), vertical(PARCHMENT, PARCHMENT_DARK, 1, 23))
    c.fill(box(3, 3, 21, 21, 3), rgb("#fff8e6"))


@sprite("frameDark", 24, 24, "panels", "a dark inset (text fields, list backgrounds)", border=[6, 6, 6, 6])
def frame_dark(c):
    c.fill(box(0, 0, 24, 24, 5), GOLD_DARK)
    c.fill(box(1, 1, 23, 23, 4), SLATE_DARK)
    c.fill(box(2, 2, 22, 22, 3), rgb("#161b29"))


@sprite("bubble", 24, 24, "panels", "a chat bubble", border=[8, 8, 8, 8])
def bubble(c):
    c.fill(box(0, 0, 24, 24, 8), INK)
    c.fill(box(1, 1, 23, 23, 7), WHITE)


@sprite("bubbleTail", 12, 8, "panels", "the tail under a chat bubble", pivot="top")
def bubble_tail(c):
    c.fill(polygon([(0, -1), (12, -1), (4, 8)]), INK)
    c.fill(polygon([(1.5, -1), (10, -1), (4.3, 5.8)]), WHITE)


@sprite("divider", 32, 4, "panels", "a thin gold line between parts of a panel", border=[4, 0, 4, 0])
def divider(c):
    c.fill(box(0, 1, 32, 3, 1), GOLD_DARK)
    c.fill(box(1, 1.5, 31, 2.5, 0.5), GOLD)


@sprite("white", 4, 4, "panels", "a white square for tinted plain areas (dim overlays, bars' backgrounds)", border=[1, 1, 1, 1])
def white(c):
    c.fill(c.everywhere(), WHITE)


@sprite("shadow", 32, 12, "panels", "a soft shadow under a figure", pivot="center")
def shadow(c):
    for i in range(4):
        c.fill(ellipse(16, 6, 15 - i * 3, 5 - i), INK, 0.15)


# --- Bars, sliders, slots ---

@sprite("barBack", 16, 8, "bars", "the dark groove behind a bar", border=[3, 3, 3, 3], pivot="left")
def bar_back(c):
    c.fill(box(0, 0, 16, 8, 3), INK)
    c.fill(box(1, 1, 15, 7, 2), rgb("#3a3340"))


def bar_fill(top, bottom):
    def draw(c):
        c.fill(box(0, 0, c.width, c.height, 2), vertical(top, bottom, 0, c.height))
        c.fill(box(1, 1, c.width - 1, 2.5, 1), WHITE, 0.35)
    return draw


for _name, _colour, _use in [("barHealth", RED, "health"), ("barEnergy", BLUE, "energy"), ("barExperience", YELLOW, "experience"),
                             ("barMeter", GREEN, "the encounter meter and progress"), ("barPredicted", ORANGE, "the encounter meter's prediction")]:
    sprite(_name, 32, 6, "bars", "a filled bar: " + _use + " (filled from the left)", pivot="left")(bar_fill(lighter(_colour, 0.25), darker(_colour, 0.2)))


@sprite("sliderBack", 32, 10, "bars", "the track of a volume slider", border=[5, 4, 5, 4], pivot="left")
def slider_back(c):
    c.fill(box(0, 0, 32, 10, 5), INK)
    c.fill(box(1, 1, 31, 9, 4), rgb("#3a3340"))


@sprite("sliderFill", 32, 10, "bars", "the filled part of a volume slider", border=[5, 4, 5, 4], pivot="left")
def slider_fill(c):
    c.fill(box(0, 0, 32, 10, 5), INK)
    c.fill(box(1, 1, 31, 9, 4), vertical(lighter(GOLD, 0.2), GOLD_DARK, 1, 9))


@sprite("sliderThumb", 20, 20, "bars", "the knob of a slider")
def slider_thumb(c):
    c.fill(circle(10, 11, 9), SHADOW)
    c.fill(circle(10, 10, 9), INK)
    c.fill(circle(10, 10, 7.5), vertical(WHITE, STEEL, 3, 17))


def slot_frame(rim, inner):
    def draw(c):
        w = c.width
        c.fill(box(0, 0, w, w, 6), INK)
        c.fill(box(1, 1, w - 1, w - 1, 5), rim)
        c.fill(box(3, 3, w - 3, w - 3, 4), inner)
    return draw


sprite("slotFrame", 40, 40, "slots", "an inventory or equipment slot", border=[8, 8, 8, 8])(slot_frame(GOLD_DARK, rgb("#2a3044")))
sprite("slotFrameSelected", 40, 40, "slots", "the selected inventory slot", border=[8, 8, 8, 8])(slot_frame(YELLOW, rgb("#3a4260")))
sprite("foeFrame", 48, 48, "slots", "a foe's frame in the fight bars", border=[10, 10, 10, 10])(slot_frame(RED_DARK, rgb("#2a2030", 0.85)))
sprite("foeFrameMarked", 48, 48, "slots", "the frame of the acting or elite foe", border=[10, 10, 10, 10])(slot_frame(ORANGE, rgb("#3a2a30", 0.85)))
sprite("memberFrame", 48, 48, "slots", "a party member's frame in the bars, roster and sheet", border=[10, 10, 10, 10])(slot_frame(SLATE_LIGHT, rgb("#222a3c", 0.85)))
sprite("memberFrameMarked", 48, 48, "slots", "the frame of the acting party member", border=[10, 10, 10, 10])(slot_frame(YELLOW, rgb("#2e3650", 0.85)))


@sprite("slotEmpty", 48, 48, "slots", "an empty party slot (tap to recruit)")
def slot_empty(c):
    c.fill(box(1, 1, 47, 47, 8).outline(2), GREY, 0.8)
    c.fill(box(21.5, 12, 26.5, 36, 2) | box(12, 21.5, 36, 26.5, 2), GREY, 0.8)


@sprite("choice", 24, 24, "slots", "an unchosen option")
def choice(c):
    c.fill(circle(12, 12, 10), INK)
    c.fill(circle(12, 12, 8.5), PARCHMENT)


@sprite("choiceSelected", 24, 24, "slots", "the chosen option")
def choice_selected(c):
    choice(c)
    c.fill(circle(12, 12, 5), GREEN_DARK)


@sprite("check", 16, 16, "slots", "a tick (done, owned, active)")
def check(c):
    c.fill(polyline([(3, 8), (6.5, 12), (13, 4)], 3.4), INK)
    c.fill(polyline([(3, 8), (6.5, 12), (13, 4)], 2), GREEN)


@sprite("lock", 16, 16, "slots", "a padlock (locked facility, place or goodie)")
def lock(c):
    c.fill(box(4.5, 1.5, 11.5, 10, 3.5).outline(2), GREY_DARK)
    c.fill(box(2, 7, 14, 15, 2), INK)
    c.fill(box(3, 8, 13, 14, 1.5), GOLD)
    c.fill(circle(8, 10.5, 1.5), INK)


# --- Markers and small signs ---

@sprite("downMarker", 16, 16, "markers", "over a knocked-out member or foe")
def down_marker(c):
    c.fill(circle(8, 8, 7.5), INK)
    c.fill(circle(8, 8, 6), GREY)
    c.fill(segment(5, 5, 11, 11, 2) | segment(11, 5, 5, 11, 2), INK)


@sprite("unviewedMarker", 12, 12, "markers", "a member whose sheet was not looked at yet")
def unviewed_marker(c):
    c.fill(circle(6, 6, 5.5), INK)
    c.fill(circle(6, 6, 4.3), YELLOW)


@sprite("questSign", 24, 24, "markers", "a quest's sign on the map and the place panel (an exclamation mark)")
def quest_sign(c):
    c.fill(circle(12, 12, 11), INK)
    c.fill(circle(12, 12, 9.5), vertical(lighter(YELLOW, 0.3), ORANGE, 3, 21))
    c.fill(box(10.5, 5, 13.5, 14, 1.5), INK)
    c.fill(circle(12, 17.5, 1.8), INK)


@sprite("questBadge", 16, 16, "markers", "news of a quest on a button")
def quest_badge(c):
    c.fill(circle(8, 8, 7.5), INK)
    c.fill(circle(8, 8, 6.2), RED)
    c.fill(box(7, 3.5, 9, 9, 1), WHITE)
    c.fill(circle(8, 11.3, 1.2), WHITE)


def event_marker(fill, mark):
    def draw(c):
        c.fill(circle(12, 13, 10.5), SHADOW)
        c.fill(circle(12, 12, 10.5), INK)
        c.fill(circle(12, 12, 9), vertical(lighter(fill, 0.3), darker(fill, 0.2), 3, 21))
        mark(c)
    return draw


def mark_star(c):
    c.fill(star(12, 12.5, 6.5, 2.8, 5), WHITE)


def mark_lock(c):
    c.fill(box(9, 6, 15, 12, 3).outline(1.6), INK)
    c.fill(box(7.5, 10.5, 16.5, 17, 1.5), INK)


def mark_tick(c):
    c.fill(polyline([(7.5, 12), (10.5, 15), (16.5, 8.5)], 2.4), WHITE)


def mark_dot(c):
    c.fill(circle(12, 12, 3.5), WHITE)


def mark_play(c):
    c.fill(polygon([(9.5, 7), (17, 12), (9.5, 17)]), WHITE)


sprite("eventOpen", 24, 24, "markers", "an event of an event place that can be played")(event_marker(GREEN, mark_play))
sprite("eventLocked", 24, 24, "markers", "an event that waits for another")(event_marker(GREY, mark_lock))
sprite("eventFinished", 24, 24, "markers", "an event done")(event_marker(BLUE, mark_tick))
sprite("eventPlayed", 24, 24, "markers", "an event played before")(event_marker(SLATE_LIGHT, mark_dot))
sprite("eventRare", 24, 24, "markers", "a special event")(event_marker(PURPLE, mark_star))


def badge(fill, count):
    def draw(c):
        c.fill(circle(12, 12, 11), INK)
        c.fill(circle(12, 12, 9.5), fill)
        for i in range(count):
            c.fill(circle(12 + (i - (count - 1) / 2.0) * 5, 12, 1.8), WHITE)
    return draw


sprite("badgeSoon", 24, 24, "markers", "the countdown badge: three weeks or less")(badge(RED, 1))
sprite("badgeWeeks", 24, 24, "markers", "the countdown badge: up to six weeks")(badge(ORANGE, 2))
sprite("badgeLater", 24, 24, "markers", "the countdown badge: later")(badge(GREEN, 3))


@sprite("cursor", 16, 16, "markers", "the pointer", pivot="topLeft")
def cursor(c):
    points = [(1, 1), (1, 13), (4.5, 10), (7, 15), (9, 14), (6.8, 9.2), (11.5, 9)]
    c.fill(polygon(points).grown(1), INK)
    c.fill(polygon(points), WHITE)


@sprite("cursorPressed", 16, 16, "markers", "the pointer while pressed", pivot="topLeft")
def cursor_pressed(c):
    points = [(1, 1), (1, 13), (4.5, 10), (7, 15), (9, 14), (6.8, 9.2), (11.5, 9)]
    c.fill(polygon(points).grown(1), INK)
    c.fill(polygon(points), YELLOW)


# --- Money, stats and the HUD ---

@sprite("coin", 16, 16, "hud", "money")
def coin(c):
    c.fill(circle(8, 8, 7.5), GOLD_DARK)
    c.fill(circle(8, 7.5, 6.5), GOLD)
    c.fill(circle(8, 7.5, 4.2).outline(1.2), GOLD_DARK)


@sprite("coins", 32, 32, "hud", "a heap of money (rewards, prices)")
def coins(c):
    for x, y in [(10, 22), (22, 22), (16, 17), (11, 13), (21, 11)]:
        c.fill(ellipse(x, y + 1, 8, 5), GOLD_DARK)
        c.fill(ellipse(x, y, 8, 5), GOLD)
        c.fill(ellipse(x, y, 5, 2.8).outline(1), GOLD_DARK)


@sprite("sellCoins", 32, 32, "hud", "the inventory's sell button where the place buys goods")
def sell_coins(c):
    c.fill(box(2, 2, 30, 30, 6), INK)
    c.fill(box(3, 3, 29, 29, 5), vertical(lighter(GREEN, 0.2), GREEN_DARK, 3, 29))
    for x, y in [(12, 20), (20, 20), (16, 14)]:
        c.fill(ellipse(x, y + 1, 6, 3.5), GOLD_DARK)
        c.fill(ellipse(x, y, 6, 3.5), GOLD)


@sprite("sellNone", 32, 32, "hud", "the sell button where nobody buys")
def sell_none(c):
    c.fill(box(2, 2, 30, 30, 6), INK)
    c.fill(box(3, 3, 29, 29, 5), vertical(GREY, GREY_DARK, 3, 29))
    c.fill(ellipse(16, 17, 7, 4), GREY_DARK)
    c.fill(segment(8, 8, 24, 24, 2.5), RED)


@sprite("heart", 16, 16, "hud", "health")
def heart(c):
    shape = circle(5.2, 6, 3.8) | circle(10.8, 6, 3.8) | polygon([(1.6, 7.2), (14.4, 7.2), (8, 14.5)])
    c.fill(shape.grown(0.8), INK)
    c.fill(shape, RED)


@sprite("energy", 16, 16, "hud", "energy")
def energy(c):
    shape = polygon([(9.5, 1), (3, 9), (7.5, 9), (6, 15), (13, 6.5), (8.5, 6.5), (10.5, 1)])
    c.fill(shape.grown(0.8), INK)
    c.fill(shape, BLUE)


@sprite("star", 16, 16, "hud", "a progress mark, experience")
def star_icon(c):
    c.fill(star(8, 8.5, 7.5, 3.3, 5).grown(0.6), INK)
    c.fill(star(8, 8.5, 7.5, 3.3, 5), YELLOW)


@sprite("steps", 16, 16, "hud", "the journey's steps")
def steps(c):
    c.fill(ellipse(5, 10, 2.6, 4), INK)
    c.fill(ellipse(11, 6, 2.6, 4), INK)


@sprite("levelUp", 32, 32, "hud", "a level gained")
def level_up(c):
    shape = polygon([(16, 3), (28, 16), (21, 16), (21, 29), (11, 29), (11, 16), (4, 16)])
    c.fill(shape.grown(1.2), INK)
    c.fill(shape, vertical(lighter(GREEN, 0.4), GREEN_DARK, 3, 29))


@sprite("menuButton", 32, 32, "hud", "the button that opens the game menu (three lines)")
def menu_button(c):
    c.fill(box(1, 1, 31, 31, 7), INK)
    c.fill(box(2, 2, 30, 30, 6), vertical(SLATE_LIGHT, SLATE, 2, 30))
    for y in (10, 16, 22):
        c.fill(box(8, y - 1.5, 24, y + 1.5, 1.5), WHITE)


@sprite("mapButton", 32, 32, "hud", "the button that opens the travel map")
def map_button(c):
    c.fill(box(1, 1, 31, 31, 7), INK)
    c.fill(box(2, 2, 30, 30, 6), vertical(SLATE_LIGHT, SLATE, 2, 30))
    c.fill(polygon([(6, 9), (12, 7), (20, 9), (26, 7), (26, 23), (20, 25), (12, 23), (6, 25)]), PARCHMENT)
    c.fill(polyline([(9, 20), (14, 14), (18, 17), (23, 11)], 1.6), RED)


@sprite("partyButton", 32, 32, "hud", "the button that opens the party (roster)")
def party_button(c):
    c.fill(box(1, 1, 31, 31, 7), INK)
    c.fill(box(2, 2, 30, 30, 6), vertical(SLATE_LIGHT, SLATE, 2, 30))
    for x, colour in ((11, STEEL), (21, PURPLE)):
        c.fill(circle(x, 12, 4), SKIN)
        c.fill(box(x - 5, 17, x + 5, 26, 3), colour)


@sprite("questButton", 32, 32, "hud", "the button that opens the quest log (a scroll)")
def quest_button(c):
    c.fill(box(1, 1, 31, 31, 7), INK)
    c.fill(box(2, 2, 30, 30, 6), vertical(SLATE_LIGHT, SLATE, 2, 30))
    c.fill(box(9, 6, 23, 26, 2), PARCHMENT)
    c.fill(box(7, 5, 25, 8, 1.5) | box(7, 24, 25, 27, 1.5), PARCHMENT_DARK)
    for y in (12, 16, 20):
        c.fill(box(11, y - 0.7, 21, y + 0.7), WOOD)


@sprite("settingsButton", 32, 32, "hud", "the button that opens the settings (a cog)")
def settings_button(c):
    c.fill(box(1, 1, 31, 31, 7), INK)
    c.fill(box(2, 2, 30, 30, 6), vertical(SLATE_LIGHT, SLATE, 2, 30))
    c.fill(star(16, 16, 10, 7.5, 8, 0.0) - circle(16, 16, 3.5), STEEL)


# --- Dice ---

def die_face(turn, shade):
    def draw(c):
        c.fill(regular(16, 17, 14.5, 6, turn), SHADOW)
        c.fill(regular(16, 16, 14.5, 6, turn), INK)
        c.fill(regular(16, 16, 13, 6, turn), vertical(lighter(shade, 0.3), shade, 4, 28))
        c.fill(regular(16, 16, 7, 3, turn + math.pi), lighter(shade, 0.5))
        c.fill(regular(16, 16, 7, 3, turn + math.pi).outline(1), darker(shade, 0.3))
    return draw


sprite("die", 32, 32, "dice", "the die at rest (the dice roll panel)")(die_face(-math.pi / 2, RED))
for _i in range(4):
    sprite("dieRoll%d" % _i, 32, 32, "dice", "the rolling die, frame %d of 4 (flipbook \"dieRoll\")" % (_i + 1))(die_face(-math.pi / 2 + _i * math.pi / 12, RED))


@sprite("dieFail", 32, 32, "dice", "the failed roll's marker (a cross over the die)")
def die_fail(c):
    c.fill(segment(5, 5, 27, 27, 5) | segment(27, 5, 5, 27, 5), INK)
    c.fill(segment(5, 5, 27, 27, 3) | segment(27, 5, 5, 27, 3), RED)


@sprite("diceSuccess", 32, 32, "dice", "the successful roll's marker (a tick)")
def dice_success(c):
    c.fill(polyline([(5, 16), (13, 25), (27, 7)], 6), INK)
    c.fill(polyline([(5, 16), (13, 25), (27, 7)], 3.5), GREEN)


# --- The travel map ---

@sprite("mapGround", 64, 64, "map", "the travel map's ground (tiled)")
def map_ground(c):
    c.fill(c.everywhere(), rgb("#e8d7a8"))
    for x, y, r in [(10, 12, 5), (40, 8, 3), (52, 40, 6), (20, 46, 4), (34, 30, 2.5), (58, 58, 3), (6, 58, 2)]:
        c.fill(circle(x, y, r), rgb("#d6c38e"), 0.8)


@sprite("mapFrame", 32, 32, "map", "the travel map's frame", border=[12, 12, 12, 12])
def map_frame(c):
    c.fill(box(0, 0, 32, 32, 4), WOOD)
    c.fill(box(2, 2, 30, 30, 3), WOOD_LIGHT)
    c.fill(box(4, 4, 28, 28, 2), WOOD)
    c.fill(box(6, 6, 26, 26, 1), rgb("#000000", 0.0))
    # A see-through middle: the map shows through the slice.
    for y in range(7, 25):
        for x in range(7, 25):
            c.pixels[y * 32 + x] = (0.0, 0.0, 0.0, 0.0)


@sprite("pathDot", 8, 8, "map", "a dot of a path between two places (a path is a row of them, or one tiled sprite)")
def path_dot(c):
    c.fill(circle(4, 4, 2.6), WOOD)


@sprite("pathDots", 16, 6, "map", "a dotted path piece, tiled along the path", pivot="left")
def path_dots(c):
    for x in (4, 12):
        c.fill(circle(x, 3, 2.2), WOOD)


def place_marker(draw_inside, fill):
    def draw(c):
        c.fill(circle(16, 17, 14.5), SHADOW)
        c.fill(circle(16, 16, 14.5), INK)
        c.fill(circle(16, 16, 13), vertical(lighter(fill, 0.35), fill, 3, 29))
        draw_inside(c)
    return draw


def inside_village(c):
    for x, roof in ((11, RED), (21, rgb("#3c64a8"))):
        c.fill(box(x - 4.5, 15, x + 4.5, 23), PARCHMENT)
        c.fill(polygon([(x - 6, 16), (x, 9), (x + 6, 16)]), roof)
        c.fill(box(x - 1.2, 19, x + 1.2, 23), WOOD)


def inside_forest(c):
    for x, h in ((10, 7), (17, 9), (23, 6)):
        c.fill(box(x - 1, 19, x + 1, 24), WOOD)
        c.fill(polygon([(x - 5, 20), (x, 20 - h - 5), (x + 5, 20)]), LEAF_DARK)


def inside_cave(c):
    c.fill(polygon([(5, 24), (11, 10), (17, 7), (23, 11), (27, 24)]), GREY_DARK)
    c.fill(ellipse(16, 21, 5, 5) & box(0, 0, 32, 24), INK)


def inside_tower(c):
    c.fill(box(12, 10, 20, 25), STEEL)
    c.fill(box(11, 7, 21, 11, 1), GREY_DARK)
    c.fill(box(14.5, 19, 17.5, 25, 1.5), INK)
    c.fill(box(14.5, 13, 17.5, 16), INK)


def inside_camp(c):
    c.fill(polygon([(6, 24), (16, 8), (26, 24)]), ORANGE)
    c.fill(polygon([(13, 24), (16, 17), (19, 24)]), INK)


def inside_castle(c):
    c.fill(box(7, 13, 25, 25), STEEL)
    for x in (7, 12.5, 18, 23):
        c.fill(box(x, 10, x + 2.5, 13), STEEL)
    c.fill(box(13.5, 18, 18.5, 25, 2.5), INK)


for _name, _inside, _fill, _use in [
        ("placeVillage", inside_village, GREEN, "a village (a safe home)"), ("placeForest", inside_forest, rgb("#8fbf5a"), "a forest"),
        ("placeCave", inside_cave, rgb("#a89a80"), "a cave"), ("placeTower", inside_tower, SKY, "a tower"),
        ("placeCamp", inside_camp, rgb("#d9b36a"), "a camp"), ("placeCastle", inside_castle, rgb("#b8a6d9"), "a castle")]:
    sprite(_name, 32, 32, "map", "a place's marker on the travel map: " + _use + " (Place.iconSpriteName)")(place_marker(_inside, _fill))


@sprite("mapSelection", 40, 40, "map", "the ring around the selected place")
def map_selection(c):
    c.fill(circle(20, 20, 18).outline(3), YELLOW)
    c.fill(circle(20, 20, 18).outline(1), WHITE, 0.7)


@sprite("mapPosition", 24, 24, "map", "the party's flag on its place", pivot="bottom")
def map_position(c):
    c.fill(box(5, 2, 7, 23, 1), WOOD)
    c.fill(polygon([(7, 3), (21, 7), (7, 12)]), RED)


def traveller(phase):
    def draw(c):
        bob = [0, -1, 0, -1][phase]
        stride = [3, 0, -3, 0][phase]
        c.fill(ellipse(12, 22.5, 6, 1.5), SHADOW)
        c.fill(segment(12, 15 + bob, 12 + stride, 21.5, 2.4) | segment(12, 15 + bob, 12 - stride, 21.5, 2.4), WOOD)
        c.fill(box(8.5, 8 + bob, 15.5, 16 + bob, 2.5), BLUE_DARK)
        c.fill(circle(12, 5.5 + bob, 3.3), SKIN)
        c.fill(segment(16.5, 4 + bob, 16.5, 21, 1.4), WOOD_LIGHT)
        c.fill(box(5, 9 + bob, 9, 15 + bob, 1.5), WOOD)
    return draw


for _i in range(4):
    sprite("traveller%d" % _i, 24, 24, "map", "the party walking between places, frame %d of 4 (flipbook \"traveller\")" % (_i + 1), pivot="bottom")(traveller(_i))


def boat(phase):
    def draw(c):
        dy = [0, 1][phase]
        c.fill(polygon([(2, 14 + dy), (22, 14 + dy), (18, 20 + dy), (6, 20 + dy)]), WOOD)
        c.fill(box(11, 3 + dy, 12.5, 14 + dy), WOOD_LIGHT)
        c.fill(polygon([(12.5, 4 + dy), (20, 12 + dy), (12.5, 12 + dy)]), WHITE)
        c.fill(box(0, 20, 24, 24), WATER, 0.7)
        c.fill(segment(2 + 3 * phase, 21.5, 8 + 3 * phase, 21.5, 1.2) | segment(14 - 2 * phase, 22.5, 20 - 2 * phase, 22.5, 1.2), WHITE, 0.8)
    return draw


for _i in range(2):
    sprite("boat%d" % _i, 24, 24, "map", "the party on water, frame %d of 2 (flipbook \"boat\")" % (_i + 1), pivot="bottom")(boat(_i))


# --- Characters: two heroes and one foe ---
# Each has a portrait <prefix> (roster, recruit screen) and the frames <prefix>_idle0/1 (still and
# idle flipbook "<prefix>_idle"), <prefix>_attack0/1 (flipbook "<prefix>_attack") and
# <prefix>_walk0/1 (the ending's parade, flipbook "<prefix>_walk"); all 64 x 64, standing on the
# bottom edge. A foe also has <prefix>_attack, the still its attack pose names (the strike).

# The heroes are people, not classes: either may take any class (the recruit screen pairs them),
# which its badge and skills show. Each wears travelling clothes and strikes with a bare arm.

def bare_arm(c, hx, hy, swing, width, sleeve, fist):
    """An arm from the shoulder (hx, hy), raised with the swing, its fist at the end."""
    angle = -0.5 + swing * 1.2
    tx, ty = hx + 14 * math.sin(angle + 1.2), hy + 14 * math.cos(angle + 1.2)
    c.fill(segment(hx, hy, tx, ty, width), sleeve)
    c.fill(circle(tx, ty, fist), SKIN)


def ada(c, bob=0.0, swing=0.0, stride=0.0, lean=0.0):
    x = 31 + lean
    hair = rgb("#a3532b")
    c.fill(ellipse(32, 61, 15, 2.5), SHADOW)
    c.fill(segment(x - 4, 44, x - 5 - stride, 60, 4.5) | segment(x + 4, 44, x + 5 + stride, 60, 4.5), WOOD)
    c.fill(box(x - 7, 55, x - 1 - stride, 60.5, 1.5) | box(x + 1 + stride, 55, x + 7 + stride, 60.5, 1.5), INK)
    c.fill(polygon([(x - 10, 24 + bob), (x - 14, 44 + bob), (x - 6, 44 + bob)]), RED)
    c.fill(box(x - 9, 24 + bob, x + 9, 46 + bob, 4), GREEN)
    c.fill(box(x - 9, 37 + bob, x + 9, 40 + bob), WOOD)
    c.fill(segment(x - 7, 25 + bob, x + 7, 38 + bob, 1.6), WOOD_LIGHT)
    c.fill(box(x + 4, 36 + bob, x + 11, 42 + bob, 1.5), WOOD_LIGHT)
    c.fill(circle(x, 15 + bob, 7.5) | box(x - 8, 12 + bob, x - 5, 26 + bob, 1.5), hair)
    c.fill(circle(x + 1, 16.5 + bob, 5.8), SKIN)
    c.fill(box(x - 5, 9 + bob, x + 7, 13 + bob, 2), hair)
    c.fill(circle(x + 3, 16 + bob, 0.9), INK)
    bare_arm(c, x + 7, 27 + bob, swing, 3.2, GREEN_DARK, 2.6)


def brom(c, bob=0.0, swing=0.0, stride=0.0, lean=0.0):
    x = 32 + lean
    cloth = rgb("#b0813c")
    hood = rgb("#56677e")
    beard = rgb("#6b4226")
    c.fill(ellipse(32, 61, 16, 2.5), SHADOW)
    c.fill(segment(x - 5, 46, x - 6 - stride, 60, 5) | segment(x + 5, 46, x + 6 + stride, 60, 5), GREY_DARK)
    c.fill(box(x - 9, 55, x - 2 - stride, 60.5, 1.5) | box(x + 2 + stride, 55, x + 9 + stride, 60.5, 1.5), INK)
    c.fill(box(x - 12, 25 + bob, x + 12, 49 + bob, 5), cloth)
    c.fill(box(x - 12, 39 + bob, x + 12, 42 + bob), WOOD)
    c.fill(box(x - 2, 39 + bob, x + 2, 42 + bob, 0.5), GOLD)
    c.fill(circle(x, 16 + bob, 9.5), hood)
    c.fill(circle(x + 1, 17.5 + bob, 6.2), SKIN)
    c.fill(polygon([(x - 5, 19 + bob), (x + 7, 19 + bob), (x + 4, 29 + bob), (x - 2, 29 + bob)]), beard)
    c.fill(circle(x - 1, 16 + bob, 0.9) | circle(x + 4, 16 + bob, 0.9), INK)
    bare_arm(c, x + 10, 29 + bob, swing, 4, cloth, 3)


def wolf(c, bob=0.0, swing=0.0, stride=0.0, lean=0.0):
    x = 32 - lean
    fur = rgb("#8a8f99")
    c.fill(ellipse(32, 61, 20, 2.5), SHADOW)
    for fx, phase in ((x - 12, 1), (x - 6, -1), (x + 8, -1), (x + 14, 1)):
        c.fill(segment(fx, 42 + bob, fx + stride * phase, 60, 4), darker(fur, 0.2))
    c.fill(ellipse(x + 1, 38 + bob, 18, 10), fur)
    c.fill(polygon([(x + 17, 34 + bob), (x + 29, 26 + bob + swing * 3), (x + 22, 38 + bob)]), fur)
    c.fill(ellipse(x - 16, 28 + bob - swing * 4, 10, 8), fur)
    c.fill(polygon([(x - 20, 22 + bob - swing * 4), (x - 17, 12 + bob - swing * 4), (x - 12, 22 + bob - swing * 4)]), darker(fur, 0.25))
    c.fill(polygon([(x - 22, 26 - swing * 4 + bob), (x - 33 - swing * 3, 31 - swing * 4 + bob), (x - 20, 34 - swing * 4 + bob)]), lighter(fur, 0.2))
    if swing > 0.5:
        c.fill(polygon([(x - 30, 31 - swing * 4 + bob), (x - 28, 35 - swing * 4 + bob), (x - 26, 31 - swing * 4 + bob)]), WHITE)
    c.fill(circle(x - 18, 26 + bob - swing * 4, 1.8), RED)
    c.fill(ellipse(x + 2, 42 + bob, 12, 4), lighter(fur, 0.3))


CHARACTERS = [("ada", ada, "the first hero, Ada, in a green tunic and a red cape", False),
              ("brom", brom, "the second hero, Brom, bearded and hooded", False),
              ("wolf", wolf, "the foe, a grey wolf", True)]

for _prefix, _body, _use, _foe in CHARACTERS:
    def _frame(body, **pose):
        return lambda c: body(c, **pose)
    sprite(_prefix, 64, 64, "characters", "the portrait of " + _use + " (roster, recruit screen)", pivot="bottom")(_frame(_body))
    sprite(_prefix + "_idle0", 64, 64, "characters", _use + ": standing (encounter, sheet, bars, fight)", pivot="bottom")(_frame(_body))
    sprite(_prefix + "_idle1", 64, 64, "characters", _use + ": standing, breathing", pivot="bottom")(_frame(_body, bob=1.0))
    sprite(_prefix + "_attack0", 64, 64, "characters", _use + ": winding up", pivot="bottom")(_frame(_body, swing=0.6, lean=-2.0))
    sprite(_prefix + "_attack1", 64, 64, "characters", _use + ": striking", pivot="bottom")(_frame(_body, swing=1.6, lean=4.0))
    if _foe:
        sprite(_prefix + "_attack", 64, 64, "characters", _use + ": the attack pose's still, striking", pivot="bottom")(_frame(_body, swing=1.6, lean=4.0))
    sprite(_prefix + "_walk0", 64, 64, "characters", _use + ": walking", pivot="bottom")(_frame(_body, stride=4.0))
    sprite(_prefix + "_walk1", 64, 64, "characters", _use + ": walking, other foot", pivot="bottom")(_frame(_body, stride=-4.0, bob=-1.0))


# --- Classes: icon <class> (the party view's class icon) and <class>_badge (sheet, roster, recruit) ---

def class_icon(fill, emblem, size):
    def draw(c):
        s = size / 24.0
        c.fill(polygon([(2 * s, 2 * s), (22 * s, 2 * s), (22 * s, 12 * s), (12 * s, 23 * s), (2 * s, 12 * s)]).grown(0.5), INK)
        c.fill(polygon([(3 * s, 3 * s), (21 * s, 3 * s), (21 * s, 11.5 * s), (12 * s, 21.5 * s), (3 * s, 11.5 * s)]), vertical(lighter(fill, 0.3), darker(fill, 0.2), 3 * s, 21 * s))
        emblem(c, s)
    return draw


def emblem_sword(c, s):
    c.fill(segment(12 * s, 5 * s, 12 * s, 16 * s, 2.2 * s), WHITE)
    c.fill(segment(8.5 * s, 13 * s, 15.5 * s, 13 * s, 1.8 * s), GOLD)


def emblem_flame(c, s):
    c.fill(circle(12 * s, 13 * s, 4 * s) | polygon([(8.2 * s, 12 * s), (12 * s, 4 * s), (15.8 * s, 12 * s)]), ORANGE)
    c.fill(circle(12 * s, 13.5 * s, 2 * s), YELLOW)


def emblem_paw(c, s):
    c.fill(ellipse(12 * s, 14 * s, 3.5 * s, 3 * s), WHITE)
    for dx, dy in ((-4, -3), (-1.5, -5.5), (1.5, -5.5), (4, -3)):
        c.fill(circle((12 + dx) * s, (14 + dy) * s, 1.4 * s), WHITE)


def emblem_cross(c, s):
    c.fill(box(10.5 * s, 5 * s, 13.5 * s, 17 * s) | box(7 * s, 8.5 * s, 17 * s, 11.5 * s), WHITE)


def emblem_arrow(c, s):
    c.fill(segment(7 * s, 16 * s, 16 * s, 7 * s, 1.6 * s), WHITE)
    c.fill(polygon([(17.5 * s, 5.5 * s), (12 * s, 7 * s), (16 * s, 11 * s)]), WHITE)


CLASSES = [("fighter", BLUE, emblem_sword, "the fighter class"), ("caster", PURPLE, emblem_flame, "the caster class"),
           ("healer", GREEN, emblem_cross, "the healer class"), ("scout", rgb("#b07a45"), emblem_arrow, "the scout class"),
           ("beast", RED, emblem_paw, "the beasts' class (foes)")]

for _name, _fill, _emblem, _use in CLASSES:
    sprite(_name, 24, 24, "classes", "the icon of " + _use + " (CharacterClass.iconPrefix)")(class_icon(_fill, _emblem, 24))
    sprite(_name + "_badge", 16, 16, "classes", "the badge of " + _use)(class_icon(_fill, _emblem, 16))


# --- Items (Item.iconSpriteName) ---

def item_back(c):
    c.fill(box(1, 1, 31, 31, 6), rgb("#000000", 0.18))


def item(name, use):
    def register(draw):
        def full(c):
            item_back(c)
            draw(c)
        return sprite(name, 32, 32, "items", use)(full)
    return register


@item("itemSword", "a sword (weapon)")
def item_sword(c):
    c.fill(polygon([(22, 4), (27, 5), (26, 9), (12, 23), (8, 19)]), STEEL)
    c.fill(polygon([(22, 4), (27, 5), (26, 9), (12, 23), (8, 19)]).outline(1), GREY_DARK)
    c.fill(segment(6, 15, 16, 25, 3), GOLD_DARK)
    c.fill(segment(9, 22, 5, 26, 3), WOOD)
    c.fill(circle(4.5, 27, 2), GOLD)


@item("itemShield", "a shield (armour)")
def item_shield(c):
    shape = polygon([(6, 6), (26, 6), (26, 15), (16, 28), (6, 15)])
    c.fill(shape.grown(1), INK)
    c.fill(shape, vertical(lighter(BLUE, 0.2), BLUE_DARK, 6, 28))
    c.fill(box(14.5, 7, 17.5, 24) | box(7, 11.5, 25, 14.5), GOLD)


@item("itemHelmet", "a helmet (armour)")
def item_helmet(c):
    c.fill(circle(16, 17, 10) & box(0, 0, 32, 22), STEEL)
    c.fill(box(5, 20, 27, 24, 1.5), GREY_DARK)
    c.fill(box(14.5, 9, 17.5, 22), GREY_DARK)
    c.fill(polygon([(15, 7), (17, 7), (22, 2), (14, 4)]), RED)


@item("itemArmour", "a body armour")
def item_armour(c):
    shape = polygon([(8, 6), (13, 5), (16, 8), (19, 5), (24, 6), (27, 12), (23, 14), (23, 27), (9, 27), (9, 14), (5, 12)])
    c.fill(shape.grown(1), INK)
    c.fill(shape, vertical(WHITE, STEEL, 5, 27))
    c.fill(box(9, 18, 23, 20.5), WOOD)


@item("itemStaff", "a staff (weapon)")
def item_staff(c):
    c.fill(segment(9, 27, 21, 9, 3), WOOD_LIGHT)
    c.fill(circle(22, 8, 5), lighter(PURPLE, 0.3))
    c.fill(circle(22, 8, 2.5), WHITE)


@item("itemBow", "a bow (weapon)")
def item_bow(c):
    c.fill(circle(10, 16, 13).outline(2.5) & box(10, 0, 32, 32), WOOD)
    c.fill(segment(10, 3.5, 10, 28.5, 0.8), WHITE)


@item("itemRing", "a ring")
def item_ring(c):
    c.fill(circle(16, 19, 7.5).outline(3), GOLD)
    c.fill(regular(16, 10, 4.5, 6), lighter(RED, 0.2))


@item("itemAmulet", "an amulet")
def item_amulet(c):
    c.fill(circle(16, 10, 8).outline(1.2) & box(0, 0, 32, 14), GOLD_DARK)
    c.fill(regular(16, 20, 6.5, 4), lighter(BLUE, 0.3))
    c.fill(regular(16, 20, 6.5, 4).outline(1.2), GOLD)


@item("itemPotion", "a healing potion (usable)")
def item_potion(c):
    shape = circle(16, 20, 8) | box(13, 5, 19, 14)
    c.fill(shape.grown(1), INK)
    c.fill(circle(16, 20, 8), RED)
    c.fill(box(13, 5, 19, 14), lighter(SKY, 0.5))
    c.fill(box(12, 3, 20, 6, 1), WOOD)
    c.fill(circle(13, 17, 2), WHITE, 0.7)


@item("itemEther", "an energy potion (usable)")
def item_ether(c):
    shape = circle(16, 20, 8) | box(13, 5, 19, 14)
    c.fill(shape.grown(1), INK)
    c.fill(circle(16, 20, 8), BLUE)
    c.fill(box(13, 5, 19, 14), lighter(SKY, 0.5))
    c.fill(box(12, 3, 20, 6, 1), WOOD)
    c.fill(circle(13, 17, 2), WHITE, 0.7)


@item("itemBread", "bread (usable)")
def item_bread(c):
    c.fill(ellipse(16, 18, 12, 8).grown(1), INK)
    c.fill(ellipse(16, 18, 12, 8), rgb("#d9a050"))
    for x in (11, 16, 21):
        c.fill(segment(x - 2, 14, x + 2, 20, 1.4), rgb("#9c6a2c"))


@item("itemHerb", "a herb (usable, found in search spots)")
def item_herb(c):
    c.fill(segment(16, 28, 16, 12, 1.6), LEAF_DARK)
    for dx, dy in ((-6, 16), (6, 13), (-5, 9), (5, 20)):
        c.fill(ellipse(16 + dx * 0.7, dy, 4.5, 2.5), LEAF)


@item("itemScroll", "a scroll (quest item)")
def item_scroll(c):
    c.fill(box(8, 7, 24, 25, 1), PARCHMENT)
    c.fill(box(6, 5, 26, 9, 2) | box(6, 23, 26, 27, 2), PARCHMENT_DARK)
    for y in (12, 15, 18):
        c.fill(box(11, y - 0.6, 21, y + 0.6), WOOD)
    c.fill(circle(16, 22, 2.5), RED)


@item("itemFang", "a wolf's fang (a trophy, sold for money)")
def item_fang(c):
    shape = polygon([(10, 6), (22, 6), (17, 27)])
    c.fill(shape.grown(1), INK)
    c.fill(shape, rgb("#f4ecd8"))
    c.fill(box(9, 4, 23, 8, 2), WOOD)


@item("itemPelt", "a pelt (a trophy)")
def item_pelt(c):
    shape = polygon([(8, 6), (24, 6), (27, 14), (24, 27), (16, 24), (8, 27), (5, 14)])
    c.fill(shape.grown(1), INK)
    c.fill(shape, rgb("#8a8f99"))
    c.fill(ellipse(16, 15, 5, 6), rgb("#b5bac3"))


@item("itemScrap", "scrap metal (the workshop's conversion)")
def item_scrap(c):
    c.fill(polygon([(6, 20), (14, 10), (20, 18), (12, 26)]), GREY_DARK)
    c.fill(polygon([(15, 22), (24, 8), (27, 16), (22, 26)]), GREY)
    c.fill(circle(11, 17, 1.3) | circle(22, 15, 1.3), INK)


@item("itemKey", "a key")
def item_key(c):
    c.fill(circle(10, 12, 5).outline(2.5), GOLD)
    c.fill(segment(14, 15, 26, 26, 2.5) | segment(21, 21, 24, 18, 2.2) | segment(24, 24, 27, 21, 2.2), GOLD)


@item("itemGem", "a gem (a valuable reward)")
def item_gem(c):
    shape = polygon([(9, 8), (23, 8), (28, 14), (16, 27), (4, 14)])
    c.fill(shape.grown(1), INK)
    c.fill(shape, vertical(lighter(GREEN, 0.4), GREEN_DARK, 8, 27))
    c.fill(polygon([(9, 8), (23, 8), (20, 14), (12, 14)]), lighter(GREEN, 0.6))


# --- Skills (Skill.iconName; also the prefix of the icon's frames, so no name starts another) ---

def skill(name, fill, use):
    def register(draw):
        def full(c):
            c.fill(box(1, 1, 31, 31, 7), INK)
            c.fill(box(2, 2, 30, 30, 6), vertical(lighter(fill, 0.25), darker(fill, 0.3), 2, 30))
            draw(c)
        return sprite(name, 32, 32, "skills", use)(full)
    return register


@skill("skillSlash", RED, "a cutting attack")
def skill_slash(c):
    for d in (-5, 0, 5):
        c.fill(segment(8 + d, 24, 24 + d, 8, 2.2) & box(4, 4, 28, 28), WHITE)


@skill("skillGuard", BLUE, "guarding")
def skill_guard(c):
    shape = polygon([(9, 7), (23, 7), (23, 15), (16, 25), (9, 15)])
    c.fill(shape, STEEL)
    c.fill(shape.outline(1.2), INK)


@skill("skillFireball", ORANGE, "a fire spell")
def skill_fireball(c):
    c.fill(circle(14, 18, 7) | polygon([(8, 15), (25, 6), (19, 20)]), YELLOW)
    c.fill(circle(14, 18, 4), WHITE)


@skill("skillHeal", GREEN, "a healing spell")
def skill_heal(c):
    c.fill(box(13.5, 8, 18.5, 24, 1) | box(8, 13.5, 24, 18.5, 1), WHITE)


@skill("skillFocus", PURPLE, "gathering energy")
def skill_focus(c):
    c.fill(star(16, 16, 10, 3.5, 4, 0.0), lighter(YELLOW, 0.3))


@skill("skillBite", rgb("#8a8f99"), "a beast's bite")
def skill_bite(c):
    c.fill(polygon([(6, 10), (26, 10), (22, 14), (18, 12), (16, 16), (14, 12), (10, 14)]), WHITE)
    c.fill(polygon([(6, 22), (26, 22), (22, 18), (18, 20), (16, 16.5), (14, 20), (10, 18)]), WHITE)


@skill("skillHowl", rgb("#5a6b96"), "a beast's howl")
def skill_howl(c):
    for r in (5, 9, 13):
        c.fill(circle(9, 16, r).outline(1.8) & box(9, 0, 32, 32), WHITE)


@skill("skillPassive", GREY_DARK, "a lasting (passive) skill")
def skill_passive(c):
    c.fill(circle(16, 16, 8).outline(2.2), WHITE)
    c.fill(circle(16, 16, 3), WHITE)


# --- Goodies (Goodie.iconSpriteName: "<name>_0"; its flipbook "<name>" has the frames _0 and _1) ---

def goodie(name, draw_inside, use):
    for frame in (0, 1):
        def full(c, frame=frame):
            c.fill(circle(16, 16, 14.5), INK)
            c.fill(circle(16, 16, 13), vertical(rgb("#3a4260"), SLATE_DARK, 3, 29))
            draw_inside(c)
            if frame == 1:
                c.fill(star(22, 9, 4.5, 1.2, 4, 0.0), WHITE)
        sprite("%s_%d" % (name, frame), 32, 32, "goodies", use + (" (glint)" if frame else ""))(full)


goodie("goodieLantern", lambda c: (c.fill(box(11, 9, 21, 24, 2), GOLD_DARK), c.fill(box(13, 11, 19, 22, 1), YELLOW),
                                   c.fill(circle(16, 7, 3).outline(1.2), GOLD_DARK)), "the lantern goodie")
goodie("goodieCompass", lambda c: (c.fill(circle(16, 16, 8.5), STEEL), c.fill(polygon([(16, 8.5), (18.5, 16), (13.5, 16)]), RED),
                                   c.fill(polygon([(16, 23.5), (18.5, 16), (13.5, 16)]), WHITE)), "the compass goodie")
goodie("goodieMap", lambda c: (c.fill(polygon([(7, 10), (13, 8), (19, 10), (25, 8), (25, 22), (19, 24), (13, 22), (7, 24)]), PARCHMENT),
                               c.fill(polyline([(10, 19), (14, 14), (18, 17), (22, 12)], 1.4), RED)), "the map goodie")
goodie("goodieCharm", lambda c: (c.fill(circle(12.5, 14, 4) | circle(19.5, 14, 4) | polygon([(8.7, 15.2), (23.3, 15.2), (16, 24)]), lighter(RED, 0.2)),),
       "the charm goodie")
goodie("goodieBanner", lambda c: (c.fill(box(9, 6, 10.8, 26), WOOD_LIGHT), c.fill(polygon([(10.8, 7), (24, 7), (20, 12.5), (24, 18), (10.8, 18)]), GREEN)),
       "the banner goodie")


# --- The workshop, the shop keeper and search spots ---

def workshop(hammer_angle, spark):
    def draw(c):
        c.fill(ellipse(24, 45, 18, 2.5), SHADOW)
        c.fill(polygon([(8, 20), (40, 20), (36, 27), (30, 27), (30, 36), (36, 44), (12, 44), (18, 36), (18, 27), (12, 27)]), GREY_DARK)
        c.fill(box(8, 19, 40, 22, 1), GREY)
        hx, hy = 30, 18
        ex, ey = hx + 16 * math.cos(hammer_angle), hy - 16 * math.sin(hammer_angle)
        c.fill(segment(ex, ey, hx - 4, hy + 4, 2.5), WOOD_LIGHT)
        c.fill(segment(hx - 6, hy + 1, hx - 1, hy + 7, 6), GREY_DARK)
        if spark:
            c.fill(star(20, 17, 6 + spark, 1.8, 4, spark * 0.3), YELLOW)
    return draw


sprite("workshopIdle", 48, 48, "workshop", "the workshop's anvil at rest", pivot="bottom")(workshop(0.9, 0))
for _i, (_angle, _spark) in enumerate([(0.9, 0), (1.5, 0), (2.0, 0), (0.3, 2), (0.6, 1), (0.9, 0)]):
    sprite("workshopRoll%02d" % _i, 48, 48, "workshop", "the hammer striking, frame %d of 6 (flipbook \"workshopRoll\"; frame 03 is the strike)" % (_i + 1),
           pivot="bottom")(workshop(_angle, _spark))
for _i in range(4):
    def _level_up(c, i=_i):
        workshop(0.9, 0)(c)
        c.fill(star(24, 14, 8 + 3 * i, 3 + i, 6, i * 0.25), YELLOW, 1.0 - i * 0.18)
    sprite("workshopLevelUp%d" % _i, 48, 48, "workshop", "the upgraded item's glow, frame %d of 4 (flipbook \"workshopLevelUp\")" % (_i + 1),
           pivot="bottom")(_level_up)


@sprite("keeperIdle", 48, 48, "shop", "the shop keeper", pivot="bottom")
def keeper_idle(c):
    c.fill(box(2, 34, 46, 48, 2), WOOD)
    c.fill(box(2, 33, 46, 36, 1), WOOD_LIGHT)
    c.fill(box(14, 16, 34, 34, 6), GREEN_DARK)
    c.fill(box(19, 18, 29, 34, 2), PARCHMENT)
    c.fill(circle(24, 11, 7), SKIN)
    c.fill(ellipse(24, 17, 6, 3) & box(0, 15, 48, 48), rgb("#6b4a30"))
    c.fill(box(16, 3, 32, 7, 2), WOOD)


def bush(offset):
    def draw(c):
        c.fill(ellipse(24, 45, 18, 2.5), SHADOW)
        for x, y, r in [(14, 32, 10), (34, 32, 10), (24, 24, 12), (24, 36, 10)]:
            c.fill(circle(x + offset, y, r), LEAF_DARK)
        for x, y, r in [(16, 29, 6), (30, 27, 6), (24, 22, 6)]:
            c.fill(circle(x + offset, y, r), LEAF)
        c.fill(circle(30 + offset, 34, 2) | circle(18 + offset, 36, 2), RED)
    return draw


for _i, _offset in enumerate([0, -2, 2, 0]):
    sprite("spotBush%02d" % _i, 48, 48, "search", "a search spot, frame %d of 4 (flipbook \"spotBush\"; \"spotBush00\" is its still picture)" % (_i + 1),
           pivot="bottom")(bush(_offset))


# --- Effects (the effect prefabs' pictures) ---

@sprite("fxHit", 32, 32, "effects", "a hit")
def fx_hit(c):
    c.fill(star(16, 16, 15, 6, 8, 0.2), YELLOW)
    c.fill(star(16, 16, 9, 4, 8, 0.2), WHITE)


@sprite("fxCritical", 32, 32, "effects", "a critical hit")
def fx_critical(c):
    c.fill(star(16, 16, 15.5, 5, 10, 0.0), RED)
    c.fill(star(16, 16, 10, 4, 10, 0.0), YELLOW)


@sprite("fxHeal", 32, 32, "effects", "healing")
def fx_heal(c):
    for x, y, r in [(10, 20, 4), (20, 12, 5), (22, 24, 3)]:
        c.fill(box(x - r / 3.0, y - r, x + r / 3.0, y + r) | box(x - r, y - r / 3.0, x + r, y + r / 3.0), lighter(GREEN, 0.4))


@sprite("fxStun", 32, 32, "effects", "a stunned figure")
def fx_stun(c):
    c.fill(ellipse(16, 16, 13, 5).outline(1.5), YELLOW)
    for x in (6, 16, 26):
        c.fill(star(x, 16 + (x - 16) * 0.1, 4, 1.5, 5), YELLOW)


@sprite("fxSleep", 32, 32, "effects", "a sleeping figure")
def fx_sleep(c):
    for x, y, s in [(8, 24, 6), (16, 15, 8), (25, 6, 5)]:
        c.fill(polyline([(x - s / 2, y - s / 2), (x + s / 2, y - s / 2), (x - s / 2, y + s / 2), (x + s / 2, y + s / 2)], 1.8), lighter(BLUE, 0.5))


@sprite("fxLevelUp", 32, 32, "effects", "a level gained")
def fx_level_up(c):
    for i, x in enumerate((8, 16, 24)):
        y = 18 - (i % 2) * 6
        c.fill(polygon([(x, y - 8), (x + 5, y), (x + 2, y), (x + 2, y + 8), (x - 2, y + 8), (x - 2, y), (x - 5, y)]), YELLOW)


@sprite("fxRecruit", 32, 32, "effects", "a member joining")
def fx_recruit(c):
    c.fill(circle(16, 16, 14).outline(2), YELLOW)
    c.fill(star(16, 16, 8, 3, 4, 0.0), WHITE)


@sprite("fxSale", 32, 32, "effects", "a sale (money rising)")
def fx_sale(c):
    coin(_Offset(c, 8, 12))
    coin(_Offset(c, 2, 4))


class _Offset:
    """Draws onto a canvas shifted by (dx, dy)."""

    def __init__(self, canvas, dx, dy):
        self.canvas, self.dx, self.dy = canvas, dx, dy
        self.width, self.height = canvas.width, canvas.height

    def fill(self, shape, paint, opacity=1.0):
        self.canvas.fill(shape.moved(self.dx, self.dy), paint, opacity)


# --- Backdrops (128 x 224, shown pixel-perfect at three times their size with point filtering; the
# names are the places' picture names, Place.pictureName, and "menu" the main menu's) ---
BACKDROP_W, BACKDROP_H = 128, 224


def sky(c, top, bottom, horizon):
    c.fill(box(0, 0, BACKDROP_W, horizon + 2), vertical(top, bottom, 0, horizon))


def hills(c, base, colour, height, waves, phase):
    points = [(0, BACKDROP_H)]
    for i in range(33):
        x = i * BACKDROP_W / 32.0
        points.append((x, base - height * (0.5 + 0.5 * math.sin(phase + x / BACKDROP_W * waves * 2 * math.pi))))
    points.append((BACKDROP_W, BACKDROP_H))
    c.fill(polygon(points), colour)


def tree(c, x, y, h, colour):
    c.fill(box(x - 1.5, y - h * 0.3, x + 1.5, y), WOOD)
    c.fill(polygon([(x - h * 0.35, y - h * 0.25), (x, y - h), (x + h * 0.35, y - h * 0.25)]), colour)


def house(c, x, y, w, roof):
    c.fill(box(x, y - w * 0.7, x + w, y), PARCHMENT)
    c.fill(polygon([(x - 2, y - w * 0.65), (x + w / 2.0, y - w * 1.2), (x + w + 2, y - w * 0.65)]), roof)
    c.fill(box(x + w * 0.4, y - w * 0.35, x + w * 0.6, y), WOOD)


def road(c, top_y, colour):
    points_left, points_right = [], []
    for i in range(17):
        t = i / 16.0
        y = top_y + (BACKDROP_H - top_y) * t
        cx = BACKDROP_W / 2.0 + 14 * math.sin(t * 5.0) * (1.0 - t * 0.5)
        half = 1.5 + 30 * t * t
        points_left.append((cx - half, y))
        points_right.append((cx + half, y))
    c.fill(polygon(points_left + list(reversed(points_right))), colour)


@sprite("menu", BACKDROP_W, BACKDROP_H, "backdrops", "the main menu's backdrop: a road into the hills at dawn")
def backdrop_menu(c):
    sky(c, rgb("#2b3d6b"), rgb("#f0b070"), 120)
    c.fill(circle(64, 118, 16), rgb("#ffe6a0"))
    hills(c, 126, rgb("#5b6f9a"), 24, 1.5, 0.4)
    hills(c, 140, rgb("#3f7a4a"), 18, 2.0, 2.0)
    c.fill(box(0, 140, BACKDROP_W, BACKDROP_H), rgb("#3f7a4a"))
    road(c, 124, rgb("#c9ad78"))
    for x, y, h in [(14, 170, 26), (24, 186, 34), (108, 176, 30), (118, 196, 38)]:
        tree(c, x, y, h, LEAF_DARK)


@sprite("village", BACKDROP_W, BACKDROP_H, "backdrops", "the village's picture: houses on a green")
def backdrop_village(c):
    # The sky reaches down to the hills' lowest edge: nothing of the picture stays transparent.
    sky(c, rgb("#5aa0e0"), rgb("#cfe8f8"), 118)
    for x, y, r in [(24, 30, 9), (34, 28, 12), (46, 32, 8), (94, 52, 7), (102, 50, 10)]:
        c.fill(circle(x, y, r), WHITE, 0.85)
    hills(c, 118, rgb("#7fb85a"), 14, 1.2, 1.0)
    c.fill(box(0, 118, BACKDROP_W, BACKDROP_H), rgb("#6aa84a"))
    house(c, 12, 150, 26, RED)
    house(c, 54, 140, 22, rgb("#3c64a8"))
    house(c, 90, 156, 28, rgb("#a0522d"))
    c.fill(polygon([(56, BACKDROP_H), (62, 150), (70, 150), (84, BACKDROP_H)]), rgb("#c9ad78"))
    for x, y, h in [(8, 196, 30), (118, 204, 36)]:
        tree(c, x, y, h, LEAF)


@sprite("forest", BACKDROP_W, BACKDROP_H, "backdrops", "the forest's picture: dark trees around a clearing")
def backdrop_forest(c):
    sky(c, rgb("#3d6f8f"), rgb("#a8d0c0"), 104)
    hills(c, 104, rgb("#2f5e48"), 20, 3.0, 0.0)
    c.fill(box(0, 110, BACKDROP_W, BACKDROP_H), rgb("#2f6a34"))
    for x, y, h in [(6, 130, 50), (20, 126, 60), (36, 134, 46), (92, 130, 52), (108, 124, 62), (124, 136, 44)]:
        tree(c, x, y, h, LEAF_DARK)
    c.fill(ellipse(64, 170, 40, 16), rgb("#5c9a48"))
    for x, y, h in [(4, 216, 70), (124, 220, 74), (30, 224, 50), (100, 224, 48)]:
        tree(c, x, y, h, rgb("#1d4a22"))


@sprite("cave", BACKDROP_W, BACKDROP_H, "backdrops", "a cave's picture: a dark mouth in grey rock")
def backdrop_cave(c):
    sky(c, rgb("#505a70"), rgb("#9aa4b4"), 90)
    c.fill(polygon([(0, BACKDROP_H), (0, 80), (30, 50), (64, 40), (100, 56), (128, 84), (128, BACKDROP_H)]), rgb("#6b6f78"))
    c.fill(polygon([(20, BACKDROP_H), (34, 120), (64, 96), (94, 120), (108, BACKDROP_H)]), rgb("#1a1820"))
    c.fill(box(0, 196, BACKDROP_W, BACKDROP_H), rgb("#4a4850"))


@sprite("ending", BACKDROP_W, BACKDROP_H, "backdrops", "the ending's picture: a castle at sunset")
def backdrop_ending(c):
    sky(c, rgb("#4a2d70"), rgb("#f09060"), 130)
    c.fill(circle(90, 126, 20), rgb("#ffd080"))
    hills(c, 136, rgb("#6a4a80"), 18, 1.0, 3.0)
    c.fill(box(26, 90, 60, 140), rgb("#3a2a50"))
    for x in (22, 36, 50):
        c.fill(box(x, 78, x + 12, 140), rgb("#3a2a50"))
        c.fill(polygon([(x - 2, 80), (x + 6, 64), (x + 14, 80)]), rgb("#2a1d3a"))
    c.fill(box(0, 140, BACKDROP_W, BACKDROP_H), rgb("#2e3a4a"))
    road(c, 138, rgb("#8a6a50"))


@sprite("swapTile", 16, 16, "backdrops", "a tile of the backdrop swap (tinted)", border=[2, 2, 2, 2])
def swap_tile(c):
    c.fill(c.everywhere(), INK)


# --- The title and the logos ---

@sprite("title_header", 192, 64, "title", "the main menu's header: a ribbon with a sun over a road (the title text is a label on it)")
def title_header(c):
    ribbon = polygon([(8, 22), (184, 22), (176, 36), (184, 50), (8, 50), (16, 36)])
    c.fill(ribbon.moved(0, 2), SHADOW)
    c.fill(ribbon, RED_DARK)
    c.fill(box(20, 18, 172, 46, 4), vertical(lighter(RED, 0.2), RED, 18, 46))
    c.fill(box(22, 20, 170, 44, 3).outline(1.2), GOLD)
    c.fill(circle(96, 14, 12), rgb("#ffe080"))
    c.fill(circle(96, 14, 12).outline(1.5), GOLD_DARK)
    c.fill(star(96, 14, 17, 13, 12, 0.0) - circle(96, 14, 13), rgb("#ffe080"), 0.8)


@sprite("logoEngine", 128, 128, "title", "the first intro logo: the engine's gem and name")
def logo_engine(c):
    gem = polygon([(40, 20), (88, 20), (108, 44), (64, 100), (20, 44)])
    c.fill(gem.grown(2), INK)
    c.fill(gem, vertical(lighter(BLUE, 0.4), BLUE_DARK, 20, 100))
    c.fill(polygon([(40, 20), (88, 20), (78, 44), (50, 44)]), lighter(BLUE, 0.6))
    c.fill(polygon([(20, 44), (108, 44), (64, 100)]).outline(1.5), WHITE, 0.5)
    c.fill(lettering("VEZER", 20, 106, 3), WHITE)


@sprite("logoGame", 128, 128, "title", "the second intro logo: the game's road and sun")
def logo_game(c):
    c.fill(circle(64, 56, 44), INK)
    c.fill(circle(64, 56, 42), vertical(rgb("#f0b070"), rgb("#3f7a4a"), 14, 98))
    c.fill(circle(64, 46, 12), rgb("#ffe6a0"))
    c.fill((polygon([(58, 58), (70, 58), (92, 98), (36, 98)]) & circle(64, 56, 42)), rgb("#c9ad78"))
    c.fill(lettering("ROAD", 29, 106, 3), WHITE)


# --- Plain pieces the first game level asked for by these names ---

@sprite("plain", 16, 16, "panels", "a plain light tile (tiled or stretched backgrounds)", border=[2, 2, 2, 2])
def plain(c):
    c.fill(c.everywhere(), rgb("#e9dcc0"))
    c.fill(box(0, 0, 16, 16).outline(1.0), rgb("#d6c6a2"))


@sprite("bar", 32, 6, "bars", "a filled bar of no particular kind (green)", pivot="left")
def bar(c):
    bar_fill(lighter(GREEN, 0.25), darker(GREEN, 0.2))(c)


# --- Resting ---

# The flame's height and lean (a fraction of its size): the rest pictures' flipbook frames vary them.
def campfire(c, cx, cy, scale, flame=1.0, lean=0.0):
    c.fill(segment(cx - 9 * scale, cy + 4 * scale, cx + 9 * scale, cy, 3 * scale) | segment(cx - 9 * scale, cy, cx + 9 * scale, cy + 4 * scale, 3 * scale), WOOD)
    tip = cx + lean * 5 * scale
    c.fill(circle(cx, cy - 4 * scale, 5 * scale) | polygon([(cx - 5 * scale, cy - 4 * scale), (tip, cy - (4 + 12 * flame) * scale), (cx + 5 * scale, cy - 4 * scale)]), ORANGE)
    c.fill(circle(cx, cy - 3 * scale, 2.6 * scale) | polygon([(cx - 2.6 * scale, cy - 3 * scale), (tip, cy - (3 + 7 * flame) * scale), (cx + 2.6 * scale, cy - 3 * scale)]), YELLOW)


def rest_safe(flame, lean):
    def draw(c):
        c.fill(box(4, 20, 60, 62, 3), rgb("#6b4a30"))
        c.fill(polygon([(0, 24), (32, 4), (64, 24)]), RED_DARK)
        c.fill(box(8, 26, 56, 62, 2), rgb("#f0dcb0"))
        c.fill(box(10, 46, 36, 58, 2), BLUE)
        c.fill(box(10, 44, 18, 50, 2), WHITE)
        c.fill(box(40, 40, 54, 60, 1), GREY_DARK)
        campfire(c, 47, 58, 0.5, flame, lean)
    return draw


def rest_wild(flame, lean):
    def draw(c):
        c.fill(box(0, 0, 64, 64, 6), vertical(rgb("#141a38"), rgb("#2e3a60"), 0, 64))
        for x, y in [(8, 8), (20, 14), (40, 6), (54, 16), (30, 24), (12, 30), (50, 30)]:
            c.fill(star(x, y, 2.2, 0.7, 4, 0.0), WHITE)
        c.fill(ellipse(32, 58, 28, 6), rgb("#2a3a28"))
        campfire(c, 32, 54, 1.0, flame, lean)
    return draw


# The rest screen shows a picture under the kind of place's name and animates it through every
# sprite whose name begins with that name: the picture, then its frames 0 and 1, the fire lower
# and leaning left, then higher and leaning right.
REST_FLAMES = (("", 1.0, 0.0), ("0", 0.8, -0.4), ("1", 1.2, 0.4))
for suffix, flame, lean in REST_FLAMES:
    sprite("restSafe" + suffix, 64, 64, "rest", "resting at a safe place: a bed under a roof, a fire in the hearth" +
           (" (flipbook \"restSafe\")" if suffix else ""), pivot="bottom")(rest_safe(flame, lean))
for suffix, flame, lean in REST_FLAMES:
    sprite("restWild" + suffix, 64, 64, "rest", "resting in the wild: a campfire under the stars" +
           (" (flipbook \"restWild\")" if suffix else ""), pivot="bottom")(rest_wild(flame, lean))


@sprite("restShade", 4, 4, "rest", "the dusk that falls over a rest's picture (its alpha is the screen's fade)", border=[1, 1, 1, 1])
def rest_shade(c):
    c.fill(c.everywhere(), rgb("#0c1024"))


@sprite("restGlow", 32, 32, "rest", "the fire's warm glow, two of them flickering over a rest's picture")
def rest_glow(c):
    for i in range(6):
        c.fill(circle(16, 16, 15 - i * 2.4), ORANGE, 0.12)
    c.fill(circle(16, 16, 2.5), YELLOW, 0.3)


# --- The idle animation of a scene figure (a blink, then the eyes open): the shop keeper's face ---

def keeper_face(open_eyes, bob):
    def draw(c):
        c.fill(box(8, 22 + bob, 24, 32, 4), GREEN_DARK)
        c.fill(circle(16, 14 + bob, 8), SKIN)
        c.fill(box(8, 5 + bob, 24, 9 + bob, 2), WOOD)
        c.fill(ellipse(16, 20 + bob, 6, 2.5) & box(0, 19 + bob, 32, 32), rgb("#6b4a30"))
        for x in (13, 19):
            if open_eyes:
                c.fill(circle(x, 13 + bob, 1.3), INK)
            else:
                c.fill(box(x - 1.6, 12.6 + bob, x + 1.6, 13.6 + bob), INK)
    return draw


sprite("idleA", 32, 32, "figures", "a figure's blink (the idle animation's short pose)", pivot="bottom")(keeper_face(False, 0))
sprite("idleB0", 32, 32, "figures", "a figure's idle pose, eyes open (flipbook \"idleB\")", pivot="bottom")(keeper_face(True, 0))
sprite("idleB1", 32, 32, "figures", "a figure's idle pose, breathing", pivot="bottom")(keeper_face(True, 1))
