using System;
using System.Reflection;
using VezerEngine;

namespace VezerTests
{
    // The immediate-mode controls against event sequences: GUI passes, control IDs and the exit
    // exception; repeat buttons, texture rectangles, toolbars and selection grids; sliders and
    // scrollbars on a controlled clock; scroll views; the window callback runner.
    public static class GUIControlTable
    {
        private static DateTime s_Now = new DateTime(2026, 1, 1, 12, 0, 0);

        private static void Advance(double milliseconds) { s_Now = s_Now.AddMilliseconds(milliseconds); }

        public static string Mismatches()
        {
            var log = new MathCheck();
            GUIClock.Replace(() => s_Now);
            try
            {
                Passes(log);
                RepeatButtons(log);
                Textures(log);
                Grids(log);
                Sliders(log);
                Scrollbars(log);
                ScrollViews(log);
                Windows(log);
            }
            finally
            {
                GUIClock.Replace(null);
                GUIUtility.hotControl = 0;
            }
            return log.Result();
        }

        // "inside" when the GUI may be used now, "outside" when it raises as outside OnGUI.
        public static string InsideOnGUICheck()
        {
            try
            {
                GUISkin skin = GUI.skin;
                return skin == skin ? "inside" : "";
            }
            catch (ArgumentException)
            {
                return "outside";
            }
        }

        private static GUIStyle Plain(float fixedWidth, float fixedHeight)
        {
            GUIStyle style = new GUIStyle();
            style.fixedWidth = fixedWidth;
            style.fixedHeight = fixedHeight;
            return style;
        }

        private static void Passes(MathCheck log)
        {
            log.True("the exit exception is handled", GUIUtility.EndGUIFromException(new GUIExitException()));
            log.True("as an inner exception too", GUIUtility.EndGUIFromException(new Exception("outer", new GUIExitException())));
            log.True("not two levels deep", !GUIUtility.EndGUIFromException(new Exception("outer", new Exception("middle", new GUIExitException()))));
            log.True("nor another exception", !GUIUtility.EndGUIFromException(new InvalidOperationException()));
            log.True("nor null", !GUIUtility.EndGUIFromException(null));
            bool after = false;
            GUIPass.Run(EventType.Repaint, 0f, 0f, () => {
                GUIUtility.ExitGUI();
                after = true;
            });
            log.True("ExitGUI ends the rest of the pass", !after);

            int[] first = new int[4];
            int[] second = new int[4];
            GUIPass.Run(EventType.Layout, 0f, 0f, () => TakeIDs(first));
            GUIPass.Run(EventType.Repaint, 0f, 0f, () => TakeIDs(second));
            log.True("the same calls get the same IDs in the next pass", first[0] == second[0] && first[1] == second[1] && first[2] == second[2] && first[3] == second[3]);
            log.True("the same hint twice gets two IDs", first[0] != first[1]);
            int byHint = 0;
            int byContent = -1;
            GUIPass.Run(GUIPass.Make(EventType.Repaint, 0f, 0f), 1, () => byHint = GUIUtility.GetControlID(0, FocusType.Passive));
            GUIPass.Run(GUIPass.Make(EventType.Repaint, 0f, 0f), 1, () => byContent = GUIUtility.GetControlID(new GUIContent(""), FocusType.Passive));
            log.True("a content with an empty text is hint 0", byHint == byContent);
            int[] skipped = new int[4];
            GUIPass.Run(EventType.Repaint, 0f, 0f, () => {
                skipped[1] = GUIUtility.GetControlID(7, FocusType.Passive);
                skipped[2] = GUIUtility.GetControlID(8, FocusType.Keyboard, new Rect(0f, 0f, 5f, 5f));
            });
            log.True("a control left out does not shift the IDs of other hints", skipped[2] == first[2]);
            int outside1 = GUIUtility.GetControlID(7, FocusType.Passive);
            int outside2 = GUIUtility.GetControlID(7, FocusType.Passive);
            log.True("outside a pass every ID is fresh", outside2 == outside1 + 1);
            log.True("the permanent IDs count up", GUIUtility.GetPermanentControlID() == outside2 + 1);
            log.Raises<ArgumentException>("a GUI call outside a pass", () => GUI.Box(new Rect(), "x"));
            GUIUtility.systemCopyBuffer = "copied";
            log.Same("the copy buffer", GUIUtility.systemCopyBuffer, "copied");
            GUIUtility.systemCopyBuffer = "";
            GUIPass.Run(EventType.Repaint, 0f, 0f, () => {
                log.Same("the tooltip is never null", GUI.tooltip, "");
                GUI.tooltip = "tip";
                log.Same("a tooltip set", GUI.tooltip, "tip");
                log.Same("it is the mouse tooltip too", GUI.mouseTooltip, "tip");
                GUI.tooltip = "";
                log.True("an empty tooltip reads as none", GUI.mouseTooltip == null && GUI.tooltip == "");
            });
        }

        private static void TakeIDs(int[] ids)
        {
            ids[0] = GUIUtility.GetControlID(7, FocusType.Passive);
            ids[1] = GUIUtility.GetControlID(7, FocusType.Passive);
            ids[2] = GUIUtility.GetControlID(8, FocusType.Keyboard, new Rect(0f, 0f, 5f, 5f));
            ids[3] = GUIUtility.GetControlID(new GUIContent(""), FocusType.Passive);
        }

        private static bool RepeatStep(EventType type, float x, out bool used)
        {
            bool result = false;
            Event evt = GUIPass.Run(type, x, 10f, () => result = GUI.RepeatButton(new Rect(0f, 0f, 100f, 20f), "hold", GUIStyle.none));
            used = evt.rawType == EventType.Used;
            return result;
        }

        private static void RepeatButtons(MathCheck log)
        {
            bool used;
            log.True("a press inside reports nothing", !RepeatStep(EventType.MouseDown, 10f, out used) && used && GUIUtility.hotControl != 0);
            log.True("held over it, a repaint reports held", RepeatStep(EventType.Repaint, 50f, out used));
            log.True("held outside it, not", !RepeatStep(EventType.Repaint, 150f, out used));
            log.True("the release outside reports nothing", !RepeatStep(EventType.MouseUp, 150f, out used) && used && GUIUtility.hotControl == 0);
            RepeatStep(EventType.MouseDown, 10f, out used);
            log.True("the release inside reports once more", RepeatStep(EventType.MouseUp, 99.9f, out used) && used);
            log.True("the right edge is outside", !RepeatStep(EventType.MouseDown, 100f, out used) && !used);
        }

        private static void Textures(MathCheck log)
        {
            Rect screen = new Rect();
            Rect source = new Rect();
            Rect position = new Rect(10f, 20f, 100f, 100f);
            log.True("stretch", GUI.CalculateScaledTextureRects(position, ScaleMode.StretchToFill, 2f, ref screen, ref source) &&
                     screen == position && source == new Rect(0f, 0f, 1f, 1f));
            GUI.CalculateScaledTextureRects(position, ScaleMode.ScaleToFit, 2f, ref screen, ref source);
            log.True("fit a 2:1 image into a square", screen == new Rect(10f, 45f, 100f, 50f) && source == new Rect(0f, 0f, 1f, 1f));
            GUI.CalculateScaledTextureRects(position, ScaleMode.ScaleAndCrop, 2f, ref screen, ref source);
            log.True("crop a 2:1 image to a square", screen == position && source == new Rect(0.25f, 0f, 0.5f, 1f));
            GUI.CalculateScaledTextureRects(position, ScaleMode.ScaleToFit, 0.5f, ref screen, ref source);
            log.True("fit a 1:2 image", screen == new Rect(35f, 20f, 50f, 100f));
            GUI.CalculateScaledTextureRects(position, ScaleMode.ScaleAndCrop, 0.5f, ref screen, ref source);
            log.True("crop a 1:2 image", source == new Rect(0f, 0.25f, 1f, 0.5f));
            screen = new Rect(1f, 2f, 3f, 4f);
            log.True("another mode writes nothing", !GUI.CalculateScaledTextureRects(position, (ScaleMode)3, 1f, ref screen, ref source) && screen == new Rect(1f, 2f, 3f, 4f));
            GUIPass.Run(EventType.Layout, 0f, 0f, () => GUI.DrawTexture(position, null));
        }

        private static void Grids(MathCheck log)
        {
            GUIStyle style = new GUIStyle();
            Rect[] rects = GUI.CalcMouseRects(new Rect(0f, 0f, 300f, 20f), 3, 3, 100f, 20f, style, style, style, style, false);
            log.True("three buttons at 0, 100 and 200", rects[0] == new Rect(0f, 0f, 100f, 20f) && rects[1] == new Rect(100f, 0f, 100f, 20f) && rects[2] == new Rect(200f, 0f, 100f, 20f));
            GUIStyle spaced = new GUIStyle();
            spaced.margin = new RectOffset(4, 6, 3, 5);
            log.Same("two columns collapse one pair of margins", GUI.CalcTotalHorizSpacing(2, spaced, spaced, spaced, spaced), 6);
            log.Same("four columns three pairs", GUI.CalcTotalHorizSpacing(4, spaced, spaced, spaced, spaced), 18);
            log.Same("one column none", GUI.CalcTotalHorizSpacing(1, spaced, spaced, spaced, spaced), 0);
            rects = GUI.CalcMouseRects(new Rect(0.25f, 0f, 100f, 100f), 5, 2, 40.5f, 10f, spaced, spaced, spaced, spaced, false);
            log.True("five in two columns make three rows", rects.Length == 5 && rects[4].y == 30f && rects[4].x == 0f && rects[2].y == 15f);
            log.True("edges on whole pixels, halves to even", rects[1].x == 47f && rects[1].width == 40f && rects[0].x == 0f && rects[0].width == 41f);

            Rect[] three = { new Rect(0f, 0f, 90f, 20f), new Rect(100f, 0f, 90f, 20f), new Rect(200f, 0f, 90f, 20f) };
            log.Same("inside a button", GUI.GetButtonGridMouseSelection(three, new Vector2(150f, 10f), false), 1);
            log.Same("in a gap, not nearest", GUI.GetButtonGridMouseSelection(three, new Vector2(195f, 10f), false), -1);
            log.Same("in a gap, the nearest", GUI.GetButtonGridMouseSelection(three, new Vector2(196f, 10f), true), 2);
            log.Same("a tie goes to the first", GUI.GetButtonGridMouseSelection(three, new Vector2(195f, 10f), true), 1);
            log.Same("too far for any", GUI.GetButtonGridMouseSelection(three, new Vector2(5000f, 10f), true), -1);

            string[] texts = { "a", "b", "c" };
            Rect bar = new Rect(0f, 0f, 300f, 20f);
            int selected = 0;
            bool changed = false;
            Action step = () => { selected = GUI.Toolbar(bar, selected, texts, spaced); changed = GUI.changed; };
            GUIPass.Run(EventType.MouseDown, 10f, 10f, step);
            log.True("a press takes the hot control", GUIUtility.hotControl != 0 && selected == 0 && !changed);
            GUIPass.Run(EventType.MouseDrag, 500f, 80f, step);
            GUIPass.Run(EventType.MouseUp, 500f, 80f, step);
            log.True("a release outside selects the nearest", selected == 2 && changed && GUIUtility.hotControl == 0);
            GUIPass.Run(EventType.MouseDown, 101f, 10f, step);
            log.True("a press in a gap still takes the hot control", GUIUtility.hotControl != 0);
            GUIPass.Run(EventType.MouseUp, 250f, 10f, step);
            log.True("releasing on the selected one changes it to itself", selected == 2 && changed);
            GUIPass.Run(EventType.Repaint, 10f, 10f, step);
            log.True("an empty toolbar keeps its selection", Run(() => GUI.Toolbar(bar, 4, new string[0])) == 4);
        }

        private static int Run(Func<int> control)
        {
            int result = 0;
            GUIPass.Run(EventType.MouseDown, 1f, 1f, () => result = control());
            return result;
        }

        private static float SliderEvent(EventType type, float x, float value, Func<float, float> slider)
        {
            float result = value;
            GUIPass.Run(type, x, 5f, () => result = slider(value));
            return result;
        }

        private static void Sliders(MathCheck log)
        {
            GUIStyle track = new GUIStyle();
            GUIStyle thumb = Plain(10f, 0f);
            Rect position = new Rect(0f, 0f, 110f, 10f);
            Func<float, float> slider = v => GUI.HorizontalSlider(position, v, 0f, 100f, track, thumb);
            float value = SliderEvent(EventType.MouseDown, 60f, 20f, slider);
            log.Same("a press on the track jumps to the mouse", value, 55f);
            value = SliderEvent(EventType.MouseDrag, 70f, value, slider);
            log.Same("and drags", value, 65f);
            value = SliderEvent(EventType.MouseDrag, 500f, value, slider);
            log.Same("the drag clamps", value, 100f);
            SliderEvent(EventType.MouseUp, 500f, value, slider);
            log.True("the release frees the slider", GUIUtility.hotControl == 0);

            bool changed = true;
            GUIPass.Run(EventType.MouseDown, 54.5f, 5f, () => { value = GUI.HorizontalSlider(position, 55f, 0f, 100f, track, thumb); changed = GUI.changed; });
            log.True("a press in the thumb's 12-pixel area grabs it unchanged", value == 55f && !changed && GUIUtility.hotControl != 0);
            value = SliderEvent(EventType.MouseDrag, 64.5f, 55f, slider);
            log.Same("and drags it from where it was", value, 65f);
            SliderEvent(EventType.MouseUp, 64.5f, value, slider);

            Func<float, float> reversed = v => GUI.HorizontalSlider(position, v, 100f, 0f, track, thumb);
            log.Same("a reversed slider's press", SliderEvent(EventType.MouseDown, 60f, 0f, reversed), 45f);
            SliderEvent(EventType.MouseUp, 60f, 0f, reversed);

            Func<float, float> empty = v => GUI.HorizontalSlider(position, v, 5f, 5f, track, thumb);
            log.Same("an empty range ignores presses", SliderEvent(EventType.MouseDown, 60f, 5f, empty), 5f);
            log.True("and takes no hot control", GUIUtility.hotControl == 0);
            log.Same("and repaints", SliderEvent(EventType.Repaint, 60f, 5f, empty), 5f);
            log.Same("a slider without styles is inert", SliderEvent(EventType.MouseDown, 60f, 3f, v => GUI.HorizontalSlider(position, v, 0f, 100f, null, thumb)), 3f);
        }

        private static void Scrollbars(MathCheck log)
        {
            GUIStyle track = new GUIStyle();
            GUIStyle thumb = Plain(10f, 0f);
            GUIStyle noButton = Plain(0.0001f, 0f);
            noButton.fixedWidth = 0f;
            Rect position = new Rect(0f, 0f, 110f, 10f);
            Func<float, float> bar = v => GUI.Scroller(position, v, 10f, 0f, 100f, track, thumb, noButton, noButton, true);
            float value = SliderEvent(EventType.MouseDown, 80f, 0f, bar);
            log.Same("a press beyond the thumb pages by 9", value, 9f);
            value = SliderEvent(EventType.Repaint, 80f, value, bar);
            Advance(249.0);
            value = SliderEvent(EventType.Repaint, 80f, value, bar);
            log.Same("nothing before 250 ms", value, 9f);
            Advance(1.0);
            value = SliderEvent(EventType.Repaint, 80f, value, bar);
            log.Same("again at 250 ms", value, 18f);
            Advance(29.0);
            value = SliderEvent(EventType.Repaint, 80f, value, bar);
            log.Same("nothing before 30 ms more", value, 18f);
            for (int i = 0; i < 6; i++)
            {
                Advance(30.0);
                value = SliderEvent(EventType.Repaint, 80f, value, bar);
            }
            log.Same("then every 30 ms until the thumb reaches the mouse", value, 63f);
            log.True("reaching it releases the press", GUIUtility.hotControl == 0);

            Func<float, float> reversed = v => GUI.Scroller(position, v, 10f, 100f, 0f, track, thumb, noButton, noButton, true);
            log.Same("a reversed bar pages the other way", SliderEvent(EventType.MouseDown, 80f, 90f, reversed), 81f);
            SliderEvent(EventType.MouseUp, 80f, 81f, reversed);
            log.Same("and clamps to [end, start - size]", SliderEvent(EventType.Repaint, 0f, 200f, reversed), 90f);

            GUIStyle button = Plain(15f, 0f);
            Rect withButtons = new Rect(0f, 0f, 140f, 10f);
            Func<float, float> arrows = v => GUI.Scroller(withButtons, v, 10f, 0f, 100f, track, thumb, button, button, true);
            value = SliderEvent(EventType.MouseDown, 135f, 20f, arrows);
            log.Same("a press on an arrow does not step", value, 20f);
            value = SliderEvent(EventType.Repaint, 135f, value, arrows);
            log.Same("the held arrow steps by 10 at once", value, 30f);
            Advance(100.0);
            value = SliderEvent(EventType.Repaint, 135f, value, arrows);
            log.Same("not again before 250 ms", value, 30f);
            Advance(150.0);
            value = SliderEvent(EventType.Repaint, 135f, value, arrows);
            log.Same("at 250 ms", value, 40f);
            Advance(30.0);
            value = SliderEvent(EventType.Repaint, 135f, value, arrows);
            log.Same("then every 30 ms", value, 50f);
            value = SliderEvent(EventType.MouseUp, 135f, value, arrows);
            log.Same("the release before the next repeat does not step", value, 50f);
            value = SliderEvent(EventType.MouseDown, 5f, value, arrows);
            value = SliderEvent(EventType.Repaint, 5f, value, arrows);
            log.Same("after a release over an arrow the other one steps at once", value, 40f);
            SliderEvent(EventType.MouseUp, 500f, value, arrows);
        }

        private static GUIStyle s_HBar;
        private static GUIStyle s_VBar;

        private static Rect ViewClip(EventType type, Rect content, Vector2 scroll, out Vector2 result, float x, float y, Action<Event> prepare = null)
        {
            Rect clip = new Rect();
            Vector2 scrolled = scroll;
            Event evt = GUIPass.Make(type, x, y);
            if (prepare != null)
                prepare(evt);
            GUIPass.Run(evt, () => {
                scrolled = GUI.BeginScrollView(new Rect(0f, 0f, 100f, 100f), scroll, content, false, false, s_HBar, s_VBar);
                clip = GUIClip.GetTopRect();
                GUI.EndScrollView();
            });
            result = scrolled;
            return clip;
        }

        private static void ScrollViews(MathCheck log)
        {
            s_HBar = Plain(0f, 15f);
            s_VBar = Plain(15f, 0f);
            Vector2 scroll;
            Rect clip = ViewClip(EventType.Repaint, new Rect(0f, 0f, 80f, 300f), Vector2.zero, out scroll, 50f, 50f);
            log.True("an 80 x 300 content gets only the vertical bar", clip.width == 85f && clip.height == 100f);
            clip = ViewClip(EventType.Repaint, new Rect(0f, 0f, 90f, 300f), Vector2.zero, out scroll, 50f, 50f);
            log.True("a 90 x 300 content gets both bars", clip.width == 85f && clip.height == 85f);
            clip = ViewClip(EventType.Repaint, new Rect(0f, 0f, 50f, 50f), new Vector2(5f, 5f), out scroll, 50f, 50f);
            log.True("a small content gets none and is reset", clip.width == 100f && clip.height == 100f && scroll == Vector2.zero);

            ViewClip(EventType.ScrollWheel, new Rect(0f, 0f, 80f, 300f), Vector2.zero, out scroll, 50f, 50f, e => e.delta = new Vector2(0f, 3f));
            log.True("the wheel is applied on the next frame", scroll == Vector2.zero);
            ViewClip(EventType.Repaint, new Rect(0f, 0f, 80f, 300f), Vector2.zero, out scroll, 50f, 50f);
            log.True("3 wheel steps move 60 pixels", scroll == new Vector2(0f, 60f));

            Vector2 offset = Vector2.zero;
            GUIPass.Run(EventType.Repaint, 50f, 50f, () => {
                GUI.BeginScrollView(new Rect(0f, 0f, 100f, 100f), new Vector2(10.5f, 0f), new Rect(0f, 0f, 300f, 100f), false, false, GUIStyle.none, GUIStyle.none);
                offset = GUIClip.Unclip(Vector2.zero);
                GUI.EndScrollView();
            });
            log.True("a scroll of 10.5 rounds to an offset of -10", offset == new Vector2(-10f, 0f));

            int[] ids = new int[2];
            Action withView = () => {
                GUI.BeginScrollView(new Rect(0f, 0f, 100f, 100f), Vector2.zero, new Rect(0f, 0f, 300f, 300f), false, false, s_HBar, s_VBar);
                GUI.EndScrollView();
                ids[0] = GUIUtility.GetControlID(99, FocusType.Passive);
            };
            GUIPass.Run(EventType.Layout, 50f, 50f, withView);
            ids[1] = ids[0];
            GUIPass.Run(EventType.Repaint, 50f, 50f, withView);
            log.True("the IDs after a scroll view match between layout and repaint", ids[0] == ids[1]);

            GUIPass.Run(EventType.Repaint, 50f, 50f, () => {
                GUI.BeginGroup(new Rect(20f, 30f, 50f, 50f));
                log.True("a group moves the origin", GUIClip.Unclip(Vector2.zero) == new Vector2(20f, 30f));
                GUI.EndGroup();
            });
        }

        private static void Windows(MathCheck log)
        {
            MethodInfo call = typeof(GUI).GetMethod("CallWindowDelegate", BindingFlags.NonPublic | BindingFlags.Static);
            log.True("the window runner is there for the engine", call != null);
            if (call == null)
                return;
            GUISkin windowSkin = ScriptableObject.CreateInstance<GUISkin>();
            GUIPass.Run(EventType.Repaint, 0f, 0f, () => {
                GUISkin outer = GUI.skin;
                GUISkin inside = null;
                int calledWith = 0;
                GUI.WindowFunction function = id => { inside = GUI.skin; calledWith = id; };
                call.Invoke(null, new object[] { function, 3, windowSkin, 1, 50f, 40f, GUIStyle.none });
                log.True("the window's skin is current in its function", ReferenceEquals(inside, windowSkin) && calledWith == 3);
                log.True("the caller's skin is back after it", ReferenceEquals(GUI.skin, outer));
            });
        }
    }
}
