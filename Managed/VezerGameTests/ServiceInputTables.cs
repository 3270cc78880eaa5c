using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Notes what a service sends its objects: the party view's refresh, a two-choice popup's
    // answers and what a message relay forwards.
    public class ServiceMessageProbe : MonoBehaviour
    {
        public static readonly List<string> notes = new List<string>();

        private void OnPartyChange(int value) { notes.Add(name + ".OnPartyChange(" + value + ")"); }
        private void OnYes() { notes.Add(name + ".OnYes"); }
        private void OnNo() { notes.Add(name + ".OnNo"); }
        private void OnRelay(object value) { notes.Add(name + ".OnRelay(" + (value is float ? ((float)value).ToString("0.##") : value) + ")"); }
    }

    // The services a player meets through the event camera: item drags between the inventory
    // page, the equipment slots and the sell target, and the popups answering Escape. Each scenario
    // is played by the input test (Tests/Game/InputScriptTest.h): Start, the script of Input, Call
    // before the frames it names, Check.
    public static class ServiceInputTables
    {
        private static readonly Dictionary<string, GameObject> s_Objects = new Dictionary<string, GameObject>();
        private static readonly List<string> s_Notes = new List<string>();
        private static SaverTables.World s_World;
        private static InventoryScreen s_Screen;
        private static Character s_Member;
        private static readonly Dictionary<string, Item> s_Items = new Dictionary<string, Item>();

        // Screen points (pixels, origin bottom-left) of the slots.
        private static readonly Dictionary<int, Vector2> s_SlotPoints = new Dictionary<int, Vector2>
        {
            { 0, new Vector2(40f, 400f) }, { 1, new Vector2(100f, 400f) }, { 2, new Vector2(160f, 400f) }, { 3, new Vector2(220f, 400f) },
            { 20, new Vector2(60f, 100f) }, { 21, new Vector2(160f, 100f) }, { 19, new Vector2(260f, 100f) },
        };

        private static string Lines(params string[] lines) { return string.Join("\n", lines); }

        // A drag of a finger from one slot to another: press at the frame, two moves, the release.
        private static string Drag(int frame, int from, int to)
        {
            Vector2 a = s_SlotPoints[from], b = s_SlotPoints[to];
            return Lines(WidgetInputSupport.Touch(frame, 0, "began", a.x, a.y), WidgetInputSupport.Touch(frame + 1, 0, "moved", (a.x + b.x) / 2f, (a.y + b.y) / 2f),
                         WidgetInputSupport.Touch(frame + 2, 0, "moved", b.x, b.y), WidgetInputSupport.Touch(frame + 3, 0, "ended", b.x, b.y));
        }

        private static Item NewItem(string name, int kind, int level)
        {
            Item item = CharacterSupport.New<Item>(name);
            item.kind = kind;
            item.level = level;
            s_Items[name] = item;
            return item;
        }

        // A slot: a frame at the slot's screen point, the handler's object inside it at its rest.
        private static ItemDragHandler Slot(int index, string name)
        {
            Vector2 p = s_SlotPoints[index];
            GameObject frame = WidgetToolkitSupport.NewObject("Frame" + index, null);
            frame.transform.position = new Vector3(p.x - 160f, p.y - 240f, 0f);
            GameObject slot = WidgetToolkitSupport.NewObject(name, frame);
            slot.transform.localPosition = new Vector3(0f, 0f, ItemDragHandler.RestDepth);
            ItemDragHandler handler = slot.AddComponent<ItemDragHandler>();
            handler.owner = s_Screen;
            handler.slotIndex = index;
            s_Objects[name] = slot;
            return handler;
        }

        private static void Cam()
        {
            UICamera events = WidgetInputSupport.EventCamera("Eye", 0f, 0, false, true, false, false);
            events.gameObject.tag = "MainCamera";
        }

        // The world of the drag scenarios: a member of level 3 selected in the slot panel, the
        // inventory screen, the page's slots 0 to 3, the equipment slots 20 and 21, the sell target
        // and the party view.
        private static void DragWorld()
        {
            s_World = SaverTables.NewWorld();
            s_World.hub.currentCampaign = s_World.campaign;
            s_Member = CharacterSupport.NewCharacter("Member", s_World.fighter, 3, true);
            s_Member.slot = 2;
            s_World.hub.party[2] = s_Member;
            SlotPanel panel = CharacterSupport.New<SlotPanel>("Slot Panel");
            panel.slotIndex = 2;
            s_Screen = CharacterSupport.New<InventoryScreenRecorder>("Inventory Screen");
            s_Screen.selectedSlot = 7;
            foreach (int index in new[] { 0, 1, 2, 3, 20, 21 })
                Slot(index, "Slot" + index);
            Slot(19, ServiceTexts.SellTargetName);
            // What the screen did at its opening is not the drags'.
            NeighbourFakes.inventoryScreen.lines.Clear();
            GameObject view = CharacterSupport.NewObject("Party View");
            view.AddComponent<ServiceMessageProbe>();
            NeighbourFakes.Register(ServiceTexts.CharacterDisplayObject, view);
            Cam();
        }

        public static string Start(string scenario)
        {
            WidgetInputSupport.ResetEventCamera();
            NeighbourFakes.Reset();
            s_Objects.Clear();
            s_Notes.Clear();
            s_Items.Clear();
            ServiceMessageProbe.notes.Clear();
            switch (scenario)
            {
                case "Equip":
                    DragWorld();
                    NoticeTexts();
                    s_Screen.gridItems.AddRange(new[] { NewItem("Sword", 0, 3), NewItem("Potion", Item.ConsumableKind, 1), NewItem("Helmet", 0, 4) });
                    foreach (Item item in s_Screen.gridItems)
                        s_World.hub.inventory[item] = 1;
                    break;
                case "Swap":
                    DragWorld();
                    NoticeTexts();
                    s_Screen.gridItems.AddRange(new[] { NewItem("Axe", 0, 1), NewItem("Dagger", 0, 1) });
                    s_World.hub.inventory[s_Items["Axe"]] = 1;
                    s_World.hub.inventory[s_Items["Dagger"]] = 2;
                    for (int i = 0; i < 18; ++i)
                        s_World.hub.inventory[NewItem("Filler" + i, Item.ConsumableKind, 1)] = 1;
                    // A sword that the hub's AddItem would turn into a random variant.
                    s_Member.equipment[0] = NewItem("Sword", 0, 1);
                    s_Member.equipment[0].prefixChoices.Add(s_World.sharp);
                    s_Member.equipment[1] = NewItem("Shield", 0, 1);
                    break;
                case "Popups":
                {
                    GameObject notice = Popup("Notice");
                    NoticePopup popup = notice.AddComponent<NoticePopup>();
                    popup.titleText = "Title";
                    popup.bodyText = "Body";
                    popup.spriteName = "gem";
                    popup.titleLabel = Child(notice, "Title").AddComponent<UILabel>();
                    popup.bodyLabel = Child(notice, "Body").AddComponent<UILabel>();
                    popup.iconSprite = Child(notice, "Icon").AddComponent<UISprite>();
                    GameObject choice = Popup("Choice");
                    ConfirmPopup confirm = choice.AddComponent<ConfirmPopup>();
                    confirm.titleText = "Sure";
                    confirm.bodyText = "Really";
                    confirm.titleLabel = Child(choice, "Title").AddComponent<UILabel>();
                    confirm.bodyLabel = Child(choice, "Body").AddComponent<UILabel>();
                    GameObject asker = CharacterSupport.NewObject("Asker");
                    asker.AddComponent<ServiceMessageProbe>();
                    confirm.target = asker;
                    confirm.confirmMessage = "OnYes";
                    confirm.cancelMessage = "OnNo";
                    // GameUtil counted the confirm popup; the notice's count is already taken by
                    // an earlier close.
                    ConfirmPopup.openCount = 1;
                    NoticePopup.openCount = 0;
                    break;
                }
                default:
                    return "no scenario " + scenario;
            }
            return "";
        }

        private static void NoticeTexts()
        {
            if (LanguageTables.tables == null)
                LanguageTables.tables = new Dictionary<string, Dictionary<string, string>>();
            LanguageTables.tables[ServiceTexts.NoticeTable] = new Dictionary<string, string>
            {
                { ServiceTexts.CannotEquipTitleKey, "Not wearable" }, { ServiceTexts.CannotEquipTextKey, "only equipment" },
                { ServiceTexts.LevelTooLowTitleKey, "Too weak" }, { ServiceTexts.LevelTooLowTextKey, "level up first" },
                { ServiceTexts.InventoryFullTitleKey, "Full" }, { ServiceTexts.InventoryFullTextKey, "no room" },
            };
        }

        private static GameObject Popup(string name)
        {
            GameObject go = WidgetToolkitSupport.NewObject(name, null);
            s_Objects[name] = go;
            return go;
        }

        private static GameObject Child(GameObject parent, string name)
        {
            GameObject go = WidgetToolkitSupport.NewObject(parent.name + name, parent);
            s_Objects[go.name] = go;
            return go;
        }

        public static string Input(string scenario)
        {
            switch (scenario)
            {
                case "Equip":
                    // An empty slot, a potion, a helmet above the member's level, then the sword
                    // of the member's level into the empty slot 20.
                    return Lines(Drag(2, 3, 20), "frame 4 call empty", Drag(8, 1, 20), Drag(14, 2, 20), "frame 19 call refused", Drag(20, 0, 20),
                                 "frame 22 call dragging", "frame 26 call equipped");
                case "Swap":
                    // The axe for the worn sword with 20 keys (the axe's key leaves, the sword's
                    // comes back: no notice, the inventory did not fill); the dagger,
                    // two owned, for the shield (no room); the two worn slots swapped; the shield
                    // back into a full inventory; a worn sword the inventory has; the dagger sold.
                    return Lines("frame 1 call unsave", Drag(2, 0, 20), "frame 8 call swapped", Drag(8, 1, 21), "frame 14 call refused", Drag(14, 21, 20),
                                 "frame 20 call worn", Drag(20, 20, 0), "frame 26 call full", Drag(26, 21, 1), "frame 32 call grown", Drag(32, 1, 19));
                case "Popups":
                    return Lines("frame 3 call open", "frame 3 key 27 down", "frame 4 key 27 up");
            }
            return "";
        }

        private static string Place(string name)
        {
            GameObject go = s_Objects[name];
            BoxCollider box = go.GetComponent<BoxCollider>();
            return go.transform.localPosition + " " + (box != null ? box.size.ToString() : "no collider");
        }

        private static string Worn()
        {
            var names = new List<string>();
            foreach (Item item in s_Member.equipment)
                if (item != null)
                    names.Add(item.name);
            return string.Join(",", names.ToArray());
        }

        private static string Counts(params string[] names)
        {
            var counts = new List<string>();
            foreach (string name in names)
                counts.Add(name + "=" + s_World.hub.GetItemCount(s_Items[name]));
            return string.Join(" ", counts.ToArray()) + " keys=" + s_World.hub.inventory.Count;
        }

        private static string Screen()
        {
            string text = string.Join("|", NeighbourFakes.inventoryScreen.lines.ToArray());
            NeighbourFakes.inventoryScreen.lines.Clear();
            return text;
        }

        private static string Sent()
        {
            string text = string.Join("|", ServiceMessageProbe.notes.ToArray());
            ServiceMessageProbe.notes.Clear();
            return text;
        }

        private static string InventoryKey { get { return GameSaverKeys.SlotKey(1, GameSaverKeys.InventoryKey); } }

        private static bool Saved(out bool character)
        {
            character = s_World.store.HasKey(GameSaverKeys.EquipmentKey(1, s_Member.slot, 0));
            return s_World.store.HasKey(InventoryKey);
        }

        private static void Unsave()
        {
            s_World.store.values.Clear();
        }

        public static string Call(string scenario, string what)
        {
            switch (what)
            {
                case "empty":
                    s_Notes.Add("an empty slot's drag: dragging " + ItemDragHandler.isDragging + ", " + Place("Slot3"));
                    break;
                case "refused":
                    if (scenario == "Equip")
                        s_Notes.Add("refused: notices " + NoticePopup.openCount + " [" + NeighbourFakes.PopupsJoined() + "], worn [" + Worn() +
                                    "], " + Counts("Potion", "Helmet") + ", sent [" + Sent() + "], screen " + Screen());
                    else
                        s_Notes.Add("no room: notices " + NoticePopup.openCount + ", worn [" + Worn() + "], " + Counts("Dagger", "Axe", "Sword") + ", screen " + Screen());
                    break;
                case "dragging":
                {
                    GameObject slot = s_Objects["Slot0"];
                    s_Notes.Add("dragging " + ItemDragHandler.isDragging + ", collider " + (slot.GetComponent<Collider>() != null) + ", z " +
                                slot.transform.localPosition.z + ", selected " + s_Screen.selectedSlot);
                    break;
                }
                case "equipped":
                    s_Notes.Add("equipped: worn [" + Worn() + "], " + Counts("Sword") + ", sent [" + Sent() + "], dragging " + ItemDragHandler.isDragging);
                    break;
                case "unsave":
                    Unsave();
                    break;
                case "swapped":
                {
                    bool character;
                    bool inventory = Saved(out character);
                    Item back = null;
                    foreach (Item item in s_World.hub.inventory.Keys)
                        if (item.name == "Sword")
                            back = item;
                    s_Notes.Add("swapped: worn [" + Worn() + "], " + Counts("Axe", "Sword") + ", the very sword back " + ReferenceEquals(back, s_Items["Sword"]) +
                                ", saved inventory " + inventory + " character " + character + ", notices " + NoticePopup.openCount + ", sent [" + Sent() + "]");
                    Screen();
                    break;
                }
                case "worn":
                    s_Notes.Add("worn slots swapped: [" + Worn() + "] " + s_Member.equipment[0].name + " first");
                    break;
                case "full":
                    s_Notes.Add("full: notices " + NoticePopup.openCount + ", worn [" + Worn() + "], keys " + s_World.hub.inventory.Count);
                    s_Member.equipment[1] = s_Items["Sword"];
                    Screen();
                    break;
                case "grown":
                    s_Notes.Add("grown: worn [" + Worn() + "], " + Counts("Sword") + ", notices " + NoticePopup.openCount + ", screen " + Screen());
                    break;
                case "open":
                {
                    var notice = s_Objects["Notice"].GetComponent<NoticePopup>();
                    var confirm = s_Objects["Choice"].GetComponent<ConfirmPopup>();
                    s_Notes.Add("open: " + notice.titleLabel.text + "/" + notice.bodyLabel.text + "/" + notice.iconSprite.spriteName + " " +
                                confirm.titleLabel.text + "/" + confirm.bodyLabel.text + ", menu " + PanelController.instance.menuAvailable);
                    break;
                }
                default:
                    return "no call " + what;
            }
            return "";
        }

        public static string Check(string scenario)
        {
            var m = new Mismatches();
            string notes = string.Join("\n", s_Notes.ToArray());
            switch (scenario)
            {
                case "Equip":
                    m.Expect("the drops", Lines(
                        "an empty slot's drag: dragging False, (0.0, 0.0, -1.0) (50.0, 50.0, 1.0)",
                        "refused: notices 2 [Notice Not wearable: only equipment|Notice Too weak: level up first], worn [], Potion=1 Helmet=1 keys=3, sent [], screen BuildGrid|ShowDetails|Refresh 1|BuildGrid|ShowDetails|Refresh 2|BuildGrid|ShowDetails",
                        "dragging True, collider False, z -5, selected 0",
                        "equipped: worn [Sword], Sword=0 keys=2, sent [Party View.OnPartyChange(0)], dragging False"), notes);
                    foreach (string slot in new[] { "Slot0", "Slot1", "Slot2", "Slot3", "Slot20" })
                        m.Expect(slot + " at rest with its box", "(0.0, 0.0, -1.0) (50.0, 50.0, 1.0)", Place(slot));
                    m.Expect("the screen after the sword's drop", "Refresh 0|ShowSlot|BuildGrid|ShowDetails", LastLines(4));
                    break;
                case "Swap":
                    m.Expect("the drops", Lines(
                        "swapped: worn [Axe,Shield], Axe=0 Sword=1 keys=20, the very sword back True, saved inventory True character True, notices 0, sent [Party View.OnPartyChange(0)]",
                        "no room: notices 1, worn [Axe,Shield], Dagger=2 Axe=0 Sword=1 keys=20, screen Refresh 1|BuildGrid|ShowDetails",
                        "worn slots swapped: [Shield,Axe] Shield first",
                        "full: notices 2, worn [Shield,Axe], keys 20",
                        "grown: worn [Shield], Sword=2 keys=20, notices 2, screen Refresh 21|ShowSlot|BuildGrid|ShowDetails"), notes);
                    m.Expect("the sale", "Refresh 1|ShowPrice Dagger|ShowSlot|BuildGrid|ShowDetails", Screen());
                    m.Expect("the sell target at rest with its box", "(0.0, 0.0, -1.0) (50.0, 50.0, 1.0)", Place(ServiceTexts.SellTargetName));
                    break;
                case "Popups":
                    m.Expect("shown", "open: Title/Body/gem Sure/Really, menu False", notes);
                    m.Expect("Escape closed both", "True True", (s_Objects["Notice"] == null) + " " + (s_Objects["Choice"] == null));
                    m.Expect("the choice popup's answer", "Asker.OnNo", Sent());
                    m.Expect("the counts never below 0", "0 0", NoticePopup.openCount + " " + ConfirmPopup.openCount);
                    m.Expect("the menu back", true, PanelController.instance.menuAvailable);
                    break;
            }
            WidgetToolkitSupport.CleanUp();
            SaverTables.CleanUpWorld();
            return m.ToString();
        }

        private static string LastLines(int count)
        {
            List<string> lines = NeighbourFakes.inventoryScreen.lines;
            return string.Join("|", lines.GetRange(System.Math.Max(0, lines.Count - count), System.Math.Min(count, lines.Count)).ToArray());
        }
    }
}
