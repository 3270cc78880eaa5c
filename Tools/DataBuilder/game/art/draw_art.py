#!/usr/bin/env python3
# Makes the game's art, sounds and texts, byte for byte the same on every run (run it again after
# changing sprites.py, sounds.py or texts.py; `--check` only compares and lists what differs, and
# a file of Sprites/, Sounds/ or Languages/ that it no longer makes):
#
#   ../Sprites/<name>.png       every sprite of the game's atlas (sprites.py)
#   ../Sounds/<name>.wav        the sounds and short tunes, mono 16-bit PCM at 22050 Hz (sounds.py);
#                               the main menu's tune as Ogg Vorbis (.ogg, oggenc) and the won fight's as
#                               MP3 (.mp3, lame), so the game's data carries each kind of clip
#   ../Languages/<lang>_<table>.txt   the language tables, English "en" and German "de", and the
#                               extra columns "speaks", "speaker" and "action" (texts.py)
#   sprites.json                the atlas description's "sprites" list (paths relative to game/,
#                               the folder of Game.json) and, per sprite, its size, nine-slice
#                               border, pivot (the widget toolkit's number), group and use
#   fonts.json                  the atlas description's "fonts" list: the game's bitmap fonts from
#                               DejaVu Sans with every character the language tables use
#   languages.json              the resources that carry the tables: the language settings'
#                               "tableNames" and one text asset per table and column
#   sounds.json                 the audio clip resources ("Sounds/<name>")
#
# Sprite names (sizes in pixels; "flipbook x" means frames named x0, x1, ... or x00, x01, ...):
#   buttons   button, buttonHover, buttonPressed, buttonDisabled, buttonGold, buttonGoldPressed,
#             buttonRed, buttonGreen (24 x 24, sliced 8); close, closePressed, arrowLeft,
#             arrowRight (24 x 24); tab, tabSelected (48 x 20, sliced)
#   panels    panel (dark window), popup (parchment notice), frame (light), frameDark (inset), plain,
#             bubble (chat; 24 x 24 sliced 8) with bubbleTail; divider; white (4 x 4, for tinting);
#             shadow
#   bars      barBack (sliced groove), bar, barHealth, barEnergy, barExperience, barMeter, barPredicted
#             (32 x 6, filled from the left); sliderBack, sliderFill (sliced), sliderThumb
#   slots     slotFrame, slotFrameSelected (inventory, 40 x 40 sliced); foeFrame, foeFrameMarked,
#             memberFrame, memberFrameMarked (48 x 48 sliced); slotEmpty; choice, choiceSelected;
#             check; lock
#   markers   downMarker, unviewedMarker, questSign, questBadge; eventOpen, eventLocked,
#             eventFinished, eventPlayed, eventRare (event place markers); badgeSoon, badgeWeeks,
#             badgeLater (countdown); cursor, cursorPressed
#   hud       coin, coins, sellCoins, sellNone, heart, energy, star, steps, levelUp, menuButton,
#             mapButton, partyButton, questButton, settingsButton
#   dice      die (at rest), flipbook dieRoll (dieRoll0-3), dieFail, diceSuccess
#   map       mapGround (tiled), mapFrame (sliced, open middle), pathDot, pathDots (tiled path);
#             place markers placeVillage, placeForest, placeCave, placeTower, placeCamp,
#             placeCastle (Place.iconSpriteName); mapSelection, mapPosition; the traveller:
#             flipbook traveller (traveller0-3), on water flipbook boat (boat0-1)
#   characters  for each of ada, brom (the heroes) and wolf (the foe): <name> (portrait),
#             <name>_idle0/1, <name>_attack0/1, <name>_walk0/1 (64 x 64, standing on the bottom)
#   classes   fighter, caster, healer, scout, beast (24 x 24, CharacterClass.iconPrefix) and
#             <class>_badge (16 x 16)
#   items     itemSword, itemShield, itemHelmet, itemArmour, itemStaff, itemBow, itemRing,
#             itemAmulet, itemPotion, itemEther, itemBread, itemHerb, itemScroll, itemFang,
#             itemPelt, itemScrap, itemKey, itemGem (32 x 32, Item.iconSpriteName)
#   skills    skillSlash, skillGuard, skillFireball, skillHeal, skillFocus, skillBite, skillHowl,
#             skillPassive (32 x 32, Skill.iconName)
#   goodies   goodieLantern_0/_1, goodieCompass_0/_1, goodieMap_0/_1, goodieCharm_0/_1,
#             goodieBanner_0/_1 (Goodie.iconSpriteName "<name>_0")
#   workshop  workshopIdle, flipbook workshopRoll (workshopRoll00-05; 03 is the strike), flipbook
#             workshopLevelUp (0-3); shop keeperIdle; search spots flipbook spotBush (spotBush00-03)
#   rest      restSafe, restWild (64 x 64), each also a flipbook with frames 0-1; restShade (the
#             dusk over the picture, sliced), restGlow (the fire's glow)
#   figures   idleA (a blink), flipbook idleB (idleB0-1): a scene figure's idle animation
#   effects   fxHit, fxCritical, fxHeal, fxStun, fxSleep, fxLevelUp, fxRecruit, fxSale
#   backdrops menu, village, forest, cave, ending (128 x 224; Place.pictureName, shown at three
#             times their size); swapTile
#   title     title_header (192 x 64), logoEngine, logoGame (the intro's logos, 128 x 128)
#
# Sound names: click, popup, close, coins, spend, questMarker, levelUp, skillUp, attack, impact, hit,
# death, flee, itemUse, blast, heal, encounter, diceRoll, diceSuccess, diceFailure, hammer,
# workshopLevelUp, walk, rustle, restAmbient, distantBell; tunes menu, fight, bossFight, victory, defeat,
# reward, goal, roster, overlay, intro.
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.dirname(HERE)
sys.path.insert(0, HERE)

import raster  # noqa: E402
import sounds  # noqa: E402
import sprites  # noqa: E402
import texts  # noqa: E402

DEJAVU = "/usr/share/fonts/truetype/dejavu/"
# The bitmap fonts: name (the font image's sprite name), face file, pixel size.
FONTS = [("Sans16", DEJAVU + "DejaVuSans.ttf", 16), ("Sans12", DEJAVU + "DejaVuSans.ttf", 12), ("SansBold22", DEJAVU + "DejaVuSans-Bold.ttf", 22)]
# Characters every font carries besides the tables' own: printable ASCII, the German letters and
# the punctuation a player may type or a number may show.
BASE_CHARACTERS = "".join(chr(c) for c in range(32, 127)) + "ÄÖÜäöüß€°×–—…„“”‘’«»·"


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def table_text(entries):
    lines = ["<table>"]
    for key in sorted(entries):
        lines.append('  <entry key="%s">%s</entry>' % (escape(key).replace('"', "&quot;"), escape(entries[key])))
    lines.append("</table>")
    return ("\n".join(lines) + "\n").encode("utf-8")


def columns_of(value):
    """An entry's extra columns: a third item that is a text is the "speaks" column, a dictionary
    names its columns."""
    if len(value) < 3:
        return {}
    return {"speaks": value[2]} if isinstance(value[2], str) else dict(value[2])


def language_files():
    files = {}
    for name, entries in texts.TABLES.items():
        for index, language in enumerate(texts.LANGUAGES):
            files["Languages/%s_%s.txt" % (language, name)] = table_text({k: v[index] for k, v in entries.items()})
        for column in texts.EXTRA_COLUMNS:
            values = {k: columns_of(v)[column] for k, v in entries.items() if column in columns_of(v)}
            # A table without values in the column still names the column, so that every table of
            # the column can be read.
            files["Languages/%s_%s.txt" % (column, name)] = table_text(values or {"column": column})
    return files


def used_characters():
    used = set(BASE_CHARACTERS)
    for entries in texts.TABLES.values():
        for value in entries.values():
            for text in value[:len(texts.LANGUAGES)]:
                used.update(text)
    used.discard("\n")
    return "".join(sorted(used))


def descriptions():
    atlas_sprites, details = [], {}
    for name, width, height, border, pivot, group, use, draw in sprites.SPRITES:
        entry = {"file": "Sprites/%s.png" % name}
        if border:
            entry["border"] = border
        atlas_sprites.append(entry)
        details[name] = {"file": entry["file"], "size": [width, height], "border": border or [0, 0, 0, 0],
                         "pivot": sprites.PIVOTS[pivot], "pivotName": pivot, "group": group, "use": use}
    sprite_list = {"sprites": atlas_sprites, "details": details}
    characters = used_characters()
    fonts = {"fonts": [{"name": n, "file": f, "size": s, "characters": characters} for n, f, s in FONTS]}
    settings = {"class": "MonoBehaviour", "name": "LanguageSettings", "path": "Languages/LanguageSettings",
                "fields": {"m_Script": "languageSettingsScript", "tableNames": sorted(texts.TABLES, key=lambda t: (t != "Screens", t)),
                           "defaultLanguageName": "en", "useSystemLanguage": False}}
    assets = [settings]
    for path in sorted(language_files()):
        stem = os.path.splitext(os.path.basename(path))[0]
        assets.append({"class": "TextAsset", "name": stem, "path": "Languages/" + stem, "scriptFile": path})
    languages = {"note": "The language settings need a MonoScript asset of id \"languageSettingsScript\" for LanguageSettings.",
                 "resources": assets}
    sound_list = {"resources": [{"class": "AudioClip", "name": name, "path": "Sounds/" + name,
                                 "audio": {"file": sound_file(name), "3D": False}, "use": use}
                                for name, use, make in sounds.SOUNDS]}
    return sprite_list, fonts, languages, sound_list


# The tunes kept compressed, by name: the file's extension and the encoder's command, which reads
# the WAV from standard input and writes the clip to standard output. Both encoders give the same
# bytes on every run (a fixed stream serial for Ogg, no tag frame for MP3).
COMPRESSED_SOUNDS = {
    "menu": ("ogg", ["oggenc", "--quiet", "--serial", "1", "--quality", "3", "-o", "-", "-"]),
    "victory": ("mp3", ["lame", "--quiet", "-t", "-b", "64", "-", "-"]),
}


def sound_file(name):
    return "Sounds/%s.%s" % (name, COMPRESSED_SOUNDS[name][0] if name in COMPRESSED_SOUNDS else "wav")


def sound_bytes(name, samples):
    wav = raster.wav_bytes(samples)
    if name not in COMPRESSED_SOUNDS:
        return wav
    return subprocess.run(COMPRESSED_SOUNDS[name][1], input=wav, stdout=subprocess.PIPE, check=True).stdout


def json_bytes(value):
    return (json.dumps(value, indent=1, ensure_ascii=False) + "\n").encode("utf-8")


def outputs():
    """Every file this script makes: path relative to game/ to its bytes."""
    made = {}
    for entry in sprites.SPRITES:
        made["Sprites/%s.png" % entry[0]] = raster.png_bytes(sprites.render(entry))
    for name, use, make in sounds.SOUNDS:
        made[sound_file(name)] = sound_bytes(name, make())
    made.update(language_files())
    sprite_list, fonts, languages, sound_list = descriptions()
    made["art/sprites.json"] = json_bytes(sprite_list)
    made["art/fonts.json"] = json_bytes(fonts)
    made["art/languages.json"] = json_bytes(languages)
    made["art/sounds.json"] = json_bytes(sound_list)
    return made


# The folders whose every file this script makes.
MADE_FOLDERS = ("Sprites", "Sounds", "Languages")


def main(arguments):
    check = "--check" in arguments
    stale = []
    made = outputs()
    for folder in MADE_FOLDERS:
        for name in sorted(os.listdir(os.path.join(GAME, folder))) if os.path.isdir(os.path.join(GAME, folder)) else []:
            path = folder + "/" + name
            if path not in made:
                stale.append(path + " (no longer made)")
                if not check:
                    os.remove(os.path.join(GAME, path))
    for path, data in sorted(made.items()):
        full = os.path.join(GAME, path)
        old = open(full, "rb").read() if os.path.exists(full) else None
        if old == data:
            continue
        stale.append(path)
        if not check:
            raster.write_file(full, data)
    if check and stale:
        print("draw_art.py: out of date (run it again): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
