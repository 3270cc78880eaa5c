#!/usr/bin/env python3
"""Writes Game.json, the game's data description, beside this script.

The description is verbose and its prefabs repeat, so it is made here; the output is checked in
and the same each run. Run it after changing this script or the art (`--check` only compares):

    python3 Tools/DataBuilder/game/make_game.py

The interface is laid out on a virtual screen 568 units high (the screen root scales it to the
real height), x to the right and y up from the screen's centre; a 9:16 screen is 320 units wide.
"""
import json
import os
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
SCREEN_HEIGHT = 568
SCREEN_WIDTH = 320
# The texts' colours: the windows and buttons are dark, so their texts are light.
INK = (0.96, 0.93, 0.84, 1)
INK_SOFT = (0.8, 0.78, 0.72, 1)
BUTTON_INK = (0.95, 0.95, 0.98, 1)

# The atlas's sprites until the game's own art is there: the toolkit demo's pictures, renamed.
PLACEHOLDER_SPRITES = [
    ("../toolkit/Sprites/frame.png", "panel", [6, 6, 6, 6]),
    ("../toolkit/Sprites/button.png", "button", None),
    ("../toolkit/Sprites/buttonPressed.png", "buttonPressed", None),
    ("../toolkit/Sprites/tile.png", "plain", None),
    ("../toolkit/Sprites/gem.png", "title_header", None),
    ("../toolkit/Sprites/bar.png", "bar", None),
]
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# The game's art, sounds and texts (art/README.md): used once they are there.
ART = os.path.join(HERE, "art")


def read_art(name):
    path = os.path.join(ART, name)
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as source:
        return json.load(source)


ART_SPRITES = read_art("sprites.json")
ART_FONTS = read_art("fonts.json")
ART_LANGUAGES = read_art("languages.json")
ART_SOUNDS = read_art("sounds.json")


# The characters' art (the figures, their portraits and the class badges beside them) is shown at
# three times its pixels: a fighter's scale is three, and the screens triple a snapped portrait
# or badge. It lies in an atlas of its own whose pixel is a third of a unit, so that the art shows
# at its designed size (a 64-pixel figure 64 units high; snapping rounds its third to 21, so 63).
CHARACTER_ATLAS = "characterAtlas"
CHARACTER_PIXEL_SIZE = 1.0 / 3


def is_character_art(name, detail):
    return detail["group"] == "characters" or (detail["group"] == "classes" and name.endswith("_badge"))


def atlas_sprite_names():
    """The sprite names of the main atlas and of the characters' atlas."""
    if ART_SPRITES is not None:
        details = ART_SPRITES["details"]
        characters = {name for name, detail in details.items() if is_character_art(name, detail)}
        return set(details) - characters, characters
    names = {name for _, name, _ in PLACEHOLDER_SPRITES}
    return names, names


SPRITE_NAMES, CHARACTER_SPRITE_NAMES = atlas_sprite_names()


def character_units(pixels):
    """A character sprite's side once snapped to its pixels: what the screens and the hub triple."""
    return round(pixels * CHARACTER_PIXEL_SIZE)


def sprite_name(name, atlas="atlas"):
    """A sprite of the atlas: with the game's art every name the content uses must be there (the
    generator stops otherwise); with the placeholders a name they lack shows the plain sprite."""
    if name in (CHARACTER_SPRITE_NAMES if atlas == CHARACTER_ATLAS else SPRITE_NAMES):
        return name
    if ART_SPRITES is not None:
        raise SystemExit("make_game.py: the atlas '%s' has no sprite '%s'" % (atlas, name))
    return "plain"


def check_sprite_prefix(name, suffixes=("",), atlas="atlas"):
    """A sprite name the screens build at run time from a prefix: checked against the art."""
    if ART_SPRITES is not None:
        for suffix in suffixes:
            sprite_name(name + suffix, atlas)
    return name


# A foe's sprites named from its prefix: the portrait, the idle still, the parade's walk and the
# attack pose's still (the fight's flipbooks take "_idle" and "_attack" frames from the same art).
FOE_SPRITE_SUFFIXES = ("", "_idle0", "_walk0", "_attack")


def class_icon_prefix(name):
    """A class's icon prefix: the icon in the interface's atlas, its badge in the characters'."""
    check_sprite_prefix(name)
    return check_sprite_prefix(name, ("_badge",), CHARACTER_ATLAS)

# The interface texts until the game's language tables are there: table -> key -> text.
PLACEHOLDER_TEXTS = {
    "UI": {
        "menuContinue": "Continue",
        "menuNewGame": "New game",
        "menuQuit": "Quit",
        "menuMore": "More games",
        "menuAchievements": "Achievements",
        "menuHelp": "Help",
        "slotsTitle": "Choose a slot",
        "close": "Close",
        "menuButton": "Menu",
        "placeButton": "Place",
        "facilityEncounter": "Fight",
        "facilityQuests": "Quests",
        "facilityMap": "Map",
        "facilityLeave": "Close",
        "membersNeeded": "Hire two heroes first",
        "mapTravel": "Travel",
        "mapStop": "Stop",
        "boardTitle": "Quests",
        "boardStart": "Take",
        "encounterTitle": "Foes here",
        "encounterAdd": "Add",
        "encounterStart": "Fight",
        "commandAttack": "Hit",
        "commandSkill": "Skill",
        "commandItem": "Item",
        "commandHide": "Hide",
        "commandFlee": "Flee",
        "resultsTitle": "Victory",
        "noQuest": "No quest under way",
        "logAbandon": "Abandon",
        "logRestart": "Again",
        "logTravel": "Go there",
        "logParty": "Party",
        "rewardTitle": "Reward",
        "tabInventory": "Items",
        "tabSheet": "Sheet",
        "sheetUpgrade": "Upgrade",
        "menuParty": "Party",
        "menuMap": "Map",
        "menuQuests": "Quests",
        "menuHeroes": "Heroes",
        "menuTitle": "Title",
        "rosterTitle": "Your party",
        "rosterHint": "Tap an empty slot to hire",
        "previous": "<",
        "next": ">",
        "hire": "Hire",
        "yes": "Yes",
        "no": "No",
        "ok": "OK",
        "recruitQuestionTitle": "Hire",
        "recruitQuestion": "Hire {character} the {class}?",
        "recruitFree": "Free",
        "recruitPrice": "Price",
        "recruitPartyFull": "The party is full",
        "rosterTooFewTitle": "Too few",
        "rosterTooFew": "Hire at least two heroes.",
    },
    "Screens": {"emptySlot": "Empty slot"},
    "Notices": {"inventoryFullTitle": "Full", "inventoryFull": "Your bags are full."},
    "Places": {"Village": "Village", "Forest": "Forest", "Village_desc": "A quiet home", "Forest_desc": "Wolves roam here"},
    "Quests": {},
    "Items": {"item_Potion": "Potion", "item_Bread": "Bread", "item_Sword": "Sword", "item_Shield": "Shield", "item_Staff": "Staff",
              "item_Robe": "Robe", "item_Charm": "Charm"},
    "Skills": {"skill_Valor": "Valor", "skill_Focus": "Focus"},
    "Characters": {"Ada": "Ada", "Brom": "Brom", "Wolf": "Wolf", "Warrior": "Warrior", "Mage": "Mage", "Beast": "Beast"},
    "Combat": {},
    "Stats": {},
    "Shop": {},
    "Chat": {},
}


class Scripts:
    """The MonoScript assets of a level, one per class used, labelled "script.<class>"."""

    FIRST_PASS = {"GameCenterManager"}

    def __init__(self):
        self.used = []

    def labels(self):
        return {"script." + name for name in self.used}

    def __call__(self, class_name):
        if class_name not in self.used:
            self.used.append(class_name)
        return "script." + class_name

    def assets(self):
        return [{
            "class": "MonoScript", "id": "script." + name, "name": name,
            "fields": {"m_ClassName": name, "m_Namespace": "",
                       "m_AssemblyName": "Assembly-CSharp-firstpass.dll" if name in self.FIRST_PASS else "Assembly-CSharp.dll"},
        } for name in self.used]


class Level:
    """Builds one level's game objects; ids are unique within the level."""

    def __init__(self, name):
        self.name = name
        self.script = Scripts()
        self.ids = set()

    def ident(self, label):
        assert label not in self.ids, "id used twice: " + label
        self.ids.add(label)
        return label

    # Fields whose text is no label.
    TEXT_FIELDS = {"name", "text", "spriteName", "stringArgument", "methodName", "targetName", "textKey", "tableName", "messageName",
                   "m_ClassName", "m_Namespace", "m_AssemblyName", "title", "spritePrefix", "iconPrefix", "pictureName"}

    def labelled(self, description, prefix):
        """The level's description with its labels made its own ("<prefix><label>"): labels are
        one namespace for the whole data, and the small levels repeat the game level's."""
        own = self.ids | self.script.labels()
        def walk(value, key=None):
            if isinstance(value, dict):
                return {k: walk(v, k) for k, v in value.items()}
            if isinstance(value, list):
                return [walk(v, key) for v in value]
            if isinstance(value, str) and key not in self.TEXT_FIELDS and value in own:
                return prefix + value
            return value
        return walk(description)

    def behaviour(self, class_name, ident=None, **fields):
        component = {"class": "MonoBehaviour", "fields": dict(m_Script=self.script(class_name), **fields)}
        if ident:
            component["id"] = self.ident(ident)
        return component

    def node(self, name, components=(), children=(), position=(0, 0, 0), scale=None, ident=None, active=True):
        obj = {"name": name, "components": [transform(position, scale)] + list(components)}
        if children:
            obj["children"] = list(children)
        if ident:
            # The object is "<ident>", its transform "<ident>.transform".
            obj["id"] = self.ident(ident)
            obj["components"][0]["id"] = self.ident(ident + ".transform")
        if not active:
            obj["fields"] = {"m_IsActive": False}
        return obj

    # --- Widgets (sizes in virtual pixels) ---

    def sprite(self, name, sprite_name, position, size, depth, ident=None, sliced=False, color=None, children=(), extra=(),
               sprite_ident=None, active=True, atlas="atlas"):
        fields = {"atlas": atlas, "spriteName": globals()["sprite_name"](sprite_name, atlas), "depth": depth}
        if color is not None:
            fields["color"] = list(color)
        widget = self.behaviour("UINineSliceSprite" if sliced else "UISprite", sprite_ident, **fields)
        return self.node(name, [widget] + list(extra), children, position, (size[0], size[1], 1), ident, active)

    def label(self, name, text, position, depth, size=16, color=(1, 1, 1, 1), ident=None, label_ident=None, key=None, table="UI",
              pivot=None, line_width=0):
        fields = {"font": "font", "text": text, "depth": depth, "color": list(color)}
        if pivot is not None:
            fields["pivot"] = pivot
        if line_width:
            fields["lineWidth"] = line_width
        components = [self.behaviour("UILabel", label_ident, **fields)]
        if key is not None:
            components.append(self.behaviour("LocalizedLabel", textKey=key, tableName=table))
        return self.node(name, components, (), position, (size, size, 1), ident)

    def caption(self, name, key, position, depth, size=12, pivot=None, table="Screens"):
        """A fixed caption from a language table, beside the value it names."""
        return self.label(name, "", position, depth, size=size, color=INK_SOFT, key=key, table=table, pivot=pivot)

    def collider(self, size=(1, 1), center=(0, 0)):
        # A box in the object's own units (by default its scaled unit square), which the event
        # camera's rays hit.
        return {"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Center": [center[0], center[1], 0], "m_Size": [size[0], size[1], 0]}}

    def button(self, name, key, position, size, depth, actions, ident=None, sprite_name="button", table="UI", text="", children=(),
               active=True):
        """A sliced sprite with a collider and a label child; actions are its tap behaviours."""
        caption = self.label("Label", text, (0, 0, -0.1), depth + 1, key=key, table=table, color=BUTTON_INK)
        # The label is a child of a scaled sprite: undo the scale so that it keeps its own size.
        caption["components"][0]["fields"]["m_LocalScale"] = [16.0 / size[0], 16.0 / size[1], 1]
        extra = [self.collider(), self.behaviour("UIHoverScale", pressedScale=[1.08, 1.08, 1])] + list(actions)
        click = sound("click")
        if click is not None:
            extra.append(self.behaviour("UIClickSound", soundClip=click))
        return self.sprite(name, sprite_name, position, size, depth, ident, sliced=True, children=[caption] + list(children),
                           extra=extra, active=active)

    def click(self, receiver, message):
        return self.behaviour("UIClickMessage", messageReceiver=receiver, messageName=message)

    def switch(self, hidden=(), shown=()):
        return self.behaviour("PanelSwitch", hidden=list(hidden), shown=list(shown))

    def entry(self, method, value, use_parent=True, target_name=""):
        return self.behaviour("ParentFinder", methodName=method, numericValue=value, useParent=use_parent, targetName=target_name)


def transform(position=(0, 0, 0), scale=None):
    fields = {"m_LocalPosition": list(position)}
    if scale is not None:
        fields["m_LocalScale"] = list(scale)
    return {"class": "Transform", "fields": fields}


# ---------------------------------------------------------------------------------------------
# The game level

# The engine's built-in tag of the main camera, through which a dragged item reads the pointer's
# place in the world.
MAIN_CAMERA_TAG = 5


def camera(level):
    view = level.node("Camera", [
        {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": [0.08, 0.09, 0.12, 1], "orthographic": True,
                                       "orthographic size": 1, "near clip plane": 0.1, "far clip plane": 20}},
        {"class": "AudioListener"},
        level.behaviour("UICamera"),
        # A screen narrower than the layout's 9:16 shows the whole width, with bands above and below.
        level.behaviour("ScreenFit"),
    ], position=(0, 0, -10))
    view["fields"] = {"m_Tag": MAIN_CAMERA_TAG}
    return view


def atlas(level):
    """The interface's atlas with its font, and the characters' atlas: its own records and pixel
    size over the interface atlas's texture, so that the widgets of both draw in one batch, in the
    order of their depths."""
    if ART_SPRITES is not None:
        sprites = ART_SPRITES["sprites"]
        fonts = [f for f in ART_FONTS["fonts"] if f["name"] == "Sans16"]
    else:
        sprites = []
        for path, name, border in PLACEHOLDER_SPRITES:
            entry = {"file": path, "name": name}
            if border:
                entry["border"] = border
            sprites.append(entry)
        fonts = [{"name": "Sans16", "file": FONT_FILE, "size": 16}]
    sheet = level.behaviour("UISpriteSheet")
    # The mip chain keeps the glyphs' thin strokes where a small screen draws the texts smaller than
    # the font's pixels (TextureScreen204 chooses the sampling).
    sheet["atlas"] = {"shader": "#shader:Toolkit/Colored", "sprites": sprites, "fonts": fonts, "mipmaps": True}
    characters = level.behaviour("UISpriteSheet", pixelSize=CHARACTER_PIXEL_SIZE)
    characters["sharedAtlas"] = {"atlas": "atlas", "sprites": sorted(CHARACTER_SPRITE_NAMES)}
    font = level.behaviour("UITextFont")
    font["bitmapFont"] = {"atlas": "atlas", "sprite": "Sans16"}
    return [level.node("Atlas", [sheet], ident="atlas"), level.node("CharacterAtlas", [characters], ident=CHARACTER_ATLAS),
            level.node("Font", [font], ident="font")]


def services(level):
    return [
        level.node("Save Store", [level.behaviour("SaveLocation", scrambleKey="Vz7#Game!Slot@2^Keep6&Road9*Tap3", endpointUrl="")]),
        level.node("Game Center", [level.behaviour("GameCenterManager")]),
        level.node("Achievements", [level.behaviour("AchievementReporter", ids=[a for a, _ in ACHIEVEMENTS], targets=[t for _, t in ACHIEVEMENTS],
                                                    progress=[0] * len(ACHIEVEMENTS), reported=[False] * len(ACHIEVEMENTS))]),
        level.node("Services", [
            level.behaviour("GameHub", partySlotAnchors=["party.anchor%d" % n for n in range(5)],
                            opponentSlotMarkers=["foe.tap%d" % n for n in range(7)]),
            level.behaviour("GameSaver"),
            level.behaviour("GameUtil"),
            level.behaviour("ContentRegistry", campaigns=["campaign.Vale"], heroPrefabs=["hero.Ada", "hero.Brom"],
                            classes=["class.Warrior", "class.Mage"], itemTemplates=[i[0] for i in ITEM_IDS],
                            characterTemplates=["foe.Wolf", "foe.DireWolf"], monsters=["foe.Wolf", "foe.DireWolf"]),
            level.behaviour("SoundPlayer", noticePrefab="popup.notice", shortNoticePrefab="popup.shortNotice",
                            spriteNoticePrefab="popup.spriteNotice", confirmPopupPrefab="popup.confirm",
                            chatBubblePrefab="template.chatBubble"),
            level.behaviour("ChatFeed"),
            level.behaviour("FightController"),
            level.behaviour("PanelController", menuButton="hud.menuButton"),
            level.behaviour("EventTracker"),
        ], ident="services"),
    ]


# --- The content: campaign, places, quests, heroes, classes, items, skills and the foe ---

ITEM_IDS = [("item.Potion", "Potion"), ("item.Bread", "Bread"), ("item.Sword", "Sword"), ("item.Shield", "Shield"),
            ("item.Staff", "Staff"), ("item.Robe", "Robe"), ("item.Charm", "Charm")]


def content(level):
    b = level.behaviour
    # What an item is worth: the shop's price and twice what a sale pays. The village sells the
    # consumables, a few wolves' pay each (a won fight pays one a foe); the heroes' class items and
    # the hunt's charm are not for sale, though the village buys them.
    items = [
        level.node("Potion", [b("Item", "item.Potion", iconSpriteName=check_sprite_prefix("itemPotion"), kind=1, level=1, restoreHealth=10, sortValue=1,
                                price=4)]),
        level.node("Bread", [b("Item", "item.Bread", iconSpriteName=check_sprite_prefix("itemBread"), kind=1, level=1, restoreHealth=5, sortValue=2,
                               price=2)]),
        level.node("Sword", [b("Item", "item.Sword", iconSpriteName=check_sprite_prefix("itemSword"), level=1, attack=2, sortValue=3, price=10,
                               notForSale=True)]),
        level.node("Shield", [b("Item", "item.Shield", iconSpriteName=check_sprite_prefix("itemShield"), level=1, maxHealth=20, sortValue=4, price=10,
                                notForSale=True)]),
        level.node("Staff", [b("Item", "item.Staff", iconSpriteName=check_sprite_prefix("itemStaff"), level=1, attack=1, sortValue=5, price=10,
                               notForSale=True)]),
        level.node("Robe", [b("Item", "item.Robe", iconSpriteName=check_sprite_prefix("itemArmour"), level=1, maxHealth=15, maxEnergy=4, sortValue=6,
                              price=10, notForSale=True)]),
        level.node("Charm", [b("Item", "item.Charm", level=1, attack=1, maxHealth=5, sortValue=7, iconSpriteName=check_sprite_prefix("itemAmulet"),
                               price=20, notForSale=True)]),
    ]
    def skill(name, icon, **fields):
        # The sheet shows a skill's identifier as its icon's sprite, the recruit screen and the
        # skill list its icon name.
        return level.node(name, [b("Skill", "skill." + name, identifier=check_sprite_prefix(icon), iconName=icon, **fields)])
    skills = [
        # The heroes' innate skills: lasting (kind 3), working every turn.
        skill("Valor", "skillPassive", kind=3, threatBonusBase=2),
        skill("Focus", "skillFocus", kind=3, fleeBonus=1, energyRestoreBase=1),
        # The classes' skills, cast in a fight for energy. Each class's first skill is known from
        # level 1; its second is learnt with a skill point (level 0 until then).
        skill("Slash", "skillSlash", level=1, damageBase=5, damageGrowth=2, costBase=2, costGrowth=0.5, effectName="Hit", soundName="attack"),
        skill("Guard", "skillGuard", kind=2, guardTurnsBase=2, guardTurnsGrowth=0.5, costBase=1, soundName="impact"),
        skill("Fireball", "skillFireball", level=1, damageBase=6, damageGrowth=2, costBase=2, costGrowth=0.5, effectName="Critical",
              soundName="blast"),
        skill("Heal", "skillHeal", kind=1, healBase=6, healGrowth=3, costBase=2, costGrowth=0.5, effectName="Heal", soundName="heal"),
    ]
    classes = [
        level.node("Warrior", [b("CharacterClass", "class.Warrior", kind=0, baseSpeed=5, iconPrefix=class_icon_prefix("fighter"), defaultItemsA=["item.Sword"],
                                 defaultItemsB=["item.Shield"], skillPrefabs=["skill.Slash", "skill.Guard"])]),
        level.node("Mage", [b("CharacterClass", "class.Mage", kind=1, baseSpeed=4, iconPrefix=class_icon_prefix("caster"), defaultItemsA=["item.Staff"],
                              defaultItemsB=["item.Robe"], skillPrefabs=["skill.Fireball", "skill.Heal"])]),
        # The foe's class: a kind outside the stat table gives 1 health and the least attack, and a
        # speed below 0 puts the foe after the heroes.
        level.node("Beast", [b("CharacterClass", "class.Beast", kind=9, baseSpeed=-1, iconPrefix=class_icon_prefix("beast"))]),
        # The dire wolf's class: a fighter's numbers, and quick: it mostly strikes first.
        level.node("Brute", [b("CharacterClass", "class.Brute", kind=0, baseSpeed=30, iconPrefix=class_icon_prefix("beast"))]),
    ]
    # The templates' health and energy are the bare classes' values at level 1 (3 + 4 health; the
    # warrior's 2 energy); a hire joins full, with what its class items add.
    heroes = [
        figure(level, "Ada", b("HeroCharacter", "hero.Ada", characterClass="class.Warrior", innateSkill="skill.Valor", level=1,
                               spritePrefix=check_sprite_prefix("ada", ("", "_idle0", "_walk0"), CHARACTER_ATLAS), health=7, energy=2), "ada_idle0"),
        figure(level, "Brom", b("HeroCharacter", "hero.Brom", characterClass="class.Mage", innateSkill="skill.Focus", level=1,
                                spritePrefix=check_sprite_prefix("brom", ("", "_idle0", "_walk0"), CHARACTER_ATLAS), health=7, energy=2), "brom_idle0"),
    ]
    foes = [
        figure(level, "Wolf", b("MonsterCharacter", "foe.Wolf", characterClass="class.Beast", level=1, fighterKey="Wolf",
                                spritePrefix=check_sprite_prefix("wolf", FOE_SPRITE_SUFFIXES, CHARACTER_ATLAS)), "wolf_idle0", foe=True),
        # The forest's danger: at level 6 one bite fells a new hero; a party of two at level 1 loses.
        figure(level, "DireWolf", b("MonsterCharacter", "foe.DireWolf", characterClass="class.Brute", level=6, fighterKey="DireWolf",
                                    spritePrefix=check_sprite_prefix("wolf", FOE_SPRITE_SUFFIXES, CHARACTER_ATLAS)), "wolf_idle0", foe=True),
    ]
    # The home is safe and offers a rest (facility D) in safety, at once and at the safe rate, and
    # a shop (facility E, where the place buys goods too); the forest, one free step away, is safe too (no step rolls) and lists the wolf, fought through
    # its encounter facility (A), but offers no rest and buys nothing.
    places = [
        level.node("Village", [b("Place", "place.Village", neighbourNames=["Forest"], mapPosition=[0.42, 0.45], safe=True, level=1,
                                 reward=0, iconSpriteName=check_sprite_prefix("placeVillage"), pictureName=check_sprite_prefix("village"),
                                 flags={"facilityD": True, "safeRest": True, "buysGoods": True})]),
        level.node("Forest", [b("Place", "place.Forest", neighbourNames=["Village"], enemyNames=["Wolf", "DireWolf"], mapPosition=[0.58, 0.55],
                                safe=True, level=1, reward=0, iconSpriteName=check_sprite_prefix("placeForest"), pictureName=check_sprite_prefix("forest"),
                                flags={"facilityA": True})]),
    ]
    # The hunt: given, fought and handed in at the forest, paying a fixed item. Once it is done the
    # forest gives the campaign's final quest, the road home, whose completion ends the campaign.
    quests = [
        level.node("Hunt", [b("Quest", "quest.Hunt", kind=0, questPlaceName="Forest", destinationName="Forest", turnInName="Forest",
                              targetName="Wolf", requiredCount=1, fixedRewardItem="item.Charm", title="The wolf")]),
        level.node("Final", [b("Quest", "quest.Final", kind=5, questPlaceName="Forest", destinationName="Village", turnInName="Village",
                               requiredCount=1, title="The road home", prerequisites=["quest.Hunt"])]),
    ]
    campaign = level.node("Vale", [b("Campaign", "campaign.Vale", startPlaceName="Village", returnPlaceName="Village",
                                     places=["place.Village", "place.Forest"], quests=["quest.Hunt", "quest.Final"],
                                     finalQuest="quest.Final")])
    return level.node("Content", [], items + skills + classes + heroes + foes + places + quests + [campaign], active=False)


def figure(level, name, character, sprite_name, foe=False):
    """A fighter: its rules on the root, its picture as a child (the hub and the fight set the
    root's scale to three): "Sprite" for a hero, "Picture" with its idle flipbook for a foe. No
    class badge: the party view shows the figures alone. The picture is placed at the size that
    snapping it to its pixels (a level gained, a foe's flipbook) gives."""
    side = character_units(64)
    if foe:
        flipbook = level.behaviour("UIFlipbook", namePrefix=sprite_name.rsplit("0", 1)[0], framesPerSecond=2)
        body = level.sprite("Picture", sprite_name, (0, 8, 0), (side, side), 12, extra=[flipbook], atlas=CHARACTER_ATLAS)
    else:
        body = level.sprite("Sprite", sprite_name, (0, 8, 0), (side, side), 12, atlas=CHARACTER_ATLAS)
    return level.node(name, [character], [body])


# --- The interface ---

def main_menu(level):
    menu = "menu"
    # The game's name on the header's ribbon: the label undoes the sprite's scale to keep its size.
    name = level.label("Name", "Vezer", (0, -0.12, -0.1), 6, size=22, color=(1, 0.95, 0.82, 1))
    name["components"][0]["fields"]["m_LocalScale"] = [22.0 / 240, 22.0 / 80, 1]
    header = level.sprite("Header", "title_header", (0, 170, 0), (240, 80), 5, ident="menu.header", children=[name])
    # Entry 1 must be the menu's child "Continue": the hub shows it only when a game is stored.
    cont = level.button("Continue", "menuContinue", (0, 30, 0), (180, 40), 5, [
        level.click(menu, "HideMenu"), level.switch(shown=["slots.load"])], ident="menu.continue")
    new = level.button("NewGame", "menuNewGame", (0, -25, 0), (180, 40), 5, [
        level.click(menu, "HideMenu"), level.switch(shown=["slots.new"])], ident="menu.new")
    # Entries 3 and 4 keep one variant each on the running platform.
    third = level.node("Third", [], [
        level.button("DesktopVariant", "menuQuit", (0, 0, 0), (180, 40), 5, [level.click(menu, "QuitGame")]),
        level.button("OtherVariant", "menuMore", (0, 0, 0), (180, 40), 5, [level.click(menu, "OpenThirdLink")]),
    ], position=(0, -80, 0), ident="menu.third")
    fourth = level.node("Fourth", [], [
        level.button("PhoneVariant", "menuAchievements", (0, 0, 0), (180, 40), 5, [
            level.click(menu, "ShowAchievements"), level.switch(hidden=[menu], shown=["achievements"])]),
        level.button("OtherPlatformVariant", "menuHelp", (0, 0, 0), (180, 40), 5, [level.click(menu, "OpenSecondLink")]),
    ], position=(0, -135, 0), ident="menu.fourth")
    screen = level.behaviour("MainMenuScreen", header="menu.header", entry1="menu.continue", entry2="menu.new",
                             entry3="menu.third", entry4="menu.fourth")
    return level.node("MainMenu", [screen], [header, cont, new, third, fourth], ident=menu)


# The game's achievements, in the order the achievements window lists them, with their targets
# (the events' fights are left out: no place of the campaign holds events).
ACHIEVEMENTS = [("level5", 1), ("level15", 1), ("level30", 1), ("partyLevel3", 1), ("partyLevel5", 1), ("healAtFull", 1)]


def achievements_window(level):
    """The main menu's achievements: a row for each of the game's achievements (its title, its
    count of its target, a tick once reached) under Game Center's status; closing brings the menu
    back."""
    panel = "achievements"
    rows = []
    for n in range(len(ACHIEVEMENTS)):
        y = 90 - 34 * n
        rows += [level.label("Title%d" % n, "", (-120, y, -0.1), 8, size=14, color=INK, label_ident="achievements.title%d" % n, pivot=3),
                 level.label("Count%d" % n, "", (95, y, -0.1), 8, size=14, color=INK_SOFT, label_ident="achievements.count%d" % n, pivot=5),
                 level.sprite("Done%d" % n, "check", (112, y, -0.1), (16, 16), 8, ident="achievements.done%d" % n, active=False)]
    status = level.label("Status", "", (0, 125, -0.1), 8, size=12, color=INK_SOFT, label_ident="achievements.status", line_width=240)
    close = level.button("Close", "close", (0, -150, -0.1), (120, 36), 8, [level.switch(hidden=[panel], shown=["menu"])])
    screen = level.behaviour("AchievementsScreen", statusLabel="achievements.status",
                             titleLabels=["achievements.title%d" % n for n in range(len(ACHIEVEMENTS))],
                             progressLabels=["achievements.count%d" % n for n in range(len(ACHIEVEMENTS))],
                             doneMarks=["achievements.done%d" % n for n in range(len(ACHIEVEMENTS))])
    # The backdrop takes the taps that would reach the menu's entries behind it.
    backdrop = level.sprite("Backdrop", "panel", (0, 0, 0), (280, 360), 6, sliced=True, color=(0.85, 0.82, 0.72, 1), extra=[level.collider()])
    title = level.label("Title", "", (0, 152, -0.1), 8, key="achievementsTitle", table="Screens", color=INK)
    return level.node("Achievements", [screen], [backdrop, title, status] + rows + [close], ident=panel, active=False)


def slot_screen(level, name, ident, new_game_mode):
    rows, summaries, places = [], [], []
    for n in range(3):
        y = 90 - n * 70
        # The screen writes the summary in black (faded on an empty slot): the rows are parchment.
        summary = level.label("Summary", "", (0, 10, -0.1), 8, color=(0, 0, 0, 1), label_ident="%s.summary%d" % (ident, n))
        place = level.label("Place", "", (0, -10, -0.1), 8, size=14, color=(0.3, 0.2, 0.1, 1), label_ident="%s.place%d" % (ident, n))
        # A row is the screen's own child: its tap reaches the screen through its parent.
        row = level.sprite("Slot%d" % (n + 1), "popup", (0, y, -0.05), (220, 56), 7, sliced=True,
                           extra=[level.collider(), level.entry("SelectSlot", n)])
        rows.append(row)
        # The labels sit beside the row, not in it, so that they keep their own scale.
        summaries.append(level.node("Row%dTexts" % (n + 1), [], [summary, place], position=(0, y, -0.1)))
    screen = level.behaviour("SaveSlotScreen", newGameMode=new_game_mode,
                             summaryLabels=["%s.summary%d" % (ident, n) for n in range(3)],
                             placeLabels=["%s.place%d" % (ident, n) for n in range(3)])
    backdrop = level.sprite("Backdrop", "panel", (0, 0, 0), (260, 360), 6, sliced=True, color=(0.85, 0.82, 0.72, 1))
    title = level.label("Title", "", (0, 150, -0.1), 8, key="slotsTitle", color=INK)
    close = level.button("Close", "close", (0, -150, -0.1), (120, 36), 8, [level.switch(hidden=[ident], shown=["menu"])])
    return level.node(name, [screen], [backdrop, title] + rows + summaries + [close], ident=ident, active=False)


def hud(level):
    """The top bar (money, the menu button) and the party view: five anchors the hub puts members
    at, each under a tap area that tells the panel controller its slot."""
    money = level.label("MoneyDisplay", "", (-150, 264, 0), 20, pivot=3, ident="hud.moneyObject", label_ident="hud.money")
    # The steps caption is three lines (caption, count, marks): they hang from its top, under the money.
    steps = level.label("Steps", "", (-150, 254, 0), 20, size=12, pivot=0, ident="hud.stepsObject", label_ident="hud.steps")
    menu_button = level.button("MenuButton", "menuButton", (120, 262, 0), (64, 30), 20, [level.click("services", "ToggleMenuPanel")],
                               ident="hud.menuButtonObject")
    # The panel controller switches the button's collider, so it keeps the button's component.
    menu_button["components"][1]["id"] = level.ident("hud.menuButton")
    slots, anchors = [], []
    for n in range(5):
        x = (n - 2) * 60
        slots.append(level.sprite("PartySlot%d" % n, "slotEmpty", (x, -215, 0.2), (54, 74), 10, sliced=True, color=(1, 1, 1, 0.35),
                                  extra=[level.collider(), level.entry("OnSlotPressed", n, use_parent=False, target_name="Services")],
                                  sprite_ident="party.mark%d" % n))
        anchors.append(level.node("Anchor%d" % n, [], position=(x, -204, 0), ident="party.anchor%d" % n))
    # The hub puts the members beside their anchors, under the anchors' parent, at three times
    # their art's third-of-a-unit pixels, so that a member is 63 high; the hub puts it 20 below its
    # anchor, its picture's centre 24 above that: 4 above the anchor, at -200. A member stands in
    # its slot, the party's bars under its feet.
    members = level.node("Members", [], anchors)
    party = level.node("PartyView", [level.behaviour("PartySlotMarks", marks=["party.mark%d" % n for n in range(5)])], slots + [members])
    # The captions (money, steps) and the menu button lit while a window is open.
    captions = level.behaviour("PanelToggle234", progressLabel="hud.steps", moneyLabel="hud.money", toggleButtonWidget="hud.menuButton")
    # The menu button and the captions belong to a game: hidden at the main menu.
    game_only = level.behaviour("GameOnlyObjects", targets=["hud.menuButtonObject", "hud.moneyObject", "hud.stepsObject"])
    return level.node("Hud", [captions, level.behaviour("TouchInputScreen"), game_only], [money, steps, menu_button, party])


def game_menu(level):
    """The panel of the game's windows; the panel controller shows it when the menu is available."""
    entries = [("menuParty", "OpenPartyWindow"), ("menuMap", "OpenWindow4"), ("menuQuests", "OpenQuestWindow"),
               ("menuHeroes", "OpenSlotPanel"), ("menuTitle", "ReturnToMenu")]
    # The place's panel first; the others are the panel controller's windows, the settings (which
    # open over the menu) above them all, so that the menu leaves the party's bars below it clear.
    buttons = [level.button("Entry0", "placeButton", (0, 110, 0), (170, 38), 31, [level.switch(hidden=["gameMenu"], shown=["placePanel"])])]
    buttons += [level.button("Entry%d" % (i + 1), key, (0, 66 - 44 * i, 0), (170, 38), 31, [level.click("services", method)])
                for i, (key, method) in enumerate(entries)]
    buttons.append(level.button("Settings", "menuSettings", (0, 154, 0), (170, 38), 31, [level.click("services", "OpenWindow7")]))
    backdrop = level.sprite("Backdrop", "panel", (0, 22, 0.1), (200, 334), 30, sliced=True, color=(0.3, 0.32, 0.4, 0.9))
    return level.node("GameMenu", [], [backdrop] + buttons, position=(0, 20, -1), ident="gameMenu", active=False)


def settings_panel(level):
    """The options (the panel controller's seventh window): the music and sound volumes on two
    sliders of five steps, the language (English or German; a change asks, then the game starts
    again in it) and closing."""
    panel = "Options"
    def slider(name, ident, y, method):
        width = 150
        fill = level.sprite("Fill", "sliderFill", (-width / 2, 0, -0.01), (width, 10), 202, sliced=True, ident=ident + ".fill")
        fill["components"][1]["fields"]["pivot"] = 3
        bar = level.behaviour("UIProgressSlider", ident, barForeground=ident + ".fill.transform", barFullSize=[width, 10], stepCount=5,
                              valueReceiver=panel, valueMessage=method)
        return level.node(name, [bar, level.collider((width + 20, 30))],
                          [level.sprite("Track", "sliderBack", (0, 0, 0), (width, 10), 201, sliced=True), fill], position=(45, y, 0))
    def language(name, key, code, x):
        choose = level.behaviour("ParentFinder", methodName="RequestLanguage", stringArgument=code, useParent=False, targetName=panel)
        button = level.button(name, key, (x, -20, 0), (100, 30), 202, [choose], table="Screens")
        button["components"][0]["id"] = level.ident("settings.flag." + code + ".transform")
        return button
    children = window_frame(level, (280, 260), 200, color=(0.9, 0.88, 0.8, 1)) + [
        level.label("Title", "", (0, 105, 0), 202, key="captionSettings", table="Screens", color=INK),
        level.caption("MusicCaption", "captionMusic", (-95, 65, 0), 202, size=14, pivot=3),
        slider("Music", "settings.music", 65, "OnMusicSlider"),
        level.caption("SoundCaption", "captionSound", (-95, 30, 0), 202, size=14, pivot=3),
        slider("Sound", "settings.sound", 30, "OnSoundSlider"),
        level.caption("LanguageCaption", "captionLanguage", (0, 5, 0), 202, size=14),
        level.sprite("LanguageMarker", "panel", (-55, -20, 0.05), (108, 38), 201, sliced=True, color=(1, 0.85, 0.3, 1),
                     ident="settings.marker"),
        language("English", "captionEnglish", "en", -55),
        language("German", "captionGerman", "de", 55),
        level.button("Close", "close", (0, -90, 0), (100, 30), 202, [level.click(panel, "Close")]),
    ]
    screen = level.behaviour("SettingsScreen", musicSlider="settings.music", soundSlider="settings.sound",
                             languageFlagDefault="settings.flag.en.transform", languageFlag22="settings.flag.de.transform",
                             languageMarker="settings.marker.transform")
    return level.node(panel, [screen, window(level)], children, position=(0, 60, -3), ident=panel, active=False)


def window(level, close_on_back=True):
    """The window component: the menu waits while one is open. Escape closes it unless its screen
    must end it itself (a journey, an encounter's foes)."""
    return level.behaviour("Window", closeOnBack=close_on_back)


def window_frame(level, size, depth, title_key=None, color=(0.85, 0.82, 0.72, 1)):
    children = [level.sprite("Backdrop", "panel", (0, 0, 0.1), size, depth, sliced=True, color=color)]
    if title_key:
        children.append(level.label("Title", "", (0, size[1] / 2 - 20, 0), depth + 2, key=title_key, color=INK))
    return children


def roster(level):
    """The roster over the place: the reserve's strip with the focused member's info and actions,
    a "Leave" button over each taken party slot of the party view below (which stays tappable: an
    empty slot's tap opens the recruit screen while this window is open), and closing."""
    panel = "roster"
    # The strip shows its entries' figures at three times their art's third-of-a-unit pixels, 63
    # high, 85 apart.
    strip = level.node("Strip", [], position=(0, 40, 0), ident="roster.strip")
    info_label = level.label("Info", "", (0, -3, 0), 43, size=14, color=INK, label_ident="roster.infoLabel")
    actions = [("Join", "rosterJoin", "AddFocusedToParty", "buttonGreen"), ("Sheet", "rosterSheet", "OpenCharacterPanel", "button"),
               ("Reset", "rosterReset", "AskResetSkills", "button"), ("Dismiss", "rosterDismiss", "AskDismissFocused", "buttonRed")]
    action_buttons = [level.button(name, key, (-99 + 66 * i, -30, 0), (62, 28), 43, [level.click(panel, method)], sprite_name=sprite)
                      for i, (name, key, method, sprite) in enumerate(actions)]
    info = level.node("InfoPanel", [], [info_label] + action_buttons, position=(0, -15, 0), ident="roster.info", active=False)
    # The screen pulses the notice's own scale from one: the label, whose scale is its size, sits
    # in it.
    empty = level.node("EmptyNotice", [], [level.label("Text", "", (0, 0, 0), 43, size=14, key="rosterEmpty", color=INK_SOFT)],
                       position=(0, 40, 0), ident="roster.empty")
    hint = level.label("Hint", "", (0, -70, 0), 42, size=14, key="rosterHint", color=INK_SOFT)
    close = level.button("Close", "close", (0, -100, 0), (120, 30), 42, [level.click(panel, "CloseIfAllowed")])
    # Over the party view's slots ((n - 2) x 60 across, their figures 180 below the root's centre):
    # the window stands 100 above it.
    leave = [level.button("Leave%d" % n, "rosterLeave", ((n - 2) * 60, -205, 0), (56, 24), 43,
                          [level.click(panel, "MoveSlot%dToReserve" % n)], ident="roster.leave%d" % n) for n in range(5)]
    screen = level.behaviour("RosterScreen", rosterInfoPanel="roster.info", rosterInfoLabel="roster.infoLabel",
                             rosterEntryPrefab="template.rosterEntry", rosterStrip="roster.strip",
                             partySlotObjects=["roster.leave%d" % n for n in range(5)], emptyRosterNotice="roster.empty")
    # Only the screen closes the window: it keeps it open while the reserve could fill too small a
    # party, and saves the party as it closes.
    return level.node("PartyWindow", [screen, window(level, close_on_back=False)], window_frame(level, (280, 240), 40, "rosterTitle") +
                      [strip, empty, info, hint, close] + leave, position=(0, 100, -2), ident=panel, active=False)


def recruit(level):
    """The recruit screen: the template and class paged, their numbers, the skills, the price and hiring."""
    def text(name, position, ident, size=14, pivot=None):
        return level.label(name, "", position, 52, size=size, color=INK, label_ident=ident, pivot=pivot)
    figure_portrait = portrait(level, (-85, 25, 0), 52, "recruit.portrait", "recruit.badge")
    # From the skills' icons down: the selected skill's name, its text (two lines, hanging from its
    # top), the price, then the buttons; each clear of the next.
    icons = [level.sprite("Skill%d" % i, "plain", (-80 + 40 * i, -30, 0), (16, 16), 52, ident="recruit.skill%d" % i, active=False,
                          extra=[level.collider(), level.click("recruit", "SelectSkill%d" % i)]) for i in range(5)]
    marker = level.sprite("Selection", "panel", (-80, -30, 0.05), (36, 36), 51, sliced=True, ident="recruit.selection")
    buttons = [
        level.button("PreviousCharacter", "previous", (-120, 128, 0), (34, 28), 52, [level.click("recruit", "PreviousCharacter")]),
        level.button("NextCharacter", "next", (120, 128, 0), (34, 28), 52, [level.click("recruit", "NextCharacter")]),
        level.button("PreviousClass", "previous", (-120, 96, 0), (34, 28), 52, [level.click("recruit", "PreviousClass")]),
        level.button("NextClass", "next", (120, 96, 0), (34, 28), 52, [level.click("recruit", "NextClass")]),
        level.button("Hire", "hire", (-55, -136, 0), (100, 30), 52, [level.click("recruit", "Hire")]),
        level.button("Close", "close", (55, -136, 0), (100, 30), 52, [level.click("recruit", "Close")]),
    ]
    # The numbers in two columns right of the portrait, each after its caption.
    stats = []
    for n, (key, ident) in enumerate((("captionHealth", "recruit.stat1"), ("captionEnergy", "recruit.stat2"),
                                      ("captionAttackStat", "recruit.stat3"), ("captionSpeed", "recruit.classValue"),
                                      ("captionThreat", "recruit.classValue2"), ("captionCritical", "recruit.classRate"))):
        x, y = -28 + 86 * (n % 2), 60 - 22 * (n // 2)
        stats += [level.caption("Caption%d" % n, key, (x, y, 0), 52, pivot=3), text("Stat%d" % n, (x + 80, y, 0), ident, pivot=5)]
    labels = [
        text("Name", (0, 128, 0), "recruit.name", size=16), text("Class", (0, 96, 0), "recruit.class"),
        text("SkillName", (0, -56, 0), "recruit.skillName"), text("SkillText", (0, -64, 0), "recruit.skillText", size=12, pivot=1),
        text("Price", (0, -106, 0), "recruit.price"),
    ] + stats
    screen = level.behaviour("RecruitScreen", nameLabel="recruit.name", classLabel="recruit.class", statLabel1="recruit.stat1",
                             statLabel2="recruit.stat2", statLabel3="recruit.stat3", classValueLabel="recruit.classValue",
                             classValueLabel2="recruit.classValue2", classRateLabel="recruit.classRate", portrait="recruit.portrait",
                             classBadge="recruit.badge", skillIcons=["recruit.skill%d" % i for i in range(5)],
                             selectionMarker="recruit.selection", skillNameLabel="recruit.skillName",
                             skillDescriptionLabel="recruit.skillText", priceLabel="recruit.price")
    return level.node("RecruitPanel", [screen, window(level)], window_frame(level, (300, 310), 50, color=(0.9, 0.88, 0.8, 1)) +
                      figure_portrait + [marker] + icons + buttons + labels, position=(0, 90, -3), ident="recruit", active=False)


# Above every window's widgets (the deepest, the settings, reach 203): the interface refuses a
# window that reaches it.
POPUP_DEPTH = 240
# A popup's tap blocker, in layout units: far past the edges of any screen the layout is fitted to
# (a screen of another shape shows more of the layout on one axis).
POPUP_BLOCKER_SIZE = (SCREEN_HEIGHT * 20, SCREEN_HEIGHT * 20)


def popup(level, name, ident, kind):
    """A popup template the game utility copies under the root: a notice (one button, or none for
    the short one) or a question (confirm and cancel)."""
    # Its depths are above every window's: a notice that comes while a window is open (the
    # campaign's end over the last reward) shows over it.
    depth = POPUP_DEPTH
    title = level.label("Title", "", (0, 45, 0), depth + 2, color=INK, label_ident=ident + ".title")
    body = level.label("Body", "", (0, 10, 0), depth + 2, size=14, color=INK_SOFT, label_ident=ident + ".body", line_width=220)
    # A popup is modal: an invisible collider over the whole screen, behind the frame and its
    # buttons (nearer the camera than every window), takes the taps that miss its buttons, so that
    # none reaches the window it came over. The short notice, which has no button, closes on them.
    blocker_parts = [level.collider(POPUP_BLOCKER_SIZE)] + ([level.click(ident, "OnScreenTap")] if kind == "short" else [])
    blocker = level.node("Blocker", blocker_parts, position=(0, 0, 0.2))
    children = [blocker] + window_frame(level, (250, 140), depth, color=(0.95, 0.93, 0.85, 1)) + [title, body]
    if kind == "confirm":
        children += [level.button("Yes", "yes", (-55, -45, 0), (90, 32), depth + 2, [level.click(ident, "OnYesButton")]),
                     level.button("No", "no", (55, -45, 0), (90, 32), depth + 2, [level.click(ident, "OnNoButton")])]
        component = level.behaviour("ConfirmPopup", titleLabel=ident + ".title", bodyLabel=ident + ".body")
    else:
        fields = {"titleLabel": ident + ".title", "bodyLabel": ident + ".body"}
        if kind != "short":
            children.append(level.button("Ok", "ok", (0, -45, 0), (90, 32), depth + 2, [level.click(ident, "OnButton")], ident=ident + ".button"))
            fields["buttonObject"] = ident + ".button"
        if kind == "sprite":
            children.append(level.sprite("Icon", "plain", (-95, 40, 0), (24, 24), depth + 2, sprite_ident=ident + ".icon"))
            fields["iconSprite"] = ident + ".icon"
        component = level.behaviour("NoticePopup", **fields)
    return level.node(name, [component], children, ident=ident, active=False)


def templates(level):
    """The copies the screens make: popups and list entries. Kept inactive outside the root."""
    # The figure is centred on the entry's origin, 63 high; the tap area leaves a gap to the next.
    entry = level.node("RosterEntry", [level.collider((80, 64)), level.entry("FocusEntry", 0, use_parent=False, target_name="PartyWindow")], [
        level.sprite("Character", "ada", (0, 0, 0), (character_units(64), character_units(64)), 44, atlas=CHARACTER_ATLAS),
        level.sprite("Class", "fighter_badge", (8, -8, -0.01), (character_units(16), character_units(16)), 45, atlas=CHARACTER_ATLAS),
    ], scale=(1, 1, 1), ident="template.rosterEntry", active=False)
    return level.node("Templates", [], [
        popup(level, "Notice", "popup.notice", "notice"),
        popup(level, "ShortNotice", "popup.shortNotice", "short"),
        popup(level, "SpriteNotice", "popup.spriteNotice", "sprite"),
        popup(level, "Question", "popup.confirm", "confirm"),
        entry,
        shop_entry_template(level),
        chat_bubble(level),
    ] + map_templates(level) + list_entry_templates(level))


def chat_bubble(level):
    """The chat feed's line bubble, copied under the interface root with its root at the
    speaker's anchor. The bubble is kind 1: it spans the screen's middle at least 260 wide, so its
    tail, which keeps the speaker's x, always meets it. Body and text sit 80 below the anchor, just
    over the figures; a tap on the body reaches the bubble (a quest's line waits for it).
    The bubble sets its widgets' depths low; it is a panel of its own, standing in front of the
    interface (z), so that it draws over the windows rather than among them by depth."""
    ident = "template.chatBubble"
    front = -12
    body = level.sprite("Body", "bubble", (0, -80, front), (16, 16), 3, ident="chat.body", sliced=True, extra=[
        level.collider(center=(0, 0.5)), level.behaviour("UIEventForwarder", forwardTarget=ident, forwardClick=True)])
    body["components"][1]["fields"]["pivot"] = 7
    tail = level.sprite("Tail", "bubbleTail", (0, -79, front), (12, 8), 3)
    tail["components"][1]["fields"]["pivot"] = 1
    text = level.label("Text", "", (0, -60, front - 0.05), 4, color=(0.1, 0.1, 0.12, 1), label_ident="chat.text", line_width=240)
    bubble = level.behaviour("ScreenLayout199", textLabel="chat.text", bubble="chat.body.transform", bubbleKind=1, showBackdrop=False)
    return level.node("ChatBubble", [bubble, level.behaviour("UIWidgetPanel")], [body, tail, text], ident=ident, active=False)


# The centre of a full row of the place panel's four facility buttons (the grid's origin x -98 and
# pitch 67 are the panel script's): the frame and the members-needed notice are centred on it.
PLACE_ROW_CENTRE_X = -98 + 1.5 * 67
PLACE_ROW_Y = 157
PLACE_ROW_PITCH = 67


def place_panel(level):
    """The place's facilities: the map (H), closing (I), the quest board, the encounter (A), the
    rest (D) and the shop (E); the panel places the shown ones. The buttons' names are not the
    windows' (the registry finds the first object of a name)."""
    def facility(name, key, action, ident):
        return level.button(name, key, (0, 0, 0), (62, 62), 62, [action], ident=ident)
    panel = "placePanel"
    # The buttons are named apart from the windows they open: the registry finds a window by name.
    buttons = [
        facility("EncounterButton", "facilityEncounter", level.switch(hidden=[panel], shown=["encounter"]), "place.facilityA"),
        facility("QuestButton", "facilityQuests", level.behaviour("QuestFacility", hidden=[panel], questBoard="questBoard", questLog="questLog",
                                                                noQuestWindow="noQuestWindow"), "place.quest"),
        facility("RestButton", "facilityRest", level.switch(hidden=[panel], shown=["rest"]), "place.facilityD"),
        facility("ShopButton", "facilityShop", level.switch(hidden=[panel], shown=["shop"]), "place.facilityE"),
        facility("MapButton", "facilityMap", level.switch(hidden=[panel], shown=["map"]), "place.facilityH"),
        facility("LeaveButton", "facilityLeave", level.click(panel, "Close"), "place.facilityI"),
    ]
    # Shown instead of every facility button while the party is too small: it brings its own
    # close, inside the frame.
    notice = level.node("MembersNeeded", [], [
        level.label("Text", "", (0, 20, 0), 62, size=14, key="membersNeeded", color=INK),
        level.button("Close", "close", (0, -18, 0), (100, 28), 62, [level.click(panel, "Close")]),
    ], position=(PLACE_ROW_CENTRE_X, PLACE_ROW_Y + 1, 0), ident="place.membersNeeded")
    # The grid's origin is at (-98, 157) in the panel's own units; the panel sits low enough that
    # its two rows show above the party. The frame holds the first row; while a second row is laid
    # out (five buttons or more: the village's) the screen shows a frame of both rows over it.
    screen = level.behaviour("PlaceDetailScreen", facilityAButton="place.facilityA", questButton="place.quest",
                             facilityDButton="place.facilityD", facilityEButton="place.facilityE", facilityHButton="place.facilityH",
                             facilityIButton="place.facilityI", membersNeededNotice="place.membersNeeded", secondRowBackdrop="place.secondRow")
    colour = (0.85, 0.82, 0.72, 1)
    frame = level.sprite("Backdrop", "panel", (PLACE_ROW_CENTRE_X, PLACE_ROW_Y + 1, 0.1), (290, 86), 60, sliced=True, color=colour)
    second = level.sprite("SecondRow", "panel", (PLACE_ROW_CENTRE_X, PLACE_ROW_Y + 1 - PLACE_ROW_PITCH / 2.0, 0.09), (290, 86 + PLACE_ROW_PITCH), 61,
                          sliced=True, color=colour, ident="place.secondRow", active=False)
    return level.node("PlacePanel", [screen, window(level)], [frame, second, notice] + buttons, position=(0, -30, -2),
                      ident=panel, active=False)


def shop_screen(level):
    """The shop: the keeper and the title over a column of the goods for sale (the content's
    catalogue: the items for sale), each entry tapped to buy it, and closing. The screen fills
    the entries from its template, one a frame, from the first entry's place downwards."""
    panel = "shop"
    # The keeper stands still: the art has no frames to animate it after a purchase.
    keeper = level.sprite("Keeper", "keeperIdle", (-110, 80, 0), (48, 48), 152)
    title = level.label("Title", "", (0, 100, 0), 152, key="captionShop", table="Screens", color=INK)
    entries = level.node("Entries", [], ident="shop.entries")
    close = level.button("Close", "close", (0, -105, 0), (100, 30), 152, [level.click(panel, "Close")])
    # The detail the wide layout shows beside the list: none of its own yet, registered by name.
    detail = level.node("ShopDetail", [], active=False)
    screen = level.behaviour("ShopScreen", entryRoot="shop.entries", entryPrefab="template.shopEntry",
                             entryOrigin=[0, SHOP_ENTRY_FIRST_Y, 0], entryStep=[0, -SHOP_ENTRY_PITCH, 0])
    frame = level.sprite("Frame", "panel", (0, 0, 0.1), (290, 260), 150, sliced=True, color=(0.85, 0.82, 0.72, 1))
    return level.node("ShopWindow", [screen, window(level)], [frame, keeper, title, entries, close, detail],
                      position=(0, 75, -2), ident=panel, active=False)


# The shop's entries: the first 40 above the window's centre, each 58 below the last, 270 x 52.
SHOP_ENTRY_FIRST_Y = 40
SHOP_ENTRY_PITCH = 58


def shop_entry_template(level):
    """An entry of the shop: its frame (tinted while the party's level is too low), the item's
    icon, name and description on the left, its price and level on the right; a tap selects it."""
    def text(name, position, ident, size, pivot):
        return level.label(name, "", position, 153, size=size, color=INK, label_ident=ident, pivot=pivot)
    parts = level.behaviour("ShopEntry", nameLabel="shopEntry.name", descriptionLabel="shopEntry.description", iconSprite="shopEntry.icon",
                            priceLabel="shopEntry.price", levelLabel="shopEntry.level", tintWidget="shopEntry.frame")
    return level.node("ShopEntry", [level.collider((270, 52)), level.entry("SelectEntry", 0, use_parent=False, target_name="ShopWindow"), parts], [
        level.sprite("Frame", "panel", (0, 0, 0), (270, 52), 151, sliced=True, sprite_ident="shopEntry.frame"),
        level.sprite("Icon", "itemPotion", (-113, 0, -0.05), (32, 32), 152, sprite_ident="shopEntry.icon"),
        text("Name", (-90, 10, -0.1), "shopEntry.name", 14, 3),
        text("Description", (-90, -10, -0.1), "shopEntry.description", 11, 3),
        text("Price", (125, 10, -0.1), "shopEntry.price", 14, 5),
        text("Level", (125, -10, -0.1), "shopEntry.level", 11, 5),
    ], ident="template.shopEntry", active=False)


# The rest's picture: the kind of place's picture (REST_PICTURE_PIXELS square) at twice its
# pixels, over the same picture stretched across the window and darkened by the dusk. The flipbook
# sets its sprite to its pixel size as it turns a frame: the holder carries the scale.
REST_PICTURE_PIXELS = 64
REST_PICTURE_SCALE = 2


def rest_screen(level):
    """The rest: the place's picture (dimmed behind, animated in front), its title, the fire's two
    glows and the stop button, which the screen shows once the rest may end. The screen chooses
    the picture and the title by the place's safe-rest flag; the window leaves the party's bars
    below it clear, so that the health is seen rising. Escape is the screen's own (it ends the rest
    only once the stop button shows)."""
    panel = "rest"
    picture = check_sprite_prefix("restSafe", ("", "0", "1"))
    check_sprite_prefix("restWild", ("", "0", "1"))
    background = level.sprite("Background", picture, (0, -5, 0.05), (260, 220), 141, sprite_ident="rest.background", color=(0.6, 0.6, 0.7, 1))
    overlay = level.sprite("Dusk", "restShade", (0, -5, 0.04), (260, 220), 142, sliced=True, sprite_ident="rest.overlay", color=(1, 1, 1, 0))
    flipbook = level.behaviour("UIFlipbook", "rest.flipbook", namePrefix=picture, framesPerSecond=4)
    side = REST_PICTURE_PIXELS
    front = level.sprite("Picture", picture, (0, 0, 0), (side, side), 143, extra=[flipbook])
    holder = level.node("PictureHolder", [], [front], position=(0, -10, 0.03), scale=(REST_PICTURE_SCALE, REST_PICTURE_SCALE, 1))
    glows = [level.sprite("Glow" + name, "restGlow", position, (size, size), 144, sprite_ident="rest.flicker" + name, color=(1, 1, 1, 0))
             for name, position, size in (("A", (30, -50, 0.02), 120), ("B", (30, -50, 0.01), 70))]
    title = level.label("Title", "", (0, 128, 0), 145, color=INK, label_ident="rest.title")
    stop = level.button("Stop", "restStop", (0, -135, 0), (120, 32), 145, [level.click(panel, "StopResting")], ident="rest.stop",
                        sprite_name="buttonGold")
    screen = level.behaviour("RestScreen", restBackground="rest.background", restFlipbook="rest.flipbook", restTitleLabel="rest.title",
                             restOverlay="rest.overlay", restFlickerA="rest.flickerA", restFlickerB="rest.flickerB", restStopButton="rest.stop")
    frame = level.sprite("Frame", "panel", (0, 0, 0.1), (290, 310), 140, sliced=True, color=(0.85, 0.82, 0.72, 1))
    return level.node("RestScreen", [screen, window(level, close_on_back=False)], [frame, background, overlay, holder] + glows + [title, stop],
                      position=(0, 75, -2), ident=panel, active=False)


def travel_map(level):
    """The travel map: markers and paths copied from the templates into its content between two
    corners, the lit route, the travel button with its price, the traveller."""
    screen_id = "map"
    content = level.node("Content", [], [
        level.node("Markers", [], position=(0, 0, -0.5)),
        # The map draws a path 768 units long for a distance of 1 between places: the corners
        # span that much, and the view scrolls over it.
        level.node("FirstCorner", [], position=(-384, -384, 0), ident="map.firstCorner"),
        level.node("SecondCorner", [], position=(384, 384, 0), ident="map.secondCorner"),
        level.sprite("Position", "mapPosition", (0, 0, -1.5), (10, 10), 74, ident="map.position"),
        level.sprite("Selection", "mapSelection", (0, 0, -1.2), (30, 30), 73, ident="map.selection"),
    ], position=(0, 0, 0), ident="map.content")
    travel = level.button("Travel", "mapTravel", (-60, -190, 0), (110, 36), 76, [level.click(screen_id, "Travel")], ident="map.travel",
                          sprite_name="buttonGold")
    stop = level.button("Stop", "mapStop", (0, -150, 0), (110, 32), 76, [level.click(screen_id, "StopAtNextPlace")], ident="map.stop",
                        active=False)
    close = level.button("Close", "close", (60, -190, 0), (110, 36), 76, [level.click(screen_id, "Close")], ident="map.close")
    title = level.label("Title", "", (0, 172, 0), 76, color=INK, label_ident="map.title")
    description = level.label("Description", "", (0, 148, 0), 76, size=14, color=INK_SOFT, label_ident="map.description")
    frame = level.sprite("Frame", "panel", (0, 0, 0.2), (300, 430), 70, sliced=True, color=(0.75, 0.8, 0.62, 1))
    screen = level.behaviour("TravelMapScreen", markerPrefab="template.marker", titleLabel="map.title", descriptionLabel="map.description",
                             travelButton="map.travel", secondControl="map.close", stopButton="map.stop", mapContent="map.content",
                             firstCorner="map.firstCorner", secondCorner="map.secondCorner", positionMarker="map.position",
                             selectionMarker="map.selection", pathPrefab="template.path", travellerPrefab="template.traveller",
                             encounterPrefab="template.encounterSign", scrollMinimum=[-330, -330, 0], scrollMaximum=[330, 330, 0])
    return level.node("Map", [screen, window(level, close_on_back=False)], [frame, content, title, description, travel, stop, close],
                      position=(0, 30, -2), ident=screen_id, active=False)


def map_templates(level):
    # A marker's icon carries the tap: the map fills in the place's name as its argument.
    marker = level.node("Marker", [], [
        level.sprite("Icon", "plain", (0, 0, 0), (16, 16), 75, extra=[level.collider(), level.behaviour(
            "ParentFinder", methodName="SelectPlace", targetName="Map", useParent=False)]),
        level.sprite("QuestSign", "questSign", (0, 14, -0.1), (8, 8), 76),
    ], ident="template.marker", active=False)
    path = level.sprite("Path", "bar", (0, 0, 0), (24, 24), 71, ident="template.path", active=False)
    path["components"][1]["fields"]["pivot"] = 3
    traveller = level.sprite("Traveller", "traveller0", (0, 0, 0), (12, 12), 77, ident="template.traveller", active=False)
    sign = level.sprite("EncounterSign", "eventOpen", (0, 0, 0), (12, 12), 78, ident="template.encounterSign",
                        active=False)
    return [marker, path, traveller, sign]


def quest_board(level):
    """The quest board: the kinds and targets of the place's quests paged, one start button."""
    board = "questBoard"
    def text(name, position, ident, size=14, line_width=0):
        return level.label(name, "", position, 82, size=size, color=INK, label_ident=ident, line_width=line_width)
    # The kind's target panel (a foe to fight, an item to bring, a place or name to reach) and the
    # quest's mark (the campaign's star, or a plain quest's sign) side by side under the target.
    panels = [level.node(name, [], [level.sprite("Icon", icon, (0, 0, 0), (32, 32), 82)], position=(-30, -25, 0), ident=ident, active=False)
              for name, ident, icon in (("Characters", "board.characters", "itemSword"), ("Items", "board.items", "itemGem"),
                                        ("Others", "board.others", "mapButton"))]
    children = window_frame(level, (280, 300), 80, "boardTitle") + panels + [
        text("Kind", (0, 95, 0), "board.kindTitle", size=16), text("KindText", (0, 68, 0), "board.kindText", line_width=200),
        text("Target", (0, 20, 0), "board.target", size=16),
        level.button("PreviousKind", "previous", (-115, 95, 0), (30, 28), 82, [level.click(board, "PreviousKind")], ident="board.prevKind"),
        level.button("NextKind", "next", (115, 95, 0), (30, 28), 82, [level.click(board, "NextKind")], ident="board.nextKind"),
        level.button("PreviousTarget", "previous", (-115, 20, 0), (30, 28), 82, [level.click(board, "PreviousTarget")],
                     ident="board.prevTarget"),
        level.button("NextTarget", "next", (115, 20, 0), (30, 28), 82, [level.click(board, "NextTarget")], ident="board.nextTarget"),
        level.sprite("CampaignMark", "star", (30, -25, 0), (24, 24), 82, ident="board.campaignMark"),
        level.sprite("PlainMark", "questSign", (30, -25, 0), (24, 24), 82, ident="board.plainMark"),
        level.button("Start", "boardStart", (-60, -110, 0), (100, 34), 82, [level.click(board, "StartQuest")]),
        level.button("Close", "close", (60, -110, 0), (100, 34), 82, [level.click(board, "Close")]),
    ]
    screen = level.behaviour("QuestBoardScreen", kindDescriptionLabel="board.kindText", targetLabel="board.target",
                             previousTargetButton="board.prevTarget", nextTargetButton="board.nextTarget", kindTitleLabel="board.kindTitle",
                             previousKindButton="board.prevKind", nextKindButton="board.nextKind", campaignQuestMarker="board.campaignMark",
                             plainQuestMarker="board.plainMark", characterTargetPanel="board.characters", itemTargetPanel="board.items",
                             otherTargetPanel="board.others")
    return level.node("QuestBoard", [screen, window(level)], children, position=(0, 60, -2), ident=board, active=False)


def encounter(level):
    """The encounter: the place's foes paged by level, added to the fight and the fight started."""
    panel = "encounter"
    def text(name, position, ident, size=14, pivot=None):
        return level.label(name, "", position, 102, size=size, color=INK, label_ident=ident, pivot=pivot)
    start = level.button("Start", "encounterStart", (-60, -110, 0), (100, 34), 102, [level.click(panel, "StartEncounter")])
    start["components"][1]["id"] = level.ident("encounter.start")
    children = window_frame(level, (280, 290), 100, "encounterTitle") + [
        text("Name", (0, 95, 0), "encounter.name", size=16), text("Level", (0, 75, 0), "encounter.level"),
        level.caption("AttackCaption", "captionAttackStat", (-10, 40, 0), 102, pivot=3), text("Attack", (120, 40, 0), "encounter.stat", pivot=5),
        level.caption("HealthCaption", "captionHealth", (-10, 20, 0), 102, pivot=3), text("Health", (120, 20, 0), "encounter.growth", pivot=5),
        *portrait(level, (-70, 25, 0), 102, "encounter.portrait"),
        level.sprite("Elite", "star", (-90, 60, 0), (12, 12), 103, sprite_ident="encounter.elite"),
        level.sprite("Marker", "questBadge", (102, 60, 0), (12, 12), 103, ident="encounter.marker"),
        text("Count", (92, 60, 0), "encounter.count", size=12, pivot=5),
        meter(level, "Predicted", (0, -30, 0), 102, "encounter.predicted", (1, 0.6, 0.2, 1)),
        meter(level, "Current", (0, -45, 0), 103, "encounter.current", (0.8, 0.2, 0.1, 1)),
        level.button("Previous", "previous", (-115, 95, 0), (30, 28), 102, [level.click(panel, "PreviousCandidate")], ident="encounter.previous"),
        level.button("Next", "next", (115, 95, 0), (30, 28), 102, [level.click(panel, "NextCandidate")], ident="encounter.next"),
        level.button("Add", "encounterAdd", (0, -75, 0), (120, 32), 102, [level.click(panel, "AddCandidate")]),
        start,
        level.button("Cancel", "close", (60, -110, 0), (100, 34), 102, [level.click(panel, "CancelIfAllowed")]),
    ]
    screen = level.behaviour("EncounterScreen", nameLabel="encounter.name", levelLabel="encounter.level", eliteMarker="encounter.elite",
                             statRangeLabel="encounter.stat", growthLabel="encounter.growth", portrait="encounter.portrait",
                             predictedBar="encounter.predicted", currentBar="encounter.current", startButton="encounter.start",
                             encounterMarker="encounter.marker", previousButton="encounter.previous", nextButton="encounter.next",
                             countLabel="encounter.count")
    return level.node("Encounter", [screen, window(level, close_on_back=False)], children, position=(0, 60, -2), ident=panel, active=False)


def meter(level, name, position, depth, ident, color, width=200):
    """A progress bar: a dim track and its fill, which the slider stretches."""
    fill = level.sprite("Fill", "bar", (-width / 2, 0, -0.01), (width, 10), depth + 1, color=color, ident=ident + ".fill")
    fill["components"][1]["fields"]["pivot"] = 3
    slider = level.behaviour("UIProgressSlider", ident, barForeground=ident + ".fill.transform", barFullSize=[width, 10])
    track = level.sprite("Track", "bar", (0, 0, 0), (width, 10), depth, color=(0.2, 0.2, 0.2, 0.6))
    return level.node(name, [slider], [track, fill], position=position)


def portrait(level, position, depth, ident, badge_ident=None):
    """A figure's portrait, which the screens snap and show at three times its art's pixels (63
    high), and the class badge they put over it: widgets of the characters' atlas."""
    side = character_units(64)
    widgets = [level.sprite("Portrait", "ada", position, (side, side), depth, sprite_ident=ident, atlas=CHARACTER_ATLAS)]
    if badge_ident:
        badge_side = character_units(16)
        widgets.append(level.sprite("Badge", "fighter_badge", (position[0] + 8, position[1] - 5, position[2] - 0.01), (badge_side, badge_side),
                                    depth + 1, sprite_ident=badge_ident, atlas=CHARACTER_ATLAS))
    return widgets


# The foes' row: where the front row's foes are centred (the interface's units above the screen's
# middle) and how much higher the back row of the zig-zag stands.
FOE_CENTRE = 74
FOE_BACK_ROW_RISE = 16


def battle(level):
    """The fight's panels: the foe row (each slot's tap area enabled while a foe stands in it),
    the command panel over the acting hero, the pick prompt, the skill and item lists and the
    results."""
    # The fight puts a foe beside its slot's marker, under the marker's parent, at three times its
    # art's third-of-a-unit pixels: as tall as a hero (63). A foe stands 96 below its marker, its
    # picture's centre 24 above that: 72 below the marker.
    taps = []
    for n in range(7):
        # The row 6 4 2 0 1 3 5 from left to right, zig-zag: the slots 1, 2, 5 and 6 stand a little
        # further back (higher), so that neighbours 45 apart keep their bodies apart.
        x = {6: -135, 4: -90, 2: -45, 0: 0, 1: 45, 3: 90, 5: 135}[n]
        centre = FOE_CENTRE + (FOE_BACK_ROW_RISE if n in (1, 2, 5, 6) else 0)
        tap = level.behaviour("OpponentSlotTap", "foe.tap%d" % n, slot=n, m_Enabled=False)
        # The tap area covers the foe (44 x 56 around its picture), not its marker.
        taps.append(level.node("FoeSlot%d" % n, [level.collider((44, 56), (0, -72)), tap], position=(x, centre + 72, -0.5)))
    # The fight controller shows the row while a fight runs; hidden, its tap areas catch no rays.
    row = level.node("Battle", [], taps, active=False)
    combat = "combat"
    commands = [("Attack", "commandAttack", "ChooseAttack"), ("Skill", "commandSkill", "ChooseSkill"), ("Item", "commandItem", "ChooseItem"),
                ("Hide", "commandHide", "ChooseHide"), ("Flee", "commandFlee", "AskFlee")]
    buttons = []
    for i, (name, key, method) in enumerate(commands):
        button = level.button(name, key, (-128 + 64 * i, 0, 0), (60, 34), 112, [level.click(combat, method)])
        if name in ("Skill", "Item"):
            button["components"][1]["id"] = level.ident("combat." + name.lower())
        buttons.append(button)
    pointer = level.sprite("Pointer", "cursor", (0, -40, 0), (12, 12), 113, ident="combat.pointer")
    action = level.node("ActionMenu", [level.behaviour("CombatScreen", pointer="combat.pointer.transform", skillCommand="combat.skill",
                                                       itemCommand="combat.item")],
                        [level.sprite("Backdrop", "panel", (0, 0, 0.1), (320, 46), 110, sliced=True, color=(0.3, 0.3, 0.38, 0.9))] +
                        buttons + [pointer], position=(0, -110, -3), ident=combat, active=False)
    prompt_title = level.label("Title", "", (0, 8, 0), 116, color=(1, 1, 1, 1), label_ident="prompt.title")
    prompt_body = level.label("Body", "", (0, -10, 0), 116, size=12, color=(0.9, 0.9, 0.9, 1), label_ident="prompt.body")
    prompt = level.node("PromptMenu", [level.behaviour("TargetPrompt", titleLabel="prompt.title", bodyLabel="prompt.body")],
                        [level.sprite("Backdrop", "panel", (0, 0, 0.1), (260, 46), 115, sliced=True, color=(0.3, 0.3, 0.38, 0.9)),
                         prompt_title, prompt_body], position=(0, -110, -3), active=False)
    # The lists place their entries in their own units, the lowest at -180 (items) or -185
    # (skills), one 59 or 67 higher each, seven before they scroll: a list stands at LIST_SCALE so
    # that seven fit above the party. Its "Body" (frame, entries, close) goes once an item is
    # chosen, while the member to use it on is picked.
    lists = []
    for name, cls, ident, first, step in (("SkillMenu", "SkillListScreen", "skills", -185, 67), ("ItemMenu", "ListScreen224", "items", -180, 59)):
        u = 1.0 / LIST_SCALE
        top, bottom = first + 6 * step + 40, first - 40
        container = level.node("Entries", [], ident=ident + ".entries")
        close = level.button("Close", "close", (0, bottom - 30, 0), (100 * u, 30 * u), 122, [level.click(ident, "Close")])
        close["children"][0]["components"][0]["fields"]["m_LocalScale"] = [16.0 * u / (100 * u), 16.0 * u / (30 * u), 1]
        frame = level.sprite("Backdrop", "panel", (0, (top + bottom - 60) / 2.0, 0.1), (260 * u, top - bottom + 60), 120, sliced=True,
                             color=(0.85, 0.82, 0.72, 1))
        body = level.node("Body", [], [frame, container, close])
        lists.append(level.node(name, [level.behaviour(cls, entryPrefab="template.%sEntry" % ident, entryContainer=ident + ".entries")],
                                [body], position=(0, 30, -3), scale=(LIST_SCALE, LIST_SCALE, 1), ident=ident, active=False))
    results = "results"
    def text(name, position, ident, size=14):
        return level.label(name, "", position, 132, size=size, color=INK, label_ident=ident)
    # The screen sets its background's scale to 250 x 70 and zooms it slowly (to 300 x 84): that is
    # the banner behind the title, over a fixed frame that holds the lines.
    window = level.node("ResultsWindow", [level.collider((300, 230)), level.behaviour(
        "ItemPreviewScreen", resultsBackground="results.backdrop", resultLineA="results.a", resultLineB="results.b", amountLabel="results.amount",
        bonusLabel="results.bonus", itemIcon="results.icon", itemCountLabel="results.count", itemDescriptionLabel="results.description")], [
        level.sprite("Frame", "panel", (0, -10, 0.2), (300, 230), 130, sliced=True, color=(0.9, 0.88, 0.8, 1)),
        level.sprite("Backdrop", "buttonGold", (0, 80, 0.1), (250, 70), 131, sliced=True, ident="results.backdrop"),
        level.label("Title", "", (0, 80, 0), 132, size=20, key="resultsTitle", color=(0.3, 0.15, 0, 1)),
        text("Experience", (-65, 22, 0), "results.a"), text("Bonus", (65, 22, 0), "results.b"), text("Money", (-65, -22, 0), "results.amount"),
        text("MoneyBonus", (65, -22, 0), "results.bonus"),
        level.sprite("Icon", "plain", (-100, -75, 0), (16, 16), 132, sprite_ident="results.icon"),
        text("Item", (15, -62, 0), "results.count"),
        level.label("ItemText", "", (15, -95, 0), 132, size=12, color=INK_SOFT, label_ident="results.description", line_width=220),
    ], position=(0, 40, -4), ident=results, active=False)
    return [row, action, prompt] + lists + [window, game_over(level), flee_roll(level)]


def flee_roll(level):
    """The roll of a flight over the foes: the die rolls, shows its number, counts the party's
    bonus onto it and marks a failure against the target beside it; then it goes by itself."""
    ident = "fleeRoll"
    roll = level.behaviour("UIFlipbook", namePrefix=check_sprite_prefix("dieRoll", ("0", "3")), framesPerSecond=12, m_Enabled=False)
    die = level.sprite("Die", check_sprite_prefix("die"), (0, 0, 0), (32, 32), 182, sprite_ident=ident + ".dieSprite", extra=[roll])
    number = level.label("Number", "", (0, 0, -0.1), 184, size=20, color=(0.1, 0.1, 0.12, 1), label_ident=ident + ".number")
    body = level.node("Body", [], [die, number], scale=(2, 2, 1), ident=ident + ".body")
    fail = level.sprite("Fail", check_sprite_prefix("dieFail"), (0, 0, -0.2), (32, 32), 185, ident=ident + ".fail", active=False)
    fail["components"][0]["fields"]["m_LocalScale"] = [64, 64, 1]
    target = level.label("Target", "", (70, 10, 0), 184, size=20, color=INK, label_ident=ident + ".target")
    bonus = level.label("Bonus", "", (-72, 10, 0), 184, size=14, color=INK_SOFT, label_ident=ident + ".bonus")
    panel = level.behaviour("DiceRollPanel", dieLabel=ident + ".number", targetLabel=ident + ".target", dieSprite=ident + ".dieSprite",
                            failMarker=ident + ".fail", dieBody=ident + ".body", bonusLabel=ident + ".bonus")
    frame = level.sprite("Backdrop", "panel", (0, 0, 0.1), (250, 90), 180, sliced=True)
    return level.node("TitleBanner", [panel], [frame, body, fail, target, bonus], position=(0, 150, -4), ident=ident, active=False)


def game_over(level):
    """The window of a lost fight (the fight waits until it closes; a tap on a fallen member opens
    it too when no revive can be paid): the retreat, after its question, stands everyone up with 1
    health and no experience; closing it leaves the fallen to be revived one by one, for money."""
    panel = "gameOver"
    caption = level.label("Label", "", (0, 0, -0.1), 144, size=20, key="gameOverTitle", color=(0.3, 0.15, 0, 1))
    caption["components"][0]["fields"]["m_LocalScale"] = [20 / 270.0, 20 / 70.0, 1]
    # The banner swells slowly from 270 x 70 over the frame's top.
    banner = level.sprite("Banner", "buttonGold", (0, 105, -0.05), (270, 70), 143, sliced=True, ident="gameOver.banner", children=[caption])
    children = window_frame(level, (280, 230), 140) + [
        banner,
        level.label("Text", "", (0, 10, 0), 142, size=14, key="gameOverText", color=INK_SOFT, line_width=250),
        level.button("Retreat", "gameOverRetreat", (-65, -70, 0), (110, 34), 142, [level.click(panel, "AskRetreat")]),
        level.button("Close", "close", (65, -70, 0), (110, 34), 142, [level.click(panel, "Close")]),
    ]
    return level.node("GameOver", [level.behaviour("TweenScreen209", banner="gameOver.banner"), level.behaviour("Window")], children,
                      position=(0, 40, -4), ident=panel, active=False)


def party_bars(level):
    """The party's and the foes' bars (the HUD): per party slot its level, frame, health and energy
    bars, down and unviewed marks, and an experience bar; per foe slot its frame and two bars."""
    def small_bar(name, position, ident, color, unit=1.0):
        # A 40 x 4 bar in its parent's units, which are `unit` pixels each.
        w, h = 40 / unit, 4 / unit
        fill = level.sprite("Fill", "bar", (-w / 2, 0, -0.01), (w, h), 16, color=color, ident=ident + ".fill")
        fill["components"][1]["fields"]["pivot"] = 3
        return level.node(name, [level.behaviour("UIProgressSlider", barForeground=ident + ".fill.transform", barFullSize=[w, h])],
                          [level.sprite("Track", "bar", (0, 0, 0), (w, h), 15, color=(0.1, 0.1, 0.1, 0.7)), fill], position=position)
    roots, experience, foes = [], [], []
    children = []
    for n in range(5):
        x = (n - 2) * 60
        ident = "bars.party%d" % n
        # The slot's root is its level label, 16 pixels high (the font's own size, which stays
        # legible on a small screen): its parts are laid out in sixteenths.
        u = 16.0
        slot = level.node("Party%d" % n, [level.behaviour("UILabel", font="font", text="", depth=17, color=[1, 1, 1, 1])], [
            level.sprite("Frame", "plain", (0, 0, 0.05), (1 / u, 1 / u), 14, color=(1, 1, 1, 0)),
            # Under the member's feet (its art's drawn pixels span -228 to -175), inside its slot and
            # above its experience bar, where they read as the member's and cover none of the art.
            small_bar("HealthBar", (20 / u, -92 / u, 0), ident + ".health", (0.85, 0.2, 0.15, 1), u),
            small_bar("EnergyBar", (20 / u, -97 / u, 0), ident + ".energy", (0.2, 0.45, 0.9, 1), u),
            # Where the fallen member stood (its picture is hidden, centred at -201): the spot a tap revives.
            level.sprite("DownMarker", "downMarker", (20 / u, -59 / u, 0), (24 / u, 24 / u), 18),
            # Left of the level's text ("Lv 2", about 26 wide about the root), clear of its letters.
            level.sprite("UnviewedMarker", "unviewedMarker", (-19 / u, 0, 0), (6 / u, 6 / u), 18),
        ], position=(x - 20, -142, -0.3), scale=(u, u, 1), ident=ident)
        roots.append(ident)
        children.append(slot)
        exp_ident = "bars.exp%d" % n
        exp_fill = level.sprite("Fill", "bar", (-20, 0, -0.01), (40, 3), 16, color=(0.9, 0.8, 0.2, 1), ident=exp_ident + ".fill")
        exp_fill["components"][1]["fields"]["pivot"] = 3
        children.append(level.node("Experience%d" % n, [level.behaviour("UIProgressSlider", barForeground=exp_ident + ".fill.transform",
                                                                        barFullSize=[40, 3])],
                                   [level.sprite("Track", "bar", (0, 0, 0), (40, 3), 15, color=(0.1, 0.1, 0.1, 0.7)), exp_fill],
                                   position=(x, -254, -0.3), ident=exp_ident))
        experience.append(exp_ident)
    for n in range(8):
        x = {6: -135, 4: -90, 2: -45, 0: 0, 1: 45, 3: 90, 5: 135, 7: 0}[n]
        ident = "bars.foe%d" % n
        foes.append(ident)
        # A foe slot's root is its frame, 40 x 2: its bars are laid out in its own units.
        children.append(level.sprite("Foe%d" % n, "plain", (x, 160 if n < 7 else 170, -0.3), (40, 2), 14, color=(1, 1, 1, 0.2), children=[
            small_bar("HealthBar", (0, 0, -0.01), ident + ".health", (0.85, 0.2, 0.15, 1)),
            small_bar("SecondBar", (0, -5, -0.01), ident + ".second", (0.6, 0.6, 0.6, 1)),
        ], ident=ident))
        for child in children[-1]["children"]:
            child["components"][0]["fields"]["m_LocalScale"] = [1 / 40.0, 1 / 2.0, 1]
    screen = level.behaviour("CharacterBarsScreen", partySlotRoots=roots, expContainers=experience, foeSlots=foes)
    return level.node("PartyBars", [screen], children)


def quest_log(level):
    """The quest log: the active quest's title and state, and its buttons."""
    log = "questLog"
    def button(name, key, x, y, method, ident):
        return level.button(name, key, (x, y, 0), (96, 32), 142, [level.click(log, method)], ident=ident, active=False)
    children = window_frame(level, (280, 220), 140, color=(0.9, 0.88, 0.8, 1)) + [
        level.label("Title", "", (0, 85, 0), 142, color=INK, label_ident="log.title"),
        level.label("Status", "", (0, 40, 0), 142, size=14, color=INK_SOFT, label_ident="log.status", line_width=240),
        button("Abandon", "logAbandon", -65, -18, "Abandon", "log.buttonA"),
        button("Restart", "logRestart", 65, -18, "Restart", "log.buttonB"),
        button("Travel", "logTravel", -65, -54, "GoToQuestPlace", "log.travel"),
        button("Party", "logParty", 65, -54, "OpenSecondPanel", "log.buttonE"),
        level.button("Close", "close", (0, -88, 0), (96, 28), 142, [level.click(log, "Close")]),
    ]
    screen = level.behaviour("QuestLogScreen", statusLabel="log.status", titleLabel="log.title", buttonA="log.buttonA", buttonB="log.buttonB",
                             travelButton="log.travel", buttonE="log.buttonE")
    no_quest = level.node("NoQuestWindow", [window(level)], window_frame(level, (240, 120), 140, color=(0.9, 0.88, 0.8, 1)) + [
        level.label("Text", "", (0, 20, 0), 142, size=14, key="noQuest", color=INK),
        level.button("Close", "close", (0, -30, 0), (96, 28), 142, [level.switch(hidden=["noQuestWindow"])]),
    ], position=(0, 60, -2), ident="noQuestWindow", active=False)
    return [level.node("QuestWindow", [screen, window(level)], children, position=(0, 60, -2), ident=log, active=False), no_quest]


def reward_panel(level):
    """The reward: its lines revealed in turn; a tap after 2.35 s dismisses it and pays."""
    panel = "rewardPanel"
    def text(name, position, ident, size=14):
        return level.label(name, "", position, 152, size=size, color=INK, label_ident=ident)
    # The title is a 270 x 70 banner (the screen sets that scale and grows it), its text a child.
    caption = level.label("Label", "", (0, 0, -0.1), 154, size=20, key="rewardTitle", color=(0.3, 0.15, 0, 1))
    caption["components"][0]["fields"]["m_LocalScale"] = [20 / 270.0, 20 / 70.0, 1]
    title = level.sprite("Title", "buttonGold", (0, 80, 0), (270, 70), 153, sliced=True, ident="reward.title", children=[caption])
    children = [level.sprite("Backdrop", "panel", (0, 0, 0.1), (280, 220), 150, sliced=True, color=(0.95, 0.9, 0.7, 1)), title,
                text("Experience", (0, 28, 0), "reward.experience"), text("RewardText", (0, 8, 0), "reward.text"),
                text("Money", (0, -12, 0), "reward.money"),
                level.sprite("Icon", "plain", (-100, -55, 0), (16, 16), 152, sprite_ident="reward.icon"),
                text("ItemName", (10, -45, 0), "reward.itemName"),
                level.label("ItemText", "", (10, -72, 0), 152, size=12, color=INK_SOFT, label_ident="reward.itemText", line_width=200)]
    screen = level.behaviour("RewardScreen", title="reward.title", experienceLine="reward.experience", rewardTextLine="reward.text",
                             moneyLine="reward.money", itemIcon="reward.icon", itemNameLine="reward.itemName",
                             itemDescriptionLine="reward.itemText")
    return level.node("RewardPanel", [screen, level.collider((280, 220)), level.click(panel, "Dismiss")], children, position=(0, 60, -5),
                      ident=panel, active=False)


def campaign_end(level):
    """The campaign's end: the completion panel (a banner, the steps taken, a closing line; a tap
    after its minimum time confirms) and the notices' follow-up, which brings the panel up once the
    final quest's reward is paid and, once it is confirmed, opens the ending."""
    panel = "campaignEnd"
    # The banner is 270 x 60 (the screen sets that scale and grows it), its text a child.
    caption = level.label("Label", "", (0, 0, -0.1), 194, size=20, key="campaignEndTitle", table="Screens", color=(0.3, 0.15, 0, 1))
    caption["components"][0]["fields"]["m_LocalScale"] = [20 / 270.0, 20 / 60.0, 1]
    banner = level.sprite("Banner", "buttonGold", (0, 70, 0), (270, 60), 193, sliced=True, ident="campaignEnd.banner", children=[caption])
    steps = level.label("Steps", "", (0, 5, 0), 192, size=16, color=INK, label_ident="campaignEnd.steps")
    closing = level.label("Closing", "", (0, -35, 0), 192, size=14, color=INK_SOFT, key="campaignEndText", table="Screens",
                          label_ident="campaignEnd.closing", line_width=240)
    backdrop = level.sprite("Backdrop", "panel", (0, 0, 0.1), (290, 220), 190, sliced=True, color=(0.95, 0.9, 0.7, 1))
    screen = level.behaviour("ProgressScreen", "campaignEnd.screen", banner="campaignEnd.banner", counterLabel="campaignEnd.steps",
                             secondLabel="campaignEnd.closing")
    completion = level.node("CampaignEndPanel", [screen, level.behaviour("Window"), level.collider((290, 220)), level.click(panel, "Confirm")],
                            [backdrop, banner, steps, closing], position=(0, 60, -6), ident=panel, active=False)
    follow_up = level.node("NoticeFollowUp", [level.behaviour("CampaignEndFollowUp", completionPanel="campaignEnd.screen", rewardPanel="rewardPanel")],
                           active=False)
    return [completion, follow_up]


def slot_panel(level):
    """The character panel: the member looked at, its two pages (the inventory, the sheet) behind
    tabs, stepping through the party, and going back."""
    panel = "slotPanel"
    inventory = inventory_page(level)
    sheet = sheet_page(level)
    tabs = [
        level.button("InventoryTab", "tabInventory", (-100, 230, 0), (90, 30), 162, [level.entry("SelectSlot", 0)], ident="slot.firstTab"),
        level.button("SheetTab", "tabSheet", (0, 230, 0), (90, 30), 162, [level.entry("SelectSlot", 1)]),
        level.button("Close", "close", (100, 230, 0), (90, 30), 162, [level.switch(hidden=[panel])]),
        level.button("Previous", "previous", (-140, 190, 0), (30, 28), 162, [level.click(panel, "PreviousMember")]),
        level.button("Next", "next", (140, 190, 0), (30, 28), 162, [level.click(panel, "NextMember")]),
    ]
    backdrop = level.sprite("Backdrop", "panel", (0, 20, 0.2), (310, 460), 160, sliced=True, color=(0.85, 0.82, 0.72, 1),
                            ident="slot.backdrop")
    screen = level.behaviour("SlotPanel", subPanels=["inventory", "sheet"], backdrop="slot.backdrop", firstTab="slot.firstTab")
    # The inventory places itself 268 units deep when the panel is open: its holder flattens that
    # depth, which would otherwise put its widgets far behind the rest of the interface.
    holder = level.node("InventoryHolder", [], [inventory], scale=(1, 1, 0.001))
    # The panel stands below the HUD's top bar, which it would otherwise half cover.
    return level.node("SlotPanel", [screen, window(level)], [backdrop] + tabs + [holder, sheet], position=(0, -5, -2),
                      ident=panel, active=False)


def inventory_page(level):
    """The inventory: twenty slots in a grid of five, the member's four equipment slots, details
    and the sell button; the drag handler on each slot taps, double-taps and drags."""
    # The drag handler's object is the slot's item, at rest at (0, 0, -1) in its holder, which
    # stands at the slot's place: a drag moves the item and its release puts it back there.
    def slot(name, index, position):
        item = level.node("Item", [level.collider((46, 46)), level.behaviour("ItemDragHandler", owner="inventory.screen", slotIndex=index)], [
            level.sprite("Frame", "slotFrame", (0, 0, 0.05), (46, 46), 166, sliced=True),
            level.sprite("Icon", "plain", (0, 0, 0), (16, 16), 167),
            level.label("Count", "", (14, -14, -0.05), 168, size=12, color=(1, 1, 1, 1)),
        ], position=(0, 0, -1), ident="inventory.slot%d" % index)
        return level.node(name, [], [item], position=position)
    grid = [slot("Slot%d" % i, i, (-112 + 56 * (i % 5), 60 - 52 * (i // 5), 0)) for i in range(20)]
    equipment = [slot("Equipment%d" % k, 20 + k, (-84 + 56 * k, 130, 0)) for k in range(4)]
    area = level.node("EquipmentArea", [], equipment, ident="inventory.equipment")
    detail = level.label("Detail", "", (0, -170, 0), 168, size=12, color=INK, label_ident="inventory.detail", line_width=280)
    member = level.label("Member", "", (0, 190, 0), 168, size=16, color=INK, label_ident="inventory.member")
    member["components"].append(level.behaviour("SlotPanelMemberName", label="inventory.member"))
    # The sell button: an item dropped on it is offered for sale (or, where nobody buys, to throw
    # away), and a tap says which. The drag handler finds it by its name; with no slot of its own
    # (index -1) it holds no item and is never dragged. Like a slot's item it rests at (0, 0, -1)
    # in a holder, where the handler puts it back after a drop. Its tap area is a slot's size.
    sell = level.node("Sell", [], [level.sprite("SellTarget", "plain", (0, 0, -1), (16, 16), 167, sprite_ident="inventory.sellIcon", extra=[
        level.collider((2.5, 2.5)), level.behaviour("ItemDragHandler", owner="inventory.screen", slotIndex=-1),
        level.click("inventory", "ShowSellInfo")])], position=(120, -200, 0))
    screen = level.behaviour("InventoryScreen", "inventory.screen", equipmentSlots=["inventory.slot%d" % (20 + k) for k in range(4)],
                             inventorySlots=["inventory.slot%d" % i for i in range(20)], detailLabel="inventory.detail",
                             equipmentArea="inventory.equipment", sellButtonIcon="inventory.sellIcon")
    return level.node("Inventory", [screen], grid + [area, detail, sell, member], ident="inventory", active=False)


def sheet_page(level):
    """The character sheet: name, level, the bars and numbers, the skills with their details."""
    def text(name, position, ident, size=14):
        return level.label(name, "", position, 172, size=size, color=INK, label_ident=ident)
    icons = [level.sprite("Skill%d" % i, "plain", (-100 + 50 * i, -102, 0), (16, 16), 172, ident="sheet.skill%d" % i, active=False,
                          extra=[level.collider(), level.entry("SelectSkill", i)]) for i in range(5)]
    children = [
        text("Name", (0, 150, 0), "sheet.name", size=16), text("Level", (0, 130, 0), "sheet.level"),
        *portrait(level, (-100, 85, 0), 172, "sheet.portrait", "sheet.badge"),
        meter(level, "Experience", (45, 100, 0), 172, "sheet.experience", (0.9, 0.8, 0.2, 1), width=150),
        meter(level, "Health", (45, 80, 0), 172, "sheet.health", (0.85, 0.2, 0.15, 1), width=150),
        meter(level, "Energy", (45, 60, 0), 172, "sheet.energy", (0.2, 0.45, 0.9, 1), width=150),
        text("Points", (0, -50, 0), "sheet.points"),
        level.sprite("PointsBadge", "levelUp", (60, -50, 0), (12, 12), 173, ident="sheet.pointsBadge"),
        level.button("Upgrade", "sheetUpgrade", (0, -70, 0), (100, 24), 172, [level.click("sheet", "UpgradeSkill")], ident="sheet.upgrade"),
        level.sprite("Selection", "panel", (-100, -102, 0.05), (36, 36), 171, sliced=True, ident="sheet.selection"),
        text("SkillName", (0, -130, 0), "sheet.skillName"), text("SkillPower", (0, -146, 0), "sheet.skillPower"),
        level.label("SkillText", "", (0, -164, 0), 172, size=12, color=INK_SOFT, label_ident="sheet.skillText", line_width=280),
    ] + icons
    # The numbers in three columns, each under its caption.
    for n, (key, name, ident) in enumerate((("captionAttack", "Damage", "sheet.damage"), ("captionHealth", "HealthValue", "sheet.healthValue"),
                                            ("captionEnergy", "EnergyValue", "sheet.energyValue"), ("captionThreat", "Threat", "sheet.threat"),
                                            ("captionSpeed", "Speed", "sheet.speed"), ("captionCritical", "Critical", "sheet.crit"))):
        x, y = -100 + 100 * (n % 3), 25 - 36 * (n // 3)
        children += [level.caption(name + "Caption", key, (x, y, 0), 172), text(name, (x, y - 14, 0), ident)]
    screen = level.behaviour("CharacterSheetScreen", nameLabel="sheet.name", levelLabel="sheet.level", experienceBar="sheet.experience",
                             healthBar="sheet.health", energyBar="sheet.energy", damageLabel="sheet.damage", healthLabel="sheet.healthValue",
                             energyLabel="sheet.energyValue", threatLabel="sheet.threat", speedLabel="sheet.speed", critLabel="sheet.crit",
                             skillPointsLabel="sheet.points", skillPointsBadge="sheet.pointsBadge", upgradeButton="sheet.upgrade",
                             skillNameLabel="sheet.skillName", skillPowerLabel="sheet.skillPower", skillDescriptionLabel="sheet.skillText",
                             skillIcons=["sheet.skill%d" % i for i in range(5)], selectionMarker="sheet.selection.transform",
                             portrait="sheet.portrait", classBadge="sheet.badge")
    return level.node("CharacterDisplay", [screen], children, ident="sheet", active=False)


# The scale of the item and skill lists, whose entries stand 59 and 67 of their units apart.
LIST_SCALE = 0.6


def list_entry_templates(level):
    """An entry of the lists, in the lists' units: 220 x 34 on the screen, its name in the
    interface's 14-point size; the icon, which the list sets at its sprite's pixel size, left."""
    u = 1.0 / LIST_SCALE
    entries = []
    for ident, target, method in (("skills", "SkillMenu", "PickSkill"), ("items", "ItemMenu", "ShowItemPopup")):
        label = level.label("Label", "", (-70 * u, 0, -0.1), 123, size=14 * u, color=INK, pivot=3)
        entries.append(level.node(ident.capitalize() + "Entry", [level.collider((220 * u, 34 * u)), level.behaviour(
            "ParentFinder", methodName=method, targetName=target, useParent=False)], [
            level.sprite("Frame", "panel", (0, 0, 0), (220 * u, 34 * u), 121, sliced=True),
            level.sprite("Icon", "plain", (-90 * u, 0, -0.05), (16, 16), 122), label], ident="template.%sEntry" % ident, active=False))
    return entries


# The place pictures the backdrop switcher shows, in an atlas of their own without a mip chain:
# drawn at three times their pixels they are magnified on every screen, and TextureScreen204 keeps
# them point-sampled where the interface's atlas is sampled from its mip chain for its small texts.
PICTURE_ATLAS = "pictureAtlas"
BACKDROP_PICTURES = ("menu", "village", "forest")


def picture_atlas_sprites():
    """The main atlas's entries of the backdrop pictures (the placeholder's plain sprite without
    the game's art)."""
    entries = ART_SPRITES["sprites"] if ART_SPRITES is not None else [
        {"file": path, "name": name} for path, name, _ in PLACEHOLDER_SPRITES]
    wanted = {sprite_name(picture) for picture in BACKDROP_PICTURES}
    named = lambda e: e.get("name", os.path.splitext(os.path.basename(e["file"]))[0])
    return [e for e in entries if named(e) in wanted]


def place_view(level):
    """The place's picture behind everything: the switcher swaps the holder's backdrop when the
    place changes, under a cover of tiles. The holder is a panel of its own: the backdrops are
    resources, whose widgets batch apart from the level's; in the root's panel they would share
    a batch with every other resource widget (a floating text well in front), and that batch, sorted
    by its middle, would then draw the picture over the interface."""
    pictures = level.behaviour("UISpriteSheet")
    pictures["atlas"] = {"shader": "#shader:Toolkit/Colored", "sprites": picture_atlas_sprites()}
    holder = level.node("BackdropHolder", [level.behaviour("UIWidgetPanel")], [
        level.node("Backdrop", [], [level.sprite("Sprite", check_sprite_prefix("menu"), (0, 0, 0), (16, 16), 1, atlas=PICTURE_ATLAS)],
                   position=(0, -35, 10)),
    ])
    tile = level.sprite("Tile", "plain", (0, 0, 0), (1, 1), 90, color=(0.05, 0.05, 0.07, 1), ident="template.backdropTile", active=False)
    switcher = level.behaviour("TextureScreen204", tilePrefab="template.backdropTile", interfaceAtlas="atlas")
    return [level.node("PictureAtlas", [pictures], ident=PICTURE_ATLAS), holder, level.node("PlaceView", [switcher]), tile]


def interface(level):
    root = level.node("UI Root", [
        level.behaviour("UIScreenRoot", automaticHeight=False, manualHeight=SCREEN_HEIGHT),
        level.behaviour("UIWidgetPanel"),
        level.behaviour("SceneObjectRegistry"),
    ], scale=(2.0 / SCREEN_HEIGHT,) * 3, children=place_view(level) + [
        hud(level),
        game_menu(level),
        roster(level),
        recruit(level),
        place_panel(level),
        rest_screen(level),
        shop_screen(level),
        travel_map(level),
        quest_board(level),
        encounter(level),
        party_bars(level),
        # Where a flight's die rolls: 70 above the anchor, the screen's middle.
        level.node("DiceHolder", [], [level.node("Anchor", [], position=(0, 0, -3))]),
    ] + battle(level) + quest_log(level) + [
        reward_panel(level),
    ] + campaign_end(level) + [
        slot_panel(level),
        settings_panel(level),
        main_menu(level),
        achievements_window(level),
        slot_screen(level, "New Game Slots", "slots.new", True),
        slot_screen(level, "Save Slots", "slots.load", False),
    ])
    check_windows_under_popups(root)
    return root


def deepest_widget(node):
    depths = [c["fields"]["depth"] for c in node.get("components", []) if isinstance(c.get("fields", {}).get("depth"), (int, float))]
    return max(depths + [deepest_widget(child) for child in node.get("children", [])] + [-1])


def check_windows_under_popups(root):
    """The popups draw over whichever window opened them: every window stays below their depth."""
    for window_node in root["children"]:
        if deepest_widget(window_node) >= POPUP_DEPTH:
            sys.exit("make_game.py: %s reaches depth %d, the popups' (%d)" % (window_node["name"], deepest_widget(window_node), POPUP_DEPTH))


def game_level():
    level = Level("Game")
    # The milestone observer watches the registry's windows and the root's panels (it only reads).
    observer = level.node("Milestones", [level.behaviour("MilestoneObserver")])
    objects = [camera(level)] + atlas(level) + services(level) + [content(level), templates(level), interface(level), observer]
    # The scripts of the resources that the game level's objects draw on.
    for name in ("FadeAndDestroy", "MarkerBehaviour", "TimedRemoval", "UIColorTween", "UIScaleTween", "UIFlipbook"):
        level.script(name)
    return {"name": "Game", "gameObjects": objects, "assets": level.script.assets()}


def plain_root(level, children):
    return level.node("UI Root", [
        level.behaviour("UIScreenRoot", automaticHeight=False, manualHeight=SCREEN_HEIGHT),
        level.behaviour("UIWidgetPanel"),
        level.behaviour("SceneObjectRegistry"),
    ], scale=(2.0 / SCREEN_HEIGHT,) * 3, children=children)


def intro_level():
    """The intro: two logos over a fade from black, then the title level."""
    level = Level("Intro")
    def logo(name, ident, y, sprite):
        grow = level.behaviour("UIScaleTween", fromScale=[100, 100, 1], toScale=[130, 130, 1], tweenDuration=0.6, m_Enabled=False)
        return level.sprite(name, sprite, (0, y, 0), (100, 100), 5, ident=ident, extra=[grow])
    root = plain_root(level, [logo("LogoA", "intro.logoA", 40, "logoGame"), logo("LogoB", "intro.logoB", 40, "logoEngine")])
    intro = level.node("Intro", [level.behaviour("IntroSequence", logoA="intro.logoA", logoB="intro.logoB"), audio_source("intro")])
    objects = [camera(level)] + atlas(level) + [root, intro]
    return level.labelled({"name": "Intro", "gameObjects": objects, "assets": level.script.assets()}, "intro/")


def account_level():
    """The title level: the account form, which plays without an account and opens the game."""
    level = Level("Account")
    form = level.node("AccountForm", [level.behaviour("AccountFormScreen")])
    objects = [camera(level), form]
    return level.labelled({"name": "Account", "gameObjects": objects, "assets": level.script.assets()}, "account/")


def ending_level():
    """The ending: every character look parades across the screen, a widget cycles its colours,
    then the first level opens again. The registry here lists the game's characters."""
    level = Level("Ending")
    registry = level.node("Registry", [level.behaviour("ContentRegistry", heroPrefabs=["hero.Ada", "hero.Brom"],
                                                       classes=["class.Warrior", "class.Mage"], characterTemplates=["hero.Ada", "hero.Brom", "foe.Wolf", "foe.DireWolf"],
                                                       itemTemplates=[i[0] for i in ITEM_IDS])])
    # The figure the parade copies, one per look: its sprite walks (the screen names its frames).
    # It waits active right of the screen; the copies keep it active. The parade moves in world
    # units (a figure 1.2 from the next, 341 interface units); its figures, their art's pixels
    # three times over, stand 63 high.
    walk = level.behaviour("UIFlipbook", namePrefix=check_sprite_prefix("ada_walk", ("0", "1"), CHARACTER_ATLAS), framesPerSecond=4)
    side = character_units(64)
    figure_prefab = level.node("Figure", [], [level.sprite("Sprite", "ada_walk0", (0, 0, 0), (side, side), 10, extra=[walk], atlas=CHARACTER_ATLAS)],
                               position=(200, -60, 0), ident="ending.figure")
    parade = level.node("Parade", [], position=(0, 0, 0), ident="ending.parade")
    caption = level.label("Caption", "", (0, 150, 0), 5, size=20, key="endingCaption", table="Screens", color=INK)
    tint = level.sprite("Tint", "panel", (0, 150, 0.5), (280, 40), 4, sliced=True, sprite_ident="ending.tint")
    root = plain_root(level, [tint, caption, parade, figure_prefab])
    ending = level.node("Ending", [level.behaviour("MusicScreen202", figurePrefab="ending.figure", parade="ending.parade", tintWidget="ending.tint",
                                                   colourList=[[1, 0.9, 0.6, 1], [0.6, 0.8, 1, 1], [0.8, 1, 0.7, 1]]),
                                   dict(audio_source("menu"), fields=dict(audio_source("menu")["fields"], m_PlayOnAwake=True, Loop=True))])
    # The milestone observer says that the ending was reached.
    observer = level.node("Milestones", [level.behaviour("MilestoneObserver")])
    objects = [camera(level)] + atlas(level) + [content(level), registry, root, ending, observer]
    return level.labelled({"name": "Ending", "gameObjects": objects, "assets": level.script.assets()}, "ending/")


def backdrop_resources():
    """The place pictures the backdrop switcher loads ("Backdrops/<picture>"), each a holder with
    its sprite child. Their sprites draw from the game level's picture atlas."""
    level = Level("Backdrops")
    backdrops = []
    for picture in BACKDROP_PICTURES:
        holder = level.node(picture, [], [level.sprite("Sprite", check_sprite_prefix(picture), (0, 0, 0), (16, 16), 1, atlas=PICTURE_ATLAS)])
        holder["class"] = "GameObject"
        holder["path"] = "Backdrops/" + picture
        backdrops.append(holder)
    # The sprites' script is the game level's.
    return [level.labelled(b, "") for b in backdrops]


def effect_resources():
    """The floating text the services show over fighters and the money: a label in the game
    level's font that drifts, fades and goes."""
    level = Level("Effects")
    label = level.behaviour("UILabel", "effects.floatingLabel", font="font", text="", depth=95, color=[1, 1, 1, 1], effectStyle=1)
    text = level.node("FloatingText", [label, level.behaviour("FadeAndDestroy", fadeLabel="effects.floatingLabel")],
                      scale=(16, 16, 1), active=False)
    text["class"] = "GameObject"
    text["path"] = "Effects/FloatingText"
    return [text] + [fighter_effect(level, *effect) for effect in FIGHTER_EFFECTS] + [dice_effect(level), sale_effect(level)]


# The effects a fighter spawns on itself (Character.SpawnEffect): name, sprite, the offset from the
# fighter's feet in its own units times three (24 is the middle of its picture, 48 near its top), and
# its life in seconds.
FIGHTER_EFFECTS = [
    ("Hit", "fxHit", 24, 0.5),
    ("Critical", "fxCritical", 24, 0.6),
    ("Recruit", "fxRecruit", 24, 0.9),
    ("LevelUp", "fxLevelUp", 48, 1.2),
    ("Heal", "fxHeal", 24, 0.6),
]
# A fighter's effect shows its art at 2 interface units a pixel (its 32 pixels as high as the
# figure's designed 64). The copy keeps its world scale when it moves under the fighter, so the
# prefab's root carries the interface root's scale times that.
EFFECT_UNITS_PER_PIXEL = 2.0
# The flight's die, 48 high in the dice holder.
DIE_UNITS_PER_PIXEL = 1.5


def fighter_effect(level, name, sprite, offset, lifetime):
    """An effect prefab: active (a copy starts at once; the resource itself never runs), its
    picture popping from small to full size while it fades, gone after its life. The pop is a
    node of its own, because the spawn makes the sprite's scale its pixel size."""
    ident = "effects." + name
    fade = level.behaviour("UIColorTween", fromColor=[1, 1, 1, 1], toColor=[1, 1, 1, 0], tweenDuration=lifetime, curve=1)
    picture = level.sprite("Sprite", sprite, (0, 0, 0), (32, 32), 19, extra=[fade])
    pop = level.node("Pop", [level.behaviour("UIScaleTween", fromScale=[0.5, 0.5, 1], toScale=[1, 1, 1], tweenDuration=0.2, curve=2)],
                     [picture])
    scale = EFFECT_UNITS_PER_PIXEL * 2.0 / SCREEN_HEIGHT
    effect = level.node(name, [level.behaviour("MarkerBehaviour", offset=[0, offset, 0]), level.behaviour("TimedRemoval", lifetime=lifetime)],
                        [pop], scale=(scale, scale, 1), ident=ident)
    effect["class"] = "GameObject"
    effect["path"] = "Effects/" + name
    return effect


def dice_effect(level):
    """The die of a flight's roll, spawned on the fleeing hero and moved to the dice holder's
    anchor ("DiceHolder/Anchor"): it rolls until the flight's end takes it away."""
    roll = level.behaviour("UIFlipbook", namePrefix=check_sprite_prefix("dieRoll", ("0", "3")), framesPerSecond=12)
    picture = level.sprite("Sprite", "dieRoll0", (0, 0, 0), (32, 32), 96, extra=[roll])
    scale = DIE_UNITS_PER_PIXEL * 2.0 / SCREEN_HEIGHT
    effect = level.node("Dice", [level.behaviour("MarkerBehaviour", offset=[0, 24, 0], keepOrientation=True)], [picture],
                        scale=(scale, scale, 1), ident="effects.Dice")
    effect["class"] = "GameObject"
    effect["path"] = "Effects/Dice"
    return effect


def sale_effect(level):
    """The coins of a sale ("SaleEffect", the inventory's name for it), copied over the inventory:
    they grow and fade, then go. The copy sits under the interface root, so the grow is in pixels."""
    fade = level.behaviour("UIColorTween", fromColor=[1, 1, 1, 1], toColor=[1, 1, 1, 0], tweenDuration=0.8, curve=1)
    grow = level.behaviour("UIScaleTween", fromScale=[32, 32, 1], toScale=[48, 48, 1], tweenDuration=0.8, curve=2)
    effect = level.sprite("SaleEffect", "fxSale", (0, 0, 0), (32, 32), 169, ident="effects.SaleEffect",
                          extra=[fade, grow, level.behaviour("TimedRemoval", lifetime=0.8)])
    effect["class"] = "GameObject"
    effect["path"] = "Effects/SaleEffect"
    return effect


def toolkit_shaders():
    # The widget toolkit's shaders, the atlas's material's and its clipped variants; in the
    # resources, which every level's atlas reads.
    names = ["ToolkitColored", "ToolkitColoredHardClip", "ToolkitColoredAlphaClip", "ToolkitColoredSoftClip", "ToolkitPrePass"]
    return [{"class": "Shader", "scriptFile": "../toolkit/%s.shader" % name, "path": "Shaders/" + name} for name in names]


# ---------------------------------------------------------------------------------------------
# Resources

def language_resources():
    scripts = Scripts()
    if ART_LANGUAGES is not None:
        # The art's tables; their settings' script is labelled as the art names it.
        resources = ART_LANGUAGES["resources"]
        script = {"class": "MonoScript", "id": "languageSettingsScript", "name": "LanguageSettings",
                  "fields": {"m_ClassName": "LanguageSettings", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll"}}
        return resources, [script]
    tables = list(PLACEHOLDER_TEXTS)
    resources = [{"class": "MonoBehaviour", "name": "LanguageSettings", "path": "Languages/LanguageSettings",
                  "fields": {"m_Script": scripts("LanguageSettings"), "tableNames": tables, "defaultLanguageName": "en",
                             "useSystemLanguage": False}}]
    for table, entries in PLACEHOLDER_TEXTS.items():
        lines = ["<table>"] + [' <entry key="%s">%s</entry>' % (key, escape(text)) for key, text in entries.items()] + ["</table>", ""]
        resources.append({"class": "TextAsset", "name": "en_" + table, "path": "Languages/en_" + table,
                          "fields": {"m_Script": "\n".join(lines)}})
    return resources, scripts.assets()


def sound_resources():
    if ART_SOUNDS is None:
        return []
    return [dict({k: v for k, v in clip.items() if k != "use"}, id="sound." + clip["name"]) for clip in ART_SOUNDS["resources"]]


def sound(name):
    """The label of the art's sound of that name (a resource), or None before the art is there."""
    if ART_SOUNDS is None:
        return None
    if not any(clip["name"] == name for clip in ART_SOUNDS["resources"]):
        raise SystemExit("make_game.py: the art has no sound '%s'" % name)
    return "sound." + name


def audio_source(clip_name):
    fields = {"m_PlayOnAwake": False}
    clip = sound(clip_name)
    if clip is not None:
        fields["m_audioClip"] = clip
    return {"class": "AudioSource", "fields": fields}


def description():
    resources, resource_scripts = language_resources()
    intro = intro_level()
    # The resources' script assets live in the first level's shared assets.
    intro["assets"] += resource_scripts
    # The first level's scripts are the script manager's: they stay loaded after it, so that a
    # class added at run time (a tween, a sprite) is found in every level. The builder writes the
    # other run-time classes there itself.
    first_level_scripts = [asset["id"] for asset in intro["assets"] if asset.get("class") == "MonoScript"]
    return {
        "managers": {"MonoManager": {"m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll", "Assembly-CSharp-firstpass.dll"],
                                     "m_Scripts": first_level_scripts}},
        "levels": [intro, account_level(), game_level(), ending_level()],
        "resources": toolkit_shaders() + resources + sound_resources() + backdrop_resources() + effect_resources(),
    }


def main():
    text = json.dumps(description(), indent=1) + "\n"
    path = os.path.join(HERE, "Game.json")
    if "--check" in sys.argv[1:]:
        # Writes nothing: fails when the checked-in description is not what this script writes.
        with open(path, encoding="utf-8") as checked:
            if checked.read() != text:
                sys.exit("make_game.py: Game.json is out of date; run Tools/DataBuilder/game/make_game.py")
        return
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
