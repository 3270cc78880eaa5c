using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Scenarios of the event camera and its hooks: each sets a scene up, gives the input script the
    // test plays frame by frame (touches through the input feed, mouse, keys, typing, controller
    // axes and calls back here from the test's side), and compares the messages logged.
    //
    // Script lines besides the feed's own: "frame <n> mouse <x> <y>" (pixels, bottom-left),
    // "frame <n> key <code> down|up", "frame <n> type <text>", "frame <n> wheel <delta>",
    // "frame <n> joystick <axis> <value>", "frame <n> lift" (every finger gone without an end)
    // and "frame <n> call <name>" (Call below, before that frame).
    public static class WidgetInputTables
    {
        private static readonly Dictionary<string, GameObject> s_Objects = new Dictionary<string, GameObject>();
        private static readonly List<string> s_Notes = new List<string>();
        private static UILocalizationTable s_EarlierTable;

        private static string T(int frame, int finger, string phase, float x, float y) { return WidgetInputSupport.Touch(frame, finger, phase, x, y); }

        private static GameObject W(string name, int layer, float x, float y, float w, float h)
        {
            GameObject go = WidgetInputSupport.Widget(name, layer, x, y, w, h);
            s_Objects[name] = go;
            return go;
        }

        private static UICamera Cam(string name, float depth, int layer, bool mouse, bool touch, bool keys, bool controller)
        {
            UICamera cam = WidgetInputSupport.EventCamera(name, depth, layer, mouse, touch, keys, controller);
            s_Objects[name] = cam.gameObject;
            return cam;
        }

        // A text input over a screen point whose child label shows its placeholder, the name, in
        // a resting grey; green while active.
        private static T Input<T>(string name, float x, float y, bool password) where T : UITextInput
        {
            GameObject go = W(name, 0, x, y, 120f, 40f);
            go.active = false;
            UILabel label = WidgetToolkitSupport.NewObject(name + "Label", go).AddComponent<UILabel>();
            label.text = name;
            label.color = Color.grey;
            T input = go.AddComponent<T>();
            input.label = label;
            input.activeColor = Color.green;
            input.isPassword = password;
            go.active = true;
            return input;
        }

        private static UITextInput Input(string name, float x, float y, bool password) { return Input<UITextInput>(name, x, y, password); }

        // A drop-down list of those options at a place, its value label a child; a collider over
        // the label to tap it (the label of "abc" is 27 x 10 pixels from its top-left corner).
        private static UIDropDownList Picker(string name, Vector3 position, UISpriteSheet atlas, UITextFont font, params string[] options)
        {
            GameObject go = WidgetToolkitSupport.NewObject(name, null);
            s_Objects[name] = go;
            go.transform.position = position;
            go.AddComponent<ToolkitMessageLog>();
            BoxCollider box = go.AddComponent<BoxCollider>();
            box.isTrigger = true;
            box.center = new Vector3(15f, -5f, 0f);
            box.size = new Vector3(30f, 10f, 0f);
            UILabel value = WidgetToolkitSupport.NewObject(name + "Value", go).AddComponent<UILabel>();
            value.pivot = UIWidget.AnchorPoint.TopLeft;
            value.SetFont(font);
            value.SetText("abc");
            value.transform.localPosition = Vector3.zero;
            value.transform.localScale = new Vector3(10f, 10f, 1f);
            UIDropDownList list = go.AddComponent<UIDropDownList>();
            list.listAtlas = atlas;
            list.listFont = font;
            list.valueLabel = value;
            list.frameSpriteName = "frame";
            list.markerSpriteName = "marker";
            list.options = new List<string>(options);
            return list;
        }

        private static string Only(string log, string prefix)
        {
            var kept = new List<string>();
            foreach (string entry in log.Split('|'))
                if (entry.StartsWith(prefix))
                    kept.Add(entry);
            return string.Join("|", kept.ToArray());
        }

        private static string Lines(params string[] lines) { return string.Join("\n", lines); }

        public static string Start(string scenario)
        {
            WidgetInputSupport.ResetEventCamera();
            s_Objects.Clear();
            s_Notes.Clear();
            switch (scenario)
            {
                case "TwoCameras":
                    // The camera of depth 3 sorts first at its wake-up; its depth drops to 0 after,
                    // so the next ray pass must try the depth-1 camera first.
                    Cam("Near", 1f, 8, false, true, false, false);
                    UICamera far = Cam("Far", 3f, 9, false, true, false, false);
                    far.camera.depth = 0f;
                    W("Front", 8, 100f, 100f, 60f, 60f);
                    W("Back", 9, 100f, 100f, 60f, 60f);
                    W("BackOnly", 9, 250f, 400f, 60f, 60f);
                    break;
                case "ClickModes":
                    Cam("Eye", 0f, 0, false, true, false, false);
                    W("Strict", 0, 160f, 100f, 300f, 60f).AddComponent<ClickModeSetter>();
                    W("Loose", 0, 160f, 300f, 300f, 60f);
                    W("A", 0, 60f, 420f, 60f, 60f);
                    W("B", 0, 260f, 420f, 60f, 60f);
                    break;
                case "Mouse":
                    Cam("Eye", 0f, 0, true, false, true, false);
                    W("A", 0, 100f, 100f, 60f, 60f);
                    W("B", 0, 200f, 300f, 60f, 60f).AddComponent<ClickModeSetter>();
                    break;
                case "Keys":
                    Cam("Eye", 0f, 0, false, false, true, true);
                    UICamera.Selection = W("K", 0, 100f, 100f, 60f, 60f);
                    break;
                case "Hooks":
                    Cam("Eye", 0f, 0, false, true, true, false);
                    GameObject hooked = W("Hooked", 0, 60f, 60f, 60f, 60f);
                    UIEventHooks hooks = UIEventHooks.Attach(hooked);
                    hooks.clickHandler += go => s_Notes.Add("click " + go.name);
                    hooks.pressHandler += (go, on) => s_Notes.Add("press " + go.name + " " + on);
                    hooks.dragHandler += (go, d) => s_Notes.Add("drag " + d.x);
                    UIEventHooks again = UIEventHooks.Attach(hooked);
                    if (!ReferenceEquals(hooks, again))
                        s_Notes.Add("Attach added a second hooks component");
                    again.selectionHandler += (go, on) => s_Notes.Add("selection " + on);

                    GameObject sink = W("Sink", 0, 300f, 20f, 10f, 10f);
                    UIEventForwarder forwarder = W("Forwarder", 0, 160f, 60f, 60f, 60f).AddComponent<UIEventForwarder>();
                    forwarder.forwardTarget = sink;
                    forwarder.forwardPress = true;
                    forwarder.forwardClick = true;
                    UIEventForwarder unaimed = W("Unaimed", 0, 260f, 60f, 60f, 60f).AddComponent<UIEventForwarder>();
                    unaimed.forwardPress = unaimed.forwardClick = unaimed.forwardHover = unaimed.forwardSelection = true;

                    UIClickMessage onRelease = W("Clicker", 0, 60f, 160f, 60f, 60f).AddComponent<UIClickMessage>();
                    onRelease.messageName = "OnFired";
                    onRelease.fireOn = UIClickMessage.Trigger.Release;
                    GameObject parent = W("Parent", 0, 300f, 300f, 10f, 10f);
                    WidgetToolkitSupport.NewObject("Child", parent).AddComponent<ToolkitMessageLog>();
                    WidgetToolkitSupport.NewObject("Grandchild", parent.transform.GetChild(0).gameObject).AddComponent<ToolkitMessageLog>();
                    UIClickMessage family = W("Family", 0, 160f, 160f, 60f, 60f).AddComponent<UIClickMessage>();
                    family.messageName = "OnFired";
                    family.messageReceiver = parent;
                    family.includeDescendants = true;
                    break;
                case "ArrowFocus":
                    Cam("Eye", 0f, 0, false, true, true, false);
                    // Tab runs Starter -> A (down only) -> B (right wins over down) -> C; a click
                    // on C moves the selection to A.
                    UIArrowKeyFocus starter = W("Starter", 0, 30f, 300f, 20f, 20f).AddComponent<UIArrowKeyFocus>();
                    UIArrowKeyFocus a = W("FocusA", 0, 60f, 400f, 20f, 20f).AddComponent<UIArrowKeyFocus>();
                    UIArrowKeyFocus b = W("FocusB", 0, 160f, 400f, 20f, 20f).AddComponent<UIArrowKeyFocus>();
                    UIArrowKeyFocus c = W("FocusC", 0, 260f, 400f, 60f, 60f).AddComponent<UIArrowKeyFocus>();
                    starter.focusAtStart = true;
                    starter.focusDown = a;
                    a.focusDown = b;
                    b.focusRight = c;
                    b.focusDown = a;
                    c.focusOnClick = a;
                    break;
                case "ScrollDrag":
                {
                    Cam("Eye", 0f, 0, false, true, false, false);
                    // A clip window of 200 x 100 over contents 300 wide; the area drags along x.
                    GameObject scroll = WidgetToolkitSupport.NewObject("Scroll", null);
                    s_Objects["Scroll"] = scroll;
                    UIWidgetPanel panel = scroll.AddComponent<UIWidgetPanel>();
                    panel.SetClipping(UIBatchDrawer.ClipMode.ClipShader1);
                    panel.SetClipRange(new Vector4(0f, 0f, 200f, 100f));
                    TestQuadWidget content = WidgetToolkitSupport.NewObject("Content", scroll).AddComponent<TestQuadWidget>();
                    content.transform.localScale = new Vector3(300f, 50f, 1f);
                    UIDragScrollArea area = W("Area", 0, 160f, 240f, 200f, 100f).AddComponent<UIDragScrollArea>();
                    area.scrollPanel = panel;
                    area.restrictWithinPanel = true;
                    area.dragScale = new Vector3(1f, 0f, 0f);
                    break;
                }
                case "ObjectDrag":
                {
                    Cam("Eye", 0f, 0, false, true, false, false);
                    GameObject thing = WidgetToolkitSupport.NewObject("Thing", null);
                    thing.transform.position = new Vector3(5f, 5f, 0f);
                    s_Objects["Thing"] = thing;
                    W("Handle", 0, 60f, 60f, 60f, 60f).AddComponent<UIObjectDrag>().dragTarget = thing.transform;
                    // A camera drag follows the finger even while disabled; it needs no bounds to.
                    Camera map = WidgetMotionTables.PixelCamera("Map", -1f);
                    map.cullingMask = 0;
                    map.orthographicSize = 2f;
                    s_Objects["Map"] = map.gameObject;
                    GameObject pad = W("Pad", 0, 260f, 60f, 60f, 60f);
                    pad.active = false;
                    UICameraDrag drag = pad.AddComponent<UICameraDrag>();
                    drag.dragCamera = map.transform;
                    pad.active = true;
                    drag.enabled = false;
                    break;
                }
                case "KeyboardInput":
                {
                    Cam("Eye", 0f, 0, false, true, false, false);
                    UITextInput name = Input("Name", 100f, 400f, false);
                    name.eventReceiver = W("Sink", 0, 300f, 20f, 10f, 10f);
                    Input("Secret", 100f, 300f, true);
                    PlayerPrefs.SetString("VezerTests.StoredName", "Ann");
                    PlayerPrefs.SetString("VezerTests.StoredSecret", "old");
                    UIStoredTextInput stored = Input<UIStoredTextInput>("Stored", 100f, 200f, false);
                    stored.prefsKey = "VezerTests.StoredName";
                    UIStoredTextInput storedSecret = Input<UIStoredTextInput>("StoredSecret", 100f, 100f, true);
                    storedSecret.prefsKey = "VezerTests.StoredSecret";
                    break;
                }
                case "TypedInput":
                {
                    Cam("Eye", 0f, 0, false, false, true, false);
                    UITextInput typed = Input("Typed", 100f, 400f, false);
                    typed.maxChars = 5;
                    typed.eventReceiver = W("Sink", 0, 300f, 20f, 10f, 10f);
                    typed.label.SetMultiLine(false);
                    break;
                }
                case "DropDown":
                {
                    Cam("Eye", 0f, 0, false, true, true, false);
                    UISpriteSheet atlas = WidgetToolkitSupport.NewObject("Atlas", null).AddComponent<UISpriteSheet>();
                    atlas.SetSpriteMaterial(WidgetToolkitSupport.NewMaterial("Toolkit/Test", "AtlasMaterial"));
                    var sprites = new List<UISpriteSheet.Entry>();
                    sprites.Add(new UISpriteSheet.Entry { name = "frame", outer = new Rect(0f, 0f, 10f, 10f), inner = new Rect(2f, 3f, 6f, 4f) });
                    sprites.Add(new UISpriteSheet.Entry { name = "marker", outer = new Rect(10f, 0f, 10f, 10f), inner = new Rect(11f, 1f, 8f, 8f) });
                    atlas.SetSprites(sprites);
                    UITextFont font = WidgetTextTables.NewFont("ListFont");
                    UIDropDownList list = Picker("Picker", new Vector3(-100f, 100f, 0f), atlas, font, "abc", "defgh", "z");
                    list.openDirection = UIDropDownList.Placement.PlaceBelow;
                    list.animateOpen = false;
                    list.choiceReceiver = W("Sink", 0, 300f, 20f, 10f, 10f);
                    Picker("Single", new Vector3(60f, 100f, 0f), atlas, font, "abc");
                    Picker("Low", new Vector3(-100f, -150f, 0f), atlas, font, "abc", "defgh").chosenOption = "defgh";
                    // Options shown through the toolkit's table: the message carries the key.
                    // The table of the test, whatever table an earlier one left registered.
                    s_EarlierTable = UILocalizationTable.GetInstance();
                    if (s_EarlierTable != null)
                        s_EarlierTable.UnregisterInstance();
                    UILocalizationTable table = WidgetToolkitSupport.NewObject("Tongues", null).AddComponent<UILocalizationTable>();
                    table.languages = new[] { (TextAsset)Resources.Load("UI/Tongue"), (TextAsset)Resources.Load("UI/Other") };
                    table.SetLanguage("Tongue");
                    UIDropDownList local = Picker("Local", new Vector3(60f, -100f, 0f), atlas, font, "abc", "defgh");
                    local.localizeOptions = true;
                    local.animateOpen = false;
                    local.choiceReceiver = W("LocalSink", 0, 300f, 40f, 10f, 10f);
                    break;
                }
                case "Slider":
                {
                    Cam("Eye", 0f, 0, false, true, false, false);
                    // A bar 200 pixels wide from screen x 60, in five steps, with a knob.
                    GameObject go = W("Slider", 0, 60f, 240f, 1f, 1f);
                    BoxCollider box = go.GetComponent<BoxCollider>();
                    box.center = new Vector3(100f, 0f, 0f);
                    box.size = new Vector3(200f, 20f, 0f);
                    TestQuadWidget bar = WidgetToolkitSupport.NewObject("Bar", go).AddComponent<TestQuadWidget>();
                    bar.transform.localScale = new Vector3(200f, 20f, 1f);
                    UIProgressSlider slider = go.AddComponent<UIProgressSlider>();
                    slider.barForeground = bar.transform;
                    slider.knob = WidgetToolkitSupport.NewObject("Knob", go).transform;
                    slider.stepCount = 5;
                    slider.valueReceiver = go;
                    break;
                }
                case "Vanishing":
                    Cam("Eye", 0f, 0, false, true, false, false);
                    W("Held", 0, 100f, 100f, 60f, 60f);
                    break;
                case "CameraOrder":
                    // No input: the calls change the depths, or take a camera away, and note the
                    // order a ray pass leaves.
                    Cam("Low", 1f, 10, false, false, false, false);
                    Cam("Mid", 2f, 11, false, false, false, false);
                    Cam("High", 3f, 12, false, false, false, false);
                    break;
                default:
                    return "no scenario " + scenario;
            }
            return "";
        }

        public static string Input(string scenario)
        {
            switch (scenario)
            {
                case "TwoCameras":
                    return Lines(T(2, 0, "began", 100f, 100f), T(3, 0, "ended", 100f, 100f), T(5, 0, "began", 250f, 400f), T(6, 0, "ended", 250f, 400f));
                case "ClickModes":
                    // Tolerance max(40, 0.1 x 480) = 48 pixels: 50 cancels the click, 45 does not;
                    // without the setter any move clicks; a release over another object drops.
                    return Lines(T(2, 0, "began", 100f, 100f), T(3, 0, "moved", 150f, 100f), T(4, 0, "ended", 150f, 100f),
                                 T(6, 0, "began", 100f, 100f), T(7, 0, "moved", 145f, 100f), T(8, 0, "ended", 145f, 100f),
                                 T(10, 1, "began", 50f, 300f), T(11, 1, "moved", 250f, 300f), T(12, 1, "ended", 250f, 300f),
                                 T(14, 0, "began", 60f, 420f), T(15, 0, "moved", 260f, 420f), T(16, 0, "ended", 260f, 420f));
                case "Mouse":
                    return Lines("frame 2 mouse 100 100", "frame 4 call selectA", "frame 6 mouse 300 400", "frame 8 key 27 down", "frame 8 type x",
                                 "frame 9 key 27 up", "frame 10 mouse 200 300", "frame 12 key 323 down", "frame 13 mouse 204 300", "frame 14 key 323 up",
                                 "frame 16 wheel 1", "frame 60 mouse 205 300");
                case "Keys":
                    return Lines("frame 2 key 273 down", "frame 3 key 273 up", "frame 4 key 119 down", "frame 4 key 115 down", "frame 5 key 119 up",
                                 "frame 5 key 115 up", "frame 6 key 275 down", "frame 7 key 275 up", "frame 8 key 97 down", "frame 9 key 97 up",
                                 "frame 10 key 9 down", "frame 11 key 9 up", "frame 12 type hi", "frame 13 key 127 down", "frame 14 key 127 up",
                                 "frame 16 key 13 down", "frame 17 key 13 up",
                                 // The controller: vertical and horizontal held from frame 20; the
                                 // vertical steps at once and after 0.25 s, holding the horizontal
                                 // back; with the vertical let go the horizontal steps.
                                 "frame 20 joystick 1 -1", "frame 20 joystick 0 1", "frame 30 joystick 1 0", "frame 38 joystick 0 0",
                                 "frame 40 key 331 down", "frame 41 key 331 up", "frame 44 key 27 down", "frame 45 key 27 up", "frame 46 type z");
                case "Hooks":
                    return Lines(T(2, 0, "began", 60f, 60f), T(3, 0, "moved", 70f, 60f), T(4, 0, "ended", 70f, 60f),
                                 T(6, 0, "began", 160f, 60f), T(7, 0, "ended", 160f, 60f),
                                 T(9, 0, "began", 260f, 60f), T(10, 0, "ended", 260f, 60f),
                                 T(12, 0, "began", 60f, 160f), T(13, 0, "moved", 60f, 300f), T(14, 0, "ended", 60f, 300f),
                                 T(16, 0, "began", 160f, 160f), T(17, 0, "ended", 160f, 160f));
                case "ArrowFocus":
                    return Lines("frame 2 key 9 down", "frame 3 key 9 up", "frame 4 key 9 down", "frame 5 key 9 up", "frame 6 key 9 down", "frame 7 key 9 up",
                                 T(8, 0, "began", 260f, 400f), T(9, 0, "ended", 260f, 400f), "frame 10 key 273 down", "frame 11 key 273 up");
                case "ScrollDrag":
                    return Lines(T(2, 0, "began", 160f, 240f), T(3, 0, "moved", 190f, 240f), T(4, 0, "moved", 220f, 240f), T(5, 0, "moved", 250f, 240f),
                                 T(6, 0, "ended", 250f, 240f), "frame 5 call dragged", "frame 8 call gliding", "frame 150 call rest");
                case "ObjectDrag":
                    return Lines(T(2, 0, "began", 60f, 60f), T(3, 0, "moved", 100f, 100f), T(4, 0, "ended", 100f, 100f),
                                 T(6, 1, "began", 260f, 60f), T(7, 1, "moved", 250f, 60f), T(8, 1, "ended", 250f, 60f), "frame 5 call followed", "frame 40 call still");
                case "KeyboardInput":
                    // Tap the input, the keyboard types, done (the label keeps its active colour
                    // over the typed text); tap the password, then beside it with its keyboard
                    // open: the placeholder is back.
                    return Lines(T(2, 0, "began", 100f, 400f), T(3, 0, "ended", 100f, 400f), "frame 4 call name", "frame 5 keyboard text hello", "frame 6 call name",
                                 "frame 7 keyboard done", "frame 9 call name", T(10, 0, "began", 100f, 300f), T(11, 0, "ended", 100f, 300f), "frame 13 keyboardflags",
                                 "frame 14 call secret", T(15, 0, "began", 250f, 250f), T(16, 0, "ended", 250f, 250f), "frame 18 call secret",
                                 "frame 19 call stored", "frame 20 call collect");
                case "TypedInput":
                    return Lines("frame 2 call typing", "frame 3 type ab", "frame 4 call typed", "frame 5 type \\b\\bxyzuvw", "frame 6 call typed",
                                 "frame 7 type \\b\\b\\b\\b\\b\\bq\\rzz", "frame 9 call typed");
                case "DropDown":
                    // Tap the list, press its second option (chosen at the press, closing the
                    // list), tap it again, the down arrow chooses the third, Escape closes; the
                    // one-option list never opens; the low list opens above itself.
                    return Lines(T(2, 0, "began", 75f, 335f), T(3, 0, "ended", 75f, 335f), "frame 4 call popup", T(5, 0, "began", 91f, 307f),
                                 T(6, 0, "ended", 91f, 307f), "frame 7 call popup", T(8, 0, "began", 75f, 335f), T(9, 0, "ended", 75f, 335f),
                                 "frame 11 key 274 down", "frame 12 key 274 up", "frame 12 call popup", "frame 13 key 27 down", "frame 14 key 27 up", "frame 15 call popup",
                                 T(16, 0, "began", 235f, 335f), T(17, 0, "ended", 235f, 335f), "frame 18 call single", "frame 19 call low", "frame 30 call local");
                case "Slider":
                    // A quarter, then dragged through a half to three quarters.
                    return Lines(T(2, 0, "began", 110f, 240f), T(3, 0, "moved", 160f, 242f), T(4, 0, "moved", 210f, 238f), T(5, 0, "ended", 210f, 238f));
                case "Vanishing":
                    return Lines(T(2, 0, "began", 100f, 100f), T(3, 0, "moved", 110f, 100f), "frame 5 lift");
                case "CameraOrder":
                    return Lines("frame 2 call cameras", "frame 3 call camerasHighTo0", "frame 4 call camerasHighTo2",
                                 "frame 5 call camerasLowCameraGone");
            }
            return "";
        }

        public static string Call(string scenario, string what)
        {
            if (what.StartsWith("cameras"))
                return CameraOrderCall(what);
            switch (what)
            {
                case "dragged":
                {
                    // Before frame 5: two moves of 30 pixels, the clip window the other way.
                    Transform t = s_Objects["Scroll"].transform;
                    s_Notes.Add("dragged " + t.localPosition.x + " " + s_Objects["Scroll"].GetComponent<UIWidgetPanel>().clipRange.x);
                    return "";
                }
                case "gliding":
                    s_Notes.Add("gliding " + (s_Objects["Scroll"].transform.localPosition.x > 90f));
                    return "";
                case "rest":
                {
                    Transform t = s_Objects["Scroll"].transform;
                    float x = t.localPosition.x;
                    UIPanelSpring spring = s_Objects["Scroll"].GetComponent<UIPanelSpring>();
                    s_Notes.Add("rest " + (x > 45f && x < 50.5f) + " " + (spring != null && !spring.enabled) + " " +
                                (Mathf.Abs(x + s_Objects["Scroll"].GetComponent<UIWidgetPanel>().clipRange.x) < 1e-3f ? "True" : "clip " + s_Objects["Scroll"].GetComponent<UIWidgetPanel>().clipRange.x + " at " + x));
                    return "";
                }
                case "followed":
                    s_Notes.Add("followed " + s_Objects["Thing"].transform.position);
                    return "";
                case "still":
                    s_Notes.Add("still " + s_Objects["Thing"].transform.position + " camera " + s_Objects["Map"].transform.position);
                    return "";
                case "name":
                case "secret":
                {
                    UITextInput input = s_Objects[what == "name" ? "Name" : "Secret"].GetComponent<UITextInput>();
                    s_Notes.Add(what + " \"" + input.label.GetText() + "\" \"" + input.GetText() + "\" " + input.IsSelected() + " " + (input.label.color == Color.green ? "active" : "resting") +
                                " " + input.label.GetPassword() + " " + (input.keyboard != null));
                    return "";
                }
                case "stored":
                {
                    s_Notes.Add("stored " + s_Objects["Stored"].GetComponent<UITextInput>().GetText() + " " + s_Objects["StoredSecret"].GetComponent<UITextInput>().GetText());
                    s_Objects["Stored"].GetComponent<UIStoredTextInput>().SetText("Bea");
                    s_Objects["Stored"].GetComponent<UIStoredTextInput>().SaveText();
                    s_Objects["StoredSecret"].GetComponent<UIStoredTextInput>().SaveText();
                    s_Notes.Add("saved " + PlayerPrefs.GetString("VezerTests.StoredName") + " " + PlayerPrefs.GetString("VezerTests.StoredSecret"));
                    return "";
                }
                case "typing":
                {
                    UITextInput typed = s_Objects["Typed"].GetComponent<UITextInput>();
                    typed.GetType().GetField("onScreenKeyboard", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance).SetValue(typed, false);
                    UICamera.Selection = typed.gameObject;
                    return "";
                }
                case "typed":
                {
                    UITextInput typed = s_Objects["Typed"].GetComponent<UITextInput>();
                    s_Notes.Add("\"" + typed.label.GetText() + "\" " + typed.IsSelected());
                    return "";
                }
                case "popup":
                {
                    UIDropDownList list = s_Objects["Picker"].GetComponent<UIDropDownList>();
                    s_Notes.Add((list.IsOpen ? "open" : "closed") + " " + list.GetSelection() + " " + list.valueLabel.GetText());
                    return "";
                }
                case "local":
                {
                    UIDropDownList local = s_Objects["Local"].GetComponent<UIDropDownList>();
                    s_Objects["Local"].SendMessage("OnPointerClick");
                    var texts = new List<string>();
                    UILabel second = null;
                    foreach (UILabel label in GameObject.Find(UIToolkitTexts.DropDownPopup).GetComponentsInChildren<UILabel>())
                    {
                        texts.Add(label.GetText());
                        if (label.GetText() == "Delta")
                            second = label;
                    }
                    if (second != null)
                        second.gameObject.SendMessage("OnPointerPress", true);
                    s_Notes.Add("local " + string.Join(" ", texts.ToArray()) + " " + local.GetSelection() + " " + local.valueLabel.GetText());
                    s_Objects["Local"].SendMessage("OnSelectionChange", false);
                    // Inactive at a change of language, it reads the language again when shown.
                    s_Objects["Local"].active = false;
                    UILocalizationTable.GetInstance().SetLanguage("Other");
                    s_Objects["Local"].active = true;
                    s_Notes.Add("shown again " + local.valueLabel.GetText());
                    return "";
                }
                case "single":
                    s_Notes.Add("single " + (s_Objects["Single"].GetComponent<UIDropDownList>().IsOpen ? "open" : "closed"));
                    return "";
                case "low":
                {
                    GameObject low = s_Objects["Low"];
                    low.SendMessage("OnPointerClick");
                    GameObject popup = GameObject.Find(UIToolkitTexts.DropDownPopup);
                    s_Notes.Add("low " + (popup != null && popup.transform.position.y > low.transform.position.y ? "above" : "not above"));
                    low.SendMessage("OnSelectionChange", false);
                    return "";
                }
                case "collect":
                    // The keyboards dropped: their records go on the main thread in the frames after.
                    WidgetInputSupport.CollectRecords();
                    return "";
                case "selectA":
                    UICamera.Selection = s_Objects["A"];
                    return "";
            }
            if (what.StartsWith("flags "))
            {
                s_Notes.Add(what);
                return "";
            }
            return "no call " + what;
        }

        // A step of the camera order scenario, then the order of the event cameras after a ray pass.
        private static string CameraOrderCall(string what)
        {
            if (what == "camerasHighTo0")
                s_Objects["High"].GetComponent<Camera>().depth = 0f;
            else if (what == "camerasHighTo2")
                s_Objects["High"].GetComponent<Camera>().depth = 2f;
            else if (what == "camerasLowCameraGone")
                VezerEngine.Object.DestroyImmediate(s_Objects["Low"].GetComponent<Camera>());
            else if (what != "cameras")
                return "no call " + what;
            RaycastHit hit = new RaycastHit();
            UICamera.CastPointerRay(new Vector3(10f, 10f, 0f), ref hit);
            var names = new List<string>();
            foreach (UICamera cam in UICamera.eventCameras)
                names.Add(cam.name);
            s_Notes.Add(string.Join(",", names.ToArray()));
            return "";
        }

        public static string Check(string scenario)
        {
            var m = new Mismatches();
            string log = ToolkitMessageLog.Take();
            switch (scenario)
            {
                case "TwoCameras":
                    m.Expect("the depth-1 camera first, the other only where it misses",
                             "Front.OnPointerPress(True)|Front.OnPointerPress(False)|Front.OnSelectionChange(True)|Front.OnPointerClick()|" +
                                 "BackOnly.OnPointerPress(True)|Front.OnSelectionChange(False)|BackOnly.OnPointerPress(False)|BackOnly.OnSelectionChange(True)|BackOnly.OnPointerClick()",
                             log);
                    break;
                case "ClickModes":
                    m.Expect("messages",
                             "Strict.OnPointerPress(True)|Strict.OnPointerDrag(50,0)|Strict.OnPointerPress(False)|Strict.OnSelectionChange(True)|" +
                                 "Strict.OnPointerPress(True)|Strict.OnPointerDrag(45,0)|Strict.OnPointerPress(False)|Strict.OnPointerClick()|" +
                                 "Loose.OnPointerPress(True)|Strict.OnSelectionChange(False)|Loose.OnPointerDrag(200,0)|Loose.OnPointerPress(False)|Loose.OnSelectionChange(True)|Loose.OnPointerClick()|" +
                                 "A.OnPointerPress(True)|Loose.OnSelectionChange(False)|A.OnPointerDrag(200,0)|A.OnPointerPress(False)|B.OnPointerDrop(A)",
                             log);
                    m.Expect("a drop leaves no selection", true, UICamera.Selection == null);
                    break;
                case "Mouse":
                    m.Expect("messages",
                             "A.OnPointerHover(True)|A.OnSelectionChange(True)|A.OnSelectionChange(False)|A.OnPointerHover(False)|" +
                                 "B.OnPointerHover(True)|B.OnPointerPress(True)|B.OnPointerDrag(4,0)|B.OnPointerDrag(4,0)|B.OnPointerDrag(4,0)|" +
                                 "B.OnPointerPress(False)|B.OnPointerHover(True)|B.OnSelectionChange(True)|B.OnScrollWheel(up)|B.OnTooltipRequest(True)|B.OnTooltipRequest(False)",
                             log);
                    break;
                case "Keys":
                    m.Expect("messages",
                             "K.OnPointerHover(True)|K.OnSelectionChange(True)|K.OnNavigationKey(273)|K.OnNavigationKey(273)|K.OnNavigationKey(275)|K.OnNavigationKey(276)|K.OnNavigationKey(9)|" +
                                 "K.OnTextInput(hi)|K.OnTextInput(\\b)|K.OnPointerPress(True)|K.OnPointerPress(False)|K.OnPointerHover(True)|K.OnPointerClick()|" +
                                 "K.OnNavigationKey(273)|K.OnNavigationKey(273)|K.OnNavigationKey(275)|K.OnNavigationKey(27)|K.OnSelectionChange(False)|K.OnPointerHover(False)",
                             log);
                    break;
                case "Hooks":
                    m.Expect("messages",
                             "Hooked.OnPointerPress(True)|Hooked.OnPointerDrag(10,0)|Hooked.OnPointerPress(False)|Hooked.OnSelectionChange(True)|Hooked.OnPointerClick()|" +
                                 "Forwarder.OnPointerPress(True)|Sink.OnPointerPress(True)|Hooked.OnSelectionChange(False)|Forwarder.OnPointerPress(False)|Sink.OnPointerPress(False)|" +
                                 "Forwarder.OnSelectionChange(True)|Forwarder.OnPointerClick()|Sink.OnPointerClick()|" +
                                 "Unaimed.OnPointerPress(True)|Forwarder.OnSelectionChange(False)|Unaimed.OnPointerPress(False)|Unaimed.OnSelectionChange(True)|Unaimed.OnPointerClick()|" +
                                 "Clicker.OnPointerPress(True)|Unaimed.OnSelectionChange(False)|Clicker.OnPointerDrag(0,140)|Clicker.OnPointerPress(False)|Clicker.OnFired(Clicker)|" +
                                 "Family.OnPointerPress(True)|Family.OnPointerPress(False)|Family.OnSelectionChange(True)|Family.OnPointerClick()|Parent.OnFired(Family)|Child.OnFired(Family)|Grandchild.OnFired(Family)",
                             log);
                    m.Expect("hooks", "press Hooked True|drag 10|press Hooked False|selection True|click Hooked|selection False",
                             string.Join("|", s_Notes.ToArray()));
                    break;
                case "ArrowFocus":
                    m.Expect("messages",
                             "Starter.OnPointerHover(True)|Starter.OnSelectionChange(True)|" +
                                 "Starter.OnNavigationKey(9)|Starter.OnSelectionChange(False)|Starter.OnPointerHover(False)|FocusA.OnPointerHover(True)|FocusA.OnSelectionChange(True)|" +
                                 "FocusA.OnNavigationKey(9)|FocusA.OnSelectionChange(False)|FocusA.OnPointerHover(False)|FocusB.OnPointerHover(True)|FocusB.OnSelectionChange(True)|" +
                                 "FocusB.OnNavigationKey(9)|FocusB.OnSelectionChange(False)|FocusB.OnPointerHover(False)|FocusC.OnPointerHover(True)|FocusC.OnSelectionChange(True)|" +
                                 "FocusC.OnPointerPress(True)|FocusC.OnPointerPress(False)|FocusC.OnPointerClick()|" +
                                 "FocusC.OnSelectionChange(False)|FocusC.OnPointerHover(False)|FocusA.OnPointerHover(True)|FocusA.OnSelectionChange(True)|FocusA.OnNavigationKey(273)",
                             log);
                    break;
                case "ScrollDrag":
                    m.Expect("a drag beyond the tolerance does not click",
                             "Area.OnPointerPress(True)|Area.OnPointerDrag(30,0)|Area.OnPointerDrag(30,0)|Area.OnPointerDrag(30,0)|Area.OnPointerPress(False)|Area.OnSelectionChange(True)", log);
                    m.Expect("contents follow the finger, glide and spring back inside", "dragged 60 -60|gliding True|rest True True True", string.Join("|", s_Notes.ToArray()));
                    break;
                case "ObjectDrag":
                    m.Expect("messages",
                             "Handle.OnPointerPress(True)|Handle.OnPointerDrag(40,40)|Handle.OnPointerPress(False)|" +
                                 "Pad.OnPointerPress(True)|Pad.OnPointerDrag(-10,0)|Pad.OnPointerPress(False)|Pad.OnSelectionChange(True)|Pad.OnPointerClick()",
                             log);
                    m.Expect("the object follows the finger and does not glide without a panel; the disabled camera drag pans",
                             "followed (45.0, 45.0, 0.0)|still (45.0, 45.0, 0.0) camera (20.0, 0.0, -100.0)", string.Join("|", s_Notes.ToArray()));
                    break;
                case "KeyboardInput":
                    m.Expect("submitted once", true, log.Contains("Sink.OnInputSubmit()") && log.IndexOf("Sink.OnInputSubmit()") == log.LastIndexOf("Sink.OnInputSubmit()"));
                    m.Expect("the input as the player sees it",
                             "name \"Name\" \"\" True active False True|name \"hello|\" \"hello\" True active False True|name \"hello\" \"hello\" False active False False|" +
                                 "flags secure 1 autocorrection 1|secret \"Secret\" \"\" True active True True|secret \"Secret\" \"\" False resting False False|" +
                                 "stored Ann old|saved Bea old",
                             string.Join("|", s_Notes.ToArray()));
                    PlayerPrefs.DeleteKey("VezerTests.StoredName");
                    PlayerPrefs.DeleteKey("VezerTests.StoredSecret");
                    break;
                case "TypedInput":
                    m.Expect("typing, deleting, the limit of 5 and a return that submits and stops", "\"ab|\" True|\"xyzuv|\" True|\"q\" False", string.Join("|", s_Notes.ToArray()));
                    m.Expect("submitted", true, log.Contains("Sink.OnInputSubmit()"));
                    break;
                case "DropDown":
                    m.Expect("the choices", "Sink.OnOptionChange(abc)|Sink.OnOptionChange(defgh)|Sink.OnOptionChange(z)", Only(log, "Sink."));
                    m.Expect("open, chosen at the press and closed, open, chosen by key, closed",
                             "open abc abc|closed defgh defgh|open z z|closed z z|single closed|low above|local Alpha Delta defgh Delta|shown again Dee", string.Join("|", s_Notes.ToArray()));
                    m.Expect("a localised list reports the option's key", "LocalSink.OnOptionChange(abc)|LocalSink.OnOptionChange(defgh)", Only(log, "LocalSink."));
                    PlayerPrefs.DeleteKey(UIToolkitTexts.LanguagePreferenceKey);
                    Object.DestroyImmediate(GameObject.Find("Tongues"));
                    if (s_EarlierTable != null)
                        s_EarlierTable.RegisterInstance();
                    break;
                case "Slider":
                    m.Expect("the value at the press and along the drag, no click",
                             "Slider.OnPointerPress(True)|Slider.OnSliderChange(0.25)|Slider.OnPointerDrag(50,2)|Slider.OnSliderChange(0.5)|" +
                                 "Slider.OnPointerDrag(50,-4)|Slider.OnSliderChange(0.75)|Slider.OnPointerPress(False)|Slider.OnSelectionChange(True)",
                             log);
                    m.Expect("the knob at the end of the bar", "150 150", s_Objects["Slider"].transform.Find("Knob").localPosition.x + " " + s_Objects["Slider"].transform.Find("Bar").localScale.x);
                    break;
                case "CameraOrder":
                    // Sorted by depth, highest first, at every pass; equal depths keep their order;
                    // a camera whose own camera is gone leaves the list.
                    m.Expect("the order after each pass", "High,Mid,Low|Mid,Low,High|Mid,High,Low|Mid,High", string.Join("|", s_Notes.ToArray()));
                    break;
                case "Vanishing":
                    m.Expect("messages", "Held.OnPointerPress(True)|Held.OnPointerDrag(10,0)", log);
                    m.Expect("a finger gone without an end leaves no record", 0, WidgetInputSupport.PointerCount());
                    break;
            }
            WidgetInputSupport.ResetEventCamera();
            WidgetToolkitSupport.CleanUp();
            WidgetInputSupport.CollectRecords();
            return m.ToString();
        }
    }
}
