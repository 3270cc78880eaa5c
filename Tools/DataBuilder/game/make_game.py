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
from xml.sax.saxutils import escape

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
        "menuButton": "Menu",
        "placeButton": "Place",
        "facilityEncounter": "Fight",
        "facilityQuests": "Quests",
        "facilityMap": "Map",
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
            # The object is "<ident>", its transform "<ident>.transform".
            obj["id"] = self.ident(ident)
            obj["components"][0]["id"] = self.ident(ident + ".transform")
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

    def collider(self, size=(1, 1), center=(0, 0)):
        # A box in the object's own units (by default its scaled unit square), which the event
        # camera's rays hit.
        return {"class": "BoxCollider", "fields": {"m_IsTrigger": True, "m_Center": [center[0], center[1], 0], "m_Size": [size[0], size[1], 0]}}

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
            level.behaviour("GameHub", partySlotAnchors=["party.anchor%d" % n for n in range(5)],
                            opponentSlotMarkers=["foe.tap%d" % n for n in range(7)]),
            level.behaviour("GameSaver"),
            level.behaviour("GameUtil"),
            level.behaviour("ContentRegistry", campaigns=["campaign.Vale"], heroPrefabs=["hero.Ada", "hero.Brom"],
                            classes=["class.Warrior", "class.Mage"], itemTemplates=[i[0] for i in ITEM_IDS],
                            characterTemplates=["foe.Wolf"], monsters=["foe.Wolf"]),
            level.behaviour("SoundPlayer", noticePrefab="popup.notice", shortNoticePrefab="popup.shortNotice",
                            spriteNoticePrefab="popup.spriteNotice", confirmPopupPrefab="popup.confirm"),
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
    items = [
        level.node("Potion", [b("Item", "item.Potion", kind=1, level=1, restoreHealth=10, sortValue=1)]),
        level.node("Bread", [b("Item", "item.Bread", kind=1, level=1, restoreHealth=5, sortValue=2)]),
        level.node("Sword", [b("Item", "item.Sword", level=1, attack=2, sortValue=3)]),
        level.node("Shield", [b("Item", "item.Shield", level=1, maxHealth=20, sortValue=4)]),
        level.node("Staff", [b("Item", "item.Staff", level=1, attack=1, sortValue=5)]),
        level.node("Robe", [b("Item", "item.Robe", level=1, maxHealth=15, maxEnergy=4, sortValue=6)]),
        level.node("Charm", [b("Item", "item.Charm", level=1, attack=1, maxHealth=5, sortValue=7, iconSpriteName="item_charm")]),
    ]
    skills = [
        level.node("Valor", [b("Skill", "skill.Valor", identifier="valor", threatBonusBase=2)]),
        level.node("Focus", [b("Skill", "skill.Focus", identifier="focus", fleeBonus=1)]),
    ]
    classes = [
        level.node("Warrior", [b("CharacterClass", "class.Warrior", kind=0, baseSpeed=5, iconPrefix="class_warrior", defaultItemsA=["item.Sword"],
                                 defaultItemsB=["item.Shield"])]),
        level.node("Mage", [b("CharacterClass", "class.Mage", kind=1, baseSpeed=4, iconPrefix="class_mage", defaultItemsA=["item.Staff"],
                              defaultItemsB=["item.Robe"])]),
        # The foe's class: a kind outside the stat table gives 1 health and the least attack, and a
        # speed below 0 puts the foe after the heroes.
        level.node("Beast", [b("CharacterClass", "class.Beast", kind=9, baseSpeed=-1, iconPrefix="class_beast")]),
    ]
    # A hired hero keeps its template's health and energy: both classes' full values at level 1
    # (3 + 4 health; the warrior's 2 energy, which the mage's 4 exceeds).
    heroes = [
        figure(level, "Ada", b("HeroCharacter", "hero.Ada", characterClass="class.Warrior", innateSkill="skill.Valor", level=1,
                               spritePrefix="hero_ada", health=7, energy=2), "hero_ada"),
        figure(level, "Brom", b("HeroCharacter", "hero.Brom", characterClass="class.Mage", innateSkill="skill.Focus", level=1,
                                spritePrefix="hero_brom", health=7, energy=2), "hero_brom"),
    ]
    foes = [
        figure(level, "Wolf", b("MonsterCharacter", "foe.Wolf", characterClass="class.Beast", level=1, fighterKey="Wolf",
                                spritePrefix="foe_wolf"), "foe_wolf"),
    ]
    # The home is safe and offers no facility but the map; the forest, one free step away, is
    # safe too (no step rolls) and lists the wolf, fought through its encounter facility (A).
    places = [
        level.node("Village", [b("Place", "place.Village", neighbourNames=["Forest"], mapPosition=[0.42, 0.45], safe=True, level=1,
                                 reward=0, iconSpriteName="marker_village", pictureName="village")]),
        level.node("Forest", [b("Place", "place.Forest", neighbourNames=["Village"], enemyNames=["Wolf"], mapPosition=[0.58, 0.55],
                                safe=True, level=1, reward=0, iconSpriteName="marker_forest", pictureName="forest",
                                flags={"facilityA": True})]),
    ]
    # The hunt: given, fought and handed in at the forest, paying a fixed item. It is the
    # campaign's designated quest, which the board starts at its first opening in a new game; the
    # final quest, given at home, keeps the campaign running after it.
    quests = [
        level.node("Hunt", [b("Quest", "quest.Hunt", kind=0, questPlaceName="Forest", destinationName="Forest", turnInName="Forest",
                              targetName="Wolf", requiredCount=1, fixedRewardItem="item.Charm", title="The wolf")]),
        level.node("Final", [b("Quest", "quest.Final", kind=5, questPlaceName="Village", destinationName="Forest", turnInName="Village",
                               requiredCount=1, title="The road on")]),
    ]
    campaign = level.node("Vale", [b("Campaign", "campaign.Vale", startPlaceName="Village", returnPlaceName="Village",
                                     places=["place.Village", "place.Forest"], quests=["quest.Hunt", "quest.Final"],
                                     finalQuest="quest.Hunt")])
    return level.node("Content", [], items + skills + classes + heroes + foes + places + quests + [campaign], active=False)


def figure(level, name, character, sprite_name):
    """A fighter: its rules on the root, its picture and class badge as children (the hub sets the
    root's scale to three and the badge's sprite from the class)."""
    body = level.sprite("Figure", sprite_name, (0, 8, 0), (16, 16), 12)
    badge = level.sprite("ClassIcon", "plain", (6, 0, -0.01), (6, 6), 13)
    return level.node(name, [character], [body, badge])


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


def hud(level):
    """The top bar (money, the menu button) and the party view: five anchors the hub puts members
    at, each under a tap area that tells the panel controller its slot."""
    money = level.label("MoneyDisplay", "", (-110, 262, 0), 20, pivot=3, label_ident="hud.money")
    menu_button = level.button("MenuButton", "menuButton", (120, 262, 0), (64, 30), 20, [level.click("services", "ToggleMenuPanel")],
                               ident="hud.menuButtonObject")
    # The panel controller switches the button's collider, so it keeps the button's component.
    menu_button["components"][1]["id"] = level.ident("hud.menuButton")
    place_button = level.button("PlaceButton", "placeButton", (120, 226, 0), (64, 30), 20, [level.switch(shown=["placePanel"])])
    slots, anchors = [], []
    for n in range(5):
        x = (n - 2) * 60
        slots.append(level.sprite("PartySlot%d" % n, "panel", (x, -215, 0.2), (54, 74), 10, sliced=True, color=(1, 1, 1, 0.35),
                                  extra=[level.collider(), level.entry("OnSlotPressed", n, use_parent=False, target_name="Services")]))
        anchors.append(level.node("Anchor%d" % n, [], position=(x, -180, 0), ident="party.anchor%d" % n))
    party = level.node("PartyView", [], slots + anchors)
    return level.node("Hud", [], [money, menu_button, place_button, party])


def game_menu(level):
    """The panel of the game's windows; the panel controller shows it when the menu is available."""
    entries = [("menuParty", "OpenPartyWindow"), ("menuMap", "OpenWindow4"), ("menuQuests", "OpenQuestWindow"),
               ("menuHeroes", "OpenSlotPanel"), ("menuTitle", "ReturnToMenu")]
    buttons = [level.button("Entry%d" % i, key, (0, 90 - 48 * i, 0), (170, 40), 31, [level.click("services", method)])
               for i, (key, method) in enumerate(entries)]
    backdrop = level.sprite("Backdrop", "panel", (0, 0, 0.1), (200, 270), 30, sliced=True, color=(0.3, 0.32, 0.4, 0.9))
    return level.node("GameMenu", [], [backdrop] + buttons, position=(0, 20, -1), active=False)


def window_frame(level, size, depth, title_key=None, color=(0.85, 0.82, 0.72, 1)):
    children = [level.sprite("Backdrop", "panel", (0, 0, 0.1), size, depth, sliced=True, color=color)]
    if title_key:
        children.append(level.label("Title", "", (0, size[1] / 2 - 20, 0), depth + 2, key=title_key, color=(0, 0, 0, 1)))
    return children


def roster(level):
    """The roster over the place: its reserve strip and info; the party view below stays tappable,
    and an empty slot's tap there opens the recruit screen while this window is open."""
    strip = level.node("Strip", [], position=(0, 40, 0), ident="roster.strip")
    info_label = level.label("Info", "", (0, 0, 0), 43, size=14, color=(0, 0, 0, 1), label_ident="roster.infoLabel")
    info = level.node("InfoPanel", [], [info_label], position=(0, -20, 0), ident="roster.info", active=False)
    hint = level.label("Hint", "", (0, -60, 0), 42, size=14, key="rosterHint", color=(0.1, 0.1, 0.1, 1))
    close = level.button("Close", "close", (0, -100, 0), (120, 34), 42, [level.click("roster", "Close")])
    screen = level.behaviour("RosterScreen", rosterInfoPanel="roster.info", rosterInfoLabel="roster.infoLabel",
                             rosterEntryPrefab="template.rosterEntry", rosterStrip="roster.strip")
    return level.node("PartyWindow", [screen, level.behaviour("Window")], window_frame(level, (280, 240), 40, "rosterTitle") +
                      [strip, info, hint, close], position=(0, 100, -2), ident="roster", active=False)


def recruit(level):
    """The recruit screen: the template and class paged, their numbers, the skills, the price and hiring."""
    def text(name, position, ident, size=14, pivot=None):
        return level.label(name, "", position, 52, size=size, color=(0, 0, 0, 1), label_ident=ident, pivot=pivot)
    portrait = level.sprite("Portrait", "plain", (-70, 40, 0), (16, 16), 52, sprite_ident="recruit.portrait")
    badge = level.sprite("Badge", "plain", (-55, 30, -0.01), (6, 6), 53, sprite_ident="recruit.badge")
    icons = [level.sprite("Skill%d" % i, "plain", (-80 + 40 * i, -55, 0), (16, 16), 52, ident="recruit.skill%d" % i, active=False,
                          extra=[level.collider(), level.click("recruit", "SelectSkill%d" % i)]) for i in range(5)]
    marker = level.sprite("Selection", "panel", (-80, -55, 0.05), (22, 22), 51, sliced=True, ident="recruit.selection")
    buttons = [
        level.button("PreviousCharacter", "previous", (-115, 90, 0), (34, 30), 52, [level.click("recruit", "PreviousCharacter")]),
        level.button("NextCharacter", "next", (115, 90, 0), (34, 30), 52, [level.click("recruit", "NextCharacter")]),
        level.button("PreviousClass", "previous", (-115, 55, 0), (34, 30), 52, [level.click("recruit", "PreviousClass")]),
        level.button("NextClass", "next", (115, 55, 0), (34, 30), 52, [level.click("recruit", "NextClass")]),
        level.button("Hire", "hire", (-55, -125, 0), (100, 34), 52, [level.click("recruit", "Hire")]),
        level.button("Close", "close", (55, -125, 0), (100, 34), 52, [level.click("recruit", "Close")]),
    ]
    labels = [
        text("Name", (0, 90, 0), "recruit.name", size=16), text("Class", (0, 55, 0), "recruit.class"),
        text("Health", (20, 25, 0), "recruit.stat1"), text("Energy", (70, 25, 0), "recruit.stat2"),
        text("Attack", (20, 5, 0), "recruit.stat3"), text("Speed", (70, 5, 0), "recruit.classValue"),
        text("Threat", (20, -15, 0), "recruit.classValue2"), text("Critical", (70, -15, 0), "recruit.classRate"),
        text("SkillName", (0, -78, 0), "recruit.skillName"), text("SkillText", (0, -94, 0), "recruit.skillText", size=12),
        text("Price", (0, -106, 0), "recruit.price"),
    ]
    screen = level.behaviour("RecruitScreen", nameLabel="recruit.name", classLabel="recruit.class", statLabel1="recruit.stat1",
                             statLabel2="recruit.stat2", statLabel3="recruit.stat3", classValueLabel="recruit.classValue",
                             classValueLabel2="recruit.classValue2", classRateLabel="recruit.classRate", portrait="recruit.portrait",
                             classBadge="recruit.badge", skillIcons=["recruit.skill%d" % i for i in range(5)],
                             selectionMarker="recruit.selection", skillNameLabel="recruit.skillName",
                             skillDescriptionLabel="recruit.skillText", priceLabel="recruit.price")
    return level.node("RecruitPanel", [screen, level.behaviour("Window")], window_frame(level, (290, 290), 50, color=(0.9, 0.88, 0.8, 1)) +
                      [portrait, badge, marker] + icons + buttons + labels, position=(0, 90, -3), ident="recruit", active=False)


def popup(level, name, ident, kind):
    """A popup template the game utility copies under the root: a notice (one button, or none for
    the short one) or a question (confirm and cancel)."""
    title = level.label("Title", "", (0, 45, 0), 92, color=(0, 0, 0, 1), label_ident=ident + ".title")
    body = level.label("Body", "", (0, 10, 0), 92, size=14, color=(0.1, 0.1, 0.1, 1), label_ident=ident + ".body", line_width=220)
    children = window_frame(level, (250, 140), 90, color=(0.95, 0.93, 0.85, 1)) + [title, body]
    if kind == "confirm":
        children += [level.button("Yes", "yes", (-55, -45, 0), (90, 32), 92, [level.click(ident, "Confirm")]),
                     level.button("No", "no", (55, -45, 0), (90, 32), 92, [level.click(ident, "Cancel")])]
        component = level.behaviour("ConfirmPopup", titleLabel=ident + ".title", bodyLabel=ident + ".body")
    else:
        fields = {"titleLabel": ident + ".title", "bodyLabel": ident + ".body"}
        if kind != "short":
            children.append(level.button("Ok", "ok", (0, -45, 0), (90, 32), 92, [level.click(ident, "OnButton")], ident=ident + ".button"))
            fields["buttonObject"] = ident + ".button"
        if kind == "sprite":
            children.append(level.sprite("Icon", "plain", (-95, 40, 0), (24, 24), 92, sprite_ident=ident + ".icon"))
            fields["iconSprite"] = ident + ".icon"
        component = level.behaviour("NoticePopup", **fields)
    return level.node(name, [component], children, ident=ident, active=False)


def templates(level):
    """The copies the screens make: popups and list entries. Kept inactive outside the root."""
    entry = level.node("RosterEntry", [level.collider((60, 70)), level.entry("FocusEntry", 0, use_parent=False, target_name="PartyWindow")], [
        level.sprite("Character", "plain", (0, 0, 0), (16, 16), 44),
        level.sprite("Class", "plain", (8, -8, -0.01), (6, 6), 45),
    ], scale=(1, 1, 1), ident="template.rosterEntry", active=False)
    return level.node("Templates", [], [
        popup(level, "Notice", "popup.notice", "notice"),
        popup(level, "ShortNotice", "popup.shortNotice", "short"),
        popup(level, "SpriteNotice", "popup.spriteNotice", "sprite"),
        popup(level, "Question", "popup.confirm", "confirm"),
        entry,
    ] + map_templates(level) + list_entry_templates(level))


def place_panel(level):
    """The place's facilities: the map (H), closing (I), the quest board and the encounter (A);
    the panel places the shown ones."""
    def facility(name, key, action, ident):
        return level.button(name, key, (0, 0, 0), (62, 62), 62, [action], ident=ident)
    panel = "placePanel"
    buttons = [
        facility("Encounter", "facilityEncounter", level.switch(hidden=[panel], shown=["encounter"]), "place.facilityA"),
        facility("QuestBoard", "facilityQuests", level.switch(hidden=[panel], shown=["questBoard"]), "place.quest"),
        facility("Map", "facilityMap", level.switch(hidden=[panel], shown=["map"]), "place.facilityH"),
        facility("Leave", "close", level.click(panel, "Close"), "place.facilityI"),
    ]
    notice = level.label("MembersNeeded", "", (0, 120, 0), 62, size=14, key="membersNeeded", color=(0, 0, 0, 1),
                         ident="place.membersNeeded")
    # The grid's origin is at (-98, 157) in the panel's own units; the panel sits low enough that
    # its two rows show above the party.
    screen = level.behaviour("PlaceDetailScreen", facilityAButton="place.facilityA", questButton="place.quest",
                             facilityHButton="place.facilityH", facilityIButton="place.facilityI", membersNeededNotice="place.membersNeeded")
    frame = level.sprite("Backdrop", "panel", (7, 125, 0.1), (290, 170), 60, sliced=True, color=(0.85, 0.82, 0.72, 1))
    return level.node("PlacePanel", [screen, level.behaviour("Window")], [frame, notice] + buttons, position=(0, -30, -2),
                      ident=panel, active=False)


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
        level.sprite("Position", "plain", (0, 0, -1.5), (10, 10), 74, color=(1, 0.85, 0.3, 1), ident="map.position"),
        level.sprite("Selection", "panel", (0, 0, -1.2), (30, 30), 73, sliced=True, color=(1, 1, 1, 0.8), ident="map.selection"),
    ], position=(0, 0, 0), ident="map.content")
    travel = level.button("Travel", "mapTravel", (-60, -190, 0), (110, 36), 76, [level.click(screen_id, "Travel")], ident="map.travel")
    stop = level.button("Stop", "mapStop", (0, -150, 0), (110, 32), 76, [level.click(screen_id, "StopAtNextPlace")], ident="map.stop",
                        active=False)
    close = level.button("Close", "close", (60, -190, 0), (110, 36), 76, [level.click(screen_id, "Close")], ident="map.close")
    title = level.label("Title", "", (0, 190, 0), 76, color=(0, 0, 0, 1), label_ident="map.title")
    description = level.label("Description", "", (0, 160, 0), 76, size=14, color=(0.15, 0.15, 0.15, 1), label_ident="map.description")
    frame = level.sprite("Frame", "panel", (0, 0, 0.2), (300, 430), 70, sliced=True, color=(0.75, 0.8, 0.62, 1))
    screen = level.behaviour("TravelMapScreen", markerPrefab="template.marker", titleLabel="map.title", descriptionLabel="map.description",
                             travelButton="map.travel", secondControl="map.close", stopButton="map.stop", mapContent="map.content",
                             firstCorner="map.firstCorner", secondCorner="map.secondCorner", positionMarker="map.position",
                             selectionMarker="map.selection", pathPrefab="template.path", travellerPrefab="template.traveller",
                             encounterPrefab="template.encounterSign", scrollMinimum=[-330, -330, 0], scrollMaximum=[330, 330, 0])
    return level.node("Map", [screen, level.behaviour("Window")], [frame, content, title, description, travel, stop, close],
                      position=(0, 30, -2), ident=screen_id, active=False)


def map_templates(level):
    # A marker's icon carries the tap: the map fills in the place's name as its argument.
    marker = level.node("Marker", [], [
        level.sprite("Icon", "plain", (0, 0, 0), (16, 16), 75, extra=[level.collider(), level.behaviour(
            "ParentFinder", methodName="SelectPlace", targetName="Map", useParent=False)]),
        level.sprite("QuestSign", "plain", (0, 14, -0.1), (8, 8), 76, color=(1, 0.9, 0.2, 1)),
    ], ident="template.marker", active=False)
    path = level.sprite("Path", "bar", (0, 0, 0), (24, 24), 71, ident="template.path", active=False)
    path["components"][1]["fields"]["pivot"] = 3
    traveller = level.sprite("Traveller", "plain", (0, 0, 0), (12, 12), 77, ident="template.traveller", active=False)
    sign = level.sprite("EncounterSign", "plain", (0, 0, 0), (12, 12), 78, color=(1, 0.3, 0.2, 1), ident="template.encounterSign",
                        active=False)
    return [marker, path, traveller, sign]


def quest_board(level):
    """The quest board: the kinds and targets of the place's quests paged, one start button."""
    board = "questBoard"
    def text(name, position, ident, size=14):
        return level.label(name, "", position, 82, size=size, color=(0, 0, 0, 1), label_ident=ident)
    panels = [level.node(name, [], position=(0, 20, 0), ident=ident, active=False)
              for name, ident in (("Characters", "board.characters"), ("Items", "board.items"), ("Others", "board.others"))]
    children = window_frame(level, (280, 300), 80, "boardTitle") + panels + [
        text("Kind", (0, 95, 0), "board.kindTitle", size=16), text("KindText", (0, 70, 0), "board.kindText"),
        text("Target", (0, 20, 0), "board.target", size=16),
        level.button("PreviousKind", "previous", (-115, 95, 0), (30, 28), 82, [level.click(board, "PreviousKind")], ident="board.prevKind"),
        level.button("NextKind", "next", (115, 95, 0), (30, 28), 82, [level.click(board, "NextKind")], ident="board.nextKind"),
        level.button("PreviousTarget", "previous", (-115, 20, 0), (30, 28), 82, [level.click(board, "PreviousTarget")],
                     ident="board.prevTarget"),
        level.button("NextTarget", "next", (115, 20, 0), (30, 28), 82, [level.click(board, "NextTarget")], ident="board.nextTarget"),
        level.sprite("CampaignMark", "plain", (0, -20, 0), (10, 10), 82, color=(1, 0.8, 0.2, 1), ident="board.campaignMark"),
        level.sprite("PlainMark", "plain", (0, -20, 0), (10, 10), 82, color=(0.6, 0.6, 0.6, 1), ident="board.plainMark"),
        level.button("Start", "boardStart", (-60, -110, 0), (100, 34), 82, [level.click(board, "StartQuest")]),
        level.button("Close", "close", (60, -110, 0), (100, 34), 82, [level.click(board, "Close")]),
    ]
    screen = level.behaviour("QuestBoardScreen", kindDescriptionLabel="board.kindText", targetLabel="board.target",
                             previousTargetButton="board.prevTarget", nextTargetButton="board.nextTarget", kindTitleLabel="board.kindTitle",
                             previousKindButton="board.prevKind", nextKindButton="board.nextKind", campaignQuestMarker="board.campaignMark",
                             plainQuestMarker="board.plainMark", characterTargetPanel="board.characters", itemTargetPanel="board.items",
                             otherTargetPanel="board.others")
    return level.node("QuestBoard", [screen, level.behaviour("Window")], children, position=(0, 60, -2), ident=board, active=False)


def encounter(level):
    """The encounter: the place's foes paged by level, added to the fight and the fight started."""
    panel = "encounter"
    def text(name, position, ident, size=14):
        return level.label(name, "", position, 102, size=size, color=(0, 0, 0, 1), label_ident=ident)
    start = level.button("Start", "encounterStart", (-60, -110, 0), (100, 34), 102, [level.click(panel, "StartEncounter")])
    start["components"][1]["id"] = level.ident("encounter.start")
    children = window_frame(level, (280, 290), 100, "encounterTitle") + [
        text("Name", (0, 95, 0), "encounter.name", size=16), text("Level", (0, 75, 0), "encounter.level"),
        text("Attack", (40, 40, 0), "encounter.stat"), text("Health", (40, 20, 0), "encounter.growth"),
        level.sprite("Portrait", "plain", (-60, 30, 0), (16, 16), 102, sprite_ident="encounter.portrait"),
        level.sprite("Elite", "plain", (-90, 60, 0), (8, 8), 103, color=(1, 0.8, 0.2, 1), sprite_ident="encounter.elite"),
        level.sprite("Marker", "plain", (100, 60, 0), (8, 8), 103, color=(1, 0.3, 0.2, 1), ident="encounter.marker"),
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
                             encounterMarker="encounter.marker", previousButton="encounter.previous", nextButton="encounter.next")
    return level.node("Encounter", [screen, level.behaviour("Window")], children, position=(0, 60, -2), ident=panel, active=False)


def meter(level, name, position, depth, ident, color):
    """A progress bar: a dim track and its fill, which the slider stretches."""
    fill = level.sprite("Fill", "bar", (-100, 0, -0.01), (200, 10), depth + 1, color=color, ident=ident + ".fill")
    fill["components"][1]["fields"]["pivot"] = 3
    slider = level.behaviour("UIProgressSlider", ident, barForeground=ident + ".fill.transform", barFullSize=[200, 10])
    track = level.sprite("Track", "bar", (0, 0, 0), (200, 10), depth, color=(0.2, 0.2, 0.2, 0.6))
    return level.node(name, [slider], [track, fill], position=position)


def battle(level):
    """The fight's panels: the foe row (each slot's tap area enabled while a foe stands in it),
    the command panel over the acting hero, the pick prompt, the skill and item lists and the
    results."""
    taps = []
    for n in range(7):
        # The row 6 4 2 0 1 3 5 from left to right; foes stand 96 below their slot's marker.
        x = {6: -135, 4: -90, 2: -45, 0: 0, 1: 45, 3: 90, 5: 135}[n]
        tap = level.behaviour("OpponentSlotTap", "foe.tap%d" % n, slot=n, m_Enabled=False)
        # The tap area covers the foe, not its marker.
        taps.append(level.node("FoeSlot%d" % n, [level.collider((44, 70), (0, -72)), tap], position=(x, 146, -0.5)))
    row = level.node("Battle", [], taps)
    combat = "combat"
    commands = [("Attack", "commandAttack", "ChooseAttack"), ("Skill", "commandSkill", "ChooseSkill"), ("Item", "commandItem", "ChooseItem"),
                ("Hide", "commandHide", "ChooseHide"), ("Flee", "commandFlee", "AskFlee")]
    buttons = []
    for i, (name, key, method) in enumerate(commands):
        button = level.button(name, key, (-128 + 64 * i, 0, 0), (60, 34), 112, [level.click(combat, method)])
        if name in ("Skill", "Item"):
            button["components"][1]["id"] = level.ident("combat." + name.lower())
        buttons.append(button)
    pointer = level.sprite("Pointer", "plain", (0, -40, 0), (8, 8), 113, color=(1, 0.9, 0.3, 1), ident="combat.pointer")
    action = level.node("ActionMenu", [level.behaviour("CombatScreen", pointer="combat.pointer.transform", skillCommand="combat.skill",
                                                       itemCommand="combat.item")],
                        [level.sprite("Backdrop", "panel", (0, 0, 0.1), (320, 46), 110, sliced=True, color=(0.3, 0.3, 0.38, 0.9))] +
                        buttons + [pointer], position=(0, -110, -3), ident=combat, active=False)
    prompt_title = level.label("Title", "", (0, 8, 0), 116, color=(1, 1, 1, 1), label_ident="prompt.title")
    prompt_body = level.label("Body", "", (0, -10, 0), 116, size=12, color=(0.9, 0.9, 0.9, 1), label_ident="prompt.body")
    prompt = level.node("PromptMenu", [level.behaviour("TargetPrompt", titleLabel="prompt.title", bodyLabel="prompt.body")],
                        [level.sprite("Backdrop", "panel", (0, 0, 0.1), (260, 46), 115, sliced=True, color=(0.3, 0.3, 0.38, 0.9)),
                         prompt_title, prompt_body], position=(0, -110, -3), active=False)
    lists = []
    for name, cls, method, ident in (("SkillMenu", "SkillListScreen", "PickSkill", "skills"), ("ItemMenu", "ListScreen224", "ShowItemPopup", "items")):
        container = level.node("Entries", [], position=(0, 40, 0), ident=ident + ".entries")
        close = level.button("Close", "close", (0, -70, 0), (100, 30), 122, [level.click(ident, "Close")])
        lists.append(level.node(name, [level.behaviour(cls, entryPrefab="template.%sEntry" % ident, entryContainer=ident + ".entries")],
                                [level.sprite("Backdrop", "panel", (0, 0, 0.1), (240, 180), 120, sliced=True, color=(0.85, 0.82, 0.72, 1)),
                                 container, close], position=(0, 20, -3), ident=ident, active=False))
    results = "results"
    def text(name, position, ident, size=14):
        return level.label(name, "", position, 132, size=size, color=(0, 0, 0, 1), label_ident=ident)
    window = level.node("ResultsWindow", [level.collider((280, 220)), level.behaviour(
        "ItemPreviewScreen", resultsBackground="results.backdrop", resultLineA="results.a", resultLineB="results.b", amountLabel="results.amount",
        bonusLabel="results.bonus", itemIcon="results.icon", itemCountLabel="results.count", itemDescriptionLabel="results.description")], [
        level.sprite("Backdrop", "panel", (0, 0, 0.1), (280, 220), 130, sliced=True, color=(0.9, 0.88, 0.8, 1), ident="results.backdrop"),
        level.label("Title", "", (0, 85, 0), 132, key="resultsTitle", color=(0, 0, 0, 1)),
        text("Experience", (0, 50, 0), "results.a"), text("Bonus", (0, 30, 0), "results.b"), text("Money", (0, 5, 0), "results.amount"),
        text("MoneyBonus", (0, -15, 0), "results.bonus"),
        level.sprite("Icon", "plain", (-90, -50, 0), (16, 16), 132, sprite_ident="results.icon"),
        text("Item", (10, -45, 0), "results.count"), text("ItemText", (10, -70, 0), "results.description", size=12),
    ], position=(0, 40, -4), ident=results, active=False)
    return [row, action, prompt] + lists + [window]


def list_entry_templates(level):
    entries = []
    for ident, target, method in (("skills", "SkillMenu", "PickSkill"), ("items", "ItemMenu", "ShowItemPopup")):
        label = level.label("Label", "", (0, 0, -0.1), 123, size=14, color=(0, 0, 0, 1))
        entries.append(level.node(ident.capitalize() + "Entry", [level.collider((200, 26)), level.behaviour(
            "ParentFinder", methodName=method, targetName=target, useParent=False)], [
            level.sprite("Body", "panel", (0, 0, 0), (200, 26), 121, sliced=True),
            level.sprite("Icon", "plain", (-85, 0, -0.05), (16, 16), 122), label], ident="template.%sEntry" % ident, active=False))
    return entries


def interface(level):
    root = level.node("UI Root", [
        level.behaviour("UIScreenRoot", automaticHeight=False, manualHeight=SCREEN_HEIGHT),
        level.behaviour("UIWidgetPanel"),
        level.behaviour("SceneObjectRegistry"),
    ], scale=(2.0 / SCREEN_HEIGHT,) * 3, children=[
        hud(level),
        game_menu(level),
        roster(level),
        recruit(level),
        place_panel(level),
        travel_map(level),
        quest_board(level),
        encounter(level),
    ] + battle(level) + [
        main_menu(level),
        slot_screen(level, "New Game Slots", "slots.new", True),
        slot_screen(level, "Save Slots", "slots.load", False),
    ])
    return root


def game_level():
    level = Level("Game")
    objects = [camera(level)] + atlas(level) + services(level) + [content(level), templates(level), interface(level)]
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
        lines = ["<table>"] + [' <entry key="%s">%s</entry>' % (key, escape(text)) for key, text in entries.items()] + ["</table>", ""]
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
