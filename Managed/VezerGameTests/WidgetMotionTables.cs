using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The toolkit's motion over frames of real time: the real-time base, the widget tweens, the
    // position springs, the grid and table layouts and the screen fitting components.
    public static class WidgetMotionTables
    {
        private static readonly Dictionary<string, Object> s_Objects = new Dictionary<string, Object>();
        private static float s_SavedTimeScale = 1f;

        private static string V(Vector3 v) { return v.x.ToString("0.###") + "," + v.y.ToString("0.###") + "," + v.z.ToString("0.###"); }

        private static T Get<T>(string name) where T : Object { return (T)s_Objects[name]; }

        private static GameObject Make(string name)
        {
            GameObject go = WidgetToolkitSupport.NewObject(name, null);
            s_Objects[name] = go;
            return go;
        }

        // The real time since start-up is read in single precision: late in a long run of tests
        // one frame's length is known to about 1e-3 s, so the frame-driven checks allow for that.
        private static void Near(Mismatches m, string name, float expected, float actual, float tolerance)
        {
            if (Mathf.Abs(expected - actual) > tolerance)
                m.Fail(name + ": expected " + expected.ToString("R") + ", got " + actual.ToString("R"));
        }

        // Tweens of one second and more at positions along each curve, nearly frozen (one step of
        // 0.001 per second), so that one frame shows the curve's value there.
        private static readonly float[] s_CurvePoints = { 0f, 0.25f, 0.5f, 0.75f };

        public static string CurvesStart()
        {
            s_Objects.Clear();
            foreach (UITweenBase.Curve curve in new[] { UITweenBase.Curve.Linear, UITweenBase.Curve.EaseIn, UITweenBase.Curve.EaseOut, UITweenBase.Curve.EaseInOut })
                foreach (bool steeper in new[] { false, true })
                    foreach (float at in s_CurvePoints)
                    {
                        GameObject go = Make(curve + " " + steeper + " " + at);
                        UIMoveTween tween = UIMoveTween.Begin(go, 1000f, new Vector3(1f, 0f, 0f));
                        tween.curve = curve;
                        tween.steeperCurve = steeper;
                        tween.factor = at;
                        tween.repeat = UITweenBase.Repeat.Loop;
                    }
            return "";
        }

        public static string CurvesAfterOneFrame()
        {
            var m = new Mismatches();
            // The curves at 0, 1/4, 1/2 and 3/4, plain and steeper, from their formulas.
            var expected = new Dictionary<string, float[]>
            {
                { "Linear False", new[] { 0f, 0.25f, 0.5f, 0.75f } },
                { "Linear True", new[] { 0f, 0.25f, 0.5f, 0.75f } },
                { "EaseIn False", new[] { 0f, 0.0761205f, 0.2928932f, 0.6173166f } },
                { "EaseIn True", new[] { 0f, 0.0057943f, 0.0857864f, 0.3810797f } },
                { "EaseOut False", new[] { 0f, 0.3826834f, 0.7071068f, 0.9238795f } },
                { "EaseOut True", new[] { 0f, 0.6189203f, 0.9142136f, 0.9942057f } },
                { "EaseInOut False", new[] { 0f, 0.0908451f, 0.5f, 0.9091549f } },
                { "EaseInOut True", new[] { 0f, 0.125f, 0.5f, 0.875f } },
            };
            foreach (KeyValuePair<string, float[]> row in expected)
                for (int i = 0; i < s_CurvePoints.Length; ++i)
                {
                    string name = row.Key + " " + s_CurvePoints[i];
                    // The frame moved the factor by 1/30000; the curves' slopes are below 3.
                    Near(m, name, row.Value[i], Get<GameObject>(name).transform.localPosition.x, 2e-4f);
                }
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        public static string TweensStart()
        {
            s_Objects.Clear();
            TweenFinishRecorder.log.Clear();
            s_SavedTimeScale = Time.timeScale;
            // Everything here runs on real time: the paused game does not hold it.
            Time.timeScale = 0f;
            var m = new Mismatches();
            GameObject receiver = Make("Receiver");
            receiver.AddComponent<TweenFinishRecorder>();

            UIMoveTween once = UIMoveTween.Begin(Make("Once"), 0.3f, new Vector3(3f, 0f, 0f));
            once.finishReceiver = receiver;
            once.finishMessage = "OnTweenDone";

            GameObject replayed = Make("Replayed");
            replayed.AddComponent<TweenFinishRecorder>().replayOnce = true;
            UIMoveTween back = UIMoveTween.Begin(replayed, 0.2f, new Vector3(0f, 2f, 0f));
            back.finishMessage = "OnTweenDone";

            // 6 a second over one frame of 1/30 s: a step of 0.2.
            UIMoveTween over = UIMoveTween.Begin(Make("Overshoot"), 1f / 6f, Vector3.one);
            over.repeat = UITweenBase.Repeat.PingPong;
            over.factor = 1f;
            UIMoveTween under = UIMoveTween.Begin(Make("Undershoot"), 1f / 9f, Vector3.one);
            under.repeat = UITweenBase.Repeat.PingPong;
            under.Play(false);

            UIMoveTween loop = UIMoveTween.Begin(Make("LoopBack"), 1f, Vector3.one);
            loop.repeat = UITweenBase.Repeat.Loop;
            loop.factor = 0.1f;
            loop.Play(false);

            UIMoveTween instant = UIMoveTween.Begin(Make("Instant"), 0f, new Vector3(5f, 0f, 0f));
            m.Expect("a duration of 0 steps 1000 a second", 1000f, instant.GetStepPerSecond());

            UIMoveTween slowed = UIMoveTween.Begin(Make("Redirected"), 1f, Vector3.one);
            slowed.factor = 0.5f;
            slowed.Play(false);

            UIMoveTween resumed = UIMoveTween.Begin(Make("Resumed"), 1f, new Vector3(30f, 0f, 0f));
            resumed.enabled = false;

            GameObject scaled = Make("Scaled");
            scaled.transform.localScale = new Vector3(2f, 2f, 2f);
            UIScaleTween first = UIScaleTween.Begin(scaled, 0.5f, Vector3.one);
            scaled.transform.localScale = new Vector3(4f, 4f, 4f);
            UIScaleTween second = UIScaleTween.Begin(scaled, 0.25f, Vector3.zero);
            m.Expect("Begin twice keeps one component", true, ReferenceEquals(first, second) && scaled.GetComponents<UIScaleTween>().Length == 1);
            m.Expect("and restarts from the current value", "4,4,4", V(second.fromScale));

            UIColorTween bare = UIColorTween.Begin(Make("Bare"), 0.1f, Color.red);
            m.Expect("no widget, renderer or light reads black", Color.black, bare.fromColor);

            TestQuadWidget widget = Make("Tinted").AddComponent<TestQuadWidget>();
            UIColorTween.Begin(widget.gameObject, 0.1f, new Color(1f, 0f, 0f, 0.5f));
            GameObject lamp = Make("Lamp");
            lamp.AddComponent<Light>().color = Color.white;
            UIColorTween dark = UIColorTween.Begin(lamp, 0.1f, Color.black);
            m.Expect("a light's colour is read", Color.white, dark.fromColor);

            GameObject half = Make("HalfTransform");
            half.transform.position = new Vector3(7f, 0f, 0f);
            UITransformTween.Begin(half, 0.1f, Make("From").transform, null);
            return m.ToString();
        }

        public static string TweensAt(string stage)
        {
            var m = new Mismatches();
            UIMoveTween once = Get<GameObject>("Once").GetComponent<UIMoveTween>();
            switch (stage)
            {
                case "1":
                    Near(m, "one frame of 0.3 s", 1f / 9f, once.factor, 1e-2f);
                    Near(m, "its position", 1f / 3f, once.transform.localPosition.x, 3e-2f);
                    UITweenBase over = Get<GameObject>("Overshoot").GetComponent<UIMoveTween>();
                    Near(m, "an overshoot of 0.2 turns at 0.8", 0.8f, over.factor, 2e-2f);
                    m.Expect("and runs back", UIPlayDirection.PlayBackward, over.Direction);
                    UITweenBase under = Get<GameObject>("Undershoot").GetComponent<UIMoveTween>();
                    Near(m, "an undershoot of 0.3 turns at 0.3", 0.3f, under.factor, 2e-2f);
                    m.Expect("and runs forward", UIPlayDirection.PlayForward, under.Direction);
                    UIMoveTween instant = Get<GameObject>("Instant").GetComponent<UIMoveTween>();
                    m.Expect("a duration of 0 ends in its first frame", "False 1 5,0,0", instant.enabled + " " + instant.factor + " " + V(instant.transform.localPosition));
                    UIMoveTween redirected = Get<GameObject>("Redirected").GetComponent<UIMoveTween>();
                    m.Expect("runs backward", UIPlayDirection.PlayBackward, redirected.Direction);
                    redirected.tweenDuration = 2f;
                    m.Expect("the other transform missing: nothing moves", "7,0,0", V(Get<GameObject>("HalfTransform").transform.position));
                    break;
                case "2":
                    UIMoveTween redirectedLater = Get<GameObject>("Redirected").GetComponent<UIMoveTween>();
                    m.Expect("a changed duration runs forward", UIPlayDirection.PlayForward, redirectedLater.Direction);
                    Near(m, "from where it was", 0.5f - 1f / 30f + 1f / 60f, redirectedLater.factor, 5e-3f);
                    break;
                case "6":
                    UITweenBase loop = Get<GameObject>("LoopBack").GetComponent<UIMoveTween>();
                    Near(m, "a loop played backward wraps below 0", 0.9f, loop.factor, 1e-2f);
                    m.Expect("and keeps running", true, loop.enabled);
                    m.Expect("the replayed tween still runs", true, Get<GameObject>("Replayed").GetComponent<UIMoveTween>().enabled);
                    m.Expect("the widget is tinted", new Color(1f, 0f, 0f, 0.5f), Get<GameObject>("Tinted").GetComponent<TestQuadWidget>().color);
                    m.Expect("a light tweened to black is off", false, Get<GameObject>("Lamp").light.enabled);
                    m.Expect("the bare colour tween ended", false, Get<GameObject>("Bare").GetComponent<UIColorTween>().enabled);
                    Get<GameObject>("Resumed").GetComponent<UIMoveTween>().enabled = true;
                    break;
                case "16":
                    Near(m, "enabled after 6 frames off: ten frames' steps from then", 1f / 3f, Get<GameObject>("Resumed").GetComponent<UIMoveTween>().factor, 1e-2f);
                    m.Expect("the one-shot tween ended", "False 1 3,0,0", once.enabled + " " + once.factor + " " + V(once.transform.localPosition));
                    m.Expect("the replayed tween ran back and ended again", "False 0 0,0,0",
                             Get<GameObject>("Replayed").GetComponent<UIMoveTween>().enabled + " " + Get<GameObject>("Replayed").GetComponent<UIMoveTween>().factor + " " +
                                 V(Get<GameObject>("Replayed").transform.localPosition));
                    m.Expect("finish messages", "Replayed 1 PlayForward|Once 1 PlayForward|Replayed 0 PlayBackward", string.Join("|", TweenFinishRecorder.log.ToArray()));
                    // A one-shot tween played forward from its end ends on its next step, again.
                    once.Play(true);
                    break;
                case "17":
                    m.Expect("played from its end: ends at once and reports again", "False|Once 1 PlayForward", once.enabled + "|" + TweenFinishRecorder.log[TweenFinishRecorder.log.Count - 1]);
                    Time.timeScale = s_SavedTimeScale;
                    WidgetToolkitSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }
    
        public static string SpringsStart()
        {
            s_Objects.Clear();
            s_SavedTimeScale = Time.timeScale;
            Time.timeScale = 0f;
            var m = new Mismatches();
            GameObject atTarget = Make("AtTarget");
            atTarget.transform.localPosition = new Vector3(1f, 2f, 3f);
            UISpringMove.Begin(atTarget, new Vector3(1f, 2f, 3f), 10f);

            UISpringMove.Begin(Make("RealTime"), new Vector3(100f, 0f, 0f), 10f).ignoreTimeScale = true;
            UISpringMove.Begin(Make("GameTime"), new Vector3(100f, 0f, 0f), 10f);
            UISpringMove.Begin(Make("Retargeted"), new Vector3(100f, 0f, 0f), 10f).ignoreTimeScale = true;

            GameObject panelObject = Make("Scroll");
            UIWidgetPanel panel = panelObject.AddComponent<UIWidgetPanel>();
            panel.SetClipping(UIBatchDrawer.ClipMode.ClipShader1);
            panel.SetClipRange(new Vector4(0f, 0f, 100f, 100f));
            UIPanelSpring.Begin(panelObject, new Vector3(0f, -50f, 0f), 13f);

            // A panel brings a target with bounds outside its clip area back: with a spring of
            // strength 13 on real time, or at once, which stops that spring.
            GameObject clip = Make("Clip");
            UIWidgetPanel clipPanel = clip.AddComponent<UIWidgetPanel>();
            clipPanel.SetClipping(UIBatchDrawer.ClipMode.ClipShader1);
            clipPanel.SetClipRange(new Vector4(0f, 0f, 100f, 100f));
            GameObject sprung = WidgetToolkitSupport.NewObject("Sprung", clip);
            var outside = new Bounds(new Vector3(70f, 0f, 0f), new Vector3(20f, 20f, 0f));
            m.Expect("a target outside reports a correction", true, clipPanel.ConstrainTargetToBounds(sprung.transform, ref outside, false));
            UISpringMove spring = sprung.GetComponent<UISpringMove>();
            m.Expect("by a spring to the corrected place", "True 13 True False -30,0,0",
                     (spring != null && spring.enabled) + " " + (spring != null ? spring.springStrength : 0f) + " " + (spring != null && spring.ignoreTimeScale) + " " +
                         (spring != null && spring.worldSpace) + " " + (spring != null ? V(spring.springTarget) : ""));
            m.Expect("nothing moved yet", "0,0,0", V(sprung.transform.localPosition));
            var inside = new Bounds(Vector3.zero, new Vector3(20f, 20f, 0f));
            m.Expect("bounds inside: no correction", false, clipPanel.ConstrainTargetToBounds(sprung.transform, ref inside, true));
            m.Expect("at once", true, clipPanel.ConstrainTargetToBounds(sprung.transform, ref outside, true));
            m.Expect("moves the target and the bounds, and stops the spring", "-30,0,0 40,0,0 False", V(sprung.transform.localPosition) + " " + V(outside.center) + " " + spring.enabled);
            return m.ToString();
        }

        public static string SpringsAt(string stage)
        {
            var m = new Mismatches();
            UISpringMove real = Get<GameObject>("RealTime").GetComponent<UISpringMove>();
            switch (stage)
            {
                case "1":
                    m.Expect("a spring begun at its target stops on its first step", "False 1,2,3",
                             Get<GameObject>("AtTarget").GetComponent<UISpringMove>().enabled + " " + V(Get<GameObject>("AtTarget").transform.localPosition));
                    m.ExpectTrue("real time moves while the game is paused", real.transform.localPosition.x > 20f);
                    m.Expect("game time does not", "0,0,0", V(Get<GameObject>("GameTime").transform.localPosition));
                    // A nearer target within the old stop distance (0.5 % of 100) stops it at once.
                    GameObject retargeted = Get<GameObject>("Retargeted");
                    UISpringMove.Begin(retargeted, retargeted.transform.localPosition + new Vector3(0.3f, 0f, 0f), 10f);
                    s_Objects["RetargetedTo"] = new GameObject("Marker");
                    Get<GameObject>("RetargetedTo").transform.position = retargeted.transform.localPosition + new Vector3(0.3f, 0f, 0f);
                    break;
                case "2":
                    GameObject moved = Get<GameObject>("Retargeted");
                    m.Expect("a nearer target inside the old stop distance stops at once, on it", "False " + V(Get<GameObject>("RetargetedTo").transform.position),
                             moved.GetComponent<UISpringMove>().enabled + " " + V(moved.transform.localPosition));
                    Object.Destroy(Get<GameObject>("RetargetedTo"));
                    break;
                case "40":
                    m.Expect("the real-time spring ends exactly on its target", "False 100,0,0", real.enabled + " " + V(real.transform.localPosition));
                    GameObject scroll = Get<GameObject>("Scroll");
                    UIPanelSpring panelSpring = scroll.GetComponent<UIPanelSpring>();
                    float y = scroll.transform.localPosition.y;
                    m.Expect("the panel spring stopped", false, panelSpring.enabled);
                    m.ExpectTrue("short of its target, within 0.5 % of the run: " + y, y > -50f && y <= -50f + 0.25f + 1e-4f);
                    Near(m, "its clip window stays in place", 0f, scroll.GetComponent<UIWidgetPanel>().GetClipRange().y + y, 1e-3f);
                    Time.timeScale = s_SavedTimeScale;
                    WidgetToolkitSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        private static string Positions(Transform parent)
        {
            var parts = new List<string>();
            for (int i = 0; i < parent.childCount; ++i)
            {
                Vector3 p = parent.GetChild(i).localPosition;
                parts.Add(p.x.ToString("0.##") + "," + p.y.ToString("0.##"));
            }
            return string.Join(" ", parts.ToArray());
        }

        private static UIGridLayout Grid(string names, int maxPerLine, UIGridLayout.Axis axis)
        {
            GameObject root = WidgetToolkitSupport.NewObject("Grid", null);
            foreach (string name in names.Split(' '))
                WidgetToolkitSupport.NewObject(name, root).transform.localPosition = new Vector3(9f, 9f, 9f);
            UIGridLayout grid = root.AddComponent<UIGridLayout>();
            grid.enabled = false;
            grid.cellWidth = 10f;
            grid.cellHeight = 20f;
            grid.maxPerLine = maxPerLine;
            grid.arrangement = axis;
            return grid;
        }

        private static Transform Cell(Transform table, string name, UIWidget.AnchorPoint pivot, float w, float h)
        {
            GameObject go = WidgetToolkitSupport.NewObject(name, table.gameObject);
            go.transform.localPosition = new Vector3(0f, 0f, 5f);
            go.transform.localScale = new Vector3(w, h, 1f);
            go.AddComponent<TestQuadWidget>().pivot = pivot;
            return go.transform;
        }

        public static string Layouts()
        {
            var m = new Mismatches();
            UIGridLayout rows = Grid("a b c d e", 2, UIGridLayout.Axis.RowsFirst);
            rows.Reposition();
            m.Expect("rows of two", "0,0 10,0 0,-20 10,-20 0,-40", Positions(rows.transform));
            UIGridLayout cols = Grid("a b c d e", 2, UIGridLayout.Axis.ColumnsFirst);
            cols.Reposition();
            m.Expect("columns of two", "0,0 0,-20 10,0 10,-20 20,0", Positions(cols.transform));
            UIGridLayout line = Grid("a b c", 0, UIGridLayout.Axis.RowsFirst);
            line.Reposition();
            m.Expect("no limit: one row", "0,0 10,0 20,0", Positions(line.transform));
            m.Expect("z is set to 0", 0f, line.transform.GetChild(2).localPosition.z);
            UIGridLayout gaps = Grid("a b c", 0, UIGridLayout.Axis.RowsFirst);
            gaps.transform.GetChild(1).gameObject.active = false;
            gaps.Reposition();
            m.Expect("inactive children take no cell", "0,0 9,9 10,0", Positions(gaps.transform));
            gaps.hideInactive = false;
            gaps.Reposition();
            m.Expect("unless they are laid out too", "0,0 10,0 20,0", Positions(gaps.transform));
            UIGridLayout named = Grid("c a b", 0, UIGridLayout.Axis.RowsFirst);
            named.sortByName = true;
            named.Reposition();
            m.Expect("sorted by name", "20,0 0,0 10,0", Positions(named.transform));

            // Three cells of 10 x 4 (top-left pivot), 6 x 6 (centred) and 8 x 2 (top-left).
            Transform table = WidgetToolkitSupport.NewObject("Table", null).transform;
            Cell(table, "A", UIWidget.AnchorPoint.TopLeft, 10f, 4f);
            Cell(table, "B", UIWidget.AnchorPoint.Center, 6f, 6f);
            Cell(table, "C", UIWidget.AnchorPoint.TopLeft, 8f, 2f);
            UITableLayout layout = table.gameObject.AddComponent<UITableLayout>();
            layout.enabled = false;
            layout.columns = 2;
            layout.cellMargin = new Vector2(1f, 2f);
            layout.Reposition();
            m.Expect("two columns with margins: rows as tall as their tallest child", "1,-3.5 16,-5.5 1,-13", Positions(table));
            m.Expect("z is kept", 5f, table.GetChild(2).localPosition.z);
            layout.columns = 0;
            layout.cellMargin = Vector2.zero;
            layout.Reposition();
            m.Expect("no columns: one row", "0,-1.5 13,-3.5 16,-2.5", Positions(table));
            // A child whose widget lies 10 below its origin: the row still reaches up to the
            // origin (14 tall), so the child is centred 7 down.
            Transform low = WidgetToolkitSupport.NewObject("Low", null).transform;
            Transform only = WidgetToolkitSupport.NewObject("Only", low.gameObject).transform;
            Transform under = Cell(only, "Under", UIWidget.AnchorPoint.TopLeft, 4f, 4f);
            under.localPosition = new Vector3(0f, -10f, 0f);
            UITableLayout lowLayout = low.gameObject.AddComponent<UITableLayout>();
            lowLayout.enabled = false;
            lowLayout.Reposition();
            m.Expect("the row's bounds start at the origin", "0,5", Positions(low));
            var none = WidgetToolkitSupport.NewObject("Empty", null).AddComponent<UITableLayout>();
            none.Reposition();
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        // A camera dragged past the edge of its content (400 x 600 around the origin, seen through
        // a 320 x 480 view) springs back inside once released, not while held; one that drags
        // with momentum only is kept inside at once.
        public static string CameraDragStart()
        {
            s_Objects.Clear();
            GameObject content = Make("Content");
            TestQuadWidget quad = WidgetToolkitSupport.NewObject("Page", content).AddComponent<TestQuadWidget>();
            quad.pivot = UIWidget.AnchorPoint.TopLeft;
            quad.transform.localPosition = new Vector3(-200f, 300f, 0f);
            quad.transform.localScale = new Vector3(400f, 600f, 1f);
            foreach (string name in new[] { "Map", "Tight" })
            {
                Camera map = PixelCamera(name, -1f);
                map.cullingMask = 0;
                s_Objects[name] = map.gameObject;
                // Its camera is found when it wakes up.
                GameObject pad = Make(name + "Pad");
                pad.active = false;
                UICameraDrag drag = pad.AddComponent<UICameraDrag>();
                drag.dragCamera = map;
                drag.boundsRoot = content.transform;
                drag.dragEffect = name == "Map" ? UIObjectDrag.Effect.MomentumAndSpring : UIObjectDrag.Effect.Momentum;
                pad.active = true;
            }
            return "";
        }

        // A drag of a fraction of the view's half height (240 units) moves the camera the other way.
        private static void DragCamera(string pad, float dx, bool release)
        {
            GameObject go = Get<GameObject>(pad);
            go.SendMessage("OnPointerPress", true);
            go.SendMessage("OnPointerDrag", new Vector2(dx, 0f));
            if (release)
                go.SendMessage("OnPointerPress", false);
        }

        public static string CameraDragAt(string stage)
        {
            var m = new Mismatches();
            Transform map = Get<GameObject>("Map").transform;
            UISpringMove spring = map.GetComponent<UISpringMove>();
            switch (stage)
            {
                case "1":
                    DragCamera("MapPad", -0.5f, true);
                    spring = map.GetComponent<UISpringMove>();
                    m.Expect("dragged 80 past the right edge; released, a spring towards the edge", "120,0,-100 True 40,0,-100",
                             V(map.position) + " " + (spring != null && spring.enabled) + " " + (spring != null ? V(spring.springTarget) : "none"));
                    DragCamera("TightPad", -0.5f, true);
                    m.Expect("momentum only: kept inside at once", "40,0,-100", V(Get<GameObject>("Tight").transform.position));
                    break;
                case "3":
                    m.ExpectTrue("the release's momentum carries it on first: " + map.position.x, map.position.x > 120f);
                    break;
                case "90":
                    Near(m, "sprung back to the right edge", 40f, map.position.x, 0.01f);
                    m.Expect("and stopped", "0 False", map.position.y + " " + spring.enabled);
                    // Past the left edge by 40, and held there.
                    DragCamera("MapPad", 0.5f, false);
                    break;
                case "100":
                    Near(m, "held past the edge, no spring", -80f, map.position.x, 0.01f);
                    m.Expect("the spring is off while held", false, spring.enabled);
                    Get<GameObject>("MapPad").SendMessage("OnPointerPress", false);
                    break;
                case "190":
                    Near(m, "released, sprung back to the left edge", -40f, map.position.x, 0.01f);
                    m.Expect("and stopped", false, spring.enabled);
                    WidgetToolkitSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        // An orthographic camera of one world unit per pixel, centred on the origin, seeing layer 0.
        public static Camera PixelCamera(string name, float depth)
        {
            GameObject eye = WidgetToolkitSupport.NewObject(name, null);
            eye.transform.position = new Vector3(0f, 0f, -100f);
            Camera cam = eye.AddComponent<Camera>();
            cam.orthographic = true;
            cam.orthographicSize = Screen.height * 0.5f;
            cam.nearClipPlane = 1f;
            cam.farClipPlane = 200f;
            cam.depth = depth;
            cam.cullingMask = 1;
            return cam;
        }

        public static string ScreenFittingStart()
        {
            s_Objects.Clear();
            var m = new Mismatches();
            m.Expect("the tables' screen", "320x480", Screen.width + "x" + Screen.height);
            Camera cam = PixelCamera("Eye", 0f);
            s_Objects["Eye"] = cam.gameObject;
            Make("AutoRoot").AddComponent<UIScreenRoot>();
            UIScreenRoot manual = Make("ManualRoot").AddComponent<UIScreenRoot>();
            manual.automaticHeight = false;
            UIScreenRoot zero = Make("ZeroRoot").AddComponent<UIScreenRoot>();
            zero.automaticHeight = false;
            zero.manualHeight = 0;

            // A screen root and a pixel camera on one object: the camera goes to size 1.
            GameObject both = Make("Both");
            Camera bothCamera = both.AddComponent<Camera>();
            bothCamera.enabled = false;
            bothCamera.cullingMask = 0;
            bothCamera.orthographicSize = 7f;
            UIPixelCamera bothPixels = both.AddComponent<UIPixelCamera>();
            both.AddComponent<UIScreenRoot>();
            m.Expect("the pixel camera beside a root is off, its camera of size 1", "False 1", bothPixels.enabled + " " + bothCamera.orthographicSize);

            GameObject pixels = Make("Pixels");
            pixels.transform.localScale = new Vector3(1f, 0.5f, 1f);
            Camera pixelsCamera = pixels.AddComponent<Camera>();
            pixelsCamera.enabled = false;
            pixelsCamera.cullingMask = 0;
            pixelsCamera.rect = new Rect(0f, 0.25f, 1f, 0.5f);
            pixels.AddComponent<UIPixelCamera>();

            GameObject corner = Make("Corner");
            UIScreenAnchor anchor = corner.AddComponent<UIScreenAnchor>();
            anchor.anchorSide = UIScreenAnchor.Edge.AnchorTopRight;
            anchor.relativeOffset = new Vector2(-0.1f, -0.1f);
            anchor.screenDepth = 100f;
            GameObject left = Make("Left");
            UIScreenAnchor leftAnchor = left.AddComponent<UIScreenAnchor>();
            leftAnchor.anchorSide = UIScreenAnchor.Edge.AnchorLeft;
            leftAnchor.uiCamera = cam;
            leftAnchor.screenDepth = 100f;

            GameObject converted = Make("Converted");
            converted.active = false;
            UIScreenAnchor toStretch = converted.AddComponent<UIScreenAnchor>();
            toStretch.convertToStretch = true;
            toStretch.uiCamera = cam;
            converted.active = true;
            UIScreenStretch made = converted.GetComponent<UIScreenStretch>();
            m.Expect("convertToStretch adds a stretch of both axes on the same camera", "StretchBoth True False",
                     made != null ? made.stretchMode + " " + (made.uiCamera == cam) + " " + toStretch.convertToStretch : "none");

            GameObject under = WidgetToolkitSupport.NewObject("Stretched", Get<GameObject>("ManualRoot"));
            UIScreenStretch stretch = under.AddComponent<UIScreenStretch>();
            stretch.stretchMode = UIScreenStretch.Mode.StretchHorizontal;
            stretch.relativeSize = new Vector2(0.5f, 1f);
            under.transform.localScale = new Vector3(1f, 3f, 1f);
            s_Objects["Stretched"] = under;
            GameObject tall = Make("ByHeight");
            UIScreenStretch byHeight = tall.AddComponent<UIScreenStretch>();
            byHeight.stretchMode = UIScreenStretch.Mode.StretchByHeight;
            byHeight.relativeSize = new Vector2(0.25f, 0.5f);

            GameObject viewport = Make("Viewport");
            Camera fitted = viewport.AddComponent<Camera>();
            fitted.enabled = false;
            fitted.cullingMask = 0;
            UIViewportCamera fit = viewport.AddComponent<UIViewportCamera>();
            fit.sourceCamera = cam;
            fit.fullSize = 2f;
            fit.topLeftCorner = Make("TopLeftMark").transform;
            fit.bottomRightCorner = Make("BottomRightMark").transform;
            // Screen (80, 360) and (240, 120).
            fit.topLeftCorner.position = new Vector3(-80f, 120f, 0f);
            fit.bottomRightCorner.position = new Vector3(80f, -120f, 0f);
            return m.ToString();
        }

        public static string ScreenFittingAt(string stage)
        {
            var m = new Mismatches();
            m.Expect("automatic root: 2 / screen height", (2f / 480f).ToString("R"), Get<GameObject>("AutoRoot").transform.localScale.y.ToString("R"));
            m.Expect("manual root: 2 / 800", (2f / 800f).ToString("R"), Get<GameObject>("ManualRoot").transform.localScale.x.ToString("R"));
            m.Expect("a manual height of 0 is raised to 2", "1,1,1 2", V(Get<GameObject>("ZeroRoot").transform.localScale) + " " + Get<GameObject>("ZeroRoot").GetComponent<UIScreenRoot>().manualHeight);
            // Half the screen's height, halved again by the object's scale.
            m.Expect("pixel camera size", 60f, Get<GameObject>("Pixels").camera.orthographicSize);
            // One tenth of the view left of and below the top-right corner: screen (288, 432).
            m.Expect("anchored top right", "128,192,0", V(Get<GameObject>("Corner").transform.position));
            m.Expect("anchored left", "-160,0,0", V(Get<GameObject>("Left").transform.position));
            m.Expect("converted to a full-view stretch", "320,480,1", V(Get<GameObject>("Converted").transform.localScale));
            // The view in the manual root's pixels: 320 x 800 / 480 wide, half of it.
            m.Expect("stretched under a manual root", (0.5f * 320f * (800f / 480f)).ToString("0.###") + ",3,1", V(Get<GameObject>("Stretched").transform.localScale));
            m.Expect("stretched by height", "120,240,1", V(Get<GameObject>("ByHeight").transform.localScale));
            Camera fitted = Get<GameObject>("Viewport").camera;
            m.Expect("viewport between the markers", "0.25,0.25,0.5,0.5 1", fitted.rect.x + "," + fitted.rect.y + "," + fitted.rect.width + "," + fitted.rect.height + " " + fitted.orthographicSize);
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        // A panel on a screen root (manual height 800) under a soft clip, drawing one quad, and a
        // panel on a child of another root: when the roots' scale changes (another height), the
        // drawers follow the panels' new scale, so the quads stay where the widgets are.
        public static string RootScaleStart()
        {
            s_Objects.Clear();
            Material material = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Atlas");
            GameObject root = Make("ScaledRoot");
            UIScreenRoot screenRoot = root.AddComponent<UIScreenRoot>();
            screenRoot.automaticHeight = false;
            s_Objects["RootQuad"] = WidgetToolkitSupport.NewQuad("RootQuad", root, material, 0, new Vector3(100f, 20f, 0f));
            GameObject outer = Make("OuterRoot");
            UIScreenRoot outerRoot = outer.AddComponent<UIScreenRoot>();
            outerRoot.automaticHeight = false;
            GameObject inner = WidgetToolkitSupport.NewObject("InnerPanel", outer);
            inner.AddComponent<UIWidgetPanel>();
            s_Objects["InnerQuad"] = WidgetToolkitSupport.NewQuad("InnerQuad", inner, material, 0, new Vector3(-50f, 30f, 0f));
            UIWidgetPanel panel = root.GetComponent<UIWidgetPanel>();
            var m = new Mismatches();
            m.Expect("a panel on the root", true, panel != null);
            if (panel != null)
            {
                panel.SetClipping(UIBatchDrawer.ClipMode.SoftClip);
                panel.SetClipRange(new Vector4(0f, 0f, 300f, 300f));
            }
            return m.ToString();
        }

        // The first drawn vertex of the panel's drawer, in the world, against the widget's corners.
        private static string DrawnAndWidgetCorner(UIWidgetPanel panel, UIWidget widget)
        {
            foreach (UIBatchDrawer d in panel.GetDrawers())
                if (d != null && d.GetMesh() != null && d.GetMesh().vertexCount > 0)
                {
                    Vector3 drawn = d.transform.TransformPoint(d.GetMesh().vertices[0]);
                    float nearest = float.MaxValue;
                    foreach (Vector2 c in new[] { new Vector2(-0.5f, -0.5f), new Vector2(-0.5f, 0.5f), new Vector2(0.5f, -0.5f), new Vector2(0.5f, 0.5f) })
                        nearest = Mathf.Min(nearest, (widget.transform.TransformPoint(new Vector3(c.x, c.y, 0f)) - drawn).magnitude);
                    return nearest < 1e-4f ? "on the widget" : "drawn " + nearest * 1000f + " thousandths away from the widget's corners";
                }
            return "nothing drawn";
        }

        public static string RootScaleAt(string stage)
        {
            var m = new Mismatches();
            GameObject root = Get<GameObject>("ScaledRoot");
            GameObject outer = Get<GameObject>("OuterRoot");
            UIWidgetPanel rootPanel = root.GetComponent<UIWidgetPanel>();
            UIWidgetPanel innerPanel = outer.transform.Find("InnerPanel").GetComponent<UIWidgetPanel>();
            float height = stage == "2" ? 800f : 400f;
            m.Expect("root scale", (2f / height).ToString("R"), root.transform.localScale.x.ToString("R"));
            foreach (UIWidgetPanel panel in new[] { rootPanel, innerPanel })
                foreach (UIBatchDrawer d in panel.GetDrawers())
                    m.Expect(panel.name + ": the drawer's scale is the panel's", V(panel.transform.lossyScale * 1000f), V(d.transform.localScale * 1000f));
            m.Expect("the root panel's quad", "on the widget", DrawnAndWidgetCorner(rootPanel, Get<UIWidget>("RootQuad")));
            m.Expect("the inner panel's quad", "on the widget", DrawnAndWidgetCorner(innerPanel, Get<UIWidget>("InnerQuad")));
            if (stage == "2")
            {
                root.GetComponent<UIScreenRoot>().manualHeight = 400;
                outer.GetComponent<UIScreenRoot>().manualHeight = 400;
            }
            else
                WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        private static LogCapture s_HostileLog;

        // Components set up with missing targets, zero sizes and empty lists, sent their messages:
        // they log or do nothing, and nothing throws over a few frames.
        public static string HostileStart()
        {
            s_Objects.Clear();
            s_HostileLog = new LogCapture();
            GameObject go = Make("Hostile");
            go.AddComponent<UIGridLayout>().maxPerLine = -3;
            go.AddComponent<UITableLayout>().keepWithinPanel = true;
            go.AddComponent<UIClickTween>().afterFinish = UIDisableCondition.DeactivateAfterBackward;
            go.AddComponent<UIScreenAnchor>().uiCamera = null;
            go.AddComponent<UIScreenStretch>().stretchMode = UIScreenStretch.Mode.StretchBoth;
            go.AddComponent<UIViewportCamera>();
            go.AddComponent<UICameraDrag>();
            go.AddComponent<UIObjectDrag>().dragTarget = go.transform;
            UIDragScrollArea area = go.AddComponent<UIDragScrollArea>();
            area.disableDragIfFits = true;
            go.AddComponent<UIClickMessage>();
            go.AddComponent<UIEventForwarder>().forwardClick = true;
            go.AddComponent<UIHoverScale>().effectDuration = 0f;
            go.AddComponent<UIHoverOffset>();
            go.AddComponent<UICheckMark>().changeMessage = "";
            go.AddComponent<UIPanelSpring>();
            go.AddComponent<UISpringMove>().springStrength = 0f;
            UIColorTween.Begin(go, -1f, Color.red);
            UIAnimationPlayer.Run(null, 1);
            foreach (string message in new[] { "OnPointerPress", "OnPointerHover", "OnSelectionChange" })
            {
                go.SendMessage(message, true, SendMessageOptions.DontRequireReceiver);
                go.SendMessage(message, false, SendMessageOptions.DontRequireReceiver);
            }
            go.SendMessage("OnPointerClick", SendMessageOptions.DontRequireReceiver);
            go.SendMessage("OnPointerDrag", new Vector2(3f, 4f), SendMessageOptions.DontRequireReceiver);
            go.SendMessage("OnScrollWheel", 1f, SendMessageOptions.DontRequireReceiver);
            go.SendMessage("OnNavigationKey", KeyCode.Tab, SendMessageOptions.DontRequireReceiver);
            return "";
        }

        public static string HostileAt(string stage)
        {
            var m = new Mismatches();
            s_HostileLog.Dispose();
            foreach (string line in s_HostileLog.lines)
                if (line.StartsWith("error: "))
                    m.Fail(line);
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }
}
}
