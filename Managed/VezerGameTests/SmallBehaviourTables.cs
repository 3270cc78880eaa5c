using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The small scene behaviours on the 320 x 480 screen, frame by frame: Start makes them, At
    // checks them after a number of frames (30 a second).
    public static class SmallBehaviourTables
    {
        private static readonly Dictionary<string, GameObject> s_Objects = new Dictionary<string, GameObject>();
        private static readonly List<string> s_Errors = new List<string>();

        private static GameObject Make(string name, GameObject parent)
        {
            GameObject go = WidgetToolkitSupport.NewObject(name, parent);
            s_Objects[name] = go;
            return go;
        }

        private static MessageRelay Relay(string name, string targetName, string text, float number)
        {
            GameObject go = Make(name, null);
            go.SetActive(false);
            MessageRelay relay = go.AddComponent<MessageRelay>();
            relay.targetName = targetName;
            relay.messageName = "OnRelay";
            relay.textArgument = text;
            relay.floatArgument = number;
            go.SetActive(true);
            return relay;
        }

        private static void OnLog(string condition, string stackTrace, LogType type)
        {
            if (type == LogType.Error && condition.StartsWith(ServiceTexts.MissingRelayTargetError))
                s_Errors.Add(condition);
        }

        public static string Start()
        {
            NeighbourFakes.Reset();
            s_Objects.Clear();
            s_Errors.Clear();
            ServiceMessageProbe.notes.Clear();
            Application.RegisterLogCallback(OnLog);

            Make("RelayTarget", null).AddComponent<ServiceMessageProbe>();
            Relay("TextRelay", "RelayTarget", "hello", 3f);
            Relay("NumberRelay", "RelayTarget", "", 3f);
            Relay("LostRelay", "Nowhere", "", 1f);

            GameObject fading = Make("Fading", null);
            fading.AddComponent<UILabel>().color = new Color(0.2f, 0.4f, 0.6f, 1f);
            fading.AddComponent<FadeAndDestroy>().motion = new Vector3(0f, 10f, 0f);

            if (LanguageTables.tables == null)
                LanguageTables.tables = new Dictionary<string, Dictionary<string, string>>();
            LanguageTables.tables[ServiceTexts.NoticeTable] = new Dictionary<string, string> { { "greeting", "Welcome" } };
            GameObject named = Make("Named", null);
            named.AddComponent<UILabel>();
            named.AddComponent<LocalizedLabel>().textKey = "greeting";

            // Strips one unit wide, stepping every 0.5 s: right (negative speed) and left.
            GameObject strips = Make("Strips", null);
            foreach (float speed in new[] { -0.5f, 0.5f })
            {
                GameObject strip = Make(speed < 0f ? "RightStrip" : "LeftStrip", strips);
                strip.SetActive(false);
                strip.transform.localPosition = new Vector3(10f, 0f, 0f);
                strip.transform.localScale = new Vector3(50f, 1f, 1f);
                strip.AddComponent<ScrollingStrip>().scrollSpeed = speed;
                strip.SetActive(true);
            }

            GameObject watched = Make("Watched", null);
            watched.SetActive(false);
            ScreenSizeWatcher watcher = watched.AddComponent<ScreenSizeWatcher>();
            watcher.narrowPosition = new Vector3(1f, 2f, 3f);
            watcher.hideAtStart = true;
            watched.SetActive(true);

            Make("Spun", null).AddComponent<Spinner>().spinRate = new Vector3(0f, 0f, 90f);
            Make("Brief", null).AddComponent<SelfDestroy>().lifetime = 0.5f;
            Make("Cursor", null).AddComponent<CursorFollower>();

            GameObject clicker = Make("Clicker", null);
            clicker.SetActive(false);
            clicker.AddComponent<UIClickSound>().soundVolume = 1f;
            clicker.AddComponent<ClickSoundVolume>();
            clicker.SetActive(true);
            // (Stored too: the sound player reads the stored volume when it starts.)
            SoundPlayer.Instance.SetSoundVolume(0.4f);

            GameObject glowing = Make("Glowing", null);
            glowing.SetActive(false);
            TweenTrigger trigger = glowing.AddComponent<TweenTrigger>();
            trigger.glowWidget = glowing.AddComponent<UILabel>();
            trigger.pressTarget = Make("Pressed", null).AddComponent<UILabel>();
            glowing.SetActive(true);

            Make("Punched", null).AddComponent<TweenPunch>();
            return "";
        }

        private static bool Gone(string name)
        {
            return s_Objects[name] == null;
        }

        private static string X(string name)
        {
            return s_Objects[name].transform.localPosition.x.ToString("0.##");
        }

        public static string At(string frame)
        {
            var m = new Mismatches();
            switch (frame)
            {
                case "1":
                    m.Expect("nothing relayed in the frame of the start", "", string.Join("|", ServiceMessageProbe.notes.ToArray()));
                    m.Expect("the label set once, its setter gone", "Welcome False",
                             s_Objects["Named"].GetComponent<UILabel>().text + " " + (s_Objects["Named"].GetComponent<LocalizedLabel>() != null));
                    m.Expect("the watcher at its narrow place, hidden", "(1.0, 2.0, 3.0) False",
                             s_Objects["Watched"].transform.localPosition + " " + s_Objects["Watched"].activeSelf);
                    m.Expect("the click sound at the effect volume", 0.4f, s_Objects["Clicker"].GetComponent<UIClickSound>().soundVolume);
                    m.Expect("the follower removed itself, the cursor shown", "True True", Gone("Cursor") + " " + Screen.showCursor);
                    m.Expect("one punch tween", 1, TweenEngine.CountTweens(s_Objects["Punched"]));
                    s_Objects["Glowing"].SendMessage("OnPointerClick");
                    m.Expect("the click shrinks the target", "(0.85, 0.85, 0.85)", s_Objects["Pressed"].transform.localScale.ToString("0.00"));
                    break;
                case "2":
                    m.Expect("relayed a frame later: the text, never the number, and the number", "RelayTarget.OnRelay(hello)|RelayTarget.OnRelay(3)",
                             string.Join("|", ServiceMessageProbe.notes.ToArray()));
                    m.Expect("the missing target named", ServiceTexts.MissingRelayTargetError + "Nowhere", string.Join("|", s_Errors.ToArray()));
                    break;
                case "9":
                {
                    Color glow = s_Objects["Glowing"].GetComponent<UILabel>().color;
                    m.ExpectTrue("the glow near its peak at 0.3 s: " + glow, glow.b < 0.5f && glow.r == 1f);
                    break;
                }
                case "15":
                {
                    // Half a second: the alpha on its way down, the colour kept, rising.
                    Color c = s_Objects["Fading"].GetComponent<UILabel>().color;
                    m.ExpectTrue("fading " + c, c.a > 0f && c.a < 1f && c.r == 0.2f && c.g == 0.4f && c.b == 0.6f);
                    float y = s_Objects["Fading"].transform.position.y;
                    m.ExpectTrue("rising toward 8: " + y, y > 0f && y < 8f);
                    m.Expect("the short-lived object still there", false, Gone("Brief"));
                    break;
                }
                case "18":
                    // 0.6 s: one step each, of 0.5 / 100 of the width.
                    m.Expect("the right strip and its twin on its left", "10.25 -39.75", X("RightStrip") + " " + TwinX("RightStrip"));
                    m.Expect("the left strip and its twin on its right", "9.75 59.75", X("LeftStrip") + " " + TwinX("LeftStrip"));
                    m.Expect("the short-lived object gone", true, Gone("Brief"));
                    break;
                case "33":
                {
                    m.Expect("two steps", "10.5 9.5", X("RightStrip") + " " + X("LeftStrip"));
                    float z = s_Objects["Spun"].transform.eulerAngles.z;
                    m.ExpectTrue("90 degrees a second, 33 frames: " + z, z > 98f && z < 100f);
                    break;
                }
                case "48":
                    m.Expect("the faded text gone at 1.5 s", true, Gone("Fading"));
                    break;
                case "110":
                    m.Expect("the glow back to white", Color.white, s_Objects["Glowing"].GetComponent<UILabel>().color);
                    Application.RegisterLogCallback(NeighbourFakes.OnLog);
                    WidgetToolkitSupport.CleanUp();
                    CharacterSupport.CleanUp();
                    PlayerPrefs.DeleteKey(SoundPlayer.SoundVolumeKey);
                    break;
            }
            return m.ToString();
        }

        private static string TwinX(string strip)
        {
            return s_Objects[strip].GetComponent<ScrollingStrip>().stripTwin.transform.localPosition.x.ToString("0.##");
        }

        // The watcher's places by aspect, narrow (1, 0, 0), 5:4 (0, 1, 0), 16:9 (0, 0, 1).
        public static string WatcherPlaces()
        {
            var m = new Mismatches();
            GameObject go = new GameObject("Watcher");
            ScreenSizeWatcher watcher = go.AddComponent<ScreenSizeWatcher>();
            watcher.narrowPosition = new Vector3(1f, 0f, 0f);
            watcher.positionAt5x4 = new Vector3(0f, 1f, 0f);
            watcher.positionAt16x9 = new Vector3(0f, 0f, 1f);
            var cases = new[]
            {
                new { aspect = 1.18f, place = "(1.000, 0.000, 0.000)" }, new { aspect = 1.19f, place = "(0.000, 1.000, 0.000)" },
                new { aspect = 4f / 3f, place = "(0.000, 0.842, 0.158)" }, new { aspect = 1.5f, place = "(0.000, 0.526, 0.474)" },
                new { aspect = 16f / 9f, place = "(0.000, 0.526, 0.474)" }, new { aspect = 3f, place = "(0.000, 0.526, 0.474)" },
                new { aspect = 0f, place = "(1.000, 0.000, 0.000)" },
            };
            foreach (var c in cases)
            {
                watcher.Adjust(c.aspect);
                m.Expect("aspect " + c.aspect, c.place, go.transform.localPosition.ToString("0.000"));
            }
            Object.DestroyImmediate(go);
            return m.ToString();
        }

        // The camera's half height by screen (a screen narrower than 9:16 widens the view to its
        // width), and the atlas's sampling by the screen pixels a unit of the interface covers: point
        // only where the smallest texts' glyph pixels cover a screen pixel or more; the backdrops'
        // point where each of their pixels (three units) covers two screen pixels or more.
        public static string ScreenFits()
        {
            var m = new Mismatches();
            var sizes = new[]
            {
                new { width = 180, height = 320, size = "1.000" }, new { width = 360, height = 640, size = "1.000" },
                new { width = 640, height = 1136, size = "1.000" }, new { width = 640, height = 360, size = "1.000" },
                new { width = 180, height = 400, size = "1.250" }, new { width = 480, height = 1136, size = "1.331" },
                new { width = 0, height = 320, size = "1.000" },
            };
            foreach (var c in sizes)
                m.Expect(c.width + " x " + c.height, c.size, ScreenFit.SizeForScreen(1f, c.width, c.height).ToString("0.000"));
            m.Expect("a glyph pixel over a screen pixel: point", FilterMode.Point, TextureScreen204.SamplingFor(4f / 3f));
            m.Expect("a glyph pixel under a screen pixel: from the mip chain", FilterMode.Trilinear, TextureScreen204.SamplingFor(1.33f));
            m.Expect("a backdrop pixel over two screen pixels: point", FilterMode.Point, TextureScreen204.PictureSamplingFor(2f));
            m.Expect("a backdrop pixel under two screen pixels: filtered", FilterMode.Bilinear, TextureScreen204.PictureSamplingFor(1.99f));
            var root = new GameObject("Root");
            root.AddComponent<UIScreenRoot>().manualHeight = 568;
            var inside = new GameObject("Inside");
            inside.transform.parent = root.transform;
            var pixels = new[]
            {
                new { width = 180, height = 320, perUnit = "0.563", sampling = FilterMode.Trilinear, backdrop = FilterMode.Bilinear },
                new { width = 360, height = 640, perUnit = "1.127", sampling = FilterMode.Trilinear, backdrop = FilterMode.Point },
                new { width = 640, height = 1136, perUnit = "2.000", sampling = FilterMode.Point, backdrop = FilterMode.Point },
                new { width = 180, height = 400, perUnit = "0.563", sampling = FilterMode.Trilinear, backdrop = FilterMode.Bilinear },
                new { width = 480, height = 1136, perUnit = "1.502", sampling = FilterMode.Point, backdrop = FilterMode.Point },
            };
            foreach (var c in pixels)
            {
                float perUnit = TextureScreen204.ScreenPixelsPerUnit(inside, c.width, c.height);
                m.Expect("pixels per unit at " + c.width + " x " + c.height, c.perUnit, perUnit.ToString("0.000"));
                m.Expect("sampling at " + c.width + " x " + c.height, c.sampling, TextureScreen204.SamplingFor(perUnit));
                m.Expect("backdrop sampling at " + c.width + " x " + c.height, c.backdrop,
                         TextureScreen204.PictureSamplingFor(perUnit * TextureScreen204.SpriteScaleFactor));
            }
            Object.DestroyImmediate(root);
            return m.ToString();
        }
    }
}
