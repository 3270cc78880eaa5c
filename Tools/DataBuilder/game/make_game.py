#!/usr/bin/env python3
"""Writes Game.json, the game's data description, beside this script.

The description is verbose and its prefabs repeat, so it is made here; the output is checked in
and the same each run. Run it after changing this script:

    python3 Tools/DataBuilder/game/make_game.py

The interface is laid out on a virtual screen 568 units high (the screen root scales it to the
real height), x to the right and y up from the screen's centre; a 9:16 screen is 320 units wide.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCREEN_HEIGHT = 568
SCREEN_WIDTH = 320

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
    },
    "Screens": {"emptySlot": "Empty slot"},
    "Notices": {"inventoryFullTitle": "Full", "inventoryFull": "Your bags are full."},
    "Places": {},
    "Quests": {},
    "Items": {},
    "Skills": {},
    "Characters": {},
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
            obj["id"] = self.ident(ident)
        if not active:
            obj["fields"] = {"m_IsActive": False}
        return obj

    # --- Widgets (sizes in virtual pixels) ---

    def sprite(self, name, sprite_name, position, size, depth, ident=None, sliced=False, color=None, children=(), extra=(),
               sprite_ident=None, active=True):
        fields = {"atlas": "atlas", "spriteName": sprite_name, "depth": depth}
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

    def collider(self):
        # The box of the object's own scaled unit square, which the event camera's rays hit.
        return {"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Center": [0, 0, 0], "m_Size": [1, 1, 0]}}

    def button(self, name, key, position, size, depth, actions, ident=None, sprite_name="button", table="UI", text="", children=(),
               active=True):
        """A sliced sprite with a collider and a label child; actions are its tap behaviours."""
        caption = self.label("Label", text, (0, 0, -0.1), depth + 1, key=key, table=table, color=(0.1, 0.1, 0.12, 1))
        # The label is a child of a scaled sprite: undo the scale so that it keeps its own size.
        caption["components"][0]["fields"]["m_LocalScale"] = [16.0 / size[0], 16.0 / size[1], 1]
        extra = [self.collider(), self.behaviour("UIHoverScale", pressedScale=[1.08, 1.08, 1])] + list(actions)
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

def camera(level):
    return level.node("Camera", [
        {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": [0.08, 0.09, 0.12, 1], "orthographic": True,
                                       "orthographic size": 1, "near clip plane": 0.1, "far clip plane": 20}},
        {"class": "AudioListener"},
        level.behaviour("UICamera"),
    ], position=(0, 0, -10))


def atlas(level):
    sprites = []
    for path, name, border in PLACEHOLDER_SPRITES:
        entry = {"file": path, "name": name}
        if border:
            entry["border"] = border
        sprites.append(entry)
    sheet = level.behaviour("UISpriteSheet")
    sheet["atlas"] = {"shader": "#shader:Toolkit/Colored", "sprites": sprites,
                      "fonts": [{"name": "Sans16", "file": FONT_FILE, "size": 16}]}
    font = level.behaviour("UITextFont")
    font["bitmapFont"] = {"atlas": "atlas", "sprite": "Sans16"}
    return [level.node("Atlas", [sheet], ident="atlas"), level.node("Font", [font], ident="font")]


def services(level):
    return [
        level.node("Save Store", [level.behaviour("SaveLocation", scrambleKey="Vz7#Game!Slot@2^Keep6&Road9*Tap3", endpointUrl="")]),
        level.node("Game Center", [level.behaviour("GameCenterManager")]),
        level.node("Achievements", [level.behaviour("AchievementReporter")]),
        level.node("Services", [
            level.behaviour("GameHub"),
            level.behaviour("GameSaver"),
            level.behaviour("GameUtil"),
            level.behaviour("ContentRegistry", campaigns=["campaign.Vale"], heroPrefabs=["hero.Ada", "hero.Brom"],
                            classes=["class.Warrior", "class.Mage"], itemTemplates=[i[0] for i in ITEM_IDS],
                            characterTemplates=["foe.Wolf"], monsters=["foe.Wolf"]),
            level.behaviour("SoundPlayer"),
            level.behaviour("ChatFeed"),
            level.behaviour("FightController"),
            level.behaviour("PanelController"),
            level.behaviour("EventTracker"),
        ], ident="services"),
    ]


# --- The content: campaign, places, quests, heroes, classes, items, skills and the foe ---

ITEM_IDS = [("item.Potion", "Potion"), ("item.Bread", "Bread"), ("item.Sword", "Sword"), ("item.Shield", "Shield"),
            ("item.Staff", "Staff"), ("item.Robe", "Robe")]


def content(level):
    b = level.behaviour
    items = [
        level.node("Potion", [b("Item", "item.Potion", kind=1, level=1, restoreHealth=10, sortValue=1)]),
        level.node("Bread", [b("Item", "item.Bread", kind=1, level=1, restoreHealth=5, sortValue=2)]),
        level.node("Sword", [b("Item", "item.Sword", level=1, attack=2, sortValue=3)]),
        level.node("Shield", [b("Item", "item.Shield", level=1, maxHealth=20, sortValue=4)]),
        level.node("Staff", [b("Item", "item.Staff", level=1, attack=1, sortValue=5)]),
        level.node("Robe", [b("Item", "item.Robe", level=1, maxHealth=15, maxEnergy=4, sortValue=6)]),
    ]
    skills = [
        level.node("Valor", [b("Skill", "skill.Valor", identifier="valor", threatBonusBase=2)]),
        level.node("Focus", [b("Skill", "skill.Focus", identifier="focus", fleeBonus=1)]),
    ]
    classes = [
        level.node("Warrior", [b("CharacterClass", "class.Warrior", kind=0, baseSpeed=5, defaultItemsA=["item.Sword"],
                                 defaultItemsB=["item.Shield"])]),
        level.node("Mage", [b("CharacterClass", "class.Mage", kind=1, baseSpeed=4, defaultItemsA=["item.Staff"],
                              defaultItemsB=["item.Robe"])]),
        level.node("Beast", [b("CharacterClass", "class.Beast", kind=2, baseSpeed=1)]),
    ]
    heroes = [
        level.node("Ada", [b("HeroCharacter", "hero.Ada", characterClass="class.Warrior", innateSkill="skill.Valor", level=1)]),
        level.node("Brom", [b("HeroCharacter", "hero.Brom", characterClass="class.Mage", innateSkill="skill.Focus", level=1)]),
    ]
    foes = [
        level.node("Wolf", [b("MonsterCharacter", "foe.Wolf", characterClass="class.Beast", level=1, fighterKey="Wolf")]),
    ]
    places = [
        level.node("Village", [b("Place", "place.Village")]),
        level.node("Forest", [b("Place", "place.Forest", enemyNames=["Wolf"])]),
    ]
    campaign = level.node("Vale", [b("Campaign", "campaign.Vale", startPlaceName="Village",
                                     places=["place.Village", "place.Forest"])])
    return level.node("Content", [], items + skills + classes + heroes + foes + places + [campaign], active=False)


# --- The interface ---

def main_menu(level):
    menu = "menu"
    header = level.sprite("Header", "title_header", (0, 170, 0), (120, 120), 5, ident="menu.header")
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
        level.button("PhoneVariant", "menuAchievements", (0, 0, 0), (180, 40), 5, [level.click(menu, "ShowAchievements")]),
        level.button("OtherPlatformVariant", "menuHelp", (0, 0, 0), (180, 40), 5, [level.click(menu, "OpenSecondLink")]),
    ], position=(0, -135, 0), ident="menu.fourth")
    screen = level.behaviour("MainMenuScreen", header="menu.header", entry1="menu.continue", entry2="menu.new",
                             entry3="menu.third", entry4="menu.fourth")
    return level.node("MainMenu", [screen], [header, cont, new, third, fourth], ident=menu)


def slot_screen(level, name, ident, new_game_mode):
    rows, summaries, places = [], [], []
    for n in range(3):
        y = 90 - n * 70
        summary = level.label("Summary", "", (0, 10, -0.1), 8, color=(0, 0, 0, 1), label_ident="%s.summary%d" % (ident, n))
        place = level.label("Place", "", (0, -10, -0.1), 8, size=14, color=(0.2, 0.2, 0.25, 1), label_ident="%s.place%d" % (ident, n))
        # A row is the screen's own child: its tap reaches the screen through its parent.
        row = level.sprite("Slot%d" % (n + 1), "panel", (0, y, -0.05), (220, 56), 7, sliced=True,
                           extra=[level.collider(), level.entry("SelectSlot", n)])
        rows.append(row)
        # The labels sit beside the row, not in it, so that they keep their own scale.
        summaries.append(level.node("Row%dTexts" % (n + 1), [], [summary, place], position=(0, y, -0.1)))
    screen = level.behaviour("SaveSlotScreen", newGameMode=new_game_mode,
                             summaryLabels=["%s.summary%d" % (ident, n) for n in range(3)],
                             placeLabels=["%s.place%d" % (ident, n) for n in range(3)])
    backdrop = level.sprite("Backdrop", "panel", (0, 0, 0), (260, 360), 6, sliced=True, color=(0.85, 0.82, 0.72, 1))
    title = level.label("Title", "", (0, 150, -0.1), 8, key="slotsTitle", color=(0, 0, 0, 1))
    close = level.button("Close", "close", (0, -150, -0.1), (120, 36), 8, [level.switch(hidden=[ident], shown=["menu"])])
    return level.node(name, [screen], [backdrop, title] + rows + summaries + [close], ident=ident, active=False)


def interface(level):
    root = level.node("UI Root", [
        level.behaviour("UIScreenRoot", automaticHeight=False, manualHeight=SCREEN_HEIGHT),
        level.behaviour("UIWidgetPanel"),
        level.behaviour("SceneObjectRegistry"),
    ], scale=(2.0 / SCREEN_HEIGHT,) * 3, children=[
        main_menu(level),
        slot_screen(level, "New Game Slots", "slots.new", True),
        slot_screen(level, "Save Slots", "slots.load", False),
    ])
    return root


def game_level():
    level = Level("Game")
    objects = [camera(level)] + atlas(level) + services(level) + [content(level), interface(level)]
    return {"name": "Game", "gameObjects": objects, "assets": level.script.assets() + toolkit_shaders()}


def toolkit_shaders():
    # The widget toolkit's shaders, the atlas's material's and its clipped variants.
    names = ["ToolkitColored", "ToolkitColoredHardClip", "ToolkitColoredAlphaClip", "ToolkitColoredSoftClip", "ToolkitPrePass"]
    return [{"class": "Shader", "scriptFile": "../toolkit/%s.shader" % name} for name in names]


# ---------------------------------------------------------------------------------------------
# Resources

def language_resources():
    scripts = Scripts()
    tables = list(PLACEHOLDER_TEXTS)
    resources = [{"class": "MonoBehaviour", "name": "LanguageSettings", "path": "Languages/LanguageSettings",
                  "fields": {"m_Script": scripts("LanguageSettings"), "tableNames": tables, "defaultLanguageName": "en",
                             "useSystemLanguage": False}}]
    for table, entries in PLACEHOLDER_TEXTS.items():
        lines = ["<table>"] + [' <entry key="%s">%s</entry>' % (key, text) for key, text in entries.items()] + ["</table>", ""]
        resources.append({"class": "TextAsset", "name": "en_" + table, "path": "Languages/en_" + table,
                          "fields": {"m_Script": "\n".join(lines)}})
    return resources, scripts


def description():
    resources, resource_scripts = language_resources()
    game = game_level()
    # The resources' script assets live in the first level's shared assets, beside its own.
    used = {asset.get("id") for asset in game["assets"]}
    game["assets"] += [asset for asset in resource_scripts.assets() if asset["id"] not in used]
    return {
        "managers": {"MonoManager": {"m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll", "Assembly-CSharp-firstpass.dll"]}},
        "levels": [game],
        "resources": resources,
    }


def main():
    text = json.dumps(description(), indent=1) + "\n"
    with open(os.path.join(HERE, "Game.json"), "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
