using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using VezerEngine;

namespace VezerGameTests
{
    // A screen's test fixture: a UI root scaled to pixels under a camera carrying the event camera,
    // one atlas of white sprites, a fresh hub, registry and save store, and the panels a test builds
    // from code (sprites, labels, buttons with box colliders).
    //
    // A scenario is a static method of this assembly returning IEnumerator; what it yields are the
    // commands below, which the test binary's screen runner plays (Tests/Game/ScreenTest.h): frames
    // of 1/30 s through the real player loop, and touches at a widget's screen position through the
    // platform's input feed, so the ray cast, the tap message and the handler's name are all on the
    // road. Long waits run under a larger time scale. Rolls seed from the real time in whole
    // seconds: SetClock chooses it. The runner calls Begin, then Next until "end", then Finish.
    public static class ScreenFixture
    {
        public const float FrameSeconds = 1f / 30f;
        // Time scale of LongWait: 155 s in about 260 frames.
        public const float LongWaitScale = 20f;
        public const string AtlasSprite = "plain";
        private const int AtlasSide = 256;

        public static Mismatches m;
        public static Camera camera;
        public static UICamera events;
        // The UI root: one local unit is one pixel, (0, 0) the screen's centre.
        public static GameObject root;
        public static UISpriteSheet atlas;
        public static SaverTables.World world;

        private static IEnumerator s_Scenario;
        private static readonly Stack<IEnumerator> s_Outer = new Stack<IEnumerator>();
        private static bool s_RestoreScale;
        private static int s_AtlasX;
        private static readonly List<VezerEngine.Object> s_Made = new List<VezerEngine.Object>();

        // ---- The runner's calls ----

        // Starts the scenario "Class.Method" (a class of this namespace) on a fresh fixture.
        public static string Begin(string scenario)
        {
            m = new Mismatches();
            s_Scenario = null;
            s_Outer.Clear();
            string[] parts = scenario.Split('.');
            Type type = parts.Length == 2 ? Type.GetType("VezerGameTests." + parts[0]) : null;
            MethodInfo method = type != null ? type.GetMethod(parts[1], BindingFlags.Public | BindingFlags.Static, null, Type.EmptyTypes, null) : null;
            if (method == null || method.ReturnType != typeof(IEnumerator))
                return "no scenario " + scenario;
            Build();
            s_Scenario = (IEnumerator)method.Invoke(null, null);
            return "";
        }

        // The scenario's next command: "frames <n>", "touch <line>;<line>..." (script lines whose
        // frames count from 1, the next frame), "picture <png> <reference> <tolerance>", or "end".
        // A step of a scenario may yield another sequence of commands (a helper's IEnumerator),
        // which plays to its end first.
        public static string Next()
        {
            if (s_RestoreScale)
            {
                Time.timeScale = 1f;
                s_RestoreScale = false;
            }
            try
            {
                while (s_Scenario != null)
                {
                    if (s_Scenario.MoveNext())
                    {
                        var inner = s_Scenario.Current as IEnumerator;
                        if (inner == null)
                            return s_Scenario.Current as string ?? "frames 1";
                        s_Outer.Push(s_Scenario);
                        s_Scenario = inner;
                        continue;
                    }
                    s_Scenario = s_Outer.Count > 0 ? s_Outer.Pop() : null;
                }
                return "end";
            }
            catch (Exception e)
            {
                m.Fail("the scenario threw " + e.GetType().Name + ": " + e.Message + "\n" + e.StackTrace);
            }
            s_Scenario = null;
            s_Outer.Clear();
            return "end";
        }

        // The scenario's mismatches; everything the fixture made goes.
        public static string Finish()
        {
            string result = m != null ? m.ToString() : "";
            CleanUp();
            return result;
        }

        // ---- Commands ----

        public static string Frames(int count)
        {
            return "frames " + Math.Max(1, count).ToString(CultureInfo.InvariantCulture);
        }

        // Frames for that much game time at the current time scale.
        public static string Wait(float seconds)
        {
            return Frames(Mathf.CeilToInt(seconds / (FrameSeconds * Mathf.Max(Time.timeScale, 1e-3f)) - 1e-3f));
        }

        // The same under LongWaitScale; the scale is 1 again at the next command.
        public static string LongWait(float seconds)
        {
            Time.timeScale = LongWaitScale;
            s_RestoreScale = true;
            return Wait(seconds);
        }

        // A finger down on the object's collider (its centre, or the object's position without
        // one) in the next frame and up in the one after: a tap.
        public static string Tap(GameObject target)
        {
            Vector2 at = ViewPoint(target);
            return "touch " + Touch(1, "began", at) + ";" + Touch(2, "ended", at);
        }

        // A finger pressed on the object, moved by the delta (pixels, y up) in that many steps, and
        // lifted where it ends.
        public static string Drag(GameObject target, Vector2 delta, int steps)
        {
            Vector2 at = ViewPoint(target);
            var lines = new List<string> { Touch(1, "began", at) };
            for (int i = 1; i <= steps; ++i)
                lines.Add(Touch(1 + i, "moved", at + new Vector2(delta.x, -delta.y) * ((float)i / steps)));
            lines.Add(Touch(steps + 2, "ended", at + new Vector2(delta.x, -delta.y)));
            return "touch " + string.Join(";", lines.ToArray());
        }

        private static string Touch(int frame, string phase, Vector2 at)
        {
            return string.Format(CultureInfo.InvariantCulture, "frame {0} touch 0 {1} {2} {3}", frame, phase, at.x, at.y);
        }

        // Where the object sits on the input feed's view: its screen pixel, y from the top.
        public static Vector2 ViewPoint(GameObject target)
        {
            BoxCollider box = target.GetComponent<BoxCollider>();
            Vector3 world = box != null ? target.transform.TransformPoint(box.center) : target.transform.position;
            Vector3 screen = camera.WorldToScreenPoint(world);
            return new Vector2(Mathf.Round(screen.x * 100f) / 100f, Mathf.Round((Screen.height - screen.y) * 100f) / 100f);
        }

        // The screen drawn by the fixture's camera now (the test's device draws it headless), read
        // back and written as a PNG for the runner, which compares it with the reference picture of
        // that file name under Tests/Game/data/ within the tolerance per channel.
        public static string Picture(string reference, int tolerance)
        {
            var target = Track(new RenderTexture(Screen.width, Screen.height, 16, RenderTextureFormat.ARGB32));
            camera.targetTexture = target;
            camera.Render();
            RenderTexture.active = target;
            var read = Track(new Texture2D(Screen.width, Screen.height, TextureFormat.RGB24, false));
            read.ReadPixels(new Rect(0, 0, Screen.width, Screen.height), 0, 0);
            read.Apply();
            RenderTexture.active = null;
            camera.targetTexture = null;
            string path = System.IO.Path.Combine(System.IO.Path.GetTempPath(), "vezer-screen-" + Guid.NewGuid().ToString("N") + ".png");
            System.IO.File.WriteAllBytes(path, read.EncodeToPNG());
            return "picture " + path + " " + reference + " " + tolerance.ToString(CultureInfo.InvariantCulture);
        }

        // The real time since start-up, in seconds, from now on (the game clock keeps its pace).
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        public static extern void SetClock(double seconds);

        // The addresses scripts opened since the last call, joined by "|".
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        public static extern string TakeOpenedLinks();

        // Whether a script asked the application to quit since the last call.
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        public static extern bool TakeQuitRequest();

        // ---- The panel ----

        // A sprite of that size (pixels) in the fixture's atlas, white; "plain" (8 x 8) is there.
        public static void AddSprite(string name, int width, int height)
        {
            if (atlas.GetSprite(name) != null)
                return;
            atlas.sprites.Add(new UISpriteSheet.Entry
            {
                name = name, outer = new Rect(s_AtlasX, 0, width, height), inner = new Rect(s_AtlasX, 0, width, height),
            });
            s_AtlasX = (s_AtlasX + width + 1) % AtlasSide;
            atlas.MarkAsChanged();
        }

        public static GameObject Node(string name, GameObject parent, Vector3 localPosition)
        {
            var go = new GameObject(name);
            go.transform.parent = (parent != null ? parent : root).transform;
            go.transform.localPosition = localPosition;
            go.transform.localScale = Vector3.one;
            go.transform.localRotation = Quaternion.identity;
            return go;
        }

        // A sprite of the fixture's atlas, sized in pixels.
        public static UISprite Sprite(string name, GameObject parent, string spriteName, Vector3 localPosition, Vector2 size)
        {
            GameObject go = Node(name, parent, localPosition);
            go.transform.localScale = new Vector3(size.x, size.y, 1f);
            UISprite sprite = go.AddComponent<UISprite>();
            sprite.SetAtlas(atlas);
            sprite.SetSpriteName(spriteName);
            return sprite;
        }

        public static UILabel Label(string name, GameObject parent, Vector3 localPosition)
        {
            UILabel label = Node(name, parent, localPosition).AddComponent<UILabel>();
            return label;
        }

        // A box collider of that size (pixels) over the object, which the event camera's rays hit.
        public static BoxCollider Collider(GameObject target, Vector2 size)
        {
            BoxCollider box = target.GetComponent<BoxCollider>() ?? target.AddComponent<BoxCollider>();
            Vector3 scale = target.transform.localScale;
            box.isTrigger = true;
            box.size = new Vector3(size.x / Mathf.Max(Mathf.Abs(scale.x), 1e-6f), size.y / Mathf.Max(Mathf.Abs(scale.y), 1e-6f), 0f);
            return box;
        }

        // A button: a sprite with a collider that sends the handler's name to the receiver when
        // tapped (UIClickMessage), and a label child.
        public static GameObject Button(string name, GameObject parent, Vector3 localPosition, Vector2 size, GameObject receiver, string handler)
        {
            UISprite background = Sprite(name, parent, AtlasSprite, localPosition, size);
            Collider(background.gameObject, size);
            UIClickMessage message = background.gameObject.AddComponent<UIClickMessage>();
            message.messageReceiver = receiver;
            message.messageName = handler;
            Label("Label", background.gameObject, Vector3.zero);
            return background.gameObject;
        }

        // The label child of a button.
        public static UILabel ButtonLabel(GameObject button)
        {
            return button.GetComponentInChildren<UILabel>();
        }

        // The level prefix the screens put before a level, in the interface table; the tables'
        // other texts stay as they are.
        public static void LevelPrefixText(string prefix)
        {
            if (LanguageTables.tables == null)
                LanguageTables.tables = new Dictionary<string, Dictionary<string, string>>();
            Dictionary<string, string> table;
            if (!LanguageTables.tables.TryGetValue(ScreenTexts.InterfaceTable, out table))
                LanguageTables.tables[ScreenTexts.InterfaceTable] = table = new Dictionary<string, string>();
            table[ScreenTexts.LevelPrefixKey] = prefix;
        }

        // A language table of key and text pairs.
        public static Dictionary<string, string> TextTable(params string[] pairs)
        {
            var table = new Dictionary<string, string>();
            for (int i = 0; i + 1 < pairs.Length; i += 2)
                table[pairs[i]] = pairs[i + 1];
            return table;
        }

        // An object the clean-up destroys (prefab templates and the like made outside the root).
        public static T Track<T>(T made) where T : VezerEngine.Object
        {
            s_Made.Add(made);
            return made;
        }

        // An inactive template object outside the root, for a screen to clone.
        public static GameObject Template(string name)
        {
            var go = Track(new GameObject(name));
            go.SetActive(false);
            return go;
        }

        // ---- Set-up ----

        private static void Build()
        {
            WidgetInputSupport.ResetEventCamera();
            NeighbourFakes.Reset();
            Time.timeScale = 1f;
            s_RestoreScale = false;
            s_AtlasX = 0;

            GameObject eye = Track(new GameObject("Screen Camera"));
            eye.transform.position = new Vector3(0f, 0f, -10f);
            camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 1f;
            camera.nearClipPlane = 0.1f;
            camera.farClipPlane = 20f;
            camera.clearFlags = CameraClearFlags.SolidColor;
            camera.backgroundColor = Color.black;
            camera.cullingMask = 1;
            events = eye.AddComponent<UICamera>();
            events.acceptMouse = false;
            events.acceptTouch = true;
            events.acceptKeyboard = true;
            events.acceptController = false;

            root = Track(new GameObject("UI Root"));
            root.AddComponent<UIScreenRoot>();
            float s = 2f / Screen.height;
            root.transform.localScale = new Vector3(s, s, s);

            atlas = Track(new GameObject("Screen Atlas")).AddComponent<UISpriteSheet>();
            atlas.SetSpriteMaterial(AtlasMaterial());
            atlas.sprites = new List<UISpriteSheet.Entry>();
            AddSprite(AtlasSprite, 8, 8);

            world = SaverTables.NewWorld();
            world.hub.currentCampaign = world.campaign;
        }

        // The toolkit's own shader where the test's device has it, else a plain one of the tables.
        private static Material AtlasMaterial()
        {
            Texture2D texture = Track(new Texture2D(AtlasSide, 16));
            var white = new Color[AtlasSide * 16];
            for (int i = 0; i < white.Length; ++i)
                white[i] = Color.white;
            texture.SetPixels(white);
            texture.Apply();
            Shader shader = Shader.Find("Toolkit/Colored");
            Material material = shader != null ? Track(new Material(shader)) : WidgetToolkitSupport.NewMaterial("Toolkit/ScreenTest", "Screen Atlas");
            material.name = "Screen Atlas";
            material.mainTexture = texture;
            return material;
        }

        private static void CleanUp()
        {
            s_Scenario = null;
            s_Outer.Clear();
            Time.timeScale = 1f;
            s_RestoreScale = false;
            if (root != null)
                VezerEngine.Object.DestroyImmediate(root);
            foreach (VezerEngine.Object made in s_Made)
                if (made != null)
                    VezerEngine.Object.DestroyImmediate(made);
            s_Made.Clear();
            SaverTables.CleanUpWorld();
            WidgetToolkitSupport.CleanUp();
            WidgetInputSupport.ResetEventCamera();
            NeighbourFakes.Reset();
            camera = null;
            events = null;
            root = null;
            atlas = null;
            world = null;
        }
    }
}
