# The game's sounds: short tones and noises, each a list of samples (floats from -1 to 1 at
# raster.SAMPLE_RATE) made from sine and square waves, a seeded noise and envelopes. draw_art.py
# writes them to ../Sounds/<name>.wav. The short tunes ("music") loop.
import math

from raster import SAMPLE_RATE

SOUNDS = []  # (name, use, samples)


def sound(name, use):
    def register(make):
        SOUNDS.append((name, use, make))
        return make
    return register


def times(seconds):
    return range(int(round(seconds * SAMPLE_RATE)))


def sine(f, t):
    return math.sin(2.0 * math.pi * f * t)


def square(f, t):
    return 1.0 if (f * t) % 1.0 < 0.5 else -1.0


def tri(f, t):
    p = (f * t) % 1.0
    return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p


class Noise:
    """A seeded linear congruential noise, the same every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / float(0x3FFFFFFF) - 1.0


def envelope(t, length, attack=0.005, release=None):
    """Rises over attack seconds, then falls linearly to 0 at length (or holds, then releases)."""
    if t < attack:
        return t / attack
    if release is None:
        return max(0.0, 1.0 - (t - attack) / (length - attack))
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(f, seconds, volume=0.6, wave=sine, f_end=None, decay=True):
    out = []
    for i in times(seconds):
        t = i / float(SAMPLE_RATE)
        freq = f if f_end is None else f + (f_end - f) * t / seconds
        phase = f * t if f_end is None else f * t + (f_end - f) * t * t / (2.0 * seconds)
        value = wave(1.0, phase)
        out.append(volume * value * (envelope(t, seconds) if decay else envelope(t, seconds, 0.005, 0.02)))
    return out


def noise_burst(seconds, volume, seed, smooth=0.0):
    n = Noise(seed)
    out, last = [], 0.0
    for i in times(seconds):
        t = i / float(SAMPLE_RATE)
        last = last * smooth + n.next() * (1.0 - smooth)
        out.append(volume * last * envelope(t, seconds, 0.002))
    return out


def join(*parts):
    out = []
    for part in parts:
        out.extend(part)
    return out


def layer(*parts):
    length = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(length)]


def silence(seconds):
    return [0.0] * len(times(seconds))


NOTE = {"C4": 261.63, "D4": 293.66, "E4": 329.63, "F4": 349.23, "G4": 392.0, "A4": 440.0, "B4": 493.88,
        "C5": 523.25, "D5": 587.33, "E5": 659.25, "F5": 698.46, "G5": 783.99, "A5": 880.0, "B3": 246.94, "A3": 220.0, "G3": 196.0,
        "E3": 164.81, "D3": 146.83, "C3": 130.81, "F3": 174.61}


def melody(notes, beat, wave=tri, volume=0.35, bass=None):
    """Notes as (name or None for a rest, beats); an optional bass line alike, played under it."""
    lead = join(*[silence(beat * b) if n is None else tone(NOTE[n], beat * b, volume, wave) for n, b in notes])
    if bass is None:
        return lead
    low = join(*[silence(beat * b) if n is None else tone(NOTE[n] / 2.0, beat * b, volume * 0.6, sine, decay=False) for n, b in bass])
    return layer(lead, low)


# --- Interface ---

@sound("click", "a button tapped (the click sound of buttons)")
def click():
    return tone(1400, 0.035, 0.5, square)


@sound("popup", "a notice or question opening")
def popup():
    return join(tone(660, 0.06, 0.45), tone(990, 0.09, 0.45))


@sound("close", "a panel closing")
def close():
    return tone(700, 0.08, 0.4, sine, f_end=420)


@sound("coins", "money earned (and an item sold)")
def coins():
    return join(tone(1318, 0.06, 0.45, square), tone(1760, 0.16, 0.45, square))


@sound("spend", "money spent")
def spend():
    return join(tone(880, 0.06, 0.4, square), tone(660, 0.12, 0.4, square))


@sound("questMarker", "a quest taken or its marker shown")
def quest_marker():
    return join(tone(784, 0.08, 0.4), tone(1047, 0.08, 0.4), tone(1319, 0.18, 0.4))


@sound("levelUp", "a level gained")
def level_up():
    return join(*[tone(NOTE[n], 0.08, 0.4, tri) for n in ("C5", "E5", "G5")] + [tone(1046.5, 0.25, 0.4, tri)])


@sound("skillUp", "a skill point spent")
def skill_up():
    return tone(600, 0.2, 0.4, tri, f_end=1200)


# --- The fight ---

@sound("attack", "a swing (an attack starts)")
def attack():
    n = Noise(11)
    out = []
    for i in times(0.18):
        t = i / float(SAMPLE_RATE)
        out.append(0.5 * n.next() * envelope(t, 0.18, 0.03) * (0.3 + 0.7 * t / 0.18))
    return out


@sound("impact", "a hit landing")
def impact():
    return layer(noise_burst(0.12, 0.5, 23, 0.6), tone(110, 0.15, 0.6, sine, f_end=50))


@sound("hit", "a fighter taking a blow (the hit effect's sound)")
def hit():
    return layer(noise_burst(0.08, 0.45, 29, 0.3), tone(180, 0.1, 0.5, square, f_end=90))


@sound("death", "a fighter falling")
def death():
    return tone(330, 0.6, 0.45, square, f_end=80)


@sound("flee", "the party running away")
def flee():
    return join(*[tone(500 - 60 * i, 0.05, 0.3, square) for i in range(6)])


@sound("itemUse", "an item used")
def item_use():
    return tone(500, 0.25, 0.4, sine, f_end=1000)


@sound("blast", "an explosion")
def blast():
    return noise_burst(0.5, 0.7, 37, 0.85)


@sound("heal", "healing")
def heal():
    return join(tone(880, 0.08, 0.35), tone(1175, 0.08, 0.35), tone(1568, 0.2, 0.35))


@sound("encounter", "foes appearing on the way")
def encounter():
    return join(tone(220, 0.1, 0.5, square), tone(208, 0.1, 0.5, square), tone(196, 0.3, 0.5, square))


# --- Dice and the workshop ---

@sound("diceRoll", "the die rolling")
def dice_roll():
    out = []
    for k in range(6):
        out.extend(noise_burst(0.03, 0.5, 41 + k, 0.3))
        out.extend(silence(0.03 + 0.01 * k))
    return out


@sound("diceSuccess", "a roll that succeeds (also each bonus step, played higher each time)")
def dice_success():
    return join(tone(784, 0.07, 0.4, tri), tone(1175, 0.14, 0.4, tri))


@sound("diceFailure", "a roll that fails")
def dice_failure():
    return join(tone(392, 0.12, 0.4, tri), tone(294, 0.25, 0.4, tri))


@sound("hammer", "the workshop's hammer")
def hammer():
    return layer(noise_burst(0.05, 0.4, 53, 0.2), tone(1800, 0.2, 0.3, sine), tone(2700, 0.12, 0.15, sine))


@sound("workshopLevelUp", "an item upgraded")
def workshop_level_up():
    return join(*[tone(NOTE[n], 0.09, 0.4, tri) for n in ("G4", "C5", "E5", "G5")])


# --- The journey and the place ---

@sound("walk", "footsteps on the travel map")
def walk():
    out = []
    for k in range(4):
        out.extend(noise_burst(0.04, 0.35, 61 + k, 0.7))
        out.extend(silence(0.21))
    return out


@sound("rustle", "a search spot searched")
def rustle():
    return noise_burst(0.4, 0.35, 71, 0.4)


@sound("restAmbient", "a crackling fire while resting (loops)")
def rest_ambient():
    n = Noise(83)
    out = []
    for i in times(2.0):
        t = i / float(SAMPLE_RATE)
        crackle = n.next()
        out.append(0.05 * crackle + (0.5 * crackle if (i * 7919) % 2903 < 12 else 0.0))
    return out


@sound("distantBell", "a far bell")
def distant_bell():
    return layer(tone(523, 1.2, 0.3), tone(1046, 0.8, 0.12), tone(1569, 0.5, 0.06))


# --- Tunes (looping music) ---

@sound("menu", "the main menu's tune")
def menu():
    return melody([("E4", 1), ("G4", 1), ("A4", 2), ("G4", 1), ("E4", 1), ("D4", 2), ("E4", 1), ("G4", 1), ("C5", 2), ("B4", 1), ("A4", 1), ("G4", 2)], 0.25,
                  bass=[("C4", 4), ("G3", 4), ("A3", 4), ("G3", 4)])


@sound("fight", "the fight's tune")
def fight():
    return melody([("A4", 0.5), ("A4", 0.5), ("C5", 1), ("A4", 0.5), ("G4", 0.5), ("E4", 1)] * 2, 0.2, wave=square, volume=0.22,
                  bass=[("A3", 2), ("A3", 2), ("F3", 2), ("E3", 2)])


@sound("bossFight", "the tune of a fight with a boss")
def boss_fight():
    return melody([("E4", 0.5), ("F4", 0.5), ("E4", 0.5), ("D4", 0.5), ("E4", 2)] * 2, 0.2, wave=square, volume=0.22,
                  bass=[("E3", 4), ("D3", 4)])


@sound("victory", "a fight won")
def victory():
    return melody([("C5", 0.5), ("C5", 0.5), ("C5", 0.5), ("C5", 1.5), ("G4", 1), ("A4", 1), ("C5", 2)], 0.15, wave=square, volume=0.25)


@sound("defeat", "a fight lost")
def defeat():
    return melody([("A4", 1), ("G4", 1), ("E4", 1), ("C4", 3)], 0.25, volume=0.3)


@sound("reward", "a reward paid")
def reward():
    return melody([("G4", 0.5), ("C5", 0.5), ("E5", 0.5), ("G5", 1.5), ("E5", 0.5), ("G5", 2)], 0.15, volume=0.3)


@sound("goal", "an event place's goal reached")
def goal():
    return melody([("E5", 0.5), ("G5", 0.5), ("C5", 2)], 0.15, volume=0.3)


@sound("roster", "the roster's tune")
def roster():
    return melody([("C5", 1), ("A4", 1), ("F4", 1), ("A4", 1), ("G4", 1), ("E4", 1), ("C4", 2)], 0.3,
                  bass=[("F3", 4), ("C4", 4)])


@sound("overlay", "the tune under the reward overlay")
def overlay():
    return melody([("G4", 1), ("B4", 1), ("D5", 2), ("B4", 1), ("G4", 1), ("A4", 2)], 0.25, bass=[("G3", 4), ("D3", 4)])


@sound("intro", "the intro's chime under the logos")
def intro():
    return layer(tone(523.25, 1.4, 0.3), silence(0.15) + tone(659.25, 1.25, 0.25), silence(0.3) + tone(783.99, 1.1, 0.25))
